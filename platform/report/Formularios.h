#pragma once
// The paper forms the current printer's spooler keeps (the custom paper of pre-printed note forms): a
// form has a name and a size in thousandths of a millimetre; one of them is the printer's selected paper.
// The print output folder stands for an installed printer. The forms live while the program runs.

#include <QString>
#include <optional>
#include <vector>

namespace report {

class Report;

struct FormularioPapel {
    QString Nome;
    int Largura = 0;  // thousandths of a millimetre
    int Altura = 0;
};

// True when a printer is there: the print output folder is set or the system knows a printer.
bool ImpressoraInstalada();
// The current printer's forms, in order (they start with "A4" and "Carta").
std::vector<FormularioPapel> Formularios();
// Deletes the form of that name; false when there was none.
bool ExcluiFormulario(const QString& nome);
// Adds a form; raises rtl::Exception when one of that name exists or its size is not above 0.
void AdicionaFormulario(const FormularioPapel& formulario);
// Makes the named form the printer's paper, with the paper number the print settings take.
void SelecionaFormulario(const QString& nome, int numeroPapel);
// The selected form and its paper number; none before a selection or after its form was deleted.
std::optional<FormularioPapel> FormularioSelecionado();
int NumeroPapelSelecionado();
// Gives the report's page the selected form's size (nothing when none is selected).
void AplicaFormularioSelecionado(Report& relatorio);
// Back to the starting forms with nothing selected.
void RestauraFormularios();

}  // namespace report
