#pragma once
// TF_Nota_Avulsa_Detalhe ("Detalhes da Nota Fiscal de Saída Manual"): one typed outgoing note, edited
// on the stand-alone notes screen's Q_Nota_Saida (its DS_Nota_Saida feeds every header control; the
// checks before posting run in that screen). The stand-alone notes screen creates one instance, owned
// by itself, into F_Nota_Avulsa_Detalhe and opens it for every note.

#include <QDateTime>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

namespace ui {
class Button;
class DBCheckBox;
class DBGrid;
class DBLookupComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class Label;
class PageControl;
class Panel;
class TabSheet;
}  // namespace ui
class TF_Nota_Avulsa;
class TF_Nota_Avulsa_Detalhe_Item;
class TF_Nota_Avulsa_Detalhe_Tributacao;

class TF_Nota_Avulsa_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa* lista);
    ~TF_Nota_Avulsa_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa_Detalhe"); }

    // ---- Header ----
    ui::Panel* Panel_Cabecalho;
    ui::DBEdit* DBE_Categoria;
    ui::SpeedButton* SB_Categoria;
    ui::DBText* DBT_Descricao_Categoria;
    ui::DBEdit* DBE_Especie;
    ui::DBEdit* DBE_Serie;
    ui::DBEdit* DBE_Nota_Saida;
    ui::Label* Label_Complemento;  // "a"
    ui::DBEdit* DBE_Numero_Complemento;
    ui::DBCheckBox* DBCB_Nota_Manual;
    ui::Label* Label_Pedido;
    ui::DBEdit* DBE_Numero_Pedido;
    ui::SpeedButton* SB_Pedido;
    ui::DBText* DBT_Emissao_Pedido;
    ui::DBEdit* DBE_Codigo_Cliente;
    ui::SpeedButton* SB_Cliente;
    ui::DBText* DBT_Razao_Social_Cliente;
    ui::Label* Label_Propriedade_Rural;
    ui::DBEdit* DBE_Propriedade_Rural;
    ui::SpeedButton* SB_Propriedade_Rural;
    ui::DBText* DBT_Descricao_Propriedade;
    ui::DBEdit* DBE_Chave_Acesso;
    ui::Panel* Panel_Atividade;
    ui::DBEdit* DBE_Codigo_Atividade;
    ui::SpeedButton* SB_Codigo_Atividade;
    ui::DBText* DBT_Descricao_Atividade;

    // ---- Tabs ----
    ui::PageControl* PageControl1;
    ui::TabSheet* TS_Corpo;  // "Corpo da Nota"
    ui::TabSheet* TS_Itens;
    ui::TabSheet* TS_Transporte;  // "Transportador/Volumes"
    ui::TabSheet* TS_Tributacao;
    ui::TabSheet* TS_Titulos;
    ui::TabSheet* TS_Divergencias;
    ui::TabSheet* TS_Container;
    ui::TabSheet* TS_Documentos;  // "Documentos Referenciados"

    // Corpo da Nota
    ui::DBEdit* DBE_Codigo_Indice;
    ui::SpeedButton* SB_Indice;
    ui::DBText* DBT_Descricao_Indice;
    ui::DBDateEdit* DBE_Data_Saida;
    ui::DBDateEdit* DBE_Data_Emissao;
    ui::DBEdit* DBE_Total_Produtos;
    ui::DBEdit* DBE_Valor_Total;
    ui::DBEdit* DBE_Frete;
    ui::DBEdit* DBE_Aliquota_Frete;
    ui::DBEdit* DBE_Despesas_Acessorias;
    ui::DBEdit* DBE_Desconto_Valor;
    ui::DBEdit* DBE_Valor_IPI;
    ui::DBEdit* DBE_Valor_ICMS_ST;
    ui::DBEdit* DBE_Condicao_Pagamento;
    ui::SpeedButton* SB_Condicao_Pagamento;
    ui::DBText* DBT_Descricao_Condicao;
    ui::DBEdit* DBE_Especie_Cobranca;
    ui::SpeedButton* SB_Especie_Cobranca;
    ui::DBText* DBT_Descricao_Especie_Cobranca;
    ui::Label* Label_Selo_Fiscal;
    ui::DBEdit* DBE_Selo_Fiscal;
    ui::DBMemo* DBM_Observacoes_Corpo;
    ui::DBMemo* DBM_Observacoes_Adicionais;
    ui::Panel* Panel_CupomFiscal;  // "Cupom Fiscal Referenciado"
    ui::DBEdit* DBE_Codigo_PDV;
    ui::SpeedButton* SB_PDV;
    ui::DBText* DBT_Nome_PDV;
    ui::DBEdit* DBE_Numero_Cupom_Fiscal;
    ui::DBEdit* DBE_Data_Emissao_Cupom;  // shows the empty mask "  /  /    " while blank
    ui::Panel* Panel_NotaReferenciada;  // "Nota Referenciada"
    ui::DBEdit* DBE_Especie_Referenciada;
    ui::DBEdit* DBE_Serie_Referenciada;
    ui::DBEdit* DBE_Numero_Nota_Referenciada;
    ui::DBText* DBT_Data_Emissao_Referenciada;
    ui::DBRadioGroup* DBRG_Finalidade_Emissao;

    // Transportador/Volumes
    ui::DBEdit* DBE_Transportadora;
    ui::DBText* DBT_Razao_Social_Transportadora;
    ui::SpeedButton* SB_Transportadora;
    ui::DBEdit* DBE_Especie_Volumes;
    ui::DBEdit* DBE_Quantidade_Volumes;
    ui::DBEdit* DBE_Peso_Liquido;
    ui::DBEdit* DBE_Peso_Bruto;
    ui::DBEdit* DBE_Pesagem;
    ui::SpeedButton* SB_Pesagem;
    ui::DBEdit* DBE_Placa_Veiculo;
    ui::DBEdit* DBE_UF_Placa;
    ui::DBLookupComboBox* DBLCB_Tipo_Frete;  // "Modalidade Frete"
    ui::Panel* Panel_Porto;  // "Porto Embarque", shown for export categories
    ui::DBEdit* DBE_Porto;
    ui::SpeedButton* SB_Porto;
    ui::DBText* DBT_Desc_Porto;

    // Container
    ui::DBGrid* DBGrid_Container;
    ui::Button* B_Inclui_Container;  // "Inclui Item"
    ui::Button* B_Altera_Container;  // "Altera Item"
    ui::Button* B_Exclui_Container;  // "Exclui Item"

    // Closing and cancelling the note.
    ui::SpeedButton* b_conferir_nota;  // "Fec&har" / "&Reabrir"
    ui::SpeedButton* B_Cancela_Nota;  // "Cance&la"
    ui::MenuItem* Fechar1;  // "Fecha&r"

    // Items of the note ("Itens"), edited on the item detail; each item is stored at once.
    data::Query Q_Item_Servico;
    data::UpdateSQL Upd_Item_Servico;
    data::DataSource DS_Item_Servico;
    ui::DBGrid* DBGrid_Itens;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Modifica;
    ui::SpeedButton* B_Exclui;
    TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item;
    // Titles of the note (read only).
    data::Query Q_Titulo_Receber;
    data::DataSource DS_Titulo_Receber;
    data::Query Q_Tributacao;
    data::Query Q_Parametros;
    data::Query Q_ModalidadeFrete;
    data::DataSource DS_ModalidadeFrete;
    data::Query Q_Container;
    data::UpdateSQL UPD_Container;
    data::DataSource DS_Container;

    // ---- State ----
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    QString serie_inicial;
    QString especie_inicial;
    QVariant nota_inicial;
    QVariant OldCategoria;
    QVariant NewCategoria;
    QVariant pesagemAnterior;
    int vObrigatorioTituloReceber = 0;
    bool NOTA_SERVICO_ELETRONICA = false;
    bool NFE_PRODUTOR_RURAL = false;
    bool NFE_transferencia_icms = false;
    int vCategoria = 0;
    int valida_cfop = 0;
    int gravou = 0;

    // The category of the header transmits its NF-e outside the system.
    bool NFeTrasmitidaForaSistema();
    // Makes the carrier, volume and plate fields writable again (transfer notes).
    void habilita_campos_transportadora();
    void AtivaDesativaTela(bool Status);
    // Panels and flags of the header's category.
    void AplicaCategoria();
    void DBE_CategoriaExit();
    void DBE_Codigo_ClienteExit();
    void DBE_Numero_PedidoExit();
    void DBE_TransportadoraExit();
    void DBE_PortoExit();
    void DBE_PesagemExit();
    void DBE_Codigo_AtividadeExit();
    void DBE_Propriedade_RuralExit();
    // Leaving species or series: the next number of that species and series under controlled numbering.
    void NumeraNotaPorEspecieSerie();
    // The client may change only while the note has no titles (and is not issued).
    void AtualizaBloqueioCliente();
    void PageControl1Change();
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    // Saves, starts a new note and shows it again; the client of a new note is always typed.
    void B_NovoClick(ui::Component& sender) override;

    // Container tab.
    void B_Inclui_ContainerClick();
    void B_Altera_ContainerClick();
    void B_Exclui_ContainerClick();
    void Q_ContainerAfterInsert(data::Dataset& d);
    void Q_ContainerBeforePost(data::Dataset& d);
    void Q_ContainerAfterOpen(data::Dataset& d);
    void Q_Item_ServicoAfterOpen(data::Dataset& d);

    // The header row: the stand-alone notes screen's current note.
    data::Dataset& Nota();
    // A check that fails: its message, the focus back on its control, the operation aborted.
    static void Recusa(const QString& texto, ui::TMsgDlgType tipo, ui::Control* foco);

    // ---- Totals and output tax lines (U_Nota_Avulsa_Detalhe_Tributos.cpp) ----
    data::UpdateSQL UPD_Tributacao;
    data::DataSource DS_Tributacao;
    data::Query Q_Gera_Tributacao;
    data::Query Q_RateiaDesconto;
    data::Query Q_UF;             // the note's stored state, as UF_CLIENTE_FORNECEDOR
    ui::DBGrid* DBGrid_Tributacao;
    ui::SpeedButton* B_Adiciona_Tributacao;  // "Adi&ciona"
    ui::SpeedButton* B_Modifica_Tributacao;  // "Modi&fica"
    ui::SpeedButton* B_Exclui_Tributacao;    // "Exclu&i"
    ui::SpeedButton* B_Reprocessar;          // "Re&processar"
    ui::PopupMenu* PopupTributacao;
    // Header totals from the current items (written into the header row, stored with its next save).
    void Calcula_Valores();
    // Rebuilds the automatic tax lines; reprocesso 1 may ask before a first generation.
    void GerarTributacaoNota(int reprocesso);
    void RateiaDesconto();
    void AbreTributacao();
    void TributacaoOperacao(int operacao);  // 0 adds, 1 changes, 2 deletes the current line
    void B_ReprocessarClick();
    void DBE_Despesas_AcessoriasExit();
    void Q_TributacaoAfterInsert(data::Dataset& d);
    void Q_TributacaoBeforePost(data::Dataset& d);
    void Q_TributacaoAfterScroll(data::Dataset& d);
    // The checks of a nature of operation against the note's destination: the message of the first
    // that fails, empty when it passes (nome then takes the nature's name).
    QString ChecaNaturezaOperacao(const QVariant& codigo, QString* nome);
    // The note's stored state (Q_UF read again) and the state of the company chosen on the list.
    QString UFNota();
    QString UFEmpresaSelecionada();
    // The country code of the note's company ("55" for Brazil).
    QString CodigoPaisEmpresa();

    // ---- Receivable titles (U_Nota_Avulsa_Detalhe_Titulos.cpp) ----
    data::Query Q_Gera_Titulo;
    ui::DBGrid* DBGrid_Titulos;
    ui::SpeedButton* B_Adiciona_Titulo;  // "A&diciona"
    ui::SpeedButton* B_Modifica_Titulo;  // "M&odifica"
    ui::SpeedButton* B_Exclui_Titulo;    // "E&xclui"
    ui::PopupMenu* PopupTitulos;
    void TituloOperacao(int operacao);  // 0 adds, 1 changes, 2 deletes the current title
    void IniciaTituloNota(data::Dataset& d);
    void Total_Titulo();
    // Generates the note's titles through the database and reads them again.
    void GeraTitulos();
    void AbreTitulos();
    bool TitulosPermitidos() const { return vObrigatorioTituloReceber != 2; }

    // ---- Divergences and closing (U_Nota_Avulsa_Detalhe_Fechamento.cpp) ----
    data::Query Q_Divergencias;
    data::DataSource DS_Divergencias;
    ui::DBGrid* DBGrid_Divergencias;
    void b_conferir_notaClick();
    void B_Cancela_NotaClick();
    void Verifica_Divergencias();
    void AutorizaNFeForaSistema();
    void cancelarNfeSistema(int idNotaFiscal, const QDateTime& data_cancelamento);
    void AbreDivergencias();
    // "&Reabrir" is offered only for a generated note whose NF-e is not authorised.
    bool PodeReabrir();
    // The user may cancel notes (CANCELAR_PEDIDO of the user's employee row).
    bool PodeCancelar();

    // ---- References (U_Nota_Avulsa_Detalhe_Referencias.cpp) ----
    data::Query Q_NotaSaidaDocumentos;
    data::DataSource DS_NotaSaidaDocumentos;
    ui::DBGrid* DBGrid_Documentos;
    ui::SpeedButton* B_Adiciona_Documento;  // "A&diciona"
    ui::SpeedButton* B_Exclui_Documento;    // "E&xclui"
    ui::SpeedButton* SB_Nota_Referenciada;
    ui::SpeedButton* SB_Cupom;
    void SB_Nota_ReferenciadaClick();
    void DBE_Numero_Nota_ReferenciadaExit();
    void SB_PDVClick();
    void DBE_Codigo_PDVExit();
    void SB_CupomClick();
    void DBE_Numero_Cupom_FiscalExit();
    void B_Adiciona_DocumentoClick();
    void B_Exclui_DocumentoClick();
    void AbreDocumentos();
    // Fills the five referenced columns from the outgoing note with that NF-e id; false when none.
    bool PreencheNotaReferenciada(const QVariant& idNotaFiscal);

    void FormShow(ui::Component& sender) override;

    // The item buttons: 0 adds, 1 changes, 2 deletes the current item.
    void ItemOperacao(int operacao);
    void AbreItens();

  private:
    void CriaItens();
    void CriaTributacao();
    void CriaTitulos();
    void CriaFechamento();
    void CriaReferencias();
    // The item rules of the post that read the item screen (steps run only while it shows).
    void RegrasItem(data::Dataset& d, TF_Nota_Avulsa_Detalhe_Item& item);
    void itemCombustivel(data::Dataset& d, TF_Nota_Avulsa_Detalhe_Item& item);
    // Commit hook of the item screen: the note recomputed inside the item's transaction.
    void AoGravarItem();
    void Q_Item_ServicoAfterInsert(data::Dataset& d);
    void Q_Item_ServicoBeforePost(data::Dataset& d);
    void Q_Item_ServicoBeforeDelete(data::Dataset& d);
    void LigaRegrasCabecalho();
    // The lookup buttons and F3 of the header's code edits.
    void LigaPesquisas();
    // Numbering edits: locked under controlled numbering or the production NF-e (unless the category's
    // NF-e is transmitted outside the system, when excecaoForaSistema).
    void AjustaEdicaoNumeracao(bool excecaoForaSistema);
    void AjustaCancela();
    void AbreContainers();
    // Saves a header being edited and puts it back into edit, before a container operation.
    void GravaSeEditando();
    TF_Nota_Avulsa* lista_;
};

extern TF_Nota_Avulsa_Detalhe* F_Nota_Avulsa_Detalhe;
