#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; until then this keeps the names and records every call.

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

  private:
    void CopiaTotaisNota();
    void CriaPaginaImportacao();

    // Social-security withholdings (U_Nota_Entrada_Detalhe_Item_Novo_Previdencia.cpp)
  public:
    // The database's computation with the row's bases and rates: the principal and the additional
    // withholding go into the row unless their release box is checked, then the totals (row in edit).
    void CalculaRetencoesPrevidencia();
    // Principal, additional and general totals of the row; empty values count 0, no rounding.
    void AtualizaTotaisPrevidencia();
    // 0 gives "P", 1 gives "A"; any other kind leaves the letter as it is.
    static void TipoProcessoPrevidencia(int tipo, QString& letra);
    // Leaving the tax type: the type of the code allowed for the note's category names the row's
    // description and rates and the withholdings are recalculated; one not found is refused with the
    // code kept. Leaving the service type: its description, or the refusal.
    void edtTipoImpostoExit(ui::Component& sender);
    void edtTipoServicoExit(ui::Component& sender);
    // The switch "Possui Retenção da Contribuição Previdenciária" (row in edit): nothing on a closed
    // note; the tab and the release boxes follow it except on a note awaiting analysis; a checked switch
    // proposes an empty base.
    void chkPossuiContribuicaoClick(ui::Component& sender);
    // The lookups' handlers and the tab's labels, buttons and edits on or off; tag 1 edits editable.
    void HabilitaCamposPrevidencia(bool habilita);
    void btnTipoImpostoClick(ui::Component& sender);
    void btnTipoServicoClick(ui::Component& sender);
    void edtPrevBaseCalculoExit(ui::Component& sender);
    void edtPrincipalAliqExit(ui::Component& sender);
    void edtPrincipalRetApuradaExit(ui::Component& sender);
    void edtAdicionalApuradaExit(ui::Component& sender);
    void chkLiberaRetencaoPrincipalClick(ui::Component& sender);
    void chkLiberaRetencaoAdicionalClick(ui::Component& sender);
    void lblPrevProcessoPrincipalClick(ui::Component& sender);
    void lblPrevProcessoAdicionalClick(ui::Component& sender);
    // The rate edits editable when the item's tax type allows various rates.
    void tbPrevidenciaShow(ui::Component& sender);
    // The process dialog of the kind ("P", "A") for the item; its total goes to the column.
    void AbreProcessosPrevidencia(const QString& tipo, const QString& coluna, double empresa, double item);
    // Binds the tab's controls (found by name and by the column they show) to the handlers above.
    void LigaPrevidencia();
    // filled in by its own topic; neutral answer until then
    // Stores the item row before a dependent dialog opens (the row stays in edit).
    void GravaItemAntesDependentes();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
