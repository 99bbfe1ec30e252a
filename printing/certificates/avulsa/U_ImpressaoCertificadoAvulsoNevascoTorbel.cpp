/*
 * The same form fills both slots of the two-layout member, so whichever one ImprimeDuasFormas
 * picks, the page is the Nevasco edible form.
 */
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoNevascoTorbel.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco.h"

using namespace certificados;

void ImprimeCertificadoSanitarioNevascoTorbel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas(
        {QStringLiteral("/*PRG#8276*/"), CertificadoNevascoComestivel(), CertificadoNevascoComestivel()});
}
