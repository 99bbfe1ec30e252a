#pragma once
// The stand-alone notes on the Tolmar family's forms (Tolmar, TolmarNorte, Dramor): a print dialog, a
// number drawn under the lock, item rows of up to five 40-character description rows that go on over
// further sheets ("A TRANSPORTAR" / "DE TRANSPORTE", the full sheet's boxes struck with asterisks). One
// routine; each form is a table of its places.

#include <QString>
#include <array>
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

// A place of the form.
struct TCasa {
    int linha = 0, coluna = 0;
};

// Where one form of the family puts the family's fields: the fields, their masks and their order are
// the same on every form, only their places (and the few values below) differ.
struct TCasasTolmar {
    // "XX", the nature of operation's text and code, the customer's name, tax id, issue date, address,
    // district, postal code, exit date, city, phone, state and state registration.
    std::array<TCasa, 14> cabecalho{};
    // The item row's columns: product code, tax situation, unit, quantity, weight, unit price, total, ICMS.
    std::array<int, 8> item{};
    // ICMS base and tax, two "0,00" boxes, products; freight, a "0,00" box, expenses, IPI, note's total;
    // the carrier's name, freight type, plate, tax id, address, city, state, registration; the volumes'
    // quantity and kind, gross and net weight. A sheet that goes on strikes these same boxes.
    std::array<TCasa, 22> rodape{};
    QString mascaraPeso = QStringLiteral("#####.00");
    // The nature of operation as its code, "-" and its description in 25 characters; else the
    // description's first 28.
    bool naturezaComCodigo = false;
    int corteCidadeTransportadora = 0;  // 0: the carrier's city whole
    textprint::TFonte estilo;           // header, totals and carrier (no style: plain Imp)
};

// The header, item, foot and asterisk tables of `forma` from the form's places; the item row takes
// forma.estiloItens.
void CamposTolmar(TFormaTolmar& forma, const TCasasTolmar& casas);

}  // namespace avulsa

void ImprimeNotaAvulsaTolmar(ui::Component* owner, textprint::TRDprint* rd);
