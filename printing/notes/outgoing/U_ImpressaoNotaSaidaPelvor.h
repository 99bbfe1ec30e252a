#pragma once
// The Pelvor form: Tessalo's at other positions and without the exit-box mark.

class TF_Nota_Faturada;

void ImprimeNotaSaidaPelvor(TF_Nota_Faturada** f);
