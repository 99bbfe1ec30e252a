#pragma once
// The MarveskCP form: the Marvesk layout five lines lower, 13 item rows a sheet, the printer set-up for
// every note and the installation's three lines for "NS" notes of category 99.

class TF_Nota_Faturada;

void ImprimeNotaSaidaMarveskCP(TF_Nota_Faturada** f);
