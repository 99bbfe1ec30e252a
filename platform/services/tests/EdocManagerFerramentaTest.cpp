// corvana-edoc-manager run as the demo guide runs it, stopped and started again on the same installation:
// the note the installation stores as authorised by the manager is answered authorised with its stored
// protocol and a second send of its key gets none new; it answers at the first run's address and with the
// certificates of the first run (a screen left open goes on working); and
// the setting it wrote into the host's corvana.ini is put back when it ends, whichever way it ends.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include "platform/hostdb/Connection.h"
#include "platform/net/Http.h"
#include "platform/rtl/IniFiles.h"

namespace {

// A company 1 note (MENSAGEIRO "M") the test stores as the screen stores one the manager authorised, under a
// key of its own that none of the demo's documents carries.
constexpr int kNota = 8431;
const QString kChave = QStringLiteral("50261211222333000181550010000777771000077770");

class FerramentaManager : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        QDir(pasta.path()).mkpath("bin");
        // The tool writes its files beside itself: it runs from a copy in the test's folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANA_EDOC_MANAGER), Caminho("bin/corvana-edoc-manager")));
        auto conexao = hostdb::Connection::open(Caminho("demo.db"), true);
        chave = kChave;
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1', NUMERO_PROTOCOLO = '135260099000001', "
                                        "DATA_AUTORIZACAO = SYSDATE, ARQUIVO_NFE = '<nfeProc versao=\"4.00\"><NFe><infNFe "
                                        "Id=\"NFe%1\"/></NFe><protNFe><infProt><nProt>135260099000001</nProt></infProt>"
                                        "</protNFe></nfeProc>' WHERE ID_NOTA_FISCAL = %2")
                             .arg(chave)
                             .arg(kNota));
        conexao->commit();
    }
    QString Caminho(const QString& nome) const { return pasta.filePath(nome); }
    void EscreveIni(const QString& texto) {
        QFile f(Caminho("corvana.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    QString LeIni(const QString& secao, const QString& chaveIni, const QString& padrao = "(nenhum)") const {
        return rtl::TMemIniFile(Caminho("corvana.ini")).ReadString(secao, chaveIni, padrao);
    }
    // The tool started; its manager's address once it serves.
    QString Inicia(QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANA_HOST_CONFIG", Caminho("corvana.ini"));
        env.insert("CORVANA_EDOC_MANAGER_CERTIFICADOS", Caminho("certificados-manager"));
        env.insert("CORVANA_ODBC_EDOCNFSE", Caminho("edocnfse.db"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(pasta.path());
        p.start(Caminho("bin/corvana-edoc-manager"), {"--db", Caminho("demo.db")});
        EXPECT_TRUE(p.waitForStarted(-1));
        QString linha;
        while (!p.canReadLine() && p.state() == QProcess::Running) p.waitForReadyRead(-1);
        linha = QString::fromUtf8(p.readLine()).trimmed();
        EXPECT_TRUE(linha.startsWith("http://127.0.0.1:")) << linha.toStdString()
                                                            << p.readAllStandardError().toStdString();
        return linha;
    }
    static void Termina(QProcess& p, bool sinal) {
        if (sinal)
            p.terminate();  // SIGTERM
        else
            p.closeWriteChannel();
        p.waitForFinished(-1);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    net::HttpResponse Pede(const QString& base, const QString& caminho, const QByteArray& formulario = {}) const {
        net::HttpRequest r;
        r.url = base + caminho;
        r.timeoutMs = 60000;
        r.headers = {{"Cookie", "ManagerAPIWeb=cnpj=&grupo=DEMO&usuario=edoc&senha=demo-edoc;"}};
        if (!formulario.isEmpty()) {
            r.method = "POST";
            r.body = formulario;
            r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        }
        return net::HttpClient().Execute(r);
    }
    QString Consulta(const QString& base) const {
        return Pede(base, "/ManagerAPIWeb/nfe/consulta?Filtro=chave%3D" + chave + "&Campos=situacao,nprotenvio").body.trimmed();
    }
    // The fingerprints of the certificates the tool keeps: the authority's TLS identity, the component
    // companies' and the manager companies' A1 certificates.
    QStringList Impressoes() const {
        QStringList impressoes;
        for (const QString& dir : {Caminho("bin/certificados"), Caminho("bin/certificados/autoridade"),
                                   Caminho("certificados-manager")})
            for (const QFileInfo& f : QDir(dir).entryInfoList({"*.pfx", "*.pem", "*.key"}, QDir::Files, QDir::Name)) {
                QFile arquivo(f.filePath());
                EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
                impressoes << f.fileName() + "=" +
                                  QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256).toHex();
                if (f.suffix() != "pem") {
                    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions())
                        << f.filePath().toStdString();
                }
            }
        return impressoes;
    }
    // Whether a program accepts connections at the address.
    static bool AlguemAtende(const QString& base) {
        const int porta = QUrl(base).port();
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(porta));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool atende = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        return atende;
    }
    QTemporaryDir pasta;
    QString chave;
};

}  // namespace

TEST_F(FerramentaManager, RestartedOnTheInstallationItAnswersTheStoredAuthorisationKeepsItsCertificatesAndPutsBackTheIni) {
    ASSERT_EQ(chave.size(), 44);
    // Each run ends one way; the ini's value before it is put back (a key that was not there is removed).
    struct Caso {
        const char* nome;
        QString ini;
        bool sinal;
        QString urlDepois;
    };
    const std::vector<Caso> casos = {
        {"input closed", "[XmlStore]\nUrl=http://127.0.0.1:9/antes\n[EDoc]\nIdCSC=000001\nCSC=0123456789abcdef\n", false,
         "http://127.0.0.1:9/antes"},
        {"SIGTERM", "[EDoc]\nIdCSC=000001\nCSC=0123456789abcdef\n", true, "(nenhum)"},
    };
    QStringList primeiras, protocolos;
    QString primeiraBase;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EscreveIni(caso.ini);
        QProcess ferramenta;
        const QString base = Inicia(ferramenta);
        ASSERT_FALSE(base.isEmpty());
        const QString url = LeIni("XmlStore", "Url");
        EXPECT_TRUE(url.startsWith("http://127.0.0.1:")) << url.toStdString();
        EXPECT_NE(url, "http://127.0.0.1:9/antes");

        // The note the installation stores authorised is answered so, with its stored protocol.
        EXPECT_EQ(Consulta(base), "AUTORIZADA|135260099000001");
        // Sent again, its key gets no second protocol.
        QUrlQuery envio;
        envio.addQueryItem("arquivo", "formato=tx2\r\nnumlote=77\r\nINCLUIR\r\nId_A03=NFe" + chave + "\r\nSALVAR\r\n");
        Pede(base, "/ManagerAPIWeb/nfe/envia", envio.toString(QUrl::FullyEncoded).toUtf8());
        EXPECT_EQ(Consulta(base), "AUTORIZADA|135260099000001");

        // Each voiding the manager answers has a protocol of its own, never one of an earlier run (which the
        // installation never stored).
        for (int i = 0; i < 2; ++i) {
            const QString protocolo = QString::fromUtf8(Pede(base, "/ManagerAPIWeb/nfe/inutiliza", "Ano=26").body).trimmed().section('|', 0, 0);
            EXPECT_EQ(protocolo.size(), 15) << protocolo.toStdString();
            EXPECT_FALSE(protocolos.contains(protocolo)) << protocolo.toStdString();
            protocolos << protocolo;
        }

        const QStringList impressoes = Impressoes();
        EXPECT_FALSE(impressoes.isEmpty());
        if (primeiras.isEmpty()) {
            primeiras = impressoes;
            primeiraBase = base;
        } else {
            EXPECT_EQ(impressoes, primeiras);
            // A screen left open on the first run's address reaches the second, unless another program
            // took that port in between (then something answers there and the tool had to take another).
            if (base != primeiraBase) {
                EXPECT_TRUE(AlguemAtende(primeiraBase)) << base.toStdString() << " in place of " << primeiraBase.toStdString();
            }
        }

        Termina(ferramenta, caso.sinal);
        EXPECT_EQ(LeIni("XmlStore", "Url"), caso.urlDepois);
        EXPECT_EQ(LeIni("EDoc", "IdCSC"), "000001");
    }
}
