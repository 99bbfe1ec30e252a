// The order detail's credit side: the client's credit figures, their presentation and the three limit
// tests the postings of the order and of its items run.

#include <QImage>
#include <QThread>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

namespace {

// The client's columns both statements share; X holds the figures, the tolerance is the category's.
const char* const kColunasCliente =
    "SELECT UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', '')) INSCRICAO_ESTADUAL,\n"
    "       C.UF, C.TIPO_PESSOA, C.CODIGO_CLIENTE, S.DESCRICAO DESCRICAO_SITUACAO,\n"
    "       C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
    "       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VELDA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)\n"
    "         VALOR_LIMITE_PEDIDO_REDE,\n"
    "       NVL((SELECT CP.TOLERANCIA FROM VELDA_VEN.CATEGORIA_PEDIDO CP\n"
    "             WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) / 100 FATOR_TOLERANCIA,\n"
    "       SUBSTR(VELDA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:DATA_ENTREGA, :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "              :CODIGO_EMPRESA), 1, 100) VENCIMENTOS,\n"
    "       C.FORMA_ANALISE_CREDITO,\n";

// Live: the database's client package computes the figures.
const char* const kFigurasAoVivo =
    "       VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) CREDITO,\n"
    "       VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) DEBITO,\n"
    "       VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) PENDENTES,\n"
    "       VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) PENDENTES_EXIBICAO,\n"
    "       ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO\n"
    "  FROM VELDA_FIN.CLIENTE C LEFT JOIN VELDA_FIN.SITUACAO_CLIENTE S\n"
    "       ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE";

// Outer select for the live figures, completed by SqlCredito. With CREDITO 1000, FATOR_TOLERANCIA
// 0.10, DEBITO 300 and PENDENTES 200, the tolerance is 100, the total debt 500 and
// VALOR_DISPONIVEL 1000 * 1.10 - 300 - 200 = 600. NVL keeps a null from one package function from
// turning the whole result null.
const char* const kLiquidacaoAoVivo =
    "SELECT X.*, X.CREDITO VALOR_CREDITO_TOTAL, NVL(X.CREDITO, 0) * X.FATOR_TOLERANCIA VALOR_TOLERANCIA_CTG,\n"
    "       X.DEBITO VALOR_DEBITO_FINANCEIRO, X.PENDENTES VALOR_DEBITO_PEDIDOS_PENDENTES,\n"
    "       X.PENDENTES_EXIBICAO VALOR_DEBITO_PED_EXIBICAO,\n"
    "       NVL(X.DEBITO, 0) + NVL(X.PENDENTES, 0) VALOR_DEBITO_TOTAL,\n"
    "       NVL(X.CREDITO, 0) * (1 + X.FATOR_TOLERANCIA) - NVL(X.DEBITO, 0) - NVL(X.PENDENTES, 0) VALOR_DISPONIVEL,\n"
    "       NVL(X.CREDITO, 0) * (1 + X.FATOR_TOLERANCIA) - NVL(X.DEBITO, 0) - NVL(X.PENDENTES_EXIBICAO, 0)\n"
    "         VALOR_DISPONIVEL_EXIBICAO\n"
    "  FROM (";

// History: the client's latest snapshot (greatest key among the rows of its latest update), less the
// value of the order being edited; no snapshot gives zeros and "LIMITE DESATUALIZADO!!!".
const char* const kFigurasHistorico =
    "       NVL(L.VALOR_CREDITO_TOTAL, 0) CREDITO, NVL(L.VALOR_DEBITO_FINANCEIRO, 0) DEBITO,\n"
    "       NVL(L.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) PENDENTES, NVL(L.VALOR_DEBITO_PED_EXIBICAO, 0) PENDENTES_EXIBICAO,\n"
    "       NVL(L.VALOR_DEBITO_TOTAL, 0) DEBITO_TOTAL, NVL(L.VALOR_DISPONIVEL, 0) DISPONIVEL,\n"
    "       NVL(L.OBSERVACAO_ATUALIZACAO, 'LIMITE DESATUALIZADO!!!') OBSERVACAO_ATUALIZACAO,\n"
    "       NVL(L.SITUACAO_ATUALIZACAO, 0) SITUACAO_ATUALIZACAO,\n"
    "       NVL((SELECT SUM(VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA,\n"
    "                 IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, NULL,\n"
    "                 PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO, NULL, NULL, NULL, 2))\n"
    "              FROM VELDA_VEN.PEDIDO P, VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR\n"
    "             WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "               AND IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "               AND PR.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO), 0) VALOR_PEDIDO\n"
    "  FROM VELDA_FIN.CLIENTE C LEFT JOIN VELDA_FIN.SITUACAO_CLIENTE S\n"
    "       ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "       LEFT JOIN VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL L\n"
    "       ON L.ID_HISTORICO_LIMITE_CREDITO =\n"
    "          (SELECT MAX(H.ID_HISTORICO_LIMITE_CREDITO) FROM VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL H\n"
    "            WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "              AND H.DATA_ATUALIZACAO = (SELECT MAX(H2.DATA_ATUALIZACAO)\n"
    "                                          FROM VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2\n"
    "                                         WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE))\n"
    " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE";

// Outer select for the snapshot, giving the same column names as the live one so that the readers
// of Q_Credito need not know the mode. The tolerance is added to the stored available value:
// DISPONIVEL 400 with CREDITO 1000 and a factor of 0.05 gives 450. The inner select has already
// replaced nulls by zeros, so no NVL is needed here.
const char* const kLiquidacaoHistorico =
    "SELECT X.*, X.CREDITO VALOR_CREDITO_TOTAL, X.CREDITO * X.FATOR_TOLERANCIA VALOR_TOLERANCIA_CTG,\n"
    "       X.DEBITO VALOR_DEBITO_FINANCEIRO, X.PENDENTES VALOR_DEBITO_PEDIDOS_PENDENTES,\n"
    "       X.PENDENTES_EXIBICAO VALOR_DEBITO_PED_EXIBICAO, X.DEBITO_TOTAL - X.VALOR_PEDIDO VALOR_DEBITO_TOTAL,\n"
    "       X.DISPONIVEL + X.CREDITO * X.FATOR_TOLERANCIA VALOR_DISPONIVEL,\n"
    "       X.DISPONIVEL + X.CREDITO * X.FATOR_TOLERANCIA VALOR_DISPONIVEL_EXIBICAO\n"
    "  FROM (";

// Columns that Q_CreditoAfterOpen shows with two decimals. A money column added to the statements
// must be listed here as well to get that format.
const char* const kColunasMonetarias[] = {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL",
                                         "VALOR_CREDITO_TOTAL", "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO",
                                         "VALOR_DEBITO_FINANCEIRO", "VALOR_TOLERANCIA_CTG",
                                         "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"};

}  // namespace

// The pause between attempts is a replaceable function, so the retry loop can run with another
// wait. The default blocks the calling thread. It is called from inside a catch block and must not
// be left empty, since calling an empty std::function throws.
std::function<void(int)> TF_DigitacaoPedidoDetalhe::EsperaTentativa = [](int ms) { QThread::msleep(ms); };

// Joins four pieces whose order matters: the outer select up to its open parenthesis, the client's
// columns ending in a comma, the figures with their FROM and WHERE, and the closing alias X. Outer
// select and figures must be of the same mode, because DEBITO_TOTAL, DISPONIVEL and VALOR_PEDIDO
// exist only in the history figures.
QString TF_DigitacaoPedidoDetalhe::SqlCredito(bool historico) {
    return QLatin1String(historico ? kLiquidacaoHistorico : kLiquidacaoAoVivo) + QLatin1String(kColunasCliente) +
           QLatin1String(historico ? kFigurasHistorico : kFigurasAoVivo) + QStringLiteral(") X");
}

// Up to three attempts, one second apart after a failure, until the procedure says it updated. It runs in
// the caller's transaction when one is open (the caller's commit or rollback decides); only a transaction
// started here is committed here.
void TF_DigitacaoPedidoDetalhe::AtualizaHistoricoCredito() {
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // Asked anew on each attempt, since a failed one has rolled back the transaction it had
        // started.
        const bool propria = !Data_Base().InTransaction();
        try {
            if (propria) Data_Base().StartTransaction();
            data::Query P(&Data_Base());
            P.SQL().SetText(QStringLiteral(
                "BEGIN VELDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(P_CODIGO_CLIENTE => :P_CODIGO_CLIENTE,\n"
                "  P_EMPRESA_LOCAL => :P_EMPRESA_LOCAL, P_ATUALIZOU => :P_ATUALIZOU); END;"));
            P.ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetValue(F("CODIGO_CLIENTE")->Value());
            P.ParamByName(QStringLiteral("P_EMPRESA_LOCAL"))->SetValue(F("CODIGO_EMPRESA")->Value());
            auto* atualizou = P.ParamByName(QStringLiteral("P_ATUALIZOU"));
            atualizou->SetParamType(data::ptInputOutput);
            // Starts from 0 so that only the procedure itself can report success by setting 1.
            atualizou->SetAsInteger(0);
            P.ExecSQL();
            if (propria) Data_Base().Commit();
            // An answer other than 1 is no exception: its work is committed if the transaction is
            // ours, and the next attempt follows without the pause.
            if (atualizou->AsInteger() == 1) break;
        } catch (...) {
            // StartTransaction may itself be what failed, in which case there is nothing to roll
            // back. A transaction opened by the caller is left untouched.
            if (propria && Data_Base().InTransaction()) Data_Base().Rollback();
            EsperaTentativa(1000);
        }
    }
    // Set however the attempts ended, so later refreshes of the figures do not run the procedure
    // again. btnAtualizaLimiteCreditoClick clears it when the user asks for another update.
    vExecutouAtualizacaoLimiteCredCliente = true;
}

// Rebuilds Q_Credito for the order's current client: choose the statement by mode, refresh the
// snapshot if due, bind the order's values and open. Q_CreditoAfterOpen then dresses the result.
// Without a client the query stays closed, and the limit tests read that as nothing exceeded.
void TF_DigitacaoPedidoDetalhe::AtualizaSituacaoCliente() {
    AjustaPainelSituacaoCliente();
    Q_Credito->Close();
    // Raised for the whole refresh and lowered by the guard's destructor, so an early return or an
    // exception from a query cannot leave it set.
    atualizandoSituacaoCliente_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{atualizandoSituacaoCliente_};
    AbreCliente();
    if (Q_Cliente->IsEmpty()) return;
    const bool historico = vUtilizaLimiteCreditoRpl.toInt() == 1;
    // The text changes with the mode, so it is set before the parameters are bound.
    Q_Credito->SQL().SetText(SqlCredito(historico));
    if (historico) {
        // The snapshot is brought up to date before Q_Credito opens, otherwise the statement would
        // read the previous one. The flag limits this to one run until it is cleared.
        if (!vExecutouAtualizacaoLimiteCredCliente && !F("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty())
            AtualizaHistoricoCredito();
        // Only the history statement has this parameter, for the value of the order being edited;
        // the live text does not contain it.
        Q_Credito->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    }
    Q_Credito->ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetValue(Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_Credito->ParamByName(QStringLiteral("DATA_ENTREGA"))->SetValue(F("DATA_ENTREGA")->Value());
    Q_Credito->ParamByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
        ->SetValue(F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    Q_Credito->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(F("CODIGO_EMPRESA")->Value());
    Q_Credito->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ->SetValue(F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Credito->Open();
}

// Presents the figures each time Q_Credito opens: money formats, the colour of the update note,
// the choice between logo and refresh controls, and the colour of the balances. It sets visibility
// in both branches because the same form passes from one client to another.
void TF_DigitacaoPedidoDetalhe::Q_CreditoAfterOpen(data::Dataset& dataset) {
    for (const char* coluna : kColunasMonetarias)
        if (auto* f = dataset.FindField(QLatin1String(coluna))) f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    // The texts already drawn take the format.
    dataset.DataEvent(data::deDataSetChange);
    // Red marks a client without a snapshot, for which the statement yields 0, or a snapshot
    // stored with 0. The live statement returns a constant 1 and so stays black.
    if (!dataset.IsEmpty())
        dbObsAtualizacaoLimiteCredito->SetFontColor(
            dataset.FieldByName(QStringLiteral("SITUACAO_ATUALIZACAO"))->AsInteger() == 0 ? ui::clRed : ui::clBlack);
    const bool historico = vUtilizaLimiteCreditoRpl.toInt() == 1;
    // A client analysed by an outside credit service shows the service's logo instead of the snapshot, the
    // refresh and the request.
    const bool servicoExterno = !dataset.IsEmpty() && dataset.FieldByName(QStringLiteral("FORMA_ANALISE_CREDITO"))->AsInteger() == 2;
    pnlLogoAnaliseCredito->SetVisible(servicoExterno);
    if (servicoExterno) {
        auto L = pedido_detalhe::abreConsulta(
            QStringLiteral("SELECT T.SUPPLIER_LOGOTIPO FROM VELDA_FIN.TIPO_ANALISE_CREDITO T, VELDA_FIN.CLIENTE C\n"
                           " WHERE C.CODIGO_CLIENTE = :CLIENTE AND T.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO"),
            {{"CLIENTE", dataset.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}});
        // No row gives an empty image, which clears the logo of the client shown before.
        imgLogoAnaliseCredito->SetPicture(L->IsEmpty() ? QImage() : QImage::fromData(L->Fields(0)->AsBytes()));
        dbObsAtualizacaoLimiteCredito->SetVisible(false);
        btnAtualizaLimiteCredito->SetVisible(false);
        B_SolicitaCredito->SetVisible(false);
    } else {
        // The note and the refresh button concern the stored snapshot, so live mode hides them.
        dbObsAtualizacaoLimiteCredito->SetVisible(historico);
        btnAtualizaLimiteCredito->SetVisible(historico);
        MostraSolicitaCredito();
    }
    // A balance of exactly zero already counts as none and is drawn red. An empty result keeps the
    // normal colour.
    const bool semSaldo = !dataset.IsEmpty() && dataset.FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat() <= 0;
    for (ui::DBText* saldo : {txtSaldo, txtSaldoRede}) saldo->SetFontColor(semSaldo ? ui::clRed : ui::clNavy);
}

// Orders with this collection type are exempt from all three limit tests, each of which asks here
// first.
bool TF_DigitacaoPedidoDetalhe::PedidoComCartao() const {
    return F("TIPO_ESPECIE_COBRANCA")->AsString().trimmed() == QLatin1String("CT");
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(bool atualizaItem, double valorPendente) {
    if (PedidoComCartao()) return false;
    // With the setting at 0 the figures are read again for each test; otherwise an open Q_Credito
    // is reused.
    if (!Q_Credito->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0) AtualizaSituacaoCliente();
    if (!Q_Credito->Active() || Q_Credito->IsEmpty()) return false;
    const double disponivel = Q_Credito->FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat();
    if (atualizaItem && Q_Item_Pedido->Active()) {
        // FindField is tested because the item query may lack this column, and then the test goes
        // on without recording the value.
        if (auto* limite = Q_Item_Pedido->FindField(QStringLiteral("LIMITE_CREDITO_CLIENTE"))) {
            // A field can be assigned only in edit or insert state. The item is left in that state
            // for the caller to post.
            if (Q_Item_Pedido->State() != data::dsEdit && Q_Item_Pedido->State() != data::dsInsert) Q_Item_Pedido->Edit();
            limite->SetAsFloat(disponivel);
        }
    }
    AbreCategoria();
    const bool bloqueiaCategoria =
        !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName(QStringLiteral("BLOQUEIO_POR_LIMITE"))->AsInteger() == 1;
    const bool bloqueiaCliente = Q_Credito->FieldByName(QStringLiteral("BLOQUEIO_LIMITE_CLIENTE"))->AsInteger() == 1;
    return bloqueiaCategoria && bloqueiaCliente && ComparaDecimais(2, valorPendente, disponivel) > 0;
}

// The client's own limit wins over the chain's: 800 with a chain limit of 5000 gives 800, and 0
// with 5000 gives 5000. A negative client limit gives 0 without looking at the chain. The callers
// take 0 as no limit, which is also the answer when there are no credit figures.
double TF_DigitacaoPedidoDetalhe::LimitePedido() {
    if (!Q_Credito->Active()) AtualizaSituacaoCliente();
    if (!Q_Credito->Active() || Q_Credito->IsEmpty()) return 0;
    const double cliente = Q_Credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"))->AsFloat();
    if (cliente > 0) return cliente;
    if (cliente < 0) return 0;
    const double rede = Q_Credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"))->AsFloat();
    return rede > 0 ? rede : 0;
}

// Compares the order's total plus the value not yet in it with the limit. For a limit of 1000 and
// a total of 900, a pending 100 is accepted and 100.01 is not. valorPendente must therefore leave
// out what VALOR_TOTAL already contains.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (PedidoComCartao()) return false;
    const double limite = LimitePedido();
    return limite > 0 && ComparaDecimais(2, F("VALOR_TOTAL")->AsFloat() + valorPendente, limite) > 0;
}

// Adds up item values rounded to two decimals each, leaving out cancelled orders and the order
// being edited. Orders are matched on the day alone, without the time. It relies on the caller
// having opened Q_Credito: with that query closed, only the client's own orders are counted.
double TF_DigitacaoPedidoDetalhe::PedidosDoDia() {
    // The client's other orders of the order's issue date; with a head-office limit, those of the whole chain.
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(ROUND(VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA,\n"
        "         IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, NULL,\n"
        "         PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO, NULL, NULL, NULL, 2), 2)), 0)\n"
        "  FROM VELDA_VEN.PEDIDO P, VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR\n"
        " WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO\n"
        "   AND TRUNC(P.DATA_EMISSAO) = TRUNC(:DATA_EMISSAO) AND P.SITUACAO <> 'C'\n"
        "   AND P.SEQUENCIAL_PEDIDO <> NVL(:PEDIDO, 0)\n"
        "   AND (P.CODIGO_CLIENTE = :CLIENTE\n"
        "        OR (:REDE = 1 AND P.CODIGO_CLIENTE IN\n"
        "              (SELECT R.CODIGO_CLIENTE FROM VELDA_FIN.CLIENTE R, VELDA_FIN.CLIENTE C\n"
        "                WHERE C.CODIGO_CLIENTE = :CLIENTE AND C.CGC_MATRIZ IS NOT NULL\n"
        "                  AND (R.CGC_MATRIZ = C.CGC_MATRIZ OR R.CGC = C.CGC_MATRIZ))))"));
    // Widens the sum to clients sharing the CGC_MATRIZ and to the head office itself, whose own
    // CGC is that number. The chain limit decides this even when the client has a limit of its
    // own.
    const bool rede = Q_Credito->Active() && !Q_Credito->IsEmpty() &&
                      Q_Credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"))->AsFloat() > 0;
    Q.ParamByName(QStringLiteral("DATA_EMISSAO"))->SetValue(F("DATA_EMISSAO")->Value());
    // An order without a key yet binds null, which the statement turns into 0.
    Q.ParamByName(QStringLiteral("PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q.ParamByName(QStringLiteral("CLIENTE"))->SetValue(F("CODIGO_CLIENTE")->Value());
    Q.ParamByName(QStringLiteral("REDE"))->SetAsInteger(rede ? 1 : 0);
    Q.Open();
    // An aggregate without GROUP BY returns one row even when no order matches, and NVL makes it
    // 0, so no test for emptiness is needed.
    return Q.Fields(0)->AsFloat();
}

// The day's allowance counts what the client's other orders of the day already took: a client whose
// allowance is used up is refused (not let through because nothing of it is left).
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
    if (PedidoComCartao()) return false;
    // Opened before the sum because PedidosDoDia reads the chain limit from these figures.
    if (!Q_Credito->Active()) AtualizaSituacaoCliente();
    const double limite = LimitePedido();
    // Without a limit the answer is known, and the day's query is spared.
    if (limite <= 0) return false;
    // With a limit of 1000, other orders of 1000, a total of 0 and a pending 50, the sum is 1050
    // and the test says exceeded.
    return ComparaDecimais(2, PedidosDoDia() + F("VALOR_TOTAL")->AsFloat() + valorPendente, limite) > 0;
}

// Asks for confirmation, requires a client, and then leaves the work to AtualizaSituacaoCliente.
// Clearing the flag is what makes that method run the snapshot procedure again.
void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(ui::Component&) {
    const QString titulo = QStringLiteral(".:: Atenção ::.");
    if (ui::MessageBox(QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"),
                       titulo, ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
        return;
    if (F("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("É necessário informar o cliente para poder atualizar a Situação !!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        // Focus goes to the client field or, when it cannot take it, to the client panel. The cast
        // gives both sides of the choice a common pointer type.
        FocaSePuder(DBEdit4->CanFocus() ? static_cast<ui::Control*>(DBEdit4) : Panel_Cliente);
        return;
    }
    // Asked only when the procedure has already run. Answering no keeps the flag, so the call
    // below just reads the stored figures again.
    if (vExecutouAtualizacaoLimiteCredCliente &&
        ui::MessageBox(QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente "
                                      "atualizar os dados novamente?"),
                       titulo, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaSituacaoCliente();
}

// Two separate rights: one decides whether the button is shown, the other whether it can be
// pressed. A visible but disabled button explains itself through its hint.
void TF_DigitacaoPedidoDetalhe::MostraSolicitaCredito() {
    const auto permissao = TF_Solicita_Alteracao_Limite_Credito::PermissaoSolicitarCredito();
    B_SolicitaCredito->SetVisible(permissao.ativa);
    B_SolicitaCredito->SetEnabled(permissao.solicita);
    B_SolicitaCredito->SetHint(permissao.solicita ? QStringLiteral("Criar Solicitação de Crédito")
                                                  : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
}

// The request list only holds the request being filed; it goes with the request screen.
void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(ui::Component&) {
    if (F("CODIGO_ENTIDADE_CLIENTE")->IsNull()) {
        ui::MessageDlg(QStringLiteral("É Necessário Selecionar um Cliente Para Solicitar Crédito"), ui::mtInformation,
                       {ui::mbOK});
        FocaSePuder(DBEdit4);
        // Leaves the handler by a silent exception after the message, so no request is started
        // without a client.
        rtl::Abort();
    }
    // Created without an owner because the unique_ptr destroys it; an owner would make a second
    // party responsible for freeing the form.
    std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito> lista(CriaForm<TF_Solicita_Alteracao_Limite_Credito>(nullptr));
    lista->F_Detalhe->DadosCliente(QStringLiteral("PD"), F("CODIGO_CLIENTE")->AsFloat());
}
