// The order detail's credit side: the client's credit figures, their presentation and the three limit
// tests the postings of the order and of its items run.

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

namespace {

// The live figures of the client as the database's client package computes them.
const char* const kCreditoAoVivo =
    "SELECT Y.*, NVL(Y.VALOR_DEBITO_FINANCEIRO, 0) + NVL(Y.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_TOTAL,\n"
    "       NVL(Y.VALOR_CREDITO_TOTAL, 0) + Y.VALOR_TOLERANCIA_CTG - NVL(Y.VALOR_DEBITO_FINANCEIRO, 0)\n"
    "         - NVL(Y.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DISPONIVEL,\n"
    "       NVL(Y.VALOR_CREDITO_TOTAL, 0) + Y.VALOR_TOLERANCIA_CTG - NVL(Y.VALOR_DEBITO_FINANCEIRO, 0)\n"
    "         - NVL(Y.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DISPONIVEL_EXIBICAO\n"
    "  FROM (SELECT X.*, NVL(X.VALOR_CREDITO_TOTAL, 0) * NVL((SELECT CP.TOLERANCIA FROM VELDA_VEN.CATEGORIA_PEDIDO CP\n"
    "                 WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) / 100 VALOR_TOLERANCIA_CTG\n"
    "          FROM (SELECT UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', ''))\n"
    "                         INSCRICAO_ESTADUAL,\n"
    "                       C.UF, C.TIPO_PESSOA, C.CODIGO_CLIENTE, S.DESCRICAO DESCRICAO_SITUACAO,\n"
    "                       C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
    "                       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VELDA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)\n"
    "                         VALOR_LIMITE_PEDIDO_REDE,\n"
    "                       VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,\n"
    "                       VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,\n"
    "                       VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,\n"
    "                       VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,\n"
    "                       SUBSTR(VELDA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:DATA_ENTREGA, :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "                              :CODIGO_EMPRESA), 1, 100) VENCIMENTOS,\n"
    "                       ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO, C.FORMA_ANALISE_CREDITO\n"
    "                  FROM VELDA_FIN.CLIENTE C, VELDA_FIN.SITUACAO_CLIENTE S\n"
    "                 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "                   AND S.SEQUENCIAL_SITUACAO_CLIENTE(+) = C.SEQUENCIAL_SITUACAO_CLIENTE) X) Y";

const char* const kColunasMonetarias[] = {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL",
                                         "VALOR_CREDITO_TOTAL", "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO",
                                         "VALOR_DEBITO_FINANCEIRO", "VALOR_TOLERANCIA_CTG",
                                         "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"};

}  // namespace

QString TF_DigitacaoPedidoDetalhe::SqlCreditoAoVivo() {
    return QLatin1String(kCreditoAoVivo);
}

void TF_DigitacaoPedidoDetalhe::AtualizaSituacaoCliente() {
    AjustaPainelSituacaoCliente();
    Q_Credito->Close();
    atualizandoSituacaoCliente_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{atualizandoSituacaoCliente_};
    AbreCliente();
    if (Q_Cliente->IsEmpty()) return;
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

void TF_DigitacaoPedidoDetalhe::Q_CreditoAfterOpen(data::Dataset& dataset) {
    for (const char* coluna : kColunasMonetarias)
        if (auto* f = dataset.FindField(QLatin1String(coluna))) f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    const bool semSaldo = !dataset.IsEmpty() && dataset.FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat() <= 0;
    for (ui::DBText* saldo : {txtSaldo, txtSaldoRede}) saldo->SetFontColor(semSaldo ? ui::clRed : ui::clNavy);
}

bool TF_DigitacaoPedidoDetalhe::PedidoComCartao() const {
    return F("TIPO_ESPECIE_COBRANCA")->AsString().trimmed() == QLatin1String("CT");
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(bool atualizaItem, double valorPendente) {
    if (PedidoComCartao()) return false;
    if (!Q_Credito->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0) AtualizaSituacaoCliente();
    if (!Q_Credito->Active() || Q_Credito->IsEmpty()) return false;
    const double disponivel = Q_Credito->FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat();
    if (atualizaItem && Q_Item_Pedido->Active()) {
        if (auto* limite = Q_Item_Pedido->FindField(QStringLiteral("LIMITE_CREDITO_CLIENTE"))) {
            if (Q_Item_Pedido->State() != data::dsEdit && Q_Item_Pedido->State() != data::dsInsert) Q_Item_Pedido->Edit();
            limite->SetAsFloat(disponivel);
        }
    }
    data::Query categoria(&Data_Base());
    categoria.SQL().SetText(QStringLiteral("SELECT NVL(BLOQUEIO_POR_LIMITE, 0) FROM VELDA_VEN.CATEGORIA_PEDIDO\n"
                                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"));
    categoria.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    categoria.Open();
    const bool bloqueiaCategoria = !categoria.IsEmpty() && categoria.Fields(0)->AsInteger() == 1;
    const bool bloqueiaCliente = Q_Credito->FieldByName(QStringLiteral("BLOQUEIO_LIMITE_CLIENTE"))->AsInteger() == 1;
    return bloqueiaCategoria && bloqueiaCliente && valorPendente > disponivel;
}

double TF_DigitacaoPedidoDetalhe::LimitePedido() {
    if (!Q_Credito->Active()) AtualizaSituacaoCliente();
    if (!Q_Credito->Active() || Q_Credito->IsEmpty()) return 0;
    const double cliente = Q_Credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"))->AsFloat();
    if (cliente > 0) return cliente;
    if (cliente < 0) return 0;
    const double rede = Q_Credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"))->AsFloat();
    return rede > 0 ? rede : 0;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (PedidoComCartao()) return false;
    const double limite = LimitePedido();
    return limite > 0 && F("VALOR_TOTAL")->AsFloat() + valorPendente > limite;
}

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
    const bool rede = Q_Credito->Active() && !Q_Credito->IsEmpty() &&
                      Q_Credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"))->AsFloat() > 0;
    Q.ParamByName(QStringLiteral("DATA_EMISSAO"))->SetValue(F("DATA_EMISSAO")->Value());
    Q.ParamByName(QStringLiteral("PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q.ParamByName(QStringLiteral("CLIENTE"))->SetValue(F("CODIGO_CLIENTE")->Value());
    Q.ParamByName(QStringLiteral("REDE"))->SetAsInteger(rede ? 1 : 0);
    Q.Open();
    return Q.Fields(0)->AsFloat();
}

// The day's allowance counts what the client's other orders of the day already took: a client whose
// allowance is used up is refused (not let through because nothing of it is left).
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
    if (PedidoComCartao()) return false;
    if (!Q_Credito->Active()) AtualizaSituacaoCliente();
    const double limite = LimitePedido();
    if (limite <= 0) return false;
    return PedidosDoDia() + F("VALOR_TOTAL")->AsFloat() + valorPendente > limite;
}
