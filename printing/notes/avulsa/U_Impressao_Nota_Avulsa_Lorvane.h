#pragma once
// The stand-alone notes on the Lorvane plant's continuous form (Lorvane and its later LorvaneNovo form):
// the number drawn at print time and recorded at once in one transaction, the rural property chosen on
// the stand-alone screen in place of the customer's address, 14 body lines a sheet carried over
// ("A TRANSPORTAR" / "DE TRANSPORTE"), ICMS-group observations among the items. One routine, two tables.

#include <QString>
#include <vector>

#include "printing/notes/formulario/U_FormularioNota.h"

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

namespace avulsa {

// One form of the pair: the item row's places (the description apart) and whether it has the IPI.
struct TFormaLorvane {
    QString nome;
    bool ipi = false;
    std::vector<formulario::Campo> item;  // row 0: the item's row
};
void ImprimeFamiliaLorvane(ui::Component* owner, textprint::TRDprint* rd, const TFormaLorvane& forma);
// An item place right-aligned in `largura`; a rate with "0%", or `semTaxa`'s text of 0 when it is null.
formulario::Campo DireitaLorvane(int linha, int coluna, const char* origem, const QString& mascara,
                                 int largura);
formulario::Campo TaxaLorvane(int coluna, const char* origem, int largura, const QString& semTaxa);
// The note-header statement over the customer table, the property (":propriedade") chosen by NVL2.
QString SqlNotasLorvane();
}  // namespace avulsa

void ImprimeNotaAvulsaLorvane(ui::Component* owner, textprint::TRDprint* rd);
