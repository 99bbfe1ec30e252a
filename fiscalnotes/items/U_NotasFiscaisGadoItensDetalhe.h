#pragma once
// TF_NotasFiscaisGadoItensDetalhe ("Detalhes Item"): the record form of the cattle-note items that the note
// detail opens. For now the frame only: its fields and rules are not built yet.

#include "core/C_DetailGrid5.h"

class TF_NotasFiscaisGadoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisGadoItensDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisGadoItensDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisGadoItensDetalhe"); }
};

extern TF_NotasFiscaisGadoItensDetalhe* F_NotasFiscaisGadoItensDetalhe;
