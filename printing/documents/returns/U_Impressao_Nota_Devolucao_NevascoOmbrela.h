#pragma once
// Nevasco's Ombrela and Borvala return forms: an 88-line continuous form whose items go on over further
// sheets (carried and brought-forward totals of the products), the incoming note's stored number, the
// discounts of the returned notes and the referenced outgoing notes; a return of company 4 or 5 prints on
// that plant's form.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoNevascoOmbrela(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoNevascoBorvala(ui::Component* owner, textprint::TRDprint* rd);
