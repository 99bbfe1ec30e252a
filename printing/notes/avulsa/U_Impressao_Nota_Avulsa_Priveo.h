#pragma once
// Silvatro's company-3 stand-alone form (U_Impressao_Nota_Avulsa_Silvatro hands it the run).

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaAvulsaSilvatroEmpresa3(ui::Component* owner, textprint::TRDprint* rd);
