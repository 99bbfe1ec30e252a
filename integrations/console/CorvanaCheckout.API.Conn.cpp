/*
 * Sends JSON requests to an API whose address and credentials are read from the database, and
 * records the outcome of each in the console's log tables. RequestJson drives the path: it reads
 * the API row, builds the client and the request, executes it, and passes the reply or an error
 * document to GravaLogIntegracao. All queries share one lazily opened connection owned by the
 * object. Failures inside the call end up as a returned JSON document, while the lookup methods
 * let their exceptions through to the caller.
 */
#include "integrations/console/CorvanaCheckout.API.Conn.h"

#include <QDateTime>

#include "core/U_Biblioteca.h"
#include "integrations/console/U_ConexaoPropria.h"
#include "integrations/console/U_IntegracaoConsole.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/net/Rest.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

namespace {

// Takes the time from the replaceable RelogioLocal hook when one is set, so log times and
// generated documents follow the same clock.
QDateTime agoraLocal() {
    return RelogioLocal ? RelogioLocal() : rtl::AgoraLocal();
}

// Accepts surrounding spaces, so " 12 " gives 12, but raises EConvertError for empty or
// non-numeric text instead of falling back to 0.
int idApi(const QString& AIdAPI) {
    bool ok = false;
    const int id = AIdAPI.trimmed().toInt(&ok);
    if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(AIdAPI));
    return id;
}

}  // namespace

TCorvanaCheckoutConn::TCorvanaCheckoutConn() = default;

TCorvanaCheckoutConn::~TCorvanaCheckoutConn() {
    Fecha();
}

// The reference stays valid only until Fecha or the destructor. A call after Fecha opens a new
// session, so callers should ask again rather than keep the reference.
data::Database& TCorvanaCheckoutConn::FDConnection() {
    if (!conexao_) conexao_ = CriaConexaoPropria(QStringLiteral("FDConnection"));
    return *conexao_;
}

// Can be called repeatedly, since an absent connection is skipped. Queries built on the connection
// must be finished with before this runs, because the object they point to is destroyed here.
void TCorvanaCheckoutConn::Fecha() {
    if (conexao_) conexao_->Close();
    conexao_.reset();
}

// True when the API has a URL and owns a resource of that name, compared without regard to case.
// The id is bound as text here, so a non-numeric one does not raise EConvertError from idApi as it
// does in RetornaNomeServico.
bool TCorvanaCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso) {
    data::Query Q(&FDConnection());
    Q.SQL().SetText(QStringLiteral(
        "SELECT IR.ID_INTEGRACAO_RECURSO FROM VELDA_MAT.INTEGRACAO_API IA, VELDA_MAT.INTEGRACAO_RECURSO IR\n"
        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API AND UPPER(IR.NOME_RECURSO) = UPPER(:RECURSO)\n"
        "   AND IA.ID_INTEGRACAO_API = :API AND IA.URL IS NOT NULL"));
    Q.ParamByName(QStringLiteral("RECURSO"))->SetAsString(ANomeRecurso);
    Q.ParamByName(QStringLiteral("API"))->SetAsString(AIdAPI.trimmed());
    Q.Open();
    return !Q.IsEmpty();
}

QString TCorvanaCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso) {
    const int id = idApi(AIdAPI);
    data::Query Q(&FDConnection());
    Q.SQL().SetText(QStringLiteral(
        "SELECT IR.STORED_PROCEDURE FROM VELDA_MAT.INTEGRACAO_API IA, VELDA_MAT.INTEGRACAO_RECURSO IR\n"
        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API AND UPPER(IR.NOME_RECURSO) = UPPER(:RECURSO)\n"
        "   AND IA.ID_INTEGRACAO_API = :API AND IA.URL IS NOT NULL"));
    Q.ParamByName(QStringLiteral("RECURSO"))->SetAsString(ANomeRecurso);
    Q.ParamByName(QStringLiteral("API"))->SetAsFloat(id);
    Q.Open();
    // Without a matching row the resource name itself serves as the service name, so the result
    // can still be used as a path.
    if (Q.IsEmpty()) return ANomeRecurso;
    return Q.FieldByName(QStringLiteral("STORED_PROCEDURE"))->AsString();
}

QString TCorvanaCheckoutConn::RetornaOperacao(const QString& AOperacao) {
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    return ::RetornaOperacao(AOperacao);
}

// Builds the reply that stands in for an expired link: one order holding one payment with status
// EXPIRED, in the nesting a reader of real replies would search. The "$id" values number the
// objects from the outside in, 1 for the link, 2 for the order and 3 for the payment.
QString TCorvanaCheckoutConn::RetornaJsonLinkExpirado(const QString& AProductId) {
    // The pattern ends in Z, which marks UTC, hence the conversion first: 09:00 local at UTC-3 is
    // written as 12:00.
    const std::string agora =
        agoraLocal().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
    nlohmann::ordered_json pagamento;
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = agora;
    pagamento["status"] = "EXPIRED";
    nlohmann::ordered_json pedido;
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = agora;
    pedido["payment"] = pagamento;
    nlohmann::ordered_json j;
    j["$id"] = "1";
    j["productId"] = AProductId.toStdString();
    j["createdDate"] = agora;
    j["orders"] = nlohmann::ordered_json::array({pedido});
    return QString::fromStdString(j.dump());
}

// Writes one log row in two steps, then updates the resource's pointer and last message. The
// statements depend on each other: the resource id is needed for the insert, and the sequence
// value ties the later text update to the inserted row.
void TCorvanaCheckoutConn::GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso,
                                              const QString& APrefixo, const QString& AJsonRetorno,
                                              const QString& AJsonEnvio, const QString& AChave, int AStatusCode,
                                              const QString& AMetodoLog) {
    // The log never stops the call it records.
    try {
        const QString palavra = PalavraOperacao(AMetodoLog);
        // A prefix "X" with method letter G gives "X CONSULTA"; RequestJson passes an empty
        // prefix, so its rows carry just the word.
        const QString identificador = APrefixo.isEmpty() ? palavra : APrefixo + QLatin1Char(' ') + palavra;
        const TEstadoIntegracao estado = EstadoIntegracao(AStatusCode);
        data::Query recurso(&FDConnection());
        recurso.SQL().SetText(QStringLiteral(
            "SELECT ID_INTEGRACAO_RECURSO FROM VELDA_MAT.INTEGRACAO_RECURSO\n"
            " WHERE UPPER(NOME_RECURSO) = UPPER(:NOME) AND ID_INTEGRACAO_API = :API ORDER BY ID_INTEGRACAO_RECURSO"));
        recurso.ParamByName(QStringLiteral("NOME"))->SetAsString(ARecurso);
        recurso.ParamByName(QStringLiteral("API"))->SetAsString(AIdAPI.trimmed());
        recurso.Open();
        // A resource not registered for this API leaves no log row, because the row needs its id.
        // With several matches the lowest id is used.
        if (recurso.IsEmpty()) return;
        const double idRecurso = recurso.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();
        data::Query seq(&FDConnection());
        seq.SQL().SetText(QStringLiteral("SELECT VELDA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL SEQUENCIAL FROM DUAL"));
        seq.Open();
        const double idLog = seq.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
        const QDateTime agora = agoraLocal();
        data::Query insere(&FDConnection());
        insere.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,\n"
            " IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO)\n"
            "VALUES (:ID, :RECURSO, :MOMENTO, :IDENTIFICADOR, :CHAVE, :SITUACAO, :RESOLVE)"));
        insere.ParamByName(QStringLiteral("ID"))->SetAsFloat(idLog);
        insere.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
        insere.ParamByName(QStringLiteral("MOMENTO"))->SetAsDateTime(agora);
        insere.ParamByName(QStringLiteral("IDENTIFICADOR"))->SetAsString(identificador);
        insere.ParamByName(QStringLiteral("CHAVE"))->SetAsString(AChave);
        insere.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(estado.situacao);
        insere.ParamByName(QStringLiteral("RESOLVE"))->SetAsFloat(estado.resolve);
        insere.ExecSQL();
        // The request and reply texts go in by a separate update keyed on the new log id; the
        // reply fills both JSON_RETORNO and MENSAGEM_RETORNO.
        data::Query textos(&FDConnection());
        textos.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.INTEGRACAO_LOG SET JSON_ENVIO = :ENVIO, JSON_RETORNO = :RETORNO,\n"
            " MENSAGEM_RETORNO = :RETORNO WHERE ID_INTEGRACAO_LOG = :ID"));
        textos.ParamByName(QStringLiteral("ENVIO"))->SetAsString(AJsonEnvio);
        textos.ParamByName(QStringLiteral("RETORNO"))->SetAsString(AJsonRetorno);
        textos.ParamByName(QStringLiteral("ID"))->SetAsFloat(idLog);
        textos.ExecSQL();
        data::Query ponteiro(&FDConnection());
        ponteiro.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :PONTEIRO, ULTIMA_MENSAGEM = :MENSAGEM\n"
            " WHERE ID_INTEGRACAO_RECURSO = :RECURSO"));
        ponteiro.ParamByName(QStringLiteral("PONTEIRO"))
            ->SetAsString(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        ponteiro.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(estado.ultimaMensagem);
        ponteiro.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
        ponteiro.ExecSQL();
        FDConnection().CommitAtOnce();
    } catch (const std::exception&) {
    }
}

// Two nested try blocks shape the result. The inner one turns transport and HTTP failures into a
// message starting "Erro ao executar "; the outer one turns any standard exception, including that
// one, into an error document that is logged and returned. Callers must compare the result with
// "OK" and not rely on exceptions.
QString TCorvanaCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                                          const QString& ARecurso, const QString& Aid_integracao,
                                          const nlohmann::ordered_json& AJson, const QString& AParametro,
                                          int& AStatusCode, QString& AJsonRetorno, const QString& AMetodoLog,
                                          TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente) {
    // Cleared first so that a call that gets no reply does not leave the caller's earlier text
    // looking like an answer.
    AJsonRetorno.clear();
    const QString envio = QString::fromStdString(AJson.dump());
    try {
        data::Query api(&FDConnection());
        api.SQL().SetText(QStringLiteral(
            "SELECT URL, USUARIO, SENHA, TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :API"));
        api.ParamByName(QStringLiteral("API"))->SetAsString(AIdAPI.trimmed());
        api.Open();
        if (api.IsEmpty() || api.FieldByName(QStringLiteral("URL"))->IsNull()) {
            // No HTTP call took place, so a status is supplied here; 500 makes EstadoIntegracao
            // file the log row as pending on the server side.
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro(QStringLiteral("URL API não informado."));
            throw rtl::Exception(QStringLiteral("URL API não informado."));
        }
        QString url = api.FieldByName(QStringLiteral("URL"))->AsString();
        // Drops one trailing slash, so an address stored with or without it gives the same base.
        if (url.endsWith(QLatin1Char('/'))) url.chop(1);
        net::RestClient cliente;
        cliente.baseUrl = url;
        if (AAutenticacao == TAutenticacao::BASIC)
            cliente.authenticator = std::make_shared<net::HttpBasicAuthenticator>(
                api.FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed(),
                api.FieldByName(QStringLiteral("SENHA"))->AsString().trimmed());
        else
            cliente.authenticator = std::make_shared<net::OAuth2Authenticator>(
                api.FieldByName(QStringLiteral("TOKEN"))->AsString().trimmed());
        net::RestRequest pedido;
        const QString letra = AOperacao.left(1).toUpper();
        pedido.method = letra == QLatin1String("I")   ? "POST"
                        : letra == QLatin1String("G") ? "GET"
                        : letra == QLatin1String("U") ? "PUT"
                        : letra == QLatin1String("D") ? "DELETE"
                                                      : "PATCH";
        pedido.AddBody(envio.toUtf8(), "application/json");
        // Service "links" with parameter "15" gives "links/15"; an empty parameter adds no slash.
        pedido.resource = AParametro.isEmpty() ? AServico : AServico + QLatin1Char('/') + AParametro;
        // Declared outside the inner try so its handlers can quote the body. It is still empty
        // when the call fails before a reply arrives.
        QString corpo;
        try {
            const net::HttpResponse r = cliente.Execute(pedido);
            corpo = r.Text();
            // Reply and status are handed over before the status is checked, so the caller also
            // has the body of a rejected call.
            AJsonRetorno = corpo;
            AStatusCode = r.status;
            if (r.status > 299) {
                // An empty 404 for a link past its validity counts as an answer: the caller gets
                // the EXPIRED document and "OK", while AStatusCode stays 404 and the log keeps the
                // empty body. All three conditions on the reply and the date must hold; a 404 with
                // a body, or with ADataVigente true, is a failure.
                if (AVerificaVigencia && corpo.isEmpty() && r.status == 404 && !ADataVigente)
                    AJsonRetorno = RetornaJsonLinkExpirado(QString());
                else
                    throw rtl::Exception(corpo);
            }
        } catch (const net::ENetError& e) {
            // No reply: refused or lost, never the status the caller started with.
            AStatusCode = e.ConnectionRefused() ? 10061 : 0;
            throw rtl::Exception(QStringLiteral("Erro ao executar ") + corpo);
        } catch (const std::exception&) {
            // Also catches the exception thrown just above for a status over 299, so a 400 with
            // body "x" ends as "Erro ao executar x".
            throw rtl::Exception(QStringLiteral("Erro ao executar ") + corpo);
        }
        GravaLogIntegracao(AIdAPI, ARecurso, QString(), corpo, envio, Aid_integracao, AStatusCode, AMetodoLog);
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        // The log receives the same error document the caller gets as the result, whereas
        // AJsonRetorno keeps whatever body was received.
        const QString documento = RetornaJsonErro(QString::fromUtf8(e.what()));
        GravaLogIntegracao(AIdAPI, ARecurso, QString(), documento, envio, Aid_integracao, AStatusCode, AMetodoLog);
        return documento;
    }
}
