#pragma once
// The dot-matrix printer component the customer layouts print with. A layout sets the page properties,
// opens a job (Abrir), places texts at rows and columns (Imp, ImpF), turns pages (Novapagina) and ends
// the job (Fechar), which prints it or shows the preview.
//
//   TRDprint rd;
//   rd.TamanhoQteLinhas = 66; rd.TamanhoQteColunas = 80; rd.FonteTamanhoPadrao = S12cpp;
//   rd.Abrir();
//   rd.Imp(1, 10, "NOTA FISCAL");
//   rd.ImpF(2, 10, "000123", {negrito, expandido});
//   rd.Fechar();

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/textprint/Estilos.h"
#include "platform/textprint/Pagina.h"

namespace textprint {

class TextPreview;

class TRDprint : public QObject {
    Q_OBJECT
  public:
    explicit TRDprint(QObject* owner = nullptr);
    ~TRDprint() override;

    // Page properties, read when the job is opened; set on an open job before anything is printed on
    // it (the host or the calling screen opened it, the layout sets its own page), they apply to it.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLPP TamanhoQteLPP = Seis;
    TFonteTamanho FonteTamanhoPadrao = S10cpp;
    TAcentuacao Acentuacao = Transliterate;
    // The job's page grows to hold what a layout places on it: a text starting inside the page and
    // running past its last column widens every page of the job at the same pitch, a text on a row
    // below the last one lengthens them (a form whose cells fall past its last row or column sets its
    // page to hold them, so nothing it places is lost on paper). Off: such texts stay off the page.
    bool AjustaPagina = false;
    // Destination, read when the job is printed.
    bool UsaGerenciadorImpr = true;
    QString PortaComunicacao = QStringLiteral("LPT1");
    QString Impressora;  // print-manager queue chosen in Setup; empty is the default printer
    // Printing to a file ("Imprimir para arquivo (PDF)" of a printer dialog): each job is written as one
    // PDF of its pages (those chosen) into the output directory, named as the other jobs there and listed
    // in ArquivosGerados, in place of its printer bytes. Without an output directory there is no place for
    // it: the job is refused (ConfereDestino, Fechar) with nothing written.
    bool ArquivoPdf = false;
    int Copias = 1;
    // Pages of the job to print, chosen in Setup (0: from the first, to the last); Fechar hands them to
    // the job it ends, and the next job starts with all of them.
    int PaginaInicial = 0;
    int PaginaFinal = 0;
    struct TOpcoesPreview {
        bool Preview = false;
        TBotaoImprimir BotaoImprimir = Ativo;
    } OpcoesPreview;
    QString Titulo;  // job name shown by the print manager and used for output files
    int Tag = 0;
    // Raised when the user cancels the set-up dialog (the screens answer it with the silent abort).
    std::function<void(TRDprint& sender)> OnCancel;

    // Starts a job with the current page properties. A job left open (abandoned after an error) is
    // discarded: nothing of it is printed.
    void Abrir();
    // The printer set-up dialog (printer, copies, pages, preview); true when the user confirms. A cancel
    // abandons the open job: what it holds and what is placed until Fechar print nothing, and OnCancel
    // is raised.
    bool Setup();
    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, TFonte fonte);
    void Novapagina();
    // Line spacing of the rows placed from now on (the job starts at TamanhoQteLPP): a layout switches
    // to 8 lines per inch for a block of small print and back to 6 after it.
    void EspacamentoLinhas(TLPP lpp);
    TLPP EspacamentoAtual() const { return espacamentoDefinido_ ? espacamento_ : TamanhoQteLPP; }
    // Ends the job: shows the preview when OpcoesPreview.Preview is on, else prints it. A job with
    // nothing placed on it, or abandoned in Setup, prints nothing and leaves no file.
    void Fechar();
    // Discards the open job, if any.
    void Cancela();
    // Whether the open job could be handed over now where Fechar would send it (the output directory, the
    // print manager's queue, the port: textprint::ConfereDestino), so that nothing of a job that cannot
    // print is recorded as printed: a print frame calls it once the job is confirmed, before it draws a
    // number, and again before each write-back (a layout may set the port per note). Checked once a job
    // while its destination stays the same; a preview or an abandoned job is not checked. Throws
    // rtl::Exception with the hand-over's message.
    void ConfereDestino() const;
    // Drops the pages of the open job from page `pagina` (1-based) on; the job keeps one empty page
    // when none is left, so it can still be closed (and then prints nothing).
    void DescartaPaginasDesde(int pagina);
    // True when the last Fechar sent its job to the printer (a preview, an empty or an abandoned job
    // was not printed), or when the job was printed from the preview's button.
    bool UltimoImpresso() const { return ultimoImpresso_; }

    bool Aberto() const { return atual_ != nullptr || abandonado_; }
    // True while the open job was abandoned in Setup.
    bool Abandonado() const { return abandonado_; }
    int PaginaAtual() const;
    int QtdePaginas() const;
    // The job being composed (null when none is open) and the last one Fechar ended.
    const Trabalho* TrabalhoAtual() const { return atual_.get(); }
    const Trabalho* UltimoTrabalho() const { return ultimo_.get(); }
    // Files the last job left in the output directory.
    const QStringList& ArquivosGerados() const { return arquivos_; }

    // Prints a finished job (its pages and copies): to the output directory when one is set, else
    // to the printer.
    void Imprime(const Trabalho& trabalho);

  private:
    // Imp and ImpF: the text on the current page, and the call beside it.
    void Escreve(int linha, int coluna, const QString& texto, TFonte fonte, bool formatada);
    // With AjustaPagina: grows the job's pages to hold the text about to be placed.
    void Amplia(const Pagina& pagina, int linha, int coluna, const QString& texto, TFonte fonte);
    void ExigeAberto() const;
    Formato FormatoAtual() const;
    // Takes the page properties set since Abrir while nothing is printed on the job yet.
    void AplicaFormato();

    std::unique_ptr<Trabalho> atual_;
    std::unique_ptr<Trabalho> ultimo_;
    bool abandonado_ = false;
    // Set by EspacamentoLinhas on the open job; until then the rows take the job's spacing.
    bool espacamentoDefinido_ = false;
    TLPP espacamento_ = Seis;
    bool ultimoImpresso_ = false;
    QStringList arquivos_;
    // The destination the open job was checked for (ConfereDestino); empty: not checked yet.
    mutable QString destinoConferido_;
};

// The component's set-up dialog: printer, copies, pages (all, or from-to) and preview, shown with the
// component's values; Aplica writes the choices back (what a confirmed dialog does).
class TDialogoSetup : public QDialog {
    Q_OBJECT
  public:
    explicit TDialogoSetup(const TRDprint& rd, QWidget* parent = nullptr);
    void Aplica(TRDprint& rd) const;
};

// Hooks the host and the tests set. Without a set-up hook, Setup shows TDialogoSetup, or confirms at
// once when nobody can answer (SemInteracao). Without a preview hook, the preview is shown modally,
// except when nobody can see it; with an output directory its text dump and PDF are written there.
void DefineSetup(std::function<bool(TRDprint&)> setup);
void DefineApresentacaoPreview(std::function<void(TRDprint&, TextPreview&)> apresenta);
// Called with every job Fechar ends, before it is printed or previewed.
void DefineObservador(std::function<void(const TRDprint&, const Trabalho&)> observador);

}  // namespace textprint
