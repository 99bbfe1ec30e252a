#pragma once
// TF_Faturamento, the invoicing screen ("Faturamento de Saída"): the company and billing-date header
// with the billing-date panel, the tool bar and the five tabs; on " Faturamento " the loading lists of a
// period by situation, with their ticks, and the checks every post of the current loading list passes.
// Other screens and subsystems read the current loading list through F_Faturamento and its Q_Romaneio.

#include <functional>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QVariant>
#include <memory>

#include "core/C_Single_Form.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"

namespace ui {
class FolderDialog;
}
namespace textprint {
class TRDprint;
}
namespace data {
class Query;
class UpdateSQL;
class DataSource;
class MemoryDataset;
class Dataset;
}  // namespace data

class TF_Faturamento : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Faturamento(ui::Component* owner);
    ~TF_Faturamento() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento"); }

    // ---- Datasets other screens read ----
    data::Query* Q_Romaneio;
    data::UpdateSQL* Upd_Romaneio;
    data::DataSource* DS_Romaneio;
    data::Query* Q_Empresa;
    data::DataSource* DS_Empresa;
    data::Query* Q_Parametros;
    data::Query* Q_ObservacaoFaturamento;
    data::DataSource* DS_ObservacaoFaturamento;
    data::Query* Q_ControleDataFaturamento;
    data::DataSource* DS_ControleDataFaturamento;
    data::Query* Q_Painel;
    data::DataSource* DS_Painel;
    data::MemoryDataset* Q_AgruparRomaneios;
    data::DataSource* DS_AgruparRomaneios;

    // ---- Header ----
    ui::Panel* pnlTopoPrincipalFaturamento;
    ui::Label* lblEmpresa;
    ui::DBLookupComboBox* combo_empresas;
    ui::Panel* pnl_dataFaturamentoOriginal;
    ui::Label* lblDataFaturamento;
    ui::DateEdit* DataFaturamentoEdit;
    // Billing-date panel.
    ui::Panel* pnl_DataFaturamento;
    ui::Panel* pnl_botoesFaturamento;
    ui::Label* lblDataFaturamentoControle;
    ui::DateEdit* DataFaturamentoControleEdit;
    ui::Button* btn_abrir;
    ui::Button* btn_Fechar;
    ui::Button* btnAtualizar;
    ui::Panel* pnl_EtiquetaSituacaoFat;
    ui::Panel* pnlDashBoard;
    ui::Panel *pnl_faturados, *pnl_autorizadas, *pnl_digitacao, *pnl_processamento, *pnl_contingencia,
        *pnl_anteriores, *pnl_Denegadas, *pnl_Canceladas;
    ui::DBText *DBTXT_Faturadas, *DBTXT_Autorizadas, *DBTXT_Digitacao, *DBTXT_Processamento,
        *DBTXT_Contingencia, *DBTXT_Anteriores, *DBTXT_Denegadas, *DBTXT_Canceladas;
    ui::Panel* pnl_dadosFaturamento;
    ui::DBText* DBTXT_DescAbertura;
    ui::DBText* DBTXT_DescFechamento;

    // ---- Tool bar and tabs ----
    ui::SpeedButton* B_Localiza;
    ui::PageControl* pgcPrincipal;
    ui::TabSheet* tbsExpedicao;
    ui::TabSheet* tbsRomaneio;
    ui::TabSheet* tbsFaturamento;
    ui::TabSheet* tbsMDFe;
    ui::TabSheet* tbsConsulta;
    ui::PageControl* pgcRomaneio;
    ui::TabSheet* tbsRomaneioPedidos;
    ui::TabSheet* tbsRomaneioTransporte;
    // Expedition tab (U_Faturamento_Expedicao.cpp): one order's shipped quantities and weights.
    ui::Edit* edtPedidoExpedicao;
    ui::SpeedButton* btnLocalizaPedidos;
    ui::Button* btnEditarPedido;
    ui::Button* btnConcluirExpedicao;
    ui::DBText *lblDataPedido, *lblCategoriaPedido, *lblClientePedido, *lblRepresentantePedido;
    ui::cxGrid* grdPedidoExpedicao;
    ui::GridBandedTableView* viewPedidoExpedicao;
    data::Query* Q_Pedido;
    data::DataSource* DS_Pedido;
    data::Query* Q_Item_Pedido;
    data::UpdateSQL* Upd_Item_Pedido;
    data::DataSource* DS_Item_Pedido;
    ui::Panel* pnlBackgroudPedidoRomaneio;
    ui::Panel* pnlRomaneioPedidosExpedido;
    // Loading-list tab (U_Faturamento_Romaneio.cpp): shipped orders gathered into a list.
    ui::cxGrid* grdPedidosExpedidos;
    ui::GridTableView* viewPedidosExpedidos;
    ui::SpeedButton *SpeedButton4, *SpeedButton5, *SpeedButton6;
    ui::Panel* pnlBotoesRomaneio;
    ui::SpeedButton *btnAdicionar, *btnRemover, *btnOrdemUp, *btnOrdemDown;
    ui::Label* lblNumeroRomaneio;
    ui::DBLookupComboBox* ComboRomaneio;
    ui::Edit* edtRomaneio;
    ui::cxDBDateEdit *edtDataRomaneio, *edtDataSaida;
    ui::DBLookupComboBox* cmbModalidadeFrete;
    ui::DBEdit* edtLacre;
    ui::cxDBTimeEdit* edtHorarioLacre;
    ui::DBMemo* memObservacoes;
    ui::Button *btnGravaRomaneio, *btnCancelaRomaneio;
    ui::cxGrid* grdRomaneio;
    ui::GridTableView* viewRomaneio;
    ui::SpeedButton *SpeedButton3, *SpeedButton7, *SpeedButton8;
    data::Query* Q_PedidosExpedidos;
    data::DataSource* DS_PedidosExpedidos;
    data::MemoryDataset* Q_RomaneioTMP;
    data::DataSource* DS_RomaneioTMP;
    data::MemoryDataset* Q_Pedido_RomaneioTMP;
    data::DataSource* DS_Pedido_RomaneioTMP;
    data::Query* Q_RomaneiosNaoFaturados;
    data::DataSource* DS_RomaneiosNaoFaturados;
    data::Query* Q_BuscaRomaneio;
    data::Query* Q_BuscaPedidosRomaneio;
    data::Query* Q_ModalidadePadrao;
    data::DataSource* DS_ModalidadePadrao;
    data::Query* Q_UF;
    data::DataSource* DS_UF;
    // Transport sub-tab (U_Faturamento_Romaneio_Transporte.cpp).
    ui::DBEdit *DBEdit2, *DBEdit7, *DBEdit8, *DBEdit9, *DBE_Entregador2, *DBEdit1;
    ui::DBLookupComboBox* cmbUF;
    ui::SpeedButton *b_transportadora, *b_veiculo, *b_motorista, *b_entregador, *b_entregador2;
    ui::DBText *DBText5, *DBText4, *DBText6, *DBText10, *DBText13;
    double vCodigoVeiculoOld = 0;
    QString sequencial_romaneio;
    int ordem_carregamento = 0;
    int qtde_zizevidi = 0;
    QString pedidoZizevidi;
    QList<double> IdentPedido, IdentZizevidi;
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;

    // ---- Invoicing tab ----
    ui::Panel* pnlFiltrosFaturamento;
    ui::Label* lblPeriodo;
    ui::ComboBox* ComboPeriodo;
    ui::Panel* pnData;
    ui::DateEdit* DataInicial;
    ui::Label* lblA;
    ui::DateEdit* DataFinal;
    ui::CheckBox* cbPendentes;
    ui::CheckBox* cbAptosFaturar;
    ui::CheckBox* cbFaturados;
    ui::CheckBox* cbAutorizados;
    ui::Panel* pnlBotoesFuncoes;
    ui::SpeedButton *b_Pedidos, *b_fechamento, *b_faturar, *b_eDoc, *b_Agrupar, *b_MultiCTe, *b_Monitoramento,
        *b_frete, *b_distribuir, *b_ordem_entrega;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::GridColumn* cxRomaneio;
    ui::Panel* pnlSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::Label* LblMensagem;
    ui::GroupBox* gbObservacaoFaturamento;
    ui::cxGrid* cxGridObservacao;
    ui::GridTableView* cxGridObservacaoDBTableView1;
    ui::DBMemo* DBMemoObservacao;

    // ---- Timers and menus ----
    ui::Timer* Timer1;
    ui::MenuItem *Faturar1, *Pedidos1, *eDoc1, *Fechamento1, *Frete1, *ExecutaConsulta1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem *Faturar2, *Detalhes1, *SelecionarTodos1, *Distribuir1;

    // ---- Form state (public fields other screens use) ----
    QString calculo_faturamento;
    QString Metodo_Faturamento;
    QString Calculo_Mora;
    QString forma_faturamento;
    double Utiliza_Liberacao_Romaneio = 0;
    double utiliza_pedido_balcao = 0;
    QString vRamoAtividade;
    double empresa = 0;
    int FparametroControleDataFaturamento = 0;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool frete = false;
    bool grava_romaneio = false;
    bool GravandoFreteRomaneio = false;
    bool distribuido = false;
    double transp_conhecimento_tr = 0;
    QString sql_impressao_boleto, sql_impressao_boleto_laser, sql_imp_boleto_laser_zizevidi, PedidosExpedidosSQL;

    int exibindoNotasPaineis() const { return FexibindoNotasPaineis; }
    void SetExibindoNotasPaineis(int v) { FexibindoNotasPaineis = v; }

    // ---- Invoicing (U_Faturamento_Faturar.cpp) ----
    // Weighing of the list being invoiced, read afterwards by the weight verification.
    data::Query* Q_Pesagem;
    data::Query* Q_PesoRomaneios;
    data::Query* Q_PesoTipoFrota;
    void b_faturarClick(ui::Component& sender);
    // Invoicing of the current row of Q_Romaneio; Q_Parametros holds its company.
    void faturar();
    void faturamentoAntecipado();
    bool GeraLogVelda(double sequencial);
    int UtilizaICMSSTRet(double ARomaneio);
    bool VerificaICMSRetido(double ASequencial);
    bool ExisteQtdSuficiente(double AQtd, double AMaterial, double AEmpresa);
    double RetornaMaterial(double ASequencial);

    // ---- MDF-e and consultation tabs (U_Faturamento_Abas.cpp) ----
    data::Query* Q_MDFe;
    data::DataSource* DS_MDFe;
    ui::ComboBox* comboPeriodoMDfe;
    ui::Panel* pnDataMDFe;
    ui::DateEdit *DataIniMDFe, *DataFimMDFe;
    ui::CheckBox *cbMDFeAbertos, *cbMDFeEmitidos, *cbMDFeDenegados, *cbMDFeEncerrados, *cbSemMDFe, *cbMDFeCancelados;
    ui::SpeedButton *btnGerarMDFe, *b_eDocMDFe, *SpeedButton11, *SpeedButton10, *SpeedButton9;
    ui::cxGrid* grdMDFe;
    ui::GridTableView* grdMDFeDBTableView1;
    data::Query* Q_ConsultaNFe;
    data::UpdateSQL* Upd_ConsultaNFe;
    data::DataSource* DS_ConsultaNFe;
    ui::DateEdit *dtInicialConsulta, *dtFinalConsulta;
    ui::CheckBox *cbAutorizadas, *cbCanceladas, *cbDenegadas;
    ui::SpeedButton *btnXMLConsulta, *cxButton7, *btnSelecionarTodosConsulta, *btnDesmarcarTodosConsulta,
        *btnInverterSelecaoConsulta;
    ui::FolderDialog* siSelecionaPasta;
    ui::cxGrid* gridConsulta;
    ui::GridTableView* gridConsultaDBTableView1;
    void comboPeriodoMDfeCloseUp(ui::Component& sender);
    void btnGerarMDFeClick(ui::Component& sender);
    void b_eDocMDFeClick(ui::Component& sender);
    void btnXMLConsultaClick(ui::Component& sender);
    void cxButton7Click(ui::Component& sender);
    void grdMDFeDBTableView1CustomDrawCell(ui::GridTableView& view, ui::GridTableView::CustomDrawArgs& args);
    int ContaRomaneiosMDFeSelecionados();
    int ContaNotasSelecionadas();
    // 1 or 0 for every visible row.
    void MarcaRomaneiosMDFe(int valor);
    void InverteSelecaoMDFe();
    void MarcaNotasConsulta(int valor);
    void InverteSelecaoConsulta();

    // ---- Operations ----
    bool cobrarFreteCliente(double sequencialRomaneio);
    // Q_Parametros holds the company of the current loading list before an operation acts on it
    // (under "<Todas>" the search leaves it on company 0).
    void ParametrosDoRomaneioAtual();
    // The carrier is an outside one (its tax id is no company's); sets transp_conhecimento_tr.
    bool TransportadoraTerceira(double transportadora);
    void AtualizaPainel();
    void AtualizaControleDataFaturamento();
    void ExibeDocumentosPainel(const QString& codigo);
    int QuantidadeRomaneiosSelecionados();
    void AtualizaRomaneios(double romaneio);
    // The combo's company (0 for "<Todas>").
    int EmpresaCombo() const;

    // ---- Handlers ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void FormKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void FormKeyPress(ui::Control& sender, QChar& key) override;
    void FormResize(ui::Component& sender);
    void B_LocalizaClick(ui::Component& sender);
    void combo_empresasCloseUp(ui::Component& sender);
    // Expedition tab (U_Faturamento_Expedicao.cpp).
    void btnLocalizaPedidosClick(ui::Component& sender);
    void btnConcluirExpedicaoClick(ui::Component& sender);
    void btnEditarPedidoClick(ui::Component& sender);
    void LimpaPedidoExpedicao();
    // Loading-list tab (U_Faturamento_Romaneio.cpp).
    void btnAdicionarClick(ui::Component& sender);
    void btnRemoverClick(ui::Component& sender);
    void btnOrdemUpClick(ui::Component& sender);
    void btnOrdemDownClick(ui::Component& sender);
    void btnGravaRomaneioClick(ui::Component& sender);
    void btnCancelaRomaneioClick(ui::Component& sender);
    void ComboRomaneioEnter(ui::Component& sender);
    void ComboRomaneioPropertiesCloseUp(ui::Component& sender);
    void AtualizaPedidosExpedidos();
    void HabilitaEdicaoRomaneio(bool habilita);
    void CarregaRomaneio();
    void RenumeraOrdemCarregamento();
    void RemovePedidosVazios();
    int ContaPedidosSelecionados();
    int ContaPedidosRomaneioSelecionados();
    QVariant ObjetoCustoPedido(double pedido);
    int VerificaPermissaoUsuario();
    bool ConfirmaClienteInadimplente(double empresa, double cliente);
    // With `aviso`, the refusal's box is left there for the caller to show once its save was rolled back.
    bool ValidaModalidadeFreteRomaneio(double romaneio, std::function<void()>* aviso = nullptr);
    QString ListaPedidosRomaneio();
    void MarcaPedidosExpedidos(int valor);
    void InverteSelecaoPedidosExpedidos();
    void MarcaPedidosRomaneio(int valor);
    void InverteSelecaoPedidosRomaneio();
    void PreparaAbaRomaneio();
    // Transport sub-tab (U_Faturamento_Romaneio_Transporte.cpp).
    void DBEdit2Exit(ui::Component& sender);
    void DBEdit7Exit(ui::Component& sender);
    void DBEdit8Exit(ui::Component& sender);
    void DBEdit9Exit(ui::Component& sender);
    void DBE_Entregador2Exit(ui::Component& sender);
    void b_transportadoraClick(ui::Component& sender);
    void b_veiculoClick(ui::Component& sender);
    void b_motoristaClick(ui::Component& sender);
    void b_entregadorClick(ui::Component& sender);
    void b_entregador2Click(ui::Component& sender);
    void ComboPeriodoCloseUp(ui::Component& sender);
    void cbSituacaoClick(ui::Component& sender);
    void Timer1Timer(ui::Component& sender);
    void b_SelecionarTodosClick(ui::Component& sender);
    void b_DesmarcarTodosClick(ui::Component& sender);
    void b_InverterSelecaoClick(ui::Component& sender);
    void btn_abrirClick(ui::Component& sender);
    void btn_FecharClick(ui::Component& sender);
    void btnAtualizarClick(ui::Component& sender);
    void DataFaturamentoControleEditChange(ui::Component& sender);
    void Q_RomaneioBeforePost(data::Dataset& dataset);
    void Q_RomaneioAfterPost(data::Dataset& dataset);
    void cxRomaneioPropertiesEditValueChanged();
    // The ticked invoiced loading lists and their child lists, handed to the company's e-Doc manager
    // (U_Faturamento_eDoc.cpp).
    void b_eDocClick(ui::Component& sender);
    // The one ticked list in the detail screen, for closing or freight (U_Faturamento_Fechamento.cpp).
    void b_fechamentoClick(ui::Component& sender);
    bool RomaneioOrdemTransferenciaAbate(double sequencial_romaneio);
    // Trade-bill and delivery-order printing (U_Faturamento_Impressao.cpp).
    ui::SpeedButton* b_imprime_duplicata;
    void b_imprime_duplicataClick(ui::Component& sender);
    void b_ordem_entregaClick(ui::Component& sender);
    QImage RP_Ordem_CarregamentoBeforePrint();
    bool PerguntaFaixaRomaneios();
    void RetomaPesquisaAutomatica();
    QList<double> NotasFaixaRomaneios();
    QImage logoOrdemCarregamento;
    bool logoOrdemCarregamentoLido = false;
    // Bank slips of a range of loading lists (U_Faturamento_Boleto.cpp): pre-printed through the bank's
    // routine or laser slips numbered one by one.
    ui::SpeedButton* b_imprime_boleto;
    data::Query* Q_Impressao_Boleto;
    data::Query* Q_Impressao_Boleto_Laser;
    data::Query* Q_Imp_Boletos_Laser_Zizevidi;
    data::Query* Q_DadosCedente;
    data::Query* Q_AgenciaBoleto;
    data::Query* Q_Observacao_Banco;
    data::Query* Q_ParametrosFinanceiro;
    cobranca::TgbTitulo gbBoleto;
    textprint::TRDprint* RDprint;
    // The current slip's remark carried the abatement.
    bool ObservacaoValorAbatimento = false;
    // The account whose range and remark the current slip uses.
    QVariant sequencial_conta;
    void b_imprime_boletoClick(ui::Component& sender);
    // True only when the next slip number of the bank (or account) is past its range; warns when the
    // range ends or is about to end. Reads nothing of the screen, so it needs no instance: other
    // subsystems call it through F_Faturamento whether or not the screen is open. Never raises.
    static bool AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente);
    static void ExibeMensagemNossoNumero(const QString& texto, const QVariant& conta);
    // The nosso-número the database assigns to the current laser title.
    void GeraNossoNumero(QString& NossoNumero);
    // Placeholders of a bank remark, with the current laser title.
    QString SubstituiNumeroNota(const QString& texto);
    QString SubstituiNumeroPedido(const QString& texto);
    QString SubstituiCodigoClienteAgente(const QString& texto);
    QString SubstituiValorAbatimento(const QString& texto, double valor);
    QString SubstituiValorMulta(const QString& texto, double valor);
    // Tool buttons of the invoicing tab (U_Faturamento_Botoes.cpp).
    void b_PedidosClick(ui::Component& sender);
    void b_freteClick(ui::Component& sender);
    void b_AgruparClick(ui::Component& sender);
    void b_distribuirClick(ui::Component& sender);
    void b_MonitoramentoClick(ui::Component& sender);
    void b_MultiCTeClick(ui::Component& sender);
    void DistribuirClick(ui::Component& sender);

  private:
    void CriaConsultasBoleto();
    void ImprimeBoletosMatricial(const QVariantList& notas, double primeiro, double banco, const QVariant& dataBase);
    void ImprimeBoletosLaser(const QVariantList& notas, double banco, const QVariant& dataBase);
    void PreencheBoleto(data::Query& t);
    // The title whose slip is being filled (its row in the laser selection).
    data::Query* tituloAtual_ = nullptr;
    std::unique_ptr<data::Query> q_impressao_boleto_, q_impressao_boleto_laser_, q_imp_boletos_laser_zizevidi_,
        q_dados_cedente_, q_agencia_boleto_, q_observacao_banco_, q_parametros_financeiro_;
    void CriaAbaMDFe();
    void CriaAbaConsulta();
    void LocalizaMDFe();
    void LocalizaConsulta();
    void ChecaPeriodo(ui::DateEdit* inicial, ui::DateEdit* final, data::Query* consulta);
    void Q_ConsultaNFeBeforeOpen();
    void ExportaDocumentosConsulta(int modo);
    std::unique_ptr<data::Query> q_mdfe_, q_consulta_nfe_;
    std::unique_ptr<data::UpdateSQL> upd_consulta_nfe_;
    std::unique_ptr<data::DataSource> ds_mdfe_, ds_consulta_nfe_;
    void CriaConsultasFaturamento();
    void GravaDiferencaPeso(double Diferenca, const QVariant& IdPesagem);
    void GeraArquivosExportacaoPedido(double Romaneio);
    QString DiretorioTemporario();
    void LimpaEnvioArquivoFaturamento(double Romaneio);
    // With `aviso`, the warning of an account not approved for slips is left there for the caller to give
    // once its writes are committed.
    void GeraBoletosRomaneio(bool SomenteLinhaDigitavel, double Romaneio,
                             std::function<void()>* aviso = nullptr);
    bool BoletosHomologados(std::function<void()>* aviso = nullptr);
    bool EmpresaGeraMDFeAutomatico(double Empresa);
    void EnviaReclassificacao(const QString& Romaneio, const QString& Operacao);
    bool RomaneioPossuiReclassificacao(double Romaneio);
    // The billing date the notes take: the panel's under the billing-date control, else the header's.
    QDateTime DataDoFaturamento() const;
    void ChecaPesagem(double romaneio);
    // The zizevidi distribution of a slaughterhouse's list: none, the automatic one, or the clerk's answer
    // to "Deseja distribuir?", asked before the invoicing's transaction begins (while it waits for him,
    // no other clerk's save may wait on the installation).
    enum class Distribuicao { Nenhuma, Automatica, Manual, Recusada };
    Distribuicao PerguntaDistribuicao(double romaneio, bool frigorifico);
    // Steps of the invoicing transaction; false when the manual note screen undid the invoicing.
    bool ExecutaFaturamento(double romaneio, bool frigorifico, Distribuicao distribuicao);
    std::unique_ptr<data::Query> q_pesagem_, q_peso_romaneios_, q_peso_tipo_frota_;

    void CriaAbaExpedicao();
    void CriaAbaRomaneio();
    void CriaConsultasRomaneio();
    void CriaAbaRomaneioTransporte();
    void Q_RomaneioTMPNewRecord(data::Dataset& dataset);
    void Q_RomaneioTMPAfterEdit(data::Dataset& dataset);
    std::unique_ptr<data::Query> q_pedidos_expedidos_, q_romaneios_nao_faturados_, q_busca_romaneio_,
        q_busca_pedidos_romaneio_, q_modalidade_padrao_, q_uf_;
    std::unique_ptr<data::MemoryDataset> q_romaneio_tmp_, q_pedido_romaneio_tmp_;
    std::unique_ptr<data::DataSource> ds_pedidos_expedidos_, ds_romaneio_tmp_, ds_pedido_romaneio_tmp_,
        ds_romaneios_nao_faturados_, ds_modalidade_padrao_, ds_uf_;
    void CriaConsultasExpedicao();
    void Q_PedidoAfterScroll(data::Dataset& dataset);
    void Q_Item_PedidoAfterOpen(data::Dataset& dataset);
    void Q_Item_PedidoBeforePost(data::Dataset& dataset);
    void Q_Item_PedidoAfterPost(data::Dataset& dataset);
    void viewPedidoExpedicaoCustomDrawCell(ui::GridTableView& view, ui::GridTableView::CustomDrawArgs& args);
    void FocaQuantidadeExpedida();
    std::unique_ptr<data::Query> q_pedido_, q_item_pedido_;
    std::unique_ptr<data::UpdateSQL> upd_item_pedido_;
    std::unique_ptr<data::DataSource> ds_pedido_, ds_item_pedido_;
    void CriaCabecalho();
    void CriaPainelDataFaturamento();
    void CriaAbas();
    void CriaAbaFaturamento();
    void CriaConsultas();
    void CriaMenus();
    void LocalizaRomaneios();
    void PeriodoDaPesquisa(int indice, QDate& inicial, QDate& final) const;
    void AbreParametros(double codigoEmpresa);
    QVariant DataFaturamentoEmpresa();
    void AtualizaBotoesRomaneio();
    void OrganizaBotoesFuncoes();
    void MarcaTodosRomaneios(int valor);
    void InverteSelecaoRomaneios();
    void RemarcaRomaneiosVisiveis(const std::function<int(int)>& novaMarca);
    void Q_RomaneioAfterOpen(data::Dataset& dataset);
    void Q_EmpresaAfterScroll(data::Dataset& dataset);
    void Q_RomaneioBeforeEdit(data::Dataset& dataset);
    QVariant ValorAntesDaEdicao(const QString& campo) const;
    bool Parametro(const QString& campo, int valor) const;
    // Postings checks past the selection mark.
    void ChecaDetalhe(bool transportado, bool edicao);
    void ChecaPedidoCTe(bool transportado);
    void ChecaNotaRetornoArmazem();
    void ChecaPessoasAtivas(bool transportado);
    void ChecaVeiculo();
    void ChecaPallets();
    void FocaDetalhe(const QString& controle);

    std::unique_ptr<data::Query> q_romaneio_, q_empresa_, q_parametros_, q_observacao_, q_controle_, q_painel_;
    std::unique_ptr<data::UpdateSQL> upd_romaneio_;
    std::unique_ptr<data::MemoryDataset> q_agrupar_;
    std::unique_ptr<data::DataSource> ds_romaneio_, ds_empresa_, ds_observacao_, ds_controle_, ds_painel_,
        ds_agrupar_;
    int FexibindoNotasPaineis = 0;
    // Values of the current row when its edit began (the checks compare with them).
    QMap<QString, QVariant> antesDaEdicao_;
    QVariant selecaoAntesDoPost_;
};

// The screen executa_faturamento opened; empty while none is open.
extern TF_Faturamento* F_Faturamento;
