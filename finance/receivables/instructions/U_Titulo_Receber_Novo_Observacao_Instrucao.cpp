/*
 * Shows one instruction row's observation in a memo that fills the form and is bound to the row
 * itself. There is nothing to confirm separately, so the OK button is relabelled as exit and the
 * cancel button is hidden.
 */
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* owner,
                                                                                         data::DataSource* instrucoes)
    : TFilter(owner, QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao")) {
    SetCaption(QStringLiteral("Observação Instrução"));
    SetClientWidth(460);
    SetClientHeight(260);
    B_OK->SetCaption(QStringLiteral("&Sair"));
    B_Cancela->SetVisible(false);
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), painel);
    DBMemo1->SetAlign(ui::alClient);
    DBMemo1->SetMaxLength(1024);
    DBMemo1->Bind(instrucoes, QStringLiteral("OBSERVACAO"));
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(ui::Component&) {
    // Decided once per showing from the text then in the memo: 500 characters get no bar, 501 do.
    DBMemo1->SetScrollBars(DBMemo1->Text().size() > 500 ? ui::ssVertical : ui::ssNone);
}
