// The document-manager stand-in for the demo installation (with the XML store beside it): answers the register consultations of the
// demo customers and points the installation's electronic-document parameters (MENSAGEIRO "M") and the
// point of sale's manager at itself, and its SAT units at a second instance playing one, until it is
// interrupted or its standard input ends. For the companies on the fiscal components (MENSAGEIRO "C") it
// also plays the tax authority (every document authorised), writes the components' ini files beside the
// host program pointing at it, and makes each company's certificate, expiring 30 days from now. The
// manager companies' (MENSAGEIRO "M") certificates are kept in the demo's data folder outside the source
// tree (CORVANA_EDOC_MANAGER_CERTIFICADOS, by default ~/.local/share/corvana/demo/certificados). Started
// again on the same installation it rebuilds what it had from the installation's tables (documents,
// protocols, XML, events) and reuses its certificates; when it ends it puts back the corvana.ini setting it
// wrote for its run.
//
//   build/bin/corvana-edoc-manager --db build/demo.db &

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/edocs/TspdComponente.h"
#include "platform/hostdb/Connection.h"
#include "platform/services/tools/Ferramenta.h"
#include "platform/services/tools/AutoridadeDemo.h"
#include "platform/services/tools/ManagerDemo.h"
#include "platform/services/tools/Protocolos.h"
#include "platform/services/tools/CaixaDemo.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/MultiCTeServer.h"
#include "platform/services/tools/MultiCTeDemo.h"
#include "platform/services/SefazServer.h"
#include "platform/services/SmtpServer.h"
#include "platform/services/XmlStoreServer.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Relogio.h"

namespace {

// The key of the supplier NF-e the demo's XML import fetches, and the authority's acceptance of its
// recipient confirmation.
const QString kChaveDemoImportacao = QStringLiteral("35240344555666000343550010000001231000000013");
QString RespostaManifestoDemo() {
    return QStringLiteral("<retEnvEvento versao=\"1.00\"><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
                          "<retEvento versao=\"1.00\"><infEvento><cStat>135</cStat>"
                          "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>210200</tpEvento>"
                          "</infEvento></retEvento></retEnvEvento>")
        .arg(kChaveDemoImportacao);
}

}  // namespace

int main(int argc, char** argv) {
    // The prints the manager serves (DANFE, DANFE NFC-e, correction letters) are drawn with fonts; without
    // a screen the offscreen platform draws them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ferramenta::InstalaSinais();
    const QStringList args = app.arguments();
    int saida = 0;
    const QString banco = ferramenta::Instalacao(args, "uso: corvana-edoc-manager --db ARQUIVO [--print-to PASTA]\n"
                                                 "Serve as consultas de cadastro dos clientes de demonstração em 127.0.0.1 e aponta os\n"
                                                 "parâmetros de documentos eletrônicos (MENSAGEIRO 'M') da instalação para ele.\n", saida);
    if (banco.isEmpty()) return saida;

    services::EdocManagerServer manager;
    // The documents it keeps for the demo are of the day the installation was made.
    try {
        manager.AdicionaDadosDemo(ferramenta::DiaDaDemo(*hostdb::Connection::open(banco, false)));
    } catch (const std::exception&) {
        manager.AdicionaDadosDemo();
    }
    manager.AdicionaDocumento(QStringLiteral("nfe"),
                              services::EdocManagerServer::DocumentoDemoImportacaoXML());
    // The manager's NFS-e table, where the screen's key dialog writes (the installation's ODBC source).
    const QString odbc = qEnvironmentVariable("CORVANA_ODBC_EDOCNFSE");
    manager.SetBancoNFSe(odbc.isEmpty() ? banco + QStringLiteral(".edocnfse") : odbc);
    // Started again on an installation it served, it takes the port its parameters name when that is free:
    // a screen still open holds that address and goes on working.
    try {
        manager.SetPortaPreferida(hostdb::Connection::open(banco, false)
                                      ->selectValue(QStringLiteral("SELECT MAX(EDOC_PORTA) FROM VELDA_NFE.PARAMETROS "
                                                                   "WHERE MENSAGEIRO IN ('M', 'C') AND EDOC_HOST = '127.0.0.1'"))
                                      .toInt());
    } catch (const std::exception&) {
    }
    manager.Start();
    // A second instance plays the point of sale's SAT unit.
    services::EdocManagerServer sat;
    sat.SetSAT(true);
    sat.Start();
    // The programs' folder: the components' ini files and the certificates the tool keeps there.
    const QDir pasta(QCoreApplication::applicationDirPath());
    services::SefazServer sefaz;
    // Its TLS identity kept beside the programs and reused on the next start, so that a host still open
    // (trusting the root its components read at start) goes on talking to it after a restart.
    sefaz.DefinePastaIdentidade(pasta.filePath(QStringLiteral("certificados/autoridade")));
    // The states' registers hold the demo customers the manager answers for, so that the component
    // companies' registry lookups show the same rows.
    for (const services::SefazServer::Contribuinte& c : services::SefazServer::ContribuintesDemo())
        sefaz.AdicionaContribuinte(c);
    // The demo's authority takes each authorisation and event at the moment it happens (its own clock, the
    // machine's), written in the issuer state's offset.
    sefaz.Start();
    // The XML store the incoming detail checks a new NF-e's key against; its address is the installation's
    // setting [XmlStore] Url of the host's corvana.ini (CORVANA_XMLSTORE_URL overrides it).
    services::XmlStoreServer xmlStore;
    xmlStore.AdicionaDadosDemo();
    xmlStore.Start();
    const QString configuracaoHost = qEnvironmentVariable("CORVANA_HOST_CONFIG").isEmpty()
                                         ? pasta.filePath(QStringLiteral("corvana.ini"))
                                         : qEnvironmentVariable("CORVANA_HOST_CONFIG");
    // Written for this run only: put back as it was when the tool ends, however it ends (its input closed,
    // SIGINT, SIGTERM or a failure), so that no setting is left naming a port nothing listens on.
    ferramenta::AjusteIni urlXmlStore(configuracaoHost, QStringLiteral("XmlStore"), QStringLiteral("Url"), xmlStore.Url());
    // The suppliers' NF-e files of the inbox folder: kept by the store and handed to their recipients.
    xmlStore.ServePastaCaixa(services::PastaCaixaEntradaNFe(configuracaoHost));
    // The manager answers the import's XML by key from the same folder.
    manager.SetPastaCaixaEntrada(services::PastaCaixaEntradaNFe(configuracaoHost));
    ferramenta::CaixaEntradaDemo caixaEntrada(banco, services::PastaCaixaEntradaNFe(configuracaoHost));
    std::cerr << "XmlStore: " << xmlStore.Url().toStdString() << "\n";
    // The mail server the component back end's mails of the demo companies go to (recorded, not delivered).
    services::SmtpServer smtp;
    smtp.Start();
    // The transport-management service of the companies' Multi CTe API, answering with the API's token.
    services::MultiCTeServer multicte;
    std::unique_ptr<ferramenta::SerieProtocolos> serie;
    try {
        auto conexao = hostdb::Connection::open(banco, false);
        // The authority, the manager and the SAT unit hand out one series of protocols, past those the
        // installation keeps and those handed out in an earlier run (kept beside the tool): run again on the
        // same installation, none repeats one it answered before.
        serie = std::make_unique<ferramenta::SerieProtocolos>(pasta.filePath(QStringLiteral("protocolos.ultimo")),
                                                              ferramenta::UltimoProtocolo(*conexao));
        const auto proximoProtocolo = [s = serie.get()] { return s->Proximo(); };
        sefaz.DefineProtocolos(proximoProtocolo);
        manager.SetProtocolos(proximoProtocolo);
        sat.SetProtocolos(proximoProtocolo);
        ferramenta::PreparaMultiCTeDemo(*conexao, banco, multicte);
        multicte.Start();
        ferramenta::PublicaMultiCTeDemo(*conexao, multicte);
        hostdb::Binds binds{{"PORTA", manager.Porta()}};
        conexao->execute(
            QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :PORTA "
                           "WHERE MENSAGEIRO IN ('M', 'C')"),
            binds);
        conexao->execute(
            QStringLiteral("UPDATE VELDA_PDV.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :PORTA"),
            binds);
        // The supplier NF-e the XML import of incoming invoices fetches.
        conexao->execute(
            QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = :PORTA "
                           "WHERE XML_HOST IS NOT NULL"),
            binds);
        hostdb::Binds bindsSat{{"PORTA", sat.Porta()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_PDV.PDV SET SAT_HOST = '127.0.0.1', SAT_PORTA = :PORTA "
                                        "WHERE SAT_HOST IS NOT NULL"),
                         bindsSat);
        // The component back end's installation: the components' settings beside the host program and a
        // certificate per company, opened with the password its parameters keep.
        pasta.mkpath(QStringLiteral("xml"));
        for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini"}) {
            QFile ini(pasta.filePath(QString::fromLatin1(arquivo)));
            QString conteudo = sefaz.Configuracao();
            // The NF-e component keeps the authorised notes and cancellation events there.
            if (QLatin1String(arquivo) == QLatin1String("nfeConfig.ini")) {
                conteudo += "[NFe]\r\nDiretorioXmlDestinatario=" + pasta.filePath(QStringLiteral("xml")) + "/\r\n";
                // The recipient's confirmation of the demo supplier's NF-e, once the XML import saved it.
                conteudo += QStringLiteral("[MANIFESTACAO]\r\n%1=xml/manifesto-demo.xml\r\n").arg(kChaveDemoImportacao);
                QFile resposta(pasta.filePath(QStringLiteral("xml/manifesto-demo.xml")));
                if (resposta.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    resposta.write(RespostaManifestoDemo().toUtf8());
            }
            // The CT-e component leaves the authorised CT-e there too.
            if (QLatin1String(arquivo) == QLatin1String("cteConfig.ini"))
                conteudo += "[CTe]\r\nDiretorioXmlTomadorServico=" + pasta.filePath(QStringLiteral("xml")) + "/\r\n";
            // The MDF-e component leaves the authorised manifest there, where the screen reads it to keep it.
            if (QLatin1String(arquivo) == QLatin1String("mdfeConfig.ini"))
                conteudo += "[MDFe]\r\nDiretorioXmlDestinatario=" + pasta.filePath(QStringLiteral("xml")) + "/\r\n";
            if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) ini.write(conteudo.toUtf8());
        }
        caixaEntrada.Inicia(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        hostdb::Binds bindsSmtp{{"PORTA", smtp.Porta()}};
        conexao->execute(
            QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :PORTA "
                           "WHERE MENSAGEIRO IN ('C', 'N') AND SERVIDOR_SMTP IS NOT NULL"),
            bindsSmtp);
        // What the authority holds of the installation: its notes, letters, CT-e and MDF-e.
        ferramenta::CarregaBaseAutoridade(*conexao, sefaz);
        // The demo's cancellation deadline, seven days from the authorisation.
        sefaz.DefinePrazoCancelamento(std::chrono::hours(7 * 24));
        pasta.mkpath(QStringLiteral("certificados"));
        QList<QVariantList> componentes;
        {
            auto consulta = conexao->prepare(QStringLiteral(
                "SELECT P.CODIGO_EMPRESA, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO, E.RAZAO_SOCIAL, E.CGC "
                "FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                "WHERE P.MENSAGEIRO = 'C' AND P.CAMINHO_CERTIFICADO IS NOT NULL"));
            consulta->execute();
            while (consulta->next())
                componentes.append({consulta->value(0), consulta->value(1), consulta->value(2), consulta->value(3),
                                    consulta->value(4)});
        }
        for (const QVariantList& linha : componentes) {
            const QString certificado = pasta.filePath(QStringLiteral("certificados/") +
                                                       QFileInfo(linha.at(1).toString()).fileName());
            // The company's certificate as ICP-Brasil names it: "NAME:CNPJ".
            QString cnpj = linha.at(4).toString();
            cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            // Kept from the last start while it opens and has another day to run (the demo's certificates
            // expire within 30 days, as the expiry warnings show them).
            edocs::MantemCertificadoPkcs12(certificado, linha.at(2).toString(), rtl::AgoraLocal().addDays(30),
                                           linha.at(3).toString().left(40) + QLatin1Char(':') + cnpj,
                                           rtl::AgoraLocal().addDays(1));
            hostdb::Binds b{{"CAMINHO", certificado}, {"EMPRESA", linha.at(0)}};
            conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO "
                                            "WHERE CODIGO_EMPRESA = :EMPRESA"),
                             b);
        }
        conexao->commit();
        // The manager companies' certificates, made in the demo's data folder outside the source tree
        // (each password generated once and kept beside its certificate for its owner only), so that every
        // NF-e and NFC-e sent through the manager is converted, signed and validated.
        std::vector<std::pair<QString, QString>> empresasManager;
        {
            auto consulta = conexao->prepare(QStringLiteral(
                "SELECT E.CGC, E.RAZAO_SOCIAL FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA E ON "
                "E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.MENSAGEIRO = 'M' AND E.CGC IS NOT NULL"));
            consulta->execute();
            while (consulta->next())
                empresasManager.emplace_back(
                    consulta->value(0).toString().remove(QRegularExpression(QStringLiteral("[^0-9]"))),
                    consulta->value(1).toString());
        }
        QString pastaCertificados = qEnvironmentVariable("CORVANA_EDOC_MANAGER_CERTIFICADOS");
        if (pastaCertificados.isEmpty())
            pastaCertificados = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                    .filePath(QStringLiteral("corvana/demo/certificados"));
        manager.AdicionaCertificadosDemo(pastaCertificados, empresasManager);
        // The NFC-e's CSC as the installation sets it (environment, then corvana.ini [EDoc]); without one the
        // demo's manager makes its own for this run. Never printed.
        {
            rtl::TMemIniFile ini(configuracaoHost);
            QString idCsc = qEnvironmentVariable("CORVANA_NFCE_ID_CSC");
            if (idCsc.isEmpty()) idCsc = ini.ReadString(QStringLiteral("EDoc"), QStringLiteral("IdCSC"), QString());
            QString csc = qEnvironmentVariable("CORVANA_NFCE_CSC");
            if (csc.isEmpty()) csc = ini.ReadString(QStringLiteral("EDoc"), QStringLiteral("CSC"), QString());
            if (idCsc.isEmpty() || csc.isEmpty()) {
                idCsc = QStringLiteral("000001");
                csc.clear();
                for (int i = 0; i < 4; ++i)
                    csc += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
            }
            manager.SetCSCNFCe(idCsc, csc);
        }
        // The demo's authorised notes and coupon the manager keeps, signed with those certificates.
        manager.EmiteDocumentosDemo();
        // The manager companies' documents the installation holds (sent in an earlier run, or made with the
        // demo database) with their protocols, XML and events, so that the manager answers for every document
        // it issued: their consults, resolves, prints and DANFE, and never issues an authorised key again.
        ferramenta::CarregaBaseManager(*conexao, manager);
        // The NF-e the manager issues from now on are transmitted to the authority's stand-in, which
        // authorises them with its own protocols and keeps them in its base.
        manager.SetAutoridadeNFe(sefaz.Configuracao());
        // The manager's printer is the installation's print output folder (--print-to, else CORVANA_PRINT_DIR).
        if (const qsizetype i = args.indexOf(QStringLiteral("--print-to")); i >= 0 && i + 1 < args.size()) {
            QDir().mkpath(args.at(i + 1));
            manager.SetPastaImpressao(QDir(args.at(i + 1)).absolutePath());
        }
        std::cerr << "Certificados do manager: " << pastaCertificados.toStdString() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << manager.BaseUrl().toStdString() << std::endl;

    ferramenta::AguardaFim();
    smtp.Stop();
    xmlStore.Stop();
    sefaz.Stop();
    sat.Stop();
    manager.Stop();
    return 0;
}
