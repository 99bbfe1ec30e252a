#pragma once
// Drawing of text pages (preview and PDF): monospace characters at their printed positions, the
// compressed and expanded pitches and the emphasis styles drawn, the page's edge marked so that texts
// placed beyond it stand out.

#include <QImage>
#include <QSizeF>

#include "platform/textprint/Pagina.h"

class QPainter;

namespace textprint {

// Sheet size in inches: the configured rows and columns, widened or lengthened for texts placed beyond.
QSizeF TamanhoFolha(const Formato& formato, const Pagina& pagina);

// Draws the page onto a painter whose device has the given resolution (dots per inch).
void DesenhaPagina(QPainter& painter, const Formato& formato, const Pagina& pagina, double dpi);

QImage ImagemPagina(const Formato& formato, const Pagina& pagina, double dpi);

// Writes every page of the job to a PDF file; throws rtl::Exception when the file cannot be written.
void SalvaPdf(const Trabalho& trabalho, const QString& caminho);

}  // namespace textprint
