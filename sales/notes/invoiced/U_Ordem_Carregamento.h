#pragma once
// The delivery order ("Ordem de Entrega") of the notes listed under VELDA.CLAUSULA_IN key 0: its query and its
// A4 layout, one page per loading list with its notes' items. Printed by the invoiced-notes list and by the
// invoicing screen.

#include <QImage>
#include <QString>
#include <functional>

class QDate;
namespace data {
class Query;
}
namespace report {
class Report;
}

// The text of Q_Ordem_Carregamento.
extern const char* const SqlOrdemCarregamento;

// "Campo Grande, 2 de março de 2026".
QString DataPorExtenso(const QString& cidade, const QDate& data);

// Lays the delivery order out over the open query; logotipo gives the header's company logo when the report
// first prints.
void MontaOrdemCarregamento(report::Report& r, data::Query& q, std::function<QImage()> logotipo);
