/*
 * Binds the shared position form to LINHA_VALOR and COLUNA_VALOR and leaves the rest to the base
 * class.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Valores.h"

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(ui::Component* owner, data::DataSource* bancos)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("F_Detalhe_Banco_Cheque_Valores"), QStringLiteral("Detalhes do Valor..."), bancos,
                              QStringLiteral("LINHA_VALOR"), QStringLiteral("COLUNA_VALOR")) {
}
