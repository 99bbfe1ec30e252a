/*
 * Builds the dialog for one history note of an invoice about an asset and keeps its single rule:
 * the asset must stand in a cost line of the note's items. The controls are bound to the detail
 * screen's Q_HistoricoEquip, so the dialog holds no copy of the row, and both lookups read the
 * note number from that same row. The lookup button puts the chosen code into the row and then
 * runs the check used on leaving the field. Typed and picked codes thus meet in DBEdit4Exit, which
 * fills code, identifier and description together or aborts.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo =
    nullptr;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(
    ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo")),
      detalhe_(detalhe) {
    SetCaption(QStringLiteral("Detalhes Histórico do Equipamento"));
    SetClientWidth(520);
    SetClientHeight(300);
    // The fields bind to the detail screen's own data source, so detalhe must not be null and has
    // to outlive this dialog.
    data::DataSource* ds = &detalhe->DS_HistoricoEquip;
    auto* l1 = new ui::Label(this, QStringLiteral("Label1"), this);
    l1->SetCaption(QStringLiteral("Bem"));
    l1->SetBounds(12, 52, 60, 15);
    DBEdit4 = new ui::DBEdit(this, QStringLiteral("DBEdit4"), this);
    DBEdit4->SetBounds(12, 68, 90, 21);
    DBEdit4->Bind(ds, QStringLiteral("CODIGO_BEM"));
    b_equipamento = new ui::SpeedButton(this, QStringLiteral("b_equipamento"), this);
    b_equipamento->SetBounds(103, 68, 21, 21);
    b_equipamento->SetCaption(QStringLiteral("..."));
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(132, 71, 370, 15);
    DBText1->Bind(ds, QStringLiteral("DESCRICAO"));
    auto* l2 = new ui::Label(this, QStringLiteral("Label2"), this);
    l2->SetCaption(QStringLiteral("Observações"));
    l2->SetBounds(12, 98, 90, 15);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), this);
    DBMemo1->SetBounds(12, 114, 496, 174);
    DBMemo1->SetMaxLength(512);
    DBMemo1->SetWantTabs(true);
    DBMemo1->Bind(ds, QStringLiteral("OBSERVACOES"));
    b_equipamento->OnClick = [this](ui::Component&) { b_equipamentoClick(); };
    DBEdit4->OnExit = [this](ui::Component&) { DBEdit4Exit(); };
    // Key 114 is F3; the click goes through the button, so keyboard and mouse run the same lookup.
    DBEdit4->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == 114) b_equipamento->Click();
    };
    FirstTabField = DBEdit4;
}

// The global is cleared just when it points at this instance, so destroying another instance
// leaves it as it was.
TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::~TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo() {
    if (F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo == this)
        F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick() {
    data::Query& h = detalhe_->Q_HistoricoEquip;
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    // DISTINCT is needed because one asset can stand in several cost lines of the note and would
    // otherwise be offered once per line.
    q.SQL().SetText(
        QStringLiteral("SELECT DISTINCT B.CODIGO_BEM \"Código\", B.DESCRICAO \"Descrição\", B.ID_BEM "
                       "\"Código Identificador\"\n"
                       "  FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                       "  JOIN VELDA_FIS.BEM B ON B.ID_BEM = O.ID_BEM\n"
                       " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :nota AND UPPER(B.DESCRICAO) LIKE :WordSearch\n"
                       " ORDER BY 2"));
    q.ParamByName(QStringLiteral("nota"))
        ->SetValue(h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    // The picked value is written to CODIGO_BEM below, so the result field has to stay on the code
    // column if the select list changes.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // Without a choice the row is neither changed nor put into edit mode.
    if (!codigo.isValid() || codigo.isNull()) return;
    if (!detalhe::EmEdicao(&h)) h.Edit();
    h.FieldByName(QStringLiteral("CODIGO_BEM"))->SetValue(codigo);
    // Setting the field from code does not leave the edit control, so the check is called by hand;
    // it also fills ID_BEM and DESCRICAO.
    DBEdit4Exit();
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit() {
    data::Query& h = detalhe_->Q_HistoricoEquip;
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT B.ID_BEM, B.CODIGO_BEM, B.DESCRICAO\n"
                       "  FROM VELDA_FIS.BEM B\n"
                       " WHERE B.CODIGO_BEM = :codigo\n"
                       "   AND B.ID_BEM IN (SELECT O.ID_BEM FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                       "                     WHERE O.SEQUENCIAL_NOTA_ENTRADA = :nota)"));
    // Blanks around the typed code are cut before the comparison, which is an exact match.
    q.ParamByName(QStringLiteral("codigo"))
        ->SetAsString(h.FieldByName(QStringLiteral("CODIGO_BEM"))->AsString().trimmed());
    q.ParamByName(QStringLiteral("nota"))
        ->SetValue(h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.Open();
    // A code unknown to BEM and one not apportioned in this note end here alike. Abort leaves
    // before the writes below, so ID_BEM and DESCRICAO keep their former values.
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        rtl::Abort();
    }
    if (!detalhe::EmEdicao(&h)) h.Edit();
    // The three fields come from one result row, so they cannot describe different assets, and the
    // code takes its stored spelling.
    for (const char* c : {"CODIGO_BEM", "ID_BEM", "DESCRICAO"})
        h.FieldByName(QLatin1String(c))->SetValue(q.FieldByName(QLatin1String(c))->Value());
}
