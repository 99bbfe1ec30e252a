// The XML entry dialog as a clerk uses it: the company's document-manager settings, the input checks in
// their order, the service's answers, the version that picks the import screen, the checks after the
// hand-over, the CT-e folder import with its backup move and the developer mode.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

// The controls first: the test helpers name them.
#include "platform/ui/StdCtrls.h"

#include "core/tests/SessaoTeste.h"
#include "core/U_Arquivos.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/NotaFornecedorTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/net/Http.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

namespace {

// Digits 7 to 20 of each note key are the CNPJ 44555666000343, the supplier SetUp registers. The
// three keys differ in the note number (123, 124, 125), so each stands for its own document in the
// manager.
const QString kChave4 = QStringLiteral("35240344555666000343550010000001231000000013");
const QString kChave3 = QStringLiteral("35240344555666000343550010000001241000000010");
const QString kChave2 = QStringLiteral("35240344555666000343550010000001251000000018");
// The carrier's key: digits 7 to 20 are 77888999000181, the CNPJ of supplier 600 in SetUp. The
// folder tests put it into file names, where the import looks for it.
const QString kChaveCte = QStringLiteral("35240377888999000181570010000007771000000019");

// Reads a fixture from the directory compiled in through the macro. A missing file marks the test
// as failed but does not stop it; the caller then goes on with an empty string.
QString Fixture(const QString& nome) {
    QFile f(QStringLiteral(CORVANA_INCOMING_FIXTURES "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

// A file that cannot be opened yields a marker text, so a comparison with the expected content
// fails visibly and a missing file is not mistaken for an empty one.
QByteArray Bytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The file is the supplier note's DANFE: a PDF whose text holds its key in groups of four.
bool DanfeDe(const QString& caminho, const QString& chave) {
    // Needs the pdftotext program on the PATH; the final "-" sends the extracted text to standard
    // output, so no second file is left behind.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    p.waitForFinished(-1);
    QStringList grupos;
    // Cuts the 44 digits into eleven groups: 3524 0344 5556 and so on, the way the key is printed.
    for (int i = 0; i < 44; i += 4) grupos << chave.mid(i, 4);
    // The signature is checked as well as the text. simplified() folds the runs of blanks and line
    // breaks that -layout produces into single spaces, otherwise the joined groups would not
    // match.
    return Bytes(caminho).startsWith("%PDF-") &&
           QString::fromUtf8(p.readAllStandardOutput()).simplified().contains(grupos.join(QLatin1Char(' ')));
}

// Gives each test a fresh database session, a running document manager holding three notes, a
// private folder and one dialog. Tests drive the dialog from handlers registered beforehand,
// because ImportaXML shows it modally and returns only after the handler has ended it.
class DadosXML : public SessaoTeste {
  protected:
    // The order matters: the session before any SQL, the registry path before the dialog, the
    // manager before its port is written into the parameters, and the dialog last.
    void SetUp() override {
        SessaoTeste::SetUp();
        // Remembered paths go to a file in the test's own folder, so no test reads or overwrites
        // the preferences of whoever runs it.
        qputenv("CORVANA_REGISTRY_FILE", (pasta.path() + QStringLiteral("/registry.ini")).toUtf8());
        // A value inherited from the shell would switch on the developer mode's key combination;
        // the tests that want it set it themselves.
        qunsetenv("CORVANA_XML_MODO_DESENVOLVEDOR");
        // These must equal XML_USUARIO and XML_SENHA in the parameter row below, or the manager
        // would refuse the dialog's requests.
        manager.SetCredenciais(QStringLiteral("importa"), QStringLiteral("s3nh@-xml"));
        manager.Start();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', '11222333000181', 'SP')");
        // The row the dialog builds its requests from: host, port, group and login. Environment 1
        // is production, in which the recipient's CNPJ is compared with the company's, and ';' is
        // the delimiter of the manager's error lines.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_DELIMITADOR, IDENTIFICACAO_AMBIENTE_NFE, "
                           "XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO, XML_SENHA) VALUES (1, ';', 1, '127.0.0.1', %1, "
                           "'GRUPO1', 'importa', 's3nh@-xml')")
                .arg(manager.Porta()));
        // The emitter of the three notes. Without the matching supplier row the import ends with
        // the message that the supplier is not registered.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, RAZAO_SOCIAL, CPF_CNPJ, UF) VALUES "
            "(10, 'DISTRIBUIDORA AURORA LTDA', 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000343')");
        // The carrier whose CNPJ stands in the CT-e key, registered as a supplier like the emitter
        // of the notes.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, RAZAO_SOCIAL, CPF_CNPJ, UF) VALUES "
            "(20, 'TRANSPORTES RAPIDO SUL LTDA', 'TRANSPORTES RAPIDO SUL LTDA', '77888999000181', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
            "(600, 20, 'TRANSPORTES RAPIDO SUL LTDA', '77888999000181')");
        conexao->commit();
        // Each key is paired with a fixture of another layout version, so the key a test types
        // also decides which import screen it should see.
        for (const auto& [chave, arquivo] : {std::pair{kChave4, "nfe-4.00.xml"}, std::pair{kChave3, "nfe-3.10.xml"},
                                            std::pair{kChave2, "nfe-2.00.xml"}})
            Documento(chave, Fixture(QString::fromLatin1(arquivo)));
        dialogo = std::make_unique<TF_Dados_XML_Novo>(nullptr);
        // The test owns the dialog, so it also has to set the global pointer by hand.
        F_Dados_XML_Novo = dialogo.get();
    }
    // Undoes SetUp backwards: the dialog goes while the server and the session are still there.
    // The variables belong to the whole process and would otherwise reach the next test.
    void TearDown() override {
        dialogo.reset();
        manager.Stop();
        qunsetenv("CORVANA_REGISTRY_FILE");
        qunsetenv("CORVANA_XML_MODO_DESENVOLVEDOR");
        SessaoTeste::TearDown();
    }
    // Stores one note in the manager under its key, in two forms: the signed file of the supplier
    // and the same note with an authorisation protocol added.
    void Documento(const QString& chave, const QString& xml) {
        services::EdocManagerServer::Documento d;
        d.campos[QStringLiteral("chave")] = chave;
        // The supplier's file as its system signed it.
        d.campos[QStringLiteral("xml")] = nota_fornecedor::AssinaNFe(xml);
        // The authorised note the manager draws the supplier's DANFE from.
        d.campos[QStringLiteral("xmldestinatario")] = QString(xml).replace(
            QStringLiteral("</nfeProc>"), QStringLiteral("<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><dhRecbto>2024-03-07T10:05:00"
                                                         "-03:00</dhRecbto><nProt>135240000000123</nProt><cStat>100</cStat>"
                                                         "</infProt></protNFe></nfeProc>").arg(chave));
        manager.AdicionaDocumento(QStringLiteral("nfe"), d);
    }
    // The clerk opens the dialog, types the key and imports; what the dialog shows then is the test's.
    void ImportaNFe(const QString& chave, std::function<void(TF_Dados_XML_Novo&)> depois = {}) {
        // Registered before ImportaXML is called, as the handler runs inside that call. The
        // optional callback runs after the click and before the dialog closes, when its controls
        // can still be inspected.
        dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
            // A short wait, so that the case in which the manager gives no answer ends soon.
            dialogo->IdHTTP1.ReadTimeout = 500;
            // UserType is held to the edit's 44 characters, as a clerk is; tests that need a
            // longer path use SetText or a picker.
            UserType(*dialogo->edt_ChaveAcesso, chave);
            UserClick(*dialogo->B_Importa);
            if (depois) depois(*dialogo);
            return int(ui::mrCancel);
        });
        dialogo->ImportaXML(1);
    }
    // The text of the latest message, or an empty string if there was none, so that a missing
    // message fails a comparison and no null pointer is followed.
    QString Ultima() const {
        const ui::DialogCall* c = dialogs.LastMessage();
        return c ? c->text : QString();
    }

    // Members are destroyed in reverse order: should the dialog still exist, it goes before the
    // manager, and the folder is removed last.
    QTemporaryDir pasta;
    services::EdocManagerServer manager;
    std::unique_ptr<TF_Dados_XML_Novo> dialogo;
};

// Empties one setting at a time and expects an exception with that setting's message, raised
// before any dialog or message appears.
TEST_F(DadosXML, AConfigurationGapStopsBeforeTheDialogShows) {
    const struct {
        const char* coluna;
        const char* mensagem;
    } casos[] = {
        {"XML_PORTA", "Atenção! Porta não configurada!"},
        {"XML_SENHA", "Atenção! Senha não configurada!"},
        {"XML_HOST", "Atenção! Host não configurado!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // The update has no WHERE because SetUp inserts a single parameter row.
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET %1 = NULL").arg(QString::fromLatin1(c.coluna)));
        try {
            dialogo->ImportaXML(1);
            // Reached only if ImportaXML returns normally, which would mean that the gap went
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        // The message travels in the exception alone; nothing was shown to the clerk.
        EXPECT_TRUE(dialogs.Calls().empty());
        // Puts all three settings back, so that the next round again has exactly one gap and its
        // message does not depend on the order of the checks.
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = %1, XML_SENHA = 's3nh@-xml'")
                .arg(manager.Porta()));
        conexao->commit();
    }
}

TEST_F(DadosXML, TheServiceAddressKeepsTheInstallationsScheme) {
    EXPECT_EQ(MontaServerURL(QStringLiteral("h"), QStringLiteral("8080")), QStringLiteral("http://h:8080"));
    EXPECT_EQ(MontaServerURL(QStringLiteral("https://h"), QStringLiteral("8443")), QStringLiteral("https://h:8443"));
}

// Follows one note through the whole path: the request the manager receives, the values handed to
// the import screen, and what the integration log may contain.
TEST_F(DadosXML, AnNFe400IsFetchedWithTheServicesHeadersAndOpensTheThirdGeneration) {
    QStringList logs;
    // Attached before the import so that the request's headers and address are collected for the
    // password checks at the end.
    dialogo->IdHTTP1.Cliente.OnIntegrationLog = [&](const net::IntegrationLogEntry& e) {
        for (const auto& h : e.requestHeaders) logs << QString::fromUtf8(h.first + ": " + h.second);
        logs << e.url << QString::fromUtf8(e.responseBody.left(0));
    };
    QString caption, emitente, chave, especie;
    double fornecedor = 0, empresa = 0;
    // The values are copied inside the handler because the dialog releases the screen after its
    // modal show; afterwards there is nothing left to read them from.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        // The cast holds because the handler is registered under this class's name.
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        caption = t.Caption();
        emitente = t.CNPJEmitente;
        fornecedor = t.codigo_fornecedor;
        empresa = t.CodigoEmpresa;
        chave = t.nChaveAcesso;
        especie = t.nEspecie;
        return int(ui::mrCancel);
    });
    ImportaNFe(kChave4);
    // On failure the output lists the messages shown, which usually tell why no screen opened.
    EXPECT_EQ(caption, QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00")) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(emitente, QStringLiteral("44555666000343"));
    // The supplier was found through the emitter's CNPJ, which leads to code 500 in SetUp.
    EXPECT_EQ(fornecedor, 500);
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(chave, kChave4);
    EXPECT_EQ(especie, QStringLiteral("NFE"));
    const auto r = manager.Requisicoes();
    // One import makes one request. The ASSERT also guards the indexing below.
    ASSERT_EQ(r.size(), 1u);
    // The group comes from XML_GRUPO and the CNPJ from the company's CGC, so a change to the SetUp
    // rows shows up here.
    EXPECT_EQ(QString::fromStdString(r[0].target),
              QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + kChave4 +
                  QStringLiteral("&encode=true&grupo=GRUPO1&cnpj=11222333000181"));
    EXPECT_EQ(r[0].encode, QStringLiteral("true"));
    EXPECT_EQ(r[0].cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(r[0].grupo, QStringLiteral("GRUPO1"));
    // The manager itself reports whether the password it received is the one set in SetUp.
    EXPECT_TRUE(r[0].senhaConfere);
    // At least three headers are required and the first three are fixed in their order; further
    // ones are allowed.
    ASSERT_GE(dialogo->IdHTTP1.CustomHeaders.size(), 3);
    EXPECT_EQ(dialogo->IdHTTP1.CustomHeaders[0].first, QByteArray("encode"));
    EXPECT_EQ(dialogo->IdHTTP1.CustomHeaders[1].first, QByteArray("cnpj"));
    EXPECT_EQ(dialogo->IdHTTP1.CustomHeaders[2].first, QByteArray("grupo"));
    // The password must not reach the log in plain text, nor, in the next check, as the Base64 of
    // user and password that Basic authentication would send.
    EXPECT_FALSE(logs.join(QLatin1Char('\n')).contains(QStringLiteral("s3nh@-xml")));
    EXPECT_FALSE(logs.join(QLatin1Char('\n')).contains(QString::fromLatin1(QByteArray("importa:s3nh@-xml").toBase64())));
    EXPECT_EQ(dialogo->Tela(), nullptr);  // released after its modal show
}

// A new client sends the very address the dialog uses, without the dialog's headers. The 401 shows
// that the query parameters alone do not open the service.
TEST_F(DadosXML, WithoutTheHeadersTheServiceRefuses) {
    net::HttpClient cliente;
    const net::HttpResponse r =
        cliente.Get(manager.BaseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + kChave4 +
                    QStringLiteral("&encode=true&grupo=GRUPO1&cnpj=11222333000181"));
    EXPECT_EQ(r.status, 401);
}

TEST_F(DadosXML, TheInputIsCheckedInOrder) {
    // NF-e without a key.
    ImportaNFe(QString());
    // The manager is running and configured, so this warning comes from the dialog's own check of
    // the empty edit.
    EXPECT_EQ(Ultima(), QStringLiteral("É necessário informar uma chave de acesso! Por favor Verifique!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    // A key that is not 44 digits never reaches the service.
    ImportaNFe(QStringLiteral("3524&grupo=OUTRO"));
    // Put into the address unchecked, this text would have added a second grupo parameter to the
    // query.
    EXPECT_EQ(Ultima(), QStringLiteral("Informe uma chave válida! Por favor Verifique!"));
    // Neither of the two refused inputs caused a request.
    EXPECT_TRUE(manager.Requisicoes().empty());

    // CT-e from a folder without a backup folder, then a missing file, then no file with the key.
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        // Item 1 is the CT-e. It has to be chosen first, because the choice between file and
        // folder is enabled only for a CT-e.
        UserChooseItem(*dialogo->RGPTIPO, 1);
        UserChooseItem(*dialogo->RGTipoImportacao, 1);
        // Two edits with almost the same name: in folder mode edt_ChaveAcesso holds the source
        // folder, while edtChaveAcesso, set further down, holds the key to look for.
        dialogo->edt_ChaveAcesso->SetText(pasta.path());
        UserClick(*dialogo->B_Importa);
        // The dialog stays open after a refusal, so the same modal session goes on through the
        // next two cases.
        EXPECT_EQ(Ultima(), QStringLiteral("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!"));
        EXPECT_TRUE(dialogo->edtCaminhoBackup->Focused());
        dialogo->edtCaminhoBackup->SetText(pasta.path() + QStringLiteral("/bkp"));
        // Folder, backup and key are now all filled in; the folder simply holds no XML file with
        // this key.
        dialogo->edtChaveAcesso->SetText(kChaveCte);
        UserClick(*dialogo->B_Importa);
        EXPECT_EQ(Ultima(), QStringLiteral("Arquivo xml não encontrado!"));
        // Back to a single file, for which edt_ChaveAcesso is read as a file path.
        UserChooseItem(*dialogo->RGTipoImportacao, 0);
        dialogo->edt_ChaveAcesso->SetText(pasta.path() + QStringLiteral("/nenhum"));
        UserClick(*dialogo->B_Importa);
        EXPECT_EQ(Ultima(), QStringLiteral("Arquivo Inexistente !"));
        // The extension is added to the edit even though the file does not exist.
        EXPECT_EQ(dialogo->edt_ChaveAcesso->Text(), pasta.path() + QStringLiteral("/nenhum.xml"));
        return int(ui::mrCancel);
    });
    dialogo->ImportaXML(1);
}

// Four answers without a usable document, one after the other: an error line, a key the manager
// does not hold, a failing status and silence.
TEST_F(DadosXML, TheServicesAnswersThatAreNoDocument) {
    // An error line of the manager: the part after the second delimiter is the error.
    manager.RespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfe/xml"), QStringLiteral("x;ERRO EXCEPTION;Falha"));
    ImportaNFe(kChave4);
    ASSERT_GE(dialogs.Texts().size(), 1);
    // Looks at the message boxes alone, since the list of calls also holds the entry dialog
    // itself.
    auto caixa = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_FALSE(caixa.empty());
    EXPECT_EQ(caixa[0].caption, QStringLiteral("Erro ao importar XML"));
    // The line splits at ';' into "x", "ERRO EXCEPTION" and "Falha"; the third part is what the
    // clerk reads.
    EXPECT_EQ(caixa[0].text, QStringLiteral("Falha"));
    // Each case starts with an empty list, so that index 0 is its own first message.
    dialogs.ClearCalls();

    // Not found: the long warning.
    manager.LimpaRespostaCaminho(QStringLiteral("/ManagerAPIWeb/nfe/xml"));
    // Forty-four digits, so it passes the dialog's check, but SetUp stores no document under it.
    ImportaNFe(QStringLiteral("35240344555666000343550010000009991000000090"));
    // value(0) gives an empty string when no message was shown, so the check fails without reading
    // past the list.
    EXPECT_TRUE(dialogs.Texts().value(0).startsWith(QStringLiteral("Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:")));
    EXPECT_TRUE(dialogs.Texts().value(0).endsWith(QStringLiteral("4) Importe novamente na pasta do edoc.\r\n5) Tente novamente.")));
    dialogs.ClearCalls();

    // A status 500 and a server that never answers: the box, no screen.
    manager.RespondeCaminhoStatus(QStringLiteral("/ManagerAPIWeb/nfe/xml"), 500, QStringLiteral("falhou"));
    ImportaNFe(kChave4);
    caixa = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_FALSE(caixa.empty());
    EXPECT_EQ(caixa[0].caption, QStringLiteral("Erro ao importar XML"));
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).size() == 1);  // the dialog only
    dialogs.ClearCalls();
    // The request is accepted but left open; the read timeout set in ImportaNFe ends the wait.
    manager.NaoRespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfe/xml"));
    ImportaNFe(kChave4);
    caixa = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_FALSE(caixa.empty());
    EXPECT_EQ(caixa[0].caption, QStringLiteral("Erro ao importar XML"));
    // The one modal call is the entry dialog; a second would be an import screen.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Modal).size(), 1u);
}

// Runs each known layout through the dialog and compares the class of the screen that opened. The
// two document kinds have their own numbering: 2.00 opens the first generation for an NF-e but the
// second for a CT-e.
TEST_F(DadosXML, TheLayoutVersionPicksTheScreen) {
    const struct {
        const char* arquivo;
        bool cte;
        const char* tela;
    } casos[] = {
        {"nfe-4.00.xml", false, "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"},
        {"nfe-3.10.xml", false, "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"},  // mentions 4.00 in its text
        {"nfe-2.00.xml", false, "TF_Nota_Entrada_DE_PARA_Produtos"},
        {"cte-1.04.xml", true, "TF_Nota_Entrada_DE_PARA_Produtos"},
        {"cte-2.00.xml", true, "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"},
        {"cte-3.00.xml", true, "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"},
        {"cte-4.00.xml", true, "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"},
    };
    QString mostrada;
    // The handlers serve every round of the loop, and all three are registered so that a wrongly
    // chosen screen is recorded by its class name.
    for (const char* tela : {"TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo",
                             "TF_Nota_Entrada_DE_PARA_Produtos"})
        dialogs.OnEveryModal(QString::fromLatin1(tela), [&mostrada](ui::Form& f) {
            mostrada = f.ClassName();
            return int(ui::mrCancel);
        });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // Without this a round that opens no screen would be compared with the previous round's.
        mostrada.clear();
        // A CT-e is read from disk and an NF-e from the manager, so the first is written to a file
        // and the second is only asked for by key.
        if (c.cte) {
            const QString arquivo = pasta.path() + QStringLiteral("/") + QString::fromLatin1(c.arquivo);
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(Fixture(QString::fromLatin1(c.arquivo)).toUtf8());
            // Closing flushes the content before the dialog reads the file.
            f.close();
            dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
                UserChooseItem(*dialogo->RGPTIPO, 1);
                dialogo->edt_ChaveAcesso->SetText(arquivo);
                UserClick(*dialogo->B_Importa);
                return int(ui::mrCancel);
            });
            dialogo->ImportaXML(1);
        } else {
            // The same pairing of file and key as in SetUp; a new NF-e row in the table needs an
            // entry in both places, or it falls through to the 2.00 key.
            const QString chave = QString::fromLatin1(c.arquivo) == QLatin1String("nfe-4.00.xml")   ? kChave4
                                  : QString::fromLatin1(c.arquivo) == QLatin1String("nfe-3.10.xml") ? kChave3
                                                                                                    : kChave2;
            ImportaNFe(chave);
        }
        EXPECT_EQ(mostrada, QString::fromLatin1(c.tela));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        dialogs.ClearCalls();
    }
    // A layout the import does not know: the warning and nothing more.
    const QString chave5 = QStringLiteral("35240344555666000343550010000001261000000015");
    // The version is changed before Documento signs the note, so the signature is made over the
    // changed text.
    Documento(chave5, Fixture(QStringLiteral("nfe-4.00.xml")).replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"5.00\"")));
    mostrada.clear();
    ImportaNFe(chave5);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                   "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!")});
    EXPECT_TRUE(mostrada.isEmpty());
}

// Stores or changes one row at a time so that a single check refuses the note, and counts the
// screens shown to tell a refusal from a pass.
TEST_F(DadosXML, AfterTheHandOverTheNoteTheRecipientAndTheSupplierAreChecked) {
    int telas = 0;
    dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&telas](ui::Form&) {
        ++telas;
        return int(ui::mrCancel);
    });
    // A note with the key is already stored.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                       "DATA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (1, 1, 123, DATE '2024-03-08', '%1')")
            .arg(kChave4));
    conexao->commit();
    ImportaNFe(kChave4);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Uma nota de entrada com esta chave de acesso já existe "
                                                          "cadastrada no sistema\r\rDocumento: 123\rData de Entrada: 08/03/2024")});
    EXPECT_EQ(telas, 0);
    // Removed so that the duplicate check lets the same key through in the cases below.
    Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
    conexao->commit();
    dialogs.ClearCalls();

    // Production and another recipient: refused; homologation passes.
    Sql("UPDATE VELDA_FIS.EMPRESA SET CGC = '99888777000100'");
    conexao->commit();
    ImportaNFe(kChave4);
    auto caixa = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_EQ(caixa.size(), 1u);
    EXPECT_EQ(caixa[0].text, QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."));
    EXPECT_EQ(caixa[0].caption, QStringLiteral("Erro"));
    // A refusal leaves no import screen behind in the dialog.
    EXPECT_EQ(dialogo->Tela(), nullptr);
    EXPECT_EQ(telas, 0);
    dialogs.ClearCalls();
    // The company's CNPJ still differs; only the environment changes, so the pass is due to
    // homologation and not to a matching recipient.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    conexao->commit();
    ImportaNFe(kChave4);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(telas, 1);

    // An emitter who is no supplier.
    Sql("DELETE FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 500");
    conexao->commit();
    ImportaNFe(kChave4);
    caixa = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_EQ(caixa.size(), 1u);
    EXPECT_EQ(caixa[0].text, QStringLiteral("Fornecedor não cadastrado"));
    EXPECT_EQ(caixa[0].caption, QStringLiteral("Importação XML"));
    // Still the one screen from the homologation case.
    EXPECT_EQ(telas, 1);
}

// Puts two files with the same key in one folder. The last one is imported and moved, and the
// other stays where it was.
TEST_F(DadosXML, AFolderImportTakesTheLastMatchingFileAndMovesItToTheBackup) {
    const QString origem = pasta.path() + QStringLiteral("/entrada");
    // Only the source folder is created below; the nested backup folder has to come into being
    // with the move.
    const QString backup = pasta.path() + QStringLiteral("/bkp/cte");
    QDir().mkpath(origem);
    const QByteArray primeiro = Fixture(QStringLiteral("cte-2.00.xml")).toUtf8();
    // The line breaks and the comment after the root element give the file a recognisable tail, so
    // the comparison at the end shows that it arrives byte for byte and was not written anew.
    const QByteArray ultimo = Fixture(QStringLiteral("cte-3.00.xml")).toUtf8() + "\r\n<!-- fim -->\r\n";
    // The prefixes set the order of the names and show that the key is found inside a file name,
    // not just at its start.
    for (const auto& [nome, bytes] : {std::pair{QStringLiteral("a-"), primeiro}, std::pair{QStringLiteral("b-"), ultimo}}) {
        QFile f(origem + QStringLiteral("/") + nome + kChaveCte + QStringLiteral(".xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString mostrada;
    // The third generation belongs to the 3.00 file; had "a-" with layout 2.00 been taken, the
    // second generation would have opened.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        mostrada = f.ClassName();
        return int(ui::mrCancel);
    });
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        UserChooseItem(*dialogo->RGPTIPO, 1);
        UserChooseItem(*dialogo->RGTipoImportacao, 1);
        dialogo->edt_ChaveAcesso->SetText(origem);
        dialogo->edtCaminhoBackup->SetText(backup);
        dialogo->edtChaveAcesso->SetText(kChaveCte);
        UserClick(*dialogo->B_Importa);
        // The move is a call of its own, made after the import has settled which file it took.
        dialogo->moverXML();
        return int(ui::mrCancel);
    });
    dialogo->ImportaXML(1);
    EXPECT_EQ(mostrada, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
    const QString nome = QStringLiteral("/b-") + kChaveCte + QStringLiteral(".xml");
    EXPECT_EQ(Bytes(backup + nome), ultimo);
    EXPECT_FALSE(QFile::exists(origem + nome));
    // A matching file that was not imported must not be moved.
    EXPECT_TRUE(QFile::exists(origem + QStringLiteral("/a-") + kChaveCte + QStringLiteral(".xml")));
}

// Presses Ctrl+Shift+M twice and notes the caption after each press: on and off again where the
// variable is set, unchanged where it is not.
TEST_F(DadosXML, DeveloperModeOnlyWhereTheInstallationAllowsIt) {
    // The refused case has to come first, because the variable set in the second round stays set
    // until TearDown.
    for (const bool permitido : {false, true}) {
        SCOPED_TRACE(permitido);
        if (permitido) qputenv("CORVANA_XML_MODO_DESENVOLVEDOR", "1");
        QStringList captions;
        dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form& f) {
            PressKey(*dialogo->edt_ChaveAcesso, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
            captions << f.Caption();
            PressKey(*dialogo->edt_ChaveAcesso, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
            captions << f.Caption();
            return int(ui::mrCancel);
        });
        dialogo->ImportaXML(1);
        if (permitido)
            EXPECT_EQ(captions, (QStringList{QStringLiteral("Dados XML - Modo Desenvolvedor Ativado"), QStringLiteral("Dados XML")}));
        else
            EXPECT_EQ(captions, (QStringList{QStringLiteral("Dados XML"), QStringLiteral("Dados XML")}));
    }
}

// The file name says nothing about the key, so the duplicate warning can appear only if the key
// was read from the document itself.
TEST_F(DadosXML, InDeveloperModeALocalFileIsReadAndItsOwnKeyChecked) {
    qputenv("CORVANA_XML_MODO_DESENVOLVEDOR", "1");
    const QString arquivo = pasta.path() + QStringLiteral("/qualquer-nome");
    {
        // The inner block closes the file before the dialog opens it. The dialog is given the path
        // without ".xml" and adds the extension.
        QFile f(arquivo + QStringLiteral(".xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nota_fornecedor::AssinaNFe(Fixture(QStringLiteral("nfe-4.00.xml"))).toUtf8());
    }
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                       "DATA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (1, 1, 123, DATE '2024-03-08', '%1')")
            .arg(kChave4));
    conexao->commit();
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        // Without the developer mode the edit's text would be checked as an access key and the
        // path refused.
        PressKey(*dialogo->edt_ChaveAcesso, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        dialogo->edt_ChaveAcesso->SetText(arquivo);
        UserClick(*dialogo->B_Importa);
        return int(ui::mrCancel);
    });
    dialogo->ImportaXML(1);
    // The note came from the disk alone; the manager, though running, was not asked.
    EXPECT_TRUE(manager.Requisicoes().empty());
    EXPECT_TRUE(dialogs.Texts().value(0).startsWith(
        QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema")))
        << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

// Walks through the three layouts of the dialog and checks which edits show, which preference each
// one reads and when a path is stored.
TEST_F(DadosXML, TheCTeFileAndFoldersAreRememberedPerUser) {
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        UserChooseItem(*dialogo->RGPTIPO, 1);
        EXPECT_EQ(dialogo->lblComando->Caption(), QStringLiteral("Arquivo XML"));
        EXPECT_TRUE(dialogo->b_arquivo->Visible());
        EXPECT_TRUE(dialogo->RGTipoImportacao->Enabled());
        // The picker's name without extension gets ".xml"; leaving the edit stores it.
        dialogs.AnswerFile(pasta.path() + QStringLiteral("/conhecimento"));
        // The picker's answer has to be queued before the click that opens it.
        UserClick(*dialogo->b_arquivo);
        EXPECT_EQ(dialogo->edt_ChaveAcesso->Text(), pasta.path() + QStringLiteral("/conhecimento.xml"));
        // The focus goes in and out again because leaving the edit is what stores the path.
        UserFocus(*dialogo->edt_ChaveAcesso);
        UserFocus(*dialogo->RGPTIPO);
        EXPECT_EQ(dialogo->carregarRegistro(QStringLiteral("caminho")), pasta.path() + QStringLiteral("/conhecimento.xml"));
        // Folder mode shows the stored folders; the folder pickers store theirs.
        dialogo->salvarRegistro(QStringLiteral("/srv/bkp"), QStringLiteral("caminhoBackup"));
        // Switching to folder mode loads the stored paths, which is why the backup folder was
        // stored just before.
        UserChooseItem(*dialogo->RGTipoImportacao, 1);
        EXPECT_EQ(dialogo->lblComando->Caption(), QStringLiteral("Caminho"));
        EXPECT_FALSE(dialogo->b_arquivo->Visible());
        EXPECT_TRUE(dialogo->edtCaminhoBackup->Visible());
        // File and folder mode share the preference "caminho", so the file picked above turns up
        // in the folder's edit.
        EXPECT_EQ(dialogo->edt_ChaveAcesso->Text(), pasta.path() + QStringLiteral("/conhecimento.xml"));
        EXPECT_EQ(dialogo->edtCaminhoBackup->Text(), QStringLiteral("/srv/bkp"));
        dialogs.AnswerFile(pasta.path());
        UserClick(*dialogo->btnImportacaoPasta);
        EXPECT_EQ(dialogo->edt_ChaveAcesso->Text(), pasta.path());
        // A folder picker stores its choice at once; no change of focus is needed here.
        EXPECT_EQ(dialogo->carregarRegistro(QStringLiteral("caminho")), pasta.path());
        // Back to NF-e: the key's layout.
        UserChooseItem(*dialogo->RGPTIPO, 0);
        EXPECT_EQ(dialogo->lblComando->Caption(), QStringLiteral("Chave de Acesso"));
        EXPECT_FALSE(dialogo->RGTipoImportacao->Enabled());
        EXPECT_FALSE(dialogo->edtCaminhoBackup->Visible());
        // The path is cleared, as this edit takes an access key again.
        EXPECT_TRUE(dialogo->edt_ChaveAcesso->Text().isEmpty());
        return int(ui::mrCancel);
    });
    dialogo->ImportaXML(1);
}

// A path of the wanted length under the test's folder: a folder padded to fit, then the name.
QString CaminhoDeTamanho(const QString& base, int tamanho, const QString& nome) {
    // The 2 stands for the two slashes. With a base of 20 characters, a wanted length of 120 and a
    // name of 48, the padding folder gets 120 - 20 - 2 - 48 = 50 letters.
    const int preenchimento = tamanho - int(base.size()) - 2 - int(nome.size());
    // Fails when the test folder's own path is already too long for the wanted length.
    EXPECT_GT(preenchimento, 0);
    return base + QStringLiteral("/") + QString(preenchimento, QLatin1Char('p')) + QStringLiteral("/") + nome;
}

// A path of 120 characters is far beyond the 44 that can be typed, yet the picker must place it in
// the edit uncut, or the import would not find the file.
TEST_F(DadosXML, ACTeOfALongPathPickedWithTheFileButtonImports) {
    const QString arquivo = CaminhoDeTamanho(pasta.path(), 120, kChaveCte + QStringLiteral(".xml"));
    // Makes sure that the helper really produced the length this test is about.
    ASSERT_EQ(arquivo.size(), 120);
    QDir().mkpath(QFileInfo(arquivo).path());
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Fixture(QStringLiteral("cte-3.00.xml")).toUtf8());
    }
    QString mostrada;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        mostrada = f.ClassName();
        return int(ui::mrCancel);
    });
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        UserChooseItem(*dialogo->RGPTIPO, 1);
        dialogs.AnswerFile(arquivo);
        UserClick(*dialogo->b_arquivo);
        EXPECT_EQ(dialogo->edt_ChaveAcesso->Text(), arquivo);
        UserClick(*dialogo->B_Importa);
        return int(ui::mrCancel);
    });
    dialogo->ImportaXML(1);
    EXPECT_EQ(mostrada, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

// Takes long folders through both ways they can reach the edits, the stored preferences and the
// pickers, and then imports and moves a file with them.
TEST_F(DadosXML, LongFoldersFromThePickersAndThePreferencesComeBackWholeAndImport) {
    // Three different lengths, all above 44, so that a path cut short or put into the wrong edit
    // is noticed.
    const QString origem = CaminhoDeTamanho(pasta.path(), 80, QStringLiteral("entrada"));
    const QString backup = CaminhoDeTamanho(pasta.path(), 70, QStringLiteral("copias"));
    const QString outra = CaminhoDeTamanho(pasta.path(), 60, QStringLiteral("outra"));
    // Only the source folder exists; the other two are just remembered or picked.
    QDir().mkpath(origem);
    const QByteArray xml = Fixture(QStringLiteral("cte-3.00.xml")).toUtf8();
    const QString nome = QStringLiteral("/") + kChaveCte + QStringLiteral(".xml");
    {
        QFile f(origem + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    // Stored before the dialog is shown, as switching to folder mode is what reads them.
    dialogo->salvarRegistro(origem, QStringLiteral("caminho"));
    dialogo->salvarRegistro(outra, QStringLiteral("caminhoBackup"));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [](ui::Form&) { return int(ui::mrCancel); });
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        UserChooseItem(*dialogo->RGPTIPO, 1);
        UserChooseItem(*dialogo->RGTipoImportacao, 1);
        // The remembered folders, longer than the 44 characters a clerk may type.
        EXPECT_EQ(dialogo->edt_ChaveAcesso->Text(), origem);
        EXPECT_EQ(dialogo->edtCaminhoBackup->Text(), outra);
        // Each folder picker puts its folder whole into its edit and remembers it whole.
        const struct {
            ui::SpeedButton* botao;
            ui::Edit* edit;
            const char* preferencia;
            QString pasta;
        } pickers[] = {{dialogo->btnImportacaoPasta, dialogo->edt_ChaveAcesso, "caminho", origem},
                       {dialogo->btnCaminhoBackup, dialogo->edtCaminhoBackup, "caminhoBackup", backup}};
        for (const auto& p : pickers) {
            SCOPED_TRACE(p.preferencia);
            dialogs.AnswerFile(p.pasta);
            UserClick(*p.botao);
            EXPECT_EQ(p.edit->Text(), p.pasta);
            EXPECT_EQ(dialogo->carregarRegistro(QString::fromLatin1(p.preferencia)), p.pasta);
        }
        // Typing is still held to 44 characters.
        UserType(*dialogo->edtChaveAcesso, kChaveCte + QStringLiteral("999"));
        // Forty-seven digits were typed and the last three dropped, which leaves exactly the key.
        EXPECT_EQ(dialogo->edtChaveAcesso->Text(), kChaveCte);
        UserClick(*dialogo->B_Importa);
        dialogo->moverXML();
        return int(ui::mrCancel);
    });
    dialogo->ImportaXML(1);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // The file lies in the picked folder and not in the one remembered earlier, so the move used
    // the edit's current content.
    EXPECT_EQ(Bytes(backup + nome), xml);
    EXPECT_FALSE(QFile::exists(origem + nome));
}

TEST_F(DadosXML, TheTextCleanerReplacesAccentsAndSymbols) {
    // The outer blanks go, accented letters lose their accents, "&" becomes "e", and "º" and "*"
    // disappear.
    EXPECT_EQ(TF_Dados_XML_Novo::retiraCaracteres(QStringLiteral("  Ação & Cia nº 5*  ")), QStringLiteral("Acao e Cia n 5"));
    // This is "Ção" whose UTF-8 bytes were read as single characters: "Ã‡" stands for "Ç" and "Ã£"
    // for "ã". Each pair becomes one plain letter, giving "Cao".
    EXPECT_EQ(TF_Dados_XML_Novo::retiraCaracteres(QStringLiteral("Ã‡Ã£o")), QStringLiteral("Cao"));
}

// Opens the folder layout, in which the backup controls are visible too, and draws it to an image
// if an output folder is named.
TEST_F(DadosXML, TheDialogRendersCleanly) {
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form& f) {
        UserChooseItem(*dialogo->RGPTIPO, 1);
        UserChooseItem(*dialogo->RGTipoImportacao, 1);
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        // Without the variable nothing is written; the test then only checks that this layout can
        // be opened.
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            EXPECT_TRUE(f.RenderToPng(saida + QStringLiteral("/incoming_dados_xml.png")));
        }
        return int(ui::mrCancel);
    });
    dialogo->ImportaXML(1);
}

TEST_F(DadosXML, TheDanfeIsTheManagersPdfOpenedFromAPrivateFolder) {
    // Kept so that the process gets its own temporary folder back at the end.
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    // The PDF is written below the temporary folder, so its full path can be foretold and it
    // disappears with the test's folder.
    qputenv("TMPDIR", pasta.path().toUtf8());
    QStringList abertos;
    auto abridor = AbridorArquivo;
    // Records the path in place of starting a viewer. The opener is global, so the previous one is
    // put back at the end.
    AbridorArquivo = [&](const QString& a) { abertos << a; };
    // With the entry dialog gone, the screen has to use the client of the note register created
    // next.
    dialogo.reset();
    auto registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    // Sets up the register's client for company 1; the password check on the request below depends
    // on it.
    registro->ConfiguraIdHTTP(1);
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo tela(nullptr);
    tela.nChaveAcesso = kChave4;
    // Turns the outcome of a click into text: empty for success, otherwise the exception's
    // message.
    auto clica = [&]() -> QString {
        try {
            tela.btnPreviewClick(*tela.btnPreview);
            return QString();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
    };
    EXPECT_EQ(clica(), QString());
    const QString arquivo = QFileInfo(pasta.path() + QStringLiteral("/corvana-danfe/") + kChave4 + QStringLiteral(".pdf")).absoluteFilePath();
    EXPECT_EQ(abertos, QStringList{arquivo});
    EXPECT_TRUE(DanfeDe(arquivo, kChave4)) << Bytes(arquivo).left(200).toStdString();
    const auto r = manager.Requisicoes();
    ASSERT_FALSE(r.empty());
    // The first request asks for the DANFE's address and not for the file; the PDF is then fetched
    // from the address in the answer.
    EXPECT_EQ(QString::fromStdString(r[0].target), QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + kChave4 + QStringLiteral("&Url=1"));
    EXPECT_TRUE(r[0].senhaConfere);
    // Emptied so that the check after the refused cases counts only what they opened.
    abertos.clear();

    // What the manager answers is checked before anything is written or opened.
    manager.RespondeCaminho(QStringLiteral("/ManagerAPIWeb/pdf/") + kChave4 + QStringLiteral(".pdf"), QStringLiteral("<html>erro</html>"));
    // The address is still good here, but the content does not begin as a PDF does.
    EXPECT_EQ(clica(), QStringLiteral("A DANFE recebida não é um arquivo PDF."));
    // Now the answer itself is wrong: a file address in place of the manager's web address.
    manager.RespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfe/imprime"), QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(clica(), QStringLiteral("Endereço da DANFE inválido: file:///etc/passwd"));
    // The key becomes part of the request and of the file name, so a text that could lead out of
    // the folder is stopped by the key check.
    tela.nChaveAcesso = QStringLiteral("../../x");
    EXPECT_EQ(clica(), QStringLiteral("Informe uma chave válida! Por favor Verifique!"));
    EXPECT_TRUE(abertos.isEmpty());

    // Cleared before the register is destroyed, so that the global does not point to a dead
    // object.
    F_Nota_Entrada_Novo = nullptr;
    registro.reset();
    EXPECT_EQ(F_Dados_XML_Novo, nullptr);
    AbridorArquivo = abridor;
    // A null array means the variable was not set at all, which is different from set but empty,
    // so it is removed and not restored as empty.
    if (tmpAnterior.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpAnterior);
}

// A note of layout 2.00 opens the first-generation screen, whose preview has to work without a
// note register.
TEST_F(DadosXML, TheFirstGenerationsDanfeIsAskedThroughTheDialogsOwnClient) {
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", pasta.path().toUtf8());
    QStringList abertos;
    auto abridor = AbridorArquivo;
    AbridorArquivo = [&](const QString& a) { abertos << a; };
    ASSERT_EQ(F_Nota_Entrada_Novo, nullptr);  // no register open: the dialog's client is the one
    QString mostrada;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"), [&](ui::Form& f) {
        mostrada = f.ClassName();
        // Clicked inside the handler, the only time at which the screen exists.
        UserClick(*static_cast<TF_Nota_Entrada_DE_PARA_Produtos&>(f).btnPreview);
        return int(ui::mrCancel);
    });
    ImportaNFe(kChave2);
    EXPECT_EQ(mostrada, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QString arquivo = QFileInfo(pasta.path() + QStringLiteral("/corvana-danfe/") + kChave2 + QStringLiteral(".pdf")).absoluteFilePath();
    EXPECT_EQ(abertos, QStringList{arquivo});
    EXPECT_TRUE(DanfeDe(arquivo, kChave2)) << Bytes(arquivo).left(200).toStdString();
    bool pedida = false;
    // The import has already made its own request for the XML, so the print request is searched
    // for and not expected at a fixed place.
    for (const auto& r : manager.Requisicoes())
        if (QString::fromStdString(r.target) == QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + kChave2 + QStringLiteral("&Url=1")) {
            pedida = true;
            EXPECT_TRUE(r.senhaConfere);
        }
    EXPECT_TRUE(pedida);
    AbridorArquivo = abridor;
    if (tmpAnterior.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpAnterior);
}

}  // namespace

// One of our own notes, authorised through the document manager (the nfeProc the manager signed with the
// company's certificate), is fetched and read as any supplier's note: issuer, key and kind.
TEST_F(DadosXML, OurOwnNoteAuthorisedThroughTheManagerIsReadFromItsNfeProc) {
    // The certificate is made on the spot in the test's folder and bears the company's CNPJ in its
    // name, so no real one is needed.
    const QString certificado = pasta.filePath(QStringLiteral("empresa.pfx"));
    edocs::GeraCertificadoPkcs12(certificado, QStringLiteral("senha-do-teste"), rtl::AgoraLocal().addYears(1),
                                 QStringLiteral("MATRIZ:11222333000181"));
    manager.SetCertificadoNFe(certificado, QStringLiteral("senha-do-teste"));
    // The login for sending notes, separate from the credentials SetUp gave for the import.
    manager.SetLogin(QStringLiteral("11222333000181"), QStringLiteral("GRUPO1"), QStringLiteral("edoc"), QStringLiteral("s3nha"));
    // The fixture note is of 10/03/2026: the manager takes it a minute later, as the authority refuses a
    // note issued more than 30 days before it receives it.
    manager.SetRelogio([] { return nfeteste::RecebimentoDasNotas(); });
    net::HttpRequest envio;
    envio.method = "POST";
    envio.url = manager.BaseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/envia");
    envio.timeoutMs = 20000;
    // Sending identifies itself through this cookie, whose four values must match the login set
    // above.
    envio.headers = {{"Cookie", "ManagerAPIWeb=cnpj=11222333000181&grupo=GRUPO1&usuario=edoc&senha=s3nha;"},
                     {"Content-Type", "application/x-www-form-urlencoded"}};
    // A transfer to our own company: the recipient is the importing company.
    QStringList nota = nfeteste::NotaTx2();
    // The parameters say production, so a recipient other than the importing company would be
    // refused after the hand-over. The line is looked up by its full text and must be present in
    // the fixture.
    nota.replace(nota.indexOf(QStringLiteral("CNPJ_E02=99888777000100")), QStringLiteral("CNPJ_E02=11222333000181"));
    // Percent-encoding keeps the "=" signs and line breaks of the note from being read as parts of
    // the form.
    envio.body = "arquivo=" + QUrl::toPercentEncoding(QStringLiteral("NumLote=1\r\n") + nfeteste::Junta(nota));
    // Without an accepted batch there would be nothing to import, so the test stops here.
    ASSERT_EQ(net::HttpClient().Execute(envio).Text(), QStringLiteral("Lote 1 recebido com 1 documento(s)"));
    // back() is the note just sent, as the three from SetUp were stored before it.
    ASSERT_TRUE(manager.Documentos(QStringLiteral("nfe")).back().Campo(QStringLiteral("xml")).contains(QStringLiteral("<nfeProc")));
    // The issuer is our own company, so it must also exist as a supplier, or the import would end
    // with the message about an unregistered one.
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, RAZAO_SOCIAL, CPF_CNPJ, UF) VALUES "
        "(30, 'EMPRESA DEMONSTRACAO LTDA', 'EMPRESA DEMONSTRACAO LTDA', '11222333000181', 'SP')");
    Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
        "(700, 30, 'EMPRESA DEMONSTRACAO LTDA', '11222333000181')");
    conexao->commit();
    QString caption, emitente, chave, especie;
    double fornecedor = 0;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        caption = t.Caption();
        emitente = t.CNPJEmitente;
        fornecedor = t.codigo_fornecedor;
        chave = t.nChaveAcesso;
        especie = t.nEspecie;
        return int(ui::mrCancel);
    });
    ImportaNFe(nfeteste::kChave1234);
    EXPECT_EQ(caption, QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00")) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(emitente, QStringLiteral("11222333000181"));
    // The supplier row added above and not the one from SetUp, found through the issuer's CNPJ.
    EXPECT_EQ(fornecedor, 700);
    EXPECT_EQ(chave, nfeteste::kChave1234);
    EXPECT_EQ(especie, QStringLiteral("NFE"));
}
