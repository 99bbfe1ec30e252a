#pragma once
// Tokens of a PL/SQL block. Every token keeps its place in the source so that embedded SQL can be cut
// out of the text as written (comments and hints included) and only the block's names replaced.

#include <QString>
#include <vector>

namespace hostdb::plsql {

enum class TokenKind { Ident, QuotedIdent, String, Number, Bind, Op, End };

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;  // identifiers and binds upper case (binds without the colon), strings unquoted
    int pos = 0;   // offset in the source
    int len = 0;
    int line = 1;
    int col = 1;

    bool is(TokenKind k, const char* t) const { return kind == k && text == QLatin1String(t); }
    bool isWord(const char* t) const { return kind == TokenKind::Ident && text == QLatin1String(t); }
    bool isOp(const char* t) const { return kind == TokenKind::Op && text == QLatin1String(t); }
};

// Splits the text into tokens; the list always ends with an End token. A string or comment left open
// raises the Oracle error for it.
std::vector<Token> tokenize(const QString& text);

}  // namespace hostdb::plsql
