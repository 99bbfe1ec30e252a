#pragma once
// TF_Nota_Avulsa_Cancela ("Cancelamento de Nota Fiscal de Saída Avulsa"): cancels the current note of
// the stand-alone notes screen with the reason typed, unless it is a transfer whose incoming note
// already exists at the destination company.

#include "core/C_Filter.h"
#include "platform/data/Query.h"

namespace ui {
class Edit;
}

class TF_Nota_Avulsa_Cancela : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Cancela(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa_Cancela"); }

    ui::Edit* Edit1;  // "Motivo do Cancelamento"
    data::Query Q_Transferencia;
    data::Query Q_Destino;
    QString sql_Destino;

    void FormShow(ui::Component& sender);
    void B_OKClick(ui::Component& sender) override;

  private:
    void Cancela();
};
