#include "fiscalnotes/items/U_NotasFiscaisTributacaoDetalhe.h"

TF_NotasFiscaisTributacaoDetalhe* F_NotasFiscaisTributacaoDetalhe = nullptr;

TF_NotasFiscaisTributacaoDetalhe::TF_NotasFiscaisTributacaoDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisTributacaoDetalhe")) {
    SetCaption(QStringLiteral("Detalhe Tributação de Impostos"));
    Create();
}

TF_NotasFiscaisTributacaoDetalhe::~TF_NotasFiscaisTributacaoDetalhe() {
    if (F_NotasFiscaisTributacaoDetalhe == this) F_NotasFiscaisTributacaoDetalhe = nullptr;
}
