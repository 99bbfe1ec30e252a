#pragma once
// The stand-alone notes on the Tolmar family's forms (Tolmar, TolmarNorte, Dramor): a print dialog, a
// number drawn under the lock, item rows of up to five 40-character description rows that go on over
// further sheets ("A TRANSPORTAR" / "DE TRANSPORTE", the full sheet's boxes struck with asterisks). One
// routine; each form is a table of its places.

#include <QString>
#include <vector>

#include "platform/textprint/Estilos.h"
#include "printing/notes/formulario/U_FormularioNota.h"

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

namespace avulsa {

struct TFormaTolmar {
    QString nome;
    int colunas = 96;
    bool numeroTolmar = false;  // a drawn number never ends in 000000; more than six digits print their last six plain
    textprint::TFonte estiloNumero;
    int linhaNumero = 0, colunaNumero = 0;    // header
    int linhaCanhoto = 0, colunaCanhoto = 0;  // stub, on every sheet
    int linhaHora = 0, colunaHora = 0;        // the server's hours and minutes (0: none)
    std::vector<formulario::Campo> cabecalho;  // the rest of the header, repeated on every sheet
    std::vector<formulario::Campo> item;       // one item row, the description apart
    textprint::TFonte estiloItens;             // also the description rows
    int colunaDescricao = 7;
    formulario::RegraContinua corpo;           // first line and rows of the first and later sheets, last body line
    std::vector<formulario::Campo> asteriscos; // the totals and carrier boxes of a sheet that goes on
    int linhaCorpo = 0;                        // the body text, from this line or the one after the last row
    std::vector<formulario::Campo> rodape;     // totals, carrier and volumes
    int linhaAdicionais = 0, colunaAdicionais = 1;
    textprint::TFonte estiloAdicionais;
    bool propriedade = false;  // the rural property's description and district before the party's address
};

void ImprimeNotaAvulsaFamiliaTolmar(ui::Component* owner, textprint::TRDprint* rd, const TFormaTolmar& forma);

}  // namespace avulsa

void ImprimeNotaAvulsaTolmar(ui::Component* owner, textprint::TRDprint* rd);
