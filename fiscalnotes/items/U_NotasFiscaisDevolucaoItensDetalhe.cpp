#include "fiscalnotes/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

TF_NotasFiscaisDevolucaoItensDetalhe* F_NotasFiscaisDevolucaoItensDetalhe = nullptr;

TF_NotasFiscaisDevolucaoItensDetalhe::TF_NotasFiscaisDevolucaoItensDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisDevolucaoItensDetalhe")) {
    SetCaption(QStringLiteral("Detalhes Itens Devolução - Faturamento"));
    Create();
}

TF_NotasFiscaisDevolucaoItensDetalhe::~TF_NotasFiscaisDevolucaoItensDetalhe() {
    if (F_NotasFiscaisDevolucaoItensDetalhe == this) F_NotasFiscaisDevolucaoItensDetalhe = nullptr;
}
