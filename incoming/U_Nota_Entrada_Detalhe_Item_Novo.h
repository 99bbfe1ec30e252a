#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; until then this keeps the names and records every call.

#include <QStringList>

#include "core/C_DetailGrid5.h"

namespace data {
class Query;
}
namespace ui {
class PageControl;
class TabSheet;
class DBEdit;
class DBDateEdit;
class DBRadioGroup;
}  // namespace ui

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

  private:
    void CopiaTotaisNota();
    void CriaPaginaImportacao();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
