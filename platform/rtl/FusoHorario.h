#pragma once
// The moments a fiscal document carries: the current instant as the clock of the issuer's state shows
// it, whatever zone the workstation or the database server is in, and the moments kept in the database
// written with that state's offset. Brazilian states keep one fixed offset all year (no daylight saving).

#include <QDateTime>
#include <QString>

namespace rtl {

// The offset of a state as its documents write it ("-04:00" for MS, "-03:00" for SP, "-05:00" for AC);
// "-03:00" (Brasília) for an unknown state. Used where the state's row carries no offset.
QString FusoDaUF(const QString& uf);
// The same by the state's IBGE code, as an access key begins ("50" MS, "35" SP).
QString FusoDoCodigoUF(const QString& cUF);

// Seconds east of UTC of an offset text: "-04:00", "-0400", "-04", "+09:00" or "Z". An empty or
// unreadable text is Brasília's -03:00 (ok false when it was unreadable).
int SegundosDoFuso(const QString& fuso, bool* ok = nullptr);
// The offset as a document writes it: sign, two digits of hours, colon, two digits of minutes.
QString FusoNormalizado(const QString& fuso);

// An instant as the clock of a place in that offset shows it: date() and time() are that clock.
QDateTime NoFuso(const QDateTime& instante, const QString& fuso);
// The current instant in that offset.
QDateTime AgoraNoFuso(const QString& fuso);

// "yyyy-MM-ddTHH:mm:ss" of the current instant in the offset, without the offset (the event calls
// that take the offset apart), and with it appended ("2026-12-31T09:27:42-04:00").
QString DataHoraNoFuso(const QString& fuso);
QString DataHoraComFuso(const QString& fuso);
// An instant written in the offset, with the offset appended.
QString DataHoraComFuso(const QDateTime& instante, const QString& fuso);

// A moment kept in the database (the clock of the issuer's state, no zone) written with the state's
// offset: the kept date and time stay as they are.
QString GuardadoComFuso(const QDateTime& guardado, const QString& fuso);

// A document's moment text ("2026-12-31T10:30:35-03:00", the offset optional) read as the instant it
// names; a text without offset is taken in `fusoSemZona`. Invalid when the text holds no date-time.
QDateTime InstanteDoTexto(const QString& texto, const QString& fusoSemZona);
// The same moment as the clock of the issuer's state shows it, as the database keeps it; and as the
// screens and prints show it ("dd/MM/yyyy HH:mm:ss"; the text as given when it is no date-time).
QDateTime ParedeNoFuso(const QString& texto, const QString& fuso);
QString FormataNoFuso(const QString& texto, const QString& fuso);
// The issue moment of a document sent now, from its kept one (text as FormataNoFuso reads it): a
// document dated today (on the clock of the issuer's state or on the machine's) is issued at the current
// instant; one dated another day keeps its moment. Both written in the state's offset `fuso`.
QString EmissaoComFuso(const QString& guardado, const QString& fuso);
// The day a document kept with that day is issued on: a document dated today (on the clock of the
// issuer's state or on the machine's, which differ for some hours of every day when the machine keeps
// another zone) is issued today on the state's clock; one dated another day, on that day. Its access key
// carries that day's year and month, as its issue moment does.
QDate DiaDeEmissao(const QDate& guardado, const QString& fuso);
// The same for a document of that access key: its state is the key's first two digits.
QDate DiaDeEmissaoDaChave(const QDate& guardado, const QString& chave);

// The offset a document's moment text carries ("-04:00"), empty when it carries none.
QString FusoDoTexto(const QString& texto);

}  // namespace rtl
