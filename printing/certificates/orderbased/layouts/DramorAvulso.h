#pragma once
// What Dramor's two stand-alone layouts share: the typed products and the closing block's data.

#include <QString>

class TF_CertificadoInspecaoAvulsa;

namespace dramoravulso {

struct Digitados {
    QString consignatario, destino, remetente, embarcador;
};
Digitados Le(const TF_CertificadoInspecaoAvulsa& f);
// The memo's text, trimmed.
QString Observacao(const TF_CertificadoInspecaoAvulsa& f);
// The text's first 126 characters (completed with "X" when shorter), trimmed, line breaks as blanks; the
// text loses them.
QString LinhaObservacao(TF_CertificadoInspecaoAvulsa& f, QString& texto);

}  // namespace dramoravulso
