#pragma once
// The order screens open their dialogs from speed buttons, which take clicks while a modal dialog is
// shown: the button's handler is detached while its action runs, so that a second click starts
// nothing, and is back however the action ends.

#include <functional>

#include "platform/ui/Control.h"

inline void SemSegundoClique(ui::Control& botao, const std::function<void()>& acao) {
    ui::TNotifyEvent handler = botao.OnClick;
    botao.OnClick = nullptr;
    struct Devolve {
        ui::Control& b;
        ui::TNotifyEvent h;
        ~Devolve() { b.OnClick = h; }
    } devolve{botao, handler};
    acao();
}
