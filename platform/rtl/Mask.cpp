/*
 * Works with edit masks of up to three fields, "mask;save;blank". Parse breaks the first field
 * into one slot per character of the edit text, and formatting, reading back and the completeness
 * test match that text against the slots by index. MaskToQtInputMask walks the mask itself, since
 * it must keep the letter case directives that Parse drops. The date and time separators come from
 * the session's settings at each call, so the same mask can give other text after they change.
 */
#include "platform/rtl/Mask.h"

#include <vector>

#include "platform/rtl/FormatSettings.h"

namespace rtl {

namespace {

// Required and Optional are filled alike; only MaskTextComplete tells them apart.
enum class Kind { Literal, Required, Optional };

// One position of the edit text.
struct Slot {
    Kind kind;
    QChar ch;  // the literal, or the mask character of an input position
};

struct ParsedMask {
    std::vector<Slot> positions;
    bool leftBlanks = false;  // "!" given: optional positions are filled from the right
};

bool IsRequired(QChar c) {
    return c == u'0' || c == u'L' || c == u'A' || c == u'C';
}
bool IsOptional(QChar c) {
    return c == u'9' || c == u'#' || c == u'l' || c == u'a' || c == u'c';
}

// Splits at the first ";" that is not escaped.
int FieldSeparator(const QString& editMask, int from = 0) {
    // In "00\;00;1;_" the ";" after the backslash is skipped and the result is 6.
    for (int i = from; i < editMask.size(); ++i) {
        if (editMask[i] == u'\\') {
            ++i;
        } else if (editMask[i] == u';') {
            return i;
        }
    }
    return -1;
}

ParsedMask Parse(const QString& editMask) {
    ParsedMask pm;
    const QString mask = MaskGetMask(editMask);
    const TFormatSettings& fs = FormatSettings();
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'\\') {
            // The escaped character takes one slot; a backslash ending the mask takes none.
            if (i + 1 < mask.size()) pm.positions.push_back({Kind::Literal, mask[++i]});
        } else if (c == u'!') {
            pm.leftBlanks = true;
        } else if (c == u'>' || c == u'<') {
            // letter case directives take no position
        } else if (IsRequired(c)) {
            pm.positions.push_back({Kind::Required, c});
        } else if (IsOptional(c)) {
            pm.positions.push_back({Kind::Optional, c});
        } else if (c == u'/') {
            pm.positions.push_back({Kind::Literal, fs.DateSeparator});
        } else if (c == u':') {
            pm.positions.push_back({Kind::Literal, fs.TimeSeparator});
        } else if (c == u'_') {
            pm.positions.push_back({Kind::Literal, u' '});
        } else {
            pm.positions.push_back({Kind::Literal, c});
        }
    }
    return pm;
}

}  // namespace

QString MaskGetMask(const QString& editMask) {
    const int sep = FieldSeparator(editMask);
    return sep < 0 ? editMask : editMask.left(sep);
}

bool MaskGetMaskSave(const QString& editMask) {
    const int sep = FieldSeparator(editMask);
    if (sep < 0) return true;
    const int next = FieldSeparator(editMask, sep + 1);
    // In "00/00;0;_" the separators are at 5 and 7, so one character is taken, "0". Without a
    // third field, -1 takes the rest. Anything but exactly "0", an empty field included, means
    // that literals are saved.
    const QString save = editMask.mid(sep + 1, next < 0 ? -1 : next - sep - 1);
    return !(save.size() == 1 && save[0] == u'0');
}

QChar MaskGetMaskBlank(const QString& editMask) {
    const int sep = FieldSeparator(editMask);
    if (sep >= 0) {
        const int next = FieldSeparator(editMask, sep + 1);
        if (next >= 0 && next + 1 < editMask.size()) return editMask[next + 1];
    }
    return u'_';
}

QString FormatMaskText(const QString& editMask, const QString& value) {
    const ParsedMask pm = Parse(editMask);
    const int n = int(pm.positions.size());
    QString out(n, u' ');
    if (MaskGetMaskSave(editMask)) {
        // The value carries its literals: put back any that are missing, then fill up with blanks.
        QString v = value;
        // Literals are checked from the left, since each insertion moves the rest one place right:
        // "123" in "00/00" becomes "12/3", then gets a blank at the end.
        for (int i = 0; i < n; ++i) {
            if (pm.positions[i].kind == Kind::Literal && (i >= v.size() || v[i] != pm.positions[i].ch))
                v.insert(std::min<int>(i, int(v.size())), pm.positions[i].ch);
        }
        for (int i = 0; i < n; ++i) out[i] = i < v.size() ? v[i] : u' ';
        return v.size() > n ? v : out;
    }
    if (!pm.leftBlanks) {
        // Input characters from the left; missing ones at the end are blanks.
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (pm.positions[i].kind == Kind::Literal)
                out[i] = pm.positions[i].ch;
            else
                out[i] = k < value.size() ? value[k++] : u' ';
        }
        // Characters left over are appended, not lost: "12345" in "00/00;0;_" gives "12/345".
        return k < value.size() ? out + value.mid(k) : out;
    }
    // "!": input characters from the right; missing ones at the start are blanks.
    int k = int(value.size()) - 1;
    // "123" in "!99/99;0;_" gives " 1/23"; "12345" gives "123/45", the surplus going in front.
    for (int i = n - 1; i >= 0; --i) {
        if (pm.positions[i].kind == Kind::Literal)
            out[i] = pm.positions[i].ch;
        else
            out[i] = k >= 0 ? value[k--] : u' ';
    }
    return k >= 0 ? value.left(k + 1) + out : out;
}

QString MaskTextToValue(const QString& editMask, const QString& editText) {
    const ParsedMask pm = Parse(editMask);
    const QChar blank = MaskGetMaskBlank(editMask);
    const bool save = MaskGetMaskSave(editMask);
    QString out;
    for (int i = 0; i < editText.size(); ++i) {
        const bool literal = i < int(pm.positions.size()) && pm.positions[i].kind == Kind::Literal;
        // Unsaved literals are dropped by position, not by character: "12/34" in "00/00;0;_" gives
        // "1234".
        if (literal && !save) continue;
        // An unfilled position becomes a space instead of vanishing, so the characters after it
        // keep their places: "1_/34" in "00/00;0;_" gives "1 34". A saved literal that equals the
        // blank is left alone.
        out += (!literal && editText[i] == blank) ? QChar(u' ') : editText[i];
    }
    return out;
}

bool MaskTextComplete(const QString& editMask, const QString& editText) {
    const ParsedMask pm = Parse(editMask);
    const QChar blank = MaskGetMaskBlank(editMask);
    for (int i = 0; i < int(pm.positions.size()); ++i) {
        if (pm.positions[i].kind != Kind::Required) continue;
        // Text too short to reach a required position fails as well. With "00/99", "12/__" is
        // complete.
        if (i >= editText.size() || editText[i] == blank || editText[i] == u' ') return false;
    }
    return true;
}

QString MaskToQtInputMask(const QString& editMask) {
    const QString mask = MaskGetMask(editMask);
    const TFormatSettings& fs = FormatSettings();
    const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    // Characters with a meaning in a Qt mask are escaped when they are literals: "N" becomes "\N",
    // while "-" stays as it is.
    auto literal = [&](QChar c) { return qtSpecial.contains(c) ? QString(u'\\') + c : QString(c); };
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
            case '\\':
                if (i + 1 < mask.size()) out += literal(mask[++i]);
                break;
            // Dropped, because in a Qt mask "!" switches letter case conversion off.
            case '!':
                break;
            case '>':
                if (i + 1 < mask.size() && mask[i + 1] == u'<') {
                    out += u'!';
                    ++i;
                } else {
                    out += u'>';
                }
                break;
            case '<':
                out += u'<';
                break;
            case 'L':
                out += u'A';
                break;
            case 'l':
                out += u'a';
                break;
            case 'A':
                out += u'N';
                break;
            case 'a':
                out += u'n';
                break;
            case 'C':
                out += u'X';
                break;
            case 'c':
                out += u'x';
                break;
            // The digits cross over: Qt uses 9 for a required digit and 0 for an optional one, so
            // "00/99" becomes "99/00".
            case '0':
                out += u'9';
                break;
            case '9':
                out += u'0';
                break;
            case '#':
                out += u'#';
                break;
            case '/':
                // A session separator may itself be a Qt mask character, so it is escaped like
                // other literals.
                out += literal(fs.DateSeparator);
                break;
            case ':':
                out += literal(fs.TimeSeparator);
                break;
            case '_':
                out += u' ';
                break;
            default:
                out += literal(c);
                break;
        }
    }
    // A Qt mask has a blank field but no save field, so only the blank is carried over.
    return out + u';' + MaskGetMaskBlank(editMask);
}

}  // namespace rtl
