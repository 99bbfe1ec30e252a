#pragma once
// Demanta's stand-alone form on the caller's page: the stand-alone screen's print dialog, the component's
// preview, items from row 28 (14 on the first sheet, 13 after the carry line), IPI columns by company,
// the transport-service ICMS block or the ICMS lines, the stub's return request. Numbers are drawn under
// the sequence lock in one transaction of the run and written only when the preview printed the notes.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaDemanta(ui::Component* owner, textprint::TRDprint* rd);
