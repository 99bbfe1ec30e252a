#include "platform/textprint/Saida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>

#include "platform/rtl/Exceptions.h"

namespace textprint {

namespace {
QString& OpcaoHost() {
    static QString pasta;
    return pasta;
}

void EnviaPorLp(const QByteArray& bytes, const QString& fila, const QString& titulo) {
    QStringList args;
    if (!fila.isEmpty()) args << QStringLiteral("-d") << fila;
    args << QStringLiteral("-o") << QStringLiteral("raw");
    if (!titulo.isEmpty()) args << QStringLiteral("-t") << titulo;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(10000))
        throw rtl::Exception(QStringLiteral("Não foi possível acionar o gerenciador de impressão (lp)."));
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString erro = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw rtl::Exception(QStringLiteral("Falha ao enviar a impressão para a impressora %1: %2")
                                 .arg(fila.isEmpty() ? QStringLiteral("padrão") : fila, erro));
    }
}
}  // namespace

void DefinePastaSaida(const QString& pasta) {
    OpcaoHost() = pasta;
}

QString PastaSaida() {
    if (!OpcaoHost().isEmpty()) return OpcaoHost();
    return qEnvironmentVariable("CORVANA_PRINT_DIR");
}

namespace {
std::function<void(const std::exception&)>& Tratador() {
    static std::function<void(const std::exception&)> tratador;
    return tratador;
}
}  // namespace

void DefineTratadorErro(std::function<void(const std::exception&)> tratador) {
    Tratador() = std::move(tratador);
}

void TrataErro(QWidget* janela, const std::exception& erro) {
    if (Tratador())
        Tratador()(erro);
    else if (SemInteracao())
        qWarning("%s", erro.what());
    else
        QMessageBox::critical(janela, QStringLiteral(".:: Erro ::."), QString::fromUtf8(erro.what()));
}

bool SemInteracao() {
    if (!PastaSaida().isEmpty()) return true;
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

QString ProximoNomeSaida(const QString& base) {
    const QString pasta = PastaSaida();
    QDir().mkpath(pasta);
    QString limpo = base;
    limpo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    if (limpo.isEmpty()) limpo = QStringLiteral("impressao");
    const QDir dir(pasta);
    for (int n = 1;; ++n) {
        const QString nome = QStringLiteral("%1-%2").arg(limpo).arg(n, 4, 10, QLatin1Char('0'));
        if (dir.entryList({nome + QStringLiteral(".*")}, QDir::Files).isEmpty()) return dir.filePath(nome);
    }
}

QString CaminhoDaPorta(const QString& porta) {
    const QString p = porta.trimmed();
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression com(QStringLiteral("^COM([1-9])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (auto m = lpt.match(p); m.hasMatch())
        return QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1);
    if (auto m = com.match(p); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (p.compare(QStringLiteral("PRN"), Qt::CaseInsensitive) == 0) return QStringLiteral("/dev/lp0");
    // Only device files: a port name read from the configuration must not turn into any file path.
    if (p.startsWith(QStringLiteral("/dev/")) && !p.contains(QStringLiteral(".."))) return p;
    return QString();
}

void EnviaBytes(const QByteArray& bytes, bool gerenciador, const QString& impressora, const QString& porta,
                const QString& titulo) {
    const QString p = porta.trimmed();
    // A shared printer ("\\server\queue") is a print-manager queue here.
    if (p.startsWith(QStringLiteral("\\\\"))) {
        EnviaPorLp(bytes, p.section(QLatin1Char('\\'), -1), titulo);
        return;
    }
    if (gerenciador || p.isEmpty()) {
        EnviaPorLp(bytes, impressora, titulo);
        return;
    }
    const QString caminho = CaminhoDaPorta(p);
    if (caminho.isEmpty()) throw rtl::Exception(QStringLiteral("Porta de impressão inválida: %1").arg(porta));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size() || !f.flush())
        throw rtl::Exception(
            QStringLiteral("Não foi possível imprimir na porta %1: %2").arg(porta, f.errorString()));
}

}  // namespace textprint
