#pragma once
// The Nevasco plant forms of Ulvena (company 4) and Resqua (company 5): 96 rows of 150 columns, one job
// with the printer set-up per note, up to five receivables (four at Resqua), at most 20 counted item rows,
// the producer line with the SIF, the tax price-list block and, at Ulvena, the delivery section. One
// routine, one position table per plant.

class TF_Nota_Faturada;

void ImprimeNotaSaidaNevascoUlvena(TF_Nota_Faturada** f);
void ImprimeNotaSaidaNevascoResqua(TF_Nota_Faturada** f);
