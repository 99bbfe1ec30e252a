// Text and file-name routines of SysUtils.h.

#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFileInfo>

namespace rtl {

namespace {

// Control characters count as blanks, but the non-breaking space (U+00A0) does not.
bool IsBlank(QChar c) {
    return c.unicode() <= ' ';
}

// The two ASCII cases lie 32 apart; a letter such as "ç" falls outside the range and is returned
// unchanged.
QChar AsciiUpper(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}
QChar AsciiLower(QChar c) {
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
}

// The colon is included so that "C:nota.txt" splits after the drive.
bool IsPathDelimiter(QChar c) {
    return c == u'\\' || c == u'/' || c == u':';
}

// Returns -1 when there is no delimiter; callers that add 1 then get 0, so the whole text counts
// as the file name and the path is empty.
int LastDelimiter(const QString& fileName) {
    for (int i = fileName.size() - 1; i >= 0; --i)
        if (IsPathDelimiter(fileName[i])) return i;
    return -1;
}

// The system writes Windows paths ("C:\NFE\"); on this machine the folders are separated by "/".
QString LocalPath(const QString& path) {
    // Only the calls that reach the file system convert the path; the name helpers keep the
    // delimiters they were given.
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

}  // namespace

QString Trim(const QString& text) {
    return TrimRight(TrimLeft(text));
}

QString TrimLeft(const QString& text) {
    int i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.mid(i);
}

QString TrimRight(const QString& text) {
    int n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.left(n);
}

QString UpperCase(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = AsciiUpper(c);
    return out;
}

QString LowerCase(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = AsciiLower(c);
    return out;
}

QString AnsiUpperCase(const QString& text) {
    return text.toUpper();
}
QString AnsiLowerCase(const QString& text) {
    return text.toLower();
}

int CompareText(const QString& a, const QString& b) {
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        // Orders by UTF-16 code after raising ASCII letters, not by language: "abc" against "ABD"
        // gives -1, from "C" minus "D".
        const int d = int(AsciiUpper(a[i]).unicode()) - int(AsciiUpper(b[i]).unicode());
        if (d != 0) return d;
    }
    // With an equal common part the shorter text comes first: "ab" against "abcd" gives -2.
    return int(a.size() - b.size());
}

bool SameText(const QString& a, const QString& b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int CompareStr(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseSensitive);
}

bool AnsiSameText(const QString& a, const QString& b) {
    return AnsiCompareText(a, b) == 0;
}
int AnsiCompareText(const QString& a, const QString& b) {
    // Lowercasing removes the case difference, accented letters included; the locale's collation
    // then decides how accents compare.
    return QString::localeAwareCompare(a.toLower(), b.toLower());
}
int AnsiCompareStr(const QString& a, const QString& b) {
    return QString::localeAwareCompare(a, b);
}

QString BoolToStr(bool value, bool useBoolStrs) {
    if (useBoolStrs) return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString QuotedStr(const QString& text) {
    QString out = text;
    // Inner quotes are doubled before the outer pair is added, so the outer ones stay single:
    // d'água becomes 'd''água'.
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

QString StringReplace(const QString& text, const QString& oldPattern, const QString& newPattern, int flags) {
    if (oldPattern.isEmpty()) return text;
    const Qt::CaseSensitivity cs = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (flags & rfReplaceAll) {
        QString out = text;
        return out.replace(oldPattern, newPattern, cs);
    }
    // Without rfReplaceAll only the first match changes: "a-b-c" with "-" to "+" gives "a+b-c".
    const int at = text.indexOf(oldPattern, 0, cs);
    if (at < 0) return text;
    return text.left(at) + newPattern + text.mid(at + oldPattern.size());
}

QString Copy(const QString& text, int index, int count) {
    // A low index is raised without shortening count, and a count past the end stops there:
    // Copy("nota", 3, 10) gives "ta".
    if (index < 1) index = 1;
    if (count <= 0 || index > text.size()) return QString();
    return text.mid(index - 1, count);
}

int Pos(const QString& substr, const QString& text) {
    // indexOf finds an empty substring at 0, which would come out as position 1.
    if (substr.isEmpty()) return 0;
    return int(text.indexOf(substr)) + 1;
}

void Delete(QString& text, int index, int count) {
    // An index out of range leaves the text untouched, unlike Copy and Insert, which raise a low
    // one to 1. A count past the end removes up to the end.
    if (index < 1 || index > text.size() || count <= 0) return;
    text.remove(index - 1, count);
}

void Insert(const QString& substr, QString& text, int index) {
    if (index < 1) index = 1;
    // QString::insert pads with spaces when the position lies beyond the end; clamping turns that
    // into a plain append.
    if (index > text.size()) index = int(text.size()) + 1;
    text.insert(index - 1, substr);
}

QString StringOfChar(QChar ch, int count) {
    return count > 0 ? QString(count, ch) : QString();
}

QString ExtractFilePath(const QString& fileName) {
    return fileName.left(LastDelimiter(fileName) + 1);
}

QString ExtractFileDir(const QString& fileName) {
    const int at = LastDelimiter(fileName);
    if (at < 0) return QString();
    // A root ("C:\", "/") keeps its delimiter.
    if (at > 0 && fileName[at] != u':' && !IsPathDelimiter(fileName[at - 1])) return fileName.left(at);
    // In "C:\nota.txt" the last delimiter follows the colon, so "C:\" is kept whole; "C:nota.txt"
    // gives "C:". In "C:\NFE\nota.txt" a letter precedes it, and the line above returns "C:\NFE".
    return fileName.left(at + 1);
}

QString ExtractFileName(const QString& fileName) {
    return fileName.mid(LastDelimiter(fileName) + 1);
}

QString ExtractFileExt(const QString& fileName) {
    const int dot = fileName.lastIndexOf(u'.');
    // A dot before the last delimiter belongs to a folder, so "C:\v1.2\nota" has no extension.
    if (dot < 0 || dot < LastDelimiter(fileName)) return QString();
    return fileName.mid(dot);
}

QString ChangeFileExt(const QString& fileName, const QString& extension) {
    const int dot = fileName.lastIndexOf(u'.');
    // Same folder rule as ExtractFileExt. The extension must bring its own dot, and a name without
    // one gets it appended.
    if (dot < 0 || dot < LastDelimiter(fileName)) return fileName + extension;
    return fileName.left(dot) + extension;
}

// "C:\NFE" gains "\", while a path with "/" or with no delimiter at all, the empty one included,
// gains "/".
QString IncludeTrailingPathDelimiter(const QString& path) {
    if (!path.isEmpty() && (path.endsWith(u'\\') || path.endsWith(u'/'))) return path;
    // Keep the kind of delimiter the path already uses.
    return path + (path.contains(u'\\') && !path.contains(u'/') ? u'\\' : u'/');
}

bool FileExists(const QString& fileName) {
    const QFileInfo info(LocalPath(fileName));
    // QFileInfo::exists is also true for folders, hence the second test.
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(LocalPath(path)).isDir();
}

bool ForceDirectories(const QString& path) {
    if (path.isEmpty()) return false;
    // mkpath creates missing parents too and succeeds when the folder already exists.
    return QDir().mkpath(LocalPath(path));
}

}  // namespace rtl
