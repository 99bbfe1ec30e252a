#pragma once
// The Galven form: 66 lines at 17 characters per inch on the list's second component, the printer set-up
// once for the run, the notes of the list's clausula_in through the form's own note query, the stored or
// the typed number, the receivables two a line, 18 item rows on the first sheet and 17 below the
// brought-forward line of every further one ("A TRANSPORTAR" / "DE TRANSPORTE", the totals of a carried
// sheet struck out), and the note marked printed.

class TF_Nota_Faturada;

void ImprimeNotaSaidaGalven(TF_Nota_Faturada** f);
