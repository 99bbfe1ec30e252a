#pragma once
// What the print units of TF_eDoc share: the printing of a joined PDF on the workstation.

#include <QString>
#include <functional>

// Sends a downloaded PDF to the workstation's default printer (the desktop's print command); tests
// replace it to see the file instead.
extern std::function<bool(const QString&)> ImpressorArquivoEDoc;
