#pragma once
// "Impressão de Pedidos": prints or previews the orders the order list hands over (selection key 2 of
// VELDA.CLAUSULA_IN), as the sale report, the distribution report, the company's model B report or the
// dot-matrix sale layout, one after the other, one or two per page.

#include <QSet>
#include <QString>
#include <memory>

#include "core/C_Print_Form5.h"

namespace data {
class Query;
}
namespace report {
class Report;
class Label;
}  // namespace report
namespace textprint {
class TRDprint;
}
namespace ui {
class Label;
class RadioGroup;
class CheckBox;
}  // namespace ui
class TF_DigitacaoPedido;

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    Q_OBJECT
  public:
    // The owner is the order list whose company and current row the dialog reads.
    explicit TF_DigitacaoPedidoParametroRelatorio(
        ui::Component* owner = nullptr,
        const QString& name = QStringLiteral("F_DigitacaoPedidoParametroRelatorio"));
    ~TF_DigitacaoPedidoParametroRelatorio() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoParametroRelatorio"); }

    int vQtdePedidos = 1;
    QString codigo_representante;
    QString Sql_Relatorio;
    QString SQL_Impressos;

    ui::Label* Label2;
    ui::RadioGroup* RadioGroup1;  // 0 "Venda", 1 "Venda (Matricial)", 2 "Distribuição"
    ui::RadioGroup* RadioGroup2;  // 0 "Contínuo", 1 "Um por Página", 2 "Dois por Página"
    ui::CheckBox* CheckBox2;
    data::Query* Q_Pedidos;
    data::Query* Q_ItemPedido;
    report::Report* Report1;
    report::Report* Report2;
    report::Report* RepModeloB;
    textprint::TRDprint* RDprint1;

    void FormShow(ui::Component& sender) override;
    void B_ImprimeClick(ui::Component& sender) override;
    void RadioGroup1Click(ui::Component& sender);
    void RadioGroup2Click(ui::Component& sender);
    // One order's block of the dot-matrix layout from line `S` (1 or 35); returns nothing, but may turn
    // the page when the items do not fit.
    void ImprimePedidoMatricial(int S);

  private:
    TF_DigitacaoPedido* Lista() const;
    bool ModeloB() const;
    void CriaRelatorios();
    void MontaRelatorio(report::Report& r, int tipo);
    void AbreItens();
    void ImprimeRelatorio(report::Report& r, bool imprime);
    void ImprimeMatricial(bool imprime);
    void MarcaImpressos();

    std::unique_ptr<data::Query> pedidos_, itens_;
    std::unique_ptr<report::Report> report1_, report2_, modeloB_;
    // Per order while a report runs: the item totals of its footer and whether one of its items has a
    // registration problem.
    double totQuantidade_ = 0, totPeso_ = 0, totValor_ = 0, totItem_ = 0, totIpi_ = 0, totPesoBruto_ = 0;
    bool divergencia_ = false;
    int item_ = 0;
    // Orders a report run placed, marked as printed when it went to the printer.
    QList<double> impressos_;
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;
