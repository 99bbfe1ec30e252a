// "&Importar" of the first-generation import screen: its boxes without the note number, the titles
// against the items' values at cents, one item per material, the direct-application cost rows of the
// listed orders, the note's tax lines, and the end after the commit.

#include "incoming/tests/xml/GravacaoXmlTeste.h"
#include <QTemporaryDir>
#include <functional>

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using gravacao_xml::kHoje;

// The cases lay out database rows with Sql and document rows with Item, Poe and Titulo, run the
// import through Grava, then check both the recorded boxes and the tables. Grava gives an empty
// string when the save went through, "abort" when it stopped after showing a box, and the error's
// own text otherwise. Poe writes into the current row of RxMemoryData, so it has to follow the
// Item it changes or a move of the cursor. Changes to the category table are seen once
// q_CategoriaEntrada is closed and opened again.
class GravacaoV1 : public gravacao_xml::GravacaoXmlTeste<TF_Nota_Entrada_DE_PARA_Produtos> {};

// Joins rows or box texts into one std::string that gtest prints readably on a mismatch. The bar
// stands only between entries, so an expected row without it also demands that a single row came
// back.
std::string J(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// One cent decides the first case: 99.99 against 100.00 is refused. The second must pass although
// 10.10 + 20.20 as doubles is not exactly 30.30, so comparing the raw sums for equality would
// break it.
TEST_F(GravacaoV1, TheTitlesAreComparedWithTheItemsAtCents) {
    const struct {
        std::vector<double> itens, titulos;
        bool aceita;
    } casos[] = {
        {{100.00}, {99.99}, false},
        {{10.10, 20.20}, {30.30}, true},  // exact float sums differ: 30.299999... against 30.3
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aceita);
        // The items go before the note they belong to, and the commit keeps a rollback in the next
        // save from bringing the rows back.
        Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
        conexao->commit();
        // Item and Titulo add to what is there, so without this the second case would still hold
        // the item of 100.00 and the title of 99.99.
        t->RxMemoryData.EmptyTable();
        t->RxMTitulos.EmptyTable();
        int dia = 5;
        // 10.10 goes to material 10 and the other values to 11, which keeps the second case at two
        // items instead of one merged item of 30.30.
        for (double v : c.itens) Item({v == 10.10 ? "10" : "11", v, 1});
        for (double v : c.titulos) Titulo(v, dia++);
        // The recorded boxes pile up over the rounds; cleared here, the list compared below holds
        // those of this save alone.
        dialogs.ClearCalls();
        if (c.aceita) {
            EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
            EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 1);
        } else {
            EXPECT_EQ(Grava(), QStringLiteral("abort"));
            // Comparing the whole list, not just the last box, also shows that no second box
            // followed the refusal.
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Valor dos Títulos não confere com os itens da nota.")});
            EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
            EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
        }
    }
}

// Two refusals run on one screen: first the entity, then the quantity. The second part puts the
// entity right again, so that its box can come from the quantity alone.
TEST_F(GravacaoV1, RefusalsAreBoxesWithoutTheNoteNumberAndWriteNothing) {
    // An entity that is no supplier.
    Item({"10", 100, 1});
    // No supplier row is set up here for entity 99, while 10 is the entity the part below goes
    // back to.
    t->IdEntidade = 99;
    EXPECT_EQ(Grava(), QStringLiteral("abort"));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.")});
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
    // A return with a merged quantity of 0 is not exempt.
    t->IdEntidade = 10;
    // Entity 10 gets a customer row before the category becomes a return, so the box expected
    // below is about the quantity and not about the entity.
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (700, 10)");
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 1");
    conexao->commit();
    // The open query still holds the category row as it was fetched; reopened, it shows DEVOLUCAO
    // = 1.
    t->q_CategoriaEntrada.Close();
    t->q_CategoriaEntrada.Open();
    // Overwrites the quantity of the single item, so the sum for material 10 is 0 as well.
    Poe("QuantidadeConvertida", 0.0);
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QStringLiteral("abort"));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                   "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                                   "quantidade esteja preenchida! Por Favor Verifique os itens!")});
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
    // The supplier mappings are written by the same import, so a refusal must leave that table
    // empty too.
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.MATERIAL_FORNECEDOR")), 0);
}

// Two saves on one screen: the first merges two rows of material 10 into one item, the second
// stores an item with a credited IPI. The number of the first note is kept for the check of the
// tax calls at the end.
TEST_F(GravacaoV1, OneItemPerMaterialTheTaxLinesOnceAndTheEndAfterTheCommit) {
    Item({"10", 60, 6});
    Item({"10", 40, 4});
    for (double base : {60.0, 40.0}) {
        // Both rows carry material 10, so the value is what tells them apart. Locate makes the row
        // current, and the three Poe calls below then write into it.
        t->RxMemoryData.Locate(QStringLiteral("ProdutoValor"), base);
        Poe("AliquotaIcms", 12.0);
        Poe("BaseCalculoIcms", base);
        // Gives 7.20 on the base of 60 and 4.80 on 40, which the merged item must add up to 12.
        Poe("ValorIcms", base * 0.12);
    }
    // A single title for the sum of both rows, 60 + 40.
    Titulo(100, 5);
    EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Dados Importados com sucesso.")});
    // The import must have ended its transaction by itself; nothing in the case commits for it.
    EXPECT_FALSE(Data_Base().InTransaction());
    // Read now because the note is deleted further down, while the list of tax calls checked at
    // the end still names it.
    const double nota = Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA")).toDouble();
    // Quantities add up to 6 + 4 = 10 and values to 60 + 40 = 100, so the unit value is 100 / 10 =
    // 10. The ICMS bases and amounts are summed too, but the rate stays 12 and does not become 24.
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, ALIQUOTA_ICMS_NFE, "
                                      "BASE_CALCULO_ICMS_ST FROM VELDA_MAT.ITEM_ENTRADA"))),
              "10;10;10;100;100;12;12;100");
    // The tax package booked the item: its ICMS of 12 % on 100,00 under 1102 taxed, and the IPI (053) and
    // PIS/COFINS (70) bases of 100,00 of its untaxed situations as exempt.
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
                                      "BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM FROM VELDA_MAT.TRIBUTACAO_ENTRADA "
                                      "ORDER BY CODIGO_TIPO_IMPOSTO"))),
              "1;1102;1;100;12;12;A | 2;1102;2;100;0;0;A | 3;1102;2;100;0;0;A | 4;1102;2;100;0;0;A");
    // A credited IPI (tax type 1) keeps the document's value only in VALOR_IPI_NFE.
    Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
    // The title of 100 is not entered again for the second save; the new item has the same value
    // of 100.
    Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
    t->RxMemoryData.EmptyTable();
    // The fourth value is the item's IPI situation; 050 is the credited one.
    Item({"11", 100, 1, "050"});
    Poe("ValorIPI", 5.0);
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
    // The IPI of 5 is added to neither base: both stay at the item's 100, and VALOR_IPI is 0
    // because the amount is credited.
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT VALOR_IPI, CREDITA_IPI, VALOR_IPI_NFE, BASE_CALCULO_IPI, BASE_CALCULO_ICMS_ST "
                                      "FROM VELDA_MAT.ITEM_ENTRADA"))),
              "0;1;5;100;100");
    // The tax routine leaves the note numbers it was called with in the connection's package
    // state. Two saves gave two entries, so the two rows merged in the first save caused one call.
    // The size is asserted before the list is indexed.
    const QVariantList chamadas = conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas).toList();
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_DOUBLE_EQ(chamadas[0].toDouble(), nota);
    // Closed, not freed: the caller releases the screen.
    ui::TCloseAction acao = ui::caHide;
    // The action goes in as caHide and must come out unchanged. The fixture's smart pointer still
    // owns the screen, so a close that also freed it would release it twice.
    t->FormClose(*t, acao);
    EXPECT_EQ(acao, ui::caHide);
    EXPECT_FALSE(t->Visible());
}

// The same item of value 100, quantity 10 and discount 10 is saved under two categories. With 20
// converted units the unit value is 100 / 20 = 5 and the total 100 - 10 = 90, so quantity times
// unit value gives 100, not the stored total.
TEST_F(GravacaoV1, QuantitiesAndUnitValueOfTheFirstGeneration) {
    const struct {
        bool complemento;
        // Ends up in QUANTIDADE and QUANTIDADE_UND, while QUANTIDADE_CONVERSAO keeps the
        // document's 10. In the complement case it is 0 and cannot serve as divisor, so the whole
        // 100 becomes the unit value.
        double convertida;
        const char* esperado;  // QUANTIDADE; QUANTIDADE_CONVERSAO; QUANTIDADE_UND; VALOR_UNITARIO; VALOR_TOTAL
    } casos[] = {
        {false, 20, "20;10;20;5;90"},   // the value before the discount over C
        {true, 0, "0;10;0;100;90"},     // a complement note of no quantity: its value as unit value
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
        // Without a WHERE the switch reaches the whole category table, whichever row the screen
        // has chosen.
        Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = %1").arg(c.complemento ? 1 : 0));
        t->q_CategoriaEntrada.Close();
        t->q_CategoriaEntrada.Open();
        t->RxMemoryData.EmptyTable();
        // No title is entered in this case, and the save still goes through.
        Item({"10", 100, 10});
        Poe("QuantidadeConvertida", c.convertida);
        Poe("DescontoItem", 10.0);
        dialogs.ClearCalls();
        // Asserted, since the row comparison below has nothing to look at after a refused save.
        ASSERT_EQ(Grava(), QString()) << J(dialogs.Texts());
        EXPECT_EQ(J(Linhas(QStringLiteral("SELECT QUANTIDADE, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL "
                                          "FROM VELDA_MAT.ITEM_ENTRADA"))),
                  c.esperado);
    }
}

// The tax routine fails when the note is already under way, so empty tables afterwards can come
// only from the rollback. The error reaches the caller without the prefix that the
// second-generation screen puts in front of its own.
TEST_F(GravacaoV1, AFailureAfterTheHeaderUndoesEverythingAndIsRaisedAsItCame) {
    // A text stored under this key makes the tax routine fail with that text.
    conexao->packageState(hostdb::routines::kFalhaGeraTributacaoItem) = QStringLiteral("TRIBUTACAO INDISPONIVEL");
    Item({"10", 100, 1});
    const QString erro = Grava();
    // Containment leaves room for text around the message; the next check then rules out the one
    // prefix that must not be there.
    EXPECT_TRUE(erro.contains(QStringLiteral("TRIBUTACAO INDISPONIVEL"))) << erro.toStdString();
    EXPECT_FALSE(erro.startsWith(QStringLiteral("Importação não realizada!"))) << erro.toStdString();
    // Neither the success box nor a refusal may be shown, as the error itself carries the message.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    EXPECT_FALSE(Data_Base().InTransaction());
    // The supplier mapping is counted as well, because it belongs to the same transaction as the
    // note and its item.
    for (const char* tabela : {"VELDA_MAT.NOTA_ENTRADA", "VELDA_MAT.ITEM_ENTRADA", "VELDA_MAT.MATERIAL_FORNECEDOR"})
        EXPECT_EQ(Conta(QString::fromLatin1(tabela)), 0) << tabela;
}

// The cases spoil one field at a time on an otherwise valid screen and expect the one box that
// belongs to it. The item is there from the start, so a missing item cannot be the reason for a
// refusal.
TEST_F(GravacaoV1, TheDateAndCategoryChecksComeFirstInTheirOrder) {
    Item({"10", 100, 1});
    const struct {
        // Runs after the valid values have been put back, and reaches the fixture's screen through
        // the reference capture.
        std::function<void()> prepara;
        const char* texto;
    } casos[] = {
        {[&] { t->edt_Data->SetText(QString()); }, "Operação não realizada! Data Entrada deve ser informada"},
        {[&] { t->edt_Data->SetDate(kHoje.addDays(1)); }, "Operação não realizada! Data Entrada não pode ser superior a data atual."},
        {[&] { t->edt_DataEmi->SetText(QString()); },
         "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."},
        {[&] { t->edt_CategoriaEntrada->SetText(QStringLiteral("0")); },
         "Operação não realizada! Categoria de Entrada deve ser informada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Without these three lines the entry date emptied by the first case would stay empty, and
        // its box would come again in place of the later ones.
        t->edt_Data->SetDate(kHoje);
        t->edt_DataEmi->SetDate(kHoje.addDays(-2));
        t->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
        c.prepara();
        dialogs.ClearCalls();
        EXPECT_EQ(Grava(), QStringLiteral("abort"));
        // A single text in the list means that the import stopped at the first failed check.
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral(".:: Informação ::."));
    }
    // Counted once after the loop: no round deletes notes, so a note written by one of them would
    // still be here.
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
}

// The item's net value, 250 - 10 = 240, is shared out by the weight of the two orders: 60 of 100
// gives 144 and 40 of 100 gives 96. The orders' own values set the shares but not the amounts.
TEST_F(GravacaoV1, TwoListedOrdersSplitADirectApplicationItemsCost) {
    // The material is marked here and the imported row further down, so both sides agree on direct
    // application.
    Sql("UPDATE VELDA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 10");
    // Both orders are of 2024, company 1 and supplier 500, and differ just in their number.
    for (int o : {15, 16})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR, DIRETA) VALUES (2024, %1, 1, 500, 0)").arg(o));
    // Order 15 has 6 of the 10 units and 60 of the 100 in value. Both ratios are 60 %, so the case
    // does not tell by which of them the cost is split.
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (12811, 2024, 15, 10, 6, 10, 60)");
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (12812, 2024, 16, 10, 4, 10, 40)");
    // The request links an order item to its commitment and cost object: item 12811 of order 15
    // leads to 4101 and 71, item 12812 of order 16 to 4102 and 72.
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO) VALUES (12821, 12811, 4101, 71)");
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO) VALUES (12822, 12812, 4102, 72)");
    // Orders are listed one to a line as year/number; "2024/15" stands for ANO_ORDEM_COMPRA 2024
    // and NUMERO_ORDEM_COMPRA 15.
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/15"));
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/16"));
    // 250 differs from the orders' total of 100 on purpose: cost rows of 60 and 40 would show
    // values copied from the orders.
    Item({"10", 250, 10});
    Poe("AplicacaoDireta", 1);
    Poe("DescontoItem", 10.0);
    EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
    // The order of the boxes counts: success first, then the reminder, whose caption is the one
    // read through LastMessage below.
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{QStringLiteral("Dados Importados com sucesso."),
                           QStringLiteral("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota "
                                          "de entrada deverá ser informado a distribuição de custos do item.")}));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Importação XML"));
    // 60 % and 40 % of 250 less 10.
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR "
                                      "FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY CODIGO_EMPENHO"))),
              "10;1;4101;71;144 | 10;1;4102;72;96");
    // One delivery row for either listed order, although the note has a single item.
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ORDEM_COMPRA_ENTREGUE")), 2);
}

// Material 11 ends with two rows of the same code: 12902 goes from 999 to 11 and 12903 already had
// 11. Material 10 gets a new row without a code, shown as "-", because ABC has no digits.
TEST_F(GravacaoV1, EveryRowKeepsItsSuppliersCodeAndTheIssuersMappingIsRewrittenWithoutAGuard) {
    // Material 11 has two mappings of the issuer's supplier: the first is rewritten even though the
    // second already holds the code.
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
        "CODIGO_MATERIAL_FORNECEDOR) VALUES (12902, 500, 11, '999')");
    // This row already holds the code that the first one is about to receive.
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
        "CODIGO_MATERIAL_FORNECEDOR) VALUES (12903, 500, 11, '11')");
    Item({"11", 60, 6});
    // A supplier code without digits is no reason to skip the row.
    Item({"10", 40, 4});
    // Goes into the row of material 10, the one added last.
    Poe("ProdutoDe", QStringLiteral("ABC"));
    Titulo(100, 5);
    ASSERT_EQ(Grava(), QString()) << J(dialogs.Texts());
    // Sorted by sequence within the material, so the rewritten row 12902 stands before 12903.
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT CODIGO_FORNECEDOR, CODIGO_MATERIAL, NVL(CODIGO_MATERIAL_FORNECEDOR, '-') "
                                      "FROM VELDA_MAT.MATERIAL_FORNECEDOR ORDER BY CODIGO_MATERIAL, SEQUENCIAL_MATERIAL_FORNECEDOR"))),
              "500;10;- | 500;11;11 | 500;11;11");
}

// A CT-e refers to two documents, one without an access key and one with the key of a note the
// company issued itself. The first is stored with its typed data, the second through the outgoing
// note found by its key.
TEST_F(GravacaoV1, ACTesRelatedDocumentsAreWrittenAndTheNoteKeepsNoTypeOfThem) {
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1");
    // SEQUENCIAL_NOTA, 12905, is the number expected in the related row, not the ID 12904.
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, CODIGO_EMPRESA, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
        "VALUES (12904, '35240361585865000151550010000009991000000015', 1, 1, 12905)");
    t->q_CategoriaEntrada.Close();
    t->q_CategoriaEntrada.Open();
    // These fields and the XML below have to describe the same kind of document, as the fixture's
    // screen is turned into a CT-e by hand.
    t->TipoDocumento = QStringLiteral("CTe");
    t->nEspecie = QStringLiteral("CTE");
    t->Especie = QStringLiteral("57");
    // The text has to be in place before the document is made active on the next line.
    t->XMLDocument1.XML = QStringList{QStringLiteral("<cteProc><CTe><infCte Id=\"CTe1\"/></CTe></cteProc>")};
    t->XMLDocument1.SetActive(true);
    // Adds one related document. Series, date and value are the same for both calls, which shows
    // that a document found by its key drops them: its stored row has no series, number or date.
    auto doc = [&](const char* chave, const char* nota, const char* mod, const char* especie) {
        auto& d = t->RxMemoryDocRelacionados;
        d.Append();
        d.FieldByName(QStringLiteral("chaveacesso"))->SetAsString(QString::fromLatin1(chave));
        d.FieldByName(QStringLiteral("Nota"))->SetAsString(QString::fromLatin1(nota));
        d.FieldByName(QStringLiteral("Mod"))->SetAsString(QString::fromLatin1(mod));
        d.FieldByName(QStringLiteral("especie"))->SetAsString(QString::fromLatin1(especie));
        d.FieldByName(QStringLiteral("serie"))->SetAsString(QStringLiteral("1"));
        d.FieldByName(QStringLiteral("DataEmissao"))->SetAsString(QStringLiteral("01/03/2024"));
        d.FieldByName(QStringLiteral("Valor"))->SetAsString(QStringLiteral("50.00"));
        d.Post();
    };
    // With an empty key the typed number, series and date are kept, and the row gets type I.
    doc("", "101", "01", "NF");
    doc("35240361585865000151550010000009991000000015", "", "NFe", "NFe");
    Item({"10", 100, 1});
    Titulo(100, 5);
    ASSERT_EQ(Grava(), QString()) << J(dialogs.Texts());
    // The paper note as typed, the company's own outgoing note by its key.
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT TIPO, MODELO, NVL(CHAVE_ACESSO, '-'), NVL(NOTA_SAIDA_RELACIONADA, 0), NVL(SERIE, '-'), "
                                      "NVL(NUMERO_DOCUMENTO, 0), NVL(TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), '-') "
                                      "FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS"))),
              "I;NF;-;0;1;101;01/03/2024 | S;NFE;35240361585865000151550010000009991000000015;12905;-;0;-");
    // The related documents live in their own table; the note's field for their type stays null,
    // shown here as "-".
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT NVL(TIPO_DOCUMENTOS_RELACIONADOS, '-') FROM VELDA_MAT.NOTA_ENTRADA"))), "-");
}

// The statements build on one another, so their order matters. The user's row gives company 4, its
// deletion lets the payables setting of 3 through, and clearing that leaves the note's own company
// 1.
TEST_F(GravacaoV1, TheTitlesCollectionCompanyIsTheUsersThenThePayablesSettingThenTheCompany) {
    // Company 4 has to exist before the first statement names it as the user's collection company.
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC) VALUES (4, 'LOJA', 'SP', '61585865000313')");
    const struct {
        const char* preparo;
        double esperado;
    } casos[] = {
        {"INSERT INTO VELDA_FIN.PARAMETRO_LOCAL_COBRANCA VALUES (1, 4, 'DEMO')", 4},
        {"DELETE VELDA_FIN.PARAMETRO_LOCAL_COBRANCA", 3},
        {"UPDATE VELDA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = NULL", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        Sql(QString::fromLatin1(c.preparo));
        // Notes of earlier rounds stay; the titles must go, because the query below reads the
        // whole table.
        Sql("DELETE VELDA_FIN.TITULO_PAGAR");
        t->RxMemoryData.EmptyTable();
        t->RxMTitulos.EmptyTable();
        Item({"10", 100, 1});
        // 60 + 40 matches the item of 100, and the two different days give the query a fixed
        // order.
        Titulo(60, 5);
        Titulo(40, 6);
        dialogs.ClearCalls();
        ASSERT_EQ(Grava(), QString()) << J(dialogs.Texts());
        // QString::number turns 4.0 into "4", the way the column appears in the row text.
        const QString e = QString::number(c.esperado);
        EXPECT_EQ(Linhas(QStringLiteral("SELECT VALOR, CODIGO_EMPRESA_LOCAL FROM VELDA_FIN.TITULO_PAGAR ORDER BY DATA_VENCIMENTO")),
                  (QStringList{QStringLiteral("60;") + e, QStringLiteral("40;") + e}));
    }
}

// With the register open: its detail and item editor get the new note's items after the commit.
class GravacaoV1Registro : public GravacaoV1 {
  public:
    // The order matters: base fixture, rows, commit, rights and current company, and last the
    // register, which therefore opens on complete data.
    void SetUp() override {
        GravacaoV1::SetUp();
        for (const char* sql : {
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 1",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, "
                 "FLUXO_ENTRADA, ATIVAR_INTEGRACAO_MULTI_CTE) VALUES (1, 1, 1, 0, 'EN', 0)",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONSOLE_DIVERGENCIA) VALUES (1, 1)",
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) "
                 "VALUES (1, 'ALMOXARIFADO CENTRAL', 1)",
             })
            Sql(QString::fromUtf8(sql));
        // Committed, so that a rollback during an import takes back just the import's own work.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // The global is set before Show and does not own the form; registro does.
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
    }
    // The import screen goes before the register it works with. The global is then cleared, or a
    // later case without a register would find a pointer to a freed form.
    void TearDown() override {
        t.reset();
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        GravacaoV1::TearDown();
    }
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// The same two rows are saved twice, first without and then with the item editor open. One
// credited item is enough to have both items recomputed.
TEST_F(GravacaoV1Registro, ACreditedItemRecomputesEveryItemInTheOpenItemEditorAfterTheCommit) {
    // Showing the register has to have created its detail form, which is dereferenced further
    // down.
    ASSERT_NE(F_Nota_Entrada_Detalhe_Novo, nullptr);
    // Without the item editor open there is nothing to refresh, and none is made for it.
    Item({"10", 60, 1, "050"});
    // Not credited, so a recomputation of this item can only follow from the other one.
    Item({"11", 40, 1});
    ASSERT_EQ(Grava(), QString()) << J(dialogs.Texts());
    EXPECT_TRUE(t->geraCustoMedio);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_Novo, nullptr);
    // With it: each item of the new note through the totals' recomputation, after the commit.
    Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
    // RxMemoryData is left as it is, so the second Grava writes the same two items again.
    Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
    // Created with the register as owner, so it is released together with it in TearDown.
    F_Nota_Entrada_Detalhe_Item_Novo = new TF_Nota_Entrada_Detalhe_Item_Novo(registro.get());
    // Set to 1 so that the 0 expected after the save proves a reset and not just an initial value.
    F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia = 1;
    dialogs.ClearCalls();
    ASSERT_EQ(Grava(), QString()) << J(dialogs.Texts());
    // The detail's item query has to show the new note's two items already, without a refresh from
    // the test.
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.RecordCount(), 2);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia, 0);
    const QStringList chamadas = F_Nota_Entrada_Detalhe_Item_Novo->Chamadas;
    QStringList recalculos = chamadas.filter(QStringLiteral("RecalculaTotaisNotaEntrada"));
    // An item may be recomputed more than once; with repeats removed, two entries stand for the
    // two items.
    recalculos.removeDuplicates();
    EXPECT_EQ(recalculos.size(), 2) << J(chamadas);
    EXPECT_FALSE(Data_Base().InTransaction());
}

// The unit-cost refresh runs after the commit: a refusal there (the second item's warehouse is closed for
// material 11) leaves the note and its items saved, the first item's new unit cost written at once, and no
// transaction open.
TEST_F(GravacaoV1Registro, ARefusalInTheUnitCostRefreshAfterTheCommitLeavesTheNoteSaved) {
    // Committed ahead of the import, so the closed warehouse is not part of its transaction.
    Sql("UPDATE VELDA_MAT.ESTOQUE SET ATIVO = 0 WHERE CODIGO_MATERIAL = 11");
    conexao->commit();
    // Without an open item editor nothing would be recomputed, and the refusal could not occur.
    F_Nota_Entrada_Detalhe_Item_Novo = new TF_Nota_Entrada_Detalhe_Item_Novo(registro.get());
    // The credit on this item starts the recomputation, which then reaches the closed warehouse of
    // item 11.
    Item({"10", 60, 1, "050"});
    Item({"11", 40, 1});
    // "abort" here does not mean that nothing was written: the stop comes after the commit.
    EXPECT_EQ(Grava(), QStringLiteral("abort"));
    // The first box is the success, the last one the refusal. value() returns an empty string for
    // a position outside the list, so a missing box fails the comparison instead of crashing.
    EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Dados Importados com sucesso."));
    EXPECT_EQ(dialogs.Texts().value(dialogs.Texts().size() - 1),
              QStringLiteral("Operação não permitida! Almoxarifado 1 desativado para o Material 11! Verifique o cadastro de Materiais!"))
        << J(dialogs.Texts());
    // Checked through the data module and on the connection itself, since a transaction left open
    // on either side would hold the later work.
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_FALSE(conexao->inTransaction());
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 1);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ITEM_ENTRADA")), 2);
}

}  // namespace
