// VELDA.PKG_VELDA: the session's current company and user, and the user's rights on the current screen.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb::routines {

// Holds the current company, the current user and three screen refusal flags in the connection's
// package state, and offers them as routines. The company and the user are set by routines of
// their own. The flags have only getters here, so they change through setScreenRights, which
// overwrites all three together.
void setScreenRights(Connection& connection, const QVariant& noInsert, const QVariant& noUpdate,
                     const QVariant& noDelete) {
    connection.packageState(kNoInsert) = noInsert;
    connection.packageState(kNoUpdate) = noUpdate;
    connection.packageState(kNoDelete) = noDelete;
}

namespace {

// Returns a copy, so a routine's result can't alter the stored value.
QVariant stateOf(Connection& c, const QString& key) {
    return c.packageState(key);
}

const RoutineRegistrar registrar{
    function("VELDA.PKG_VELDA.GET_EMPRESA", {},
             [](Connection& c, RoutineArgs&) { return stateOf(c, kEmpresaAtual); }),
    procedure("VELDA.PKG_VELDA.SET_EMPRESA", {in("P_EMPRESA")},
              [](Connection& c, RoutineArgs& a) {
                  // The parameter is a NUMBER: a text is converted as Oracle converts it.
                  QVariant v = a[0];
                  // Text is trimmed and read with a decimal point whatever the locale: " 12 "
                  // gives 12, while "1,5", "abc" or an empty text raises ORA-06502 before the
                  // state is touched.
                  if (v.isValid() && v.typeId() == QMetaType::QString) {
                      bool ok = false;
                      const double d = v.toString().trimmed().toDouble(&ok);
                      if (!ok)
                          throw rtl::EDBEngineError(
                              6502, QStringLiteral("ORA-06502: PL/SQL: numeric or value error: character to "
                                                   "number conversion error"));
                      v = d;
                  }
                  // Companies are kept as 64-bit whole numbers, halves rounded away from zero (2.5
                  // becomes 3). An invalid variant skips both conversions and is stored as it is.
                  if (v.isValid() && v.typeId() != QMetaType::LongLong) v = qlonglong(qRound64(v.toDouble()));
                  c.packageState(kEmpresaAtual) = v;
              }),
    procedure("VELDA.PKG_VELDA.SET_USUARIO", {in("P_USUARIO")},
              [](Connection& c, RoutineArgs& a) { c.packageState(kUsuarioAtual) = a[0]; }),
    function("VELDA.PKG_VELDA.GET_NO_INSERT", {},
             [](Connection& c, RoutineArgs&) { return stateOf(c, kNoInsert); }),
    function("VELDA.PKG_VELDA.GET_NO_UPDATE", {},
             [](Connection& c, RoutineArgs&) { return stateOf(c, kNoUpdate); }),
    function("VELDA.PKG_VELDA.GET_NO_DELETE", {},
             [](Connection& c, RoutineArgs&) { return stateOf(c, kNoDelete); }),
};

}  // namespace
}  // namespace hostdb::routines
