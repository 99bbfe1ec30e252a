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
// Here the tax authority is not reached: the register consultation answers the reply file that the
// configuration names for the document, in the section [CONSULTA_CADASTRO] (document digits = file,
// relative to the configuration's folder). Section [CERTIFICADO], key "Senha", when present, is the
// password the certificate opens with. Every failure raises EspdNFe with the component's text.

#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/edocs/TspdComponente.h"

namespace edocs {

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

    // The DANFE of a note's XML as a PDF file. The configuration's [DANFE] Erro, when set, is the error
    // the component raises (a missing template, a printer driver); an empty XML is refused.
    void ExportarDanfe(const QString& xml, const QString& arquivoPdf, const QString& modelo);
    // The same as the send road calls it: batch number, the note's XML, the template, the format (1 PDF),
    // the target file and whether the issuer's CNPJ may differ. Recorded.
    void ExportarDanfe(const QString& lote, const QString& xml, const QString& modelo, int formato,
                       const QString& arquivoPdf, bool outroEmitente);

    // The DANFE of the batch's notes on aImpressora: a one-page PDF in the print output folder
    // (CORVANA_PRINT_DIR) when one is set; an empty XML is refused. Recorded.
    void ImprimirDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                       const QString& aImpressora);

    // Sends one mail with EmailSettings, the DANFE and the XML attached (and the further files of
    // anexos, ";"-separated). Recorded without the password; a failure raises.
    void EnviarNotaDestinatarioAnexos(const QString& aCaminhoPDF, const QString& aCaminhoXML,
                                      const QString& aAnexos = QString());

    // The cancellation event (110111) of an authorised note; the authority's reply XML unchanged. An
    // accepted event (135, 136, 155) is written into DiretorioXmlDestinatario as key + "-caneve.xml".
    QString CancelarNFeEvento(const QString& aNotaID, const QString& aNumProtocolo,
                              const QString& aJustificativa, const QString& aDataHoraEvento,
                              int aSequenciaEvento, const QString& aFusoHorario, const QString& aIdLote);

    // The correction letter (event 110110) of an authorised note: aOrgao the authority's code,
    // aDataHoraEvento "yyyy-mm-ddThh:mm:ss" without zone (aFusoHorario is appended). Returns the
    // authority's answer as the web service's result element (nfeResultMsg) holding the retEnvEvento.
    // An accepted letter (135, 136) is written into DiretorioXmlDestinatario as key + "-cce.xml" (the
    // procEventoNFe: the event as sent and its retEvento). Recorded.
    QString EnviarCCe(const QString& aNotaID, const QString& aTextoCorrecao, const QString& aDataHoraEvento,
                      const QString& aOrgao, const QString& aIdLote, int aSequenciaEvento,
                      const QString& aFusoHorario);
    // The letter's PDF from its XML (the procEventoNFe); an empty XML gives a page without a letter.
    // Recorded.
    void ExportarCCe(const QString& aXmlCCe, const QString& aSalvarComo);
    // The letter printed on aImpressora (empty: the default printer): a one-page PDF in the print output
    // folder (CORVANA_PRINT_DIR) when one is set. Recorded.
    void ImprimirCCe(const QString& aXmlCCe, const QString& aImpressora);

    // Folder (ending with its separator) where the authorised notes are written as key + "-nfe.xml"
    // (the configuration's [NFe] DiretorioXmlDestinatario).
    QString DiretorioXmlDestinatario;

    enum TLayoutKind { lkTXTDataSet };

    // A TX2 batch (blocks "INCLUIR" ... "SALVAR" of name=value lines, each note's key in "Id_A03")
    // as the batch's XML: one NFe element per block, one element per field. A text without a note, a
    // line that is not name=value or a block left open raises.
    QString ConverterLoteParaXml(const QString& tx2, TLayoutKind layout, const QString& versaoEsquema,
                                 bool exportar = false);
    // The batch XML signed with the certificate; a certificate that does not open raises.
    QString AssinarNota(const QString& xml);
    // Sends the signed batch; the authority's reply XML unchanged (103 with infRec/nRec when received).
    QString EnviarNF(const QString& lote, const QString& xml, bool compactar = false);
    // The receipt's consult; each authorised note of the reply is written into
    // DiretorioXmlDestinatario as key + "-nfe.xml" (the note as sent with its protocol).
    QString ConsultarRecibo(const QString& recibo);
    // The situation of one note (aNotaID: its key); an authorised note is written as above.
    QString ConsultarNF(const QString& aNotaID);

    // Voids the numbers aNFIni..aNFFin of a series with the authority (aAno: the year's last two
    // digits; aNotaID: the batch's own id, empty for none). Returns the authority's reply XML unchanged.
    QString InutilizarNF(const QString& aNotaID, const QString& aAno, const QString& aCNPJCPF,
                         const QString& aModelo, const QString& aSerie, const QString& aNFIni,
                         const QString& aNFFin, const QString& aJustificativa);

    // tipo: "CNPJ", "IE" or "CPF". Returns the authority's reply XML.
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
    // Writes key + "-nfe.xml" for every protNFe of the reply whose status is 100.
    void GravaAutorizadas(const QString& resposta);
    QMap<QString, QString> enviadas_;  // signed NFe element by key
};

}  // namespace edocs
