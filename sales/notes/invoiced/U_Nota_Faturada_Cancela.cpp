// TF_Nota_Faturada: cancelling the current note and undoing the invoicing of an order.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/invoiced/U_Nota_Fiscal_Cancela.h"

// Cancels the current note through a modal dialog, or undoes the invoicing of the current note's
// order through a stored procedure. Cancelling leaves the database work to the dialog, whose
// Cancelou flag decides whether an audit line is written. Undoing handles its own transaction
// here. Both actions finish by reloading the list for the selected loading list, so the figures
// shown follow the new state.
void TF_Nota_Faturada::b_CancelarClick(ui::Component&) {
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        // Electronic notes of the own emitter in production are cancelled in the document manager.
        ui::MessageDlg(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Velda."),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // Read before the dialog opens, so the audit line names the note that was current at the
    // click.
    const QString numero = Q_Nota_Fiscal.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString();
    auto* dialogo = new TF_Nota_Fiscal_Cancela(this);
    std::unique_ptr<TF_Nota_Fiscal_Cancela, void (*)(TF_Nota_Fiscal_Cancela*)> guarda(
        dialogo, [](TF_Nota_Fiscal_Cancela* f) { f->Free(); });
    dialogo->Create();
    dialogo->ShowModal();
    // Audited once the cancellation is committed, never for an abandoned or failed one.
    if (dialogo->Cancelou)
        GravaLogAuditoria(QStringLiteral("(Cancelamento) - Nota Saída: ") + numero + QStringLiteral(" - Usuário: ") +
                              UsuarioAtual() + QStringLiteral(" - Data: ") +
                              DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")),
                          QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    // Frees the dialog before the list is reopened; Cancelou has to be read before this point.
    guarda.reset();
    Ativa_Query(RomaneioSelecionado());
    CalculaPeso();
}

void TF_Nota_Faturada::B_DesfazerClick(ui::Component&) {
    if (ui::MessageDlg(QStringLiteral("Deseja desfazer faturamento?"), ui::mtConfirmation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    const double romaneio = RomaneioSelecionado();
    // The procedure runs on the invoicing screen's own connection when that screen exists,
    // otherwise on the shared one.
    data::Database& db = F_Faturamento ? *F_Faturamento->Q_Romaneio->GetDatabase() : Data_Base();
    // A transaction that is already open is joined, so the commit or rollback below also settles
    // the work done in it earlier.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        auto Q = std::make_unique<data::Query>(&db, "Q_Desfazer");
        Q->SQL().SetText(QStringLiteral(
            "BEGIN VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); END;"));
        Q->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(romaneio);
        Q->ParamByName(QStringLiteral("sequencial_pedido"))
            ->SetAsFloat(Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        Q->ExecSQL();
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    Ativa_Query(romaneio);
    // The quantity shown is LINHA of the last row, so the cursor must move there first: a last row
    // with LINHA 7 shows 7.
    Q_Nota_Fiscal.Last();
    L_Quantidade->SetCaption(Q_Nota_Fiscal.IsEmpty() ? QStringLiteral("0")
                                                     : Q_Nota_Fiscal.FieldByName(QStringLiteral("LINHA"))->AsString());
    L_Total->SetCaption(rtl::FormatFloat(QStringLiteral("###,###,##0.00"),
                                         Q_Total.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()));
}
