#include "platform/ui/GridDBVertical.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"

namespace ui {

DBVerticalGrid::DBVerticalGrid(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QTableWidget, name), link_(std::make_unique<data::DataLink>()) {
    QTableWidget* t = table();
    t->setColumnCount(1);
    t->horizontalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(18);
    t->verticalHeader()->setFixedWidth(headerWidth_);
    t->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->resize(200, 300);
    link_->OnActiveChanged = [this] { Refresh(); };
    link_->OnDataSetChanged = [this] { Refresh(); };
    link_->OnDataSetScrolled = [this] { Refresh(); };
    link_->OnRecordChanged = [this](data::Field*) { Refresh(); };
    if (parent) SetParent(parent);
}

DBVerticalGrid::~DBVerticalGrid() = default;

QTableWidget* DBVerticalGrid::table() const {
    return static_cast<QTableWidget*>(widget_.data());
}

DBVerticalGridRow& DBVerticalGrid::AddRow(const QString& fieldName, const QString& caption,
                                          const QString& displayFormat, bool visible) {
    rows_.push_back(DBVerticalGridRow{fieldName, caption, displayFormat, visible, QString()});
    Refresh();
    return rows_.back();
}

void DBVerticalGrid::SetHeaderWidth(int width) {
    headerWidth_ = width;
    table()->verticalHeader()->setFixedWidth(width);
}

void DBVerticalGrid::SetDataSource(data::DataSource* source) {
    link_->SetDataSource(source);
    Refresh();
}

data::DataSource* DBVerticalGrid::DataSource() const {
    return link_->GetDataSource();
}

QString DBVerticalGrid::Texto(const DBVerticalGridRow& row) const {
    data::Dataset* ds = link_->DataSet();
    if (!link_->Active() || !ds || ds->IsEmpty()) return QString();
    data::Field* f = ds->FindField(row.FieldName);
    if (!f || f->IsNull()) return QString();
    if (row.DisplayFormat.isEmpty()) return f->DisplayText();
    switch (f->DataType()) {
        case data::ftDate:
        case data::ftDateTime:
        case data::ftTime:
            return rtl::FormatDateTime(row.DisplayFormat, f->AsDateTime());
        case data::ftString:
        case data::ftMemo:
            return f->AsString();
        default:
            return rtl::FormatFloat(row.DisplayFormat, f->AsFloat());
    }
}

void DBVerticalGrid::Refresh() {
    QTableWidget* t = table();
    std::vector<const DBVerticalGridRow*> visiveis;
    for (const auto& r : rows_)
        if (r.Visible) visiveis.push_back(&r);
    t->setRowCount(int(visiveis.size()));
    for (int i = 0; i < int(visiveis.size()); ++i) {
        auto* cab = new QTableWidgetItem(visiveis[i]->Caption);
        if (!visiveis[i]->Hint.isEmpty()) cab->setToolTip(visiveis[i]->Hint);
        t->setVerticalHeaderItem(i, cab);
        t->setItem(i, 0, new QTableWidgetItem(Texto(*visiveis[i])));
    }
}

QStringList DBVerticalGrid::Captions() const {
    QStringList r;
    for (const auto& row : rows_)
        if (row.Visible) r << row.Caption;
    return r;
}

QStringList DBVerticalGrid::Values() const {
    QStringList r;
    for (const auto& row : rows_)
        if (row.Visible) r << Texto(row);
    return r;
}

QString DBVerticalGrid::ValueOf(const QString& fieldName) const {
    for (const auto& row : rows_)
        if (row.Visible && row.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return Texto(row);
    return QString();
}

}  // namespace ui
