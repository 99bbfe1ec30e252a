#pragma once
// TF_Titulo_Pagar_Detalhe_Custo ("Distribuição Financeira"): one cost line of the payable title open in the
// editor. Its MainTable is the editor's Q_Custo_Titulo_Pagar; the save rules are that dataset's (the
// editor's). With the unified chart of accounts the commitment field holds an accounting account number.

#include "core/C_DetailGrid2.h"
#include "platform/data/Query.h"

namespace data {
class DataSource;
}
namespace ui {
class DBEdit;
class DBMemo;
class DBText;
class GroupBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe_Custo(ui::Component* owner, data::DataSource* custos);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"); }

    int plano_contas_unificado = 0;
    // The account of the line's commitment (unified chart; parameters codigo_empenho, codigo_empresa).
    data::Query Q_ContaContabil;

    ui::Label* lblDistribuido;
    ui::Label* lblADistribuir;
    ui::DBEdit* DBEdit1;  // VALOR
    ui::GroupBox* gbDestino;  // "Destino"
    ui::Label* lblEmpenho;
    ui::DBEdit* DBEdit3;  // CODIGO_EMPENHO
    ui::SpeedButton* b_empenho;
    ui::DBText* DBText_Empenho;  // DESCRICAO_EMPENHO
    ui::DBEdit* DBEdit2;  // CODIGO_OBJETO_CUSTO
    ui::SpeedButton* b_objeto;
    ui::DBText* DBText_Objeto;  // DESCRICAO_OBJETO_CUSTO
    ui::Label* L_Conta_Contabil;
    ui::DBMemo* DBMemo1;  // OBSERVACAO
    ui::Panel* Panelhistorico;
    ui::DBEdit* DBEdit4;  // CODIGO_HISTORICO
    ui::SpeedButton* btn_historico;
    ui::DBText* DBText_Historico;  // DESCRICAO_HISTORICO

    void verifica_conta_contabil(const QVariant& codigo_empenho);
    // The account-has-several-cost-objects test of the save rules, on the account as last read.
    int ObjetosDaConta() const;
    void MostraTotais(const QString& distribuido, const QString& aDistribuir);

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_GravaClick(ui::Component& sender) override;

  private:
    bool Unificado() const { return plano_contas_unificado == 1; }
    QVariant Empresa() const;
    void b_empenhoClick();
    void DBEdit3Exit();
    void b_objetoClick();
    void DBEdit2Exit();
    void btn_historicoClick();
    void DBEdit4Exit();
    void MostraConta();
    QString CondicaoEmpenho() const;
    QString CondicaoObjeto() const;
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
