#pragma once
// A print job of the dot-matrix component: pages of rows, each row holding the texts placed on it with
// their styles. Columns are positions of the page's default pitch; a text in another pitch (compressed,
// expanded) takes as much of the row as its own pitch needs, as it does on paper. Texts placed where
// the printer cannot take them (rows off the form, a column before 1 or past the last one) are kept
// where they were placed and reported as such, so nothing a layout prints is lost without notice.

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/textprint/Estilos.h"

namespace textprint {

// Distances along a row are kept in points of 1/1020 inch: a character of every pitch the printer has
// (5 to 20 cpi, and half of each when expanded) is a whole number of them.
constexpr int kPontosPorPolegada = 1020;

// A text as it lies on a row.
struct Trecho {
    int linha = 0;
    int coluna = 0;  // column of the page's pitch where it starts
    QString texto;
    TFonte fonte;
    int inicio = 0;      // left edge, in points from the left edge of column 1
    int passo = 0;       // width of one of its characters, in points
    bool valida = true;  // placed at a column between 1 and the last one
    int Fim() const { return inicio + passo * int(texto.size()); }
};

class Pagina {
  public:
    Pagina(int linhas, int colunas, int cpi = S10cpp);

    int Linhas() const { return linhas_; }
    int Colunas() const { return colunas_; }
    int Cpi() const { return cpi_; }
    // Width of one column, in points.
    int LarguraColuna() const { return kPontosPorPolegada / cpi_; }

    // Places the text from (linha, coluna) on, in the style's pitch. The characters of earlier texts that
    // its printed characters cover on paper give way to them. Its leading and trailing blanks (the
    // padding that aligns it) print nothing: a text that starts inside its span is replaced by it whole
    // (a value printed over the one before it), while the tail of a text starting further left stays
    // under the padding. So a text lies on the row from its first printed character. A text holding
    // CR LF goes on at the same column of the next rows. A text placed before column 1 or past the last
    // column neither covers nor is covered: it is kept apart as given, not printed.
    void Escreve(int linha, int coluna, const QString& texto, TFonte fonte);

    bool Vazia() const { return textos_.isEmpty(); }

    // Grows the page to at least `linhas` rows and `colunas` columns of its pitch (it never shrinks).
    // Texts already placed keep where they lie; one placed before column 1 or past the old last column
    // still prints nothing.
    void Amplia(int linhas, int colunas);
    // The last column the text placed at `coluna` in that style reaches on paper (its trailing blanks
    // print nothing), 0 when it prints nothing.
    int ColunaFinalDe(int coluna, const QString& texto, TFonte fonte) const;

    // Line spacing of a row printed at other than the job's spacing (the component's spacing switch
    // was on when a text was placed on it); padrao for every other row.
    void DefineEspacamento(int linha, TLPP lpp) { espacamento_[linha] = lpp; }
    TLPP Espacamento(int linha, TLPP padrao) const { return espacamento_.value(linha, padrao); }
    bool EspacamentoProprio() const { return !espacamento_.isEmpty(); }
    // Highest row holding a text (0 when empty).
    int UltimaLinha() const;
    // Last column a text starting at column 1 or later reaches on the row (0 when none).
    int UltimaColuna(int linha) const;

    // Row as a grid of the page's columns, from column 1 to UltimaColuna: a character of the page's
    // pitch or wider sits in the column where it starts (an expanded one takes two); the characters of a
    // compressed text fill its columns one each, as many as fit (TextoEm and the dump give it whole).
    QString Texto(int linha) const;
    // Parallel style map of Texto: ' ' empty column, '.' plain text, a letter or digit for a single style
    // (N negrito, I italico, S sublinhado, E expandido, 2 comp12, 5 comp15, 7 comp17, 0 comp20) and, for
    // combined styles, the lower-case letter that Legenda() explains; every column a text takes is marked.
    QString Estilos(int linha) const;
    // The whole text whose first printed character is in that column of the row (what is left of it),
    // empty when none.
    QString TextoEm(int linha, int coluna) const;
    // "a=negrito+comp17" for each combined style met on the page, in page order (row by row, left to right).
    QStringList Legenda() const;

    // The texts on the page, row by row, left to right, with neighbours of one style that touch joined.
    std::vector<Trecho> Trechos() const;
    // What the printer gets: the texts on the form's rows placed at a column between 1 and the last one
    // (such a text goes on past the last column when it is longer than the form is wide).
    std::vector<Trecho> Impressos() const;
    // Texts, or their parts, outside the page: on rows off the form, placed before column 1 or past the
    // last column, and the characters of a printed text that start past the last column.
    std::vector<Trecho> ForaDaPagina() const;
    bool Dentro(int linha, int coluna) const {
        return linha >= 1 && linha <= linhas_ && coluna >= 1 && coluna <= colunas_;
    }
    bool Imprime(const Trecho& t) const { return t.valida && t.linha >= 1 && t.linha <= linhas_; }
    // Column of the page where the text's last character ends.
    int ColunaFinal(const Trecho& t) const;

    // The page as text for tests and the output directory: each row between bars at the page's columns,
    // texts past the last column after the closing bar and texts placed before column 1 before the
    // opening one, rows off the form marked with '!', a style row under every row that holds styled
    // text, and under it every compressed text the grid cannot show whole ("+ from-to text"). Below
    // the page the legend, the count of cells outside the page and each text not printed for its column.
    QString Dump(int numero) const;

    // The printing calls that placed texts on the page, in order, as the layout made them.
    struct Chamada {
        int linha = 0;
        int coluna = 0;
        QString texto;        // as given, before any transliteration
        TFonte fonte;
        bool formatada = false;  // ImpF; Imp otherwise
    };
    std::vector<Chamada> chamadas;

  private:
    QChar CodigoEstilo(TFonte f, QStringList* legenda) const;
    void EscreveLinha(int linha, int coluna, const QString& texto, TFonte fonte);
    // The grid of a row (text and styles) from column 1 to `largura`, with the texts it cannot show whole.
    void Grade(int linha, int largura, QStringList* legenda, QString* texto, QString* estilos,
               std::vector<Trecho>* cortados) const;

    int linhas_;
    int colunas_;
    int cpi_;
    // Per row, left to right (texts kept apart included).
    QMap<int, std::vector<Trecho>> textos_;
    QMap<int, TLPP> espacamento_;
};

// Page properties a job prints with.
struct Formato {
    int linhas = 66;
    int colunas = 80;
    TLPP lpp = Seis;
    TFonteTamanho cpi = S10cpp;
    TAcentuacao acentuacao = Transliterate;
    // The page grows to hold what is placed on it (TRDprint::AjustaPagina).
    bool ajusta = false;
    friend bool operator==(const Formato&, const Formato&) = default;
};

struct Trabalho {
    QString titulo;
    Formato formato;
    std::vector<Pagina> paginas;
    // What the set-up dialog chose for it: copies and the pages to print (0: from the first, to the last).
    int copias = 1;
    int paginaInicial = 0;
    int paginaFinal = 0;

    // True when no page holds any text.
    bool Vazio() const;
    // Every page's Dump, one after the other.
    QString Dump() const;
    // Number of cells placed outside the page, over all pages.
    int CelulasFora() const;
};

// The calls of the page whose printed characters (from the first to the last non-blank one) share a
// cell of a row with an earlier call: "row,col "text" over row,col "text"" each.
QStringList ChamadasSobrepostas(const Pagina& pagina);

// Accented letters as plain ones, one character for one character (ç -> c, º -> o); anything else
// outside printable ASCII becomes '?'.
QString Translitera(const QString& texto);

}  // namespace textprint
