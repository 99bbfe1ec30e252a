// The demo installation's manifests and service notes on the e-Doc manager, against the demo manager: the
// MDF-e tab of the loading list's and trip's manifests, and the NFS-e tabs of both layouts.

#include <QDir>

#include "edoc/manager/U_eDoc.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "core/U_VELDA.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Drives the e-Doc screen against the demo manager and checks that sending a listed document
// leaves it in state A in the database. Each test writes document ids under a numeric list key,
// commits, registers a handler for the modal screen and only then opens it. The handler plays the
// user while the screen shows, and the database is read after it closes.
class MDFeNFSeDemo : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        PortaDoManager();
    }
    QString Campo(const QString& sql) { return conexao->selectValue(sql).toString(); }
};

TEST_F(MDFeNFSeDemo, TheDemoManifestsAreListedAndTheTypedOneIsAuthorised) {
    LimpaClausulaIn(16);
    for (int id : {8101, 8102}) InsereClausulaIn(16, id);
    conexao->commit();
    // Set inside the handler, since its expectations would be skipped without any failure if the
    // screen never opened.
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        mostrada = true;
        auto& t = static_cast<TF_eDoc&>(f);
        EXPECT_EQ(t.cxGridDBTVMDFe->ViewData.RecordCount(), 2);
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_MDFe_Demo.png")));
        // Clears the first column of the second row, its tick, so the send covers only the first
        // manifest, number 801.
        t.cxGridDBTVMDFe->ViewData.Records(1).SetValues(0, 0);
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_TRUE(t.RichProgresso->Lines().List().contains("MDFe: 801 : Resultado: 100  Autorizado o uso do MDF-e"))
            << t.RichProgresso->Lines().List().join('\n').toStdString();
        return ui::mrOk;
    });
    TF_eDoc tela(nullptr);
    // Set before the next call, which does not return until the handler has closed the screen.
    tela.TempoLimiteManagerMs = 5000;
    tela.gerenciarMDFe();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(Campo("SELECT SITUACAO_MDFE FROM VELDA_FIS.MDFE WHERE ID_MDFE = 8101"), "A");
}

TEST_F(MDFeNFSeDemo, TheDemoServiceNotesOfBothLayoutsAreListedAndSent) {
    // Company 11 lists notes 8201 and 8202, company 10 only 8211; the final state is checked for
    // the tuple's note alone, so 8202 is listed but its result is not verified.
    for (const auto& [empresa, nota, png] : {std::tuple{11, 8201, "TF_eDoc_NFSe_Demo.png"},
                                             std::tuple{10, 8211, "TF_eDoc_NFSe_Tarvone_Demo.png"}}) {
        SCOPED_TRACE(empresa);
        LimpaClausulaIn(20);
        InsereClausulaIn(20, nota);
        if (empresa == 11) InsereClausulaIn(20, 8202);
        conexao->commit();
        // Cancels this dialog every time it appears.
        dialogs.OnEveryModal("TF_eDocSetaChaveNFSe", [](ui::Form&) { return ui::mrCancel; });
        bool mostrada = false;
        QString log;
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            auto& t = static_cast<TF_eDoc&>(f);
            EXPECT_FALSE(t.Q_NFSe.IsEmpty());
            EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QString::fromLatin1(png))));
            ui::testing::UserClick(*t.btnEnvia);
            // Copied out here so that the state check after the screen closes can print it on
            // failure.
            log = t.RichProgresso->Lines().List().join(QLatin1Char(10));
            return ui::mrOk;
        });
        TF_eDoc tela(nullptr);
        tela.TempoLimiteManagerMs = 5000;
        // Same key the note ids were inserted under above.
        tela.gerenciarNFSe(20);
        EXPECT_TRUE(mostrada);
        EXPECT_EQ(Campo(QStringLiteral("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota)), "A")
            << log.toStdString() << dialogs.Texts().join('\n').toStdString();
    }
}
