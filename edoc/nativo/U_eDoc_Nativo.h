#pragma once
// The component back end "Gerenciador e-Doc" of companies whose MENSAGEIRO is not "M": the manager
// screen with its NF-e, CT-e and MDF-e operations done in-process by the fiscal components, NFS-e and
// the point-of-sale operations still on the document manager. Here the shell: the printer list kept in
// eDOC.ini, the receipt-polling settings of nfeConfig.ini, the openings, the status panel and emission
// modes from the components, the certificate expiry, the NFS-e connection, the tab change, the MDF-e
// XML export and the point-of-sale members of its own; the NF-e send, resolve and mail
// (U_eDoc_Nativo_NFe), the cancellation by event of NF-e and CT-e (U_eDoc_Nativo_Cancelamento), and the
// CT-e send, resolve, mail and export, the endorsement step and the print group's cancellation
// (U_eDoc_Nativo_CTe).

#include <functional>

#include "edoc/manager/U_eDoc.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"

class TF_eDoc_Nativo : public TF_eDoc {
    Q_OBJECT
  public:
    explicit TF_eDoc_Nativo(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDoc_Nativo"); }

    edocs::TspdNFe spdNFe;
    edocs::TspdCTe spdCTe;
    edocs::TspdMDFe spdMDFe;

    // The printers installed on the workstation, in the order the system gives them; tests replace it.
    static std::function<QStringList()> ImpressorasInstaladas;

    ui::Label* lblImpressoras = nullptr;
    ui::ComboBox* cmbImpressoras = nullptr;
    ui::Label* Label22 = nullptr;

    int FIntervaloConsultaSefaz = 0;
    int FNumeroTentativas = 0;
    QString FNomeImpressora;
    QString Caminho_Logo;
    QString Caminho_RTM;

    // ---- openings ----
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    void gerenciarRomaneio() override;
    void gerenciarNFSe(int id_nota_fiscal) override;

    // ---- set-up ----
    void FormCloseQuery(ui::Component& sender, bool& canClose) override;
    void carregaPreferenciasImpressao() override;
    void carregarModoEmissao() override;
    QString impressoraEscolhida() override;
    void incluirImpressoraTX2(TNFe& nfe) override;
    void configurarConexaoManager(const QVariant& cnpj) override;
    void abrirParametrosEDoc(const QVariant& ignorado = QVariant());
    void Q_ParametrosAfterOpen(data::Dataset& dataset);
    void posicionarImpressora();
    void gravarImpressora();
    void cmbImpressorasCloseUp(ui::Component& sender);

    // ---- status and modes ----
    void carregarModosNFe() override;
    void carregarModosCTe() override;
    void statusServicoNFe();
    void statusServicoCTe();
    void statusServicoMDFe();
    void consultarStatusServicoNFe() override { statusServicoNFe(); }
    void consultarStatusServicoCTe() override { statusServicoCTe(); }
    void consultarStatusServicoMDFe() override { statusServicoMDFe(); }
    TFormaEmissao formaEmissaoCTe();
    TFormaEmissao retornaFormaEmissao() override;
    TFormaEmissao retornaFormaEmissaoCTe() override { return formaEmissaoCTe(); }
    void alterarModoFacade() override;
    void alterarModoNFe(const QString& modo) override;
    void alterarModoCTe(const QString& modo) override;
    void alterarModoMDFe(const QString& descricao) override;
    void atualizarStatusFacade() override;
    void atualizarStatusNFe();
    void atualizarStatusCTe();
    void atualizarStatusMDFe();
    void comboModoDrawItem(ui::CustomComboBox& sender, ui::ComboDrawItemArgs& item) override;
    void comboModoCloseUp(ui::Component& sender) override;
    void PageControl1Change(ui::Component& sender) override;
    void exibirStatusNFSe() override;

    // ---- certificate, MDF-e export, point of sale ----
    void VerificaVencimentoCertificado(const QString& tipo) override;
    void exportarXmlMDFe(const QString& chave, const QString& pasta) override;
    virtual void exportarXmlMDFe(const QString& chave, const QString& pasta, const QString& xml);
    // The document manager's NFS-e print requests: the address of the PDF, downloaded into the temporary
    // folder as the number followed by ".pdf" (its path returned), or the print on the manager's printer.
    // Every value goes URL-encoded.
    QString caminhoImpressaoNFSe(const QString& cidade, const QString& numero, const QString& serie,
                                 const QString& chave, bool pdf);
    QString baixarPdfNFSe(const QString& cidade, const QString& numero, const QString& serie,
                          const QString& chave);
    void imprimirNFSeManager(const QString& cidade, const QString& numero, const QString& serie,
                             const QString& chave);
    void EnviarCFeSAT(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                      TTipoEnvioNFCe tipo, double id_cupom) override;
    bool ReenviarCFe(ui::RichEdit* memo, const TFormaEmissao& forma, TTipoEnvioNFCe tipo,
                     const QString& usuario, double id_cupom) override;
    void CancelarCFe(const QString& chave, const QString& justificativa, TTipoEnvioNFCe tipo,
                     const QString& usuario, ui::RichEdit* memo, double id_cupom) override;

    // The component back end keeps the issuer it was given.
    void fncSetEmitenteCTe(double pEmitente) override { vEmitenteCTe = pEmitente; }
    double vEmitenteCTe = 0;

    // ---- NF-e results (U_eDoc_Nativo_NFe) ----
    // One note's result from an entry of the authority's reply whose situacao holds the status code: the
    // key's parts, the EPEC flag, the code's letter and its description. An error raises with the
    // fields set so far left in resultado.
    virtual void montarRetornoSefaz(const TRetornoManager& entrada, double id_nota,
                                    TRetornoManager& resultado);
    // The result with the contingency overrides of the emission form named (the NF-e, CT-e and MDF-e
    // form names); resolvendo is the resolve action's call.
    virtual void tratarContingenciaRetorno(double id_nota, const TRetornoManager& entrada,
                                           const QString& forma, bool resolvendo, TRetornoManager& resultado);
    // The resolve of a CT-e or MDF-e the authority still holds open (letter "P", empty, "REGISTRADA",
    // "ENVIADA" or "REJEITADA"): the result built again from its status code and reason, so a document
    // still in processing is written back as such; the XML of the consult kept. False for any other state.
    bool resolverPendente(double id, const QString& documento, TRetornoManager& retorno);

    // The NF-e stores of the batch road, each committed at once: the authorised state (only for the
    // letter "A"), the receipt number inside the replication-mode bracket, the authorised XML (nothing
    // for an empty text).
    using TF_eDoc::setarSituacaoNFeAutorizada;
    virtual void setarSituacaoNFeAutorizada(const QString& protocolo, const QString& dataAutorizacao,
                                            const QString& situacao, double id_nota);
    virtual void gravarReciboNFe(double id_nota, const QString& recibo);
    using TF_eDoc::gravarXmlNFe;
    virtual void gravarXmlNFe(double id_nota, const QStringList& xml);

    // ---- NF-e send (U_eDoc_Nativo_NFe) ----
    // The TX2 names the user's preferred printer only when the preference row asks for a printer of
    // its own (neither 0 nor 1); otherwise none.
    QString impressoraTX2NFe() override;
    // The headerless TX2 batch of the selection converted, signed and sent through spdNFe, the receipt
    // polled, receipt numbers and authorised XML stored, each listed note written back; the authorised
    // notes mailed afterwards. The last note's result.
    TRetornoManager enviarLoteNFe(data::Query& selecao) override;
    // One note's result written back by its letter; an EPEC note left in processing is resent once
    // when permiteReenvio.
    void atualizarSituacaoNFe(TRetornoManager& retorno, bool permiteReenvio) override;
    // The single-note resend of an EPEC note, its TX2 ending "ignorarmodo=true".
    virtual TRetornoManager reenviarNFeIgnorandoModo(const QString& id_nota);
    TRetornoManager enviarNFeIgnorandoModo(double id, const QString&) override {
        return reenviarNFeIgnorandoModo(QString::number(qint64(id)));
    }
    // Mail of the authorised notes: right after the send (no checks, only notes in "A", nothing
    // logged) or as a manual resend.
    using TF_eDoc::enviarEmailNFe;
    using TF_eDoc::gerenciaReenvioemails;
    using TF_eDoc::verificaSelecaoReenviarEmail;
    virtual void verificaSelecaoReenviarEmail(data::Query& selecao, bool pEnviandoAposAutorizacao);
    virtual void gerenciaReenvioemails(data::Query& selecao, bool pEnviandoAposAutorizacao);
    void verificaSelecaoReenviarEmail(data::Query& selecao) override {
        verificaSelecaoReenviarEmail(selecao, false);
    }
    void gerenciaReenvioemails(data::Query& selecao) override { gerenciaReenvioemails(selecao, false); }
    // One note's mails: the XML and the DANFE in the temporary folder, one mail per invoicing address
    // of the recipient. A failed send stops this note's mails only.
    virtual void enviarEmailNFe(const QString& chave, bool log, const QStringList& xml, double empresa,
                                const QString& nome, const QString& numero, double id_entidade);
    void enviarEmailNFe(const QString& chave, const QString& nome, const QString& numero,
                        double id_entidade) override;

    // ---- NF-e resolve ----
    void resolverNFeFacade(data::Query& Q_Notas) override;
    // The authority's answer for one note (a reply the reader cannot take apart still gives its
    // status code, protocol, key and reason).
    virtual void consultarSituacaoNFe(const QString& chave, double id_nota, TRetornoManager& resultado);
    // One note's result written back; a note still in processing through the contingency step first.
    virtual TRetornoManager resolverNFe(double id_nota, const QString& chave,
                                        const TRetornoManager& resultado);
    TRetornoManager resolverNFe(double id, const QString& chave) override;

    // ---- cancellation by event (U_eDoc_Nativo_Cancelamento) ----
    std::unique_ptr<TF_eDocCancelamento> criarDialogoCancelamento() override;
    // The dialog's answers copied into the screen's.
    void InformacoesDoCancelamento(ui::Component& sender);
    void gerenciaCancelamento(data::Query& selecao) override;
    virtual void cancelarNFeEvento(double id_nota);
    // The cancelled state of a note with the cancellation XML handed in; the database cancellation runs
    // first unless the event already recorded it (executarPacote false).
    using TF_eDoc::setarSituacaoNFeCancelada;
    void setarSituacaoNFeCancelada(const TRetornoManager& retorno) override;
    virtual void setarSituacaoNFeCancelada(double id_nota, const QString& protocoloCancelamento,
                                           const QString& dataCancelamento, const QString& xmlDestinatario,
                                           bool executarPacote);
    void gerenciaCancelamentoCTe(data::Query& selecao) override;
    virtual void cancelarCTeEvento(double id_cte);
    // The CT-e cancellation's reply: codes other than 101 and 135 raise the reason; otherwise the
    // cancellation columns are written inside the caller's transaction.
    using TF_eDoc::validaRetornoCancelamentoCTe;
    virtual void validaRetornoCancelamentoCTe(const QString& protocolo, const QString& codigo,
                                              QString& codigoRetorno, const QString& dataCancelamento,
                                              double id_cte, const QString& justificativaCTe,
                                              const QString& mensagem);
    using TF_eDoc::setarSituacaoCTeCancelado;
    virtual void setarSituacaoCTeCancelado(const QString& chave, const QString& tipo,
                                           const QString& dataCancelamento, const QStringList& xml,
                                           double id_cte);

    // ---- CT-e road (U_eDoc_Nativo_CTe) ----
    void gerenciarCTe() override;
    void gerenciarViagem() override;
    // The send action: the selection checked, the send loop, the endorsement step; a failure reselects
    // the rows and is logged in red.
    void transmitirCTe(data::Query& selecao) override;
    virtual void enviarCTeFacade(data::Query& selecao);
    TRetornoManager enviarLoteCTe(data::Query& selecao) override;
    // Each selected CT-e in the grid's order, on its own: mode, "P", TX2, converted, signed, sent and
    // its result written back; the authorised ones mailed after the last. A failure before the reply
    // is read ends the loop and is raised. retorno: the last CT-e's result.
    virtual void transmitirCTe(data::Query& selecao, TRetornoManager& retorno);
    void montarEmailDestinatarioCTe(TCTe& cte) override;
    void setarFormaEmissaoCTe(TCTe& cte) override;
    using TF_eDoc::gravarXmlCTe;
    virtual void gravarXmlCTe(const QStringList& xml, double id_cte);
    void atualizarSituacaoCTe(TRetornoManager& retorno, bool resolvendo) override;
    // One result written back by its letter; "D" only when typing is allowed (the resolve).
    virtual void gravarRetornoCTe(const TRetornoManager& retorno, bool permiteDigitacao);
    void resolverCTeFacade(data::Query& selecao) override;
    TRetornoManager resolverCTe(double id_cte, const QString& chave) override;
    virtual void consultarCTe(const QString& chave, TRetornoManager& resultado, double id_cte);
    using TF_eDoc::gerenciaReenvioEmailsCte;
    using TF_eDoc::verificaSelecaoReenviarEmailCTe;
    void verificaSelecaoReenviarEmailCTe(data::Query& selecao) override {
        verificaSelecaoReenviarEmailCTe(selecao, false);
    }
    void gerenciaReenvioEmailsCte(data::Query& selecao) override { gerenciaReenvioEmailsCte(selecao, false); }
    virtual void verificaSelecaoReenviarEmailCTe(data::Query& selecao, bool pEnviandoAposAutorizacao);
    virtual void gerenciaReenvioEmailsCte(data::Query& selecao, bool pEnviandoAposAutorizacao);
    // One CT-e's mails to its taker's invoicing addresses, the XML and the DACTE from the temporary
    // folder; a failure ends this CT-e's mails only.
    virtual void enviarEmailCTeAnexos(const QString& chave, bool manual, const QStringList& xml,
                                      double empresa, const QString& nome, const QString& numero,
                                      double id_entidade);
    void exportarXmlCTe(const QString& chave, const QString& caminho) override;
    virtual void exportarXmlCTe(const QString& chave, const QString& caminho, const QString& xml);
    // The endorsement step after the CT-e actions, without a status refresh; failures end in a red line.
    void averbarSeguroCTe(data::Query& selecao, bool atualizarStatus) override;
    virtual void averbarCTeSelecionados(data::Query& selecao, bool ignorado);
    // "Integral" (0) and "Formulário" (1): the selected notes cancelled through the NF-e dialog.
    void cancelarImpressao(int pImprime) override;

    // ---- MDF-e road (U_eDoc_Nativo_MDFe) ----
    void gerenciarMDFe() override;
    // The send action: every selected MDF-e's loading list checked for pending notes, the selection
    // checked, the send loop; a failure reselects the rows and is logged in red.
    void transmitirMDFe(data::Query& selecao) override;
    virtual void enviarMDFeFacade(data::Query& selecao);
    TRetornoManager enviarLoteMDFe(data::Query& selecao) override;
    // Each selected MDF-e in the grid's order, on its own request under one batch number; the authorised
    // ones mailed after the last. A failure ends the loop and is raised.
    virtual void transmitirMDFe(data::Query& selecao, TRetornoManager& retorno);
    // One result written back by its letter; "D" only when typing is allowed (the resolve).
    virtual void gravarRetornoMDFe(const TRetornoManager& retorno, bool permiteDigitacao);
    void atualizarSituacaoMDFe(TRetornoManager& retorno, int resolve) override;
    using TF_eDoc::gravarXmlMDFe;
    virtual void gravarXmlMDFe(double id_mdfe, const QStringList& xml);
    using TF_eDoc::setarSituacaoMDFeCancelado;
    // The cancelled state; an absent or empty XML keeps the stored one.
    virtual void setarSituacaoMDFeCancelado(double id_mdfe, const QString& chave_acesso,
                                            const QStringList& pXmlCancelamento,
                                            const QString& dataCancelamento);
    void resolverMDFeFacade(data::Query& selecao) override;
    TRetornoManager resolverMDFe(double id_mdfe, const QString& chave) override;
    virtual void consultarSituacaoMDFe(const QString& chave, TRetornoManager& resultado, double id_mdfe);
    void gerenciaCancelamentoMDFe(data::Query& selecao) override;
    virtual void cancelarMDFeSelecionadas(data::Query& selecao);
    virtual void processarCancelamentoMDFe(double id_mdfe);
    using TF_eDoc::validaRetornoCancelamentoMDFe;
    // The status code; other than "135" raises the reply's message, otherwise the cancellation columns
    // are written inside the caller's transaction.
    virtual QString validaRetornoCancelamentoMDFe(const QString& p_numero_protocolo,
                                                  const QString& p_codigo_retorno_sefaz,
                                                  const QString& p_mensagem_cancelamento,
                                                  const QString& p_justificativa_cancelamento, double id_mdfe,
                                                  const QString& pDataCancelamento);
    void gerenciaEncerramentoMDFe(data::Query& selecao) override;
    virtual void encerrarMDFeSelecionadas(data::Query& selecao);
    virtual void processarEncerramentoMDFe(double id_mdfe);
    using TF_eDoc::gerenciaReenvioEmailsMDFe;
    using TF_eDoc::verificaSelecaoReenviarEmailMDFe;
    void verificaSelecaoReenviarEmailMDFe(data::Query& selecao) override {
        verificaSelecaoReenviarEmailMDFe(selecao, false);
    }
    void gerenciaReenvioEmailsMDFe(data::Query& selecao) override {
        gerenciaReenvioEmailsMDFe(selecao, false);
    }
    virtual void verificaSelecaoReenviarEmailMDFe(data::Query& selecao, bool pEnviandoAposAutorizacao);
    virtual void gerenciaReenvioEmailsMDFe(data::Query& selecao, bool pEnviandoAposAutorizacao);
    // One MDF-e's mails: the XML and the DAMDFE in the temporary folder, one mail per invoicing address
    // of its recipients and issuer. A failed send ends this MDF-e's mails only.
    virtual void enviarEmailMDFeAnexos(const QString& chave, double id_mdfe, const QString& numero,
                                       double empresa, const QStringList& xml, bool log);
    void previewMDFe() override;

    // ---- print and preview (U_eDoc_Nativo_Impressao) ----
    // The closing message of a print; its line break is one CR.
    void mensagemImpressao(const QString& recusados, bool enviado) override;
    void imprimeMDFe(data::Query& selecao) override;
    void imprimeCTe(data::Query& selecao) override;
    void previewCTe() override;
    virtual QString xmlArmazenadoCTe(double id_cte);
    // NF-e and NFS-e: the DANFE through the NF-e component (printer, or PDFs merged and printed), the
    // NFS-e through the document manager, notes not authorised to the conference report; failures in red.
    void imprimeNFe(data::Query& selecao) override;
    void previewNFe() override;
    // The received document's print and preview still come from the document manager.
    void gerenciaDocumentoDestinado() override;

    // The NF-e XML export writes the XML stored with the note instead of asking the document manager.
    void exportarXmlNFe(const QString& chave, const QString& caminho, double id_nota) override;

    // Voiding: NF-e ranges through the dialog and the NF-e component; CT-e numbers are no longer voided.
    void inutilizarFacade() override;
    // The dialog's request for a company not served by the document manager, sent through spdNFe and
    // read back; failures reach the dialog.
    virtual TRetornoManager InutilizarNFe(const QString& ano, const QString& cnpj,
                                          const QString& justificativa, int numeroFinal, int numeroInicial,
                                          const QString& serie, const QString& modelo);

  private:
    void abrirAbaCTeNativo(bool viagem);
    // Converted, signed and sent; the send reply checked and read.
    void enviaLoteSpd(const QString& tx2, TRetornoManager& envio);
    // One receipt consult read into recibo; a failure leaves it as it was.
    void consultaRecibo(const QString& numero, int quantidade, TRetornoRecibo& recibo);
    QStringList leArquivoXml(const QString& arquivo) const;
    void criaNativo();
    void lerConfiguracaoNFe();
    // The NF-e mode list refilled, the status asked, the reason box and environment shown: what every
    // NF-e opening does just before showing the screen.
    void prepararModoNFe();
    // Chooses the entry of comboModo that names the mode the component is in; the first without one.
    void posicionarModo(edocs::TModoOperacao modo);
    void mostraStatus(ui::Label* rotulo, const std::function<QString()>& pedeStatus,
                      QString* codigo = nullptr);
    QString nomeModoEscolhido() const;
};
