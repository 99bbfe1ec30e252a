#pragma once
// "Histórico de Manifestação do Destinatário": the recipient events recorded for one access key, newest
// first, with the authority's reply of the current one. "&Sincronizar" reads the history again.
//
//     TF_HistoricoManifesto f(owner);
//     f.B_Grava->SetVisible(false);                 // from the inbox
//     f.Abre(chave);                                // modal; the caller frees it

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class cxGrid;
class DBMemo;
class GridTableView;
class Panel;
}  // namespace ui

class TF_HistoricoManifesto : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_HistoricoManifesto(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_HistoricoManifesto"); }

    data::Query Q_Historico;
    data::DataSource DS_Historico;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::Panel* Panel1;
    ui::DBMemo* DBMemo1;

    // Opens the key's history and shows the dialog modally.
    void Abre(const QString& chave);
    // "&Sincronizar": the same key's history read again.
    void B_GravaClick(ui::Component& sender) override;
};
