#pragma once
// TF_NotasFiscaisDetalhe ("Detalhes Nota Fiscal"): an issued outgoing note inspected and corrected. Its
// controls show the browse's current row (the browse's DS_MainTable): saving writes that row through
// the browse's update statement. The show chooses the item page by the note's origin, the property
// panel by the business line, locks the note's identity fields and applies the order category's rules.

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBGrid;
class DBText;
class DBDateEdit;
class DBLookupComboBox;
class GroupBox;
class Label;
class PageControl;
class Panel;
class TabSheet;
}  // namespace ui

class TF_NotasFiscaisDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // nota: the browse's data source, whose row the detail edits.
    TF_NotasFiscaisDetalhe(ui::Component* owner, data::DataSource* nota);
    ~TF_NotasFiscaisDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisDetalhe"); }

    data::Query Q_Parametros;
    data::Query Q_ModalidadeFrete;
    data::DataSource DS_ModalidadeFrete;
    // The item lists of the four origins, each changed only (no insert or delete) through its item form.
    data::Query Q_Item_Saida;
    data::UpdateSQL Upd_Item_Saida;
    data::DataSource DS_Item_Saida;
    data::Query Q_Item_Servico;
    data::UpdateSQL Upd_Item_Servico;
    data::DataSource DS_Item_Servico;
    data::Query Q_Item_Devolucao;
    data::UpdateSQL Upd_Item_Devolucao;
    data::DataSource DS_Item_Devolucao;
    data::Query Q_Item_Gado;
    data::UpdateSQL Upd_Item_Gado;
    data::DataSource DS_Item_Gado;
    // The note's tax lines ("&Valores"), edited through the tax-line form.
    data::Query Q_Tributacao_Saida;
    data::UpdateSQL updtTributacao_Saida;
    data::DataSource DS_Tributacao_Saida;
    // The note's discounts (only changed here) and its stored totals.
    data::Query Q_Desconto_Nota;
    data::UpdateSQL Upd_Desconto_Nota;
    data::DataSource DS_Desconto_Nota;
    data::Query Q_Totais;
    data::DataSource DS_Totais;
    // The note's state as the item forms read it (uf_cliente_fornecedor).
    data::Query Q_UF;
    // The fiscal documents the note refers to (read-only).
    data::Query Q_NotaSaidaDocumentos;
    data::DataSource DS_NotaSaidaDocumentos;

    ui::Panel* Panel20;
    ui::Panel* Panel1;
    ui::DBEdit* DBEdit1;  // NOTA_SAIDA
    ui::DBEdit* DBEdit2;  // ESPECIE
    ui::DBEdit* DBEdit3;  // SERIE
    ui::Label* LabelCliente;
    ui::DBEdit* DBEdit5;  // counterpart code
    ui::DBText* DBText2;  // counterpart name
    ui::SpeedButton* B_Cliente;
    ui::DBEdit* DBEdit25;  // CODIGO_EMPRESA
    ui::SpeedButton* B_Empresa;
    ui::DBEdit* DBEdit26;  // UF
    ui::SpeedButton* B_UF;
    ui::GroupBox* GroupSituacao;
    ui::Panel* panel_propriedade;
    ui::DBEdit* DBEdit14;  // ID_PROPRIEDADE_RURAL
    ui::SpeedButton* B_Propriedade;
    ui::Panel* PanelCategoria;
    ui::DBEdit* DBEdit11;  // SEQUENCIAL_CATEGORIA_PEDIDO
    ui::SpeedButton* B_Categoria;
    ui::DBEdit* DBEdit_ChaveAcessoNFe;

    ui::PageControl* PageControl1;
    ui::TabSheet* TbCorpoNota;
    ui::TabSheet* tbItensFaturamento;
    ui::TabSheet* tbItensAvulsa;
    ui::TabSheet* tbItensDevolucao;
    ui::TabSheet* tbItensGado;
    ui::TabSheet* tbTransporte;
    ui::TabSheet* tbValores;
    ui::TabSheet* TabDocumentosReferenciados;
    ui::SpeedButton* B_Modifica;                 // invoiced items
    ui::SpeedButton* b_modifica_item;            // stand-alone items
    ui::SpeedButton* b_modifica_item_devolucao;  // return items
    ui::SpeedButton* b_modifica_item_gado;       // cattle items
    ui::DBGrid* DBGrid1;  // invoiced items
    ui::DBGrid* DBGrid4;  // stand-alone items
    ui::DBGrid* DBGrid6;  // return items
    ui::DBGrid* DBGrid5;  // cattle items

    ui::GroupBox* PainelNotaReferencia;
    ui::DBEdit* DBEditEspecieReferencia;
    ui::DBEdit* DBEditSerieReferencia;
    ui::DBEdit* DBEditNumeroReferencia;
    ui::SpeedButton* B_Nota_Referencia;
    ui::GroupBox* PainelCupomFiscal;
    ui::DBEdit* DBEdit8;  // CODIGO_PDV
    ui::SpeedButton* b_ecf;
    ui::DBEdit* DBEdit27;  // CODIGO_INDICE
    ui::SpeedButton* B_Indice;
    ui::DBDateEdit* DBEditDataSaida;
    ui::DBDateEdit* DBEditDataEmissao;
    ui::GroupBox* GroupLivroFiscal;

    ui::DBEdit* DBEdit12;  // SEQUENCIAL_TRANSPORTADORA
    ui::SpeedButton* B_Transportadora;
    ui::Label* LabelFrete;
    ui::DBEdit* DBEditFrete;
    ui::DBEdit* DBEditAliquotaFrete;
    ui::DBLookupComboBox* DBLookupTipoFrete;

    ui::DBEdit* DBEditTotalProdutos;
    ui::DBEdit* DBEditValorTotal;
    ui::DBGrid* DBGrid2;  // tax lines
    ui::SpeedButton* btnAdicionaTributacao;
    ui::SpeedButton* btnModificaTributacao;
    ui::SpeedButton* btnExcluiTributacao;
    ui::GroupBox* GroupTotais;  // "Totais Nota"
    ui::DBEdit* DBEditValorIPI;
    ui::DBEdit* DBEditDescontos;
    ui::DBGrid* DBGrid3;  // discounts
    ui::SpeedButton* b_modifica_desconto;
    ui::DBGrid* DBGridDocumentos;

    QString v_calculo_faturamento;
    int utiliza_nfe = 0;
    bool alterou_tributacao = false;
    int valida_cfop = 0;
    double NFE_transferencia_icms = 0;

    bool Usuario_Autorizado_Alterar_Notas();
    // The operations the item forms call back.
    double ArredondaValores(double Vr, int Casas);
    // "O" when the PIS/COFINS situation of outgoing operations requires a revenue nature, else "N".
    QString obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins);
    // An NCM whose digits no fiscal classification has stops the save.
    void validaNCM(const QString& ncm);
    // The return's items whose product unit differs from the material's are named once.
    void validaUnidadeMedida(double idNotaDevolucao);
    // VELDA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS: the in/out values come back changed.
    struct ValoresIcms {
        double p_aliquota_icms = 0, p_reducao_icms = 0, p_base_calculo_icms = 0, p_valor_desconto = 0,
               p_despesas_acessorias_item = 0, p_valor_icms_nfe = 0;
    };
    void CalculoIcms(double p_descontos, double p_valor_mercadoria, double p_total_produtos,
                     double p_despesas_acessorias_nota, double p_valor_frete, double p_valor_ipi,
                     int p_tipo_tributacao_icms, bool p_atualiza_base, bool p_atualiza_valor_imposto,
                     ValoresIcms& valores);
    // The note's tax summary made again by the database; the tax lines are read again either way.
    void GerarTributacao(double sequencialNotaSaida);
    void AbreUF();
    void habilitaCampos();
    void desabilitaCampos();
    void validaCategoria();

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_Nota_ReferenciaClick(ui::Component& sender);
    void DBEdit8Exit(ui::Component& sender);
    void DBEditNumeroReferenciaExit(ui::Component& sender);
    void btnAdicionaTributacaoClick(ui::Component& sender);
    void btnModificaTributacaoClick(ui::Component& sender);
    void btnExcluiTributacaoClick(ui::Component& sender);
    void Q_Tributacao_SaidaAfterInsert(data::Dataset& d);
    void Q_Tributacao_SaidaBeforePost(data::Dataset& d);
    void AbreTributacao();
    void b_modifica_descontoClick(ui::Component& sender);
    void DBGrid3KeyPress(QChar& key);
    void Q_Desconto_NotaBeforePost(data::Dataset& d);
    void AbreDescontosETotais();
    void AbreDocumentos();
    void AbreItens();
    void B_ModificaClick(ui::Component& sender);
    void b_modifica_itemClick(ui::Component& sender);
    void b_modifica_item_devolucaoClick(ui::Component& sender);
    void b_modifica_item_gadoClick(ui::Component& sender);
    void Q_Item_SaidaBeforePost(data::Dataset& d);
    void Q_Item_SaidaAfterPost(data::Dataset& d);
    void Q_Item_ServicoBeforePost(data::Dataset& d);
    void Q_Item_ServicoAfterPost(data::Dataset& d);
    void Q_Item_DevolucaoBeforePost(data::Dataset& d);
    void Q_Item_DevolucaoAfterPost(data::Dataset& d);
    void Q_Item_GadoAfterPost(data::Dataset& d);

  private:
    data::DataSource* nota_;
    void CriaControles();
    void CriaTributacao();
    // The rule before a sub-editor: a header in edit is saved and put back in edit.
    void GravaCabecalho();
    void CriaDescontos();
    void CriaItens();
    void FormatosItens(data::Dataset& d);
    // The list price of a product in the configuration's list-price table, else 0.
    double PrecoPauta(const QVariant& sequencialProduto);
    // The checks every item list shares before an item is stored.
    void ValidaDiferidoESt(data::Dataset& d);
    static void ZeraDestinoNegativo(data::Dataset& d);
    // The header shows the weights the database recalculated (after the item's save committed).
    void RelePesos();
    bool pesosRecalculados_ = false;
    // The header's save; the discounts it applied are then written for good.
    void GravaComDescontos();
    // Step 6 of the show: the item page of the note's origin.
    void EscolheItens();
    // Step 8 of the show: the property panel.
    void DecidePropriedade();
    // The lookups of the header through the shared dialog; exit runs the edit's exit step.
    void Pesquisa(ui::DBEdit* edit, const QString& sql, int resultado, int campoPadrao, int operador);
    // Writes a value into the row only when it differs, so that a merely viewed note stays unchanged.
    void Atribui(const QString& campo, const QVariant& valor);
    data::Field* Campo(const QString& nome) const;
};

extern TF_NotasFiscaisDetalhe* F_NotasFiscaisDetalhe;
