// The document-manager stand-in for the demo installation: answers the register consultations of the
// demo customers and points the installation's electronic-document parameters (MENSAGEIRO "M") and the
// point of sale's manager at itself, and its SAT units at a second instance playing one, until it is
// interrupted or its standard input ends.
//
//   build/bin/corvana-edoc-manager --db build/demo.db &

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/hostdb/Connection.h"
#include "platform/services/EdocManagerServer.h"

namespace {

volatile std::sig_atomic_t interrompido = 0;

void Interrompe(int) {
    interrompido = 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--db"));
    if (i < 0 || i + 1 >= args.size() || args.contains(QStringLiteral("--help"))) {
        std::cerr << "uso: corvana-edoc-manager --db ARQUIVO\n"
                     "Serve as consultas de cadastro dos clientes de demonstração em 127.0.0.1 e aponta os\n"
                     "parâmetros de documentos eletrônicos (MENSAGEIRO 'M') da instalação para ele.\n";
        return 2;
    }
    const QString banco = args.at(i + 1);
    if (!QFileInfo::exists(banco)) {
        std::cerr << "instalação não encontrada: " << banco.toStdString() << "\n";
        return 1;
    }

    services::EdocManagerServer manager;
    manager.AdicionaDadosDemo();
    manager.AdicionaDocumento(QStringLiteral("nfe"), services::EdocManagerServer::DocumentoDemoImportacaoXML());
    // The manager's NFS-e table, where the screen's key dialog writes (the installation's ODBC source).
    const QString odbc = qEnvironmentVariable("CORVANA_ODBC_EDOCNFSE");
    manager.SetBancoNFSe(odbc.isEmpty() ? banco + QStringLiteral(".edocnfse") : odbc);
    manager.Start();
    // A second instance plays the point of sale's SAT unit.
    services::EdocManagerServer sat;
    sat.SetSAT(true);
    sat.Start();
    try {
        auto conexao = hostdb::Connection::open(banco, false);
        hostdb::Binds binds{{"PORTA", manager.Porta()}};
        conexao->execute(
            QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :PORTA "
                           "WHERE MENSAGEIRO = 'M'"),
            binds);
        conexao->execute(QStringLiteral("UPDATE VELDA_PDV.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :PORTA"),
                         binds);
        // The supplier NF-e the XML import of incoming invoices fetches.
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = :PORTA "
                                        "WHERE XML_HOST IS NOT NULL"),
                         binds);
        hostdb::Binds bindsSat{{"PORTA", sat.Porta()}};
        conexao->execute(
            QStringLiteral("UPDATE VELDA_PDV.PDV SET SAT_HOST = '127.0.0.1', SAT_PORTA = :PORTA WHERE SAT_HOST IS NOT NULL"),
            bindsSat);
        conexao->commit();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << manager.BaseUrl().toStdString() << std::endl;

    std::signal(SIGINT, Interrompe);
    std::signal(SIGTERM, Interrompe);
    // Ends with the standard input (the caller closing it) or a signal.
    std::thread leitor([] {
        std::string linha;
        while (std::getline(std::cin, linha)) {
        }
        interrompido = 1;
    });
    leitor.detach();
    while (!interrompido) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sat.Stop();
    manager.Stop();
    return 0;
}
