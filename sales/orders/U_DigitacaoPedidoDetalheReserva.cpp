/*
 * Loads, totals and deletes the reservations of one order item, and supplies the search and tick
 * behaviour its selection dialogs share. A derived dialog adds its columns and calls DefineSelecao
 * in its constructor; AbreSelecao then binds the product and opens the candidates, Marca or the
 * user sets SELECIONADO in the cached rows, and the derived dialog reads those ticks when it
 * reserves. Deletions are committed at once, but the open queries do not notice them, so Atualiza
 * has to run afterwards to bring grids and totals up to date.
 */
#include "sales/orders/U_DigitacaoPedidoDetalheReserva.h"

#include <cmath>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

// The mask pads to two digits: 5 shows as "05", 12 as "12" and 120 as "120".
QString TextoTotalReservaItem(double quantidade) {
    return rtl::FormatFloat(QStringLiteral("00"), TruncaDecimais(0, quantidade));
}

// Each side is cut to a whole number before the subtraction: 10.9 ordered and 3.5 reserved give 10
// - 3 = 7, shown as "07", not 7.4. A full or exceeded reservation, such as 5 - 8 = -3, shows a
// single "0".
QString TextoFaltamReserva(double quantidade, double totalReserva) {
    const double faltam = TruncaDecimais(0, quantidade) - TruncaDecimais(0, totalReserva);
    return faltam < 1 ? QStringLiteral("0") : rtl::FormatFloat(QStringLiteral("00"), faltam);
}

// The text has no ORDER BY, so a dialog can wrap it as a subquery and add its own tick column,
// search condition and ordering. A reserved pallet removes all its batches from the candidates,
// while a reserved box removes just that batch. In both cases a row with DATA_CANCELAMENTO filled
// no longer blocks.
QString SqlLotesReservaveis() {
    // The production date is the first one filled of printed, label and production date; with all
    // three null the comparison is not true and the batch drops out. TEMPO_INCUBACAO is divided by
    // 24 because Oracle subtracts days: 36 gives 1.5 days, and a null counts as no waiting time.
    // The address comes from the pallet and falls back to the batch; the joins are inner, so a
    // batch without a pallet or without any address is not offered.
    return QStringLiteral(
        "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.ID_PALLET, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE,\n"
        "       NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) DATA_PRODUCAO, L.DATA_VALIDADE,\n"
        "       C.ID_CAMARA, C.DESCRICAO DESCRICAO_CAMARA, E.ID_ENDERECO_ALMOXARIFADO,\n"
        "       E.DESCRICAO DESCRICAO_ENDERECO, PR.FORMA_MOVIMENTACAO\n"
        "  FROM VELDA_PCP.LOTE_ENTRADA L\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_PCP.PALLET P ON P.ID_PALLET = L.ID_PALLET\n"
        "  JOIN VELDA_MAT.ENDERECO_ALMOXARIFADO E\n"
        "    ON E.ID_ENDERECO_ALMOXARIFADO = NVL(P.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)\n"
        "  JOIN VELDA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
        "  JOIN VELDA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO\n"
        "  JOIN VELDA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
        " WHERE L.SEQUENCIAL_PRODUTO = :sequencial_produto\n"
        "   AND PR.PRINCIPAL = 1\n"
        "   AND NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) <=\n"
        "       SYSDATE - NVL(PR.TEMPO_INCUBACAO, 0) / 24\n"
        "   AND L.EXPEDIDO = 0\n"
        "   AND L.CANCELADO = 0\n"
        "   AND P.SITUACAO IN ('C', 'I')\n"
        "   AND C.NAO_DISPONIVEL_VENDA = 0\n"
        "   AND (PV.ID_CAMARA_SEPARACAO IS NULL OR C.ID_CAMARA <> PV.ID_CAMARA_SEPARACAO)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.LOTE_SEPARACAO_OCORRENCIA O\n"
        "                    WHERE O.ID_PALLET = L.ID_PALLET AND O.DATA_ESTORNO IS NULL)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_RESERVA_PALLET RP\n"
        "                    WHERE RP.ID_PALLET = L.ID_PALLET AND RP.DATA_CANCELAMENTO IS NULL)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_RESERVA_CAIXA RC\n"
        "                    WHERE RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA AND RC.DATA_CANCELAMENTO IS NULL)");
}

// ---- The item's reservations -------------------------------------------------------------------------------

TReservasItemPedido::TReservasItemPedido()
    : pallet_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ReservaPallet"))),
      caixa_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ReservaCaixa"))),
      reserva_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Reserva"))) {
    // The public pointers only borrow; the unique_ptr members own the queries, so nobody may
    // delete through these.
    Q_ReservaPallet = pallet_.get();
    Q_ReservaCaixa = caixa_.get();
    Q_Reserva = reserva_.get();
    // QUANTIDADE: what the pallet holds of the item's product, as its candidates count it.
    Q_ReservaPallet->SQL().SetText(QStringLiteral(
        "SELECT R.ID_ITEM_RESERVA_PALLET, R.SEQUENCIAL_ITEM_PEDIDO, R.ID_PALLET, R.DATA_RESERVA, R.USUARIO_RESERVA,\n"
        "       R.QUANTIDADE_RESERVADA, R.ID_LOTE_SEPARACAO_LEITURA, R.DATA_CANCELAMENTO, R.USUARIO_CANCELAMENTO,\n"
        "       C.DESCRICAO DESCRICAO_CAMARA, E.DESCRICAO DESCRICAO_ENDERECO,\n"
        "       (SELECT SUM(CASE WHEN PR.FORMA_MOVIMENTACAO = 'L' THEN L.QUANTIDADE ELSE 1 END)\n"
        "          FROM VELDA_PCP.LOTE_ENTRADA L\n"
        "          JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "         WHERE L.ID_PALLET = R.ID_PALLET AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) QUANTIDADE\n"
        "  FROM VELDA_VEN.ITEM_RESERVA_PALLET R\n"
        "  JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO\n"
        "  LEFT JOIN VELDA_PCP.PALLET P ON P.ID_PALLET = R.ID_PALLET\n"
        "  LEFT JOIN VELDA_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = P.ID_ENDERECO_ALMOXARIFADO\n"
        "  LEFT JOIN VELDA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
        " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
        " ORDER BY R.ID_ITEM_RESERVA_PALLET"));
    // The left joins keep a reservation in the list even when its batch, pallet or address is not
    // found; those columns are then empty. Cancelled reservations are listed too, though the total
    // below leaves them out.
    Q_ReservaCaixa->SQL().SetText(QStringLiteral(
        "SELECT R.ID_ITEM_RESERVA_CAIXA, R.SEQUENCIAL_ITEM_PEDIDO, R.ID_LOTE_ENTRADA, R.DATA_RESERVA, R.USUARIO_RESERVA,\n"
        "       R.ID_LOTE_SEPARACAO_LEITURA, R.DATA_CANCELAMENTO, R.USUARIO_CANCELAMENTO, L.ID_PALLET,\n"
        "       C.DESCRICAO DESCRICAO_CAMARA, E.DESCRICAO DESCRICAO_ENDERECO\n"
        "  FROM VELDA_VEN.ITEM_RESERVA_CAIXA R\n"
        "  LEFT JOIN VELDA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA\n"
        "  LEFT JOIN VELDA_PCP.PALLET P ON P.ID_PALLET = L.ID_PALLET\n"
        "  LEFT JOIN VELDA_MAT.ENDERECO_ALMOXARIFADO E\n"
        "    ON E.ID_ENDERECO_ALMOXARIFADO = NVL(P.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)\n"
        "  LEFT JOIN VELDA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
        " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
        " ORDER BY R.ID_ITEM_RESERVA_CAIXA"));
    // A cancelled reservation no longer holds its stock (the candidates offer it again), so it counts for nothing.
    Q_Reserva->SQL().SetText(QStringLiteral(
        "SELECT NVL((SELECT SUM(QUANTIDADE_RESERVADA) FROM VELDA_VEN.ITEM_RESERVA_PALLET\n"
        "             WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND DATA_CANCELAMENTO IS NULL), 0) +\n"
        "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_RESERVA_CAIXA\n"
        "         WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND DATA_CANCELAMENTO IS NULL) TOTAL_RESERVA\n"
        "  FROM DUAL"));
    // The sources are attached to closed queries; the first Atualiza opens them, once the item's
    // key is known.
    dsPallet_ = std::make_unique<data::DataSource>(Q_ReservaPallet, QStringLiteral("DSQ_ReservaPallet"));
    dsCaixa_ = std::make_unique<data::DataSource>(Q_ReservaCaixa, QStringLiteral("DSQ_ReservaCaixa"));
    DSQ_ReservaPallet = dsPallet_.get();
    DSQ_ReservaCaixa = dsCaixa_.get();
}

// The sources are declared after the queries and would be destroyed first anyway; the explicit
// resets keep that order even if the members are rearranged.
TReservasItemPedido::~TReservasItemPedido() {
    // The sources let go of their queries before these go.
    dsPallet_.reset();
    dsCaixa_.reset();
}

// A null key matches no reservation: both lists come back empty, and Q_Reserva still returns its
// single row from DUAL with 0.
void TReservasItemPedido::Atualiza(const QVariant& sequencialItemPedido, double quantidade, ui::Label* totalItem,
                                   ui::Label* faltam) {
    // One loop serves all three because each statement names its parameter SEQUENCIAL_ITEM_PEDIDO;
    // a renamed parameter in one of them would break it. Each is closed first so that reopening
    // fetches the rows for the new key.
    for (data::Query* q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(sequencialItemPedido);
        q->Open();
    }
    if (totalItem) totalItem->SetCaption(TextoTotalReservaItem(quantidade));
    // Has to follow the loop, since TotalReserva reads the Q_Reserva just reopened: 50 ordered and
    // 43 reserved give "07".
    if (faltam) faltam->SetCaption(TextoFaltamReserva(quantidade, TotalReserva()));
}

// Adds the reserved quantity of the live pallets and one for each live box: pallets with 30 and 10
// plus 3 boxes make 43. In the statement the pallet sum needs NVL because SUM over no rows is
// null, which would make the whole addition null; COUNT already gives 0.
double TReservasItemPedido::TotalReserva() const {
    if (!Q_Reserva->Active() || Q_Reserva->IsEmpty()) return 0;
    return Q_Reserva->FieldByName(QStringLiteral("TOTAL_RESERVA"))->AsFloat();
}

namespace {
// Deletes the current reservation of `q` by its key, at once, after the question.
bool excluiReserva(data::Query& q, const QString& pergunta, const QString& tabela, const QString& chave) {
    // Tested before the question, so the user is not asked about a row that does not exist.
    if (!q.Active() || q.IsEmpty()) return false;
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return false;
    data::Query exclui(&Data_Base());
    // Table and column names cannot be bound, so they are put into the text from the callers'
    // literals, and just the key value is a parameter. The key name serves twice, as column and as
    // parameter: WHERE ID_ITEM_RESERVA_CAIXA = :ID_ITEM_RESERVA_CAIXA.
    exclui.SQL().SetText(QStringLiteral("DELETE FROM %1 WHERE %2 = :%2").arg(tabela, chave));
    exclui.ParamByName(chave)->SetValue(q.FieldByName(chave)->Value());
    exclui.ExecSQL();
    // Reached only if the delete did not throw; a failure goes to the caller as an exception, not
    // as false.
    Data_Base().CommitAtOnce();
    return true;
}
}  // namespace

// The key is the reservation's own id, not ID_PALLET, so other reservation rows of the same
// pallet, such as cancelled ones, stay.
bool TReservasItemPedido::ExcluiPallet() {
    return excluiReserva(*Q_ReservaPallet, QStringLiteral("Deseja excluir o Pallet da reserva?"),
                         QStringLiteral("VELDA_VEN.ITEM_RESERVA_PALLET"), QStringLiteral("ID_ITEM_RESERVA_PALLET"));
}

// Removes the reservation row only; the batch itself in LOTE_ENTRADA is untouched.
bool TReservasItemPedido::ExcluiCaixa() {
    return excluiReserva(*Q_ReservaCaixa, QStringLiteral("Deseja excluir a Caixa da reserva?"),
                         QStringLiteral("VELDA_VEN.ITEM_RESERVA_CAIXA"), QStringLiteral("ID_ITEM_RESERVA_CAIXA"));
}

// ---- The selection dialogs' base ---------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheReservaSelecao::TF_DigitacaoPedidoDetalheReservaSelecao(ui::Component* owner,
                                                                                 const QString& name)
    : TF_DetailGrid5(owner, name) {
    SetClientWidth(800);
    SetClientHeight(420);
    // The base form's save button becomes the reserve button; the derived dialog gives it its
    // action by overriding B_GravaClick.
    B_Grava->SetCaption(QStringLiteral("&Reservar"));
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    Novo1->SetEnabled(false);
    // "&Reservar" is wider than "&Grava": the bar lines the two buttons up again at their new widths.
    ToolBar1->Arrange();

    pnlPesquisa = new ui::Panel(this, QStringLiteral("pnlPesquisa"), this);
    pnlPesquisa->SetAlign(ui::alTop);
    pnlPesquisa->SetHeight(34);
    pnlPesquisa->SetCaption(QString());
    btnSelecionarTodos = new ui::SpeedButton(this, QStringLiteral("btnSelecionarTodos"), pnlPesquisa);
    btnSelecionarTodos->SetCaption(QStringLiteral("Selecionar Todos"));
    btnSelecionarTodos->SetBounds(4, 4, 110, 25);
    btnDesmarcarTodos = new ui::SpeedButton(this, QStringLiteral("btnDesmarcarTodos"), pnlPesquisa);
    btnDesmarcarTodos->SetCaption(QStringLiteral("Desmarcar Todos"));
    btnDesmarcarTodos->SetBounds(118, 4, 110, 25);
    edtPesquisa = new ui::Edit(this, QStringLiteral("edtPesquisa"), pnlPesquisa);
    edtPesquisa->SetBounds(250, 6, 200, 21);
    btnPesquisar = new ui::SpeedButton(this, QStringLiteral("btnPesquisar"), pnlPesquisa);
    btnPesquisar->SetBounds(454, 4, 130, 25);

    cxGridSelecao = new ui::cxGrid(this, QStringLiteral("cxGridSelecao"), this);
    cxGridSelecao->SetAlign(ui::alClient);
    cxGridSelecaoDBTV = new ui::GridTableView(this, QStringLiteral("cxGridSelecaoDBTV"));
    cxGridSelecao->Levels()->Add(QStringLiteral("cxGridSelecaoLevel1"))->SetGridView(cxGridSelecaoDBTV);
    cxGridSelecaoDBTV->OptionsView.GroupByBox = false;
    // The rows are candidates from stock, so the user may neither add nor remove any; the tick is
    // the one thing to edit.
    cxGridSelecaoDBTV->OptionsData.Inserting = false;
    cxGridSelecaoDBTV->OptionsData.Deleting = false;
    cxGridSelecaoDBTV->Styles.StyleSheet = &DataModule_Library->Main_StyleRepository.Default;
    // The derived dialog's statement must deliver a SELECIONADO column holding 1 or 0, the two
    // values the check box knows.
    cxGridSelecaoDBTVSELECIONADO = Coluna(QStringLiteral("SELECIONADO"), QStringLiteral(" "), 30);
    cxGridSelecaoDBTVSELECIONADO->Properties.Kind = ui::GridColumnKind::CheckBox;
    cxGridSelecaoDBTVSELECIONADO->Properties.ValueChecked = 1;
    cxGridSelecaoDBTVSELECIONADO->Properties.ValueUnchecked = 0;
    // The tick reaches the row at once instead of when the cell is left, so a reservation started
    // right after the last click still finds it.
    cxGridSelecaoDBTVSELECIONADO->Properties.ImmediatePost = true;
    // Coluna creates every column locked; this one is opened again.
    cxGridSelecaoDBTVSELECIONADO->Options.Editing = true;

    selecao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Selecao"));
    Q_Selecao = selecao_.get();
    // The ticks stay in the rows: nothing is written from this query.
    Q_Selecao->SetCachedUpdates(true);
    dsSelecao_ = std::make_unique<data::DataSource>(Q_Selecao, QStringLiteral("DS_Selecao"));
    DS_Selecao = dsSelecao_.get();

    btnPesquisar->OnClick = [this](ui::Component& s) { btnPesquisarClick(s); };
    btnSelecionarTodos->OnClick = [this](ui::Component& s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](ui::Component& s) { btnDesmarcarTodosClick(s); };
    // Enter runs the same search as the button. The key is cleared so that nothing after this
    // handler acts on it.
    edtPesquisa->OnKeyPress = [this](ui::Control&, QChar& key) {
        if (key != QChar(u'\r')) return;
        key = QChar();
        btnPesquisarClick(*btnPesquisar);
    };
}

// The view lets go of the source before the source is destroyed, and the source goes before
// selecao_, the query it points to.
TF_DigitacaoPedidoDetalheReservaSelecao::~TF_DigitacaoPedidoDetalheReservaSelecao() {
    cxGridSelecaoDBTV->DataController.SetDataSource(nullptr);
    dsSelecao_.reset();
}

// The column's name is the view's name plus the field, for example cxGridSelecaoDBTVNUMERO_CAIXA,
// so a field should be added once per dialog.
ui::GridColumn* TF_DigitacaoPedidoDetalheReservaSelecao::Coluna(const QString& campo, const QString& titulo,
                                                                int largura) {
    auto* c = cxGridSelecaoDBTV->CreateColumn(QStringLiteral("cxGridSelecaoDBTV") + campo);
    c->Caption = titulo;
    c->DataBinding.FieldName = campo;
    c->Width = largura;
    c->Options.Editing = false;
    return c;
}

// Must run before AbreSelecao, which needs the parameter :sequencial_produto in the text. The
// pieces are kept apart so that each search rebuilds the statement from them; "chave" must be a
// column that identifies one row, because Marca locates by it.
void TF_DigitacaoPedidoDetalheReservaSelecao::DefineSelecao(const QString& sql, const QString& condicaoPesquisa,
                                                            const QString& ordem, const QString& chave) {
    sql_ = sql;
    condicao_ = condicaoPesquisa;
    ordem_ = ordem;
    chave_ = chave;
    Q_Selecao->SQL().SetText(sql_ + u'\n' + ordem_);
    cxGridSelecaoDBTV->DataController.SetDataSource(DS_Selecao);
}

// A cross-cast from the owning component to the interface it also implements. It gives null when
// there is no owner or the owner is not a TItemReserva, so callers must test it.
TItemReserva* TF_DigitacaoPedidoDetalheReservaSelecao::Item() const {
    return dynamic_cast<TItemReserva*>(Owner());
}

// The product is remembered for btnPesquisarClick, which reopens through here after changing the
// text.
void TF_DigitacaoPedidoDetalheReservaSelecao::AbreSelecao(const QVariant& sequencialProduto) {
    produto_ = sequencialProduto;
    Q_Selecao->Close();
    Q_Selecao->ParamByName(QStringLiteral("sequencial_produto"))->SetValue(produto_);
    Q_Selecao->Open();
}

// Reopening fetches the rows afresh, so ticks set before a search are lost. An empty or blank text
// brings back the full list.
void TF_DigitacaoPedidoDetalheReservaSelecao::btnPesquisarClick(ui::Component&) {
    const QString texto = edtPesquisa->Text().trimmed();
    Q_Selecao->Close();
    // The condition goes between statement and ordering, and :PESQUISA exists only when it is
    // included; hence the value is bound only for a non-empty text. Typing 12 binds %12%, which
    // finds 12 anywhere in the column.
    Q_Selecao->SQL().SetText(texto.isEmpty() ? sql_ + u'\n' + ordem_ : sql_ + u'\n' + condicao_ + u'\n' + ordem_);
    if (!texto.isEmpty())
        Q_Selecao->ParamByName(QStringLiteral("PESQUISA"))->SetAsString(u'%' + texto + u'%');
    AbreSelecao(produto_);
}

// Ticks or unticks just the rows that pass the grid's filter: with 200 candidates and 15 shown, 15
// change and 185 keep their state. The keys are collected before any edit, because a filter on the
// tick itself could change the shown rows during the loop.
void TF_DigitacaoPedidoDetalheReservaSelecao::Marca(int valor) {
    if (!Q_Selecao->Active() || Q_Selecao->IsEmpty()) return;
    // The rows the grid shows (its own filter applied), found among the candidates by their key.
    std::vector<QVariant> chaves;
    auto& dados = cxGridSelecaoDBTV->DataController;
    for (int i = 0; i < dados.FilteredRecordCount(); ++i)
        chaves.push_back(cxGridSelecaoDBTV->Core()->Rows()->Value(dados.FilteredRecordIndex(i), chave_));
    // The loop moves the query's cursor; this key brings the user back to the row they were on.
    const QVariant atual = Q_Selecao->FieldByName(chave_)->Value();
    cxGridSelecaoDBTV->BeginUpdate();
    Q_Selecao->DisableControls();
    try {
        for (const QVariant& chave : chaves) {
            // A key no longer found is skipped, so that the edit does not land on some other row.
            if (!Q_Selecao->Locate(chave_, chave)) continue;
            Q_Selecao->Edit();
            Q_Selecao->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(valor);
            Q_Selecao->Post();
        }
    } catch (...) {
        // Grid and query were both suspended for the loop; without releasing them here an error
        // would leave the dialog frozen.
        Q_Selecao->EnableControls();
        cxGridSelecaoDBTV->EndUpdate();
        throw;
    }
    Q_Selecao->Locate(chave_, atual);
    Q_Selecao->EnableControls();
    cxGridSelecaoDBTV->EndUpdate();
}

void TF_DigitacaoPedidoDetalheReservaSelecao::btnSelecionarTodosClick(ui::Component&) {
    Marca(1);
}

// Ticks on rows hidden by the grid's filter stay set.
void TF_DigitacaoPedidoDetalheReservaSelecao::btnDesmarcarTodosClick(ui::Component&) {
    Marca(0);
}

void TF_DigitacaoPedidoDetalheReservaSelecao::FormKeyPress(ui::Control&, QChar&) {
    // Enter does not move between the controls here; in the search edit it searches.
}
