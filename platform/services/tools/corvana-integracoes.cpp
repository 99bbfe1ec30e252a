// The integration console's stand-ins for the demo installation: the reclassification webhook service,
// answering every document "OK", the card acquirer's checkout, answering every operation with a link
// and an authorised payment, the Trafegus trip service (user "trafegus", password "segredo", application
// code 101), Pathfind, Ravex (the invoiced trips, vehicles and the route planner,
// whose routes run on RTX5C67) and Apisul's SMP service (token 2701).
// Points the APIs "CorvanaWebhooks", "Cielo Checkout", "Trafegus", "Pathfind", "Ravex" and "Apisul" of the
// installation at them, prints the SMP address the installation setting CORVANA_APISUL_URLSMP takes, and
// runs until it is interrupted or its standard input ends.
//
//   build/bin/corvana-integracoes --db build/demo.db &

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>

#include "platform/hostdb/Connection.h"
#include "platform/services/tools/Ferramenta.h"
#include "platform/services/ApisulSmpServer.h"
#include "platform/services/CieloCheckoutServer.h"
#include "platform/services/RavexServer.h"
#include "platform/services/TrafegusServer.h"
#include "platform/services/WebhookServer.h"


int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int saida = 0;
    const QString banco = ferramenta::Instalacao(args, "uso: corvana-integracoes --db ARQUIVO\n"
                                                 "Serve o webhook de reclassificação e o checkout do cartão em 127.0.0.1 e aponta as APIs\n"
                                                 "'CorvanaWebhooks' e 'Cielo Checkout' da instalação para eles.\n", saida);
    if (banco.isEmpty()) return saida;
    services::WebhookServer webhook;
    webhook.Start();
    // One reply serves every checkout operation: a link for the link writer, an authorised payment for
    // the capture and void, no payments yet for the link's consult.
    services::CieloCheckoutServer checkout;
    checkout.Roteiro().Padrao({200, "application/json",
                               "{\"id\":\"demo-link\",\"shortUrl\":\"https://cielo.link/demo\",\"price\":0,"
                               "\"status\":2,\"orders\":[]}",
                               services::HttpExchange::Drop::None});
    checkout.Start();
    services::TrafegusServer trafegus;
    trafegus.Start();
    services::RavexServer ravexServer;
    ravexServer.Start();
    services::PathfindServer pathfindServer;
    pathfindServer.Start();
    services::ApisulSmpServer apisulServer;
    apisulServer.Start();
    try {
        auto conexao = hostdb::Connection::open(banco, false);
        hostdb::Binds binds{{"URL", webhook.BaseUrl() + QStringLiteral("/")}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = "
                                        "'CORVANAWEBHOOKS'"),
                         binds);
        hostdb::Binds cielo{{"URL", checkout.BaseUrl() + QStringLiteral("/")}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = "
                                        "'CIELO CHECKOUT'"),
                         cielo);
        hostdb::Binds trafegusUrl{{"URL", trafegus.ApiUrl()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'TRAFEGUS'"),
                         trafegusUrl);
        hostdb::Binds pathfind{{"URL", pathfindServer.ApiUrl()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'PATHFIND'"),
                         pathfind);
        hostdb::Binds ravex{{"URL", ravexServer.ApiUrl()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'RAVEX'"),
                         ravex);
        // The SMP address itself is an installation setting; the API row shows where the stand-in runs.
        hostdb::Binds apisul{{"URL", apisulServer.Url()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'APISUL'"),
                         apisul);
        // The session's writes stay pending until a commit, as on the installation's database.
        conexao->commit();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << "webhook de reclassificação em " << webhook.BaseUrl().toStdString() << std::endl;
    std::cout << "checkout do cartão em " << checkout.BaseUrl().toStdString() << std::endl;
    std::cout << "Trafegus em " << trafegus.ApiUrl().toStdString() << std::endl;
    std::cout << "Ravex em " << ravexServer.ApiUrl().toStdString() << std::endl;
    std::cout << "Apisul SMP em " << apisulServer.Url().toStdString() << " (CORVANA_APISUL_URLSMP)" << std::endl;
    ferramenta::AguardaFim();
    apisulServer.Stop();
    pathfindServer.Stop();
    ravexServer.Stop();
    trafegus.Stop();
    checkout.Stop();
    webhook.Stop();
    return 0;
}
