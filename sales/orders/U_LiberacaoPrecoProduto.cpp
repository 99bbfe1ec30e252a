#include "sales/orders/U_LiberacaoPrecoProduto.h"

TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Planilha de Liberação"));
}
