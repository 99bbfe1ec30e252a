#pragma once
// ESC/P byte stream of a job, as Epson-compatible dot-matrix printers take it.

#include <QByteArray>

#include "platform/textprint/Pagina.h"

namespace textprint {

// Reset, line spacing, form length and default pitch, then every page row by row: each text is placed
// at its position on the row (absolute, in 1/60 inch), between the on and off codes of its styles and
// pitch; a form feed ends each page, right after the last row when that row is the form's last. Only
// the texts the page prints go out (Pagina::Impressos): one that starts inside the form and runs past
// its last column is sent whole; rows off the form and texts placed before column 1 or past the last
// column are left out, and the dump lists them. The pages from paginaInicial to paginaFinal (0: all)
// are sent, the whole stream once per copy.
QByteArray GeraEscP(const Trabalho& trabalho, int copias = 1, int paginaInicial = 0, int paginaFinal = 0);

}  // namespace textprint
