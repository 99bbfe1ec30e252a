/*
 * Sets up the form with just a caption and passes db to TNotaAvulsaImpressao, adding no controls
 * itself.
 */
#include "platform/host/forms/U_Nota_Avulsa.h"

namespace host {

TF_Nota_Avulsa::TF_Nota_Avulsa(ui::Component* owner, data::Database* db)
    : ui::Form(owner, QStringLiteral("F_Nota_Avulsa")), TNotaAvulsaImpressao(db) {
    SetCaption(QStringLiteral("Nota Fiscal de Saída Manual"));
    Create();
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() = default;

}  // namespace host
