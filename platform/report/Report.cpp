/*
 * Turns a report's bands and data into a Document of positioned drawing items. Generate prepares
 * the run and hands it to Gerador, which walks the pipeline, opens and closes groups, breaks pages
 * and has the visible elements of a band append their items to the current page. Elements read the
 * pipeline's current record at the moment they print, so cursor moves and band printing have to
 * stay in step. Page numbers are stored as marks in the items, since the page count is known only
 * at the end.
 */
#include "platform/report/Report.h"

#include <zint.h>

#include <QDateTime>
#include <algorithm>

#include "platform/report/Document.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Relogio.h"

namespace report {

// ---- Elements ---------------------------------------------------------------------------------------

namespace {
QFont FontePadrao() {
    QFont f(QStringLiteral("Arial"));
    f.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(9);
    return f;
}

int Alinhamento(TAlignment a) {
    switch (a) {
        case TAlignment::Center:
            return Qt::AlignHCenter;
        case TAlignment::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}
}  // namespace

Element::Element(const QString& name) : Name(name), Font(FontePadrao()) {}
Element::~Element() = default;

void Element::SetBounds(double left, double top, double width, double height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

double Element::Altura(Geracao&) const {
    return Height;
}

// The box sits at the band's top plus the element's own Top; the left margin is missing here
// because Emite adds it afterwards. altura is a parameter so that a stretched memo can take more
// than Height.
void Element::GeraTexto(Page& page, double top, const QString& texto, bool quebra, double altura) const {
    Item it;
    it.kind = Item::Text;
    it.rect = QRectF(Left, top + Top, Width, altura);
    it.text = texto;
    it.font = Font;
    it.color = Color;
    it.flags = Alinhamento(Alignment) | Qt::AlignTop | (quebra ? Qt::TextWordWrap : 0);
    it.filled = !Transparent;
    it.fill = BackColor;
    page.items.push_back(std::move(it));
}

Label::Label(const QString& name, const QString& caption) : Element(name), Caption(caption) {}

void Label::Gera(Geracao&, Page& page, double top) const {
    GeraTexto(page, top, Caption, WordWrap, Height);
}

DBText::DBText(const QString& name, const QString& dataField) : Element(name), DataField(dataField) {}

// The element's own pipeline wins over the one in g, which is the sub-report's while a sub-report
// prints. With a format set, a null value gives an empty text, and types that fit neither kind of
// mask fall back to DisplayText.
QString DBText::Texto(Geracao& g) const {
    Pipeline* p = DataPipeline ? DataPipeline : g.pipeline;
    if (!p || DataField.isEmpty()) return QString();
    if (DisplayFormat.isEmpty()) return p->DisplayText(DataField);
    const QVariant v = p->Value(DataField);
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return rtl::FormatDateTime(DisplayFormat, v.toDateTime());
        case QMetaType::QDate:
            return rtl::FormatDateTime(DisplayFormat, v.toDate());
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return rtl::FormatFloat(DisplayFormat, v.toDouble());
        default:
            return p->DisplayText(DataField);
    }
}

void DBText::Gera(Geracao& g, Page& page, double top) const {
    GeraTexto(page, top, Texto(g), false, Height);
}

CalcText::CalcText(const QString& name, std::function<QString()> expression)
    : Element(name), Expression(std::move(expression)) {}

void CalcText::Gera(Geracao&, Page& page, double top) const {
    GeraTexto(page, top, Expression ? Expression() : QString(), false, Height);
}

SysData::SysData(const QString& name, TSysDataKind kind) : Element(name), Kind(kind) {}

void SysData::Gera(Geracao& g, Page& page, double top) const {
    QString valor;
    int numero = 0;
    switch (Kind) {
        case TSysDataKind::DateTime:
            valor = rtl::FormatDateTime(
                DisplayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : DisplayFormat, g.quando);
            break;
        case TSysDataKind::Date:
            valor = rtl::FormatDateTime(
                DisplayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : DisplayFormat, g.quando);
            break;
        case TSysDataKind::Time:
            valor = rtl::FormatDateTime(DisplayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : DisplayFormat,
                                        g.quando);
            break;
        case TSysDataKind::PageNumber:
            numero = 1;
            break;
        case TSysDataKind::PageCount:
            numero = 2;
            break;
        case TSysDataKind::PageNofM:
            numero = 3;
            break;
    }
    // The final page count is not known yet, so a page number kind stores only its prefix and
    // marks the item for Document to complete. GeraTexto appends exactly one item, which makes
    // back() the right one.
    GeraTexto(page, top, Text + valor, false, Height);
    page.items.back().pageNumber = numero;
}

Image::Image(const QString& name) : Element(name) {}

void Image::Gera(Geracao&, Page& page, double top) const {
    if (Picture.isNull()) return;
    QRectF caixa(Left, top + Top, Width, Height);
    if (!Stretch) {
        // Natural size at 96 dots per inch, from the box's corner.
        caixa.setSize(QSizeF(Picture.width() * 25.4 / 96, Picture.height() * 25.4 / 96));
    } else if (KeepAspect && Picture.width() > 0 && Picture.height() > 0) {
        // Gives the largest size with the picture's proportions that fits the box: a 400 x 200
        // picture in a 30 x 30 box becomes 30 x 15, at the top-left corner.
        const QSizeF s = QSizeF(Picture.size()).scaled(caixa.size(), Qt::KeepAspectRatio);
        caixa = QRectF(caixa.topLeft(), s);
    }
    Item it;
    it.kind = Item::Picture;
    it.rect = caixa;
    it.image = Picture;
    page.items.push_back(std::move(it));
}

Shape::Shape(const QString& name, TShapeKind kind) : Element(name), Kind(kind) {}

void Shape::Gera(Geracao&, Page& page, double top) const {
    Item it;
    it.color = Color;
    it.penWidth = PenWidth;
    const double y = top + Top;
    switch (Kind) {
        case TShapeKind::HorizontalLine:
            it.kind = Item::Line;
            // The line runs through the middle of the box, so Height moves it: Top 2 and Height 5
            // put it 4.5 mm below the band's top.
            it.line = QLineF(Left, y + Height / 2, Left + Width, y + Height / 2);
            break;
        case TShapeKind::VerticalLine:
            it.kind = Item::Line;
            it.line = QLineF(Left + Width / 2, y, Left + Width / 2, y + Height);
            break;
        case TShapeKind::Rectangle:
            it.kind = Item::Rect;
            it.rect = QRectF(Left, y, Width, Height);
            it.filled = !Transparent;
            it.fill = BackColor;
            break;
    }
    page.items.push_back(std::move(it));
}

namespace {
// libzint's symbol, freed on every way out.
struct Zint {
    zint_symbol* s = ZBarcode_Create();
    ~Zint() { ZBarcode_Delete(s); }
};

// encoded_data packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool Escuro(const zint_symbol* s, int linha, int coluna) {
    return (s->encoded_data[linha][coluna >> 3] >> (coluna & 7)) & 1;
}
}  // namespace

// The linear kinds check their characters first, so toLatin1 loses nothing; a QR code takes the
// text as UTF-8. The result stays in module units, and BarCode::Gera scales it to millimetres.
Simbolo CodificaBarras(TBarCodeKind kind, const QString& texto, TQRLevel nivel) {
    QByteArray dados;
    Zint z;
    if (!z.s) throw rtl::Exception(QStringLiteral("Sem memória para o código de barras"));
    switch (kind) {
        case TBarCodeKind::Code128:
            for (QChar c : texto)
                if (c.unicode() < 32 || c.unicode() > 127)
                    throw rtl::Exception(QStringLiteral("Caractere inválido para o código de barras: ") +
                                         QString(c));
            z.s->symbology = BARCODE_CODE128;
            dados = texto.toLatin1();
            break;
        case TBarCodeKind::Int2of5:
            // libzint would put a zero in front of an odd count, which changes what the reader gets.
            for (QChar c : texto)
                if (!c.isDigit() || c.unicode() > 127)
                    throw rtl::Exception(QStringLiteral("Código 2 de 5 intercalado só de dígitos: ") + texto);
            if (texto.size() % 2 != 0)
                throw rtl::Exception(
                    QStringLiteral("Código 2 de 5 intercalado de número ímpar de dígitos: ") + texto);
            z.s->symbology = BARCODE_C25INTER;
            dados = texto.toLatin1();
            break;
        case TBarCodeKind::QRCode:
            z.s->symbology = BARCODE_QRCODE;
            z.s->input_mode = UNICODE_MODE;
            // Relies on the order of TQRLevel: M is 1 in the enum and 2 for libzint.
            z.s->option_1 = int(nivel) + 1;  // 1 L, 2 M, 3 Q, 4 H
            dados = texto.toUtf8();
            break;
    }
    z.s->output_options |= BARCODE_NO_QUIET_ZONES;
    const int erro =
        ZBarcode_Encode(z.s, reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size()));
    // Codes below ZINT_ERROR are success or warnings; a warning still leaves a usable symbol, so
    // it does not raise.
    if (erro >= ZINT_ERROR)
        throw rtl::Exception(QStringLiteral("Código de barras inválido (%1): %2")
                                 .arg(QString::fromLatin1(z.s->errtxt), texto));
    Simbolo r;
    r.largura = z.s->width;
    r.altura = z.s->rows;
    // Runs of dark modules in each row; a run equal to the one right above it lengthens that one, so a
    // matrix symbol has no seams between rows.
    std::vector<std::pair<int, size_t>> acima;  // (start column, index of its rectangle) of the last row
    for (int y = 0; y < r.altura; ++y) {
        std::vector<std::pair<int, size_t>> linha;
        for (int x = 0; x < r.largura;) {
            if (!Escuro(z.s, y, x)) {
                ++x;
                continue;
            }
            int fim = x;
            while (fim < r.largura && Escuro(z.s, y, fim)) ++fim;
            size_t indice = r.modulos.size();
            // Start and width both have to match. Dark columns 0 to 2 in rows 0 and 1 give one 3 x
            // 2 rectangle; if row 1 is dark from 0 to 3, it gets a 4 x 1 rectangle of its own.
            auto it = std::find_if(acima.begin(), acima.end(), [&](const auto& a) {
                return a.first == x && int(r.modulos[a.second].width()) == fim - x;
            });
            if (it != acima.end()) {
                indice = it->second;
                r.modulos[indice].setHeight(r.modulos[indice].height() + 1);
            } else {
                r.modulos.emplace_back(x, y, fim - x, 1);
            }
            linha.emplace_back(x, indice);
            x = fim;
        }
        acima = std::move(linha);
    }
    return r;
}

BarCode::BarCode(const QString& name) : Element(name) {}

QString BarCode::Texto(Geracao& g) const {
    if (!DataField.isEmpty() && g.pipeline) return g.pipeline->DisplayText(DataField);
    return Text;
}

void BarCode::Gera(Geracao& g, Page& page, double top) const {
    const QString texto = Texto(g);
    if (texto.isEmpty()) return;
    const Simbolo s = CodificaBarras(Kind, texto, QRLevel);
    if (s.largura <= 0 || s.altura <= 0) return;
    double kx = Width / s.largura;
    double ky = Height / s.altura;
    // One factor for both directions keeps the modules square: 25 modules in a 30 x 50 box are 1.2
    // mm each, and the rest of the height stays empty.
    if (Kind == TBarCodeKind::QRCode) kx = ky = std::min(kx, ky);
    for (const QRectF& m : s.modulos) {
        Item it;
        it.kind = Item::Rect;
        it.rect = QRectF(Left + m.x() * kx, top + Top + m.y() * ky, m.width() * kx, m.height() * ky);
        it.penWidth = 0;
        it.color = Color;
        it.filled = true;
        it.fill = Color;
        page.items.push_back(std::move(it));
    }
}

Memo::Memo(const QString& name) : Element(name) {}

QString Memo::Texto(Geracao& g) const {
    if (!DataField.isEmpty() && g.pipeline) return g.pipeline->DisplayText(DataField);
    return Lines.join(QLatin1Char('\n'));
}

double Memo::Altura(Geracao& g) const {
    if (!Stretch) return Height;
    // Height is the minimum, so a short text does not shrink the memo. The text is read from the
    // current record, so measuring and printing have to happen on the same one.
    return std::max(Height, Geracao::MedeAltura(Font, Texto(g), Width, true));
}

void Memo::Gera(Geracao& g, Page& page, double top) const {
    GeraTexto(page, top, Texto(g), true, Altura(g));
}

// ---- Bands ------------------------------------------------------------------------------------------

Band::Band(TBandKind kind, const QString& name) : Kind(kind), Name(name) {}

// The band owns the element from here on. The returned pointer survives later additions, because
// the vector holds pointers and not the elements themselves.
Element* Band::Adopt(std::unique_ptr<Element> element) {
    elements_.push_back(std::move(element));
    return elements_.back().get();
}

void Band::Remove(Element* element) {
    std::erase_if(elements_, [element](const auto& e) { return e.get() == element; });
}

void Band::Clear() {
    elements_.clear();
    subReports_.clear();
}

// The elements keep their addresses, so pointers to them stay valid. The loops leave null pointers
// behind in the other band, which the two clear calls drop.
void Band::MoveFrom(Band& other) {
    for (auto& e : other.elements_) elements_.push_back(std::move(e));
    for (auto& s : other.subReports_) subReports_.push_back(std::move(s));
    other.elements_.clear();
    other.subReports_.clear();
}

Element* Band::Find(const QString& name) const {
    for (const auto& e : elements_)
        if (e->Name.compare(name, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

SubReport& Band::AddSubReport(const QString& name) {
    subReports_.push_back(std::make_unique<SubReport>(name));
    return *subReports_.back();
}

SubReport::SubReport(const QString& name) : Name(name) {}

void SubReport::SetDataPipeline(std::unique_ptr<Pipeline> pipeline) {
    ownedPipeline_ = std::move(pipeline);
    pipeline_ = ownedPipeline_.get();
}

// Frees a pipeline owned from an earlier call. The caller has to keep the new one alive for as
// long as the sub-report uses it.
void SubReport::SetDataPipeline(Pipeline* pipeline) {
    ownedPipeline_.reset();
    pipeline_ = pipeline;
}

Group::Group(const QString& name)
    : Name(name),
      Header(std::make_unique<Band>(TBandKind::GroupHeader, name + QStringLiteral("Header"))),
      Footer(std::make_unique<Band>(TBandKind::GroupFooter, name + QStringLiteral("Footer"))) {}

// ---- Generation -------------------------------------------------------------------------------------

namespace {

// One run of a report. y_ is where the next band goes on the current page, temCorpo_ tells whether
// that page already holds a body band, and anteriores_ keeps the group keys of the previous
// record. pageNo_ refers to the report's own counter, so handlers can read the current page
// through PageNo().
class Gerador {
  public:
    Gerador(Report& r, Document& doc, Geracao& g, int& pageNo) : r_(r), doc_(doc), g_(g), pageNo_(pageNo) {}

    // Without a pipeline the group headers, the detail and the group footers print once. With an
    // empty pipeline none of them print, but the title, the page bands and the summary still do.
    void Executa() {
        Pipeline* p = r_.DataPipeline();
        // The first page's header reads the first record, wherever an earlier run left the cursor.
        if (p) p->First();
        NovaPagina(true);
        if (!p) {
            AbreGrupos(0);
            ImprimeBanda(r_.Detail);
            FechaGrupos(0);
        } else {
            // NovaPagina ran band handlers that may have moved the cursor, so the walk starts
            // again from the first record.
            p->First();
            bool primeiro = true;
            while (!p->Eof()) {
                const QVariantList chaves = Chaves();
                if (primeiro) {
                    AbreGrupos(0);
                } else {
                    const int nivel = NivelMudado(chaves);
                    if (nivel >= 0) {
                        // Footers belong to the group's last record.
                        p->Prior();
                        FechaGrupos(nivel);
                        p->Next();
                        AbreGrupos(nivel);
                    }
                }
                anteriores_ = chaves;
                primeiro = false;
                ImprimeBanda(r_.Detail);
                p->Next();
            }
            // At the end the cursor stays on the last record.
            if (!primeiro) FechaGrupos(0);
        }
        ImprimeBanda(r_.Summary);
        FechaPagina();
    }

  private:
    // One entry per group, in the order of Groups, so an index is also a nesting level. Key wins
    // over KeyField; a group with neither gets an invalid value, which compares equal each time
    // and so starts no break itself.
    QVariantList Chaves() const {
        QVariantList k;
        for (const auto& grupo : r_.Groups) {
            if (grupo->Key)
                k << grupo->Key();
            else if (!grupo->KeyField.isEmpty() && r_.DataPipeline())
                k << r_.DataPipeline()->Value(grupo->KeyField);
            else
                k << QVariant();
        }
        return k;
    }
    // Returns the outermost level that changed, or -1. Going from keys (A, 1) to (B, 1) gives 0,
    // so the inner group is closed and reopened too although its own key is the same.
    int NivelMudado(const QVariantList& chaves) const {
        for (int i = 0; i < chaves.size(); ++i)
            if (chaves[i] != anteriores_.value(i)) return i;
        return -1;
    }
    void AbreGrupos(int nivel) {
        for (size_t i = size_t(nivel); i < r_.Groups.size(); ++i) ImprimeBanda(*r_.Groups[i]->Header);
    }
    // Innermost footer first, the reverse of AbreGrupos. i runs one above the index because a
    // size_t cannot go below 0.
    void FechaGrupos(int nivel) {
        for (size_t i = r_.Groups.size(); i > size_t(nivel); --i) ImprimeBanda(*r_.Groups[i - 1]->Footer);
    }

    double Topo() const { return r_.Page.TopMargin; }
    // On portrait A4 with a bottom margin of 10 and a visible footer of 15, bands may reach down
    // to 297 - 10 - 15 = 272 mm.
    double Limite() const {
        const double rodape = r_.PageFooter.Visible ? r_.PageFooter.Height : 0;
        return r_.Page.Height() - r_.Page.BottomMargin - rodape;
    }

    // The largest single growth counts, not the sum: in a band of 8, memos of height 5 that need
    // 12 and 9 give 8 + 7 = 15.
    double AlturaBanda(Band& b) {
        // A stretching memo grows the band by what it needs beyond its own design height.
        double cresce = 0;
        for (const auto& e : b.Elements())
            if (e->Visible) cresce = std::max(cresce, e->Altura(g_) - e->Height);
        return b.Height + cresce;
    }

    void Emite(Band& b, double y) {
        Page& page = doc_.Pages.back();
        // Band coordinates start at the left margin.
        const size_t antes = page.items.size();
        for (const auto& e : b.Elements())
            if (e->Visible) e->Gera(g_, page, y);
        // Only the items added by this band are shifted, since those before antes already have the
        // margin. Both shapes are moved because the item's kind decides which one it uses.
        for (size_t i = antes; i < page.items.size(); ++i) {
            Item& it = page.items[i];
            it.rect.translate(r_.Page.LeftMargin, 0);
            it.line.translate(r_.Page.LeftMargin, 0);
        }
    }

    // BeforePrint runs ahead of the visibility test and the measuring, so a handler can hide,
    // resize or refill the band for the current record. A band of height 0 still gets that call
    // when it has elements. Sub-reports print before AfterPrint, and a hidden band prints neither.
    void ImprimeBanda(Band& b) {
        if (b.Height <= 0 && b.Elements().empty()) return;
        if (b.BeforePrint) b.BeforePrint(b);
        if (!b.Visible || b.Height <= 0) return;
        const double h = AlturaBanda(b);
        const bool quebraPedida = b.NewPage && b.Kind != TBandKind::Title && temCorpo_;
        // temCorpo_ keeps a band taller than the page from asking for one new page after another:
        // on a page without body it prints where it is. The 1e-6 absorbs rounding in the summed
        // heights, so a band that ends exactly at the limit stays.
        if (quebraPedida || (y_ + h > Limite() + 1e-6 && temCorpo_)) {
            FechaPagina();
            NovaPagina(false);
        }
        Emite(b, y_);
        y_ += h;
        temCorpo_ = true;
        for (const auto& sub : b.SubReports())
            if (sub->Visible) ImprimeSub(*sub);
        if (b.AfterPrint) b.AfterPrint(b);
    }

    // Puts the sub-report's pipeline in g_ so that its texts read it, then restores the outer one
    // for the bands that follow. Its bands go through ImprimeBanda, so they can break pages and
    // hold sub-reports themselves.
    void ImprimeSub(SubReport& sub) {
        Pipeline* principal = g_.pipeline;
        g_.pipeline = sub.DataPipeline();
        ImprimeBanda(sub.Header);
        if (Pipeline* p = sub.DataPipeline()) {
            for (p->First(); !p->Eof(); p->Next()) ImprimeBanda(sub.Detail);
        }
        ImprimeBanda(sub.Footer);
        g_.pipeline = principal;
    }

    // For bands with a fixed place: it does not check the page limit or change y_ and temCorpo_.
    // The caller moves y_ when the band takes up room.
    void ImprimeFixa(Band& b, double y) {
        if (b.Height <= 0) return;
        if (b.BeforePrint) b.BeforePrint(b);
        if (!b.Visible) return;
        Emite(b, y);
        if (b.AfterPrint) b.AfterPrint(b);
    }

    // Starts a page and moves y_ below its header, title and column header. These do not set
    // temCorpo_, so the first body band does not cause another break.
    void NovaPagina(bool primeira) {
        doc_.Pages.emplace_back();
        ++pageNo_;
        y_ = Topo();
        temCorpo_ = false;
        if (!primeira || r_.PageHeader.PrintOnFirstPage) {
            ImprimeFixa(r_.PageHeader, y_);
            if (r_.PageHeader.Visible) y_ += r_.PageHeader.Height;
        }
        if (primeira) {
            // The title sits under the page header of the first page.
            if (r_.TitleBand.Height > 0) {
                if (r_.TitleBand.BeforePrint) r_.TitleBand.BeforePrint(r_.TitleBand);
                if (r_.TitleBand.Visible) {
                    const double h = AlturaBanda(r_.TitleBand);
                    Emite(r_.TitleBand, y_);
                    y_ += h;
                }
                if (r_.TitleBand.AfterPrint) r_.TitleBand.AfterPrint(r_.TitleBand);
            }
        }
        if (r_.ColumnHeader.Height > 0) {
            ImprimeFixa(r_.ColumnHeader, y_);
            if (r_.ColumnHeader.Visible) y_ += r_.ColumnHeader.Height;
        }
    }

    // The footer is placed from the bottom up, starting where Limite ends when it is visible. It
    // has to print before NovaPagina, because Emite writes to the last page.
    void FechaPagina() {
        if (pageNo_ == 1 && !r_.PageFooter.PrintOnFirstPage) return;
        ImprimeFixa(r_.PageFooter, r_.Page.Height() - r_.Page.BottomMargin - r_.PageFooter.Height);
    }

    Report& r_;
    Document& doc_;
    Geracao& g_;
    int& pageNo_;
    QVariantList anteriores_;
    double y_ = 0;
    bool temCorpo_ = false;
};

}  // namespace

Report::Report(const QString& name) : Name(name) {}
Report::~Report() = default;

Group& Report::AddGroup(const QString& name, const QString& keyField) {
    Groups.push_back(std::make_unique<Group>(name));
    Groups.back()->KeyField = keyField;
    return *Groups.back();
}

void Report::SetDataPipeline(std::unique_ptr<Pipeline> pipeline) {
    ownedPipeline_ = std::move(pipeline);
    pipeline_ = ownedPipeline_.get();
}

void Report::SetDataPipeline(Pipeline* pipeline) {
    ownedPipeline_.reset();
    pipeline_ = pipeline;
}

// BeforePrint runs before the page size, pipeline and print time are read, so a handler can still
// set them. The time is taken once, so all pages show the same one. pageCount_ stays 0 while the
// pages are made and is set before AfterPrint, which can read it.
Document Report::Generate() {
    Document doc;
    doc.Title = Title.isEmpty() ? Name : Title;
    pageNo_ = 0;
    pageCount_ = 0;
    if (BeforePrint) BeforePrint(*this);
    doc.PageSize = QSizeF(Page.Width(), Page.Height());
    Geracao g{*this, pipeline_, PrintDateTime.isValid() ? PrintDateTime : rtl::AgoraLocal()};
    Gerador(*this, doc, g, pageNo_).Executa();
    pageCount_ = doc.PageCount();
    if (AfterPrint) AfterPrint(*this);
    return doc;
}

}  // namespace report
