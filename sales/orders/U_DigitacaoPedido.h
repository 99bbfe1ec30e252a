#pragma once
// Order list ("Digitação Pedido Venda"): searches the orders of one company by period, number,
// category, loading list, customer, sales team or region and by situation, shows them with their items,
// and opens the order detail. Its MainTable is the order data every order screen works on: the query's
// handlers give a new order its defaults and check the header before each post.

#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "core/C_EntryGrid5.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class Query;
class UpdateSQL;
class DataSource;
}  // namespace data

class TF_DigitacaoPedidoDetalhe;

// What the list asks the taxpayer registry (F_SEFAZ's ConsultaCNPJ): 0 regular, 1 not regular,
// -1 no usable reply; the reply text comes back in xml. May throw.
using TConsultaCNPJ = std::function<int(double empresa, const QString& cnpj, const QString& uf, QString& xml)>;

class TF_DigitacaoPedido : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedido(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_DigitacaoPedido"));
    ~TF_DigitacaoPedido() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedido"); }

    // ---- Fields other screens read or write ----
    QString origem;
    QString MainTableOriginal;
    QString SqlItemPedido;
    QString vFiltro_digitacao_pedido;
    int vGerarRomaneioPedido = 0;
    bool vSelecao = false;
    bool vValidouDuplicidadePedido = false;
    bool ChamadaTelaDetalhe = false;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    int v_controla_numeracao_pedido = 0;
    // The numbering occurrence of the new order being typed: its key and time, taken when the order was
    // started and written with the order's own save (nothing of it is held while the order is typed).
    struct OcorrenciaNumeracao {
        QVariant id;
        QDateTime data;
    } vOcorrenciaNumeracao;
    QString vCalculoFaturamento;
    bool ProcessoSimplificadoExpedicaoManual = false;
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;
    bool novo = false;
    bool altera = false;

    // ---- Datasets ----
    data::Query* Q_Empresa;
    data::DataSource* DsQ_Empresa;
    data::Query* Q_VerificaPermissao;
    data::Query* Q_Parametros;
    data::Query* Q_ItemPedido;
    data::DataSource* DS_ItemPedido;
    data::Query* Q_Observacoes;
    data::UpdateSQL* UPD_Observacoes;
    data::DataSource* DS_Observacoes;
    data::Query* Q_Funcionario;

    // ---- Filter panel ----
    ui::Panel* pnTop;
    ui::ComboBox* ComboEmpresa;
    ui::ComboBox* ComboTipoData;
    ui::ComboBox* ComboPeriodo;
    ui::Panel* pnData;
    ui::DateEdit* Data;
    ui::DateEdit* DataFinal;
    ui::ComboBox* ComboCampo;
    ui::ComboBox* ComboOperador;
    ui::Edit* Word_Search;
    ui::Panel* pnPesqCliente;
    ui::SpeedButton* btnPesqCliente;
    ui::Label* lblCliente;
    ui::Panel* pnPesqEquipeVendas;
    ui::SpeedButton* btnPesqEquipeVendas;
    ui::Label* lblEquipeVendas;
    ui::Panel* pnPesqRegiaoVenda;
    ui::SpeedButton* btnPesqRegiaoVenda;
    ui::Label* lblRegiaoVenda;
    ui::Panel* pnSomenteAguardandoLiberacao;
    ui::CheckBox* cb_somente_aguardando_liberacao;
    ui::GroupBox* gbSituacoes;
    ui::CheckBox* cbSituacoes;
    ui::CheckBox* cbIncompletos;
    ui::CheckBox* cbPendentes;
    ui::CheckBox* cbAprovados;
    ui::CheckBox* cbEmExpedicao;
    ui::CheckBox* cbFaturados;
    ui::CheckBox* cbCancelados;
    ui::CheckBox* cbReprovados;
    ui::CheckBox* cbExpedidos;
    ui::GroupBox* gbProducaoEncomenda;
    ui::CheckBox* ckbProducaoSobEncomenda;
    ui::CheckBox* ckbProducaoSobEncomendaPlanejamento;
    ui::CheckBox* ckbProducaoSobEncomendaProduzindo;
    ui::CheckBox* ckbProducaoSobEncomendaFinalizado;
    ui::CheckBox* ckbProducaoSobEncomendaEstoque;

    // ---- Grid and buttons ----
    ui::Panel* pnBotoesGrid;
    ui::SpeedButton* btnSelecionarTodos;
    ui::SpeedButton* btnDesmarcarTodos;
    ui::SpeedButton* btnInverterSelecao;
    ui::SpeedButton* btnExpandir;
    ui::SpeedButton* btnRetrair;
    ui::SpeedButton* btnExportaExcel;
    ui::cxGrid* grd_Pedido;
    ui::GridBandedTableView* view_Pedido;
    ui::GridTableView* view_ItemPedido;
    ui::Panel* pnBottom;
    ui::Button* B_Carregamento;
    ui::Button* B_Cancela;
    ui::Button* B_MoverPedido;
    ui::MenuItem* Estoque1;
    ui::MenuItem* Localiza1;

    // The registry lookup: F_SEFAZ's, which the list creates with itself.
    TConsultaCNPJ ConsultaCNPJ;

    // ---- Handlers ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void B_LocalizaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender) override;
    void B_PrintClick(ui::Component& sender) override;
    void B_Pesquisa_PrincipalClick(ui::Component& sender);
    void ComboEmpresaCloseUp(ui::Component& sender);
    void ComboPeriodoChange(ui::Component& sender);
    void ComboCampoCloseUp(ui::Component& sender);
    void Word_SearchChange(ui::Component& sender);
    void Word_SearchEnter(ui::Component& sender);
    void Word_SearchExit(ui::Component& sender);
    void Word_SearchKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void btnPesqClienteClick(ui::Component& sender);
    void btnPesqEquipeVendasClick(ui::Component& sender);
    void btnPesqRegiaoVendaClick(ui::Component& sender);
    void cbSituacoesClick(ui::Component& sender);
    void cbSituacaoClick(ui::Component& sender);
    void ckbProducaoSobEncomendaClick(ui::Component& sender);
    void ckbEtapaClick(ui::Component& sender);
    void view_PedidoCustomDrawCell(ui::GridTableView& sender, ui::GridTableView::CustomDrawArgs& args);
    void view_PedidoFocusedRecordChanged(ui::GridTableView& sender);
    void btnSelecionarTodosClick(ui::Component& sender);
    void btnDesmarcarTodosClick(ui::Component& sender);
    void btnInverterSelecaoClick(ui::Component& sender);
    void btnExpandirClick(ui::Component& sender);
    void btnRetrairClick(ui::Component& sender);
    void btnExportaExcelClick(ui::Component& sender);
    void MainTableAfterOpen(data::Dataset& dataset);
    void Q_EmpresaAfterOpen(data::Dataset& dataset);
    void Q_EmpresaAfterScroll(data::Dataset& dataset);
    void Q_ItemPedidoBeforeOpen(data::Dataset& dataset);

    // ---- The order query's handlers: defaults of a new order, checks before posting, after posting ----
    void MainTableAfterInsert(data::Dataset& dataset);
    void MainTableNewRecord(data::Dataset& dataset);
    void MainTableBeforeEdit(data::Dataset& dataset);
    void MainTableBeforePost(data::Dataset& dataset);
    void MainTableAfterPost(data::Dataset& dataset);
    void MainTableBeforeCancel(data::Dataset& dataset);
    void MainTableAfterCancel(data::Dataset& dataset);
    void MainTableBeforeDelete(data::Dataset& dataset);
    void Q_ObservacoesAfterPost(data::Dataset& dataset);
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    // Checks the order's reserved note number against the other orders' (its refusal stops the post) and
    // returns the write of its reservation row, which the post makes after its other checks.
    std::function<void()> geraRegistroNumeroReservado();

    // ---- Services ----
    QString RegVenda();
    QString EqpVenda();
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    QString ConsultaSituacaoSefazCliente(double codigoCliente, double codigoEmpresa);
    void ConsultaClienteNotaRemessaSituacaoSEFAZ();
    void BuscaPermissaoUsuario();

    // ---- Cancelling and moving the current order (U_DigitacaoPedido_Acoes) ----
    struct TRetornoPedido {
        int idRoteirizador = 0;
        int idRoteirizadorPedido = 0;
    };
    void B_CancelaClick(ui::Component& sender);
    void Cancela_Pedido(double pedido);
    TRetornoPedido verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido);
    void B_MoverPedidoClick(ui::Component& sender);
    // "&Gerar Romaneio": the listed orders handed to the company's loading-list screen.
    void B_CarregamentoClick(ui::Component& sender);

    // The selected company (ComboEmpresa's).
    int EmpresaSelecionada() const;
    // The order detail this list opens; the global one when the invoicing screen opened it.
    TF_DigitacaoPedidoDetalhe* Detalhe() const;

private:
    void criaTela();
    void criaGrade();
    void criaConsultas();
    void habilitaFiltros();
    void pesquisa(const QString& sql, const QString& ordem);
    void marcaTodas(int valor);  // -1 inverts
    // What both halves of the checks before posting read of the row being posted.
    struct Postagem {
        bool insercao, edicao;
        TF_DigitacaoPedidoDetalhe* detalhe;
        int empresa;
        QVariant cliente, representante, categoria;
    };
    void verificacoesAntesGravar(const Postagem& postagem);
    void verificacoesAntesGravarParte2(const Postagem& postagem);
    // The writes the checks before posting decide on (the reserved note number, the distribution rows of an
    // order no longer distributed), made once every check has passed: no question or refusal of the checks
    // waits for the clerk while a write of the save holds the session.
    std::vector<std::function<void()>> gravacoesDoPost_;
    void atualizaBotoesLinha();
    QString nomeClassePedido() const;
    // Opens the order detail on the list's MainTable through `abre` (false: it did not open), then
    // searches again and stands on the order it left.
    void abreDetalhe(const std::function<bool(TF_DigitacaoPedidoDetalhe&)>& abre);

    std::unique_ptr<data::Query> empresa_, permissao_, parametros_, itemPedido_, observacoes_, funcionario_;
    std::unique_ptr<data::UpdateSQL> updObservacoes_;
    std::unique_ptr<data::DataSource> dsEmpresa_, dsItemPedido_, dsObservacoes_;
    std::vector<int> empresas_;  // company code of each ComboEmpresa item
    TF_DigitacaoPedidoDetalhe* detalhe_ = nullptr;
    bool marcandoSituacoes_ = false;
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;

