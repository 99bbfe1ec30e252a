/*
 * Exercises PDF merging, file and web address opening, and the text and number formatting helpers.
 * The merge tests write small PDFs whose page sizes identify file and page, merge them with
 * JuntaPDFs and read the sizes back. Results without an explicit folder land in the shared
 * temporary folder, outside the QTemporaryDir of the test, so the tests remove them by hand. The
 * opener tests swap a global callback for one that records its argument and put the previous one
 * back before comparing.
 */
#include "core/U_Arquivos.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>
// Only the smart pointers of the standard library are used with qpdf.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

// gtest picks this overload up by argument lookup, so a failed comparison shows readable text.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// A PDF of `pages` blank pages whose width tells the file apart.
QString WritePdf(const QString& path, int pages, int width) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper helper(pdf);
    // The height numbers the pages: with width 300, page 0 is 300 x 100 and page 1 is 300 x 101.
    // Reading the sizes back therefore shows both the source file and the page order.
    for (int i = 0; i < pages; ++i) {
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(100 + i) + "] >>"));
        // False appends the page; true would put it first and reverse the heights.
        helper.addPage(QPDFPageObjectHelper(page), false);
    }
    // The writer keeps the name's pointer until write().
    const QByteArray name = QFile::encodeName(path);
    QPDFWriter writer(pdf, name.constData());
    writer.write();
    return path;
}

// Width and height of every page, in order.
std::vector<std::pair<int, int>> PageSizes(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<std::pair<int, int>> sizes;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        // A MediaBox holds left, bottom, right and top. WritePdf starts its boxes at 0 0, so items
        // 2 and 3 are directly the width and height.
        auto box = page.getObjectHandle().getKey("/MediaBox");
        sizes.emplace_back(box.getArrayItem(2).getIntValueAsInt(), box.getArrayItem(3).getIntValueAsInt());
    }
    return sizes;
}

}  // namespace

TEST(JuntaPDFs, MergesEveryPageInListOrderIntoTheTemporaryFolder) {
    QTemporaryDir dir;
    const QString a = WritePdf(dir.filePath("a.pdf"), 2, 300);
    const QString b = WritePdf(dir.filePath("b.pdf"), 1, 400);
    const QString c = WritePdf(dir.filePath("c.pdf"), 3, 500);
    // The process id keeps test runs going on at the same time from overwriting each other's
    // result in the shared folder.
    const QString name = QStringLiteral("Merge-%1.pdf").arg(QCoreApplication::applicationPid());

    // The list order c, a, b differs from both the name order and the creation order, so neither
    // could pass for it: the three pages of width 500 must come first, then two of 300 and one of
    // 400.
    const QString merged = JuntaPDFs({c, a, b}, name);

    EXPECT_EQ(merged, QDir::tempPath() + "/" + name);
    const std::vector<std::pair<int, int>> expected = {{500, 100}, {500, 101}, {500, 102}, {300, 100}, {300, 101}, {400, 100}};
    EXPECT_EQ(PageSizes(merged), expected);
    QFile::remove(merged);
}

// The temporary folder is shared: a link planted under the merged file's name is replaced, not
// written through.
TEST(JuntaPDFs, APlantedLinkUnderTheNameIsReplacedNotFollowed) {
    QTemporaryDir dir;
    const QString a = WritePdf(dir.filePath("a.pdf"), 1, 300);
    const QString vitima = dir.filePath("vitima.txt");
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    const QString name = QStringLiteral("MergeLink-%1.pdf").arg(QCoreApplication::applicationPid());
    const QString destino = QDir::tempPath() + "/" + name;
    // QFile::link fails when the name is already taken, so a leftover from an interrupted run has
    // to go first.
    QFile::remove(destino);
    ASSERT_TRUE(QFile::link(vitima, destino));

    EXPECT_EQ(JuntaPDFs({a}, name), destino);

    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Writing through the link would have changed this text; the checks below also require a
    // regular file with the single merged page in the link's place.
    EXPECT_EQ(f.readAll(), QByteArray("intacto"));
    EXPECT_FALSE(QFileInfo(destino).isSymLink());
    EXPECT_EQ(PageSizes(destino).size(), 1u);
    QFile::remove(destino);
}

// The preview's joined file kept in the print output folder is read there by whoever picks the prints
// up, as every other print; in the shared temporary folder it stays the user's alone.
TEST(JuntaPDFs, AFileKeptInAnotherFolderIsReadableAsAnyPrint) {
    QTemporaryDir dir, saida;
    const QString a = WritePdf(dir.filePath("a.pdf"), 1, 300);
    const QString kept = JuntaPDFs({a}, "Danfe-0001.pdf", saida.path());
    EXPECT_EQ(kept, saida.filePath("Danfe-0001.pdf"));
    EXPECT_TRUE(QFileInfo(kept).permissions().testFlag(QFile::ReadOther));
    EXPECT_TRUE(QFileInfo(kept).permissions().testFlag(QFile::ReadGroup));
    EXPECT_FALSE(QFileInfo(kept).permissions().testFlag(QFile::WriteOther));

    const QString name = QStringLiteral("MergePrivado-%1.pdf").arg(QCoreApplication::applicationPid());
    // Without a folder argument the result goes to the temporary folder, where other users must
    // not be able to read it.
    const QString temp = JuntaPDFs({a}, name);
    EXPECT_FALSE(QFileInfo(temp).permissions().testFlag(QFile::ReadOther));
    QFile::remove(temp);
}

TEST(JuntaPDFs, FailureOfTheMergeReachesTheCaller) {
    QTemporaryDir dir;
    const QString good = WritePdf(dir.filePath("ok.pdf"), 1, 300);
    QFile bad(dir.filePath("bad.pdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("isto não é um PDF");
    bad.close();
    // The good file comes first, so the failure arises with a usable input already in the list.
    // Unreadable content and a missing file both surface as rtl::Exception.
    EXPECT_THROW(JuntaPDFs({good, bad.fileName()}, "MergeFalho.pdf"), rtl::Exception);
    EXPECT_THROW(JuntaPDFs({good, dir.filePath("nao-existe.pdf")}, "MergeFalho.pdf"), rtl::Exception);
    // Clears whatever a failed merge may have left; with no such file, remove just returns false.
    QFile::remove(QDir::tempPath() + "/MergeFalho.pdf");
}

TEST(Arquivos, MissingFilesAreNotOpenedOrPrinted) {
    QTemporaryDir dir;
    EXPECT_FALSE(AbreArquivo(dir.filePath("nada.pdf")));
    EXPECT_FALSE(ImprimeArquivo(dir.filePath("nada.pdf")));
}

TEST(Arquivos, MergeLibrariesAreAlwaysAvailable) {
    EXPECT_TRUE(DLLDisponivel("PDFSplitMerge.DLL"));
    EXPECT_TRUE(DLLDisponivel("pdfkit.dll"));
    EXPECT_FALSE(DLLDisponivel("/nao/existe/biblioteca.so"));
    InstalaDLLsPDF(true);  // nothing to install; must not fail
}

TEST(Arquivos, TemporaryFolderHasNoTrailingSeparator) {
    EXPECT_FALSE(PastaTemporaria().endsWith('/'));
    EXPECT_TRUE(QDir(PastaTemporaria()).exists());
}

TEST(Formatos, FileNamesAndInvalidCharacters) {
    // NomeArquivoValido swaps each forbidden character for one dash, so the length stays the same:
    // nine characters in the next case give nine dashes. RemoveCaracteresInvalidos drops
    // characters instead, among them the cedilla, while the a with tilde stays.
    EXPECT_EQ(NomeArquivoValido("NF 12/2024: a*b"), "NF 12-2024- a-b");
    EXPECT_EQ(NomeArquivoValido("\\/:*?\"<>|"), "---------");
    EXPECT_EQ(NomeArquivoValido("sem nada"), "sem nada");
    EXPECT_EQ(RemoveCaracteresInvalidos("Ação! a:b<c>d?Ç"), "Aão abcd");
}

TEST(Formatos, CnpjAndCpfMasks) {
    // The functions return the masked text and also write it into their argument, so both are
    // compared. Short input is padded with zeros on the left: "1234" becomes 00000000001234 and
    // then 00.000.000/0012-34. Existing punctuation is ignored, and the surplus leading zeros of a
    // 16-digit input are dropped.
    struct Case {
        QString (*format)(QString&);
        QString in;
        QString out;
    } cases[] = {
        {FormataCNPJ, "1234", "00.000.000/0012-34"},
        {FormataCNPJ, "12345678000190", "12.345.678/0001-90"},
        {FormataCNPJ, "12.345.678/0001-90", "12.345.678/0001-90"},
        {FormataCNPJ, "0012345678000190", "12.345.678/0001-90"},
        {FormataCPF, "12345678901", "123.456.789-01"},
        {FormataCPF, "123.456.789-01", "123.456.789-01"},
        {FormataCPF, "7", "000.000.000-07"},
    };
    for (const auto& c : cases) {
        QString text = c.in;
        EXPECT_EQ(c.format(text), c.out) << c.in.toStdString();
        EXPECT_EQ(text, c.out) << "argument not updated";
    }
    // Text without a digit is refused, and the argument must keep its value when the exception is
    // thrown.
    QString none = "abc";
    EXPECT_THROW(FormataCNPJ(none), rtl::EConvertError);
    EXPECT_THROW(FormataCPF(none), rtl::EConvertError);
    EXPECT_EQ(none, "abc");
}

TEST(Formatos, ArredondaCurrency) {
    // The expected values fit rounding to four decimals, adding a half and cutting toward zero. So
    // 2.49995 becomes 2.5 and gives 3, 2.49994 becomes 2.4999 and gives 2, and -2.7 becomes -2.2
    // and gives -2, not -3.
    struct Case {
        double value;
        qint64 expected;
    } cases[] = {{2.5, 3}, {2.4999, 2}, {-2.7, -2}, {-2.5, -2}, {0.0, 0}, {2.49995, 3}, {2.49994, 2}, {10.0, 10},
                   // quotients whose decimal value is a half: 1.15 / 0.46 is 2.4999999999999996 in binary
                   {1.15 / 0.46, 3}, {0.35 / 0.14, 3}, {7.5 / 3, 3}, {2.675 - 0.175, 3}};
    for (const auto& c : cases) EXPECT_EQ(ArredondaCurrency(c.value), c.expected) << c.value;
}

TEST(Formatos, DivideTexto) {
    // Blanks around a piece are kept and line breaks are dropped. An empty text, or one of line
    // breaks alone, gives an empty list rather than one empty piece, yet an empty piece between
    // two separators counts.
    EXPECT_EQ(DivideTexto("a|b |c", "|"), (QStringList{"a", "b ", "c"}));
    EXPECT_EQ(DivideTexto("a|\r\nb", "|"), (QStringList{"a", "b"}));
    EXPECT_EQ(DivideTexto("", "|"), QStringList());
    EXPECT_EQ(DivideTexto("\r\n", "|"), QStringList());
    EXPECT_EQ(DivideTexto("sem", "|"), QStringList{"sem"});
    EXPECT_EQ(DivideTexto("a||b", "|"), (QStringList{"a", "", "b"}));
}

TEST(Arquivos, OnlyWebAddressesAreOpenedInTheBrowser) {
    QStringList abertos;
    // The opener is a global and the replacement refers to a local list, so the previous one must
    // be back before this test ends.
    auto anterior = AbridorEnderecoWeb;
    AbridorEnderecoWeb = [&](const QString& e) { abertos << e; };
    EXPECT_TRUE(AbreEnderecoWeb(QStringLiteral("http://10.0.0.5:8080/velda-nfe/")));
    EXPECT_TRUE(AbreEnderecoWeb(QStringLiteral("https://emissor.local/")));
    EXPECT_FALSE(AbreEnderecoWeb(QStringLiteral("file:///etc/passwd")));
    // The scheme is accepted here but the host is empty, which is enough to refuse the address.
    EXPECT_FALSE(AbreEnderecoWeb(QStringLiteral("http://:8080/velda-nfe/")));
    AbridorEnderecoWeb = anterior;
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("http://10.0.0.5:8080/velda-nfe/"), QStringLiteral("https://emissor.local/")}));
}

TEST(Arquivos, AnExistingFileGoesToTheOpenerByItsFullPath) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("danfe.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList abertos;
    auto anterior = AbridorArquivo;
    AbridorArquivo = [&](const QString& a) { abertos << a; };
    EXPECT_TRUE(AbreArquivo(dir.filePath(QStringLiteral("danfe.pdf"))));
    EXPECT_FALSE(AbreArquivo(dir.filePath(QStringLiteral("outro.pdf"))));
    AbridorArquivo = anterior;
    // The list holds one entry, so the missing file never reached the opener.
    EXPECT_EQ(abertos, QStringList{QFileInfo(dir.filePath(QStringLiteral("danfe.pdf"))).absoluteFilePath()});
}
