/*
 * Holds one offset in milliseconds between the machine's clock and the program's and adds it at
 * each reading, so a shifted clock still runs at real speed. AgoraUtc takes the offset from the
 * environment on first use unless DefineInicioDoRelogio has set it; both work on the same state
 * under its mutex. The local time and date derive from AgoraUtc.
 */
#include "platform/rtl/Relogio.h"

#include <QTimeZone>
#include <mutex>

namespace rtl {
namespace {

// Where the clock stands against the machine's: the difference, fixed once.
struct Deslocamento {
    std::mutex m;
    bool lido = false;
    qint64 ms = 0;
};

Deslocamento& Atual() {
    static Deslocamento d;
    return d;
}

// Returns 0, the machine's own time, both for a blank variable and for text that names no instant.
qint64 DoAmbiente() {
    const QString texto = qEnvironmentVariable("CORVANA_RELOGIO").trimmed();
    if (texto.isEmpty()) return 0;
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const QDateTime inicio = InicioDoTexto(texto, agora);
    return inicio.isValid() ? agora.msecsTo(inicio) : 0;
}

}  // namespace

QDateTime InicioDoTexto(const QString& texto, const QDateTime& agora) {
    const QString t = texto.trimmed();
    if (t.compare(QLatin1String("virada"), Qt::CaseInsensitive) == 0) {
        const QDate hoje = agora.toUTC().date();
        QDateTime virada(QDate(hoje.year(), hoje.month(), 1), QTime(0, 15), Qt::UTC);
        // At 00:10 on 1 March the quarter past has not come yet, so the result is 1 February
        // 00:15.
        if (virada > agora) virada = virada.addMonths(-1);
        return virada;
    }
    // ISO text without an offset or "Z" is read as local time before the conversion to UTC.
    const QDateTime lido = QDateTime::fromString(t, Qt::ISODate);
    return lido.isValid() ? lido.toUTC() : QDateTime();
}

QDateTime AgoraUtc() {
    Deslocamento& d = Atual();
    qint64 ms;
    {
        std::lock_guard lock(d.m);
        if (!d.lido) {
            d.ms = DoAmbiente();
            d.lido = true;
        }
        ms = d.ms;
    }
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    return ms ? agora.addMSecs(ms) : agora;
}

QDateTime AgoraLocal() {
    return AgoraUtc().toLocalTime();
}

QDate HojeNaMaquina() {
    return AgoraLocal().date();
}

void DefineInicioDoRelogio(const QDateTime& inicio) {
    Deslocamento& d = Atual();
    std::lock_guard lock(d.m);
    if (inicio.isValid()) {
        d.ms = QDateTime::currentDateTimeUtc().msecsTo(inicio);
        // Marks the offset as settled, so AgoraUtc does not replace it with the environment's.
        d.lido = true;
    } else
        d.lido = false;
}

}  // namespace rtl
