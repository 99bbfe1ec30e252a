#pragma once
// TF_Titulo_Pagar_Detalhe_Ocorrencia ("Detalhes Ocorrências"): one occurrence of the payable title open in
// the editor. Its MainTable is the editor's Q_HistoricoOcorrencia, whose rules check the type and the
// complement; the complement edit takes the type's mask and is copied into COMPLEMENTO as it changes.

#include "core/C_DetailGrid2.h"

namespace data {
class DataSource;
}
namespace ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class MaskEdit;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(ui::Component* owner, data::DataSource* ocorrencias);
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia"); }

    ui::DBDateEdit* DBDateEdit1;  // DATA
    ui::DBEdit* DBEdit1;  // ID_OCORRENCIA_PAGAR
    ui::SpeedButton* b_ocorrencia;
    ui::DBText* DBText1;  // DESCRICAO_OCORRENCIA
    ui::MaskEdit* MaskEdit1;  // the complement
    ui::DBMemo* DBMemo1;  // OBSERVACAO

    // Leaving "Ocorrência": the type's description, its complement kind and the proposed complement.
    void DBEdit1Exit();
    void b_ocorrenciaClick();

    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;

// 1 when the session's user may record occurrences of the type.
bool PermissaoOcorrenciaPagar(const QVariant& idOcorrencia);
