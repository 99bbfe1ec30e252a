#pragma once
// TCieloCheckout: the card acquirer's payment-link checkout. A caller creates one per call (no owner)
// and frees it. Each operation takes the order key as text and gives the acquirer's JSON answer and a
// status text, "OK" on success; a failure is returned in the status, not raised.
//
// In this build nothing is sent anywhere: the acquirer's answer comes from Operadora, which a calling
// screen's test sets (a status other than "OK", or a throw, is a failure); unset, every call succeeds
// with an empty answer. What the checkout records on the order on success is written here, committed at
// once as the checkout's own connection does.

#include <QString>
#include <functional>

class TCieloCheckout {
  public:
    void CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno, QString& result);
    void ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno, QString& result);
    void ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno, QString& result);
    void CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno, QString& result);
    // The order's card payment at the acquirer, recorded in the order's card history (operation "F").
    void ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno, QString& result);
    // Captures the order's pre-authorised transaction for the invoice total.
    void CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno, QString& result);
    // The console's search of a pair in a JSON reply (integrations/console).
    static QString getCamposJsonString(const QString& json, const QString& chave);

    struct TResposta {
        QString status = QStringLiteral("OK");
        QString json;
    };
    using TOperadora = std::function<TResposta(const QString& operacao, const QString& pedido)>;
    static TOperadora& Operadora();

  private:
    // The order's link and species; false with the status set when the call cannot go on.
    bool LePedido(const QString& pedido, bool exigeLink, QString& result);
    bool Pergunta(const QString& operacao, const QString& pedido, QString& json, QString& result);
    void RegistraHistorico(const QString& pedido, const QString& operacao, int status);
};
