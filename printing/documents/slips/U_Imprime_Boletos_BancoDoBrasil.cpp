// Banco do Brasil's pre-printed slip.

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
    // The lambda keeps only the pointer, not a copy of the name, so origem must outlive the table;
    // the string literals passed below last for the whole program.
    return Calculado(linha, coluna, [origem](const data::Dataset& d) { return T(d, origem); }, estilo);
}

const boleto::TLayoutBoleto& Layout() {
    // Built on the first call and shared by later runs, so a cell may hold no data of its own. The
    // values follow the field order of TLayoutBoleto: after the cells come row 8 and column 2 of
    // the slip number, and the empty last value means no extra step.
    static const boleto::TLayoutBoleto layout{
        QStringLiteral("ImprimeBoletosNotaSaidaBancoDoBrasil"), true, 24, 82, textprint::S12cpp, std::nullopt,
        {
            Tx(2, 67, "DATA_VENCIMENTO", {negrito, comp12}),
            Tx(5, 2, "DATA_EMISSAO"),
            Tx(5, 14, "NUMERO_TITULO"),
            Literal(5, 38, "DM"),
            Literal(5, 47, "N"),
            Tx(5, 51, "DATA_EMISSAO"),
            TerminaEm(Calculado(6, 80, [](const data::Dataset& d) { return boleto::Numero(N(d, "VALOR")); })),
            Calculado(9, 2, [](const data::Dataset& d) {
                // Moeda follows the workstation's currency format, while the amount in row 6 goes
                // through Numero and carries no currency sign.
                return QStringLiteral("Permanencia por dia: ") + boleto::Moeda(N(d, "MORA_DIARIA"));
            }),
            Literal(10, 2, "Apos o vencimento pagar somente no Banco do Brasil."),
            Calculado(11, 2, [](const data::Dataset& d) { return QStringLiteral("CNPJ cedente : ") + T(d, "CNPJ"); }),
            Literal(12, 2, QString::fromUtf8("PROTESTAR 05 DIAS APÓS O VENCIMENTO")),
            Tx(15, 6, "NOME_CGC_CLIENTE"),
            Calculado(16, 6, [](const data::Dataset& d) { return T(d, "ENDERECO") + " - " + T(d, "BAIRRO"); }),
            Calculado(17, 6, [](const data::Dataset& d) { return T(d, "CEP") + " - " + T(d, "CIDADE"); }),
            TerminaEm(Tx(17, 80, "CODIGO_CLIENTE_REPRESENTANTE")),
        },
        8, 2, {}};
    return layout;
}

}  // namespace

// Both levels of each pointer are dereferenced at once, so the caller must have the query and the
// printer component created already.
void ImprimeBoletosNotaSaidaBancoDoBrasil(data::Query** q, textprint::TRDprint** rd) {
    boleto::ImprimeBoletos(**q, **rd, Layout());
}
