#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada ("Vencimentos da Nota de Entrada"): the payable titles of an
// incoming invoice, its own and those its due-date rows link, with what is open and paid of each.

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Vencimentos_Notas_Entrada"); }

    // The invoice to show.
    QVariant pb_Sequencial_Nota_Entrada;
    data::Query Q_Vencimentos;
    data::DataSource DS_Vencimentos;
    ui::DBGrid* DBGrid1;

    void FormShow(ui::Component& sender) override;
};
