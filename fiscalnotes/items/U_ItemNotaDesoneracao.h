#pragma once
// ICMS relief (desoneração) of an invoiced-note item: amount, reason and adjustment code, decided by the
// company's billing method, the recipient, the ICMS situation and the benefit. Values stay unrounded.

#include <QString>
#include <QVariant>
#include <functional>

namespace data {
class Dataset;
}

// What decides the relief besides the item's own fields.
struct ContextoDesoneracao {
    QString metodo;  // calculo_faturamento
    int tipoTributacao = 0;
    int diferimento = 0;
    int tipoReducao = 0;
    int possuiResolucao = 0;
    QString codigoAjuste;  // empty: none
    bool beneficio = false;  // company requires it, rate given and the company holds it
    bool possuiSuframa = false;
    bool suframaValido = false;  // exit date up to the validity and order operation not "B"
    bool orgaoPublico = false;
};

// F1 = a x B; F2 and F3 over the price P grossed up by the relief rate (0 from a rate of 100 % on).
double DesoneracaoF1(double a, double base);
double DesoneracaoF2(double a, double preco);
double DesoneracaoF3(double a, double r, double preco);

// Invoiced item: VALOR_DESONERACAO_ICMS, MOTIVO_DESONERACAO_ICMS, COD_AJUSTE_ICMS_DESONERADO from
// ALIQUOTA_DESONERACAO, ALIQUOTA_REDUCAO, BASE_CALCULO_ICMS and PRECO_NOTA_FISCAL.
void CalculaDesoneracaoFaturamento(data::Dataset& item, const ContextoDesoneracao& c);

// Stand-alone item: what decides its relief besides the item's own fields.
struct ContextoDesoneracaoAvulsa {
    bool exigeBeneficio = false;  // the note's company requires the benefit
    int possuiResolucao = 0;
    int tipoTributacao = 0;
    int diferimento = 0;
    int tipoReducao = 0;
    bool beneficioEmpresa = false;  // the company holds a benefit for the situation
    bool destinatarioEspecial = false;  // valid SUFRAMA (operation not "B") or a public body
    QString codigoAjuste;
};

// The note data that decide the operation value of a stand-alone item's relief.
struct NotaValorOperacao {
    bool encontrada = false;
    bool complemento = false;
    bool pontoVenda = false;
    bool cupom = false;
};

// VALOR_TOTAL for a complement note and for a point-of-sale note without coupon nor value discount;
// otherwise the gross value (PESO for "KG", else QUANTIDADE, times VALOR_UNITARIO), unrounded.
double ValorOperacaoDesoneracao(data::Dataset& item, const NotaValorOperacao& nota);

// Stand-alone item: VALOR_DESONERACAO, MOTIVO_DESONERACAO_ICMS, COD_AJUSTE_ICMS_DESONERADO from
// ALIQUOTA_DESONERACAO, VALOR_TOTAL and REDUCAO_BASE_ICMS; valorOperacao is read only when needed.
void CalculaDesoneracaoAvulsa(data::Dataset& item, const ContextoDesoneracaoAvulsa& c,
                              const std::function<double()>& valorOperacao);

// The product's fiscal benefit "ID" in its ICMS group for the recipient's region and the order category
// (the first by product, then group row): whether the benefit has the resolution, and its adjustment code.
struct BeneficioFiscalItem {
    bool encontrado = false;
    int possuiResolucao = 0;
    QString codigoAjuste;  // empty without the resolution
};
BeneficioFiscalItem LeBeneficioFiscalItem(const QVariant& codigoProduto, const QString& regiaoDestino,
                                          const QVariant& categoriaPedido);
// The same for the item's product, the region of the note's customer and the note's order category.
BeneficioFiscalItem LeBeneficioFiscalItem(data::Dataset& item, data::Dataset& nota);

// Whether the company holds an ICMS benefit for the situation.
bool EmpresaPossuiBeneficioICMS(const QString& situacao, double empresa);
