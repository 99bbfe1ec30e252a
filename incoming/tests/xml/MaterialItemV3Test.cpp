// The own material of an item row on the third-generation import screen: what setting the material
// fills (names, units, factor, quantities, warehouse, direct application), the re-reading of all rows,
// the buttons of the item grid, the save's checks, and the lookup lists behind the grids' buttons.

#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Tests what happens to an item row of the third-generation import screen when its material, unit
// or warehouse is set, by code or by the clerk in the grid. The fixture creates companies,
// materials, conversions and stock, then a screen with the values a loaded note would leave. Linha
// adds a document row and makes it current, Material and Campo write and read that current row,
// Ordem lists a purchase order, and Escolhe opens a lookup and records what it offered. Since the
// helpers depend on the row the dataset stands on, the order of the calls matters. Most tests
// change the tables while the screen is open and commit before calling it again.
class MaterialItem : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'MATRIZ', 'SP')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (2, 'FILIAL', 'MS')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA "
            "AURORA LTDA', '44555666000199', 'MG')");
        // The supplier is in MG and company 1 in SP, so purchases start out as interstate; the
        // lookup test relies on this and later moves the supplier.
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, UF) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', 'MG')");
        for (const char* u : {"KG", "CX", "UN"})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) "
                               "VALUES ('%1', '%1')")
                    .arg(QLatin1String(u)));
        // The default warehouse of 1001 is 9, which belongs to company 2, while 1002 and 1003
        // default to 3 of company 1. Tests use 1001 wherever the default must not be taken.
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
            "APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
            "VALUES (1001, 'KG', 'CARNE BOVINA', 'D', 0, 9)");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
            "APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
            "VALUES (1002, 'KG', 'SEBO', 'D', 0, 3)");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
            "APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
            "VALUES (1003, 'KG', 'LUVA NITRILICA', 'D', 0, 3)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1001, 'KG', 1, 1)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1002, 'KG', 1, 1)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1003, 'KG', 1, 1)");
        // 1003 alone has a second purchase unit: one CX counts as 12 KG.
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1003, 'CX', 12, 0)");
        Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, "
            "'CENTRAL', 1)");
        // Warehouse 4 belongs to company 1 but stocks nothing, which makes it the one the save's
        // check refuses.
        Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (4, "
            "'MANUTENCAO', 1)");
        Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (7, "
            "'CAMARA FRIA', 1)");
        Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (9, "
            "'FILIAL', 2)");
        // Warehouse 7 is inserted before 3, so a default of 3 shows that the lowest is chosen and
        // not the first stored. 1003 gets no stock row at all, and the warehouse lookup uses that
        // for its empty list.
        Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (7, 1001)");
        Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (3, 1001)");
        Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (9, 1001)");
        Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (3, 1002)");
        conexao->commit();
        // Created after the commit, with the company, the recipient's state and the supplier set
        // by hand because no note is loaded.
        t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->UfDestinatario = QStringLiteral("SP");
        t->CNPJEmitente = QStringLiteral("44555666000199");
        t->codFornec = 500;
    }
    void TearDown() override {
        // The screen goes first, while the session it works on still exists.
        t.reset();
        ImportacaoAutomatica = false;
        SessaoTeste::TearDown();
    }
    // A document row as the loading leaves it.
    void Linha(const QString& unidade, double qtde) {
        // The new row has a unit and a quantity but no material, and it stays the current row for
        // the calls that follow.
        t->RxMemoryData.Append();
        t->RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->SetAsString(unidade);
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->SetAsFloat(qtde);
        t->RxMemoryData.Post();
    }
    void Material(const QString& codigo) {
        t->RxMemoryData.Edit();
        // This assignment does the work: it looks the material up and fills names, units, factor,
        // quantities and warehouse. The row may already be posted afterwards, hence the check
        // before Post.
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(codigo);
        if (t->RxMemoryData.State() != data::dsBrowse) t->RxMemoryData.Post();
    }
    // Returns the raw value, so a test can tell an empty field from a zero.
    QVariant Campo(const char* nome) {
        return t->RxMemoryData.FieldByName(QString::fromLatin1(nome))->Value();
    }
    // The order's number is also used as the id of its single item, for material 1001, so tests
    // can reach item 16 or 17 directly. The order counts for the screen because it is added to the
    // memo as "2024/number"; it must be listed before the material is set.
    void Ordem(int numero, int direta, const char* item, int processo = 0) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                           "CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                           "DIRETA, NUMERO_PROCESSO, ANO_PROCESSO) VALUES (2024, %1, 1, 500, %2, %3, 2024)")
                .arg(numero)
                .arg(direta)
                .arg(processo));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, "
                           "NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
                           "TIPO_APLICACAO) VALUES (%1, 2024, %1, 1001, '%2')")
                .arg(numero)
                .arg(QLatin1String(item)));
        t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/%1").arg(numero));
        conexao->commit();
    }
    // What the lookup dialog was given: its statement, bound values and rows (first two columns).
    struct Lista {
        QString sql;
        QStringList valores;
        QStringList linhas;
        bool aberta = false;
    };
    Lista Escolhe(int tipo, const QString& escolha, QString* retorno, const QString& imagem = QString()) {
        Lista l;
        // The handler runs inside abrePesquisaCodigo below, so it may fill the local list and the
        // caller's string by reference.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            l.aberta = true;
            if (!imagem.isEmpty()) { EXPECT_TRUE(f.RenderToPng(OutputDir() + QLatin1Char('/') + imagem)); }
            l.sql = p.Query->SQL().Text();
            for (int i = 0; i < p.Query->Params().Count(); ++i)
                l.valores << p.Query->Params().Items(i)->Name() + QLatin1Char('=') +
                                 p.Query->Params().Items(i)->Value().toString();
            bool achou = false;
            // Walks through all rows first, to record the list and to see whether the wanted code
            // is in it.
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) {
                l.linhas << p.Query->Fields(0)->AsString() + QLatin1Char('|') +
                                p.Query->Fields(1)->AsString();
                if (p.Query->Fields(0)->AsString() == escolha) achou = true;
            }
            // A code that is not listed cancels the dialog. Callers pass an empty code when they
            // only want to see the rows.
            if (!achou) return int(ui::mrCancel);
            // The loop left the query at its end, so it has to be put on the chosen row before OK
            // is clicked.
            p.Query->Locate(p.Query->Fields(0)->FieldName(), escolha);
            UserClick(*p.B_OK);
            // mrNone leaves the dialog's result to the click on OK.
            return int(ui::mrNone);
        });
        *retorno = t->abrePesquisaCodigo(tipo);
        return l;
    }
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> t;
};

TEST_F(MaterialItem, TheMaterialFillsUnitsFactorQuantitiesAndWarehouse) {
    // A boxed document unit with a box conversion: bought in boxes of 12.
    Linha(QStringLiteral("cx"), 2.5);
    // The document's "cx" finds the CX conversion despite the case, so 2.5 boxes times 12 give 30.
    // Warehouse 3 is the material's own default and is taken although 1003 has no stock row.
    Material(QStringLiteral("1003"));
    EXPECT_EQ(Campo("DescricaoProdutoPara").toString(), QStringLiteral("LUVA NITRILICA"));
    EXPECT_EQ(Campo("UnidadeEstoque").toString(), QStringLiteral("KG"));
    EXPECT_EQ(Campo("UnidadeMaterial").toString(), QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(Campo("FatorConversao").toDouble(), 12);
    EXPECT_DOUBLE_EQ(Campo("QuantidadeCompra").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Campo("QuantidadeConvertida").toDouble(), 30.000);
    EXPECT_EQ(Campo("CodigoAlmoxarifado").toInt(), 3);
    EXPECT_EQ(Campo("AplicacaoDireta").toInt(), 0);
    // The filled row is already posted, so a caller need not save it again.
    EXPECT_EQ(t->RxMemoryData.State(), data::dsBrowse);

    // No conversion for the document's unit: the main unit and its factor.
    Linha(QStringLiteral("PC"), 4);
    Material(QStringLiteral("1003"));
    // "PC" has no conversion, so the row falls back to KG at factor 1 and the quantity stays 4.
    EXPECT_EQ(Campo("UnidadeMaterial").toString(), QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(Campo("FatorConversao").toDouble(), 1);
    EXPECT_DOUBLE_EQ(Campo("QuantidadeConvertida").toDouble(), 4);

    // The converted quantity rounds halves to the even digit: 8.25 x 0.25 = 2.0625.
    Linha(QStringLiteral("KG"), 0.25);
    t->RxMemoryData.Edit();
    // Changing the factor alone recalculates the converted quantity, even on a row without a
    // material. Both numbers are exact in binary, so 2.0625 is a true half at three decimals;
    // other numbers might miss the tie and prove nothing about the rounding.
    t->RxMemoryData.FieldByName(QStringLiteral("FatorConversao"))->SetAsFloat(8.25);
    EXPECT_DOUBLE_EQ(Campo("QuantidadeConvertida").toDouble(), 2.062);

    // Default warehouse of another company; stocked in 7 and 3 of the company (and 9 of the other): 3.
    Linha(QStringLiteral("KG"), 1);
    // Material 1001 is used because its default, 9, cannot be taken for company 1.
    Material(QStringLiteral("1001"));
    EXPECT_EQ(Campo("CodigoAlmoxarifado").toInt(), 3);
}

TEST_F(MaterialItem, ListedOrdersDecideTheDirectApplication) {
    // A direct order whose item is marked "A": a stock material becomes direct application.
    Ordem(15, 1, "A");
    Linha(QStringLiteral("KG"), 1);
    // Setting the material is what reads the listed orders; ordemCompraDireta below is a result of
    // this call.
    Material(QStringLiteral("1001"));
    EXPECT_EQ(t->ordemCompraDireta, 1);
    EXPECT_EQ(Campo("AplicacaoDireta").toInt(), 1);
    // For direct application the field stays empty and does not fall back to a stocked warehouse,
    // unlike the 3 that the same material gets without an order.
    EXPECT_FALSE(Campo("CodigoAlmoxarifado").isValid());  // its default warehouse is another company's

    // A non-direct order: the purchase request of type 2 and its warehouse.
    t->Memo_OrdemCompra->Lines().Clear();
    // With the memo emptied, order 16 is the only one listed; order 15 stays in the table but no
    // longer counts.
    Ordem(16, 0, "E");
    // The request hangs on order item 16 and names warehouse 7, which is not the lowest stocked
    // one. A 7 in the row can therefore only come from the request.
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, TIPO, "
        "CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) "
        "VALUES (1, 16, 2, 7, 1001)");
    conexao->commit();
    Linha(QStringLiteral("KG"), 1);
    Material(QStringLiteral("1001"));
    EXPECT_EQ(t->ordemCompraDireta, 0);
    // The order itself is not direct, so this 1 comes from the request of type 2.
    EXPECT_EQ(Campo("AplicacaoDireta").toInt(), 1);
    EXPECT_EQ(Campo("CodigoAlmoxarifado").toInt(), 7);
}

TEST_F(MaterialItem, TheMaterialButtonWithADirectRequestShowsTheCostBox) {
    Sql("UPDATE VELDA_MAT.ORDEM_COMPRA SET DIRETA = 0");
    conexao->commit();
    // Process 300 links the order to the request inserted next, which carries no order item and is
    // found by process and material.
    Ordem(17, 0, "E", 300);
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, CODIGO_MATERIAL, "
        "NUMERO_PROCESSO, ANO_PROCESSO) "
        "VALUES (2, 2, 1001, 300, 2024)");
    conexao->commit();
    // The order item's own request carries the commitment its cost row proposes.
    Sql("UPDATE VELDA_MAT.ITEM_COMPRA SET VALOR_TOTAL = 80 WHERE ID_ITEM_COMPRA = 17");
    Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (4101, 'MANUTENCAO')");
    // The account's number is the commitment's code, 4101; the cost row is expected to show that
    // number and not the account's key, 900.
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
        "VALUES (900, 1, 4101, 'MANUTENCAO')");
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, TIPO, CODIGO_MATERIAL, "
        "CODIGO_EMPENHO) VALUES (3, 17, 2, 1001, 4101)");
    conexao->commit();
    // This screen also keeps its chosen orders in a dataset, so order 17 is entered there in
    // addition to the memo.
    t->RxMemoryOrdemCompra.Append();
    t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetAsFloat(2024);
    t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(QStringLiteral("17"));
    t->RxMemoryOrdemCompra.Post();
    Linha(QStringLiteral("KG"), 1);
    t->RxMemoryData.Edit();
    t->RxMemoryData.FieldByName(QStringLiteral("ProdutoValor"))->SetAsFloat(80);
    t->RxMemoryData.Post();
    // Checked beforehand, so that the visible box below is known to be an effect of the button.
    EXPECT_FALSE(t->GBDistribuicao->Visible());
    QString escolhido;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        // Code 1001 is listed twice, once with the order and once as a plain material. Locate
        // stops at the first, so the second column tells which of them leads the list.
        p.Query->Locate(p.Query->Fields(0)->FieldName(), QStringLiteral("1001"));
        escolhido = p.Query->Fields(1)->AsString();
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    t->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(t->cxGrid1DBBandedTableView1);
    EXPECT_EQ(escolhido, QStringLiteral("2024/17"));  // the order's row comes first
    EXPECT_EQ(Campo("ProdutoPara").toString(), QStringLiteral("1001"));
    EXPECT_EQ(Campo("AplicacaoDireta").toInt(), 1);
    EXPECT_TRUE(t->GBDistribuicao->Visible());
    // An ASSERT, because the next line reads the row. Its account 4101 comes from the order item's
    // own request.
    ASSERT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 1);
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->AsInteger(), 4101);
    // Nothing chosen: nothing changes.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [](ui::Form&) { return int(ui::mrCancel); });
    // A cancelled lookup gives no code, and an empty code must not overwrite the material already
    // in the row.
    t->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(t->cxGrid1DBBandedTableView1);
    EXPECT_EQ(Campo("ProdutoPara").toString(), QStringLiteral("1001"));
}

TEST_F(MaterialItem, RefusedMaterialsAndUnits) {
    Sql("UPDATE VELDA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 1002");
    conexao->commit();
    Linha(QStringLiteral("KG"), 1);
    // The field is set directly, not through Material, so that the exception can be caught and the
    // row examined while it is still being edited.
    t->RxMemoryData.Edit();
    try {
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("1002"));
        ADD_FAILURE() << "a blocked material was taken";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Material não existe ou está bloqueado!"));
    }
    // The refused code does not stay in the row.
    EXPECT_TRUE(Campo("ProdutoPara").toString().isEmpty());

    // The unit must be one the material is bought in.
    t->RxMemoryData.Cancel();
    // Uses the same row after its edit was cancelled; 1003 knows KG and CX, but not UN.
    Material(QStringLiteral("1003"));
    dialogs.Answer(ui::mrOk);
    t->RxMemoryData.Edit();
    // The clerk has already seen the message when this is raised, so it is the silent exception
    // that stops the assignment. The field keeps KG.
    EXPECT_THROW(
        t->RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(QStringLiteral("UN")),
        rtl::EAbort);
    // Ends the test here if no message came, since the next lines dereference it.
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Unidade de Medida não cadastrada para este material!"));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
    EXPECT_EQ(Campo("UnidadeMaterial").toString(), QStringLiteral("KG"));
    t->RxMemoryData.Cancel();

    // Re-reading every row: a material blocked meanwhile is shown and cleared, the others are read again.
    Linha(QStringLiteral("KG"), 1);
    Material(QStringLiteral("1001"));
    // Blocked after it was entered, so the first row now holds a material that could no longer be
    // chosen, while the second holds one with a changed description.
    Sql("UPDATE VELDA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 1003");
    conexao->commit();
    Sql("UPDATE VELDA_MAT.MATERIAL SET DESCRICAO = 'CARNE BOVINA RESFRIADA' WHERE CODIGO_MATERIAL = 1001");
    conexao->commit();
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrOk);
    // Starts from the second row, passes over both and returns to it. The one message is for the
    // first row.
    t->atualizaDadosMateriais();
    ASSERT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Material não existe ou está bloqueado!")});
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Material"));
    t->RxMemoryData.First();
    EXPECT_TRUE(Campo("ProdutoPara").toString().isEmpty());
    t->RxMemoryData.Last();
    EXPECT_EQ(Campo("DescricaoProdutoPara").toString(), QStringLiteral("CARNE BOVINA RESFRIADA"));
    EXPECT_EQ(t->RxMemoryData.RecNo(), 2);  // back on the row it started from

    // Unattended, the same is raised.
    Sql("UPDATE VELDA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 1001");
    conexao->commit();
    // Unattended there is nobody to answer a dialog, so the same refusal must arrive as an
    // exception and no message may be shown.
    ImportacaoAutomatica = true;
    dialogs.ClearCalls();
    EXPECT_THROW(t->atualizaDadosMateriais(), rtl::Exception);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(MaterialItem, TheSavesWarehouseAndUnitChecks) {
    // Warehouse 3 has a stock row for material 1001, and that is what permits it.
    EXPECT_TRUE(t->validaAlmoxarifadoMaterial(QStringLiteral("3"), QStringLiteral("1001")));
    const QString texto = QStringLiteral(
        "ATENÇÃO: O almoxarifado 4 não está permitido para o material/produto 1001!\r\n"
        "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    dialogs.Answer(ui::mrOk);
    // With a clerk present the check shows the text and returns false.
    EXPECT_FALSE(t->validaAlmoxarifadoMaterial(QStringLiteral("4"), QStringLiteral("1001")));
    EXPECT_EQ(dialogs.Texts(), QStringList{texto});
    // The same call now raises that text instead of returning false, so an unattended caller
    // cannot overlook the refusal.
    ImportacaoAutomatica = true;
    try {
        t->validaAlmoxarifadoMaterial(QStringLiteral("4"), QStringLiteral("1001"));
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), texto);
    }
    // Passes when nothing is raised: "cx" is accepted although the table holds CX.
    t->validaUnidadeMedida(QStringLiteral("cx"));
    try {
        t->validaUnidadeMedida(QStringLiteral("PCT"));
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"));
    }
}

TEST_F(MaterialItem, UnitsCountedByThePurchaseFactor) {
    t->calcula_qtd = 0;
    // In this mode the quantity is multiplied by the unit's factor: 2.5 times 12 is 30. The third
    // argument, 99, must not show up in the result.
    EXPECT_DOUBLE_EQ(t->retornaQtd(1003, 2.5, 99, QStringLiteral("CX")), 30);
    EXPECT_DOUBLE_EQ(t->retornaQtd(1003, 2.5, 99, QStringLiteral("UN")), 2.5);  // no conversion: factor 1
    t->calcula_qtd = 1;
    // In this mode the third argument is returned as it is. 31.25 was picked to differ from the 30
    // that the factor would give.
    EXPECT_DOUBLE_EQ(t->retornaQtd(1003, 2.5, 31.25, QStringLiteral("CX")), 31.25);
}

TEST_F(MaterialItem, TheLookupListsFollowTheScreen) {
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, TIPO_NATUREZA, "
        "OPERACAO) VALUES (1102, 'COMPRA', 'DE', 'E')");
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, TIPO_NATUREZA, "
        "OPERACAO) VALUES (2102, 'COMPRA FE', 'FE', 'E')");
    // An outgoing operation, which must stay out of the lists below whatever the states are.
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, TIPO_NATUREZA, "
        "OPERACAO) VALUES (5102, 'VENDA', 'DS', 'S')");
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
        "PERMITIR_TRANSP_INTERESTADUAL) VALUES (5, 'COMPRA', 1)");
    conexao->commit();
    // The lookup takes the category from this field; it matters once the category gets an
    // exception for a state.
    t->edt_CategoriaEntrada->SetText(QStringLiteral("5"));
    QString r;

    // Kind 1: another state's supplier gets "FE" operations, a supplier of the company's state "DE".
    Lista l = Escolhe(1, QStringLiteral("2102"), &r);
    EXPECT_EQ(r, QStringLiteral("2102"));
    EXPECT_EQ(l.linhas, QStringList{QStringLiteral("2102|COMPRA FE")});
    EXPECT_TRUE(l.valores.contains(QStringLiteral("TIPO_NATUREZA=FE"))) << l.valores.join(',').toStdString();
    // Moves the supplier into the company's own state, which turns the list from "FE" to "DE"
    // operations.
    Sql("UPDATE VELDA_MAT.FORNECEDOR SET UF = 'SP'");
    conexao->commit();
    l = Escolhe(1, QString(), &r);
    EXPECT_EQ(r, QString());  // cancelled
    EXPECT_EQ(l.linhas, QStringList{QStringLiteral("1102|COMPRA")});
    // With the recipient's state as an exception of a category allowing interstate transport: all of them.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP VALUES (5, 'SP')");
    // The state SP is now an exception of category 5, and that category allows interstate
    // transport, so the limit by state falls away.
    conexao->commit();
    l = Escolhe(1, QString(), &r);
    // 1102 and 2102; the outgoing 5102 is still missing.
    EXPECT_EQ(l.linhas.size(), 2);

    // Kind 0 with a chosen order: the order's material first, then every material, that one again.
    Ordem(15, 0, "E");
    Linha(QStringLiteral("KG"), 1);
    l = Escolhe(0, QString(), &r, QStringLiteral("incoming_pesquisa_material_ordem.png"));
    // Four rows from three materials: the order's 1001 with "2024/15" beside it, then the complete
    // list with that column empty.
    EXPECT_EQ(l.linhas, (QStringList{QStringLiteral("1001|2024/15"), QStringLiteral("1001|"),
                                     QStringLiteral("1002|"), QStringLiteral("1003|")}));
    // Orders are bound as numbered parameters beginning with OC0, and the value has the same form
    // as a line of the memo.
    EXPECT_TRUE(l.valores.contains(QStringLiteral("OC0=2024/15")));

    // Kind 5: only the company's warehouses stocking the row's material; none for a material without stock.
    Material(QStringLiteral("1001"));
    l = Escolhe(5, QStringLiteral("7"), &r);
    // 1001 is stocked in 3, 7 and 9, but 9 belongs to company 2 and is left out.
    EXPECT_EQ(l.linhas, (QStringList{QStringLiteral("3|CENTRAL"), QStringLiteral("7|CAMARA FRIA")}));
    EXPECT_EQ(r, QStringLiteral("7"));
    Material(QStringLiteral("1003"));
    // 1003 has warehouse 3 as its default but no stock row, and the list goes by stock rows.
    l = Escolhe(5, QString(), &r);
    EXPECT_TRUE(l.linhas.isEmpty());
    // Kind 7: the units of the material's conversions.
    l = Escolhe(7, QStringLiteral("CX"), &r);
    EXPECT_EQ(l.linhas, (QStringList{QStringLiteral("CX|CX"), QStringLiteral("KG|KG")}));

    // Kind 9: the user's cost objects, restricted to the account's only with two or more configured.
    const QString usuario = Valor(QStringLiteral("SELECT USER FROM DUAL")).toString();
    // The employee gets the connection's own user name, because the lookup finds the clerk's cost
    // objects through it.
    Sql(QStringLiteral(
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 'MARIA', '%1')")
            .arg(usuario));
    conexao->commit();
    for (int o : {31, 32, 33}) {
        Sql(QStringLiteral("INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) "
                           "VALUES (%1, 'OBJETO %1', 1)")
                .arg(o));
        Sql(QStringLiteral("INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (%1, 1)").arg(o));
        conexao->commit();
    }
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
        "VALUES (900, 1, 4101, 'MANUTENCAO')");
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (900, 31)");
    conexao->commit();
    // The list depends on the account of the current cost row, so a row for account 4101 has to
    // exist first.
    t->RxMDistribuicaoCusto.Append();
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(4101);
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(10);
    t->RxMDistribuicaoCusto.Post();
    l = Escolhe(9, QString(), &r);
    // One object, 31, is configured for the account, which is not yet enough to restrict the list:
    // all three of the employee's objects appear.
    EXPECT_EQ(l.linhas.size(), 3);
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (900, 32)");
    conexao->commit();
    l = Escolhe(9, QString(), &r);
    // With the second object configured the restriction takes effect and 33 drops out.
    EXPECT_EQ(l.linhas, (QStringList{QStringLiteral("31|OBJETO 31"), QStringLiteral("32|OBJETO 32")}));

    // An unknown kind: no dialog, no code.
    dialogs.ClearCalls();
    // An unknown kind is answered with an empty code, the same as a cancelled lookup, so callers
    // need no separate case for it.
    EXPECT_EQ(t->abrePesquisaCodigo(11), QString());
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(MaterialItem, TheClerkTypesAMaterialAndUsesTheUnitAndWarehouseButtons) {
    Linha(QStringLiteral("KG"), 2.5);
    Linha(QStringLiteral("KG"), 1);
    t->RxMemoryData.First();
    // Rows and columns are counted from 0 in the calls on this object, so a changed column order
    // in the grid breaks the numbers 5, 7 and 10 used below.
    ui::GridCore& g = *t->cxGrid1DBBandedTableView1->Core();
    // Columns: Código, Descrição, Qtde, Valor, Und, Material (5), Descrição, Und Compra (7), Fator, Qtde
    // Convertida, Almoxarifado (10).
    ASSERT_TRUE(UserTypeInCell(g, 0, 5, QStringLiteral("1003")));
    // Leaving the cell for the next row hands the typed code over.
    ASSERT_TRUE(UserClickCell(g, 1, 0));
    // The click moved the dataset to the second row, so the first has to be selected again before
    // it is read.
    t->RxMemoryData.First();
    EXPECT_EQ(Campo("ProdutoPara").toString(), QStringLiteral("1003"));
    EXPECT_EQ(Campo("DescricaoProdutoPara").toString(), QStringLiteral("LUVA NITRILICA"));
    EXPECT_EQ(Campo("UnidadeMaterial").toString(), QStringLiteral("KG"));

    // The unit button: the material's units; a box makes the factor 12.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        // The list is placed on CX before OK; the button then writes the code into the unit field,
        // which brings in the factor.
        p.Query->Locate(p.Query->Fields(0)->FieldName(), QStringLiteral("CX"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    ASSERT_TRUE(UserClickCellButton(g, 0, 7));
    EXPECT_EQ(Campo("UnidadeMaterial").toString(), QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(Campo("FatorConversao").toDouble(), 12);
    // 2.5 boxes times 12; before the change the row counted 2.5 KG.
    EXPECT_DOUBLE_EQ(Campo("QuantidadeConvertida").toDouble(), 30);
    EXPECT_EQ(t->RxMemoryData.State(), data::dsBrowse);
    EXPECT_TRUE(t->RenderToPng(OutputDir() + QStringLiteral("/incoming_item_material_unidade.png")));

    // The warehouse button on a stocked material: the chosen warehouse goes into the row.
    t->RxMemoryData.Last();
    // The second row gets 1001, which is stocked in 3 and 7. Its default is 3, so a 7 afterwards
    // can only come from the button.
    Material(QStringLiteral("1001"));
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        p.Query->Locate(p.Query->Fields(0)->FieldName(), QStringLiteral("7"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    ASSERT_TRUE(UserClickCellButton(g, 1, 10));
    EXPECT_EQ(Campo("CodigoAlmoxarifado").toInt(), 7);
    // Nothing chosen: nothing changes.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [](ui::Form&) { return int(ui::mrCancel); });
    ASSERT_TRUE(UserClickCellButton(g, 1, 10));
    EXPECT_EQ(Campo("CodigoAlmoxarifado").toInt(), 7);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    // Typing over a row's material first re-reads every row: a material blocked meanwhile is shown and
    // dropped.
    Sql("UPDATE VELDA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 1001");
    conexao->commit();
    // Queued before the typing, because the message appears while the grid handles the input.
    dialogs.Answer(ui::mrOk);
    ASSERT_TRUE(UserTypeInCell(g, 0, 5, QStringLiteral("1002")));
    ASSERT_TRUE(UserClickCell(g, 1, 0));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Material não existe ou está bloqueado!")});
    // The click left the second row current, and its blocked 1001 has been cleared. The first row
    // did take the newly typed 1002, so the message did not stop the input.
    EXPECT_TRUE(Campo("ProdutoPara").toString().isEmpty());
    t->RxMemoryData.First();
    EXPECT_EQ(Campo("ProdutoPara").toString(), QStringLiteral("1002"));
    EXPECT_EQ(Campo("DescricaoProdutoPara").toString(), QStringLiteral("SEBO"));
}

TEST_F(MaterialItem, OccurrenceReportsNarrowTheMaterials) {
    // A report names products, not materials: product 77 leads to 1001, while product 999 of the
    // second report has no row here and so leads nowhere.
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (77, "
        "'CONTRAFILE', 1001)");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
        "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO) "
        "VALUES (1, 40, 77)");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
        "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO) "
        "VALUES (2, 41, 999)");
    conexao->commit();
    Linha(QStringLiteral("KG"), 1);
    QString r;
    Lista l = Escolhe(0, QString(), &r);
    // Counted before the switch is set, to show that the reports cause the narrowing.
    EXPECT_EQ(l.linhas.size(), 3);  // every material in use
    // Both are needed for the narrower list: the switch and a chosen report in the dataset.
    t->solicita_boletim_ocorrencia = 1;
    t->RxMemoryBO.Append();
    t->RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(40);
    t->RxMemoryBO.Post();
    l = Escolhe(0, QString(), &r);
    EXPECT_EQ(l.linhas, QStringList{QStringLiteral("1001|")});
    EXPECT_TRUE(l.valores.contains(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV=40")))
        << l.valores.join(',').toStdString();
    // A report whose items map to no material: an empty list.
    t->RxMemoryBO.Edit();
    // The same row is changed instead of adding another, so one report is in force at a time.
    t->RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(41);
    t->RxMemoryBO.Post();
    l = Escolhe(0, QString(), &r);
    // No material found must mean an empty list; falling back to every material would lift the
    // limit unnoticed.
    EXPECT_TRUE(l.linhas.isEmpty());

    // The re-reading of all rows asks the same of each row's material.
    t->RxMemoryBO.Edit();
    t->RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(40);
    t->RxMemoryBO.Post();
    // Setting the material accepts 1003 although report 40 leads to 1001 alone. The re-reading
    // below is the step that refuses it.
    Material(QStringLiteral("1003"));
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrOk);
    t->atualizaDadosMateriais();
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Material não existe ou está bloqueado!")});
    EXPECT_TRUE(Campo("ProdutoPara").toString().isEmpty());
}

TEST_F(MaterialItem, ReReadingWhileTheCurrentRowHasNoMaterialChangesNothing) {
    Linha(QStringLiteral("KG"), 1);
    Material(QStringLiteral("1003"));
    // This second row has no material and is the current one when the re-reading is called.
    Linha(QStringLiteral("KG"), 1);
    Sql("UPDATE VELDA_MAT.MATERIAL SET DESCRICAO = 'OUTRA' WHERE CODIGO_MATERIAL = 1003");
    conexao->commit();
    // Returns without touching any row, because the current one has no material. The first row
    // keeps the old description although the table has changed, and no message appears.
    t->atualizaDadosMateriais();
    t->RxMemoryData.First();
    EXPECT_EQ(Campo("DescricaoProdutoPara").toString(), QStringLiteral("LUVA NITRILICA"));
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(MaterialItem, TheRemainingListsAndTheirCaptions) {
    // The tax tables get an incoming and an outgoing entry each, so the single rows expected below
    // show that outgoing ones are filtered out.
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) VALUES "
        "('00', 'ENTRADA TRIBUTADA', 'E')");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) VALUES "
        "('50', 'SAIDA TRIBUTADA', 'S')");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
        "OPERACAO) VALUES ('50', 'CREDITO', 'E')");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
        "OPERACAO) VALUES ('01', 'SAIDA', 'S')");
    // "020" is stored before "000", while the expected list has them the other way round: the
    // lookup sorts them by code.
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('020', "
        "'REDUCAO')");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('000', "
        "'TRIBUTADA')");
    conexao->commit();
    // Commitments: the group's own account, the accounts listed for a group, or every consumption account.
    Sql("INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, TIPO) VALUES (1, 'D')");
    Sql("INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, TIPO) VALUES (2, 'R')");
    Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, SEQUENCIAL_GRUPO_EMPENHO) VALUES "
        "(4101, 'CONSUMO', 1, 1)");
    Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, SEQUENCIAL_GRUPO_EMPENHO) VALUES "
        "(4102, 'EPI', 1, 1)");
    // Inactive, and the next one but one, 3101, belongs to a group of the other type; neither may
    // appear, not even where every consumption account is allowed.
    Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, SEQUENCIAL_GRUPO_EMPENHO) VALUES "
        "(4103, 'INATIVA', 0, 1)");
    Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, SEQUENCIAL_GRUPO_EMPENHO) VALUES "
        "(3101, 'RECEITA', 1, 2)");
    // Each material goes into a group of its own, so that changing the row's material switches
    // between the three ways of finding commitments.
    Sql("UPDATE VELDA_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 1 WHERE CODIGO_MATERIAL = 1001");
    Sql("UPDATE VELDA_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 2 WHERE CODIGO_MATERIAL = 1002");
    Sql("UPDATE VELDA_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 3 WHERE CODIGO_MATERIAL = 1003");
    Sql("INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, "
        "PERMITE_TODAS_CONTAS_CONSUMO) VALUES (1, 1, 4101, 0)");
    Sql("INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, "
        "PERMITE_TODAS_CONTAS_CONSUMO) VALUES (1, 2, NULL, 0)");
    Sql("INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, "
        "PERMITE_TODAS_CONTAS_CONSUMO) VALUES (1, 3, NULL, 1)");
    // Group 2 has no account of its own and does not allow all, so this row is the only way to its
    // 4102.
    Sql("INSERT INTO VELDA_MAT.GRUPO_OBJETO_EMPENHO VALUES (1, 2, 4102)");
    conexao->commit();
    // A storage remittance to the supplier's entity holding the material, and one of another category.
    Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "REMESSA_ARMAZENAGEM) VALUES (1, 'ARMAZENAGEM', 1)");
    Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "REMESSA_ARMAZENAGEM) VALUES (2, 'VENDA', 0)");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (800, 10, "
        "'DISTRIBUIDORA AURORA LTDA')");
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (77, "
        "'CONTRAFILE', 1001)");
    conexao->commit();
    for (int n : {1, 2}) {
        // The counter serves as note key, day and order category at once: note 4001 is the storage
        // remittance, and note 4002 differs from it in having the ordinary category.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                           "NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE, "
                           "DATA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (%1, 1, %2, 'I', 800, DATE "
                           "'2024-03-0%1', %1)")
                .arg(n)
                .arg(4000 + n));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, "
                           "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) "
                           "VALUES (%1, %1, 77)")
                .arg(n));
        conexao->commit();
    }
    Linha(QStringLiteral("KG"), 1);
    Material(QStringLiteral("1001"));
    QString r;
    // One row per lookup: the kind, the material the item row gets first, and the expected list.
    // Kind 8 appears three times, because its list depends on the material's group.
    const struct {
        int tipo;
        const char* material;
        QStringList linhas;
    } casos[] = {
        {2, "1001", {QStringLiteral("000|TRIBUTADA"), QStringLiteral("020|REDUCAO")}},
        {3, "1001", {QStringLiteral("00|ENTRADA TRIBUTADA")}},
        {4, "1001", {QStringLiteral("50|CREDITO")}},
        {6, "1001", {QStringLiteral("500|DISTRIBUIDORA AURORA LTDA")}},
        {8, "1001", {QStringLiteral("4101|CONSUMO")}},
        {8, "1002", {QStringLiteral("4102|EPI")}},
        {8, "1003", {QStringLiteral("4101|CONSUMO"), QStringLiteral("4102|EPI")}},
        {10, "1001", {QStringLiteral("4001|2024-03-01T00:00:00")}},
    };
    for (const auto& c : casos) {
        // The material has to be in the row before the lookup opens, since the lookup reads it
        // from there. The state is checked because the assignment may already have posted the row.
        t->RxMemoryData.Edit();
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))
            ->SetAsString(QString::fromLatin1(c.material));
        if (t->RxMemoryData.State() != data::dsBrowse) t->RxMemoryData.Post();
        Lista l = Escolhe(c.tipo, QString(), &r);
        QStringList linhas = l.linhas;
        // Sorted for kind 8 alone, so the check there does not depend on the order of the
        // accounts; the lists of the other kinds are compared in the order they came.
        if (c.tipo == 8) linhas.sort();
        if (c.tipo == 10) {
            // Stops before the first element is read if the list is empty, and also fails if note
            // 4002 got in.
            ASSERT_EQ(linhas.size(), 1) << linhas.join('|').toStdString();
            // The second column is a date whose text form is not part of the check, so only the
            // note number in front of it is compared.
            EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("4001|"))) << linhas[0].toStdString();
            continue;
        }
        EXPECT_EQ(linhas, c.linhas) << c.tipo << " " << c.material;
    }
}

}  // namespace
