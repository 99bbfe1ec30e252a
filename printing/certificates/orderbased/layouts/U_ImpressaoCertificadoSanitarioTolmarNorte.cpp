/*
 * Rebuilds the order selection from the rows marked in the screen's list, reopens the report on it
 * with the per-note statement and hands over to the Tolmar page in its norte form. The key 0 rows
 * must be written before the report opens, since the statement reads them.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioTolmarNorte.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/ui/GridDBGrid.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioTolmar.h"

void ImprimeCertificadoSanitarioPedidoTolmarNorte(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    // The orders selected in the list are the report's, whatever the host put in the selection.
    LimpaClausulaIn(0);
    const data::TBookmark marca = f.Q_Pedidos->GetBookmark();
    for (int i = 0; i < f.DBGrid2->SelectedRows.Count(); ++i) {
        f.Q_Pedidos->GotoBookmark(f.DBGrid2->SelectedRows[i]);
        InsereClausulaIn(0, f.Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    }
    // The loop moved the list's cursor; it goes back only if the mark still resolves.
    if (f.Q_Pedidos->BookmarkValid(marca)) f.Q_Pedidos->GotoBookmark(marca);
    Data_Base().CommitAtOnce();
    f.Q_Relatorio->Close();
    f.Q_Relatorio->SQL().SetText(RelatorioPorNotaTolmar(false));
    f.Q_Relatorio->Open();
    ImprimeCertificadoTolmarPedido(f, true);
}
