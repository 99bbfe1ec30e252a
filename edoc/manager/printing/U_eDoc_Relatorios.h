#pragma once
// The conference reports of TF_eDoc and what sends a report to the printer.

#include <QString>
#include <functional>

namespace data {
class Database;
}
namespace report {
class Report;
}

// True when the table has rows whose id column is listed under that selection key (names from code).
bool ConferenciaTemRegistros(data::Database& banco, const QString& tabela, const QString& coluna, int chave);

// Prints a report on the default printer without a dialog (into the print folder when one is set);
// tests replace it to read the pages.
extern std::function<void(report::Report&)> ImpressorRelatorioEDoc;
