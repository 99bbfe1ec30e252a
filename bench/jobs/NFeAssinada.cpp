// A note of many items from TX2 to a signed, schema-valid NF-e by the component (conversion, signature,
// validation), beside xmlsec1 signing the same document with the same key and xmllint validating it
// against the same schema, in the same run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/jobs/Jobs.h"
#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/ConversorNFe.h"
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/Relogio.h"

namespace bench {

namespace {

// The signature as the tax authority asks it, empty, for xmlsec1 to fill.
QString ModeloAssinatura(const QString& id) {
    // The Reference points at the element whose Id is the given one, so the digest covers infNFe
    // and not the whole document.
    return QStringLiteral(
               "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
               "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
               "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference "
               "URI=\"#%1\"><Transforms><Transform "
               "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
               "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
               "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference></SignedInfo>"
               "<SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>")
        .arg(id);
}

// Runs a tool to its end and gives its CPU time in ms. That clock counts a child only once it has
// been waited for, so Ms comes after waitForFinished; -1 lifts the default limit of 30 seconds. A
// crash or a non-zero exit code stops the bench with the tool's error text.
double Roda(const QString& programa, const QStringList& argumentos) {
    Cronometro t;
    t.start();
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(-1);
    const double ms = Ms(t);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Falha(programa + QStringLiteral(" falhou: ") + QString::fromUtf8(p.readAllStandardError()));
    return ms;
}

}  // namespace

Medida NFeAssinada(int itens) {
    QTemporaryDir pasta;
    const QString pfx = pasta.filePath(QStringLiteral("empresa.pfx"));
    const QString senha = QStringLiteral("senha-do-bench");
    // Valid for a year from the moment of the run. The component gets the certificate as bytes
    // read before the clock, xmlsec1 as the file itself, so both sign with one key.
    edocs::GeraCertificadoPkcs12(pfx, senha, rtl::AgoraLocal().addYears(1),
                                 QStringLiteral("EMPRESA DEMONSTRACAO LTDA:") + nfeteste::kCnpjEmitente);
    QFile f(pfx);
    f.open(QIODevice::ReadOnly);
    const QByteArray certificado = f.readAll();
    QList<nfeteste::Item> lista;
    for (int i = 0; i < itens; ++i) lista << nfeteste::Item{nfeteste::ImpostosPadrao()};
    // The number 1234 goes with kChave1234, from which the template's reference is built further
    // down; change them together.
    const QString tx2 = nfeteste::Junta(nfeteste::NotaTx2(1234, lista));
    const QString esquemas = edocs::EsquemaNFe::PastaPadrao();
    // The installation reads the layout once; so does this run, before the clock.
    edocs::EsquemaNFe::Carrega(esquemas);

    double conversao = 0, assinatura = 0, validacao = 0;
    QString xml;
    Medida m = Mede([&] {
        Cronometro t;
        t.start();
        const auto notas = edocs::ConverteLoteTx2NFe(tx2, edocs::EsquemaNFe::Carrega(esquemas));
        conversao = Ms(t);
        // Checked before notas[0] is read, since an empty result has no first element.
        if (notas.size() != 1) Falha(QStringLiteral("a conversão não deu uma nota"));
        xml = notas[0].xml;
        // Restarting here keeps the check and the copy out of the signing time. The text in xml
        // stays unsigned, because the template for xmlsec1 is made from it later.
        t.restart();
        const QString assinado = edocs::AssinaElementosXml(xml, QStringLiteral("infNFe"), certificado, senha);
        assinatura = Ms(t);
        t.restart();
        // An empty text means that the schema accepted the note.
        const QString erros =
            edocs::EsquemaNFe::Valida(esquemas, QStringLiteral("nfe_v4.00.xsd"), assinado.toUtf8());
        validacao = Ms(t);
        if (!erros.isEmpty()) Falha(QStringLiteral("a nota assinada não passou no esquema: ") + erros);
    });

    // The same document, its empty signature after infNFe, signed and validated by the tools.
    QString modelo = xml;
    // The signature goes after the closing tag, outside the element it signs.
    modelo.replace(
        QStringLiteral("</infNFe>"),
        QStringLiteral("</infNFe>") + ModeloAssinatura(QStringLiteral("NFe") + nfeteste::kChave1234));
    const QString arquivoModelo = nfeteste::Grava(pasta.filePath(QStringLiteral("modelo.xml")), modelo);
    const QString arquivoAssinado = pasta.filePath(QStringLiteral("assinado.xml"));
    // Without the id-attr option xmlsec1 would not take Id for an identifier and could not resolve
    // the Reference. Its time includes starting the process and reading the files.
    const double xmlsec =
        Roda(QStringLiteral("xmlsec1"),
             {QStringLiteral("--sign"), QStringLiteral("--pkcs12"), pfx, QStringLiteral("--pwd"), senha,
              QStringLiteral("--id-attr:Id"), QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
              QStringLiteral("--output"), arquivoAssinado, arquivoModelo});
    // Runs second because it validates what xmlsec1 wrote; nonet keeps it from fetching anything
    // over the network.
    const double xmllint =
        Roda(QStringLiteral("xmllint"),
             {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
              QDir(esquemas).filePath(QStringLiteral("nfe_v4.00.xsd")), arquivoAssinado});
    // With 20 ms of conversion, 30 of signing and 10 of validation against 25 and 15 for the
    // tools, the first ratio is about 60 / 40 = 1.50; the second leaves out the conversion, which
    // the tools do not do, and is 40 / 40 = 1.00.
    m.extras << QStringLiteral("componente: conversão %1 ms, assinatura %2 ms, validação %3 ms")
                    .arg(conversao, 0, 'f', 1)
                    .arg(assinatura, 0, 'f', 1)
                    .arg(validacao, 0, 'f', 1)
             << QStringLiteral(
                    "ferramentas: xmlsec1 --sign %1 ms, xmllint --schema %2 ms; componente/ferramentas "
                    "%3x (assinatura e validação %4x; meta: até 1.5x)")
                    .arg(xmlsec, 0, 'f', 1)
                    .arg(xmllint, 0, 'f', 1)
                    .arg(m.ms / (xmlsec + xmllint), 0, 'f', 2)
                    .arg((assinatura + validacao) / (xmlsec + xmllint), 0, 'f', 2);
    return m;
}

}  // namespace bench
