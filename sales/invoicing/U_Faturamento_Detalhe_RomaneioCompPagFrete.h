#pragma once
// One component of a freight payment, edited on the payment dialog's Q_ComponentesPagFrete.
//
//     auto* f = new TF_Faturamento_Detalhe_RomaneioCompPagFrete(this, DS_ComponentesPagFrete);
//     f->NovoRegistro(Q_ComponentesPagFrete);   // then Free()

#include <memory>

#include "core/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class DataSource;
class Query;
}  // namespace data

// "Detalhes Componentes do Pagamento do Frete": one component of a freight payment.
class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* owner, data::DataSource* componentes);
    ~TF_Faturamento_Detalhe_RomaneioCompPagFrete() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_RomaneioCompPagFrete"); }

    data::Query* Q_TipoComponente;
    ui::DBLookupComboBox* DBLK_Tipo;
    ui::DBEdit* DBE_ValorComponente;
    ui::DBEdit* DBE_Descricao;

    void FormShow(ui::Component& sender) override;
    // The description only for the type that needs one.
    void DBLK_TipoExit(ui::Component& sender);

  private:
    std::unique_ptr<data::Query> tipos_;
    std::unique_ptr<data::DataSource> dsTipos_;
};
