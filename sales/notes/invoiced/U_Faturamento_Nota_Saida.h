#pragma once
// TF_Faturamento_Nota_Saida ("Detalhes Nota Fiscal"): one outgoing note of the loading list chosen on
// the invoicing screen, edited on the invoiced-notes list's current row (its Q_Nota_Fiscal is the main
// table, its DS_Nota_Fiscal feeds the controls). The list creates one instance, owned by itself, and
// opens it through NovoRegistro, AlteraRegistro and ExcluiRegistro. The header and the volume,
// transport and observation fields are here; the item, tax, discount and title grids come with their
// own operations.

#include <functional>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class SpeedButton;
class DBEdit;
class DBDateEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class Edit;
class Label;
class PageControl;
class Panel;
class PopupMenu;
class TabSheet;
}  // namespace ui
class TF_Nota_Faturada;
class TF_Faturamento_Nota_Saida_Item;

// The client's latest block-history row (greatest date, then greatest id) is a block ("B"); a client
// without history is not blocked.
bool ClienteBloqueado(double cliente);

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Nota_Saida(TF_Nota_Faturada* lista);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Nota_Saida"); }
    // A note detail was created since the plug-in was loaded (the receivable titles of invoicing may
    // then change their value).
    static bool CriadoDesdeCarga;

    // ---- Datasets ----
    data::Query Q_Item_Saida;
    data::UpdateSQL Upd_Item_Saida;
    data::DataSource DS_Item_Saida;
    data::Query Q_Item_Saida_MetodoC;  // text source only
    data::Query Q_Tributacao_Saida;
    data::DataSource DS_Tributacao_Saida;
    data::Query Q_Desconto_Nota;
    data::DataSource DS_Desconto_Nota;
    data::Query Q_Total_Desconto;
    data::DataSource DS_Total_Desconto;
    data::Query Q_Totais;
    data::Query Q_Totais_MetodoC;  // text source only
    data::Query Q_ValidaPedido;
    data::Query Q_Titulos;
    data::Query Q_Titulos_MetodoC;  // text source only
    data::DataSource DS_Titulos;

    // ---- Header ----
    static constexpr int AlturaCabecalho = 154;
    ui::Panel* Panel_Cabecalho;
    ui::DBEdit* DBE_Nota_Saida;       // Número
    ui::DBEdit* DBE_Especie;          // Espécie
    ui::DBEdit* DBE_Serie;            // Série
    ui::DBDateEdit* DBE_Data_Emissao;
    ui::DBDateEdit* DBE_Data_Saida;
    ui::DBEdit* DBE_Numero_Pedido;    // Pedido
    ui::DBEdit* DBE_Codigo_Cliente;   // Cliente
    ui::DBText* DBT_Razao_Social;
    ui::DBEdit* DBE_Categoria;        // Categoria Nota
    ui::DBText* DBT_Descricao_Categoria;
    ui::DBEdit* DBE_Selo_Numero;      // Selo Fiscal
    ui::DBEdit* DBE_Selo_Digito;
    ui::DBEdit* DBE_Selo_Serie;

    // ---- Tabs ----
    ui::PageControl* PageControl1;
    ui::TabSheet* TS_Itens;
    ui::TabSheet* TS_Transporte;
    ui::TabSheet* TS_Valores;
    ui::TabSheet* TS_Titulos;
    ui::DBEdit* DBE_Especie_Volumes;
    ui::DBEdit* DBE_Quantidade_Volumes;
    ui::DBEdit* DBE_Marca;
    ui::DBEdit* DBE_Peso_Liquido;
    ui::DBEdit* DBE_Peso_Bruto;
    ui::DBMemo* DBM_Observacoes_Corpo;
    ui::DBEdit* DBE_Transportadora;
    ui::DBText* DBT_Razao_Social_Transportadora;
    ui::DBEdit* DBE_Frete;
    ui::DBEdit* DBE_Aliquota_Frete;
    ui::DBRadioGroup* DBRG_Tipo_Frete;
    ui::DBMemo* DBM_Observacoes;
    ui::DBGrid* DBGrid_Itens;
    ui::Panel* Panel_Botoes_Item;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Modifica;
    ui::SpeedButton* B_Exclui;
    ui::DBText* DBT_Total_Produtos;
    ui::DBGrid* DBGrid_Desconto;
    ui::Panel* Panel_Botoes_Desconto;
    ui::SpeedButton* b_adiciona_desconto;
    ui::SpeedButton* b_modifica_desconto;
    ui::SpeedButton* b_exclui_desconto;
    ui::DBText* DBT_Total_Desconto;
    ui::DBText* DBT_Valor_Total;
    ui::DBGrid* DBGrid_Tributacao;
    ui::SpeedButton* b_gerar;
    ui::DBText* DBT_Natureza;
    ui::DBText* DBT_Descricao_Natureza;
    ui::SpeedButton* b_pedido;
    ui::SpeedButton* b_cliente;
    ui::SpeedButton* b_categoria;
    ui::SpeedButton* b_transportadora;
    ui::Label* Label_Selo;
    ui::Label* Label_Selo_Serie;
    // The item dialog, owned by this screen.
    TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item;
    // The order number the screen opened with.
    QString numero_pedido;
    // The id of the item being deleted.
    double item_saida = 0;
    int plano_contas_unificado = 0;
    // The payment-condition code of the Titles tab ("0" when the note has none); the list reads it
    // while it posts the note row.
    ui::Edit* Edit3;
    ui::Edit* Edit1;  // charge species
    ui::Edit* Edit2;  // sales agent
    ui::Label* Label_Especie;
    ui::Label* Label_Agente;
    ui::Label* Label_Condicao;
    ui::SpeedButton* b_especie_cobranca;
    ui::SpeedButton* b_agente;
    ui::SpeedButton* b_condicao;
    ui::DBGrid* DBGrid_Titulos;
    ui::SpeedButton* b_GerarTitulo;
    ui::SpeedButton* b_adicionartitulo;
    ui::SpeedButton* b_modificartitulo;
    ui::PopupMenu* PopupMenu_Titulos;

    void FormShow(ui::Component& sender) override;
    // The note's totals from its items, discounts, freight and taxes into the note row (left in edit).
    void Atualiza_Totais();
    // The show-time lock of the fields the invoicing owns.
    void DesabilitaAlteracoes();
    void b_gerarClick(ui::Component& sender);
    // Opens the note's titles and sets the species, agent and generation controls from them.
    void AbreTitulos();
    void b_GerarTituloClick(ui::Component& sender);
    void b_adicionartituloClick(ui::Component& sender);
    void b_modificartituloClick(ui::Component& sender);
    void b_especie_cobrancaClick(ui::Component& sender);
    void b_agenteClick(ui::Component& sender);
    void b_condicaoClick(ui::Component& sender);
    void Edit1Exit(ui::Component& sender);
    void Edit2Exit(ui::Component& sender);
    void Edit3Exit(ui::Component& sender);
    void DBE_Numero_PedidoExit(ui::Component& sender);
    void DBE_Codigo_ClienteExit(ui::Component& sender);

    // ---- Lookups of the header and the carrier (each also on F3 in its field) ----
    void b_pedidoClick(ui::Component& sender);
    void b_clienteClick(ui::Component& sender);
    void b_categoriaClick(ui::Component& sender);
    void b_transportadoraClick(ui::Component& sender);
    void DBE_CategoriaExit(ui::Component& sender);
    void DBE_TransportadoraExit(ui::Component& sender);

    // ---- Items ----
    void B_AdicionaClick(ui::Component& sender);
    void B_ModificaClick(ui::Component& sender);
    void B_ExcluiClick(ui::Component& sender);
    void Q_Item_SaidaNewRecord(data::Dataset& dataset);
    void Q_Item_SaidaBeforePost(data::Dataset& dataset);
    void Q_Item_SaidaAfterPost(data::Dataset& dataset);
    void Q_Item_SaidaAfterDelete(data::Dataset& dataset);
    // The note row of the list this screen edits.
    data::Query& Nota();
    // The business line of the note's company.
    QString RamoAtividade() const;
    // Adds to the note's net weight (the row goes into edit).
    void SomaPesoLiquido(double peso);
    void ReabreItens();
    // Runs once an item row was stored by the item dialog's save, inside its transaction.
    void ItemGravado();

  private:
    bool EmpresaFrigOuSoap() const;
    // A value chosen in a lookup goes into the note's column and the field's exit check runs.
    void Escolhe(ui::DBEdit* edit, const QString& coluna, const QVariant& valor,
                 void (TF_Faturamento_Nota_Saida::*saida)(ui::Component&));
    // F3 in the edit runs the lookup button.
    void LigaF3(ui::Control* edit, ui::SpeedButton* botao);
    // The weight block: the database recomputes the note's weights (and commits); they come back into
    // the note row being edited, or the list is read again.
    void CalculaPesoB();
    bool MetodoB() const;
    // One audit line of the item changes, ended with the user and the server date.
    void AuditaItem(const QString& texto, const QString& acao);
    QString TextoItem() const;
    // The agent and the charge species the title operations require, in that order.
    void ExigeAgenteEEspecie();
    // Runs a title operation on a receivables list created for it, released in every case.
    void NaListaDeTitulos(const std::function<void(class TF_Titulo_Receber_Novo&)>& operacao);
    void AbreDaNota(data::Query& q);
    TF_Nota_Faturada* lista_;
};
