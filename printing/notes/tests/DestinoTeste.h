#pragma once
// Where a test's print goes: no output folder and no print manager (lp missing from PATH), an output
// folder that cannot be made (a file stands where its parent should be), or a folder that takes the job.
// Or the check passes and the hand-over fails after it: a print manager whose lp refuses the job (exit
// 1), a folder whose disk fills while the job's files are written. PATH, CORVANA_PRINT_DIR, the output
// folder and the write failure are put back afterwards.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/textprint/Saida.h"

enum class Destino { SemGerenciador, PastaImpossivel, Pasta, LpRecusa, PastaCheia };

inline const char* NomeDestino(Destino d) {
    switch (d) {
        case Destino::SemGerenciador:
            return "SemGerenciador";
        case Destino::PastaImpossivel:
            return "PastaImpossivel";
        case Destino::LpRecusa:
            return "LpRecusa";
        case Destino::PastaCheia:
            return "PastaCheia";
        case Destino::Pasta:
            break;
    }
    return "Pasta";
}

class TDestinoTeste {
  public:
    explicit TDestinoTeste(Destino destino)
        : path_(qgetenv("PATH")), ambiente_(qgetenv("CORVANA_PRINT_DIR")), pastaAnterior_(textprint::PastaSaida()) {
        qunsetenv("CORVANA_PRINT_DIR");
        switch (destino) {
            case Destino::SemGerenciador:
                qputenv("PATH", raiz_.path().toUtf8());
                textprint::DefinePastaSaida(QString());
                break;
            case Destino::PastaImpossivel: {
                QFile bloqueio(raiz_.filePath(QStringLiteral("arquivo")));
                bloqueio.open(QIODevice::WriteOnly);
                bloqueio.close();
                pasta_ = raiz_.filePath(QStringLiteral("arquivo/saida"));
                textprint::DefinePastaSaida(pasta_);
                break;
            }
            case Destino::Pasta:
                pasta_ = raiz_.filePath(QStringLiteral("saida"));
                textprint::DefinePastaSaida(pasta_);
                break;
            case Destino::LpRecusa:
                // lpstat knows the default queue; lp takes the bytes and refuses the job.
                Programa(QStringLiteral("lpstat"), "echo 'system default destination: fila'\nexit 0\n");
                Programa(QStringLiteral("lp"), "/bin/cat >/dev/null\necho 'lp: Error - Printer not accepting jobs.' >&2\nexit 1\n");
                qputenv("PATH", raiz_.path().toUtf8());
                textprint::DefinePastaSaida(QString());
                break;
            case Destino::PastaCheia:
                pasta_ = raiz_.filePath(QStringLiteral("saida"));
                textprint::DefinePastaSaida(pasta_);
                textprint::DefineFalhaGravacao(QStringLiteral("No space left on device"));
                break;
        }
    }
    ~TDestinoTeste() {
        qputenv("PATH", path_);
        if (ambiente_.isNull())
            qunsetenv("CORVANA_PRINT_DIR");
        else
            qputenv("CORVANA_PRINT_DIR", ambiente_);
        textprint::DefinePastaSaida(pastaAnterior_);
        textprint::DefineFalhaGravacao(QString());
    }
    TDestinoTeste(const TDestinoTeste&) = delete;
    TDestinoTeste& operator=(const TDestinoTeste&) = delete;

    const QString& Pasta() const { return pasta_; }
    // The files the print left in the folder.
    QStringList Arquivos() const {
        return pasta_.isEmpty() ? QStringList() : QDir(pasta_).entryList(QDir::Files, QDir::Name);
    }

  private:
    void Programa(const QString& nome, const char* corpo) {
        QFile f(raiz_.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("#!/bin/sh\n") + corpo);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QByteArray path_, ambiente_;
    QString pastaAnterior_;
    QTemporaryDir raiz_;
    QString pasta_;
};
