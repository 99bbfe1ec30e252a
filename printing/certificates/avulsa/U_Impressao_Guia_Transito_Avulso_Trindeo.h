#pragma once
// The Trindeo transit guide of a stand-alone note: the certificate's page, and a full page ends before
// an observation typed on the memo.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoTrindeo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
