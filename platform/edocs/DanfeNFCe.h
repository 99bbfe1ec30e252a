#pragma once
// The DANFE NFC-e: the consumer's receipt of an NFC-e (model 65) on the 80 mm roll, drawn from the
// note's XML as the authority answered it (the nfeProc with its protNFe and the infNFeSupl of the QR
// code), in the divisions of the published DANFE NFC-e layout: the emitter, the items, the totals and the
// forms of payment with the change, the fiscal messages (homologation, contingency), the key and where
// to consult it, the consumer, the note's number, series and issue with the authorisation protocol, and
// the QR code.
//
// A note the authority did not authorise (no protocol, or a status other than 100/150) is not printed,
// except one issued offline (tpEmis 9), which prints as pending authorisation, as the layout says.

#include <QString>

namespace report {
class Document;
}

namespace edocs {

// True when the XML is of an NFC-e (its ide/mod is 65).
bool XmlDeNFCe(const QString& xml);

// The roll's page. An empty XML, one that does not parse, one not of an NFC-e, without its QR code or
// not authorised raises EspdNFe with the reason, and nothing is drawn.
report::Document DocumentoDanfeNFCe(const QString& xml);
// The same written as a PDF file.
void ExportaDanfeNFCe(const QString& xml, const QString& arquivoPdf);
// The same printed (the print output folder, as the component's prints): "DANFE_<key>.pdf".
void ImprimeDanfeNFCe(const QString& xml);

}  // namespace edocs
