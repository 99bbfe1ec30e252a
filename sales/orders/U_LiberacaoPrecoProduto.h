#pragma once
// Release sheet ("Planilha de Liberação"): writes the releases of many products of one representative,
// client, table and condition at once, for a range of dates; each posted row is written by its own block.

#include "core/C_Single_Form5.h"

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(ui::Component* owner = nullptr,
                                      const QString& name = QStringLiteral("F_LiberacaoPrecoProduto"));
    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPrecoProduto"); }
};
