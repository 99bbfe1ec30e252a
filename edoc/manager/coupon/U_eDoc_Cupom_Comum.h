#pragma once
// What the coupon units of TF_eDoc share: the coupon's queries, the memo's log colours and the ANSI
// storage of the coupon's texts.

#include <QString>

#include "platform/ui/Graphics.h"

namespace ui {
class RichEdit;
}

// The coupon's cancellation data, by ID_CUPOM.
inline constexpr const char* kSqlCancelamentoCupom =
    "SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM "
    "FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM";
// The coupon's status, by ID_CUPOM.
inline constexpr const char* kSqlStatusCupom =
    "SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE, SITUACAO_CUPOM_IGNORADO, ID_CUPOM "
    "FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM";

// The text as the Windows ANSI code page keeps it.
QString TextoAnsi(const QString& texto);
// The colour (bold unless black) of the next lines of the memo; nothing without a memo.
void CorLog(ui::RichEdit* memo, ui::TColor cor);
