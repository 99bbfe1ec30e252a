#include "platform/ui/Hints.h"

#include <QToolTip>

namespace ui {

HintStyleController::HintStyleController(Component* owner, const QString& name) : Component(owner, name) {}

void HintStyleController::ShowHint(int x, int y, const QString& text) {
    texto_ = text;
    posicao_ = QPoint(x, y);
    ++vezes_;
    QToolTip::showText(posicao_, text);
}

void HintStyleController::HideHint() {
    if (texto_.isEmpty()) return;
    texto_.clear();
    QToolTip::hideText();
}

}  // namespace ui
