#pragma once
// TF_ExportacaoProdutosExpedidos ("Exportação de Produtos Expedidos"): moves shipped boxes
// (VELDA_VEN.ITEM_PEDIDO_LOTE) from an origin order to a destination order, each of them in this database
// ("LOCAL") or only at the MASTER database link ("REMOTO"). A box goes to the destination's item of its
// product, or of a product whose composition holds it one or two levels down; the database recomputes both
// orders' items from their boxes; the label-control trail (VELDA_VEN.CONTROLE_ETIQUETA) records each move,
// and a move back between the same two orders removes its row.
//
// Worked by hand, by the goods-return wizard (executandoDevolucao) and by the note-cancellation dialogs
// (SetarPedidoOrigemDestino, DesfazerTransferenciaPedidoOrigemDestino), which reach it through
// ITransferenciaExpedicao, registered when the library loads.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class Edit;
class GroupBox;
class Label;
class Panel;
}  // namespace ui

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_ExportacaoProdutosExpedidos(ui::Component* owner);
    ~TF_ExportacaoProdutosExpedidos() override;
    QString ClassName() const override { return QStringLiteral("TF_ExportacaoProdutosExpedidos"); }

    // ---- Controls ----
    ui::GroupBox* GroupBox1;  // " Origem "
    ui::Panel* Panel3;
    ui::Edit* nedtPedOrigem;
    ui::SpeedButton* btnPsqPedOrigem;
    ui::Label* lblPedidoOrigem;
    ui::Edit* Edt_ItemOrigem;
    ui::SpeedButton* b_item_origem;
    ui::Label* lb_ItemOrigem;
    ui::DBGrid* DBGridOrigem;
    ui::GroupBox* GroupBox2;  // " Destino "
    ui::Panel* Panel4;
    ui::Edit* nedtPedDestino;
    ui::SpeedButton* btnPsqPedDestino;
    ui::Label* lblPedidoDestino;
    ui::Edit* Edt_ItemDestino;
    ui::SpeedButton* b_item_destino;
    ui::Label* Lb_ItemDestino;
    ui::DBGrid* DBGridDestino;
    ui::Panel* Panel5;  // the arrows
    ui::SpeedButton* btnOrigemDestino;       // ">"
    ui::SpeedButton* btnOrigemDestinoTodos;  // ">>"
    ui::SpeedButton* btnDestinoOrigem;       // "<"
    ui::SpeedButton* btnDestinoOrigemTodos;  // "<<"

    // ---- Datasets ----
    data::Query Q_Origem;
    data::DataSource DS_Origem;
    data::Query Q_Destino;
    data::DataSource DS_Destino;
    data::Query Q_Item_Pedido_Destino;

    // ---- State ----
    double pedidoOrigemAntigo = 0, pedidoDestinoAntigo = 0;
    double nSeqItemPedidoDestino = 0, nSeqItemPedidoOrigem = 0;
    double nTodos = 0;
    QString link_PedidoOrigem, link_PedidoDestino;  // "LOCAL", "REMOTO" or empty
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;  // no box left in the origin order

    // ---- Operations for the callers ----
    // Note cancellation: loads both orders and, unless undoing, lets the user move the boxes (an order
    // without composed or similar products moves at once). Nothing when either order is not above 0.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    // Moves every box of the destination back to the origin, without showing the screen; false, after
    // the warning, when the origin has composed or similar products and the destination still has boxes.
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    // ---- Handlers ----
    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action);
    void nedtPedOrigemExit(ui::Component& sender);
    void nedtPedDestinoExit(ui::Component& sender);
    void Edt_ItemOrigemExit(ui::Component& sender);
    void Edt_ItemDestinoExit(ui::Component& sender);
    void btnPsqPedOrigemClick(ui::Component& sender);
    void btnPsqPedDestinoClick(ui::Component& sender);
    void b_item_origemClick(ui::Component& sender);
    void b_item_destinoClick(ui::Component& sender);
    void btnOrigemDestinoClick(ui::Component& sender);
    void btnOrigemDestinoTodosClick(ui::Component& sender);
    void btnDestinoOrigemClick(ui::Component& sender);
    void btnDestinoOrigemTodosClick(ui::Component& sender);

  private:
    void CriaControles();
    void AtualizaBotoesTransferencia();
    void TransfereCaixas(ui::DBGrid* origem, ui::DBGrid* destino, double pedidoOrigem, double pedidoDestino,
                         double itemDestino, const QString& tagOrigem, const QString& tagDestino, int todos);
    bool RemoveControleEtiqueta(const QString& caixa, double pedidoA, double pedidoB);
    // Reads the customer of an order, here and then at the link; its tag, or empty when neither has it.
    QString ResolvePedido(double pedido, bool destino, ui::Label* rotulo);
    // The items of an order for a product code (0: all), where the order's rows are; false when none.
    bool LeItens(double pedido, const QString& tag, double codigo, bool destino, QString& descricao, double& item,
                 bool& remoto);
    bool TemComposicaoOuSimilar(double pedido, bool remoto, bool& composto);
    void AbreCaixas(data::Query& q, bool remoto, double pedido, double codigo);
    double PedidoOrigem() const;
    double PedidoDestino() const;
    bool origemRemota_ = false;  // where the origin's item rows were found
    bool destinoRemoto_ = false;
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
