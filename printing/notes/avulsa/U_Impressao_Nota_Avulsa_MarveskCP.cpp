/*
 * Runs the shared Marvesk routine with the CP table, without dispatching by company.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_MarveskCP.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Marvesk.h"

void ImprimeNotaAvulsaMarveskCP(ui::Component* owner, textprint::TRDprint* rd) {
    marvesk::Imprime(owner, rd, marvesk::TForma::CP);
}
