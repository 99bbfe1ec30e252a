// Banco Real's pre-printed slip, with the cooperative's note line.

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
    // The column is read when the cell is evaluated, not while the table is built, so no dataset
    // is needed here. Only the pointer to the name is kept, which suits literals.
    return Calculado(linha, coluna, [origem](const data::Dataset& d) { return T(d, origem); }, estilo);
}

void NotaCooperativa(formulario::TFormularioNota& p, const data::Dataset& d) {
    const QString linha = boleto::NotaCooperativa(d);
    // An empty result stands for two cases, no cooperative configured or no observation for the
    // title, and both leave rows 12 and 13 without a note.
    if (linha.isEmpty()) return;
    // A text of 60 characters puts its first 55 in row 12 and the last 5 in row 13, even if that
    // splits a note number.
    p.Imp(12, 1, linha.mid(0, 55), comp20);
    p.Imp(13, 1, linha.mid(55, 111), comp20);
}

const boleto::TLayoutBoleto& Layout() {
    // Rows 12 and 13 are left out of the table because NotaCooperativa fills them; a new cell
    // there would share the row with the note. The slip number has row 0, so it is counted and
    // recorded but not printed.
    static const boleto::TLayoutBoleto layout{
        QStringLiteral("ImprimeBoletosNotaSaidaReal"), true, 24, 82, textprint::S12cpp, std::nullopt,
        {
            Tx(2, 1, "CIDADE"),
            Tx(2, 68, "DATA_VENCIMENTO", {negrito, comp12}),
            Tx(6, 1, "DATA_EMISSAO"),
            Tx(6, 13, "NUMERO_TITULO"),
            Tx(6, 47, "DATA_EMISSAO"),
            TerminaEm(Calculado(7, 77, [](const data::Dataset& d) { return boleto::Numero(N(d, "VALOR")); })),
            Literal(9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"),
            Literal(10, 1, "AO MES"),
            Calculado(15, 5, [](const data::Dataset& d) { return T(d, "RAZAO_SOCIAL") + " - " + T(d, "CNPJ_CLIENTE"); },
                      comp20),
            Calculado(16, 5, [](const data::Dataset& d) { return T(d, "ENDERECO") + " - " + T(d, "BAIRRO"); }, comp20),
            Calculado(17, 5,
                      [](const data::Dataset& d) { return T(d, "CEP") + " - " + T(d, "CIDADE") + " - " + T(d, "UF"); },
                      comp20),
        },
        0, 0, &NotaCooperativa};
    return layout;
}

}  // namespace

void ImprimeBoletosNotaSaidaReal(data::Query** q, textprint::TRDprint** rd) {
    boleto::ImprimeBoletos(**q, **rd, Layout());
}
