#pragma once
// The bank slip as the roads check it by hand: the typed line's modulus-10 fields, the bar code's general
// digit, the due factor, the whole line, and the bars a reader decodes from a printed PDF.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "plugins/tests/road/EstradaPassos.h"

namespace estrada {

// The modulus 10 of a typed line's field: weights 2 and 1 from the right, the products' digits summed.
inline int Modulo10(const QString& campo) {
    int soma = 0, peso = 2;
    for (qsizetype i = campo.size() - 1; i >= 0; --i) {
        const int p = campo[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}
// The bar code's general digit: modulus 11, weights 2 to 9 from the right over its other 43 digits;
// 0, 10 and 11 give 1.
inline int Modulo11Barras(const QString& barras43) {
    int soma = 0, peso = 2;
    for (qsizetype i = barras43.size() - 1; i >= 0; --i) {
        soma += barras43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return dv == 0 || dv == 10 || dv == 11 ? 1 : dv;
}
// The due factor: days since 7 October 1997, starting again at 1000 on 22 February 2025 (day 10000).
inline int FatorVencimento(const QDate& vencimento) {
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    return int(dias < 10000 ? dias : (dias - 10000) % 9000 + 1000);
}
// The whole 47-digit typed line from its first three fields, the due date and the value.
inline QString LinhaDigitavel(const QString& campos, const QDate& vencimento, double valor) {
    const QString fatorValor = QString::number(FatorVencimento(vencimento)) +
                               QStringLiteral("%1").arg(qRound64(valor * 100), 10, 10, QLatin1Char('0'));
    const QString livre = campos.mid(4, 5) + campos.mid(10, 10) + campos.mid(21, 10);
    return campos + QString::number(Modulo11Barras(campos.left(4) + fatorValor + livre)) + fatorValor;
}
// The bars zbarimg reads on the pages of a PDF.
inline QStringList BarrasDoPdf(const QString& pdf, const QString& pastaTemp) {
    QStringList lidas;
    QProcess::execute("pdftoppm", {"-r", "200", "-png", pdf, QDir(pastaTemp).filePath("pagina")});
    for (const QString& png : QDir(pastaTemp).entryList({"pagina*.png"}, QDir::Files)) {
        for (const QString& linha :
             Executa("zbarimg", {"--raw", "-q", QDir(pastaTemp).filePath(png)})
                 .split('\n', Qt::SkipEmptyParts))
            lidas << linha.trimmed();
        QFile::remove(QDir(pastaTemp).filePath(png));
    }
    return lidas;
}

}  // namespace estrada
