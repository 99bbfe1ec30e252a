/*
 * Records a loading list's send in memory and in the database, or raises the failure that the
 * settable hook returns for it.
 */
#include "integrations/U_SafeTrace.h"

#include "core/U_DataModule_Library.h"
#include "integrations/monitoring/U_IntegracaoMonitoramento.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"

QList<double>& EnviosSafeTrace() {
    static QList<double> envios;
    return envios;
}

TFalhaSafeTrace& FalhaSafeTrace() {
    static TFalhaSafeTrace falha;
    return falha;
}

// An empty text from the hook means success. A failure is thrown before the list and the INSERT
// are touched, so a refused loading list leaves no record of a send, and retorno keeps the
// caller's value.
void EnviaSafeTrace(QString& retorno, int, double sequencialRomaneio, int codigoEmpresa) {
    const QString falha = FalhaSafeTrace() ? FalhaSafeTrace()(sequencialRomaneio) : QString();
    if (!falha.isEmpty()) throw rtl::Exception(falha);
    EnviosSafeTrace() << sequencialRomaneio;
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("INSERT INTO VELDA_VEN.SAFETRACE (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, STATUS, DATA)\n"
                               "VALUES (:ROMANEIO, :EMPRESA, 'E', SYSDATE)"));
    Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(sequencialRomaneio);
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(codigoEmpresa);
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
    retorno = QStringLiteral("XML enviado.");
}

void ExibeLogSafeTrace(ui::RichEdit* memo, const QString& texto, ui::TColor cor) {
    ExibeLogRavex(memo, texto, cor);
}
