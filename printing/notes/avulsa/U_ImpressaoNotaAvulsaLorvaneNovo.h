#pragma once
// The stand-alone notes on the Lorvane plant's newer form: the Lorvane form with the item's IPI rate and
// value (U_Impressao_Nota_Avulsa_Lorvane).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaLorvaneNovo(ui::Component* owner, textprint::TRDprint* rd);
