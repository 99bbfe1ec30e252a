// TF_eDoc, MDF-e tab: the manifests the caller listed (key 16) or those of a loading list or trip, the ticks
// that make the selection (key 1) every MDF-e action works on, the e-mail of the manifests, their
// observations, and the check that a note or CT-e is carried by a live manifest.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocObservacao.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The columns of the grid and of the selection, from the manifest M.
const char* const kColunasMDFe =
    "'MDF' ESPECIE, M.MODELO_CODIGO_DOCUMENTO, M.SERIE, M.NUMERO_MDFE, M.ID_MDFE, M.CODIGO_EMPRESA, "
    "M.SEQUENCIAL_ROMANEIO, M.SITUACAO_MDFE, M.FORMA_EMISSAO, M.TIPO_EMITENTE, M.ID_ENTIDADE_EMITENTE, "
    "M.EMITENTE_CNPJ, M.EMITENTE_RAZAO_SOCIAL, M.DATA_EMISSAO, M.TOTAL_VALOR_MERCADORIA_TRANSP, M.USUARIO_CRIACAO, "
    "M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO, M.CHAVE_ACESSO, M.ID_CTE_VIAGEM, "
    "(SELECT V.PLACA FROM VELDA_FIS.MDFE_VEICULO V WHERE V.ID_MDFE = M.ID_MDFE AND V.ORDEM = 1) PLACA, "
    "SUBSTR(VELDA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO, "
    "SUBSTR(VELDA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO, "
    "SUBSTR(VELDA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100) DESCRICAO_TIPO_EMITENTE, "
    "NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0) + "
    "NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC, ' ' LINHA_DIGITAVEL";

// Runs from Q_MDFe's AfterOpen, so the formats are set again after each reopen, including the one
// that follows a change of SQL. Each field is looked up with FindField and tested, so a result
// without one of the columns passes untouched.
void FormatosMDFe(data::Dataset& d) {
    if (auto* f = d.FindField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP"))) f->SetDisplayFormat(QStringLiteral("#,0.00"));
    if (auto* f = d.FindField(QStringLiteral("TOTAL_QUANTIDADE_DOC"))) f->SetDisplayFormat(QStringLiteral("#,0"));
}

// Does not return: Abort raises the silent exception that unwinds out of the running action. The
// verifica methods below count on this, since they return nothing and their callers go straight on
// with the selection.
void Avisa(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
    rtl::Abort();
}

// The numbers of the selected manifests whose situation is not one of those allowed.
QString Recusados(data::Query& selecao, const QStringList& permitidas) {
    // With A and C allowed, rows 101/A, 102/D and 103/E give "102,103". An empty selection gives
    // an empty string, the same as a fully accepted one, so callers have to test IsEmpty
    // themselves.
    QStringList numeros;
    // The walk moves the caller's own cursor and leaves it past the last row. Whoever reads the
    // selection next has to call First() again.
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (!permitidas.contains(selecao.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString()))
            numeros << selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
    return numeros.join(QLatin1Char(','));
}

}  // namespace

// Meant to run once per form: SQL().Add appends, so a second run would double the statements, and
// the grid, panel and button would be created again. The queries must get their text here before
// anything opens them.
void TF_eDoc::montaAbaMDFe() {
    // SEL starts at 1, so manifests listed by the caller arrive ticked. The column aliases are
    // shared by all the lists through kColunasMDFe, which lets the same grid show either source.
    Q_MDFe.SQL().Add(QStringLiteral("SELECT 1 SEL, ") + QString::fromLatin1(kColunasMDFe) +
                     QStringLiteral(" FROM VELDA_FIS.MDFE M WHERE M.ID_MDFE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN "
                                    "WHERE CHAVE = 16) AND M.SITUACAO_FECHAMENTO = 'F' ORDER BY M.NUMERO_MDFE"));
    // Reads only what selecionarMDFe stored under key 1, with no SITUACAO_FECHAMENTO filter and no
    // ORDER BY, so the row order is not fixed. DATA_HORA_EVENTO joins date and time around a
    // literal T, for example 2024-03-05T14:07:09; with a null DATA_AUTORIZACAO only the T remains.
    Q_MDFeSelecionado.SQL().Add(
        QStringLiteral("SELECT ") + QString::fromLatin1(kColunasMDFe) +
        QStringLiteral(", M.NUMERO_PROTOCOLO, TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD') || 'T' || "
                       "TO_CHAR(M.DATA_AUTORIZACAO, 'HH24:MI:SS') DATA_HORA_EVENTO FROM VELDA_FIS.MDFE M WHERE M.ID_MDFE IN "
                       "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)"));
    // A loading list that has a master is searched by its master: if list 12 has master 10,
    // manifests of list 10 are found; without a master, NVL falls back to 12 itself. The trip is
    // an alternative, so a match on either parameter is enough.
    const QString doRomaneio = QStringLiteral(
        "M.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) FROM "
        "VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) OR M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM");
    // The parentheses around the condition are needed because AND binds tighter than OR; without
    // them the SITUACAO_FECHAMENTO filter would apply to the trip half only. Here SEL starts at 0,
    // so the user ticks what is wanted.
    Q_MDFeRomaneioViagem.SQL().Add(QStringLiteral("SELECT 0 SEL, ") + QString::fromLatin1(kColunasMDFe) +
                                   QStringLiteral(" FROM VELDA_FIS.MDFE M WHERE (") + doRomaneio +
                                   QStringLiteral(") AND M.SITUACAO_FECHAMENTO = 'F' ORDER BY M.NUMERO_MDFE"));
    // No closing filter here, so this query can find a manifest that the list above leaves out.
    // That is why habilitaEdocViagem tests its own result before it shows the tab.
    Q_VerificaFatVia_MDFe.SQL().Add(QStringLiteral("SELECT M.ID_MDFE FROM VELDA_FIS.MDFE M WHERE ") + doRomaneio);
    // The ticks are the screen's own: the tab's query keeps them in its rows.
    Q_MDFe.SetCachedUpdates(true);
    // Set on the dataset rather than on one open call, since Q_MDFe is reopened by gerenciarMDFe,
    // marcarTodosMDFe and habilitaEdocViagem.
    Q_MDFe.AfterOpen = [](data::Dataset& d) { FormatosMDFe(d); };

    cxGridMDFe = new ui::cxGrid(this, QStringLiteral("cxGridMDFe"), TabSheetMDFe);
    cxGridMDFe->SetAlign(ui::alClient);
    cxGridDBTVMDFe = new ui::GridTableView(this, QStringLiteral("cxGridDBTVMDFe"));
    cxGridDBTVMDFe->OptionsView.GroupByBox = false;
    // One row of the column table: the field name must match an alias of kColunasMDFe or SEL, and
    // the title is held as UTF-8, hence fromUtf8 below.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    // The order here is the order on the screen. SEL, ID_MDFE and NUMERO_MDFE must stay in the
    // table even if hidden: the selection methods look these columns up by field name and use the
    // result without a null test.
    for (const Coluna& c : std::initializer_list<Coluna>{{"SEL", "", 24, true},
                                                        {"MODELO_CODIGO_DOCUMENTO", "Mod.", 40, true},
                                                        {"ESPECIE", "Esp.", 40, true},
                                                        {"SERIE", "Série", 40, true},
                                                        {"NUMERO_MDFE", "Documento", 70, true},
                                                        {"ID_MDFE", "ID", 50, true},
                                                        {"DESCRICAO_SITUACAO", "Situação", 100, true},
                                                        {"MODO", "Modo", 80, true},
                                                        {"DESCRICAO_TIPO_EMITENTE", "Tipo Emitente", 150, true},
                                                        {"ID_ENTIDADE_EMITENTE", "Emitente", 60, true},
                                                        {"EMITENTE_RAZAO_SOCIAL", "Nome", 200, true},
                                                        {"PLACA", "Placa", 70, true},
                                                        {"DATA_EMISSAO", "Emissão", 80, true},
                                                        {"TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Mercadoria", 90, true},
                                                        {"USUARIO_CRIACAO", "Usuário", 80, true},
                                                        {"TOTAL_QUANTIDADE_DOC", "Qtde Doc.", 60, true},
                                                        {"USUARIO_CANCELAMENTO", "Usuário Canc.", 80, true},
                                                        {"DATA_CANCELAMENTO", "Data Canc.", 80, true},
                                                        {"CHAVE_ACESSO", "Chave de Acesso", 290, true}}) {
        ui::GridColumn* col = cxGridDBTVMDFe->CreateColumn(QStringLiteral("cxGridDBTVMDFe") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Visible = c.visivel;
        // Every column starts read-only; SEL alone is opened for editing after the loop.
        col->Options.Editing = false;
    }
    ui::GridColumn* marca = cxGridDBTVMDFe->GetColumnByFieldName(QStringLiteral("SEL"));
    marca->Properties.Kind = ui::GridColumnKind::CheckBox;
    // The values must agree with the 0 and 1 of the SQL and with the "1" that selecionarMDFe
    // compares against.
    marca->Properties.ValueChecked = 1;
    marca->Properties.ValueUnchecked = 0;
    // Posts the tick at the click instead of when the row is left, so an action started right
    // after it already sees the new value in the grid.
    marca->Properties.ImmediatePost = true;
    marca->Options.Editing = true;
    cxGridDBTVMDFe->OptionsSelection.MultiSelect = true;
    cxGridDBTVMDFe->DataController.SetDataSource(&DS_MDFe);
    cxGridMDFe->Levels()->Add(QStringLiteral("cxGridMDFeLevel1"))->SetGridView(cxGridDBTVMDFe);

    auto* painel = new ui::Panel(this, QStringLiteral("pnlBotoesMDFe"), TabSheetMDFe);
    painel->SetAlign(ui::alBottom);
    painel->SetHeight(33);
    btnObservacaoMDFe = new ui::SpeedButton(this, QStringLiteral("btnObservacaoMDFe"), painel);
    btnObservacaoMDFe->SetCaption(QStringLiteral("Observações"));
    btnObservacaoMDFe->SetBounds(8, 4, 120, 25);
    btnObservacaoMDFe->OnClick = [this](ui::Component& s) { btnObservacaoMDFeClick(s); };
    // These two buttons and Q_Viagem already exist; only their handlers are attached here, so they
    // must have been created before this method runs.
    btnEncerra->OnClick = [this](ui::Component& s) { btnEncerraClick(s); };
    btnInserirCondutor->OnClick = [this](ui::Component& s) { btnInserirCondutorClick(s); };
    // Ties the MDF-e tab to the trip list: moving to another trip may reload Q_MDFe with that
    // trip's manifests.
    Q_Viagem.AfterScroll = [this](data::Dataset& d) { Q_ViagemAfterScroll(d); };
}

// Prepares the form to show manifests alone, then opens it modally. Control comes back when the
// user closes the form, or at once when the list is empty.
void TF_eDoc::gerenciarMDFe() {
    for (ui::TabSheet* t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetViagem,
                            TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetMDFe->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheetMDFe);
    Panel1->SetVisible(true);
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnEncerra, btnPreview, btnExporta}) b->SetVisible(true);
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnInserirCondutor, btnComprovante, btnInutiliza,
                                                            btnDocumentos, btnTermoCompromisso, BtnCertificados,
                                                            btnExportaRomaneioExcel, btnObservacoesRomaneio,
                                                            btnObservacoesCompraGado, btnDesfazer})
        b->SetVisible(false);
    LblDanfeDacte->SetCaption(QStringLiteral("DAMDFE"));
    LblDanfeDacte->SetLeft(350);
    btnPreview->SetLeft(351);
    btnImprime->SetLeft(429);
    // Closing first forces the list under key 16 to be read afresh; the caller must have filled it
    // before this call.
    Q_MDFe.Close();
    Q_MDFe.Open();
    if (Q_MDFe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mtWarning, {ui::mbOK});
        // Leaves before ShowModal, so the form is never displayed, and before the first row is
        // read for the connection.
        return;
    }
    // Uses the current row, which right after opening is the one with the lowest NUMERO_MDFE. That
    // one emitter's CNPJ sets up the connection for the whole session of the form, ahead of the
    // certificate check.
    configurarConexaoManager(Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    // Without a parameter row the contingency reasons are simply not loaded; the modes and the
    // form still follow.
    if (!Q_Parametros.IsEmpty())
        carregarMotivosContingencia(Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    carregarModosMDFe();
    ShowModal();
}

// Turns the ticks into rows under key 1 and returns the query that reads them. The pointer is to a
// member of the form: callers must not delete it, and the next call refills the same query. With
// nothing ticked it comes back open and empty, which the verifica methods report.
data::Query* TF_eDoc::selecionarMDFe() {
    // Clears the previous selection first; otherwise manifests ticked for an earlier action would
    // be acted on again.
    LimpaClausulaIn(1);
    // ViewData holds only the rows on view, so records inside a collapsed group would be missed
    // without expanding.
    cxGridDBTVMDFe->ViewData.Expand(true);
    const int sel = cxGridDBTVMDFe->GetColumnByFieldName(QStringLiteral("SEL"))->Index();
    const int id = cxGridDBTVMDFe->GetColumnByFieldName(QStringLiteral("ID_MDFE"))->Index();
    for (int i = 0; i < cxGridDBTVMDFe->ViewData.RecordCount(); ++i) {
        ui::GridViewRecord linha = cxGridDBTVMDFe->ViewData.Records(i);
        // IsData skips group header rows, which carry no manifest. Comparing as text lets the tick
        // match whatever numeric type the variant holds, and a null becomes an empty string, which
        // counts as unticked.
        if (linha.IsData() && linha.Values(sel).toString() == QLatin1String("1"))
            InsereClausulaIn(1, linha.Values(id).toString().toDouble());
    }
    // The selection is the session's own: committed at once, kept for the lists read from it.
    Data_Base().CommitAtOnce();
    // Reopened only after the inserts are committed, because the result is fetched at open time
    // and would otherwise still show the former selection.
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    return &Q_MDFeSelecionado;
}

// Gives every listed manifest the same tick, 1 or 0. Reopening drops the ticks kept in the cached
// rows and reads the situations again; the loop is still needed, because the SQL starts SEL at 1
// or 0 depending on which list is loaded.
void TF_eDoc::marcarTodosMDFe(int valor) {
    Q_MDFe.Close();
    Q_MDFe.Open();
    cxGridDBTVMDFe->ViewData.Expand(true);
    const int numero = cxGridDBTVMDFe->GetColumnByFieldName(QStringLiteral("NUMERO_MDFE"))->Index();
    // The index walks the grid's records while Locate moves the dataset's cursor, so the current
    // row ends at the last manifest located.
    for (int i = 0; i < cxGridDBTVMDFe->ViewData.RecordCount(); ++i) {
        ui::GridViewRecord linha = cxGridDBTVMDFe->ViewData.Records(i);
        // Group headers and numbers no longer present in the dataset are skipped, so Edit never
        // falls on a row that was not just located.
        if (!linha.IsData() || !Q_MDFe.Locate(QStringLiteral("NUMERO_MDFE"), linha.Values(numero).toString())) continue;
        Q_MDFe.Edit();
        Q_MDFe.FieldByName(QStringLiteral("SEL"))->SetAsInteger(valor);
        Q_MDFe.Post();
    }
}

// Unlike marcarTodosMDFe, this must not reopen Q_MDFe: the current ticks live only in its rows and
// would be lost before they could be inverted.
void TF_eDoc::inverterSelecaoMDFe() {
    cxGridDBTVMDFe->ViewData.Expand(true);
    const int numero = cxGridDBTVMDFe->GetColumnByFieldName(QStringLiteral("NUMERO_MDFE"))->Index();
    for (int i = 0; i < cxGridDBTVMDFe->ViewData.RecordCount(); ++i) {
        ui::GridViewRecord linha = cxGridDBTVMDFe->ViewData.Records(i);
        if (!linha.IsData() || !Q_MDFe.Locate(QStringLiteral("NUMERO_MDFE"), linha.Values(numero).toString())) continue;
        const int atual = Q_MDFe.FieldByName(QStringLiteral("SEL"))->AsInteger();
        Q_MDFe.Edit();
        // A 1 becomes 0 and anything else becomes 1, so the field stays within the two values the
        // check box knows.
        Q_MDFe.FieldByName(QStringLiteral("SEL"))->SetAsInteger(atual == 1 ? 0 : 1);
        Q_MDFe.Post();
    }
}

// ---------------------------------------------------------------- e-mail

void TF_eDoc::verificaSelecaoReenviarEmailMDFe(data::Query& selecao) {
    // Only situations A and C may be mailed. An empty selection passes this test with an empty
    // list and is caught by the IsEmpty test below, so returning normally means at least one row
    // and all of them allowed.
    const QString lista = Recusados(selecao, {QStringLiteral("A"), QStringLiteral("C")});
    if (!lista.isEmpty())
        Avisa(QStringLiteral("Para a(s) mdfe(s) ") + lista +
              QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes "
                             "Autorizadas ou Canceladas! "));
    if (selecao.IsEmpty()) Avisa(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
}

// First() is required because the check has already walked the selection to its end. Standard
// exceptions are caught inside enviarEmailMDFe, so one failing manifest does not stop those after
// it.
void TF_eDoc::gerenciaReenvioEmailsMDFe(data::Query& selecao) {
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        enviarEmailMDFe(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                        selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
                        selecao.FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString());
}

// Sends one message per address and logs each step. The try block covers the whole loop: a failure
// at the second of three addresses leaves the third unsent, while the first has already gone out.
void TF_eDoc::enviarEmailMDFe(const QString& chave, double id_mdfe, const QString& numero) {
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        data::Query Q(&Data_Base(), QStringLiteral("Q_MDFeEmail"));
        // Gathers entities from four sources: recipients of the CT-es carried, recipients of the
        // notes carried, recipients typed on documents linked to neither, and the emitter. UNION
        // removes repeated entities and DISTINCT repeated addresses, so two entities sharing one
        // address cause a single message.
        Q.SQL().Add(QStringLiteral(
            "SELECT DISTINCT EM.EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL EM WHERE EM.TIPO_MAIL = 'FA' AND EM.ID_ENTIDADE IN ("
            "SELECT C.ID_ENTIDADE_DESTINATARIO FROM VELDA_FIS.MDFE_DOCUMENTO D JOIN VELDA_FIS.CTE C ON C.ID_CTE = D.ID_CTE "
            "WHERE D.ID_MDFE = :ID_MDFE UNION SELECT N.ID_ENTIDADE_DEST FROM VELDA_FIS.MDFE_DOCUMENTO D JOIN "
            "VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL WHERE D.ID_MDFE = :ID_MDFE UNION SELECT "
            "D.ID_ENTIDADE_DESTINATARIO FROM VELDA_FIS.MDFE_DOCUMENTO D WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND "
            "D.ID_NOTA_FISCAL IS NULL AND D.ID_ENTIDADE_DESTINATARIO IS NOT NULL UNION SELECT M.ID_ENTIDADE_EMITENTE FROM "
            "VELDA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE) ORDER BY EM.EMAIL"));
        Q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        Q.Open();
        // If no entity has an address of type FA the loop does not run, and the log ends at the
        // two lines above.
        for (; !Q.Eof(); Q.Next()) {
            const QString endereco = Q.FieldByName(QStringLiteral("EMAIL"))->AsString();
            // The keys are the field names the service is sent, so they must not be translated or
            // renamed. The copy fields go out empty rather than being left out.
            const QList<QPair<QString, QString>> campos = {
                {QStringLiteral("EmailDestinatario"), endereco},
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais")},
                {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos "
                                                         "Fiscais")},
                {QStringLiteral("AnexaPDF"), QStringLiteral("1")}};
            exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            const QString retorno = enviaFormularioManager(QStringLiteral("/ManagerAPIWeb/mdfe/email"), campos);
            exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            // Must come before the green line: if it throws on the reply, the success message is
            // skipped and the handler below logs the error in red.
            validaException(retorno);
            // A reply of "OK,Enviado" for manifest 102 is logged as "Enviado! MDFe: 102 !
            // Destinatário :" plus the address. The copy is needed because remove() changes the
            // string in place and retorno is const.
            exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! MDFe: ") + numero +
                          QStringLiteral(" ! Destinatário :") + endereco,
                      ui::clGreen);
        }
    } catch (const std::exception& e) {
        // The exception ends here, so the buttons are enabled again at this point; the normal path
        // does not touch their state.
        habilitarBotoes(true, true);
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// Same rule as for e-mail: every row must be in situation A or C and there must be at least one.
// The selection is left past its last row on return.
void TF_eDoc::verificaSelecaoExportaXMLMDFe(data::Query& selecao) {
    const QString lista = Recusados(selecao, {QStringLiteral("A"), QStringLiteral("C")});
    if (!lista.isEmpty())
        Avisa(QStringLiteral("O(s) MDFe(s) ") + lista +
              QStringLiteral(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                             "Autorizados ou Cancelados! "));
    if (selecao.IsEmpty()) Avisa(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
}

// ---------------------------------------------------------------- observations

void TF_eDoc::btnObservacaoMDFeClick(ui::Component&) {
    // Rebuilds the key 1 selection from the ticks, so the row highlighted in the grid plays no
    // part.
    data::Query* selecao = selecionarMDFe();
    verificaSelecaoObservacaoMDFe(*selecao);
    // The check leaves the cursor at the end, so without this the ID below would not come from a
    // row reached on purpose. Only the first selected manifest is opened, however many are ticked.
    selecao->First();
    Q_Observacoes.Close();
    Q_Observacoes.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsFloat());
    Q_Observacoes.Open();
    // Places the cursor on the observation of type mdf. The result is not tested: with no such row
    // the dialog still opens, and it is told the type separately.
    Q_Observacoes.Locate(QStringLiteral("TIPO"), QStringLiteral("mdf"));
    // The dialog lives on the stack and borrows the form, its data source and its database.
    // ShowModal blocks until it closes, so these outlast it.
    TF_eDocObservacao dialogo(this);
    dialogo.prc_set_situacaoDocumento(selecao->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString());
    dialogo.prc_set_tipoObservacao(QStringLiteral("mdf"));
    dialogo.prc_set_database(Q_Observacoes.GetDatabase());
    dialogo.prc_set_dsObservacoes(&DS_Observacoes);
    dialogo.prc_set_telaEdoc(this);
    dialogo.ShowModal();
}

// Every selected manifest must be in situation D, even though only the first is edited. The first
// row that breaks the rule aborts, so the message names no numbers.
void TF_eDoc::verificaSelecaoObservacaoMDFe(data::Query& selecao) {
    if (selecao.IsEmpty()) Avisa(QStringLiteral("Selecione um mdfe para prosseguir!"));
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (selecao.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("D"))
            Avisa(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
}

// ---------------------------------------------------------------- loading list and trip

void TF_eDoc::verificarMDFeViagem(double sequencial_romaneio, double id_cte_viagem) {
    // A first look before Q_MDFe is disturbed: when no manifest matches the list or trip, the rows
    // and ticks already on the tab are left alone.
    Q_VerificaFatVia_MDFe.Close();
    Q_VerificaFatVia_MDFe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
    Q_VerificaFatVia_MDFe.ParamByName(QStringLiteral("ID_CTE_VIAGEM"))->SetAsFloat(id_cte_viagem);
    Q_VerificaFatVia_MDFe.Open();
    if (!Q_VerificaFatVia_MDFe.IsEmpty()) habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
}

// Switches the tab to the manifests of one loading list or trip, discarding the ticks of the
// former rows.
void TF_eDoc::habilitaEdocViagem(double sequencial_romaneio, double id_cte_viagem) {
    Q_MDFe.Close();
    // Replaces the text for good, so later reopenings, such as the one in marcarTodosMDFe, read
    // this list and no longer key 16. It has to precede the parameters, which belong to the new
    // text. The grid needs no change because both statements return the same columns.
    Q_MDFe.SQL().SetText(Q_MDFeRomaneioViagem.SQL().Text());
    Q_MDFe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
    Q_MDFe.ParamByName(QStringLiteral("ID_CTE_VIAGEM"))->SetAsFloat(id_cte_viagem);
    Q_MDFe.Open();
    // Only ever shows the tab. The test is needed because the manifests found by the earlier check
    // may all fail the closing filter.
    if (!Q_MDFe.IsEmpty()) TabSheetMDFe->SetTabVisible(true);
}

// Fires on each move in the trip list and loads a trip's manifests only when the trip has really
// changed. While the loading list tab is visible, trips do not drive the MDF-e tab.
void TF_eDoc::Q_ViagemAfterScroll(data::Dataset& dataset) {
    if (tabVisivel(TabSheetRomaneio)) return;
    const data::Field* campo = dataset.FindField(QStringLiteral("ID_CTE_VIAGEM"));
    if (!campo) return;
    const double viagem = campo->AsFloat();
    // Scroll events that stay on the same trip stop here; otherwise each would reopen Q_MDFe and
    // lose the ticks. Exact comparison of doubles works because both sides come from the same
    // field.
    if (viagem == v_sequencial_viagem_selecionada) return;
    v_sequencial_viagem_selecionada = viagem;
    // Zero takes the place of the loading list: unless a ROMANEIO row numbered 0 exists, the
    // subquery yields null, that half of the OR is not true, and the trip alone decides.
    verificarMDFeViagem(0, viagem);
}
