#pragma once
// A field of a dataset: one column of the current record, typed, with Null, its old value, display
// and edit texts and the events the screens hang their rules on.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/data/DataTypes.h"

namespace data {

class Dataset;

class Field {
  public:
    Field(Dataset* dataset, const QString& fieldName, TFieldType type, int size = 0,
          TFieldKind kind = fkData);
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset* DataSet() const { return dataset_; }
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name) { fieldName_ = name; }
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind() const { return kind_; }
    bool Calculated() const { return kind_ == fkCalculated || kind_ == fkInternalCalc; }
    bool Lookup() const { return kind_ == fkLookup; }
    bool IsBlob() const { return IsBlobType(dataType_); }
    // Position among the dataset's fields.
    int Index() const;
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    int Precision() const { return precision_; }
    void SetPrecision(int precision) { precision_ = precision; }

    // Settings.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    QString DisplayName() const { return DisplayLabel(); }
    const QString& DisplayFormat() const { return displayFormat_; }
    // A new format is shown at once by the controls of the open dataset (a screen sets its formats
    // once the fields exist, after the controls showed the opened record).
    void SetDisplayFormat(const QString& format);
    const QString& EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString& format) { editFormat_ = format; }
    const QString& EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask) { editMask_ = mask; }
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TProviderFlags ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(TProviderFlags flags) { providerFlags_ = flags; }
    // Column alignment for controls: 0 left, 1 right, 2 centre (numbers default to right).
    int Alignment() const;
    void SetAlignment(int alignment) { alignment_ = alignment; }
    int Tag = 0;

    // Lookup fields: KeyFields of this dataset matched against LookupKeyFields of LookupDataSet,
    // giving LookupResultField. Several key fields are separated by ";".
    Dataset* LookupDataSet = nullptr;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;

    // True when the field can be written now (dataset in edit or insert, field and dataset writable).
    bool CanModify() const;

    // Value of the current record (of the edit buffer while editing). Null is an invalid QVariant; an
    // empty text written into a text field is Null, as the database keeps it. The value is the
    // dataset's own: it holds until the dataset moves or changes, so keep a copy to use it after that.
    const QVariant& Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const { return !Value().isValid(); }
    void Clear() { SetValue(QVariant()); }
    // The value before the record's pending changes (as read from the database, or as it was when
    // the cached updates were last committed); NewValue is the value now; CurValue what the dataset
    // holds outside the edit buffer.
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }
    QVariant CurValue() const;
    // Set when the field was written since the record entered edit or insert mode (or since the
    // last post or cancel); large-object fields are judged changed by it.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Typed access. Null reads as "", 0, false or an invalid date-time.
    QString AsString() const;
    void SetAsString(const QString& value);
    double AsFloat() const;
    void SetAsFloat(double value);
    // The value as a currency: a fixed-point number of ten-thousandths (CurrencyValue); writing one
    // stores it so.
    double AsCurrency() const { return CurrencyValue(AsFloat()); }
    void SetAsCurrency(double value) { SetAsFloat(CurrencyValue(value)); }
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    void SetAsDateTime(const QDate& value) { SetAsDateTime(QDateTime(value, QTime(0, 0))); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QVariant AsVariant() const { return Value(); }
    void SetAsVariant(const QVariant& value) { SetValue(value); }
    QByteArray AsBytes() const;

    // Texts: DisplayText is what a grid or label shows (DisplayFormat); Text what an edit box shows
    // while editing (EditFormat). Both pass through OnGetText when it is set.
    QString DisplayText() const;
    QString Text() const;
    // Writes a typed text through OnSetText when set, else as AsString.
    void SetText(const QString& text);
    // A character this field's text can hold: digits and sign for whole numbers, also the decimal
    // separator and exponent for floats and currency, the date and time characters for dates;
    // anything for the other kinds. Data-aware edits refuse other keys as they are typed.
    bool IsValidChar(QChar c) const;

    // Asks the data-aware control of this field to take the focus.
    void FocusControl();

    // Events.
    std::function<void(Field&)> OnChange;
    std::function<void(Field&)> OnValidate;
    std::function<void(Field&, QString& text, bool displayText)> OnGetText;
    std::function<void(Field&, const QString& text)> OnSetText;

    // Text of a value as this field shows it, without events (used for display and comparisons).
    QString FormatValue(const QVariant& value, bool displayText) const;
    // A value converted to this field's kind of storage; throws EConvertError on bad text.
    QVariant Coerce(const QVariant& value) const;

  private:
    friend class Dataset;
    QString getText(bool displayText) const;
    QString convertError(const QString& text, const char* kind) const;

    Dataset* dataset_;
    QString fieldName_;
    TFieldType dataType_;
    int size_;
    int precision_ = 0;
    TFieldKind kind_;
    QString displayLabel_, displayFormat_, editFormat_, editMask_;
    int displayWidth_ = 0;
    int alignment_ = -1;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    bool modified_ = false;
    TProviderFlags providerFlags_ = pfInUpdate | pfInWhere;
    // Slot of the field in a record; set by the dataset when it binds its fields.
    int slot_ = -1;
    // Column of the statement or field definition it reads; -1 for calculated and lookup fields.
    int column_ = -1;
    bool persistent_ = false;
    // While OnValidate runs, the value being validated.
    const QVariant* validating_ = nullptr;
};

}  // namespace data
