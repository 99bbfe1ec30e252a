#pragma once
// ICMS relief (desoneração) of an invoiced-note item: amount, reason and adjustment code, decided by the
// company's billing method, the recipient, the ICMS situation and the benefit. Values stay unrounded.

#include <QString>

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
