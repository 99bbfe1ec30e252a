#pragma once
// The Vindema service-note form: 64 rows of 165 columns, the stand-alone service notes of
// VELDA.CLAUSULA_IN key 3 with their stored numbers, long item lists going on on new pages under a
// repeated header; a printed note's electronic-document record is marked authorised.

class TF_Nota_Avulsa;
namespace textprint {
class TRDprint;
}

void ImprimeNotaSaidaAvulsaServicoVindema(TF_Nota_Avulsa* f, textprint::TRDprint* rd);
