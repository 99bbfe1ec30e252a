// Credinosp's pre-printed slip: 32 lines at eight lines per inch, the cooperative's note line.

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

// Called once per slip through the layout's extra field, after the table's cells; the text it asks
// for belongs to the title of the current row.
void NotaCooperativa(formulario::TFormularioNota& p, const data::Dataset& d) {
    // The boleto:: qualifier picks the shared text builder; the bare name would find this
    // two-argument function instead.
    const QString linha = boleto::NotaCooperativa(d);
    if (linha.isEmpty()) return;
    // The text is cut by position, not at a slash: characters 0 to 54 go to row 15 and row 16 goes
    // on from character 55. With 55 characters or fewer the second piece is empty.
    p.Imp(15, 1, linha.mid(0, 55), comp20);
    p.Imp(16, 1, linha.mid(55, 111), comp20);
}

const boleto::TLayoutBoleto& Layout() {
    // Giving Oito makes ImprimeBoletos set the line spacing and put the page setup back when the
    // run ends. Number row 0 keeps the slip number off the paper, yet the title is still numbered
    // in the database.
    static const boleto::TLayoutBoleto layout{
        QStringLiteral("ImprimeBoletosNotaSaidaCredinosp"), true, 32, 82, textprint::S12cpp, textprint::Oito,
        {
            Tx(3, 62, "DATA_VENCIMENTO", {negrito, comp12}),
            Tx(7, 1, "DATA_EMISSAO"),
            Tx(7, 13, "NUMERO_TITULO"),
            Tx(7, 44, "DATA_EMISSAO", comp17),
            TerminaEm(Calculado(9, 69, [](const data::Dataset& d) { return boleto::Numero(N(d, "VALOR")); })),
            Literal(12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", comp12),
            Literal(13, 1, "DE 5% AO MES", comp12),
            Calculado(21, 3, [](const data::Dataset& d) { return T(d, "RAZAO_SOCIAL") + " - " + T(d, "CNPJ_CLIENTE"); },
                      comp20),
            Calculado(22, 3, [](const data::Dataset& d) { return T(d, "ENDERECO") + " - " + T(d, "BAIRRO"); }, comp20),
            Calculado(23, 3,
                      [](const data::Dataset& d) { return T(d, "CEP") + " - " + T(d, "CIDADE") + " - " + T(d, "UF"); },
                      comp20),
        },
        0, 0, &NotaCooperativa};
    return layout;
}

}  // namespace

void ImprimeBoletosNotaSaidaCredinosp(data::Query** q, textprint::TRDprint** rd) {
    boleto::ImprimeBoletos(**q, **rd, Layout());
}
