#pragma once
// The order-based guides that print the products, a line of asterisks and then the observation line by
// line ("OBS:" on the first line and on the first line of every page), each page ending with its own
// closing block. A member gives its numbers and, where it differs, its observation lines, the text of a
// line and its closing block.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/textprint/Estilos.h"

class TF_CertificadoInspecao;
namespace textprint {
class TRDprint;
}

struct LayoutPedidoLinhasMemo {
    int primeiraLinha;
    int linhasPorPagina;
    // Product row (comp17): the quantity column read and totalled, and the packing column.
    int colunaDescricao, colunaPeso, colunaQuantidade, colunaNatureza;
    const char* campoQuantidade;
    const char* campoNatureza;
    int colunaAsteriscos, asteriscos;  // style normal
    int colunaObs, colunaTextoObs;
    textprint::TFonte fonteObs;
    bool juntaMemoAparado;  // the certificate observation joins the memo's trimmed text
    bool guardaAparado;     // the memo is kept (and given back) trimmed
    bool juntaObsCertificado = true;  // the report carries OBSERVACAO_CERTIFICADO
    // The observation text's style when it differs from the label's.
    std::optional<textprint::TFonte> fonteTextoObsPropria = std::nullopt;
};

// Where a closing block is printed: a page break in the product loop, before the asterisks, among the
// observation lines, or the last one.
// (Nota: the note changed among the products.)
enum class FechamentoLinhasMemo { Produtos, Asteriscos, Observacao, Ultimo, Nota };

struct EstadoLinhasMemo {
    TF_CertificadoInspecao& f;
    textprint::TRDprint& rd;
    int linha = 0;
    double peso = 0, quantidade = 0;  // the page's
    FechamentoLinhasMemo onde = FechamentoLinhasMemo::Produtos;
    // Start values.
    QString consignatario{}, remetente{}, embarcador{};
    QDate dataEmissao{};
    // A member's own running value (the guide's note).
    QString nota{};

    // The current report row's column.
    QString Campo(const char* nome) const;
    void Imp(int l, int c, const QString& texto, textprint::TFonte fonte = textprint::comp17) const;
    // "DIVERSOS" when decided, else the value.
    QString Diversos(const QString& valor) const;
};

struct GanchosLinhasMemo {
    // Start values from the first report row, after the join.
    std::function<void(EstadoLinhasMemo&)> valoresIniciais;
    std::function<void(EstadoLinhasMemo&)> fechamento;
    // The observation lines (default: the memo's lines as the screen shows them) and the text printed
    // for one (default: the line).
    std::function<QStringList(EstadoLinhasMemo&)> linhasObservacao;
    std::function<QString(const QString&)> textoLinha;
    // The text printed for the i-th observation line, nothing when empty (takes over textoLinha).
    std::function<std::optional<QString>(EstadoLinhasMemo&, int, const QString&)> textoObservacao;
    // Before each product row: true closes the page as a change of note; novaNota then takes the
    // start values again.
    std::function<bool(EstadoLinhasMemo&)> mudaNota;
    std::function<void(EstadoLinhasMemo&)> novaNota;
    // After the last block, before the memo is given back (not when the print fails).
    std::function<void(EstadoLinhasMemo&)> aoTerminar;
};

// Prints the whole guide on `rd` (the page already set by the member). The memo gets its kept text back
// whether the print ends or fails.
void ImprimeLayoutPedidoLinhasMemo(TF_CertificadoInspecao& f, textprint::TRDprint& rd,
                                   const LayoutPedidoLinhasMemo& l, const GanchosLinhasMemo& g);

// The override rule of the start values: the typed consignee, sender and shipper when their trimmed
// text is not empty (as typed), else the first row's.
void ValoresDigitadosLinhasMemo(EstadoLinhasMemo& e);
// Those, and the typed issue date when set, else DATA_EMISSAO of the first row.
void ValoresIniciaisLinhasMemo(EstadoLinhasMemo& e);
// "DD", the month by name and the year ("YYYY", or "YY") of the issue date; empty without a date.
QString DiaLinhasMemo(const QDate& d);
QString MesLinhasMemo(const QDate& d);
QString AnoLinhasMemo(const QDate& d, bool doisDigitos);
