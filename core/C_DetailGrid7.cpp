/*
 * Builds the frame of a record window: tool bar, record menu and child-grid menu. It holds no
 * query and saves nothing; B_Grava has no handler at this level, so the derived screen binds the
 * saving, and the Grava1 item reaches it through the button. New only fires the show handler
 * again, which is where a derived screen sets up its record.
 */
#include "core/C_DetailGrid7.h"

TCF_DetailGrid7::TCF_DetailGrid7(ui::Component* owner, const QString& name) : TCF_Global_Form7(owner, name) {
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoBarra(this, ToolBar1, nome, caption, hint, ui::blGlyphTop);
    };
    B_Novo = botao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = botao(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    ToolButton1 = new ui::ToolButton(this, QStringLiteral("ToolButton1"), ToolBar1);
    ToolButton1->SetStyle(ui::tbsDivider);
    ToolButton1->SetWidth(8);
    B_Sair = botao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    // Called after the last button exists and the divider has its style and width, so the layout
    // works on the final set of controls.
    ToolBar1->Arrange();

    Detail_PopupMenu = new ui::PopupMenu(this, QStringLiteral("Detail_PopupMenu"));
    Novo1 = Detail_PopupMenu->AddItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"),
                                      [this](ui::Component& s) { B_Novo2Click(s); });
    Grava1 = Detail_PopupMenu->AddItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"),
                                       [this](ui::Component& s) { B_Grava2Click(s); });
    N1 = Detail_PopupMenu->AddItem(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = Detail_PopupMenu->AddItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Ctrl+F4"));

    Child_PopupMenu = new ui::PopupMenu(this, QStringLiteral("Child_PopupMenu"));
    // The child grids' menu: its shortcuts (Enter, Ins...) answer only in a grid that carries it.
    Child_PopupMenu->Attach();
    Adiciona1 = Child_PopupMenu->AddItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ctrl+Ins"));
    Modifica1 = Child_PopupMenu->AddItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Ctrl+Enter"));
    Exclui1 = Child_PopupMenu->AddItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));

    // Bound through lambdas so that the call is resolved at the click and reaches an override in
    // the derived screen.
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
}

void TCF_DetailGrid7::B_NovoClick(ui::Component&) {
    // OnShow may be unset, hence the test. Nothing is inserted here, so an override whose show
    // handler reads the new row must insert it before calling this method.
    if (OnShow) ui::FireEvent(OnShow, *this);
}

void TCF_DetailGrid7::B_SairClick(ui::Component&) {
    Close();
}

void TCF_DetailGrid7::B_Novo2Click(ui::Component&) {
    // Clicks the button instead of calling B_NovoClick, so the menu item also follows a screen
    // that assigns another handler to B_Novo.
    B_Novo->Click();
}

void TCF_DetailGrid7::B_Grava2Click(ui::Component&) {
    B_Grava->Click();
}
