#pragma once
// TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo ("Detalhes Histórico do Equipamento"): one history note
// of an incoming invoice about an asset its item cost lines name, edited on the detail screen's
// Q_HistoricoEquip (created once by the detail screen into
// F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo). Only assets apportioned by the note's items are
// accepted.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBEdit;
class DBMemo;
class DBText;
class SpeedButton;
}  // namespace ui
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(ui::Component* owner,
                                                       TF_Nota_Entrada_Detalhe_Novo* detalhe);
    ~TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo() override;
    QString ClassName() const override {
        return QStringLiteral("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo");
    }

    ui::DBEdit* DBEdit4;  // "Bem"
    ui::SpeedButton* b_equipamento;
    ui::DBText* DBText1;  // the asset's description
    ui::DBMemo* DBMemo1;  // "Observações"

    void b_equipamentoClick();
    void DBEdit4Exit();

  private:
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

extern TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
