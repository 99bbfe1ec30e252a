/*
 * Lists credit-limit requests by client and period and leaves creating, changing and deleting them
 * to the detail form, which is handed this form's MainTable. FormCreate has to run first, because
 * it creates that detail form and fills in the period. FormShow then checks the permission and
 * runs the first search. Searches go through B_LocalizaClick, which reads the filter boxes into
 * the query parameters and reopens the table. A row inserted into MainTable gets its key, date,
 * user, situation and origin from MainTableAfterInsert.
 */
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito.h"

#include <QHash>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

namespace {

// Windows virtual key code of F3, which opens the client lookup from the client box.
constexpr int VK_F3 = 114;

// The requests of one client (0: all) in a period, with the client's names and the situation and origin
// as words.
const char* const kSqlSolicitacoes =
    "SELECT LS.ID_LIMITE_SOLICITACAO, LS.CODIGO_CLIENTE, LS.DATA, LS.USUARIO, LS.VALOR_SOLICITADO, LS.MOTIVO,\n"
    "       LS.SITUACAO, LS.ORIGEM, LS.DATA_SITUACAO, LS.VALOR_ANTERIOR, LS.VALOR_APROVADO, LS.VALOR_RECOMENDADO,\n"
    "       LS.OBSERVACAO, LS.SEQUENCIAL_SITUACAO_CLIENTE, LS.SITUACAO_APROVADA, LS.DATA_APROVACAO,\n"
    "       LS.USUARIO_APROVACAO, C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,\n"
    "       DECODE(LS.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO,\n"
    "       DECODE(LS.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo', 'ES', 'Entidade Solicitação',\n"
    "              'PD', 'Pedido Desktop', 'PW', 'Pedido Web', 'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO\n"
    "  FROM VELDA_FIN.LIMITE_SOLICITACAO LS, VELDA_FIN.CLIENTE C\n"
    " WHERE C.CODIGO_CLIENTE(+) = LS.CODIGO_CLIENTE\n"
    "   AND (NVL(:CLIENTE, 0) = 0 OR LS.CODIGO_CLIENTE = :CLIENTE)\n"
    "   AND LS.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY LS.DATA";

}  // namespace

// The words must stay equal to those in the DECODE of the list's SELECT: that one names the origin
// of fetched rows, this one of rows still being inserted. For example "PD" gives "Pedido Desktop"
// in both. An unlisted code gives an empty string.
QString TextoOrigemSolicitacao(const QString& origem) {
    static const QHash<QString, QString> textos{
        {QStringLiteral("MA"), QStringLiteral("Manual")},
        {QStringLiteral("TE"), QStringLiteral("Telemarketing")},
        {QStringLiteral("EN"), QStringLiteral("Entidade Novo")},
        {QStringLiteral("ES"), QStringLiteral("Entidade Solicitação")},
        {QStringLiteral("PD"), QStringLiteral("Pedido Desktop")},
        {QStringLiteral("PW"), QStringLiteral("Pedido Web")},
        {QStringLiteral("FC"), QStringLiteral("Perfil Cliente")}};
    return textos.value(origem);
}

QVariant PesquisaClienteSolicitacao() {
    // Stays an invalid QVariant unless the search fills it, so a caller has to test for an empty
    // result before using the code.
    QVariant cliente;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\"\n"
                                           "  FROM VELDA_FIN.CLIENTE ORDER BY RAZAO_SOCIAL"),
                            1, cliente, QString(), pgWordSearch, 3, 2);
    return cliente;
}

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(ui::Component* owner, const QString& name)
    : TF_EntryGrid5(owner, name) {
    SetCaption(QStringLiteral("Solicitação de Limite de Crédito"));
    SetClientWidth(900);
    SetClientHeight(460);

    // The outer join keeps a request in the list even if its client row is missing; its name
    // columns are then null. A situation or origin that the DECODE does not list also comes back
    // as null.
    MainTable->SQL().SetText(QString::fromUtf8(kSqlSolicitacoes));
    // Only columns of LIMITE_SOLICITACAO are written. The client's names and the decoded words
    // exist only in the SELECT, and the approval columns are left out, so a new request has no
    // approval values from here.
    UPD_MainTable->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO,\n"
        "  VALOR_SOLICITADO, SITUACAO, ORIGEM)\n"
        "VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)"));
    // After the insert only the reason and the amount can change through this statement; client,
    // date, user, situation and origin keep their first values. The OLD_ prefix binds the key as
    // it was read.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = :VALOR_SOLICITADO\n"
        " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    UPD_MainTable->DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    MainTable->AfterOpen = [this](data::Dataset& d) { MainTableAfterOpen(d); };
    MainTable->AfterInsert = [this](data::Dataset& d) { MainTableAfterInsert(d); };

    pnlFiltro = new ui::Panel(this, QStringLiteral("pnlFiltro"), this);
    pnlFiltro->SetAlign(ui::alTop);
    pnlFiltro->SetHeight(44);
    pnlFiltro->SetCaption(QString());
    auto rotulo = [this](const QString& texto, int x, int w) {
        auto* l = new ui::Label(this, QString(), pnlFiltro);
        l->SetCaption(texto);
        l->SetBounds(x, 14, w, 15);
        return l;
    };
    rotulo(QStringLiteral("Período"), 8, 50);
    edtDataInicial = new ui::DateEdit(this, QStringLiteral("edtDataInicial"), pnlFiltro);
    edtDataInicial->SetBounds(60, 10, 100, 21);
    rotulo(QStringLiteral("a"), 166, 10);
    edtDataFinal = new ui::DateEdit(this, QStringLiteral("edtDataFinal"), pnlFiltro);
    edtDataFinal->SetBounds(180, 10, 100, 21);
    rotulo(QStringLiteral("Cliente"), 296, 45);
    edtCliente = new ui::Edit(this, QStringLiteral("edtCliente"), pnlFiltro);
    edtCliente->SetBounds(344, 10, 70, 21);
    // Zero is the "no client" value the SELECT tests for, so the form starts with all clients, as
    // the caption of lblCliente says.
    edtCliente->SetText(QStringLiteral("0"));
    btnCliente = new ui::SpeedButton(this, QStringLiteral("btnCliente"), pnlFiltro);
    btnCliente->SetCaption(QStringLiteral("..."));
    btnCliente->SetBounds(416, 10, 23, 21);
    lblCliente = new ui::Label(this, QStringLiteral("lblCliente"), pnlFiltro);
    lblCliente->SetBounds(446, 14, 400, 15);
    lblCliente->SetCaption(QStringLiteral("< Todos >"));

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(DS_MainTable);
    // Rows are selected whole and never edited in place; changes pass through the detail form.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // "Solicitação" then "Aprovação".
    for (const Coluna& c : {Coluna{"ID_LIMITE_SOLICITACAO", "ID", 50}, Coluna{"ORIGEM_SOLICITACAO", "Origem", 100},
                            Coluna{"CODIGO_CLIENTE", "Código Cliente", 80}, Coluna{"RAZAO_SOCIAL", "Razão Social", 200},
                            Coluna{"DATA", "Data", 110}, Coluna{"USUARIO", "Usuário", 80}, Coluna{"MOTIVO", "Motivo", 200},
                            Coluna{"VALOR_SOLICITADO", "Valor", 90}, Coluna{"VALOR_APROVADO", "Valor", 90},
                            Coluna{"DATA_APROVACAO", "Data", 110}, Coluna{"USUARIO_APROVACAO", "Usuário", 80},
                            Coluna{"INFO_SITUACAO", "Situação", 90}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    // Pending requests in red; the selected row white on dark blue.
    DBGrid1->OnDrawColumnCell = [](ui::DBGridDrawArgs& a) {
        // The selection is tested first, so a selected pending row is drawn white and not red on
        // the dark background.
        if (a.State & ui::gdSelected) {
            a.Canvas.Brush.Color = ui::TColor(6956042);
            a.Canvas.Font.Color = ui::clWhite;
        } else if (a.FieldValue(QStringLiteral("INFO_SITUACAO")).toString() == QLatin1String("Pendente")) {
            // The test compares the displayed word, not the code 'P', so "Pendente" must match
            // both the DECODE in the SELECT and the text set in MainTableAfterInsert.
            a.Canvas.Font.Color = ui::clRed;
        }
    };
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { CliqueTitulo(c); };
    // B_Altera is passed as the sender so that B_NovoClick takes its change branch; on an empty
    // list that does nothing.
    DBGrid1->OnDblClick = [this](ui::Component&) { B_NovoClick(*B_Altera); };
    Grid = DBGrid1;

    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    btnCliente->OnClick = [this](ui::Component& s) { btnClienteClick(s); };
    edtCliente->OnExit = [this](ui::Component& s) { edtClienteExit(s); };
    edtCliente->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { edtClienteKeyDown(s, k, sh); };
}

// MainTable is inherited and outlives this class's part of the object. Its handlers captured this,
// so they are removed before the base class is torn down and could still trigger them.
TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
    MainTable->AfterOpen = nullptr;
    MainTable->AfterInsert = nullptr;
}

// Reads both flags in one row: the company's parameter, and the permission of the connected Oracle
// user, which NVL turns into 0 when the user has no entry. Without a parameter row for the company
// both flags stay false. The fields are read by position, so the order of the SELECT columns
// matters.
TF_Solicita_Alteracao_Limite_Credito::TPermissao TF_Solicita_Alteracao_Limite_Credito::PermissaoSolicitarCredito() {
    auto Q = pedido_detalhe::abreConsulta(
        QStringLiteral("SELECT NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,\n"
                       "       NVL((SELECT PAC.SOLICITAR_CREDITO FROM VELDA_VEN.PERMISSAO_ANALISE_CREDITO PAC\n"
                       "             WHERE PAC.USUARIO = USER), 0) SOLICITAR_CREDITO\n"
                       "  FROM VELDA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA"),
        {{"EMPRESA", EmpresaAtual()}});
    TPermissao p;
    p.ativa = !Q->IsEmpty() && Q->Fields(0)->AsInteger() == 1;
    p.solicita = !Q->IsEmpty() && Q->Fields(1)->AsInteger() == 1;
    return p;
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate(ui::Component& sender) {
    TF_EntryGrid5::FormCreate(sender);
    // Created once and reused by the buttons; FormDestroy frees it.
    F_Detalhe = CriaForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(this);
    // The period starts on the server's today, the clock the requests are dated by.
    const QDate hoje = DataHoraServidor().date();
    edtDataInicial->SetDate(hoje);
    edtDataFinal->SetDate(hoje);
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow(ui::Component& sender) {
    TF_EntryGrid5::FormShow(sender);
    const TPermissao p = PermissaoSolicitarCredito();
    QString erro;
    // The company's parameter is checked before the user's permission, so when both are missing
    // only the parameter is reported. Either failure closes the form before any search runs.
    if (!p.ativa)
        erro = QStringLiteral("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de "
                              "Análise de Crédito\" estiver marcado. Por favor, verifique!");
    else if (!p.solicita)
        erro = QStringLiteral("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique "
                              "em Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.");
    if (!erro.isEmpty()) {
        ui::MessageDlg(erro, ui::mtError, {ui::mbOK});
        Close();
        return;
    }
    B_LocalizaClick(*B_Localiza);
}

void TF_Solicita_Alteracao_Limite_Credito::FormDestroy(ui::Component& sender) {
    TF_EntryGrid5::FormDestroy(sender);
    if (F_Detalhe) {
        F_Detalhe->Free();
        // Clearing the pointer makes the test above skip a second Free if this handler runs again.
        F_Detalhe = nullptr;
    }
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(ui::Component& sender) {
    TF_EntryGrid5::B_LocalizaClick(sender);
    // An empty box converts to 0, which the SELECT takes as every client. The name is looked up
    // again here because a search can run without the client box having been left.
    const double cliente = edtCliente->Text().trimmed().toDouble();
    lblCliente->SetCaption(cliente == 0 ? QStringLiteral("< Todos >")
                                        : BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                                          QStringLiteral("CODIGO_CLIENTE"), cliente)
                                              .toString());
    // The parameters take effect only when the query is run again, so the table is closed, given
    // its new values and reopened.
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    MainTable->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(edtDataInicial->Date().startOfDay());
    // The whole of the end day.
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(edtDataFinal->Date().addDays(1).startOfDay());
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(data::Dataset& d) {
    TF_EntryGrid5::MainTableAfterOpen(d);
    // The last format digits are fixed, so an amount of zero shows as 0 with two decimals instead
    // of a blank, and 1234.5 gets a thousands separator and two decimals.
    for (const char* campo : {"VALOR_SOLICITADO", "VALOR_APROVADO", "VALOR_ANTERIOR", "VALOR_RECOMENDADO"})
        d.FieldByName(QLatin1String(campo))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(data::Dataset& d) {
    // The key is drawn from the sequence as soon as the row is inserted, so a request that is then
    // cancelled leaves a gap in the numbers.
    d.FieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_LIMITE_SOLICITACAO")));
    // Server time, the same clock that FormCreate uses for the default period, so a wrong clock on
    // the workstation does not move the request out of today's list.
    d.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
    // USER is the database login, the same value the permission query compares.
    d.FieldByName(QStringLiteral("USUARIO"))
        ->SetValue(pedido_detalhe::abreConsulta(QStringLiteral("SELECT USER FROM DUAL"), {})->Fields(0)->Value());
    d.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("P"));
    // The SELECT decodes only rows it fetches, so the word is set by hand for the new row. It is
    // for display; the INSERT stores just the code. The origin below works the same way.
    d.FieldByName(QStringLiteral("INFO_SITUACAO"))->SetAsString(QStringLiteral("Pendente"));
    d.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("MA"));
    d.FieldByName(QStringLiteral("ORIGEM_SOLICITACAO"))->SetAsString(TextoOrigemSolicitacao(QStringLiteral("MA")));
}

// One handler serves the three actions and tells them apart by the address of the sender, so
// callers must pass the button itself.
void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(ui::Component& sender) {
    if (&sender == B_Novo) {
        F_Detalhe->NovoRegistro(MainTable);
        // Searching again applies the filter to the new request too: it is dated now, so a period
        // that ended yesterday will not show it.
        B_LocalizaClick(*B_Localiza);
    } else if (&sender == B_Exclui) {
        // The handler can be reached by a direct call as well as by a click, so the button's
        // enabled state is checked again here.
        if (B_Exclui->Enabled()) F_Detalhe->ExcluiRegistro(MainTable, true, 0);
    } else if (!MainTable->IsEmpty()) {
        // Any sender other than B_Novo and B_Exclui lands here, including the grid's double-click;
        // an empty list has no row to open.
        F_Detalhe->AlteraRegistro(MainTable);
    }
}

// The sender is forwarded unchanged because B_NovoClick chooses the action by it.
void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(ui::Component& sender) {
    B_NovoClick(sender);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(ui::Component& sender) {
    B_NovoClick(sender);
}

void TF_Solicita_Alteracao_Limite_Credito::B_PrintClick(ui::Component& sender) {
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick(sender);
}

void TF_Solicita_Alteracao_Limite_Credito::btnClienteClick(ui::Component&) {
    // The box gets the focus whether or not a client is then chosen; giving up the search leaves
    // its text and caption as they were.
    edtCliente->SetFocus();
    const QVariant cliente = PesquisaClienteSolicitacao();
    if (pedido_detalhe::vazio(cliente)) return;
    edtCliente->SetText(cliente.toString());
    // Setting the text does not fire the exit event, so the check is called directly to refresh
    // the client's name.
    edtClienteExit(*edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteKeyDown(ui::Control&, int& key, ui::TShiftState) {
    // Goes through the button, so the key and the mouse follow the same path.
    if (key == VK_F3) btnCliente->Click();
}

// Checks the typed client and shows its name, but does not search. Empty or 0 means all clients;
// "12" is looked up by code; "abc" fails the conversion, skips the lookup and is refused like an
// unknown code.
void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit(ui::Component&) {
    const QString texto = edtCliente->Text().trimmed();
    bool numero = false;
    const double cliente = texto.toDouble(&numero);
    if (texto.isEmpty() || (numero && cliente == 0)) {
        lblCliente->SetCaption(QStringLiteral("< Todos >"));
        return;
    }
    const QVariant razao = numero ? BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                                    QStringLiteral("CODIGO_CLIENTE"), cliente)
                                  : QVariant();
    // The lookup returns only the name, so a client stored without one is refused as well.
    if (!numero || !razao.isValid() || razao.isNull()) {
        ui::MessageDlg(QStringLiteral("Cliente não Cadastrado no Sistema!"), ui::mtWarning, {ui::mbOK});
        edtCliente->Clear();
        edtCliente->SetFocus();
        // The silent exception stops the action that led here, leaving the user in the emptied
        // box.
        rtl::Abort();
    }
    lblCliente->SetCaption(razao.toString());
}
