#pragma once
// The shared report viewer: the report's pages with page navigation, zoom and printing.
//
//     auto* f = new TF_Preview(this);    // owner: the calling form, or the application
//     f->Execute(relatorio);             // modal
//     f->Release();

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace report {
class Report;
class ReportViewer;
}  // namespace report

class TF_Preview : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Preview(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_Preview"));
    QString ClassName() const override { return QStringLiteral("TF_Preview"); }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Primeira;
    ui::SpeedButton* B_Anterior;
    ui::SpeedButton* B_Proxima;
    ui::SpeedButton* B_Ultima;
    ui::Label* L_Paginacao;
    ui::Edit* NumEdit1;
    ui::Label* L_Zoom;
    ui::ComboBox* cbZoom;
    ui::Panel* Panel_Status;
    ui::Label* L_Status;
    ui::Control* ppViewer1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* IrPagina1;
    ui::MenuItem* Zoom1;
    ui::MenuItem* Sair1;

    // The pages have been generated since the last showing.
    bool Executed = false;

    // Binds the viewer to the report and shows the preview modally.
    void Execute(report::Report* relatorio);
    report::ReportViewer* Viewer() const { return viewer_; }

    virtual void FormShow(ui::Component& sender);
    virtual void cbZoomChange(ui::Component& sender);
    virtual void NumEdit1Enter(ui::Component& sender);
    virtual void NumEdit1Exit(ui::Component& sender);
    virtual void NumEdit1KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    virtual void B_ImprimeClick(ui::Component& sender);
    virtual void B_SairClick(ui::Component& sender);

  private:
    // The generated pages, made the first time the page edit takes the focus after showing.
    void Gera();
    void IrParaPaginaDigitada();
    report::ReportViewer* viewer_;
};
