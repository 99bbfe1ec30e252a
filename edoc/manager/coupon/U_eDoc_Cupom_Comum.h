#pragma once
// What the coupon units of TF_eDoc share: the coupon's queries, the memo's log colours and the ANSI
// storage of the coupon's texts.

#include <QString>
#include <functional>

#include "edoc/manager/coupon/U_Cupom.h"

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

// "nfce" or "nfe" in the manager's paths, "NFCe" or "NFe" in the log.
QString TipoCupomManager(TTipoEnvioNFCe tipo);
QString DocumentoCupom(TTipoEnvioNFCe tipo);
// An amount with a dot and that many decimals, as the layout wants it.
QString FormataValorNFCe(double valor, int casas);
// What prints a downloaded DANFE NFC-e (the desktop's print command); tests replace it.
extern std::function<bool(const QString&)> ImpressorArquivoCupom;
