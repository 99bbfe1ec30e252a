/*
 * Converts one column's value between what callers pass in, what the dataset stores and what the
 * screen shows. Reads go through Value, which fetches the slot from the dataset, and the typed
 * getters then convert by the type the variant really holds. The typed setters all end in
 * SetValue, where Coerce brings the value to the field's stored form before the dataset receives
 * it. Text typed by the user enters through SetText, and text to show leaves through getText; the
 * OnSetText and OnGetText handlers replace the standard path when assigned.
 */
#include "platform/data/Field.h"

#include <cmath>

#include "platform/data/Dataset.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"

namespace data {

bool IsNumericType(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
        case ftAutoInc:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return true;
        default:
            return false;
    }
}

static bool isIntegerType(TFieldType type) {
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftLargeint ||
           type == ftAutoInc;
}

// ftMemo counts both as text here and as a blob in IsBlobType, so code that tests for both must
// choose which answer comes first.
bool IsTextType(TFieldType type) {
    return type == ftString || type == ftFixedChar || type == ftWideString || type == ftMemo;
}

bool IsDateTimeType(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime;
}

bool IsBlobType(TFieldType type) {
    return type == ftBlob || type == ftMemo || type == ftGraphic;
}

// Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346. Infinities and NaN
// come back unchanged.
double CurrencyValue(double value) {
    if (!std::isfinite(value)) return value;
    return std::nearbyint(value * 10000.0) / 10000.0;
}

namespace {

// Whole numbers round to even, as the classic Round does.
qint64 roundToEven(double v) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4; nearbyint follows the mode in
    // force.
    return qint64(std::nearbyint(v));
}

// A blank text counts as 0 here. Coerce must therefore test for blank text before calling this, or
// an emptied number field would store 0 instead of Null.
double variantToFloat(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QString: {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return 0;
            return rtl::StrToFloat(s);
        }
        case QMetaType::QDateTime:
            return rtl::DateTimeToNumber(v.toDateTime());
        case QMetaType::QDate:
            return rtl::DateToNumber(v.toDate());
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        default:
            return v.toDouble();
    }
}

// A date without a time becomes midnight, and numbers are read as date serials. A blank text gives
// an invalid QDateTime, which Coerce turns into Null.
QDateTime variantToDateTime(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::QDate:
            return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QString: {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return QDateTime();
            return rtl::StrToDateTime(s);
        }
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return rtl::NumberToDateTime(v.toDouble());
        default:
            return v.toDateTime();
    }
}

}  // namespace

Field::Field(Dataset* dataset, const QString& fieldName, TFieldType type, int size, TFieldKind kind)
    : dataset_(dataset), fieldName_(fieldName), dataType_(type), size_(size), kind_(kind) {
    // A calculated or lookup field starts without provider flags, pfInKey among them, because no
    // column of its own supplies the value.
    if (kind != fkData) providerFlags_ = 0;
}

Field::~Field() = default;

int Field::Index() const {
    // Once bound, the fields stand in record order, so the slot is also the index. Before that the
    // position is searched in the dataset's list, and -1 means there is no dataset or the field is
    // not in it.
    if (slot_ >= 0) return slot_;
    if (!dataset_) return -1;
    for (int i = 0; i < dataset_->FieldCount(); ++i)
        if (dataset_->Fields(i) == this) return i;
    return -1;
}

int Field::DisplayWidth() const {
    if (displayWidth_ > 0) return displayWidth_;
    // A memo is left out although it is text: it takes the general width of 10 whatever its size.
    if (IsTextType(dataType_) && dataType_ != ftMemo && size_ > 0) return size_;
    if (IsDateTimeType(dataType_)) return 19;
    return 10;
}

void Field::SetDisplayFormat(const QString& format) {
    if (displayFormat_ == format) return;
    displayFormat_ = format;
    // An open dataset's controls only draw the field again; no data change is sent, since no value
    // changed. A closed dataset needs no notice.
    if (dataset_ && dataset_->Active()) dataset_->FieldDisplayChanged(this);
}

void Field::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    if (dataset_) dataset_->DataEvent(deLayoutChange);
}

int Field::Alignment() const {
    // A negative alignment_ means none was chosen, and the type then decides.
    if (alignment_ >= 0) return alignment_;
    return IsNumericType(dataType_) ? 1 : 0;
}

bool Field::CanModify() const {
    if (readOnly_ || !dataset_) return false;
    const TDataSetState s = dataset_->State();
    // Calculated and lookup fields can be written only while the dataset computes them, even if it
    // is being edited otherwise. Data fields are the reverse: they need edit or insert mode and a
    // dataset that can be modified.
    if (Calculated() || Lookup()) return s == dsCalcFields;
    return (s == dsEdit || s == dsInsert) && dataset_->CanModify();
}

// The reference may point into cells the dataset reuses for the next record, so copy the value
// before moving or changing rows, as the getters below do.
const QVariant& Field::Value() const {
    static const QVariant null;
    // While a value is being validated it hides the stored one, so a handler that reads this
    // field, through any getter built on Value, sees the new value.
    if (validating_) return *validating_;
    if (!dataset_ || slot_ < 0) return null;
    return dataset_->SlotValue(slot_);
}

void Field::SetValue(const QVariant& value) {
    if (!dataset_) return;
    // Coerce runs first, so a text it refuses raises its error before the dataset is touched and
    // the old value stays.
    dataset_->SetSlotValue(*this, Coerce(value));
}

QVariant Field::OldValue() const {
    if (!dataset_ || slot_ < 0) return QVariant();
    return dataset_->SlotOldValue(slot_);
}

QVariant Field::CurValue() const {
    if (!dataset_ || slot_ < 0) return QVariant();
    return dataset_->SlotCurValue(slot_);
}

// Gives each type one stored form: qint64 for whole numbers, double for the other numbers,
// QDateTime for dates and times, QString for texts, and bytes for blobs. Null and invalid values
// become an invalid QVariant, which the getters recognise as Null. Text that cannot be read as a
// number or boolean raises EConvertError.
QVariant Field::Coerce(const QVariant& value) const {
    if (!value.isValid() || value.isNull()) return QVariant();
    switch (dataType_) {
        case ftString:
        case ftFixedChar:
        case ftWideString: {
            QString s = rtl::VarToStr(value);
            // An empty text is Null, as in the database; the field keeps at most Size characters.
            if (s.isEmpty()) return QVariant();
            // With size_ 3, "abcd" is stored as "abc" without an error. A size of 0 sets no limit.
            if (size_ > 0 && s.size() > size_) s.truncate(size_);
            return s;
        }
        case ftMemo: {
            const QString s = rtl::VarToStr(value);
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: {
            if (value.typeId() == QMetaType::QString) {
                // A text must be a whole number: "12,7" is refused, never rounded into the field.
                const QString s = value.toString().trimmed();
                if (s.isEmpty()) return QVariant();
                qint64 n = 0;
                if (rtl::TryStrToInt64(s, n)) return QVariant(n);
                throw rtl::EConvertError(convertError(value.toString(), "um número inteiro válido"));
            }
            // A floating value is rounded, unlike a text with decimals: 12.5 is stored as 12 and
            // 13.5 as 14.
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                return QVariant(roundToEven(value.toDouble()));
            // The cast drops any fraction, so a date and time whose number is 45000.75 is stored
            // as 45000.
            return QVariant(qint64(variantToFloat(value)));
        }
        case ftFloat:
        case ftCurrency:
        case ftBCD: {
            if (value.typeId() == QMetaType::QString) {
                const QString s = value.toString();
                if (s.trimmed().isEmpty()) return QVariant();
                double d = 0;
                // The Try form is used so that the error raised can name the field.
                if (!rtl::TryStrToFloat(s, d)) throw rtl::EConvertError(convertError(s, "um número válido"));
                return QVariant(d);
            }
            return QVariant(variantToFloat(value));
        }
        case ftDate: {
            const QDateTime dt = variantToDateTime(value);
            // The time of day is cut to midnight, so two values of the same day compare equal.
            return dt.isValid() ? QVariant(QDateTime(dt.date(), QTime(0, 0))) : QVariant();
        }
        case ftTime:
        case ftDateTime: {
            // Even for ftTime the date part stays in the stored value; AsString and FormatValue
            // leave it out when they make the text.
            const QDateTime dt = variantToDateTime(value);
            return dt.isValid() ? QVariant(dt) : QVariant();
        }
        case ftBoolean: {
            if (value.typeId() == QMetaType::QString) {
                const QString s = value.toString().trimmed();
                if (s.isEmpty()) return QVariant();
                // Only these two words are accepted, in any case; "1" or "T" raises the error
                // below, though AsBoolean would read such a text as true.
                if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
                if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
                throw rtl::EConvertError(convertError(value.toString(), "um valor lógico válido"));
            }
            if (value.typeId() == QMetaType::Bool) return value;
            return QVariant(variantToFloat(value) != 0);
        }
        case ftBlob:
        case ftGraphic:
            // Text goes in as UTF-8, the encoding FormatValue uses to read the bytes back for
            // editing.
            if (value.typeId() == QMetaType::QString) return value.toString().toUtf8();
            return value.toByteArray();
        case ftUnknown:
            return value;
    }
    return value;
}

// The classic fields' message, naming the field so that the user knows which one is wrong.
QString Field::convertError(const QString& text, const char* kind) const {
    // The three texts are filled in by a single arg call, so a "%2" typed by the user is not
    // mistaken for a place marker.
    return QStringLiteral("'%1' não é %2 para o campo '%3'").arg(text, QString::fromUtf8(kind), DisplayName());
}

// Judges a single typed character, not the whole text: "1-2" passes here for an integer field and
// is refused later by Coerce. The separators come from the current format settings.
bool Field::IsValidChar(QChar c) const {
    const rtl::TFormatSettings& fs = rtl::FormatSettings();
    const bool digit = c >= u'0' && c <= u'9';
    const auto digitOrSign = [&] { return digit || c == u'+' || c == u'-'; };
    switch (dataType_) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint:
            return digitOrSign();
        case ftFloat:
        case ftCurrency:
            return digitOrSign() || c == fs.DecimalSeparator || c == u'E' || c == u'e';
        case ftBCD:
            // Unlike ftFloat and ftCurrency, ftBCD takes no exponent letter.
            return digitOrSign() || c == fs.DecimalSeparator;
        case ftDate:
            return digit || c == fs.DateSeparator;
        case ftTime:
            return digit || c == fs.TimeSeparator;
        case ftDateTime:
            return digit || c == fs.DateSeparator || c == fs.TimeSeparator || c == u' ';
        default:
            return true;
    }
}

// Plain text of the value, without DisplayFormat, EditFormat or OnGetText; Null gives an empty
// string.
QString Field::AsString() const {
    const QVariant v = Value();
    if (!v.isValid()) return QString();
    switch (dataType_) {
        case ftDate:
            return rtl::DateToStr(v.toDateTime());
        case ftTime:
            return rtl::TimeToStr(v.toDateTime());
        case ftDateTime:
            return rtl::DateTimeToStr(variantToDateTime(v));
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return rtl::FloatToStr(variantToFloat(v));
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint:
            // An integer field can be holding a double; rounding it first makes 12.0 print as
            // "12".
            if (v.typeId() == QMetaType::Double) return QString::number(roundToEven(v.toDouble()));
            return v.toString();
        default:
            return rtl::VarToStr(v);
    }
}

void Field::SetAsString(const QString& value) {
    SetValue(value);
}

// Null reads as 0; callers that must tell the two apart have to look at Value.
double Field::AsFloat() const {
    const QVariant v = Value();
    if (!v.isValid()) return 0;
    return variantToFloat(v);
}

void Field::SetAsFloat(double value) {
    SetValue(value);
}

int Field::AsInteger() const {
    // Only values within the range of int come through unchanged; larger ones need AsLargeInt.
    return int(AsLargeInt());
}

qint64 Field::AsLargeInt() const {
    const QVariant v = Value();
    if (!v.isValid()) return 0;
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Whole numbers are returned without passing through a double, which keeps all 64 bits
            // exact.
            return v.toLongLong();
        case QMetaType::QString: {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return 0;
            return rtl::StrToInt64(s);
        }
        default:
            // Other types are rounded to even, so a stored 2.5 reads as 2.
            return roundToEven(variantToFloat(v));
    }
}

void Field::SetAsInteger(int value) {
    SetValue(qint64(value));
}

void Field::SetAsLargeInt(qint64 value) {
    SetValue(value);
}

QDateTime Field::AsDateTime() const {
    const QVariant v = Value();
    if (!v.isValid()) return QDateTime();
    return variantToDateTime(v);
}

void Field::SetAsDateTime(const QDateTime& value) {
    // An invalid date and time clears the field to Null.
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

bool Field::AsBoolean() const {
    const QVariant v = Value();
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        // The classic string field reads "T", "Y" or "1" at its start as true.
        const QString s = v.toString();
        // Only the first character counts and nothing is trimmed: "Yes" and "1a" are true, while
        // "0", "Sim" and " True" are false.
        return !s.isEmpty() && QStringLiteral("TtYy1").contains(s[0]);
    }
    return variantToFloat(v) != 0;
}

void Field::SetAsBoolean(bool value) {
    SetValue(value);
}

QByteArray Field::AsBytes() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) return v.toString().toUtf8();
    return v.toByteArray();
}

// Works on the value passed in, not the current record's, and does not call OnGetText. displayText
// chooses between the text to show and the text to edit.
QString Field::FormatValue(const QVariant& v, bool displayText) const {
    if (!v.isValid()) return QString();
    switch (dataType_) {
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: {
            // Text for editing takes the edit format when there is one and falls back to the
            // display format; text for showing ignores the edit format.
            const QString& fmt = (displayText || editFormat_.isEmpty()) ? displayFormat_ : editFormat_;
            const double d = variantToFloat(v);
            if (fmt.isEmpty()) {
                if (isIntegerType(dataType_)) return QString::number(qint64(d));
                return rtl::FloatToStr(d);
            }
            return rtl::FormatFloat(fmt, d);
        }
        case ftDate:
        case ftTime:
        case ftDateTime: {
            const QDateTime dt = variantToDateTime(v);
            // The display format applies only to shown text. The edit text keeps the standard date
            // form, because SetText sends it back through StrToDateTime.
            if (displayText && !displayFormat_.isEmpty()) return rtl::FormatDateTime(displayFormat_, dt);
            if (dataType_ == ftDate) return rtl::DateToStr(dt);
            if (dataType_ == ftTime) return rtl::TimeToStr(dt);
            return rtl::DateTimeToStr(dt);
        }
        case ftBlob:
        case ftGraphic:
            // Grids show a fixed mark instead of the content; the edit text is the bytes read as
            // UTF-8.
            return displayText ? QStringLiteral("(BLOB)") : QString::fromUtf8(v.toByteArray());
        default:
            return rtl::VarToStr(v);
    }
}

QString Field::getText(bool displayText) const {
    // The handler takes over completely: text starts empty, so a handler that assigns nothing
    // shows an empty cell.
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<Field&>(*this), text, displayText);
        return text;
    }
    return FormatValue(Value(), displayText);
}

QString Field::DisplayText() const {
    return getText(true);
}

QString Field::Text() const {
    return getText(false);
}

void Field::SetText(const QString& text) {
    // With a handler assigned nothing is stored here; the handler itself must write the value into
    // the field.
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetAsString(text);
}

void Field::FocusControl() {
    if (dataset_) dataset_->DataEvent(deFocusControl, this);
}

}  // namespace data
