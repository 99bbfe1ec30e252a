/*
 * Turns the XML of a model 55 NF-e into DANFE sheets on a report. The DanfeNFe constructor checks
 * that the note may be printed and fills one NotaDanfe, or throws EspdNFe; after that the XML is
 * not read again. Monta hands a copy of the note to a Desenho, which wraps the texts, measures the
 * items and fixes the pagination before anything is drawn. The report then walks a PipelineFolhas,
 * one record per sheet, and Desenha rebuilds the detail band for the current one. Pagination and
 * drawing must agree on block heights, so a height changes in both places together.
 */
#include "platform/edocs/DanfeNFe.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/FusoHorario.h"

namespace edocs {

// ---- The note as the DANFE shows it -------------------------------------------------------------------

struct ItemDanfe {
    // Texts ready to print: the constructor has already put the numbers in the Brazilian form, so
    // the drawing code places them as they are. An empty text leaves its column blank, which
    // differs from a printed "0,00".
    QString codigo, descricao, adicional, ncm, cst, cfop, unidade, quantidade, valorUnitario, valorTotal;
    QString baseIcms, valorIcms, valorIpi, aliquotaIcms, aliquotaIpi;
};

// Shared by the emitter, the recipient, the carrier and the pickup and delivery places. The
// document, CEP and phone are stored already punctuated, and logradouro already carries the number
// and the complement.
struct EnderecoDanfe {
    QString documento, nome, logradouro, bairro, cep, municipio, uf, fone, ie;
};

// The whole note as text, independent of the XML document it came from. The fields are in two
// states: the ICMSTot and ISSQN totals keep the decimals of the XML and pass through Moeda when
// drawn, while items, instalments, invoice values, volumes and addresses are stored formatted.
// Formatting one of the latter again would fail to parse "1.234,50" as a number.
struct NotaDanfe {
    QString chave, modelo, serie, numero, natOp, tpNF, tpImp, tpEmis, tpAmb, dhEmi, dhSaiEnt;
    QString protocolo, dhProtocolo;
    EnderecoDanfe emitente, dest;
    QString emitFantasia, emitIEST, emitIM, crt;
    // These flags decide both the height reserved for the block and whether it is drawn, so they
    // must be set together with retirada and entrega.
    bool temRetirada = false, temEntrega = false;
    EnderecoDanfe retirada, entrega;
    struct Duplicata {
        QString numero, vencimento, valor;
    };
    std::vector<Duplicata> duplicatas;
    QString fatNumero, fatOriginal, fatDesconto, fatLiquido;
    // ICMSTot
    QString vBC, vICMS, vBCST, vST, vII, vPIS, vProd, vFrete, vSeg, vDesc, vOutro, vIPI, vCOFINS, vNF;
    bool temIssqn = false;
    QString vServ, vBCISS, vISS;
    QString modFrete;
    EnderecoDanfe transportador;
    QString antt, placa, placaUf;
    QString qVol, esp, marca, nVol, pesoB, pesoL;
    std::vector<ItemDanfe> itens;
    QString infCpl, infAdFisco;
};

namespace {

// Numbers print with the point for thousands and the comma for decimals whatever the locale of the
// machine. The locale is built on the first call and shared afterwards.
const QLocale& Brasil() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Walks a path of child names such as "total/ICMSTot", taking the first child of that name at each
// step. A missing step gives a null element, which callers may query further without a test.
QDomElement Filho(const QDomElement& e, const QString& caminho) {
    QDomElement atual = e;
    for (const QString& nome : caminho.split(QLatin1Char('/'))) {
        if (atual.isNull()) break;
        atual = atual.firstChildElement(nome);
    }
    return atual;
}

// A missing element, an empty one and one of blanks all come back as an empty string, so callers
// that must tell absence from emptiness test the element itself, as is done for ISSQNtot.
QString Txt(const QDomElement& e, const QString& caminho) {
    return Filho(e, caminho).text().trimmed();
}

// A decimal of the XML in the Brazilian form at the given decimals; empty stays empty.
QString Num(const QString& valor, int casas) {
    // Empty is returned before the conversion, which would otherwise fail on it. A text that is
    // not a number is returned unchanged, so it prints as written. With 2 decimals, "1234.5"
    // becomes "1.234,50".
    if (valor.isEmpty()) return QString();
    bool ok = false;
    const double v = valor.toDouble(&ok);
    if (!ok) return valor;
    return Brasil().toString(v, 'f', casas);
}
// For values that must show a figure: an absent one prints as "0,00", where Num would leave it
// blank.
QString Moeda(const QString& valor) {
    return Num(valor.isEmpty() ? QStringLiteral("0") : valor, 2);
}

// The length alone picks the mask: 14 characters get the CNPJ form, 11 the CPF form, as in
// 12345678901 to 123.456.789-01. Other lengths pass through untouched.
QString FormataDocumento(const QString& d) {
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11) return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return d;
}
QString FormataCep(const QString& c) {
    return c.size() == 8 ? c.left(5) + QLatin1Char('-') + c.mid(5) : c;
}
// Ten digits are split 2-4-4 and eleven 2-5-4, so 11987654321 prints as (11) 98765-4321. A number
// of another length, such as one with a country code, is left as it came.
QString FormataFone(const QString& f) {
    if (f.size() == 10) return QStringLiteral("(%1) %2-%3").arg(f.left(2), f.mid(2, 4), f.mid(6));
    if (f.size() == 11) return QStringLiteral("(%1) %2-%3").arg(f.left(2), f.mid(2, 5), f.mid(7));
    return f;
}
// "yyyy-mm-ddThh:mm:ss-03:00" as written, without moving it to another zone.
QString Data(const QString& dh) {
    // The date is cut out by position, so it works on a full moment and on a bare date such as an
    // instalment's due date: "2024-03-15" gives "15/03/2024". Fewer than ten characters give a
    // blank.
    if (dh.size() < 10) return QString();
    return dh.mid(8, 2) + QLatin1Char('/') + dh.mid(5, 2) + QLatin1Char('/') + dh.left(4);
}
// Characters 11 to 18 are the clock time, so "2024-03-15T14:30:00-03:00" gives "14:30:00". A text
// without a time of day gives a blank instead of a fragment.
QString Hora(const QString& dh) {
    return dh.size() >= 19 ? dh.mid(11, 8) : QString();
}
// Pads to nine digits and groups them by three: 1234 becomes 000001234 and prints as 000.001.234.
// A longer number is not cut; its extra digits stay in the last group.
QString NumeroNota(const QString& n) {
    const QString s = n.rightJustified(9, QLatin1Char('0'));
    return s.left(3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6);
}
QString SerieNota(const QString& s) {
    return s.rightJustified(3, QLatin1Char('0'));
}
// The 44 digits come out as eleven groups of four. This form is for reading; the bar code takes
// the key without spaces.
QString ChaveEmGrupos(const QString& chave) {
    QStringList grupos;
    for (int i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

// The first of the three tags with a value wins. A party with none of them gets an empty text, so
// its box prints without a value.
QString DocumentoDe(const QDomElement& e) {
    for (const char* tag : {"CNPJ", "CPF", "idEstrangeiro"}) {
        const QString v = Txt(e, QString::fromLatin1(tag));
        if (!v.isEmpty()) return FormataDocumento(v);
    }
    return QString();
}

// Takes the element with the identity and the one with the address apart, since emit and dest keep
// the address in a child of their own. For retirada and entrega both are the same element. The
// number and the complement are joined to the street, as in "Rua A, 10 - Sala 2", with no
// separator left behind when either is missing.
EnderecoDanfe EnderecoDe(const QDomElement& parte, const QDomElement& endereco) {
    EnderecoDanfe r;
    r.documento = DocumentoDe(parte);
    r.nome = Txt(parte, QStringLiteral("xNome"));
    r.ie = Txt(parte, QStringLiteral("IE"));
    QString logradouro = Txt(endereco, QStringLiteral("xLgr"));
    const QString nro = Txt(endereco, QStringLiteral("nro"));
    if (!nro.isEmpty()) logradouro += QStringLiteral(", ") + nro;
    const QString cpl = Txt(endereco, QStringLiteral("xCpl"));
    if (!cpl.isEmpty()) logradouro += QStringLiteral(" - ") + cpl;
    r.logradouro = logradouro;
    r.bairro = Txt(endereco, QStringLiteral("xBairro"));
    r.cep = FormataCep(Txt(endereco, QStringLiteral("CEP")));
    r.municipio = Txt(endereco, QStringLiteral("xMun"));
    r.uf = Txt(endereco, QStringLiteral("UF"));
    r.fone = FormataFone(Txt(endereco, QStringLiteral("fone")));
    return r;
}

// ---- Drawing ------------------------------------------------------------------------------------------

constexpr double kMmPorPolegada = 25.4;
// Texts are measured as on a 1200 dpi device, about 47.24 dots to the millimetre, so that the
// rounding of glyph widths to whole dots stays tiny and the wrapping does not depend on the
// screen.
constexpr double kDpiMedida = 1200;

// A one-pixel image whose only use is its resolution: QFontMetricsF takes the dots per inch from
// the device it is given. QImage holds the resolution in dots per metre, hence the division by
// 0.0254.
const QImage& DispositivoMedida() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(kDpiMedida / 0.0254));
        i.setDotsPerMeterY(int(kDpiMedida / 0.0254));
        return i;
    }();
    return img;
}

// Arial comes first and the other families stand in where it is not installed. A substitute may
// have other widths and line heights, which is why heights are measured from the font and not
// written as constants.
QFont Fonte(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Gives millimetres: the advance in dots is divided by the dots per millimetre of the measuring
// device. Wrapping, shrinking and cutting all go by this one measure, so they agree with each
// other.
double Largura(const QFont& f, const QString& texto) {
    return QFontMetricsF(f, &DispositivoMedida()).horizontalAdvance(texto) / (kDpiMedida / kMmPorPolegada);
}
double AlturaLinha(const QFont& f) {
    return QFontMetricsF(f, &DispositivoMedida()).lineSpacing() / (kDpiMedida / kMmPorPolegada);
}

// Lines of a text wrapped at a width (a word longer than the width is cut where it overflows).
QStringList Quebra(const QString& texto, const QFont& f, double largura) {
    QStringList linhas;
    // A line break in the text starts a new line, and an empty paragraph gives an empty line, so
    // blank lines survive. Runs of spaces shrink to one. Even an empty text returns one empty
    // line, which callers must allow for when they count lines.
    for (const QString& paragrafo : texto.split(QLatin1Char('\n'))) {
        QString linha;
        for (QString palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tentativa = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (Largura(f, tentativa) <= largura) {
                linha = tentativa;
                continue;
            }
            if (!linha.isEmpty()) linhas << linha;
            linha.clear();
            // Cuts a word that has no space to break at. If ten letters fit, "AB CDEFGHIJKLMN"
            // gives "AB", "CDEFGHIJKL" and "MN". A piece has at least one character even when that
            // is too wide, so the loop ends and no character is lost. The last piece stays open
            // for the next word to join.
            while (Largura(f, palavra) > largura && palavra.size() > 1) {
                int n = int(palavra.size()) - 1;
                while (n > 1 && Largura(f, palavra.left(n)) > largura) --n;
                linhas << palavra.left(n);
                palavra = palavra.mid(n);
            }
            linha = palavra;
        }
        linhas << linha;
    }
    return linhas;
}

// One sheet drawn into the detail band, in millimetres from the band's corner.
class Folha {
  public:
    // Keeps a reference to the band, so a Folha must not outlive it. Desenha makes one for each
    // sheet and drops it on return.
    explicit Folha(report::Band& banda) : b_(banda) {}

    void Caixa(double x, double y, double w, double h) {
        auto* r = b_.Add<report::Shape>(QString(), x, y, w, h);
        r->Kind = report::TShapeKind::Rectangle;
        r->PenWidth = 0.2;
    }
    void LinhaH(double x, double y, double w, double pena = 0.2) {
        // The shape is 1 mm tall and starts 0.5 mm above y, which puts y at its middle. LinhaV
        // does the same across x.
        auto* l = b_.Add<report::Shape>(QString(), x, y - 0.5, w, 1.0);
        l->Kind = report::TShapeKind::HorizontalLine;
        l->PenWidth = pena;
    }
    void LinhaV(double x, double y, double h) {
        auto* l = b_.Add<report::Shape>(QString(), x - 0.5, y, 1.0, h);
        l->Kind = report::TShapeKind::VerticalLine;
        l->PenWidth = 0.2;
    }
    // A text on one line: the font shrinks (down to 4.5 points) until it fits the width.
    void Texto(double x, double y, double w, const QString& texto, QFont f,
               report::TAlignment a = report::TAlignment::Left) {
        // No label is made for an empty text, so a blank field is just its box and caption. The
        // font is a copy, and shrinking it here does not touch the caller's.
        if (texto.isEmpty()) return;
        while (f.pointSizeF() > 4.5 && Largura(f, texto) > w) f.setPointSizeF(f.pointSizeF() - 0.25);
        QString t = texto;
        // Reached with a text still too wide at the smallest size: its end is replaced by an
        // ellipsis. elidedText measures in dots of the device, so the width goes from millimetres
        // back to dots.
        if (Largura(f, t) > w) t = QFontMetricsF(f, &DispositivoMedida()).elidedText(t, Qt::ElideRight, w * kDpiMedida / kMmPorPolegada);
        auto* l = b_.Add<report::Label>(QString(), t, x, y, w, AlturaLinha(f));
        l->Font = f;
        l->Alignment = a;
    }
    // Lines already wrapped, one under the other.
    double Linhas(double x, double y, double w, const QStringList& linhas, const QFont& f,
                  report::TAlignment a = report::TAlignment::Left) {
        // The step is the line height of the font as given. A line that Texto has to shrink keeps
        // its place, and an empty line still takes its height, so the returned height depends on
        // the number of lines alone.
        const double h = AlturaLinha(f);
        for (int i = 0; i < linhas.size(); ++i) Texto(x, y + i * h, w, linhas[i], f, a);
        return linhas.size() * h;
    }
    // A field: its box, the caption in small letters and the value under it.
    void Campo(double x, double y, double w, double h, const QString& titulo, const QString& valor,
               report::TAlignment a = report::TAlignment::Left, double pontos = 7.5, bool negrito = false) {
        // The value is placed up from the bottom of the box, so it keeps its distance from the
        // lower border whatever the height of the field. The 1.2 taken from the width is 0.6 of
        // padding on both sides.
        Caixa(x, y, w, h);
        Texto(x + 0.6, y + 0.3, w - 1.2, titulo, Fonte(4.8));
        Texto(x + 0.6, y + h - 0.4 - AlturaLinha(Fonte(pontos, negrito)), w - 1.2, valor, Fonte(pontos, negrito), a);
    }
    void Titulo(double x, double y, const QString& titulo) {
        // Goes straight to a label of a fixed 150 mm, past the shrinking of Texto, so a new block
        // title has to fit that width.
        auto* l = b_.Add<report::Label>(QString(), titulo, x, y + 0.6, 150, AlturaLinha(Fonte(5.5, true)));
        l->Font = Fonte(5.5, true);
    }
    void Barras(double x, double y, double w, double h, const QString& texto) {
        auto* c = b_.Add<report::BarCode>(QString(), x, y, w, h);
        c->Text = texto;
    }
    void Imagem(double x, double y, double w, double h, const QImage& img) {
        auto* i = b_.Add<report::Image>(QString(), x, y, w, h);
        i->Picture = img;
    }

  private:
    report::Band& b_;
};

// A cursor over the sheets: the detail band prints once per sheet.
class PipelineFolhas : public report::Pipeline {
  public:
    explicit PipelineFolhas(int total) : total_(total) {}
    // Returning to zero here lets the report walk the sheets again from the start.
    void First() override { i_ = 0; }
    void Next() override { ++i_; }
    bool Eof() const override { return i_ >= total_; }
    void Prior() override {
        if (i_ > 0) --i_;
    }
    // The field name is ignored: a record is nothing more than a sheet, with its index counted
    // from 0 here and from 1 in DisplayText.
    QVariant Value(const QString&) const override { return i_; }
    QString DisplayText(const QString&) const override { return QString::number(i_ + 1); }
    // Zero-based, as Desenha expects it to index folhas.
    int Atual() const { return i_; }

  private:
    int total_;
    int i_ = 0;
};

// Heights in millimetres used by the Altura functions as well as by the blocks that draw. Changing
// one here moves both sides together; a literal changed in a block has to be changed in its Altura
// function by hand.
constexpr double kAlturaTitulo = 3.8;
// The blocks are placed from the inside of this margin. The bar code adds it back, because its
// grid is counted from the edge of the paper.
constexpr double kMargem = 5;  // every side of the sheet
constexpr double kAlturaCampo = 7.0;
constexpr double kAlturaCabecalhoItens = 6.0;
constexpr double kPaddingItem = 0.8;
constexpr int kLinhasAdicionais = 7;  // the supplementary-information box: 7 rows

// What one sheet holds: a run of items and of lines of the additional data.
struct ConteudoFolha {
    // Both pairs are a start index and a count, into itens and into the wrapped additional lines.
    // A sheet may have no items, either because the first sheet had no room or because only
    // additional text was left.
    int primeiroItem = 0, itens = 0;
    int primeiraLinhaAdicional = 0, linhasAdicionais = 0;  // continuation sheets only
};

class Desenho {
  public:
    Desenho(const NotaDanfe& n, TOrientacaoDanfe o, const QString& logotipo)
        : n_(n), paisagem_(o == TOrientacaoDanfe::Paisagem) {
        // The usable area of an A4 sheet less the 5 mm margin on every side: 210 - 10 = 200 and
        // 297 - 10 = 287.
        W_ = paisagem_ ? 287 : 200;
        H_ = paisagem_ ? 200 : 287;
        // A path that is not a file, or a picture that does not load, leaves logo_ null, and the
        // emitter's block is drawn without it instead of failing.
        if (!logotipo.isEmpty() && QFileInfo(logotipo).isFile()) logo_.load(logotipo);
        // The order matters: the columns give the description its width and from it the item
        // heights, the additional data gives its lines, and the pagination consumes both.
        ColunasItens();
        Adicionais();
        Pagina();
    }

    double W_, H_;
    std::vector<ConteudoFolha> folhas;

    void Desenha(report::Band& banda, int indice) const {
        // The same band serves for all the sheets, so what the previous one left has to go before
        // this one is drawn.
        banda.Clear();
        Folha f(banda);
        const ConteudoFolha& c = folhas[size_t(indice)];
        const bool primeira = indice == 0;
        double y = 0;
        // The blocks are chained by y: each draws from the y it gets and returns the y just under
        // itself. The sums in TopoItensPrimeira and TopoItensContinuacao assume this same order
        // and these same blocks.
        if (primeira) y = Canhoto(f);
        y = Quadro(f, y, indice + 1, int(folhas.size()));
        y = Marca(f, y);
        if (primeira) {
            y = Destinatario(f, y);
            y = Local(f, y, QStringLiteral("LOCAL DE RETIRADA"), n_.temRetirada, n_.retirada);
            y = Local(f, y, QStringLiteral("LOCAL DE ENTREGA"), n_.temEntrega, n_.entrega);
            y = Fatura(f, y);
            y = Imposto(f, y);
            y = Transporte(f, y);
            // The footer is placed from the bottom of the sheet, and the items' frame stretches
            // down to it even when there are few items.
            const double fim = H_ - RodapePrimeira();
            Itens(f, y, fim, c);
            RodapePrimeira(f, fim);
        } else {
            // With additional text to follow, the frame closes right after the last item; without
            // it, it runs to the bottom. The 1 mm gap before the text is the one Pagina deducts
            // when it counts the lines that fit.
            const double fimItens = c.linhasAdicionais > 0 ? y + AlturaItens(c) : H_;
            Itens(f, y, fimItens, c);
            if (c.linhasAdicionais > 0) AdicionaisContinuacao(f, fimItens + 1, c);
        }
    }

  private:
    // A copy: the report may print after the reader is gone.
    const NotaDanfe n_;
    bool paisagem_;
    QImage logo_;
    struct Coluna {
        QString titulo;
        double largura;
        report::TAlignment alinhamento;
    };
    std::vector<Coluna> colunas_;
    QStringList linhasCpl_;  // the additional data, wrapped at the box's width
    std::vector<double> alturas_;
    // Used for measuring the item and for drawing it, so the reserved height matches the lines
    // printed. The item's additional text starts on a line of its own under the description. It
    // needs colunas_ filled, with the description at index 1.
    QStringList linhasDescricao(const ItemDanfe& it) const {
        QString t = it.descricao;
        if (!it.adicional.isEmpty()) t += QLatin1Char('\n') + it.adicional;
        return Quebra(t, Fonte(6), colunas_[1].largura - 1.2);
    }

    double S(double mm) const { return mm * W_ / 200.0; }  // a portrait width scaled to the sheet

    void ColunasItens() {
        using A = report::TAlignment;
        // An issuer with CRT 1, the Simples Nacional, fills in a CSOSN where the others have a
        // CST, so the heading follows the issuer.
        const QString cst = n_.crt == QLatin1String("1") ? QStringLiteral("O/CSOSN") : QStringLiteral("O/CST");
        colunas_ = {{QStringLiteral("CÓDIGO"), 15, A::Left},
                    {QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"), 47, A::Left},
                    {QStringLiteral("NCM/SH"), 12, A::Center},
                    {cst, 9, A::Center},
                    {QStringLiteral("CFOP"), 8, A::Center},
                    {QStringLiteral("UN"), 8, A::Center},
                    {QStringLiteral("QUANT."), 14, A::Right},
                    {QStringLiteral("VALOR UNIT."), 15, A::Right},
                    {QStringLiteral("VALOR TOTAL"), 16, A::Right},
                    {QStringLiteral("B.CÁLC. ICMS"), 15, A::Right},
                    {QStringLiteral("VALOR ICMS"), 13, A::Right},
                    {QStringLiteral("VALOR IPI"), 12, A::Right},
                    {QStringLiteral("ALÍQ. ICMS"), 8, A::Right},
                    {QStringLiteral("ALÍQ. IPI"), 8, A::Right}};
        // Landscape: the description takes the extra width.
        double soma = 0;
        for (const Coluna& c : colunas_) soma += c.largura;
        // The widths above add up to 200, so portrait adds nothing. Landscape adds 287 - 200 = 87
        // and the description grows from 47 to 134 mm. This has to come before the heights below,
        // which depend on where the description wraps.
        colunas_[1].largura += W_ - soma;
        for (const ItemDanfe& it : n_.itens)
            alturas_.push_back(linhasDescricao(it).size() * AlturaLinha(Fonte(6)) + kPaddingItem);
    }

    // The width of the box on the first sheet. The text is wrapped once, at this width less 0.8 mm
    // of padding on both sides, and the wider box of the continuation sheets takes the same lines.
    double LarguraInfCpl() const { return paisagem_ ? 190 : 130; }

    void Adicionais() {
        QString texto;
        // The text for the tax authority comes first and the taxpayer's own follows on a new line.
        if (!n_.infAdFisco.isEmpty()) texto = n_.infAdFisco;
        if (!n_.infCpl.isEmpty()) texto += (texto.isEmpty() ? QString() : QStringLiteral("\n")) + n_.infCpl;
        // "|" is the component's line delimiter of the supplementary information.
        texto.replace(QLatin1Char('|'), QLatin1Char('\n'));
        // Leaves the list empty for a note without additional data. Quebra would return an empty
        // line, which would count as text to print.
        if (texto.trimmed().isEmpty()) return;
        linhasCpl_ = Quebra(texto, Fonte(6.5), LarguraInfCpl() - 1.6);
    }

    // ---- Pagination ----

    double AlturaQuadro() const { return 34 + 2 * kAlturaCampo; }
    // The 8 mm box with 0.5 mm above and below, or nothing when the note has no phrase to carry.
    double AlturaMarca() const { return MarcaTexto().isEmpty() ? 0 : 9; }
    // The boxes end at 17 mm and the cut line is at 19; the remaining 2 mm keep the next block
    // clear of the cut.
    double AlturaCanhoto() const { return 21; }
    double AlturaDestinatario() const { return kAlturaTitulo + 3 * kAlturaCampo; }
    double AlturaLocal(bool tem) const { return tem ? kAlturaTitulo + kAlturaCampo : 0; }
    int DuplicatasPorLinha() const { return paisagem_ ? 10 : 7; }
    // The discount need not be tested: when the XML has an invoice group, the constructor fills
    // the original and net values too, with "0,00" if they are missing.
    bool TemFatura() const { return !n_.fatNumero.isEmpty() || !n_.fatOriginal.isEmpty() || !n_.fatLiquido.isEmpty(); }
    double AlturaFatura() const {
        if (n_.duplicatas.empty() && !TemFatura()) return 0;
        // Rounds the number of rows up. In portrait, eight instalments at seven a row give (8 + 6)
        // / 7 = 2 rows, or 17 mm; with the title and the invoice row the block takes 3.8 + 7 + 17
        // = 27.8 mm.
        const int linhas = int((n_.duplicatas.size() + size_t(DuplicatasPorLinha()) - 1) / size_t(DuplicatasPorLinha()));
        return kAlturaTitulo + (TemFatura() ? kAlturaCampo : 0) + linhas * 8.5;
    }
    double AlturaImposto() const { return kAlturaTitulo + 2 * kAlturaCampo; }
    double AlturaTransporte() const { return kAlturaTitulo + 3 * kAlturaCampo; }
    double AlturaIssqn() const { return n_.temIssqn ? kAlturaTitulo + kAlturaCampo : 0; }
    // Above the lines there are 2.4 mm for the caption and below them 0.8 mm of padding. The box
    // keeps room for its seven lines even when the note has fewer, so the footer height does not
    // depend on the text.
    double AlturaBoxAdicionais() const { return 2.4 + kLinhasAdicionais * AlturaLinha(Fonte(6.5)) + 0.8; }
    // The height that the drawing method of the same name fills, from the ISSQN block down to the
    // bottom of the sheet. The closing 0.5 is the gap that method leaves before the additional
    // data.
    double RodapePrimeira() const { return AlturaIssqn() + kAlturaTitulo + AlturaBoxAdicionais() + 0.5; }
    double TopoItensPrimeira() const {
        return AlturaCanhoto() + AlturaQuadro() + AlturaMarca() + AlturaDestinatario() +
               AlturaLocal(n_.temRetirada) + AlturaLocal(n_.temEntrega) + AlturaFatura() + AlturaImposto() +
               AlturaTransporte();
    }
    double TopoItensContinuacao() const { return AlturaQuadro() + AlturaMarca(); }
    double AlturaItens(const ConteudoFolha& c) const {
        double h = kAlturaTitulo + kAlturaCabecalhoItens;
        for (int i = 0; i < c.itens; ++i) h += alturas_[size_t(c.primeiroItem + i)];
        return h;
    }

    // Fills folhas once, in the constructor. The first sheet is always created, so a note has at
    // least one, and items keep their order and are not split between sheets.
    void Pagina() {
        const int total = int(n_.itens.size());
        int proximo = 0;
        // First sheet: the items that fit between the transport block and the additional data.
        {
            ConteudoFolha c;
            double livre = H_ - RodapePrimeira() - TopoItensPrimeira() - kAlturaTitulo - kAlturaCabecalhoItens;
            // The tolerance absorbs the rounding error that repeated subtraction leaves, so an
            // item that fits exactly is not pushed to the next sheet. If the first item does not
            // fit here, this sheet has no items and the item opens the next one.
            while (proximo < total && alturas_[size_t(proximo)] <= livre + 1e-6) {
                livre -= alturas_[size_t(proximo)];
                ++proximo;
                ++c.itens;
            }
            folhas.push_back(c);
        }
        // The first sheet prints up to seven lines by itself, so the continuation starts after
        // them: with 20 lines, linha begins at 7 and 13 remain.
        const int linhasPrimeira = std::min<int>(kLinhasAdicionais, int(linhasCpl_.size()));
        int linha = linhasPrimeira;
        const double hLinha = AlturaLinha(Fonte(6.5));
        // Goes on while there are items or lines left. Each turn places at least one item, or,
        // once the items are done, some lines on an otherwise empty sheet, so the loop ends.
        while (proximo < total || linha < linhasCpl_.size()) {
            ConteudoFolha c;
            c.primeiroItem = proximo;
            double livre = H_ - TopoItensContinuacao() - kAlturaTitulo - kAlturaCabecalhoItens;
            while (proximo < total && alturas_[size_t(proximo)] <= livre + 1e-6) {
                livre -= alturas_[size_t(proximo)];
                ++proximo;
                ++c.itens;
            }
            if (c.itens == 0 && proximo < total) {
                // An item taller than a whole sheet still prints, cut at the sheet's end.
                ++proximo;
                ++c.itens;
                // The item takes the whole sheet, so no additional text is placed under it.
                livre = 0;
            }
            // Additional text waits until the last item is placed and then uses the room under it.
            if (proximo >= total && linha < linhasCpl_.size()) {
                // The 1 is the gap under the items; then come the title, the caption and the
                // bottom padding, 8 mm together. With 40 mm free and lines of 2.5 mm, 32 / 2.5
                // gives 12 lines. If 13 were left, the last one would go to another sheet.
                const double espaco = livre - 1 - kAlturaTitulo - 2.4 - 0.8;
                const int cabem = std::max(0, int(std::floor(espaco / hLinha)));
                // Without room for one line, the fields stay at zero and the text starts on the
                // next sheet, where no items take up space.
                if (cabem > 0) {
                    c.primeiraLinhaAdicional = linha;
                    c.linhasAdicionais = std::min<int>(cabem, int(linhasCpl_.size()) - linha);
                    linha += c.linhasAdicionais;
                }
            }
            folhas.push_back(c);
        }
    }

    // ---- Blocks ----

    double Canhoto(Folha& f) const {
        const double direita = paisagem_ ? 50 : 40;
        const double esquerda = W_ - direita;
        f.Caixa(0, 0, esquerda, 8);
        // The sentence is cut to two lines because the box above the signature fields is 8 mm
        // high. A long company name would otherwise run into them.
        f.Linhas(0.8, 0.6, esquerda - 1.6,
                 Quebra(QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS/SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADA AO LADO")
                            .arg(n_.emitente.nome),
                        Fonte(6), esquerda - 1.6)
                     .mid(0, 2),
                 Fonte(6));
        // This field and the next have no value on purpose: they are filled in by hand on
        // delivery.
        f.Campo(0, 8, 40, 9, QStringLiteral("DATA DE RECEBIMENTO"), QString());
        f.Campo(40, 8, esquerda - 40, 9, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
        f.Caixa(esquerda, 0, direita, 17);
        using A = report::TAlignment;
        f.Texto(esquerda + 1, 1, direita - 2, QStringLiteral("NF-e"), Fonte(11, true), A::Center);
        f.Texto(esquerda + 1, 7, direita - 2, QStringLiteral("Nº ") + NumeroNota(n_.numero), Fonte(8, true), A::Center);
        f.Texto(esquerda + 1, 11.5, direita - 2, QStringLiteral("SÉRIE ") + SerieNota(n_.serie), Fonte(8, true),
                A::Center);
        // The line along which the stub is cut off.
        for (double x = 0; x < W_; x += 3) f.LinhaH(x, 19, 1.5, 0.15);
        return AlturaCanhoto();
    }

    double Quadro(Folha& f, double y, int folha, int total) const {
        using A = report::TAlignment;
        // The key block is wide enough for bars a reader still decodes from a 150 dpi picture.
        const double wEmit = paisagem_ ? 120 : 68;
        const double wDanfe = paisagem_ ? 40 : 30;
        const double xChave = wEmit + wDanfe;
        const double wChave = W_ - xChave;
        // Emitter.
        f.Caixa(0, y, wEmit, 34);
        f.Texto(1, y + 0.5, wEmit - 2, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), Fonte(4.8));
        double x = 1.5;
        // With a logo the text starts at 25 mm instead of 1.5, and in portrait its width falls
        // from 65 to 41.5 mm, so the name may wrap sooner. The name is limited to two lines to
        // keep the address inside the box.
        if (!logo_.isNull()) {
            f.Imagem(1.5, y + 4, 22, 22, logo_);
            x = 25;
        }
        const double wTexto = wEmit - x - 1.5;
        double yy = y + 4;
        const QStringList nome = Quebra(n_.emitente.nome, Fonte(9, true), wTexto).mid(0, 2);
        yy += f.Linhas(x, yy, wTexto, nome, Fonte(9, true), A::Center) + 1;
        QStringList endereco{n_.emitente.logradouro,
                             n_.emitente.bairro + (n_.emitente.cep.isEmpty() ? QString() : QStringLiteral(" - CEP ") + n_.emitente.cep),
                             n_.emitente.municipio + QStringLiteral(" - ") + n_.emitente.uf};
        if (!n_.emitente.fone.isEmpty()) endereco << QStringLiteral("Fone: ") + n_.emitente.fone;
        f.Linhas(x, yy, wTexto, endereco, Fonte(7), A::Center);
        // The DANFE box.
        f.Caixa(wEmit, y, wDanfe, 34);
        f.Texto(wEmit + 1, y + 0.8, wDanfe - 2, QStringLiteral("DANFE"), Fonte(12, true), A::Center);
        f.Linhas(wEmit + 1, y + 6, wDanfe - 2,
                 Quebra(QStringLiteral("Documento Auxiliar da Nota Fiscal Eletrônica"), Fonte(6), wDanfe - 2), Fonte(6),
                 A::Center);
        f.Texto(wEmit + 2, y + 12.5, wDanfe - 12, QStringLiteral("0 - ENTRADA"), Fonte(6.5));
        f.Texto(wEmit + 2, y + 15.5, wDanfe - 12, QStringLiteral("1 - SAÍDA"), Fonte(6.5));
        f.Caixa(wEmit + wDanfe - 9, y + 12.5, 6, 6);
        // The digit of tpNF goes in the small square, to be read against the two options printed
        // beside it.
        f.Texto(wEmit + wDanfe - 9, y + 13.3, 6, n_.tpNF, Fonte(10, true), A::Center);
        f.Texto(wEmit + 1, y + 20.5, wDanfe - 2, QStringLiteral("Nº ") + NumeroNota(n_.numero), Fonte(8, true), A::Center);
        f.Texto(wEmit + 1, y + 24.3, wDanfe - 2, QStringLiteral("SÉRIE ") + SerieNota(n_.serie), Fonte(8, true), A::Center);
        f.Texto(wEmit + 1, y + 28.5, wDanfe - 2, QStringLiteral("FOLHA %1/%2").arg(folha).arg(total), Fonte(7.5, true),
                A::Center);
        // The key: its bar code with quiet zones, the digits in groups, where to consult it.
        f.Caixa(xChave, y, wChave, 14);
        // Code set C: start, a symbol per two digits, check (11 modules each) and stop (13). A module of
        // two dots at 150 dpi (four at 300, eight at 600), its left edge on that grid from the paper's
        // edge, keeps every bar whole on the printer and in a picture of the sheet.
        const double ponto = kMmPorPolegada / 150;
        // For the 44 digits: 11 * (2 + 22) + 13 = 277 modules. At two dots of 25.4 / 150 mm a
        // module, the bars are 93.81 mm wide.
        const int modulos = 11 * (2 + int(n_.chave.size()) / 2) + 13;
        const double wBarras = modulos * 2 * ponto;
        // Centres the bars and then moves them right to the next dot. In portrait (5 + 98 + 4.09)
        // / 0.1693 is 632.4, which goes up to 633, or 107.19 mm from the paper's edge and 102.19
        // inside the margin. About 4 mm stay blank on both sides, more than the ten modules (3.39
        // mm) Code 128 asks for.
        const double esquerda = std::ceil((kMargem + xChave + (wChave - wBarras) / 2) / ponto) * ponto - kMargem;
        f.Barras(esquerda, y + 1.5, wBarras, 11, n_.chave);
        f.Campo(xChave, y + 14, wChave, 8, QStringLiteral("CHAVE DE ACESSO"), ChaveEmGrupos(n_.chave), A::Center, 7.5, true);
        f.Caixa(xChave, y + 22, wChave, 12);
        f.Linhas(xChave + 1, y + 23.5, wChave - 2,
                 Quebra(QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal "
                                       "ou no site da Sefaz Autorizadora"),
                        Fonte(7), wChave - 2),
                 Fonte(7), A::Center);
        y += 34;
        // Nature of the operation and the authorisation.
        f.Campo(0, y, xChave, kAlturaCampo, QStringLiteral("NATUREZA DA OPERAÇÃO"), n_.natOp);
        // Stays blank on a note printed before its authorisation, which the constructor accepts
        // for some forms of emission.
        QString protocolo;
        if (!n_.protocolo.isEmpty())
            protocolo = n_.protocolo + QStringLiteral(" - ") + Data(n_.dhProtocolo) + QLatin1Char(' ') + Hora(n_.dhProtocolo);
        f.Campo(xChave, y, wChave, kAlturaCampo, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo, A::Center);
        y += kAlturaCampo;
        const double terco = W_ / 3;
        f.Campo(0, y, terco, kAlturaCampo, QStringLiteral("INSCRIÇÃO ESTADUAL"), n_.emitente.ie);
        f.Campo(terco, y, terco, kAlturaCampo, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT."), n_.emitIEST);
        // The last field of a row takes what is left of the width instead of its own share, so the
        // right border meets the edge of the sheet exactly. The other blocks do the same.
        f.Campo(2 * terco, y, W_ - 2 * terco, kAlturaCampo, QStringLiteral("CNPJ"), n_.emitente.documento);
        return y + kAlturaCampo;
    }

    // The homologation or contingency phrases, on every sheet.
    QStringList MarcaTexto() const {
        // The first match wins, so a contingency note in the homologation environment shows the
        // homologation phrase alone. The result has either no entry or exactly two, since Marca
        // reads both the heading and the sentence, and AlturaMarca reserves room by the same test.
        if (n_.tpAmb == QLatin1String("2"))
            return {QStringLiteral("SEM VALOR FISCAL"),
                    QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")};
        if (n_.tpEmis == QLatin1String("2") || n_.tpEmis == QLatin1String("5"))
            return {QStringLiteral("DANFE EM CONTINGÊNCIA"),
                    QStringLiteral("Danfe em contingência - Impresso em decorrência de problemas técnicos")};
        if (n_.tpEmis == QLatin1String("4"))
            return {QStringLiteral("DANFE EM CONTINGÊNCIA - EPEC"),
                    QStringLiteral("DANFE impresso em contingência - EPEC regularmente recebida pela Receita Federal do Brasil")};
        if (n_.tpEmis == QLatin1String("6"))
            return {QStringLiteral("CONTINGÊNCIA SVC-AN"),
                    QStringLiteral("NF-e emitida em contingência SVC-AN (Sefaz Virtual de Contingência do Ambiente Nacional)")};
        if (n_.tpEmis == QLatin1String("7"))
            return {QStringLiteral("CONTINGÊNCIA SVC-RS"),
                    QStringLiteral("NF-e emitida em contingência SVC-RS (Sefaz Virtual de Contingência do Rio Grande do Sul)")};
        return {};
    }
    double Marca(Folha& f, double y) const {
        const QStringList t = MarcaTexto();
        if (t.isEmpty()) return y;
        using A = report::TAlignment;
        f.Caixa(0, y + 0.5, W_, 8);
        f.Texto(1, y + 0.9, W_ - 2, t[0], Fonte(11, true), A::Center);
        f.Texto(1, y + 5.3, W_ - 2, t[1], Fonte(7), A::Center);
        return y + AlturaMarca();
    }

    double Destinatario(Folha& f, double y) const {
        f.Titulo(0, y, QStringLiteral("DESTINATÁRIO / REMETENTE"));
        y += kAlturaTitulo;
        const EnderecoDanfe& d = n_.dest;
        // The widths below are written for the 200 mm portrait sheet, where a row adds up to 200,
        // as in 120 + 45 + 35. In landscape k is 1.435 and the fields stretch in proportion.
        const double k = W_ / 200;
        f.Campo(0, y, 120 * k, kAlturaCampo, QStringLiteral("NOME / RAZÃO SOCIAL"), d.nome);
        f.Campo(120 * k, y, 45 * k, kAlturaCampo, QStringLiteral("CNPJ / CPF"), d.documento);
        f.Campo(165 * k, y, W_ - 165 * k, kAlturaCampo, QStringLiteral("DATA DA EMISSÃO"), Data(n_.dhEmi));
        y += kAlturaCampo;
        f.Campo(0, y, 90 * k, kAlturaCampo, QStringLiteral("ENDEREÇO"), d.logradouro);
        f.Campo(90 * k, y, 50 * k, kAlturaCampo, QStringLiteral("BAIRRO / DISTRITO"), d.bairro);
        f.Campo(140 * k, y, 25 * k, kAlturaCampo, QStringLiteral("CEP"), d.cep);
        f.Campo(165 * k, y, W_ - 165 * k, kAlturaCampo, QStringLiteral("DATA DA SAÍDA/ENTRADA"), Data(n_.dhSaiEnt));
        y += kAlturaCampo;
        f.Campo(0, y, 75 * k, kAlturaCampo, QStringLiteral("MUNICÍPIO"), d.municipio);
        f.Campo(75 * k, y, 35 * k, kAlturaCampo, QStringLiteral("FONE / FAX"), d.fone);
        f.Campo(110 * k, y, 10 * k, kAlturaCampo, QStringLiteral("UF"), d.uf);
        f.Campo(120 * k, y, 45 * k, kAlturaCampo, QStringLiteral("INSCRIÇÃO ESTADUAL"), d.ie);
        f.Campo(165 * k, y, W_ - 165 * k, kAlturaCampo, QStringLiteral("HORA DA SAÍDA/ENTRADA"), Hora(n_.dhSaiEnt));
        return y + kAlturaCampo;
    }

    double Local(Folha& f, double y, const QString& titulo, bool tem, const EnderecoDanfe& l) const {
        // An absent place takes no room, just as AlturaLocal reserves none.
        if (!tem) return y;
        f.Titulo(0, y, titulo);
        y += kAlturaTitulo;
        const double k = W_ / 200;
        f.Campo(0, y, 35 * k, kAlturaCampo, QStringLiteral("CNPJ / CPF"), l.documento);
        f.Campo(35 * k, y, 55 * k, kAlturaCampo, QStringLiteral("NOME / RAZÃO SOCIAL"), l.nome);
        f.Campo(90 * k, y, 65 * k, kAlturaCampo, QStringLiteral("ENDEREÇO"),
                l.logradouro + (l.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + l.bairro));
        f.Campo(155 * k, y, 35 * k, kAlturaCampo, QStringLiteral("MUNICÍPIO"), l.municipio);
        f.Campo(190 * k, y, W_ - 190 * k, kAlturaCampo, QStringLiteral("UF"), l.uf);
        return y + kAlturaCampo;
    }

    double Fatura(Folha& f, double y) const {
        // The same condition as in AlturaFatura, so nothing is drawn when nothing was reserved.
        // Instalments without an invoice group still print, without the invoice row.
        if (n_.duplicatas.empty() && !TemFatura()) return y;
        const double inicio = y;
        f.Titulo(0, y, QStringLiteral("FATURA / DUPLICATAS"));
        y += kAlturaTitulo;
        // The invoice itself (cobr/fat) on its own row, its instalments under it.
        if (TemFatura()) {
            using A = report::TAlignment;
            const double w = W_ / 4;
            f.Campo(0, y, w, kAlturaCampo, QStringLiteral("NÚMERO DA FATURA"), n_.fatNumero);
            f.Campo(w, y, w, kAlturaCampo, QStringLiteral("VALOR ORIGINAL"), n_.fatOriginal, A::Right);
            f.Campo(2 * w, y, w, kAlturaCampo, QStringLiteral("VALOR DO DESCONTO"), n_.fatDesconto, A::Right);
            f.Campo(3 * w, y, W_ - 3 * w, kAlturaCampo, QStringLiteral("VALOR LÍQUIDO"), n_.fatLiquido, A::Right);
            y += kAlturaCampo;
        }
        const int porLinha = DuplicatasPorLinha();
        const double w = W_ / porLinha;
        for (size_t i = 0; i < n_.duplicatas.size(); ++i) {
            const auto& d = n_.duplicatas[i];
            // The remainder gives the column and the whole division the row. In portrait the ninth
            // instalment, index 8, goes to column 1 of row 1. The division has to stay in
            // integers, or the boxes would step down the sheet one by one.
            const double x = double(i % size_t(porLinha)) * w;
            const double yy = y + double(i / size_t(porLinha)) * 8.5;
            f.Caixa(x, yy, w, 8.5);
            const QFont fonte = Fonte(6);
            f.Texto(x + 0.8, yy + 0.4, w - 1.6, QStringLiteral("Núm.: ") + d.numero, fonte);
            f.Texto(x + 0.8, yy + 3.0, w - 1.6, QStringLiteral("Venc.: ") + d.vencimento, fonte);
            f.Texto(x + 0.8, yy + 5.6, w - 1.6, QStringLiteral("Valor: R$ ") + d.valor, fonte);
        }
        // Advances by the reserved height, because y was not moved past the rows of instalments.
        return inicio + AlturaFatura();
    }

    double Imposto(Folha& f, double y) const {
        using A = report::TAlignment;
        f.Titulo(0, y, QStringLiteral("CÁLCULO DO IMPOSTO"));
        y += kAlturaTitulo;
        const double w = W_ / 7;
        const std::pair<QString, QString> linha1[] = {
            {QStringLiteral("BASE DE CÁLC. DO ICMS"), n_.vBC},      {QStringLiteral("VALOR DO ICMS"), n_.vICMS},
            {QStringLiteral("BASE DE CÁLC. ICMS S.T."), n_.vBCST},  {QStringLiteral("VALOR DO ICMS SUBST."), n_.vST},
            {QStringLiteral("V. IMP. IMPORTAÇÃO"), n_.vII},         {QStringLiteral("VALOR DO PIS"), n_.vPIS},
            {QStringLiteral("V. TOTAL PRODUTOS"), n_.vProd}};
        const std::pair<QString, QString> linha2[] = {
            {QStringLiteral("VALOR DO FRETE"), n_.vFrete},          {QStringLiteral("VALOR DO SEGURO"), n_.vSeg},
            {QStringLiteral("DESCONTO"), n_.vDesc},                 {QStringLiteral("OUTRAS DESPESAS"), n_.vOutro},
            {QStringLiteral("VALOR TOTAL IPI"), n_.vIPI},           {QStringLiteral("VALOR DA COFINS"), n_.vCOFINS},
            {QStringLiteral("V. TOTAL DA NOTA"), n_.vNF}};
        // The two lists have seven entries each and share the columns, so a field added to one
        // needs its pair in the other. Totals missing from the XML print as "0,00", and the total
        // of the note is the one value in bold.
        for (int i = 0; i < 7; ++i) {
            f.Campo(i * w, y, i == 6 ? W_ - 6 * w : w, kAlturaCampo, linha1[i].first, Moeda(linha1[i].second), A::Right);
            f.Campo(i * w, y + kAlturaCampo, i == 6 ? W_ - 6 * w : w, kAlturaCampo, linha2[i].first,
                    Moeda(linha2[i].second), A::Right, 7.5, i == 6);
        }
        return y + 2 * kAlturaCampo;
    }

    // Turns the freight code into its printed wording. A code outside the table prints as it came,
    // and an empty one stays blank. The texts are converted from UTF-8 because some carry accents.
    static QString FretePorConta(const QString& modFrete) {
        static const std::pair<const char*, const char*> codigos[] = {
            {"0", "0-Remetente (CIF)"},   {"1", "1-Destinatário (FOB)"},     {"2", "2-Terceiros"},
            {"3", "3-Próprio/Remetente"}, {"4", "4-Próprio/Destinatário"}, {"9", "9-Sem Transporte"}};
        for (const auto& [c, t] : codigos)
            if (modFrete == QLatin1String(c)) return QString::fromUtf8(t);
        return modFrete;
    }

    double Transporte(Folha& f, double y) const {
        using A = report::TAlignment;
        f.Titulo(0, y, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
        y += kAlturaTitulo;
        const double k = W_ / 200;
        const EnderecoDanfe& t = n_.transportador;
        f.Campo(0, y, 62 * k, kAlturaCampo, QStringLiteral("NOME / RAZÃO SOCIAL"), t.nome);
        f.Campo(62 * k, y, 32 * k, kAlturaCampo, QStringLiteral("FRETE POR CONTA"), FretePorConta(n_.modFrete));
        f.Campo(94 * k, y, 22 * k, kAlturaCampo, QStringLiteral("CÓDIGO ANTT"), n_.antt);
        f.Campo(116 * k, y, 22 * k, kAlturaCampo, QStringLiteral("PLACA DO VEÍCULO"), n_.placa);
        f.Campo(138 * k, y, 10 * k, kAlturaCampo, QStringLiteral("UF"), n_.placaUf);
        f.Campo(148 * k, y, W_ - 148 * k, kAlturaCampo, QStringLiteral("CNPJ / CPF"), t.documento);
        y += kAlturaCampo;
        f.Campo(0, y, 94 * k, kAlturaCampo, QStringLiteral("ENDEREÇO"), t.logradouro);
        f.Campo(94 * k, y, 44 * k, kAlturaCampo, QStringLiteral("MUNICÍPIO"), t.municipio);
        f.Campo(138 * k, y, 10 * k, kAlturaCampo, QStringLiteral("UF"), t.uf);
        f.Campo(148 * k, y, W_ - 148 * k, kAlturaCampo, QStringLiteral("INSCRIÇÃO ESTADUAL"), t.ie);
        y += kAlturaCampo;
        const double w = W_ / 6;
        f.Campo(0, y, w, kAlturaCampo, QStringLiteral("QUANTIDADE"), n_.qVol, A::Right);
        f.Campo(w, y, w, kAlturaCampo, QStringLiteral("ESPÉCIE"), n_.esp);
        f.Campo(2 * w, y, w, kAlturaCampo, QStringLiteral("MARCA"), n_.marca);
        f.Campo(3 * w, y, w, kAlturaCampo, QStringLiteral("NUMERAÇÃO"), n_.nVol);
        f.Campo(4 * w, y, w, kAlturaCampo, QStringLiteral("PESO BRUTO"), n_.pesoB, A::Right);
        f.Campo(5 * w, y, W_ - 5 * w, kAlturaCampo, QStringLiteral("PESO LÍQUIDO"), n_.pesoL, A::Right);
        return y + kAlturaCampo;
    }

    // Draws the frame, the headings and the items of one sheet. y is the top of the title and fim
    // the bottom of the frame; the column lines run down to fim, past the last item.
    void Itens(Folha& f, double y, double fim, const ConteudoFolha& c) const {
        f.Titulo(0, y, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
        y += kAlturaTitulo;
        f.Caixa(0, y, W_, fim - y);
        f.LinhaH(0, y + kAlturaCabecalhoItens, W_);
        double x = 0;
        const QFont cabecalho = Fonte(4.8);
        for (size_t i = 0; i < colunas_.size(); ++i) {
            const Coluna& col = colunas_[i];
            // A heading may take two lines; one of a single line is set lower so that it stays
            // centred in the 6 mm heading row.
            const QStringList t = Quebra(col.titulo, cabecalho, col.largura - 0.8).mid(0, 2);
            f.Linhas(x + 0.4, y + (t.size() == 1 ? 1.8 : 0.6), col.largura - 0.8, t, cabecalho, report::TAlignment::Center);
            if (i > 0) f.LinhaV(x, y, fim - y);
            x += col.largura;
        }
        double yy = y + kAlturaCabecalhoItens + kPaddingItem / 2;
        const QFont fonte = Fonte(6);
        for (int k = 0; k < c.itens; ++k) {
            const ItemDanfe& it = n_.itens[size_t(c.primeiroItem + k)];
            // In the order of colunas_, one value per column. The second is left empty because the
            // description spans several lines and is drawn apart. Adding or moving a column means
            // changing both lists.
            const QString valores[] = {it.codigo,      QString(),       it.ncm,        it.cst,
                                       it.cfop,        it.unidade,      it.quantidade, it.valorUnitario,
                                       it.valorTotal,  it.baseIcms,     it.valorIcms,  it.valorIpi,
                                       it.aliquotaIcms, it.aliquotaIpi};
            x = 0;
            for (size_t i = 0; i < colunas_.size(); ++i) {
                const Coluna& col = colunas_[i];
                if (i == 1) {
                    QStringList linhas = linhasDescricao(it);
                    // A description taller than the room left is cut at the sheet's end.
                    const int cabem = std::max(1, int((fim - yy) / AlturaLinha(fonte)));
                    f.Linhas(x + 0.6, yy, col.largura - 1.2, linhas.mid(0, cabem), fonte);
                } else if (i == 0) {
                    // Long product codes wrap within their column.
                    f.Linhas(x + 0.6, yy, col.largura - 1.2, Quebra(valores[i], fonte, col.largura - 1.2).mid(0, 1), fonte,
                             col.alinhamento);
                } else {
                    f.Texto(x + 0.6, yy, col.largura - 1.2, valores[i], fonte, col.alinhamento);
                }
                x += col.largura;
            }
            // Moves on by the height measured in advance and not by the lines drawn, which keeps
            // the rows in step with the pagination.
            yy += alturas_[size_t(c.primeiroItem + k)];
            // The rule falls in the middle of the padding between two items. The last item has
            // none, since the frame or the blank space closes it.
            if (k + 1 < c.itens) f.LinhaH(0, yy - kPaddingItem / 2, W_, 0.1);
        }
    }

    // Starts at the y that Desenha computed from the height function of the same name, so the
    // blocks here must add up to that height for the last box to end inside the sheet.
    void RodapePrimeira(Folha& f, double y) const {
        if (n_.temIssqn) {
            f.Titulo(0, y, QStringLiteral("CÁLCULO DO ISSQN"));
            y += kAlturaTitulo;
            const double w = W_ / 4;
            using A = report::TAlignment;
            f.Campo(0, y, w, kAlturaCampo, QStringLiteral("INSCRIÇÃO MUNICIPAL"), n_.emitIM);
            f.Campo(w, y, w, kAlturaCampo, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), Moeda(n_.vServ), A::Right);
            f.Campo(2 * w, y, w, kAlturaCampo, QStringLiteral("BASE DE CÁLCULO DO ISSQN"), Moeda(n_.vBCISS), A::Right);
            f.Campo(3 * w, y, W_ - 3 * w, kAlturaCampo, QStringLiteral("VALOR DO ISSQN"), Moeda(n_.vISS), A::Right);
            y += kAlturaCampo;
        }
        y += 0.5;
        f.Titulo(0, y, QStringLiteral("DADOS ADICIONAIS"));
        y += kAlturaTitulo;
        const double wCpl = LarguraInfCpl();
        const double h = AlturaBoxAdicionais();
        f.Caixa(0, y, wCpl, h);
        f.Texto(0.8, y + 0.3, wCpl - 1.6, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), Fonte(4.8));
        QStringList linhas = linhasCpl_.mid(0, kLinhasAdicionais);
        // The wrapped line has no room reserved for this notice, so Texto shrinks the whole line
        // or, at the smallest size, cuts its end.
        if (linhasCpl_.size() > kLinhasAdicionais && !linhas.isEmpty())
            linhas.last() = linhas.last() + QStringLiteral(" (continua na próxima folha)");
        f.Linhas(0.8, y + 2.4, wCpl - 1.6, linhas, Fonte(6.5));
        f.Caixa(wCpl, y, W_ - wCpl, h);
        // The box gets its caption and nothing else; the text of infAdFisco prints in the box on
        // the left with the rest of the additional data.
        f.Texto(wCpl + 0.8, y + 0.3, W_ - wCpl - 1.6, QStringLiteral("RESERVADO AO FISCO"), Fonte(4.8));
    }

    void AdicionaisContinuacao(Folha& f, double y, const ConteudoFolha& c) const {
        f.Titulo(0, y, QStringLiteral("DADOS ADICIONAIS (CONTINUAÇÃO)"));
        y += kAlturaTitulo;
        const double h = 2.4 + c.linhasAdicionais * AlturaLinha(Fonte(6.5)) + 0.8;
        f.Caixa(0, y, W_, h);
        f.Texto(0.8, y + 0.3, W_ - 1.6, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), Fonte(4.8));
        // The lines were wrapped for the narrower box of the first sheet, so they fit here without
        // being wrapped again, and the count made in Pagina holds.
        f.Linhas(0.8, y + 2.4, W_ - 1.6, linhasCpl_.mid(c.primeiraLinhaAdicional, c.linhasAdicionais), Fonte(6.5));
    }
};

QString Indice(const QString& valor, int casas) {
    return valor.isEmpty() ? QString() : Num(valor, casas);
}

}  // namespace

// ---- Reading the note ---------------------------------------------------------------------------------

DanfeNFe::DanfeNFe(const QString& xml) : nota_(std::make_unique<NotaDanfe>()) {
    // Any check below that fails throws, and since this is the constructor no DanfeNFe exists
    // afterwards. The drawing methods can therefore assume a note that passed them all.
    if (xml.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("XML da NF-e não informado."));
    QDomDocument doc;
    QString erro;
    int linha = 0, coluna = 0;
    if (!doc.setContent(xml, &erro, &linha, &coluna))
        throw EspdNFe(QStringLiteral("XML da NF-e danificado (linha %1, coluna %2: %3): a DANFE não foi gerada.")
                          .arg(linha)
                          .arg(coluna)
                          .arg(erro));
    const QDomElement raiz = doc.documentElement();
    // Accepts the bare NFe as well as one wrapped with its protocol. The protocol is looked up
    // under the root, so a bare NFe counts as having none and passes only in the forms of emission
    // accepted without it.
    const QDomElement nfe = raiz.tagName() == QLatin1String("NFe") ? raiz : raiz.firstChildElement(QStringLiteral("NFe"));
    const QDomElement inf = nfe.firstChildElement(QStringLiteral("infNFe"));
    if (inf.isNull()) throw EspdNFe(QStringLiteral("O XML informado não contém uma NF-e (infNFe): a DANFE não foi gerada."));
    NotaDanfe& n = *nota_;
    // The Id is the key with "NFe" in front, so dropping three characters leaves the 44 digits.
    n.chave = inf.attribute(QStringLiteral("Id")).mid(3);
    const QDomElement ide = inf.firstChildElement(QStringLiteral("ide"));
    n.modelo = Txt(ide, QStringLiteral("mod"));
    // The key carries the model too (digits 21 and 22).
    if (n.modelo.isEmpty() && n.chave.size() == 44) n.modelo = n.chave.mid(20, 2);
    if (n.modelo != QLatin1String("55"))
        throw EspdNFe(QStringLiteral("O documento %1 não é uma NF-e modelo 55 (modelo %2).").arg(n.chave, n.modelo));
    n.serie = Txt(ide, QStringLiteral("serie"));
    n.numero = Txt(ide, QStringLiteral("nNF"));
    n.natOp = Txt(ide, QStringLiteral("natOp"));
    n.tpNF = Txt(ide, QStringLiteral("tpNF"));
    n.tpImp = Txt(ide, QStringLiteral("tpImp"));
    n.tpEmis = Txt(ide, QStringLiteral("tpEmis"));
    n.tpAmb = Txt(ide, QStringLiteral("tpAmb"));
    // The note's moments print on the clock of the issuer's state, whatever offset each was written in.
    const QString fusoEmitente = rtl::FusoDoCodigoUF(
        Txt(ide, QStringLiteral("cUF")).isEmpty() ? n.chave.left(2) : Txt(ide, QStringLiteral("cUF")));
    const auto noFuso = [&fusoEmitente](const QString& dh) {
        const QDateTime instante = rtl::InstanteDoTexto(dh, fusoEmitente);
        // A moment that cannot be read, an absent one included, is kept as it was written. Data
        // and Hora then cut it by position and give a blank if it is too short.
        return instante.isValid() ? rtl::DataHoraComFuso(instante, fusoEmitente) : dh;
    };
    n.dhEmi = noFuso(Txt(ide, QStringLiteral("dhEmi")));
    n.dhSaiEnt = noFuso(Txt(ide, QStringLiteral("dhSaiEnt")));

    // Only what the authority authorised prints as valid.
    const QDomElement prot = raiz.firstChildElement(QStringLiteral("protNFe")).firstChildElement(QStringLiteral("infProt"));
    const QString cStat = Txt(prot, QStringLiteral("cStat"));
    // The number that identifies the note in the messages, with the key in its place when the XML
    // has no number.
    const QString numero = n.numero.isEmpty() ? n.chave : n.numero;
    if (!prot.isNull()) {
        // A protocol of another note would lend its authorisation to this one, so the keys must
        // match before the status is looked at.
        if (Txt(prot, QStringLiteral("chNFe")) != n.chave)
            throw EspdNFe(QStringLiteral("O protocolo do XML não é da NF-e %1: a DANFE não foi gerada.").arg(n.chave));
        static const QStringList denegadas{QStringLiteral("110"), QStringLiteral("205"), QStringLiteral("301"),
                                           QStringLiteral("302"), QStringLiteral("303")};
        // Denied and cancelled notes are picked out first to give their own reason. The test for
        // 100 or 150 that follows would refuse them too, but with the general message.
        if (denegadas.contains(cStat))
            throw EspdNFe(QStringLiteral("NF-e %1 com uso denegado (%2 - %3): a DANFE não é impressa.")
                              .arg(numero, cStat, Txt(prot, QStringLiteral("xMotivo"))));
        if (cStat == QLatin1String("101") || cStat == QLatin1String("151"))
            throw EspdNFe(QStringLiteral("NF-e %1 cancelada: a DANFE não é impressa.").arg(numero));
        if (cStat != QLatin1String("100") && cStat != QLatin1String("150"))
            throw EspdNFe(QStringLiteral("NF-e %1 não autorizada (%2 - %3): a DANFE não é impressa.")
                              .arg(numero, cStat, Txt(prot, QStringLiteral("xMotivo"))));
        n.protocolo = Txt(prot, QStringLiteral("nProt"));
        n.dhProtocolo = noFuso(Txt(prot, QStringLiteral("dhRecbto")));
    } else {
        // FS, EPEC and FS-DA print before the authorisation: the DANFE carries the note meanwhile.
        static const QStringList antesDaAutorizacao{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")};
        // An ordinary note and the SVC ones (tpEmis 6 and 7) need the protocol, because there an
        // authority has to answer before the DANFE is printed.
        if (!antesDaAutorizacao.contains(n.tpEmis))
            throw EspdNFe(QStringLiteral("NF-e %1 sem protocolo de autorização de uso no XML: a DANFE não é impressa.")
                              .arg(numero));
    }
    // A cancellation event carried with the note.
    const QDomNodeList eventos = raiz.elementsByTagName(QStringLiteral("infEvento"));
    for (int i = 0; i < eventos.size(); ++i) {
        const QDomElement e = eventos.at(i).toElement();
        if (Txt(e, QStringLiteral("tpEvento")) == QLatin1String("110111")) {
            const QDomElement ret = raiz.elementsByTagName(QStringLiteral("retEvento")).at(0).toElement();
            const QString st = Txt(ret, QStringLiteral("infEvento/cStat"));
            if (st == QLatin1String("135") || st == QLatin1String("155"))
                throw EspdNFe(QStringLiteral("NF-e %1 cancelada: a DANFE não é impressa.").arg(numero));
        }
    }

    const QDomElement emitente = inf.firstChildElement(QStringLiteral("emit"));
    n.emitente = EnderecoDe(emitente, emitente.firstChildElement(QStringLiteral("enderEmit")));
    n.emitIEST = Txt(emitente, QStringLiteral("IEST"));
    n.emitIM = Txt(emitente, QStringLiteral("IM"));
    n.crt = Txt(emitente, QStringLiteral("CRT"));
    const QDomElement dest = inf.firstChildElement(QStringLiteral("dest"));
    n.dest = EnderecoDe(dest, dest.firstChildElement(QStringLiteral("enderDest")));
    for (auto [tag, tem, local] : {std::tuple{"retirada", &n.temRetirada, &n.retirada},
                                   std::tuple{"entrega", &n.temEntrega, &n.entrega}}) {
        const QDomElement e = inf.firstChildElement(QString::fromLatin1(tag));
        *tem = !e.isNull();
        // These groups keep the name, document and address side by side in one element, so it is
        // passed as both arguments.
        if (*tem) *local = EnderecoDe(e, e);
    }

    const QDomElement cobr = inf.firstChildElement(QStringLiteral("cobr"));
    const QDomElement fat = cobr.firstChildElement(QStringLiteral("fat"));
    // Filled only when the group exists: Moeda turns a missing value into "0,00", and without this
    // test a note with no invoice would get an invoice row of zeros.
    if (!fat.isNull()) {
        n.fatNumero = Txt(fat, QStringLiteral("nFat"));
        // A value the invoice leaves out prints as zero beside the ones it gives.
        n.fatOriginal = Moeda(Txt(fat, QStringLiteral("vOrig")));
        n.fatDesconto = Moeda(Txt(fat, QStringLiteral("vDesc")));
        n.fatLiquido = Moeda(Txt(fat, QStringLiteral("vLiq")));
    }
    // Instalments are kept in the order of the XML, with the due date and value already in their
    // printed form.
    for (QDomElement d = cobr.firstChildElement(QStringLiteral("dup")); !d.isNull(); d = d.nextSiblingElement(QStringLiteral("dup")))
        n.duplicatas.push_back({Txt(d, QStringLiteral("nDup")), Data(Txt(d, QStringLiteral("dVenc"))),
                                Moeda(Txt(d, QStringLiteral("vDup")))});

    const QDomElement tot = Filho(inf, QStringLiteral("total/ICMSTot"));
    n.vBC = Txt(tot, QStringLiteral("vBC"));
    n.vICMS = Txt(tot, QStringLiteral("vICMS"));
    n.vBCST = Txt(tot, QStringLiteral("vBCST"));
    n.vST = Txt(tot, QStringLiteral("vST"));
    n.vII = Txt(tot, QStringLiteral("vII"));
    n.vPIS = Txt(tot, QStringLiteral("vPIS"));
    n.vProd = Txt(tot, QStringLiteral("vProd"));
    n.vFrete = Txt(tot, QStringLiteral("vFrete"));
    n.vSeg = Txt(tot, QStringLiteral("vSeg"));
    n.vDesc = Txt(tot, QStringLiteral("vDesc"));
    n.vOutro = Txt(tot, QStringLiteral("vOutro"));
    n.vIPI = Txt(tot, QStringLiteral("vIPI"));
    n.vCOFINS = Txt(tot, QStringLiteral("vCOFINS"));
    n.vNF = Txt(tot, QStringLiteral("vNF"));
    const QDomElement iss = Filho(inf, QStringLiteral("total/ISSQNtot"));
    // Set by the presence of the group and not by its values, so a group of zeros still gets its
    // block on the first sheet.
    n.temIssqn = !iss.isNull();
    n.vServ = Txt(iss, QStringLiteral("vServ"));
    n.vBCISS = Txt(iss, QStringLiteral("vBC"));
    n.vISS = Txt(iss, QStringLiteral("vISS"));

    const QDomElement transp = inf.firstChildElement(QStringLiteral("transp"));
    n.modFrete = Txt(transp, QStringLiteral("modFrete"));
    const QDomElement transporta = transp.firstChildElement(QStringLiteral("transporta"));
    // The carrier's address is a single text, xEnder, and has no parts to join, so the fields are
    // filled here without EnderecoDe. The district, CEP and phone stay empty, and the transport
    // block does not print them.
    n.transportador.documento = DocumentoDe(transporta);
    n.transportador.nome = Txt(transporta, QStringLiteral("xNome"));
    n.transportador.ie = Txt(transporta, QStringLiteral("IE"));
    n.transportador.logradouro = Txt(transporta, QStringLiteral("xEnder"));
    n.transportador.municipio = Txt(transporta, QStringLiteral("xMun"));
    n.transportador.uf = Txt(transporta, QStringLiteral("UF"));
    const QDomElement veiculo = transp.firstChildElement(QStringLiteral("veicTransp"));
    n.placa = Txt(veiculo, QStringLiteral("placa"));
    n.placaUf = Txt(veiculo, QStringLiteral("UF"));
    n.antt = Txt(veiculo, QStringLiteral("RNTC"));
    // The volumes block holds one line: the quantities and weights of every volume added, the first one's
    // kind, brand and numbering.
    double qVol = 0, pesoB = 0, pesoL = 0;
    // The flags tell a weight that was not given, which stays blank, from one given as zero.
    // Volumes of 10.5 and 4.25 print as "14,750"; a volume without the weight adds zero to the
    // sum.
    bool temVol = false, temPesoB = false, temPesoL = false;
    for (QDomElement v = transp.firstChildElement(QStringLiteral("vol")); !v.isNull(); v = v.nextSiblingElement(QStringLiteral("vol"))) {
        if (!temVol) {
            n.esp = Txt(v, QStringLiteral("esp"));
            n.marca = Txt(v, QStringLiteral("marca"));
            n.nVol = Txt(v, QStringLiteral("nVol"));
        }
        temVol = true;
        qVol += Txt(v, QStringLiteral("qVol")).toDouble();
        if (!Txt(v, QStringLiteral("pesoB")).isEmpty()) temPesoB = true;
        if (!Txt(v, QStringLiteral("pesoL")).isEmpty()) temPesoL = true;
        pesoB += Txt(v, QStringLiteral("pesoB")).toDouble();
        pesoL += Txt(v, QStringLiteral("pesoL")).toDouble();
    }
    if (temVol) n.qVol = Brasil().toString(qVol, 'f', 0);
    if (temPesoB) n.pesoB = Brasil().toString(pesoB, 'f', 3);
    if (temPesoL) n.pesoL = Brasil().toString(pesoL, 'f', 3);

    for (QDomElement det = inf.firstChildElement(QStringLiteral("det")); !det.isNull();
         det = det.nextSiblingElement(QStringLiteral("det"))) {
        ItemDanfe it;
        const QDomElement prod = det.firstChildElement(QStringLiteral("prod"));
        it.codigo = Txt(prod, QStringLiteral("cProd"));
        it.descricao = Txt(prod, QStringLiteral("xProd"));
        it.adicional = Txt(det, QStringLiteral("infAdProd"));
        // The bar is taken as a line break here as well as in the note's additional information.
        it.adicional.replace(QLatin1Char('|'), QLatin1Char('\n'));
        it.ncm = Txt(prod, QStringLiteral("NCM"));
        it.cfop = Txt(prod, QStringLiteral("CFOP"));
        it.unidade = Txt(prod, QStringLiteral("uCom"));
        // Quantity and unit price print with four decimals, and further ones are rounded: a price
        // of 0.123456 shows as "0,1235". The total is taken from the XML and not recomputed from
        // the two.
        it.quantidade = Num(Txt(prod, QStringLiteral("qCom")), 4);
        it.valorUnitario = Num(Txt(prod, QStringLiteral("vUnCom")), 4);
        it.valorTotal = Num(Txt(prod, QStringLiteral("vProd")), 2);
        const QDomElement imposto = det.firstChildElement(QStringLiteral("imposto"));
        // The group inside ICMS has a name that varies with the taxation, so the first child is
        // taken whatever it is called. An item without ICMS, such as a service, leaves these
        // columns blank.
        const QDomElement icms = imposto.firstChildElement(QStringLiteral("ICMS")).firstChildElement();
        if (!icms.isNull()) {
            const QString cst = Txt(icms, QStringLiteral("CST"));
            // The origin digit comes in front of the code: origin 0 with CST 00 prints "000", and
            // with CSOSN 102 it prints "0102".
            it.cst = Txt(icms, QStringLiteral("orig")) + (cst.isEmpty() ? Txt(icms, QStringLiteral("CSOSN")) : cst);
            it.baseIcms = Num(Txt(icms, QStringLiteral("vBC")).isEmpty() ? QStringLiteral("0") : Txt(icms, QStringLiteral("vBC")), 2);
            it.valorIcms = Num(Txt(icms, QStringLiteral("vICMS")).isEmpty() ? QStringLiteral("0") : Txt(icms, QStringLiteral("vICMS")), 2);
            it.aliquotaIcms = Indice(Txt(icms, QStringLiteral("pICMS")), 2);
        }
        const QDomElement ipi = Filho(imposto, QStringLiteral("IPI/IPITrib"));
        // An item without IPI shows a value of "0,00" but a blank rate, since Indice leaves an
        // empty text empty.
        it.valorIpi = Num(Txt(ipi, QStringLiteral("vIPI")).isEmpty() ? QStringLiteral("0") : Txt(ipi, QStringLiteral("vIPI")), 2);
        it.aliquotaIpi = Indice(Txt(ipi, QStringLiteral("pIPI")), 2);
        n.itens.push_back(it);
    }
    const QDomElement adic = inf.firstChildElement(QStringLiteral("infAdic"));
    n.infCpl = Txt(adic, QStringLiteral("infCpl"));
    n.infAdFisco = Txt(adic, QStringLiteral("infAdFisco"));
}

DanfeNFe::~DanfeNFe() = default;

QString DanfeNFe::Chave() const {
    return nota_->chave;
}

// What the note itself asks for: tpImp 2 is landscape, and other values, an empty one included,
// mean portrait. It is a suggestion to the caller; Monta follows the orientation it is given.
TOrientacaoDanfe DanfeNFe::OrientacaoDaNota() const {
    return nota_->tpImp == QLatin1String("2") ? TOrientacaoDanfe::Paisagem : TOrientacaoDanfe::Retrato;
}

void DanfeNFe::Monta(report::Report& r, TOrientacaoDanfe orientacao) const {
    // The layout is finished here, with its own copy of the note, and the closure below keeps it
    // alive. The report can be generated after this DanfeNFe is destroyed.
    auto desenho = std::make_shared<Desenho>(*nota_, orientacao, Logotipo);
    r.Name = QStringLiteral("DANFE");
    r.Title = QStringLiteral("DANFE_") + nota_->chave;
    r.Page = report::PageSetup{};
    r.Page.Orientation =
        orientacao == TOrientacaoDanfe::Paisagem ? report::TOrientation::Landscape : report::TOrientation::Portrait;
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = kMargem;
    r.Detail.Clear();
    // The band fills the whole usable height, so each record of the pipeline takes one page.
    r.Detail.Height = desenho->H_;
    auto folhas = std::make_unique<PipelineFolhas>(int(desenho->folhas.size()));
    // The pointer is taken before the move because the closure still needs the cursor once the
    // report has the pipeline. It is good only while that pipeline lives, so the pipeline and
    // BeforePrint have to be replaced together.
    PipelineFolhas* cursor = folhas.get();
    r.SetDataPipeline(std::move(folhas));
    // Runs once for each sheet, when the cursor already stands on it, and fills the band from that
    // index.
    r.Detail.BeforePrint = [desenho, cursor](report::Band& banda) { desenho->Desenha(banda, cursor->Atual()); };
}

report::Document DanfeNFe::Documento(TOrientacaoDanfe orientacao) const {
    report::Report r;
    Monta(r, orientacao);
    return r.Generate();
}

void DanfeNFe::GravaPdf(const QString& arquivoPdf, TOrientacaoDanfe orientacao) const {
    Documento(orientacao).WritePdf(arquivoPdf);
}

// Finds the model by searching the text, without parsing, so it also answers for XML that would
// not load. The first mod after the opening of ide counts, across line breaks; failing that,
// digits 21 and 22 of the key in the Id are used. Returns 0 when neither is found.
int ModeloDocumentoFiscal(const QString& xml) {
    static const QRegularExpression mod(QStringLiteral("<ide>.*?<mod>(\\d+)</mod>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const auto m = mod.match(xml);
    if (m.hasMatch()) return m.captured(1).toInt();
    static const QRegularExpression id(QStringLiteral("Id=\"NFe(\\d{44})\""));
    return id.match(xml).captured(1).mid(20, 2).toInt();
}

// Chooses the orientation from the name of a print model. No model, or one of the defaults in
// padroes, leaves the choice to the note; otherwise the file name decides, and a name that says
// neither also falls back to the note.
TOrientacaoDanfe OrientacaoDoModelo(const QString& modelo, const QStringList& padroes, TOrientacaoDanfe daNota) {
    const QString m = modelo.trimmed();
    if (m.isEmpty()) return daNota;
    // Lets paths compare equal despite letter case, outer blanks and the kind of slash. The
    // forward slash is also needed by QFileInfo, which does not split at a backslash on every
    // platform.
    auto normaliza = [](QString s) { return s.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/')).toLower(); };
    for (const QString& padrao : padroes)
        if (!padrao.trimmed().isEmpty() && normaliza(m) == normaliza(padrao)) return daNota;
    // Only the file name is searched, so a folder called "paisagem" has no effect.
    // "Modelos\DanfePaisagem" is reduced to "danfepaisagem" and gives landscape. If a name held
    // both words, landscape would win, being tested first.
    const QString nome = QFileInfo(normaliza(m)).fileName();
    if (nome.contains(QLatin1String("paisagem"))) return TOrientacaoDanfe::Paisagem;
    if (nome.contains(QLatin1String("retrato"))) return TOrientacaoDanfe::Retrato;
    return daNota;
}

}  // namespace edocs
