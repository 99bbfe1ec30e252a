#pragma once
// TF_ImprimeDocumento: the printer of the user-defined document models. ImprimeDocumentoSemTela prints
// a model with the given parameters without showing the form.
//
// In this build the model is not rendered: each call is recorded (the model, the sender's name and the
// parameters), which the calling screens' tests read.

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

#include "core/C_Single_Form5.h"

namespace ui {
class SpeedButton;
}

struct TImpressaoDocumentoRegistrada {
    double documento = 0;
    QString remetente;
    QList<QPair<QString, QString>> parametros;
};

class TF_ImprimeDocumento : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ImprimeDocumento(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_ImprimeDocumento"); }

    ui::SpeedButton* B_Visualiza;

    // The parameters are name and text value pairs.
    void ImprimeDocumentoSemTela(const QList<QPair<QString, QString>>& parametros, ui::Component* sender,
                                 double documento);

    static std::vector<TImpressaoDocumentoRegistrada>& Impressoes();
};
