#pragma once
// TF_Gera_Nota_Saida, the note-generation dialog of the invoicing screen, as far as its neighbours use it
// for now: the global instance while it exists, "&Detalhes", which shows the invoiced-notes list, and
// whether it undid the list's invoicing.

#include "core/C_Global_Form.h"

class TF_Gera_Nota_Saida : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Gera_Nota_Saida(ui::Component* owner);
    ~TF_Gera_Nota_Saida() override;
    QString ClassName() const override { return QStringLiteral("TF_Gera_Nota_Saida"); }

    ui::SpeedButton* b_Detalhes;

    void b_DetalhesClick(ui::Component& sender);

    // True when the screen closed without a note and undid the list's invoicing (committed): the caller
    // then reports nothing as done.
    bool FaturamentoDesfeito = false;
};

extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;
