#pragma once
// The Pedralva form: 66 rows of 160 columns, one job per note with the printer set-up before it, an
// invoice block flowing across its rows and 13 item rows, above which the note is refused.

class TF_Nota_Faturada;

void ImprimeNotaSaidaPedralva(TF_Nota_Faturada** f);
