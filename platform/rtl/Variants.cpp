/*
 * Converts QVariant values to text, numbers and date-times by sorting their type id into integer,
 * real, text, Boolean and date kinds. Null is settled first: VarToStr gives an empty string, while
 * the numeric and date conversions throw through CastError. Text goes through the SysUtils parsers
 * and so follows the session's format settings.
 */
#include "platform/rtl/Variants.h"

#include <cmath>

#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"

namespace rtl {

namespace {

// Bool is left out on purpose of the numeric kinds: the conversions map it separately, and
// VarIsNumeric is false for it.
bool IsIntegerType(int id) {
    switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

bool IsRealType(int id) {
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool IsTextType(int id) {
    return id == QMetaType::QString || id == QMetaType::QChar || id == QMetaType::QByteArray;
}

QString TypeName(const QVariant& value) {
    // Tested before the type id, because a typed variant without a value still carries the id of
    // its type.
    if (VarIsNull(value)) return QStringLiteral("Null");
    const int id = value.metaType().id();
    if (IsTextType(id)) return QStringLiteral("String");
    if (IsIntegerType(id)) return QStringLiteral("Integer");
    if (IsRealType(id)) return QStringLiteral("Double");
    if (id == QMetaType::Bool) return QStringLiteral("Boolean");
    if (id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime)
        return QStringLiteral("Date");
    return QString::fromLatin1(value.typeName());
}

// Being noreturn, it can end a function that returns a value without a return after it.
[[noreturn]] void CastError(const QVariant& value, const char* target) {
    throw EVariantTypeCastError(QStringLiteral("Não foi possível converter o valor do tipo (%1) para o tipo (%2)")
                                    .arg(TypeName(value), QLatin1String(target)));
}

}  // namespace

// A typed variant without a value (QVariant(QMetaType)) is Null as well.
bool VarIsNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}
bool VarIsEmpty(const QVariant& value) {
    return VarIsNull(value);
}
bool VarIsStr(const QVariant& value) {
    // Looks at the type alone, so a text variant without a value is both Null and a string.
    return value.isValid() && IsTextType(value.metaType().id());
}
bool VarIsNumeric(const QVariant& value) {
    return value.isValid() && (IsIntegerType(value.metaType().id()) || IsRealType(value.metaType().id()));
}

QString VarToStr(const QVariant& value) {
    if (VarIsNull(value)) return QString();
    const int id = value.metaType().id();
    // FloatToStr writes the session's decimal separator, 1.5 as "1,5", where QVariant::toString
    // would write a point.
    if (IsRealType(id)) return FloatToStr(value.toDouble());
    if (id == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (id == QMetaType::QDateTime) return DateTimeToStr(value.toDateTime());
    if (id == QMetaType::QDate) return DateToStr(value.toDate());
    if (id == QMetaType::QTime) return TimeToStr(value.toTime());
    return value.toString();
}

QString VarToStrDef(const QVariant& value, const QString& defaultValue) {
    // Only Null takes the default; a zero or False is converted as usual.
    return VarIsNull(value) ? defaultValue : VarToStr(value);
}

double VarToFloat(const QVariant& value) {
    if (VarIsNull(value)) CastError(value, "Double");
    const int id = value.metaType().id();
    if (IsIntegerType(id) || IsRealType(id)) return value.toDouble();
    // True is -1 as a number, though VarToStr writes it as "True".
    if (id == QMetaType::Bool) return value.toBool() ? -1 : 0;
    if (id == QMetaType::QDateTime) return DateTimeToNumber(value.toDateTime());
    if (id == QMetaType::QDate) return DateToNumber(value.toDate());
    if (IsTextType(id)) {
        // Read only after a successful parse; unreadable text drops to the CastError below, as
        // does a QTime.
        double v;
        if (TryStrToFloat(value.toString(), v)) return v;
    }
    CastError(value, "Double");
}

qint64 VarToInt(const QVariant& value) {
    if (VarIsNull(value)) CastError(value, "Integer");
    const int id = value.metaType().id();
    if (IsIntegerType(id)) return value.toLongLong();
    if (IsTextType(id)) {
        qint64 i;
        // Whole numbers are tried first because a double cannot hold each integer above 2^53
        // exactly. "12,0" fails here, parses as 12.0 and goes to Round.
        if (TryStrToInt64(value.toString(), i)) return i;
        double v;
        if (TryStrToFloat(value.toString(), v)) return Round(v);
        CastError(value, "Integer");
    }
    // Reals, Booleans and dates arrive here. A type that VarToFloat rejects is reported with
    // "Double" as the target, not "Integer".
    return Round(VarToFloat(value));
}

QDateTime VarToDateTime(const QVariant& value) {
    if (VarIsNull(value)) CastError(value, "Date");
    const int id = value.metaType().id();
    if (id == QMetaType::QDateTime) return value.toDateTime();
    // A plain date becomes midnight, local time, of that day.
    if (id == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
    // The number counts days from 30/12/1899, so 1.5 is noon on 31/12/1899.
    if (IsIntegerType(id) || IsRealType(id)) return NumberToDateTime(value.toDouble());
    if (IsTextType(id)) {
        QDateTime v;
        if (TryStrToDateTime(value.toString(), v)) return v;
    }
    // Unreadable text ends here, and so do Booleans and a QTime, which has no day.
    CastError(value, "Date");
}

}  // namespace rtl
