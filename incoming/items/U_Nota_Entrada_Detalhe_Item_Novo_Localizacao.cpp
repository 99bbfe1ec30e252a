// TF_Nota_Entrada_Detalhe_Item_Novo: the single units of an item that brings in fixed assets. The page
// "Série e Placa (Registro)" lists one row per unit, where the clerk types each serial number and plate; the
// page "Localização" -> "Objeto Custo" splits the units over cost objects, which the close hands on to the
// item's assets. Both lists are written and committed as soon as a row is posted.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Gives an invalid variant when the item query is null, closed or without the field. Used as a
// query parameter it acts as null, and since an equality with null is not true in SQL, the list
// opens empty.
QVariant ItemAtual(data::Query* item) {
    const data::Field* f =
        item && item->Active() ? item->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")) : nullptr;
    return f ? f->Value() : QVariant();
}

// Covers both a changed and a new row, the two states in which fields may be assigned.
bool Editando(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

}  // namespace

// Sets up the statements, columns, buttons and menu of both lists, but opens no query. It has to
// run before LigaLocalizacao, which attaches handlers to the buttons and looks up the cost-object
// column made here.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaLocalizacao() {
    Q_SeriePlaca.SetDatabase(&Data_Base());
    Q_SeriePlaca.SetName(QStringLiteral("Q_SeriePlaca"));
    // ROWNUM is taken outside the ordered inner select because Oracle numbers rows before it sorts
    // them. Units with ids 57, 58 and 61 thus show as 1, 2 and 3. The outer join (+) keeps units
    // that have no asset yet, with an empty CODIGO_BEM.
    Q_SeriePlaca.SQL().SetText(
        QStringLiteral("SELECT ROWNUM SEQ, X.* FROM (\n"
                       "SELECT IB.ID_ITEM_ENTRADA_BEM, B.CODIGO_BEM, IB.SEQUENCIAL_ITEM_ENTRADA, IB.ID_BEM, "
                       "IB.NUMERO_SERIE,\n"
                       "       IB.NUMERO_PLACA_REGISTRO\n"
                       "  FROM VELDA_MAT.ITEM_ENTRADA_BEM IB, VELDA_FIS.BEM B\n"
                       " WHERE B.ID_BEM (+) = IB.ID_BEM\n"
                       "   AND IB.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
                       " ORDER BY IB.ID_ITEM_ENTRADA_BEM) X"));
    // A posted row stays in the cache until ApplyUpdates sends it through the update object;
    // Q_SeriePlacaAfterPost does that after each post.
    Q_SeriePlaca.SetCachedUpdates(true);
    // Only an update statement is given, since the handlers of this query refuse inserts and
    // deletes. SEQ and CODIGO_BEM are left out because they come from the row count and the join,
    // not from the table being updated. The OLD_ parameter finds the row by the key it had before
    // the edit.
    Upd_SeriePlaca.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA_BEM SET ID_ITEM_ENTRADA_BEM = :ID_ITEM_ENTRADA_BEM,\n"
                       "       SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, ID_BEM = :ID_BEM, "
                       "NUMERO_SERIE = :NUMERO_SERIE,\n"
                       "       NUMERO_PLACA_REGISTRO = :NUMERO_PLACA_REGISTRO\n"
                       " WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM"));
    Q_SeriePlaca.SetUpdateObject(&Upd_SeriePlaca);
    DS_SeriePlaca.SetDataSet(&Q_SeriePlaca);
    // Shared by the column tables of both grids below.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"SEQ", "Seq", 40}, Coluna{"ID_ITEM_ENTRADA_BEM", "Id", 60},
          Coluna{"CODIGO_BEM", "Código Bem", 80}, Coluna{"SEQUENCIAL_ITEM_ENTRADA", "Item", 60},
          Coluna{"ID_BEM", "Id Bem", 60}, Coluna{"NUMERO_SERIE", "Número Série", 120},
          Coluna{"NUMERO_PLACA_REGISTRO", "Placa / Registro", 120}}) {
        auto* col = dbgSeriePlaca->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        // The titles hold accented letters and are decoded as UTF-8, while the plain ASCII field
        // names can go through Latin-1.
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    dbgSeriePlaca->SetDataSource(&DS_SeriePlaca);

    // The location list's statements; its select is the frame's.
    Upd_Localizacao_Bem.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, "
        "CODIGO_OBJETO_CUSTO, QUANTIDADE)\n"
        "VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA, :CODIGO_OBJETO_CUSTO, :QUANTIDADE)"));
    // Neither the row's key nor its item is updated, so a location stays with the item it was
    // inserted for. DESCRICAO appears in none of the three statements: it is shown beside the code
    // but not stored with the location.
    Upd_Localizacao_Bem.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIS.LOCALIZACAO_BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
                       "QUANTIDADE = :QUANTIDADE\n"
                       " WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    Upd_Localizacao_Bem.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    DS_Localizacao_Bem.SetDataSet(&Q_Localizacao_Bem);

    ui::GridTableView* v = cxGrid1DBTableView1;
    for (const Coluna& c : {Coluna{"CODIGO_OBJETO_CUSTO", "Objeto Custo", 90},
                            Coluna{"DESCRICAO", "Descrição", 260}, Coluna{"QUANTIDADE", "Quantidade", 90}}) {
        // The view's name is put before the field name, which gives each column a component name
        // of its own.
        ui::GridColumn* col = v->CreateColumn(QStringLiteral("cxGrid1DBTableView1") + QLatin1String(c.campo));
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QLatin1String(c.campo);
        col->Width = c.largura;
    }
    ui::GridColumn* objeto = v->GetColumnByFieldName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // The button kind gives the cell its lookup button, whose click LigaLocalizacao ties to
    // ObjetoCustoLocalizacaoButtonClick.
    objeto->Properties.Kind = ui::GridColumnKind::ButtonEdit;
    // Typing is blocked here because the description follows from the cost object; the lookup and
    // validate handlers fill it in.
    v->GetColumnByFieldName(QStringLiteral("DESCRICAO"))->Options.Editing = false;
    v->OptionsView.Footer = true;
    v->OptionsView.GroupByBox = false;
    ui::GridSummaryItem& soma = v->DataController.Summary.AddFooterItem(
        v->GetColumnByFieldName(QStringLiteral("QUANTIDADE")), ui::skSum, QStringLiteral("0"));
    // The footer's text event serves as a hook: each time the grid asks for the sum's text, the
    // sum is stored and checked against the item's quantity. The text itself is left as the grid
    // formatted it.
    soma.OnGetText = [this](ui::GridSummaryItem&, const QVariant& valor, QString&) {
        QuantidadeLocalizacaoGetText(valor);
    };
    // Rows come and go through "Adiciona" and "Exclui" only.
    v->OptionsData.Inserting = false;
    // This limits the grid's own keys and navigation; the buttons still work because they call
    // Insert and Delete on the query directly.
    v->OptionsData.Deleting = false;
    v->DataController.SetDataSource(&DS_Localizacao_Bem);

    // The bar's buttons, after whatever it already holds.
    int x = 6;
    // Finds the first free position to the right of the visible controls, with a gap of 6. A last
    // control at 6 with a width of 75 gives 87, so "Adiciona" stands at 87 and "Exclui" at 168.
    // Hidden controls reserve no room, and an empty bar starts at 6.
    for (ui::Control* c : pnlLocalizacaoObjetoBotoes->Controls())
        if (c->Visible()) x = std::max(x, c->Left() + c->Width() + 6);
    b_AdicionaHistorico =
        new ui::SpeedButton(this, QStringLiteral("b_AdicionaHistorico"), pnlLocalizacaoObjetoBotoes);
    b_AdicionaHistorico->SetCaption(QStringLiteral("Adiciona"));
    b_AdicionaHistorico->SetBounds(x, 3, 75, 23);
    b_ExcluiHistorico =
        new ui::SpeedButton(this, QStringLiteral("b_ExcluiHistorico"), pnlLocalizacaoObjetoBotoes);
    b_ExcluiHistorico->SetCaption(QStringLiteral("Exclui"));
    // The offset of 81 is the first button's width of 75 plus the gap of 6.
    b_ExcluiHistorico->SetBounds(x + 81, 3, 75, 23);

    PopupMenuLocalizacao = new ui::PopupMenu(this, QStringLiteral("PopupMenuLocalizacao"));
    AdicionaLocalizacao =
        PopupMenuLocalizacao->AddItem(QStringLiteral("AdicionaLocalizacao"), QStringLiteral("Adiciona"),
                                      QStringLiteral("Ins"), [this](ui::Component&) {
                                          // The menu goes through the button rather than calling
                                          // the handler, so a disabled button also blocks the menu
                                          // entry and its shortcut.
                                          if (b_AdicionaHistorico->Enabled()) b_AdicionaHistorico->Click();
                                      });
    ExcluiLocalizacao =
        PopupMenuLocalizacao->AddItem(QStringLiteral("ExcluiLocalizacao"), QStringLiteral("Exclui"),
                                      QStringLiteral("Ctrl+Del"), [this](ui::Component&) {
                                          if (b_ExcluiHistorico->Enabled()) b_ExcluiHistorico->Click();
                                      });
    cxGrid1->SetPopupMenu(PopupMenuLocalizacao);
}

// Attaches the behaviour of both lists. The two queries share one pattern: a post lands in the
// cache, and the after-post handler applies and commits it.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaLocalizacao() {
    Q_SeriePlaca.BeforeInsert = [this](data::Dataset& d) { Q_SeriePlacaBeforeInsert(d); };
    Q_SeriePlaca.BeforeDelete = [this](data::Dataset& d) { Q_SeriePlacaBeforeDelete(d); };
    Q_SeriePlaca.BeforePost = [this](data::Dataset& d) { Q_SeriePlacaBeforePost(d); };
    Q_SeriePlaca.AfterPost = [this](data::Dataset& d) { Q_SeriePlacaAfterPost(d); };
    // Lifts read-only from the fields at every open, so that the clerk can type serials and plates
    // and Q_SeriePlacaBeforePost can set the item key.
    Q_SeriePlaca.AfterOpen = [](data::Dataset& d) {
        for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i)->SetReadOnly(false);
    };
    // Must be in place before the list is first edited, because the after-post and after-delete
    // handlers call ApplyUpdates on this query.
    Q_Localizacao_Bem.SetCachedUpdates(true);
    Q_Localizacao_Bem.SetUpdateObject(&Upd_Localizacao_Bem);
    Q_Localizacao_Bem.AfterInsert = [this](data::Dataset& d) { Q_Localizacao_BemAfterInsert(d); };
    Q_Localizacao_Bem.AfterPost = [this](data::Dataset& d) { Q_Localizacao_BemAfterPost(d); };
    Q_Localizacao_Bem.AfterDelete = [this](data::Dataset& d) { Q_Localizacao_BemAfterDelete(d); };
    Q_Localizacao_Bem.AfterOpen = [](data::Dataset& d) {
        // The description comes with the cost object the clerk picks.
        d.FieldByName(QStringLiteral("DESCRICAO"))->SetReadOnly(false);
        d.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("0"));
    };
    pcPatrimonio->OnChange = [this](ui::Component& s) { pcPatrimonioChange(s); };
    b_AdicionaHistorico->OnClick = [this](ui::Component& s) { b_AdicionaHistoricoClick(s); };
    b_ExcluiHistorico->OnClick = [this](ui::Component& s) { b_ExcluiHistoricoClick(s); };
    ui::GridColumn* objeto = cxGrid1DBTableView1->GetColumnByFieldName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    objeto->Properties.OnButtonClick = [this](ui::GridColumnCore*) { ObjetoCustoLocalizacaoButtonClick(); };
    objeto->Properties.OnValidate = [this](ui::GridColumnCore*, QVariant& valor, QString&, bool& erro) {
        ObjetoCustoLocalizacaoValidate(valor, erro);
    };
    // F3 in the cost-object cell opens its lookup.
    cxGrid1DBTableView1->OnEditKeyDown = [this](ui::GridTableView&, ui::GridColumn* coluna, int& key,
                                                ui::TShiftState) {
        if (key == 114 && coluna && coluna->DataBinding.FieldName() == QLatin1String("CODIGO_OBJETO_CUSTO")) {
            // Zeroing the key marks it as handled, so the editor does not act on F3 a second time.
            key = 0;
            ObjetoCustoLocalizacaoButtonClick();
        }
    };
}

// Closes first because a new parameter value takes effect only when the query is opened again.
// Calling it twice for the same item is how fresh rows are fetched.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreSeriePlacaItem() {
    Q_SeriePlaca.Close();
    Q_SeriePlaca.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(ItemAtual(MainTable));
    Q_SeriePlaca.Open();
}

// Loads the locations of the current item, in the same close, bind and open order as the unit
// list.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLocalizacoesItem() {
    Q_Localizacao_Bem.Close();
    Q_Localizacao_Bem.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetValue(ItemAtual(MainTable));
    Q_Localizacao_Bem.Open();
    // The screen serves one item after another: the sum kept is the footer's of this item's list.
    qtde_objeto = QVariant();
}

// The lists are loaded when their page is shown. On the unit page, an empty list for an item still
// being edited leads to the item being stored and the list read again.
void TF_Nota_Entrada_Detalhe_Item_Novo::pcPatrimonioChange(ui::Component&) {
    if (pcPatrimonio->ActivePage() == tsSeriePlaca) {
        AbreSeriePlacaItem();
        if (Q_SeriePlaca.IsEmpty() && ItemEmEdicao()) {
            // Posting the item has the database create its unit rows.
            validaCiapGravaItem();
            // Without this second open the grid would go on showing the empty result fetched
            // before the item was stored.
            AbreSeriePlacaItem();
        }
        // Set on each visit to the page, since the same form serves notes in different situations;
        // in situation "F" the serials and plates can only be read.
        dbgSeriePlaca->SetReadOnly(SituacaoNota() == QLatin1String("F"));
    } else if (pcPatrimonio->ActivePage() == tsCiap) {
        PaginaCiapAberta();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_SeriePlacaBeforeInsert(data::Dataset&) {
    // Abort cancels the insert without a message. Unit rows come from the database when the item
    // is posted, so the clerk may fill them in but not add one, for instance by moving below the
    // last row.
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_SeriePlacaBeforeDelete(data::Dataset&) {
    // Keeps the number of unit rows as the database created it.
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_SeriePlacaBeforePost(data::Dataset& d) {
    // Rewrites the row's link from the current item on every post, so whatever was typed in the
    // "Item" column is not kept.
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(ItemAtual(MainTable));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_SeriePlacaAfterPost(data::Dataset&) {
    // Applying has to come before the commit: until then the change exists only in the cache and
    // there is nothing of it to commit.
    Q_SeriePlaca.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_SeriePlaca});
}

// Gives a new row its key and its item as soon as it is opened, before the clerk types anything.
// The insert statement takes both from these fields, and neither has a column in the grid.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Localizacao_BemAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_LOCALIZACAO_BEM"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_LOCALIZACAO_BEM")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(ItemAtual(MainTable));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Localizacao_BemAfterPost(data::Dataset&) {
    Q_Localizacao_Bem.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_Localizacao_Bem});
}

// A delete does not pass through the after-post handler, so it needs its own apply and commit to
// reach the database.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Localizacao_BemAfterDelete(data::Dataset&) {
    Q_Localizacao_Bem.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_Localizacao_Bem});
}

// Stores the item if it is being edited, makes sure the list is open, then starts a new row. The
// insert comes last because Q_Localizacao_BemAfterInsert reads the item's key at that moment.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaHistoricoClick(ui::Component&) {
    if (ItemEmEdicao()) {
        // A location refers to a stored item.
        Grava();
        // Saving can leave the item in browse state; it is put back into edit so that the clerk
        // can go on changing it.
        if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    }
    // A list that is already open is kept as it is, which spares a reload on every added row.
    if (!Q_Localizacao_Bem.Active()) AbreLocalizacoesItem();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    Q_Localizacao_Bem.Insert();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiHistoricoClick(ui::Component&) {
    // The item is stored before the question is asked, so it stays stored even if the clerk
    // answers no.
    if (ItemEmEdicao()) {
        Grava();
        if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    }
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Deleting needs a current row, so a closed or empty list is passed over. The delete triggers
    // Q_Localizacao_BemAfterDelete, which commits it.
    if (Q_Localizacao_Bem.Active() && !Q_Localizacao_Bem.IsEmpty()) Q_Localizacao_Bem.Delete();
}

namespace {

// The active cost object's description (Null when there is none of that code).
QVariant DescricaoObjetoCusto(const QVariant& codigo) {
    return BuscaValorCampo(QStringLiteral("VELDA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("CODIGO_OBJETO_CUSTO"), codigo, QStringLiteral("ATIVO = 1"));
}

}  // namespace

// Lets the clerk pick an active cost object and writes its code and description into the current
// location row. The row is left unposted, to be stored with the quantity.
void TF_Nota_Entrada_Detalhe_Item_Novo::ObjetoCustoLocalizacaoButtonClick() {
    // The library's lookup, or one of our own when the host created none.
    std::unique_ptr<TF_PesquisaGlobal2> propria;
    TF_PesquisaGlobal2* lookup = F_PesquisaGlobal2;
    if (!lookup) {
        // The owner is declared outside this block so that the lookup lives until the function
        // returns; the raw pointer is used after the block ends.
        propria = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        lookup = propria.get();
    }
    QVariant codigo;
    lookup->Open(QStringLiteral("SELECT DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\"\n"
                                "  FROM VELDA_GER.OBJETO_CUSTO\n"
                                " WHERE ATIVO = 1\n"
                                " ORDER BY DESCRICAO"),
                 2, codigo, pgWordSearch, 1, 1);
    // Closing the lookup without a choice leaves the code null, and the row is not even put into
    // edit.
    if (codigo.isNull() || !codigo.isValid()) return;
    if (!Q_Localizacao_Bem.Active()) return;
    // A row being inserted or edited is filled as it stands. A browsing row is put into edit
    // first, and with an empty list there is no row to fill, so the choice is dropped.
    if (!Editando(Q_Localizacao_Bem)) {
        if (Q_Localizacao_Bem.IsEmpty()) return;
        Q_Localizacao_Bem.Edit();
    }
    Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsFloat(codigo.toDouble());
    // Written together with the code, so that the row does not show the description of the
    // previous cost object.
    Q_Localizacao_Bem.FieldByName(QStringLiteral("DESCRICAO"))->SetValue(DescricaoObjetoCusto(codigo));
}

// Checks a typed code and copies it into the row with its description. Three outcomes: empty text
// clears both fields, text that is no number is refused, and a number is stored.
void TF_Nota_Entrada_Detalhe_Item_Novo::ObjetoCustoLocalizacaoValidate(QVariant& Valor, bool& Erro) {
    if (!Q_Localizacao_Bem.Active()) return;
    // Typing in the cell starts the row's edit.
    if (!Editando(Q_Localizacao_Bem) && !Q_Localizacao_Bem.IsEmpty()) Q_Localizacao_Bem.Edit();
    // Still not editing at this point means the list has no row, so there is nowhere to put the
    // value.
    if (!Editando(Q_Localizacao_Bem)) return;
    const QString texto = Valor.toString().trimmed();
    data::Field* codigo = Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    data::Field* descricao = Q_Localizacao_Bem.FieldByName(QStringLiteral("DESCRICAO"));
    // An empty cell is accepted, not an error; the description goes with the code so that it does
    // not stay behind alone.
    if (texto.isEmpty()) {
        codigo->Clear();
        descricao->Clear();
        return;
    }
    double numero = 0;
    if (!rtl::TryStrToFloat(texto, numero)) {
        // Flags the cell's value as invalid and returns before either field is touched, so the row
        // keeps its former code and description.
        Erro = true;
        return;
    }
    // Hands the parsed number back to the editor, so that a text such as " 12 " becomes the number
    // 12 in the cell as well as in the field.
    Valor = numero;
    codigo->SetAsFloat(numero);
    descricao->SetValue(DescricaoObjetoCusto(numero));
}

// Called from the footer's text event with the sum of QUANTIDADE over the listed rows. It keeps
// that sum in qtde_objeto, which AbreLocalizacoesItem resets when another item's list is opened.
void TF_Nota_Entrada_Detalhe_Item_Novo::QuantidadeLocalizacaoGetText(const QVariant& Valor) {
    qtde_objeto = Valor;
    // An empty list may give no sum at all; it counts as 0 and raises no message.
    const double soma = Valor.isValid() && !Valor.isNull() ? Valor.toDouble() : 0.0;
    const data::Field* compra = MainTable && MainTable->Active()
                                    ? MainTable->FindField(QStringLiteral("QUANTIDADE_CONVERSAO"))
                                    : nullptr;
    // Only a sum above the item's QUANTIDADE_CONVERSAO is reported: for 10 units, locations adding
    // up to 10 pass and 12 bring up the message. With the item query closed or the field missing
    // there is nothing to compare with, and the check is skipped.
    if (soma > 0 && compra && soma > compra->AsFloat()) {
        ui::MessageDlg(
            QStringLiteral(
                "A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "),
            ui::mtError, {ui::mbOK});
        if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    }
}
