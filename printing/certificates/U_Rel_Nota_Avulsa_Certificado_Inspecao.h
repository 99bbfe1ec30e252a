#pragma once
// TF_Rel_Nota_Avulsa_Certificado_Inspecao: "Parâmetros de Impressão do Certificado / Guia", the
// certificate and transit-guide printing parameters of one note. The e-Doc manager creates it for the
// note its selection is positioned on, shows it modally and releases it.
//
// In this build the screen is a shell: on show it records the note it was opened for (the
// ID_NOTA_FISCAL of its caller's selection), which the calling screens' tests read.

#include <QList>

#include "core/C_Single_Form5.h"

namespace data {
class Dataset;
}

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // notas: the caller's selection, positioned on the note to print.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* owner, data::Dataset* notas);
    QString ClassName() const override { return QStringLiteral("TF_Rel_Nota_Avulsa_Certificado_Inspecao"); }

    void FormShow(ui::Component& sender) override;

    double vIdNotaFiscal = 0;
    static QList<double>& Aberturas();
};
