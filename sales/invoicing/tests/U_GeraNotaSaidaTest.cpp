/*
 * Drives the outbound-note dialog from a ticked loading list down to the stored rows, checking
 * numbers, items, boxes, weights, taxes and messages. AbreGeracao opens the dialog, GeraNota types
 * customer and category and writes the note's header, and the product dialog that follows is
 * filled by the callable passed in, often one made by Produto; Adiciona does the same for further
 * items. A header has to exist before items can be added or removed. Boxes are tied to an item by
 * its key, which Distribuidas reports as box:item. Several tests roll the shared connection back
 * before reading, so that what they find was committed.
 */
#include "sales/invoicing/tests/GeraNotaTeste.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using ui::testing::UserClick;

namespace {

// One numbering case: the text shown on failure, the statements that prepare the database and the
// number, especie and serie the new note must get. The statements are cut at semicolons, so none
// may contain one inside a literal.
struct Numeracao {
    const char* caso;
    const char* preparo;  // statements run before opening, ";"-separated
    int numero;
    const char* especie;
    const char* serie;
};

}  // namespace

// The provisional number is the company's highest NF note plus 200: with none it is 200, with note
// 15 it is 215, and note 90 of company 2 is ignored. In production the stored 41 gives 42. A
// category without fiscal validity keeps its own count even then: 1 at first, 5 after note 4.
TEST_F(GeraNotaTeste, NotesAreNumberedByTheCompanysNFeRules) {
    const Numeracao casos[] = {
        {"first NF note of the company: provisional 200, serie '-' (controla_formulario 1)", "", 200, "NF", "-"},
        {"controla_formulario empty gives serie '-'", "UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = NULL", 200, "NF",
         "-"},
        {"controla_formulario 0 gives serie 'U'", "UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0", 200, "NF", "U"},
        {"highest NF note + 200",
         "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE) VALUES (1, 1, 15, 'NF');"
         "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE) VALUES (2, 2, 90, 'NF')",
         215, "NF", "-"},
        {"NF-e in production: the company's next NF-e number, especie and serie of its parameters",
         "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, ESPECIE = 'NFE', SERIE = '1' "
         "WHERE CODIGO_EMPRESA = 1;"
         "INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NS', 41)",
         42, "NFE", "1"},
        {"a category without fiscal validity numbers within its especie and serie from 1",
         "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1;"
         "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1, ESPECIE = 'ND', SERIE = '9'",
         1, "ND", "9"},
        {"... and goes on from its highest note",
         "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1;"
         "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1, ESPECIE = 'ND', SERIE = '9';"
         "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE) "
         "VALUES (3, 1, 4, 'ND', '9')",
         5, "ND", "9"},
    };
    for (const Numeracao& c : casos) {
        SCOPED_TRACE(c.caso);
        // The notes of one case would raise the highest number seen by the next, so the data is
        // put back before each round.
        Restaura();
        // SkipEmptyParts makes an empty preparation run nothing; a plain split would hand Sql one
        // empty statement.
        for (const QString& s : QString::fromUtf8(c.preparo).split(u';', Qt::SkipEmptyParts)) Sql(s);
        AbreGeracao();
        GeraNota(QStringLiteral("2001"));
        // The key stays 0 until a header has been written, and the queries below are built with
        // it, so the test stops here when there is none.
        ASSERT_NE(geracao->sequencial_nota_saida, 0);
        EXPECT_EQ(Nota("NOTA_SAIDA"), c.numero);
        EXPECT_EQ(Valor(QStringLiteral("SELECT ESPECIE || '/' || SERIE FROM VELDA_MAT.NOTA_SAIDA WHERE "
                                       "SEQUENCIAL_NOTA_SAIDA = %1")
                            .arg(geracao->sequencial_nota_saida))
                      .toString(),
                  QString::fromLatin1(c.especie) + "/" + QString::fromLatin1(c.serie));
        EXPECT_EQ(geracao->Label8->Caption(), QString::number(c.numero));
        // The header is committed at once, with the list's company, customer and carrier; the totals
        // rewritten after the first Adiciona (left without an item) are committed too: no products, no
        // discounts, the first order's freight of 10.
        conexao->rollback();
        // Reads the header as one string. The customer is the typed 2001, not the order's 900;
        // company 1, list 5001, order 700 and category 1 come from the ticked list and its first
        // order.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_EMPRESA || '|' || CODIGO_CLIENTE || '|' || SEQUENCIAL_ROMANEIO || '|' || "
                                       "SEQUENCIAL_PEDIDO || '|' || SITUACAO || '|' || TIPO_FRETE || '|' || "
                                       "SEQUENCIAL_CATEGORIA_PEDIDO || '|' || VALOR_TOTAL || '|' || "
                                       "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM VELDA_MAT.NOTA_SAIDA "
                                       "WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                            .arg(geracao->sequencial_nota_saida))
                      .toString(),
                  "1|2001|5001|700|G|C|1|10|02/03/2026");
        // Gerar Nota is spent until Nova Nota; Adiciona and Remove are on.
        EXPECT_FALSE(geracao->b_executa->Enabled());
        EXPECT_TRUE(geracao->SpeedButton1->Enabled());
        EXPECT_TRUE(geracao->SpeedButton2->Enabled());
    }
}

TEST_F(GeraNotaTeste, OpeningTakesTheFirstOrdersCustomerCategoryAndTheBillingDate) {
    AbreGeracao();
    EXPECT_EQ(geracao->Edit2->Text(), "900");
    EXPECT_EQ(geracao->Label4->Caption(), "ACOUGUE DO ZE");
    EXPECT_EQ(geracao->Edit3->Text(), "1");
    EXPECT_EQ(geracao->Label7->Caption(), "VENDA");
    EXPECT_EQ(geracao->DataEmissao->Date(), QDate(2026, 3, 2));
    EXPECT_EQ(geracao->DataSaida->Date(), QDate(2026, 3, 2));
    EXPECT_TRUE(geracao->b_executa->Enabled());
    // Adiciona, Remove and Nova Nota stay off until there is a note to work on.
    for (ui::SpeedButton* b : {geracao->SpeedButton1, geracao->SpeedButton2, geracao->SpeedButton3})
        EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    // Goods still to put on notes, by product name.
    QStringList produtos;
    // Walks the dialog's own query, so the cursor ends past the last row. The order of the result
    // matters too: the comparison fails if the goods are not sorted by name.
    for (geracao->Q_Item_Pedido.First(); !geracao->Q_Item_Pedido.Eof(); geracao->Q_Item_Pedido.Next())
        produtos << geracao->Q_Item_Pedido.FieldByName("DESCRICAO")->AsString() + "=" +
                        geracao->Q_Item_Pedido.FieldByName("QUANTIDADE")->AsString();
    EXPECT_EQ(produtos, QStringList({"ALCATRA=2", "ALCATRA PECA=2", "KIT COSTELA=2", "PICANHA=1", "TRASEIRO C/ OSSO=3"}));
    EXPECT_TRUE(geracao->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Gera_Nota_Saida.png")));
}

TEST_F(GeraNotaTeste, AListWithoutOrdersLeavesGerarNotaOff) {
    // A second list has to exist to receive the order that is taken away from the ticked one.
    Romaneio(5002, 1, "02/03/2026 09:00", "ABC1D23", "L2");
    AbreEMarca(5001);
    // The list lost its order since it was listed.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5002");
    // Built here instead of through AbreGeracao, because the order must move after the list was
    // ticked and before the dialog opens.
    geracao = new TF_Gera_Nota_Saida(tela);
    geracao->ShowForm();
    EXPECT_FALSE(geracao->b_executa->Enabled());
}

TEST_F(GeraNotaTeste, GerarNotaRefusesInItsOrderAndWritesNothing) {
    // One refusal: the preparation, the customer and category typed, and the exact message with
    // its dialog type.
    struct Caso {
        const char* caso;
        const char* preparo;
        const char* cliente;
        const char* categoria;
        const char* mensagem;
        ui::TMsgDlgType tipo;
    };
    // The latest row of the blocking history decides, and on equal dates the higher key: key 8
    // with B beats key 3 with D although it was inserted first. In the registry case the
    // attachment ends in 00000701 while the note is for order 700, so it does not count.
    const Caso casos[] = {
        {"empty customer", "", "", "1", "É necessário digitar os parâmetros corretamente! ", ui::mtError},
        {"empty category", "", "2001", "", "É necessário digitar os parâmetros corretamente! ", ui::mtError},
        {"latest blocking row is B, older ones free",
         "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
         "(1, 2002, TO_DATE('01/02/2026', 'DD/MM/YYYY'), 'D');"
         "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
         "(2, 2002, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')",
         "2002", "1", "Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError},
        {"two rows of the latest date: the higher key (B) decides",
         "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
         "(8, 2002, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B');"
         "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
         "(3, 2002, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'D')",
         "2002", "1", "Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError},
        {"tax-registry query required and missing for the order",
         "UPDATE VELDA_VEN.PARAMETROS SET CONSULTA_SINTEGRA_ZIZEVIDI = 1 WHERE CODIGO_EMPRESA = 1;"
         "INSERT INTO VELDA_FIN.ANEXO_CLIENTE (ID_ANEXO_CLIENTE, CODIGO_CLIENTE, OBSERVACAO) VALUES "
         "(1, 2001, 'CONSULTA SINTEGRA EM 01/03/2026 PEDIDO00000701')",
         "2001", "1", "Cliente sem consulta no Sintegra para este Pedido!", ui::mtError},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Restaura();
        for (const QString& s : QString::fromUtf8(c.preparo).split(u';', Qt::SkipEmptyParts)) Sql(s);
        AbreGeracao();
        // Typing replaces the customer and category the dialog proposed on opening; an empty text
        // clears the field, which is what the first two cases need.
        Digita(geracao->Edit2, QString::fromLatin1(c.cliente));
        Digita(geracao->Edit3, QString::fromLatin1(c.categoria));
        // Cleared after the typing, so that the comparison below sees the messages of Gerar Nota
        // alone.
        dialogs.ClearCalls();
        UserClick(*geracao->b_executa);
        // The whole list is compared, so a second message would fail as well; the trailing blanks
        // in some texts are part of the match.
        ASSERT_EQ(dialogs.Texts(), QStringList(QString::fromUtf8(c.mensagem)));
        EXPECT_EQ(dialogs.Calls()[0].type, c.tipo);
        EXPECT_EQ(Notas(), 0);
        // The button stays on after a refusal, so the clerk can correct the fields and try again.
        EXPECT_TRUE(geracao->b_executa->Enabled());
    }
}

TEST_F(GeraNotaTeste, ACustomerWithoutBlockingRowsOrWithTheQueryAttachedPasses) {
    // The registry query is compulsory here, so the note passes only because the attachment ends
    // in 00000700, the key of the order being invoiced. No blocking row is inserted for the
    // customer, which must count as free.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONSULTA_SINTEGRA_ZIZEVIDI = 1 WHERE CODIGO_EMPRESA = 1");
    // Characters 39 to 46 hold the order's key.
    Sql("INSERT INTO VELDA_FIN.ANEXO_CLIENTE (ID_ANEXO_CLIENTE, CODIGO_CLIENTE, OBSERVACAO) VALUES "
        "(1, 2001, 'CONSULTA SINTEGRA EM 01/03/2026 PEDIDO00000700')");
    AbreGeracao();
    GeraNota(QStringLiteral("2001"));
    EXPECT_EQ(Notas(), 1);
}

TEST_F(GeraNotaTeste, ANoteOfTheCustomerOnTheSameDateAsksAndNoWritesNothing) {
    // The existing note belongs to company 2 while the list is of company 1: the question depends
    // on customer and date, not on the company.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, DATA_EMISSAO) "
        "VALUES (1, 2, 10, 2001, TO_DATE('02/03/2026', 'DD/MM/YYYY'))");
    AbreGeracao();
    dialogs.Answer(ui::mrNo);
    Digita(geracao->Edit2, "2001");
    UserClick(*geracao->b_executa);
    EXPECT_EQ(dialogs.Texts(), QStringList("Já existe Nota para o cliente nesta data! Deseja continuar?"));
    // The one note is the row inserted above; after No the key is still 0, so no header was begun.
    EXPECT_EQ(Notas(), 1);
    EXPECT_EQ(geracao->sequencial_nota_saida, 0);

    // The same dialog goes on after the No, and with Yes the second note is written beside the
    // first.
    dialogs.Answer(ui::mrYes);
    GeraNota(QStringLiteral("2001"));
    EXPECT_EQ(Notas(), 2);
}

TEST_F(GeraNotaTeste, AnItemOfTheOpenBalanceTakesItsBoxesAndOneMoreIsRefused) {
    AbreGeracao();
    // One piece more than the 3 shipped: refused with the balance, nothing written, no weight counted.
    bool ficou = false;
    // The callable runs while the product dialog is open. It returns mrNone because B_Sair has
    // already closed the form, and it hands its finding out through ficou, which stays false if
    // the dialog never came up.
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Gera_Nota_Saida_Produto&>(f);
        Produto(QStringLiteral("101"), QStringLiteral("4"))(f);
        // Read straight after the refused save and before leaving: the dialog must still be modal,
        // so that the quantity can be corrected.
        ficou = d.Modal();
        dialogs.Answer(ui::mrNo);  // "Dados alterados..."
        UserClick(*d.B_Sair);
        return int(ui::mrNone);
    });
    EXPECT_TRUE(ficou);
    ASSERT_GE(dialogs.Texts().size(), 1);
    EXPECT_EQ(dialogs.Texts()[0], "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 3");
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg)[0].type, ui::mtInformation);
    // The refusal has to come before any write: no item, no box marked and no weight in the
    // header.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 0);
    EXPECT_TRUE(Distribuidas().isEmpty());
    EXPECT_EQ(Nota("PESO_BRUTO"), 0);

    // The open balance itself is saved: its three boxes go to the item, the weights count once.
    Adiciona(Produto(QStringLiteral("101")));
    const QString item = Valor("SELECT ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toString();
    // With an empty key the expected texts would shrink to "1:" and so on, and could match boxes
    // that belong to no item.
    ASSERT_FALSE(item.isEmpty());
    EXPECT_EQ(Distribuidas(), QStringList({"1:" + item, "2:" + item, "3:" + item}));
    // The weight reads 31,5 with a comma because the database turns the number into text here; the
    // Nota calls below compare it as a number.
    EXPECT_EQ(Valor("SELECT QUANTIDADE || '|' || PESO || '|' || VALOR_UNITARIO || '|' || VALOR_UNITARIO_PAUTA || '|' || "
                    "TIPO_UNIDADE_MEDIDA || '|' || CODIGO_SITUACAO_TRIBUTARIA || '|' || CODIGO_NATUREZA_OPERACAO "
                    "FROM VELDA_VEN.ITEM_SAIDA_PRODUTO")
                  .toString(),
              // Gross 33 less packaging 1.5; the reference price of table 5 (Utiliza Pauta).
              "3|31,5|25|25|P|000|5101");
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 33);
    EXPECT_DOUBLE_EQ(Nota("PESO_LIQUIDO"), 31.5);
    // 31,5 kg x 25 plus the order's freight of 10.
    EXPECT_DOUBLE_EQ(Nota("TOTAL_PRODUTOS"), 787.5);
    EXPECT_DOUBLE_EQ(Nota("VALOR_TOTAL"), 797.5);
    // Nova Nota becomes available once the note has an item.
    EXPECT_TRUE(geracao->SpeedButton3->Enabled());
    // "Peso Total Distribuído" of the list.
    EXPECT_EQ(geracao->Q_Peso_Romaneio.FieldByName("PESO")->AsFloat(), 31.5);
}

TEST_F(GeraNotaTeste, AKitTakesBoxesOfBothChildrenAndAProductWithoutBoxesItsSubstitutes) {
    AbreGeracao();
    // The codes typed in the dialog are not the product keys: 301 is product 3 and 501 is product
    // 6, which the lookup below relies on.
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), Produto(QStringLiteral("301")));
    Adiciona(Produto(QStringLiteral("501")));
    // Finds the item by its product, since the two items get their keys from the database and the
    // box list needs both.
    auto item = [this](int produto) {
        return Valor(QStringLiteral("SELECT ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = %1")
                         .arg(produto))
            .toString();
    };
    const QString kit = item(3), alcatra = item(6);
    ASSERT_FALSE(kit.isEmpty());
    ASSERT_FALSE(alcatra.isEmpty());
    // Two kits: one box of the first child per kit, two of the second; the weightless own box of the
    // product stays free and the substitute's two boxes go instead.
    EXPECT_EQ(Distribuidas(), QStringList({"11:" + kit, "12:" + kit, "13:" + kit, "14:" + kit, "15:" + kit, "16:" + kit,
                                           "22:" + alcatra, "23:" + alcatra}));
    EXPECT_EQ(Valor("SELECT PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = 3").toDouble(), 24.2);
    // The substitute's gross 17 less its packaging 0.8 and the own box's 0.3.
    EXPECT_EQ(Valor("SELECT PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = 6").toDouble(), 15.9);
    // The header adds up both items: gross 25 and 17 make 42, net 24.2 and 15.9 make 40.1.
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 25 + 17);
    EXPECT_DOUBLE_EQ(Nota("PESO_LIQUIDO"), 24.2 + 15.9);
}

TEST_F(GeraNotaTeste, AProductWithoutIcmsGroupOrNotOnTheListIsRefused) {
    AbreGeracao();
    QStringList dentro;
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Gera_Nota_Saida_Produto&>(f);
        ui::testing::UserFocus(*d.DBEdit1);
        ui::testing::UserType(*d.DBEdit1, "999");
        // Leaving the code field triggers the check that the product is on the list, so 999 is
        // refused before anything is saved.
        ui::testing::UserFocus(*d.DBEdit2);
        // Collected before the calls are cleared, so that the second message is added to the
        // first.
        dentro << dialogs.Texts();
        dialogs.ClearCalls();
        // Selects the refused code so that typing replaces it; otherwise 205 would be added to
        // 999.
        d.DBEdit1->SelectAll();
        ui::testing::UserType(*d.DBEdit1, "205");
        ui::testing::UserFocus(*d.DBEdit2);
        // Product 205 is on the list, so it passes the first check; the missing ICMS group shows
        // up on saving.
        UserClick(*d.B_Grava);
        dentro << dialogs.Texts();
        // Leaving with unsaved entries asks a question; No lets the dialog close without storing
        // them.
        dialogs.Answer(ui::mrNo);
        UserClick(*d.B_Sair);
        return int(ui::mrNone);
    });
    EXPECT_EQ(dentro, QStringList({"Este produto não pertence a este pedido! ",
                                   "Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! "}));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 0);
    EXPECT_TRUE(Distribuidas().isEmpty());
}

TEST_F(GeraNotaTeste, RemovingAnItemFreesExactlyItsBoxesAndLowersTheWeights) {
    AbreGeracao();
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), Produto(QStringLiteral("101")));
    Adiciona(Produto(QStringLiteral("301")));
    // Three boxes of product 101 and six of the kit. The number is fixed here so that the removal
    // below is known to free six of them.
    ASSERT_EQ(Distribuidas().size(), 9);
    // The kit is the current (last added) item.
    geracao->Q_Item_Saida.Locate("SEQUENCIAL_PRODUTO", 3);
    dialogs.Answer(ui::mrYes);
    UserClick(*geracao->SpeedButton2);
    EXPECT_EQ(dialogs.Texts().last(), "Deseja excluir registro?");
    // The header lost the kit's weights (its boxes' gross 25, net 24,2) and its value.
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 33);
    EXPECT_DOUBLE_EQ(Nota("PESO_LIQUIDO"), 31.5);
    EXPECT_DOUBLE_EQ(Nota("TOTAL_PRODUTOS"), 787.5);
    // Without the rollback, the queries on this same connection would also see a removal that was
    // never committed.
    conexao->rollback();  // the removal was committed
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = 3").toInt(), 0);
    const QString item = Valor("SELECT ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toString();
    EXPECT_EQ(Distribuidas(), QStringList({"1:" + item, "2:" + item, "3:" + item}));
    // Counts over the whole table, so a box still pointing at the deleted item would show up as a
    // fourth row.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO IS NOT NULL").toInt(), 3);
    // The next item counts from there.
    Adiciona(Produto(QStringLiteral("301")));
    // Adding the kit again must start from the lowered weights: 33 and 25 make 58. Had the removal
    // left the old total, the header would read 83.
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 33 + 25);
    EXPECT_DOUBLE_EQ(Nota("PESO_LIQUIDO"), 31.5 + 24.2);
    geracao->Q_Item_Saida.Locate("SEQUENCIAL_PRODUTO", 3);

    // No to the question removes nothing.
    dialogs.Answer(ui::mrNo);
    UserClick(*geracao->SpeedButton2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 2);
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 33 + 25);
}

TEST_F(GeraNotaTeste, ClosingDeletesEmptyNotesAndUndoesTheInvoicingOfAListWithoutNotes) {
    AbreGeracao();
    // No product is passed, so the note has a header and no items, which makes it an empty one for
    // the closing.
    GeraNota(QStringLiteral("2001"));
    ASSERT_EQ(Notas(), 1);
    // "Deseja Sair?" answered No: nothing runs.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    UserClick(*geracao->B_Sair);
    EXPECT_TRUE(geracao->Visible());
    // A single call shows that the closing stopped at the question; No is also its default result,
    // so the harmless choice is the preselected one.
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "Deseja Sair?");
    EXPECT_EQ(dialogs.Calls()[0].caption, "Confirmação");
    EXPECT_EQ(dialogs.Calls()[0].defaultResult, ui::mrNo);
    EXPECT_EQ(Notas(), 1);

    // Yes: the empty note goes, the list has no note left and its invoicing is undone (order back to 'A').
    dialogs.Answer(ui::mrYes);
    UserClick(*geracao->B_Sair);
    // Rolls back before reading, so the deleted note and the order's return to A are known to be
    // committed.
    conexao->rollback();
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700").toString(), "A");
    // The flag tells the caller that the list is no longer invoiced; in the next test, where
    // closing is refused, it stays false.
    EXPECT_TRUE(geracao->FaturamentoDesfeito);
    EXPECT_FALSE(geracao->Visible());
}

TEST_F(GeraNotaTeste, ClosingWithFewerNotesThanOrdersIsRefusedAfterEmptyNotesWentAway) {
    // A second invoiced order on list 5001 means that the list needs two notes.
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO) "
        "VALUES (701, '701', 1, 1, 900, 900, 5001, 'F', 2)");
    AbreGeracao();
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), Produto(QStringLiteral("101")));
    UserClick(*geracao->SpeedButton3);  // Nova Nota
    // This makes two notes for two orders, but closing deletes the empty one first and counts
    // afterwards: 1 is less than 2. Counting before deleting would have let the dialog close.
    GeraNota(QStringLiteral("900"));    // left without items
    ASSERT_EQ(Notas(), 2);
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    UserClick(*geracao->B_Sair);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Deseja Sair?", "Quantidade de Notas inferior à Quantidade de Pedidos! "}));
    EXPECT_EQ(dialogs.Calls()[1].type, ui::mtError);
    EXPECT_TRUE(geracao->Visible());
    // The deletion survives the rollback although closing was refused, so it is committed before
    // the notes are counted. The orders keep their F.
    conexao->rollback();
    EXPECT_EQ(Notas(), 1);
    EXPECT_FALSE(geracao->FaturamentoDesfeito);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700").toString(), "F");
}

TEST_F(GeraNotaTeste, NovaNotaTaxesTheNoteAndStartsOverForTheNextCustomer) {
    AbreGeracao();
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), Produto(QStringLiteral("101")));
    // Kept now, to find the tax row and to compare the key after Nova Nota.
    const double primeira = geracao->sequencial_nota_saida;
    UserClick(*geracao->SpeedButton3);
    // The note's ICMS line over its items.
    EXPECT_EQ(Valor(QStringLiteral("SELECT BASE_CALCULO FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                        .arg(primeira))
                  .toDouble(),
              787.5);
    // The customer is cleared for the next note while the category stays.
    EXPECT_EQ(geracao->Edit2->Text(), "");
    EXPECT_EQ(geracao->Edit3->Text(), "1");
    EXPECT_TRUE(geracao->b_executa->Enabled());
    EXPECT_FALSE(geracao->SpeedButton1->Enabled());
    // Nova Nota does not reset the key: it still names the finished note until the next header is
    // written, so a nonzero key does not mean that a new note was begun.
    EXPECT_EQ(geracao->sequencial_nota_saida, primeira);
    // The goods list shows what is left.
    EXPECT_FALSE(geracao->Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", 1));
}

TEST_F(GeraNotaTeste, ARefusedQuantityCorrectedInTheDialogIsSavedAndWeighedOnce) {
    AbreGeracao();
    QStringList vistas;
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Gera_Nota_Saida_Produto&>(f);
        // Asks for 4 pieces against a balance of 3, so the first save is refused and the dialog
        // stays open for the second.
        Produto(QStringLiteral("101"), QStringLiteral("4"))(f);
        // Copied before the second save, so that the check below covers the messages of the
        // refused one.
        vistas = dialogs.Texts();
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Gera_Nota_Saida_Produto.png")));
        // Still open: the clerk lowers the quantity to the balance and saves again.
        ui::testing::UserFocus(*d.DBEdit2);
        // The refused 4 must be selected, or typing would add the 3 to it.
        d.DBEdit2->SelectAll();
        ui::testing::UserType(*d.DBEdit2, "3");
        ui::testing::UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    EXPECT_EQ(vistas, QStringList("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 3"));
    const QString item = Valor("SELECT ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toString();
    ASSERT_FALSE(item.isEmpty());
    // One row and a weight of 33, not 66: the refused attempt left neither a pending record nor a
    // weight behind for the second save to repeat.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 1);
    EXPECT_EQ(Distribuidas(), QStringList({"1:" + item, "2:" + item, "3:" + item}));
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 33);
    EXPECT_DOUBLE_EQ(Nota("PESO_LIQUIDO"), 31.5);
}

TEST_F(GeraNotaTeste, AProductWithoutFreeBoxesOrSubstitutesIsSavedWithoutWeight) {
    // The picanha's only box went to another note already; the product has no substitute.
    Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1 WHERE SEQUENCIAL_PRODUTO = 2");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = 999 WHERE ID_ITEM_PEDIDO_LOTE = 31");
    // Committed, so that a rollback while the dialog works cannot undo the preparation.
    conexao->commit();
    AbreGeracao();
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), Produto(QStringLiteral("205")));
    // Finding no box is no reason to refuse: the item keeps its quantity of 1 with weight 0, and
    // box 31 stays with item 999.
    EXPECT_EQ(Valor("SELECT QUANTIDADE || '|' || PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toString(), "1|0");
    EXPECT_EQ(Distribuidas(), QStringList("31:999"));
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 0);
    EXPECT_DOUBLE_EQ(Nota("PESO_LIQUIDO"), 0);
}

TEST_F(GeraNotaTeste, DetalhesMarksTheListDistributedTaxesTheNoteAndShowsTheListsNotes) {
    AbreGeracao();
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), Produto(QStringLiteral("101")));
    // Reset first, so that the true expected below must come from the click.
    tela->distribuido = false;
    ASSERT_NE(F_Nota_Faturada, nullptr);
    int mostradas = 0;
    // The value -1 cannot be a row count, so it shows that the handler never ran.
    double tributadas = -1;
    // The tax rows are counted while the notes window is open; after the click it could no longer
    // be told whether they were written before or after it was shown.
    dialogs.OnModal("TF_Nota_Faturada", [&](ui::Form&) {
        ++mostradas;
        tributadas = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                               .arg(geracao->sequencial_nota_saida))
                         .toDouble();
        return int(ui::mrOk);
    });
    UserClick(*geracao->b_Detalhe);
    EXPECT_EQ(mostradas, 1);
    EXPECT_TRUE(tela->distribuido);
    // The note was taxed before the list was shown.
    EXPECT_EQ(tributadas, 1);
    EXPECT_EQ(erros, QStringList());
}

TEST_F(GeraNotaTeste, AListMarkedForDistributionIsSplitByProductOverAllItsOrders) {
    // A second order of the butcher on the list, with two more boxes of the hindquarter.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5001");
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SITUACAO, EXPEDIDO, ORDEM_CARREGAMENTO) "
        "VALUES (701, '701', 1, 1, 900, 900, 5001, 'F', 1, 2)");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, VALOR_UNITARIO, DESCONTO, EXPEDIDO) "
        "VALUES (7011, 701, 1, 'P', 2, 2, 2, 21, 5, 1)");
    // Gross 6 and 7 with packaging of 0.2 each: the two boxes add 13 gross and 12.6 net to the
    // hindquarter.
    Caixa(41, 7011, 1, 6, 0.2);
    Caixa(42, 7011, 1, 7, 0.2);
    // Committed for the same reason as above: the second order must outlast a rollback.
    conexao->commit();
    AbreGeracao();
    // The reference prices are compulsory; the orders' agents are the lookup's.
    EXPECT_TRUE(geracao->CheckBox1->Checked());
    EXPECT_FALSE(geracao->CheckBox1->Enabled());
    // Two rows stand under key 0, the lowest with number 900, the agent of the order inserted
    // here.
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || MIN(NUMERO) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toString(), "2/900");
    QStringList produtos;
    for (geracao->Q_Item_Pedido.First(); !geracao->Q_Item_Pedido.Eof(); geracao->Q_Item_Pedido.Next())
        produtos << geracao->Q_Item_Pedido.FieldByName("DESCRICAO")->AsString() + "=" +
                        geracao->Q_Item_Pedido.FieldByName("QUANTIDADE")->AsString();
    // The hindquarter is one line for both orders, 3 and 2 pieces making 5; the other goods are
    // unchanged.
    EXPECT_EQ(produtos, QStringList({"ALCATRA=2", "ALCATRA PECA=2", "KIT COSTELA=2", "PICANHA=1", "TRASEIRO C/ OSSO=5"}));

    // The five pieces of both orders, at the reference price and without the orders' discount.
    GeraNota(QStringLiteral("2001"), QStringLiteral("1"), Produto(QStringLiteral("101")));
    // The weight is 31.5 plus 12.6, or 44,1. The price is the reference 25 instead of the second
    // order's 21, and its discount of 5 becomes 0.
    EXPECT_EQ(Valor("SELECT QUANTIDADE || '|' || PESO || '|' || VALOR_UNITARIO || '|' || DESCONTO "
                    "FROM VELDA_VEN.ITEM_SAIDA_PRODUTO")
                  .toString(),
              "5|44,1|25|0");
    const QString item = Valor("SELECT ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toString();
    // The one item takes boxes from both orders, 1 to 3 and 41 and 42, so their gross weights of
    // 33 and 13 make the 46 of the header and nothing of the product is left to put on a note.
    EXPECT_EQ(Distribuidas(), QStringList({"1:" + item, "2:" + item, "3:" + item, "41:" + item, "42:" + item}));
    EXPECT_DOUBLE_EQ(Nota("PESO_BRUTO"), 46);
    EXPECT_FALSE(geracao->Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", 1));
}
