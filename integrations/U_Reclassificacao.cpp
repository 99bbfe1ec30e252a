/*
 * Answers from the settable responder or with "OK"; no post is made.
 */
#include "integrations/U_Reclassificacao.h"

TReclassificacao::TResposta& TReclassificacao::Resposta() {
    static TResposta resposta;
    return resposta;
}

void TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                            QString& resultado, const QString& AJsonRetorno,
                                            const QString& ATipoReclassificacao) {
    // The responder is tested first because calling an empty std::function throws
    // std::bad_function_call.
    resultado = Resposta() ? Resposta()(AId_Reclassificacao, AOperacao, AJsonRetorno, ATipoReclassificacao)
                           : QStringLiteral("OK");
}
