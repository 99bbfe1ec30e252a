#pragma once
// The Vindema service-note form: 64 rows of 165 columns, the stand-alone service notes of
// VELDA.CLAUSULA_IN key 3 with their stored numbers, long item lists going on on new pages under a
// repeated header; a printed note's electronic-document record is marked authorised.

class TNotaAvulsaImpressao;
namespace textprint {
class TRDprint;
}

// f: the stand-alone-note screen (the library's TF_Nota_Avulsa or the host's own), read through the part
// the two share.
void ImprimeNotaSaidaAvulsaServicoVindema(TNotaAvulsaImpressao* f, textprint::TRDprint* rd);
