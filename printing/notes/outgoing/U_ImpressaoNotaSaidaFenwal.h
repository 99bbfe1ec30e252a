#pragma once
// The Fenwal form: 72 lines of 83 columns at 10 characters per inch, each note shown in the preview on a
// job of its own on its billing type's port, its stored number, the instalments three a line, 11 item rows
// a sheet carried over numbered sheets, the public-body ICMS or the reduced-base groups, and the note
// marked printed only when it was printed from the preview.

class TF_Nota_Faturada;

void ImprimeNotaSaidaFenwal(TF_Nota_Faturada** f);
