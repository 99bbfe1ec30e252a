#pragma once
// Kestra's stand-alone form (88 x 166 at 12 cpi, behind the stand-alone screen's print dialog, the
// component's preview): Fenwal's two-area walk with products from row 26 and services from row 42,
// discounts, six titles with the payment condition, the observation block and the observations by
// nature of operation; its own write-back, which leaves the sequence alone.

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaKestra(ui::Component* owner, textprint::TRDprint* rd);
