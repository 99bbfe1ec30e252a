#pragma once
// TF_NotasFiscaisDevolucaoItensDetalhe ("Detalhes Itens Devolução - Faturamento"): the record form of the
// return-note items that the note detail opens. For now the frame only: its fields and rules are not built
// yet.

#include "core/C_DetailGrid5.h"

class TF_NotasFiscaisDevolucaoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisDevolucaoItensDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisDevolucaoItensDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe"); }

    // Set by the note detail from its category before the form opens.
    int Gera_Estorno_Debito_Indevido_Devolucao = 0;
};

extern TF_NotasFiscaisDevolucaoItensDetalhe* F_NotasFiscaisDevolucaoItensDetalhe;
