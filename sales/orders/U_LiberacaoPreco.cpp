#include "sales/orders/U_LiberacaoPreco.h"

TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

TF_LiberacaoPreco::TF_LiberacaoPreco(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(QStringLiteral("Liberação de Preço"));
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() {
    if (F_LiberacaoPreco == this) F_LiberacaoPreco = nullptr;
}
