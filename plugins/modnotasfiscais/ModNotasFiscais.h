#pragma once
// ModNotasFiscais' start-up set: the three lookup dialogs of the core, the lookup dialog over the
// second data-access layer, the error dialog and the data module, created in this order at load and
// freed in the same order by LibExit.

#include "core/U_Biblioteca.h"

ConjuntoDaCarga ConjuntoNotasFiscais();
