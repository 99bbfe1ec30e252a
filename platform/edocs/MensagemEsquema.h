#pragma once
// The schema validator's reasons (libxml2's English) as the clerk reads them: in Portuguese, naming the
// field by its tag and the rule it breaks (the length, the format, the list of values, the order).

#include <QString>

namespace edocs {

// One reason of the validator ("Element '{ns}xCorrecao': [facet 'minLength'] The value has a length of
// '14'; ..."): "Campo xCorrecao: o texto tem 14 caracteres; o mínimo é 15.". A reason of another form
// keeps its words, the field named the same way.
QString MensagemEsquema(const QString& motivo);

}  // namespace edocs
