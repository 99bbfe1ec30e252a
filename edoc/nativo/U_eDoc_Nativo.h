#pragma once
// The component back end "Gerenciador e-Doc" of companies whose MENSAGEIRO is not "M": the manager
// screen with its NF-e, CT-e and MDF-e operations done in-process by the fiscal components, NFS-e and
// the point-of-sale operations still on the document manager. Here the shell: the printer list kept in
// eDOC.ini, the receipt-polling settings of nfeConfig.ini, the openings, the status panel and emission
// modes from the components, the certificate expiry, the NFS-e connection, the tab change, the MDF-e
// XML export and the point-of-sale members of its own.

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

    // The NF-e stores of the batch road, each committed at once: the authorised state (only for the
    // letter "A"), the receipt number inside the replication-mode bracket, the authorised XML (nothing
    // for an empty text).
    using TF_eDoc::setarSituacaoNFeAutorizada;
    virtual void setarSituacaoNFeAutorizada(const QString& protocolo, const QString& dataAutorizacao,
                                            const QString& situacao, double id_nota);
    virtual void gravarReciboNFe(double id_nota, const QString& recibo);
    using TF_eDoc::gravarXmlNFe;
    virtual void gravarXmlNFe(double id_nota, const QStringList& xml);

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
