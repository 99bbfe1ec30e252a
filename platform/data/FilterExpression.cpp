/*
 * Turns a filter text into a tree by recursive descent and walks that tree against the dataset's
 * current record. Parser looks one token ahead: a parse method works on tok_ and calls advance()
 * once it has used it, going from OR, the loosest, through AND and NOT down to a comparison. The
 * tree keeps field names, not Field pointers, so eval looks the fields up again for each record.
 * Bad syntax and unknown fields raise while parsing; a value that cannot be converted shows up
 * while evaluating, where Accepts turns it into a rejected record.
 */
#include "platform/data/FilterExpression.h"

#include <QDateTime>
#include <vector>

#include "platform/data/Dataset.h"
#include "platform/rtl/SysUtils.h"

namespace data {

// Which members count depends on kind: And and Or use both children, Not and the two null tests
// just left, Compare both children and op, FieldRef name, Text and Number value. A Null operand
// carries nothing and evaluates to an invalid QVariant.
struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull, FieldRef, Text, Number, Null } kind;
    QString op;  // comparison operator
    QString name;
    QVariant value;
    std::unique_ptr<Node> left, right;
};

namespace {

using Node = FilterExpression::Node;

struct Token {
    enum Kind { End, Name, Text, Number, Op, LParen, RParen } kind = End;
    QString text;
};

class Parser {
  public:
    Parser(const QString& text, const Dataset& ds) : s_(text), ds_(ds) { advance(); }

    std::unique_ptr<Node> parse() {
        auto node = parseOr();
        // A condition must use up the text: in "A = 1 B" the tree for A = 1 is built, but the
        // left-over B makes the filter malformed.
        if (tok_.kind != Token::End) fail();
        return node;
    }

  private:
    [[noreturn]] void fail() const {
        ds_.DatabaseError(QStringLiteral("Expressão de filtro mal formada: '%1'").arg(s_));
    }

    bool isKeyword(const char* word) const {
        return tok_.kind == Token::Name && tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void advance() {
        const int n = int(s_.size());
        while (i_ < n && s_[i_].isSpace()) ++i_;
        tok_ = Token();
        if (i_ >= n) return;
        const QChar c = s_[i_];
        if (c == u'(') {
            tok_.kind = Token::LParen;
            ++i_;
        } else if (c == u')') {
            tok_.kind = Token::RParen;
            ++i_;
        } else if (c == u'\'') {
            tok_.kind = Token::Text;
            ++i_;
            while (true) {
                if (i_ >= n) fail();
                if (s_[i_] == u'\'') {
                    // A doubled quote stands for one quote inside the text: 'D''OESTE' is read as
                    // D'OESTE, while a single one closes it.
                    if (i_ + 1 < n && s_[i_ + 1] == u'\'') {
                        tok_.text += u'\'';
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                tok_.text += s_[i_++];
            }
        } else if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            tok_.kind = Token::Name;
            ++i_;
            while (i_ < n && s_[i_] != close) tok_.text += s_[i_++];
            if (i_ >= n) fail();
            ++i_;
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && i_ + 1 < n && s_[i_ + 1].isDigit())) {
            tok_.kind = Token::Number;
            while (i_ < n &&
                   (s_[i_].isDigit() || s_[i_] == u'.' || s_[i_] == u'-' || s_[i_] == u'e' || s_[i_] == u'E'))
                tok_.text += s_[i_++];
        } else if (c == u'=' || c == u'<' || c == u'>') {
            tok_.kind = Token::Op;
            tok_.text = c;
            ++i_;
            if (i_ < n && (s_[i_] == u'=' || (c == u'<' && s_[i_] == u'>'))) tok_.text += s_[i_++];
        } else if (c.isLetter() || c == u'_') {
            tok_.kind = Token::Name;
            while (i_ < n &&
                   (s_[i_].isLetterOrNumber() || s_[i_] == u'_' || s_[i_] == u'$' || s_[i_] == u'#'))
                tok_.text += s_[i_++];
        } else {
            fail();
        }
    }

    std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(l);
        node->right = std::move(r);
        return node;
    }

    // A OR B AND C becomes Or(A, And(B, C)), since parseAnd takes its whole run before this loop
    // looks for the next OR.
    std::unique_ptr<Node> parseOr() {
        auto node = parseAnd();
        while (isKeyword("OR")) {
            advance();
            node = binary(Node::Or, std::move(node), parseAnd());
        }
        return node;
    }

    std::unique_ptr<Node> parseAnd() {
        auto node = parseNot();
        while (isKeyword("AND")) {
            advance();
            node = binary(Node::And, std::move(node), parseNot());
        }
        return node;
    }

    // NOT covers one comparison or bracketed group, so NOT A = 1 AND B = 2 means (NOT A = 1) AND B
    // = 2. The call to itself allows NOT NOT.
    std::unique_ptr<Node> parseNot() {
        if (isKeyword("NOT")) {
            advance();
            return binary(Node::Not, parseNot(), nullptr);
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison() {
        // A parenthesis opens a whole condition, not an operand: (A = 1 OR B = 2) is accepted,
        // while (A) = 1 fails at the closing parenthesis, where an operator is expected.
        if (tok_.kind == Token::LParen) {
            advance();
            auto node = parseOr();
            if (tok_.kind != Token::RParen) fail();
            advance();
            return node;
        }
        auto left = parseOperand();
        if (isKeyword("IS")) {
            advance();
            bool negate = false;
            if (isKeyword("NOT")) {
                negate = true;
                advance();
            }
            if (!isKeyword("NULL")) fail();
            advance();
            return binary(negate ? Node::IsNotNull : Node::IsNull, std::move(left), nullptr);
        }
        if (tok_.kind != Token::Op) fail();
        // Copied before advance(), which overwrites tok_.
        const QString op = tok_.text;
        advance();
        auto node = binary(Node::Compare, std::move(left), parseOperand());
        node->op = op;
        return node;
    }

    std::unique_ptr<Node> parseOperand() {
        auto node = std::make_unique<Node>();
        switch (tok_.kind) {
            case Token::Text:
                node->kind = Node::Text;
                node->value = tok_.text;
                break;
            case Token::Number: {
                bool ok = false;
                const double d = tok_.text.toDouble(&ok);
                if (!ok) fail();
                node->kind = Node::Number;
                node->value = d;
                break;
            }
            case Token::Name:
                if (tok_.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                    node->kind = Node::Null;
                    break;
                }
                if (!ds_.FindField(tok_.text)) ds_.FieldByName(tok_.text);  // raises field-not-found
                node->kind = Node::FieldRef;
                node->name = tok_.text;
                break;
            default:
                fail();
        }
        advance();
        return node;
    }

    QString s_;
    const Dataset& ds_;
    int i_ = 0;
    Token tok_;
};

struct Operand {
    QVariant value;
    Field* field = nullptr;
    bool literalText = false;
};

Operand evalOperand(const Node& n, const Dataset& ds) {
    Operand o;
    switch (n.kind) {
        case Node::FieldRef:
            o.field = ds.FindField(n.name);
            o.value = o.field ? o.field->Value() : QVariant();
            break;
        case Node::Text:
            o.value = n.value;
            o.literalText = true;
            break;
        case Node::Number:
            o.value = n.value;
            break;
        default:
            break;
    }
    return o;
}

// Gives a negative, zero or positive number. The field's type decides how both sides are read, the
// left field's when both are fields: with a numeric QTD of 10, QTD > '9' compares 10 with 9 as
// numbers and not as texts. Without a field both sides are compared as texts. Both values must be
// valid; eval deals with Null before calling.
int compareValues(const Operand& a, const Operand& b, TFilterOptions options, bool& partialMatch) {
    partialMatch = false;
    const Field* f = a.field ? a.field : b.field;
    const TFieldType type = f ? f->DataType() : ftString;
    if (IsNumericType(type) || type == ftBoolean) {
        auto num = [](const QVariant& v) {
            if (v.typeId() == QMetaType::QString) return rtl::StrToFloat(v.toString());
            if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
            return v.toDouble();
        };
        const double x = num(a.value), y = num(b.value);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (IsDateTimeType(type)) {
        auto dt = [](const QVariant& v) {
            if (v.typeId() == QMetaType::QString) return rtl::StrToDateTime(v.toString());
            return v.toDateTime();
        };
        const QDateTime x = dt(a.value), y = dt(b.value);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    QString x = a.value.toString(), y = b.value.toString();
    const Qt::CaseSensitivity cs = (options & foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // 'ABC*' matches every text that starts with ABC.
    if (!(options & foNoPartialCompare)) {
        // A match counts as equality, so with 'ABC*' the value ABCDE passes =, <= and >= and fails
        // <>. Without a match the asterisk takes part in the ordinary comparison below. Only
        // quoted constants have this wildcard, not field values that end in an asterisk.
        if (b.literalText && y.endsWith(u'*')) {
            partialMatch = x.startsWith(y.chopped(1), cs);
        } else if (a.literalText && x.endsWith(u'*')) {
            partialMatch = y.startsWith(x.chopped(1), cs);
        }
        if (partialMatch) return 0;
    }
    return x.compare(y, cs);
}

// Works with two truth values, not SQL's three: a comparison with Null gives true or false, so NOT
// A < 5 passes a record whose A is Null. The right side of And and Or is skipped once the left
// decides, and with it any conversion error it would raise.
bool eval(const Node& n, const Dataset& ds, TFilterOptions options) {
    switch (n.kind) {
        case Node::And:
            return eval(*n.left, ds, options) && eval(*n.right, ds, options);
        case Node::Or:
            return eval(*n.left, ds, options) || eval(*n.right, ds, options);
        case Node::Not:
            return !eval(*n.left, ds, options);
        case Node::IsNull:
        case Node::IsNotNull: {
            const bool isNull = !evalOperand(*n.left, ds).value.isValid();
            return n.kind == Node::IsNull ? isNull : !isNull;
        }
        case Node::Compare: {
            const Operand a = evalOperand(*n.left, ds), b = evalOperand(*n.right, ds);
            if (!a.value.isValid() || !b.value.isValid()) {
                // Null equals only Null, as the classic filter compares blank fields.
                const bool bothNull = !a.value.isValid() && !b.value.isValid();
                if (n.op == QLatin1String("=")) return bothNull;
                if (n.op == QLatin1String("<>")) return !bothNull;
                return false;
            }
            bool partial = false;
            const int c = compareValues(a, b, options, partial);
            if (n.op == QLatin1String("=")) return c == 0;
            if (n.op == QLatin1String("<>")) return c != 0;
            if (n.op == QLatin1String("<")) return c < 0;
            if (n.op == QLatin1String(">")) return c > 0;
            if (n.op == QLatin1String("<=")) return c <= 0;
            if (n.op == QLatin1String(">=")) return c >= 0;
            return false;
        }
        default: {
            const QVariant v = evalOperand(n, ds).value;
            return v.isValid() && v.toBool();
        }
    }
}

}  // namespace

// A blank text leaves root_ empty, which Accepts reads as no filter. Names are checked against
// this dataset, so its fields must exist before the filter is parsed.
FilterExpression::FilterExpression(const QString& text, const Dataset& dataset) {
    if (!text.trimmed().isEmpty()) root_ = Parser(text, dataset).parse();
}

// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares it.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::Accepts(const Dataset& dataset, TFilterOptions options) const {
    if (!root_) return true;
    try {
        return eval(*root_, dataset, options);
    } catch (const rtl::EConvertError&) {
        // The exception leaves the whole evaluation, so the record is rejected even when the
        // failing comparison stands under NOT.
        return false;
    }
}

}  // namespace data
