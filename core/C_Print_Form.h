#pragma once
// First-generation report parameter screen: preview, print and exit, with the guard that keeps a
// preview or print from starting twice.

#include "core/C_Single_Form.h"
#include "platform/ui/CommonDialogs.h"

class TF_Print_Form : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Print_Form(ui::Component* owner = nullptr,
                           const QString& name = QStringLiteral("F_Print_Form"));
    QString ClassName() const override { return QStringLiteral("TF_Print_Form"); }

    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::MenuItem* Visualiza1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N1;
    ui::PrintDialog* PrintDialog1;

    // The derived screen's own handlers, run through the guard.
    ui::TNotifyEvent EventoVisualizaFilho;
    ui::TNotifyEvent EventoImprimeFilho;
    // A preview or print is running.
    bool BotaoClicado = false;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    virtual void B_VisualizaClick(ui::Component& sender);
    virtual void B_ImprimeClick(ui::Component& sender);
    virtual void B_ConfiguraClick(ui::Component& sender);
};
