#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tessalo.h"

#include <algorithm>
#include <vector>

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Quenol.h"

using textprint::comp12;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kImposto = QStringLiteral("#,###,##0.00");
const QString kCabecalhoTributos = QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
constexpr int kLimiteItens = 20;
constexpr int kUltimaLinha = 100;

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
QString Pad(const QString& mascara, double valor, int largura) {
    return formulario::PreencheEsquerda(rtl::FormatFloat(mascara, valor), largura);
}

struct Texto {
    int linha, coluna;
    QString texto;
};

void ImprimeNota(const TFormaTessalo& f, avulsa::TNotaAvulsa& a) {
    data::Query& n = a.nota;
    formulario::TFormularioNota& p = a.p;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const auto imp = [&p](int linha, int coluna, const QString& texto, textprint::TFonte estilo = {}) {
        if (!texto.isEmpty()) p.Imp(linha, coluna, texto, estilo);
    };

    // The item area is counted whole before anything of the note is placed.
    std::vector<Texto> area;
    int linha = f.linhaItens, linhas = 0;
    auto itens = avulsa::AbreItens(a.owner, chave, true);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        ++linha;
        ++linhas;
        const QString d = TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(*itens, "DESCRICAO")));
        area.push_back({linha, 11, formulario::PreencheEsquerda(Coluna(*itens, "CODIGO_PRODUTO"), 7)});
        area.push_back({linha, 20, d.left(45)});
        area.push_back({linha, 79, Pad(QStringLiteral("00#.###"), Numero(*itens, "QUANTIDADE"), 7)});
        area.push_back({linha, 91, Coluna(*itens, "CODIGO_SITUACAO_TRIBUTARIA")});
        area.push_back({linha, 99, Coluna(*itens, "CODIGO_UNIDADE_MEDIDA").left(3)});
        area.push_back({linha, 109, Pad(QStringLiteral("#####.00"), Numero(*itens, "PESO"), 6)});
        area.push_back({linha, 124, Pad(QStringLiteral("###,###,##0.0000"), Numero(*itens, "VALOR_UNITARIO"), 10)});
        area.push_back({linha, 145, Pad(kValor, Numero(*itens, "VALOR_TOTAL"), 10)});
        area.push_back({linha, 157, rtl::FormatFloat(QStringLiteral("#0.0"), Numero(*itens, "ICMS"))});
        for (int inicio = 45; inicio < 180 && d.size() > inicio; inicio += 45) {
            ++linha;
            ++linhas;
            area.push_back({linha, 20, d.mid(inicio, 45)});
        }
    }
    ++linha;  // the row after the last item stays blank before the observations
    bool primeira = true;
    const auto observacao = [&](const QString& texto, int pecas) {
        for (const QString& pedaco : avulsa::Pedacos(TextoEmUmaLinha(texto), 133, pecas)) {
            if (primeira) ++linha;
            primeira = false;
            area.push_back({linha, 20, pedaco});
            ++linha;
            ++linhas;
        }
    };
    observacao(Coluna(n, "OBSERVACOES_CORPO"), 2);
    auto grupo = avulsa::AbreObservacoesGrupoIcms(a.owner, chave);
    for (grupo->First(); !grupo->Eof(); grupo->Next()) observacao(Coluna(*grupo, "OBSERVACAO"), 3);
    if (linhas > kLimiteItens) avulsa::Recusa();

    // Additional data from its row; the tax lines under their heading beside it; the NCM pairs on their
    // two rows, or on the two rows after the last tax line.
    QStringList adicionais;
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        adicionais = avulsa::Pedacos(TextoEmUmaLinha(Coluna(n, "OBSERVACOES_ADICIONAIS")), 70, 6);
    std::vector<Texto> baixo;
    int ultima = f.linhaAdicional + int(adicionais.size()) - 1;
    if (f.linhaTributos > 0) {
        auto tributos = avulsa::AbreTributacao(a.owner, chave);
        int l = f.linhaTributos;
        if (!tributos->Eof()) baixo.push_back({f.linhaTributos, 97, kCabecalhoTributos});
        for (tributos->First(); !tributos->Eof(); tributos->Next()) {
            ++l;
            baixo.push_back({l, 98, AlinhaDireita(Coluna(*tributos, "CODIGO_NATUREZA_OPERACAO"), 7)});
            baixo.push_back({l, 104, AlinhaDireita(rtl::FormatFloat(kImposto, Numero(*tributos, "BASE_CALCULO")), 12)});
            baixo.push_back({l, 117, AlinhaEsquerda(Coluna(*tributos, "OBSERVACAO"), 22)});
            baixo.push_back({l, 135, AlinhaDireita(rtl::FormatFloat(kImposto, Numero(*tributos, "IMPOSTO_DEBITADO")), 12)});
            baixo.push_back({l, 152, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(*tributos, "ALIQUOTA"))});
        }
        const int linhaNcm = std::max(f.linhaNcm, l + 1);
        auto ncm = avulsa::AbreNcm(a.owner, chave);
        static const int kColunas[] = {91, 107, 123, 139};
        int k = 0;
        for (ncm->First(); !ncm->Eof() && k < 8; ncm->Next(), ++k)
            baixo.push_back({linhaNcm + k / 4, kColunas[k % 4],
                             Coluna(*ncm, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(*ncm, "Classificacao_Fiscal")});
        ultima = std::max({ultima, l, k > 0 ? linhaNcm + (k - 1) / 4 : 0});
    }
    if (ultima > kUltimaLinha) avulsa::Recusa();

    const bool estrangeiro = Coluna(n, "TIPO_PESSOA") == QLatin1String("E");
    if (f.linhaXX > 0) imp(f.linhaXX, 108, QStringLiteral("XX"));
    imp(f.linhaNumero, f.colunaNumero, rtl::FormatFloat(QStringLiteral("000000"), a.numero), f.estiloNumero);
    imp(f.linhaNatureza, 12, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40));
    imp(f.linhaNatureza, 58, avulsa::Cfop(Coluna(n, "CODIGO_NATUREZA_OPERACAO")));
    imp(f.linhaCliente, 12, Coluna(n, "NOME_CLIENTE"));
    imp(f.linhaCliente, 110, avulsa::DocumentoCliente(n));
    imp(f.linhaCliente, 149, Coluna(n, "DATA_EMISSAO"));
    imp(f.linhaSaida, 149, Coluna(n, "DATA_SAIDA"));
    imp(f.linhaEndereco, 12, Coluna(n, "ENDERECO_CLIENTE"));
    imp(f.linhaEndereco, 86, Coluna(n, "BAIRRO_CLIENTE"));
    imp(f.linhaEndereco, 120, Coluna(n, "CEP_CLIENTE"));
    imp(f.linhaCidade, 12, Coluna(n, "CIDADE_CLIENTE"));
    imp(f.linhaCidade, 66, Coluna(n, "FONE_CLIENTE"));
    imp(f.linhaCidade, 97, Coluna(n, "UF_CLIENTE"));
    imp(f.linhaCidade, 104, estrangeiro ? QStringLiteral("ISENTO") : Coluna(n, "INSCRICAO_ESTADUAL_CLIENTE"));

    auto parcelas = avulsa::AbreParcelas(a.owner, chave);
    static const int kColunasTitulo[] = {59, 85, 113, 139};
    for (int i = 0; i < 4 && !parcelas->Eof(); ++i, parcelas->Next()) {
        imp(f.linhaTituloNumero, kColunasTitulo[i], AlinhaDireita(Coluna(*parcelas, "numero_titulo"), 20));
        imp(f.linhaTituloVencimento, kColunasTitulo[i], AlinhaDireita(Coluna(*parcelas, "data_vencimento"), 20));
        imp(f.linhaTituloValor, kColunasTitulo[i], AlinhaDireita(rtl::FormatFloat(kValor, Numero(*parcelas, "VALOR")), 20));
    }

    for (const Texto& t : area) imp(t.linha, t.coluna, t.texto);

    const auto valor = [&](int l, int coluna, const char* campo) { imp(l, coluna, rtl::FormatFloat(kValor, Numero(n, campo))); };
    valor(f.linhaTotais1, 23, "BASE_ICMS");
    valor(f.linhaTotais1, 52, "IMPOSTO_ICMS");
    imp(f.linhaTotais1, 83, QStringLiteral("0,00"));
    imp(f.linhaTotais1, 111, QStringLiteral("0,00"));
    valor(f.linhaTotais1, 141, "TOTAL_PRODUTOS");
    imp(f.linhaTotais2, 23, avulsa::FreteCaixa(n));
    imp(f.linhaTotais2, 52, QStringLiteral("0,00"));
    valor(f.linhaTotais2, 83, "DESPESAS_ACESSORIAS");
    valor(f.linhaTotais2, 111, "VALOR_TOTAL_IPI");
    valor(f.linhaTotais2, 141, "VALOR_TOTAL");
    imp(f.linhaTransportadora1, 12, Coluna(n, "RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(f.linhaTransportadora1, f.colunaTipoFrete, Coluna(n, "TIPO_FRETE"));
    imp(f.linhaTransportadora1, f.colunaPlaca, Coluna(n, "PLACA_VEICULO"), comp12);
    imp(f.linhaTransportadora1, 133, Coluna(n, "CGC_TRANSPORTADORA"));
    imp(f.linhaTransportadora2, 12, Coluna(n, "ENDERECO_TRANSPORTADORA"));
    imp(f.linhaTransportadora2, 87, Coluna(n, "CIDADE_TRANSPORTADORA"));
    imp(f.linhaTransportadora2, 127, Coluna(n, "UF_TRANSPORTADORA"));
    imp(f.linhaTransportadora2, 133, Coluna(n, "INSCRICAO_ESTADUAL_TRANSP"));
    imp(f.linhaVolumes, 15, Coluna(n, "QUANTIDADE_VOLUMES"));
    imp(f.linhaVolumes, f.colunaEspecie, Coluna(n, "ESPECIE_VOLUMES"));
    imp(f.linhaVolumes, 120, rtl::FormatFloat(QStringLiteral("###.000"), Numero(n, "PESO_BRUTO")));
    imp(f.linhaVolumes, 141, rtl::FormatFloat(QStringLiteral("###.000"), Numero(n, "PESO_LIQUIDO")));
    for (int i = 0; i < adicionais.size(); ++i) imp(f.linhaAdicional + i, 12, adicionais[i]);
    for (const Texto& t : baixo) imp(t.linha, t.coluna, t.texto);
}

const TFormaTessalo& Tessalo() {
    static const TFormaTessalo t = [] {
        TFormaTessalo f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaTessalo");
        f.linhaXX = 6;
        f.linhaNumero = 4;
        f.colunaNumero = 106;
        f.estiloNumero = comp12;
        f.linhaNatureza = 14;
        f.linhaCliente = 18;
        f.linhaSaida = 20;
        f.linhaEndereco = 21;
        f.linhaCidade = 23;
        f.linhaTituloNumero = 26;
        f.linhaTituloVencimento = 28;
        f.linhaTituloValor = 29;
        f.linhaItens = 34;
        f.linhaTotais1 = 61;
        f.linhaTotais2 = 64;
        f.linhaTransportadora1 = 68;
        f.colunaTipoFrete = 99;
        f.colunaPlaca = 104;
        f.linhaTransportadora2 = 71;
        f.linhaVolumes = 73;
        f.colunaEspecie = 28;
        f.linhaAdicional = 79;
        f.linhaTributos = 78;
        f.linhaNcm = 85;
        return f;
    }();
    return t;
}

}  // namespace

void ImprimeNotaAvulsaTessaloForma(ui::Component* owner, textprint::TRDprint* rd, const TFormaTessalo& forma) {
    avulsa::DespachaPorEmpresa(owner, rd, {{3, ImprimeNotaAvulsaQuenol}});
    avulsa::TLayoutAvulsa layout;
    layout.nome = forma.nome;
    layout.pagina.linhas = 100;
    layout.pagina.colunas = 165;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.consulta.horaSaida = false;
    layout.consulta.substituicao = false;
    layout.consulta.empresa = false;
    if (forma.transportadoraEmBranco) layout.consulta.semTransportadora = QStringLiteral(" ");
    layout.consulta.baseSemIcmsZero = forma.baseSemIcmsZero;
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [&forma](avulsa::TNotaAvulsa& a) { ImprimeNota(forma, a); });
}

void ImprimeNotaAvulsaTessalo(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaTessaloForma(owner, rd, Tessalo());
}
