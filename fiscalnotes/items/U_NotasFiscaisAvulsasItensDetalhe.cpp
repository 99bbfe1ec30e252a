#include "fiscalnotes/items/U_NotasFiscaisAvulsasItensDetalhe.h"

TF_NotasFiscaisAvulsasItensDetalhe* F_NotasFiscaisAvulsasItensDetalhe = nullptr;

TF_NotasFiscaisAvulsasItensDetalhe::TF_NotasFiscaisAvulsasItensDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisAvulsasItensDetalhe")) {
    SetCaption(QStringLiteral("Detalhes Item Saída - Serviços"));
    Create();
}

TF_NotasFiscaisAvulsasItensDetalhe::~TF_NotasFiscaisAvulsasItensDetalhe() {
    if (F_NotasFiscaisAvulsasItensDetalhe == this) F_NotasFiscaisAvulsasItensDetalhe = nullptr;
}
