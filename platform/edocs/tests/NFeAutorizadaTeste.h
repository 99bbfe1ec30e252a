#pragma once
// Authorised notes made the way the system makes them: a TX2 note converted by the component, signed
// with the issuer's certificate, sent to the tax-authority stand-in and written back as its nfeProc once
// the receipt authorises it. One issuer (certificate, stand-in) serves every note of a test program.

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/edocs/ConversorNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/services/SefazServer.h"

namespace nfeteste {

// The key of note `numero` of series 1 of the issuer, issued in form tpEmis; the check digit is the
// key's modulo 11.
inline QString ChaveNFe(int numero, int tpEmis = 1) {
    const QString k = QStringLiteral("352603") + kCnpjEmitente + QStringLiteral("55001") +
                      QString::number(numero).rightJustified(9, QLatin1Char('0')) + QString::number(tpEmis) +
                      QString::number(numero).rightJustified(8, QLatin1Char('0'));
    return k + QString::number(edocs::DigitoChaveAcesso(k));
}

// The fixture note (NotaTx2) numbered `numero`, issued in form tpEmis, with header fields replaced
// ("campo_ID" = value; an empty value leaves the field out) and further lines.
inline QStringList NotaNumerada(int numero, int tpEmis, const QList<Item>& itens, const QStringList& extras = {},
                                const QList<std::pair<QString, QString>>& troca = {}) {
    const QString chave = ChaveNFe(numero, tpEmis);
    QList<std::pair<QString, QString>> campos{{"ID_A03", "NFe" + chave},
                                              {"cNF_B03", chave.mid(35, 8)},
                                              {"nNF_B08", QString::number(numero)},
                                              {"tpEmis_B22", QString::number(tpEmis)},
                                              {"cDV_B23", chave.right(1)}};
    campos << troca;
    QStringList l = NotaTx2(1234, itens, extras);
    const qsizetype fimCabecalho = l.indexOf("INCLUIRITEM");
    for (const auto& [campo, valor] : campos) {
        bool achou = false;
        for (qsizetype i = 0; i < fimCabecalho; ++i) {
            if (!l[i].startsWith(campo + "=")) continue;
            achou = true;
            if (valor.isEmpty())
                l[i] = QString();
            else
                l[i] = campo + "=" + valor;
        }
        if (!achou && !valor.isEmpty()) l.insert(1, campo + "=" + valor);
    }
    // An item's own lines replace the fixture's line of the same field.
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (l[i] == "INCLUIRITEM") inicio = i;
        if (l[i] == "SALVARITEM") inicio = -1;
        if (inicio < 0 || !l[i].contains('=')) continue;
        const QString campo = l[i].left(l[i].indexOf('=') + 1);
        for (qsizetype j = inicio + 1; j < i; ++j)
            if (l[j].startsWith(campo)) l[j] = QString();
    }
    l.removeAll(QString());
    return l;
}

class EmissorTeste {
  public:
    EmissorTeste() {
        sefaz.Start();
        // The authority receives the fixture notes on their day.
        sefaz.DefineRelogio([] { return nfeteste::RecebimentoDasNotas(); });
        const QString ini = pasta.filePath("nfeConfig.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        // Every authority's services point at the stand-in, each in its own section.
        f.write(sefaz.Configuracao().toUtf8());
        f.close();
        nfe.LoadConfig(ini);
        PreparaEmitente(nfe, pasta.path());
    }
    // The note's nfeProc once authorised (empty when the authority did not authorise it).
    QString Autoriza(const QStringList& tx2) {
        const QString lote = nfe.ConverterLoteParaXml(Junta(tx2), edocs::TspdNFe::lkTXTDataSet, "pl_009");
        const QString envio = nfe.EnviarNF("1", nfe.AssinarNota(lote));
        const qsizetype i = envio.indexOf("<nRec>");
        nfe.ConsultarRecibo(envio.mid(i + 6, envio.indexOf("</nRec>") - i - 6));
        static const QRegularExpression id("Id=\"NFe(\\d{44})\"");
        QFile f(nfe.DiretorioXmlDestinatario + id.match(lote).captured(1) + "-nfe.xml");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The note signed but never sent (no protocol).
    QString Assinada(const QStringList& tx2) {
        const QString lote = nfe.ConverterLoteParaXml(Junta(tx2), edocs::TspdNFe::lkTXTDataSet, "pl_009");
        const QString assinado = nfe.AssinarNota(lote);
        const qsizetype i = assinado.indexOf("<NFe");
        return assinado.mid(i, assinado.lastIndexOf("</NFe>") + 6 - i);
    }

    QTemporaryDir pasta;
    services::SefazServer sefaz;
    edocs::TspdNFe nfe;
};

}  // namespace nfeteste
