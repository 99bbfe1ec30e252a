// Export unit of ModNotasFiscais: its load and unload (DBSync and LibExit are the core's exports); the
// entry points and the print table are in ModNotasFiscais_Exportacoes.cpp.

#include "plugins/modnotasfiscais/ModNotasFiscais.h"

namespace {
CargaBiblioteca carga{ConjuntoNotasFiscais()};
}  // namespace
