/*
 * Builds the QR-code text of an NFC-e and splices the supplementary group into XML that is already
 * signed. InsereInfNFeSupl walks the notes, reads what it needs from each with regular
 * expressions, looks up the state's addresses and has QrCodeNFCe compose and hash the text. The
 * XML is handled as plain text and never parsed and written again, so the signed infNFe keeps
 * every character the signature was computed over.
 */
#include "platform/edocs/QrCodeNFCe.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>

#include "platform/edocs/EventoNFe.h"
#include "platform/edocs/TspdComponente.h"

namespace edocs {

EnderecosNFCe EnderecosConsultaNFCe(const QString& uf, const QString& tpAmb) {
    // The addresses each state publishes for its NFC-e (production, homologation).
    struct Estado {
        EnderecosNFCe producao, homologacao;
    };
    static const QMap<QString, Estado> estados{
        {QStringLiteral("35"),
         {{QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode"),
           QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta")},
          {QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"),
           QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta")}}},
        {QStringLiteral("50"),
         {{QStringLiteral("http://www.dfe.ms.gov.br/nfce/qrcode"), QStringLiteral("http://www.dfe.ms.gov.br/nfce/consulta")},
          {QStringLiteral("http://www.dfe.ms.gov.br/nfce/qrcode"),
           QStringLiteral("http://www.dfe.ms.gov.br/nfce/consulta")}}},
    };
    // The table is keyed by IBGE code, so uf is converted first; a state without an entry gives
    // two empty addresses, which InsereInfNFeSupl tests for.
    const auto it = estados.constFind(CodigoUfIbge(uf));
    if (it == estados.constEnd()) return {};
    // Only "1" selects production; any other value gets the homologation addresses.
    return tpAmb == QLatin1String("1") ? it->producao : it->homologacao;
}

QString QrCodeNFCe(const QString& url, const QString& chave, const QString& tpAmb, const QString& idCsc,
                   const QString& csc, const QString& dia, const QString& vNF, const QString& digestValue) {
    bool numero = false;
    // Going through a number removes the leading zeros: "000001" becomes "1". An id that is not a
    // number is used as given, only trimmed.
    const qulonglong id = idCsc.trimmed().toULongLong(&numero);
    const QString cIdToken = numero ? QString::number(id) : idCsc.trimmed();
    QStringList campos{chave, QStringLiteral("2"), tpAmb};
    // Index 34 of the 44-digit key is tpEmis, after state, year and month, CNPJ, model, series and
    // number (2+4+14+2+3+9 = 34). The digest is written as the hexadecimal of its base64
    // characters, not of the decoded bytes: "ab=" gives 61623d.
    if (chave.mid(34, 1) == QLatin1String("9"))
        campos << dia << vNF << QString::fromLatin1(digestValue.trimmed().toLatin1().toHex());
    campos << cIdToken;
    const QString texto = campos.join(QLatin1Char('|'));
    // The CSC is appended with no "|" before it and is kept out of texto, which goes into the
    // returned address.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((texto + csc).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
    return url + QStringLiteral("?p=") + texto + QLatin1Char('|') + hash;
}

QString InsereInfNFeSupl(const QString& xmlAssinado, const QString& idCsc, const QString& csc) {
    // The lazy match ends at the first closing tag, so a batch of two notes gives two matches
    // instead of one spanning both.
    static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*?</NFe>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression id(QStringLiteral("<infNFe[^>]*Id=\"NFe([0-9]{44})\""));
    static const QRegularExpression tpAmb(QStringLiteral("<tpAmb>([12])</tpAmb>"));
    static const QRegularExpression dhEmi(QStringLiteral("<dhEmi>[0-9]{4}-[0-9]{2}-([0-9]{2})T"));
    static const QRegularExpression vNF(QStringLiteral("<ICMSTot>.*?<vNF>([^<]*)</vNF>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    QString saida;
    qsizetype ultimo = 0;
    for (auto it = nfe.globalMatch(xmlAssinado); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString nota = m.captured(0);
        const QString chave = id.match(nota).captured(1);
        // Digits 20 and 21 of the key are the model. A note that already carries the group is
        // skipped, so running this twice does not add it twice.
        if (chave.mid(20, 2) == QLatin1String("65") && !nota.contains(QLatin1String("<infNFeSupl>"))) {
            if (idCsc.trimmed().isEmpty() || csc.isEmpty())
                throw EspdNFe(QStringLiteral("NFC-e %1: o CSC e o seu identificador não estão configurados "
                                             "(CORVANA_NFCE_CSC e CORVANA_NFCE_ID_CSC / [EDoc] CSC e IdCSC).")
                                  .arg(chave));
            const QString ambiente = tpAmb.match(nota).captured(1);
            const EnderecosNFCe enderecos = EnderecosConsultaNFCe(chave.left(2), ambiente);
            if (enderecos.qrCode.isEmpty())
                throw EspdNFe(QStringLiteral("NFC-e %1: endereço de consulta da NFC-e desconhecido para a UF %2.")
                                  .arg(chave, chave.left(2)));
            // The digest is searched from the end of infNFe onwards, where the note's Signature
            // stands.
            const qsizetype fim = nota.indexOf(QLatin1String("</infNFe>"));
            const QString qrCode =
                QrCodeNFCe(enderecos.qrCode, chave, ambiente, idCsc, csc, dhEmi.match(nota).captured(1),
                           vNF.match(nota).captured(1), digest.match(nota, fim).captured(1));
            // The closing tag "</infNFe>" has 9 characters, so fim + 9 is the position just after
            // it. Both texts are escaped because they become XML content.
            nota.insert(fim + 9, QStringLiteral("<infNFeSupl><qrCode>%1</qrCode><urlChave>%2</urlChave></infNFeSupl>")
                                     .arg(qrCode.toHtmlEscaped(), enderecos.urlChave.toHtmlEscaped()));
        }
        // Copies the text between the previous note and this one, then the note; positions refer
        // to xmlAssinado, which is not changed, so the insertion does not shift them.
        saida += xmlAssinado.mid(ultimo, m.capturedStart() - ultimo) + nota;
        ultimo = m.capturedEnd();
    }
    return saida + xmlAssinado.mid(ultimo);
}

}  // namespace edocs
