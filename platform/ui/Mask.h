#pragma once
// The classic edit-mask language: "0000000 0", "aaa 9a99;0;_", "!99/99/0000;1;_".
//   L l  letter (required / optional)     A a  letter or digit     C c  any character
//   0    digit required   9 digit optional   # digit, + or - optional
//   >    upper case from here   <  lower case from here   <>  no conversion
//   !    optional characters are leading blanks in Text   \  the next character is a literal
//   _    a literal blank        anything else is a literal
// After the mask: ";0" literals are not part of Text (";1", the default, keeps them), and ";c" sets
// the blank character shown for empty positions (default '_').

#include <QChar>
#include <QString>
#include <vector>

namespace ui {

class EditMask {
  public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool Empty() const { return positions_.empty(); }
    const QString& Source() const { return source_; }
    bool SaveLiterals() const { return saveLiterals_; }
    QChar Blank() const { return blank_; }
    int Length() const { return int(positions_.size()); }
    bool IsLiteral(int pos) const { return positions_.at(size_t(pos)).literal; }
    bool IsRequired(int pos) const;
    // Whether c may go at pos (after case conversion).
    bool Accepts(int pos, QChar c) const;
    QChar Convert(int pos, QChar c) const;

    // The edit text with nothing typed: literals and blanks.
    QString EmptyEditText() const;
    // The edit text for a Text value (literals in the value when they are saved).
    QString EditTextFor(const QString& text) const;
    // The Text of an edit text: blanks become spaces; without saved literals the literals are
    // dropped and the blank side trimmed.
    QString TextOf(const QString& editText) const;
    // Every required position filled.
    bool IsComplete(const QString& editText) const;
    // The same mask in Qt's input-mask language, for editing in a QLineEdit.
    QString QtInputMask() const;

  private:
    struct Position {
        bool literal = true;
        QChar ch;          // the literal, or the mask character
        int caseMode = 0;  // 0 none, 1 upper, 2 lower
    };
    QString source_;
    std::vector<Position> positions_;
    bool saveLiterals_ = true;
    bool leadingBlanks_ = false;
    QChar blank_ = QLatin1Char('_');
};

// FormatMaskText: a value passed through a mask (blanks shown as spaces).
QString FormatMaskText(const QString& mask, const QString& value);

}  // namespace ui
