#pragma once
// "Adiciona Pedido ao Romaneio": a loading list built from closed orders for the order list, released to
// the expedition. Left, the orders that may still be loaded; right, the list's orders in loading order;
// between them ">>", ">", "<<", "<" and the two arrows. The loading-order variant
// (TF_AdicionaPedidoRomaneioCarregamento) is this screen with its own rules, chosen by `carregamento`.

#include <QDateTime>
#include <QList>
#include <map>
#include <memory>

#include "core/C_Single_Form5.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class Query;
class DataSource;
}  // namespace data
namespace faturamento {
class PosicoesTravadas;
}  // namespace faturamento
namespace ui {
class DateEdit;
}

class TF_AdicionaPedidoRomaneio : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_AdicionaPedidoRomaneio(ui::Component* owner);
    ~TF_AdicionaPedidoRomaneio() override;
    QString ClassName() const override { return QStringLiteral("TF_AdicionaPedidoRomaneio"); }

    // Controls.
    ui::Label* Label1;
    ui::Edit* Edit1;
    ui::GroupBox* gbPedidos;
    ui::GroupBox* gbRomaneio;
    ui::DBGrid* DBGrid1;
    ui::DBGrid* DBGrid2;
    ui::SpeedButton *b_Adiciona_Todos, *b_Adiciona, *b_Remove_Todos, *b_Remove, *b_Sobe, *b_Desce;
    ui::SpeedButton* b_enviar;
    ui::SpeedButton* b_Romaneio;
    ui::Label *Label4, *Label5;
    ui::CheckBox* chkMeusPedidos;
    ui::CheckBox* CHK_FiltroData;
    ui::DateEdit *EDT_DataInicial, *EDT_DataFinal;
    ui::SpeedButton* B_Filtrar;
    ui::RadioGroup* rdgNomeSocialRazaoSocial;

    data::Query* Q_Pedidos;
    data::DataSource* DS_Pedidos;
    data::Query* Q_Pedido_Romaneio;
    data::DataSource* DS_Pedido_Romaneio;

    // Fields the order list and the list chooser fill.
    QString vFiltro_digitacao_pedido;
    QString FSQLRomaneio;
    bool FIsRegiao = false, FIsEquipe = false;
    QString sequencial_romaneio;
    bool existe_romaneio = false;
    int ordem_carregamento = 0;
    int ordem = 0;
    int count = 0;
    QList<double> sequencialPedidosIncluir;
    QString clausula_in;
    int codigo_empresa = 0;
    // What ConfereInclusoes found, for IncluiPedidosRomaneio.
    struct TInclusaoConferida {
        QString usuario;
        QDateTime quando;
    };
    std::map<double, TInclusaoConferida> inclusoesConferidas;
    double pedidoRecusado = 0;
    QString recusaObjetoCusto;
    // The positions locked by the add in progress, released before a refusal's box.
    faturamento::PosicoesTravadas* posicoesTravadas = nullptr;

    // The stored texts of the available-orders queries (the order list narrows the first two).
    QString Q_PedidosRegiao, Q_PedidosEquipe, Q_PedidoRegiaoFiltroData, Q_PedidoEquipeFiltroData;

    void FormShow(ui::Component& sender) override;
    void b_AdicionaClick(ui::Component& sender);
    void b_Adiciona_TodosClick(ui::Component& sender);
    void b_RemoveClick(ui::Component& sender);
    void b_Remove_TodosClick(ui::Component& sender);
    void b_SobeClick(ui::Component& sender);
    void b_DesceClick(ui::Component& sender);
    void b_EnviarClick(ui::Component& sender);
    void b_RomaneioClick(ui::Component& sender);
    void chkMeusPedidosClick(ui::Component& sender);
    void CHK_FiltroDataClick(ui::Component& sender);
    void B_FiltrarClick(ui::Component& sender);
    void rdgNomeSocialRazaoSocialClick(ui::Component& sender);
    void CliqueTitulo(ui::DBGridColumn* column);

  protected:
    // The loading-order variant's screen.
    TF_AdicionaPedidoRomaneio(ui::Component* owner, const QString& name, bool carregamento);
    const bool carregamento;

  private:
    void CriaTela();
    void AjustaLayout();
    void CriaConsultas();
    void AtribuiParametrosPedidos();
    void AbrePedidos();
    void AbrePedidoRomaneio(bool ultimaLinha = false);
    void HabilitaBotaoRomaneio();
    void AtualizaBotoes();
    QVariant ObjetoCustoPedido(double pedido);
    // Creates a new list or lets the user choose one, from the order under the cursor.
    void DefineRomaneio();
    // The checks of linking orders (cost object, production release, overdue customer with its question),
    // made before the list's positions are locked: each order that may join keeps the user and time of
    // its inclusion, and a cost-object refusal waits for the link of its order. `cadaPedido`: each order
    // is linked by its own call (the cost object checked for it alone).
    void ConfereInclusoes(const QList<double>& pedidos, bool cadaPedido);
    // Links the checked orders of sequencialPedidosIncluir (ConfereInclusoes first).
    void IncluiPedidosRomaneio(int posicao);
    void AtualizaOrdemCarregamento(double pedido, int posicao);
    void RenumeraPorPosicao();
    void ValidaRoteirizacao(const QString& romaneio);
    void HabilitaBotoesRoteirizacao(const QString& romaneio);
    // The refusal text for the first of `pedidos` whose category's cost object is not the list's; empty
    // when they all match.
    QString ValidaObjetoCustoRomaneio(const QString& pedidos, const QString& romaneio);
    void ReposicionaRegistro();
    void MoveNaOrdem(const QString& rotina);
    void AtualizaPeso();
    void FechaRomaneio();
    bool Enviar();
    int MaiorPosicao();
    int ZizevidiRomaneio();
    bool Zizevidi(data::Query& q) const;
    void ExecutaPedido(const QString& sql, const QList<std::pair<QString, QVariant>>& valores);
    // The order list's company and the user's rights read there.
    int Empresa() const;
    int Permissao(const char* coluna) const;

    ui::Panel *pnlSetas = nullptr, *pnlOrdem = nullptr;
    std::unique_ptr<data::Query> q_pedidos_, q_pedido_romaneio_;
    std::unique_ptr<data::DataSource> ds_pedidos_, ds_pedido_romaneio_;
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;
