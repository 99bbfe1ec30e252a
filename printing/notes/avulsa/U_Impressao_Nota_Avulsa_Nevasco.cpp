/*
 * Prints the Nevasco stand-alone note on a single sheet and supplies small text helpers in a
 * namespace of their own. The entry function first offers the selection to the forms of companies
 * 4 and 5, then starts the note run with an 86-row page. For each note the body is laid out in
 * memory as a list of placed texts and the lower blocks are counted, and a note too long in either
 * is refused before anything is printed. Header, amount in words, titles, body, totals, tax lines
 * and NCM entries then go to the form.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco.h"

#include <algorithm>
#include <vector>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Extenso.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Resqua.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Ulvena.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"

using textprint::comp12;

namespace avulsa::nevasco {

namespace {
QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
}  // namespace

// Company 4 goes to the Ulvena form and company 5 to the Resqua form. Call it before a form starts
// its own run.
void DespachaPlantas(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::DespachaPorEmpresa(owner, rd, {{4, ImprimeNotaAvulsaNevascoUlvena}, {5, ImprimeNotaAvulsaNevascoResqua}});
}

// The result is empty for company 15 and for a note without SIF, so a caller tests it before
// printing. Company 9 takes its producer from the installation's settings only when `com9` is
// true, with the company's name in place of an empty setting; otherwise it goes through the same
// lookup as the rest.
QString LinhaProdutor(const data::Dataset& n, bool com9) {
    const int empresa = n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    if (empresa == 15 || n.FieldByName(QStringLiteral("SIF"))->IsNull()) return QString();
    QString produtor;
    if (com9 && empresa == 9) {
        produtor = LeConfiguracaoInstalacao("CORVANA_NEVASCO_PRODUTOR9", QStringLiteral("Nevasco"), QStringLiteral("Produtor9"));
        if (produtor.isEmpty()) produtor = Coluna(n, "RAZAO_SOCIAL_EMPRESA");
    } else {
        produtor = saida::ProdutorNevasco(n);
    }
    return QStringLiteral("MERCADORIA PRODUZIDA POR ") + produtor + QStringLiteral(" SIF ") + Coluna(n, "SIF");
}

QString Extenso(const data::Dataset& n) {
    rtl::TExtenso extenso;
    extenso.SetValue(n.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
    return extenso.Text().toUpper();
}

QString Inscricao(const data::Dataset& n) {
    return Coluna(n, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO") : Coluna(n, "INSCRICAO_ESTADUAL_CLIENTE");
}

QString EntradaNcm(const data::Dataset& ncm) {
    return Coluna(ncm, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(ncm, "Classificacao_Fiscal");
}

// Cuts until what remains is blank, so trailing blanks make no piece but a blank stretch before
// more text does: at width 4, "ab", six spaces and "cd" give three pieces, the second one blank.
// `largura` must be above 0, since a width of 0 removes nothing and the loop would not end.
QStringList PedacosNaoBrancos(const QString& texto, int largura) {
    QStringList r;
    for (QString resto = texto; !resto.trimmed().isEmpty(); resto.remove(0, largura)) r << resto.left(largura);
    return r;
}

}  // namespace avulsa::nevasco

namespace {

using avulsa::nevasco::EntradaNcm;

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kImposto = QStringLiteral("#,###,##0.00");
// Twenty rows, from 33 to 52; the totals start on 56.
constexpr int kLimiteCorpo = 20;
constexpr int kUltimaLinhaBlocos = 85;  // the stub is on 86

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}

// A text with its place, held back until the whole note is known to fit.
struct Texto {
    int linha, coluna;
    QString texto;
    textprint::TFonte estilo = {};
};

// The body of the note, row by row, as the form counts it: item rows, description rows, the body texts,
// the blank row when there is room and the CIF clause.
struct Corpo {
    std::vector<Texto> textos;
    // Rows that carry text; the blank row before the CIF clause moves the position without being
    // counted.
    int linhas = 0;
};

// Prints nothing: the texts are copied out of the datasets with their row and column, and
// ImprimeNota prints the list later. The row starts at 32 and advances before each use, so the
// first item stands on 33.
Corpo PlanejaCorpo(data::Query& n, data::Query& itens, data::Query& grupo) {
    Corpo c;
    int linha = 32;
    // The only step that adds to the row count. Each row passes here once, with its text at column
    // 11, while an item's other cells are stored directly so that they do not count the same row
    // again.
    const auto poe = [&](int coluna, const QString& texto) {
        c.textos.push_back({linha, coluna, texto});
        ++c.linhas;
    };
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        const QString d = TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(itens, "DESCRICAO")));
        const QString q = rtl::FormatFloat(QStringLiteral("00#.###"), Numero(itens, "QUANTIDADE"));
        c.textos.push_back({linha, 1, formulario::PreencheEsquerda(Coluna(itens, "CODIGO_PRODUTO"), 7)});
        c.textos.push_back({linha, 60, formulario::PreencheEsquerda(q, 7)});
        c.textos.push_back({linha, 70, Coluna(itens, "CODIGO_CLASSIFICACAO").left(4)});
        c.textos.push_back({linha, 76, Coluna(itens, "CODIGO_SITUACAO_TRIBUTARIA")});
        c.textos.push_back({linha, 84, Coluna(itens, "CODIGO_UNIDADE_MEDIDA").left(3)});
        c.textos.push_back(
            {linha, 97, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#####.00"), Numero(itens, "PESO")), 6)});
        c.textos.push_back({linha, 113,
                            formulario::PreencheEsquerda(
                                rtl::FormatFloat(QStringLiteral("###,###,##0.0000"), Numero(itens, "VALOR_UNITARIO")), 10)});
        c.textos.push_back({linha, 135, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, Numero(itens, "VALOR_TOTAL")), 10)});
        c.textos.push_back({linha, 149, rtl::FormatFloat(QStringLiteral("#0.0"), Numero(itens, "ICMS"))});
        c.textos.push_back({linha, 155, rtl::FormatFloat(QStringLiteral("#0.0"), Numero(itens, "IPI"))});
        poe(11, d.left(50));
        // Up to three more rows of 50, hence 200 characters at most: a description of 120 takes
        // rows of 50, 50 and 20.
        for (int inicio = 50; inicio < 200 && d.size() > inicio; inicio += 50) {
            ++linha;
            poe(11, d.mid(inicio, 50));
        }
    }
    const auto pedacos = [&](const QString& texto, int largura, int quantos) {
        for (const QString& pedaco : avulsa::Pedacos(texto, largura, quantos)) {
            ++linha;
            poe(11, pedaco);
        }
    };
    pedacos(TextoEmUmaLinha(Coluna(n, "OBSERVACOES_CORPO")), 150, 2);
    for (grupo.First(); !grupo.Eof(); grupo.Next()) pedacos(TextoEmUmaLinha(Coluna(grupo, "OBSERVACAO")), 143, 3);
    // The blank row is given up when it would push the clause past row 52. After 18 rows the text
    // ends on 50, row 51 stays blank and the clause takes 52; after 19 the text ends on 51 and the
    // clause follows on 52. After 20 the clause makes 21 rows, over the limit.
    if (c.linhas < 19) ++linha;
    const QString cif = avulsa::LinhaCif(n);
    if (!cif.isEmpty()) {
        ++linha;
        poe(11, cif);
    }
    return c;
}

void ImprimeNota(avulsa::TNotaAvulsa& a) {
    data::Query& n = a.nota;
    formulario::TFormularioNota& p = a.p;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");

    // Everything the note takes is counted and placed on paper only when it fits.
    auto itens = avulsa::AbreItens(a.owner, chave);
    auto grupo = avulsa::AbreObservacoesGrupoIcms(a.owner, chave);
    const Corpo corpo = PlanejaCorpo(n, *itens, *grupo);
    // Stands before the first print, as does the second refusal below, so that a refused note
    // leaves no part of itself on the form. Nothing further down checks the count again: the code
    // relies on Recusa not returning.
    if (corpo.linhas > kLimiteCorpo) avulsa::Recusa();

    // Tax lines from 72, the additional data on the rows after them, the NCM entries (at most eight,
    // four a row) from 77 or the row after the last tax line; all above the stub.
    auto tributos = avulsa::AbreTributacao(a.owner, chave);
    int nTributos = 0;
    // This pass only counts; the dataset is rewound with First when the lines are printed.
    for (tributos->First(); !tributos->Eof(); tributos->Next()) ++nTributos;
    auto ncm = avulsa::AbreNcm(a.owner, chave);
    QStringList entradas;
    for (ncm->First(); !ncm->Eof() && entradas.size() < 8; ncm->Next()) entradas << EntradaNcm(*ncm);
    QStringList adicionais;
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        adicionais = avulsa::Pedacos(TextoEmUmaLinha(Coluna(n, "OBSERVACOES_ADICIONAIS")), 70, 2);
    const int linhaAdicional = 72 + nTributos;
    const int linhaNcm = std::max(77, 72 + nTributos);
    // The last row used by the three blocks. Adding 3 before dividing by 4 rounds the entries up
    // to whole rows: three tax lines, two additional pieces and five entries use rows 72 to 74, 75
    // to 76 and 77 to 78, so the result is 78.
    const int ultima = std::max({71 + nTributos, linhaAdicional + int(adicionais.size()) - 1,
                                 linhaNcm + (int(entradas.size()) + 3) / 4 - 1});
    // Fourteen tax lines alone end on 85 and are accepted; a single additional piece or NCM entry
    // with them would need row 86, and the note is refused.
    if (ultima > kUltimaLinhaBlocos) avulsa::Recusa();

    p.Imp(4, 98, rtl::FormatFloat(QStringLiteral("000000"), a.numero), comp12);
    p.Imp(6, 98, QStringLiteral("XX"));
    p.Imp(12, 1, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40));
    p.Imp(12, 52, avulsa::Cfop(Coluna(n, "CODIGO_NATUREZA_OPERACAO")));
    p.Imp(16, 1, Coluna(n, "NOME_CLIENTE"));
    p.Imp(16, 96, avulsa::DocumentoCliente(n));
    p.Imp(16, 140, Coluna(n, "DATA_EMISSAO"));
    p.Imp(19, 1, Coluna(n, "ENDERECO_CLIENTE"));
    p.Imp(19, 83, Coluna(n, "BAIRRO_CLIENTE"));
    p.Imp(19, 112, Coluna(n, "CEP_CLIENTE"));
    p.Imp(19, 140, Coluna(n, "DATA_SAIDA"));
    p.Imp(21, 1, Coluna(n, "CIDADE_CLIENTE"));
    p.Imp(21, 61, Coluna(n, "FONE_CLIENTE"));
    p.Imp(21, 89, Coluna(n, "UF_CLIENTE"));
    p.Imp(21, 96, avulsa::nevasco::Inscricao(n));
    p.Imp(21, 140, Coluna(n, "HORA_SAIDA"));

    // The amount in words, 80 characters a row from 25; the first title shares the row of the last piece.
    const QString extenso = avulsa::nevasco::Extenso(n);
    int linhaExtenso = 25;
    for (int i = 0; i < 3; ++i) {
        const QString pedaco = extenso.mid(i * 80, 80);
        if (pedaco.isEmpty()) continue;
        // Remembers the row of the last piece, where the titles start. An amount of 150 characters
        // fills rows 25 and 26, so the titles begin on 26. Pieces end at column 93, left of the
        // titles at 101.
        linhaExtenso = 25 + i;
        p.Imp(linhaExtenso, 14, LimpaCaracteresEspeciais(pedaco));
    }
    auto parcelas = avulsa::AbreParcelas(a.owner, chave);
    // Five titles at most; after three rows of words they take 27 to 31, which still ends above
    // the first item on 33.
    for (int linha = linhaExtenso; !parcelas->Eof() && linha < linhaExtenso + 5; parcelas->Next(), ++linha) {
        p.Imp(linha, 101, Coluna(*parcelas, "numero_titulo"));
        p.Imp(linha, 123, Coluna(*parcelas, "data_vencimento"));
        p.Imp(linha, 145, AlinhaDireita(rtl::FormatFloat(kValor, Numero(*parcelas, "VALOR")), 10));
    }

    for (const Texto& t : corpo.textos) p.Imp(t.linha, t.coluna, t.texto, t.estilo);

    const auto valor = [&](int linha, int coluna, const char* campo) { p.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo))); };
    valor(56, 19, "BASE_ICMS");
    valor(56, 50, "IMPOSTO_ICMS");
    valor(56, 85, "BASE_ICMS_SUBSTITUICAO");
    valor(56, 115, "VALOR_ICMS_SUBSTITUICAO");
    valor(56, 145, "TOTAL_PRODUTOS");
    p.Imp(59, 19, avulsa::FreteCaixa(n));
    p.Imp(59, 50, QStringLiteral("0,00"));
    valor(59, 85, "DESPESAS_ACESSORIAS");
    valor(59, 115, "VALOR_TOTAL_IPI");
    valor(59, 145, "VALOR_TOTAL");
    p.Imp(63, 2, Coluna(n, "RAZAO_SOCIAL_TRANSPORTADORA"));
    p.Imp(63, 95, Coluna(n, "TIPO_FRETE"));
    p.Imp(63, 100, Coluna(n, "PLACA_VEICULO"), comp12);
    p.Imp(63, 126, Coluna(n, "CGC_TRANSPORTADORA"));
    p.Imp(65, 2, Coluna(n, "ENDERECO_TRANSPORTADORA"));
    p.Imp(65, 90, Coluna(n, "CIDADE_TRANSPORTADORA"));
    p.Imp(65, 120, Coluna(n, "UF_TRANSPORTADORA"));
    p.Imp(65, 126, Coluna(n, "INSCRICAO_ESTADUAL_TRANSP"));
    p.Imp(68, 11, Coluna(n, "QUANTIDADE_VOLUMES"));
    p.Imp(68, 20, Coluna(n, "ESPECIE_VOLUMES"));
    p.Imp(68, 120, rtl::FormatFloat(QStringLiteral("###.00"), Numero(n, "PESO_BRUTO")));
    p.Imp(68, 146, rtl::FormatFloat(QStringLiteral("###.00"), Numero(n, "PESO_LIQUIDO")));
    // With `false`, company 9 gets its producer from the common lookup and not from the settings.
    const QString produtor = avulsa::nevasco::LinhaProdutor(n, false);
    if (!produtor.isEmpty()) p.Imp(71, 2, produtor);

    int linha = 72;
    for (tributos->First(); !tributos->Eof(); tributos->Next(), ++linha) {
        p.Imp(linha, 81, AlinhaDireita(Coluna(*tributos, "CODIGO_NATUREZA_OPERACAO"), 7));
        p.Imp(linha, 90, AlinhaDireita(rtl::FormatFloat(kImposto, Numero(*tributos, "BASE_CALCULO")), 12));
        p.Imp(linha, 103, AlinhaEsquerda(Coluna(*tributos, "OBSERVACAO"), 22));
        p.Imp(linha, 128, AlinhaDireita(rtl::FormatFloat(kImposto, Numero(*tributos, "IMPOSTO_DEBITADO")), 12));
        p.Imp(linha, 145, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(*tributos, "ALIQUOTA")));
    }
    for (int i = 0; i < adicionais.size(); ++i) p.Imp(linhaAdicional + i, 2, adicionais[i]);
    static const int kColunasNcm[] = {84, 100, 116, 132};
    // From five tax lines on, the additional data and these entries start on the same row. They
    // stand side by side, as 70 characters from column 2 end on 71 and the entries begin at 84.
    // The tax lines reach into those columns, which is why the entries have to start below the
    // last of them.
    for (int i = 0; i < entradas.size(); ++i) p.Imp(linhaNcm + i / 4, kColunasNcm[i % 4], entradas[i]);

    // Row 86 is the last of the page. Sixty characters from column 36 end on 95, before the total
    // at 104.
    p.Imp(86, 36, (QStringLiteral("Cliente: ") + Coluna(n, "NOME_CLIENTE")).left(60));
    p.Imp(86, 104, QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")));
}

}  // namespace

// The plants' dispatch comes first, since it decides whether the selection belongs to another
// form.
void ImprimeNotaAvulsaNevasco(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::nevasco::DespachaPlantas(owner, rd);
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaNevasco");
    layout.pagina.linhas = 86;
    layout.pagina.colunas = 160;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    // The same column name ImprimeNota reads for the substitution tax on row 56; change both
    // together.
    layout.consulta.nomeSubstituicao = QStringLiteral("VALOR_ICMS_SUBSTITUICAO");
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, ImprimeNota);
}
