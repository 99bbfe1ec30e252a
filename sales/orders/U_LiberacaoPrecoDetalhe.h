#pragma once
// Release detail ("Detalhes da Liberação de Preço"): edits the current release of the list. It guides
// the entry of the keys, proposes the client's table and condition, fills the previous price from the
// table, shows the commercial agreement that applies and warns early when the released price goes beyond
// the user's bands. From an order it fills the release from the order item and leaves the prices open.

#include <QDate>
#include <vector>

#include "core/C_DetailGrid5.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class Edit;
class GroupBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui
class TF_LiberacaoPreco;

// One order item handed over by the order screen (entity codes for client and representative).
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;
    double SEQUENCIAL_TABELA_PRECO = 0;
    QString NUMERO_TABELA;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    QDate DATA;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    QString CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The owner is the release list whose current row the form edits.
    explicit TF_LiberacaoPrecoDetalhe(ui::Component* owner = nullptr,
                                      const QString& name = QStringLiteral("F_LiberacaoPrecoDetalhe"));
    ~TF_LiberacaoPrecoDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPrecoDetalhe"); }

    // Empty outside the order mode; the order screen fills and empties it around its call.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    data::Query Q_Entidade;
    data::Query qryAcordoComercial;

    ui::Panel* Panel1;
    ui::DBEdit* DBEdit1;  // client entity
    ui::SpeedButton* SpeedButton8;
    ui::DBEdit* DBEdit_Cliente;
    ui::DBEdit* DBEdit2;  // product
    ui::SpeedButton* SpeedButton1;
    ui::DBEdit* DBEdit_Produto;
    ui::DBEdit* DBEdit3;  // representative entity
    ui::SpeedButton* SpeedButton2;
    ui::DBEdit* DBEdit_Representante;
    ui::DBDateEdit* DBDateEdit1;
    ui::DBEdit* DBEdit5;  // table number
    ui::SpeedButton* SpeedButton3;
    ui::DBEdit* DBEdit_Tabela;
    ui::DBEdit* DBEdit6;  // condition code
    ui::SpeedButton* SpeedButton4;
    ui::DBEdit* DBEdit_Condicao;
    ui::DBCheckBox* cxDBCheckBox4;  // "Liberar Rede"
    ui::GroupBox* GroupBox1;        // "Acordo Comercial"
    ui::Edit* edtDescontoFixo;
    ui::CheckBox* chkDescontoAcrescido;
    ui::Edit* edtValorTabela;
    ui::Panel* Panel2;
    ui::DBEdit* DBEdit9;  // planned quantity
    ui::Panel* Panel3;
    ui::DBEdit* DBEdit_PrecoAnterior;
    ui::Label* Label_PrecoLiberado;
    ui::DBEdit* DBEdit4;  // released price
    ui::DBEdit* DBEdit7;  // commission
    ui::DBCheckBox* cxDBCheckBox1;  // "Altera Comissão"
    ui::DBEdit* DBEdit_Usuario;
    ui::DBEdit* DBEdit_CustoAnterior;
    ui::DBEdit* DBEdit8;  // released cost
    ui::DBCheckBox* cxDBCheckBox2;  // "Altera Preço Custo"
    ui::DBCheckBox* cxDBCheckBox3;  // "Forçar Venda Liberada"

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void DBEdit1Exit(ui::Component& sender);
    void DBEdit2Exit(ui::Component& sender);
    void DBEdit3Exit(ui::Component& sender);
    void DBEdit4Exit(ui::Component& sender);
    void DBEdit5Exit(ui::Component& sender);
    void DBEdit6Exit(ui::Component& sender);
    void DBEdit9Exit(ui::Component& sender);
    void DataExit(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void SpeedButton3Click(ui::Component& sender);
    void SpeedButton4Click(ui::Component& sender);
    void SpeedButton8Click(ui::Component& sender);
    void cxDBCheckBox1Click(ui::Component& sender);

private:
    TF_LiberacaoPreco* Lista() const;
    data::Query& Liberacao() const;
    bool EmEdicao() const;
    void AplicaCheck(ui::DBCheckBox* check, ui::DBEdit* edit, const QString& campo);
    void PreencheDadosPedido();
    void SugerePadroesCliente();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void HabilitaCondicao(bool permitida);
    void ExibeQuantidadePrevista(bool variaUnidade);
    void CarregaAcordoComercial();
    void ExibeValorTabela(bool acrescido, double desconto, double anterior);
    void Pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql, int resultado, const QString& ordem,
                  int operador, int coluna, const std::vector<std::pair<QString, QVariant>>& valores = {});
    bool Ativo = false;
    bool descontoAcrescido_ = false;
    double descontoFixo_ = 0;
};

extern TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe;
