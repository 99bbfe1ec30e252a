// The incoming-invoice detail screen on the demo installation: an open note with its producer's farm and
// a closed note, as the register opens them for change.

#include <QDir>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "incoming/register/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/ui/GridDBGrid.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Opens demo notes from the register and checks the detail screen that comes up, adding nothing to
// the shared demo fixture. A test finds a note in the register's query, registers a handler for
// the modal detail form and then calls the register's change button handler; the checks run inside
// that handler while the screen is open. The screen edits the register's own query, so the
// handlers cancel a pending edit before they return. Pictures are written only when the output
// folder is set in the environment.
class DetalheEntradaDemo : public RegistroEntradaDemo {};

TEST_F(DetalheEntradaDemo, TheOpenAndTheClosedDemoNotes) {
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    // One row per note: its sequence number, the picture's file name, the caption of the close
    // button and whether the property panel shows. Note 20002 is the one expected to offer
    // reopening.
    const struct {
        int nota;
        const char *png, *legenda;
        bool propriedade;
    } casos[] = {{20000, "nota_entrada_detalhe_demo_aberta.png", "&Fechar Nota", true},
                 {20002, "nota_entrada_detalhe_demo_fechada.png", "&Reabrir Nota", false},
                 {20100, "nota_entrada_detalhe_demo_importada.png", "&Fechar Nota", true},
                 {20500, "nota_entrada_detalhe_demo_itens.png", "&Fechar Nota", false},
                 {20501, "nota_entrada_detalhe_demo_itens_importada.png", "&Fechar Nota", false},
                 {23600, "nota_entrada_detalhe_demo_documentos_relacionados.png", "&Fechar Nota", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        // The change button works on the register's current record, so a note that is not found
        // has to stop the test here instead of opening another one.
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.nota));
        // The handler is registered again for each note, and before the click, because the click
        // is what opens the form.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_EQ(d.b_conferir_nota->Caption(), QLatin1String(c.legenda));
            EXPECT_EQ(d.panel_propriedade->Visible(), c.propriedade);
            // The next blocks add checks for single notes; the caption and panel checks above run
            // for all six.
            if (c.nota == 20100) {
                // Imported, with an item and a title: nothing added, the key fields locked.
                EXPECT_FALSE(d.b_add_item->Enabled());
                EXPECT_FALSE(d.DBEdit3->Enabled());
                EXPECT_FALSE(d.DBDateEdit1->Enabled());
            }
            if (c.nota == 20500) {
                EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 3);
                // Its ICMS line, its generated cost line, and the order its screws came on.
                EXPECT_EQ(d.Q_Grid_Tributacao.RecordCount(), 1);
                EXPECT_EQ(d.Q_DistribuicaoCusto.RecordCount(), 1);
                // The cost line was generated, not typed, and its delete button stays disabled.
                EXPECT_FALSE(d.b_ExcluiCusto->Enabled());
                EXPECT_TRUE(d.b_Historico_OC->Visible());
                // The typed withheld PIS carries its retention code.
                d.ReabreOutraTributacao();
                EXPECT_TRUE(d.Q_Outra_Tributacao.Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 20601));
                EXPECT_EQ(d.Q_Outra_Tributacao.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->AsInteger(), 5952);
                // The divergent demo note lists its open mandatory divergence; the resolved warning is gone.
                F_Consulta_Divergencia_Detalhe_Novo->AbreDivergencias(18003);
                // The side dialog is filled directly for note 18003 while the screen still shows
                // 20500, so this checks the dialog's query without opening that note.
                EXPECT_EQ(F_Consulta_Divergencia_Detalhe_Novo->Q_Compra.RecordCount(), 1);
                EXPECT_EQ(F_Consulta_Divergencia_Detalhe_Novo->Q_Compra.FieldByName(QStringLiteral("TIPO"))->AsString(),
                          QStringLiteral("O"));
            }
            if (c.nota == 23600) {
                // One related incoming note with the whole value apportioned: the kind is fixed.
                EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.tsDocumentosRelacionados));
                EXPECT_EQ(d.q_DocumentosRelacionados.RecordCount(), 1);
                EXPECT_FALSE(d.dbcomboTipo->Enabled());
                EXPECT_TRUE(d.view_DocRelacionados->Columns(0)->Visible);
            }
            // The imported note pays a freight letter.
            EXPECT_EQ(d.gbCartaFrete->Visible(), c.nota == 20501);
            if (c.nota == 20501) {
                EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 4);
                // The call writes the gross weight into the register's record, which is why the
                // result is read from q and not from the screen: 12.7 for the four items.
                d.PesoNota();
                EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat(), 12.7);
            }
            // With the variable unset, neither the picture nor the layout check is made; the other
            // checks still run.
            const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
            if (!saida.isEmpty()) {
                QDir().mkpath(saida);
                EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + QLatin1String(c.png)));
                ExpectCleanLayout(f);
            }
            // The screen and the register share this query. Cancelling drops what the handler
            // changed, such as the weight above, and leaves the query browsing for the next
            // Locate.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        // This calls the button's handler directly. The modal handler runs within the call, so it
        // may capture locals of this loop by reference.
        registro->B_AlteraClick(*registro->B_Altera);
    }
}

// "Processar" on the demo's note 20500: its booked ICMS line of 200,00 / 36,00 is replaced by what its three
// items of 1102 carry, 18 % on 100,00 + 100,00 + 50,00; the withheld tax typed by hand stays.
TEST_F(DetalheEntradaDemo, ProcessingTheThreeItemNoteBooksItsItemsIcms) {
    // Its category keeps the fiscal book here, so that the taxes tab shows.
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET LIVRO_FISCAL = 1, CONTA_DEBITO = 1 "
                                    "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 18000"));
    // The category change is committed before the register opens, so that the screen reads it as
    // stored configuration.
    conexao->commit();
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 20500));
    QStringList linhas;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        // The tab must be reachable, otherwise the click on the processing button below would
        // prove nothing.
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        // The operation code common to the items is already proposed on the tab before anything is
        // processed.
        EXPECT_EQ(d.Edit1->Text(), QStringLiteral("1102"));
        EXPECT_TRUE(d.b_gera_tributacao->Enabled());
        UserClick(*d.b_gera_tributacao);
        data::Query& t = d.Q_Grid_Tributacao;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList l;
            // The values are taken as displayed, so the comparison also covers decimals and the
            // decimal comma, for example 18,0000 for the rate.
            for (const char* c : {"TIPO_IMPOSTO", "CODIGO_NATUREZA_OPERACAO", "TRIBUTACAO", "BASE_CALCULO", "ALIQUOTA",
                                  "IMPOSTO_CREDITADO", "ORIGEM"})
                l << t.FieldByName(QLatin1String(c))->DisplayText();
            linhas << l.join(QLatin1Char('|'));
        }
        // The hand-typed tax has its own query and key 20601; finding it after the click shows
        // that processing replaced the ICMS line without touching it.
        EXPECT_TRUE(d.Q_Outra_Tributacao.Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 20601));
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    // A single line is expected: a base of 250,00 at 18 % gives 45,00. A second line, or the old
    // 200,00 / 36,00, would make the lists differ.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("ICMS|1102|Tributado|250,00|18,0000|45,00|A")});
    EXPECT_EQ(conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA "
                                                  "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 20600")).toInt(),
              0);
    // Together with the count above this shows that processing finished its own transaction,
    // although the dialog itself was left with Cancel.
    EXPECT_FALSE(conexao->inTransaction());
}

// Three notes are opened one after the other in the same register, each with a handler of its own
// registered just before its click.
TEST_F(DetalheEntradaDemo, TheCarriersPlanAndTheConsolesDivergences) {
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    // A test-wide helper for the pictures; it returns at once when no output folder is set, so the
    // layout check is skipped then too.
    const auto renderiza = [](ui::Form& f, const char* png) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + QLatin1String(png)));
        ExpectCleanLayout(f);
    };
    // The freight note gets the carrier's three installments.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 27100));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
        // One click is enough for the whole plan; the installments are read back from the titles
        // query.
        UserClick(*d.b_add_vencimento);
        QStringList valores;
        for (d.Q_Titulo_Pagar.First(); !d.Q_Titulo_Pagar.Eof(); d.Q_Titulo_Pagar.Next())
            valores << d.Q_Titulo_Pagar.FieldByName(QStringLiteral("VALOR_TITULO"))->DisplayText();
        // The three add up to 100,01, and the odd cent sits in the last installment.
        EXPECT_EQ(valores, (QStringList{QStringLiteral("30,00"), QStringLiteral("30,00"), QStringLiteral("40,01")}));
        renderiza(f, "nota_entrada_detalhe_demo_titulos_frete.png");
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    // The divergent note of the company with the console: one divergence waits there, one was resolved.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 18003));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
        // The purchase divergence page must be visible before it is selected; it lives in a second
        // page control inside the conference tab.
        EXPECT_TRUE(d.tbsDivergenciaCompra->TabVisible());
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaCompra));
        // The waiting and the resolved divergence have separate queries, one row in each, so a
        // resolved one that also counted as waiting would show up as 2.
        EXPECT_EQ(d.Q_DivergenciaCompra.RecordCount(), 1);
        renderiza(f, "nota_entrada_detalhe_demo_divergencias_compra.png");
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaResolvida));
        EXPECT_EQ(d.Q_ItensOcorencias.RecordCount(), 1);
        renderiza(f, "nota_entrada_detalhe_demo_divergencias_resolvidas.png");
        // Leaving a divergent note is confirmed.
        dialogs.Answer(ui::mrYes);
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    // The composite note: its two components under the box, with what each source made of them.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 27110));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
        EXPECT_TRUE(d.grd_RecepcaoFisica->Visible());
        // The grid's second level is asked for separately, since the grid may be visible without
        // its component rows.
        EXPECT_TRUE(d.NivelComponentesVisivel());
        data::Query& c = d.Q_DivergenciaRecepcaoFisicaDet;
        EXPECT_EQ(c.RecordCount(), 2);
        // The row is looked up by material, so the order of the components is free. A missing row
        // is reported as a failure rather than comparing the values of whichever row is current.
        if (c.Locate(QStringLiteral("CODIGO_MATERIAL"), 27111)) {
            // The note says 25,00 and the reception counted 23,00; quantities show two decimals
            // and weights three.
            EXPECT_EQ(c.FieldByName(QStringLiteral("QTDE_NOTA"))->DisplayText(), QStringLiteral("25,00"));
            EXPECT_EQ(c.FieldByName(QStringLiteral("QTDE_RECEPCAO"))->DisplayText(), QStringLiteral("23,00"));
            EXPECT_EQ(c.FieldByName(QStringLiteral("PESO_RECEPCAO"))->DisplayText(), QStringLiteral("23,550"));
            EXPECT_EQ(c.FieldByName(QStringLiteral("PESO_COMPLEMENTO"))->DisplayText(), QStringLiteral("0,500"));
        } else {
            ADD_FAILURE() << "no cheese row";
        }
        if (c.Locate(QStringLiteral("CODIGO_MATERIAL"), 27112)) {
            EXPECT_EQ(c.FieldByName(QStringLiteral("QTDE_DEVOLUCAO"))->DisplayText(), QStringLiteral("1,00"));
            EXPECT_EQ(c.FieldByName(QStringLiteral("PESO_DEVOLUCAO"))->DisplayText(), QStringLiteral("0,000"));
        } else {
            ADD_FAILURE() << "no board row";
        }
        renderiza(f, "nota_entrada_detalhe_demo_componentes.png");
        // The answer is queued for the question asked on leaving, so it has to be given before the
        // handler returns.
        dialogs.Answer(ui::mrYes);
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
}

TEST_F(DetalheEntradaDemo, TheReturnNoteTakesItsFirstReport) {
    // The lookup form belongs to this test; the global lets the detail screen find it, and it has
    // to live until the last dialog is closed.
    auto pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    F_PesquisaGlobal5 = pesquisa.get();
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 27800));
    QStringList oferecidos;
    // Two handlers are registered because the dialogs nest: the detail screen's button opens the
    // lookup while the detail handler is still running.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos << p.Query->Fields(0)->AsString();
        // If the report is not offered the lookup is cancelled, so the test goes on to fail at its
        // checks instead of choosing another row.
        if (!p.Query->Locate(p.Query->Fields(0)->FieldName(), 27800)) return int(ui::mrCancel);
        UserClick(*p.B_OK);
        // The click on OK has already decided the outcome, and mrNone leaves it as it is.
        return int(ui::mrNone);
    });
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(d.GroupBox6->Visible());
        UserClick(*d.SpeedButton8);
        // By now the nested lookup has run and filled the list, so the offered reports can be
        // compared, order included.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("27800"), QStringLiteral("27801"), QStringLiteral("27802")}));
        EXPECT_EQ(d.Q_BO.RecordCount(), 1);
        // 12,5 kg at 4,00 and 3 boxes at 10,333.
        EXPECT_EQ(q.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->DisplayText(), QStringLiteral("81,00"));
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            EXPECT_TRUE(f.RenderToPng(saida + QStringLiteral("/nota_entrada_detalhe_demo_boletins.png")));
            ExpectCleanLayout(f);
        }
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    // The global is emptied before the local form is destroyed at the end of the test.
    F_PesquisaGlobal5 = nullptr;
}

}  // namespace
