#include "core/C_Global_Form7.h"

#include "platform/data/Dataset.h"

TCF_Global_Form7::TCF_Global_Form7(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(TituloPadraoForm());
    SetPosition(ui::poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(640);
    SetClientHeight(420);
    const ToolBarPanel p = CriaPanelToolBar(this);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Template_Separator1 = new ui::Panel(this, QStringLiteral("Template_Separator1"), this);
    Template_Separator1->SetAlign(ui::alTop);
    Template_Separator1->SetHeight(4);
    Template_Separator1->SetBevelOuter(ui::bvNone);
    Panel_Separator_1 = new ui::Panel(this, QStringLiteral("Panel_Separator_1"), this);
    Panel_Separator_1->SetAlign(ui::alTop);
    Panel_Separator_1->SetHeight(4);
    Panel_Separator_1->SetBevelOuter(ui::bvNone);
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

void TCF_Global_Form7::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Next);
}

void TCF_Global_Form7::SetFlagField(data::Dataset& dataset, const QStringList& fields, data::TProviderFlags flags) {
    for (const QString& name : fields) {
        data::Field* field = dataset.FieldByName(name);
        field->SetProviderFlags(flags);
        field->SetRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(data::Dataset& dataset, const QStringList& keys) {
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        data::Field* field = dataset.Fields(i);
        if (keys.contains(field->FieldName(), Qt::CaseInsensitive))
            field->SetProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfInKey);
        else
            field->SetProviderFlags(field->ProviderFlags() & ~data::TProviderFlags(data::pfInWhere));
    }
}
