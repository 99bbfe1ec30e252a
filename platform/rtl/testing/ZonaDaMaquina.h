#pragma once
// Tests: runs a block with the machine's zone set to another one (TZ), and puts the old zone back.

#include "platform/rtl/Relogio.h"
#include <QByteArray>
#include <QString>
#include <ctime>
#include <time.h>

#include <QtGlobal>

namespace rtl::testing {

class ZonaDaMaquina {
public:
    explicit ZonaDaMaquina(const char* zona)
        : tinha_(qEnvironmentVariableIsSet("TZ")), anterior_(qgetenv("TZ")) {
        qputenv("TZ", zona);
        tzset();
    }
    ~ZonaDaMaquina() {
        if (tinha_)
            qputenv("TZ", anterior_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZonaDaMaquina(const ZonaDaMaquina&) = delete;
    ZonaDaMaquina& operator=(const ZonaDaMaquina&) = delete;

private:
    bool tinha_;
    QByteArray anterior_;
};

// The zones the moment tests run under: the demo's machine clock and one far from Brazil.
inline const char* const kZonasDeTeste[] = {"UTC", "Asia/Tokyo"};

// "yyyy-mm-ddThh:mm:ss" of a count of seconds since 1970 seen in an offset east of UTC, from the C
// library's calendar (no Qt), so a test's expected text does not come from the routine it checks.
inline QString ParedeDoSegundo(std::time_t segundos, int leste) {
    const std::time_t t = segundos + leste;
    std::tm partes{};
    gmtime_r(&t, &partes);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%S", &partes);
    return QString::fromLatin1(texto);
}

// The text is the current moment (within a few seconds) on the clock of a place `leste` seconds east of
// UTC, as "yyyy-mm-ddThh:mm:ss" followed by `sufixo` (an offset, or nothing).
// The current second of the installation's clock (the machine's, unless the tests moved it), as
// std::time counts it.
inline std::time_t SegundoDoRelogio() {
    return std::time_t(rtl::AgoraUtc().toSecsSinceEpoch());
}

inline bool EAgoraNoRelogio(const QString& texto, int leste, const QString& sufixo = QString()) {
    const std::time_t agora = SegundoDoRelogio();
    for (std::time_t s = agora - 3; s <= agora + 1; ++s)
        if (texto == ParedeDoSegundo(s, leste) + sufixo) return true;
    return false;
}

}  // namespace rtl::testing
