// TF_Nota_Entrada_Detalhe_Novo: the goods notes whose freight a freight note pays (tab "Rateio de Frete"),
// linked through the freight dialog and written at once by its save.

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Frete_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The freight note is the record open in the main note form. The global form pointer is used
// without a test here, so the form must exist before any handler in this tab runs; ReabreFreteNota
// tests it before it calls in.
data::Query& NotaFrete() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* CampoFrete(const char* nome) {
    return NotaFrete().FieldByName(QLatin1String(nome));
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::CriaFreteNota() {
    // Both joins are outer, so a link stays listed even when its goods note or supplier row is not
    // found. The joined columns serve the grid only; the statements below write nothing but the
    // row key and the two note keys.
    Q_Frete_Nota.SQL().SetText(QStringLiteral(
        "SELECT F.SEQUENCIAL_FRETE_NOTA_ENTRADA, F.SEQUENCIAL_NOTA_FRETE, F.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL, N.CODIGO_FORNECEDOR,\n"
        "       FO.RAZAO_SOCIAL\n"
        "  FROM VELDA_MAT.FRETE_NOTA_ENTRADA F\n"
        "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        " WHERE F.SEQUENCIAL_NOTA_FRETE = :sequencial_nota_entrada\n"
        " ORDER BY F.SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    // With cached updates, posting or deleting a row only records the change in the dataset. The
    // three statements below reach the database when the updates are applied.
    Q_Frete_Nota.SetCachedUpdates(true);
    Q_Frete_Nota.SetUpdateObject(&Upd_Frete_Nota);
    Upd_Frete_Nota.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE,\n"
        "  SEQUENCIAL_NOTA_ENTRADA)\n"
        "VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)"));
    // Parameters with the OLD_ prefix carry the value as it was read, so the row is found by its
    // stored key whatever the edited row holds.
    Upd_Frete_Nota.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.FRETE_NOTA_ENTRADA SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE,\n"
        "       SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Upd_Frete_Nota.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.FRETE_NOTA_ENTRADA\n"
                       " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    DS_Frete_Nota.SetDataSet(&Q_Frete_Nota);
    // The display format is set again at each open. FindField gives null for an absent column
    // instead of failing, hence the test.
    Q_Frete_Nota.AfterOpen = [this](data::Dataset&) {
        if (data::Field* f = Q_Frete_Nota.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    // The key is drawn when the row is inserted, not when it is saved, so the row can be
    // identified while it is still only cached. A sequence number is spent even if the row is then
    // cancelled, so gaps in the keys are normal. The link to the freight note is copied from the
    // header, which must already have its own key.
    Q_Frete_Nota.AfterInsert = [this](data::Dataset&) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT VELDA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
        q.Open();
        Q_Frete_Nota.FieldByName(QStringLiteral("SEQUENCIAL_FRETE_NOTA_ENTRADA"))
            ->SetValue(q.Fields(0)->Value());
        Q_Frete_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_FRETE"))
            ->SetValue(CampoFrete("SEQUENCIAL_NOTA_ENTRADA")->Value());
    };
    Q_Frete_Nota.BeforePost = [this](data::Dataset&) { Q_Frete_NotaBeforePost(); };

    auto* pnFreteBotoes = new ui::Panel(this, QStringLiteral("pnFreteBotoes"), TabSheetFrete);
    pnFreteBotoes->SetAlign(ui::alTop);
    pnFreteBotoes->SetHeight(31);
    // Buttons are 80 wide and start 84 apart: the first covers 4 to 84 and the second starts at
    // 88, leaving a gap of 4.
    auto botao = [this, pnFreteBotoes](const QString& nome, const QString& legenda, const QString& dica,
                                       int x) {
        auto* b = new ui::SpeedButton(this, nome, pnFreteBotoes);
        b->SetCaption(legenda);
        b->SetHint(dica);
        b->SetBounds(x, 3, 80, 25);
        return b;
    };
    B_Adiciona_Nota = botao(QStringLiteral("B_Adiciona_Nota"), QStringLiteral("Adiciona"),
                            QStringLiteral("Adiciona Nota"), 4);
    B_Exclui_Nota =
        botao(QStringLiteral("B_Exclui_Nota"), QStringLiteral("Exclui"), QStringLiteral("Exclui Nota"), 88);
    grd_FreteNota = new ui::DBGrid(this, QStringLiteral("grd_FreteNota"), TabSheetFrete);
    grd_FreteNota->SetAlign(ui::alClient);
    // Links are not typed in the grid; they are added and removed through the freight dialog,
    // which works on this same dataset.
    grd_FreteNota->SetReadOnly(true);
    grd_FreteNota->SetDataSource(&DS_Frete_Nota);
    for (const auto& [campo, titulo, largura] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"ESPECIE", "Esp.", 50},
             {"NOTA_ENTRADA", "Nota Entrada", 90},
             {"SERIE", "Série", 50},
             {"CODIGO_FORNECEDOR", "Fornecedor", 80},
             {"RAZAO_SOCIAL", "Razão Social", 280},
             {"VALOR_TOTAL", "Valor", 100}}) {
        ui::DBGridColumn* c = grd_FreteNota->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    B_Adiciona_Nota->OnClick = [this](ui::Component& s) { B_Adiciona_NotaClick(s); };
    B_Exclui_Nota->OnClick = [this](ui::Component& s) { B_Exclui_NotaClick(s); };
}

// Loads the links of the note now open. With no main form or no open note the parameter is null,
// and as nothing equals null in SQL the query opens with no rows, so the grid still has an active,
// empty dataset.
void TF_Nota_Entrada_Detalhe_Novo::ReabreFreteNota() {
    Q_Frete_Nota.Close();
    Q_Frete_Nota.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(F_Nota_Entrada_Novo && NotaFrete().Active()
                       ? CampoFrete("SEQUENCIAL_NOTA_ENTRADA")->Value()
                       : QVariant());
    Q_Frete_Nota.Open();
}

// Saves the freight note, then lets the dialog add links to it. The header has to be stored first
// because each link row names its key.
void TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick(ui::Component&) {
    if (!B_Adiciona_Nota->Enabled()) return;
    data::Query& n = NotaFrete();
    // A note being inserted keeps that state; only a note that is merely being browsed is switched
    // to edit, so that Grava has a record in edit to work on.
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    Grava();
    // The save can leave the note out of edit state, so it is put back for the user to go on with
    // it.
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    // This must follow Grava, so that the list is bound to the key of the header as stored.
    ReabreFreteNota();
    F_Nota_Entrada_Frete_Novo->NovoRegistro(&Q_Frete_Nota);
    // Read again after the dialog closes, so that the number, supplier and value of a new link
    // come from the joins; the insert event fills only its keys.
    ReabreFreteNota();
}

void TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick(ui::Component&) {
    if (!B_Exclui_Nota->Enabled()) return;
    // Active is tested before IsEmpty, and an empty list leaves nothing to hand to the dialog.
    if (!Q_Frete_Nota.Active() || Q_Frete_Nota.IsEmpty()) return;
    F_Nota_Entrada_Frete_Novo->ExcluiRegistro(&Q_Frete_Nota);
}

// Compares the entry date of the goods note with that of the freight note and asks for
// confirmation when they differ. If the goods note is not found there is no date to compare and
// the post goes on.
void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaBeforePost() {
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT NOTA_ENTRADA, DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE "
                       "SEQUENCIAL_NOTA_ENTRADA = :nota"));
    q.ParamByName(QStringLiteral("nota"))
        ->SetValue(Q_Frete_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.Open();
    if (q.IsEmpty()) return;
    // Only the calendar day counts: entries at 08:00 and 17:30 of one day match, while 23:50 and
    // 00:10 of the next day raise the question.
    const QDate mercadoria = q.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date();
    const QDate frete = CampoFrete("DATA_ENTRADA")->AsDateTime().date();
    if (mercadoria == frete) return;
    // Any answer but Yes ends in Abort, which stops the post before the row enters the cache.
    if (ui::MessageDlg(QStringLiteral("A nota entrada ") +
                           q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() +
                           QStringLiteral(" a qual irá fazer o rateio possui data entrada ") +
                           q.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsString() +
                           QStringLiteral(" diferente da nota do frete ") +
                           CampoFrete("DATA_ENTRADA")->AsString() + QStringLiteral(", deseja prosseguir ?"),
                       ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        rtl::Abort();
}
