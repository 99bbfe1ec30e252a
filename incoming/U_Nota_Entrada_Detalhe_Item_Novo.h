#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; until then this keeps the names and records every call.

#include <QStringList>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace data {
class Dataset;
}  // namespace data
namespace ui {
struct DBGridDrawArgs;
class DBCheckBox;
class PageControl;
class TabSheet;
class DBEdit;
class DBDateEdit;
class DBRadioGroup;
}  // namespace ui
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
class TF_NotaEntradaDetalheItemAdicao_Novo;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"); }

    // Acts only while MainTable is open and in edit or insert: the register's current note's company,
    // products total, discounts, expenses and freight go into the current item row.
    void Valor_Unitario(ui::Component& sender);
    // The same note totals, for the item editor's own recomputation.
    void RecalculaTotaisNotaEntrada();

    // One line per call: "Valor_Unitario <item key>" or "RecalculaTotaisNotaEntrada <item key>".
    QStringList Chamadas;

    // 1: the item brings in a fixed asset; its operation ("A" acquisition, "R" return, "T" transfer).
    int controle_patrimonial = 0;
    QString vOperacaoControlePatrimonial;
    bool ClickAdiciona = false;

    // The item's cost lines (its material, warehouse and note), their trip expenses, the item's totals
    // of distribution and the industrial maintenance orders the note's purchase requests name.
    data::Query Q_Objeto_Custo_Empenho;
    data::UpdateSQL UPD_Objeto_Custo_Empenho;
    data::DataSource DS_Objeto_Custo_Empenho;
    data::Query Q_Viagem_Despesa;
    data::Query Q_Total_Custo;
    data::DataSource DS_Total_Custo;
    data::Query Q_VerificaOrdemServicoIndustrial;
    // The item row the check box "Aplicação Direta" shows.
    data::DataSource DS_Item;
    ui::DBCheckBox* cbTipoAplicacao = nullptr;
    // The line's value when the cost dialog opened; the item's unit cost before a line was posted.
    double ValorAntigo = 0;
    double ValorUnitarioAntigo = 0;

    // Reopens the cost lines, their trip expenses and the totals for MainTable's current item.
    void AbreObjetoCusto();
    void ReabreTotalCusto();
    // The item's material belongs to the fuel family of the note's company's fleet parameters.
    bool MaterialFamiliaCombustivel();
    // The cost-line grid's "Adiciona", "Modifica" and "Exclui   ".
    void AdicionaObjetoCusto();
    void ModificaObjetoCusto();
    void ExcluiObjetoCusto();
    void Q_Objeto_Custo_EmpenhoAfterInsert();
    void Q_Objeto_Custo_EmpenhoBeforePost();

    // The page "Importação": the import declaration ("Declaração de Importação") and its values ("Valores"),
    // where the header detail's item save points to a missing field.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TS_Importacao = nullptr;
    ui::PageControl* pgcImportacao = nullptr;
    ui::TabSheet* tsDeclaracaoImportacao = nullptr;
    ui::TabSheet* tsValoresImportacao = nullptr;
    ui::DBRadioGroup* cxDBRadioGroup2 = nullptr;
    ui::DBEdit* edtNumeroDI = nullptr;
    ui::DBDateEdit* edtDataRegistroDI = nullptr;
    ui::DBEdit* edtExportador = nullptr;
    ui::DBEdit* DBEdit66 = nullptr;
    ui::DBEdit* edtLocalDesembaraco = nullptr;
    ui::DBDateEdit* edtDataDesembaraco = nullptr;
    ui::DBEdit* edtBaseCalculoImportacao = nullptr;
    ui::DBEdit* edtDespesasAduaneiras = nullptr;
    ui::DBEdit* edtIOF = nullptr;

    // The additions of the item's import declaration (parameter sequencial_item_entrada) with the
    // manufacturer's name and supplier code; edited in F_Adicao, created and released with this screen.
    data::Query Q_Adicao;
    data::UpdateSQL U_Adicao;
    data::DataSource DS_Adicao;
    TF_NotaEntradaDetalheItemAdicao_Novo* F_Adicao = nullptr;
    void Q_AdicaoAfterInsert(data::Dataset& dataset);
    void Q_AdicaoBeforePost(data::Dataset& dataset);

    // Quantities, units, discounts and freight
    // The value an edit showed on entry and on exit, 0 for an empty field.
    double valor_unitario_Old = 0, valor_unitario_new = 0;
    double desconto_Old = 0, desconto_New = 0;
    double valorDescontoOld = 0, valorDescontoNew = 0;
    double valor_total_Old = 0, valor_total_New = 0;
    double valor_frete_Old = 0, valor_frete_New = 0;
    double quantidade_Old = 0, quantidade_new = 0;
    // The stock quantity last computed from the purchase quantity.
    double Qtde_Conv = 0;
    // True: the stock quantity follows the purchase quantity and its unit; false: it is typed.
    bool vCalculaQtdeEstoque = true;
    // The note's discount as the sum of its items' discounts (the item's own left out unless the key is 0)
    // plus desconto_item: the note's discount edit is locked while that sum is not 0, and "S" writes it.
    bool configurarCampoDesconto(double sequencial_item_entrada, double desconto_item, const QString& gravar_valor);
    // The item's stock quantity in the taxable unit of its material's product.
    double quantidadeTributavel(double codigo_material);
    // QUANTIDADE_UND := QUANTIDADE_CONVERSAO times the factor of the purchase unit.
    void CalculaQuantidadeEstoque();
    // Blocked materials in red in the material lookup.
    void CorGridPesquisa(ui::DBGridDrawArgs& args);

    // IPI, PIS/COFINS and ISS
    // The credit rate of PIS (Imposto 3) or COFINS (4) for the item row, as a fraction; 0 on any error.
    double BuscaAliquotaPisCofins(data::Dataset& QueryItem, int Imposto);
    double BuscaAliquotaObservacaoImposto(int TipoImposto, double NaturezaOperacao, double Empresa);
    // 1 when the supplier holds an injunction that keeps ICMS out of the PIS/COFINS bases.
    int PossuiLiminarExclusaoIcms(double Fornecedor);
    // For such a supplier: the PIS and COFINS bases without the shown ICMS and the poverty fund.
    void DeduzIcmsFecpBasePisCofins(double Frete, double Desconto, double Despesas, double ValorMercadoria);

  private:
    void CopiaTotaisNota();
    void CriaPaginaImportacao();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
