#pragma once
// What every outgoing-note layout shares: the note query from the list's print statement, the item and
// legal-text queries, the form number of each note and the post-print update with its skips.

#include <QString>
#include <functional>

class TF_Nota_Faturada;
namespace formulario {
struct TLayoutNota;
class TFormularioNota;
}  // namespace formulario
namespace data {
class Dataset;
class Query;
}
namespace textprint {
class TRDprint;
}

namespace saida {

extern const QString kMaisItensQuePermitido;

// Q_Imprime_Nota from sql_impressao with the notes of VELDA.CLAUSULA_IN key 0, in note-number order,
// opened on its first row.
void AbreNotasChave0(TF_Nota_Faturada& f);
// The notes of the list's clausula_in added to a layout's own note query: " AND <coluna> IN (...)" with one
// bound key per note, then `ordem`. The text must be whole numbers separated by commas (anything else is
// refused, naming it, before anything is printed); an empty text selects VELDA.CLAUSULA_IN key 0.
void FiltraClausulaIn(data::Query& q, const QString& clausula, const QString& coluna, const QString& ordem);
// Q_Item_Nota with the statement of `modelo` (one of the list's item queries), opened for the note.
void AbreItens(TF_Nota_Faturada& f, const data::Query& modelo, double nota);
// Q_Observacao with the zizevidi statement when the loading list has zizevidi orders or is
// distributed, else the cut legal texts; opened for the note.
void AbreObservacoes(TF_Nota_Faturada& f, double nota);
// Q_Parametros re-opened for the company of the current note of Q_Imprime_Nota (each note reads its own
// company's parameters, the first one too); the session's company while no note is read.
void AbreParametrosNota(TF_Nota_Faturada& f);
void ReabreParametros(TF_Nota_Faturada& f);

// What a layout sets on the caller's component (page, spooler, port, preview options, printing to a PDF
// file) is put back when the run ends, also after an error or a silent abort.
class TGuardaComponente {
  public:
    explicit TGuardaComponente(textprint::TRDprint& rd);
    ~TGuardaComponente();
    TGuardaComponente(const TGuardaComponente&) = delete;
    TGuardaComponente& operator=(const TGuardaComponente&) = delete;

  private:
    struct Estado;
    textprint::TRDprint& rd_;
    Estado* estado_;
};

// The notes of Q_Imprime_Nota (already opened) on one job: `nota` prints the current note and writes it
// back, a new page separates the notes (none after the last). A note that fails or is refused leaves no
// page: its pages are dropped and the job is closed with the notes before it, which were written and
// still print; the error or the silent abort then passes on. Q_Imprime_Nota is closed at the end.
void ImprimeNotasUmTrabalho(TF_Nota_Faturada& f, textprint::TRDprint& rd, const std::function<void()>& nota);
// The notes of Q_Imprime_Nota (already opened), each on a job of its own that `nota` opens, prints and
// writes back; the job is closed after the move to the next note. A note that fails or is refused has its
// job discarded (nothing of it prints); the error or the silent abort then passes on.
void ImprimeNotasTrabalhoPorNota(TF_Nota_Faturada& f, textprint::TRDprint& rd, const std::function<void()>& nota,
                                 const std::function<void(bool impresso)>& aposFechar = {});

// The caller's component a layout prints on.
textprint::TRDprint& Componente(TF_Nota_Faturada& f, const formulario::TLayoutNota& layout);

// The selected notes printed as `layout` describes: the confirmation, the page put on the component
// (and back after the run), the notes of VELDA.CLAUSULA_IN key 0 in number order on one job or a job
// each, and for every note its company's parameters, its form number, `nota` (which plans and places
// the note; a note that does not fit is refused there, before anything of it is placed) and the
// write-back. A preview makes the preview's print button inactive and writes nothing.
void ImprimeLayout(TF_Nota_Faturada& f, const formulario::TLayoutNota& layout,
                   const std::function<void(formulario::TFormularioNota&)>& nota);

// The note's form number into numero_nota_inicial: taken under the sequence lock when the system
// numbers the forms; the number the user typed (advanced after each update) otherwise.
void NumeraNota(TF_Nota_Faturada& f);

// The post-print update of the current note of Q_Imprime_Nota with Q_Atualiza_NotaC (with the
// category's series and kind) or Q_Atualiza_Nota: skipped in preview and for notes already printed,
// which then release the sequence lock. After an update the typed number advances. True when it ran.
bool AtualizaNotaC(TF_Nota_Faturada& f, const textprint::TRDprint& rd);
bool AtualizaNota(TF_Nota_Faturada& f, const textprint::TRDprint& rd);

// The note's state registration in its state's layout, from the database (velda.formata_rg_inscricao of
// the registration, person type and state of the header row).
QString InscricaoFormatada(const data::Dataset& nota);

// A SUFRAMA exemption valid on the note's issue day (the category validates it, the customer has a
// registration and its validity has not passed).
bool IsentoSuframa(const data::Dataset& nota);
// The producer the Nevasco forms name in their SIF line for the list row's company: companies 2 and 6
// have a legal name of their own in the installation's settings; an empty setting keeps the company's name.
QString ProdutorNevasco(const data::Dataset& lista);

// The kind of invoicing of the current note of Q_Imprime_Nota (4 "NS" of category 99, 5 "NA" of category
// 150, else 3) and the printer port VELDA_VEN.TIPO_FATURAMENTO holds for it, set on `rd`. No port for the
// kind: the warning and a silent stop.
int TipoFaturamento(const data::Dataset& nota);
void DefinePortaTipoFaturamento(TF_Nota_Faturada& f, textprint::TRDprint& rd);

// Too many item rows: the lock released (nothing of the note is written), the message (inside a run,
// once the run has resolved what it holds), silent abort.
[[noreturn]] void RecusaItens(TF_Nota_Faturada& f);

}  // namespace saida
