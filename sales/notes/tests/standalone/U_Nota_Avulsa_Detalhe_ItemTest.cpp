// Item detail of a typed note: its pages, the show and the type switch, the save, and the total
// recalculation as the user's typing drives it.

#include <cmath>

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

namespace {

// Works the item detail as a clerk would and checks both what the screen shows and the row it
// leaves in ITEM_NOTA_SERVICO. A test prepares the note, category and configuration with SQL,
// stores an item with ItemGravado when it needs an existing one, and passes NoItem the actions to
// run on the open detail; true asks for a new item, false for the stored one. The actions end in a
// save through B_Grava or in Descarta, and Gravado then reads the stored columns. Two tests
// register the dialogs themselves, because they need two items opened from the same note screen.
class ItemNotaAvulsa : public ItemNotaAvulsaTeste {};

TEST_F(ItemNotaAvulsa, ANewItemTypedOnTheDetailIsStoredWithItsDefaultsAndTotal) {
    // Method A: the PIS/COFINS situation is typed.
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_EQ(i.Caption(), QStringLiteral("Detalhes Serviços"));
        Digita(*i.DBE_Codigo, "600");
        Digita(*i.DBM_Descricao, "SERVICO DE FRETE");
        Digita(*i.DBE_Quantidade, "4");
        // Numbers are typed with a decimal comma, as the user enters them; SQL literals in these
        // tests use a point.
        Digita(*i.DBE_Valor_Unitario, "25,5");
        Sai(*i.DBE_Desconto_Percentual);
        // The tab is selected first, as a clerk would have to do to reach the PIS situation typed
        // next.
        ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
        Digita(*i.DBE_CST_PIS, "01");
        Sai(*i.DBE_Quantidade);
        SalvaPng(i, "TF_Nota_Avulsa_Detalhe_Item.png");
        ui::testing::UserClick(*i.B_Grava);
        return ui::mrOk;
    });
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 1"), 1);
    // The save assigns the key, so the test has to look it up; the assertion above has made sure
    // that the note has its one item.
    const int chave = Conta("SELECT MAX(SEQUENCIAL_ITEM_NOTA_SERVICO) FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    EXPECT_EQ(Gravado(chave, "TIPO").toString(), "P");
    EXPECT_EQ(Gravado(chave, "DESCRICAO").toString(), "SERVICO DE FRETE");
    // Neither this value nor MOTREDADREM, the tax situation 000 or the operation 5102 was typed:
    // the screen has to supply them before the save.
    EXPECT_EQ(Gravado(chave, "MODALIDADE_ICMS").toInt(), 3);
    EXPECT_EQ(Gravado(chave, "MOTREDADREM").toInt(), 9);
    // 4 x 25.5 = 102, with no discount typed.
    EXPECT_DOUBLE_EQ(Gravado(chave, "VALOR_TOTAL").toDouble(), 102.0);
    EXPECT_EQ(Gravado(chave, "BASE_ICMS_MANUAL").toInt(), 0);
    EXPECT_EQ(Gravado(chave, "CODIGO_SITUACAO_TRIBUTARIA").toString(), "000");
    EXPECT_EQ(Gravado(chave, "CODIGO_NATUREZA_OPERACAO").toInt(), 5102);
    EXPECT_EQ(itens, 1);
}

}  // namespace

namespace {

TEST_F(ItemNotaAvulsa, PagesFollowTheCategoryAndTheCompanysCountry) {
    Categoria(11, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
    Categoria(12, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
    Categoria(13, "COMPLEMENTO DE SERVICO", "NOTA_COMPLEMENTO = 1, NOTA_SERVICO_ELETRONICA = 1");
    Categoria(14, "BAIXA DE BEM", "CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'B'");
    Categoria(15, "TRANSFERENCIA DE BEM", "CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'T'");
    Categoria(16, "LOCALIZACAO DE BEM", "CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'L'");
    // Categories 13 and 17 each carry two flags to show which one wins: the service page hides the
    // complement page for 13 and the fixed-asset page for 17.
    Categoria(17, "BEM EM SERVICO", "CONTROLE_PATRIMONIAL = 1, NOTA_SERVICO_ELETRONICA = 1");
    struct Caso {
        const char* nome;
        int categoria;
        int pais;
        QStringList abas;      // tabs of the page control shown
        QString ativa;         // the page shown
        QStringList patrimonio;  // tabs of the fixed-asset pages shown
        QStringList complemento;  // tabs of the complement layout shown
    };
    // These tabs are expected even in cases that show another page, because TabVisible belongs to
    // each tab and does not depend on whether the page around it is on screen. Country 5860 is the
    // one case that expects none of them.
    const QStringList brasileiras{"tsICMS", "tsICMS_ST", "tsIPI", "tsPIS", "tsCOFINS", "tsOutros"};
    const std::vector<Caso> casos{
        {"venda", 10, 1058, {"tsImpostos"}, "tsImpostos", {}, brasileiras},
        {"nota de servico", 11, 1058, {"TabSheetNFSE"}, "TabSheetNFSE", {}, brasileiras},
        {"complemento", 12, 1058, {"TabSheetComplemento"}, "TabSheetComplemento", {}, brasileiras},
        {"complemento de servico", 13, 1058, {"TabSheetNFSE"}, "TabSheetNFSE", {}, brasileiras},
        {"baixa de bem", 14, 1058, {"tsImpostos", "tsPatrimonio"}, "tsImpostos", {"tbBens", "tsBaixa"}, brasileiras},
        {"transferencia de bem", 15, 1058, {"tsImpostos", "tsPatrimonio"}, "tsImpostos",
         {"tbBens", "tsBaixa", "tsLocalizacao"}, brasileiras},
        {"localizacao de bem", 16, 1058, {"tsImpostos", "tsPatrimonio"}, "tsImpostos", {"tbBens", "tsLocalizacao"},
         brasileiras},
        {"bem em nota de servico", 17, 1058, {"TabSheetNFSE"}, "TabSheetNFSE", {}, brasileiras},
        {"empresa do pais 5860", 10, 5860, {"TabSheetComplemento"}, "TabSheetComplemento", {}, {}},
    };
    // The category and the country are both written in each round, so no case inherits the country
    // of the one before it.
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = %1").arg(c.pais));
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // The DIFAL tabs follow the nature of operation; they are checked with it.
            auto visiveis = [&](ui::PageControl* pc) {
                // Names are collected in page order, so the expected lists above must follow that
                // order too.
                QStringList r;
                for (int k = 0; k < pc->PageCount(); ++k)
                    if (pc->Pages(k)->TabVisible() && pc->Pages(k) != i.TabSheetDifal) r << pc->Pages(k)->Name();
                return r;
            };
            EXPECT_EQ(visiveis(i.PageControl1), c.abas) << c.nome;
            EXPECT_EQ(i.PageControl1->ActivePage()->Name(), c.ativa) << c.nome;
            // The inner fixed-asset tabs are compared only when their page is shown; the list of a
            // case without that page is not looked at.
            if (i.tsPatrimonio->TabVisible()) {
                EXPECT_EQ(visiveis(i.PageControlPatrimonio), c.patrimonio) << c.nome;
            }
            EXPECT_EQ(visiveis(i.pcImpostosComplemento), c.complemento) << c.nome;
            if (c.pais == 5860) {
                EXPECT_EQ(i.pcImpostosComplemento->ActivePage(), i.tsIVA) << c.nome;
            }
            if (c.categoria == 15) {
                EXPECT_EQ(i.PageControlPatrimonio->ActivePage(), i.tbBens) << c.nome;
            }
            // On a service note the type is fixed: the item starts as 'S', the choice is disabled
            // and the code edit is bound to CODIGO_MATERIAL instead of CODIGO_PRODUTO.
            if (c.categoria == 11) {
                EXPECT_EQ(i.Campo("TIPO")->AsString(), "S") << c.nome;
                EXPECT_FALSE(i.DBRG_Tipo->Enabled()) << c.nome;
                EXPECT_EQ(i.DBE_Codigo->DataField(), "CODIGO_MATERIAL") << c.nome;
            }
            return Descarta();
        });
        // The picture uses the item form after its dialog has ended, so it must be taken before
        // the list form is freed.
        if (c.pais == 5860) SalvaPng(*F_Nota_Avulsa_Detalhe->F_Nota_Avulsa_Detalhe_Item, "TF_Nota_Avulsa_Detalhe_Item_IVA.png");
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemNotaAvulsa, SwitchingTheTypeClearsTheCodeAndZeroesTheValues) {
    ItemGravado(1, "CODIGO_PRODUTO = '600', CODIGO_MATERIAL = 600, DESCRICAO = 'CAIXA PAPELAO', "
                   "CODIGO_UNIDADE_MEDIDA = 'UN', CODIGO_SITUACAO_TRIBUTARIA = '000', CODIGO_NATUREZA_OPERACAO = 5102, "
                   "QUANTIDADE = 3, PESO = 1.5, VALOR_UNITARIO = 10, DESCONTO_PERCENTUAL = 5, VALOR_TOTAL = 30");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_EQ(i.Label_Codigo->Caption(), "Produto");
        EXPECT_EQ(i.DBE_Codigo->Text(), "600");
        // Choice 1 is the service and choice 0 the product. The switch changes the caption and
        // also the column that the code edit writes to.
        ui::testing::UserChooseItem(*i.DBRG_Tipo, 1);
        EXPECT_EQ(i.Label_Codigo->Caption(), "Serviço");
        EXPECT_EQ(i.DBE_Codigo->DataField(), "CODIGO_MATERIAL");
        // Both code columns must be emptied, not just the one the edit leaves, or the item would
        // keep the product's code under the new type.
        for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA",
                              "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO"})
            EXPECT_TRUE(i.Campo(c)->IsNull()) << c;
        // The amounts become 0, not null as the texts and codes do.
        for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"}) EXPECT_EQ(No(i, c), 0) << c;
        ui::testing::UserChooseItem(*i.DBRG_Tipo, 0);
        EXPECT_EQ(i.Label_Codigo->Caption(), "Produto");
        EXPECT_EQ(i.DBE_Codigo->DataField(), "CODIGO_PRODUTO");
        return Descarta();
    });
    // Descarta threw the edit away, so the stored row must still hold the product code that the
    // switch cleared on the screen.
    EXPECT_EQ(Gravado(1, "CODIGO_PRODUTO").toString(), "600") << "the switch is dropped with the item";
}

TEST_F(ItemNotaAvulsa, TruncarRoundsHalfUpOnTheThirdDecimalAndCutsNegativesTowardZero) {
    struct Caso {
        double valor;
        double esperado;
    };
    // 10.2349 has a third decimal of 4 and is cut to 10.23; 10.235 has a 5 and goes up to 10.24. A
    // negative value is never moved away from zero: -1.239 gives -1.23. Since 10.235 has no exact
    // binary form, the method must reach 10.24 in spite of the tiny error in the double.
    for (const Caso& c : {Caso{10.2349, 10.23}, Caso{10.235, 10.24}, Caso{-1.239, -1.23}, Caso{8.3325, 8.33}})
        EXPECT_NEAR(TF_Nota_Avulsa_Detalhe_Item::Truncar(c.valor), c.esperado, 1e-9) << c.valor;
}

TEST_F(ItemNotaAvulsa, AKilogramItemTruncatesWeightTimesPriceAndAUnitItemDoesNot) {
    struct Caso {
        const char* unidade;
        const char* campo;  // the edit the 2,5 is typed in
        double total;
    };
    // 2.5 x 3.333 = 8.3325. A kilogram item takes the 2.5 from the weight and stores 8.33, whether
    // the unit is written KG or kg; a UN item takes it from the quantity and keeps 8.3325.
    for (const Caso& c : {Caso{"KG", "DBE_Peso", 8.33}, Caso{"kg", "DBE_Peso", 8.33}, Caso{"UN", "DBE_Quantidade", 8.3325}}) {
        // Each round stores its item under key 1 again, so the row of the previous round has to go
        // first.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, QStringLiteral("CODIGO_UNIDADE_MEDIDA = '%1'").arg(QLatin1String(c.unidade)));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // The edit is looked up by its object name, so the names in the table must match those
            // of the form's controls exactly.
            Digita(*i.findChild<ui::DBEdit*>(QLatin1String(c.campo)), "2,5");
            Digita(*i.DBE_Valor_Unitario, "3,333");
            Sai(*i.DBE_Desconto_Percentual);
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        EXPECT_NEAR(Gravado(1, "VALOR_TOTAL").toDouble(), c.total, 1e-9) << c.unidade;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemNotaAvulsa, TheTotalRecalculationFormsDiscountTaxesAndExpenses) {
    struct Caso {
        const char* nome;
        const char* nota;   // note columns
        const char* item;   // stored item columns
        // Runs on the open item before the save. The last three cases leave it empty, to show that
        // saving an untouched item keeps or completes its discount.
        std::function<void(TF_Nota_Avulsa_Detalhe_Item&)> digita;
        std::map<QString, double> esperado;  // stored item columns after the save
    };
    // A 10% discount on 2 x 100 is 20 and leaves 180, but on a note with ID_CUPOM the total stays
    // at 200 while the discount is still recorded. A discount typed as a value works the other
    // way: 50 on 4 x 50 is 25% and leaves 150. A stored discount of 30 on 200 gains its 15% when
    // the item is saved again.
    const std::vector<Caso> casos{
        {"desconto percentual em nota sem cupom", "", "QUANTIDADE = 2, VALOR_UNITARIO = 100",
         [](TF_Nota_Avulsa_Detalhe_Item& i) { Digita(*i.DBE_Desconto_Percentual, "10"); },
         {{"DESCONTO_VALOR", 20}, {"DESCONTO_PERCENTUAL", 10}, {"VALOR_TOTAL", 180}}},
        {"desconto percentual em nota de cupom", "ID_CUPOM = 5", "QUANTIDADE = 2, VALOR_UNITARIO = 100",
         [](TF_Nota_Avulsa_Detalhe_Item& i) { Digita(*i.DBE_Desconto_Percentual, "10"); },
         {{"DESCONTO_VALOR", 20}, {"DESCONTO_PERCENTUAL", 10}, {"VALOR_TOTAL", 200}}},
        {"desconto em valor", "", "QUANTIDADE = 4, VALOR_UNITARIO = 50",
         [](TF_Nota_Avulsa_Detalhe_Item& i) { Digita(*i.DBE_Desconto_Valor, "50"); },
         {{"DESCONTO_VALOR", 50}, {"DESCONTO_PERCENTUAL", 25}, {"VALOR_TOTAL", 150}}},
        {"icms com reducao", "", "QUANTIDADE = 10, VALOR_UNITARIO = 100",
         [](TF_Nota_Avulsa_Detalhe_Item& i) {
             // 10 x 100 = 1000; the 40% reduction brings the ICMS base to 600 and 12% of that is
             // 72. The PIS base ignores the reduction and stays at 1000. With a manual base the
             // stored 500 is kept and gives 60, and a 50% deferral halves the tax of 120 to 60.
             Digita(*i.DBE_ICMS, "12");
             Digita(*i.DBE_Reducao_ICMS, "40");
         },
         {{"BASE_CALCULO_ICMS", 600}, {"VALOR_ICMS_NFE", 72}, {"ALIQUOTA_ICMS_NFE", 12}, {"BASE_CALCULO_PIS", 1000}}},
        {"base manual", "", "QUANTIDADE = 10, VALOR_UNITARIO = 100, BASE_ICMS_MANUAL = 1, BASE_CALCULO_ICMS = 500",
         [](TF_Nota_Avulsa_Detalhe_Item& i) { Digita(*i.DBE_ICMS, "12"); },
         {{"BASE_CALCULO_ICMS", 500}, {"VALOR_ICMS_NFE", 60}}},
        {"diferimento", "", "QUANTIDADE = 10, VALOR_UNITARIO = 100, ICMS_DIFERIDO = 50",
         [](TF_Nota_Avulsa_Detalhe_Item& i) { Digita(*i.DBE_ICMS, "12"); },
         {{"BASE_CALCULO_ICMS", 1000}, {"VALOR_ICMS_NFE", 60}}},
        {"despesas acessorias", "TOTAL_PRODUTOS = 300, DESPESAS_ACESSORIAS = 30", "QUANTIDADE = 1",
         [](TF_Nota_Avulsa_Detalhe_Item& i) { Digita(*i.DBE_Valor_Unitario, "100"); },
         {{"DESPESAS_ACESSORIAS", 10}, {"VALOR_TOTAL", 100}, {"BASE_CALCULO_IPI", 110}}},
        {"ipi na base do icms do consumidor final", "", "QUANTIDADE = 10, VALOR_UNITARIO = 100, IPI = 10",
         [](TF_Nota_Avulsa_Detalhe_Item& i) { Digita(*i.DBE_ICMS, "12"); },
         {{"IPI_VALOR", 100}, {"BASE_CALCULO_ICMS", 1000}, {"VALOR_ICMS_NFE", 120}}},
        {"desconto gravado e reaberto", "", "QUANTIDADE = 2, VALOR_UNITARIO = 100, DESCONTO_PERCENTUAL = 10, "
                                            "DESCONTO_VALOR = 20, VALOR_TOTAL = 180",
         [](TF_Nota_Avulsa_Detalhe_Item&) {}, {{"DESCONTO_VALOR", 20}, {"DESCONTO_PERCENTUAL", 10}, {"VALOR_TOTAL", 180}}},
        {"desconto em valor gravado e reaberto", "", "QUANTIDADE = 2, VALOR_UNITARIO = 100, DESCONTO_VALOR = 30, "
                                                     "VALOR_TOTAL = 170",
         [](TF_Nota_Avulsa_Detalhe_Item&) {}, {{"DESCONTO_VALOR", 30}, {"DESCONTO_PERCENTUAL", 15}, {"VALOR_TOTAL", 170}}},
        {"sem desconto", "", "QUANTIDADE = 2, VALOR_UNITARIO = 100",
         [](TF_Nota_Avulsa_Detalhe_Item&) {}, {{"DESCONTO_VALOR", 0}, {"DESCONTO_PERCENTUAL", 0}, {"VALOR_TOTAL", 200}}},
    };
    // The expenses case shares 30 by value: 30 x 100 / 300 = 10, which enters the IPI base (110)
    // but not the item total (100). In the IPI case the tax is 10% of 1000 = 100, and the ICMS
    // base expected is still 1000.
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The cases share one note, so the columns that a case may set are put back first;
        // otherwise the coupon or the expenses would reach the cases after it.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_CUPOM = NULL, TOTAL_PRODUTOS = 100, DESPESAS_ACESSORIAS = 0");
        // A case without note columns skips the update, which would not be valid SQL with nothing
        // to set.
        if (*c.nota) Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET %1").arg(QLatin1String(c.nota)));
        ItemGravado(1, QLatin1String(c.item));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            c.digita(i);
            Sai(*i.DBE_Quantidade);
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        // Only the columns a case names are compared, so a new case has to list each result it is
        // meant to protect.
        for (const auto& [coluna, valor] : c.esperado)
            EXPECT_NEAR(Gravado(1, coluna.toLatin1().constData()).toDouble(), valor, 1e-9) << c.nome << " " << coluna.toStdString();
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemNotaAvulsa, ADiscountModeDoesNotCarryOverToTheNextItem) {
    // Item 1 has a percentage discount and item 2 has none. They are edited in that order, so
    // anything the screen remembered from the first would show up in the second.
    ItemGravado(1, "QUANTIDADE = 2, VALOR_UNITARIO = 100, DESCONTO_PERCENTUAL = 10, DESCONTO_VALOR = 20, VALOR_TOTAL = 180");
    ItemGravado(2, "QUANTIDADE = 1, VALOR_UNITARIO = 80, VALOR_TOTAL = 80, DESCONTO_VALOR = 0");
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Itens);
        for (int linha : {0, 1}) {
            ui::testing::UserClickCell(*d.DBGrid_Itens->Core(), linha, 1);
            // Registered again in each turn, before the click that opens the item. The handler
            // runs inside that click, so the loop variable it refers to still has the value of its
            // own row.
            dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Item", [&](ui::Form& i) {
                auto& item = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(i);
                // Only the quantity changes, which forces a recalculation in which the screen must
                // work out the discount mode from the item itself.
                Digita(*item.DBE_Quantidade, linha == 0 ? "3" : "2");
                Sai(*item.DBE_Valor_Unitario);
                ui::testing::UserClick(*item.B_Grava);
                return ui::mrOk;
            });
            ui::testing::UserClick(*d.B_Modifica);
        }
        return FechaNota();
    });
    ui::testing::UserClick(*t.B_Altera);
    // 3 x 100 = 300, less 10% = 30, leaves 270. For item 2, 2 x 80 = 160 with no discount; a mode
    // carried over would have changed it.
    EXPECT_NEAR(Gravado(1, "DESCONTO_VALOR").toDouble(), 30, 1e-9);
    EXPECT_NEAR(Gravado(1, "VALOR_TOTAL").toDouble(), 270, 1e-9);
    EXPECT_NEAR(Gravado(2, "DESCONTO_VALOR").toDouble(), 0, 1e-9);
    EXPECT_NEAR(Gravado(2, "VALOR_TOTAL").toDouble(), 160, 1e-9);
}

TEST_F(ItemNotaAvulsa, AComplementItemWithoutStReductionIsNotSaved) {
    Categoria(12, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 12");
    // A situation with substitution opens the ST fields the check reads.
    ItemGravado(1, "CODIGO_SITUACAO_TRIBUTARIA = '010', QUANTIDADE = 1, VALOR_UNITARIO = 10, VALOR_TOTAL = 10, "
                   "REDUCAO_BASE_ICMS_ST = 0");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        Digita(*i.DBM_Descricao, "COMPLEMENTO DE PRECO");
        Sai(*i.DBE_Quantidade);
        // The save is refused because the item has situation 010 and a REDUCAO_BASE_ICMS_ST of 0
        // on a complement note. The click returns with the item form still open.
        ui::testing::UserClick(*i.B_Grava);
        EXPECT_TRUE(i.Editando()) << "the item stays in edit with its values";
        EXPECT_EQ(i.Campo("DESCRICAO")->AsString(), "COMPLEMENTO DE PRECO");
        return Descarta();
    });
    EXPECT_EQ(Chamada("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada.").type,
              ui::mtInformation);
    // The item was stored without a description, so a null here shows that the refused save wrote
    // nothing, although the screen still held the typed text.
    EXPECT_TRUE(Gravado(1, "DESCRICAO").isNull());
}

}  // namespace

namespace {

TEST_F(ItemNotaAvulsa, TheMethodSetAfterAnItemWasShownDecidesTheNextItemOfTheSameNoteScreen) {
    // Without a PIS/COFINS method the situation is not typed; once the installation sets method A, the
    // next item of the same note screen types it, without the screen being opened again.
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = NULL");
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    // Counts the item dialogs that really opened. Without it, a handler that never ran would skip
    // its checks and the test could still pass.
    int mostrados = 0;
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Itens);
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f2) {
            auto& i = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f2);
            ++mostrados;
            EXPECT_FALSE(i.DBE_CST_PIS->Enabled()) << "no method: the situation is not typed";
            EXPECT_FALSE(i.SB_CST_PIS->Enabled());
            // The No is queued only when the new item has changes to ask about; an answer nobody
            // asked for would stay queued for a later dialog.
            if (RegistroAlterado(&d.Q_Item_Servico)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Adiciona);
        // The method changes between two clicks on B_Adiciona while the note detail stays open, so
        // a method read once when that screen opened would fail the checks of the second item.
        Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
        // Takes the place of the first handler for the next item, which is expected to behave the
        // other way round.
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f2) {
            auto& i = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f2);
            ++mostrados;
            EXPECT_TRUE(i.DBE_CST_PIS->Enabled()) << "method A: the situation is typed";
            EXPECT_TRUE(i.SB_CST_PIS->Enabled());
            Digita(*i.DBE_Codigo, "600");
            Digita(*i.DBM_Descricao, "SERVICO DE FRETE");
            Digita(*i.DBE_Quantidade, "2");
            Digita(*i.DBE_Valor_Unitario, "10");
            Sai(*i.DBE_Desconto_Percentual);
            ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
            Digita(*i.DBE_CST_PIS, "01");
            Sai(*i.DBE_Quantidade);
            ui::testing::UserClick(*i.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*d.B_Adiciona);
        return FechaNota();
    });
    ui::testing::UserClick(*t.B_Altera);
    // On failure the message lists the dialog texts, which helps to see what appeared in place of
    // an item.
    EXPECT_EQ(mostrados, 2) << dialogs.Texts().join('|').toStdString();
    // One row is expected: the first item was cancelled, and the second must have stored the '01'
    // typed into the edit that method A enabled.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 1 "
                    "AND SITUACAO_TRIBUTARIA_PIS = '01'"),
              1);
}

}  // namespace
