#pragma once
// TF_Nota_Avulsa_Detalhe_Container ("Detalhes Container"): one service-order and container line of a
// typed note, edited on the note detail's Q_Container (its defaults, checks and save are the detail's).

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui
class TF_Nota_Avulsa_Detalhe;

class TF_Nota_Avulsa_Detalhe_Container : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Container(TF_Nota_Avulsa_Detalhe* detalhe);
    ~TF_Nota_Avulsa_Detalhe_Container() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa_Detalhe_Container"); }

    ui::DBEdit* DBEdit1;  // "Número OS"
    ui::DBEdit* DBEdit2;  // "Número Container"
    ui::DBLookupComboBox* DBLookupComboBox1;  // "Tipo Container"
    data::Query Q_TipoContainer;
    data::DataSource DS_TipoContainer;

    void FormShow(ui::Component& sender) override;
};

extern TF_Nota_Avulsa_Detalhe_Container* F_Nota_Avulsa_Detalhe_Container;
