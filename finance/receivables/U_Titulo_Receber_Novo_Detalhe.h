#pragma once
// TF_Titulo_Receber_Novo_Detalhe ("Detalhes do Título a Receber"): one receivable title created, changed,
// looked at or deleted. It owns no record: its controls edit the current row of the receivables list's
// Q_Titulo_Receber (its main table), saved with the base form's save, so the list's record rules run.
// Its show sequence sets up the header by the title's state (the lock table); the tabs (slips,
// instructions, observations, comments, settlements, negotiation, commissions, quotes, approval) have
// their places here and their own units.

#include <functional>
#include <memory>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Button;
class CheckBox;
class RadioButton;
class DBGrid;
class DBLookupComboBox;
class DBEdit;
class DBDateEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class Label;
class Panel;
class PageControl;
class TabSheet;
class SpeedButton;
}  // namespace ui

// The goods-return wizard a title detail creates with itself, made by the returns screens when they are
// linked in: the form (owned by the detail) and its flag `titulo_devolucao`.
struct TAssistenteDevolucao {
    ui::Form* form = nullptr;
    std::function<bool()> titulo_devolucao;
};
std::function<TAssistenteDevolucao(ui::Component* owner)>& CriaAssistenteDevolucao();

class TF_Acompanhamento_Titulo_Receber;
class TF_GerarParcelasContasReceber;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Receber_Novo_Detalhe(ui::Component* owner, data::DataSource* titulos);
    ~TF_Titulo_Receber_Novo_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"); }

    // ---- Header ----
    ui::Panel* PanelCabecalho;
    ui::DBText* DBTextChave;
    ui::DBEdit* DBEdit_Local;  // "Local"
    ui::SpeedButton* b_local;
    ui::DBText* DBTextLocal;
    ui::DBEdit* DBEdit_Empresa;  // "Empresa"
    ui::SpeedButton* b_empresa;
    ui::DBText* DBTextEmpresa;
    ui::DBEdit* DBEdit_Especie;  // "Espécie"
    ui::SpeedButton* b_especie;
    ui::DBEdit* DBE_Numero_Titulo;  // "Número"
    ui::DBEdit* DBE_Codigo_Cliente;  // "Cliente"
    ui::SpeedButton* b_cliente;
    ui::DBText* DBTextCliente;
    ui::Label* LabelCNPJ;
    ui::DBEdit* DBEdit_Emitente;  // "Emitente"
    ui::SpeedButton* b_emitente;
    ui::DBEdit* DBE_Representante;  // "Agente"
    ui::SpeedButton* b_representante;
    ui::Label* LabelEmpenho;  // "Empenho" / "Conta Contábil"
    ui::DBEdit* DBEdit_Empenho;
    ui::SpeedButton* b_empenho;
    ui::Label* LabelObjetoCusto;
    ui::DBEdit* DBEdit_ObjetoCusto;  // "Objeto Custo"
    ui::SpeedButton* b_objeto_custo;
    ui::DBEdit* DBE_Especie_Cobranca;  // "Espécie Cobrança"
    ui::SpeedButton* b_especie_cobranca;
    ui::DBEdit* DBEdit_Banco;  // "Banco"
    ui::SpeedButton* b_banco;
    ui::Label* LabelConta;
    ui::DBEdit* DBEdit_Conta;  // "Conta Corrente"
    ui::SpeedButton* b_conta;
    ui::DBText* DBTextConta;
    ui::Panel* PanelCorrespondente;
    ui::Label* LabelEmissao;  // "Emissão" / "Movimento"
    ui::DBDateEdit* DBE_Data_Emissao;
    ui::DBDateEdit* DBE_Data_Vencimento_Original;
    ui::DBDateEdit* DBE_Data_Vencimento;
    ui::DBEdit* DBEdit_Indice;  // "Moeda"
    ui::SpeedButton* b_indice;
    ui::Panel* PanelCotacaoDia;  // "Cotação Dia"
    ui::DBEdit* DBE_Valor;
    ui::DBEdit* DBEdit_Multa;
    ui::DBEdit* DBE_Mora_Diaria;
    ui::DBEdit* DBEdit_Desconto;
    ui::DBDateEdit* DBEdit_Data_Desconto;
    ui::DBEdit* DBEdit_Despesas;
    ui::DBText* DBTextNumeroBanco;  // "Nº Título Banco"
    ui::Panel* PanelNotaEntrada;
    ui::Panel* PanelComissao;
    // "Origem" on ORIGEM.
    ui::DBRadioGroup* RG_Origem;
    ui::SpeedButton* b_parcela;  // "G&erar Parcelas"
    // Kept for the form's older callers: the representative's and the charge species' edits above.

    // ---- Pages ----
    ui::PageControl* PageControl1;
    ui::TabSheet* tsDocumento;  // "Documento"
    ui::TabSheet* tsBoleto;  // "Boleto"
    ui::TabSheet* tsInstrucoes;  // "Instruções"
    ui::TabSheet* tsObservacoes;  // "Observações"
    ui::TabSheet* tsComentarios;  // "Comentários"
    ui::TabSheet* tsNegociacao;  // "Negociação"
    ui::TabSheet* tsLucrosPerdas;  // "Lucros e Perdas"
    ui::TabSheet* tsHistorico;  // "Histórico"
    ui::TabSheet* tsAprovacao;  // "Aprovação"
    ui::DBMemo* DBMemo_Observacao;  // "Observação"

    TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;

    // ---- Tab "Instruções": the title's collection instructions, entered through the instruction
    // dialog; species changes belong to the collection instruction screen ----
    data::Query Q_Instrucao;
    data::UpdateSQL Upd_Instrucao;
    data::DataSource DSQ_Instrucao_Titulo;
    ui::DBGrid* DBGridInstrucao;
    ui::Button* B_AdicionaInstrucao;  // "Adiciona"
    ui::Button* B_ModificaInstrucao;  // "Modifica"
    ui::Button* B_ExcluiInstrucao;  // "Exclui"
    ui::PopupMenu* PopupMenuInstrucao;
    ui::MenuItem* AdicionaInstrucao1;
    ui::MenuItem* ExcluiInstrucao1;
    void AbreInstrucoes();
    void B_AdicionaInstrucaoClick();
    void B_ModificaInstrucaoClick();
    void B_ExcluiInstrucaoClick();
    void DBGridInstrucaoDblClick();
    // The commit hook of the instruction dialog (0 after a post, 1 after a delete): the title row is
    // read again, since a committed instruction may have changed the title in the database.
    void AtualizaTituloAposInstrucao(short Operacao);
    // The goods-return wizard the detail owns (when the returns screens are linked in).
    ui::Form* F_DevolucaoMercadoriaAssistente = nullptr;
    // The installments of the title: the dialog prepared and shown, then the last installment edited.
    void b_parcelaClick();
    // Whether the title being entered belongs to a goods return: the detail's own wizard says, unless
    // the wizard that opened the detail answers for itself.
    std::function<bool()> TituloDevolucao;

    // ---- Queries ----
    data::Query Q_Documento;
    data::Query Q_Parametros;
    data::Query Q_Parametro;
    data::Query Q_ContaContabil;
    // The company's sales parameters (DESCONTO_ABATIMENTO_BOLETO), by CODIGO_EMPRESA.
    data::Query Q_ParametrosVenda;
    data::Query qryTituloReceberBoleto;

    // ---- Form state ----
    bool PesquisarConta = false;
    double OldCodBanco = 0, NewCodBanco = 0;
    double old_banco = 0, old_conta = 0, new_banco = 0, new_conta = 0;
    double mora = 0, multa = 0;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    // The slip dialogs: the list drives the slip actions through this form, whether the slip dialog was
    // shown, the certified configuration found changed.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    // ---- Base form ----
    void Novo() override;
    // A return's title is written with the return's work, without a commit of its own.
    void Grava() override;
    void FormShow(ui::Component& sender) override;
    void FormActivate(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_SairClick(ui::Component& sender);

    // ---- What the list's rules and other screens call ----
    // The account of the commitment under the unified chart (possui_objeto_custo, possui_centro_custo,
    // codigo_conta_contabil).
    void verifica_conta_contabil(const QVariant& codigo);
    // The bank account of the title; remembers the validated bank and account.
    void ValidaContaCorrente();
    // Column colunaRetorno of the account chosen in the lookup; Null when cancelled.
    QVariant pesquisaContaCorrente(int colunaRetorno);
    void EmpresaLocalExit();
    void EmpresaExit();
    void EmpenhoExit();
    void BancoEnter();
    void BancoExit();
    // The billing species: its description, then interest, fine and bank of a collection species.
    void EspecieCobrancaExit();
    // The value: interest and fine from the billing species' rates.
    void ValorExit();
    void LimpaContaCorrente();
    // The typed account number: the one account of that number, or the lookup when several share it.
    void ContaExit();
    // The party and register checks of the header: each fills its description and refuses an inactive
    // or unusable code with its message.
    void ClienteExit();
    // The assignor of the title (CODIGO_CEDENTE), checked as the customer is.
    void CedenteExit();
    void EmitenteExit();
    void RepresentanteExit();
    void ObjetoCustoExit();
    void EspecieExit();
    void IndiceExit();
    void DescontoEnter();
    void DescontoExit();
    void VencimentoOriginalExit();
    // The gain/loss value of the stored open value in the chosen index.
    void IndiceLucroPerdaExit();
    // The lookups of the code fields (F3 runs the field's button while it is enabled).
    void b_clienteClick();
    void b_emitenteClick();
    void b_empenhoClick();
    void b_representanteClick();
    void b_bancoClick();
    void b_empresaClick();
    void b_localClick();
    void b_especieClick();
    void b_indiceClick();
    void b_especie_cobrancaClick();
    void b_objeto_custoClick();
    void b_contaClick();
    // The assignor lookup; writes CODIGO_CEDENTE.
    void btnCedenteClick();
    // Financial parameters of the company in the company field (OBRIGATORIO_OBJETO_CUSTO).
    void AbreParametro(const QVariant& empresa);
    bool ObjetoCustoObrigatorio();
    void MostraPainelCorrespondente(bool mostra);
    void TravaEmpresa();
    void TravaDataEmissao();
    void AjustaDataEmissao();
    // Enables or disables the origin item of a letter.
    void HabilitaItemOrigem(const QString& origem, bool habilita);
    // The histories and totals the list opens with itself.
    void AbreHistoricos();

    // ---- Tab "Histórico": the title's settlements ----
    std::unique_ptr<data::Query> Q_Baixa;
    ui::DBGrid* grdBaixas;
    ui::Label* LabelValorRecebido;  // "Valor Recebido"
    // Net of the bank, invoice (when above 0) and cheque receipts; without gain-and-loss control only
    // invoice receipts of settlement types 'D' and 'F' count.
    double ValorRecebido(double titulo);

    // ---- Tab "Conversão": the conversions the title took part in ----
    ui::TabSheet* tsConversao;
    std::unique_ptr<data::Query> Q_Conversao, Q_Origem, Q_Destino;
    ui::DBGrid* grdOrigem;  // "Origem"
    ui::DBGrid* grdDestino;  // "Destino"
    // The origins of every conversion of the title, the destinations of the last one.
    void AbreConversao();

    // ---- Tab "Observações": the title's remark rows ("Dia", "Nota Nº", "Série", "Valor") ----
    std::unique_ptr<data::Query> Q_Observacao;
    std::unique_ptr<data::UpdateSQL> Upd_Observacao;
    ui::DBGrid* grdObservacoes;
    ui::SpeedButton* btnAdicionaObservacao;  // "Adiciona"
    ui::SpeedButton* btnModificaObservacao;  // "Modifica"
    ui::SpeedButton* btnExcluiObservacao;  // "Exclui"
    void AbreObservacoes();
    void btnAdicionaObservacaoClick();
    void btnModificaObservacaoClick();
    void btnExcluiObservacaoClick();
    // Posts and applies a pending observation (the title's save).
    void GravaObservacao();

    // ---- Tab "Comentários": the title's follow-up comments ----
    // The full COMENTARIO is read and written; the grid shows its first 200 characters.
    std::unique_ptr<data::Query> Q_Comentario;
    std::unique_ptr<data::UpdateSQL> Upd_Comentario;
    ui::DBGrid* grdComentarios;
    ui::SpeedButton* btnAdicionaComentario;  // "Adiciona"
    ui::SpeedButton* btnModificaComentario;  // "Modifica"
    ui::SpeedButton* btnExcluiComentario;  // "Exclui"
    TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;
    void AbreComentarios();
    void btnAdicionaComentarioClick();
    void btnModificaComentarioClick();
    void btnExcluiComentarioClick();

    // ---- Approval of a manual title ----
    ui::SpeedButton* B_EnviarAprovacao;  // "Enviar Aprovação" / "Retornar Edição"
    ui::Label* LabelUsuarioAprovacao;  // "Aprovação" / "Reprovação"
    ui::Panel* PanelSituacaoAprovacao;
    ui::DBText* DBTextSituacaoAprovacao;
    // Sends the title for approval or returns it to edition; the state and the approval document are
    // written together or not at all.
    void B_EnviarAprovacaoClick();

    // ---- Tab "Boleto": the title's slips and their actions ----
    ui::DBGrid* grdBoletos;
    ui::Panel* pnlBoletoBotao;
    ui::SpeedButton* btnVisualizaBoleto;  // "Visualiza"
    ui::SpeedButton* btnEnvia;  // "Envia"
    ui::SpeedButton* btnAtualizarBoleto;  // "Atualizar" (btnNovoBoleto)
    ui::SpeedButton* btnComplementar;  // "Complementar"
    ui::SpeedButton* btnSubstituirBoleto;  // "Substituir"
    void btnVisualizaBoletoClick();
    // The notification composer with the title's newest slip attached.
    void btnEnviaClick();
    // ---- Tab "Serasa/PEFIN": the slip of the credit-bureau item holding the title ----
    ui::TabSheet* tsSerasa;
    ui::SpeedButton* btnVisualizaBoletoSerasa;  // "Visualiza"
    std::unique_ptr<data::Query> Q_BoletoSerasa;
    void AbreSerasa();
    // The item's slip, made on a title of its own that is removed afterwards, also when the slip fails.
    void btnVisualizaBoletoSerasaClick();
    void btnComplementarClick();
    void btnSubstituirBoletoClick();
    // Passes when the NF-e of the title's note is authorised (or there is none); otherwise refuses: an
    // error raised in the list's run, a message and abort here.
    void VerificaSituacaoNota(double titulo);
    // Settlements of the title (bank, invoice or cheque receipts, or a settlement date).
    bool PossuiHistoricoRecebimento(double titulo);

    // ---- Slip actions, approval and tabs ----
    // A new slip: of the detail's title, or (the list's run) of every marked title without slips.
    void btnNovoBoleto(bool variosTitulos);
    void BloqueiaBotoesBoletoSupplier();
    void AjustaAprovacao();
    void PintaSituacaoAprovacao();
    void ExibePaineisMoeda();
    void AbreTabs();
    void ReabreBoletos();

  private:
    // Exits, lookup buttons and F3 of the header's code fields.
    void LigaCamposCabecalho();
    void CriaAprovacao(data::DataSource* titulos);
    void CriaAbaBoleto();
    void CriaComentarios();
    void CriaObservacoes();
    void CriaHistorico();
    void CriaConversao();
    std::unique_ptr<data::DataSource> dsOrigem_, dsDestino_;
    std::unique_ptr<data::DataSource> dsBaixas_;
    std::unique_ptr<data::DataSource> dsObservacoes_;
    std::unique_ptr<data::DataSource> dsComentarios_;
    void NovoBoletoTitulo();
    void NovoBoletoVariosTitulos();
    void ComplementaOuSubstitui(bool complementar);
    // Whether the title's value was changed by a bank instruction after its slip.
    bool ValorModificadoPorInstrucao(double titulo);
    std::unique_ptr<data::DataSource> dsBoletos_;
    // Runs the global lookup on sql (":WordSearch" when palavra) and, when a row is chosen, writes the
    // code into coluna and runs the field's exit.
    bool PesquisaCodigo(const QString& sql, int colunaResultado, bool palavra, const char* coluna,
                        const std::function<void()>& saida, const QList<QPair<QString, QVariant>>& parametros = {});
    double ValorIndiceHoje(double Indice);
    QString CifraMoeda(double Indice);
    bool Editando() const;
    void CriaInstrucoes(data::DataSource* titulos);
    void HabilitaBotoesInstrucao();
    void Q_InstrucaoNewRecord(data::Dataset& d);
    void Q_InstrucaoBeforePost(data::Dataset& d);
    void Q_InstrucaoBeforeDelete(data::Dataset& d);
    data::Dataset& Titulo() const { return *MainTable; }
    void HabilitaEdicaoTitulo(bool Habilita);
    void BloqueiaTelaConsulta();
    void AjustaDataDesconto();
    void FocaPrimeiroCampo();
    bool PossuiInstrucaoCampo(const QString& Campo);
    void HabilitaLocal(bool Habilita);
    void HabilitaDesconto(bool Habilita);
    void AplicaTravas();
    // The customer of a supplier-advance title the list edits is read-only.
    void TravaClienteAdiantamento();
    void RG_OrigemClick();
    // Read-only (menu colour) or writable, with the field's lookup button.
    void Trava(ui::Control* campo, bool somenteLeitura, ui::SpeedButton* botao = nullptr);
    void Desabilita(ui::Control* campo, bool desabilitado, ui::SpeedButton* botao = nullptr);
    QString ValorTexto(const char* campo) const;
    bool visualizando_ = false;
    bool utilizaEmitente_ = false;

  public:
    // ---- Assignor, gain/loss, currency symbols and the PEFIN item's titles ----
    ui::Label* LabelCedente;  // "Cedente"
    ui::DBEdit* edtCedente;
    ui::SpeedButton* btnCedente;
    ui::DBText* DBTextCedente;
    // The names the exits fill: commitment, cost object, billing species, bank.
    ui::DBText* DBTextEmpenho;
    ui::DBText* DBTextObjetoCusto;
    ui::DBText* DBTextEspecieCobranca;
    ui::DBText* DBTextBanco;
    // "Fechamento Câmbio": the exchange contract's closing date and value.
    ui::DBDateEdit* DBEdit_DataFechamentoCambio;
    ui::DBEdit* DBEdit_ValorFechamentoCambio;
    // Tab "Lucros e Perdas": "Índice" (a list of the indexes), "Data", "Valor".
    ui::DBLookupComboBox* DBLookupIndiceLucroPerda;
    ui::DBDateEdit* DBEdit_DataLucroPerda;
    ui::DBEdit* DBEdit_ValorLucroPerda;
    std::unique_ptr<data::Query> Q_IndiceLucroPerda;
    // The national currency's symbol beside the amounts of a title in another currency.
    ui::Label* lbCifraValor;
    ui::Label* lbCifraMulta;
    void MostraCifrasNacionais();
    // The currency panels: the national one always; the quote and the foreign one when exibe.
    void ExibePaineisMoeda(bool exibe);
    // The title row as stored (the commit step with 0).
    void AtualizaTituloReceber();
    // Tab "Serasa/PEFIN": the titles of the item that holds this title.
    std::unique_ptr<data::Query> Q_OrigemSerasa;
    ui::DBGrid* grdOrigemSerasa;  // "Origem"
    ui::DBGrid* grdBoletoSerasa;  // "Boleto Destino"

  private:
    void CriaCedenteLucroPerda(data::DataSource* titulos);
    std::unique_ptr<data::DataSource> dsIndiceLucroPerda_, dsOrigemSerasa_, dsBoletoSerasa_;

  public:
    // ---- Tab "Histórico": what was settled per currency, the currency panels ----
    std::unique_ptr<data::Query> Q_ConfigVelda, Q_Resumo;
    ui::Panel* pMoedaNacional;  // "Moeda Nacional (R$) ": "Original", "Atualizado", "Em Aberto", "Liquidado"
    ui::Panel* pCotacao;  // "Cotação"
    ui::Panel* pMoedaEstrangeira;  // the title's symbol
    ui::Label* lbMoedaNacional;
    ui::Label* lbMoedaEstrangeira;
    ui::Label* lbLiquidadoE1;
    ui::Label* lbLiquidadoE2;
    // The panels' captions and values from the title row and the settled totals.
    void MontaPaineisMoeda();
    // ---- Tab "Hist. Cancelamento Baixa" ----
    ui::TabSheet* tsHistCancelamentoBaixa;
    std::unique_ptr<data::Query> Q_HistCancelamentoBaixa;
    ui::DBGrid* grdHistCancelamentoBaixa;
    // ---- Tab "Negociação": the bordero the title was negotiated in ----
    std::unique_ptr<data::Query> Q_Bordero;
    ui::RadioButton* rbBanco;  // "Banco"
    ui::RadioButton* rbFactoring;  // "Factoring"
    ui::CheckBox* cbRetornadoCarteira;  // "Título retornado para a Carteira de Cobrança"
    void AbreNegociacao();
    // ---- Tab "Comissão": the agents' commission entries of the title ----
    ui::TabSheet* tsComissao;
    std::unique_ptr<data::Query> Q_Comissao, Q_Comissao_Transferida;
    ui::DBGrid* grdComissao;
    ui::Label* LabelComissaoTransferida;
    void AbreComissao();
    // The read-only tabs' part of the tab loader, on every change of page.
    void CarregaAbaHistorico();

  private:
    void CriaTotais();
    void CriaCancelamentos();
    void CriaNegociacao();
    void CriaComissao();
    QString CifraIndice(const QVariant& indice);
    std::unique_ptr<data::DataSource> dsCancelamentos_, dsBordero_, dsComissao_;
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
