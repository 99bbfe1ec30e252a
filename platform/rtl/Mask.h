#pragma once
// Edit masks of masked edits and fields: "mask;save-literals;blank", e.g. "99.999.999/9999-99;0;_"
// (a CNPJ typed as 14 digits, stored without the points, slash and dash) or "!99/99/0000;0;".
// Mask characters: 0 digit, 9 optional digit, # optional digit or sign, L letter, l optional letter,
// A letter or digit, a optional, C any character, c optional; > upper case, < lower case, <> as typed,
// ! optional positions taken from the left, \ next character as is, / and : the date and time
// separators, _ a blank; anything else is a literal.

#include <QChar>
#include <QString>

namespace rtl {

// The mask part (before the first ";").
QString MaskGetMask(const QString& editMask);
// Whether the literals are part of the value: false only for a second part "0" (default true).
bool MaskGetMaskSave(const QString& editMask);
// The character that shows an empty position (default "_").
QChar MaskGetMaskBlank(const QString& editMask);

// A stored value shown through the mask: "12345678000195" with "99.999.999/9999-99;0;_" gives
// "12.345.678/0001-95"; missing positions are blanks.
QString FormatMaskText(const QString& editMask, const QString& value);

// The text of a masked edit (literals in place, empty positions shown by the blank character) as
// the value to store: without the literals when they are not saved, empty positions as spaces.
QString MaskTextToValue(const QString& editMask, const QString& editText);

// Whether every required position (0, L, A, C) of the edit text is filled.
bool MaskTextComplete(const QString& editMask, const QString& editText);

// The same mask in Qt's input-mask notation (for a QLineEdit), e.g. "99.999.999/9999-99;0;_" gives
// "00.000.000/0000-00;_" (Qt's 9 and 0 are the other way round).
QString MaskToQtInputMask(const QString& editMask);

}  // namespace rtl
