// TF_Nota_Entrada_Detalhe_Novo: the tab "Histórico do Bem", the note's free-text history about the assets
// its items were charged to, typed in the equipment history dialog.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Uses the main form's note query directly, so the form must exist whenever a method of this tab
// runs.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

}  // namespace

// Sets up the history query with its update statements and events, then the toolbar, grid and
// popup menu. The buttons have to be created before the menu and the double-click handler, which
// keep pointers to them.
void TF_Nota_Entrada_Detalhe_Novo::CriaHistoricoEquipamento() {
    Q_HistoricoEquip.SetDatabase(&Data_Base());
    Q_HistoricoEquip.SetName(QStringLiteral("Q_HistoricoEquip"));
    // A note whose asset no longer exists is not listed.
    Q_HistoricoEquip.SQL().SetText(QStringLiteral(
        "SELECT H.ID_HISTORICO_NOTA_EQUIPAMENTO, H.ID_BEM, H.SEQUENCIAL_NOTA_ENTRADA, H.OBSERVACOES,\n"
        "       B.DESCRICAO, B.CODIGO_BEM, RPAD(NVL(H.OBSERVACOES, ' '), 50) OBSERVACAO\n"
        "  FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO H\n"
        "  JOIN VELDA_FIS.BEM B ON B.ID_BEM = H.ID_BEM\n"
        " WHERE H.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY H.ID_HISTORICO_NOTA_EQUIPAMENTO"));
    // Posts and deletes stay in the dataset's cache until they are applied through the statements
    // below. DESCRICAO, CODIGO_BEM and the shortened OBSERVACAO are absent from those statements
    // because they are only read for display.
    Q_HistoricoEquip.SetCachedUpdates(true);
    Q_HistoricoEquip.SetUpdateObject(&UPD_HistoricoEquip);
    UPD_HistoricoEquip.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM,\n"
        "  SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES)\n"
        "VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :ID_BEM, :SEQUENCIAL_NOTA_ENTRADA, :OBSERVACOES)"));
    // The note key is left out on purpose of the columns set here: an edit can change the asset
    // and the text, but a history row stays with the note it was created for.
    UPD_HistoricoEquip.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO SET ID_BEM = :ID_BEM, OBSERVACOES = :OBSERVACOES\n"
        " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    UPD_HistoricoEquip.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO\n"
                       " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Q_HistoricoEquip.AfterInsert = [this](data::Dataset&) { Q_HistoricoEquipAfterInsert(); };
    Q_HistoricoEquip.BeforePost = [this](data::Dataset&) { Q_HistoricoEquipBeforePost(); };
    DS_HistoricoEquip.SetDataSet(&Q_HistoricoEquip);

    pnlHistoricoEquip = new ui::Panel(this, QStringLiteral("pnlHistoricoEquip"), TabSheetEquipamento);
    pnlHistoricoEquip->SetAlign(ui::alTop);
    pnlHistoricoEquip->SetHeight(31);
    pnlHistoricoEquip->SetCaption(QString());
    // Each button is 80 wide and starts 84 after the one before it: 8, 92 and 176.
    auto botao = [this](const QString& nome, const QString& texto, const QString& dica, int x) {
        auto* b = new ui::SpeedButton(this, nome, pnlHistoricoEquip);
        b->SetCaption(texto);
        b->SetHint(dica);
        b->SetShowHint(true);
        b->SetBounds(x, 3, 80, 25);
        return b;
    };
    b_AdicionaHistorico = botao(QStringLiteral("b_AdicionaHistorico"), QStringLiteral("Adiciona"),
                                QStringLiteral("Adiciona registro "), 8);
    b_ModificaHist = botao(QStringLiteral("b_ModificaHist"), QStringLiteral("Modifica"),
                           QStringLiteral("Modifica registro "), 92);
    b_ExcluiHistorico = botao(QStringLiteral("b_ExcluiHistorico"), QStringLiteral("Exclui"),
                              QStringLiteral("Exclui registro "), 176);
    b_AdicionaHistorico->OnClick = [this](ui::Component& s) { b_AdicionaHistoricoClick(s); };
    b_ModificaHist->OnClick = [this](ui::Component& s) { b_ModificaHistClick(s); };
    b_ExcluiHistorico->OnClick = [this](ui::Component& s) { b_ExcluiHistoricoClick(s); };
    grd_HistoricoEquip = new ui::DBGrid(this, QStringLiteral("grd_HistoricoEquip"), TabSheetEquipamento);
    grd_HistoricoEquip->SetAlign(ui::alClient);
    // Editing goes through the dialog, so the grid itself takes no input.
    grd_HistoricoEquip->SetReadOnly(true);
    for (const auto& [campo, titulo, largura] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_BEM", "Bem", 80}, {"DESCRICAO", "Descrição", 260}, {"OBSERVACAO", "Observação", 380}}) {
        ui::DBGridColumn* c = grd_HistoricoEquip->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    grd_HistoricoEquip->SetDataSource(&DS_HistoricoEquip);
    // Builds a handler that presses the given button if it is enabled. The double-click and the
    // menu items thus run the same code as the toolbar and obey the same enabled state. The
    // pointer is captured by value, at the moment the handler is built.
    auto seHabilitado = [](ui::SpeedButton* b) {
        return [b](ui::Component&) {
            if (b->Enabled()) b->Click();
        };
    };
    grd_HistoricoEquip->OnDblClick = seHabilitado(b_ModificaHist);
    PopupMenu9 = new ui::PopupMenu(this, QStringLiteral("PopupMenu9"));
    MenuItem6 = PopupMenu9->AddItem(QStringLiteral("MenuItem6"), QStringLiteral("Adiciona"),
                                    QStringLiteral("Ins"), seHabilitado(b_AdicionaHistorico));
    MenuItem7 = PopupMenu9->AddItem(QStringLiteral("MenuItem7"), QStringLiteral("Modifica"),
                                    QStringLiteral("Enter"), seHabilitado(b_ModificaHist));
    MenuItem8 = PopupMenu9->AddItem(QStringLiteral("MenuItem8"), QStringLiteral("Exclui"),
                                    QStringLiteral("Ctrl+Del"), seHabilitado(b_ExcluiHistorico));
    grd_HistoricoEquip->SetPopupMenu(PopupMenu9);
}

// Binds the list to the note now open and reads it again. The note query must be active, since its
// key is read without a test. The parameter is set while the query is closed, so that the open
// uses the new value.
void TF_Nota_Entrada_Detalhe_Novo::ReabreHistoricoEquip() {
    Q_HistoricoEquip.Close();
    Q_HistoricoEquip.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    Q_HistoricoEquip.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick(ui::Component&) {
    if (!b_AdicionaHistorico->Enabled()) return;
    // The note row must exist before a history note names it.
    data::Query& n = Nota();
    // Grava is called with the note in edit or insert state; a note already being inserted is left
    // as it is.
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    Grava();
    // Returns the note to edit if the save took it out of that state, so the user can keep working
    // on it.
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    // Opened only if closed, so a list already on screen keeps its rows. Coming after the save,
    // the open binds the key of the stored header.
    if (!Q_HistoricoEquip.Active()) ReabreHistoricoEquip();
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->NovoRegistro(&Q_HistoricoEquip);
}

void TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick(ui::Component&) {
    // The tests run left to right, so IsEmpty is asked only of an active query. An empty list has
    // no row to change.
    if (!b_ModificaHist->Enabled() || !Q_HistoricoEquip.Active() || Q_HistoricoEquip.IsEmpty()) return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->AlteraRegistro(&Q_HistoricoEquip);
    // If the dialog changed the asset, its code and description have to be read again through the
    // join.
    ReabreHistoricoEquip();
}

// Deletion is left to the dialog, which gets the dataset positioned on the current row; unlike the
// change handler, this one does not read the list again.
void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick(ui::Component&) {
    if (!b_ExcluiHistorico->Enabled() || !Q_HistoricoEquip.Active() || Q_HistoricoEquip.IsEmpty()) return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->ExcluiRegistro(&Q_HistoricoEquip);
}

// Gives a new row its note and its key as soon as it is inserted. BemApropriadoNota later reads
// the note from this row, so it has to be filled before the post.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipAfterInsert() {
    Q_HistoricoEquip.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    // The key passes through a double, which holds whole numbers exactly up to 2 to the 53rd.
    Q_HistoricoEquip.FieldByName(QStringLiteral("ID_HISTORICO_NOTA_EQUIPAMENTO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO")));
}

// Tells whether some item of the note was charged to the asset, by counting the cost rows that
// carry both keys. No asset at all counts as not charged. The note is taken from the history row,
// not from the header, so Q_HistoricoEquip must be on the row being checked.
bool TF_Nota_Entrada_Detalhe_Novo::BemApropriadoNota(const QVariant& idBem) {
    if (!idBem.isValid() || idBem.isNull()) return false;
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT COUNT(*) N FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND ID_BEM = :bem"));
    q.ParamByName(QStringLiteral("nota"))
        ->SetValue(Q_HistoricoEquip.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.ParamByName(QStringLiteral("bem"))->SetValue(idBem);
    q.Open();
    // A COUNT without grouping returns exactly one row, so N can be read without testing for an
    // empty result: 0 means the asset is not on this note, 1 or more means it is.
    return q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
}

// Refuses a history row whose asset has no cost entry on this note; otherwise refreshes the short
// text shown in the grid.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipBeforePost() {
    if (!BemApropriadoNota(Q_HistoricoEquip.FieldByName(QStringLiteral("ID_BEM"))->Value())) {
        ui::MessageDlg(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        // The user is sent back to the asset field of the dialog. CanFocus comes first because a
        // hidden or disabled control cannot take the focus.
        ui::DBEdit* bem = F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->DBEdit4;
        if (bem->CanFocus()) bem->SetFocus();
        // Abort raises a silent exception: the message above has already told the user why, and
        // the post does not take place.
        rtl::Abort();
    }
    // The grid shows OBSERVACAO, which the query computes from OBSERVACOES, so an edited row needs
    // it set by hand until the next read. A text of 120 characters shows its first 40 here and its
    // first 50 once the list is read again, as RPAD cuts as well as pads. The value is not stored.
    Q_HistoricoEquip.FieldByName(QStringLiteral("OBSERVACAO"))
        ->SetAsString(Q_HistoricoEquip.FieldByName(QStringLiteral("OBSERVACOES"))->AsString().left(40));
}
