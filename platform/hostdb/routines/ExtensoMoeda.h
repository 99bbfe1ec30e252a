#pragma once
// What the amounts in words of other languages share (VELDA.EXTENSO_ESPANHOL, VELDA.EXTENSO_INGLES): the
// whole part of P_VALOR in the language's words, its cents as "<conector> NN/100" when there are any, and
// the name of the currency of P_CODIGO_INDICE (VELDA_FIN.INDICE), when one is given. A null value gives
// null.

#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {

Routine extensoMoeda(const char* nome, QString (*porExtenso)(qint64), const char* conector);

}  // namespace hostdb::routines
