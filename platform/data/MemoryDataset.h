#pragma once
// In-memory rows with the dataset interface: field definitions added in code, then CreateDataSet
// (or Open). Posts and deletes stay in memory; closing forgets the rows.
//
//     data::MemoryDataset M("M_Criterio");
//     M.FieldDefs().Add("CAMPO", data::ftString, 30);
//     M.CreateDataSet();
//     M.Append(); M.FieldByName("CAMPO")->SetAsString("NOME"); M.Post();

#include <QString>
#include <vector>

#include "platform/data/Dataset.h"

namespace data {

class FieldDefs {
  public:
    struct Def {
        QString name;
        TFieldType type = ftString;
        int size = 0;
        bool required = false;
    };
    void Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    // The definitions of another dataset's data fields (a working copy of a query's rows).
    void Assign(const Dataset& source);
    void Clear() { defs_.clear(); }
    int Count() const { return int(defs_.size()); }
    const Def& operator[](int i) const { return defs_.at(size_t(i)); }
    int IndexOf(const QString& name) const;

  private:
    std::vector<Def> defs_;
};

class MemoryDataset : public Dataset {
  public:
    explicit MemoryDataset(const QString& name = QString());
    ~MemoryDataset() override;

    data::FieldDefs& FieldDefs() { return defs_; }
    // Opens the dataset empty, with fields from the definitions (or from the persistent data fields
    // when there are no definitions).
    void CreateDataSet();
    // Deletes every row.
    void EmptyTable();
    // Keeps the rows ordered by these fields ("ProdutoPara; AgruparMaterial": ascending, Null and
    // empty texts first), also as records are posted: an edited or new record moves to its place.
    // Empty: the rows stay in the order they have.
    const QString& IndexFieldNames() const { return SortFields(); }
    void SetIndexFieldNames(const QString& fieldNames) { SetSortFields(fieldNames); }

  protected:
    void InternalOpen() override;

  private:
    data::FieldDefs defs_;
};

}  // namespace data
