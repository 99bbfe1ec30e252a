#pragma once
// Demanta's return-note form: after the calling screen's print dialog, one 72-line sheet per return (13
// items at most) shown in the preview, numbered from the sequence while the system numbers the forms,
// with the incoming note's substitution tax and its ICMS taxation lines at the foot.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoDemanta(ui::Component* owner, textprint::TRDprint* rd);
