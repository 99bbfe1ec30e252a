/*
 * Turns one statement in Oracle's SQL into text that SQLite runs, with the bind order, the kind of
 * statement and either its headings or an error. The text is cut into tokens, nested into a tree,
 * and rewritten in place by passes whose order matters: names first, then date and number
 * comparisons, then joins and limits, and arithmetic last, because it flattens expressions into
 * finished text. Session commands leave before nesting, and DDL has a path of its own that reuses
 * some passes. Errors are thrown as a TranslateError and handed back as data by build. Results are
 * cached by text and link under a mutex.
 */
#include "platform/hostdb/Translator.h"

#include <QRegularExpression>
#include <functional>

#include "platform/hostdb/Routines.h"

namespace hostdb {
namespace {

// A translation error: Oracle's code and text.
struct TranslateError {
    // The bare number, without prefix or leading zeros: 911 goes with a text that begins
    // "ORA-00911".
    int code;
    QString text;
};

// Leaves the whole translation at once; Translator::build catches the throw. Being noreturn, it
// lets the code after a failed check rely on what was checked, as when a token is read right after
// the test of its index.
[[noreturn]] void fail(int code, const QString& text) {
    throw TranslateError{code, text};
}
// For constructs that are recognised but have no rewriting here: the caller gets ORA-03001 with
// the construct's name instead of text that SQLite would refuse or read in another sense.
[[noreturn]] void unsupported(const QString& construct) {
    fail(3001, QStringLiteral("ORA-03001: unimplemented feature: %1").arg(construct));
}

// Ident is a bare word, keywords included; Op is an operator or a punctuation mark. Group and Case
// carry children. Case also serves as a plain container that makes one node of a wrapped call such
// as ora_num(...). Raw is finished SQLite text; passes treat it as one operand and know a few
// kinds by their text, such as a leading "?" for a bind.
enum class T { Ident, QIdent, Str, Num, Param, Op, Group, Case, Raw };

// A token or a subtree. A Group keeps its content without the parentheses, which emitNode writes
// again; a CASE keeps its CASE and END words among its children, so it is written by emitting them
// one after another.
struct Node {
    T t = T::Raw;
    QString text;  // as written (Raw: the SQLite text)
    QString up;    // identifiers upper case, parameters their name
    // Filled for Group and Case nodes. A std::vector of the type still being defined is allowed as
    // a member since C++17.
    std::vector<Node> kids;
};

// Here up is the same text, not an upper-case form, so a test on up of such a node compares
// finished SQLite text.
Node raw(const QString& text) {
    return Node{T::Raw, text, text, {}};
}
// For words the passes write themselves. The text keeps the given case, so ora_extract is emitted
// in small letters while up holds ORA_EXTRACT.
Node ident(const QString& text) {
    return Node{T::Ident, text, text.toUpper(), {}};
}

// A digit, "$" or "#" can follow in a name but not begin one. isLetter takes letters of any
// script, so accented names are read whole.
bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// One pass from left to right, where the order of the tests matters: comments before operators,
// numbers before the dot. Blanks and comments leave no token. "A.B = :x1" gives Ident A, Op .,
// Ident B, Op =, and Param :x1 whose up is X1. Text that fits no test ends in ORA-00911.
std::vector<Node> tokenize(const QString& s) {
    std::vector<Node> out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Tested before the operators: otherwise the two minus signs would become two Op tokens
        // and the comment's words would be read as SQL.
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            // A comment that is not closed runs to the end of the text; no error is raised for it.
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == u'\'') {
            // A doubled quote inside the literal is stepped over as a pair, so 'it''s' is one
            // token. The token keeps its outer quotes and the doubled one, which is also how
            // SQLite writes it, so a literal can be emitted unchanged. Reaching the end of the
            // text first is ORA-01756.
            int j = i + 1;
            for (;;) {
                if (j >= n) fail(1756, QStringLiteral("ORA-01756: quoted string not properly terminated"));
                if (s[j] == u'\'') {
                    if (j + 1 < n && s[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.push_back(Node{T::Str, s.mid(i, j - i + 1), {}, {}});
            i = j + 1;
            continue;
        }
        if (c == u'"') {
            // The next double quote ends the name; there is no escape for one inside. The text
            // keeps the quotes, while up holds the bare name with its case as written, unlike a
            // bare word, whose up is upper case.
            const int e = s.indexOf(u'"', i + 1);
            if (e < 0) fail(1740, QStringLiteral("ORA-01740: missing double quote in identifier"));
            out.push_back(Node{T::QIdent, s.mid(i, e - i + 1), s.mid(i + 1, e - i - 1), {}});
            i = e + 1;
            continue;
        }
        // A dot begins a number when a digit follows it, so .5 is one token, while the dot of T.C
        // falls through to the operators.
        if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
            // The exponent is taken when a digit follows the "e", with or without a sign between:
            // 1e5 and 1E-5 are single tokens. In "THEN 2END" the E is followed by N, so the number
            // stops at 2 and END is read as a word.
            if (j < n && (s[j] == u'e' || s[j] == u'E') && j + 1 < n &&
                (s[j + 1].isDigit() ||
                 ((s[j + 1] == u'+' || s[j + 1] == u'-') && j + 2 < n && s[j + 2].isDigit()))) {
                // Steps over the "e" and the character after it, which is either the sign or the
                // first digit; the loop then takes the remaining digits.
                j += 2;
                while (j < n && s[j].isDigit()) ++j;
            }
            out.push_back(Node{T::Num, s.mid(i, j - i), {}, {}});
            i = j;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentChar(s[j])) ++j;
            const QString w = s.mid(i, j - i);
            out.push_back(Node{T::Ident, w, w.toUpper(), {}});
            i = j;
            continue;
        }
        // A name character must follow the colon, so ":=" is left to the operators, and numbered
        // binds such as :1 are accepted. The name is kept in upper case, which makes :p and :P the
        // same bind.
        if (c == u':' && i + 1 < n && (isIdentChar(s[i + 1]))) {
            int j = i + 1;
            while (j < n && isIdentChar(s[j])) ++j;
            out.push_back(Node{T::Param, s.mid(i, j - i), s.mid(i + 1, j - i - 1).toUpper(), {}});
            i = j;
            continue;
        }
        // Operators, longest first.
        static const char* const ops[] = {"||", "<>", "!=", "^=", "<=", ">=", "=>", ":=", "**"};
        bool matched = false;
        for (const char* op : ops) {
            if (s.mid(i, 2) == QLatin1String(op)) {
                QString o = QString::fromLatin1(op);
                // SQLite does not know Oracle's "^=", so it becomes "<>" here and later passes
                // have one spelling less to look for. "!=" stays, as SQLite reads it too.
                if (o == QLatin1String("^=")) o = QStringLiteral("<>");
                out.push_back(Node{T::Op, o, o, {}});
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // The ";" is let through as a token: translateInto drops it at the end of a statement and
        // refuses it elsewhere. Characters with no meaning alone, such as "!" or "^", end in
        // ORA-00911.
        if (QStringLiteral("(),.;+-*/=<>@%").contains(c)) {
            out.push_back(Node{T::Op, QString(c), QString(c), {}});
            ++i;
            continue;
        }
        fail(911, QStringLiteral("ORA-00911: invalid character"));
    }
    return out;
}

bool isOp(const Node& n, const char* op) {
    return n.t == T::Op && n.text == QLatin1String(op);
}
// Matches bare words whatever their case in the source, since up is in capitals. A quoted "FROM"
// is a QIdent and does not match, so a column of that name is not taken for a clause.
bool isKw(const Node& n, const char* kw) {
    return n.t == T::Ident && n.up == QLatin1String(kw);
}
// After nesting, Oracle's (+) is a parenthesis whose one child is a plus. The test therefore works
// on the nested tree and not on the flat token list. Code that looks for calls has to rule this
// shape out, because B.ID(+) looks like a call of ID.
bool isOuterMark(const Node& n) {
    return n.t == T::Group && n.kids.size() == 1 && isOp(n.kids[0], "+");
}

// Parentheses and CASEs nested deeper than this are refused: every later step walks the nesting
// recursively, and no statement of the system comes near it.
constexpr int kMaxNesting = 100;

// Groups "( ... )" and "CASE ... END" into nested nodes.
std::vector<Node> nest(std::vector<Node>& toks, size_t& i, int closer, int depth = 0) {
    // The statement itself is depth 0, so a hundred parentheses or CASEs inside one another pass
    // and the hundred and first is refused with ORA-03001.
    if (depth > kMaxNesting)
        unsupported(QStringLiteral("expressions nested this deep"));
    // closer says what ends this level: 0 the end of the text, 1 a ")", 2 an END. The index i is
    // shared by the whole recursion, so when an inner call returns it already stands after its
    // closing token. Tokens are moved out of toks, which must not be read again afterwards.
    std::vector<Node> level;
    while (i < toks.size()) {
        Node& t = toks[i];
        if (isOp(t, "(")) {
            ++i;
            Node g{T::Group, {}, {}, nest(toks, i, 1, depth + 1)};
            level.push_back(std::move(g));
            continue;
        }
        if (isOp(t, ")")) {
            // A ")" ends a level that a "(" opened. At the top, or inside a CASE that has not
            // reached its END, it is out of place and gives ORA-00933.
            if (closer != 1) fail(933, QStringLiteral("ORA-00933: SQL command not properly ended"));
            ++i;
            return level;
        }
        if (isKw(t, "CASE")) {
            Node c{T::Case, {}, {}, {}};
            c.kids.push_back(std::move(t));
            ++i;
            std::vector<Node> inner = nest(toks, i, 2, depth + 1);
            for (auto& k : inner) c.kids.push_back(std::move(k));
            // The inner call consumed the END, so it is written anew to make the children a
            // complete CASE expression.
            c.kids.push_back(ident(QStringLiteral("END")));
            level.push_back(std::move(c));
            continue;
        }
        // Outside a CASE, END is kept as an ordinary word.
        if (isKw(t, "END") && closer == 2) {
            ++i;
            return level;
        }
        level.push_back(std::move(t));
        ++i;
    }
    // The text ran out with something open: ORA-00907 for a parenthesis, ORA-00905 for a CASE
    // without END.
    if (closer == 1) fail(907, QStringLiteral("ORA-00907: missing right parenthesis"));
    if (closer == 2) fail(905, QStringLiteral("ORA-00905: missing keyword"));
    return level;
}

// Appends one node, choosing the blanks from what the output ends with. The tokens NVL ( A , 0 )
// come out as NVL(A, 0): the parenthesis stays against the name, A follows "(" without a blank,
// and the comma brings its own blank. Keywords are treated alike, so IN (1, 2) becomes IN(1, 2),
// which means the same to SQLite.
void emitNode(const Node& n, QString& out) {
    auto sep = [&out] {
        // Adds a blank unless the output is empty or already ends with a blank, an opening
        // parenthesis or a dot.
        if (!out.isEmpty() && !out.endsWith(u' ') && !out.endsWith(u'(') && !out.endsWith(u'.')) out += u' ';
    };
    switch (n.t) {
        case T::Group:
            // A call keeps its parenthesis next to the name, as Oracle reports the column ("COUNT(*)").
            if (!out.isEmpty() &&
                (out.back().isLetterOrNumber() || out.back() == u'_' || out.back() == u'"')) {
            } else {
                sep();
            }
            out += u'(';
            for (const auto& k : n.kids) emitNode(k, out);
            out += u')';
            return;
        case T::Case:
            sep();
            for (const auto& k : n.kids) emitNode(k, out);
            return;
        case T::Op:
            if (n.text == QLatin1String(".")) {
                // Takes back a blank written before the dot; sep adds none after it, so T . C is
                // written T.C.
                if (out.endsWith(u' ')) out.chop(1);
                out += u'.';
                return;
            }
            if (n.text == QLatin1String(",") || n.text == QLatin1String(")")) {
                if (out.endsWith(u' ')) out.chop(1);
                out += n.text;
                out += u' ';
                return;
            }
            // The blank also keeps two signs apart: A - -1 is written "A - - 1", whereas two minus
            // signs side by side would begin a comment.
            sep();
            out += n.text;
            return;
        default:
            sep();
            out += n.text;
    }
}

// Writes the nodes [b, e) as one text. The default e is larger than any size and is cut to the end
// of the list; the trim removes the blank a final comma leaves.
QString emitAll(const std::vector<Node>& level, size_t b = 0, size_t e = size_t(-1)) {
    QString out;
    if (e > level.size()) e = level.size();
    for (size_t i = b; i < e; ++i) emitNode(level[i], out);
    return out.trimmed();
}

// Doubles the quotes inside and adds the outer ones: it's becomes 'it''s'. Used for names and
// texts that go into generated SQL as literals.
QString sqlQuote(const QString& s) {
    QString q = s;
    q.replace(u'\'', QLatin1String("''"));
    return u'\'' + q + u'\'';
}

// The schema and the name become one identifier: APP.ITEMS is written "APP.ITEMS", a SQLite table
// whose own name holds the dot, not a table ITEMS of an attached database APP. The alias of a link
// therefore has to stand outside these quotes.
QString quoteName(const QString& qualified) {
    return u'"' + qualified + u'"';
}

// Words that end a table list or an expression: never taken as a table alias.
const QSet<QString>& clauseWords() {
    // A word missing from this set would be swallowed after a table name: without WHERE here,
    // "FROM T WHERE A = 1" would take WHERE as the alias of T.
    static const QSet<QString> w = {
        "WHERE",     "GROUP", "ORDER", "HAVING", "UNION",     "MINUS", "INTERSECT", "EXCEPT", "CONNECT",
        "START",     "JOIN",  "LEFT",  "RIGHT",  "INNER",     "OUTER", "FULL",      "CROSS",  "NATURAL",
        "ON",        "USING", "FOR",   "SET",    "VALUES",    "WITH",  "FETCH",     "LIMIT",  "SELECT",
        "FROM",      "INTO",  "AND",   "OR",     "RETURNING", "LOG",   "NOWAIT",    "IN",     "WINDOW",
        "PARTITION", "ORDER", "WHEN",  "THEN",   "ELSE",      "END"};
    return w;
}

// Words that are not operands of an arithmetic expression.
const QSet<QString>& boundaryWords() {
    // operandStart and endsOperand stop at these words. CASE is among them because it is the first
    // child of its own node: in CASE -A WHEN ... it would otherwise be read as an operand from
    // which A is subtracted.
    static const QSet<QString> w = {
        "SELECT",  "FROM",      "WHERE",     "AND",       "OR",      "NOT",       "IN",     "IS",    "LIKE",
        "BETWEEN", "AS",        "ON",        "BY",        "GROUP",   "ORDER",     "HAVING", "UNION", "ALL",
        "EXCEPT",  "MINUS",     "INTERSECT", "DISTINCT",  "UNIQUE",  "WHEN",      "THEN",   "ELSE",  "END",
        "CASE",    "SET",       "VALUES",    "INTO",      "ESCAPE",  "ASC",       "DESC",   "NULLS", "JOIN",
        "LEFT",    "RIGHT",     "INNER",     "OUTER",     "FULL",    "CROSS",     "USING",  "LIMIT", "OFFSET",
        "OVER",    "PARTITION", "ROWS",      "RANGE",     "INSERT",  "UPDATE",    "DELETE", "WITH",  "EXISTS",
        "ANY",     "SOME",      "PRECEDING", "FOLLOWING", "CURRENT", "UNBOUNDED", "ROW",    "FIRST", "LAST",
        "COLLATE", "GLOB"};
    return w;
}

struct Ctx {
    // Read for names and column types; neither this nor tr is owned here, and both must outlive
    // the translation.
    const Catalog* cat;
    Translation* tr;
    // Bind name in upper case to its place in tr->params, counted from 1, so that a repeated name
    // finds its first number.
    QHash<QString, int> paramIndex;
    QString link;  // the database link the statement runs at (a routine called there); empty: here
    QString sourceText{};  // the statement as given (kept for a global temporary table)
};

// The attached database a link names; empty when the installation names none (the link is this database).
QString linkAlias(const Ctx& ctx, const QString& link) {
    // A link the catalog does not know gives the same empty answer as no link, and callers then
    // leave the name without a prefix.
    return link.isEmpty() ? QString() : ctx.cat->links.value(link);
}

// Gives the numbered placeholder of a bind. A name met again reuses its number: :A, :B, :A become
// ?1, ?2, ?1 with params holding A and B, so the value of a repeated name is bound once.
QString paramRef(Ctx& ctx, const QString& name) {
    auto it = ctx.paramIndex.find(name);
    int idx;
    if (it == ctx.paramIndex.end()) {
        ctx.tr->params << name;
        // The size after the append is the 1-based number SQLite expects behind "?".
        idx = int(ctx.tr->params.size());
        ctx.paramIndex.insert(name, idx);
    } else {
        idx = *it;
    }
    return u'?' + QString::number(idx);
}

// A registered routine, named in full or without its schema (as Oracle's synonyms allow).
bool isRoutineName(const QString& dotted) {
    // An exact name wins; otherwise the tail of each registered name is compared. PKG.FN matches
    // APP.PKG.FN, and the dot put before it keeps it from matching APP.OTHERPKG.FN.
    const RoutineRegistry& reg = RoutineRegistry::instance();
    if (reg.find(dotted)) return true;
    for (const QString& n : reg.names())
        if (n.endsWith(u'.' + dotted, Qt::CaseInsensitive)) return true;
    return false;
}

// Finds the catalog's name of a table written without its schema. A bare name held by two schemas
// is ambiguous and gives a null string, like an unknown one; the caller then keeps the name as it
// was written.
QString resolveTable(const Ctx& ctx, const QString& bare) {
    if (ctx.cat->objects.contains(bare)) return bare;
    const auto it = ctx.cat->objectsByName.find(bare);
    if (it != ctx.cat->objectsByName.end() && it->size() == 1) return it->first();
    return QString();
}

// Declared early because names finishes the arguments of a TABLE(...) call on the spot, which
// needs the arithmetic pass.
void arithmetic(std::vector<Node>& L);

// Names: schema-qualified objects, synonyms, sequences, stored functions, pseudo-columns, binds, ''.
void names(std::vector<Node>& L, Ctx& ctx, bool statementLevel) {
    // A single walk steered by flags: inFrom makes a comma announce another table, and expectTable
    // says the next name is one. In "FROM A, B WHERE C" the comma sets expectTable again and WHERE
    // clears both, so C is read as a column. Parentheses are walked by a recursive call with flags
    // of its own, so a subquery's FROM leaves the outer list undisturbed.
    bool inFrom = false;
    bool expectTable = false;
    bool dmlTarget = false;  // UPDATE/DELETE target: SQLite wants "AS alias"
    for (size_t i = 0; i < L.size(); ++i) {
        Node& n = L[i];
        if (n.t == T::Group || n.t == T::Case) {
            // EXTRACT(YEAR FROM d) -> ora_extract('YEAR', d): the FROM inside is no table list.
            if (n.t == T::Group && i > 0 && isKw(L[i - 1], "EXTRACT") && n.kids.size() >= 3 &&
                n.kids[0].t == T::Ident && isKw(n.kids[1], "FROM")) {
                // Has to happen before the recursive call below, which would otherwise take this
                // FROM for the start of a table list and turn d into a quoted table name.
                L[i - 1] = ident(QStringLiteral("ora_extract"));
                n.kids[0] = Node{T::Str, sqlQuote(n.kids[0].up), {}, {}};
                n.kids[1] = Node{T::Op, ",", ",", {}};
            }
            names(n.kids, ctx, false);
            // After a subquery in FROM the next word is its alias, not a table; a comma after that
            // sets the flag again.
            expectTable = false;
            continue;
        }
        if (n.t == T::Param) {
            // From here on a bind is known by the leading "?" of its raw text; the comparison
            // passes depend on that.
            n = raw(paramRef(ctx, n.up));
            continue;
        }
        if (n.t == T::Str) {
            // Oracle treats an empty text literal as Null, while SQLite keeps it as a text of no
            // length that compares and concatenates differently.
            if (n.text == QLatin1String("''")) n = raw(QStringLiteral("NULL"));
            continue;
        }
        if (n.t == T::QIdent) {
            // The quoted name is noted for the caller of the translation. Where no table is
            // expected the node itself stays as written.
            ctx.tr->quotedNames.insert(n.up);
            if (!expectTable) continue;
        }
        if (n.t == T::Op) {
            if (n.text == QLatin1String(",") && inFrom) expectTable = true;
            continue;
        }
        if (n.t != T::Ident && n.t != T::QIdent) continue;
        // DATE '2024-01-31' and TIMESTAMP '2024-01-31 10:00:00' literals: the stored form of dates.
        if (n.t == T::Ident && (n.up == QLatin1String("DATE") || n.up == QLatin1String("TIMESTAMP")) &&
            i + 1 < L.size() && L[i + 1].t == T::Str) {
            // Cuts off the quotes. DATE '2024-01-31' ends as '2024-01-31 00:00:00', and TIMESTAMP
            // '2024-01-31 10:00:00.5' as '2024-01-31 10:00:00', because the first 19 characters
            // are kept and a date alone gets midnight added. A text of another shape is ORA-01861.
            QString v = L[i + 1].text.mid(1, L[i + 1].text.size() - 2).trimmed();
            static const QRegularExpression iso(
                QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?(\\.\\d*)?$"));
            if (!iso.match(v).hasMatch())
                fail(1861, QStringLiteral("ORA-01861: literal does not match format string"));
            v = v.left(19);
            if (v.size() == 10) v += QStringLiteral(" 00:00:00");
            // n refers to L[i]; erasing behind that position leaves the reference valid, so it can
            // still be assigned on the next line.
            L.erase(L.begin() + i + 1);
            n = raw(sqlQuote(v));
            continue;
        }
        const QString& up = n.up;
        if (n.t == T::Ident) {
            if (up == QLatin1String("FROM")) {
                // In DELETE FROM T the FROM at position 1 names the target rather than a table
                // list, so inFrom stays false and dmlTarget is set to get AS before an alias.
                // Another FROM, also one in a subquery, does the opposite.
                inFrom = !(statementLevel && i > 0 && isKw(L[0], "DELETE") && i == 1);
                dmlTarget = !inFrom;
                expectTable = true;
                continue;
            }
            if (up == QLatin1String("JOIN")) {
                inFrom = true;
                expectTable = true;
                continue;
            }
            if (statementLevel && i == 0 &&
                (up == QLatin1String("UPDATE") || up == QLatin1String("DELETE"))) {
                expectTable = true;
                dmlTarget = true;
                continue;
            }
            // The target of an INSERT is one table, so inFrom is not touched and a later comma
            // does not ask for another.
            if (up == QLatin1String("INTO") ||
                (up == QLatin1String("TABLE") && i > 0 && isKw(L[i - 1], "LOCK"))) {
                expectTable = true;
                continue;
            }
            if (up == QLatin1String("TABLE") && expectTable && i + 1 < L.size() && L[i + 1].t == T::Group) {
                // TABLE(pkg.fn(...)): the rows of a stored table function, read from a temporary table.
                std::vector<Node>& call = L[i + 1].kids;
                // The arguments are finished here, since the call leaves the statement's tree as
                // text right away and the later passes do not see it.
                names(call, ctx, false);
                arithmetic(call);
                // names turns PKG.FN(...) into exactly two nodes, ORA_CALL and its parenthesis. A
                // subquery or a plain name inside TABLE() does not have that shape and is refused.
                if (call.size() != 2 || !isKw(call[0], "ORA_CALL") || call[1].t != T::Group)
                    unsupported(QStringLiteral("TABLE() of anything but a stored function"));
                // The number in the table's name is the call's index in tableCalls: the first call
                // of a statement is read from temp."ORA_TABLE_0", the second from
                // temp."ORA_TABLE_1".
                const int n = int(ctx.tr->tableCalls.size());
                ctx.tr->tableCalls << emitAll(call);
                L.erase(L.begin() + i + 1);
                L[i] = raw(QStringLiteral("temp.\"ORA_TABLE_%1\"").arg(n));
                expectTable = false;
                continue;
            }
            if (up == QLatin1String("INTERVAL") && i + 1 < L.size() && L[i + 1].t == T::Str)
                unsupported(QStringLiteral("INTERVAL literals (write date + n days)"));
            if (up == QLatin1String("CONNECT") && i + 1 < L.size() && isKw(L[i + 1], "BY"))
                unsupported(QStringLiteral("CONNECT BY"));
            if (clauseWords().contains(up)) {
                inFrom = false;
                expectTable = false;
                continue;
            }
        }
        // A dotted chain: a . b [. c]
        std::vector<size_t> parts{i};
        size_t j = i;
        while (j + 2 < L.size() && isOp(L[j + 1], ".") &&
               (L[j + 2].t == T::Ident || L[j + 2].t == T::QIdent || isOp(L[j + 2], "*"))) {
            parts.push_back(j + 2);
            j += 2;
        }
        auto partUp = [&](size_t k) { return L[parts[k]].t == T::QIdent ? L[parts[k]].up : L[parts[k]].up; };
        std::vector<QString> p;
        for (size_t k = 0; k < parts.size(); ++k) p.push_back(partUp(k));
        // SYS., PUBLIC. or the schema of DUAL is dropped from p alone; parts and j still cover the
        // tokens as written, so a later replacement removes the prefix too.
        if (p.size() > 1 && (p[0] == QLatin1String("SYS") || p[0] == QLatin1String("PUBLIC") ||
                             (p.size() == 2 && p[1] == QLatin1String("DUAL"))))
            p.erase(p.begin());
        // pkg.fn@LINK(...): the routine runs at the link (ORA_CALL('PKG.FN@LINK', ...)).
        QString routineLink;
        // The "@LINK" is cut out at once, so that the argument parenthesis stands right behind the
        // name for the test below. Sequences are left out because they read their own link further
        // on, and tables because expectTable is set for them.
        if (!expectTable && p.size() >= 2 && p.back() != QLatin1String("NEXTVAL") && p.back() != QLatin1String("CURRVAL") &&
            j + 2 < L.size() && isOp(L[j + 1], "@") && L[j + 2].t == T::Ident) {
            routineLink = L[j + 2].up;
            L.erase(L.begin() + j + 1, L.begin() + j + 3);
        }
        // (+) is a parenthesis as well, but marks an outer join; without the exception B.ID(+)
        // would be taken for a call.
        const bool callFollows = j + 1 < L.size() && L[j + 1].t == T::Group && !isOuterMark(L[j + 1]);
        // Puts the given nodes in place of tokens i to j. It does not move i, so callers step over
        // what they inserted, and it invalidates n and up, which refer to a node it erases.
        auto replaceRange = [&](std::vector<Node> with) {
            L.erase(L.begin() + i, L.begin() + j + 1);
            L.insert(L.begin() + i, with.begin(), with.end());
        };

        // Sequences.
        if (p.size() >= 2 && (p.back() == QLatin1String("NEXTVAL") || p.back() == QLatin1String("CURRVAL"))) {
            // APP.SEQ.NEXTVAL becomes ora_nextval('APP.SEQ'). A sequence written without its
            // schema is completed when exactly one schema has that name; otherwise the bare name
            // is passed on.
            QStringList seq;
            for (size_t k = 0; k + 1 < p.size(); ++k) seq << p[k];
            QString name = seq.join(u'.');
            if (seq.size() == 1) {
                const auto it = ctx.cat->sequencesByName.find(name);
                if (it != ctx.cat->sequencesByName.end() && it->size() == 1) name = it->first();
            }
            // seq.NEXTVAL@LINK draws from the link's sequence; a statement run at a link draws from its own.
            QString link = ctx.link;
            if (j + 2 < L.size() && isOp(L[j + 1], "@") && L[j + 2].t == T::Ident) {
                link = L[j + 2].up;
                // Widens the range to be replaced, so that "@LINK" goes away together with the
                // name.
                j += 2;
            }
            if (!linkAlias(ctx, link).isEmpty()) name += u'@' + link;
            const char* fn = p.back() == QLatin1String("NEXTVAL") ? "ora_nextval" : "ora_currval";
            // CURRVAL only repeats a number already drawn, so the flag is set for NEXTVAL alone.
            if (p.back() == QLatin1String("NEXTVAL")) ctx.tr->drawsSequence = true;
            replaceRange({raw(QString::fromLatin1(fn) + u'(' + sqlQuote(name) + u')')});
            expectTable = false;
            continue;
        }
        // Decides how a chain of two or three parts is read below: SCHEMA.X.Y and SCHEMA.X against
        // ALIAS.COLUMN or PKG.FN.
        const bool firstIsSchema = p.size() >= 2 && ctx.cat->schemas.contains(p[0]);
        // Stored functions: SCHEMA.PKG.FN, SCHEMA.FN, PKG.FN (with or without arguments).
        bool routine = false;
        QString dotted;
        if (!expectTable && p.size() >= 2 && p.back() != QLatin1String("*")) {
            QStringList dl;
            for (const auto& s : p) dl << s;
            dotted = dl.join(u'.');
            // Three parts under a schema are a function unless SCHEMA.SECOND is an object, in
            // which case they are table and column. Two parts under a schema are a function if
            // registered or unknown as an object when a parenthesis follows, and only if both when
            // none does. Two other parts are ALIAS.COLUMN unless a parenthesis follows or the
            // registry has the name.
            if (p.size() == 3 && firstIsSchema && !ctx.cat->objects.contains(p[0] + u'.' + p[1]))
                routine = true;
            else if (p.size() == 2 && firstIsSchema &&
                     ((callFollows && (isRoutineName(dotted) || !ctx.cat->objects.contains(dotted))) ||
                      (!ctx.cat->objects.contains(dotted) && isRoutineName(dotted))))
                routine = true;
            else if (p.size() == 2 && !firstIsSchema && (callFollows || isRoutineName(dotted)))
                routine = true;
        }
        if (routine) {
            // One SQLite function dispatches to the registry: ORA_CALL('NAME', args...).
            Node call{T::Group, {}, {}, {}};
            if (!linkAlias(ctx, routineLink).isEmpty()) dotted += u'@' + routineLink;
            call.kids.push_back(Node{T::Str, sqlQuote(dotted), {}, {}});
            if (callFollows) {
                Node& args = L[j + 1];
                for (const auto& k : args.kids)
                    if (isOp(k, "=>")) unsupported(QStringLiteral("named arguments in SQL"));
                // The arguments are resolved here because the loop steps over the whole call
                // afterwards.
                names(args.kids, ctx, false);
                if (!args.kids.empty()) call.kids.push_back(Node{T::Op, ",", ",", {}});
                for (auto& k : args.kids) call.kids.push_back(std::move(k));
                // Takes the argument parenthesis into the range that is replaced; its children
                // have been moved into the new call.
                j += 1;
            }
            replaceRange({ident(QStringLiteral("ORA_CALL")), std::move(call)});
            // Moves to the call's parenthesis, and the loop's own step passes it, so the quoted
            // routine name and the arguments are not walked a second time.
            i += 1;
            continue;
        }
        if (expectTable) {
            // A table or view in FROM / INTO / UPDATE / DELETE / LOCK.
            QString qualified;
            QString bare = p.back();
            // A name written with its schema is taken as it stands, whether or not the catalog
            // knows it; a missing table is then SQLite's error to report.
            if (p.size() == 2) {
                qualified = p[0] + u'.' + p[1];
            } else if (p.size() == 1) {
                // p may have lost a SYS., PUBLIC. or schema prefix of DUAL: read the name it kept.
                const Node& last = L[parts.back()];
                // A quoted name that resolves to nothing keeps its own spelling.
                if (last.t == T::QIdent) {
                    qualified = ctx.cat->objects.contains(bare) ? bare : resolveTable(ctx, bare);
                    if (qualified.isEmpty()) qualified = last.up;
                } else {
                    qualified = resolveTable(ctx, bare);
                    if (qualified.isEmpty()) qualified = bare;  // DUAL, dictionary views, or unknown
                }
            } else {
                fail(933, QStringLiteral("ORA-00933: SQL command not properly ended"));
            }
            QString text = quoteName(qualified);
            // k is the first token after the name, or after its link: the place where an alias
            // would stand.
            size_t k = j + 1;
            if (k + 1 < L.size() && isOp(L[k], "@") && L[k + 1].t == T::Ident) {
                const QString alias = linkAlias(ctx, L[k + 1].up);
                // The link's alias goes before the quoted name, as in L1."APP.T". For a link
                // without an alias the "@LINK" is still removed, and the table is read from this
                // database.
                if (!alias.isEmpty()) text = alias + u'.' + text;
                j = k + 1;
                k = j + 1;
            } else if (!ctx.link.isEmpty() && ctx.cat->objects.contains(qualified)) {
                // Run at a link: the schema's tables are the link's.
                const QString alias = linkAlias(ctx, ctx.link);
                if (!alias.isEmpty()) text = alias + u'.' + text;
            }
            std::vector<Node> with{raw(text)};
            // A word after the table that ends no table list is its alias, quoted or not; an AS
            // announces one.
            const bool hasAlias = k < L.size() && ((L[k].t == T::Ident && !clauseWords().contains(L[k].up)) ||
                                                   L[k].t == T::QIdent || isKw(L[k], "AS"));
            const bool isInsertTarget = i > 0 && isKw(L[i - 1], "INTO");
            // "APP.T" as a single quoted name cannot be reached by T.COL, so the bare name is
            // added as its alias: FROM APP.T becomes FROM "APP.T" T, and UPDATE APP.T becomes
            // UPDATE "APP.T" AS T. The target of an INSERT gets none.
            if (!isInsertTarget && qualified != bare) {
                if (!hasAlias) {
                    if (dmlTarget) with.push_back(ident(QStringLiteral("AS")));
                    with.push_back(ident(bare));
                } else if (dmlTarget && !isKw(L[k], "AS")) {
                    with.push_back(ident(QStringLiteral("AS")));
                }
            } else if (!isInsertTarget && dmlTarget && hasAlias && !isKw(L[k], "AS")) {
                with.push_back(ident(QStringLiteral("AS")));
            }
            replaceRange(with);
            // i now stands on the last node written for the table, so a following alias is at i +
            // 1.
            i += with.size() - 1;
            expectTable = false;
            dmlTarget = false;
            if (hasAlias && i + 1 < L.size() && isKw(L[i + 1], "AS")) ++i;
            // An alias can be spelled like a pseudo-column or a table; left to the loop it would
            // be rewritten as one.
            if (i + 1 < L.size() && (L[i + 1].t == T::Ident || L[i + 1].t == T::QIdent) &&
                !clauseWords().contains(L[i + 1].up))
                ++i;  // skip the alias
            continue;
        }
        // Column references SCHEMA.TABLE.COLUMN -> TABLE.COLUMN (the table carries its bare name as alias).
        if (p.size() == 3 && firstIsSchema) {
            // p and the copied last node give the new chain: APP.T.C becomes T.C, and APP.T.*
            // becomes T.*. The list is built before replaceRange erases anything, so reading the
            // node from L here is in order.
            replaceRange({ident(p[1]), Node{T::Op, ".", ".", {}}, L[parts.back()]});
            i += 2;
            continue;
        }
        // Two parts that name an object outside a table position become its one quoted name.
        if (p.size() == 2 && firstIsSchema && ctx.cat->objects.contains(p[0] + u'.' + p[1])) {
            replaceRange({raw(quoteName(p[0] + u'.' + p[1]))});
            continue;
        }
        // Pseudo-columns stand alone: T.USER is a column, and USER(...) would be a call. The test
        // of the token before catches a name whose chain began with a quoted part.
        if (parts.size() == 1 && n.t == T::Ident && !callFollows && !(i > 0 && isOp(L[i - 1], "."))) {
            if (up == QLatin1String("SYSDATE") || up == QLatin1String("SYSTIMESTAMP") ||
                up == QLatin1String("CURRENT_DATE"))
                n = raw(QStringLiteral("ora_sysdate()"));
            else if (up == QLatin1String("USER"))
                n = raw(QStringLiteral("ora_user()"));
            else if (up == QLatin1String("SESSIONTIMEZONE"))
                n = raw(QStringLiteral("ora_sessiontimezone()"));
            else if (up == QLatin1String("UID"))
                n = raw(QStringLiteral("ora_uid()"));
            else if (up == QLatin1String("CONNECT") || up == QLatin1String("PRIOR"))
                unsupported(QStringLiteral("CONNECT BY"));
            else if (up == QLatin1String("MERGE") && statementLevel && i == 0)
                unsupported(QStringLiteral("MERGE"));
        }
        // Jumps to the last part of the chain, so that in T.SYSDATE the second part is not looked
        // at as a name of its own.
        i = j;
    }
}

// Splits [b, e) at top-level ANDs (the AND of BETWEEN excepted).
std::vector<std::pair<size_t, size_t>> splitAnd(const std::vector<Node>& L, size_t b, size_t e) {
    // A BETWEEN 1 AND 2 AND B = 3 gives two ranges, "A BETWEEN 1 AND 2" and "B = 3": the counter
    // lets the first AND pass as part of the BETWEEN. ANDs inside parentheses or a CASE lie in
    // nodes of their own and are not seen. An empty input gives one empty range.
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = b;
    int between = 0;
    for (size_t i = b; i < e; ++i) {
        if (isKw(L[i], "BETWEEN")) ++between;
        if (isKw(L[i], "AND")) {
            if (between > 0) {
                --between;
                continue;
            }
            out.push_back({start, i});
            start = i + 1;
        }
    }
    out.push_back({start, e});
    return out;
}

// An OR inside parentheses belongs to a single node and does not count, since the condition around
// it can still be moved as a whole.
bool hasTopLevelOr(const std::vector<Node>& L, size_t b, size_t e) {
    for (size_t i = b; i < e; ++i)
        if (isKw(L[i], "OR")) return true;
    return false;
}

bool containsOuterMark(const std::vector<Node>& L) {
    for (const auto& n : L) {
        if (isOuterMark(n)) return true;
        if ((n.t == T::Group || n.t == T::Case) && containsOuterMark(n.kids)) return true;
    }
    return false;
}

// Gives the size of the list when the word is missing or when the search begins past the end.
// Callers compare against the size, and may use the result as an end position without a special
// case.
size_t findKw(const std::vector<Node>& L, const char* kw, size_t from = 0) {
    for (size_t i = from; i < L.size(); ++i)
        if (isKw(L[i], kw)) return i;
    return L.size();
}

// The end of the WHERE conditions: the first word at this level that opens another clause or
// another select, or the end of the list.
size_t whereEnd(const std::vector<Node>& L, size_t from) {
    static const char* const ends[] = {"GROUP", "ORDER",  "HAVING",    "UNION",
                                       "MINUS", "EXCEPT", "INTERSECT", "LIMIT"};
    for (size_t i = from; i < L.size(); ++i)
        for (const char* e : ends)
            if (isKw(L[i], e)) return i;
    return L.size();
}

// Gathers the names that stand before a dot, at any depth. "A.ID = B.ID" gives A and B, the tables
// a join condition depends on.
void collectQualifiers(const std::vector<Node>& L, size_t b, size_t e, QSet<QString>& out) {
    for (size_t i = b; i < e; ++i) {
        if ((L[i].t == T::Ident || L[i].t == T::QIdent) && i + 1 < e && isOp(L[i + 1], "."))
            out.insert(L[i].up);
        if (L[i].t == T::Group || L[i].t == T::Case) collectQualifiers(L[i].kids, 0, L[i].kids.size(), out);
    }
}

// Oracle's (+) over comma joins -> LEFT JOIN ... ON.
void outerJoins(std::vector<Node>& L) {
    // Sorts the WHERE conditions by their (+) marks and rebuilds the table list. "FROM A, B WHERE
    // A.ID = B.ID(+) AND A.X = 1" becomes "FROM A LEFT JOIN B ON (A.ID = B.ID) WHERE A.X = 1".
    // Without a FROM, a WHERE or a mark, the list is left as it is.
    const size_t from = findKw(L, "FROM");
    const size_t where = findKw(L, "WHERE", from);
    if (from >= L.size() || where >= L.size()) return;
    const size_t wend = whereEnd(L, where + 1);
    bool any = false;
    for (size_t i = where + 1; i < wend; ++i)
        if (isOuterMark(L[i])) any = true;
    if (!any) return;
    // Conditions are moved one by one between WHERE and ON, which keeps the meaning only when they
    // are tied by AND.
    if (hasTopLevelOr(L, where + 1, wend)) unsupported(QStringLiteral("(+) joined with OR"));

    struct Item {
        // The table's tokens as written, alias included; they are placed again unchanged.
        std::vector<Node> nodes;
        // What the conditions call the table: its alias, or its name when it has none.
        QString name;
        // Set when a condition marks one of the table's columns with (+): its rows may be missing
        // and are then filled with Nulls.
        bool optional = false;
        // The marked conditions, which go into the table's ON clause.
        std::vector<std::vector<Node>> conds;
        // The qualifiers used in those conditions, the table's own among them; the others must be
        // joined before it.
        QSet<QString> refs;
    };
    std::vector<Item> items;
    {
        size_t s = from + 1;
        for (size_t i = from + 1; i <= where; ++i) {
            // The WHERE closes the last table just as a comma closes the ones before it.
            if (i == where || isOp(L[i], ",")) {
                Item it;
                it.nodes.assign(L.begin() + s, L.begin() + i);
                if (it.nodes.empty()) fail(903, QStringLiteral("ORA-00903: invalid table name"));
                for (const auto& nd : it.nodes)
                    if (nd.t == T::Ident && (nd.up == QLatin1String("JOIN")))
                        unsupported(QStringLiteral("(+) mixed with JOIN"));
                const Node& last = it.nodes.back();
                it.name = last.up;
                if (last.t == T::Raw) {  // "SCHEMA.NAME" without alias
                    QString t = last.text;
                    t.remove(u'"');
                    // The part after the last dot, without quotes, is the name columns are
                    // qualified with: "APP.T" gives T.
                    it.name = t.section(u'.', -1);
                }
                items.push_back(std::move(it));
                s = i + 1;
            }
        }
    }
    std::vector<std::vector<Node>> keep;
    for (auto [b, e] : splitAnd(L, where + 1, wend)) {
        std::vector<Node> cond(L.begin() + b, L.begin() + e);
        QString optional;
        bool marked = false;
        for (size_t k = 0; k < cond.size(); ++k) {
            if (!isOuterMark(cond[k])) continue;
            marked = true;
            // In B.ID(+) the mark at k follows ID, the dot stands at k - 2 and the table at k - 3.
            // Without a qualifier the table cannot be told, and the condition is refused.
            if (k >= 3 && isOp(cond[k - 2], ".")) {
                const QString q = cond[k - 3].up;
                if (!optional.isEmpty() && optional != q)
                    unsupported(QStringLiteral("(+) on two tables in one condition"));
                optional = q;
            } else {
                unsupported(QStringLiteral("(+) on an unqualified column"));
            }
        }
        if (!marked) {
            // A condition without a mark filters after the join, also on an outer-joined table:
            // B.X = 1 in WHERE drops the rows where B was missing, as it does in Oracle.
            keep.push_back(std::move(cond));
            continue;
        }
        std::vector<Node> clean;
        for (auto& nd : cond)
            if (!isOuterMark(nd)) clean.push_back(std::move(nd));
        Item* target = nullptr;
        for (auto& it : items)
            if (it.name == optional) target = &it;
        // The marked table is not in this FROM list, so the qualifier names nothing here.
        if (!target) fail(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(optional));
        target->optional = true;
        collectQualifiers(clean, 0, clean.size(), target->refs);
        target->conds.push_back(std::move(clean));
    }
    // Keeps everything up to FROM, then lists the tables without marks, separated by commas; the
    // LEFT JOINs hang on them.
    std::vector<Node> out(L.begin(), L.begin() + from + 1);
    QSet<QString> placed;
    bool first = true;
    for (auto& it : items) {
        if (it.optional) continue;
        if (!first) out.push_back(Node{T::Op, ",", ",", {}});
        first = false;
        for (auto& nd : it.nodes) out.push_back(nd);
        placed.insert(it.name);
    }
    // A LEFT JOIN needs a table at its left, and with each table marked there is none to begin
    // with.
    if (first) unsupported(QStringLiteral("(+) on every table"));
    size_t remaining = 0;
    for (auto& it : items) remaining += it.optional ? 1 : 0;
    // Places an outer-joined table once the tables its conditions mention are there, because an ON
    // clause can use only what has been joined so far. With A.X = B.X(+) AND B.Y = C.Y(+), C waits
    // for B even if it is listed first. Each round places at least one table or ends in an error,
    // so the loop finishes.
    while (remaining > 0) {
        bool progressed = false;
        for (auto& it : items) {
            if (!it.optional || placed.contains(it.name)) continue;
            bool ready = true;
            for (const auto& r : it.refs)
                if (r != it.name && !placed.contains(r)) {
                    // A qualifier that is no table of this list, such as one of an enclosing
                    // query, does not hold the table back.
                    bool known = false;
                    for (auto& o : items) known |= o.name == r;
                    if (known) ready = false;
                }
            if (!ready) continue;
            out.push_back(ident(QStringLiteral("LEFT")));
            out.push_back(ident(QStringLiteral("JOIN")));
            for (auto& nd : it.nodes) out.push_back(nd);
            out.push_back(ident(QStringLiteral("ON")));
            for (size_t c = 0; c < it.conds.size(); ++c) {
                if (c) out.push_back(ident(QStringLiteral("AND")));
                // Each condition gets its own parentheses, so it stays whole when several are tied
                // together in the ON clause.
                Node g{T::Group, {}, {}, it.conds[c]};
                out.push_back(std::move(g));
            }
            placed.insert(it.name);
            --remaining;
            progressed = true;
        }
        // Tables that wait for one another, as when A needs B and B needs A, can be put in no
        // order.
        if (!progressed) unsupported(QStringLiteral("circular (+) joins"));
    }
    if (!keep.empty()) {
        out.push_back(ident(QStringLiteral("WHERE")));
        for (size_t c = 0; c < keep.size(); ++c) {
            if (c) out.push_back(ident(QStringLiteral("AND")));
            for (auto& nd : keep[c]) out.push_back(std::move(nd));
        }
    }
    for (size_t i = wend; i < L.size(); ++i) out.push_back(std::move(L[i]));
    L = std::move(out);
}

// WHERE ROWNUM = 1 / ROWNUM <= n / ROWNUM < n -> LIMIT.
void rownumLimit(std::vector<Node>& L) {
    // Takes the ROWNUM conditions out of WHERE and turns them into a limit: "WHERE A = 1 AND
    // ROWNUM <= 5" becomes "WHERE A = 1 LIMIT 5". The other conditions are kept in their order,
    // and the WHERE goes away when none is left.
    const size_t where = findKw(L, "WHERE");
    if (where >= L.size()) return;
    const size_t wend = whereEnd(L, where + 1);
    bool any = false;
    for (size_t i = where + 1; i < wend; ++i) any |= isKw(L[i], "ROWNUM");
    if (!any) return;
    // A limit holds for the whole result, so a ROWNUM that applies to one side of an OR cannot be
    // written as one.
    if (hasTopLevelOr(L, where + 1, wend)) unsupported(QStringLiteral("ROWNUM in a condition with OR"));
    QString limit;
    std::vector<std::vector<Node>> keep;
    for (auto [b, e] : splitAnd(L, where + 1, wend)) {
        bool has = false;
        for (size_t i = b; i < e; ++i) has |= isKw(L[i], "ROWNUM");
        if (!has) {
            keep.emplace_back(L.begin() + b, L.begin() + e);
            continue;
        }
        // Exactly one token on each side of the comparison is accepted: "ROWNUM <= 2 + 1" is
        // refused.
        if (e - b != 3) unsupported(QStringLiteral("ROWNUM in this condition"));
        const Node* value;
        QString op;
        if (isKw(L[b], "ROWNUM")) {
            op = L[b + 1].text;
            value = &L[b + 2];
        } else if (isKw(L[b + 2], "ROWNUM")) {
            op = L[b + 1].text;
            value = &L[b];
            // The sides are swapped, so the comparison turns round: 5 >= ROWNUM is ROWNUM <= 5. A
            // form that is no upper limit leaves op empty and is refused further down.
            if (op == QLatin1String(">="))
                op = QStringLiteral("<=");
            else if (op == QLatin1String(">"))
                op = QStringLiteral("<");
            else if (op != QLatin1String("="))
                op.clear();
        } else {
            unsupported(QStringLiteral("ROWNUM in this condition"));
        }
        if (value->t != T::Num && value->t != T::Raw) unsupported(QStringLiteral("ROWNUM in this condition"));
        const QString v = value->text;
        QString lim;
        // Oracle gives number 2 only after a row has been accepted as number 1, so "ROWNUM = 1"
        // yields one row and an equality with another number yields none.
        if (op == QLatin1String("=")) {
            if (value->t == T::Num)
                lim = v.toDouble() == 1.0 ? QStringLiteral("1") : QStringLiteral("0");
            else
                lim = QStringLiteral("CASE WHEN %1 = 1 THEN 1 ELSE 0 END").arg(v);
        } else if (op == QLatin1String("<=")) {
            // Row numbers are whole, so the fraction is cut: ROWNUM <= 5.7 lets five rows through.
            lim = value->t == T::Num ? QString::number(qint64(v.toDouble()))
                                     : QStringLiteral("CAST(%1 AS INTEGER)").arg(v);
        } else if (op == QLatin1String("<")) {
            // Rounds up before taking one off: < 5 gives 4, and < 4.5 gives 5 - 1 = 4 as well.
            lim = value->t == T::Num ? QString::number(qint64(std::ceil(v.toDouble())) - 1)
                                     : QStringLiteral("CAST(%1 AS INTEGER) - 1").arg(v);
        } else {
            unsupported(QStringLiteral("ROWNUM in this condition"));
        }
        // With several ROWNUM conditions the smallest limit holds. MIN with two arguments is
        // SQLite's plain function, not the aggregate.
        limit = limit.isEmpty() ? lim : QStringLiteral("MIN(%1, %2)").arg(limit, lim);
    }
    // Oracle numbers the rows before grouping: COUNT(*) ... WHERE ROWNUM = 1 counts one row at most. With
    // aggregates or DISTINCT the limit goes on the rows read, in a subquery named as the table was.
    const size_t from = findKw(L, "FROM");
    bool aggregated = L.size() > 1 && (isKw(L[1], "DISTINCT") || isKw(L[1], "UNIQUE"));
    static const QSet<QString> aggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX", "WM_CONCAT"};
    // An aggregate followed by OVER is a window function, which does not fold the rows into one.
    for (size_t i = 1; i + 1 < from && i + 1 < L.size(); ++i)
        if (L[i].t == T::Ident && aggregates.contains(L[i].up) && L[i + 1].t == T::Group &&
            !(i + 2 < L.size() && isKw(L[i + 2], "OVER")))
            aggregated = true;
    for (size_t i = wend; i < L.size(); ++i) aggregated |= isKw(L[i], "GROUP");
    // Writes the kept conditions back, tied by AND, or nothing when there are none. It moves them
    // out of keep and so serves once, on one of the two ways below.
    auto whereNodes = [&keep](std::vector<Node>& out) {
        if (keep.empty()) return;
        out.push_back(ident(QStringLiteral("WHERE")));
        for (size_t c = 0; c < keep.size(); ++c) {
            if (c) out.push_back(ident(QStringLiteral("AND")));
            for (auto& nd : keep[c]) out.push_back(std::move(nd));
        }
    };
    // "SELECT COUNT(*) FROM T WHERE A = 1 AND ROWNUM <= 5" becomes "SELECT COUNT(*) FROM (SELECT *
    // FROM T WHERE A = 1 LIMIT 5) ORA_ROWNUM": the count then sees at most five rows. A limit at
    // the end would act on the single counted row.
    if (aggregated) {
        std::vector<Node> item(L.begin() + from + 1, L.begin() + where);
        for (const auto& nd : item)
            if (isOp(nd, ",") || isKw(nd, "JOIN")) unsupported(QStringLiteral("ROWNUM with aggregates over joined tables"));
        if (item.empty()) fail(903, QStringLiteral("ORA-00903: invalid table name"));
        // The subquery takes over the table's alias, so columns qualified by it in the select list
        // still resolve. A table without one gets a name that the statement does not use as a
        // qualifier.
        Node alias = item.size() >= 2 && (item.back().t == T::Ident || item.back().t == T::QIdent) ? item.back()
                                                                                                 : ident(QStringLiteral("ORA_ROWNUM"));
        Node inner{T::Group, {}, {}, {ident(QStringLiteral("SELECT")), Node{T::Op, "*", "*", {}}, ident(QStringLiteral("FROM"))}};
        for (auto& nd : item) inner.kids.push_back(std::move(nd));
        whereNodes(inner.kids);
        inner.kids.push_back(raw(QStringLiteral("LIMIT ") + limit));
        std::vector<Node> out(L.begin(), L.begin() + from + 1);
        out.push_back(std::move(inner));
        out.push_back(std::move(alias));
        for (size_t i = wend; i < L.size(); ++i) out.push_back(std::move(L[i]));
        L = std::move(out);
        return;
    }
    std::vector<Node> out(L.begin(), L.begin() + where);
    whereNodes(out);
    for (size_t i = wend; i < L.size(); ++i) out.push_back(std::move(L[i]));
    out.push_back(raw(QStringLiteral("LIMIT ") + limit));
    L = std::move(out);
}

// Oracle sorts Nulls as the largest values: last going up, first going down; SQLite does the opposite.
// Each ORDER BY key that does not place its Nulls itself gets Oracle's place written out.
void orderNulls(std::vector<Node>& L) {
    // "ORDER BY A, B DESC" becomes "ORDER BY A NULLS LAST, B DESC NULLS FIRST". The walk goes key
    // by key at this level; structure calls it for each nested level as well, which covers the
    // ORDER BY of a subquery.
    for (size_t i = 0; i + 1 < L.size(); ++i) {
        if (!isKw(L[i], "ORDER") || !isKw(L[i + 1], "BY")) continue;
        static const QSet<QString> ends = {"FOR",   "OFFSET", "FETCH",     "LIMIT",
                                           "UNION", "MINUS",  "INTERSECT", "EXCEPT"};
        size_t k = i + 2;
        while (k < L.size() && !(L[k].t == T::Ident && ends.contains(L[k].up))) {
            // [k, e) is one sort key, up to a comma or a word that ends the list. A key that says
            // NULLS itself is left alone.
            size_t e = k;
            bool placed = false;
            while (e < L.size() && !isOp(L[e], ",") && !(L[e].t == T::Ident && ends.contains(L[e].up))) {
                placed |= isKw(L[e], "NULLS");
                ++e;
            }
            if (!placed && e > k) {
                const bool descending = isKw(L[e - 1], "DESC");
                L.insert(L.begin() + e,
                         raw(descending ? QStringLiteral("NULLS FIRST") : QStringLiteral("NULLS LAST")));
                // The inserted node moved the end of the key by one.
                ++e;
            }
            k = e < L.size() && isOp(L[e], ",") ? e + 1 : e;
        }
        i = k;
    }
}

// A compound select (UNION [ALL], MINUS, INTERSECT) joins each of its selects with (+) on its own.
void outerJoinsOfEachSelect(std::vector<Node>& L) {
    auto setOperator = [](const Node& n) {
        return isKw(n, "UNION") || isKw(n, "EXCEPT") || isKw(n, "INTERSECT") || isKw(n, "MINUS");
    };
    bool compound = false;
    for (const auto& n : L) compound |= setOperator(n);
    if (!compound) return outerJoins(L);
    std::vector<Node> out;
    std::vector<Node> part;
    auto flush = [&] {
        // A part that does not begin with SELECT is passed on unchanged; a (+) left in it is
        // refused later by structure.
        if (!part.empty() && isKw(part[0], "SELECT")) outerJoins(part);
        for (auto& nd : part) out.push_back(std::move(nd));
        part.clear();
    };
    for (size_t i = 0; i < L.size(); ++i) {
        if (setOperator(L[i])) {
            flush();
            out.push_back(std::move(L[i]));
            // ALL is taken along with its UNION; otherwise the next part would begin with ALL and
            // flush would not know it for a select.
            if (i + 1 < L.size() && isKw(L[i + 1], "ALL")) out.push_back(std::move(L[++i]));
            continue;
        }
        part.push_back(std::move(L[i]));
    }
    flush();
    L = std::move(out);
}

// True for the tokens of a query, whether it is the statement or the inside of a parenthesis, when
// it opens with SELECT or WITH.
bool isSelectLevel(const std::vector<Node>& L) {
    return !L.empty() && (isKw(L[0], "SELECT") || isKw(L[0], "WITH"));
}

void structure(std::vector<Node>& L) {
    // Inner levels first, so a subquery has its joins and limits settled before the level around
    // it is rearranged.
    for (auto& n : L)
        if (n.t == T::Group || n.t == T::Case) structure(n.kids);
    // MINUS is Oracle's word for what SQLite calls EXCEPT.
    for (auto& n : L)
        if (isKw(n, "MINUS")) n = ident(QStringLiteral("EXCEPT"));
    // Has to come before rownumLimit: that one appends LIMIT as raw text, which is no end word
    // here, and NULLS LAST would be written after it.
    orderNulls(L);
    if (!L.empty() && isKw(L[0], "UPDATE")) {
        // SET alias.col = ... : SQLite names the column alone.
        const size_t set = findKw(L, "SET");
        const size_t where = findKw(L, "WHERE", set);
        // "SET T.A = 1, T.B = T.A" becomes "SET A = 1, B = T.A": the qualifier goes only at the
        // start of an assignment, that is right after SET or a comma and with "=" behind the
        // column. Qualifiers on the right side stay.
        for (size_t i = set + 1; i + 3 < where && i + 3 < L.size(); ++i) {
            const bool start = i == set + 1 || isOp(L[i - 1], ",");
            if (start && (L[i].t == T::Ident || L[i].t == T::QIdent) && isOp(L[i + 1], ".") &&
                isOp(L[i + 3], "=")) {
                L.erase(L.begin() + i, L.begin() + i + 2);
            }
        }
    }
    if (isSelectLevel(L) || (!L.empty() && (isKw(L[0], "UPDATE") || isKw(L[0], "DELETE")))) {
        outerJoinsOfEachSelect(L);
        // Limits are written for queries; for UPDATE and DELETE just the outer joins are looked
        // at.
        if (isSelectLevel(L)) rownumLimit(L);
    }
    // What is left of ROWNUM after rownumLimit is its use as a value, such as in a select list. It
    // must come after that pass, which searches for the word itself.
    for (auto& n : L)
        if (isKw(n, "ROWNUM")) n = raw(QStringLiteral("ROW_NUMBER() OVER ()"));
    // A mark that no join took up cannot go to SQLite, so it ends in a clear ORA-03001.
    if (containsOuterMark(L)) {
        for (const auto& n : L)
            if (isOuterMark(n))
                unsupported(QStringLiteral("(+) outside a WHERE condition of comma-joined tables"));
    }
}

// A statement that reads one subquery in FROM and only computes over its rows ("SELECT X.*, CASE WHEN
// X.C ... FROM (SELECT ..., (SELECT ...) C FROM ...) X"): SQLite would merge the subquery into it and
// copy the expression behind each use of C, running a subquery column once for every use in every row
// (nine times a row for the incoming register's last manifest event). When the statement uses such a
// column more than once, the subquery is kept whole (OFFSET 0 stops the merge) and read row by row, each
// of its columns worked out once. Only a statement with no condition of its own: a WHERE over the
// subquery's rows would no longer reach its tables.
bool holdsSubquery(const std::vector<Node>& L) {
    // Searches the parentheses and CASEs at any depth for one that opens with SELECT, so
    // NVL((SELECT ...), 0) counts too.
    for (const auto& n : L) {
        if (n.t == T::Group && !n.kids.empty() && isKw(n.kids[0], "SELECT")) return true;
        if ((n.t == T::Group || n.t == T::Case) && holdsSubquery(n.kids)) return true;
    }
    return false;
}

// Uses of column `col` (of the subquery named `alias`, or unqualified when it has no name) in [b, e).
int usesOf(const std::vector<Node>& L, size_t b, size_t e, const QString& alias, const QString& col) {
    int uses = 0;
    for (size_t i = b; i < e && i < L.size(); ++i) {
        const Node& n = L[i];
        if (n.t == T::Group || n.t == T::Case) {
            uses += usesOf(n.kids, 0, n.kids.size(), alias, col);
            continue;
        }
        if ((n.t != T::Ident && n.t != T::QIdent) || n.up != col) continue;
        const bool qualified = i >= 2 && isOp(L[i - 1], ".");
        // With an alias X, X.C counts and a bare C does not; without an alias, a bare C counts and
        // T.C does not. A name that stands before a dot is a qualifier and not a use of the
        // column.
        if (alias.isEmpty() ? !qualified && !(i + 1 < e && isOp(L[i + 1], "."))
                            : qualified && (L[i - 2].t == T::Ident || L[i - 2].t == T::QIdent) && L[i - 2].up == alias)
            ++uses;
    }
    return uses;
}

void keepSubqueryColumnsOnce(std::vector<Node>& L) {
    // The statement must have the shape SELECT ... FROM (SELECT ...) [alias] [ORDER BY ...]. Each
    // return below leaves it as it is, which changes the work SQLite does and not the rows it
    // gives.
    if (L.empty() || !isKw(L[0], "SELECT")) return;
    const size_t from = findKw(L, "FROM");
    if (from + 1 >= L.size()) return;
    Node& sub = L[from + 1];
    if (sub.t != T::Group || sub.kids.empty() || !isKw(sub.kids[0], "SELECT")) return;
    size_t next = from + 2;
    QString alias;
    if (next < L.size() && (L[next].t == T::Ident || L[next].t == T::QIdent) && !clauseWords().contains(L[next].up))
        alias = L[next++].up;
    if (next < L.size() && !isKw(L[next], "ORDER")) return;  // a condition, a join, a grouping, a union
    static const char* const merged[] = {"ORDER", "GROUP", "HAVING", "UNION", "EXCEPT", "INTERSECT", "LIMIT",
                                         "DISTINCT", "UNIQUE"};
    for (const auto& n : sub.kids) {
        // A subquery with one of these words is left as written. Where it has a limit already, the
        // one added below would be a second and would not parse.
        for (const char* w : merged)
            if (isKw(n, w)) return;
        // The limit that rownumLimit wrote is raw text, which the keyword test above cannot see.
        if (n.t == T::Raw && n.text.startsWith(QLatin1String("LIMIT"))) return;
    }
    // The subquery's columns computed by a subquery of their own: the item's last name is its column.
    const size_t subFrom = findKw(sub.kids, "FROM");
    size_t start = 1;
    // Splits the subquery's select list at commas, with its FROM closing the last item.
    for (size_t i = 1; i <= subFrom && i <= sub.kids.size(); ++i) {
        if (i < subFrom && !isOp(sub.kids[i], ",")) continue;
        // Two tokens at least: an expression and the name it is given, as in "(SELECT MAX(D) FROM
        // E) C".
        if (i - start >= 2) {
            const std::vector<Node> item(sub.kids.begin() + start, sub.kids.begin() + i);
            const Node& last = item.back();
            // The uses are counted in the outer select list. Two uses of X.C are enough; the first
            // such column settles it, since the mark works for the whole subquery.
            if ((last.t == T::Ident || last.t == T::QIdent) && holdsSubquery(item) &&
                usesOf(L, 1, from, alias, last.up) > 1) {
                // In SQLite a limit of -1 means no limit, so the same rows come through.
                sub.kids.push_back(raw(QStringLiteral("LIMIT -1 OFFSET 0")));
                return;
            }
        }
        start = i + 1;
    }
}

// Arithmetic and concatenation: + - || and / through the functions that know Oracle's dates and Nulls.
bool operandStart(const std::vector<Node>& L, size_t i) {
    // Tells whether a value begins at i. A sign counts when a value follows it, so "-A" begins
    // one; the star of COUNT(*) does not, and neither does a keyword. Past the end the answer is
    // no.
    if (i >= L.size()) return false;
    const Node& n = L[i];
    switch (n.t) {
        case T::Ident:
            return !boundaryWords().contains(n.up) && !clauseWords().contains(n.up);
        case T::QIdent:
        case T::Str:
        case T::Num:
        case T::Param:
        case T::Group:
        case T::Case:
        case T::Raw:
            return true;
        case T::Op:
            return (n.text == QLatin1String("-") || n.text == QLatin1String("+")) && operandStart(L, i + 1);
    }
    return false;
}

// Returns the end of the primary starting at i: signs, then a literal, name, call or group.
size_t primaryEnd(const std::vector<Node>& L, size_t k) {
    // Signs first, since they belong to the value after them: for the tokens - T . A * 2 starting
    // at 0 the result is 4, the place of the star.
    while (k < L.size() && L[k].t == T::Op &&
           (L[k].text == QLatin1String("-") || L[k].text == QLatin1String("+")))
        ++k;
    if (k >= L.size()) return k;
    const Node& n = L[k];
    ++k;
    if (n.t == T::Ident || n.t == T::QIdent || n.t == T::Raw) {
        while (k + 1 < L.size() && isOp(L[k], ".") &&
               (L[k + 1].t == T::Ident || L[k + 1].t == T::QIdent || isOp(L[k + 1], "*")))
            k += 2;
        if (k < L.size() && L[k].t == T::Group) {
            ++k;
            // A window function is one value with its OVER (...) part.
            if (k + 1 < L.size() && isKw(L[k], "OVER") && L[k + 1].t == T::Group) k += 2;
        }
        if (k < L.size() && isOuterMark(L[k])) ++k;
    }
    return k;
}

// Returns the end of the operand starting at i (multiplicative chain included).
size_t operandEnd(const std::vector<Node>& L, size_t i) {
    // Takes in the products and quotients, which bind tighter than + and -: from A in "A * B / C +
    // D" the result is the place of the plus. An operator with no value behind it is not included.
    size_t k = primaryEnd(L, i);
    while (k + 1 < L.size() && L[k].t == T::Op &&
           (L[k].text == QLatin1String("*") || L[k].text == QLatin1String("/") ||
            L[k].text == QLatin1String("%")) &&
           operandStart(L, k + 1))
        k = primaryEnd(L, k + 1);
    return k;
}

// The operand [s, f) as SQLite text. Divisions go through ora_div: SQLite divides integers to an
// integer (7 / 2 is 3, "date - 1/24" would not move) and gives Null for a zero divisor, where Oracle
// divides exactly and raises ORA-01476.
// Products go through ora_mul, which multiplies decimals as Oracle's NUMBER does (1.1 * 1.1 is 1.21);
// only whole literals are left to SQLite.
bool isWholeLiteral(const std::vector<Node>& L, size_t s, size_t e) {
    // One token of digits. A signed -5 is two tokens and does not count, and 1e3 is a floating
    // value in SQLite.
    return e == s + 1 && L[s].t == T::Num && !L[s].text.contains(u'.') && !L[s].text.contains(u'e') &&
           !L[s].text.contains(u'E');
}

QString operandText(const std::vector<Node>& L, size_t s, size_t f) {
    // Works from left to right, folding what it has into the next call: "A * 2 / 3" gives
    // ora_div(ora_mul(A, 2), 3). "2 * 3" stays as it is, and "2 * 3 * A" gives ora_mul(2 * 3, A).
    size_t k = primaryEnd(L, s);
    QString acc = emitAll(L, s, k);
    bool accWhole = isWholeLiteral(L, s, k);
    while (k < f) {
        const QString& op = L[k].text;
        const size_t e = primaryEnd(L, k + 1);
        const QString rhs = emitAll(L, k + 1, e);
        const bool rhsWhole = isWholeLiteral(L, k + 1, e);
        if (op == QLatin1String("/"))
            acc = QStringLiteral("ora_div(%1, %2)").arg(acc, rhs);
        else if (op == QLatin1String("*") && !(accWhole && rhsWhole))
            acc = QStringLiteral("ora_mul(%1, %2)").arg(acc, rhs);
        else
            acc = QStringLiteral("%1 %2 %3").arg(acc, op, rhs);
        // The result counts as whole only while both sides are whole literals and no division took
        // part; a quotient such as 7 / 2 need not be whole.
        accWhole = accWhole && rhsWhole && op != QLatin1String("/");
        k = e;
    }
    return acc;
}

// A star is a product only with something on both sides, which leaves out T.* and a star that
// stands alone.
bool hasProduct(const std::vector<Node>& L, size_t s, size_t f) {
    for (size_t k = s; k < f; ++k)
        if (isOp(L[k], "*") && k > s && k + 1 < f) return true;
    return false;
}

bool hasDivision(const std::vector<Node>& L, size_t s, size_t f) {
    for (size_t k = s; k < f; ++k)
        if (isOp(L[k], "/")) return true;
    return false;
}

void arithmetic(std::vector<Node>& L) {
    // The inside of parentheses and CASEs is rewritten first, because the outer range is turned
    // into raw text that cannot be opened again.
    for (auto& n : L)
        if (n.t == T::Group || n.t == T::Case) arithmetic(n.kids);
    size_t i = 0;
    while (i < L.size()) {
        // Unary operators at the start belong to the operand; a binary one needs an operand before it.
        static const QSet<QString> arithmeticOps = {"+", "-", "||", "*", "/", "%"};
        // A sign that follows another operator is part of the operand already being read, so it
        // must not open a chain of its own.
        if (!operandStart(L, i) ||
            (i > 0 && L[i - 1].t == T::Op && arithmeticOps.contains(L[i - 1].text) && L[i].t == T::Op)) {
            ++i;
            continue;
        }
        size_t e = operandEnd(L, i);
        // Each entry holds an operand's range and the operator before it, which is empty for the
        // first. Oracle ranks || with + and - and works from left to right, whereas SQLite binds
        // || tighter, so the chain is evaluated here in Oracle's order: "A + B || 'x'" gives
        // ora_cat(ora_add(A, B), 'x').
        std::vector<std::pair<QString, std::pair<size_t, size_t>>> chain{{QString(), {i, e}}};
        while (e + 1 < L.size() && L[e].t == T::Op &&
               (L[e].text == QLatin1String("+") || L[e].text == QLatin1String("-") ||
                L[e].text == QLatin1String("||")) &&
               operandStart(L, e + 1)) {
            const size_t s = e + 1;
            const size_t f = operandEnd(L, s);
            chain.push_back({L[e].text, {s, f}});
            e = f;
        }
        if (chain.size() == 1) {
            // A lone operand is replaced only if its text changes: it holds a division, or a
            // product that is not made of whole literals. Otherwise its nodes stay.
            if (hasDivision(L, i, e) || (hasProduct(L, i, e) && operandText(L, i, e) != emitAll(L, i, e))) {
                const QString text = operandText(L, i, e);
                L.erase(L.begin() + i, L.begin() + e);
                L.insert(L.begin() + i, raw(text));
                ++i;
            } else {
                // Steps over the operand, and by one token at least, so the loop moves on in any
                // case.
                i = std::max(e, i + 1);
            }
            continue;
        }
        QString acc = operandText(L, chain[0].second.first, chain[0].second.second);
        // Whole literals add in SQLite; anything else through ora_add/ora_sub, which know dates, Nulls
        // and decimals (0.1 + 0.2 is 0.3).
        bool accNumeric = isWholeLiteral(L, chain[0].second.first, chain[0].second.second);
        // A run of concatenations is one call: nested calls, one per operand, overflow SQLite's
        // parser on the long texts the system builds (a mail body of forty pieces).
        QStringList concatenados;
        // While a run is open acc is out of date; this folds the run into one call, stores it in
        // acc and empties the list. At most one of the two lists is open at a time, because each
        // operator closes the other's list before it adds to its own.
        auto fechaConcatenacao = [&] {
            if (concatenados.isEmpty()) return;
            acc = QStringLiteral("ora_cat(%1)").arg(concatenados.join(QStringLiteral(", ")));
            concatenados.clear();
        };
        // So is a run of additions (the fifty quantities of a distribution row summed).
        QStringList somados;
        auto fechaSoma = [&] {
            if (somados.isEmpty()) return;
            acc = QStringLiteral("ora_add(%1)").arg(somados.join(QStringLiteral(", ")));
            somados.clear();
        };
        for (size_t c = 1; c < chain.size(); ++c) {
            const auto [s, f] = chain[c].second;
            const QString rhs = operandText(L, s, f);
            const bool rhsNumeric = isWholeLiteral(L, s, f);
            const QString& op = chain[c].first;
            if (op == QLatin1String("||")) {
                fechaSoma();
                // A run starts with what has been worked out so far, so the order of the operands
                // is kept.
                if (concatenados.isEmpty()) concatenados << acc;
                concatenados << rhs;
                accNumeric = false;
                continue;
            }
            fechaConcatenacao();
            // "A + B + C" becomes ora_add(A, B, C). Whole literals at the start are added by
            // SQLite first: "1 + 2 + A" gives ora_add((1 + 2), A).
            if (op == QLatin1String("+") && !(accNumeric && rhsNumeric && somados.isEmpty())) {
                if (somados.isEmpty()) somados << acc;
                somados << rhs;
                accNumeric = false;
                continue;
            }
            // A subtraction needs its left side finished: "A + B - C" gives ora_sub(ora_add(A, B),
            // C).
            fechaSoma();
            if (accNumeric && rhsNumeric)
                acc = QStringLiteral("(%1 %2 %3)").arg(acc, op, rhs);
            else
                acc =
                    QStringLiteral("%1(%2, %3)")
                        .arg(op == QLatin1String("+") ? QStringLiteral("ora_add") : QStringLiteral("ora_sub"),
                             acc, rhs);
            accNumeric = accNumeric && rhsNumeric;
        }
        // Closes the run that the last operator left open, if there is one; the other call then
        // does nothing.
        fechaSoma();
        fechaConcatenacao();
        // The whole chain becomes one raw node, and the walk goes on behind it.
        L.erase(L.begin() + i, L.begin() + e);
        L.insert(L.begin() + i, raw(acc));
        ++i;
    }
}

// ----- DDL -----

struct ColumnDef {
    QString name;
    QString type;  // VARCHAR2, NUMBER, DATE ...
    QString sqliteType;
};

// Reads NAME or SCHEMA.NAME at i and leaves i on the token after it, so callers go on from there.
// The dot stays in the returned name, which quoteName then makes one identifier. Anything but a
// name at i is ORA-00903.
QString objectName(const std::vector<Node>& L, size_t& i) {
    if (i >= L.size() || (L[i].t != T::Ident && L[i].t != T::QIdent))
        fail(903, QStringLiteral("ORA-00903: invalid table name"));
    QString name = L[i].up;
    ++i;
    if (i + 1 < L.size() && isOp(L[i], ".")) {
        name += u'.' + L[i + 1].up;
        i += 2;
    }
    return name;
}

QString defaultText(std::vector<Node> expr, Ctx& ctx) {
    // SQLite takes a default that is not a constant only in parentheses, hence those around the
    // call here and around the general case below.
    if (expr.size() == 1 && isKw(expr[0], "SYSDATE")) return QStringLiteral("(ora_sysdate())");
    if (expr.size() == 1 && expr[0].t == T::Str && expr[0].text == QLatin1String("''"))
        return QStringLiteral("NULL");
    if (expr.size() == 1 && (expr[0].t == T::Str || expr[0].t == T::Num)) return expr[0].text;
    // A negative number is two tokens, but still a constant that needs no parentheses.
    if (expr.size() == 2 && isOp(expr[0], "-") && expr[1].t == T::Num) return u'-' + expr[1].text;
    // Everything else goes through the same two passes as an expression in a statement; expr is a
    // copy, so the caller's tokens stay untouched.
    names(expr, ctx, false);
    arithmetic(expr);
    return u'(' + emitAll(expr) + u')';
}

void createTable(std::vector<Node>& L, size_t i, Ctx& ctx) {
    Translation& tr = *ctx.tr;
    const QString name = objectName(L, i);
    // Objects are stored as SCHEMA.NAME, so a table without its schema is refused with ORA-00903.
    if (!name.contains(u'.')) fail(903, QStringLiteral("ORA-00903: invalid table name"));
    const QString owner = name.section(u'.', 0, 0), table = name.section(u'.', 1);
    if (i >= L.size() || L[i].t != T::Group) {
        if (i < L.size() && isKw(L[i], "AS")) {
            std::vector<Node> body(L.begin() + i + 1, L.end());
            if (body.empty() || !isSelectLevel(body))
                fail(928, QStringLiteral("ORA-00928: missing SELECT keyword"));
            // Runs the passes in the order a query needs. Binds become known while names runs, so
            // the check for them can come only after it.
            names(body, ctx, true);
            structure(body);
            arithmetic(body);
            if (!tr.params.isEmpty())
                fail(1027,
                     QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
            tr.ddl.push_back(QStringLiteral("CREATE TABLE %1 AS %2").arg(quoteName(name), emitAll(body)));
            tr.ddlObject = name;
            tr.ddlCreatesObject = true;
            return;
        }
        fail(906, QStringLiteral("ORA-00906: missing left parenthesis"));
    }
    auto& defs = L[i].kids;
    // Commas at this level separate columns and constraints; the one in NUMBER(10,2) lies in a
    // node of its own and does not split.
    std::vector<std::vector<Node>> items(1);
    for (auto& n : defs) {
        if (isOp(n, ","))
            items.emplace_back();
        else
            items.back().push_back(n);
    }
    QStringList sqlDefs;
    int autoName = 0;
    // Notes a constraint in ORA_CONSTRAINTS with its columns joined by commas. The rows are added
    // to ddl while the items are read, and the CREATE TABLE is put before them at the end. The
    // values go in through one arg() call, which fills the markers at once, so a value that
    // contains "%1" is not expanded.
    auto constraintRow = [&](const QString& cname, const QString& type, const QStringList& cols,
                             const QString& parent = QString()) {
        tr.ddl.push_back(
            QStringLiteral("INSERT INTO ORA_CONSTRAINTS (OWNER, CONSTRAINT_NAME, CONSTRAINT_TYPE, "
                           "TABLE_NAME, COLUMNS, R_TABLE) VALUES (%1, %2, %3, %4, %5, %6)")
                .arg(sqlQuote(owner), sqlQuote(cname), sqlQuote(type), sqlQuote(table),
                     sqlQuote(cols.join(u',')),
                     parent.isEmpty() ? QStringLiteral("NULL") : sqlQuote(parent)));
    };
    // Takes the names of a column list and passes over the commas between them.
    auto colsOf = [](const Node& g) {
        QStringList cols;
        for (const auto& k : g.kids)
            if (k.t == T::Ident || k.t == T::QIdent) cols << k.up;
        return cols;
    };
    // Constraints without a name get SYS_C_, the table and a running number: the first two of
    // table T are SYS_C_T_1 and SYS_C_T_2.
    auto sysName = [&]() { return QStringLiteral("SYS_C_%1_%2").arg(table).arg(++autoName); };
    // Translates a constraint clause (PRIMARY KEY (...) / UNIQUE / FOREIGN KEY ... REFERENCES / CHECK).
    auto constraintText = [&](std::vector<Node>& c, size_t k, const QString& cname,
                              const QStringList& ownCols) {
        // k stands on the word that opens the constraint. ownCols is the column it was written
        // behind, or empty for one that stands as an item of its own and brings its own list.
        // Besides returning the clause it adds the constraint's row to ddl.
        QString out;
        if (isKw(c[k], "PRIMARY") || isKw(c[k], "UNIQUE")) {
            const bool pk = isKw(c[k], "PRIMARY");
            // Steps over PRIMARY KEY, which is two words, or UNIQUE, which is one.
            k += pk ? 2 : 1;
            QStringList cols = ownCols;
            if (k < c.size() && c[k].t == T::Group) cols = colsOf(c[k]);
            constraintRow(cname, pk ? QStringLiteral("P") : QStringLiteral("U"), cols);
            out = QStringLiteral("CONSTRAINT \"%1\" %2 (%3)")
                      .arg(cname, pk ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE"),
                           cols.join(u','));
        } else if (isKw(c[k], "FOREIGN") || isKw(c[k], "REFERENCES")) {
            QStringList cols = ownCols;
            if (isKw(c[k], "FOREIGN")) {
                // Steps over FOREIGN KEY to its column list. A REFERENCES written behind a column
                // has no such list and uses that column.
                k += 2;
                if (k >= c.size() || c[k].t != T::Group)
                    fail(906, QStringLiteral("ORA-00906: missing left parenthesis"));
                cols = colsOf(c[k]);
                ++k;
            }
            if (k >= c.size() || !isKw(c[k], "REFERENCES"))
                fail(905, QStringLiteral("ORA-00905: missing keyword"));
            ++k;
            const QString parent = objectName(c, k);
            QString refCols;
            // The parent's columns may be left out; the reference then goes to its primary key.
            if (k < c.size() && c[k].t == T::Group) refCols = u'(' + colsOf(c[k]).join(u',') + u')', ++k;
            QString tail;
            if (k + 2 < c.size() + 0 && isKw(c[k], "ON") && isKw(c[k + 1], "DELETE"))
                tail = isKw(c[k + 2], "CASCADE") ? QStringLiteral(" ON DELETE CASCADE")
                                                 : QStringLiteral(" ON DELETE SET NULL");
            constraintRow(cname, QStringLiteral("R"), cols, parent);
            out = QStringLiteral("CONSTRAINT \"%1\" FOREIGN KEY (%2) REFERENCES \"%3\"%4%5")
                      .arg(cname, cols.join(u','), parent, refCols, tail);
        } else if (isKw(c[k], "CHECK")) {
            if (k + 1 >= c.size()) fail(906, QStringLiteral("ORA-00906: missing left parenthesis"));
            // The expression is the single parenthesis after CHECK, which emitAll writes with its
            // brackets. Names and arithmetic in it are translated as in a statement.
            std::vector<Node> expr{c[k + 1]};
            names(expr, ctx, false);
            arithmetic(expr);
            constraintRow(cname, QStringLiteral("C"), ownCols);
            out = QStringLiteral("CONSTRAINT \"%1\" CHECK %2").arg(cname, emitAll(expr));
        } else {
            fail(905, QStringLiteral("ORA-00905: missing keyword"));
        }
        return out;
    };
    QStringList tableConstraints;
    for (auto& item : items) {
        if (item.empty()) fail(904, QStringLiteral("ORA-00904: : invalid identifier"));
        size_t k = 0;
        // An item that begins with one of these words is a constraint on the table; otherwise it
        // is a column.
        if (isKw(item[0], "CONSTRAINT") || isKw(item[0], "PRIMARY") || isKw(item[0], "UNIQUE") ||
            isKw(item[0], "FOREIGN") || isKw(item[0], "CHECK")) {
            QString cname;
            if (isKw(item[0], "CONSTRAINT")) {
                if (item.size() < 3) fail(905, QStringLiteral("ORA-00905: missing keyword"));
                cname = item[1].up;
                k = 2;
            } else {
                cname = sysName();
            }
            tableConstraints << constraintText(item, k, cname, {});
            continue;
        }
        ColumnDef col;
        col.name = item[0].up;
        if (item.size() < 2 || item[1].t != T::Ident)
            fail(902, QStringLiteral("ORA-00902: invalid datatype"));
        col.type = item[1].up;
        k = 2;
        // Types of two words become one here, so the rest of the loop finds the modifiers at k.
        if (col.type == QLatin1String("LONG") && k < item.size() && isKw(item[k], "RAW"))
            col.type = QStringLiteral("LONG RAW"), ++k;
        if (col.type == QLatin1String("DOUBLE") && k < item.size() && isKw(item[k], "PRECISION"))
            col.type = QStringLiteral("FLOAT"), ++k;
        QString args;
        if (k < item.size() && item[k].t == T::Group) {
            // Keeps the numbers of the parenthesis and drops the rest: VARCHAR2(30 CHAR) is
            // written VARCHAR2(30).
            QStringList nums;
            for (const auto& a : item[k].kids)
                if (a.t == T::Num || isOp(a, "*")) nums << a.text;
            args = u'(' + nums.join(u',') + u')';
            ++k;
        }
        static const QSet<QString> known = {"VARCHAR2", "VARCHAR", "CHAR", "NCHAR",     "NVARCHAR2",
                                            "NUMBER",   "INTEGER", "INT",  "SMALLINT",  "FLOAT",
                                            "DECIMAL",  "NUMERIC", "DATE", "TIMESTAMP", "CLOB",
                                            "NCLOB",    "BLOB",    "LONG", "RAW",       "LONG RAW"};
        if (!known.contains(col.type)) fail(902, QStringLiteral("ORA-00902: invalid datatype"));
        // The declared type stays Oracle's own; SQLite takes an unknown type name and derives the
        // column's affinity from its letters, so VARCHAR2 holds texts because it contains CHAR.
        // LONG RAW becomes BLOB, and TIMESTAMP becomes DATE without its precision.
        QString sqlType = col.type == QLatin1String("LONG RAW") ? QStringLiteral("BLOB") : col.type + args;
        if (col.type == QLatin1String("TIMESTAMP")) sqlType = QStringLiteral("DATE");
        QString def = quoteName(col.name) + u' ' + sqlType;
        // The name given by CONSTRAINT, kept until the word that says what it names. NOT NULL
        // drops it, as SQLite's clause is written without one.
        QString pendingName;
        while (k < item.size()) {
            if (isKw(item[k], "DEFAULT")) {
                // The default reaches to the first word that opens a constraint or says NULL, or
                // to the end of the item.
                size_t e = k + 1;
                while (e < item.size() && !isKw(item[e], "NOT") && !isKw(item[e], "NULL") &&
                       !isKw(item[e], "CONSTRAINT") && !isKw(item[e], "PRIMARY") &&
                       !isKw(item[e], "UNIQUE") && !isKw(item[e], "REFERENCES") && !isKw(item[e], "CHECK"))
                    ++e;
                def += QStringLiteral(" DEFAULT ") +
                       defaultText(std::vector<Node>(item.begin() + k + 1, item.begin() + e), ctx);
                k = e;
            } else if (isKw(item[k], "NOT") && k + 1 < item.size() && isKw(item[k + 1], "NULL")) {
                def += QStringLiteral(" NOT NULL");
                k += 2;
                pendingName.clear();
            } else if (isKw(item[k], "NULL")) {
                ++k;
            } else if (isKw(item[k], "CONSTRAINT") && k + 1 < item.size()) {
                pendingName = item[k + 1].up;
                k += 2;
            } else if (isKw(item[k], "PRIMARY") || isKw(item[k], "UNIQUE") || isKw(item[k], "REFERENCES") ||
                       isKw(item[k], "CHECK")) {
                const QString cname = pendingName.isEmpty() ? sysName() : pendingName;
                // A copy from the constraint word on, cut below to this one constraint, so that
                // constraintText does not read into the next.
                std::vector<Node> rest(item.begin() + k, item.end());
                size_t e = 0;
                // One constraint: up to the next keyword that starts another.
                size_t stop = 1;
                // NULL alone is no stop here, because ON DELETE SET NULL ends with it; "REFERENCES
                // APP.P(ID) NOT NULL" stops at NOT and gives the column a reference and a NOT
                // NULL.
                while (stop < rest.size() && !isKw(rest[stop], "NOT") && !isKw(rest[stop], "CONSTRAINT") &&
                       !isKw(rest[stop], "DEFAULT") &&
                       !(stop > 1 && (isKw(rest[stop], "PRIMARY") || isKw(rest[stop], "UNIQUE") ||
                                      isKw(rest[stop], "CHECK"))))
                    ++stop;
                rest.resize(stop);
                tableConstraints << constraintText(rest, e, cname, {col.name});
                k += stop;
                pendingName.clear();
            } else if (isKw(item[k], "ENABLE") || isKw(item[k], "DISABLE")) {
                ++k;
            } else {
                fail(907, QStringLiteral("ORA-00907: missing right parenthesis"));
            }
        }
        sqlDefs << def;
    }
    // Primary-key columns are NOT NULL in Oracle (SQLite would let Null in).
    {
        // Reads the key's columns back from the clause built above: from CONSTRAINT "X" PRIMARY
        // KEY (A,B) the text after the first "(" and before the next ")" is A,B. Columns written
        // NOT NULL already are passed over.
        QStringList pkCols;
        for (const QString& tc : tableConstraints)
            if (tc.contains(QLatin1String(" PRIMARY KEY (")))
                pkCols << tc.section(u'(', 1).section(u')', 0, 0).split(u',');
        for (QString& def : sqlDefs) {
            // A column's text begins with its quoted name, so the part between the first two
            // quotes is that name.
            const QString col = def.section(u'"', 1, 1);
            if (pkCols.contains(col) && !def.contains(QLatin1String(" NOT NULL")))
                def += QStringLiteral(" NOT NULL");
        }
    }
    // SQLite wants the table's constraints after its columns.
    sqlDefs << tableConstraints;
    // Put at the front, because the rows for ORA_CONSTRAINTS are in the list already and must
    // follow the table.
    tr.ddl.insert(
        tr.ddl.begin(),
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(name), sqlDefs.join(QStringLiteral(", "))));
    tr.ddlObject = name;
    tr.ddlCreatesObject = true;
}

void createSequence(std::vector<Node>& L, size_t i, Translation& tr) {
    const QString name = objectName(L, i);
    double start = 1, inc = 1, minv = 1, maxv = 1e28;
    bool startGiven = false, minGiven = false, cycle = false;
    // Reads a number with an optional minus sign and moves k past it. A missing number is
    // ORA-00905.
    auto number = [&](size_t& k) {
        double sign = 1;
        if (k < L.size() && isOp(L[k], "-")) sign = -1, ++k;
        if (k >= L.size() || L[k].t != T::Num) fail(905, QStringLiteral("ORA-00905: missing keyword"));
        return sign * L[k++].text.toDouble();
    };
    while (i < L.size()) {
        const QString w = L[i].up;
        ++i;
        if (w == QLatin1String("START")) {
            if (i < L.size() && isKw(L[i], "WITH")) ++i;
            start = number(i), startGiven = true;
        } else if (w == QLatin1String("INCREMENT")) {
            if (i < L.size() && isKw(L[i], "BY")) ++i;
            inc = number(i);
        } else if (w == QLatin1String("MINVALUE")) {
            minv = number(i), minGiven = true;
        } else if (w == QLatin1String("MAXVALUE")) {
            maxv = number(i);
        } else if (w == QLatin1String("CACHE")) {
            // The cache size is read so that the next word is found, and then dropped.
            number(i);
        } else if (w == QLatin1String("CYCLE")) {
            cycle = true;
        } else if (w == QLatin1String("NOCACHE") || w == QLatin1String("NOCYCLE") ||
                   w == QLatin1String("ORDER") || w == QLatin1String("NOORDER") ||
                   w == QLatin1String("NOMINVALUE") || w == QLatin1String("NOMAXVALUE")) {
        } else {
            fail(933, QStringLiteral("ORA-00933: SQL command not properly ended"));
        }
    }
    // An ascending sequence without START WITH begins at its MINVALUE, or at 1 when that is not
    // given either.
    if (!startGiven) start = inc > 0 ? (minGiven ? minv : 1) : maxv;
    // START WITH 0 without a MINVALUE lowers the minimum to 0, so the start value does not lie
    // below it.
    if (!minGiven && start < minv) minv = start;
    // A sequence is a row, not an object of SQLite. The format 'f' without decimals writes 1000000
    // in full where an exponent could appear otherwise.
    tr.ddl.push_back(
        QStringLiteral("INSERT INTO ORA_SEQUENCES (NAME, LAST_NUMBER, INCREMENT_BY, MIN_VALUE, MAX_VALUE, "
                       "CYCLE_FLAG, STARTED) VALUES (%1, %2, %3, %4, %5, %6, 0)")
            .arg(sqlQuote(name), QString::number(start, 'f', 0), QString::number(inc, 'f', 0),
                 QString::number(minv, 'f', 0), QString::number(maxv, 'g', 29), cycle ? "1" : "0"));
    tr.ddlObject = name;
}

void translateDdl(std::vector<Node>& L, Ctx& ctx) {
    Translation& tr = *ctx.tr;
    tr.kind = StatementKind::Ddl;
    // From here i walks over the optional words between the verb and the kind of object, so that
    // "CREATE OR REPLACE FORCE VIEW V" and "CREATE VIEW V" reach the name at the same point.
    size_t i = 1;
    const QString verb = L[0].up;
    bool orReplace = false;
    if (verb == QLatin1String("CREATE") && i + 1 < L.size() && isKw(L[i], "OR") &&
        isKw(L[i + 1], "REPLACE")) {
        orReplace = true;
        i += 2;
    }
    if (i < L.size() && isKw(L[i], "FORCE")) ++i;
    // Empty when the statement ends here; reading the object's name then fails with ORA-00903, or
    // the statement is refused as unsupported.
    const QString what = i < L.size() ? L[i].up : QString();
    ++i;
    if (verb == QLatin1String("CREATE")) {
        if (what == QLatin1String("TABLE")) return createTable(L, i, ctx);
        if (what == QLatin1String("GLOBAL")) {
            // GLOBAL TEMPORARY TABLE ... ON COMMIT PRESERVE ROWS: a temporary table of the session,
            // its DDL kept to make it again in every new session.
            if (i + 1 >= L.size() || !isKw(L[i], "TEMPORARY") || !isKw(L[i + 1], "TABLE"))
                fail(901, QStringLiteral("ORA-00901: invalid CREATE command"));
            if (L.size() >= 4 && isKw(L[L.size() - 4], "ON") && isKw(L[L.size() - 3], "COMMIT") &&
                isKw(L[L.size() - 1], "ROWS")) {
                if (!isKw(L[L.size() - 2], "PRESERVE")) unsupported(QStringLiteral("ON COMMIT DELETE ROWS"));
                // Cuts off the four words of the clause, so createTable sees an ordinary table.
                L.resize(L.size() - 4);
            } else {
                unsupported(QStringLiteral("GLOBAL TEMPORARY TABLE without ON COMMIT PRESERVE ROWS"));
            }
            createTable(L, i + 2, ctx);
            Translation& t = *ctx.tr;
            if (t.ddl.empty() || !t.ddl.front().startsWith(QLatin1String("CREATE TABLE ")))
                unsupported(QStringLiteral("GLOBAL TEMPORARY TABLE AS SELECT"));
            // "CREATE TABLE " is 13 characters long, and the longer prefix makes it a table of the
            // session.
            t.ddl.front().replace(0, 13, QStringLiteral("CREATE TEMP TABLE "));
            t.ddl.push_back(QStringLiteral("INSERT OR REPLACE INTO ORA_TEMPORARY_TABLES (NAME, DDL) VALUES (%1, %2)")
                                .arg(sqlQuote(t.ddlObject), sqlQuote(ctx.sourceText)));
            return;
        }
        if (what == QLatin1String("SEQUENCE")) return createSequence(L, i, tr);
        if (what == QLatin1String("VIEW")) {
            const QString name = objectName(L, i);
            QString columns;
            if (i < L.size() && L[i].t == T::Group) {
                QStringList cols;
                // The view's own column names, quoted one by one; the commas between them are
                // passed over and written again by the join.
                for (const auto& k : L[i].kids)
                    if (k.t == T::Ident || k.t == T::QIdent) cols << quoteName(k.up);
                columns = u'(' + cols.join(u',') + u')';
                ++i;
            }
            if (i >= L.size() || !isKw(L[i], "AS")) fail(905, QStringLiteral("ORA-00905: missing keyword"));
            std::vector<Node> body(L.begin() + i + 1, L.end());
            names(body, ctx, true);
            structure(body);
            arithmetic(body);
            if (!tr.params.isEmpty())
                fail(1027,
                     QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
            // SQLite has no CREATE OR REPLACE, so the old view is dropped first; IF EXISTS lets
            // the first creation through.
            if (orReplace) tr.ddl.push_back(QStringLiteral("DROP VIEW IF EXISTS ") + quoteName(name));
            tr.ddl.push_back(
                QStringLiteral("CREATE VIEW %1%2 AS %3").arg(quoteName(name), columns, emitAll(body)));
            tr.ddlObject = name;
            tr.ddlCreatesObject = true;
            return;
        }
        if (what == QLatin1String("UNIQUE") || what == QLatin1String("INDEX")) {
            const bool unique = what == QLatin1String("UNIQUE");
            // After UNIQUE the word INDEX comes before the name.
            if (unique) ++i;
            const QString name = objectName(L, i);
            if (i >= L.size() || !isKw(L[i], "ON"))
                fail(969, QStringLiteral("ORA-00969: missing ON keyword"));
            ++i;
            const QString table = objectName(L, i);
            if (i >= L.size() || L[i].t != T::Group)
                fail(906, QStringLiteral("ORA-00906: missing left parenthesis"));
            // Each key is a column or, as Oracle's function-based indexes, an expression of the row's
            // columns (CASE WHEN DATA_CANCELAMENTO IS NULL THEN ID_PALLET END keeps one live row per key:
            // rows whose keys are all Null are not indexed, in Oracle as in SQLite).
            std::vector<std::vector<Node>> keys(1);
            for (const auto& k : L[i].kids) {
                if (isOp(k, ","))
                    keys.emplace_back();
                else
                    keys.back().push_back(k);
            }
            // texts holds the keys as the index is built on them, cols the plain columns alone,
            // which the row for a unique index lists.
            QStringList cols, texts;
            for (auto& key : keys) {
                if (key.empty()) fail(936, QStringLiteral("ORA-00936: missing expression"));
                if (key.size() == 1 && (key[0].t == T::Ident || key[0].t == T::QIdent)) {
                    cols << key[0].up;
                    texts << key[0].up;
                    continue;
                }
                names(key, ctx, false);
                arithmetic(key);
                if (!tr.params.isEmpty())
                    fail(1027,
                         QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
                // SQLite reads an index key as an expression when it is in parentheses.
                texts << u'(' + emitAll(key) + u')';
            }
            tr.ddl.push_back(
                QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg(unique ? "UNIQUE " : "", quoteName(name), quoteName(table), texts.join(u',')));
            // A unique index also enters ORA_CONSTRAINTS as type U, with owner, name and table
            // taken from the dotted names.
            if (unique)
                tr.ddl.push_back(
                    QStringLiteral("INSERT INTO ORA_CONSTRAINTS (OWNER, CONSTRAINT_NAME, CONSTRAINT_TYPE, "
                                   "TABLE_NAME, COLUMNS) VALUES (%1, %2, 'U', %3, %4)")
                        .arg(sqlQuote(name.section(u'.', 0, 0)), sqlQuote(name.section(u'.', -1)),
                             sqlQuote(table.section(u'.', -1)), sqlQuote(cols.join(u','))));
            return;
        }
        if (what == QLatin1String("SYNONYM") || what == QLatin1String("PUBLIC") ||
            what == QLatin1String("ROLE") || what == QLatin1String("USER")) {
            // Accepted without doing anything: names without a schema are found through the
            // catalog, as resolveTable does.
            tr.kind = StatementKind::NoOp;
            return;
        }
        unsupported(QStringLiteral("CREATE ") + what +
                    QStringLiteral(" (stored code lives in the routine registry)"));
    }
    if (verb == QLatin1String("DROP")) {
        // For DROP PUBLIC SYNONYM this reads the word SYNONYM as the name, which does no harm
        // because that branch does not use it.
        const QString name = objectName(L, i);
        if (what == QLatin1String("TABLE")) {
            tr.ddl.push_back(QStringLiteral("DROP TABLE ") + quoteName(name));
            // The table's rows in ORA_CONSTRAINTS go with it; left behind, they would describe a
            // table that is gone and meet those of a new one of the same name.
            tr.ddl.push_back(
                QStringLiteral("DELETE FROM ORA_CONSTRAINTS WHERE OWNER = %1 AND TABLE_NAME = %2")
                    .arg(sqlQuote(name.section(u'.', 0, 0)), sqlQuote(name.section(u'.', 1))));
        } else if (what == QLatin1String("VIEW")) {
            tr.ddl.push_back(QStringLiteral("DROP VIEW ") + quoteName(name));
        } else if (what == QLatin1String("INDEX")) {
            tr.ddl.push_back(QStringLiteral("DROP INDEX ") + quoteName(name));
        } else if (what == QLatin1String("SEQUENCE")) {
            // Matches what createSequence made: a row and not an object.
            tr.ddl.push_back(QStringLiteral("DELETE FROM ORA_SEQUENCES WHERE NAME = ") + sqlQuote(name));
        } else if (what == QLatin1String("SYNONYM") || what == QLatin1String("PUBLIC")) {
            tr.kind = StatementKind::NoOp;
            return;
        } else {
            unsupported(QStringLiteral("DROP ") + what);
        }
        tr.ddlObject = name;
        return;
    }
    if (verb == QLatin1String("TRUNCATE")) {
        const QString name = objectName(L, i);
        // SQLite has no TRUNCATE; a DELETE without a condition empties the table.
        tr.ddl.push_back(QStringLiteral("DELETE FROM ") + quoteName(name));
        tr.ddlObject = name;
        return;
    }
    if (verb == QLatin1String("ALTER") && what == QLatin1String("TABLE")) {
        const QString name = objectName(L, i);
        if (i < L.size() && isKw(L[i], "ADD") && i + 1 < L.size() && !isKw(L[i + 1], "CONSTRAINT") &&
            !isKw(L[i + 1], "PRIMARY") && !isKw(L[i + 1], "FOREIGN") && !isKw(L[i + 1], "UNIQUE")) {
            // ADD (col type, ...) or ADD col type: a temporary CREATE TABLE gives the column texts.
            std::vector<Node> cols;
            // ADD takes a list in parentheses or one column written bare; both become the children
            // of one group.
            if (L[i + 1].t == T::Group)
                cols = L[i + 1].kids;
            else
                cols.assign(L.begin() + i + 1, L.end());
            std::vector<Node> fake{ident("CREATE"), ident("TABLE"), raw(QString()),
                                   Node{T::Group, {}, {}, cols}};
            // Completes the made-up statement to CREATE TABLE owner . table ( columns ), the token
            // shape createTable reads from position 2 on.
            fake[2] = Node{T::Ident, name.section(u'.', 0, 0), name.section(u'.', 0, 0), {}};
            fake.insert(fake.begin() + 3, Node{T::Op, ".", ".", {}});
            fake.insert(fake.begin() + 4, Node{T::Ident, name.section(u'.', 1), name.section(u'.', 1), {}});
            // A result of its own, so that what createTable records for the made-up table does not
            // reach the real statement.
            Translation tmp;
            Ctx sub{ctx.cat, &tmp, {}, ctx.link};
            createTable(fake, 2, sub);
            const QString created = tmp.ddl.front();
            // The first "(" opens the column list, since the table name before it is quoted;
            // taking two characters off the length drops it and the final ")".
            const int open = created.indexOf(u'(');
            const QString body = created.mid(open + 1, created.size() - open - 2);
            // Columns are joined by a comma and a blank, the numbers of a type by a comma alone,
            // so NUMBER(10,2) is not cut in two. That difference has to be kept in createTable.
            for (const QString& def : body.split(QStringLiteral(", "))) {
                if (def.startsWith(QLatin1String("CONSTRAINT")))
                    unsupported(QStringLiteral("ALTER TABLE ADD with a constraint"));
                // SQLite adds one column per statement, so a list becomes several.
                tr.ddl.push_back(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteName(name), def));
            }
            tr.ddlObject = name;
            tr.ddlCreatesObject = true;
            return;
        }
        unsupported(QStringLiteral("this ALTER TABLE"));
    }
    if (verb == QLatin1String("COMMENT") || verb == QLatin1String("GRANT") ||
        verb == QLatin1String("REVOKE") || verb == QLatin1String("ANALYZE")) {
        // These have no effect on the data a statement gives, and are accepted as done.
        tr.kind = StatementKind::NoOp;
        return;
    }
    unsupported(verb + u' ' + what);
}

// The heading Oracle gives an expression without alias: its text upper case, without blanks.
void headingText(const std::vector<Node>& nodes, QString& out) {
    // Appends the tokens without blanks: NVL(Preco, 0) gives NVL(PRECO,0), and CASE WHEN A = 1
    // THEN 2 END gives CASEWHENA=1THEN2END. It has to read the tree before names does, while binds
    // still have their names and SYSDATE is still a word.
    for (const Node& n : nodes) {
        switch (n.t) {
            case T::Group:
                out += u'(';
                headingText(n.kids, out);
                out += u')';
                break;
            case T::Case:
                headingText(n.kids, out);
                break;
            case T::Param:
                out += u':' + n.up;
                break;
            default:
                out += n.text.toUpper();
                break;
        }
    }
}

// Select-list expressions without alias get Oracle's heading as their name ("NVL(PRECO,0)"), so that
// the translated text does not leak into the column names.
// What an expression gives, when its outermost form tells (for result columns of a query with no rows).
std::pair<char, int> expressionKind(const std::vector<Node>& item) {
    // The result is a letter, T for text, N for number, D for date or 0 when it cannot be told,
    // with the length of a text or 0. A name at the end is an alias unless an operator or a dot
    // stands before it: "A B" ends in an alias, "T.B" does not.
    size_t n = item.size();
    if (n >= 2 && (item[n - 1].t == T::QIdent || item[n - 1].t == T::Ident) && item[n - 2].t != T::Op)
        --n;  // alias
    if (n >= 2 && isKw(item[n - 1], "AS")) --n;
    if (n == 0) return {0, 0};
    // Concatenation yields a text whatever its pieces are.
    for (size_t k = 0; k < n; ++k)
        if (isOp(item[k], "||")) return {'T', 0};
    const Node& f = item[0];
    if (n == 1 && f.t == T::Str)
        return {'T', int(f.text.size()) - 2 - int(f.text.count(QLatin1String("''")))};
    if (n == 1 && f.t == T::Num) return {'N', 0};
    if (n == 1 && f.t == T::Ident) {
        if (f.up == QLatin1String("SYSDATE") || f.up == QLatin1String("SYSTIMESTAMP")) return {'D', 0};
        if (f.up == QLatin1String("USER")) return {'T', 30};
        if (f.up == QLatin1String("UID") || f.up == QLatin1String("ROWNUM")) return {'N', 0};
    }
    if (n == 2 && f.t == T::Ident && item[1].t == T::Group) {
        static const QSet<QString> texts = {"TO_CHAR", "SUBSTR", "UPPER",   "LOWER", "INITCAP",    "TRIM",
                                            "LTRIM",   "RTRIM",  "REPLACE", "CHR",   "SYS_CONTEXT", "WM_CONCAT"};
        static const QSet<QString> numbers = {
            "COUNT", "SUM",  "AVG",   "TO_NUMBER", "LENGTH", "INSTR",          "ABS",
            "MOD",   "SIGN", "FLOOR", "CEIL",      "POWER",  "MONTHS_BETWEEN", "ASCII"};
        static const QSet<QString> dates = {"TO_DATE", "ADD_MONTHS", "LAST_DAY"};
        if (f.up == QLatin1String("LPAD") || f.up == QLatin1String("RPAD")) {
            const auto& args = item[1].kids;
            // LPAD(x, n ...): a text of n characters.
            for (size_t k = 0; k + 1 < args.size(); ++k)
                if (isOp(args[k], ",")) return {'T', args[k + 1].t == T::Num ? args[k + 1].text.toInt() : 0};
            return {'T', 0};
        }
        if (texts.contains(f.up)) return {'T', 0};
        if (numbers.contains(f.up)) return {'N', 0};
        if (dates.contains(f.up)) return {'D', 0};
    }
    return {0, 0};
}

void nameExpressionColumns(std::vector<Node>& L, Translation& tr) {
    if (L.empty() || !isKw(L[0], "SELECT")) return;
    const size_t from = findKw(L, "FROM");
    size_t start = 1;
    while (start < from && (isKw(L[start], "DISTINCT") || isKw(L[start], "UNIQUE") || isKw(L[start], "ALL")))
        ++start;
    std::vector<std::pair<size_t, size_t>> items;
    // The FROM closes the last item, or the end of the list when there is none. The items are
    // half-open ranges into L.
    for (size_t i = start, s = start; i <= from; ++i)
        if (i == from || isOp(L[i], ",")) {
            items.push_back({s, i});
            s = i + 1;
        }
    bool star = false;
    for (const auto& [b, e] : items)
        if (e > b && isOp(L[e - 1], "*")) star = true;
    // A star stands for a number of columns not known here, so kinds counted by item would no
    // longer fall on the right columns; none are given then.
    if (!star)
        for (const auto& [b, e] : items)
            tr.itemKinds.push_back(expressionKind(std::vector<Node>(L.begin() + b, L.begin() + e)));
    // From the last item backwards, so that the positions of earlier ones stay valid.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto [b, e] = *it;
        if (e <= b) continue;
        const size_t n = e - b;
        const Node& last = L[e - 1];
        // Names and dots in turn, beginning and ending with a name: A, T.A, T.*. Such an item
        // already has the column's own name.
        auto plainColumn = [&] {
            for (size_t k = b; k < e; ++k) {
                const bool name = L[k].t == T::Ident || L[k].t == T::QIdent || isOp(L[k], "*");
                if ((k - b) % 2 == 0 ? !name : !isOp(L[k], ".")) return false;
            }
            return n % 2 == 1;
        };
        static const QSet<QString> pseudo = {"SYSDATE", "SYSTIMESTAMP", "CURRENT_DATE",   "USER",
                                             "UID",     "ROWNUM",       "SESSIONTIMEZONE"};
        // SYSDATE alone looks like a column, but names will turn it into a function call, whose
        // text would become the heading.
        if (plainColumn() && !(n == 1 && pseudo.contains(L[b].up))) continue;
        // A name at the end that follows no operator is an alias: "NVL(A, 0) X" has one, "A + B"
        // has not.
        const bool hasAlias =
            n >= 2 && L[e - 2].t != T::Op &&
            ((last.t == T::Ident && !boundaryWords().contains(last.up) && !clauseWords().contains(last.up)) ||
             last.t == T::QIdent);
        if (hasAlias) continue;
        QString heading;
        headingText(std::vector<Node>(L.begin() + b, L.begin() + e), heading);
        // A heading with a double quote cannot be put between quotes as it is, and one beyond 128
        // characters is not used; such a column stays unnamed.
        if (heading.contains(u'"') || heading.size() > 128) continue;
        // Added as if the statement had written the alias itself, so the later passes treat it as
        // one.
        L.insert(L.begin() + e, Node{T::QIdent, u'"' + heading + u'"', heading, {}});
    }
}

// Oracle compares a DATE with a text by converting the text under the session's date format (an implicit
// TO_DATE): texts (literals and binds) compared with a DATE column or a date-valued expression go through
// ora_nls_date, which leaves dates, stored ISO texts and Null as they are and raises ORA-01861 & co.
struct DateScope {
    // Not owned; it gives the kinds of the columns, kept for each column name by table.
    const Catalog* cat;
    QSet<QString> tables;  // the tables and views the statement reads or writes
};

void collectTables(const std::vector<Node>& L, const Catalog* cat, QSet<QString>& out) {
    // Has to run after names, which wrote each table as one quoted raw text; that form is what is
    // looked for. Tables of subqueries are included, so one set serves the whole statement.
    for (const Node& n : L) {
        if (n.t == T::Group || n.t == T::Case)
            collectTables(n.kids, cat, out);
        else if (n.t == T::Raw && n.text.size() > 2 && n.text.startsWith(u'"') && n.text.endsWith(u'"')) {
            const QString name = n.text.mid(1, n.text.size() - 2);
            if (cat->objects.contains(name)) out.insert(name);
        }
    }
}

bool isComparison(const Node& n) {
    if (n.t != T::Op) return false;
    return n.text == QLatin1String("=") || n.text == QLatin1String("<>") || n.text == QLatin1String("!=") ||
           n.text == QLatin1String("<") || n.text == QLatin1String("<=") || n.text == QLatin1String(">") ||
           n.text == QLatin1String(">=");
}

// A name chain (a, t.a, s.t.a) that ends at e - 1 (an outer-join mark after it is left out by the caller).
size_t chainStart(const std::vector<Node>& L, size_t last) {
    // From the last name of S.T.A it steps back over a dot and a name at a time, to S.
    size_t b = last;
    while (b >= 2 && isOp(L[b - 1], ".") && (L[b - 2].t == T::Ident || L[b - 2].t == T::QIdent)) b -= 2;
    return b;
}

// The qualifier is not looked at: among the statement's tables that have a column of this name,
// all must hold a date in it. If CREATED is a date in A and a text in B, a statement that uses
// both gets no conversion.
bool isDateColumn(const DateScope& sc, const QString& column) {
    const auto it = sc.cat->columnIsDate.constFind(column);
    if (it == sc.cat->columnIsDate.constEnd()) return false;
    bool date = false;
    for (auto t = it->constBegin(); t != it->constEnd(); ++t) {
        if (!sc.tables.contains(t.key())) continue;
        if (!t.value()) return false;  // the same name holds something else in another table: leave it
        date = true;
    }
    return date;
}

// Declared early, since it and firstArgIsDate call each other for nested calls such as
// TRUNC(NVL(D, SYSDATE)).
bool isDateOperand(const DateScope& sc, const std::vector<Node>& L, size_t b, size_t e);

// The first argument of a call's parenthesis.
bool firstArgIsDate(const DateScope& sc, const std::vector<Node>& args) {
    size_t e = 0;
    while (e < args.size() && !isOp(args[e], ",")) ++e;
    return isDateOperand(sc, args, 0, e);
}

// [b, e) is one operand whose value is a date.
bool isDateOperand(const DateScope& sc, const std::vector<Node>& L, size_t b, size_t e) {
    // An outer-join mark does not change what the operand is.
    if (e > b && isOuterMark(L[e - 1])) --e;
    if (e <= b) return false;
    // SYSDATE has been rewritten by names, so it is known by its new text. A DATE '...' literal is
    // raw text in the stored form already and needs no conversion.
    if (e - b == 1 && L[b].t == T::Raw) return L[b].text == QLatin1String("ora_sysdate()");
    if (e - b == 1 && L[b].t == T::Group) return isDateOperand(sc, L[b].kids, 0, L[b].kids.size());
    if (e - b == 2 && L[b].t == T::Ident && L[b + 1].t == T::Group) {
        const QString& f = L[b].up;
        if (f == QLatin1String("TO_DATE") || f == QLatin1String("ADD_MONTHS") ||
            f == QLatin1String("LAST_DAY") || f == QLatin1String("NEXT_DAY"))
            return true;
        // These give back the kind of their first argument: TRUNC(D) is a date when D is one.
        if (f == QLatin1String("TRUNC") || f == QLatin1String("ROUND") || f == QLatin1String("NVL") ||
            f == QLatin1String("GREATEST") || f == QLatin1String("LEAST"))
            return firstArgIsDate(sc, L[b + 1].kids);
        return false;
    }
    // The name chain must fill the whole range; otherwise the last name is just the end of
    // something longer.
    if ((L[e - 1].t == T::Ident || L[e - 1].t == T::QIdent) && chainStart(L, e - 1) == b)
        return isDateColumn(sc, L[e - 1].up);
    return false;
}

// A text the conversion applies to: a literal or a bind.
bool isTextArg(const Node& n) {
    // Binds are raw texts by now, known by the "?" that paramRef put first.
    return n.t == T::Str || (n.t == T::Raw && n.text.startsWith(u'?'));
}

// The function name and its parenthesis are put into one Case node, which is written as
// ora_nls_date(...). One node replaces one node, so the positions the caller holds stay valid.
void wrapDate(Node& n) {
    Node call{T::Group, {}, {}, {}};
    call.kids.push_back(std::move(n));
    n = Node{T::Case, {}, {}, {ident(QStringLiteral("ora_nls_date")), std::move(call)}};
}

// Where the operand ending at `last` starts, or npos when it is not a whole simple operand.
size_t operandBefore(const std::vector<Node>& L, size_t last) {
    size_t e = last;
    if (isOuterMark(L[e])) {
        if (e == 0) return size_t(-1);
        --e;
    }
    size_t b = e;
    // A parenthesis with a name before it is a call and begins at that name; with a keyword before
    // it, as in AND (D), it stands for itself.
    if (L[e].t == T::Group && e > 0 && L[e - 1].t == T::Ident && !clauseWords().contains(L[e - 1].up) &&
        !boundaryWords().contains(L[e - 1].up))
        b = e - 1;
    else if (L[e].t == T::Ident || L[e].t == T::QIdent)
        b = chainStart(L, e);
    // An operator further left means the operand goes on, as in "A + D = '...'", and its kind
    // cannot be told from this piece.
    if (b > 0 && L[b - 1].t == T::Op && !isOp(L[b - 1], ","))
        return size_t(-1);  // part of a larger expression
    return b;
}

// Where the operand starting at `first` ends (exclusive), or npos when it is not a whole simple operand.
size_t operandAfter(const std::vector<Node>& L, size_t first) {
    // Mirrors operandBefore to the right: a call, a name chain or a single token, with a (+) after
    // it. A following comma or comparison may end it; another operator makes it part of a larger
    // expression.
    if (first >= L.size()) return size_t(-1);
    size_t e = first + 1;
    if (L[first].t == T::Ident && e < L.size() && L[e].t == T::Group && !isOuterMark(L[e])) {
        ++e;
    } else if (L[first].t == T::Ident || L[first].t == T::QIdent) {
        while (e + 1 < L.size() && isOp(L[e], ".") && (L[e + 1].t == T::Ident || L[e + 1].t == T::QIdent))
            e += 2;
    }
    if (e < L.size() && isOuterMark(L[e])) ++e;
    if (e < L.size() && L[e].t == T::Op && !isOp(L[e], ",") && !isComparison(L[e])) return size_t(-1);
    return e;
}

void dateComparisons(std::vector<Node>& L, const DateScope& sc) {
    for (Node& n : L)
        if (n.t == T::Group || n.t == T::Case) dateComparisons(n.kids, sc);
    const size_t npos = size_t(-1);
    // NVL(date, text): the result is a date, so the text converts too.
    for (size_t i = 0; i + 1 < L.size(); ++i) {
        if (!(isKw(L[i], "NVL") || isKw(L[i], "COALESCE")) || L[i + 1].t != T::Group) continue;
        // The first argument decides; the later ones are converted when they are a single text or
        // bind between commas.
        auto& args = L[i + 1].kids;
        if (!firstArgIsDate(sc, args)) continue;
        for (size_t k = 1; k < args.size(); ++k)
            if (isTextArg(args[k]) && isOp(args[k - 1], ",") &&
                (k + 1 == args.size() || isOp(args[k + 1], ",")))
                wrapDate(args[k]);
    }
    // Starts at 1 and stops before the last token, so there is a neighbour on both sides to read.
    for (size_t i = 1; i + 1 < L.size(); ++i) {
        if (isComparison(L[i])) {
            // D = '31/01/2024' becomes D = ora_nls_date('31/01/2024'), and the same with the sides
            // exchanged. The "=" of UPDATE ... SET passes through here as well, where Oracle
            // converts a text given to a date column in the same way.
            const size_t lb = operandBefore(L, i - 1);
            const size_t re = operandAfter(L, i + 1);
            if (lb == npos || re == npos) continue;
            if (re == i + 2 && isTextArg(L[i + 1]) && isDateOperand(sc, L, lb, i))
                wrapDate(L[i + 1]);
            else if (lb == i - 1 && isTextArg(L[i - 1]) && isDateOperand(sc, L, i + 1, re))
                wrapDate(L[i - 1]);
            continue;
        }
        const bool between = isKw(L[i], "BETWEEN");
        // A subquery after IN is left out: its values come from columns and not from texts in the
        // statement.
        const bool in = isKw(L[i], "IN") && L[i + 1].t == T::Group && !L[i + 1].kids.empty() &&
                        !isKw(L[i + 1].kids[0], "SELECT") && !isKw(L[i + 1].kids[0], "WITH");
        if (!between && !in) continue;
        size_t last = i - 1;
        // In D NOT IN (...) and D NOT BETWEEN ... the operand ends before the NOT.
        if (isKw(L[last], "NOT")) {
            if (last == 0) continue;
            --last;
        }
        const size_t lb = operandBefore(L, last);
        if (lb == npos) continue;
        const bool leftDate = isDateOperand(sc, L, lb, last + 1);
        if (in) {
            if (!leftDate) continue;
            auto& items = L[i + 1].kids;
            // Items that are one text or bind are converted; a longer expression in the list is
            // left as written.
            for (size_t k = 0; k < items.size(); ++k)
                if (isTextArg(items[k]) && (k == 0 || isOp(items[k - 1], ",")) &&
                    (k + 1 == items.size() || isOp(items[k + 1], ",")))
                    wrapDate(items[k]);
            continue;
        }
        // x BETWEEN lo AND hi
        const size_t loEnd = operandAfter(L, i + 1);
        if (loEnd == npos || loEnd >= L.size() || !isKw(L[loEnd], "AND")) continue;
        const size_t hiEnd = operandAfter(L, loEnd + 1);
        if (hiEnd == npos) continue;
        if (leftDate) {
            if (loEnd == i + 2 && isTextArg(L[i + 1])) wrapDate(L[i + 1]);
            if (hiEnd == loEnd + 2 && isTextArg(L[loEnd + 1])) wrapDate(L[loEnd + 1]);
        } else if (lb == last && isTextArg(L[lb]) &&
                   (isDateOperand(sc, L, i + 1, loEnd) || isDateOperand(sc, L, loEnd + 1, hiEnd))) {
            wrapDate(L[lb]);
        }
    }
}

// Oracle compares a number with a text by converting the text to a number under the session's numeric
// characters (an implicit TO_NUMBER; ORA-01722 when it is none). SQLite would compare them as unequal
// kinds, so the text side of such a comparison goes through ora_num: a literal, a bind (its type is
// known only when bound: numbers pass as they are) or a text expression. A text column compared with a
// number goes through ora_column_number, under which a row whose text is no number matches nothing.

char columnKindOf(const DateScope& sc, const QString& column) {
    // As for dates, the name is looked up in the statement's tables without regard to its
    // qualifier. Tables that disagree on the kind give 0, and the comparison is then left alone.
    const auto it = sc.cat->columnKind.constFind(column);
    if (it == sc.cat->columnKind.constEnd()) return 0;
    char kind = 0;
    for (auto t = it->constBegin(); t != it->constEnd(); ++t) {
        if (!sc.tables.contains(t.key())) continue;
        if (kind && kind != t.value()) return 0;  // the name means different things in the statement
        kind = t.value();
    }
    return kind;
}

// Arithmetic and || do not end an operand here, so the number pass compares whole expressions such
// as A + 1, where the date pass takes single values.
bool endsOperand(const Node& n) {
    return (n.t == T::Ident && (boundaryWords().contains(n.up) || clauseWords().contains(n.up))) ||
           isOp(n, ",") || isOp(n, "=>") || isComparison(n);
}

bool isArithmeticOp(const Node& n) {
    return n.t == T::Op && (n.text == QLatin1String("+") || n.text == QLatin1String("-") ||
                            n.text == QLatin1String("*") || n.text == QLatin1String("/"));
}

// [b, e) is a plain column: a, t.a or s.t.a.
bool isColumnChain(const std::vector<Node>& L, size_t b, size_t e) {
    // Names at even places and dots at odd ones, so the length is odd: T.A has three tokens. A (+)
    // at the end is not counted.
    if (e > b && isOuterMark(L[e - 1])) --e;
    if (e <= b || (e - b) % 2 == 0) return false;
    for (size_t k = b; k < e; ++k)
        if ((k - b) % 2 == 0 ? (L[k].t != T::Ident && L[k].t != T::QIdent) : !isOp(L[k], ".")) return false;
    return true;
}

char valueKind(const DateScope& sc, const std::vector<Node>& L, size_t b, size_t e);

std::vector<std::pair<size_t, size_t>> splitArgs(const std::vector<Node>& args) {
    // Gives each argument as a half-open range: "A, B" is [0, 1) and [2, 3). An empty list gives
    // one empty range, whose kind is unknown.
    std::vector<std::pair<size_t, size_t>> out;
    size_t s = 0;
    for (size_t k = 0; k <= args.size(); ++k)
        if (k == args.size() || isOp(args[k], ",")) {
            out.push_back({s, k});
            s = k + 1;
        }
    return out;
}

// What a function call gives: 'N', 'T', 'D', or 0 when it is not known.
char callKind(const DateScope& sc, const QString& name, const std::vector<Node>& args) {
    static const QSet<QString> texts = {"TO_CHAR", "SUBSTR", "UPPER", "LOWER", "INITCAP", "TRIM",     "LTRIM",
                                        "RTRIM",   "REPLACE", "CHR",  "LPAD",  "RPAD",    "CONCAT",   "TRANSLATE",
                                        "WM_CONCAT"};
    static const QSet<QString> numbers = {"TO_NUMBER", "COUNT", "SUM",   "AVG",  "LENGTH",         "INSTR",
                                          "ABS",       "MOD",   "SIGN",  "FLOOR", "CEIL",          "POWER",
                                          "SQRT",      "ASCII", "MONTHS_BETWEEN"};
    static const QSet<QString> dates = {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"};
    static const QSet<QString> likeFirst = {"NVL", "COALESCE", "GREATEST", "LEAST", "MAX", "MIN", "ROUND", "TRUNC"};
    if (texts.contains(name)) return 'T';
    if (numbers.contains(name)) return 'N';
    if (dates.contains(name)) return 'D';
    const auto parts = splitArgs(args);
    // An argument that is not there counts as unknown, so short calls need no test of their own.
    auto argKind = [&](size_t n) -> char {
        if (n >= parts.size()) return 0;
        return valueKind(sc, args, parts[n].first, parts[n].second);
    };
    // A bind gives these their kind: 'B', converted when compared with a number (NVL(:P, 0) = ID).
    if (likeFirst.contains(name)) {
        const char first = argKind(0);
        const bool rounding = name == QLatin1String("ROUND") || name == QLatin1String("TRUNC");
        // NVL(X, 0) with X unknown takes the kind of its second argument, here a number.
        if (first == 0 && (name == QLatin1String("NVL") || name == QLatin1String("COALESCE"))) return argKind(1);
        if (first == 'B' && rounding) return 0;  // of a number or of a date
        return first;
    }
    if (name == QLatin1String("DECODE")) return argKind(2);  // its first result's
    return 0;
}

// The kind of the value [b, e) gives: 'N', 'T', 'D', 'B' for a bind, 0 when it is not known.
char valueKind(const DateScope& sc, const std::vector<Node>& L, size_t b, size_t e) {
    if (e > b && isOuterMark(L[e - 1])) --e;
    while (b < e && (isOp(L[b], "-") || isOp(L[b], "+"))) ++b;
    // No value starts with * or / ("ROWNUM <= / 1"): not known, and no part to split it into.
    if (e <= b || isArithmeticOp(L[b])) return 0;
    bool arithmetic = false;
    for (size_t k = b; k < e; ++k) {
        // Tested before arithmetic: Oracle gives a text for a concatenation even when sums take
        // part in it.
        if (isOp(L[k], "||")) return 'T';
        if (isArithmeticOp(L[k])) arithmetic = true;
    }
    if (arithmetic) {
        // Numbers unless a date takes part (date +/- days, date - date).
        bool number = false;
        size_t s = b;
        for (size_t k = b; k <= e; ++k) {
            // Cuts at the arithmetic operators, while k > s leaves a sign with the value after it:
            // in A * -B the minus stands right at the start of its part. One part known to be a
            // number is enough: A + 1 is 'N' even if A is unknown, but a date or a text among the
            // parts makes the whole unknown.
            if (k < e && !(isArithmeticOp(L[k]) && k > s)) continue;
            const char part = valueKind(sc, L, s, k);
            if (part == 'D' || part == 'T') return 0;
            number |= part == 'N';
            s = k + 1;
        }
        return number ? 'N' : 0;
    }
    const Node& f = L[b];
    if (e - b == 1) {
        switch (f.t) {
            case T::Num:
                return 'N';
            case T::Str:
                return 'T';
            case T::Raw:
                if (f.text.startsWith(u'?')) return 'B';
                if (f.text == QLatin1String("ora_sysdate()")) return 'D';
                return 0;
            case T::Case:
                return !f.kids.empty() && isKw(f.kids[0], "ora_nls_date") ? 'D' : 0;
            case T::Group:
                // A subquery's value is not looked into.
                if (!f.kids.empty() && (isKw(f.kids[0], "SELECT") || isKw(f.kids[0], "WITH"))) return 0;
                return valueKind(sc, f.kids, 0, f.kids.size());
            case T::Ident:
                if (f.up == QLatin1String("ROWNUM")) return 'N';
                return columnKindOf(sc, f.up);
            case T::QIdent:
                return columnKindOf(sc, f.up);
            default:
                return 0;
        }
    }
    // Exactly a name and its parenthesis: a call, judged by its name and arguments.
    if (e - b == 2 && f.t == T::Ident && L[b + 1].t == T::Group) return callKind(sc, f.up, L[b + 1].kids);
    if (isColumnChain(L, b, e)) return columnKindOf(sc, L[e - 1].up);
    return 0;
}

// Replaces [b, e) by fn( ... ), one node, as the date conversion does.
void wrapRange(std::vector<Node>& L, size_t b, size_t e, const char* fn) {
    // The range shrinks to one node, so what stands behind it moves to the left by e - b - 1
    // places; callers that go on behind it must correct their index.
    Node call{T::Group, {}, {}, {}};
    for (size_t k = b; k < e; ++k) call.kids.push_back(std::move(L[k]));
    Node wrapped{T::Case, {}, {}, {ident(QString::fromLatin1(fn)), std::move(call)}};
    L.erase(L.begin() + b, L.begin() + e);
    L.insert(L.begin() + b, std::move(wrapped));
}

// A text expression compared with binds, whose kinds are known only when bound: [b, e) becomes
// ora_num_if([b, e), bind, ...), a number when a bind holds one. A text column is left to compare as
// text (its affinity turns a number bound into a text), a (+) join is left readable.
bool wrapTextAgainstBinds(std::vector<Node>& L, size_t b, size_t e,
                          const std::vector<std::vector<Node>>& binds) {
    // A (+) must stay at the level where outerJoins looks for it; the text is then left as it is
    // and false tells the caller that nothing moved.
    for (size_t k = b; k < e; ++k)
        if (isOuterMark(L[k])) return false;
    Node call{T::Group, {}, {}, {}};
    for (size_t k = b; k < e; ++k) call.kids.push_back(std::move(L[k]));
    // The binds are copied, so each appears twice in the text with the same number and needs no
    // further value: TO_CHAR(ID) = :A becomes ora_num_if(TO_CHAR(ID), ?1) = ?1.
    for (const auto& bind : binds) {
        call.kids.push_back(Node{T::Op, ",", ",", {}});
        for (const Node& n : bind) call.kids.push_back(n);
    }
    Node wrapped{T::Case, {}, {}, {ident(QStringLiteral("ora_num_if")), std::move(call)}};
    L.erase(L.begin() + b, L.begin() + e);
    L.insert(L.begin() + b, std::move(wrapped));
    return true;
}

bool isTextExpression(const std::vector<Node>& L, size_t b, size_t e, char kind) {
    return kind == 'T' && !isColumnChain(L, b, e);
}

// The conversion a side of kind `kind` needs against a number (nullptr: none).
const char* toNumberFunction(const std::vector<Node>& L, size_t b, size_t e, char kind) {
    for (size_t k = b; k < e; ++k)
        if (isOuterMark(L[k])) return nullptr;  // the (+) join must stay readable
    if (kind == 'B') return "ora_num";
    if (kind != 'T') return nullptr;
    return isColumnChain(L, b, e) ? "ora_column_number" : "ora_num";
}

void numberComparisons(std::vector<Node>& L, const DateScope& sc, bool statementLevel) {
    for (Node& n : L)
        if (n.t == T::Group || n.t == T::Case) numberComparisons(n.kids, sc, false);
    // UPDATE ... SET col = value: an assignment, whose left side is never converted.
    size_t setBegin = size_t(-1), setEnd = size_t(-1);
    // Without an UPDATE both limits stay at the largest value, so the test i > setBegin below
    // fails for each position.
    if (statementLevel && !L.empty() && isKw(L[0], "UPDATE")) {
        setBegin = findKw(L, "SET");
        setEnd = findKw(L, "WHERE", setBegin);
    }
    // Walks back from the operator to the nearest word or mark that ends an operand. If one stands
    // right before the operator, the result lies past last, which the caller takes as no operand.
    auto leftStart = [&L](size_t last) {
        size_t b = last + 1;
        while (b > 0 && !endsOperand(L[b - 1])) --b;
        return b;
    };
    auto rightEnd = [&L](size_t first) {
        size_t e = first;
        while (e < L.size() && !endsOperand(L[e])) ++e;
        return e;
    };
    for (size_t i = 1; i + 1 < L.size(); ++i) {
        if (isComparison(L[i])) {
            const size_t lb = leftStart(i - 1), re = rightEnd(i + 1);
            if (lb >= i || re <= i + 1) continue;
            const char kl = valueKind(sc, L, lb, i), kr = valueKind(sc, L, i + 1, re);
            const bool assignment = i > setBegin && i < setEnd;
            // N = '5' becomes N = ora_num('5'). The right side lies behind i, so the index needs
            // no correction, and the same holds in UPDATE ... SET, where the value given to a
            // number column is converted.
            if (kl == 'N') {
                if (const char* fn = toNumberFunction(L, i + 1, re, kr)) wrapRange(L, i + 1, re, fn);
            } else if (kr == 'N' && !assignment) {
                if (const char* fn = toNumberFunction(L, lb, i, kl)) {
                    wrapRange(L, lb, i, fn);
                    // The left side is one node at lb now, so the operator stands at lb + 1: for
                    // T.C = 5 it moves from 3 to 1.
                    i = lb + 1;
                }
            } else if (kr == 'B' && isTextExpression(L, lb, i, kl) && !assignment) {
                if (wrapTextAgainstBinds(L, lb, i, {std::vector<Node>(L.begin() + i + 1, L.begin() + re)}))
                    i = lb + 1;
            } else if (kl == 'B' && isTextExpression(L, i + 1, re, kr)) {
                // The right side is wrapped, with the bind of the left copied into it; positions
                // up to i do not change.
                wrapTextAgainstBinds(L, i + 1, re, {std::vector<Node>(L.begin() + lb, L.begin() + i)});
            }
            continue;
        }
        const bool between = isKw(L[i], "BETWEEN");
        const bool in = isKw(L[i], "IN") && L[i + 1].t == T::Group && !L[i + 1].kids.empty() &&
                        !isKw(L[i + 1].kids[0], "SELECT") && !isKw(L[i + 1].kids[0], "WITH");
        if (!between && !in) continue;
        size_t last = i - 1;
        if (isKw(L[last], "NOT")) {
            if (last == 0) continue;
            --last;
        }
        const size_t lb = leftStart(last);
        if (lb > last) continue;
        const char kl = valueKind(sc, L, lb, last + 1);
        std::vector<std::pair<size_t, size_t>> items;  // in the IN list, or lo and hi of BETWEEN
        // The items are ranges in holder: the IN list has tokens of its own, while the limits of a
        // BETWEEN lie in L itself.
        std::vector<Node>* holder = &L;
        if (in) {
            holder = &L[i + 1].kids;
            items = splitArgs(*holder);
        } else {
            const size_t loEnd = rightEnd(i + 1);
            // Without an AND right after a lower limit this is no complete BETWEEN, and it is left
            // for the database to report.
            if (loEnd >= L.size() || !isKw(L[loEnd], "AND") || loEnd == i + 1) continue;
            const size_t hiEnd = rightEnd(loEnd + 1);
            if (hiEnd == loEnd + 1) continue;
            items = {{i + 1, loEnd}, {loEnd + 1, hiEnd}};
        }
        if (kl == 'N') {
            // From the last item back, so that the earlier positions hold.
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                const char k = valueKind(sc, *holder, it->first, it->second);
                if (const char* fn = toNumberFunction(*holder, it->first, it->second, k))
                    wrapRange(*holder, it->first, it->second, fn);
            }
            continue;
        }
        // The left side is not known to be a number, so the items decide: one number among them
        // has the left side converted.
        bool numberItem = false;
        std::vector<std::vector<Node>> bindItems;
        for (const auto& [b, e] : items) {
            const char k = valueKind(sc, *holder, b, e);
            numberItem |= k == 'N';
            if (k == 'B') bindItems.emplace_back(holder->begin() + b, holder->begin() + e);
        }
        if (!numberItem) {
            // TO_CHAR(ID) IN (:A, :B): a number among the binds makes the comparison numeric.
            if (!bindItems.empty() && isTextExpression(L, lb, last + 1, kl) &&
                wrapTextAgainstBinds(L, lb, last + 1, bindItems))
                i = lb + (i - last);
            continue;
        }
        if (const char* fn = toNumberFunction(L, lb, last + 1, kl)) {
            wrapRange(L, lb, last + 1, fn);
            i = lb + (i - last);
        }
    }
}

// Operands missing around an operator or after a keyword that needs one ("ROWNUM <= / 1", "WHERE",
// "a, FROM", "DECODE(x, )"): Oracle's ORA-00936, found before any rewriting could read past the gap.
// Only what is certainly broken is refused; anything else is left to the database, which reports it.
const QSet<QString>& reservedWords() {
    // Narrower than boundaryWords: words such as LEFT, ROWS or FIRST are not listed, so they may
    // stand as names and are not reported as a gap.
    static const QSet<QString> w = {"SELECT", "FROM",   "WHERE",  "AND",   "OR",       "NOT",    "ON",
                                    "BY",     "SET",    "WHEN",   "THEN",  "ELSE",     "END",    "IN",
                                    "IS",     "LIKE",   "BETWEEN", "VALUES", "HAVING", "DISTINCT", "UNIQUE",
                                    "ALL",    "ANY",    "EXISTS", "UNION", "MINUS",    "INTERSECT", "GROUP",
                                    "ORDER",  "PRIOR",  "INTO",   "AS",    "CASE",     "ASC",    "DESC"};
    return w;
}

// n can be the last token of an operand.
bool endsValue(const Node& n) {
    switch (n.t) {
        case T::Ident:
            // END closes a CASE, so an operator may follow it; the other listed words cannot end a
            // value.
            return !reservedWords().contains(n.up) || n.up == QLatin1String("END");
        case T::Op:
            return false;
        default:
            return true;
    }
}

// The operand starting at i is there (a sign before it included).
bool startsValue(const std::vector<Node>& L, size_t i) {
    while (i < L.size() && (isOp(L[i], "+") || isOp(L[i], "-"))) ++i;
    // NULL is not among the reserved words and so counts as a value, as "= NULL" or "THEN NULL"
    // needs.
    if (i >= L.size()) return false;
    const Node& n = L[i];
    if (n.t == T::Ident) return !reservedWords().contains(n.up);
    return n.t != T::Op;
}

[[noreturn]] void missingExpression() {
    fail(936, QStringLiteral("ORA-00936: missing expression"));
}

void checkOperands(const std::vector<Node>& L, bool inGroup) {
    // Walks the nested tree before any pass changes it. Each token is judged by its direct
    // neighbours alone: an operator by the values around it, a keyword by what follows.
    const size_t n = L.size();
    for (size_t i = 0; i < n; ++i) {
        const Node& t = L[i];
        const bool after = startsValue(L, i + 1);
        if (t.t == T::Group || t.t == T::Case) {
            // The plus inside (+) has no operand and would be reported as a gap.
            if (isOuterMark(t)) continue;
            // An empty parenthesis is only a call's ("SYS_GUID()").
            if (t.t == T::Group && t.kids.empty() && !(i > 0 && L[i - 1].t == T::Ident)) missingExpression();
            checkOperands(t.kids, t.t == T::Group);
            continue;
        }
        if (t.t == T::Op) {
            const QString& o = t.text;
            const bool comparison = isComparison(t);
            // A star is a product only after a value; in SELECT *, COUNT(*) and T.* it follows a
            // keyword, nothing or a dot, and is let through.
            if (comparison || o == QLatin1String("/") || o == QLatin1String("||") ||
                (o == QLatin1String("*") && i > 0 && endsValue(L[i - 1]))) {
                if (i == 0 || !endsValue(L[i - 1])) missingExpression();
                // a = ANY (...), a > ALL (...)
                const bool quantified = comparison && i + 1 < n && (isKw(L[i + 1], "ANY") || isKw(L[i + 1], "ALL"));
                if (!after && !quantified) missingExpression();
            } else if (o == QLatin1String("+") || o == QLatin1String("-")) {
                // Just the right side is required, since + and - may be signs.
                if (!after) missingExpression();
            } else if (o == QLatin1String(",")) {
                // A comma first in a parenthesis or after another comma leaves a gap before it;
                // the next test finds the gap behind it. CASE, DISTINCT and ALL may follow a comma
                // although they are reserved.
                if ((i == 0 && inGroup) || (i > 0 && isOp(L[i - 1], ","))) missingExpression();
                if (i + 1 == n || isOp(L[i + 1], ",") ||
                    (L[i + 1].t == T::Ident && reservedWords().contains(L[i + 1].up) &&
                     !isKw(L[i + 1], "CASE") && !isKw(L[i + 1], "DISTINCT") && !isKw(L[i + 1], "ALL")))
                    missingExpression();
            }
            continue;
        }
        if (t.t != T::Ident) continue;
        const QString& w = t.up;
        const bool next = i + 1 < n;
        if (w == QLatin1String("WHERE") || w == QLatin1String("AND") || w == QLatin1String("OR") ||
            w == QLatin1String("HAVING") || w == QLatin1String("WHEN")) {
            // The condition may also open with NOT, EXISTS or PRIOR, which are no values
            // themselves. The AND of a BETWEEN passes the same test, since its upper limit is a
            // value.
            if (!after && !(next && (isKw(L[i + 1], "NOT") || isKw(L[i + 1], "EXISTS") ||
                                     isKw(L[i + 1], "PRIOR"))))
                missingExpression();
        } else if (w == QLatin1String("NOT")) {
            if (!after && !(next && (isKw(L[i + 1], "EXISTS") || isKw(L[i + 1], "IN") || isKw(L[i + 1], "LIKE") ||
                                     isKw(L[i + 1], "BETWEEN") || isKw(L[i + 1], "NOT"))))
                missingExpression();
        } else if (w == QLatin1String("THEN") || w == QLatin1String("ELSE")) {
            if (!after) missingExpression();
        } else if (w == QLatin1String("SELECT") || w == QLatin1String("DISTINCT")) {
            if (!after && !(next && (isOp(L[i + 1], "*") || isKw(L[i + 1], "DISTINCT") ||
                                     isKw(L[i + 1], "UNIQUE") || isKw(L[i + 1], "ALL"))))
                missingExpression();
        } else if (w == QLatin1String("FROM")) {
            // A missing table has its own code, ORA-00903. The FROM of EXTRACT(YEAR FROM D)
            // passes, because a value follows it.
            if (!next || isOp(L[i + 1], ",") || (L[i + 1].t == T::Ident && reservedWords().contains(L[i + 1].up)))
                fail(903, QStringLiteral("ORA-00903: invalid table name"));
        }
    }
}

// The first word picks the way. Transaction, session and user commands are read from the flat
// tokens; DDL and LOCK are taken after nesting, and the rest goes through all the passes. tr is
// filled as the work goes on, so after a throw it may be half done and must not be used as a
// result.
Translation* translateInto(const QString& text, Translation* tr, const Catalog* cat, const QString& link) {
    std::vector<Node> toks = tokenize(text);
    while (!toks.empty() && isOp(toks.back(), ";")) toks.pop_back();
    if (toks.empty()) fail(900, QStringLiteral("ORA-00900: invalid SQL statement"));
    // One call translates one statement; a script has to be cut by splitScript first. A ";" inside
    // a literal is part of its token and is not met here.
    for (const auto& t : toks)
        if (isOp(t, ";")) fail(911, QStringLiteral("ORA-00911: invalid character"));
    const QString first = toks[0].up;
    Ctx ctx{cat, tr, {}, link, text};
    if (first == QLatin1String("COMMIT")) {
        tr->kind = StatementKind::Commit;
        return tr;
    }
    if (first == QLatin1String("ROLLBACK")) {
        size_t i = 1;
        if (i < toks.size() && isKw(toks[i], "WORK")) ++i;
        if (i < toks.size() && isKw(toks[i], "TO")) {
            ++i;
            if (i < toks.size() && isKw(toks[i], "SAVEPOINT")) ++i;
            // Exactly one token must be left, the savepoint's name.
            if (i + 1 != toks.size()) fail(900, QStringLiteral("ORA-00900: invalid SQL statement"));
            tr->kind = StatementKind::RollbackTo;
            tr->sessionName = toks[i].up;
            return tr;
        }
        tr->kind = StatementKind::Rollback;
        return tr;
    }
    if (first == QLatin1String("SAVEPOINT")) {
        if (toks.size() != 2) fail(900, QStringLiteral("ORA-00900: invalid SQL statement"));
        tr->kind = StatementKind::Savepoint;
        tr->sessionName = toks[1].up;
        return tr;
    }
    if (first == QLatin1String("SET")) {
        // SET ROLE ... / SET TRANSACTION ...: nothing to do on the stand-in.
        tr->kind = StatementKind::NoOp;
        return tr;
    }
    if (first == QLatin1String("ALTER") && toks.size() > 1 && isKw(toks[1], "SESSION")) {
        tr->kind = StatementKind::Session;
        // Token 3 is the setting and token 5 its value, freed of its quotes. Another form is still
        // a session statement, but leaves the name and the value unset.
        if (toks.size() >= 6 && isKw(toks[2], "SET") && isOp(toks[4], "=")) {
            tr->sessionName = toks[3].up;
            QString v = toks[5].text;
            if (toks[5].t == T::Str)
                v = v.mid(1, v.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            tr->sessionValue = v;
        }
        return tr;
    }
    if ((first == QLatin1String("CREATE") || first == QLatin1String("ALTER")) && toks.size() > 1 &&
        isKw(toks[1], "USER")) {
        // Only the password form; the messages never quote the statement, which holds the password.
        tr->holdsPassword = true;
        tr->kind = StatementKind::User;
        tr->userCreate = first == QLatin1String("CREATE");
        if (toks.size() < 3 || (toks[2].t != T::Ident && toks[2].t != T::QIdent))
            fail(1935, QStringLiteral("ORA-01935: missing user or role name"));
        if (toks.size() < 5 || !isKw(toks[3], "IDENTIFIED") || !isKw(toks[4], "BY"))
            unsupported(first + QStringLiteral(" USER other than IDENTIFIED BY a password"));
        if (toks.size() != 6 || (toks[5].t != T::Ident && toks[5].t != T::QIdent))
            fail(988, QStringLiteral("ORA-00988: missing or invalid password(s)"));
        tr->userName = toks[2].up;
        // An unquoted password is taken from text, since up would have turned it into capitals; a
        // quoted one from up, where the quotes are gone.
        tr->userPassword = toks[5].t == T::QIdent ? toks[5].up : toks[5].text;  // case kept, as Oracle does
        return tr;
    }
    size_t idx = 0;
    std::vector<Node> L = nest(toks, idx, 0);
    static const QSet<QString> ddlVerbs = {"CREATE",  "DROP",  "ALTER",  "TRUNCATE",
                                           "COMMENT", "GRANT", "REVOKE", "ANALYZE"};
    if (ddlVerbs.contains(first)) {
        translateDdl(L, ctx);
        return tr;
    }
    if (first == QLatin1String("LOCK")) {
        // LOCK TABLE t [, t2 ...] IN EXCLUSIVE MODE [NOWAIT]: the tables must exist; the lock is the
        // transaction.
        if (L.size() < 3 || !isKw(L[1], "TABLE")) fail(905, QStringLiteral("ORA-00905: missing keyword"));
        // Builds SELECT 1 FROM t1, t2, to be run with LIMIT 0: it reads no rows but fails when one
        // of the tables does not exist. Going through names gives the tables their schema and link
        // like those of a query.
        std::vector<Node> q{ident("SELECT"), Node{T::Num, "1", "1", {}}, ident("FROM")};
        size_t k = 2;
        for (;;) {
            if (k >= L.size()) fail(905, QStringLiteral("ORA-00905: missing keyword"));
            q.push_back(L[k++]);
            if (k + 1 < L.size() && isOp(L[k], ".")) {
                q.push_back(L[k]);
                q.push_back(L[k + 1]);
                k += 2;
            }
            if (k < L.size() && isOp(L[k], ",")) {
                q.push_back(L[k++]);
                continue;
            }
            break;
        }
        if (k >= L.size() || !isKw(L[k], "IN")) fail(969, QStringLiteral("ORA-00905: missing keyword"));
        names(q, ctx, true);
        tr->sql = emitAll(q) + QStringLiteral(" LIMIT 0");
        tr->kind = StatementKind::Lock;
        return tr;
    }
    if (first == QLatin1String("SELECT") || first == QLatin1String("WITH"))
        tr->kind = StatementKind::Query;
    else if (first == QLatin1String("INSERT"))
        tr->kind = StatementKind::Insert;
    else if (first == QLatin1String("UPDATE"))
        tr->kind = StatementKind::Update;
    else if (first == QLatin1String("DELETE"))
        tr->kind = StatementKind::Delete;
    else if (first == QLatin1String("MERGE"))
        unsupported(QStringLiteral("MERGE"));
    else if (first == QLatin1String("CALL") || first == QLatin1String("EXEC") ||
             first == QLatin1String("EXECUTE"))
        unsupported(first + QStringLiteral(" (write it as a BEGIN ... END; block)"));
    else
        fail(900, QStringLiteral("ORA-00900: invalid SQL statement"));

    checkOperands(L, false);
    // Oracle lets the FROM be left out and SQLite does not; names also relies on finding it at
    // position 1.
    if (tr->kind == StatementKind::Delete && L.size() > 1 && !isKw(L[1], "FROM"))
        L.insert(L.begin() + 1, ident("FROM"));
    // FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]
    for (size_t i = 0; i + 1 < L.size(); ++i) {
        if (isKw(L[i], "FOR") && isKw(L[i + 1], "UPDATE")) {
            // Everything from FOR on goes, with OF, NOWAIT or WAIT, since SQLite has no such
            // clause; the flag keeps the request for the caller.
            L.erase(L.begin() + i, L.end());
            tr->forUpdate = true;
            break;
        }
    }
    // Before names, because the headings are made from the words of the source and not from their
    // translation.
    if (tr->kind == StatementKind::Query) nameExpressionColumns(L, *tr);
    names(L, ctx, true);
    {
        // After names, which gives tables and binds the form looked for here, and before
        // arithmetic, which would melt the operands into raw text. A text that the date pass has
        // wrapped is no longer a literal or a bind to the number pass.
        DateScope sc{cat, {}};
        collectTables(L, cat, sc.tables);
        dateComparisons(L, sc);
        numberComparisons(L, sc, true);
    }
    structure(L);
    // Needs the limits that structure wrote, and column names still standing as tokens, which
    // arithmetic may turn into text.
    if (tr->kind == StatementKind::Query) keepSubqueryColumnsOnce(L);
    arithmetic(L);
    tr->sql = emitAll(L);
    return tr;
}

}  // namespace

std::shared_ptr<const Translation> Translator::translate(const QString& oracleSql, const QString& link) {
    // The separator is a control character, so a link and a text joined by it do not run into each
    // other; without a link the text itself is the key.
    const QString key = link.isEmpty() ? oracleSql : link + QChar(0x1f) + oracleSql;
    {
        // The lock covers the look-up and the insert but not the building, so a long translation
        // does not hold up other threads. Two threads may build the same statement at once; the
        // later insert replaces an equal result.
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) return *it;
    }
    auto t = build(oracleSql, link);
    // Returned without being stored, so the password does not stay in the cache as part of a key
    // or a result.
    if (t->holdsPassword) return t;
    std::lock_guard<std::mutex> lock(mutex_);
    // Past 20000 entries the whole cache is emptied rather than its oldest part. Callers hold
    // their translations by shared pointer, so those stay valid.
    if (cache_.size() > 20000) cache_.clear();
    cache_.insert(key, t);
    return t;
}

// The cached texts carry names and column kinds as the catalog had them, so the cache has to be
// emptied when the catalog changes. Translations already handed out are not affected.
void Translator::invalidate() {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.clear();
}

std::shared_ptr<const Translation> Translator::build(const QString& oracleSql, const QString& link) const {
    auto tr = std::make_shared<Translation>();
    try {
        translateInto(oracleSql, tr.get(), catalog_, link);
    } catch (const TranslateError& e) {
        // A fresh result, so nothing of the half-filled one reaches the caller. Errors come back
        // as an ordinary result and are cached like one, unless a password is involved.
        auto bad = std::make_shared<Translation>();
        bad->errorCode = e.code;
        bad->errorText = e.text;
        bad->holdsPassword = tr->holdsPassword;
        return bad;
    }
    return tr;
}

QStringList Translator::splitScript(const QString& text) {
    QStringList out;
    // Works line by line with a state that outlives the line: inside a block, a comment or a
    // string. A statement ends at a ";" that is the last code of its line; a block ends at a line
    // holding just "/", because its own lines end in ";" as well.
    const QStringList lines = text.split(u'\n');
    QString current;
    bool inBlock = false;
    bool inComment = false;
    bool inString = false;
    auto firstWords = [](const QString& s) {
        QString t = s.trimmed().toUpper();
        t.replace(u'\t', u' ');
        return t;
    };
    for (QString line : lines) {
        // Lets scripts with Windows line ends through, where the "\r" would otherwise be left at
        // the end of the line.
        if (line.endsWith(u'\r')) line.chop(1);
        if (!inString && !inComment && line.trimmed() == QLatin1String("/")) {
            // Outside a block the statement has usually been taken at its ";" already, so there is
            // nothing left to add here.
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
            inBlock = false;
            continue;
        }
        // The kind is decided on the line where a statement begins, and holds until it ends.
        if (current.trimmed().isEmpty() && !inString && !inComment) {
            const QString w = firstWords(line);
            if (w.startsWith(QLatin1String("BEGIN")) || w.startsWith(QLatin1String("DECLARE")) ||
                w.startsWith(QLatin1String("CREATE OR REPLACE PACKAGE")) ||
                w.startsWith(QLatin1String("CREATE OR REPLACE PROCEDURE")) ||
                w.startsWith(QLatin1String("CREATE OR REPLACE FUNCTION")) ||
                w.startsWith(QLatin1String("CREATE OR REPLACE TRIGGER")))
                inBlock = true;
        }
        // Track strings and comments so that a ";" inside them does not end anything.
        bool lineComment = false;
        // The position of the last character that is neither blank nor comment, or -1 for a line
        // without code. For "COMMIT; -- done" it is the ";", so the comment behind it does not
        // hide the end of the statement.
        int lastCode = -1;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (inComment) {
                if (c == u'*' && i + 1 < line.size() && line[i + 1] == u'/') inComment = false, ++i;
                continue;
            }
            if (inString) {
                // A doubled quote closes the string and opens it again at the next character, so
                // the state is right after it without a special case.
                if (c == u'\'') inString = false;
                lastCode = i;
                continue;
            }
            if (c == u'-' && i + 1 < line.size() && line[i + 1] == u'-') {
                lineComment = true;
                break;
            }
            if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'*') {
                inComment = true;
                ++i;
                continue;
            }
            if (c == u'\'') inString = true;
            if (!c.isSpace()) lastCode = i;
        }
        Q_UNUSED(lineComment);
        current += line;
        current += u'\n';
        // The text is open in no way and the line's code ends in ";": the statement is complete.
        // Inside a block the ";" is kept, as it belongs to the block.
        if (!inBlock && !inString && !inComment && lastCode >= 0 && line[lastCode] == u';') {
            QString stmt = current.trimmed();
            // Drop the statement's own ";" (the text may end with a comment after it).
            const int semi = stmt.lastIndexOf(u';');
            stmt = stmt.left(semi).trimmed();
            if (!stmt.isEmpty()) out << stmt;
            current.clear();
        }
    }
    // Skip a trailing part that is only comments.
    const QString rest = current.trimmed();
    // A last statement without ";" or "/" is still returned. Lines that are blank or begin with
    // "--" do not make a statement by themselves.
    if (!rest.isEmpty()) {
        bool onlyComments = true;
        for (const QString& l : rest.split(u'\n'))
            if (!l.trimmed().isEmpty() && !l.trimmed().startsWith(QLatin1String("--"))) onlyComments = false;
        if (!onlyComments) out << rest;
    }
    return out;
}

}  // namespace hostdb
