#pragma once
// PIS/COFINS of an outgoing item, shared by the invoiced and the stand-alone item forms: the revenue
// natures offered for the item's PIS situation and the one a typed code names, and the page's values.

#include <QString>
#include <QVariant>
#include <functional>

namespace data {
class Dataset;
}
namespace ui {
class DBEdit;
}

// The lookup's statement (columns "Código", "Descrição"), bound by :SITUACAO.
QString SqlPesquisaNaturezaReceita();

struct NaturezaReceita {
    bool encontrada = false;
    QVariant id;
    QVariant descricao;
};
// The nature of the PIS situation with the code; not found when the code belongs to no nature of it.
NaturezaReceita LeNaturezaReceita(const QString& situacaoPis, const QString& codigo);

// The lookup of the PIS situation's natures: the chosen code, null when none was chosen.
QVariant PesquisaNaturezaReceita(const QVariant& situacaoPis);
// The item's typed code (CODIGO_NATUREZA_RECEITA) of its PIS situation: the nature's id and description,
// or the three columns emptied when the code names none; set through the form's `atribui`.
void AplicaNaturezaReceita(data::Dataset& item, const std::function<void(const char*, const QVariant&)>& atribui);
// Leaving a PIS or COFINS base (with base and rate both above 0) or rate sets the value to
// base x rate / 100, on the item `emEdicao` gives (none: the item is not being edited).
void LigaValoresPisCofins(ui::DBEdit* basePis, ui::DBEdit* aliquotaPis, ui::DBEdit* baseCofins,
                          ui::DBEdit* aliquotaCofins, const std::function<data::Dataset*()>& emEdicao);
