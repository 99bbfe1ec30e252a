#pragma once
// Steps the roads share: typing into an edit as the clerk does, a correction letter typed on the letter
// screen, the PDFs of the print output folder read back by pdftotext and zbarimg, the files a step wrote.

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "platform/ui/Testing.h"
#include "plugins/tests/road/EstradaTeste.h"

namespace estrada {

// Replaces an edit's text as the user does: select all, type.
inline void Digita(ui::Control& c, const QString& texto) {
    ui::testing::UserFocus(c);
    ui::testing::PressKey(c, Qt::Key_A, Qt::ControlModifier);
    ui::testing::PressKey(c, Qt::Key_Delete);
    ui::testing::UserType(c, texto);
}
// On the letter screen shown: "&Novo", the text pasted into "Texto da Correção" and "&OK"; `depois` sees the
// entry as the send left it (its progress log), before it is closed.
inline void NovaCarta(ui::testing::ScriptedDialogs& dialogs, TF_CartaCorrecaoEletronica& lista, const QString& texto,
                      const std::function<void(TF_CartaCorrecaoEletronicaDetalhe&)>& depois = {}) {
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [texto, depois](ui::Form& f) {
        auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(f);
        ui::testing::UserFocus(*d.cxMemoTextoCorrecao);
        d.cxMemoTextoCorrecao->SetText(texto);
        ui::testing::UserClick(*d.B_Grava);
        if (depois) depois(d);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*lista.B_Novo);
}

// Leaves the focused edit for another one (its exit runs).
inline void Sai(ui::Control& para) { ui::testing::UserFocus(para); }

// The files of the folder that were not there before.
inline QStringList Novos(const QStringList& antes, const QStringList& depois) {
    QStringList novos;
    for (const QString& f : depois)
        if (!antes.contains(f)) novos << f;
    return novos;
}

// The PDF's text, its whitespace folded.
inline QString TextoPdf(const QString& pdf) { return Executa(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).simplified(); }

// The bar codes (and QR codes) zbarimg reads on the PDF's first page, drawn at the resolution given.
inline QStringList CodigosPdf(const QString& pdf, const QString& pastaTemporaria, int resolucao = 150) {
    const QString prefixo = QDir(pastaTemporaria).filePath(QStringLiteral("pagina"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-r", QString::number(resolucao), "-png", "-f", "1", "-l", "1", pdf, prefixo});
    QStringList lidos;
    for (const QString& png : QDir(pastaTemporaria).entryList({QStringLiteral("pagina*.png")}, QDir::Files)) {
        const QString caminho = QDir(pastaTemporaria).filePath(png);
        for (const QString& linha : Executa(QStringLiteral("zbarimg"), {"--raw", "-q", caminho}).split('\n', Qt::SkipEmptyParts))
            lidos << linha.trimmed();
        QFile::remove(caminho);
    }
    return lidos;
}

}  // namespace estrada
