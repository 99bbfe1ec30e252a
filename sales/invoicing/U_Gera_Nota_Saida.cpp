#include "sales/invoicing/U_Gera_Nota_Saida.h"

#include "sales/notes/invoiced/U_Nota_Faturada.h"

TF_Gera_Nota_Saida* F_Gera_Nota_Saida = nullptr;

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* owner)
    : TF_Global_Form(owner, QStringLiteral("F_Gera_Nota_Saida")) {
    SetCaption(QStringLiteral("Geração de Notas Fiscais"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(200);
    b_Detalhes = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_Detalhes"), QStringLiteral("&Detalhes"),
                                QStringLiteral("Notas fiscais do romaneio"));
    b_Detalhes->OnClick = [this](ui::Component& s) { b_DetalhesClick(s); };
    F_Gera_Nota_Saida = this;
}

TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida() {
    if (F_Gera_Nota_Saida == this) F_Gera_Nota_Saida = nullptr;
}

void TF_Gera_Nota_Saida::b_DetalhesClick(ui::Component&) {
    if (F_Nota_Faturada) F_Nota_Faturada->ShowModal();
}
