#pragma once
// The stand-alone notes on Pedralva's 66-line form: one sheet a note, 13 body rows at most.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaPedralva(ui::Component* owner, textprint::TRDprint* rd);
