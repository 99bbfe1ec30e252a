#pragma once
// "7" generation shell: the tool-bar panel, Enter moving to the next control, and the provider
// flags of dataset fields for cached updates.

#include <QStringList>

#include "core/C_Global_Form.h"
#include "platform/data/DataTypes.h"

namespace data {
class Dataset;
}

class TCF_Global_Form7 : public ui::Form {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(ui::Component* owner = nullptr, const QString& name = QStringLiteral("CF_Global_Form7"));
    QString ClassName() const override { return QStringLiteral("TCF_Global_Form7"); }

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Template_Separator1;
    ui::Panel* Panel_Separator_1;

    virtual void FormKeyPress(ui::Control& sender, QChar& key);

    // Each named field takes exactly these provider flags and is no longer required.
    void SetFlagField(data::Dataset& dataset, const QStringList& fields, data::TProviderFlags flags);
    // The key fields take in-update, in-where and in-key; every other field leaves the WHERE clause.
    void SetFlagKey(data::Dataset& dataset, const QStringList& keys);
};
