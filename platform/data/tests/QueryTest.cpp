// Queries of the session on the database stand-in: parameters, fields from the columns, cached updates
// through update statements, and the transaction rules the detail screens save with.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Users.h"
#include "platform/rtl/Exceptions.h"

using namespace data;

namespace {

struct ParseCase {
    const char* sql;
    QStringList names;
    const char* sent;  // text sent to the database; null when equal to sql
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.sql;
}

class ParamParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParamParsing, NamesEachParameterOnceAndSendsDoubledColonsAsOne) {
    const ParseCase& c = GetParam();
    const ParsedSql parsed = ParseSqlParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.names, c.names);
    EXPECT_EQ(parsed.text, QString::fromUtf8(c.sent ? c.sent : c.sql));
}

INSTANTIATE_TEST_SUITE_P(
    Query, ParamParsing,
    ::testing::Values(
        ParseCase{
            "SELECT * FROM T WHERE A = :Empresa AND B = :b AND C = :EMPRESA", {"Empresa", "b"}, nullptr},
        ParseCase{"SELECT * FROM T WHERE A = :1 AND B = :2", {"1", "2"}, nullptr},
        ParseCase{"SELECT ':x', \"A:B\" FROM DUAL WHERE A = :y", {"y"}, nullptr},
        ParseCase{"SELECT TO_CHAR(D, 'HH24:MI:SS') FROM DUAL", {}, nullptr},
        // An inactive optional section: one comment whose colons are doubled, so no parameter.
        ParseCase{"SELECT * FROM T /*FILTRO(R) WHERE A = ::p FILTRO(R)*/",
                  {},
                  "SELECT * FROM T /*FILTRO(R) WHERE A = :p FILTRO(R)*/"},
        // Comments are not skipped: an active section's parameter counts, as does one in a comment.
        ParseCase{"SELECT * FROM T /*FILTRO(I)*/ WHERE A = :p /*FILTRO(F)*/", {"p"}, nullptr},
        ParseCase{"SELECT * FROM T -- :q\nWHERE 1 = 1", {"q"}, nullptr},
        ParseCase{"BEGIN :RESULT := 1; END;", {"RESULT"}, nullptr},
        ParseCase{"SELECT 'It''s :x' FROM DUAL WHERE A = :z", {"z"}, nullptr}));

struct BindCase {
    const char* name;
    TFieldType type;  // ftUnknown: left to the value
    QVariant value;
    QVariant bound;
    hostdb::BindType bindType;
};

void PrintTo(const BindCase& c, std::ostream* os) {
    *os << c.name;
}

class ParamBinding : public ::testing::TestWithParam<BindCase> {};

TEST_P(ParamBinding, ConvertsTheValueToTheParametersType) {
    const BindCase& c = GetParam();
    Param p("P");
    if (c.type != ftUnknown) p.SetDataType(c.type);
    p.SetValue(c.value);
    EXPECT_EQ(p.BindValue(), c.bound);
    EXPECT_EQ(p.BindValue().typeId(), c.bound.typeId());
    EXPECT_EQ(p.BindType(), c.bindType);
}

const QDateTime kMeioDia(QDate(2024, 3, 5), QTime(12, 30));

INSTANTIATE_TEST_SUITE_P(
    Query, ParamBinding,
    ::testing::Values(
        BindCase{"untyped_null_is_a_float", ftUnknown, QVariant(), QVariant(), hostdb::BindType::Float},
        BindCase{"untyped_text", ftUnknown, QString("x"), QString("x"), hostdb::BindType::String},
        BindCase{"untyped_number", ftUnknown, 2.5, 2.5, hostdb::BindType::Float},
        BindCase{"float_from_text", ftFloat, QString("1,5"), 1.5, hostdb::BindType::Float},
        BindCase{"text_from_float", ftString, 1.5, QString("1,5"), hostdb::BindType::String},
        BindCase{"text_from_date", ftString, kMeioDia, QString("05/03/2024 12:30:00"),
                 hostdb::BindType::String},
        BindCase{"integer_from_float_rounds_to_even", ftInteger, 2.5, qint64(2), hostdb::BindType::Integer},
        BindCase{"date_drops_the_time", ftDate, kMeioDia, QDateTime(QDate(2024, 3, 5), QTime(0, 0)),
                 hostdb::BindType::Date},
        BindCase{"datetime_from_text", ftDateTime, QString("05/03/2024 12:30"), kMeioDia,
                 hostdb::BindType::DateTime},
        BindCase{"blob_from_text", ftBlob, QString("[A]"), QByteArray("[A]"), hostdb::BindType::Blob},
        BindCase{"memo", ftMemo, QString("texto"), QString("texto"), hostdb::BindType::Clob},
        BindCase{"boolean", ftBoolean, true, true, hostdb::BindType::Boolean}));

TEST(ParamBinding, ABadNumberTextRaisesAtBinding) {
    Param p("P");
    p.SetDataType(ftFloat);
    p.SetValue(QString("abc"));
    EXPECT_THROW(p.BindValue(), rtl::EConvertError);
}

class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = hostdb::Connection::openMemory(false);
        connection->execute(
            "CREATE TABLE VELDA.TESTE_ITEM (ID NUMBER(10) NOT NULL, NOME VARCHAR2(30), VALOR NUMBER(12,2), "
            "DATA DATE, CONSTRAINT PK_TESTE_ITEM PRIMARY KEY (ID))");
        connection->execute(
            "INSERT INTO VELDA.TESTE_ITEM VALUES (1, 'ANA', 10.5, TO_DATE('05/03/2024','DD/MM/YYYY'))");
        connection->execute("INSERT INTO VELDA.TESTE_ITEM VALUES (2, 'BRUNO', 20, NULL)");
        connection->execute("INSERT INTO VELDA.TESTE_ITEM VALUES (3, 'CARLA', NULL, NULL)");
        connection->commit();
        db.SetDatabaseName("Data_Base");
        db.SetHandle(connection);
    }
    // The datasets never commit by themselves: what a test wrote through them goes with the test.
    void TearDown() override {
        if (db.Connected()) db.Rollback();
    }
    QVariant scalar(const QString& sql) { return connection->selectValue(sql); }
    // A cached query on the items with its update statements.
    void cachedItems(Query& q) {
        q.SQL().Add("SELECT ID, NOME, VALOR, DATA FROM VELDA.TESTE_ITEM ORDER BY ID");
        q.SetCachedUpdates(true);
        upd.InsertSQL().Add(
            "INSERT INTO VELDA.TESTE_ITEM (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
        upd.ModifySQL().Add(
            "UPDATE VELDA.TESTE_ITEM SET ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA");
        upd.ModifySQL().Add(" WHERE ID = :OLD_ID");
        upd.DeleteSQL().Add("DELETE FROM VELDA.TESTE_ITEM WHERE ID = :OLD_ID");
        q.SetUpdateObject(&upd);
        q.Open();
    }
    std::shared_ptr<hostdb::Connection> connection;
    Database db{"Database1"};
    UpdateSQL upd{"UPD_Item"};
};

TEST_F(Session, FieldsComeFromTheColumnsWithTheirTypes) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT ID, NOME, VALOR, DATA, NOME || '!' EXCLAMA FROM VELDA.TESTE_ITEM ORDER BY ID");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 5);
    EXPECT_EQ(q.FieldByName("id")->DataType(), ftFloat);
    EXPECT_EQ(q.FieldByName("NOME")->DataType(), ftString);
    EXPECT_EQ(q.FieldByName("NOME")->Size(), 30);
    EXPECT_EQ(q.FieldByName("DATA")->DataType(), ftDateTime);
    EXPECT_EQ(q.FieldByName("EXCLAMA")->AsString(), "ANA!");
    EXPECT_EQ(q.FieldByName("VALOR")->AsString(), "10,5");
    EXPECT_EQ(q.FieldByName("DATA")->AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(q.FieldByName("DATA")->DisplayText(), "05/03/2024");
    EXPECT_EQ(q.RecordCount(), 3);
    q.Last();
    EXPECT_TRUE(q.FieldByName("VALOR")->IsNull());
    EXPECT_EQ(q.GetDatabase(), &db);
}

// Rows are kept packed and turned into values when read: they must read as the statement gives them.
TEST_F(Session, FetchedValuesReadAsTheStatementGivesThem) {
    connection->execute(
        "CREATE TABLE VELDA.TESTE_TIPOS (ID NUMBER(10), TEXTO VARCHAR2(40), MEMO CLOB, BIN BLOB, DT DATE, "
        "QTDE NUMBER(12,3))");
    Query ins(&db, "Q_Ins");
    ins.SQL().Add("INSERT INTO VELDA.TESTE_TIPOS VALUES (:ID, :TEXTO, :MEMO, :BIN, :DT, :QTDE)");
    struct Row {
        QVariant id, texto, memo, bin, dt, qtde;
    };
    const std::vector<Row> rows = {
        {1, QString("Açougue São João"), QString("linha 1\nlinha 2"), QByteArray("\x00\x01\xff", 3),
         QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), 1.125},
        {2, QString("2024-03-05 00:00:00"), QVariant(), QVariant(),
         QDateTime(QDate(1999, 12, 31), QTime(0, 0)), 0},
        {3, QVariant(), QString(), QByteArray(), QVariant(), -7.5},
    };
    for (const Row& r : rows) {
        ins.ParamByName("ID")->SetAsFloat(r.id.toDouble());
        ins.ParamByName("TEXTO")->SetValue(r.texto);
        ins.ParamByName("TEXTO")->SetDataType(ftString);
        ins.ParamByName("MEMO")->SetValue(r.memo);
        ins.ParamByName("MEMO")->SetDataType(ftMemo);
        ins.ParamByName("BIN")->SetValue(r.bin);
        ins.ParamByName("BIN")->SetDataType(ftBlob);
        ins.ParamByName("DT")->SetValue(r.dt);
        ins.ParamByName("DT")->SetDataType(ftDateTime);
        ins.ParamByName("QTDE")->SetAsFloat(r.qtde.toDouble());
        ins.ExecSQL();
    }
    const QString sql =
        "SELECT T.*, TO_DATE('05/03/2024', 'DD/MM/YYYY') FIXA, T.DT + 1 AMANHA, T.TEXTO || '!' EXCLAMA, "
        "ROUND(T.QTDE) INTEIRA FROM VELDA.TESTE_TIPOS T ORDER BY ID";
    Query q(&db, "Q_Tipos");
    q.SQL().Add(sql);
    q.Open();
    {
        // Read by record number, as a grid footer sums a column, while the rows are still packed:
        // last column first, so every cell before it is stepped over.
        auto st = connection->prepare(sql);
        st->execute();
        for (int recNo = 1; recNo <= 3; ++recNo) {
            ASSERT_TRUE(st->next());
            for (int c = st->columnCount() - 1; c >= 0; --c) {
                const QVariant expected = st->value(c), got = q.ValueAt(recNo, q.Fields(c));
                EXPECT_EQ(got.typeId(), expected.typeId())
                    << "row " << recNo << " " << q.Fields(c)->FieldName().toStdString();
                EXPECT_EQ(got, expected) << "row " << recNo << " " << q.Fields(c)->FieldName().toStdString();
            }
        }
    }
    auto st = connection->prepare(sql);
    st->execute();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n) {
        ASSERT_TRUE(st->next());
        ASSERT_EQ(q.FieldCount(), st->columnCount());
        for (int c = 0; c < st->columnCount(); ++c) {
            const QVariant expected = st->value(c), got = q.Fields(c)->Value();
            EXPECT_EQ(got.typeId(), expected.typeId())
                << "row " << n << " " << q.Fields(c)->FieldName().toStdString();
            EXPECT_EQ(got, expected) << "row " << n << " " << q.Fields(c)->FieldName().toStdString();
        }
    }
    EXPECT_EQ(n, 3);
    q.First();
    EXPECT_EQ(q.FieldByName("FIXA")->DataType(), ftDateTime);
    EXPECT_EQ(q.FieldByName("MEMO")->DataType(), ftMemo);
    EXPECT_EQ(q.FieldByName("BIN")->DataType(), ftBlob);
    EXPECT_EQ(q.FieldByName("BIN")->AsBytes(), QByteArray("\x00\x01\xff", 3));
    q.Next();
    // A text column holding what looks like a date stays a text.
    EXPECT_EQ(q.FieldByName("TEXTO")->Value().typeId(), QMetaType::QString);
}

// A wide list (more columns than a screen reads at once), several hundred rows: each value reads as it
// was written whichever way it is reached: field after field, last field first, by record number,
// and after the record was taken into edit.
TEST_F(Session, EveryCellOfAWideListReadsAsWrittenWhicheverWayItIsReached) {
    constexpr int kColumns = 41, kRows = 300;
    // Column c of row r: numbers, texts of varying length (some repeated down the column) and Nulls.
    const auto expected = [](int r, int c) -> QVariant {
        switch (c % 4) {
            case 0:
                return double(r * 100 + c);
            case 1:
                return QString("TEXTO %1 %2").arg(r).arg(QString(c % 7, QChar('x')));
            case 2:
                return (r + c) % 3 == 0 ? QVariant() : QVariant(QString("SC"));
            default:
                return (r + c) % 2 ? QVariant() : QVariant(r * 0.25);
        }
    };
    QStringList defs, selects;
    for (int c = 0; c < kColumns; ++c) {
        defs << QString("C%1 %2").arg(c).arg(c % 4 == 1 || c % 4 == 2 ? "VARCHAR2(40)" : "NUMBER(12,2)");
        selects << QString("C%1").arg(c);
    }
    connection->execute("CREATE TABLE VELDA.TESTE_LARGA (" + defs.join(", ") + ")");
    for (int r = 1; r <= kRows; ++r) {
        QStringList values;
        for (int c = 0; c < kColumns; ++c) {
            const QVariant v = expected(r, c);
            values << (!v.isValid() ? QString("NULL")
                       : v.typeId() == QMetaType::QString ? "'" + v.toString() + "'"
                                                          : QString::number(v.toDouble()));
        }
        connection->execute("INSERT INTO VELDA.TESTE_LARGA VALUES (" + values.join(", ") + ")");
    }
    const auto check = [&](Query& q, int r, int c, const QVariant& got, const char* how) {
        const QVariant want = expected(r, c);
        if (!want.isValid()) {
            EXPECT_FALSE(got.isValid()) << how << " row " << r << " C" << c;
        } else if (want.typeId() == QMetaType::QString) {
            EXPECT_EQ(got.toString(), want.toString()) << how << " row " << r << " C" << c;
        } else {
            EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << how << " row " << r << " C" << c;
        }
        (void)q;
    };
    Query q(&db, "Q_Larga");
    q.SQL().Add("SELECT " + selects.join(", ") + " FROM VELDA.TESTE_LARGA ORDER BY C0");
    q.SetCachedUpdates(true);
    q.Open();
    ASSERT_EQ(q.RecordCount(), kRows);
    for (int r = 1; r <= kRows; r += 37) {
        q.SetRecNo(r);
        for (int c = 0; c < kColumns; ++c) check(q, r, c, q.Fields(c)->Value(), "forward");
        for (int c = kColumns - 1; c >= 0; --c) check(q, r, c, q.Fields(c)->Value(), "backward");
        for (int c : {40, 17, 16, 15, 33, 0, 32}) check(q, r, c, q.ValueAt(r, q.Fields(c)), "by record number");
        // A footer reading some columns of each row in order, with gaps between them.
        for (int c : {2, 3, 6, 7, 9, 14, 15, 17, 23, 24, 31, 38, 40})
            check(q, r, c, q.ValueAt(r, q.Fields(c)), "by record number, forward with gaps");
    }
    // Every record once, field after field, as a loop over the list reads it.
    int r = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++r;
        for (int c = 0; c < kColumns; ++c) check(q, r, c, q.Fields(c)->Value(), "loop");
    }
    EXPECT_EQ(r, kRows);
    // A record taken into edit and changed: the others keep their values, repeated texts included.
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName("C2")->SetAsString("PR");
    q.Post();
    EXPECT_EQ(q.FieldByName("C2")->AsString(), "PR");
    for (int c = 3; c < kColumns; ++c) check(q, 2, c, q.Fields(c)->Value(), "edited record");
    for (int other : {1, 3, 4, 5}) {
        q.SetRecNo(other);
        check(q, other, 2, q.FieldByName("C2")->Value(), "record beside the edited one");
        check(q, other, 6, q.ValueAt(other, q.FieldByName("C6")), "record beside the edited one");
    }
}

// Records read one after another, every field of each: a cell that looks like the one above it
// (same length, same kind, Null after a value and back) reads as its own row has it, also when the
// loop changes from every field to one field and back, and when it walks backwards.
TEST_F(Session, NeighbouringRecordsReadWholeKeepNoValueOfTheRecordBefore) {
    connection->execute(
        "CREATE TABLE VELDA.TESTE_VIZINHOS (ID NUMBER(10), UF VARCHAR2(2), NOME VARCHAR2(20), VALOR NUMBER(12,2), "
        "DT DATE)");
    struct Row {
        int id;
        QVariant uf, nome, valor, dt;
    };
    const QDateTime d1(QDate(2024, 3, 5), QTime(0, 0)), d2(QDate(2024, 3, 6), QTime(14, 30, 5));
    const std::vector<Row> rows = {
        {1, QString("SC"), QString("ANA"), 10.5, d1},
        {2, QString("SC"), QString("BIA"), 10.5, d1},        // same length text, same number and date
        {3, QVariant(), QString("BIA"), QVariant(), d2},     // Nulls after values, another date
        {4, QString("PR"), QVariant(), 7.0, QVariant()},     // values after Nulls
        {5, QString("PR"), QString("BIA"), 7.25, d2},
        {6, QString("RS"), QString("BIA"), 7.25, d2},
    };
    Query ins(&db, "Q_Ins");
    ins.SQL().Add("INSERT INTO VELDA.TESTE_VIZINHOS VALUES (:ID, :UF, :NOME, :VALOR, :DT)");
    for (const Row& r : rows) {
        ins.ParamByName("ID")->SetAsFloat(r.id);
        ins.ParamByName("UF")->SetValue(r.uf);
        ins.ParamByName("UF")->SetDataType(ftString);
        ins.ParamByName("NOME")->SetValue(r.nome);
        ins.ParamByName("NOME")->SetDataType(ftString);
        ins.ParamByName("VALOR")->SetValue(r.valor);
        ins.ParamByName("VALOR")->SetDataType(ftFloat);
        ins.ParamByName("DT")->SetValue(r.dt);
        ins.ParamByName("DT")->SetDataType(ftDateTime);
        ins.ExecSQL();
    }
    Query q(&db, "Q_Vizinhos");
    q.SQL().Add("SELECT ID, UF, NOME, VALOR, DT FROM VELDA.TESTE_VIZINHOS ORDER BY ID");
    q.SetCachedUpdates(true);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 6);
    const auto checkRecord = [&](const char* how) {
        const Row& want = rows[size_t(q.RecNo() - 1)];
        const std::string at = std::string(how) + " record " + std::to_string(want.id);
        EXPECT_EQ(q.FieldByName("ID")->AsInteger(), want.id) << at;
        EXPECT_EQ(q.FieldByName("UF")->Value(), want.uf) << at;
        EXPECT_EQ(q.FieldByName("NOME")->Value(), want.nome) << at;
        if (want.valor.isValid())
            EXPECT_DOUBLE_EQ(q.FieldByName("VALOR")->AsFloat(), want.valor.toDouble()) << at;
        else
            EXPECT_TRUE(q.FieldByName("VALOR")->IsNull()) << at;
        EXPECT_EQ(q.FieldByName("DT")->Value(), want.dt) << at;
    };
    for (q.First(); !q.Eof(); q.Next()) checkRecord("forward");
    for (q.Last(); !q.Bof(); q.Prior()) checkRecord("backward");
    // One field per record, then every field again.
    QStringList ufs;
    for (q.First(); !q.Eof(); q.Next()) ufs << q.FieldByName("UF")->AsString();
    EXPECT_EQ(ufs, QStringList({"SC", "SC", "", "PR", "PR", "RS"}));
    for (q.First(); !q.Eof(); q.Next()) checkRecord("again");
    // A record changed between two whole reads.
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName("NOME")->SetAsString("CAU");
    q.Post();
    q.SetRecNo(3);
    checkRecord("after the record before was changed");
    q.SetRecNo(2);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "CAU");
    q.SetRecNo(1);
    checkRecord("before the changed record");
}

// Several fields of each record read at once, as a grid's footer sums them: each field's own value,
// whatever order the fields come in, also of a record changed since it was read and under a filter.
TEST_F(Session, SeveralFieldsOfARecordReadAtOnceAreEachFieldsOwn) {
    Query q(&db, "Q_Varios");
    q.SQL().Add("SELECT ID, NOME, ID * 10 DEZ, 'X' || ID TEXTO FROM VELDA.TESTE_ITEM ORDER BY ID");
    q.SetCachedUpdates(true);
    q.Open();
    ASSERT_GE(q.RecordCount(), 3);
    const Field* id = q.FieldByName("ID");
    const Field* dez = q.FieldByName("DEZ");
    const Field* texto = q.FieldByName("TEXTO");
    struct Case {
        const char* how;
        std::vector<const Field*> fields;
    };
    for (const Case& c : {Case{"in column order", {id, dez, texto}}, Case{"out of order", {texto, id, dez}},
                          Case{"one field", {dez}}}) {
        for (int r = 1; r <= q.RecordCount(); ++r) {
            std::vector<QVariant> got(c.fields.size());
            q.ReadValuesAt(r, c.fields.data(), c.fields.size(), got.data());
            for (size_t i = 0; i < c.fields.size(); ++i)
                EXPECT_EQ(got[i], q.ValueAt(r, c.fields[i])) << c.how << " record " << r << " field " << i;
            q.SetRecNo(r);
            const int key = q.FieldByName("ID")->AsInteger();
            EXPECT_DOUBLE_EQ(got[size_t(std::find(c.fields.begin(), c.fields.end(), dez) - c.fields.begin())]
                                 .toDouble(),
                             key * 10.0)
                << c.how;
        }
    }
    // The second record changed, then the first hidden by a filter.
    q.SetRecNo(2);
    const int second = q.FieldByName("ID")->AsInteger();
    q.Edit();
    q.FieldByName("DEZ")->SetAsFloat(-1);
    q.Post();
    std::vector<const Field*> fields = {id, dez};
    QVariant got[2];
    q.ReadValuesAt(2, fields.data(), 2, got);
    EXPECT_EQ(got[0].toInt(), second);
    EXPECT_DOUBLE_EQ(got[1].toDouble(), -1);
    q.SetFilter(QString("ID <> %1").arg(q.ValueAt(1, id).toInt()));
    q.SetFiltered(true);
    q.ReadValuesAt(1, fields.data(), 2, got);
    EXPECT_EQ(got[0].toInt(), second);
    EXPECT_DOUBLE_EQ(got[1].toDouble(), -1);
    // Past the last record: Nulls.
    q.ReadValuesAt(q.RecordCount() + 1, fields.data(), 2, got);
    EXPECT_FALSE(got[0].isValid());
    EXPECT_FALSE(got[1].isValid());
}

// What a reopen or a refresh reads is what the table holds now, also where the rows of the last
// reading looked alike (the same texts in the same places).
// A grid asks for the text of every record, as a best fit over the whole list does, while the rows are
// still packed: each text is its own record's, also where the field's text is made from another field
// of the record, and the current record, a record being edited and an edited record read as before.
TEST_F(Session, TheTextOfEveryRecordIsItsOwnWhileTheCurrentRecordStaysAsItWas) {
    Query q(&db, "Q_Textos");
    cachedItems(q);
    q.Open();
    Field* nome = q.FieldByName("NOME");
    Field* valor = q.FieldByName("VALOR");
    // The name shown with its record's id, as a screen's caption handler does.
    nome->OnGetText = [&q](Field& f, QString& text, bool) {
        text = q.FieldByName("ID")->AsString() + " - " + f.AsString();
    };
    valor->SetDisplayFormat(",0.00");
    q.SetRecNo(2);
    const QStringList nomes = {"1 - ANA", "2 - BRUNO", "3 - CARLA"};
    const QStringList valores = {"10,50", "20,00", ""};
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(q.DisplayTextAt(r, nome), nomes[r - 1]) << "pass " << pass << " record " << r;
            EXPECT_EQ(q.DisplayTextAt(r, valor), valores[r - 1]) << "pass " << pass << " record " << r;
        }
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(nome->DisplayText(), "2 - BRUNO");
    EXPECT_DOUBLE_EQ(valor->AsFloat(), 20.0);
    // Every field of the current record read between the texts of other records.
    for (int r : {3, 1}) {
        EXPECT_EQ(q.DisplayTextAt(r, nome), nomes[r - 1]);
        EXPECT_EQ(q.FieldByName("NOME")->AsString(), "BRUNO");
        EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 2);
        EXPECT_TRUE(q.FieldByName("DATA")->IsNull());
    }
    // The record being edited shows its edit buffer; the others their own values.
    q.Edit();
    q.FieldByName("NOME")->SetAsString("BETO");
    EXPECT_EQ(q.DisplayTextAt(2, nome), "2 - BETO");
    EXPECT_EQ(q.DisplayTextAt(1, nome), "1 - ANA");
    EXPECT_EQ(q.DisplayTextAt(3, nome), "3 - CARLA");
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "BETO");
    q.Post();
    EXPECT_EQ(q.DisplayTextAt(2, nome), "2 - BETO");
    EXPECT_EQ(q.DisplayTextAt(3, nome), "3 - CARLA");
    q.SetRecNo(1);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "ANA");
    EXPECT_EQ(q.DisplayTextAt(2, nome), "2 - BETO");
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);
}

TEST_F(Session, AReopenAndARefreshReadTheRowsAsTheyAreNow) {
    connection->execute("CREATE TABLE VELDA.TESTE_UF (ID NUMBER(10), UF VARCHAR2(2), CIDADE VARCHAR2(30))");
    connection->execute(
        "INSERT INTO VELDA.TESTE_UF SELECT ROWNUM, 'SC', 'CHAPECO' FROM VELDA.TESTE_ITEM A, VELDA.TESTE_ITEM B, "
        "VELDA.TESTE_ITEM C, VELDA.TESTE_ITEM D, VELDA.TESTE_ITEM E, VELDA.TESTE_ITEM F");
    Query q(&db, "Q_Uf");
    q.SQL().Add("SELECT ID, UF, CIDADE FROM VELDA.TESTE_UF ORDER BY ID");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 729);
    for (q.First(); !q.Eof(); q.Next()) ASSERT_EQ(q.FieldByName("UF")->AsString(), "SC");
    q.First();
    EXPECT_EQ(q.FieldByName("UF")->AsString(), "SC");
    q.Close();
    connection->execute("UPDATE VELDA.TESTE_UF SET UF = 'PR', CIDADE = 'CURITIBA' WHERE ID > 700");
    connection->execute("UPDATE VELDA.TESTE_UF SET UF = NULL WHERE ID = 1");
    connection->execute("UPDATE VELDA.TESTE_UF SET UF = 'RS' WHERE ID = 2");
    q.Open();
    EXPECT_EQ(q.FieldByName("CIDADE")->AsString(), "CHAPECO");
    EXPECT_TRUE(q.FieldByName("UF")->IsNull());
    q.Next();
    EXPECT_EQ(q.FieldByName("UF")->AsString(), "RS");
    q.SetRecNo(701);
    EXPECT_EQ(q.FieldByName("UF")->AsString(), "PR");
    EXPECT_EQ(q.FieldByName("CIDADE")->AsString(), "CURITIBA");
    EXPECT_EQ(q.ValueAt(700, q.FieldByName("UF")).toString(), "SC");
    EXPECT_EQ(q.ValueAt(729, q.FieldByName("CIDADE")).toString(), "CURITIBA");
    // The current record read, then changed in the table and refreshed.
    q.SetRecNo(3);
    EXPECT_EQ(q.FieldByName("UF")->AsString(), "SC");
    connection->execute("UPDATE VELDA.TESTE_UF SET UF = 'MS' WHERE ID = 3");
    q.Refresh();
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(q.FieldByName("UF")->AsString(), "MS");
}

// Texts read from a long list are the screen's own: kept after the query closes and reads other rows,
// changed without touching the texts of other records, accents and long texts read as written.
TEST_F(Session, TextsKeptFromAListOutliveItsReadingAndChangeAlone) {
    connection->execute("CREATE TABLE VELDA.TESTE_NOMES (ID NUMBER(10), NOME VARCHAR2(60), OBS VARCHAR2(4000))");
    connection->execute(
        "INSERT INTO VELDA.TESTE_NOMES SELECT ROWNUM, 'CLIENTE ' || ROWNUM, NULL FROM VELDA.TESTE_ITEM A, "
        "VELDA.TESTE_ITEM B, VELDA.TESTE_ITEM C, VELDA.TESTE_ITEM D, VELDA.TESTE_ITEM E, VELDA.TESTE_ITEM F");
    connection->execute("UPDATE VELDA.TESTE_NOMES SET NOME = 'JOÃO DA CONCEIÇÃO ' || ID WHERE ID = 5");
    connection->execute("UPDATE VELDA.TESTE_NOMES SET OBS = RPAD('ENTREGAR NO DEPÓSITO', 3000, '.') WHERE ID = 6");
    Query q(&db, "Q_Nomes");
    q.SQL().Add("SELECT ID, NOME, OBS FROM VELDA.TESTE_NOMES ORDER BY ID");
    q.Open();
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes << q.FieldByName("NOME")->AsString();
    ASSERT_EQ(nomes.size(), 729);
    q.SetRecNo(6);
    const QString obs = q.FieldByName("OBS")->AsString();
    q.Close();
    connection->execute("UPDATE VELDA.TESTE_NOMES SET NOME = 'OUTRO'");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) ASSERT_EQ(q.FieldByName("NOME")->AsString(), "OUTRO");
    q.Close();
    EXPECT_EQ(nomes[0], "CLIENTE 1");
    EXPECT_EQ(nomes[4], QStringLiteral("JOÃO DA CONCEIÇÃO 5"));
    EXPECT_EQ(nomes[728], "CLIENTE 729");
    EXPECT_EQ(obs.size(), 3000);
    EXPECT_TRUE(obs.startsWith(QStringLiteral("ENTREGAR NO DEPÓSITO...")));
    // Changing one text leaves its neighbours as they were.
    nomes[1] += " LTDA";
    nomes[2].replace(0, 7, "FORNECEDOR");
    nomes[3].chop(2);
    nomes[6].prepend("SR. ");
    EXPECT_EQ(nomes[1], "CLIENTE 2 LTDA");
    EXPECT_EQ(nomes[2], "FORNECEDOR 3");
    EXPECT_EQ(nomes[3], "CLIENTE");
    EXPECT_EQ(nomes[6], "SR. CLIENTE 7");
    for (int i : {0, 5, 7, 8, 100, 728}) EXPECT_EQ(nomes[i], QString("CLIENTE %1").arg(i + 1)) << i;
    EXPECT_EQ(nomes[4], QStringLiteral("JOÃO DA CONCEIÇÃO 5"));
    // Each text ends where it should, for those that read its characters up to the closing zero.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(nomes[8].utf16())), "CLIENTE 9");
    nomes.clear();
    // The last text of a reading alone keeps its block.
    QString so = [&] {
        q.Open();
        q.SetRecNo(9);
        QString n = q.FieldByName("NOME")->AsString();
        q.Close();
        return n;
    }();
    so += " E FILHOS";
    EXPECT_EQ(so, "OUTRO E FILHOS");
}

// A memory table working on a copy of a query's rows, written back by statements of its own.
TEST_F(Session, AMemoryTableTakesAQuerysFieldsAndRows) {
    Query q(&db, "Q_BuscaItem");
    q.SQL().Add("SELECT * FROM VELDA.TESTE_ITEM ORDER BY ID");
    q.Open();
    MemoryDataset tmp("Q_ItemTMP");
    tmp.FieldDefs().Assign(q);
    tmp.CreateDataSet();
    ASSERT_EQ(tmp.FieldCount(), q.FieldCount());
    for (q.First(); !q.Eof(); q.Next()) {
        tmp.Append();
        for (int i = 0; i < q.FieldCount(); ++i) tmp.Fields(i)->SetValue(q.Fields(i)->Value());
        tmp.Post();
    }
    EXPECT_EQ(tmp.RecordCount(), 3);
    EXPECT_EQ(tmp.FieldByName("NOME")->Size(), 30);
    ASSERT_TRUE(tmp.Locate("NOME", "ANA"));
    EXPECT_EQ(tmp.FieldByName("DATA")->AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(tmp.FieldByName("VALOR")->AsFloat(), 10.5);
    tmp.EmptyTable();
    EXPECT_TRUE(tmp.IsEmpty());
}

TEST_F(Session, ParametersBindWithTheirTypesAndOneNameServesEveryUse) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT COUNT(*) N FROM VELDA.TESTE_ITEM WHERE (ID = :ID OR VALOR > :id) AND NOME <> :NOME");
    ASSERT_EQ(q.Params().Count(), 2);
    EXPECT_EQ(q.ParamByName("id")->DataType(), ftFloat);  // nobody typed it yet
    q.ParamByName("ID")->SetAsFloat(1);
    q.ParamByName("NOME")->SetAsString("BRUNO");
    q.Open();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 1);  // ANA (ID 1); BRUNO excluded; CARLA has no value
    try {
        q.ParamByName("EMPRESA");
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Q_Item: Parâmetro 'EMPRESA' não encontrado");
    }

    Query d(&db, "Q_Data");
    d.SQL().Add("SELECT NOME FROM VELDA.TESTE_ITEM WHERE DATA = :DATA");
    d.ParamByName("DATA")->SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    d.Open();
    EXPECT_EQ(d.FieldByName("NOME")->AsString(), "ANA");
}

TEST_F(Session, ChangingTheSqlClosesTheQueryAndKeepsTheValuesOfParametersThatRemain) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = :ID");
    q.ParamByName("ID")->SetAsFloat(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "BRUNO");
    q.SQL().Add("AND NOME = :NOME");
    EXPECT_FALSE(q.Active());
    ASSERT_EQ(q.Params().Count(), 2);
    EXPECT_EQ(q.ParamByName("ID")->AsFloat(), 2.0);
    EXPECT_TRUE(q.ParamByName("NOME")->IsNull());
    q.ParamByName("NOME")->SetAsString("BRUNO");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(Session, SwitchingAnOptionalSectionOnBringsItsParameterIn) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT NOME FROM VELDA.TESTE_ITEM WHERE 1 = 1");
    q.SQL().Add("/*NOME(R) AND NOME = ::NOME NOME(R)*/");
    q.SQL().Add("ORDER BY ID");
    EXPECT_EQ(q.Params().Count(), 0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    // What switching the section on writes.
    q.SQL().Put(1, "/*NOME(I)*/ AND NOME = :NOME /*NOME(F)*/");
    ASSERT_EQ(q.Params().Count(), 1);
    q.ParamByName("NOME")->SetAsString("CARLA");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

// List queries carry two comment lines: conditions go after the first, the ordering replaces
// everything from the second on.
TEST_F(Session, MarkerLinesRunUnchangedAndTheTextAfterThemCanBeRewritten) {
    Query q(&db, "MainTable");
    q.SQL().SetText(
        "SELECT ID, NOME FROM VELDA.TESTE_ITEM\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY "
        "ID\n");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "ANA");
    // A title click: the lines from the ORDER BY marker on are replaced.
    const int marker = q.SQL().IndexOf("/* Clausula ORDER BY */");
    ASSERT_EQ(marker, 2);
    while (q.SQL().Count() > marker) q.SQL().Delete(marker);
    q.SQL().Add("/* Clausula ORDER BY */");
    q.SQL().Add("ORDER BY \"NOME\" DESC");
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "CARLA");
    // A filter: a condition with its parameter after the WHERE marker.
    q.SQL().Insert(2, "WHERE \"NOME\" LIKE :P1");
    ASSERT_EQ(q.Params().Count(), 1);
    q.ParamByName("P1")->SetAsString("%AN%");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "ANA");
}

TEST_F(Session, AQueryWithoutCachedUpdatesOrUpdateObjectIsReadOnly) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT * FROM VELDA.TESTE_ITEM");
    q.Open();
    EXPECT_FALSE(q.CanModify());
    EXPECT_FALSE(q.RequestLive());
    try {
        q.Edit();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Q_Item: Não é possível alterar um conjunto de dados somente leitura");
    }
    EXPECT_THROW(q.Append(), rtl::EDatabaseError);
    EXPECT_THROW(q.Delete(), rtl::EDatabaseError);
}

TEST_F(Session, OpenOnAnOpenQueryDoesNotReadAgain) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT * FROM VELDA.TESTE_ITEM");
    q.Open();
    q.Next();
    connection->execute("DELETE FROM VELDA.TESTE_ITEM");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.RecNo(), 2);
    q.Refresh();
    EXPECT_TRUE(q.IsEmpty());
}

// Reopening and going back to a bookmark taken before: the same position, while it still exists.
TEST_F(Session, ABookmarkTakenBeforeAReopenNamesTheSamePosition) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT ID, NOME FROM VELDA.TESTE_ITEM WHERE ID <= :MAXIMO ORDER BY ID");
    q.ParamByName("MAXIMO")->SetAsFloat(3);
    q.Open();
    q.Last();
    TBookmark mark = q.GetBookmark();
    q.Close();
    q.Open();
    ASSERT_TRUE(q.BookmarkValid(mark));
    q.GotoBookmark(mark);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "CARLA");
    q.Close();
    q.ParamByName("MAXIMO")->SetAsFloat(2);
    q.Open();
    EXPECT_FALSE(q.BookmarkValid(mark));
    q.FreeBookmark(mark);
}

TEST_F(Session, RefreshReadsAgainAndKeepsThePosition) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT ID, NOME FROM VELDA.TESTE_ITEM ORDER BY ID");
    q.Open();
    q.Next();
    connection->execute("UPDATE VELDA.TESTE_ITEM SET NOME = 'BRUNA' WHERE ID = 2");
    q.Refresh();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "BRUNA");
}

TEST_F(Session, CachedUpdatesReachTheDatabaseOnlyThroughApplyUpdatesWithOldValues) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    // Change the key of the first row: the update finds it by its old key.
    q.Edit();
    q.FieldByName("ID")->SetAsFloat(10);
    q.FieldByName("NOME")->SetAsString("ANA MARIA");
    q.Post();
    q.Append();
    q.FieldByName("ID")->SetAsFloat(4);
    q.FieldByName("NOME")->SetAsString("DIRCE");
    q.Post();
    q.Locate("ID", 2);
    q.Delete();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM").toInt(), 3);
    EXPECT_TRUE(q.UpdatesPending());
    q.ApplyUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 10").toString(), "ANA MARIA");
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 4").toString(), "DIRCE");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID IN (1, 2)").toInt(), 0);
    q.CommitUpdates();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.UpdateStatus(), usUnmodified);
}

// The detail screens save like this: the after-post handler applies at once, then the save applies
// again inside its transaction, commits and clears the cache. The row must be written once.
TEST_F(Session, ApplyUpdatesFromTheAfterPostHandlerWritesEachChangeOnce) {
    Query q(&db, "Q_Item");
    q.AfterPost = [](Dataset& ds) { ds.ApplyUpdates(); };
    cachedItems(q);
    if (!db.InTransaction()) db.StartTransaction();
    q.Append();
    q.FieldByName("ID")->SetAsFloat(5);
    q.FieldByName("NOME")->SetAsString("EDU");
    q.Post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 5").toInt(), 1);
    q.ApplyUpdates();  // nothing left to write: no duplicate key
    db.Commit();
    q.CommitUpdates();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM").toInt(), 4);
    // Editing the same row again updates it by its key.
    q.Edit();
    q.FieldByName("NOME")->SetAsString("EDUARDO");
    q.Post();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 5").toString(), "EDUARDO");
}

// A save that fails after the changes were applied rolls back; the changes are written again by the
// next save instead of being lost.
TEST_F(Session, ChangesAppliedBeforeARollbackAreWrittenAgainByTheNextSave) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    db.StartTransaction();
    q.Edit();
    q.FieldByName("NOME")->SetAsString("ANA CLARA");
    q.Post();
    q.ApplyUpdates();
    db.Rollback();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA");
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "ANA CLARA");
    db.StartTransaction();
    q.ApplyUpdates();
    db.Commit();
    q.CommitUpdates();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA CLARA");
}

// A rollback whose session reports a lost write of another session (it relied on the undone row) is a
// rollback all the same: the datasets hear of it, and the error reaches the caller.
TEST_F(Session, ARollbackThatReportsALostWriteStillTellsTheDatasets) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    db.StartTransaction();
    q.Insert();
    q.FieldByName("ID")->SetAsInteger(7);
    q.FieldByName("NOME")->SetAsString("GIL");
    q.Post();
    q.ApplyUpdates();
    auto second = connection->openSecond();
    second->execute("INSERT INTO VELDA.TESTE_ITEM (ID, NOME) VALUES (8, 'HUGO')");
    second->execute(
        "INSERT INTO VELDA.TESTE_ITEM (ID, NOME) VALUES ((SELECT ID + 10 FROM VELDA.TESTE_ITEM WHERE ID = 7), "
        "'IARA')");
    try {
        db.Rollback();
        ADD_FAILURE() << "the lost write was not reported";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1400) << e.Message().toStdString();
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(q.UpdatesPending());  // the insert is pending again, as after any rollback
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID IN (7, 17)").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 8").toInt(), 1);
}

// The detail form's save: post (the after-post handler applies), commit hook, commit; a failure rolls
// back, puts the row back into edit, and the next save writes it once.
TEST_F(Session, ASaveThatFailsAfterApplyingIsWrittenOnceByTheNextSave) {
    Query q(&db, "Q_Item");
    q.AfterPost = [](Dataset& ds) { ds.ApplyUpdates(); };
    cachedItems(q);
    bool hookFails = true;
    auto grava = [&] {
        if (!db.InTransaction()) db.StartTransaction();
        try {
            q.Post();
            q.ApplyUpdates();
            connection->execute(
                "UPDATE VELDA.TESTE_ITEM SET VALOR = 0 WHERE ID = 2");  // the commit hook's work
            if (hookFails) throw rtl::EDatabaseError("ORA-20001: recusado");
            if (db.InTransaction()) db.Commit();
        } catch (...) {
            if (db.InTransaction()) db.Rollback();
            q.Edit();
            throw;
        }
        q.CommitUpdates();
    };
    q.Append();
    q.FieldByName("ID")->SetAsFloat(6);
    q.FieldByName("NOME")->SetAsString("FABIO");
    EXPECT_THROW(grava(), rtl::EDatabaseError);
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "FABIO");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 6").toInt(), 0);
    EXPECT_EQ(scalar("SELECT VALOR FROM VELDA.TESTE_ITEM WHERE ID = 2").toDouble(), 20.0);
    hookFails = false;
    q.FieldByName("NOME")->SetAsString("FABIO S.");
    grava();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 6").toInt(), 1);
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 6").toString(), "FABIO S.");
    EXPECT_FALSE(q.UpdatesPending());
}

// The detail form's delete: a failure rolls back and the cancelled updates bring the row back.
TEST_F(Session, ADeleteThatFailsBringsTheRowBack) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    q.Locate("ID", 2);
    db.StartTransaction();
    q.Delete();
    q.ApplyUpdates();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 2").toInt(), 0);
    db.Rollback();
    q.CancelUpdates();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(q.Locate("ID", 2));
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "BRUNO");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 2").toInt(), 1);
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(Session, AnUpdateThatFindsNoRowFailsAndStaysPending) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    q.Edit();
    q.FieldByName("NOME")->SetAsString("ANA CLARA");
    q.Post();
    connection->execute("DELETE FROM VELDA.TESTE_ITEM WHERE ID = 1");
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Falha na atualização");
    }
    EXPECT_TRUE(q.UpdatesPending());
    // A database error keeps its Oracle code.
    connection->execute("INSERT INTO VELDA.TESTE_ITEM (ID, NOME) VALUES (1, 'ANA')");
    q.Append();
    q.FieldByName("ID")->SetAsFloat(2);
    q.Post();
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1);
    }
}

TEST_F(Session, TheUpdateObjectAndItsStatementsCanBeSwappedAtRunTime) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    const QString designed = upd.ModifySQL().Text();
    // Rewrite the statement for one apply only, as a row refresh does (a write that changes nothing).
    upd.ModifySQL().SetText("UPDATE VELDA.TESTE_ITEM SET ID = ID WHERE ID = :OLD_ID");
    q.Edit();
    q.FieldByName("NOME")->SetAsString("SO NA TELA");
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    upd.ModifySQL().SetText(designed);
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA");
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "SO NA TELA");

    UpdateSQL other("UPD_Outro");
    other.ModifySQL().Add("UPDATE VELDA.TESTE_ITEM SET VALOR = :VALOR WHERE ID = :OLD_ID");
    q.SetUpdateObject(&other);
    q.Edit();
    q.FieldByName("VALOR")->SetAsFloat(99);
    q.Post();
    q.ApplyUpdates();
    EXPECT_EQ(scalar("SELECT VALOR FROM VELDA.TESTE_ITEM WHERE ID = 1").toDouble(), 99.0);
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA");
}

// Refreshing one row of a list: the fresh values are posted and applied through a statement that
// writes nothing, so only the screen changes.
TEST_F(Session, ARowRefreshAppliesThroughAStatementThatWritesNothing) {
    Query q(&db, "MainTable");
    cachedItems(q);
    const QString designed = upd.ModifySQL().Text();
    upd.ModifySQL().SetText("UPDATE DUAL SET DUMMY = DUMMY");
    q.Edit();
    q.FieldByName("NOME")->SetAsString("ANA (RELIDA)");
    q.ApplyUpdates();
    q.CommitUpdates();
    upd.ModifySQL().SetText(designed);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "ANA (RELIDA)");
    EXPECT_EQ(q.UpdateStatus(), usUnmodified);
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA");
}

// A criteria list kept only in memory: an empty select with update statements that are comments.
TEST_F(Session, PlaceholderUpdateStatementsKeepTheRowsInMemory) {
    Query q(&db, "Q_Criterio");
    q.SQL().Add("SELECT '  ' CONECTOR, RPAD(' ', 30) CAMPO FROM DUAL WHERE 1 = 0");
    q.SetCachedUpdates(true);
    UpdateSQL placeholders("Upd_Criterio");
    placeholders.InsertSQL().Add("/* nada */");
    placeholders.ModifySQL().Add("-- nada");
    placeholders.DeleteSQL().Add("/* nada */");
    q.SetUpdateObject(&placeholders);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    q.Append();
    q.FieldByName("CONECTOR")->SetAsString("E");
    q.FieldByName("CAMPO")->SetAsString("NOME");
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CAMPO")->AsString(), "NOME");
}

// What the "record changed" check compares: the texts of old and new values per field.
TEST_F(Session, OldAndNewTextsAreEqualUntilAFieldReallyChanges) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    q.Edit();
    for (int i = 0; i < q.FieldCount(); ++i) {
        Field* f = q.Fields(i);
        f->SetValue(f->Value());  // what a control writes back on exit
        EXPECT_EQ(f->Value().isValid() ? f->AsString() : QString(),
                  f->OldValue().isValid() ? f->FormatValue(f->OldValue(), false) : QString())
            << f->FieldName().toStdString();
    }
    q.FieldByName("VALOR")->SetAsString("10,5");
    EXPECT_EQ(q.FieldByName("VALOR")->AsString(),
              q.FieldByName("VALOR")->FormatValue(q.FieldByName("VALOR")->OldValue(), false));
    q.FieldByName("VALOR")->SetAsString("10,6");
    EXPECT_NE(q.FieldByName("VALOR")->AsString(),
              q.FieldByName("VALOR")->FormatValue(q.FieldByName("VALOR")->OldValue(), false));
}

TEST_F(Session, ExecSqlReportsRowsAffectedAndBlocksGiveOutBindsBack) {
    Query q(&db, "Q_Exec");
    q.SQL().Add("UPDATE VELDA.TESTE_ITEM SET VALOR = :VALOR WHERE ID > :ID");
    q.ParamByName("VALOR")->SetAsFloat(1);
    q.ParamByName("ID")->SetAsFloat(1);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);

    Query b(&db, "Q_Bloco");
    b.SQL().Add("BEGIN");
    b.SQL().Add("  SELECT COUNT(*) INTO :TOTAL FROM VELDA.TESTE_ITEM;");
    b.SQL().Add("END;");
    b.ParamByName("TOTAL")->SetDataType(ftFloat);
    b.ParamByName("TOTAL")->SetParamType(ptOutput);
    b.ExecSQL();
    EXPECT_EQ(b.ParamByName("TOTAL")->AsFloat(), 3.0);
}

TEST_F(Session, AnOpenOfAStatementWithoutRowsOrWithBadSqlFails) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT NADA FROM VELDA.TESTE_ITEM");
    EXPECT_THROW(q.Open(), rtl::EDBEngineError);
    EXPECT_FALSE(q.Active());
    Query none(nullptr, "Q_Solta");
    none.SQL().Add("SELECT 1 FROM DUAL");
    EXPECT_THROW(none.Open(), rtl::EDatabaseError);
}

// ---- The session component --------------------------------------------------------------------

TEST_F(Session, TheExplicitTransactionEndsWithCommitOrRollbackOfTheSession) {
    EXPECT_FALSE(db.InTransaction());
    db.StartTransaction();
    EXPECT_TRUE(db.InTransaction());
    EXPECT_THROW(db.StartTransaction(), rtl::EDatabaseError);
    connection->execute("INSERT INTO VELDA.TESTE_ITEM (ID) VALUES (7)");
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM").toInt(), 3);
    // Work done before StartTransaction belongs to the same session and is committed with it.
    connection->execute("INSERT INTO VELDA.TESTE_ITEM (ID) VALUES (8)");
    db.StartTransaction();
    connection->execute("INSERT INTO VELDA.TESTE_ITEM (ID) VALUES (9)");
    db.Commit();
    connection->rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM").toInt(), 5);
}

TEST_F(Session, CloseDataSetsClosesEveryAttachedQueryAndANewHandleToo) {
    Query a(&db, "Q_A"), b(&db, "Q_B");
    a.SQL().Add("SELECT * FROM VELDA.TESTE_ITEM");
    b.SQL().Add("SELECT * FROM DUAL");
    a.Open();
    b.Open();
    EXPECT_EQ(db.DataSetCount(), 2);
    db.CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    a.Open();
    db.SetHandle(hostdb::Connection::openMemory(false));
    EXPECT_FALSE(a.Active());
    {
        Query c(&db, "Q_C");
        EXPECT_EQ(db.DataSetCount(), 3);
    }
    EXPECT_EQ(db.DataSetCount(), 2);
    db.SetHandle(nullptr);
    EXPECT_FALSE(db.Connected());
    EXPECT_THROW(a.Open(), rtl::EDatabaseError);
}

// ---- Commits settle what was applied -------------------------------------------------------------

// The order screen's observations are applied at once by their after-post handler, inside the
// detail's transaction; the detail's save commits and clears only its own query's cache. A later
// save that fails rolls back: the observations committed before are not written again.
TEST_F(Session, AChangeCommittedByTheSessionIsNotWrittenAgainAfterALaterRollback) {
    connection->execute(
        "CREATE TABLE VELDA.TESTE_OBS (ID NUMBER(10) NOT NULL, TEXTO VARCHAR2(40), "
        "CONSTRAINT PK_TESTE_OBS PRIMARY KEY (ID))");
    Query obs(&db, "Q_Observacoes");
    obs.SQL().Add("SELECT ID, TEXTO FROM VELDA.TESTE_OBS WHERE ID = 1");
    obs.SetCachedUpdates(true);
    UpdateSQL updObs("UPD_Observacoes");
    updObs.InsertSQL().Add("INSERT INTO VELDA.TESTE_OBS (ID, TEXTO) VALUES (:ID, :TEXTO)");
    updObs.ModifySQL().Add("UPDATE VELDA.TESTE_OBS SET TEXTO = :TEXTO WHERE ID = :OLD_ID");
    obs.SetUpdateObject(&updObs);
    obs.AfterPost = [](Dataset& ds) { ds.ApplyUpdates(); };
    obs.Open();
    Query q(&db, "MainTable");
    cachedItems(q);
    // The detail form's save.
    auto grava = [&](bool hookFails) {
        if (!db.InTransaction()) db.StartTransaction();
        try {
            if (q.State() == dsEdit) q.Post();
            q.ApplyUpdates();
            if (hookFails) throw rtl::EDatabaseError("ORA-20001: recusado");
            if (db.InTransaction()) db.Commit();
        } catch (...) {
            if (db.InTransaction()) db.Rollback();
            q.Edit();
            throw;
        }
        q.CommitUpdates();
    };
    db.StartTransaction();
    obs.Append();
    obs.FieldByName("ID")->SetAsFloat(1);
    obs.FieldByName("TEXTO")->SetAsString("ENTREGAR PELA MANHA");
    obs.Post();
    q.Edit();
    q.FieldByName("NOME")->SetAsString("ANA MARIA");
    grava(false);
    q.Edit();
    q.FieldByName("NOME")->SetAsString("ANA CLARA");
    EXPECT_THROW(grava(true), rtl::EDatabaseError);
    EXPECT_FALSE(obs.UpdatesPending());
    EXPECT_EQ(scalar("SELECT TEXTO FROM VELDA.TESTE_OBS WHERE ID = 1").toString(), "ENTREGAR PELA MANHA");
    // The stored observation is updated, not inserted again.
    obs.Edit();
    obs.FieldByName("TEXTO")->SetAsString("ENTREGAR A TARDE");
    obs.Post();
    grava(false);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_OBS").toInt(), 1);
    EXPECT_EQ(scalar("SELECT TEXTO FROM VELDA.TESTE_OBS WHERE ID = 1").toString(), "ENTREGAR A TARDE");
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA CLARA");
}

TEST_F(Session, ABlockThatCommitsSettlesWhatWasApplied) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    q.Append();
    q.FieldByName("ID")->SetAsFloat(4);
    q.FieldByName("NOME")->SetAsString("DIRCE");
    q.Post();
    q.ApplyUpdates();
    Query bloco(&db, "Q_Bloco");
    bloco.SQL().Add("BEGIN UPDATE VELDA.TESTE_ITEM SET VALOR = 1 WHERE ID = 3; COMMIT; END;");
    bloco.ExecSQL();
    q.Edit();
    q.FieldByName("NOME")->SetAsString("DIRCE S.");
    q.Post();
    q.ApplyUpdates();
    db.Rollback();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 4").toString(), "DIRCE");
    EXPECT_TRUE(q.UpdatesPending());  // the change applied after the commit
    q.ApplyUpdates();
    db.Commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 4").toInt(), 1);
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 4").toString(), "DIRCE S.");
    EXPECT_EQ(scalar("SELECT VALOR FROM VELDA.TESTE_ITEM WHERE ID = 3").toDouble(), 1.0);
}

// A new row committed and then changed, key included: after a rollback the change is written again
// against the row as it was committed.
TEST_F(Session, ARollbackTakesBackOnlyWhatWasAppliedSinceTheLastCommit) {
    Query q(&db, "Q_Item");
    cachedItems(q);
    q.Append();
    q.FieldByName("ID")->SetAsFloat(5);
    q.FieldByName("NOME")->SetAsString("EDU");
    q.Post();
    q.ApplyUpdates();
    db.Commit();
    q.Edit();
    q.FieldByName("ID")->SetAsFloat(50);
    q.FieldByName("NOME")->SetAsString("EDUARDO");
    q.Post();
    q.ApplyUpdates();
    db.Rollback();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 5").toString(), "EDU");
    EXPECT_TRUE(q.UpdatesPending());
    q.ApplyUpdates();
    db.Commit();
    q.CommitUpdates();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID IN (5, 50)").toInt(), 1);
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 50").toString(), "EDUARDO");
}

// A write committed at once: committed there, unless the caller's explicit transaction is open,
// which then decides for it.
TEST_F(Session, CommitAtOnceLeavesAnExplicitTransactionToItsCaller) {
    Query lote(&db, "Q_Lote");
    cachedItems(lote);
    ASSERT_TRUE(lote.Locate("ID", 3));
    lote.Delete();
    lote.ApplyUpdates();
    EXPECT_TRUE(db.CommitAtOnce({&lote}));
    EXPECT_FALSE(lote.UpdatesPending());
    EXPECT_EQ(lote.RecordCount(), 2);
    connection->rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELDA.TESTE_ITEM WHERE ID = 3").toInt(), 0);

    db.StartTransaction();
    lote.First();
    lote.Edit();
    lote.FieldByName("NOME")->SetAsString("ANA LOTE");
    lote.Post();
    lote.ApplyUpdates();
    EXPECT_FALSE(db.CommitAtOnce({&lote}));
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(lote.UpdateStatus(), usModified);
    db.Rollback();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA");
    EXPECT_TRUE(lote.UpdatesPending());
    lote.ApplyUpdates();
    EXPECT_TRUE(db.CommitAtOnce({&lote}));
    connection->rollback();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 1").toString(), "ANA LOTE");
    EXPECT_EQ(lote.UpdateStatus(), usUnmodified);
}

// An explicit transaction that a block's own COMMIT ended is over: the next write commits at once.
TEST_F(Session, ABlockThatCommitsEndsTheExplicitTransaction) {
    db.StartTransaction();
    Query bloco(&db, "Q_Bloco");
    bloco.SQL().Add("BEGIN UPDATE VELDA.TESTE_ITEM SET VALOR = 7 WHERE ID = 3; COMMIT; END;");
    bloco.ExecSQL();
    EXPECT_FALSE(db.InTransaction());
    Query upd(&db, "Q_Upd");
    upd.SQL().Add("UPDATE VELDA.TESTE_ITEM SET NOME = 'CARLA S.' WHERE ID = 3");
    upd.ExecSQL();
    EXPECT_TRUE(db.CommitAtOnce());
    EXPECT_FALSE(connection->inTransaction());
    connection->rollback();
    EXPECT_EQ(scalar("SELECT NOME FROM VELDA.TESTE_ITEM WHERE ID = 3").toString(), "CARLA S.");
    EXPECT_EQ(scalar("SELECT VALOR FROM VELDA.TESTE_ITEM WHERE ID = 3").toDouble(), 7.0);
}

// ---- Computed columns ----------------------------------------------------------------------------

struct ComputedCase {
    const char* name;
    const char* expression;  // of ID: 1, 2, 3
    TFieldType type;
    const char* second;   // the second row's value as text
    const char* display;  // and as shown with the format "#,0.00"; null: not a number
};

void PrintTo(const ComputedCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputedColumn : public Session, public ::testing::WithParamInterface<ComputedCase> {};

// A list's total is given its display format after opening; its first row may have no value.
TEST_P(ComputedColumn, IsTypedByAllItsRows) {
    const ComputedCase& c = GetParam();
    Query q(&db, "Q_NFe");
    q.SQL().Add(QString("SELECT ID, %1 VALOR_TOTAL FROM VELDA.TESTE_ITEM ORDER BY ID").arg(c.expression));
    q.AfterOpen = [](Dataset& ds) { ds.FieldByName("VALOR_TOTAL")->SetDisplayFormat("#,0.00"); };
    q.Open();
    Field* total = q.FieldByName("VALOR_TOTAL");
    EXPECT_EQ(total->DataType(), c.type);
    EXPECT_EQ(total->DisplayText(), "");
    q.Next();
    EXPECT_EQ(total->AsString(), c.second);
    if (c.display) {
        EXPECT_EQ(total->DisplayText(), c.display);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Query, ComputedColumn,
    ::testing::Values(
        ComputedCase{"NumbersAfterANull", "DECODE(ID, 1, NULL, ID * 1000)", ftFloat, "2000", "2.000,00"},
        ComputedCase{"DatesAfterANull",
                     "CASE WHEN ID = 1 THEN NULL ELSE TO_DATE('05/03/2024', 'DD/MM/YYYY') END", ftDateTime,
                     "05/03/2024", nullptr},
        ComputedCase{"TextsAfterANull", "DECODE(ID, 1, NULL, NOME)", ftString, "BRUNO", "BRUNO"},
        // Texts among numbers: a text column, as Oracle converts the numbers to texts.
        ComputedCase{"NumbersAndTexts", "DECODE(ID, 1, NULL, 2, ID * 1000, NOME)", ftString, "2000", "2000"},
        ComputedCase{"OnlyNulls", "DECODE(ID, 0, 1, NULL)", ftString, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Refresh -------------------------------------------------------------------------------------

struct RefreshCase {
    const char* name;
    std::function<void(Query&, UpdateSQL&)> setUp;
};

void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

class RefreshKey : public Session, public ::testing::WithParamInterface<RefreshCase> {};

// A row inserted before the current one moves it down: Refresh stays on the same record.
TEST_P(RefreshKey, KeepsTheCurrentRecordByItsKey) {
    Query q(&db, "Q_Item");
    q.SQL().Add("SELECT ID, NOME FROM VELDA.TESTE_ITEM ORDER BY NOME");
    GetParam().setUp(q, upd);
    q.Open();
    ASSERT_TRUE(q.Locate("NOME", "BRUNO"));
    EXPECT_EQ(q.RecNo(), 2);
    connection->execute("INSERT INTO VELDA.TESTE_ITEM (ID, NOME) VALUES (4, 'ALICE')");
    q.Refresh();
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(q.RecNo(), 3);
    // Gone: the record at the same place.
    connection->execute("DELETE FROM VELDA.TESTE_ITEM WHERE ID = 2");
    q.Refresh();
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "CARLA");
}

INSTANTIATE_TEST_SUITE_P(
    Query, RefreshKey,
    ::testing::Values(RefreshCase{"KeyField",
                                  [](Query& q, UpdateSQL&) {
                                      Field* id = q.AddField("ID", ftFloat);
                                      q.AddField("NOME", ftString, 30);
                                      id->SetProviderFlags(id->ProviderFlags() | pfInKey);
                                  }},
                      RefreshCase{"UpdateStatements",
                                  [](Query& q, UpdateSQL& upd) {
                                      q.SetCachedUpdates(true);
                                      upd.ModifySQL().Add(
                                          "UPDATE VELDA.TESTE_ITEM SET NOME = :NOME WHERE ID = :OLD_ID");
                                      q.SetUpdateObject(&upd);
                                  }},
                      RefreshCase{"WholeRecord", [](Query&, UpdateSQL&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Master link ---------------------------------------------------------------------------------

// A document's run-time queries: the detail query takes its parameters from the master's current
// row and follows it.
TEST_F(Session, ADetailQueryTakesItsParametersFromTheMastersCurrentRow) {
    connection->execute("CREATE TABLE VELDA.TESTE_FILHO (ID_ITEM NUMBER(10), DESCRICAO VARCHAR2(30))");
    connection->execute("INSERT INTO VELDA.TESTE_FILHO VALUES (1, 'A1')");
    connection->execute("INSERT INTO VELDA.TESTE_FILHO VALUES (1, 'A2')");
    connection->execute("INSERT INTO VELDA.TESTE_FILHO VALUES (2, 'B1')");
    Query master(&db, "RBspd_CTE");
    master.SQL().Add("SELECT ID, NOME FROM VELDA.TESTE_ITEM ORDER BY ID");
    DataSource source(&master, "RBds_CTE");
    Query detail(&db, "RBspd_ITENS");
    detail.SQL().Add("SELECT DESCRICAO FROM VELDA.TESTE_FILHO WHERE ID_ITEM = :ID ORDER BY DESCRICAO");
    detail.SetDataSource(&source);
    EXPECT_EQ(detail.GetDataSource(), &source);
    DataSource itens(&detail, "RBds_ITENS");
    FieldDataLink descricao;
    descricao.SetDataSource(&itens);
    descricao.SetFieldName("DESCRICAO");
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    EXPECT_EQ(detail.FieldByName("DESCRICAO")->AsString(), "A1");
    // The master's after-scroll handler finds the detail on the new row already.
    QStringList seen;
    master.AfterScroll = [&](Dataset&) { seen << detail.FieldByName("DESCRICAO")->AsString(); };
    master.Next();
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    master.First();
    EXPECT_EQ(detail.RecordCount(), 2);
    EXPECT_EQ(seen, QStringList({"B1", "", "A1"}));
    // A control on the detail follows it too.
    ASSERT_EQ(descricao.GetField(), detail.FieldByName("DESCRICAO"));
    EXPECT_EQ(descricao.GetField()->AsString(), "A1");
    // A value the program gives stays.
    detail.ParamByName("ID")->SetAsFloat(2);
    master.Next();
    EXPECT_EQ(detail.FieldByName("DESCRICAO")->AsString(), "B1");
    master.Next();
    EXPECT_EQ(detail.FieldByName("DESCRICAO")->AsString(), "B1");
    // A closed detail stays closed.
    master.AfterScroll = nullptr;
    detail.Close();
    master.First();
    EXPECT_FALSE(detail.Active());
    // A parameter the master has no field for.
    Query other(&db, "RBspd_OUTRO");
    other.SQL().Add("SELECT 1 FROM DUAL WHERE 1 = :CODIGO");
    other.SetDataSource(&source);
    try {
        other.Open();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "RBspd_CTE: Campo 'CODIGO' não encontrado");
    }
    EXPECT_FALSE(other.Active());
    DataSource own(&other, "RBds_OUTRO");
    EXPECT_THROW(other.SetDataSource(&own), rtl::EDatabaseError);
}

// An installation file with the database user FULANO (uid 150) and the locked user BELTRANO, as a
// program that connects by itself finds it.
class SessionConnect : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("instalacao.db");
        auto host = hostdb::Connection::open(path, false);
        hostdb::createUser(*host, "fulano", "Senha1", 150, 1000);
        hostdb::createUser(*host, "BELTRANO", "Senha2", 151, 1000);
        host->execute("UPDATE SYS.USUARIO_BANCO SET ACCOUNT_LOCKED = 1 WHERE USERNAME = 'BELTRANO'");
        host->commit();
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(SessionConnect, ConnectingByItselfReadsTheParametersAndRunsAfterConnect) {
    Database db("Database1");
    db.Params().SetText("SERVER NAME=" + path + "\nUSER NAME=fulano\nPASSWORD=Senha1\nDEFAULT COMPANY=12\n");
    EXPECT_EQ(db.Params().Values("default company"), "12");
    QString user;
    db.AfterConnect = [&](Database& d) { user = d.Connection().userName(); };
    db.Open();
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(user, "FULANO");
    db.Close();
    EXPECT_FALSE(db.Connected());

    // A failing after-connect handler leaves the database closed.
    db.AfterConnect = [](Database&) { throw rtl::EDatabaseError("ORA-01924: role not granted"); };
    EXPECT_THROW(db.Open(), rtl::EDatabaseError);
    EXPECT_FALSE(db.Connected());
    // Adopting a handle runs no after-connect.
    db.SetHandle(hostdb::Connection::openMemory(false));
    EXPECT_TRUE(db.Connected());
}

TEST_F(SessionConnect, OnlyAnInstallationThatExistsIsReached) {
    const QString missing = dir.filePath("instalacao-errada.db");
    auto host = hostdb::Connection::open(path, false);
    host->execute("CREATE TABLE VELDA.MARCA (ID NUMBER(5))");
    host->execute("INSERT INTO VELDA.MARCA VALUES (7)");
    host->commit();

    Database db("Database_Login");
    db.Params().SetText("SERVER NAME=" + missing + "\nUSER NAME=fulano\nPASSWORD=Senha1\n");
    try {
        db.Open();
        FAIL() << "a missing installation was opened";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 12154);
        EXPECT_TRUE(e.Message().startsWith("ORA-12154: ")) << e.Message().toStdString();
    }
    EXPECT_FALSE(db.Connected());
    EXPECT_FALSE(QFileInfo::exists(missing));

    // The right name reaches the host's own rows.
    db.Params().SetText("SERVER NAME=" + path + "\nUSER NAME=fulano\nPASSWORD=Senha1\n");
    db.Open();
    EXPECT_EQ(db.Connection().selectValue("SELECT ID FROM VELDA.MARCA").toInt(), 7);
}

struct ConnectCase {
    const char* name;
    const char* server;  // "" is the fixture's installation
    const char* params;  // after SERVER NAME
    int code;            // 0: connected
};

void PrintTo(const ConnectCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionLogon : public SessionConnect, public ::testing::WithParamInterface<ConnectCase> {};

// The session's own connection is the database user's, proved by the database: a wrong password,
// a user it does not know or a locked one leave it closed, and no after-connect runs.
TEST_P(SessionLogon, OpenProvesTheUserAndPassword) {
    const ConnectCase& c = GetParam();
    Database db("Database_Login");
    const QString server = *c.server ? QString::fromLatin1(c.server) : path;
    db.Params().SetText("SERVER NAME=" + server + "\n" + QString::fromLatin1(c.params));
    int afterConnect = 0;
    db.AfterConnect = [&](Database&) { ++afterConnect; };
    try {
        db.Open();
        EXPECT_EQ(c.code, 0) << "connected";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), c.code) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("Senha")) << e.Message().toStdString();
    }
    EXPECT_EQ(db.Connected(), c.code == 0);
    EXPECT_EQ(afterConnect, c.code == 0 ? 1 : 0);
    if (c.code != 0) return;
    Query q(&db, "Q_Quem");
    q.SQL().Add("SELECT USER AS USUARIO, UID AS CODIGO FROM DUAL");
    q.Open();
    EXPECT_EQ(q.FieldByName("USUARIO")->AsString(), "FULANO");
    EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 150);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SessionLogon,
    ::testing::Values(ConnectCase{"RightPassword", "", "USER NAME=Fulano\nPASSWORD=Senha1\n", 0},
                      ConnectCase{"WrongPassword", "", "USER NAME=FULANO\nPASSWORD=Senha2\n", 1017},
                      ConnectCase{"NoPassword", "", "USER NAME=FULANO\n", 1017},
                      ConnectCase{"UnknownUser", "", "USER NAME=SICRANO\nPASSWORD=Senha1\n", 1017},
                      ConnectCase{"NoUser", "", "PASSWORD=Senha1\n", 1017},
                      ConnectCase{"LockedUser", "", "USER NAME=BELTRANO\nPASSWORD=Senha2\n", 28000},
                      ConnectCase{"InMemory", ":memory:", "USER NAME=FULANO\nPASSWORD=Senha1\n", 12154}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
