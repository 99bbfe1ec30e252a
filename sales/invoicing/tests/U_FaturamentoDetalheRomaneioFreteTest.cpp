// The freight of a loading list on the detail screen in freight mode: which freight buttons a user may
// use, calculating, closing and reopening, the container's freight, the manual spread and "&Alterar".

#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <QDir>

#include "core/U_Login_Confirmacao.h"
#include "core/U_VELDA.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"

namespace {

// Drives the real detail screen against a test database and checks both the record being edited
// and the rows that were saved. SetUp lays down a price table that carrier, sector and truck type
// lead to, and ListaFrete then builds list 5001 on top of it. A test may change those rows by SQL
// before AbreFrete opens the screen, because parameters and carrier settings are applied at
// opening. AbreFrete runs the test's lambda while the screen is modal and then leaves, discarding
// unsaved changes, so what is found in the database afterwards was saved by the action under test.
class DetalheFrete : public DetalheRomaneio {
  protected:
    // The base set-up goes first: the updates here change vehicles, parameters and carriers that
    // this fixture does not insert itself.
    void SetUp() override {
        DetalheRomaneio::SetUp();
        Sql("INSERT INTO VELDA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (1, 'TRUCK')");
        Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 1");
        // The kilometre tests rest on these 250 km: at 2 per km they give 500, and with a band
        // starting at 200 they leave 50 km that earn a bonus.
        Sql("INSERT INTO VELDA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO, DISTANCIA_KM) "
            "VALUES (1, 10, 'CAPITAL', 250)");
        // Carrier 1's calculation for company 1: per kilogram, 0,15 for trucks in sector 1, toll 80,
        // insurance 20, unloading 30 per tonne.
        Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO, TIPO_CALCULO_FRETE) "
            "VALUES (1, 'TABELA CAPITAL', 0)");
        // The price is found through a chain: the carrier's link names the calculation, the
        // calculation names the table, the table's item matches the sector and the item's fleet
        // row matches the truck's type. Tests change or delete one link at a time, so the keys of
        // these inserts must keep agreeing.
        Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
            "ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (1, 1, 1, 'P')");
        Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM, "
            "CODIGO_TIPO, VALOR) VALUES (1, 1, 1, 0.15)");
        // The toll has its permission to be changed set and the insurance has none, which is what
        // AutomaticModeTakesTheCarriersValues reads back as true and false.
        Sql("INSERT INTO VELDA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, ID_PRECO_FRETE_DESTINO, "
            "UTILIZA_DESPESAS_PEDAGIO, UTILIZA_DESPESAS_SEGURO, UTILIZA_DESPESAS_DESCARGA, PERMITE_ALTERAR_PEDAGIO, "
            "VALOR_PEDAGIO, VALOR_SEGURO, VALOR_DESCARGA_TONELADA) VALUES (1, 'FRETE CAPITAL', 1, 1, 1, 1, 1, 80, 20, 30)");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, CODIGO_EMPRESA, "
            "SEQUENCIAL_TRANSPORTADORA, ID_CALCULO_FRETE) VALUES (1, 1, 1, 1)");
        // FATURISTA works at the screen, and it is this name that a closing stamps. CONFERENTE
        // differs in lacking the freight right and appears as the person confirmed in the login
        // dialog.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
            "VALUES (20, 'FATURISTA', 'FATURISTA', 1)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
            "VALUES (21, 'CONFERENTE', 'CONFERENTE', 0)");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 0");
    }
    // List 5001 of the given modality with carrier 1, truck 1 and sector 1; two orders of 100 and 300 kg.
    void ListaFrete(int modalidade, bool automatico) {
        Lista(QString(), modalidade);
        // These three keys are what the price chain is searched with. Tests that need a refusal
        // set one of them to NULL after this call.
        Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1, CODIGO_VEICULO = 1, ID_SETOR_ENTREGA = 1");
        // The weights of 100 and 300 kg make a spread easy to check: a rate of 0,5 gives the
        // orders 50 and 150, 200 together.
        Item(1, 7001, 1, 10, 10, 100);
        Pedido(7002, 5001, "A");
        Item(2, 7002, 1, 10, 10, 300);
        // The mode is a company parameter, not an argument of the screen, so a test that switches
        // it must open the screen again to see the effect.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(automatico ? 1 : 0));
    }
    // The detail screen in freight mode, as the freight button opens it; acao runs while it is shown and
    // it is left with Sair (a pending change answered No).
    void AbreFrete(const std::function<void(Detalhe&)>& acao) {
        AbreMarcada();
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks still run although the screen was not opened.
        ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5001));
        // The flag must be set before AlteraRegistro, since it puts the detail screen in freight
        // mode.
        tela->frete = true;
        tela->grava_romaneio = false;
        // Without this the ticked row would count as a pending update in the check below, and a No
        // would be queued even when the test changed nothing.
        tela->Q_Romaneio->CommitUpdates();  // the tick is the grid's own
        bool aberta = false;
        // The handler stands in for the user while the screen is modal. What it returns becomes
        // the modal result, here the same as leaving without saving.
        dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
            aberta = true;
            acao(static_cast<Detalhe&>(f));
            // "Dados alterados. Deseja gravar o registro?", asked when the form sees a change.
            if (tela->Q_Romaneio->UpdatesPending() || RegistroAlterado(tela->Q_Romaneio)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        auto* d = new TF_Faturamento_Detalhe_Romaneio(&ui::Application::Instance());
        // The call returns once the modal screen has ended, so the locals the handler captured by
        // reference are still alive while it runs, and the form can be freed on the next line.
        d->AlteraRegistro(tela->Q_Romaneio);
        d->Free();
        // If the screen did not open, acao would not run and its expectations would be skipped
        // without a failure; this check turns that into one.
        EXPECT_TRUE(aberta);
    }
    // A handler run as a forced click would run it, its silent stop included.
    static void Forca(const std::function<void()>& clique) {
        // The handler is called directly, so a disabled button does not stop it and its own checks
        // are put to the test. EAbort is swallowed because it means a stop without a message;
        // another exception still fails the test.
        try {
            clique();
        } catch (const rtl::EAbort&) {
        }
    }
    // Reads the saved closing as "time|user" with a dash for a NULL, so "-|-" is an open freight.
    // It hides the base class's Fechamento, which closes the list, and that is why tests call that
    // one as DetalheRomaneio::Fechamento.
    QString Fechamento() {
        return Le("SELECT NVL(TO_CHAR(DATA_FECHAMENTO_FRETE, 'DD/MM/YYYY HH24:MI'), '-') || '|' || "
                  "NVL(USUARIO_FECHAMENTO_FRETE, '-') FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001");
    }
};

// One row of the button table: the first fields set the situation up, and those from calcular on
// are what the screen must show.
struct CasoBotoes {
    const char* caso;
    bool automatico;
    int modalidade;
    // Kept as a number because it is written straight into the employee's permission column.
    int direito;
    bool fechado;
    // Checked in automatic mode only, where the button is visible; manual rows carry false as a
    // filler.
    bool calcular;
    const char* fechar;
    bool fecharHabilitado;
    // Like calcular it is not looked at in manual rows, so a false there says nothing about manual
    // mode.
    bool alterar;  // "&Alterar" and the freight tab
};
// Google Test finds this overload by argument type and prints the case's name in a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const CasoBotoes& c, std::ostream* os) {
    *os << c.caso;
}

class BotoesFrete : public DetalheFrete, public ::testing::WithParamInterface<CasoBotoes> {};

// Sets up the situation of one row, opens the screen and compares the state of the buttons, the
// freight tab, the header panel and the manual rate field. Nothing is clicked: this is the state
// the screen gives itself on opening.
TEST_P(BotoesFrete, TheFreightButtonsFollowModeModalityRightAndClosing) {
    const CasoBotoes c = GetParam();
    ListaFrete(c.modalidade, c.automatico);
    Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = %1 WHERE USERNAME = 'FATURISTA'")
            .arg(c.direito));
    // The closing carries another user's name, so the closed rows also show that FATURISTA may
    // reopen a freight somebody else closed.
    if (c.fechado)
        Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TO_DATE('01/03/2026', 'DD/MM/YYYY'), "
            "USUARIO_FECHAMENTO_FRETE = 'OUTRO'");
    AbreFrete([&](Detalhe& d) {
        EXPECT_TRUE(d.TBS_frete->TabVisible());
        EXPECT_EQ(d.btnCalcularFrete->Visible(), c.automatico);
        if (c.automatico) {
            EXPECT_EQ(d.btnCalcularFrete->Enabled(), c.calcular);
        }
        EXPECT_EQ(d.btnFecharFrete->Caption(), QString::fromLatin1(c.fechar));
        EXPECT_EQ(d.btnFecharFrete->Enabled(), c.fecharHabilitado);
        if (c.automatico) {
            EXPECT_EQ(d.b_AlterarFrete->Enabled(), c.alterar);
            EXPECT_EQ(d.TBS_frete->Enabled(), c.alterar);
            // The header stays open to a freight not handled here, or one the user may still calculate.
            EXPECT_EQ(d.Panel1->Enabled(), c.modalidade == 2 || c.calcular);
        }
        // A modality the company does not freight (1, 2, 4, 9) takes no manual rate.
        const bool comTaxa = c.modalidade == 0 || c.modalidade == 3;
        EXPECT_EQ(d.Panel9->Visible(), comTaxa);
        // In automatic mode the field is protected by being read-only instead, which
        // AutomaticModeTakesTheCarriersValues checks.
        if (!c.automatico) {
            EXPECT_EQ(d.edtValorFrete->Enabled(), comTaxa);
            EXPECT_EQ(d.edtValorFrete->Color(), comTaxa ? ui::clWindow : ui::clMenu);
        }
    });
}

// The modality 1 rows show that closing does not need a modality that takes a manual rate, while
// modality 2 blocks calculating and closing even for a user with the right. Test names are built
// from the position, as Caso0 onwards, because the descriptions hold spaces and commas that a test
// name may not have; a row put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Casos, BotoesFrete,
    ::testing::Values(CasoBotoes{"automatic, modality 0, right, open", true, 0, 1, false, true, "Fechar Frete", true, true},
                      CasoBotoes{"automatic, modality 0, no right", true, 0, 0, false, false, "Fechar Frete", false, false},
                      CasoBotoes{"automatic, modality 0, right, closed", true, 0, 1, true, false, "Reabrir Frete", true, false},
                      CasoBotoes{"automatic, modality 3, right, open", true, 3, 1, false, true, "Fechar Frete", true, true},
                      CasoBotoes{"automatic, modality 1, right, open", true, 1, 1, false, true, "Fechar Frete", true, true},
                      CasoBotoes{"automatic, modality 2", true, 2, 1, false, false, "Fechar Frete", false, false},
                      CasoBotoes{"manual, modality 0, no right", false, 0, 0, false, false, "Fechar Frete", false, false},
                      CasoBotoes{"manual, modality 0, right, closed", false, 0, 1, true, false, "Reabrir Frete", true, false},
                      CasoBotoes{"manual, modality 1, right, open", false, 1, 1, false, false, "Fechar Frete", true, false}),
    [](const ::testing::TestParamInfo<CasoBotoes>& i) { return "Caso" + std::to_string(i.index); });

// The disabled button is one barrier and the handler's own check is the other. The click is forced
// past the first to show that the second stops it, without a message and without touching the
// record.
TEST_F(DetalheFrete, WithoutTheRightAForcedCloseChangesNothing) {
    ListaFrete(0, true);
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0 WHERE USERNAME = 'FATURISTA'");
    AbreFrete([&](Detalhe& d) {
        // Drops what was recorded while the screen was opening, so that Mensagens holds the
        // click's own messages.
        dialogs.ClearCalls();
        Forca([&] { d.b_FecharFreteClick(*d.btnFecharFrete); });
        EXPECT_TRUE(Mensagens().isEmpty());
        EXPECT_TRUE(tela->Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE")->IsNull());
    });
    // The field was checked in the open record; this checks that nothing reached the table either.
    EXPECT_EQ(Fechamento(), "-|-");
}

// Goes through one freight's life in a single opening: refused without a carrier, closed, then
// reopened. The steps build on each other, since reopening needs the closing before it.
TEST_F(DetalheFrete, ClosingStampsServerTimeAndUserAndReopeningClearsBoth) {
    ListaFrete(0, false);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = NULL");
    AbreFrete([&](Detalhe& d) {
        // No carrier yet.
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.btnFecharFrete);
        EXPECT_EQ(Mensagens(), QStringList{"Atenção! É necessário informar a Transportadora. Por favor verifique."});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // The carrier goes into the record being edited and not into the table, as if chosen on
        // the screen, and the closing must accept it from there before it has been saved.
        tela->Q_Romaneio->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(1);
        dialogs.ClearCalls();
        // The answer is queued before the click because the question is put and answered inside
        // it.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.btnFecharFrete);
        EXPECT_EQ(Mensagens(), QStringList{"Deseja fechar o cálculo do frete ?"});
        // Read while the screen is still open. As the screen is later left without saving, the
        // closing must have been written by the click itself.
        EXPECT_EQ(Fechamento(), "02/03/2026 10:00|FATURISTA");  // saved
        EXPECT_EQ(d.btnFecharFrete->Caption(), "Reabrir Frete");
        // Saving takes the record out of edit, and the screen must put it back so that the user
        // can go on working, here to reopen the freight.
        EXPECT_EQ(tela->Q_Romaneio->State(), data::dsEdit);
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.btnFecharFrete);
        EXPECT_EQ(Mensagens(), QStringList{"Deseja desfazer o fechamento do cálculo do frete ?"});
        EXPECT_EQ(Fechamento(), "-|-");
        EXPECT_EQ(d.btnFecharFrete->Caption(), "Fechar Frete");
    });
}

// The list starts with two reasons for refusal at once, a 'K' table and a closed freight. The test
// removes the reason just reported before each new try, so each message proves that its check
// comes before the next one.
TEST_F(DetalheFrete, CalculatingRefusesABandByKgAClosedFreightAndNoRateInThatOrder) {
    ListaFrete(0, true);
    Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'K'");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TO_DATE('01/03/2026', 'DD/MM/YYYY')");
    AbreFrete([&](Detalhe& d) {
        // Returns the second message of a try. The first is the question that was answered Yes, so
        // an empty result means that nothing was said after it.
        auto calcula = [&] {
            dialogs.ClearCalls();
            dialogs.Answer(ui::mrYes);  // "Deseja calcular o frete ?"
            // Forced because the button is disabled while the freight is closed, and the refusals
            // must hold in the handler itself.
            Forca([&] { d.b_CalcularFreteClick(*d.btnCalcularFrete); });
            const QStringList m = Mensagens();
            return m.size() > 1 ? m[1] : QString();
        };
        EXPECT_EQ(calcula(), QString::fromUtf8("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá "
                                               "ser calculado somente no programa de Fechamento Frete Venda."));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // Changed in the table under the open screen; the next try no longer gives the band
        // refusal, so the handler looks the kind of value up at the click.
        Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'P'");
        EXPECT_EQ(calcula(), QString::fromUtf8("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para "
                                               "realizar esta operação deverá ser desfeito o fechamento do mesmo !"));
        tela->Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE")->Clear();
        tela->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(0);
        // Set by hand because the screen was opened while the table was still 'K'; the refusal
        // below names the rate in these same words.
        d.LbValorFrete->SetCaption("Valor Frete (Kg)");
        EXPECT_EQ(calcula(), QString::fromUtf8("ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete (Kg), "
                                               "existente no quadro \"Fretes\" !"));
        // Only a rate of exactly 0 is refused: a negative one reaches the calculation.
        tela->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(-0.5);
        EXPECT_EQ(calcula(), "Frete Calculado !");
        // 0,5 per kg over 400 kg; the list opened with its freight closed, so no expense came from the
        // carrier's calculation.
        tela->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(0.5);
        EXPECT_EQ(calcula(), "Frete Calculado !");
        EXPECT_EQ(d.DBTextValorFrete->Caption(), "200,0000");
        // The total is shared by weight, 0,5 x 100 and 0,5 x 300, and is already saved on the
        // orders when the calculation reports success.
        EXPECT_EQ(Linhas("SELECT VALOR_FRETE FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "50 150");
    });
}

TEST_F(DetalheFrete, AutomaticModeTakesTheCarriersValues) {
    ListaFrete(0, true);
    // With no rate stored on the list, the 0,15 found below can come only from the carrier's
    // table.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = NULL");
    AbreFrete([&](Detalhe& d) {
        // No button has been clicked yet: opening the screen is enough to fill in the rate and the
        // expenses.
        data::Query& r = *tela->Q_Romaneio;
        EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_FRETE_TABELA")->AsFloat(), 0.15);
        EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_PEDAGIO")->AsFloat(), 80);
        EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_SEGURO")->AsFloat(), 20);
        // The truck's capacity (10) is below the gross weight: 30 per tonne of the gross weight.
        EXPECT_NEAR(r.FieldByName("VALOR_DESCARGA")->AsFloat(), 0.03 * d.Q_PesoBruto->FieldByName("PESO_BRUTO")->AsFloat(),
                    1e-9);
        EXPECT_TRUE(d.vPermiteAlterarPedagio);
        EXPECT_FALSE(d.vPermiteAlterarSeguro);
        // The rate belongs to the table in this mode, so typing is shut off; a change has to go
        // through "&Alterar".
        EXPECT_TRUE(d.edtValorFrete->ReadOnly());
        EXPECT_EQ(d.LbValorFrete->Caption(), "Valor Frete (Kg)");
    });
}

TEST_F(DetalheFrete, LeavingTheManualRateSpreadsItOrZeroesTheFreightWithoutARate) {
    ListaFrete(0, false);
    // The 300 and the two 7s are markers. The list's value must fall to 0 while the orders' 7s
    // survive, which tells clearing the list's freight apart from spreading a zero over the
    // orders.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE = 300");
    Sql("UPDATE VELDA_VEN.PEDIDO SET VALOR_FRETE = 7");
    AbreFrete([&](Detalhe& d) {
        // Replaces the whole rate as a user would and then leaves the field, since it is the
        // leaving that makes the screen react.
        auto digita = [&](const QString& taxa) {
            ui::testing::UserFocus(*d.edtValorFrete);
            d.edtValorFrete->SelectAll();
            // Typing an empty text would press no key and leave the selected rate in place, so an
            // empty rate is made with Backspace.
            if (taxa.isEmpty())
                ui::testing::PressKey(*d.edtValorFrete, Qt::Key_Backspace);
            else
                ui::testing::UserType(*d.edtValorFrete, taxa);
            ui::testing::UserFocus(*d.edtValorDescarga);
        };
        // The tab is brought to the front first so that the rate field can take the focus.
        d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
        // Raised here so that the next check shows the handler lowering it; AbreFrete leaves it
        // false, which would prove nothing.
        tela->grava_romaneio = true;
        digita("");
        EXPECT_FALSE(tela->grava_romaneio);
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("VALOR_FRETE")->AsFloat(), 0);
        // Nothing reached the database's spread.
        EXPECT_EQ(Linhas("SELECT VALOR_FRETE FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "7 7");
        digita("0,5");
        // Saved as soon as the field is left: 0,5 x 100 and 0,5 x 300 replace the 7s without
        // another button.
        EXPECT_EQ(Linhas("SELECT VALOR_FRETE FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "50 150");
        EXPECT_EQ(d.DBTextValorFrete->Caption(), "200,0000");
    });
}

TEST_F(DetalheFrete, AContainerFreightOtherThanTheListsIsOfferedAndAnEqualOneIsNot) {
    ListaFrete(0, true);
    // The list's freight is what its orders owe the carrier: 1200.
    Sql("UPDATE VELDA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = DECODE(SEQUENCIAL_PEDIDO, 7001, 700, 500)");
    // The container hangs on order 7001 alone but is compared with the whole list: 1500 against
    // 700 + 500 = 1200.
    Sql("INSERT INTO VELDA_VEN.CONTAINER (SEQUENCIAL_CONTAINER, SEQUENCIAL_PEDIDO, ID_CONTAINER, VALOR_FRETE) "
        "VALUES (1, 7001, 1, 1500)");
    AbreFrete([&](Detalhe& d) {
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrNo);
        d.validarFreteContainer(false);
        // Both values as the list's freight field shows them.
        ASSERT_EQ(Mensagens(), QStringList{"O Valor do Frete informado no Container(1.500,0000) está diferente do valor "
                                           "informado no Fechamento dessa tela(1.200,0000).\r\nDeseja usar o valor "
                                           "informado no Container?"});
        EXPECT_EQ(dialogs.LastMessage()->caption, ".:: Atenção ::.");
        // Answering No keeps the list's own value, so the difference remains and the next call
        // asks again.
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("VALOR_FRETE")->AsFloat(), 1200);
        dialogs.Answer(ui::mrYes);
        d.validarFreteContainer(false);
        // Yes copies the container's 1500 into the record being edited, and that alone makes the
        // next comparison equal.
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("VALOR_FRETE")->AsFloat(), 1500);
        // Equal now: nothing is asked.
        dialogs.ClearCalls();
        d.validarFreteContainer(false);
        EXPECT_TRUE(Mensagens().isEmpty());
    });
}

TEST_F(DetalheFrete, ChangingTheFreightNeedsAConfirmedUserWithTheRight) {
    ListaFrete(0, true);
    AbreFrete([&](Detalhe& d) {
        d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
        // Stands in for the login dialog by leaving behind what a successful login would: the
        // connected flag and the user's name. The right is then looked up for that name, so
        // CONFERENTE is refused although FATURISTA, who has the right, is working at the screen.
        dialogs.OnModal("TF_Login_Confirmacao", [](ui::Form& f) {
            auto& l = static_cast<TF_Login_Confirmacao&>(f);
            l.conectou = true;
            l.current_user = "CONFERENTE";
            return int(ui::mrOk);
        });
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.b_AlterarFrete);
        EXPECT_EQ(Mensagens(), QStringList{"Usuário sem permissão para alterar o frete !"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // A refusal must not leave the flag raised, since it marks a freight change in progress.
        EXPECT_FALSE(tela->GravandoFreteRomaneio);
        // A user with the right changes the value with a justification.
        dialogs.OnModal("TF_Login_Confirmacao", [](ui::Form& f) {
            auto& l = static_cast<TF_Login_Confirmacao&>(f);
            l.conectou = true;
            l.current_user = "FATURISTA";
            return int(ui::mrOk);
        });
        // The flag is true just while the dialog is open, so its value is copied inside the
        // handler and checked after the click.
        bool gravando = false;
        dialogs.OnModal("TF_Faturamento_Detalhe_Romaneio_Frete", [&](ui::Form& f) {
            gravando = tela->GravandoFreteRomaneio;
            EXPECT_EQ(f.Caption(), "Valor Frete");
            tela->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(0.2);
            tela->Q_Romaneio->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")->SetAsString("ACORDO COMERCIAL");
            EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_Romaneio_Frete.png")));
            // Saving through the dialog's own button sets its modal result, which the handler
            // passes on so that the screen sees the dialog end as it would for a user.
            ui::testing::UserClick(*f.Find<ui::SpeedButton>("B_Grava"));
            return int(f.ModalResult());
        });
        ui::testing::UserClick(*d.b_AlterarFrete);
        EXPECT_TRUE(gravando);
        EXPECT_FALSE(tela->GravandoFreteRomaneio);
        EXPECT_EQ(tela->Q_Romaneio->State(), data::dsEdit);
    });
    // The detail screen was left without saving, so these values were written when the dialog was
    // confirmed. Oracle turns 0.2 into text without the leading zero and with the session's
    // decimal comma, hence ",2".
    EXPECT_EQ(Le("SELECT VALOR_FRETE_TABELA || '|' || JUSTIFICATIVA_ALTERACAO_FRETE FROM VELDA_VEN.ROMANEIO"),
              ",2|ACORDO COMERCIAL");
}

// Closing the freight and spreading a typed rate both need the list's vehicle.
TEST_F(DetalheFrete, WithoutAVehicleTheFreightIsNeitherClosedNorSpread) {
    // The carrier set here stays in place, so the closing gets past its carrier check and reaches
    // the one for the vehicle.
    ListaFrete(0, false);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL");
    Sql("UPDATE VELDA_VEN.PEDIDO SET VALOR_FRETE = 7");
    AbreFrete([&](Detalhe& d) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.btnFecharFrete);
        EXPECT_EQ(Mensagens(), QStringList{"Atenção! É necessário informar o Veículo. Por favor verifique."});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
        dialogs.ClearCalls();
        ui::testing::UserFocus(*d.edtValorFrete);
        d.edtValorFrete->SelectAll();
        ui::testing::UserType(*d.edtValorFrete, "0,5");
        ui::testing::UserFocus(*d.edtValorDescarga);
        // The rate field words its refusal differently from the closing button, so the two
        // messages are compared separately.
        EXPECT_EQ(Mensagens(), QStringList{"ATENÇÃO! É necessário informar o veículo."});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    });
    EXPECT_EQ(Fechamento(), "-|-");
    // The 7s are still there: the typed 0,5 was refused before the spread, which would have given
    // 50 and 150.
    EXPECT_EQ(Linhas("SELECT VALOR_FRETE FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "7 7");
}

// A list opened for closing whose modality is changed to the company's freight finds at the closing that
// its freight must be closed first: "Fechar Frete" appears for it, unless the freight is closed in the
// previous-freight program; closed there, the list closes.
TEST_F(DetalheFrete, AClosingThatNeedsTheFreightClosedOffersFecharFrete) {
    // validarPrevio is the parameter's value, and visivel tells whether "Fechar Frete" must appear
    // after the refusal.
    struct Caso {
        int validarPrevio;
        bool visivel;
    };
    // With modality 9 the list opens for closing without the freight button; each round then
    // changes the modality on the screen.
    ListaFrete(9, false);
    // The order matters. The first round ends in a refusal and its changes are dropped, so the
    // list is still open for the second, which really closes it.
    for (const Caso c : {Caso{1, false}, Caso{0, true}}) {
        SCOPED_TRACE(c.validarPrevio);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET VALIDAR_FRETE_PREV_REALIZADO = %1").arg(c.validarPrevio));
        // The screen of the previous round was opened under the old parameter, so it is freed and
        // the pointer cleared before a new one is opened.
        if (tela) {
            tela->Free();
            tela = nullptr;
        }
        AbreMarcada();
        QStringList recusa, fechamento;
        // Each starts with the opposite of what is expected, so a callback that does not run makes
        // the checks after it fail.
        bool antes = true, depois = !c.visivel, habilitado = false;
        QString lacre;
        EXPECT_TRUE(DetalheRomaneio::Fechamento([&](Detalhe& d) {
            EXPECT_FALSE(d.TBS_frete->TabVisible());
            antes = d.btnFecharFrete->Visible();
            // The change stays in the open record. The closing must judge the freight by this new
            // modality and not by the saved one.
            tela->Q_Romaneio->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(0);
            ui::testing::UserFocus(*d.DBEdit6);
            // The refusal speaks of a list whose seal number was informed, so one is typed before
            // the closing is tried.
            ui::testing::UserType(*d.DBEdit6, "L-9");
            dialogs.ClearCalls();
            dialogs.Answer(ui::mrYes);  // "Deseja fechar o Romaneio? "
            ui::testing::UserClick(*d.btnEncerrar);
            recusa = Mensagens();
            depois = d.btnFecharFrete->Visible();
            habilitado = d.btnFecharFrete->Enabled();
            if (c.visivel) {
                dialogs.Answer(ui::mrYes);  // "Deseja fechar o cálculo do frete ?"
                // Closing the freight removes the obstacle, and the same button that was refused
                // above is then pressed again to show that the list now closes.
                ui::testing::UserClick(*d.btnFecharFrete);
                dialogs.ClearCalls();
                dialogs.Answer(ui::mrYes);
                ui::testing::UserClick(*d.btnEncerrar);
                fechamento = Mensagens();
                lacre = d.btnEncerrar->Caption();
            }
            if (tela->Q_Romaneio->UpdatesPending() || RegistroAlterado(tela->Q_Romaneio)) dialogs.Answer(ui::mrNo);
        }));
        EXPECT_FALSE(antes);
        // The question comes before the check: the user confirms the closing first and is then
        // told that the freight is still open.
        EXPECT_EQ(recusa, (QStringList{"Deseja fechar o Romaneio? ",
                                       "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do "
                                       "lacre!"}));
        EXPECT_EQ(depois, c.visivel);
        // Enabled in both rounds, even where the button stays hidden, so visibility alone decides
        // whether it is offered.
        EXPECT_TRUE(habilitado);
        if (c.visivel) {
            EXPECT_EQ(fechamento, QStringList{"Deseja fechar o Romaneio? "});
            EXPECT_EQ(lacre, "&Reabrir Romaneio");
            EXPECT_EQ(Fechamento(), "02/03/2026 10:00|FATURISTA");
        }
    }
}

// The carrier's settings refresh an open freight; a closed one, or one changed by hand with a
// justification, keeps its rate and expenses.
TEST_F(DetalheFrete, AClosedOrJustifiedFreightKeepsItsValuesAgainstTheCarriersSettings) {
    // The first fields describe the stored freight and the last three the rate, toll and insurance
    // expected once the screen is open.
    struct Caso {
        const char* caso;
        bool fechado;
        const char* justificativa;
        double taxa, pedagio, seguro;
    };
    // All three rows start from 0,3, 5 and 6. The open freight must end with the carrier's 0,15,
    // 80 and 20, and the other two keep what was stored.
    const Caso casos[] = {{"open", false, nullptr, 0.15, 80, 20},
                          {"closed", true, nullptr, 0.3, 5, 6},
                          {"changed by hand", false, "ACORDO COMERCIAL", 0.3, 5, 6}};
    ListaFrete(0, true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Writes the starting values again in every round, so no round depends on the one before.
        // The closing and the justification go in as SQL text, which is why a missing one becomes
        // the word NULL and a present one brings its own quotes.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.3, VALOR_PEDAGIO = 5, VALOR_SEGURO = 6, "
                           "DATA_FECHAMENTO_FRETE = %1, JUSTIFICATIVA_ALTERACAO_FRETE = %2")
                .arg(c.fechado ? "TO_DATE('01/03/2026', 'DD/MM/YYYY')" : "NULL",
                     c.justificativa ? QStringLiteral("'%1'").arg(QLatin1String(c.justificativa)) : QStringLiteral("NULL")));
        if (tela) {
            tela->Free();
            tela = nullptr;
        }
        AbreFrete([&](Detalhe& d) {
            data::Query& r = *tela->Q_Romaneio;
            EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_FRETE_TABELA")->AsFloat(), c.taxa);
            EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_PEDAGIO")->AsFloat(), c.pedagio);
            EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_SEGURO")->AsFloat(), c.seguro);
            // The rate's caption and what may be changed come from the settings all the same.
            EXPECT_EQ(d.LbValorFrete->Caption(), "Valor Frete (Kg)");
            // The permission says what the carrier's settings allow and is loaded even when the
            // values themselves are kept.
            EXPECT_TRUE(d.vPermiteAlterarPedagio);
        });
    }
}

// A manual freight whose carrier prices by kilometre bands takes the band's freight as its rate when
// it has none, saves it and spreads it.
TEST_F(DetalheFrete, AManualFreightByKilometreBandsTakesItsRateFromTheBand) {
    ListaFrete(0, false);
    Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO SET TIPO_CALCULO_FRETE = 1");
    // 2 per km over the sector's 250 km: 500.
    Sql("INSERT INTO VELDA_VEN.FRETE_DESTINO_FAIXA_KM (ID_FRETE_DESTINO_FAIXA_KM, ID_PRECO_FRETE_DESTINO, CODIGO_TIPO, "
        "DISTANCIA_INICIAL, DISTANCIA_KM_VIAGEM, VALOR_TARIFA, VALOR_KM) VALUES (1, 1, 1, 0, 300, 2, 2)");
    // A rate already on the list would be kept, so it is emptied to let the band supply one.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = NULL");
    AbreFrete([&](Detalhe& d) {
        // The sector's 250 km fall in the band from 0 to 300, and 250 x 2 = 500 becomes the rate
        // on opening, before a key is pressed.
        EXPECT_DOUBLE_EQ(tela->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->AsFloat(), 500);
        EXPECT_EQ(tela->Q_Romaneio->State(), data::dsEdit);
        EXPECT_TRUE(d.TabSheet2->TabVisible());
    });
    // The screen is left without saving, so the rate must have been stored while it was opening.
    EXPECT_EQ(Le("SELECT VALOR_FRETE_TABELA FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"), "500");
    // 500 per kg over 100 and 300 kg.
    EXPECT_EQ(Linhas("SELECT VALOR_FRETE FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "50000 150000");
}

// The delivery sector is asked for an automatic freight only; closing the list does not show it.
TEST_F(DetalheFrete, TheDeliverySectorIsShownOnlyForAnAutomaticFreight) {
    ListaFrete(0, true);
    // The values start opposite to the expected ones, so a screen that does not open cannot pass
    // unnoticed.
    bool automatico = false, manual = true, fechamento = true;
    AbreFrete([&](Detalhe& d) { automatico = d.pnlSetorEntrega->Visible() && d.DBEdit15->Visible(); });
    // The parameter changes next, and a screen that is already open would still follow the old
    // one.
    tela->Free();
    tela = nullptr;
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0");
    AbreFrete([&](Detalhe& d) { manual = d.pnlSetorEntrega->Visible(); });
    tela->Free();
    tela = nullptr;
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 0");
    AbreMarcada();
    // This is the base class's closing, which opens the same detail screen outside freight mode,
    // so the freight tab is hidden as well.
    EXPECT_TRUE(DetalheRomaneio::Fechamento([&](Detalhe& d) {
        EXPECT_FALSE(d.TBS_frete->TabVisible());
        fechamento = d.pnlSetorEntrega->Visible();
    }));
    EXPECT_TRUE(automatico);
    EXPECT_FALSE(manual);
    EXPECT_FALSE(fechamento);
}

// "Tabela Frete": the table the carrier's calculation, the truck's fleet and the sector give the list,
// with its bonuses, laid out when the freight tab is chosen.
struct CasoTabela {
    const char* caso;
    const char* tipoValor;
    // Put into the statement without quotes, so "NULL" really stores no agreed weight and digits
    // store a number.
    const char* pesoMaximo;  // SQL literal
    double bruto;            // the list's gross weight
    // Expected values; the total is the table's value plus both bonuses, as in 500 + 75 + 25 =
    // 600.
    double valor, bonusKm, bonusPeso, total;
    // Separate from the amounts: the closed value row has 75 of kilometre bonus in its total and
    // still hides the panel.
    bool bonus;  // the bonus panel shown
};
void PrintTo(const CasoTabela& c, std::ostream* os) {
    *os << c.caso;
}

// Adds kilometre bonuses to the price table and prepares a manual list, for the tests of the table
// box. It serves both TEST_P and TEST_F tests; the latter have no parameter, so they must not call
// GetParam.
class TabelaFrete : public DetalheFrete, public ::testing::WithParamInterface<CasoTabela> {
  protected:
    void SetUp() override {
        DetalheFrete::SetUp();
        Sql("INSERT INTO VELDA_FRO.TIPO_DESPESA (CODIGO_TIPO_DESPESA, DESCRICAO) VALUES (1, 'FRETE VENDA')");
        Sql("UPDATE VELDA_VEN.CALCULO_FRETE SET CODIGO_TIPO_DESPESA = 1");
        // From 200 km on, 1,5 per km, and 0,5 per km above the agreed weight.
        Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA, "
            "FAIXA_KM_INICIAL, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) VALUES (1, 1, 200, 1.5, 0.5)");
        // The list is built here in manual mode, so the tests adjust it by SQL instead of calling
        // ListaFrete again, which would insert the same orders and items twice.
        ListaFrete(0, false);
    }
    // The list's gross weight, all on the two orders' items.
    void PesoBruto(double bruto) {
        // Item 100 is not inserted by this fixture but comes with the base list. Its gross weight
        // is taken away so that the weight rests on items 1 and 2, for 12000 as 6000 each.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 100");
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = %1 WHERE SEQUENCIAL_ITEM_PEDIDO IN (1, 2)")
                .arg(bruto / 2));
    }
    // The freight tab chosen, as the user does; acao sees the box.
    void AbreTabela(const std::function<void(Detalhe&)>& acao) {
        // Choosing the tab makes the screen lay the box out again, so what acao sees here can
        // differ from what the opening showed.
        AbreFrete([&](Detalhe& d) {
            d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
            EXPECT_EQ(d.pgc_dados_gerais->ActivePage(), d.TBS_frete);
            acao(d);
        });
    }
};

TEST_P(TabelaFrete, TheBoxShowsTheTablesValueBonusesAndTotal) {
    const CasoTabela c = GetParam();
    Sql(QStringLiteral("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = '%1'").arg(c.tipoValor));
    // Replaces the 0,15 per kilogram of the base fixture with a value of 500, the amount both
    // bonuses are added to.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 500, PESO_MAXIMO = %1").arg(c.pesoMaximo));
    PesoBruto(c.bruto);
    AbreTabela([&](Detalhe& d) {
        data::Query& t = *d.Q_TabelaPreco;
        // Stops the lambda when the table was not found, since the field checks below need a row
        // to read.
        ASSERT_FALSE(t.IsEmpty());
        EXPECT_EQ(t.FieldByName("DESCRICAO_TABELA")->AsString(), "1 - TABELA CAPITAL");
        EXPECT_EQ(t.FieldByName("DESCRICAO_FROTA")->AsString(), "TRUCK");
        EXPECT_NEAR(t.FieldByName("VALOR")->AsFloat(), c.valor, 1e-9);
        EXPECT_NEAR(t.FieldByName("BONUS_KM")->AsFloat(), c.bonusKm, 1e-9);
        EXPECT_NEAR(t.FieldByName("BONUS_PESO")->AsFloat(), c.bonusPeso, 1e-9);
        EXPECT_NEAR(t.FieldByName("VALOR_TOTAL_FRETE")->AsFloat(), c.total, 1e-9);
        EXPECT_EQ(d.pnlBonus->Visible(), c.bonus);
        // The box is taller when the bonus panel is shown and shrinks when it is hidden, so height
        // and visibility must change together.
        EXPECT_EQ(d.GroupBoxTabelaFrete->Height(), c.bonus ? 165 : 96);
        EXPECT_FALSE(d.DBTextValorTabela->Visible());
        EXPECT_FALSE(d.lblFaixa->Visible());
        // Wrapped in QByteArray to compare the text; two plain char pointers would be compared by
        // address.
        if (QByteArray(c.pesoMaximo) == "10000") {
            EXPECT_EQ(t.FieldByName("LABEL_PESO_ACIMA")->AsString(), "(Acima Peso Combinado 10.000,000 Kg)");
        }
        // The picture is taken for the one row with a weight bonus, where the box has the most to
        // show.
        if (c.bonusPeso > 0) {
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_Romaneio_TabelaFrete.png")));
        }
    });
}

// The weight bonus depends on kilometres, not on how far the weight is exceeded: 2000 kg above the
// agreed weight earns 25, and so do the 2 kg of the packaging test below. The last row shows that
// hiding the panel does not take the 75 out of the total.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaFrete,
    // Distance 250 (the sector's): (250 - 200) x 1,5 = 75 of kilometres, (250 - 200) x 0,5 = 25 of weight.
    ::testing::Values(CasoTabela{"above the agreed weight", "FB", "10000", 12000, 500, 75, 25, 600, true},
                      CasoTabela{"below the agreed weight", "FB", "10000", 9000, 500, 75, 0, 575, true},
                      CasoTabela{"no agreed weight", "FB", "NULL", 12000, 500, 75, 0, 575, true},
                      CasoTabela{"closed value", "F", "NULL", 12000, 500, 75, 0, 575, false}),
    [](const ::testing::TestParamInfo<CasoTabela>& i) { return "Caso" + std::to_string(i.index); });

// An item whose expedition recorded no gross weight weighs its quantity to invoice plus, per unit, its
// individual packaging times the packaging quantity, the packaging's weight and the production tare
// (bone-in goods only their quantity): 8 of the boneless product weigh 8 + (0,2 x 2 + 0,5 + 0,1) x 8 = 16.
// The list's weight, each order's and what follows from them take it.
TEST_F(TabelaFrete, AnItemWithoutARecordedGrossWeightAddsItsPackagingAndTare) {
    // Per unit the packaging comes to 0,2 x 2 + 0,5 + 0,1 = 1 kg, so a boneless unit weighs
    // exactly twice its quantity and a missing part shows at once.
    Sql("INSERT INTO VELDA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.5)");
    Sql("UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.2, QUANTIDADE_EMBALAGEM = 2, ID_EMBALAGEM = 1, "
        "TARA_PRODUCAO = 0.1");
    // Order 7001: 90 kg recorded and 8 boneless; order 7002: 8 and 10 bone-in (product 1, "CCO").
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 90 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 8 WHERE SEQUENCIAL_ITEM_PEDIDO IN (2, 100)");
    // The agreed weight 122 is below the list's 124 kg: 25 of weight bonus.
    Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'FB'");
    Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 500, PESO_MAXIMO = 122");
    AbreTabela([&](Detalhe& d) {
        // The orders' 106 and 18 added up.
        EXPECT_DOUBLE_EQ(d.Q_PesoBruto->FieldByName("PESO_BRUTO")->AsFloat(), 124);
        EXPECT_EQ(d.Q_PesoBruto->FieldByName("PESO_BRUTO")->DisplayText(), "124,000");
        data::Query& t = *d.Q_TabelaPreco;
        ASSERT_FALSE(t.IsEmpty());
        EXPECT_DOUBLE_EQ(t.FieldByName("PESO_BRUTO_ROMANEIO")->AsFloat(), 124);
        // The agreed weight of 122 is exceeded only if the packaging counts: without its 8 kg the
        // list would weigh 116 and earn no weight bonus.
        EXPECT_NEAR(t.FieldByName("BONUS_PESO")->AsFloat(), 25, 1e-9);
        EXPECT_NEAR(t.FieldByName("VALOR_TOTAL_FRETE")->AsFloat(), 600, 1e-9);
        data::Query& p = *d.Q_PedidoFrete;
        ASSERT_TRUE(p.Locate("SEQUENCIAL_PEDIDO", 7001));
        // The recorded 90 are taken as they are, and the 8 boneless units add 16.
        EXPECT_DOUBLE_EQ(p.FieldByName("PESO_BRUTO")->AsFloat(), 106);
        ASSERT_TRUE(p.Locate("SEQUENCIAL_PEDIDO", 7002));
        // Bone-in goods count by quantity alone, 8 + 10, although the product rows carry the same
        // packaging and tare.
        EXPECT_DOUBLE_EQ(p.FieldByName("PESO_BRUTO")->AsFloat(), 18);
    });
    // The automatic freight unloads by the same weight: the truck's capacity (10) is below it, 30 per tonne.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    // Without a stored rate the list is open to the carrier's settings when the screen opens
    // again, and its unloading is worked out afresh.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = NULL");
    conexao->commit();
    AbreFrete([&](Detalhe&) {
        // 30 per tonne is 0,03 per kilogram, so the 124 kg cost 3,72.
        EXPECT_NEAR(tela->Q_Romaneio->FieldByName("VALOR_DESCARGA")->AsFloat(), 0.03 * 124, 1e-9);
    });
}

TEST_F(TabelaFrete, AKgBandTableTakesTheHighestValueOfTheBandsHoldingTheNetWeight) {
    Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'K'");
    // Net weight 400 kg (100 + 300).
    Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, "
        "FAIXA_KG_FINAL, VALOR) VALUES (1, 1, 0, 5000, 300)");
    Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, "
        "FAIXA_KG_FINAL, VALOR) VALUES (2, 1, 0, 99999, 420)");
    Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, "
        "FAIXA_KG_FINAL, VALOR) VALUES (3, 1, 5000, 99999, 900)");
    // The 400 kg lie in the first two bands, worth 300 and 420. The third is worth more but starts
    // at 5000 and does not count, so the answer is 420 and neither 900 nor the sum of 720.
    AbreTabela([&](Detalhe& d) {
        ASSERT_FALSE(d.Q_TabelaPreco->IsEmpty());
        EXPECT_DOUBLE_EQ(d.Q_TabelaPreco->FieldByName("VALOR")->AsFloat(), 420);
        EXPECT_EQ(d.Q_TabelaPreco->FieldByName("DESCRICAO_TIPO_VALOR")->AsString(), "Faixa Kg");
    });
}

TEST_F(TabelaFrete, AKilometreBandTableShowsTheTariffOfTheBandHoldingTheDistance) {
    Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO SET TIPO_CALCULO_FRETE = 1");
    Sql("INSERT INTO VELDA_VEN.FRETE_DESTINO_FAIXA_KM (ID_FRETE_DESTINO_FAIXA_KM, ID_PRECO_FRETE_DESTINO, CODIGO_TIPO, "
        "DISTANCIA_INICIAL, DISTANCIA_KM_VIAGEM, VALOR_TARIFA, VALOR_KM) VALUES (1, 1, 1, 0, 200, 100, 2)");
    // The band ends at 200 and the sector lies at 250 km, so no row is found; the nearest band is
    // not used in its place.
    AbreTabela([&](Detalhe& d) { EXPECT_TRUE(d.Q_TabelaPreco->IsEmpty()); });
    Sql("INSERT INTO VELDA_VEN.FRETE_DESTINO_FAIXA_KM (ID_FRETE_DESTINO_FAIXA_KM, ID_PRECO_FRETE_DESTINO, CODIGO_TIPO, "
        "DISTANCIA_INICIAL, DISTANCIA_KM_VIAGEM, VALOR_TARIFA, VALOR_KM) VALUES (2, 1, 1, 201, 300, 180, 2.5)");
    AbreTabela([&](Detalhe& d) {
        data::Query& t = *d.Q_TabelaPreco;
        ASSERT_FALSE(t.IsEmpty());
        EXPECT_EQ(t.FieldByName("TIPO_VALOR")->AsString(), "V");
        // The box shows the band's fixed tariff, not its price per kilometre, which would give 2,5
        // x 250 = 625.
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR")->AsFloat(), 180);
        // This is the upper end of the band and not the sector's own 250 km.
        EXPECT_DOUBLE_EQ(t.FieldByName("DISTANCIA_KM_VIAGEM")->AsFloat(), 300);
        // The bonus from 200 km on belongs to a fleet row of the other kind of table, so it adds
        // nothing here although the distance is beyond it.
        EXPECT_DOUBLE_EQ(t.FieldByName("BONUS_KM")->AsFloat(), 0);
        EXPECT_TRUE(d.DBTextValorTabela->Visible());
        EXPECT_TRUE(d.lblFaixa->Visible());
        EXPECT_TRUE(d.DBTextValorKm->Visible());
    });
}

// The invoicing screen lists no transhipment load itself; a list carrying one goes through the
// carrier's transhipment calculation for its own sector.
TEST_F(TabelaFrete, AListWithATranshipmentListUsesTheCarriersTranshipmentCalculation) {
    // A second, complete price chain for the same sector and truck type. Its name and its 999
    // differ from the first table's, so the result shows which calculation was followed.
    Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO, TIPO_CALCULO_FRETE) "
        "VALUES (2, 'TABELA TRANSBORDO', 0)");
    Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
        "ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (2, 2, 1, 'F')");
    Sql("INSERT INTO VELDA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM, "
        "CODIGO_TIPO, VALOR) VALUES (2, 2, 1, 999)");
    Sql("INSERT INTO VELDA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, ID_PRECO_FRETE_DESTINO, CODIGO_TIPO_DESPESA) "
        "VALUES (2, 'TRANSBORDO', 2, 1)");
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA_FRETE_VENDA SET ID_CALCULO_TRANSBORDO = 2");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = 1");
    AbreTabela([&](Detalhe& d) {
        // One row means that the transhipment calculation takes the place of the normal one
        // instead of being listed beside it.
        ASSERT_EQ(d.Q_TabelaPreco->RecordCount(), 1);
        EXPECT_EQ(d.Q_TabelaPreco->FieldByName("DESCRICAO_TABELA")->AsString(), "2 - TABELA TRANSBORDO");
        EXPECT_DOUBLE_EQ(d.Q_TabelaPreco->FieldByName("VALOR")->AsFloat(), 999);
        // A transhipment load itself (which the screen does not list) goes through the same calculation
        // for the sectors it serves.
        Sql("UPDATE VELDA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = 0, TRANSBORDO_CARGA = 1");
        // The flags were changed under the open screen, so the table is opened again by hand to
        // apply them.
        d.AbreTabelaPreco();
        ASSERT_EQ(d.Q_TabelaPreco->RecordCount(), 1);
        EXPECT_EQ(d.Q_TabelaPreco->FieldByName("DESCRICAO_TABELA")->AsString(), "2 - TABELA TRANSBORDO");
    });
}

TEST_F(TabelaFrete, WithoutTheCarriersFreightLinkTheBoxIsEmpty) {
    // This row is the first link of the price chain; without it the table still exists but cannot
    // be reached from the carrier.
    Sql("DELETE VELDA_VEN.TRANSPORTADORA_FRETE_VENDA");
    AbreTabela([&](Detalhe& d) {
        EXPECT_TRUE(d.Q_TabelaPreco->IsEmpty());
        // The screen must cope with a missing table by showing blanks, without an error and
        // without the bonus panel.
        EXPECT_EQ(d.DBTextTabela->Caption(), "");
        EXPECT_FALSE(d.pnlBonus->Visible());
    });
}

// As the freight buttons open it the box shows a closed value and its kind; choosing the freight tab
// lays it out again, without them.
TEST_F(TabelaFrete, TheButtonsShowTheValueAndKindUntilTheFreightTabIsChosen) {
    // The shared set-up chose manual mode; the calculate button checked below needs the automatic
    // one.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'F'");
    // AbreFrete is used here and not AbreTabela, because the latter chooses the tab at once and
    // the first layout could no longer be seen.
    AbreFrete([&](Detalhe& d) {
        ASSERT_FALSE(d.Q_TabelaPreco->IsEmpty());
        EXPECT_TRUE(d.btnCalcularFrete->Enabled());
        EXPECT_TRUE(d.DBTextValorTabela->Visible());
        EXPECT_TRUE(d.DBTextTipoValor->Visible());
        EXPECT_EQ(d.DBTextTipoValor->Caption(), "Valor Fechado");
        EXPECT_FALSE(d.L_PorKm->Visible());
        EXPECT_FALSE(d.pnlBonus->Visible());
        EXPECT_FALSE(d.lblFaixa->Visible());
        // The same table row is still open; choosing the tab changes the layout and hides the
        // value and its kind.
        d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
        EXPECT_FALSE(d.DBTextValorTabela->Visible());
        EXPECT_FALSE(d.DBTextTipoValor->Visible());
    });
}

}  // namespace
