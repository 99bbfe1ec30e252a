// Transported notes of a freight bill: the first note saves a new bill, a model 1A note is another
// issuer's, one model per bill, the model switch empties the typed fields, and the own NF-e number
// links the company's note.

#include "logistics/freight/tests/FreteTeste.h"

namespace {

// Adds to the seed two NF-e that share the number 321: note 800 of company 2 and note 801 of
// company 1. A lookup by number alone would match both, so the tests can tell whether the company
// is taken into account.
class FreteNotas : public FreteTeste {
  protected:
    void SetUp() override {
        FreteTeste::SetUp();
        // Company 2's NF-e 321 and another company's note with the same number.
        const char* linhas[] = {
            "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, SITUACAO, NUMERO_DOCUMENTO, "
            "SERIE, "
            "CODIGO_EMPRESA, SEQUENCIAL_NOTA) VALUES (1, '50261211222333000181550010000003211000003210', "
            "'A', 321, "
            "'1', 2, 800)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
            "ID_NOTA_FISCAL) VALUES (800, 2, 321, '1', 1)",
            "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, SITUACAO, NUMERO_DOCUMENTO, "
            "SERIE, "
            "CODIGO_EMPRESA, SEQUENCIAL_NOTA) VALUES (2, '35261244555666000172550010000003211000009999', "
            "'A', 321, "
            "'0', 1, 801)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
            "ID_NOTA_FISCAL) VALUES (801, 1, 321, '0', 2)",
            "COMMIT",
        };
        // The last entry is the COMMIT, so these notes are stored for good along with the bills of
        // the base fixture.
        for (const char* l : linhas) Sql(QString::fromLatin1(l));
    }
    // The condition is pasted after WHERE, and the default 1 = 1 counts the notes of all bills.
    int Notas(const QString& condicao = QStringLiteral("1 = 1")) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC_NOTA WHERE ") + condicao)
            .toInt();
    }
};

}  // namespace

// Goes through one new bill in three steps that build on each other: a 1A note is saved, an NF-e
// is refused because of it, and the 1A note is deleted. The note count runs 1, 1, 0.
TEST_F(FreteNotas, TheFirstNoteSavesTheBillAndNotesOfOneBillShareTheirModel) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        // Adding a note saves the bill, so what a bill needs to be saved must be filled in before
        // the button is clicked. This leaves TabSheet3 showing, hence the change of page below.
        PreencheMinimo(f);
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        // The new bill already shows its key before it is stored, which lets the checks below look
        // for exactly this bill.
        const QString id = f.DBEdit_Chave->Text();
        // A paper note of model 1A, with its header values.
        dialogs.OnModal(QStringLiteral("TF_Frete_CTRC_Nota"), [&](ui::Form& form) {
            auto& n = static_cast<TF_Frete_CTRC_Nota&>(form);
            EXPECT_EQ(n.Caption(), QStringLiteral("Frete CTRC - Notas Fiscais Transportadas"));
            // The bill is stored before its note is made.
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = ") + id)
                    .toInt(),
                1);
            // The note form starts on the NF-e panel with height 200; item 1 swaps the panels and
            // the height becomes 300.
            EXPECT_TRUE(n.panelNFe->Visible());
            EXPECT_FALSE(n.panelNF->Visible());
            EXPECT_EQ(n.ClientHeight(), 200);
            EXPECT_TRUE(ui::testing::UserChooseItem(*n.cxRadioEspecie, 1));
            EXPECT_TRUE(n.panelNF->Visible());
            EXPECT_FALSE(n.panelNFe->Visible());
            EXPECT_EQ(n.ClientHeight(), 300);
            Digita(*n.cxDBDateEdit1, QStringLiteral("08/12/2026"));
            Digita(*n.DBEdit3, QStringLiteral("2"));
            Digita(*n.DBEdit4, QStringLiteral("4455"));
            Digita(*n.DBEdit11, QStringLiteral("1500"));
            EXPECT_TRUE(n.RenderToPng(
                QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Frete_CTRC_Nota.png"))));
            ui::testing::UserClick(*n.B_Grava);
            // The save button closes the form by itself, so the handler has no result to give.
            return ui::mrNone;
        });
        ASSERT_TRUE(ui::testing::UserClick(*f.B_Adiciona));
        // The own-note box was not touched for this note, so the 0 in NOTA_FISCAL_PROPRIA follows
        // from choosing model 1A.
        EXPECT_EQ(Notas(QStringLiteral("ID_FRETE_CTRC = ") + id +
                        QStringLiteral(
                            " AND MODELO_NF = '1A' AND NOTA_FISCAL_PROPRIA = 0 AND NUMERO_DOCUMENTO = 4455")),
                  1);
        EXPECT_EQ(f.Q_FreteCTRCNota.RecordCount(), 1);
        EXPECT_EQ(f.Q_FreteCTRCNota.FieldByName(QStringLiteral("MODELO_DESCRICAO"))->AsString(),
                  QStringLiteral("NF Modelo 1A"));
        EXPECT_EQ(f.Q_FreteCTRCNota.FieldByName(QStringLiteral("NF_PROPRIA_DESCRICAO"))->AsString(),
                  QStringLiteral("TERCEIROS"));
        EXPECT_TRUE(f.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC_Detalhe_Notas.png"))));

        // A second note of the other model is refused and its form stays open.
        dialogs.ClearCalls();
        dialogs.OnModal(QStringLiteral("TF_Frete_CTRC_Nota"), [&](ui::Form& form) {
            auto& n = static_cast<TF_Frete_CTRC_Nota&>(form);
            // The click takes the own-note mark off, which brings up the panel where another
            // issuer's key is typed.
            ui::testing::UserClick(*n.checkNotaPropria);
            EXPECT_TRUE(n.panelTerceiro->Visible());
            EXPECT_FALSE(n.panelPropria->Visible());
            Digita(*n.DBEdit2, QStringLiteral("35261299888777000166550010000000011000000017"));
            ui::testing::UserClick(*n.B_Grava);
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                           "Não é possível inserir a nota com a espécie informada, pois já "
                                           "existe(m) nota(s) cadastras com a espécie NF Modelo 1A!\r"
                                           "Somente é possível inserir notas com a mesma espécie.")});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            EXPECT_TRUE(n.Visible());
            // The refused note is still unsaved, so the No is set ready before the cancel closes
            // the form.
            dialogs.Answer(ui::mrNo);
            return ui::mrCancel;
        });
        ASSERT_TRUE(ui::testing::UserClick(*f.B_Adiciona));
        // Still the 1A note alone: the refused one left no row behind.
        EXPECT_EQ(Notas(), 1);

        // Deleting the note asks and removes it at once.
        dialogs.ClearCalls();
        // The answer has to be waiting before the click, because the question is asked while the
        // click is being handled.
        dialogs.Answer(ui::mrYes);
        ASSERT_TRUE(ui::testing::UserClick(*f.B_Exclui));
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
        // Read from the table while the bill's form is still open, so the deletion did not wait
        // for the bill to be saved.
        EXPECT_EQ(Notas(), 0);
        EXPECT_TRUE(f.Q_FreteCTRCNota.IsEmpty());
    });
}

// Works on the stored bill 1, whose number and key are both 1; that is why AbreFrete(1) and the
// final condition ID_FRETE_CTRC = 1 mean the same bill.
TEST_F(FreteNotas, SwitchingTheModelEmptiesWhatWasTypedAndTheOwnNumberLinksTheCompanysNote) {
    Lista(2);
    AbreFrete(1, [&](TF_Fretes_CTRC_Detalhe& f) {
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        dialogs.OnModal(QStringLiteral("TF_Frete_CTRC_Nota"), [&](ui::Form& form) {
            auto& n = static_cast<TF_Frete_CTRC_Nota&>(form);
            // The note form edits the detail's own query, so its fields can be checked here before
            // anything is saved.
            data::Dataset& q = f.Q_FreteCTRCNota;
            EXPECT_TRUE(n.panelPropria->Visible());
            // The company's own NF-e 321, not the other company's.
            Digita(*n.DBEdit1, QStringLiteral("321"));
            // Only the change of focus matters here: leaving DBEdit1 starts the search for the
            // note, and the box itself is not clicked.
            ui::testing::UserFocus(*n.checkNotaPropria);
            EXPECT_EQ(n.Label46->Caption(), QStringLiteral("50261211222333000181550010000003211000003210"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger(), 800);
            // A number without a note of the company clears the link and the key.
            Digita(*n.DBEdit1, QStringLiteral("322"));
            ui::testing::UserFocus(*n.checkNotaPropria);
            EXPECT_TRUE(n.Label46->Caption().isEmpty());
            EXPECT_TRUE(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->IsNull());
            // Number and link are filled in again so that the switch of model has something to
            // empty; after 322 the link was already null.
            Digita(*n.DBEdit1, QStringLiteral("321"));
            ui::testing::UserFocus(*n.checkNotaPropria);
            // To model 1A: number and key go.
            EXPECT_TRUE(ui::testing::UserChooseItem(*n.cxRadioEspecie, 1));
            EXPECT_TRUE(q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->IsNull());
            EXPECT_TRUE(n.DBEdit4->Text().isEmpty());
            EXPECT_TRUE(ui::testing::UserClick(*n.B_Grava));
            // A 1A note without a number is saved without any message.
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
            return ui::mrNone;
        });
        ASSERT_TRUE(ui::testing::UserClick(*f.B_Adiciona));
        // The stored row has no number either, so the 321 typed earlier was dropped from the
        // record and not just from the screen.
        EXPECT_EQ(
            Notas(QStringLiteral("ID_FRETE_CTRC = 1 AND MODELO_NF = '1A' AND NUMERO_DOCUMENTO IS NULL")), 1);
    });
}
