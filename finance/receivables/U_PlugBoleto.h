#pragma once
// The PlugBoleto slip service: the titles of a slip set are registered at the service
// (IncluiBoletosPlugBoleto) and the PDF of the set is requested (ImprimeBoletosPlugBoleto).
//
// In this build nothing is sent anywhere: each call keeps a record of the titles it was given, writes
// one progress line per title to the caller's memo and, on an inclusion, stores an integration id on a
// title that has none; Falha, when a test sets it, makes the service refuse a title with that text.

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace data {
class Query;
}
namespace ui {
class Component;
class RichEdit;
}  // namespace ui

struct TChamadaPlugBoleto {
    QString operacao;  // "Inclui" or "Imprime"
    QList<double> titulos;
    QString sistema, extra, origem;
};

// Posts every title without an integration id; its progress and the service's refusals go to the memo.
void IncluiBoletosPlugBoleto(ui::Component* owner, data::Query& boletos, data::Query& observacoes,
                             ui::RichEdit* memo);
// Consults the set's slips at the service and requests the PDF of the set.
void ImprimeBoletosPlugBoleto(ui::Component* owner, data::Query& titulos, const QString& sistema,
                              const QString& extra, const QString& origem);

std::vector<TChamadaPlugBoleto>& ChamadasPlugBoleto();
using TFalhaPlugBoleto = std::function<QString(double titulo)>;
TFalhaPlugBoleto& FalhaPlugBoleto();
