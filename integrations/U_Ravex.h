#pragma once
// The trip-monitoring web service of the "R" layout (Ravex): a loading list's trip is sent, or its sent
// trip cancelled, with the company's monitoring parameters (VELDA_VEN.PARAMETROS); ExibeLogRavex writes
// a line of the caller's progress log.
//
// In this build nothing is sent anywhere: the service's answer comes from Resposta, which a calling
// screen's test sets (a code of 0 or less is a refusal, with its message); unset, every call succeeds
// with protocol 1 + the loading list. With the store flag the loading list's monitoring status is
// written as the real client writes it ("A" sent with its protocol, "C" cancelled).

#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "platform/ui/Graphics.h"

namespace ui {
class RichEdit;
}

void EnviaViagemRavex(QString& xmlEnvio, QString& xmlRetorno, int& codigo, QString& mensagem, int grava,
                      double sequencialRomaneio, int codigoEmpresa);
void CancelaViagemRavex(int protocolo, const QString& sequencialRomaneio, const QString& motivo, QString& mensagem,
                        int grava, int& codigo, QString& retorno, int codigoEmpresa);
void ExibeLogRavex(ui::RichEdit* memo, const QString& texto, ui::TColor cor);

struct TChamadaRavex {
    QString operacao;  // "Envia" or "Cancela"
    QString romaneio;
    int protocolo = 0;
    QString motivo;
    int empresa = 0;
};
std::vector<TChamadaRavex>& ChamadasRavex();
using TRespostaRavex = std::function<int(const TChamadaRavex& chamada, QString& mensagem)>;
TRespostaRavex& RespostaRavex();
