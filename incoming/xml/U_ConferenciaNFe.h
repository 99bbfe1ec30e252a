#pragma once
// What the XML import refuses of a supplier's NF-e before its import screen is shown, whatever the
// generation and whatever way the document came in (the entry dialog, the register's stored XML): a
// document changed after its issuer signed it, a note without items or with more than the layout's 990,
// and totals (ICMSTot) that are not the sums of the items as the layout's validation rules state them.
// A document without the issuer's signature is not refused: the clerk is warned and the import goes on.
//
//     ConfereDocumentoNFe(texto);      // raises the refusal; shows the warning of a missing signature

#include <QString>

// The refusal's text for the document, empty when it may be imported; semAssinatura (when given) tells
// whether the issuer's signature is missing.
QString RecusaDocumentoNFe(const QString& texto, bool* semAssinatura = nullptr);

// The checks as the import makes them: a refusal raises rtl::Exception with its text; an unsigned
// document shows kAvisoNFeSemAssinatura (a warning) and passes. True when the document is signed.
bool ConfereDocumentoNFe(const QString& texto);

extern const QString kAvisoNFeSemAssinatura;
