// Demanta's own slip at its bank: the component's page as it is, no slip number printed.

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "printing/documents/slips/U_Imprime_Boletos_Nota_Saida.h"

using formulario::Calculado;
using formulario::Campo;
using formulario::Literal;
using formulario::TerminaEm;
using textprint::comp12;
using textprint::comp17;
using textprint::comp20;
using textprint::negrito;

namespace {

QString T(const data::Dataset& d, const char* c) { return d.FieldByName(QLatin1String(c))->AsString(); }
double N(const data::Dataset& d, const char* c) { return d.FieldByName(QLatin1String(c))->AsFloat(); }
// A column as the dataset gives it.
Campo Tx(int linha, int coluna, const char* origem, textprint::TFonte estilo = {}) {
    return Calculado(linha, coluna, [origem](const data::Dataset& d) { return T(d, origem); }, estilo);
}

const boleto::TLayoutBoleto& Layout() {
    static const boleto::TLayoutBoleto layout{
        QStringLiteral("ImprimeBoletoDemanta"), false, 0, 0, textprint::S12cpp, std::nullopt,
        {
            Tx(2, 2, "CIDADE"),
            Tx(2, 62, "DATA_VENCIMENTO"),
            Tx(6, 2, "DATA_EMISSAO"),
            Tx(6, 14, "NUMERO_TITULO"),
            Literal(6, 30, "DUPL."),
            Literal(6, 39, "N"),
            TerminaEm(Calculado(7, 71, [](const data::Dataset& d) { return boleto::Numero(N(d, "VALOR")); })),
            Calculado(9, 36, [](const data::Dataset& d) { return boleto::Moeda(N(d, "MORA") * N(d, "VALOR")); }),
            Literal(11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"),
            Literal(12, 2, "NAO EFETUAR DEPOSITOS"),
            Tx(16, 9, "NOME_CGC_CLIENTE"),
            Calculado(17, 9, [](const data::Dataset& d) { return T(d, "ENDERECO") + " - " + T(d, "BAIRRO"); }),
            Calculado(18, 9, [](const data::Dataset& d) { return T(d, "CEP") + " - " + T(d, "CIDADE"); }),
        },
        0, 0, {}};
    return layout;
}

}  // namespace

void ImprimeBoletoDemanta(data::Query** q, textprint::TRDprint** rd) { boleto::ImprimeBoletos(**q, **rd, Layout()); }
