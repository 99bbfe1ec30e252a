#pragma once
// Supplier NF-e files as the supplier's system writes them: layout 4.00, the items and totals the test
// gives, the note signed (enveloped XMLDSig over infNFe, C14N, RSA-SHA1, the signer's certificate in
// KeyInfo) with the supplier's certificate, made once for the run, and the authority's protocol added
// after the signature as nfeProc carries it.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include "core/U_Utilitarios.h"
#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/rtl/Relogio.h"

namespace nota_fornecedor {

inline const QString kCnpjFornecedor = QStringLiteral("44555666000343");
inline const QString kCnpjEmpresa = QStringLiteral("11222333000181");

inline const QByteArray& CertificadoFornecedor() {
    static const QByteArray pfx = [] {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("fornecedor.pfx"));
        edocs::GeraCertificadoPkcs12(arquivo, QStringLiteral("senha-do-fornecedor"), rtl::AgoraLocal().addYears(1),
                                     QStringLiteral("DISTRIBUIDORA AURORA LTDA:") + kCnpjFornecedor);
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return pfx;
}

// The access key of the supplier's note number n of March 2024, series 1, with its check digit.
inline QString Chave(int numero) {
    const QString corpo = QStringLiteral("35") + QStringLiteral("2403") + kCnpjFornecedor +
                          QStringLiteral("55001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
                          QStringLiteral("1") + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
    return corpo + DVModulo11(corpo, 9, false);
}

// An item's IPI as the layout writes it: not taxed (CST 53), or taxed with its base, rate and value.
inline QString IpiNaoTributado() { return QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"); }
inline QString IpiTributado(const QString& base, const QString& aliquota, const QString& valor) {
    return QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%1</vBC><pIPI>%2</pIPI><vIPI>%3</vIPI></IPITrib></IPI>")
        .arg(base, aliquota, valor);
}

// One item: its product lines and its tax groups as the layout writes them.
inline QString Item(int n, const QString& codigo, const QString& quantidade, const QString& unitario, const QString& valor,
                    const QString& icms, const QString& ipi = IpiNaoTributado(), const QString& cfop = QStringLiteral("5102")) {
    return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO %2</xProd>"
                          "<NCM>02013000</NCM><CFOP>%8</CFOP><uCom>UN</uCom><qCom>%3</qCom><vUnCom>%4</vUnCom><vProd>%5</vProd>"
                          "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>%3</qTrib><vUnTrib>%4</vUnTrib><indTot>1</indTot>"
                          "</prod><imposto><ICMS>%6</ICMS>%7<PIS><PISNT>"
                          "<CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>")
        .arg(n)
        .arg(codigo, quantidade, unitario, valor, icms, ipi, cfop);
}

// The supplier's NF-e number n: crt 3 (normal) or 1 (Simples Nacional), the items, ICMSTot's elements
// and its instalments (the cobr group, none when empty).
inline QString NotaSemAssinatura(int numero, const QString& crt, const QString& itens, const QString& icmsTot,
                                 const QString& cobranca = QString()) {
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><cUF>35</cUF>"
                          "<cNF>%2</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie><nNF>%3</nNF>"
                          "<dhEmi>2024-03-07T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
                          "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%4</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal>"
                          "<indPres>9</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide><emit><CNPJ>%5</CNPJ>"
                          "<xNome>DISTRIBUIDORA AURORA LTDA</xNome><enderEmit><xLgr>RUA A</xLgr><nro>1</nro><xBairro>CENTRO</xBairro>"
                          "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP></enderEmit><IE>111111111111</IE>"
                          "<CRT>%6</CRT></emit><dest><CNPJ>%7</CNPJ><xNome>EMPRESA DEMONSTRACAO LTDA</xNome><indIEDest>9</indIEDest>"
                          "</dest>%8<total><ICMSTot>%9</ICMSTot></total><transp><modFrete>9</modFrete></transp>%10"
                          "<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag></infNFe></NFe>")
        .arg(Chave(numero), QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')), QString::number(numero),
             Chave(numero).right(1), kCnpjFornecedor, crt, kCnpjEmpresa, itens, icmsTot)
        .arg(cobranca);
}

// The NF-e as the supplier's system signs it, inside nfeProc with the authority's protocol after it.
inline QString Processada(const QString& nfe, int numero) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                          "versao=\"4.00\">") +
           nfe +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>%1</chNFe>"
                          "<dhRecbto>2024-03-07T10:05:00-03:00</dhRecbto><nProt>135240000000%2</nProt><cStat>100</cStat>"
                          "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
               .arg(Chave(numero))
               .arg(numero, 3, 10, QLatin1Char('0'));
}

// A supplier's document signed as its system signs it (every infNFe).
inline QString AssinaNFe(const QString& xml) {
    return edocs::AssinaElementosXml(xml, QStringLiteral("infNFe"), CertificadoFornecedor(), QStringLiteral("senha-do-fornecedor"));
}

// xmlsec1's verdict on the document's signature, the certificate in its KeyInfo taken as the trusted one
// (its chain is not what is checked): empty when it verifies, else what xmlsec1 said.
inline QString VerificaXmlsec1(const QString& xml) {
    QTemporaryDir pasta;
    static const QRegularExpression certificado(QStringLiteral("<X509Certificate>([^<]*)</X509Certificate>"));
    const QString b64 = certificado.match(xml).captured(1).remove(QRegularExpression(QStringLiteral("\\s")));
    if (b64.isEmpty()) return QStringLiteral("sem certificado");
    QString pem = QStringLiteral("-----BEGIN CERTIFICATE-----\n");
    for (int i = 0; i < b64.size(); i += 64) pem += b64.mid(i, 64) + QLatin1Char('\n');
    pem += QStringLiteral("-----END CERTIFICATE-----\n");
    const QString arquivoPem = pasta.filePath(QStringLiteral("assinante.pem")), arquivo = pasta.filePath(QStringLiteral("nfe.xml"));
    for (const auto& [nome, texto] : {std::pair{arquivoPem, pem}, std::pair{arquivo, xml}}) {
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("sem arquivo");
        f.write(texto.toUtf8());
    }
    QProcess p;
    // The certificate checked as of the installation's clock, which the tests may set apart from the machine's.
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--verification-time"),
                                        rtl::AgoraLocal().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                        QStringLiteral("--trusted-pem"), arquivoPem,
                                        QStringLiteral("--id-attr:Id"), QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
                                        arquivo});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return QStringLiteral("xmlsec1 não executou");
    return p.exitCode() == 0 ? QString() : QStringLiteral("xmlsec1: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

// The NF-e signed by xmlsec1 with the supplier's certificate, as another signer than ours writes it: the
// layout's signature (enveloped, C14N, RSA-SHA1) after infNFe, filled by the tool.
inline QString AssinaXmlsec1(const QString& nfe) {
    QTemporaryDir pasta;
    const QString pfx = pasta.filePath(QStringLiteral("fornecedor.pfx")), modelo = pasta.filePath(QStringLiteral("modelo.xml")),
                  assinado = pasta.filePath(QStringLiteral("assinado.xml"));
    const QString id = QRegularExpression(QStringLiteral("<infNFe Id=\"([^\"]+)\"")).match(nfe).captured(1);
    QString texto = nfe;
    texto.replace(
        QStringLiteral("</infNFe>"),
        QStringLiteral("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
                       "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
                       "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#%1\"><Transforms><Transform "
                       "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
                       "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
                       "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference></SignedInfo>"
                       "<SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>")
            .arg(id));
    for (const auto& [nome, dados] : {std::pair{pfx, CertificadoFornecedor()}, std::pair{modelo, texto.toUtf8()}}) {
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly)) return QString();
        f.write(dados);
    }
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--sign"), QStringLiteral("--pkcs12"), pfx, QStringLiteral("--pwd"), QStringLiteral("senha-do-fornecedor"),
             QStringLiteral("--id-attr:Id"), QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--output"),
             assinado, modelo});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return QString();
    QFile f(assinado);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // The tool's own XML declaration off: the NF-e goes inside nfeProc.
    return QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*"))).trimmed();
}

inline QString NotaAssinada(int numero, const QString& crt, const QString& itens, const QString& icmsTot,
                            const QString& cobranca = QString()) {
    return Processada(AssinaNFe(NotaSemAssinatura(numero, crt, itens, icmsTot, cobranca)), numero);
}

// One instalment of the note, as cobr carries it.
inline QString Duplicata(const QString& numero, const QString& vencimento, const QString& valor) {
    return QStringLiteral("<cobr><dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>%3</vDup></dup></cobr>").arg(numero, vencimento, valor);
}

// ICMSTot of layout 4.00 with the given values, every other element 0.00.
inline QString Totais(std::initializer_list<std::pair<const char*, const char*>> valores) {
    QString t;
    for (const char* c : {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vFCPSTRet", "vProd", "vFrete", "vSeg",
                          "vDesc", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro", "vNF"}) {
        QString v = QStringLiteral("0.00");
        for (const auto& [campo, valor] : valores)
            if (qstrcmp(campo, c) == 0) v = QString::fromLatin1(valor);
        t += QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(c), v);
    }
    return t;
}

}  // namespace nota_fornecedor
