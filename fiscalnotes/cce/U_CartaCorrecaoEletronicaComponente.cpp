#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"

TF_CartaCorrecaoEletronicaComponente* F_CartaCorrecaoEletronicaComponente = nullptr;

TF_CartaCorrecaoEletronicaComponente::TF_CartaCorrecaoEletronicaComponente(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_CartaCorrecaoEletronica")) {
    SetCaption(QStringLiteral("Carta de Correção Eletrônica "));
    Create();
}

void TF_CartaCorrecaoEletronicaComponente::gerenciarCCE(int id_nota_fiscal, std::int16_t& qtdeCCe) {
    ChamadasGerenciarCCE().push_back({ClassName(), id_nota_fiscal});
    qtdeCCe = QuantidadeCCeNota(id_nota_fiscal);
}
