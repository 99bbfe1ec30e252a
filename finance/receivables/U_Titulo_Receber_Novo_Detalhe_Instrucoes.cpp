// The title detail's tab "Instruções": the collection instructions of the title, kept in Q_Instrucao and
// entered, changed and deleted through the instruction dialog's record operations. The dialog saves
// each row in its own transaction; its commit hook reads the title again, since a committed instruction
// may have changed the title in the database.

#include <memory>

#include "core/C_EntryGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "platform/data/Field.h"
#include "platform/data/ReloadRecord.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// FieldByName insists on the column existing, so Campo is meant for columns that the query
// certainly selects. Where a column may be absent, the code uses FindField and tests the result.
data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// Blank text counts as empty as well as null, so a field holding only spaces is treated as not
// filled in. A numeric 0 is not empty, because its text is "0".
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Insert counts as editing too. Callers test this before Edit, Cancel or a save, so that a row
// already being edited is not put into edit again.
bool EmEdicao(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// Abort raises the silent exception, so control never returns to the caller. Called from a
// BeforePost or BeforeDelete handler, it stops the post or delete after the user has read the
// message, and no second error box follows.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Shared by the post and delete checks. The text has accents, so both callers convert it with
// fromUtf8 and not as Latin-1.
const char* const DevolucaoFinanceira =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) "
    "para efetuar a manutenção da instrução.";

// The latest approval row of one kind of an instruction: its user, or its date as text.
QString Aprovacao(const char* tipo, bool data) {
    const QString ultima = QStringLiteral(
        "(SELECT MAX(A2.DATA) FROM VELDA_FIN.TITULO_PAGAR_APROVACAO A2\n"
        "          WHERE A2.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND A2.TIPO = '%1')")
                               .arg(QLatin1String(tipo));
    // With no approval row MAX gives null, TO_CHAR passes the null on, and the grid cell stays
    // blank.
    if (data) return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(ultima);
    // MAX over the user keeps the subquery to one row even when two approvals of the same kind
    // share the latest date; without it Oracle would reject the select with more than one row
    // returned.
    return QStringLiteral(
               "(SELECT MAX(A.USUARIO) FROM VELDA_FIN.TITULO_PAGAR_APROVACAO A\n"
               "          WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = '%1'\n"
               "            AND A.DATA = %2)")
        .arg(QLatin1String(tipo), ultima);
}

}  // namespace

// Sets up the queries, handlers, grid, buttons, menu and dialog of the tab without opening
// anything. It must run before AbreInstrucoes, because opening Q_Instrucao fires handlers that use
// the buttons and the menu item created here.
void TF_Titulo_Receber_Novo_Detalhe::CriaInstrucoes(data::DataSource* titulos) {
    // The left joins keep instructions that have no remittance, return or catalogue row yet. The
    // arg call applies only to the middle literal, which receives the four approval subqueries:
    // user and date for "V", then user and date for "A".
    Q_Instrucao.SQL().SetText(
        QStringLiteral(
            "SELECT I.DATA, I.DATA_CRIACAO, I.CODIGO_INSTRUCAO_COBRANCA, I.USUARIO, I.COMPLEMENTO,\n"
            "       I.SEQUENCIAL_INSTRUCAO_RECEBER, I.SEQUENCIAL_TITULO_RECEBER, I.USUARIO_CRIACAO USERNAME,\n"
            "       I.SITUACAO_APROVACAO, I.ID_BOLETIM_OCORRENCIA_DEV,\n"
            "       C.DESCRICAO, C.NECESSITA_APROVACAO, C.CAMPO_MODIFICACAO,\n"
            "       R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, RT.SEQUENCIAL_RETORNO,\n"
            "       SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_mostrar, I.OBSERVACAO,\n") +
        QStringLiteral("       %1 USUARIO_VISTO,\n       %2 DATA_VISTO,\n       %3 USUARIO_APROVACAO,\n       %4 DATA_APROVACAO\n")
            .arg(Aprovacao("V", false), Aprovacao("V", true), Aprovacao("A", false), Aprovacao("A", true)) +
        QStringLiteral(
            "  FROM VELDA_FIN.INSTRUCAO_TITULO I\n"
            "  LEFT JOIN VELDA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
            "  LEFT JOIN VELDA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA\n"
            "  LEFT JOIN VELDA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO\n"
            " WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\n"
            " ORDER BY I.DATA_CRIACAO, I.SEQUENCIAL_INSTRUCAO_RECEBER"));
    // Posted rows stay in the local cache until the updates are applied, at which point the three
    // statements below write them.
    Q_Instrucao.SetCachedUpdates(true);
    // Parameters are matched by the field names of the select, so USUARIO_CRIACAO is fed from its
    // alias USERNAME. Renaming an alias above means renaming the parameter here.
    Upd_Instrucao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,\n"
        "       SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, USUARIO_CRIACAO)\n"
        "VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO,\n"
        "        :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO, :USERNAME)"));
    // A change writes the observation and nothing else; edits to other columns of an existing row
    // do not reach the table. The OLD_ prefix takes the key as it was before the edit.
    Upd_Instrucao.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO\n"
        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    Upd_Instrucao.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    // The creating user is written too: the grid's "Usuário" shows it.
    Q_Instrucao.SetUpdateObject(&Upd_Instrucao);
    // Here "nn" is minutes, since "mm" already means the month in these format strings. The
    // buttons are refreshed here as well, so that an empty result also sets their state.
    Q_Instrucao.AfterOpen = [this](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("DATA"))) f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
        HabilitaBotoesInstrucao();
    };
    // What may be changed or deleted depends on the current row, so the buttons are worked out
    // again on each move.
    Q_Instrucao.AfterScroll = [this](data::Dataset&) { HabilitaBotoesInstrucao(); };
    Q_Instrucao.OnNewRecord = [this](data::Dataset& d) { Q_InstrucaoNewRecord(d); };
    Q_Instrucao.BeforePost = [this](data::Dataset& d) { Q_InstrucaoBeforePost(d); };
    Q_Instrucao.BeforeDelete = [this](data::Dataset& d) { Q_InstrucaoBeforeDelete(d); };
    // An instruction can be posted while the title query is closed, in which case there are no
    // title values to show.
    Q_Instrucao.AfterPost = [this](data::Dataset&) {
        if (!MainTable || !MainTable->Active()) return;
        MostraCifrasNacionais();
    };

    DBGridInstrucao = new ui::DBGrid(this, QStringLiteral("DBGridInstrucao"), tsInstrucoes);
    DBGridInstrucao->SetBounds(4, 4, 700, 158);
    DBGridInstrucao->SetDataSource(&DSQ_Instrucao_Titulo);
    DBGridInstrucao->SetReadOnly(true);
    DBGridInstrucao->SetOptions(DBGridInstrucao->Options() | ui::dgRowSelect);
    // Field names are plain ASCII and go through Latin-1, while the captions have accents and go
    // through UTF-8. OBSERVACAO_mostrar is the shortened copy of the observation; the full text
    // opens on a double click.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", 60}, std::tuple{"DATA", "Data", 110},
          std::tuple{"USERNAME", "Usuário", 80}, std::tuple{"DESCRICAO", "Instrução", 180},
          std::tuple{"COMPLEMENTO", "Complemento", 90}, std::tuple{"NUMERO_REMESSA", "Remessa", 60},
          std::tuple{"DATA_REMESSA", "Data Remessa", 80}, std::tuple{"DATA_RETORNO", "Data Retorno", 80},
          std::tuple{"OBSERVACAO_mostrar", "Observação", 220}, std::tuple{"USUARIO_VISTO", "Usuário Visto", 80},
          std::tuple{"DATA_VISTO", "Data Visto", 120}, std::tuple{"USUARIO_APROVACAO", "Usuário Aprovação", 90},
          std::tuple{"DATA_APROVACAO", "Data Aprovação", 120}}) {
        auto* c = DBGridInstrucao->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    DBGridInstrucao->OnTitleClick = [this](ui::DBGridColumn* c) { OrdenaColunaMarcador(DBGridInstrucao, c); };
    DBGridInstrucao->OnDblClick = [this](ui::Component&) { DBGridInstrucaoDblClick(); };
    // The callers step y by 30 with a height of 25, which leaves 5 pixels between buttons: 4, 34,
    // 64.
    auto botao = [this](const char* nome, const char* texto, int y) {
        auto* b = new ui::Button(this, QLatin1String(nome), tsInstrucoes);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(712, y, 96, 25);
        return b;
    };
    B_AdicionaInstrucao = botao("B_AdicionaInstrucao", "Adiciona", 4);
    B_ModificaInstrucao = botao("B_ModificaInstrucao", "Modifica", 34);
    B_ExcluiInstrucao = botao("B_ExcluiInstrucao", "Exclui", 64);
    B_AdicionaInstrucao->OnClick = [this](ui::Component&) { B_AdicionaInstrucaoClick(); };
    B_ModificaInstrucao->OnClick = [this](ui::Component&) { B_ModificaInstrucaoClick(); };
    B_ExcluiInstrucao->OnClick = [this](ui::Component&) { B_ExcluiInstrucaoClick(); };
    PopupMenuInstrucao = new ui::PopupMenu(this, QStringLiteral("PopupMenuInstrucao"));
    AdicionaInstrucao1 = PopupMenuInstrucao->AddItem(QStringLiteral("AdicionaInstrucao1"), QStringLiteral("Adiciona"),
                                                     QStringLiteral("Ins"), [this](ui::Component&) {
                                                         // The Ins shortcut can fire without a click on the
                                                         // button, so the button's own state is asked first.
                                                         // This item is not switched by
                                                         // HabilitaBotoesInstrucao, unlike the delete item.
                                                         if (B_AdicionaInstrucao->Enabled()) B_AdicionaInstrucaoClick();
                                                     });
    ExcluiInstrucao1 = PopupMenuInstrucao->AddItem(QStringLiteral("ExcluiInstrucao1"), QStringLiteral("Exclui"),
                                                   QStringLiteral("Ctrl+Del"), [this](ui::Component&) {
                                                       if (B_ExcluiInstrucao->Enabled()) B_ExcluiInstrucaoClick();
                                                   });
    DBGridInstrucao->SetPopupMenu(PopupMenuInstrucao);
    // One dialog, owned by this form, serves adding, changing and deleting. The title dataset
    // handed to it is null when no title source was given.
    F_Titulo_Receber_Novo_Detalhe_Instrucao =
        new TF_Titulo_Receber_Novo_Detalhe_Instrucao(this, &DSQ_Instrucao_Titulo, titulos ? titulos->DataSet() : nullptr);
}

// Loads the instructions of the current title. Closing comes first, so that rows of the previous
// title do not stay in the grid when the title query is closed and the method returns early.
void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoes() {
    Q_Instrucao.Close();
    if (!MainTable || !MainTable->Active()) return;
    Q_Instrucao.ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(Campo(*MainTable, "CHAVE")->Value());
    Q_Instrucao.Open();
}

// Run after opening and after each scroll. It needs the buttons and the delete menu item to exist,
// and reads row fields only when there is a row.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesInstrucao() {
    const bool linha = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
    // Deleting is allowed only while the instruction has no return and no remittance number, and
    // the form is not in viewing mode. A row with NUMERO_REMESSA 15 and no return therefore
    // disables both the button and Ctrl+Del.
    const bool exclui = linha && Vazio(Campo(Q_Instrucao, "SEQUENCIAL_RETORNO")) &&
                        Vazio(Campo(Q_Instrucao, "NUMERO_REMESSA")) && !visualizando_;
    B_ExcluiInstrucao->SetEnabled(exclui);
    ExcluiInstrucao1->SetEnabled(exclui);
    bool modifica = linha;
    // With the approval setting at 0 or not numeric, any row can be modified. Otherwise an
    // instruction that needs approval is locked once its status is "A"; one with
    // NECESSITA_APROVACAO 0 stays open whatever its status.
    if (linha && LeConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 0)
        modifica = !(Campo(Q_Instrucao, "NECESSITA_APROVACAO")->AsInteger() == 1 &&
                     Campo(Q_Instrucao, "SITUACAO_APROVACAO")->AsString() == QLatin1String("A"));
    B_ModificaInstrucao->SetEnabled(modifica);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoNewRecord(data::Dataset& d) {
    // The key is drawn when the row is created, not when it is written, so the number is used up
    // even if the user cancels.
    Campo(d, "SEQUENCIAL_INSTRUCAO_RECEBER")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_INSTRUCAO_TITULO")));
    if (MainTable) Campo(d, "SEQUENCIAL_TITULO_RECEBER")->SetValue(Campo(*MainTable, "CHAVE")->Value());
    Campo(d, "USUARIO")->SetAsInteger(CodigoUsuarioAtual());
    Campo(d, "USERNAME")->SetAsString(UsuarioAtual());
    // The server clock is read once, so both dates of a new row are equal and do not depend on the
    // workstation. BeforeDelete relies on DATA_CRIACAO to tell which instruction is the newest.
    const QDateTime agora = DataHoraServidor();
    Campo(d, "DATA")->SetAsDateTime(agora);
    Campo(d, "DATA_CRIACAO")->SetAsDateTime(agora);
}

// Checks run on insert and on edit alike, and each refusal ends in Abort, which leaves the row
// unposted. The code is checked first, because the catalogue lookup after it needs one.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost(data::Dataset& d) {
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* f = F_Titulo_Receber_Novo_Detalhe_Instrucao;
    if (Vazio(Campo(d, "CODIGO_INSTRUCAO_COBRANCA"))) {
        ui::MessageDlg(QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        // Focus must move between the message and Abort, which is why Recusa is not used here.
        // CanFocus guards against a field that is hidden or disabled.
        if (f && f->DBEdit1->CanFocus()) f->DBEdit1->SetFocus();
        rtl::Abort();
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT CAMPO_MODIFICACAO, DESCRICAO,\n"
        "       VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
        "  FROM VELDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"));
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(Campo(d, "CODIGO_INSTRUCAO_COBRANCA")->AsFloat());
    q.Open();
    // Only a catalogue row with permission 0 refuses. A code not found in the catalogue passes
    // this test and the next one.
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() == 0)
        Recusa(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual() +
                   QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                   q.FieldByName(QStringLiteral("DESCRICAO"))->AsString() + QStringLiteral("\".  Por favor, verifique"),
               ui::mtInformation);
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("CAMPO_MODIFICACAO"))->AsString() == QLatin1String("I")) {
        ui::MessageBox(QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a "
                                      "partir do programa específico para inclusão de instruções -> \"Cadastro de Instruções\""),
                       QStringLiteral(".:: Atenção ::."), ui::MB_OK | ui::MB_ICONWARNING);
        rtl::Abort();
    }
    // The grid shows this copy and the select is not run again on a post, so it is brought in line
    // with the observation just entered.
    Campo(d, "OBSERVACAO_mostrar")->SetValue(Campo(d, "OBSERVACAO")->Value());
    if (!Vazio(Campo(d, "ID_BOLETIM_OCORRENCIA_DEV"))) Recusa(QString::fromUtf8(DevolucaoFinanceira), ui::mtError);
    // The complement is required only when its edit can take focus, so the state of the dialog
    // decides whether this instruction needs one.
    if (f && f->DBEdit2->CanFocus() && Vazio(Campo(d, "COMPLEMENTO")))
        Recusa(QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."), ui::mtError);
}

// Instructions that update the title must be deleted newest first; the others may go in any order.
// An unset ATUALIZA_TITULO counts as 0 and skips the order check.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete(data::Dataset& d) {
    const QVariant codigo = Campo(d, "CODIGO_INSTRUCAO_COBRANCA")->Value();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(ATUALIZA_TITULO, 0) ATUALIZA_TITULO FROM VELDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(codigo);
    q.Open();
    if (!q.IsEmpty() && q.Fields(0)->AsInteger() == 1) {
        data::Query u(&Data_Base());
        u.SQL().SetText(QStringLiteral(
            "SELECT MAX(I.DATA_CRIACAO) FROM VELDA_FIN.INSTRUCAO_TITULO I, VELDA_FIN.INSTRUCAO_COBRANCA C\n"
            " WHERE C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND NVL(C.ATUALIZA_TITULO, 0) = 1\n"
            "   AND I.SEQUENCIAL_TITULO_RECEBER = :titulo"));
        u.ParamByName(QStringLiteral("titulo"))->SetValue(Campo(d, "SEQUENCIAL_TITULO_RECEBER")->Value());
        u.Open();
        // The newest creation date is taken only among title-updating instructions of the same
        // title. With two created at 10:00 and 10:05, deleting the first compares 10:05 with 10:00
        // and is refused; after the second is gone, the first matches and can be deleted.
        if (u.Fields(0)->AsDateTime() != Campo(d, "DATA_CRIACAO")->AsDateTime())
            Recusa(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                                  "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser "
                                  "a primeira a ser excluída."),
                   ui::mtError);
    }
    if (!Vazio(Campo(d, "ID_BOLETIM_OCORRENCIA_DEV"))) Recusa(QString::fromUtf8(DevolucaoFinanceira), ui::mtError);
}

// Pending title changes are saved before the dialog opens, since each commit in the dialog reads
// the title again from the database.
void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaInstrucaoClick() {
    if (!MainTable) return;
    data::Query& t = *MainTable;
    if (EmEdicao(t)) {
        // When TituloDevolucao is set and returns true, this save is skipped. Otherwise it runs
        // only if the title really changed.
        if (!(TituloDevolucao && TituloDevolucao()) && RegistroAlterado(&t)) Grava();
        if (!EmEdicao(t)) t.Edit();
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& f = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    // The hook has to be in place before the dialog call, because rows are committed while that
    // call is running.
    f.OnCommit = [this](short operacao) { AtualizaTituloAposInstrucao(operacao); };
    f.NovoRegistro(&Q_Instrucao);
    // The null test is needed because a null amount can also read as 0. Only a stored zero, as
    // left by an instruction that takes off the whole amount, sets the flag.
    if (t.Active() && Campo(t, "VALOR_ATUALIZADO")->AsFloat() == 0 && !Campo(t, "VALOR_ATUALIZADO")->IsNull())
        gerou_abatimento_integral = 1;
    // The new instruction may change the answers of PossuiInstrucaoCampo, so the discount and
    // location controls are set again: each is enabled only while no instruction of its kind
    // exists.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    HabilitaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    if (t.Active() && !EmEdicao(t)) t.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ModificaInstrucaoClick() {
    if (!MainTable || !Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
    data::Query& t = *MainTable;
    if (EmEdicao(t)) {
        Grava();
        // Saving may take the title out of edit state, so it is put back before the dialog opens.
        if (!EmEdicao(t)) t.Edit();
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& f = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    f.OnCommit = [this](short operacao) { AtualizaTituloAposInstrucao(operacao); };
    f.AlteraRegistro(&Q_Instrucao);
    if (t.Active() && !EmEdicao(t)) t.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiInstrucaoClick() {
    if (!MainTable || !Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
    // Two permissions are needed: the general one to delete instructions, read from the employee
    // row of the database user, and the one for this instruction code. Both are tested before the
    // dialog is involved.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(F.PERMITE_EXCLUIR_INSTRUCOES, 0) PERMITE_EXCLUIR_INSTRUCOES,\n"
        "       VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:codigo) PERMISSAO\n"
        "  FROM VELDA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(Campo(Q_Instrucao, "CODIGO_INSTRUCAO_COBRANCA")->Value());
    q.Open();
    // A database user without an employee row is refused just like one whose flag is 0 or null.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("PERMITE_EXCLUIR_INSTRUCOES"))->AsInteger() == 0) {
        ui::MessageDlg(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (q.FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() == 0) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual() +
                           QStringLiteral("\", não tem permissão na instrução de cobrança.  Por favor, verifique!"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& f = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    f.OnCommit = [this](short operacao) { AtualizaTituloAposInstrucao(operacao); };
    f.ExcluiRegistro(&Q_Instrucao);
    // A deletion can remove the last instruction that held these controls disabled, so they are
    // worked out again here as after adding.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    HabilitaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    if (MainTable->Active() && !EmEdicao(*MainTable)) MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGridInstrucaoDblClick() {
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty() || Vazio(Campo(Q_Instrucao, "OBSERVACAO"))) return;
    // The form is passed as owner, but the smart pointer destroys the viewer as soon as it closes;
    // otherwise one would remain with the form for each double click.
    std::unique_ptr<TF_Titulo_Receber_Novo_Observacao_Instrucao> v(
        new TF_Titulo_Receber_Novo_Observacao_Instrucao(this, &DSQ_Instrucao_Titulo));
    v->DBMemo1->SetReadOnly(true);
    v->ShowModal();
}

// Commit hook of all three dialog operations. The operation code is ignored, because adding,
// changing and deleting can each alter the title and need the same reading.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloAposInstrucao(short) {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    data::Query r(&Data_Base());
    // VALOR_ATUALIZADO is calculated by the database at this moment, so it already reflects the
    // committed instruction. B_AdicionaInstrucaoClick tests that value once the dialog returns.
    r.SQL().SetText(QStringLiteral(
        "SELECT T.*, B.NOME NOME_BANCO, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, BC.NOME NOME_BANCO_CORRESPONDENTE,\n"
        "       CR.NUMERO_CONTA NUMERO_CONTA_CORRES, CR.NOME NOME_CONTA_CORRES, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ATUALIZADO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    r.ParamByName(QStringLiteral("CHAVE"))->SetValue(Campo(t, "CHAVE")->Value());
    r.Open();
    if (!r.IsEmpty()) {
        if (EmEdicao(t) && t.Modified()) {
            // Changes of the user's own stay pending with the stored values around them.
            for (int i = 0; i < r.FieldCount(); ++i) {
                data::Field* destino = t.FindField(r.Fields(i)->FieldName());
                if (destino && !destino->Calculated() && !destino->ReadOnly()) destino->SetValue(r.Fields(i)->Value());
            }
        } else {
            // The row becomes the stored title as if it had been read so: nothing is written for it.
            if (EmEdicao(t)) t.Cancel();
            data::ReloadRecord(t, r);
        }
    }
    // The title is left in edit on each path, even when the query found no row, so the user can go
    // on typing.
    if (!EmEdicao(t)) t.Edit();
}
