#pragma once
// TF_Nota_Entrada_Detalhe_Novo ("Detalhes Nota Entrada"): the screen on which one incoming invoice is
// typed and closed. It has no header dataset of its own: its MainTable is the register's Q_Nota_Entrada
// and its header controls bind to F_Nota_Entrada_Novo->DS_Nota_Entrada. Here: the header controls and
// state the register's save rules use, the key's NF-e situation, the check and close of a note.

#include <QString>
#include <functional>
#include <memory>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace report {
class Report;
class Band;
}  // namespace report

namespace ui {
class Label;
class cxGrid;
class cxGridLevel;
class GridTableView;
class GridBandedTableView;
class DBMemo;
class DBEdit;
class DBDateEdit;
class DBText;
class Image;
class PageControl;
class TabSheet;
class Panel;
class GroupBox;
class Control;
class Edit;
class ComboBox;
class DBLookupComboBox;
class DBCheckBox;
class MenuItem;
class DBGrid;
class Timer;
class cxDBRadioGroup;
}  // namespace ui

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"); }

    data::Query Q_Item_Entrada;
    // Only deletes reach the database from the list; the item screen writes the rows.
    data::UpdateSQL Upd_Item_Entrada;
    data::DataSource DS_Item_Entrada;
    data::Query qryOrdCompAnimais;
    data::Query Q_ContaContabil;
    data::Query Q_NumeroNFe;
    // The register's data source the header controls are bound to (the register's own one when it
    // exists).
    data::DataSource DS_MainTable;

    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheetItens;
    ui::TabSheet* TabSheetImpostos;
    ui::GroupBox* GrIcmsIpi;
    ui::TabSheet* TabSheetCusto;
    ui::GroupBox* GrCusto;
    ui::Label* Label5;
    ui::DBEdit* DBEdit5;
    ui::SpeedButton* b_empresa;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdtCNPJPessoa;
    ui::DBText* DBText1;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;
    ui::Label* LabelModelo;
    ui::DBEdit* DBEdtModeloDocumento;
    ui::Label* Label28;
    ui::DBEdit* DBEdit28;
    ui::SpeedButton* b_categoria;
    ui::Label* LabelEntrada;
    ui::DBDateEdit* DBDateEdit1;
    ui::Label* LabelEmissao;
    ui::DBDateEdit* dbDataEmissao;
    ui::Label* LabelChave;
    ui::DBEdit* DBEdit_ChaveAcessoNFe;
    ui::Image* imgChaveValidaSefaz;
    ui::SpeedButton* b_conferir_nota;
    ui::SpeedButton* btnProtocolo;
    ui::Panel* Panel1;
    ui::Panel* pnTopoEsquerdo;
    ui::SpeedButton* b_fornecedor;
    ui::DBText* DBText2;
    ui::Panel* panel_propriedade;
    ui::DBEdit* DBEdit32;
    ui::SpeedButton* b_propriedade;
    ui::DBText* DBText15;
    ui::DBText* dbcategoria;
    ui::Label* Label4;
    ui::DBEdit* DBEdit4;
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;
    ui::Label* Label25;
    ui::DBEdit* DBEdit25;
    ui::Label* Label29;
    ui::DBEdit* DBEdit30;
    ui::GroupBox* GroupBox1;
    ui::Panel* panel_Solicitante;
    ui::Label* Label11;
    ui::DBEdit* DBEdit11;
    ui::SpeedButton* b_solicitante;
    ui::GroupBox* GroupBox5;
    ui::DBText* DBText5;
    ui::Panel* Panel3;
    ui::DBEdit* DBEdit7;
    ui::DBEdit* DBEdit8;
    ui::DBEdit* DBEdit9;
    ui::DBEdit* DBEdit29;
    ui::DBEdit* DBEdit10;
    // Freight and ICMS ST come from the items; IPI is typed.
    ui::DBEdit* DBEdit6;
    ui::DBEdit* DBEdit27;
    ui::DBEdit* DBEdit26;
    // The groups on the right of the header: product reception, expense contract, commission and
    // freight closings, freight letter, occurrence reports with their financial rule, livestock and
    // supply orders.
    ui::Panel* pnTopoDireito;
    ui::Panel* PnRecepcao;
    ui::GroupBox* grbContratoDespesas;
    ui::Panel* PnlContaCorrente;
    ui::Panel* Pnl_FechamentoComissaEntidade;
    ui::Label* Lb_ComissaoEntidade;
    ui::GroupBox* gbCartaFrete;
    ui::GroupBox* GroupBox6;
    ui::SpeedButton* SpeedButton8;
    ui::SpeedButton* SpeedButton9;
    ui::GroupBox* GRB_RegraFinanceira;
    // "Reembolso" stores "R", "Compensação" "C".
    ui::cxDBRadioGroup* cxDB_RegraFinanceira;
    ui::GroupBox* groupOrdemCompraAnimais;
    ui::SpeedButton* btnAdicionaOc;
    ui::SpeedButton* btnExcluiOc;
    ui::GroupBox* gbOrdemAbastecimento;
    // Origin note of a complement, currency, destination state of a freight note.
    ui::Label* LblNFOrigem;
    ui::DBEdit* dbNFOrigem;
    ui::SpeedButton* b_NF_Origem;
    ui::Label* LblSerieComplemento;
    ui::DBEdit* dbSerieOrigem;
    ui::Label* Label31;
    ui::DBEdit* DBEdit31;
    ui::SpeedButton* b_moeda;
    ui::Label* Label63;
    ui::DBLookupComboBox* DBLookupComboBox1;
    data::Query Q_UF;
    data::DataSource DS_UF;
    // Placeholders over the empty participant edits.
    ui::Edit* edtCodTransparente;
    ui::Edit* edtCNPJTransparente;
    // The lower header area and its tabs.
    ui::Panel* pnlPageControl2;
    ui::PageControl* PageControl2;
    ui::TabSheet* tbsTransporte;
    ui::Panel* PnlTransporte;
    ui::Label* Label18;
    ui::DBEdit* DBEdit14;
    ui::DBEdit* DBEdit15;
    ui::Label* Label16;
    ui::DBEdit* DBEdit13;
    ui::SpeedButton* b_transportadora;
    ui::DBText* DBText18;
    ui::Label* Label20;
    ui::DBEdit* DBEdit17;
    ui::SpeedButton* b_modalidade;
    ui::DBText* DBText19;
    ui::Panel* PnlQuantVol;
    ui::TabSheet* tbsContabil;
    ui::Panel* PnlOBjCustoEmpenho;
    ui::TabSheet* tbsEnergia;
    ui::Panel* pnlNotaEnergiaEletrica;
    // The main tabs owned by the other areas of the note.
    ui::TabSheet* TabSheetFrete;
    ui::TabSheet* TabSheetEquipamento;
    ui::TabSheet* TabInvoice;
    ui::TabSheet* tsDocumentosRelacionados;
    // Related documents: the kinds a note may relate, the note's rows, the kind and apportionment box.
    data::Query Q_TipoDocRelacionados;
    data::DataSource DS_TipoDocRelacionados;
    data::Query q_DocumentosRelacionados;
    data::DataSource DS_DocumentosRelacionados;
    ui::Panel* pnlDocRelacionados;
    ui::DBLookupComboBox* dbcomboTipo;
    ui::DBCheckBox* checkRateioManual;
    ui::cxGrid* grd_DocRelacionados = nullptr;
    ui::GridTableView* view_DocRelacionados = nullptr;
    void CriaDocumentosRelacionados();
    void ReabreDocumentosRelacionados();
    // The code of the kind list's current row.
    QString TipoDocRelacionadosAtual() const;
    // A note with related rows keeps its kind; "Rateio Manual" only for related incoming notes.
    void AplicaDocumentosRelacionadosAbertura();
    // The columns each kind shows, when the tab is activated.
    void ExibeColunasDocumentosRelacionados();
    void dbcomboTipoCloseUp();
    void checkRateioManualClick();
    ui::TabSheet* TabSheetConferencia;
    ui::PageControl* pgcConferencia;
    ui::TabSheet* tbsDivergenciaCompra;
    // Settling the divergences: directly with a justification ("Panel36" shows who, when and why) or through
    // the approval workflow ("pnlWorkflow" shows the decisive request).
    ui::SpeedButton* b_baixar = nullptr;
    ui::SpeedButton* b_reabrir = nullptr;
    ui::Panel* Panel36 = nullptr;
    ui::Panel* pnlWorkflow = nullptr;
    data::Query qryWorkflow;
    data::DataSource DS_Workflow;
    void b_baixarClick(ui::Component& sender);
    // The payment protocol of the note's titles ("Protocolo"), built for each print.
    std::unique_ptr<report::Report> ppProtocolo;
    int contagemProtocolo = 0;
    void btnProtocoloClick(ui::Component& sender);
    void CriaProtocolo(data::Query& dados);
    void ppProtocoloBeforePrint(report::Report& r);
    void ppDetailBand1BeforePrint(report::Band& banda, data::Query& dados);
    void b_reabrirClick(ui::Component& sender);
    // Sends the note's purchase divergences to the divergence console for analysis ("O"), or takes them
    // back while the console has resolved none.
    ui::SpeedButton* b_EnviarAnalise = nullptr;
    void b_EnviarAnaliseClick(ui::Component& sender);
    void verificaAdvertenciaObrigatoria();
    void verificaAdvertencia();
    // FORMA_BAIXAR_DIVERGENCIA of the note's company (0 when it has no parameters).
    int FormaBaixarDivergencia();
    ui::GroupBox* grpRecepcaoFisica;
    // The physical-reception comparison of the note, per material; a weight difference below a whole
    // kilogram short is drawn in red bold.
    data::Query Q_DivergenciaRecepcaoFisica;
    data::DataSource DS_DivergenciaRecepcaoFisica;
    ui::cxGrid* grd_RecepcaoFisica = nullptr;
    ui::GridBandedTableView* view_RecepcaoFisica = nullptr;
    // The components of the note's composite products, under their product.
    data::Query Q_DivergenciaRecepcaoFisicaDet;
    data::DataSource DS_DivergenciaRecepcaoFisicaDet;
    ui::cxGridLevel* grd_RecepcaoFisicaLevel2 = nullptr;
    ui::GridTableView* view_RecepcaoFisicaDet = nullptr;
    ui::DBMemo* mmoComoResolver = nullptr;
    void ReabreRecepcaoFisica();
    void Q_DivergenciaRecepcaoFisicaAfterOpen();
    void Q_DivergenciaRecepcaoFisicaDetAfterOpen();
    // An item whose product is broken into components (romaneio_composicao 1, or 0 with a composition).
    bool existemItensCompostos();
    // Whether the components level is shown.
    bool NivelComponentesVisivel() const;
    // The note's divergences (page "Divergências Nota") and, with the divergence console, those sent to it
    // and those it resolved.
    ui::TabSheet* tbsDivergenciaNota = nullptr;
    ui::TabSheet* tbsDivergenciaResolvida = nullptr;
    data::Query Q_Compra;
    data::DataSource DS_Compra;
    ui::cxGrid* grd_Conferencia = nullptr;
    ui::GridTableView* view_Conferencia = nullptr;
    data::Query Q_DivergenciaCompra;
    data::DataSource DS_DivergenciaCompra;
    ui::cxGrid* grd_DivergenciaCompra = nullptr;
    ui::GridTableView* view_DivergenciaCompra = nullptr;
    data::Query Q_ItensOcorencias;
    data::DataSource DS_ItensOcorencias;
    ui::cxGrid* grd_ItensOcorrencias = nullptr;
    ui::GridBandedTableView* view_ItensOcorrencias = nullptr;
    // utiliza_console_divergencia of the note's company.
    int UtilizaConsoleDivergencia();
    void TabSheetConferenciaShow();
    void pgcConferenciaChange(ui::Component& sender);
    void tbsDivergenciaNotaShow();
    void Q_CompraBeforeOpen();
    void ReabreCompra();
    // What the tab shows when it becomes the active page.
    void AbreAbaConferencia();
    ui::TabSheet* tabAnexos;
    ui::GroupBox* GrOutrosImpostos;
    ui::Panel* pnDistribuicaoFinanceiraTopo;
    ui::Label* L_Empenho;
    ui::GroupBox* GrTitulo;
    ui::PageControl* pgcTitulos;
    ui::TabSheet* tbsTituloPagar;
    ui::TabSheet* tbsTituloReceber;
    ui::SpeedButton* b_add_vencimento;
    ui::SpeedButton* b_modifica_vencimento;
    ui::SpeedButton* b_exclui_vencimento;
    // The note's payable titles: its own (full value) and those applied to it (the amount applied).
    data::Query Q_Titulo_Pagar;
    data::DataSource DS_Titulo_Pagar;
    ui::cxGrid* grd_Titulo_Pagar = nullptr;
    ui::GridTableView* view_Titulo_Pagar = nullptr;
    void ReabreTitulosPagar();
    void Q_Titulo_PagarAfterScroll();
    // Adds the titles that settle the rest of the note: the carrier's freight plan, or one title in the
    // payables editor.
    void b_add_vencimentoClick(ui::Component& sender);
    void b_modifica_vencimentoClick(ui::Component& sender);
    void b_exclui_vencimentoClick(ui::Component& sender);
    // Re-applies the category's title rules to the three buttons.
    void controlaBotoesTitulosPagar();
    // GERA_TITULO_FRETE_AUTO of the note: a freight note of a carrier with an installment plan.
    int GeraTituloFreteAuto();
    // The number of the note's next title (VELDA_FIN.COMPLEMENTO_TITULO).
    QString NumeroTitulo(const QVariant& numeroComplemento);
    // The local company of the note's titles.
    QVariant EmpresaLocalTitulo();
    // The title species of the note's category is allowed to the database user.
    bool EspecieCategoriaPermitida();
    void GeraParcelasFrete(double saldo, double retido, const QVariant& fornecedor, const QVariant& empresaLocal);
    // The due date the note's orders (mode 1) or return reports (mode 0) propose; empty without one.
    QString SugereDataVencimento(int modo);
    // One title of what is left to pay, proposed in the payables editor.
    void AbreEditorNovoTitulo(double saldo, double retido, double total, const QVariant& fornecedor,
                              const QVariant& empresaLocal);
    // Removes a title of the note through the payables editor's deletion.
    void ExcluiTituloEditor(const QVariant& titulo, bool pergunta = true);
    // The automatic-insert title's cost line (cost system in use, note entered from its start on).
    void InsereCustoTituloAutomatico(const QVariant& titulo, double total);
    // The supplier's open advances offered while adding titles: those of the delivered orders linked at once,
    // the rest in "Titulo Adiantamento" while the note is not paid.
    void IncluiAdiantamentosNota(double total);
    bool InseriuCompensacao = false;
    // The title the last add created (empty when none) and the compensation rows tied to it.
    QVariant tituloGerado;
    void VinculaCompensacaoTitulo(const QVariant& nota);
    // The receivables compensated against the note (tab " Título a Receber Compensados ").
    data::Query Q_Titulo_Compensacao;
    data::DataSource DS_Titulo_Compensacao;
    ui::cxGrid* grd_TitulosCompensados = nullptr;
    ui::GridTableView* view_TitulosCompensados = nullptr;
    void CriaTitulosCompensados();
    void ReabreTitulosCompensados();
    ui::SpeedButton* b_add_item;
    ui::SpeedButton* b_exclui_item;
    ui::SpeedButton* b_modifica_item;
    // The items list, its selection buttons and its search by code or description.
    ui::DBGrid* grd_ItensEntrada;
    ui::SpeedButton* b_MarcarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::ComboBox* cbCampoPesq;
    ui::Edit* edtPesq;
    ui::ComboBox* Edit1;
    ui::Label* Label32;
    // The bottom: observation and the tax authority's additional information.
    ui::Panel* Panel35;
    ui::GroupBox* GroupBox4;
    ui::GroupBox* grpInformacoesfisco;
    // The screen's own popup entries after the base ones.
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* FecharNota1;
    ui::MenuItem* BaixarDivergncias1;
    ui::MenuItem* ReabrirDivergncias1;
    ui::MenuItem* Protocolo1;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Modifica2;
    ui::MenuItem* Exclui2;
    ui::PopupMenu* PopupMenu4;
    ui::MenuItem* Adiciona3;
    ui::MenuItem* Modifica3;
    ui::MenuItem* Exclui3;
    data::Query Q_Parametros;
    // The note's lists the frame opens on show: ICMS/IPI/PIS/COFINS/ISS lines, other taxes, cost lines and
    // the freight letter the note pays.
    data::Query Q_Grid_Tributacao;
    data::DataSource DS_Grid_Tributacao;
    data::Query Q_Outra_Tributacao;
    data::DataSource DS_Outra_Tributacao;
    data::Query Q_DistribuicaoCusto;
    data::DataSource DS_DistribuicaoCusto;
    data::Query Q_CartaFrete;
    data::DataSource DS_CartaFrete;
    ui::Panel* Panel8;
    ui::DBGrid* grd_Tributacao;
    ui::Panel* Panel13;
    ui::SpeedButton* b_adiciona_tributacao;
    ui::SpeedButton* b_exclui_tributacao;
    ui::PopupMenu* PopupMenu5;
    ui::MenuItem* MenuItem1;
    ui::MenuItem* MenuItem3;
    ui::Panel* Panel12;
    ui::DBGrid* grd_OutrosImpostos;
    ui::SpeedButton* b_add_tributacao;
    ui::SpeedButton* b_modifica_tributacao;
    ui::SpeedButton* b_del_tributacao;
    ui::PopupMenu* PopupMenu7;
    ui::MenuItem* Adiciona5;
    ui::MenuItem* Modifica5;
    ui::MenuItem* Exclui5;
    ui::Panel* Panel16;
    ui::cxGrid* grd_DistribuicaoCusto = nullptr;
    ui::GridTableView* view_DistribuicaoCusto = nullptr;
    ui::SpeedButton* b_AdicionaCusto;
    ui::SpeedButton* b_ModificaCusto;
    ui::SpeedButton* b_ExcluiCusto;
    ui::PopupMenu* PopupMenu8;
    ui::MenuItem* MenuItem2;
    ui::MenuItem* MenuItem4;
    ui::MenuItem* MenuItem5;
    // The return occurrence reports' entries.
    ui::PopupMenu* PopupMenu10;
    ui::MenuItem* MenuItem9;
    ui::MenuItem* MenuItem11;
    // The expense contract and its installment.
    ui::DBEdit* edtContrato;
    ui::SpeedButton* btnContrato;
    ui::DBText* txtContrato;
    ui::DBEdit* edtParcela;
    ui::SpeedButton* btnParcela;
    ui::DBText* txtValor;
    ui::DBDateEdit* edtDataVencimento;

    // Screen state of one opening.
    int auxT = 0;
    int GERAR_ITEM_ENTRADA = 0;
    bool V_Carrega_CPF_CNPJ = true;
    double numero_antigo = 0;
    // The show ran on a row in edit (an existing note), so a number change is audited.
    bool abertaEmEdicao = false;
    QString vCGCFornecedorold;
    double codigo_fornecedor_pesquisa_lupa = 0;
    double v_codigo_cliente_old = 0;
    double v_codigo_fornecedor_old = 0;
    // The participant edit last left.
    ui::Control* ctrl = nullptr;
    int v_credito_icms_ativo_permanente = 0;
    int obriga_ordem_compra = 1;
    int utiliza_workflow = 0;
    int exige_ordem_abastecimento = 0;
    int utiliza_registroc100 = 0;
    int vObrigatorioTituloPagar = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    bool valida_comissao = false;
    bool valida_comissao_compra = false;
    bool valida_fechamento_frete_compra = false;
    QString v_codigo_modelo_documento_old;
    double v_sequencial_categoria_entrada_old = 0;

    // The key's last known situation at the tax authority: "N" while nothing is known.
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int vNFE_Produtor_Rural = 0;
    int plano_contas_unificado = 0;
    int contrato_despesa = 0;
    bool valida_ordem_compra_animais = false;
    bool validar_emissao_compra = false;
    // The due-date operation in progress ("Adiciona", "AdicionaImpostoRetido") and the due date to propose
    // to the payable title (empty: none).
    QString flag;
    QString InsereDataVencimentoTitulo;
    int solicita_boletim_ocorrencia = 0;
    // Switches the category sets for the other areas of the screen.
    bool v_atualiza_boletim = false;
    double NFE_transferenciaICMS = 0;
    double NFeEstorno = 0;
    int utilizaQuantidadeCaixa = 0;
    int vInformarQtdeAuxMovEstoque = 0;
    int vNF_Frete = 0;
    double solicitarBoletimOcorrencia = 0;
    int Estoque = 0;
    bool v_nf_importacao_cat108 = false;
    int quebraPeso = 0;
    bool nao_gravou_detalhe = false;
    bool vSelecao = false;
    int v_larguracoluna = 193;
    double new_despesas_acessorias = 0, old_despesas_acessorias = 0;
    double new_total_produtos = 0, old_total_produtos = 0;
    double new_descontos = 0, old_descontos = 0;
    QString v_ChaveAcessoNfe;
    // A new note whose titles come from the cost distribution: the due-date buttons stay closed.
    bool vencimentosPelaDistribuicao = false;
    // Sum of the note's invoices, kept by the invoice tab.
    double valor_total_invoice = 0;
    // RESSARCIMENTO_AUTOMATICO of the company, read at show: "N" no refund, "P" asked, else automatic.
    QString V_Ressarcimento_Automatico = QStringLiteral("N");
    // The balances of the advances linked to the note (VALOR_SALDO, SALDO_ADIANTAMENTO, SALDO_COMPENSAR).
    data::Query Qr_Ressarcimento;
    // VALOR_RESSARCIMENTO of the note: what its linked advances leave to compensate.
    void CalculaRessarcimento();
    // That value, with the clerk's answer where the company asks, without writing it into the note.
    double ValorRessarcimento();
    // The value the close asked for before its first write, which its validation then writes into the note
    // (invalid outside a close).
    QVariant ressarcimentoDoFechamento;
    // The contract installment's due date may not fall before the entry.
    void edtDataVencimentoExit(ui::Component& sender);
    double SequenceNotaEntradaImportacao = 0;

    // A check a test puts in the way of the close ("&Fechar Nota"); none by default.
    static std::function<void(double sequencialNotaEntrada)> VerificacaoFechamento;

    // The note's totals: the total of its values, the item sums the header carries (saved at once), the
    // credited ICMS of its tax lines, the apportionment of discount and expenses, its weights.
    void Valor_Total(ui::Component* sender);
    void AtualizaValorNota();
    double ValorNotaTransferenciaICMS(double sequencialNotaEntrada);
    void RecalculaImpostoItens();
    void RecalculaRateioItens();
    void AjustaDiferencaRateio(double desconto, double despesas, double sequencialNotaEntrada);
    void PesoNota();
    void DBEdit7Enter(ui::Component& sender);
    void DBEdit7Exit(ui::Component& sender);
    void DBEdit8Exit(ui::Component& sender);
    void DBEdit9Enter(ui::Component& sender);
    void DBEdit9Exit(ui::Component& sender);
    // Freight, IPI, service value and ICMS ST only recompute the total.
    void DBEditTotaisExit(ui::Component& sender);
    void DBEdit10Enter(ui::Component& sender);
    // Closes and reopens the items on the note's key.
    void ReabreItens();
    // The note has return occurrence reports (Q_BO not empty).
    bool PossuiBoletimOcorrencia();
    // The return occurrence reports of the note: linked and unlinked at once, outside the header's save; the
    // note's products and total follow them.
    data::Query Q_BO;
    data::DataSource DS_BO;
    // The report lines of the note whose order items were shipped loose (MODO_EMBARQUE "L"); parameter
    // SEQUENCIAL_NOTA_ENTRADA.
    data::Query Q_ItemPedidoBO;
    ui::cxGrid* grd_BoletimOcorrencia = nullptr;
    ui::GridTableView* view_BoletimOcorrencia = nullptr;
    void CriaBoletins();
    void ReabreBoletins();
    void SpeedButton8Click(ui::Component& sender);
    void SpeedButton9Click(ui::Component& sender);
    void PreencherDados(bool Adiciona, double BO);
    void VinculaBoletim(const QVariant& bo, bool vincula);
    // A card order's report forces "Reembolso" and locks the choice.
    void AplicaRegraFinanceiraBoletins();
    // The product reception the note belongs to: offered and accepted only when no other note uses it.
    ui::DBEdit* DBEdit16 = nullptr;
    ui::SpeedButton* SpeedButton7 = nullptr;
    ui::SpeedButton* SpeedButton5 = nullptr;
    void SpeedButton7Click(ui::Component& sender);
    void DBEdit16Exit(ui::Component& sender);
    // Currency and requester exits.
    void DBEdit31Exit(ui::Component& sender);
    void DBEdit11Exit(ui::Component& sender);
    void b_moedaClick(ui::Component& sender);
    void b_solicitanteClick(ui::Component& sender);
    // The dates of an own-issued return note with reports are locked.
    void TravaDataBoletim(ui::DBDateEdit* data, const QString& legenda);
    void DBDateEdit1Enter(ui::Component& sender);
    void dbDataEmissaoEnter(ui::Component& sender);
    void DBDateEdit1Exit(ui::Component& sender);
    // "Processar" of the tax lines: regenerates them; the tax-line rules fill it.
    void b_gera_tributacaoClick(ui::Component& sender);
    // The tax tab: the button "Processar", the nature exit, the removal of a line, a line's default remark.
    ui::SpeedButton* b_gera_tributacao = nullptr;
    data::UpdateSQL UpdateSQL1;
    void PreparaTributacao();
    void HabilitaProcessar();
    void Edit1Exit(ui::Component& sender);
    void b_exclui_tributacaoClick(ui::Component& sender);
    void b_adiciona_tributacaoClick(ui::Component& sender);
    ui::SpeedButton* SpeedButton1 = nullptr;
    void SpeedButton1Click(ui::Component& sender);
    void view_TributacaoCellClick();
    QString Observacao_Imposto(double empresa, int tipoTributacao, int tipoImposto, double natureza);
    // Other taxes: typed lines ('M'), their checks before the save, the regeneration after it.
    data::UpdateSQL Upd_Outra_Tributacao;
    void PreparaOutraTributacao();
    void Q_Outra_TributacaoAfterInsert();
    void Q_Outra_TributacaoBeforePost();
    void Q_Outra_TributacaoAfterPost();
    // The description of a retention code the tax type allows (a null text when it allows none such) and its
    // retention type.
    QString DescricaoRetencaoPermitida(const QVariant& tipoImposto, const QVariant& codigoRetencao,
                                       QVariant* idTipoRetencao);
    // Halves to even, to 2 or 4 places.
    static double ArredondaValor(int casas, double valor);
    // False (after naming them) while a withheld tax that gets its own title has no title parameters.
    bool Valida_GeracaoTitPagar_ImpostosRetidos(double nota);

    // Item save support: the warehouse's name (empty after a refusal), the note's automatic tax lines
    // regenerated (typed lines stay), the payable titles' guard against undistributed item costs.
    QString ValidaAlmoxarifado(double almoxarifado, double empresa, double material);
    // The ordered checks of an item post that need only the row (the item screen's own come with it).
    void Q_Item_EntradaBeforePost();
    // After an item post: a priced item is written at once and the note's totals, its automatic tax
    // lines and the item screen's locks follow it; a zero-priced one regenerates the lines only.
    void Q_Item_EntradaAfterPost();
    void RegeneraTributacaoAutomatica();
    // Completes the item row before its post: stock quantity, ST fields, PIS/COFINS copies.
    void BeforePostItemEntrada();
    // False when the item's cost distribution refuses the save (silently while an XML import fills the note).
    bool Verifica_RateioItem();
    bool ItemComDivergenciaRateio();
    void verificaDivergenciaRateioItem();
    // Every item saved again when the first one carries a creditable tax.
    void atualizaDadosCustoMedioUnitario();
    // The items tab.
    void PreparaItens();
    // The display formats of the item fields, set at each opening.
    void FormataItens();
    // The insert and modify statements of Q_Item_Entrada, once.
    void PreparaGravacaoItens();
    void MarcaDesmarcaItens(int valor);
    // The items the list shows ticked; rows a filter hides do not count.
    int QuantidadeItensSelecionados();
    void b_exclui_itemClick(ui::Component& sender);
    // "Adiciona" and "Modifica" of the item grid: the item screen on a new row or on the current one.
    void b_add_itemClick(ui::Component& sender);
    void b_modifica_itemClick(ui::Component& sender);
    // The item screen, created once with this screen's first item and kept while it lives.
    TF_Nota_Entrada_Detalhe_Item_Novo& TelaItem();
    // A new item's defaults: the category's credits, zeroed values, the last saved item's CFOP and CST.
    void Q_Item_EntradaAfterInsert();
    void Q_Item_EntradaBeforeDelete();
    void Q_Item_EntradaAfterDelete();
    void cbCampoPesqClick(ui::Component& sender);
    void edtPesqChange(ui::Component& sender);
    // The item's CIAP installments (the item screen's); the note's DIFAL payable titles (the tax-line rules).
    void excluirCiapItem(double sequencialItemEntrada);
    void ExcluiTitulosDifal(double empresa, double nota);

    // The purchase-order items of the note for the current item's material, the button that shows the notes
    // delivered against the order item, shown only when an order delivered with the note has the material.
    data::Query Q_ItensOrdemCompra;
    data::DataSource DS_ItensOrdemCompra;
    ui::SpeedButton* b_Historico_OC;
    void PreparaHistoricoOC();
    void ReabreItensOrdemCompra();
    void AtualizaBotaoHistoricoOC();
    void b_Historico_OCClick(ui::Component& sender);

    // The lists' grids, buttons and entries (built with the screen), and their reopening for the note.
    void CriaListasNota();
    void ReabreGridTributacao();
    void ReabreOutraTributacao();
    void ReabreDistribuicaoCusto();
    void ReabreCartaFrete();
    // A generated cost line ('A') cannot be deleted by hand.
    void HabilitaExclusaoCusto();

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;

    // Locks (false) or unlocks (true) the editable areas; the close button's caption follows.
    void ativaDesativaTela(bool status);
    // The header's key fields are locked while the note has items or payable titles.
    void habilitaDesabilitaCampos();
    // Loads the page just activated; the generation blocks commit on their own.
    void PageControl1Change(ui::Component& sender);
    // The tax tab's totals; the tax-line rules fill it.
    void AtualizaAbaImpostos();
    // The lock of a note awaiting analysis (false).
    void HabilitaTelaEdicao(bool enabled);
    // Shows the lower header area when one of its tabs is visible.
    void exibePageControlInferior();
    // The closing's validation: the database rewrites the note's divergences and the item lines of its
    // titles (both pending until the save commits); the situation becomes "D" (open mandatory
    // divergences), "V" (warnings only) or "F"; the list of divergences is shown unless the XML import
    // drives the screen.
    // The save runs it too; it validates only while a closing runs (fechandoNota).
    void Verifica_Divergencia();
    bool fechandoNota = false;
    // Set while a walk over the items posts them inside a transaction that a refused item save takes back
    // whole (the XML import's unit-cost refresh): the item save's refusals then undo it before their box,
    // so that the box never waits while the walk holds the installation's write lock.
    bool RecusaDesfazTransacao = false;
    void DesfazAntesDaRecusa();
    // True, after the refusal was shown, when a finished inventory of a product of the note counted a
    // stock after the note's entry ("Fechar" or "Reabrir"; any other operation is never refused).
    bool VerificaInventarioFinalizado(const QString& operacao);
    // True, after the refusal was shown, when the ICMS/IPI or PIS/COFINS assessment of the note's period is
    // closed.
    bool ApuracaoFechada();
    // The operation the reclassification hook sends ("N" none, "I" closing, "D" reopening) and whether the
    // next save sends it.
    QString Tipo_Operacao = QStringLiteral("N");
    QString EnviaWebHooks = QStringLiteral("N");

    // Company, participant and rural property of the header.
    void DBEdit5Exit(ui::Component& sender);
    void b_fornecedorClick(ui::Component& sender);
    void DBEdit1Enter(ui::Component& sender);
    void DBEdit1Exit(ui::Component& sender);
    void DBEdtCNPJPessoaExit(ui::Component& sender);
    void DBEdit32Exit(ui::Component& sender);
    void CarregaDadosFornecedor();
    void CarregaDadosCliente();
    // The supplier chosen among those sharing the CNPJ; all three Null when cancelled.
    void EscolheFornecedorPorCNPJ(const QString& cnpj, QVariant& codigo, QVariant& uf, QVariant& nome);
    void VerificaPropriedadeRural();
    void HabilitaPropriedadeRural(bool on);
    // The entry category's rules, run on leaving DBEdit28, after its lookup and once at show.
    void DBEdit28Exit(ui::Component& sender);
    void b_categoriaClick(ui::Component& sender);
    void b_empresaClick(ui::Component& sender);
    void b_propriedadeClick(ui::Component& sender);
    // Typing in a participant edit drops the commission or freight closing of the previous one.
    void DBEdit1Change(ui::Component& sender);
    // The placeholders "Código" and "CNPJ" over an empty participant.
    void AlternaEdicaoParticipante() { AlternaEdicaoParticipante(nullptr); }
    // The same from the exit of the control being left, which no longer counts as focused.
    void AlternaEdicaoParticipante(ui::Control* deixado);
    void edtCodTransparenteEnter(ui::Component& sender);
    void edtCNPJTransparenteEnter(ui::Component& sender);
    void edtCodTransparenteExit(ui::Component& sender);
    // The country's plate mask and the entity's document-number mask of the header's supplier.
    void AplicaMascarasFornecedor(const QVariant& codigoPais, const QString& tipoEntidade);
    // The plate label and edits of the transport tab.
    void ExibeCamposPlaca(bool visivel);
    // The company's way of settling divergences and the state of the note's approval request: the panels,
    // the buttons and, while a request waits, the screen's lock.
    void verificaWorkflow();
    // The expense contract and its installment: lookups and exits (only while the note is "A" or "D").
    void btnContratoClick(ui::Component& sender);
    void edtContratoExit(ui::Component& sender);
    void btnParcelaClick(ui::Component& sender);
    void edtParcelaExit();
    // A nature of operation or a check refused the note.
    bool encontrouDivergencia = false;
    // A report linked to the note belongs to an order billed by card (species TIPO "CT").
    bool BoletimPedidoCartao(const QVariant& nota) const;
    bool BoletimPedidoCartao() const;
    // INICIO_NOVA_DEV_FINANCEIRA is set and the entry date is not before it.
    bool NovaDevolucaoFinanceira() const;
    QString LeRessarcimentoAutomatico() const;
    // The commit hook of the note's save (deleting: true): posts the reclassification of a closed or
    // reopened note that has composite entries; a failure fails the save.
    void EnviaWebHookReclassificacao(bool exclusao);
    bool PossuiItemEntradaComposto();

    // "&Fechar Nota" closes the note (the one just imported while NotaRecemImportada is set), any other
    // caption reopens it; every refusal shows its message and aborts before anything is written.
    void b_conferir_notaClick(ui::Component& sender);
    // The checks of the close and reopening: the key's situation at the tax authority (and the
    // recipient's confirmation), the reception difference of a weight-break return, approved titles.
    void VerificaSituacaoChaveFechamento();
    void VerificaDiferencaRecepcao(const QVariant& nota);
    bool TitulosAprovados();
    // "A" AUTORIZADA, "C" CANCELADA, any other letter DENEGADA.
    static QString DescricaoSituacaoSefaz(const QString& situacao);
    // Supplier fields for an ordinary note, the client's for a return (Devolucao = 1).
    void HabilitaFornecedorOuCliente(int Devolucao);
    // Loads the accounting account of the note's CODIGO_EMPENHO into Q_ContaContabil.
    void verifica_conta_contabil();
    // SITUACAO of the NF-e row the note is linked to; "D" when there is none.
    QString retornaSituacaoNfe(double sequencialNotaEntrada);
    // The key edit is open (white) for a note the company does not print whose model is electronic.
    void ExibeChaveAcesso();

    // purchase, cattle and supply orders, freight
    // The note's purchase orders (links written at once by the order dialog's save), cattle orders, fuel
    // supply orders of the trips it pays and, for a freight note, the goods notes whose freight it pays.
    data::Query Q_Ordem_Compra_Entregue;
    data::UpdateSQL Upd_Ordem_Compra_Entregue;
    data::DataSource DS_Ordem_Compra_Entregue;
    data::UpdateSQL updOrdCompAnimais;
    data::DataSource DS_OrdCompAnimais;
    data::Query Q_OrdemAbastecimento;
    data::DataSource DS_OrdemAbastecimento;
    data::Query Q_Frete_Nota;
    data::UpdateSQL Upd_Frete_Nota;
    data::DataSource DS_Frete_Nota;
    ui::DBGrid* grd_OC = nullptr;
    ui::DBGrid* grd_OrdCompAnimais = nullptr;
    ui::DBGrid* grd_OrdemAbastecimento = nullptr;
    ui::DBGrid* grd_FreteNota = nullptr;
    ui::SpeedButton* b_add_ordem = nullptr;
    ui::SpeedButton* b_exclui_ordem = nullptr;
    ui::SpeedButton* btnAdicionaOrdemAbastecimento = nullptr;
    ui::SpeedButton* btnExcluiOrdemAbastecimento = nullptr;
    ui::SpeedButton* B_Adiciona_Nota = nullptr;
    ui::SpeedButton* B_Exclui_Nota = nullptr;
    ui::PopupMenu* PopupMenuOrdem = nullptr;
    ui::PopupMenu* PopupMenu12 = nullptr;
    ui::PopupMenu* PopupMenu15 = nullptr;
    // An imported note detaches the order buttons' actions; the groups' state attaches them again.
    bool acaoOrdemCompra = true;
    bool acaoOrdemCompraAnimais = true;
    void CriaOrdensFrete();
    void CriaFreteNota();
    // Reopens the purchase-order, supply-order and freight lists for the note.
    void ReabreOrdensFrete();
    void ReabreOrdemCompraEntregue();
    void ReabreOrdCompAnimais();
    void ReabreOrdemAbastecimento();
    void ReabreFreteNota();
    // The order buttons by the note's import and situation.
    void ControlaBotoesOrdens();
    // The supplier group of the note (head office's CNPJ, else the supplier's) and its open orders.
    QString CnpjGrupoFornecedor();
    // The category asks that no delivered order be issued after the note.
    bool ValidaEmissaoOrdemCompra();
    void b_add_ordemClick(ui::Component& sender);
    void b_exclui_ordemClick(ui::Component& sender);
    void Q_Ordem_Compra_EntregueBeforePost();
    void btnAdicionaOcClick(ui::Component& sender);
    void btnExcluiOcClick(ui::Component& sender);
    void btnAdicionaOrdemAbastecimentoClick(ui::Component& sender);
    void btnExcluiOrdemAbastecimentoClick(ui::Component& sender);
    void B_Adiciona_NotaClick(ui::Component& sender);
    void B_Exclui_NotaClick(ui::Component& sender);
    void Q_Frete_NotaBeforePost();

    // origin note, current account and commission closings
    // The origin note of a complement, chosen among the company's notes of the participant; the participant
    // follows it.
    void b_NF_OrigemClick(ui::Component& sender);
    // The sales-commission closing (current account of the supplier's representative) and the purchase
    // commission or freight closing of the supplier's entity that the note settles.
    ui::DBEdit* DBContaCorrente = nullptr;
    ui::SpeedButton* SbtContaCorrente = nullptr;
    ui::DBEdit* DBE_ComissaoEntidade = nullptr;
    ui::SpeedButton* b_comissaoentidade = nullptr;
    void CriaFechamentosComissao();
    void SbtContaCorrenteClick(ui::Component& sender);
    void DBContaCorrenteExit(ui::Component& sender);
    void b_comissaoentidadeClick(ui::Component& sender);
    void DBE_ComissaoEntidadeExit(ui::Component& sender);
    // "CG" purchase commission, "FG" purchase freight.
    QString TipoFechamentoEntidade() const;
    // A return note with reports is closed only once its financial rule ("Reembolso" or "Compensação") is chosen.
    void VerificaRegraFinanceira();

    // equipment history
    // The note's history notes about the assets its item cost lines name (tab "Histórico do Bem").
    data::Query Q_HistoricoEquip;
    data::UpdateSQL UPD_HistoricoEquip;
    data::DataSource DS_HistoricoEquip;
    ui::DBGrid* grd_HistoricoEquip = nullptr;
    ui::Panel* pnlHistoricoEquip = nullptr;
    ui::SpeedButton* b_AdicionaHistorico = nullptr;
    ui::SpeedButton* b_ModificaHist = nullptr;
    ui::SpeedButton* b_ExcluiHistorico = nullptr;
    ui::PopupMenu* PopupMenu9 = nullptr;
    ui::MenuItem* MenuItem6 = nullptr;
    ui::MenuItem* MenuItem7 = nullptr;
    ui::MenuItem* MenuItem8 = nullptr;
    void CriaHistoricoEquipamento();
    void ReabreHistoricoEquip();
    void b_AdicionaHistoricoClick(ui::Component& sender);
    void b_ModificaHistClick(ui::Component& sender);
    void b_ExcluiHistoricoClick(ui::Component& sender);
    void Q_HistoricoEquipAfterInsert();
    void Q_HistoricoEquipBeforePost();
    // The asset is among those the note's item cost lines name.
    bool BemApropriadoNota(const QVariant& idBem);

    // access key status, model and transport
    // The key's check against the documents addressed to the company: the XML store, and the document
    // manager's request for the latest of them when the store does not know the key.
    ui::Panel* PnConsultaChaveAcesso = nullptr;
    ui::SpeedButton* SBConsultaSEFAZ = nullptr;
    ui::SpeedButton* SBSinconizaSEFAZ = nullptr;
    ui::SpeedButton* SBResultadoSefazOk = nullptr;
    ui::SpeedButton* SBResultadoSefazErro = nullptr;
    ui::Label* LblResultadoSefaz = nullptr;
    ui::Timer* TimerSefaz = nullptr;
    data::Query Q_ParametrosEDoc;
    // 1 after a synchronisation request to the document manager.
    int SincronizaTecnoSpeed = 0;
    QString ServerURL;
    // The login cookie of the document manager's requests (its password reaches only the request).
    QByteArray CookieEDoc;
    QString SenhaEDoc;
    QString DelimitadorEDoc;
    void CriaConsultaChaveAcesso();
    bool ConsultaChaveSefazHabilitada();
    void ExibePainelConsultaSefaz();
    void DBEdit_ChaveAcessoNFeExit(ui::Component& sender);
    void SBConsultaSEFAZClick(ui::Component& sender);
    void SBSinconizaSEFAZClick(ui::Component& sender);
    void TimerSefazTimer(ui::Component& sender);
    void PreparaConexaoEDoc();
    void SincronizaDocumentosSefaz();
    void ConsultaChaveAcessoSefaz();
    // A text for the screen with the configured password of the document manager masked.
    QString SemSenha(const QString& texto) const;
    // The model, series, transport and energy data of the header.
    ui::Label* Label17 = nullptr;
    ui::Panel* Panel4 = nullptr;
    ui::Panel* Pn_ModalidadeFrete = nullptr;
    ui::Panel* Pn_ModalidadeTransporte = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr;
    ui::Label* lblCidadeOrigem = nullptr;
    ui::DBEdit* DBEdit19 = nullptr;
    ui::SpeedButton* btnCidadeOrigem = nullptr;
    ui::DBText* DBText3 = nullptr;
    ui::Label* lblCidadeDestino = nullptr;
    ui::DBEdit* DBEdit22 = nullptr;
    ui::SpeedButton* btnCidadeDestino = nullptr;
    ui::DBText* DBText20 = nullptr;
    ui::Label* lblQtdVolumes = nullptr;
    ui::DBEdit* DBEdit12 = nullptr;
    ui::Label* lblEspVol = nullptr;
    ui::DBEdit* DBEdit18 = nullptr;
    ui::DBLookupComboBox* cmbTipoLigacao = nullptr;
    ui::DBLookupComboBox* cmbGrupoTensao = nullptr;
    data::Query Q_EspecieSerie;
    data::Query Q_ModalidadeFrete;
    data::DataSource DS_ModalidadeFrete;
    data::Query Q_ModalidadeTransporte;
    data::Query Q_TipoLigacao;
    data::DataSource DS_TipoLigacao;
    data::Query Q_GrupoTensao;
    data::DataSource DS_GrupoTensao;
    void CriaAbasTransporteEnergia();
    void Q_EspecieSerieBeforeOpen();
    void Q_ModalidadeFreteBeforeOpen();
    void Q_ModalidadeTransporteBeforeOpen();
    void DBEdtModeloDocumentoExit(ui::Component& sender);
    void DBEdit3Exit(ui::Component& sender);
    void ConfiguraAbaEnergia();
    void ConfiguraAbaTransporte();
    void SugereTransportadora();
    void TravaControlesTransporte();
    void DestravaControlesTransporte();
    void b_transportadoraClick(ui::Component& sender);
    void DBEdit13Exit(ui::Component& sender);
    void b_modalidadeClick(ui::Component& sender);
    void DBEdit17Exit(ui::Component& sender);
    void btnCidadeOrigemClick(ui::Component& sender);
    void btnCidadeDestinoClick(ui::Component& sender);
    void DBEdit19Exit(ui::Component& sender);
    void DBEdit22Exit(ui::Component& sender);

    // invoices and attachments
    // The note's expense amount per sales invoice: each row is written as it is posted or deleted, apart
    // from the header's save.
    data::Query Q_NotaEntradaInvoice;
    data::UpdateSQL Upd_NotaEntradaInvoice;
    data::DataSource DS_NotaEntradaInvoice;
    data::Query Q_Invoice;
    ui::Panel* Panel25 = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr;
    ui::SpeedButton* SpeedButton6 = nullptr;
    ui::cxGrid* grd_NotaEntradaInvoice = nullptr;
    ui::GridTableView* view_NotaEntradaInvoice = nullptr;
    ui::PopupMenu* PopupMenu11 = nullptr;
    ui::MenuItem* Adiciona11 = nullptr;
    ui::MenuItem* Exclui11 = nullptr;
    void CriaInvoices();
    void ReabreInvoices();
    void SpeedButton4Click(ui::Component& sender);
    void SpeedButton6Click(ui::Component& sender);
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick();
    void Q_NotaEntradaInvoiceAfterOpen();
    void Q_NotaEntradaInvoiceAfterInsert();
    void Q_NotaEntradaInvoiceBeforePost();
    void Q_NotaEntradaInvoiceAfterPost();
    void Q_NotaEntradaInvoiceAfterDelete();
    // The footer's sum of "Valor Despesa", recomputed after the list opens or a row is written: kept in
    // valor_total_invoice and warned about above the note's total.
    void cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText();
    // The import declaration of the current item of an import note: the first missing field is named, the
    // item screen shows it on its "Importação" page and the save stops.
    void validaDadosImportacao();
    // The note's own files and those of its payable titles (read-only here); a note's file is written by
    // the attachments dialog's save, in its transaction.
    data::Query Q_NotaEntradaAnexos;
    data::UpdateSQL UPD_NotaEntradaAnexos;
    data::DataSource DS_NotaEntradaAnexos;
    ui::Panel* Panel26 = nullptr;
    ui::SpeedButton* B_AdicionaAnexos = nullptr;
    ui::SpeedButton* B_ModificaAnexos = nullptr;
    ui::SpeedButton* B_ExcluiAnexos = nullptr;
    ui::cxGrid* grd_Anexos = nullptr;
    ui::GridTableView* view_Anexos = nullptr;
    ui::PopupMenu* PopupMenu14 = nullptr;
    ui::MenuItem* Adiciona14 = nullptr;
    ui::MenuItem* Modifica14 = nullptr;
    ui::MenuItem* Exclui14 = nullptr;
    void CriaAnexos();
    void ReabreAnexos();
    void B_AdicionaAnexosClick(ui::Component& sender);
    void B_ModificaAnexosClick(ui::Component& sender);
    void B_ExcluiAnexosClick(ui::Component& sender);
    void view_AnexosDblClick();
    void Q_NotaEntradaAnexosAfterScroll();
    void Q_NotaEntradaAnexosAfterInsert();
    void Q_NotaEntradaAnexosBeforePost();
    void Q_NotaEntradaAnexosAfterPost();
    // "Modifica Anexo" and "Exclui Anexo" only on the note's own files of a note still open.
    void HabilitaBotoesAnexos();
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();

    // financial distribution
    // The note's totals (VALOR_DISTRIBUIDO, A_DISTRIBUIR), the accounts its reference kind allows
    // (referenciada), the cost lines' writes.
    data::Query Q_Total_Custo;
    data::DataSource DS_Total_Custo;
    data::Query Q_VerificaNotasReferenciadas;
    data::UpdateSQL Upd_DistribuicaoCusto;
    ui::Panel* pnTotaisCusto = nullptr;
    ui::DBText* DBTextValorNota = nullptr;
    ui::DBText* DBTextDistribuido = nullptr;
    ui::DBText* DBTextADistribuir = nullptr;
    // The apportionment table bar.
    ui::Edit* Edit2 = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::Label* Label39 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    // The header's own commitment and cost object (tab "Contábil").
    ui::Label* Label68 = nullptr;
    ui::DBEdit* DBEdit23 = nullptr;
    ui::SpeedButton* b_empenho = nullptr;
    ui::DBText* DBText23 = nullptr;
    ui::DBEdit* DBEdit24 = nullptr;
    ui::SpeedButton* b_objeto_custo = nullptr;
    ui::DBText* DBText24 = nullptr;
    void CriaDistribuicaoCusto();
    // What the show decides for the group once the note and its category are loaded.
    void AbreDistribuicaoCusto();
    void ReabreTotalCusto();
    void ReabreVerificaNotasReferenciadas();
    void MantemConsultaCusto();
    void Q_DistribuicaoCustoAfterOpen();
    void Q_DistribuicaoCustoAfterInsert();
    void Q_DistribuicaoCustoBeforePost();
    void Q_DistribuicaoCustoAfterScroll();
    void Q_Total_CustoAfterOpen();
    void b_AdicionaCustoClick();
    void b_ModificaCustoClick();
    void b_ExcluiCustoClick();
    void SpeedButton2Click();
    void Edit2Exit();
    void SpeedButton3Click();
    void DBEdit23Exit();
    void DBEdit24Exit();
    void b_empenhoClick();
    void b_objeto_custoClick();
    void verifica_conta_contabil(double conta);
    // False, after the refusal, when the entry date falls before the cost system's start.
    bool DataEntradaCustoPermitida();
    // The header is saved so that the note exists before its lines.
    void GravaCabecalhoCusto();
    // A right of the database user's employee row (0 without a row); -1 for "no row" when asked.
    int DireitoFuncionario(const QString& coluna, int semFuncionario = 0);
    // The note has an approved or visaed title of an origin other than "P".
    bool PossuiTituloAprovadoOuVistado();

    // related documents
    // Adding and modifying open the referenced-documents dialog on q_DocumentosRelacionados; the rules
    // that decide whether a row may be saved are the list's and run inside the dialog's save.
    enum TTipo_Nota { tn_Entrada, tn_Saida };
    ui::SpeedButton* b_addDocumentosRelacionados = nullptr;
    ui::SpeedButton* B_modificaRef = nullptr;
    ui::SpeedButton* b_delDocumentosRelacionados = nullptr;
    ui::PopupMenu* PopupDocRelacionados = nullptr;
    data::UpdateSQL UPD_DocumentosRelacionados;
    // The dialog while it is open; the saving rules read its page and edits.
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* F_DocumentosReferenciados = nullptr;
    void CriaAcoesDocumentosRelacionados();
    void b_addDocumentosRelacionadosClick(ui::Component& sender);
    void B_modificaRefClick(ui::Component& sender);
    void b_delDocumentosRelacionadosClick(ui::Component& sender);
    // After a dialog or a delete: the list read again, the kind locked while it has rows.
    void ReabreListaDocumentosRelacionados();
    void q_DocumentosRelacionadosAfterInsert();
    void q_DocumentosRelacionadosBeforePost();
    // Key of the typed note, or -1 once its refusal was shown.
    double sequencial_nota(TTipo_Nota tipo_nota);
    bool verificaNotaRelacionada(const QVariant& nota_relacionada);
    bool verificaRomaneioRelacionado(const QVariant& nota_relacionada, const QVariant& romaneio);
    double retornaValorPendenteRel();
    void validaValorRateioDocRel();
    // One row per outgoing note of the loading list still available to this note.
    void RelacionaRomaneio(const QString& romaneio);
    void RegrasNotaProdutor();
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
