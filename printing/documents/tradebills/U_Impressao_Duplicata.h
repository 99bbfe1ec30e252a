#pragma once
// The trade bills of the invoiced notes: the five customers' layouts the invoicing screens find by the
// name in imprime_duplicata and call with &F_Nota_Faturada. Three send their bill text to the printer
// device as raw bytes (the text-bill frame below, one line table each), two print one job per title on
// the form's RDPrintDup (the printer-component frame).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class TF_Nota_Faturada;
namespace data {
class Dataset;
class Query;
}  // namespace data
namespace textprint {
class TRDprint;
}

namespace duplicata {

// The base bill query: the form's sql_impressao_duplicata over the notes under key 0, by note number.
// No row and a loading list with zizevidi orders: the form's bills without titles instead (the form
// keeps that text for its later runs).
void AbreDuplicatas(TF_Nota_Faturada& f);
// Appends the notes of key 0 and the order by note number to a bill statement.
QString ComNotasDaChave0(const QString& sql);
// Whether the current note's loading list has zizevidi orders (the fallback to the bills without titles).
bool ListaComZizevidi(TF_Nota_Faturada& f);

// The amount in words of Extenso1 into f.extenso and its three print lines of `largura` characters
// (texto1..texto3).
void Extenso(TF_Nota_Faturada& f, double valor, int largura = 90);
// As Extenso, the words followed by a blank and 135 asterisks, trimmed, in lines of 43.
void ExtensoComAsteriscos(TF_Nota_Faturada& f, double valor);
// The letters a to z in capitals; accented letters pass unchanged.
QString MaiusculasAZ(const QString& texto);

// "G" to "I" for one title; a title in any other state stays as it is. No commit of its own.
void MarcaDuplicataImpressa(double sequencialTituloReceber);

// ---- The text-bill frame ----

// One piece of a bill line: blanks, then a column of the bill row (mask, trimmed, set in an exact
// width) or a computed text.
struct PecaTexto {
    int brancos = 0;
    QString origem;
    QString mascara;
    bool apara = false;  // without leading and trailing blanks
    int largura = 0;     // blank-filled on the right or cut to it (0: as it is)
    std::function<QString(const TF_Nota_Faturada&, const data::Dataset&)> valor;
};
PecaTexto Brancos(int n);
PecaTexto Coluna(int brancos, const QString& origem, const QString& mascara = QString());
PecaTexto Aparado(int brancos, const QString& origem, int largura = 0);
PecaTexto Texto(int brancos, std::function<QString(const TF_Nota_Faturada&, const data::Dataset&)> valor);

struct LinhaTexto {
    int linha = 0;  // 2 to 36 of the block; the lines not listed are empty
    std::vector<PecaTexto> pecas;
};

struct TDuplicataTexto {
    QString nome;  // the job's name (print output file)
    std::vector<LinhaTexto> linhas;
    std::function<void(TF_Nota_Faturada&)> abre;  // selects the bill rows into Q_Impressao_Duplicata
    bool marcaImpressa = false;
};

// Every bill row as a block of 36 lines (line 1 the condensed-print command), one closing line,
// Windows-1252 with CR LF.
QByteArray MontaDuplicatas(TF_Nota_Faturada& f, const TDuplicataTexto& layout, std::vector<double>* titulos = nullptr);
// Selects, builds and hands the bytes over; then, for the layouts that do, the titles printed go
// from "G" to "I" (committed at once). A failed hand-over raises and changes no title.
void ImprimeDuplicataTexto(TF_Nota_Faturada& f, const TDuplicataTexto& layout);

// ---- The printer-component frame ----

// "15 DE JANEIRO DE 2024": the two-digit day, the month's name in capitals and the year.
QString CabecalhoData(const QDateTime& data);
// The amount with "." thousands and "," decimals, right-aligned in `largura` (never cut).
QString Valor(double valor, int largura = 10);
// The tax id as CPF, or as CNPJ for a company ("J").
QString Documento(const QString& tipoPessoa, const QString& cgc);
// A line of the amount in words as it prints: accents removed, capitals.
QString LinhaExtenso(const QString& texto);
// The column's text, empty when the row has no such column (the bills built from the note lack most).
QString TextoOuVazio(const data::Dataset& d, const QString& coluna);
// One title's job on the component: Abrir, then the body; a failure discards the job and passes on.
void Trabalho(textprint::TRDprint& rd, const std::function<void()>& corpo);

}  // namespace duplicata

void ImprimeDuplicataDramor(TF_Nota_Faturada** f);
void ImprimeDuplicataValdrino(TF_Nota_Faturada** f);
void ImprimeDuplicataDemanta(TF_Nota_Faturada** f);
void ImprimeDuplicataLorvane(TF_Nota_Faturada** f);
void ImprimeDuplicataSilvatro(TF_Nota_Faturada** f);
