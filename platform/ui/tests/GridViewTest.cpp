// The table views over a dataset: footer and group summaries, cell colours, check-box columns,
// multi-select order, rows in view order with grouping, the focused record in step with the dataset.

#include <QApplication>
#include <QHeaderView>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/GridDataLink.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Order items: two orders, a cancelled item, a Null weight.
struct Items {
    data::MemoryDataset ds{"Q_Item_Pedido"};
    data::DataSource src{&ds, "DSQ_Item_Pedido"};

    explicit Items(const std::vector<QVariantList>& rows = DefaultRows()) {
        ds.FieldDefs().Add("PEDIDO", data::ftInteger);
        ds.FieldDefs().Add("PRODUTO", data::ftString, 20);
        ds.FieldDefs().Add("PESO", data::ftFloat);
        ds.FieldDefs().Add("VALOR", data::ftFloat);
        ds.FieldDefs().Add("ROTULO", data::ftString, 10);
        ds.FieldDefs().Add("FLAG", data::ftInteger);
        ds.CreateDataSet();
        for (const auto& r : rows) ds.AppendRecord(r);
        ds.First();
    }
    static std::vector<QVariantList> DefaultRows() {
        return {
            {10, "COSTELA", 1200.5, 30.0, "", 0},
            {10, "PICANHA", 300.25, 99.9, "CANCELADO", 1},
            {20, "COSTELA", 50.0, 10.0, "", 0},
            {20, "ALCATRA", QVariant(), 5.5, "", 0},
            {10, "COSTELA", 2.0, 1.0, "", 0},
        };
    }
};

struct View {
    GridTableView view{nullptr, "cxGridItensDBTV"};
    GridColumn* pedido;
    GridColumn* produto;
    GridColumn* peso;
    GridColumn* valor;
    GridColumn* flag;

    explicit View(data::DataSource* src) {
        pedido = view.CreateColumn();
        pedido->Caption = "Pedido";
        pedido->DataBinding.FieldName = "PEDIDO";
        produto = view.CreateColumn();
        produto->Caption = "Produto";
        produto->DataBinding.FieldName = "PRODUTO";
        peso = view.CreateColumn();
        peso->Caption = "Peso";
        peso->DataBinding.FieldName = "PESO";
        valor = view.CreateColumn();
        valor->Caption = "Total";
        valor->DataBinding.FieldName = "VALOR";
        flag = view.CreateColumn();
        flag->Caption = "...";
        flag->DataBinding.FieldName = "FLAG";
        view.DataController.SetDataSource(src);
        view.Widget()->resize(600, 300);
    }
    QTableView* table() const { return view.Core()->Table(); }
    QRect cellRect(int row, int visibleColumn) const {
        return table()->visualRect(table()->model()->index(row, visibleColumn));
    }
    void click(int row, int visibleColumn, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, mods, cellRect(row, visibleColumn).center());
    }
    int visibleIndex(GridColumn* c) const {
        for (int i = 0; i < view.VisibleColumnCount(); ++i)
            if (view.VisibleColumns(i) == c) return i;
        return -1;
    }
};

}  // namespace

// ---- Footer summaries ------------------------------------------------------------------------

TEST(GridViewFooter, SumsCountsAndFormatsOverTheDataset) {
    struct Case {
        TcxSummaryKind kind;
        const char* field;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {skSum, "PESO", "###,##0.000", "1.552,750"},  // the Null weight is left out
        {skSum, "VALOR", ",0.00", "146,40"},
        {skCount, "PEDIDO", "Total:,0", "Total:5"},
        {skMin, "VALOR", "0.0", "1,0"},
        {skMax, "PESO", ",0", "1.201"},
        {skAverage, "PESO", "0.00", "388,19"},  // over the four weights that are set
    };
    for (const Case& c : cases) {
        Items items;
        View v(&items.src);
        v.view.OptionsView.Footer = true;
        v.view.ApplyOptions();
        v.view.DataController.Summary.FooterSummaryItems.push_back(
            {c.kind, c.format, v.view.GetColumnByFieldName(c.field), nullptr});
        EXPECT_EQ(v.view.FooterText(v.view.GetColumnByFieldName(c.field)), c.expected) << c.field << " " << c.format;
    }
}

TEST(GridViewFooter, ColumnDisplayFormatsForNumbersAndDates) {
    Items items;
    items.ds.Close();
    items.ds.FieldDefs().Add("EMISSAO", data::ftDateTime);
    items.ds.CreateDataSet();
    items.ds.AppendRecord({10, "COSTELA", 1234.5, 1.0, "", 0, QDateTime(QDate(2026, 3, 7), QTime(14, 5))});
    items.ds.AppendRecord({10, "PICANHA", QVariant(), 1.0, "", 0, QVariant()});
    View v(&items.src);
    GridColumn* emissao = v.view.CreateColumn();
    emissao->DataBinding.FieldName = "EMISSAO";
    emissao->Properties.DisplayFormat = "dd/mm/yyyy hh:nn";
    v.peso->Properties.DisplayFormat = ",0.000";
    const QAbstractItemModel* m = v.table()->model();
    EXPECT_EQ(m->data(m->index(0, v.visibleIndex(v.peso))).toString(), "1.234,500");
    EXPECT_EQ(m->data(m->index(0, v.visibleIndex(emissao))).toString(), "07/03/2026 14:05");
    // Null shows nothing, whatever the format.
    EXPECT_EQ(m->data(m->index(1, v.visibleIndex(v.peso))).toString(), "");
    EXPECT_EQ(m->data(m->index(1, v.visibleIndex(emissao))).toString(), "");
}

TEST(GridViewFooter, EmptyDatasetShowsZeroSumsAndTextHookAdjusts) {
    Items items(std::vector<QVariantList>{});
    View v(&items.src);
    v.view.OptionsView.Footer = true;
    v.view.ApplyOptions();
    auto& footer = v.view.DataController.Summary.FooterSummaryItems;
    footer.push_back({skSum, ",0.000", v.peso, nullptr});
    // A count of 0 shows nothing; a weight gets its unit.
    footer.push_back({skCount, "0", v.pedido, [](GridSummaryItem&, const QVariant& value, QString& text) {
                          text = value.toInt() == 0 ? QString() : text + " Pedidos";
                      }});
    EXPECT_EQ(v.view.FooterText(v.peso), "0,000");
    EXPECT_EQ(v.view.FooterText(v.pedido), "");

    items.ds.AppendRecord({30, "FRALDINHA", 7.5, 1.0, "", 0});
    EXPECT_EQ(v.view.FooterText(v.peso), "7,500");
    EXPECT_EQ(v.view.FooterText(v.pedido), "1 Pedidos");
}

TEST(GridViewFooter, AnItemKeptFromItsAddTakesSettingsAfterMoreItemsAreAdded) {
    Items items;
    View v(&items.src);
    // As the screens write it: add an item, add the others, then finish the first one.
    GridSummaryItem& count = v.view.DataController.Summary.AddFooterItem(v.pedido, skCount, ",0");
    for (GridColumn* c : {v.peso, v.valor, v.flag}) v.view.DataController.Summary.AddFooterItem(c, skSum, ",0");
    GridSummaryItem& group = v.view.DataController.Summary.AddGroupItem(v.peso, skSum);
    for (int i = 0; i < 4; ++i) v.view.DataController.Summary.AddGroupItem(v.valor, skCount);
    count.Format = "Total:,0";
    count.OnGetText = [](GridSummaryItem&, const QVariant&, QString& text) { text += " itens"; };
    group.Format = ",0.0";
    v.view.Core()->SummariesChanged();
    EXPECT_EQ(v.view.FooterText(v.pedido), "Total:5 itens");
    EXPECT_EQ(v.view.DataController.Summary.DefaultGroupSummaryItems.front().Format, ",0.0");
}

TEST(GridViewFooter, FollowsPostedChanges) {
    Items items;
    View v(&items.src);
    v.view.DataController.Summary.FooterSummaryItems.push_back({skSum, ",0.00", v.valor, nullptr});
    ASSERT_EQ(v.view.FooterText(v.valor), "146,40");
    items.ds.First();
    items.ds.Edit();
    items.ds.FieldByName("VALOR")->SetAsFloat(130.0);
    items.ds.Post();
    EXPECT_EQ(v.view.FooterText(v.valor), "246,40");
    items.ds.Delete();
    EXPECT_EQ(v.view.FooterText(v.valor), "116,40");
}

// Sums over a long list are computed once: moving to another row keeps them, a posted change does not.
TEST(GridViewFooter, ScrollingKeepsTheSumsAndAnEditRecomputesThem) {
    Items items;
    View v(&items.src);
    int computed = 0;
    v.view.DataController.Summary.FooterSummaryItems.push_back(
        {skSum, ",0.00", v.valor, [&](GridSummaryItem&, const QVariant&, QString&) { ++computed; }});
    ASSERT_EQ(v.view.FooterText(v.valor), "146,40");
    ASSERT_EQ(computed, 1);
    // The clerk goes to the last row in the grid, then the dataset moves from code.
    v.view.Controller.SetFocusedRowIndex(v.view.ViewData.RecordCount() - 1);
    ASSERT_EQ(items.ds.RecNo(), 5);
    items.ds.First();
    items.ds.Last();
    items.ds.SetRecNo(2);
    EXPECT_EQ(v.view.FooterText(v.valor), "146,40");
    EXPECT_EQ(computed, 1);
    items.ds.Edit();
    items.ds.FieldByName("VALOR")->SetAsFloat(0.9);
    items.ds.Post();
    EXPECT_EQ(v.view.FooterText(v.valor), "47,40");
    EXPECT_EQ(computed, 2);
    items.ds.First();
    EXPECT_EQ(v.view.FooterText(v.valor), "47,40");
    EXPECT_EQ(computed, 2);
    items.ds.Delete();
    EXPECT_EQ(v.view.FooterText(v.valor), "17,40");
    EXPECT_EQ(computed, 3);
}

// A list read from the database: the sums of columns far into its wide rows, Nulls left out, and the
// record being edited counted with its edit buffer.
TEST(GridViewFooter, SumsTheColumnsOfAQuerysRows) {
    auto connection = hostdb::Connection::openMemory(false);
    QStringList defs;
    for (int c = 0; c < 39; ++c) defs << QString("C%1 VARCHAR2(20)").arg(c);
    connection->execute("CREATE TABLE VELDA.TESTE_RODAPE (ID NUMBER(10), " + defs.join(", ") +
                        ", PESO NUMBER(12,3), VALOR NUMBER(12,2))");
    // Forty orders: weight 1.5 per order number, none on every fifth; value 2 each.
    for (int r = 1; r <= 40; ++r)
        connection->execute(QString("INSERT INTO VELDA.TESTE_RODAPE (ID, C0, C17, C38, PESO, VALOR) VALUES "
                                    "(%1, 'PEDIDO %1', 'SC', 'OBS', %2, 2)")
                                .arg(r)
                                .arg(r % 5 == 0 ? QString("NULL") : QString::number(r * 1.5)));
    connection->commit();  // rows already in the database
    data::Database db{"Database1"};
    db.SetHandle(connection);
    data::Query q(&db, "Q_Rodape");
    q.SQL().Add("SELECT * FROM VELDA.TESTE_RODAPE ORDER BY ID");
    q.SetCachedUpdates(true);
    q.Open();
    data::DataSource src(&q, "DS_Rodape");
    GridTableView view{nullptr, "cxGridRodapeDBTV"};
    GridColumn* peso = view.CreateColumn();
    peso->DataBinding.FieldName = "PESO";
    GridColumn* valor = view.CreateColumn();
    valor->DataBinding.FieldName = "VALOR";
    view.OptionsView.Footer = true;
    view.ApplyOptions();
    view.DataController.SetDataSource(&src);
    view.DataController.Summary.AddFooterItem(peso, skSum, ",0.000");
    view.DataController.Summary.AddFooterItem(valor, skSum, ",0.00");
    // 1.5 x (1 + ... + 40 less 5 + 10 + ... + 40) = 1.5 x 640.
    EXPECT_EQ(view.FooterText(peso), "960,000");
    EXPECT_EQ(view.FooterText(valor), "80,00");
    q.SetRecNo(3);
    q.Edit();
    q.FieldByName("VALOR")->SetAsFloat(12.0);
    q.Post();
    EXPECT_EQ(view.FooterText(valor), "90,00");
    q.SetRecNo(5);
    q.Edit();
    q.FieldByName("PESO")->SetAsFloat(100.0);
    EXPECT_EQ(view.FooterText(peso), "1.060,000");
    q.Cancel();
    EXPECT_EQ(view.FooterText(peso), "960,000");
}

// The sums of a list read from the database stay right whatever happens to its rows afterwards: a
// refresh after the database changed, a filter put on and taken off, an edit, an append, a delete.
TEST(GridViewFooter, SumsOfAQueryFollowRefreshFilterEditAppendAndDelete) {
    auto connection = hostdb::Connection::openMemory(false);
    connection->execute("CREATE TABLE VELDA.TESTE_TOTAIS (ID NUMBER(10), PESO NUMBER(12,3), VALOR NUMBER(12,2))");
    for (const char* row : {"1, 1.5, 10.5", "2, 2.25, 20.25", "3, 3, NULL", "4, NULL, 5", "5, 4, 100.1"})
        connection->execute(QString("INSERT INTO VELDA.TESTE_TOTAIS (ID, PESO, VALOR) VALUES (%1)").arg(row));
    connection->commit();  // rows already in the database
    data::Database db{"Database1"};
    db.SetHandle(connection);
    data::Query q(&db, "Q_Totais");
    q.SQL().Add("SELECT ID, PESO, VALOR, CASE WHEN ID = 2 THEN '7' ELSE VALOR END AS MISTO FROM VELDA.TESTE_TOTAIS "
                "ORDER BY ID");
    q.SetCachedUpdates(true);
    data::DataSource src(&q, "DS_Totais");
    GridTableView view{nullptr, "cxGridTotaisDBTV"};
    GridColumn* peso = view.CreateColumn();
    peso->DataBinding.FieldName = "PESO";
    GridColumn* valor = view.CreateColumn();
    valor->DataBinding.FieldName = "VALOR";
    GridColumn* media = view.CreateColumn();
    media->DataBinding.FieldName = "VALOR";
    GridColumn* misto = view.CreateColumn();
    misto->DataBinding.FieldName = "MISTO";
    view.OptionsView.Footer = true;
    view.ApplyOptions();
    view.DataController.SetDataSource(&src);
    view.DataController.Summary.AddFooterItem(peso, skSum, ",0.000");
    view.DataController.Summary.AddFooterItem(valor, skSum, ",0.00");
    view.DataController.Summary.AddFooterItem(media, skAverage, ",0.00");
    // A text among the numbers is summed as its number.
    view.DataController.Summary.AddFooterItem(misto, skSum, ",0.00");
    q.Open();
    const auto totals = [&] {
        return QStringList{view.FooterText(peso), view.FooterText(valor), view.FooterText(media), view.FooterText(misto)}
            .join(" | ");
    };
    // 10.5 + 20.25 + 5 + 100.1; the average over the four values, the Null left out.
    EXPECT_EQ(totals(), "10,750 | 135,85 | 33,96 | 122,60");

    connection->execute("UPDATE VELDA.TESTE_TOTAIS SET VALOR = 30 WHERE ID = 2");
    connection->commit();  // another user's change, committed
    q.Refresh();
    EXPECT_EQ(totals(), "10,750 | 145,60 | 36,40 | 122,60");

    q.SetFilter("VALOR > 10");
    q.SetFiltered(true);
    EXPECT_EQ(totals(), "7,750 | 140,60 | 46,87 | 117,60");
    q.SetFiltered(false);
    EXPECT_EQ(totals(), "10,750 | 145,60 | 36,40 | 122,60");

    ASSERT_TRUE(q.Locate("ID", 3));
    q.Edit();
    q.FieldByName("VALOR")->SetAsFloat(4.4);
    q.Post();
    EXPECT_EQ(totals(), "10,750 | 150,00 | 30,00 | 122,60");

    q.Append();
    q.FieldByName("ID")->SetAsInteger(6);
    q.FieldByName("PESO")->SetAsFloat(1);
    q.FieldByName("VALOR")->SetAsFloat(50);
    q.Post();
    EXPECT_EQ(totals(), "11,750 | 200,00 | 33,33 | 122,60");

    q.Delete();
    EXPECT_EQ(totals(), "10,750 | 150,00 | 30,00 | 122,60");
    ASSERT_TRUE(q.Locate("ID", 4));
    q.Delete();
    EXPECT_EQ(totals(), "10,750 | 145,00 | 36,25 | 117,60");

    // Read again: the cached changes are gone and the sums are the database's.
    q.Close();
    q.Open();
    EXPECT_EQ(totals(), "10,750 | 145,60 | 36,40 | 122,60");
}

// ---- Colours ---------------------------------------------------------------------------------

TEST(GridViewColours, CustomDrawHookAndSelectedRow) {
    Items items;
    View v(&items.src);
    v.view.OnCustomDrawCell = [](GridTableView&, GridTableView::CustomDrawArgs& a) {
        a.Canvas.Font.Color = clBlack;
        if (a.FieldValue("ROTULO").toString() == "CANCELADO") a.Canvas.Font.Color = clRed;
        if (a.ViewInfo.Selected) {
            a.Canvas.Font.Color = clWhite;
            a.Canvas.Brush.Color = RGB(10, 36, 106);
        }
        if (a.ViewInfo.Column->FieldName() == "VALOR") a.Canvas.Font.Style = fsBold;
        // A unit price under the minimum, read from the texts shown: red.
        if (a.DisplayTexts(3) == "5,5") a.Canvas.Font.Color = clRed;
    };
    items.ds.Last();  // focus on the last row: row 1 (cancelled) is not selected
    EXPECT_EQ(v.view.CellCanvas(1, 0).Font.Color, clRed);
    EXPECT_EQ(v.view.CellCanvas(1, 0).Brush.Color, clWhite);
    EXPECT_EQ(v.view.CellCanvas(2, 0).Font.Color, clBlack);
    EXPECT_EQ(v.view.CellCanvas(3, 0).Font.Color, clRed);
    EXPECT_EQ(v.view.CellCanvas(4, 0).Font.Color, clWhite);
    EXPECT_EQ(v.view.CellCanvas(4, 0).Brush.Color, RGB(10, 36, 106));
    EXPECT_TRUE(v.view.CellCanvas(2, v.visibleIndex(v.valor)).Font.Style & fsBold);
    EXPECT_FALSE(v.view.CellCanvas(2, 0).Font.Style & fsBold);

    // The grid really paints with them.
    v.view.Widget()->show();
    QImage img = v.table()->viewport()->grab().toImage();
    const QRect cell = v.cellRect(4, 1);
    EXPECT_EQ(img.pixelColor(cell.left() + 1, cell.center().y()), QColor(10, 36, 106));
}

// A screen that colours its rows by situation (dark red for a cancelled item, whatever the selection)
// still shows the selected row readable: the drawn text keeps a contrast of 3:1 with the drawn
// background, focused or not. A row that is not selected keeps the screen's colour.
TEST(GridViewColours, ASelectedRowStaysReadableWhereTheScreenColoursRows) {
    // The text colour and the background as drawn in a cell: the background at the cell's edge, the
    // text the pixel that stands out most from it.
    struct Drawn {
        QColor text, background;
    };
    auto drawn = [](const QImage& img, const QRect& cell) {
        Drawn d{QColor(), img.pixelColor(cell.left() + 1, cell.center().y())};
        double best = 1.0;
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
                const QColor p = img.pixelColor(x, y);
                if (const double r = ContrastRatio(p, d.background); r > best) {
                    best = r;
                    d.text = p;
                }
            }
        return d;
    };
    struct Case {
        const char* what;
        TColor text;
        TColor brush;  // clNone: the screen leaves the background to the grid
        bool focused;
    };
    const Case cases[] = {
        {"dark red on the inactive selection", clMaroon, clNone, false},
        {"dark red on the focused selection", clMaroon, clNone, true},
        {"navy on the selection", clNavy, clNone, true},
        {"white on a cell the screen paints light yellow", clWhite, RGB(255, 255, 192), true},
    };
    for (const Case& c : cases) {
        Items items;
        View v(&items.src);
        v.view.OnCustomDrawCell = [&c](GridTableView&, GridTableView::CustomDrawArgs& a) {
            if (a.FieldValue("ROTULO").toString() != "CANCELADO") return;
            a.Canvas.Font.Color = c.text;
            if (c.brush != clNone) a.Canvas.Brush.Color = c.brush;
        };
        v.view.Widget()->show();
        items.ds.First();
        items.ds.Next();  // the cancelled item is the selected row
        if (c.focused) v.table()->setFocus();
        v.table()->viewport()->update();
        const QImage selected = v.table()->viewport()->grab().toImage();
        const Drawn d = drawn(selected, v.cellRect(1, v.visibleIndex(v.produto)));
        ASSERT_TRUE(d.text.isValid()) << c.what;
        EXPECT_GE(ContrastRatio(d.text, d.background), 3.0) << c.what << ": text " << d.text.name().toStdString()
                                                             << " on " << d.background.name().toStdString();
        if (c.brush != clNone) {
            EXPECT_EQ(d.background, ToQColor(c.brush)) << c.what;
        }
        // Another row selected: the cancelled item shows the screen's colour again.
        items.ds.Last();
        const QImage other = v.table()->viewport()->grab().toImage();
        const Drawn n = drawn(other, v.cellRect(1, v.visibleIndex(v.produto)));
        EXPECT_EQ(n.text, ToQColor(c.text)) << c.what;
    }
}

TEST(GridViewColours, WindowsStandardSheetAlternatesRows) {
    Items items;
    View v(&items.src);
    GridStyles sheet = GridStyles::WindowsStandard();
    v.view.Styles.StyleSheet = &sheet;
    v.view.ApplyOptions();
    items.ds.Last();
    EXPECT_EQ(v.view.CellCanvas(0, 0).Brush.Color, RGB(241, 240, 237));
    EXPECT_EQ(v.view.CellCanvas(1, 0).Brush.Color, clWhite);
    EXPECT_EQ(v.view.CellCanvas(2, 0).Brush.Color, RGB(241, 240, 237));
    // The selection wins over the alternate colour.
    EXPECT_EQ(v.view.CellCanvas(4, 0).Brush.Color, RGB(10, 36, 106));
    EXPECT_EQ(v.view.CellCanvas(4, 0).Font.Color, clWhite);
    EXPECT_EQ(sheet.Footer, QColor(212, 208, 200));
    EXPECT_EQ(sheet.Header, QColor(222, 222, 188));
    EXPECT_EQ(sheet.Font.family(), "Verdana");
    EXPECT_EQ(sheet.Font.pointSize(), 8);
}

TEST(GridViewColours, FooterPaintsEachSumUnderItsColumn) {
    Items items;
    View v(&items.src);
    v.view.OptionsView.Footer = true;  // takes effect when the view is shown
    v.view.DataController.Summary.AddFooterItem(v.peso, skSum, "###,##0.000");
    v.view.Widget()->show();
    // The header in the sheet's colour.
    const QImage header = v.table()->horizontalHeader()->grab().toImage();
    EXPECT_EQ(header.pixelColor(v.table()->horizontalHeader()->sectionViewportPosition(1) + 6, 3),
              QColor(222, 222, 188));
    QWidget* footer = v.view.Core()->FooterWidget();
    ASSERT_TRUE(footer->isVisible());
    const QImage img = footer->grab().toImage();
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), QColor(212, 208, 200));
    ASSERT_EQ(footer->width(), v.table()->width());
    // Text pixels (dark) only inside the weight column's part of the footer.
    QHeaderView* h = v.table()->horizontalHeader();
    const int x0 = v.table()->viewport()->x();
    auto darkIn = [&](GridColumn* c) {
        const int i = v.visibleIndex(c);
        int dark = 0;
        for (int x = x0 + h->sectionViewportPosition(i) + 3; x < x0 + h->sectionViewportPosition(i) + h->sectionSize(i) - 3; ++x)
            for (int y = 3; y < img.height() - 3; ++y)
                if (img.pixelColor(x, y).lightness() < 80) ++dark;
        return dark;
    };
    EXPECT_GT(darkIn(v.peso), 0);
    EXPECT_EQ(darkIn(v.produto), 0);
}

// ---- Title clicks, hints, best fit -------------------------------------------------------------

TEST(GridViewHeader, TitleClickSeesTheOrderBeforeTheClickThenSorts) {
    Items items;
    View v(&items.src);
    v.view.Widget()->show();
    std::vector<std::pair<GridColumn*, int>> clicked;
    v.view.OnColumnHeaderClick = [&](GridTableView&, GridColumn* c) { clicked.push_back({c, c->SortOrder()}); };
    auto clickTitle = [&](GridColumn* c) {
        QHeaderView* h = v.table()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(v.visibleIndex(c)) + 5, h->height() / 2));
    };
    auto valores = [&] {
        std::vector<double> seen;
        for (int r = 0; r < v.view.ViewData.RecordCount(); ++r)
            seen.push_back(v.view.ViewData.Records(r).Values(v.valor->Index()).toDouble());
        return seen;
    };

    clickTitle(v.valor);
    EXPECT_EQ(valores(), (std::vector<double>{1.0, 5.5, 10.0, 30.0, 99.9}));
    clickTitle(v.valor);
    EXPECT_EQ(valores(), (std::vector<double>{99.9, 30.0, 10.0, 5.5, 1.0}));
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[0], std::make_pair(v.valor, int(soNone)));
    EXPECT_EQ(clicked[1], std::make_pair(v.valor, int(soAscending)));
    // Another column takes over the order.
    clickTitle(v.peso);
    EXPECT_EQ(v.valor->SortOrder(), soNone);
    EXPECT_EQ(v.view.ViewData.Records(0).RecordIndex(), 3);  // the Null weight first

    v.view.OptionsCustomize.ColumnSorting = false;
    clickTitle(v.produto);
    EXPECT_EQ(clicked.size(), 4u);
    EXPECT_EQ(v.produto->SortOrder(), soNone);
}

TEST(GridViewHeader, CellHintAndBestFit) {
    Items items;
    View v(&items.src);
    v.view.OnGetCellHint = [](GridTableView&, GridColumn* c, int record) {
        return c->FieldName() == "PESO" ? QString("Base de calculo %1").arg(record) : QString();
    };
    const QAbstractItemModel* m = v.table()->model();
    EXPECT_EQ(m->data(m->index(2, v.visibleIndex(v.peso)), Qt::ToolTipRole).toString(), "Base de calculo 2");
    EXPECT_EQ(m->data(m->index(2, 0), Qt::ToolTipRole).toString(), "");

    v.produto->Width = 5;
    v.view.ApplyBestFit();
    const int needed = QFontMetrics(v.view.Core()->styles.Font).horizontalAdvance("PICANHA");
    EXPECT_GT(v.produto->Width(), needed);
    EXPECT_EQ(v.table()->horizontalHeader()->sectionSize(v.visibleIndex(v.produto)), v.produto->Width());
}

// A long list repeats its texts down a column: the best fit is still the widest text's, wherever it
// stands, and the same as for a list holding only that text.
TEST(GridViewHeader, BestFitOfAListThatRepeatsItsTextsIsItsWidestTexts) {
    std::vector<QVariantList> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({10, i == 23 ? "FRALDINHA DO ACOUGUE" : (i % 2 ? "COSTELA" : "PICANHA"), 1.0, 2.0, "", 0});
    Items repetidos(rows);
    View v(&repetidos.src);
    Items um({{10, "FRALDINHA DO ACOUGUE", 1.0, 2.0, "", 0}});
    View so(&um.src);
    v.view.ApplyBestFit();
    so.view.ApplyBestFit();
    const QFontMetrics fm(v.view.Core()->styles.Font);
    EXPECT_GT(v.produto->Width(), fm.horizontalAdvance("FRALDINHA DO ACOUGUE"));
    EXPECT_EQ(v.produto->Width(), so.produto->Width());
    // Fitted again, after the long text is gone: the repeated ones decide.
    repetidos.ds.First();
    repetidos.ds.MoveBy(23);
    repetidos.ds.Edit();
    repetidos.ds.FieldByName("PRODUTO")->SetAsString("COSTELA");
    repetidos.ds.Post();
    v.view.ApplyBestFit();
    Items curto({{10, "PICANHA", 1.0, 2.0, "", 0}, {10, "COSTELA", 1.0, 2.0, "", 0}});
    View dois(&curto.src);
    dois.view.ApplyBestFit();
    EXPECT_EQ(v.produto->Width(), dois.produto->Width());
    EXPECT_LT(v.produto->Width(), so.produto->Width());
}

// The row indicator keeps its width however many rows a list grows to, one append after another.
TEST(GridViewHeader, TheRowIndicatorKeepsItsWidthAsRowsAreAppended) {
    Items items;
    View v(&items.src);
    v.view.OptionsView.Indicator = true;
    v.view.ApplyOptions();
    v.view.Widget()->show();
    QHeaderView* indicador = v.table()->verticalHeader();
    const int largura = indicador->width();
    for (int i = 0; i < 250; ++i) items.ds.AppendRecord({30, QString("ITEM %1").arg(i), 1.0, 2.0, "", 0});
    QApplication::processEvents();
    EXPECT_EQ(v.table()->model()->rowCount(), 255);
    EXPECT_EQ(indicador->width(), largura);
    EXPECT_EQ(indicador->sizeHint().width(), largura);
    EXPECT_EQ(v.table()->viewport()->geometry().left(), indicador->geometry().right() + 1);
}

// ---- Check-box and button columns --------------------------------------------------------------

TEST(GridViewCheckBox, ClickPostsAtOnceAndReadOnlyViewDoesNot) {
    Items items;
    View v(&items.src);
    v.flag->Properties.Kind = GridColumnKind::CheckBox;
    v.flag->Properties.ValueChecked = 1;
    v.flag->Properties.ValueUnchecked = 0;
    int changes = 0;
    v.flag->Properties.OnChange = [&](GridColumnCore*) { ++changes; };
    v.view.Widget()->show();

    v.click(2, v.visibleIndex(v.flag));
    EXPECT_EQ(items.ds.State(), data::dsBrowse);  // posted, not left in edit
    EXPECT_EQ(items.ds.RecNo(), 3);
    EXPECT_EQ(items.ds.FieldByName("FLAG")->AsInteger(), 1);
    v.click(1, v.visibleIndex(v.flag));
    EXPECT_EQ(items.ds.State(), data::dsBrowse);
    EXPECT_EQ(items.ds.RecNo(), 2);
    EXPECT_EQ(items.ds.FieldByName("FLAG")->AsInteger(), 0);
    EXPECT_EQ(changes, 2);

    v.view.OptionsData.Editing = false;
    v.view.ApplyOptions();
    v.click(3, v.visibleIndex(v.flag));
    EXPECT_EQ(items.ds.RecNo(), 4);
    EXPECT_EQ(items.ds.FieldByName("FLAG")->AsInteger(), 0);
    EXPECT_EQ(changes, 2);
}

TEST(GridViewCheckBox, TextValuesAndButtonColumn) {
    Items items;
    View v(&items.src);
    v.produto->Properties.Kind = GridColumnKind::Button;
    int buttonClicks = 0;
    v.produto->Properties.OnButtonClick = [&](GridColumnCore*) { ++buttonClicks; };
    v.view.Widget()->show();
    v.click(0, v.visibleIndex(v.produto));
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(items.ds.FieldByName("PRODUTO")->AsString(), "COSTELA");

    // A tick on a text field with S/N values.
    v.produto->Properties.Kind = GridColumnKind::Text;
    GridColumn* tick = v.view.CreateColumn();
    tick->DataBinding.FieldName = "ROTULO";
    tick->Properties.Kind = GridColumnKind::CheckBox;
    tick->Properties.ValueChecked = "S";
    tick->Properties.ValueUnchecked = "N";
    v.click(2, v.visibleIndex(tick));
    EXPECT_EQ(items.ds.FieldByName("ROTULO")->AsString(), "S");
    v.click(2, v.visibleIndex(tick));
    EXPECT_EQ(items.ds.FieldByName("ROTULO")->AsString(), "N");
}

TEST(GridViewEditing, ValidateRefusesAValueAndReadOnlyColumnsTakeNone) {
    Items items;
    View v(&items.src);
    // Negative weights are refused with the rule's text.
    v.peso->Properties.OnValidate = [](GridColumnCore*, QVariant& value, QString& errorText, bool& error) {
        if (value.toDouble() < 0) {
            error = true;
            errorText = "Peso não pode ser negativo";
        }
    };
    QString caught;
    auto previous = Application::Instance().OnException;
    Application::Instance().OnException = [&](const std::exception& e) { caught = QString::fromUtf8(e.what()); };
    v.view.Core()->guard = [](const std::function<void()>& action) { Application::Instance().Guard(action); };
    QAbstractItemModel* m = v.table()->model();
    const QModelIndex peso = m->index(0, v.visibleIndex(v.peso));
    EXPECT_FALSE(m->setData(peso, -5.0));
    EXPECT_EQ(caught, "Peso não pode ser negativo");
    EXPECT_EQ(items.ds.State(), data::dsBrowse);
    EXPECT_TRUE(m->setData(peso, 7.25));
    Application::Instance().OnException = previous;
    EXPECT_EQ(items.ds.State(), data::dsEdit);
    EXPECT_DOUBLE_EQ(items.ds.FieldByName("PESO")->AsFloat(), 7.25);
    EXPECT_EQ(m->data(peso).toString(), "7,25");  // the edit buffer is what the row shows
    items.ds.Post();

    v.produto->Options.Editing = false;
    EXPECT_FALSE(m->flags(m->index(0, v.visibleIndex(v.produto))) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(peso) & Qt::ItemIsEditable);
    v.view.OptionsData.Editing = false;
    v.view.ApplyOptions();
    EXPECT_FALSE(m->flags(peso) & Qt::ItemIsEditable);
}

// A numeric editor with a lowest value refuses a typed number below it, before the screen's own rule.
TEST(GridViewEditing, AnEditorMinimumRefusesLowerNumbers) {
    Items items;
    View v(&items.src);
    v.peso->Properties.MinValue = 0;
    int regras = 0;
    v.peso->Properties.OnValidate = [&](GridColumnCore*, QVariant&, QString&, bool&) { ++regras; };
    QStringList caught;
    auto previous = Application::Instance().OnException;
    Application::Instance().OnException = [&](const std::exception& e) { caught << QString::fromUtf8(e.what()); };
    v.view.Core()->guard = [](const std::function<void()>& action) { Application::Instance().Guard(action); };
    QAbstractItemModel* m = v.table()->model();
    const QModelIndex peso = m->index(0, v.visibleIndex(v.peso));
    const double antes = items.ds.FieldByName("PESO")->AsFloat();
    EXPECT_FALSE(m->setData(peso, QStringLiteral("-0,5")));
    EXPECT_EQ(caught, QStringList{"Valor informado inválido"});
    EXPECT_EQ(regras, 0);
    EXPECT_EQ(items.ds.FieldByName("PESO")->AsFloat(), antes);
    EXPECT_TRUE(m->setData(peso, QStringLiteral("0")));
    EXPECT_TRUE(m->setData(peso, QString()));  // an empty cell is no number below the minimum
    Application::Instance().OnException = previous;
    EXPECT_EQ(regras, 2);
}

// A typed value fires the column's edit-value event once it is in the row, so a screen can post
// each change at once; a refused value fires nothing.
TEST(GridViewEditing, ATypedValueFiresTheEditValueEventWithTheValueInTheRow) {
    Items items;
    View v(&items.src);
    v.peso->Properties.OnValidate = [](GridColumnCore*, QVariant& value, QString&, bool& error) {
        error = value.toDouble() < 0;
    };
    QList<double> vistos;
    v.peso->Properties.OnEditValueChanged = [&](GridColumnCore*) {
        vistos << items.ds.FieldByName("PESO")->AsFloat();
        items.ds.Post();
    };
    auto previous = Application::Instance().OnException;
    Application::Instance().OnException = [](const std::exception&) {};
    v.view.Core()->guard = [](const std::function<void()>& action) { Application::Instance().Guard(action); };
    QAbstractItemModel* m = v.table()->model();
    EXPECT_TRUE(m->setData(m->index(0, v.visibleIndex(v.peso)), 8.5));
    EXPECT_FALSE(m->setData(m->index(1, v.visibleIndex(v.peso)), -1.0));
    Application::Instance().OnException = previous;
    EXPECT_EQ(vistos, QList<double>{8.5});
    EXPECT_EQ(items.ds.State(), data::dsBrowse);
}

// Enter moves to the next cell when the view asks for it: after a value typed and accepted, not after one
// refused; at the row's last cell it goes on to the next row.
TEST(GridViewEditing, EnterGoesToTheNextCellWhenTheViewAsksForIt) {
    Items items;
    Form form(nullptr, "F_Itens");
    form.SetBounds(0, 0, 640, 360);
    auto* grid = new cxGrid(&form, "cxGrid1", &form);
    grid->SetBounds(0, 0, 620, 300);
    GridTableView view(&form, "cxGrid1DBTableView1");
    GridColumn* peso = view.CreateColumn("cxGrid1DBTableView1PESO");
    peso->DataBinding.FieldName = "PESO";
    GridColumn* valor = view.CreateColumn("cxGrid1DBTableView1VALOR");
    valor->DataBinding.FieldName = "VALOR";
    peso->Properties.OnValidate = [](GridColumnCore*, QVariant& v, QString&, bool& error) { error = v.toString() == "7"; };
    view.OptionsBehavior.GoToNextCellOnEnter = true;
    view.DataController.SetDataSource(&items.src);
    grid->Levels()->Add("cxGrid1Level1")->SetGridView(&view);
    // A shell that takes Enter as Tab leaves it to the grid.
    auto* depois = new Edit(&form, "Edit1", &form);
    depois->SetBounds(0, 310, 100, 21);
    form.SetKeyPreview(true);
    form.OnKeyPress = [&](Control&, QChar& key) { form.EnterAsTab(key, EnterInMemo::Keep); };
    form.ShowForm();
    auto previous = Application::Instance().OnException;
    Application::Instance().OnException = [](const std::exception&) {};
    ASSERT_TRUE(ui::testing::UserTypeInCell(*view.Core(), 0, 0, "8"));
    EXPECT_EQ(view.Controller.FocusedColumn(), valor);
    EXPECT_EQ(form.ActiveControl(), grid);
    EXPECT_EQ(items.ds.FieldByName("PESO")->AsFloat(), 8);
    ASSERT_TRUE(ui::testing::UserTypeInCell(*view.Core(), 1, 0, "7"));
    EXPECT_EQ(view.Controller.FocusedColumn(), peso);
    Application::Instance().OnException = previous;
    // Without an editor, from the last cell to the next row's first.
    view.Controller.SetFocusedColumn(valor);
    QTest::keyClick(view.Core()->Table(), Qt::Key_Return);  // the rows have the focus
    EXPECT_EQ(view.Controller.FocusedColumn(), peso);
    EXPECT_EQ(view.Controller.FocusedRowIndex(), 2);
}

TEST(GridViewEditing, KeysInAnEditableCellAndCellClicksOnAForm) {
    Items items;
    Form form(nullptr, "F_Itens");
    form.SetBounds(0, 0, 640, 360);
    auto* grid = new cxGrid(&form, "cxGrid1", &form);
    grid->SetBounds(0, 0, 620, 300);
    GridBandedTableView view(&form, "cxGrid1DBBandedTableView1");
    GridColumn* produto = view.CreateColumn("cxGrid1DBBandedTableView1PRODUTO");
    produto->DataBinding.FieldName = "PRODUTO";
    produto->Properties.Kind = GridColumnKind::Button;
    GridColumn* valor = view.CreateColumn("cxGrid1DBBandedTableView1VALOR");
    valor->DataBinding.FieldName = "VALOR";
    valor->Options.Editing = false;
    view.AddBand("Itens");
    view.DataController.SetDataSource(&items.src);
    grid->Levels()->Add("cxGrid1Level1")->SetGridView(&view);
    form.ShowForm();

    int buttonClicks = 0;
    produto->Properties.OnButtonClick = [&](GridColumnCore*) { ++buttonClicks; };
    // F3 in an editable cell clicks the focused column's button.
    view.OnEditKeyDown = [](GridTableView& v, GridColumn* c, int& key, TShiftState) {
        if (key == VK_F3 && c->Properties.Kind == GridColumnKind::Button) {
            v.Controller.FocusedColumn()->ClickButton();
            key = 0;
        }
    };
    std::vector<QString> cellClicks;
    view.OnCellClick = [&](GridTableView&, GridColumn* c) { cellClicks.push_back(c->Name); };
    QTableView* table = view.Core()->Table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 1)).center());
    EXPECT_EQ(cellClicks, std::vector<QString>{"cxGrid1DBBandedTableView1VALOR"});
    EXPECT_EQ(items.ds.RecNo(), 2);
    ui::testing::PressKey(*grid, Qt::Key_F3);
    EXPECT_EQ(buttonClicks, 0);  // the value column cannot be edited
    view.Controller.SetFocusedColumn(produto);
    ui::testing::PressKey(*grid, Qt::Key_F3);
    EXPECT_EQ(buttonClicks, 1);

    // Double-clicks reach the view, from the mouse and from the test driver alike.
    int dblClicks = 0;
    view.OnDblClick = [&](GridTableView&) { ++dblClicks; };
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 1)).center());
    EXPECT_EQ(dblClicks, 1);
    EXPECT_EQ(items.ds.RecNo(), 3);
    ui::testing::UserDblClick(*grid);
    EXPECT_EQ(dblClicks, 2);
}

// A ButtonEdit cell: a click on its text selects it, a click on its ellipsis runs the button, the user
// types into it; Enter handled by the view posts what was typed before the handler reads the row.
TEST(GridViewEditing, AButtonEditCellTakesTypingAndItsEllipsisRunsTheButton) {
    Items items;
    Form form(nullptr, "F_Itens");
    form.SetBounds(0, 0, 640, 360);
    auto* grid = new cxGrid(&form, "cxGrid1", &form);
    grid->SetBounds(0, 0, 620, 300);
    GridTableView view(&form, "cxGrid1DBTableView1");
    GridColumn* produto = view.CreateColumn("cxGrid1DBTableView1PRODUTO");
    produto->DataBinding.FieldName = "PRODUTO";
    produto->Properties.Kind = GridColumnKind::ButtonEdit;
    view.DataController.SetDataSource(&items.src);
    grid->Levels()->Add("cxGrid1Level1")->SetGridView(&view);
    form.ShowForm();

    int buttonClicks = 0;
    produto->Properties.OnButtonClick = [&](GridColumnCore*) { ++buttonClicks; };
    ASSERT_TRUE(ui::testing::UserClickCell(*view.Core(), 1, 0));
    EXPECT_EQ(buttonClicks, 0);
    ASSERT_TRUE(ui::testing::UserClickCellButton(*view.Core(), 2, 0));
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(items.ds.RecNo(), 3);

    QStringList seen;
    view.OnEditKeyDown = [&](GridTableView& v, GridColumn*, int& key, TShiftState) {
        if (key != VK_RETURN) return;
        v.DataController.PostEditingData();
        seen << items.ds.FieldByName("PRODUTO")->AsString();
        key = 0;
    };
    ASSERT_TRUE(ui::testing::UserTypeInCell(*view.Core(), 0, 0, "MAMINHA"));
    EXPECT_EQ(seen, QStringList{"MAMINHA"});
    items.ds.Post();
    items.ds.First();
    EXPECT_EQ(items.ds.FieldByName("PRODUTO")->AsString(), "MAMINHA");
}

// ---- Selection ---------------------------------------------------------------------------------

TEST(GridViewSelection, MultiSelectKeepsSelectionOrder) {
    Items items;
    View v(&items.src);
    v.view.OptionsSelection.MultiSelect = true;
    v.view.ApplyOptions();
    v.view.Widget()->show();

    v.click(3, 0);
    v.click(1, 0, Qt::ControlModifier);
    v.click(4, 0, Qt::ControlModifier);
    auto selected = [&] {
        std::vector<int> out;
        for (int i = 0; i < v.view.Controller.SelectedRecordCount(); ++i)
            out.push_back(v.view.Controller.SelectedRecords(i).RecordIndex());
        return out;
    };
    EXPECT_EQ(selected(), (std::vector<int>{3, 1, 4}));
    // Ctrl+click on a selected row takes it out; the others keep their order.
    v.click(1, 0, Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::vector<int>{3, 4}));
    // Shift+click selects from the last clicked row to the new one.
    v.click(0, 0);
    v.click(2, 0, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(items.ds.RecNo(), 3);
    // A plain click selects only the clicked row; the view reports each change once.
    int changes = 0;
    v.view.OnSelectionChanged = [&](GridTableView&) { ++changes; };
    v.click(4, 0);
    EXPECT_EQ(selected(), (std::vector<int>{4}));
    EXPECT_EQ(changes, 1);
    v.click(4, 1);
    EXPECT_EQ(changes, 1);
    // Selecting again from code (after a refresh) keeps the order of the calls.
    v.view.Controller.ClearSelection();
    v.view.ViewData.Records(2).SetSelected(true);
    v.view.ViewData.Records(0).SetSelected(true);
    EXPECT_EQ(selected(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(v.view.ViewData.Records(0).Selected());
    EXPECT_FALSE(v.view.ViewData.Records(1).Selected());
    // A refresh keeps the selected records.
    items.ds.Refresh();
    EXPECT_EQ(selected(), (std::vector<int>{2, 0}));
    // Reopening the dataset forgets the selection.
    items.ds.Close();
    items.ds.Open();
    EXPECT_EQ(v.view.Controller.SelectedRecordCount(), 0);
}

// ---- Rows in view order ------------------------------------------------------------------------

TEST(GridViewGrouping, WalkFollowsGroupsExpandedStateAndFilter) {
    Items items;
    View v(&items.src);
    v.pedido->GroupIndex = 0;
    v.produto->GroupIndex = 1;
    v.view.OptionsView.GroupFooters = gfVisibleWhenExpanded;
    v.view.DataController.Summary.AddGroupItem(v.peso, skSum, ",0.000");
    v.view.ApplyOptions();

    // The group-by box names the grouping columns (shown unless switched off).
    v.view.Widget()->show();
    EXPECT_TRUE(v.view.Core()->GroupByBoxWidget()->isVisible());
    EXPECT_EQ(v.view.Core()->GroupByBoxText(), "Pedido  >  Produto");
    v.view.OptionsView.GroupByBox = false;
    v.view.ApplyOptions();
    EXPECT_FALSE(v.view.Core()->GroupByBoxWidget()->isVisible());

    // Collapsed: one row per order.
    ASSERT_EQ(v.view.ViewData.RecordCount(), 2);
    EXPECT_TRUE(v.view.ViewData.Records(0).IsGroup());
    EXPECT_FALSE(v.view.ViewData.Records(0).Expanded());
    // Records in view order regardless of collapsed groups: order 10 first, products sorted.
    std::vector<int> ordered;
    for (int i = 0; i < v.view.DataController.FilteredRecordCount(); ++i)
        ordered.push_back(v.view.DataController.FilteredRecordIndex(i));
    EXPECT_EQ(ordered, (std::vector<int>{0, 4, 1, 3, 2}));

    // The user opens a group with a click on its box and closes it with the left arrow.
    QTableView* table = v.table();
    const QRect groupRow = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(groupRow.left() + 7, groupRow.center().y()));
    EXPECT_TRUE(v.view.ViewData.Records(0).Expanded());
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Left);
    EXPECT_FALSE(v.view.ViewData.Records(0).Expanded());

    v.view.ViewData.Expand(true);
    auto walk = [&] {
        QStringList out;
        for (int i = 0; i < v.view.ViewData.RecordCount(); ++i) {
            GridViewRecord r = v.view.ViewData.Records(i);
            if (r.IsGroup()) out << "G" + QString::number(r.Level()) + ":" + r.DisplayTexts(0);
            else if (r.IsData()) out << QString::number(r.RecordIndex());
            else out << "F:" + v.view.GroupFooterText(i, v.peso);
        }
        return out;
    };
    // The same product in two orders makes two product groups, each under its order.
    EXPECT_EQ(walk(), (QStringList{"G0:Pedido : 10", "G1:Produto : COSTELA", "0", "4", "F:1.202,500",
                                   "G1:Produto : PICANHA", "1", "F:300,250", "F:1.502,750",
                                   "G0:Pedido : 20", "G1:Produto : ALCATRA", "3", "F:0,000",
                                   "G1:Produto : COSTELA", "2", "F:50,000", "F:50,000"}));

    // Collapsing order 10 hides its rows and footers.
    v.view.ViewData.Records(0).Collapse();
    EXPECT_EQ(walk(), (QStringList{"G0:Pedido : 10", "G0:Pedido : 20", "G1:Produto : ALCATRA", "3", "F:0,000",
                                   "G1:Produto : COSTELA", "2", "F:50,000", "F:50,000"}));
    // Footers always visible: a collapsed group keeps its footer.
    v.view.OptionsView.GroupFooters = gfAlwaysVisible;
    v.view.ApplyOptions();
    EXPECT_EQ(walk().mid(0, 2), (QStringList{"G0:Pedido : 10", "F:1.502,750"}));
    v.view.OptionsView.GroupFooters = gfVisibleWhenExpanded;
    v.view.ApplyOptions();

    // The dataset's filter is honoured; expanded groups stay expanded.
    items.ds.SetFilter("PEDIDO = 20");
    items.ds.SetFiltered(true);
    // Records are numbered among the visible ones: COSTELA of order 20 is now 0, ALCATRA 1.
    EXPECT_EQ(walk(), (QStringList{"G0:Pedido : 20", "G1:Produto : ALCATRA", "1", "F:0,000",
                                   "G1:Produto : COSTELA", "0", "F:50,000", "F:50,000"}));

    // A posted change of a grouping value regroups the rows.
    ASSERT_TRUE(items.ds.Locate("PRODUTO", "ALCATRA"));
    items.ds.Edit();
    items.ds.FieldByName("PRODUTO")->SetAsString("COSTELA");
    items.ds.Post();
    EXPECT_EQ(walk(), (QStringList{"G0:Pedido : 20", "G1:Produto : COSTELA", "0", "1", "F:50,000", "F:50,000"}));
}

TEST(GridViewGrouping, TickingEveryRowInsideAnUpdateWalksTheRowsAsShown) {
    Items items;
    View v(&items.src);
    v.pedido->GroupIndex = 0;
    v.flag->Properties.Kind = GridColumnKind::CheckBox;
    int layouts = 0;
    v.view.Core()->beforeLayout = [&] { ++layouts; };
    // As "Inverter Seleção" does: suspend, expand, then for every record shown flip its tick.
    v.view.BeginUpdate();
    v.view.ViewData.Expand(true);
    const int baseline = layouts;
    std::vector<int> visited;
    for (int i = 0; i < v.view.ViewData.RecordCount(); ++i) {
        GridViewRecord r = v.view.ViewData.Records(i);
        if (!r.IsData()) continue;
        visited.push_back(r.RecordIndex());
        items.ds.SetRecNo(r.RecordIndex() + 1);
        items.ds.Edit();
        items.ds.FieldByName("FLAG")->SetAsInteger(items.ds.FieldByName("FLAG")->AsInteger() ? 0 : 1);
        items.ds.Post();
    }
    EXPECT_EQ(layouts, baseline);  // no layout per record
    v.view.EndUpdate();
    EXPECT_GT(layouts, baseline);
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 4, 2, 3}));
    std::vector<int> flags;
    for (int r = 0; r < 5; ++r) flags.push_back(v.view.DataController.Values(r, v.flag->Index()).toInt());
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 1, 1, 1}));
    EXPECT_EQ(v.view.Controller.FocusedRecordIndex(), items.ds.RecNo() - 1);
}

// ---- Focused record ----------------------------------------------------------------------------

TEST(GridViewFocus, FocusedRecordFollowsTheDatasetBothWays) {
    Items items;
    View v(&items.src);
    v.view.Widget()->show();
    int changes = 0;
    v.view.OnFocusedRecordChanged = [&](GridTableView&) { ++changes; };

    items.ds.Locate("PRODUTO", "ALCATRA");
    EXPECT_EQ(v.view.Controller.FocusedRecordIndex(), 3);
    EXPECT_EQ(v.view.Controller.FocusedRowIndex(), 3);
    v.click(1, 0);
    EXPECT_EQ(items.ds.RecNo(), 2);
    EXPECT_EQ(items.ds.FieldByName("PRODUTO")->AsString(), "PICANHA");
    QTest::keyClick(v.table(), Qt::Key_Down);
    EXPECT_EQ(items.ds.RecNo(), 3);
    EXPECT_EQ(changes, 3);
    // Deleting the focused record focuses the next one: that is a change too.
    items.ds.Delete();
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(v.view.Controller.FocusedRecordIndex(), items.ds.RecNo() - 1);

    // Grouped: moving the dataset into a collapsed group opens it.
    v.pedido->GroupIndex = 0;
    ASSERT_FALSE(v.view.ViewData.Records(0).Expanded());
    items.ds.Locate("PRODUTO", "PICANHA");
    const int row = v.view.Controller.FocusedRowIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(v.view.ViewData.Records(row).RecordIndex(), 1);
    EXPECT_TRUE(v.view.ViewData.Records(0).Expanded());
}

TEST(GridViewFocus, LargeListReadsOnlyWhatIsInView) {
    data::MemoryDataset ds("Q_Big");
    ds.FieldDefs().Add("N", data::ftInteger);
    ds.FieldDefs().Add("NOME", data::ftString, 20);
    ds.CreateDataSet();
    for (int i = 0; i < 30000; ++i) ds.AppendRecord({i, QString("LINHA %1").arg(i)});
    ds.First();
    int reads = 0;
    ds.FieldByName("NOME")->OnGetText = [&](data::Field& f, QString& text, bool) {
        ++reads;
        text = f.AsString();
    };
    data::DataSource src(&ds);
    GridTableView view(nullptr, "viewBig");
    GridColumn* c = view.CreateColumn();
    c->DataBinding.FieldName = "NOME";
    view.DataController.SetDataSource(&src);
    view.Widget()->resize(300, 400);
    view.Widget()->show();
    view.Core()->Table()->viewport()->grab();
    EXPECT_EQ(view.ViewData.RecordCount(), 30000);
    EXPECT_GT(reads, 0);
    EXPECT_LT(reads, 500);
    ds.Last();
    EXPECT_EQ(view.Controller.FocusedRowIndex(), 29999);
}

// ---- Bands and master-detail -------------------------------------------------------------------

TEST(GridViewBands, ColumnsShowBandByBandAndHiddenBandsHideTheirColumns) {
    Items items;
    GridBandedTableView view(nullptr, "viewPedido");
    const int fixed = view.AddBand("");
    const int pedidoBand = view.AddBand("Pedido");
    auto add = [&](const char* field, int band) {
        GridColumn* c = view.CreateColumn();
        c->DataBinding.FieldName = field;
        c->Position.BandIndex = band;
        return c;
    };
    add("VALOR", pedidoBand);
    add("PEDIDO", fixed);
    add("PRODUTO", pedidoBand);
    view.DataController.SetDataSource(&items.src);
    auto shown = [&] {
        QStringList out;
        for (int i = 0; i < view.VisibleColumnCount(); ++i) out << view.VisibleColumns(i)->FieldName();
        return out;
    };
    EXPECT_EQ(shown(), (QStringList{"PEDIDO", "VALOR", "PRODUTO"}));
    view.SetBandVisible(fixed, false);
    EXPECT_EQ(shown(), (QStringList{"VALOR", "PRODUTO"}));
    EXPECT_EQ(view.ClassName(), "TcxGridDBBandedTableView");
    EXPECT_FALSE(view.BandVisible(fixed));
    // A band is as wide as its visible columns until the screen sets its width.
    view.Columns(0)->Width = 70;
    view.Columns(2)->Width = 30;
    EXPECT_EQ(view.BandWidth(pedidoBand), 100);
    view.Columns(2)->Visible = false;
    EXPECT_EQ(view.BandWidth(pedidoBand), 70);
    view.SetBandWidth(pedidoBand, 160);
    EXPECT_EQ(view.BandWidth(pedidoBand), 160);
}

TEST(GridViewMasterDetail, DetailLevelShowsTheMastersRecords) {
    data::MemoryDataset orders("Q_Pedido");
    orders.FieldDefs().Add("PEDIDO", data::ftInteger);
    orders.CreateDataSet();
    orders.AppendRecord({10});
    orders.AppendRecord({20});
    orders.AppendRecord({30});
    orders.First();
    data::DataSource ordersSrc(&orders);
    Items items;

    cxGrid grid(nullptr, "cxGridPedido");
    GridTableView master(nullptr, "viewPedido");
    master.CreateColumn()->DataBinding.FieldName = "PEDIDO";
    master.DataController.SetDataSource(&ordersSrc);
    GridTableView detail(nullptr, "viewItens");
    detail.CreateColumn()->DataBinding.FieldName = "PRODUTO";
    detail.DataController.DetailKeyFieldNames = "PEDIDO";
    detail.DataController.MasterKeyFieldNames = "PEDIDO";
    detail.DataController.SetDataSource(&items.src);
    cxGridLevel* top = grid.Levels()->Add("cxGridPedidoLevel1");
    top->SetGridView(&master);
    top->Add("cxGridPedidoLevel2")->SetGridView(&detail);

    auto detailRows = [&] {
        std::vector<int> out;
        for (int i = 0; i < detail.ViewData.RecordCount(); ++i) out.push_back(detail.ViewData.Records(i).RecordIndex());
        return out;
    };
    // A master row shows its details while expanded.
    orders.First();
    EXPECT_TRUE(detailRows().empty());
    master.ViewData.Records(0).Expand();
    EXPECT_TRUE(master.ViewData.Records(0).Expanded());
    EXPECT_EQ(detailRows(), (std::vector<int>{0, 1, 4}));
    orders.Next();
    EXPECT_TRUE(detailRows().empty());
    // Expanding every row ("Expandir Ítens") and following the focused master.
    master.ViewData.Expand(true);
    EXPECT_EQ(detailRows(), (std::vector<int>{2, 3}));
    orders.Next();
    EXPECT_TRUE(detailRows().empty());  // order 30 has no items
    orders.First();
    EXPECT_EQ(detailRows(), (std::vector<int>{0, 1, 4}));
    // A new item of the focused order shows at once.
    items.ds.AppendRecord({10, "FRALDINHA", 1.0, 1.0, "", 0});
    EXPECT_EQ(detailRows(), (std::vector<int>{0, 1, 4, 5}));
    master.ViewData.Collapse(true);
    EXPECT_TRUE(detailRows().empty());
    EXPECT_EQ(grid.DetailRecords(&detail, 1), (std::vector<int>{2, 3}));
    // A hidden detail level leaves the whole height to the master.
    grid.SetBounds(0, 0, 300, 200);
    cxGridLevel* second = top->Items(0);
    second->SetVisible(false);
    EXPECT_FALSE(second->Visible());
    EXPECT_TRUE(detail.Widget()->isHidden());
    EXPECT_GT(master.Widget()->height(), 150);
    second->SetVisible(true);
    EXPECT_FALSE(detail.Widget()->isHidden());
    EXPECT_GT(detail.Widget()->height(), 0);
    EXPECT_LT(master.Widget()->height(), 150);
}

TEST(GridViewLifetime, SourceFreedBeforeTheGridAndGridFreedFirst) {
    auto items = std::make_unique<Items>();
    {
        View v(&items->src);
        int selectionChanges = 0;
        v.view.OnSelectionChanged = [&](GridTableView&) { ++selectionChanges; };
        items.reset();  // the data source and dataset go first
        EXPECT_EQ(v.view.DataController.DataSource(), nullptr);
        EXPECT_EQ(v.view.DataController.RecordCount(), 0);
        EXPECT_EQ(v.view.ViewData.RecordCount(), 0);
        v.view.Widget()->show();
        v.view.Widget()->grab();
    }
    // And the other way round: the dataset lives on and moves without the grid.
    Items more;
    {
        View v(&more.src);
        v.view.OnFocusedRecordChanged = [](GridTableView&) { FAIL() << "no handler may run while the view goes"; };
    }
    more.ds.Next();
    EXPECT_EQ(more.ds.RecNo(), 2);
}


TEST(GridViewLifetime, BothGridsMoveToAnotherSourceAndLetGo) {
    Items orders;
    Items two(std::vector<QVariantList>{{30, "FRALDINHA", 7.5, 1.0, "", 0}, {31, "COSTELA", 1.0, 1.0, "", 0}});
    GridTableView view(nullptr, "cxGridItensDBTV");
    DBGrid grid(nullptr, "DBGrid1");
    const struct {
        const char* name;
        GridCore* core;
        std::function<void(data::DataSource*)> bind;
    } cases[] = {
        {"banded grid view", view.Core(), [&](data::DataSource* s) { view.DataController.SetDataSource(s); }},
        {"classic grid", grid.Core(), [&](data::DataSource* s) { grid.SetDataSource(s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orders.ds.First();
        c.bind(&orders.src);
        ASSERT_NE(c.core->Rows(), nullptr);
        EXPECT_EQ(c.core->Rows()->Count(), 5);
        GridRows* link = c.core->Rows();
        c.bind(&orders.src);  // the same source keeps its link
        EXPECT_EQ(c.core->Rows(), link);
        c.bind(&two.src);
        ASSERT_NE(c.core->Rows(), nullptr);
        EXPECT_EQ(c.core->Rows()->Count(), 2);
        // The grid no longer follows the first source.
        orders.ds.Next();
        EXPECT_EQ(c.core->Rows()->Current(), 0);
        c.bind(nullptr);
        EXPECT_EQ(c.core->Rows(), nullptr);
    }
}

// ---- Mouse over the rows ---------------------------------------------------------------------

TEST(GridViewMouse, AMoveNamesTheDataCellUnderTheMouseAndLeavingTheRowsIsTold) {
    Items items;
    View v(&items.src);
    struct Movimento {
        QString campo;
        int registro;
    };
    std::vector<Movimento> movimentos;
    int saidas = 0;
    v.view.OnMouseMove = [&](GridTableView&, GridColumn* c, int registro, const QPoint&) {
        movimentos.push_back({c ? QString(c->DataBinding.FieldName()) : QString(), registro});
    };
    v.view.OnMouseLeave = [&](GridTableView&) { ++saidas; };
    ASSERT_TRUE(ui::testing::UserMouseMove(*v.view.Core(), 1, v.visibleIndex(v.peso)));
    ASSERT_TRUE(ui::testing::UserMouseMove(*v.view.Core(), 3, v.visibleIndex(v.produto)));
    EXPECT_FALSE(ui::testing::UserMouseMove(*v.view.Core(), 9, 0)) << "no such row";
    ui::testing::UserMouseLeave(*v.view.Core());
    ASSERT_EQ(movimentos.size(), 2u);
    EXPECT_EQ(movimentos[0].campo, "PESO");
    EXPECT_EQ(movimentos[0].registro, 1);
    EXPECT_EQ(movimentos[1].campo, "PRODUTO");
    EXPECT_EQ(movimentos[1].registro, 3);
    EXPECT_EQ(saidas, 1);
}
