#pragma once
// Price releases ("Liberação de Preço"): the list of the prices released per client, representative,
// table, condition and product. The order detail creates it with itself so that a price can be released
// from an order; the list's own screen arrives with the price-release step.

#include "core/C_Global_Form.h"

class TF_LiberacaoPreco : public ui::Form {
    Q_OBJECT
public:
    explicit TF_LiberacaoPreco(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_LiberacaoPreco"));
    ~TF_LiberacaoPreco() override;
    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPreco"); }
};

// The list the order detail created; null while none lives.
extern TF_LiberacaoPreco* F_LiberacaoPreco;
