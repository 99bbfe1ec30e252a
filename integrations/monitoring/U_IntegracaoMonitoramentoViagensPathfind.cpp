// Pathfind operations of TF_IntegracaoMonitoramentoViagens: the loading confirmation, the trip release,
// its query and its reversal. Each is one REST call on the loading list's route and moves the list's
// monitoring state (0 nothing sent or reverted, 1 loaded, 2 release requested, 3 released).

#include <nlohmann/json.hpp>

#include "core/U_Biblioteca.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/rtl/Exceptions.h"

namespace {

using json = nlohmann::ordered_json;

// A field of a closed or empty query reads as empty text. The document builder and the URL below
// use it without checking the query themselves.
QString Campo(data::Query& q, const char* nome) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(nome))->AsString() : QString();
}

// The reply as a JSON object; JSON of another kind raises, which takes the failure path. Text that is not
// JSON at all gives an empty object (the confirmation and the release decide by the status alone).
json Objeto(const QString& resposta) {
    // The third argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and the next line can tell it from valid JSON of the wrong kind. The text "[]" raises,
    // while "OK" gives an empty object.
    const json j = json::parse(resposta.toStdString(), nullptr, false);
    if (j.is_discarded()) return json::object();
    if (!j.is_object()) throw rtl::Exception(resposta);
    return j;
}

}  // namespace

// One operation described as data, so the four public methods differ in their values and share one
// body. They fill it by position, so a field added, removed or moved here must be matched in each
// of the four lists.
struct TF_IntegracaoMonitoramentoViagens::TPassoPathfind {
    QString operacao;  // the name the pending paths record
    QString progresso;
    bool urlDaRota;  // false: the resource's URL as it stands
    QByteArray metodo;
    int statusSucesso;       // 0: decided by the reply's "status"
    // Read when statusSucesso is 0, and then it must not be null. The two operations decided by
    // HTTP status pass nullptr.
    const char* statusTexto;  // the "status" that counts as success
    int novoEstado;
    QString textoSucesso;
    ui::TColor corSucesso;
    QString identificadorSucesso;
    QString identificadorFalha;
    // Carries a %1 where the reply's text goes in.
    QString textoFalha;
    // After a failure, true raises an abort to the caller and false just returns false.
    bool aborta;
    bool pendenteDestaque;  // another "status": true the pending highlight, false the red status line
};

// Rows (7, A), (9, B), (7, C) give
// [{"idRoute":"7","pois":["A","C"]},{"idRoute":"9","pois":["B"]}]. The position of a route in
// rotas is also its position in documento, so both must grow together. Reading starts at the
// query's current row, with no return to the first, and a closed query gives "[]".
QString TF_IntegracaoMonitoramentoViagens::DocumentoCarregamentoPathfind() {
    // One object per route, in the order the routes first appear, each with its own points.
    json documento = json::array();
    QStringList rotas;
    if (Q_ValidaRotaMonitoramentoPOI.Active()) {
        for (; !Q_ValidaRotaMonitoramentoPOI.Eof(); Q_ValidaRotaMonitoramentoPOI.Next()) {
            const QString rota = Campo(Q_ValidaRotaMonitoramentoPOI, "ROTA_MONITORAMENTO_ID");
            const QString poi = Campo(Q_ValidaRotaMonitoramentoPOI, "ROTA_MONITORAMENTO_POI");
            qsizetype i = rotas.indexOf(rota);
            if (i < 0) {
                rotas << rota;
                json objeto;
                objeto["idRoute"] = rota.toStdString();
                objeto["pois"] = json::array();
                documento.push_back(objeto);
                i = rotas.size() - 1;
            }
            documento[size_t(i)]["pois"].push_back(poi.toStdString());
        }
    }
    return QString::fromStdString(documento.dump());
}

void TF_IntegracaoMonitoramentoViagens::GravaEstadoMonitoramento(int estado) {
    Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :status_monitoramento\n"
                         " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
          {{QStringLiteral("status_monitoramento"), estado}, {QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
}

// Runs one operation from progress message to stored state. The first steps sit outside the try
// block, so an exception while opening the resource or loading the list goes straight to the
// caller, without the failure fields being filled. Q_Romaneio is read for the route only after
// CarregaDadosRomaneio has run.
bool TF_IntegracaoMonitoramentoViagens::PassoPathfind(const TPassoPathfind& p, const QString& ARecurso, double AIdAPI) {
    exibirLog(p.progresso, ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, p.operacao);
    CarregaDadosRomaneio(vSequencialRomaneio, vCodigoEmpresa);
    QString url = Campo(Q_ParametrosIntegracao, "RECURSO");
    if (p.urlDaRota)
        url.replace(QStringLiteral(":idRoute"), ComponenteUrl(Campo(Q_Romaneio, "ROTA_MONITORAMENTO_ID")),
                    Qt::CaseSensitive);
    // Operations addressed by route send an empty object, the GET included, and their log row
    // keeps the URL instead, since the body would say nothing. The confirmation sends and logs the
    // document.
    const QString documento = p.urlDaRota ? QStringLiteral("{}") : DocumentoCarregamentoPathfind();
    const QString envioLog = p.urlDaRota ? url : documento;
    QString resposta;
    try {
        PreparaChamada(url, p.metodo);
        restRequest.AddBody(documento.toUtf8(), "application/json");
        try {
            Executa();
            resposta = RespostaTexto();
        } catch (const net::ENetError& e) {
            // Keeps the body of an error reply before passing the exception on; without it the
            // failure message below would have an empty %1.
            resposta = restResponse.Text();
            throw;
        }
        const int status = restResponse.status;
        bool sucesso;
        if (p.statusSucesso) {
            // Called for its exception alone: an array or a bare number fails the step even with
            // the expected status. The parsed object itself is not needed here.
            Objeto(resposta);
            sucesso = status == p.statusSucesso;
            // The exception only moves control to the handler below, which takes its text from
            // resposta and not from the exception.
            if (!sucesso) throw rtl::Exception(resposta);
        } else {
            const json j = Objeto(resposta);
            // A reply without "status" is a failure, but one with another value is not. For
            // {"status":"PENDING"} the query shows the pending message, and the reversal shows the
            // red line; both return true and leave the monitoring state and the log untouched.
            if (!j.contains("status")) throw rtl::Exception(resposta);
            sucesso = j["status"].is_string() && j["status"].get<std::string>() == p.statusTexto;
            if (!sucesso) {
                if (p.pendenteDestaque)
                    exibirLog(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), ui::clHighlight);
                else
                    exibirLog(QStringLiteral("statuscode: ") + QString::number(status) + QStringLiteral(" error: ") +
                                  resposta,
                              ui::clRed);
                return true;
            }
        }
        vStatusCode = status;
        // The state is written before the log row, so a success row exists only for a step whose
        // state was stored.
        GravaEstadoMonitoramento(p.novoEstado);
        // The confirmation shows its text after the log row, the others before it.
        const bool textoDepois = !p.urlDaRota;
        if (!textoDepois) exibirLog(p.textoSucesso, p.corSucesso);
        GravaLogIntegracao(ARecurso, 0, p.identificadorSucesso, resposta, envioLog, Numero(), status, AIdAPI);
        if (textoDepois) exibirLog(p.textoSucesso, p.corSucesso);
        return true;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // No log row is written here. The details stay in members, and the exception or the false
        // result tells the caller that the step did not finish.
        vStatusCode = restResponse.status;
        vRecurso = QStringLiteral("confirmarCarregamento");
        vJsonEnvio = p.urlDaRota ? QStringLiteral("Apenas url: ") + url : documento;
        vIdentificador = p.identificadorFalha;
        exibirLog(p.textoFalha.arg(resposta), ui::clRed);
        // Raised inside a handler, this abort leaves the method at once: the EAbort handler above
        // belongs to the same try block and does not catch it.
        if (p.aborta) rtl::Abort();
        return false;
    }
}

// Needs exactly status 200 and moves the list to state 1. It is the one operation that uses the
// resource's URL unchanged and sends the routes with their points.
bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(const QString& ARecurso, double AIdAPI) {
    return PassoPathfind({QStringLiteral("confirmarCarregamento"), QStringLiteral("Enviando Carregamento dos Pedidos"), false, "POST", 200, nullptr, 1,
                          QStringLiteral("Carregamento de Pedidos confirmado"), ui::clGreen,
                          QStringLiteral("Confirmação de Careregamento Concluído"),
                          QStringLiteral("Confirmação de Careregamento Pendente"),
                          QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - %1, verique no "
                                         "console de integração"),
                          true, false},
                         ARecurso, AIdAPI);
}

// Status 202 means the request was accepted, not that the trip is released, hence state 2. State 3
// comes later, through the query of the release.
bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(const QString& ARecurso, double AIdAPI) {
    return PassoPathfind({QStringLiteral("liberarViagem"), QStringLiteral("Enviando Liberação de Viagem"), true, "POST", 202, nullptr, 2,
                          QStringLiteral("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a "
                                         "Viagem foi Liberada pelo sistema de monitoramento"),
                          ui::clHighlight, QStringLiteral("Liberação de Viagem Concluído"),
                          QStringLiteral("Liberação de Viagem Pendente"),
                          QStringLiteral("Atenção! Falha na Liberação da Viagem - %1"), true, false},
                         ARecurso, AIdAPI);
}

// Decided by the reply's "status" and not by a particular HTTP status. "DONE" stores state 3;
// another value is treated as still pending, and the call can be repeated.
bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(const QString& ARecurso, double AIdAPI) {
    return PassoPathfind({QStringLiteral("ConsultarLiberacaoViagem"), QStringLiteral("Consultando Liberação de Viagem"), true, "GET", 0, "DONE", 3,
                          QStringLiteral("Processo de Liberação de Viagem Concluído"), ui::clGreen,
                          QStringLiteral("Processo de Liberação de Viagem Concluído"),
                          QStringLiteral("Processo de Liberação de Viagem Pendente"),
                          QStringLiteral("Atenção! Falha na Liberação da Viagem - %1"), true, true},
                         ARecurso, AIdAPI);
}

// Success puts the list back to state 0. It is the one operation that does not abort: a failure
// returns false and the caller goes on.
bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(const QString& ARecurso, double AIdAPI) {
    return PassoPathfind({QStringLiteral("ReverterLiberacaoViagem"), QStringLiteral("Cancelando Liberação de Viagem"), true, "POST", 0, "REVERTED", 0,
                          QStringLiteral("Liberação de Viagem Cancelada"), ui::clGreen,
                          QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído"),
                          QStringLiteral("Processo de Cancelamento da Liberação de Viagem Pendente"),
                          QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - %1"), false, false},
                         ARecurso, AIdAPI);
}
