/*
 * Turns offset texts into seconds and moves moments between UTC and the clock of such an offset.
 * SegundosDoFuso does the reading for both the conversion and the written suffix, so a text it
 * falls back on gives -03:00 in both. Document texts go through one pattern, become a UTC instant
 * and from there the clock of the wanted offset. The issue-date routines build on this, comparing
 * kept days with today in the state and on the machine.
 */
#include "platform/rtl/FusoHorario.h"

#include <QRegularExpression>
#include <cstdlib>
#include <QTimeZone>
#include "platform/rtl/Relogio.h"

namespace rtl {

namespace {

constexpr int kBrasilia = -3 * 3600;

// The zone is a fixed number of seconds from UTC, so no daylight-saving change moves a converted
// time.
QTimeZone Zona(const QString& fuso) {
    return QTimeZone(SegundosDoFuso(fuso));
}

}  // namespace

QString FusoDaUF(const QString& uf) {
    const QString u = uf.trimmed().toUpper();
    if (u == QLatin1String("AC")) return QStringLiteral("-05:00");
    if (u == QLatin1String("MS") || u == QLatin1String("MT") || u == QLatin1String("RO") ||
        u == QLatin1String("RR") || u == QLatin1String("AM"))
        return QStringLiteral("-04:00");
    return QStringLiteral("-03:00");
}

QString FusoDoCodigoUF(const QString& cUF) {
    // Text that is not a number becomes 0 and so falls through to -03:00.
    const int codigo = cUF.trimmed().toInt();
    if (codigo == 12) return QStringLiteral("-05:00");                                 // AC
    if (codigo == 11 || codigo == 13 || codigo == 14 || codigo == 50 || codigo == 51)  // RO AM RR MS MT
        return QStringLiteral("-04:00");
    return QStringLiteral("-03:00");
}

int SegundosDoFuso(const QString& fuso, bool* ok) {
    static const QRegularExpression forma(QStringLiteral("^([+-])(\\d{2}):?(\\d{2})?$"));
    const QString f = fuso.trimmed();
    if (ok) *ok = true;
    if (f.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) return 0;
    const QRegularExpressionMatch m = forma.match(f);
    if (!m.hasMatch()) {
        if (ok) *ok = f.isEmpty();
        return kBrasilia;
    }
    // Missing minutes are captured as empty text, which toInt reads as 0. "-04:30" gives 4 * 3600
    // + 30 * 60 = 16200, returned as -16200.
    const int segundos = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
    return m.captured(1) == QLatin1String("-") ? -segundos : segundos;
}

QString FusoNormalizado(const QString& fuso) {
    const int s = SegundosDoFuso(fuso);
    // The sign is taken off before dividing, or the remainder would be negative too: -16200 gives
    // 270 minutes, then 4 and 30, written "-04:30".
    const int minutos = std::abs(s) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(s < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QDateTime NoFuso(const QDateTime& instante, const QString& fuso) {
    if (!instante.isValid()) return QDateTime();
    QDateTime r = instante.toTimeZone(Zona(fuso));
    // Documents carry whole seconds.
    return r.addMSecs(-r.time().msec());
}

QDateTime AgoraNoFuso(const QString& fuso) {
    return NoFuso(rtl::AgoraUtc(), fuso);
}

QString DataHoraNoFuso(const QString& fuso) {
    return AgoraNoFuso(fuso).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString DataHoraComFuso(const QString& fuso) {
    return DataHoraComFuso(rtl::AgoraUtc(), fuso);
}

QString DataHoraComFuso(const QDateTime& instante, const QString& fuso) {
    if (!instante.isValid()) return QString();
    return NoFuso(instante, fuso).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + FusoNormalizado(fuso);
}

QString GuardadoComFuso(const QDateTime& guardado, const QString& fuso) {
    if (!guardado.isValid()) return QString();
    // Date and time are read directly; going through NoFuso would shift them by whatever zone the
    // QDateTime carries.
    return guardado.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           guardado.time().toString(QStringLiteral("HH:mm:ss")) + FusoNormalizado(fuso);
}

namespace {

const QRegularExpression& FormaDoMomento() {
    // Nothing anchors the end, so text after the moment is ignored; a fraction of a second is
    // matched but dropped. Group 7 is the optional offset.
    static const QRegularExpression forma(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{2})-(\\d{2})[T ](\\d{2}):(\\d{2}):(\\d{2})(?:[.,]\\d+)?\\s*(Z|[+-]\\d{2}(?::?\\d{2})?)?"));
    return forma;
}

}  // namespace

QString FusoDoTexto(const QString& texto) {
    const QRegularExpressionMatch m = FormaDoMomento().match(texto);
    return m.hasMatch() && !m.captured(7).isEmpty() ? FusoNormalizado(m.captured(7)) : QString();
}

QDateTime InstanteDoTexto(const QString& texto, const QString& fusoSemZona) {
    const QRegularExpressionMatch m = FormaDoMomento().match(texto);
    if (!m.hasMatch()) return QDateTime();
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks digits only; a 31 February or an hour 25 is turned away here.
    if (!d.isValid() || !t.isValid()) return QDateTime();
    const QString fuso = m.captured(7).isEmpty() ? fusoSemZona : m.captured(7);
    return QDateTime(d, t, Zona(fuso)).toUTC();
}

QDateTime ParedeNoFuso(const QString& texto, const QString& fuso) {
    return NoFuso(InstanteDoTexto(texto, fuso), fuso);
}

QString FormataNoFuso(const QString& texto, const QString& fuso) {
    const QDateTime d = ParedeNoFuso(texto, fuso);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : texto;
}

QDate DiaDeEmissao(const QDate& guardado, const QString& fuso) {
    const QDate hojeNoEstado = AgoraNoFuso(fuso).date();
    // When it is 00:30 on 1 January on a machine at -03:00, a state at -04:00 still has 31
    // December: a document kept with either day gets 31 December.
    if (guardado == hojeNoEstado || guardado == HojeNaMaquina()) return hojeNoEstado;
    return guardado;
}

QDate DiaDeEmissaoDaChave(const QDate& guardado, const QString& chave) {
    return DiaDeEmissao(guardado, FusoDoCodigoUF(chave.left(2)));
}

QString EmissaoComFuso(const QString& guardado, const QString& fuso) {
    const QDateTime instante = InstanteDoTexto(guardado, fuso);
    if (!instante.isValid()) return guardado;
    // The day as written, before any conversion: a text with another offset can fall on a
    // different day in the state, and the test below accepts either as today.
    const QDate escrito = QDate::fromString(guardado.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate hojeNoEstado = AgoraNoFuso(fuso).date();
    if (NoFuso(instante, fuso).date() == hojeNoEstado || DiaDeEmissao(escrito, fuso) == hojeNoEstado)
        return DataHoraComFuso(AgoraUtc(), fuso);
    return DataHoraComFuso(instante, fuso);
}

}  // namespace rtl
