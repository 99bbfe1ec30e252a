#include "printing/notes/outgoing/U_ImpressaoNotaSaidaOrlisa.h"

#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTessalo.h"

namespace {

// The SUFRAMA registration goes on line 77: line 76 holds the order line.
const tessalo::Formulario kOrlisa{
    "/*PRG#8163*/", false, false, true, {7, 106},
    13, 17, 19, 19, 22,
    25, 2,
    33,
    10, 98, 115, 143, 156,
    60, 63,
    67, 99, 104, 0,
    72, 45, 0, 125, 145,
    {76, 10}, {77, 12},
    0, 0,
    79,
    0};

}  // namespace

void ImprimeNotaSaidaOrlisa(TF_Nota_Faturada** f) { tessalo::Imprime(f, kOrlisa); }
