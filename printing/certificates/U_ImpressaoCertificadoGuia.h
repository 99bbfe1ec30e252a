#pragma once
// What the certificate and guide layouts share: the sheets they print (cells at a row and column, each
// with its style, value, cut and condition), the formats their blocks print with, the workstation's
// date and the plants' S.I.F. numbers of the installation.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/textprint/Estilos.h"

namespace textprint {
class TRDprint;
}
namespace data {
class Dataset;
}
namespace ui {
class CustomMemo;
}

namespace certificados {

// One cell of a sheet. No style prints with Imp (the job's default), else ImpF.
struct ItemFolha {
    int linha = 0;
    int coluna = 0;
    std::optional<textprint::TFonte> estilo;
    std::function<QString()> valor;
    std::function<bool()> quando;  // empty: always
    int corte = 0;                 // only the first characters (0: all)
    // The row is an offset from the current row (a product row) instead of a page row.
    bool corrente = false;
    // Repeats data the block prints elsewhere: left out when one of its cells is taken by another item
    // printed by the same sheet.
    bool cede = false;
};

// The sheet's items whose condition holds, in order, with `col` added to every column.
void ImprimeFolha(textprint::TRDprint& rd, const std::vector<ItemFolha>& folha, int col = 0, int linhaCorrente = 0);

// A memo as the layouts read it: its lines joined by CR LF, and their count (0 for an empty memo, blank
// lines counted, a trailing empty line not).
QString TextoMemo(const ui::CustomMemo& memo);
int LinhasMemo(const ui::CustomMemo& memo);

// The working values of one print, whichever screen the layout prints for.
struct ContextoImpressao {
    int R0 = 0;  // first product row of a page
    int r = 0;   // current row
    int L = 0;   // row of the last product printed
    double quantidade = 0;  // of the products of the current page
    double peso = 0;
    QString consignatario;  // of the first report row
    QString destino;
};

// The fill family: products row by row, a page of N product rows ending with the closing block and the
// continuation mark on the last product row; then the observation ("OBS: " and the memo in one line) in
// rows of `largura` completed with "*", and the free product rows of the last page filled with "*".
struct FolhaPreenchimento {
    int R0 = 0;
    int N = 0;
    std::vector<ItemFolha> produto;  // rows relative to the current row
    int colunaContinua = 0;
    int colunaObservacao = 0;
    int largura = 150;
    // The guide ends a full page before its observation when the memo has lines.
    bool quebraAntesObservacao = false;
};
struct TelaImpressao {
    textprint::TRDprint& rd;
    data::Dataset& relatorio;
    const ui::CustomMemo& memo;
    int col = 0;
    // The closing block of the page.
    std::function<void()> bloco;
    // After each product, and after a page break (totals 0): the screen takes the working values.
    std::function<void(const ContextoImpressao&)> guarda;
    // After each product, once the screen took the values.
    std::function<void()> aposProduto;
};
void ImprimePreenchimento(TelaImpressao& tela, const FolhaPreenchimento& folha);

// The trailing three-line family: products row by row as above; then, when the memo has lines or the
// page has room, a line of asterisks (not at the top of a page); then up to three observation lines
// of W characters cut from the trimmed memo, its line breaks as blanks.
struct FolhaTresLinhas {
    int R0 = 0;
    int N = 0;
    std::vector<ItemFolha> produto;
    int colunaContinua = 0;            // at an item page end
    int colunaContinuaAsteriscos = 0;  // at a page end before the asterisk line
    int colunaContinuaPrimeira = 0;    // before the first observation line
    int colunaContinuaSeguintes = 0;   // before the second or third
    int colunaAsteriscos = 0;
    int asteriscos = 70;
    int colunaObservacao = 0;
    int largura = 126;
};
void ImprimeTresLinhas(TelaImpressao& tela, const FolhaTresLinhas& folha,
                       const std::function<QString(const QString&)>& removeChar);

// Formats.
// ",0.000" right-aligned to the width.
QString FormataPeso(double peso, int largura = 15);
// ",0.00" (or ",0.000") right-aligned to the width.
QString FormataQuantidade(double quantidade, int largura = 10, int decimais = 2);
// The value, one blank, the unit word.
QString FormataGraus(const QString& grau1, const QString& grau2);
// "00".
QString FormataVias(double vias);
// The long time format; empty for 00:00 when `soNaoZero`.
QString FormataHoraLacre(const QTime& hora, bool soNaoZero = false);
// The city right-aligned to the width, then ",".
QString FormataLocal(const QString& cidade, int largura = 24);
QString FormataDia(const QDate& data);
QString FormataAno(const QDate& data, bool doisDigitos = false);

// The workstation's date (RelogioLocal when set).
QDate Hoje();

// "S.I.F. " and the plant's number of the installation setting (key of section [Certificados], or the
// environment variable CORVANA_CERTIFICADOS_<KEY>); without a number the text alone.
QString TextoSifPlanta(const char* chave);
// The plant's number alone.
QString NumeroSifPlanta(const char* chave);

}  // namespace certificados
