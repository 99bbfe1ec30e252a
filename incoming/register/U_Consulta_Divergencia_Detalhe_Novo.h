#pragma once
// TF_Consulta_Divergencia_Detalhe_Novo ("Detalhes Divergências"): the open divergences a closing found on an
// incoming note (mandatory ones in red), created once by the detail screen into
// F_Consulta_Divergencia_Detalhe_Novo and shown by it after a closing that met divergences or warnings.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* owner = nullptr);
    ~TF_Consulta_Divergencia_Detalhe_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"); }

    data::Query Q_Compra;
    data::DataSource DS_Compra;
    ui::DBGrid* grdDivergencias;

    // Reopens the list on the note's open divergences.
    void AbreDivergencias(const QVariant& sequencialNotaEntrada);
    void FormShow(ui::Component& sender) override;
};

extern TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo;
