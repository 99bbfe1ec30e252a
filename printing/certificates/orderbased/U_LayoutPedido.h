#pragma once
// The short order-based guides whose observation is the memo's lines after the products: the product
// band with its page break, the bookkeeping on the screen after each row, the lots written once the last
// closing block has gone out.

#include <QDate>
#include <QString>
#include <functional>

#include "platform/textprint/RDprint.h"

class TF_CertificadoInspecao;
namespace ui {
class Edit;
}

struct LayoutPedidoEmLinhas {
    int primeiraLinha;
    int linhasPorPagina;
    int colunaDescricao, colunaPeso, colunaQuantidade, colunaNatureza;
    int colunaObservacao;
    int colunaAsteriscos, asteriscos;
    // The typed consignee (trimmed not empty) instead of the first row's: as typed or trimmed.
    enum Consignatario { DoRelatorio, Digitado, DigitadoAparado } consignatario;
    // Without memo lines the asterisk row closes the products only below this many rows (0: the band).
    int limiteAsteriscos = 0;
};

// The block gets the page's weight and quantity totals.
void ImprimeLayoutPedidoEmLinhas(TF_CertificadoInspecao& f, const LayoutPedidoEmLinhas& l,
                                 const std::function<void(double peso, double quantidade)>& imprimeTotais);

// The company's print parameters ask for the short guide block: data printed and no freight on the note.
bool BlocoResumidoPedido(TF_CertificadoInspecao& f);

// No product among the selected orders' notes: "Não há produtos para imprimir!" and a silent abort
// before anything is printed or written. `marca` is the layout's change tag.
void VerificacaoProdutosSelecao(const QString& marca);

// The typed issue date, else the workstation's date.
QDate DataEmissaoPedido(TF_CertificadoInspecao& f);
// The company's billing date; the workstation's date when it has none or the query fails (the print
// goes on).
QDate DataFaturamentoPedido(int empresa);

// What a short layout keeps while it prints; its closing block reads it.
struct EstadoLayoutPedido {
    TF_CertificadoInspecao& f;
    int linha = 0;
    int ultimaLinhaProduto = 0;
    double peso = 0, quantidade = 0;  // the page's
    QString consignatario, destino, remetente, embarcador;
    QDate dataEmissao;

    // The current report row's column.
    QString Campo(const char* nome) const;
    void Imp(int l, int c, const QString& texto, textprint::TFonte fonte = textprint::comp17) const;
    // Typed edit when not empty (blanks print), else "DIVERSOS" when decided, else the value.
    QString Consignatario(int maximo = -1) const;
    QString Destino() const;
    QString Notas() const;
    // The transfer split: the edit when ticked, else the value.
    QString Split(const ui::Edit* edit, const QString& valor) const;
    // ESTABELECIMENTO_ORIGEM, else MARCA " - S.I.F " SIF; the transfer edit when ticked.
    QString Origem() const;
    QString Vias() const;  // "00", empty when not above zero
};

// From the report's first row: the typed consignee, sender and shipper when their trimmed text is not
// empty (as typed), else the report's; the destination always the report's; the typed date or today.
void ValoresIniciaisPedido(EstadoLayoutPedido& e);

// The short layouts whose observation runs on in the product area in pieces padded with asterisks.
struct LayoutPedidoCorrido {
    int primeiraLinha;
    int linhasProduto;      // the area before each product row
    int linhasObservacao;   // the area before each observation piece and for the asterisk rows
    bool quebraAoPassar;    // a validity line may pass the area's end: break on reaching or passing it
    int colunaDescricao, colunaPeso, larguraPeso, colunaQuantidade, larguraQuantidade, colunaNatureza;
    int largura, colunaObservacao;
    bool comObsGeral;       // edObsGeral, Memo1 and DBMemo1; else Memo1 alone
    bool brancoEntreTextos;
    int colunaContinua;     // 0: none
    bool continuaNaUltimaLinhaProduto;  // in the product loop; else at the row after the block
    bool linhaValidade;     // CheckBox1 prints the product's validity text below it
    QString marcaSelect;    // the write-back's change tag
};

void ImprimeLayoutPedidoCorrido(EstadoLayoutPedido& e, const LayoutPedidoCorrido& l,
                                const std::function<void()>& imprimeTotais);
