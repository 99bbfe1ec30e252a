#pragma once
// Fenwal's and Drusko's return-note forms, one design with two tables: the incoming note's stored number,
// the rural property's address, the products with the discount and SUFRAMA rows of the returned notes
// over continued sheets (Fenwal 11 rows, Drusko 15) with filler and sheet marks, the referenced notes at
// the foot and the write-back after the return's pages. Fenwal asks the screen's print dialog and adds its
// stub line and the ICMS-group observations; Drusko shows the job in the preview.

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoFenwal(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoDrusko(ui::Component* owner, textprint::TRDprint* rd);
