// The payable-title editor's tab "Anexos" and the attachment form. A file is stored in the database with
// its name without folder; opening writes it into this run's private folder and hands it to the
// desktop, never a program or script.

#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// CriaAnexos sets this pointer at its end and the form's destructor resets it. The AfterPost
// handler reads the chosen file's path through it.
TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// A missing field, a NULL and a text of blanks only all count as empty, so a description of "   "
// is refused like no description at all.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Abort raises an exception, so control never returns to the caller. In the BeforePost handler
// this is what stops the row from being posted after the message.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Chooses between the two ways of saving. When true, the click handlers save the title with Gravar
// and show the form themselves; when false, they use Grava and the form's inherited NovoRegistro,
// AlteraRegistro and ExcluiRegistro.
bool DoAssistente() {
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

bool EmEdicao(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// This run's private folder for opened attachments (owner only; removed when the program ends).
QString PastaDaExecucao() {
    // Being static, the folder is created by the first call and later calls return the same path.
    // Qt replaces the XXXXXX with random characters, so two running programs get different
    // folders. If creation fails, the invalid object stays and each later call throws again.
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/CORVANAAnexos-XXXXXX"));
    if (!pasta.isValid()) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta temporária."));
    QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta.path();
}

// Files the desktop would run rather than show.
bool Executavel(const QString& nome) {
    // Only the last extension counts, in lower case: "Nota.pdf.EXE" gives "exe" and is refused,
    // while "nota.exe.pdf" gives "pdf" and passes. A name without a dot has an empty suffix, which
    // is not in the list.
    static const QStringList tipos{"exe", "com", "bat", "cmd", "msi", "scr", "pif", "ps1", "vbs", "js", "jar", "sh",
                                   "desktop", "app"};
    return tipos.contains(QFileInfo(nome).suffix().toLower());
}

}  // namespace

// ---- The attachment form ----

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(ui::Component* owner, data::DataSource* anexos)
    : TF_DetailGrid5(owner, QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos")) {
    SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    SetClientWidth(480);
    SetClientHeight(150);
    auto* l1 = new ui::Label(this, QStringLiteral("Label1"), this);
    l1->SetCaption(QStringLiteral("Arquivo"));
    l1->SetBounds(8, 44, 80, 15);
    edtArquivo = new ui::DBEdit(this, QStringLiteral("edtArquivo"), this);
    edtArquivo->SetBounds(8, 60, 430, 21);
    edtArquivo->Bind(anexos, QStringLiteral("NOME_ARQUIVO"));
    // The name can't be typed: it changes only through B_AnexoClick, which sets the field and
    // arquivoAnexado together so that the stored name and the stored bytes belong to the same
    // file.
    edtArquivo->SetReadOnly(true);
    B_Anexo = new ui::SpeedButton(this, QStringLiteral("B_Anexo"), this);
    B_Anexo->SetCaption(QStringLiteral("..."));
    B_Anexo->SetBounds(442, 60, 23, 21);
    auto* l2 = new ui::Label(this, QStringLiteral("Label2"), this);
    l2->SetCaption(QStringLiteral("Descrição"));
    l2->SetBounds(8, 88, 80, 15);
    edtDescricao = new ui::DBEdit(this, QStringLiteral("edtDescricao"), this);
    edtDescricao->SetBounds(8, 104, 457, 21);
    edtDescricao->SetMaxLength(250);
    edtDescricao->Bind(anexos, QStringLiteral("DESCRICAO"));
    FirstTabField = edtArquivo;
    B_Anexo->OnClick = [this](ui::Component&) { B_AnexoClick(); };
    // F3 alone does the same as the "..." button. With Shift, Ctrl or Alt held the key passes on
    // untouched; otherwise it is set to 0 to mark it as handled.
    edtArquivo->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0) return;
        key = 0;
        B_AnexoClick();
    };
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() {
    // The test keeps the global pointer intact if it already refers to another instance of the
    // form.
    if (F_Titulo_Pagar_Detalhe_Anexos == this) F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    // Forgets a file chosen in an earlier visit but never saved; otherwise AfterPost would store
    // its bytes in the row being edited now.
    arquivoAnexado.clear();
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(ui::Component& sender) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::B_NovoClick(sender);
}

// Only the path is remembered here. The bytes are read when the row is posted, so the file must
// still be readable then. Cancelling the dialog leaves both the path and the row as they were.
void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick() {
    if (!MainTable) return;
    ui::OpenDialog dialogo(this, QStringLiteral("OpenDialog1"));
    dialogo.Filter = QStringLiteral("*.*");
    if (!dialogo.Execute()) return;
    arquivoAnexado = dialogo.FileName;
    // The dataset must be in edit or insert state before a field is assigned. A row that is
    // already being inserted or edited keeps its state.
    if (!EmEdicao(*MainTable)) MainTable->Edit();
    // Stores the name without its folder: "/home/docs/boleto.pdf" becomes "boleto.pdf".
    Campo(*MainTable, "NOME_ARQUIVO")->SetAsString(QFileInfo(arquivoAnexado).fileName());
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
}

// ---- The editor's tab ----

void TF_Titulo_Pagar_Detalhe::CriaAnexos(ui::TabSheet* aba) {
    // The ARQUIVO column is left out, so listing the attachments doesn't load their contents.
    // AbreAnexo fetches them for one row at a time.
    Q_TituloPagarAnexos.SQL().SetText(QStringLiteral(
        "SELECT A.ID_TITULO_PAGAR_ANEXOS, A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR_ANEXOS A\n"
        " WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " ORDER BY A.ID_TITULO_PAGAR_ANEXOS"));
    // With cached updates a Post or Delete changes only the local cache. ApplyUpdates then sends
    // the change through the matching statement of Upd_TituloPagarAnexos.
    Q_TituloPagarAnexos.SetCachedUpdates(true);
    Upd_TituloPagarAnexos.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)\n"
        "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)"));
    // ARQUIVO isn't set here, so changing only the description keeps the stored file.
    Upd_TituloPagarAnexos.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_PAGAR_ANEXOS SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
        " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    Upd_TituloPagarAnexos.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    Q_TituloPagarAnexos.SetUpdateObject(&Upd_TituloPagarAnexos);
    // Runs on each Open, so reloading through AbreAnexos also refreshes the buttons: with no rows
    // only "Adiciona" is enabled. It uses the three buttons, which must therefore exist before the
    // first Open.
    Q_TituloPagarAnexos.AfterOpen = [this](data::Dataset& d) {
        B_AdicionaAnexos->SetEnabled(true);
        B_ModificaAnexos->SetEnabled(!d.IsEmpty());
        B_ExcluiAnexos->SetEnabled(!d.IsEmpty());
    };
    // The key is taken from the sequence as soon as the row is inserted, so AfterPost already
    // knows which row receives the bytes. The title's number comes from the editor's current
    // record and ties the attachment to it.
    Q_TituloPagarAnexos.AfterInsert = [this](data::Dataset& d) {
        Campo(d, "ID_TITULO_PAGAR_ANEXOS")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
        if (MainTable) Campo(d, "SEQUENCIAL_TITULO_PAGAR")->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    };
    Q_TituloPagarAnexos.BeforePost = [](data::Dataset& d) {
        if (Vazio(Campo(d, "NOME_ARQUIVO")))
            Recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."), ui::mtError);
        if (Vazio(Campo(d, "DESCRICAO")))
            Recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."),
                   ui::mtError);
    };
    // The order matters: ApplyUpdates must create the row before the UPDATE can find it by its id.
    // With no newly chosen file the handler ends there, and an existing attachment keeps its
    // contents.
    Q_TituloPagarAnexos.AfterPost = [this](data::Dataset& d) {
        const QVariant id = Campo(d, "ID_TITULO_PAGAR_ANEXOS")->Value();
        Q_TituloPagarAnexos.ApplyUpdates();
        TF_Titulo_Pagar_Detalhe_Anexos* f = F_Titulo_Pagar_Detalhe_Anexos;
        if (!f || f->arquivoAnexado.isEmpty()) return;
        QFile arquivo(f->arquivoAnexado);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(f->arquivoAnexado));
        data::Query q(&Data_Base(), "Q_ArquivoAnexo");
        q.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :ID"));
        // Declares the parameter as a blob before its value is set, so the bytes are bound as
        // binary data.
        q.ParamByName(QStringLiteral("ARQUIVO"))->SetDataType(data::ftBlob);
        q.ParamByName(QStringLiteral("ARQUIVO"))->SetValue(arquivo.readAll());
        q.ParamByName(QStringLiteral("ID"))->SetValue(id);
        q.ExecSQL();
        // The bytes are stored, so a later post in the same visit doesn't send them again.
        f->arquivoAnexado.clear();
    };

    DBGridAnexos = new ui::DBGrid(this, QStringLiteral("DBGridAnexos"), aba);
    DBGridAnexos->SetBounds(8, 8, 620, 320);
    DBGridAnexos->SetDataSource(&DS_TituloPagarAnexos);
    DBGridAnexos->SetReadOnly(true);
    DBGridAnexos->SetOptions(DBGridAnexos->Options() | ui::dgRowSelect);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"DESCRICAO", "Descrição", 380}, std::tuple{"NOME_ARQUIVO", "Arquivo", 210}}) {
        auto* c = DBGridAnexos->Columns.Add();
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
    B_AdicionaAnexos = botao("B_AdicionaAnexos", "&Adiciona", 8);
    B_ModificaAnexos = botao("B_ModificaAnexos", "&Modifica", 38);
    B_ExcluiAnexos = botao("B_ExcluiAnexos", "E&xclui   ", 68);
    B_AdicionaAnexos->OnClick = [this](ui::Component&) { B_AdicionaAnexosClick(); };
    B_ModificaAnexos->OnClick = [this](ui::Component&) { B_ModificaAnexosClick(); };
    B_ExcluiAnexos->OnClick = [this](ui::Component&) { B_ExcluiAnexosClick(); };
    DBGridAnexos->OnDblClick = [this](ui::Component&) { B_ModificaAnexosClick(); };
    // The file column is a link: a click opens the file.
    DBGridAnexos->OnCellClick = [this](ui::DBGridColumn* c) {
        // An empty list has no current row and thus no id to open.
        if (c && c->FieldName == QLatin1String("NOME_ARQUIVO") && !Q_TituloPagarAnexos.IsEmpty())
            AbreAnexo(Campo(Q_TituloPagarAnexos, "ID_TITULO_PAGAR_ANEXOS")->Value());
    };
    // The form is bound to the same data source as the grid, so both show the same current row of
    // Q_TituloPagarAnexos.
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(this, &DS_TituloPagarAnexos);
}

// Loads the attachments of the editor's current title. The query is closed first so that the new
// parameter value takes effect on Open.
void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    if (!MainTable || !MainTable->Active()) return;
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_TituloPagarAnexos.Open();
}

// Adds only while the title is being edited or inserted; otherwise the click just reloads the
// list. A title still in insert state is saved first, so that it exists before an attachment
// refers to its number.
void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick() {
    if (!B_AdicionaAnexos->Enabled() || !MainTable) return;
    data::Query& t = *MainTable;
    if (EmEdicao(t)) {
        if (DoAssistente()) {
            if (t.State() == data::dsInsert) Gravar(t);
            // Append fires AfterInsert, so the id and the title's number are already filled in
            // when the form appears.
            Q_TituloPagarAnexos.Append();
            F_Titulo_Pagar_Detalhe_Anexos->MainTable = &Q_TituloPagarAnexos;
            F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
        } else {
            if (t.State() == data::dsInsert) {
                Grava();
                if (!EmEdicao(t)) t.Edit();
            }
            F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(&Q_TituloPagarAnexos);
        }
        // A row still in edit state after the form closes was not posted, so it is dropped. The
        // title then goes back to edit state unless v_nota_entrada_fechado is set.
        if (EmEdicao(Q_TituloPagarAnexos)) Q_TituloPagarAnexos.Cancel();
        if (!v_nota_entrada_fechado && !EmEdicao(t)) t.Edit();
    }
    AbreAnexos();
}

// Also reached by a double click on the grid, hence its own check for a disabled button or an
// empty list. A title in insert state is saved and put back in edit before the attachment is
// changed.
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick() {
    if (!B_ModificaAnexos->Enabled() || !MainTable || Q_TituloPagarAnexos.IsEmpty()) return;
    data::Query& t = *MainTable;
    if (t.State() == data::dsInsert) {
        if (DoAssistente())
            Gravar(t);
        else
            Grava();
        if (!EmEdicao(t)) t.Edit();
    }
    if (DoAssistente()) {
        Q_TituloPagarAnexos.Edit();
        F_Titulo_Pagar_Detalhe_Anexos->MainTable = &Q_TituloPagarAnexos;
        F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(&Q_TituloPagarAnexos);
    }
    if (EmEdicao(Q_TituloPagarAnexos)) Q_TituloPagarAnexos.Cancel();
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick() {
    if (!B_ExcluiAnexos->Enabled() || Q_TituloPagarAnexos.IsEmpty()) return;
    if (DoAssistente()) {
        // The deletion stands on its own: the wizard opens no transaction around the title.
        Q_TituloPagarAnexos.Delete();
        // Delete has only removed the row from the cache; this sends the DELETE, and CommitAtOnce
        // makes it permanent.
        Q_TituloPagarAnexos.ApplyUpdates();
        Data_Base().CommitAtOnce({&Q_TituloPagarAnexos});
    } else {
        F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(&Q_TituloPagarAnexos, true, 0);
    }
    AbreAnexos();
}

void AbreArquivoAnexo(const QString& nomeGuardado, const QByteArray& conteudo, const QVariant& id) {
    // Only the name's last part, whatever folders it was stored with.
    QString nome = nomeGuardado;
    // Qt treats a backslash as a folder separator only on Windows. Converting it first makes
    // "C:\docs\nota.pdf" yield "nota.pdf" on other systems too.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = NomeArquivoValido(QFileInfo(nome).fileName());
    // With nothing usable left, the id supplies the name: id 57 gives "Anexo57".
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("Anexo%1").arg(id.toString());
    // Tests the final name, the one the file would get on disk, and returns before anything is
    // written.
    if (Executavel(nome)) {
        ui::MessageDlg(QStringLiteral("Tipo de arquivo não permitido para abertura."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    const QString caminho = QDir(PastaDaExecucao()).filePath(nome);
    QFile arquivo(caminho);
    // Opening an attachment of the same name again replaces the earlier copy. Truncating prevents
    // the end of a longer old file from remaining.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
    arquivo.write(conteudo);
    // Closing flushes the buffered bytes, so the desktop finds the complete file.
    arquivo.close();
    AbreArquivoNoDesktop(caminho);
}

void TF_Titulo_Pagar_Detalhe::AbreAnexo(const QVariant& id) {
    data::Query q(&Data_Base(), "Q_AbreAnexo");
    q.SQL().SetText(QStringLiteral(
        "SELECT NOME_ARQUIVO, ARQUIVO FROM VELDA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetValue(id);
    q.Open();
    // The row may have been deleted since the list was loaded; the click then does nothing.
    if (q.IsEmpty()) return;
    AbreArquivoAnexo(q.Fields(0)->AsString(), q.Fields(1)->AsBytes(), id);
}
