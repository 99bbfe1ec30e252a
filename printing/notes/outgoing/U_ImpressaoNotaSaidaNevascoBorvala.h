#pragma once
// The NevascoBorvala form: 88 rows of 165 columns, one job with the printer set-up per note, the amount in
// words beside the receivables, 25 body lines on the first sheet and 24 below the brought-forward line of
// every further one ("A TRANSPORTAR" / "DE TRANSPORTE", the totals of a carried sheet struck out), the
// producer's SIF line, the SUFRAMA registration or the ICMS summary, the fiscal classifications and the
// driver. The notes of companies 4 and 5 (the list row under the cursor) print on their plants' forms.

class TF_Nota_Faturada;

void ImprimeNotaSaidaNevascoBorvala(TF_Nota_Faturada** f);
