#pragma once
// TReclassificacao: the reclassification webhook of the CorvanaWebhooks integration. The invoicing
// creates one per call, posts the loading list's reclassification and frees it.
//
// In this build the post is not sent anywhere: the answer is "OK" unless a calling screen's test has
// set Resposta, which also sees the arguments.

#include <QString>
#include <functional>

class TReclassificacao {
  public:
    void Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao, QString& resultado,
                              const QString& AJsonRetorno, const QString& ATipoReclassificacao);

    using TResposta = std::function<QString(const QString& id, const QString& operacao, const QString& jsonRetorno,
                                            const QString& tipo)>;
    static TResposta& Resposta();
};
