#pragma once
// Stand-in of the PlugBoleto bank-slip REST service on 127.0.0.1 over TLS (a certificate made at the
// first start of the process, handed to the client as its CA). Both environments are served by the one
// server: the client's production addresses end in "/producao", the homologation ones in
// "/homologacao"; each request is recorded with the environment it reached.
//
// Operations: slips in by batch (POST /api/v1/boletos/lote), consult by integration ids
// (GET /api/v1/boletos?IdIntegracao=a,b), print request (POST /api/v1/boletos/impressao/lote) answered
// with a protocol, the PDF of the slips by protocol (GET /api/v1/boletos/impressao/lote/<protocolo>) and
// discard (POST /api/v1/boletos/descarta/lote). The slip's bar code is drawn from the title and from the
// payee's account as the service holds it (agency, agreement, portfolio: what the payee registered at the
// service with its account and agreement, put in by the test through CadastraConta); a title of an account
// the service does not hold is drawn from the title alone, which a bank needing more refuses at the PDF.
// A request without the software house's tax id and token is
// refused with 401. Tests shape any other reply through Sobrepoe.

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/LocalServer.h"

namespace services {

class PlugBoletoServer : public LocalServer {
  public:
    struct Pedido {
        std::string ambiente;  // "producao" or "homologacao"
        std::string metodo;
        std::string rota;  // path without the environment prefix
        std::string alvo;  // rota and query as sent
        std::string corpo;
        std::string cnpjSh, tokenSh, cnpjCedente;
    };
    // Called first for every request with the route; true when it shaped the reply itself.
    using Sobreposicao = std::function<bool(HttpExchange&, const Pedido&)>;

    PlugBoletoServer(std::string cnpjSh, std::string tokenSh);
    ~PlugBoletoServer() override;

    // A payee's account as the service holds it once registered with its agreement.
    struct Conta {
        std::string agencia{}, digitoAgencia{}, posto{}, convenio{}, codigoCedente{}, digitoCedente{}, carteira{};
    };
    // The slip being drawn: the title's JSON as received, the payee's tax id it came with, its account and
    // the day the service took it in (its processing date, "yyyy-MM-dd") and, for a title sent without its
    // nosso número, the one the service gave it from its own sequence of the account.
    struct Impressao {
        std::string json, cnpjCedente;
        Conta conta;
        std::string processamento, nossoNumero;
    };

    void Start();
    // Holds the account `numero` of bank `banco` (as the titles send them: "CedenteContaCodigoBanco",
    // "CedenteContaNumero") with its agreement.
    void CadastraConta(const std::string& banco, const std::string& numero, Conta conta);
    // PEM file of the server's certificate (what the client trusts).
    QString CaPem() const;
    QString UrlProducao() const { return BaseUrl() + QStringLiteral("/producao"); }
    QString UrlHomologacao() const { return BaseUrl() + QStringLiteral("/homologacao"); }

    void Sobrepoe(Sobreposicao sobreposicao);
    // The next downloads by protocol answer "still processing" instead of the PDF.
    void DownloadsPendentes(int quantidade);
    // Print requests answer that the PDF is still being rendered ("situacao" "PROCESSANDO").
    void ImpressaoProcessando(bool processando);
    // Slips included from now on get these ids in order (then generated ones).
    void ProximosIds(std::vector<std::string> ids);
    // A registered slip's situation ("EMITIDO" at inclusion; "FALHA" makes its print request fail).
    void SetSituacao(const std::string& id, const std::string& situacao, const std::string& motivo = {});

    std::vector<Pedido> Pedidos() const;
    // The slips registered so far, id and the JSON object as received.
    std::map<std::string, std::string> Boletos() const;
    std::vector<std::string> Descartados() const;
    // The PDF the download answers: one slip page per registered title, on the banks' common slip layout;
    // a title its bank's bar code cannot be drawn for raises cobranca::EBoletoRecusado.
    static std::string PdfBoletos(const std::vector<Impressao>& boletos);

  private:
    void Atende(HttpExchange& troca);

    struct Estado;
    std::unique_ptr<Estado> estado_;
    CertificadoLocal certificado_;
};

}  // namespace services
