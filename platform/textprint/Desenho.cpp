#include "platform/textprint/Desenho.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "platform/rtl/Exceptions.h"

namespace textprint {

namespace {
constexpr double kMargem = 0.25;  // inches left and top, as the form sits in the tractor

QFont FonteDoTrecho(TFonte f, double cpi, double dpi, double altLinha) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
    // Height so that a character's advance is about one cell of this pitch; the exact advance is
    // adjusted with the letter spacing below.
    font.setPixelSize(std::max(1, int(std::min(dpi / cpi / 0.6, altLinha))));
    font.setBold(f.Contem(negrito));
    font.setItalic(f.Contem(italico));
    font.setUnderline(f.Contem(sublinhado));
    return font;
}
}  // namespace

QSizeF TamanhoFolha(const Formato& formato, const Pagina& pagina) {
    int colunas = formato.colunas;
    for (int l = 1; l <= pagina.UltimaLinha(); ++l) colunas = std::max(colunas, pagina.UltimaColuna(l));
    const int linhas = std::max(formato.linhas, pagina.UltimaLinha());
    const double largura = std::max(8.5, 2 * kMargem + double(colunas) / int(formato.cpi));
    const double altura = std::max(1.0, 2 * kMargem + double(linhas) / int(formato.lpp));
    return {largura, altura};
}

void DesenhaPagina(QPainter& p, const Formato& formato, const Pagina& pagina, double dpi) {
    const QSizeF folha = TamanhoFolha(formato, pagina);
    p.save();
    p.fillRect(QRectF(0, 0, folha.width() * dpi, folha.height() * dpi), Qt::white);
    const double altLinha = dpi / int(formato.lpp);
    const double largCol = dpi / int(formato.cpi);
    const double x0 = kMargem * dpi;
    const double y0 = kMargem * dpi;
    // The configured page: texts outside this frame were placed beyond the form.
    QPen borda(QColor(190, 190, 190));
    borda.setStyle(Qt::DashLine);
    p.setPen(borda);
    p.drawRect(QRectF(x0, y0, formato.colunas * largCol, formato.linhas * altLinha));
    const double margemDireita = x0 + formato.colunas * largCol;
    for (const Trecho& t : pagina.Trechos()) {
        // Texts placed before column 1 have no room on the sheet; the dump lists them.
        if (t.linha < 1 || t.coluna < 1) continue;
        const double cpi = double(kPontosPorPolegada) / t.passo;
        QFont font = FonteDoTrecho(t.fonte, cpi * (t.fonte.Expandido(pagina.Cpi()) ? 2 : 1), dpi, altLinha);
        const double passo = dpi / cpi;
        if (t.fonte.Expandido(pagina.Cpi())) font.setStretch(200);
        const QFontMetricsF fm(font, p.device());
        const double avanco = fm.horizontalAdvance(QLatin1Char('M'));
        font.setLetterSpacing(QFont::AbsoluteSpacing, passo - avanco);
        p.setFont(font);
        const double base = y0 + (t.linha - 1) * altLinha + (altLinha + fm.ascent() - fm.descent()) / 2;
        const double x = x0 + t.inicio * dpi / kPontosPorPolegada;
        // Each text at its own pitch from where it starts, as on paper; what the printer does not get,
        // and the characters past the form's edge, in red.
        const bool impresso = pagina.Imprime(t);
        for (int i = 0; i < t.texto.size();) {
            const bool dentro = impresso && x + i * passo < margemDireita - 0.01;
            int j = i;
            while (j < t.texto.size() && (impresso && x + j * passo < margemDireita - 0.01) == dentro) ++j;
            p.setPen(dentro ? QColor(Qt::black) : QColor(160, 0, 0));
            p.drawText(QPointF(x + i * passo, base), t.texto.mid(i, j - i));
            i = j;
        }
    }
    p.restore();
}

QImage ImagemPagina(const Formato& formato, const Pagina& pagina, double dpi) {
    const QSizeF folha = TamanhoFolha(formato, pagina);
    QImage img(QSize(int(folha.width() * dpi), int(folha.height() * dpi)), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    DesenhaPagina(p, formato, pagina, dpi);
    return img;
}

void SalvaPdf(const Trabalho& trabalho, const QString& caminho) {
    QPdfWriter pdf(caminho);
    pdf.setResolution(300);
    pdf.setTitle(trabalho.titulo);
    pdf.setCreator(QStringLiteral("Corvana"));
    const Pagina vazia(trabalho.formato.linhas, trabalho.formato.colunas, trabalho.formato.cpi);
    const auto& paginas = trabalho.paginas;
    auto tamanho = [&](const Pagina& pg) {
        const QSizeF f = TamanhoFolha(trabalho.formato, pg);
        return QPageSize(QSizeF(f.width(), f.height()), QPageSize::Inch, QString(), QPageSize::ExactMatch);
    };
    pdf.setPageSize(tamanho(paginas.empty() ? vazia : paginas.front()));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(caminho));
    if (paginas.empty()) DesenhaPagina(p, trabalho.formato, vazia, pdf.resolution());
    for (size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0) {
            pdf.setPageSize(tamanho(paginas[i]));
            pdf.newPage();
        }
        DesenhaPagina(p, trabalho.formato, paginas[i], pdf.resolution());
    }
    // The file is written as the painter ends: a disk that fills then fails it here.
    if (!p.end() || QFileInfo(caminho).size() == 0)
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(caminho));
}

}  // namespace textprint
