#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; its value routines record every call.

#include <QStringList>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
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

    // Stock unit cost of the current item over the chain of complementary notes; acts only while
    // MainTable is open and in edit or insert, and copies the register's note totals into the row.
    void Valor_Unitario(ui::Component& sender);
    // The same for the import screens' average-cost refresh.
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

    // Values and unit cost
    // VR rounded to casasDecimais decimals by the database (ties away from zero).
    double Redonda(int casasDecimais, double VR);
    // Vr rounded to two decimals, ties to even (every caller passes 2).
    static double RedondaValores(unsigned char Casas, double Vr);
    // Merchandise value from quantity, price and discount.
    void Valor_Total_Item(ui::Component& Sender);
    // Purchase price from the merchandise value, only while the price is empty.
    void Valor_Unitario_Item(ui::Component& Sender);
    // Item total with IPI and ICMS ST.
    void Valor_Total(ui::Component& Sender);
    // The unit cost as the first import screen computes it for each imported item.
    void ValorUnitarioImportacao(ui::Component& Sender);
    // Item total before and after the last total; unit cost before and after the last cost.
    double new_total_item = 0;
    double old_total_item = 0;
    double Custo_medio_unit_old = 0;
    double Custo_medio_unit_new = 0;
    double Custo_medio_unit_old_importacao = 0;
    double Custo_medio_unit_new_importacao = 0;
    // The note that complements a note, the note a note complements, a note's items of one material.
    data::Query Q_NF_Complementar;
    data::Query Q_NF_Origem;
    data::Query Q_NF_Item;
    void LigaValores();
    // filled in by its own topic; neutral answer until then
    void CalculaDifalItem();
    void Base_Depreciacao_Bem();
    bool V_TributacaoMonofasica = false;

    // Warehouse and remittance note
    // The note's physically received items and the warehouse each was received in.
    data::Query Q_ValidaNotaAlmoxarifado;
    void LigaAlmoxarifado();
    void b_almoxarifadoClick(ui::Component& Sender);
    void DBEdit11KeyDown(ui::Component& Sender, int& Key, ui::TShiftState Shift);
    void DBEdit11Exit(ui::Component& Sender);
    void btnNotaRemessaClick(ui::Component& Sender);
    void edtNotaRemessaKeyDown(ui::Component& Sender, int& Key, ui::TShiftState Shift);
    void edtNotaRemessaExit(ui::Component& Sender);
    // Stops the caller when the item's warehouse differs from the one its material was received in.
    void ValidaNotaAlmoxarifado();
    // The remittance panel after the product code when the category records remittance returns.
    void PosicionaPaineisCodigo();

  private:
    void CriaPaginaImportacao();
    // The two cost rules over one item row, the screen's or a stored one.
    enum class RegraCusto { Tela, Importacao };
    double CustoItem(data::Dataset& item, RegraCusto regra);
    // The complement chain of the register's current note, costed with one rule.
    void CalculaCustoMedio(RegraCusto regra, double& antigo, double& novo);
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
