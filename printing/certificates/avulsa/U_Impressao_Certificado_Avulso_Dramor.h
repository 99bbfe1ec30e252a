#pragma once
// The Dramor sanitary certificate of a stand-alone note, always to the preview: Tolmar's product row
// and block, 12 product rows a page from row 11, the observation at the foot of every page that
// reaches it.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioDramor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
