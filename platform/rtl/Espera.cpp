/*
 * Routes waits through one process-wide replaceable function, held in a static local that is
 * created on first use and starts as a thread sleep.
 */
#include "platform/rtl/Espera.h"

#include <QThread>

namespace rtl {

namespace {

void Dorme(int milissegundos) {
    QThread::msleep(static_cast<unsigned long>(milissegundos));
}

FuncaoEspera& Atual() {
    static FuncaoEspera funcao = Dorme;
    return funcao;
}

}  // namespace

void Espera(int milissegundos) {
    if (milissegundos <= 0) return;
    Atual()(milissegundos);
}

FuncaoEspera FuncaoEsperaAtual() {
    return Atual();
}

FuncaoEspera SubstituiEspera(FuncaoEspera nova) {
    FuncaoEspera anterior = Atual();
    // The old function was copied above, before this overwrites it.
    Atual() = nova ? std::move(nova) : FuncaoEspera(Dorme);
    return anterior;
}

}  // namespace rtl
