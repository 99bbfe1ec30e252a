#pragma once
// TF_Banco_Detalhe_Extrato_Bancario ("Banco Extrato Bancário"): one statement text of a bank and the bank
// histories it stands for on credits and on debits.

#include "core/C_DetailGrid2.h"

namespace data {
class DataSource;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Banco_Detalhe_Extrato_Bancario(ui::Component* owner, data::DataSource* textos);
    QString ClassName() const override { return QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario"); }

    ui::DBEdit* DBEdit1;  // HISTORICO_CORRESPONDENTE
    ui::DBEdit* DBEdit2;  // CODIGO_HISTORICO_BANCARIO
    ui::SpeedButton* b_banco;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit3;  // CODIGO_HISTORICO_BANCARIO_DEB
    ui::SpeedButton* b_bancoDeb;
    ui::DBText* DBText2;
    ui::DBCheckBox* DBCheckBox1;
    ui::DBRadioGroup* DBRadioGroup1;

    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    // The bank history of a statement text: "C" credit or "D" debit.
    void HistoricoExit(bool credito);
    void PesquisaHistorico(bool credito);
};
