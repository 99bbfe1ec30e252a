// The demo's reader-shipped loading list in the e-Doc manager, cancelled for "Novo Faturamento": the
// cancellation dialog moves the note's boxes to the destination order through the real transfer screen,
// which the invoicing registered when it was loaded, and "Sair" moves them back.

#include <gtest/gtest.h>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_ExportacaoProdutosExpedidos.h"

namespace {

// Extends the shared e-Doc fixture with what this flow reads from the database: the manager's
// port, company 1 as the session's company and the number 8051 under key 14. It then offers one
// query to see which order holds which boxes.
class TransferenciaCancelamentoDemo : public EdocDemoTeste {
  protected:
    // The base runs first because it supplies the connection and the manager used below. The
    // commit at the end keeps these rows if something later rolls back.
    void SetUp() override {
        EdocDemoTeste::SetUp();
        hostdb::Binds b{{"PORTA", manager.Porta()}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA", b);
        conexao->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        // Key 14 is emptied first, so 8051 ends up as its only number whatever the base fixture
        // left there.
        conexao->execute("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14");
        conexao->execute("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 8051)");
        conexao->commit();
    }
    // Reaches the boxes through the order's items and sorts them by number, so a test can compare
    // the whole list exactly. An order without boxes gives an empty list.
    QStringList Caixas(int pedido) {
        QStringList r;
        auto q = conexao->prepare(QStringLiteral("SELECT L.NUMERO_CAIXA FROM VELDA_VEN.ITEM_PEDIDO_LOTE L JOIN VELDA_VEN.ITEM_PEDIDO I "
                                                 "ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1 "
                                                 "ORDER BY 1")
                                      .arg(pedido));
        q->execute();
        while (q->next()) r << q->value(0).toString();
        return r;
    }
};

}  // namespace

TEST_F(TransferenciaCancelamentoDemo, NovoFaturamentoMovesTheNotesBoxesThroughTheTransferScreenAndSairMovesThemBack) {
    ASSERT_TRUE(CriaTransferenciaExpedicao);
    // These outlive the handlers that fill them. By the time the outer call returns the transfer
    // has been undone, so its effect has to be captured while the dialog is still open.
    bool transferida = false;
    QStringList noDestino, controle;
    // The handlers nest in the order the windows open. Each one is registered before the click
    // that opens its window, and runs while that click is still in progress.
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            // The comparison yields 1 for note 8151 and 0 for the others, so exactly that note is
            // marked and any earlier mark is cleared.
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger() == 8151);
            t.Q_Romaneio.Post();
        }
        dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& df) {
            auto& d = static_cast<TF_eDocCancelamento&>(df);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, "Pedido refeito para outra carga");
            ui::testing::UserClick(*d.rdbNovoFaturamento);
            ui::testing::UserFocus(*d.edtPedidoDestino);
            ui::testing::UserType(*d.edtPedidoDestino, "8553");
            // The order holds no composed or similar product: its boxes move at once, the screen locked.
            dialogs.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form& tf) {
                // When this handler runs the move has already happened: the origin list is empty
                // and the destination list holds both boxes.
                auto& x = static_cast<TF_ExportacaoProdutosExpedidos&>(tf);
                EXPECT_FALSE(x.btnOrigemDestinoTodos->Enabled());
                EXPECT_TRUE(x.Q_Origem.IsEmpty());
                EXPECT_EQ(x.Q_Destino.RecordCount(), 2);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.btnTranferenciaExpedicao);
            transferida = d.ckbRealizaTransferencia->Checked();
            noDestino = Caixas(8553);
            auto q = conexao->prepare("SELECT NUMERO_CAIXA || ' ' || SEQUENCIAL_PEDIDO_ORIGEM || '>' || SEQUENCIAL_PEDIDO_DESTINO "
                                      "FROM VELDA_VEN.CONTROLE_ETIQUETA ORDER BY 1");
            q->execute();
            while (q->next()) controle << q->value(0).toString();
            // Leaving unconfirmed undoes the transfer through the same screen, never shown.
            ui::testing::UserClick(*d.SpeedButton3);
            return ui::mrNone;
        });
        // The answer is queued before the click because the question comes up inside it.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnCancela);
        return ui::mrOk;
    });
    TF_eDoc tela(nullptr);
    tela.TempoLimiteManagerMs = 5000;
    tela.gerenciarRomaneio();
    EXPECT_TRUE(transferida);
    EXPECT_EQ(noDestino, QStringList({"CX-8551-01", "CX-8551-02"}));
    EXPECT_EQ(controle, QStringList({"CX-8551-01 8551>8553", "CX-8551-02 8551>8553"}));
    // From here on the state after "Sair" is checked: both boxes are back in 8551, the label rows
    // are gone and the note keeps situation "A".
    EXPECT_EQ(Caixas(8551), QStringList({"CX-8551-01", "CX-8551-02"}));
    EXPECT_EQ(Caixas(8553), QStringList());
    EXPECT_EQ(conexao->selectValue("SELECT COUNT(*) FROM VELDA_VEN.CONTROLE_ETIQUETA").toInt(), 0);
    EXPECT_EQ(conexao->selectValue("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 8151").toString(), "A");
}
