#pragma once
// How a CT-e C belongs to a trip order VP, shared by the trip queries of the manager screen.

// Through its own order, or, when its order is none of the trip orders, through the order that names it.
inline constexpr const char* kCTeDoPedidoViagem =
    "(C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO OR (VP.ID_CTE = C.ID_CTE AND NOT EXISTS (SELECT 1 FROM "
    "VELDA_FIS.CTE_VIAGEM_PEDIDO VP2 WHERE VP2.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)))";
