#include "finance/receivables/U_BoletoHomologado.h"

#include "core/U_VELDA.h"

// The core keeps the one certification check (and its warning) every slip print goes through.
bool BoletoHomologado(const QString& conta, int avisa, const QVariant& especie, const QVariant& contaCorrente) {
    return BoletoHomologadoGate(conta, avisa, especie, contaCorrente);
}
