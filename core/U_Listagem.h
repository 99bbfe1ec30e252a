#pragma once
// Run-time listings of a list screen's grid: one column-header label and one data text per grid
// column, side by side. A listing wider than a portrait page turns to landscape; columns that still
// do not fit are left out.
//
//     TF_Listagem5 r;
//     r.CriaRelatorio(cxGridTV);
//     r.QRLabel1->Caption = "Listagem " + Caption();
//     r.Print();    // the preview

#include "core/U_Relatorio_Default.h"

namespace ui {
class DBGrid;
class GridTableView;
class GridBandedTableView;
}  // namespace ui
namespace data {
class Dataset;
}

// How far the footer's date and page number move to the right when the page turns to landscape.
inline constexpr double kDeslocamentoPaisagemPixels = 328;

class TF_Listagem : public TF_Relatorio_Default {
  public:
    explicit TF_Listagem(const QString& name = QStringLiteral("F_Listagem"));
    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;
    // Visible columns, label aligned as the title and text as the column.
    void CriaRelatorio(ui::DBGrid* grid);
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
  public:
    explicit TF_Listagem5(const QString& name = QStringLiteral("F_Listagem5"));
    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;
    // Every column of a data grid and of a table view; only the visible ones of a banded view.
    void CriaRelatorio(ui::DBGrid* grid);
    void CriaRelatorio(ui::GridTableView* view);
    void CriaRelatorio(ui::GridBandedTableView* view);
};
