#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTessalo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using textprint::comp12;
using textprint::expandido;

namespace tessalo {
namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
constexpr int kLimiteLinhas = 20;
constexpr int kColunasFatura[] = {59, 85, 113, 139};
constexpr int kColunasNcm[] = {97, 113, 129, 145};

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}

// The lines a note takes: one per item row, one more per further line of a body text, and one per
// observation piece of 133 characters (three at most).
int LinhasDaNota(TF_Nota_Faturada& f) {
    int linhas = 0;
    data::Query& i = f.Q_Item_Nota;
    for (i.First(); !i.Eof(); i.Next()) {
        ++linhas;
        if (Nulo(i, "CODIGO_PRODUTO") && !Nulo(i, "OBSERVACAO_CORPO"))
            linhas += int(LimpaCaracteresEspeciais(Coluna(i, "OBSERVACAO_CORPO")).count(QLatin1Char('\r')));
    }
    for (f.Q_Observacao.First(); !f.Q_Observacao.Eof(); f.Q_Observacao.Next()) {
        const QString texto = TextoEmUmaLinha(Coluna(f.Q_Observacao, "OBSERVACAO"));
        for (int k = 0; k < 3; ++k)
            if (!texto.mid(k * 133, 133).isEmpty()) ++linhas;
    }
    return linhas;
}

class Impressao {
  public:
    Impressao(TF_Nota_Faturada& f, const Formulario& t) : f_(f), t_(t), p_(f.RDprint) {}
    void Nota();

  private:
    void Texto(int linha, int coluna, const char* campo, const QString& mascara = QString(), textprint::TFonte estilo = {}) {
        if (linha <= 0 || coluna <= 0) return;
        const QString s = formulario::Formata(f_.Q_Imprime_Nota.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!s.isEmpty()) p_.Imp(linha, coluna, s, estilo);
    }
    void Cabecalho();
    void Faturas(double chave);
    void Itens();
    void Totais();
    void Resumo(double chave, int& ultimaLinha);
    void Pauta();
    void Ncm(double chave, int primeiraLinha);

    TF_Nota_Faturada& f_;
    const Formulario& t_;
    formulario::TFormularioNota p_;
    bool suframa_ = false;
    QVariant tipoFrete_;  // of the item query's last row
};

void Impressao::Cabecalho() {
    const data::Query& n = f_.Q_Imprime_Nota;
    if (t_.marcaSaida) p_.Imp(6, 108, QStringLiteral("XX"));
    p_.Imp(t_.numero.linha, t_.numero.coluna, formulario::NumeroSeisDigitos(f_.numero_nota_inicial, QStringLiteral("000000")),
           expandido);
    p_.Imp(t_.linhaNatureza, 12, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40));
    const QString cfop = Coluna(n, "CODIGO_NATUREZA_OPERACAO").trimmed();
    if (!cfop.isEmpty()) p_.Imp(t_.linhaNatureza, 58, cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15));
    const QString pessoa = Coluna(n, "TIPO_PESSOA");
    const bool estrangeiro = pessoa == QLatin1String("E");
    Texto(t_.linhaCliente, 12, "NOME_CLIENTE");
    p_.Imp(t_.linhaCliente, 110, estrangeiro ? QStringLiteral("00.000.000/0000-00")
                                             : formulario::MascaraDocumento(pessoa, Coluna(n, "CGC_CLIENTE")));
    Texto(t_.linhaCliente, 149, "DATA_EMISSAO", QStringLiteral("dd/mm/yyyy"));
    Texto(t_.linhaEndereco, 12, "ENDERECO_CLIENTE");
    Texto(t_.linhaEndereco, 86, "BAIRRO_CLIENTE");
    Texto(t_.linhaEndereco, 120, "CEP_CLIENTE");
    Texto(t_.linhaSaida, 149, "DATA_SAIDA", QStringLiteral("dd/mm/yyyy"));
    Texto(t_.linhaCidade, 12, "CIDADE_CLIENTE");
    Texto(t_.linhaCidade, 66, "FONE_CLIENTE");
    Texto(t_.linhaCidade, 97, "UF_CLIENTE");
    if (estrangeiro)
        p_.Imp(t_.linhaCidade, 104, QStringLiteral("ISENTO"));
    else
        Texto(t_.linhaCidade, 104, "INSCRICAO_ESTADUAL_CLIENTE");
}

// Four receivables, shown with the numbers the write-back gives them.
void Impressao::Faturas(double chave) {
    data::Query& q = f_.Q_Fatura;
    q.Close();
    q.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    q.Open();
    const int b = t_.baseFatura;
    for (int k = 0; !q.Eof() && k < 4; q.Next(), ++k) {
        const int c = kColunasFatura[k];
        p_.Imp(b, c, AlinhaDireita(formulario::NumeroTituloFormulario(f_.numero_nota_inicial, Coluna(q, "NUMERO_TITULO")), 20));
        p_.Imp(b + t_.deslocamentoVencimento, c,
               AlinhaDireita(rtl::DateToStr(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime()), 20));
        p_.Imp(b + 3, c, AlinhaDireita(rtl::FormatFloat(kValor, Numero(q, "VALOR")), 20));
    }
    q.Close();
}

void Impressao::Itens() {
    data::Query& i = f_.Q_Item_Nota;
    p_.linha = t_.linhaAntesItens;
    for (i.First(); !i.Eof(); i.Next()) {
        tipoFrete_ = i.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        ++p_.linha;
        ++p_.itens;
        const int l = p_.linha;
        if (!Nulo(i, "CODIGO_PRODUTO")) {
            const double quantidade = Numero(i, "QUANTIDADE");
            p_.Imp(l, t_.colCodigo, f_.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7));
            p_.Imp(l, 20, Coluna(i, "DESCRICAO").left(45));
            if (quantidade != 0) p_.Imp(l, 79, f_.RetRec(rtl::FormatFloat(QStringLiteral("00#.###"), quantidade), 7));
            p_.Imp(l, 91, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
            p_.Imp(l, t_.colUnidade, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
            p_.Imp(l, 109, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO")), 7));
            p_.Imp(l, t_.colUnitario, f_.RetRec(rtl::FormatFloat(kValor, Numero(i, "VALOR_UNITARIO")), 10));
            p_.Imp(l, t_.colTotal, f_.RetRec(rtl::FormatFloat(kValor, Numero(i, "TOTAL_ITEM")), 10));
            if (!suframa_) p_.Imp(l, t_.colAliquota, rtl::FormatFloat(QStringLiteral("#0.0"), Numero(i, "ALIQUOTA_ICMS")));
        } else if (Nulo(i, "OBSERVACAO_CORPO")) {
            const QString descricao = Coluna(i, "DESCRICAO");
            if (descricao != QLatin1String(".")) p_.Imp(l, 20, descricao.left(40));
            const double total = Numero(i, "TOTAL_ITEM");
            if (total > 0) p_.Imp(l, 145, f_.RetRec(rtl::FormatFloat(kValor, total), 10));
        } else {
            p_.ImprimeTextoComQuebras(Coluna(i, "OBSERVACAO_CORPO"), 20, true);
            const double desconto = Numero(i, "DESCONTO_SUFRAMA");
            if (desconto != 0) p_.Imp(p_.linha, 145, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, desconto), 10));
        }
    }
}

void Impressao::Totais() {
    const data::Query& n = f_.Q_Imprime_Nota;
    const auto valor = [this, &n](int linha, int coluna, const char* campo) {
        p_.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    valor(t_.linhaTotais1, 23, "BASE_ICMS");
    valor(t_.linhaTotais1, 52, "IMPOSTO_ICMS");
    if (t_.motorista) {
        valor(t_.linhaTotais1, 83, "BASE_ICMS_SUBSTITUICAO");
        valor(t_.linhaTotais1, 111, "IMPOSTO_ICMS_SUBSTITUICAO");
    } else {
        p_.Imp(t_.linhaTotais1, 83, QStringLiteral("0,00"));
        p_.Imp(t_.linhaTotais1, 111, QStringLiteral("0,00"));
    }
    valor(t_.linhaTotais1, 141, "TOTAL_PRODUTOS");
    const bool semFrete = f_.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (f_.Q_Frete.Eof() || f_.Q_Frete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger() != 1);
    p_.Imp(t_.linhaTotais2, 23, semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, Numero(n, "FRETE")));
    p_.Imp(t_.linhaTotais2, 52, QStringLiteral("0,00"));
    valor(t_.linhaTotais2, 83, "DESPESAS_ACESSORIAS");
    valor(t_.linhaTotais2, 111, "VALOR_TOTAL_IPI");
    valor(t_.linhaTotais2, 141, "VALOR_TOTAL");

    if (t_.motorista) {
        data::Query motorista(&Data_Base());
        motorista.SQL().Add(QStringLiteral("SELECT /*PRG#8163*/ F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE "));
        motorista.SQL().Add(QStringLiteral("  FROM VELDA_VEN.ROMANEIO R, VELDA_RH.FUNCIONARIO F, VELDA_VEN.ENTIDADE E "));
        motorista.SQL().Add(QStringLiteral(" WHERE R.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO "));
        motorista.SQL().Add(QStringLiteral("   AND E.ID_ENTIDADE = F.ID_ENTIDADE "));
        motorista.SQL().Add(QStringLiteral("   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "));
        motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
        motorista.Open();
        if (!motorista.Eof()) {
            p_.Imp(t_.linhaTransp1, 12, Coluna(motorista, "NOME_MOTORISTA"));
            p_.Imp(t_.linhaTransp1, 133,
                   formulario::MascaraDocumento(Coluna(motorista, "TIPO_ENTIDADE"), Coluna(motorista, "CPF_CNPJ")));
        }
    } else {
        Texto(t_.linhaTransp1, 12, "RAZAO_SOCIAL_TRANSPORTADORA");
        Texto(t_.linhaTransp1, 133, "CGC_TRANSPORTADORA");
        Texto(t_.linhaTransp2, 12, "ENDERECO_TRANSPORTADORA");
        Texto(t_.linhaTransp2, 87, "CIDADE_TRANSPORTADORA");
        Texto(t_.linhaTransp2, 127, "UF_TRANSPORTADORA");
        Texto(t_.linhaTransp2, 133, "INSCRICAO_ESTADUAL_TRANSP");
    }
    Texto(t_.linhaTransp1, t_.colTipoFrete, "TIPO_FRETE");
    Texto(t_.linhaTransp1, t_.colPlaca, "PLACA_VEICULO", QString(), comp12);

    if (Numero(n, "QUANTIDADE_VOLUMES") != 0) Texto(t_.linhaVolumes, 15, "QUANTIDADE_VOLUMES");
    Texto(t_.linhaVolumes, t_.colEspecie, "ESPECIE_VOLUMES");
    Texto(t_.linhaVolumes, t_.colMarca, "MARCA");
    p_.Imp(t_.linhaVolumes, t_.colBruto, rtl::FormatFloat(QStringLiteral("###.00"), Numero(n, "PESO_BRUTO")));
    p_.Imp(t_.linhaVolumes, t_.colLiquido, rtl::FormatFloat(QStringLiteral("###.00"), Numero(n, "PESO_LIQUIDO")));
    p_.Imp(t_.pedido.linha, t_.pedido.coluna, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));
}

void Impressao::Resumo(double chave, int& ultimaLinha) {
    data::Query& r = f_.Q_Resumo;
    r.Close();
    r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
    r.Open();
    if (r.Eof()) return;
    p_.Imp(t_.cabecalhoResumo, 97, QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
    const QString mascara = QStringLiteral("#,###,##0.00");
    int l = t_.primeiraResumo - 1;
    for (; !r.Eof(); r.Next()) {
        ++l;
        p_.Imp(l, 98, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
        p_.Imp(l, 104, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "BASE_CALCULO")), 12));
        p_.Imp(l, 117, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
        p_.Imp(l, 135, AlinhaDireita(rtl::FormatFloat(mascara, Numero(r, "IMPOSTO_DEBITADO")), 12));
        p_.Imp(l, 152, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA")));
    }
    ultimaLinha = l;
}

// Products priced under their tax price list: two columns of six, at most twelve.
void Impressao::Pauta() {
    data::Query tabela(&Data_Base());
    tabela.SQL().Add(QStringLiteral("SELECT ") + QLatin1String(t_.tagPauta) + QStringLiteral(" C.tabela_pauta FROM velda.config_velda C"));
    tabela.Open();
    const QVariant pauta = tabela.Eof() ? QVariant() : tabela.FieldByName(QStringLiteral("tabela_pauta"))->Value();
    const int h = t_.linhaPauta;
    int listados = 0;
    data::Query& i = f_.Q_Item_Nota;
    for (i.First(); !i.Eof(); i.Next()) {
        if (Nulo(i, "CODIGO_PRODUTO")) continue;
        data::Query& v = f_.Q_VerificaPauta;
        v.Close();
        v.ParamByName(QStringLiteral("Sequencial_Produto"))->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        v.ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetValue(pauta);
        v.Open();
        if (v.Eof() || Numero(v, "PRECO") <= Numero(i, "VALOR_UNITARIO")) continue;
        if (++listados > 12) continue;
        const int coluna = listados <= 6 ? 12 : 36;
        const int k = (listados - 1) % 6 + 1;
        if (listados == 1) p_.Imp(h - 1, 12, QStringLiteral("Pauta Fiscal:"));
        if (k == 1) p_.Imp(h, coluna, QStringLiteral("Produto   Valor Pauta"));
        p_.Imp(h + k, coluna, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7));
        p_.Imp(h + k, coluna + 9, AlinhaDireita(rtl::FormatFloat(QStringLiteral("#,###,##0.00"), Numero(v, "PRECO")), 12));
    }
}

void Impressao::Ncm(double chave, int primeiraLinha) {
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral(" SELECT /*PRG#7869*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "));
    for (const char* l : {"        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                          "        VELDA_VEN.PRODUTO P, ", "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
        q.SQL().Add(QString::fromLatin1(l));
    q.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    q.Open();
    for (int k = 0; !q.Eof() && k < 8; q.Next(), ++k)
        p_.Imp(primeiraLinha + k / 4, kColunasNcm[k % 4],
               Coluna(q, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(q, "Classificacao_Fiscal"));
}

void Impressao::Nota() {
    textprint::TRDprint& rd = f_.RDprint;
    data::Query& n = f_.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    rd.Abrir();
    rd.Setup();
    rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? textprint::Inativo : textprint::Ativo;
    saida::NumeraNota(f_);
    p_.linha = 0;
    p_.itens = 0;

    // The note's lines are counted before anything of it is placed.
    saida::AbreItens(f_, f_.Q_Item_Nota_Frig, chave);
    saida::AbreObservacoes(f_, chave);
    if (LinhasDaNota(f_) > kLimiteLinhas) {
        rd.Cancela();
        saida::RecusaItens(f_);
    }

    Cabecalho();
    suframa_ = saida::IsentoSuframa(n);
    Faturas(chave);
    Itens();
    ++p_.linha;
    for (f_.Q_Observacao.First(); !f_.Q_Observacao.Eof(); f_.Q_Observacao.Next())
        p_.ImprimeDadosAdicionais(Coluna(f_.Q_Observacao, "OBSERVACAO"), 20, 133, true);

    saida::AbreParametrosNota(f_);
    f_.Q_Frete.Close();
    f_.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f_.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete_);
    f_.Q_Frete.Open();
    Totais();

    int ultimaResumo = 0;
    if (suframa_) {
        p_.Imp(t_.suframa.linha, t_.suframa.coluna, QStringLiteral("CADASTRO SUFRAMA Nº ") + Coluna(n, "SUFRAMA"));
    } else if (!Coluna(n, "UF_CLIENTE").isEmpty()) {
        if (t_.resumoENcm && Numero(f_.Q_Parametros, "PERCENTUAL_BASE") == 0) Resumo(chave, ultimaResumo);
        Pauta();
    }
    // A long summary pushes the NCM list below its last row.
    if (t_.resumoENcm) Ncm(chave, std::max(t_.linhaNcm, ultimaResumo + 1));

    saida::AtualizaNotaC(f_, rd);
}

}  // namespace

void Imprime(TF_Nota_Faturada** endereco, const Formulario& t) {
    TF_Nota_Faturada& f = **endereco;
    textprint::TRDprint& rd = f.RDprint;
    saida::TGuardaComponente guarda(rd);
    rd.TamanhoQteLinhas = 100;
    rd.TamanhoQteColunas = 165;
    rd.TamanhoQteLPP = textprint::Oito;
    rd.FonteTamanhoPadrao = textprint::S20cpp;
    rd.UsaGerenciadorImpr = true;
    saida::AbreNotasChave0(f);
    saida::ImprimeNotasTrabalhoPorNota(f, rd, [&f, &t] { Impressao(f, t).Nota(); });
}

}  // namespace tessalo

namespace {

const tessalo::Formulario kTessalo{
    "/*PRG#7869*/", true, true, false, {4, 106},
    14, 18, 21, 20, 23,
    26, 2,
    34,
    11, 99, 124, 145, 157,
    61, 64,
    68, 99, 104, 71,
    73, 28, 59, 120, 141,
    {75, 23}, {79, 12},
    78, 79,
    79,
    85};

}  // namespace

void ImprimeNotaSaidaTessalo(TF_Nota_Faturada** f) { tessalo::Imprime(f, kTessalo); }
