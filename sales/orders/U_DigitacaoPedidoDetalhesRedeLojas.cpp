/*
 * Lets the user tick the stores of a client's chain that take part in an order's distribution, and
 * stores them in numbered columns, the slots, of the order's distribution rows. One SQL builder
 * turns those columns into rows, and both the grid's query and the lookup of a store's slot are
 * built on it. Showing the form loads the chain and the count of stores already placed; each tick
 * adjusts that count and may be refused. Ticks live only in the query's cache until the confirm
 * button compares them with the state first loaded and writes the differences through Executa.
 */
#include "sales/orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include <QStringList>
#include <set>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

namespace {

// Number of CODIGO_CLIENTE_n and QUANTIDADE_n column pairs that the SQL texts run over. The table
// must have them all, and the two refusal messages spell out 50, so they change together with it.
constexpr int kSlots = 50;

// The order's distribution rows, for the blocks' conditions.
const char* const kItensDoPedido =
    "SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO\n"
    "                            WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

}  // namespace

// Builds one SELECT per slot, joined by UNION ALL, to read columns as rows. For slot 3 it yields
// MIN(D.CODIGO_CLIENTE_3) with 3 as COLUNA. The MIN folds all the order's items into one value,
// which works because a slot is written with the same store on every item; HAVING drops slots
// without a store. The order parameter occurs once per slot under a single name, so callers set it
// once.
QString SqlColunasDistribuicaoRede() {
    QStringList partes;
    for (int n = 1; n <= kSlots; ++n)
        partes << QStringLiteral(
                     "SELECT MIN(D.CODIGO_CLIENTE_%1) CODIGO_CLIENTE, %1 COLUNA\n"
                     "  FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D, VELDA_VEN.ITEM_PEDIDO I\n"
                     " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                     "HAVING MIN(D.CODIGO_CLIENTE_%1) IS NOT NULL")
                     .arg(n);
    return partes.join(QStringLiteral("\nUNION ALL\n"));
}

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Redes Lojas"));
    SetClientWidth(760);
    SetClientHeight(420);
    B_Adicionar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Adicionar"), QStringLiteral("&Confirmar"),
                                 QStringLiteral("Adicionar Lojas Selecionadas"), ui::blGlyphTop);
    B_Adicionar->OnClick = [this](ui::Component& s) { B_AdicionarClick(s); };

    // In the query below, the left join keeps chain stores that have no slot, with SELECIONADO 0.
    // OLD_SELECAO starts equal to SELECIONADO and is the reference for finding changes on
    // confirming. QTDE_ADICIONADA repeats the same count on each row, so reading one row is
    // enough. A store with no blocking history gets 'D'; of two entries with the same date, the
    // higher id counts.
    redesLojas_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_RedesLojas"));
    Q_RedesLojas = redesLojas_.get();
    // The chain: the clients of the ordering client's head office (its own CNPJ when it names none), each
    // with the slot it holds in the order and the type of its latest blocking-history entry.
    Q_RedesLojas->SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN S.COLUNA IS NULL THEN 0 ELSE 1 END SELECIONADO,\n"
        "       CASE WHEN S.COLUNA IS NULL THEN 0 ELSE 1 END OLD_SELECAO,\n"
        "       COUNT(S.COLUNA) OVER () QTDE_ADICIONADA,\n"
        "       S.COLUNA, CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL,\n"
        "       NVL((SELECT H.TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        "             WHERE H.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
        "               AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
        "                                WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE\n"
        "                                  AND (H2.DATA > H.DATA OR (H2.DATA = H.DATA\n"
        "                                       AND H2.ID_HISTORICO_BLOQUEIO > H.ID_HISTORICO_BLOQUEIO)))), 'D')\n"
        "         SITUACAO_CLIENTE,\n"
        "       CASE WHEN NVL((SELECT H.TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        "                       WHERE H.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
        "                         AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
        "                                          WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE\n"
        "                                            AND (H2.DATA > H.DATA OR (H2.DATA = H.DATA\n"
        "                                                 AND H2.ID_HISTORICO_BLOQUEIO > H.ID_HISTORICO_BLOQUEIO)))), 'D') = 'B'\n"
        "            THEN 'Bloqueado' ELSE 'Desbloqueado' END DESCRICAO_SIT_CLIENTE\n"
        "  FROM VELDA_FIN.CLIENTE CL\n"
        "  LEFT JOIN (") +
                                SqlColunasDistribuicaoRede() +
                                QStringLiteral(
                                    ") S ON S.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
                                    " WHERE CL.CGC_MATRIZ = (SELECT NVL(O.CGC_MATRIZ, O.CGC)\n"
                                    "                          FROM VELDA_VEN.PEDIDO P, VELDA_FIN.CLIENTE O\n"
                                    "                         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                                    "                           AND O.CODIGO_CLIENTE = P.CODIGO_CLIENTE)\n"
                                    " ORDER BY NVL(S.COLUNA, 9999), CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE"));
    // The ticks stay in the dialog: nothing is written from this query.
    Q_RedesLojas->SetCachedUpdates(true);
    dsRedesLojas_ = std::make_unique<data::DataSource>(Q_RedesLojas, QStringLiteral("DS_RedesLojas"));
    DS_RedesLojas = dsRedesLojas_.get();
    // Finds the slot a store holds in the database at the moment of confirming, not the one loaded
    // into the grid.
    localizaColuna_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_LocalizaColuna"));
    Q_LocalizaColuna = localizaColuna_.get();
    Q_LocalizaColuna->SQL().SetText(QStringLiteral("SELECT COLUNA FROM (") + SqlColunasDistribuicaoRede() +
                                    QStringLiteral(")\n WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));

    cxGridRedesLojas = new ui::cxGrid(this, QStringLiteral("cxGridRedesLojas"), this);
    cxGridRedesLojas->SetAlign(ui::alClient);
    auto* v = new ui::GridTableView(this, QStringLiteral("cxGridRedesLojasDBTV"));
    cxGridRedesLojasDBTV = v;
    cxGridRedesLojas->Levels()->Add(QStringLiteral("cxGridRedesLojasLevel1"))->SetGridView(v);
    v->OptionsView.GroupByBox = false;
    v->OptionsView.ColumnAutoWidth = true;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    struct Coluna {
        const char *campo, *titulo;
        int largura;
        bool visivel;
    };
    // Editing is switched off on every column here and given back below to the tick column alone.
    // The three untitled columns are hidden and just carry values.
    for (const Coluna& c : {Coluna{"SELECIONADO", " ", 30, true}, Coluna{"CODIGO_CLIENTE", "Código", 70, true},
                            Coluna{"CGC", "CNPJ", 130, true}, Coluna{"NOME_FANTAZIA", "Fantasia", 170, true},
                            Coluna{"RAZAO_SOCIAL", "Razão Social", 250, true},
                            Coluna{"DESCRICAO_SIT_CLIENTE", "Situação", 100, true}, Coluna{"OLD_SELECAO", "", 30, false},
                            Coluna{"COLUNA", "", 30, false}, Coluna{"SITUACAO_CLIENTE", "", 30, false}}) {
        auto* col = v->CreateColumn(QStringLiteral("cxGridRedesLojasDBTV") + QLatin1String(c.campo));
        col->DataBinding.FieldName = QLatin1String(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Visible = c.visivel;
        col->Options.Editing = false;
    }
    cxGridRedesLojasDBTVSELECIONADO = v->GetColumnByFieldName(QStringLiteral("SELECIONADO"));
    cxGridRedesLojasDBTVSELECIONADO->Properties.Kind = ui::GridColumnKind::CheckBox;
    // Must match the 1 and 0 that the query's CASE returns, which the tick handler and the writing
    // step also compare against.
    cxGridRedesLojasDBTVSELECIONADO->Properties.ValueChecked = 1;
    cxGridRedesLojasDBTVSELECIONADO->Properties.ValueUnchecked = 0;
    // The tick must reach the dataset at the click itself, because the change handler reads the
    // field and not the editor.
    cxGridRedesLojasDBTVSELECIONADO->Properties.ImmediatePost = true;
    cxGridRedesLojasDBTVSELECIONADO->Options.Editing = true;
    cxGridRedesLojasDBTVSELECIONADO->Properties.OnChange = [this](ui::GridColumnCore* c) {
        cxGridRedesLojasDBTVSELECIONADOPropertiesChange(c);
    };
    v->OnCustomDrawCell = [this](ui::GridTableView& s, ui::GridTableView::CustomDrawArgs& a) {
        cxGridRedesLojasDBTVCustomDrawCell(s, a);
    };
    v->DataController.SetDataSource(DS_RedesLojas);
}

TF_DigitacaoPedidoDetalhesRedeLojas::~TF_DigitacaoPedidoDetalhesRedeLojas() {
    // The view is owned by the form, while the data source and the queries are held by members. It
    // is detached first so that it does not keep a pointer to a source already destroyed, and the
    // source goes before the query it points to.
    cxGridRedesLojasDBTV->DataController.SetDataSource(nullptr);
    dsRedesLojas_.reset();
}

// Takes the order from the detail form that owns this dialog, or from the global one when the
// owner is something else. With neither, or without its main table, the result is an invalid
// QVariant.
QVariant TF_DigitacaoPedidoDetalhesRedeLojas::Pedido() const {
    auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(Owner());
    if (!detalhe) detalhe = F_DigitacaoPedidoDetalhe;
    if (!detalhe || !detalhe->MainTable) return {};
    return detalhe->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    B_Adicionar->SetLeft(0);
    B_Sair->SetLeft(B_Adicionar->Width());
    Q_RedesLojas->Close();
    // The query is closed before its parameter changes, so reopening reads the order current now
    // even if the dialog was shown before for another one.
    Q_RedesLojas->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(Pedido());
    Q_RedesLojas->Open();
    // An empty chain has no row to read the count from, hence the 0. Only stores of this chain are
    // counted; stores from outside that hold a slot are not.
    qtdeAdicionada =
        Q_RedesLojas->IsEmpty() ? 0 : Q_RedesLojas->FieldByName(QStringLiteral("QTDE_ADICIONADA"))->AsInteger();
}

// Keeps qtdeAdicionada in step with the ticks. The field already holds the new value: 0 means a
// tick was removed, 1 that one was added and still has to pass the checks.
void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(ui::GridColumnCore*) {
    data::Field* selecionado = Q_RedesLojas->FieldByName(QStringLiteral("SELECIONADO"));
    if (selecionado->AsInteger() != 1) {
        if (selecionado->AsInteger() == 0) --qtdeAdicionada;
        return;
    }
    // Shows the reason, takes the tick back and aborts. Abort raises a silent exception, so
    // nothing after a refusal runs and the count is not raised. The Post reaches only the query's
    // cache.
    auto recusa = [&](const char* texto) {
        ui::MessageDlg(QString::fromUtf8(texto), ui::mtError, {ui::mbOK});
        Q_RedesLojas->Edit();
        selecionado->SetAsInteger(0);
        Q_RedesLojas->Post();
        rtl::Abort();
    };
    if (Q_RedesLojas->FieldByName(QStringLiteral("SITUACAO_CLIENTE"))->AsString() == QLatin1String("B"))
        recusa("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
    // With 49 stores ticked, the next makes 50 and passes; with 50 it would make 51 and is
    // refused.
    if (qtdeAdicionada + 1 > kSlots)
        recusa("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
    ++qtdeAdicionada;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(ui::Component& sender) {
    // If the writing aborts or fails, the exception skips the line that closes the dialog, and the
    // ticks are still there to correct.
    gravaLojasSelecionadas();
    B_SairClick(sender);
}

// Runs one statement block for the current order. The text must contain the order parameter,
// because it is set unconditionally; the client parameter is set only when a valid value is
// passed. The blocks given here carry their own COMMIT, so each call stands as a separate
// transaction.
void TF_DigitacaoPedidoDetalhesRedeLojas::Executa(const QString& bloco, const QVariant& cliente) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(bloco);
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(Pedido());
    if (cliente.isValid()) Q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    Q.ExecSQL();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::gravaLojasSelecionadas() {
    const QString itens = QString::fromUtf8(kItensDoPedido);
    // With no store left ticked, the distribution rows are deleted outright rather than emptied
    // slot by slot.
    if (qtdeAdicionada <= 0) {
        Executa(QStringLiteral("BEGIN\n  DELETE FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE %1;\n  COMMIT;\nEND;").arg(itens));
        return;
    }
    // What changed, in the grid's order.
    std::vector<QVariant> marcadas;
    std::vector<std::pair<QVariant, int>> desmarcadas;  // store and the slot it leaves (0: none found)
    // Keeps the grid from following the cursor through the loop. Both the normal path and the
    // catch switch the controls back on, or the grid would stay dead.
    Q_RedesLojas->DisableControls();
    try {
        for (Q_RedesLojas->First(); !Q_RedesLojas->Eof(); Q_RedesLojas->Next()) {
            const int antes = Q_RedesLojas->FieldByName(QStringLiteral("OLD_SELECAO"))->AsInteger();
            const int agora = Q_RedesLojas->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger();
            const QVariant loja = Q_RedesLojas->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
            // Only differences are collected: a store ticked before and now appears in neither
            // list and keeps its slot and quantities.
            if (antes == 0 && agora == 1) marcadas.push_back(loja);
            if (antes == 1 && agora == 0) {
                Q_LocalizaColuna->Close();
                Q_LocalizaColuna->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(Pedido());
                Q_LocalizaColuna->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(loja);
                Q_LocalizaColuna->Open();
                desmarcadas.push_back({loja, Q_LocalizaColuna->IsEmpty() ? 0 : Q_LocalizaColuna->Fields(0)->AsInteger()});
                Q_LocalizaColuna->Close();
            }
        }
    } catch (...) {
        Q_RedesLojas->EnableControls();
        throw;
    }
    Q_RedesLojas->EnableControls();

    // Each new store takes the lowest slot no row of the order uses (no store, no quantity), the slots the
    // unticked stores leave included; stores outside the chain keep theirs.
    std::set<int> livres;
    {
        // Counts, per slot, the rows that hold a store or a non-zero quantity. A quantity left
        // without a store thus still blocks its slot.
        QStringList usos;
        for (int n = 1; n <= kSlots; ++n)
            usos << QStringLiteral("SUM(CASE WHEN D.CODIGO_CLIENTE_%1 IS NOT NULL OR NVL(D.QUANTIDADE_%1, 0) <> 0 "
                                   "THEN 1 ELSE 0 END) USO_%1")
                        .arg(n);
        data::Query Q(&Data_Base());
        // The condition text begins with the bare column name, so the "D." put before it qualifies
        // that column.
        Q.SQL().SetText(QStringLiteral("SELECT ") + usos.join(QStringLiteral(",\n       ")) +
                        QStringLiteral("\n  FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.") + itens);
        Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(Pedido());
        Q.Open();
        // Field n - 1 belongs to slot n, as the sums were listed in slot order. Without
        // distribution rows the sums are null and read as 0, so all slots are free.
        for (int n = 1; n <= kSlots; ++n)
            if (Q.IsEmpty() || Q.Fields(n - 1)->AsInteger() == 0) livres.insert(n);
    }
    // Suppose slots 1 to 3 are in use and the store in 2 was unticked: the set becomes 2, 4, 5 and
    // so on up to 50, and two new stores take 2 and 4. A slot of 0, meaning not found, is left
    // out.
    for (const auto& d : desmarcadas)
        if (d.second >= 1 && d.second <= kSlots) livres.insert(d.second);
    // The tick count covers this chain alone, so slots held by outside stores show up only here.
    // With two of those, 48 slots remain, and 49 new ticks are refused. The test precedes the
    // first write, so a refusal changes nothing.
    if (marcadas.size() > livres.size()) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."),
            ui::mtError, {ui::mbOK});
        rtl::Abort();
    }

    // Gives each item that has no distribution row one of its own. The updates that follow touch
    // existing rows only, so an item added to the order since the last time would otherwise miss
    // its stores.
    Executa(QStringLiteral("BEGIN\n"
                           "  INSERT INTO VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)\n"
                           "  SELECT VELDA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO\n"
                           "    FROM VELDA_VEN.ITEM_PEDIDO I\n"
                           "   WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                           "     AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
                           "                      WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO);\n"
                           "  COMMIT;\n"
                           "END;"));
    // Stores leaving first, so that a new store may take the slot one of them leaves; the quantities of a
    // store taken out go with it.
    for (const auto& d : desmarcadas) {
        // A store whose slot was not found has nothing to clear, and slot 0 would name a column
        // outside the range.
        if (d.second < 1 || d.second > kSlots) continue;
        // The first arg call fills both %1 with the slot number, the second puts the order's
        // condition in %2.
        Executa(QStringLiteral("BEGIN\n"
                               "  UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_%1 = NULL, QUANTIDADE_%1 = NULL\n"
                               "   WHERE %2;\n"
                               "  COMMIT;\n"
                               "END;")
                    .arg(d.second)
                    .arg(itens));
    }
    auto livre = livres.begin();
    for (const QVariant& loja : marcadas) {
        // Cannot run past the end, since there are at least as many free slots as new stores. The
        // set is sorted, so slots are handed out from the lowest up, in the grid's order.
        const int n = *livre++;
        // The slot is part of a column name and has to be written into the text, while the store's
        // code is bound as a parameter. The update covers all the order's items, which keeps a
        // slot equal across its rows.
        Executa(QStringLiteral("BEGIN\n"
                               "  UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_%1 = :CODIGO_CLIENTE\n"
                               "   WHERE %2;\n"
                               "  COMMIT;\n"
                               "END;")
                    .arg(n)
                    .arg(itens),
                loja);
    }
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(ui::GridTableView&,
                                                                             ui::GridTableView::CustomDrawArgs& a) {
    // Blocked stores are red, but on the selected row white replaces the red, and there the
    // Situação column is what still tells that the store is blocked.
    a.Canvas.Font.Color =
        a.FieldValue(QStringLiteral("SITUACAO_CLIENTE")).toString() == QLatin1String("B") ? ui::clRed : ui::clBlack;
    if (a.ViewInfo.Selected) {
        a.Canvas.Font.Color = ui::clWhite;
        a.Canvas.Brush.Color = ui::RGB(10, 36, 106);
    }
}
