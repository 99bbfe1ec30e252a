#pragma once
// ESC/P byte stream of a job, as Epson-compatible dot-matrix printers take it.

#include <QByteArray>

#include "platform/textprint/Pagina.h"

namespace textprint {

// Reset, line spacing, form length and default pitch, then every page row by row: each run is placed
// at its column with an absolute horizontal position, between the on and off codes of its styles;
// a form feed ends each page. Cells before row or column 1 cannot be printed and are left out here
// (the dump lists them).
QByteArray GeraEscP(const Trabalho& trabalho);

}  // namespace textprint
