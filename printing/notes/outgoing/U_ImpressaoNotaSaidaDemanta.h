#pragma once
// The Demanta form: the screen's print dialog, one job for the run on the component's own 72 x 170 page,
// form numbers under the sequence lock or from the typed first number, one sheet per note with its body
// from line 28 to 42 (items, the promotional-discount block, the observations; a note that needs more is
// refused before anything of it is printed), the ICMS summary or the freight-service texts, the legal
// lines of company 6 and of SOAP companies, and Q_Atualiza_NotaC after every printed note.

class TF_Nota_Faturada;

void ImprimeNotaSaidaDemanta(TF_Nota_Faturada** f);
