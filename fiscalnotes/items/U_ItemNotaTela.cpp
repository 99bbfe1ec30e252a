/*
 * Creates the controls of an item form, owned by dono and, where they show data, bound to ds, and
 * ties a rule to the change of an edit's value. The caller supplies names, columns and places;
 * sizes and offsets shared by the forms are settled here.
 */
#include "fiscalnotes/items/U_ItemNotaTela.h"

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

ui::Label* TMontaTelaItem::Rotulo(ui::Control* pai, const QString& texto, int x, int y) const {
    // The place is coded as x * 1000 + y: a caption at 8, 48 on TabICMS is named
    // Label_TabICMS_8048. Two captions at one place of the same parent would share a name.
    auto* l = new ui::Label(dono, QStringLiteral("Label_%1_%2").arg(pai->Name()).arg(x * 1000 + y), pai);
    l->SetCaption(texto);
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

ui::DBEdit* TMontaTelaItem::Campo(ui::Control* pai, const QString& nome, const QString& coluna, const QString& titulo,
                                  int x, int y, int largura) const {
    if (!titulo.isEmpty()) Rotulo(pai, titulo, x, y);
    auto* e = new ui::DBEdit(dono, nome, pai);
    // y is the top of the caption even when there is none, so edits with and without a title line
    // up in a row.
    e->SetBounds(x, y + 16, largura, 21);
    e->Bind(ds, coluna);
    return e;
}

ui::DBText* TMontaTelaItem::Texto(ui::Control* pai, const QString& nome, const QString& coluna, int x, int y,
                                  int largura) const {
    auto* t = new ui::DBText(dono, nome, pai);
    t->SetBounds(x, y, largura, 15);
    t->Bind(ds, coluna);
    return t;
}

ui::SpeedButton* TMontaTelaItem::Botao(ui::DBEdit* e, const QString& nome) const {
    // The button needs the edit's own parent, because its bounds are worked out from the edit's
    // and count from that parent.
    auto* b = new ui::SpeedButton(dono, nome, static_cast<ui::Control*>(e->Parent()));
    b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
    b->SetCaption(QStringLiteral("..."));
    return b;
}

ui::DBRadioGroup* TMontaTelaItem::Radio(ui::Control* pai, const QString& nome, const QString& titulo,
                                        const QString& coluna, const QStringList& itens, const QStringList& valores,
                                        int x, int y, int w, int h, int colunas) const {
    auto* r = new ui::DBRadioGroup(dono, nome, pai);
    r->SetCaption(titulo);
    r->SetBounds(x, y, w, h);
    r->SetColumns(colunas < 0 ? itens.size() : colunas);
    r->SetItems(itens);
    r->SetValues(valores);
    r->Bind(ds, coluna);
    return r;
}

ui::GroupBox* TMontaTelaItem::Grupo(ui::Control* pai, const QString& nome, const QString& titulo, int x, int y, int w,
                                    int h) const {
    auto* g = new ui::GroupBox(dono, nome, pai);
    g->SetCaption(titulo);
    g->SetBounds(x, y, w, h);
    return g;
}

ui::Label* TMontaTelaItem::Legenda(ui::Control* pai, const QString& nome, int x, int y, int w) const {
    auto* l = new ui::Label(dono, nome, pai);
    l->SetAutoSize(false);
    l->SetBounds(x, y, w, 15);
    return l;
}

ui::PageControl* TMontaTelaItem::Paginas(const QString& nome) const {
    // dono becomes the parent too, so it has to be a control; for another kind of component the
    // cast gives null.
    auto* p = new ui::PageControl(dono, nome, dynamic_cast<ui::Control*>(dono));
    p->SetAlign(ui::alClient);
    return p;
}

ui::TabSheet* TMontaTelaItem::Aba(ui::PageControl* paginas, const QString& nome, const QString& titulo) const {
    auto* t = new ui::TabSheet(dono, nome, paginas);
    t->SetCaption(titulo);
    return t;
}

// anterior is held by reference in both handlers, so it must live as long as they can fire; a
// field of the form does.
void LigaMudancaValor(ui::Control* e, std::function<double()> valor, double& anterior, std::function<void()> aoMudar) {
    e->OnEnter = [valor, &anterior](ui::Component&) {
        const double v = valor();
        anterior = v > 0 ? v : 0;
    };
    e->OnExit = [valor, &anterior, aoMudar](ui::Component&) {
        const double v = valor();
        if (v == anterior) return;
        // The rule runs before the new value is kept, so an exception out of it leaves the old one
        // in anterior.
        aoMudar();
        anterior = v > 0 ? v : 0;
    };
}
