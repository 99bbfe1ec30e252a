/*
 * Asks for a reason and reports through ok whether the user confirmed one; the text itself stays
 * in Memo1 for the caller. Showing the form resets ok, the Ok button sets it once the memo holds
 * more than blanks, and Cancel clears it.
 */
#include "sales/orders/U_MotivoSintegra.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Motivo para Liberação do Pedido"));
    SetClientWidth(420);
    SetClientHeight(220);
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    B_Sair->SetHint(QStringLiteral("Ok e Fechar a tela"));
    B_Cancelar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"),
                                QStringLiteral("Cancelar"), ui::blGlyphTop);
    B_Cancelar->OnClick = [this](ui::Component& s) { B_CancelarClick(s); };
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), this);
    Memo1->SetAlign(ui::alClient);
}

void TF_MotivoSintegra::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // A confirmation from an earlier showing of the same form must not count for this one.
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(ui::Component& sender) {
    ok = true;
    if (Memo1->Text().trimmed().isEmpty()) {
        ok = false;
        ui::ShowMessage(QStringLiteral("Informe um Motivo!"));
        // Abort raises a silent exception, so the inherited close below is never reached and the
        // dialog stays open for the user to type.
        rtl::Abort();
    }
    TF_Single_Form5::B_SairClick(sender);
}

void TF_MotivoSintegra::B_CancelarClick(ui::Component&) {
    ok = false;
    Close();
}
