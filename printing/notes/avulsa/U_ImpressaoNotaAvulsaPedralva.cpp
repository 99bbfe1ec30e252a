/*
 * Prints stand-alone notes on a 160-column page. The entry routine fills a layout and passes it to
 * avulsa::ImprimeNotasAvulsas, which calls ImprimeNota with each note's row, number and page.
 * ImprimeNota works in two passes: it gives every item and body text a line and counts them, then
 * places header, titles, items, texts and footer. The count has to come before the first
 * placement, because a refused note must leave nothing on the page.
 */
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaPedralva.h"

#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"

using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using textprint::comp12;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
constexpr int kLimiteCorpo = 13;
constexpr int kPrimeiraLinhaParcelas = 18, kUltimaLinhaParcelas = 21;

QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}

// Built once and shared by all the notes, so the lambdas capture nothing and read only the row
// they are handed.
const std::vector<Campo>& Cabecalho() {
    static const std::vector<Campo> t = {
        Literal(4, 96, QStringLiteral("XX")),
        Fixo(9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
        Calculado(9, 52, [](const data::Dataset& d) { return avulsa::Cfop(Texto(d, "CODIGO_NATUREZA_OPERACAO")); }),
        Fixo(12, 1, QStringLiteral("NOME_CLIENTE")),
        Calculado(12, 96, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d); }),
        Fixo(12, 138, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
        Fixo(14, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(14, 83, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(14, 111, QStringLiteral("CEP_CLIENTE")),
        Fixo(14, 138, QStringLiteral("DATA_SAIDA"), QStringLiteral("dd/mm/yyyy")),
        Fixo(16, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(16, 68, QStringLiteral("FONE_CLIENTE")),
        Fixo(16, 89, QStringLiteral("UF_CLIENTE")),
        Calculado(16, 96,
                  [](const data::Dataset& d) {
                      return Texto(d, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO")
                                                                           : Texto(d, "INSCRICAO_ESTADUAL_CLIENTE");
                  }),
    };
    return t;
}

// These fields carry a column but no line: they print on p.linha, which ImprimeNota sets before
// each item.
const std::vector<Campo>& Item() {
    static const std::vector<Campo> t = {
        Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QString(), 0, 5),
        Corrente(9, QStringLiteral("DESCRICAO")),
        Corrente(76, QStringLiteral("Codigo_Classificacao"), QString(), 4),
        Corrente(84, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(93, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(97, QStringLiteral("PESO"), QStringLiteral("#####.00"), 0, 6),
        Corrente(108, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,###,##0.0000"), 0, 10),
        Corrente(127, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10),
        Corrente(145, QStringLiteral("ICMS"), QStringLiteral("#0.0")),
    };
    return t;
}

// The lines are fixed, so a short body does not pull the footer up. A CIF note shows 0,00 in the
// freight box at (43, 19); its freight value goes to the body line that LinhaCif gives.
const std::vector<Campo>& Rodape() {
    static const std::vector<Campo> t = {
        Fixo(41, 19, QStringLiteral("BASE_ICMS"), kValor),
        Fixo(41, 50, QStringLiteral("IMPOSTO_ICMS"), kValor),
        Literal(41, 85, QStringLiteral("0,00")),
        Literal(41, 115, QStringLiteral("0,00")),
        Fixo(41, 140, QStringLiteral("TOTAL_PRODUTOS"), kValor),
        Calculado(43, 19, [](const data::Dataset& d) { return avulsa::FreteCaixa(d); }),
        Literal(43, 50, QStringLiteral("0,00")),
        Fixo(43, 85, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
        Fixo(43, 115, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
        Fixo(43, 140, QStringLiteral("VALOR_TOTAL"), kValor),
        Fixo(46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(46, 73, QStringLiteral("TIPO_FRETE")),
        Fixo(46, 79, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
        Fixo(46, 105, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(48, 70, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(48, 97, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(48, 105, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(50, 11, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(50, 20, QStringLiteral("ESPECIE_VOLUMES")),
        Fixo(50, 105, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
        Fixo(50, 138, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000")),
    };
    return t;
}

// A body text with the place the counting pass gave it, held until the note is known to fit.
struct Linha {
    int linha, coluna;
    QString texto;
};

void ImprimeNota(avulsa::TNotaAvulsa& a) {
    data::Query& n = a.nota;
    formulario::TFormularioNota& p = a.p;
    const double chave = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    auto itens = avulsa::AbreItens(a.owner, chave, true);
    auto grupo = avulsa::AbreObservacoesGrupoIcms(a.owner, chave);

    // The body counted first: items, body texts and the CIF line; a note over the limit leaves no page.
    std::vector<int> linhasItens;
    std::vector<Linha> textos;
    // L is the last line taken, so the first item lands on 22. R counts the printed lines, without
    // the blank one before the CIF line.
    int L = 21, R = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        linhasItens.push_back(++L);
        ++R;
    }
    // From here on L is the next free line: after 3 items it goes from 24 to 25.
    ++L;
    // Text past two pieces of 150 characters is dropped; it is not counted and cannot get the note
    // refused.
    for (const QString& pedaco : avulsa::Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_CORPO")), 150, 2)) {
        textos.push_back({L++, 9, pedaco});
        ++R;
    }
    for (grupo->First(); !grupo->Eof(); grupo->Next())
        for (const QString& pedaco : avulsa::Pedacos(TextoEmUmaLinha(Texto(*grupo, "OBSERVACAO")), 143, 3)) {
            textos.push_back({L++, 9, pedaco});
            ++R;
        }
    // A blank line sets the CIF line apart while there is room: after 10 body lines it prints on
    // 33, with 32 left empty. After 12 it follows directly on 34, the last body line.
    if (R < 12) ++L;
    const QString cif = avulsa::LinhaCif(n);
    if (!cif.isEmpty()) {
        textos.push_back({L, 11, cif});
        ++R;
    }
    // 13 items fit without a CIF line; with one, R is 14 and the note is refused.
    if (R > kLimiteCorpo) avulsa::Recusa();

    p.Imp(4, 128, rtl::FormatFloat(QStringLiteral("000000"), a.numero), comp12);
    p.Campos(Cabecalho(), n);

    // The invoice block flows from (18, 1) and ends on line 21, above the items: what does not fit there
    // is not printed.
    auto parcelas = avulsa::AbreParcelas(a.owner, chave);
    // A title whose end would pass the limit starts the next line. With texts of 27 characters the
    // columns are 1, 38, 75 and 112; the fifth would start at 149 and wraps, so four lines hold 16
    // titles.
    int linha = kPrimeiraLinhaParcelas, coluna = 1;
    for (; !parcelas->Eof(); parcelas->Next()) {
        const QString texto =
            Texto(*parcelas, "numero_titulo") + QStringLiteral("  ") +
            formulario::Formata(parcelas->FieldByName(QStringLiteral("data_vencimento"))->Value(), QStringLiteral("dd/mm/yyyy")) +
            QStringLiteral("  ") + rtl::FormatFloat(kValor, parcelas->FieldByName(QStringLiteral("VALOR"))->AsFloat());
        if (texto.size() + coluna > 146) {
            ++linha;
            coluna = 1;
        }
        if (linha > kUltimaLinhaParcelas) break;
        p.Imp(linha, coluna, texto);
        coluna += int(texto.size()) + 10;
    }

    size_t i = 0;
    // The counting pass left the query at its end, so it is rewound; i keeps each row paired with
    // the line counted for it.
    for (itens->First(); !itens->Eof(); itens->Next(), ++i) {
        p.linha = linhasItens[i];
        p.Campos(Item(), *itens);
    }
    for (const Linha& l : textos) p.Imp(l.linha, l.coluna, l.texto);
    p.Campos(Rodape(), n);
}

}  // namespace

void ImprimeNotaAvulsaPedralva(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaPedralva");
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 160;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    // The item's description prints whole from column 9 (up to 1400 characters): the page holds it.
    layout.pagina.ajusta = true;
    // The field tables name neither the exit time nor the substitution columns; a field added for
    // one of them needs its switch left on.
    layout.consulta.horaSaida = false;
    layout.consulta.substituicao = false;
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, ImprimeNota);
}
