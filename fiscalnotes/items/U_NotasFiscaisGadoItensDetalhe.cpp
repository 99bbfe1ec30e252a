#include "fiscalnotes/items/U_NotasFiscaisGadoItensDetalhe.h"

TF_NotasFiscaisGadoItensDetalhe* F_NotasFiscaisGadoItensDetalhe = nullptr;

TF_NotasFiscaisGadoItensDetalhe::TF_NotasFiscaisGadoItensDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisGadoItensDetalhe")) {
    SetCaption(QStringLiteral("Detalhes Item"));
    Create();
}

TF_NotasFiscaisGadoItensDetalhe::~TF_NotasFiscaisGadoItensDetalhe() {
    if (F_NotasFiscaisGadoItensDetalhe == this) F_NotasFiscaisGadoItensDetalhe = nullptr;
}
