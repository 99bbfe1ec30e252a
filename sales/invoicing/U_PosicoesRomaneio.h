#pragma once
// The positions of an existing loading list held under the installation's write lock from the read of
// its highest position until the orders added to it are written: each write's own commit is held and all
// are committed together at Libera, so that another clerk adding to the list meanwhile continues after
// them; left early by an error, what was written still stands, as each write committed by itself.

#include <optional>

#include "core/U_DataModule_Library.h"
#include "platform/hostdb/Connection.h"

namespace faturamento {

class PosicoesTravadas {
  public:
    PosicoesTravadas() = default;
    PosicoesTravadas(const PosicoesTravadas&) = delete;
    PosicoesTravadas& operator=(const PosicoesTravadas&) = delete;
    ~PosicoesTravadas() {
        try {
            Libera();
        } catch (...) {
            // The error that ended the add is the one the clerk reads.
        }
    }
    void Trava() {
        if (!trava_) trava_.emplace(Data_Base().Connection());
    }
    void Libera() {
        if (!trava_) return;
        trava_->Commit();
        trava_.reset();
    }

  private:
    std::optional<hostdb::Connection::CommitHold> trava_;
};

}  // namespace faturamento
