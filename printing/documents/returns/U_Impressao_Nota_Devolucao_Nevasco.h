#pragma once
// Nevasco's return-note forms: the Ulvena and Resqua plant forms, the plain form of its other companies
// and the two routines that pick the form by the company of the return the screen shows. One sheet per
// return with the incoming note's stored number, the discounts of the returned notes, the rural
// property's address and the referenced outgoing notes at the foot.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoNevascoUlvena(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoNevascoResqua(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoNevasco(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoNevascoContinuo(ui::Component* owner, textprint::TRDprint* rd);
