// Export unit of ModNotasFiscais: its load and unload (DBSync and LibExit are the core's exports).
// Ex_F_NotasFiscais comes with the fiscal-notes screen.

#include "core/U_Biblioteca.h"

namespace {
CargaBiblioteca carga;
}  // namespace
