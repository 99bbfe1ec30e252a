#pragma once
// TF_NotasFiscaisFaturamentoItensDetalhe ("Detalhes Item Saída - Faturamento"): the record form of the
// invoiced-note items that the note detail opens. For now the frame only: its fields and rules are not built
// yet.

#include "core/C_DetailGrid5.h"

class TF_NotasFiscaisFaturamentoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisFaturamentoItensDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisFaturamentoItensDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe"); }
};

extern TF_NotasFiscaisFaturamentoItensDetalhe* F_NotasFiscaisFaturamentoItensDetalhe;
