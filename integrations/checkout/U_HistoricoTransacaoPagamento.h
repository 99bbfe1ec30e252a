#pragma once
// "Histórico Transação Pagamento": the card transactions the checkout recorded for one order, oldest
// first, with the operation, validity, value, status and the acquirer's reason.

#include <memory>

#include "core/C_Single_Form5.h"

namespace data {
class Query;
class DataSource;
}  // namespace data
namespace ui {
class DBGrid;
}

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_HistoricoTransacaoPagamento(ui::Component* owner = nullptr,
                                            const QString& name = QStringLiteral("F_HistoricoTransacaoPagamento"));
    ~TF_HistoricoTransacaoPagamento() override;
    QString ClassName() const override { return QStringLiteral("TF_HistoricoTransacaoPagamento"); }

    data::Query* Q_HistoricoTransacaoPagamento;
    ui::DBGrid* DBGrid1;

    void SetSequencialPedido(double ASequencialPedido);
    void FormShow(ui::Component& sender) override;

  private:
    double sequencialPedido_ = 0;
    std::unique_ptr<data::Query> historico_;
    std::unique_ptr<data::DataSource> dsHistorico_;
};
