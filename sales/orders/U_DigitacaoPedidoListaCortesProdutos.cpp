/*
 * Lists the cut order items of a client on two tabs, pending and discarded, and lets the user tick
 * pending ones to recover them into the open order or to discard them. AbreListas rebuilds and
 * opens both queries, whose BeforeOpen handlers take client, order and company from the detail
 * form's current order row. Ticks exist only in the cached FLAG field of Q_Pendentes, so a reload
 * clears them. Both actions go through SelecionaMarcados, which copies the ticked keys into
 * VELDA.CLAUSULA_IN; a PL/SQL block then works on that stored selection and commits. The detail
 * form must therefore exist, with its order loaded, before the lists open.
 */
#include "sales/orders/U_DigitacaoPedidoListaCortesProdutos.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

// The constructor doesn't assign this pointer; the destructor clears it only when it points to the
// instance being destroyed.
TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos = nullptr;

namespace {

// Key under which the ticked items are stored in VELDA.CLAUSULA_IN. The discard and recovery
// blocks spell the same 19 out in their SQL text, so a new value has to go into those two strings
// as well.
constexpr int kSelecaoCortes = 19;

// The cut items of the order's client (every client when 0), of every order or only of the order
// (LISTA_PEDIDOS 1), with the figures both lists show. A weight item without average weight has no unit
// count (and a unit item no weight).
const char* const kCortes =
    "SELECT 0 FLAG, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO DESCRICAO_PRODUTO, PR.CODIGO_MATERIAL, P.NUMERO_PEDIDO,\n"
    "       NVL(I.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, NVL(I.QUANTIDADE_RESGATADA, 0) QUANTIDADE_RESGATADA,\n"
    "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE_CORTE\n"
    "            ELSE ROUND(I.QUANTIDADE_CORTE * I.PESO_MEDIO_ESTOQUE, 3) END PESO_CORTE,\n"
    "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE_CORTE\n"
    "            ELSE ROUND(I.QUANTIDADE_CORTE / NULLIF(I.PESO_MEDIO_ESTOQUE, 0) + 0.499) END QTDE_CORTE,\n"
    "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END CODIGO_UNIDADE_MEDIDO,\n"
    "       PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO, I.TIPO_UNIDADE_MEDIDA, I.PESO_MEDIO_ESTOQUE,\n"
    "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.MODO_EMBARQUE,\n"
    "       I.DATA_CORTE, I.USUARIO_CORTE, I.JUSTIFICATIVA_CORTE, I.DATA_DESCARTE, I.USUARIO_DESCARTE\n"
    "  FROM VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PEDIDO P, VELDA_VEN.PRODUTO PR\n"
    " WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND (:CODIGO_CLIENTE = 0 OR P.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
    "   AND (:LISTA_PEDIDOS = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n";

// Appended straight after kCortes, whose WHERE clause is still open. It drops discarded items and
// those whose cut is fully taken back: a cut of 10 with 4 recovered stays, with 10 recovered it
// goes.
const char* const kPendente =
    "   AND I.DATA_DESCARTE IS NULL AND I.USUARIO_DESCARTE IS NULL AND NVL(I.QUANTIDADE_CORTE, 0) > 0\n"
    "   AND ABS(NVL(I.QUANTIDADE_CORTE, 0) - NVL(I.QUANTIDADE_RESGATADA, 0)) > 0\n";

// Today's stock of a material's products in the order's company.
QString estoqueMaterial(const QString& material) {
    // The argument is put into the SQL as text, so AbreListas passes a parameter name such as
    // :MATERIAL_0 and binds the number later. :CODIGO_EMPRESA keeps the same name in each copy of
    // the statement, so one binding serves them all.
    return QStringLiteral(
               "SELECT SEQUENCIAL_PRODUTO, QTDE_DISPONIVEL_PRODUCAO, PESO_DISPONIVEL_PRODUCAO\n"
               "  FROM TABLE(VELDA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, 0, %1, TRUNC(SYSDATE)))")
        .arg(material);
}

// The product's own unit picks the factor, not the unit the cut was recorded in. With 12.5 kg, 2
// units and a price of 3.20, a KG product gives 40.00 and another one 6.40. Keep this in step with
// VALOR_TOTAL_ITEM in AbreListas, which makes the same choice in SQL.
double valorItem(const QString& unidadeProduto, double peso, double qtde, double unitario) {
    const double v = unidadeProduto == QLatin1String("KG") ? peso * unitario : qtde * unitario;
    return hostdb::decimal::round(v, 2, hostdb::decimal::Rounding::HalfAwayFromZero);
}

}  // namespace

// Builds the whole form in code: buttons and menu, filter, tabs, queries, data sources and grids.
// The order matters, as each data source takes its query and each grid its data source. No query
// is opened here; FormShow does that through AbreListas, which also writes the text of
// Q_Pendentes.
TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Lista de Cortes de Produtos"));
    SetClientWidth(1000);
    SetClientHeight(480);
    Main_StyleRepository.Default = ui::GridStyles::WindowsStandard();
    Main_StyleRepository.Default2 = ui::GridStyles::WindowsStandard();
    btnRecuperar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnRecuperar"), QStringLiteral("&Recuperar"),
                                  QStringLiteral("Recuperar Produto"), ui::blGlyphTop);
    btnDescartar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnDescartar"), QStringLiteral("&Descartar"),
                                  QStringLiteral("Descartar Produto"), ui::blGlyphTop);
    btnRecuperar->SetLeft(0);
    btnDescartar->SetLeft(btnRecuperar->Width());
    B_Sair->SetLeft(btnRecuperar->Width() + btnDescartar->Width());
    btnRecuperar->OnClick = [this](ui::Component& s) { btnRecuperarClick(s); };
    btnDescartar->OnClick = [this](ui::Component& s) { btnDescartarClick(s); };
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    // The menu entries press the toolbar buttons instead of calling the handlers, so both ways in
    // share one path.
    Recuperar1 = PopupMenu1->AddItem(QStringLiteral("Recuperar1"), QStringLiteral("Recuperar "), QString(),
                                     [this](ui::Component&) { btnRecuperar->Click(); });
    Descartar1 = PopupMenu1->AddItem(QStringLiteral("Descartar1"), QStringLiteral("Descartar"), QString(),
                                     [this](ui::Component&) { btnDescartar->Click(); });

    auto* filtro = new ui::Panel(this, QStringLiteral("pnlFiltro"), this);
    filtro->SetAlign(ui::alTop);
    filtro->SetHeight(46);
    filtro->SetCaption(QString());
    // The item order is part of the logic: the index goes unchanged into LISTA_PEDIDOS, where 0
    // takes the cuts of all orders and 1 only those of the open order. Inserting or swapping
    // entries changes the filter.
    rdgTipoFiltro = new ui::RadioGroup(this, QStringLiteral("rdgTipoFiltro"), filtro);
    rdgTipoFiltro->SetBounds(4, 2, 240, 40);
    rdgTipoFiltro->SetColumns(2);
    rdgTipoFiltro->SetItems({QStringLiteral("Todos"), QStringLiteral("Meu Pedido")});
    rdgTipoFiltro->SetItemIndex(0);
    // Attached after the initial index is set, so that assignment can't run AbreListas while the
    // queries don't exist yet.
    rdgTipoFiltro->OnClick = [this](ui::Component& s) { rdgTipoFiltroClick(s); };

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    tabPendentes = new ui::TabSheet(this, QStringLiteral("tabPendentes"), PageControl1);
    tabPendentes->SetCaption(QStringLiteral("Pendentes"));
    tabDescartados = new ui::TabSheet(this, QStringLiteral("tabDescartados"), PageControl1);
    tabDescartados->SetCaption(QStringLiteral("Descartados"));

    auto* selecao = new ui::Panel(this, QStringLiteral("pnlSelecao"), tabPendentes);
    selecao->SetAlign(ui::alTop);
    selecao->SetHeight(32);
    selecao->SetCaption(QString());
    // Component names are plain ASCII, but the captions go through fromUtf8 because "Inverter
    // Seleção" has accented letters.
    auto botao = [this, selecao](const char* nome, const char* titulo, int esquerda) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), selecao);
        b->SetCaption(QString::fromUtf8(titulo));
        b->SetHint(QString::fromUtf8(titulo));
        b->SetBounds(esquerda, 3, 120, 26);
        return b;
    };
    btnSelecionarTodos = botao("btnSelecionarTodos", "Selecionar Todos", 4);
    btnDesmarcarTodos = botao("btnDesmarcarTodos", "Desmarcar Todos", 128);
    btnInverterSelecao = botao("btnInverterSelecao", "Inverter Seleção", 252);
    btnSelecionarTodos->OnClick = [this](ui::Component& s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](ui::Component& s) { btnDesmarcarTodosClick(s); };
    btnInverterSelecao->OnClick = [this](ui::Component& s) { btnInverterSelecaoClick(s); };

    // The unique_ptr members own the queries and data sources; the public pointers such as
    // Q_Pendentes only refer to them and must not be deleted.
    pendentes_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pendentes"));
    Q_Pendentes = pendentes_.get();
    // The ticks live only here: nothing is written from the list.
    Q_Pendentes->SetCachedUpdates(true);
    // Parameters are bound in BeforeOpen, so each opening picks up the current order and filter
    // without the caller passing them.
    Q_Pendentes->BeforeOpen = [this](data::Dataset& d) { Q_PendentesBeforeOpen(d); };
    Q_Pendentes->AfterOpen = [this](data::Dataset& d) { Q_PendentesAfterOpen(d); };
    descartados_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Descartados"));
    Q_Descartados = descartados_.get();
    Q_Descartados->SetCachedUpdates(true);
    // This text is fixed, unlike that of the pending list: no stock is shown for discarded items,
    // so there is no material or company parameter. Within a product the latest discard comes
    // first.
    Q_Descartados->SQL().SetText(QString::fromUtf8(kCortes) +
                                 QStringLiteral("   AND I.DATA_DESCARTE IS NOT NULL AND I.USUARIO_DESCARTE IS NOT NULL\n"
                                                " ORDER BY PR.CODIGO_PRODUTO, I.DATA_DESCARTE DESC"));
    Q_Descartados->BeforeOpen = [this](data::Dataset& d) { Q_DescartadosBeforeOpen(d); };
    Q_Descartados->AfterOpen = [this](data::Dataset& d) { Q_DescartadosAfterOpen(d); };
    dsPendentes_ = std::make_unique<data::DataSource>(Q_Pendentes, QStringLiteral("DS_Pendentes"));
    DS_Pendentes = dsPendentes_.get();
    dsDescartados_ = std::make_unique<data::DataSource>(Q_Descartados, QStringLiteral("DS_Descartados"));
    DS_Descartados = dsDescartados_.get();

    struct Coluna {
        const char *campo, *titulo;
        int largura;
        int banda;  // 0 none, 1 "Corte", 2 "Estoque Diponível"
    };
    // Creates one grid with its view and returns both through the reference arguments. Columns
    // start read-only, and the caller reopens editing where it is wanted. With estoque false the
    // stock band and the band after it aren't created.
    auto grade = [this](ui::Control* pai, const QString& nome, ui::cxGrid*& grid, ui::GridBandedTableView*& v,
                        const std::vector<Coluna>& colunas, bool estoque) {
        grid = new ui::cxGrid(this, nome, pai);
        grid->SetAlign(ui::alClient);
        v = new ui::GridBandedTableView(this, nome + QStringLiteral("DBBTV"));
        grid->Levels()->Add(nome + QStringLiteral("Level1"))->SetGridView(v);
        v->OptionsView.GroupByBox = false;
        v->OptionsView.Footer = true;
        v->OptionsData.Inserting = false;
        v->OptionsData.Deleting = false;
        // Bands appear in the order they are added. Without stock, disponivel and fim both fall
        // back to the band after "Corte", so the column loop always has a valid index.
        const int semBanda = v->AddBand(QString());
        const int corte = v->AddBand(QStringLiteral("Corte"));
        const int depois = v->AddBand(QString());
        const int disponivel = estoque ? v->AddBand(QStringLiteral("Estoque Diponível")) : depois;
        const int fim = estoque ? v->AddBand(QString()) : depois;
        // An unbanded column lands by its place in the list. In the pending grid NUMERO_PEDIDO
        // comes before "Corte" and goes to the first band, VALOR_UNITARIO follows it and goes to
        // the middle one, and DATA_CORTE comes after the stock columns and goes to the last.
        // Reordering the list can thus move a column to another band.
        bool passouCorte = false, passouEstoque = false;
        for (const Coluna& c : colunas) {
            auto* col = v->CreateColumn(nome + QStringLiteral("DBBTV") + QLatin1String(c.campo));
            col->DataBinding.FieldName = QLatin1String(c.campo);
            col->Caption = QString::fromUtf8(c.titulo);
            col->Width = c.largura;
            col->Options.Editing = false;
            if (c.banda == 1) passouCorte = true;
            if (c.banda == 2) passouEstoque = true;
            // passouEstoque is tested before passouCorte because both are true once the stock
            // columns have passed; the other way round, the last band would stay empty.
            col->Position.BandIndex = c.banda == 1   ? corte
                                      : c.banda == 2 ? disponivel
                                      : passouEstoque ? fim
                                      : passouCorte  ? depois
                                                     : semBanda;
            // Hidden but needed: Marca reads this key from the grid's rows to find them in the
            // dataset.
            if (QByteArray(c.campo) == "SEQUENCIAL_ITEM_PEDIDO") col->Visible = false;
            // Only the banded columns, the quantities and weights, get a footer sum; prices and
            // dates don't.
            if (c.banda != 0) v->DataController.Summary.AddFooterItem(col, ui::skSum, QStringLiteral("###,##0.000"));
        }
    };
    grade(tabPendentes, QStringLiteral("cxGridPendentes"), cxGridPendentes, cxGridPendentesDBBTV,
          {{"FLAG", "...", 30, 0},
           {"CODIGO_PRODUTO", "Código", 60, 0},
           {"DESCRICAO_PRODUTO", "Descrição", 200, 0},
           {"NUMERO_PEDIDO", "Pedido", 70, 0},
           {"QTDE_CORTE", "Qtde", 60, 1},
           {"PESO_CORTE", "KG", 80, 1},
           {"CODIGO_UNIDADE_MEDIDO", "Unid.", 40, 0},
           {"VALOR_UNITARIO", "Vlr. Unit.", 80, 0},
           {"VALOR_TOTAL_ITEM", "Vlr. Total Item", 90, 0},
           {"DISPONIVEL_CAIXA", "Qtde", 60, 2},
           {"DISPONIVEL_PESO", "KG", 80, 2},
           {"DATA_CORTE", "Data Corte", 120, 0},
           {"USUARIO_CORTE", "Usuário Corte", 90, 0},
           {"SEQUENCIAL_ITEM_PEDIDO", "", 30, 0},
           {"JUSTIFICATIVA_CORTE", "Justificativa Corte", 250, 0}},
          true);
    // Only the tick is editable, and it is posted at once.
    ui::GridColumn* flag = cxGridPendentesDBBTV->GetColumnByFieldName(QStringLiteral("FLAG"));
    flag->Properties.Kind = ui::GridColumnKind::CheckBox;
    // The values must stay 1 and 0, since Marca writes these numbers and SelecionaMarcados counts
    // a row as ticked only when FLAG is 1.
    flag->Properties.ValueChecked = 1;
    flag->Properties.ValueUnchecked = 0;
    flag->Properties.ImmediatePost = true;
    // Has to come after grade, which switched editing off for each column it created.
    flag->Options.Editing = true;
    cxGridPendentesDBBTV->DataController.SetDataSource(DS_Pendentes);
    cxGridPendentes->SetPopupMenu(PopupMenu1);
    grade(tabDescartados, QStringLiteral("cxGridDescartados"), cxGridDescartados, cxGridDescartadosDBBTV,
          {{"CODIGO_PRODUTO", "Código", 60, 0},
           {"DESCRICAO_PRODUTO", "Descrição", 200, 0},
           {"NUMERO_PEDIDO", "Pedido", 70, 0},
           {"QTDE_CORTE", "Qtde", 60, 1},
           {"PESO_CORTE", "KG", 80, 1},
           {"CODIGO_UNIDADE_MEDIDO", "Unid.", 40, 0},
           {"VALOR_UNITARIO", "Vlr. Unit.", 80, 0},
           {"DATA_DESCARTE", "Data Descarte", 120, 0},
           {"USUARIO_DESCARTE", "Usuário Descarte", 110, 0}},
          false);
    cxGridDescartadosDBBTV->OptionsData.Editing = false;
    cxGridDescartadosDBBTV->DataController.SetDataSource(DS_Descartados);
}

TF_DigitacaoPedidoListaCortesProdutos::~TF_DigitacaoPedidoListaCortesProdutos() {
    // The grids belong to the form as components and outlive this body, so they are detached
    // before the data sources they point to are released. The data sources in turn go before the
    // queries they read.
    cxGridPendentesDBBTV->DataController.SetDataSource(nullptr);
    cxGridDescartadosDBBTV->DataController.SetDataSource(nullptr);
    dsPendentes_.reset();
    dsDescartados_.reset();
    if (F_DigitacaoPedidoListaCortesProdutos == this) F_DigitacaoPedidoListaCortesProdutos = nullptr;
}

// Prefers the detail form that owns this list and falls back on the global one when the owner is
// something else. Callers use the result without a null test, so one of the two must exist.
TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedidoListaCortesProdutos::Detalhe() const {
    auto* d = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(Owner());
    return d ? d : F_DigitacaoPedidoDetalhe;
}

// The lists are reloaded on each show, so they follow the order that is current in the detail form
// at that moment, and the form starts on the pending tab.
void TF_DigitacaoPedidoListaCortesProdutos::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    cxGridPendentesDBBTV->Styles.StyleSheet = &Main_StyleRepository.Default2;
    cxGridDescartadosDBBTV->Styles.StyleSheet = &Main_StyleRepository.Default2;
    PageControl1->SetActivePage(tabPendentes);
    AbreListas();
}

// Works in three steps: find the materials of the pending cuts, write a query that joins those
// cuts to the stock of each material, then open both lists. The SQL changes with the number of
// materials, which is why it is rebuilt on each call. FLAG is selected as 0, so earlier ticks are
// gone afterwards.
void TF_DigitacaoPedidoListaCortesProdutos::AbreListas() {
    // The pending list reads the stock of each material its cuts are of, one table call per material.
    QStringList materiais;
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("SELECT DISTINCT X.CODIGO_MATERIAL FROM (") + QString::fromUtf8(kCortes) +
                        QString::fromUtf8(kPendente) +
                        QStringLiteral(") X WHERE X.CODIGO_MATERIAL IS NOT NULL ORDER BY X.CODIGO_MATERIAL"));
        // This temporary query has no events attached, so the handler is called by hand to bind
        // the same client, order and filter the list will use. Otherwise the materials could come
        // from a different set of cuts.
        Q_PendentesBeforeOpen(Q);
        Q.Open();
        for (Q.First(); !Q.Eof(); Q.Next()) materiais << Q.Fields(0)->AsString();
    }
    QStringList estoques;
    // Two materials give two SELECTs, on :MATERIAL_0 and :MATERIAL_1, joined below by UNION ALL.
    // The index k ties each name to its entry in materiais, so the binding loop must count the
    // same way.
    for (int k = 0; k < materiais.size(); ++k) estoques << estoqueMaterial(QStringLiteral(":MATERIAL_%1").arg(k));
    if (estoques.isEmpty())
        estoques << QStringLiteral("SELECT NULL SEQUENCIAL_PRODUTO, NULL QTDE_DISPONIVEL_PRODUCAO, NULL "
                                   "PESO_DISPONIVEL_PRODUCAO FROM DUAL WHERE 1 = 0");
    Q_Pendentes->Close();
    // The join to the stock is an inner one: a pending cut is listed only if the stock call for
    // its material returns a row for its product. VALOR_TOTAL_ITEM prices the whole cut, including
    // any part already recovered.
    Q_Pendentes->SQL().SetText(
        QStringLiteral("SELECT C.*,\n"
                       "       CASE WHEN C.UNIDADE_MEDIDA_PRODUTO = 'KG' THEN ROUND(C.PESO_CORTE * C.VALOR_UNITARIO, 2)\n"
                       "            ELSE ROUND(C.QTDE_CORTE * C.VALOR_UNITARIO, 2) END VALOR_TOTAL_ITEM,\n"
                       "       S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO\n"
                       "  FROM (") +
        QString::fromUtf8(kCortes) + QString::fromUtf8(kPendente) + QStringLiteral(") C,\n       (") +
        estoques.join(QStringLiteral("\n        UNION ALL\n        ")) +
        QStringLiteral(") S\n WHERE S.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
                       " ORDER BY C.CODIGO_PRODUTO, C.DATA_CORTE"));
    // Bound after the text is set, because the MATERIAL_ parameters come from that text. The
    // remaining parameters are filled by BeforeOpen when the query opens.
    for (int k = 0; k < materiais.size(); ++k)
        Q_Pendentes->ParamByName(QStringLiteral("MATERIAL_%1").arg(k))->SetAsFloat(materiais[k].toDouble());
    Q_Pendentes->Open();
    // Closed and reopened so that BeforeOpen binds the current filter again and freshly discarded
    // items show up.
    Q_Descartados->Close();
    Q_Descartados->Open();
}

// Binds the parameters for both lists and for the material search in AbreListas. The cast requires
// the dataset to be a data::Query, and its text must contain the three parameters set without a
// test, which come from kCortes.
void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesBeforeOpen(data::Dataset& dataset) {
    auto& Q = static_cast<data::Query&>(dataset);
    data::Query* pedido = Detalhe()->MainTable;
    Q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q.ParamByName(QStringLiteral("LISTA_PEDIDOS"))->SetAsInteger(rdgTipoFiltro->ItemIndex());
    // Only the pending list has this parameter, through its stock calls, so it is looked up with
    // FindParam and skipped when absent.
    if (auto* empresa = Q.Params().FindParam(QStringLiteral("CODIGO_EMPRESA")))
        empresa->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(data::Dataset& dataset) {
    // With an empty list there is nothing to tick or act on, so the five buttons are switched off
    // together. The two action handlers test this Enabled state themselves before working.
    const bool linhas = !dataset.IsEmpty();
    for (ui::SpeedButton* b : {btnRecuperar, btnDescartar, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        b->SetEnabled(linhas);
    dataset.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetDisplayFormat(QStringLiteral("###,##0.0000"));
    dataset.FieldByName(QStringLiteral("VALOR_TOTAL_ITEM"))->SetDisplayFormat(QStringLiteral("###,##0.00"));
    dataset.FieldByName(QStringLiteral("PESO_CORTE"))->SetDisplayFormat(QStringLiteral("###,##0.000"));
    dataset.FieldByName(QStringLiteral("DISPONIVEL_PESO"))->SetDisplayFormat(QStringLiteral("###,##0.000"));
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosBeforeOpen(data::Dataset& dataset) {
    // Same client, order and filter as the pending list; the company parameter isn't in this text
    // and is passed over.
    Q_PendentesBeforeOpen(dataset);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen(data::Dataset& dataset) {
    dataset.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetDisplayFormat(QStringLiteral("###,##0.0000"));
    dataset.FieldByName(QStringLiteral("PESO_CORTE"))->SetDisplayFormat(QStringLiteral("###,##0.000"));
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(ui::Component&) {
    AbreListas();
}

// Sets FLAG to valor on the rows the grid currently shows: 1 ticks, 0 unticks, and a negative
// value flips each one. Rows hidden by a grid filter keep the tick they had, and still count in
// SelecionaMarcados, which walks the whole dataset.
void TF_DigitacaoPedidoListaCortesProdutos::Marca(int valor) {
    if (!Q_Pendentes->Active() || Q_Pendentes->IsEmpty()) return;
    // The rows in the grid's order, found in the list by their key.
    std::vector<QVariant> chaves;
    // The keys are collected before the first edit, since the loop below moves and changes the
    // very dataset that feeds these rows.
    auto& dados = cxGridPendentesDBBTV->DataController;
    for (int i = 0; i < dados.FilteredRecordCount(); ++i)
        chaves.push_back(cxGridPendentesDBBTV->Core()->Rows()->Value(dados.FilteredRecordIndex(i),
                                                                     QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")));
    const auto marca = Q_Pendentes->GetBookmark();
    // Suspends repainting and data events while the loop jumps through the dataset. Both calls
    // must be undone on each way out, hence the catch block that repeats the two closing calls
    // before rethrowing.
    cxGridPendentesDBBTV->BeginUpdate();
    Q_Pendentes->DisableControls();
    try {
        for (const QVariant& chave : chaves) {
            if (!Q_Pendentes->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), chave)) continue;
            data::Field* f = Q_Pendentes->FieldByName(QStringLiteral("FLAG"));
            Q_Pendentes->Edit();
            // When inverting, only 1 counts as ticked: 1 becomes 0 and anything else becomes 1.
            f->SetAsInteger(valor < 0 ? (f->AsInteger() == 1 ? 0 : 1) : valor);
            Q_Pendentes->Post();
        }
    } catch (...) {
        Q_Pendentes->EnableControls();
        cxGridPendentesDBBTV->EndUpdate();
        throw;
    }
    // Returns to the user's row while the controls are still disconnected, so the grid doesn't
    // follow the jump.
    Q_Pendentes->GotoBookmark(marca);
    Q_Pendentes->EnableControls();
    cxGridPendentesDBBTV->EndUpdate();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(ui::Component&) {
    Marca(1);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(ui::Component&) {
    Marca(0);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(ui::Component&) {
    Marca(-1);
}

// Stores the keys of the ticked rows under kSelecaoCortes for the SQL blocks and returns how many
// rows are ticked. With comEstoque, rows without stock are left out of the selection but still
// counted, so the result can exceed the number of stored keys. valor may be null; otherwise the
// worth of what can be recovered is added to it, so the caller must start it at zero.
int TF_DigitacaoPedidoListaCortesProdutos::SelecionaMarcados(bool comEstoque, double* valor) {
    // Empties the key first; keys left from an earlier selection would otherwise be discarded or
    // recovered along with this one.
    LimpaClausulaIn(kSelecaoCortes);
    int marcados = 0;
    const auto marca = Q_Pendentes->GetBookmark();
    for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next()) {
        if (Q_Pendentes->FieldByName(QStringLiteral("FLAG"))->AsInteger() != 1) continue;
        ++marcados;
        auto campo = [this](const char* nome) { return Q_Pendentes->FieldByName(QLatin1String(nome)); };
        if (comEstoque) {
            // Both stock figures must be positive, although only the one in the cut's own unit
            // limits the amount below.
            if (campo("DISPONIVEL_PESO")->AsFloat() <= 0 || campo("DISPONIVEL_CAIXA")->AsFloat() <= 0) continue;
            // What the recovery adds: the pending amount as far as the stock (in the cut's own unit) covers it.
            const bool peso = campo("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P");
            const double pendente = hostdb::decimal::sub(campo("QUANTIDADE_CORTE")->AsFloat(),
                                                         campo("QUANTIDADE_RESGATADA")->AsFloat());
            const double estoque = peso ? campo("DISPONIVEL_PESO")->AsFloat() : campo("DISPONIVEL_CAIXA")->AsFloat();
            // With 50 cut, 20 already taken back and 18 in stock, 30 are pending and 18 can be
            // recovered. The recovery block applies the same limit to the stock it reads itself.
            const double resgate = std::min(pendente, estoque);
            const double medio = campo("PESO_MEDIO_ESTOQUE")->AsFloat();
            using hostdb::decimal::Rounding;
            // A weight cut is already in kilograms; a unit cut is converted by the average weight,
            // so 4 units of 12.3456 give 49.382.
            const double kg =
                peso ? resgate : hostdb::decimal::round(resgate * medio, 3, Rounding::HalfAwayFromZero);
            // Adding 0.499 before rounding turns a part unit into a whole one: 18 kg at an average
            // of 5 is 3.6, becomes 4.099 and rounds to 4, while exactly 15 kg stays at 3. Without
            // an average weight the count is 0, which also avoids dividing by zero. kCortes uses
            // the same formula for QTDE_CORTE.
            const double unidades = !peso ? resgate
                                    : medio > 0
                                        ? hostdb::decimal::round(hostdb::decimal::div(resgate, medio) + 0.499,
                                                                 0, Rounding::HalfAwayFromZero)
                                        : 0;
            // Only the recoverable part is priced. In the example of 18 kg out of a cut of 50, at
            // 2.00 per kg, this adds 36.00, while the list's total column shows 100.00.
            if (valor && resgate > 0)
                *valor =
                    hostdb::decimal::add(*valor, valorItem(campo("UNIDADE_MEDIDA_PRODUTO")->AsString(), kg,
                                                           unidades, campo("VALOR_UNITARIO")->AsFloat()));
        }
        InsereClausulaIn(kSelecaoCortes, campo("SEQUENCIAL_ITEM_PEDIDO")->AsFloat());
    }
    Q_Pendentes->GotoBookmark(marca);
    // The selection alone is committed at once: a refusal or a declined question holds no transaction.
    Data_Base().CommitAtOnce();
    return marcados;
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(ui::Component&) {
    if (!btnDescartar->Enabled()) return;
    cxGridPendentesDBBTV->BeginUpdate();
    Q_Pendentes->DisableControls();
    // Undoes the two calls above when the handler ends, be it by an early return, an exception or
    // the normal way, so no exit needs its own cleanup.
    struct Solta {
        TF_DigitacaoPedidoListaCortesProdutos* f;
        ~Solta() {
            f->Q_Pendentes->EnableControls();
            f->cxGridPendentesDBBTV->EndUpdate();
        }
    } solta{this};
    // Discarding doesn't depend on stock, so each ticked row is stored and no value is computed.
    if (SelecionaMarcados(false, nullptr) == 0) {
        ui::MessageDlg(QStringLiteral("Não há itens selecionados para realizar o descarte!"), ui::mtWarning, {ui::mbOK});
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
                                      "resgatado. Confirma Operação?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    data::Query bloco(&Data_Base());
    // Date and user are set together because the lists test both: pending requires both to be
    // null, discarded requires both to be filled. They come from the database session, not from
    // this machine. The block commits itself, so the reload that follows already sees the items on
    // the other tab.
    bloco.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER\n"
        "   WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 19);\n"
        "  COMMIT;\n"
        "END;"));
    bloco.ExecSQL();
    AbreListas();
}

// Recovers the ticked cuts into the open order. The selection is stored and priced first, then
// checked against the client's credit limit and the limit per day or per order, and only then does
// the block change the order. A refusal returns with the order, the lists and the ticks as they
// were.
void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(ui::Component&) {
    if (!btnRecuperar->Enabled()) return;
    TF_DigitacaoPedidoDetalhe* detalhe = Detalhe();
    cxGridPendentesDBBTV->BeginUpdate();
    Q_Pendentes->DisableControls();
    struct Solta {
        TF_DigitacaoPedidoListaCortesProdutos* f;
        ~Solta() {
            f->Q_Pendentes->EnableControls();
            f->cxGridPendentesDBBTV->EndUpdate();
        }
    } solta{this};
    // Starts at zero because SelecionaMarcados adds to it. It is based on the stock loaded with
    // the list, whereas the block reads the stock again, so the amounts finally recovered can
    // differ from the ones checked here.
    double valor = 0;
    const int marcados = SelecionaMarcados(true, &valor);
    data::Query* pedido = detalhe->MainTable;
    data::Query* cliente = detalhe->Q_Cliente;
    // Reopened for this order's client and company, so the limit type read below belongs to the
    // right client and is current. The query is the detail form's own and stays open on this
    // client.
    cliente->Close();
    cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))
        ->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->Value());
    cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    cliente->Open();
    auto recusa = [](const char* texto) {
        ui::MessageBox(QString::fromUtf8(texto), QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    };
    if (detalhe->UltrapassouLimiteCredito(true, valor)) {
        recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        return;
    }
    // "D" selects the limit per day; any other value, or a client query without rows, falls to the
    // limit per order.
    const bool porDia = !cliente->IsEmpty() &&
                        cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QLatin1String("D");
    if (porDia ? detalhe->UltrapassouLimiteDia(valor) : detalhe->UltrapassouLimitePedido(valor)) {
        recusa(porDia ? "Valor do Pedido Ultrapassou o limite por Dia do Cliente !"
                      : "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        return;
    }
    // Tested after the limits, which run with a value of 0 when nothing is ticked.
    if (marcados == 0) {
        ui::MessageDlg(QStringLiteral("Não há itens selecionados para recuperar!"), ui::mtWarning, {ui::mbOK});
        return;
    }
    // Each cut with stock adds what is still pending, as far as the stock covers it, to one item of the order
    // with its product (converted to that item's unit) or to a new item, and records that amount as taken
    // back. Nothing stays when the block fails.
    data::Query bloco(&Data_Base());
    // Example: a weight cut of 30 with 10 recovered, 15 in stock and an average of 4 recovers 15.
    // If the order's lowest-numbered item of that product is in units, it gains ROUND(3.75 +
    // 0.499) = 4, and the cut's QUANTIDADE_RESGATADA goes from 10 to 25, in the cut's unit. If
    // units differ and there is no average weight, V_QUANTIDADE stays null and a new item is
    // inserted in the cut's unit. That lookup doesn't exclude the cut item itself when it belongs
    // to this order.
    bloco.SQL().SetText(QStringLiteral(
        "DECLARE\n"
        "  V_DISPONIVEL NUMBER;\n"
        "  V_RESGATE NUMBER;\n"
        "  V_ITEM NUMBER;\n"
        "  V_TIPO VARCHAR2(1);\n"
        "  V_QUANTIDADE NUMBER;\n"
        "BEGIN\n"
        "  FOR C IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.TIPO_UNIDADE_MEDIDA, I.PESO_MEDIO_ESTOQUE,\n"
        "                   NVL(I.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, NVL(I.QUANTIDADE_RESGATADA, 0) QUANTIDADE_RESGATADA,\n"
        "                   I.VALOR_UNITARIO, I.MODO_EMBARQUE, I.VALOR_UNITARIO_TABELA, PR.CODIGO_MATERIAL\n"
        "              FROM VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PRODUTO PR\n"
        "             WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "               AND I.SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 19)\n"
        "             ORDER BY I.SEQUENCIAL_ITEM_PEDIDO) LOOP\n"
        "    V_DISPONIVEL := 0;\n"
        "    FOR S IN (SELECT QTDE_DISPONIVEL_PRODUCAO, PESO_DISPONIVEL_PRODUCAO\n"
        "                FROM TABLE(VELDA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, 0, C.CODIGO_MATERIAL,\n"
        "                           TRUNC(SYSDATE)))\n"
        "               WHERE SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO) LOOP\n"
        "      IF C.TIPO_UNIDADE_MEDIDA = 'P' THEN\n"
        "        V_DISPONIVEL := NVL(S.PESO_DISPONIVEL_PRODUCAO, 0);\n"
        "      ELSE\n"
        "        V_DISPONIVEL := NVL(S.QTDE_DISPONIVEL_PRODUCAO, 0);\n"
        "      END IF;\n"
        "    END LOOP;\n"
        "    V_RESGATE := C.QUANTIDADE_CORTE - C.QUANTIDADE_RESGATADA;\n"
        "    IF V_DISPONIVEL < V_RESGATE THEN\n"
        "      V_RESGATE := V_DISPONIVEL;\n"
        "    END IF;\n"
        "    IF V_RESGATE > 0 THEN\n"
        "      SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) INTO V_ITEM FROM VELDA_VEN.ITEM_PEDIDO\n"
        "       WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO;\n"
        "      V_QUANTIDADE := NULL;\n"
        "      IF V_ITEM IS NOT NULL THEN\n"
        "        SELECT TIPO_UNIDADE_MEDIDA INTO V_TIPO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = V_ITEM;\n"
        "        IF V_TIPO = C.TIPO_UNIDADE_MEDIDA THEN\n"
        "          V_QUANTIDADE := V_RESGATE;\n"
        "        ELSIF NVL(C.PESO_MEDIO_ESTOQUE, 0) > 0 THEN\n"
        "          IF V_TIPO = 'P' THEN\n"
        "            V_QUANTIDADE := ROUND(V_RESGATE * C.PESO_MEDIO_ESTOQUE, 3);\n"
        "          ELSE\n"
        "            V_QUANTIDADE := ROUND(V_RESGATE / C.PESO_MEDIO_ESTOQUE + 0.499);\n"
        "          END IF;\n"
        "        END IF;\n"
        "      END IF;\n"
        "      IF V_QUANTIDADE IS NOT NULL THEN\n"
        "        UPDATE VELDA_VEN.ITEM_PEDIDO\n"
        "           SET QUANTIDADE = NVL(QUANTIDADE, 0) + V_QUANTIDADE,\n"
        "               EXPEDIDO = CASE WHEN NVL(QUANTIDADE, 0) + V_QUANTIDADE = 0 THEN 1 ELSE 0 END\n"
        "         WHERE SEQUENCIAL_ITEM_PEDIDO = V_ITEM;\n"
        "      ELSE\n"
        "        INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE,\n"
        "          QUANTIDADE_ORIGINAL, VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA,\n"
        "          PESO_MEDIO_ESTOQUE, EXPEDIDO)\n"
        "        VALUES (VELDA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, C.SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, V_RESGATE, V_RESGATE,\n"
        "          C.VALOR_UNITARIO, C.MODO_EMBARQUE, C.VALOR_UNITARIO_TABELA, C.TIPO_UNIDADE_MEDIDA, C.PESO_MEDIO_ESTOQUE, 0);\n"
        "      END IF;\n"
        "      VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        "      BEGIN\n"
        "        UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0) + V_RESGATE\n"
        "         WHERE SEQUENCIAL_ITEM_PEDIDO = C.SEQUENCIAL_ITEM_PEDIDO;\n"
        "      EXCEPTION\n"
        "        WHEN OTHERS THEN\n"
        "          VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "          RAISE;\n"
        "      END;\n"
        "      VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "    END IF;\n"
        "  END LOOP;\n"
        "  COMMIT;\n"
        "END;"));
    // Company and order are those of the open order, even for cuts that come from another one. The
    // block names :SEQUENCIAL_PEDIDO twice, in the item lookup and in the insert, and this one
    // binding by name covers both.
    bloco.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    bloco.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    // The single COMMIT stands after the loop, so the cuts are recovered together or not at all.
    // Replication mode is switched on only around the update of QUANTIDADE_RESGATADA; the inner
    // handler switches it off before raising the error again, so a failure there doesn't leave it
    // on.
    bloco.ExecSQL();
    // The lists are reloaded before closing, while the grid is still held. Solta runs after Close
    // returns and uses the form, so Close must not destroy it on the spot.
    AbreListas();
    Close();
}
