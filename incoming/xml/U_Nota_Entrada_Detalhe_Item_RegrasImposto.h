#pragma once
// "Regras de Impostos de Entrada": the three automatic tax rules applied to one incoming item, read-only,
// side by side. The screens that offer it create one instance and open it for the current item:
//
//     F_RegrasImposto->ChamaTela(item.id_parametro_imp_ent_ICMS, item.id_parametro_imp_ent_IPI,
//                                item.id_parametro_imp_ent_PISCOFINS);

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"

namespace ui {
class ToolBar;
class SpeedButton;
class GroupBox;
class DBVerticalGrid;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() override;
    QString ClassName() const override {
        return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto");
    }

    double vID_ParametroICMS = 0;
    double vID_ParametroIPI = 0;
    double vID_ParametroPISCOFINS = 0;

    data::Query Q_ICMS;
    data::Query Q_IPI;
    data::Query Q_PISCOFINS;
    data::DataSource DS_ICMS;
    data::DataSource DS_IPI;
    data::DataSource DS_PISCOFINS;

    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::GroupBox* GB_ICMS;
    ui::GroupBox* GB_IPI;
    ui::GroupBox* GB_PISCOFINS;
    ui::DBVerticalGrid* cxDBVerticalGridICMS;
    ui::DBVerticalGrid* cxDBVerticalGridIPI;
    ui::DBVerticalGrid* cxDBVerticalGridPISCOFINS;

    // Stores the keys, shows the form modally and closes it afterwards (the creator frees it).
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);

    void FormShow(ui::Component& sender);
    void FormResize(ui::Component& sender);
    void B_SairClick(ui::Component& sender);

  private:
    void CriaGrades();
};
