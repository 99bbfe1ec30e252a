/*
 * Holds the console's shared vocabulary and JSON helpers: it maps HTTP statuses and operation
 * letters to the words stored in the log, builds error documents and finds a field inside a reply.
 * The functions keep no state. A field lookup parses the text and then walks it depth first
 * through procura.
 */
#include "integrations/console/U_IntegracaoConsole.h"

#include <nlohmann/json.hpp>

// For example, 204 is concluded, 404 is pending on the client, 503 pending on the server, and 422
// or 0 falls through to ERRO DESCONHECIDO. The last value is 0 only for the 2xx range and is
// stored as RESOLVE_INTEGRACAO.
TEstadoIntegracao EstadoIntegracao(int status) {
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), QStringLiteral("Integração com pendências"), 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), QStringLiteral("Integração com pendências"), 1};
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"),
                1};
    return {QStringLiteral("ERRO DESCONHECIDO"), QStringLiteral("Integração com pendências"), 1};
}

QString PalavraOperacao(const QString& letra) {
    const QString l = letra.left(1).toUpper();
    if (l == QLatin1String("I")) return QStringLiteral("INCLUSÃO");
    if (l == QLatin1String("U")) return QStringLiteral("ALTERAÇÃO");
    if (l == QLatin1String("G")) return QStringLiteral("CONSULTA");
    if (l == QLatin1String("D")) return QStringLiteral("EXCLUSÃO");
    return QStringLiteral("PATCH");
}

// Reduces the operation to three words, so G and empty text also give "update".
QString RetornaOperacao(const QString& AOperacao) {
    const QString l = AOperacao.left(1).toUpper();
    if (l == QLatin1String("D")) return QStringLiteral("delete");
    if (l == QLatin1String("I")) return QStringLiteral("insert");
    return QStringLiteral("update");
}

// errorCode is a constant, not the HTTP status, which RequestJson delivers separately in
// AStatusCode.
QString RetornaJsonErro(const QString& mensagem) {
    nlohmann::ordered_json j;
    j["errorCode"] = "404";
    j["status"] = "Erro";
    j["message"] = mensagem.toStdString();
    return QString::fromStdString(j.dump());
}

namespace {

// Returns the first scalar with that key in document order, or nullptr. Only the first element of
// an array is searched, and a key whose value is an object or array is entered but never matched
// itself. In {"a":{"id":1},"id":2} a search for "id" gives 1. The pointer refers into the document
// passed in, which must outlive it.
const nlohmann::ordered_json* procura(const nlohmann::ordered_json& j, const QString& chave) {
    if (j.is_array()) return j.empty() ? nullptr : procura(j.front(), chave);
    if (!j.is_object()) return nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_object() || v.is_array()) {
            if (auto* achou = procura(v, chave)) return achou;
        } else if (QString::fromStdString(it.key()).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            return &v;
        }
    }
    return nullptr;
}

}  // namespace

QString getCamposJsonString(const QString& json, const QString& chave) {
    // The reply is read as 7-bit text, as the parser of the console's clients does.
    QString texto = json;
    for (QChar& c : texto)
        if (c.unicode() > 127) c = QLatin1Char('?');
    // Parsing runs without exceptions, so malformed text, like a reply whose root is not an
    // object, gives an empty string.
    const auto j = nlohmann::ordered_json::parse(texto.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {};
    const auto* v = procura(j, chave);
    // A null found first ends the search with an empty string, even if a later field of that name
    // has a value.
    if (!v || v->is_null()) return {};
    // Strings come back without quotes and other scalars as their JSON text, so 7 gives "7" and
    // true gives "true".
    return v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(v->dump());
}
