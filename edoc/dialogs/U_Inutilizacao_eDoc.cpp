#include "edoc/dialogs/U_Inutilizacao_eDoc.h"

#include "platform/ui/StdCtrls.h"

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Inutilizacao_eDoc")) {
    SetCaption(QStringLiteral("Inutilização"));
    B_Novo->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Inutilizar"));
    B_Grava->SetHint(QStringLiteral("Inutiliza faixa de numeração"));
}
