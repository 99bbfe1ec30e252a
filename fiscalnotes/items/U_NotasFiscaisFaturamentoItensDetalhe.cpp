#include "fiscalnotes/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

TF_NotasFiscaisFaturamentoItensDetalhe* F_NotasFiscaisFaturamentoItensDetalhe = nullptr;

TF_NotasFiscaisFaturamentoItensDetalhe::TF_NotasFiscaisFaturamentoItensDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisFaturamentoItensDetalhe")) {
    SetCaption(QStringLiteral("Detalhes Item Saída - Faturamento"));
    Create();
}

TF_NotasFiscaisFaturamentoItensDetalhe::~TF_NotasFiscaisFaturamentoItensDetalhe() {
    if (F_NotasFiscaisFaturamentoItensDetalhe == this) F_NotasFiscaisFaturamentoItensDetalhe = nullptr;
}
