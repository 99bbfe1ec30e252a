// VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies the accounting integration found in the
// session, written into VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO for the report and then forgotten.

#include <QVariantList>
#include <QVariantMap>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {

// Findings gather in the connection's package state as a list of maps, one for each finding, until
// the accounting routines deal with them. GRAVA_INCONSISTENCIA inserts a table row for each map
// but leaves the list as it is, and ZERA_INCONSISTENCIA empties it, so the report's rows are
// written before the list is cleared. The map keys filled here are the ones gravaInconsistencia
// reads back, so a key must change in both places.
void addPendingInconsistency(Connection& connection, const InconsistenciaContabil& row) {
    // A reference, so that the assignment at the end reaches the connection's own state. A state
    // not set yet reads as an empty list.
    QVariant& state = connection.packageState(kInconsistenciasPendentes);
    QVariantList list = state.toList();
    list.append(QVariantMap{{QStringLiteral("CODIGO_EMPRESA"), row.codigoEmpresa},
                            {QStringLiteral("DATA"), row.data},
                            {QStringLiteral("CHAVE"), row.chave},
                            {QStringLiteral("ESPECIE"), row.especie},
                            {QStringLiteral("DOCUMENTO"), row.documento},
                            {QStringLiteral("DESCRICAO_ERRO"), row.descricaoErro}});
    // The append changed only a copy of the list; without this the new finding would be lost.
    state = list;
}

namespace {

void gravaInconsistencia(Connection& c, RoutineArgs&) {
    // With nothing pending the list is empty and no row is inserted.
    const QVariantList pending = c.packageState(kInconsistenciasPendentes).toList();
    for (const QVariant& item : pending) {
        const QVariantMap row = item.toMap();
        Binds binds;
        binds.set(QStringLiteral("CODIGO_EMPRESA"), row.value(QStringLiteral("CODIGO_EMPRESA")),
                  BindType::Float);
        const QDateTime data = row.value(QStringLiteral("DATA")).toDateTime();
        // An invalid date is bound as null, which lets NVL in the insert put the server's current
        // time in its place.
        binds.set(QStringLiteral("DATA"), data.isValid() ? QVariant(data) : QVariant(), BindType::DateTime);
        binds.set(QStringLiteral("CHAVE"), row.value(QStringLiteral("CHAVE")), BindType::String);
        binds.set(QStringLiteral("ESPECIE"), row.value(QStringLiteral("ESPECIE")), BindType::String);
        binds.set(QStringLiteral("DOCUMENTO"), row.value(QStringLiteral("DOCUMENTO")), BindType::String);
        binds.set(QStringLiteral("DESCRICAO_ERRO"), row.value(QStringLiteral("DESCRICAO_ERRO")),
                  BindType::String);
        c.execute(QStringLiteral("INSERT INTO VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                 "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                 "VALUES (:CODIGO_EMPRESA, NVL(:DATA, SYSDATE), :CHAVE, :ESPECIE, "
                                 ":DOCUMENTO, :DESCRICAO_ERRO)"),
                  binds);
    }
}

const RoutineRegistrar registrar{
    procedure("VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}, gravaInconsistencia),
    procedure("VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {},
              [](Connection& c, RoutineArgs&) { c.packageState(kInconsistenciasPendentes) = QVariant(); }),
};

}  // namespace
}  // namespace hostdb::routines
