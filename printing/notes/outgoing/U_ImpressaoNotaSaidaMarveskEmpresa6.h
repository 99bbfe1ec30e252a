#pragma once
// The Marvesk form of company 6: 166 columns through the spooler behind the print dialog, 15 item rows a
// sheet, the products' ICMS-group texts and the note's due dates. Reached from the Marvesk form only.

class TF_Nota_Faturada;

void ImprimeNotaSaidaMarveskEmpresa6(TF_Nota_Faturada** f);
