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

    // Page properties, read when the job is opened.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLPP TamanhoQteLPP = Seis;
    TFonteTamanho FonteTamanhoPadrao = S10cpp;
    TAcentuacao Acentuacao = Transliterate;
    // Destination, read when the job is printed.
    bool UsaGerenciadorImpr = true;
    QString PortaComunicacao = QStringLiteral("LPT1");
    QString Impressora;  // print-manager queue chosen in Setup; empty is the default printer
    struct TOpcoesPreview {
        bool Preview = false;
        TBotaoImprimir BotaoImprimir = Ativo;
    } OpcoesPreview;
    QString Titulo;  // job name shown by the print manager and used for output files
    int Tag = 0;

    // Starts a job with the current page properties. A job left open (abandoned after an error) is
    // discarded: nothing of it is printed.
    void Abrir();
    // The printer set-up dialog; true when the user confirms.
    bool Setup();
    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, TFonte fonte);
    void Novapagina();
    // Ends the job: shows the preview when OpcoesPreview.Preview is on, else prints it.
    void Fechar();
    // Discards the open job, if any.
    void Cancela();

    bool Aberto() const { return atual_ != nullptr; }
    int PaginaAtual() const;
    int QtdePaginas() const;
    // The job being composed (null when none is open) and the last one Fechar ended.
    const Trabalho* TrabalhoAtual() const { return atual_.get(); }
    const Trabalho* UltimoTrabalho() const { return ultimo_.get(); }
    // Files the last job left in the output directory.
    const QStringList& ArquivosGerados() const { return arquivos_; }

    // Prints a finished job: to the output directory when one is set, else to the printer.
    void Imprime(const Trabalho& trabalho);

  private:
    void ExigeAberto() const;

    std::unique_ptr<Trabalho> atual_;
    std::unique_ptr<Trabalho> ultimo_;
    QStringList arquivos_;
};

// Hooks the host and the tests set. Without a set-up hook, Setup shows a printer choice, or confirms at
// once when nobody can answer (SemInteracao). Without a preview hook, the preview is shown modally,
// except when nobody can see it; with an output directory its text dump and PDF are written there.
void DefineSetup(std::function<bool(TRDprint&)> setup);
void DefineApresentacaoPreview(std::function<void(TRDprint&, TextPreview&)> apresenta);
// Called with every job Fechar ends, before it is printed or previewed.
void DefineObservador(std::function<void(const TRDprint&, const Trabalho&)> observador);

}  // namespace textprint
