#pragma once
// TF_Banco ("Banco"): the bank register's list. The record form edits its current row.

#include "core/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}
class TF_Banco_Detalhe;

class TF_Banco : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Banco(ui::Component* owner);
    ~TF_Banco() override;
    QString ClassName() const override { return QStringLiteral("TF_Banco"); }

    // Every bank with its account, by number; cached updates by the old number.
    data::Query Q_Banco;
    data::UpdateSQL Upd_Banco;
    data::DataSource DS_Banco;
    ui::DBGrid* DBGrid1;
    TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

    void FormCreate(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void Q_BancoAfterInsert(data::Dataset& d);
    void Q_BancoBeforePost(data::Dataset& d);
};

extern TF_Banco* F_Banco;
