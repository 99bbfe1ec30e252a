/*
 * Prints the TolmarNorte certificate by running the shared Tolmar print with its norte flag set.
 */
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_TolmarNorte.h"

#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Tolmar.h"

void ImprimeCertificadoSanitarioTolmarNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    ImprimeCertificadoTolmar(**formulario, true);
}
