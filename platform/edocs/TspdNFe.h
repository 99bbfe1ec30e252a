#pragma once
// The NF-e component as the screens use it in-process (the back end chosen when the company's
// MENSAGEIRO is not "M"): configured from "nfeConfig.ini" beside the host program, then asked.
//
//   edocs::TspdNFe nfe;
//   nfe.DiagnosticMode = false;
//   nfe.LoadConfig(pasta + "nfeConfig.ini");
//   nfe.CNPJ = cnpjEmpresa; nfe.UF = "MS"; nfe.CaminhoCertificado = ...; nfe.SenhaCertificado = ...;
//   const QString xml = nfe.ConsultarCadastro("12345678000195", "CNPJ", "SP");
//
// The register consultation asks the authority that serves the state consulted (its own or a shared
// one, ServicosSefaz.h) through CadConsultaCadastro4, with the company's certificate. Every failure
// raises EspdNFe with the component's text.

#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/edocs/TspdComponente.h"

namespace report {
class Report;
}

namespace edocs {

struct EventoNFe;

// Print settings of the DANFE (only what the screens set).
struct TDanfeSettings {
    QString LogotipoEmitente;  // issuer logo file; empty keeps the component's own
};

class TspdNFe : public TspdComponenteConfiguravel {
  public:
    TDanfeSettings DanfeSettings;

    // Reads the configuration; a missing file raises.
    void LoadConfig(const QString& arquivo) override;

    // The service status of the authority for the mode set (ModoOperacao): the reply XML unchanged.
    QString StatusDoServico();

    // Folder of the DANFE templates (the component's own "Templates\\" unless the configuration's
    // [DANFE] DiretorioTemplates names another).
    QString DiretorioTemplates = QStringLiteral("Templates\\");

    // The DANFE of a note's XML as a PDF file (DanfeNFe.h: an NF-e not authorised, denied, cancelled or
    // damaged raises with the reason and writes nothing). The template selects portrait or landscape
    // ("paisagem", "retrato" in its name); none, or the component's own "Danfe\\retrato.rtm", leaves it to
    // the note's tpImp. An NFC-e's (model 65) is its DANFE NFC-e (DanfeNFCe.h), refused likewise. The
    // configuration's [DANFE] Erro, when set, is the error the component raises (a missing template, a
    // printer driver); an empty XML is refused.
    void ExportarDanfe(const QString& xml, const QString& arquivoPdf, const QString& modelo);
    // The same as the send road calls it: batch number, the note's XML, the template, the format (1 PDF),
    // the target file and whether the issuer's CNPJ may differ. Recorded.
    void ExportarDanfe(const QString& lote, const QString& xml, const QString& modelo, int formato,
                       const QString& arquivoPdf, bool outroEmitente);

    // The DANFE of the note on aImpressora (empty: the default printer), laid out as ExportarDanfe does:
    // as a PDF in the print output folder (CORVANA_PRINT_DIR) when one is set; an empty XML is refused.
    // An NFC-e prints its DANFE NFC-e there ("DANFE_<key>.pdf"). Recorded.
    void ImprimirDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                       const QString& aImpressora);

    // Sends one mail with EmailSettings, the DANFE and the XML attached (and the further files of
    // anexos, ";"-separated). Recorded without the password; a failure raises.
    void EnviarNotaDestinatarioAnexos(const QString& aCaminhoPDF, const QString& aCaminhoXML,
                                      const QString& aAnexos = QString());

    // The cancellation event (110111) of an authorised note, signed and validated against its schemas
    // before it is sent (a justification the schema refuses raises and sends nothing); the authority's
    // reply XML unchanged. An accepted event (135, 136, 155) is written into DiretorioXmlDestinatario as
    // key + "-caneve.xml" (the procEventoNFe: the signed event and its retEvento).
    QString CancelarNFeEvento(const QString& aNotaID, const QString& aNumProtocolo,
                              const QString& aJustificativa, const QString& aDataHoraEvento,
                              int aSequenciaEvento, const QString& aFusoHorario, const QString& aIdLote);

    // The correction letter (event 110110) of an authorised note: aOrgao the authority's code,
    // aDataHoraEvento "yyyy-mm-ddThh:mm:ss" without zone (aFusoHorario is appended). Returns the
    // authority's answer as the web service's result element (nfeResultMsg) holding the retEnvEvento.
    // The letter carries the fixed conditions of use and is signed and validated before it is sent: a
    // correction the schema refuses (fewer than 15 or more than 1,000 characters, ...) raises with the
    // schema's reason and sends nothing.
    // An accepted letter (135, 136) is written into DiretorioXmlDestinatario as key + "-cce.xml" (the
    // procEventoNFe: the event as sent and its retEvento). Recorded.
    QString EnviarCCe(const QString& aNotaID, const QString& aTextoCorrecao, const QString& aDataHoraEvento,
                      const QString& aOrgao, const QString& aIdLote, int aSequenciaEvento,
                      const QString& aFusoHorario);
    // The letter's PDF from its XML (the procEventoNFe, ImpressaoEventoNFe.h); an XML that is empty,
    // damaged or of an event the authority did not register raises and writes nothing. Recorded.
    void ExportarCCe(const QString& aXmlCCe, const QString& aSalvarComo);
    // The letter printed on aImpressora (empty: the default printer): its PDF in the print output folder
    // (CORVANA_PRINT_DIR) when one is set, refused as the export is. Recorded.
    void ImprimirCCe(const QString& aXmlCCe, const QString& aImpressora);

    // Folder (ending with its separator) where the authorised notes are written as key + "-nfe.xml"
    // (the configuration's [NFe] DiretorioXmlDestinatario).
    QString DiretorioXmlDestinatario;

    enum TLayoutKind { lkTXTDataSet };

    // The NFC-e's security code (CSC) and its id, installation settings the QR code's hash is made
    // with; never recorded, logged or shown.
    QString IdCSC;
    QString CSC;

    // Folder of the published layout 4.00 schema files (leiauteNFe_v4.00.xsd, nfe_v4.00.xsd, ...): the
    // installation's setting, by default the folder the install script fills.
    QString DiretorioEsquemas;

    // A TX2 batch (notes "INCLUIR" ... "SALVAR" with their items and parts) as the enviNFe of layout
    // 4.00: one NFe per note, every field where the layout schema puts it (ConversorNFe.h). A field with
    // no place in the layout, a group opened twice, a value outside its type or an access key that does
    // not match the note raises, naming the note, the line and the field.
    QString ConverterLoteParaXml(const QString& tx2, TLayoutKind layout, const QString& versaoEsquema,
                                 bool exportar = false);
    // Each infNFe of the batch signed (AssinaturaXml.h) with the company's A1 certificate. A certificate
    // that does not open, an expired one, or one of another CNPJ than the note's issuer raises and signs
    // nothing.
    // Each NFC-e (model 65) gets its infNFeSupl (QR code and key address, QrCodeNFCe.h) after the
    // signature is made.
    QString AssinarNota(const QString& xml);
    // Validates each note and the batch against the layout's schemas (nfe_v4.00, enviNFe_v4.00) and
    // sends it; a note outside the schema raises with the schema's messages and nothing is sent. The
    // authority's reply XML unchanged (103 with infRec/nRec when received).
    QString EnviarNF(const QString& lote, const QString& xml, bool compactar = false);
    // The schema's messages for an XML against one schema file of DiretorioEsquemas; empty when valid.
    QString ValidaEsquema(const QString& arquivoEsquema, const QString& xml) const;
    // The receipt's consult; each authorised note of the reply is written into
    // DiretorioXmlDestinatario as key + "-nfe.xml" (the note as sent with its protocol).
    QString ConsultarRecibo(const QString& recibo);
    // The situation of one note (aNotaID: its key); an authorised note is written as above.
    QString ConsultarNF(const QString& aNotaID);

    // Voids the numbers aNFIni..aNFFin of a series with the authority (aAno: the year's last two
    // digits; aNotaID: the batch's own id, empty for none). The inutNFe is signed and validated before it
    // is sent; returns the authority's reply XML unchanged. An accepted one (102) is written into
    // DiretorioXmlDestinatario as the infInut's Id digits + "-procInutNFe.xml" (the signed inutNFe and the
    // reply's retInutNFe).
    QString InutilizarNF(const QString& aNotaID, const QString& aAno, const QString& aCNPJCPF,
                         const QString& aModelo, const QString& aSerie, const QString& aNFIni,
                         const QString& aNFFin, const QString& aJustificativa);

    // The taxpayer register of state uf asked for a document (tipo: "CNPJ", "IE" or "CPF"; its digits are
    // sent): the consCad of layout 2.00, validated against its schema before it is sent (a document the
    // schema refuses raises and sends nothing), to the CadConsultaCadastro4 of the authority serving that
    // state in the environment set. Returns the authority's retConsCad unchanged (cStat 111 one
    // registration, 112 several, each in an infCad; otherwise the refusal).
    QString ConsultarCadastro(const QString& documento, const QString& tipo, const QString& uf);

    // The recipient's manifest event (aTipoEvento 1: confirmation of the operation) of a note received.
    // Answers the reply file the configuration names for the key in [MANIFESTACAO]; a key listed in
    // [MANIFESTACAO_FALHA] raises that text without any reply (no answer from the authority). Each call
    // is recorded, also in ManifestacoesEnviadas (the caller frees its component at once).
    QString EnviarManifestacaoDestinatario(int aTipoEvento, const QString& aNotaID, const QString& aCNPJ,
                                           const QString& aJustificativa, const QString& aDataHoraEvento,
                                           int aSequenciaEvento, const QString& aFusoHorario,
                                           const QString& aCodigoOrgao);
    static QList<TChamadaComponente>& ManifestacoesEnviadas();

    // The distribution consult of one key (aUF the state code, aCNPJ the interested company). Answers the
    // reply file the configuration names for the key in [DISTRIBUICAO]; a key listed in
    // [DISTRIBUICAO_FALHA] raises that text without any reply. Recorded.
    QString ConsultarDistribuicaoDFeChave(const QString& aUF, const QString& aCNPJ, const QString& aChave);

  protected:
    QString TipoDocumento() const override { return QStringLiteral("nfe"); }

  private:
    // The DANFE of an NF-e's XML in the template's layout, laid into the report.
    void MontaDanfe(const QString& xml, const QString& modelo, report::Report& relatorio) const;
    // The A1 certificate's file when it opens, is not expired and belongs to the company of cnpj; else
    // raises and nothing is signed.
    QByteArray CertificadoDoAutor(const QString& cnpj);
    // xml with each element signed, valid against every schema of the list; else raises with the
    // schema's reasons.
    QString AssinaValida(const QString& xml, const QString& elemento, const QString& cnpj,
                         const QStringList& esquemas);
    // An event of this issuer on a note: its type, key, receiving authority (a state, as typed), time with
    // its zone and sequence; the environment and author are the component's.
    EventoNFe NovoEvento(const QString& tpEvento, const QString& chave, const QString& orgao,
                         const QString& dhEvento, int nSeqEvento) const;
    // Signs, validates and sends one event; an answer with a status of aceitos writes the procEventoNFe
    // as DiretorioXmlDestinatario + arquivo. The authority's reply.
    QString EnviaEvento(const EventoNFe& evento, const QString& idLote, const QString& esquema,
                        const QStringList& aceitos, const QString& arquivo);
    // The folder of the schemas: the setting, else the default.
    QString PastaEsquemas() const;
    // Writes key + "-nfe.xml" (the nfeProc: the note as sent with the protNFe) for every protNFe of the
    // reply whose status is 100.
    void GravaAutorizadas(const QString& resposta);
    QMap<QString, QString> enviadas_;  // signed NFe element by key
};

}  // namespace edocs
