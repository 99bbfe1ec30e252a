// The order list's actions on its current order: cancelling it (a refaturamento bulletin or live notes
// forbid it; a route-planner return asks once more; the reason dialog finishes it) and moving it to
// another company of the group; building a loading list from the listed orders; the stock balance.

#include <QScopeGuard>
#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneio.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneioCarregamento.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoCancelamento.h"
#include "sales/orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"
#include "sales/orders/U_DigitacaoPedidoMover.h"

using pedido_detalhe::abreConsulta;

// Two refusals and up to two questions stand before Cancela_Pedido, and the tests that need a
// query run after the first yes. The bulletin refusal holds for an order in whatever state; the
// test for live notes runs just for one marked FATURADO.
void TF_DigitacaoPedido::B_CancelaClick(ui::Component&) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja cancelar o pedido selecionado ?"), ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    // The key is kept in a variant because the list is searched again below, and Locate needs it
    // to put the cursor back on this order.
    const QVariant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    auto boletim =
        abreConsulta(QStringLiteral("SELECT ID_BOLETIM_OCORRENCIA_DEV FROM VELDA_VEN.BOLETIM_PEDIDO_REFATURADO\n"
                                    " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                     {{"PEDIDO", pedido}});
    if (!boletim->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não é possivel Cancelar o Pedido ") + pedido.toString() +
                           QStringLiteral(", ele esta vinculado ao Boletim de Ocorrencia ") +
                           boletim->Fields(0)->AsString(),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() == QLatin1String("FATURADO")) {
        // NVL turns a missing status into a blank, so a note without one counts as live. A plain
        // comparison with null would drop that row and let the order through.
        const bool notasVivas =
            !abreConsulta(
                 QStringLiteral("SELECT 1 FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                "   AND NVL(SITUACAO, ' ') <> 'C'"),
                 {{"PEDIDO", pedido}})
                 ->IsEmpty();
        if (notasVivas) {
            ui::MessageDlg(QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "),
                           ui::mtWarning, {ui::mbOK});
            return;
        }
        if (ui::MessageDlg(QStringLiteral("Confirma o cancelamento do pedido?"), ui::mtConfirmation,
                           ui::mbYesNo) != ui::mrYes)
            return;
    }
    // When the user declines inside Cancela_Pedido, Abort leaves by exception and the two lines
    // below are skipped. Once the reason dialog has been shown, they run however it was closed.
    Cancela_Pedido(pedido.toDouble());
    B_LocalizaClick(*B_Localiza);
    MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}

// Looks for a route-planner return that holds this order in this company and reads the first row
// found. Without a row the result keeps its starting values; the caller takes just an id above
// zero as a link.
TF_DigitacaoPedido::TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int codigoEmpresa,
                                                                                     int pedido) {
    TRetornoPedido r;
    auto Q = abreConsulta(QStringLiteral("SELECT ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO\n"
                                         "  FROM VELDA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO\n"
                                         " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND CODIGO_EMPRESA = :EMPRESA"),
                          {{"PEDIDO", pedido}, {"EMPRESA", codigoEmpresa}});
    if (!Q->IsEmpty()) {
        r.idRoteirizador = Q->Fields(0)->AsInteger();
        r.idRoteirizadorPedido = Q->Fields(1)->AsInteger();
    }
    return r;
}

// The company comes from the current row of MainTable, not from an argument, so the list must
// still stand on the order whose number is passed.
void TF_DigitacaoPedido::Cancela_Pedido(double pedido) {
    const TRetornoPedido retorno = verificaPedidoTemRoteirizador(
        MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), int(pedido));
    // The question is asked only when there is a link; without one the left side is false and the
    // dialog opens directly. With a link, an answer other than yes aborts.
    if (retorno.idRoteirizador > 0 &&
        ui::MessageDlg(QStringLiteral("O pedido que está tentando cancelar está vinculado ao roteirizador ") +
                           QString::number(retorno.idRoteirizador) +
                           QStringLiteral(", deseja realmente cancelar o pedido?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        rtl::Abort();
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> cancelamento(
        CriaForm<TF_DigitacaoPedidoCancelamento>(nullptr));
    // The order number has to be set before ShowModal, which returns only after the dialog is
    // closed.
    cancelamento->pedido = pedido;
    cancelamento->ShowModal();
}

// Three states refuse the move, tested in this order: already on a loading list, cancelled, still
// open. An order that meets two of them gets just the first message.
void TF_DigitacaoPedido::B_MoverPedidoClick(ui::Component&) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    const double romaneio = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    if (romaneio > 0) {
        ui::MessageDlg(
            QStringLiteral(
                "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio ") +
                MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString() +
                QStringLiteral("! Por favor verifique."),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    if (MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() == QLatin1String("CANCELADO")) {
        ui::MessageDlg(
            QStringLiteral(
                "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor "
                "verifique."),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    if (MainTable->FieldByName(QStringLiteral("FECHADO"))->AsInteger() == 0) {
        ui::MessageDlg(
            QStringLiteral(
                "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor "
                "verifique."),
            ui::mtWarning, {ui::mbOK});
        return;
    }
    // The dialog must outlive ShowModal, since its moveu flag is read afterwards to decide whether
    // the list is searched again.
    std::unique_ptr<TF_DigitacaoPedidoMover> mover(CriaForm<TF_DigitacaoPedidoMover>(this));
    mover->ShowModal();
    // The moved order is cancelled here: the list must show it so, not offer to move it a second time.
    if (mover->moveu) {
        const QVariant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
        B_LocalizaClick(*B_Localiza);
        MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    }
}

namespace {

// The loading-list screen the company uses, with what the order list sets on it.
template <class Tela>
void MostraTelaRomaneio(const QString& filtro, bool filtraPedidos) {
    // Both screens must offer the same three text members under these names, or the template does
    // not compile. The query texts are changed before ShowModal, while the screen is not yet
    // shown.
    std::unique_ptr<Tela> tela(CriaForm<Tela>(&ui::Application::Instance()));
    tela->vFiltro_digitacao_pedido = filtro;
    if (filtraPedidos) {
        // Key 2 is the one B_CarregamentoClick writes its selection under; the two must stay
        // equal. The marker is an SQL comment, so when no order was inserted it stays in the text
        // and restricts nothing.
        const QString condicao = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = "
            "PEDIDO.SEQUENCIAL_PEDIDO) ");
        for (QString* q : {&tela->Q_PedidosRegiao, &tela->Q_PedidosEquipe})
            q->replace(QStringLiteral("/*FILTRO_PEDIDOS*/"), condicao);
    }
    tela->ShowModal();
}

}  // namespace

// Control passes from the permission check to storing the listed orders in CLAUSULA_IN, then to
// one of two loading-list screens, and last to a new search of the order list.
void TF_DigitacaoPedido::B_CarregamentoClick(ui::Component&) {
    if (!B_Carregamento->Enabled()) return;
    // Permission hangs on the database user. A user without an employee row, or with a null flag,
    // is refused just like one whose flag is 0.
    auto permissao = abreConsulta(
        QStringLiteral(
            "SELECT NVL(PERMITE_GERAR_ROM_TELA_PEDIDO, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"),
        {});
    if (permissao->IsEmpty() || permissao->Fields(0)->AsInteger() != 1) {
        ui::MessageDlg(QStringLiteral("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // Runs one statement on a query of its own. An invalid variant means the text has no NUMERO
    // parameter, as in the delete below.
    auto executa = [](const QString& sql, const QVariant& numero) {
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(sql);
        if (numero.isValid()) Q->ParamByName(QStringLiteral("NUMERO"))->SetValue(numero);
        Q->ExecSQL();
    };
    // The former selection goes first; otherwise orders from an earlier click would be mixed with
    // those listed now.
    executa(QStringLiteral("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2"), QVariant());
    int inseridos = 0;
    if (MainTable->Active()) {
        MainTable->DisableControls();
        // The guard also runs when an insert throws, so the grid is not left frozen. The cursor
        // goes to the first row before the controls are switched on again.
        auto reativa = qScopeGuard([this] {
            MainTable->First();
            MainTable->EnableControls();
        });
        // The orders the grid lists, after the grid's own filter.
        for (int i = 0; i < view_Pedido->DataController.FilteredRecordCount(); ++i) {
            // The loop counts positions in the filtered view, and this turns one into a record
            // number. If the filter leaves records 4 and 9, the positions 0 and 1 lead to those
            // two.
            const int registro = view_Pedido->DataController.FilteredRecordIndex(i);
            executa(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :NUMERO)"),
                    view_Pedido->Core()->Rows()->Value(registro, QStringLiteral("SEQUENCIAL_PEDIDO")));
            ++inseridos;
        }
    }
    // The loading-list screen only reads the selection; it commits its own writes.
    Data_Base().CommitAtOnce();
    const int ordemCarregamento =
        abreConsulta(QStringLiteral("SELECT NVL(UTILIZA_ORDEM_CARREGAMENTO, 0) FROM VELDA_VEN.PARAMETROS\n"
                                    " WHERE CODIGO_EMPRESA = :EMPRESA"),
                     {{"EMPRESA", EmpresaSelecionada()}})
            ->Fields(0)
            ->AsInteger();
    // Any value but 0 picks the screen with loading order. The count of inserted orders decides
    // whether the chosen screen's queries are narrowed to the selection.
    if (ordemCarregamento != 0)
        MostraTelaRomaneio<TF_AdicionaPedidoRomaneioCarregamento>(vFiltro_digitacao_pedido, inseridos > 0);
    else
        MostraTelaRomaneio<TF_AdicionaPedidoRomaneio>(vFiltro_digitacao_pedido, inseridos > 0);
    // The flag is up just while the list is searched again, so a later search started by the user
    // finds it down.
    ChamadaTelaDetalhe = true;
    B_LocalizaClick(*B_Localiza);
    ChamadaTelaDetalhe = false;
}

// Nothing is read back from the balance dialog, so the list is neither searched again nor moved.
void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(ui::Component&) {
    std::unique_ptr<TF_DigitacaoPedidoConsultaSaldo> saldo(CriaForm<TF_DigitacaoPedidoConsultaSaldo>(this));
    saldo->ShowModal();
}
