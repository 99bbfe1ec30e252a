/*
 * Checks how the library's data module connects, finds its role password, sets the current company
 * and loads its translations and styles. The connection tests build the module over a temporary
 * folder, put parameters into Data_Base(), open it, and read the company back from the session's
 * package state. The remaining tests adopt an in-memory session or construct modules directly. The
 * module pointer and the environment variables belong to the whole process, so what a test changes
 * has to be put back for the tests that follow.
 */
#include <QFile>
#include <QTemporaryDir>

#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "platform/hostdb/Users.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The session connects by itself from its parameters, as it does outside the host.
class ConexaoPropria : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before anything connects, so that a test wanting another password source only has to
        // unset or overwrite it.
        qputenv("CORVANA_ROLE_PASSWORD", "SEXDK4VRFAV2RLWNT");
        DataModule_Library = new TDataModule_Library(nullptr, pasta.path());
    }
    // The pointer must be null again afterwards: DataBaseWithoutTheModuleRaises asserts exactly
    // that before it starts.
    void TearDown() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
        qunsetenv("CORVANA_ROLE_PASSWORD");
    }
    // Reads the value from the session itself and not from the module, so it shows what the
    // statements of this connection would see.
    QVariant EmpresaDaSessao() {
        return Data_Base().Connection().packageState(hostdb::routines::kEmpresaAtual);
    }
    // With informa false the DEFAULT COMPANY line is left out altogether, which is a different
    // case from passing it with an empty value.
    void Abre(const QString& empresaPadrao, bool informa = true) {
        // An installation file with the database user the session logs on as.
        const QString instalacao = pasta.filePath(QStringLiteral("instalacao.db"));
        // Created on the first call in a test's folder. The connection used for it is a temporary
        // that ends with the statement, before the session opens the same file.
        if (!QFile::exists(instalacao))
            hostdb::createUser(*hostdb::Connection::open(instalacao, false), QStringLiteral("DEMO"),
                               QStringLiteral("senha0demo"), 101, 1000);
        // Drops whatever parameters were there, so that the session connects with exactly the
        // lines below.
        Data_Base().Params().Clear();
        Data_Base().Params().Add(QStringLiteral("SERVER NAME=") + instalacao);
        Data_Base().Params().Add(QStringLiteral("USER NAME=DEMO"));
        Data_Base().Params().Add(QStringLiteral("PASSWORD=senha0demo"));
        if (informa) Data_Base().Params().Add(QStringLiteral("DEFAULT COMPANY=") + empresaPadrao);
        Data_Base().Open();
    }
    QTemporaryDir pasta;
};

// One row of the company table; valor is not used when informa is false.
struct CasoEmpresa {
    const char* nome;
    bool informa;
    const char* valor;
    qlonglong esperada;
};

// Without it the test framework would print a failing case as raw bytes.
void PrintTo(const CasoEmpresa& c, std::ostream* os) { *os << c.nome; }

class EmpresaPadrao : public ConexaoPropria, public ::testing::WithParamInterface<CasoEmpresa> {};

TEST_P(EmpresaPadrao, AfterConnectSetsTheCompanyOfTheParameter) {
    const CasoEmpresa& c = GetParam();
    Abre(QString::fromLatin1(c.valor), c.informa);
    EXPECT_EQ(EmpresaDaSessao().toLongLong(), c.esperada);
}

// A missing, non-numeric or empty parameter falls back to company 1; only "12" is taken as a
// number.
INSTANTIATE_TEST_SUITE_P(Casos, EmpresaPadrao,
                         ::testing::Values(CasoEmpresa{"ausente", false, "", 1},
                                           CasoEmpresa{"texto", true, "x", 1},
                                           CasoEmpresa{"vazio", true, "", 1},
                                           CasoEmpresa{"doze", true, "12", 12}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The two numbers differ on purpose: the host's session holds 7 and the parameter says 12, so a
// handler running on adoption would turn the result into 12.
TEST_F(ConexaoPropria, AdoptingTheHostSessionRunsNoAfterConnect) {
    auto host = hostdb::Connection::openMemory(false);
    host->packageState(hostdb::routines::kEmpresaAtual) = qlonglong(7);
    Data_Base().Params().Add(QStringLiteral("DEFAULT COMPANY=12"));
    Data_Base().SetHandle(host);
    EXPECT_EQ(EmpresaDaSessao().toLongLong(), 7);
}

TEST_F(ConexaoPropria, WithoutARolePasswordTheConnectionFails) {
    qunsetenv("CORVANA_ROLE_PASSWORD");
    // Points at a file that does not exist in the folder, so that a configuration present on the
    // machine cannot supply the password.
    qputenv("CORVANA_HOST_CONFIG", QFile::encodeName(pasta.filePath(QStringLiteral("nenhum.ini"))));
    EXPECT_THROW(Abre(QStringLiteral("12")), rtl::Exception);
    EXPECT_FALSE(Data_Base().Connected());
    qunsetenv("CORVANA_HOST_CONFIG");
}

TEST_F(ConexaoPropria, TheRolePasswordComesFromTheHostConfigurationFile) {
    qunsetenv("CORVANA_ROLE_PASSWORD");
    const QString ini = pasta.filePath(QStringLiteral("corvana.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Database]\r\nRolePassword=ABC123\r\n");
    // Closed before the password is asked for, as buffered text might not be in the file yet.
    f.close();
    EXPECT_EQ(TDataModule_Library::RolePassword(pasta.path()), QStringLiteral("ABC123"));
    Abre(QStringLiteral("3"));
    EXPECT_EQ(EmpresaDaSessao().toLongLong(), 3);
}

// The host program's folder CORVANA_HOST_DIR names holds the corvana.ini the password is read from.
TEST_F(ConexaoPropria, TheRolePasswordComesFromTheCorvanaIniOfTheFolderCorvanaHostDirNames) {
    qunsetenv("CORVANA_ROLE_PASSWORD");
    // Both values are kept for the end of the test. The configuration variable is then unset, so
    // that the folder variable alone leads to the file.
    const QByteArray config = qgetenv("CORVANA_HOST_CONFIG");
    const QByteArray dirAntes = qgetenv("CORVANA_HOST_DIR");
    qunsetenv("CORVANA_HOST_CONFIG");
    QFile f(pasta.filePath(QStringLiteral("corvana.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Database]\r\nRolePassword=XYZ789\r\n");
    f.close();
    qputenv("CORVANA_HOST_DIR", QFile::encodeName(pasta.path()));
    EXPECT_EQ(TDataModule_Library::RolePassword(), QStringLiteral("XYZ789"));
    Abre(QStringLiteral("4"));
    EXPECT_EQ(EmpresaDaSessao().toLongLong(), 4);
    // qgetenv gives an empty array for an unset variable, so empty means there was nothing to put
    // back.
    if (dirAntes.isEmpty()) qunsetenv("CORVANA_HOST_DIR"); else qputenv("CORVANA_HOST_DIR", dirAntes);
    if (!config.isEmpty()) qputenv("CORVANA_HOST_CONFIG", config);
}

// The text has a semicolon and spaces. The connection must be refused, and the error's message
// must not repeat the text either.
TEST_F(ConexaoPropria, APasswordThatIsNoPlainWordNeverReachesTheStatement) {
    qputenv("CORVANA_ROLE_PASSWORD", "x; DROP TABLE y");
    try {
        Abre(QStringLiteral("1"));
        FAIL() << "connected";
    } catch (const rtl::Exception& e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("DROP")));
    }
    EXPECT_FALSE(Data_Base().Connected());
}

using DataModuleSession = SessaoTeste;

// The module writes to the session it adopted, so the fixture's own pointer to that connection
// sees company 2.
TEST_F(DataModuleSession, SetEmpresaMakesTheCompanyCurrent) {
    DataModule_Library->SetEmpresa(2);
    EXPECT_EQ(conexao->packageState(hostdb::routines::kEmpresaAtual).toLongLong(), 2);
}

TEST(DataModule, DataBaseWithoutTheModuleRaises) {
    ASSERT_EQ(DataModule_Library, nullptr);
    EXPECT_THROW(Data_Base(), rtl::EDatabaseError);
}

// The same folder is used twice, first without the file and then with it. Without it, or for a key
// it lacks, Translate returns the text passed in; with it, the entry of the second section wins
// over the first.
TEST(DataModule, TheLocalizerTakesTheSecondLanguageOfTheFile) {
    QTemporaryDir pasta;
    {
        TDataModule_Library semArquivo(nullptr, pasta.path());
        EXPECT_FALSE(semArquivo.cxLocalizer.Active());
        EXPECT_EQ(semArquivo.cxLocalizer.Translate(QStringLiteral("scxGridGroupByBoxCaption"),
                                                   QStringLiteral("Drag")),
                  QStringLiteral("Drag"));
    }
    QFile f(pasta.filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[English]\r\nscxGridGroupByBoxCaption=Drag here\r\n[Portuguese]\r\nscxGridGroupByBoxCaption=Arraste "
        "aqui\r\n");
    f.close();
    TDataModule_Library comArquivo(nullptr, pasta.path());
    EXPECT_TRUE(comArquivo.cxLocalizer.Active());
    EXPECT_EQ(
        comArquivo.cxLocalizer.Translate(QStringLiteral("scxGridGroupByBoxCaption"), QStringLiteral("Drag")),
        QStringLiteral("Arraste aqui"));
    EXPECT_EQ(comArquivo.cxLocalizer.Translate(QStringLiteral("outro"), QStringLiteral("Texto")),
              QStringLiteral("Texto"));
}

// The folder does not exist, so the values checked are those the module has without any file.
TEST(DataModule, TheStyleSheetsAreWindowsStandard) {
    TDataModule_Library dm(nullptr, QStringLiteral("/nonexistent"));
    EXPECT_EQ(dm.Main_StyleRepository.Default.ContentEven, QColor(241, 240, 237));
    EXPECT_EQ(dm.Main_StyleRepository.Default2.Header, QColor(222, 222, 188));
    EXPECT_EQ(dm.Main_StyleRepository.Default.Font.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(dm.siLangDispatcher_Main.ActiveLanguage(), 1);
    EXPECT_EQ(dm.Database1.DatabaseName(), QStringLiteral("Data_Base"));
}

}  // namespace
