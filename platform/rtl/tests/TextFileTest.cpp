/*
 * Checks the order of calls TextFile needs: AssignFile names the file, Rewrite or Append opens it,
 * and only then may Write and Writeln run. Results are compared as raw bytes to fix line ends and
 * encoding.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFile.h"

namespace {

QByteArray Conteudo(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(TextFile, RewriteWritesLinesEndingInCrLfInLatin1) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.txt");
    rtl::TextFile F;
    F.AssignFile(path);
    F.Rewrite();
    F.Write("NOTA ");
    F.Writeln("5013");
    F.Writeln();
    F.Writeln("Razão");
    F.CloseFile();
    // Write adds no line end, so NOTA and 5013 share a line, and the empty Writeln leaves a bare
    // CRLF. The ã is the single Latin-1 byte E3.
    EXPECT_EQ(Conteudo(path), QByteArray("NOTA 5013\r\n\r\nRaz\xe3o\r\n"));
}

TEST(TextFile, RewriteEmptiesAndAppendKeeps) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    rtl::TextFile F;
    F.AssignFile(path);
    F.Rewrite();
    F.Writeln("A");
    // Rewrite on a file that is already open starts it again, so A is lost; Append below keeps B.
    F.Rewrite();
    F.Writeln("B");
    F.Append();
    F.Writeln("C");
    F.CloseFile();
    EXPECT_EQ(Conteudo(path), QByteArray("B\r\nC\r\n"));
}

TEST(TextFile, WritingWithoutOpeningOrToAnUnwritablePathFails) {
    rtl::TextFile F;
    EXPECT_THROW(F.Writeln("x"), rtl::Exception);
    // AssignFile accepts a path in a missing directory; the error comes from Rewrite, which leaves
    // the file closed.
    F.AssignFile(QDir::temp().filePath("pasta-que-nao-existe-n1/sub/f.txt"));
    EXPECT_THROW(F.Rewrite(), rtl::Exception);
    EXPECT_FALSE(F.IsOpen());
}

}  // namespace
