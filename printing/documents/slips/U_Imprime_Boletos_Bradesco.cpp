// Bradesco's pre-printed slip.

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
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

// Reads the row the dataset stands on at the moment of the call, so one stored cell gives a new
// text for each slip.
QString T(const data::Dataset& d, const char* c) { return d.FieldByName(QLatin1String(c))->AsString(); }
double N(const data::Dataset& d, const char* c) { return d.FieldByName(QLatin1String(c))->AsFloat(); }
// A column as the dataset gives it.
Campo Tx(int linha, int coluna, const char* origem, textprint::TFonte estilo = {}) {
    // Captured by value, the pointer stays usable after Tx returns, provided the name itself is a
    // literal or otherwise outlives the static table.
    return Calculado(linha, coluna, [origem](const data::Dataset& d) { return T(d, origem); }, estilo);
}

const boleto::TLayoutBoleto& Layout() {
    // The nullopt leaves the component's line spacing alone, so ImprimeBoletos does not put the
    // page back after this layout's run. Row 10, column 1 takes the slip number.
    static const boleto::TLayoutBoleto layout{
        QStringLiteral("ImprimeBoletosNotaSaidaBradesco"), true, 24, 82, textprint::S12cpp, std::nullopt,
        {
            Tx(1, 68, "DATA_VENCIMENTO", {negrito, comp12}),
            Tx(2, 1, "CIDADE"),
            Tx(5, 1, "DATA_EMISSAO"),
            Tx(5, 13, "NUMERO_TITULO"),
            Tx(5, 43, "DATA_EMISSAO"),
            TerminaEm(Calculado(6, 77, [](const data::Dataset& d) { return boleto::Numero(N(d, "VALOR")); })),
            Calculado(8, 1, [](const data::Dataset& d) { return boleto::Moeda(N(d, "VALOR_DESCONTO")); }),
            Tx(8, 23, "DATA_DESCONTO"),
            Calculado(8, 35, [](const data::Dataset& d) { return boleto::Moeda(N(d, "MORA_DIARIA")); }),
            Calculado(11, 1, [](const data::Dataset& d) { return QStringLiteral("CNPJ cedente: ") + T(d, "CNPJ"); }),
            Literal(12, 1, QString::fromUtf8("PROTESTAR 05 DIAS APÓS O VENCIMENTO")),
            formulario::Se(Calculado(13, 1,
                                     [](const data::Dataset& d) {
                                         // The condition that follows this cell is strict: with a
                                         // minimum of 50.00 the line belongs on a slip of 49.90
                                         // but not on one of 50.00. The format keeps two decimals,
                                         // so a fee of 2.5 shows its trailing zero.
                                         return QStringLiteral("Taxa Adicional: ") +
                                                rtl::FormatFloat(QStringLiteral("###,##0.00"), N(d, "TAXA_ADICIONAL"));
                                     }),
                           [](const data::Dataset& d) { return N(d, "VALOR_MINIMO_BOLETO") > N(d, "VALOR"); }),
            Tx(14, 1, "observacao_especie"),
            Calculado(15, 5, [](const data::Dataset& d) { return T(d, "RAZAO_SOCIAL") + " - " + T(d, "CNPJ_CLIENTE"); }),
            Calculado(16, 5, [](const data::Dataset& d) { return T(d, "ENDERECO") + " - " + T(d, "BAIRRO"); }),
            Calculado(17, 5, [](const data::Dataset& d) {
                // The separators are fixed text, so an empty CEP still leaves the leading dash in
                // place.
                return T(d, "CEP") + " - " + T(d, "CIDADE") + " - " + T(d, "UF");
            }),
            TerminaEm(Calculado(17, 77, [](const data::Dataset& d) {
                // Customer 1001 with representative 7 gives 1001/7.
                return T(d, "CODIGO_CLIENTE") + "/" + T(d, "CODIGO_REPRESENTANTE");
            })),
        },
        10, 1, {}};
    return layout;
}

}  // namespace

// Query and component must both exist by now, since the double dereference happens before
// ImprimeBoletos can look at anything.
void ImprimeBoletosNotaSaidaBradesco(data::Query** q, textprint::TRDprint** rd) {
    boleto::ImprimeBoletos(**q, **rd, Layout());
}
