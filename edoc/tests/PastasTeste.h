#pragma once
// The host program's folder (CORVANA_HOST_DIR) and the user's temporary folder (TMPDIR) pointed at a
// fresh folder for one test, and put back afterwards: the component back end reads and writes its ini
// files there.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class PastasTeste {
  public:
    PastasTeste()
        : hostAnterior_(qgetenv("CORVANA_HOST_DIR")),
          tempAnterior_(qgetenv("TMPDIR")),
          tinhaHost_(qEnvironmentVariableIsSet("CORVANA_HOST_DIR")),
          tinhaTemp_(qEnvironmentVariableIsSet("TMPDIR")) {
        QDir(pasta_.path()).mkpath(QStringLiteral("host"));
        QDir(pasta_.path()).mkpath(QStringLiteral("temp"));
        qputenv("CORVANA_HOST_DIR", Host().toUtf8());
        qputenv("TMPDIR", Temp().toUtf8());
    }
    ~PastasTeste() {
        Restaura("CORVANA_HOST_DIR", tinhaHost_, hostAnterior_);
        Restaura("TMPDIR", tinhaTemp_, tempAnterior_);
    }
    PastasTeste(const PastasTeste&) = delete;
    PastasTeste& operator=(const PastasTeste&) = delete;

    QString Host() const { return QDir(pasta_.path()).filePath(QStringLiteral("host")); }
    QString Temp() const { return QDir(pasta_.path()).filePath(QStringLiteral("temp")); }
    QString NoHost(const QString& nome) const { return QDir(Host()).filePath(nome); }
    QString NoTemp(const QString& nome) const { return QDir(Temp()).filePath(nome); }

    static void Escreve(const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(conteudo);
    }
    static QByteArray Le(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private:
    static void Restaura(const char* nome, bool tinha, const QByteArray& valor) {
        if (tinha)
            qputenv(nome, valor);
        else
            qunsetenv(nome);
    }
    QTemporaryDir pasta_;
    QByteArray hostAnterior_, tempAnterior_;
    bool tinhaHost_, tinhaTemp_;
};

// The print output folder set for a scope, the one before put back.
struct SaidaImpressao {
    explicit SaidaImpressao(const QString& pasta)
        : antes(qgetenv("CORVANA_PRINT_DIR")), havia(qEnvironmentVariableIsSet("CORVANA_PRINT_DIR")) {
        qputenv("CORVANA_PRINT_DIR", pasta.toUtf8());
    }
    ~SaidaImpressao() {
        if (havia)
            qputenv("CORVANA_PRINT_DIR", antes);
        else
            qunsetenv("CORVANA_PRINT_DIR");
    }
    QByteArray antes;
    bool havia;
};
