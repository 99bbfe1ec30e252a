#pragma once
// One Ravex REST call of the trip-monitoring screen as ChamadaRavex runs it: the resource, the request, the
// reply test and the failure path of its operation. Shared by the trip, vehicle and route-planner units.

#include <functional>

#include <QString>

#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"

// ChamadaRavex's description of one call; the route planner's steps build it too.
struct TF_IntegracaoMonitoramentoViagens::TOperacaoRavex {
    enum TRecusa {
        rcDestaque,       // the highlighted "não encontrada" line, true
        rcVermelhoErro,   // the reply in red, the error flag set, true
        rcFalha,          // handled as a call failure
        rcVermelho,       // the reply in red, false
        rcVermelhoFalse,  // the reply in red only when "success" reads "false", true
        rcSilencio,       // no line, true
    };
    QString nome;       // the operation's own name for the pending record
    QString progresso;  // empty: the chain writes it
    QByteArray metodo;
    std::function<QString(const QString& url)> url;  // from the resource's URL
    QString corpo;
    QString sucesso;
    QString descricao;
    std::function<QString(const QString& resposta)> descricaoDe;  // instead of descricao, from the reply
    std::function<QString()> chave;
    std::function<void(const QString& dados)> grava;  // the writes of a successful reply, from its "data"
    QString campoDados = QStringLiteral("data");
    std::function<bool()> depois;                       // after the log record; false fails the operation
    TRecusa recusa;
    QString naoEncontrada;
    QString identificadorFalha;
    QString textoFalha;
    QString sufixoFalha;
    bool marcaErro;       // the error flag on a call failure and a failed check
    bool checagemAborta;  // a failed login or resource check ends the action
    bool falhaAborta = false;  // a call failure ends the action after its red line
    std::function<void()> recusada;  // run on an unsuccessful reply before its handling
};
