#pragma once
// Null-aware reading of values (a field's or parameter's QVariant; an invalid QVariant is Null).
// Reading Null, or text that is no number or date, as a number or date raises EVariantTypeCastError,
// as the screens' original Variant conversions do; VarToStr gives "" for Null.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/rtl/Exceptions.h"

namespace rtl {

// The Null value (also the Unassigned of the original: both are an invalid QVariant here).
inline const QVariant Null;

bool VarIsNull(const QVariant& value);
// The same as VarIsNull: an unassigned value and Null are one here.
bool VarIsEmpty(const QVariant& value);
bool VarIsStr(const QVariant& value);
bool VarIsNumeric(const QVariant& value);

// Text of a value: numbers as FloatToStr ("1,5"), dates as DateTimeToStr, booleans "True"/"False".
QString VarToStr(const QVariant& value);
QString VarToStrDef(const QVariant& value, const QString& defaultValue);

// Numbers of a value; texts are read with the session's decimal separator; True reads as -1.
double VarToFloat(const QVariant& value);
// Real numbers are rounded to the nearest whole number (halves to the even one).
qint64 VarToInt(const QVariant& value);
// Dates, date texts ("dd/mm/yyyy [hh:nn:ss]") and day numbers (see DateTimeToNumber).
QDateTime VarToDateTime(const QVariant& value);

}  // namespace rtl
