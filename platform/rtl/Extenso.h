#pragma once
// Amount in words in Portuguese, the amount-in-words component of trade bills, receipts and note
// layouts: set Value, read Text. The four currency words (singular, plural, cent, cents) default to
// "real", "reais", "centavo", "centavos"; blank words are left out, which gives plain numbers.
//
//   rtl::TExtenso Extenso1;
//   Extenso1.SetValue(1234.56);
//   Extenso1.Text();  // "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"

#include <QString>
#include <QStringList>

namespace rtl {

class TExtenso {
  public:
    TExtenso() = default;

    double Value() const { return value_; }
    void SetValue(double value) { value_ = value; }

    const QStringList& Currency() const { return currency_; }
    // Fewer than four words leave the missing ones blank.
    void SetCurrency(const QStringList& words) { currency_ = words; }

    // The value rounded to cents (halves away from zero), in words.
    QString Text() const;

  private:
    double value_ = 0;
    QStringList currency_{"real", "reais", "centavo", "centavos"};
};

// Whole number in words: 0 "zero", 100 "cem", 1001 "mil e um", 2000000 "dois milhões".
QString NumeroPorExtenso(qint64 number);

}  // namespace rtl
