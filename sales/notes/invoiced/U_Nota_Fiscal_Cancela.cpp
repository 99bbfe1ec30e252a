/*
 * Cancels one note in a fixed sequence: the ids are copied from the list, the window closes, the
 * user confirms, and one transaction does the database work. The reason is written first, then
 * some business branches and methods call a stored procedure, and last the order is cancelled if
 * no other note holds it open. The list in F_Nota_Faturada supplies the note and is reopened
 * whenever this window closes. An open loading list in F_Faturamento also influences the steps
 * taken.
 */
#include "sales/notes/invoiced/U_Nota_Fiscal_Cancela.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Nota_Fiscal_Cancela")), Q_Nota(&Data_Base(), "Q_Nota") {
    SetCaption(QStringLiteral("Cancelamento de Nota Fiscal de Saída"));
    SetClientWidth(400);
    SetClientHeight(150);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Motivo do Cancelamento"));
    Label1->SetBounds(16, 50, 200, 16);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), this);
    Edit1->SetMaxLength(40);
    Edit1->SetBounds(16, 68, 368, 21);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), this);
    CheckBox1->SetCaption(QStringLiteral("Gerar uma nova nota para re-impressão"));
    CheckBox1->SetBounds(16, 100, 368, 17);
    // NVL makes a note with a null status count as not cancelled; a plain comparison with null
    // would drop it.
    Q_Nota.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA\n"
                                        " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(SITUACAO, ' ') <> 'C'"));
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnClose = [this](ui::Component& s, ui::TCloseAction&) { FormClose(s); };
}

void TF_Nota_Fiscal_Cancela::FormShow(ui::Component&) {
    const QString metodo = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    const bool impressa = F_Nota_Faturada && !F_Nota_Faturada->Q_Nota_Fiscal.IsEmpty() &&
                          F_Nota_Faturada->Q_Nota_Fiscal.FieldByName(QStringLiteral("SITUACAO"))->AsString() ==
                              QLatin1String("I");
    CheckBox1->SetEnabled(impressa && metodo != QLatin1String("METODO_B") && metodo != QLatin1String("METODO_H"));
}

void TF_Nota_Fiscal_Cancela::FormClose(ui::Component&) {
    if (!F_Nota_Faturada) return;
    F_Nota_Faturada->Q_Nota_Fiscal.Close();
    F_Nota_Faturada->Q_Nota_Fiscal.Open();
}

void TF_Nota_Fiscal_Cancela::B_OKClick(ui::Component&) {
    // The note is read before closing: closing reopens the list.
    Cancela();
}

// Must start while the list still stands on the note to cancel. Answering No leaves the database
// untouched.
void TF_Nota_Fiscal_Cancela::Cancela() {
    data::Query& lista = F_Nota_Faturada->Q_Nota_Fiscal;
    const double nota = lista.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    const double pedido = lista.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    const int empresa = lista.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    // Runs FormClose, which reopens the list and may leave it on another row, so only the copies
    // above are used from here on. Edit1 and CheckBox1 are still read below, so the window object
    // has to survive its closing.
    Close();
    if (ui::MessageDlg(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;

    const QString ramo = RamoAtividadeEmpresa(empresa);
    const QString metodo = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    // These branches, and METODO_B in any branch, cancel through the package; for the others only
    // the reason and the order's status are written here.
    const bool procedimento = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP") ||
                              ramo == QLatin1String("AGRI") || metodo == QLatin1String("METODO_B");
    // Stays false unless the invoicing window has a loading list open with ZIZEVIDI above 0 or
    // DISTRIBUIR equal to C.
    bool zizevidi = false;
    if (F_Faturamento && F_Faturamento->Q_Romaneio->Active() && !F_Faturamento->Q_Romaneio->IsEmpty())
        zizevidi = F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("ZIZEVIDI"))->AsFloat() > 0 ||
                   F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() ==
                       QLatin1String("C");
    const int reimprimir = CheckBox1->Checked() ? 1 : 0;

    data::Database& db = Data_Base();
    // A transaction already open is joined, so the commit or rollback below also settles whatever
    // it held before.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        auto Q = std::make_unique<data::Query>(&db, "Q_Cancela");
        Q->SQL().SetText(QStringLiteral("BEGIN /*PRG# 4497*/\n"
                                        "  UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_LIVROS_FISCAIS = :motivo\n"
                                        "   WHERE SEQUENCIAL_NOTA_SAIDA = :nota;\n"
                                        "END;"));
        Q->ParamByName(QStringLiteral("motivo"))->SetAsString(Edit1->Text());
        Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
        Q->ExecSQL();

        if (procedimento) {
            Q->SQL().SetText(QStringLiteral(
                "BEGIN VELDA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, :SEQUENCIAL_NOTA_SAIDA, "
                ":REIMPRIMIR_NOTA); END;"));
            Q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
            Q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
            Q->ParamByName(QStringLiteral("REIMPRIMIR_NOTA"))->SetAsInteger(reimprimir);
            Q->ExecSQL();
            // When a replacement note is requested, the reservations stay tied to this note.
            if (!CheckBox1->Checked() && zizevidi) {
                // The note's distributed batch reservations go back to the order.
                Q->SQL().SetText(QStringLiteral(
                    "UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                    " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN (SELECT ID_ITEM_SAIDA_PRODUTO\n"
                    "   FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :nota)"));
                Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
                Q->ExecSQL();
            }
        }

        // By default the order is cancelled along with the note. The check below can prevent that
        // only for the package or the zizevidi case.
        bool cancelaPedido = true;
        if (zizevidi || procedimento) {
            Q_Nota.Close();
            Q_Nota.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
            Q_Nota.Open();
            // The query runs in the same transaction and so sees the package's changes before they
            // are committed. With two notes on an order, cancelling the first still finds the
            // second and keeps the order; cancelling the second finds none and the order goes to
            // C.
            cancelaPedido = Q_Nota.IsEmpty();
            Q_Nota.Close();
        }
        if (cancelaPedido) {
            Q->SQL().SetText(QStringLiteral("BEGIN\n"
                                            "  UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'C', REIMPRIMIR_NOTA = :reimprimir\n"
                                            "   WHERE SEQUENCIAL_PEDIDO = :pedido;\n"
                                            "END;"));
            Q->ParamByName(QStringLiteral("reimprimir"))->SetAsInteger(reimprimir);
            Q->ParamByName(QStringLiteral("pedido"))->SetAsFloat(pedido);
            Q->ExecSQL();
        }
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        // Undoes the reason, the package's work and the order's status together; Cancelou stays
        // false.
        db.Rollback();
        throw;
    }
    Cancelou = true;
    ui::MessageDlg(QStringLiteral("Cancelamento Concluído!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}
