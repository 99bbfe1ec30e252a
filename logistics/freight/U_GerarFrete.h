#pragma once
// TF_GerarFrete ("Gerar Frete"): generates the freight bills (VELDA_PEC.FRETE_CTRC) of the notes the
// calling list hands it, one per note that has none yet, when the user confirms with "&Gerar".

#include <QList>

#include "core/C_Global_Form.h"

class TF_GerarFrete : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_GerarFrete(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_GerarFrete"); }

    // The loading list and the selected notes (SEQUENCIAL_NOTA_SAIDA), set by the caller before showing.
    double SequencialRomaneio = 0;
    QList<double> Notas;

    ui::SpeedButton* B_Gerar;

    void B_GerarClick(ui::Component& sender);
};
