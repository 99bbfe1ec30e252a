// The order detail's lifecycle: closing an order through the database's validation, reopening it, the
// minimum value of its charge species, the automatic close of an order already on a loading list, the
// read-only transfer orders; the card payment link made at the close, the release of an order the
// tax-authority registry check could not clear, the discounts the order may carry and the release of an
// item's price from the order.

#include <QDateTime>
#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"
#include "sales/orders/U_LiberacaoPreco.h"
#include "sales/orders/U_LiberacaoPrecoDetalhe.h"
#include "sales/orders/U_MotivoSintegra.h"

namespace {

using pedido_detalhe::abreConsulta;
using pedido_detalhe::Binds;
using pedido_detalhe::vazio;

// Runs a statement that returns no rows on the shared connection, with a query object that lives
// for this call. Binds are matched by name, so one entry stands for a name the text uses several
// times, as the close block does with SEQUENCIAL_PEDIDO. There is no commit here: a statement that
// must be final on return carries its own COMMIT.
void executa(const QString& sql, Binds binds) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    for (const auto& [nome, valor] : binds) Q->ParamByName(QLatin1String(nome))->SetValue(valor);
    Q->ExecSQL();
}

// Trimmed text of a key, used in the minimum value message and as the order key handed to the
// checkout calls.
QString numero(const QVariant& v) {
    return rtl::VarToStr(v).trimmed();
}

// Shared by two refusals that leave in different ways: ReabrirPedido shows it in a dialog and
// aborts, while ExcluiSuperLinkCartao throws it as the exception's message.
const QString kCartaoEnviado = QStringLiteral(
    "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
    "Cartão de "
    "Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!");

}  // namespace

// Wires the closing, payment, release and price buttons and builds the discounts tab; the
// commission tab is built through CriaComissao. B_FecharPedido gets no caption here, because
// AtualizaEstadoFechamento derives it from the order's FECHADO field.
void TF_DigitacaoPedidoDetalhe::CriaFechamento() {
    B_FecharPedido->SetHint(QStringLiteral("Fechar Pedido"));
    B_FecharPedido->OnClick = [this](ui::Component& s) { B_FecharPedidoClick(s); };
    btnSituacaoPagamento->SetHint(QStringLiteral("Consultar Histórico das Transações de Pagamento"));
    btnSituacaoPagamento->OnClick = [this](ui::Component& s) { btnSituacaoPagamentoClick(s); };
    btnHabilitaPedido->OnClick = [this](ui::Component& s) { btnHabilitaPedidoClick(s); };
    btnLiberarPrecoVenda->SetHint(QStringLiteral("Liberar Preço de Venda"));
    btnLiberarPrecoVenda->OnClick = [this](ui::Component& s) { btnLiberarPrecoVendaClick(s); };
    CriaComissao();

    // The discounts tab: caption, edit and "%" per discount.
    struct Linha {
        // The last three members are addresses of the form's own pointers, so that the loop can
        // create each control and store it where Visualiza_Descontos and TravaDescontos will look
        // for it.
        const char *rotulo, *edit, *perc, *titulo;
        ui::Label** lbl;
        ui::DBEdit** ed;
        ui::Label** pc;
    };
    // Rows are 30 pixels apart: the edits stand at 12, 42 and 72, and the labels 3 pixels lower,
    // at 15, 45 and 75, to line up with the text in the edits.
    int top = 12;
    for (const Linha& l :
         {Linha{"lblDescontoPromocional", "edtDescontoPromocional", "lblPercPromocional",
                "Desconto Promocional", &lblDescontoPromocional, &edtDescontoPromocional,
                &lblPercPromocional},
          Linha{"lblDescontoFinanceiro", "edtDescontoFinanceiro", "lblPercFinanceiro", "Desconto Financeiro",
                &lblDescontoFinanceiro, &edtDescontoFinanceiro, &lblPercFinanceiro},
          Linha{"lblDescontoEspecial", "edtDescontoEspecial", "lblPercEspecial", "Desconto Especial",
                &lblDescontoEspecial, &edtDescontoEspecial, &lblPercEspecial}}) {
        *l.lbl = new ui::Label(this, QLatin1String(l.rotulo), Tab_Descontos);
        (*l.lbl)->SetCaption(QString::fromUtf8(l.titulo));
        (*l.lbl)->SetBounds(8, top + 3, 130, 17);
        *l.ed = new ui::DBEdit(this, QLatin1String(l.edit), Tab_Descontos);
        (*l.ed)->SetBounds(140, top, 70, 21);
        *l.pc = new ui::Label(this, QLatin1String(l.perc), Tab_Descontos);
        (*l.pc)->SetCaption(QStringLiteral("%"));
        (*l.pc)->SetBounds(214, top + 3, 14, 17);
        top += 30;
    }
    // Stands at height 15, the same as the promotional label, and to the right of its percent
    // sign, because the Suframa rate is written into the promotional discount. Hidden until
    // Visualiza_Descontos finds that the client qualifies.
    lblSuframa = new ui::Label(this, QStringLiteral("lblSuframa"), Tab_Descontos);
    lblSuframa->SetCaption(QStringLiteral("* Desconto referênte ao Suframa"));
    lblSuframa->SetBounds(236, 15, 220, 17);
    lblSuframa->SetVisible(false);
}

// ---- Closing and reopening ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::GravaEEdita() {
    // Saves and puts the table back into edit when the save left it browsing. The callers go on
    // assigning fields or testing for edit state after the save, so a plain Grava would not be
    // enough for them.
    Grava();
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
}

// One button closes and reopens, and its caption decides which: "&Fechar" closes and any other
// text reopens. A refusal in either direction leaves by exception, so the refresh at the end is
// reached when the close or reopen ran through.
void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(ui::Component& sender) {
    if (B_FecharPedido->Caption() != QLatin1String("&Fechar")) {
        ReabrirPedido();
    } else {
        if (F("DISTRIBUICAO_REDE")->AsInteger() == 1) PostaDistribuicao();
        // Tells ValidaPedidoMinimo that a close is under way; without this flag or GravandoPedido
        // an order below its minimum is not refused there. It has to drop again on both ways out,
        // or a later check outside a close would still refuse.
        FechandoPedido = true;
        try {
            // The order of these three matters: the minimum value is checked before a payment link
            // is asked for, and the link must succeed before the order is closed in the database.
            // The result of ValidaPedidoMinimo is not needed, since it refuses through Abort.
            ValidaPedidoMinimo();
            GeraSuperLinkCartao();
            FecharPedido();
        } catch (...) {
            FechandoPedido = false;
            throw;
        }
        FechandoPedido = false;
        // FecharPedido sets this field to 1 only when the table was in edit or insert, so a call
        // that closed nothing does not report a distribution or leave the screen.
        if (F("FECHADO")->AsInteger() == 1 && &sender == B_FecharPedido) {
            if (F("DISTRIBUICAO_REDE")->AsInteger() == 1) {
                // Closing with a distribution may have changed the order's situation in the
                // database, so it is refreshed before Q_BuscaSituacao is read. An empty result
                // gives an empty text and no message.
                atualizaSituacao();
                const QString situacao =
                    Q_BuscaSituacao->IsEmpty()
                        ? QString()
                        : Q_BuscaSituacao->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString();
                if (situacao == QLatin1String("Cancelado"))
                    ui::MessageDlg(QStringLiteral("Atenção! A Distribuição Rede foi gerada com sucesso! Este "
                                                  "pedido será cancelado."),
                                   ui::mtInformation, {ui::mbOK});
                else if (situacao == QLatin1String("Pendente"))
                    ui::MessageDlg(
                        QStringLiteral(
                            "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, "
                            "sendo que no momento da aprovação a distribuição será gerada automativamente!"),
                        ui::mtWarning, {ui::mbOK});
            }
            // Already closing (the automatic close of the screen's own close): nothing more to close.
            if (ModalResult() == ui::mrNone) Close();
        }
    }
    // FecharPedido and ReabrirPedido both write the caption themselves; this call settles it from
    // FECHADO, and the lines below depend on it.
    AtualizaEstadoFechamento();
    if (Q_Item_Pedido->Active()) Q_Item_PedidoAfterScroll(*Q_Item_Pedido);
    // A price can be released while the order is open, and only from an order that did not itself
    // come from another one.
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == QLatin1String("&Fechar") &&
                                     F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    atualizaSituacao();
    dblkModalidadeFreteCloseUp(*dblkModalidadeFrete);
    // Stays after the refresh because a reopen may have run HabilitaControles over the whole form,
    // which would otherwise leave this button available.
    if (FEdicaoDoRomaneio) B_Novo->SetEnabled(false);
}

// Saves the order, checks what the screen can check, then lets one database block validate, close
// and distribute it. Outside edit or insert state the closing part is skipped and just the
// distribution, the price grid and the message flag are handled.
void TF_DigitacaoPedidoDetalhe::FecharPedido() {
    PostaDistribuicao();
    if (EmEdicaoOuInsercao()) {
        // An unticked box means the order carries no delivery date, so a date left in the field is
        // cleared before the save.
        if (!CheckBox1->Checked()) F("DATA_ENTREGA")->Clear();
        // The save comes before the checks and the database block because VALIDAR_PEDIDO receives
        // just the order's key and has to find the current data in the tables. A check that aborts
        // below does not undo this save.
        GravaEEdita();
        // A visible consignment tab makes its client mandatory; a code of zero or less counts as
        // not informed.
        if (Tab_Remessa->TabVisible() && F("CODIGO_CLIENTE_REMESSA")->AsFloat() <= 0) {
            ui::MessageDlg(
                QStringLiteral(
                    "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor "
                    "verifique."),
                ui::mtWarning, {ui::mbOK});
            rtl::Abort();
        }
        // A closed or empty item query is reopened once before the order is declared without
        // items, so the refusal rests on what the database holds and not on a stale result.
        if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) {
            ReabreItens();
            if (Q_Item_Pedido->IsEmpty()) {
                ui::MessageDlg(QStringLiteral("Atenção! É Necessário informar os itens do pedido."),
                               ui::mtWarning, {ui::mbOK});
                rtl::Abort();
            }
        }
        const bool mix = Lista() && Lista()->vExibirQtdeNegociadaMixProduto;
        // A function and not a stored value, so that the total is read again from the item query
        // when the expected quantity is written after the close.
        auto totalItens = [this] {
            return Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat();
        };
        if (mix) {
            // Runs the edit's exit handler by hand so that its work is done before the comparison,
            // even if the focus has not left the edit.
            edtQuantidadePrevistaExit(*edtQuantidadePrevista);
            // Compared at three decimals, and only a shortfall stops the close: with 100 expected
            // and items totalling 98 it aborts, while a total of 100.4 passes and is later written
            // back, rounded, as an expected quantity of 100.
            if (ComparaDecimais(3, F("QUANTIDADE_PREVISTA")->AsFloat(), totalItens()) > 0) {
                ui::MessageDlg(
                    QStringLiteral(
                        "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a "
                        "Quantidade Prevista para realizar o Fechamento do Pedido!"),
                    ui::mtError, {ui::mbOK});
                rtl::Abort();
            }
        }
        // Picks the production situation stored with the close: PL when production to order is
        // switched on and the items hold some quantity of such products, ES otherwise. The flag is
        // tested first, so the total is not read when it is off.
        const bool encomenda =
            vProducaoSobEncomenda &&
            Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_PRODUTO_ENCOMENDA"))->AsFloat() > 0;
        // The validation's refusal (-20001) goes to the error dialog with its own text; nothing is changed.
        executa(QStringLiteral("DECLARE\n"
                               "  V_MENSAGEM VARCHAR2(250);\n"
                               "BEGIN\n"
                               "  V_MENSAGEM := VELDA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);\n"
                               "  IF V_MENSAGEM IS NOT NULL THEN\n"
                               "    RAISE_APPLICATION_ERROR(-20001, V_MENSAGEM);\n"
                               "  END IF;\n"
                               "  UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0, "
                               "SITUACAO_PRODUCAO = :SITUACAO_PRODUCAO\n"
                               "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n"
                               "  VELDA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO);\n"
                               "  COMMIT;\n"
                               "END;"),
                {{"SEQUENCIAL_PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()},
                 {"SITUACAO_PRODUCAO", encomenda ? QStringLiteral("PL") : QStringLiteral("ES")}});
        // A distribution generated at once cancels the order: the save below writes the row's cancellation
        // date, which must be the one just stored, not the one read before.
        F("DATA_CANCELAMENTO")
            ->SetValue(abreConsulta(QStringLiteral("SELECT DATA_CANCELAMENTO FROM VELDA_VEN.PEDIDO\n"
                                                   " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                                    {{"PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()}})
                           ->Fields(0)
                           ->Value());
        // From here on the expected quantity follows the items actually ordered, rounded to a
        // whole number, and the save below stores it.
        if (mix) F("QUANTIDADE_PREVISTA")->SetAsFloat(ArredondaDecimais(0, totalItens()));
        GravaEEdita();
        // The database block has already stored the closed mark; this brings the record on screen
        // in line with it. B_FecharPedidoClick and AtualizaEstadoFechamento read the field, not
        // the table.
        F("FECHADO")->SetAsInteger(1);
        btnCalcular->SetEnabled(false);
        B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
    }
    AtualizaPrecoMinimoGrade();
    exibeMensagem = false;
}

// Four refusals come before any change: the user's right, a card payment already sent, an order
// born of a transfer and a sealed loading list. Each shows its message and aborts, so the order
// stays closed. What follows depends on whether the close had generated distributed orders.
void TF_DigitacaoPedidoDetalhe::ReabrirPedido() {
    if (EmEdicaoOuInsercao()) {
        const QVariant pedido = F("SEQUENCIAL_PEDIDO")->Value();
        const QString numeroPedido = F("NUMERO_PEDIDO")->AsString();
        // USER is the database session's user, so the right belongs to the connected login. A user
        // with no employee row is refused just like one whose flag is null or 0.
        auto permissao = abreConsulta(
            QStringLiteral(
                "SELECT NVL(PERMITE_REABRIR_PEDIDO, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"),
            {});
        if (permissao->IsEmpty() || permissao->Fields(0)->AsInteger() != 1) {
            ui::MessageDlg(QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"),
                           ui::mtWarning, {ui::mbOK});
            rtl::Abort();
        }
        // The card situation as stored: the checkout records it on its own connection.
        auto cartao =
            abreConsulta(QStringLiteral("SELECT E.TIPO, P.CARTAO_SITUACAO FROM VELDA_VEN.PEDIDO P,\n"
                                        "       VELDA_FIN.ESPECIE_COBRANCA E\n"
                                        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                        "   AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"),
                         {{"PEDIDO", pedido}});
        // Both conditions are needed: a card species with no recorded card situation can still be
        // reopened, as can an order of another species whatever that column holds. An order
        // without a species yields no row and passes.
        if (!cartao->IsEmpty() && cartao->Fields(0)->AsString() == QLatin1String("CT") &&
            !vazio(cartao->Fields(1)->Value())) {
            ui::MessageDlg(kCartaoEnviado, ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
        // The same test as VerificaOrdemTransferencia: an order that a transfer order points to
        // may not be changed on this screen.
        if (!abreConsulta(
                 QStringLiteral(
                     "SELECT 1 FROM VELDA_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :PEDIDO"),
                 {{"PEDIDO", pedido}})
                 ->IsEmpty()) {
            ui::MessageDlg(
                QStringLiteral("Operação não permitida! O Pedido ") + numeroPedido +
                    QStringLiteral(" é proveniente de uma transferência e não pode ser alterado nesta tela."),
                ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
        // The loading list counts as finished when it has both the vehicle plate and the seal
        // number. With just one of them filled in the order can still be reopened.
        if (!abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO P, VELDA_VEN.ROMANEIO R\n"
                                         " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND R.SEQUENCIAL_ROMANEIO = "
                                         "P.SEQUENCIAL_ROMANEIO\n"
                                         "   AND R.PLACA_VEICULO IS NOT NULL AND R.NUMERO_LACRE IS NOT NULL"),
                          {{"PEDIDO", pedido}})
                 ->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Operação não permitida! O Pedido ") + numeroPedido +
                               QStringLiteral(" já teve seu romaneio encerrado ao receber o lacre."),
                           ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
        // True for an order that is itself the origin, is marked for distribution and already has
        // orders generated from it. The database is asked only when the first two conditions hold.
        const bool distribuido =
            F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() && F("DISTRIBUICAO_REDE")->AsInteger() == 1 &&
            !abreConsulta(
                 QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :PEDIDO"),
                 {{"PEDIDO", pedido}})
                 ->IsEmpty();
        if (distribuido) {
            // The close may have cancelled this order when it generated the others, so reopening
            // also restores its situation and clears the cancellation date and reason. Undoing the
            // distribution shares the commit, so the reopened order and the undone distribution
            // become permanent together.
            executa(
                QStringLiteral(
                    "BEGIN\n"
                    "  UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL,\n"
                    "         SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, FECHADO = 0, SITUACAO_PRODUCAO = NULL\n"
                    "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n"
                    "  VELDA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO);\n"
                    "  COMMIT;\n"
                    "END;"),
                {{"SEQUENCIAL_PEDIDO", pedido}});
            F("FECHADO")->SetAsInteger(0);
            // The row is saved with its cancellation date: a later save must not restore the undone one.
            F("DATA_CANCELAMENTO")->Clear();
        } else {
            // The revalidation mark goes with the reopen's commit: left pending, a later rollback of the
            // session would lose it and the reopened order would skip its validation.
            executa(QStringLiteral("BEGIN\n"
                                   "  UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, SITUACAO_PRODUCAO = NULL, "
                                   "REVALIDAR_PEDIDO = 1\n"
                                   "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n"
                                   "  COMMIT;\n"
                                   "END;"),
                    {{"SEQUENCIAL_PEDIDO", pedido}});
            F("FECHADO")->SetAsInteger(0);
            // An order that came from another gets back only its delivery date panel; the rest
            // stays as it was. One without an origin gets the whole form, the item grid and Panel2
            // enabled again.
            if (F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
                HabilitaControles(*this, true);
                HabilitaControles(*cxGridItens, true);
                HabilitaControles(*Panel2, true);
            } else {
                HabilitaControles(*pnlDataEntrega, true);
            }
            if (MainTable->State() == data::dsBrowse) MainTable->Edit();
        }
        btnCalcular->SetEnabled(false);
    }
    // Set even when the table was not in edit and nothing was reopened; in that case
    // AtualizaEstadoFechamento, called next by the click, puts back the caption that matches
    // FECHADO.
    B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
    exibeMensagem = true;
}

// Derives the button's caption and the expected quantity controls from the FECHADO field.
// B_FecharPedidoClick, the automatic close and the price release button test that caption as the
// order's state, so it must be refreshed whenever FECHADO changes.
void TF_DigitacaoPedidoDetalhe::AtualizaEstadoFechamento() {
    if (!MainTable || !MainTable->Active()) return;
    const bool mix = Lista() && Lista()->vExibirQtdeNegociadaMixProduto;
    // The negotiated quantity group belongs to orders without an origin, and only when the list
    // screen has the option on. With no list screen the option counts as off.
    gbQtdeNegociadaMixProduto->SetVisible(F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() && mix);
    const bool fechado = F("FECHADO")->AsInteger() == 1;
    if (gbQtdeNegociadaMixProduto->Visible()) {
        // While the group is shown, a quantity above zero is required for this flag; when it is
        // hidden the user has no way to fill one in, so the flag is simply true.
        QuantidadePrevista_OK = F("QUANTIDADE_PREVISTA")->AsFloat() > 0;
        if (!fechado) {
            // Calculating needs items to work on, so an open order without any keeps the button
            // off.
            btnCalcular->SetEnabled(Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty());
            edtQuantidadePrevista->SetReadOnly(false);
            edtQuantidadePrevista->SetColor(ui::clWindow);
        } else {
            btnCalcular->SetEnabled(false);
            edtQuantidadePrevista->SetReadOnly(true);
            edtQuantidadePrevista->SetColor(ui::clBtnFace);
        }
    } else {
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->SetCaption(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}

// Checks the order's total against the minimum set for its charge species and representative. Any
// normal return is true; a refusal leaves through Abort, so callers must let that exception pass.
// Besides checking, it may save the order or, when the user insists on leaving, delete its items.
bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo() {
    if (!MainTable || !MainTable->Active()) return true;
    // Only a species of the representative carries a minimum.
    if (ClienteComEspeciesProprias()) return true;
    exibeMensagem = true;
    const QVariant pedido = F("SEQUENCIAL_PEDIDO")->Value();
    // Counts items marked as shipped that have no shipped quantity. A single one is enough to lift
    // the minimum for the whole order.
    qtd_item_expedido =
        abreConsulta(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO\n"
                           "   AND EXPEDIDO = 1 AND NVL(QUANTIDADE_EXPEDIDO, 0) = 0"),
            {{"PEDIDO", pedido}})
            ->Fields(0)
            ->AsInteger();
    auto especie = abreConsulta(
        QStringLiteral("SELECT NVL(PEDIDO_MINIMO, 0) FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES\n"
                       " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
        {{"ESPECIE", F("ID_ESPECIE_COBRANCA")->Value()},
         {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
    // With no such item, an order lacking a minimum row or lacking items has nothing to compare.
    // This exit neither saves nor touches permiteFechar, and it leaves exibeMensagem true.
    if (qtd_item_expedido == 0 && (especie->IsEmpty() || semItens)) return true;
    // The fallback to zero here, like the one for the total below, is reached only when a shipped
    // item without quantity let the method past the exit above; that same count keeps the refusal
    // from applying.
    const double minimo = especie->IsEmpty() ? 0 : especie->Fields(0)->AsFloat();
    const double total =
        semItens ? 0 : Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->AsFloat();
    // Compared at two decimals: with a minimum of 500.00 a total of 499.99 is refused and one of
    // 500.00 passes. Unless a save or a close is under way, even a low total takes the other
    // branch.
    if (ComparaDecimais(2, minimo, total) > 0 && qtd_item_expedido == 0 &&
        (GravandoPedido || FechandoPedido)) {
        const QString texto = QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( ") +
                              rtl::FormatFloat(QStringLiteral("##,###,##0.00"), minimo) +
                              QStringLiteral(" ) para a Espécie Pagamento ( ") +
                              numero(F("ID_ESPECIE_COBRANCA")->Value()) + QStringLiteral(" )!");
        // When the user is not leaving the screen there is no choice to offer: the message is
        // shown, the flags drop so that the next attempt starts afresh, and Abort stops the save
        // or close.
        if (!sair) {
            ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
            GravandoPedido = permiteFechar = FechandoPedido = false;
            rtl::Abort();
        }
        // When leaving, OK means going on with the order: sair is dropped and Abort cancels the
        // exit. Any other answer falls through to the deletion of the items, so the meaning of the
        // two buttons must not be swapped.
        if (ui::MessageDlg(texto + QStringLiteral("\rDeseja continuar digitando o pedido?"), ui::mtWarning,
                           {ui::mbOK, ui::mbCancel}) == ui::mrOk) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            rtl::Abort();
        }
        // An order below its minimum does not stay with items.
        executa(QStringLiteral(
                    "BEGIN\n"
                    "  DELETE FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN\n"
                    "    (SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                    ":PEDIDO);\n"
                    "  DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
                    "  COMMIT;\n"
                    "END;"),
                {{"PEDIDO", pedido}});
        // The items were deleted directly in the database, so the query is reopened to show the
        // order as empty.
        ReabreItens();
        permiteFechar = true;
        FechandoPedido = false;
    } else {
        // An accepted order is saved here and kept in edit for the steps that follow; when the
        // user is leaving, this method does not save.
        if (EmEdicaoOuInsercao() && !sair) GravaEEdita();
        permiteFechar = true;
    }
    exibeMensagem = false;
    return true;
}

// Closes an order that is on a loading list but still open on screen. An order being inserted is
// left alone. The loading list number is read from the database, where null becomes 0 and means
// the order is on none.
void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (!MainTable || !MainTable->Active() || Inserindo()) return;
    auto Q = abreConsulta(
        QStringLiteral("SELECT NVL(FECHADO, 0) FECHADO, NVL(SEQUENCIAL_ROMANEIO, 0) SEQUENCIAL_ROMANEIO\n"
                       "  FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
        {{"PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()}});
    if (Q->IsEmpty() || B_FecharPedido->Caption() != QLatin1String("&Fechar") ||
        Q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() <= 0)
        return;
    // FecharPedido closes the order only in edit or insert state, so without this the click below
    // would change nothing.
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    // Takes the same path as a real click, with the button itself as sender, so the minimum check,
    // the payment link and the closing of the screen apply here too.
    B_FecharPedidoClick(*B_FecharPedido);
}

// True when some transfer order points to this order as its generated one.
bool TF_DigitacaoPedidoDetalhe::VerificaOrdemTransferencia(double sequencialPedido) {
    return !abreConsulta(
                QStringLiteral(
                    "SELECT 1 FROM VELDA_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :PEDIDO"),
                {{"PEDIDO", sequencialPedido}})
                ->IsEmpty();
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoTransferencia() {
    if (!v_gerado_automatico_ordem_transferencia) return;
    HabilitaControles(*this, false);
    // Disabling the form takes in the exit button as well, so it is enabled again afterwards; in
    // the other order the user would be left without it.
    B_Sair->SetEnabled(true);
    ui::MessageDlg(
        QStringLiteral(
            "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é "
            "permitido visualizar os dados"),
        ui::mtInformation, {ui::mbOK});
}

// Lets the notes be edited on an order generated by a network distribution. It acts only when the
// order has an origin and that origin is marked for distribution; otherwise the memos keep their
// state.
void TF_DigitacaoPedidoDetalhe::HabilitaObservacoesDistribuicao() {
    if (!MainTable || !MainTable->Active() || F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return;
    auto Q = abreConsulta(
        QStringLiteral(
            "SELECT NVL(DISTRIBUICAO_REDE, 0) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :ORIGEM"),
        {{"ORIGEM", F("SEQUENCIAL_PEDIDO_ORIGEM")->Value()}});
    if (Q->IsEmpty() || Q->Fields(0)->AsInteger() != 1) return;
    for (ui::DBMemo* m : {DBMemoObsPedido, DBMemoObsExpedicao, DBMemoObsCorpoNota, DBMemoObsFaturamento}) {
        m->SetEnabled(true);
        m->SetReadOnly(false);
        // A control inside a disabled parent does not accept input even when it is enabled itself,
        // so the memo's direct parent is enabled too.
        if (auto* pai = m->Parent()) pai->SetEnabled(true);
    }
}

// ---- Card payment link ----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    // Called before FecharPedido, so a failure here keeps the order open. The checkout is handed
    // only the order's key, which is why pending edits are saved first.
    if (EmEdicaoOuInsercao()) GravaEEdita();
    auto especie =
        abreConsulta(QStringLiteral("SELECT TIPO, TIPO_INTEGRACAO_API FROM VELDA_FIN.ESPECIE_COBRANCA\n"
                                    " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                     {{"ESPECIE", F("ID_ESPECIE_COBRANCA")->Value()}});
    // A link is created only for a species of type CT whose integration type is 1; for any other
    // the method returns after the save and the close goes on.
    if (especie->IsEmpty() || especie->Fields(0)->AsString() != QLatin1String("CT") ||
        especie->Fields(1)->AsString().trimmed() != QLatin1String("1"))
        return;
    try {
        auto checkout = std::make_unique<TCieloCheckout>();
        QString json, resultado;
        // The call reports through its returned text: "OK" is success and anything else is the
        // error, which is thrown so that it takes the same route as a communication failure.
        resultado = checkout->CriarLinkPagamento(numero(F("SEQUENCIAL_PEDIDO")->Value()), json);
        if (resultado != QLatin1String("OK")) throw rtl::Exception(resultado);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The library's own exceptions carry their text as a QString in Message; other standard
        // exceptions offer only what(), read here as UTF-8.
        const auto* r = dynamic_cast<const rtl::Exception*>(&e);
        throw rtl::Exception(QStringLiteral("Erro ao comunicar com a Cielo \r") +
                             (r ? r->Message() : QString::fromUtf8(e.what())));
    }
}

// Removes the payment link of a card order. Every normal return is false, whether or not there was
// a link to remove; failures and refusals are reported by exception.
bool TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao() {
    auto especie =
        abreConsulta(QStringLiteral("SELECT TIPO, TIPO_INTEGRACAO_API FROM VELDA_FIN.ESPECIE_COBRANCA\n"
                                    " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                     {{"ESPECIE", F("ID_ESPECIE_COBRANCA")->Value()}});
    if (especie->IsEmpty() || especie->Fields(0)->AsString() != QLatin1String("CT")) return false;
    const QVariant ordem =
        BuscaValorCampo(QStringLiteral("VELDA_VEN.PEDIDO"), QStringLiteral("ORDER_NUMBER_LINK"),
                        QStringLiteral("SEQUENCIAL_PEDIDO"), F("SEQUENCIAL_PEDIDO")->Value());
    // Checked before the integration type, so a card order that already has a link order number is
    // refused whatever its integration.
    if (!vazio(ordem)) throw rtl::Exception(kCartaoEnviado);
    if (especie->Fields(1)->AsString().trimmed() != QLatin1String("1")) return false;
    try {
        auto checkout = std::make_unique<TCieloCheckout>();
        QString json, resultado;
        resultado = checkout->ExcluirLinkPagamento(numero(F("SEQUENCIAL_PEDIDO")->Value()), json);
        if (resultado != QLatin1String("OK")) throw rtl::Exception(resultado);
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const rtl::Exception*>(&e);
        throw rtl::Exception(QStringLiteral("Erro ao comunicar com a Cielo \r") +
                             (r ? r->Message() : QString::fromUtf8(e.what())));
    }
    return false;
}

// The history screen gets the order's key before it is shown and is destroyed when the modal
// dialog returns.
void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(ui::Component&) {
    std::unique_ptr<TF_HistoricoTransacaoPagamento> historico(CriaForm<TF_HistoricoTransacaoPagamento>(this));
    historico->SetSequencialPedido(F("SEQUENCIAL_PEDIDO")->AsFloat());
    historico->ShowModal();
}

// ---- Release without the tax-authority check --------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(ui::Component&) {
    // Two permissions are checked, first the session user's and then that of the user who confirms
    // the password. After that the reason is asked for, the order is marked and the change saved,
    // with the screen put back if any step fails.
    const QString semPermissao = QStringLiteral("Usuário sem permissão para Habilitar o Pedido");
    auto direito = abreConsulta(QStringLiteral("SELECT NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) FROM "
                                               "VELDA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"),
                                {});
    if (direito->IsEmpty() || direito->Fields(0)->AsInteger() != 1) {
        ui::MessageDlg(semPermissao, ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    std::unique_ptr<TF_Login_Confirmacao> login(CriaForm<TF_Login_Confirmacao>(this));
    login->ShowModal();
    // A login that was closed or did not connect ends the action quietly, before anything has
    // changed.
    if (!login->conectou || login->current_user.isEmpty()) return;
    // The user whose password was proved must hold the right too, not only the one at the keyboard.
    if (!PermissaoFuncionario(QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA"), login->current_user)) {
        ui::MessageDlg(semPermissao, ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    // Kept so that the failure path below can put back the caption, the button and the field
    // exactly as they were.
    const QString rotuloAntes = txtSituacaoConsultaSefaz->Caption();
    const bool botaoAntes = btnHabilitaPedido->Enabled();
    const QVariant situacaoAntes = F("SITUACAO_SINTEGRA")->Value();
    bool alterou = false;
    try {
        std::unique_ptr<TF_MotivoSintegra> motivo(CriaForm<TF_MotivoSintegra>(&ui::Application::Instance()));
        // The global pointer refers to the dialog only while it is alive. It is cleared on both
        // the normal and the failing path, before the dialog is destroyed, so it does not dangle.
        F_MotivoSintegra = motivo.get();
        try {
            motivo->ShowModal();
            if (motivo->ok) {
                txtSituacaoConsultaSefaz->SetCaption(QStringLiteral("HABILITADO PELO USUÁRIO"));
                if (MainTable->State() == data::dsBrowse) MainTable->Edit();
                F("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("F"));
                // Raised straight after the field is written, so that a failure in the occurrence
                // insert or in the save restores the old value.
                alterou = true;
                // The reason typed by the user goes into the client's occurrences before the order
                // itself is saved; if this insert fails, the order is not saved as released.
                GravaOcorrenciaCliente(motivo->Memo1->Text(), F("CODIGO_CLIENTE")->Value());
                btnHabilitaPedido->SetEnabled(false);
            }
        } catch (...) {
            F_MotivoSintegra = nullptr;
            throw;
        }
        F_MotivoSintegra = nullptr;
        // The dialog is destroyed before the save. The save runs even when the user gave no
        // reason, in which case this method has changed no field.
        motivo.reset();
        GravaEEdita();
    } catch (...) {
        // Nothing was saved: the screen shows the order as it is, and the failure reaches the error dialog.
        txtSituacaoConsultaSefaz->SetCaption(rotuloAntes);
        btnHabilitaPedido->SetEnabled(botaoAntes);
        // A field accepts a value only in edit or insert state, so without this test a failure
        // after the table left edit would raise a second error and hide the first.
        if (alterou && EmEdicaoOuInsercao()) F("SITUACAO_SINTEGRA")->SetValue(situacaoAntes);
        throw;
    }
}

// Records the reason in the client's history, dated by the database clock and signed with the
// session user. Unlike the closing and reopening blocks, the statement has no COMMIT of its own.
void TF_DigitacaoPedidoDetalhe::GravaOcorrenciaCliente(const QString& motivo, const QVariant& codigoCliente) {
    executa(
        QStringLiteral(
            "INSERT INTO VELDA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA,\n"
            " TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO)\n"
            "VALUES (VELDA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'O', 0, :HISTORICO,\n"
            " SYSDATE, USER)"),
        {{"CODIGO_CLIENTE", codigoCliente}, {"HISTORICO", motivo}});
}

// ---- Discounts --------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    // Decides which discounts the order shows, which of them the user may type and which are
    // imposed. One query brings the representative's permissions, the client's data and the values
    // and limits from the discount conditions; the outer join on the state keeps the row for a
    // client whose state is not found.
    if (!MainTable || !MainTable->Active()) return;
    auto Q = abreConsulta(
        QStringLiteral(
            "SELECT NVL(R.DESCONTO_PROMOCIONAL, 0) DESCONTO_PROMOCIONAL, NVL(R.DESCONTO_CONCEDIDO, 0) "
            "DESCONTO_CONCEDIDO,\n"
            "       NVL(R.DESCONTO_ESPECIAL, 0) DESCONTO_ESPECIAL, NVL(C.PERMITIR_DESCONTO_ESPECIAL, 0) "
            "CLIENTE_PERMITE_ESPECIAL,\n"
            "       VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(:CODIGO_EMPRESA, "
            ":CODIGO_REPRESENTANTE, :CODIGO_CLIENTE,\n"
            "         :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) VALOR_DESCONTO_PROMOCIONAL,\n"
            "       VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE(:CODIGO_EMPRESA, "
            ":CODIGO_REPRESENTANTE,\n"
            "         :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_PROMOCIONAL_ATE,\n"
            "       VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL(:CODIGO_EMPRESA, "
            ":CODIGO_REPRESENTANTE, :CODIGO_CLIENTE,\n"
            "         :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) VALOR_DESCONTO_ESPECIAL,\n"
            "       VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE(:CODIGO_EMPRESA, "
            ":CODIGO_REPRESENTANTE, :CODIGO_CLIENTE,\n"
            "         :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_ESPECIAL_ATE,\n"
            "       VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO(:CODIGO_EMPRESA, "
            ":CODIGO_REPRESENTANTE, :CODIGO_CLIENTE,\n"
            "         :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_FINANCEIRO,\n"
            "       VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(:CODIGO_EMPRESA, "
            ":CODIGO_REPRESENTANTE,\n"
            "         :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) DESCONTO_FINANCEIRO_ATE,\n"
            "       C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,\n"
            "       (SELECT MAX(I.DESCONTO_SUFRAMA) FROM VELDA_VEN.ITEM_GRUPO_ICMS I\n"
            "         WHERE I.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "           AND I.DESTINO = E.CODIGO_REGIAO_UF) ALIQUOTA_SUFRAMA\n"
            "  FROM VELDA_FIN.REPRESENTANTE R, VELDA_FIN.CLIENTE C, VELDA_MAT.ESTADO E\n"
            " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
            "   AND E.UF(+) = C.UF"),
        {{"CODIGO_REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
         {"CODIGO_CLIENTE", F("CODIGO_CLIENTE")->Value()},
         {"CODIGO_EMPRESA", F("CODIGO_EMPRESA")->Value()},
         {"ESPECIE_COBRANCA", F("ID_ESPECIE_COBRANCA")->Value()},
         {"CONDICAO_PAGAMENTO", F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()},
         {"SEQUENCIAL_CATEGORIA_PEDIDO", F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()}});
    // Without a row each value reads as 0, so a missing client or representative turns the
    // discounts off and hides the tab instead of failing.
    auto v = [&Q](const char* coluna) {
        return Q->IsEmpty() ? 0.0 : Q->FieldByName(QLatin1String(coluna))->AsFloat();
    };
    // Limits that come with the conditions. They are stored before the early exit, so they are
    // refreshed even when the tab ends up hidden.
    promocional_ate = v("DESCONTO_PROMOCIONAL_ATE");
    especial_ate = v("DESCONTO_ESPECIAL_ATE");
    financeiro_ate = v("DESCONTO_FINANCEIRO_ATE");
    // The Suframa discount needs a registration, an expiry date and an order issued no later than
    // that date. A registration without an expiry date does not count.
    const bool suframa = !Q->IsEmpty() &&
                         !Q->FieldByName(QStringLiteral("SUFRAMA"))->AsString().trimmed().isEmpty() &&
                         !Q->FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->IsNull() &&
                         F("DATA_EMISSAO")->AsDateTime() <=
                             Q->FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->AsDateTime();
    // The special discount needs both sides: the client must accept it and the representative must
    // be allowed to give it.
    const bool especial = v("CLIENTE_PERMITE_ESPECIAL") == 1 && v("DESCONTO_ESPECIAL") == 1;
    // Cleared before the early exit below; otherwise TravaDescontos would go on applying locks
    // worked out for an earlier order or client.
    descontoFixo_[0] = descontoFixo_[1] = descontoFixo_[2] = false;
    if (v("DESCONTO_PROMOCIONAL") != 1 && v("VALOR_DESCONTO_PROMOCIONAL") <= 0 &&
        v("DESCONTO_CONCEDIDO") != 1 && v("DESCONTO_FINANCEIRO") <= 0 && !suframa && !especial) {
        Tab_Descontos->SetTabVisible(false);
        return;
    }
    Tab_Descontos->SetTabVisible(true);
    // An invoiced order keeps what it was invoiced with: the view only shows or hides.
    auto escreve = [this](const char* campo, double valor) {
        // Situation F leaves the stored discounts as they are, while the calls that show, hide or
        // lock the edits still take effect.
        if (F("SITUACAO")->AsString() == QLatin1String("F")) return;
        if (MainTable->State() == data::dsBrowse) MainTable->Edit();
        F(campo)->SetAsFloat(valor);
    };
    auto mostra = [](std::initializer_list<ui::Control*> controles, bool visivel) {
        for (ui::Control* c : controles) c->SetVisible(visivel);
    };
    // Promotional.
    lblSuframa->SetVisible(suframa);
    // The Suframa rate comes first and is locked. Without it, a representative lacking the
    // permission gets the discount hidden and zeroed, and one who has it may type; in that last
    // case the value already in the order is left alone.
    if (suframa) {
        mostra({lblDescontoPromocional, edtDescontoPromocional, lblPercPromocional}, true);
        edtDescontoPromocional->SetReadOnly(true);
        escreve("DESCONTO_PROMOCIONAL", v("ALIQUOTA_SUFRAMA"));
    } else if (v("DESCONTO_PROMOCIONAL") != 1) {
        mostra({lblDescontoPromocional, edtDescontoPromocional, lblPercPromocional}, false);
        escreve("DESCONTO_PROMOCIONAL", 0);
    } else {
        mostra({lblDescontoPromocional, edtDescontoPromocional, lblPercPromocional}, true);
        edtDescontoPromocional->SetReadOnly(false);
    }
    // A value from the conditions is applied last and so wins over everything above: with a
    // Suframa rate of 7 and a condition of 5 the field ends at 5, visible and read-only.
    if (v("VALOR_DESCONTO_PROMOCIONAL") > 0) {
        escreve("DESCONTO_PROMOCIONAL", v("VALOR_DESCONTO_PROMOCIONAL"));
        mostra({lblDescontoPromocional, edtDescontoPromocional, lblPercPromocional}, true);
        edtDescontoPromocional->SetReadOnly(true);
    }
    // Financial.
    if (v("DESCONTO_CONCEDIDO") != 1) {
        mostra({lblDescontoFinanceiro, edtDescontoFinanceiro, lblPercFinanceiro}, false);
        escreve("DESCONTO_DUPLICATA", 0);
    } else {
        mostra({lblDescontoFinanceiro, edtDescontoFinanceiro, lblPercFinanceiro}, true);
        edtDescontoFinanceiro->SetReadOnly(false);
    }
    if (v("DESCONTO_FINANCEIRO") > 0) {
        escreve("DESCONTO_DUPLICATA", v("DESCONTO_FINANCEIRO"));
        mostra({lblDescontoFinanceiro, edtDescontoFinanceiro, lblPercFinanceiro}, true);
        edtDescontoFinanceiro->SetReadOnly(true);
    }
    // Special.
    if (!especial) {
        mostra({lblDescontoEspecial, edtDescontoEspecial, lblPercEspecial}, false);
        escreve("DESCONTO_ESPECIAL", 0);
    } else {
        mostra({lblDescontoEspecial, edtDescontoEspecial, lblPercEspecial}, true);
        edtDescontoEspecial->SetReadOnly(false);
    }
    // As with the other two, a positive condition overrides the permission and shows the special
    // discount locked.
    if (v("VALOR_DESCONTO_ESPECIAL") > 0) {
        escreve("DESCONTO_ESPECIAL", v("VALOR_DESCONTO_ESPECIAL"));
        mostra({lblDescontoEspecial, edtDescontoEspecial, lblPercEspecial}, true);
        edtDescontoEspecial->SetReadOnly(true);
    }
    // Remembers the outcome in the order promotional, financial, special, which TravaDescontos
    // relies on.
    descontoFixo_[0] = edtDescontoPromocional->ReadOnly();
    descontoFixo_[1] = edtDescontoFinanceiro->ReadOnly();
    descontoFixo_[2] = edtDescontoEspecial->ReadOnly();
}

// Puts back the locks worked out by Visualiza_Descontos after something else has made the edits
// writable. It only locks, so an edit without a fixed value keeps its current state. The array
// must follow the index order of descontoFixo_.
void TF_DigitacaoPedidoDetalhe::TravaDescontos() {
    ui::DBEdit* edits[] = {edtDescontoPromocional, edtDescontoFinanceiro, edtDescontoEspecial};
    for (int i = 0; i < 3; ++i)
        if (descontoFixo_[i]) edits[i]->SetReadOnly(true);
}

// ---- Price release from the order -------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(ui::Component&) {
    // Opens the price release screen for the current item, on an existing release when one matches
    // or on a new one filled in from the order. Both release forms must already exist, because the
    // data travels through the detail form's vLiberacaoTelaPedido.
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() || !F_LiberacaoPreco || !F_LiberacaoPrecoDetalhe)
        return;
    if (F("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        ui::MessageDlg(
            QStringLiteral(
                "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que "
                "zero"),
            ui::mtError, {ui::mbOK});
        return;
    }
    auto item = [this](const char* campo) { return Q_Item_Pedido->FieldByName(QLatin1String(campo)); };
    // The quantity a new release would carry is the one an existing release is found by; the release
    // of a table that does not vary by unit sold keeps none.
    const QString tipoQtde = F("TIPO_QTDE_NEGOCIADA")->AsString();
    const double pesoMinimo = tipoQtde == QLatin1String("P")   ? F("QUANTIDADE_PREVISTA")->AsFloat()
                              : tipoQtde == QLatin1String("I") ? item("QUANTIDADE_ITEM_FATOR")->AsFloat()
                                                               : 0.0;
    // With type P and 120 expected, the search looks for 120 when the table varies by unit sold
    // and for 0 when it does not. The query turns a null minimum into 0, so a release stored
    // without one is found in the second case.
    const double pesoProcurado = F("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1 ? pesoMinimo : 0.0;
    // Looks for a release that expires on the order's issue date and belongs to this item or to
    // none. The sort puts the item's own release ahead of a general one, and only the first row is
    // used.
    auto Q_LiberacaoPreco = abreConsulta(
        QStringLiteral(
            "SELECT ID_LIBERACAO_PRECO FROM VELDA_VEN.LIBERACAO_PRECO\n"
            " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
            "   AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO AND CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND TRUNC(DATA_VENCIMENTO) = "
            "TRUNC(:DATA_EMISSAO)\n"
            "   AND NVL(PESO_MINIMO_LIBERACAO, 0) = :PESO_MINIMO\n"
            "   AND (SEQUENCIAL_ITEM_PEDIDO IS NULL OR SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)\n"
            " ORDER BY SEQUENCIAL_ITEM_PEDIDO NULLS LAST"),
        {{"CODIGO_CLIENTE", F("CODIGO_CLIENTE")->Value()},
         {"CODIGO_REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
         {"SEQUENCIAL_TABELA_PRECO", F("SEQUENCIAL_TABELA_PRECO")->Value()},
         {"CODIGO_EMPRESA", F("CODIGO_EMPRESA")->Value()},
         {"SEQUENCIAL_PRODUTO", item("SEQUENCIAL_PRODUTO")->Value()},
         {"DATA_EMISSAO", F("DATA_EMISSAO")->Value()},
         {"PESO_MINIMO", pesoProcurado},
         {"SEQUENCIAL_ITEM_PEDIDO", item("SEQUENCIAL_ITEM_PEDIDO")->Value()}});
    TF_LiberacaoPreco& lista = *F_LiberacaoPreco;
    lista.DBLookupComboBox1->SetKeyValue(F("CODIGO_EMPRESA")->Value());
    TLiberacaoTelaPedido elemento;
    elemento.PRECO_LIBERADO = item("VALOR_UNITARIO")->AsFloat();
    // Runs on success and on failure alike: a request left in the vector could be taken up by the
    // next use of the detail form, and the items are reopened to show a price that may have
    // changed. The form is tested again because it may have gone while the release screen was in
    // use.
    auto limpa = [this] {
        if (F_LiberacaoPrecoDetalhe) F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
        ReabreItens();
    };
    try {
        if (!Q_LiberacaoPreco->IsEmpty()) {
            // An existing release needs only the new price; its other data comes from the record
            // located below. The vector must be filled before the click that opens it.
            F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = {elemento};
            // The search is run first so that the list holds the current releases, and then the
            // matching one is made the current record.
            lista.B_LocalizaClick(*lista.B_Localiza);
            lista.MainTable->Locate(QStringLiteral("ID_LIBERACAO_PRECO"),
                                    Q_LiberacaoPreco->Fields(0)->Value());
            // The same handler serves changing and creating; here it receives the change button as
            // sender, below the new button.
            lista.B_NovoClick(*lista.B_Altera);
        } else {
            // The release form is given the entity codes of client and representative, while the
            // search above uses CODIGO_CLIENTE and CODIGO_REPRESENTANTE. The two pairs are
            // separate fields and must not be exchanged.
            elemento.CODIGO_CLIENTE = F("CODIGO_ENTIDADE_CLIENTE")->AsFloat();
            elemento.CODIGO_EMPRESA = F("CODIGO_EMPRESA")->AsFloat();
            elemento.CODIGO_REPRESENTANTE = F("CODIGO_ENTIDADE_REPRESENTANTE")->AsFloat();
            elemento.SEQUENCIAL_TABELA_PRECO = F("SEQUENCIAL_TABELA_PRECO")->AsFloat();
            elemento.NUMERO_TABELA = F("NUMERO_TABELA")->AsString();
            elemento.CODIGO_PRODUTO = item("CODIGO_PRODUTO")->AsFloat();
            elemento.PRECO_ANTERIOR = 0;
            elemento.DATA = F("DATA_EMISSAO")->AsDateTime().date();
            // Carries the quantity even when the search used 0 because the table does not vary by
            // unit sold.
            elemento.PESO_MINIMO_LIBERACAO = pesoMinimo;
            elemento.SEQUENCIAL_CONDICAO_PAGAMENTO = F("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
            elemento.CODIGO_CONDICAO_PAGAMENTO = F("CODIGO_CONDICAO_PAGAMENTO")->AsString();
            elemento.SEQUENCIAL_ITEM_PEDIDO = item("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
            F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = {elemento};
            lista.B_LocalizaClick(*lista.B_Localiza);
            lista.B_NovoClick(*lista.B_Novo);
        }
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

// ---- The commission tab ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CriaComissao() {
    // The unique_ptr owns the query and Q_ItemComissao is a plain pointer to it for the rest of
    // the form. The query is only prepared here; AbreComissao supplies the order and opens it.
    itemComissao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ItemComissao"));
    Q_ItemComissao = itemComissao_.get();
    // Credits add to the balance and anything else takes from it.
    Q_ItemComissao->SQL().SetText(QStringLiteral(
        "SELECT CCA.DATA_CRIACAO, CCA.DATA DATA_LIBERACAO, EC.NOME, EC.OPERACAO, CCA.DOCUMENTO,\n"
        "       CCA.SEQUENCIAL_TITULO_LIBERACAO, CCA.VALOR_BASE, CCA.ALIQUOTA_COMISSAO, CCA.VALOR VALOR_COMISSAO,\n"
        "       SUM(DECODE(EC.OPERACAO, 'C', NVL(CCA.VALOR, 0), -NVL(CCA.VALOR, 0))) OVER () VALOR_COMISSAO_TOTAL\n"
        "  FROM VELDA_FIN.CONTA_CORRENTE_AGENTE CCA, VELDA_FIN.ESPECIE_COMISSAO EC\n"
        " WHERE CCA.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND EC.ID_ESPECIE_COMISSAO = CCA.ID_ESPECIE_COMISSAO\n"
        " ORDER BY CCA.DATA_CRIACAO, CCA.ID_CONTA_CORRENTE_AGENTE"));
    // Attached before the first opening, so the formats are applied from the start.
    Q_ItemComissao->AfterOpen = [this](data::Dataset& d) { Q_ItemComissaoAfterOpen(d); };
    dsItemComissao_ = std::make_unique<data::DataSource>(Q_ItemComissao, QStringLiteral("DS_ItemComissao"));

    cxGridComissao = new ui::cxGrid(this, QStringLiteral("cxGridComissao"), Tab_Comissao);
    cxGridComissao->SetAlign(ui::alClient);
    cxGridComissaoDBTV = new ui::GridTableView(this, QStringLiteral("cxGridComissaoDBTV"));
    cxGridComissao->Levels()->Add(QStringLiteral("cxGridComissaoLevel1"))->SetGridView(cxGridComissaoDBTV);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    // Overwritten on each pass, so after the loop it points to the last column, VALOR_COMISSAO,
    // under which the footer is placed. A column added at the end of the list would take the
    // footer with it.
    ui::GridColumn* valor = nullptr;
    for (const Coluna& c : {Coluna{"DATA_CRIACAO", "Data Criação", 120}, Coluna{"DATA_LIBERACAO", "Data Liberação", 100},
                            Coluna{"NOME", "Espécie", 160}, Coluna{"OPERACAO", "Operação", 60},
                            Coluna{"DOCUMENTO", "Documento", 100},
                            Coluna{"SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação", 100},
                            Coluna{"VALOR_BASE", "Valor Base", 100}, Coluna{"ALIQUOTA_COMISSAO", "Aliquota (%)", 80},
                            Coluna{"VALOR_COMISSAO", "Valor Comissão", 100}}) {
        ui::GridColumn* col =
            cxGridComissaoDBTV->CreateColumn(QStringLiteral("cxGridComissaoDBTV") + QLatin1String(c.campo));
        col->DataBinding.FieldName = QLatin1String(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        valor = col;
    }
    // The grid only displays the entries: editing, inserting and deleting are all off.
    cxGridComissaoDBTV->OptionsData.Editing = false;
    cxGridComissaoDBTV->OptionsData.Inserting = false;
    cxGridComissaoDBTV->OptionsData.Deleting = false;
    cxGridComissaoDBTV->OptionsView.GroupByBox = false;
    cxGridComissaoDBTV->OptionsView.Footer = true;
    // The footer holds the balance of the entries, not a sum of the column.
    cxGridComissaoDBTV->DataController.Summary.AddFooterItem(valor, ui::skMax, QStringLiteral("###,##0.00")).OnGetText =
        [this](ui::GridSummaryItem&, const QVariant&, QString& texto) {
            // The balance is computed by the query and repeated on each row, so any current row
            // will do. Credits of 100 and 50 and a debit of 30 give 120, whereas adding up the
            // column would give 180. Without entries the footer is blank.
            texto = Q_ItemComissao->Active() && !Q_ItemComissao->IsEmpty()
                        ? rtl::FormatFloat(QStringLiteral("###,##0.00"),
                                           Q_ItemComissao->FieldByName(QStringLiteral("VALOR_COMISSAO_TOTAL"))->AsFloat())
                        : QString();
        };
    cxGridComissaoDBTV->DataController.SetDataSource(dsItemComissao_.get());
}

// Loads the entries of the current order. The query is closed first, so that opening it again runs
// it with the new key and not with the previous order's.
void TF_DigitacaoPedidoDetalhe::AbreComissao() {
    Q_ItemComissao->Close();
    Q_ItemComissao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q_ItemComissao->Open();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(data::Dataset& sender) {
    // The total is left out because the footer formats it itself.
    for (const char* c : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        sender.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral("###,###0.00"));
}
