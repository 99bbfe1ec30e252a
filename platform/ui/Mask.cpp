#include "platform/ui/Mask.h"

namespace ui {

EditMask::EditMask(const QString& mask) : source_(mask) {
    // The mask part ends at the first ';' that is not escaped.
    int end = int(mask.size());
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (mask[i] == QLatin1Char(';')) {
            end = i;
            break;
        }
    }
    if (end < mask.size()) {
        const QStringList rest = mask.mid(end + 1).split(QLatin1Char(';'));
        if (!rest.isEmpty() && !rest[0].isEmpty()) saveLiterals_ = rest[0][0] != QLatin1Char('0');
        if (rest.size() > 1 && !rest[1].isEmpty()) blank_ = rest[1][0];
    }
    int caseMode = 0;
    for (int i = 0; i < end; ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
            case '!':
                leadingBlanks_ = true;
                continue;
            case '>':
                if (i + 1 < end && mask[i + 1] == QLatin1Char('<')) {
                    caseMode = 0;
                    ++i;
                } else {
                    caseMode = 1;
                }
                continue;
            case '<':
                caseMode = 2;
                continue;
            case '\\':
                if (i + 1 < end) positions_.push_back({true, mask[++i], 0});
                continue;
            case 'L':
            case 'l':
            case 'A':
            case 'a':
            case 'C':
            case 'c':
            case '0':
            case '9':
            case '#':
                positions_.push_back({false, c, caseMode});
                continue;
            case '_':
                positions_.push_back({true, QLatin1Char(' '), 0});
                continue;
            default:
                positions_.push_back({true, c, 0});
                continue;
        }
    }
}

bool EditMask::IsRequired(int pos) const {
    const Position& p = positions_.at(size_t(pos));
    if (p.literal) return false;
    return p.ch == QLatin1Char('L') || p.ch == QLatin1Char('A') || p.ch == QLatin1Char('C') ||
           p.ch == QLatin1Char('0');
}

QChar EditMask::Convert(int pos, QChar c) const {
    switch (positions_.at(size_t(pos)).caseMode) {
        case 1:
            return c.toUpper();
        case 2:
            return c.toLower();
        default:
            return c;
    }
}

bool EditMask::Accepts(int pos, QChar c) const {
    const Position& p = positions_.at(size_t(pos));
    if (p.literal) return c == p.ch;
    switch (p.ch.toUpper().unicode()) {
        case 'L':
            return c.isLetter();
        case 'A':
            return c.isLetterOrNumber();
        case 'C':
            return true;
        case '0':
        case '9':
            return c.isDigit();
        case '#':
            return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
        default:
            return false;
    }
}

QString EditMask::EmptyEditText() const {
    QString s;
    for (const Position& p : positions_) s += p.literal ? p.ch : blank_;
    return s;
}

QString EditMask::EditTextFor(const QString& text) const {
    QString out = EmptyEditText();
    int j = 0;
    if (saveLiterals_) {
        // The value carries the literals where they stand; a literal missing from it is skipped.
        for (int i = 0; i < Length() && j < text.size(); ++i) {
            if (positions_[size_t(i)].literal) {
                if (text[j] == positions_[size_t(i)].ch) ++j;
                continue;
            }
            const QChar c = Convert(i, text[j++]);
            if (c != QLatin1Char(' ') && c != blank_ && Accepts(i, c)) out[i] = c;
        }
        return out;
    }
    // Only the typed characters: they fill the non-literal positions in order (from the right
    // when optional characters are leading blanks and the value is short).
    int slotCount = 0;
    for (const Position& p : positions_)
        if (!p.literal) ++slotCount;
    int skip = leadingBlanks_ ? std::max(0, slotCount - int(text.size())) : 0;
    for (int i = 0; i < Length() && j < text.size(); ++i) {
        if (positions_[size_t(i)].literal) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        const QChar c = Convert(i, text[j++]);
        if (c != QLatin1Char(' ') && c != blank_ && Accepts(i, c)) out[i] = c;
    }
    return out;
}

QString EditMask::TextOf(const QString& editText) const {
    QString out;
    for (int i = 0; i < Length(); ++i) {
        const Position& p = positions_[size_t(i)];
        const QChar c = i < editText.size() ? editText[i] : blank_;
        if (p.literal) {
            if (saveLiterals_) out += p.ch;
            continue;
        }
        out += (c == blank_) ? QLatin1Char(' ') : c;
    }
    if (saveLiterals_) return out;
    if (leadingBlanks_) {
        int k = 0;
        while (k < out.size() && out[k] == QLatin1Char(' ')) ++k;
        return out.mid(k);
    }
    int k = int(out.size());
    while (k > 0 && out[k - 1] == QLatin1Char(' ')) --k;
    return out.left(k);
}

bool EditMask::IsComplete(const QString& editText) const {
    for (int i = 0; i < Length(); ++i)
        if (IsRequired(i) &&
            (i >= editText.size() || editText[i] == blank_ || editText[i] == QLatin1Char(' ')))
            return false;
    return true;
}

QString EditMask::QtInputMask() const {
    if (Empty()) return QString();
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString out;
    int caseMode = 0;
    for (const Position& p : positions_) {
        if (!p.literal && p.caseMode != caseMode) {
            out += p.caseMode == 1 ? QLatin1Char('>') : p.caseMode == 2 ? QLatin1Char('<') : QLatin1Char('!');
            caseMode = p.caseMode;
        }
        if (p.literal) {
            if (qtSpecial.contains(p.ch)) out += QLatin1Char('\\');
            out += p.ch;
            continue;
        }
        switch (p.ch.unicode()) {
            case 'L':
                out += QLatin1Char('A');
                break;
            case 'l':
                out += QLatin1Char('a');
                break;
            case 'A':
                out += QLatin1Char('N');
                break;
            case 'a':
                out += QLatin1Char('n');
                break;
            case 'C':
                out += QLatin1Char('X');
                break;
            case 'c':
                out += QLatin1Char('x');
                break;
            case '0':
                out += QLatin1Char('9');
                break;
            case '9':
                out += QLatin1Char('0');
                break;
            case '#':
                out += QLatin1Char('#');
                break;
        }
    }
    out += QLatin1Char(';');
    out += blank_;
    return out;
}

QString FormatMaskText(const QString& mask, const QString& value) {
    EditMask m(mask);
    if (m.Empty()) return value;
    QString edit = m.EditTextFor(value);
    for (int i = 0; i < edit.size(); ++i)
        if (!m.IsLiteral(i) && edit[i] == m.Blank()) edit[i] = QLatin1Char(' ');
    return edit;
}

}  // namespace ui
