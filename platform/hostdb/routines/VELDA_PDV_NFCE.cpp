// The point of sale's small functions the coupon documents use: amounts and dates in the layout's
// form, the payment indicator of a coupon, situation texts, the contingency date and digits of a text.

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Typed values pass through, a plain date becoming midnight; anything else is parsed as text. Text
// that fits no format yields an invalid QDateTime, so callers must test isValid():
// FORMAT_DATE_NFCE answers Null for it, FORMAT_DATE_PDV raises an error.
QDateTime ComoDataHora(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString texto = v.toString().trimmed();
    // A format has to match the whole text: "05/03/2024" fails the first three and is read by the
    // fourth as 5 March, midnight.
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy",
                                "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(texto, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return {};
}

// The comparison is exact, so the caller trims and uppercases first. An unknown letter gives an
// empty string, which DESCRICAO_SITUACAO turns into Null.
QString DescricaoSituacaoCupom(const QString& letra) {
    if (letra == QLatin1String("D")) return QStringLiteral("Em Digitação");
    if (letra == QLatin1String("P")) return QStringLiteral("Processamento");
    if (letra == QLatin1String("A")) return QStringLiteral("Autorizada");
    if (letra == QLatin1String("G")) return QStringLiteral("Denegada");
    if (letra == QLatin1String("C")) return QStringLiteral("Cancelada");
    if (letra == QLatin1String("B")) return QStringLiteral("Não Transmitida");
    if (letra == QLatin1String("I")) return QStringLiteral("Ignorada");
    if (letra == QLatin1String("R")) return QStringLiteral("Registrada");
    return {};
}

const RoutineRegistrar registrar{
    // Dot decimal with that many decimals, rounded half away from zero.
    function("VELDA_PDV.FORMAT_VALOR_NFCE", {in("P_VALOR"), inDefault("P_CASAS", 2)},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 // The declared default does not cover a Null passed explicitly, so 2 is applied
                 // here as well.
                 const int casas = a[1].isValid() && !a[1].isNull() ? a[1].toInt() : 2;
                 const double valor = a[0].isValid() && !a[0].isNull() ? a[0].toDouble() : 0.0;
                 const double escala = std::pow(10.0, casas);
                 // The small nudge away from zero makes up for binary fractions: 1.005 * 100 is
                 // held as 100.49999..., which would round to 100; with the nudge it gives 101,
                 // hence "1.01", and -1.005 gives "-1.01".
                 const double arredondado = std::round(valor * escala + (valor >= 0 ? 1e-9 : -1e-9)) / escala;
                 return QString::number(arredondado, 'f', casas);
             }),
    // "yyyy-mm-ddThh:mi:ss" and the offset of the clock's time zone at that moment ("-03:00").
    function("VELDA_PDV.FORMAT_DATE_NFCE", {in("P_DATA")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 const QDateTime d = ComoDataHora(a[0]);
                 if (!d.isValid()) return {};
                 // Rebuilding from date and time drops any zone the value carried, so the offset
                 // is the local one on that very date, daylight saving included. An offset of
                 // -10800 seconds becomes 180 minutes and prints as "-03:00"; the sign is written
                 // apart, hence the absolute value below.
                 const int deslocamento = QDateTime(d.date(), d.time()).offsetFromUtc();
                 const int minutos = std::abs(deslocamento) / 60;
                 return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                        QString::asprintf("%c%02d:%02d", deslocamento < 0 ? '-' : '+', minutos / 60, minutos % 60);
             }),
    // 0 when every receipt of the coupon is cash (SEFAZ code 01), 1 otherwise.
    function("VELDA_PDV.RETORNA_FORMA_PGTO_NFCE", {in("P_ID_CUPOM")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("ID"), a[0]}};
                 // A receipt whose payment form is missing or has no code counts as not cash: the
                 // outer join keeps it and NVL makes it comparable, where a bare Null would drop
                 // out of the count. Cash plus card gives 1; a coupon without receipts gives 0.
                 const QVariant outros = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA_PDV.CUPOM_RECEBIMENTO R LEFT JOIN "
                                    "VELDA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
                                    "WHERE R.ID_CUPOM = :ID AND NVL(F.CODIGO_FORMA_PGTO_SEFAZ, 'XX') <> '01'"),
                     b);
                 return outros.toInt() == 0 ? 0 : 1;
             }),
    function("VELDA_PDV.DESCRICAO_SITUACAO", {in("P_SITUACAO")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 const QString texto = DescricaoSituacaoCupom(a[0].toString().trimmed().toUpper());
                 return texto.isEmpty() ? QVariant() : QVariant(texto);
             }),
    // The point of sale's date-time text "dd/mm/yyyy hh:mi:ss" as a date.
    function("VELDA_PDV.FORMAT_DATE_PDV", {in("P_DATA")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull() || a[0].toString().trimmed().isEmpty()) return {};
                 const QDateTime d = ComoDataHora(a[0]);
                 // Blank input has already returned Null; text that cannot be read, such as
                 // "31/02/2024", raises this one error whatever part of it is wrong.
                 if (!d.isValid()) throw rtl::EDBEngineError(1843, QStringLiteral("ORA-01843: not a valid month"));
                 return d;
             }),
    function("VELDA_PDV.SO_NUMERO", {in("P_TEXTO")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 QString digitos;
                 // Only ASCII digits pass, and the result stays text, so leading zeros survive:
                 // "012.345-6" gives "0123456".
                 for (const QChar ch : a[0].toString())
                     if (ch >= u'0' && ch <= u'9') digitos += ch;
                 // Text without digits answers Null, not an empty string.
                 if (digitos.isEmpty()) return {};
                 return digitos;
             }),
};

}  // namespace
}  // namespace hostdb::routines
