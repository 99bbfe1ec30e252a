#pragma once
// Reads back the bar codes and QR codes of a PDF page as a reader would: the page rendered to a picture
// with pdftoppm, the picture read with zbarimg (poppler-utils and zbar-tools, installed by the project's
// scripts).

#include <QProcess>
#include <QString>
#include <QStringList>

namespace leitura {

// Writes page `pagina` (1-based) of the PDF to `png` at `dpi` and returns what zbarimg decodes from it,
// one text per symbol. An empty list when nothing is read; a failed rendering says so in the list.
inline QStringList CodigosDaPagina(const QString& pdf, int pagina, const QString& png, int dpi = 150) {
    QString base = png;
    if (base.endsWith(QLatin1String(".png"))) base.chop(4);
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
               QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
               QStringLiteral("-singlefile"), pdf, base});
    if (!ppm.waitForFinished(60000) || ppm.exitCode() != 0)
        return {QStringLiteral("pdftoppm falhou: ") + QString::fromLocal8Bit(ppm.readAllStandardError())};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), base + ".png"});
    zbar.waitForFinished(60000);
    QStringList lidos = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'));
    lidos.removeAll(QString());
    return lidos;
}

}  // namespace leitura
