/*
 * Runs SQL through a hostdb statement and serves the result as dataset rows. Opening binds the
 * parameters, taking unset ones from a master dataset, and copies each row as packed bytes into
 * arena_; values become QVariants later, when a record or a cell is asked for. The last read
 * position and the caches of repeated texts go with those bytes, so the methods that clear the
 * arena also call forgetCells. Changes go out through UpdateSQL, which binds a record's new and
 * old values by field name to the statement for that kind of change.
 */
#include "platform/data/Query.h"

#include <sqlite3.h>

#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace data {

// ---- Parameters in the text ----------------------------------------------------------------------

static bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Lists the :name parameters of a statement, each once under its first spelling, as case does not
// tell names apart: "A = :Cod OR B = :COD" gives the list Cod. The markers stay in the text,
// because the statement prepared from it is bound by those names.
ParsedSql ParseSqlParams(const QString& sql) {
    ParsedSql out;
    out.text.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Quoted texts and names pass as they are.
            const int start = i++;
            while (i < n && sql[i] != c) ++i;
            // Steps over the closing quote; a text left open runs to the end. 'it''s' is read as
            // two quoted stretches side by side, which copies the same characters, and a colon
            // inside, as in 'HH:MM', starts no parameter.
            if (i < n) ++i;
            out.text += QStringView(sql).mid(start, i - start);
            continue;
        }
        if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                // A doubled colon gives one colon in the text and no parameter in the list.
                out.text += u':';
                i += 2;
                continue;
            }
            if (i + 1 < n && isNameChar(sql[i + 1])) {
                int j = i + 1;
                while (j < n && isNameChar(sql[j])) ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                bool seen = false;
                for (const QString& s : out.names)
                    if (s.compare(name, Qt::CaseInsensitive) == 0) seen = true;
                if (!seen) out.names << name;
                out.text += QStringView(sql).mid(i, j - i);
                i = j;
                continue;
            }
        }
        // Also reached by a colon with no name after it, such as the := of a block.
        out.text += c;
        ++i;
    }
    return out;
}

// The bind type a value of this field type goes with.
static hostdb::BindType bindTypeOf(TFieldType type) {
    using hostdb::BindType;
    switch (type) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
            return BindType::String;
        case ftMemo:
            return BindType::Clob;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
        case ftAutoInc:
            return BindType::Integer;
        case ftDate:
            return BindType::Date;
        case ftTime:
        case ftDateTime:
            return BindType::DateTime;
        case ftBoolean:
            return BindType::Boolean;
        case ftBlob:
        case ftGraphic:
            return BindType::Blob;
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return BindType::Float;
        default:
            return BindType::Unknown;
    }
}

// ---- Param ---------------------------------------------------------------------------------------

void Param::SetDataType(TFieldType type) {
    dataType_ = type;
}

// The first value that is not Null settles the type of an untyped parameter; later values keep
// that type and are converted to it in BindValue, not here. A Null leaves the type open but still
// marks the parameter as bound, which stops paramsFromMaster from filling it.
void Param::SetValue(const QVariant& value) {
    if (dataType_ == ftUnknown && value.isValid()) {
        switch (value.typeId()) {
            case QMetaType::QString:
                dataType_ = ftString;
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                dataType_ = ftInteger;
                break;
            case QMetaType::QDate:
                dataType_ = ftDate;
                break;
            case QMetaType::QDateTime:
                dataType_ = ftDateTime;
                break;
            case QMetaType::Bool:
                dataType_ = ftBoolean;
                break;
            case QMetaType::QByteArray:
                dataType_ = ftBlob;
                break;
            default:
                dataType_ = ftFloat;
                break;
        }
    }
    value_ = value;
    bound_ = true;
}

void Param::SetAsString(const QString& value) {
    dataType_ = ftString;
    value_ = value;
    bound_ = true;
}

void Param::SetAsFloat(double value) {
    dataType_ = ftFloat;
    value_ = value;
    bound_ = true;
}

void Param::SetAsCurrency(double value) {
    SetAsFloat(CurrencyValue(value));
}

void Param::SetAsInteger(int value) {
    dataType_ = ftInteger;
    value_ = qint64(value);
    bound_ = true;
}

void Param::SetAsLargeInt(qint64 value) {
    dataType_ = ftLargeint;
    value_ = value;
    bound_ = true;
}

void Param::SetAsDate(const QDate& value) {
    dataType_ = ftDate;
    // Kept as midnight of that day, so the value is a QDateTime as in SetAsDateTime; an invalid
    // date becomes a bound Null.
    value_ = value.isValid() ? QVariant(QDateTime(value, QTime(0, 0))) : QVariant();
    bound_ = true;
}

void Param::SetAsDateTime(const QDateTime& value) {
    dataType_ = ftDateTime;
    value_ = value.isValid() ? QVariant(value) : QVariant();
    bound_ = true;
}

void Param::SetAsBoolean(bool value) {
    dataType_ = ftBoolean;
    value_ = value;
    bound_ = true;
}

void Param::SetAsBlob(const QByteArray& value) {
    dataType_ = ftBlob;
    value_ = value;
    bound_ = true;
}

void Param::SetAsMemo(const QString& value) {
    dataType_ = ftMemo;
    value_ = value;
    bound_ = true;
}

void Param::Assign(const Param& other) {
    dataType_ = other.dataType_;
    paramType_ = other.paramType_;
    value_ = other.value_;
    bound_ = other.bound_;
}

QString Param::AsString() const {
    const QVariant v = value_;
    if (!v.isValid()) return QString();
    switch (v.typeId()) {
        case QMetaType::Double:
            return rtl::FloatToStr(v.toDouble());
        case QMetaType::QDateTime:
            // The stored value has a time of day in both cases; the declared type decides whether
            // it is shown.
            return dataType_ == ftDate ? rtl::DateToStr(v.toDateTime()) : rtl::DateTimeToStr(v.toDateTime());
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.toString();
    }
}

double Param::AsFloat() const {
    if (!value_.isValid()) return 0;
    if (value_.typeId() == QMetaType::QString) return rtl::StrToFloat(value_.toString());
    if (value_.typeId() == QMetaType::QDateTime) return rtl::DateTimeToNumber(value_.toDateTime());
    return value_.toDouble();
}

int Param::AsInteger() const {
    if (!value_.isValid()) return 0;
    if (value_.typeId() == QMetaType::QString) return rtl::StrToInt(value_.toString());
    // nearbyint rounds halves to even in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value_.toDouble()));
}

QDateTime Param::AsDateTime() const {
    if (!value_.isValid()) return QDateTime();
    if (value_.typeId() == QMetaType::QString) return rtl::StrToDateTime(value_.toString());
    if (value_.typeId() == QMetaType::QDate) return QDateTime(value_.toDate(), QTime(0, 0));
    return value_.toDateTime();
}

bool Param::AsBoolean() const {
    return value_.isValid() && value_.toBool();
}

// Converts the held value to the form its declared type is bound in, so the text '42' in an
// ftInteger parameter goes out as the whole number 42. Null is returned untyped; BindType carries
// the type beside it.
QVariant Param::BindValue() const {
    if (!value_.isValid() || value_.isNull()) return QVariant();
    switch (DataType()) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
            return AsString();
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
        case ftAutoInc:
            if (value_.typeId() == QMetaType::QString)
                return qint64(rtl::StrToInt64(value_.toString().trimmed()));
            if (value_.typeId() == QMetaType::Double) return qint64(std::nearbyint(value_.toDouble()));
            return value_.toLongLong();
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return AsFloat();
        case ftDate: {
            const QDateTime dt = AsDateTime();
            // A date drops its time: 10 May 14:30 is bound as 10 May 00:00, so a comparison with a
            // day stored at midnight holds.
            return dt.isValid() ? QVariant(QDateTime(dt.date(), QTime(0, 0))) : QVariant();
        }
        case ftTime:
        case ftDateTime: {
            const QDateTime dt = AsDateTime();
            return dt.isValid() ? QVariant(dt) : QVariant();
        }
        case ftBoolean:
            return value_.toBool();
        case ftBlob:
        case ftGraphic:
            if (value_.typeId() == QMetaType::QString) return value_.toString().toUtf8();
            return value_.toByteArray();
        case ftUnknown:
            return value_;
    }
    return value_;
}

hostdb::BindType Param::BindType() const {
    return bindTypeOf(DataType());
}

// ---- Params --------------------------------------------------------------------------------------

Param* Params::Items(int index) const {
    if (index < 0 || index >= Count())
        throw rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
    return items_[size_t(index)].get();
}

Param* Params::FindParam(const QString& name) const {
    for (const auto& p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

Param* Params::ParamByName(const QString& name) const {
    Param* p = FindParam(name);
    if (!p)
        throw rtl::EDatabaseError((ownerName.isEmpty() ? QString() : ownerName + QStringLiteral(": ")) +
                                  QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
    return p;
}

// The list owns its parameters through unique_ptr, so a returned pointer stays good while the list
// grows, until Assign clears it. Names are not checked for duplicates; FindParam gives the first
// match.
Param* Params::CreateParam(TFieldType type, const QString& name, TParamType paramType) {
    items_.push_back(std::make_unique<Param>(name));
    Param* p = items_.back().get();
    if (type != ftUnknown) p->SetDataType(type);
    p->SetParamType(paramType);
    return p;
}

// Copies type, direction, value and bound state where a name exists on both sides; parameters that
// other does not have keep theirs.
void Params::AssignValues(const Params& other) {
    for (auto& p : items_)
        if (const Param* o = other.FindParam(p->Name())) p->Assign(*o);
}

void Params::Assign(const Params& other) {
    items_.clear();
    for (const auto& p : other.items_) {
        items_.push_back(std::make_unique<Param>(p->Name()));
        items_.back()->Assign(*p);
    }
}

// ---- Query ---------------------------------------------------------------------------------------

Query::Query(Database* database, const QString& name) : Dataset(name) {
    params_.ownerName = name;
    sql_.OnChange = [this] { sqlChanged(); };
    SetDatabase(database);
}

Query::~Query() {
    // The link goes first so that no master event can reopen the query while it is closing.
    masterLink_.reset();
    // Closed while the subclass is alive, without running the screen's handlers: the objects they
    // use may be gone already.
    BeforeClose = nullptr;
    AfterClose = nullptr;
    Close();
    if (database_) database_->DetachDataSet(this);
}

void Query::SetDatabase(Database* database) {
    if (database == database_) return;
    Close();
    // The statement was prepared on the old database's connection, so it goes before the database
    // is exchanged.
    statement_.reset();
    if (database_) database_->DetachDataSet(this);
    database_ = database;
    if (database_) database_->AttachDataSet(this);
}

// Runs when sql_ reports a change. The new parameter list is built aside so that values set
// earlier survive for names still in the text; a new name starts without a value. Assign then
// replaces the Param objects, so pointers fetched before the change are no longer valid.
void Query::sqlChanged() {
    Close();
    statement_.reset();
    // Release frees the blocks instead of keeping them as Clear does, since another text may read
    // far less.
    arena_.Release();
    forgetCells();
    params_.ownerName = Name();
    if (!paramCheck_) {
        // With parameter checking off the text goes out untouched and params_ stays as it was.
        text_ = sql_.Text();
        return;
    }
    const ParsedSql parsed = ParseSqlParams(sql_.Text());
    text_ = parsed.text;
    data::Params fresh;
    fresh.ownerName = Name();
    for (const QString& name : parsed.names) fresh.CreateParam(ftUnknown, name, ptInput);
    fresh.AssignValues(params_);
    params_.Assign(fresh);
}

QString Query::Text() const {
    return text_;
}

// Prepares on first use and keeps the statement across closing and opening; a changed text,
// another database or UnPrepare drops it.
hostdb::Statement& Query::preparedStatement() {
    if (!statement_) {
        if (!database_) DatabaseError(QStringLiteral("Propriedade DatabaseName não informada"));
        if (text_.trimmed().isEmpty()) DatabaseError(QStringLiteral("Nenhum comando SQL informado"));
        statement_ = database_->Connection().prepare(text_);
    }
    return *statement_;
}

void Query::Prepare() {
    preparedStatement();
}

void Query::UnPrepare() {
    Close();
    statement_.reset();
    arena_.Release();
    forgetCells();
}

void Query::bindParams(hostdb::Statement& statement) {
    // The statement's own names lead, not the list: a name without a parameter is bound as Null,
    // and a parameter the text lacks is passed over.
    for (const QString& name : statement.paramNames()) {
        const data::Param* p = params_.FindParam(name);
        if (p)
            statement.bind(name, p->BindValue(), p->BindType());
        else
            statement.bind(name, QVariant());
    }
}

namespace {

// Declared numbers become float fields whether or not they hold whole values. For an undeclared
// column the sample gives a first guess, which InternalOpen replaces for columns marked byValue
// once the rows are read.
TFieldType fieldTypeOf(const hostdb::ColumnInfo& column, const QVariant& sample) {
    switch (column.kind) {
        case hostdb::ColumnKind::Number:
            return ftFloat;
        case hostdb::ColumnKind::Text:
            return ftString;
        case hostdb::ColumnKind::Date:
            return ftDateTime;
        case hostdb::ColumnKind::Clob:
            return ftMemo;
        case hostdb::ColumnKind::Blob:
            return ftBlob;
        case hostdb::ColumnKind::Unknown:
            break;
    }
    // An expression without a declared type: judged by its first value.
    switch (sample.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return ftFloat;
        case QMetaType::QDateTime:
            return ftDateTime;
        case QMetaType::QByteArray:
            return ftBlob;
        default:
            return ftString;
    }
}

}  // namespace

// The order matters: master values are in place before binding, the first step is taken before the
// column types are worked out so that a sample exists, and the rows are read before BindFields
// because byValue columns get their type from all of them.
void Query::InternalOpen() {
    arena_.Clear();
    forgetCells();
    hostdb::Statement& st = preparedStatement();
    paramsFromMaster();
    bindParams(st);
    st.execute();
    if (!st.isQuery()) DatabaseError(QStringLiteral("Erro ao criar o cursor"));
    const int n = st.columnCount();
    const bool any = st.next();
    std::vector<ColumnDef> columns(static_cast<size_t>(n));
    std::vector<int> byValue;
    for (int c = 0; c < n; ++c) {
        const hostdb::ColumnInfo& info = st.column(c);
        ColumnDef& def = columns[size_t(c)];
        def.name = info.name;
        def.type = fieldTypeOf(info, any ? st.value(c) : QVariant());
        def.size = def.type == ftString ? info.size : 0;
        def.precision = info.precision;
        if (info.byValue) byValue.push_back(c);
    }
    valueKinds_.assign(size_t(n), 0);
    if (any) fetchRows(st);
    // An expression of no declared type is judged by all its values, not by the first row alone
    // (which may be Null): numbers only make a float field, dates only a date-time field.
    for (int c : byValue) {
        // The bits tell which kinds were met: 1, Null and 2.5 leave just kSeenNumber and give a
        // float; 1 and 'abc' leave two bits and fall to text; Nulls alone leave 0, which is text
        // too. A single blob makes the whole column a blob.
        const unsigned char seen = valueKinds_[size_t(c)];
        TFieldType type = ftString;
        if (seen & kSeenBlob)
            type = ftBlob;
        else if (seen == kSeenNumber)
            type = ftFloat;
        else if (seen == kSeenDate)
            type = ftDateTime;
        columns[size_t(c)].type = type;
        columns[size_t(c)].size = 0;
        // fetchAll marks columns of unknown kind as possible dates. The mark is taken back unless
        // every value that is not Null was a date, so that readCell leaves date-like texts in a
        // mixed column as texts. With no rows fetched dateColumns_ may be empty, hence the size
        // test.
        if (size_t(c) < dateColumns_.size()) dateColumns_[size_t(c)] = type == ftDateTime;
    }
    BindFields(columns);
}

// ---- Packed rows ---------------------------------------------------------------------------------

namespace {

// The first byte of each cell in a packed row. After it kNull has nothing, kInteger and kFloat
// have eight bytes, kText and kBlob a four-byte length and then the bytes: the text hi takes 1 + 4
// + 2 = 7. fetchAll writes this layout and stepCells, cellSize and readCell walk it, so they have
// to change together.
enum : char { kNull = 0, kInteger = 1, kFloat = 2, kText = 3, kBlob = 4 };

constexpr size_t kBlockSize = 1 << 20;

// A packed row begins with the offsets (from the row's start) of every kSkip-th cell, so that one
// cell of a wide row is read by stepping over at most kSkip - 1 others.
constexpr size_t kSkip = 8;

// Number of offsets at the front of a row. Column 0 needs none because it starts right after them:
// 8 columns give 0, 9 give 1 (for column 8) and 17 give 2 (for columns 8 and 16).
size_t skipCount(size_t columns) {
    return columns > 0 ? (columns - 1) / kSkip : 0;
}

const char* stepCells(const char* p, size_t count) {
    for (size_t c = 0; c < count; ++c) {
        switch (*p++) {
            case kInteger:
            case kFloat:
                p += 8;
                break;
            case kText:
            case kBlob: {
                quint32 len;
                // Cells follow each other without padding, so numbers are copied out with memcpy
                // instead of being read through a cast pointer.
                std::memcpy(&len, p, 4);
                p += 4 + len;
                break;
            }
            default:
                break;
        }
    }
    return p;
}

// Bytes of the packed cell at p.
inline size_t cellSize(const char* p) {
    switch (*p) {
        case kInteger:
        case kFloat:
            return 9;
        case kText:
        case kBlob: {
            quint32 len;
            std::memcpy(&len, p + 1, 4);
            return 5 + size_t(len);
        }
        default:
            return 1;
    }
}

// "YYYY-MM-DD HH:MM:SS", the form the database keeps dates in, as the number YYYYMMDDHHMMSS; -1
// when the text is not such a date.
qint64 storedDateKey(const char* s, quint32 len) {
    // Checks the shape, not the calendar: 2024-05-10 14:30:00 gives 20240510143000, and a month 13
    // gets a key as well, which dateOfKey then refuses.
    if (len != 19) return -1;
    if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return -1;
    qint64 key = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
        if (s[i] < '0' || s[i] > '9') return -1;
        key = key * 10 + (s[i] - '0');
    }
    return key;
}

// Takes the digits apart by division: 20240510143000 / 10000000000 is 2024, / 100000000 % 100 is 5
// and / 1000000 % 100 is 10. When the date or time is impossible, out is left alone.
bool dateOfKey(qint64 key, QDateTime& out) {
    const QDate date(int(key / 10000000000), int(key / 100000000 % 100), int(key / 1000000 % 100));
    const QTime time(int(key / 10000 % 100), int(key / 100 % 100), int(key % 100));
    if (!date.isValid() || !time.isValid()) return false;
    out = QDateTime(date, time);
    return true;
}

}  // namespace

// Hands out the next size bytes of the current block. A row does not span two blocks, so the rest
// of a block stays unused when the next row does not fit. New blocks double from 4096 bytes up to
// 1 MiB, reached at used_ = 8, or take the size of a single larger row. When blocks_ grows, just
// the owning pointers move, so rows handed out earlier stay where they are.
char* Query::Arena::Alloc(size_t size) {
    while (size > left_) {
        if (used_ < blocks_.size() && blocks_[used_].size >= size) {
            // A block kept from the last reading.
            next_ = blocks_[used_].data.get();
            left_ = blocks_[used_].size;
            ++used_;
            break;
        }
        // Small results take small blocks; long lists grow to large ones.
        const size_t block = std::max(size, std::min(kBlockSize, size_t(4096) << std::min<size_t>(used_, 8)));
        // Inserted at used_, so a kept block that was too small stays in the list for a later,
        // smaller request.
        blocks_.insert(blocks_.begin() + long(used_), Block{std::unique_ptr<char[]>(new char[block]), block});
        next_ = blocks_[used_].data.get();
        left_ = block;
        ++used_;
    }
    char* p = next_;
    next_ += size;
    left_ -= size;
    return p;
}

// Row pointers handed out before are void after this, as the same bytes are given out again.
void Query::Arena::Clear() {
    // The blocks stay for the next reading of the query (a reopen reads about as much again).
    used_ = 0;
    next_ = nullptr;
    left_ = 0;
}

void Query::Arena::Release() {
    blocks_.clear();
    Clear();
}

// Expects st to stand on its first row already, since the loops run their body before calling
// next(). Being a template lets the requires test below choose at compile time: a statement that
// offers sqliteStatement() gives packed rows, another one gives rows of QVariants put into the
// fields' slots.
template <typename S>
void Query::fetchAll(S& st) {
    const int n = st.columnCount();
    dateColumns_.assign(size_t(n), 0);
    // Expressions typed by their values: what kinds of values they hold.
    std::vector<int> byValue;
    for (int c = 0; c < n; ++c) {
        const hostdb::ColumnInfo& info = st.column(c);
        dateColumns_[size_t(c)] =
            info.kind == hostdb::ColumnKind::Date || info.kind == hostdb::ColumnKind::Unknown;
        if (info.byValue) byValue.push_back(c);
    }
    valueKinds_.resize(size_t(n), 0);
    if constexpr (requires { st.sqliteStatement(); }) {
        // One call per column and value: the pointers stay good until the next step.
        struct Cell {
            int type;
            quint32 len;
            const void* data;
            union {
                qint64 i;
                double d;
            };
        };
        std::vector<Cell> cells(static_cast<size_t>(n));
        // Each column summed as it is read: a grid's footer over a long list needs no pass of its own.
        std::vector<ColumnSum> sums(static_cast<size_t>(n));
        const size_t skips = skipCount(size_t(n));
        std::vector<quint32> skipOffsets(skips);
        // Each row takes two passes: the first reads the cells and adds up the exact size, the
        // second writes them. Both must count alike, or the writing would not match the space
        // Alloc gave.
        do {
            sqlite3_stmt* s = st.sqliteStatement();
            size_t size = 4 * skips;
            for (int c = 0; c < n; ++c) {
                // At columns 8, 16 and so on, size is the distance of that cell from the row's
                // start, the offsets themselves included; column 8 fills entry 0.
                if (c > 0 && size_t(c) % kSkip == 0) skipOffsets[size_t(c) / kSkip - 1] = quint32(size);
                Cell& cell = cells[size_t(c)];
                // Null adds to neither sum nor count; a text or blob clears numbers for the whole
                // column.
                ColumnSum& sum = sums[size_t(c)];
                // Asked before the value is fetched: SQLite leaves the type undefined once a
                // column call has converted the value.
                cell.type = sqlite3_column_type(s, c);
                switch (cell.type) {
                    case SQLITE_INTEGER:
                        cell.i = sqlite3_column_int64(s, c);
                        sum.sum += double(cell.i);
                        ++sum.count;
                        size += 1 + 8;
                        break;
                    case SQLITE_FLOAT:
                        cell.d = sqlite3_column_double(s, c);
                        sum.sum += cell.d;
                        ++sum.count;
                        size += 1 + 8;
                        break;
                    case SQLITE_TEXT:
                    case SQLITE_BLOB:
                        sum.numbers = false;
                        cell.data = cell.type == SQLITE_TEXT
                                        ? static_cast<const void*>(sqlite3_column_text(s, c))
                                        : sqlite3_column_blob(s, c);
                        // Asked after the text or blob call, so that the length belongs to the
                        // form just fetched.
                        cell.len = quint32(sqlite3_column_bytes(s, c));
                        size += 1 + 4 + cell.len;
                        break;
                    default:
                        size += 1;
                        break;
                }
            }
            // Has to run before st.next(), while the text pointers in cells are still good.
            for (int c : byValue) {
                const Cell& cell = cells[size_t(c)];
                unsigned char& seen = valueKinds_[size_t(c)];
                switch (cell.type) {
                    case SQLITE_INTEGER:
                    case SQLITE_FLOAT:
                        seen |= kSeenNumber;
                        break;
                    case SQLITE_TEXT:
                        seen |= storedDateKey(static_cast<const char*>(cell.data), cell.len) >= 0 ? kSeenDate
                                                                                                  : kSeenText;
                        break;
                    case SQLITE_BLOB:
                        seen |= kSeenBlob;
                        break;
                    default:
                        break;
                }
            }
            char* p = arena_.Alloc(size);
            // Takes the row's start, so it is called before p moves on.
            NewRawRow(p);
            if (skips) {
                std::memcpy(p, skipOffsets.data(), 4 * skips);
                p += 4 * skips;
            }
            for (const Cell& cell : cells) {
                switch (cell.type) {
                    case SQLITE_INTEGER:
                        *p++ = kInteger;
                        std::memcpy(p, &cell.i, 8);
                        p += 8;
                        break;
                    case SQLITE_FLOAT:
                        *p++ = kFloat;
                        std::memcpy(p, &cell.d, 8);
                        p += 8;
                        break;
                    case SQLITE_TEXT:
                    case SQLITE_BLOB:
                        *p++ = cell.type == SQLITE_TEXT ? kText : kBlob;
                        std::memcpy(p, &cell.len, 4);
                        p += 4;
                        // An empty blob may come as a null pointer, which memcpy must not get.
                        if (cell.len) std::memcpy(p, cell.data, cell.len);
                        p += cell.len;
                        break;
                    default:
                        *p++ = kNull;
                        break;
                }
            }
        } while (st.next());
        SetFetchedSums(std::move(sums));
    } else {
        const std::vector<int>& columnSlots = ColumnSlots();
        do {
            std::vector<QVariant>& row = NewRow();
            for (int c = 0; c < n && c < int(columnSlots.size()); ++c)
                row[size_t(columnSlots[size_t(c)])] = st.value(c);
        } while (st.next());
    }
}

void Query::fetchRows(hostdb::Statement& st) {
    fetchAll(st);
}

// Reads the packed cell at p (column c) into out and returns the position of the next cell.
const char* Query::readCell(const char* p, size_t c, QVariant& out) const {
    // The tag is stepped over here, so in each case p is at the cell's contents; default covers
    // kNull.
    switch (*p++) {
        case kInteger: {
            qint64 v;
            std::memcpy(&v, p, 8);
            // In place when the cell held a value of the same kind (a record read cell after cell);
            // else the typed constructor, cheaper than setValue's generic one.
            if (out.typeId() == QMetaType::LongLong)
                out.setValue(qlonglong(v));
            else
                out = QVariant(qlonglong(v));
            return p + 8;
        }
        case kFloat: {
            double v;
            std::memcpy(&v, p, 8);
            if (out.typeId() == QMetaType::Double)
                out.setValue(v);
            else
                out = QVariant(v);
            return p + 8;
        }
        case kText:
        case kBlob: {
            const bool text = p[-1] == kText;
            quint32 len;
            std::memcpy(&len, p, 4);
            p += 4;
            if (!text) {
                out.setValue(QByteArray(p, qsizetype(len)));
            } else {
                // A text in a date column becomes a date-time only when its shape and its day and
                // time are all valid; 2024-13-01 00:00:00 stays a text.
                const qint64 key = dateColumns_[c] ? storedDateKey(p, len) : -1;
                if (key >= 0) {
                    QDateTime dt;
                    if (storedDate(key, dt)) {
                        out.setValue(std::move(dt));
                        return p + len;
                    }
                }
                out.setValue(columnText(c, p, len));
            }
            return p + len;
        }
        default:
            if (out.isValid()) out = QVariant();
            return p;
    }
}

// Cells lie in column order while values is filled by slot, and ColumnSlots maps one to the other.
// dateColumns_ doubles as the column count, so it has to match the layout of the rows.
void Query::MaterializeRow(const char* p, QVariant* values) const {
    const std::vector<int>& columnSlots = ColumnSlots();
    const size_t n = dateColumns_.size();
    p += 4 * skipCount(n);
    for (size_t c = 0; c < n; ++c) p = readCell(p, c, values[columnSlots[c]]);
}

// values must still hold what the row at before was read into, unchanged, since equal cells are
// skipped and not written again. That saves building the same texts and dates twice.
void Query::MaterializeRowOver(const char* p, const char* before, QVariant* values) const {
    if (!before) {
        MaterializeRow(p, values);
        return;
    }
    const std::vector<int>& columnSlots = ColumnSlots();
    const size_t n = dateColumns_.size();
    p += 4 * skipCount(n);
    before += 4 * skipCount(n);
    for (size_t c = 0; c < n; ++c) {
        // The same bytes as the record before: the value it holds is this cell's already.
        const size_t size = cellSize(p);
        if (*p == *before) {
            bool same;
            if (size == 9) {
                quint64 a, b;
                std::memcpy(&a, p + 1, 8);
                std::memcpy(&b, before + 1, 8);
                same = a == b;
            } else {
                same = size == cellSize(before) && std::memcmp(p + 1, before + 1, size - 1) == 0;
            }
            if (same) {
                p += size;
                before += size;
                continue;
            }
        }
        // The old cell may have another length, so each pointer moves by the size of its own cell.
        before += cellSize(before);
        p = readCell(p, c, values[columnSlots[c]]);
    }
}

// False means the slot has no column in the packed row, as with calculated and lookup fields, so
// the value has to come from elsewhere.
bool Query::PeekRawSlot(const char* row, int slot, QVariant& out) const {
    const std::vector<int>& slotColumns = SlotColumns();
    const size_t n = dateColumns_.size();
    if (slot < 0 || size_t(slot) >= slotColumns.size() || slotColumns[size_t(slot)] < 0) return false;
    const size_t column = size_t(slotColumns[size_t(slot)]);
    if (column >= n) return false;
    const char* p;
    // Stepping on is chosen when it passes no more cells than starting from the nearest offset
    // would. After column 9, column 11 passes one cell against three; after column 2, column 17
    // would pass 14, so the offset of column 16 is used.
    if (row == peekRow_ && column > peekColumn_ && column - peekColumn_ - 1 <= column % kSkip) {
        // A record read cell after cell, or a few columns further on: step on from where the last
        // read ended rather than from the nearest offset.
        p = stepCells(peekNext_, column - peekColumn_ - 1);
    } else {
        p = row + 4 * skipCount(n);
        if (column >= kSkip) {
            quint32 offset;
            std::memcpy(&offset, row + 4 * (column / kSkip - 1), 4);
            p = row + offset;
        }
        p = stepCells(p, column % kSkip);
    }
    // The position is remembered by the row's address, so forgetCells has to clear peekRow_ before
    // the arena is filled anew: another row could then lie at the same place.
    peekRow_ = row;
    peekColumn_ = column;
    peekNext_ = readCell(p, column, out);
    return true;
}

// All slots are checked before the first value is written, so out is untouched when false is
// returned and the cells can still be read singly.
bool Query::PeekRawSlots(const char* row, const int* wanted, size_t count, QVariant* out) const {
    const std::vector<int>& slotColumns = SlotColumns();
    const size_t n = dateColumns_.size();
    // Column order, else one cell at a time.
    size_t last = 0;
    for (size_t i = 0; i < count; ++i) {
        const int slot = wanted[i];
        if (slot < 0 || size_t(slot) >= slotColumns.size() || slotColumns[size_t(slot)] < 0) return false;
        const size_t column = size_t(slotColumns[size_t(slot)]);
        if (column >= n || (i > 0 && column <= last)) return false;
        last = column;
    }
    const char* p = row + 4 * skipCount(n);
    size_t at = 0;  // the column p is at
    for (size_t i = 0; i < count; ++i) {
        const size_t column = size_t(slotColumns[size_t(wanted[i])]);
        // Jumps when the wanted column lies in a later group of eight: from column 3 to column 18
        // it takes the offset of column 16 and steps over two cells rather than 15.
        if (column / kSkip > at / kSkip) {
            quint32 offset;
            std::memcpy(&offset, row + 4 * (column / kSkip - 1), 4);
            p = row + offset;
            at = column / kSkip * kSkip;
        }
        p = readCell(stepCells(p, column - at), column, out[i]);
        at = column + 1;
    }
    return true;
}

// Cuts many short strings out of one shared block in place of one allocation each. Each string cut
// this way holds a reference to its block, so the block lives until the last of them is gone, even
// after Release. While this object holds it too, Qt sees the data as shared and copies before a
// string is changed, which keeps its neighbours intact.
QString Query::TextBlocks::Make(const char* utf8, qsizetype len) {
    // Long texts (observations, XML) take their own allocation.
    constexpr qsizetype kLargestBlock = 16384;
    // 16384 / 16 makes 1024 bytes the longest text put into a block.
    if (len > kLargestBlock / 16) return QString::fromUtf8(utf8, len);
    // A UTF-8 text never has more UTF-16 characters than bytes; one more for the closing zero.
    if (left_ < len + 1) {
        // A short reading takes a small block; a long list grows to large ones.
        const qsizetype size = std::max(len + 1, block_ ? std::min(kLargestBlock, blockSize_ * 2) : qsizetype(256));
        // Gives up this object's reference to the full block. The new size is worked out before,
        // because Release clears block_.
        Release();
        auto [header, data] = QTypedArrayData<char16_t>::allocate(size);
        if (!header) return QString::fromUtf8(utf8, len);
        block_ = header;
        blockSize_ = size;
        next_ = data;
        left_ = size;
    }
    char16_t* out = next_;
    qsizetype n = 0;
    // Plain ASCII is widened byte by byte; the decoder takes over at the first other byte, and n
    // becomes the total of both parts.
    while (n < len && static_cast<unsigned char>(utf8[n]) < 0x80) {
        out[n] = char16_t(static_cast<unsigned char>(utf8[n]));
        ++n;
    }
    if (n < len) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        n = decoder.appendToBuffer(reinterpret_cast<QChar*>(out + n), QByteArrayView(utf8 + n, len - n)) -
            reinterpret_cast<QChar*>(out);
    }
    out[n] = 0;
    next_ += n + 1;
    left_ -= n + 1;
    // This reference belongs to the string built on the next line, whose constructor does not
    // count one itself.
    block_->ref();
    return QString(QStringPrivate(block_, out, n));
}

void Query::TextBlocks::Release() {
    if (block_ && !block_->deref()) QTypedArrayData<char16_t>::deallocate(block_);
    block_ = nullptr;
    next_ = nullptr;
    left_ = 0;
}

// Lets repeated short texts of a column share one QString. Each column has a table of 32 places;
// the hash picks the place, then length and bytes are compared in full, so two texts that meet
// there replace each other but are not mixed up.
QString Query::columnText(size_t column, const char* bytes, quint32 len) const {
    if (len == 0 || len > kSeenTextBytes) return textBlocks_.Make(bytes, qsizetype(len));
    if (column >= textColumns_.size()) textColumns_.resize(dateColumns_.size());
    if (column >= textColumns_.size()) return textBlocks_.Make(bytes, qsizetype(len));
    std::unique_ptr<TextColumn>& slot = textColumns_[column];
    if (!slot) slot = std::make_unique<TextColumn>();
    TextColumn& t = *slot;
    if (t.off) return textBlocks_.Make(bytes, qsizetype(len));
    // The length and the first and last bytes tell most texts of a column apart.
    quint64 head = 0, tail = 0;
    // Texts under eight bytes leave the remaining bytes zero, and from 8 to 15 bytes head and tail
    // overlap.
    std::memcpy(&head, bytes, std::min<quint32>(len, 8));
    std::memcpy(&tail, bytes + len - std::min<quint32>(len, 8), std::min<quint32>(len, 8));
    const quint64 mixed = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ len) * 0xFF51AFD7ED558CCDull;
    SeenText& seen = t.seen[(mixed >> 59) & 31];
    // The share of hits is weighed on a miss: at 256 reads with 63 hits, 63 * 4 = 252 is below 256
    // and the table is switched off until forgetCells.
    ++t.reads;
    if (seen.len == len && std::memcmp(seen.bytes, bytes, len) == 0) {
        ++t.hits;
        return seen.text;
    }
    // Not worth the look-up when fewer than one in four repeat.
    if (t.reads >= 256 && t.hits * 4 < t.reads) t.off = true;
    std::memcpy(seen.bytes, bytes, len);
    // The length is kept in one byte, so kSeenTextBytes must not exceed 255. Zero marks an unused
    // place, which no text can match because empty ones were returned above.
    seen.len = quint8(len);
    seen.text = textBlocks_.Make(bytes, qsizetype(len));
    return seen.text;
}

void Query::forgetCells() {
    peekRow_ = nullptr;
    for (std::unique_ptr<TextColumn>& t : textColumns_) {
        if (!t) continue;
        for (SeenText& seen : t->seen) {
            seen.len = 0;
            seen.text = QString();
        }
        t->reads = t->hits = 0;
        t->off = false;
    }
}

bool Query::storedDate(qint64 key, QDateTime& out) const {
    // Lists repeat their dates; making a local date-time asks the system's time zone each time.
    const auto it = dateCache_.constFind(key);
    if (it != dateCache_.constEnd()) {
        out = *it;
        return true;
    }
    if (!dateOfKey(key, out)) return false;
    // At 4096 dates the whole cache is dropped, a plain bound on its size.
    if (dateCache_.size() >= 4096) dateCache_.clear();
    dateCache_.insert(key, out);
    return true;
}

void Query::InternalRefresh() {
    hostdb::Statement& st = preparedStatement();
    paramsFromMaster();
    bindParams(st);
    st.execute();
    // The statement has run by now, so an error in it leaves the old rows in place. The rows point
    // into the arena and therefore go before it is cleared.
    ClearRows();
    arena_.Clear();
    forgetCells();
    if (st.next()) fetchRows(st);
}

void Query::InternalClose() {
    // Texts already handed out keep their block alive by their own references. The statement and
    // the arena's blocks stay for the next opening.
    textBlocks_.Release();
    arena_.Clear();
    forgetCells();
    dateCache_.clear();
    dateColumns_.clear();
}

// Runs a statement for its effect. Unlike opening, it takes nothing from the master dataset, so
// parameters go out as they were set.
void Query::ExecSQL() {
    hostdb::Statement& st = preparedStatement();
    bindParams(st);
    st.execute();
    rowsAffected_ = st.rowsAffected();
    // Blocks give their OUT binds back.
    for (const hostdb::Bind& b : st.binds().all()) {
        if (!b.output) continue;
        if (data::Param* p = params_.FindParam(b.name)) {
            if (p->ParamType() == ptUnknown || p->ParamType() == ptInput) p->SetParamType(ptInputOutput);
            // An untyped parameter would take its type from this result; putting the old type back
            // lets the next result be judged by itself.
            const TFieldType type = p->DataType();
            p->SetValue(b.value);
            if (p->Bound()) p->SetDataType(type);
        }
    }
}

// ---- Master link ---------------------------------------------------------------------------------

DataSource* Query::GetDataSource() const {
    return masterLink_ ? masterLink_->GetDataSource() : nullptr;
}

void Query::SetDataSource(DataSource* source) {
    // A query that is its own master would reopen itself on its own events.
    if (source && source->DataSet() == this)
        DatabaseError(QStringLiteral("Ligações de dados circulares não são permitidas"));
    if (!source) {
        masterLink_.reset();
        return;
    }
    if (!masterLink_) {
        masterLink_ = std::make_unique<DataLink>();
        // Only a change of the whole record matters, not a field being typed.
        masterLink_->OnRecordChanged = [this](Field* field) {
            if (!field) masterMoved();
        };
        masterLink_->OnDataSetChanged = [this] { masterMoved(); };
        masterLink_->OnDataSetScrolled = [this] { masterMoved(); };
        masterLink_->OnActiveChanged = [this] { masterMoved(); };
    }
    masterLink_->SetDataSource(source);
}

void Query::paramsFromMaster() {
    Dataset* master = masterLink_ ? masterLink_->DataSet() : nullptr;
    if (!master || !master->Active()) return;
    for (int i = 0; i < params_.Count(); ++i) {
        data::Param* p = params_.Items(i);
        // A parameter set by the program keeps its value; the others need a field of the same name
        // in the master, or FieldByName raises.
        if (p->Bound()) continue;
        const Field* field = master->FieldByName(p->Name());
        // Set apart from the value, since a Null alone would leave an untyped parameter without a
        // type to bind with.
        p->SetDataType(field->DataType());
        p->SetValue(field->Value());
        // SetValue marked it as bound; taking that back lets the next master record replace the
        // value.
        p->SetBound(false);
    }
}

// Controls are held back so that they do not show the closed state between Close and Open, and the
// guard frees them even when Open raises. A closed query stays closed, and an inactive master
// leaves the rows as they are.
void Query::masterMoved() {
    Dataset* master = masterLink_ ? masterLink_->DataSet() : nullptr;
    if (!Active() || !master || !master->Active()) return;
    DisableControls();
    const auto enable = qScopeGuard([this] { EnableControls(); });
    Close();
    Open();
}

// Without key names from the base class, they are read out of the update statements: "WHERE ID =
// :OLD_ID" names the field ID. The delete statement is asked first, the modify statement only when
// that gives nothing.
QStringList Query::KeyFieldNames() const {
    QStringList names = Dataset::KeyFieldNames();
    if (!names.isEmpty() || !updateObject_) return names;
    for (TUpdateKind kind : {ukDelete, ukModify}) {
        for (const QString& p : ParseSqlParams(updateObject_->SQL(kind).Text()).names) {
            if (!p.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) continue;
            const Field* f = FindField(p.mid(4));
            if (f && f->FieldKind() == fkData && !names.contains(f->FieldName())) names << f->FieldName();
        }
        if (!names.isEmpty()) break;
    }
    return names;
}

void Query::SetUpdateObject(UpdateSQL* updateObject) {
    updateObject_ = updateObject;
    // An object already tied to a dataset keeps that tie; InternalApply switches it for the time
    // of an apply.
    if (updateObject_ && !updateObject_->DataSet()) updateObject_->SetDataSet(this);
}

bool Query::CanModify() const {
    return CachedUpdates() || updateObject_ != nullptr;
}

void Query::InternalApply(TUpdateKind kind, const std::vector<QVariant>& newValues,
                          const std::vector<QVariant>& oldValues) {
    if (!updateObject_) DatabaseError(QStringLiteral("Não é possível alterar um conjunto de dados somente leitura"));
    if (!database_) DatabaseError(QStringLiteral("Propriedade DatabaseName não informada"));
    // One update object may serve several queries: while it applies, it reads this one's fields.
    Dataset* const owner = updateObject_->DataSet();
    updateObject_->SetDataSet(this);
    // Restored on an exception as well; an object without an owner stays with this query.
    const auto restore = qScopeGuard([&] { updateObject_->SetDataSet(owner ? owner : this); });
    updateObject_->Apply(kind, *database_, newValues, oldValues);
}

// ---- UpdateSQL -----------------------------------------------------------------------------------

UpdateSQL::UpdateSQL(const QString& name) : name_(name) {}

UpdateSQL::~UpdateSQL() = default;

namespace {

// True when the text holds nothing but comments and blanks.
bool onlyComments(const QString& text) {
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text[i] == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n') ++i;
        } else if (text[i] == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const int end = int(text.indexOf(QLatin1String("*/"), i + 2));
            // A comment left open reaches the end of the text, so there is nothing to run.
            if (end < 0) return true;
            i = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

void UpdateSQL::Apply(TUpdateKind kind) {
    if (!dataset_) throw rtl::EDatabaseError(QStringLiteral("%1: propriedade DataSet não informada").arg(name_));
    auto* query = dynamic_cast<Query*>(dataset_);
    if (!query || !query->GetDatabase())
        throw rtl::EDatabaseError(QStringLiteral("%1: propriedade DatabaseName não informada").arg(name_));
    std::vector<QVariant> newValues, oldValues;
    // Filled in Fields order, because the other Apply picks values by Field::Index().
    for (int i = 0; i < dataset_->FieldCount(); ++i) {
        newValues.push_back(dataset_->Fields(i)->Value());
        oldValues.push_back(dataset_->Fields(i)->OldValue());
    }
    Apply(kind, *query->GetDatabase(), newValues, oldValues);
}

void UpdateSQL::Apply(TUpdateKind kind, Database& database, const std::vector<QVariant>& newValues,
                      const std::vector<QVariant>& oldValues) {
    const QString text = sql_[kind].Text();
    // A kind without SQL is skipped without an error, and so without the row count check below.
    if (onlyComments(text)) return;
    // Prepared for each apply: a statement must not outlive the connection, which may be replaced.
    const std::unique_ptr<hostdb::Statement> statement =
        database.Connection().prepare(ParseSqlParams(text).text);
    hostdb::Statement& st = *statement;
    for (const QString& name : st.paramNames()) {
        // :OLD_COD binds the former value of COD and :COD the new one, so a record whose key was
        // changed is still found by its old key.
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString fieldName = old ? name.mid(4) : name;
        const Field* field = dataset_ ? dataset_->FindField(fieldName) : nullptr;
        if (!field || field->Index() < 0) {
            // A name that matches no field is bound as Null rather than refused.
            st.bind(name, QVariant());
            continue;
        }
        const std::vector<QVariant>& values = old ? oldValues : newValues;
        const size_t slot = size_t(field->Index());
        st.bind(name, slot < values.size() ? values[slot] : QVariant(), bindTypeOf(field->DataType()));
    }
    st.execute();
    // One record must touch exactly one row: 0 means the statement found none, 2 that its
    // condition was too wide. The check follows the execution, so undoing the change is up to the
    // caller. Blocks and queries are exempt.
    if (!st.isQuery() && !st.isBlock() && st.rowsAffected() != 1)
        throw rtl::EDatabaseError(QStringLiteral("Falha na atualização"));
}

}  // namespace data
