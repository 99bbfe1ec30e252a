#pragma once
// Vexagraf's stand-alone note: the first selected note as a raw text stream for the printer, its fields
// placed by counted lines and blanks, with the printer's control codes in the lines.

#include <QByteArray>

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

// The printer is not used: the stream goes to the output folder, or to the "PRN" port.
void ImprimeNotaAvulsaVexagraf(ui::Component* owner, textprint::TRDprint* rd);
