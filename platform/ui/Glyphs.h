#pragma once
// Glyphs of tool-bar and speed buttons, by what the button does. One table maps the actions to icons
// (the Tango theme, public domain, installed with the system's packages; Qt's own standard icons where
// the theme is missing), another the system's captions to actions, so every screen shows the same
// glyph for the same action.

#include <QIcon>
#include <QString>

namespace ui {

enum class ButtonAction {
    None,
    New,
    Save,
    Edit,
    Delete,
    Exit,
    Search,
    Filter,
    Print,
    Preview,
    Refresh,
    Export,
    Ok,
    Cancel,
    Details,
    Chart,
    Undo,
    Email,
    Setup,
};

// The icon of an action (a null icon for None).
QIcon ActionIcon(ButtonAction action);
// The action a button's caption names ("&Novo", "&Grava", "Sair", "&Localizar", "Exportar Excel"...):
// its first word, accents, '&' marks and case aside; None when the caption names no action of the table.
ButtonAction ActionOfCaption(const QString& caption);
// The action's name in the table ("new", "save", ...), for messages and tests.
QString ActionName(ButtonAction action);

}  // namespace ui
