// The back-end factory: the manager screen for MENSAGEIRO exactly "M", the component back end with its
// three components configured from the ini files of the host program's folder otherwise.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocTeste.h"
#include "edoc/tests/PastasTeste.h"

namespace {

// Points CORVANA_HOST_DIR at a fresh temporary folder and puts the earlier value back at the end
// of the scope. A test declares it before it calls the factory. The destructor body runs before
// pasta_ is destroyed, so the variable is restored before the folder is removed.
class PastaHost {
  public:
    PastaHost() : anterior_(qgetenv("CORVANA_HOST_DIR")) { qputenv("CORVANA_HOST_DIR", pasta_.path().toUtf8()); }
    ~PastaHost() {
        // qgetenv gives an empty array for an unset variable, so an empty saved value is restored
        // by removing the variable.
        if (anterior_.isEmpty())
            qunsetenv("CORVANA_HOST_DIR");
        else
            qputenv("CORVANA_HOST_DIR", anterior_);
    }
    // The returned path is what the tests compare with ArquivoConfig(). The file is closed when f
    // leaves scope, so its content is on disk before the caller goes on.
    QString Escreve(const QString& nome) {
        const QString caminho = QDir(pasta_.path()).filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("[GERAL]\r\nAmbiente=2\r\n");
        return caminho;
    }

  private:
    QTemporaryDir pasta_;
    QByteArray anterior_;
};

}  // namespace

class GerenciadorEDoc : public EdocTeste {
  protected:
    // The UPDATE has no WHERE and fills every PARAMETROS row. Company 2 gets an EMPRESA row only,
    // for the check of a company without parameters.
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("UPDATE VELDA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '/certificados/empresa.pfx', "
            "SENHA_CERTIFICADO = 'senha-do-certificado', ARQUIVO_LOGO = '/logos/empresa.bmp'");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'SEM PARAMETROS', "
            "'99888777000166', 'SP')");
        conexao->commit();
    }
    // The manager is held through its interface, so it is cast to the form type to be deleted; a
    // null pointer passes through harmlessly. F_eDoc is a global and would otherwise dangle into
    // the next test.
    void TearDown() override {
        delete dynamic_cast<ui::Form*>(gerenciador);
        F_eDoc = nullptr;
        LimpaParametrosEDoc();
        EdocTeste::TearDown();
    }
    // The component back end keeps its ini files in these folders, not beside the test program.
    PastasTeste pastas;
    // Owned by the fixture: TearDown deletes what a test leaves here, so a test that deletes the
    // object itself must set this back to null.
    IImplementsEdoc* gerenciador = nullptr;
};

TEST_F(GerenciadorEDoc, OnlyAnExactMGetsTheManagerScreen) {
    // The lower case "m" and the "M " with a trailing blank show that the setting is compared
    // without folding case or trimming.
    const std::pair<const char*, bool> casos[] = {{"M", true}, {"m", false}, {"M ", false}, {"N", false}};
    for (const auto& [letra, manager] : casos) {
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = '%1'").arg(QString::fromLatin1(letra)));
        Sql("COMMIT");
        gerenciador = CriaGerenciadorEDoc(0, 1);
        auto* tela = dynamic_cast<TF_eDoc*>(gerenciador);
        ASSERT_NE(tela, nullptr) << letra;
        // Both back ends pass the cast to TF_eDoc above, so only this second cast tells them
        // apart: it is null for "M" and non-null for the other three.
        EXPECT_EQ(dynamic_cast<TF_eDoc_Nativo*>(gerenciador) == nullptr, manager) << letra;
        EXPECT_EQ(tela->Owner(), &ui::Application::Instance());
        if (manager) { EXPECT_EQ(F_eDoc, tela); }
        EXPECT_EQ(ParametrosEDoc.MENSAGEIRO, QString::fromLatin1(letra));
        EXPECT_EQ(RetornaMensageiroEmpresa(1), QString::fromLatin1(letra));
        // Both pointers are cleared after the delete; otherwise TearDown would delete the same
        // object again.
        delete tela;
        gerenciador = nullptr;
        F_eDoc = nullptr;
    }
    // With no parameters the component back end is chosen, and CNPJ and UF stay empty although the
    // EMPRESA row of company 2 holds both.
    gerenciador = CriaGerenciadorEDoc(2, 2);
    EXPECT_NE(dynamic_cast<TF_eDoc_Nativo*>(gerenciador), nullptr);
    EXPECT_EQ(ParametrosEDoc.CNPJ, "");
    EXPECT_EQ(ParametrosEDoc.UF, "");
}

TEST_F(GerenciadorEDoc, TheComponentsAreConfiguredFromTheirIniFiles) {
    PastaHost pasta;
    const QString nfe = pasta.Escreve("nfeConfig.ini");
    const QString cte = pasta.Escreve("cteConfig.ini");
    Sql("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N'");
    Sql("COMMIT");
    gerenciador = CriaGerenciadorEDoc(0, 1);
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
    ASSERT_NE(nativo, nullptr);
    EXPECT_EQ(nativo->spdNFe.ArquivoConfig(), nfe);
    // The MDF-e component below, left unconfigured, still has this flag true; false here shows
    // that configuring turns it off.
    EXPECT_FALSE(nativo->spdNFe.AtualizarArquivoServidores);
    EXPECT_EQ(nativo->spdNFe.CNPJ, "11.222.333/0001-81");
    EXPECT_EQ(nativo->spdNFe.UF, "MS");
    EXPECT_EQ(nativo->spdNFe.CaminhoCertificado, "/certificados/empresa.pfx");
    EXPECT_EQ(nativo->spdNFe.SenhaCertificado, "senha-do-certificado");
    EXPECT_EQ(nativo->spdNFe.DanfeSettings.LogotipoEmitente, "/logos/empresa.bmp");
    EXPECT_EQ(nativo->spdCTe.ArquivoConfig(), cte);
    EXPECT_EQ(nativo->spdCTe.DacteSettings.LogotipoEmitente, "/logos/empresa.bmp");
    // No mdfeConfig.ini: the MDF-e component keeps its defaults.
    EXPECT_FALSE(nativo->spdMDFe.Configurado());
    EXPECT_TRUE(nativo->spdMDFe.AtualizarArquivoServidores);
    EXPECT_EQ(nativo->spdMDFe.CNPJ, "");
    EXPECT_EQ(nativo->spdMDFe.SenhaCertificado, "");
}

TEST_F(GerenciadorEDoc, WithoutLogoTheLogoStaysUnset_AndStandAloneComponentsBelongToTheCaller) {
    PastaHost pasta;
    pasta.Escreve("nfeConfig.ini");
    pasta.Escreve("cteConfig.ini");
    Sql("UPDATE VELDA_NFE.PARAMETROS SET ARQUIVO_LOGO = NULL");
    Sql("COMMIT");
    // No manager is created in this test, so nothing but the unique_ptr frees the component.
    std::unique_ptr<edocs::TspdNFe> nfe(CriaComponenteNFe(1));
    EXPECT_TRUE(nfe->Configurado());
    EXPECT_EQ(nfe->DanfeSettings.LogotipoEmitente, "");
    EXPECT_EQ(nfe->SenhaCertificado, "senha-do-certificado");
    std::unique_ptr<edocs::TspdCTe> cte(CriaComponenteCTe(1));
    EXPECT_EQ(cte->DacteSettings.LogotipoEmitente, "");
    EXPECT_EQ(cte->CNPJ, "11.222.333/0001-81");
}

// The NFC-e's security code and its id are the installation's settings, handed to the component only.
TEST_F(GerenciadorEDoc, TheNFCeSecurityCodeAndItsIdAreInstallationSettings) {
    PastaHost pasta;
    pasta.Escreve("nfeConfig.ini");
    // Keeps whether the variable was set apart from its value, so that an empty variable and an
    // unset one are each restored as they were.
    struct Ambiente {
        const char* nome;
        QByteArray anterior;
        bool tinha;
        explicit Ambiente(const char* n) : nome(n), anterior(qgetenv(n)), tinha(qEnvironmentVariableIsSet(n)) {}
        ~Ambiente() {
            if (tinha)
                qputenv(nome, anterior);
            else
                qunsetenv(nome);
        }
    } csc("CORVANA_NFCE_CSC"), id("CORVANA_NFCE_ID_CSC");
    // Set only after csc and id exist, because their constructors save the earlier values, and
    // before the factory call that reads the new ones.
    qputenv("CORVANA_NFCE_CSC", "CSC-DA-INSTALACAO-0123456789");
    qputenv("CORVANA_NFCE_ID_CSC", "000002");
    std::unique_ptr<edocs::TspdNFe> nfe(CriaComponenteNFe(1));
    EXPECT_EQ(nfe->CSC, "CSC-DA-INSTALACAO-0123456789");
    EXPECT_EQ(nfe->IdCSC, "000002");
    // Joining the arguments lets one search cover every argument of a recorded call.
    for (const auto& c : nfe->Chamadas()) EXPECT_FALSE(c.argumentos.join('|').contains("CSC-DA-INSTALACAO"));
}

TEST_F(GerenciadorEDoc, TimeZoneOfAState) {
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', '-04:00')");
    Sql("COMMIT");
    EXPECT_EQ(RetornaFusoHorarioUF("MS"), "-04:00");
    // A state without a row gives an empty string, not an error.
    EXPECT_EQ(RetornaFusoHorarioUF("XX"), "");
}
