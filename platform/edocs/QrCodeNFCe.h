#pragma once
// The NFC-e's supplementary information (infNFeSupl) as the published QR-code rules of layout 4.00 give
// it, version 2 of the QR code: the state's consultation address for the environment, then
//   normal emission:  ?p=<key>|2|<tpAmb>|<cIdToken>|<hash>
//   offline (tpEmis 9): ?p=<key>|2|<tpAmb>|<day of issue>|<vNF>|<digVal>|<cIdToken>|<hash>
// where cIdToken is the CSC's id without leading zeros, digVal the hexadecimal of the note's
// signature DigestValue (its base64 text) and the hash the upper-case hexadecimal SHA-1 of the fields
// before it (joined by "|") followed by the CSC. The CSC is a secret: it only enters the hash.

#include <QString>

namespace edocs {

struct EnderecosNFCe {
    QString qrCode;    // the QR code's consultation page
    QString urlChave;  // where the key is looked up by hand
};

// The consultation addresses of a state (IBGE code or abbreviation) for tpAmb ("1" production, "2"
// homologation); empty when the state is not in the table.
EnderecosNFCe EnderecosConsultaNFCe(const QString& uf, const QString& tpAmb);

// The qrCode text of one NFC-e. dia, vNF and digestValue count only for an offline key (tpEmis 9).
QString QrCodeNFCe(const QString& url, const QString& chave, const QString& tpAmb, const QString& idCsc,
                   const QString& csc, const QString& dia = QString(), const QString& vNF = QString(),
                   const QString& digestValue = QString());

// The signed batch (or note) with infNFeSupl after the infNFe of every NFC-e (model 65) and before its
// Signature; other notes unchanged. An NFC-e without the CSC and its id, or of a state not in the table,
// raises EspdNFe naming the note (never the CSC).
QString InsereInfNFeSupl(const QString& xmlAssinado, const QString& idCsc, const QString& csc);

}  // namespace edocs
