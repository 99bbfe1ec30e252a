#pragma once
// What both generations of the report parameter screens share: the click guard of preview and print
// and the tool-bar order with the exit button last.

#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

// Clears the active control (its pending exit handler runs first), ignores a click while another
// guarded handler runs, and clears the flag afterwards, also when the handler fails.
void ExecutaProtegido(ui::Form& form, bool& botaoClicado, const ui::TNotifyEvent& evento,
                      ui::Component& sender);
// Keeps the handler the screen gave the button in `filho` and puts the guarded call of it in its place.
void ProtegeBotao(ui::Form& form, bool& botaoClicado, ui::SpeedButton& botao, ui::TNotifyEvent& filho);
// A tool-bar button of a report parameter screen: hint shown, glyph on top.
ui::SpeedButton* CriaBotaoRelatorio(ui::ToolBar& toolBar, const QString& nome, const QString& caption,
                                    const QString& hint);
// Puts the exit button at the end of the tool bar, after buttons added by the derived shells.
void OrdenaBotoesSairPorUltimo(ui::ToolBar* toolBar, ui::Control* sair);
