#pragma once
// INI files of the configuration beside the host program (eDOC.ini, nfeConfig.ini, ...) and of the
// forms' saved choices. As the Windows profile routines read them: sections and names ignore
// letter case, values are trimmed and lose one pair of surrounding quotes, comment lines (";") and
// unknown lines are kept when the file is written. Windows paths ("C:\x\y.ini") are accepted.
//
//   rtl::TIniFile ini(rtl::ExtractFilePath(host) + "eDOC.ini");
//   const QString url = ini.ReadString("MANAGER", "URL", "");
//
// TIniFile writes each change at once; TMemIniFile keeps changes until UpdateFile.
// A file that cannot be written raises EIniFileException "Unable to write to <file>".

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace rtl {

class EIniFileException : public Exception {
  public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EIniFileException"); }
};

class TMemIniFile {
  public:
    explicit TMemIniFile(const QString& fileName);
    virtual ~TMemIniFile() = default;

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // Decimal or hex ("$1F", "0x1F"); the default when missing or not a number.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // A number other than 0 is true.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    // With the session's decimal separator.
    double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);  // "1" / "0"
    void WriteFloat(const QString& section, const QString& ident, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QStringList ReadSections() const;
    // The names of a section.
    QStringList ReadSection(const QString& section) const;
    // "name=value" lines of a section.
    QStringList ReadSectionValues(const QString& section) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // Writes the file (creating its folder's file; the folder must exist).
    virtual void UpdateFile();

  protected:
    virtual void Changed() {}

  private:
    struct Line {
        QString text;     // as in the file
        QString section;  // the section the line belongs to ("" before the first)
        QString name;     // trimmed name of a "name=value" line, empty otherwise
    };
    int FindSection(const QString& section) const;  // index of the "[section]" line, -1 when none
    int FindKey(const QString& section, const QString& ident) const;

    QString fileName_;
    std::vector<Line> lines_;
    bool latin1_ = false;  // the file was not UTF-8: written back the same way
};

class TIniFile : public TMemIniFile {
  public:
    explicit TIniFile(const QString& fileName) : TMemIniFile(fileName) {}

  protected:
    void Changed() override { UpdateFile(); }
};

}  // namespace rtl
