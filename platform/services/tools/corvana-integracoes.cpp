// The integration console's stand-ins for the demo installation: the reclassification webhook service,
// answering every document "OK". Points the API "CorvanaWebhooks" of the installation at itself and runs
// until it is interrupted or its standard input ends.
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
#include "platform/services/WebhookServer.h"

namespace {
volatile std::sig_atomic_t interrompido = 0;
void Interrompe(int) { interrompido = 1; }
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--db"));
    if (i < 0 || i + 1 >= args.size() || args.contains(QStringLiteral("--help"))) {
        std::cerr << "uso: corvana-integracoes --db ARQUIVO\n"
                     "Serve o webhook de reclassificação em 127.0.0.1 e aponta a API 'CorvanaWebhooks' da\n"
                     "instalação para ele.\n";
        return 2;
    }
    const QString banco = args.at(i + 1);
    if (!QFileInfo::exists(banco)) {
        std::cerr << "instalação não encontrada: " << banco.toStdString() << "\n";
        return 1;
    }
    services::WebhookServer webhook;
    webhook.Start();
    try {
        auto conexao = hostdb::Connection::open(banco, false);
        hostdb::Binds binds{{"URL", webhook.BaseUrl() + QStringLiteral("/")}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = "
                                        "'CORVANAWEBHOOKS'"),
                         binds);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << "webhook de reclassificação em " << webhook.BaseUrl().toStdString() << std::endl;
    std::signal(SIGINT, Interrompe);
    std::signal(SIGTERM, Interrompe);
    std::thread leitor([] {
        std::string linha;
        while (std::getline(std::cin, linha)) {
        }
        interrompido = 1;
    });
    leitor.detach();
    while (!interrompido) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    webhook.Stop();
    return 0;
}
