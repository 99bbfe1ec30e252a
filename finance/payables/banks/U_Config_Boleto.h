#pragma once
// TF_Config_Boleto ("Detalhes Pagamento Eletrônico"): one field of a barcode layout: the modality column
// it fills and where it lies in the barcode or the typed line.

#include "core/C_DetailGrid2.h"

namespace data {
class DataSource;
}
namespace ui {
class DBEdit;
class DBRadioGroup;
class SpeedButton;
}  // namespace ui

class TF_Config_Boleto : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Config_Boleto(ui::Component* owner, data::DataSource* campos);
    QString ClassName() const override { return QStringLiteral("TF_Config_Boleto"); }

    ui::DBEdit* DBEdit1;  // ORDEM
    ui::DBEdit* DBEdit2;  // NOME_CAMPO
    ui::SpeedButton* B_Campo;
    ui::DBEdit* DBEdit3;  // DESCRICAO
    ui::DBEdit* DBEdit4;  // POSICAO
    ui::DBEdit* DBEdit5;  // TAMANHO
    ui::DBRadioGroup* RG_Tipo;

    void B_CampoClick();
    void DBEdit2Exit();
};
