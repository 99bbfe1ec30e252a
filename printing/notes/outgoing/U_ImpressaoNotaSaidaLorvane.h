#pragma once
// The Lorvane forms (and the newer one with the IPI columns and the rural property's tax id): numbered
// and written back before printing, in the transaction that holds the sequence lock; long item lists
// go on over further sheets with the carried total, the unfinished sheets' totals void with asterisks.

class TF_Nota_Faturada;

void ImprimeNotaSaidaLorvane(TF_Nota_Faturada** f);
void ImprimeNotaSaidaLorvaneNovo(TF_Nota_Faturada** f);
