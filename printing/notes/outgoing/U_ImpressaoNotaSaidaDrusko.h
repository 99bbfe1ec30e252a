#pragma once
// The Drusko form: a 96 x 175 sheet shown in the preview note by note (a job and a printer set-up each),
// the note's stored number, 20 item rows a sheet carried from sheet to sheet with the sheet number, the
// fiscal classifications, and the note and its order marked printed once the note was printed.

class TF_Nota_Faturada;

void ImprimeNotaSaidaDrusko(TF_Nota_Faturada** f);
