#pragma once
// The DANFE of an NF-e (model 55) drawn from its XML on A4 with the report engine, as the published
// DANFE layout places it: the receipt stub, the emitter, the DANFE box with the sheet count, the bar code
// of the access key (Code 128, code set C) and the key in groups of four, the nature of the operation and
// the authorisation protocol, the recipient, pick-up and delivery places, invoices and instalments, the
// tax calculation, carrier and volumes, the products with every column (long descriptions wrapped, the
// item's additional text under its description), the ISSQN, and the additional data. Every sheet repeats
// the emitter, the DANFE box, the key and its bar code; the items and the additional data go on over
// continuation sheets. Homologation notes carry "SEM VALOR FISCAL" and contingency emissions their mark.
//
//   edocs::DanfeNFe danfe(xmlDaNota);          // refuses what is not an authorised NF-e, with the reason
//   danfe.GravaPdf(arquivo, danfe.OrientacaoDaNota());
//
// A note is printed when its protNFe authorises it (100, or 150 authorised late) for the note's own key,
// or, without a protocol, when it was issued in a contingency that prints before the authorisation
// (FS, EPEC, FS-DA). A denied note, one whose protocol is of another key, a note with its cancellation
// in the XML, or one neither authorised nor in such a contingency raises EspdNFe and nothing is drawn.

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/edocs/TspdComponente.h"

namespace report {
class Report;
class Document;
}  // namespace report

namespace edocs {

enum class TOrientacaoDanfe { Retrato, Paisagem };

struct NotaDanfe;

class DanfeNFe {
  public:
    // Reads the note (an nfeProc, or the NFe alone); raises EspdNFe with the reason it cannot be printed.
    explicit DanfeNFe(const QString& xml);
    ~DanfeNFe();
    DanfeNFe(const DanfeNFe&) = delete;
    DanfeNFe& operator=(const DanfeNFe&) = delete;

    QString Chave() const;
    // The layout the note asks for: tpImp 2 landscape, anything else portrait.
    TOrientacaoDanfe OrientacaoDaNota() const;
    // Issuer logo drawn in the emitter block (a file that does not load is left out).
    QString Logotipo;

    // The sheets, laid into the report (its page set-up and detail band are replaced).
    void Monta(report::Report& relatorio, TOrientacaoDanfe orientacao) const;
    report::Document Documento(TOrientacaoDanfe orientacao) const;
    // Raises when the file cannot be written.
    void GravaPdf(const QString& arquivoPdf, TOrientacaoDanfe orientacao) const;

  private:
    std::unique_ptr<NotaDanfe> nota_;
};

// The model of a fiscal document's XML (the mod of its ide, else of its key: 55, 65), 0 when it has none.
int ModeloDocumentoFiscal(const QString& xml);

// The layout a DANFE template selects: one named after the landscape layout ("paisagem") prints
// landscape, one named after the portrait layout ("retrato") portrait, unless it is one of the component's
// own default templates (padroes) or none, which leave it to the note's tpImp.
TOrientacaoDanfe OrientacaoDoModelo(const QString& modelo, const QStringList& padroes, TOrientacaoDanfe daNota);

}  // namespace edocs
