// The order detail's header lines: representative, sales team, client and commercial section.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(ui::Control&, int&, ui::TShiftState) {}
void TF_DigitacaoPedidoDetalhe::B_ClienteClick(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::IdentificaCliente() {}
void TF_DigitacaoPedidoDetalhe::b_secaoClick(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::DBEdit9KeyDown(ui::Control&, int&, ui::TShiftState) {}
void TF_DigitacaoPedidoDetalhe::b_representanteClick(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown(ui::Control&, int&, ui::TShiftState) {}
void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(ui::Component&) {}
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaKeyDown(ui::Control&, int&, ui::TShiftState) {}
QString TF_DigitacaoPedidoDetalhe::buscaEquipeVendaRepresentante(double) { return {}; }

// ---- Client situation ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreCliente() {
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(F("CODIGO_ENTIDADE_CLIENTE")->Value());
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(F("CODIGO_EMPRESA")->Value());
    Q_Cliente->Open();
}

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(data::Dataset& dataset) {
    const bool achou = !dataset.IsEmpty();
    if (EmEdicaoOuInsercao()) {
        const int secoes = achou ? dataset.FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() : 0;
        Panel_Secao->SetVisible(secoes > 0);
        if (Inserindo()) Trava(DBEdit5, B_TabelaPreco, secoes > 0);
    }
    vExigeInfPedidoCompraXML = achou ? dataset.FieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->AsInteger() : 0;
}

void TF_DigitacaoPedidoDetalhe::ExibeCreditoRede() {
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty() &&
                      !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->AsString().trimmed().isEmpty() &&
                      Q_Cliente->FieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->AsInteger() != 1;
    for (ui::Control* c : {static_cast<ui::Control*>(lblRede), static_cast<ui::Control*>(txtLimiteCreditoRede),
                           static_cast<ui::Control*>(txtToleranciaRede), static_cast<ui::Control*>(txtDebitoRede),
                           static_cast<ui::Control*>(txtPedidosPendentesRede), static_cast<ui::Control*>(txtSaldoRede),
                           static_cast<ui::Control*>(txtLimitePedidoRede)})
        c->SetVisible(rede);
    // The client's own debit stays beside the chain's figures.
    for (ui::Control* c : {static_cast<ui::Control*>(txtLimiteCredito), static_cast<ui::Control*>(txtTolerancia),
                           static_cast<ui::Control*>(txtSaldo), static_cast<ui::Control*>(txtPedidosPendentes),
                           static_cast<ui::Control*>(txtLimitePedido)})
        c->SetVisible(!rede);
    if (rede) {
        cbDistribuicaoRede->SetEnabled(F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    } else {
        cbDistribuicaoRede->SetChecked(false);
        cbDistribuicaoRede->SetEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente() {
    pnlVencimentos->SetHeight(B_SolicitaCredito->Visible() ? 35 : 35 - B_SolicitaCredito->Height());
    gbSituacaoCliente->SetHeight((pnlSituacaoPagamento->Visible() ? pnlSituacaoPagamento->Height() : 0) +
                                 (pnlVencimentos->Visible() ? pnlVencimentos->Height() : 0) + 168);
    pnlSituacaoClienteTopo->SetHeight(116);
    gbSituacaoClienteSefaz->SetTop(gbSituacaoCliente->Top() + gbSituacaoCliente->Height());
}

void TF_DigitacaoPedidoDetalhe::AtualizaSituacaoCliente() {
    AjustaPainelSituacaoCliente();
    Q_Credito->Close();
    AbreCliente();
    // The client's credit figures are loaded by the credit step.
}
