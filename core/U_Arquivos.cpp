#include "core/U_Arquivos.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/U_Utilitarios.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"
// Only the smart pointers of the standard library are used with qpdf.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

namespace {

// Digits read as a number: leading zeros dropped, at least the given width.
QString DigitosComoNumero(const QString& texto, int largura) {
    QString digitos = SomenteDigitos(texto);
    if (digitos.isEmpty()) {
        throw rtl::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    }
    qsizetype zeros = 0;
    while (zeros < digitos.size() - 1 && digitos[zeros] == u'0') ++zeros;
    digitos.remove(0, zeros);
    if (digitos.size() > 18) {
        throw rtl::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    }
    return digitos.rightJustified(largura, u'0');
}

}  // namespace

std::function<void(const QString&)> AbridorArquivo = [](const QString& arquivo) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

bool AbreArquivo(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo)) return false;
    if (AbridorArquivo) AbridorArquivo(QFileInfo(arquivo).absoluteFilePath());
    return true;
}

std::function<void(const QString&)> AbridorEnderecoWeb = [](const QString& endereco) {
    QDesktopServices::openUrl(QUrl(endereco));
};

bool AbreEnderecoWeb(const QString& endereco) {
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return false;
    if (AbridorEnderecoWeb) AbridorEnderecoWeb(endereco);
    return true;
}

// The desktop's print command, without a window; what it does afterwards is not followed.
std::function<void(const QString&)> ImpressorArquivo = [](const QString& arquivo) {
    QProcess::startDetached(QStringLiteral("lp"), {QStringLiteral("--"), arquivo});
};

bool ImprimeArquivo(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo)) return false;
    // With the host's print output folder every print is a file there, as the reports' and the forms'
    // jobs are: the document's copy under a name of its own, never handed to a printer.
    if (!textprint::PastaSaida().isEmpty()) {
        const QFileInfo info(arquivo);
        QFile origem(arquivo);
        const QString destino = textprint::NovoArquivoSaida(
            info.completeBaseName(), info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
        QFile copia(destino);
        if (!origem.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            copia.write(origem.readAll()) < 0 || !copia.flush())
            throw rtl::Exception(QStringLiteral("Não foi possível gravar a impressão em %1.").arg(destino));
        return true;
    }
    if (ImpressorArquivo) ImpressorArquivo(QFileInfo(arquivo).absoluteFilePath());
    return true;
}

QString JuntaPDFs(const QStringList& arquivos, const QString& nomeArquivo) {
    return JuntaPDFs(arquivos, nomeArquivo, PastaTemporaria());
}

QString JuntaPDFs(const QStringList& arquivos, const QString& nomeArquivo, const QString& pasta) {
    const QString destino = pasta + QLatin1Char('/') + nomeArquivo;
    try {
        // The source documents must stay open until the merged file is written.
        std::vector<std::unique_ptr<QPDF>> origens;
        QPDF juntado;
        juntado.emptyPDF();
        QPDFPageDocumentHelper paginas(juntado);
        for (const QString& arquivo : arquivos) {
            auto origem = std::make_unique<QPDF>();
            origem->processFile(QFile::encodeName(arquivo).constData());
            for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*origem).getAllPages()) {
                paginas.addPage(pagina, false);
            }
            origens.push_back(std::move(origem));
        }
        // Written under a name of its own and renamed onto the one asked for: the temporary folder is
        // shared, and a file or link someone else left under that name is replaced, never written
        // through.
        QTemporaryFile novo(destino + QStringLiteral(".XXXXXX"));
        if (!novo.open())
            throw rtl::Exception(QStringLiteral("Não foi possível criar o arquivo %1").arg(destino));
        novo.close();
        // A temporary file is the user's alone; one kept in another folder (the print output folder) is
        // a print like any other, readable as the files every other print writes there.
        if (pasta != PastaTemporaria())
            QFile::setPermissions(novo.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                       QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
        // The writer keeps the name's pointer until write(): the bytes must outlive it.
        const QByteArray nomeNovo = QFile::encodeName(novo.fileName());
        QPDFWriter escritor(juntado, nomeNovo.constData());
        escritor.write();
        std::error_code falha;
        std::filesystem::rename(nomeNovo.toStdString(), QFile::encodeName(destino).toStdString(), falha);
        if (falha) throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(destino));
        novo.setAutoRemove(false);
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromLocal8Bit(e.what()));
    }
    return destino;
}

void InstalaDLLsPDF(bool /*mostraMensagem*/) {}

bool DLLDisponivel(const QString& biblioteca) {
    const QString nome = QFileInfo(biblioteca).fileName();
    if (nome.compare(QLatin1String("PDFSplitMerge.DLL"), Qt::CaseInsensitive) == 0 ||
        nome.compare(QLatin1String("pdfkit.dll"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    QLibrary library(biblioteca);
    if (!library.load()) return false;
    library.unload();
    return true;
}

QString PastaTemporaria() {
    QString pasta = QDir::tempPath();
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/'))) pasta.chop(1);
    return pasta;
}

QString NomeArquivoValido(const QString& texto) {
    QString nome = texto;
    for (QChar& c : nome) {
        if (QStringView(u"\\/:*?\"<>|").contains(c)) c = u'-';
    }
    return nome;
}

QString RemoveCaracteresInvalidos(const QString& texto) {
    QString resultado;
    for (const QChar c : texto) {
        if (!QStringView(u"!:<>?Çç").contains(c)) resultado += c;
    }
    return resultado;
}

QString FormataCNPJ(QString& texto) {
    const QString d = DigitosComoNumero(texto, 14);
    texto = d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    return texto;
}

QString FormataCPF(QString& texto) {
    const QString d = DigitosComoNumero(texto, 11);
    texto = d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    return texto;
}

qint64 ArredondaCurrency(double valor) {
    // As a currency value: a whole number of ten-thousandths of the decimal value (2.4999999999999996,
    // the binary 1.15 / 0.46, is 2.5).
    qint64 decimos = 0;
    if (!hostdb::decimal::scaled(valor, 4, hostdb::decimal::Rounding::HalfEven, decimos))
        decimos = std::llrint(valor * 10000.0);
    const qint64 inteiro = decimos / 10000;
    if (decimos < 0) return inteiro;
    return decimos % 10000 >= 5000 ? inteiro + 1 : inteiro;
}

QStringList DivideTexto(const QString& texto, const QString& separador) {
    QString limpo = texto;
    limpo.remove(u'\r');
    limpo.remove(u'\n');
    if (limpo.isEmpty()) return {};
    return limpo.split(separador);
}
