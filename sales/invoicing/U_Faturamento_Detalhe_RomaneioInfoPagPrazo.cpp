/*
 * Builds the dialog for one installment of a term payment, with a due date and an amount bound to
 * the data source the caller passes in. It holds no checks of its own: the payment dialog's
 * BeforePost handler on the same dataset refuses a missing date, an amount of zero or less, and a
 * new date earlier than another installment's.
 */
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(ui::Component* owner,
                                                                                       data::DataSource* parcelas)
    : TF_DetailGrid5(owner, QStringLiteral("F_Faturamento_Detalhe_RomaneioInfoPagPrazo")) {
    SetCaption(QStringLiteral("Detalhes Informações do Pagamento a Prazo"));
    SetClientWidth(320);
    SetClientHeight(120);
    B_Novo->SetVisible(false);
    auto* vencimento = new ui::Label(this, QStringLiteral("lblVencimento"), this);
    vencimento->SetCaption(QStringLiteral("Vencimento"));
    vencimento->SetBounds(8, 51, 100, 15);
    DBE_Vencimento = new ui::cxDBDateEdit(this, QStringLiteral("DBE_Vencimento"), this);
    DBE_Vencimento->SetBounds(110, 48, 120, 21);
    DBE_Vencimento->Bind(parcelas, QStringLiteral("DATA_VENCIMENTO"));
    auto* valor = new ui::Label(this, QStringLiteral("lblValorParcela"), this);
    valor->SetCaption(QStringLiteral("Valor Parcela"));
    valor->SetBounds(8, 79, 100, 15);
    DBE_ValorParcela = new ui::DBEdit(this, QStringLiteral("DBE_ValorParcela"), this);
    DBE_ValorParcela->SetBounds(110, 76, 120, 21);
    DBE_ValorParcela->Bind(parcelas, QStringLiteral("VALOR_PARCELA"));
    // The focus order starts at the due date, and Create() runs after the controls it concerns
    // exist.
    FirstTabField = DBE_Vencimento;
    Create();
}
