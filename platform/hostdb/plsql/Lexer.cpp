/*
 * Cuts PL/SQL text into tokens in one pass from left to right. The first character, with a look at
 * the next where needed, picks the branch; the branch sets kind and text and moves the offset past
 * the token, and the shared tail takes the length from that move. Spaces and comments move the
 * offset but give no token.
 */
#include "platform/hostdb/plsql/Lexer.h"

#include "platform/hostdb/plsql/Errors.h"

namespace hostdb::plsql {

namespace {

// "$" and "#" may continue a name but not start one: "A$B" is one token, "$A" is the operator "$"
// and then A.
bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

}  // namespace

std::vector<Token> tokenize(const QString& text) {
    std::vector<Token> out;
    const int n = text.size();
    int i = 0;
    int line = 1;
    // Offset of the current line's first character; columns count from 1. In "A\nBC", B is at
    // offset 2 with lineStart 2, so column 1.
    int lineStart = 0;

    // For branches that jump over text holding line breaks; without it later tokens would report
    // too early a line.
    auto advanceLines = [&](int from, int to) {
        for (int k = from; k < to; ++k)
            if (text[k] == u'\n') {
                ++line;
                lineStart = k + 1;
            }
    };

    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            if (c == u'\n') {
                ++line;
                lineStart = i + 1;
            }
            ++i;
            continue;
        }
        // Stops on the newline without consuming it, so the space branch above counts the line.
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const int close = text.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0) throw syntaxError(line, i - lineStart + 1, QStringLiteral("end-of-file"));
            advanceLines(i, close + 2);
            i = close + 2;
            continue;
        }

        Token t;
        // Taken before a branch moves i, so a string over several lines reports where it starts.
        t.pos = i;
        t.line = line;
        t.col = i - lineStart + 1;

        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(text[j])) ++j;
            t.kind = TokenKind::Ident;
            t.text = text.mid(i, j - i).toUpper();
            i = j;
        } else if (c == u'"') {
            const int close = text.indexOf(u'"', i + 1);
            if (close < 0) throw syntaxError(line, t.col, QStringLiteral("end-of-file"));
            t.kind = TokenKind::QuotedIdent;
            t.text = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == u'\'') {
            QString s;
            int j = i + 1;
            for (;;) {
                if (j >= n) throw oraError(1756, QStringLiteral("quoted string not properly terminated"));
                if (text[j] == u'\'') {
                    // A doubled quote stands for one and does not end the string.
                    if (j + 1 < n && text[j + 1] == u'\'') {
                        s += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                s += text[j++];
            }
            advanceLines(i, j);
            t.kind = TokenKind::String;
            t.text = s;
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text[i + 1].isDigit())) {
            int j = i;
            while (j < n && text[j].isDigit()) ++j;
            // "1..10" is a range, not the number "1."
            if (j < n && text[j] == u'.' && !(j + 1 < n && text[j + 1] == u'.')) {
                ++j;
                while (j < n && text[j].isDigit()) ++j;
            }
            if (j < n && (text[j] == u'e' || text[j] == u'E')) {
                // k looks ahead and j follows only when a digit is found: "1e-5" is one number,
                // while "2ELSE" gives 2 and ELSE.
                int k = j + 1;
                if (k < n && (text[k] == u'+' || text[k] == u'-')) ++k;
                if (k < n && text[k].isDigit()) {
                    while (k < n && text[k].isDigit()) ++k;
                    j = k;
                }
            }
            t.kind = TokenKind::Number;
            t.text = text.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && (isIdentPart(text[i + 1]))) {
            // A digit may come first, so ":1" is a bind too.
            int j = i + 1;
            while (j < n && isIdentPart(text[j])) ++j;
            t.kind = TokenKind::Bind;
            t.text = text.mid(i + 1, j - i - 1).toUpper();
            i = j;
        } else {
            static const char* const twoChar[] = {
                ":=", "=>", "..", "||", "<=", ">=", "<>", "!=", "^=", "**", "<<", ">>"};
            t.kind = TokenKind::Op;
            // A character no other branch takes becomes a one-character operator, so none is
            // rejected here.
            t.text = QString(c);
            if (i + 1 < n) {
                const QString two = text.mid(i, 2);
                for (const char* op : twoChar)
                    if (two == QLatin1String(op)) {
                        t.text = two;
                        break;
                    }
            }
            i += t.text.size();
        }
        // Source length, not the text's: 'it''s' has len 7 and a text of 4 characters.
        t.len = i - t.pos;
        out.push_back(std::move(t));
    }
    // Sits one past the last character with len 0, giving errors at the end of the text a line and
    // column.
    Token end;
    end.kind = TokenKind::End;
    end.pos = n;
    end.line = line;
    end.col = n - lineStart + 1;
    out.push_back(end);
    return out;
}

}  // namespace hostdb::plsql
