#pragma once
// What the integration console's clients share: the operation letters, the state a call's HTTP status
// gives its log row, the error document and the search of a pair in a JSON reply.

#include <QString>

struct TEstadoIntegracao {
    QString situacao;        // SITUACAO of the log row
    QString ultimaMensagem;  // ULTIMA_MENSAGEM of the resource
    int resolve = 1;         // RESOLVE_INTEGRACAO
};

// 200-299 done; 300-414 client side; 500-511 server side; 10061 refused; anything else unknown.
TEstadoIntegracao EstadoIntegracao(int status);
// The log word of an operation letter: "INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO" or "PATCH".
QString PalavraOperacao(const QString& letra);
// "delete" for "D", "insert" for "I", "update" for any other letter.
QString RetornaOperacao(const QString& AOperacao);
// {"errorCode":"404","status":"Erro","message":mensagem}
QString RetornaJsonErro(const QString& mensagem);
// The value of the first pair named chave (case-insensitive, key trimmed) anywhere in the JSON object,
// depth-first in pair order, only the first element of an array searched; empty when none or the text
// is not JSON.
QString getCamposJsonString(const QString& json, const QString& chave);
