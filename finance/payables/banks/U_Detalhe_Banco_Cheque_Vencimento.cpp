/*
 * Extends the shared position form with a text edit bound to DESCRICAO_VENCIMENTO on the same bank
 * row.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Vencimento.h"

#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(ui::Component* owner, data::DataSource* bancos)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("F_Detalhe_Banco_Cheque_Vencimento"), QStringLiteral("Detalhes Vencimento"), bancos,
                              QStringLiteral("LINHA_VENCIMENTO"), QStringLiteral("COLUNA_VENCIMENTO")) {
    auto* l = new ui::Label(this, QStringLiteral("Label3"), this);
    l->SetCaption(QStringLiteral("Descrição"));
    // Placed below the base edits, which end at 87; the new edit ends at 112 + 21 = 133, within
    // the height of 150.
    l->SetBounds(8, 94, 80, 15);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(8, 112, 200, 21);
    DBEdit1->Bind(bancos_, QStringLiteral("DESCRICAO_VENCIMENTO"));
}
