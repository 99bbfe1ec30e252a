#pragma once
// The string routines of the original StrUtils unit (one-based positions).

#include <QString>
#include <QStringList>

namespace rtl {

QString LeftStr(const QString& text, int count);
QString RightStr(const QString& text, int count);
// count characters from the one-based start.
QString MidStr(const QString& text, int start, int count);
QString DupeString(const QString& text, int count);
QString ReverseString(const QString& text);
// One-based position of substr at or after offset; 0 when absent.
int PosEx(const QString& substr, const QString& text, int offset = 1);
// Every occurrence, case-sensitive (ReplaceStr, AnsiReplaceStr) or not (ReplaceText, AnsiReplaceText).
QString ReplaceStr(const QString& text, const QString& from, const QString& to);
QString ReplaceText(const QString& text, const QString& from, const QString& to);
inline QString AnsiReplaceStr(const QString& text, const QString& from, const QString& to) {
    return ReplaceStr(text, from, to);
}
inline QString AnsiReplaceText(const QString& text, const QString& from, const QString& to) {
    return ReplaceText(text, from, to);
}
bool ContainsStr(const QString& text, const QString& sub);
bool ContainsText(const QString& text, const QString& sub);
bool StartsStr(const QString& sub, const QString& text);
bool StartsText(const QString& sub, const QString& text);
bool EndsStr(const QString& sub, const QString& text);
bool EndsText(const QString& sub, const QString& text);
// Position (from 0) of text in the list, -1 when absent; IndexText ignores letter case.
int IndexStr(const QString& text, const QStringList& values);
int IndexText(const QString& text, const QStringList& values);
inline bool MatchStr(const QString& text, const QStringList& values) {
    return IndexStr(text, values) >= 0;
}
inline bool MatchText(const QString& text, const QStringList& values) {
    return IndexText(text, values) >= 0;
}
// Replaces count characters from the one-based start by sub.
QString StuffString(const QString& text, int start, int count, const QString& sub);

inline QString IfThen(bool condition, const QString& whenTrue, const QString& whenFalse = QString()) {
    return condition ? whenTrue : whenFalse;
}
inline double IfThen(bool condition, double whenTrue, double whenFalse = 0) {
    return condition ? whenTrue : whenFalse;
}
inline int IfThen(bool condition, int whenTrue, int whenFalse = 0) {
    return condition ? whenTrue : whenFalse;
}

}  // namespace rtl
