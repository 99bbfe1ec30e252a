#pragma once
// The short order-based guides whose observation is the memo's lines after the products: the product
// band with its page break, the bookkeeping on the screen after each row, the lots written once the last
// closing block has gone out.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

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
    QString consignatario{}, destino{}, remetente{}, embarcador{};
    QDate dataEmissao{};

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

// The full-page layouts: the two-layout frame with an edible and an inedible variant, a product area
// of fixed height, strike-out rows, the observation at the foot of the area and the closing block of
// every page. A member is its parameters and its closing block as a table of cells.
namespace certificados {
struct ContextoImpressao;
}

// What a closing block's cell sees when the block prints.
struct ContextoPaginaInteira {
    TF_CertificadoInspecao& f;
    const certificados::ContextoImpressao& c;  // the page's totals
    bool comestivel;
    int lugar;  // certificados::LugarBloco
    // The start values, fixed from the first report row.
    QString consignatario, remetente, embarcador;
    QDate dataEmissao;

    // The report's current row.
    QString Campo(const char* nome) const;
    // IMPRIME_DADOS_CERTIFICADO of the company's print parameters (0 without a row).
    int ImprimeDados() const;
};

struct CelulaPaginaInteira {
    int linha = 0;
    int coluna = 0;  // before the member's column offset
    std::function<QString(const ContextoPaginaInteira&)> valor;
    std::function<bool(const ContextoPaginaInteira&)> quando;  // empty: always
};
using BlocoPaginaInteira = std::vector<CelulaPaginaInteira>;

struct VariantePaginaInteira {
    int primeiraLinha = 0;
    int linhasPorPagina = 0;
    int colunaDescricao = 0, colunaPeso = 0, colunaQuantidade = 0, colunaNatureza = 0;
    BlocoPaginaInteira bloco;
};

struct MembroPaginaInteira {
    VariantePaginaInteira comestivel, naoComestivel;
    int deslocamento = 0;          // added to every printed column
    int largura = 120;             // of an observation piece and a strike-out row
    bool lotesPorLinha = false;    // the lots of every report row's order and product; else the first row's
    bool dataHoje = false;         // without a typed issue date, today's; else the first row's DATA_EMISSAO
    bool memoAparado = true;       // the memo trimmed before it is joined to the order's observation
    bool remetenteInicial = true;  // the sender start value (typed, else REMETENTE); else none is read
    // Change tags: the variant query's first line, the write-back's SELECT and UPDATE.
    QString marcaVariante, marcaSelect, marcaUpdate;
    // The page the routine sets on the open job: before the variant query, or once it found products.
    std::function<void(textprint::TRDprint&)> paginaAntesVariante, pagina;
    // The shipper start value when the member fixes it (nullopt: the typed one, else the report's).
    std::function<std::optional<QString>(TF_CertificadoInspecao&, bool comestivel)> embarcadorInicial;
};

void ImprimeLayoutPaginaInteira(TF_CertificadoInspecao& f, const MembroPaginaInteira& m);

// The rows and columns of the open job raised to hold the form, at the job's pitch.
void AmpliaPaginaPedido(textprint::TRDprint& rd, int linhas, int colunas);

// The closing block most full-page members print, at their places (row, column before the offset).
struct LugaresPaginaInteira {
    struct P {
        int linha, coluna;
    };
    P notas, serie, peso, quantidade, graus, embarque, remetente, marca, consignatario, origem, embarcador,
        veiculo, destino, hora, lacre, vias, cidade, dia, mes, ano;
};
struct RegrasBlocoPaginaInteira {
    const char* veiculo = "PLACAS";        // the report's vehicle column after "ROD: "
    std::optional<QString> remetenteFixo;  // the sender without the transfer split (else the start value)
    bool origemSifDigitado = true;         // "SIF - " and the typed S.I.F. before the report's
    // The date line's date (empty: the issue date).
    std::function<QDate(const ContextoPaginaInteira&)> data;
};
// In the order of LugaresPaginaInteira, the year last.
BlocoPaginaInteira BlocoPaginaInteiraPadrao(const LugaresPaginaInteira& l,
                                            const RegrasBlocoPaginaInteira& r = {});
