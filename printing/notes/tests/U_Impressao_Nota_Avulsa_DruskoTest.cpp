// Drusko's stand-alone form: behind the screen's print dialog, Fenwal's two areas at this form's places,
// the body and ICMS-group observations after the last item and above the service lines or the totals,
// the stub on every sheet, and the note written once printed from the preview.

#include "platform/textprint/Preview.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Drusko.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

// Prints note 811 through the exported Drusko routine and checks the captured pages cell by cell,
// row before column. SetUp stores the note, its plate and the customer's trade name, Linha adds
// products and services, and Drusko answers the print dialog before it prints. The jobs collect in
// trabalhos, of which Folha and Folhas read only the first, so a test that prints a second job
// clears the list in between. The note's state and the number sequence are read back to tell
// whether the run wrote anything.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_drusko, ImprimeNotaAvulsaDrusko)

namespace {

class DruskoAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        // The hour, minute and second have one digit each, so the expected 08:05:09 in cell 20,
        // 152 also proves the padding with zeros.
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(8, 5, 9)));
        preview = true;
        Nota(811, 123, "N");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET PLACA_VEICULO = 'HQX1234' WHERE SEQUENCIAL_NOTA_SAIDA = 811");
        Sql("UPDATE VELDA_FIN.CLIENTE SET NOME_FANTAZIA = 'MERCADINHO' WHERE CODIGO_CLIENTE = 1001");
        conexao->commit();
    }
    void Linha(int chave, const char* tipo, const QString& descricao, double valor) {
        // Only the description is bound; the other values are put into the statement text.
        // Quantity and weight are fixed at 2 and the total is twice valor, so a price of 10 prints
        // as 20,00. The product code is the last two digits of the key: 81101 gives 1.
        hostdb::Binds b{{QStringLiteral("D"), descricao}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                                        "SEQUENCIAL_NOTA_SAIDA, TIPO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                                        "CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS) "
                                        "VALUES (%1, 811, '%2', '%3', :D, 'KG', '000', 2, 2, %4, %5, 12)")
                             .arg(chave)
                             .arg(QLatin1String(tipo))
                             .arg(chave % 100)
                             .arg(valor)
                             .arg(2 * valor),
                         b);
    }
    void Drusko() {
        // The answer must be in place before Imprime, because the dialog comes up during that
        // call.
        dialogs.AnswerPrint();
        Imprime("ex_impressao_nota_avulsa_drusko", {811});
    }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
};

TEST_F(DruskoAvulsa, ACancelledDialogOpensNoJobAndWritesNothing) {
    Linha(81101, "P", "PICANHA", 10);
    // This presentation prints as soon as a preview is shown. It is installed before the cancelled
    // run, so the unchanged note there is due to the dialog and not to a preview closed without
    // printing, and it stays in force for the second run.
    textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview& j) { j.Imprime(); });
    dialogs.CancelPrint();
    Imprime("ex_impressao_nota_avulsa_drusko", {811});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(Estado(811), "N/123/1");

    // Printed from the preview: the note is written.
    Drusko();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 96);
    EXPECT_EQ(trabalhos[0].formato.colunas, 175);
    EXPECT_EQ(botoes[0], textprint::Ativo);
    ConfereNota(Folha(0), {{4, 110, "XX"},
                           {4, 155, "000123"},
                           {15, 2, "501 - MERCADO BOM"},
                           {15, 110, "11.222.333/0001-81"},
                           {31, 1, "    1"},
                           {31, 11, "PICANHA"},
                           {31, 69, "       2,000"},
                           {31, 103, "    002"},
                           {31, 145, "     20,00"},
                           {31, 160, "12"},
                           {60, 145, "     20,00"},
                           {63, 145, "    100,00"},
                           {90, 80, "MERCADINHO"},
                           {90, 132, "HQX1234"},
                           {90, 151, "000123"}});
    EXPECT_EQ(Estado(811), "I/123/1");
    EXPECT_EQ(Sequencia(), 123);
}

TEST_F(DruskoAvulsa, TheBodyObservationFollowsTheLastProductAndStaysAboveTheServicesAndTheTotals) {
    for (int i = 1; i <= 3; ++i) Linha(81100 + i, "P", QStringLiteral("PRODUTO %1").arg(i), 1);
    // The 300 characters break exactly at the change of letter: row 34 holds the 150 A's and row
    // 35 the 150 B's, right under the third product in row 33.
    const QString texto = QString(150, QLatin1Char('A')) + QString(150, QLatin1Char('B'));
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 811").arg(texto));
    Drusko();
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{33, 11, "PRODUTO 3"}, {34, 1, QString(150, QLatin1Char('A'))}, {35, 1, QString(150, QLatin1Char('B'))}});

    // Nine products and a service: the observation rows may not pass row 44; the rest goes on a further
    // sheet, whose stub carries the name, the plate and the number too.
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    // Nine products fill rows 31 to 39, which leaves rows 40 to 43 for observations before the
    // carry line. With a quantity of 2 the carried totals are 9 x 2 = 18,00 for the products and 2
    // x 5 = 10,00 for the service.
    for (int i = 1; i <= 9; ++i) Linha(81100 + i, "P", QStringLiteral("PRODUTO %1").arg(i), 1);
    Linha(81150, "S", "MONTAGEM", 5);
    QString longa;
    // Each piece of 150 has its own letter, K to P, so a lost or repeated piece shows: K to N go
    // on the first sheet, O and P on the second below its carry line.
    for (int k = 0; k < 6; ++k) longa += QString(150, QLatin1Char('K' + k));
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 811").arg(longa));
    trabalhos.clear();
    Drusko();
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    // Four rows above row 44, which takes the carry line.
    ConfereNota(p1, {{39, 11, "PRODUTO 9"}, {45, 8, "MONTAGEM"}, {40, 1, QString(150, QLatin1Char('K'))},
                     {43, 1, QString(150, QLatin1Char('N'))}, {44, 28, "A TRANSPORTAR....    18,00"},
                     {46, 28, "A TRANSPORTAR....    10,00"}, {60, 3, "**********"},
                     {90, 80, "MERCADINHO"}, {90, 132, "HQX1234"}, {90, 151, "000123"}});
    // Observation rows start in column 1, so an empty column 1 from here down shows that none ran
    // into the services, the totals or the stub.
    for (int linha = 45; linha <= 96; ++linha) EXPECT_TRUE(p1.TextoEm(linha, 1).isEmpty()) << linha;
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{4, 155, "000123"}, {20, 152, "08:05:09"}, {31, 8, "DE TRANSPORTE ..... 18,00"},
                     {45, 2, "DE TRANSPORTE ..... 10,00"}, {32, 1, QString(150, QLatin1Char('O'))},
                     {33, 1, QString(150, QLatin1Char('P'))},
                     {90, 80, "MERCADINHO"}, {90, 132, "HQX1234"}, {90, 151, "000123"}});
    for (int linha = 60; linha <= 96; ++linha) EXPECT_TRUE(p2.TextoEm(linha, 1).isEmpty()) << linha;
}

}  // namespace
