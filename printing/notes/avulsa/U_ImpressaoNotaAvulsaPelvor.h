#pragma once
// Pelvor's stand-alone form (the Tessalo routine with Pelvor's table).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaPelvor(ui::Component* owner, textprint::TRDprint* rd);
