// Demanta's stand-alone form cell by cell: items carried over from row 28, the IPI column sets, the
// transport-service ICMS block or the ICMS lines, the closing lines and the stub, and the numbers drawn
// in one transaction of the run that are written only when the preview printed the notes.

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Demanta.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Preview.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_demanta, ImprimeNotaAvulsaDemanta)

namespace {

class DemantaAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        impressora.TamanhoQteLinhas = 72;
        impressora.TamanhoQteColunas = 170;
        tinhaResponsavel_ = qEnvironmentVariableIsSet("CORVANA_DEMANTA_RESPONSAVELICMSFRETE");
        responsavel_ = qgetenv("CORVANA_DEMANTA_RESPONSAVELICMSFRETE");
        qputenv("CORVANA_DEMANTA_RESPONSAVELICMSFRETE", "TRANSPORTES RAPIDO LTDA");
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = 1, IMPRIME_IPI_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
        Nota(501, 0, "N");
        conexao->commit();
    }
    void TearDown() override {
        if (tinhaResponsavel_)
            qputenv("CORVANA_DEMANTA_RESPONSAVELICMSFRETE", responsavel_);
        else
            qunsetenv("CORVANA_DEMANTA_RESPONSAVELICMSFRETE");
        NotaAvulsaImpressaoTeste::TearDown();
    }
    void ImprimeDoPreview() {
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview& j) { j.Imprime(); });
    }
    void Demanta(std::initializer_list<int> notas) {
        dialogs.AnswerPrint();
        Imprime("ex_impressao_nota_avulsa_demanta", notas);
    }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }

    bool tinhaResponsavel_ = false;
    QByteArray responsavel_;
};

TEST_F(DemantaAvulsa, FifteenItemsGoOnASecondSheetAfterTheCarryLine) {
    Itens(501, 15);
    Demanta({501});
    ASSERT_EQ(trabalhos.size(), 1u);
    // The caller's page and the form's own preview, whose print button is active.
    EXPECT_EQ(trabalhos[0].formato.linhas, 72);
    EXPECT_EQ(trabalhos[0].formato.colunas, 170);
    EXPECT_EQ(botoes[0], textprint::Ativo);
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(p1.TextoEm(27 + i, 15), QStringLiteral("PRODUTO %1").arg(i)) << i;
    ConfereNota(p1, {{42, 28, "A TRANSPORTAR....    14,00"},
                     {45, 26, "******"},
                     {47, 148, "******"},
                     {50, 9, "****************"},
                     {52, 138, "*********"},
                     {54, 152, "*******"},
                     {68, 107, "000501"}});
    EXPECT_TRUE(p1.TextoEm(45, 148).size() == 6);
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{7, 148, "000501"}, {17, 5, "501 - MERCADO BOM"}, {27, 10, "DE TRANSPORTE .....  14,00"},
                     {28, 15, "PRODUTO 15"}, {45, 148, "100,00"}, {47, 148, "100,00"}, {68, 107, "000501"}});
    EXPECT_TRUE(p2.TextoEm(29, 15).isEmpty());
    // The number and the stub number print expanded.
    EXPECT_TRUE(p2.Estilos(7).contains(QLatin1Char('E')));
    EXPECT_TRUE(p2.Estilos(68).contains(QLatin1Char('E')));
}

TEST_F(DemantaAvulsa, TheIpiSwitchChoosesTheItemColumns) {
    Item(50101, 501, "10", "TRASEIRO", 2, 10);
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET IPI = 5, IPI_VALOR = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    struct Caso {
        const char* ipi;
        int total;
        bool comIpi;
    };
    for (const Caso& c : {Caso{"1", 127, true}, Caso{"NULL", 147, false}, Caso{"2", 147, false}}) {
        SCOPED_TRACE(c.ipi);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_IPI_NOTA = %1 WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(c.ipi)));
        trabalhos.clear();
        Demanta({501});
        const textprint::Pagina& p = Folha(0);
        EXPECT_EQ(TextoColocado(p, 28, c.total), "     20,00");
        EXPECT_EQ(p.TextoEm(28, 15), "TRASEIRO");
        if (c.comIpi) {
            EXPECT_EQ(p.TextoEm(28, 148), "5,00");
            EXPECT_EQ(TextoColocado(p, 28, 154), "    1,00");
            EXPECT_EQ(p.TextoEm(28, 142), "12,00");
        } else {
            EXPECT_TRUE(p.TextoEm(28, 148).isEmpty());
            EXPECT_TRUE(p.TextoEm(28, 154).isEmpty());
            EXPECT_EQ(p.TextoEm(28, 159), "12,00");
        }
    }
}

// The whole item line, column by column, in both column sets: each value starts at the form's column
// (padded values fill their width from there), so the ICMS rate "12,00" at 142 and the IPI rate at 148
// keep the blank column between them. The product code comes from the database as TO_CHAR(code,
// '9999999'), eight characters with the sign's blank, which the padding to 7 leaves as it is.
TEST_F(DemantaAvulsa, TheItemLinePrintsEveryColumnWhereTheFormHasIt) {
    Item(50101, 501, "10", "TRASEIRO", 2, 10);
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET IPI = 0, IPI_VALOR = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    struct Caso {
        const char* ipi;
        std::vector<std::pair<int, QString>> colunas;
    };
    const QString codigo = QStringLiteral("      10");
    const std::vector<Caso> casos = {
        {"1",
         {{5, codigo}, {15, "TRASEIRO"}, {70, "       2,000"}, {86, "000"}, {92, "KG"}, {95, "    002"},
          {103, "     10,00"}, {127, "     20,00"}, {142, "12,00"}, {148, "0,00"}, {154, "    0,00"}}},
        {"0",
         {{5, codigo}, {15, "TRASEIRO"}, {77, "       2,000"}, {92, "000"}, {97, "KG"}, {105, "    002"},
          {121, "     10,00"}, {147, "     20,00"}, {159, "12,00"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ipi);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_IPI_NOTA = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(c.ipi)));
        trabalhos.clear();
        Demanta({501});
        QString esperada(170, QLatin1Char(' '));
        for (const auto& [coluna, texto] : c.colunas) esperada.replace(coluna - 1, texto.size(), texto);
        while (esperada.endsWith(QLatin1Char(' '))) esperada.chop(1);
        EXPECT_EQ(Folha(0).Texto(28), esperada);
    }
}

TEST_F(DemantaAvulsa, TheTransportServiceBlockThenTheClosingLinesAndCompanySixtysOrder) {
    Itens(501, 1);
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 20, IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 100, ALIQUOTA_FRETE = 12, OBSERVACOES_ADICIONAIS = 'ENTREGA NO CD' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Demanta({501});
    ConfereNota(Folha(0), {{57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
                           {58, 10, "VALOR DA PRESTACAO R$              100,00"},
                           {59, 10, "BASE DE CALCULO    R$               20,00"},
                           {60, 10, "ICMS A SER RETIDO  R$                2,40"},
                           {61, 10, "RESPONSAVEL PELO ICMS - TRANSPORTES RAPIDO LTDA"},
                           {62, 1, "ENTREGA NO CD"},
                           {63, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."},
                           {68, 107, "000501"}});
    EXPECT_TRUE(Folha(0).TextoEm(69, 115).isEmpty());

    // Without the base percentage: the ICMS lines by nature of operation; company 60 names its order.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 0 WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (60, 'DEMANTA SESSENTA')");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (60, 10)");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', CODIGO_EMPRESA = 60, SEQUENCIAL_PEDIDO = 7788, "
        "OBSERVACOES_ADICIONAIS = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    for (int k = 0; k < 5; ++k)
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, 501, 1, 1, %2, 100, 12, 12, 'VENDA')")
                .arg(25700 + k)
                .arg(5101 + k));
    trabalhos.clear();
    Demanta({501});
    const textprint::Pagina& p = Folha(0);
    ConfereNota(p, {{57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"},
                    {68, 107, "000011"},
                    {69, 115, "Pedido No. - 7788"}});
    int linhas = 0;
    for (int linha = 58; linha <= 62; ++linha)
        if (p.TextoEm(linha, 74) == "12,00") ++linhas;
    EXPECT_EQ(linhas, 5);
    // The five lines end on row 62: the closing lines start below them, not on row 61.
    EXPECT_EQ(p.TextoEm(63, 10), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
}

TEST_F(DemantaAvulsa, TheBodyObservationMovesBelowAFourteenthItemAndItsSecondPieceStartsAfterTheFirst) {
    Itens(501, 14);
    const QString texto = QString(150, QLatin1Char('A')) + QString(10, QLatin1Char('B'));
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 501").arg(texto));
    Demanta({501});
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{41, 15, "PRODUTO 14"}, {42, 9, QString(150, QLatin1Char('A'))}, {43, 9, QString(10, QLatin1Char('B'))}});
}

TEST_F(DemantaAvulsa, NumbersAreWrittenOnlyWhenThePreviewPrints) {
    Itens(501, 1);
    Nota(502, 0, "N");
    Itens(502, 1);
    Titulo(9001, 501, "X-1", 50);
    conexao->commit();
    // Closed without printing: nothing is used up, and the lock went with the run.
    Demanta({501, 502});
    ASSERT_EQ(Folhas(), 2u);
    EXPECT_EQ(Folha(0).TextoEm(7, 148), "000501");
    EXPECT_EQ(Folha(1).TextoEm(7, 148), "000502");
    EXPECT_EQ(Folha(1).TextoEm(68, 107), "000502");
    EXPECT_EQ(Estado(501), "N/0/1");
    EXPECT_EQ(Estado(502), "N/0/1");
    EXPECT_EQ(Sequencia(), 500);
    EXPECT_FALSE(conexao->inTransaction());

    // Printed from the preview: both notes, their titles and the sequence.
    trabalhos.clear();
    ImprimeDoPreview();
    Demanta({501, 502});
    EXPECT_EQ(Estado(501), "I/501/1");
    EXPECT_EQ(Estado(502), "I/502/1");
    EXPECT_EQ(NumeroTitulo(9001), "501-1");
    EXPECT_EQ(Sequencia(), 502);
    EXPECT_FALSE(conexao->inTransaction());

    // Printed again: the stored numbers, nothing changes.
    trabalhos.clear();
    Demanta({501});
    EXPECT_EQ(Folha(0).TextoEm(7, 148), "000501");
    EXPECT_EQ(Sequencia(), 502);
}

TEST_F(DemantaAvulsa, ControlledFormsWriteTheStoredNumberAndACancelledDialogOpensNoJob) {
    Itens(501, 1);
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 640 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    ImprimeDoPreview();
    dialogs.CancelPrint();
    Imprime("ex_impressao_nota_avulsa_demanta", {501});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(501), "N/640/1");

    Demanta({501});
    EXPECT_EQ(Folha(0).TextoEm(7, 148), "000640");
    EXPECT_EQ(Estado(501), "I/640/1");
    EXPECT_EQ(Sequencia(), 640);
    // An older stored number never lowers the sequence.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 600, SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    trabalhos.clear();
    Demanta({501});
    EXPECT_EQ(Estado(501), "I/600/1");
    EXPECT_EQ(Sequencia(), 640);
}

TEST_F(DemantaAvulsa, ANoteThatCannotBeNumberedLeavesEverythingAsItWas) {
    Itens(501, 1);
    Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    ImprimeDoPreview();
    dialogs.AnswerPrint();
    try {
        Imprime("ex_impressao_nota_avulsa_demanta", {501});
        ADD_FAILURE() << "no refusal";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não existe sequência de nota fiscal para a empresa 1."));
    }
    EXPECT_EQ(Estado(501), "N/0/1");
    EXPECT_FALSE(conexao->inTransaction());
    for (const auto& t : trabalhos) EXPECT_TRUE(t.paginas.empty());
}

}  // namespace
