#pragma once
// The stand-alone notes on Vindema's Surameta form (88 lines): the amount in words, six instalments, a
// body of 32 lines that goes on over further forms ("A TRANSPORTAR" / "DE TRANSPORTE").

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaVindemaSurameta(ui::Component* owner, textprint::TRDprint* rd);
