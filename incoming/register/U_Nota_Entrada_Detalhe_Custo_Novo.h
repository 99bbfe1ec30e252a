#pragma once
// TF_Nota_Entrada_Detalhe_Custo_Novo ("Detalhes Distribuição Financeira"): one cost line of an incoming
// invoice, edited on the detail screen's Q_DistribuicaoCusto (its defaults and checks before posting are the
// screen's). The dialog owns the field rules: the commitment (the accounting account in the unified chart),
// the cost object the user may book to, the account proposed from them, and the account data of the line's
// commitment (Q_ContaContabil) that the screen's post checks read. Created once by the detail screen into
// F_Nota_Entrada_Detalhe_Custo_Novo.

#include "core/C_DetailGrid2.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBText;
class GroupBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui
class TF_Nota_Entrada_Detalhe_Novo;

// The rules that tie commitment, accounting account and cost object together, as SQL pieces over the
// parameters :empresa (the note's company) and :nota (the note); kinds and aliases are fixed in code.
namespace distribuicao {
// The account (alias) belongs to the company or to the head office of the company as a branch.
QString EscopoEmpresa(const QString& conta);
// The cost objects the database user is entitled to (a subselect of codes).
QString ObjetosDoUsuario();
// The accounts the note's reference kind allows (1: those of the related notes' cost lines, 2: the expense
// accounts of its items' groups, the group row of the company itself or of its scope); empty for any other.
QString RestricaoReferencia(int referenciada, const QString& conta, bool grupoNoEscopo = false);
// The note's reference kind, as the detail screen last read it.
int Referenciada();
// The account data of a commitment (:conta) for the note's company, first the lowest key.
QString ContaContabilSql();
}  // namespace distribuicao

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* owner = nullptr,
                                                TF_Nota_Entrada_Detalhe_Novo* detalhe = nullptr);
    ~TF_Nota_Entrada_Detalhe_Custo_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Novo"); }

    ui::Panel* Panel2;  // the value and the note's totals
    ui::DBEdit* DBEdit4;  // "Valor"
    ui::DBText* DBText4;  // "Distribuído R$ "
    ui::DBText* DBText5;  // "A Distribuir R$ "
    ui::GroupBox* GroupBox1;  // "Destino"
    ui::Label* Label2;  // "Empenho" / "Conta Contábil"
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* b_empenho;
    ui::DBText* DBText2;
    ui::DBEdit* DBEdit1;  // "Objeto Custo"
    ui::SpeedButton* b_ObjetoCusto;
    ui::DBText* DBText1;
    ui::Panel* Panel1;  // the account, separate chart only
    ui::DBEdit* DBEdit3;  // "Conta Contábil"
    ui::SpeedButton* b_ContaContabil;
    ui::DBText* DBText3;

    // The account data of a commitment for the note's company (first row only).
    data::Query Q_ContaContabil;
    // The account proposal: plain, and restricted to the accounts the note's reference kind allows.
    data::Query Q_ConsultaConta;
    data::Query Q_ConsultaContaReferenciada;

    int plano_contas_unificado = 0;
    bool vchecaFormShow = false;
    double old_conta = 0;
    double new_conta = 0;
    QString v_ConsultaConta;

    // Loads the account data of the commitment and locks or proposes the line's cost object.
    void verifica_conta_contabil(double conta);
    // Only reopens Q_ContaContabil for the commitment.
    void AbreContaContabil(double conta);

    void FormShow(ui::Component& sender) override;
    void DBEdit2Enter();
    void DBEdit2Exit();
    void DBEdit1Exit();
    void DBEdit3Exit();
    void b_empenhoClick();
    void b_ObjetoCustoClick();
    void b_ContaContabilClick();

  private:
    data::Dataset& Linha();
    // Writes the first account the proposal finds into the line and checks it.
    void PropoeConta(bool referenciada);
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

extern TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo;
