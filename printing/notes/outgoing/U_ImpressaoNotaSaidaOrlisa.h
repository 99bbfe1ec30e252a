#pragma once
// The Orlisa form: Tessalo's sister without ICMS summary and NCM list, with the loading list's driver where
// the others print the carrier and the substitution-tax totals filled in.

class TF_Nota_Faturada;

void ImprimeNotaSaidaOrlisa(TF_Nota_Faturada** f);
