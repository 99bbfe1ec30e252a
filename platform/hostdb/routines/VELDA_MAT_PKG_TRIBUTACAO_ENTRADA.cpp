// VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(note): the note's automatic tax lines, one per
// distinct nature of operation (CFOP) of its items, with the sums of their ICMS base and value, ORIGEM
// 'A'. The automatic lines of the note are replaced; typed lines stay. Each call is recorded
// (kGeraTributacaoItemChamadas); kFalhaGeraTributacaoItem makes it fail once its writes are done.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kGeraTributacaoItemChamadas).toList();
                  chamadas << a[0];
                  c.packageState(kGeraTributacaoItemChamadas) = chamadas;
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA "
                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ORIGEM = 'A'"),
                            b);
                  c.execute(QStringLiteral(
                                "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                                "SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO, "
                                "ORIGEM)\n"
                                "SELECT (SELECT NVL(MAX(SEQUENCIAL_TRIBUTACAO_ENTRADA), 0) FROM "
                                "VELDA_MAT.TRIBUTACAO_ENTRADA) + ROW_NUMBER() OVER (ORDER BY CODIGO_NATUREZA_OPERACAO), "
                                ":NOTA, CODIGO_NATUREZA_OPERACAO, BASE, VALOR, 'A'\n"
                                "  FROM (SELECT CODIGO_NATUREZA_OPERACAO, SUM(NVL(BASE_CALCULO, 0)) BASE, "
                                "SUM(NVL(VALOR_ICMS_NFE, 0)) VALOR\n"
                                "          FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                "         GROUP BY CODIGO_NATUREZA_OPERACAO)"),
                            b);
                  const QString falha = c.packageState(kFalhaGeraTributacaoItem).toString();
                  if (!falha.isEmpty()) RaiseApplicationError(-20001, falha);
              }),
};

}  // namespace
}  // namespace hostdb::routines
