// TF_Nota_Entrada_Detalhe_Novo: the tab "Invoices" (the note's expense amount per sales invoice, each row
// written as it is posted or deleted) and the import-declaration check of an import note's item.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The header record belongs to the main form. The handlers of this tab test the form pointer
// before they come here, as this function does not.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// True while a record has changes that can still be posted or cancelled. Used for the header and
// for the invoice rows, since Edit should be called only from outside these two states.
bool EmEdicao(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// Rows of the note's list need the header stored first.
void GravaCabecalhoNota(TF_Nota_Entrada_Detalhe_Novo& t) {
    data::Query& n = Nota();
    // Grava expects a record in edit or insert state; a new note keeps its insert state.
    if (!EmEdicao(n)) n.Edit();
    t.Grava();
    // The save can end the edit state, and the user is still working on the note, so it is opened
    // again.
    if (!EmEdicao(n)) n.Edit();
}

// Outer joins keep a row listed even when its invoice or sales order is not found. Only the four
// columns of NOTA_ENTRADA_INVOICE are ever written; the rest is for display.
const char* const kInvoicesNota =
    "SELECT NI.ID_NOTA_ENTRADA_INVOICE, NI.SEQUENCIAL_NOTA_ENTRADA, NI.ID_INVOICE, NI.VALOR,\n"
    "       I.NUMERO_INVOICE, OV.ID_ORDEM_VENDA, OV.DESCRICAO, OV.CODIGO_EMPRESA\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA_INVOICE NI\n"
    "  LEFT JOIN VELDA_VEN.INVOICE I ON I.ID_INVOICE = NI.ID_INVOICE\n"
    "  LEFT JOIN VELDA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
    " WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
    " ORDER BY NI.ID_NOTA_ENTRADA_INVOICE";

// Fetches the display columns of one invoice. Their names match those in the list query, because
// the lookup copies them across by name.
const char* const kInvoice =
    "SELECT I.ID_INVOICE, I.NUMERO_INVOICE, OV.ID_ORDEM_VENDA, OV.DESCRICAO, OV.CODIGO_EMPRESA\n"
    "  FROM VELDA_VEN.INVOICE I\n"
    "  LEFT JOIN VELDA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
    " WHERE I.ID_INVOICE = :ID_INVOICE";

// Here the join to the sales order is an inner one, so an invoice without an order is not offered.
// The quoted aliases contain accents, which is why these texts are read with fromUtf8.
const char* const kPesquisaInvoice =
    "SELECT OV.CODIGO_EMPRESA \"Empresa\", I.ID_INVOICE \"Código\", I.NUMERO_INVOICE \"Número Invoice\",\n"
    "       OV.ID_ORDEM_VENDA \"Ordem de Venda\", OV.DESCRICAO \"Descrição\"\n"
    "  FROM VELDA_VEN.INVOICE I\n"
    "  JOIN VELDA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA";

}  // namespace

// Prepares the list query, its update statements and events, the single-invoice query, and then
// the toolbar, grid and popup menu.
void TF_Nota_Entrada_Detalhe_Novo::CriaInvoices() {
    Q_NotaEntradaInvoice.SetDatabase(&Data_Base());
    Q_NotaEntradaInvoice.SQL().SetText(QString::fromUtf8(kInvoicesNota));
    // Caching is on, but each change stays cached only briefly: the AfterPost and AfterDelete
    // handlers apply it at once.
    Q_NotaEntradaInvoice.SetCachedUpdates(true);
    Upd_NotaEntradaInvoice.InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, "
                       "SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE, VALOR)\n"
                       "VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)"));
    // An edit may change the invoice and the amount. The note key is not in the statement, so a
    // row cannot move to another note.
    Upd_NotaEntradaInvoice.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE, VALOR = :VALOR\n"
                       " WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    Upd_NotaEntradaInvoice.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_NOTA_ENTRADA_INVOICE = "
                       ":OLD_ID_NOTA_ENTRADA_INVOICE"));
    Q_NotaEntradaInvoice.SetUpdateObject(&Upd_NotaEntradaInvoice);
    Q_NotaEntradaInvoice.AfterOpen = [this](data::Dataset&) { Q_NotaEntradaInvoiceAfterOpen(); };
    Q_NotaEntradaInvoice.AfterInsert = [this](data::Dataset&) { Q_NotaEntradaInvoiceAfterInsert(); };
    Q_NotaEntradaInvoice.BeforePost = [this](data::Dataset&) { Q_NotaEntradaInvoiceBeforePost(); };
    Q_NotaEntradaInvoice.AfterPost = [this](data::Dataset&) { Q_NotaEntradaInvoiceAfterPost(); };
    Q_NotaEntradaInvoice.AfterDelete = [this](data::Dataset&) { Q_NotaEntradaInvoiceAfterDelete(); };
    DS_NotaEntradaInvoice.SetDataSet(&Q_NotaEntradaInvoice);
    Q_Invoice.SetDatabase(&Data_Base());
    Q_Invoice.SQL().SetText(QString::fromUtf8(kInvoice));

    Panel25 = new ui::Panel(this, QStringLiteral("Panel25"), TabInvoice);
    Panel25->SetAlign(ui::alTop);
    Panel25->SetHeight(33);
    SpeedButton4 = new ui::SpeedButton(this, QStringLiteral("SpeedButton4"), Panel25);
    SpeedButton4->SetCaption(QStringLiteral("Adiciona"));
    SpeedButton4->SetHint(QStringLiteral("Adiciona registro "));
    SpeedButton4->SetBounds(8, 4, 80, 25);
    SpeedButton6 = new ui::SpeedButton(this, QStringLiteral("SpeedButton6"), Panel25);
    SpeedButton6->SetCaption(QStringLiteral("Exclui"));
    SpeedButton6->SetHint(QStringLiteral("Exclui registro "));
    SpeedButton6->SetBounds(92, 4, 80, 25);
    SpeedButton4->OnClick = [this](ui::Component& s) { SpeedButton4Click(s); };
    SpeedButton6->OnClick = [this](ui::Component& s) { SpeedButton6Click(s); };

    grd_NotaEntradaInvoice = new ui::cxGrid(this, QStringLiteral("grd_NotaEntradaInvoice"), TabInvoice);
    grd_NotaEntradaInvoice->SetAlign(ui::alClient);
    view_NotaEntradaInvoice = new ui::GridTableView(this, QStringLiteral("view_NotaEntradaInvoice"));
    grd_NotaEntradaInvoice->Levels()
        ->Add(QStringLiteral("grd_NotaEntradaInvoiceLevel1"))
        ->SetGridView(view_NotaEntradaInvoice);
    // Picked up in the loop when the VALOR column is created and used afterwards for the footer
    // sum. The column has to stay in the list, or the footer would be given a null column.
    ui::GridColumn* valor = nullptr;
    for (const auto& [campo, titulo, largura] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_EMPRESA", "Empresa", 70},
             {"NUMERO_INVOICE", "Número Invoice", 130},
             {"ID_ORDEM_VENDA", "Ordem de Venda", 120},
             {"DESCRICAO", "Descrição", 240},
             {"VALOR", "Valor Despesa", 110}}) {
        ui::GridColumn* c = view_NotaEntradaInvoice->CreateColumn(QStringLiteral("view_NotaEntradaInvoice") +
                                                                  QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        const QString nome = QString::fromLatin1(campo);
        // Three kinds of column come out of this: the amount is typed directly, the invoice number
        // only opens the lookup, and the others cannot be edited because they follow from the
        // invoice.
        if (nome == QLatin1String("VALOR")) {
            c->Properties.DisplayFormat = QStringLiteral("###,###,##0.00");
            valor = c;
        } else if (nome == QLatin1String("NUMERO_INVOICE")) {
            // Chosen only through the lookup.
            c->Properties.Kind = ui::GridColumnKind::ButtonEdit;
            c->ReadOnly = true;
            c->Properties.OnButtonClick = [this](ui::GridColumnCore*) {
                ui::Control::Guarded([this] { cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(); });
            };
        } else {
            c->Options.Editing = false;
        }
    }
    view_NotaEntradaInvoice->OptionsView.GroupByBox = false;
    view_NotaEntradaInvoice->OptionsView.Footer = true;
    // The grid's own insert and delete are turned off, so rows come and go through the handlers
    // here, which save the note header first and, for a delete, ask for confirmation.
    view_NotaEntradaInvoice->OptionsData.Inserting = false;
    view_NotaEntradaInvoice->OptionsData.Deleting = false;
    // The selection made here is what SpeedButton6Click deletes.
    view_NotaEntradaInvoice->OptionsSelection.MultiSelect = true;
    // The grid works out this figure by itself. The sum checked against the note total is a
    // separate one, kept in valor_total_invoice.
    view_NotaEntradaInvoice->DataController.Summary.AddFooterItem(valor, ui::skSum, QStringLiteral("0.00"));
    view_NotaEntradaInvoice->DataController.SetDataSource(&DS_NotaEntradaInvoice);
    // F3 in the invoice number opens its lookup.
    view_NotaEntradaInvoice->OnEditKeyDown = [this](ui::GridTableView&, ui::GridColumn* c, int& key,
                                                    ui::TShiftState) {
        if (key == 114 && c && c->FieldName == QLatin1String("NUMERO_INVOICE"))
            ui::Control::Guarded([this] { cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(); });
    };
    // The same key is handled twice: the handler above serves while a cell editor has the focus,
    // this one while the grid itself has it. No column may be focused, hence the null test.
    view_NotaEntradaInvoice->OnKeyDown = [this](ui::GridTableView& v, int& key, ui::TShiftState) {
        ui::GridColumn* c = v.Controller.FocusedColumn();
        if (key == 114 && c && c->FieldName == QLatin1String("NUMERO_INVOICE"))
            ui::Control::Guarded([this] { cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(); });
    };

    PopupMenu11 = new ui::PopupMenu(this, QStringLiteral("PopupMenu11"));
    // The menu items call the button handlers directly instead of clicking the buttons, so those
    // handlers test the enabled state themselves.
    Adiciona11 =
        PopupMenu11->AddItem(QStringLiteral("Adiciona11"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                             [this](ui::Component& s) { SpeedButton4Click(s); });
    Exclui11 =
        PopupMenu11->AddItem(QStringLiteral("Exclui11"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                             [this](ui::Component& s) { SpeedButton6Click(s); });
    grd_NotaEntradaInvoice->SetPopupMenu(PopupMenu11);
}

// Closes the list and opens it for the current note. Without a main form or an open note it stays
// closed, so other methods test Active before using it.
void TF_Nota_Entrada_Detalhe_Novo::ReabreInvoices() {
    Q_NotaEntradaInvoice.Close();
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    Q_NotaEntradaInvoice.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_NotaEntradaInvoice.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterOpen() {
    Q_NotaEntradaInvoice.FieldByName(QStringLiteral("VALOR"))
        ->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    // The total is computed again at each open, so the warning about the note total can also
    // appear when a note is merely loaded.
    cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText();
}

// Fills the note key and the row key on insertion. Both are needed by the duplicate check that
// runs before the post.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterInsert() {
    Q_NotaEntradaInvoice.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("velda_mat.sq_nota_entrada_invoice")));
}

// Refuses an invoice already linked to this note by another row. The count looks at the stored
// rows, which is enough because each posted row is committed at once. The check is skipped while
// the tab is hidden.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceBeforePost() {
    if (!TabInvoice->TabVisible()) return;
    data::Query outra(&Data_Base());
    outra.SQL().SetText(
        QStringLiteral("SELECT COUNT(*) N FROM VELDA_MAT.NOTA_ENTRADA_INVOICE\n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND ID_INVOICE = :invoice AND "
                       "ID_NOTA_ENTRADA_INVOICE <> :chave"));
    outra.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    outra.ParamByName(QStringLiteral("invoice"))
        ->SetValue(Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_INVOICE"))->Value());
    // Leaves the row itself out of the count. With row 7 on invoice 30 and row 8 on invoice 31,
    // posting row 7 again counts 0 and passes, while changing row 8 to invoice 30 counts 1 and is
    // refused.
    outra.ParamByName(QStringLiteral("chave"))
        ->SetValue(Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))->Value());
    outra.Open();
    if (outra.FieldByName(QStringLiteral("N"))->AsInteger() == 0) return;
    ui::MessageDlg(
        QStringLiteral("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta "
                       "Nota de Entrada !"),
        ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    // A new row is dropped, a changed one goes back to what is stored.
    Q_NotaEntradaInvoice.Cancel();
    // Stops the post that is under way, so AfterPost does not run and nothing is written.
    rtl::Abort();
}

// The order matters: the change is sent, then committed, and only then is the cache told that it
// is done. If sending or committing raises an exception, CommitUpdates is not reached and the
// change is still marked as pending.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterPost() {
    Q_NotaEntradaInvoice.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_NotaEntradaInvoice});
    Q_NotaEntradaInvoice.CommitUpdates();
    cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText();
}

// Runs once for each deleted row. When several rows are deleted together, each is committed by
// itself, so those already gone stay deleted if a later one fails.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterDelete() {
    Q_NotaEntradaInvoice.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_NotaEntradaInvoice});
    Q_NotaEntradaInvoice.CommitUpdates();
    cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText();
}

// Adds up the amounts of all rows, keeps the rounded total in valor_total_invoice and warns when
// it exceeds the note's total. Called after each open, post and delete, so the stored total
// follows the list.
void TF_Nota_Entrada_Detalhe_Novo::
    cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText() {
    double soma = 0;
    if (Q_NotaEntradaInvoice.Active()) {
        const data::Field* valor = Q_NotaEntradaInvoice.FieldByName(QStringLiteral("VALOR"));
        // Rows are numbered from 1 and read by number, so the current row need not change. The sum
        // uses decimal addition; adding 0.1 and 0.2 as plain doubles gives 0.30000000000000004.
        for (int r = 1; r <= Q_NotaEntradaInvoice.RecordCount(); ++r)
            soma = hostdb::decimal::add(soma, Q_NotaEntradaInvoice.ValueAt(r, valor).toDouble());
    }
    // Set before the header is tested, so the total is up to date even with no open note. A closed
    // list gives 0.
    valor_total_invoice = ArredondaDecimais(2, soma);
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    // With a note total of 1000.00, invoices of 600.00 and 400.00 pass, while 600.00 and 400.01
    // give 1000.01 and bring up the message. A sum of zero or less is never reported. This is a
    // warning only: after a post the row is already committed, and nothing is undone here.
    if (ComparaDecimais(2, valor_total_invoice, 0) > 0 &&
        ComparaDecimais(2, valor_total_invoice, Campo("VALOR_TOTAL")->AsFloat()) > 0) {
        ui::MessageDlg(
            QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! "),
            ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (grd_NotaEntradaInvoice->CanFocus()) grd_NotaEntradaInvoice->SetFocus();
    }
}

// Adds an empty row for the user to fill. The header is saved first, because the new row is
// written with its key as soon as it is posted.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click(ui::Component&) {
    if (!SpeedButton4->Enabled() || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    GravaCabecalhoNota(*this);
    if (grd_NotaEntradaInvoice->CanFocus()) grd_NotaEntradaInvoice->SetFocus();
    // Append needs an open dataset, and the open needs the key of the header, so this comes after
    // the save.
    if (!Q_NotaEntradaInvoice.Active()) ReabreInvoices();
    // Triggers the insert handler, which fills the keys; the row is written only when it is
    // posted.
    Q_NotaEntradaInvoice.Append();
}

// Deletes the selected rows after one confirmation for all of them.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click(ui::Component&) {
    if (!SpeedButton6->Enabled() || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (!Q_NotaEntradaInvoice.Active() || Q_NotaEntradaInvoice.IsEmpty()) return;
    GravaCabecalhoNota(*this);
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The rows chosen in the grid, else the current one; taken by key, as each delete moves the rest.
    QVariantList chaves;
    const auto& controller = view_NotaEntradaInvoice->Controller;
    const data::Field* chave = Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"));
    // Selected indexes count from 0 and dataset rows from 1, hence the + 1. Selecting indexes 1
    // and 3 collects the keys of rows 2 and 4; once row 2 is deleted the other has moved to row 3,
    // but its key still finds it.
    for (int i = 0; i < controller.SelectedRecordCount(); ++i)
        chaves << Q_NotaEntradaInvoice.ValueAt(controller.SelectedRecordIndex(i) + 1, chave);
    if (chaves.isEmpty()) chaves << chave->Value();
    // Locate makes the row current before it is deleted. A key that is no longer found is passed
    // over, so the wrong row is not removed.
    for (const QVariant& c : chaves)
        if (Q_NotaEntradaInvoice.Locate(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"), c))
            Q_NotaEntradaInvoice.Delete();
}

// Lets the user pick an invoice and copies it into the current row. The row is left in edit, so
// the duplicate check runs later, when it is posted.
void TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick() {
    if (!F_PesquisaGlobal5 || !Q_NotaEntradaInvoice.Active()) return;
    QVariant invoice;
    F_PesquisaGlobal5->Open(QString::fromUtf8(kPesquisaInvoice), 2, invoice, QString(), pgWordSearch, 3, 3);
    // A null or invalid result means that nothing was chosen; leaving here keeps the current row
    // unchanged.
    if (invoice.isNull() || !invoice.isValid()) return;
    // A field can be set only in edit or insert state. An empty list has no row to edit, so one is
    // appended; otherwise the current row is changed.
    if (!EmEdicao(Q_NotaEntradaInvoice)) {
        if (Q_NotaEntradaInvoice.IsEmpty())
            Q_NotaEntradaInvoice.Append();
        else
            Q_NotaEntradaInvoice.Edit();
    }
    Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_INVOICE"))->SetValue(invoice);
    // The query is closed and opened again so that it runs with the new key.
    Q_Invoice.Close();
    Q_Invoice.ParamByName(QStringLiteral("ID_INVOICE"))->SetValue(invoice);
    Q_Invoice.Open();
    // Without this copy the grid would go on showing the previous invoice's number, order and
    // description, since the joins are evaluated only when the list is read. The copied values are
    // for display; only ID_INVOICE is stored.
    for (const char* c : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA"})
        Q_NotaEntradaInvoice.FieldByName(QLatin1String(c))
            ->SetValue(Q_Invoice.FieldByName(QLatin1String(c))->Value());
}

// Checks the current item of an import note for the import data it must have, and stops at the
// first gap with a message, the focus on the field concerned, and Abort. Returning normally means
// that nothing is missing.
void TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao() {
    data::Query& i = Q_Item_Entrada;
    // Text made only of spaces counts as missing.
    auto vazio = [&i](const char* nome) {
        const data::Field* f = i.FieldByName(QLatin1String(nome));
        return f->IsNull() || f->AsString().trimmed().isEmpty();
    };
    // Tests for null alone, so a typed zero is a valid answer: customs expenses or IOF of 0.00
    // pass. The import tax base has an extra test in the table because there zero is refused as
    // well.
    auto nulo = [&i](const char* nome) { return i.FieldByName(QLatin1String(nome))->IsNull(); };
    // May be null when the item screen does not exist; the message and the refusal still follow,
    // without moving the focus.
    TF_Nota_Entrada_Detalhe_Item_Novo* item = F_Nota_Entrada_Detalhe_Item_Novo;
    // The field of the item screen each message points to.
    struct Verificacao {
        // Worked out while the table is being built, so all the conditions are read before the
        // loop starts and before DesfazAntesDaRecusa is called.
        bool falta;
        const char* texto;
        const char* controle;
    };
    // The order of the entries decides which gap is reported first. An item lacking both the DI
    // number and the exporter is told about the number; the exporter comes up at the next attempt.
    const Verificacao verificacoes[] = {
        {nulo("TIPO_DI"), "Para nota de importação é necessário informar o Tipo DI!", "cxDBRadioGroup2"},
        {vazio("NUMERO_DI"), "Para nota de importação é necessário informar o Número DI!", "edtNumeroDI"},
        {vazio("DATA_REGISTRO_DI"), "Para nota de importação é necessário informar a Data Registro DI!",
         "edtDataRegistroDI"},
        {vazio("ID_ENTIDADE_EXPORTADOR"), "Código do exportador incorreto ou não informado!",
         "edtExportador"},
        {vazio("UF_DESEMBARACO"), "Para nota de importação é necessário informar a UF Desembaraço!",
         "DBEdit66"},
        {vazio("LOCAL_DESEMBARACO"), "Para nota de importação é necessário informar o Local Desembaraço!",
         "edtLocalDesembaraco"},
        {vazio("DATA_DESEMBARACO"), "Para nota de importação é necessário informar a Data Desembaraco!",
         "edtDataDesembaraco"},
        {nulo("BASE_CALCULO_IMPORTACAO") ||
             i.FieldByName(QStringLiteral("BASE_CALCULO_IMPORTACAO"))->AsFloat() == 0,
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!",
         "edtBaseCalculoImportacao"},
        {nulo("DESPESAS_ADUANEIRAS"),
         "Para nota de importação é necessário informar o valor de despesas aduaneiras!",
         "edtDespesasAduaneiras"},
        {nulo("IOF"),
         "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!",
         "edtIOF"},
    };
    for (const Verificacao& v : verificacoes) {
        if (!v.falta) continue;
        // Called before the message is shown and before the exception. The message is already
        // chosen by then, so changes made to the item here do not affect it.
        DesfazAntesDaRecusa();
        ui::MessageDlg(QString::fromUtf8(v.texto), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        // The item screen shows the field on its import page.
        if (item)
            if (auto* c = item->Find<ui::Control>(QLatin1String(v.controle))) FocaControle(*c);
        // Ends the check at the first gap. The exception also stops the operation that called this
        // method, so the caller must not swallow it and carry on.
        rtl::Abort();
    }
}
