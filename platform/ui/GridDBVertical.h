#pragma once
// The vertical data grid: one row per field of the current record (caption on the left, value on the
// right), bound to a data source. Shown read-only here: the screens that use it only display a record.
//
//     grid = new ui::DBVerticalGrid(this, "cxDBVerticalGrid1", GroupBox1);
//     grid->AddRow("ALIQUOTA", "Alíquota", ",0.0000");
//     grid->AddRow("SELECIONADO", "", "", false);           // kept but hidden
//     grid->SetHeaderWidth(160);
//     grid->SetDataSource(&DS_ICMS);

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/Control.h"

class QTableWidget;

namespace data {
class DataSource;
class DataLink;
}  // namespace data

namespace ui {

struct DBVerticalGridRow {
    QString FieldName;
    QString Caption;
    QString DisplayFormat;  // a float mask (",0.00") or a date-time mask ("dd/mm/yyyy hh:mm")
    bool Visible = true;
    QString Hint;
};

class DBVerticalGrid : public WinControl {
    Q_OBJECT
  public:
    explicit DBVerticalGrid(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    ~DBVerticalGrid() override;
    QString ClassName() const override { return QStringLiteral("TcxDBVerticalGrid"); }
    bool IsFocusable() const override { return true; }

    DBVerticalGridRow& AddRow(const QString& fieldName, const QString& caption,
                              const QString& displayFormat = QString(), bool visible = true);
    const std::vector<DBVerticalGridRow>& Rows() const { return rows_; }
    void SetHeaderWidth(int width);
    int HeaderWidth() const { return headerWidth_; }
    void SetDataSource(data::DataSource* source);
    data::DataSource* DataSource() const;

    // The visible rows' captions and values as shown (empty values without a current record).
    QStringList Captions() const;
    QStringList Values() const;
    // The value shown in the row of that field ("" when the row is hidden or there is no record).
    QString ValueOf(const QString& fieldName) const;

    // Shows the current record again.
    void Refresh();

  private:
    QTableWidget* table() const;
    QString Texto(const DBVerticalGridRow& row) const;
    std::vector<DBVerticalGridRow> rows_;
    int headerWidth_ = 100;
    std::unique_ptr<data::DataLink> link_;
};

}  // namespace ui
