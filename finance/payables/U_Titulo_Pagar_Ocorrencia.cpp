/*
 * Builds a small window around one read-only memo that starts empty; the text to show has to be
 * put into mObservacao from outside.
 */
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"

#include "platform/ui/StdCtrls.h"

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Titulo_Pagar_Ocorrencia")) {
    SetCaption(QStringLiteral("Observação"));
    SetClientWidth(520);
    SetClientHeight(260);
    mObservacao = new ui::Memo(this, QStringLiteral("mObservacao"), this);
    mObservacao->SetBounds(8, 44, 504, 208);
    mObservacao->SetReadOnly(true);
    mObservacao->Clear();
}
