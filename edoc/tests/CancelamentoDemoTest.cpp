// The demo installation's reader-shipped loading list in the e-Doc manager: "Cancela" on its two authorised
// notes opens the cancellation dialog on their rows, and the first note's closed reception is offered.

#include <QDir>
#include <gtest/gtest.h>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_PesquisaGlobal5.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Testing.h"

// Joins the demo database to the test's own document manager and leaves one list selected, so the
// screen opened by the test finds its rows through the database.
class CancelamentoDemo : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        // The port comes from the running test server, so it is bound at run time; the update must
        // precede the opening of the screen.
        hostdb::Binds b{{"PORTA", manager.Porta()}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA", b);
        conexao->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        // Key 14 is emptied before the insert, so 8051 is its one number even if an earlier run
        // left rows there.
        conexao->execute("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14");
        conexao->execute("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 8051)");
        conexao->commit();
    }
};

TEST_F(CancelamentoDemo, TheReaderShippedListOpensTheDialogOnItsNotesAndOffersTheClosedReception) {
    QStringList documentos;
    QVariant recepcao;
    bool dialogo = false;
    dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        ui::testing::UserType(*p.Word_Search, "8151");
        ui::testing::UserClick(*p.B_Localiza);
        return ui::mrNone;  // the single reception found closed the lookup
    });
    // Handlers are registered from the outside in: `gerenciarRomaneio` below runs this one, and
    // the click on `btnCancela` inside it runs the nested one.
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        // Each row is edited and posted on its own, so both notes are ticked before "Cancela" is
        // pressed.
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(1);
            t.Q_Romaneio.Post();
        }
        dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& df) {
            auto& d = static_cast<TF_eDocCancelamento&>(df);
            dialogo = true;
            // Two notes with reader items, receptions demanded: the grid under "Desistência da Venda".
            EXPECT_TRUE(d.pnlMotivoCancelamento->Visible());
            EXPECT_TRUE(d.rdbDesistenciaVenda->Checked());
            EXPECT_TRUE(d.pnlDocumentosItensLeitor->Visible());
            ui::GridTableView& v = *d.cxGrid2Level1NotasFat;
            const int doc = v.GetColumnByFieldName("NUMERO_DOCUMENTO")->Index();
            for (int i = 0; i < v.ViewData.RowCount(); ++i) documentos << v.ViewData.Records(i).DisplayTexts(doc);
            // Visible columns: Documento, Recepção Física.
            EXPECT_TRUE(ui::testing::UserClickCellButton(*v.Core(), 0, 1));
            // Read after the click, since the lookup fills the field; `Values` takes the column's
            // own index, while the click above counts visible columns.
            recepcao = v.ViewData.Records(0).Values(v.GetColumnByFieldName("ID_RECEPCAO_PRODUTO")->Index());
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDocCancelamento_Demo.png")));
            // Leaves without a justification and without `B_Sair`, the button that confirms, so
            // nothing is cancelled.
            ui::testing::UserClick(*d.SpeedButton3);
            return ui::mrNone;
        });
        // Queued before the click, because the confirmation is asked while the click is still
        // running.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnCancela);
        return ui::mrOk;
    });
    TF_eDoc tela(nullptr);
    tela.TempoLimiteManagerMs = 5000;
    tela.gerenciarRomaneio();
    // Without this flag, a dialog that never opened would skip the expectations inside its handler
    // unnoticed.
    EXPECT_TRUE(dialogo);
    EXPECT_EQ(documentos, (QStringList{"1151", "1152"}));
    // This 8151 is the reception typed in the lookup; in the next query the same number is a
    // note's id.
    EXPECT_EQ(recepcao.toInt(), 8151);
    // A count of 2 means both notes are still authorised after the dialog was left.
    EXPECT_EQ(conexao->selectValue("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (8151, 8152) "
                                   "AND SITUACAO = 'A'")
                  .toInt(),
              2);
}
