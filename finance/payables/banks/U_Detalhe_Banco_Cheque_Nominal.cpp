/*
 * Binds the shared position form to LINHA_NOMINAL and COLUNA_NOMINAL and adds nothing else to it.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Nominal.h"

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(ui::Component* owner, data::DataSource* bancos)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("F_Detalhe_Banco_Cheque_Nominal"), QStringLiteral("Detalhes do Nominal..."), bancos,
                              QStringLiteral("LINHA_NOMINAL"), QStringLiteral("COLUNA_NOMINAL")) {
}
