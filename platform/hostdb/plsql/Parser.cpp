// Parser of anonymous blocks: turns the tokens into the tree of Ast.h, resolving local names to slots
// and cutting embedded SQL out of the source with the block's names replaced by placeholders.

#include <QHash>

#include "platform/hostdb/Routines.h"
#include "platform/hostdb/plsql/Ast.h"
#include "platform/hostdb/plsql/Errors.h"
#include "platform/hostdb/plsql/Lexer.h"
#include "platform/hostdb/plsql/Predefined.h"

namespace hostdb::plsql {

namespace {

// One parser serves one source text. A single cursor, p_, walks the token vector: statements are
// parsed by recursive descent, while an expression or embedded SQL is first delimited by scanning
// ahead and then turned into a node or rewritten as text. Names are resolved during that same
// pass, so a name must be declared before the tokens that use it are reached. The first error
// throws and ends the parse, which is why the counters and scopes are not restored on that path.
class Parser {
  public:
    // Keeps references to both arguments, so the text and the Program must outlive the parser. The
    // text is needed after tokenizing because embedded SQL and expression sources are cut out of
    // it by token position.
    Parser(const QString& src, Program& prog) : src_(src), t_(tokenize(src)), prog_(prog) {}

    // Accepts exactly one block. The first word is checked here because parseBlock treats DECLARE
    // as optional and would report a missing BEGIN only later; anything left after the closing
    // semicolon is a syntax error.
    std::shared_ptr<Block> parseRoot() {
        if (!cur().isWord("BEGIN") && !cur().isWord("DECLARE")) throw syntax(cur());
        auto block = parseBlock();
        if (cur().kind != TokenKind::End) throw syntax(cur());
        return block;
    }

  private:
    const QString& src_;
    // Treated as never empty and closed by an End token: cur() reads index 0 unchecked, next()
    // stops on the last element, and the scanning loops stop at End.
    std::vector<Token> t_;
    size_t p_ = 0;
    Program& prog_;
    // One table of name to slot per open block or FOR loop, innermost last. It is empty until
    // parseBlock opens the first scope, and declare() needs at least one. Closing a scope drops
    // the names only; the slots stay in prog_.vars because the tree refers to them by index.
    std::vector<QHash<QString, int>> scopes_;
    int loops_ = 0;  // loops around the statement being parsed (EXIT must be inside one)
    int depth_ = 0;  // blocks, statements and calls being parsed around the current token

    // The parser recurses at each nested block, statement and call: past this depth the block is
    // refused, as Oracle refuses a program too large to compile, before the stack runs out.
    static constexpr int kMaxDepth = 200;
    // Guard held for the duration of one parseStatement or parseArgs call. With the limit at 200,
    // the 200th level is accepted and the 201st throws.
    struct Nested {
        explicit Nested(Parser& p) : parser(p) {
            if (++parser.depth_ > kMaxDepth) {
                const Token& t = parser.cur();
                // The destructor does not run for an object whose constructor throws, so the
                // increment is taken back by hand before the throw.
                --parser.depth_;
                throw compileError(t.line, t.col,
                                   QStringLiteral("PLS-00123: program too large (nesting deeper than %1)")
                                       .arg(kMaxDepth));
            }
        }
        ~Nested() { --parser.depth_; }
        Parser& parser;
    };

    const Token& cur() const { return t_[p_]; }
    // Lookahead by absolute index, clamped to the last token, so peeking one or two tokens past
    // the cursor near the end of the text yields that last token instead of reading out of range.
    const Token& at(size_t i) const { return t_[std::min(i, t_.size() - 1)]; }
    // Stays on the last token once there. Code that does p_ += 2 directly skips this guard, and
    // may do so only after checking that at(p_ + 1) is a real word or operator, which leaves at
    // least the End token behind it.
    void next() {
        if (p_ + 1 < t_.size()) ++p_;
    }

    // Spells a token for an error message. The quotes of a string and the colon of a bind are put
    // back because the token text does not hold them.
    static QString symbolOf(const Token& t) {
        switch (t.kind) {
            case TokenKind::End:
                return QStringLiteral("end-of-file");
            case TokenKind::String:
                return QLatin1Char('\'') + t.text + QLatin1Char('\'');
            case TokenKind::Bind:
                return QLatin1Char(':') + t.text;
            default:
                return t.text;
        }
    }
    // Builds the error without throwing it; callers write throw syntax(...), so the end of the
    // path is visible where it happens.
    rtl::EDBEngineError syntax(const Token& t) const { return syntaxError(t.line, t.col, symbolOf(t)); }

    void expectWord(const char* w) {
        if (!cur().isWord(w)) throw syntax(cur());
        next();
    }
    void expectOp(const char* o) {
        if (!cur().isOp(o)) throw syntax(cur());
        next();
    }

    // ---- names -------------------------------------------------------------------------------------

    int lookup(const QString& name) const {
        // Innermost scope first, so a local hides one of the same name in an enclosing block. The
        // result is a slot in prog_.vars, or -1 when no open scope knows the name.
        for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
            auto f = it->constFind(name);
            if (f != it->constEnd()) return *f;
        }
        return -1;
    }
    // Appends the variable and enters its name in the innermost scope. A slot is the index in
    // prog_.vars and is not reused: with three variables there already, the next gets slot 3 even
    // if the earlier ones are out of scope. The insert replaces an existing entry, so a caller
    // that forbids duplicates must check first, as parseDeclaration does.
    int declare(const QString& name, VarKind kind, int maxLength, bool constant) {
        prog_.vars.push_back(VarInfo{name, kind, maxLength, constant});
        const int slot = int(prog_.vars.size()) - 1;
        scopes_.back().insert(name, slot);
        return slot;
    }
    // Accepts the -1 of a failed lookup and answers false, so callers can pass the result of
    // lookup() on without a check.
    bool isRecord(int slot) const { return slot >= 0 && prog_.vars[size_t(slot)].kind == VarKind::Record; }

    // ---- blocks ------------------------------------------------------------------------------------

    std::shared_ptr<Block> parseBlock() {
        auto block = std::make_shared<Block>();
        scopes_.emplace_back();
        if (cur().isWord("DECLARE")) {
            next();
            while (!cur().isWord("BEGIN")) {
                if (cur().kind == TokenKind::End) throw syntax(cur());
                parseDeclaration(*block);
            }
        }
        expectWord("BEGIN");
        block->body = parseStatements();
        if (block->body.empty()) throw syntax(cur());
        if (cur().isWord("EXCEPTION")) {
            next();
            if (!cur().isWord("WHEN")) throw syntax(cur());
            while (cur().isWord("WHEN")) block->handlers.push_back(parseHandler());
        }
        expectWord("END");
        if (cur().kind == TokenKind::Ident && !cur().isWord("END")) next();  // END label
        expectOp(";");
        scopes_.pop_back();
        return block;
    }

    // Parses WHEN name [OR name ...] THEN statements. Each name is turned into its numeric code
    // now, with 0 meaning unknown, so an undeclared exception fails the whole block before it
    // runs. The statement list ends at the next WHEN or at END, which stays unread for parseBlock.
    Handler parseHandler() {
        expectWord("WHEN");
        Handler h;
        for (;;) {
            const Token& name = cur();
            if (name.kind != TokenKind::Ident) throw syntax(name);
            if (name.text == QLatin1String("OTHERS")) {
                h.others = true;
            } else {
                const int code = predefinedExceptionCode(name.text);
                if (code == 0)
                    throw compileError(
                        name.line, name.col,
                        QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name.text));
                h.codes.push_back(code);
            }
            next();
            if (!cur().isWord("OR")) break;
            next();
        }
        expectWord("THEN");
        h.body = parseStatements();
        if (h.body.empty()) throw syntax(cur());
        return h;
    }

    // Parses one declaration up to its semicolon. The name becomes visible only at the end, after
    // its initializer has been parsed: in a nested block, X NUMBER := X + 1 therefore reads the X
    // of the enclosing block, not itself.
    void parseDeclaration(Block& block) {
        const Token nameTok = cur();
        if (nameTok.kind != TokenKind::Ident) throw syntax(nameTok);
        static const char* const notSupported[] = {"CURSOR", "TYPE",      "SUBTYPE",
                                                   "PRAGMA", "PROCEDURE", "FUNCTION"};
        for (const char* w : notSupported)
            if (nameTok.isWord(w))
                throw unsupported(nameTok.line, nameTok.col, QString::fromLatin1(w) + " declaration");
        next();
        bool constant = false;
        if (cur().isWord("CONSTANT")) {
            constant = true;
            next();
        }
        VarKind kind = VarKind::Any;
        int maxLength = 0;
        parseType(kind, maxLength);
        if (cur().isWord("NOT")) {
            next();
            expectWord("NULL");
        }
        ExprP init;
        if (cur().isOp(":=") || cur().isWord("DEFAULT")) {
            next();
            init = parseExpr({";"}, false);
        } else if (constant) {
            throw compileError(
                nameTok.line, nameTok.col,
                QStringLiteral(
                    "PLS-00322: declaration of a constant '%1' must contain an initialization assignment")
                    .arg(nameTok.text));
        }
        expectOp(";");
        // Looks only in the innermost scope: a second X in the same DECLARE part is refused, while
        // an X that hides one from an outer block is allowed.
        if (scopes_.back().contains(nameTok.text))
            throw compileError(
                nameTok.line, nameTok.col,
                QStringLiteral("PLS-00371: at most one declaration for '%1' is permitted").arg(nameTok.text));
        const int slot = declare(nameTok.text, kind, maxLength, constant);
        block.decls.push_back(Decl{slot, init});
    }

    // Sets the kind, and for text types the length; maxLength keeps the caller's 0 when no length
    // is written. On return the cursor is on the token after the type.
    void parseType(VarKind& kind, int& maxLength) {
        const Token typeTok = cur();
        if (typeTok.kind != TokenKind::Ident) throw syntax(typeTok);
        if (typeTok.isWord("EXCEPTION"))
            throw unsupported(typeTok.line, typeTok.col, QStringLiteral("user-defined exception"));
        // name[.name...] followed by %TYPE / %ROWTYPE: the type of a column or row, taken as it comes
        size_t q = p_ + 1;
        while (at(q).isOp(".") && at(q + 1).kind == TokenKind::Ident) q += 2;
        // Tested before the lists of type names, since the word in front may be any table or
        // variable. For EMP.SAL%TYPE the scan steps over .SAL, q lands on the percent sign, and
        // the cursor then jumps to q + 2, just past TYPE.
        if (at(q).isOp("%")) {
            const Token& attr = at(q + 1);
            if (attr.isWord("TYPE"))
                kind = VarKind::Any;
            else if (attr.isWord("ROWTYPE"))
                kind = VarKind::Record;
            else
                throw syntax(attr);
            p_ = q + 2;
            return;
        }
        const QString& w = typeTok.text;
        next();
        static const QStringList texts = {"VARCHAR2", "VARCHAR", "CHAR", "NVARCHAR2",
                                          "NCHAR",    "CLOB",    "LONG", "STRING"};
        static const QStringList numbers = {"NUMBER",  "FLOAT",         "REAL",         "DECIMAL",
                                            "NUMERIC", "BINARY_DOUBLE", "BINARY_FLOAT", "DEC"};
        static const QStringList integers = {"INTEGER",  "INT",     "PLS_INTEGER", "BINARY_INTEGER",
                                             "SMALLINT", "NATURAL", "POSITIVE",    "SIMPLE_INTEGER"};
        if (texts.contains(w))
            kind = VarKind::Text;
        else if (numbers.contains(w))
            kind = VarKind::Number;
        else if (integers.contains(w))
            kind = VarKind::Integer;
        else if (w == QLatin1String("DATE") || w == QLatin1String("TIMESTAMP"))
            kind = VarKind::Date;
        else if (w == QLatin1String("BOOLEAN"))
            kind = VarKind::Boolean;
        else if (w == QLatin1String("BLOB") || w == QLatin1String("RAW"))
            kind = VarKind::Any;
        else
            throw compileError(typeTok.line, typeTok.col,
                               QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(w));
        // The size in parentheses is parsed for whichever type precedes it, but matters only for
        // text and NUMBER. VARCHAR2(20 CHAR) gives length 20, NUMBER(10) becomes Integer, and
        // NUMBER(10,2) and a bare NUMBER stay Number. DECIMAL(10) also stays Number, because only
        // the word NUMBER is narrowed.
        if (cur().isOp("(")) {
            next();
            if (cur().kind != TokenKind::Number) throw syntax(cur());
            const int first = cur().text.toInt();
            next();
            int scale = 0;
            if (cur().isOp(",")) {
                next();
                bool neg = false;
                if (cur().isOp("-")) {
                    neg = true;
                    next();
                }
                if (cur().kind != TokenKind::Number) throw syntax(cur());
                scale = cur().text.toInt() * (neg ? -1 : 1);
                next();
            }
            if (cur().isWord("BYTE") || cur().isWord("CHAR")) next();
            expectOp(")");
            if (kind == VarKind::Text) maxLength = first;
            if (kind == VarKind::Number && w == QLatin1String("NUMBER") && scale == 0)
                kind = VarKind::Integer;
        }
        if (cur().isWord("WITH"))
            throw unsupported(cur().line, cur().col, QStringLiteral("TIMESTAMP WITH TIME ZONE"));
    }

    // ---- statements --------------------------------------------------------------------------------

    StmtList parseStatements() {
        StmtList list;
        for (;;) {
            const Token& c = cur();
            if (c.kind == TokenKind::End) return list;
            if (c.isWord("END") || c.isWord("ELSIF") || c.isWord("ELSE") || c.isWord("EXCEPTION") ||
                c.isWord("WHEN"))
                return list;
            list.push_back(parseStatement());
        }
    }

    // The position given is normally the first token of the statement, taken before the cursor
    // moved on, so that the node points at its start.
    StmtP make(Stmt::Kind kind, const Token& at) {
        auto s = std::make_shared<Stmt>();
        s->kind = kind;
        s->line = at.line;
        s->col = at.col;
        return s;
    }

    // Chooses the statement by its first word and consumes it through its closing semicolon. Words
    // with a meaning of their own are tested first; what remains is an assignment or a routine
    // call. Since the fixed words come before any lookup, a local named like one of them cannot
    // start a statement.
    StmtP parseStatement() {
        const Nested nested(*this);
        while (cur().isOp("<<")) {  // statement label
            next();
            if (cur().kind != TokenKind::Ident) throw syntax(cur());
            next();
            expectOp(">>");
        }
        const Token start = cur();
        // A bind at the start can only be an assignment target. It has no slot and no scope, so
        // its name is stored as it stands and nothing is looked up.
        if (start.kind == TokenKind::Bind) {
            next();
            expectOp(":=");
            auto s = make(Stmt::Assign, start);
            s->target.kind = Target::Bind;
            s->target.bind = start.text;
            s->expr = parseExpr({";"}, false);
            expectOp(";");
            return s;
        }
        if (start.kind != TokenKind::Ident) throw syntax(start);
        const QString& w = start.text;

        if (w == QLatin1String("BEGIN") || w == QLatin1String("DECLARE")) {
            auto s = make(Stmt::Nested, start);
            s->block = parseBlock();
            return s;
        }
        if (w == QLatin1String("NULL")) {
            next();
            expectOp(";");
            return make(Stmt::Null, start);
        }
        if (w == QLatin1String("COMMIT") || w == QLatin1String("ROLLBACK")) {
            next();
            if (cur().isWord("WORK")) next();
            if (cur().isWord("TO"))
                throw unsupported(start.line, start.col, QStringLiteral("ROLLBACK TO SAVEPOINT"));
            expectOp(";");
            return make(w == QLatin1String("COMMIT") ? Stmt::Commit : Stmt::Rollback, start);
        }
        if (w == QLatin1String("IF")) return parseIf();
        if (w == QLatin1String("FOR")) return parseFor();
        if (w == QLatin1String("LOOP")) {
            next();
            auto s = make(Stmt::Loop, start);
            s->body = parseLoopBody();
            return s;
        }
        if (w == QLatin1String("WHILE")) {
            next();
            auto s = make(Stmt::While, start);
            s->expr = parseExpr({"LOOP"}, true);
            expectWord("LOOP");
            s->body = parseLoopBody();
            return s;
        }
        if (w == QLatin1String("EXIT")) {
            // loops_ counts the loop bodies open around this point, including those outside a
            // nested block, so EXIT inside a BEGIN ... END within a loop is accepted.
            if (loops_ == 0)
                throw compileError(
                    start.line, start.col,
                    QStringLiteral(
                        "PLS-00376: illegal EXIT/CONTINUE statement; it must appear inside a loop"));
            next();
            auto s = make(Stmt::Exit, start);
            // With WHEN the condition goes into expr; a plain EXIT leaves expr unset, which is how
            // the two forms can be told apart in the tree.
            if (cur().isWord("WHEN")) {
                next();
                s->expr = parseExpr({";"}, true);
            } else if (!cur().isOp(";")) {
                throw unsupported(cur().line, cur().col, QStringLiteral("EXIT with a label"));
            }
            expectOp(";");
            return s;
        }
        if (w == QLatin1String("RETURN")) {
            next();
            expectOp(";");
            return make(Stmt::Return, start);
        }
        // RAISE alone and RAISE name give different statement kinds. A name must be a predefined
        // exception; a token that is not an identifier gets code 0 and so the same error as an
        // unknown name.
        if (w == QLatin1String("RAISE")) {
            next();
            if (cur().isOp(";")) {
                next();
                return make(Stmt::Raise, start);
            }
            const Token name = cur();
            const int code = name.kind == TokenKind::Ident ? predefinedExceptionCode(name.text) : 0;
            if (code == 0)
                throw compileError(
                    name.line, name.col,
                    QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(symbolOf(name)));
            next();
            expectOp(";");
            auto s = make(Stmt::RaiseNamed, start);
            s->raiseCode = code;
            return s;
        }
        if (w == QLatin1String("SELECT") || w == QLatin1String("WITH")) return parseSelectInto();
        if (w == QLatin1String("INSERT") || w == QLatin1String("UPDATE") || w == QLatin1String("DELETE") ||
            w == QLatin1String("MERGE") || w == QLatin1String("LOCK")) {
            auto s = make(Stmt::Sql, start);
            s->isDml = w != QLatin1String("LOCK");
            // The end is found before anything is rewritten, so that RETURNING can be refused at
            // its own position. The SQL text covers the tokens from the first word up to, but not
            // including, the semicolon.
            const size_t end = findStatementEnd(p_);
            for (size_t k = p_; k < end; ++k)
                if (t_[k].isWord("RETURNING") && s->isDml)
                    throw unsupported(t_[k].line, t_[k].col, QStringLiteral("RETURNING INTO"));
            rewrite(p_, end, s->sql);
            p_ = end;
            expectOp(";");
            return s;
        }
        static const char* const notSupported[] = {"EXECUTE", "OPEN", "FETCH",    "CLOSE",     "GOTO", "CASE",
                                                   "FORALL",  "PIPE", "CONTINUE", "SAVEPOINT", "SET"};
        for (const char* ns : notSupported)
            if (start.isWord(ns))
                throw unsupported(start.line, start.col, QString::fromLatin1(ns) + " statement");

        // name := expr; | record.field := expr; | routine[(args)];
        QStringList parts{w};
        next();
        while (cur().isOp(".") && at(p_ + 1).kind == TokenKind::Ident) {
            parts << at(p_ + 1).text;
            p_ += 2;
        }
        if (cur().isOp(":=")) {
            next();
            auto s = make(Stmt::Assign, start);
            s->target = assignTarget(parts, start);
            s->expr = parseExpr({";"}, false);
            expectOp(";");
            return s;
        }
        // A single local name that is not followed by := is no routine. Without this test it would
        // be looked up as one and reported as undeclared, although it is declared.
        if (parts.size() == 1 && lookup(w) >= 0) throw syntax(cur());
        auto s = make(Stmt::CallProc, start);
        s->call = std::make_shared<Call>();
        s->call->name = parts.join(QLatin1Char('.'));
        s->call->line = start.line;
        s->call->col = start.col;
        if (cur().isOp("@") && at(p_ + 1).kind == TokenKind::Ident) {
            s->call->link = at(p_ + 1).text;
            p_ += 2;
        }
        if (cur().isOp("(")) parseArgs(*s->call);
        expectOp(";");
        // Like Oracle, a block naming a routine that does not exist does not run at all.
        const QString& name = s->call->name;
        // The two spellings of RAISE_APPLICATION_ERROR are let through without asking the
        // registry. Any other name has to be registered, and it is looked up without its @link
        // part.
        if (name != QLatin1String("RAISE_APPLICATION_ERROR") &&
            name != QLatin1String("DBMS_STANDARD.RAISE_APPLICATION_ERROR") &&
            !RoutineRegistry::instance().find(name))
            throw compileError(start.line, start.col,
                               QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
        return s;
    }

    // Resolves the left side of an assignment or an INTO target. One part must be a declared name,
    // two parts a record and its field, and more are refused. The slot is checked before it is
    // used as an index, so the constant test cannot see -1.
    Target assignTarget(const QStringList& parts, const Token& at) {
        Target target;
        const int slot = lookup(parts[0]);
        if (slot < 0 || parts.size() > 2 || (parts.size() == 2 && !isRecord(slot)))
            throw compileError(
                at.line, at.col,
                QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(parts.join(u'.')));
        // Loop variables are declared constant too, so assigning to I, or to a field of R, inside
        // its own FOR loop ends here.
        if (prog_.vars[size_t(slot)].constant)
            throw compileError(
                at.line, at.col,
                QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target")
                    .arg(parts[0]));
        target.slot = slot;
        if (parts.size() == 2) {
            target.kind = Target::Field;
            target.field = parts[1];
        }
        return target;
    }

    // Called with the cursor just after LOOP. The count is raised only around the body, so the
    // header of a loop does not count as being inside it.
    StmtList parseLoopBody() {
        ++loops_;
        StmtList body = parseStatements();
        --loops_;
        if (body.empty()) throw syntax(cur());
        expectWord("END");
        expectWord("LOOP");
        if (cur().kind == TokenKind::Ident) next();  // END LOOP label
        expectOp(";");
        return body;
    }

    // Each turn reads one condition and its statements; ELSIF starts another turn. The branches
    // keep source order, and the ELSE part is stored apart from them since it has no condition.
    StmtP parseIf() {
        auto s = make(Stmt::If, cur());
        next();
        for (;;) {
            ExprP cond = parseExpr({"THEN"}, true);
            expectWord("THEN");
            StmtList body = parseStatements();
            if (body.empty()) throw syntax(cur());
            s->branches.emplace_back(cond, std::move(body));
            if (cur().isWord("ELSIF")) {
                next();
                continue;
            }
            break;
        }
        if (cur().isWord("ELSE")) {
            next();
            s->elseBody = parseStatements();
            if (s->elseBody.empty()) throw syntax(cur());
        }
        expectWord("END");
        expectWord("IF");
        expectOp(";");
        return s;
    }

    // Tells the two forms apart by looking past IN: a parenthesis followed by SELECT or WITH is a
    // query loop, anything else a numeric range. Both declare the loop variable as a constant in a
    // scope of its own, which is closed again after END LOOP.
    StmtP parseFor() {
        const Token start = cur();
        next();
        const Token var = cur();
        if (var.kind != TokenKind::Ident) throw syntax(var);
        next();
        expectWord("IN");
        if (cur().isOp("(") && (at(p_ + 1).isWord("SELECT") || at(p_ + 1).isWord("WITH"))) {
            auto s = make(Stmt::ForQuery, start);
            const size_t open = p_;
            const size_t close = matchingParen(open);
            // The query is rewritten before the loop variable is declared, so a name in it that
            // equals the loop variable still refers to an outer local. The outer parentheses are
            // left out of the text.
            rewrite(open + 1, close, s->sql);
            p_ = close + 1;
            expectWord("LOOP");
            scopes_.emplace_back();
            s->loopSlot = declare(var.text, VarKind::Record, 0, true);
            s->body = parseLoopBody();
            scopes_.pop_back();
            return s;
        }
        auto s = make(Stmt::ForRange, start);
        if (cur().isWord("REVERSE")) {
            s->reverse = true;
            next();
        }
        if (cur().kind == TokenKind::Ident && at(p_ + 1).isWord("LOOP"))
            throw unsupported(cur().line, cur().col, QStringLiteral("cursor FOR loop"));
        s->low = parseExpr({".."}, false);
        expectOp("..");
        s->high = parseExpr({"LOOP"}, false);
        expectWord("LOOP");
        scopes_.emplace_back();
        s->loopSlot = declare(var.text, VarKind::Integer, 0, true);
        s->body = parseLoopBody();
        scopes_.pop_back();
        return s;
    }

    // Splits the statement into the SQL to run and the targets that receive the row. SELECT A, B
    // INTO X, Y FROM T becomes the text SELECT A, B FROM T with the targets X and Y.
    StmtP parseSelectInto() {
        const Token start = cur();
        auto s = make(Stmt::SelectInto, start);
        const size_t first = p_;
        const size_t end = findStatementEnd(p_);
        // INTO and FROM of the outer select: at parenthesis depth 0
        size_t into = 0, from = 0;
        int depth = 0;
        // Only depth 0 counts, so the FROM of a subquery or of EXTRACT(YEAR FROM D) in the select
        // list is passed over. FROM is accepted only once INTO has been found. Index 0 can stand
        // for not found because the statement's own first word always precedes both.
        for (size_t k = p_; k < end; ++k) {
            const Token& tk = t_[k];
            if (tk.isOp("("))
                ++depth;
            else if (tk.isOp(")"))
                --depth;
            else if (depth == 0 && tk.isWord("BULK"))
                throw unsupported(tk.line, tk.col, QStringLiteral("BULK COLLECT"));
            else if (depth == 0 && into == 0 && tk.isWord("INTO"))
                into = k;
            else if (depth == 0 && into != 0 && tk.isWord("FROM")) {
                from = k;
                break;
            }
        }
        if (into == 0)
            throw compileError(
                start.line, start.col,
                QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement"));
        if (from == 0) throw syntax(t_[end]);
        // the targets
        p_ = into + 1;
        // The cursor is moved back into the middle of the statement to read the targets, with from
        // as the limit. It is set to the end of the statement once the text has been put together.
        while (p_ < from) {
            const Token& tk = cur();
            if (tk.kind == TokenKind::Bind) {
                Target target;
                target.kind = Target::Bind;
                target.bind = tk.text;
                s->into.push_back(target);
                next();
            } else if (tk.kind == TokenKind::Ident) {
                QStringList parts{tk.text};
                next();
                while (cur().isOp(".") && at(p_ + 1).kind == TokenKind::Ident) {
                    parts << at(p_ + 1).text;
                    p_ += 2;
                }
                s->into.push_back(assignTarget(parts, tk));
            } else {
                throw syntax(tk);
            }
            if (p_ < from) expectOp(",");
        }
        if (s->into.empty()) throw syntax(t_[from]);
        rewrite(first, into, s->sql);
        // rewrite copies the gaps between tokens but none after the last one, so without this
        // space the last selected item and FROM would run together. Both calls append to the same
        // SqlText, so placeholder numbers continue across the cut.
        s->sql.text += QLatin1Char(' ');
        rewrite(from, end, s->sql);
        p_ = end;
        expectOp(";");
        return s;
    }

    // Parses a parenthesized argument list with the cursor on the opening parenthesis. An argument
    // may itself be a function call, which leads through parseExpr and makeExpr back here; the
    // guard bounds that recursion.
    void parseArgs(Call& call) {
        const Nested nested(*this);
        expectOp("(");
        if (cur().isOp(")")) {
            next();
            return;
        }
        // Stays set once a named argument is seen: F(1, B => 2) passes, while F(B => 2, 1) is
        // refused at the 1.
        bool named = false;
        for (;;) {
            Arg arg;
            if (cur().kind == TokenKind::Ident && at(p_ + 1).isOp("=>")) {
                arg.name = cur().text;
                p_ += 2;
                named = true;
            } else if (named) {
                throw compileError(
                    cur().line, cur().col,
                    QStringLiteral(
                        "PLS-00312: a positional parameter association may not follow a named association"));
            }
            arg.value = parseExpr({",", ")"}, false);
            call.args.push_back(std::move(arg));
            if (cur().isOp(",")) {
                next();
                continue;
            }
            expectOp(")");
            return;
        }
    }

    // ---- expressions -------------------------------------------------------------------------------

    size_t matchingParen(size_t open) const {
        int depth = 0;
        for (size_t k = open; k < t_.size(); ++k) {
            if (t_[k].isOp("("))
                ++depth;
            else if (t_[k].isOp(")") && --depth == 0)
                return k;
            else if (t_[k].kind == TokenKind::End)
                break;
        }
        throw syntax(t_.back());
    }

    // Index of the semicolon that ends the statement. A semicolon in parentheses is passed over;
    // reaching the End token means the statement was never closed.
    size_t findStatementEnd(size_t from) const {
        int depth = 0;
        for (size_t k = from; k < t_.size(); ++k) {
            const Token& tk = t_[k];
            if (tk.kind == TokenKind::End) throw syntax(tk);
            if (tk.isOp("("))
                ++depth;
            else if (tk.isOp(")"))
                --depth;
            else if (depth == 0 && tk.isOp(";"))
                return k;
        }
        throw syntax(t_.back());
    }

    // The expression starting here, up to the first terminator outside parentheses and CASE ... END.
    ExprP parseExpr(std::initializer_list<const char*> terminators, bool condition) {
        const size_t from = p_;
        int depth = 0, cases = 0;
        size_t k = from;
        for (;; ++k) {
            const Token& tk = t_[k];
            if (tk.kind == TokenKind::End) throw syntax(tk);
            // A terminator counts only outside parentheses and CASE. In IF CASE WHEN A = 1 THEN 2
            // END = 2 THEN, the first THEN belongs to the CASE, so cases is 1 and the scan goes on
            // to the second.
            if (depth == 0 && cases == 0) {
                bool stop = false;
                // The kind is tested as well as the text, so a string literal holding just a
                // semicolon or the word THEN does not end the expression.
                for (const char* term : terminators)
                    if ((tk.kind == TokenKind::Op || tk.kind == TokenKind::Ident) &&
                        tk.text == QLatin1String(term))
                        stop = true;
                if (stop) break;
                // A comma outside parentheses would make the SQL behind the expression a list of values.
                if (tk.isOp(";") || tk.isOp(",")) throw syntax(tk);
            }
            // An END with no open CASE means that the semicolon before it was forgotten, as in X
            // := 1 END; and stopping here reports it at that END instead of scanning on into the
            // statements that follow.
            if (cases == 0 && tk.isWord("END")) throw syntax(tk);
            if (tk.isOp("("))
                ++depth;
            else if (tk.isOp(")")) {
                // A closing parenthesis that is a terminator was already handled above at depth 0;
                // one that still takes the depth below zero has no partner in this expression.
                if (--depth < 0) throw syntax(tk);
            } else if (tk.isWord("CASE"))
                ++cases;
            else if (tk.isWord("END") && cases > 0)
                --cases;
        }
        if (k == from) throw syntax(t_[k]);
        // Set before makeExpr, which works on the index range and has to leave the cursor on the
        // terminator.
        p_ = k;
        return makeExpr(from, k, condition);
    }

    // Turns tokens [a, b), never empty, into the simplest node that fits: a literal, a bind, a
    // local, a record field, a SQL attribute or a direct function call. Whatever matches none of
    // these becomes a SELECT from DUAL. The condition flag affects only that last form, so a lone
    // local or literal used as a condition yields its own value.
    ExprP makeExpr(size_t a, size_t b, bool condition) {
        auto e = std::make_shared<Expr>();
        const Token& first = t_[a];
        e->line = first.line;
        e->col = first.col;
        // The source as written, from the start of the first token to the end of the last: for a
        // first token at position 10 and a last one at position 16 of length 3, that is 9
        // characters from position 10.
        e->source = src_.mid(first.pos, t_[b - 1].pos + t_[b - 1].len - first.pos);
        const size_t n = b - a;

        if (n == 1) {
            switch (first.kind) {
                case TokenKind::Number:
                    e->kind = Expr::Literal;
                    e->literal = numberLiteral(first.text);
                    return e;
                case TokenKind::String:
                    e->kind = Expr::Literal;
                    if (!first.text.isEmpty()) e->literal = first.text;  // '' is Null
                    return e;
                case TokenKind::Bind:
                    e->kind = Expr::BindRef;
                    e->bind = first.text;
                    e->target = Target{Target::Bind, first.text, -1, {}};
                    return e;
                case TokenKind::Ident: {
                    // Locals are tried before the words below, so a variable named SQLCODE hides
                    // the built-in one. A name that matches nothing here, such as SYSDATE, goes on
                    // to the routine check and, if it is no registered function, ends as SELECT
                    // SYSDATE FROM DUAL.
                    const int slot = lookup(first.text);
                    if (slot >= 0) {
                        e->kind = Expr::Name;
                        e->ref = Ref{Ref::Var, slot, {}, {}};
                        // Names, fields and binds get a target besides their value, so that the
                        // expression also describes a place that can be written to; the other
                        // forms leave target as it was.
                        e->target = Target{Target::Var, {}, slot, {}};
                        return e;
                    }
                    if (first.text == QLatin1String("NULL")) {
                        e->kind = Expr::Literal;
                        return e;
                    }
                    if (first.text == QLatin1String("TRUE") || first.text == QLatin1String("FALSE")) {
                        e->kind = Expr::Literal;
                        e->literal = first.text == QLatin1String("TRUE");
                        return e;
                    }
                    if (first.text == QLatin1String("SQLERRM") || first.text == QLatin1String("SQLCODE")) {
                        e->kind = Expr::Name;
                        e->ref.kind = first.text == QLatin1String("SQLERRM") ? Ref::SqlErrm : Ref::SqlCode;
                        return e;
                    }
                    break;
                }
                default:
                    break;
            }
        }
        // The minus sign is a token of its own, so -5 arrives as two. Folding it here keeps a
        // negative number a literal instead of a query, and an integer stays an integer.
        if (n == 2 && first.isOp("-") && t_[a + 1].kind == TokenKind::Number) {
            e->kind = Expr::Literal;
            const QVariant v = numberLiteral(t_[a + 1].text);
            e->literal =
                v.typeId() == QMetaType::LongLong ? QVariant(-v.toLongLong()) : QVariant(-v.toDouble());
            return e;
        }
        if (n == 3 && first.kind == TokenKind::Ident && t_[a + 1].isOp(".") &&
            t_[a + 2].kind == TokenKind::Ident) {
            const int slot = lookup(first.text);
            if (isRecord(slot)) {
                e->kind = Expr::Name;
                e->ref = Ref{Ref::Field, slot, t_[a + 2].text, {}};
                e->target = Target{Target::Field, {}, slot, t_[a + 2].text};
                return e;
            }
        }
        if (n == 3 && first.isWord("SQL") && t_[a + 1].isOp("%") && lookup(first.text) < 0) {
            e->kind = Expr::Name;
            e->ref.kind = sqlAttribute(t_[a + 2]);
            return e;
        }
        // a stored function called directly: name[(args)] and nothing else
        if (first.kind == TokenKind::Ident && lookup(first.text) < 0) {
            size_t q = a + 1;
            QStringList parts{first.text};
            while (q + 1 < b && t_[q].isOp(".") && t_[q + 1].kind == TokenKind::Ident) {
                parts << t_[q + 1].text;
                q += 2;
            }
            const QString name = parts.join(u'.');
            const Routine* r = RoutineRegistry::instance().find(name);
            // The call must span the whole expression. For F(1) the closing parenthesis is the
            // last token and a call node is built; in F(1) + 1 it sits two tokens before the end,
            // so the expression goes to SQL instead.
            if (r && r->isFunction && (q == b || (t_[q].isOp("(") && matchingParen(q) == b - 1))) {
                auto call = std::make_shared<Call>();
                call->name = name;
                call->line = first.line;
                call->col = first.col;
                if (q < b) {
                    // parseArgs works on the cursor, which parseExpr has already moved behind the
                    // expression, so it is set to the opening parenthesis for the call and then
                    // put back.
                    const size_t saved = p_;
                    p_ = q;
                    parseArgs(*call);
                    p_ = saved;
                }
                e->kind = Expr::RoutineCall;
                e->call = call;
                return e;
            }
        }
        // With A a local number, the condition A > 1 becomes SELECT CASE WHEN (:V__0 > 1) THEN 1
        // ELSE 0 END FROM DUAL. A comparison with NULL is neither true nor false in SQL and so
        // takes the ELSE, giving 0.
        e->kind = Expr::Sql;
        e->sql.text = condition ? QStringLiteral("SELECT CASE WHEN (") : QStringLiteral("SELECT ");
        rewrite(a, b, e->sql);
        e->sql.text +=
            condition ? QStringLiteral(") THEN 1 ELSE 0 END FROM DUAL") : QStringLiteral(" FROM DUAL");
        return e;
    }

    // 5 gives the integer 5, while 5.0 and 1E3 give doubles. A whole number too large for 64 bits
    // fails the integer conversion and becomes a double as well, with the loss of digits that
    // brings.
    static QVariant numberLiteral(const QString& text) {
        bool ok = false;
        if (!text.contains(u'.') && !text.contains(u'e', Qt::CaseInsensitive)) {
            const qlonglong v = text.toLongLong(&ok);
            if (ok) return v;
        }
        return text.toDouble();
    }

    // Throws on an unknown attribute, so callers can use the result without a check.
    Ref::Kind sqlAttribute(const Token& attr) const {
        if (attr.isWord("ROWCOUNT")) return Ref::SqlRowCount;
        if (attr.isWord("FOUND")) return Ref::SqlFound;
        if (attr.isWord("NOTFOUND")) return Ref::SqlNotFound;
        if (attr.isWord("ISOPEN")) return Ref::SqlIsOpen;
        throw syntax(attr);
    }

    // Stores the reference first, so the number in the name is its index in out.refs: the first is
    // :V__0. Each occurrence gets an entry of its own; a variable used twice in a statement takes
    // two.
    QString placeholder(SqlText& out, Ref ref) {
        out.refs.push_back(std::move(ref));
        return QStringLiteral(":V__%1").arg(out.refs.size() - 1);
    }

    // Tokens of [a, b) that SQL reads as names of its own even when a local has the same name: aliases
    // (after a table, an expression, AS or a closing parenthesis), the table after FROM, INTO, UPDATE,
    // JOIN and TABLE, the columns an INSERT lists and the columns an UPDATE sets.
    std::vector<bool> sqlOwnNames(size_t a, size_t b) const {
        // Words after which an identifier is a value, and so may be a local. A name after any
        // other word is taken for an alias or a table: in FROM EMP E, EMP follows FROM and E
        // follows EMP, so both belong to SQL. A keyword missing here would keep a local right
        // after it from being replaced.
        static const QStringList valueBefore = {
            "SELECT",   "WHERE", "AND", "OR",    "NOT",     "BY",    "ON",      "THEN",
            "ELSE",     "WHEN",  "IN",  "IS",    "VALUES",  "LIKE",  "BETWEEN", "CASE",
            "DISTINCT", "ALL",   "ANY", "SOME",  "EXISTS",  "PRIOR", "HAVING",  "ESCAPE",
            "RETURN",   "SET",   "NVL", "START", "CONNECT", "UNION", "MINUS",   "INTERSECT"};
        static const QStringList tableBefore = {"AS", "FROM", "JOIN", "UPDATE", "INTO", "TABLE"};
        std::vector<bool> own(b - a, false);
        int insertColumns = -1;  // parenthesis depth of an INSERT's column list
        int depth = 0;
        bool inSet = false;
        for (size_t k = a; k < b; ++k) {
            const Token& tk = t_[k];
            const Token* prev = k > a ? &t_[k - 1] : nullptr;
            if (tk.isOp("(")) {
                // INSERT INTO name [alias] ( ... ): the column list
                size_t q = k;
                // Walks back over the words and dots in front of the parenthesis. In INSERT INTO
                // EMP (ID) it stops at EMP with INSERT INTO before it, so a column list opens; in
                // INSERT INTO EMP VALUES (ID) the walk also passes VALUES, so the parenthesis
                // holds values.
                while (q > a &&
                       (t_[q - 1].kind == TokenKind::Ident || t_[q - 1].kind == TokenKind::QuotedIdent ||
                        t_[q - 1].isOp(".")) &&
                       !t_[q - 1].isWord("INTO"))
                    --q;
                bool named = q < k;
                for (size_t r = q; r < k; ++r)
                    if (t_[r].isWord("VALUES") || t_[r].isWord("SELECT")) named = false;
                if (named && q > a && t_[q - 1].isWord("INTO") && q - 1 > a && t_[q - 2].isWord("INSERT"))
                    insertColumns = depth;
                ++depth;
                continue;
            }
            if (tk.isOp(")")) {
                --depth;
                // The column list is over. In INSERT INTO EMP (ID) VALUES (ID) this leaves the
                // first ID as a column and lets the second be a local.
                if (depth == insertColumns) insertColumns = -1;
                continue;
            }
            // In UPDATE EMP SET SAL = SAL + V the first SAL stands after SET and before an equals
            // sign, so it is a column; the second follows the equals sign and may be a local. From
            // WHERE on, an equals sign is a comparison again.
            if (depth == 0 && tk.isWord("SET")) inSet = true;
            if (depth == 0 && (tk.isWord("WHERE") || tk.isWord("RETURNING"))) inSet = false;
            // The first token has nothing before it to judge by and stays false, which lets an
            // expression begin with a local.
            if (tk.kind != TokenKind::Ident || !prev) continue;
            bool isOwn = false;
            if (insertColumns >= 0 && depth == insertColumns + 1)
                isOwn = true;
            else if (inSet && depth == 0 && k + 1 < b && t_[k + 1].isOp("=") &&
                     (prev->isWord("SET") || prev->isOp(",")))
                isOwn = true;
            else if (prev->isOp(")") || prev->kind == TokenKind::Number || prev->kind == TokenKind::String ||
                     prev->kind == TokenKind::QuotedIdent)
                isOwn = true;
            else if (prev->kind == TokenKind::Ident)
                isOwn = tableBefore.contains(prev->text) || !valueBefore.contains(prev->text);
            // Indexed from the start of the range, so readers must subtract a as well. A name
            // after an operator or a comma normally stays false and is left to the lookup in
            // rewrite.
            own[k - a] = isOwn;
        }
        return own;
    }

    // Copies tokens [a, b) as written, the block's names replaced by placeholders.
    void rewrite(size_t a, size_t b, SqlText& out) {
        const std::vector<bool> own = sqlOwnNames(a, b);
        for (size_t k = a; k < b; ++k) {
            const Token& tk = t_[k];
            if (k > a) {
                const Token& prev = t_[k - 1];
                // Whatever stands between two tokens is copied unchanged. After a replacement that
                // skipped tokens, k - 1 is the last one skipped, so its text is not copied again.
                out.text += src_.mid(prev.pos + prev.len, tk.pos - prev.pos - prev.len);
            }
            // The part after a dot belongs to the name before it: in E.SAL, SAL is not looked up
            // even if there is a local SAL.
            const bool qualified = k > 0 && t_[k - 1].isOp(".");
            if (tk.kind == TokenKind::Ident && !qualified && !own[k - a]) {
                const int slot = lookup(tk.text);
                const bool dotted = k + 2 < b && t_[k + 1].isOp(".") && t_[k + 2].kind == TokenKind::Ident;
                // A field of a local record, such as R.NAME, becomes one placeholder for all three
                // tokens, hence the k += 2 on top of the loop's own step. A record without a field
                // is copied as written.
                if (slot >= 0 && isRecord(slot) && dotted) {
                    out.text += placeholder(out, Ref{Ref::Field, slot, t_[k + 2].text, {}});
                    k += 2;
                    continue;
                }
                // A scalar followed by a dot is not replaced: in E.NAME the E must be a table or
                // alias, since a scalar has no fields.
                if (slot >= 0 && !isRecord(slot) && !(k + 1 < b && t_[k + 1].isOp("."))) {
                    out.text += placeholder(out, Ref{Ref::Var, slot, {}, tk.text});
                    continue;
                }
                // Only names that no local hides get here. SQL attributes, SQLERRM and SQLCODE are
                // bound like variables, with slot -1 since they have none; TRUE and FALSE are
                // written as 1 and 0, the same values a condition query returns.
                if (slot < 0) {
                    if (tk.text == QLatin1String("SQL") && k + 2 < b && t_[k + 1].isOp("%")) {
                        out.text += placeholder(out, Ref{sqlAttribute(t_[k + 2]), -1, {}, {}});
                        k += 2;
                        continue;
                    }
                    if (tk.text == QLatin1String("SQLERRM") || tk.text == QLatin1String("SQLCODE")) {
                        out.text += placeholder(
                            out, Ref{tk.text == QLatin1String("SQLERRM") ? Ref::SqlErrm : Ref::SqlCode,
                                     -1,
                                     {},
                                     {}});
                        continue;
                    }
                    if (tk.text == QLatin1String("TRUE") || tk.text == QLatin1String("FALSE")) {
                        out.text +=
                            tk.text == QLatin1String("TRUE") ? QLatin1String("1") : QLatin1String("0");
                        continue;
                    }
                }
            }
            out.text += src_.mid(tk.pos, tk.len);
        }
    }
};

}  // namespace

// Entry point. The parser fills prog->vars while it runs and returns the root block last. An error
// leaves as an exception and the half-built Program is freed with its pointer; callers get the
// finished tree as const, since its slots and placeholder numbers depend on each other.
std::shared_ptr<const Program> parse(const QString& text) {
    auto prog = std::make_shared<Program>();
    Parser parser(text, *prog);
    prog->root = parser.parseRoot();
    return prog;
}

}  // namespace hostdb::plsql
