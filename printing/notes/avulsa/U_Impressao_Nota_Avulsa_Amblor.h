#pragma once
// The stand-alone notes on the Amblor plant's continuous form: the print dialog and the set-up dialog,
// the stored number, 17 body lines a sheet carried over ("A TRANSPORTAR" / "DE TRANSPORTE") with the
// body observation after the items split at its line breaks, then the ICMS-group observations, the tax
// lines, the additional data, eight NCM pairs and the stub.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaAmblor(ui::Component* owner, textprint::TRDprint* rd);
