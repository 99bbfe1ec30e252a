// The incoming item's DIFAL: the rate difference and "DIF (+)" as the rates are typed, the base and amount
// the database computes, the split of "Calcular" between the states of origin and destination, and
// whether a CT-e carries DIFAL.

#include "incoming/tests/ItemEntradaTeste.h"
#include "incoming/tests/items/ItemImpostosEntradaTeste.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Works on the item's fields and calls the screen's handlers directly, without focus or keys;
// DifalTela further down covers the real typing.
class DifalItem : public ItemImpostosEntrada {
  protected:
    // Types a rate into the entry as the clerk does: enter, type, leave.
    void DigitaOrigem(double v) {
        // Writing the field in code raises no enter or exit of the entry, so both handlers are
        // called around it, in the order the clerk would cause.
        tela->Edt_AliquotaEstadoOrigemEnter();
        Item("ALIQUOTA_ESTADO_ORIGEM")->SetAsFloat(v);
        tela->Edt_AliquotaEstadoOrigemExit();
    }
    void DigitaInterna(double v) {
        tela->DBEdit37Enter();
        Item("ALIQUOTA_ICMS_INTERNO")->SetAsFloat(v);
        tela->DBEdit37Exit();
    }
    // The part of note 28960 (SP supplier, single-base form) with both rates and the mark cleared.
    void AbreParafuso() {
        // The item is opened first, since the zeros go into the row that is then current. They
        // matter because its stored difference is 6, the very result some cases expect: without
        // them, a handler that did nothing could pass.
        AbreItem(28960, 28961);
        for (const char* campo : {"ALIQUOTA_ESTADO_ORIGEM", "ALIQUOTA_ICMS_INTERNO", "DIFERENCIAL_ALIQUOTA",
                                  "CREDITA_DIFERENCIAL_ALIQUOTA", "VALOR_DIFERENCIAL_ALIQUOTA"})
            Item(campo)->SetAsFloat(0);
    }
};

// The difference is worked out on leaving either rate, so both typing orders have to end in the
// same figures.
TEST_F(DifalItem, TheRateDifferenceWhicheverRateIsTypedLastAndTheAutomaticMark) {
    struct Caso {
        const char* caso;
        bool origemPrimeiro;
        double origem, interna;
        // Whether the company wants the DIFAL mark set automatically; written to the parameter
        // table before the item is opened.
        int marcaEmpresa;
        double diferencial;
        int marcado;
        bool custo;  // the mark changed on the way, so the unit cost was recomputed
    };
    const Caso casos[] = {
        {"interstate first, company marks", true, 12, 18, 1, 6, 1, true},
        {"internal first, company marks", false, 12, 18, 1, 6, 1, true},
        {"company does not mark", true, 12, 18, 0, 6, 0, false},
        // 18 against an empty internal rate marks it, the equal internal rate unmarks it again.
        {"equal rates", true, 18, 18, 1, 0, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("UPDATE VELDA_MAT.PARAMETRO_MATERIAIS SET MARCAR_AUTO_NOTA_ENTRADA_DIFAL = %1 "
                           "WHERE CODIGO_EMPRESA = 1")
                .arg(c.marcaEmpresa));
        AbreParafuso();
        // Opening the item may log calls too; from here on, only those caused by typing the rates
        // count.
        tela->Chamadas.clear();
        if (c.origemPrimeiro) {
            DigitaOrigem(c.origem);
            DigitaInterna(c.interna);
        } else {
            DigitaInterna(c.interna);
            DigitaOrigem(c.origem);
        }
        EXPECT_DOUBLE_EQ(ValorItem("DIFERENCIAL_ALIQUOTA"), c.diferencial);
        EXPECT_EQ(Item("CREDITA_DIFERENCIAL_ALIQUOTA")->AsInteger(), c.marcado);
        // This looks at what happened on the way and not at the final mark: with equal rates the
        // mark ends at 0, as it began, yet the cost was recomputed.
        EXPECT_EQ(tela->Chamadas.contains(QStringLiteral("Valor_Unitario 28961")), c.custo);
        // Single-base form: base = the ICMS base 1000, amount = 1000 x difference / 100.
        EXPECT_EQ(Item("FORMA_CALCULO_DIFAL")->AsString(), QStringLiteral("U"));
        EXPECT_DOUBLE_EQ(ValorItem("BASE_DIFERENCIAL_ALIQUOTA"), 1000);
        // 1000 x 6 / 100 = 60, hence the factor 10; with equal rates the amount is 0 although the
        // base stays at 1000.
        EXPECT_DOUBLE_EQ(ValorItem("VALOR_DIFERENCIAL_ALIQUOTA"), c.diferencial * 10);
    }
}

TEST_F(DifalItem, AClosedNoteAndAMonophasicItemKeepTheirDifal) {
    AbreParafuso();
    // Only the loaded note is changed, not its stored row, so the Cancel below can take it back.
    Nota("SITUACAO", QStringLiteral("F"));
    DigitaOrigem(12);
    DigitaInterna(18);
    // The same 12 and 18 give a difference of 6 on an open note; here the zeros from AbreParafuso
    // must remain.
    EXPECT_EQ(ValorItem("DIFERENCIAL_ALIQUOTA"), 0);
    EXPECT_EQ(ValorItem("VALOR_DIFERENCIAL_ALIQUOTA"), 0);
    EXPECT_EQ(Item("CREDITA_DIFERENCIAL_ALIQUOTA")->AsInteger(), 0);
    // Opens the note again for the second half. If it stayed closed, the diesel's figures would be
    // kept for that reason and the monophasic rule would go untested.
    registro->Q_Nota_Entrada.Cancel();

    // The diesel's stored amount 41.50 survives a recomputation.
    AbreItem(28960, 28960);
    tela->V_TributacaoMonofasica = true;
    tela->CalculaDifalItem();
    EXPECT_DOUBLE_EQ(ValorItem("VALOR_DIFERENCIAL_ALIQUOTA"), 41.5);
    EXPECT_DOUBLE_EQ(ValorItem("BASE_DIFERENCIAL_ALIQUOTA"), 830);
}

// One press of the button per case, with the rates fixed at 18 and 12, so only the base form, the
// fund and the partition vary.
TEST_F(DifalItem, CalcularSplitsBetweenTheStates) {
    struct Caso {
        const char* caso;
        double nota, item;
        QVariant partilha;
        double pobreza;
        double baseDestino, fcp, destino, inicio, partilhaDepois;
    };
    // Dual base: 880 / (1 - 0.20) = 1100, 1100 x 0.20 - 120 = 100, less the fund of 20 leaves 80.
    // Single base: 1000 x (18 - 12) % = 60, of which 60 % is 36 for the destination and 40 % is 24
    // for the origin.
    const Caso casos[] = {
        // Dual base: origin 120, g 880, j 0.20, L 1100, total 100, fund 20 taken before the split.
        {"dual base, fund 2, partition 100", 28961, 28962, 100, 2, 1100, 20, 80, 0, 100},
        // Single base: the database's 60.00 split 60/40; the fund does not reduce the shares.
        {"single base, partition 60", 28960, 28961, 60, 2, 1000, 20, 36, 24, 60},
        {"single base, empty partition computes with 100", 28960, 28961, QVariant(), 0, 1000, 0, 60, 0, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        AbreItem(c.nota, c.item);
        Item("DIFAL_ALIQUOTA_ICMS_DESTINO")->SetAsFloat(18);
        Item("DIFAL_ALIQUOTA_INTERESTADUAL")->SetAsFloat(12);
        Item("DIFAL_ALIQUOTA_REDUCAO_DESTINO")->SetAsFloat(0);
        Item("DIFAL_PERCENTUAL_POBREZA")->SetAsFloat(c.pobreza);
        Item("DIFAL_PERCENTUAL_PARTILHA")->SetValue(c.partilha);
        // Zero is a valid result for some of these fields, so they start at -1: a field the button
        // does not write is then noticed.
        for (const char* campo : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA", "DIFAL_VALOR_ICMS_DESTINO",
                                  "DIFAL_VALOR_ICMS_INICIO"})
            Item(campo)->SetAsFloat(-1);
        tela->BtnCalcularDifalClick();
        EXPECT_NEAR(ValorItem("DIFAL_BASE_ICMS_DESTINO"), c.baseDestino, 1e-9);
        EXPECT_NEAR(ValorItem("DIFAL_VALOR_COMBATE_POBREZA"), c.fcp, 1e-9);
        EXPECT_NEAR(ValorItem("DIFAL_VALOR_ICMS_DESTINO"), c.destino, 1e-9);
        EXPECT_NEAR(ValorItem("DIFAL_VALOR_ICMS_INICIO"), c.inicio, 1e-9);
        // An empty partition is not just read as 100 but also written back to the item as 100.
        EXPECT_DOUBLE_EQ(ValorItem("DIFAL_PERCENTUAL_PARTILHA"), c.partilhaDepois);
        EXPECT_TRUE(dialogs.Calls().empty());
    }
}

// All three cases end with the four results at 0, but only the missing destination rate brings a
// warning; the other two are silent.
TEST_F(DifalItem, CalcularWithoutDestinationRateWarnsAndZeroes) {
    struct Caso {
        const char* caso;
        double destino, interestadual;
        bool aviso;
    };
    // In the last case, a rate of 100 % leaves a divisor of 1 - 1.00 or less, so the dual base
    // cannot be grossed up.
    const Caso casos[] = {
        {"no destination rate", 0, 12, true},
        {"no interstate rate", 18, 0, false},
        // Rates that take the whole base in the dual form leave nothing to divide.
        {"destination rate of 100 with fund", 100, 12, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The recorded dialogs outlast a round, so they are dropped here to let the count below
        // speak for one case only.
        dialogs.ClearCalls();
        AbreItem(28961, 28962);
        Item("DIFAL_ALIQUOTA_ICMS_DESTINO")->SetAsFloat(c.destino);
        Item("DIFAL_ALIQUOTA_INTERESTADUAL")->SetAsFloat(c.interestadual);
        tela->BtnCalcularDifalClick();
        for (const char* campo : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA", "DIFAL_VALOR_ICMS_DESTINO",
                                  "DIFAL_VALOR_ICMS_INICIO"})
            EXPECT_EQ(ValorItem(campo), 0) << campo;
        // An ASSERT and not an EXPECT, because the lines below read Calls()[0], which must exist.
        ASSERT_EQ(dialogs.Calls().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
            EXPECT_EQ(dialogs.Calls()[0].text, QStringLiteral("A Alíquota UF Término não foi informada.\rPor Favor Verifique!"));
        }
    }
}

// DIFAL needs both conditions: the first two cases differ only in the supplier's state, the first
// and the third only in the note.
TEST_F(DifalItem, ACteOfAnotherStateCarriesDifal) {
    struct Caso {
        const char* caso;
        double nota;
        const char* ufFornecedor;
        bool difal;
    };
    const Caso casos[] = {
        {"CT-e of an SP supplier", 28962, "SP", true},
        {"CT-e of a supplier of the company's state", 28962, "MS", false},
        {"an NF-e", 28960, "SP", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET UF = '%1' WHERE CODIGO_FORNECEDOR = 28960")
                .arg(QLatin1String(c.ufFornecedor)));
        // PossuiDifalCTe answers for the note the register stands on, so moving there is enough
        // and no item is opened.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.nota));
        EXPECT_EQ(tela->PossuiDifalCTe(), c.difal);
    }
}

// Goes through the item screen as the header opens it, with real focus and keys, so that the
// wiring of entries, box and button is tested as well as the arithmetic.
class DifalTela : public ItemEntradaDemo {};

TEST_F(DifalTela, TheClerkTypesTheRatesTicksTheMarkAndPressesCalcular) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.PARAMETRO_MATERIAIS SET MARCAR_AUTO_NOTA_ENTRADA_DIFAL = 0 "
                       "WHERE CODIGO_EMPRESA = 1"));
    // Selects the whole text and deletes it before typing, so the new rate replaces the old one.
    // The focus stays in the entry, which means its exit has not yet run when this returns.
    auto digita = [](ui::Control& c, const QString& texto) {
        ui::testing::UserFocus(c);
        ui::testing::PressKey(c, Qt::Key_A, Qt::ControlModifier);
        ui::testing::PressKey(c, Qt::Key_Backspace);
        ui::testing::UserType(c, texto);
    };
    NaNota(28960, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28961, [&](TF_Nota_Entrada_Detalhe_Item_Novo& tela) {
            data::Query& i = *tela.MainTable;
            // The rate entries lie on this tab, which has to be showing before they can take the
            // focus.
            ui::testing::UserSelectTab(*tela.PageControl4, *tela.tsICMS);
            digita(*tela.Edt_AliquotaEstadoOrigem, QStringLiteral("12"));
            digita(*tela.DBEdit37, QStringLiteral("17"));
            // Moving the focus away is what fires the exit of DBEdit37; without it the 17 just
            // typed would not be in the difference yet. 17 - 12 = 5 also differs from the stored
            // 6, so a stale value would show.
            ui::testing::UserFocus(*tela.Edt_AliquotaEstadoOrigem);
            EXPECT_DOUBLE_EQ(i.FieldByName(QStringLiteral("DIFERENCIAL_ALIQUOTA"))->AsFloat(), 5);
            // Single-base form of the SP supplier: 1000 x 5 %.
            EXPECT_DOUBLE_EQ(i.FieldByName(QStringLiteral("VALOR_DIFERENCIAL_ALIQUOTA"))->AsFloat(), 50);
            // The company does not mark it: the stored mark is taken off, the clerk ticks it again.
            EXPECT_EQ(i.FieldByName(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"))->AsInteger(), 0);
            // Taking the mark off while typing can recompute the cost as well, so the log is
            // emptied to tie the next entry to the tick.
            tela.Chamadas.clear();
            ui::testing::UserClick(*tela.cbxDifAliquota);
            EXPECT_EQ(i.FieldByName(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"))->AsInteger(), 1);
            EXPECT_TRUE(tela.Chamadas.contains(QStringLiteral("Valor_Unitario 28961")));
            Renderiza(tela, QStringLiteral("incoming_item_difal_icms.png"));

            i.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_ICMS_DESTINO"))->SetAsFloat(18);
            i.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_INTERESTADUAL"))->SetAsFloat(12);
            i.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_PARTILHA"))->Clear();
            tela.b_Calcular->Click();
            // 1000 x (18 - 12) % = 60, from the two DIFAL rates set just above and not from the
            // typed 12 and 17. The cleared partition counts as 100, so the destination gets all of
            // it.
            EXPECT_NEAR(i.FieldByName(QStringLiteral("DIFAL_VALOR_ICMS_DESTINO"))->AsFloat(), 60, 1e-9);
            EXPECT_DOUBLE_EQ(i.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_PARTILHA"))->AsFloat(), 100);
            // Leaving without saving: nothing of it reaches the database.
            dialogs.Answer(ui::mrNo);
            // The answer "no" is set before returning because the question about saving can only
            // come once the screen begins to close.
            return int(ui::mrCancel);
        });
    });
    // Read straight from the table and not from the header's query, which might still show edited
    // values: the stored difference is 6, not the 5 seen on screen.
    EXPECT_DOUBLE_EQ(conexao->selectValue(QStringLiteral("SELECT DIFERENCIAL_ALIQUOTA FROM VELDA_MAT.ITEM_ENTRADA "
                                                         "WHERE SEQUENCIAL_ITEM_ENTRADA = 28961"))
                         .toDouble(),
                     6);
}

}  // namespace
