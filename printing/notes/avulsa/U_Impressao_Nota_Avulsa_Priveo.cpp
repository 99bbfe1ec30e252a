/*
 * Starts Silvatro's shared print routine with the company-3 form chosen, adding nothing else.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Priveo.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Silvatro.h"

void ImprimeNotaAvulsaSilvatroEmpresa3(ui::Component* owner, textprint::TRDprint* rd) {
    silvatro::Imprime(owner, rd, silvatro::TForma::Empresa3);
}
