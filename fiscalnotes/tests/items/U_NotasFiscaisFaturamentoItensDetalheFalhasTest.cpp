// Invoiced-item form: saving an item (the item's values, the note's tax lines generated again, the audit
// row) with the database failing at each statement and commit of the save: the note keeps what it had,
// the screen shows the error, and the clerk's second save ends as a save that never failed.

#include "platform/data/testing/FailureTable.h"
#include "fiscalnotes/tests/items/ItensNotaTeste.h"

namespace {

class ItemFaturamentoFalhas : public ItensNotaTeste {
  protected:
    void SetUp() override {
        ItensNotaTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, VALIDA_CFOP) "
            "VALUES (1, '55', 0)");
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10");
        conexao->commit();
    }
    // Item 12 of note 1 opened from the note, its ICMS rate typed, saved in the item form and then in the note.
    QStringList GravaItem(const std::function<void()>& arm, const std::function<void()>& disarm) {
        if (tela) tela->Free();
        tela = nullptr;
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
            NoItem(d, 12, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
                ui::testing::UserSelectTab(*f.PageControl3, *f.TabICMS);
                Digita(*f.DBEdit21, QStringLiteral("3"));
                ui::testing::UserFocus(*f.DBEdit22);
                arm();
                ui::testing::UserClick(*f.B_Grava);
                // Closed; after a failure what the failed save left typed is dropped, if the form asks.
                dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            });
            if (d.Q_Item_Saida.UpdatesPending()) ui::testing::UserClick(*d.B_Grava);
            disarm();
        });
        dialogs.DiscardAnswers();
        return dialogs.Texts();
    }
};

TEST_F(ItemFaturamentoFalhas, SavingAnItemLeavesTheNoteAsItWasAtEveryFailure) {
    data::testing::SaveUnderFailure s;
    s.name = "saving an invoiced item";
    s.connection = conexao.get();
    s.tables = {"VELDA_VEN.ITEM_SAIDA_PRODUTO", "VELDA_FIS.TRIBUTACAO_SAIDA", "VELDA.LOG_VELDA", "VELDA_MAT.NOTA_SAIDA"};
    // The tax lines' keys are drawn from their sequence: a failed save uses some up.
    s.ignored = {"VELDA_FIS.TRIBUTACAO_SAIDA.SEQUENCIAL_TRIBUTACAO_SAIDA"};
    s.prepare = [] {};
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) { return GravaItem(arm, disarm); };
    s.sample = 4;
    EXPECT_GE(data::testing::RunFailureTable(s), 4);
}

// Item 11 is weighed (two weighings): its closing reads the billing method for the weighing check, so a
// failure there shows the error and keeps the form open, and the clerk's "&Sair" then closes it.
TEST_F(ItemFaturamentoFalhas, SavingAWeighedItemLeavesTheNoteAsItWasAtEveryFailure) {
    data::testing::SaveUnderFailure s;
    s.name = "saving a weighed invoiced item";
    s.connection = conexao.get();
    s.tables = {"VELDA_VEN.ITEM_SAIDA_PRODUTO", "VELDA_FIS.TRIBUTACAO_SAIDA", "VELDA.LOG_VELDA", "VELDA_MAT.NOTA_SAIDA"};
    s.ignored = {"VELDA_FIS.TRIBUTACAO_SAIDA.SEQUENCIAL_TRIBUTACAO_SAIDA"};
    s.prepare = [] {};
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        if (tela) tela->Free();
        tela = nullptr;
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
            NoItem(d, 11, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
                ui::testing::UserSelectTab(*f.PageControl3, *f.TabICMS);
                Digita(*f.DBEdit21, QStringLiteral("3"));
                ui::testing::UserFocus(*f.DBEdit22);
                arm();
                // The modal loop closes the form after each click; a close refused by an error leaves it
                // open for the clerk's next one.
                const auto fecha = [&f] { ui::Application::Instance().Guard([&f] { f.CheckModalClose(); }); };
                ui::testing::UserClick(*f.B_Grava);
                fecha();
                if (f.Modal()) {
                    dialogs.Answer(ui::mrNo);
                    ui::testing::UserClick(*f.B_Sair);
                    fecha();
                }
                return int(ui::mrNone);
            });
            if (d.Q_Item_Saida.UpdatesPending()) ui::testing::UserClick(*d.B_Grava);
            disarm();
        });
        dialogs.DiscardAnswers();
        return dialogs.Texts();
    };
    s.sample = 4;
    EXPECT_GE(data::testing::RunFailureTable(s), 4);
}

}  // namespace
