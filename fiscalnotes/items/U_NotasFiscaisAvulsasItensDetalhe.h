#pragma once
// TF_NotasFiscaisAvulsasItensDetalhe ("Detalhes Item Saída - Serviços"): the record form of the
// stand-alone-note items that the note detail opens. For now the frame only: its fields and rules are not
// built yet.

#include "core/C_DetailGrid5.h"

namespace ui {
class DBEdit;
}

class TF_NotasFiscaisAvulsasItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisAvulsasItensDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisAvulsasItensDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisAvulsasItensDetalhe"); }

    // The CFOP edit, where the note detail's nature checks put the focus back (none in the frame yet).
    ui::DBEdit* DBEdit15 = nullptr;
};

extern TF_NotasFiscaisAvulsasItensDetalhe* F_NotasFiscaisAvulsasItensDetalhe;
