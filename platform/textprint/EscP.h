#pragma once
// ESC/P byte stream of a job, as Epson-compatible dot-matrix printers take it.

#include <QByteArray>

#include "platform/textprint/Pagina.h"

namespace textprint {

// Reset, line spacing, form length and default pitch, then every page row by row: each run is placed
// at its column with an absolute horizontal position, between the on and off codes of its styles;
// a form feed ends each page. Texts past the last column are sent (a wide carriage or a compressed
// pitch prints them); rows outside the form and cells before column 1 are left out here, since printing
// them would shift every later form, and the dump lists them.
QByteArray GeraEscP(const Trabalho& trabalho);

}  // namespace textprint
