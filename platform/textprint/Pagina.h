#pragma once
// A print job of the dot-matrix component: pages of rows x columns of cells, each cell a character with
// its style. Texts placed outside the configured rows or columns are kept where they were placed and
// reported as such, so nothing a layout prints is lost without notice.

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/textprint/Estilos.h"

namespace textprint {

struct Celula {
    QChar ch;
    TFonte fonte;
};

// A run of consecutive cells with the same style; the unit the outputs print.
struct Trecho {
    int linha = 0;
    int coluna = 0;
    QString texto;
    TFonte fonte;
};

class Pagina {
  public:
    Pagina(int linhas, int colunas) : linhas_(linhas), colunas_(colunas) {}

    int Linhas() const { return linhas_; }
    int Colunas() const { return colunas_; }

    // Writes the text from (linha, coluna) on, one character per cell; a later text overwrites cell by cell.
    void Escreve(int linha, int coluna, const QString& texto, TFonte fonte);

    std::optional<Celula> CelulaEm(int linha, int coluna) const;
    bool Vazia() const { return celulas_.isEmpty(); }
    // Highest row holding a cell (0 when empty).
    int UltimaLinha() const;
    // Highest column used on a row (0 when the row is empty).
    int UltimaColuna(int linha) const;

    // Row text from column 1 to the last used cell, blanks where nothing was placed.
    QString Texto(int linha) const;
    // Parallel style map of Texto: ' ' empty cell, '.' plain text, a letter or digit for a single style
    // (N negrito, I italico, S sublinhado, E expandido, 2 comp12, 5 comp15, 7 comp17, 0 comp20) and, for
    // combined styles, the lower-case letter that Legenda() explains.
    QString Estilos(int linha) const;
    // "a=negrito+comp17" for each combined style met on the page, in page order (row by row, left to right).
    QStringList Legenda() const;

    // Runs of cells with the same style, row by row, left to right (inside and outside the page).
    std::vector<Trecho> Trechos() const;
    // Trechos, with every run that crosses the page's edge split there.
    std::vector<Trecho> TrechosNaBorda() const;
    // Runs placed beyond the configured rows or columns (or before row/column 1).
    std::vector<Trecho> ForaDaPagina() const;
    bool Dentro(int linha, int coluna) const {
        return linha >= 1 && linha <= linhas_ && coluna >= 1 && coluna <= colunas_;
    }

    // The page as text for tests and the output directory: each row between bars at the page's columns,
    // cells beyond the columns after the closing bar, rows beyond the page marked with '!', and a style
    // row under every row that holds styled text.
    QString Dump(int numero) const;

  private:
    QChar CodigoEstilo(TFonte f, QStringList* legenda) const;

    int linhas_;
    int colunas_;
    QMap<int, QMap<int, Celula>> celulas_;
};

// Snapshot of the page properties a job was opened with.
struct Formato {
    int linhas = 66;
    int colunas = 80;
    TLPP lpp = Seis;
    TFonteTamanho cpi = S10cpp;
    TAcentuacao acentuacao = Transliterate;
};

struct Trabalho {
    QString titulo;
    Formato formato;
    std::vector<Pagina> paginas;

    // Every page's Dump, one after the other.
    QString Dump() const;
    // Number of cells placed outside the page, over all pages.
    int CelulasFora() const;
};

// Accented letters as plain ones, one character for one character (ç -> c, º -> o); anything else
// outside printable ASCII becomes '?'.
QString Translitera(const QString& texto);

}  // namespace textprint
