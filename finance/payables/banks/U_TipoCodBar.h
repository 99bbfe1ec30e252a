#pragma once
// TF_TipoCodBar ("Tipo de CodBar"): one barcode layout of a bank and its field rows.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Button;
class DBCheckBox;
class DBEdit;
class DBGrid;
class GridTableView;
class cxGrid;
class DBText;
}  // namespace ui
class TF_Config_Boleto;

class TF_TipoCodBar : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_TipoCodBar(ui::Component* owner, data::DataSource* tipos);
    ~TF_TipoCodBar() override;
    QString ClassName() const override { return QStringLiteral("TF_TipoCodBar"); }

    // The layout's field rows (parameter ID_TIPO_CODBAR), by type and order.
    data::Query Q_Config_Boleto;
    data::UpdateSQL Upd_Config_Boleto;
    data::DataSource DS_Config_Boleto;
    ui::DBText* DBText1;  // ID_TIPO_CODBAR
    ui::DBEdit* DBEdit1;  // DESCRICAO
    ui::DBCheckBox* Chk_Padrao;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGridDBTableView1;
    ui::Button* b_adiciona;
    ui::Button* b_modifica;
    ui::Button* b_exclui;
    TF_Config_Boleto* F_Config_Boleto = nullptr;

    void FormShow(ui::Component& sender) override;
    void AbreCampos();
    // "Adiciona" 0, "Modifica" 1, "Exclui" 2.
    void ChamaCadastroConfigBoleto(int operacao);
    // Whether the modality table has a column of that name.
    static bool CampoValido(const QString& nome);

  private:
    data::DataSource* tipos_;
};
