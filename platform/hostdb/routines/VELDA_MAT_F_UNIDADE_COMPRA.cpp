// VELDA_MAT.F_UNIDADE_COMPRA(note, material): the default purchase unit of a material on an incoming
// note. Here the material's own unit; Null for an unknown material.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.F_UNIDADE_COMPRA", {in("SEQUENCIAL_NOTA_ENTRADA#"), in("CODIGO_MATERIAL#")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[1].isValid() || a[1].isNull()) return QVariant();
                 Binds b{{QStringLiteral("MATERIAL"), a[1]}};
                 return c.selectValue(QStringLiteral("SELECT MIN(UNIDADE_MEDIDA) FROM VELDA_MAT.MATERIAL "
                                                     "WHERE CODIGO_MATERIAL = :MATERIAL"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
