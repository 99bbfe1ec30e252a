// What the demo's stand-in runners share: the installation named by --db, and running until a signal or the
// end of the standard input (the caller closing it).
#pragma once

#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>

namespace ferramenta {

inline volatile std::sig_atomic_t interrompido = 0;

// The installation file of --db; prints `uso` (or that the file is missing) and returns an empty text, with the
// exit code in `saida`, when there is none.
inline QString Instalacao(const QStringList& args, const char* uso, int& saida) {
    const qsizetype i = args.indexOf(QStringLiteral("--db"));
    if (i < 0 || i + 1 >= args.size() || args.contains(QStringLiteral("--help"))) {
        std::cerr << uso;
        saida = 2;
        return {};
    }
    const QString banco = args.at(i + 1);
    if (!QFileInfo::exists(banco)) {
        std::cerr << "instalação não encontrada: " << banco.toStdString() << "\n";
        saida = 1;
        return {};
    }
    return banco;
}

// Returns on SIGINT, SIGTERM or the end of the standard input.
inline void AguardaFim() {
    std::signal(SIGINT, [](int) { interrompido = 1; });
    std::signal(SIGTERM, [](int) { interrompido = 1; });
    std::thread leitor([] {
        std::string linha;
        while (std::getline(std::cin, linha)) {
        }
        interrompido = 1;
    });
    leitor.detach();
    while (!interrompido) std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace ferramenta
