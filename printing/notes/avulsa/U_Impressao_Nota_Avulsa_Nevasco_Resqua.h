#pragma once
// The stand-alone notes on the Resqua plant's form (the Nevasco plants' routine with Resqua's table).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaNevascoResqua(ui::Component* owner, textprint::TRDprint* rd);
