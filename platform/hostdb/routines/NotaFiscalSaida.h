#pragma once
// The NF-e record of an outgoing note, as the note packages make it when a note is generated (invoicing
// of a loading list) or a typed note is closed: one VELDA_NFE.NOTA_FISCAL row in typing ("D") drawn from
// the note (number, series, dates, recipient entity of the note's customer, value, carrier, weights and
// the access key of the note's company, month and number), linked from the note, with the TX2 rows the
// e-Doc manager's TX2 queries read (VELDA_NFE.V_NFE_TX2, one V_NFE_ITEM_TX2 row per item of the note,
// and the billing rows of its titles). No taxes are worked out here: a typed note's items carry the
// taxes their screen stored (ICMS, ST, relief, IPI, PIS, COFINS), the header their sums and the note's
// volumes and weights; what an item stores no tax for (an invoiced product) goes untaxed. A note whose
// record has already left typing keeps it as it is. Nothing here commits.

#include <QVariant>

namespace hostdb {
class Connection;
}

namespace hostdb::routines {

// Returns the note's ID_NOTA_FISCAL; raises ORA-20001 for an unknown note.
QVariant GeraNotaFiscalSaida(Connection& c, const QVariant& sequencialNotaSaida);

// The billing rows of the note's TX2 (V_NFE_FATURA_TX2, V_NFE_DUPLICATA_TX2) written again from its
// titles, once titles are made after the record; a record out of typing, or none, is left alone.
void AtualizaCobrancaNotaFiscalSaida(Connection& c, const QVariant& sequencialNotaSaida);

}  // namespace hostdb::routines
