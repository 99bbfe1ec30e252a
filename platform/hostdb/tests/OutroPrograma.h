#pragma once
// Another program on the test's installation file: a hostdb-sql process (its path given by the build as
// CORVANA_HOSTDB_SQL) running a script from its standard input, with the installation's lock wait (30 s)
// unless lockWaitMs says otherwise, and telling on its standard error when it starts waiting for the write
// lock when `notice` is asked.

#include <QProcess>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

#include "platform/hostdb/Connection.h"

namespace hostdb::testes {

inline std::unique_ptr<QProcess> startProgram(const QString& program, const QString& path, const QString& script,
                                              int lockWaitMs = -1, bool notice = false) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (lockWaitMs >= 0)
        env.insert(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_MS"), QString::number(lockWaitMs));
    else
        env.remove(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_MS"));
    if (notice)
        env.insert(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_NOTICE"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_NOTICE"));
    p->setProcessEnvironment(env);
    p->start(program, {QStringLiteral("--db"), path});
    if (!p->waitForStarted()) return p;
    // Handed over now, not when the test next waits on this process: programs started together run
    // together.
    p->write(script.toUtf8());
    while (p->bytesToWrite() > 0 && p->waitForBytesWritten(30000)) {
    }
    p->closeWriteChannel();
    return p;
}

struct Ended {
    int exitCode = -1;
    QString out, err;
};

// A guard, not a wait: the tool ends as soon as its script does.
inline Ended waitEnd(QProcess& p, int guardMs = 300000) {
    Ended e;
    // One that ended already (its output read while it ran) is not waited for.
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(guardMs)) {
        p.kill();
        p.waitForFinished();
        e.err = QStringLiteral("did not end");
        return e;
    }
    e.exitCode = p.exitCode();
    e.out = QString::fromUtf8(p.readAllStandardOutput());
    e.err = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// The first column of every row the statement reads, as numbers.
inline QList<qint64> numbersOf(Connection& c, const QString& sql) {
    QList<qint64> n;
    auto st = c.prepare(sql);
    st->execute();
    while (st->next()) n << st->value(0).toLongLong();
    return n;
}

}  // namespace hostdb::testes
