/*
 * Keeps a page as rows of positioned text pieces, each with a start and a character advance in
 * units of kPontosPorPolegada per inch, and renders it as a text dump. Escreve passes each row to
 * EscreveLinha, which cuts or replaces the pieces already there and leaves the row sorted by
 * start. Trechos rejoins adjoining pieces for Impressos and ForaDaPagina, while Grade maps a row
 * onto page columns for Texto, Estilos and Dump. Those three build the legend of the whole page
 * before calling Grade, so a style combination has the same letter in each.
 */
#include "platform/textprint/Pagina.h"

#include <algorithm>
#include <cmath>

namespace textprint {

int TFonte::PassoBase(int cpiPadrao) const {
    // The densest compressed pitch named wins; layouts name one at most.
    if (Contem(comp20)) return 20;
    if (Contem(comp17)) return 17;
    if (Contem(comp15)) return 15;
    if (Contem(comp12)) return 12;
    // A 5 cpi page counts as 10 cpi printed expanded, and Cpi does the halving: plain text there
    // gives 10 / 2 = 5, comp17 gives 17, and comp17 with expandido gives 8.5.
    return cpiPadrao == S05cpp ? 10 : cpiPadrao;
}

bool TFonte::Expandido(int cpiPadrao) const {
    return Contem(expandido) || (cpiPadrao == S05cpp && !Comprimido());
}

double TFonte::Cpi(int cpiPadrao) const {
    const double base = PassoBase(cpiPadrao);
    return Expandido(cpiPadrao) ? base / 2 : base;
}

namespace {
// Division rounded down for a positive b, where C++ would round towards zero. Starts left of
// column 1 are negative: -7 by 5 must give -2, not -1, or the text would land one column too far
// right.
int DivBaixo(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// Division rounded up, so a partly covered column counts as covered: 7 by 5 gives 2.
int DivCima(int a, int b) {
    return -DivBaixo(-a, b);
}
}  // namespace

// A pitch outside 1 to kPontosPorPolegada falls back to 10 cpi: zero would make the advance
// computed from it infinite, and a larger one would leave less than one unit per character.
Pagina::Pagina(int linhas, int colunas, int cpi)
    : linhas_(linhas), colunas_(colunas), cpi_(cpi >= 1 && cpi <= kPontosPorPolegada ? cpi : int(S10cpp)) {}

// Only ever grows the form. Pieces already written keep the valida they were given under the
// former width.
void Pagina::Amplia(int linhas, int colunas) {
    linhas_ = std::max(linhas_, linhas);
    colunas_ = std::max(colunas_, colunas);
}

// Last column the text would touch if written at this column, trailing blanks left out, or 0 when
// nothing but blanks remains. On a 10 cpi page, eleven comp20 characters from column 3 skip two
// columns and cover five and a half, so the answer is 8.
int Pagina::ColunaFinalDe(int coluna, const QString& texto, TFonte fonte) const {
    int n = int(texto.size());
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' ')) --n;
    if (n == 0) return 0;
    const int passo = int(std::lround(kPontosPorPolegada / fonte.Cpi(cpi_)));
    return DivCima((coluna - 1) * LarguraColuna() + passo * n, LarguraColuna());
}

// Only CR LF breaks a row. An empty part writes nothing but still takes its row: "A", an empty
// part and "B" from row 5 put B on row 7.
void Pagina::Escreve(int linha, int coluna, const QString& texto, TFonte fonte) {
    const QStringList partes = texto.split(QStringLiteral("\r\n"));
    for (int i = 0; i < partes.size(); ++i) EscreveLinha(linha + i, coluna, partes.at(i), fonte);
}

// Rebuilds the row from what the new text leaves uncovered, then adds the new piece. An empty text
// changes nothing, but a valid text of blanks alone still clears the fields that start inside its
// span.
void Pagina::EscreveLinha(int linha, int coluna, const QString& texto, TFonte fonte) {
    if (texto.isEmpty()) return;
    Trecho novo;
    novo.linha = linha;
    novo.coluna = coluna;
    novo.fonte = fonte;
    novo.inicio = (coluna - 1) * LarguraColuna();
    novo.passo = int(std::lround(kPontosPorPolegada / fonte.Cpi(cpi_)));
    // The starting column alone decides. On 80 columns a text that starts in column 80 and runs on
    // is valid, while one starting in column 0 or 81 is not; such a text is stored untrimmed and
    // neither covers others nor is covered.
    novo.valida = coluna >= 1 && coluna <= colunas_;
    novo.texto.reserve(texto.size());
    for (QChar ch : texto) {
        // A control character would derail the printer's stream; it takes its place as a blank.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) ch = QLatin1Char(' ');
        novo.texto += ch;
    }
    // The whole span the text was placed on, padding included.
    const int inicioColocado = novo.inicio;
    // Must be read before the trimming below, which moves the start and shortens the text.
    const int fimColocado = novo.Fim();
    if (novo.valida) {
        // Blanks print nothing: the padding that aligns a text lies on the row without printing.
        int antes = 0;
        while (antes < novo.texto.size() && novo.texto.at(antes) == QLatin1Char(' ')) ++antes;
        while (novo.texto.size() > antes && novo.texto.endsWith(QLatin1Char(' '))) novo.texto.chop(1);
        novo.texto = novo.texto.mid(antes);
        // Leading blanks count at the text's own pitch, so the column is derived again from the
        // start: four comp20 blanks from column 5 of a 10 cpi page put the piece in column 7.
        novo.inicio += antes * novo.passo;
        novo.coluna = DivBaixo(novo.inicio, LarguraColuna()) + 1;
    }
    auto& linhaAtual = textos_[linha];
    std::vector<Trecho> resto;
    for (const Trecho& t : linhaAtual) {
        // A text starting inside the new one's span is a field it replaces, padding included (a value
        // printed over the one before it); the tail of a text starting further left keeps its
        // characters under the padding and gives way only to the characters printed.
        const bool substitui = t.inicio >= inicioColocado;
        // Example at the page's pitch: three blanks and "B" written at column 3 print only in
        // column 6. An old text in columns 1 to 6 loses just its sixth character, while one in
        // columns 3 to 8 loses columns 3 to 6 and keeps the last two.
        const int de = substitui ? inicioColocado : novo.inicio;
        const int ate = substitui ? fimColocado : novo.Fim();
        // The last test covers a new text of blanks alone against one starting further left: its
        // printed span is empty, so the old text stays whole.
        if (!novo.valida || !t.valida || t.Fim() <= de || t.inicio >= ate || de >= ate) {
            resto.push_back(t);
            continue;
        }
        // The characters of t that lie under the new text give way; what is left either side stays.
        const int n = int(t.texto.size());
        // Characters before a end at or before the covered span, and those from b on start at or
        // after its end. One covered only in part goes entirely: three comp20 characters at column
        // 3 of a 10 cpi page span one and a half columns and remove two plain characters.
        int a = 0;
        while (a < n && t.inicio + (a + 1) * t.passo <= de) ++a;
        int b = a;
        while (b < n && t.inicio + b * t.passo < ate) ++b;
        if (a > 0) {
            Trecho esq = t;
            esq.texto = t.texto.left(a);
            resto.push_back(esq);
        }
        if (b < n) {
            Trecho dir = t;
            dir.texto = t.texto.mid(b);
            // The left part keeps the old start, but the right part begins b advances further on.
            dir.inicio = t.inicio + b * t.passo;
            dir.coluna = DivBaixo(dir.inicio, LarguraColuna()) + 1;
            resto.push_back(dir);
        }
    }
    if (!novo.texto.isEmpty()) resto.push_back(novo);
    // The new piece was added last and the sort is stable, so among equal starts, which invalid
    // pieces can have, the newest stays last. TextoEm and Grade let the last one win.
    std::stable_sort(resto.begin(), resto.end(),
                     [](const Trecho& x, const Trecho& y) { return x.inicio < y.inicio; });
    linhaAtual = std::move(resto);
    // The lookup above created the row if it was missing. An empty row left behind would still
    // count as the first or last key, which UltimaLinha and Dump read.
    if (linhaAtual.empty()) textos_.remove(linha);
}

int Pagina::ColunaFinal(const Trecho& t) const {
    return DivCima(t.Fim(), LarguraColuna());
}

// Rows above the form are stored under keys of zero or less; a page holding only those gives 0.
int Pagina::UltimaLinha() const {
    return textos_.isEmpty() ? 0 : std::max(0, textos_.lastKey());
}

int Pagina::UltimaColuna(int linha) const {
    int ultima = 0;
    auto r = textos_.constFind(linha);
    if (r == textos_.cend()) return 0;
    for (const Trecho& t : *r)
        if (t.coluna >= 1) ultima = std::max(ultima, ColunaFinal(t));
    return ultima;
}

// Each style alone: its name in the legend and the one-letter code of the dump.
struct EstiloDoDump {
    TEstilo estilo;
    const char* nome;
    char codigo;
};
// The table's order is the order of names in a combination, so {comp17, negrito} reads
// negrito+comp17. There is no entry for normal because Efetivos masks it out.
static constexpr EstiloDoDump kEstilos[] = {{negrito, "negrito", 'N'},       {italico, "italico", 'I'},
                                            {sublinhado, "sublinhado", 'S'}, {expandido, "expandido", 'E'},
                                            {comp12, "comp12", '2'},         {comp15, "comp15", '5'},
                                            {comp17, "comp17", '7'},         {comp20, "comp20", '0'}};

static QString NomesDoEstilo(TFonte f) {
    QStringList partes;
    for (const EstiloDoDump& e : kEstilos)
        if (f.Contem(e.estilo)) partes << QLatin1String(e.nome);
    return partes.join(QLatin1Char('+'));
}

// Plain text gives a dot and a single style its fixed code. A combination gets the next free
// lower-case letter, and the caller's legend grows by one entry the first time it is met.
QChar Pagina::CodigoEstilo(TFonte f, QStringList* legenda) const {
    const unsigned efetivos = f.Efetivos();
    if (efetivos == 0) return QLatin1Char('.');
    for (const EstiloDoDump& e : kEstilos)
        if (efetivos == unsigned(e.estilo)) return QLatin1Char(e.codigo);
    const QString nome = NomesDoEstilo(f);
    // Entries have the form "a=negrito+comp17", so the name starts at index 2.
    for (int i = 0; i < legenda->size(); ++i)
        if (legenda->at(i).mid(2) == nome) return legenda->at(i).at(0);
    // Past 26 combinations the code is a shared asterisk, though each still gets its own legend
    // entry.
    const QChar codigo = legenda->size() < 26 ? QChar(char16_t(u'a' + legenda->size())) : QLatin1Char('*');
    legenda->append(QString(codigo) + QLatin1Char('=') + nome);
    return codigo;
}

QStringList Pagina::Legenda() const {
    QStringList legenda;
    for (const auto& row : textos_)
        for (const auto& t : row) CodigoEstilo(t.fonte, &legenda);
    return legenda;
}

// Fills two strings of largura characters, index 0 being column 1. Pieces starting before column 1
// are skipped, and where pieces overlap the later one shows.
void Pagina::Grade(int linha, int largura, QStringList* legenda, QString* texto, QString* estilos,
                   std::vector<Trecho>* cortados) const {
    *texto = QString(largura, QLatin1Char(' '));
    *estilos = QString(largura, QLatin1Char(' '));
    auto r = textos_.constFind(linha);
    if (r == textos_.cend()) return;
    const int larg = LarguraColuna();
    for (const Trecho& t : *r) {
        if (t.coluna < 1) continue;
        const int c0 = DivBaixo(t.inicio, larg) + 1;
        const int c1 = std::min(ColunaFinal(t), largura);
        const QChar cod = CodigoEstilo(t.fonte, legenda);
        // The whole span is blanked and marked first, so the gaps in expanded text carry its
        // style: "AB" expanded on a 10 cpi page shows "A B " over "EEEE".
        for (int c = c0; c <= c1; ++c) {
            (*texto)[c - 1] = QLatin1Char(' ');
            (*estilos)[c - 1] = cod;
        }
        const int n = int(t.texto.size());
        if (t.passo >= larg) {
            for (int i = 0; i < n; ++i) {
                const int c = DivBaixo(t.inicio + i * t.passo, larg) + 1;
                if (c >= 1 && c <= largura) (*texto)[c - 1] = t.texto.at(i);
            }
        } else {
            // Narrower characters cannot each have their own column, so they are laid one per
            // column until the span ends. Ten comp20 characters on a 10 cpi page cover five
            // columns: five show, and the piece goes to cortados so that Dump can list it whole.
            for (int i = 0; i < n && c0 + i <= c1; ++i) (*texto)[c0 + i - 1] = t.texto.at(i);
            if (n > ColunaFinal(t) - c0 + 1 && cortados) cortados->push_back(t);
        }
    }
}

QString Pagina::Texto(int linha) const {
    QStringList legenda = Legenda();
    QString texto, estilos;
    Grade(linha, UltimaColuna(linha), &legenda, &texto, &estilos, nullptr);
    return texto;
}

QString Pagina::Estilos(int linha) const {
    QStringList legenda = Legenda();
    QString texto, estilos;
    Grade(linha, UltimaColuna(linha), &legenda, &texto, &estilos, nullptr);
    return estilos;
}

// Matches the start of a piece as stored, after trimming and cutting: a valid text written with
// leading blanks is found at its first printed character.
QString Pagina::TextoEm(int linha, int coluna) const {
    auto r = textos_.constFind(linha);
    if (r == textos_.cend()) return QString();
    QString achado;
    for (const Trecho& t : *r)
        if (t.coluna == coluna) achado = t.texto;  // the rightmost piece starting there is the one seen
    return achado;
}

std::vector<Trecho> Pagina::Trechos() const {
    std::vector<Trecho> trechos;
    for (const auto& row : textos_) {
        // Marks where this row's pieces begin, so that none is joined to a piece of the row
        // before.
        const size_t primeiro = trechos.size();
        for (const Trecho& t : row) {
            if (trechos.size() > primeiro) {
                Trecho& ant = trechos.back();
                // Writing "CD" over the middle of "ABxxEF" leaves three pieces; with equal style
                // and pitch they come out as one text, "ABCDEF".
                if (ant.valida && t.valida && ant.Fim() == t.inicio && ant.fonte == t.fonte &&
                    ant.passo == t.passo) {
                    ant.texto += t.texto;
                    continue;
                }
            }
            trechos.push_back(t);
        }
    }
    return trechos;
}

// Keeps the order of Trechos, by row and then by start. The ESC/P output depends on it, since it
// only feeds forward.
std::vector<Trecho> Pagina::Impressos() const {
    std::vector<Trecho> impressos;
    for (const Trecho& t : Trechos())
        if (Imprime(t)) impressos.push_back(t);
    return impressos;
}

std::vector<Trecho> Pagina::ForaDaPagina() const {
    std::vector<Trecho> fora;
    const int borda = colunas_ * LarguraColuna();
    for (const Trecho& t : Trechos()) {
        if (!Imprime(t)) {
            fora.push_back(t);
            continue;
        }
        // A character belongs to the page if it starts before the right border. On 80 columns,
        // "ABCDE" at column 79 yields "CDE" at column 81.
        int i = 0;
        while (i < t.texto.size() && t.inicio + i * t.passo < borda) ++i;
        if (i == t.texto.size()) continue;
        Trecho parte = t;
        parte.texto = t.texto.mid(i);
        parte.inicio = t.inicio + i * t.passo;
        parte.coluna = DivBaixo(parte.inicio, LarguraColuna()) + 1;
        fora.push_back(parte);
    }
    return fora;
}

QString Pagina::Dump(int numero) const {
    QStringList legenda = Legenda();
    QString out =
        QStringLiteral("Pagina %1 (%2 linhas x %3 colunas)\n").arg(numero).arg(linhas_).arg(colunas_);
    // Starts at row 1 even on an empty page, and earlier only when texts were placed above the
    // form.
    const int primeira = textos_.isEmpty() ? 1 : std::min(1, textos_.firstKey());
    const int ultima = std::max(linhas_, UltimaLinha());
    QStringList naoImpressos;
    for (int linha = primeira; linha <= ultima; ++linha) {
        // Rows outside the form get exclamation marks in place of the bars.
        const bool fora = linha < 1 || linha > linhas_;
        const QChar barra = fora ? QLatin1Char('!') : QLatin1Char('|');
        QString antes, antesEst;
        auto r = textos_.constFind(linha);
        if (r != textos_.cend()) {
            for (const Trecho& t : *r) {
                if (!t.valida)
                    naoImpressos << QStringLiteral("    nao impresso: linha %1 coluna %2: %3")
                                        .arg(linha)
                                        .arg(t.coluna)
                                        .arg(t.texto);
                if (t.coluna >= 1) continue;
                // Texts placed before column 1 are listed in order before the opening bar.
                antes += t.texto;
                antesEst += QString(t.texto.size(), CodigoEstilo(t.fonte, &legenda));
            }
        }
        QString texto, estilos;
        std::vector<Trecho> cortados;
        Grade(linha, std::max(colunas_, UltimaColuna(linha)), &legenda, &texto, &estilos, &cortados);
        bool comEstilo = false;
        // The style row is written only if some piece, left of the form included, is not plain.
        for (QChar c : estilos + antesEst)
            if (c != QLatin1Char(' ') && c != QLatin1Char('.')) comEstilo = true;
        QString depois = texto.mid(colunas_);
        while (depois.endsWith(QLatin1Char(' '))) depois.chop(1);
        out += QStringLiteral("%1%2%3%4%5%6\n")
                   .arg(linha, 3)
                   .arg(antes)
                   .arg(barra)
                   .arg(texto.left(colunas_))
                   .arg(barra)
                   .arg(depois);
        if (comEstilo) {
            QString linhaEst = QString(3, QLatin1Char(' ')) + antesEst + barra + estilos.left(colunas_) +
                               barra + estilos.mid(colunas_);
            while (linhaEst.endsWith(QLatin1Char(' '))) linhaEst.chop(1);
            out += linhaEst + QLatin1Char('\n');
        }
        for (const Trecho& t : cortados)
            out += QStringLiteral("   + %1-%2 %3\n")
                       .arg(DivBaixo(t.inicio, LarguraColuna()) + 1)
                       .arg(ColunaFinal(t))
                       .arg(t.texto);
    }
    for (const auto& l : legenda) out += QStringLiteral("    %1\n").arg(l);
    const auto fora = ForaDaPagina();
    if (!fora.empty()) {
        int n = 0;
        for (const auto& t : fora) n += t.texto.size();
        out += QStringLiteral("    fora da pagina: %1 celula(s)\n").arg(n);
    }
    for (const QString& l : naoImpressos) out += l + QLatin1Char('\n');
    return out;
}

bool Trabalho::Vazio() const {
    for (const auto& p : paginas)
        if (!p.Vazia()) return false;
    return true;
}

QString Trabalho::Dump() const {
    QString out;
    for (size_t i = 0; i < paginas.size(); ++i) out += paginas[i].Dump(int(i) + 1);
    return out;
}

// Counts characters, not columns, so an expanded character counts once, as in the total Dump gives
// for each page.
int Trabalho::CelulasFora() const {
    int n = 0;
    for (const auto& p : paginas)
        for (const auto& t : p.ForaDaPagina()) n += t.texto.size();
    return n;
}

// Gives exactly one character below 0x80 for each one read, so positions worked out from the
// text's length still hold.
QString Translitera(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar ch : texto) {
        const ushort u = ch.unicode();
        if (u < 0x80) {
            out += ch;
            continue;
        }
        QChar sub = QLatin1Char('?');
        switch (u) {
            case 0x00BA:
            case 0x00B0:
                sub = QLatin1Char('o');
                break;  // º °
            case 0x00AA:
                sub = QLatin1Char('a');
                break;  // ª
            case 0x2013:
            case 0x2014:
                sub = QLatin1Char('-');
                break;
            case 0x2018:
            case 0x2019:
            case 0x00B4:
                sub = QLatin1Char('\'');
                break;
            case 0x201C:
            case 0x201D:
                sub = QLatin1Char('"');
                break;
            case 0x00A0:
                sub = QLatin1Char(' ');
                break;
            default: {
                const QString base = QString(ch).normalized(QString::NormalizationForm_D);
                // Decomposition puts the base letter first, so a c with cedilla becomes "c". A
                // character without a plain base stays a question mark.
                if (!base.isEmpty() && base.at(0).unicode() < 0x80) sub = base.at(0);
            }
        }
        out += sub;
    }
    return out;
}

}  // namespace textprint

namespace textprint {

// Compares the recorded calls, not the stored pieces, which have already been cut. Each character
// counts as one column whatever its style, and blanks inside a text belong to its span.
QStringList ChamadasSobrepostas(const Pagina& pagina) {
    struct Vao {
        // An end below the start marks a call with nothing but blanks, which overlaps nothing.
        int inicio = 0, fim = -1;
    };
    auto vao = [](const Pagina::Chamada& c) {
        Vao v;
        int i = 0, f = int(c.texto.size()) - 1;
        while (i <= f && c.texto[i].isSpace()) ++i;
        while (f >= i && c.texto[f].isSpace()) --f;
        if (i > f) return v;
        v.inicio = c.coluna + i;
        v.fim = c.coluna + f;
        return v;
    };
    auto descreve = [](const Pagina::Chamada& c) {
        return QStringLiteral("%1,%2 \"%3\"").arg(c.linha).arg(c.coluna).arg(c.texto);
    };
    QStringList sobrepostas;
    const auto& chamadas = pagina.chamadas;
    for (size_t j = 0; j < chamadas.size(); ++j) {
        const Vao b = vao(chamadas[j]);
        if (b.fim < b.inicio) continue;
        // Looking only at earlier calls reports each pair once, the later call over the earlier.
        for (size_t i = 0; i < j; ++i) {
            if (chamadas[i].linha != chamadas[j].linha) continue;
            const Vao a = vao(chamadas[i]);
            // Both ends are inclusive: columns 1 to 4 and 5 to 8 only touch, while 1 to 5 and 5 to
            // 8 overlap.
            if (a.fim < a.inicio || a.fim < b.inicio || b.fim < a.inicio) continue;
            sobrepostas << descreve(chamadas[j]) + QStringLiteral(" over ") + descreve(chamadas[i]);
        }
    }
    return sobrepostas;
}

}  // namespace textprint
