// TF_Nota_Entrada_Detalhe_Item_Novo: the CIAP panel and page of the asset tab. The ICMS credit of one unit of
// an asset is taken in monthly parcels: "Gerar CIAP", the credit, the parcel count and the full value, the
// parcels built by the database ("Gerar Parcelas") and listed month by month from the note's entry date,
// and the check that they exist and add up before the item is stored or the screen closes.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;

namespace {

// The parcels live in their own table and are committed apart from the item: Q_CiapBem lists them
// for the item in MainTable, the database procedure creates them, and a value changed in the grid
// is stored as soon as it is posted. The operation in vOperacaoControlePatrimonial steers the
// page: with T the clerk chooses the parcel count and may change values, otherwise the count is
// fixed at 48. CriaCiap and LigaCiap both have to run before the list is first opened, since one
// sets its statement and the other the event that binds its parameters. Checks read the parcels
// again from the database instead of relying on the open list.
const QString kQuebra = QStringLiteral("\r\n");

// The register's current note, which the header detail edits.
data::Field* CampoNotaCiap(const char* nome) {
    // Gives nullptr both when the register shows no note and when the note's query lacks the
    // column, so callers test the field before they read it.
    data::Query* q = item_campos::NotaRegistro();
    return q ? q->FindField(QLatin1String(nome)) : nullptr;
}

}  // namespace

// Builds the parcel query, its update statement and the grid columns. Nothing is opened here, and
// the grid stays disabled until cbGerarCIAPClick enables it.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaCiap() {
    Q_CiapBem.SetDatabase(&Data_Base());
    Q_CiapBem.SetName(QStringLiteral("Q_CiapBem"));
    // Year and month are not stored but counted from the note's entry date: for an entry in
    // November 2024 the row with ROWNUM 1 shows 2024 and 11, and the one with ROWNUM 3 shows 2025
    // and 01. The windowed SUM puts the total of all parcels on every row, so
    // validaSomaParcelaCIAPBem can read it from whichever row is current.
    Q_CiapBem.SQL().SetText(QStringLiteral(
        "SELECT I.ID_ITEM_ENTRADA_BEM_CIAP, I.SEQUENCIAL_ITEM_ENTRADA, I.NUMERO_PARCELA, I.VALOR,\n"
        "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, (ROWNUM - 1)),'YYYY') ANO,\n"
        "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, (ROWNUM - 1)),'MM') MES,\n"
        "       SUM(I.VALOR) OVER() TOTAL_PARCELAS\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP I\n"
        " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        " ORDER BY I.NUMERO_PARCELA"));
    // A posted change waits in the cache until ApplyUpdates, which Q_CiapBemAfterPost calls.
    Q_CiapBem.SetCachedUpdates(true);
    // Only the value can be written back; year, month and total are computed in the select and
    // have no column to go to. The row is found by its key as it was read.
    Upd_CiapBem.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = :VALOR\n"
                       " WHERE ID_ITEM_ENTRADA_BEM_CIAP = :OLD_ID_ITEM_ENTRADA_BEM_CIAP"));
    Q_CiapBem.SetUpdateObject(&Upd_CiapBem);
    DS_CiapBem.SetDataSet(&Q_CiapBem);

    ui::GridTableView* v = cxgCiapDBTableView1;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The columns start locked. Only VALOR is opened for typing later, by cbGerarCIAPClick or
    // PaginaCiapAberta.
    for (const Coluna& c : {Coluna{"NUMERO_PARCELA", "Parcela", 70}, Coluna{"ANO", "Ano", 60},
                            Coluna{"MES", "Mês", 50}, Coluna{"VALOR", "Valor", 120}}) {
        ui::GridColumn* col = v->CreateColumn(QStringLiteral("cxgCiapDBTableView1") + QLatin1String(c.campo));
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QLatin1String(c.campo);
        col->Width = c.largura;
        col->Options.Editing = false;
    }
    ui::GridColumn* valor = v->GetColumnByFieldName(QStringLiteral("VALOR"));
    valor->Properties.DisplayFormat = QStringLiteral("R$ ,0.000;-R$ ,0.000");
    v->OptionsView.Footer = true;
    v->OptionsView.GroupByBox = false;
    v->DataController.Summary.AddFooterItem(valor, ui::skSum, QStringLiteral("R$ ,0.000;-R$ ,0.000"));
    // Rows come only from the database procedure and go only through excluirCiapItem, so the grid
    // may change a parcel but not add or remove one.
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->DataController.SetDataSource(&DS_CiapBem);
    cxgCiap->SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaCiap() {
    cbGerarCIAP->OnClick = [this](ui::Component& s) { cbGerarCIAPClick(s); };
    DBValorCredito->OnEnter = [this](ui::Component& s) { DBValorCreditoEnter(s); };
    DBValorCredito->OnExit = [this](ui::Component& s) { DBValorCreditoExit(s); };
    cbNumeroParcela->OnChange = [this](ui::Component& s) { cbNumeroParcelaChange(s); };
    cbNumeroParcela->OnExit = [this](ui::Component& s) { cbNumeroParcelaExit(s); };
    bGerarParcelas->OnClick = [this](ui::Component& s) { bGerarParcelasClick(s); };
    Q_CiapBem.BeforeOpen = [this](data::Dataset& d) { Q_CiapBemBeforeOpen(d); };
    Q_CiapBem.AfterPost = [this](data::Dataset& d) { Q_CiapBemAfterPost(d); };
    // Repeated after each open, when the fields are there to be set. The field itself is writable;
    // whether a cell can be typed in is decided by the grid column's Editing option.
    Q_CiapBem.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("R$ ,0.000;-R$ ,0.000"));
        d.FieldByName(QStringLiteral("VALOR"))->SetReadOnly(false);
    };
}

// Closing first makes Open run the statement again, and with it the BeforeOpen handler, so the
// list follows the current item and note date.
void TF_Nota_Entrada_Detalhe_Item_Novo::ReabreCiapBem() {
    Q_CiapBem.Close();
    Q_CiapBem.Open();
}

// Binds the item's key and the note's entry date before the list opens. Without an item the key is
// null, which matches no row, so the list opens empty.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_CiapBemBeforeOpen(data::Dataset&) {
    Q_CiapBem.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetValue(MainTable ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value()
                             : QVariant());
    const data::Field* entrada = CampoNotaCiap("DATA_ENTRADA");
    if (entrada && !entrada->IsNull())
        Q_CiapBem.ParamByName(QStringLiteral("DATA_AQUISICAO"))->SetAsDateTime(entrada->AsDateTime());
    else
        Q_CiapBem.ParamByName(QStringLiteral("DATA_AQUISICAO"))->Clear();
}

// Stores a changed parcel at once, whatever later happens to the item's own edit. TOTAL_PARCELAS
// is computed by the database, so it keeps the old sum until the list is reopened.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_CiapBemAfterPost(data::Dataset&) {
    Q_CiapBem.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_CiapBem});
}

// Arranges the page for the state of the box. Ticked on an item being edited, it shows the fields,
// sets the parcel count for the operation and opens the list; otherwise it hides the fields and
// closes the list, which also applies to a ticked box on an item that is only viewed.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbGerarCIAPClick(ui::Component&) {
    // The controls are found by name and an absent one is skipped. The cast is unchecked, so the
    // names passed in must belong to visual controls.
    auto mostra = [this](std::initializer_list<const char*> nomes, bool visivel) {
        for (const char* n : nomes)
            if (auto* c = static_cast<ui::Control*>(FindComponent(QLatin1String(n)))) c->SetVisible(visivel);
    };
    const bool editando = ItemEmEdicao();
    ui::GridColumn* valor = cxgCiapDBTableView1->GetColumnByFieldName(QStringLiteral("VALOR"));
    if (cbGerarCIAP->Checked() && editando) {
        mostra({"lblDBValorCredito", "DBValorCredito", "lbldbeValorOriginalCiap", "dbeValorOriginalCiap",
                "bGerarParcelas"},
               true);
        cxgCiap->SetEnabled(true);
        // Outside T the clerk has no say in the count: its edit, the parcel value and the full
        // value shown just above are hidden, the grid value is locked and the count is set to 48.
        if (vOperacaoControlePatrimonial != QLatin1String("T")) {
            mostra({"lblcbNumeroParcela", "cbNumeroParcela", "lbledtValorParcela", "edtValorParcela",
                    "lbldbeValorOriginalCiap", "dbeValorOriginalCiap"},
                   false);
            valor->Options.Editing = false;
            MainTable->FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"))->SetAsInteger(48);
        } else {
            mostra({"lblcbNumeroParcela", "cbNumeroParcela", "lbledtValorParcela", "edtValorParcela"}, true);
            valor->Options.Editing = true;
            // With T the count starts empty for the clerk to choose. If it is still empty when a
            // credit is entered, DBValorCreditoExit puts 48 there.
            MainTable->FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"))->Clear();
        }
        ReabreCiapBem();
    } else {
        mostra({"lblDBValorCredito", "DBValorCredito", "lblcbNumeroParcela", "cbNumeroParcela",
                "lbldbeValorOriginalCiap", "dbeValorOriginalCiap", "lbledtValorParcela", "edtValorParcela",
                "bGerarParcelas"},
               false);
        // A zero here tells bGerarParcelasClick to work the parcel value out from the credit and
        // the count.
        edtValorParcela->SetText(QStringLiteral("0"));
        // Only the clerk's own unticking drops what was given; the screen's preparation and a viewed item
        // keep it.
        if (cbGerarCIAP->Tag() == 1 && editando) {
            data::Query& item = *MainTable;
            item.FieldByName(QStringLiteral("GERAR_CIAP_BEM"))->SetAsInteger(0);
            // The credit is kept before the next line zeroes it, so that the old and new values
            // still describe the change.
            valorBaseCiapOld = Numero(&item, "VALOR_BASE_CIAP_BEM");
            item.FieldByName(QStringLiteral("VALOR_BASE_CIAP_BEM"))->SetAsFloat(0);
            valorBaseCiapNew = 0;
            item.FieldByName(QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"))->SetAsFloat(0);
            item.FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"))->SetAsInteger(0);
            validaCiapGravaItem();
            // Runs after the item's columns were zeroed and passed through validaCiapGravaItem.
            // The deletion is committed separately from the item.
            excluirCiapItem(item.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsFloat());
        }
        Q_CiapBem.Close();
        cxgCiap->SetEnabled(false);
    }
    // Called last, when the credit columns have the values this click leaves them with.
    if (editando) Base_Depreciacao_Bem();
}

// Remembers the credit before typing, so that the exit handler can tell a real change from a mere
// visit.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoEnter(ui::Component&) {
    valorBaseCiapOld = Numero(MainTable, "VALOR_BASE_CIAP_BEM");
}

// Brings the count, the full value and the parcel value in line with the credit. Going from 0 to
// 4800 with no count gives 48 parcels and a full value of 4800; with a count of 12 already chosen,
// both the count and the full value stay as they were.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoExit(ui::Component&) {
    if (!ItemEmEdicao()) return;
    data::Query& item = *MainTable;
    data::Field* parcelas = item.FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"));
    const double credito = Numero(&item, "VALOR_BASE_CIAP_BEM");
    if (credito != 0) {
        if (parcelas->IsNull() || parcelas->AsInteger() == 0) parcelas->SetAsInteger(48);
    } else {
        parcelas->Clear();
    }
    valorBaseCiapNew = credito;
    // Under a count of 48 the full value equals the credit, the same rule that cbNumeroParcelaExit
    // applies.
    if (!parcelas->IsNull() && parcelas->AsInteger() == 48)
        item.FieldByName(QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"))->SetAsFloat(credito);
    // With the credit unchanged, a parcel value the clerk typed must survive, so the reset below
    // is skipped.
    if (valorBaseCiapOld == valorBaseCiapNew) return;
    edtValorParcela->SetText(QStringLiteral("0"));
    Base_Depreciacao_Bem();
    // With T the parcel value is visible, so the zero is replaced at once by the credit divided by
    // the chosen count.
    if (vOperacaoControlePatrimonial == QLatin1String("T")) cbNumeroParcelaChange(*cbNumeroParcela);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaChange(ui::Component&) {
    // The entry at position n is n parcels; the first one is empty.
    const int n = cbNumeroParcela->ItemIndex();
    // Position 0 and -1, no selection, both give 0 and avoid the division. A credit of 4800 at
    // position 12 gives 400.
    const double parcela = n > 0 ? Numero(MainTable, "VALOR_BASE_CIAP_BEM") / n : 0.0;
    edtValorParcela->SetText(rtl::FloatToStr(parcela));
}

// Decides whether the full value is typed or follows the credit. With credit and full value both
// 1200, a change from 48 to 12 parcels opens the edit and zeroes the full value; one already typed
// as 5000 is kept. Going back to 48 sets it to 1200 and locks the edit again.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaExit(ui::Component&) {
    if (!ItemEmEdicao()) return;
    data::Query& item = *MainTable;
    const data::Field* parcelas = item.FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"));
    data::Field* original = item.FieldByName(QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"));
    const double credito = Numero(&item, "VALOR_BASE_CIAP_BEM");
    if (parcelas->IsNull() || parcelas->AsInteger() != 48) {
        dbeValorOriginalCiap->SetEnabled(true);
        dbeValorOriginalCiap->SetColor(ui::clWindow);
        // Fewer parcels than a new acquisition's: the asset's full value has to be typed.
        if (credito == Numero(&item, "VALOR_ORIGINAL_CIAP_BEM")) original->SetAsFloat(0);
    } else {
        dbeValorOriginalCiap->SetEnabled(false);
        dbeValorOriginalCiap->SetColor(ui::clMenu);
        original->SetAsFloat(credito);
    }
}

// Has the database build the parcels of the item and then shows them. It does nothing unless asset
// control is on and the operation is A or T, and it stops with a message when the count or the
// credit is missing.
void TF_Nota_Entrada_Detalhe_Item_Novo::bGerarParcelasClick(ui::Component&) {
    const QString& operacao = vOperacaoControlePatrimonial;
    if (controle_patrimonial != 1 || (operacao != QLatin1String("A") && operacao != QLatin1String("T")))
        return;
    // Position 0 is the empty entry and -1 means no selection, so neither gives a count.
    if (cbNumeroParcela->ItemIndex() <= 0) {
        ui::MessageDlg(
            QStringLiteral("O número de parcelas do CIAP deve ser informado. Por favor verifique!"),
            ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    if (Numero(MainTable, "VALOR_BASE_CIAP_BEM") <= 0) {
        ui::MessageDlg(
            QStringLiteral("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"),
            ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    // Called before the values are read, so that the credit and count sent to the procedure are
    // those the row holds after this call.
    validaCiapGravaItem();
    data::Query& item = *MainTable;
    const double credito = Numero(&item, "VALOR_BASE_CIAP_BEM");
    const double parcelas = Numero(&item, "NUMERO_PARCELA_CIAP_BEM");
    // A value typed in the visible edit (transfers) is kept as typed.
    if (rtl::StrToFloatDef(edtValorParcela->Text(), 0) == 0 || !edtValorParcela->Visible())
        edtValorParcela->SetText(rtl::FloatToStr(parcelas != 0 ? credito / parcelas : 0.0));
    {
        data::Query bloco(&Data_Base());
        // The arguments are passed by name, so each one reaches its parameter whatever the order;
        // a renamed parameter in the package would break the call.
        bloco.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  VELDA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(\n"
            "    SEQUENCIAL_ITEM_ENTRADA => :SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELAS => :NUMERO_PARCELAS,\n"
            "    VALOR_CREDITO => :VALOR_CREDITO, VALOR_PARCELA => :VALOR_PARCELA);\n"
            "END;"));
        bloco.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
            ->SetValue(item.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
        bloco.ParamByName(QStringLiteral("NUMERO_PARCELAS"))->SetAsFloat(parcelas);
        bloco.ParamByName(QStringLiteral("VALOR_CREDITO"))->SetAsFloat(credito);
        bloco.ParamByName(QStringLiteral("VALOR_PARCELA"))
            ->SetAsFloat(rtl::StrToFloatDef(edtValorParcela->Text(), 0));
        bloco.ExecSQL();
        // The parcels are the item's own list, kept whatever becomes of the item's edit.
        Data_Base().CommitAtOnce();
    }
    validaCiapGravaItem();
    ReabreCiapBem();
    // Opens the first parcel for editing; an empty list has no row to edit.
    if (!Q_CiapBem.IsEmpty()) Q_CiapBem.Edit();
}

// Run when the page is shown: parcel values can be typed only with T and while the note's status
// is not F. With no current note the status does not block it.
void TF_Nota_Entrada_Detalhe_Item_Novo::PaginaCiapAberta() {
    const data::Field* situacao = CampoNotaCiap("SITUACAO");
    cxgCiapDBTableView1->GetColumnByFieldName(QStringLiteral("VALOR"))->Options.Editing =
        (!situacao || situacao->AsString() != QLatin1String("F")) &&
        vOperacaoControlePatrimonial == QLatin1String("T");
}

// Removes all parcels of one item by its key. An item without parcels is no error, as the DELETE
// then simply touches no row.
void TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(double sequencialItemEntrada) {
    data::Query bloco(&Data_Base());
    bloco.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  DELETE FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = "
                       ":SEQUENCIAL_ITEM_ENTRADA;\n"
                       "END;"));
    bloco.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(sequencialItemEntrada);
    bloco.ExecSQL();
    // Committed at once; a caller's own transaction (the header deleting the item) keeps it until its end.
    Data_Base().CommitAtOnce();
}

// True means the caller may go on. The tests run from the coarsest to the finest, existence,
// number, then sum, so the clerk gets the message that fits and only one at a time.
bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem() {
    const QString& operacao = vOperacaoControlePatrimonial;
    if (controle_patrimonial != 1 || (operacao != QLatin1String("A") && operacao != QLatin1String("T")))
        return true;
    // Reads the stored parcels again, since the total on an open list dates from before the latest
    // changes to single parcels.
    ReabreCiapBem();
    if (Numero(MainTable, "GERAR_CIAP_BEM") != 1) return true;
    if (Q_CiapBem.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("As parcelas do CIAP não foram geradas. ") + kQuebra +
                           QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!"),
                       ui::mtInformation, {ui::mbOK});
        return false;
    }
    // Catches a count changed after the parcels were built: 48 stored rows against a count now set
    // to 12 stops here.
    if (Q_CiapBem.RecordCount() != Numero(MainTable, "NUMERO_PARCELA_CIAP_BEM")) {
        ui::MessageDlg(
            QStringLiteral(
                "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ") +
                kQuebra + QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!"),
            ui::mtInformation, {ui::mbOK});
        return false;
    }
    // The current row is enough, since the total is the same on each one, and the emptiness test
    // above made sure there is a row.
    const double total = Q_CiapBem.FieldByName(QStringLiteral("TOTAL_PARCELAS"))->AsFloat();
    const double credito = Numero(MainTable, "VALOR_BASE_CIAP_BEM");
    // Both sums are rounded before the comparison, because adding decimal values as doubles can
    // leave tiny remainders. A real gap still fails: 48 parcels of 33.333 make 1599.984 against a
    // credit of 1600.
    if (Redonda(4, total) == Redonda(4, credito)) return true;
    ui::MessageDlg(
        QStringLiteral("A Soma das parcelas do CIAP (R$ ") +
            rtl::FormatFloat(QStringLiteral("#,##0.00"), total) +
            QStringLiteral(") não confere com o valor do Crédito (R$ ") +
            rtl::FormatFloat(QStringLiteral("#,##0.00"), credito) + QStringLiteral("). ") + kQuebra +
            QStringLiteral("Por favor, verifique os valores na aba CIAP dentro da aba Patrimônio!"),
        ui::mtInformation, {ui::mbOK});
    return false;
}

