// The Fenwal form printed from the invoiced-notes list: each note in the preview on its billing type's
// port, the instalments three a line to line 24, 11 item rows a sheet carried over numbered sheets, and the
// note written only when the preview printed it (a note printed before is not written again).

#include "core/U_Exportacoes.h"
#include "platform/textprint/Preview.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaFenwal.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_fenwal, ImprimeNotaSaidaFenwal)

namespace {

class Fenwal : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_fenwal"));
        Sql("INSERT INTO VELDA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) VALUES (3, 'NOTA', 'LPT1')");
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(9, 41, 7)));
        preview = true;
        textprint::DefineApresentacaoPreview([this](textprint::TRDprint&, textprint::TextPreview& janela) {
            if (imprimePreview) janela.Imprime();
        });
        conexao->commit();
    }
    void Itens102(int quantos) {
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        for (int i = 0; i < quantos; ++i) Item(14600 + i, 102, 14601 + i, 1, 1, 1);
    }
    // The instalments add up to the order's 80,00 (the list stops on an order that differs from its titles).
    void Parcelas102(int quantas) {
        const int valor = 80 / quantas;
        for (int i = 0; i < quantas; ++i)
            Titulo(14600 + i, QStringLiteral("7002-%1").arg(i + 10), i + 1 < quantas ? valor : 80 - valor * (quantas - 1), 0, 202, 102);
    }
    bool imprimePreview = true;
};

TEST_F(Fenwal, TwelveRowsOnTwoSheetsWithTheInstalmentsThreeALine) {
    Itens102(12);
    Parcelas102(7);
    TF_Nota_Faturada& lista = Imprime({102});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    ASSERT_FALSE(trabalhos.empty());
    const textprint::Trabalho& t = trabalhos.back();
    EXPECT_EQ(t.formato.linhas, 72);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p1 = t.paginas[0];
    ConfereCelulas(p1, {{6, 52, "XX"},
                        {6, 70, "007002"},
                        {14, 53, "11.222.333/0001-81"},
                        {18, 74, "09:41:07"},
                        {21, 8, "01/04/2026"},
                        {21, 34, "01/04/2026"},
                        {21, 60, "01/04/2026"},
                        {22, 8, "01/04/2026"},
                        {23, 8, "01/04/2026"},
                        {23, 34, ""},
                        {25, 2, "14601"},
                        {35, 2, "14611"},
                        {36, 8, "A TRANSPORTAR" + QString(43, '.')},
                        {37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                        {47, 2, "**********"},
                        {65, 13, "Folha 01 / 02 - Continua..."}});
    EXPECT_EQ(TextoChamado(p1, 36, 66), "    11,00");
    EXPECT_EQ(TextoChamado(p1, 21, 19), "     11,00");
    EXPECT_EQ(p1.Estilos(36).mid(7, 3), "222");
    const textprint::Pagina& p2 = t.paginas[1];
    ConfereCelulas(p2, {{25, 8, "DE TRANSPORTE" + QString(43, '.')}, {26, 2, "14612"}, {65, 13, "Folha 02 / 02"}, {21, 8, ""}});
    // Printed from the preview: written, and the component's preview is off again.
    EXPECT_EQ(Estado(102), "I/7002/1/NF");
    EXPECT_FALSE(lista.RDprint.OpcoesPreview.Preview);
}

// A sale to a public body is the note's order category's mark: the list hands it to the form, which then
// prints the ICMS discounted on the note's items: (100,00 - 10% reduction) x 12% = 10,80.
TEST_F(Fenwal, APublicBodySalePrintsTheDiscountedIcms) {
    Itens102(1);
    Parcelas102(1);
    for (const char* sql : {
             "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = "
             "(SELECT P.SEQUENCIAL_CATEGORIA_PEDIDO FROM VELDA_VEN.PEDIDO P JOIN VELDA_MAT.NOTA_SAIDA N "
             "ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = 102)",
             "UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO = 100 WHERE SEQUENCIAL_NOTA_SAIDA = 102",
             "UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 14690 WHERE SEQUENCIAL_PRODUTO IN "
             "(SELECT SEQUENCIAL_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102)",
             "DELETE FROM VELDA_MAT.ESTADO WHERE UF = (SELECT C.UF FROM VELDA_FIN.CLIENTE C JOIN VELDA_MAT.NOTA_SAIDA N "
             "ON N.CODIGO_CLIENTE = C.CODIGO_CLIENTE WHERE N.SEQUENCIAL_NOTA_SAIDA = 102)",
             "INSERT INTO VELDA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) SELECT C.UF, 'R9' FROM VELDA_FIN.CLIENTE C "
             "JOIN VELDA_MAT.NOTA_SAIDA N ON N.CODIGO_CLIENTE = C.CODIGO_CLIENTE WHERE N.SEQUENCIAL_NOTA_SAIDA = 102",
             "INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, ALIQUOTA, "
             "REDUCAO) SELECT 14690, 'R9', P.SEQUENCIAL_CATEGORIA_PEDIDO, 12, 10 FROM VELDA_VEN.PEDIDO P "
             "JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = 102",
         })
        Sql(QString::fromUtf8(sql));
    conexao->commit();
    Imprime({102});
    ASSERT_FALSE(trabalhos.empty());
    ConfereCelulas(trabalhos.back().paginas.at(0), {{59, 2, "Valor do ICMS descontado R$ 10,80"}});
}

TEST_F(Fenwal, APreviewClosedWritesNothingAndAPrintedNoteIsNotWrittenAgain) {
    Parcelas102(13);
    imprimePreview = false;
    Imprime({102});
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    ASSERT_FALSE(trabalhos.empty());
    // Thirteen instalments: twelve have a place (lines 21 to 24).
    const textprint::Pagina& p = trabalhos.back().paginas[0];
    EXPECT_EQ(p.TextoEm(24, 60), "01/04/2026");
    EXPECT_EQ(p.TextoEm(25, 8), "TRASEIRO C/ OSSO - 001");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'X' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    F_Nota_Faturada->Close();
    imprimePreview = true;
    Imprime({102});
    EXPECT_EQ(Estado(102), "I/7002/X/NF");
}

}  // namespace
