/*
 * Sends a JSON document to an API whose address and login are read from the database, and turns
 * the reply into a result, a returned error text or an exception. RequestJson drives the work:
 * once the API is found, it picks the HTTP method from the operation letter, judges the reply and
 * hands the outcome to GravaLogIntegracao before it returns or throws. The log is written and
 * committed through Conexao, while the lookups between resource name and service path read through
 * Data_Base. A new attempt supersedes the pending ones of the same resource, operation and key.
 */
#include "integrations/console/Webhooks.API.Conn.h"

#include <QDateTime>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "integrations/console/U_ConexaoPropria.h"
#include "integrations/console/U_IntegracaoConsole.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/net/Rest.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

namespace {

const QString kFormatoInvalido = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Corvana ERP! Campos esperados: status e message, por favor "
    "verifique!");

QDateTime agoraLocal() {
    return RelogioLocal ? RelogioLocal() : rtl::AgoraLocal();
}

// A failure of the call that carries the reply it got, when it got one.
struct EFalhaWebhook : rtl::Exception {
    // Its own type lets RequestJson log this failure in a catch clause, while a plain
    // rtl::Exception thrown in the same try block leaves without a second log row.
    EFalhaWebhook(const QString& mensagem, int status, QString resposta)
        : rtl::Exception(mensagem), status(status), resposta(std::move(resposta)) {}
    // The code to log and to hand back in AStatusCode, which can differ from the HTTP one: a reply
    // of status 200 in the wrong form is thrown with 404.
    int status;
    QString resposta;
};

}  // namespace

// The header only forward-declares data::Database, so the constructor and destructor must be
// defined here, where the type is complete and the unique_ptr can delete it.
TConexao::TConexao() : Conexao(CriaConexaoPropria(QStringLiteral("Conexao"))) {}

TConexao::~TConexao() {
    if (Conexao) Conexao->Close();
}

// The API name matches by containment, so "PAG" finds an API named "PAGAMENTOS", whereas
// RequestJson looks for the whole name. A name accepted here can therefore still be unknown there.
bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT IR.ID_INTEGRACAO_RECURSO FROM VELDA_MAT.INTEGRACAO_API IA, VELDA_MAT.INTEGRACAO_RECURSO IR\n"
        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API AND UPPER(IR.NOME_RECURSO) = UPPER(:RECURSO)\n"
        "   AND UPPER(IA.NOME) LIKE '%' || UPPER(:API) || '%' AND IA.URL IS NOT NULL"));
    Q.ParamByName(QStringLiteral("RECURSO"))->SetAsString(ANomeRecurso);
    Q.ParamByName(QStringLiteral("API"))->SetAsString(ANomeApi);
    Q.Open();
    return !Q.IsEmpty();
}

// The inverse of RetornaNomeRecurso: resource name in, service path out. The fallback to
// ANomeRecurso means a caller can't tell from the result whether the resource is registered;
// RecursoHabilitado answers that with the same conditions.
QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT IR.STORED_PROCEDURE FROM VELDA_MAT.INTEGRACAO_API IA, VELDA_MAT.INTEGRACAO_RECURSO IR\n"
        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API AND UPPER(IR.NOME_RECURSO) = UPPER(:RECURSO)\n"
        "   AND UPPER(IA.NOME) LIKE '%' || UPPER(:API) || '%' AND IA.URL IS NOT NULL"));
    Q.ParamByName(QStringLiteral("RECURSO"))->SetAsString(ANomeRecurso);
    Q.ParamByName(QStringLiteral("API"))->SetAsString(ANomeApi);
    Q.Open();
    if (Q.IsEmpty()) return ANomeRecurso;
    return Q.FieldByName(QStringLiteral("STORED_PROCEDURE"))->AsString();
}

// The leading :: picks the free function. Without it the method would call itself without end.
QString TConexao::RetornaOperacao(const QString& AOperacao) {
    return ::RetornaOperacao(AOperacao);
}

// Takes the service path back to the resource name for GravaLogIntegracao, which receives only the
// path. An unregistered path comes back unchanged, and the search by name that follows then
// decides whether a log row is written.
QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT IR.NOME_RECURSO FROM VELDA_MAT.INTEGRACAO_API IA, VELDA_MAT.INTEGRACAO_RECURSO IR\n"
        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API AND UPPER(IR.STORED_PROCEDURE) = UPPER(:SERVICO)\n"
        "   AND UPPER(IA.NOME) LIKE '%' || UPPER(:API) || '%' AND IA.URL IS NOT NULL"));
    Q.ParamByName(QStringLiteral("SERVICO"))->SetAsString(AServico);
    Q.ParamByName(QStringLiteral("API"))->SetAsString(ANomeApi);
    Q.Open();
    if (Q.IsEmpty()) return AServico;
    return Q.FieldByName(QStringLiteral("NOME_RECURSO"))->AsString();
}

// Writes one log row in a fixed order: find the resource, take an id, supersede older pending
// rows, insert, move the resource's pointer, commit. The id has to come before the superseding
// step, because the older rows are made to point to it.
void TConexao::GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog, const QString& ANomeApi,
                                  const QString& APrefixo, const QString& AMensagem, const QString& AJsonRetorno,
                                  const QString& AJsonEnvio, const QString& AChave, int AStatusCode) {
    const QString palavra = PalavraOperacao(AMetodoLog);
    // With an empty prefix the identifier is the bare operation word, such as "PATCH"; with prefix
    // "X" it is "X PATCH". It is part of the match for pending rows, so a changed wording would no
    // longer find the older attempts.
    const QString identificador = APrefixo.isEmpty() ? palavra : APrefixo + QLatin1Char(' ') + palavra;
    const TEstadoIntegracao estado = EstadoIntegracao(AStatusCode);

    const QString nomeRecurso = RetornaNomeRecurso(ANomeApi, AServico);
    data::Query recurso(Conexao.get());
    recurso.SQL().SetText(QStringLiteral(
        "SELECT ID_INTEGRACAO_RECURSO FROM VELDA_MAT.INTEGRACAO_RECURSO\n"
        " WHERE UPPER(NOME_RECURSO) = UPPER(:NOME) AND UPPER(STORED_PROCEDURE) LIKE '%' || UPPER(:SERVICO) || '%'\n"
        " ORDER BY ID_INTEGRACAO_RECURSO"));
    recurso.ParamByName(QStringLiteral("NOME"))->SetAsString(nomeRecurso);
    recurso.ParamByName(QStringLiteral("SERVICO"))->SetAsString(AServico);
    recurso.Open();
    // A service that belongs to no registered resource leaves no log row and raises nothing, so
    // the call itself goes on. When several resources match, the lowest id is taken.
    if (recurso.IsEmpty()) return;
    const double idRecurso = recurso.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();

    // The id comes from the log's own connection: a rollback of the caller's session must not give it
    // out again.
    double idLog = 0;
    try {
        data::Query seq(Conexao.get());
        seq.SQL().SetText(QStringLiteral("SELECT VELDA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL SEQUENCIAL FROM DUAL"));
        seq.Open();
        idLog = seq.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        throw rtl::Exception(QStringLiteral("Sequence VELDA_MAT.SQ_INTEGRACAO_LOG não existe!"));
    }

    // Counts the older rows still waiting for the same resource, identifier and key. The answer is
    // kept because it decides two later steps: whether to supersede rows and whether to move the
    // resource's pointer.
    data::Query pendentes(Conexao.get());
    pendentes.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE FROM VELDA_MAT.INTEGRACAO_LOG\n"
        " WHERE ID_INTEGRACAO_RECURSO = :RECURSO AND IDENTIFICADOR = :IDENTIFICADOR AND CHAVE = :CHAVE\n"
        "   AND RESOLVE_INTEGRACAO = 1 AND ID_INTEGRACAO_LOG < :ID"));
    pendentes.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
    pendentes.ParamByName(QStringLiteral("IDENTIFICADOR"))->SetAsString(identificador);
    pendentes.ParamByName(QStringLiteral("CHAVE"))->SetAsString(AChave);
    pendentes.ParamByName(QStringLiteral("ID"))->SetAsFloat(idLog);
    pendentes.Open();
    const bool haviaPendentes = pendentes.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0;
    pendentes.Close();
    // Every earlier attempt still waiting, and those an attempt since superseded, now point to this one:
    // only the newest attempt of an operation and key can stay pending.
    if (haviaPendentes) {
        // Suppose row 10 is pending and row 12 arrives: 10 gets RESOLVE_INTEGRACAO 0 and points to
        // 12. If 12 stays pending and 15 arrives, both 10 and 12 point to 15, as the second half
        // of the OR also picks up rows that were already redirected.
        data::Query resolve(Conexao.get());
        resolve.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.INTEGRACAO_LOG SET ID_RESOLVE_INTEGRACAO = :ID, RESOLVE_INTEGRACAO = 0\n"
            " WHERE ID_INTEGRACAO_RECURSO = :RECURSO AND IDENTIFICADOR = :IDENTIFICADOR AND CHAVE = :CHAVE\n"
            "   AND (RESOLVE_INTEGRACAO = 1 OR ID_RESOLVE_INTEGRACAO IS NOT NULL) AND ID_INTEGRACAO_LOG < :ID"));
        resolve.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
        resolve.ParamByName(QStringLiteral("IDENTIFICADOR"))->SetAsString(identificador);
        resolve.ParamByName(QStringLiteral("CHAVE"))->SetAsString(AChave);
        resolve.ParamByName(QStringLiteral("ID"))->SetAsFloat(idLog);
        resolve.ExecSQL();
    }

    // Read once, so that the row's TIMESTAMP_LOG and the resource's pointer text hold the same
    // moment.
    const QDateTime agora = agoraLocal();
    data::Query insere(Conexao.get());
    insere.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,\n"
        " IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO)\n"
        "VALUES (:ID, :RECURSO, :MOMENTO, :IDENTIFICADOR, :CHAVE, :SITUACAO, :ENVIO, :RETORNO, :MENSAGEM,\n"
        " :RESOLVE)"));
    insere.ParamByName(QStringLiteral("ID"))->SetAsFloat(idLog);
    insere.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
    insere.ParamByName(QStringLiteral("MOMENTO"))->SetAsDateTime(agora);
    insere.ParamByName(QStringLiteral("IDENTIFICADOR"))->SetAsString(identificador);
    insere.ParamByName(QStringLiteral("CHAVE"))->SetAsString(AChave);
    insere.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(estado.situacao);
    insere.ParamByName(QStringLiteral("ENVIO"))->SetAsString(AJsonEnvio);
    insere.ParamByName(QStringLiteral("RETORNO"))->SetAsString(AJsonRetorno);
    // Without a message of its own the row repeats the reply here, so a successful call shows the
    // service's text in MENSAGEM_RETORNO too.
    insere.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(AMensagem.isEmpty() ? AJsonRetorno : AMensagem);
    insere.ParamByName(QStringLiteral("RESOLVE"))->SetAsFloat(estado.resolve);
    insere.ExecSQL();

    // The pointer and last message stay as they were when this attempt replaced a pending one;
    // they move only when nothing older was waiting for this operation and key.
    if (!haviaPendentes) {
        data::Query ponteiro(Conexao.get());
        ponteiro.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :PONTEIRO, ULTIMA_MENSAGEM = :MENSAGEM\n"
            " WHERE ID_INTEGRACAO_RECURSO = :RECURSO"));
        ponteiro.ParamByName(QStringLiteral("PONTEIRO"))
            ->SetAsString(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        ponteiro.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(estado.ultimaMensagem);
        ponteiro.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
        ponteiro.ExecSQL();
    }
    // One commit after the last write covers the superseded rows, the new row and the pointer.
    Conexao->CommitAtOnce();
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const nlohmann::ordered_json& AJson,
                              int& AStatusCode, const QString& AMetodoLog, const QString& AJsonRetorno) {
    // The dump happens before the try block, so a document holding text that is not valid UTF-8
    // raises the JSON library's own exception, with nothing sent or logged.
    const QByteArray corpo = QByteArray::fromStdString(AJson.dump());
    const QString envio = QString::fromUtf8(corpo);

    data::Query api(Conexao.get());
    api.SQL().SetText(QStringLiteral(
        "SELECT URL, USUARIO, SENHA FROM VELDA_MAT.INTEGRACAO_API WHERE UPPER(NOME) = :NOME"));
    api.ParamByName(QStringLiteral("NOME"))->SetAsString(ANomeApi.toUpper());
    api.Open();
    // This exit comes before any request: it returns an error document, writes no log row and
    // leaves AStatusCode as the caller passed it.
    if (api.IsEmpty() || api.FieldByName(QStringLiteral("URL"))->IsNull())
        return RetornaJsonErro(QStringLiteral("URL API não informado."));
    QString url = api.FieldByName(QStringLiteral("URL"))->AsString();
    // Drops one trailing slash, so a base stored as "/v1/" and one stored as "/v1" give the same
    // address.
    if (url.endsWith(QLatin1Char('/'))) url.chop(1);

    net::RestClient cliente;
    cliente.baseUrl = url;
    cliente.authenticator = std::make_shared<net::HttpBasicAuthenticator>(
        api.FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed(),
        api.FieldByName(QStringLiteral("SENHA"))->AsString().trimmed());
    net::RestRequest pedido;
    pedido.resource = AServico;
    pedido.headers.append(qMakePair(QByteArray("Accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8")));
    pedido.headers.append(qMakePair(QByteArray("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)")));
    pedido.AddBody(corpo, "application/json; charset=UTF-8");

    QString resposta;
    try {
        // Only the first letter counts, so "I" and the word "insert" from RetornaOperacao both
        // become a POST.
        const QString letra = AOperacao.left(1).toUpper();
        if (letra == QLatin1String("I") || letra == QLatin1String("U") || letra == QLatin1String("D")) {
            pedido.method = letra == QLatin1String("I") ? "POST" : letra == QLatin1String("U") ? "PUT" : "DELETE";
            const net::HttpResponse r = cliente.Execute(pedido);
            AStatusCode = r.status;
            if (r.status >= 400) {
                // The service answered with an error: logged with its status, returned to the caller.
                const QString texto = r.Text();
                GravaLogIntegracao(AServico, AMetodoLog, ANomeApi, QString(), QString(), QString(), envio,
                                   Aid_integracao, AStatusCode);
                // A 403 without a body would hand the caller an empty string, so it gets an error
                // document in its place.
                if (r.status == 403 && texto.isEmpty())
                    return RetornaJsonErro(QStringLiteral("403 : Permissão negada"));
                return texto;
            }
            resposta = r.Text();
        }
        // The search text is 10 characters long with its quotes, which is the length replaced.
        // Only the first "mensagem" key is renamed, and this must precede the test for "message"
        // below.
        const int i = resposta.indexOf(QLatin1String("\"mensagem\""));
        if (i >= 0) resposta.replace(i, 10, QStringLiteral("\"message\""));
        // A plain text search, not a parse: it asks that both words occur somewhere in the reply.
        if (!resposta.contains(QLatin1String("status")) || !resposta.contains(QLatin1String("message")))
            throw EFalhaWebhook(kFormatoInvalido, 404, resposta);

        bool recusada = false;
        QString falha;
        QString resultado = resposta;
        if (AJsonRetorno == QLatin1String("N")) {
            // The false argument makes the parser return a discarded value for bad JSON instead of
            // throwing.
            const auto j = nlohmann::ordered_json::parse(resposta.toStdString(), nullptr, false);
            if (j.is_object() && j.contains("status")) {
                const auto& s = j["status"];
                // A status that is not a string is compared by its JSON text: the number 200
                // becomes "200", which is not "OK", and counts as a refusal.
                const QString status = s.is_string() ? QString::fromStdString(s.get<std::string>())
                                                     : QString::fromStdString(s.dump());
                if (status == QLatin1String("OK")) {
                    resultado = QStringLiteral("OK");
                } else {
                    recusada = true;
                    const auto m = j.find("message");
                    falha = m == j.end() ? QString()
                            : m->is_string() ? QString::fromStdString(m->get<std::string>())
                                             : QString::fromStdString(m->dump());
                }
            }
        }
        // One row per call: a refusal of the service is logged with the status it came with.
        GravaLogIntegracao(AServico, AMetodoLog, ANomeApi, QString(), falha, resposta, envio, Aid_integracao,
                           AStatusCode);
        // Thrown after the log row is written, and as a plain rtl::Exception, so neither catch
        // clause below logs it again.
        if (recusada) throw rtl::Exception(falha);
        return resultado;
    } catch (const EFalhaWebhook& e) {
        AStatusCode = e.status;
        GravaLogIntegracao(AServico, AMetodoLog, ANomeApi, QString(), e.Message(), e.resposta, envio,
                           Aid_integracao, e.status);
        throw rtl::Exception(e.Message());
    } catch (const net::ENetError& e) {
        // No reply at all: never a pass.
        AStatusCode = e.ConnectionRefused() ? 10061 : 404;
        GravaLogIntegracao(AServico, AMetodoLog, ANomeApi, QString(), QString(), RetornaJsonErro(e.Message()),
                           envio, Aid_integracao, AStatusCode);
        throw rtl::Exception(e.Message());
    }
}
