#pragma once
// The SOAP trip service of the "R" monitoring layout (Ravex): a loading list's trip, with its deliveries,
// their notes and the notes' items, is sent (EnviaViagemRavex) or its sent trip cancelled
// (CancelaViagemRavex) with the company's parameters (VELDA_VEN.PARAMETROS); with the record flag the
// loading list keeps the exchange's XML copies and its monitoring state. ExibeLogRavex writes a line of
// the caller's progress log.

#include <QString>

#include "platform/ui/Graphics.h"

namespace ui {
class RichEdit;
}

// The service's operations; the XML copies name their operation element after them.
enum class TServico { ImportarViagem = 0, CancelarViagem = 1 };

// Protocol above 0: the service accepted the trip. The message is for the caller to show either way.
void EnviaViagemRavex(QString& xmlEnvio, QString& xmlRetorno, int& protocolo, QString& mensagem, int grava,
                      double sequencialRomaneio, int codigoEmpresa);
// identificador is the loading-list number; cnpj goes to the service as given.
void CancelaViagemRavex(int idViagem, const QString& identificador, const QString& cnpj, QString& mensagem, int grava,
                        int& protocolo, QString& xmlRetorno, int codigoEmpresa);
void ExibeLogRavex(ui::RichEdit* memo, const QString& texto, ui::TColor cor);
