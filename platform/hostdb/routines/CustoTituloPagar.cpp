/*
 * Rewrites the cost lines of a payable title by reading its value, deleting its lines and
 * inserting one per share. The delete and the inserts belong together, so the caller should commit
 * only after the call returns.
 */
#include "platform/hostdb/routines/CustoTituloPagar.h"

#include <cmath>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"

namespace hostdb::routines {

void SubstituiCustosTituloPagar(Connection& c, const QVariant& titulo, const std::vector<ParteCusto>& partes,
                                const QString& origem) {
    Binds t{{QStringLiteral("TITULO"), titulo}};
    // NVL turns an empty VALOR into 0, so a null result means there is no such title, not a title
    // without value.
    const QVariant lido =
        c.selectValue(QStringLiteral("SELECT NVL(VALOR, 0) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"), t);
    // A title not stored yet has no lines to replace.
    if (!lido.isValid() || lido.isNull()) return;
    const double valor = lido.toDouble();
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"), t);
    double soma = 0;
    for (const ParteCusto& p : partes) soma += p.peso;
    // Also keeps the division below from a zero sum. The old lines are already deleted here, so a
    // call without shares or weight leaves the title with none.
    if (partes.empty() || soma == 0) return;
    double distribuido = 0;
    for (size_t i = 0; i < partes.size(); ++i) {
        // With 100.00 and weights 1, 1, 1 the first two lines get 33.33 and the last 100 - 66.66 =
        // 33.34, so the lines add up to the title's value. Rounding the remainder removes
        // floating-point residue.
        const double parte = i + 1 == partes.size() ? std::round((valor - distribuido) * 100) / 100
                                                    : std::round(valor * partes[i].peso / soma * 100) / 100;
        distribuido += parte;
        Binds b{{QStringLiteral("TITULO"), titulo},
                {QStringLiteral("EMPENHO"), partes[i].empenho},
                {QStringLiteral("OBJETO"), partes[i].objetoCusto},
                {QStringLiteral("VALOR"), parte},
                {QStringLiteral("ORIGEM"), origem}};
        c.execute(QStringLiteral("INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
                                 "SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)\n"
                                 "VALUES (VELDA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :TITULO, :EMPENHO, :OBJETO, "
                                 ":VALOR, :ORIGEM)"),
                  b);
    }
}

}  // namespace hostdb::routines
