/*
 * Builds the columns of an in-memory table, either from definitions added in code or, when there
 * are none, from the data fields already present, and hands them to BindFields. Opening reads no
 * rows, so the close and reopen in CreateDataSet gives an empty table.
 */
#include "platform/data/MemoryDataset.h"

namespace data {

void FieldDefs::Add(const QString& name, TFieldType type, int size, bool required) {
    defs_.push_back(Def{name, type, size, required});
}

// Drops the definitions held before. Calculated and lookup fields are left out, since their values
// do not come from a column.
void FieldDefs::Assign(const Dataset& source) {
    defs_.clear();
    for (int i = 0; i < source.FieldCount(); ++i) {
        const Field* f = source.Fields(i);
        if (f->FieldKind() == fkData) Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    }
}

int FieldDefs::IndexOf(const QString& name) const {
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

MemoryDataset::MemoryDataset(const QString& name) : Dataset(name) {}

MemoryDataset::~MemoryDataset() = default;

void MemoryDataset::CreateDataSet() {
    Close();
    Open();
}

void MemoryDataset::InternalOpen() {
    std::vector<ColumnDef> columns;
    if (defs_.Count() > 0) {
        for (int i = 0; i < defs_.Count(); ++i) {
            const FieldDefs::Def& d = defs_[i];
            columns.push_back(ColumnDef{d.name, d.type, d.size, 0, d.required});
        }
    } else {
        for (int i = 0; i < FieldCount(); ++i) {
            Field* f = Fields(i);
            if (f->FieldKind() == fkData)
                columns.push_back(ColumnDef{f->FieldName(), f->DataType(), f->Size(), 0, false});
        }
    }
    if (columns.empty()) DatabaseError(QStringLiteral("Provedor ou pacote de dados ausente"));
    BindFields(columns);
}

void MemoryDataset::EmptyTable() {
    if (!Active()) return;
    // A pending edit is dropped first, while its row still exists.
    Cancel();
    ClearRows();
    First();
}

}  // namespace data
