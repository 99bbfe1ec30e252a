#pragma once
// The Valdrino form: the screen's print dialog, one job for the run on a 66 x 166 page at 12 characters per
// inch, form numbers under the sequence lock or from the typed first number, items from line 23 and the
// observations word-wrapped at 61 columns below them up to line 37 (a note that needs more is refused
// before anything of it is printed), the state registration in its state's layout, the ICMS summary or
// the freight-service texts, and Q_Atualiza_Nota after every printed note.

class TF_Nota_Faturada;

void ImprimeNotaSaidaValdrino(TF_Nota_Faturada** f);
