#pragma once
// The Nevasco form: 86 rows of 160 columns, one job with the printer set-up per note, the amount in words
// above the receivables, at most 20 counted item rows, the producer's SIF line, the SUFRAMA registration
// or the ICMS summary with the tax price-list block, the legend and the driver. The notes of companies 4
// and 5 (the list row under the cursor) print on their plants' forms instead.

class TF_Nota_Faturada;

void ImprimeNotaSaidaNevasco(TF_Nota_Faturada** f);
