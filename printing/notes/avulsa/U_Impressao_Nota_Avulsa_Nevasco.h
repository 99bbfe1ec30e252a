#pragma once
// Nevasco's stand-alone forms: the single-page form (86 × 160, at most 20 body lines, the amount in words)
// and what the four Nevasco forms share: the hand-over of companies 4 and 5 to the plant forms, the
// producer line and the amount in words.

#include <QString>
#include <QStringList>

namespace data {
class Dataset;
}
namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

namespace avulsa::nevasco {

// A selection whose highest company is 4 or 5 goes whole to that plant's form, and the run stops quietly.
void DespachaPlantas(ui::Component* owner, textprint::TRDprint* rd);
// "MERCADORIA PRODUZIDA POR <producer> SIF <SIF>", or empty for company 15 and a company without SIF.
// Companies 2 and 6 (and 9 when `com9`) take the installation's producer name, empty: the company's own.
QString LinhaProdutor(const data::Dataset& nota, bool com9);
// VALOR_TOTAL in words, in upper case.
QString Extenso(const data::Dataset& nota);
// The state registration box: "ISENTO" for a foreign customer.
QString Inscricao(const data::Dataset& nota);
// An NCM entry: classification, "-", NCM code.
QString EntradaNcm(const data::Dataset& ncm);
// The text cut into pieces of `largura` while what is left is not blank.
QStringList PedacosNaoBrancos(const QString& texto, int largura);

}  // namespace avulsa::nevasco

void ImprimeNotaAvulsaNevasco(ui::Component* owner, textprint::TRDprint* rd);
