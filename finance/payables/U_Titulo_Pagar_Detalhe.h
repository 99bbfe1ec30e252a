#pragma once
// TF_Titulo_Pagar_Detalhe ("Título Pagar Detalhe"): the payable-title detail, as far as the goods-return
// wizard uses it: it edits the payables list's current row and saves it into VELDA_FIN.TITULO_PAGAR with
// the base form's save. `AtivaOuDesativa` opens its fields for editing; `b_parcela` generates instalments
// (not offered to a return's payment).

#include "core/C_DetailGrid2.h"

namespace data {
class DataSource;
}
namespace ui {
class DBDateEdit;
class DBEdit;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe(ui::Component* owner, data::DataSource* titulos);
    ~TF_Titulo_Pagar_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe"); }

    bool AtivaOuDesativa = false;
    ui::DBEdit* DBE_Numero_Titulo;
    ui::DBEdit* DBE_Fornecedor;
    ui::DBText* DBT_Razao_Social;
    ui::DBDateEdit* DBE_Data_Vencimento;
    ui::DBEdit* DBE_Valor;
    ui::SpeedButton* b_parcela;

    void FormShow(ui::Component& sender) override;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
