// The text grid: sizes, fixed rows and columns, widths and cells outside the grid.

#include <gtest/gtest.h>

#include <QTableWidget>

#include "platform/ui/Form.h"
#include "platform/ui/StringGrid.h"

// Sizes a StringGrid to three columns by two rows, writes cells inside and outside it and reads
// everything back, also through the QTableWidget beneath.
TEST(StringGridTest, CellsWidthsAndRowSelection) {
    ui::Form form(nullptr, QStringLiteral("F_Teste"));
    auto* grid = new ui::StringGrid(&form, QStringLiteral("StringGrid1"), &form);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetColCount(3);
    grid->SetRowCount(2);
    grid->SetRowSelect(true);
    const int larguras[3] = {100, 60, 326};
    for (int c = 0; c < 3; ++c) grid->SetColWidth(c, larguras[c]);
    // Cells are addressed by column, then row, both from 0. In this grid (2, 1) is therefore the
    // last cell and (3, 0) lies one column too far.
    grid->SetCell(0, 0, QStringLiteral("Nota: 000000125"));
    grid->SetCell(2, 1, QStringLiteral("Destinatário: 12 - X"));
    grid->SetCell(3, 0, QStringLiteral("fora"));  // outside: ignored
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0), QStringLiteral("Nota: 000000125"));
    EXPECT_EQ(grid->Cell(2, 1), QStringLiteral("Destinatário: 12 - X"));
    // A cell that was never written reads as empty text.
    EXPECT_EQ(grid->Cell(1, 0), QString());
    EXPECT_EQ(grid->ColWidth(2), 326);
    EXPECT_EQ(grid->Table()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(form.Find<ui::StringGrid>(QStringLiteral("StringGrid1")), grid);
}
