#pragma once
// Quenol's stand-alone form: 100 × 165 at 20 cpi and 8 lpi, shown in the component's preview and printed
// from its button. Products from line 30 (ten a sheet), services from line 52 (five lines a pass), each
// carried over separately; withheld income tax and ISS; at most 20 observation lines.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaQuenol(ui::Component* owner, textprint::TRDprint* rd);
