/*
 * Points the shared position form at LINHA_EXTENSO1 and COLUNA_EXTENSO1, with no behaviour of its
 * own.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Extenso.h"

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(ui::Component* owner, data::DataSource* bancos)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("F_Detalhe_Banco_Cheque_Extenso"), QStringLiteral("Detalhes do Extenso 1..."), bancos,
                              QStringLiteral("LINHA_EXTENSO1"), QStringLiteral("COLUNA_EXTENSO1")) {
}
