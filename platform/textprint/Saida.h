#pragma once
// Where finished jobs go: the output directory (every job becomes files, so the demo and the tests
// never need a printer), the operating system's print manager, or a printer device.

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace textprint {

// The host's option (--print-to); an empty text falls back to the environment.
void DefinePastaSaida(const QString& pasta);
// The host's option when set, else CORVANA_PRINT_DIR, else empty (print to devices).
QString PastaSaida();

// True when nobody can answer a dialog: an output directory is set, or the program runs without a
// screen (offscreen tests, screenshots). Print dialogs then confirm at once and previews are not shown,
// so no modal loop ever waits for a user who is not there.
bool SemInteracao();

// Errors of the preview windows' buttons (a print that failed) go to this handler, which the host
// points at the application's exception handler; without one they are shown in a message box, or
// logged when nobody can see it. No exception crosses the event loop.
void DefineTratadorErro(std::function<void(const std::exception&)> tratador);
void TrataErro(QWidget* janela, const std::exception& erro);

// A path in the output directory for a new file set: "<pasta>/<base>-0001" (no extension), the first
// number that no file of that name uses yet. The base keeps only letters, digits, '-' and '_'. With the
// extension of the set's first file (".prn"), that file is created empty on the way, so that the name is
// this job's even while another program is choosing one in the same folder.
QString ProximoNomeSaida(const QString& base, const QString& extensao = QString());
// The path of a job of one file: ProximoNomeSaida(base, extensao) with its extension.
QString NovoArquivoSaida(const QString& base, const QString& extensao);

// Sends raw printer bytes. Through the print manager (lp, raw): to the queue chosen in the set-up
// dialog, else to the printer the port names (FilaDaPorta), else to the default queue. Without it: to the
// port ("LPT1", "COM1", "PRN", a /dev path); a shared printer "\\server\queue" still goes to that queue.
// Throws rtl::Exception when the bytes could not be handed over.
void EnviaBytes(const QByteArray& bytes, bool gerenciador, const QString& impressora, const QString& porta,
                const QString& titulo);

// Whether a job could be handed over now where EnviaBytes (or, with an output directory, the job's files)
// would take it, checked before anything of the job is recorded as printed: the output directory exists
// (made when missing) and takes a file; the print manager is there (lp) and has the queue, or a default
// one; a port is a printer device that opens for writing. Throws rtl::Exception with the message the
// hand-over would give; nothing is sent.
void ConfereDestino(bool gerenciador, const QString& impressora, const QString& porta);

// For tests: the error every write of a job's file into the output directory meets from now on (a disk
// that fills after the check, while the job is written), or none with an empty text.
void DefineFalhaGravacao(const QString& erro);
QString FalhaGravacao();

// The print-manager queue a port names: the queue of "\\server\queue", a plain queue name, or, for a
// device port (LPTn, COMn, PRN, /dev/...), the queue lpstat -v shows on that device; empty when none.
QString FilaDaPorta(const QString& porta);

// The jobs queued on a printer of the print manager (empty name: the default queue); 0 when the queue
// cannot be read, and always 0 with an output directory. Tests replace the count.
int TrabalhosNaFila(const QString& impressora);
using ContadorTrabalhos = std::function<int(const QString& impressora)>;
// Installs another count and returns the previous one (empty: the print manager's).
ContadorTrabalhos DefineContadorTrabalhos(ContadorTrabalhos contador);

// Device path of a port name; empty when the name is not a printer port.
QString CaminhoDaPorta(const QString& porta);

}  // namespace textprint
