#pragma once
// Stand-in of Ravex's REST API, as far as the trip monitoring uses it so far: the login (POST
// "<prefix>token" with the form fields username, password and grant_type "password") answers
// {"access_token":...,"token_type":"bearer","expires_in":7200} for the stand-in's user and password, a new
// token each time, and 400 {"error":"invalid_grant"} otherwise. Signed with a token it gave, any other GET
// answers 200 {"success":"false","message":...} (nothing found) and any POST or PUT 200
// {"success":"true","data":"<id>"} with ids 27201, 27202, ... in order; unsigned calls get 401. A test queues
// other replies per method and path.
// The route planner: a GET of ".../estados/<sigla>/<pais>" or ".../estados/<id>/cidades/<nome>" finds the
// state or city (the same id for the same path); each POST ".../pedidos" registers its "numero"; a GET
// ".../roteirizacoes" answers the orders registered since the last such query as one route (a new id) on
// the plate PlacaRoteirizacao gives, 48250 m long, or an empty "data"; GET ".../roteirizacoes/<id>/itens"
// answers the route's orders at loading positions 1, 2, ...; the cancels are taken as any PUT.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/ScriptedServer.h"

namespace services {

class RavexServer {
  public:
    RavexServer(std::string usuario = "demo", std::string senha = "demo-ravex");
    ~RavexServer();
    void Start();
    void Stop();
    QString BaseUrl() const { return server_.BaseUrl(); }
    // The API's address ("http://127.0.0.1:<port>/ravex/"); the login is its "token".
    QString ApiUrl() const { return server_.BaseUrl() + QStringLiteral("/ravex/"); }
    void Enfileira(const std::string& metodo, const std::string& caminho, int status, const std::string& corpo);
    std::vector<HttpExchange> Received() const { return server_.Received(); }
    // The last token given out.
    std::string UltimoToken() const;
    // The plate of the routes the planner answers ("RTX5C67" unless set).
    void PlacaRoteirizacao(const std::string& placa);

  private:
    void Atende(HttpExchange& x);
    bool Planejador(HttpExchange& x);
    LocalServer server_;
    std::string usuario_, senha_;
    std::string placa_ = "RTX5C67";
    std::map<std::string, std::string> lugares_;
    std::vector<nlohmann::ordered_json> pedidos_;
    std::map<std::string, std::vector<nlohmann::ordered_json>> rotas_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::deque<RespostaRoteirizada>> filas_;
    int tokens_ = 0;
    int ids_ = 27200;
};

// Stand-in of Pathfind's REST API: the login (POST "<prefix>token" with the JSON body
// {"operationCode","userCode","uuid"}) answers {"token":...} for the stand-in's operation, user and uuid, a
// new token each time, and 401 {"message":"Usuário ou uuid inválido"} otherwise. Signed with a token it gave:
// POST "carregamento" with a non-empty array answers 200 (400 otherwise); per route, POST
// "rotas/<id>/liberacao" answers 202 {"status":"PENDING"} and releases the route, GET "rotas/<id>/liberacao"
// answers {"status":"DONE"} once released ("PENDING" before), POST "rotas/<id>/reversao" answers
// {"status":"REVERTED"} for a released route and 400 with its status otherwise. A test queues other replies
// per method and path.
class PathfindServer {
  public:
    PathfindServer(std::string operacao = "OPDEMO", std::string usuario = "demo", std::string uuid = "demo-uuid");
    ~PathfindServer();
    void Start();
    void Stop();
    QString BaseUrl() const { return server_.BaseUrl(); }
    QString ApiUrl() const { return server_.BaseUrl() + QStringLiteral("/pathfind/"); }
    void Enfileira(const std::string& metodo, const std::string& caminho, int status, const std::string& corpo);
    std::vector<HttpExchange> Received() const { return server_.Received(); }
    std::string UltimoToken() const;

  private:
    void Atende(HttpExchange& x);
    LocalServer server_;
    std::string operacao_, usuario_, uuid_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::deque<RespostaRoteirizada>> filas_;
    std::map<std::string, std::string> rotas_;  // route id -> "DONE" once released
    int tokens_ = 0;
};

}  // namespace services
