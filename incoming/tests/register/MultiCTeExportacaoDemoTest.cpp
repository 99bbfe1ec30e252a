// The register's Multi CT-e tab and the XML export dialog on the demo installation, as ./run opens
// them: the tab lists the demo load's CT-e and its complement, a generation with the automatic tax
// rules off logs why on its row, and the export dialog lists the company's notes with a stored XML;
// each screen is rendered.

#include <QDir>

#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_ExportarXml.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Exercises the Multi CT-e tab and the XML export dialog through simulated typing and clicks on a
// register form that is built anew for each test. The fixture opens an in-memory connection, hands
// it to the global data module's database, sets the current company to 1 and only then builds and
// shows the form. Because the tests' own SQL runs on that same connection, a test can read
// straight from the table what a click has written. Teardown destroys the form before the
// fixture's destructor deletes the data module.
class MultiCTeExportacaoDemo : public UiTest {
  protected:
    MultiCTeExportacaoDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~MultiCTeExportacaoDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        // The company is set and committed before the form exists, so whatever the register reads
        // while it is built and shown already finds company 1.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        conexao->commit();
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // The global is a plain pointer to a form that registro owns, so it has to be emptied once
        // registro is reset.
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        conexao->packageState(hostdb::routines::kNotaSuprimento) = QVariant();
        UiTest::TearDown();
    }
    static void Renderiza(ui::Form& f, const QString& nome) {
        EXPECT_TRUE(f.RenderToPng(OutputDir() + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // Dates count from the server's date, negative for the past: with a server date of 11/03/2024,
    // Data(-10) gives 01/03/2024.
    static QString Data(int dias) { return DataHoraServidor().date().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(MultiCTeExportacaoDemo, TheTabListsTheDemoLoadsCTeAndAGenerationLogsWhyItStopped) {
    ASSERT_TRUE(registro->tsMultiCte->TabVisible());
    ASSERT_TRUE(UserSelectTab(*registro->pgPrincipal, *registro->tsMultiCte));
    UserType(*registro->cxDataInicialMultiCTE, Data(-1));
    ASSERT_TRUE(UserClick(*registro->btnLocaliza));
    data::Query& q = registro->Q_MultiCTE;
    // Each row becomes one text such as "28240 MultiCTe", so a single check ties the id to its
    // kind. Further rows and their order do not matter here.
    QStringList tipos;
    for (q.First(); !q.Eof(); q.Next())
        tipos << q.FieldByName(QStringLiteral("ID_REGISTRO"))->AsString() + QLatin1Char(' ') +
                     q.FieldByName(QStringLiteral("TIPO"))->AsString();
    EXPECT_TRUE(tipos.contains(QStringLiteral("28241 MultiCTe Complementar"))) << tipos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tipos.contains(QStringLiteral("28240 MultiCTe")));
    EXPECT_TRUE(tipos.contains(QStringLiteral("13201 MultiCTe")));
    // The loop above left the query at its end; the import acts on a current row, so one is chosen
    // again before the click.
    ASSERT_TRUE(q.Locate(QStringLiteral("ID_REGISTRO"), 28240));
    ASSERT_TRUE(UserClick(*registro->btnImportarMultiCTE));
    EXPECT_EQ(conexao->selectValue(QStringLiteral("SELECT CTE_LOG_ERROS FROM VELDA_VEN.ITEM_MULTICTE WHERE "
                                                  "ID_ITEM_MULTICTE = 28240"))
                  .toString(),
              QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"));
    // The refusal goes to the row's error log alone: no message may have been shown.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    Renderiza(*registro, QStringLiteral("incoming_registro_multicte_demo.png"));
}

TEST_F(MultiCTeExportacaoDemo, TheExportDialogListsTheCompanysNotesWithAStoredXml) {
    QStringList notas;
    QString caminho;
    // The handler has to be in place before Abre opens the dialog. What it reads is copied into
    // locals, and the checks on them follow once the dialog is gone.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_ExportarXml"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_ExportarXml&>(f);
        UserType(*d.DataInicialEd, Data(-10));
        for (d.Q_Nota_Entrada.First(); !d.Q_Nota_Entrada.Eof(); d.Q_Nota_Entrada.Next())
            notas << d.Q_Nota_Entrada.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
        d.Q_Nota_Entrada.First();
        caminho = d.lbCaminho->Caption();
        Renderiza(f, QStringLiteral("incoming_exportar_xml_demo.png"));
        return int(ui::mrCancel);
    });
    TF_Nota_Entrada_ExportarXml::Abre(*registro);
    EXPECT_EQ(caminho, QStringLiteral("/tmp/corvana/xml-notas-entrada"));
    // The whole list is compared, so an extra note, a missing one or another order fails: 18012
    // has to come before 18010.
    EXPECT_EQ(notas, (QStringList{QStringLiteral("18012"), QStringLiteral("18010")}));
}

}  // namespace
