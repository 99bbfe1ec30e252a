/*
 * Prints the orders of the already open report as a running layout: the page is set up first, one
 * state object is filled from the first report row, and the layout then calls the closing block
 * with that same state.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioTrindeo.h"

#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoTrindeo.h"

namespace {
// The guide's block: the same pre-printed foot.
void ImprimeTotaisCertificadoSanitarioPedidoTrindeo(EstadoLayoutPedido& e) { ImprimeTotaisGuiaTransitoPedidoTrindeo(e); }
}  // namespace

void ImprimeCertificadoSanitarioPedidoTrindeo(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    // Rows 15 to 36; a validity line may pass the last row, the page then breaks.
    static const LayoutPedidoCorrido kTrindeo{15, 22, 22, true, 7, 93, 15, 113, 12, 130,
                                              150, 7, false, false, 135, true, true,
                                              QStringLiteral("/*PRG# 6111*/")};
    PaginaTrindeo(f);
    EstadoLayoutPedido e{f};
    f.Q_Relatorio->First();
    // With an empty report there is no row to read, so only the issue date is filled in.
    if (!f.Q_Relatorio->IsEmpty()) ValoresIniciaisPedido(e);
    else e.dataEmissao = DataEmissaoPedido(f);
    ImprimeLayoutPedidoCorrido(e, kTrindeo, [&e] { ImprimeTotaisCertificadoSanitarioPedidoTrindeo(e); });
}
