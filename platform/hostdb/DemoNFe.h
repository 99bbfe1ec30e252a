#pragma once
// The demo installation's authorised NF-e as the authority returned them: when the demo data is made,
// each note that keeps an XML and has its TX2 rows (VELDA_NFE.V_NFE_TX2 and its item, billing and export
// rows) is converted from its TX2 into the layout 4.00, signed and validated by the NF-e component, and
// stored as its nfeProc (the signed NFe with a protNFe of its protocol); a contingency note not yet
// authorised keeps the signed NFe alone. The correction letters the demo keeps with a protocol get their
// signed event in the procEventoNFe. Each issuer's certificate is made for this one run in a temporary
// folder outside the source tree (a generated password, never shown) and removed after signing.

namespace hostdb {

class Connection;

// Raises (naming the note and the component's message) when a note's TX2 does not convert, sign or
// validate: a demo made of stubs is not made.
void AutorizaNotasDemo(Connection& c);

}  // namespace hostdb
