// VELDA_VEN.PKG_CONDICAO_DESCONTO: the discounts a commercial agreement fixes for an order, and their
// maxima, each for (company, representative, client, charge species, payment condition). The most
// specific agreement counts (a Null column of an agreement matches anything); none gives 0.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Builds the body shared by the six routines: each differs only in the column it reads from the
// agreement that wins. Every call searches the agreements afresh with the same filter and order,
// so the same arguments lead a discount and its maximum through the same ranking.
std::function<QVariant(Connection&, RoutineArgs&)> desconto(const QString& coluna) {
    // The column name is captured by value because the lambda outlives the temporary string passed
    // in.
    return [coluna](Connection& c, RoutineArgs& a) -> QVariant {
        // These positions follow the order of argumentos(); change both together.
        Binds b{{QStringLiteral("EMPRESA"), a[0]},
                {QStringLiteral("REPRESENTANTE"), a[1]},
                {QStringLiteral("CLIENTE"), a[2]},
                {QStringLiteral("ESPECIE"), a[3]},
                {QStringLiteral("CONDICAO"), a[4]}};
        // The sort sits in the inner query because Oracle numbers rows before sorting them. The
        // filter leaves each column either Null or equal to its argument, so the order only puts
        // filled columns ahead of Null ones, client first: an agreement for client 7 alone beats
        // one for representative 3 and company 1. NULLS LAST is needed, as Oracle's descending
        // order puts Nulls first.
        const QVariant v = c.selectValue(
            QStringLiteral("SELECT NVL(") + coluna +
                QStringLiteral(
                    ", 0) FROM (SELECT D.* FROM VELDA_VEN.CONDICAO_DESCONTO D\n"
                    " WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :EMPRESA)\n"
                    "   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :REPRESENTANTE)\n"
                    "   AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :CLIENTE)\n"
                    "   AND (D.SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR D.SEQUENCIAL_ESPECIE_COBRANCA = "
                    ":ESPECIE)\n"
                    "   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = "
                    ":CONDICAO)\n"
                    " ORDER BY D.CODIGO_CLIENTE DESC NULLS LAST, D.CODIGO_REPRESENTANTE DESC NULLS LAST,\n"
                    "          D.CODIGO_EMPRESA DESC NULLS LAST, D.SEQUENCIAL_ESPECIE_COBRANCA DESC NULLS "
                    "LAST,\n"
                    "          D.SEQUENCIAL_CONDICAO_PAGAMENTO DESC NULLS LAST) WHERE ROWNUM = 1"),
            b);
        // Covers the case of no matching agreement, where NVL has no row to work on. A winning
        // agreement with a Null discount gives 0 too; the next one isn't tried.
        return v.isValid() && !v.isNull() ? v : QVariant(0);
    };
}

std::vector<RoutineParam> argumentos() {
    return {in("P_CODIGO_EMPRESA"), in("P_CODIGO_REPRESENTANTE"), in("P_CODIGO_CLIENTE"),
            in("P_ID_ESPECIE_COBRANCA"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO")};
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL", argumentos(),
             desconto("DESCONTO_PROMOCIONAL")),
    function("VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE", argumentos(),
             desconto("DESCONTO_PROMOCIONAL_ATE")),
    function("VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL", argumentos(),
             desconto("DESCONTO_ESPECIAL")),
    function("VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE", argumentos(),
             desconto("DESCONTO_ESPECIAL_ATE")),
    function("VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO", argumentos(),
             desconto("DESCONTO_FINANCEIRO")),
    function("VELDA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE", argumentos(),
             desconto("DESCONTO_FINANCEIRO_ATE")),
};

}  // namespace
}  // namespace hostdb::routines
