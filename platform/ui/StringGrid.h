#pragma once
// A grid of texts (TStringGrid): ColCount x RowCount cells, the first FixedRows rows and FixedCols
// columns drawn as titles, per-column widths and whole-row selection.

#include <QString>

#include "platform/ui/Control.h"

class QTableWidget;

namespace ui {

class StringGrid : public WinControl {
    Q_OBJECT
  public:
    explicit StringGrid(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TStringGrid"); }
    bool IsFocusable() const override { return true; }

    int ColCount() const;
    void SetColCount(int n);
    int RowCount() const;
    void SetRowCount(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // Whole rows are selected (goRowSelect).
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool v);
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    int Row() const;
    QTableWidget* Table() const;

  private:
    void applyFixed();
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    bool rowSelect_ = false;
};

}  // namespace ui
