// VELDA_FIS.PKG_TRIBUTACAO_SAIDA: output tax lines of outgoing notes.
// GERA_TRIBUTACAO_NOTA_AVULSA(note): the generated lines (ORIGEM "A") of a typed note are made again,
// one ICMS line per service item of the note; typed lines stay.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  if (!a[0].isValid()) RaiseApplicationError(-20001, QStringLiteral("Nota não informada."));
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND ORIGEM = 'A'"),
                            b);
                  const int itens =
                      c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                                    b)
                          .toInt();
                  for (int i = 0; i < itens; ++i)
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, "
                                    "SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, ORIGEM)\n"
                                    "SELECT NVL(MAX(SEQUENCIAL_TRIBUTACAO_SAIDA), 0) + 1, :NOTA, 1, 'A' "
                                    "FROM VELDA_FIS.TRIBUTACAO_SAIDA"),
                                b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
