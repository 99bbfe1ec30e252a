#pragma once
// The page engine of the customer forms: a layout is a table of fields placed at rows and columns of
// the form's grid, read from the note's datasets with their masks, cuts and alignment, plus the few
// text routines every form shares (amounts right-aligned, additional data in pieces, texts broken at
// their carriage returns) and the invoice block that flows across its rows.
//
//   TFormularioNota p(f.RDprint);
//   p.Campos(kCabecalho, f.Q_Imprime_Nota);     // fixed rows
//   p.linha = 21;
//   p.Campos(kItem, f.Q_Item_Nota);             // rows relative to p.linha
//
// A layout describes its run as a TLayoutNota (component, page, confirmation, jobs, numbers, write-back;
// the outgoing frame's ImprimeLayout runs it) and plans a one-sheet body with PlanejaCorpo before it
// places anything, so a note that does not fit is refused whole.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/textprint/Estilos.h"

namespace data {
class Dataset;
}
namespace textprint {
class TRDprint;
}
namespace ui {
class PrintDialog;
}

namespace formulario {

// The printer dialog a layout asks before its run. Where the jobs go to the print output folder it also
// offers printing to a file ("Imprimir para arquivo (PDF)"), and the component then writes the run's
// jobs as PDF files there (TRDprint::ArquivoPdf); with no such folder it offers only the printers, where
// the jobs go. False when the clerk cancels. The caller's guard puts the component's ArquivoPdf back.
bool ConfirmaImpressora(ui::PrintDialog& dialogo, textprint::TRDprint& rd);

// The text preceded by (width - length) spaces when it is shorter, else unchanged: no trim, no cut.
QString PreencheEsquerda(const QString& texto, int largura);
// The text padded with spaces on the right to `largura` and cut to it.
QString PreencheDireita(const QString& texto, int largura);

// A tax id by position from the digits of the stored text: "J" gives 99.999.999/9999-99 (14 digits),
// any other kind 999.999.999-99 (11 digits); missing digits are left blank.
QString MascaraDocumento(const QString& tipoPessoa, const QString& documento);

// The receivable number a form shows and the post-print update stores: the form number followed by the
// stored number from its first '-' on; a stored number without '-' gives the form number alone.
QString NumeroTituloFormulario(double numeroFormulario, const QString& numeroGuardado);

// The text word-wrapped at `largura` columns: breaks at blanks and tabs, a word longer than the width
// stays whole on its line, or is cut into pieces of the width when `cortaLongas`.
QStringList QuebraPalavras(const QString& texto, int largura, bool cortaLongas = false);

// A form number of more than six digits as its last six, a shorter one with `mascara` ("000000", or
// empty for all its digits).
QString NumeroSeisDigitos(double numero, const QString& mascara);

// Raw printer bytes of a text layout handed over unchanged: a new file "<base>-NNNN.txt" of the print
// output folder when one is set, else the "PRN" device. A failed hand-over raises and nothing is left
// on disk for the device.
void EntregaBytes(const QByteArray& bytes, const QString& base);

// A value with a mask: a FormatFloat mask for numbers ("###,###,##0.00", "000000"), "dd/mm/yyyy" for
// dates, none for the text as stored. Null gives an empty text (a numeric mask prints it as 0).
QString Formata(const QVariant& valor, const QString& mascara);

// How a field's text is fitted into its width: padded on the left only (PreencheEsquerda, RetRec),
// trimmed and right- or left-aligned (AlinhaDireita, AlinhaEsquerda), or padded on the right and cut to
// the width (PreencheDireita).
enum class TAlinhamento { PreencheEsquerda, AlinhaDireita, AlinhaEsquerda, PreencheDireita };

// One printed field of a layout table.
struct Campo {
    int linha = 0;           // fixed row, or the offset from the running row when `corrente`
    int coluna = 0;
    QString origem;          // column of the dataset; empty for a literal or a computed value
    QString literal;
    QString mascara;         // see Formata
    int corte = 0;           // only the first characters (0: all)
    int corteInicio = 0;     // the cut starts at this character (1-based; 0: the first)
    int largura = 0;         // fitted into this width as `alinhamento` says (0: as it is)
    TAlinhamento alinhamento = TAlinhamento::PreencheEsquerda;
    textprint::TFonte estilo;  // no style: Imp, else ImpF
    bool corrente = false;
    // `coluna` is where the text ends: it starts at coluna + 1 minus its length.
    bool terminaNaColuna = false;
    // Printed only when it holds; empty: always.
    std::function<bool(const data::Dataset&)> condicao;
    // Computed content instead of the column (the mask, cut and width still apply to the text).
    std::function<QString(const data::Dataset&)> valor;
};

// Shorthands for the tables.
Campo Fixo(int linha, int coluna, const QString& origem, const QString& mascara = QString(), int corte = 0,
           int largura = 0, textprint::TFonte estilo = {});
Campo Literal(int linha, int coluna, const QString& texto, textprint::TFonte estilo = {});
Campo Corrente(int coluna, const QString& origem, const QString& mascara = QString(), int corte = 0, int largura = 0,
               textprint::TFonte estilo = {});
// The field with its width fitted by `alinhamento`.
Campo Alinhado(Campo campo, TAlinhamento alinhamento, int largura);
// The field right-aligned so that its text ends in its column.
Campo TerminaEm(Campo campo);
// The field printed only when `condicao` holds.
Campo Se(Campo campo, std::function<bool(const data::Dataset&)> condicao);
// A field with a computed content.
Campo Calculado(int linha, int coluna, std::function<QString(const data::Dataset&)> valor,
                textprint::TFonte estilo = {});

// How a layout runs its notes. The run itself (component, confirmation, jobs, numbers, write-back) is
// the outgoing frame's; the layout keeps its tables and the code only it needs.
enum class TComponente { RDprint, RDprint1, RDprint2, RDprint3, RDprint4 };
enum class TPortao {
    DialogoImpressao,  // the print dialog once; cancelled: nothing happens
    SetupUmaVez,       // the component's Setup once before the notes
    SetupPorNota,      // the component's Setup as each note's job opens
    Nenhum
};
enum class TTrabalho { PorExecucao, PorNota };
enum class TNumeracao {
    Controlada,  // under the sequence lock when the system numbers the forms, else the typed number
    Guardada,    // the note's stored number
    Propria      // the layout numbers (and writes) its notes itself
};
enum class TGravacao { NotaC, Nota, Nenhuma };

// The page a layout sets on the component for its run (put back afterwards); unset parts stay as they are.
struct TPaginaLayout {
    int linhas = 0, colunas = 0;  // 0: as the component has it
    std::optional<textprint::TLPP> lpp;
    std::optional<textprint::TFonteTamanho> fonte;
    std::optional<bool> gerenciador;
    std::optional<bool> preview;
    // The page grows to hold whatever the layout places past its last column or row (AjustaPagina).
    std::optional<bool> ajusta;
};

struct TLayoutNota {
    TComponente componente = TComponente::RDprint;
    TPaginaLayout pagina;
    TPortao portao = TPortao::DialogoImpressao;
    TTrabalho trabalho = TTrabalho::PorExecucao;
    TNumeracao numeracao = TNumeracao::Controlada;
    // The write-back after the note; skipped in a preview and for notes already printed.
    TGravacao gravacao = TGravacao::NotaC;
    // The notes' own query, opened on its first row; empty: the list's print statement with key 0.
    std::function<void()> abreNotas;
    std::vector<Campo> cabecalho;  // fixed fields of the note's header row
    std::vector<Campo> item;       // one item row, relative to the running row
    int primeiraLinhaItens = 0;
    std::vector<Campo> rodape;     // fixed fields of the header row below the body
    // The layout shows its notes in the preview itself: the preview's print button is left as it is.
    bool previewProprio = false;
    // Run for each note before its job opens (a job per note): a check that stops the note before it starts.
    std::function<void()> antesDoTrabalho;
    // Run after a note's job is closed (a job per note), with whether it was actually printed.
    std::function<void(bool impresso)> aposFechar;
};

// A block of the body that flows: it starts on its own line (0: on the first free line), or on the first
// free line when that line is already used, and takes `linhas` lines (none: it moves nothing).
struct BlocoCorpo {
    int linha = 0;
    int linhas = 0;
};
// Where a one-sheet body goes: `itens` rows from `primeiraLinha`, then each block in order. The body
// fits when its last line is not below `ultimaLinha`; the plan is made before anything is placed, so a
// note that does not fit is refused whole.
struct PlanoCorpo {
    std::vector<int> inicio;  // first line of each block
    int ultima = 0;           // the last line the body takes
    bool cabe = true;
};
PlanoCorpo PlanejaCorpo(int primeiraLinha, int itens, const std::vector<BlocoCorpo>& blocos, int ultimaLinha);

class TFormularioNota {
  public:
    explicit TFormularioNota(textprint::TRDprint& rd) : rd_(rd) {}

    textprint::TRDprint& Impressora() { return rd_; }
    int linha = 0;  // the running row
    int itens = 0;  // the item-row counter the overflow policy compares
    // Forms whose rows sit higher on the sheet than their numbering: every row is placed this many lines up.
    int deslocamentoLinhas = 0;

    void Imp(int linha, int coluna, const QString& texto, textprint::TFonte estilo = {});
    // The field's text as it prints (empty when its condition fails).
    QString Conteudo(const Campo& campo, const data::Dataset& origem) const;
    void Campo1(const Campo& campo, const data::Dataset& origem);
    void Campos(const std::vector<Campo>& tabela, const data::Dataset& origem);
    // The item table for every row of `itens` from `primeiraLinha`, one row each; the running row ends
    // on the line after the last item.
    void Itens(const std::vector<Campo>& tabela, data::Dataset& itens, int primeiraLinha,
               const std::function<void(const data::Dataset&)>& porLinha = {});

    // The text joined into one line, printed in up to three pieces of `largura` at `coluna` of the
    // running row; each printed piece advances the row (and the item-row counter when `contaItens`).
    void ImprimeDadosAdicionais(const QString& texto, int coluna, int largura, bool contaItens);
    // The text without accents at `coluna`: each part up to a carriage return on a row of its own (line
    // feeds removed), the row (and the counter when `contaItens`) advancing after each part but the last.
    // A continued form passes its page check as `antesDaLinha`: it runs after every advance, before the
    // next part is placed on the row then current.
    void ImprimeTextoComQuebras(const QString& texto, int coluna, bool contaItens,
                                const std::function<void()>& antesDaLinha = {});
    // The invoice block: entries from (linha, 1) on the running row, separated by `espaco` blanks; an
    // entry that would pass `ultimaColuna` goes to column 1 of the next row.
    void FaturaCorrida(const QStringList& entradas, int ultimaColuna, int espaco);

  private:
    textprint::TRDprint& rd_;
};

// The continuation body of a form whose item list goes on over several sheets. The sheets are planned
// from the rows before anything is placed: each item row takes its weight of a sheet's capacity (a
// product 1, a discount or a text row 2), a sheet that opens with the brought-forward line holds one row
// less, and a sheet ends after the row that reaches or passes its capacity when rows remain, so no item
// runs over the foot.
class TCorpoContinuo {
  public:
    struct Linha {
        int peso = 1;
        double valor = 0;  // what the row adds to the carried total
    };
    struct Opcoes {
        // The sheet the last row fills breaks too: the foot then stands alone on the next sheet.
        bool quebraAposUltima = false;
        // A body of at most this weight stays on one sheet whatever its rows (0: none).
        int pesoSemQuebra = 0;
        // The first sheet's capacity when it differs (0: the others').
        int capacidadePrimeira = 0;
        // Whether the brought-forward line takes a row of the sheet's capacity.
        bool transporteOcupa = true;
        // The last sheet holds the full capacity after the brought-forward line: a sheet only gives up
        // its last row to that line when further rows follow.
        bool ultimaCheia = false;
    };
    TCorpoContinuo(const std::vector<Linha>& linhas, int capacidade);
    TCorpoContinuo(const std::vector<Linha>& linhas, int capacidade, const Opcoes& opcoes);

    int Folhas() const { return folhas_; }
    // The weight of the rows on the last sheet, and whether that sheet opens with the brought-forward line.
    int PesoUltimaFolha() const { return pesoUltima_; }
    bool UltimaComTransporte() const { return transporteUltima_; }
    // Ends the last sheet after the last row, so the foot goes to a sheet of its own (rows it would share).
    void QuebraNoFim();
    // Whether the sheet ends after item row i (0-based).
    bool QuebraApos(int i) const { return i >= 0 && i < int(quebra_.size()) && quebra_[size_t(i)]; }
    // The carried total after item row i.
    double TransportadoApos(int i) const { return i >= 0 && i < int(acumulado_.size()) ? acumulado_[size_t(i)] : 0; }

  private:
    std::vector<bool> quebra_;
    std::vector<double> acumulado_;
    int folhas_ = 1;
    int pesoUltima_ = 0;
    bool transporteUltima_ = false;
};


// The continued body of the forms that carry their items over several sheets ("A TRANSPORTAR" /
// "DE TRANSPORTE"). The layout turns the note into body rows; the plan places every row on its sheet and
// line before anything is printed, so the sheet count is known for the labels, no row passes the form's
// last body line and a sheet is only closed when a further row follows.
struct LinhaContinua {
    int unidades = 1;   // what the row takes of a sheet's capacity
    int linhas = 1;     // the lines it prints on (a row may count without printing)
    double valor = 0;   // what it adds to the carried amount (a discount subtracts)
    std::function<void(TFormularioNota&, int linha)> imprime;
};
struct RegraContinua {
    int capacidadePrimeira = 0, capacidadeSeguintes = 0;  // units of the first and of every later sheet
    int linhaPrimeira = 0, linhaSeguintes = 0;            // first body line of the first and of a later sheet
    int ultimaLinha = 0;                                  // no row prints below it
    // A block that closes the body on its last sheet: from `blocoPrimeira` at the earliest, or the first
    // free line below the rows, to `blocoUltima`. A sheet that goes on keeps `linhasTransporte` lines below
    // its rows for the carry line.
    int blocoPrimeira = 0, blocoUltima = 0;
    int linhasTransporte = 1;
    // A later sheet opens with the brought-forward line only when the amount carried to it is above 0;
    // without that line its rows start on the line above `linhaSeguintes` and it holds one unit more.
    bool transporteSoComValor = false;
};
struct PlanoContinuo {
    int folhas = 1;
    std::vector<int> folha, linha;            // each row's sheet (from 1) and first line
    std::vector<int> folhaBloco, linhaBloco;  // each line of the closing block
    std::vector<double> transportado;         // per sheet: the amount carried at its end
    std::vector<int> ultimaDasLinhas;         // per sheet: the last line its rows use (the line before the body when none)
};
PlanoContinuo PlanejaContinuo(const std::vector<LinhaContinua>& linhas, int linhasBloco, const RegraContinua& regra);

// A planned body printed: each row and block line at its place; between two sheets `fecha` (carry line,
// void marks, sheet label, stub: sheet, sheets, carried amount, last line of its rows), `Novapagina` and
// `abre` (the repeated header and the brought-forward line: sheet, sheets, amount brought).
struct FolhasContinuas {
    std::function<void(int folha, int folhas, double transportado, int ultimaLinha)> fecha;
    std::function<void(int folha, int folhas, double transportado)> abre;
};
void ImprimeContinuo(TFormularioNota& p, const PlanoContinuo& plano, const std::vector<LinhaContinua>& linhas,
                     const std::vector<LinhaContinua>& bloco, const FolhasContinuas& folhas);

}  // namespace formulario
