// TF_Nota_Entrada_Detalhe_Novo: settling the divergences a closing found, directly with a justification or
// through the approval workflow, and the screen's state while a request waits.

#include <algorithm>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Consulta_Divergencia_Baixar.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Settles a note's divergences and keeps the screen in step with the result. b_baixarClick passes
// its permission gates and then, by the company's FORMA_BAIXAR_DIVERGENCIA, either closes the note
// with a justification or records an approval request. verificaWorkflow reads the latest request
// and locks or opens the controls, using the caption of b_conferir_nota as the sign that the note
// can still be closed. The remaining methods send the divergences to analysis and back, and load
// and format the grids of the conference tab, where the physical reception query must be open
// before its detail query.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// The statement must have a :nota parameter and return one row with a number first. The callers
// pass SELECT COUNT(*), which yields a row even when nothing matches, so emptiness is not tested.
int Conta(const QString& sql, const QVariant& nota) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.Open();
    return q.Fields(0)->AsInteger();
}

// The settlement's validation stays even when a check below refuses: executed at once, so that neither
// the refusals nor the justification dialog wait for the clerk while it holds the installation's write
// lock. Inside a close (its divergence list open) it is left to the close, whose save keeps it.
void ValidaNota(const QVariant& nota, bool dentroDoFechamento) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("BEGIN\n  VELDA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);\nEND;"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(nota);
    q.ExecSQL();
    // Callers pass fechandoNota here: true leaves the transaction open for the close, false
    // commits before a count or dialog follows.
    if (!dentroDoFechamento) Data_Base().CommitAtOnce();
}

// Open mandatory divergences of the note: a resolved one ('R') no longer counts, as the closing counts them.
int ObrigatoriasAbertas(const QVariant& nota) {
    // NVL makes a divergence without a situation count as open: a null compared with 'R' is
    // neither equal nor different, and the row would drop out of the count.
    return Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                                " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND TIPO = 'O' AND NVL(SITUACAO, ' ') <> 'R'"),
                 nota);
}

void Informa(const QString& texto) {
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

// A missing parameter row and a null column both give 0. Callers compare with exactly 1, so any
// other value means no permission.
int PermiteBaixarDivergencia(const QVariant& empresa) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NVL(PERMITE_BAIXAR_DIVERGENCIA_NE, 0) FROM VELDA_MAT.PARAMETRO_MATERIAIS\n"
                                   " WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
}

}  // namespace

// Zero, also the result for a missing row or a null, selects direct settlement; any other value
// selects the approval workflow. b_baixarClick and verificaWorkflow both branch on it, so they
// must keep the same meaning.
int TF_Nota_Entrada_Detalhe_Novo::FormaBaixarDivergencia() {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NVL(FORMA_BAIXAR_DIVERGENCIA, 0) FROM VELDA_MAT.NOTA_ENTRADA_PARAMETROS\n"
                                   " WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
}

// Gate of the direct settlement. The note is validated before the count so that the count sees the
// divergences as the validation leaves them. Abort also ends the click that called this, so
// nothing after the call runs.
void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertenciaObrigatoria() {
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    ValidaNota(nota, fechandoNota);
    if (ObrigatoriasAbertas(nota) > 0) {
        Informa(QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""));
        rtl::Abort();
    }
}

// Gate and request of the workflow settlement. Open mandatory divergences abort the click; a note
// without advisory ones ('A') or a cancelled justification returns quietly without a request, and
// the caller still refreshes the screen. Otherwise the justification goes into the note and a
// request with situation 'P' is inserted.
void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertencia() {
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    ValidaNota(nota, fechandoNota);
    if (ObrigatoriasAbertas(nota) > 0) {
        Informa(QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as divergências do "
                               "tipo \"Obrigatório!\""));
        rtl::Abort();
    }
    if (Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND TIPO = 'A'"),
              nota) == 0)
        return;
    // The dialog object lives until the method ends, so its memo can still be read after ShowModal
    // has returned.
    auto justificativa = std::make_unique<TF_Consulta_Divergencia_Baixar>(this);
    if (justificativa->ShowModal() != ui::mrOk) return;
    data::Query& n = Nota();
    // A field can be assigned only while the dataset is editing or inserting, so a note that is
    // merely being browsed is put into edit first.
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    Campo("JUSTIFICATIVA_BAIXA_DIVERGEN")->SetAsString(justificativa->Memo1->Text());
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA,\n"
        "       DATA, USUARIO, SITUACAO)\n"
        "VALUES (:id, :nota, :data, :usuario, 'P')"));
    q.ParamByName(QStringLiteral("id"))->SetAsFloat(ProximoSequencial(QStringLiteral("velda_mat.sq_aprovacao_diverg_workflow")));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.ParamByName(QStringLiteral("data"))->SetAsDateTime(DataHoraServidor());
    q.ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioAtual());
    q.ExecSQL();
    // The request is committed by itself before Grava, so it stands whatever the save of the note
    // does afterwards.
    Data_Base().CommitAtOnce();
    if (n.State() == data::dsEdit || n.State() == data::dsInsert) {
        Grava();
        // Saving can leave the dataset browsing; it goes back to edit so that the user can
        // continue on the same note.
        if (n.State() != data::dsEdit) n.Edit();
    }
}

// Runs the gates in a fixed order: reading mode, physical reception divergences, confirmed login,
// user permission. Only then does it choose between workflow and direct settlement. A refusal
// aborts before the note is changed.
void TF_Nota_Entrada_Detalhe_Novo::b_baixarClick(ui::Component&) {
    // Starts as "N" on each click and becomes "S" only when a direct settlement is confirmed, so a
    // refused, cancelled or workflow settlement does not inherit the value of an earlier one.
    EnviaWebHooks = QStringLiteral("N");
    const QVariant empresa = Campo("CODIGO_EMPRESA")->Value();
    const int permite = PermiteBaixarDivergencia(empresa);
    // Without the settle permission of the parameters, a screen opened for reading settles nothing.
    if (NO_Update && permite != 1) return;
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // The configuration is read only when the note has an 'RF' divergence. A missing or
    // non-numeric value converts to 0 and therefore does not block.
    if (Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND TIPO_DIVERGENCIA = 'RF'"),
              nota) > 0 &&
        LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() == 2) {
        ui::MessageDlg(QStringLiteral("Não é possível baixar divergências do tipo Recepção Física."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    if (permite == 1) {
        // With the permission active, a login is asked for even if the screen is not in reading
        // mode. The permission is then checked for the user typed in this dialog, who may differ
        // from the one using the screen.
        auto login = std::make_unique<TF_Login_Confirmacao>(this);
        login->ShowModal();
        if (!login->conectou) rtl::Abort();
        data::Query Q_PermissaoBaixarDivergencias(&Data_Base(), "Q_PermissaoBaixarDivergencias");
        // The typed name is trimmed and put in upper case by the database, so " compras1 " is
        // looked up as "COMPRAS1". The column is compared as stored, so it has to hold upper case
        // names.
        Q_PermissaoBaixarDivergencias.SQL().SetText(QStringLiteral(
            "SELECT USUARIO FROM VELDA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP\n"
            " WHERE CODIGO_EMPRESA = :empresa AND USUARIO = TRIM(UPPER(:usuario))"));
        Q_PermissaoBaixarDivergencias.ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
        Q_PermissaoBaixarDivergencias.ParamByName(QStringLiteral("usuario"))->SetAsString(login->Usuario->Text());
        Q_PermissaoBaixarDivergencias.Open();
        if (Q_PermissaoBaixarDivergencias.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\r"
                                          "Verifique em Parâmetros de Materiais, aba Compras, sub-aba Usuários!"),
                           ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
    }
    // On the workflow path the situation of the note is not set here. verificaWorkflow runs even
    // when no request was made, so the controls follow the latest request found.
    if (FormaBaixarDivergencia() != 0) {
        verificaAdvertencia();
        verificaWorkflow();
        return;
    }
    verificaAdvertenciaObrigatoria();
    auto justificativa = std::make_unique<TF_Consulta_Divergencia_Baixar>(this);
    if (justificativa->ShowModal() == ui::mrOk) {
        // User and time are read in one statement from the database, so the workstation's clock
        // has no part in the recorded settlement.
        data::Query agora(&Data_Base());
        agora.SQL().SetText(QStringLiteral("SELECT USER USUARIO, SYSDATE DATA FROM DUAL"));
        agora.Open();
        data::Query& n = Nota();
        if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
        Campo("USUARIO_BAIXA_DIVERGENCIA")->SetValue(agora.FieldByName(QStringLiteral("USUARIO"))->Value());
        Campo("DATA_BAIXA_DIVERGENCIA")->SetValue(agora.FieldByName(QStringLiteral("DATA"))->Value());
        Campo("JUSTIFICATIVA_BAIXA_DIVERGEN")->SetAsString(justificativa->Memo1->Text());
        // The description and the code of the situation are separate fields and have to be changed
        // together; the code 'F' also locks the screen at the end of this method.
        Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("FECHADA"));
        Campo("SITUACAO")->SetAsString(QStringLiteral("F"));
        EnviaWebHooks = QStringLiteral("S");
        Tipo_Operacao = QStringLiteral("I");
        // Runs while the note is still being edited and before Grava, so changes it makes to the
        // note are part of the same save.
        if (V_Ressarcimento_Automatico != QLatin1String("N")) CalculaRessarcimento();
        // The state is tested again because the calculation runs in between; Grava is called only
        // while there is still an edit to save.
        if (n.State() == data::dsEdit || n.State() == data::dsInsert) {
            Grava();
            if (n.State() != data::dsEdit) n.Edit();
        }
    }
    justificativa.reset();
    // Read after the save or the cancelled dialog, so the screen follows what the note now holds:
    // 'F', 'C' or 'R' locks it, while a note still in 'D' stays open.
    const QString situacao = Campo("SITUACAO")->AsString();
    ativaDesativaTela(situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R"));
}

// Updates no request itself: it validates the note again and lets verificaWorkflow set the
// controls. In reading mode it does nothing unless the company's settle permission is 1.
void TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick(ui::Component&) {
    if (NO_Update && PermiteBaixarDivergencia(Campo("CODIGO_EMPRESA")->Value()) != 1) return;
    ValidaNota(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value(), fechandoNota);
    verificaWorkflow();
}

// Sets the controls from the company's settlement form and the latest request. Form 0 hides the
// workflow parts; a pending or endorsed request locks the entry controls; an approved one changes
// no more; a rejected or absent one opens the screen for correction. It can be called without a
// note, in which case it returns at once.
void TF_Nota_Entrada_Detalhe_Novo::verificaWorkflow() {
    if (!F_Nota_Entrada_Novo || !Nota().Active() || Nota().IsEmpty()) return;
    // Reading mode counts only without the settle permission: NO_Update with permission 1 gives
    // false here, and the screen is treated as editable.
    const bool somenteLeitura = NO_Update && PermiteBaixarDivergencia(Campo("CODIGO_EMPRESA")->Value()) != 1;
    if (FormaBaixarDivergencia() == 0) {
        // The button takes two positions: 510 while b_reabrir is hidden and 646 while it is shown.
        btnProtocolo->SetLeft(510);
        b_reabrir->SetEnabled(false);
        b_reabrir->SetVisible(false);
        ReabrirDivergncias1->SetEnabled(false);
        Panel36->SetVisible(true);
        pnlWorkflow->SetVisible(false);
        return;
    }
    btnProtocolo->SetLeft(646);
    b_reabrir->SetVisible(true);
    Panel36->SetVisible(false);
    pnlWorkflow->SetVisible(true);
    // The query is closed first so that it runs again with the current note; a request inserted a
    // moment ago by verificaAdvertencia is then found.
    qryWorkflow.Close();
    qryWorkflow.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    qryWorkflow.Open();
    // The caption serves as state, so changing its text, including the "&", breaks this test. With
    // another caption only the reopening is disabled and the other controls stay as they are.
    if (b_conferir_nota->Caption() != QLatin1String("&Fechar Nota")) {
        b_reabrir->SetEnabled(false);
        return;
    }
    // The latest request decides.
    const QString estado = qryWorkflow.IsEmpty() ? QString() : qryWorkflow.FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
    // Taken once, because both the key fields of a new note and the settle button depend on it
    // further down.
    const bool inserindo = Nota().State() == data::dsInsert;
    // The request is inserted with the code 'P', but the comparison is with words, so qryWorkflow
    // has to return the situation spelled out.
    if (estado == QLatin1String("Pendente") || estado == QLatin1String("Vistado")) {
        FecharNota1->SetEnabled(false);
        BaixarDivergncias1->SetEnabled(false);
        ReabrirDivergncias1->SetEnabled(!somenteLeitura);
        // Walks over the components of the form rather than a fixed list, so a control added to
        // the form later is locked too if it is one of these kinds.
        for (ui::Component* c : Components()) {
            if (auto* b = dynamic_cast<ui::SpeedButton*>(c)) {
                // Reopening is the way out of a waiting request, so its button follows only the
                // reading permission. The new, save and exit buttons keep the state they had; the
                // other speed buttons are disabled.
                if (b == b_reabrir)
                    b->SetEnabled(!somenteLeitura);
                else if (b != B_Novo && b != B_Grava && b != B_Sair)
                    b->SetEnabled(false);
            } else if (auto* d = dynamic_cast<ui::DateEdit*>(c)) {
                d->SetEnabled(false);
                d->SetColor(ui::clMenu);
            } else if (dynamic_cast<ui::CustomRadioGroup*>(c)) {
                static_cast<ui::Control*>(c)->SetEnabled(false);
            } else if (dynamic_cast<ui::CustomEdit*>(c) || dynamic_cast<ui::CustomMemo*>(c) ||
                       dynamic_cast<ui::CustomComboBox*>(c) || dynamic_cast<ui::DBLookupComboBox*>(c)) {
                auto* w = static_cast<ui::Control*>(c);
                w->SetEnabled(false);
                w->SetColor(ui::clMenu);
            }
        }
        return;
    }
    // Nothing is opened for an approved request, nor for a reader without permission; the controls
    // keep the state set elsewhere.
    if (estado == QLatin1String("Aprovado") || somenteLeitura) return;
    // Rejected, or never asked: the screen opens for correction.
    FecharNota1->SetEnabled(true);
    BaixarDivergncias1->SetEnabled(true);
    ReabrirDivergncias1->SetEnabled(false);
    // Edits in fechados stay disabled even while the screen is open, though they get the normal
    // colour. Those in mantidos are skipped altogether and keep both state and colour.
    const std::vector<ui::Control*> fechados{DBEdit4, DBEdit25, DBEdit30, DBEdit32, DBEdit2, DBEdit3};
    const std::vector<ui::Control*> mantidos{DBEdit5, DBEdit28, DBEdit6, DBEdit31, DBEdtCNPJPessoa, DBEdit1, DBEdit26};
    auto em = [](const std::vector<ui::Control*>& lista, ui::Component* c) {
        return std::find(lista.begin(), lista.end(), c) != lista.end();
    };
    for (ui::Component* c : Components()) {
        if (auto* d = dynamic_cast<ui::DateEdit*>(c)) {
            // These two dates can be changed only while the note is being inserted. On an existing
            // note they are disabled and grey, while the other date edits open.
            if (d == DBDateEdit1 || d == dbDataEmissao) {
                d->SetEnabled(inserindo);
                d->SetColor(inserindo ? ui::clWindow : ui::clMenu);
            } else {
                d->SetEnabled(true);
                d->SetColor(ui::clWindow);
            }
        } else if (dynamic_cast<ui::CustomRadioGroup*>(c)) {
            static_cast<ui::Control*>(c)->SetEnabled(true);
        } else if (dynamic_cast<ui::CustomEdit*>(c) || dynamic_cast<ui::CustomMemo*>(c) ||
                   dynamic_cast<ui::CustomComboBox*>(c) || dynamic_cast<ui::DBLookupComboBox*>(c)) {
            auto* w = static_cast<ui::Control*>(c);
            if (em(mantidos, c)) continue;
            w->SetEnabled(!em(fechados, c));
            w->SetColor(ui::clWindow);
        }
    }
    // Both edits are in mantidos, so the loop skipped them; a new note needs them open. On an
    // existing note they keep the state they had.
    if (inserindo) {
        DBEdtCNPJPessoa->SetEnabled(true);
        DBEdit1->SetEnabled(true);
    }
    b_reabrir->SetEnabled(false);
    const QString situacao = Campo("SITUACAO")->AsString();
    // 'D' allows settling in any state, 'V' only once the note is no longer being inserted: 'V'
    // during an insert gives a disabled button. This comes after the loop, which does not touch
    // speed buttons.
    b_baixar->SetEnabled(situacao == QLatin1String("D") || (situacao == QLatin1String("V") && !inserindo));
    // Has to follow the loop, which would otherwise overwrite the state this call gives to an
    // edit.
    ExibeChaveAcesso();
}

// A toggle whose direction is read from the button's caption: one text sends the note to analysis,
// the other undoes it. The caption is copied at the start, and both texts must match those set in
// pgcConferenciaChange. Answering no aborts before any update.
void TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick(ui::Component&) {
    if (NO_Update && PermiteBaixarDivergencia(Campo("CODIGO_EMPRESA")->Value()) != 1) return;
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QString legenda = b_EnviarAnalise->Caption();
    // Runs one update for this note and commits it at once, so the reread that follows shows
    // stored values.
    auto atualiza = [&](const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
        q.ExecSQL();
        Data_Base().CommitAtOnce();
    };
    // The register's row shows the note's new situation.
    auto releNota = [&] {
        data::Query& n = Nota();
        // Reopening loses the position in the register, so the note is located again by the number
        // copied before the close. The controls are detached meanwhile, so they do not follow the
        // cursor through the reload.
        n.DisableControls();
        n.Close();
        n.Open();
        n.Locate(QStringLiteral("sequencial_nota_entrada"), nota);
        n.EnableControls();
    };
    const auto sim = ui::MsgDlgButtons{ui::mbYes, ui::mbNo};
    if (legenda == QStringLiteral("Enviar para Análise")) {
        if (ui::MessageDlg(QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?"),
                           ui::mtConfirmation, sim) != ui::mrYes)
            rtl::Abort();
        // Both right-hand sides read the row as it was before the update: a note in 'D' ends with
        // SITUACAO_ANTERIOR 'D' and SITUACAO 'O'.
        atualiza(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO_ANTERIOR = SITUACAO, SITUACAO = 'O'\n"
                                " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        b_EnviarAnalise->SetCaption(QStringLiteral("Desfazer Envio"));
        releNota();
        // Both calls lock the screen, so the enabling of this button has to come after them.
        HabilitaTelaEdicao(false);
        ativaDesativaTela(false);
        // The sending can be undone from the locked screen.
        b_EnviarAnalise->SetEnabled(true);
    } else if (legenda == QLatin1String("Desfazer Envio")) {
        if (ui::MessageDlg(QStringLiteral("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para "
                                          "Análise?"),
                           ui::mtConfirmation, sim) != ui::mrYes)
            rtl::Abort();
        // A divergence whose situation has moved away from 'P' blocks the undo until its
        // resolution is undone. A null situation is not counted, because a null is not different
        // from 'P' in SQL.
        if (Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND SITUACAO <> 'P'"),
                  nota) > 0) {
            ui::MessageDlg(QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras "
                                          "Suprimentos antes de Desfazer o Envio!"),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        // Reverses the sending: a saved 'D' returns to SITUACAO and the saved value is cleared,
        // ready for the next sending.
        atualiza(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = SITUACAO_ANTERIOR, SITUACAO_ANTERIOR = ''\n"
                                " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        b_EnviarAnalise->SetCaption(QStringLiteral("Enviar para Análise"));
        releNota();
        HabilitaTelaEdicao(true);
        ativaDesativaTela(true);
    }
    // Set after either direction, and verificaWorkflow relies on this exact text to treat the note
    // as one that can still be closed.
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    FecharNota1->SetCaption(QStringLiteral("Fechar Nota"));
}

// Returns 0 without an open register, so tab events fired before a note is loaded do not fail. The
// parameter is read again on each call; callers take exactly 1 as in use.
int TF_Nota_Entrada_Detalhe_Novo::UtilizaConsoleDivergencia() {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return 0;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NVL(UTILIZA_CONSOLE_DIVERGENCIA, 0) FROM VELDA_MAT.NOTA_ENTRADA_PARAMETROS\n"
                                   " WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
}

// The two console tabs appear only when the company uses the divergence console.
// AbreAbaConferencia calls it first so that the tabs suit the note about to be loaded.
void TF_Nota_Entrada_Detalhe_Novo::TabSheetConferenciaShow() {
    const bool console = UtilizaConsoleDivergencia() == 1;
    tbsDivergenciaCompra->SetTabVisible(console);
    tbsDivergenciaResolvida->SetTabVisible(console);
}

// Supplies the console parameter from the note's company just before the query runs. ReabreCompra
// sets only the note number and depends on this.
void TF_Nota_Entrada_Detalhe_Novo::Q_CompraBeforeOpen() {
    Q_Compra.ParamByName(QStringLiteral("console"))->SetAsInteger(UtilizaConsoleDivergencia());
}

// Closes before setting the parameter, so opening always runs the query again for the current
// note.
void TF_Nota_Entrada_Detalhe_Novo::ReabreCompra() {
    Q_Compra.Close();
    Q_Compra.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Compra.Open();
}

// Removes a filter the user left in the grid, so the page opens with its rows unfiltered.
void TF_Nota_Entrada_Detalhe_Novo::tbsDivergenciaNotaShow() {
    view_Conferencia->DataController.Filter.Clear();
    view_Conferencia->DataController.Filter.SetActive(false);
}

// Loads the conference tab for the current note and does nothing without one. Tab visibility comes
// first, then the queries, then the grid parts that depend on the note.
void TF_Nota_Entrada_Detalhe_Novo::AbreAbaConferencia() {
    if (!F_Nota_Entrada_Novo || !Nota().Active() || Nota().IsEmpty()) return;
    TabSheetConferenciaShow();
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    ReabreCompra();
    // Must come before the detail query is opened: the detail's after-open step expands rows of
    // this one and skips that work while this query is closed.
    ReabreRecepcaoFisica();
    Q_DivergenciaRecepcaoFisicaDet.Close();
    Q_DivergenciaRecepcaoFisicaDet.ParamByName(QStringLiteral("p_sequencial_nota"))->SetValue(nota);
    Q_DivergenciaRecepcaoFisicaDet.Open();
    // The component level is shown only when the note has at least one item with a composition.
    grd_RecepcaoFisicaLevel2->SetVisible(existemItensCompostos());
    // A note of a category asking for a return occurrence report shows the outgoing notes; the others the
    // complement and return notes.
    const bool boletim = solicita_boletim_ocorrencia == 1;
    // Bands are recognised by caption, so renaming one in the grid detaches it from this rule.
    // With solicita_boletim_ocorrencia at 1, "NF Saída" shows and the other two hide; other values
    // do the reverse. Bands with other captions are not touched.
    for (int b = 0; b < view_RecepcaoFisica->BandCount(); ++b) {
        const QString banda = view_RecepcaoFisica->BandCaption(b);
        if (banda == QStringLiteral("NF Saída"))
            view_RecepcaoFisica->SetBandVisible(b, boletim);
        else if (banda == QLatin1String("NF Compl.") || banda == QLatin1String("NF Dev."))
            view_RecepcaoFisica->SetBandVisible(b, !boletim);
    }
}

bool TF_Nota_Entrada_Detalhe_Novo::NivelComponentesVisivel() const {
    return grd_RecepcaoFisicaLevel2->Visible();
}

// Counts items whose product has ROMANEIO_COMPOSICAO 1, or 0 or null together with at least one
// composition row. A product with another value, such as 2, does not count even if it has a
// composition.
bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos() {
    return Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA I\n"
                                "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                                "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO\n"
                                " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                                "   AND (NVL(P.ROMANEIO_COMPOSICAO, 0) = 1\n"
                                "        OR (NVL(P.ROMANEIO_COMPOSICAO, 0) = 0\n"
                                "            AND EXISTS (SELECT 1 FROM VELDA_VEN.COMPOSICAO C\n"
                                "                         WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)))"),
                 Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()) > 0;
}

// Reloads the page just selected. The filter reset happens with or without the divergence console;
// the reloading only when the company uses it.
void TF_Nota_Entrada_Detalhe_Novo::pgcConferenciaChange(ui::Component&) {
    Q_Compra.SetFiltered(false);
    if (pgcConferencia->ActivePage() == tbsDivergenciaNota) tbsDivergenciaNotaShow();
    if (UtilizaConsoleDivergencia() != 1) return;
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    ui::TabSheet* pagina = pgcConferencia->ActivePage();
    if (pagina == tbsDivergenciaNota) {
        ReabreCompra();
    } else if (pagina == tbsDivergenciaCompra) {
        // Reopened on each visit, so changes made elsewhere to the divergences show up, and the
        // button's state is derived from the fresh rows.
        Q_DivergenciaCompra.Close();
        Q_DivergenciaCompra.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(nota);
        Q_DivergenciaCompra.Open();
        b_EnviarAnalise->SetEnabled(!Q_DivergenciaCompra.IsEmpty());
        // 'O' is the situation written when the note is sent to analysis, so the caption offers
        // the opposite step. b_EnviarAnaliseClick then acts on this caption.
        b_EnviarAnalise->SetCaption(Campo("SITUACAO_NOTA")->AsString() == QLatin1String("O")
                                        ? QStringLiteral("Desfazer Envio")
                                        : QStringLiteral("Enviar para Análise"));
    } else if (pagina == tbsDivergenciaResolvida) {
        Q_ItensOcorencias.Close();
        Q_ItensOcorencias.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(nota);
        Q_ItensOcorencias.Open();
        view_ItensOcorrencias->ApplyBestFit();
        view_ItensOcorrencias->ViewData.Expand(true);
    }
}

// Opens the comparison of the note with its physical reception. Opening it alone does not refresh
// the component rows, which come from a separate query.
void TF_Nota_Entrada_Detalhe_Novo::ReabreRecepcaoFisica() {
    Q_DivergenciaRecepcaoFisica.Close();
    Q_DivergenciaRecepcaoFisica.ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_DivergenciaRecepcaoFisica.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaAfterOpen() {
    // A note the comparison finds nothing for has no columns to format.
    auto formata = [this](std::initializer_list<const char*> campos, const QString& formato) {
        for (const char* c : campos)
            if (data::Field* f = Q_DivergenciaRecepcaoFisica.FindField(QLatin1String(c))) f->SetDisplayFormat(formato);
    };
    // Weights show four decimals, except PESO_SAIDA with three, and quantities show two. Names
    // absent from the result are skipped by the null test in the lambda.
    formata({"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO", "PESO_NF_COMPLEMENTO",
             "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"},
            QStringLiteral("#,###,###,##0.0000"));
    formata({"PESO_SAIDA"}, QStringLiteral("#,###,###,##0.000"));
    formata({"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
             "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"},
            QStringLiteral("#,###,###,##0.00"));
    view_RecepcaoFisica->BeginUpdate();
    view_RecepcaoFisica->ApplyBestFit();
    view_RecepcaoFisica->EndUpdate();
}

// Formats the component rows, then expands the products they belong to. Weights here have three
// decimals, and QTDE_REFATURAMENTO has none.
void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaDetAfterOpen() {
    auto formata = [this](std::initializer_list<const char*> campos, const QString& formato) {
        for (const char* c : campos)
            if (data::Field* f = Q_DivergenciaRecepcaoFisicaDet.FindField(QLatin1String(c))) f->SetDisplayFormat(formato);
    };
    formata({"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_DEVOLUCAO", "PESO_COMPLEMENTO",
             "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"},
            QStringLiteral("#,###,###,##0.000"));
    formata({"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_DEVOLUCAO", "QTDE_COMPLEMENTO"}, QStringLiteral("#,###,###,##0.00"));
    formata({"QTDE_REFATURAMENTO"}, QStringLiteral("#,###,###,##0"));
    // Every product with components shows them, and the first row is focused again.
    if (!Q_DivergenciaRecepcaoFisica.Active()) return;
    // Taken from the grid, not from the query, because the expansion below addresses rows by the
    // grid's record index.
    const int registros = view_RecepcaoFisica->DataController.RecordCount();
    for (int r = 0; r < registros; ++r) {
        const QVariant material = view_RecepcaoFisica->DataController.Values(
            r, view_RecepcaoFisica->GetColumnByFieldName(QStringLiteral("CODIGO_MATERIAL"))->Index());
        bool temComponentes = false;
        // The detail query is scanned from its first row for every product, so 10 products and 40
        // component rows take 400 comparisons. The codes are compared as text, which avoids
        // depending on the type the grid returns.
        for (Q_DivergenciaRecepcaoFisicaDet.First(); !Q_DivergenciaRecepcaoFisicaDet.Eof(); Q_DivergenciaRecepcaoFisicaDet.Next())
            if (Q_DivergenciaRecepcaoFisicaDet.FieldByName(QStringLiteral("CODIGO_MATERIAL_PAI"))->AsString() ==
                material.toString())
                temComponentes = true;
        if (temComponentes) view_RecepcaoFisica->SetMasterExpanded(r, true);
    }
    // The scans leave the detail query past its last row, so its cursor is put back at the start.
    Q_DivergenciaRecepcaoFisicaDet.First();
    // Without rows there is no index 0 to focus, hence the test.
    if (registros > 0) view_RecepcaoFisica->DataController.SetFocusedRecordIndex(0);
}
