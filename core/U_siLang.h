#pragma once
// The language component of a translated screen: its texts by identifier (IDS_0, IDS_1, ...), as
// written for Portuguese, the language the installation runs in.

#include <QHash>
#include <QString>

#include "platform/ui/Component.h"

class TsiLang : public ui::Component {
public:
    explicit TsiLang(ui::Component* owner, const QString& name) : ui::Component(owner, name) {}
    QString ClassName() const override { return QStringLiteral("TsiLang"); }
    void SetString(const QString& id, const QString& text) { texts_.insert(id, text); }
    // The text of the identifier; the given default when it has none.
    QString GetTextOrDefault(const QString& id, const QString& fallback = QString()) const {
        return texts_.value(id, fallback);
    }

private:
    QHash<QString, QString> texts_;
};
