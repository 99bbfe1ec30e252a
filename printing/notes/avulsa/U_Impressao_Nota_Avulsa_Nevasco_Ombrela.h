#pragma once
// Nevasco's Ombrela plant's continuous stand-alone form (the continuous Nevasco routine with its table).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaNevascoOmbrela(ui::Component* owner, textprint::TRDprint* rd);
