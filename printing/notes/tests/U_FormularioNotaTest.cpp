// The page engine of the customer forms: field tables, the shared text routines, the invoice block and
// the form numbers under the sequence lock.

#include <gtest/gtest.h>

#include <memory>

#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/formulario/U_NumeracaoNota.h"

using namespace formulario;

namespace {

class FormularioNota : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The page must hold what the tests below place on it: items down to row 22 and an invoice
        // block allowed up to column 146.
        rd.TamanhoQteLinhas = 30;
        rd.TamanhoQteColunas = 160;
        rd.Abrir();
    }
    void TearDown() override {
        // No test finishes the job that SetUp opened, so it is dropped here, before the session
        // under it goes.
        rd.Cancela();
        SessaoTeste::TearDown();
    }
    // Reads the job still in progress, first page only; a test that moved to a second page would
    // not see it here.
    const textprint::Pagina& Pagina() { return rd.TrabalhoAtual()->paginas.at(0); }
    // The argument is a select list whose aliases become the field names. The caller owns the open
    // query and must keep it alive while a form reads from it.
    std::unique_ptr<data::Query> Linha(const QString& colunas) {
        auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Linha");
        q->SQL().SetText(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM DUAL"));
        q->Open();
        return q;
    }

    textprint::TRDprint rd;
};

TEST(FormularioNotaTextos, AmountsAreRightAlignedWithoutTrimOrCut) {
    struct Caso {
        QString texto;
        int largura;
        QString esperado;
    };
    // Blanks are added up to the width and the text's own count: " 1 " has three characters, so a
    // width of 5 adds two. A longer amount runs over its column rather than losing digits.
    for (const Caso& c : {Caso{"12", 5, "   12"}, Caso{"123456", 5, "123456"}, Caso{"12345", 5, "12345"},
                          Caso{" 1 ", 5, "   1 "}, Caso{"", 3, "   "}})
        EXPECT_EQ(PreencheEsquerda(c.texto, c.largura), c.esperado) << c.texto.toStdString();
}

TEST(FormularioNotaTextos, TaxIdsAreMaskedByPositionFromTheDigits) {
    struct Caso {
        QString tipo, documento, esperado;
    };
    // The digits are extracted before masking, so a stored number that already has its mask comes
    // out the same. "J" gets the 14-digit mask; "F" and "E" share the 11-digit one.
    for (const Caso& c : {Caso{"J", "11222333000181", "11.222.333/0001-81"},
                          Caso{"J", "11.222.333/0001-81", "11.222.333/0001-81"},
                          Caso{"F", "12345678901", "123.456.789-01"}, Caso{"E", "12345678901", "123.456.789-01"}})
        EXPECT_EQ(MascaraDocumento(c.tipo, c.documento), c.esperado) << c.documento.toStdString();
}

TEST(FormularioNotaTextos, TheReceivableShownIsTheFormNumberWithTheStoredSuffix) {
    struct Caso {
        double numero;
        QString guardado, esperado;
    };
    // The stored text is split at its first hyphen and what follows is kept with it: "9-8-2" gives
    // "-8-2". Without a hyphen the form number stands alone. The number is a double, yet 2000001
    // must appear with its full digits and no exponent.
    for (const Caso& c : {Caso{1234, "987-1", "1234-1"}, Caso{1234, "987", "1234"}, Caso{1234, "9-8-2", "1234-8-2"},
                          Caso{2000001, "77-12", "2000001-12"}})
        EXPECT_EQ(NumeroTituloFormulario(c.numero, c.guardado), c.esperado) << c.guardado.toStdString();
}

TEST_F(FormularioNota, AFieldTablePlacesFixedAndRunningRowsWithMasksCutsWidthsStylesAndConditions) {
    auto q = Linha(QStringLiteral("'NATUREZA DE OPERACAO MUITO LONGA' DESCRICAO, 1234.5 VALOR, "
                                  "TO_DATE('05/03/2026', 'DD/MM/YYYY') EMISSAO, 0 VOLUMES, NULL VAZIO"));
    TFormularioNota p(rd);
    // VOLUMES is 0 in the query, so the condition fails and row 6 must stay blank, not show "0".
    Campo volumes = Fixo(6, 1, QStringLiteral("VOLUMES"));
    volumes.condicao = [](const data::Dataset& d) { return d.FieldByName(QStringLiteral("VOLUMES"))->AsFloat() != 0; };
    // The literal's own text is empty; the valor function supplies what is printed.
    Campo calculado = Literal(7, 1, QString());
    calculado.valor = [](const data::Dataset& d) {
        return QStringLiteral("V=") + d.FieldByName("DESCRICAO")->AsString().left(3);
    };
    // Only the Corrente field uses this running row; the Fixo and Literal fields carry their own.
    // It must be set before Campos runs.
    p.linha = 10;
    // After the mask come the cut, the width and the style. A cut of 8 leaves "NATUREZA" of the
    // description; a width of 12 puts four blanks before the eight characters of "1.234,50".
    p.Campos({Literal(1, 5, QStringLiteral("XX")), Fixo(2, 1, QStringLiteral("DESCRICAO"), QString(), 8),
              Fixo(3, 1, QStringLiteral("VALOR"), QStringLiteral("###,###,##0.00"), 0, 12),
              Fixo(4, 1, QStringLiteral("EMISSAO"), QStringLiteral("dd/mm/yyyy")),
              Fixo(5, 1, QStringLiteral("VALOR"), QStringLiteral("000000"), 0, 0, textprint::expandido), volumes,
              calculado, Fixo(8, 1, QStringLiteral("VAZIO")), Corrente(3, QStringLiteral("DESCRICAO"), QString(), 4)},
             *q);
    const textprint::Pagina& pg = Pagina();
    EXPECT_EQ(pg.Texto(1), "    XX");
    EXPECT_EQ(pg.Texto(2), "NATUREZA");
    EXPECT_EQ(pg.Texto(3), "    1.234,50");
    EXPECT_EQ(pg.Texto(4), "05/03/2026");
    // 1234.5 under a mask without decimals rounds up to 1235 and is then filled with zeros to six
    // digits.
    EXPECT_EQ(pg.TextoEm(5, 1), "001235");
    EXPECT_EQ(pg.Estilos(5).trimmed().left(1), "E");
    EXPECT_EQ(pg.Texto(6), "");
    EXPECT_EQ(pg.Texto(7), "V=NAT");
    // A NULL field prints as nothing and raises no error.
    EXPECT_EQ(pg.Texto(8), "");
    // Column 3 leaves two blanks before the text and the cut of 4 keeps "NATU"; the row is the 10
    // set above.
    EXPECT_EQ(pg.Texto(10), "  NATU");
}

TEST_F(FormularioNota, AdditionalDataPrintsUpToThreePiecesOfTheMembersWidth) {
    // Two lines joined into one of 25 characters, in pieces of 10: three rows, the rest dropped.
    TFormularioNota p(rd);
    p.linha = 3;
    p.ImprimeDadosAdicionais(QStringLiteral("AAAAAAAAAA BBBBBBBBB\r\nCCCC"), 11, 10, true);
    const QString margem(10, QLatin1Char(' '));
    EXPECT_EQ(Pagina().Texto(3), margem + "AAAAAAAAAA");
    // Pieces are cut by position and not trimmed: character 11 is the blank between the words, and
    // character 21 is the one that replaced the line break. Both therefore open their rows.
    EXPECT_EQ(Pagina().Texto(4), margem + " BBBBBBBBB");
    EXPECT_EQ(Pagina().Texto(5), margem + " CCCC");
    // The row counter ends on the next free row, 3 + 3, and the item counter grows by the same
    // three rows when the last argument is true.
    EXPECT_EQ(p.linha, 6);
    EXPECT_EQ(p.itens, 3);

    // 35 characters in pieces of 10: the fourth piece is not printed; a member that does not count
    // item rows keeps its counter.
    p.linha = 10;
    p.itens = 0;
    p.ImprimeDadosAdicionais(QString(35, QLatin1Char('Z')), 1, 10, false);
    EXPECT_EQ(Pagina().Texto(12), QString(10, QLatin1Char('Z')));
    EXPECT_EQ(Pagina().Texto(13), "");
    // Rows 10 to 12 were used, so a dropped fourth piece does not move the counter either.
    EXPECT_EQ(p.linha, 13);
    EXPECT_EQ(p.itens, 0);
}

TEST_F(FormularioNota, TextsBreakAtTheirCarriageReturnsTheLastPartStayingOnTheRow) {
    TFormularioNota p(rd);
    p.linha = 4;
    p.ImprimeTextoComQuebras(QStringLiteral("ISENÇÃO \"SUFRAMA\"\r\nSEGUNDA\r\nÚLTIMA"), 11, true);
    const QString margem(10, QLatin1Char(' '));
    // Accents go and each quotation mark becomes a blank, hence the two blanks between the words.
    EXPECT_EQ(Pagina().Texto(4), margem + "ISENCAO  SUFRAMA");
    EXPECT_EQ(Pagina().Texto(5), margem + "SEGUNDA");
    EXPECT_EQ(Pagina().Texto(6), margem + "ULTIMA");
    // Unlike ImprimeDadosAdicionais, the row ends on the last text printed, not after it: two
    // breaks move it from 4 to 6 and count two items. A caller that prints more must advance the
    // row itself or write beside that text, as the next call does.
    EXPECT_EQ(p.linha, 6);
    EXPECT_EQ(p.itens, 2);
    // Without a carriage return the text stays on the current row.
    p.ImprimeTextoComQuebras(QStringLiteral("UMA LINHA"), 40, true);
    // "ULTIMA" fills columns 11 to 16, so 23 blanks remain before column 40.
    EXPECT_EQ(Pagina().Texto(6), margem + "ULTIMA" + QString(23, QLatin1Char(' ')) + "UMA LINHA");
    EXPECT_EQ(p.linha, 6);
    EXPECT_EQ(p.itens, 2);
}

TEST_F(FormularioNota, TheInvoiceBlockFlowsAcrossTheRowAndBreaksPastItsLastColumn) {
    TFormularioNota p(rd);
    p.linha = 18;
    const QString entrada = QStringLiteral("1234-1  01/04/2026          400,00");  // 34 characters
    // Each entry moves the column by its 34 characters plus the gap of 10, so the starts are 44
    // apart; 146 is the last column an entry may reach.
    p.FaturaCorrida({entrada, entrada, entrada, entrada}, 146, 10);
    // Columns 1, 45 and 89; the fourth would end at column 167.
    EXPECT_EQ(Pagina().TextoEm(18, 1), entrada);
    EXPECT_EQ(Pagina().TextoEm(18, 45), entrada);
    EXPECT_EQ(Pagina().TextoEm(18, 89), entrada);
    EXPECT_EQ(Pagina().TextoEm(19, 1), entrada);
    // The counter stays on the last row of the block, here the second.
    EXPECT_EQ(p.linha, 19);
}

TEST_F(FormularioNota, TheNextFormNumberIsTakenUnderTheLockAndReleasedWhenNoUpdateFollows) {
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 1233)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (2, 1999999)");
    // Committing first closes the inserts' transaction, so an open one seen after the next call
    // was opened by that call.
    conexao->commit();
    EXPECT_EQ(ProximoNumeroFormulario(Data_Base(), 1), 1234);
    // The lock is the session's transaction until it ends.
    EXPECT_TRUE(conexao->inTransaction());
    // Taking a number leaves a transaction open. A caller that goes on without an update has to
    // end it through this call, or the sequence row stays locked.
    LiberaNumeracao(Data_Base());
    EXPECT_FALSE(conexao->inTransaction());
    // Passing from 1999999 to 2000000 is an ordinary step; the number does not wrap.
    EXPECT_EQ(ProximoNumeroFormulario(Data_Base(), 2), 2000000);
    LiberaNumeracao(Data_Base());
    EXPECT_FALSE(conexao->inTransaction());
}

}  // namespace

namespace {

TEST(FormularioNotaCorpoContinuo, SheetsArePlannedFromTheRowsAsTheyCountOnASheet) {
    using Linha = TCorpoContinuo::Linha;
    struct Caso {
        const char* nome;
        // Each row carries the lines it counts on a sheet and the value it adds to the carried
        // total.
        std::vector<Linha> linhas;
        std::vector<int> quebras;  // rows after which a sheet ends
    };
    auto produtos = [](int n, double valor = 10) { return std::vector<Linha>(size_t(n), Linha{1, valor}); };
    auto com = [](std::vector<Linha> a, const std::vector<Linha>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A sheet ends after the row that brings its count to 20 or beyond, but never after the last
    // row, so no empty sheet follows. With 40 products the first sheet takes indexes 0 to 19 and
    // carries 200; the next spends one line on that total and takes 20 to 38; index 39 opens a
    // third. With 16 products and two-line observations the count runs 16, 18, 20, so the break
    // falls after index 17.
    const std::vector<Caso> casos = {
        {"20 products fill one sheet", produtos(20), {}},
        {"25 products: 20 on the first", produtos(25), {19}},
        // A continuation sheet opens with the brought-forward line and holds 19.
        {"40 products", produtos(40), {19, 38}},
        // Without a carried total there is no brought-forward line.
        {"40 rows of nothing", produtos(40, 0), {19}},
        {"41 rows of nothing", produtos(41, 0), {19, 39}},
        // 16 products and two-row observations: the sheet reaches 20 at the second observation.
        {"16 products and 4 observations", com(produtos(16), std::vector<Linha>(4, Linha{2, 0})), {17}},
        // A two-row line passing the capacity also ends the sheet.
        {"19 products and a discount", com(com(produtos(19), {Linha{2, 0}}), produtos(1)), {19}},
    };
    for (const Caso& c : casos) {
        const TCorpoContinuo corpo(c.linhas, 20);
        std::vector<int> quebras;
        for (int i = 0; i < int(c.linhas.size()); ++i)
            if (corpo.QuebraApos(i)) quebras.push_back(i);
        EXPECT_EQ(quebras, c.quebras) << c.nome;
        // Breaks lie between sheets, so the number of sheets is one more.
        EXPECT_EQ(corpo.Folhas(), int(c.quebras.size()) + 1) << c.nome;
    }
    const TCorpoContinuo corpo(produtos(25), 20);
    // The total runs from the first row, not from the top of the sheet: 20 rows of 10, then 25. It
    // can also be asked for after a row that ends no sheet.
    EXPECT_EQ(corpo.TransportadoApos(19), 200);
    EXPECT_EQ(corpo.TransportadoApos(24), 250);
}

TEST(FormularioNotaPlanoContinuo, EveryRowHasItsSheetAndLineBeforeAnythingPrints) {
    // 18 units on the first sheet from line 21, 17 on a later one from line 22, nothing below 38.
    const RegraContinua regra{18, 17, 21, 22, 38};
    const auto linhas = [](int n, int unidades = 1, int altura = 1) {
        return std::vector<LinhaContinua>(size_t(n), LinhaContinua{unidades, altura, 10, {}});
    };
    const auto com = [](std::vector<LinhaContinua> a, const std::vector<LinhaContinua>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Caso {
        const char* nome;
        std::vector<LinhaContinua> linhas;
        std::vector<int> porFolha;  // rows on each sheet
    };
    const std::vector<Caso> casos = {
        {"18 rows fill one sheet, no empty sheet after them", linhas(18), {18}},
        {"19 rows", linhas(19), {18, 1}},
        {"40 rows", linhas(40), {18, 17, 5}},
        // A two-line row that would pass the sheet's last line goes to the next sheet whole.
        {"17 rows and a text of two lines", com(linhas(17), linhas(1, 2, 2)), {17, 1}},
        {"a row larger than a sheet still takes one", linhas(1, 30, 1), {1}},
    };
    for (const Caso& c : casos) {
        const PlanoContinuo plano = PlanejaContinuo(c.linhas, 0, regra);
        std::vector<int> porFolha(size_t(plano.folhas), 0);
        // Sheets are numbered from 1, the vector from 0.
        for (int f : plano.folha) ++porFolha[size_t(f - 1)];
        EXPECT_EQ(porFolha, c.porFolha) << c.nome;
        for (size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_LE(plano.linha[i] + c.linhas[i].linhas - 1, std::max(38, regra.linhaPrimeira + c.linhas[i].linhas - 1)) << c.nome;
    }
    const PlanoContinuo p40 = PlanejaContinuo(linhas(40), 0, regra);
    // Row 18 lands on 21 + 17 = 38, and row 19 opens the second sheet on 22.
    EXPECT_EQ(p40.linha[17], 38);
    EXPECT_EQ(p40.linha[18], 22);
    // Totals add up across the sheets: 18 rows give 180, 17 more 350, the last 5 reach 400. The
    // final entry is thus the whole body's value.
    EXPECT_EQ(p40.transportado, (std::vector<double>{180, 350, 400}));
    // The second sheet runs from 22 through 17 rows to 38; the third ends at 22 + 4 = 26.
    EXPECT_EQ(p40.ultimaDasLinhas, (std::vector<int>{38, 38, 26}));
}

TEST(FormularioNotaPlanoContinuo, TheClosingBlockFollowsTheRowsOrGoesToAFurtherSheet) {
    // 16 units from line 21, 15 from 23 up to 37; the block from 34 at the earliest to 38, a carried sheet
    // keeping two lines below its rows for the carry line.
    RegraContinua regra{16, 15, 21, 23, 37};
    regra.blocoPrimeira = 34;
    regra.blocoUltima = 38;
    regra.linhasTransporte = 2;
    const auto linhas = [](int n) { return std::vector<LinhaContinua>(size_t(n), LinhaContinua{1, 1, 100, {}}); };
    struct Caso {
        const char* nome;
        int linhas, bloco;
        int folhas;
        std::vector<int> folhaBloco, linhaBloco;
    };
    for (const Caso& c : {Caso{"10 rows, 2 lines from 34", 10, 2, 1, {1, 1}, {34, 35}},
                          Caso{"16 rows, 2 lines below them", 16, 2, 1, {1, 1}, {37, 38}},
                          Caso{"16 rows, 3 lines on a further sheet", 16, 3, 2, {2, 2, 2}, {34, 35, 36}},
                          Caso{"20 rows, 5 lines below the second sheet's rows", 20, 5, 2, {2, 2, 2, 2, 2}, {34, 35, 36, 37, 38}},
                          Caso{"no rows, 7 lines over two sheets", 0, 7, 2, {1, 1, 1, 1, 1, 2, 2}, {34, 35, 36, 37, 38, 34, 35}}}) {
        const PlanoContinuo plano = PlanejaContinuo(linhas(c.linhas), c.bloco, regra);
        EXPECT_EQ(plano.folhas, c.folhas) << c.nome;
        EXPECT_EQ(plano.folhaBloco, c.folhaBloco) << c.nome;
        EXPECT_EQ(plano.linhaBloco, c.linhaBloco) << c.nome;
    }
}

TEST(FormularioNotaTextos, WordsWrapAtTheWidthAndALongerWordStaysWhole) {
    // A tab separates words as a blank does. "PRODUTO RESFRIADO" is exactly 17 characters and
    // fits; "MANTER REFRIGERADO" would be 18 and breaks.
    EXPECT_EQ(QuebraPalavras(QStringLiteral("PRODUTO RESFRIADO\tMANTER REFRIGERADO"), 17),
              (QStringList{"PRODUTO RESFRIADO", "MANTER", "REFRIGERADO"}));
    EXPECT_EQ(QuebraPalavras(QStringLiteral("A CONSERVACAOREFRIGERADA B"), 5), (QStringList{"A", "CONSERVACAOREFRIGERADA", "B"}));
    EXPECT_TRUE(QuebraPalavras(QString(), 10).isEmpty());
    // Cut where the form has no room for a long word.
    EXPECT_EQ(QuebraPalavras(QStringLiteral("A CONSERVACAOREFRIGERADA B"), 5, true),
              (QStringList{"A", "CONSE", "RVACA", "OREFR", "IGERA", "DA B"}));
    // A number of more than six digits keeps its last six. A shorter one is filled with zeros only
    // when the mask asks for it.
    EXPECT_EQ(NumeroSeisDigitos(1234567, QString()), "234567");
    EXPECT_EQ(NumeroSeisDigitos(1234, QString()), "1234");
    EXPECT_EQ(NumeroSeisDigitos(1234, QStringLiteral("000000")), "001234");
}

}  // namespace

namespace {

TEST_F(FormularioNota, FieldsAreFittedIntoTheirWidthByTheirAlignmentAndCutFromAGivenCharacter) {
    auto q = Linha(QStringLiteral("'  ABC  ' TEXTO, 'ABC' CURTO, 'CAMINHAO BAU' VEICULO, 'ITEM 1' NOME"));
    TFormularioNota p(rd);
    Campo trecho = Fixo(5, 1, QStringLiteral("VEICULO"), QString(), 3);
    trecho.corteInicio = 10;  // characters 10 to 12
    // PreencheEsquerda adds three blanks to the seven characters of TEXTO, whose own two leading
    // blanks make five before "ABC". AlinhaDireita brings "ABC" to the right edge of the same
    // width.
    p.Campos({Alinhado(Fixo(1, 1, QStringLiteral("TEXTO")), TAlinhamento::PreencheEsquerda, 10),
              Alinhado(Fixo(2, 1, QStringLiteral("CURTO")), TAlinhamento::AlinhaDireita, 10),
              Alinhado(Fixo(3, 1, QStringLiteral("CURTO")), TAlinhamento::AlinhaEsquerda, 10), Literal(3, 11, "|"),
              Alinhado(Fixo(4, 1, QStringLiteral("VEICULO")), TAlinhamento::PreencheDireita, 8), trecho,
              Se(Literal(6, 1, QStringLiteral("NAO")), [](const data::Dataset&) { return false; }),
              Calculado(6, 5, [](const data::Dataset& d) { return d.FieldByName("NOME")->AsString() + "!"; })},
             *q);
    const textprint::Pagina& pg = Pagina();
    EXPECT_EQ(pg.Texto(1), "     ABC");  // padded only: the blanks of the text stay
    EXPECT_EQ(pg.Texto(2), "       ABC");
    EXPECT_EQ(pg.Texto(3), "ABC       |");
    EXPECT_EQ(pg.Texto(4), "CAMINHAO");  // padded and cut
    EXPECT_EQ(pg.Texto(5), "BAU");
    // The field whose condition is false leaves no trace, so row 6 holds only the calculated text
    // from column 5.
    EXPECT_EQ(pg.Texto(6), "    ITEM 1!");
}

TEST_F(FormularioNota, AnItemTablePrintsOneRowPerItemFromTheFirstItemLine) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Itens");
    q->SQL().SetText(QStringLiteral("SELECT 'A' NOME, 1 QTD FROM DUAL UNION ALL SELECT 'B', 2 FROM DUAL "
                                    "UNION ALL SELECT 'C', 3 FROM DUAL"));
    q->Open();
    TFormularioNota p(rd);
    double ultima = 0;
    // Itens sets the running row to 20 itself, so the test gives p.linha no value. The function
    // passed last receives the record, which lets a form gather totals in the same pass.
    p.Itens({Corrente(1, QStringLiteral("NOME")), Corrente(5, QStringLiteral("QTD"), QStringLiteral("00"))}, *q, 20,
            [&ultima](const data::Dataset& d) { ultima = d.FieldByName("QTD")->AsFloat(); });
    const textprint::Pagina& pg = Pagina();
    EXPECT_EQ(pg.Texto(20), "A   01");
    EXPECT_EQ(pg.Texto(21), "B   02");
    EXPECT_EQ(pg.Texto(22), "C   03");
    EXPECT_EQ(p.linha, 23);  // the line after the last item
    // The variable keeps what the latest call gave, so 3 shows that this call saw item C.
    EXPECT_EQ(ultima, 3);
}

// Blocks below the items start on their own line or on the first free line below what is above them,
// and the body must end by the form's last body line.
TEST(FormularioNotaPlano, BlocksFlowBelowTheItemsAndABodyPastTheLastLineDoesNotFit) {
    struct Caso {
        const char* nome;
        int primeira, itens;
        std::vector<BlocoCorpo> blocos;
        int ultimaLinha;
        std::vector<int> inicio;
        int ultima;
        bool cabe;
    };
    // A block starts on the larger of its own line and the first free one; an own line of 0 simply
    // means the free one. Nine items from 28 end on 36, so a block meant for 35 starts on 37 and
    // its four lines push the next to 41. A block of no lines still gets a start, 45, but leaves
    // the last used line at 44.
    const std::vector<Caso> casos = {
        // items from 28, a four-line discount block on 35, observations from 39
        {"7 items, discount", 28, 7, {{35, 4}, {39, 1}}, 42, {35, 39}, 39, true},
        // 9 items reach line 36: the block moves to 37-40 and the observations to 41
        {"9 items, discount", 28, 9, {{35, 4}, {39, 1}}, 42, {37, 41}, 41, true},
        // 13 items and a discount need lines 41-44
        {"13 items, discount", 28, 13, {{37, 4}, {41, 0}}, 42, {41, 45}, 44, false},
        // observations of a 10-item form on the running line
        {"10 items", 23, 10, {{0, 3}}, 37, {33}, 35, true},
        // 14 items hold line 36: the observations start on 37
        {"14 items", 23, 14, {{36, 1}}, 37, {37}, 37, true},
        {"14 items, two lines", 23, 14, {{36, 2}}, 37, {37}, 38, false},
        {"no block", 23, 3, {}, 37, {}, 25, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const PlanoCorpo plano = PlanejaCorpo(c.primeira, c.itens, c.blocos, c.ultimaLinha);
        EXPECT_EQ(plano.inicio, c.inicio);
        EXPECT_EQ(plano.ultima, c.ultima);
        // The limit itself still fits: ending on 37 of 37 is accepted, 38 is not. The starts are
        // worked out even for a body that does not fit.
        EXPECT_EQ(plano.cabe, c.cabe);
    }
}

}  // namespace
