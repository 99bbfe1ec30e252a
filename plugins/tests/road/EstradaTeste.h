#pragma once
// A new demo installation, as the host makes it, in a folder of its own, with what a clerk's day on it
// talks to: the document manager's stand-in (its companies' certificates, transmitting to the tax
// authority's stand-in, printing into the print output folder), the fiscal components' ini files and
// certificates beside the host program (as corvana-edoc-manager writes them), and the print output
// folder the host's --print-to sets. Waits are recorded, never slept.

#include <gtest/gtest.h>

#include <atomic>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EstradaNFeTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/data/Database.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Espera.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/SefazServer.h"
#include "platform/services/tools/AutoridadeDemo.h"
#include "platform/services/tools/Protocolos.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"
#include "platform/rtl/Relogio.h"

namespace estrada {

// Executa and Grupos (the programs that read what the road leaves) come from the e-Doc road tests' header.

inline QString Digitos(QString texto) {
    return texto.remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

// The access key's check digit: weights 2 to 9 from the right, remainders 0 and 1 give 0.
inline int DigitoChave(const QString& base) {
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// The slip's 44-digit bar code from its 47-digit typed line (bank and currency, the general check digit,
// due factor and value, then the free field's three pieces without their check digits).
inline QString BarrasDaLinha(const QString& linhaDigitada) {
    const QString l = Digitos(linhaDigitada);
    if (l.size() != 47) return QString();
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

// The folder of the installation and of the programs beside it, made before the installation is opened.
struct PastaInstalacao {
    PastasTeste pastas;  // the host program's folder and the user's temporary folder
    QTemporaryDir pasta;
    QString Arquivo() const { return pasta.filePath(QStringLiteral("demo.db")); }
    QString Saida() const { return pasta.filePath(QStringLiteral("saida")); }
};

class InstalacaoNova : protected PastaInstalacao, public ui::testing::UiTest {
  protected:
    InstalacaoNova() : conexao(hostdb::Connection::open(Arquivo(), true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~InstalacaoNova() override {
        Data_Base().SetHandle(nullptr);
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao->setUserName(QStringLiteral("DEMO"));
        QDir().mkpath(Saida());
        textprint::DefinePastaSaida(Saida());
        impressao = std::make_unique<nfeteste::PastaImpressao>(Saida());
        impressorasAnteriores = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
        esperaAnterior = rtl::SubstituiEspera([this](int ms) { esperas << ms; });
        abridorAnterior = DefineAbridorArquivo([this](const QString& arquivo) {
            abertos << arquivo;
            return true;
        });
        abridorU = AbridorArquivo;
        AbridorArquivo = [this](const QString& arquivo) { abertos << arquivo; };
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };

        // The authority's stand-in, as the demo's runs: the demo customers in its registers, the
        // installation's notes and letters in its base.
        for (const services::SefazServer::Contribuinte& c : services::SefazServer::ContribuintesDemo())
            sefaz.AdicionaContribuinte(c);
        ferramenta::CarregaBaseAutoridade(*conexao, sefaz);
        // Each authorisation and event taken at the moment it happens.
        sefaz.DefineRelogio([] { return rtl::AgoraLocal(); });
        // One series of protocols for the authority and the manager, past those the installation keeps.
        ultimoProtocolo = ferramenta::UltimoProtocolo(*conexao);
        sefaz.DefineProtocolos([this] { return ++ultimoProtocolo; });
        manager.SetProtocolos([this] { return ++ultimoProtocolo; });
        sefaz.Start();

        // The document manager, as corvana-edoc-manager serves it: the demo's documents, a certificate per
        // manager company, transmitting to the authority and printing into the print output folder.
        manager.AdicionaDadosDemo(ferramenta::DiaDaDemo(*conexao));
        std::vector<std::pair<QString, QString>> empresasManager;
        {
            auto q = conexao->prepare(QStringLiteral(
                "SELECT E.CGC, E.RAZAO_SOCIAL FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA E ON "
                "E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.MENSAGEIRO = 'M' AND E.CGC IS NOT NULL"));
            q->execute();
            while (q->next()) empresasManager.emplace_back(Digitos(q->value(0).toString()), q->value(1).toString());
        }
        manager.AdicionaCertificadosDemo(pastas.NoTemp(QStringLiteral("certificados-manager")), empresasManager);
        manager.SetCSCNFCe(QStringLiteral("000001"), QStringLiteral("0123456789abcdef0123456789abcdef"));
        manager.SetAutoridadeNFe(sefaz.Configuracao());
        manager.SetPastaImpressao(Saida());
        manager.Start();
        hostdb::Binds porta{{QStringLiteral("PORTA"), manager.Porta()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :PORTA "
                                        "WHERE MENSAGEIRO IN ('M', 'C')"),
                         porta);
        // The manager's XML and event queries, where the installation names a host for them.
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = :PORTA "
                                        "WHERE XML_HOST IS NOT NULL"),
                         porta);

        // The fiscal components beside the host program, pointed at the authority, and each component
        // company's certificate made with the password its parameters keep.
        QDir(pastas.Host()).mkpath(QStringLiteral("xml"));
        QDir(pastas.Host()).mkpath(QStringLiteral("certificados"));
        for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini"}) {
            QString conteudo = sefaz.Configuracao();
            if (QLatin1String(arquivo) == QLatin1String("nfeConfig.ini"))
                conteudo += QStringLiteral("[NFe]\r\nDiretorioXmlDestinatario=") + pastas.NoHost(QStringLiteral("xml")) +
                            QStringLiteral("/\r\n");
            PastasTeste::Escreve(pastas.NoHost(QString::fromLatin1(arquivo)), conteudo.toUtf8());
        }
        QList<QVariantList> componentes;
        {
            auto q = conexao->prepare(QStringLiteral(
                "SELECT P.CODIGO_EMPRESA, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO, E.RAZAO_SOCIAL, E.CGC "
                "FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                "WHERE P.MENSAGEIRO = 'C' AND P.CAMINHO_CERTIFICADO IS NOT NULL"));
            q->execute();
            while (q->next()) componentes.append({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4)});
        }
        for (const QVariantList& c : componentes) {
            const QString certificado =
                pastas.NoHost(QStringLiteral("certificados/") + QFileInfo(c.at(1).toString()).fileName());
            edocs::GeraCertificadoPkcs12(certificado, c.at(2).toString(), rtl::AgoraLocal().addDays(30),
                                         c.at(3).toString().left(40) + QLatin1Char(':') + Digitos(c.at(4).toString()));
            hostdb::Binds b{{QStringLiteral("CAMINHO"), certificado}, {QStringLiteral("EMPRESA"), c.at(0)}};
            conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO WHERE "
                                            "CODIGO_EMPRESA = :EMPRESA"),
                             b);
        }
        conexao->commit();
    }
    void TearDown() override {
        LimpaParametrosEDoc();
        ui::Application::Instance().OnException = nullptr;
        AbridorArquivo = abridorU;
        DefineAbridorArquivo(abridorAnterior);
        rtl::SubstituiEspera(esperaAnterior);
        TF_eDoc_Nativo::ImpressorasInstaladas = impressorasAnteriores;
        impressao.reset();
        textprint::DefinePastaSaida(QString());
        manager.Stop();
        sefaz.Stop();
        ui::testing::UiTest::TearDown();
    }

    QVariant Valor(const QString& sql) { return conexao->selectValue(sql); }
    QString Texto(const QString& sql) { return conexao->selectValue(sql).toString(); }
    QVariant CampoNota(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %2").arg(campo).arg(id));
    }
    QVariant CampoTx2(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = %2").arg(campo).arg(id));
    }
    QStringList NaSaida(const QString& filtro) const {
        return QDir(Saida()).entryList({filtro}, QDir::Files, QDir::Name);
    }
    // The authority's protocol of a key, as its receipt answered it.
    QString ProtocoloAutoridade(const QString& chave) const {
        QString protocolo;
        for (const auto& m : sefaz.Recebidas()) {
            const QString resposta = QString::fromStdString(m.answer);
            if (m.path.find("/recibo") != std::string::npos && resposta.contains("<chNFe>" + chave + "</chNFe>"))
                protocolo = QRegularExpression(QStringLiteral("<nProt>([0-9]+)</nProt>")).match(resposta).captured(1);
        }
        return protocolo;
    }
    // The authority's protocol of an event of a key (110110 letter, 110111 cancellation).
    QString ProtocoloEvento(const QString& chave, const QString& tipo) const {
        QString protocolo;
        for (const auto& m : sefaz.Recebidas()) {
            const QString corpo = QString::fromStdString(m.body), resposta = QString::fromStdString(m.answer);
            if (m.path.find("/evento") != std::string::npos && corpo.contains("<chNFe>" + chave + "</chNFe>") &&
                corpo.contains("<tpEvento>" + tipo + "</tpEvento>"))
                protocolo = QRegularExpression(QStringLiteral("<nProt>([0-9]+)</nProt>")).match(resposta).captured(1);
        }
        return protocolo;
    }
    // A picture of a screen as the clerk saw it.
    static void Foto(ui::Form& tela, const QString& nome) {
        EXPECT_TRUE(tela.RenderToPng(QDir(ui::testing::OutputDir()).filePath(nome + QStringLiteral(".png"))));
    }
    // The stored XML against its published schema, its signatures verifying with xmlsec1.
    QString ConfereXml(const QString& xml, const QString& nome, const QString& esquema, const QString& elemento) {
        const QString arquivo = nfeteste::Grava(pastas.NoTemp(nome), xml);
        // Every document the road stores is left in the test output, as the authority and the accountant get it.
        const QDir saida(ui::testing::OutputDir());
        saida.mkpath(QStringLiteral("nfe"));
        nfeteste::Grava(saida.filePath(QStringLiteral("nfe/") + nome), xml);
        return nfeteste::ValidaXmllint(arquivo, esquema) + nfeteste::VerificaXmlsec(arquivo, elemento, pastas.Temp());
    }
    // The moments of a stored document (`momentos`: dhEmi, dhSaiEnt, dhEvento ...) against the authority's
    // (`recebimento`: dhRecbto, dhRegEvento): each in the offset of the issuer's state (Brazil keeps no
    // daylight saving: MS, MT, RO, AM and RR at -04:00, AC at -05:00, the others at -03:00, read from the
    // key's state code), none after the authority took it, the issue the instant it happened (within ten
    // minutes of now), whatever the machine's zone. Returns the authority's moment.
    QDateTime ConfereMomentos(const QString& xml, const QStringList& momentos, const QString& recebimento) {
        static const QRegularExpression reChave(QStringLiteral("(?:Id=\"(?:NFe|ID\\d{6})|<chNFe>)(\\d{2})"));
        const QString uf = reChave.match(xml).captured(1);
        const QString fuso = uf == QLatin1String("12")                                      ? QStringLiteral("-05:00")
                             : QStringList{"11", "13", "14", "50", "51"}.contains(uf) ? QStringLiteral("-04:00")
                                                                                       : QStringLiteral("-03:00");
        const auto valor = [&xml](const QString& tag) {
            const QRegularExpression re(QLatin1Char('<') + tag + QStringLiteral(">([^<]*)</") + tag + QLatin1Char('>'));
            return re.match(xml).captured(1);
        };
        const QString textoRecebido = valor(recebimento);
        const QDateTime recebido = QDateTime::fromString(textoRecebido, Qt::ISODate);
        EXPECT_TRUE(recebido.isValid()) << recebimento.toStdString() << " " << xml.left(400).toStdString();
        EXPECT_TRUE(textoRecebido.endsWith(fuso)) << recebimento.toStdString() << " " << textoRecebido.toStdString();
        for (const QString& momento : momentos) {
            const QString texto = valor(momento);
            SCOPED_TRACE(momento.toStdString() + " " + texto.toStdString());
            const QDateTime instante = QDateTime::fromString(texto, Qt::ISODate);
            EXPECT_TRUE(instante.isValid());
            EXPECT_TRUE(texto.endsWith(fuso)) << "uf " << uf.toStdString();
            EXPECT_LE(instante, recebido) << textoRecebido.toStdString();
            EXPECT_LE(std::abs(instante.secsTo(rtl::AgoraUtc())), 600);
        }
        return recebido;
    }

    // The database whole, and the session outside any transaction.
    void ConfereBanco() {
        // Asked of the file itself: the statement is SQLite's, outside the Oracle the session speaks.
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(conexao->handle(), "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        QString resultado;
        if (sqlite3_step(st) == SQLITE_ROW) resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        EXPECT_EQ(resultado, QStringLiteral("ok"));
        EXPECT_FALSE(conexao->inTransaction());
    }

    std::shared_ptr<hostdb::Connection> conexao;
    services::SefazServer sefaz;
    services::EdocManagerServer manager;
    std::atomic<long long> ultimoProtocolo{0};
    std::unique_ptr<nfeteste::PastaImpressao> impressao;
    std::function<QStringList()> impressorasAnteriores;
    rtl::FuncaoEspera esperaAnterior;
    TAbridorArquivo abridorAnterior;
    std::function<void(const QString&)> abridorU;
    QStringList abertos, erros;
    QList<int> esperas;
};

}  // namespace estrada
