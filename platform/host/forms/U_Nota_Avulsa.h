#pragma once
// host::TF_Nota_Avulsa: the host's own stand-alone-note screen ("Nota Fiscal de Saída Manual"), of the
// library's class as far as the service-note layout reads it (TNotaAvulsaImpressao). The host keeps it
// hidden on its own session and calls the layout's export with it after filling VELDA.CLAUSULA_IN key 3.
// In its own namespace: the library that links these screens has a TF_Nota_Avulsa of its own.

#include "platform/host/forms/NotaAvulsaImpressao.h"
#include "platform/ui/Form.h"

namespace data {
class Database;
}

namespace host {

class TF_Nota_Avulsa : public ui::Form, public TNotaAvulsaImpressao {
    Q_OBJECT
  public:
    // db: the session the screen's queries run on.
    TF_Nota_Avulsa(ui::Component* owner, data::Database* db);
    ~TF_Nota_Avulsa() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa"); }
};

}  // namespace host
