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

#include "platform/rtl/IniFiles.h"

namespace ferramenta {

inline volatile std::sig_atomic_t interrompido = 0;

// A key of an ini file written for the tool's run and put back when it ends: the value it had, or no key
// when there was none. A value someone else wrote meanwhile is left as it is.
class AjusteIni {
  public:
    AjusteIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
        : arquivo_(arquivo), secao_(secao), chave_(chave), valor_(valor) {
        rtl::TMemIniFile ini(arquivo_);
        existia_ = ini.ValueExists(secao_, chave_);
        anterior_ = ini.ReadString(secao_, chave_, QString());
        ini.WriteString(secao_, chave_, valor_);
        ini.UpdateFile();
    }
    ~AjusteIni() {
        try {
            rtl::TMemIniFile ini(arquivo_);
            if (ini.ReadString(secao_, chave_, QString()) != valor_) return;
            if (existia_)
                ini.WriteString(secao_, chave_, anterior_);
            else
                ini.DeleteKey(secao_, chave_);
            ini.UpdateFile();
        } catch (...) {
            // Ending anyway: a file that cannot be written keeps the run's value.
        }
    }
    AjusteIni(const AjusteIni&) = delete;
    AjusteIni& operator=(const AjusteIni&) = delete;

  private:
    QString arquivo_, secao_, chave_, valor_, anterior_;
    bool existia_ = false;
};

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

// SIGINT and SIGTERM only mark the run to end: a tool that takes them while it starts still ends through
// AguardaFim, putting back what it set.
inline void InstalaSinais() {
    std::signal(SIGINT, [](int) { interrompido = 1; });
    std::signal(SIGTERM, [](int) { interrompido = 1; });
}

// Returns on SIGINT, SIGTERM or the end of the standard input.
inline void AguardaFim() {
    InstalaSinais();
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
