#pragma once
// The plain window frame every first-generation screen starts from: the white tool-bar panel and
// the exit handler.

#include <utility>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

// Builds a screen and runs its create handlers (the derived FormCreate after the inherited ones),
// as creating a form from the library does:
//     auto* f = CriaForm<TF_Pedido>(this);
template <class T, class... Args>
T* CriaForm(Args&&... args) {
    auto* form = new T(std::forward<Args>(args)...);
    form->Create();
    return form;
}

// The shells' default caption until the derived screen sets its own.
inline QString TituloPadraoForm() {
    return QStringLiteral("<Inserir um Título>");
}

// The white tool-bar panel the shells share: Panel_ToolBar (top, height 37) with the top strip
// Panel_TopToolBar, the tool bar ToolBar1 and the bottom line Bevel_Panel.
struct ToolBarPanel {
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
};
ToolBarPanel CriaPanelToolBar(ui::Form* form);

// A speed button of the form at the end of its tool bar, sized as the bar's buttons.
ui::SpeedButton* CriaBotao(ui::Form* form, ui::ToolBar* bar, const QString& name, const QString& caption,
                           const QString& hint = QString());
// A tool-bar button of a screen shell: hint always shown, glyph placed as the
// generation draws it (on the left before generation 5, on top from it).
ui::SpeedButton* CriaBotaoBarra(ui::Form* form, ui::ToolBar* bar, const QString& name, const QString& caption,
                                const QString& hint, ui::TButtonLayout layout = ui::blGlyphLeft);

class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_Global_Form"));
    QString ClassName() const override { return QStringLiteral("TF_Global_Form"); }

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;

    virtual void B_SairClick(ui::Component& sender);
};
