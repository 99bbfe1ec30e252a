#pragma once
// The stand-alone notes on Dramor's form, one of the Tolmar family (U_Impressao_Nota_Avulsa_Tolmar).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaDramor(ui::Component* owner, textprint::TRDprint* rd);
