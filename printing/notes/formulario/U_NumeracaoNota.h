#pragma once
// Form numbers of outgoing notes. The number of a company's next form is read under the exclusive lock
// of VELDA_MAT.NOTA_SAIDA_SEQUENCIA, so two workstations never take the same one; the post-print update
// writes it back and its COMMIT releases the lock. When no update follows (preview, a reprint, a refused
// note) the lock is released at once, nothing of the note having been written.

#include <QString>
#include <functional>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

namespace data {
class Database;
}

namespace formulario {

// Locks the sequence table in the session's transaction and returns the company's greatest number + 1;
// a company without a sequence row releases the lock and raises "Não existe sequência de nota fiscal
// para a empresa <code>."
// `marca` is the layout's tag comment of the number query ("/*PRG #6467*/"), if it has one.
double ProximoNumeroFormulario(data::Database& db, double empresa, const char* marca = nullptr);
// The same with the caller's refusal text for a company without a sequence row (%1: the company).
double ProximoNumeroFormulario(data::Database& db, double empresa, const QString& semSequencia,
                               const char* marca = nullptr);

// Ends the session's transaction holding the lock when no update follows it.
void LiberaNumeracao(data::Database& db);

// What a print run writes (numbers, notes marked printed, titles, NF-e records, the layouts' own COMMITs
// included) is held from the job's start until Fechar has handed the job over: Entregue() then commits it;
// a run that ends otherwise (the printer or folder refused the job, an exception) leaves it all undone.
class TGravacaoDoTrabalho {
  public:
    explicit TGravacaoDoTrabalho(data::Database& db);
    void Entregue() { retidas_.Commit(); }

  private:
    hostdb::Connection::CommitHold retidas_;
};

// A note refused while the run holds its writes (the sequence lock, the commits held for the job): the
// refusal's message waits until the run has resolved them, so that no box waits for the clerk while this
// session keeps every other workstation's save waiting. ExecutaComRecusa shows it and stops silently.
class ENotaRecusada : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ENotaRecusada"); }
};

// The refusal of a note: with the session's writes held, raises ENotaRecusada for the run to show once they
// are resolved; otherwise shows `texto` (information, OK) at once and stops silently.
[[noreturn]] void RecusaNota(data::Database& db, const QString& texto);

// Runs a print run (which holds its writes inside); a note it refused shows its message after the run's
// writes were committed or undone, then the run ends with the silent abort.
void ExecutaComRecusa(const std::function<void()>& corrida);

}  // namespace formulario
