#pragma once
// The short order-based guides whose observation is the memo's lines after the products: the product
// band with its page break, the bookkeeping on the screen after each row, the lots written once the last
// closing block has gone out.

#include <functional>

class TF_CertificadoInspecao;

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

void ImprimeLayoutPedidoEmLinhas(TF_CertificadoInspecao& f, const LayoutPedidoEmLinhas& l,
                                 const std::function<void()>& imprimeTotais);

// The company's print parameters ask for the short guide block: data printed and no freight on the note.
bool BlocoResumidoPedido(TF_CertificadoInspecao& f);
