// "Integral" and "Formulário" of the print group on the component back end: the selected notes cancelled
// through the NF-e cancellation dialog and the NF-e cancellation event, the dialog told the print kind,
// the print controls enabled again whatever the dialog's answer.

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "platform/ui/StdCtrls.h"

namespace {

const QString kChave = QStringLiteral("35240112345678000190550010000012341000012345");

}  // namespace

class CancelamentoImpressaoNativo : public NFeNativoTeste {
  protected:
    void SetUp() override {
        NFeNativoTeste::SetUp();
        NotaNativa(1, "A", kChave, 1234);
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135260000001234' WHERE ID_NOTA_FISCAL = 1");
        // The print group is the screen of a company that prints its notes without e-documents.
        Sql("UPDATE VELDA_NFE.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
    // Ticks note 1, presses the button and confirms; the dialog is confirmed or closed as asked and
    // tells the print kind it was given.
    void Cancela(TF_eDoc_Nativo& t, ui::SpeedButton* botao, bool confirma, int& imprime, bool marca = true) {
        if (marca) Marca(t, {1});
        dialogs.OnModal("TF_eDocNFeCancelamento", [&, confirma](ui::Form& f) {
            auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
            imprime = d.imprime;
            if (!confirma) return ui::mrCancel;
            ui::testing::UserType(*d.MemoJustificativaCancelamento, "Nota impressa com defeito no papel");
            ui::testing::UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        dialogs.Answer(ui::mrYes);
        EXPECT_TRUE(ui::testing::UserClick(*botao));
    }
};

TEST_F(CancelamentoImpressaoNativo, TheDialogGetsThePrintKindAndOnlyAConfirmationCancels) {
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        int imprime = -1;
        Cancela(t, t.btnCancelaIntegral, false, imprime);
        EXPECT_EQ(imprime, 0);
        EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
        EXPECT_TRUE(t.btnCancelaIntegral->Enabled());
        EXPECT_TRUE(t.btnCancelaFormulario->Enabled());
        Cancela(t, t.btnCancelaFormulario, true, imprime);
        EXPECT_EQ(imprime, 1);
        EXPECT_TRUE(t.btnCancelaIntegral->Enabled());
    });
    EXPECT_EQ(dialogs.Texts().count("Deseja realmente Cancelar esta(s) Nota(s)?"), 2)
        << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(Valor("SELECT REIMPRIME_NOTA FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE ID_NOTA_FISCAL = 1")
                  .toInt(),
              1);
}

// On the note's own tab a confirmed cancellation shows the cancellation group, without a protocol.
TEST_F(CancelamentoImpressaoNativo, TheNotesTabShowsTheCancellationWithoutProtocol) {
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_FALSE(t.GroupCancelamento->Visible());
        int imprime = -1;
        Cancela(t, t.btnCancelaIntegral, true, imprime, false);
        EXPECT_TRUE(t.GroupCancelamento->Visible());
        EXPECT_EQ(t.GroupCancelamento->Height(), 50);
        EXPECT_FALSE(t.PnlProtocolo->Visible());
        EXPECT_TRUE(t.RenderToPng(NomePngNativo()));
        return ui::mrOk;
    });
    tela.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
    ASSERT_NE(tela, nullptr);
    tela->gerenciarNFe(1);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
}
