#pragma once
// The settlement line forms' controls, laid out the one way those forms do it: captions and data texts
// 15 high, edits 21 high, a lookup button of 23 x 21; every data control bound to the form's source.

#include <QLatin1String>
#include <QString>

#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

struct TMontaDetalheRecebimento {
    ui::Component* dono;
    ui::Control* painel;
    data::DataSource* ds;

    ui::Label* Rotulo(const QString& nome, const QString& texto, int x, int y, int w) const {
        auto* l = new ui::Label(dono, nome, painel);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    }
    ui::DBEdit* Campo(const QString& nome, const char* campo, int x, int y, int w) const {
        auto* e = new ui::DBEdit(dono, nome, painel);
        e->SetBounds(x, y, w, 21);
        e->Bind(ds, QLatin1String(campo));
        return e;
    }
    ui::DBText* Texto(const QString& nome, const char* campo, int x, int y, int w) const {
        auto* t = new ui::DBText(dono, nome, painel);
        t->SetBounds(x, y, w, 15);
        t->Bind(ds, QLatin1String(campo));
        return t;
    }
    ui::SpeedButton* Botao(const QString& nome, int x, int y) const {
        auto* b = new ui::SpeedButton(dono, nome, painel);
        b->SetBounds(x, y, 23, 21);
        return b;
    }
};
