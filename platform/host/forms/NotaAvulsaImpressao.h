#pragma once
// TNotaAvulsaImpressao: what the stand-alone-note screen lends the service-note layout, the notes of
// VELDA.CLAUSULA_IN key 3, their service items and their ISS lines, with the screen's SQL. The library's
// TF_Nota_Avulsa and the host's own stand-alone-note screen are both built on it, so the layout the host
// calls with its screen reads the same members as with the library's.

#include "platform/data/Query.h"

namespace data {
class Database;
}

class TNotaAvulsaImpressao {
  public:
    // Stand-alone notes (ORIGEM 'M') of key 3, in the order the database returns them.
    data::Query Q_NotaSaida;
    // Parameter SEQUENCIAL_NOTA_SAIDA: the note's service items in item order.
    data::Query Q_Itens;
    // Parameter SEQUENCIAL_NOTA_SAIDA: the note's ISS lines (tax type 11, taxation type 1).
    data::Query Q_Tributacao;

  protected:
    // db: the session of the screen that holds them.
    explicit TNotaAvulsaImpressao(data::Database* db);
    // Only the screens built on it are freed; never through a pointer to this part.
    ~TNotaAvulsaImpressao();
    TNotaAvulsaImpressao(const TNotaAvulsaImpressao&) = delete;
    TNotaAvulsaImpressao& operator=(const TNotaAvulsaImpressao&) = delete;
};
