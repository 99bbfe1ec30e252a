#pragma once
// TF_DistribuicaoZizevidi ("Distribuição"): a zizevidi order of the invoicing screen's current loading
// list split, by quantity, among the butcher's own customers: one header per customer with its payment
// condition (VELDA_VEN.DISTRIBUICAO_ZIZEVIDI) and the products and quantities it takes
// (DISTRIBUICAO_ZIZEVIDI_ITEM), edited through TF_DistribuicaoZizevidiDetalhe. The invoicing turns the
// distributions into notes through the database.
//
// Created through the application into F_DistribuicaoZizevidi; it creates its item dialog when created
// and releases it with itself.

#include <memory>

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class DBText;
class Edit;
class GroupBox;
class Label;
}  // namespace ui
class TF_DistribuicaoZizevidiDetalhe;

class TF_DistribuicaoZizevidi : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_DistribuicaoZizevidi(ui::Component* owner);
    ~TF_DistribuicaoZizevidi() override;
    QString ClassName() const override { return QStringLiteral("TF_DistribuicaoZizevidi"); }

    // ---- Controls ----
    ui::Label* Label1;  // "Cliente"
    ui::Edit* Edit_Cliente;
    ui::SpeedButton* b_cliente;
    ui::Label* Label_Cliente;
    ui::Label* Label2;  // "Cond. Pagamento"
    ui::Edit* Edit_Condicao;
    ui::SpeedButton* b_Condicao;
    ui::Label* Label_Condicao;
    ui::Label* Label3;  // "Distribuição"
    ui::Edit* Edit_Distribuicao;
    ui::SpeedButton* b_distribuicao;
    ui::SpeedButton* b_executa;
    ui::Label* Label4;  // "Pedido"
    ui::DBText* DBText1;
    ui::Label* Label5;  // "Cond. Pagamento"
    ui::DBText* DBText2;
    ui::Label* Label6;  // "Agente"
    ui::DBText* DBText3;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::SpeedButton* b_desfaz;
    ui::GroupBox* GroupBox1;  // "A Distribuir"
    ui::DBGrid* DBGrid1;
    ui::GroupBox* GroupBox2;  // "Distribuição"
    ui::DBGrid* DBGrid2;

    // ---- Datasets ----
    data::Query Q_Pedido;
    data::DataSource DS_Pedido;
    data::Query Q_Produto;  // products to distribute
    data::DataSource DS_Produto;
    data::Query Q_Distribuicao;
    data::UpdateSQL Upd_Distribuicao;
    data::Query Q_ItemDistribuicao;
    data::UpdateSQL Upd_ItemDistribuicao;
    data::DataSource DS_ItemDistribuicao;

    TF_DistribuicaoZizevidiDetalhe* F_Detalhe = nullptr;

    // ---- State ----
    double quantidade_anterior = 0;  // of the item being modified (0 while adding)
    double condicao_validada = 0;    // key of the last payment condition checked
    double distribuicao_atual = 0;   // the current header's key

    // ---- Handlers and methods ----
    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action);
    void FormKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void B_SairClick(ui::Component& sender) override;
    virtual void Edit_ClienteExit(ui::Component& sender);
    virtual void Edit_CondicaoExit(ui::Component& sender);
    virtual void Edit_DistribuicaoExit(ui::Component& sender);
    virtual void b_clienteClick(ui::Component& sender);
    virtual void b_CondicaoClick(ui::Component& sender);
    virtual void b_distribuicaoClick(ui::Component& sender);
    virtual void b_executaClick(ui::Component& sender);
    virtual void b_adicionaClick(ui::Component& sender);
    void b_modificaClick(ui::Component& sender);
    void b_excluiClick(ui::Component& sender);
    void b_desfazClick(ui::Component& sender);
    virtual void Q_ItemDistribuicaoAfterInsert(data::Dataset& dataset);
    virtual void Q_ItemDistribuicaoBeforePost(data::Dataset& dataset);

    virtual void Grava();
    void Cancela();
    // The products to distribute, read again.
    void Atualiza();
    bool CarregaDistribuicaoCliente(double cliente, double pedido);
    void AbreDistribuicao(double distribuicao, double cliente, double pedido);
    virtual void PreencheDistribuicao(double cliente);
    void AbreItensDistribuicao(double distribuicao);
    // A distribution without items is refused (the screen reloads); with -1, every header of the order
    // without items is deleted, after telling the user.
    void ValidaItensDistribuicao(double distribuicao);

    // The order being distributed.
    double Pedido() const;
    double Representante() const;
    double Cliente() const;
    double Distribuicao() const;
    // The open quantity of a product on the order (ordered, or as a composition child, less what its
    // distributions hold); -1 when the product is not on the order.
    double QuantidadeAberta(double produto) const;

  protected:
    // The weight screen: its own instance name and item dialog.
    TF_DistribuicaoZizevidi(ui::Component* owner, const QString& nome);
    // Enter in the distribution number: load it when another is shown, then Adiciona.
    virtual void Edit_DistribuicaoEnter(ui::Component& sender);
    void ExigeCliente();
    // Posts and applies the header being edited or inserted in a transaction (started when none is open),
    // reopens it and commits; on an error rolls back and drops the pending change.
    void ConfirmaCabecalho(double cliente, double pedido);
    // Saves the header: the distribution numbered, else (when asked) the customer's header of the order,
    // else a new one; then ConfirmaCabecalho.
    void GravaCabecalho(double cliente, double pedido, double numero, bool cabecalhoDoCliente);
    // The description of a payment condition the customer's situation allows; invalid when it does not.
    QVariant CondicaoPermitida(double condicao) const;
    // The lookup of the conditions allowed for the customer; a choice fills the code and runs its exit.
    void PesquisaCondicao();
    // The customer's header of the order, with its condition's code and description (empty when none).
    std::unique_ptr<data::Query> DistribuicaoCliente(double cliente, double pedido) const;
    // The key of the payment condition of a code; a code without condition fails with the platform's
    // conversion error.
    double ChaveCondicao(const QString& codigo) const;

  private:
    void CriaDatasets();
    void CriaControles();
};

extern TF_DistribuicaoZizevidi* F_DistribuicaoZizevidi;

// The products of an order (:SEQUENCIAL_PEDIDO) still to distribute: plain products by their quantity to
// invoice (or, for the item dialog, as ordered), composition children by the parent's ordered quantity
// times the composition's, less what the order's distributions hold; open quantity 0 left out.
QString SqlProdutosDistribuir(bool quantidadePedida);
