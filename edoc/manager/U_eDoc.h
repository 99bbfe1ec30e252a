#pragma once
// "Gerenciador e-Doc": the document-manager back end of the electronic fiscal documents. One modal
// screen, created by CriaGerenciadorEDoc for each call, that shows the documents handed to it on one tab
// per family and talks to the document-manager service (ManagerAPIWeb) over HTTP. Its members live in
// one unit per family (U_eDoc.cpp the shell, the manager client, the printer preference and the
// certificate check; U_eDoc_NFe.cpp the NF-e side; ...). Every operation is virtual: the component
// back end TF_eDoc_Nativo replaces the NF-e, CT-e and MDF-e ones.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

#include "core/C_Single_Form5.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/dialogs/U_AverbacaoSeguro.h"
#include "edoc/factory/U_RetornoManager.h"
#include "edoc/manager/coupon/U_Cupom.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Graphics.h"

namespace ui {
class DBText;
class MenuItem;
class PopupMenu;
class PageControl;
class TabSheet;
class Panel;
class GroupBox;
class Label;
class SpeedButton;
class Button;
class ComboBox;
class Control;
class CustomComboBox;
struct ComboDrawItemArgs;
class CheckBox;
class RichEdit;
class Memo;
class Timer;
class DBGrid;
class cxGrid;
class GridTableView;
}  // namespace ui

struct CartaFreteRelatorio;
namespace report {
class Report;
class Pipeline;
}  // namespace report

// The value of a TX2 line from a query's column: made one line and trimmed, a number with a dot decimal.
QString TextoCampoTX2(const data::Field& campo);

// A document's cancellation that failed after its reason was written in red on the progress, before
// the error box that points the clerk at it: the run it ends does not write it a second time.
class ECancelamentoRegistrado : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
};

// An emission mode: 1 Normal, 4 EPEC, 5 FS-DA, 6 SVC-AN, 7 SVC-RS (9 the coupon's offline contingency).
struct TFormaEmissao {
    int codigo = 1;
    QString descricao = QStringLiteral("Normal");
    QString MotivoContingencia;
};

// One CT-e of a transmission: its id, its TX2 lines and key, and the emission mode it goes out in.
struct TCTe {
    double id_cte = 0;
    QStringList CTe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

// One MDF-e of a send: its id, its TX2 lines and key, and the emission form it goes out in.
struct TMDFe {
    double id_mdfe = 0;
    QStringList MDFe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

class TF_eDoc : public TF_Single_Form5, public IImplementsEdoc {
    Q_OBJECT
  public:
    // Read time-out of the manager's requests; tests lower TempoLimiteManagerMs.
    static constexpr int kTempoLimiteManagerMs = 60000;
    // The status may be refreshed once per this interval.
    static constexpr int kIntervaloStatusMs = 180000;

    explicit TF_eDoc(ui::Component* owner = nullptr);
    ~TF_eDoc() override;
    QString ClassName() const override { return QStringLiteral("TF_eDoc"); }

    // ---- IImplementsEdoc ----
    void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                          int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetIdentificador(const QString& pIdentificador) override;
    void fncSetEmitenteCTe(double pEmitente) override;
    data::Query* selecionarNFe() override;
    data::Query* selecionarCTe() override;

    // ---- Shell ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    virtual void FormClose(ui::Component& sender);
    virtual void FormCloseQuery(ui::Component& sender, bool& canClose);
    virtual void habilitarBotoes(bool habilitar, bool manterExtras);
    virtual void reselecionarDocumentos(data::Dataset& documentos);
    // The NF-e tab's cancellation group shown, with its protocol panel or without it (the paper-form
    // cancellation, which has no protocol).
    virtual void exibirGrupoCancelamento(bool comProtocolo);
    virtual void carregarMotivosContingencia(const QString& motivos);
    virtual void carregarModoEmissao();
    virtual void carregarModosNFe();
    virtual void TimerAtualizaStatusTimer(ui::Component& sender);
    virtual void TimerStandByTimer(ui::Component& sender);
    virtual void btnAtualizaStatusClick(ui::Component& sender);
    virtual void atualizarStatusFacade();
    virtual void comboModoCloseUp(ui::Component& sender);
    // The list when FS-DA is not allowed: FS-DA in grey.
    virtual void comboModoDrawItem(ui::CustomComboBox& sender, ui::ComboDrawItemArgs& item);
    virtual void alterarModoFacade();
    virtual bool tabVisivel(ui::TabSheet* aba) const;
    // The company of the grid of the visible tab (vCodigoEmpresa when none shows).
    virtual double empresaAtiva();

    // ---- Manager client ----
    virtual void configurarConexaoManager(const QVariant& cnpj);
    virtual void validaException(const QString& retorno);
    virtual bool validaExceptionSemRetornarExcecao(const QString& retorno);
    virtual void exibirLog(const QString& texto, ui::TColor cor);
    virtual void exibirRetornoDocumento(const TRetornoManager& retorno, const QString& documento);
    virtual void lerLinhaConsultaManager(const QString& linha, double id_documento, TRetornoManager& retorno);
    virtual QString descricaoSituacao(const QString& situacao);
    virtual void interpretarRetornoManager(double id, const QString& chave, bool porChave, const QString& modo,
                                           const QString& linha, TRetornoManager& retorno);
    // GET of ServerURL + path; a reply that never came raises net::ENetError.
    virtual QString requisitaManager(const QString& caminho);
    // POST of the form fields (each value CodificaURL'd) to ServerURL + path.
    virtual QString enviaFormularioManager(const QString& caminho, const QList<QPair<QString, QString>>& campos);
    QString extraiXmlProc(const QString& xml, const QString& fechamento) const;
    // A cancellation XML the manager keeps in a consult field, up to its closing tag; empty on any failure.
    QString xmlCancelamentoManager(const QString& tipo, const QString& campo, const QString& visao, const QString& chave,
                                   const QString& fechamento);

    // ---- NF-e ----
    virtual void consultarNFePorChave(const QString& chave, double id, TRetornoManager& retorno);
    virtual void atualizarSituacaoNFe(TRetornoManager& retorno, bool emLote);
    virtual void setarSituacaoNFeProcessamento(double id);
    virtual void setarSituacaoNFeAutorizada(const TRetornoManager& retorno);
    virtual void setarSituacaoNFeDigitacao(double id);
    // Whether the note's record keeps its authorisation (the protocol or the nfeProc).
    bool autorizacaoGuardadaNFe(double id);
    virtual void setarSituacaoNFeDenegada(double id);
    virtual void setarSituacaoNFeCancelada(const TRetornoManager& retorno);
    virtual void setarFormaEmissaoNFe(double id, int forma, const QString& motivo);
    virtual void validarRegraTransportadora(double id);
    virtual void gravarXmlNFe(const TRetornoManager& retorno);
    virtual void descartarNFe(const QString& chave);
    // The EPEC re-send of one note alone, its mode ignored; its result is written back without a further re-send.
    virtual TRetornoManager enviarNFeIgnorandoModo(double id, const QString& chave);
    virtual void consultarStatusServicoNFe();
    virtual QString validarStatus(const QString& retorno);
    virtual void alterarModoNFe(const QString& modo);
    virtual void validarModo(const QString& retorno);
    virtual TFormaEmissao retornaFormaEmissao();
    virtual QString retornaMotivoContingencia();
    virtual bool permiteContingenciaFSDA(double empresa);
    virtual bool existeGuiaRecolhimento(double ordem, double empresa);
    virtual bool existeApuracaoSigsifFechada(double ordem);
    // The purchase order of the cattle settlement an entry note belongs to (0 when none).
    virtual double ordemCompraDoAcerto(double sequencial_nota);
    virtual void HabilitarControleContingenciaEPEC(bool habilitar);
    virtual void TrataIndicadoresContingencia(const TFormaEmissao& forma);

    // ---- Cancellation (nfe/U_eDoc_NFe_Cancelamento.cpp) ----
    virtual void btnCancelaClick(ui::Component& sender);
    // "Cancela" by tab: MDF-e, CT-e (and trip), else NF-e (and NFS-e).
    virtual void cancelarFacade();
    virtual void verificaSelecaoCancelamento(data::Query& selecao);
    virtual void gerenciaCancelamento(data::Query& selecao);
    // The cancellation dialog's answer, kept for the run.
    virtual void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                   int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota);
    virtual void cancelarNFeManager(const QString& chave, double id_nota);
    virtual void cancelarNFeBanco(double id_nota, const QVariant& data_cancelamento);
    virtual TRetornoManager validaRetornoCancelamento(const QString& retorno, const QString& chave, double id_nota);
    // The cancelled state of a note; the package runs unless this run already ran it.
    virtual void setarSituacaoNFeCancelada(double id_nota, const QString& chave, const QString& protocolo,
                                           const QString& data, bool pacoteExecutado);
    virtual QString retornaXmlCancelamento(const QString& chave);
    virtual bool VerificaBO(double id_nota);
    virtual void cancelarNFeBancoSemEdoc(double id_nota);
    virtual void gerenciaCancelamentoCTe(data::Query& selecao);
    virtual void cancelarCTeManager(double id_cte);
    virtual void cancelarCTeBanco(double id_cte, const QVariant& data_cancelamento);
    virtual bool existeTituloRecebidoCTe(double id_cte);
    // True when a manifest carrying the note or CT-e is neither typed nor cancelled; its situation's text.
    virtual bool existeMDFeVinculado(double id_nota, double id_cte, QString& descricaoSituacao);
    // Built by the MDF-e and monitoring steps.
    virtual void cancelarMDFeFacade();
    virtual void cancelarViagemMonitoramento();

    // ---- NF-e TX2 batch ----
    // Starts a batch: "NumLote=" + the next batch number, which it returns.
    virtual double iniciarLoteTX2(QStringList& lote);
    // The block of one note into nfe.NFe; sets nfe.chave_acesso and stores the block on the note.
    virtual void montarTX2NFe(TNFe& nfe);
    virtual void montarItensTX2NFe(QStringList& linhas, double id_nota);
    // One "name=value" line per non-null column of the current row but the last (a key).
    virtual void adicionaCamposTX2(data::Dataset& consulta, QStringList& linhas);
    // Sent now: the moments of those TX2 fields ("dhEmi_B09") of a document dated today become the
    // current instant on the clock of its state, whatever the machine's zone; one of another day keeps
    // them. The state's offset is `fuso`, or, when empty, the one each moment carries (a moment without
    // one is left as it is).
    static void emitidoAgora(QStringList& linhas, std::initializer_list<const char*> campos,
                             const QString& fuso = QString());
    virtual void validarCategoriaNotaEntrada(int tpNF, double id_nota);
    virtual void incluirParteAutXML(QStringList& linhas, double id_nota);
    virtual void incluirParteExportacao(QStringList& linhas, double id_item);
    virtual void incluirParteOrigemCombustivel(QStringList& linhas, double id_item);
    virtual void incluiParteExportacaoItem(QStringList& linhas, double id_item);
    virtual void validarSeriePessoaFisica(int serie, bool pessoaFisica);
    virtual void incluirEmailTX2NFe(TNFe& nfe);
    virtual void incluirEmailTX2NFSe(TNFe& nfe);
    virtual void GerarPagamentoTX2NFe(QStringList& linhas, double id_nota);
    virtual void GerarPagamentoTX2NFCe(QStringList& linhas, double id_cupom);
    virtual QDateTime DataVigenciaNotaTecnica(const QString& nota, const QString& modelo, const QString& ambiente,
                                              double versao, double empresa);
    virtual QDateTime DataVigenciaNotaTecnicaPDV(const QString& nota, const QString& modelo, const QString& ambiente,
                                                 double versao, double empresa);
    virtual QDateTime DataVigenciaNotaTecnicaMDFe(const QString& nota, double versao, double id_mdfe);
    virtual void gravaArquivoTX2(const TNFe& nfe);
    // Base64 of SHA-1 of the installation's CSRT code followed by the document's stored key; empty without
    // a code or with the company's switch off. The table and its id column come from code only.
    virtual QString hashResponsavelTecnico(const QString& tabela, const QString& colunaId, double id);
    // The first letter of the environment shown, "P" when none shows.
    virtual QString letraAmbiente();

    // ---- NF-e send and resolve ----
    virtual void btnEnviaClick(ui::Component& sender);
    virtual void VerificarDataFaturamentoRomaneio();
    virtual void verificarControleDataFaturamento(const QString& dataFaturamento, const QString& dataSaida,
                                                  int empresa);
    virtual void enviarFacade();
    virtual void enviarNFeDriver(data::Query& selecao);
    virtual bool validaSelecaoNFe(const QString& operacao);
    virtual void aplicaFormaEmissaoNFe(TNFe& nfe);
    virtual TRetornoManager enviarLoteNFe(data::Query& selecao);
    virtual void atualizarNumeroNotaGrade(data::Dataset& selecao);
    virtual void btnResolveClick(ui::Component& sender);
    virtual void resolverFacade();
    virtual void resolverNFeFacade(data::Query& Q_Notas);
    virtual TRetornoManager resolverNFe(double id, const QString& chave);
    // Follow-ups of a loading list's send and resolve, built with their own steps (no-ops until then).
    virtual void validarPreAutorizacaoSupplierPay(data::Query& selecao);
    virtual void verificarPreAutorizacaoCartao(data::Query& selecao);
    virtual void enviarFaturamentoSupplierPay(data::Query& selecao);
    virtual void solicitarBoletosSupplierPay(data::Query& selecao);
    virtual void capturarVendasCartao(data::Query& selecao);
    virtual void cancelarFaturamentoSupplierPay(double id_nota);
    virtual void gerenciaBoletosAutorizados(data::Query& selecao);
    virtual void enviarViagemMonitoramento();
    virtual void enviarSafeTrace();
    virtual void iniciarMonitoramentoViagem();
    virtual void EnviarEmailTransportadora(data::Query& selecao);
    virtual void enviarWebhookReclassificacao(double sequencial_romaneio, const QString& situacao);
    // The pallet vouchers of the note, previewed (four copies).
    virtual void imprimirValePallet(double id_nota);

    // ---- e-mail and XML export ----
    virtual void btnReenviaClick(ui::Component& sender);
    virtual void btnExportaClick(ui::Component& sender);
    virtual void reenviarEmailFacade();
    virtual void exportarXmlFacade();
    virtual void verificaSelecaoReenviarEmail(data::Query& selecao);
    virtual void gerenciaReenvioemails(data::Query& selecao);
    virtual void enviarEmailNFe(const QString& chave, const QString& nome, const QString& numero, double id_entidade);
    virtual void verificaSelecaoExportaXml(data::Query& selecao);
    virtual void gerenciaExportacao(data::Query& selecao, const QString& caminho);
    virtual void exportarXmlNFe(const QString& chave, const QString& caminho, double id_nota);
    struct EmailsDestinatarios {
        QString destinatario, numero, transportadora;
    };
    virtual EmailsDestinatarios buscaEmailsDestinatarios(double id_nota);
    virtual void verificaSelecaoExportaXMLCTe(data::Query& selecao);
    virtual void verificaSelecaoReenviarEmailCTe(data::Query& selecao);
    virtual void gerenciaReenvioEmailsCte(data::Query& selecao);
    virtual void enviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, double id_entidade);
    virtual void exportarXmlCTe(const QString& chave, const QString& caminho);
    virtual void geraEnviaBoletos(data::Query& selecao, TOperacaoBoleto Operacao);
    // Kind tests of the facades (the CT-e, MDF-e and NFS-e tabs come with their steps).
    virtual bool abaMDFeAtiva();
    virtual bool cteAtivo();
    virtual bool nfseAtiva();

    // ---- Selection, undo invoicing, lookups ----
    virtual void b_SelecionarTodosClick(ui::Component& sender);
    virtual void b_DesmarcarTodosClick(ui::Component& sender);
    virtual void b_InverterSelecaoClick(ui::Component& sender);
    virtual void marcarTodos(ui::TabSheet* aba, int valor);
    virtual void inverterSelecao(ui::TabSheet* aba);
    virtual data::Query* consultaAtiva();
    virtual void btnDesfazerClick(ui::Component& sender);
    virtual void verificaSelecaoFaturamento(data::Query& selecao);
    virtual void atualizaControleICMSSTRetido(const QString& sequencial_nota_saida);
    virtual void excluirControleICMSSTRetido(double sequencial_nota_saida);
    virtual QString modeloEfdNota(double id_nota);
    virtual void configurarUnidadeTributada();
    virtual double empresaNotaFiscal(double id_nota);

    // ---- Printer preference, status panels, certificate ----
    virtual void carregaPreferenciasImpressao();
    virtual void CheckUtilizaImpressaoEdocClick(ui::Component& sender);
    virtual void ComboBoxImpressorasCloseUp(ui::Component& sender);
    virtual void carregaImpressorasEdoc(const QString& lista, const QString& preferida);
    virtual void gravaPreferenciasImpressao();
    // Empty when the preference is off or the first (default) printer is chosen.
    virtual QString impressoraEscolhida();
    // The printer an NF-e's TX2 names (impressora_edoc): the chosen one here.
    virtual QString impressoraTX2NFe() { return impressoraEscolhida(); }
    // The cancellation dialog of one run, answering this screen.
    virtual std::unique_ptr<class TF_eDocCancelamento> criarDialogoCancelamento();
    virtual void exibeMensagemFalhaComunicacao(bool exibir, const QString& texto);
    virtual bool verificaCertificadoVencido(const QString& retorno);
    virtual void btnContingenciaClick(ui::Component& sender);
    virtual void PageControl1Change(ui::Component& sender);
    // The buttons, the print label and the manager login that follow the tab shown.
    virtual void configuraBotoesAba();
    // The service's modes and status of the CT-e and MDF-e families (built by their steps).
    virtual void carregarModosCTe();
    virtual void consultarStatusServicoCTe();
    virtual void carregarModosMDFe();
    virtual void consultarStatusServicoMDFe();
    // "Observações" of the loading-list and purchase-order tabs.
    virtual void observacoes();
    virtual void verificaSelecaoObservacoes(data::Query& selecao);
    virtual void VerificaVencimentoCertificado(const QString& tipo);

    // ---- MDF-e (mdfe/U_eDoc_MDFe*.cpp) ----
    // TX2 of one manifest; the technical notes in force for it.
    virtual void montarTX2MDFe(TMDFe& mdfe, double numeroLote);
    virtual void gravarTX2MDFe(const TMDFe& mdfe);
    virtual int notaTecnicaVigente(const QString& nota, double versao, double id_mdfe);
    // Send, consult and write-back.
    virtual void transmitirMDFe(data::Query& selecao);
    virtual bool validarSelecaoMDFe(const QString& operacao);
    virtual TRetornoManager enviarLoteMDFe(data::Query& selecao);
    virtual double numeroLoteMDFe();
    virtual void setarFormaEmissaoMDFe(TMDFe& mdfe);
    virtual void setarSituacaoMDFeProcessamento(double id_mdfe);
    virtual TRetornoManager consultarMDFePorChave(const QString& chave, double id_mdfe);
    virtual void atualizarSituacaoMDFe(TRetornoManager& retorno, int resolve);
    virtual void gravarXmlMDFe(const TRetornoManager& retorno);
    virtual void setarSituacaoMDFeAutorizado(const TRetornoManager& retorno);
    virtual void setarSituacaoMDFeDenegado(double id_mdfe);
    virtual void setarSituacaoMDFeDigitacao(double id_mdfe);
    virtual void setarSituacaoMDFeEncerrado(const TRetornoManager& retorno);
    virtual void exibirRetornoMDFe(const TRetornoManager& retorno);
    virtual void reselecionarMDFe(data::Query& selecao);
    virtual void resolverMDFeFacade(data::Query& selecao);
    virtual TRetornoManager resolverMDFe(double id_mdfe, const QString& chave);
    virtual void descartarMDFe(const QString& chave);
    virtual void lerStatusServicoMDFe(const QString& retorno);
    virtual void alterarModoMDFe(const QString& descricao);
    virtual TFormaEmissao retornaFormaEmissaoMDFe();
    virtual void Registra_Log_Retorno(const QString& form, const QString& action, const QString& texto);
    // Events: cancellation, closing, driver inclusion.
    virtual void verificaSelecaoCancelamentoMDFe(data::Query& selecao);
    virtual void gerenciaCancelamentoMDFe(data::Query& selecao);
    virtual void cancelarMDFe(double id_mdfe);
    virtual QString validaRetornoCancelamentoMDFe(const QString& retorno, double id_mdfe);
    virtual void setarSituacaoMDFeCancelado(const QString& chave, double id_mdfe);
    virtual QString buscarXmlCancelamentoMDFe(const QString& chave);
    virtual void btnEncerraClick(ui::Component& sender);
    virtual void encerrarFacade();
    virtual void gerenciaEncerramentoMDFe(data::Query& selecao);
    virtual void encerrarMDFe(double id_mdfe);
    virtual void btnInserirCondutorClick(ui::Component& sender);
    virtual void incluirCondutorMDFe();
    // The chosen employee's code; Null when the lookup is left.
    virtual QVariant pesquisarCondutor();
    virtual void gravarCondutorMDFe(data::Dataset& condutor, double id_mdfe);
    // The tab: selection, e-mail, export, observations, the loading list's and trip's manifests.
    virtual data::Query* selecionarMDFe();
    virtual void marcarTodosMDFe(int valor);
    virtual void inverterSelecaoMDFe();
    virtual void verificaSelecaoReenviarEmailMDFe(data::Query& selecao);
    virtual void gerenciaReenvioEmailsMDFe(data::Query& selecao);
    virtual void enviarEmailMDFe(const QString& chave, double id_mdfe, const QString& numero);
    virtual void verificaSelecaoExportaXMLMDFe(data::Query& selecao);
    virtual void exportarXmlMDFe(const QString& chave, const QString& pasta);
    virtual void btnObservacaoMDFeClick(ui::Component& sender);
    virtual void verificaSelecaoObservacaoMDFe(data::Query& selecao);
    virtual void habilitaEdocViagem(double sequencial_romaneio, double id_cte_viagem);
    virtual void Q_ViagemAfterScroll(data::Dataset& dataset);

    // ---- NFS-e (nfse/U_eDoc_NFSe.cpp) ----
    virtual data::Query* selecionarNFSe();
    virtual void gerarNFSe(TNFe& nfe);
    virtual void incluirImpressoraTX2(TNFe& nfe);
    virtual void enviarNFSeDriver(data::Query& selecao);
    virtual void enviarLoteNFSe(data::Query& selecao);
    virtual void resolverNFSeDriver(data::Query& selecao);
    virtual void resolverNFSe(data::Query& selecao);
    virtual TRetornoManager lerRetornoNFSe(const QString& linha);
    virtual void gravarRetornoNFSe(TRetornoManager& retorno);
    virtual void descartarNFSe(double id_nota);
    virtual QString buscaHandleNFSe(double id_nota);
    virtual QString consultarNFSePorHandle(const QString& handle);
    virtual QString consultarNFSePorIntegracao(double id_nota);
    virtual QString consultarNFSePorRps(const QString& cnpj, const QString& numero, const QString& serie);
    virtual QString consultarNFSeJaExistente(const QString& linha);
    virtual void exibirStatusNFSe();
    virtual void gerenciaReenvioemailsNFSe(data::Query& selecao);
    virtual void verificaSelecaoReenviarEmailNFSe(data::Query& selecao);
    virtual void enviarEmailNFSe(double id_nota, const QString& nome, const QString& numero, double id_entidade);
    // The company's town ("cidade" of the parameters) and whether it is the detailed-layout town.
    QString cidadeNFSe();
    bool cidadeDetalhadaNFSe();

    // ---- CT-e (cte/U_eDoc_CTe*.cpp) ----
    // TX2 of one CT-e and the batch header.
    virtual double montarCabecalhoLoteCTe(QStringList& lote);
    virtual void montarTX2CTe(TCTe& cte);
    virtual void gravarTX2CTe(const TCTe& cte);
    virtual void montarEmailDestinatarioCTe(TCTe& cte);
    // Checks of the vehicles and the ICMS groups before a CT-e goes out.
    virtual bool validarDadosCTe(const QString& rotulo, double id_cte);
    virtual bool ufValida(const QString& uf);
    // Send and write-back.
    virtual void transmitirCTe(data::Query& selecao);
    virtual bool validarSelecaoCTe(const QString& operacao);
    virtual TRetornoManager enviarLoteCTe(data::Query& selecao);
    virtual void setarFormaEmissaoCTe(TCTe& cte);
    virtual void setarSituacaoCTeProcessamento(double id_cte);
    virtual void consultarCTePorChave(const QString& chave, double id_cte, TRetornoManager& retorno);
    virtual void atualizarSituacaoCTe(TRetornoManager& retorno, bool resolvendo);
    virtual void gravarXmlCTe(const TRetornoManager& retorno);
    virtual void setarSituacaoCTeAutorizado(const TRetornoManager& retorno);
    virtual void setarSituacaoCTeDenegado(double id_cte);
    virtual void setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double id_cte);
    virtual void setarSituacaoCTeDigitacao(double id_cte);
    virtual void descartarCTe(const QString& chave);
    virtual QString validaRetornoCancelamentoCTe(const QString& retorno, double id_cte);
    virtual QString retornaXmlCancelamentoCTe(const QString& chave);
    virtual void exibirResultadoCTe(const TRetornoManager& retorno);
    virtual void reselecionarCTe(data::Query& selecao);
    virtual void verificaSelecaoCancelamentoCTe(data::Query& selecao);
    // Resolve, service status and emission mode.
    virtual void resolverCTeFacade(data::Query& selecao);
    virtual TRetornoManager resolverCTe(double id_cte, const QString& chave);
    virtual bool servicoSefazParalisado(const QString& retorno);
    virtual void lerStatusServicoCTe(const QString& retorno);
    virtual TFormaEmissao retornaFormaEmissaoCTe();
    virtual void alterarModoCTe(const QString& modo);
    virtual QString retornaModoCTe();
    // The CT-e and trip tabs.
    virtual void selecionarCTeAvulso();
    virtual void selecionarCTeViagem();
    virtual void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(ui::Component& sender);
    virtual void cxGridDBTViagemSelPropertiesEditValueChanged(ui::Component& sender);
    virtual void habilitaBotoesEspecieCTe();
    virtual void btnDesfazerFaturamentoCTeClick(ui::Component& sender);
    virtual void desfazerFaturamentoCTe(double id_viagem, double id_cte);
    virtual void btnObservacoesViagemClick(ui::Component& sender);
    virtual void verificaSelecaoObservacaoCTe(data::Query& selecao);
    virtual double retornaDocumentoEmitidoForaSistema(double id_cte);
    // A loading list's trip CT-e: looked up when the loading-list grid reaches another list, and shown on
    // the trip tab.
    virtual void Q_RomaneioAfterScroll(data::Dataset& dataset);
    virtual void verificarViagemRomaneio(double sequencial_romaneio);
    virtual void habilitaEdoc_Nfe_Cte(double sequencial_romaneio);
    // The manifests of a loading list or of a trip, offered on the MDF-e tab (built by the MDF-e step).
    virtual void verificarMDFeViagem(double sequencial_romaneio, double id_cte_viagem);
    // Cargo-insurance endorsement of the selection and of the pending cancellations.
    virtual void btnAverbarSeguroClick(ui::Component& sender);
    // "Inutiliza": the voiding dialog of the kind shown.
    virtual void inutilizarFacade();
    // A click on an access-key text opens the copy menu at the mouse.
    virtual void DBText4Click(ui::Component& sender);
    // Puts the current NF-e's access key on the clipboard.
    virtual void CopiarChaveAcesso1Click(ui::Component& sender);
    virtual void averbarSeguroCTe(data::Query& selecao, bool atualizarStatus);
    // Key 1 rebuilt with the cancelled CT-e whose endorsement cancellation is pending.
    virtual data::Query* selecionarCTeAverbacaoPendente();
    virtual void processarAverbacaoCTe(data::Query& ctes);
    virtual void gravarRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double id_cte);

    // ---- Documents and certificates, freight letters, bank slips and loading-list follow-ups (followups/) ----
    // "Documentos": slips through the slip service, or bills, slips, voucher, pending stubs and pallet
    // voucher of the selected notes (the documents dialog on the CT-e, trip and MDF-e tabs).
    virtual void btnDocumentosClick(ui::Component& sender);
    virtual void BtnCertificadosClick(ui::Component& sender);
    // Refuses notes neither authorised nor emitted in contingency, and an empty selection.
    virtual void verificaSelecaoAutorizada(data::Query& selecao);
    // True when no receivable of the notes under key 9 is open.
    virtual bool titulosBaixados();
    // The paper-form mode's print buttons.
    virtual void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // Freight letters of the selected CT-e (true prints, false previews) and the incoming notes of the
    // letters once the documents dialog has closed.
    virtual void imprimeCartaFrete(bool p_imprimir);
    virtual void geraNotaEntradaCartaFrete();
    // The letters of Q_CartaFrete and Q_CartaFreteImpressa registered and printed or previewed.
    virtual void imprimirCartasFrete(bool p_imprimir);
    // Fuelling orders of the selected CT-e (the documents dialog calls it back).
    virtual void previewAbastecimentoViagem(bool p_imprimir);
    // Slips: the homologation of the key-7 receivables; the slip set's remittance type ("SM" when none)
    // and the slip-service road.
    virtual bool validaHomologacaoBoletos();
    virtual QString tipoRemessaContaPadrao();
    virtual void enviarBoletosPlugBoleto();
    virtual void solicitarImpressaoBoletos();
    virtual void gerarNossoNumero(double sequencial_titulo_receber);
    virtual void abrirNotasPlugBoleto();
    virtual void restaurarSQLParametrosBoleto();
    virtual void fecharConsultasBoleto();
    virtual void Visi(data::Dataset& dataset);
    virtual void Q_NotasPlugBoletoBeforeOpen(data::Dataset& dataset);
    virtual void Q_NotaSaidaPlugBoletoBeforeOpen(data::Dataset& dataset);
    virtual void Q_Obs_BancosBeforeOpen(data::Dataset& dataset);
    virtual void Q_SolicitaPlugBoletoBeforeOpen(data::Dataset& dataset);
    // Loading-list tab: spreadsheet export, trip monitoring button, commitment term.
    virtual void btnExportaRomaneioExcelClick(ui::Component& sender);
    virtual void BtnMonitoramentoClick(ui::Component& sender);
    virtual void btnTermoCompromissoClick(ui::Component& sender);
    // Whether an order of the loading list has an item whose material has an EFD item type.
    virtual bool RomaneioPossuiTipoItemEFD(double sequencial_romaneio);

    // The bill query chosen by "Documentos", read by the configured bill layout.
    QString sql_impressao_duplicata;
    data::Query Q_Documentos_Financeiros;
    data::Query Q_Impressao_Duplicata, Q_Impressao_Duplicata_MetodoC, Q_DuplicataSemTitulo, Q_Duplicata_Zizevidi;
    data::Query Q_VerificaZizevidi;
    data::Query QVoucher;
    data::Query Q_Relatorio;
    data::Query Q_ParametrosPlugBoleto, Q_NotasPlugBoleto, Q_NotaSaidaPlugBoleto, Q_Obs_Bancos, Q_SolicitaPlugBoleto;
    data::Query Q_CartaFrete, Q_CartaFreteImpressa;
    // Card sales of the ticked authorised notes and an order's card history.
    data::Query Q_VendasCartao, Q_HistoricoTransacaoCartao;
    // Carrier e-mails, trip monitoring, traceability and Supplier Pay.
    data::Query Q_Transportadora, qryAutoTexto, Q_DadosEmailTransp, Q_InserirNotificacao;
    data::Query Q_RomaneioEnvioMonitoramentoViagem, Q_RomaneioEnvioXMLMonitoramento, Q_RomaneioXMLSafeTrace;
    data::Query Q_SupplierPayClientes, Q_SupplierNotaCancelamento;


    // ---- Expedition files (U_eDoc_Expedicao.cpp) ----
    // After "Envia" and "Reenvia Email" on the loading-list tab: each selected NF-e whose customer asks
    // for it gets its shipping data as a file in the customer's layout, queued as e-mail notifications.
    virtual void enviarArquivoExpedicao(data::Dataset& notas);
    virtual void gerarArquivoExpedicao(data::Dataset& campos, const QString& documento, double empresa,
                                       const QString& nomeDestinatario, double layout, double idNfe, double entidade);
    virtual QString formatoLayoutExpedicao(double layout);
    virtual void gravarArquivoLayoutTexto(data::Dataset& dados, const QString& tipo, double layout, const QString& caminho);
    virtual QString formatarNumeroLayout(const QString& formato, double numero);
    virtual QString formatarDataHoraLayout(const QString& valor, const QString& formato);
    virtual QString completarTextoLayout(const QString& formato, const QString& valor);
    virtual void notificarArquivoExpedicao(const QString& caminho, const QString& endereco, double empresa,
                                           const QString& documento, const QString& chave);

    // ---- Printing and preview (printing/U_eDoc_Impressao.cpp) ----
    virtual void btnImprimeClick(ui::Component& sender);
    virtual void btnPreviewClick(ui::Component& sender);
    // "Imprime" and "Preview" by tab, or on the received document of the incoming-note screen.
    virtual void imprimeFacade();
    virtual void previewFacade();
    virtual void imprimeNFe(data::Query& selecao);
    virtual void imprimeCTe(data::Query& selecao);
    virtual void imprimeMDFe(data::Query& selecao);
    virtual void previewNFe();
    virtual void previewNFSe();
    virtual void previewCTe();
    virtual void previewMDFe();
    // Print, preview or XML export of the received document, by vTipo.
    virtual void gerenciaDocumentoDestinado();
    // The PDF a print reply names (an http(s) address) into the private temporary folder as nome +
    // ".pdf"; raises when the reply is no address or what came is not a PDF, and keeps no file then.
    virtual QString baixaPdfManager(const QString& link, const QString& nome);
    // The fetched PDFs joined in list order as prefixo + local time + ".pdf"; its path.
    virtual QString juntaPdfsManager(const QStringList& arquivos, const QString& prefixo);
    // The warning or information that ends a print: refused numbers, and whether anything was sent.
    virtual void mensagemImpressao(const QString& recusados, bool enviado);
    // Conference reports of keys 5 (and 25): shown in the preview, or printed on the default printer.
    // False when their query found nothing. The NF-e report holds the notes of key 5, or only the note
    // `nota` of them when given.
    virtual bool imprimeConferenciaNFe(const QStringList& titulos, bool visualiza, double nota = 0);
    virtual bool imprimeConferenciaNFSe();
    virtual bool imprimeConferenciaCTe(bool manual);
    // The company's print parameters of the sales parameters: cancelled stamp and local PDF printing.
    virtual int parametroVenda(double empresa, const QString& campo);

    // ---- Receipts, stub list and fuelling orders (printing/U_eDoc_Comprovantes.cpp) ----
    virtual void btnComprovanteClick(ui::Component& sender);
    virtual void imprimeComprovante(int linhas, bool Visualiza);
    virtual void imprimeRelacaoCanhotos(bool Visualiza);
    virtual int geraDocSemValidadeFiscal(int id_nota_fiscal);

    // ---- Freight letters (printing/U_eDoc_CartaFrete.cpp) ----
    // The second-copy question for the letters printed before (Q_CartaFreteImpressa).
    virtual void reimprimeCartaFrete(bool p_imprimir);
    virtual void registraEmissaoCartaFrete(double sequencial_carta_frete);
    virtual void imprimeCartaFreteImpressa(bool p_imprimir);
    // Texts of the letter being printed (CIOT or not) and the removal of the issuer's header.
    virtual void ppCartaFreteBeforePrint();
    virtual void verificaCabecalhoCartaFrete();
    // The sheet of these letters, printed or previewed; drafts carry "Sem Valor".
    virtual void imprimeCartasFrete(data::Query& cartas, bool p_imprimir, bool rascunho);
    // Letters printed before go out as drafts; the letters and the sheet being printed.
    bool vCartaFreteRascunho = false;
    data::Query* vCartaFreteAtual = nullptr;
    CartaFreteRelatorio* vCartaFreteRelatorio = nullptr;

    // ---- Paper-form notes of companies without NF-e (printing/U_eDoc_FormularioNota.cpp) ----
    // "Imprime" of the printing panel: the selected typed notes on their category's stored layout, each
    // then marked A ("printed"); "Integral" and "Formulário" cancel printed notes in the database.
    virtual void btnImprimeNotaClick(ui::Component& sender);
    virtual void imprimeNotaLayout(data::Query& selecao);
    virtual bool validaSelecaoImpressao(data::Query& selecao);
    virtual void CriaNovoReport();
    virtual void removeFonteDadosNota();
    virtual void criaFonteDadosNota(double id_nota_fiscal);
    virtual void AtribuiPropriedadesImpressora();
    virtual void marcaNotaImpressa(double id_nota);
    virtual void Q_NotaFiscalAfterScroll(data::Dataset& dataset);
    virtual void BtnCancelaIntegralClick(ui::Component& sender);
    virtual void BtnCancelaFormularioClick(ui::Component& sender);
    virtual void cancelarImpressao(int pImprime);
    // The report of the note being printed, its data and the layout of its category.
    std::shared_ptr<report::Report> CurrentReport;
    data::Query Q_NotaFiscal, Q_ItemNota, Q_LayoutNotaFiscal;
    std::unique_ptr<data::DataSource> DS_NotaFiscal, DS_ItemNota;
    std::shared_ptr<report::Pipeline> RBpp_NotaFiscal, RBpp_ItemNota;

    // ---- Point-of-sale coupons: NFC-e and CF-e SAT (coupon/) ----
    // Parameters, service status and emission modes (U_eDoc_Cupom_Parametros.cpp).
    virtual void setarParametrosEDocNFCe(int empresa, TTipoConexao conexao, int pdv, TOrigemEnvio_Log origem);
    virtual TStatusNFCe ConsultarStatusNFCe(ui::RichEdit* memo);
    virtual TStatusNFCe ConsultarStatusNFe(ui::RichEdit* memo);
    virtual QString ConsultarStatusNFeParametros();
    virtual void ValidarStatusNFCe(const QString& retorno, TStatusNFCe& status);
    virtual void ValidarStatusNFeParametros(const QString& retorno, TStatusNFCe& status);
    virtual bool verificarManagerAtivoNFCe();
    virtual QString ConsultaFormaEmissaoNFCE();
    virtual QString ConsultaFormaEmissaoNFE();
    virtual void SetarModoManagerNFCe(const QString& codigo);
    virtual void AlterarModoNFeParametros(const QString& modo);
    virtual void AtualizarTipoEmissaoPDVs(const QString& tipoEmissao, TTipoConexao conexao, int empresa,
                                          const QString& motivo, const QDateTime& dataContingencia);
    virtual void InserirLogTipoEmissao(int pdv, const QString& tipoEmissao, double idUsuario, int empresa,
                                       const QString& motivo, const QString& usuario, const QString& formaContingencia,
                                       TTipoConexao conexao);
    virtual void CarregarMotivosContingenciaNFCe(ui::ComboBox* combo);
    // Coupon situations, operation log and stored replies (U_eDoc_Cupom_Situacao.cpp).
    virtual void SetarCupomAutorizado(const TRetornoManager& retorno);
    virtual void SetarCupomDenegado(double id_cupom);
    virtual void SetarCupomDigitacao(double id_cupom);
    virtual void SetarCupomProcessamento(double id_cupom);
    virtual void SetarCupomNaoTransmitido(double id_cupom);
    virtual void SetarCupomCancelado(const QString& dataCancelamento, const QString& motivo, const QString& usuario,
                                     double id_cupom);
    virtual void GravarProtocoloCancelamentoCupom(const QString& chave, const QString& protocolo, double id_cupom);
    virtual void AtualizarDataEmissaoCupom(double id_cupom);
    virtual void GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double id_cupom);
    virtual QString RemoverCDATA(const QString& texto);
    virtual QString DescricaoSituacaoCupom(const QString& situacao);
    virtual void RegistrarLogNFCe(const QString& linha, ui::RichEdit* memo, double id_cupom);
    virtual QDateTime fDataServidor();
    virtual QDateTime ServerDate();
    virtual bool CaixaFechadoAposCupom(double id_cupom);
    // The coupon's TX2 batch (U_eDoc_Cupom_TX2.cpp).
    virtual double GerarNFCeNumeroLote(TTipoEnvioNFCe tipo);
    virtual void GerarTX2NFCe(TNFCe& nfce, ui::RichEdit* memo);
    virtual void GravarTX2Cupom(const TNFCe& nfce);
    virtual void EscreverCamposTX2(QStringList& linhas, data::Dataset& consulta);
    virtual void GerarEmailTX2NFCe(QStringList& linhas, double id_cupom, TTipoEnvioNFCe tipo);
    // Send, resolve, consult and resend (U_eDoc_Cupom.cpp).
    virtual bool EnviarNFCe(double id_cupom, ui::RichEdit* memo, const TFormaEmissao& forma, TTipoEnvioNFCe tipo);
    virtual QString ResolverNFCe(double id_cupom, const QString& chave, ui::RichEdit* memo, TTipoEnvioNFCe tipo);
    virtual TRetornoManager ConsultarNFCe(double id_cupom, const QString& chave, ui::RichEdit* memo,
                                          TTipoEnvioNFCe tipo);
    virtual bool ReenviarNFCe(double id_cupom, ui::RichEdit* memo, const TFormaEmissao& forma, const QString& usuario,
                              TTipoEnvioNFCe tipo, int docPendente);
    virtual void TratarRejeicaoManagerNFCe(const QString& retorno, double id_cupom);
    virtual void EnviarLoteNFCe(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                                TTipoEnvioNFCe tipo, double id_cupom);
    virtual bool ValidarEnvioNFCe(const TFormaEmissao& forma);
    virtual void ConsultarSituacaoNFCe(const QString& chave, TTipoEnvioNFCe tipo, TRetornoManager& retorno,
                                       double id_cupom);
    virtual void LerRetornoConsultaNFCe(const QString& texto, TRetornoManager& retorno);
    virtual void LerRetornoEnvioNFCe(const QString& chave, const QString& texto, const QString& descricaoForma,
                                     TTipoEnvioNFCe tipo, TRetornoManager& retorno);
    virtual void AplicarSituacaoCupom(const TRetornoManager& retorno, ui::RichEdit* memo, TTipoEnvioNFCe tipo);
    virtual QString ResolverNoManagerNFCe(const QString& chave, TTipoEnvioNFCe tipo);
    virtual QString ConsultarNumeracaoAutomatica(const QString& tipo);
    virtual void EnviarLoteNFeCupom(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                                    TTipoEnvioNFCe tipo, double id_cupom);
    // Cancel, discard, void, print, e-mail and XML (U_eDoc_Cupom_Operacoes.cpp).
    virtual void CancelarNFCe(double id_cupom, const QString& chave, const QString& justificativa, ui::RichEdit* memo,
                              const QString& usuario, TTipoEnvioNFCe tipo);
    virtual void DescartarNFCe(double id_cupom, const QString& chave, ui::RichEdit* memo, TTipoEnvioNFCe tipo);
    virtual TRetornoManager InutilizarNFCe(const QString& serie, const QString& numeroInicial,
                                           const QString& numeroFinal, const QString& motivo, bool MostrarExcecao,
                                           TTipoEnvioNFCe tipo);
    virtual QString ImprimirNFCe(const QString& chave, ui::RichEdit* memo);
    virtual void PreviewNFCe(const QString& chave, ui::RichEdit* memo);
    virtual void EnviarEmailNFCe(double id_cupom, const QString& enderecos, const QString& chave, ui::RichEdit* memo,
                                 TTipoEnvioNFCe tipo);
    virtual void RecuperarXMLNFCe(const QString& chave, ui::RichEdit* memo, double id_cupom, TTipoEnvioNFCe tipo);
    virtual QString ImprimirNFe_NFCeManagerEdoc(const QString& idCupom, const QString& chave,
                                                const QString& tipoImpressao, TTipoEnvioNFCe tipo);
    virtual QString GetNomeDiretorioTemp();
    // CF-e SAT (U_eDoc_Cupom_SAT.cpp).
    virtual void EnviarCFeSAT(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno,
                              TTipoEnvioNFCe tipo, double id_cupom);
    virtual bool ReenviarCFe(ui::RichEdit* memo, const TFormaEmissao& forma, TTipoEnvioNFCe tipo,
                             const QString& usuario, double id_cupom);
    virtual void CancelarCFe(const QString& chave, const QString& justificativa, TTipoEnvioNFCe tipo,
                             const QString& usuario, ui::RichEdit* memo, double id_cupom);

    // The point of sale's connection, opened (and left open) by the calling point-of-sale program.
    data::Database* ConexaoPDV = nullptr;
    // Set after every failed coupon send or resolve: whether the manager answered its stand-by.
    bool exceptionStandBy = false;
    TTipoConexao fTipoConexao = tcBDE;
    TOrigemEnvio_Log fOrigemEnvioNota = oeGerenciadoreDOC;
    // The point of sale's parameter row, the coupon's status and its cancellation query.
    data::Query Q_ParametrosNFCe;
    data::Query Q_StatusCupom;
    data::Query Q_CancelamentoCupom;
    // The database the coupon statements run on, after the connection kind.
    data::Database& BancoCupom();
    data::Database& BancoDoTipo(TTipoConexao conexao);
    // The manager's base URL, login cookie and delimiter from a parameter row (host, port, group, user,
    // password, delimiter required; blanks too when brancoFalta).
    void aplicaLoginManager(data::Dataset& parametros, const QString& cnpj, bool brancoFalta);
    // The coupon's status query, reopened, and the situation it shows.
    void abreStatusCupom(double id_cupom);
    QString situacaoStatusCupom();
    // The one send of both kinds (nfe: the NF-e of the coupon).
    void enviarLoteCupom(ui::RichEdit* memo, const TFormaEmissao& forma, TRetornoManager& retorno, TTipoEnvioNFCe tipo,
                         double id_cupom, bool nfe);
    // The cancellation of an authorised coupon inside the point of sale's transaction: the cash-closing
    // guard, the cancellation mark, then the document's own cancellation (true when confirmed, else the
    // refusal's text), committed or undone with it; an error shows its box and aborts silently.
    void cancelaCupom(double id_cupom, const QString& justificativa, const QString& usuario, ui::RichEdit* memo,
                      const QString& documento, const QString& avisoNaoAutorizado,
                      const std::function<bool(const QString& chave, QString& recusa)>& cancelaNoDestino);
    // A coupon log line in that colour (bold unless black).
    void logCupom(ui::RichEdit* memo, double id_cupom, ui::TColor cor, const QString& linha);
    // The end of a send's frame in the log: black, a blank, the closing text and the dashes.
    void fechaLogEnvioCupom(ui::RichEdit* memo, double id_cupom, const QString& termino);
    // The PDF a print link names, into the key-named file of the temporary folder; its path.
    QString baixaPdfCupom(const QString& link, const QString& chave);
    // The environment letter of the coupon batch: the screen's label, else the NFC-e status reply's.
    QString letraAmbienteCupom();

    // ---- Components ----
    ui::PageControl* PageControl1;
    ui::TabSheet *TabSheetNFe, *TabSheetCTe, *TabSheetNFSe, *TabSheetRomaneio, *TabSheetOrdemCompra, *TabSheetViagem,
        *TabSheetMDFe, *TabSheetDFe;
    ui::DBGrid *cxGridNFe, *cxGridRomaneio, *cxGridOrdemCompra, *cxGridDFe;
    // The access keys of the NF-e and of the received document; a click offers to copy the NF-e's.
    ui::DBText *DBText4, *DBText5;
    // The NF-e tab's cancellation group (hidden until a note shown is cancelled): who cancelled it and,
    // on its protocol panel, the authority's cancellation protocol.
    ui::GroupBox* GroupCancelamento;
    ui::Panel* PnlProtocolo;
    ui::DBText *DBTextUsuarioCancelamento, *DBTextProtocoloCancelamento;
    ui::PopupMenu* ppChaveAcesso;
    ui::MenuItem* CopiarChaveAcesso1;
    ui::Panel* Panel1;
    ui::Label *LblOperacoes, *LblDanfeDacte, *LblExtras;
    ui::SpeedButton *btnEnvia, *btnResolve, *btnCancela, *btnImprime, *btnPreview, *btnReenvia, *btnExporta,
        *btnInutiliza, *btnDocumentos, *BtnCertificados, *btnComprovante, *btnEncerra, *BtnMonitoramento,
        *btnTermoCompromisso, *btnObservacoesRomaneio, *btnObservacoesCompraGado, *btnInserirCondutor;
    ui::GroupBox* GroupBoxProgresso;
    ui::RichEdit* RichProgresso;
    ui::GroupBox* GroupBoxEdoc;
    ui::Label *lblAmbiente, *lblSefaz, *lblScan;
    ui::ComboBox* comboModo;
    ui::Button* btnAtualizaStatus;
    ui::GroupBox* GroupBoxMotivoContingencia;
    ui::ComboBox* ComboBoxMotivoContingencia;
    ui::CheckBox* CheckUtilizaImpressaoEdoc;
    ui::ComboBox* ComboBoxImpressoras;
    ui::Panel* Panel4;
    ui::SpeedButton* btnExportaRomaneioExcel;
    ui::Panel* Pnl_Impressao;
    ui::SpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao, *btnDesfazer;
    ui::SpeedButton *btnImprimeNota, *btnCancelaIntegral, *btnCancelaFormulario, *btnComprovanteImpressao,
        *btnDocumentosImpressao;
    ui::Panel* pnlVerificaCertificado;
    ui::Label *lblInfoDataCertificado, *lblInfoCertificado;
    ui::Panel* pnlAlerta;
    ui::Label* lblTextoDocumentosPendentes;
    ui::SpeedButton* btnContingencia;
    ui::Panel* pnlStatusComunicacaoManager;
    ui::Panel* pnlRodape;  // holds the progress log, the manager's status and the failure panel
    ui::Memo* MemoMensagemFalhaComunicacao;
    ui::Timer* TimerAtualizaStatus;
    ui::Timer* TimerStandBy;

    data::Query Q_Parametros;
    data::Query Q_ParametrosVenda;
    data::Query Q_NFe;
    data::Query Q_Romaneio;
    data::Query Q_OrdemCompra;
    data::Query Q_NotasDestinadas;
    data::Query Q_NFeSelecionada;
    data::Query Q_UsuarioPreferencias;
    data::UpdateSQL U_UsuarioPreferencias;
    data::Query Q_Observacoes;
    // The trip CT-e of a loading list (the trip tab's query once a loading list has them), the trips of
    // the loading list's CT-e, and the manifests listed under key 16, as far as the buttons of their tab
    // need them (the MDF-e step lists them in full).
    data::Query Q_ViagemCteNfe;
    data::Query Q_VerificaFat_NFe_CTe;
    data::Query Q_MDFe;
    // MDF-e tab: the ticked manifests (key 1), the manifests of a loading list or trip, the grid.
    data::Query Q_MDFeSelecionado;
    data::Query Q_MDFeRomaneioViagem;
    data::Query Q_VerificaFatVia_MDFe;
    data::DataSource DS_MDFe;
    ui::cxGrid* cxGridMDFe = nullptr;
    ui::GridTableView* cxGridDBTVMDFe = nullptr;
    ui::SpeedButton* btnObservacaoMDFe = nullptr;
    double v_sequencial_viagem_selecionada = 0;
    // NFS-e tab: the service notes of the caller's key and their grid.
    data::Query Q_NFSe;
    data::DataSource DS_NFSe;
    ui::DBGrid* cxGridNFSeDBTb = nullptr;
    int vChaveNFSe = 0;
    data::DataSource DS_NFe, DS_Romaneio, DS_OrdemCompra, DS_NotasDestinadas, DS_Observacoes;
    // CT-e tab, trip tab and the ticked CT-e (selection key 1).
    data::Query Q_Cte;
    data::Query Q_Viagem;
    data::Query Q_CTeSelecionado;
    data::DataSource DS_Cte, DS_Viagem;
    ui::cxGrid *cxGridCTeAvulso, *cxGridViagem;
    ui::GridTableView *cxGridDBTCTeAvulso, *cxGridDBTViagem;
    ui::SpeedButton *btnAverbarSeguro, *btnAverbarSeguroViagem, *btnDesfazerFaturamentoCTe, *btnObservacoesViagem;

    // ---- State ----
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;
    int vCodigoEmpresa = 0;
    QString vIdentificador;
    bool FSemControle = false;
    bool vPermiteContigenciaFSDA = true;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    QString FSQLPlugBoleto;
    QString ServerURL;
    QString delimitador;
    double v_sequencial_romaneio_selecionado = 0;
    int V_QtdeReentradaSelecionado = 0;
    double vIdEntidadeUsuario = 0;
    int TempoLimiteManagerMs = kTempoLimiteManagerMs;
    net::HttpClient IdHTTP1;
    // The one custom header line of the client: the login cookie.
    QString CabecalhoCookie;
    // 1 while the current NF-e's expedition file was made without a red message.
    int FcontrolaExibicaoMSGExpedicao = 0;
    // The last expedition notification found its e-mail text.
    bool vExisteAutoTexto = false;
    // Position and label of the layout field being written, for the format-problem message.
    QString vCampoLayoutExpedicao;
    // The loading list whose trip CT-e the trip tab shows, and its first trip.
    double v_sequencial_romaneio_viagem = 0;
    double v_id_viagem_romaneio = 0;
    // The cancellation context of one run (the dialog's answer), the output-note flag and the run message.
    QString justificativa;
    QString motivo;
    int reimprime = 0;
    int id_recepcao_produto = 0;
    int sequencial_pedido_destino = 0;
    bool cancelamento_nota = false;
    QString vNotaSaidaCancelamento = QStringLiteral("0");
    QString vMensagemCancelamento;
    // The received document's action: "Imprimir", "Visualizar" or "Exportar".
    QString vTipo;
    // The page counter of the DACTE conference header.
    int vContadorPaginaDacte = 0;
    // The dialog of the run, while it lives.
    class TF_eDocCancelamento* F_eDocCancelamento = nullptr;
    // The message of the last accepted CT-e cancellation, and the justification it carries.
    QString vMensagemCancelamentoCTe;
    QString vJustificativaCancelamentoCTe;

  private:
    void montaTela();
    // The queries and buttons of the documents, slips and follow-ups.
    void montaDocumentosFollowups();
    void montaConsultasBoletos();
    void montaConsultasFollowups();
    void montaFormularioNota();

  protected:
    // Steps of the openings the component back end repeats in its own.
    void abreParametros(double empresa);
    void abreParametrosVenda(double empresa);
    void mostraSomenteAba(ui::TabSheet* aba);
    void layoutSomenteImpressao();
    void layoutOperacoes(int altura);
    void layoutDocumentoRecebido(const QString& especie);

  private:
    void montaColunas();
    void montaAbasCTe();
    void montaAbaMDFe();
    void montaAbaNFSe();
    void abreAbaCTe(bool viagem);
    void mostraBotoesAba(std::initializer_list<ui::Control*> visiveis, std::initializer_list<ui::Control*> ocultos,
                         const QString& documento, int esquerda);
    void executaNoBloco(const QString& sql, const std::function<void(data::Query&)>& binds,
                        const QString& prefixoErro, bool quebraLinha = true);
    // The emission mode of one CT-e or MDF-e (its table and key column); the moment and reason only in
    // contingency.
    void gravarFormaEmissao(const QString& tabela, const QString& campoId, double id, const TFormaEmissao& forma,
                            bool contingencia, const QString& prefixoErro);
};

// The screen's global instance: the last one the factory made.
extern TF_eDoc* F_eDoc;
