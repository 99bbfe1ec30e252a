#pragma once
// Galvene's return-note form: each return prints with the incoming note's number (its last six digits),
// its items with their fiscal classification over sheets of 18 rows, the referenced notes and the
// volumes at the foot; the return is then marked printed unless its incoming note is cancelled.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoGalvene(ui::Component* owner, textprint::TRDprint* rd);
