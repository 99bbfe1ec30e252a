/*
 * Describes a one-sheet return-note form as data and hands it to the shared devolucao routine,
 * which opens the queries and prints. Membro gathers the page setup, the numbering rules, the
 * field lists for header, item and footer, and the callbacks that the routine calls back while it
 * works. Cabecalho and Rodape place fields at fixed rows and columns, while Produto gives columns
 * only and prints on whichever row is current. TabelaIcms runs after the footer and fills the rows
 * under the heading that Rodape leaves on row 57.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Demanta.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::TextoDe;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// The items' rows run from 28 to 40, above the return's observation on row 41.
constexpr int kLimite = 13;

// Flattened to one line because the footer cuts the text by character position. Both pieces go
// through here, so the second starts exactly where the first ended.
QString Observacao(const data::Dataset& cab) {
    return TextoEmUmaLinha(cab.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
}

std::vector<Campo> Cabecalho() {
    // Each entry gives a row, then a column. The cut of 40 on the nature's description ends it at
    // column 47, clear of the code at 52.
    return {
        Literal(8, 119, QStringLiteral("XX")),
        Fixo(14, 8, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
        Fixo(14, 52, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(17, 9, QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
        devolucao::Documento(17, 115, true),
        TextoDe(17, 150, "DATA_EMISSAO"),
        Fixo(19, 9, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(19, 89, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(19, 128, QStringLiteral("CEP_CLIENTE")),
        TextoDe(19, 150, "DATA_ENTRADA"),
        Fixo(21, 9, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(21, 70, QStringLiteral("FONE_CLIENTE")),
        Fixo(21, 98, QStringLiteral("UF_CLIENTE")),
        Fixo(21, 120, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
    };
}

std::vector<Campo> Produto() {
    // No entry has a row, so the whole list moves down with the item. Cuts and widths keep
    // neighbours apart: the unit, cut to 3, fills columns 97 to 99, and the quantity starts at
    // 100.
    return {
        Corrente(18, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 53),
        Corrente(70, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 12),
        Corrente(91, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(97, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(100, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
        Corrente(108, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(135, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10),
        Corrente(156, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("##0.00")),
    };
}

std::vector<Campo> Rodape() {
    const auto V = [](int l, int c, const char* origem) { return Fixo(l, c, QLatin1String(origem), kValor); };
    return {
        // The observation: past 120 characters in two pieces, 150 and up to 300 more.
        formulario::Calculado(41, 9,
                              [](const data::Dataset& d) {
                                  // The length test and the cut differ on purpose to the reader's
                                  // eye: 120 characters or fewer go out whole, 130 also fit in
                                  // this row's 150, and 200 put 150 here and 50 on row 42.
                                  const QString obs = Observacao(d);
                                  return obs.size() > 120 ? obs.left(150) : obs;
                              }),
        formulario::Calculado(42, 9,
                              [](const data::Dataset& d) {
                                  // From 121 to 150 characters mid starts at or past the end and
                                  // gives an empty string, so row 42 stays blank. Text after
                                  // character 450 is not printed.
                                  const QString obs = Observacao(d);
                                  return obs.size() > 120 ? obs.mid(150, 300) : QString();
                              }),
        V(45, 26, "BASE_ICMS"),
        V(45, 60, "IMPOSTO_ICMS"),
        V(45, 90, "BASE_ICMS_SUBSTITUICAO"),
        V(45, 120, "IMPOSTO_ICMS_SUBSTITUICAO"),
        V(45, 148, "TOTAL_PRODUTOS"),
        V(47, 26, "FRETE"),
        Literal(47, 60, QStringLiteral("0,00")),
        V(47, 90, "DESPESAS_ACESSORIAS"),
        V(47, 120, "VALOR_TOTAL_IPI"),
        V(47, 148, "VALOR_TOTAL"),
        Fixo(50, 9, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(50, 92, QStringLiteral("TIPO_FRETE")),
        Fixo(50, 103, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, textprint::comp12),
        Fixo(50, 138, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(52, 9, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(52, 79, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(52, 122, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(52, 138, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(54, 20, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(54, 34, QStringLiteral("ESPECIE_VOLUMES")),
        Fixo(54, 130, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
        Fixo(54, 152, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000")),
        Literal(57, 10, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")),
    };
}

// The incoming note's ICMS taxation lines, one a row from row 58.
void TabelaIcms(formulario::TFormularioNota& f, data::Dataset& cab) {
    // DISTINCT merges lines that agree in all five columns, so equal taxation lines print once.
    // The observation is cut to 20 characters in the query and fits its field of 22.
    data::Query q(&Data_Base(), QStringLiteral("Q_Tributacao_Entrada"));
    q.SQL().SetText(QStringLiteral("SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, \n"
                                   "       BASE_CALCULO, \n"
                                   "       ALIQUOTA, \n"
                                   "       IMPOSTO_CREDITADO, \n"
                                   "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO \n"
                                   "  FROM VELDA_MAT.TRIBUTACAO_ENTRADA \n"
                                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA \n"
                                   "   AND CODIGO_TIPO_IMPOSTO = 1 \n"
                                   "   AND CODIGO_TIPO_TRIBUTACAO = 3"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(cab.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    q.Open();
    const QString mascara = QStringLiteral("#,###,##0.00");
    // A note without such lines leaves only the heading of row 57, since the loop body never runs.
    for (int linha = 58; !q.Eof(); q.Next(), ++linha) {
        const auto valor = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsFloat(); };
        // The widths match that heading: the code takes columns 10 to 16, the base 19 to 30, the
        // observation 32 to 53 and the tax 57 to 68. Changing one means moving the heading text
        // too.
        f.Imp(linha, 10, AlinhaDireita(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString(), 7));
        f.Imp(linha, 19, AlinhaDireita(rtl::FormatFloat(mascara, valor("BASE_CALCULO")), 12));
        f.Imp(linha, 32, AlinhaEsquerda(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), 22));
        f.Imp(linha, 57, AlinhaDireita(rtl::FormatFloat(mascara, valor("IMPOSTO_CREDITADO")), 12));
        f.Imp(linha, 74, rtl::FormatFloat(QStringLiteral("##0.00"), valor("ALIQUOTA")));
    }
}

devolucao::TMembroDevolucao Membro() {
    devolucao::TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoDemanta");
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 72;
    m.pagina.colunas = 170;
    // The observation's second piece (up to 300 characters) runs past the form's edge: the page holds it.
    m.pagina.ajusta = true;
    m.pagina.preview = true;
    m.confirmacao = devolucao::TConfirmacao::DialogoChamador;
    m.consultaPropriedade = true;
    // The flags shape the shared header query. Its result has to carry the columns named in
    // Cabecalho, Rodape and TabelaIcms, including the incoming note's key.
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::TCabecalhoEntidade forma;
        forma.entidadeExterna = true;
        forma.substituicao = true;
        devolucao::PreparaCabecalhoEntidade(q, c, forma);
    };
    m.preparaItens = [](data::Query& q) {
        // The second argument is the row's total. A product kept in KG is priced by weight: 2
        // pieces weighing 12.5 at 4.00 give 50.00, while in another unit the same row gives 8.00.
        q.SQL().SetText(devolucao::SqlItensModelo(
            QString(), QStringLiteral("DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
                                      "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
                                      "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO)")));
    };
    // Drawn while controla_formulario is 0 and the incoming note is not printed; the lock is held from
    // the draw until the write-back after the page stores it. A cancelled incoming note is written too.
    m.numeracao = devolucao::TNumeracaoDevolucao::SequenciaControlada;
    m.guarda = devolucao::TGuardaGravacao::NotaNaoImpressa;
    // The number arrives as a double; the cast drops any fraction and no zeros are put in front,
    // so 1234 prints as 1234.
    m.textoNumero = [](double n) { return QString::number(qlonglong(n)); };
    m.numeroCabecalho = {{7, 144, textprint::expandido}};
    m.numeroRodape = {{68, 107, textprint::expandido}};
    m.paginacao = devolucao::TPaginacao::UmaPaginaLimite;
    m.limiteLinhas = kLimite;
    // One row of the query is one printed line, as no item field wraps. The walk starts where the
    // cursor stands and leaves it at the end, so the items must be rewound before they are
    // printed.
    m.contaLinhas = [](data::Dataset& itens, const data::Dataset&) {
        int linhas = 0;
        for (; !itens.Eof(); itens.Next()) ++linhas;
        return linhas;
    };
    m.cabecalho = Cabecalho();
    // The items start on the row after this one, 28, and kLimite rows end on 40. The three values
    // have to change together.
    m.linhaAposCabecalho = 27;
    m.item = Produto();
    m.rodape = Rodape();
    m.aposRodape = TabelaIcms;
    return m;
}

}  // namespace

void ImprimeNotaDevolucaoDemanta(ui::Component* owner, textprint::TRDprint* rd) {
    // Built on the first call and reused by later ones, so it must hold nothing that belongs to
    // one return or one screen; those come in through the callbacks' arguments.
    static const devolucao::TMembroDevolucao m = Membro();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
