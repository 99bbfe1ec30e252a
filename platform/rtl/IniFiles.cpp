/*
 * Keeps an INI file as its list of lines, each tagged at load with its section and, for a
 * name=value line, its name. Reads and writes search those tags and take the value from the line's
 * text, so lines the parser does not understand pass through to UpdateFile unchanged. A method
 * that alters the list calls Changed afterwards, which lets a derived class write the file at
 * once.
 */
#include "platform/rtl/IniFiles.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/rtl/SysUtils.h"

namespace rtl {

namespace {

QString LocalPath(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

bool IsSectionLine(const QString& trimmed) {
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

QString SectionName(const QString& trimmed) {
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

TMemIniFile::TMemIniFile(const QString& fileName) : fileName_(fileName) {
    QFile file(LocalPath(fileName));
    // A file that cannot be opened leaves the list empty, so reads return their defaults.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Bytes that are not valid UTF-8 are read again as Latin-1, where every byte is a character;
    // UpdateFile picks its encoding by the flag.
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
        latin1_ = true;
    }
    // A byte order mark left in front would keep a first "[section]" line from being recognised.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList raw = text.split(u'\n');
    // The newline ending the last line splits off an empty entry; kept, it would add a blank line
    // to the file at each load and save.
    if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
    QString section;
    for (const QString& lineText : raw) {
        const QString trimmed = lineText.trimmed();
        Line line{lineText, section, QString()};
        if (IsSectionLine(trimmed)) {
            section = SectionName(trimmed);
            // The header belongs to its own section, so EraseSection removes it with the rest.
            line.section = section;
        } else if (!trimmed.startsWith(u';') && trimmed.contains(u'=')) {
            line.name = trimmed.left(trimmed.indexOf(u'=')).trimmed();
        }
        lines_.push_back(line);
    }
}

int TMemIniFile::FindSection(const QString& section) const {
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QString trimmed = lines_[size_t(i)].text.trimmed();
        if (IsSectionLine(trimmed) && Same(SectionName(trimmed), section)) return i;
    }
    return -1;
}

// The first match wins when a name is repeated. Sections are compared by tag, so a section split
// over several blocks is searched as one.
int TMemIniFile::FindKey(const QString& section, const QString& ident) const {
    const QString name = ident.trimmed();
    for (int i = 0; i < int(lines_.size()); ++i) {
        const Line& l = lines_[size_t(i)];
        if (!l.name.isEmpty() && Same(l.section, section) && Same(l.name, name)) return i;
    }
    return -1;
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& defaultValue) const {
    const int at = FindKey(section, ident);
    if (at < 0) return defaultValue;
    const QString& text = lines_[size_t(at)].text;
    // Only the first "=" separates: "URL = a=b" gives "a=b".
    QString value = text.mid(text.indexOf(u'=') + 1).trimmed();
    // The length test keeps a lone quote from being taken as a pair. Spaces inside the quotes
    // survive, as trimming came first.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    QString text = ReadString(section, ident, QString());
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) text = u'$' + text.mid(2);
    return StrToIntDef(text, defaultValue);
}

bool TMemIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TMemIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const {
    return StrToFloatDef(ReadString(section, ident, QString()), defaultValue);
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    const QString name = ident.trimmed();
    const QString text = name + u'=' + value;
    const int at = FindKey(section, name);
    if (at >= 0) {
        // The name keeps the spelling it has in the file.
        lines_[size_t(at)].text = lines_[size_t(at)].name + u'=' + value;
    } else {
        int sec = FindSection(section);
        if (sec < 0) {
            lines_.push_back(Line{u'[' + section + u']', section, QString()});
            sec = int(lines_.size()) - 1;
        }
        // After the section's last name=value line (blank and comment lines at its end stay below).
        int insertAt = sec + 1;
        // The header's own spelling is used for the new line, which lets the loop compare sections
        // exactly. With the header at 0, a name at 1 and a blank line at 2, the line goes in at 2,
        // above the blank; with no names it goes right below the header.
        const QString sectionName = lines_[size_t(sec)].section;
        for (int i = sec + 1; i < int(lines_.size()) && lines_[size_t(i)].section == sectionName &&
                              !IsSectionLine(lines_[size_t(i)].text.trimmed());
             ++i)
            if (!lines_[size_t(i)].name.isEmpty()) insertAt = i + 1;
        lines_.insert(lines_.begin() + insertAt, Line{text, sectionName, name});
    }
    // Called last, as TIniFile writes the whole list from here.
    Changed();
}

void TMemIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::WriteFloat(const QString& section, const QString& ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

bool TMemIniFile::SectionExists(const QString& section) const {
    return FindSection(section) >= 0;
}

bool TMemIniFile::ValueExists(const QString& section, const QString& ident) const {
    return FindKey(section, ident) >= 0;
}

QStringList TMemIniFile::ReadSections() const {
    QStringList out;
    for (const Line& l : lines_) {
        const QString trimmed = l.text.trimmed();
        if (IsSectionLine(trimmed)) out << SectionName(trimmed);
    }
    return out;
}

QStringList TMemIniFile::ReadSection(const QString& section) const {
    QStringList out;
    for (const Line& l : lines_)
        if (!l.name.isEmpty() && Same(l.section, section)) out << l.name;
    return out;
}

QStringList TMemIniFile::ReadSectionValues(const QString& section) const {
    QStringList out;
    for (const Line& l : lines_)
        if (!l.name.isEmpty() && Same(l.section, section))
            out << l.name + u'=' + ReadString(section, l.name, QString());
    return out;
}

void TMemIniFile::EraseSection(const QString& section) {
    const size_t before = lines_.size();
    // Matches by tag, so comments and blank lines of the section go too, as do further blocks of
    // the same name.
    std::erase_if(lines_, [&](const Line& l) { return Same(l.section, section); });
    if (lines_.size() != before) Changed();
}

void TMemIniFile::DeleteKey(const QString& section, const QString& ident) {
    const int at = FindKey(section, ident);
    if (at < 0) return;
    lines_.erase(lines_.begin() + at);
    Changed();
}

void TMemIniFile::UpdateFile() {
    QString text;
    for (const Line& l : lines_) text += l.text + QStringLiteral("\r\n");
    QFile file(LocalPath(fileName_));
    const QByteArray bytes = latin1_ ? text.toLatin1() : text.toUtf8();
    // Opening with Truncate empties the old file, so the bytes are encoded before it. A short
    // write raises the same exception as a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw EIniFileException(QStringLiteral("Não foi possível gravar em %1").arg(fileName_));
}

}  // namespace rtl
