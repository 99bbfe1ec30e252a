#pragma once
// The demo installation's own settings: the keys the demo's rows need (the packing line's weights
// folder, the form texts of its companies, the plants' S.I.F. numbers, ...), written by the host into the
// configuration file every program of the installation reads (CORVANA_HOST_CONFIG, else "corvana.ini"
// in the host program's folder, CORVANA_HOST_DIR when set) when it makes a new installation from the
// demo scripts. A key the file already holds is kept as it is: the clerk's value stays.

#include <QString>

namespace host {

// The configuration file the installation settings are read from.
QString ArquivoConfiguracaoHost();

// Adds the demo's keys the file lacks (creating the file when missing) and returns the file's path. A
// file that holds every key is not written again. Throws rtl::Exception when the file cannot be written.
QString EscreveConfiguracaoDemo();

}  // namespace host
