// The Marvesk forms printed from the invoiced-notes list: each note on a job of its own on the port of
// its billing type with its stored number, the items carried over numbered sheets, the NCM line and the
// observations after the items, the missing port and the missing series stopping the run, the write-back
// with the series and the order's print date, the company-6 form behind the print dialog, and the
// MarveskCP form with its set-up per note, its installation lines and its export block.

#include "core/U_Exportacoes.h"
#include "platform/rtl/Exceptions.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaMarvesk.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaMarveskCP.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Registers the Marvesk and MarveskCP forms, which the three fixtures below share out: Marvesk
// sets up billing types, series and server clock, and MarveskCP and MarveskEmpresa6 build on it.
// Every captured job is stored together with the port it went to, so the tests can tell which
// billing type was chosen. Each note is a job of its own, written back before the next begins;
// when a run stops midway, the notes already done stay printed. Tests replace the items of note
// 102 by rows of 1,00, so a carried amount equals the number of rows before it.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_marvesk, ImprimeNotaSaidaMarvesk)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_marveskcp, ImprimeNotaSaidaMarveskCP)

namespace {

// Expected on notes that run over more than one sheet: at column 12 of a carried sheet and at
// column 88 of the last.
const QString kAutorizada = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
// The whole message is compared, accents included, so a change of wording in the form has to be
// repeated here.
const QString kSemPorta = QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento.");

// A cell as the form placed it: a padded field by the text of its call, any other by what is printed there.
void Confere(const textprint::Pagina& p, const std::vector<Celula>& celulas) {
    // Padded fields are compared with the text as it was passed to the print call, because the
    // blanks in front do not show in what is printed at that cell. An expected empty text does not
    // begin with a blank, so it is checked against the printed page.
    for (const Celula& c : celulas)
        EXPECT_EQ(c.texto.startsWith(QLatin1Char(' ')) ? TextoChamado(p, c.linha, c.coluna) : p.TextoEm(c.linha, c.coluna), c.texto)
            << "(" << c.linha << "," << c.coluna << ")";
}

// Base of the other two fixtures, so a change in its rows affects the MarveskCP and company 6
// tests as well.
class Marvesk : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_marvesk"));
        // The two types differ in port, so the port alone shows which was used: an NF note goes to
        // LPT1 and an NS note of category 99 to LPT2.
        Sql("INSERT INTO VELDA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) VALUES (3, 'NOTA', 'LPT1')");
        Sql("INSERT INTO VELDA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) VALUES (4, 'NS', 'LPT2')");
        // The company's series is U while the notes are seeded with 1, so the change of series
        // after a print shows that the parameter was written.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET SERIE = 'U', PERCENTUAL_BASE = 0 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO) VALUES (99, 'VENDA NS', 1, '1', 'NS', 'V')");
        // The print date on the order comes from the server's clock, which is fixed here to the
        // second so that it can be compared as text.
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(14, 30, 5)));
        // Both lists grow in the same call, so portas[i] is the port of trabalhos[i]. A test that
        // clears one of them and then reads ports by index must clear the other too.
        textprint::DefineObservador([this](const textprint::TRDprint& rd, const textprint::Trabalho& t) {
            trabalhos.push_back(t);
            portas.push_back(rd.PortaComunicacao);
        });
        conexao->commit();
    }
    // Note 102 with `quantos` products of 1,00 in place of its own.
    void Itens102(int quantos) {
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        // Product 14500 + n is the n-th row, so the last code on a sheet gives the number of rows
        // printed so far.
        for (int i = 0; i < quantos; ++i) Item(14500 + i, 102, 14501 + i, 1, 1, 1);
    }
    // Returns the order's print date with its time; an order not yet printed gives an empty text.
    QString Impressao(int pedido) {
        return ValorTexto(QStringLiteral("SELECT TO_CHAR(DATA_IMPRESSAO_NOTA, 'DD/MM/YYYY HH24:MI:SS') FROM VELDA_VEN.PEDIDO "
                                         "WHERE SEQUENCIAL_PEDIDO = %1")
                              .arg(pedido));
    }
    std::vector<QString> portas;
};

TEST_F(Marvesk, FifteenRowsCarryOverToASecondNumberedSheet) {
    Itens102(15);
    TF_Nota_Faturada& lista = Imprime({102});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    ASSERT_EQ(trabalhos.size(), 1u);
    // Note 102 is an NF, so it takes the port of billing type 3.
    EXPECT_EQ(portas[0], "LPT1");
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p1 = t.paginas[0];
    // The form number is filled with zeros to six digits. The foot totals show the note's stored
    // 80,00, although the replaced items add up to 15,00.
    Confere(p1, {{4, 106, "XX"},
                        {4, 144, "007002"},
                        {12, 2, "501 - MERCADO BOM"},
                        {12, 104, "11.222.333/0001-81"},
                        {12, 148, "02/03/2026"},
                        {16, 95, "MS"},
                        {16, 106, "283001234"},
                        {20, 2, "  14501"},
                        {20, 12, "TRASEIRO C/ OSSO"},
                        {20, 81, "KG"},
                        {20, 87, "    001"},
                        {20, 100, "      1,00"},
                        {20, 120, "      1,00"},
                        {33, 2, "  14514"},
                        {34, 28, "A TRANSPORTAR....    14,00"},
                        {36, 12, kAutorizada},
                        {39, 12, "******"},
                        {41, 138, "******"},
                        {44, 2, "****************"},
                        {48, 142, "*******"},
                        {56, 2, "Folha 01 / 02 - Continua..."},
                        {61, 30, "Cliente: 501 - MERCADO BOM"},
                        {61, 95, "Valor Total: 80,00"},
                        {62, 144, "007002"}});
    // Estilos is indexed from 0 and the cells from 1, so position 143 is column 144; the six
    // characters cover the six digits of 007002.
    EXPECT_EQ(p1.Estilos(4).mid(143, 6), "EEEEEE");
    const textprint::Pagina& p2 = t.paginas[1];
    Confere(p2, {{4, 144, "007002"},
                        {20, 10, "DE TRANSPORTE .....  14,00"},
                        {21, 2, "  14515"},
                        {22, 2, "NCM:"},
                        {36, 88, kAutorizada},
                        {39, 138, "80,00"},
                        {41, 138, "80,00"},
                        {56, 2, "Folha 02 / 02"},
                        {61, 95, "Valor Total: 80,00"}});
    EXPECT_EQ(p2.TextoEm(34, 28), "");
    // Written with the company's series and the server's time, committed.
    EXPECT_EQ(Estado(102), "I/7002/U/NF");
    // Date and time match the server clock set in SetUp, down to the seconds.
    EXPECT_EQ(Impressao(202), "02/03/2026 14:30:05");
    EXPECT_FALSE(conexao->inTransaction());
    // The component is put back as the list keeps it.
    EXPECT_EQ(lista.RDprint.PortaComunicacao, "LPT1");
}

TEST_F(Marvesk, FourteenRowsStayOnOneSheetWithTheObservationsBelowTheNcmLine) {
    // Fourteen rows fill the first sheet exactly, the largest note that needs no second one.
    Itens102(14);
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
        "OBSERVACAO) VALUES (14501, 102, 9, 9, 'ICMS DIFERIDO CONFORME DECRETO')");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    Confere(p, {{33, 2, "  14514"}, {34, 2, "NCM:"}, {35, 2, "ICMS DIFERIDO CONFORME DECRETO"}, {56, 2, ""}});
    EXPECT_EQ(p.TextoEm(34, 28), "");
    // The authorisation text stands here on a carried sheet; a single sheet leaves it out.
    EXPECT_EQ(p.TextoEm(36, 12), "");
}

TEST_F(Marvesk, ADiscountBeforeTheBreakLowersTheCarriedAmount) {
    Itens102(15);
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10 WHERE SEQUENCIAL_PEDIDO = 202");
    // The discount is worked out from this stored total: 10% of 15,00 is 1,50, whereas the
    // thirteen items left would give 1,30.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 15 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO > 14512 AND SEQUENCIAL_NOTA_SAIDA = 102");
    // 13 products (13,00) then the discount row of 1,50 (its product code is empty: after the products).
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    Confere(p, {{33, 12, "DESCONTO PROMOCIONAL.....:  10%"}, {33, 120, "      1,50"}});
    // 15 rows: the 14th row the discount, carried less it.
    Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // Fourteen products and the discount make fifteen rows, one too many for a single sheet.
    for (int i = 0; i < 14; ++i) Item(14500 + i, 102, 14501 + i, 1, 1, 1);
    trabalhos.clear();
    // The first print left the note at 'I'. It is set back, and the list closed, so that the
    // second Imprime reads it afresh.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    F_Nota_Faturada->Close();
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    // 14 products on the first sheet, the discount (of 15,00 at 10%) carried to the second.
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(34, 28), "A TRANSPORTAR....    14,00");
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(21, 12), "DESCONTO PROMOCIONAL.....:  10%");
}

TEST_F(Marvesk, TwentyEightRowsTakeThreeSheetsNumberedByThePlan) {
    Itens102(28);
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 3u);
    // The first sheet already names the total of 03, so the sheets have to be counted before
    // printing starts.
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(56, 2), "Folha 01 / 03 - Continua...");
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(56, 2), "Folha 02 / 03 - Continua...");
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(20, 10), "DE TRANSPORTE .....  14,00");
    // 14,00 brought forward plus thirteen rows of 1,00.
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(34, 28), "A TRANSPORTAR....    27,00");
    EXPECT_EQ(TextoChamado(trabalhos[0].paginas[2], 21, 2), "  14528");
    EXPECT_EQ(trabalhos[0].paginas[2].TextoEm(56, 2), "Folha 03 / 03");
}

TEST_F(Marvesk, AMissingPortStopsTheRunAfterTheNotesBefore) {
    // Note 101 is an "NS" of category 99 (port LPT2); note 102 is of kind 3, which has no port.
    Sql("DELETE FROM VELDA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 3");
    // Note 101 becomes the one with a port, so the run can print it and then fail on note 102.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    TF_Nota_Faturada& lista = Imprime({101, 102});
    EXPECT_EQ(dialogs.Texts(), QStringList{kSemPorta});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(portas[0], "LPT2");
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 144), "007001");
    // The first note was written before the second was tried, and the stop does not undo it.
    EXPECT_EQ(Estado(101), "I/7001/U/NS");
    // The note without a port keeps situation, number and series as they were.
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_FALSE(lista.RDprint.Aberto());
    // The last job went to LPT2, so LPT1 here shows that the port is put back even when the run
    // breaks off.
    EXPECT_EQ(lista.RDprint.PortaComunicacao, "LPT1");
}

TEST_F(Marvesk, ACompanyWithoutSeriesStopsBeforeTheNotePrints) {
    // Without a series the write-back could not be made, so the run must end before paper is used.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 1");
    TF_Nota_Faturada& lista = Imprime({102});
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, "
                                                          "na aba Faturamento, para a empresa 1.")});
    // Not even an empty job was started, and the component is found closed afterwards.
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_EQ(Impressao(202), "");
    EXPECT_FALSE(lista.RDprint.Aberto());
}

TEST_F(Marvesk, AForeignCustomerGetsTheContractTheOrderNoteAndTheExchangeRate) {
    // A customer without a state counts as foreign here, and this brings out the order's text and
    // the exchange rate.
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = NULL WHERE CODIGO_CLIENTE = 1001");
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'SHIPPED ON BOARD' WHERE SEQUENCIAL_PEDIDO = 202");
    // The currency name is reached from the order step by step: container, container product,
    // invoice, sales order, index. The rows are entered so that each one points to a row that
    // already exists.
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (14501, 'DOLAR')");
    Sql("INSERT INTO VELDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_MOEDA) VALUES (14501, 14501)");
    Sql("INSERT INTO VELDA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (14501, 14501)");
    Sql("INSERT INTO VELDA_VEN.CONTAINER (SEQUENCIAL_CONTAINER, SEQUENCIAL_PEDIDO, VALOR_TAXA_CAMBIO) VALUES (14501, 202, 5.1234)");
    Sql("INSERT INTO VELDA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, SEQUENCIAL_CONTAINER, ID_INVOICE) VALUES (14501, 14501, 14501)");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    // The rate 5.1234 is printed with three decimals, 5,123.
    Confere(p, {{50, 2, "SHIPPED ON BOARD"}, {53, 2, "COTACAO DOLAR R$5,123"}});
    EXPECT_EQ(p.TextoEm(50, 24), "");
}

class MarveskCP : public Marvesk {
  protected:
    void SetUp() override {
        Marvesk::SetUp();
        // Overrides the name configured by Marvesk::SetUp, which has to run first.
        Configura(QStringLiteral("ex_impressao_nota_saida_marveskcp"));
        conexao->commit();
    }
};

TEST_F(MarveskCP, FourteenRowsCarryOverWithTheSetUpPerNote) {
    Itens102(14);
    Imprime({101, 102});
    // The set-up is asked for each note, two notes giving two questions, while the Galven form
    // asks once for the whole run.
    EXPECT_EQ(setups, 2);
    ASSERT_EQ(trabalhos.size(), 2u);
    ASSERT_EQ(trabalhos[1].paginas.size(), 2u);
    const textprint::Pagina& p1 = trabalhos[1].paginas[0];
    Confere(p1, {{8, 102, "XX"},
                        {17, 2, "501 - MERCADO BOM"},
                        {25, 2, "  14501"},
                        {37, 2, "  14513"},
                        {38, 28, "A TRANSPORTAR....    13,00"},
                        {39, 12, kAutorizada},
                        {52, 2, "Folha 01 / 02 - Continua..."},
                        {63, 63, "Cliente: 501 - MERCADO BOM"},
                        {63, 115, "Valor Total: 80,00"}});
    const textprint::Pagina& p2 = trabalhos[1].paginas[1];
    Confere(p2, {{25, 10, "DE TRANSPORTE .....  13,00"},
                        {26, 2, "  14514"},
                        {39, 88, kAutorizada},
                        {52, 2, "Folha 02 / 02"},
                        {63, 115, "Total: 80,00"}});
    // Both sheets' numbers restart with each note: note 101 is one sheet.
    EXPECT_EQ(trabalhos[0].paginas.size(), 1u);
    EXPECT_EQ(Estado(101), "I/7001/U/NF");
    EXPECT_EQ(Estado(102), "I/7002/U/NF");
}

TEST_F(MarveskCP, TheSetUpCancelledPrintsAndWritesNothing) {
    // Refuses the printer set-up, which this form shows before each note.
    confirmaSetup = false;
    Imprime({102});
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    // A job may still have been opened and closed by then, so the check is that none has a page,
    // not that there are no jobs.
    for (const auto& t : trabalhos) EXPECT_TRUE(t.paginas.empty());
}

TEST_F(MarveskCP, AnExportNotePrintsTheContractTheOrderNoteAndTheRateBelowIt) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = NULL WHERE CODIGO_CLIENTE = 1001");
    // Four pieces of 73 characters.
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_NOTA = RPAD('A', 73, 'A') || RPAD('B', 73, 'B') || RPAD('C', 73, 'C') || "
        "'DDD' WHERE SEQUENCIAL_PEDIDO = 202");
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (14501, 'DOLAR')");
    Sql("INSERT INTO VELDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_MOEDA) VALUES (14501, 14501)");
    Sql("INSERT INTO VELDA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (14501, 14501)");
    // 5.5 is printed as 5,500, filled up to the three decimals of the rate.
    Sql("INSERT INTO VELDA_VEN.CONTAINER (SEQUENCIAL_CONTAINER, SEQUENCIAL_PEDIDO, VALOR_TAXA_CAMBIO) VALUES (14501, 202, 5.5)");
    Sql("INSERT INTO VELDA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, SEQUENCIAL_CONTAINER, ID_INVOICE) VALUES (14501, 14501, 14501)");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    Confere(p, {{53, 2, QString(73, 'A')},
                       {54, 2, QString(73, 'B')},
                       {55, 2, QString(73, 'C')},
                       {56, 2, "DDD"},
                       {57, 2, "COTACAO DOLAR R$5,500"}});
}

TEST_F(MarveskCP, AnNsNoteOfCategory99PrintsTheInstallationLines) {
    // The three lines come from the environment, so they must be set before printing.
    qputenv("CORVANA_MARVESKCP_LINHA1", "NOVA INSCRICAO ESTADUAL 123.456.789");
    qputenv("CORVANA_MARVESKCP_LINHA2", "RUA NOVA, 100");
    qputenv("CORVANA_MARVESKCP_LINHA3", "CENTRO - CAMPO GRANDE - MS - 79000-000");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
        "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (14502, 102, 1, 1, 5101, 80, 12, 9.6)");
    Imprime({102});
    // Removed before the first ASSERT, which would leave the test at once on failure and let the
    // values reach the tests that follow.
    qunsetenv("CORVANA_MARVESKCP_LINHA1");
    qunsetenv("CORVANA_MARVESKCP_LINHA2");
    qunsetenv("CORVANA_MARVESKCP_LINHA3");
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(portas[0], "LPT2");
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    Confere(p, {{53, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
                       {54, 2, "   5101"},
                       {55, 2, "NOVA INSCRICAO ESTADUAL 123.456.789"},
                       {56, 2, "RUA NOVA, 100"},
                       {57, 2, "CENTRO - CAMPO GRANDE - MS - 79000-000"}});
}

}  // namespace

namespace {

// Note 102 of company 6 under the list's cursor: the whole run prints on the company's own form.
class MarveskEmpresa6 : public Marvesk {
  protected:
    void SetUp() override {
        Marvesk::SetUp();
        // Company 6 needs a series of its own; it is set to 6 so that it cannot be taken for the U
        // of company 1.
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, PERCENTUAL_BASE) VALUES (6, '6', 0)");
        conexao->commit();
    }
    // The list of loading list 125 with note 102 selected; the note then moved to company 6, printed.
    void Imprime6() {
        // The list is opened and the note selected while it still belongs to company 1. Note and
        // order are moved after that, and the change is committed before the click so that the
        // print finds company 6.
        conexao->commit();
        TF_Nota_Faturada& lista = Lista(125, 1);
        Clica(102);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_PEDIDO = 202");
        conexao->commit();
        ui::testing::UserClick(*lista.b_imprime_nota);
    }
};

TEST_F(MarveskEmpresa6, TheDialogCancelledPrintsNothing) {
    // The answer is queued first, because the print dialog opens during the click inside Imprime6.
    dialogs.CancelPrint();
    Imprime6();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    // An empty print date shows that the order was left alone as well as the note.
    EXPECT_EQ(Impressao(202), "");
}

TEST_F(MarveskEmpresa6, FifteenRowsASheetWithoutTheEmptySealAndEveryDueDate) {
    dialogs.AnswerPrint();
    Itens102(16);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = '.' WHERE SEQUENCIAL_ROMANEIO = 125");
    Titulo(14501, "7002-1", 40, 0, 202, 102);
    Titulo(14502, "7002-2", 40, 0, 202, 102);
    // The first title falls due a month after the second, so printing in the order of the titles
    // would give the wrong sequence; the earlier date is expected first.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('05/04/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 14501");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('05/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 14502");
    Imprime6();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    ASSERT_EQ(trabalhos.size(), 1u);
    // This form sets its own width of 166 columns.
    EXPECT_EQ(trabalhos[0].formato.colunas, 166);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& p1 = trabalhos[0].paginas[0];
    Confere(p1, {{4, 108, "XX"},
                 {12, 5, "501 - MERCADO BOM"},
                 {20, 6, "  14501"},
                 {20, 22, "TRASEIRO C/ OSSO"},
                 {34, 6, "  14515"},
                 {35, 28, "A TRANSPORTAR....    15,00"},
                 {36, 12, ""},
                 {44, 4, "****************"},
                 {56, 3, "Folha 01 / 02 - Continua..."},
                 {61, 31, "Cliente: 501 - MERCADO BOM"},
                 {62, 142, "007002"}});
    const textprint::Pagina& p2 = trabalhos[0].paginas[1];
    Confere(p2, {{20, 10, "DE TRANSPORTE .....  15,00"},
                 {21, 6, "  14516"},
                 {22, 2, "NCM:"},
                 {23, 12, ""},
                 {56, 5, "Data Vencimento: 05/03/2024 / 05/04/2024"},
                 {56, 45, "Folha 02 / 02"}});
    // The series written is that of company 6, not the U that the other Marvesk tests expect.
    EXPECT_EQ(Estado(102), "I/7002/6/NF");
}

}  // namespace
