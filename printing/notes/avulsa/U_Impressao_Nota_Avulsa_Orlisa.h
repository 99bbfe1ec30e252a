#pragma once
// Orlisa's stand-alone form (the Tessalo routine with Orlisa's table).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaOrlisa(ui::Component* owner, textprint::TRDprint* rd);
