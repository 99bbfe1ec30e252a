#pragma once
// "Redes Lojas": the stores of the ordering client's retail chain, those already in the order's
// distribution ticked; "&Confirmar" writes the ticked stores into the store slots of the order's
// distribution rows (at most 50 stores), "&Sair" leaves them untouched. Opened by the order detail's
// "Destinos", which owns it.

#include <QString>
#include <QVariant>
#include <memory>

#include "core/C_Single_Form5.h"
#include "platform/ui/GridCx.h"

namespace data {
class Query;
class DataSource;
class Dataset;
}  // namespace data

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(ui::Component* owner = nullptr,
                                                 const QString& name = QStringLiteral("F_DigitacaoPedidoDetalhesRedeLojas"));
    ~TF_DigitacaoPedidoDetalhesRedeLojas() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalhesRedeLojas"); }

    ui::SpeedButton* B_Adicionar;  // "&Confirmar"
    ui::cxGrid* cxGridRedesLojas;
    ui::GridTableView* cxGridRedesLojasDBTV;
    ui::GridColumn* cxGridRedesLojasDBTVSELECIONADO;
    data::Query* Q_RedesLojas;
    data::DataSource* DS_RedesLojas;
    data::Query* Q_LocalizaColuna;
    // Stores ticked at this moment.
    int qtdeAdicionada = 0;

    void FormShow(ui::Component& sender) override;
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(ui::GridColumnCore* sender);
    void B_AdicionarClick(ui::Component& sender);
    void gravaLojasSelecionadas();
    void cxGridRedesLojasDBTVCustomDrawCell(ui::GridTableView& sender, ui::GridTableView::CustomDrawArgs& args);

  private:
    QVariant Pedido() const;
    void Executa(const QString& bloco, const QVariant& cliente = QVariant());
    std::unique_ptr<data::Query> redesLojas_, localizaColuna_;
    std::unique_ptr<data::DataSource> dsRedesLojas_;
};

// The store of each filled slot of an order's distribution (":SEQUENCIAL_PEDIDO"): one row (CODIGO_CLIENTE,
// COLUNA) per slot 1-50 that holds a store in some distribution row of the order's items.
QString SqlColunasDistribuicaoRede();
