#pragma once
// Where a test's print goes: no output folder and no print manager (lp missing from PATH), an output
// folder that cannot be made (a file stands where its parent should be), or a folder that takes the job.
// PATH, CORVANA_PRINT_DIR and the output folder are put back afterwards.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/textprint/Saida.h"

enum class Destino { SemGerenciador, PastaImpossivel, Pasta };

inline const char* NomeDestino(Destino d) {
    switch (d) {
        case Destino::SemGerenciador:
            return "SemGerenciador";
        case Destino::PastaImpossivel:
            return "PastaImpossivel";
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
        }
    }
    ~TDestinoTeste() {
        qputenv("PATH", path_);
        if (ambiente_.isNull())
            qunsetenv("CORVANA_PRINT_DIR");
        else
            qputenv("CORVANA_PRINT_DIR", ambiente_);
        textprint::DefinePastaSaida(pastaAnterior_);
    }
    TDestinoTeste(const TDestinoTeste&) = delete;
    TDestinoTeste& operator=(const TDestinoTeste&) = delete;

    const QString& Pasta() const { return pasta_; }
    // The files the print left in the folder.
    QStringList Arquivos() const {
        return pasta_.isEmpty() ? QStringList() : QDir(pasta_).entryList(QDir::Files, QDir::Name);
    }

  private:
    QByteArray path_, ambiente_;
    QString pastaAnterior_;
    QTemporaryDir raiz_;
    QString pasta_;
};
