/*
 * Runs the payment-link operations of an order and records their effect on the order and its card
 * history. An operation first has LePedido check the order, then gets the acquirer's answer
 * through Pergunta, and stops at the first failure with the reason in result. Those that write do
 * so after an OK answer, through executa and RegistraHistorico, and finish with one CommitAtOnce.
 * The answer source in Operadora is static and thus shared by all instances.
 */
#include "integrations/U_CieloCheckout.h"

#include <nlohmann/json.hpp>

#include "core/U_DataModule_Library.h"
#include "integrations/console/U_IntegracaoConsole.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/rtl/Variants.h"

namespace {

// Returns the query prepared but not yet run, owned by the caller. The statement must contain
// :PEDIDO, since that parameter is set unconditionally.
std::unique_ptr<data::Query> consulta(const QString& sql, const QVariant& pedido) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    Q->ParamByName(QStringLiteral("PEDIDO"))->SetValue(pedido);
    return Q;
}

// Runs one write and does not commit, so that an operation can issue several and commit them
// together at its end.
void executa(const QString& sql, const QVariant& pedido,
             std::initializer_list<std::pair<const char*, QVariant>> mais = {}) {
    auto Q = consulta(sql, pedido);
    for (const auto& [nome, valor] : mais) Q->ParamByName(QLatin1String(nome))->SetValue(valor);
    Q->ExecSQL();
}

}  // namespace

// Returned by reference so that assigning to the result installs the function; it stays in place
// for later calls until it is replaced.
TCieloCheckout::TOperadora& TCieloCheckout::Operadora() {
    static TOperadora operadora;
    return operadora;
}

QString TCieloCheckout::getCamposJsonString(const QString& json, const QString& chave) {
    // The leading :: selects the global function. Without it the name would resolve to this
    // member, which would call itself endlessly.
    return ::getCamposJsonString(json, chave);
}

// On success result is left untouched; on failure it holds the message for the user. The outer
// join (+) keeps an order whose species is missing, so that case is reported as an unconfigured
// species and not as an order not found.
bool TCieloCheckout::LePedido(const QString& pedido, bool exigeLink, QString& result) {
    auto Q = consulta(
        QStringLiteral(
            "SELECT P.ID_LINK, E.TIPO_INTEGRACAO_API FROM VELDA_VEN.PEDIDO P, VELDA_FIN.ESPECIE_COBRANCA E\n"
            " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND E.ID_ESPECIE_COBRANCA(+) = P.ID_ESPECIE_COBRANCA"),
        pedido);
    Q->Open();
    if (Q->IsEmpty()) {
        result = QStringLiteral("Pedido não foi encontrado, Verifique.");
        return false;
    }
    if (Q->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsString().trimmed() != QLatin1String("1")) {
        result = QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
        return false;
    }
    // Only operations that act on an existing link ask for this; creating one passes false.
    if (exigeLink && Q->FieldByName(QStringLiteral("ID_LINK"))->AsString().trimmed().isEmpty()) {
        result = QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");
        return false;
    }
    return true;
}

bool TCieloCheckout::Pergunta(const QString& operacao, const QString& pedido, QString& json,
                              QString& result) {
    // An answer that is no answer (the acquirer unreachable) is raised, as the real client does.
    TResposta r;
    // An empty std::function tests false, which leaves r at its defaults. If the function throws,
    // json and result are not assigned.
    if (Operadora()) r = Operadora()(operacao, pedido);
    json = r.json;
    result = r.status;
    return result == QLatin1String("OK");
}

void TCieloCheckout::RegistraHistorico(const QString& pedido, const QString& operacao, int status) {
    executa(QStringLiteral(
                "INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                "SEQUENCIAL_PEDIDO,\n"
                " OPERACAO, STATUS, VALOR, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO)\n"
                "SELECT VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, :STATUS,\n"
                "       NVL((SELECT SUM(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0)) FROM "
                "VELDA_VEN.ITEM_PEDIDO I\n"
                "             WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO), 0),\n"
                "       SYSDATE, SYSDATE, DECODE(:OPERACAO, 'A', SYSDATE + 15) FROM DUAL"),
            pedido, {{"OPERACAO", operacao}, {"STATUS", status}});
}

void TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno, QString& result) {
    if (!LePedido(AIdPedido, false, result)) return;
    if (!Pergunta(QStringLiteral("CriarLinkPagamento"), AIdPedido, AJsonRetorno, result)) return;
    QString id = getCamposJsonString(AJsonRetorno, QStringLiteral("id"));
    QString url = getCamposJsonString(AJsonRetorno, QStringLiteral("shortUrl"));
    // Order 123 with an empty id in the answer gets LINK-123, and an empty short URL is built from
    // whichever id results. ID_LINK is thus filled, which the operations that call LePedido with
    // exigeLink depend on.
    if (id.isEmpty()) id = QStringLiteral("LINK-") + AIdPedido;
    if (url.isEmpty()) url = QStringLiteral("https://cielo.link/") + id;
    executa(QStringLiteral(
                "UPDATE VELDA_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E',\n"
                " CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
            AIdPedido, {{"ID_LINK", id}, {"URL_LINK", url}});
    RegistraHistorico(AIdPedido, QStringLiteral("A"), 1);
    // Called after the link is stored and before the commit; an exception here leaves the method
    // before CommitAtOnce is reached.
    executa(QStringLiteral("BEGIN VELDA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:PEDIDO); END;"),
            AIdPedido);
    Data_Base().CommitAtOnce();
    result = QStringLiteral("OK");
}

// The acquirer is asked first, so a refusal leaves the link on the order. Once ID_LINK is cleared,
// a second call stops in LePedido with the link-not-found message.
void TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno, QString& result) {
    if (!LePedido(AIdPedido, true, result)) return;
    if (!Pergunta(QStringLiteral("ExcluirLinkPagamento"), AIdPedido, AJsonRetorno, result)) return;
    executa(
        QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C'\n"
                       " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
        AIdPedido);
    RegistraHistorico(AIdPedido, QStringLiteral("C"), 5);
    Data_Base().CommitAtOnce();
}

void TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno,
                                              QString& result) {
    if (!LePedido(AIdPedido, true, result)) return;
    if (!Pergunta(QStringLiteral("ConsultarPagamentoIDLink"), AIdPedido, AJsonRetorno, result)) return;
    const QString numero = getCamposJsonString(AJsonRetorno, QStringLiteral("orderNumber"));
    // result is already "OK" here, so that status alone does not tell the caller that an order
    // number was stored.
    if (numero.isEmpty()) return;
    executa(QStringLiteral(
                "UPDATE VELDA_VEN.PEDIDO SET ORDER_NUMBER_LINK = :NUMERO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
            AIdPedido, {{"NUMERO", numero}});
    // Each successful query that brings an order number adds a history row, so repeated queries
    // add repeated rows.
    RegistraHistorico(AIdPedido, QStringLiteral("P"), 7);
    Data_Base().CommitAtOnce();
}

// Needs no stored link, and records the same history operation and status as removing a link.
void TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno, QString& result) {
    if (!LePedido(AIdPedido, false, result)) return;
    if (!Pergunta(QStringLiteral("CancelarTransacao"), AIdPedido, AJsonRetorno, result)) return;
    RegistraHistorico(AIdPedido, QStringLiteral("C"), 5);
    Data_Base().CommitAtOnce();
}

void TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno,
                                                           QString& result) {
    if (!LePedido(AIdPedido, false, result)) return;
    // The returned bool is not needed: no step depends on it, and AJsonRetorno and result already
    // carry the outcome.
    Pergunta(QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), AIdPedido, AJsonRetorno, result);
}

void TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno, QString& result) {
    if (!LePedido(AIdPedido, false, result)) return;
    Pergunta(QStringLiteral("CapturarTransacao"), AIdPedido, AJsonRetorno, result);
}
