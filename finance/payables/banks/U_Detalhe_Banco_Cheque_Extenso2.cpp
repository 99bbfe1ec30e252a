/*
 * Points the shared position form at LINHA_EXTENSO2 and COLUNA_EXTENSO2, a pair separate from the
 * first line's.
 */
#include "finance/payables/banks/U_Detalhe_Banco_Cheque_Extenso2.h"

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(ui::Component* owner, data::DataSource* bancos)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("F_Detalhe_Banco_Cheque_Extenso2"), QStringLiteral("Detalhes do Extenso 2..."), bancos,
                              QStringLiteral("LINHA_EXTENSO2"), QStringLiteral("COLUNA_EXTENSO2")) {
}
