// TF_eDoc, CT-e and trip tabs: the CT-e the caller listed (key 15) or the CT-e of its trips (key 14), the
// ticks that make the selection (key 1) every CT-e operation works on, the buttons that follow the kind of
// the last ticked CT-e, undoing a CT-e's invoicing and its observations.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_Inutilizacao_CTe.h"
#include "edoc/dialogs/U_Inutilizacao_eDoc.h"
#include "edoc/dialogs/U_eDocObservacao.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/cte/U_eDoc_CTe_Pedido.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The columns both tabs show, from the CT-e row C, its category T, its issuer E and its first insurance
// row of the company's own policy S.
const char* const kColunasCTe =
    "CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(T.DOCUMENTO_MANUAL, 0) <> 1 THEN 1 ELSE 0 END SEL, "
    "C.MODELO, C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, "
    "SUBSTR(VELDA_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA, "
    "SUBSTR(VELDA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO, "
    "DECODE(C.TIPO_CTE, 0, 'Normal', 1, 'Complemento de Valores', 2, 'Anulação de Valores', 3, 'Substitutivo') "
    "DESCRICAO_TIPO_CTE, C.ID_CATEGORIA_CTE, S.NUMERO_AVERBACAO, "
    "DECODE(S.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc') SITUACAO_AVERBACAO, "
    "C.ID_ENTIDADE_DESTINATARIO, C.DESTINATARIO_RAZAO_SOCIAL, C.DATA_EMISSAO, C.VALOR_TOTAL_CARGA, "
    "NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL, C.USUARIO_CRIACAO, C.FORMA_EMISSAO, "
    "VELDA.SO_NUMERO(E.CPF_CNPJ) CNPJ, E.RAZAO_SOCIAL NOME, C.CODIGO_EMPRESA, C.SITUACAO, NVL(T.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL, "
    "C.ID_CTE ID_NOTA_FISCAL, C.ID_CTE, C.CHAVE_ACESSO";

// Every join is a LEFT JOIN, so a CT-e with no category, issuer or insurance still gets its row,
// with those columns null. The MIN subquery picks one insurance row per CT-e: with rows 10 and 14
// for the same CT-e only 10 joins, while a plain join on ID_CTE would list that CT-e twice in the
// grid. The text relies on the aliases C, T, E and S that kColunasCTe uses, so the two are changed
// together.
const char* const kJuncoesCTe =
    " LEFT JOIN VELDA_FIS.CATEGORIA_CTE T ON T.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE"
    " LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_EMITENTE"
    " LEFT JOIN VELDA_FIS.CTE_SEGURO S ON S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM VELDA_FIS.CTE_SEGURO S2"
    " WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)";

// The trip orders holding the sale notes of a loading list.
const char* const kPedidosDoRomaneio =
    " FROM VELDA_FIS.CTE_VIAGEM_PEDIDO VP JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
    "VP.SEQUENCIAL_NOTA_SAIDA JOIN VELDA_FIS.CTE C ON ";

// Makes a button on one of the tab panels; the caller only picks the left edge and sets OnClick
// afterwards. With the fixed width of 128 and a gap of 4, buttons side by side start at 8, 140 and
// 272. A wider button needs those positions moved too.
ui::SpeedButton* BotaoAba(ui::Form* form, ui::Control* pai, const char* nome, const QString& titulo, int x) {
    auto* b = new ui::SpeedButton(form, QString::fromLatin1(nome), pai);
    b->SetCaption(titulo);
    // Wide enough for "Desfazer Manifestação" in our font.
    b->SetBounds(x, 4, 128, 25);
    return b;
}

}  // namespace

// Runs once per screen, before any of these queries is opened: the SQL is added to what the query
// already holds, so a second call would append a second SELECT to the first. The grids are built
// after the SQL, and the tick handlers after the grids, because the view pointers they use are set
// while the grids are built.
void TF_eDoc::montaAbasCTe() {
    // A listed CT-e shows only when FECHADO is 1. ID_CTE_VIAGEM and LINHA_DIGITAVEL are blank
    // placeholders, so a reader of the row finds those fields here as well, but with no trip
    // number in them.
    Q_Cte.SQL().Add(QStringLiteral("SELECT ") + QString::fromLatin1(kColunasCTe) +
                    QStringLiteral(", ' ' ID_CTE_VIAGEM, ' ' LINHA_DIGITAVEL, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) "
                                   "CTE_IMPORTADO_TERCEIRO, C.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(C.DATA_AUTORIZACAO, "
                                   "'dd/mm/yyyy HH24:MI:SS') PROTOCOLO, C.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || "
                                   "TO_CHAR(C.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO_CANCELAMENTO "
                                   "FROM VELDA_FIS.CTE C") +
                    QString::fromLatin1(kJuncoesCTe) +
                    QStringLiteral(" WHERE C.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 15) AND "
                                   "C.FECHADO = 1 ORDER BY C.NUMERO_DOCUMENTO"));
    // A CT-e is a trip's through its trip order, or through a trip order naming it; the trip's issuer
    // must be the CT-e's.
    Q_Viagem.SQL().Add(QStringLiteral("SELECT ") + QString::fromLatin1(kColunasCTe) +
                       QStringLiteral(", V.ID_CTE_VIAGEM FROM VELDA_FIS.CTE_VIAGEM V JOIN VELDA_FIS.CTE C ON "
                                      "(C.ID_CTE_VIAGEM_PEDIDO IN (SELECT VP.ID_CTE_VIAGEM_PEDIDO FROM "
                                      "VELDA_FIS.CTE_VIAGEM_PEDIDO VP WHERE VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM) OR "
                                      "(NOT EXISTS (SELECT 1 FROM VELDA_FIS.CTE_VIAGEM_PEDIDO VP WHERE "
                                      "VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO) AND EXISTS (SELECT 1 FROM "
                                      "VELDA_FIS.CTE_VIAGEM_PEDIDO VP WHERE VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM AND "
                                      "VP.ID_CTE = C.ID_CTE)))") +
                       QString::fromLatin1(kJuncoesCTe) +
                       QStringLiteral(" JOIN VELDA_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_ENTIDADE_EMITENTE "
                                      "WHERE V.ID_CTE_VIAGEM IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14) "
                                      "AND C.FECHADO = 1 AND EV.CPF_CNPJ = E.CPF_CNPJ "
                                      "ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO"));
    // The CT-e of the trip orders holding the loading list's sale notes, whatever their closing; the
    // trip's issuer must be the CT-e's.
    Q_ViagemCteNfe.SQL().Add(QStringLiteral("SELECT DISTINCT ") + QString::fromLatin1(kColunasCTe) +
                             QStringLiteral(", VP.ID_CTE_VIAGEM") + QString::fromLatin1(kPedidosDoRomaneio) +
                             QString::fromLatin1(kCTeDoPedidoViagem) + QString::fromLatin1(kJuncoesCTe) +
                             QStringLiteral(" JOIN VELDA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM "
                                            "JOIN VELDA_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_ENTIDADE_EMITENTE "
                                            "WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND EV.CPF_CNPJ = "
                                            "E.CPF_CNPJ ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO"));
    // Tells whether a loading list has CT-e on trips, and on which ones. kPedidosDoRomaneio ends
    // in an open ON that kCTeDoPedidoViagem completes, so the two must stay next to each other.
    // DISTINCT folds the many notes of one trip into one row, and the ordering puts the lowest
    // trip id first, the one verificarViagemRomaneio takes.
    Q_VerificaFat_NFe_CTe.SQL().Add(QStringLiteral("SELECT DISTINCT VP.ID_CTE_VIAGEM") +
                                    QString::fromLatin1(kPedidosDoRomaneio) + QString::fromLatin1(kCTeDoPedidoViagem) +
                                    QStringLiteral(" WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
                                                   "ORDER BY VP.ID_CTE_VIAGEM"));
    // Reads back the selection from key 1, so it shows only what was inserted before it was opened
    // and has to be reopened after each change of the ticks. The rows come in document number
    // order, not in the order of ticking. ID_CTE is also returned as ID_NOTA_FISCAL, the same
    // value under both names.
    Q_CTeSelecionado.SQL().Add(QStringLiteral(
        "SELECT C.ID_CTE, C.SERIE, C.ESPECIE, C.NUMERO_DOCUMENTO, C.SITUACAO, C.CHAVE_ACESSO, C.FECHADO, C.FORMA_EMISSAO, "
        "C.TOMADOR_PAPEL, C.CODIGO_EMPRESA, C.ID_ENTIDADE_REMETENTE, C.REMETENTE_RAZAO_SOCIAL NOME_REMETENTE, "
        "C.ID_ENTIDADE_EXPEDIDOR, C.EXPEDIDOR_RAZAO_SOCIAL NOME_EXPEDIDOR, C.ID_ENTIDADE_RECEBEDOR, "
        "C.RECEBEDOR_RAZAO_SOCIAL NOME_RECEBEDOR, C.ID_ENTIDADE_DESTINATARIO, C.DESTINATARIO_RAZAO_SOCIAL "
        "NOME_DESTINATARIO, C.ID_ENTIDADE_TOMADOR ID_ENTIDADE_OUTROS, C.TOMADOR_RAZAO_SOCIAL NOME_OUTROS, "
        "NVL(T.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO, "
        "NVL(T.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) DOCUMENTO_EMITIDO_FORA_SISTEMA, C.ID_CTE ID_NOTA_FISCAL, "
        // A letter of the CT-e printed for real at least once.
        "CASE WHEN EXISTS (SELECT 1 FROM VELDA_FIS.CTE_CARTA_FRETE F JOIN VELDA_FIS.CTE_CARTA_FRETE_EMISSAO E "
        "ON E.ID_CTE_CARTA_FRETE = F.SEQUENCIAL_CARTA_FRETE WHERE F.ID_CTE = C.ID_CTE) THEN 1 ELSE 0 END IMPRESSA "
        "FROM VELDA_FIS.CTE C LEFT JOIN VELDA_FIS.CATEGORIA_CTE T ON T.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE "
        "WHERE C.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY C.NUMERO_DOCUMENTO"));
    // The ticks are the screen's own: the tab queries keep them in their rows.
    Q_Cte.SetCachedUpdates(true);
    Q_Viagem.SetCachedUpdates(true);

    // Describes one grid column. The pointers refer to string literals, so copying the struct
    // between vectors is fine. campo is plain ASCII and is read as Latin-1; titulo holds accents
    // and has to be read as UTF-8.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    // Builds one tab's grid and hands back two things: the grid as the result and its view through
    // the reference argument. Both tabs share this code, so a column added here needs its field in
    // the SELECT of each tab, including Q_ViagemCteNfe, which later takes the place of the trip
    // query.
    auto grade = [this](const char* nome, const char* visao, ui::TabSheet* aba, data::DataSource* ds, bool viagem,
                        ui::GridTableView*& view) {
        auto* g = new ui::cxGrid(this, QString::fromLatin1(nome), aba);
        g->SetAlign(ui::alClient);
        view = new ui::GridTableView(this, QString::fromLatin1(visao));
        view->OptionsView.GroupByBox = false;
        std::vector<Coluna> colunas = {{"SEL", "", 24, true},
                                       {"MODELO", "Mod.", 40, true},
                                       {"ESPECIE", "Esp.", 40, true},
                                       {"SERIE", "Série", 40, true},
                                       {"NUMERO_DOCUMENTO", "Documento", 70, true},
                                       {"SITUACAO_NOTA", "Situação", 100, true},
                                       {"MODO", "Modo", 80, true}};
        // The trip number goes after the seven common columns, which is why the list is built in
        // two steps. The CT-e tab ends up with 18 columns and the trip tab with 19.
        if (viagem) colunas.push_back({"ID_CTE_VIAGEM", "Viagem", 60, true});
        // The first of these columns differs by tab: the category on the trip tab, the CT-e type
        // on the other. ID_CTE is hidden but can't be dropped, since InsereMarcados finds the id
        // of a ticked row through that column.
        for (const Coluna& c : std::vector<Coluna>{{viagem ? "ID_CATEGORIA_CTE" : "DESCRICAO_TIPO_CTE",
                                                    viagem ? "Categoria" : "Tipo CTe", 90, true},
                                                   {"NUMERO_AVERBACAO", "Averbação", 90, true},
                                                   {"SITUACAO_AVERBACAO", "Sit. Averbação", 70, true},
                                                   {"ID_ENTIDADE_DESTINATARIO", "Destinatário", 70, true},
                                                   {"DESTINATARIO_RAZAO_SOCIAL", "Nome", 200, true},
                                                   {"DATA_EMISSAO", "Emissão", 80, true},
                                                   {"VALOR_PRESTACAO_SERVICO_TOTAL", "Valor Total", 90, true},
                                                   {"USUARIO_CRIACAO", "Usuário", 80, true},
                                                   {"ID_NOTA_FISCAL", "ID_NOTA_FISCAL", 40, false},
                                                   {"ID_CTE", "ID_CTE", 40, false},
                                                   {"CHAVE_ACESSO", "Chave de Acesso", 290, true}})
            colunas.push_back(c);
        for (const Coluna& c : colunas) {
            // The view's name is put before the field's, as in cxGridDBTViagemSEL, because both
            // views have a column for the same field and the names must differ within the form.
            ui::GridColumn* col = view->CreateColumn(QString::fromLatin1(visao) + QString::fromLatin1(c.campo));
            col->DataBinding.FieldName = QString::fromLatin1(c.campo);
            col->Caption = QString::fromUtf8(c.titulo);
            col->Width = c.largura;
            col->Visible = c.visivel;
            col->Options.Editing = false;
            // Goes by the field name, so a later VALOR_ column gets the format by itself. 1234.5
            // is shown with a thousands separator and two decimals.
            if (QByteArray(c.campo).startsWith("VALOR_")) col->Properties.DisplayFormat = QStringLiteral("#,0.00");
        }
        // SEL is the one column the user can edit; the loop above turned editing off for all of
        // them and it is turned back on here. The checked value 1 is what the CASE in kColunasCTe
        // produces and what InsereMarcados and the undo loop compare with, so the three have to
        // agree.
        ui::GridColumn* marca = view->GetColumnByFieldName(QStringLiteral("SEL"));
        marca->Properties.Kind = ui::GridColumnKind::CheckBox;
        marca->Properties.ValueChecked = 1;
        marca->Properties.ValueUnchecked = 0;
        // Puts the tick into the row at the click instead of when the cell is left. The change
        // handler rebuilds the selection from the rows at once and would otherwise read the value
        // from before the click.
        marca->Properties.ImmediatePost = true;
        marca->Options.Editing = true;
        view->OptionsSelection.MultiSelect = true;
        view->DataController.SetDataSource(ds);
        g->Levels()->Add(QString::fromLatin1(nome) + QStringLiteral("Level1"))->SetGridView(view);
        return g;
    };
    cxGridCTeAvulso = grade("cxGridCTeAvulso", "cxGridDBTCTeAvulso", TabSheetCTe, &DS_Cte, false, cxGridDBTCTeAvulso);
    cxGridViagem = grade("cxGridViagem", "cxGridDBTViagem", TabSheetViagem, &DS_Viagem, true, cxGridDBTViagem);
    // The handler gets no row: it rereads the whole grid. Only SEL has one, so no other column can
    // change the selection.
    cxGridDBTCTeAvulso->GetColumnByFieldName(QStringLiteral("SEL"))->Properties.OnEditValueChanged =
        [this](ui::GridColumnCore*) { cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(*cxGridDBTCTeAvulso); };
    cxGridDBTViagem->GetColumnByFieldName(QStringLiteral("SEL"))->Properties.OnEditValueChanged =
        [this](ui::GridColumnCore*) { cxGridDBTViagemSelPropertiesEditValueChanged(*cxGridDBTViagem); };

    // The panel keeps the bottom edge and the grid, aligned to the client area, takes the rest.
    // Its height of 33 leaves 4 above and 4 below a button 25 high.
    auto* pnlCTe = new ui::Panel(this, QStringLiteral("pnlBotoesCTe"), TabSheetCTe);
    pnlCTe->SetAlign(ui::alBottom);
    pnlCTe->SetHeight(33);
    btnAverbarSeguro = BotaoAba(this, pnlCTe, "btnAverbarSeguro", QStringLiteral("Averbar Seguro"), 8);
    auto* pnlViagem = new ui::Panel(this, QStringLiteral("pnlBotoesViagem"), TabSheetViagem);
    pnlViagem->SetAlign(ui::alBottom);
    pnlViagem->SetHeight(33);
    btnDesfazerFaturamentoCTe =
        BotaoAba(this, pnlViagem, "btnDesfazerFaturamentoCTe", QStringLiteral("Desfazer Manifestação"), 8);
    btnObservacoesViagem = BotaoAba(this, pnlViagem, "btnObservacoesViagem", QStringLiteral("Observações"), 140);
    btnAverbarSeguroViagem = BotaoAba(this, pnlViagem, "btnAverbarSeguroViagem", QStringLiteral("Averbar Seguro"), 272);
    // The insurance buttons of both tabs share one handler.
    btnAverbarSeguro->OnClick = [this](ui::Component& s) { btnAverbarSeguroClick(s); };
    btnAverbarSeguroViagem->OnClick = [this](ui::Component& s) { btnAverbarSeguroClick(s); };
    btnDesfazerFaturamentoCTe->OnClick = [this](ui::Component& s) { btnDesfazerFaturamentoCTeClick(s); };
    btnObservacoesViagem->OnClick = [this](ui::Component& s) { btnObservacoesViagemClick(s); };
    // btnInutiliza is not made here, only given its action. The progress text is cleared first so
    // that messages of an earlier operation don't stay under the new one.
    btnInutiliza->OnClick = [this](ui::Component&) {
        RichProgresso->Clear();
        inutilizarFacade();
    };
}

// Both entry points: the tab, the query and the manager of the first CT-e's issuer; then the modal screen.
void TF_eDoc::abreAbaCTe(bool viagem) {
    // The other document tabs are hidden so that one tab is left. The visibility set here does
    // more than change the look: selecionarCTe and the undo button ask tabVisivel which grid and
    // query to work on.
    for (ui::TabSheet* t : {TabSheetMDFe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetNFe, TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetCTe->SetTabVisible(!viagem);
    TabSheetViagem->SetTabVisible(viagem);
    PageControl1->SetActivePage(viagem ? TabSheetViagem : TabSheetCTe);
    btnExportaRomaneioExcel->SetVisible(false);
    // The loading-list and purchase-order tabs' own buttons.
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnTermoCompromisso, btnObservacoesRomaneio,
                                                            btnObservacoesCompraGado, btnDesfazer})
        b->SetVisible(false);
    Panel1->SetVisible(true);
    btnDocumentos->SetVisible(true);
    BtnCertificados->SetVisible(false);
    btnComprovante->SetVisible(false);
    LblDanfeDacte->SetCaption(QStringLiteral("DACTE"));

    // The caller's ids must be in VELDA.CLAUSULA_IN before this, under key 14 for trips or 15 for
    // CT-e, as the query filters on them when it opens. Closing first makes a second call read the
    // new list instead of keeping the old rows.
    data::Query& Q = viagem ? Q_Viagem : Q_Cte;
    Q.Close();
    Q.Open();
    // With no rows there is no issuer to set the manager up for, so the user gets the warning and
    // the modal screen is not shown.
    if (Q.IsEmpty()) {
        ui::MessageDlg(viagem ? QStringLiteral("Nenhum documento eletrônico a ser gerenciado")
                              : QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // Right after Open the current row is the first: the lowest document number on the CT-e tab,
    // or the first by ESPECIE, SERIE and number on the trip tab. CNPJ has passed through SO_NUMERO
    // in the SELECT. This has to stay before anything that moves the cursor.
    configurarConexaoManager(Q.FieldByName(QStringLiteral("CNPJ"))->Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    if (!Q_Parametros.IsEmpty())
        carregarMotivosContingencia(Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    carregarModosCTe();
    ShowModal();
}

// Expects the CT-e ids under key 15 and returns when the modal screen closes, or at once when the
// list gives no rows.
void TF_eDoc::gerenciarCTe() {
    abreAbaCTe(false);
}

// Expects trip ids, not CT-e ids, under key 14; otherwise it runs like gerenciarCTe.
void TF_eDoc::gerenciarViagem() {
    abreAbaCTe(true);
}

// Rebuilds key 1 from the ticks of the visible tab and returns the rows to work on, empty when
// nothing is ticked. The order matters: clear, insert, then reopen, since the query would
// otherwise show the earlier selection. The result points to the screen's own query, so the caller
// must not delete it, and the next call or tick reopens it and resets its cursor.
data::Query* TF_eDoc::selecionarCTe() {
    LimpaClausulaIn(1);
    if (tabVisivel(TabSheetCTe))
        selecionarCTeAvulso();
    else
        selecionarCTeViagem();
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

namespace {

// The ticked rows of a grid, read through the grid as the user sees it.
void InsereMarcados(ui::GridTableView* grade) {
    // Rows inside a collapsed group are not among the view's records. Without expanding, a ticked
    // CT-e in a closed group would be left out of the selection.
    grade->ViewData.Expand(true);
    const int sel = grade->GetColumnByFieldName(QStringLiteral("SEL"))->Index();
    const int id = grade->GetColumnByFieldName(QStringLiteral("ID_CTE"))->Index();
    for (int i = 0; i < grade->ViewData.RecordCount(); ++i) {
        ui::GridViewRecord linha = grade->ViewData.Records(i);
        // Group header rows are records too but hold no CT-e, hence the IsData test. A CT-e shown
        // under two trips may be ticked twice; Q_CTeSelecionado filters with IN, so it still
        // returns it once.
        if (linha.IsData() && linha.Values(sel).toInt() == 1)
            InsereClausulaIn(1, linha.Values(id).toString().toDouble());
    }
    // The selection is the session's own: committed at once, kept for the lists read from it.
    Data_Base().CommitAtOnce();
}

}  // namespace

void TF_eDoc::selecionarCTeAvulso() {
    InsereMarcados(cxGridDBTCTeAvulso);
}

void TF_eDoc::selecionarCTeViagem() {
    InsereMarcados(cxGridDBTViagem);
}

// Clears before inserting because InsereMarcados only adds. Unticking one of three rows must leave
// two ids under key 1, and that works only if the set is built again from nothing.
void TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(ui::Component&) {
    LimpaClausulaIn(1);
    selecionarCTeAvulso();
    habilitaBotoesEspecieCTe();
}

// Same sequence for the trip grid. It reads that grid directly instead of asking which tab is
// visible, as the tick can only have come from there.
void TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged(ui::Component&) {
    LimpaClausulaIn(1);
    selecionarCTeViagem();
    habilitaBotoesEspecieCTe();
}

// The last ticked CT-e decides: a CT-e enables every action, a paper bill of lading only printing.
void TF_eDoc::habilitaBotoesEspecieCTe() {
    // The handlers have just rewritten key 1, so the query is reopened to see it. As it is ordered
    // by NUMERO_DOCUMENTO, the row that decides is the highest number: with 101 and 205 ticked it
    // is 205, whichever was ticked last.
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    Q_CTeSelecionado.Last();
    const QString especie =
        Q_CTeSelecionado.IsEmpty() ? QString() : Q_CTeSelecionado.FieldByName(QStringLiteral("ESPECIE"))->AsString();
    if (especie == QLatin1String("CTe")) {
        habilitarBotoes(true, true);
        btnDocumentos->SetEnabled(true);
        BtnCertificados->SetEnabled(true);
    } else if (especie == QLatin1String("CT")) {
        // Everything is switched off first and printing and preview are then switched on again; in
        // the other order the general call could undo them.
        habilitarBotoes(false, false);
        btnImprime->SetEnabled(true);
        btnPreview->SetEnabled(true);
        btnDocumentos->SetEnabled(false);
        BtnCertificados->SetEnabled(false);
        btnTermoCompromisso->SetVisible(false);
    } else {
        // Reached with nothing ticked, where especie is an empty string, and for any ESPECIE other
        // than the two above.
        habilitarBotoes(false, false);
        btnDocumentos->SetEnabled(false);
        BtnCertificados->SetEnabled(false);
    }
    // Stays after the branches so that it adds to their result. A deciding row with ESPECIE CT and
    // this flag at 1 ends with print, preview and cancel enabled. The IsEmpty test comes first
    // because there is no row to read the flag from when nothing is ticked.
    if (!Q_CTeSelecionado.IsEmpty() &&
        Q_CTeSelecionado.FieldByName(QStringLiteral("DOCUMENTO_EMITIDO_FORA_SISTEMA"))->AsInteger() == 1)
        btnCancela->SetEnabled(true);
}

void TF_eDoc::btnDesfazerFaturamentoCTeClick(ui::Component&) {
    // Permission, selection and confirmation all come before anything is changed. Abort ends the
    // click by a silent exception, so nothing below runs when the user answers no.
    VerificaPermissaoCTe();
    verificaSelecaoFaturamento(*selecionarCTe());
    if (ui::MessageDlg(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        rtl::Abort();
    // Keeps the user from starting another operation during the processing; both ways out below
    // switch the buttons on again.
    habilitarBotoes(false, false);
    data::Query& Q = tabVisivel(TabSheetViagem) ? Q_Viagem : Q_Cte;
    // The trip id goes with each CT-e to the procedure. It is 0 on the CT-e tab, whose rows carry
    // a blank in place of a trip, and when the trip query is closed or has no rows, since the
    // field can't be read then.
    const double viagem = tabVisivel(TabSheetViagem) && Q_Viagem.Active() && !Q_Viagem.IsEmpty()
                              ? Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsFloat()
                              : 0;
    // The ids are gathered before any of them is processed, so the walk through the rows is over
    // when the database calls begin. The ticks are read from the query's rows, where ImmediatePost
    // has put them.
    QList<double> ctes;
    for (Q.First(); !Q.Eof(); Q.Next())
        if (Q.FieldByName(QStringLiteral("SEL"))->AsInteger() == 1) ctes << Q.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
    // Each call commits its own CT-e, so there is no undoing the batch as a whole: if the third of
    // five fails, the first two stay processed and the last two are not tried. The handler gives
    // the buttons back, calls reselecionarCTe and rethrows, so the error still gets out and the
    // completion message is skipped.
    try {
        for (double id : ctes) desfazerFaturamentoCTe(viagem, id);
    } catch (const std::exception&) {
        habilitarBotoes(true, true);
        reselecionarCTe(Q_CTeSelecionado);
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, {ui::mbOK});
    // Reads the new situations. SEL is computed again by the SELECT, so the ticks made by hand are
    // gone and each row has its starting value: 1 for a CT-e in P or D that isn't a manual
    // document, 0 for the rest.
    Q.Close();
    Q.Open();
    habilitarBotoes(true, true);
}

// Which procedure runs depends on state left by verificarViagemRomaneio: if its query is still
// open with rows, the CT-e came from a loading list and id_viagem is not used. The COMMIT is
// inside the block, so a caller can't roll this back.
void TF_eDoc::desfazerFaturamentoCTe(double id_viagem, double id_cte) {
    const bool romaneio = Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty();
    data::Query Q(&Data_Base());
    if (romaneio) {
        Q.SQL().Add(QStringLiteral("BEGIN VELDA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(0, :ID_CTE); COMMIT; END;"));
    } else {
        Q.SQL().Add(QStringLiteral("BEGIN VELDA_FIS.PKG_CTE.DESFATURAR_CTE(:ID_VIAGEM, :ID_CTE); COMMIT; END;"));
        // Bound only in this branch, because the loading list's block has no ID_VIAGEM parameter.
        Q.ParamByName(QStringLiteral("ID_VIAGEM"))->SetAsFloat(id_viagem);
    }
    Q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    Q.ExecSQL();
}

void TF_eDoc::btnObservacoesViagemClick(ui::Component&) {
    data::Query* selecao = selecionarCTe();
    verificaSelecaoObservacaoCTe(*selecao);
    // The check has walked to the end of the selection, so the cursor must go back before a field
    // is read. Of several ticked CT-e, the observations opened are those of the lowest document
    // number.
    selecao->First();
    Q_Observacoes.Close();
    Q_Observacoes.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(selecao->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    Q_Observacoes.Open();
    // The dialog lives on the stack and is gone when the handler returns. It gets the situation,
    // the type, the database and the data source before ShowModal, while the selection and
    // Q_Observacoes are on the right row.
    TF_eDocObservacao dialogo(this);
    dialogo.prc_set_situacaoDocumento(selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString());
    dialogo.prc_set_tipoObservacao(Q_Observacoes.FieldByName(QStringLiteral("TIPO"))->AsString());
    dialogo.prc_set_database(&Data_Base());
    dialogo.prc_set_dsObservacoes(&DS_Observacoes);
    dialogo.prc_set_telaEdoc(this);
    dialogo.ShowModal();
}

// Passes only if something is selected and each CT-e is in situation D; the first that isn't stops
// the caller through Abort. On success the cursor is left past the last row.
void TF_eDoc::verificaSelecaoObservacaoCTe(data::Query& selecao) {
    if (selecao.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um conhecimento para prosseguir!"), ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("D")) {
            ui::MessageDlg(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em "
                                          "digitaçao!"),
                           ui::mtWarning, {ui::mbOK});
            rtl::Abort();
        }
}

// Gives 0 when the flag is null, the CT-e doesn't exist or it has no category, as the inner join
// then returns no row. The caller can't tell these cases apart.
double TF_eDoc::retornaDocumentoEmitidoForaSistema(double id_cte) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NVL(T.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FORA FROM VELDA_FIS.CTE C JOIN "
                               "VELDA_FIS.CATEGORIA_CTE T ON T.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE WHERE C.ID_CTE = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
    Q.Open();
    return Q.IsEmpty() ? 0 : Q.FieldByName(QStringLiteral("FORA"))->AsFloat();
}

// The voiding dialog of the kind shown, owned by the screen and released once closed; the NFS-e tab
// voids NFS-e numbers, the NF-e tabs NF-e numbers.
void TF_eDoc::inutilizarFacade() {
    // The first test that holds decides, and the last dialog serves what is left.
    // setarTipoInutilizacao gets 1 for NFS-e and 0 for NF-e, and must be called before the dialog
    // is shown.
    if (abaMDFeAtiva()) {
        ui::MessageDlg(QStringLiteral("Falta Desenvolver!"), ui::mtWarning, {ui::mbOK});
        return;
    }
    if (cteAtivo()) {
        TF_Inutilizacao_CTe dialogo(this);
        dialogo.ShowModal();
        return;
    }
    TF_Inutilizacao_eDoc dialogo(this);
    dialogo.setarTipoInutilizacao(nfseAtiva() ? 1 : 0);
    dialogo.ShowModal();
}

// ---------------------------------------------------------------- loading list to trip CT-e

void TF_eDoc::Q_RomaneioAfterScroll(data::Dataset& dataset) {
    // Runs whenever the cursor lands on a loading list. Refreshing or returning to the same row is
    // filtered out by the comparison, which saves the queries below. The new id is stored before
    // they run, so a scroll event raised meanwhile for the same list returns at once.
    const double romaneio = dataset.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    if (romaneio == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = romaneio;
    verificarViagemRomaneio(romaneio);
    verificarMDFeViagem(romaneio, 0);
}

// Leaves Q_VerificaFat_NFe_CTe open on purpose: desfazerFaturamentoCTe looks at it later to choose
// its procedure. With trips 12 and 15 on the list, v_id_viagem_romaneio becomes 12.
void TF_eDoc::verificarViagemRomaneio(double sequencial_romaneio) {
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe.Open();
    if (Q_VerificaFat_NFe_CTe.IsEmpty()) return;
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsFloat();
    // Records which loading list v_id_viagem_romaneio belongs to. The two are set together, and a
    // list with no trip returns above without touching either, so the trip id is meaningful only
    // along with this one.
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

// Replaces the trip query's text, so from here on Q_Viagem lists by loading list and no longer by
// key 14; a later Close and Open, as after undoing, repeats the same list. The text must be set
// before the parameter, which exists only in the new SQL. The grid keeps working because both
// texts return kColunasCTe and ID_CTE_VIAGEM.
void TF_eDoc::habilitaEdoc_Nfe_Cte(double sequencial_romaneio) {
    Q_Viagem.Close();
    Q_Viagem.SQL().SetText(Q_ViagemCteNfe.SQL().Text());
    Q_Viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
    Q_Viagem.Open();
    if (!Q_Viagem.IsEmpty()) TabSheetViagem->SetTabVisible(true);
}
