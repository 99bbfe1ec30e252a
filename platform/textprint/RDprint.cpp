#include "platform/textprint/RDprint.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QPrinterInfo>

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Desenho.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/Preview.h"
#include "platform/textprint/Saida.h"

namespace textprint {

namespace {
struct Ganchos {
    std::function<bool(TRDprint&)> setup;
    std::function<void(TRDprint&, TextPreview&)> preview;
    std::function<void(const TRDprint&, const Trabalho&)> observador;
};
Ganchos& ganchos() {
    static Ganchos g;
    return g;
}

void GravaArquivo(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(caminho));
}

bool DialogoSetup(TRDprint& rd) {
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Configurar impressão"));
    auto* form = new QFormLayout(&dlg);
    auto* impressoras = new QComboBox(&dlg);
    impressoras->setObjectName(QStringLiteral("Impressora"));
    impressoras->addItem(QStringLiteral("(padrão)"), QString());
    for (const QString& nome : QPrinterInfo::availablePrinterNames()) impressoras->addItem(nome, nome);
    const int atual = impressoras->findData(rd.Impressora);
    if (atual >= 0) impressoras->setCurrentIndex(atual);
    form->addRow(QStringLiteral("Impressora"), impressoras);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    form->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted) return false;
    rd.Impressora = impressoras->currentData().toString();
    return true;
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

TRDprint::TRDprint(QObject* owner) : QObject(owner) {}
TRDprint::~TRDprint() = default;

void TRDprint::Abrir() {
    atual_ = std::make_unique<Trabalho>();
    atual_->titulo = Titulo;
    atual_->formato =
        Formato{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao, Acentuacao};
    atual_->paginas.emplace_back(TamanhoQteLinhas, TamanhoQteColunas);
}

bool TRDprint::Setup() {
    if (ganchos().setup) return ganchos().setup(*this);
    if (SemInteracao()) return true;
    return DialogoSetup(*this);
}

void TRDprint::ExigeAberto() const {
    if (!atual_)
        throw rtl::Exception(QStringLiteral("Não há impressão aberta: chame Abrir antes de imprimir."));
}

void TRDprint::Imp(int linha, int coluna, const QString& texto) {
    ImpF(linha, coluna, texto, TFonte());
}

void TRDprint::ImpF(int linha, int coluna, const QString& texto, TFonte fonte) {
    ExigeAberto();
    // The page keeps what the printer will print: accents are dropped here when the printer has none.
    const QString t = atual_->formato.acentuacao == Transliterate ? Translitera(texto) : texto;
    atual_->paginas.back().Escreve(linha, coluna, t, fonte);
}

void TRDprint::Novapagina() {
    ExigeAberto();
    atual_->paginas.emplace_back(atual_->formato.linhas, atual_->formato.colunas);
}

int TRDprint::PaginaAtual() const {
    return atual_ ? int(atual_->paginas.size()) : 0;
}

int TRDprint::QtdePaginas() const {
    if (atual_) return int(atual_->paginas.size());
    return ultimo_ ? int(ultimo_->paginas.size()) : 0;
}

void TRDprint::Cancela() {
    atual_.reset();
}

void TRDprint::Fechar() {
    ExigeAberto();
    ultimo_ = std::move(atual_);
    arquivos_.clear();
    if (ganchos().observador) ganchos().observador(*this, *ultimo_);
    const Trabalho& trabalho = *ultimo_;
    const QString pasta = PastaSaida();
    if (!OpcoesPreview.Preview) {
        Imprime(trabalho);
        return;
    }
    if (!pasta.isEmpty()) {
        const QString base =
            ProximoNomeSaida(Titulo.isEmpty() ? QStringLiteral("preview") : Titulo + "-preview");
        GravaArquivo(base + QStringLiteral(".txt"), trabalho.Dump().toUtf8());
        SalvaPdf(trabalho, base + QStringLiteral(".pdf"));
        arquivos_ << base + QStringLiteral(".txt") << base + QStringLiteral(".pdf");
    }
    TextPreview janela(trabalho, OpcoesPreview.BotaoImprimir, [this, trabalho] { Imprime(trabalho); });
    if (ganchos().preview)
        ganchos().preview(*this, janela);
    else if (!SemInteracao())
        janela.exec();
}

void TRDprint::Imprime(const Trabalho& trabalho) {
    const QByteArray bytes = GeraEscP(trabalho);
    const QString pasta = PastaSaida();
    if (!pasta.isEmpty()) {
        const QString base = ProximoNomeSaida(Titulo.isEmpty() ? QStringLiteral("impressao") : Titulo);
        GravaArquivo(base + QStringLiteral(".prn"), bytes);
        GravaArquivo(base + QStringLiteral(".txt"), trabalho.Dump().toUtf8());
        arquivos_ << base + QStringLiteral(".prn") << base + QStringLiteral(".txt");
        return;
    }
    EnviaBytes(bytes, UsaGerenciadorImpr, Impressora, PortaComunicacao, trabalho.titulo);
}

}  // namespace textprint
