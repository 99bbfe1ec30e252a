// Cargo manifests started from the freight-bill list: numbering, the bill's notes added with F8, the
// upper-case observation, a bill without notes and the bills of the list's company only.

#include "logistics/freight/U_ManifestoCarga.h"
#include "logistics/freight/U_ManifestoCargaDetalhe.h"
#include "logistics/freight/tests/FreteTeste.h"

namespace {

// Bill 2 of company 2 (issued) carries notes 101 and 102; company 3 has a bill 7 with note 103.
class Manifestos : public FreteTeste {
  protected:
    // Notes are linked by number, not by key: NOTAS_MANIFESTO holds text such as '101, 102', which
    // are NOTA_SAIDA values, while the manifest items are expected under the keys 9001 and 9002.
    void SetUp() override {
        FreteTeste::SetUp();
        // Bill 7 has to exist before the update by NUMERO_CTRC = 7 below. An UPDATE that matches
        // no row raises no error, so bill 7 would stay without note 103 and the test of another
        // company's bill would pass for the wrong reason.
        Bill(3, 7, "P", "2026-12-10");
        const char* linhas[] = {
            "UPDATE VELDA_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = '101, 102' WHERE ID_FRETE_CTRC = 2",
            "UPDATE VELDA_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = '103' WHERE NUMERO_CTRC = 7",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (500, 'MERCADO PAULISTA SA')",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, VALOR_TOTAL, "
            "CODIGO_CLIENTE) VALUES (9001, 1, 101, 1500.5, 500)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, VALOR_TOTAL, "
            "CODIGO_CLIENTE) VALUES (9002, 1, 102, 320, 500)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, VALOR_TOTAL, "
            "CODIGO_CLIENTE) VALUES (9003, 3, 103, 99, 500)",
            "COMMIT",
        };
        // Runs in array order, with COMMIT last, so the rows are committed before a test opens the
        // list.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
    }
    // The clerk starts a manifest for the selected bill; acao runs on the manifest screen.
    void NovoManifesto(int numero, const std::function<void(TF_ManifestoCargaDetalhe&)>& acao) {
        // A click toggles the box, so it is clicked only while off; a second call on the same list
        // would otherwise hide the issued bill 2 again.
        if (!lista->cbImpressos->Checked()) ui::testing::UserClick(*lista->cbImpressos);
        // Focus alone does not count as a selection, so the bill is both marked and focused; the
        // last test shows the refusal when it is only focused.
        Seleciona({numero});
        Foca(numero);
        bool abriu = false;
        // Registered before the click because the screen is modal: acao runs inside UserClick and
        // has finished when that returns.
        dialogs.OnModal(QStringLiteral("TF_ManifestoCargaDetalhe"), [&](ui::Form& form) {
            abriu = true;
            acao(static_cast<TF_ManifestoCargaDetalhe&>(form));
            return int(ui::mrNone);
        });
        EXPECT_TRUE(ui::testing::UserClick(*lista->SpeedButton1));
        // Without this check a screen that never opened would skip every expectation in acao and
        // the test would still pass.
        EXPECT_TRUE(abriu);
    }
    // One string per item of any manifest, as key|value|manifest: note 101 worth 1500.5 on
    // manifest 1 reads "9001|1500,5|1", with a decimal comma. A note added twice would show up as
    // two entries.
    QStringList Itens() {
        QStringList r;
        auto st = conexao->prepare(QStringLiteral(
            "SELECT SEQUENCIAL_NOTA_SAIDA || '|' || VALOR_NOTA || '|' || ID_MANIFESTO_CARGA FROM "
            "VELDA_PEC.ITEM_MANIFESTO_CARGA ORDER BY SEQUENCIAL_NOTA_SAIDA, ID_ITEM_MANIFESTO_CARGA"));
        st->execute();
        while (st->next()) r << st->value(0).toString();
        return r;
    }
};

}  // namespace

TEST_F(Manifestos, TheFirstManifestIsNumberOneAndF8SavesItAndAddsTheBillsNotesOnce) {
    Lista(2);
    NovoManifesto(2, [&](TF_ManifestoCargaDetalhe& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Manifesto Carga Detalhe"));
        EXPECT_EQ(d.DBEdit_Numero->Text(), QStringLiteral("1"));
        EXPECT_EQ(d.DBEdit_Frete->Text(), QStringLiteral("2"));
        EXPECT_EQ(d.DBEdit_Data->Date(), QDate(2026, 12, 10));
        // B_Grava has not been pressed yet, but the items carry the manifest's key, so F8 has to
        // store the manifest itself first. The next query finds that row.
        ui::testing::PressKey(*d.DBEdit_Numero, Qt::Key_F8);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'/').toStdString();
        // The four columns run together: number 1, state G, company 2, user FRETE1.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_MANIFESTO || SITUACAO || CODIGO_EMPRESA || USUARIO_EMISSAO "
                                       "FROM VELDA_PEC.MANIFESTO_CARGA"))
                      .toString(),
                  QStringLiteral("1G2FRETE1"));
        EXPECT_EQ(Itens(), QStringList({QStringLiteral("9001|1500,5|1"), QStringLiteral("9002|320|1")}));
        EXPECT_EQ(d.Q_ManifestoCargaItem.RecordCount(), 2);
        // A second F8 adds nothing already on the manifest.
        ui::testing::PressKey(*d.DBEdit_Numero, Qt::Key_F8);
        EXPECT_EQ(Itens().size(), 2);
        // Typed lower case goes in upper case.
        ui::testing::UserFocus(*d.DBMemo_Observacao);
        ui::testing::UserType(*d.DBMemo_Observacao, QStringLiteral("carga fragil"));
        EXPECT_EQ(d.DBMemo_Observacao->Text(), QStringLiteral("CARGA FRAGIL"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_ManifestoCargaDetalhe.png"))));
        EXPECT_TRUE(ui::testing::UserClick(*d.B_Grava));
    });
    // Read after the screen has saved: the upper case reached the table, not just the control, and
    // the manifest points at bill 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO || '|' || ID_FRETE_CTRC FROM VELDA_PEC.MANIFESTO_CARGA"))
                  .toString(),
              QStringLiteral("CARGA FRAGIL|2"));
    // Two F8 presses and the save all worked on the same row; a second insert would make this 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.MANIFESTO_CARGA")).toInt(), 1);
    EXPECT_FALSE(Data_Base().InTransaction());
}

// Both passes open the manifest from bill 2, which does have notes, and then type another bill
// over it. F8 must therefore go by the typed number, since bill 2 would add two items.
TEST_F(Manifestos, ABillWithoutNotesOrOfAnotherCompanyAddsNothing) {
    Lista(2);
    // Bill 1 carries no note list; bill 7 is company 3's.
    for (const char* numero : {"1", "7"}) {
        SCOPED_TRACE(numero);
        // Messages and marked rows would otherwise carry over from the pass with bill 1 into the
        // one with bill 7.
        dialogs.ClearCalls();
        lista->DBGrid1->SelectedRows.Clear();
        NovoManifesto(2, [&](TF_ManifestoCargaDetalhe& d) {
            FreteTeste::Digita(*d.DBEdit_Frete, QString::fromLatin1(numero));
            ui::testing::PressKey(*d.DBEdit_Frete, Qt::Key_F8);
            // The same message covers both cases. Bill 7 does list an existing note, 103, so its
            // company is what keeps it out.
            EXPECT_EQ(dialogs.Texts(),
                      QStringList{QStringLiteral("Nenhuma Nota Fiscal Encontrada para o Frete Informado!")});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
            EXPECT_TRUE(ui::testing::UserClick(*d.B_Grava));
        });
        // Itens reads the whole table, so the second pass also covers the manifest saved by the
        // first.
        EXPECT_TRUE(Itens().isEmpty());
    }
}

TEST_F(Manifestos, TheManifestActionNeedsASelectedBill) {
    Lista(2);
    ui::testing::UserClick(*lista->cbImpressos);
    Foca(2);
    EXPECT_TRUE(ui::testing::UserClick(*lista->SpeedButton1));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("É necessário selecionar o(s) fretes !")});
    // The refusal comes before anything is stored, so no empty manifest is left behind.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.MANIFESTO_CARGA")).toInt(), 0);
}
