#pragma once
// The component's preview window: the job's pages as they will print, page by page, with the print
// button in the state the layout asked for.

#include <QDialog>
#include <functional>

#include "platform/textprint/Estilos.h"
#include "platform/textprint/Pagina.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace textprint {

class TextPreview : public QDialog {
    Q_OBJECT
  public:
    TextPreview(const Trabalho& trabalho, TBotaoImprimir botao, std::function<void()> imprime,
                QWidget* parent = nullptr);

    int QtdePaginas() const { return int(trabalho_.paginas.size()); }
    int PaginaAtual() const { return pagina_; }  // 1-based
    void MostraPagina(int pagina);
    // Prints the job (the print button's action); throws what printing throws.
    void Imprime();
    // The page on screen as an image (for tests and screenshots).
    QImage ImagemAtual() const;

  private:
    Trabalho trabalho_;
    std::function<void()> imprime_;
    int pagina_ = 1;
    QLabel* imagem_;
    QLabel* rotulo_;
    QPushButton* bImprimir_;
    QPushButton* bPrimeira_;
    QPushButton* bAnterior_;
    QPushButton* bProxima_;
    QPushButton* bUltima_;
};

}  // namespace textprint
