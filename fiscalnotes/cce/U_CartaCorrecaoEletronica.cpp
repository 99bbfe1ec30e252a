/*
 * Runs the window that lists the correction letters (CC-e) of one authorised electronic invoice
 * and sends, e-mails, previews and prints them through a web service. gerenciarCCE opens the note
 * and its letters and shows the window modally; the later steps read the company, access key and
 * time zone from that open Q_NFe row. enviarCCE stores a letter's row first, transmits it, then
 * either completes the row with the answer or deletes it. setarParametrosCookie has to run before
 * a request, because it loads the address, the login cookie and the delimiter with which LeCampo
 * splits the answers. Progress and results pass through the shared EstadoCCe() record and the log
 * of the detail window.
 */
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaImpressao.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Numbering.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Set by FormCreate and cleared by the destructor, so it is null while no such window exists.
TF_CartaCorrecaoEletronica* F_CartaCorrecaoEletronica = nullptr;

namespace {

const QString kCR = QStringLiteral("\r");
const QString kCRLF = QStringLiteral("\r\n");

// The note with its state (the note's UF is the authority code) and the issuing company's CNPJ.
const char* const kSqlNFe =
    "SELECT NF.ID_NOTA_FISCAL, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CHAVE_ACESSO, NF.DATA_EMISSAO,\n"
    "       NF.DATA_SAIDA_ENTRADA, NF.ID_ENTIDADE_DEST CODIGO_ENTIDADE, NF.CNPJ_CPF_DEST, NF.NOME_DEST,\n"
    "       NF.VALOR_TOTAL, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.UF,\n"
    "       NF.SEQUENCIAL_TRANSPORTADORA, E.UF SIGLA_UF, E.CODIGO_ORGAO_SEFAZ, E.FUSO_HORARIO,\n"
    "       VELDA.SO_NUMERO(EMP.CGC) CNPJ_EMITENTE_NFE, EMP.MAIL_FATURAMENTO_SAIDA, EMP.RAZAO_SOCIAL\n"
    "  FROM VELDA_NFE.NOTA_FISCAL NF, VELDA_MAT.ESTADO E, VELDA_FIS.EMPRESA EMP\n"
    " WHERE E.CODIGO_ORGAO_SEFAZ(+) = NF.UF\n"
    "   AND EMP.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA\n"
    "   AND NF.ID_NOTA_FISCAL = :id_nota_fiscal";

// The note's letters; a note without letters gives one row whose letter columns are null.
const char* const kSqlCartas =
    "SELECT C.ID_NOTA_FISCAL_CCE, C.ID_NOTA_FISCAL, C.TEXTO_CORRECAO, C.SEQUENCIAL_EVENTO,\n"
    "       C.DATA_REGISTRO_EVENTO, C.XML, C.NUMERO_PROTOCOLO, C.DATA_CRIACAO, C.USUARIO_CRIACAO,\n"
    "       C.DATA_ULTIMO_EMAIL, C.USUARIO_ULTIMO_EMAIL, NF.ID_NOTA_FISCAL CODIGO, NF.ESPECIE, NF.SERIE,\n"
    "       NF.NUMERO_DOCUMENTO, NF.CHAVE_ACESSO,\n"
    "       TO_CHAR(C.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') || '  ' || C.USUARIO_CRIACAO CRIACAO,\n"
    "       TO_CHAR(C.DATA_ULTIMO_EMAIL, 'DD/MM/YYYY HH24:MI:SS') || '  ' || C.USUARIO_ULTIMO_EMAIL EMAIL,\n"
    "       NF.CODIGO_EMPRESA, NF.UF, E.CODIGO_ORGAO_SEFAZ, E.FUSO_HORARIO, NF.SEQUENCIAL_TRANSPORTADORA\n"
    "  FROM VELDA_NFE.NOTA_FISCAL NF, VELDA_NFE.NOTA_FISCAL_CCE C, VELDA_MAT.ESTADO E\n"
    " WHERE C.ID_NOTA_FISCAL(+) = NF.ID_NOTA_FISCAL\n"
    "   AND E.CODIGO_ORGAO_SEFAZ(+) = NF.UF\n"
    "   AND NF.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    " ORDER BY C.SEQUENCIAL_EVENTO";

// The login row of the service for the note's company.
const char* const kSqlParametrosServico =
    "SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA,\n"
    "       P.EDOC_DELIMITADOR, VELDA.SO_NUMERO(E.CGC) CNPJ\n"
    "  FROM VELDA_NFE.PARAMETROS P, VELDA_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "   AND P.CODIGO_EMPRESA = :codigo_empresa";

// An rtl::Exception carries its text as a QString and is read directly; other exceptions give only
// what(), whose bytes are taken as UTF-8.
QString MensagemErro(const std::exception& e) {
    const auto* erro = dynamic_cast<const rtl::Exception*>(&e);
    return erro ? erro->Message() : QString::fromUtf8(e.what());
}

QString Texto(data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsString();
}

}  // namespace

// The list lives in a function-local static and is handed out by reference, so what gerenciarCCE
// appends stays for the life of the process. The entry is made before the note's status is
// checked, so refused notes are recorded too.
std::vector<ChamadaGerenciarCCE>& ChamadasGerenciarCCE() {
    static std::vector<ChamadaGerenciarCCE> chamadas;
    return chamadas;
}

// COUNT gives one row even for a note without letters, so the field can be read without an empty
// check and yields 0. A letter still being transmitted is counted as well, because enviarCCE
// commits its row before the send.
std::int16_t QuantidadeCCeNota(int id_nota_fiscal) {
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT COUNT(1) QTDE FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :id"));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(id_nota_fiscal);
    q.Open();
    return static_cast<std::int16_t>(q.FieldByName(QStringLiteral("QTDE"))->AsInteger());
}

// One record for the whole process, returned by reference. It outlives the window, so values of an
// earlier note stay until they are reset: FormShow clears the protocol and e-mail flag, enviarCCE
// the cStat, and validaRetorno the status and reason.
EstadoEnvioCCe& EstadoCCe() {
    static EstadoEnvioCCe estado;
    return estado;
}

// Prepares the correction text for the service. Letters, digits, blanks and the listed signs stay,
// a CR becomes two blanks and other characters, LF included, are dropped: "peça\r\nnova" gives
// "peca  nova". A bare LF leaves nothing behind, so "a\nb" would become "ab"; enviarCCE therefore
// turns line ends into CR LF before the text gets here.
QString removeCaracteresEnter(const QString& texto) {
    static const QString mantidos = QStringLiteral("<>!@#$%¨&*()_-+={}[]?;:,.|/*\"~^´`");
    QString t = texto;
    // Done before the filter, because the cedilla counts as a letter and would pass it unchanged.
    // Other accented letters do pass and are kept.
    t.replace(QStringLiteral("ç"), QStringLiteral("c"));
    t.replace(QStringLiteral("Ç"), QStringLiteral("C"));
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || mantidos.contains(c))
            r += c;
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("  ");
    }
    return r.trimmed();
}

// Create() runs after the delegated constructor has finished, when the queries and controls
// already exist. The tagged overload leaves that call out, so a constructor delegating to it can
// finish its own setup first.
TF_CartaCorrecaoEletronica::TF_CartaCorrecaoEletronica(ui::Component* owner, const QString& name)
    : TF_CartaCorrecaoEletronica(owner, name, SemCriar{}) {
    Create();
}

TF_CartaCorrecaoEletronica::TF_CartaCorrecaoEletronica(ui::Component* owner, const QString& name, SemCriar)
    : TF_EntryGrid5(owner, name),
      qNFe_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_NFe"))),
      qBuscaEvento_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_buscaEvento"))),
      qDadosEmail_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_DadosEmail"))),
      qParametros_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Parametros"))),
      qUsuarioPreferencias_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_UsuarioPreferencias"))) {
    SetCaption(QStringLiteral("Carta de Correção Eletrônica "));
    SetClientWidth(900);
    SetClientHeight(430);
    // The raw pointers are aliases for use in the code; the unique_ptr members own the queries, so
    // nothing may delete through these names.
    Q_NFe = qNFe_.get();
    Q_buscaEvento = qBuscaEvento_.get();
    Q_DadosEmail = qDadosEmail_.get();
    Q_Parametros = qParametros_.get();
    Q_UsuarioPreferencias = qUsuarioPreferencias_.get();
    dsNFe_ = std::make_unique<data::DataSource>(Q_NFe, QStringLiteral("DsNFe"));
    DsNFe = dsNFe_.get();

    Q_NFe->SQL().SetText(QString::fromUtf8(kSqlNFe));
    // Runs at each open, since gerenciarCCE closes and reopens this query for every note.
    Q_NFe->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    };
    MainTable->SQL().SetText(QString::fromUtf8(kSqlCartas));
    // Only the two e-mail columns are written back through the grid's dataset. The text, sequence,
    // protocol and XML of a letter are written by the separate statements in enviarCCE, so an edit
    // posted here cannot alter them.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_NFE.NOTA_FISCAL_CCE SET DATA_ULTIMO_EMAIL = :DATA_ULTIMO_EMAIL,\n"
        "       USUARIO_ULTIMO_EMAIL = :USUARIO_ULTIMO_EMAIL\n"
        " WHERE ID_NOTA_FISCAL_CCE = :OLD_ID_NOTA_FISCAL_CCE"));
    // Next sequence of the note: without letters NVL gives 0 + 1 = 1, with letters 1 and 2 it
    // gives 3. As it rests on the highest stored row, deleting the last letter frees its number
    // again, which is what enviarCCE counts on when a send is not accepted.
    Q_buscaEvento->SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(SEQUENCIAL_EVENTO), 0) + 1 EVENTO FROM VELDA_NFE.NOTA_FISCAL_CCE\n"
        " WHERE ID_NOTA_FISCAL = :id_nota_fiscal"));
    // The fixed order decides which address comes last, and that is the one
    // EnviarXMLCCeDestinatario names in its closing message.
    Q_DadosEmail->SQL().SetText(QStringLiteral(
        "SELECT * FROM VELDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :id_entidade AND TIPO_MAIL = 'FA'\n"
        " ORDER BY ID_ENTIDADE_EMAIL"));
    // Only the printers of the service are read here; the logins stay in their own query.
    Q_Parametros->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, MENSAGEIRO, IMPRESSORAS_EDOC FROM VELDA_NFE.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // Finds the preferences through the database login, compared with the employee's user name
    // without regard to case or outer blanks.
    Q_UsuarioPreferencias->SQL().SetText(QStringLiteral(
        "SELECT UP.ID_USUARIO_PREFERENCIAS, UP.UTILIZA_IMPRESSAO_EDOC, UP.IMPRESSORA, UP.ID_ENTIDADE\n"
        "  FROM VELDA.USUARIO_PREFERENCIAS UP, VELDA_RH.FUNCIONARIO F\n"
        " WHERE UP.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "   AND UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(USER))"));

    // The note's header.
    pnlNota = new ui::Panel(this, QStringLiteral("pnlNota"), this);
    pnlNota->SetAlign(ui::alTop);
    pnlNota->SetHeight(96);
    pnlNota->SetCaption(QString());
    // One caption and value pair of the header: its texts, its top left corner and the widths of
    // both parts in pixels.
    struct Campo {
        const char* rotulo;
        const char* campo;
        int x, y, wRotulo, wValor;
    };
    const Campo campos[] = {
        {"Código", "ID_NOTA_FISCAL", 8, 8, 50, 70},          {"Espécie", "ESPECIE", 140, 8, 50, 50},
        {"Série", "SERIE", 250, 8, 36, 40},                  {"Número", "NUMERO_DOCUMENTO", 336, 8, 50, 80},
        {"Chave de Acesso", "CHAVE_ACESSO", 476, 8, 96, 310}, {"Data Emissão", "DATA_EMISSAO", 8, 36, 80, 80},
        {"Data Saída", "DATA_SAIDA_ENTRADA", 180, 36, 80, 80}, {"Código Cliente", "CODIGO_ENTIDADE", 350, 36, 110, 70},
        {"CNPJ/CPF", "CNPJ_CPF_DEST", 540, 36, 60, 130},     {"Nome", "NOME_DEST", 8, 64, 50, 430},
        {"Total", "VALOR_TOTAL", 540, 64, 40, 100},
    };
    for (const Campo& c : campos) {
        auto* rotulo = new ui::Label(this, QString(), pnlNota);
        rotulo->SetCaption(QString::fromUtf8(c.rotulo));
        rotulo->SetBounds(c.x, c.y + 2, c.wRotulo, 15);
        auto* valor = new ui::DBText(this, QStringLiteral("DBT_") + QLatin1String(c.campo), pnlNota);
        valor->SetDataSource(DsNFe);
        valor->SetDataField(QLatin1String(c.campo));
        // The value starts 4 pixels after its caption: for "Número", 336 + 50 + 4 = 390, with a
        // width of 80.
        valor->SetBounds(c.x + c.wRotulo + 4, c.y + 2, c.wValor, 15);
        // These two captions are kept because setaLabelsNotaEntradaSaida rewords them for each
        // note; the others stay as built.
        if (QLatin1String(c.campo) == QLatin1String("CODIGO_ENTIDADE")) lblCodigoEntidade = rotulo;
        if (QLatin1String(c.campo) == QLatin1String("DATA_SAIDA_ENTRADA")) lblDataSaidaEntrada = rotulo;
    }

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"SEQUENCIAL_EVENTO", "Id Evento", 60}, Coluna{"NUMERO_PROTOCOLO", "Protocolo", 120},
                            Coluna{"DATA_REGISTRO_EVENTO", "Registrado em", 130}, Coluna{"CRIACAO", "Criado em", 170},
                            Coluna{"TEXTO_CORRECAO", "Texto Correção", 210}, Coluna{"EMAIL", "Último Email", 170}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    // Letters not e-mailed yet in red; the selected row white on dark blue.
    DBGrid1->OnDrawColumnCell = [](ui::DBGridDrawArgs& a) {
        // Selection is tested first, so a selected letter without e-mail shows white and not red.
        // The EMAIL column joins date and user with two blanks, and in Oracle two null parts still
        // leave those blanks; that is why the text is trimmed before the empty test.
        if (a.State & ui::gdSelected) {
            a.Canvas.Brush.Color = ui::TColor(6956042);
            a.Canvas.Font.Color = ui::clWhite;
        } else if (a.FieldValue(QStringLiteral("EMAIL")).toString().trimmed().isEmpty()) {
            a.Canvas.Font.Color = ui::clRed;
        } else {
            a.Canvas.Font.Color = ui::clBlack;
        }
    };
    Grid = DBGrid1;

    // Changing, deleting and searching are taken off the screen, in the toolbar and, for the first
    // two, in the menu. What remains is a new letter, resending the e-mail, preview and print.
    B_Altera->SetVisible(false);
    B_Exclui->SetVisible(false);
    B_Localiza->SetVisible(false);
    Altera1->SetVisible(false);
    Exclui1->SetVisible(false);
    // The inherited search button is reused for resending the e-mail; its new handler is assigned
    // at the end of this constructor.
    B_Pesquisa_Principal->SetCaption(QStringLiteral("&Reenviar Email"));
    B_Pesquisa_Principal->SetHint(QStringLiteral("Reenviar Email"));
    B_Pesquisa_Principal->SetVisible(true);
    B_Filtro->SetCaption(QStringLiteral("Pre&view"));
    B_Filtro->SetHint(QStringLiteral("Preview CCe"));
    B_Print->SetCaption(QStringLiteral("Im&prime"));
    B_Print->SetHint(QStringLiteral("Imprimir CCe"));
    B_Pesquisa_Principal->SetWidth(96);
    // Called once visibility, captions and width are set, so the layout works with the final
    // buttons.
    ToolBar1->Arrange();
    ReenviarEmail1 = PopupMenu1->AddItem(QStringLiteral("ReenviarEmail1"), QStringLiteral("Reenviar Email"),
                                         QStringLiteral("Ctrl+R"), [this](ui::Component& s) { B_Pesquisa_PrincipalClick(s); });
    Filtro1->SetCaption(QStringLiteral("Pre&view"));
    Filtro1->SetShortCut(QStringLiteral("Ctrl+V"));
    // A second name for the same menu item, not a new one: enabling Filtro1 in Atualiza_Tela also
    // enables Preview1.
    Preview1 = Filtro1;
    Imprime1->SetCaption(QStringLiteral("&Imprime"));

    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    Novo1->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Pesquisa_Principal->OnClick = [this](ui::Component& s) { B_Pesquisa_PrincipalClick(s); };
}

// The global is cleared only if it still points here, so destroying an older window does not wipe
// the pointer to a newer one.
TF_CartaCorrecaoEletronica::~TF_CartaCorrecaoEletronica() {
    if (F_CartaCorrecaoEletronica == this) F_CartaCorrecaoEletronica = nullptr;
}

// Publishes this window and makes sure the detail window exists, since B_NovoClick and enviarCCE
// use it without testing for null. The detail window is owned by the application but is freed
// earlier, in FormDestroy.
void TF_CartaCorrecaoEletronica::FormCreate(ui::Component& sender) {
    TF_EntryGrid5::FormCreate(sender);
    F_CartaCorrecaoEletronica = this;
    if (!F_CartaCorrecaoEletronicaDetalhe)
        F_CartaCorrecaoEletronicaDetalhe = CriaForm<TF_CartaCorrecaoEletronicaDetalhe>(&ui::Application::Instance());
}

void TF_CartaCorrecaoEletronica::FormDestroy(ui::Component& sender) {
    TF_EntryGrid5::FormDestroy(sender);
    if (F_CartaCorrecaoEletronicaDetalhe) {
        F_CartaCorrecaoEletronicaDetalhe->Free();
        // Reset to null so that exibirLog stops writing to it and the next FormCreate builds a new
        // one.
        F_CartaCorrecaoEletronicaDetalhe = nullptr;
    }
}

// Needs Q_NFe already open, because the company of the note selects the service parameters;
// gerenciarCCE opens it before ShowModal. Both queries are closed first so that they are read
// afresh for this note and user.
void TF_CartaCorrecaoEletronica::FormShow(ui::Component& sender) {
    TF_EntryGrid5::FormShow(sender);
    EstadoCCe().protocolo.clear();
    EstadoCCe().statusEmail = false;
    Q_UsuarioPreferencias->Close();
    Q_UsuarioPreferencias->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsInteger(Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    Q_Parametros->Open();
    Atualiza_Tela();
}

// TIPO_DOCUMENTO 1 is treated as an outgoing note with a customer and an exit date; any other
// value gets the supplier and entry captions.
void TF_CartaCorrecaoEletronica::setaLabelsNotaEntradaSaida() {
    const bool saida = Q_NFe->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1;
    lblCodigoEntidade->SetCaption(saida ? QStringLiteral("Código Cliente") : QStringLiteral("Código Fornecedor"));
    lblDataSaidaEntrada->SetCaption(saida ? QStringLiteral("Data Saída") : QStringLiteral("Data Entrada"));
}

std::int16_t TF_CartaCorrecaoEletronica::QuantidadeCartas() {
    // A send that failed re-reading the list after its commit leaves the list closed: the count is read
    // again, so the register shows the letter just stored.
    if (!MainTable->Active()) MainTable->Open();
    // Rows without a key are skipped: the outer join returns one such row for a note without
    // letters, which has to count as 0. The loop leaves the cursor at the end of the list.
    std::int16_t n = 0;
    for (MainTable->First(); !MainTable->Eof(); MainTable->Next())
        if (!MainTable->FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->IsNull()) ++n;
    return n;
}

// Entry point for one note: loads it, checks its status, loads the letters and blocks in ShowModal
// until the user closes the window. qtdeCCe is assigned only after that, so for a note that is
// refused the caller's value stays as it was.
void TF_CartaCorrecaoEletronica::gerenciarCCE(int id_nota_fiscal, std::int16_t& qtdeCCe) {
    ChamadasGerenciarCCE().push_back({ClassName(), id_nota_fiscal});
    Q_NFe->Close();
    Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota_fiscal);
    Q_NFe->Open();
    // Only status "A" goes further. The test comes before the letters are loaded, so MainTable is
    // not touched for a refused note.
    if (Texto(*Q_NFe, "SITUACAO") != QLatin1String("A")) {
        ui::MessageBox(QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"),
                       QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    setaLabelsNotaEntradaSaida();
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota_fiscal);
    MainTable->Open();
    Q_buscaEvento->Close();
    Q_buscaEvento->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota_fiscal);
    Q_buscaEvento->Open();
    // A first reading of the next sequence for the window. enviarCCE reads it again under the
    // write lock, because another user may have stored a letter in the meantime.
    idEvento = static_cast<std::int16_t>(Q_buscaEvento->FieldByName(QStringLiteral("EVENTO"))->AsInteger());
    ShowModal();
    qtdeCCe = QuantidadeCartas();
}

// An active list is not enough to enable print, preview and resend: a note without letters still
// shows one row, whose key is null. Called when the window opens, after the detail window closes
// and at the end of a send.
void TF_CartaCorrecaoEletronica::Atualiza_Tela() {
    const bool carta = MainTable->Active() && !MainTable->FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->IsNull();
    for (ui::SpeedButton* b : {B_Print, B_Pesquisa_Principal, B_Filtro}) b->SetEnabled(carta);
    for (ui::MenuItem* m : {Imprime1, ReenviarEmail1, Filtro1}) m->SetEnabled(carta);
}

// Does nothing while the detail window does not exist, so the transmission steps can log without
// checking for it.
void TF_CartaCorrecaoEletronica::exibirLog(const QString& texto, ui::TColor cor) {
    if (F_CartaCorrecaoEletronicaDetalhe) F_CartaCorrecaoEletronicaDetalhe->exibirLog(texto, cor);
}

// Cuts the first field off the answer and returns it, leaving the rest in the argument. With "|"
// as delimiter, "A|B|C" returns "A" and leaves "B|C". The last field empties the argument and
// further calls return an empty string. With an empty delimiter the whole answer counts as one
// field.
QString TF_CartaCorrecaoEletronica::LeCampo(QString& retorno) const {
    const qsizetype p = Delimitador.isEmpty() ? -1 : retorno.indexOf(Delimitador);
    if (p < 0) {
        const QString campo = retorno;
        retorno.clear();
        return campo;
    }
    const QString campo = retorno.left(p);
    retorno.remove(0, p + Delimitador.size());
    return campo;
}

// The service reports failures inside the answer's text, so the word is looked for anywhere in it.
// The first two fields are dropped and the rest becomes the message: with "|", "EXCEPTION|7|texto"
// throws "texto". Works on a copy, as callers go on using the answer.
void TF_CartaCorrecaoEletronica::validaException(const QString& retorno) const {
    if (!retorno.contains(QLatin1String("EXCEPTION"))) return;
    QString resto = retorno;
    LeCampo(resto);
    LeCampo(resto);
    throw rtl::Exception(resto);
}

// Splits an answer into the shared state and the log; tipo "C" is the status query, anything else
// a transmission. The answer is taken by value because LeCampo consumes it, while transmitirCCe
// still needs the whole text afterwards.
void TF_CartaCorrecaoEletronica::validaRetorno(QString retorno, const QString& tipo) {
    EstadoEnvioCCe& e = EstadoCCe();
    e.situacao.clear();
    e.motivo.clear();
    // The status stays empty here, so consultarSituacaoNFe refuses the note and shows this reason.
    if (retorno.contains(QLatin1String("Nenhum registro encontrado"))) {
        e.motivo = QStringLiteral("Nenhum registro encontrado.");
        return;
    }
    if (tipo == QLatin1String("C")) {
        // The two skipped fields are the protocol and the key. This order follows the Campos list
        // in consultarNFeManagerEdoc, so both places have to change together.
        LeCampo(retorno);
        LeCampo(retorno);
        e.motivo = LeCampo(retorno);
        e.situacao = LeCampo(retorno);
        exibirLog(e.motivo);
        e.motivo.clear();
    } else {
        e.situacao = LeCampo(retorno);
        // An accepted letter reads status, protocol, text, rest: with "|", "AUTORIZADA|123|ok|x"
        // stores protocol 123 and logs "ok" and then "x".
        if (e.situacao == QLatin1String("AUTORIZADA")) {
            e.protocolo = LeCampo(retorno);
            exibirLog(LeCampo(retorno));
            exibirLog(retorno);
        } else {
            // In an answer that is not accepted the third field replaces the first as the status,
            // and what follows it is logged in red.
            LeCampo(retorno);
            e.situacao = LeCampo(retorno);
            exibirLog(retorno, ui::clRed);
        }
    }
}

void TF_CartaCorrecaoEletronica::setarParametrosCookie() {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(QString::fromUtf8(kSqlParametrosServico));
    q->ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsInteger(Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    q->Open();
    ServerURL = QStringLiteral("http://") + Texto(*q, "EDOC_HOST") + QLatin1Char(':') + Texto(*q, "EDOC_PORTA");
    Delimitador = Texto(*q, "EDOC_DELIMITADOR");
    CabecalhoCookie = QStringLiteral("ManagerAPIWeb=cnpj=") + Texto(*q, "CNPJ") + QStringLiteral("&grupo=") +
                      Texto(*q, "EDOC_GRUPO") + QStringLiteral("&usuario=") + Texto(*q, "EDOC_USUARIO") +
                      QStringLiteral("&senha=") + Texto(*q, "EDOC_SENHA") + QLatin1Char(';');
}

net::HttpHeaders TF_CartaCorrecaoEletronica::Cabecalhos() const {
    return {{QByteArrayLiteral("Cookie"), CabecalhoCookie.toUtf8()},
            {QByteArrayLiteral("Accept"), QByteArrayLiteral("text/html, */*")}};
}

// Sends one request with the current login cookie and returns the answer as text. The body and its
// content type are attached only to a POST; for other methods corpo is ignored. Callers pass the
// result to validaException, since refusals come as text.
QString TF_CartaCorrecaoEletronica::Envia(const QByteArray& metodo, const QString& url, const QByteArray& corpo) {
    net::HttpRequest r;
    r.method = metodo;
    r.url = url;
    r.headers = Cabecalhos();
    r.timeoutMs = TempoLimiteMs;
    if (metodo == "POST") {
        r.body = corpo;
        r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
    }
    return IdHTTP1.Execute(r).Text();
}

// Asks for a single record of the note's access key. The order of Campos matters: validaRetorno
// takes the third field as reason and the fourth as status.
void TF_CartaCorrecaoEletronica::consultarNFeManagerEdoc() {
    setarParametrosCookie();
    const QString retorno = Envia(
        "GET", ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,motivo,situacao,"
                                          "envemail,email,dtCancelamento,dtAutorizacao&Filtro=chave=") +
                   CodificaURL(Texto(*Q_NFe, "CHAVE_ACESSO")));
    validaException(retorno);
    validaRetorno(retorno, QStringLiteral("C"));
}

// Gate before a send: enviarCCE calls it before drawing a sequence, so a note the service does not
// report as authorised leaves no row behind.
void TF_CartaCorrecaoEletronica::consultarSituacaoNFe() {
    consultarNFeManagerEdoc();
    if (EstadoCCe().situacao != QLatin1String("AUTORIZADA")) throw rtl::Exception(EstadoCCe().motivo);
}

QString TF_CartaCorrecaoEletronica::DataHoraEventoCarta() const {
    return rtl::DataHoraNoFuso(Texto(*Q_NFe, "FUSO_HORARIO"));
}

// Uses the registration moment from the answer, read in the state's time zone. If it is empty or
// unreadable, the present time in that zone stands in, so the stored date is not left blank.
QDateTime TF_CartaCorrecaoEletronica::MomentoRegistroCarta() const {
    const QString fuso = Texto(*Q_NFe, "FUSO_HORARIO");
    const QDateTime registro = rtl::ParedeNoFuso(dhRegEventoCarta_, fuso);
    const QDateTime parede = registro.isValid() ? registro : rtl::AgoraNoFuso(fuso);
    // Kept as the state's clock reads, without zone.
    return QDateTime(parede.date(), parede.time());
}

// Sends the letter and returns the raw answer. idEvento must already hold the sequence reserved by
// enviarCCE. The service receives the cleaned text, while the database keeps it as typed. The
// fields travel twice: one by one, and together as name=value lines in the field "arquivo".
QString TF_CartaCorrecaoEletronica::transmitirCCe(const QString& textoDigitado) {
    setarParametrosCookie();
    const QString correcao = removeCaracteresEnter(textoDigitado);
    const std::pair<QString, QString> campos[] = {
        {QStringLiteral("DOCUMENTO"), QStringLiteral("CCE")},
        {QStringLiteral("chavenota"), Texto(*Q_NFe, "CHAVE_ACESSO")},
        {QStringLiteral("dhEvento"), DataHoraEventoCarta()},
        {QStringLiteral("orgao"), Texto(*Q_NFe, "CODIGO_ORGAO_SEFAZ")},
        {QStringLiteral("SeqEvento"), QString::number(idEvento)},
        {QStringLiteral("correcao"), correcao},
        {QStringLiteral("lote"), QStringLiteral("0")},
        {QStringLiteral("fuso"), Texto(*Q_NFe, "FUSO_HORARIO")},
    };
    QString arquivo;
    QStringList corpo;
    for (const auto& [nome, valor] : campos) {
        arquivo += nome + QLatin1Char('=') + valor + kCRLF;
        // Each value in the form's own encoding: a correction holding "&" or "=" stays one field.
        corpo << nome + QLatin1Char('=') + CodificaURL(valor);
    }
    corpo << QStringLiteral("arquivo=") + CodificaURL(arquivo);
    const QString retorno = Envia("POST", ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                                  corpo.join(QLatin1Char('&')).toLatin1());
    // Before validaRetorno, so an answer reporting a failure throws without touching the status,
    // reason or protocol in the shared state.
    validaException(retorno);
    validaRetorno(retorno, QStringLiteral("T"));
    // An accepted letter's answer ends with the authority's registration moment.
    if (EstadoCCe().situacao == QLatin1String("AUTORIZADA")) {
        // Starts again from the whole answer: status, protocol and text are skipped and the fourth
        // field is the moment. It is kept only if it parses as a date; otherwise dhRegEventoCarta_
        // stays empty and MomentoRegistroCarta falls back to the clock.
        QString resto = retorno;
        for (int i = 0; i < 3; ++i) LeCampo(resto);
        const QString registro = LeCampo(resto).trimmed();
        if (rtl::InstanteDoTexto(registro, QString()).isValid()) dhRegEventoCarta_ = registro;
    }
    return retorno;
}

QString TF_CartaCorrecaoEletronica::MensagemDoErro(const std::exception& e) const {
    return MensagemErro(e);
}

QString TF_CartaCorrecaoEletronica::ArquivoTemporario(const QString& nome) {
    // The folder is created at first use and removed with its contents when the QTemporaryDir
    // member is destroyed.
    if (!pastaTemporaria_) pastaTemporaria_ = std::make_unique<QTemporaryDir>();
    // Only a name: a key never leads out of the folder.
    return QDir(pastaTemporaria_->path()).filePath(QFileInfo(nome).fileName());
}

// Sends the letter typed in the detail window. The order is: check the note, reserve sequence and
// row, transmit, store the answer, then e-mail. Until the service accepts the letter a failure
// deletes the row; after that the row stays whatever else fails.
void TF_CartaCorrecaoEletronica::enviarCCE(ui::Component*) {
    TF_CartaCorrecaoEletronicaDetalhe* detalhe = F_CartaCorrecaoEletronicaDetalhe;
    const int idNota = Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
    // Emptied at the start and set again only after the answer is committed, so a failed send does
    // not show the code of an earlier one.
    EstadoCCe().cStat.clear();
    // Each way out of this method, success or failure, has to enable the controls again, or the
    // detail window stays locked.
    detalhe->habilitarControles(false);
    detalhe->logProgresso->Clear();
    exibirLog(QStringLiteral("Configurando transmissão"));
    exibirLog(QStringLiteral("Consultando situação da NFe..."));
    // The memo's lines as the screen keeps them, each ended by CR LF.
    QString textoDigitado = detalhe->cxMemoTextoCorrecao->Text();
    // removeCaracteresEnter turns the CR into blanks and drops the LF; without this CR the words
    // on both sides of a line break would run together.
    textoDigitado.replace(QLatin1Char('\n'), kCRLF);
    // The letter's row, once its sequence is drawn, until the authority has registered it: a letter not
    // registered gives its sequence back.
    double reservada = 0;
    // Does nothing unless a row is reserved. The mark is cleared before the DELETE, so a second
    // call after a failed one does not try again. An open transaction is rolled back first, so
    // that the commit below carries the deletion and no half-done work.
    const auto descarta = [&reservada] {
        if (reservada == 0) return;
        const double chave = reservada;
        reservada = 0;
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        data::Query del(&Data_Base());
        del.SQL().SetText(QStringLiteral("DELETE FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = :ID_NOTA_FISCAL_CCE"));
        del.ParamByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->SetAsFloat(chave);
        del.ExecSQL();
        Data_Base().CommitAtOnce();
    };
    try {
        consultarSituacaoNFe();

        // The sequence is read and the letter's row written in one short step under the write lock,
        // committed before the send (the lock is not held while the authority answers): a second clerk's
        // letter of the same note meanwhile takes the next sequence.
        const double chave = ProximoSequencial(QStringLiteral("velda_nfe.sq_nota_fiscal_cce"));
        Data_Base().StartTransaction();
        try {
            // The lock comes before the reading of the highest sequence. With letters 1 and 2
            // stored, the first user gets 3 and commits, and the second then reads 3 as highest
            // and gets 4; without the lock both could read 3.
            hostdb::takeWriteLock(Data_Base().Connection());
            Q_buscaEvento->Close();
            Q_buscaEvento->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(idNota);
            Q_buscaEvento->Open();
            idEvento = static_cast<std::int16_t>(Q_buscaEvento->FieldByName(QStringLiteral("EVENTO"))->AsInteger());
            Q_buscaEvento->Close();
            data::Query ins(&Data_Base());
            ins.SQL().SetText(QStringLiteral(
                "BEGIN\n"
                "  INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO,\n"
                "    SEQUENCIAL_EVENTO)\n"
                "  VALUES (:ID_NOTA_FISCAL_CCE, :ID_NOTA_FISCAL, :TEXTO_CORRECAO, :SEQUENCIAL_EVENTO);\n"
                "END;"));
            ins.ParamByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->SetAsFloat(chave);
            ins.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(idNota);
            // Stored as typed, with accents and line breaks. The XML, protocol and registration
            // date are not set yet; they are filled in after the answer.
            ins.ParamByName(QStringLiteral("TEXTO_CORRECAO"))->SetAsString(textoDigitado);
            ins.ParamByName(QStringLiteral("SEQUENCIAL_EVENTO"))->SetAsInteger(idEvento);
            ins.ExecSQL();
            Data_Base().Commit();
        } catch (...) {
            // Ends the transaction and passes the error to the outer handler. reservada is still 0
            // at this point, so nothing is deleted there.
            if (Data_Base().InTransaction()) Data_Base().Rollback();
            throw;
        }
        // Marked only after the commit, when there is a stored row that descarta may have to
        // remove.
        reservada = chave;

        QString retorno;
        try {
            // Clears what an earlier send left, so its XML or registration moment cannot be stored
            // with this letter.
            xmlCarta_.clear();
            dhRegEventoCarta_.clear();
            retorno = transmitirCCe(textoDigitado);
        } catch (const std::exception& e) {
            // The row is removed before the dialog opens, so the sequence is not held while the
            // message waits for the user.
            descarta();
            ui::MessageDlg(QStringLiteral("Problemas ao enviar CCe!") + kCRLF + MensagemErro(e), ui::mtError, {ui::mbOK});
            detalhe->habilitarControles(true);
            return;
        }

        {
            const EstadoEnvioCCe& e = EstadoCCe();
            // The row is still marked as reserved, so this exception leads the outer handler to
            // delete it and free its sequence.
            if (e.situacao != SituacaoAutorizada())
                throw rtl::Exception(QStringLiteral("    > ") + e.situacao + kCRLF + QStringLiteral("    > ") + e.motivo +
                                     kCR + kCR + QStringLiteral("Falha no envio, CCe não registrada."));
        }
        // Registered: the row stays, with the answer.
        reservada = 0;
        // From here on a rollback loses only the answer's data: the row itself was committed
        // before the send and is no longer marked for deletion.
        Data_Base().StartTransaction();
        {
            data::Query upd(&Data_Base());
            upd.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_NFE.NOTA_FISCAL_CCE SET DATA_REGISTRO_EVENTO = :DATA_REGISTRO_EVENTO, XML = :XML\n"
                " WHERE ID_NOTA_FISCAL_CCE = :ID_NOTA_FISCAL_CCE"));
            upd.ParamByName(QStringLiteral("DATA_REGISTRO_EVENTO"))->SetAsDateTime(MomentoRegistroCarta());
            // Empty is NULL, as the database keeps it.
            if (xmlCarta_.isEmpty())
                upd.ParamByName(QStringLiteral("XML"))->Clear();
            else
                upd.ParamByName(QStringLiteral("XML"))->SetAsString(xmlCarta_);
            upd.ParamByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->SetAsFloat(chave);
            upd.ExecSQL();
        }
        const EstadoEnvioCCe& e = EstadoCCe();
        // The protocol has its own statement and handler: if it fails, the error is logged in red
        // and the commit below still stores the registration date and the XML.
        try {
            data::Query upd(&Data_Base());
            upd.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_NFE.NOTA_FISCAL_CCE SET NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO\n"
                " WHERE ID_NOTA_FISCAL_CCE = :ID_NOTA_FISCAL_CCE"));
            upd.ParamByName(QStringLiteral("NUMERO_PROTOCOLO"))->SetAsString(e.protocolo);
            upd.ParamByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->SetAsFloat(chave);
            upd.ExecSQL();
        } catch (const std::exception& erro) {
            exibirLog(QStringLiteral("Evento registrado porém houve erro ao recuperar número do protocolo! Erro ") +
                          MensagemErro(erro),
                      ui::clRed);
        }
        Data_Base().Commit();
        EstadoCCe().cStat = QStringLiteral("135");
        if (LogaRetornoEnvio()) exibirLog(retorno);
        exibirLog(QStringLiteral("CCe enviada com sucesso!"));
        // The row was written by separate queries, so the list has to be read again to contain it.
        // Locate then makes it the current row, which matters because CarimbaUltimoEmail stamps
        // the row under the cursor.
        MainTable->Close();
        MainTable->Open();
        MainTable->Locate(QStringLiteral("ID_NOTA_FISCAL_CCE"), chave);
        // The letter is registered and kept whatever happens to its e-mail: a failed e-mail is told once,
        // in red here with its reason and by the entry's warning on closing, never as a failed send.
        EstadoCCe().motivoEmail.clear();
        try {
            EnviarXMLCCeDestinatario(false);
        } catch (const std::exception& erro) {
            // Undoes a stamp begun by CarimbaUltimoEmail but not posted, so the list does not stay
            // in edit mode.
            if (MainTable->State() == data::dsEdit) MainTable->Cancel();
            if (Data_Base().InTransaction()) Data_Base().Rollback();
            EstadoCCe().motivoEmail = MensagemErro(erro);
            exibirLog(EstadoCCe().motivoEmail, ui::clRed);
        }
        detalhe->habilitarControles(true);
    } catch (const std::exception& e) {
        // A failure after the insert leaves nothing pending for the next commit; a letter the authority
        // did not register leaves no row.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        // A failure of the clean-up itself is only logged; otherwise it would leave this handler,
        // skipping the original error's message and the enabling of the controls.
        try {
            descarta();
            // The list as stored: a letter registered whose answer could not be written stays in it.
            MainTable->Close();
            MainTable->Open();
        } catch (const std::exception& falha) {
            exibirLog(MensagemErro(falha), ui::clRed);
        }
        detalhe->habilitarControles(true);
        exibirLog(MensagemErro(e), ui::clRed);
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.") + kCR +
                           QStringLiteral("Verifique a mensagem destacada em vermelho no campo \"Progresso da Operação\" !"),
                       ui::mtError, {ui::mbOK});
    }
    Atualiza_Tela();
}

// Sends the letter to each address of the recipient, one request per address. With reenviandoEmail
// a missing address is thrown and success is shown in a dialog; during a send both go to the log.
// A failing address stops the loop: earlier ones have been served, but neither the flag nor the
// stamp is set.
void TF_CartaCorrecaoEletronica::EnviarXMLCCeDestinatario(bool reenviandoEmail) {
    EstadoCCe().statusEmail = false;
    exibirLog(QStringLiteral("Carregando dados de email do Destinatário..."));
    Q_DadosEmail->Close();
    Q_DadosEmail->ParamByName(QStringLiteral("id_entidade"))
        ->SetAsInteger(Q_NFe->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsInteger());
    Q_DadosEmail->Open();
    const QString semEmail = QStringLiteral("Não Existe Emails Cadastrados para o Destinatário.");
    if (Q_DadosEmail->IsEmpty()) {
        if (reenviandoEmail) throw rtl::Exception(semEmail);
        exibirLog(semEmail, ui::clRed);
        // Kept in the shared state because this path returns normally and the caller gets no
        // exception to learn the reason from.
        EstadoCCe().motivoEmail = semEmail;
        return;
    }
    exibirLog(QStringLiteral("Enviando XML para destinatarios..."));
    QString ultimo;
    for (Q_DadosEmail->First(); !Q_DadosEmail->Eof(); Q_DadosEmail->Next()) {
        ultimo = Texto(*Q_DadosEmail, "EMAIL");
        // Sets the address and cookie that Envia uses. A resend can be the first request made in
        // this window, so they cannot be assumed to be loaded.
        setarParametrosCookie();
        exibirLog(QStringLiteral("Configurando envio de email..."));
        exibirLog(QStringLiteral("Carregando parâmetros..."));
        const std::pair<QString, QString> campos[] = {
            {QStringLiteral("DOCUMENTO"), QStringLiteral("CCE")},
            {QStringLiteral("EmailDestinatario"), ultimo},
            {QStringLiteral("ChaveNota"), Texto(*Q_NFe, "CHAVE_ACESSO")},
            {QStringLiteral("EmailCCo"), QString()},
            {QStringLiteral("EmailCC"), QString()},
            {QStringLiteral("Assunto"), QStringLiteral("Envio de Nota Fiscal Eletrônica")},
            {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica")},
            {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
        };
        QString texto;
        for (const auto& [nome, valor] : campos) texto += nome + QLatin1Char('=') + CodificaURL(valor) + kCRLF;
        exibirLog(QStringLiteral("Enviando email..."));
        // The peer reads the list encoded twice.
        const QString retorno =
            Envia("POST", ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/email"), CodificaURL(texto).toLatin1());
        validaException(retorno);
    }
    if (reenviandoEmail)
        ui::MessageDlg(QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da NFe!") +
                           kCR + QStringLiteral("Enviada para: ") + ultimo,
                       ui::mtInformation, {ui::mbOK});
    else
        exibirLog(QStringLiteral("    > XML enviado para ") + ultimo);
    // Set once all requests have gone through and before the stamp, so it stays true even if
    // writing the date and user fails.
    EstadoCCe().statusEmail = true;
    CarimbaUltimoEmail();
}

// Records date and user of the last e-mail on the current row of the list, so the cursor must be
// on the letter concerned. Post keeps the change in the dataset, ApplyUpdates runs the UPDATE and
// the commit makes it lasting.
void TF_CartaCorrecaoEletronica::CarimbaUltimoEmail() {
    // Remembered because reopening loses the position. The reopening is needed because the EMAIL
    // column is built by the query: only then does the row lose its red colour.
    const QVariant carta = MainTable->FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->Value();
    MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("DATA_ULTIMO_EMAIL"))->SetAsDateTime(DataHoraServidor());
    MainTable->FieldByName(QStringLiteral("USUARIO_ULTIMO_EMAIL"))->SetAsString(UsuarioAtual());
    MainTable->Post();
    MainTable->ApplyUpdates();
    Data_Base().CommitAtOnce({MainTable});
    MainTable->Close();
    MainTable->Open();
    MainTable->Locate(QStringLiteral("ID_NOTA_FISCAL_CCE"), carta);
}

// The detail window is reused between letters, so it is emptied before it is shown, and the
// company is set from the open note.
void TF_CartaCorrecaoEletronica::B_NovoClick(ui::Component&) {
    F_CartaCorrecaoEletronicaDetalhe->limparFormulario();
    F_CartaCorrecaoEletronicaDetalhe->vEmpresa = Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    F_CartaCorrecaoEletronicaDetalhe->ShowModal();
    Atualiza_Tela();
}

// Asks first, then resends for the current letter. Errors, including a recipient without
// addresses, end in a dialog and leave the window open.
void TF_CartaCorrecaoEletronica::B_Pesquisa_PrincipalClick(ui::Component&) {
    if (ui::MessageBox(QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"), QStringLiteral("Atenção"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        EnviarXMLCCeDestinatario(true);
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao reenviar e-mail!") + kCR + MensagemErro(e), ui::mtError, {ui::mbOK});
    }
}

// Gets the PDF in two steps: the service answers with an address, and the file is then downloaded
// from it. Envia needs the address and cookie already loaded, which B_FiltroClick does just
// before. Returns the path of the local copy.
QString TF_CartaCorrecaoEletronica::BaixaPdfCCe() {
    const QString chave = Texto(*Q_NFe, "CHAVE_ACESSO");
    const QString endereco = Envia("GET", ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=") +
                                              CodificaURL(chave) + QStringLiteral("&url=1&ModoImpressao=PDF"))
                                 .trimmed();
    // Tested before the address is parsed, so the user sees the service's own message and not a
    // complaint about an invalid address.
    validaException(endereco);
    const QUrl url(endereco);
    // The address comes from the answer's text, so anything other than http or https, such as a
    // plain message or a file path, is refused here.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw rtl::Exception(QStringLiteral("Endereço do PDF inválido: ") + endereco);
    // Built apart from Envia, so the login cookie is not sent along with this download.
    net::HttpRequest r;
    r.url = endereco;
    r.timeoutMs = TempoLimiteMs;
    const net::HttpResponse pdf = IdHTTP1.Execute(r);
    // A page delivered with a success status is still refused unless its content begins with the
    // PDF signature.
    if (!pdf.Ok() || !pdf.body.startsWith("%PDF-"))
        throw rtl::Exception(QStringLiteral("O arquivo baixado não é um PDF: ") + endereco);
    if (!pastaTemporaria_) pastaTemporaria_ = std::make_unique<QTemporaryDir>();
    // The name is the access key, so a repeated preview of the same note overwrites the earlier
    // file. It lies in the temporary folder and disappears with it.
    QFile f(QDir(pastaTemporaria_->path()).filePath(QFileInfo(chave + QStringLiteral(".pdf")).fileName()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName()));
    f.write(pdf.body);
    f.close();
    return f.fileName();
}

void TF_CartaCorrecaoEletronica::B_FiltroClick(ui::Component&) {
    setarParametrosCookie();
    AbreArquivo(BaixaPdfCCe());
}

void TF_CartaCorrecaoEletronica::B_PrintClick(ui::Component&) {
    auto* f = CriaForm<TF_CartaCorrecaoEletronicaImpressao>(&ui::Application::Instance());
    // The deleter calls Free() when the method ends, also if ShowModal throws, so the form does
    // not stay with its owner, the application.
    std::unique_ptr<ui::Form, void (*)(ui::Form*)> libera(f, [](ui::Form* x) { x->Free(); });
    f->vEmpresa = Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    f->ShowModal();
}
