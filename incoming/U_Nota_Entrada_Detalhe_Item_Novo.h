#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; until then this keeps the names and records every call.

#include <QStringList>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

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
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
