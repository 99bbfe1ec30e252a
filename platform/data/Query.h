#pragma once
// Query: an SQL statement of the session, its parameters and its rows.
//
//     data::Query Q(&Data_Base, "Q_Pedido");
//     Q.SQL().Add("SELECT * FROM VELDA_VEN.PEDIDO WHERE CODIGO_EMPRESA = :empresa");
//     Q.ParamByName("empresa")->SetAsFloat(1);
//     Q.Open();
//     for (Q.First(); !Q.Eof(); Q.Next()) total += Q.FieldByName("VALOR_TOTAL")->AsFloat();
//
// Parameters are read from the text: ":name" (case-insensitive; a name used several times is one
// parameter) and positional ":1"; "::" is a colon of the text. Quoted texts are skipped; comments are
// not, as with the classic component, so optional sections switched off write their colons doubled.
// Changing the SQL closes the query and rebuilds the parameter list, keeping the values of the names
// that remain.
//
// Without cached updates and an update object the query is read-only. With cached updates, posts
// and deletes stay in the query until ApplyUpdates runs the update object's statements, whose
// ":FIELD" parameters take the new values and ":OLD_FIELD" the values as the database has them.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/Dataset.h"
#include "platform/data/Strings.h"

namespace hostdb {
class Connection;
class Statement;
enum class BindType;
}  // namespace hostdb

namespace data {

class Database;
class DataLink;
class DataSource;
class UpdateSQL;

class Param {
  public:
    explicit Param(const QString& name = QString()) : name_(name) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    // Numbers are the default type of a parameter nobody typed.
    TFieldType DataType() const { return dataType_ == ftUnknown ? ftFloat : dataType_; }
    void SetDataType(TFieldType type);
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType type) { paramType_ = type; }

    QVariant Value() const { return value_; }
    // Keeps a type given before; an untyped parameter takes the value's type.
    void SetValue(const QVariant& value);
    bool IsNull() const { return !value_.isValid(); }
    void Clear() { value_ = QVariant(); }
    // Given a value by the program (a master link fills only parameters that are not).
    bool Bound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }

    void SetAsString(const QString& value);
    void SetAsFloat(double value);
    // A currency value: a fixed-point number of ten-thousandths (CurrencyValue).
    void SetAsCurrency(double value);
    void SetAsInteger(int value);
    void SetAsSmallInt(int value) { SetAsInteger(value); }
    void SetAsLargeInt(qint64 value);
    void SetAsDate(const QDate& value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsBoolean(bool value);
    void SetAsBlob(const QByteArray& value);
    void SetAsMemo(const QString& value);
    void Assign(const Param& other);

    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;

    // The value as bound to the database (converted to the parameter's type).
    QVariant BindValue() const;
    hostdb::BindType BindType() const;

  private:
    QString name_;
    TFieldType dataType_ = ftUnknown;
    TParamType paramType_ = ptUnknown;
    QVariant value_;
    bool bound_ = false;
};

class Params {
  public:
    int Count() const { return int(items_.size()); }
    Param* Items(int index) const;
    Param& operator[](int index) const { return *Items(index); }
    Param* FindParam(const QString& name) const;
    // Raises EDatabaseError "<owner>: Parameter 'X' not found".
    Param* ParamByName(const QString& name) const;
    Param* CreateParam(TFieldType type, const QString& name, TParamType paramType = ptInput);
    void Clear() { items_.clear(); }
    // Copies the values of the parameters with the same names.
    void AssignValues(const Params& other);
    void Assign(const Params& other);
    QString ownerName;

  private:
    std::vector<std::unique_ptr<Param>> items_;
};

class Query : public Dataset {
  public:
    explicit Query(Database* database = nullptr, const QString& name = QString());
    ~Query() override;

    Database* GetDatabase() const { return database_; }
    void SetDatabase(Database* database);

    Strings& SQL() { return sql_; }
    const Strings& SQL() const { return sql_; }
    // The text sent to the database ("::" as ":").
    QString Text() const;

    data::Params& Params() { return params_; }
    int ParamCount() const { return params_.Count(); }
    data::Param* ParamByName(const QString& name) const { return params_.ParamByName(name); }
    // Read the parameters from the text (on by default).
    bool ParamCheck() const { return paramCheck_; }
    void SetParamCheck(bool check) { paramCheck_ = check; }

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return statement_ != nullptr; }
    // Runs a statement that returns no rows (DML, DDL, blocks); OUT binds of blocks come back into
    // the parameters.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    bool RequestLive() const { return requestLive_; }
    void SetRequestLive(bool live) { requestLive_ = live; }
    UpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(UpdateSQL* updateObject);
    bool CanModify() const override;

    // The master link, as the classic query's DataSource: each parameter the program gave no value
    // takes the value of the master's field of the same name on the master's current record (a
    // missing field raises "Field 'X' not found" at open), and the open query reads again whenever
    // the master moves to another record or its current record changes as a whole.
    DataSource* GetDataSource() const;
    void SetDataSource(DataSource* source);

  protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;
    void MaterializeRow(const char* raw, QVariant* values) const override;
    void MaterializeRowOver(const char* raw, const char* before, QVariant* values) const override;
    bool PeekRawSlot(const char* raw, int slot, QVariant& out) const override;
    bool PeekRawSlots(const char* raw, const int* wanted, size_t count, QVariant* out) const override;
    void InternalApply(TUpdateKind kind, const std::vector<QVariant>& newValues,
                       const std::vector<QVariant>& oldValues) override;
    bool PostsThroughApply() const override { return updateObject_ != nullptr; }
    // The fields with pfInKey; without them, those the update statements find a row by (":OLD_X").
    QStringList KeyFieldNames() const override;

  private:
    void paramsFromMaster();
    const char* readCell(const char* p, size_t column, QVariant& out) const;
    void masterMoved();
    void sqlChanged();
    void bindParams(hostdb::Statement& statement);
    void fetchRows(hostdb::Statement& statement);
    template <typename S>
    void fetchAll(S& statement);

    // Fetched rows are kept packed as SQLite gives them, in large blocks, and turned into values
    // when first read: opening a long list costs little more than reading it.
    class Arena {
      public:
        char* Alloc(size_t size);
        // Forgets the rows, keeping the memory for the next reading.
        void Clear();
        void Release();

      private:
        struct Block {
            std::unique_ptr<char[]> data;
            size_t size = 0;
        };
        std::vector<Block> blocks_;
        size_t used_ = 0;
        char* next_ = nullptr;
        size_t left_ = 0;
    };
    Arena arena_;
    // Per column: its texts may be date-times (DATE columns and expressions of unknown kind).
    std::vector<unsigned char> dateColumns_;
    // Per column typed by its values: the kinds of values read (kSeen... bits).
    enum : unsigned char { kSeenNumber = 1, kSeenText = 2, kSeenDate = 4, kSeenBlob = 8 };
    std::vector<unsigned char> valueKinds_;
    bool storedDate(qint64 key, QDateTime& out) const;
    mutable QHash<qint64, QDateTime> dateCache_;
    // Lists repeat their short texts (a state, a city, a status): each text column remembers the
    // texts it last made, with their bytes, and hands out the same string again instead of a new one.
    // A column whose texts seldom repeat stops looking for the rest of the reading.
    static constexpr quint32 kSeenTextBytes = 30;
    struct SeenText {
        quint8 len = 0;  // 0: none
        char bytes[kSeenTextBytes];
        QString text;
    };
    struct TextColumn {
        SeenText seen[32];
        quint32 reads = 0;
        quint32 hits = 0;
        bool off = false;
    };
    mutable std::vector<std::unique_ptr<TextColumn>> textColumns_;
    // The texts made from the rows share large blocks of characters, one allocation for many texts
    // rather than one each. A text is a string of its own all the same: changing it copies it out,
    // and a block lives on while any text made in it does.
    class TextBlocks {
      public:
        TextBlocks() = default;
        TextBlocks(const TextBlocks&) = delete;
        TextBlocks& operator=(const TextBlocks&) = delete;
        ~TextBlocks() { Release(); }
        QString Make(const char* utf8, qsizetype len);
        // Lets go of the block being filled (the texts made in it keep it).
        void Release();

      private:
        QTypedArrayData<char16_t>* block_ = nullptr;
        qsizetype blockSize_ = 0;
        char16_t* next_ = nullptr;
        qsizetype left_ = 0;
    };
    mutable TextBlocks textBlocks_;
    // The packed cell read last (row, column) and where the next one begins.
    mutable const char* peekRow_ = nullptr;
    mutable size_t peekColumn_ = 0;
    mutable const char* peekNext_ = nullptr;
    QString columnText(size_t column, const char* bytes, quint32 len) const;
    // Forgets what points into the arena's rows (and what was learnt of the last reading's texts).
    void forgetCells();
    hostdb::Statement& preparedStatement();

    Database* database_ = nullptr;
    Strings sql_;
    data::Params params_;
    QString text_;
    bool paramCheck_ = true;
    bool requestLive_ = false;
    int rowsAffected_ = -1;
    UpdateSQL* updateObject_ = nullptr;
    std::unique_ptr<hostdb::Statement> statement_;
    std::unique_ptr<DataLink> masterLink_;
};

// The insert, modify and delete statements of a query with cached updates. Swappable at run time:
// change the statements or give the query another update object.
class UpdateSQL {
  public:
    explicit UpdateSQL(const QString& name = QString());
    ~UpdateSQL();
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

    const QString& Name() const { return name_; }
    Strings& InsertSQL() { return sql_[ukInsert]; }
    Strings& ModifySQL() { return sql_[ukModify]; }
    Strings& DeleteSQL() { return sql_[ukDelete]; }
    Strings& SQL(TUpdateKind kind) { return sql_[kind]; }
    Dataset* DataSet() const { return dataset_; }
    void SetDataSet(Dataset* dataset) { dataset_ = dataset; }

    // Runs one statement for the dataset's current record.
    void Apply(TUpdateKind kind);
    // Runs a statement with the values of a record: ":X" the new value of field X, ":OLD_X" its old
    // value. A statement of comments only does nothing. A DML statement that writes no row, or more
    // than one, raises EDatabaseError "Falha na atualização".
    void Apply(TUpdateKind kind, Database& database, const std::vector<QVariant>& newValues,
               const std::vector<QVariant>& oldValues);

  private:
    QString name_;
    Strings sql_[3];
    Dataset* dataset_ = nullptr;
};

// Reads the parameters of an SQL text: the names (each once, in order of first use) and the text to
// send ("::" made ":").
struct ParsedSql {
    QStringList names;
    QString text;
};
ParsedSql ParseSqlParams(const QString& sql);

}  // namespace data
