/*
 * Wraps a QTableWidget whose own headers are hidden, so the titles are ordinary cells in the
 * leading rows and columns. Text lives in the table's items, which SetCell creates on first use.
 * Changes to the counts, the fixed sizes or a cell's text end in applyFixed, which repaints the
 * backgrounds of existing items.
 */
#include "platform/ui/StringGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ui {

StringGrid::StringGrid(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QTableWidget(5, 5), name) {
    InitColor(clWindow);
    SetTabStop(true);
    widget_->resize(320, 120);
    Table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table()->horizontalHeader()->hide();
    Table()->verticalHeader()->hide();
    applyFixed();
    if (parent) SetParent(parent);
}

QTableWidget* StringGrid::Table() const {
    // The cast relies on the constructor handing WinControl a QTableWidget.
    return static_cast<QTableWidget*>(widget_.data());
}

int StringGrid::ColCount() const { return Table()->columnCount(); }
void StringGrid::SetColCount(int n) {
    // A negative count becomes 0; shrinking the table deletes the items cut off.
    Table()->setColumnCount(std::max(n, 0));
    applyFixed();
}
int StringGrid::RowCount() const { return Table()->rowCount(); }
void StringGrid::SetRowCount(int n) {
    Table()->setRowCount(std::max(n, 0));
    applyFixed();
}
void StringGrid::SetFixedRows(int n) {
    fixedRows_ = std::max(n, 0);
    applyFixed();
}
void StringGrid::SetFixedCols(int n) {
    fixedCols_ = std::max(n, 0);
    applyFixed();
}
int StringGrid::ColWidth(int col) const { return Table()->columnWidth(col); }
void StringGrid::SetColWidth(int col, int width) { Table()->setColumnWidth(col, width); }
void StringGrid::SetRowSelect(bool v) {
    rowSelect_ = v;
    Table()->setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QString StringGrid::Cell(int col, int row) const {
    // Qt takes row before column, the reverse of this method's parameters.
    const QTableWidgetItem* item = Table()->item(row, col);
    return item ? item->text() : QString();
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    // Text for a cell outside the grid is dropped: with 5 columns, col 5 is ignored.
    if (row < 0 || col < 0 || row >= RowCount() || col >= ColCount()) return;
    QTableWidgetItem* item = Table()->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // The table owns the item from here on.
        Table()->setItem(row, col, item);
    }
    item->setText(text);
    // A new item has no background yet, so title cells get their colour here.
    applyFixed();
}

// Gives -1 while no cell is current.
int StringGrid::Row() const { return Table()->currentRow(); }

void StringGrid::applyFixed() {
    // Title cells keep the button face colour.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (QTableWidgetItem* item = Table()->item(r, c))
                item->setBackground(r < fixedRows_ || c < fixedCols_ ? Table()->palette().button()
                                                                     : Table()->palette().base());
}

}  // namespace ui
