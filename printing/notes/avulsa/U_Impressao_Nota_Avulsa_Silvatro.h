#pragma once
// Silvatro's stand-alone forms, 66 × 166 at 12 cpi, after the set-up dialog, on continuation sheets:
//   - the Silvatro form (numbered at print time while controla_formulario is 0; 13 item lines a sheet,
//     the note's number at the foot and at the head of the next sheet); a selection whose highest
//     company is 3 or 7 goes whole to
//   - the company-3 form (U_Impressao_Nota_Avulsa_Priveo: products and services in two areas, withheld
//     taxes) or the company-7 form (U_Impressao_Nota_Avulsa_Xavelo: 19 lines, the header on every sheet);
//     both number every note.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaSilvatro(ui::Component* owner, textprint::TRDprint* rd);

namespace silvatro {
// The three forms share one implementation; each is a table of it.
enum class TForma { Silvatro, Empresa7, Empresa3 };
void Imprime(ui::Component* owner, textprint::TRDprint* rd, TForma forma);
}  // namespace silvatro
