// VELDA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(item): an open receivable title for the item's slip
// (its company, value and dates, the customer of the item's title), kept on the item as
// SEQUENCIAL_TITULO_GERADO; returns the new title's key.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Registers, through a static object built at program start, one function that runs three steps on
// the caller's connection: draw a key, insert the title under it, then write the same key back to
// the item. The key ties the steps together, so it has to be drawn first.
const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", {in("P_ID_SERASA_PEFIN_ITEM")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 const QVariant titulo = c.selectValue(QStringLiteral("SELECT VELDA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
                 // Both statements below use exactly these two names, so one set of binds serves
                 // the insert and the update.
                 Binds b{{QStringLiteral("ITEM"), a[0]}, {QStringLiteral("TITULO"), titulo}};
                 // The LEFT JOIN keeps an item whose source title is absent: the row is still
                 // selected, with customer, bank and account null. The item's due date fills both
                 // the current and the original due date.
                 c.execute(QStringLiteral(
                               "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
                               "       CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,\n"
                               "       ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_INDICE, ORIGEM, MANUAL)\n"
                               "SELECT :TITULO, I.CODIGO_EMPRESA, I.CODIGO_EMPRESA, T.CODIGO_CLIENTE, I.NUMERO_TITULO, I.DATA_EMISSAO,\n"
                               "       I.DATA_VENCIMENTO, I.DATA_VENCIMENTO, I.VALOR_BOLETO, I.ID_ESPECIE_COBRANCA, T.CODIGO_BANCO,\n"
                               "       T.SEQUENCIAL_CONTA_CORRENTE, 1, 'D', 0\n"
                               "  FROM VELDA_FIN.SERASA_PEFIN_ITEM I\n"
                               "  LEFT JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER\n"
                               " WHERE I.ID_SERASA_PEFIN_ITEM = :ITEM"),
                           b);
                 // Runs after the insert, so the title row is written before the item refers to
                 // it.
                 c.execute(QStringLiteral("UPDATE VELDA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :TITULO "
                                          "WHERE ID_SERASA_PEFIN_ITEM = :ITEM"),
                           b);
                 return titulo;
             }),
};

}  // namespace
}  // namespace hostdb::routines
