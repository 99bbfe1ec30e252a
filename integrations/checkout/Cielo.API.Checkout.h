#pragma once
// TCieloCheckout: the card acquirer's payment links and payments for one order at a time. Every
// operation creates a checkout client of the integration console, runs its queries and updates on that
// client's own connection, calls the console API of the order's charge species with its bearer token and
// records the outcome on the order and in its card history. Operations take the order's sequence as text
// and give the acquirer's reply in AJsonRetorno; they return "OK" or the failure and never raise.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class TCorvanaCheckoutConn;

class TCieloCheckout {
  public:
    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The acquirer's status word as its code 1 to 8; 0 for a word it does not know.
    static int RetornaCodigoStatus(const QString& AStatus);
    // The console's search of a pair in a JSON reply (integrations/console).
    static QString getCamposJsonString(const QString& json, const QString& value);

  private:
    struct TPedido;
    enum class TEscritor { Link, PagamentoLink, PagamentoPedido, Captura };
    struct TOperacao {
        QString recurso;  // NOME_RECURSO of the console
        QString letra;    // method and log letter
        TEscritor escritor;
        bool exigeLink = false;
        bool exigeOrdem = false;
        bool captura = false;  // capture or void: the amount check and its path
        QString sufixo;        // after the order number: "/capture", "/void"
        bool anulacao = false;  // the void: refused once cancelled, written as a cancellation
    };
    QString Executa(const TOperacao& op, const QString& AIdPedido, QString& AJsonRetorno);
    void RenovaToken(TCorvanaCheckoutConn& conn, const QString& AIdAPI, const QString& AIdPedido);
    bool AutorizacaoVigente(TCorvanaCheckoutConn& conn, double pedido);
    nlohmann::ordered_json DocumentoLink(const TPedido& p, bool criacao);
    void GravaLink(TCorvanaCheckoutConn& conn, const QString& letra, double pedido, const QString& json);
    void GravaPagamentoLink(TCorvanaCheckoutConn& conn, double pedido, const QString& json);
    void GravaPagamentoPedido(TCorvanaCheckoutConn& conn, double pedido, const QString& json);
    QString GravaCaptura(TCorvanaCheckoutConn& conn, const QString& letra, const TPedido& p, const QString& json);
};
