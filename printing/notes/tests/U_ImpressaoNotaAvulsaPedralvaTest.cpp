// Pedralva's stand-alone form cell by cell: header, the invoice block that flows from line 18 and ends on
// line 21, items from line 22, body texts, the CIF line and the 13-row limit, totals and carrier.

#include "platform/rtl/Exceptions.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

namespace {

class PedralvaAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Nota(501, 123, "N", "02/03/2026", "PESO_BRUTO = 2.5, PESO_LIQUIDO = 2, TIPO_FRETE = 'F', FRETE = 15");
        Item(1, 501, "10", "TRASEIRO BOVINO RESFRIADO", 2, 10);
        conexao->commit();
    }
    const textprint::Pagina& Pagina() { return trabalhos.at(0).paginas.at(0); }
};

TEST_F(PedralvaAvulsa, TheFormPrintsEveryFieldAtItsPlace) {
    Titulo(601, 501, "123-1", 12, 1);
    Titulo(602, 501, "123-2", 8, 2);
    Imprime("ex_ImpressaoNotaAvulsaPedralva", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 66);
    EXPECT_EQ(trabalhos[0].formato.colunas, 160);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Seis);
    EXPECT_EQ(setups, 1);
    ConfereNota(Pagina(), {
                              {4, 96, "XX"},
                              {4, 128, "000123"},
                              {9, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                              {9, 52, "5.101"},
                              {12, 1, "501 - MERCADO BOM"},
                              {12, 96, "11.222.333/0001-81"},
                              {12, 138, "02/03/2026"},
                              {14, 1, "RUA DAS FLORES 120"},
                              {14, 83, "CENTRO"},
                              {14, 111, "79000-000"},
                              {14, 138, "02/03/2026"},
                              {16, 1, "CAMPO GRANDE"},
                              {16, 68, "6733334444"},
                              {16, 89, "MS"},
                              {16, 96, "283001234"},
                              {18, 1, "123-1  01/04/2026  12,00"},
                              {18, 35, "123-2  02/04/2026  8,00"},
                              {22, 1, "   10"},
                              {22, 9, "TRASEIRO BOVINO RESFRIADO"},
                              {22, 84, "000"},
                              {22, 93, "KG"},
                              {22, 97, "  2,00"},
                              {22, 108, "   10,0000"},
                              {22, 127, "     20,00"},
                              {22, 145, "12,0"},
                              {41, 85, "0,00"},
                              {41, 115, "0,00"},
                              {41, 140, "100,00"},
                              {43, 19, "15,00"},
                              {43, 50, "0,00"},
                              {43, 140, "100,00"},
                              {46, 2, "O PROPRIO"},
                              {46, 73, "2"},
                              {50, 105, "2,500"},
                              {50, 138, "2,000"},
                          });
    EXPECT_EQ(Pagina().Estilos(4).mid(127, 1), "2");
    // A FOB note has no CIF line; nothing below line 50.
    for (int linha = 23; linha < 41; ++linha) EXPECT_EQ(Pagina().Texto(linha), "") << linha;
    for (int linha = 51; linha <= 66; ++linha) EXPECT_EQ(Pagina().Texto(linha), "") << linha;
    EXPECT_EQ(Estado(501), "I/123/1");
}

// The description prints whole from column 9: past the rate at 145 its tail runs on to column 1408 for
// the 1400 characters its column holds, and the page widens at its pitch to hold it. Every other cell
// with the longest value its column holds stays inside the 160 columns.
TEST_F(PedralvaAvulsa, TheLongestDescriptionWidensThePageToHoldIt) {
    struct Caso {
        int tamanho;
        int colunas;
    };
    int chave = 2;
    for (const Caso& c : {Caso{152, 160}, Caso{153, 161}, Caso{1400, 1408}}) {
        SCOPED_TRACE(c.tamanho);
        trabalhos.clear();
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 501");
        QString descricao;
        for (int i = 0; i < c.tamanho; ++i) descricao += QChar(u'A' + i % 26);
        Item(chave++, 501, "10", descricao, 2, 10);
        Imprime("ex_ImpressaoNotaAvulsaPedralva", {501});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Trabalho& t = trabalhos[0];
        EXPECT_EQ(t.CelulasFora(), 0) << t.Dump().toStdString();
        EXPECT_TRUE(t.formato.ajusta);
        EXPECT_EQ(t.formato.colunas, c.colunas);
        EXPECT_EQ(t.formato.linhas, 66);
        // The description's start, and what lies after the rate "12,0" (columns 145 to 148).
        const QString inicio = Pagina().TextoEm(22, 9);
        EXPECT_GE(inicio.size(), 67);
        EXPECT_TRUE(descricao.startsWith(inicio));
        EXPECT_EQ(Pagina().TextoEm(22, 149), descricao.mid(140));
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
        conexao->commit();
    }
}

TEST_F(PedralvaAvulsa, ThirteenItemsPrintFourteenAreRefusedBeforeAnythingIsPlaced) {
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    Itens(501, 13);
    Imprime("ex_ImpressaoNotaAvulsaPedralva", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Pagina().TextoEm(34, 9), "PRODUTO 13");
    EXPECT_EQ(Estado(501), "I/123/1");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Itens(501, 1, 14);
    trabalhos.clear();
    EXPECT_THROW(Imprime("ex_ImpressaoNotaAvulsaPedralva", {501}), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(501), "N/123/1");
    EXPECT_EQ(Sequencia(), 123);
}

TEST_F(PedralvaAvulsa, TenItemsAndABodyLineLeaveABlankLineBeforeTheCifLine) {
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    Itens(501, 10);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 35, OBSERVACOES_CORPO = 'ENTREGAR PELA MANHA' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Imprime("ex_ImpressaoNotaAvulsaPedralva", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Items 22-31, the text under them, a blank line, the CIF line at column 11: 12 rows.
    ConfereNota(Pagina(), {{31, 9, "PRODUTO 10"},
                           {32, 9, "ENTREGAR PELA MANHA"},
                           {34, 11, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 35,00"},
                           {43, 19, "0,00"}});
    EXPECT_EQ(Pagina().Texto(33), "");
}

TEST_F(PedralvaAvulsa, InstalmentsWrapAtColumn146AndNoneReachesTheItems) {
    for (int i = 1; i <= 20; ++i) Titulo(600 + i, 501, QStringLiteral("123-%1").arg(i), 5, i);
    Imprime("ex_ImpressaoNotaAvulsaPedralva", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Four texts of 23 or 24 characters, 10 blanks apart, fit before column 146; the fifth goes to (19, 1).
    ConfereNota(Pagina(), {{18, 1, "123-1  01/04/2026  5,00"},
                           {18, 100, "123-4  04/04/2026  5,00"},
                           {19, 1, "123-5  05/04/2026  5,00"},
                           {20, 102, "123-12  12/04/2026  5,00"},
                           {21, 1, "123-13  13/04/2026  5,00"},
                           {21, 103, "123-16  16/04/2026  5,00"},
                           {22, 1, "   10"},
                           {22, 9, "TRASEIRO BOVINO RESFRIADO"}});
    // The seventeenth and later are not printed: the items start on line 22.
    for (const auto& c : Pagina().chamadas) EXPECT_FALSE(c.texto.startsWith(QLatin1String("123-17"))) << c.linha;
}

}  // namespace
