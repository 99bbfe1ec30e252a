// The invoicing tab's tool buttons: the orders of one ticked list, grouping ticked lists alike (each
// refusal in its turn), the freight of the current list enabling invoicing only with something to
// invoice, the marking for distribution and the grid's pop-up menu.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include "core/U_Exportacoes.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "logistics/freight/U_MultiCTe.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento_Agrupar_Romaneios.h"
#include "sales/invoicing/U_Faturamento_Detalhe.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

// Drives the invoicing tab's tool buttons and grid menu as a user would. A test seeds lists,
// orders and notes through SQL helpers, opens the screen, searches, ticks lists and clicks, with
// the dialogs it expects scripted beforehand. It then checks the recorded dialog texts, the
// screen's state and the database rows. Seeding comes before the search, because the grid shows
// what the search read. Exceptions that reach the application handler are gathered in erros, which
// many tests assert to be empty.
class Botoes : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        // The lambda captures this fixture while the application object is a singleton that
        // outlives it, so TearDown has to remove the handler. An exception collected here fails
        // nothing by itself; a test must check erros.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        // Cleared before the base class tears down, so nothing raised from then on can reach a
        // fixture that is going away.
        ui::Application::Instance().OnException = nullptr;
        FaturamentoTeste::TearDown();
    }
    // An authorised list (its note printed) of the carrier, plate and date given.
    void Autorizado(int romaneio, const QString& placa = "ABC1D23", const QString& extra = QString(),
                    const QString& valores = QString()) {
        // extra names further columns and valores gives their values, so both need the same number
        // of entries in the same order. With "SEQUENCIAL_ROMANEIO_MESTRE" and "5100" the columns
        // become "SEQUENCIAL_TRANSPORTADORA, SEQUENCIAL_ROMANEIO_MESTRE" and the values "1, 5100".
        Romaneio(romaneio, 1, "02/03/2026 08:00", placa, "L1", 0,
                 QStringLiteral("SEQUENCIAL_TRANSPORTADORA") + (extra.isEmpty() ? QString() : ", " + extra),
                 QStringLiteral("1") + (valores.isEmpty() ? QString() : ", " + valores));
        // Order and note numbers derive from the list number: list 5101 gets order 7101 and note
        // 101. Tests rely on the offset of 2000 when they look for an order or update its note.
        Pedido(romaneio + 2000, romaneio, "F");
        Nota(romaneio - 5000, romaneio + 2000, "I");
    }
    // Searches with all situations listed, then forgets the dialogs recorded so far, so that a
    // later check of Texts() sees only what the button under test said. A new search also drops
    // the ticks.
    void Localiza() {
        TodasAsSituacoes();
        ui::testing::UserClick(*tela->B_Localiza);
        dialogs.ClearCalls();
    }
    QStringList erros;
};

TEST_F(Botoes, OrdersNeedExactlyOneTickedListAndShowItsOrders) {
    Autorizado(5101);
    Autorizado(5102);
    Abre();
    Localiza();
    // Nothing is ticked yet. The row that is current after the search does not count as a
    // selection.
    ui::testing::UserClick(*tela->b_Pedidos);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi selecionado um romaneio para exibir os pedidos."});
    Marca(5101);
    Marca(5102);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_Pedidos);
    EXPECT_EQ(dialogs.Texts(), QStringList{"É permitido selecionar apenas 1 romaneio para exibir os pedidos ."});
    // Marca toggles: this second call unticks 5102 and leaves 5101 as the one ticked list.
    Marca(5102);
    // Starts at -1 so that a dialog that never opened is told apart from one that opened without
    // orders.
    int pedidos = -1;
    // The handler runs inside the click below, while the form exists. What the test needs later is
    // therefore copied into locals captured by reference.
    dialogs.OnModal("TF_Faturamento_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Detalhe&>(f);
        pedidos = d.Q_Pedido.RecordCount();
        EXPECT_EQ(d.Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 7101);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_Pedidos);
    EXPECT_EQ(pedidos, 1);
    // An exception met while the dialog was opening would only be collected by the handler, so it
    // is turned into a failure here with its text.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Every ticked list must be alike the first one; a single ticked list passes against itself.
TEST_F(Botoes, GroupingChecksTheTickedListsInTurn) {
    Autorizado(5101);
    Autorizado(5102, "XYZ9K87");
    // List 5100 is there to be the master that 5103 points to; it is not ticked in this test.
    Autorizado(5100);
    Autorizado(5103, "ABC1D23", "SEQUENCIAL_ROMANEIO_MESTRE", "5100");
    Abre();
    Localiza();
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Selecione um romaneio para continuar."});

    const struct {
        int outro;
        const char* mensagem;
    } casos[] = {
        {5102, "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
        {5103, "Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\"."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outro);
        // Searching again clears the ticks of the previous case. Without it, Marca(5101) would
        // untick the list in the second round.
        Localiza();
        Marca(5101);
        Marca(c.outro);
        // The confirmation comes before the comparison of the lists, so it needs a Yes for the
        // refusal to be reached.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*tela->b_Agrupar);
        // Only the last text is compared, because the confirmation question is recorded ahead of
        // the refusal.
        EXPECT_EQ(dialogs.Texts().last(), QString::fromUtf8(c.mensagem));
    }

    // One list alone: the grouping dialog opens with it.
    Localiza();
    Marca(5101);
    int linhas = -1;
    dialogs.Answer(ui::mrYes);
    dialogs.OnModal("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form&) {
        // The rows are counted while the dialog is up, from the dataset that the invoicing screen
        // fills for it.
        linhas = tela->Q_AgruparRomaneios->RecordCount();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_EQ(linhas, 1);
    // The ticked list's number is stored under key 14 and is still there after the dialog was
    // cancelled.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14 AND NUMERO = 5101").toInt(), 1);
}

// The question is put before anything is written: answering No leaves no row under key 14 and
// opens no further dialog.
TEST_F(Botoes, GroupingAskedAndRefusedDoesNothing) {
    Autorizado(5101);
    Abre();
    Localiza();
    Marca(5101);
    dialogs.Answer(ui::mrNo);
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14").toInt(), 0);
}

// The pop-up menu's "Distribuir" marks the current list and searches again.
TEST_F(Botoes, DistributeMarksTheCurrentListFromTheGridsMenu) {
    // A pending list holding an order whose agent is the customer himself (zizevidi).
    Romaneio(5104, 1, "02/03/2026 08:00", "", "");
    Pedido(7104, 5104, "A");
    Sql("INSERT INTO VELDA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'R')");
    // Completes the chain the distribution looks for: order 7104 names agent 9, agent 9 is entity
    // 1 and has commission type 1, whose composition is 'R'.
    Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (9, 1, 1)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9 WHERE SEQUENCIAL_PEDIDO = 7104");
    Abre();
    Localiza();
    // The menu acts on the current row, not on ticks, so the test places the grid on 5104 and
    // ticks nothing.
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5104));
    EXPECT_EQ(tela->cxGrid1->GetPopupMenu(), tela->PopupMenu1);
    EXPECT_FALSE(tela->Detalhes1->Visible());
    // The choice is scripted before the right click, since the menu opens and is answered within
    // that click.
    dialogs.ChoosePopupItem("Distribuir");
    ui::testing::UserRightClick(*tela->cxGrid1);
    EXPECT_EQ(Valor("SELECT DISTRIBUIR FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5104").toString(), "C");
    EXPECT_EQ(Coluna(5104, "DISTRIBUIR"), "C");
}

// "Dis&tribuir" opens the distribution by quantity ("A") or by weight ("M"), else the manual notes.
TEST_F(Botoes, DistributeOpensTheScreenOfTheCompanysMode) {
    Romaneio(5104, 1, "02/03/2026 08:00", "", "");
    Pedido(7104, 5104, "A");
    Abre();
    Localiza();
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5104));
    // modo is the value stored in the company's parameters and tela the class name of the form it
    // should open. c.tela is that name, while plain tela remains the invoicing screen.
    const struct {
        const char* modo;
        const char* tela;
    } casos[] = {{"A", "TF_DistribuicaoZizevidi"}, {"M", "TF_DistribuicaoZizevidiPeso"}, {"N", "TF_Gera_Nota_Saida"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET DISTRIBUICAO_ZIZEVIDI = '%1' WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(c.modo)));
        // The screen is already open and its parameters dataset holds the values read earlier.
        // Closing and opening it makes the new mode visible to the button.
        tela->Q_Parametros->Close();
        tela->Q_Parametros->Open();
        // Declared inside the loop so that it is empty for each mode; a screen opened for the
        // previous mode cannot satisfy this one.
        QString aberta;
        dialogs.OnModal(QLatin1String(c.tela), [&aberta](ui::Form& f) {
            aberta = f.ClassName();
            return int(ui::mrCancel);
        });
        if (QByteArray(c.modo) == "N") dialogs.Answer(ui::mrYes);  // the note screen asks before leaving
        // The handler is called directly, so the test does not depend on the button being offered.
        // This list is neither marked for distribution nor given a distributing agent.
        tela->b_distribuirClick(*tela);
        EXPECT_EQ(aberta, QLatin1String(c.tela));
        dialogs.ClearCalls();
    }
}

// Freight: invoicing stays possible only with something shipped, weighed or to invoice.
TEST_F(Botoes, FreightEnablesInvoicingOnlyWithSomethingToInvoice) {
    Romaneio(5105, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7105, 5105, "A");
    Abre();
    Localiza();
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5105));
    // The freight screen's work leaves nothing shipped, weighed or to invoice.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0, QUANTIDADE_FATURAR = 0 "
        "WHERE SEQUENCIAL_PEDIDO = 7105");
    conexao->commit();
    // One script answers both freight clicks of this test. Cancelling is enough, because the
    // buttons are worked out again after the screen closes whatever its result.
    dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [](ui::Form&) { return int(ui::mrCancel); });
    tela->b_freteClick(*tela);
    EXPECT_FALSE(tela->b_faturar->Enabled());
    EXPECT_FALSE(tela->Faturar1->Enabled());
    // The freight flag is only up while the freight screen is shown; the next test of the freight
    // button samples it from inside the dialog.
    EXPECT_FALSE(tela->frete);
    // Of the three quantities only this one leaves zero, which shows that a single non-zero
    // quantity is enough to enable invoicing.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 3 WHERE SEQUENCIAL_PEDIDO = 7105");
    conexao->commit();
    // No new search is made: the click itself has to read the quantities again and bring the
    // button back.
    tela->b_freteClick(*tela);
    EXPECT_TRUE(tela->b_faturar->Enabled());
}

}  // namespace

// Monitoring: every ticked list authorised; the later one is monitored; layout "T" resets a pending status.
TEST_F(Botoes, MonitoringOpensTheLaterOfTheTickedAuthorisedLists) {
    // Set before Abre, because the monitoring button's visibility is checked right after opening,
    // before any search.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T' "
        "WHERE CODIGO_EMPRESA = 1");
    Autorizado(5101);
    Autorizado(5102);
    // List 5103 has an order but no note, so it is the one that is not authorised.
    Romaneio(5103, 1, "02/03/2026 08:00", "", "");
    Pedido(7103, 5103, "A");
    // Gives the later list a pending status, so that the reset to "0" checked at the end is a
    // visible change.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 5102");
    Abre();
    ASSERT_TRUE(tela->b_Monitoramento->Visible());
    Localiza();
    ui::testing::UserClick(*tela->b_Monitoramento);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi selecionado um romaneio para realizar o monitoramento."});
    Marca(5103);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_Monitoramento);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Para continuar todas as NFes devem estar na situação \"Autorizado\"."});
    // Unticks 5103 again, leaving only the two authorised lists that are ticked next.
    Marca(5103);
    Marca(5101);
    Marca(5102);
    ui::Component* dono = nullptr;
    QVariant romaneio, empresa;
    QString legenda;
    QStringList memo;
    int aberturas = 0;
    dialogs.OnModal("TF_IntegracaoMonitoramentoViagens", [&](ui::Form& f) {
        auto& m = static_cast<TF_IntegracaoMonitoramentoViagens&>(f);
        dono = f.Owner();
        romaneio = m.vSequencialRomaneio;
        empresa = m.vCodigoEmpresa;
        // Counts openings: two lists are ticked, yet the dialog must appear once, for 5102 alone.
        ++aberturas;
        legenda = m.Caption();
        // No Trafegus API in this installation: the check says so and nothing is sent.
        ui::testing::UserClick(*m.btn_Envia);
        memo = m.memoRetorno->Lines().List();
        return int(ui::mrOk);
    });
    ui::testing::UserClick(*tela->b_Monitoramento);
    // The monitoring form is owned by the application object, whereas the Multi CTe form further
    // down is owned by the invoicing screen.
    EXPECT_EQ(dono, &ui::Application::Instance());
    // Stops the test if the dialog did not open exactly once; the values copied from it would
    // otherwise be unset and the checks below would only add noise.
    ASSERT_EQ(aberturas, 1);
    EXPECT_EQ(romaneio.toInt(), 5102);
    EXPECT_EQ(empresa.toInt(), 1);
    EXPECT_EQ(legenda, "Integração Monioramento de Viagem - Trafegus");
    // Guards the access to memo[0], which needs at least one line.
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_EQ(memo[0], "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
                       "Parâmetros Comerciais, aba Sistema Monitoramento");
    EXPECT_EQ(Valor("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102").toString(), "0");
}

// Three refusals come first: nothing ticked, more than one ticked, and one list that is not
// authorised. Then a single authorised list opens the screen. The integration is switched on
// before Abre because the button's visibility is checked directly after it.
TEST_F(Botoes, MultiCTeTakesOneAuthorisedList) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    Autorizado(5101);
    Autorizado(5102);
    Romaneio(5103, 1, "02/03/2026 08:00", "", "");
    Pedido(7103, 5103, "A");
    Abre();
    ASSERT_TRUE(tela->b_MultiCTe->Visible());
    Localiza();
    const struct {
        // The lists to tick for the case; an empty list means the button is clicked with nothing
        // ticked.
        QList<int> marcados;
        const char* mensagem;
    } casos[] = {
        {{}, "Não foi selecionado um romaneio para realizar a integração Multi CTe."},
        {{5101, 5102}, "É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."},
        {{5103}, "Para continuar todas as NFes devem estar na situação \"Autorizado\"."},
    };
    for (const auto& c : casos) {
        // Each case starts from a fresh search, without ticks or recorded dialogs. That is why
        // exactly one text is expected below.
        Localiza();
        for (int r : c.marcados) Marca(r);
        ui::testing::UserClick(*tela->b_MultiCTe);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    Localiza();
    // 5102 is ticked while 5101 stays listed, so the load number read in the dialog shows that the
    // ticked list was the one handed over.
    Marca(5102);
    ui::Component* dono = nullptr;
    QVariant carga;
    dialogs.OnModal("TF_MultiCTe", [&dono, &carga](ui::Form& f) {
        dono = f.Owner();
        // The screen reads its load on show.
        carga = static_cast<TF_MultiCTe&>(f).Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
        return int(ui::mrOk);
    });
    ui::testing::UserClick(*tela->b_MultiCTe);
    EXPECT_EQ(carga.toInt(), 5102);
    EXPECT_EQ(dono, tela);
}

// ---- Trade bills -------------------------------------------------------------------------------------

namespace {

// Kept at namespace level because the registered routine is a plain function and cannot reach the
// fixture. SetUp resets both variables, so one test's print does not leak into the next.
QStringList duplicatasImpressas;
// Starts as true, so only a routine that ran and found the flag cleared can make it false.
bool condicoesVerificadas = true;

// The routine a customer's layout would export: it records what the invoicing handed over.
void ImprimeDuplicataTeste(TF_Nota_Faturada** nota) {
    // Copies the values at the moment of the call. The note numbers arrive as one comma-separated
    // string, so a single print of two notes adds one entry such as "8201,8202".
    duplicatasImpressas << (*nota)->clausula_in;
    condicoesVerificadas = (*nota)->VerificouCondEspeciais;
}

// Adds two lists and a recording print routine to the button tests. List 5201 has one order and
// 5202 has two; each test gives them notes in the situations it needs, sets the routine's name in
// the configuration and scripts the range dialog before it clicks.
class Duplicatas : public Botoes {
  protected:
    void SetUp() override {
        Botoes::SetUp();
        // The table of exports is shared by the whole process. The configured name has to match
        // this one for the routine to be found.
        TabelaExportacoes<TImpressaoNotaFaturada>::Instancia().Registra("ex_teste_imprime_duplicata",
                                                                        ImprimeDuplicataTeste);
        duplicatasImpressas.clear();
        condicoesVerificadas = true;
        Romaneio(5201, 1, "02/03/2026 08:00", "ABC1D23", "L1");
        Romaneio(5202, 1, "02/03/2026 08:00", "ABC1D23", "L1");
        Pedido(7201, 5201, "F");
        Pedido(7202, 5202, "F");
        Pedido(7203, 5202, "F");
    }
    void NotaDoRomaneio(int nota, int pedido, int romaneio, const char* situacao) {
        Nota(nota, pedido, QLatin1String(situacao));
        // The range is asked in list numbers, so the note must carry its list. Nota receives only
        // the order, and this update adds the link.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                .arg(romaneio)
                .arg(nota));
    }
    // The range asked and confirmed.
    void Faixa(int inicial, int final) {
        // Only scripts the dialog, so it must be called before the click, and again for each
        // further click. The bounds are captured by value because the handler runs after Faixa has
        // returned.
        dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [inicial, final](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
            // The parameters form has further controls that must stay hidden when it is opened for
            // trade bills.
            EXPECT_FALSE(d.boleto_1->Visible());
            EXPECT_FALSE(d.rgTipoImpressao->Visible());
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final);
            ui::testing::UserClick(*d.B_OK);
            // Returns the result that the OK click set on the form instead of a fixed mrOk, so the
            // form's own handling of the button decides whether the range is confirmed.
            return int(d.ModalResult());
        });
    }
};

}  // namespace

TEST_F(Duplicatas, TheRangesGeneratedAndPrintedNotesGoToTheConfiguredRoutine) {
    // The higher note is inserted first, so the expected "8201,8202" does not follow the order of
    // insertion.
    NotaDoRomaneio(8202, 7202, 5202, "I");
    NotaDoRomaneio(8201, 7201, 5201, "G");
    NotaDoRomaneio(8203, 7203, 5202, "C");  // cancelled: not printed
    // The blanks around the name are deliberate: the configured name is trimmed before the routine
    // is looked up.
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = ' ex_teste_imprime_duplicata '");
    Abre();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(duplicatasImpressas, QStringList{"8201,8202"});
    EXPECT_FALSE(condicoesVerificadas);
    // Two of the three notes of the range are stored under key 1; the cancelled 8203 is left out
    // there too.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1").toInt(), 2);
}

// The notes are looked for before the routine: while only a cancelled note exists, the message is
// about nothing to print, although the configured routine is unknown as well. Once a printable
// note is there, the unknown routine is reported as an error.
TEST_F(Duplicatas, NothingToPrintOrAnUnknownRoutineIsSaid) {
    NotaDoRomaneio(8203, 7203, 5202, "C");
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = 'ex_nao_existe'");
    Abre();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há duplicatas a serem impressas !"});
    // Added while the screen stays open; the next click finds it without a new search.
    NotaDoRomaneio(8201, 7201, 5201, "G");
    dialogs.ClearCalls();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão da(s) duplicata(s)!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_TRUE(duplicatasImpressas.isEmpty());
}

// ---- Grouping, each refusal ----------------------------------------------------------------------

namespace {

// Adds a search over the month, needed because some of these tests compare lists dated 01/03 with
// lists dated 02/03 and both must be in the grid to be ticked.
class Agrupar : public Botoes {
  protected:
    // Lists of this month, every situation listed, nothing ticked.
    void LocalizaMes() {
        TodasAsSituacoes();
        // A failed assertion in this helper ends only the helper, not the test that called it. The
        // grouping tests therefore check Listados() themselves afterwards.
        ASSERT_TRUE(ui::testing::UserSelectItem(*tela->ComboPeriodo, 4));  // "Este Mês"
        dialogs.ClearCalls();
    }
};

}  // namespace

// Every ticked list is held against the first one in grid order and must itself be authorised, without
// manifest, master or master list; the first difference refuses with its message and nothing is grouped.
TEST_F(Agrupar, EachDifferenceRefusesWithItsOwnMessage) {
    // 5101 is the list the cases are compared with, and 5100 becomes the master named by case
    // 5119.
    Autorizado(5101);
    Autorizado(5100);
    struct Caso {
        int romaneio;
        const char* preparo;  // run on the other list (%1) before the screen opens
        const char* mensagem;
    };
    // Apart from the last, each case changes one thing on a list that is otherwise like 5101, so
    // its message can come from that difference alone.
    const Caso casos[] = {
        {5111,
         "UPDATE VELDA_VEN.ROMANEIO SET DATA = TO_DATE('01/03/2026 08:00', 'DD/MM/YYYY HH24:MI') "
         "WHERE SEQUENCIAL_ROMANEIO = %1",
         "Para continuar todos os romaneios selecionados devem ser da mesma \"Data\"."},
        {5112, "UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = %1 WHERE SEQUENCIAL_PEDIDO = %1 + 2000",
         "Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\"."},
        {5113, "UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = 'XYZ9K87' WHERE SEQUENCIAL_ROMANEIO = %1",
         "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
        {5114, "UPDATE VELDA_VEN.ROMANEIO SET CODIGO_VEICULO = 1 WHERE SEQUENCIAL_ROMANEIO = %1",
         "Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\"."},
        {5115, "UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 2 WHERE SEQUENCIAL_ROMANEIO = %1",
         "Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\"."},
        {5116, "UPDATE VELDA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 10 WHERE SEQUENCIAL_ROMANEIO = %1",
         "Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."},
        {5117, "UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_PEDIDO = %1 + 2000",
         "Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\"."},
        {5118,
         "INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, "
         "SITUACAO_MDFE) "
         "VALUES (%1, 1, %1, 77, 'A')",
         "Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado."},
        {5119,
         "UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 5100 WHERE SEQUENCIAL_ROMANEIO = %1",
         "Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\"."},
        // Two differences: the date is checked before the plate.
        {5120,
         "UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = 'XYZ9K87', DATA = TO_DATE('01/03/2026 08:00', "
         "'DD/MM/YYYY HH24:MI') WHERE SEQUENCIAL_ROMANEIO = %1",
         "Para continuar todos os romaneios selecionados devem ser da mesma \"Data\"."},
    };
    for (const Caso& c : casos) {
        Autorizado(c.romaneio);
        // arg replaces each %1 in the text, so for 5112 the condition reads SEQUENCIAL_PEDIDO =
        // 5112 + 2000, which is order 7112 as created by Autorizado.
        Sql(QString::fromUtf8(c.preparo).arg(c.romaneio));
    }
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        LocalizaMes();
        // Makes sure the list is in the grid before it is ticked; otherwise a missing refusal
        // could not be told from a list that was never found.
        ASSERT_TRUE(Listados().contains(c.romaneio));
        Marca(5101);
        Marca(c.romaneio);
        dialogs.Answer(ui::mrYes);
        // No grouping dialog is scripted: the driver fails the test if one is shown.
        ui::testing::UserClick(*tela->b_Agrupar);
        // The whole list of texts is compared: one question and one refusal. For 5120 this also
        // shows that the checks stop at the date and never mention the plate.
        EXPECT_EQ(dialogs.Texts(),
                  (QStringList{"Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                               QString::fromUtf8(c.mensagem)}));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    }
    // The master list itself may not be grouped either.
    LocalizaMes();
    Marca(5101);
    // 5100 counts as a master only because case 5119 stored it as its master list, so this step
    // depends on that case's preparation.
    Marca(5100);
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_EQ(dialogs.Texts().last(),
              "Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\".");
    // The order of 5101 is still in its own list, so none of the refused attempts moved it.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5101").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Two alike lists go to the dialog with their rows; after the merge the grid is read again and the list
// that was current stays current.
TEST_F(Agrupar, AlikeListsAreMergedAndTheCurrentListStays) {
    Autorizado(5101);
    Autorizado(5102);
    Autorizado(5099);
    // A day earlier than the others, so 5099 sorts to the top of the grid. This lets the last
    // check tell a kept position from a grid that merely went back to its first row.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA = TO_DATE('01/03/2026 08:00', 'DD/MM/YYYY HH24:MI') "
        "WHERE SEQUENCIAL_ROMANEIO = 5099");
    Abre();
    LocalizaMes();
    ASSERT_EQ(Listados().first(), 5099);
    Marca(5102);
    Marca(5101);
    // Done after the ticking, so that the current row is known to be 5101 when the grouping
    // starts.
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5101));
    QList<int> linhas;
    QString transportadora;
    // Two confirmations are needed: this one for the grouping question, and the one scripted
    // inside the dialog for saving.
    dialogs.Answer(ui::mrYes);
    dialogs.OnModal("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Agrupar_Romaneios&>(f);
        data::MemoryDataset& m = *tela->Q_AgruparRomaneios;
        for (m.First(); !m.Eof(); m.Next()) linhas << m.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        // The loop has left the dataset at its end, so it goes back to the first row before the
        // carrier is read.
        m.First();
        transportadora = m.FieldByName("RAZAO_SOCIAL")->AsString();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Sorted so that the check does not depend on the order in which the ticked lists reach the
    // dialog.
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, (QList<int>{5101, 5102}));
    EXPECT_EQ(transportadora, "TRANSPORTES RAPIDO");
    EXPECT_EQ(
        Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14 AND NUMERO IN (5101, 5102)").toInt(),
        2);
    // Order 7102 began in list 5102 and now belongs to 5101: the merge moves the orders into the
    // list that remains.
    EXPECT_EQ(
        Valor("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7102").toInt(),
        5101);
    // Read again: the emptied list is gone from the grid; the current one is still current.
    EXPECT_FALSE(Listados().contains(5102));
    // 5099 is the first row, so finding 5101 here means its position was restored after the
    // reading.
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 5101);
}

// ---- Monitoring, layout "X" ----------------------------------------------------------------------

TEST_F(Botoes, MonitoringOfLayoutXNamesTheScreenAndSearchesAgainAfterwards) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'X' "
        "WHERE CODIGO_EMPRESA = 1");
    Autorizado(5101);
    Abre();
    Localiza();
    Marca(5101);
    // Starts as the opposite of what is expected, so the check cannot pass unless the dialog was
    // really inspected.
    bool corrigeVisivel = true;
    int esquerdaCancela = 0;
    QString form;
    QVariant romaneio;
    int aberturas = 0;
    dialogs.OnModal("TF_IntegracaoMonitoramentoViagens", [&](ui::Form& f) {
        auto& m = static_cast<TF_IntegracaoMonitoramentoViagens&>(f);
        ++aberturas;
        form = m.vForm;
        romaneio = m.vSequencialRomaneio;
        corrigeVisivel = m.btnCorrige->Visible();
        esquerdaCancela = m.btnCancela->Left();
        // Meanwhile another list is authorised: the search after the monitoring lists it.
        Autorizado(5102);
        conexao->commit();
        return int(ui::mrOk);
    });
    ui::testing::UserClick(*tela->b_Monitoramento);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_EQ(aberturas, 1);
    EXPECT_EQ(form, "Faturamento");
    EXPECT_EQ(romaneio.toInt(), 5101);
    EXPECT_FALSE(corrigeVisivel);
    EXPECT_EQ(esquerdaCancela, 81);
    EXPECT_TRUE(Listados().contains(5102));
}

// ---- Freight mode, orders and the grid's menu ------------------------------------------------------

TEST_F(Botoes, FreightOpensTheDetailInFreightModeAndReleasesIt) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    Romaneio(5105, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7105, 5105, "A");
    Abre();
    Localiza();
    ASSERT_TRUE(tela->Timer1->Enabled());
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5105));
    // Raised by hand so that the check inside the dialog shows the freight button clearing it.
    tela->grava_romaneio = true;
    // Each variable starts with the opposite of its expected value, so a dialog that never opened
    // makes the checks fail.
    bool freteDurante = false, gravaDurante = true, timerDurante = true, eraGlobal = false;
    dialogs.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
        freteDurante = tela->frete;
        gravaDurante = tela->grava_romaneio;
        timerDurante = tela->Timer1->Enabled();
        // Compares addresses: the form being shown must be the very one the global pointer names,
        // not another instance.
        eraGlobal = &f == F_Faturamento_Detalhe_Romaneio;
        return int(ui::mrCancel);
    });
    tela->b_freteClick(*tela);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(freteDurante);
    EXPECT_FALSE(gravaDurante);
    EXPECT_FALSE(timerDurante);
    EXPECT_TRUE(eraGlobal);
    EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, nullptr);
    EXPECT_FALSE(tela->frete);
    EXPECT_TRUE(tela->Timer1->Enabled());
    EXPECT_TRUE(tela->b_faturar->Enabled());
}

// The timer is checked before, during and after the dialog. The automatic search must be on from
// the parameter first, or the stop and the restart would prove nothing.
TEST_F(Botoes, OrdersStopTheAutomaticSearchWhileTheyAreShown) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    Autorizado(5101);
    Abre();
    Localiza();
    ASSERT_TRUE(tela->Timer1->Enabled());
    Marca(5101);
    bool timerDurante = true;
    dialogs.OnModal("TF_Faturamento_Detalhe", [&](ui::Form&) {
        timerDurante = tela->Timer1->Enabled();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_Pedidos);
    EXPECT_FALSE(timerDurante);
    EXPECT_TRUE(tela->Timer1->Enabled());
}

// The grid's menu: "&Faturar" is the invoicing button, "Selecionar &Todos" ticks every list shown.
TEST_F(Botoes, TheGridsMenuInvoicesAndTicksEveryList) {
    Autorizado(5101);
    Autorizado(5102);
    Abre();
    Localiza();
    dialogs.ChoosePopupItem("&Faturar");
    ASSERT_TRUE(ui::testing::UserRightClick(*tela->cxGrid1));
    // With nothing ticked, the menu item must give the invoicing refusal, which shows that it runs
    // the invoicing action without the test having to invoice anything.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi selecionado um romaneio para gerar as notas fiscais."});
    const ui::DialogCall* menu = nullptr;
    // Runs through all recorded calls and keeps the last one that is a pop-up menu, since the
    // refusal message is recorded among them as well.
    for (const ui::DialogCall& c : dialogs.Calls())
        if (c.kind == ui::DialogKind::PopupMenu) menu = &c;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items, (QStringList{"&Faturar", "Selecionar &Todos", "Distribuir"}));
    dialogs.ChoosePopupItem("Selecionar &Todos");
    ASSERT_TRUE(ui::testing::UserRightClick(*tela->cxGrid1));
    // Nothing was ticked before, so the count of 2 comes from the menu item alone.
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 2);
}

// "Dis&tribuir" and the menu's "Distribuir" follow the current row: a pending list of a meat or soap
// company that is distributed (zizevidi) or marked for distribution; nothing for another business line.
TEST_F(Botoes, DistributionIsOfferedOnlyForPendingDistributedListsOfMeatCompanies) {
    // oferecido is expected only when company 1's list is both pending and marked. 5113 is marked
    // but ready, 5112 is pending but unmarked, and 5114 differs from 5111 only in its company.
    const struct {
        int romaneio;
        int empresa;
        bool pendente;
        bool marcado;
        bool oferecido;
    } casos[] = {
        {5111, 1, true, true, true},    // FRIG, pending, marked for distribution
        {5114, 2, true, true, false},   // AGRI
        {5112, 1, true, false, false},  // not distributed
        {5115, 1, true, true, true},   {5113, 1, false, true, false},  // ready to invoice
    };
    for (const auto& c : casos) {
        // A pending list gets neither plate nor "L1". The mark is written as an SQL literal, 'C'
        // with its quotes, or as NULL, because valores is put into the statement as text.
        Romaneio(c.romaneio, c.empresa, "02/03/2026 08:00", c.pendente ? "" : "ABC1D23",
                 c.pendente ? "" : "L1", 0, "DISTRIBUIR", c.marcado ? "'C'" : "NULL");
        Pedido(c.romaneio + 2000, c.romaneio, "A", 10, 1, c.empresa);
    }
    Abre();
    // The cases belong to companies 1 and 2, so the search has to cover both; the next line
    // confirms the choice by its key value 0.
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->combo_empresas, 2));  // "<Todas>", after the companies
    ASSERT_EQ(tela->combo_empresas->KeyValue().toInt(), 0);
    Localiza();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.romaneio);
        // Only the current row changes between cases, with no new search. The expected values go
        // on, off, off, on, off, so the button must follow the row in both directions.
        ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", c.romaneio));
        EXPECT_EQ(tela->b_distribuir->Visible(), c.oferecido);
        EXPECT_EQ(tela->Distribuir1->Enabled(), c.oferecido);
    }
}

// The routine runs with the automatic search stopped, after the special-conditions flag was cleared,
// and finds the range's notes under key 1 only; the search resumes afterwards.
TEST_F(Duplicatas, TheRoutineFindsTheNotesUnderKeyOneWithTheFlagClearedAndTheSearchStopped) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    NotaDoRomaneio(8202, 7202, 5202, "I");
    NotaDoRomaneio(8201, 7201, 5201, "G");
    // A leftover under key 1 that the print must remove before storing its own notes. The same
    // number under key 0 must survive.
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 9999)");
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9999)");
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = 'ex_teste_imprime_duplicata'");
    Abre();
    ASSERT_TRUE(tela->Timer1->Enabled());
    // The form has to exist once the screen is open, and it is dereferenced on the next line.
    ASSERT_NE(F_Nota_Faturada, nullptr);
    // Set beforehand so that the false recorded by the routine can only come from the print
    // clearing it.
    F_Nota_Faturada->VerificouCondEspeciais = true;
    QString chave1, chave0;
    bool timerDurante = true;
    // Scripted here instead of through Faixa, because the timer has to be sampled while the range
    // dialog is still open.
    dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
        d.Romaneio_Inicial->SetValue(5201);
        d.Romaneio_Final->SetValue(5202);
        ui::testing::UserClick(*d.B_OK);
        timerDurante = tela->Timer1->Enabled();
        return int(d.ModalResult());
    });
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    // Puts count, lowest and highest number into one text. The two notes give "2:8201,8202"; had
    // the leftover 9999 stayed, the result would be "3:8201,9999".
    chave1 = Valor(
                 "SELECT COUNT(*) || ':' || MIN(NUMERO) || ',' || MAX(NUMERO) FROM VELDA.CLAUSULA_IN WHERE "
                 "CHAVE = 1")
                 .toString();
    chave0 = Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(duplicatasImpressas, QStringList{"8201,8202"});
    EXPECT_FALSE(condicoesVerificadas);
    EXPECT_EQ(chave1, "2:8201,8202");
    EXPECT_EQ(chave0, "1");  // key 0 is not this print's
    EXPECT_FALSE(timerDurante);
    EXPECT_TRUE(tela->Timer1->Enabled());
}

TEST_F(Duplicatas, AnEmptyRoutineNameOrNothingToPrintIsSaidWithItsKind) {
    NotaDoRomaneio(8203, 7203, 5202, "R");  // denied: not printed
    // A name made only of blanks counts as empty. It is not reported while there is nothing to
    // print, because the notes are checked first.
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = '   '");
    Abre();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há duplicatas a serem impressas !"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    NotaDoRomaneio(8201, 7201, 5201, "I");
    dialogs.ClearCalls();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    // With a printable note present, the blank name leads to the same error as an unknown routine.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão da(s) duplicata(s)!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_TRUE(duplicatasImpressas.isEmpty());
    // Not confirmed: nothing at all.
    dialogs.ClearCalls();
    // The printable note and the blank name are still in place, so going on would bring up the
    // error again. The absence of texts shows that cancelling the range ends the action at once.
    dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [](ui::Form&) { return int(ui::mrCancel); });
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}
