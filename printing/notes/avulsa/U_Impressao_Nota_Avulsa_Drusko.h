#pragma once
// Drusko's stand-alone form (96 x 175 at 20 cpi, behind the stand-alone screen's print dialog, the
// component's preview): Fenwal's two areas at this form's places, a blank item row for each ICMS-group
// observation, the body and ICMS-group observations after the last item.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaDrusko(ui::Component* owner, textprint::TRDprint* rd);
