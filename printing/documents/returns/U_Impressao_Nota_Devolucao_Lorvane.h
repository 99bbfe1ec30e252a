#pragma once
// Lorvane's return-note form: carry-forward sheets, numbered under the sequence lock before printing.

#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}

void ImprimeNotaDevolucaoLorvane(ui::Component* owner, textprint::TRDprint* rd);

namespace devolucao {
// The Lorvane form with the item row its caller gives (the newer form changes only that row).
TMembroDevolucao MembroLorvane(std::vector<formulario::Campo> item, std::function<void(data::Query&)> itens);
}  // namespace devolucao
