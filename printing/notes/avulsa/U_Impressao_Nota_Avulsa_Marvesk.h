#pragma once
// Marvesk's stand-alone forms, 66 × 166 at 20 cpi and 6 lpi, behind the stand-alone screen's print
// dialog, with the note's stored number and continuation sheets:
//   - the Marvesk form (set-up dialog; 12 body lines on the first sheet, services and long texts without
//     values in pieces of 140); a selection whose highest company is 6 goes whole to
//   - the company-6 form (no set-up; 13 lines; the due dates of the note's titles);
//   - the MarveskCP form (U_Impressao_Nota_Avulsa_MarveskCP: no dispatch, no set-up, 10 lines).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaMarvesk(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaAvulsaMarveskEmpresa6(ui::Component* owner, textprint::TRDprint* rd);

namespace marvesk {
// The three forms share one implementation; each is a table of it.
enum class TForma { Marvesk, Empresa6, CP };
void Imprime(ui::Component* owner, textprint::TRDprint* rd, TForma forma);
}  // namespace marvesk
