/*
 * Covers the text helpers, whose positions start at 1, and the file name helpers, which take both
 * backslash and slash as separators. Most checks are pure calls; the last part of the path test
 * creates real directories and a file to show that both separators reach the same place on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/rtl/SysUtils.h"

using namespace rtl;

namespace {

TEST(Text, TrimAndCase) {
    EXPECT_EQ(Trim("\t ab c \r\n"), "ab c");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(Trim(QString::fromUtf8("\u00a0x")), QString::fromUtf8("\u00a0x"));  // only up to the space
    // UpperCase changes only a to z, so ç and ã stay; AnsiUpperCase handles accented letters as
    // well. SameText and AnsiSameText differ in the same way below.
    EXPECT_EQ(UpperCase(QString::fromUtf8("ação")), QString::fromUtf8("AçãO"));
    EXPECT_EQ(AnsiUpperCase(QString::fromUtf8("ação")), QString::fromUtf8("AÇÃO"));
    EXPECT_EQ(LowerCase("ABC"), "abc");
    EXPECT_TRUE(SameText("Nota", "NOTA"));
    EXPECT_FALSE(SameText("Nota", "Notas"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_EQ(QuotedStr("O'Brien"), "'O''Brien'");
    EXPECT_TRUE(AnsiSameText(QString::fromUtf8("AÇÃO"), QString::fromUtf8("ação")));
    EXPECT_FALSE(SameText(QString::fromUtf8("AÇÃO"), QString::fromUtf8("ação")));
    // As a number true is -1, not 1; the second argument asks for the words.
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(Text, OneBasedPositions) {
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    // A start below 1 is taken as 1 with the count unchanged, so two characters still come back.
    EXPECT_EQ(Copy("abc", 0, 2), "ab");
    EXPECT_EQ(Copy("abc", 3, 10), "c");
    EXPECT_EQ(Copy("abc", 4, 1), "");
    EXPECT_EQ(Copy("abc", 2, -1), "");
    EXPECT_EQ(Pos("cd", "abcd"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // An empty search text counts as not found, where many libraries would report the first
    // position.
    EXPECT_EQ(Pos("", "abc"), 0);
    QString s = "abcdef";
    Delete(s, 2, 2);
    EXPECT_EQ(s, "adef");
    // Positions outside the text make Delete do nothing; unlike Copy it does not move 0 up to 1.
    Delete(s, 0, 2);
    Delete(s, 9, 1);
    EXPECT_EQ(s, "adef");
    Insert("XY", s, 2);
    EXPECT_EQ(s, "aXYdef");
    // A position past the end appends the text.
    Insert("!", s, 99);
    EXPECT_EQ(s, "aXYdef!");
    EXPECT_EQ(StringOfChar(u'-', 3), "---");
    EXPECT_EQ(StringOfChar(u'-', -1), "");
}

TEST(Text, StringReplaceFlags) {
    EXPECT_EQ(StringReplace("a.b.c", ".", ",", rfReplaceAll), "a,b,c");
    EXPECT_EQ(StringReplace("a.b.c", ".", ",", 0), "a,b.c");
    EXPECT_EQ(StringReplace("Nota NOTA", "nota", "NF", rfReplaceAll | rfIgnoreCase), "NF NF");
    EXPECT_EQ(StringReplace("Nota NOTA", "nota", "NF", rfReplaceAll), "Nota NOTA");
    // An empty search text leaves the input unchanged.
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}

TEST(FileNames, WindowsAndLocalPaths) {
    EXPECT_EQ(ExtractFilePath("C:\\NFE\\x.xml"), "C:\\NFE\\");
    EXPECT_EQ(ExtractFileDir("C:\\NFE\\x.xml"), "C:\\NFE");
    // The root keeps its backslash, since C: alone would mean the current directory of that drive.
    EXPECT_EQ(ExtractFileDir("C:\\x.xml"), "C:\\");
    EXPECT_EQ(ExtractFileName("C:\\NFE\\x.xml"), "x.xml");
    EXPECT_EQ(ExtractFileName("/tmp/a/b.txt"), "b.txt");
    EXPECT_EQ(ExtractFileExt("C:\\NFE\\x.tar.xml"), ".xml");
    // A dot in a directory name starts no extension; ChangeFileExt follows the same rule and
    // appends .x below.
    EXPECT_EQ(ExtractFileExt("C:\\dir.v\\file"), "");
    EXPECT_EQ(ChangeFileExt("a\\b.txt", ".pdf"), "a\\b.pdf");
    EXPECT_EQ(ChangeFileExt("dir.v\\file", ".x"), "dir.v\\file.x");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\NFE"), "C:\\NFE\\");
    // The delimiter added follows the style of the path, and one already there is not doubled.
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/x"), "/tmp/x/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/x/"), "/tmp/x/");

    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Mixes the local separators with backslashes, so ForceDirectories has to create two levels, a
    // and then b, and not one oddly named directory.
    const QString nested = tmp.path() + "\\a\\b";
    EXPECT_FALSE(DirectoryExists(nested));
    EXPECT_TRUE(ForceDirectories(nested));
    EXPECT_TRUE(DirectoryExists(tmp.path() + "/a/b"));
    const QString file = tmp.path() + "/a/b/x.xml";
    EXPECT_FALSE(FileExists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(nested + "\\x.xml"));
    // Each check is bound to its kind: a directory is not a file, nor a file a directory.
    EXPECT_FALSE(FileExists(nested));
    EXPECT_FALSE(DirectoryExists(file));
}

}  // namespace
