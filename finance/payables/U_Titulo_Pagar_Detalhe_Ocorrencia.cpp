// The payable-title editor's tab "Ocorrências" and the occurrence form. Occurrences that change the title
// are taken back newest first; those of the logistics screen or of the fixed-day due-date rule are not
// deleted here. After an occurrence is added or removed the title is read again: the database may have
// changed it.

#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Keeps a title's occurrence history through one cached dataset, Q_HistoricoOcorrencia, which the
// tab's grid and the entry form share. The buttons first save pending changes of the title, then
// add or delete an occurrence, then reload title and history. The rules sit in the dataset's
// events: AfterInsert fills the keys and dates, BeforePost and BeforeDelete refuse by raising an
// abort. This pointer is set in CriaOcorrencias, which must run before the buttons are used, and
// lets the events and the editor reach the form.
TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// A missing field, a null and a text of blanks all count as empty. A single "." does not, and
// DBEdit1Exit relies on that for types that take no typed complement.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Never returns: after the message, Abort raises the silent exception that unwinds the caller.
// Called from BeforePost or BeforeDelete it thereby stops the post or the delete, so callers need
// no return after it.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Tells wizard mode from normal mode by a flag on the title list form; without that form the
// answer is no. The mode decides how the title is saved and how a deletion is committed.
bool DoAssistente() {
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

// A field may be assigned only in these two states, so callers test this before writing or calling
// Edit.
bool EmEdicao(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

QString Aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The type of an occurrence; no row when there is none.
std::unique_ptr<data::Query> TipoOcorrencia(const QVariant& id) {
    // The caller owns the returned query, which is already open. A null id matches nothing in SQL
    // and gives the same empty result as an unknown one. NVL turns null flags into 0, so comparing
    // with 1 is enough.
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_TipoOcorrencia");
    q->SQL().SetText(QStringLiteral(
        "SELECT O.DESCRICAO, NVL(O.COMPLEMENTO, 0) COMPLEMENTO, O.TIPO_COMPLEMENTO, O.CAMPO_MODIFICACAO,\n"
        "       NVL(O.ATUALIZA_TITULO, 0) ATUALIZA_TITULO\n"
        "  FROM VELDA_FIN.OCORRENCIA_PAGAR O\n"
        " WHERE O.ID_OCORRENCIA_PAGAR = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetValue(id);
    q->Open();
    return q;
}

// Takes the description and not the id, because callers have already read the type; an empty
// description is accepted.
[[noreturn]] void RecusaTipo(const QString& descricao) {
    Recusa(QStringLiteral("Operação não permitida! Usuário: ") + Aspas(UsuarioAtual()) +
               QStringLiteral(", não tem permissão na oocorrencia a pagar: ") + Aspas(descricao) +
               QStringLiteral(".  Por favor, verifique!"),
           ui::mtError);
}

}  // namespace

// The database decides: only the occurrence id is sent, and any answer other than 1 is a refusal.
// It is asked when the code is entered, again before posting, and before a deletion.
bool PermissaoOcorrenciaPagar(const QVariant& idOcorrencia) {
    data::Query q(&Data_Base(), "Q_PermissaoOcorrencia");
    q.SQL().SetText(QStringLiteral("SELECT VELDA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:ID) FROM DUAL"));
    q.ParamByName(QStringLiteral("ID"))->SetValue(idOcorrencia);
    q.Open();
    return !q.IsEmpty() && q.Fields(0)->AsInteger() == 1;
}

// ---- The occurrence form ----

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(ui::Component* owner,
                                                                       data::DataSource* ocorrencias)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia")) {
    SetCaption(QStringLiteral("Detalhes Ocorrências"));
    SetClientWidth(520);
    SetClientHeight(300);
    auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    rotulo("Label1", "Data", 8, 44, 80);
    // Bound to the data source of the tab's history grid, like the other data controls here, so
    // what is typed goes straight into the row being inserted.
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), this);
    DBDateEdit1->SetBounds(8, 60, 100, 21);
    DBDateEdit1->Bind(ocorrencias, QStringLiteral("DATA"));
    rotulo("Label2", "Ocorrência", 8, 88, 80);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(8, 104, 70, 21);
    DBEdit1->Bind(ocorrencias, QStringLiteral("ID_OCORRENCIA_PAGAR"));
    b_ocorrencia = new ui::SpeedButton(this, QStringLiteral("b_ocorrencia"), this);
    b_ocorrencia->SetCaption(QStringLiteral("..."));
    b_ocorrencia->SetBounds(80, 104, 23, 21);
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(110, 107, 402, 15);
    DBText1->Bind(ocorrencias, QStringLiteral("DESCRICAO_OCORRENCIA"));
    rotulo("Label3", "Complemento", 8, 132, 90);
    // Has no binding, because its mask and its meaning change with the occurrence type. OnChange
    // below carries its text into COMPLEMENTO, and DBEdit1Exit sets it up.
    MaskEdit1 = new ui::MaskEdit(this, QStringLiteral("MaskEdit1"), this);
    MaskEdit1->SetBounds(8, 148, 200, 21);
    rotulo("Label4", "Observação", 8, 176, 90);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), this);
    DBMemo1->SetBounds(8, 192, 504, 100);
    // The full text is stored, while the history query shows just its first 250 characters.
    DBMemo1->SetMaxLength(1024);
    DBMemo1->Bind(ocorrencias, QStringLiteral("OBSERVACAO"));
    FirstTabField = DBEdit1;

    b_ocorrencia->OnClick = [this](ui::Component&) { b_ocorrenciaClick(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        // F3 without modifiers acts as the "..." button, and only while that button is enabled.
        // Setting key to 0 marks the keystroke as handled, so nothing else reacts to it.
        if (key != ui::VK_F3 || shift != 0 || !b_ocorrencia->Enabled()) return;
        key = 0;
        b_ocorrenciaClick();
    };
    // The complement as typed: a date without its slashes.
    MaskEdit1->OnChange = [this](ui::Component&) {
        // Outside edit or insert state a field cannot be assigned. The test for a disabled box
        // protects the "." that DBEdit1Exit stores for types without a typed complement.
        if (!MainTable || !EmEdicao(*MainTable) || !MaskEdit1->Enabled()) return;
        Campo(*MainTable, "COMPLEMENTO")->SetAsString(MaskEdit1->Text());
    };
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia() {
    // Cleared only when it still points here, so destroying one form cannot wipe the registration
    // of another.
    if (F_Titulo_Pagar_Detalhe_Ocorrencia == this) F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    // The date comes from the server, not from the workstation's clock, and is written again here
    // when the form appears with a row in edit.
    if (MainTable && EmEdicao(*MainTable)) Campo(*MainTable, "DATA")->SetAsDateTime(DataHoraServidor().date());
    // The user sees the date but cannot alter it.
    DBDateEdit1->SetEnabled(false);
    // A date mask may be left from the previous occurrence. It goes first, so that the blank text
    // is not forced into it.
    MaskEdit1->SetEditMask(QString());
    MaskEdit1->SetText(QString());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(ui::Component& sender) {
    // Focus goes to the occurrence code before the inherited handler starts the new row. CanFocus
    // is asked first because focusing a hidden or disabled control fails.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    TF_DetailGrid2::B_NovoClick(sender);
}

// Picks the occurrence from the shared search form. The list holds just the types the user is
// permitted, so a choice made here normally passes the later permission checks.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick() {
    if (!MainTable) return;
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT O.DESCRICAO \"Descrição\", O.ID_OCORRENCIA_PAGAR \"Código\"\n"
        "  FROM VELDA_FIN.OCORRENCIA_PAGAR O\n"
        " WHERE VELDA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) = 1\n"
        "   AND O.DESCRICAO LIKE :WordSearch\n"
        " ORDER BY O.DESCRICAO"));
    // Counts from 1: the second column of the SELECT, the code, is what comes back in r.
    // Reordering the columns would put the description into ID_OCORRENCIA_PAGAR.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    // No choice made: the row keeps the code it had.
    if (!r.isValid() || r.isNull()) return;
    if (!EmEdicao(*MainTable)) MainTable->Edit();
    Campo(*MainTable, "ID_OCORRENCIA_PAGAR")->SetValue(r);
    // Assigning the field does not make the user leave the edit, so the handler is called directly
    // to fetch the description and prepare the complement box.
    DBEdit1Exit();
}

// Looks the code up again and prepares the complement box for its type. It runs when the user
// leaves the edit and after a pick from the search form, and does nothing outside edit or insert
// state.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit() {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    data::Query& h = *MainTable;
    const auto tipo = TipoOcorrencia(Campo(h, "ID_OCORRENCIA_PAGAR")->Value());
    // A blank or unknown code clears the description and leaves the complement as it stands. The
    // lookup above may run with a null id, which simply finds no row.
    if (Vazio(Campo(h, "ID_OCORRENCIA_PAGAR")) || tipo->IsEmpty()) {
        Campo(h, "DESCRICAO_OCORRENCIA")->Clear();
        return;
    }
    const QString descricao = tipo->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (!PermissaoOcorrenciaPagar(Campo(h, "ID_OCORRENCIA_PAGAR")->Value())) {
        // Focus must move before the refusal, since RecusaTipo does not return. The description is
        // then not written.
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        RecusaTipo(descricao);
    }
    // Closes the box for typing; the caller stores the "." itself.
    auto fecha = [this](ui::TColor cor) {
        MaskEdit1->SetEnabled(false);
        MaskEdit1->SetColor(cor);
    };
    // These types take no complement, yet BeforePost rejects an empty one, so a "." fills the
    // field.
    if (tipo->FieldByName(QStringLiteral("COMPLEMENTO"))->AsInteger() != 1) {
        Campo(h, "COMPLEMENTO")->SetAsString(QStringLiteral("."));
        fecha(ui::clMenu);
    } else {
        MaskEdit1->SetEnabled(true);
        MaskEdit1->SetColor(ui::clWindow);
        const QString complemento = tipo->FieldByName(QStringLiteral("TIPO_COMPLEMENTO"))->AsString();
        if (complemento == QLatin1String("D")) {
            // Emptied before the mask goes on, so old free text is not pressed into the date
            // pattern.
            MaskEdit1->SetText(QString());
            // The 0 in the second part keeps the slashes out of the text: 05/03/2024 is stored as
            // 05032024.
            MaskEdit1->SetEditMask(QStringLiteral("!99/99/0000;0;"));
        } else if (complemento == QLatin1String("C")) {
            MaskEdit1->SetEditMask(QString());
            const QString campo = tipo->FieldByName(QStringLiteral("CAMPO_MODIFICACAO"))->AsString();
            // The title is read from the open editor. If there is none, the box stays open with
            // the text it had.
            TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
            data::Query* titulo = editor ? editor->MainTable : nullptr;
            if (campo == QLatin1String("U") && titulo) {
                // Offers the title's current number as a starting point for the change.
                // COMPLEMENTO is not assigned here; the box's OnChange does that, which is why the
                // box was enabled first.
                MaskEdit1->SetText(Campo(*titulo, "NUMERO_TITULO")->AsString());
            } else if (campo == QLatin1String("R") && titulo) {
                MaskEdit1->SetText(Campo(*titulo, "NUMERO_TITULO_BANCO")->AsString());
            } else if (campo == QLatin1String("G")) {
                // Nothing can be typed for this field, so it is treated like a type without
                // complement, apart from the colour.
                Campo(h, "COMPLEMENTO")->SetAsString(QStringLiteral("."));
                fecha(ui::clBtnFace);
            }
        } else if (complemento == QLatin1String("V")) {
            Campo(h, "COMPLEMENTO")->SetAsString(QStringLiteral("."));
            fecha(ui::clBtnFace);
        } else {
            // Any other type gets a free text box, and a mask left by an earlier choice is
            // removed.
            MaskEdit1->SetEditMask(QString());
        }
    }
    // Written last, once the type has been found and permitted. The column comes from a join and
    // is in none of the update statements, so it serves display only.
    Campo(h, "DESCRICAO_OCORRENCIA")->SetAsString(descricao);
}

// ---- The editor's tab ----

void TF_Titulo_Pagar_Detalhe::CriaOcorrencias(ui::TabSheet* aba) {
    // The logistics join marks rows that belong to a logistics occurrence: a filled
    // ID_OCORRENCIA_LOGISTICA stops b_del_ocorrenciaClick. The id in the ORDER BY settles the
    // order of rows created at the same moment.
    Q_HistoricoOcorrencia.SQL().SetText(QStringLiteral(
        "SELECT H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO,\n"
        "       H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.ORIGEM, H.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,\n"
        "       L.ID_OCORRENCIA_LOGISTICA\n"
        "  FROM VELDA_FIN.HISTORICO_OCORRENCIA H\n"
        "  LEFT JOIN VELDA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        "  LEFT JOIN VELDA_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
        " ORDER BY H.DATA_CRIACAO, H.ID_HISTORICO_OCORRENCIA"));
    // Posts and deletes stay in memory until ApplyUpdates. The query joins three tables, so the
    // statements below say how a change reaches HISTORICO_OCORRENCIA, the one table written.
    Q_HistoricoOcorrencia.SetCachedUpdates(true);
    // ORIGEM and SEQUENCIAL_NOTA_ENTRADA are read by the query but not written here. BeforeDelete
    // uses them to recognise generated rows.
    Upd_HistoricoOcorrencia.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR,\n"
        "       DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)\n"
        "VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO,\n"
        "        :OBSERVACAO, :DATA_CRIACAO)"));
    // DATA_CRIACAO is left out, so an edit does not change a row's place in the deletion order.
    // OLD_ stands for the key's value before the edit.
    Upd_HistoricoOcorrencia.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,\n"
        "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO,\n"
        "       COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO\n"
        " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    Upd_HistoricoOcorrencia.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    Q_HistoricoOcorrencia.SetUpdateObject(&Upd_HistoricoOcorrencia);
    // The key is drawn as soon as the row is started, so a cancelled entry leaves a gap in the
    // sequence. The row also copies the title's key, which is why the title is saved beforehand.
    Q_HistoricoOcorrencia.AfterInsert = [this](data::Dataset& d) {
        Campo(d, "ID_HISTORICO_OCORRENCIA")
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_HISTORICO_OCORRENCIA")));
        if (MainTable)
            Campo(d, "SEQUENCIAL_TITULO_PAGAR")->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
        Campo(d, "USUARIO")->SetAsString(UsuarioAtual());
        // Read once for both fields: an entry begun just before midnight cannot get one day in
        // DATA and the next in DATA_CRIACAO.
        const QDateTime agora = DataHoraServidor();
        Campo(d, "DATA")->SetAsDateTime(agora.date());
        Campo(d, "DATA_CRIACAO")->SetAsDateTime(agora);
    };
    // The last gate before a row is accepted. It repeats the permission check of DBEdit1Exit,
    // because a row can be posted without that handler having run for its current code.
    Q_HistoricoOcorrencia.BeforePost = [](data::Dataset& d) {
        TF_Titulo_Pagar_Detalhe_Ocorrencia* f = F_Titulo_Pagar_Detalhe_Ocorrencia;
        // The form may not exist or may be hidden, so moving the focus is optional, while the
        // refusal that follows is not.
        auto foca = [f] {
            if (f && f->DBEdit1->CanFocus()) f->DBEdit1->SetFocus();
        };
        const QVariant id = Campo(d, "ID_OCORRENCIA_PAGAR")->Value();
        if (!PermissaoOcorrenciaPagar(id)) {
            foca();
            const auto tipo = TipoOcorrencia(id);
            // An id without a type leaves the quoted description in the message empty.
            RecusaTipo(tipo->IsEmpty() ? QString() : tipo->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        }
        // The "." stored for types without a typed complement passes this test; blanks do not.
        if (Vazio(Campo(d, "COMPLEMENTO"))) {
            foca();
            Recusa(QStringLiteral("Por Favor informe o Complemento!"), ui::mtWarning);
        }
    };
    // The list form may be closed, or its query inactive; in that case there is no log text to
    // refresh.
    Q_HistoricoOcorrencia.AfterPost = [](data::Dataset&) {
        if (TF_Titulo_Pagar* lista = F_Titulo_Pagar; lista && lista->Q_TituloPagar.Active())
            lista->Log = lista->TextoLog(false);
    };
    Q_HistoricoOcorrencia.BeforeDelete = [](data::Dataset& d) {
        // All three signs must be present: a note, origin A and the (CVF) prefix. A user's own
        // observation that starts with (CVF) is not enough to block the deletion.
        if (!Vazio(Campo(d, "SEQUENCIAL_NOTA_ENTRADA")) && Campo(d, "ORIGEM")->AsString() == QLatin1String("A") &&
            Campo(d, "OBSERVACAO")->AsString().startsWith(QLatin1String("(CVF)")))
            Recusa(QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                                  "Vencimento em dias Fixo. Por favor verifique."),
                   ui::mtError);
        const auto tipo = TipoOcorrencia(Campo(d, "ID_OCORRENCIA_PAGAR")->Value());
        // Types that leave the title alone, and rows whose type is not found, may go in any order.
        if (tipo->IsEmpty() || tipo->FieldByName(QStringLiteral("ATUALIZA_TITULO"))->AsInteger() != 1) return;
        // Title-changing occurrences go back in the order they came: the newest first.
        data::Query q(&Data_Base(), "Q_OcorrenciaPosterior");
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) FROM VELDA_FIN.HISTORICO_OCORRENCIA H\n"
            "  JOIN VELDA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
            " WHERE H.SEQUENCIAL_TITULO_PAGAR = :TITULO AND O.ATUALIZA_TITULO = 1\n"
            "   AND H.ID_HISTORICO_OCORRENCIA <> :ID AND H.DATA_CRIACAO > :CRIACAO"));
        // With title-changing occurrences created at 10:00, 10:05 and 10:10, deleting the second
        // counts one later row and is refused, while the third counts none and goes. Rows created
        // at the same instant do not block each other, as the comparison is strict.
        q.ParamByName(QStringLiteral("TITULO"))->SetValue(Campo(d, "SEQUENCIAL_TITULO_PAGAR")->Value());
        q.ParamByName(QStringLiteral("ID"))->SetValue(Campo(d, "ID_HISTORICO_OCORRENCIA")->Value());
        // Declared as a date with time, since occurrences of the same day differ only by the hour.
        q.ParamByName(QStringLiteral("CRIACAO"))->SetDataType(data::ftDateTime);
        q.ParamByName(QStringLiteral("CRIACAO"))->SetValue(Campo(d, "DATA_CRIACAO")->Value());
        q.Open();
        if (q.Fields(0)->AsInteger() > 0)
            Recusa(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                                  "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                                  "criada deverá ser a primeira a ser excluída."),
                   ui::mtError);
    };

    DBGrid4 = new ui::DBGrid(this, QStringLiteral("DBGrid4"), aba);
    DBGrid4->SetBounds(8, 8, 620, 320);
    DBGrid4->SetDataSource(&DS_HistoricoOcorrencia);
    DBGrid4->SetReadOnly(true);
    DBGrid4->SetOptions(DBGrid4->Options() | ui::dgRowSelect);
    // The order matters beyond looks: DBGrid4CellClick opens the observation for the column at
    // index 4, counted from 0, which is the description.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"ID_HISTORICO_OCORRENCIA", "Id", 50}, std::tuple{"DATA", "Data", 70},
          std::tuple{"USUARIO", "Usuário", 70}, std::tuple{"ID_OCORRENCIA_PAGAR", "Ocorrência", 78},
          std::tuple{"DESCRICAO_OCORRENCIA", "Descrição", 130}, std::tuple{"COMPLEMENTO", "Complemento", 90},
          std::tuple{"OBSERVACAO_MOSTRAR", "Observação", 200}}) {
        auto* c = DBGrid4->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    auto botao = [this, aba](const char* nome, const char* texto, int y) {
        auto* b = new ui::Button(this, QLatin1String(nome), aba);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(640, y, 100, 25);
        return b;
    };
    b_add_ocorrencia = botao("b_add_ocorrencia", "Adiciona", 8);
    b_del_ocorrencia = botao("b_del_ocorrencia", "Exclui", 38);
    b_add_ocorrencia->OnClick = [this](ui::Component&) { b_add_ocorrenciaClick(); };
    b_del_ocorrencia->OnClick = [this](ui::Component&) { b_del_ocorrenciaClick(); };
    PopupOcorrencias = new ui::PopupMenu(this, QStringLiteral("PopupOcorrencias"));
    ui::MenuItem* adiciona = PopupOcorrencias->AddItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"),
                                                        QStringLiteral("Ins"));
    ui::MenuItem* exclui = PopupOcorrencias->AddItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                                      QStringLiteral("Ctrl+Del"));
    // The menu items and their shortcuts follow the buttons' state, so disabling a button is
    // enough to block all its ways in.
    adiciona->OnClick = [this](ui::Component&) {
        if (b_add_ocorrencia->Enabled()) b_add_ocorrenciaClick();
    };
    exclui->OnClick = [this](ui::Component&) {
        if (b_del_ocorrencia->Enabled()) b_del_ocorrenciaClick();
    };
    DBGrid4->SetPopupMenu(PopupOcorrencias);
    DBGrid4->OnCellClick = [this](ui::DBGridColumn* c) { DBGrid4CellClick(c); };
    // Owned by the editor and kept for all additions and deletions, not created per use. It needs
    // the data source, to which its controls are bound.
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(this, &DS_HistoricoOcorrencia);
}

// Loads the history for the current title. Both button handlers call it at the end, so the grid
// shows what the database holds after the change.
void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    if (!MainTable || !MainTable->Active()) return;
    Q_HistoricoOcorrencia.Close();
    Q_HistoricoOcorrencia.ParamByName(QStringLiteral("sequencial_titulo_pagar"))
        ->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_HistoricoOcorrencia.Open();
}

// The title is saved before a child refers to it: in the wizard without committing.
void TF_Titulo_Pagar_Detalhe::GravaAntesDaOcorrencia() {
    data::Query& t = *MainTable;
    // A new title is saved in any case, an edited one only while DATA_BAIXA is empty. A title
    // merely being viewed has nothing pending and is left in its state.
    const bool grava = t.State() == data::dsInsert || (t.State() == data::dsEdit && Vazio(Campo(t, "DATA_BAIXA")));
    if (!grava) return;
    if (DoAssistente())
        Gravar(t);
    else
        Grava();
    // Saving may leave the title out of edit state; it is put back so the user can go on with it.
    if (!EmEdicao(t)) t.Edit();
}

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    // Comes first, as the INSERT carries the title's key and a new title has no row in the
    // database until it is saved.
    GravaAntesDaOcorrencia();
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(&Q_HistoricoOcorrencia);
    // If the user left the form without posting, the unfinished row is dropped before title and
    // history are reloaded.
    if (EmEdicao(Q_HistoricoOcorrencia)) Q_HistoricoOcorrencia.Cancel();
    RecarregaTitulo();
    // Reloading may end the edit state, so the title is put back into it before the history is
    // read.
    if (!EmEdicao(t)) t.Edit();
    AbreOcorrencias();
}

// Checks the user's general right to delete, then the right to this type, then whether the row
// belongs to logistics. A refusal aborts before anything is deleted; the rule about newest first
// follows later, in BeforeDelete.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick() {
    if (!MainTable || !MainTable->Active() || !Q_HistoricoOcorrencia.Active() || Q_HistoricoOcorrencia.IsEmpty())
        return;
    data::Query& t = *MainTable;
    data::Query& h = Q_HistoricoOcorrencia;
    const QVariant permite = BuscaValorCampo(QStringLiteral("VELDA_RH.FUNCIONARIO"),
                                             QStringLiteral("PERMITE_EXCLUIR_OCORRENCIA"), QStringLiteral("USERNAME"),
                                             UsuarioAtual().trimmed());
    // A user without an employee record, a null flag and a 0 are all refused.
    if (!permite.isValid() || permite.isNull() || permite.toInt() == 0)
        Recusa(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), ui::mtInformation);
    if (!PermissaoOcorrenciaPagar(Campo(h, "ID_OCORRENCIA_PAGAR")->Value()))
        Recusa(QStringLiteral("Operação não permitida! Usuário: ") + Aspas(UsuarioAtual()) +
                   QStringLiteral(", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"),
               ui::mtError);
    // Pending edits are saved first because RecarregaTitulo below reads the title again, and
    // unsaved values would be lost.
    if (t.State() == data::dsEdit && Vazio(Campo(t, "DATA_BAIXA"))) {
        if (DoAssistente())
            Gravar(t);
        else
            Grava();
        if (!EmEdicao(t)) t.Edit();
    }
    if (!Vazio(Campo(h, "ID_OCORRENCIA_LOGISTICA")))
        Recusa(QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (") +
                   Campo(h, "ID_OCORRENCIA_LOGISTICA")->AsString() +
                   QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."),
               ui::mtInformation);
    if (DoAssistente()) {
        // The deletion stands on its own: the wizard opens no transaction around the title.
        h.Delete();
        // Delete, which fires BeforeDelete, removes the row from the cache alone; this call sends
        // the DELETE, and the next line commits it.
        h.ApplyUpdates();
        Data_Base().CommitAtOnce({&h});
    } else {
        // Outside the wizard the entry form carries out the deletion on the same dataset.
        F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(&h);
    }
    RecarregaTitulo();
    if (!EmEdicao(t)) t.Edit();
    AbreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(ui::DBGridColumn* coluna) {
    // The count is tested before index 4 is used, so a grid with fewer columns cannot be read out
    // of range.
    if (!coluna || DBGrid4->Columns.Count() < 5 || coluna != DBGrid4->Columns[4]) return;
    if (!Q_HistoricoOcorrencia.Active() || Q_HistoricoOcorrencia.IsEmpty()) return;
    // This is the column cut to 250 characters, so the viewer shows the beginning of a longer
    // observation.
    const QString observacao = Campo(Q_HistoricoOcorrencia, "OBSERVACAO_MOSTRAR")->AsString();
    if (observacao.isEmpty()) return;
    // Created without an owner; the pointer destroys the viewer when the method ends.
    std::unique_ptr<TF_Titulo_Pagar_Ocorrencia> visor(CriaForm<TF_Titulo_Pagar_Ocorrencia>(nullptr));
    visor->mObservacao->Lines().Add(observacao);
    visor->ShowModal();
}
