#pragma once
// The CT-e and MDF-e components as far as the electronic-document screens set them up: configured from
// "cteConfig.ini" or "mdfeConfig.ini" beside the host program, then given the issuer's CNPJ, state and
// certificate (TspdComponente.h); the operations of the component back end are added by the steps that
// use them.

#include <QMap>
#include <QString>

#include "platform/edocs/TspdNFe.h"

namespace report {
class Document;
}  // namespace report

namespace edocs {

struct TDacteSettings {
    QString LogotipoEmitente;
};

struct TDamdfeSettings {
    QString LogotipoEmitente;
};

class TspdCTe : public TspdComponenteConfiguravel {
  public:
    TDacteSettings DacteSettings;

    // Reads the configuration ([CTe] DiretorioXmlTomadorServico as well); a missing file raises.
    void LoadConfig(const QString& arquivo) override;
    // Folder where the authorised CT-e are written as key + "-cte.xml" (taken as it is: no separator is
    // put between it and the key).
    QString DiretorioXmlTomadorServico;

    // One CT-e's TX2 ("Formato=tx2", then the "incluirCTe" ... "salvarCTe" block and the blocks after
    // it, name=value lines) as the CT-e's XML, one element per field and per block; the key from
    // "id_3". A text without a CT-e or with a line that is not name=value raises.
    QString GerarXMLporTX2(const QString& aTX2File);
    // Signs aXML in place (and returns it); a certificate that does not open raises.
    QString AssinarCT(QString& aXML);
    // The synchronous send of one signed CT-e: the authority's reply unchanged. An authorised CT-e
    // (100) is written into DiretorioXmlTomadorServico as key + "-cte.xml".
    QString EnviarCTSincrono(const QString& aXML);
    // The situation consult of one CT-e by its key: the reply unchanged. A key listed in the
    // configuration's [CONSULTA] section answers that reply file; one in [CONSULTA_FALHA] raises its
    // text; any other key is asked of the authority's address.
    QString ConsultarCT(const QString& aChave);
    // The DACTE of a CT-e's XML as a one-page PDF at aArquivoPdf; an empty XML is refused.
    void ExportarDACTEParaPDF(const QString& aXML, const QString& aTemplate, const QString& aArquivoPdf,
                              int aFormato);
    // One mail with EmailSettings, the XML and the PDF attached (and the ";"-separated aAnexos).
    // Recorded without the password; a failure raises.
    bool EnviarConhecimentoTomadorAnexos(const QString& aCaminhoXML, const QString& aCaminhoPDF,
                                         const QString& aAnexos = QString());
    // The DACTE of a CT-e's XML on Impressora: a one-page PDF in the print output folder
    // (CORVANA_PRINT_DIR) when one is set; an empty XML is refused.
    void ImprimirDACTE(const QString& aXML, const QString& ArquivoRtm, const QString& Impressora);
    // The service status of the authority for the mode set: the reply XML unchanged.
    QString StatusDoServico();
    // The cancellation event of an authorised CT-e (aDataHoraEvento with its zone); the authority's
    // reply XML unchanged.
    QString CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo,
                             const QString& aJustificativa, const QString& aDataHoraEvento,
                             const QString& aSequenciaEvento);
    // The taker's disagreement event (610110) of a CT-e received: aDataHoraEvento with its zone, the
    // observation 15 to 255 characters long (else the component raises before sending). Answers the
    // reply file the configuration names for the key in [DESACORDO]; a key listed in
    // [DESACORDO_FALHA] raises that text without any reply. Each call is recorded, also in
    // DesacordosEnviados (the caller frees its component at once).
    QString EnviarDesacordo(const QString& aChaveCTe, const QString& aDataHoraEvento,
                            const QString& aSequenciaEvento, const QString& aObservacao);
    static QList<TChamadaComponente>& DesacordosEnviados();

  protected:
    QString TipoDocumento() const override { return QStringLiteral("cte"); }
};

// The DAMDFE of an MDF-e's XML: the manifest as the component keeps it (its mdfeProc, in the component's
// own field names or the layout's), drawn on one A4 page: issuer, the key as a Code 128 bar code and in
// groups of four, the authorisation protocol, model, series, number, issue, states of loading and
// unloading, the road modal (vehicle plates, drivers), the quantities, value and weight of the cargo, the
// documents carried and the additional data. An empty XML or one without the manifest's key raises
// EspdNFe ("XML do MDF-e não informado.").
report::Document DocumentoDamdfe(const QString& xml);

class TspdMDFe : public TspdComponenteConfiguravel {
  public:
    TDamdfeSettings DamdfeSettings;
    // The service status of the authority for the mode set (normal or contingency): the reply XML.
    QString StatusDoServicoMDFe();

    // Reads the configuration ([MDFe] DiretorioXmlDestinatario as well); a missing file raises.
    void LoadConfig(const QString& arquivo) override;
    // Folder where the authorised MDF-e are written as key + "-mdfe.xml" (no separator added).
    QString DiretorioXmlDestinatario;

    // One MDF-e's TX2 ("Formato=tx2", then "incluirenviMDFe" ... "salvarenviMDFe" and the blocks after
    // it) as the MDF-e's XML, one element per field and per block; the key from "ID_3". A text without
    // an MDF-e or with a line that is not name=value raises.
    QString ConverterTx2ParaXml(const QString& aTx2);
    // The signed XML; a certificate that does not open raises.
    QString AssinarMDFe(const QString& aXML);
    // The synchronous send of one signed MDF-e: the authority's reply unchanged. An authorised MDF-e
    // (100) is written into DiretorioXmlDestinatario as key + "-mdfe.xml".
    QString EnviarMDFeSincrono(const QString& aXML);
    // The situation consult of one MDF-e by its key: the reply unchanged.
    QString ConsultarMDFe(const QString& aChave);
    // The cancellation event (110111): the authority's reply unchanged.
    QString CancelarMDFe(const QString& aChave, const QString& aProtocolo, const QString& aJustificativa,
                         const QString& aDataHoraEvento, const QString& aSequenciaEvento,
                         const QString& aFusoHorario);
    // The closing event (110112): the authority's reply unchanged.
    QString EncerrarMDFe(const QString& aChave, const QString& aProtocolo, const QString& aDataHoraEvento,
                         const QString& aSequenciaEvento, const QString& aDataEncerramento,
                         const QString& aCodigoUF, const QString& aCodigoMunicipio,
                         const QString& aFusoHorario, const QString& aEncerramentoTerceiro);
    // The DAMDFE of an MDF-e's XML (DocumentoDamdfe) as a one-page PDF at aArquivo; an empty XML is refused.
    void ExportarMDFe(const QString& aXML, const QString& aTemplate, const QString& aArquivo, int aFormato);
    // The DAMDFE of an MDF-e's XML on aImpressora: "DAMDFE_<key>.pdf" in the print output folder
    // (CORVANA_PRINT_DIR) when one is set; an empty XML is refused.
    void ImprimirMDFe(const QString& aXMLDestinatario, const QString& aArquivoRtm,
                      const QString& aImpressora);
    // One mail with EmailSettings to aDestinatario, the XML and the PDF attached; a failure raises.
    void EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aArquivoPDF,
                           const QString& aDestinatario);

  protected:
    QString TipoDocumento() const override { return QStringLiteral("mdfe"); }
};

}  // namespace edocs
