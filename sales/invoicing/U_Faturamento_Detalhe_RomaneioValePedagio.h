#pragma once
// "Detalhes CT-e Vale Pedagio": one toll voucher of a loading list, edited on the detail screen's
// Q_CteValePedagio, with its type and vehicle combination chosen from the transport documents' lists.
//
//     auto* f = new TF_Faturamento_Detalhe_RomaneioValePedagio(this, DS_CteValePedagio);
//     f->NovoRegistro(Q_CteValePedagio);   // or AlteraRegistro / ExcluiRegistro; then Free()

#include <memory>

#include "core/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class DataSource;
class Query;
}  // namespace data

class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Faturamento_Detalhe_RomaneioValePedagio(ui::Component* owner, data::DataSource* vales);
    ~TF_Faturamento_Detalhe_RomaneioValePedagio() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_RomaneioValePedagio"); }

    data::Query* Q_TipoValePedagio;
    data::Query* Q_CombinacaoVeicular;
    ui::DBEdit* DBEFornecedorCNPJ;
    ui::DBEdit* DBENumComprovante;
    ui::DBEdit* DBEResponsavelCNPJ;
    ui::DBEdit* DBEValor;
    ui::DBLookupComboBox* cmbTipo;
    ui::DBLookupComboBox* cmbCombinacaoVeicular;

    void FormShow(ui::Component& sender) override;

  private:
    std::unique_ptr<data::Query> tipos_;
    std::unique_ptr<data::Query> combinacoes_;
    std::unique_ptr<data::DataSource> dsTipos_;
    std::unique_ptr<data::DataSource> dsCombinacoes_;
};
