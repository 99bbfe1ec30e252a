#pragma once
// TolmarNorte's return-note form: printed after the calling screen's print dialog, numbered only while
// the system controls the forms, one sheet with the ICMS breakdown per nature of operation.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoTolmarNorte(ui::Component* owner, textprint::TRDprint* rd);
