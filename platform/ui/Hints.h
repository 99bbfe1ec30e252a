#pragma once
// The hint-style controller a screen shows its own hints through, at a position of its choosing (a grid
// cell's hint under the mouse). The hint shown is kept, so that tests read what the user would see.

#include <QPoint>
#include <QString>

#include "platform/ui/Component.h"

namespace ui {

class HintStyleController : public Component {
    Q_OBJECT
public:
    explicit HintStyleController(Component* owner = nullptr, const QString& name = QString());
    QString ClassName() const override { return QStringLiteral("TcxHintStyleController"); }

    // Shows the text at a screen position; hides any hint shown before.
    void ShowHint(int x, int y, const QString& text);
    void HideHint();
    // The hint on screen (empty when none), where, and how many hints were shown so far.
    QString Shown() const { return texto_; }
    QPoint Position() const { return posicao_; }
    int ShowCount() const { return vezes_; }

private:
    QString texto_;
    QPoint posicao_;
    int vezes_ = 0;
};

}  // namespace ui
