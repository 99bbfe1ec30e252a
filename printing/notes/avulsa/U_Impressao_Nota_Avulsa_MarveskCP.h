#pragma once
// Marvesk's MarveskCP stand-alone form: the Marvesk form's run on another sheet (header from row 4 to 21,
// 10 body lines from row 24, every item with its values), for every selected note whatever its company.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaMarveskCP(ui::Component* owner, textprint::TRDprint* rd);
