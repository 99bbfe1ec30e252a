#pragma once
// Lorvane's newer return-note form: the Lorvane form with the IPI rate and value in the item row.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoLorvaneNovo(ui::Component* owner, textprint::TRDprint* rd);
