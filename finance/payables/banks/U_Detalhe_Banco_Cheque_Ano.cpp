/*
 * Adds the number of year digits to the shared position form, binding it to the same bank row as
 * the line and column edits.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Ano.h"

#include "platform/ui/DBCtrls.h"

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(ui::Component* owner, data::DataSource* bancos)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("F_Detalhe_Banco_Cheque_Ano"), QStringLiteral("Detalhes do Ano..."), bancos,
                              QStringLiteral("LINHA_ANO"), QStringLiteral("COLUNA_ANO")) {
    cbQtdCaracteres = new ui::DBRadioGroup(this, QStringLiteral("cbQtdCaracteres"), this);
    cbQtdCaracteres->SetCaption(QStringLiteral("Qtd. Caracteres"));
    cbQtdCaracteres->SetItems({QStringLiteral("4 - AAAA"), QStringLiteral("2 - AA")});
    // Paired with the items by position: "2 - AA" stores 2 in ANO_QUANTIDADE_CASAS.
    cbQtdCaracteres->SetValues({QStringLiteral("4"), QStringLiteral("2")});
    cbQtdCaracteres->SetColumns(2);
    // The base edits end at 66 + 21 = 87, and this group fills 94 to 138 of the 150 high form.
    cbQtdCaracteres->SetBounds(8, 94, 200, 44);
    cbQtdCaracteres->Bind(bancos_, QStringLiteral("ANO_QUANTIDADE_CASAS"));
}
