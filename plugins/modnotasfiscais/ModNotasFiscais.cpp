// Export unit of ModNotasFiscais: the C entry points the host calls (LibExit is the core's).
// Ex_F_NotasFiscais comes with the fiscal-notes screen.

#include <cstdint>

#include "core/U_Biblioteca.h"
#include "platform/host/PluginAbi.h"

namespace {
// The library's load-time body when the host loads it; what the application object still holds of
// the library is freed when the host unloads it.
struct Carga {
    Carga() { InicializaBiblioteca(); }
    ~Carga() { FinalizaBiblioteca(); }
} carga;
}  // namespace

extern "C" {

void DBSync(int32_t, void* handle, int32_t) {
    DBSync(handle ? *static_cast<host::SessionHandle*>(handle) : host::SessionHandle());
}

}  // extern "C"
