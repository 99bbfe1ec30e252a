/*
 * Shows a print job one page at a time in a dialog and offers to print it. The constructor takes
 * its own copy of the job, builds the widgets and ends by showing page 1. The navigation buttons
 * go through MostraPagina, which settles the page number first and then refreshes the label, the
 * image and the buttons from it. Printing itself is left to the callback handed in by the owner.
 */
#include "platform/textprint/Preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/textprint/Desenho.h"
#include "platform/textprint/Saida.h"

namespace textprint {

namespace {
constexpr double kDpiTela = 96;
}

// The job is stored by value, so the window does not depend on the caller's object while it is
// open. The state of the print button is decided here once: Ativo gives a visible, enabled button,
// Invisivel hides it, and another value leaves it visible but disabled.
TextPreview::TextPreview(const Trabalho& trabalho, TBotaoImprimir botao, std::function<void()> imprime,
                         QWidget* parent)
    : QDialog(parent), trabalho_(trabalho), imprime_(std::move(imprime)) {
    setObjectName(QStringLiteral("TextPreview"));
    setWindowTitle(trabalho_.titulo.isEmpty() ? QStringLiteral("Visualização") : trabalho_.titulo);
    auto* barra = new QHBoxLayout;
    auto botaoCom = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        barra->addWidget(b);
        return b;
    };
    bImprimir_ = botaoCom("B_Imprimir", QStringLiteral("&Imprimir"));
    bPrimeira_ = botaoCom("B_Primeira", QStringLiteral("<<"));
    bAnterior_ = botaoCom("B_Anterior", QStringLiteral("<"));
    bProxima_ = botaoCom("B_Proxima", QStringLiteral(">"));
    bUltima_ = botaoCom("B_Ultima", QStringLiteral(">>"));
    rotulo_ = new QLabel(this);
    rotulo_->setObjectName(QStringLiteral("L_Pagina"));
    barra->addWidget(rotulo_);
    barra->addStretch();
    auto* bFechar = botaoCom("B_Fechar", QStringLiteral("&Fechar"));

    bImprimir_->setEnabled(botao == Ativo);
    bImprimir_->setVisible(botao != Invisivel);

    imagem_ = new QLabel;
    imagem_->setObjectName(QStringLiteral("Imagem"));
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidget(imagem_);
    // The image label keeps its own size inside the scroll area, which is why MostraPagina must
    // call adjustSize after each new pixmap.
    rolagem->setWidgetResizable(false);
    rolagem->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(rolagem);
    resize(1000, 800);

    connect(bPrimeira_, &QPushButton::clicked, this, [this] { MostraPagina(1); });
    connect(bAnterior_, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ - 1); });
    connect(bProxima_, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ + 1); });
    connect(bUltima_, &QPushButton::clicked, this, [this] { MostraPagina(QtdePaginas()); });
    connect(bFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(bImprimir_, &QPushButton::clicked, this, [this] {
        // An exception must not leave a slot and travel through Qt's event loop, so a failed print
        // is reported here and the window stays open.
        try {
            Imprime();
        } catch (const std::exception& e) {
            TrataErro(this, e);
        }
    });
    // Must come last: it uses the label, the image and the four navigation buttons created above.
    MostraPagina(1);
}

// Out-of-range requests are clamped, so the buttons can ask for pagina_ - 1 or + 1 unchecked: in a
// job of 5 pages, 6 becomes 5 and 0 becomes 1. An empty job reads as page 1 of 1 with all four
// navigation buttons disabled.
void TextPreview::MostraPagina(int pagina) {
    pagina_ = std::clamp(pagina, 1, std::max(1, QtdePaginas()));
    rotulo_->setText(QStringLiteral("Página %1 de %2").arg(pagina_).arg(std::max(1, QtdePaginas())));
    imagem_->setPixmap(QPixmap::fromImage(ImagemAtual()));
    imagem_->adjustSize();
    bPrimeira_->setEnabled(pagina_ > 1);
    bAnterior_->setEnabled(pagina_ > 1);
    bProxima_->setEnabled(pagina_ < QtdePaginas());
    bUltima_->setEnabled(pagina_ < QtdePaginas());
}

// A job without pages is drawn as one blank page in the job's format, because pagina_ is still 1
// then and indexing would run past the vector.
QImage TextPreview::ImagemAtual() const {
    if (trabalho_.paginas.empty())
        return ImagemPagina(
            trabalho_.formato,
            Pagina(trabalho_.formato.linhas, trabalho_.formato.colunas, trabalho_.formato.cpi), kDpiTela);
    return ImagemPagina(trabalho_.formato, trabalho_.paginas[size_t(pagina_ - 1)], kDpiTela);
}

void TextPreview::Imprime() {
    // Calling an empty std::function would throw, so a window without a callback does nothing
    // here.
    if (imprime_) imprime_();
}

}  // namespace textprint
