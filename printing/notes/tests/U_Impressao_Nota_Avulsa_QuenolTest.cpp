// Quenol's stand-alone form cell by cell: products from line 30 and services from line 52 carried over
// separately, service descriptions in pieces of 80, the withheld income tax, ISS, and its own preview
// (the notes are written only when the preview printed them).

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Quenol.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Preview.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_quenol, ImprimeNotaAvulsaQuenol)

namespace {

class QuenolAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Nota(501, 42, "N", "02/03/2026", "TIPO_FRETE = 'C', FRETE = 15");
        Titulo(9001, 501, "42-1", 100);
        conexao->commit();
    }
    // On a failure the collected dialog texts go to the error stream, since a message raised by
    // the form can explain a missing job.
    void TearDown() override {
        if (HasFailure()) std::cerr << dialogs.Texts().join(QStringLiteral(" | ")).toStdString() << std::endl;
        NotaAvulsaImpressaoTeste::TearDown();
    }
    // Marks as P the note's items that have no TIPO yet, leaving the S of services alone. With
    // quantos = 0 it serves just to mark rows inserted beforehand through Item, as for note 502.
    void Produtos(int nota, int quantos) {
        Itens(nota, quantos);
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P' WHERE SEQUENCIAL_NOTA_SAIDA = %1 AND TIPO IS NULL").arg(nota));
    }
    // Quantity is 1, so valor is both unit price and total. irrf is a percentage, not an amount: 2
    // on a value of 1000 prints as 20,00. The description is bound, so quotes or percent signs in
    // it cannot disturb the statement text.
    void Servico(int chave, int nota, const QString& descricao, double valor, double irrf = 0) {
        hostdb::Binds b{{QStringLiteral("D"), descricao}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                                        "SEQUENCIAL_NOTA_SAIDA, TIPO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, "
                                        "VALOR_UNITARIO, VALOR_TOTAL, IRRF, ISS) VALUES (%1, %2, 'S', :D, 'UN', 1, %3, %3, %4, 5)")
                             .arg(chave)
                             .arg(nota)
                             .arg(valor)
                             .arg(irrf),
                         b);
    }
    void ImprimeConfirmado(std::initializer_list<int> notas) {
        dialogs.AnswerPrint();
        Imprime("ex_impressao_nota_avulsa_quenol", notas);
    }
    // The preview's print button pressed.
    void ImprimeDoPreview() {
        // Plays the user at the preview: when it is presented, the handler calls Imprime on it.
        // Without the handler the preview counts as shown and closed. Once set, it also applies to
        // later runs in the same test.
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview& j) { j.Imprime(); });
    }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
};

TEST_F(QuenolAvulsa, TheEleventhProductGoesOnASecondSheetAndAPreviewClosedWritesNothing) {
    Produtos(501, 11);
    ImprimeConfirmado({501});
    ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 100);
    EXPECT_EQ(trabalhos[0].formato.colunas, 165);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Oito);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S20cpp);
    EXPECT_EQ(botoes.at(0), textprint::Ativo);
    ASSERT_EQ(Folhas(), 2u);
    // Both sheets repeat these cells. The time is left out because it is printed on the last sheet
    // alone, as checked below.
    const std::vector<CelulaNota> cabecalho = {
        {5, 100, "000042"},
        {7, 102, "XX"},
        {12, 12, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
        {12, 58, "5.101"},
        {15, 12, "501 - MERCADO BOM"},
        {15, 110, "11.222.333/0001-81"},
        {15, 144, "02/03/2026"},
        {17, 12, "RUA DAS FLORES 120"},
        {17, 86, "CENTRO"},
        {17, 120, "79000-000"},
        {19, 12, "CAMPO GRANDE"},
        {19, 80, "6733334444"},
        {19, 97, "MS"},
        {19, 104, "283001234"},
    };
    ConfereNota(Folha(0), cabecalho);
    ConfereNota(Folha(1), cabecalho);
    EXPECT_EQ(Folha(0).TextoEm(19, 114), "");
    EXPECT_EQ(Folha(1).TextoEm(19, 114), "10:00:00");
    // The first sheet has the instalment, and asterisks where the last sheet has totals and
    // carrier data.
    ConfereNota(Folha(0), {{26, 59, "                42-1"},
                           {28, 59, "          01/04/2026"},
                           {29, 59, "              100,00"},
                           {30, 7, "      1"},
                           {30, 16, "PRODUTO 1"},
                           {30, 64, "    001"},
                           {30, 78, "000"},
                           {30, 84, "KG"},
                           {30, 91, "  1,00"},
                           {30, 104, "     1,00"},
                           {30, 125, "      1,00"},
                           {30, 139, "12"},
                           {39, 16, "PRODUTO 10"},
                           {40, 28, "A TRANSPORTAR....    10,00"},
                           {66, 23, "**********"},
                           {68, 141, "**********"},
                           {71, 12, "********************"},
                           {71, 93, "**"},
                           {73, 12, "********************"},
                           {73, 114, "**"},
                           {95, 100, "000042"}});
    EXPECT_EQ(Folha(0).TextoEm(59, 144), "");
    // The total of 100,00 is not summed from the items, which come to 11,00.
    ConfereNota(Folha(1), {{26, 8, "DE TRANSPORTE ..... 10,00"},
                           {27, 16, "PRODUTO 11"},
                           {66, 141, "100,00"},
                           {68, 23, "0,00"},
                           {68, 141, "100,00"},
                           {71, 93, "1"}});
    EXPECT_EQ(Folha(1).TextoEm(26, 59), "");
    EXPECT_EQ(Folha(1).TextoEm(95, 100), "");
    // Shown but not printed from the preview: nothing is written.
    EXPECT_EQ(Estado(501), "N/42/1");
    EXPECT_EQ(NumeroTitulo(9001), "42-1");
    // The run must not leave a transaction open, even when the preview was closed and nothing was
    // written.
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(QuenolAvulsa, SixServicesGoOnASecondPassOfTheServiceArea) {
    for (int i = 1; i <= 6; ++i) Servico(50200 + i, 501, QStringLiteral("SERVICO %1").arg(i), 10);
    ImprimeConfirmado({501});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 2u);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Folha(0).TextoEm(51 + i, 20), QStringLiteral("SERVICO %1").arg(i));
    ConfereNota(Folha(0), {{52, 8, "    001"},
                           {52, 108, "    10,00"},
                           {52, 125, "     10,00"},
                           {57, 28, "A TRANSPORTAR....    50,00"},
                           {59, 144, "******"},
                           {62, 144, "******"},
                           {95, 100, "000042"}});
    EXPECT_EQ(Folha(0).TextoEm(40, 28), "");
    ConfereNota(Folha(1), {{52, 2, "DE TRANSPORTE ..... 50,00"},
                           {53, 20, "SERVICO 6"},
                           {56, 144, "       5,0"},
                           {59, 144, "      0,00"},
                           {62, 144, "     60,00"}});
    EXPECT_EQ(Folha(1).TextoEm(26, 8), "");
}

TEST_F(QuenolAvulsa, ALongServiceTakesThreeLinesAndItsWithheldTaxTheLineAfterAndThePreviewPrintWrites) {
    // The first two pieces are exactly 80 characters, 22 + 58 and 17 + 63, and the third is 40.
    // The accents in the second are dropped in print without shifting the cut.
    const QString parte1 = QStringLiteral("MANUTENCAO PREVENTIVA ") + QString(58, QLatin1Char('A'));
    const QString parte2 = QStringLiteral("REVISÃO ELÉTRICA ") + QString(63, QLatin1Char('B'));
    const QString parte3 = QString(40, QLatin1Char('C'));
    Servico(50201, 501, parte1 + parte2 + parte3, 1000, 2);
    Produtos(501, 1);
    ImprimeDoPreview();
    ImprimeConfirmado({501});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{30, 16, "PRODUTO 1"},
                           {52, 20, parte1},
                           {53, 20, QStringLiteral("REVISAO ELETRICA ") + QString(63, QLatin1Char('B'))},
                           {54, 20, parte3},
                           {55, 8, "Imposto de Renda Retido na Fonte 2% : 20,00"},
                           {62, 144, "  1.000,00"}});
    EXPECT_EQ(Folha(0).TextoEm(57, 28), "");
    // Printed from the preview: the note is marked and its titles take its number.
    EXPECT_EQ(Estado(501), "I/42/1");
    EXPECT_EQ(NumeroTitulo(9001), "42-1");
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(QuenolAvulsa, ACancelledPrintDialogPrintsAndWritesNothing) {
    Produtos(501, 1);
    dialogs.CancelPrint();
    // The preview is set to print so that the unchanged state below comes from the cancelled
    // dialog, not from a preview that was merely closed.
    ImprimeDoPreview();
    Imprime("ex_impressao_nota_avulsa_quenol", {501});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(501), "N/42/1");
}

// Products each of an ICMS group whose observation (three pieces of 133) applies to the note.
TEST_F(QuenolAvulsa, TwentyObservationLinesPrintATwentyFirstRefusesTheNoteAndTheNoteBeforeItStillPrints) {
    Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_REGIAO_UF = 'MS' WHERE UF = 'MS'");
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) SELECT 'MS', 'MATO GROSSO DO SUL', 'MS' FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.ESTADO WHERE UF = 'MS')");
    Produtos(501, 1);
    // Note 502 comes second in both runs, so its refusal can be checked against 501, which has
    // been laid out by then.
    Nota(502, 43, "N");
    Titulo(9002, 502, "43-1", 100);
    for (int g = 1; g <= 7; ++g) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (%1, 'G%1')").arg(g));
        // 276 characters make three lines of 133, 133 and 10. The letters tell the groups apart:
        // group 1 has B and b, group 7 has H and h. The Z marks the third line in each.
        const QString obs = QString(133, QLatin1Char('A' + g)) + QString(133, QLatin1Char('a' + g)) + QString(10, QLatin1Char('Z'));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                           "CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (%1, 'MS', 10, '000', '%2')")
                .arg(g)
                .arg(obs));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SEQUENCIAL_GRUPO_ICMS) "
                           "VALUES (%1, %1, %1)")
                .arg(g));
    }
    // Note 502: the body text (two pieces) and six groups make 20 lines; a seventh makes 23.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 502")
            .arg(QString(133, QLatin1Char('X')) + QString(5, QLatin1Char('Y'))));
    // Item code g is product g, which belongs to group g, so each item brings in its own
    // three-line observation.
    for (int g = 1; g <= 6; ++g) Item(50200 + g, 502, QString::number(g), QStringLiteral("CORTE %1").arg(g), 1, 1);
    Produtos(502, 0);
    ImprimeDoPreview();
    ImprimeConfirmado({501, 502});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 2u);
    // Six products on 30-35, a blank line, then 20 observation lines from 37 at column 16.
    ConfereNota(Folha(1), {{35, 16, "CORTE 6"},
                           {37, 16, QString(133, QLatin1Char('X'))},
                           {38, 16, "YYYYY"},
                           {39, 16, QString(133, QLatin1Char('B'))},
                           {41, 16, QString(10, QLatin1Char('Z'))},
                           {56, 16, QString(10, QLatin1Char('Z'))}});
    EXPECT_EQ(Estado(501), "I/42/1");
    EXPECT_EQ(Estado(502), "I/43/1");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA IN (501, 502)");
    Item(50207, 502, "7", "CORTE 7", 1, 1);
    Produtos(502, 0);
    // Committed first, so that a rollback in the refused run could not take the seventh item or
    // the reset states with it.
    conexao->commit();
    trabalhos.clear();
    dialogs.ClearCalls();
    // The dialog is answered again for the second run, while the preview handler set before the
    // first one still applies.
    dialogs.AnswerPrint();
    // EAbort reaches the caller although 501 has been printed: the job then holds one sheet, with
    // nothing of 502 on it.
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_quenol", {501, 502}), rtl::EAbort);
    EXPECT_TRUE(dialogs.Texts().contains("A nota possui mais itens que o permitido!"));
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(30, 16), "PRODUTO 1");
    // The note before it was printed from the preview and is written; the refused one is not.
    EXPECT_EQ(Estado(501), "I/42/1");
    EXPECT_EQ(Estado(502), "N/43/1");
    EXPECT_EQ(NumeroTitulo(9002), "43-1");
    EXPECT_FALSE(conexao->inTransaction());
}

// The other stand-alone forms hand company 3's whole run to this one.
TEST_F(QuenolAvulsa, IsTheTargetOfCompanyThreesDispatch) {
    Produtos(501, 1);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    // This test calls the dispatcher directly instead of going through Imprime, so it supplies the
    // note key itself.
    Chave0({501});
    conexao->commit();
    dialogs.AnswerPrint();
    ui::Component dono(nullptr, QStringLiteral("F_Host"));
    // Here EAbort is the normal ending, not a refusal. The dispatcher runs the function listed for
    // company 3 and the exception then keeps the calling form from carrying on; the captured job
    // shows that the Quenol layout was printed.
    EXPECT_THROW(avulsa::DespachaPorEmpresa(&dono, &impressora, {{3, ImprimeNotaAvulsaQuenol}}), rtl::EAbort);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(5, 100), "000042");
    EXPECT_EQ(Folha(0).TextoEm(30, 16), "PRODUTO 1");
}

}  // namespace
