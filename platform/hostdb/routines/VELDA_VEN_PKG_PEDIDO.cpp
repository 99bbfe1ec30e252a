// VELDA_VEN.PKG_PEDIDO: cancelling an invoiced outgoing note of an order (none of it commits: the calling
// screen does) and the due dates a payment condition gives.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (date, condition, company): the instalments' due dates from the date, "dd/mm/yyyy" joined by " / ";
// Null without a date.
QVariant vencimentoTitulos(Connection& c, RoutineArgs& a) {
    if (!a[0].isValid() || a[0].isNull()) return {};
    const QDate base = a[0].toDateTime().date();
    auto st = c.prepare(QStringLiteral("SELECT NVL(DIAS, 0) FROM VELDA_VEN.PARCELA_CONDICAO "
                                       "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO ORDER BY PARCELA"));
    st->bind(QStringLiteral("CONDICAO"), a[1]);
    st->execute();
    QStringList datas;
    while (st->next()) datas << base.addDays(st->value(0).toInt()).toString(QStringLiteral("dd/MM/yyyy"));
    return datas.join(QStringLiteral(" / "));
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS",
             {in("P_DATA"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_CODIGO_EMPRESA")}, vencimentoTitulos),
    // The printed note ('I') of the order goes to 'C'; with P_REIMPRIMIR_NOTA 1 a copy of its header
    // under a new key waits in 'G' to be printed again. Any other note is refused.
    procedure("VELDA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA",
              {in("P_SEQUENCIAL_PEDIDO"), in("P_SEQUENCIAL_NOTA_SAIDA"), inDefault("P_REIMPRIMIR_NOTA", 0)},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("PEDIDO"), a[0]}, {QStringLiteral("NOTA"), a[1]}};
                  const QVariant situacao = c.selectValue(
                      QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                     "AND SEQUENCIAL_PEDIDO = :PEDIDO"),
                      b);
                  if (situacao.toString() != QLatin1String("I"))
                      RaiseApplicationError(-20001, QStringLiteral("Somente notas impressas podem ser canceladas."));
                  c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C' "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                            b);
                  if (a[2].toInt() != 1) return;
                  b.set(QStringLiteral("NOVA"),
                        c.selectValue(QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) + 1 "
                                                     "FROM VELDA_MAT.NOTA_SAIDA")));
                  c.execute(
                      QStringLiteral(
                          "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                          "SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, "
                          "CODIGO_CLIENTE, ORIGEM, SITUACAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, "
                          "ESPECIE_VOLUMES, MARCA, PESO_LIQUIDO, PESO_BRUTO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, "
                          "FRETE, OBSERVACOES, OBSERVACOES_CORPO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                          "SEQUENCIAL_CONDICAO_PAGAMENTO, ALIQUOTA_FRETE) "
                          "SELECT :NOVA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, "
                          "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORIGEM, 'G', TOTAL_PRODUTOS, "
                          "VALOR_TOTAL, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, PESO_LIQUIDO, PESO_BRUTO, "
                          "SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, OBSERVACOES, OBSERVACOES_CORPO, "
                          "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ALIQUOTA_FRETE "
                          "FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                      b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
