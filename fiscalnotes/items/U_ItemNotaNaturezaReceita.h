#pragma once
// PIS/COFINS revenue nature of an outgoing item, shared by the invoiced and the stand-alone item forms:
// the natures offered for the item's PIS situation and the one a typed code names.

#include <QString>
#include <QVariant>

// The lookup's statement (columns "Código", "Descrição"), bound by :SITUACAO.
QString SqlPesquisaNaturezaReceita();

struct NaturezaReceita {
    bool encontrada = false;
    QVariant id;
    QVariant descricao;
};
// The nature of the PIS situation with the code; not found when the code belongs to no nature of it.
NaturezaReceita LeNaturezaReceita(const QString& situacaoPis, const QString& codigo);
