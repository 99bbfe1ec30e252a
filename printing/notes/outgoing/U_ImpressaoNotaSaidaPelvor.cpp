#include "printing/notes/outgoing/U_ImpressaoNotaSaidaPelvor.h"

#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTessalo.h"

namespace {

const tessalo::Formulario kPelvor{
    "/*PRG#7869*/", false, true, false, {1, 127},
    11, 15, 18, 18, 20,
    23, 1,
    31,
    11, 99, 124, 145, 157,
    58, 61,
    65, 102, 107, 67,
    70, 28, 59, 120, 141,
    {71, 43}, {76, 12},
    75, 76,
    76,
    82};

}  // namespace

void ImprimeNotaSaidaPelvor(TF_Nota_Faturada** f) { tessalo::Imprime(f, kPelvor); }
