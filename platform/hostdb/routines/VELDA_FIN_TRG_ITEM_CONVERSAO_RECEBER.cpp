// The trigger of VELDA_FIN.ITEM_CONVERSAO_RECEBER that settles the origin titles of a settlement by
// conversion (a conversion with its client, as the settlement screen records it): each origin item
// has a RECEBIMENTO_FATURA of its title, gross and net the title's open value, on the conversion's
// date, with the lowest receiving type of kind "V"; the row goes with its item. The complementary
// slip's conversions (no client) settle nothing.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

void acertaRecebimentos(Connection& c) {
    c.execute(QStringLiteral(
        "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
        "TIPO, DATA,\n"
        "  VALOR_BRUTO, VALOR_LIQUIDO, USUARIO, CODIGO_TIPO_BAIXA, SEQUENCIAL_ITEM_CONVERSAO)\n"
        "SELECT VELDA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, I.SEQUENCIAL_TITULO_ORIGEM, 'V', "
        "TRUNC(C.DATA_CONVERSAO),\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(I.SEQUENCIAL_TITULO_ORIGEM),\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(I.SEQUENCIAL_TITULO_ORIGEM), USER,\n"
        "       (SELECT MIN(B.CODIGO_TIPO_BAIXA) FROM VELDA_FIN.TIPO_BAIXA B WHERE B.TIPO = 'V' AND "
        "B.RECEBER = 1),\n"
        "       I.SEQUENCIAL_ITEM_CONVERSAO\n"
        "  FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "  JOIN VELDA_FIN.CONVERSAO_RECEBER C ON C.SEQUENCIAL_CONVERSAO_RECEBER = "
        "I.SEQUENCIAL_CONVERSAO_RECEBER\n"
        " WHERE C.CODIGO_CLIENTE IS NOT NULL AND I.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
        "                    WHERE F.SEQUENCIAL_ITEM_CONVERSAO = I.SEQUENCIAL_ITEM_CONVERSAO)"));
    c.execute(
        QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_FATURA\n"
                       " WHERE SEQUENCIAL_ITEM_CONVERSAO IS NOT NULL\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER I\n"
                       "                    WHERE I.SEQUENCIAL_ITEM_CONVERSAO = "
                       "VELDA_FIN.RECEBIMENTO_FATURA.SEQUENCIAL_ITEM_CONVERSAO)"));
}

struct Registra {
    Registra() {
        TriggerRegistry::instance().add(QStringLiteral("VELDA_FIN.ITEM_CONVERSAO_RECEBER"),
                                        acertaRecebimentos);
    }
} registra;

}  // namespace
}  // namespace hostdb::routines
