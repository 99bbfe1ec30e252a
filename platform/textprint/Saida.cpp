#include "platform/textprint/Saida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/rtl/Exceptions.h"

namespace textprint {

namespace {
QString SemLp() {
    return QStringLiteral("Não foi possível acionar o gerenciador de impressão (lp).");
}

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
    if (!lp.waitForStarted(10000)) throw rtl::Exception(SemLp());
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString erro = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw rtl::Exception(QStringLiteral("Falha ao enviar a impressão para a impressora %1: %2")
                                 .arg(fila.isEmpty() ? QStringLiteral("padrão") : fila, erro));
    }
}
}  // namespace

namespace {
QString& falhaGravacao() {
    static QString erro;
    return erro;
}
}  // namespace

void DefineFalhaGravacao(const QString& erro) {
    falhaGravacao() = erro;
}

QString FalhaGravacao() {
    return falhaGravacao();
}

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

QString ProximoNomeSaida(const QString& base, const QString& extensao) {
    const QString pasta = PastaSaida();
    QDir().mkpath(pasta);
    QString limpo = base;
    limpo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    if (limpo.isEmpty()) limpo = QStringLiteral("impressao");
    const QDir dir(pasta);
    // One listing of the folder: a folder that has gathered thousands of jobs is read once, not once per
    // number tried.
    QSet<QString> usados;
    for (const QString& arquivo : dir.entryList({limpo + QStringLiteral("-*.*")}, QDir::Files))
        usados.insert(arquivo.section(QLatin1Char('.'), 0, 0));
    for (int n = 1;; ++n) {
        const QString nome = QStringLiteral("%1-%2").arg(limpo).arg(n, 4, 10, QLatin1Char('0'));
        if (usados.contains(nome)) continue;
        const QString caminho = dir.filePath(nome);
        if (extensao.isEmpty()) return caminho;
        // The name is taken at once, by its first file created empty and only if it is not there yet:
        // two programs writing to one folder (two clerks, two test runs) never get the same name and
        // write over each other's job. A folder that takes no file leaves the error to the write.
        QFile reserva(caminho + extensao);
        if (reserva.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !reserva.exists()) return caminho;
    }
}

QString NovoArquivoSaida(const QString& base, const QString& extensao) {
    return ProximoNomeSaida(base, extensao) + extensao;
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

QString FilaDaPorta(const QString& porta) {
    const QString p = porta.trimmed();
    if (p.startsWith(QStringLiteral("\\\\"))) return p.section(QLatin1Char('\\'), -1);
    const QString caminho = CaminhoDaPorta(p);
    if (caminho.isEmpty()) {
        // Any other name is a queue of the print manager (never an option of lp: it starts with a letter
        // or digit and holds no blank).
        static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.@-]*$"));
        return nome.match(p).hasMatch() ? p : QString();
    }
    // The queue the print manager serves on that device, if any.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    if (!lpstat.waitForStarted(10000) || !lpstat.waitForFinished(10000)) return QString();
    static const QRegularExpression linha(QStringLiteral("^device for ([^:\\s]+):\\s*(\\S+)\\s*$"));
    for (const QString& l : QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = linha.match(l.trimmed());
        if (!m.hasMatch()) continue;
        const QString uri = m.captured(2);
        const QString dispositivo = uri.section(QLatin1Char(':'), 1).section(QLatin1Char('?'), 0, 0);
        if (dispositivo == caminho) return m.captured(1);
    }
    return QString();
}

namespace {

// Where raw bytes go: a print-manager queue (lp; empty: the default one) or a printer device.
struct Rota {
    bool gerenciador = true;
    QString fila;
    QString caminho;
};

Rota RotaDe(bool gerenciador, const QString& impressora, const QString& porta) {
    const QString p = porta.trimmed();
    // The printer chosen in the set-up dialog; else the one the port names (a layout may set the port per
    // document); else the default one.
    if (gerenciador) return {true, impressora.isEmpty() ? FilaDaPorta(p) : impressora, QString()};
    // A shared printer ("\\server\queue") is a print-manager queue here.
    if (p.startsWith(QStringLiteral("\\\\")) || p.isEmpty())
        return {true, p.isEmpty() ? impressora : FilaDaPorta(p), QString()};
    const QString caminho = CaminhoDaPorta(p);
    if (caminho.isEmpty()) throw rtl::Exception(QStringLiteral("Porta de impressão inválida: %1").arg(porta));
    return {false, QString(), caminho};
}

[[noreturn]] void FalhaPorta(const QString& porta, const QFile& f) {
    throw rtl::Exception(QStringLiteral("Não foi possível imprimir na porta %1: %2").arg(porta, f.errorString()));
}

void ConferePasta(const QString& pasta) {
    QDir().mkpath(pasta);
    // A file made and removed at once: what the job's own files will need of the folder.
    QTemporaryFile prova(QDir(pasta).filePath(QStringLiteral(".corvana-XXXXXX")));
    if (!QFileInfo(pasta).isDir() || !prova.open())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar na pasta de impressão %1: %2")
                                 .arg(pasta, QFileInfo(pasta).isDir() ? prova.errorString()
                                                                      : QStringLiteral("a pasta não existe")));
}

void ConfereFila(const QString& fila) {
    if (QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty()) throw rtl::Exception(SemLp());
    // The queue as the print manager knows it: lp would refuse a missing one (or no default) only once the
    // job is in its hands.
    QProcess lpstat;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    lpstat.setProcessEnvironment(ambiente);
    lpstat.start(QStringLiteral("lpstat"),
                 fila.isEmpty() ? QStringList{QStringLiteral("-d")} : QStringList{QStringLiteral("-a"), fila});
    if (!lpstat.waitForStarted(10000)) return;  // without lpstat the queue is left to lp
    if (!lpstat.waitForFinished(10000)) {
        lpstat.kill();
        lpstat.waitForFinished();
        return;
    }
    const QString nome = fila.isEmpty() ? QStringLiteral("padrão") : fila;
    const QString saida = QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    const QString erro = QString::fromLocal8Bit(lpstat.readAllStandardError()).trimmed();
    const auto falha = [&](const QString& motivo) {
        throw rtl::Exception(QStringLiteral("Falha ao enviar a impressão para a impressora %1: %2").arg(nome, motivo));
    };
    if (lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0)
        falha(erro.isEmpty() ? saida.trimmed() : erro);
    if (fila.isEmpty() && saida.contains(QStringLiteral("no system default destination")))
        falha(QStringLiteral("nenhuma impressora padrão definida."));
    if (!fila.isEmpty() && saida.contains(QStringLiteral("not accepting")))
        falha(QStringLiteral("a impressora não está aceitando trabalhos."));
}

}  // namespace

void EnviaBytes(const QByteArray& bytes, bool gerenciador, const QString& impressora, const QString& porta,
                const QString& titulo) {
    const Rota rota = RotaDe(gerenciador, impressora, porta);
    if (rota.gerenciador) {
        EnviaPorLp(bytes, rota.fila, titulo);
        return;
    }
    // Only a device that is there: a missing one must not become a file of that name.
    QFile f(rota.caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly) || f.write(bytes) != bytes.size() ||
        !f.flush())
        FalhaPorta(porta, f);
}

void ConfereDestino(bool gerenciador, const QString& impressora, const QString& porta) {
    const QString pasta = PastaSaida();
    if (!pasta.isEmpty()) {
        ConferePasta(pasta);
        return;
    }
    const Rota rota = RotaDe(gerenciador, impressora, porta);
    if (rota.gerenciador) {
        ConfereFila(rota.fila);
        return;
    }
    // Looked at, not opened: opening a device path that is not there would make a file of it.
    const QFileInfo dispositivo(rota.caminho);
    if (!dispositivo.exists())
        throw rtl::Exception(QStringLiteral("Não foi possível imprimir na porta %1: a porta não existe").arg(porta));
    if (!dispositivo.isWritable())
        throw rtl::Exception(QStringLiteral("Não foi possível imprimir na porta %1: sem permissão de escrita").arg(porta));
}

namespace {
ContadorTrabalhos& contadorTrabalhos() {
    static ContadorTrabalhos c;
    return c;
}
}  // namespace

ContadorTrabalhos DefineContadorTrabalhos(ContadorTrabalhos contador) {
    ContadorTrabalhos anterior = std::move(contadorTrabalhos());
    contadorTrabalhos() = std::move(contador);
    return anterior;
}

int TrabalhosNaFila(const QString& impressora) {
    if (contadorTrabalhos()) return contadorTrabalhos()(impressora);
    if (!PastaSaida().isEmpty()) return 0;
    QProcess lpstat;
    QStringList argumentos{QStringLiteral("-o")};
    if (!impressora.trimmed().isEmpty()) argumentos << impressora.trimmed();
    lpstat.start(QStringLiteral("lpstat"), argumentos);
    if (!lpstat.waitForFinished(5000) || lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0)
        return 0;
    int n = 0;
    for (const QByteArray& linha : lpstat.readAllStandardOutput().split('\n'))
        if (!linha.trimmed().isEmpty()) ++n;
    return n;
}

}  // namespace textprint
