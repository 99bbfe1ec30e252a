#pragma once
// The clock every date and moment of the system is read from: the workstation's, as the host program
// runs it. CORVANA_RELOGIO starts it at another instant, from which it runs on at the real pace: an ISO
// instant ("2027-01-01T00:15:00Z"), or "virada" for a quarter past midnight (UTC) of the latest first
// day of a month, when a machine on UTC is in the new month and Brazil still in the old one. The tests
// walk a clerk's day through that turn with it.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace rtl {

// The current instant (UTC) and the machine's local clock.
QDateTime AgoraUtc();
QDateTime AgoraLocal();
QDate HojeNaMaquina();

// The clock started at `inicio` from now on (an invalid one: back to the machine's or the setting's).
void DefineInicioDoRelogio(const QDateTime& inicio);

// The instant a setting's text names (an ISO instant, or "virada" as above, taken from `agora`);
// invalid when it names none.
QDateTime InicioDoTexto(const QString& texto, const QDateTime& agora);

}  // namespace rtl
