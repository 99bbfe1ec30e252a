#include "logistics/freight/U_Nota_Faturada_CTRC.h"

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(ui::Component* owner)
    : TF_Global_Form(owner, QStringLiteral("F_Nota_Faturada_CTRC")) {
    SetCaption(QStringLiteral("Opções"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(360);
    SetClientHeight(200);
}
