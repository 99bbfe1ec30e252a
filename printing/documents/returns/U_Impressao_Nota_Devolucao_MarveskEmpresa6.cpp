// Marvesk's company-6 form: its own positions, the products' IPI rate and value after the ICMS rate, no
// weights. No export: Marvesk's routine hands a return of company 6 over to it.

#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Marvesk.h"

namespace {

const marvesk::TPosicoes kEmpresa6 = {
    96, {4, 108}, {4, 144}, {9, 5},   {9, 50},  {12, 5},  {12, 105}, {12, 148}, {14, 5},
    {14, 90}, {14, 124}, {14, 148}, {16, 5}, {16, 66}, {16, 96},  {16, 106},
    19, 19, 0,
    6, 22, 0, 67, 75, 82, 97, 112, 135, 142, 150, "#0",
    37, 39, 41,
    4, 44, 100, 104, 46, 4, 84, 122, 48, 21, 52, {22, 118, 144},
    {56, 3}, {62, 142}, false, true, nullptr};

}  // namespace

void ImprimeNotaDevolucaoMarveskEmpresa6(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m =
        marvesk::Membro("ImprimeNotaDevolucaoMarveskEmpresa6", kEmpresa6);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
