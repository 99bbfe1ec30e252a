#include "platform/ui/Editors.h"

#include <QLineEdit>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace ui {

// ---- MaskEdit ----

MaskEdit::MaskEdit(Component* owner, const QString& name, Control* parent)
    : CustomEdit(owner, name, parent) {}

void MaskEdit::SetEditMask(const QString& mask) {
    const QString text = Text();
    mask_ = ui::EditMask(mask);
    {
        QSignalBlocker block(LineEdit());
        LineEdit()->setInputMask(mask_.QtInputMask());
    }
    if (IsMasked()) {
        const QString edit = mask_.EditTextFor(text);
        QSignalBlocker block(LineEdit());
        LineEdit()->setText(QString());
        for (int i = 0; i < mask_.Length(); ++i) {
            if (mask_.IsLiteral(i) || edit[i] == mask_.Blank()) continue;
            LineEdit()->setCursorPosition(i);
            LineEdit()->insert(QString(edit[i]));
        }
        LineEdit()->setCursorPosition(0);
    } else {
        SetTextSilently(text);
    }
}

QString MaskEdit::EditText() const {
    if (!IsMasked()) return CustomEdit::Text();
    return LineEdit()->displayText();
}

QString MaskEdit::Text() const {
    if (!IsMasked()) return CustomEdit::Text();
    return mask_.TextOf(EditText());
}

void MaskEdit::SetEditText(const QString& editText) {
    if (!IsMasked()) {
        CustomEdit::SetText(editText);
        return;
    }
    if (editText == EditText()) return;
    {
        QSignalBlocker block(LineEdit());
        // Qt would slide a character to the next position that takes it, so each one is put
        // in its own place.
        QLineEdit* e = LineEdit();
        e->setText(QString());
        for (int i = 0; i < mask_.Length() && i < editText.size(); ++i) {
            if (mask_.IsLiteral(i)) continue;
            const QChar c = mask_.Convert(i, editText[i]);
            if (c == mask_.Blank() || c == QLatin1Char(' ') || !mask_.Accepts(i, c)) continue;
            e->setCursorPosition(i);
            e->insert(QString(c));
        }
        e->setCursorPosition(0);
    }
    Changed();
}

void MaskEdit::SetText(const QString& text) {
    if (!IsMasked()) {
        CustomEdit::SetText(text);
        return;
    }
    SetEditText(mask_.EditTextFor(ApplyCharCase(text)));
}

void MaskEdit::ValidateEdit() {
    if (!IsMasked()) return;
    const QString e = EditText();
    if (e == mask_.EmptyEditText() || mask_.IsComplete(e)) return;
    throw rtl::Exception(QStringLiteral("Valor informado inválido. Use a tecla Esc para desfazer as alterações"));
}

void MaskEdit::DoExit() {
    ValidateEdit();
    CustomEdit::DoExit();
}

// ---- NumEdit ----

NumEdit::NumEdit(Component* owner, const QString& name, Control* parent) : CustomEdit(owner, name, parent) {
    SetAlignment(taRightJustify);
    SetTextSilently(DisplayText(0));
}

QString NumEdit::EditingText(double value) const {
    return rtl::FormatFloat(
        decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, QLatin1Char('0')) : QStringLiteral("0"),
        value);
}

QString NumEdit::DisplayText(double value) const {
    if (!displayFormat_.isEmpty()) return rtl::FormatFloat(displayFormat_, value);
    return EditingText(value);
}

double NumEdit::Value() const {
    if (!editing_) return value_;
    QString t = CustomEdit::Text().trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty() || t == QLatin1String("-")) return 0;
    double v = 0;
    return rtl::TryStrToFloat(t, v) ? v : value_;
}

double NumEdit::Rounded(double value) const {
    const double factor = std::pow(10.0, decimals_);
    return std::round(value * factor) / factor;
}

void NumEdit::SetValue(double value) {
    value = Rounded(value);
    const bool changed = value != value_;
    value_ = value;
    SetTextSilently(editing_ ? EditingText(value) : DisplayText(value));
    if (changed) Changed();
}

void NumEdit::SetDecimals(int d) {
    decimals_ = std::max(0, d);
    SetTextSilently(editing_ ? EditingText(value_) : DisplayText(value_));
}

void NumEdit::SetDisplayFormat(const QString& f) {
    displayFormat_ = f;
    if (!editing_) SetTextSilently(DisplayText(value_));
}

void NumEdit::UserChanged() {
    value_ = Value();
    CustomEdit::UserChanged();
}

void NumEdit::DoEnter() {
    editing_ = true;
    SetTextSilently(EditingText(value_));
    CustomEdit::DoEnter();
}

// The typed number is taken before the exit handler runs, so that a value the handler sets stays.
void NumEdit::DoExit() {
    value_ = Rounded(Value());
    editing_ = false;
    SetTextSilently(DisplayText(value_));
    CustomEdit::DoExit();
}

bool NumEdit::DoKeyPress(QChar& key) {
    if (CustomEdit::DoKeyPress(key)) return true;
    if (key == QLatin1Char('.')) key = QLatin1Char(',');
    if (key.isDigit() || key == QLatin1Char('-') || key.unicode() < 32) return false;
    if (key == QLatin1Char(',') && decimals_ > 0 && !CustomEdit::Text().contains(QLatin1Char(',')))
        return false;
    return true;  // anything else is not part of a number
}

// ---- DateEdit ----

QDate ParseDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDate();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

DateEdit::DateEdit(Component* owner, const QString& name, Control* parent) : MaskEdit(owner, name, parent) {
    SetEditMask(QStringLiteral("!99/99/9999;1; "));
}

QDate DateEdit::Date() const {
    return ParseDateText(Text());
}

void DateEdit::SetDate(const QDate& date) {
    SetText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool DateEdit::IsEmpty() const {
    return Text().trimmed() == QLatin1String("/  /") || Text().trimmed().isEmpty();
}

QVariant DateEdit::DateValue() const {
    QDate d = Date();
    return d.isValid() ? QVariant(d) : QVariant();
}

void DateEdit::CheckDate() const {
    if (!IsEmpty() && !Date().isValid())
        throw rtl::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(Text()));
}

void DateEdit::DoExit() {
    CheckDate();
    MaskEdit::DoExit();
}

// ---- TimeEdit ----

QTime ParseTimeText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QTime();
    for (const char* formato : {"HH:mm", "H:mm", "HH:mm:ss", "H:mm:ss"}) {
        const QTime h = QTime::fromString(t, QString::fromLatin1(formato));
        if (h.isValid()) return h;
    }
    return QTime();
}

TimeEdit::TimeEdit(Component* owner, const QString& name, Control* parent) : MaskEdit(owner, name, parent) {
    SetEditMask(QStringLiteral("!99:99;1; "));
}

QTime TimeEdit::Time() const {
    return ParseTimeText(Text());
}

void TimeEdit::SetTime(const QTime& time) {
    SetText(time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString());
}

bool TimeEdit::IsEmpty() const {
    const QString t = Text().trimmed();
    return t.isEmpty() || t == QLatin1String(":");
}

void TimeEdit::CheckTime() const {
    if (!IsEmpty() && !Time().isValid())
        throw rtl::EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(Text()));
}

void TimeEdit::DoExit() {
    CheckTime();
    MaskEdit::DoExit();
}

}  // namespace ui
