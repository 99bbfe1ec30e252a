// TF_Titulo_Receber_Novo_Detalhe: approval of a manual title ("Enviar Aprovação" / "Retornar Edição")
// and the status panel of its approval state.

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// These two captions double as state: B_EnviarAprovacaoClick compares the button's caption with
// kEnviar to know which way to go, so the caption must be set from these constants and not from a
// repeated literal.
const QString kEnviar = QStringLiteral("Enviar Aprovação");
const QString kRetornar = QStringLiteral("Retornar Edição");

// Takes the direction of the next click, not the title's state: true offers sending, false offers
// going back to editing.
void Legenda(ui::SpeedButton* botao, bool enviar) {
    botao->SetCaption(enviar ? kEnviar : kRetornar);
    botao->SetHint(enviar ? QStringLiteral("Enviar Título para Aprovação") : QStringLiteral("Retornar Enviar Título Edição"));
}

}  // namespace

// Builds the button and the status panel hidden; AjustaAprovacao later decides whether they show.
// It must run before AjustaAprovacao, PintaSituacaoAprovacao or the click, which use these
// pointers without testing them.
void TF_Titulo_Receber_Novo_Detalhe::CriaAprovacao(data::DataSource* titulos) {
    B_EnviarAprovacao = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_EnviarAprovacao"), kEnviar,
                                       QStringLiteral("Enviar Título para Aprovação"));
    B_EnviarAprovacao->SetVisible(false);
    B_EnviarAprovacao->OnClick = [this](ui::Component&) { B_EnviarAprovacaoClick(); };
    LabelUsuarioAprovacao = new ui::Label(this, QStringLiteral("LabelUsuarioAprovacao"), PanelCabecalho);
    LabelUsuarioAprovacao->SetCaption(QStringLiteral("Aprovação"));
    LabelUsuarioAprovacao->SetBounds(680, 172, 130, 15);
    PanelSituacaoAprovacao = new ui::Panel(this, QStringLiteral("PanelSituacaoAprovacao"), PanelCabecalho);
    PanelSituacaoAprovacao->SetBounds(680, 188, 130, 22);
    DBTextSituacaoAprovacao = new ui::DBText(this, QStringLiteral("DBTextSituacaoAprovacao"), PanelSituacaoAprovacao);
    DBTextSituacaoAprovacao->SetBounds(4, 3, 122, 17);
    // The text comes from the description column while the colour comes from SITUACAO_APROVACAO,
    // so whoever changes one in the dataset has to change the other too.
    DBTextSituacaoAprovacao->Bind(titulos, QStringLiteral("DESCRICAO_SITUACAO_APROVACAO"));
    LabelUsuarioAprovacao->SetVisible(false);
    PanelSituacaoAprovacao->SetVisible(false);
}

// Shows the approval controls only when three conditions meet: the parameter row demands approval
// of manual titles, the title has MANUAL = 1 and the origin is "D". An empty parameter query
// counts as no demand.
void TF_Titulo_Receber_Novo_Detalhe::AjustaAprovacao() {
    if (!Showing() || !MainTable || !MainTable->Active()) return;
    const bool exige = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                       Q_Parametros.FieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS"))->AsInteger() == 1;
    const bool mostra = exige && MainTable->FieldByName(QStringLiteral("MANUAL"))->AsInteger() == 1 &&
                        RG_Origem->Value() == QLatin1String("D");
    B_EnviarAprovacao->SetVisible(mostra);
    LabelUsuarioAprovacao->SetVisible(mostra);
    PanelSituacaoAprovacao->SetVisible(mostra);
    if (!mostra) return;
    PintaSituacaoAprovacao();
    // Only "P" offers sending. A title in "A" or "R" gets the caption for returning to editing.
    Legenda(B_EnviarAprovacao, MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString() == QLatin1String("P"));
}

void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao() {
    if (!MainTable || !MainTable->Active()) return;
    // Caption and font colour go back to their defaults first, because only some branches below
    // change them. Otherwise the black text of "N" or the "Reprovação" caption of "R" would stay
    // after moving to another title.
    LabelUsuarioAprovacao->SetCaption(QStringLiteral("Aprovação"));
    DBTextSituacaoAprovacao->SetFontColor(ui::clWhite);
    QString situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString();
    // A title with no state yet is painted like "P", which reaches the last branch, as does a
    // letter not listed here.
    if (situacao.isEmpty()) situacao = QStringLiteral("P");
    if (situacao == QLatin1String("N")) {
        DBTextSituacaoAprovacao->SetFontColor(ui::clBlack);
        PanelSituacaoAprovacao->SetColor(ui::clYellow);
    } else if (situacao == QLatin1String("A")) {
        PanelSituacaoAprovacao->SetColor(ui::RGB(0, 158, 15));
    } else if (situacao == QLatin1String("R")) {
        PanelSituacaoAprovacao->SetColor(ui::clRed);
        LabelUsuarioAprovacao->SetCaption(QStringLiteral("Reprovação"));
    } else {
        PanelSituacaoAprovacao->SetColor(ui::RGB(43, 120, 228));
    }
}

// Runs in a fixed order: save pending edits, refuse settled or waiting titles, confirm, write to
// the database, and only then bring the open dataset and the controls in line.
void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick() {
    if (!MainTable || !MainTable->Active()) return;
    data::Dataset& t = *MainTable;
    // 1
    if (t.State() == data::dsEdit || t.State() == data::dsInsert) {
        // Pending changes are saved before the state is changed, except for a title that
        // TituloDevolucao reports as a return. The callback may be unset, hence the first test.
        if (!(TituloDevolucao && TituloDevolucao()) && t.Modified()) Grava();
        // Saving may leave edit mode, so it is entered again for the user to go on where they
        // were.
        if (t.State() != data::dsEdit && t.State() != data::dsInsert) t.Edit();
    }
    // 2-3
    if (!t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! O Título já foi baixado."), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    const QString situacao = t.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString();
    // A title already waiting can't be sent again or taken back here, so the return path serves
    // only the other states.
    if (situacao == QLatin1String("N")) {
        ui::MessageDlg(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo "
                                      "de Aprovação para Reabrir e realizar novas alterações!."),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // 4-5
    const bool enviar = B_EnviarAprovacao->Caption() == kEnviar;
    const QString pergunta =
        situacao == QLatin1String("A")
            ? QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
            : QStringLiteral("Deseja ") + (enviar ? QStringLiteral("Enviar para Aprovação") : QStringLiteral("Retornar para Edição")) +
                  QStringLiteral(" o Título à Receber?");
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes) return;
    // For example, an approved title ("A") has the return caption, so enviar is false and the new
    // state is "P"; a title in "P" goes to "N".
    const QString nova = enviar ? QStringLiteral("N") : QStringLiteral("P");
    const QVariant chave = t.FieldByName(QStringLiteral("CHAVE"))->Value();
    // 6-7: the state and the approval document go together; a failed document leaves the stored state.
    data::Database& db = Data_Base();
    // With a transaction already open, a savepoint is used instead, so a failure undoes only this
    // step and the outer work survives.
    const bool propria = !db.InTransaction();
    try {
        if (propria)
            db.StartTransaction();
        else
            db.Savepoint(QStringLiteral("ENVIA_APROVACAO"));
        data::Query u(&db);
        u.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO, DATA_APROVACAO = NULL,\n"
                                       "       USUARIO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        u.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(nova);
        u.ParamByName(QStringLiteral("TITULO"))->SetValue(chave);
        u.ExecSQL();
        if (enviar && F_Titulo_Receber_Novo)
            F_Titulo_Receber_Novo->GeraRelatorio(1, QDateTime(DataHoraServidor().date(), QTime()), chave.toDouble());
        // Inside an outer transaction nothing is committed here; the change becomes permanent when
        // the owner of that transaction commits.
        if (propria) db.Commit();
    } catch (const std::exception& e) {
        // A rollback that fails too is swallowed so that the message below still reports the first
        // error.
        try {
            if (propria)
                db.Rollback();
            else
                db.RollbackToSavepoint(QStringLiteral("ENVIA_APROVACAO"));
        } catch (...) {
        }
        const auto* re = dynamic_cast<const rtl::Exception*>(&e);
        ui::MessageDlg(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") +
                           (re ? re->Message() : QString::fromUtf8(e.what())),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // 8-9
    Legenda(B_EnviarAprovacao, !enviar);
    // The UPDATE went past the open dataset, so the same state is copied into its fields for the
    // screen to match.
    if (t.State() != data::dsEdit && t.State() != data::dsInsert) t.Edit();
    t.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->SetAsString(nova);
    t.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO"))
        ->SetAsString(enviar ? QStringLiteral("Aguardando Aprovação") : QStringLiteral("Pendente"));
    // FindField is used because these columns may be absent from the dataset, and fields already
    // null aren't touched.
    for (const char* c : {"USUARIO_APROVA", "DATA_APROVA"})
        if (data::Field* f = t.FindField(QLatin1String(c)); f && !f->IsNull()) f->Clear();
    if (data::Field* f = t.FindField(QStringLiteral("SITUACAO_APROVA"))) f->SetAsString(nova);
    PintaSituacaoAprovacao();
    // Editing is closed while the title waits for approval and opened again when it returns to
    // "P".
    HabilitaEdicaoTitulo(!enviar);
}
