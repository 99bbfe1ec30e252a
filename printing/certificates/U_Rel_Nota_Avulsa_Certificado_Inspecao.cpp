#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "platform/data/Dataset.h"

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* owner,
                                                                                 data::Dataset* notas)
    : TF_Single_Form5(owner, QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao")) {
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    if (notas && notas->Active() && !notas->IsEmpty())
        vIdNotaFiscal = notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    Create();
}

QList<double>& TF_Rel_Nota_Avulsa_Certificado_Inspecao::Aberturas() {
    static QList<double> aberturas;
    return aberturas;
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    Aberturas() << vIdNotaFiscal;
}
