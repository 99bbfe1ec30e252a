/*
 * Composes print jobs from a layout's calls and delivers them as a PDF, as files in the output
 * directory or as bytes for the printer. Abrir creates atual_ with its first page, the placing
 * calls write to the last page of it, and Fechar moves it to ultimo_ before printing or
 * previewing. A cancelled Setup drops atual_ and sets abandonado_, after which placing calls are
 * ignored until Fechar, Cancela or a new Abrir clears the flag. Hooks kept for the whole process
 * can replace the set-up dialog and the preview, and can observe each job closed.
 */
#include "platform/textprint/RDprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Desenho.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/Preview.h"
#include "platform/textprint/Saida.h"

namespace textprint {

namespace {
// An empty function means no hook: Setup and Fechar test each one before calling it and fall back
// to their own behaviour.
struct Ganchos {
    std::function<bool(TRDprint&)> setup;
    std::function<void(TRDprint&, TextPreview&)> preview;
    std::function<void(const TRDprint&, const Trabalho&)> observador;
};
// A local static is built on first use, so a hook can be set even during static initialisation of
// another source file.
Ganchos& ganchos() {
    static Ganchos g;
    return g;
}

// Shared by ConfereDestino and Imprime, so the early check and the print itself refuse with the
// same message.
QString SemPastaPdf() {
    return QStringLiteral("Não foi possível imprimir para arquivo (PDF): nenhuma pasta de impressão foi definida "
                          "para receber o arquivo.");
}

// Writes the whole of dados or throws. A non-empty FalhaGravacao is taken as the reason for a
// failure and thrown before the file is touched. A failure after opening can leave a partial file,
// which Imprime removes for its own files.
void GravaArquivo(const QString& caminho, const QByteArray& dados) {
    if (!FalhaGravacao().isEmpty())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, FalhaGravacao()));
    QFile f(caminho);
    // A full disk may only tell when the bytes leave the buffer.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.flush())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

}  // namespace

void DefineSetup(std::function<bool(TRDprint&)> setup) {
    ganchos().setup = std::move(setup);
}
void DefineApresentacaoPreview(std::function<void(TRDprint&, TextPreview&)> apresenta) {
    ganchos().preview = std::move(apresenta);
}
void DefineObservador(std::function<void(const TRDprint&, const Trabalho&)> observador) {
    ganchos().observador = std::move(observador);
}

// The object names given to the widgets are what Aplica looks them up by, so a name changed here
// must change there too.
TDialogoSetup::TDialogoSetup(const TRDprint& rd, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDialogoSetup"));
    setWindowTitle(QStringLiteral("Configuração da Impressora"));
    auto* form = new QFormLayout(this);
    auto* impressoras = new QComboBox(this);
    impressoras->setObjectName(QStringLiteral("Impressora"));
    impressoras->addItem(QStringLiteral("(padrão)"), QString());
    for (const QString& nome : QPrinterInfo::availablePrinterNames()) impressoras->addItem(nome, nome);
    // A chosen printer that the system does not list now is added as an entry, so confirming the
    // dialog does not silently switch the job to the default printer.
    if (!rd.Impressora.isEmpty() && impressoras->findData(rd.Impressora) < 0)
        impressoras->addItem(rd.Impressora, rd.Impressora);
    impressoras->setCurrentIndex(std::max(0, impressoras->findData(rd.Impressora)));
    form->addRow(QStringLiteral("Impressora"), impressoras);
    auto* copias = new QSpinBox(this);
    copias->setObjectName(QStringLiteral("Copias"));
    copias->setRange(1, 999);
    copias->setValue(std::max(1, rd.Copias));
    form->addRow(QStringLiteral("Cópias"), copias);
    auto* todas = new QRadioButton(QStringLiteral("Todas"), this);
    todas->setObjectName(QStringLiteral("Todas"));
    auto* intervalo = new QRadioButton(QStringLiteral("Páginas"), this);
    intervalo->setObjectName(QStringLiteral("Intervalo"));
    const int total = std::max(1, rd.QtdePaginas());
    auto* de = new QSpinBox(this);
    de->setObjectName(QStringLiteral("De"));
    de->setRange(1, 9999);
    // A bound of 0 is shown as the page it stands for. With 0 and 3 set, the dialog selects the
    // interval and shows 1 to 3; with both 0 it selects all pages and shows 1 to the total.
    de->setValue(rd.PaginaInicial >= 1 ? rd.PaginaInicial : 1);
    auto* ate = new QSpinBox(this);
    ate->setObjectName(QStringLiteral("Ate"));
    ate->setRange(1, 9999);
    ate->setValue(rd.PaginaFinal >= 1 ? rd.PaginaFinal : total);
    (rd.PaginaInicial >= 1 || rd.PaginaFinal >= 1 ? intervalo : todas)->setChecked(true);
    auto* paginas = new QHBoxLayout;
    paginas->addWidget(todas);
    paginas->addWidget(intervalo);
    paginas->addWidget(de);
    paginas->addWidget(new QLabel(QStringLiteral("a"), this));
    paginas->addWidget(ate);
    form->addRow(QStringLiteral("Páginas"), paginas);
    auto* preview = new QCheckBox(QStringLiteral("Visualizar antes de imprimir"), this);
    preview->setObjectName(QStringLiteral("Preview"));
    preview->setChecked(rd.OpcoesPreview.Preview);
    form->addRow(preview);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// "Todas" is stored as 0 and 0, the form that still means all pages if the job grows later. A
// reversed interval is raised to its first page: from 5 to 3 becomes 5 to 5.
void TDialogoSetup::Aplica(TRDprint& rd) const {
    rd.Impressora = findChild<QComboBox*>(QStringLiteral("Impressora"))->currentData().toString();
    rd.Copias = findChild<QSpinBox*>(QStringLiteral("Copias"))->value();
    if (findChild<QRadioButton*>(QStringLiteral("Todas"))->isChecked()) {
        rd.PaginaInicial = 0;
        rd.PaginaFinal = 0;
    } else {
        rd.PaginaInicial = findChild<QSpinBox*>(QStringLiteral("De"))->value();
        rd.PaginaFinal = std::max(rd.PaginaInicial, findChild<QSpinBox*>(QStringLiteral("Ate"))->value());
    }
    rd.OpcoesPreview.Preview = findChild<QCheckBox*>(QStringLiteral("Preview"))->isChecked();
}

TRDprint::TRDprint(QObject* owner) : QObject(owner) {}
TRDprint::~TRDprint() = default;

Formato TRDprint::FormatoAtual() const {
    // The values are matched to Formato's fields by position. Rows and columns are both int, so
    // swapping them would still compile.
    return Formato{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao, Acentuacao, AjustaPagina};
}

// Replaces an open or abandoned job and leaves ultimo_ alone. The first page is created here, so
// Escreve can rely on there being a last page. Line spacing and the checked destination belong to
// one job and start afresh.
void TRDprint::Abrir() {
    abandonado_ = false;
    atual_ = std::make_unique<Trabalho>();
    atual_->titulo = Titulo;
    atual_->formato = FormatoAtual();
    atual_->paginas.emplace_back(TamanhoQteLinhas, TamanhoQteColunas, FonteTamanhoPadrao);
    espacamentoDefinido_ = false;
    destinoConferido_.clear();
}

void TRDprint::ConfereDestino() const {
    if (!atual_ || abandonado_ || OpcoesPreview.Preview) return;
    // The settings that decide where the job goes are joined into one key, with a line break
    // between them so that neighbouring values cannot run together. Changing the port from LPT1 to
    // LPT2 gives a different key and so a new check.
    const QString destino = PastaSaida() + QLatin1Char('\n') + (UsaGerenciadorImpr ? QLatin1Char('G') : QLatin1Char('P')) +
                            QLatin1Char('\n') + Impressora + QLatin1Char('\n') + PortaComunicacao +
                            (ArquivoPdf ? QStringLiteral("\nPDF") : QString());
    if (destino == destinoConferido_) return;
    if (ArquivoPdf && PastaSaida().isEmpty()) throw rtl::Exception(SemPastaPdf());
    textprint::ConfereDestino(UsaGerenciadorImpr, Impressora, PortaComunicacao);
    // Stored only once the check has passed, so a destination that failed is tried again on the
    // next call.
    destinoConferido_ = destino;
}

// Call it after Abrir, which clears the flag and returns the rows to the job's spacing.
void TRDprint::EspacamentoLinhas(TLPP lpp) {
    espacamento_ = lpp;
    espacamentoDefinido_ = true;
}

// Needs an open job. Pages turned before the first text are rebuilt as well, so the whole job has
// one size. Once a text is on a page the format is kept, and properties changed after that wait
// for the next Abrir.
void TRDprint::AplicaFormato() {
    const Formato f = FormatoAtual();
    if (!atual_->Vazio() || atual_->formato == f) return;
    atual_->formato = f;
    for (Pagina& p : atual_->paginas) p = Pagina(f.linhas, f.colunas, f.cpi);
}

// The hook comes first, then the unattended case, then the dialog. Only a confirmed dialog has its
// choices copied by Aplica; a hook has to set the component's properties itself.
bool TRDprint::Setup() {
    bool confirmado;
    if (ganchos().setup)
        confirmado = ganchos().setup(*this);
    else if (SemInteracao())
        confirmado = true;
    else {
        TDialogoSetup dlg(*this);
        confirmado = dlg.exec() == QDialog::Accepted;
        if (confirmado) dlg.Aplica(*this);
    }
    if (confirmado) return true;
    // The job is dropped before OnCancel runs, so the handler already sees the component as
    // abandoned. Without an open job there is nothing to abandon, and only the handler is called.
    if (atual_) {
        atual_.reset();
        abandonado_ = true;
    }
    if (OnCancel) OnCancel(*this);
    return false;
}

// Callers test abandonado_ before this, because an abandoned job also has no atual_ and must be
// ignored quietly rather than raise an error.
void TRDprint::ExigeAberto() const {
    if (!atual_)
        throw rtl::Exception(QStringLiteral("Não há impressão aberta: chame Abrir antes de imprimir."));
}

void TRDprint::Imp(int linha, int coluna, const QString& texto) {
    Escreve(linha, coluna, texto, TFonte(), false);
}

void TRDprint::ImpF(int linha, int coluna, const QString& texto, TFonte fonte) {
    Escreve(linha, coluna, texto, fonte, true);
}

// The order matters: AplicaFormato may replace the pages and sets the accent mode read next, and
// the page has to grow before the text is placed, or a row or column beyond the old size would
// count as outside.
void TRDprint::Escreve(int linha, int coluna, const QString& texto, TFonte fonte, bool formatada) {
    if (abandonado_) return;
    ExigeAberto();
    AplicaFormato();
    // The page keeps what the printer will print: accents are dropped here when the printer has none.
    const QString t = atual_->formato.acentuacao != Acentuado ? Translitera(texto) : texto;
    Pagina& pagina = atual_->paginas.back();
    if (atual_->formato.ajusta) Amplia(pagina, linha, coluna, t, fonte);
    pagina.Escreve(linha, coluna, t, fonte);
    // A row is marked only when its spacing differs from the job's, so ordinary rows carry no
    // entry of their own.
    if (espacamentoDefinido_ && espacamento_ != atual_->formato.lpp) pagina.DefineEspacamento(linha, espacamento_);
    pagina.chamadas.push_back({linha, coluna, texto, fonte, formatada});
}

// Grows the pages in place, so the page reference held by Escreve stays valid. On a page of 80
// columns, a 10-character text in the page's pitch at column 75 ends at 84 and widens the job to
// 84. A two-line text on row 66 of 66 lengthens it to 67.
void TRDprint::Amplia(const Pagina& pagina, int linha, int coluna, const QString& texto, TFonte fonte) {
    Formato& f = atual_->formato;
    int linhas = f.linhas, colunas = f.colunas;
    const QStringList partes = texto.split(QStringLiteral("\r\n"));
    for (int i = 0; i < partes.size(); ++i) {
        // Blank parts print nothing, so padding or an empty line does not enlarge the form.
        if (partes.at(i).trimmed().isEmpty()) continue;
        // Rows above the form and texts placed outside its columns stay where they are.
        if (linha + i > linhas) linhas = linha + i;
        // The start is compared with the width before this call, not with the one being computed,
        // so an earlier part of the same text cannot bring a start column inside the page.
        if (coluna >= 1 && coluna <= f.colunas)
            colunas = std::max(colunas, pagina.ColunaFinalDe(coluna, partes.at(i), fonte));
    }
    if (linhas == f.linhas && colunas == f.colunas) return;
    f.linhas = linhas;
    f.colunas = colunas;
    for (Pagina& p : atual_->paginas) p.Amplia(linhas, colunas);
}

void TRDprint::Novapagina() {
    if (abandonado_) return;
    ExigeAberto();
    // Uses the job's format rather than the component's properties, so a new page has the size the
    // earlier ones have grown to.
    atual_->paginas.emplace_back(atual_->formato.linhas, atual_->formato.colunas, atual_->formato.cpi);
}

int TRDprint::PaginaAtual() const {
    return atual_ ? int(atual_->paginas.size()) : 0;
}

// With no open job it counts the pages of the last one closed, while PaginaAtual gives 0 then.
int TRDprint::QtdePaginas() const {
    if (atual_) return int(atual_->paginas.size());
    return ultimo_ ? int(ultimo_->paginas.size()) : 0;
}

void TRDprint::Cancela() {
    atual_.reset();
    abandonado_ = false;
}

// Page 3 of 5 keeps pages 1 and 2. A number past the end removes nothing, and 1 or less removes
// them all, after which one blank page is added because Escreve writes to the last page.
void TRDprint::DescartaPaginasDesde(int pagina) {
    if (!atual_) return;
    auto& paginas = atual_->paginas;
    const size_t manter = size_t(std::max(0, pagina - 1));
    if (manter < paginas.size()) paginas.erase(paginas.begin() + std::ptrdiff_t(manter), paginas.end());
    if (paginas.empty()) paginas.emplace_back(atual_->formato.linhas, atual_->formato.colunas, atual_->formato.cpi);
}

// An abandoned job ends quietly: the previous job is forgotten too, so UltimoTrabalho returns null
// instead of an older job.
void TRDprint::Fechar() {
    arquivos_.clear();
    ultimoImpresso_ = false;
    if (abandonado_) {
        abandonado_ = false;
        ultimo_.reset();
        PaginaInicial = PaginaFinal = 0;
        return;
    }
    ExigeAberto();
    // Moved before any output, so the job is already closed if printing throws, and the failed job
    // can still be reached through UltimoTrabalho.
    ultimo_ = std::move(atual_);
    // The pages chosen are this job's; the next one starts with all of them.
    ultimo_->copias = std::max(1, Copias);
    ultimo_->paginaInicial = PaginaInicial;
    ultimo_->paginaFinal = PaginaFinal;
    PaginaInicial = PaginaFinal = 0;
    // Runs before the empty test, so the observer is told of empty jobs as well, but not of
    // abandoned ones.
    if (ganchos().observador) ganchos().observador(*this, *ultimo_);
    const Trabalho& trabalho = *ultimo_;
    if (trabalho.Vazio()) return;
    const QString pasta = PastaSaida();
    if (!OpcoesPreview.Preview) {
        Imprime(trabalho);
        // Reached only when Imprime did not throw, so a failed print leaves the flag false.
        ultimoImpresso_ = true;
        return;
    }
    if (!pasta.isEmpty()) {
        const QString base = ProximoNomeSaida(
            Titulo.isEmpty() ? QStringLiteral("preview") : Titulo + "-preview", QStringLiteral(".txt"));
        GravaArquivo(base + QStringLiteral(".txt"), trabalho.Dump().toUtf8());
        SalvaPdf(trabalho, base + QStringLiteral(".pdf"));
        arquivos_ << base + QStringLiteral(".txt") << base + QStringLiteral(".pdf");
    }
    // The lambda holds its own copy of the job, so the button prints this one even if ultimo_ is
    // replaced meanwhile. The window is local to Fechar, so a preview hook must not keep a
    // reference to it after returning.
    TextPreview janela(trabalho, OpcoesPreview.BotaoImprimir, [this, trabalho] {
        Imprime(trabalho);
        ultimoImpresso_ = true;
    });
    if (ganchos().preview)
        ganchos().preview(*this, janela);
    else if (!SemInteracao())
        janela.exec();
}

// ArquivoPdf takes precedence over the other two destinations; after it, an output directory takes
// precedence over the printer. arquivos_ is added to and not cleared here, so printing from the
// preview lists its files after those of the preview.
void TRDprint::Imprime(const Trabalho& trabalho) {
    const QString pasta = PastaSaida();
    if (ArquivoPdf) {
        if (pasta.isEmpty()) throw rtl::Exception(SemPastaPdf());
        // The pages chosen, once: copies are for paper.
        Trabalho escolhidas = trabalho;
        const int ultima = int(trabalho.paginas.size());
        // With 5 pages, a choice of 2 to 9 gives pages 2 to 5, and 0 to 0 gives 1 to 5.
        const int de = std::max(1, trabalho.paginaInicial);
        const int ate = trabalho.paginaFinal >= 1 ? std::min(trabalho.paginaFinal, ultima) : ultima;
        escolhidas.paginas.clear();
        for (int i = de; i <= ate; ++i) escolhidas.paginas.push_back(trabalho.paginas[size_t(i - 1)]);
        const QString caminho =
            NovoArquivoSaida(Titulo.isEmpty() ? QStringLiteral("impressao") : Titulo, QStringLiteral(".pdf"));
        try {
            if (!FalhaGravacao().isEmpty())
                throw rtl::Exception(
                    QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, FalhaGravacao()));
            SalvaPdf(escolhidas, caminho);
        } catch (...) {
            // No half-written file is left for anyone to take as printed.
            QFile::remove(caminho);
            throw;
        }
        arquivos_ << caminho;
        return;
    }
    const QByteArray bytes =
        GeraEscP(trabalho, trabalho.copias, trabalho.paginaInicial, trabalho.paginaFinal);
    if (!pasta.isEmpty()) {
        const QString base =
            ProximoNomeSaida(Titulo.isEmpty() ? QStringLiteral("impressao") : Titulo, QStringLiteral(".prn"));
        try {
            GravaArquivo(base + QStringLiteral(".prn"), bytes);
            // The dump covers all pages of the job, whereas the range chosen is passed to GeraEscP
            // for the printer bytes.
            GravaArquivo(base + QStringLiteral(".txt"), trabalho.Dump().toUtf8());
        } catch (...) {
            // No half-written job is left for anyone to take as printed.
            QFile::remove(base + QStringLiteral(".prn"));
            QFile::remove(base + QStringLiteral(".txt"));
            throw;
        }
        arquivos_ << base + QStringLiteral(".prn") << base + QStringLiteral(".txt");
        return;
    }
    EnviaBytes(bytes, UsaGerenciadorImpr, Impressora, PortaComunicacao, trabalho.titulo);
}

}  // namespace textprint
