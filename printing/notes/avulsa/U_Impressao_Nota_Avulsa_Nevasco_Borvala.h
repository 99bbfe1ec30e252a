#pragma once
// Nevasco's Borvala plant's continuous stand-alone form (the continuous Nevasco routine with its table).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaNevascoBorvala(ui::Component* owner, textprint::TRDprint* rd);
