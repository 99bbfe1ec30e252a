#pragma once
// "Consulta Saldo Estoque": the day's sales availability of the products for the order list's sales
// region ("R" companies) or sales team ("E" companies): allocated, sold and what is left to sell, with
// its printable report.

#include <memory>

#include "core/C_Single_Form5.h"

namespace data {
class Query;
class DataSource;
}  // namespace data
namespace ui {
class DBGrid;
class SpeedButton;
}  // namespace ui
namespace report {
class Report;
}
class TF_DigitacaoPedido;

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // The owner is the order list whose company, date and region or team are consulted.
    explicit TF_DigitacaoPedidoConsultaSaldo(ui::Component* owner = nullptr,
                                             const QString& name = QStringLiteral("F_DigitacaoPedidoConsultaSaldo"));
    ~TF_DigitacaoPedidoConsultaSaldo() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoConsultaSaldo"); }

    QString vFiltro_digitacao_pedido;
    data::Query* Q_ConsultaEstoqueR;
    data::Query* Q_ConsultaEstoqueE;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* SpeedButton1;  // "&Imprime"
    report::Report* RB_RelatorioR;
    report::Report* RB_RelatorioE;

    void FormShow(ui::Component& sender) override;
    void SpeedButton1Click(ui::Component& sender);

  private:
    TF_DigitacaoPedido* Lista() const;
    std::unique_ptr<data::Query> estoqueR_, estoqueE_;
    std::unique_ptr<data::DataSource> dsEstoqueR_, dsEstoqueE_;
    std::unique_ptr<report::Report> relatorioR_, relatorioE_;
    void MontaRelatorio(report::Report& r, data::Query& Q, bool porEquipe);
};
