#pragma once
// The DACTE: the printed companion of an authorised CT-e (model 57), drawn on A4 from the cteProc the
// authority answered, in the divisions of the published DACTE layout: the issuer with the document's
// model, series, number and issue, the access key as a Code 128 bar code and in groups of four, the
// authorisation protocol, the operation and the route, the sender, the recipient and the service's
// taker, the components of the service's value, the ICMS, the documents carried and the remarks.
//
// A CT-e the authority did not authorise (no protCTe, or a status other than 100) is not printed.

#include <QByteArray>
#include <QString>

namespace report {
class Document;
}

namespace edocs {

// The page. An empty XML, one that does not parse, one not of a CT-e or not authorised raises EspdNFe
// with the reason, and nothing is drawn.
report::Document DocumentoDacte(const QString& xml);
// The same written as a PDF file.
void ExportaDacte(const QString& xml, const QString& arquivoPdf);
// The same as the bytes of a PDF file (what a service hands back beside the XML).
QByteArray PdfDacte(const QString& xml);
// The same printed (the print output folder, as the component's prints): "DACTE_<key>.pdf".
void ImprimeDacte(const QString& xml);

}  // namespace edocs
