#pragma once
// What the host and its plug-in libraries agree on: the C entry points and the session handle.
//
// The session handle DBSync receives is the address of the host's std::shared_ptr<hostdb::Connection>;
// the library copies the shared pointer, so both run in the same session (and the same SQLite
// connection) and the host's connection outlives nothing it still needs.
//
// Calling order: load the library, write the session rows into VELDA.VELDA_SESSION through the
// session, DBSync, any entry points, LibExit, unload.

#include <cstdint>
#include <memory>

namespace hostdb {
class Connection;
}
namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
class TNotaAvulsaImpressao;

namespace host {

using SessionHandle = std::shared_ptr<hostdb::Connection>;

extern "C" {
// DBSync(ignored, session handle, ignored)
typedef void (*TDBSync)(int32_t, void*, int32_t);
// LibExit()
typedef void (*TLibExit)();
// Screen entry points: (ignored, modal flag)
typedef void (*TEntradaTela)(int32_t, bool);
// Print entry points of stand-alone service notes: (the host's stand-alone-note screen, the host's
// printer); the notes are the keys the host put into VELDA.CLAUSULA_IN key 3.
typedef void (*TImpressaoNotaServico)(TNotaAvulsaImpressao*, textprint::TRDprint*);
// Print entry points of customer-return notes: (the customer-return screen, the host's printer); the
// returns are the keys the host put into VELDA.CLAUSULA_IN key 0.
typedef void (*TImpressaoNotaDevolucao)(ui::Component*, textprint::TRDprint*);
// Order-based certificate and guide prints: (the address of the host's variable holding its certificate
// screen); the host opened the job on the screen's printer and closes it after the call.
typedef void (*TImpressaoCertificadoPedido)(TF_CertificadoInspecao**);
// The same for the stand-alone certificate screen.
typedef void (*TImpressaoCertificadoAvulso)(TF_CertificadoInspecaoAvulsa**);
}

}  // namespace host
