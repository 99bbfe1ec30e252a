#pragma once
// Tessalo's and Pelvor's return-note forms: one 86-line sheet per return with the incoming note's stored
// number, the discounts of the returned notes, the rural property's address and the referenced outgoing
// notes; a return over twenty lines is refused.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoTessalo(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoPelvor(ui::Component* owner, textprint::TRDprint* rd);
