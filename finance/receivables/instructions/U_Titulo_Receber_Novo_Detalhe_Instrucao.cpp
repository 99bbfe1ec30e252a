/*
 * Enters one collection instruction of a receivable title, with the controls bound to the
 * instruction rows passed in by the caller. Novo appends a row, and FormShow reads the states of
 * the row and of the title to decide what may be edited. The code arrives by typing or through the
 * search button; both routes end in DBEdit1Exit, which validates it, sets up the complement field
 * to suit the instruction and copies the description into the row. The data source must therefore
 * have its dataset before the form is shown.
 */
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(ui::Component* owner,
                                                                                   data::DataSource* instrucoes,
                                                                                   data::Dataset* titulo)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao")),
      instrucoes_(instrucoes),
      titulo_(titulo) {
    SetCaption(QStringLiteral("Detalhes Instrução"));
    SetClientWidth(480);
    SetClientHeight(260);
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    auto rotulo = [&](const QString& nome, const QString& texto, int y) {
        auto* l = new ui::Label(this, nome, painel);
        l->SetCaption(texto);
        l->SetBounds(8, y, 90, 15);
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Data"), 12);
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), painel);
    DBDateEdit1->SetBounds(100, 8, 100, 21);
    DBDateEdit1->Bind(instrucoes, QStringLiteral("DATA"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Instrução"), 40);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), painel);
    DBEdit1->SetBounds(100, 36, 60, 21);
    DBEdit1->Bind(instrucoes, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    b_instrucao = new ui::SpeedButton(this, QStringLiteral("b_instrucao"), painel);
    b_instrucao->SetCaption(QStringLiteral("..."));
    b_instrucao->SetBounds(162, 36, 23, 21);
    DBText3 = new ui::DBText(this, QStringLiteral("DBText3"), painel);
    DBText3->SetBounds(192, 40, 280, 15);
    DBText3->Bind(instrucoes, QStringLiteral("DESCRICAO"));
    rotulo(QStringLiteral("Label3"), QStringLiteral("Complemento"), 68);
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), painel);
    DBEdit2->SetBounds(100, 64, 220, 21);
    DBEdit2->Bind(instrucoes, QStringLiteral("COMPLEMENTO"));
    rotulo(QStringLiteral("Label4"), QStringLiteral("Observação"), 96);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), painel);
    DBMemo1->SetBounds(100, 92, 370, 120);
    DBMemo1->SetMaxLength(1024);
    DBMemo1->Bind(instrucoes, QStringLiteral("OBSERVACAO"));
    FirstTabField = DBDateEdit1;
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    // F3 is a shortcut for the search button and obeys its enabled state, so it does nothing on an
    // existing row, where FormShow has disabled the button.
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == Qt::Key_F3 && b_instrucao->Enabled()) b_instrucao->Click();
    };
    b_instrucao->OnClick = [this](ui::Component& s) { b_instrucaoClick(s); };
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    data::Dataset& linha = *instrucoes_->DataSet();
    // The insert state left by Append is what marks a row as new; any other state counts as an
    // existing row.
    const bool nova = linha.State() == data::dsInsert;
    for (ui::Control* c : {static_cast<ui::Control*>(DBDateEdit1), static_cast<ui::Control*>(DBEdit1),
                           static_cast<ui::Control*>(DBEdit2), static_cast<ui::Control*>(DBText3),
                           static_cast<ui::Control*>(b_instrucao)})
        c->SetEnabled(nova);
    // The title's state comes second and can only lock the date further. A new row of a new title
    // gets the server's date at midnight; with the title in edit, the date is locked and this
    // method writes none. With no title, or one in another state, the date stays open on a new
    // row.
    if (titulo_ && titulo_->State() == data::dsInsert) {
        if (nova) linha.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
        DBDateEdit1->SetEnabled(false);
    } else if (titulo_ && titulo_->State() == data::dsEdit) {
        DBDateEdit1->SetEnabled(false);
    }
    // On an existing row DBEdit1 has just been disabled, so the CanFocus test keeps focus from
    // being forced onto a disabled control.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() {
    instrucoes_->DataSet()->Append();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(ui::Component& sender) {
    // Focus moves before the base handler runs, so that a control being left goes through its exit
    // while the present row is still current.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    TF_DetailGrid2::B_NovoClick(sender);
}

// Lets the user pick the code from a search by description. The two conditions on visibility and
// permission mirror the ones DBEdit1Exit applies to a typed code, so a change to the rule belongs
// in both places.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(ui::Component&) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    data::Query& q = *F_PesquisaGlobal->Query;
    // The search form's own query is reused, so it is closed before its text is replaced.
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" FROM VELDA_FIN.INSTRUCAO_COBRANCA\n"
        " WHERE UPPER(DESCRICAO) LIKE :WordSearch AND VISIVEL_TITULO_RECEBER = 1\n"
        "   AND VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1"));
    // Counts columns from 1: the second column of the select, the code, is what comes back, while
    // the description is there to be read and searched.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // Without a choice the variant stays invalid or null, and the row keeps the code it had.
    if (!codigo.isValid() || codigo.isNull()) return;
    instrucoes_->DataSet()->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->SetValue(codigo);
    // Assigning the field from code does not make the edit lose focus, so the exit handler is
    // called by hand to validate the choice and fill in the description.
    DBEdit1Exit(*DBEdit1);
}

// Runs whenever the code field is left and after a search. It refuses an unknown or forbidden code
// before touching the row's complement or description, then sets DBEdit2 from two columns:
// COMPLEMENTO says whether the instruction takes a complement, TIPO_COMPLEMENTO which kind.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(ui::Component&) {
    data::Dataset& linha = *instrucoes_->DataSet();
    data::Field* complemento = linha.FieldByName(QStringLiteral("COMPLEMENTO"));
    data::Field* codigo = linha.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    // A blank code is not an error here: the complement is cleared and focus may move on.
    if (codigo->IsNull() || codigo->AsString().trimmed().isEmpty()) {
        complemento->Clear();
        return;
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT TIPO_COMPLEMENTO, DESCRICAO, COMPLEMENTO,\n"
        "       VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
        "  FROM VELDA_FIN.INSTRUCAO_COBRANCA\n"
        " WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo AND VISIVEL_TITULO_RECEBER = 1"));
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo->AsFloat());
    q.Open();
    // An empty result covers both a code that does not exist and one not visible on receivable
    // titles; the user gets the same message for either.
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("A instrução de cobrança informada não é válida."), ui::mtError, {ui::mbOK});
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        return;
    }
    const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (q.FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() == 0) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual() +
                           QStringLiteral("\", não tem permissão na instrução de cobrança: \"") + descricao +
                           QStringLiteral("\".  Por favor, verifique"),
                       ui::mtInformation, {ui::mbOK});
        // The silent exception ends the handler, so the complement and description are not changed
        // for an instruction the user may not use.
        rtl::Abort();
    }
    // The mask is dropped first because the control is reused: without this, the date mask of an
    // earlier code would still apply to a code of another type.
    DBEdit2->SetEditMask(QString());
    if (q.FieldByName(QStringLiteral("COMPLEMENTO"))->AsInteger() == 1) {
        DBEdit2->SetEnabled(true);
        DBEdit2->SetColor(ui::clWindow);
        DBEdit2->SetReadOnly(false);
        const QString tipo = q.FieldByName(QStringLiteral("TIPO_COMPLEMENTO"))->AsString();
        if (tipo == QLatin1String("D")) {
            DBEdit2->SetEditMask(QStringLiteral("99/99/0000"));
        } else if (tipo == QLatin1String("V")) {
            // Type "V" takes no typing: the row gets a "." and the field is read-only, though it
            // keeps its normal colour and stays enabled.
            complemento->SetAsString(QStringLiteral("."));
            DBEdit2->SetReadOnly(true);
        }
    } else {
        // An instruction without complement stores the same "." but greys the field out. With
        // COMPLEMENTO 0, for example, the row holds "." and DBEdit2 is disabled in the menu
        // colour.
        complemento->SetAsString(QStringLiteral("."));
        DBEdit2->SetEnabled(false);
        DBEdit2->SetColor(ui::clMenu);
    }
    linha.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
}
