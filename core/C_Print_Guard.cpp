#include "core/C_Print_Guard.h"

void ExecutaProtegido(ui::Form& form, bool& botaoClicado, const ui::TNotifyEvent& evento,
                      ui::Component& sender) {
    form.SetActiveControl(nullptr);
    if (botaoClicado) return;
    botaoClicado = true;
    struct Limpa {
        bool& flag;
        ~Limpa() { flag = false; }
    } limpa{botaoClicado};
    if (evento) evento(sender);
}

void ProtegeBotao(ui::Form& form, bool& botaoClicado, ui::SpeedButton& botao, ui::TNotifyEvent& filho) {
    filho = botao.OnClick;
    botao.OnClick = [&form, &botaoClicado, &filho](ui::Component& s) {
        ExecutaProtegido(form, botaoClicado, filho, s);
    };
}

ui::SpeedButton* CriaBotaoRelatorio(ui::ToolBar& toolBar, const QString& nome, const QString& caption,
                                    const QString& hint) {
    ui::SpeedButton* b = toolBar.AddButton(nome, caption, hint);
    b->SetShowHint(true);
    b->SetLayout(ui::blGlyphTop);
    return b;
}

void OrdenaBotoesSairPorUltimo(ui::ToolBar* toolBar, ui::Control* sair) {
    int direita = 0;
    for (ui::Control* c : toolBar->Controls())
        if (c != sair) direita = std::max(direita, c->Left() + c->Width());
    sair->SetLeft(direita + 1);
    toolBar->Arrange();
}
