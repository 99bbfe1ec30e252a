#pragma once
// The Silvatro form: 66 lines at 12 characters per inch on the list's third component, the printer set-up
// once for the run, the notes of the list's clausula_in through the form's own note query, the number drawn
// under the lock in the note's transaction (or typed), four receivables converted by their index, 16 line
// units of items on the first sheet and 15 below the brought-forward line of every further one ("A
// TRANSPORTAR" / "DE TRANSPORTE", the totals of a carried sheet struck out), the observations, the
// packaging declaration, and the note marked printed with its order lots' product current account stamped.

class TF_Nota_Faturada;

void ImprimeNotaSaidaSilvatro(TF_Nota_Faturada** f);
