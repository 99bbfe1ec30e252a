#pragma once
// Silvatro's return-note form: printed after the printer set-up is confirmed; each return numbered from
// the company's sequence while the form-control switch is 0 (its incoming note's number once printed or
// for a return of TIPO_NOTA "T"), its products with their observation and lots, the ICMS groups'
// observations and the referenced notes, over sheets of 15 lines, the packaging declaration on the last;
// then the return is marked printed and its lots' stock entries take the note's number.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoSilvatro(ui::Component* owner, textprint::TRDprint* rd);
