// TF_Nota_Entrada_Detalhe_Novo: the tab "Anexos". The note's own files, changed through the attachments
// dialog, and those of its payable titles, only listed and opened here. A file is stored as its bytes
// under its name without folder; opening writes it into a new private folder and hands it to the desktop,
// never a program or script.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The pointer to the list form is followed without a test, so a caller must already know that
// F_Nota_Entrada_Novo exists; the click handlers below check it, and Active(), before they come
// here.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Looks the column up by name at each call, so the value read is the one the header holds at that
// moment, unsaved edits included.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Both states hold values that are not posted yet; a dataset that is merely browsed or closed
// gives false.
bool EmEdicao(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// A field that was not found, a NULL and a text of blanks alike count as empty: "   " trims to
// nothing and gives true.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// The comparison is exact and minds the case: with {"F", "C", "R"}, "F" matches while "f" or "F "
// does not.
bool Uma(const QString& s, std::initializer_list<const char*> letras) {
    for (const char* l : letras)
        if (s == QLatin1String(l)) return true;
    return false;
}

// The note's files, then those of its titles: paid directly (no due-date rows, not through a cattle
// settlement), through its due-date rows, or through a settlement that includes the note.
const char* const kAnexos =
    "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS,\n"
    "       A.SEQUENCIAL_NOTA_ENTRADA, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS A\n"
    " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "UNION ALL\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL,\n"
    "       A.ID_TITULO_PAGAR_ANEXOS\n"
    "  FROM VELDA_FIN.TITULO_PAGAR_ANEXOS A\n"
    "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
    "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
    "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
    "UNION ALL\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL,\n"
    "       A.ID_TITULO_PAGAR_ANEXOS\n"
    "  FROM VELDA_FIN.TITULO_PAGAR_ANEXOS A\n"
    "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VELDA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "UNION ALL\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL,\n"
    "       A.ID_TITULO_PAGAR_ANEXOS\n"
    "  FROM VELDA_FIN.TITULO_PAGAR_ANEXOS A\n"
    "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VELDA_PEC.ACERTO_FORMA_PAGAMENTO F ON F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VELDA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = F.ID_ACERTO\n"
    " WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA";

// Files the desktop would run rather than show.
bool TipoExecutavel(const QString& nome) {
    // Built once and kept. The entries have no dot and must stay in lower case, because the suffix
    // is lowered before it is looked up.
    static const QStringList tipos{
        QStringLiteral("exe"),     QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("scr"),     QStringLiteral("msi"), QStringLiteral("ps1"), QStringLiteral("vbs"),
        QStringLiteral("js"),      QStringLiteral("jar"), QStringLiteral("sh"),  QStringLiteral("desktop"),
        QStringLiteral("appimage")};
    // The suffix is what follows the last dot, so "nota.pdf.exe" gives "exe" and is refused, while
    // "NOTA.PDF" gives "pdf" and passes. A name with no dot gives an empty suffix, which is not in
    // the list.
    return tipos.contains(QFileInfo(nome).suffix().toLower());
}

// Only the last part of the stored name, whatever folders it came with.
QString NomeSemPasta(const QString& guardado, const QVariant& id) {
    QString nome = guardado;
    // QFileInfo takes a backslash as a separator on Windows alone, so backslashes are turned
    // first: "C:\docs\nota.pdf" becomes "C:/docs/nota.pdf" and is cut to "nota.pdf" on every
    // system.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = QFileInfo(nome).fileName().trimmed();
    // A stored name that ends in a slash leaves nothing, and "." or ".." would name a folder
    // instead of a file. Such names are replaced by one made from the key: id 57 gives "Anexo57",
    // without a suffix.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("Anexo%1").arg(id.toString());
    return nome;
}

// A new folder of the user's own under the temporary folder, one per opening, kept for the program that
// shows the file.
QString NovaPastaPrivada() {
    // QTemporaryDir puts random characters in place of XXXXXX, so the same file can be opened
    // twice without the second copy meeting the first.
    QTemporaryDir pasta(QDir(PastaTemporaria()).filePath(QStringLiteral("CorvanaAnexo-XXXXXX")));
    if (!pasta.isValid()) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta temporária."));
    // Without this the folder would be deleted when pasta goes out of scope at the return, before
    // the caller has written anything into it.
    pasta.setAutoRemove(false);
    // On a folder the execute right is the right to enter it, so the owner needs it beside read
    // and write; group and others get none.
    QFile::setPermissions(pasta.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta.path();
}

}  // namespace

// Prepares the query, its events, the buttons, the grid and the menu, but opens nothing:
// ReabreAnexos supplies the note's key and loads the rows. Controls created here are null until
// this has run, which HabilitaBotoesAnexos allows for.
void TF_Nota_Entrada_Detalhe_Novo::CriaAnexos() {
    Q_NotaEntradaAnexos.SetDatabase(&Data_Base());
    Q_NotaEntradaAnexos.SQL().SetText(QString::fromUtf8(kAnexos));
    // A posted row stays in memory until ApplyUpdates, called after each post, sends it through
    // the statements below. They are written out because the list is a UNION over several tables,
    // and they leave out TIPO, ORIGEM and ID_ANEXO, which are made up by the SELECT.
    Q_NotaEntradaAnexos.SetCachedUpdates(true);
    UPD_NotaEntradaAnexos.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_ENTRADA_ANEXOS (DESCRICAO, NOME_ARQUIVO, ID_NOTA_ENTRADA_ANEXOS, "
        "SEQUENCIAL_NOTA_ENTRADA)\n"
        "VALUES (:DESCRICAO, :NOME_ARQUIVO, :ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA)"));
    // ARQUIVO is missing from the insert and the update on purpose of the flow: the bytes go in
    // afterwards by a statement of their own, so changing a description leaves the stored file
    // alone. The OLD_ parameter carries the key as it was before the edit.
    UPD_NotaEntradaAnexos.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
        " WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    // Aimed at the note's own table alone. Rows of titles come with a NULL ID_NOTA_ENTRADA_ANEXOS,
    // and a comparison with NULL matches nothing.
    UPD_NotaEntradaAnexos.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = "
                       ":OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Q_NotaEntradaAnexos.SetUpdateObject(&UPD_NotaEntradaAnexos);
    // Opening and scrolling share one handler because the buttons depend on the current row, which
    // changes in both cases.
    Q_NotaEntradaAnexos.AfterOpen = [this](data::Dataset&) { Q_NotaEntradaAnexosAfterScroll(); };
    Q_NotaEntradaAnexos.AfterScroll = [this](data::Dataset&) { Q_NotaEntradaAnexosAfterScroll(); };
    Q_NotaEntradaAnexos.AfterInsert = [this](data::Dataset&) { Q_NotaEntradaAnexosAfterInsert(); };
    Q_NotaEntradaAnexos.BeforePost = [this](data::Dataset&) { Q_NotaEntradaAnexosBeforePost(); };
    Q_NotaEntradaAnexos.AfterPost = [this](data::Dataset&) { Q_NotaEntradaAnexosAfterPost(); };
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);

    Panel26 = new ui::Panel(this, QStringLiteral("Panel26"), tabAnexos);
    Panel26->SetAlign(ui::alTop);
    Panel26->SetHeight(33);
    // Buttons are 110 wide and placed 114 apart (8, 122, 236), which leaves a gap of 4 between
    // neighbours; a further button would start at 350.
    auto botao = [this](const char* nome, const char* legenda, int x) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), Panel26);
        b->SetCaption(QString::fromUtf8(legenda));
        b->SetBounds(x, 4, 110, 25);
        return b;
    };
    B_AdicionaAnexos = botao("B_AdicionaAnexos", "Adiciona Anexo", 8);
    B_ModificaAnexos = botao("B_ModificaAnexos", "Modifica Anexo", 122);
    B_ExcluiAnexos = botao("B_ExcluiAnexos", "Exclui Anexo", 236);
    B_AdicionaAnexos->OnClick = [this](ui::Component& s) { B_AdicionaAnexosClick(s); };
    B_ModificaAnexos->OnClick = [this](ui::Component& s) { B_ModificaAnexosClick(s); };
    B_ExcluiAnexos->OnClick = [this](ui::Component& s) { B_ExcluiAnexosClick(s); };

    grd_Anexos = new ui::cxGrid(this, QStringLiteral("grd_Anexos"), tabAnexos);
    grd_Anexos->SetAlign(ui::alClient);
    view_Anexos = new ui::GridTableView(this, QStringLiteral("view_Anexos"));
    grd_Anexos->Levels()->Add(QStringLiteral("grd_AnexosLevel1"))->SetGridView(view_Anexos);
    // The column titles hold accents and so are read as UTF-8; the field names are plain ASCII and
    // must match the column names of the SELECT.
    for (const auto& [campo, titulo, largura] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"ORIGEM", "Origem", 150}, {"DESCRICAO", "Descrição", 360}, {"NOME_ARQUIVO", "Arquivo", 200}}) {
        ui::GridColumn* c = view_Anexos->CreateColumn(QStringLiteral("view_Anexos") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        c->Options.Editing = false;
    }
    // The grid itself changes nothing. Rows are added, edited and deleted through the dialog, so
    // the checks before posting and the storing of the bytes are reached by one path.
    view_Anexos->OptionsData.Editing = false;
    view_Anexos->OptionsData.Inserting = false;
    view_Anexos->OptionsData.Deleting = false;
    view_Anexos->OptionsView.GroupByBox = false;
    view_Anexos->DataController.SetDataSource(&DS_NotaEntradaAnexos);
    // "Arquivo" is a link: a click opens the file.
    view_Anexos->OnCellClick = [this](ui::GridTableView&, ui::GridColumn* c) {
        if (c && c->FieldName == QLatin1String("NOME_ARQUIVO"))
            ui::Control::Guarded([this] { cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(); });
    };
    view_Anexos->OnDblClick = [this](ui::GridTableView&) {
        ui::Control::Guarded([this] { view_AnexosDblClick(); });
    };

    // The menu calls the same handlers as the buttons. HabilitaBotoesAnexos switches the buttons
    // and not these items, so each handler tests its button's Enabled() and a shortcut cannot pass
    // a disabled button.
    PopupMenu14 = new ui::PopupMenu(this, QStringLiteral("PopupMenu14"));
    Adiciona14 =
        PopupMenu14->AddItem(QStringLiteral("Adiciona14"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                             [this](ui::Component& s) { B_AdicionaAnexosClick(s); });
    Modifica14 = PopupMenu14->AddItem(QStringLiteral("Modifica14"), QStringLiteral("Modifica"),
                                      QStringLiteral("Alt+Enter"),
                                      [this](ui::Component& s) { B_ModificaAnexosClick(s); });
    Exclui14 =
        PopupMenu14->AddItem(QStringLiteral("Exclui14"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                             [this](ui::Component& s) { B_ExcluiAnexosClick(s); });
    grd_Anexos->SetPopupMenu(PopupMenu14);
}

// Closes before testing, so the list of an earlier note does not stay on screen when there is no
// active header to load from.
void TF_Nota_Entrada_Detalhe_Novo::ReabreAnexos() {
    Q_NotaEntradaAnexos.Close();
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    // The parameter appears in all the branches of the UNION and is set once by name. Opening then
    // fires AfterOpen, which brings the buttons in line with the first row.
    Q_NotaEntradaAnexos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_NotaEntradaAnexos.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaBotoesAnexos() {
    if (!F_Nota_Entrada_Novo || !Nota().Active() || !B_ModificaAnexos) return;
    // In these three situations the buttons are left as they stand, neither enabled nor disabled
    // here.
    if (Uma(Campo("SITUACAO")->AsString(), {"F", "C", "R"})) return;
    // True when the current row is one of the note's own files. The order of the tests matters:
    // the field is read after the query is known to be open and not empty. A title's row has TIPO
    // "T" and turns both buttons off.
    const bool daNota =
        Q_NotaEntradaAnexos.Active() && !Q_NotaEntradaAnexos.IsEmpty() &&
        Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N");
    B_ModificaAnexos->SetEnabled(daNota);
    B_ExcluiAnexos->SetEnabled(daNota);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterScroll() {
    HabilitaBotoesAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterInsert() {
    // The key is drawn from the sequence at insertion, not left to the database, because the
    // handler after the post needs it to find the row that receives the bytes.
    const double chave = ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_ENTRADA_ANEXOS"));
    data::Query& a = Q_NotaEntradaAnexos;
    a.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->SetAsFloat(chave);
    a.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    // These values copy what the first branch of the SELECT would return, so the new row behaves
    // as the note's own without reloading: TIPO keeps the buttons on, and ID_ANEXO is the key used
    // for opening the file.
    a.FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("N"));
    a.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("Nota Entrada"));
    a.FieldByName(QStringLiteral("ID_ANEXO"))->SetAsFloat(chave);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosBeforePost() {
    data::Query& a = Q_NotaEntradaAnexos;
    const char* texto = nullptr;
    if (Vazio(a.FieldByName(QStringLiteral("NOME_ARQUIVO"))))
        texto = "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.";
    else if (Vazio(a.FieldByName(QStringLiteral("DESCRICAO"))))
        texto = "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.";
    // The file name is tested first, so a row lacking both gives one message, about the file. For
    // either lack, Abort stops the post, and neither the row nor its bytes reach the database.
    if (!texto) return;
    ui::MessageDlg(QString::fromUtf8(texto), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Stores an attachment in two steps, the row's columns first and the file's bytes second, joined
// by the key. It reads the path from the dialog, so the dialog must have set arquivoAnexado before
// it posts.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterPost() {
    data::Query& a = Q_NotaEntradaAnexos;
    const QVariant chave = a.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->Value();
    // The cached row has to reach the table before the UPDATE below, which would otherwise match
    // no row and store nothing.
    a.ApplyUpdates();
    TF_Nota_Entrada_Detalhe_Anexos_Novo* dialogo = F_Nota_Entrada_Detalhe_Anexos_Novo;
    // With no path waiting, as when just the description was changed, the work ends here and the
    // bytes already stored are kept.
    if (!dialogo || dialogo->arquivoAnexado.isEmpty()) return;
    // The whole file as it is, in the dialog's save transaction.
    QFile arquivo(dialogo->arquivoAnexado);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw rtl::Exception(
            QStringLiteral("Não foi possível ler o arquivo %1.").arg(dialogo->arquivoAnexado));
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO WHERE ID_NOTA_ENTRADA_ANEXOS = :ID"));
    // The type is declared before the value so that the bytes are bound as a blob, not as text.
    q.ParamByName(QStringLiteral("ARQUIVO"))->SetDataType(data::ftBlob);
    q.ParamByName(QStringLiteral("ARQUIVO"))->SetValue(arquivo.readAll());
    q.ParamByName(QStringLiteral("ID"))->SetValue(chave);
    q.ExecSQL();
    // The path is used once. Left in place, it would make the next post, even of a mere new
    // description, store this file again under another row's key.
    dialogo->arquivoAnexado.clear();
}

namespace {
// The header is stored before one of its files is.
void GravaCabecalhoEmEdicao(TF_Nota_Entrada_Detalhe_Novo& t) {
    data::Query& n = Nota();
    // With nothing pending the header is taken as stored, and it is not put into edit for the sake
    // of an attachment.
    if (!EmEdicao(n)) return;
    t.Grava();
    // Saving may take the header out of edit; it is put back so the user can go on typing where he
    // was.
    if (!EmEdicao(n)) n.Edit();
}
}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::B_AdicionaAnexosClick(ui::Component&) {
    if (!B_AdicionaAnexos->Enabled() || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    GravaCabecalhoEmEdicao(*this);
    // The dialog inserts into this query, so it must be open by then; an empty list is fine for
    // adding.
    if (!Q_NotaEntradaAnexos.Active()) ReabreAnexos();
    F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(&Q_NotaEntradaAnexos);
}

// Beside the usual guards, an empty list is turned away, as there is no row to edit. A title's
// file is kept out by the disabled button.
void TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick(ui::Component&) {
    if (!B_ModificaAnexos->Enabled() || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty()) return;
    GravaCabecalhoEmEdicao(*this);
    F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(&Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::B_ExcluiAnexosClick(ui::Component&) {
    if (!B_ExcluiAnexos->Enabled() || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty()) return;
    GravaCabecalhoEmEdicao(*this);
    F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(&Q_NotaEntradaAnexos, true, 0);
    // After a removal the current row may be a title's file, or there may be none, so the buttons
    // are worked out again.
    HabilitaBotoesAnexos();
}

// Goes through the button's handler and so meets the same guards: a double click on a title's file
// does nothing while the button is off.
void TF_Nota_Entrada_Detalhe_Novo::view_AnexosDblClick() {
    B_ModificaAnexosClick(*B_ModificaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick() {
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty()) return;
    // ID_ANEXO is filled for both kinds of row, whereas ID_NOTA_ENTRADA_ANEXOS is NULL for files
    // of titles.
    const QVariant id = Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO"))->Value();
    // The two tables number their rows separately, so an id alone is not enough: TIPO tells which
    // table to read.
    const bool daNota =
        Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N");
    data::Query q(&Data_Base());
    q.SQL().SetText(daNota
                        ? QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS\n"
                                         " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID")
                        : QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM VELDA_FIN.TITULO_PAGAR_ANEXOS\n"
                                         " WHERE ID_TITULO_PAGAR_ANEXOS = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetValue(id);
    q.Open();
    // The row may have been deleted since the list was loaded; then nothing is opened.
    if (q.IsEmpty()) return;
    // The cleaned name serves both the type test and the file on disk, so the suffix that is
    // judged is the one the desktop will see.
    const QString nome = NomeSemPasta(q.Fields(0)->AsString(), id);
    if (TipoExecutavel(nome)) {
        ui::MessageDlg(
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! Tipo de arquivo não permitido para abertura. Por favor "
                           "verifique."),
            ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    const QString caminho = QDir(NovaPastaPrivada()).filePath(nome);
    QFile arquivo(caminho);
    // NewOnly makes the opening fail if the file already exists, so nothing is overwritten.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
    // The rights are narrowed while the file is still empty, before the content goes in.
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    arquivo.write(q.Fields(1)->AsBytes());
    // Closing flushes what is still buffered; the program that shows the file could otherwise read
    // it incomplete.
    arquivo.close();
    AbreArquivo(caminho);
}
