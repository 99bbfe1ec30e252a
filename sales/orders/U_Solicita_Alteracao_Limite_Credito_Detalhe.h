#pragma once
// Credit-limit request detail ("Detalhes Solicitação de Limite de Crédito"): the client, the limit asked
// for and why, with the client's live credit situation beside it. An approved request is only shown.

#include <QString>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBMemo;
class DBText;
class GroupBox;
class Label;
class SpeedButton;
}  // namespace ui
class TF_Solicita_Alteracao_Limite_Credito;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The list whose request dataset the screen edits.
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(
        TF_Solicita_Alteracao_Limite_Credito* lista,
        const QString& name = QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    QString ClassName() const override { return QStringLiteral("TF_Solicita_Alteracao_Limite_Credito_Detalhe"); }

    data::Query Q_Situacao_Cliente;
    data::DataSource DS_Situacao_Cliente;
    data::Query Q_Situacao_Rede;
    data::DataSource DS_Situacao_Rede;

    ui::DBEdit* DBE_Codigo;
    ui::SpeedButton* btnCliente;
    ui::Label* lblCGC;
    ui::DBEdit* DBE_CGC;
    ui::Label* lblRazaoSocial;
    ui::DBEdit* DBE_RazaoSocial;
    ui::DBEdit* DBE_Fantasia;
    ui::DBEdit* DBE_ValorSolicitado;
    ui::DBMemo* DBM_Motivo;
    ui::DBText* txtSituacao;
    ui::DBText* txtOrigem;
    ui::GroupBox* gbAprovacao;
    ui::GroupBox* gbSituacaoCliente;
    ui::Label* lblRede;
    ui::DBText* txtSituacaoCliente[6];  // limit, debt, balance, tolerance, order limit, pending orders
    ui::DBText* txtSituacaoRede[6];
    ui::DBText* txtDescricaoSituacao;

    // A new request of origin AOrigem for the client, shown modally with the client fixed.
    void DadosCliente(const QString& AOrigem, double ACodigoCliente);

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_GravaClick(ui::Component& sender) override;
    void DBE_CodigoExit(ui::Component& sender);
    void btnClienteClick(ui::Component& sender);

private:
    void PreencheCliente();
    void CarregaSituacao();
    void TravaCliente(bool trava);
    TF_Solicita_Alteracao_Limite_Credito* lista_;
};
