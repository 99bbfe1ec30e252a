/*
 * Turns a report layout into line-based text and back again. SalvaTemplate writes a REPORT line, a
 * PAGE line and then the bands, each followed by what it contains. CarregaTemplate gives the text
 * to Leitor, which splits a line into a word and its attributes, applies it to a scratch report
 * and remembers the open band and sub-report so that later lines attach to them. Writer and reader
 * have to agree: a value the writer leaves out must equal the default the reader fills in. Bad
 * input ends in an rtl::Exception carrying the line number.
 */
#include "platform/report/Template.h"

#include <QBuffer>
#include <QStringList>
#include <functional>
#include <set>
#include <vector>

#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"

namespace report {

namespace {

// ---- Writing ----------------------------------------------------------------------------------------

QString Aspas(const QString& texto) {
    // Quotes a text so that it stays on one line and LeInstrucao can undo it: say "hi" becomes
    // "say ""hi""". Carriage returns are dropped and do not come back on loading.
    QString r = QStringLiteral("\"");
    for (QChar c : texto) {
        // A backslash must be doubled because the reader takes backslash plus n as a line break;
        // otherwise C:\new would come back split after the colon. Real line breaks need that
        // escape because Executa cuts the text at line breaks before quotes are considered.
        if (c == QLatin1Char('"'))
            r += QStringLiteral("\"\"");
        else if (c == QLatin1Char('\\'))
            r += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            continue;
        else
            r += c;
    }
    return r + QLatin1Char('"');
}

QString Numero(double v) {
    return QString::number(v, 'g', 12);
}

// These strings must match the ALIGN choices in Leitor::Comuns. A value without its own case is
// written as Left.
const char* NomeAlinhamento(TAlignment a) {
    switch (a) {
        case TAlignment::Center:
            return "Center";
        case TAlignment::Right:
            return "Right";
        default:
            return "Left";
    }
}

// Serves both directions: the writer prints the name and the BAND branch of Trata compares against
// it. Changing a string therefore makes templates saved earlier unreadable.
const char* NomeBanda(TBandKind k) {
    switch (k) {
        case TBandKind::Title:
            return "Title";
        case TBandKind::PageHeader:
            return "PageHeader";
        case TBandKind::ColumnHeader:
            return "ColumnHeader";
        case TBandKind::Summary:
            return "Summary";
        case TBandKind::PageFooter:
            return "PageFooter";
        default:
            return "Detail";
    }
}

// A new kind needs a case here and an entry in the SYSDATA list of Trata; with neither it is saved
// as DateTime.
const char* NomeSysData(TSysDataKind k) {
    switch (k) {
        case TSysDataKind::Date:
            return "Date";
        case TSysDataKind::Time:
            return "Time";
        case TSysDataKind::PageNumber:
            return "PageNumber";
        case TSysDataKind::PageCount:
            return "PageCount";
        case TSysDataKind::PageNofM:
            return "PageNofM";
        default:
            return "DateTime";
    }
}

const char* NomeShape(TShapeKind k) {
    switch (k) {
        case TShapeKind::VerticalLine:
            return "VerticalLine";
        case TShapeKind::Rectangle:
            return "Rectangle";
        default:
            return "HorizontalLine";
    }
}

const char* NomeBarras(TBarCodeKind k) {
    switch (k) {
        case TBarCodeKind::Int2of5:
            return "Int2of5";
        case TBarCodeKind::QRCode:
            return "QRCode";
        default:
            return "Code128";
    }
}

const char* NomeNivel(TQRLevel n) {
    switch (n) {
        case TQRLevel::L:
            return "L";
        case TQRLevel::Q:
            return "Q";
        case TQRLevel::H:
            return "H";
        default:
            return "M";
    }
}

// Attributes that come back as the reader's default are left out. A visible, left-aligned,
// transparent black label L1 in plain Arial 10 at 5,2 sized 40 by 6 gives just Name="L1" Left=5
// Top=2 Width=40 Height=6 Size=10.
QString Comuns(const Element& e) {
    QString s = QStringLiteral(" Name=") + Aspas(e.Name) + QStringLiteral(" Left=") + Numero(e.Left) +
                QStringLiteral(" Top=") + Numero(e.Top) + QStringLiteral(" Width=") + Numero(e.Width) +
                QStringLiteral(" Height=") + Numero(e.Height);
    if (!e.Visible) s += QStringLiteral(" Visible=0");
    // Without a Font attribute the reader leaves the family the new element starts with.
    if (e.Font.family() != QLatin1String("Arial")) s += QStringLiteral(" Font=") + Aspas(e.Font.family());
    s += QStringLiteral(" Size=") + Numero(e.Font.pointSizeF());
    if (e.Font.bold()) s += QStringLiteral(" Bold=1");
    if (e.Font.italic()) s += QStringLiteral(" Italic=1");
    if (e.Alignment != TAlignment::Left)
        s += QStringLiteral(" Align=") + QLatin1String(NomeAlinhamento(e.Alignment));
    if (e.Color != QColor(Qt::black)) s += QStringLiteral(" Color=") + e.Color.name();
    // The background colour is stored only when it is painted, so a transparent element loads with
    // white whatever it held before.
    if (!e.Transparent) s += QStringLiteral(" Transparent=0 BackColor=") + e.BackColor.name();
    return s;
}

// One line per element, in the order of Elements(). The reader adds them in the order of the
// lines.
void EscreveElementos(QStringList& linhas, const Band& b) {
    for (const auto& pe : b.Elements()) {
        const Element* e = pe.get();
        if (auto* l = dynamic_cast<const Label*>(e)) {
            linhas << QStringLiteral("LABEL") + Comuns(*l) + QStringLiteral(" Caption=") + Aspas(l->Caption) +
                          (l->WordWrap ? QStringLiteral(" WordWrap=1") : QString());
        } else if (auto* t = dynamic_cast<const DBText*>(e)) {
            QString s =
                QStringLiteral("DBTEXT") + Comuns(*t) + QStringLiteral(" Field=") + Aspas(t->DataField);
            // The name is stored, not the pointer; PipelinePorNome finds the pipeline again on
            // loading, and no name gives a null pointer.
            if (!t->DataPipelineName.isEmpty())
                s += QStringLiteral(" Pipeline=") + Aspas(t->DataPipelineName);
            if (!t->DisplayFormat.isEmpty()) s += QStringLiteral(" Format=") + Aspas(t->DisplayFormat);
            linhas << s;
        } else if (auto* m = dynamic_cast<const Memo*>(e)) {
            QString s = QStringLiteral("MEMO") + Comuns(*m);
            if (!m->DataField.isEmpty()) s += QStringLiteral(" Field=") + Aspas(m->DataField);
            // The lines are joined into one value and Aspas escapes the breaks, so the lines a and
            // b become Text="a\nb" on a single template line. The reader splits it again at the
            // breaks.
            if (!m->Lines.isEmpty()) s += QStringLiteral(" Text=") + Aspas(m->Lines.join(QLatin1Char('\n')));
            if (!m->Stretch) s += QStringLiteral(" Stretch=0");
            linhas << s;
        } else if (auto* d = dynamic_cast<const SysData*>(e)) {
            QString s = QStringLiteral("SYSDATA") + Comuns(*d) + QStringLiteral(" Kind=") +
                        QLatin1String(NomeSysData(d->Kind));
            if (!d->Text.isEmpty()) s += QStringLiteral(" Text=") + Aspas(d->Text);
            if (!d->DisplayFormat.isEmpty()) s += QStringLiteral(" Format=") + Aspas(d->DisplayFormat);
            linhas << s;
        } else if (auto* f = dynamic_cast<const Shape*>(e)) {
            linhas << QStringLiteral("SHAPE") + Comuns(*f) + QStringLiteral(" Kind=") +
                          QLatin1String(NomeShape(f->Kind)) + QStringLiteral(" Pen=") + Numero(f->PenWidth);
        } else if (auto* c = dynamic_cast<const BarCode*>(e)) {
            QString s = QStringLiteral("BARCODE") + Comuns(*c);
            // Code128 and level M are the reader's fallbacks, so a plain bar code carries neither
            // Kind nor Level.
            if (c->Kind != TBarCodeKind::Code128)
                s += QStringLiteral(" Kind=") + QLatin1String(NomeBarras(c->Kind));
            if (c->QRLevel != TQRLevel::M)
                s += QStringLiteral(" Level=") + QLatin1String(NomeNivel(c->QRLevel));
            if (!c->DataField.isEmpty()) s += QStringLiteral(" Field=") + Aspas(c->DataField);
            if (!c->Text.isEmpty()) s += QStringLiteral(" Text=") + Aspas(c->Text);
            linhas << s;
        } else if (auto* i = dynamic_cast<const Image*>(e)) {
            QString s = QStringLiteral("IMAGE") + Comuns(*i);
            if (!i->Stretch) s += QStringLiteral(" Stretch=0");
            if (!i->KeepAspect) s += QStringLiteral(" KeepAspect=0");
            // The picture travels inside the line as PNG in base64. That alphabet has no quotes,
            // backslashes or line breaks, so Aspas only adds the outer quotes.
            if (!i->Picture.isNull()) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                i->Picture.save(&buffer, "PNG");
                s += QStringLiteral(" Picture=") + Aspas(QString::fromLatin1(png.toBase64()));
            }
            linhas << s;
        }
        // Calculated texts are code, which a template does not carry.
    }
}

// Writes a main band as BAND or a sub-report's band as SUBBAND, depending on palavra, then its
// elements, then its sub-reports. It calls itself for the three bands of each sub-report.
void EscreveBanda(QStringList& linhas, const Band& b, const QString& palavra, const QString& tipo) {
    // A band with no height and no content leaves no line. Height alone is enough to keep it,
    // since an empty band can still serve as spacing.
    if (b.Height <= 0 && b.Elements().empty() && b.SubReports().empty()) return;
    QString s = palavra + QStringLiteral(" Kind=") + tipo + QStringLiteral(" Height=") + Numero(b.Height);
    if (!b.Visible) s += QStringLiteral(" Visible=0");
    if (b.NewPage) s += QStringLiteral(" NewPage=1");
    if (!b.PrintOnFirstPage) s += QStringLiteral(" FirstPage=0");
    linhas << s;
    // The elements follow their band's line directly because the reader attaches them to the band
    // opened last.
    EscreveElementos(linhas, b);
    for (const auto& sub : b.SubReports()) {
        QString cab = QStringLiteral("SUBREPORT Name=") + Aspas(sub->Name);
        if (!sub->DataPipelineName.isEmpty())
            cab += QStringLiteral(" Pipeline=") + Aspas(sub->DataPipelineName);
        if (!sub->Visible) cab += QStringLiteral(" Visible=0");
        linhas << cab;
        EscreveBanda(linhas, sub->Header, QStringLiteral("SUBBAND"), QStringLiteral("Header"));
        EscreveBanda(linhas, sub->Detail, QStringLiteral("SUBBAND"), QStringLiteral("Detail"));
        EscreveBanda(linhas, sub->Footer, QStringLiteral("SUBBAND"), QStringLiteral("Footer"));
        // The closing word is required: it sends the reader back to the main band, and Executa
        // rejects a text that ends without it.
        linhas << QStringLiteral("ENDSUBREPORT");
    }
}

// ---- Reading ----------------------------------------------------------------------------------------

struct Instrucao {
    // Converted to upper case by LeInstrucao, so Trata compares with upper-case words only and
    // Label or label in a text work equally.
    QString palavra;
    std::map<QString, QString> atributos;  // names in upper case
};

// The noreturn mark lets functions such as Escolha and PipelinePorNome end with this call instead
// of a return value.
[[noreturn]] void Erro(int linha, const QString& texto) {
    throw rtl::Exception(QStringLiteral("Template, linha %1: %2").arg(linha).arg(texto));
}

// Splits one line into its word and Name=value pairs. For example, Label Left=5 Caption="a b"
// gives LABEL with LEFT as 5 and CAPTION as a b. It checks the form only; whether the names make
// sense is decided later by Trata and Executa.
Instrucao LeInstrucao(const QString& linha, int numero) {
    Instrucao r;
    qsizetype i = 0;
    const qsizetype n = linha.size();
    auto pulaEspacos = [&] {
        while (i < n && linha[i].isSpace()) ++i;
    };
    pulaEspacos();
    while (i < n && !linha[i].isSpace()) r.palavra += linha[i++];
    r.palavra = r.palavra.toUpper();
    for (;;) {
        pulaEspacos();
        if (i >= n) break;
        QString nome;
        while (i < n && linha[i] != QLatin1Char('=') && !linha[i].isSpace()) nome += linha[i++];
        // The equals sign must touch the name, so Left = 5 is refused because the name ends at the
        // space.
        if (i >= n || linha[i] != QLatin1Char('='))
            Erro(numero, QStringLiteral("atributo sem valor: ") + nome);
        ++i;
        QString valor;
        if (i < n && linha[i] == QLatin1Char('"')) {
            ++i;
            // Tells a closing quote apart from simply running out of line, which the loop below
            // would otherwise leave looking the same.
            bool fechou = false;
            while (i < n) {
                const QChar c = linha[i];
                if (c == QLatin1Char('"')) {
                    // This test comes before the closing one, since a doubled quote is one quote
                    // inside the value. In "a""b" the middle pair gives a"b and reading goes on.
                    if (i + 1 < n && linha[i + 1] == QLatin1Char('"')) {
                        valor += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    fechou = true;
                    break;
                }
                // Both characters are consumed together, so in \\n the pair of backslashes yields
                // one backslash and the n stays a letter. After a backslash, a character other
                // than n stands for itself.
                if (c == QLatin1Char('\\') && i + 1 < n) {
                    const QChar p = linha[i + 1];
                    valor += p == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : p;
                    i += 2;
                    continue;
                }
                valor += c;
                ++i;
            }
            if (!fechou) Erro(numero, QStringLiteral("texto sem aspas de fechamento em ") + nome);
        } else {
            while (i < n && !linha[i].isSpace()) valor += linha[i++];
        }
        // If a name occurs twice on a line, the last value wins.
        r.atributos[nome.toUpper()] = valor;
    }
    return r;
}

// Applies a template to a report, keeping the open band and sub-report between lines. Executa does
// not reset that state, so another text needs a new Leitor; a second REPORT line would be refused
// as repeated.
class Leitor {
  public:
    Leitor(Report& r, const std::map<QString, Pipeline*>& pipelines) : r_(r), pipelines_(pipelines) {}

    void Executa(const QString& texto) {
        const QStringList linhas = texto.split(QLatin1Char('\n'));
        for (int l = 0; l < linhas.size(); ++l) {
            // Counted from 1, and blank or comment lines count too, so the number in an error
            // matches what a text editor shows.
            numero_ = l + 1;
            QString linha = linhas[l];
            if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
            if (linha.trimmed().isEmpty() || linha.trimmed().startsWith(QLatin1Char('#'))) continue;
            instrucao_ = LeInstrucao(linha, numero_);
            Trata();
            // Handling an instruction fills usados_ with the names it understands; an attribute
            // outside that set is an error. A misspelt Widht=40 is thus reported instead of
            // silently giving the default width.
            for (const auto& [nome, valor] : instrucao_.atributos)
                if (!usados_.count(nome)) Erro(numero_, QStringLiteral("atributo desconhecido: ") + nome);
            // Must be emptied for each instruction, or a name valid for an earlier line would be
            // accepted on this one.
            usados_.clear();
        }
        if (sub_) Erro(numero_, QStringLiteral("SUBREPORT sem ENDSUBREPORT"));
    }

  private:
    // Only looks; it does not mark the name as used. A branch that tests with Tem therefore still
    // has to fetch the value through Texto, or Executa reports the attribute as unknown.
    bool Tem(const char* nome) const { return instrucao_.atributos.count(QString::fromLatin1(nome)) > 0; }
    // The other getters go through here, which is how names get marked as used. Names must be
    // passed in upper case, as the keys are stored that way.
    QString Texto(const char* nome, const QString& padrao = QString()) {
        const QString chave = QString::fromLatin1(nome);
        usados_.insert(chave);
        auto it = instrucao_.atributos.find(chave);
        return it == instrucao_.atributos.end() ? padrao : it->second;
    }
    // An empty value counts as missing, so Width="" gives the default; text that is not a number
    // is an error.
    double Num(const char* nome, double padrao) {
        const QString t = Texto(nome);
        if (t.isEmpty()) return padrao;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) Erro(numero_, QStringLiteral("número inválido em %1: %2").arg(QLatin1String(nome), t));
        return v;
    }
    // Zero is false and other numbers are true. A word such as true fails in Num.
    bool Sim(const char* nome, bool padrao) { return Num(nome, padrao ? 1 : 0) != 0; }
    // Takes the #rrggbb form the writer produces and also colour names known to Qt, such as red.
    QColor Cor(const char* nome, QColor padrao) {
        const QString t = Texto(nome);
        if (t.isEmpty()) return padrao;
        QColor c = QColor::fromString(t);
        if (!c.isValid()) Erro(numero_, QStringLiteral("cor inválida em %1: %2").arg(QLatin1String(nome), t));
        return c;
    }
    template <class E>
    E Escolha(const char* nome, const std::vector<std::pair<const char*, E>>& opcoes, E padrao) {
        // Case is ignored. A missing or empty value gives the default, but an unlisted one is an
        // error and never falls back.
        const QString t = Texto(nome);
        if (t.isEmpty()) return padrao;
        for (const auto& [texto, valor] : opcoes)
            if (t.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0) return valor;
        Erro(numero_, QStringLiteral("valor inválido em %1: %2").arg(QLatin1String(nome), t));
    }
    // An empty name means no pipeline and gives null, while a name that is not found is an error.
    // The returned pointer is the caller's own; no pipeline is created here.
    Pipeline* PipelinePorNome(const QString& nome) {
        if (nome.isEmpty()) return nullptr;
        // Scanned instead of looked up because the map's keys are case-sensitive and the match
        // must not be. If two keys differ only in case, the first in map order wins.
        for (const auto& [n, p] : pipelines_)
            if (n.compare(nome, Qt::CaseInsensitive) == 0) return p;
        Erro(numero_, QStringLiteral("pipeline desconhecido: ") + nome);
    }
    // Element branches get their target here, so an element before the first BAND, or between
    // SUBREPORT and its first SUBBAND, is refused.
    Band& Atual() {
        if (!banda_) Erro(numero_, QStringLiteral("elemento fora de uma banda: ") + instrucao_.palavra);
        return *banda_;
    }

    // Counterpart of the writer's Comuns. The defaults here give meaning to what that one leaves
    // out, so changing one alters templates already saved.
    void Comuns(Element& e) {
        e.Name = Texto("NAME");
        e.SetBounds(Num("LEFT", 0), Num("TOP", 0), Num("WIDTH", 30), Num("HEIGHT", 5));
        e.Visible = Sim("VISIBLE", true);
        if (Tem("FONT")) e.Font.setFamily(Texto("FONT"));
        // The fallback is the size the element already has, so a hand-written line without Size
        // keeps it.
        e.Font.setPointSizeF(Num("SIZE", e.Font.pointSizeF()));
        e.Font.setBold(Sim("BOLD", false));
        e.Font.setItalic(Sim("ITALIC", false));
        e.Alignment = Escolha<TAlignment>(
            "ALIGN",
            {{"Left", TAlignment::Left}, {"Center", TAlignment::Center}, {"Right", TAlignment::Right}},
            TAlignment::Left);
        e.Color = Cor("COLOR", Qt::black);
        e.Transparent = Sim("TRANSPARENT", true);
        e.BackColor = Cor("BACKCOLOR", Qt::white);
    }

    // Sets the band's properties and makes it the target for the element lines that follow.
    // Elements already there are kept, so a band named twice takes the later line's settings and
    // collects the elements of both.
    void Banda(Band& b) {
        b.Height = Num("HEIGHT", 0);
        b.Visible = Sim("VISIBLE", true);
        b.NewPage = Sim("NEWPAGE", false);
        b.PrintOnFirstPage = Sim("FIRSTPAGE", true);
        banda_ = &b;
    }

    // Carries out one instruction. It changes the report before Executa has checked for unknown
    // attributes, which is harmless because CarregaTemplate discards the scratch report on an
    // error.
    void Trata() {
        const QString& p = instrucao_.palavra;
        if (p == QLatin1String("REPORT")) {
            // Only repetition is refused; a text with no REPORT line at all is accepted.
            if (temReport_) Erro(numero_, QStringLiteral("REPORT repetido"));
            temReport_ = true;
            if (Tem("NAME")) r_.Name = Texto("NAME");
            r_.Title = Texto("TITLE", r_.Title);
            r_.DataPipelineName = Texto("PIPELINE");
            if (!r_.DataPipelineName.isEmpty()) r_.SetDataPipeline(PipelinePorNome(r_.DataPipelineName));
        } else if (p == QLatin1String("PAGE")) {
            PageSetup& pg = r_.Page;
            pg.PaperWidth = Num("WIDTH", pg.PaperWidth);
            pg.PaperHeight = Num("HEIGHT", pg.PaperHeight);
            // Unlike the sizes and margins, which keep their current values, a missing orientation
            // becomes Portrait.
            pg.Orientation = Escolha<TOrientation>(
                "ORIENTATION", {{"Portrait", TOrientation::Portrait}, {"Landscape", TOrientation::Landscape}},
                TOrientation::Portrait);
            pg.LeftMargin = Num("LEFT", pg.LeftMargin);
            pg.TopMargin = Num("TOP", pg.TopMargin);
            pg.RightMargin = Num("RIGHT", pg.RightMargin);
            pg.BottomMargin = Num("BOTTOM", pg.BottomMargin);
        } else if (p == QLatin1String("BAND")) {
            if (sub_) Erro(numero_, QStringLiteral("BAND dentro de SUBREPORT"));
            const QString tipo = Texto("KIND");
            Band* b = nullptr;
            for (Band* c :
                 {&r_.TitleBand, &r_.PageHeader, &r_.ColumnHeader, &r_.Detail, &r_.Summary, &r_.PageFooter})
                if (tipo.compare(QLatin1String(NomeBanda(c->Kind)), Qt::CaseInsensitive) == 0) b = c;
            // Kind has no default here: a missing one is an empty text, matches no band and ends
            // in this error.
            if (!b) Erro(numero_, QStringLiteral("banda desconhecida: ") + tipo);
            Banda(*b);
            // Kept apart from banda_ because that one moves into the sub-report's bands, and
            // ENDSUBREPORT needs the way back.
            principal_ = b;
        } else if (p == QLatin1String("SUBREPORT")) {
            if (sub_ || !principal_) Erro(numero_, QStringLiteral("SUBREPORT fora de uma banda"));
            sub_ = &principal_->AddSubReport(Texto("NAME"));
            sub_->DataPipelineName = Texto("PIPELINE");
            sub_->SetDataPipeline(PipelinePorNome(sub_->DataPipelineName));
            sub_->Visible = Sim("VISIBLE", true);
            // Closes the main band for now, so that an element placed before a SUBBAND raises an
            // error instead of landing in the main band.
            banda_ = nullptr;
        } else if (p == QLatin1String("SUBBAND")) {
            if (!sub_) Erro(numero_, QStringLiteral("SUBBAND fora de um SUBREPORT"));
            const QString tipo = Texto("KIND");
            if (tipo.compare(QLatin1String("Header"), Qt::CaseInsensitive) == 0)
                Banda(sub_->Header);
            else if (tipo.compare(QLatin1String("Detail"), Qt::CaseInsensitive) == 0)
                Banda(sub_->Detail);
            else if (tipo.compare(QLatin1String("Footer"), Qt::CaseInsensitive) == 0)
                Banda(sub_->Footer);
            else
                Erro(numero_, QStringLiteral("banda desconhecida: ") + tipo);
        } else if (p == QLatin1String("ENDSUBREPORT")) {
            if (!sub_) Erro(numero_, QStringLiteral("ENDSUBREPORT sem SUBREPORT"));
            sub_ = nullptr;
            // Elements after ENDSUBREPORT belong to the main band again.
            banda_ = principal_;
        } else if (p == QLatin1String("LABEL")) {
            // Elements are created without a name; Comuns sets it from the line just after.
            auto* l = Atual().Add<Label>(QString());
            Comuns(*l);
            l->Caption = Texto("CAPTION");
            l->WordWrap = Sim("WORDWRAP", false);
        } else if (p == QLatin1String("DBTEXT")) {
            auto* t = Atual().Add<DBText>(QString());
            Comuns(*t);
            t->DataField = Texto("FIELD");
            t->DataPipelineName = Texto("PIPELINE");
            t->DataPipeline = PipelinePorNome(t->DataPipelineName);
            t->DisplayFormat = Texto("FORMAT");
        } else if (p == QLatin1String("MEMO")) {
            auto* m = Atual().Add<Memo>(QString());
            Comuns(*m);
            m->DataField = Texto("FIELD");
            // Guarded because splitting an empty text gives one empty line, whereas a memo without
            // Text should keep the lines it starts with.
            if (Tem("TEXT")) m->Lines = Texto("TEXT").split(QLatin1Char('\n'));
            m->Stretch = Sim("STRETCH", true);
        } else if (p == QLatin1String("SYSDATA")) {
            auto* d = Atual().Add<SysData>(QString());
            Comuns(*d);
            d->Kind = Escolha<TSysDataKind>("KIND",
                                            {{"DateTime", TSysDataKind::DateTime},
                                             {"Date", TSysDataKind::Date},
                                             {"Time", TSysDataKind::Time},
                                             {"PageNumber", TSysDataKind::PageNumber},
                                             {"PageCount", TSysDataKind::PageCount},
                                             {"PageNofM", TSysDataKind::PageNofM}},
                                            TSysDataKind::DateTime);
            d->Text = Texto("TEXT");
            d->DisplayFormat = Texto("FORMAT");
        } else if (p == QLatin1String("SHAPE")) {
            auto* s = Atual().Add<Shape>(QString());
            Comuns(*s);
            s->Kind = Escolha<TShapeKind>("KIND",
                                          {{"HorizontalLine", TShapeKind::HorizontalLine},
                                           {"VerticalLine", TShapeKind::VerticalLine},
                                           {"Rectangle", TShapeKind::Rectangle}},
                                          TShapeKind::HorizontalLine);
            s->PenWidth = Num("PEN", s->PenWidth);
        } else if (p == QLatin1String("BARCODE")) {
            auto* c = Atual().Add<BarCode>(QString());
            Comuns(*c);
            c->Kind = Escolha<TBarCodeKind>("KIND",
                                            {{"Code128", TBarCodeKind::Code128},
                                             {"Int2of5", TBarCodeKind::Int2of5},
                                             {"QRCode", TBarCodeKind::QRCode}},
                                            TBarCodeKind::Code128);
            c->QRLevel = Escolha<TQRLevel>(
                "LEVEL", {{"L", TQRLevel::L}, {"M", TQRLevel::M}, {"Q", TQRLevel::Q}, {"H", TQRLevel::H}},
                TQRLevel::M);
            c->DataField = Texto("FIELD");
            c->Text = Texto("TEXT");
        } else if (p == QLatin1String("IMAGE")) {
            auto* i = Atual().Add<Image>(QString());
            Comuns(*i);
            i->Stretch = Sim("STRETCH", true);
            i->KeepAspect = Sim("KEEPASPECT", true);
            const QString dados = Texto("PICTURE");
            // Comuns has run by now, so the error can name the element. An image without Picture
            // is valid and skips the decoding.
            if (!dados.isEmpty() && !i->Picture.loadFromData(QByteArray::fromBase64(dados.toLatin1()), "PNG"))
                Erro(numero_, QStringLiteral("imagem inválida em ") + i->Name);
        } else {
            Erro(numero_, QStringLiteral("instrução desconhecida: ") + p);
        }
    }

    Report& r_;
    // Held by reference, so the map must outlive the reader.
    const std::map<QString, Pipeline*>& pipelines_;
    Instrucao instrucao_;
    std::set<QString> usados_;
    int numero_ = 0;
    bool temReport_ = false;
    // Last band opened by BAND; null until the first one, which is how a SUBREPORT without a band
    // is detected.
    Band* principal_ = nullptr;
    // Band that receives the next element; null when none is open.
    Band* banda_ = nullptr;
    // Sub-report being read, null outside one. While it is set, BAND and a further SUBREPORT are
    // refused.
    SubReport* sub_ = nullptr;
};

}  // namespace

// Returns the whole template as text. REPORT comes first, and the six main bands are written in a
// fixed order, though the reader finds them by Kind and accepts another order.
QString SalvaTemplate(const Report& r) {
    QStringList linhas;
    QString cab = QStringLiteral("REPORT Name=") + Aspas(r.Name) + QStringLiteral(" Title=") + Aspas(r.Title);
    if (!r.DataPipelineName.isEmpty()) cab += QStringLiteral(" Pipeline=") + Aspas(r.DataPipelineName);
    linhas << cab;
    const PageSetup& p = r.Page;
    linhas << QStringLiteral("PAGE Width=") + Numero(p.PaperWidth) + QStringLiteral(" Height=") +
                  Numero(p.PaperHeight) + QStringLiteral(" Orientation=") +
                  (p.Orientation == TOrientation::Portrait ? QStringLiteral("Portrait")
                                                           : QStringLiteral("Landscape")) +
                  QStringLiteral(" Left=") + Numero(p.LeftMargin) + QStringLiteral(" Top=") +
                  Numero(p.TopMargin) + QStringLiteral(" Right=") + Numero(p.RightMargin) +
                  QStringLiteral(" Bottom=") + Numero(p.BottomMargin);
    for (const Band* b : {&r.TitleBand, &r.PageHeader, &r.ColumnHeader, &r.Detail, &r.Summary, &r.PageFooter})
        EscreveBanda(linhas, *b, QStringLiteral("BAND"), QLatin1String(NomeBanda(b->Kind)));
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void CarregaTemplate(Report& r, const QString& texto, const std::map<QString, Pipeline*>& pipelines) {
    // The whole text is read into a scratch report first, so a faulty text leaves the report as it was.
    Report novo(r.Name);
    // Name and title are carried over so that a text without them keeps the report's own. The page
    // is not, so what the text omits there comes from a newly built report and not from r.
    novo.Title = r.Title;
    Leitor(novo, pipelines).Executa(texto);
    // Reached only when the whole text was accepted, since Executa throws otherwise; from here on
    // r is changed.
    r.Name = novo.Name;
    r.Title = novo.Title;
    r.Page = novo.Page;
    r.DataPipelineName = novo.DataPipelineName;
    // When the template names no pipeline, this call is skipped and the report's pipeline is not
    // replaced.
    if (!novo.DataPipelineName.isEmpty()) r.SetDataPipeline(novo.DataPipeline());
    // The format has no instruction for groups, so the old ones would otherwise remain beside the
    // new bands.
    r.Groups.clear();
    for (auto [de, para] :
         std::initializer_list<std::pair<Band*, Band*>>{{&novo.TitleBand, &r.TitleBand},
                                                        {&novo.PageHeader, &r.PageHeader},
                                                        {&novo.ColumnHeader, &r.ColumnHeader},
                                                        {&novo.Detail, &r.Detail},
                                                        {&novo.Summary, &r.Summary},
                                                        {&novo.PageFooter, &r.PageFooter}}) {
        // The old content has to go before the new arrives, or both layouts would be mixed. This
        // also empties bands the template does not mention.
        para->Clear();
        para->Height = de->Height;
        para->Visible = de->Visible;
        para->NewPage = de->NewPage;
        para->PrintOnFirstPage = de->PrintOnFirstPage;
        // The scratch report is destroyed when this function returns, so its content has to be
        // handed over here.
        para->MoveFrom(*de);
    }
}

}  // namespace report
