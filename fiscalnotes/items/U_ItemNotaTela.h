#pragma once
// The item forms' controls, made the one way those forms lay them out: a caption above its edit (16
// pixels lower, 21 high), a "..." button right beside an edit, data texts and legends 15 high, and
// option groups bound to the item's data source. Captions are named after their parent and place, so
// each form keeps the names it always had.

#include <QString>
#include <QStringList>
#include <functional>

namespace data {
class DataSource;
}
namespace ui {
class Component;
class Control;
class DBEdit;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

struct TMontaTelaItem {
    ui::Component* dono;
    data::DataSource* ds;

    ui::Label* Rotulo(ui::Control* pai, const QString& texto, int x, int y) const;
    // An empty title makes no caption.
    ui::DBEdit* Campo(ui::Control* pai, const QString& nome, const QString& coluna, const QString& titulo, int x,
                      int y, int largura) const;
    ui::DBText* Texto(ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) const;
    ui::SpeedButton* Botao(ui::DBEdit* e, const QString& nome) const;
    // Columns < 0: one column per item.
    ui::DBRadioGroup* Radio(ui::Control* pai, const QString& nome, const QString& titulo, const QString& coluna,
                            const QStringList& itens, const QStringList& valores, int x, int y, int w, int h = 40,
                            int colunas = -1) const;
    ui::GroupBox* Grupo(ui::Control* pai, const QString& nome, const QString& titulo, int x, int y, int w, int h) const;
    // A label of fixed width that a rule fills in.
    ui::Label* Legenda(ui::Control* pai, const QString& nome, int x, int y, int w) const;
    // The tax pages filling the form below its item panel, and one page of them.
    ui::PageControl* Paginas(const QString& nome) const;
    ui::TabSheet* Aba(ui::PageControl* paginas, const QString& nome, const QString& titulo) const;
};

// An edit whose change runs a rule: the value it holds on entering is kept (0 when not above 0), and
// leaving it with another value runs `aoMudar` and keeps the new one.
void LigaMudancaValor(ui::Control* e, std::function<double()> valor, double& anterior, std::function<void()> aoMudar);
