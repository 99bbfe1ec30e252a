// The trip-monitoring SOAP service and the SafeTrace service for the demo installation: Ravex's SOAP trip
// service (user "frigo", password "segredo"), accepting every trip and cancellation, and SafeTrace (user
// "safe", password "segredo"), receiving every order's XML. Points the service addresses of the companies
// that use them (VELDA_VEN.PARAMETROS) at them and runs until it is interrupted or its standard input ends.
// The SafeTrace client library's stand-in, DLLSafeTrace.so, is built beside the host program.
//
//   build/bin/corvana-rastreio --db build/demo.db &

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>

#include "platform/hostdb/Connection.h"
#include "platform/services/tools/Ferramenta.h"
#include "platform/services/RavexSoapServer.h"
#include "platform/services/SafeTraceServer.h"


int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int saida = 0;
    const QString banco = ferramenta::Instalacao(args, "uso: corvana-rastreio --db ARQUIVO\n"
                                                 "Serve o serviço SOAP de viagens e o SafeTrace em 127.0.0.1 e aponta os endereços das\n"
                                                 "empresas da instalação que os usam para eles.\n", saida);
    if (banco.isEmpty()) return saida;
    services::RavexSoapServer ravex;
    ravex.Responde({services::RavexSoapServer::Tipo::Aceita, 27500, QStringLiteral("Viagem importada com sucesso"), {}});
    ravex.Start();
    services::SafeTraceServer safeTrace;
    safeTrace.Start();
    try {
        auto conexao = hostdb::Connection::open(banco, false);
        hostdb::Binds soap{{"URL", ravex.Url()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET WEB_SERVICE_URL = :URL "
                                        "WHERE LAYOUT_INTEGRACAO = 'R' AND WEB_SERVICE_URL IS NOT NULL"),
                         soap);
        hostdb::Binds rastreio{{"URL", safeTrace.Url()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET URL_SAFE_TRACE = :URL WHERE INTEGRA_SAFE_TRACE = 1"),
                         rastreio);
        // The session's writes stay pending until a commit, as on the installation's database.
        conexao->commit();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << "serviço SOAP de viagens em " << ravex.Url().toStdString() << std::endl;
    std::cout << "SafeTrace em " << safeTrace.Url().toStdString() << std::endl;
    ferramenta::AguardaFim();
    safeTrace.Stop();
    ravex.Stop();
    return 0;
}
