/*
 * Maps one-based positions onto Qt's zero-based ones, clamping out-of-range arguments or answering
 * with an empty string or 0. The functions keep no state and leave their arguments unchanged;
 * names in Str compare case-sensitively, their Text counterparts ignore case.
 */
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace rtl {

QString LeftStr(const QString& text, int count) {
    // QString::left returns the whole string for a negative count, so the guard is what makes it
    // empty.
    return count > 0 ? text.left(count) : QString();
}

QString RightStr(const QString& text, int count) {
    return count > 0 ? text.right(count) : QString();
}

QString MidStr(const QString& text, int start, int count) {
    // The count is not shortened when start is raised: MidStr("abcd", -1, 2) gives "ab".
    if (start < 1) start = 1;
    if (count <= 0 || start > text.size()) return QString();
    return text.mid(start - 1, count);
}

QString DupeString(const QString& text, int count) {
    return count > 0 ? text.repeated(count) : QString();
}

QString ReverseString(const QString& text) {
    QString out = text;
    std::reverse(out.begin(), out.end());
    return out;
}

int PosEx(const QString& substr, const QString& text, int offset) {
    if (substr.isEmpty() || offset < 1 || offset > text.size()) return 0;
    // indexOf gives -1 when nothing is found, so adding 1 yields 0. PosEx("a", "banana", 3)
    // searches from index 2, finds index 3 and returns 4.
    return int(text.indexOf(substr, offset - 1)) + 1;
}

QString ReplaceStr(const QString& text, const QString& from, const QString& to) {
    // Qt matches an empty pattern between characters and would insert the replacement there.
    if (from.isEmpty()) return text;
    QString out = text;
    return out.replace(from, to, Qt::CaseSensitive);
}

QString ReplaceText(const QString& text, const QString& from, const QString& to) {
    if (from.isEmpty()) return text;
    QString out = text;
    return out.replace(from, to, Qt::CaseInsensitive);
}

bool ContainsStr(const QString& text, const QString& sub) {
    // An empty sub counts as contained, whereas PosEx returns 0 for it.
    return text.contains(sub, Qt::CaseSensitive);
}
bool ContainsText(const QString& text, const QString& sub) {
    return text.contains(sub, Qt::CaseInsensitive);
}
bool StartsStr(const QString& sub, const QString& text) {
    return text.startsWith(sub, Qt::CaseSensitive);
}
bool StartsText(const QString& sub, const QString& text) {
    return text.startsWith(sub, Qt::CaseInsensitive);
}
bool EndsStr(const QString& sub, const QString& text) {
    return text.endsWith(sub, Qt::CaseSensitive);
}
bool EndsText(const QString& sub, const QString& text) {
    return text.endsWith(sub, Qt::CaseInsensitive);
}

int IndexStr(const QString& text, const QStringList& values) {
    return int(values.indexOf(text));
}

int IndexText(const QString& text, const QStringList& values) {
    for (int i = 0; i < values.size(); ++i)
        if (values[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString StuffString(const QString& text, int start, int count, const QString& sub) {
    if (start < 1) start = 1;
    // One past the end is the furthest start, which makes the call an append.
    if (start > text.size() + 1) start = int(text.size()) + 1;
    // A negative count removes nothing and only inserts. StuffString("abcd", 2, 2, "X") joins "a",
    // "X" and "d".
    return text.left(start - 1) + sub + text.mid(start - 1 + std::max(count, 0));
}

}  // namespace rtl
