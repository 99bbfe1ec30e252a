// "&Ordem Entrega" of the invoiced-notes list (AGRI companies): the delivery orders of the current note's
// loading list, one page per loading list with its notes' items, previewed as an A4 report.

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/invoiced/U_Ordem_Carregamento.h"

void TF_Nota_Faturada::b_ordem_entregaClick(ui::Component&) {
    LimpaClausulaIn(0);
    QVariant romaneio;
    if (Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty())
        romaneio = Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    {
        data::Query n(&Data_Base(), QStringLiteral("Q_NotasRomaneio"));
        n.SQL().SetText(QStringLiteral(
            "SELECT SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :romaneio "
            "AND SITUACAO IN ('G', 'I') ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"));
        n.ParamByName(QStringLiteral("romaneio"))->SetValue(romaneio);
        n.Open();
        for (; !n.Eof(); n.Next())
            InsereClausulaIn(0, n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        // Only the report reads the selection: committed at once.
        Data_Base().CommitAtOnce();
        if (n.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Não há ordens de entrega a serem impressas !"), ui::mtInformation,
                           ui::MsgDlgButtons{ui::mbOK});
            return;
        }
    }
    data::Query q(&Data_Base(), QStringLiteral("Q_Ordem_Carregamento"));
    q.SQL().SetText(QString::fromUtf8(SqlOrdemCarregamento));
    q.Open();
    report::Report RP_Ordem_Carregamento(QStringLiteral("RP_Ordem_Carregamento"));
    MontaOrdemCarregamento(RP_Ordem_Carregamento, q, [] { return LogotipoEmpresa(); });
    auto* preview = new TF_Preview(this);
    try {
        preview->Execute(&RP_Ordem_Carregamento);
    } catch (...) {
        preview->Free();
        q.Close();
        throw;
    }
    preview->Free();
    q.Close();
}
