/*
 * Binds the shared position form to LINHA_DATA and COLUNA_DATA; all behaviour comes from the base
 * class.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Data.h"

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(ui::Component* owner, data::DataSource* bancos)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("F_Detalhe_Banco_Cheque_Data"), QStringLiteral("Detalhes da Cidade e Data..."), bancos,
                              QStringLiteral("LINHA_DATA"), QStringLiteral("COLUNA_DATA")) {
}
