#pragma once
// The banks' pre-printed slips of the receivable titles: one slip a page of the caller's printer
// component, numbered from the first number the user typed. A layout is a table of the page engine;
// the common routine composes the pages, asks the print dialog and, once it is confirmed and the job
// printed, records each slip's number and printed state.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/textprint/Estilos.h"
#include "printing/notes/formulario/U_FormularioNota.h"

namespace data {
class Dataset;
class Query;
}  // namespace data
namespace textprint {
class TRDprint;
}

namespace boleto {

struct TLayoutBoleto {
    QString nome;
    // The page the routine sets before Abrir; none: the component's as it is.
    bool definePagina = true;
    int linhas = 24, colunas = 82;
    textprint::TFonteTamanho fonte = textprint::S12cpp;
    std::optional<textprint::TLPP> lpp;  // only set when given
    std::vector<formulario::Campo> campos;
    // Where the slip number prints (row 0: not printed).
    int linhaNumero = 0, colunaNumero = 0;
    // What a table cannot say: the cells that need the slip's other queries.
    std::function<void(formulario::TFormularioNota&, const data::Dataset&)> extra;
};

// The slips of the dataset on the component, as the layout says.
void ImprimeBoletos(data::Query& q, textprint::TRDprint& rd, const TLayoutBoleto& layout);

// "Nota Fiscal: " and the title's observation notes joined by "/", when the installation is a
// cooperative (CODIGO_COOPERATIVA above 0) and the title has observations; else empty.
QString NotaCooperativa(const data::Dataset& d);

// Amount with "." thousands and "," decimals; the workstation's currency format; the slip number.
QString Numero(double valor);
QString Moeda(double valor);
QString NumeroBoleto(double numero);

}  // namespace boleto

void ImprimeBoletosNotaSaidaBancoDoBrasil(data::Query** q, textprint::TRDprint** rd);
void ImprimeBoletosNotaSaidaBradesco(data::Query** q, textprint::TRDprint** rd);
void ImprimeBoletosNotaSaidaCredinosp(data::Query** q, textprint::TRDprint** rd);
void ImprimeBoletosNotaSaidaReal(data::Query** q, textprint::TRDprint** rd);
void ImprimeBoletoDemanta(data::Query** q, textprint::TRDprint** rd);
