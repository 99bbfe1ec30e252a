#pragma once
// Pedralva's return-note form: one sheet with the stored number, the discounts of the returned notes
// and the incoming note's observation, written back after the page.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoPedralva(ui::Component* owner, textprint::TRDprint* rd);
