#pragma once
// Amblor's return-note form: after the calling screen's print dialog, each return prints with the
// incoming note's number, its products and the discounts of the returned notes over sheets of 17 rows
// (16 after the brought-forward line) marked "Folha NN / NN", the referenced notes at the foot and the
// write-back after its pages.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoAmblor(ui::Component* owner, textprint::TRDprint* rd);
