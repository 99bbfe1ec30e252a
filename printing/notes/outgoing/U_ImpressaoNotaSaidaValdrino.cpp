#include "printing/notes/outgoing/U_ImpressaoNotaSaidaValdrino.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
constexpr int kPrimeiraLinhaItens = 23;
constexpr int kUltimaLinhaCorpo = 37;  // line 38 holds the note's observations

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}

// The observation lines: the body text, then every observation row, each joined into one line and
// wrapped at 61 columns (a longer word cut).
QStringList LinhasObservacao(TF_Nota_Faturada& f) {
    QStringList linhas;
    const data::Query& n = f.Q_Imprime_Nota;
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->IsNull())
        linhas << formulario::QuebraPalavras(TextoEmUmaLinha(Coluna(n, "OBSERVACOES_CORPO")), 61, true);
    for (f.Q_Observacao.First(); !f.Q_Observacao.Eof(); f.Q_Observacao.Next())
        linhas << formulario::QuebraPalavras(TextoEmUmaLinha(Coluna(f.Q_Observacao, "OBSERVACAO")), 61, true);
    return linhas;
}

void ImprimeNota(TF_Nota_Faturada& f, formulario::TFormularioNota& p, bool metodoJ) {
    data::Query& n = f.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    saida::AbreParametrosNota(f);
    saida::NumeraNota(f);
    const data::Query& par = f.Q_Parametros;

    // Items, then the observations on their line or right below the last item; planned before printing.
    data::Query& i = f.Q_Item_Nota;
    if (metodoJ) {
        saida::AbreItens(f, f.Q_Item_Nota_MetodoC, chave);
    } else {
        i.Close();
        i.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        i.Open();
    }
    int itens = 0;
    for (i.First(); !i.Eof(); i.Next()) ++itens;
    saida::AbreObservacoes(f, chave);
    const QStringList observacoes = LinhasObservacao(f);
    const int livre = kPrimeiraLinhaItens + itens;
    const int inicioObservacoes = std::max(itens == 10 ? livre : itens < 10 ? 34 : itens <= 12 ? 35 : 36, livre);
    const int ultima = observacoes.isEmpty() ? livre - 1 : inicioObservacoes + int(observacoes.size()) - 1;
    if (ultima > kUltimaLinhaCorpo) saida::RecusaItens(f);

    const auto texto = [&p, &n](int linha, int coluna, const char* campo, const QString& mascara = QString()) {
        const QString t = formulario::Formata(n.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!t.isEmpty()) p.Imp(linha, coluna, t);
    };
    const QString numero = formulario::NumeroSeisDigitos(f.numero_nota_inicial, QStringLiteral("000000"));
    p.Imp(2, 61, QStringLiteral("XX"));
    p.Imp(2, 88, numero);
    p.Imp(7, 2, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(28));
    texto(7, 31, "CODIGO_NATUREZA_OPERACAO");
    texto(10, 2, "NOME_ENTIDADE_CLIENTE");
    p.Imp(10, 62, formulario::MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE")));
    texto(10, 86, "DATA_EMISSAO", kData);
    texto(12, 2, "ENDERECO_CLIENTE");
    texto(12, 53, "BAIRRO_CLIENTE");
    texto(12, 73, "CEP_CLIENTE");
    texto(12, 86, "DATA_SAIDA", kData);
    texto(14, 2, "CIDADE_CLIENTE");
    texto(14, 37, "FONE_CLIENTE");
    texto(14, 57, "UF_CLIENTE");
    const QString inscricao = saida::InscricaoFormatada(n);
    if (!inscricao.isEmpty()) p.Imp(14, 62, inscricao);
    if (par.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1)
        p.Imp(15, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(n, "SELO_FISCAL"));

    QVariant tipoFrete;
    double ultimaQuantidade = 0;
    int l = kPrimeiraLinhaItens;
    for (i.First(); !i.Eof(); i.Next(), ++l) {
        tipoFrete = i.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        ultimaQuantidade = Numero(i, "QUANTIDADE");
        p.Imp(l, 1, f.RetRec(rtl::FormatFloat(QStringLiteral("#####"), Numero(i, "CODIGO_PRODUTO")), 5));
        p.Imp(l, 7, Coluna(i, "DESCRICAO").left(40));
        p.Imp(l, 51, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
        p.Imp(l, 55, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
        p.Imp(l, 57, f.RetRec(rtl::FormatFloat(QStringLiteral("00#.###"), Numero(i, "QUANTIDADE")), 7));
        p.Imp(l, 65, f.RetRec(rtl::FormatFloat(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO")), 6));
        p.Imp(l, 72, f.RetRec(rtl::FormatFloat(QStringLiteral("###,##0.00"), Numero(i, "VALOR_UNITARIO")), 8));
        p.Imp(l, 83, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "TOTAL_ITEM")), 10));
        p.Imp(l, 94, rtl::FormatFloat(QStringLiteral("#0"), Numero(i, "ALIQUOTA_ICMS")));
    }
    for (int k = 0; k < observacoes.size(); ++k) p.Imp(inicioObservacoes + k, 11, observacoes[k]);

    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    f.Q_Frete.Open();
    f.Q_PesoNota.Close();
    f.Q_PesoNota.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_PesoNota.Open();

    const auto valor = [&p, &n](int linha, int coluna, const char* campo) {
        p.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    const double frete = Numero(n, "FRETE");
    const bool imprimeFrete = par.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 1;
    texto(38, 40, "OBSERVACOES");
    valor(40, 14, "BASE_ICMS");
    valor(40, 30, "IMPOSTO_ICMS");
    p.Imp(40, 55, QStringLiteral("0,00"));
    p.Imp(40, 70, QStringLiteral("0,00"));
    valor(40, 82, "TOTAL_PRODUTOS");
    const bool semFrete = par.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (f.Q_Frete.Eof() || f.Q_Frete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger() != 1);
    p.Imp(42, 14, semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, frete));
    p.Imp(42, 30, QStringLiteral("0,00"));
    valor(42, 55, "DESPESAS_ACESSORIAS");
    valor(42, 70, "VALOR_TOTAL_IPI");
    valor(42, 82, "VALOR_TOTAL");
    texto(45, 2, "RAZAO_SOCIAL_TRANSPORTADORA");
    texto(45, 57, "TIPO_FRETE");
    texto(45, 59, "PLACA_VEICULO");
    texto(45, 75, "CGC_TRANSPORTADORA");
    texto(47, 2, "ENDERECO_TRANSPORTADORA");
    texto(47, 48, "CIDADE_TRANSPORTADORA");
    texto(47, 70, "UF_TRANSPORTADORA");
    texto(47, 75, "INSCRICAO_ESTADUAL_TRANSP");
    texto(49, 10, "QUANTIDADE_VOLUMES");
    if (ultimaQuantidade <= 1)
        texto(49, 20, "ESPECIE_VOLUMES");
    else
        p.Imp(49, 20, QStringLiteral("DIVERSOS"));
    p.Imp(49, 67, rtl::FormatFloat(QStringLiteral("###.000"), Numero(n, "PESO_BRUTO")));
    p.Imp(49, 84, rtl::FormatFloat(QStringLiteral("###.000"),
                                   f.Q_PesoNota.Eof() ? 0 : Numero(f.Q_PesoNota, "PESO_LIQUIDO")));
    p.Imp(51, 20, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));

    // Additional data from line 52.
    const double percentualBase = Numero(par, "PERCENTUAL_BASE");
    const double aliquota = f.Q_Frete.Eof() ? 0 : Numero(f.Q_Frete, "ALIQUOTA_ICMS");
    const QString mascara = QStringLiteral("#,###,##0.00");
    const auto direita = [&mascara](double v) { return AlinhaDireita(rtl::FormatFloat(mascara, v), 12); };
    if (percentualBase == 0) {
        p.Imp(52, 2, QStringLiteral("Nat Op Base Calc ICMS  Valor do ICMS Aliq"));
        int L = 52;
        data::Query& r = f.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        r.Open();
        for (; !r.Eof(); r.Next()) {
            ++L;
            const QString cfop = AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7);
            const QString aliq = rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA"));
            if (!imprimeFrete) {
                p.Imp(L, 2, cfop);
                p.Imp(L, 10, direita(Numero(r, "BASE_CALCULO")));
                p.Imp(L, 25, direita(Numero(r, "IMPOSTO_DEBITADO")));
                p.Imp(L, 39, aliq);
            } else {
                p.Imp(L, 2, cfop);
                p.Imp(L, 11, direita(Numero(r, "BASE_CALCULO") - frete));
                p.Imp(L, 24, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
                p.Imp(L, 49, direita(Numero(r, "IMPOSTO_DEBITADO") - aliquota * frete / 100));
                p.Imp(L, 66, aliq);
            }
        }
        if (imprimeFrete) {
            ++L;
            p.Imp(L, 2, QStringLiteral("Base de Cálculo do Frete: "));
            p.Imp(L, 31, direita(frete));
            p.Imp(L, 57, QStringLiteral("ICMS Frete: "));
            p.Imp(L, 66, direita(aliquota * frete / 100));
        }
    } else if (percentualBase > 0 && imprimeFrete) {
        const double base = percentualBase * frete / 100;
        p.Imp(52, 2, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        p.Imp(53, 5, QStringLiteral("VALOR DA PRESTACAO R$        ") + direita(frete));
        p.Imp(54, 5, QStringLiteral("BASE DE CALCULO    R$        ") + direita(base));
        p.Imp(55, 5, QStringLiteral("ICMS A SER RETIDO  R$        ") + direita(aliquota * base / 100));
    }

    // The stub.
    p.Imp(61, 86, numero);
    texto(63, 20, "NOME_CLIENTE");
    p.Imp(63, 75, QStringLiteral("R$ ") + rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")));

    saida::AtualizaNota(f, f.RDprint);
}

}  // namespace

void ImprimeNotaSaidaValdrino(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    const bool metodoJ = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_J");
    if (!f.PrintDialog1->Execute()) return;
    textprint::TRDprint& rd = f.RDprint;
    saida::TGuardaComponente guarda(rd);
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 166;
    rd.FonteTamanhoPadrao = textprint::S12cpp;
    rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? textprint::Inativo : textprint::Ativo;
    rd.Abrir();
    saida::AbreNotasChave0(f);
    formulario::TFormularioNota p(rd);
    saida::ImprimeNotasUmTrabalho(f, rd, [&f, &p, metodoJ] { ImprimeNota(f, p, metodoJ); });
}
