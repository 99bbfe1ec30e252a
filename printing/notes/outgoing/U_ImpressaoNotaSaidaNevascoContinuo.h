#pragma once
// The Nevasco continuous forms: 88 rows of 165 columns, one job with the printer set-up per note. No note
// is refused for its length: when a page's item rows are used up the running total is carried ("A
// TRANSPORTAR"), the totals boxes are filled with asterisks and the next page repeats the header and
// brings the total forward ("DE TRANSPORTE"); totals, carrier and the lower block print on the last page.
// The installation's continuous form and its Ombrela plant's form are one routine with one position
// table each. The notes of companies 4 and 5 (the list row under the cursor) print on their plants' forms.

class TF_Nota_Faturada;

void ImprimeNotaSaidaNevascoContinuo(TF_Nota_Faturada** f);
void ImprimeNotaSaidaNevascoOmbrela(TF_Nota_Faturada** f);
