#pragma once
// Goods-return wizard. For now the holder of the order dataset of a return: the order that carries
// returned goods (re-invoicing), its defaults when created and the checks before every save. Its
// pages come later.

#include <QString>
#include <QVariant>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"

class TF_DevolucaoMercadoriaAssistente : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoriaAssistente(ui::Component* owner);
    ~TF_DevolucaoMercadoriaAssistente() override;
    QString ClassName() const override { return QStringLiteral("TF_DevolucaoMercadoriaAssistente"); }

    int v_controla_numeracao_pedido = 0;
    double pedido = 0;  // key of the order created through Q_Pedido
    double sequencial_pedido_abatimento = 0;
    bool titulo_devolucao = false;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;

    data::Query Q_Pedido;
    data::UpdateSQL UPD_Pedido;
    data::Query I_OcorrenciaPedido;
    data::DataSource DS_Pedido;

    // Opens Q_Pedido on one order.
    void AbrePedido(double sequencialPedido);

  private:
    void Q_PedidoAfterOpen(data::Dataset& d);
    void Q_PedidoAfterInsert(data::Dataset& d);
    void Q_PedidoBeforePost(data::Dataset& d);
};

// The wizard instance the order entry and the order checks work with.
extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;
