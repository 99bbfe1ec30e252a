/*
 * Prints the note through Silvatro's print routine, with its Empresa7 form selected.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Xavelo.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Silvatro.h"

void ImprimeNotaAvulsaSilvatroEmpresa7(ui::Component* owner, textprint::TRDprint* rd) {
    silvatro::Imprime(owner, rd, silvatro::TForma::Empresa7);
}
