// Drusko's form: Fenwal's design on a 96 x 175 page at 20 characters per inch, every text plain, 15 rows
// a sheet, shown in the preview.

#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Fenwal.h"

namespace {

using fenwal::TPosicoes;

// Drusko, 96 x 175 at 20 characters per inch, no styles.
const TPosicoes kDrusko = {
    "ImprimeNotaDevolucaoDrusko", 96, 175, textprint::Oito, textprint::S20cpp, false,
    {4, 125}, {4, 155}, {11, 2}, {11, 62}, {15, 2}, 0, {15, 110}, {15, 151},
    {17, 2}, 0, {17, 90}, 0, {17, 130}, {17, 151},
    {20, 2}, {20, 75}, {20, 103}, {20, 115},
    31, 15,
    1, 11, 0, 87, 93, 100, 69, 103, 122, 145, 160, "##,###.000",
    60, 63, 3, 40, 145, 3, 40, 110, 145,
    67, 2, 89, 105, 135, 69, 2, 75, 124, 135,
    72, 6, 30, 90, 150,
    50, 56, 2,
    {89, 153}, {90, 151}, "", false};

}  // namespace

void ImprimeNotaDevolucaoDrusko(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = fenwal::Membro(kDrusko, false);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
