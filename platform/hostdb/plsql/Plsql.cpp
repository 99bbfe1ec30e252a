// The interpreter of anonymous blocks. Expressions the interpreter cannot take directly (a literal, a
// name, a stored function) are handed to the session as "SELECT <expr> FROM DUAL", so they follow the
// same Oracle rules as the SQL of the screens.

#include "platform/hostdb/plsql/Plsql.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QHash>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Internal.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/plsql/Ast.h"
#include "platform/hostdb/plsql/Errors.h"
#include "platform/hostdb/plsql/Predefined.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb::plsql {

namespace {

std::shared_ptr<const Program> cachedParse(const QString& text) {
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const Program>> cache;
    {
        std::lock_guard lock(mutex);
        auto it = cache.constFind(text);
        if (it != cache.constEnd()) return *it;
    }
    auto prog = parse(text);
    std::lock_guard lock(mutex);
    if (cache.size() >= 512) cache.clear();
    cache.insert(text, prog);
    return prog;
}

BindType bindTypeOf(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QString:
            return BindType::String;
        case QMetaType::Double:
        case QMetaType::Float:
            return BindType::Float;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            return BindType::Integer;
        case QMetaType::QDateTime:
            return BindType::DateTime;
        case QMetaType::QDate:
            return BindType::Date;
        case QMetaType::QByteArray:
            return BindType::Blob;
        default:
            return BindType::Unknown;
    }
}

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

rtl::EDBEngineError valueError(const QString& detail) {
    return oraError(6502, QStringLiteral("PL/SQL: numeric or value error: ") + detail);
}

enum class Flow { Normal, Exit, Return };

struct Var {
    QVariant value;
    QHash<QString, QVariant> fields;  // records
};

struct ActiveError {
    int code;
    QString message;
};

class Runner {
  public:
    Runner(Connection& conn, Binds& binds, const Program& prog)
        : conn_(conn), binds_(binds), prog_(prog), vars_(prog.vars.size()) {}

    int run() {
        runBlock(*prog_.root);
        return lastDml_;
    }

    int transactionEnds() const { return transactionEnds_; }

  private:
    Connection& conn_;
    Binds& binds_;
    const Program& prog_;
    std::vector<Var> vars_;
    std::optional<int> rowCount_;  // SQL%ROWCOUNT of the last statement
    int lastDml_ = 0;
    int transactionEnds_ = 0;
    std::vector<ActiveError> errors_;  // errors being handled, innermost last
    std::unordered_map<const SqlText*, QString> resolved_;
    std::unordered_map<const SqlText*, std::unique_ptr<Statement>> prepared_;

    // ---- blocks and statements ---------------------------------------------------------------------

    Flow runBlock(const Block& block) {
        // A declaration that fails is not handled by its own block's handlers.
        for (const Decl& d : block.decls) {
            vars_[size_t(d.slot)] = Var{};
            if (d.init) assignVar(d.slot, eval(*d.init));
        }
        if (block.handlers.empty()) return runList(block.body);
        try {
            return runList(block.body);
        } catch (const rtl::EDBEngineError& e) {
            if (e.ErrorCode() == 6550) throw;  // a compile error is the block's, not a run-time exception
            const Handler* chosen = nullptr;
            for (const Handler& h : block.handlers) {
                if (h.others || std::find(h.codes.begin(), h.codes.end(), e.ErrorCode()) != h.codes.end()) {
                    chosen = &h;
                    break;
                }
            }
            if (!chosen) throw;
            errors_.push_back(ActiveError{e.ErrorCode(), e.Message()});
            struct Pop {
                std::vector<ActiveError>& v;
                ~Pop() { v.pop_back(); }
            } pop{errors_};
            return runList(chosen->body);
        }
    }

    Flow runList(const StmtList& list) {
        for (const StmtP& s : list) {
            const Flow f = runStmt(*s);
            if (f != Flow::Normal) return f;
        }
        return Flow::Normal;
    }

    Flow runStmt(const Stmt& s) {
        switch (s.kind) {
            case Stmt::Null:
                return Flow::Normal;
            case Stmt::Assign:
                assign(s.target, eval(*s.expr));
                return Flow::Normal;
            case Stmt::CallProc:
                callRoutine(*s.call, false);
                return Flow::Normal;
            case Stmt::Sql: {
                if (s.isDml) conn_.beginWrite();
                Statement& st = execute(s.sql);
                if (s.isDml) {
                    rowCount_ = st.rowsAffected();
                    lastDml_ = *rowCount_;
                }
                return Flow::Normal;
            }
            case Stmt::SelectInto:
                selectInto(s);
                return Flow::Normal;
            case Stmt::Commit:
                conn_.commit();
                ++transactionEnds_;
                return Flow::Normal;
            case Stmt::Rollback:
                conn_.rollback();
                ++transactionEnds_;
                return Flow::Normal;
            case Stmt::If:
                for (const auto& [cond, body] : s.branches)
                    if (test(*cond)) return runList(body);
                return runList(s.elseBody);
            case Stmt::ForRange:
                return forRange(s);
            case Stmt::ForQuery:
                return forQuery(s);
            case Stmt::Loop:
                for (;;) {
                    const Flow f = runList(s.body);
                    if (f == Flow::Exit) return Flow::Normal;
                    if (f == Flow::Return) return f;
                }
            case Stmt::While:
                while (test(*s.expr)) {
                    const Flow f = runList(s.body);
                    if (f == Flow::Exit) return Flow::Normal;
                    if (f == Flow::Return) return f;
                }
                return Flow::Normal;
            case Stmt::Exit:
                return (!s.expr || test(*s.expr)) ? Flow::Exit : Flow::Normal;
            case Stmt::Nested:
                return runBlock(*s.block);
            case Stmt::Raise:
                if (errors_.empty())
                    throw compileError(s.line, s.col,
                                       QStringLiteral("PLS-00367: a RAISE statement with no exception name "
                                                      "must be inside an exception handler"));
                throw rtl::EDBEngineError(errors_.back().code, errors_.back().message);
            case Stmt::RaiseNamed:
                throw oraError(s.raiseCode, predefinedExceptionText(s.raiseCode));
            case Stmt::Return:
                return Flow::Return;
        }
        return Flow::Normal;
    }

    Flow forRange(const Stmt& s) {
        const QVariant lo = eval(*s.low), hi = eval(*s.high);
        if (!lo.isValid() || !hi.isValid()) throw valueError(QStringLiteral("NULL index table key value"));
        const qlonglong from = std::llround(toNumber(lo)), to = std::llround(toNumber(hi));
        Var& v = vars_[size_t(s.loopSlot)];
        if (from > to) return Flow::Normal;
        for (qlonglong i = s.reverse ? to : from; s.reverse ? i >= from : i <= to; s.reverse ? --i : ++i) {
            v.value = i;
            const Flow f = runList(s.body);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Normal;
    }

    Flow forQuery(const Stmt& s) {
        // Rows are read before the loop runs, as Oracle's read consistency shows them to the loop.
        std::vector<QHash<QString, QVariant>> rows;
        {
            Statement& st = execute(s.sql);
            while (st.next()) {
                QHash<QString, QVariant> row;
                for (int i = 0; i < st.columnCount(); ++i)
                    row.insert(st.column(i).name.toUpper(), st.value(i));
                rows.push_back(std::move(row));
            }
        }
        Var& v = vars_[size_t(s.loopSlot)];
        for (auto& row : rows) {
            v.fields = std::move(row);
            const Flow f = runList(s.body);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Normal;
    }

    void selectInto(const Stmt& s) {
        Statement& st = execute(s.sql);
        if (!st.next()) {
            rowCount_ = 0;
            throw oraError(1403, QStringLiteral("no data found"));
        }
        const int columns = st.columnCount();
        std::vector<QVariant> values;
        std::vector<QString> names;
        for (int i = 0; i < columns; ++i) {
            values.push_back(st.value(i));
            names.push_back(st.column(i).name.toUpper());
        }
        if (st.next()) {
            prepared_.erase(&s.sql);  // finalized: the read ends here
            rowCount_ = 2;
            throw oraError(1422, QStringLiteral("exact fetch returns more than requested number of rows"));
        }
        rowCount_ = 1;
        if (s.into.size() == 1 && s.into[0].kind == Target::Var &&
            prog_.vars[size_t(s.into[0].slot)].kind == VarKind::Record) {
            Var& rec = vars_[size_t(s.into[0].slot)];
            rec.fields.clear();
            for (int i = 0; i < columns; ++i) rec.fields.insert(names[size_t(i)], values[size_t(i)]);
            return;
        }
        if (size_t(columns) < s.into.size())
            throw compileError(s.line, s.col, QStringLiteral("PL/SQL: ORA-00947: not enough values"));
        if (size_t(columns) > s.into.size())
            throw compileError(s.line, s.col, QStringLiteral("PL/SQL: ORA-00913: too many values"));
        for (size_t i = 0; i < s.into.size(); ++i) assign(s.into[i], values[i]);
    }

    // ---- SQL ---------------------------------------------------------------------------------------

    // Inside SQL a name is a column before it is a local, as Oracle resolves it: a local whose name
    // the statement accepts as a column is left to SQL. Decided once per statement and run.
    const QString& resolvedText(const SqlText& sql) {
        auto cached = resolved_.find(&sql);
        if (cached != resolved_.end()) return cached->second;
        QString text = sql.text;
        QStringList tried;
        for (const Ref& r : sql.refs) {
            if (r.kind != Ref::Var || r.name.isEmpty() || tried.contains(r.name)) continue;
            tried << r.name;
            const QString candidate = withNameKept(text, sql, r.name);
            try {
                conn_.prepare(candidate);
                text = candidate;
            } catch (const rtl::EDBEngineError&) {
                // not a column: the local it is
            }
        }
        return resolved_.emplace(&sql, text).first->second;
    }

    static QString withNameKept(const QString& text, const SqlText& sql, const QString& name) {
        QString out;
        out.reserve(text.size());
        int i = 0;
        const QLatin1String mark(":V__");
        while (i < text.size()) {
            const int at = text.indexOf(mark, i);
            if (at < 0) break;
            int end = at + mark.size();
            while (end < text.size() && text[end].isDigit()) ++end;
            const int n = text.mid(at + mark.size(), end - at - mark.size()).toInt();
            out += text.mid(i, at - i);
            out += sql.refs[size_t(n)].kind == Ref::Var && sql.refs[size_t(n)].name == name
                       ? name
                       : text.mid(at, end - at);
            i = end;
        }
        out += text.mid(i);
        return out;
    }

    // Statements are prepared once per run and executed again with new values (loops).
    Statement& execute(const SqlText& sql, bool columnsFirst = true) {
        auto& slot = prepared_[&sql];
        if (!slot) slot = conn_.prepare(columnsFirst ? resolvedText(sql) : sql.text);
        Statement* st = slot.get();
        for (const QString& name : st->paramNames()) {
            if (name.startsWith(QLatin1String("V__"))) {
                const QVariant v = refValue(sql.refs[size_t(name.mid(3).toInt())]);
                st->bind(name, sqlValue(v), bindTypeOf(sqlValue(v)));
            } else {
                const Bind* b = binds_.find(name);
                if (!b) throw oraError(1008, QStringLiteral("not all variables bound"));
                st->bind(name, b->value, b->type);
            }
        }
        st->execute();
        return *st;
    }

    static QVariant sqlValue(const QVariant& v) {
        if (v.typeId() == QMetaType::Bool) return qlonglong(v.toBool() ? 1 : 0);
        return v;
    }

    // ---- values ------------------------------------------------------------------------------------

    QVariant eval(const Expr& e) {
        switch (e.kind) {
            case Expr::Literal:
                return e.literal;
            case Expr::BindRef:
                return bindValue(e.bind);
            case Expr::Name:
                return refValue(e.ref);
            case Expr::RoutineCall:
                return callRoutine(*e.call, true);
            case Expr::Sql: {
                Statement& st = execute(e.sql, false);
                if (!st.next()) return {};
                QVariant v = st.value(0);
                st.next();  // ends the read
                return v;
            }
        }
        return {};
    }

    bool test(const Expr& e) {
        const QVariant v = eval(e);
        if (!v.isValid()) return false;
        if (isNumeric(v)) return v.toDouble() != 0;
        return v.toBool();
    }

    QVariant bindValue(const QString& name) const {
        const Bind* b = binds_.find(name);
        if (!b) throw oraError(1008, QStringLiteral("not all variables bound"));
        return b->value;
    }

    QVariant refValue(const Ref& ref) const {
        switch (ref.kind) {
            case Ref::Var:
                return vars_[size_t(ref.slot)].value;
            case Ref::Field: {
                const Var& rec = vars_[size_t(ref.slot)];
                auto it = rec.fields.constFind(ref.field);
                if (it != rec.fields.constEnd()) return *it;
                if (!rec.fields.isEmpty())
                    throw compileError(
                        1, 1, QStringLiteral("PLS-00302: component '%1' must be declared").arg(ref.field));
                return {};
            }
            case Ref::SqlRowCount:
                return rowCount_ ? QVariant(qlonglong(*rowCount_)) : QVariant();
            case Ref::SqlFound:
                return rowCount_ ? QVariant(*rowCount_ > 0) : QVariant();
            case Ref::SqlNotFound:
                return rowCount_ ? QVariant(*rowCount_ == 0) : QVariant();
            case Ref::SqlIsOpen:
                return false;
            case Ref::SqlErrm:
                return errors_.empty() ? QStringLiteral("ORA-0000: normal, successful completion")
                                       : errors_.back().message;
            case Ref::SqlCode:
                if (errors_.empty()) return qlonglong(0);
                return qlonglong(errors_.back().code == 1403 ? 100 : -errors_.back().code);
        }
        return {};
    }

    void assign(const Target& t, const QVariant& value) {
        switch (t.kind) {
            case Target::Bind: {
                Bind& b = binds_.set(t.bind, value);
                b.output = true;
                return;
            }
            case Target::Var:
                assignVar(t.slot, value);
                return;
            case Target::Field:
                vars_[size_t(t.slot)].fields.insert(t.field, value);
                return;
        }
    }

    double toNumber(const QVariant& v) const {
        if (isNumeric(v)) return v.toDouble();
        if (v.typeId() == QMetaType::Bool)
            throw valueError(QStringLiteral("character to number conversion error"));
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            const QString nls = conn_.numericCharacters();
            if (!nls.isEmpty() && nls[0] != u'.') s.replace(nls[0], u'.');
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (ok) return d;
        }
        throw valueError(QStringLiteral("character to number conversion error"));
    }

    QString toText(const QVariant& v) const {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
            QString s = QString::number(d, 'g', 15);
            const QString nls = conn_.numericCharacters();
            if (!nls.isEmpty()) s.replace(u'.', nls[0]);
            return s;
        }
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (v.typeId() == QMetaType::Bool)
            throw valueError(QStringLiteral("character string buffer too small"));
        return v.toString();
    }

    void assignVar(int slot, const QVariant& value) {
        const VarInfo& info = prog_.vars[size_t(slot)];
        QVariant v = value;
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) v = QVariant();  // '' is Null
        if (v.isValid()) {
            switch (info.kind) {
                case VarKind::Text: {
                    const QString s = toText(v);
                    if (info.maxLength > 0 && s.size() > info.maxLength)
                        throw valueError(QStringLiteral("character string buffer too small"));
                    v = s;
                    break;
                }
                case VarKind::Number:
                    if (!isNumeric(v)) v = toNumber(v);
                    break;
                case VarKind::Integer:
                    v = qlonglong(std::llround(toNumber(v)));
                    break;
                case VarKind::Date:
                    if (v.typeId() == QMetaType::QDate)
                        v = v.toDate().startOfDay();
                    else if (v.typeId() == QMetaType::QString) {
                        QDateTime dt =
                            QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                        if (!dt.isValid())
                            dt = QDate::fromString(v.toString(), QStringLiteral("yyyy-MM-dd")).startOfDay();
                        if (!dt.isValid())
                            throw oraError(1861, QStringLiteral("literal does not match format string"));
                        v = dt;
                    } else if (v.typeId() != QMetaType::QDateTime) {
                        throw oraError(932,
                                       QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
                    }
                    break;
                case VarKind::Boolean:
                    if (v.typeId() != QMetaType::Bool)
                        v = isNumeric(v) ? QVariant(v.toDouble() != 0) : QVariant(v.toBool());
                    break;
                case VarKind::Any:
                case VarKind::Record:
                    break;
            }
        }
        vars_[size_t(slot)].value = v;
    }

    // ---- routines ----------------------------------------------------------------------------------

    QVariant callRoutine(const Call& call, bool asFunction) {
        if (call.name == QLatin1String("RAISE_APPLICATION_ERROR") ||
            call.name == QLatin1String("DBMS_STANDARD.RAISE_APPLICATION_ERROR"))
            raiseApplicationError(call);
        const Routine* r = RoutineRegistry::instance().find(call.name);
        if (!r)
            throw compileError(call.line, call.col,
                               QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(call.name));
        if (asFunction && !r->isFunction)
            throw compileError(
                call.line, call.col,
                QStringLiteral("PLS-00222: no function with name '%1' exists in this scope").arg(call.name));
        if (!asFunction && r->isFunction)
            throw compileError(
                call.line, call.col,
                QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(call.name));

        const auto wrongArgs = [&] {
            return compileError(
                call.line, call.col,
                QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                    .arg(call.name));
        };
        std::vector<const Expr*> given(r->params.size(), nullptr);
        size_t position = 0;
        for (const Arg& a : call.args) {
            size_t index = position;
            if (a.name.isEmpty()) {
                ++position;
            } else {
                index = r->params.size();
                for (size_t j = 0; j < r->params.size(); ++j)
                    if (r->params[j].name == a.name) index = j;
            }
            if (index >= r->params.size() || given[index]) throw wrongArgs();
            given[index] = a.value.get();
        }
        RoutineArgs values(r->params.size());
        for (size_t j = 0; j < r->params.size(); ++j) {
            const RoutineParam& p = r->params[j];
            const Expr* e = given[j];
            if (!e) {
                if (!p.hasDefault) throw wrongArgs();
                values[j] = p.defaultValue;
                continue;
            }
            if (p.mode != ParamMode::In && !e->target)
                throw compileError(
                    e->line, e->col,
                    QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target")
                        .arg(e->source));
            if (p.mode != ParamMode::Out) values[j] = eval(*e);
        }
        QVariant result;
        {
            Connection::LinkScope at(conn_, call.link.isEmpty() ? conn_.currentLink() : call.link);
            result = r->body(conn_, values);
        }
        for (size_t j = 0; j < r->params.size(); ++j)
            if (r->params[j].mode != ParamMode::In && given[j]) assign(*given[j]->target, values[j]);
        return result;
    }

    [[noreturn]] void raiseApplicationError(const Call& call) {
        if (call.args.size() < 2 || call.args.size() > 3)
            throw compileError(
                call.line, call.col,
                QStringLiteral(
                    "PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'"));
        const double code = toNumber(eval(*call.args[0].value));
        const QVariant text = eval(*call.args[1].value);
        if (code > -20000 || code < -20999)
            throw oraError(
                21000,
                QStringLiteral("error number argument to raise_application_error of %1 is out of range")
                    .arg(qlonglong(code)));
        RaiseApplicationError(int(code), text.isValid() ? toText(text) : QString());
    }
};

// A block the client sends runs as one statement: when it fails, what it wrote is undone and the
// session's earlier work stays, unless the block itself ended the transaction on the way. What must
// outlive the undo, as it outlives a rollback, is written again: the writes of second sessions made
// meanwhile (they commit on their own) and the sequences' numbers (never given twice).
class BlockAtomicity {
  public:
    explicit BlockAtomicity(Connection& conn)
        : conn_(conn), wasInTransaction_(conn.inTransaction()), journalStart_(conn.shared().journal.size()) {
        if (wasInTransaction_) exec("SAVEPOINT plsql_block");
    }
    void succeeded(int transactionEnds) {
        if (wasInTransaction_ && transactionEnds == 0 && conn_.inTransaction())
            exec("RELEASE SAVEPOINT plsql_block");
    }
    // What could not be written again after the undo, to be told with the block's own error.
    std::vector<ReplayFailure> failed(int transactionEnds) {
        if (transactionEnds != 0 || !conn_.inTransaction()) return {};
        if (!wasInTransaction_) {
            // the whole transaction is the block's: the session's own rollback
            try {
                conn_.rollback();
            } catch (const rtl::EDBEngineError& e) {
                return {ReplayFailure{e.ErrorCode(), e.Message()}};
            }
            return {};
        }
        // The savepoint is gone when something the block called ended the transaction itself.
        if (!exec("ROLLBACK TO SAVEPOINT plsql_block")) return {};
        exec("RELEASE SAVEPOINT plsql_block");
        return rewriteAfterUndo(conn_, conn_.shared().journal, journalStart_);
    }

  private:
    bool exec(const char* sql) {
        return sqlite3_exec(conn_.handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    Connection& conn_;
    bool wasInTransaction_;
    size_t journalStart_;
};

}  // namespace

bool isBlock(const QString& text) {
    int i = 0;
    const int n = text.size();
    for (;;) {
        while (i < n && text[i].isSpace()) ++i;
        if (i + 1 < n && text[i] == u'-' && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n') ++i;
            continue;
        }
        if (i + 1 < n && text[i] == u'/' && text[i + 1] == u'*') {
            const int close = text.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0) return false;
            i = close + 2;
            continue;
        }
        break;
    }
    int j = i;
    while (j < n && (text[j].isLetterOrNumber() || text[j] == u'_' || text[j] == u'$' || text[j] == u'#'))
        ++j;
    const QString word = text.mid(i, j - i).toUpper();
    return word == QLatin1String("BEGIN") || word == QLatin1String("DECLARE");
}

int runBlock(Connection& connection, const QString& text, Binds& binds) {
    auto prog = cachedParse(text);
    Runner runner(connection, binds, *prog);
    BlockAtomicity atomicity(connection);
    try {
        const int rows = runner.run();
        atomicity.succeeded(runner.transactionEnds());
        return rows;
    } catch (...) {
        const std::vector<ReplayFailure> lost = atomicity.failed(runner.transactionEnds());
        if (lost.empty()) throw;
        // The block's error first, then the writes of other sessions its undo could not keep.
        try {
            throw;
        } catch (const rtl::EDBEngineError& e) {
            raiseReplayFailures(lost, e.ErrorCode(), e.Message());
        } catch (const rtl::Exception& e) {
            raiseReplayFailures(lost, 0, e.Message());
        } catch (...) {
        }
        raiseReplayFailures(lost);
    }
}

}  // namespace hostdb::plsql
