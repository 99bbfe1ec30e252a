/*
 * Builds the small form that edits a line and column position on the bank row. The derived dialogs
 * pass in their name, title and two column names, and some add further controls. Edits are bound
 * straight to the caller's data source, so the form has no query or save step of its own.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

// bancos_ is set before the body runs, since the lambda below binds through it; derived
// constructors use it afterwards.
TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(ui::Component* owner, const QString& nome, const QString& titulo,
                                                 data::DataSource* bancos, const QString& linha, const QString& coluna)
    : TF_Single_Form(owner, nome), bancos_(bancos) {
    SetCaption(titulo);
    SetClientWidth(300);
    SetClientHeight(150);
    B_Cancelar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Cancelar"), QStringLiteral("C&ancelar"),
                                QStringLiteral("Fechar a tela"));
    // This coluna parameter hides the constructor's one, so each call binds the column it is
    // given.
    auto campo = [this](const char* nomeRotulo, const char* texto, const char* nomeEdit, const QString& coluna, int x) {
        auto* l = new ui::Label(this, QLatin1String(nomeRotulo), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, 48, 60, 15);
        auto* e = new ui::DBEdit(this, QLatin1String(nomeEdit), this);
        e->SetBounds(x, 66, 70, 21);
        e->Bind(bancos_, coluna);
        return e;
    };
    SpinEdit1 = campo("Label1", "Linha", "SpinEdit1", linha, 8);
    SpinEdit2 = campo("Label2", "Coluna", "SpinEdit2", coluna, 90);
    // FormShow is no override here; it runs only through this hook.
    OnShow = [this](ui::Component& s) { FormShow(s); };
    B_Cancelar->OnClick = [this](ui::Component& s) { B_SairClick(s); };
}

void TF_Detalhe_Banco_Cheque::FormShow(ui::Component&) {
    if (SpinEdit1->CanFocus()) SpinEdit1->SetFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick(ui::Component& sender) {
    // Has to precede the inherited call, while the form is still open.
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(sender);
}
