// Item detail of a typed note: the complement layout (taxes copied from the complemented note, values
// typed directly) and the IVA category of a company of country 5860.

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

#include "core/U_PesquisaGlobal.h"

namespace {

// Every test here runs against a note whose category has NOTA_COMPLEMENTO = 1, except the two IVA
// category tests, which move the note to category 10. A test seeds items of the complemented note
// or a stored item, opens the screen through NoItem, types with Digita and leaves the edit with
// Sai, which puts the focus on the control it is given. The fields are checked while the screen is
// still open, before Descarta drops the changes. Tests that loop over cases free tela between two
// of them.
class ItemComplemento : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        ItemNotaAvulsaTeste::SetUp();
        Categoria(12, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
        // There is no WHERE, so this moves the notes that exist at this point; a note inserted
        // later keeps the category it is given.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 12");
        // The group's own proposal for the category, which the copy replaces.
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, CODIGO_NATUREZA_OPERACAO) "
            "VALUES (2, 1, 'CO', 12, '000', 17, 0, 5102)");
        // Registers 053, the code the copy must reach when the complemented item carries CST_IPI
        // 53.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('053', 'SAIDA NAO TRIBUTADA', 'S', 2, 0)");
        // After the commit, a rollback on this connection can no longer undo the seeded rows.
        conexao->commit();
    }
    // An item of the complemented NF-e 77.
    void ItemComplementado(int chave, const char* produto, int cfop, const char* cst, double icms, double reducao, int cstIpi,
                           int cstPis, double pis, double cofins) {
        // %8 appears twice, so cstPis fills both CST_PIS and CST_COFINS; the modality 1, the IPI
        // rate 0, inciso III and the poverty rate 2 are the same for all items. The doubles are
        // written with a decimal point, as SQL needs. ItemComplementado(1, "900", 6102, "20", 7,
        // 10, 53, 1, 0.65, 3) gives PIS 1 at 0.65 and COFINS 1 at 3.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, CFOP, CST_ICMS, "
                           "ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, MODALIDADE_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS, ALIQUOTA_PIS, "
                           "CST_COFINS, ALIQUOTA_COFINS, IVA_INCISO, PERCENTUAL_COMBATE_POBREZA) "
                           "VALUES (%1, 77, '%2', %3, '%4', %5, %6, 1, %7, 0, %8, %9, %8, %10, 'III', 2)")
                .arg(chave)
                .arg(QLatin1String(produto))
                .arg(cfop)
                .arg(QLatin1String(cst))
                .arg(icms)
                .arg(reducao)
                .arg(cstIpi)
                .arg(cstPis)
                .arg(pis)
                .arg(cofins));
    }
};

// The complemented note holds product 900 as item 1 and product 600 as item 2. Typing 600 must
// find item 2, while 500 is in neither and must fall back to item 1. The source codes are short
// and the screen's are padded: "0" becomes "000", "20" becomes "020", IPI 53 becomes "053" and PIS
// 1 becomes "01".
TEST_F(ItemComplemento, ANewItemTakesTheTaxesOfItsProductInTheComplementedNoteOrOfItsFirstItem) {
    ItemComplementado(1, "900", 6102, "20", 7, 10, 53, 1, 0.65, 3);
    ItemComplementado(2, "600", 5102, "0", 12, 0, 50, 1, 1.65, 7.6);
    struct Caso {
        const char* produto;
        int cfop;
        const char* cst;
        double icms;
        double reducao;
        const char* ipi;
        double pis;
        double cofins;
    };
    for (const Caso& c : {Caso{"600", 5102, "000", 12, 0, "050", 1.65, 7.6}, Caso{"500", 6102, "020", 7, 10, "053", 0.65, 3}}) {
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.PageControl1->ActivePage(), i.TabSheetComplemento) << c.produto;
            Digita(*i.DBE_Codigo, c.produto);
            // The copy is checked after the focus has left the product code, since that is when a
            // typed product has been taken.
            Sai(*i.DBE_Quantidade);
            // The group's proposal for category 12 is 5102, 000 and 17 percent. Product 500
            // expects 6102, 020 and 7, so all three would expose a proposal left in place; for
            // product 600 it is the rate, 12 against 17, that does so.
            EXPECT_EQ(No(i, "CODIGO_NATUREZA_OPERACAO"), c.cfop) << c.produto;
            EXPECT_EQ(i.Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), c.cst) << c.produto;
            EXPECT_DOUBLE_EQ(No(i, "ICMS"), c.icms) << c.produto;
            EXPECT_DOUBLE_EQ(No(i, "REDUCAO_BASE_ICMS"), c.reducao) << c.produto;
            EXPECT_EQ(No(i, "MODALIDADE_ICMS"), 1) << c.produto;
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), c.ipi) << c.produto;
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), "01") << c.produto;
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), "01") << c.produto;
            EXPECT_DOUBLE_EQ(No(i, "ALIQUOTA_PERCENTUAL_PIS"), c.pis) << c.produto;
            EXPECT_DOUBLE_EQ(No(i, "ALIQUOTA_PERCENTUAL_COFINS"), c.cofins) << c.produto;
            EXPECT_EQ(i.Campo("IVA_INCISO")->AsString(), "III") << c.produto;
            EXPECT_EQ(No(i, "PERCENTUAL_COMBATE_POBREZA"), 2) << c.produto;
            // The descriptions follow the copied codes, as the complement's edits leave them.
            EXPECT_EQ(i.Campo("DESCRICAO_SITUACAO_PIS")->AsString(), "OPERACAO TRIBUTAVEL") << c.produto;
            EXPECT_EQ(i.Campo("DESCRICAO_SITUACAO_COFINS")->AsString(), "OPERACAO TRIBUTAVEL") << c.produto;
            // CFOP 6102 belongs to the second case alone, so the picture is taken once, of the
            // fallback to the first item.
            if (c.cfop == 6102) SalvaPng(i, "TF_Nota_Avulsa_Detalhe_Item_Complemento.png");
            return Descarta();
        });
        tela->Free();
        // Cleared together with the Free, so that tela does not keep the address of a destroyed
        // screen into the next case.
        tela = nullptr;
    }
}

// The complemented note has the very product that is typed, so a copy would have a match and would
// turn 000, 4 and 5102 into 020, 7 and 6102. The stored values must stay because the item is not
// new.
TEST_F(ItemComplemento, AnExistingItemsProductChangeCopiesNothing) {
    ItemComplementado(1, "500", 6102, "20", 7, 10, 53, 1, 0.65, 3);
    ItemGravado(1, "CODIGO_SITUACAO_TRIBUTARIA = '000', ICMS = 4, CODIGO_NATUREZA_OPERACAO = 5102");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        Digita(*i.DBE_Codigo, "500");
        Sai(*i.DBE_Quantidade);
        EXPECT_EQ(i.Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
        EXPECT_EQ(No(i, "ICMS"), 4);
        EXPECT_EQ(No(i, "CODIGO_NATUREZA_OPERACAO"), 5102);
        return Descarta();
    });
}

// With BASE_ICMS_MANUAL = 0 the base is worked out from the total and the reduction: 500 less 10
// percent is 450. With 1 the stored 480 stands. 480 equals neither the full total nor the reduced
// one, so a base that was recalculated cannot pass for one that was kept.
TEST_F(ItemComplemento, TheReductionGivesTheBaseUnlessItIsTypedByHand) {
    struct Caso {
        int manual;
        double base;
    };
    for (const Caso& c : {Caso{0, 450.00}, Caso{1, 480}}) {
        // Both cases store their item under key 1, so the one of the previous case has to go
        // first.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, QStringLiteral("QUANTIDADE = 5, VALOR_UNITARIO = 100, VALOR_TOTAL = 500, ICMS = 12, BASE_CALCULO_ICMS = 480, "
                                      "BASE_ICMS_MANUAL = %1")
                           .arg(c.manual));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Reducao_ICMS2, "10");
            Sai(*i.DBE_ICMS2);
            EXPECT_DOUBLE_EQ(No(i, "BASE_CALCULO_ICMS"), c.base) << c.manual;
            EXPECT_DOUBLE_EQ(No(i, "VALOR_TOTAL"), 500) << "a complement's total is not recalculated";
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

// The value follows the rate when the edit is left: 1000 at 1.65 percent gives 16.5 of PIS, and
// 1000 at 7.6 percent gives 76 of COFINS. Typed numbers use the decimal comma, unlike those in the
// SQL.
TEST_F(ItemComplemento, ThePisValueIsBaseTimesRateAndAnEmptiedRateIsZero) {
    ItemGravado(1, "QUANTIDADE = 5, VALOR_UNITARIO = 200, VALOR_TOTAL = 1000, BASE_CALCULO_PIS = 1000, BASE_CALCULO_COFINS = 1000, "
                   "SITUACAO_TRIBUTARIA_PIS = '01', SITUACAO_TRIBUTARIA_COFINS = '01'");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ui::testing::UserSelectTab(*i.pcImpostosComplemento, *i.tsPIS);
        EXPECT_EQ(i.ActiveControl(), i.DBE_CST_PIS2) << "the PIS page starts at its situation";
        Digita(*i.DBE_Aliquota_PIS2, "1,65");
        Sai(*i.DBE_CST_PIS2);
        EXPECT_DOUBLE_EQ(No(i, "VALOR_PIS_NFE"), 16.5);
        Digita(*i.DBE_Aliquota_PIS2, "");
        Sai(*i.DBE_CST_PIS2);
        EXPECT_EQ(No(i, "ALIQUOTA_PERCENTUAL_PIS"), 0);
        // Checked apart from the value, so that a zero written to the field is told from a null.
        EXPECT_FALSE(i.Campo("ALIQUOTA_PERCENTUAL_PIS")->IsNull());
        EXPECT_EQ(No(i, "VALOR_PIS_NFE"), 0);
        ui::testing::UserSelectTab(*i.pcImpostosComplemento, *i.tsCOFINS);
        EXPECT_EQ(i.ActiveControl(), i.DBE_CST_COFINS2);
        Digita(*i.DBE_Aliquota_COFINS2, "7,6");
        Sai(*i.DBE_CST_COFINS2);
        EXPECT_DOUBLE_EQ(No(i, "VALOR_COFINS_NFE"), 76);
        return Descarta();
    });
}

TEST_F(ItemComplemento, EachComplementPageStartsAtItsFirstEdit) {
    ItemGravado(1, "SITUACAO_TRIBUTARIA_PIS = '01', SITUACAO_TRIBUTARIA_COFINS = '01'");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        // The ICMS page comes last, so it is reached from another page and selecting it is a real
        // change of tab.
        const std::vector<std::pair<ui::TabSheet*, ui::Control*>> casos{{i.tsIPI, i.DBE_CST_IPI2},
                                                                         {i.tsICMS_ST, i.DBE_Base_ICMS_ST2},
                                                                         {i.tsICMS, i.DBE_CST2}};
        for (const auto& [pagina, edit] : casos) {
            ui::testing::UserSelectTab(*i.pcImpostosComplemento, *pagina);
            // A disabled edit cannot take the focus. For such a page the test asks just that the
            // focus is not reported there, and it does not fix which edits are enabled.
            if (edit->Enabled()) {
                EXPECT_EQ(i.ActiveControl(), edit) << pagina->Name().toStdString();
            } else {
                EXPECT_NE(i.ActiveControl(), edit) << pagina->Name().toStdString();
            }
        }
        return Descarta();
    });
}

// Three outcomes: 77 is not registered, so it brings the warning and holds the focus; 000 fills
// the description and lets go; blanks count as no code, so the edit is left without a warning and
// the description is empty.
TEST_F(ItemComplemento, TheIvaCategoryMustBeRegistered) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860");
    // Takes the note out of category 12 again, so the code is typed outside the complement
    // category set up by the fixture.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 10");
    ItemGravado(1, "");
    struct Caso {
        const char* codigo;
        const char* descricao;  // empty: refused
    };
    for (const Caso& c : {Caso{"77", ""}, Caso{"000", "TRIBUTADA INTEGRALMENTE"}, Caso{"  ", ""}}) {
        // The warning of case 77 would otherwise still be recorded when the next case checks that
        // no text mentions the Rubro.
        dialogs.ClearCalls();
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.edtRubro, c.codigo);
            Sai(*i.DBE_IVA);
            if (*c.descricao) SalvaPng(i, "TF_Nota_Avulsa_Detalhe_Item_IVA_Rubro.png");
            EXPECT_EQ(i.Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), c.descricao) << c.codigo;
            const bool recusado = QLatin1String(c.codigo) == QLatin1String("77");
            // Compares two booleans, so it fails both when a refused code lets the focus go and
            // when an accepted one holds it.
            EXPECT_EQ(i.ActiveControl() == i.edtRubro, recusado) << c.codigo;
            // A refused code must not cancel the edit either: the user goes on correcting the same
            // item.
            EXPECT_TRUE(i.Editando()) << c.codigo;
            return Descarta();
        });
        if (QLatin1String(c.codigo) == QLatin1String("77")) {
            EXPECT_EQ(Chamada("Rubro inválido ou não cadastrado!").type, ui::mtWarning);
        } else {
            EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("Rubro")).isEmpty()) << c.codigo;
        }
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemComplemento, TheIvaCategoryLookupListsEverySituationAndFillsTheDescription) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 10");
    ItemGravado(1, "");
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    // The screen reaches the lookup through this global. The test owns the form and has to clear
    // the pointer before the form is destroyed at the end of the scope.
    F_PesquisaGlobal = pesquisa.get();
    QStringList oferecidos;
    QStringList titulos;
    dialogs.OnEveryModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        data::Query& q = *pesquisa->Query;
        titulos = QStringList{q.Fields(0)->FieldName(), q.Fields(1)->FieldName()};
        // Reading the list leaves the query at its end, so Locate must move it back to a row
        // before mrOk: the row it stands on, 051 here, is the one the screen takes.
        for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
        q.Locate(q.Fields(0)->FieldName(), QStringLiteral("051"));
        f.SetModalResult(ui::mrOk);
        return int(ui::mrOk);
    });
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ui::testing::UserFocus(*i.edtRubro);
        ui::testing::PressKey(*i.edtRubro, Qt::Key_F3);
        EXPECT_EQ(i.Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "051");
        EXPECT_EQ(i.Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), "DIFERIMENTO");
        return Descarta();
    });
    // The column titles are the field names of the query itself, so renaming one there changes
    // what the user sees.
    EXPECT_EQ(titulos, (QStringList{"Situação Tributária", "Descrição"}));
    // Sorted because the test is about which codes are offered, not their order.
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{"000", "002", "010", "015", "020", "051", "053", "061"}));
    F_PesquisaGlobal = nullptr;
}

// Unlike the IVA category, an unregistered PIS or COFINS code is accepted: 77 and 78 stay in the
// item, the focus moves on and no message appears. The description has to become null, or the text
// of the earlier 01 would stand beside the new code.
TEST_F(ItemComplemento, AnUnregisteredPisOrCofinsSituationIsKeptWithAnEmptyDescription) {
    ItemGravado(1, "SITUACAO_TRIBUTARIA_PIS = '01', SITUACAO_TRIBUTARIA_COFINS = '01'");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ui::testing::UserSelectTab(*i.pcImpostosComplemento, *i.tsPIS);
        Digita(*i.DBE_CST_PIS2, "77");
        Sai(*i.DBE_Base_PIS2);
        EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), "77");
        EXPECT_TRUE(i.Campo("DESCRICAO_SITUACAO_PIS")->IsNull());
        EXPECT_EQ(i.ActiveControl(), i.DBE_Base_PIS2);
        ui::testing::UserSelectTab(*i.pcImpostosComplemento, *i.tsCOFINS);
        Digita(*i.DBE_CST_COFINS2, "78");
        Sai(*i.DBE_Base_COFINS2);
        EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), "78");
        EXPECT_TRUE(i.Campo("DESCRICAO_SITUACAO_COFINS")->IsNull());
        return Descarta();
    });
    EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("Situação Tributária")).isEmpty()) << dialogs.Texts().join('|').toStdString();
}

}  // namespace
