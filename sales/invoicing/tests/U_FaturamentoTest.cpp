// The invoicing screen: its frame, the company combo, the loading-list search with its situation
// letters, periods and colours, the ticks and the automatic search.

#include <QDir>

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include "platform/data/Query.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

// An empty subclass names the suite and takes its helpers from the fixture that Periodo below
// extends as well, so both work on the same tela, conexao, dialogs and data functions.
class Faturamento : public FaturamentoTeste {};

TEST_F(Faturamento, OpensOnTheInvoicingTabWithTheUsersCompanyAndItsBillingDatePanel) {
    // A list with neither plate nor seal gets the letter P, the situation that is ticked when the
    // screen opens, so it is found without touching the boxes.
    Romaneio(5001, 1, "02/03/2026 08:00", "", "");
    Pedido(7001, 5001, "A");
    Abre();
    EXPECT_EQ(tela->Caption(), "Faturamento de Saída");
    EXPECT_EQ(tela->WindowState(), ui::wsMaximized);
    EXPECT_EQ(tela->pgcPrincipal->ActivePage(), tela->tbsFaturamento);
    EXPECT_FALSE(tela->tbsExpedicao->TabVisible());
    EXPECT_FALSE(tela->tbsRomaneio->TabVisible());
    // Only the permitted companies, "( 01)" with Oracle's blank sign, and "<Todas>".
    EXPECT_EQ(tela->combo_empresas->Items(),
              (QStringList{"( 01) FRIGORIFICO TESTE", "( 02) AGRO TESTE", "<Todas>"}));
    EXPECT_EQ(tela->combo_empresas->Text(), "( 01) FRIGORIFICO TESTE");
    EXPECT_EQ(tela->vRamoAtividade, "FRIG");
    // Company 1 is under the billing-date control.
    EXPECT_TRUE(tela->pnl_DataFaturamento->Visible());
    EXPECT_FALSE(tela->pnl_dataFaturamentoOriginal->Visible());
    EXPECT_EQ(tela->pnlTopoPrincipalFaturamento->Height(), 130);
    EXPECT_EQ(tela->DataFaturamentoControleEdit->Text(), "02/03/2026");
    // Yesterday and today proposed, then "Hoje" searched at once (no automatic search).
    EXPECT_EQ(tela->DataInicial->Text(), "02/03/2026");
    EXPECT_EQ(tela->DataFinal->Text(), "02/03/2026");
    EXPECT_EQ(Listados(), QList<int>{5001});
    EXPECT_FALSE(tela->Timer1->Enabled());
    EXPECT_TRUE(F_Nota_Faturada != nullptr);
    EXPECT_FALSE(F_Nota_Faturada->Visible());
    EXPECT_TRUE(F_Faturamento_Impressao_Parametros != nullptr);
    // Freed by hand, because the three globals must be read after the screen is gone: its
    // destruction has to reset them all. Clearing tela keeps the dangling pointer out of later
    // use.
    tela->Free();
    tela = nullptr;
    EXPECT_EQ(F_Nota_Faturada, nullptr);
    EXPECT_EQ(F_Faturamento_Impressao_Parametros, nullptr);
    EXPECT_EQ(F_Faturamento, nullptr);
}

TEST_F(Faturamento, WithoutTheBillingDateControlTheHeaderShowsThePlainBillingDate) {
    // Switched off before Abre, so the screen already opens without the control: the plain panel
    // replaces the other one and the header shrinks from 130 to 68.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 0 WHERE CODIGO_EMPRESA = 1");
    Abre();
    EXPECT_FALSE(tela->pnl_DataFaturamento->Visible());
    EXPECT_TRUE(tela->pnl_dataFaturamentoOriginal->Visible());
    EXPECT_EQ(tela->pnlTopoPrincipalFaturamento->Height(), 68);
    EXPECT_EQ(tela->DataFaturamentoEdit->Text(), "02/03/2026");
}

// The seven rules of the situation letter, each list on its own.
TEST_F(Faturamento, SituationLettersFollowTheFirstRuleThatHolds) {
    Romaneio(5101, 1, "02/03/2026 08:00", "ABC1D23", "L1");  // plate, state and seal, nothing invoiced: A
    Pedido(7101, 5101, "A");
    // Without a plate this list would be P like a bare one; the 9 marks it as having no transport,
    // and then the seal alone is enough for A.
    Romaneio(5102, 1, "02/03/2026 08:00", "", "L2", 9);  // no transport with a seal: A
    Pedido(7102, 5102, "A");
    Romaneio(5103, 1, "02/03/2026 08:00", "ABC1D23", "");  // seal missing: P
    Pedido(7103, 5103, "A");
    Romaneio(5104, 1, "02/03/2026 08:00", "ABC1D23", "L4");  // all invoiced, a note not authorised: F
    Pedido(7104, 5104, "F");
    Nota(8104, 7104, "I");
    Pedido(7114, 5104, "F");
    Nota(8114, 7114, "N");
    Romaneio(5105, 1, "02/03/2026 08:00", "ABC1D23", "L5");  // every note authorised: I
    Pedido(7105, 5105, "F");
    Nota(8105, 7105, "I");
    Romaneio(5106, 1, "02/03/2026 08:00", "ABC1D23", "L6");  // invoiced without notes: F
    Pedido(7106, 5106, "F");
    // The last two arguments name an extra column and its value as SQL text, which is why the
    // string carries its own quotes. The release gives A although plate and seal are both empty.
    Romaneio(5107, 1, "02/03/2026 08:00", "", "", 0, "USUARIO_LIBERACAO_FATURAMENTO", "'LIBERADOR'");  // released: A
    Pedido(7107, 5107, "A");
    Romaneio(5108, 1, "02/03/2026 08:00", "ABC1D23", "L8");  // nothing left to invoice: not listed
    Pedido(7108, 5108, "A", 0);
    Romaneio(5109, 1, "02/03/2026 08:00", "ABC1D23", "L9");  // no order: not listed
    Abre();
    // With the boxes as they stand at opening, just the P list 5103 would be found, so the other
    // situations have to be ticked first.
    TodasAsSituacoes();
    EXPECT_EQ(Listados(), (QList<int>{5101, 5102, 5103, 5104, 5105, 5106, 5107}));
    const QList<std::pair<int, QString>> letras = {{5101, "A"}, {5102, "A"}, {5103, "P"}, {5104, "F"},
                                                   {5105, "I"}, {5106, "F"}, {5107, "A"}};
    // The streamed number tells which list failed, since all seven share this one expectation.
    for (const auto& [romaneio, letra] : letras) EXPECT_EQ(Coluna(romaneio, "TIPO_ROMANEIO"), letra) << romaneio;
    EXPECT_EQ(Coluna(5104, "NOTAS_FISCAIS"), "2");
    EXPECT_EQ(Coluna(5104, "NOTAS_IMPRESSAS"), "1");
}

TEST_F(Faturamento, AMasterListCountsItsChildsOrdersAndTheChildIsListedToo) {
    Romaneio(5201, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7201, 5201, "A", 10, 1);
    // The extra column makes 5202 a child of 5201. The master then counts 7201 and 7202, giving 2
    // orders, while the child counts its own order and gives 1.
    Romaneio(5202, 1, "02/03/2026 09:00", "", "", 0, "SEQUENCIAL_ROMANEIO_MESTRE", "5201");
    Pedido(7202, 5202, "A", 10, 2);
    Abre();
    TodasAsSituacoes();
    EXPECT_EQ(Coluna(5201, "PEDIDOS"), "2");
    // The fifth argument of Pedido differs between the two orders, 1 and 2, so one counts as a
    // boleto and the other as a duplicata; both totals on the master are therefore 1, not 2.
    EXPECT_EQ(Coluna(5201, "QUANTIDADE_BOLETOS"), "1");
    EXPECT_EQ(Coluna(5201, "QUANTIDADE_DUPLICATAS"), "1");
    EXPECT_EQ(Coluna(5201, "RM"), "1");
    EXPECT_EQ(Coluna(5202, "PEDIDOS"), "1");
    // The child is judged by its own empty plate and seal, not by those of its master, and so is
    // P.
    EXPECT_EQ(Coluna(5202, "TIPO_ROMANEIO"), "P");
}

TEST_F(Faturamento, OnlyTheTickedSituationsAreListedAndEachBoxSearchesAgain) {
    Romaneio(5301, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7301, 5301, "A");
    Romaneio(5302, 1, "02/03/2026 08:00", "", "");
    Pedido(7302, 5302, "A");
    Abre();
    EXPECT_EQ(Listados(), QList<int>{5302});  // "Pendentes" ticked at start
    // Changing a box runs the search by itself, with no click on B_Localiza. The ticks go from P
    // to P and A, then to A alone, and the rows from 5302 to both lists, then to 5301.
    tela->cbAptosFaturar->SetChecked(true);
    EXPECT_EQ(Listados(), (QList<int>{5301, 5302}));
    tela->cbPendentes->SetChecked(false);
    EXPECT_EQ(Listados(), QList<int>{5301});
}

TEST_F(Faturamento, UnderTodasEveryCompanysListsAreListed) {
    Romaneio(5401, 1, "02/03/2026 08:00", "", "");
    Pedido(7401, 5401, "A");
    Romaneio(5402, 2, "02/03/2026 08:00", "", "");
    // The last argument puts the order in company 2, the same as its list; the calls without it
    // belong to company 1.
    Pedido(7402, 5402, "A", 10, 1, 2);
    Abre();
    EXPECT_EQ(Listados(), QList<int>{5401});
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->combo_empresas, 2));  // "<Todas>"
    // Zero stands for all companies in the combo, while empresa keeps a real company. Code that
    // needs one company must not take the combo's 0 for it.
    EXPECT_EQ(tela->EmpresaCombo(), 0);
    EXPECT_EQ(tela->empresa, 1);  // the user's company
    EXPECT_EQ(Listados(), (QList<int>{5401, 5402}));
    // The AGRI list shows its customer in the observations.
    EXPECT_EQ(Coluna(5402, "OBSERVACOES_ROMANEIO"), "MERCADO BOM");
}

// One row of the period table: the day the server clock is set to, the index picked in
// ComboPeriodo and the two date texts expected. The name in caso becomes part of the test name, so
// it may hold letters, digits and underscores but no blanks.
struct CasoPeriodo {
    const char* caso;
    QDate hoje;
    int indice;
    QString inicial, final;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoPeriodo; without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoPeriodo& c, std::ostream* os) {
    *os << c.caso;
}
// WithParamInterface adds GetParam to the ordinary screen fixture, which lets TEST_P use the same
// helpers as the tests above.
class Periodo : public FaturamentoTeste, public ::testing::WithParamInterface<CasoPeriodo> {};

TEST_P(Periodo, TheComboPutsThePeriodIntoTheDatesAndSearchesIt) {
    const CasoPeriodo& c = GetParam();
    // The clock must be set before Abre, since opening already proposes dates and searches with
    // them.
    conexao->setServerClock(QDateTime(c.hoje, QTime(9, 0)));
    Abre();
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->ComboPeriodo, c.indice));
    EXPECT_EQ(tela->DataInicial->Text(), c.inicial);
    EXPECT_EQ(tela->DataFinal->Text(), c.final);
    // The date panel stays hidden for the fixed periods; index 6, the custom one, shows it.
    EXPECT_FALSE(tela->pnData->Visible());
    EXPECT_TRUE(tela->Q_Romaneio->Active());
}

// Weeks run from Monday to Sunday. 4 March 2026 is a Wednesday, so this week starts on 2 March and
// ends on the current day. Monday 2 March and Sunday 8 March both look back to 23 February to 1
// March, the two edges where a week calculation slips. From 1 March the previous month ends on 28
// February.
INSTANTIATE_TEST_SUITE_P(
    Faturamento, Periodo,
    ::testing::Values(CasoPeriodo{"Hoje", QDate(2026, 3, 4), 0, "04/03/2026", "04/03/2026"},
                      CasoPeriodo{"Ontem", QDate(2026, 3, 4), 1, "03/03/2026", "03/03/2026"},
                      CasoPeriodo{"EstaSemana", QDate(2026, 3, 4), 2, "02/03/2026", "04/03/2026"},
                      CasoPeriodo{"SemanaPassadaNumaSegunda", QDate(2026, 3, 2), 3, "23/02/2026", "01/03/2026"},
                      CasoPeriodo{"SemanaPassadaNumDomingo", QDate(2026, 3, 8), 3, "23/02/2026", "01/03/2026"},
                      CasoPeriodo{"EsteMes", QDate(2026, 3, 4), 4, "01/03/2026", "04/03/2026"},
                      CasoPeriodo{"MesPassadoEmPrimeiroDeMarco", QDate(2026, 3, 1), 5, "01/02/2026", "28/02/2026"}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST_F(Faturamento, ACustomPeriodNeedsBothDatesInOrderAndLeavesTheListClosedOtherwise) {
    // The list is dated before the day the screen opens on, so it can turn up only through the
    // custom period.
    Romaneio(5501, 1, "25/02/2026 08:00", "", "");
    Pedido(7501, 5501, "A");
    Abre();
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->ComboPeriodo, 6));
    EXPECT_TRUE(tela->pnData->Visible());
    tela->DataInicial->Clear();
    // Clearing the recorded calls before a click leaves just the messages of that click in Texts.
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->B_Localiza);
    ASSERT_EQ(dialogs.Texts(), QStringList{"Data Inicial e Data Final não podem ser nulas !"});
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
    // A refused search leaves the query closed, so no rows of an earlier period remain under dates
    // they do not match.
    EXPECT_FALSE(tela->Q_Romaneio->Active());

    tela->DataInicial->SetText("26/02/2026");
    tela->DataFinal->SetText("25/02/2026");
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->B_Localiza);
    ASSERT_EQ(dialogs.Texts(), QStringList{"Data inicial não pode ser maior que a final !"});
    EXPECT_FALSE(tela->Q_Romaneio->Active());

    // Both ends are now 25/02/2026. Equal dates are accepted, and the final date covers its whole
    // day, because the list of 08:00 is found.
    tela->DataInicial->SetText("25/02/2026");
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->B_Localiza);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Listados(), QList<int>{5501});
}

TEST_F(Faturamento, RowsAreColouredBySituationAndTheSelectedRowIsWhiteOnNavy) {
    Romaneio(5601, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7601, 5601, "A");
    Romaneio(5602, 1, "02/03/2026 08:00", "", "");
    Pedido(7602, 5602, "A");
    Romaneio(5603, 1, "02/03/2026 08:00", "ABC1D23", "L3");
    Pedido(7603, 5603, "F");
    Romaneio(5604, 1, "02/03/2026 08:00", "ABC1D23", "L4");
    Pedido(7604, 5604, "F");
    Nota(8604, 7604, "I");
    Abre();
    TodasAsSituacoes();
    // Makes 5602 the current row, so that none of the three rows checked for its situation colour
    // is drawn as selected.
    tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5602);
    const QList<std::pair<int, ui::TColor>> cores = {
        {5601, ui::RGB(0x3E, 0x9E, 0xFF)}, {5603, ui::clNavy}, {5604, ui::clGreen}};
    for (const auto& [romaneio, cor] : cores) {
        const ui::GridCanvas c = Grade().CellCanvas(LinhaDaGrade(romaneio), 1);
        EXPECT_EQ(c.Font.Color, cor) << romaneio;
    }
    // RecNo counts from 1 and the grid's records from 0, hence the subtraction.
    Grade().Controller.SelectRecord(tela->Q_Romaneio->RecNo() - 1);
    const ui::GridCanvas selecionada = Grade().CellCanvas(LinhaDaGrade(5602), 1);
    EXPECT_EQ(selecionada.Font.Color, ui::clWhite);
    EXPECT_EQ(selecionada.Brush.Color, ui::RGB(0x0A, 0x24, 0x6A));
}

TEST_F(Faturamento, TicksAreCountedFromTheirValuesAndTheSelectionButtonsWorkOnEveryRow) {
    for (int i = 0; i < 3; ++i) {
        Romaneio(5701 + i, 1, "02/03/2026 08:00", "", "");
        Pedido(7701 + i, 5701 + i, "A");
    }
    Abre();
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 0);
    // One tick on 5702 gives 1; inverting leaves 5701 and 5703, giving 2; the other two buttons
    // then give 3 and 0. The count follows the field SELECAO_EDOC, where an unticked row holds 0.
    Marca(5702);
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 1);
    ui::testing::UserClick(*tela->b_InverterSelecao);
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 2);
    EXPECT_EQ(Coluna(5702, "SELECAO_EDOC"), "0");
    ui::testing::UserClick(*tela->b_SelecionarTodos);
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 3);
    ui::testing::UserClick(*tela->b_DesmarcarTodos);
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 0);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(Faturamento, TheObservationsForInvoicingFollowTheCurrentList) {
    Romaneio(5801, 1, "02/03/2026 08:00", "", "");
    Pedido(7801, 5801, "A");
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'ENTREGAR NA DOCA 2' WHERE SEQUENCIAL_PEDIDO = 7801");
    Romaneio(5802, 1, "02/03/2026 08:00", "", "");
    Pedido(7802, 5802, "A");
    Abre();
    // Moving the cursor is enough: the observation query follows the current list without a call
    // from here, and the box disappears on 5802, whose order has no observation.
    tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5801);
    EXPECT_TRUE(tela->gbObservacaoFaturamento->Visible());
    EXPECT_EQ(tela->Q_ObservacaoFaturamento->FieldByName("OBSERVACAO_NOTA")->AsString(), "ENTREGAR NA DOCA 2");
    tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5802);
    EXPECT_FALSE(tela->gbObservacaoFaturamento->Visible());
}

TEST_F(Faturamento, WithAutomaticSearchTheTimerSearchesForAFrigCompanyUnlessPanelDocumentsAreShown) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    Romaneio(5901, 1, "02/03/2026 08:00", "", "");
    Pedido(7901, 5901, "A");
    Romaneio(5902, 1, "02/03/2026 08:00", "", "");
    Pedido(7902, 5902, "A");
    Abre();
    // With automatic search on, opening runs no search of its own; the first rows come from the
    // timer.
    EXPECT_FALSE(tela->Q_Romaneio->Active());
    EXPECT_TRUE(tela->Timer1->Enabled());
    EXPECT_EQ(tela->Timer1->Interval(), 60000);
    // Fires the timer by hand, so the test does not wait out the interval of 60000 milliseconds.
    tela->Timer1->Tick();
    EXPECT_EQ(Listados(), (QList<int>{5901, 5902}));
    // A "FRIG" company returns to the list that was current.
    tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5902);
    Marca(5902);
    tela->Timer1->Tick();
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 5902);
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 0);  // the search discards the ticks

    // While panel documents are shown the timer must leave the list alone. The tick on 5901 is the
    // proof: a search would have discarded it, as the one above did.
    tela->SetExibindoNotasPaineis(1);
    Marca(5901);
    tela->Timer1->Tick();
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 1);  // no search ran
}

TEST_F(Faturamento, TheScreenRendersWithRealLoadingLists) {
    // The three lists come out as A, P and I, so the picture shows more than one row colour.
    Romaneio(6001, 1, "02/03/2026 08:00", "ABC1D23", "L1", 0, "SEQUENCIAL_TRANSPORTADORA", "1");
    Pedido(6001, 6001, "A");
    Romaneio(6002, 1, "02/03/2026 09:00", "", "");
    Pedido(6002, 6002, "A", 10, 2);
    Romaneio(6003, 1, "02/03/2026 10:00", "DEF2G34", "L3", 0, "SEQUENCIAL_TRANSPORTADORA", "2");
    Pedido(6003, 6003, "F");
    Nota(6003, 6003, "I");
    Abre();
    TodasAsSituacoes();
    // A fixed size keeps the picture independent of the maximised window. The test asks only that
    // the file is written; it compares no pixels.
    tela->SetBounds(0, 0, 1280, 720);
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento.png")));
}

}  // namespace
