#pragma once
// Galven's stand-alone form: the selected notes of any origin on the customer's continuous form, 66 × 140
// at 17 cpi and 6 lpi, without print dialog or set-up. The note's own number; titles two a row from row
// 17; 14 item lines a sheet carried over with "A TRANSPORTAR" / "DE TRANSPORTE"; each printed note is
// marked 'I' (series 'U' with controlled forms) by an update committed on its own.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaGalven(ui::Component* owner, textprint::TRDprint* rd);
