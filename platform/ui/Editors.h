#pragma once
// Edits with a format: the masked edit, the numeric edit, the date edit and the time edit.

#include <QDate>
#include <QTime>
#include <QString>
#include <QVariant>

#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

// TMaskEdit. Text follows the mask's save-literals flag; EditText is what the edit shows.
class MaskEdit : public CustomEdit {
    Q_OBJECT
  public:
    explicit MaskEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TMaskEdit"); }

    QString EditMaskText() const { return mask_.Source(); }
    void SetEditMask(const QString& mask);
    const ui::EditMask& Mask() const { return mask_; }
    bool IsMasked() const { return !mask_.Empty(); }

    QString Text() const override;
    void SetText(const QString& text) override;
    QString EditText() const;
    void SetEditText(const QString& editText);
    // Raises when some required position is blank and the edit is not empty, as leaving it does.
    void ValidateEdit();
    void DoExit() override;

  protected:
    ui::EditMask mask_;
};

// TNumEdit: a number with a fixed count of decimals, shown with its display format when not
// being edited. Only digits, the decimal comma and the minus sign can be typed.
class NumEdit : public CustomEdit {
    Q_OBJECT
  public:
    explicit NumEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TNumEdit"); }

    double Value() const;
    void SetValue(double value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int d);
    // FormatFloat mask ("###,##0.000"); empty shows the plain number with its decimals.
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& f);
    // The text of a value as the edit shows it when not focused / while editing.
    QString DisplayText(double value) const;
    QString EditingText(double value) const;

    void DoEnter() override;
    void DoExit() override;
    bool DoKeyPress(QChar& key) override;

  private:
    // The value kept: rounded to the edit's decimals.
    double Rounded(double value) const;
    double value_ = 0;
    int decimals_ = 0;
    QString displayFormat_;
    bool editing_ = false;

  protected:
    void UserChanged() override;
};

// TDateEdit: "dd/mm/yyyy" with blanks shown as spaces ("  /  /    " when empty).
class DateEdit : public MaskEdit {
    Q_OBJECT
  public:
    explicit DateEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDateEdit"); }
    // The date, or an invalid QDate when the edit is empty.
    QDate Date() const;
    void SetDate(const QDate& date);
    bool IsEmpty() const;
    // A Null QVariant when empty.
    QVariant DateValue() const;
    void DoExit() override;

  protected:
    // Raises EConvertError when the edit holds something that is not a date.
    void CheckDate() const;
};

// The date text of an edit ("31/12/2026"); an invalid date when the text is not a full valid date.
QDate ParseDateText(const QString& text);

// TTimeEdit in hours and minutes: "hh:mm" with blanks shown as spaces ("  :  " when empty).
class TimeEdit : public MaskEdit {
    Q_OBJECT
  public:
    explicit TimeEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TTimeEdit"); }
    // The time, or an invalid QTime when the edit is empty.
    QTime Time() const;
    void SetTime(const QTime& time);
    bool IsEmpty() const;
    void DoExit() override;

  protected:
    // Raises EConvertError when the edit holds something that is not a time of the day.
    void CheckTime() const;
};

// The time of an edit or of a stored text ("07:30", "7:30", "07:30:15"); invalid otherwise.
QTime ParseTimeText(const QString& text);

}  // namespace ui
