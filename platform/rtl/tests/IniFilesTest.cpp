/*
 * Runs TIniFile and TMemIniFile against a real file in a temporary directory that each test gets
 * anew. A test puts exact bytes on disk with Write, goes through an ini object, then checks the
 * values read or the raw bytes from Contents. Comparing bytes pins down the CRLF line ends, the
 * place of comments and blank lines and the Latin-1 encoding, which reading back through the same
 * class would not reveal.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/rtl/IniFiles.h"

using namespace rtl;

namespace {

class IniFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Write(const QByteArray& bytes) {
        const QString path = dir_.path() + "/eDOC.ini";
        // The local QFile closes in its destructor, so the bytes are on disk before an ini object
        // reads the path.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray Contents(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir_;
};

TEST_F(IniFiles, ReadsAsTheProfileRoutines) {
    const QString path = Write(
        "; configuração\r\n[MANAGER]\r\nURL = http://127.0.0.1:8080/ManagerAPIWeb/ \r\nTimeout=0x1E\r\n"
        "Grupo=\"  Filial 1 \"\r\nAtivo=1\r\nFator=1,5\r\nRuim=abc\r\n\r\n[Outra]\r\nURL=x\r\n");
    const TIniFile ini(path);
    // Section and key match without regard to case, and the blank at the end of the line in the
    // file is trimmed.
    EXPECT_EQ(ini.ReadString("manager", "url", ""), "http://127.0.0.1:8080/ManagerAPIWeb/");
    // The quotes are stripped but the blanks inside them stay, so quoting is how a value keeps its
    // outer spaces.
    EXPECT_EQ(ini.ReadString("MANAGER", "Grupo", ""), "  Filial 1 ");
    EXPECT_EQ(ini.ReadString("MANAGER", "Falta", "padrão"), "padrão");
    EXPECT_EQ(ini.ReadString("Nenhuma", "URL", "d"), "d");
    // The file has 0x1E, read as 1 * 16 + 14 = 30; the default 5 is for missing or unreadable
    // numbers, as in the next check.
    EXPECT_EQ(ini.ReadInteger("MANAGER", "Timeout", 5), 30);
    EXPECT_EQ(ini.ReadInteger("MANAGER", "Ruim", 5), 5);
    EXPECT_TRUE(ini.ReadBool("MANAGER", "Ativo", false));
    EXPECT_TRUE(ini.ReadBool("MANAGER", "Falta", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("MANAGER", "Fator", 0), 1.5);
    EXPECT_EQ(ini.ReadSections(), QStringList({"MANAGER", "Outra"}));
    EXPECT_EQ(ini.ReadSection("outra"), QStringList({"URL"}));
    EXPECT_EQ(ini.ReadSectionValues("Outra"), QStringList({"URL=x"}));
    EXPECT_TRUE(ini.SectionExists("outra"));
    EXPECT_TRUE(ini.ValueExists("Outra", "url"));
    EXPECT_FALSE(ini.ValueExists("Outra", "Grupo"));
}

TEST_F(IniFiles, WritesInPlaceKeepingTheRest) {
    const QString path = Write("; topo\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    TIniFile ini(path);
    // Key X finds x=1 and replaces its value under the spelling already in the file.
    ini.WriteString("a", "X", "10");
    // A new key goes after the last key of its section, before the blank line that precedes [B].
    ini.WriteInteger("A", "z", 3);
    ini.WriteBool("C", "ok", true);
    EXPECT_EQ(Contents(path),
              QByteArray("; topo\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nok=1\r\n"));
    ini.DeleteKey("B", "y");
    // Erasing [A] takes its keys and the blank line after them, while the comment above the
    // section stays.
    ini.EraseSection("A");
    EXPECT_EQ(Contents(path), QByteArray("; topo\r\n[B]\r\n[C]\r\nok=1\r\n"));
    EXPECT_EQ(TIniFile(path).ReadInteger("C", "OK", 0), 1);
}

TEST_F(IniFiles, MemoryFileWritesOnUpdateAndKeepsLatin1) {
    const QString path = Write(QByteArray("[S]\r\nnome=Jo\xe3o\r\n"));
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "nome", ""), QString::fromUtf8("João"));
    ini.WriteString("S", "cidade", QString::fromUtf8("São Paulo"));
    // The write is held in memory, so the file keeps its old bytes until UpdateFile runs.
    EXPECT_EQ(Contents(path), QByteArray("[S]\r\nnome=Jo\xe3o\r\n"));
    ini.UpdateFile();
    EXPECT_EQ(Contents(path), QByteArray("[S]\r\nnome=Jo\xe3o\r\ncidade=S\xe3o Paulo\r\n"));
}

TEST_F(IniFiles, MissingFileReadsDefaultsAndUnwritableFileRaises) {
    // The backslash acts as a directory separator: the file written here is found below under the
    // path with a slash.
    TIniFile missing(dir_.path() + "\\nada.ini");
    EXPECT_EQ(missing.ReadString("S", "x", "d"), "d");
    missing.WriteString("S", "x", "1");
    EXPECT_EQ(TIniFile(dir_.path() + "/nada.ini").ReadString("S", "x", ""), "1");
    // The directory sem does not exist; construction goes through and the write is what raises.
    TIniFile bad(dir_.path() + "/sem/pasta.ini");
    try {
        bad.WriteString("S", "x", "1");
        FAIL();
    } catch (const EIniFileException& e) {
        EXPECT_TRUE(e.Message().startsWith("Não foi possível gravar em "));
    }
}

}  // namespace
