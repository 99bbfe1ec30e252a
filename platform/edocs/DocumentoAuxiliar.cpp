/*
 * Reads values out of an XML document, turns them into Brazilian display text and lays that text
 * out in a report band. The Formata functions hand back text they cannot interpret instead of
 * failing. The layout methods share the cursor y and the counter n_, which keeps item names
 * distinct. Texto creates the labels without moving y; Linha and Par advance it by the heights
 * returned, so rows are added in reading order and the final y is the height used.
 */
#include "platform/edocs/DocumentoAuxiliar.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

#include "platform/edocs/TspdComponente.h"
#include "platform/report/Document.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/Saida.h"

namespace edocs {

QDomDocument LeXmlDocumento(const QString& xml, const QString& documento, const QString& vazio) {
    if (xml.trimmed().isEmpty()) throw EspdNFe(vazio);
    QDomDocument doc;
    QString erro;
    int linha = 0, coluna = 0;
    // An XML declaration is accepted only at the very start of the text, hence the trim; line and
    // column count from the first non-blank character. Namespace processing is not requested, so
    // lookups compare tag names as written, prefix included.
    if (!doc.setContent(xml.trimmed(), &erro, &linha, &coluna))
        throw EspdNFe(QStringLiteral("%1 inválido: %2 (linha %3, coluna %4).").arg(documento, erro).arg(linha).arg(coluna));
    return doc;
}

QDomElement Elemento(const QDomElement& el, const QString& caminho) {
    QDomElement atual = el;
    // Only the first child of each name is followed, with no return to a later sibling. An empty
    // path yields el itself.
    for (const QString& nome : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (atual.isNull()) break;
        atual = atual.firstChildElement(nome);
    }
    return atual;
}

QString TextoDe(const QDomElement& el, const QString& caminho) {
    return Elemento(el, caminho).text().trimmed();
}

QDomElement Primeiro(const QDomDocument& doc, const QString& nome) {
    const QDomNodeList lista = doc.elementsByTagName(nome);
    return lista.isEmpty() ? QDomElement() : lista.at(0).toElement();
}

QString FormataCnpjCpf(const QString& documento) {
    const QString d = Digitos(documento);
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11) return QStringLiteral("%1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return documento;
}

QString ChaveEmGrupos(const QString& chave) {
    QStringList grupos;
    for (qsizetype i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

QString FormataValor(const QString& valor, int decimais) {
    bool ok = false;
    const double v = valor.trimmed().toDouble(&ok);
    if (!ok) return valor;
    return rtl::FormatFloat(QStringLiteral("#,##0.") + QString(decimais, QLatin1Char('0')), v,
                            rtl::TFormatSettings::Brazil());
}

QString FormataQuantidade(const QString& valor, int minimo, int maximo) {
    bool ok = false;
    const double v = valor.trimmed().toDouble(&ok);
    if (!ok) return valor;
    // Zeros are places always printed, # places appear only when used: with 3 and 4 the mask is
    // #,##0.000#, so 1.2345 gives 1,2345 and 2.5 gives 2,500.
    return rtl::FormatFloat(QStringLiteral("#,##0.") + QString(minimo, QLatin1Char('0')) +
                                QString(std::max(0, maximo - minimo), QLatin1Char('#')),
                            v, rtl::TFormatSettings::Brazil());
}

QString FormataDataHora(const QString& valor) {
    // yyyy-mm-ddThh:mm:ss followed by the zone: the clock the issuer wrote.
    const QString v = valor.trimmed();
    if (v.size() < 19 || v[4] != QLatin1Char('-') || v[10] != QLatin1Char('T')) return v;
    return QStringLiteral("%1/%2/%3 %4").arg(v.mid(8, 2), v.mid(5, 2), v.left(4), v.mid(11, 8));
}

void ImprimeDocumentoAuxiliar(const report::Document& documento, const QString& nome, const QString& chave) {
    const QString pasta = textprint::PastaSaida();
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    // Only the key's digits name the file: the XML is outside input.
    const QString base = nome + QLatin1Char('_') + (Digitos(chave).isEmpty() ? QStringLiteral("documento") : Digitos(chave));
    QString caminho = QDir(pasta).filePath(base + QStringLiteral(".pdf"));
    for (int i = 2; QFileInfo::exists(caminho); ++i) caminho = QDir(pasta).filePath(base + QStringLiteral("-%1.pdf").arg(i));
    documento.WritePdf(caminho);
}

// Measuring and drawing both take their font from here, so a width computed beforehand matches the
// label drawn later.
QFont Diagramacao::Fonte(double pontos, bool negrito) {
    QFont f(QStringLiteral("Arial"));
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

double Diagramacao::Texto(const QString& texto, double left, double width, double pontos, bool negrito,
                          report::TAlignment alinhamento) {
    if (texto.isEmpty()) return 0;
    auto* l = band_.Add<report::Label>(QStringLiteral("Texto%1").arg(++n_), texto, left, y, width, 1.0);
    l->Font = Fonte(pontos, negrito);
    l->WordWrap = true;
    l->Alignment = alinhamento;
    l->Height = report::Geracao::MedeAltura(l->Font, texto, width, true);
    return l->Height;
}

void Diagramacao::Linha(const QString& texto, double pontos, bool negrito, report::TAlignment alinhamento) {
    y += Texto(texto, 0, largura_, pontos, negrito, alinhamento);
}

namespace {
// Width in mm of a one-line text, measured as the report engine measures heights.
double LarguraTexto(const QFont& fonte, const QString& texto) {
    // The one-pixel image only gives the metrics a 1200 dpi device, about 47.24 dots per mm: an
    // advance of 4724 dots is about 100 mm.
    static const QImage dispositivo = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(1200 / 0.0254));
        i.setDotsPerMeterY(int(1200 / 0.0254));
        return i;
    }();
    return QFontMetricsF(fonte, &dispositivo).horizontalAdvance(texto) / (1200 / 25.4);
}
}  // namespace

// From 9 points the size goes to 8.75, 8.5 and so on. A text still too wide at 5 points is passed
// on all the same and wraps.
void Diagramacao::LinhaUnica(const QString& texto, double pontos, bool negrito, report::TAlignment alinhamento) {
    while (pontos > 5 && LarguraTexto(Fonte(pontos, negrito), texto) > largura_ - 0.5) pontos -= 0.25;
    Linha(texto, pontos, negrito, alinhamento);
}

void Diagramacao::Par(const QString& rotulo, const QString& valor, double pontos, bool negrito) {
    // The value keeps the room it needs; the caption wraps in what is left.
    const double larguraValor = std::min(largura_ / 2, LarguraTexto(Fonte(pontos, negrito), valor) + 1.5);
    // On a 72 mm band a 20 mm value takes 21.5 mm and leaves 50.5 mm to the caption; a 50 mm value
    // is capped at 36 mm and wraps.
    const double a = Texto(rotulo, 0, largura_ - larguraValor, pontos, negrito);
    const double b = Texto(valor, largura_ - larguraValor, larguraValor, pontos, negrito, report::TAlignment::Right);
    y += std::max(a, b);
}

void Diagramacao::Traco(double espaco) {
    auto* s = band_.Add<report::Shape>(QStringLiteral("Traco%1").arg(++n_), 0, y + espaco / 2, largura_, 0.0);
    s->Kind = report::TShapeKind::HorizontalLine;
    s->PenWidth = 0.2;
    y += espaco;
}

void Diagramacao::Caixa(const QString& rotulo, const QString& valor, double left, double width, double altura,
                        double pontos, bool negrito) {
    auto* r = band_.Add<report::Shape>(QStringLiteral("Caixa%1").arg(++n_), left, y, width, altura);
    r->Kind = report::TShapeKind::Rectangle;
    r->PenWidth = 0.2;
    // y is borrowed to place caption and value, then put back, so boxes can stand side by side;
    // the caller moves it past the row.
    const double topo = y;
    y = topo + 0.6;
    const double h = Texto(rotulo, left + 1, width - 2, 6, false);
    y = topo + 0.6 + h + 0.3;
    // A box of one row keeps its value on that row; a taller one wraps it.
    const double linha = report::Geracao::MedeAltura(Fonte(pontos, negrito), QStringLiteral("X"), 0, false);
    // When two value rows cannot fit, the font shrinks instead: a 9 mm box with a 2.5 mm caption
    // and 4 mm rows would need 10.5 mm.
    if (altura < h + 2 * linha)
        while (pontos > 5 && LarguraTexto(Fonte(pontos, negrito), valor) > width - 2.5) pontos -= 0.25;
    Texto(valor, left + 1, width - 2, pontos, negrito);
    y = topo;
}

}  // namespace edocs
