#pragma once
// TF_Titulo_Pagar_Detalhe ("Título Pagar Detalhe"): the payable-title editor. It edits the payable list's
// current row (F_Titulo_Pagar->Q_TituloPagar) through the list's DS_TituloPagar and saves it with the base
// form's save, which applies the list's cached updates in a transaction (a return's payment posts and
// applies only: the goods-return wizard owns the transaction). `AtivaOuDesativa` 1 opens the title for
// insert, change or delete, 0 only shows it. The field rules of the header and of the tabs "Documento"
// and "Favorecido" run on leaving their fields.

#include <QDate>
#include <functional>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

namespace data {
class DataSource;
}
namespace ui {
class DBComboBox;
class DBGrid;
class Edit;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
class Button;
class DBGridColumn;
class PopupMenu;
class MenuItem;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe_Modalidade;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe(ui::Component* owner, data::DataSource* titulos);
    ~TF_Titulo_Pagar_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe"); }

    int AtivaOuDesativa = 0;
    // Set while the editor serves a supplier advance: the origin "Adiantamento" may be chosen.
    bool AdiantamentoFornecedorDetalhe = false;
    // Set by the incoming-invoice detail when the title's note is closed: the title is locked.
    bool v_nota_entrada_fechado = false;
    // True from the show until a save succeeds (a close that drops the changes leaves it set).
    bool nao_gravou = false;
    void Grava() override;
    bool gerou_parcela = false;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    int oldOrigem = -1;

    // An advance's compensation totals (parameter Chave) and the title's cost lines.
    data::Query Q_Total;
    data::DataSource Ds_Total;
    data::Query Q_Custo_Titulo_Pagar;
    data::UpdateSQL Upd_Custo_Titulo_Pagar;
    data::DataSource DS_Custo_Titulo_Pagar;
    // What the title's lines distribute and what is left (parameter SEQUENCIAL_TITULO_PAGAR; no row
    // while the title has no line).
    data::Query Q_Total_Custo;
    // The stored title's updated value today (parameter SEQUENCIAL_TITULO_PAGAR).
    data::Query Q_ValorAtualizado;
    // The exchange value and today's quote of a new title.
    data::Query Q_Cotacao;
    // The incoming notes of the title (parameter SEQUENCIAL_TITULO_PAGAR).
    data::Query Q_Notas;
    // The title's attachments (without their bytes; parameter SEQUENCIAL_TITULO_PAGAR).
    data::Query Q_TituloPagarAnexos;
    data::UpdateSQL Upd_TituloPagarAnexos;
    data::DataSource DS_TituloPagarAnexos;
    // The title's occurrences, oldest first (parameter sequencial_titulo_pagar).
    data::Query Q_HistoricoOcorrencia;
    data::UpdateSQL Upd_HistoricoOcorrencia;
    data::DataSource DS_HistoricoOcorrencia;
    // The incoming invoices the title pays (parameter SEQUENCIAL_TITULO_PAGAR): its own note, the notes
    // whose due-date rows point to it, and the notes of the cattle settlements it pays.
    data::Query Q_NotaEntrada;
    data::DataSource DS_NotaEntrada;
    // How many financial approvals the title's company asks (parameter codigo_empresa), and the title's
    // approval history from its creation (parameter sequencial_titulo_pagar).
    data::Query Q_Parametros;
    data::Query Q_HistoricoAprovacao;
    data::DataSource DS_HistoricoAprovacao;
    // The conversion the title took part in (parameter SEQUENCIAL_CONVERSAO): the titles it took, with
    // the value taken of each, and the titles it became.
    data::Query Q_ConversaoOrigem;
    data::DataSource ds_ConversaoOrigem;
    data::Query Q_ConversaoDestino;
    data::DataSource ds_ConversaoDestino;
    // The title's payment history (parameters sequencial, HOJE): payments, invoice payments, invoice
    // payments awaiting approval, reversed payments and their reversals, by date then creation.
    data::Query Q_Baixa;
    data::DataSource DSQ_Baixa;
    data::Query Q_ConfigVelda;
    data::Query Q_Resumo;
    data::DataSource DS_Resumo;
    // The history's text as loaded, so that its "/*FILTRO*/" marker can take a condition and come back.
    QString sql_baixa;
    // The printed payment history.
    report::Report RB_Relatorio;
    // The advance titles that settled this title, with what each paid (parameter sequencial_titulo_pagar).
    data::Query Q_TitulosAdiantamento;
    data::DataSource DS_TitulosAdiantamento;
    // The title's cancelled electronic payments, newest first (parameter sequencial_titulo_pagar).
    data::Query Q_HistoricoCancelamentoPagFor;
    data::DataSource DTS_HistoricoCancelamentoPagFor;
    // The title's cancelled settlements, newest first (parameter sequencial_titulo).
    data::Query Q_HistoricoCancelamento;
    data::DataSource dsHistoricoCancelamento;
    // The titles an advance settled (parameter CHAVE), shown under its notes.
    data::Query Q_TipoBaixa;
    data::DataSource DS_TipoBaixa;
    // The title's payment modalities (parameter SEQUENCIAL_TITULO_PAGAR): the favoured account, person
    // kind and PIX key of a row that has none come from the supplier, and the totals launched, paid and
    // rejected come on every row.
    data::Query Q_Titulo_Modalidade;
    data::UpdateSQL Upd_Titulo_Modalidade;
    data::DataSource DS_Titulo_Modalidade;
    // What the modalities still pay (rejected ones left out) and what of them was paid: one identical
    // row per modality, none without modalities.
    data::Query Q_Total_Modalidade;

    // Header.
    ui::Panel* pnlCabecalho;
    ui::DBText* DBText1;  // SEQUENCIAL_TITULO_PAGAR
    ui::DBEdit* DBEdit13;  // CODIGO_EMPRESA_LOCAL
    ui::SpeedButton* B_Local;
    ui::DBText* DBT_Razao_Local;
    ui::DBEdit* DBEdit20;  // CODIGO_EMPRESA
    ui::SpeedButton* b_Empresa;
    ui::DBText* DBT_Razao_Empresa;
    ui::DBEdit* DBEdit15;  // CODIGO_ESPECIE
    ui::SpeedButton* B_Especie;
    ui::DBText* DBT_Especie;
    ui::DBEdit* DBEdit1;  // NUMERO_TITULO
    ui::DBEdit* DBEdit2;  // CODIGO_FORNECEDOR
    ui::SpeedButton* b_Fornecedor;
    ui::DBText* DBT_Razao_Social;
    ui::Label* Label32;
    ui::Label* lblContrato;
    ui::DBEdit* DBEdit18;  // ID_CONTRATO
    ui::SpeedButton* B_Contrato;
    ui::Label* lblDocumento;
    ui::DBEdit* dbdtDocumento;  // DOCUMENTO
    ui::SpeedButton* b_Matricula;
    // "Notas de Entradas" (M), "Contratos" (T), "Adiantamento" (A), "Outras Despesas" (D), "Previsões" (P),
    // "Acadêmico" (C, only with utiliza_academico 1), "Conversão" (O), "Folha Pagamento" (L).
    ui::DBRadioGroup* RG_Origem;

    ui::PageControl* PageControl1;
    ui::TabSheet* tsDocumento;
    ui::TabSheet* tsFavorecido;
    ui::TabSheet* TabSheet6;  // "Nota Entrada"
    ui::TabSheet* tsDistribuicao;  // "Distribuição Financeira"
    ui::TabSheet* tsOcorrencias;  // "Ocorrências"
    ui::DBGrid* DBGrid4;
    ui::Button* b_add_ocorrencia;
    ui::Button* b_del_ocorrencia;
    ui::PopupMenu* PopupOcorrencias;
    ui::TabSheet* tabAnexos;  // "Anexos"
    ui::TabSheet* tbsHistoricoAprovacao;  // "Histórico Aprovação", only with more than one approval
    ui::DBGrid* DBGridHistoricoAprovacao;
    ui::TabSheet* TabSheet3;  // "Histórico Pagamento"
    ui::DBGrid* DBGrid1;
    ui::Button* b_imprimir;
    ui::Label* lbMoedaNacional;
    ui::Label* lbCotacao;
    ui::Label* lbMoedaEstrangeira;
    ui::Label* LbNacional;      // "Liquidado" in the national currency
    ui::Label* LbEstrangeira1;  // "Liquidado" in the first foreign currency
    ui::Label* LbEstrangeira2;  // "Liquidado" in the second foreign currency
    ui::Label* Label42;  // "Em Aberto"
    ui::Label* lblEmAbertoNacional;
    ui::TabSheet* tabTitulosAdiantamento;  // "Títulos de Adiantamento", only when advances settled it
    ui::DBGrid* dbgTitulosAdiantamento;
    ui::Label* lblTotalPago;
    ui::TabSheet* TabSheet7;  // "Histórico Cancelamento PagFor", only with cancellations
    ui::DBGrid* dbgHistoricoCancelamentoPagFor;
    ui::TabSheet* tbHistoricoCancelamentoBaixa;  // "Hist. Cancelamento Baixa"
    ui::DBGrid* dbgHistoricoCancelamento;
    ui::TabSheet* tbs_Conversao;  // "Conversão", only for a title of a conversion
    // "Modalidade Pagamento".
    ui::TabSheet* TabSheet4;
    ui::DBGrid* DBGrid3;
    ui::SpeedButton* SpeedButton1;  // "Ad&iciona"
    ui::SpeedButton* SpeedButton2;  // "&Modifica"
    ui::SpeedButton* SpeedButton3;  // "Excl&ui"
    ui::PopupMenu* PopupModalidade;
    ui::MenuItem* MenuItem1;
    ui::MenuItem* MenuItem2;
    ui::MenuItem* MenuItem3;
    ui::Label* lblValorCarteira;
    ui::DBText* DBTextValorCarteira;  // VALOR_CARTEIRA
    ui::DBGrid* dbg_Origem;
    ui::DBGrid* dbg_Destino;
    // "Nota Entrada".
    ui::DBGrid* cxGridNotaEntrada;
    ui::Label* lblTotalValorPago;  // the notes' "Valor Pago" summed
    ui::GroupBox* gbTipoBaixa;     // "Tipo Baixa", only for an advance
    ui::Panel* p_Total;            // an advance's compensation totals
    ui::DBGrid* dbgTotal;
    ui::DBGrid* cxGridTipoBaixa;
    ui::Label* lblTotalTipoBaixa;
    ui::Button* B_AnexosNotaEntrada;
    ui::Button* SpeedButton6;
    ui::DBGrid* DBGridAnexos;
    ui::Button* B_AdicionaAnexos;
    ui::Button* B_ModificaAnexos;
    ui::Button* B_ExcluiAnexos;
    // "Documento".
    ui::Label* lblEmissao;
    ui::DBDateEdit* DBDateEdit1;  // DATA_EMISSAO
    ui::DBDateEdit* DBDateEdit2;  // DATA_VENCIMENTO_ORIGINAL
    ui::DBDateEdit* DBDateEdit3;  // DATA_VENCIMENTO
    ui::DBEdit* DBEdit4;  // CODIGO_INDICE
    ui::SpeedButton* b_indice;
    ui::DBText* DBT_Indice;
    ui::DBEdit* DBEdit7;  // VALOR
    ui::DBEdit* dbMultaPerc;  // JUROS_MULTA
    ui::DBEdit* DBEdit8;  // MULTA
    ui::DBEdit* dbMoraPerc;  // JUROS_MORA
    ui::DBEdit* DBEdit9;  // MORA_DIARIA
    ui::DBEdit* DBEdit12;  // VALOR_JUROS
    ui::DBEdit* dbEdtTaxaBoleto;  // TAXA_BOLETO
    ui::DBEdit* DBE_Desconto;  // DESCONTO
    ui::DBComboBox* DBComboBox1;  // DESC_TIPO_DESCONTO
    ui::DBDateEdit* DBDateEdit4;  // DATA_DESCONTO
    ui::DBEdit* DBEdit16;  // DESCONTO_DIARIO
    ui::DBEdit* DBEdit10;  // CODIGO_BANCO
    ui::SpeedButton* b_Banco;
    ui::DBText* DBT_Banco;
    ui::DBEdit* DBEdit11;  // NUMERO_TITULO_BANCO
    ui::DBEdit* DBEdit14;  // DESPESAS
    ui::DBText* DBText26;  // ABATIMENTO
    ui::DBText* DBText7;  // VALOR_ATUALIZADO
    ui::DBText* DBText27;  // VALOR_LIQUIDO
    ui::Label* lblCotacaoDia;
    ui::DBText* DBText28;  // COTACAO_DIA
    ui::Panel* pnlFechamentoCambio;
    ui::DBDateEdit* cxDBDateEdit1;  // DATA_FECHAMENTO_CAMBIO
    ui::DBEdit* DBEdit3;  // VALOR_FECHAMENTO_CAMBIO
    ui::PageControl* pcObservacao;
    ui::TabSheet* tsObservacao;
    ui::TabSheet* tsObservacaoPagEletronico;
    ui::DBMemo* edmObservacao;
    ui::DBMemo* edmObservacaoPagEletronico;
    ui::Panel* pnlOrdemVenda;
    ui::DBEdit* edtOrdemExp;  // ID_ORDEM_VENDA
    ui::SpeedButton* btnOrdemVenda;
    ui::Label* lblOrdemVenda;
    ui::SpeedButton* b_parcela;
    // "Favorecido".
    ui::DBEdit* edtFavorecido;  // CODIGO_FAVORECIDO
    ui::SpeedButton* btnFavorecido;
    ui::DBText* txtFavorecido;
    ui::Label* lblCNPJ;
    ui::DBText* txtCNPJ;
    ui::DBText* txtBanco;
    ui::DBText* txtAgencia;
    ui::DBText* txtConta;

    // "Distribuição Financeira".
    ui::DBGrid* DBGrid2;
    ui::Button* b_adiciona;
    ui::Button* b_modifica;
    ui::Button* b_exclui;
    ui::Label* lblValorTitulo;
    ui::Label* lblDistribuido;
    ui::Label* lblADistribuir;
    ui::Panel* pnlTabelaRateio;
    ui::Edit* Edit2;  // the apportionment table
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::Label* Label44;

    // The names the list and the return wizard use for the same fields.
    ui::DBEdit* DBE_Numero_Titulo;
    ui::DBEdit* DBE_Fornecedor;
    ui::DBDateEdit* DBE_Data_Vencimento;
    ui::DBEdit* DBE_Valor;

    // The incoming-invoice detail, when it exists: its due-date operation ("Adiciona",
    // "AdicionaImpostoRetido") and the due date it proposes. Set by the incoming register's unit.
    struct DetalheNotaEntrada {
        QString flag;
        QString InsereDataVencimentoTitulo;
    };
    static std::function<bool(DetalheNotaEntrada&)>& LeDetalheNotaEntrada();

    // Positions of the origin items (they move with the academic item).
    int PosicaoOrigem(const QString& origem) const;
    void HabilitaOrigem(int opcao, bool habilitada);
    bool OrigemHabilitada(int opcao) const;

    void AtivaDesativaControle();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    // Posts the row and applies its cached updates without a transaction of its own, then puts the row
    // back in edit (also after a failure, which goes on to the caller).
    void Gravar(data::Query& tabela);
    // Reads the stored title again into the row (procedures may have changed it) and writes nothing.
    void RecarregaTitulo();
    void Calcula_Valor_Liquido();
    // The net value of the open title today (the workstation's date); 0 for a settled title.
    double CalculaValorLiquidoTitulo();
    void AjustaPainelFechamentoCambio();
    void AplicaLocalCobrancaUsuario();
    void ValidaEmpresaPermitida(const QVariant& empresa);
    double CotacaoDoDia(const QVariant& indice);
    void MostraPainelOrdemVenda();
    void HabilitaDataEmissao();

    // Regenerates the cost apportionment of an incoming invoice's title when its value changed or it
    // has none yet, from the day the installation apportions titles' costs.
    void GeraCustoTituloPagar();
    // Aborts when the species requires the lines to add up to the title's value and they do not.
    bool Verifica_Rateio();
    // 0 add, 1 change, 2 delete; aborts when the user may not.
    bool Verifica_Permissao_Distribuicao(int operacao);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Edit2Exit();
    // Re-reads the title's cost lines and their totals.
    void AbreCustos();
    void AbreTotalCusto();
    // Attachments (U_Titulo_Pagar_Detalhe_Anexos.cpp).
    void AbreAnexos();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    // Writes the attachment's file into the run's private folder and hands it to the desktop.
    void AbreAnexo(const QVariant& id);
    // Occurrences (U_Titulo_Pagar_Detalhe_Ocorrencia.cpp).
    void AbreOcorrencias();
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    void DBGrid4CellClick(ui::DBGridColumn* coluna);
    // The incoming invoices of the tab "Nota Entrada", their attachments and due dates.
    void AbreNotasEntrada();
    // The approval history and whether its tab shows.
    void AbreHistoricoAprovacao();
    void AbreConversao();
    // The payment history of the tab "Histórico Pagamento" and its printing.
    void AbreHistoricoPagamento();
    // The symbol (CIFRA) of a currency.
    QString CifraMoeda(const QVariant& codigo);
    // The summary's legend and national column always show; the quote and foreign columns as asked.
    void MostraPaineisMoeda(bool estrangeira);
    // The summary's values, its foreign rows as asked, a hidden row's place given to the rows below.
    void MostraResumoMoeda(bool linha1, bool linha2);
    void b_imprimirClick();
    // The advances that settled the title and the two cancellation histories, and whether their tabs show.
    // The tab-change rules: the distribution's lines of an incoming invoice, the header's origin lock,
    // and the favoured party's tax-number label and mask.
    void PageControl1Change(ui::Component& sender);
    void AbreTitulosAdiantamento();
    void AbreHistoricosCancelamento();
    void B_AnexosNotaEntradaClick();
    void SpeedButton6Click();
    // Fills and shows the installment form, then shows the last title it generated.
    void MostraParcelas();
    // What was settled outside the payment modalities: the history's gross values without the payments
    // made through a modality, reversals subtracted.
    double TotalBaixasForaModalidade();
    // The modality tab (U_Titulo_Pagar_Detalhe_Modalidades.cpp): the list and its totals reopened, the
    // wallet recomputed (and stored for an open title) on every opening.
    // comCarteira: the open title's wallet is recomputed and stored (the tab and its buttons); the
    // editor's show only reads the list.
    void AbreModalidades(bool comCarteira = true);
    void AbreTotalModalidade();
    void Q_Titulo_ModalidadeAfterOpen(data::Dataset& d);
    void Q_Titulo_ModalidadeAfterInsert(data::Dataset& d);
    // The checks every modality row passes before it is stored, whichever form posts it.
    void Q_Titulo_ModalidadeBeforePost(data::Dataset& d);
    void ValidaCpfCnpjFavorecido(data::Dataset& d);
    // 10^digitos x valor rounded half to even on its decimal value, over 100.
    static double ArredondaValor(int digitos, double valor);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;

  private:
    void RG_OrigemClick();
    void RG_OrigemChange();
    void DBEdit20Exit(ui::DBEdit* campo, const char* nome);
    void DBEdit15Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit18Exit();
    void edtFavorecidoExit();
    void btnFavorecidoClick();
    void edtOrdemExpExit();
    void DBEdit10Exit();
    // The lookups (U_Titulo_Pagar_Detalhe_Pesquisas.cpp).
    void LigaPesquisas();
    void EscreveEscolha(const char* coluna, const QVariant& valor, const std::function<void()>& saida);
    void PesquisaEmpresa(bool local);
    void PesquisaEspecie();
    void PesquisaFornecedor();
    void PesquisaContrato();
    void PesquisaMatricula();
    void PesquisaOrdemVenda();
    void PesquisaBanco();
    void PesquisaIndice();
    void DBEdit4Exit();
    void DBDateEdit2Exit();
    void DBDateEdit3Exit();
    void RegraDataDesconto();
    void DBEdit7Exit();
    void RegraMultaPerc();
    void RegraMoraPerc();
    bool Editando() const;
    bool DoIncoming() const;
    void ReplicacaoEmpresa();
    void MostraOrigemNota();
    // The distribution tab and the cost dataset's rules (U_Titulo_Pagar_Detalhe_Custos.cpp).
    void CriaDistribuicao(ui::TabSheet* aba);
    void CriaAnexos(ui::TabSheet* aba);
    void CriaOcorrencias(ui::TabSheet* aba);
    void CriaNotasEntrada(ui::TabSheet* aba);
    void CriaHistoricoAprovacao(ui::TabSheet* aba);
    void CriaConversao(ui::TabSheet* aba);
    void CriaHistoricoPagamento(ui::TabSheet* aba);
    void CriaTitulosAdiantamento(ui::TabSheet* aba);
    void CriaHistoricosCancelamento(ui::TabSheet* pagFor, ui::TabSheet* baixa);
    void CriaModalidades(ui::TabSheet* aba, data::DataSource* titulos);
    // The favoured party's field is open only while the title has no modality.
    void HabilitaFavorecido();
    void RB_RelatorioBeforePrint(report::Report& r);
    void GravaAntesDaOcorrencia();
    void Q_Custo_Titulo_PagarAfterInsert(data::Dataset& d);
    void Q_Custo_Titulo_PagarBeforePost(data::Dataset& d);
    void Q_Custo_Titulo_PagarBeforeDelete(data::Dataset& d);
    // The title's lines are the incoming invoice's (entered on or after the invoice-cost date).
    bool CustoDaNota();
    bool TituloPrecisaGravar() const;
    bool academico_ = false;
    bool carteira_ = true;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
// The payment-modality form, created with the editor and released with it.
extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;

// The title number as stored: special characters become "." and accented vowels lose their accents.
QString NormalizaNumeroTitulo(const QString& numero);
