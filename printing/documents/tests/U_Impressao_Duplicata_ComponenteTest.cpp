// Lorvane's and Silvatro's bills on the list's RDPrintDup from "&Duplicata": one job per title with its
// print dialog, the special-conditions question, the words with asterisks, the index and the fallback.

#include <gtest/gtest.h>

#include "core/U_Exportacoes.h"
#include "platform/rtl/SysUtils.h"
#include "printing/documents/tests/DuplicataTeste.h"
#include "printing/documents/tradebills/U_Impressao_Duplicata.h"

// The names by which the tests below ask Imprime for one of the two bills.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_duplicata_lorvane, ImprimeDuplicataLorvane)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_duplicata_silvatro, ImprimeDuplicataSilvatro)

namespace {

using textprint::comp12;
using textprint::comp17;

// The sentence printed with its standard rate of 5,00%, expected when the question is cancelled.
const QString kCondicoes = QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");

// Adds a third title to note 31, so that a run over this note gives three jobs: 701, 702 and 703.
class DuplicataComponenteTest : public DuplicataTeste {
  protected:
    void SetUp() override {
        DuplicataTeste::SetUp();
        Sql("UPDATE VELDA_FIN.CLIENTE SET CIDADE = 'DOURADOS' WHERE CODIGO_CLIENTE = 1001");
        // The small amount of 35,00 has short words, which leaves all three lines of the words to
        // be filled up.
        Titulo(703, "123-3", 35, 0, 81, 31);
        // Starts 703 as "G", so a change to "I" can be seen on it as well as on 701; 702 is
        // already "I".
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2, SITUACAO_DUPLICATA = 'G', "
            "DATA_EMISSAO = DATE '2026-03-02' WHERE SEQUENCIAL_TITULO_RECEBER = 703");
        conexao->commit();
    }
    QString Asteriscos(int n) { return QString(n, QLatin1Char('*')); }
};

TEST_F(DuplicataComponenteTest, LorvaneUmaPerguntaTresTrabalhosECondicaoPadraoAoCancelar) {
    // Dialog answers have to be set before the run that asks for them.
    dialogs.CancelInput();
    Imprime("ex_impressao_duplicata_lorvane", {31});
    ASSERT_EQ(trabalhos.size(), 3u);
    // The print dialog comes up once for each title, while the question about the conditions is
    // answered once for the whole run.
    EXPECT_EQ(setups, 3);
    for (const auto& t : trabalhos) {
        EXPECT_EQ(t.formato.linhas, 36);
        EXPECT_EQ(t.formato.colunas, 80);
        // Nothing may be placed outside the form of 36 lines by 80 columns; the dump shows the
        // page if something is.
        EXPECT_EQ(t.CelulasFora(), 0) << t.Dump().toStdString();
    }
    const textprint::Pagina& p = trabalhos[0].paginas.at(0);
    // Each entry is line, column and text. Amounts are padded on the left to 10 characters so that
    // they align, and the month keeps its lower-case cedilla because only A to Z are raised.
    ConfereChamadas(p, {{7, 56, QString::fromUtf8("02 DE MARçO DE 2026")},
                        {9, 7, QString::fromUtf8("MARçO")},
                        {9, 22, "2026"},
                        {11, 29, "123-1"},
                        {11, 38, "R$"},
                        {11, 41, "  1.234,50"},
                        {11, 53, "123-1"},
                        {11, 62, "01/04/2026"},
                        {14, 38, kCondicoes},
                        {15, 39, "MERCADO BOM LTDA"},
                        {16, 39, "RUA DAS PALMEIRAS 45"},
                        {17, 39, "DOURADOS"},
                        {17, 66, "79800000"},
                        {17, 77, "MS "},
                        {19, 39, "CENTRO"},
                        {20, 39, "11.222.333/0001-81"},
                        {20, 66, "283001234"},
                        {32, 29, "CARTEIRA"},
                        {33, 29, "REPRESENTANTE.: "}});
    // The long sentence at column 38 goes in the narrower comp17, the due date in comp12 and the
    // amount in the default font.
    EXPECT_EQ(FonteEm(p, 14, 38), textprint::TFonte(comp17));
    EXPECT_EQ(FonteEm(p, 11, 62), textprint::TFonte(comp12));
    EXPECT_EQ(FonteEm(p, 11, 41), textprint::TFonte());
    EXPECT_FALSE(LinhaUsada(p, 13));
    // The words of 35,00 take 20 characters: a blank and the asterisks fill the three lines.
    ASSERT_EQ(Palavras(35).size(), 20);
    const textprint::Pagina& p3 = trabalhos[2].paginas.at(0);
    // Each line of the words is 43 characters wide, from column 38 to 80, the form's last one. On
    // the first, 20 characters, a blank and 22 asterisks make 43.
    ConfereChamadas(p3, {{22, 38, duplicata::MaiusculasAZ(Palavras(35)) + " " + Asteriscos(22)},
                         {23, 38, Asteriscos(43)},
                         {24, 38, Asteriscos(43)},
                         {11, 41, "     35,00"}});
    for (int t : {701, 702, 703}) EXPECT_EQ(Situacao(t), "I") << t;
}

TEST_F(DuplicataComponenteTest, LorvaneCondicoesEspeciaisComoDigitadas) {
    // "10%s" shows that the answer is printed as typed and never taken for a format string. An
    // answer of blanks is not a cancel: it leaves the sentence out instead of bringing the
    // standard rate.
    const struct {
        const char* resposta;
        QString impresso;
    } casos[] = {{"10%s", "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 10%s AO MES"}, {"   ", QString()}};
    for (const auto& c : casos) {
        // Jobs pile up over the rounds, and the checks below count from the first one.
        trabalhos.clear();
        dialogs.AnswerInput(c.resposta);
        Imprime("ex_impressao_duplicata_lorvane", {31});
        ASSERT_EQ(trabalhos.size(), 3u) << c.resposta;
        EXPECT_EQ(Chamada(trabalhos[0].paginas.at(0), 14, 38), c.impresso) << c.resposta;
        EXPECT_EQ(LinhaUsada(trabalhos[1].paginas.at(0), 14), !c.impresso.isEmpty()) << c.resposta;
        // Closes the list so that the next round's Imprime starts from a newly opened one.
        F_Nota_Faturada->Close();
    }
}

TEST_F(DuplicataComponenteTest, LorvaneDialogoCanceladoDeixaOTituloGerado) {
    dialogs.CancelInput();
    // One reply per dialog in the order of the titles: 701 and 702 are confirmed, 703 is refused.
    confirmacoes = {true, true, false};
    Imprime("ex_impressao_duplicata_lorvane", {31});
    EXPECT_EQ(setups, 3);
    EXPECT_EQ(Situacao(701), "I");
    // Each title is marked by its own dialog's outcome, so refusing the last leaves the first one
    // marked and this one as it was.
    EXPECT_EQ(Situacao(703), "G");
}

TEST_F(DuplicataComponenteTest, LorvaneApresentacaoAbatimentoObservacoesEPropriedade) {
    // 701 due on its emission date, with an abatement under an "A" instruction and a contractual
    // discount on its order, four observation rows and a point-of-sale property without postal code.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2026-03-02', ABATIMENTO = 50, DESCONTO = 10, "
        "DATA_DESCONTO = DATE '2026-03-20' WHERE SEQUENCIAL_TITULO_RECEBER = 701");
    // 702 gets the same discount as 701 but no abatement, to show which of the two goes first.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DESCONTO = 10, DATA_DESCONTO = DATE '2026-03-20' "
        "WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) "
        "VALUES (4, 'ABATIMENTO', 'A')");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 701, 4)");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, DESCONTO_CONTRATUAL) "
        "VALUES (9001, 81, 2)");
    for (int n = 1; n <= 4; ++n)
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER_OBSERVACAO (SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, "
                           "OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (701, 'L%1', 'CX', 'UN', %1.5)")
                .arg(n));
    // CEP is left out, so the bill takes address, city and registration from the property but the
    // postal code 79800000 from the customer.
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, ENDERECO, CIDADE, UF, "
        "INSCRICAO_PRODUTOR) VALUES (5, 1001, 'SITIO BOA VISTA', 'ITAPORA', 'MS', 'PR-778')");
    Sql("INSERT INTO VELDA_FIN.VENDA_PDV (SEQUENCIAL_VENDA_PDV, ID_PROPRIEDADE_RURAL) VALUES (3, 5)");
    Sql("UPDATE VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_VENDA_PDV = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 701");
    dialogs.CancelInput();
    Imprime("ex_impressao_duplicata_lorvane", {31});
    ASSERT_EQ(trabalhos.size(), 3u);
    const textprint::Pagina& p = trabalhos[0].paginas.at(0);
    // An entry with an empty QString expects nothing at that place: with an abatement present, the
    // discount of 701 and its date are not printed. "C/Apresen." takes the place of the due date,
    // which equals the emission date.
    ConfereChamadas(p, {{11, 62, "C/Apresen."},
                        {13, 36, "R$ 50 REF. ACORDO COMERCIAL"},
                        {13, 38, QString()},
                        {13, 60, QString()},
                        {13, 2, "L1"},
                        {13, 5, "CX"},
                        {13, 13, "UN"},
                        {13, 17, "      1,50"},
                        {16, 2, "L4"},
                        {16, 17, "      4,50"},
                        {16, 39, "SITIO BOA VISTA"},
                        {17, 39, "ITAPORA"},
                        {17, 66, "79800000"},
                        {20, 66, "PR-778"}});
    EXPECT_EQ(FonteEm(p, 13, 36), textprint::TFonte(comp17));
    // 702: a discount and no abatement.
    ConfereChamadas(trabalhos[1].paginas.at(0), {{13, 38, "10"}, {13, 60, "20/03/2026"}, {13, 36, QString()}});
}

TEST_F(DuplicataComponenteTest, SilvatroIndiceCabecalhoETracos) {
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 1000, DATA_EMISSAO = DATE '2024-01-15', CODIGO_INDICE = 2, "
        "MORA_DIARIA = 1.5 WHERE SEQUENCIAL_TITULO_RECEBER = 701");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 1000, DATA_EMISSAO = DATE '2024-01-15' "
        "WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET DATA_EMISSAO = DATE '2024-01-15' WHERE SEQUENCIAL_NOTA_SAIDA = 31");
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
    // The quotation carries the title's emission date, 15/01/2024.
    Sql("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2024-01-15', 1.5)");
    // Takes 703 out of the note, which leaves two jobs.
    Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 703");
    Imprime("ex_impressao_duplicata_silvatro", {31});
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(setups, 2);
    const textprint::Pagina& p = trabalhos[0].paginas.at(0);
    EXPECT_EQ(trabalhos[0].CelulasFora(), 0) << trabalhos[0].Dump().toStdString();
    ConfereChamadas(p, {{7, 39, "15 DE JANEIRO DE 2024"},
                        {12, 3, "R$"},
                        {12, 5, "  2.469,00"},
                        {12, 16, "123"},
                        {12, 28, "R$"},
                        {12, 30, "  1.500,00"},
                        {12, 41, "123-1"},
                        {12, 53, "01/04/2026"},
                        {14, 43, "_"},
                        {14, 50, "_"},
                        {18, 27, "MERCADO BOM LTDA"},
                        {19, 27, "RUA DAS PALMEIRAS 45"},
                        {22, 27, "11.222.333/0001-81"},
                        {22, 59, "283001234"},
                        {30, 27, " 1,50"},
                        {32, 23, "15"},
                        {32, 29, "01"},
                        {32, 35, "2024"}});
    EXPECT_EQ(FonteEm(p, 14, 43), textprint::TFonte(comp12));
    EXPECT_EQ(FonteEm(p, 14, 50), textprint::TFonte(comp12));
    // No quotation for the second title: its value as it is.
    ConfereChamadas(trabalhos[1].paginas.at(0), {{12, 30, "  1.000,00"}});
    // Unlike Lorvane's bill, this one leaves the title's state alone even after a confirmed print.
    EXPECT_EQ(Situacao(701), "G");
}

TEST_F(DuplicataComponenteTest, SilvatroDialogoCanceladoNaoColocaNadaESegue) {
    // Refusing the first dialog skips that title only: the dialog still comes up three times, and
    // two jobs are printed.
    confirmacoes = {false, true, true};
    Imprime("ex_impressao_duplicata_silvatro", {31});
    EXPECT_EQ(setups, 3);
    ASSERT_EQ(trabalhos.size(), 2u);
}

TEST_F(DuplicataComponenteTest, SilvatroSemTitulosImprimeAsNotasDaChave1PelaListaZizevidi) {
    Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) VALUES (9, 'ZIZEVIDI', 3)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9 WHERE SEQUENCIAL_PEDIDO = 82");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 32");
    // Note 32 has no titles, so the bills come from its instalments, one job for each of the
    // three.
    Imprime("ex_impressao_duplicata_silvatro", {32});
    ASSERT_EQ(trabalhos.size(), 3u);
    for (const auto& t : trabalhos) {
        // Without a title, the note's amount and number stand in the title's cells too: 900,00 at
        // columns 5 and 30, 124 at 16 and 41.
        ConfereChamadas(t.paginas.at(0), {{12, 5, "    900,00"}, {12, 30, "    900,00"}, {12, 16, "124"}, {12, 41, "124"}});
        EXPECT_EQ(t.CelulasFora(), 0);
    }
}

}  // namespace
