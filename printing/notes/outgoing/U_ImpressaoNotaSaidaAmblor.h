#pragma once
// The Amblor form: 66 rows of 160 columns after the printer dialog, one job per note with the number the
// note carries, item lists continued over further sheets with the carried total and sheet labels, and an
// own update that marks the note printed with the company's series.

class TF_Nota_Faturada;

void ImprimeNotaSaidaAmblor(TF_Nota_Faturada** f);
