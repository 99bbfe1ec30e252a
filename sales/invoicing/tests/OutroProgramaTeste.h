#pragma once
// Another clerk's program (the database tool) on the test's installation file, for the loading-position
// tests: it runs a script, tells on its standard error when it starts waiting for the write lock, and
// ends with the script.

#include <QProcess>
#include <QString>
#include <memory>

#include "platform/hostdb/tests/OutroPrograma.h"

namespace outro_programa {

inline const QString kEsperando = QStringLiteral("hostdb: waiting for another session's write lock");

inline std::unique_ptr<QProcess> Inicia(const QString& programa, const QString& arquivo, const QString& script) {
    return hostdb::testes::startProgram(programa, arquivo, script, 120000, true);
}

// Reads its standard error until it says it waits for the lock, or it ended without waiting.
inline QString AteEsperarOuTerminar(QProcess& p) {
    QString lido;
    p.setReadChannel(QProcess::StandardError);
    while (!lido.contains(kEsperando)) {
        const bool chegou = p.waitForReadyRead(120000);
        lido += QString::fromUtf8(p.readAllStandardError());
        if (!chegou) break;
    }
    return lido;
}

// A guard, not a wait: the tool ends as soon as its script does. Its standard error, whole.
inline QString Termina(QProcess& p, const QString& lido) {
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return lido + QStringLiteral("não terminou");
    }
    return lido + QString::fromUtf8(p.readAllStandardError()) +
           (p.exitCode() == 0 ? QString() : QStringLiteral(" (código %1)").arg(p.exitCode()));
}

}  // namespace outro_programa
