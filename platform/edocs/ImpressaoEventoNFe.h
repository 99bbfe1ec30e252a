#pragma once
// The print of an NF-e event the authority registered, on A4, from its procEventoNFe (the event as sent
// and the authority's retEvento): the correction letter (110110) with the note's key, model, series and
// number, the event's sequence and date, the correction and the conditions of use; the cancellation
// (110111) with the note's authorisation protocol and the justification; both with the event's protocol
// and the date it was registered.

#include <QString>

namespace report {
class Document;
}

namespace edocs {

// The page. An empty XML, one that does not parse, an event of another kind or one the authority did not
// register (no retEvento, or a status other than 135, 136, 155) raises EspdNFe and nothing is drawn.
report::Document DocumentoEventoNFe(const QString& xml);
void ExportaEventoNFe(const QString& xml, const QString& arquivoPdf);
// Printed (the print output folder, as the component's prints): "<documento>_<key>.pdf".
void ImprimeEventoNFe(const QString& xml, const QString& documento);

}  // namespace edocs
