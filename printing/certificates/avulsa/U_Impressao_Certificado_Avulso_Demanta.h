#pragma once
// The Demanta sanitary certificate of a stand-alone note: 10 product rows a page (from row 12, or 13
// shifted 10 columns left under METODO_C), a line of asterisks and up to three observation lines of
// 126 characters, the screen's certificate block.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioDemanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
