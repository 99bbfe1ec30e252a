#pragma once
// The Tolmar forms: the main plant's of 66 rows by 96 columns (printer dialog first) and the northern
// plant's of 66 by 166 (printer set-up first). One job for the run, the notes a page each, the
// slaughter-origin text by company and a receipt stub; above the form's item rows a note is refused.

class TF_Nota_Faturada;

void ImprimeNotaSaidaTolmar(TF_Nota_Faturada** f);
void ImprimeNotaSaidaTolmarNorte(TF_Nota_Faturada** f);
