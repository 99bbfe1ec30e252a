/*
 * Reads the typed parties, takes the memo as trimmed text and hands it out one row of 126
 * characters per call.
 */
#include "printing/certificates/orderbased/layouts/DramorAvulso.h"

#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"

namespace dramoravulso {

Digitados Le(const TF_CertificadoInspecaoAvulsa& f) {
    return {f.Edit2->Text(), f.Edit4->Text(), f.Edit13->Text(), f.Edit15->Text()};
}

QString Observacao(const TF_CertificadoInspecaoAvulsa& f) { return f.Memo1->Text().trimmed(); }

QString LinhaObservacao(TF_CertificadoInspecaoAvulsa& f, QString& texto) {
    // Padding comes before the cut, so a short rest fills its row and an empty text still yields
    // 126 X.
    if (texto.size() < 126) texto = texto.leftJustified(126, QLatin1Char('X'));
    const QString linha = RemoveCharCertificadoInspecaoAvulsa(f, texto.left(126).trimmed());
    texto = texto.mid(126);
    return linha;
}

}  // namespace dramoravulso
