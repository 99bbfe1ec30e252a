#pragma once
// The one wait of the screens that stand on the UI thread until an outside service is ready (the
// receipt consults of a transmitted batch, the pauses between calls of a service): a sleep behind a
// replaceable function, so tests record the waits instead of sleeping them.
//
//   rtl::Espera(5000);                                   // sleeps 5 s in the product
//   rtl::EsperaSubstituida gravador([&](int ms) { esperas << ms; });  // in a test, put back at scope end

#include <functional>

namespace rtl {

using FuncaoEspera = std::function<void(int milissegundos)>;

// Waits the given milliseconds (nothing for zero or less) through the current wait function.
void Espera(int milissegundos);

// The current wait function; the sleep unless a test replaced it.
FuncaoEspera FuncaoEsperaAtual();
// Replaces the wait function and returns the one it replaced; an empty function restores the sleep.
FuncaoEspera SubstituiEspera(FuncaoEspera nova);

// Replaces the wait for a scope and puts the previous one back when it ends.
class EsperaSubstituida {
  public:
    explicit EsperaSubstituida(FuncaoEspera nova) : anterior_(SubstituiEspera(std::move(nova))) {}
    ~EsperaSubstituida() { SubstituiEspera(anterior_); }
    EsperaSubstituida(const EsperaSubstituida&) = delete;
    EsperaSubstituida& operator=(const EsperaSubstituida&) = delete;

  private:
    FuncaoEspera anterior_;
};

}  // namespace rtl
