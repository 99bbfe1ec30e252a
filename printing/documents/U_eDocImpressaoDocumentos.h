#pragma once
// TF_eDocImpressaoDocumentos: "Impressão de Documentos" of the transport documents listed under key 16
// of VELDA.CLAUSULA_IN. Shown modally by the e-Doc manager, which releases it; printing or previewing
// the freight letters or the trip fuelling orders calls back the open manager screen (true prints,
// false previews).

#include "core/C_Single_Form5.h"

namespace ui {
class SpeedButton;
}
class TF_eDoc;

class TF_eDocImpressaoDocumentos : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // The owner is the manager screen that asks.
    explicit TF_eDocImpressaoDocumentos(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_eDocImpressaoDocumentos"); }

    ui::SpeedButton *btnImprimeCartaFrete, *btnVisualizaCartaFrete, *btnImprimeAbastecimento,
        *btnVisualizaAbastecimento;

  private:
    TF_eDoc* gerenciador() const;
};
