#pragma once
// SafeTrace beef traceability: the traceability data of a loading list goes to the service
// (EnviaSafeTrace), which records the send in VELDA_VEN.SAFETRACE; ExibeLogSafeTrace writes a line of
// the caller's progress log.
//
// In this build nothing is sent anywhere: Falha, when a test sets it, gives the service's error for a
// loading list, which is raised as the real library raises it.

#include <QList>
#include <QString>
#include <functional>

#include "platform/ui/Graphics.h"

namespace ui {
class RichEdit;
}

void EnviaSafeTrace(QString& retorno, int flag, double sequencialRomaneio, int codigoEmpresa);
void ExibeLogSafeTrace(ui::RichEdit* memo, const QString& texto, ui::TColor cor);

QList<double>& EnviosSafeTrace();
using TFalhaSafeTrace = std::function<QString(double romaneio)>;
TFalhaSafeTrace& FalhaSafeTrace();
