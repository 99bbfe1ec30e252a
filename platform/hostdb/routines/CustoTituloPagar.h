#pragma once
// The cost lines of a payable title (VELDA_FIN.CUSTO_TITULO_PAGAR) as the apportioning routines write
// them: the title's lines are replaced by the given shares of its value, rounded to cents, the last line
// taking what the rounding left; a title not stored yet is left alone. Writes only; the caller's block
// commits.

#include <QVariant>
#include <vector>

namespace hostdb {
class Connection;
}

namespace hostdb::routines {

struct ParteCusto {
    QVariant empenho;
    QVariant objetoCusto;
    double peso = 0;  // the share: any weight, the shares are taken in proportion to their sum
};

void SubstituiCustosTituloPagar(Connection& c, const QVariant& titulo, const std::vector<ParteCusto>& partes,
                                const QString& origem);

}  // namespace hostdb::routines
