// The compact certificates and guides together: the fixed S.I.F. marks and the brand, and the product
// check that refuses a note whose items have no registered product.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

// Each row of the table switches the form, rewrites the brand on the stored note, prints, and
// reads back the one cell where that form puts the brand or its substitute. The cell differs by
// form: row 28 column 33 on the Quissa certificate, row 29 column 33 on the Quissa guide.
TEST_F(Compactos, FixedSifMarksAndTheBrand) {
    struct Caso {
        const char* nome;
        const char* certificado;
        const char* guia;
        int documento;
        int linha, coluna;
        QString marca;  // stored on the note (null: none)
        QString esperado;
    };
    const Caso casos[] = {
        {"Quissa certificate, no brand",
         "ex_impressao_certificado_sanitario_quissa",
         "",
         kCertificado,
         28,
         33,
         {},
         "SIF 1111"},
        {"Quissa certificate, a blank brand", "ex_impressao_certificado_sanitario_quissa", "", kCertificado,
         28, 33, "  ", "SIF 1111"},
        {"Quissa certificate, a brand", "ex_impressao_certificado_sanitario_quissa", "", kCertificado, 28, 33,
         "BOI GORDO", "BOI GORDO"},
        {"Quissa guide, no brand", "", "ex_ImpressaoGuiaTransitoQuissa", kGuia, 29, 33, {}, "SIF 1111"},
        {"Velturo guide, no brand", "", "ex_impressao_guia_transito_velturo", kGuia, 35, 34, {}, "SIF 2222"},
        {"Velturo guide, a brand", "", "ex_impressao_guia_transito_velturo", kGuia, 35, 34, "BOI GORDO",
         "BOI GORDO"},
        {"Quorfe certificate, no brand",
         "ex_impressao_certificado_sanitario_avulso_quorfe",
         "",
         kCertificado,
         27,
         24,
         {},
         ""},
        {"ZorvicAlimentos guide, a brand", "", "ex_impressao_guia_transito_zorvic_alimentos", kGuia, 26, 34,
         "BOI GORDO", "BOI GORDO"},
    };
    // One product set serves every row, since only the settings and MARCA change between prints.
    Produtos(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(c.certificado, c.guia);
        // isNull separates a missing brand from a blank one: {} is stored as SQL NULL, while the
        // two blanks go in as text. Both must print the fixed mark, so testing with isEmpty or
        // trimming here would lose the difference between the first two rows.
        if (c.marca.isNull())
            Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = NULL");
        else
            Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = '%1'").arg(c.marca));
        conexao->commit();
        Imprime(c.documento);
        EXPECT_EQ(Pagina().TextoEm(c.linha, c.coluna), c.esperado);
    }
    // Without a setting the text alone.
    qunsetenv("CORVANA_CERTIFICADOS_SIFVELTURO");
    // The last table row left BOI GORDO on the note, and a stored brand would take the cell in
    // place of the mark.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = NULL");
    conexao->commit();
    Configura("", "ex_impressao_guia_transito_velturo");
    Imprime(kGuia);
    // The same cell read SIF 2222 in the loop, so only the number depends on the setting.
    EXPECT_EQ(Pagina().TextoEm(35, 34), "SIF");
}

// The refusal must look the same on every form listed: one error dialog, no print job and a
// printer component that is not left open.
TEST_F(Compactos, ANoteWithoutRegisteredProductsIsRefused) {
    struct Caso {
        const char* nome;
        const char* certificado;
        const char* guia;
        int documento;
    };
    const Caso casos[] = {
        {"Quissa certificate", "ex_impressao_certificado_sanitario_quissa", "", kCertificado},
        {"Velturo certificate", "ex_impressao_certificado_sanitario_velturo", "", kCertificado},
        {"Quorfe certificate", "ex_impressao_certificado_sanitario_avulso_quorfe", "", kCertificado},
        {"ZorvicAlimentos certificate", "ex_impressao_certificado_sanitario_zorvic_alimentos", "",
         kCertificado},
        {"Quissa guide", "", "ex_ImpressaoGuiaTransitoQuissa", kGuia},
        {"Velturo guide", "", "ex_impressao_guia_transito_velturo", kGuia},
    };
    // The last argument leaves the three items without a registered product. A refused print
    // changes nothing the next form needs, so the items are created once.
    Produtos(3, 1, false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(c.certificado, c.guia);
        // Texts() is compared with a list of exactly one message, so messages kept from the
        // previous form would fail the second pass.
        dialogs.ClearCalls();
        Imprime(c.documento);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Não há produtos para imprimir!"});
        // This has to stop the test on null, because the next line dereferences the message.
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_TRUE(trabalhos.empty());
        EXPECT_FALSE(tela->RDprint1->Aberto());
    }
}

TEST_F(Compactos, TheCheckTakesTheNotesKeyAndItsEdibleProducts) {
    Configura("ex_impressao_certificado_sanitario_quissa", "");
    // Note 501 mixes a non-edible product with an edible one: the edible page.
    Produtos(2, 0);
    // One edible item among the two is enough to choose the edible page, and the first item, still
    // non-edible, is printed on it all the same.
    Sql("UPDATE VELDA_VEN.PRODUTO SET COMESTIVEL = 1 WHERE CODIGO_PRODUTO = 9002");
    // Another company's note of the same number with an unregistered product takes no part.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
        "CODIGO_CLIENTE) VALUES (502, 2, 7001, 'I', 1001)");
    conexao->commit();
    Imprime(kCertificado);
    EXPECT_EQ(Pagina().TextoEm(15, 4), "PRODUTO 01");
    EXPECT_EQ(Pagina().TextoEm(35, 94), "10");
    // A note of the same number whose products are registered does not save note 501 from refusal.
    Produtos(1, 1, false);
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL) "
        "VALUES (9100, 9100, 'OUTRO', 1)");
    // The item hangs on key 502. A check that searched by number 7001 would find this registered
    // product and let note 501 through.
    Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO) VALUES (100, 502, 9100, 'OUTRO', 1, 1)");
    conexao->commit();
    dialogs.ClearCalls();
    Imprime(kCertificado);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há produtos para imprimir!"});
    // The first print of this test did produce a job, so this also needs the job list to have been
    // emptied since then.
    EXPECT_TRUE(trabalhos.empty());
}

}  // namespace
