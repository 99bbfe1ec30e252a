/*
 * Signs elements of an XML document with xmlsec, checks such signatures, and reads the CNPJ out of
 * a certificate with OpenSSL. Signing parses the text, collects the elements by name, puts a
 * signature template after each one, signs it in place and writes the tree out again; the two
 * checks find the element the same way and work from the signature back to the certificate inside
 * it. The functions that use xmlsec call IniciaXmlSec before anything else. They also register the
 * Id attribute as an XML identifier, because a "#Id" reference finds nothing until that is done.
 * The libxml2 and xmlsec objects are C pointers freed by hand, so the loops collect an error text
 * and report it after the cleanup.
 */
#include "platform/edocs/AssinaturaXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/base64.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include <QMutex>
#include <QRegularExpression>

#include "platform/edocs/TspdComponente.h"

namespace edocs {

namespace {

// Procura compares this with the namespace an element resolves to, so the prefix used in the
// document does not matter.
const char* const kNfe = "http://www.portalfiscal.inf.br/nfe";

void IniciaXmlSec() {
    static QMutex trava;
    static bool iniciado = false;
    // The lock is taken before the flag is read, so two threads arriving together cannot both run
    // the start-up, and the second one waits until it is complete.
    QMutexLocker guarda(&trava);
    if (iniciado) return;
    xmlInitParser();
    // xmlSecCheckVersion answers 1 when the loaded library fits the headers, unlike its
    // neighbours, which answer below zero on failure; hence the different comparison.
    if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
        throw EspdNFe(QStringLiteral("Falha ao iniciar a biblioteca de assinatura digital."));
    // The authority refuses line breaks between tags and inside the values.
    xmlSecBase64SetDefaultLineSize(1 << 20);
    // Set after the last step, so that a start that raised is tried again by the next call.
    iniciado = true;
}

// The line breaks the library writes around the signature value and the certificate, outside what is
// signed, taken out.
void TiraQuebrasValores(xmlNodePtr no) {
    for (xmlNodePtr n = no->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        // DigestValue is left as the library wrote it: it lies inside SignedInfo, and changing it
        // after signing would invalidate the signature value. These two elements lie outside it.
        if (xmlStrEqual(n->name, BAD_CAST "SignatureValue") || xmlStrEqual(n->name, BAD_CAST "X509Certificate")) {
            // The content comes back as a copy that the caller must free; it is copied once more
            // into limpo before that.
            xmlChar* v = xmlNodeGetContent(n);
            QByteArray limpo(reinterpret_cast<const char*>(v));
            xmlFree(v);
            limpo.replace('\n', "").replace('\r', "").replace(' ', "");
            // xmlNodeSetContent expects escaped text. Base64 has no "&" or "<", so the cleaned
            // value can go in as it is.
            xmlNodeSetContent(n, BAD_CAST limpo.constData());
        } else {
            TiraQuebrasValores(n);
        }
    }
}

// The template's own line breaks between its tags, taken out.
void TiraQuebras(xmlNodePtr no) {
    for (xmlNodePtr n = no->children; n;) {
        // The next sibling is read first because the current node may be freed below.
        xmlNodePtr proximo = n->next;
        if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n)) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            TiraQuebras(n);
        }
        n = proximo;
    }
}

void Procura(xmlNodePtr no, const QByteArray& nome, QList<xmlNodePtr>& saida) {
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (n->ns && xmlStrEqual(n->ns->href, BAD_CAST kNfe) && xmlStrEqual(n->name, BAD_CAST nome.constData()))
            saida << n;
        // The search also goes below an element that matched, so nested matches are collected too,
        // in document order. An element without children passes null and ends the recursion.
        Procura(n->children, nome, saida);
    }
}

}  // namespace

namespace {

QString CnpjCertificado(X509* certificado) {
    QString cnpj;
    // ICP-Brasil: otherName 2.16.76.1.3.3 holds the company's CNPJ.
    auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr));
    // The subject alternative name is tried first; the common name below is read when this
    // extension is absent or gives no value.
    if (nomes) {
        ASN1_OBJECT* oid = OBJ_txt2obj("2.16.76.1.3.3", 1);
        for (int i = 0; i < sk_GENERAL_NAME_num(nomes) && cnpj.isEmpty(); ++i) {
            const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
            // The kind is tested before d.otherName is read, since d is a union and that member is
            // valid for GEN_OTHERNAME alone.
            if (g->type != GEN_OTHERNAME || OBJ_cmp(g->d.otherName->type_id, oid) != 0) continue;
            const ASN1_TYPE* v = g->d.otherName->value;
            // The number may be stored under several ASN.1 string types, and these four are
            // accepted. The stored length is passed on because the data need not end in a zero
            // byte.
            if (v->type == V_ASN1_OCTET_STRING || v->type == V_ASN1_UTF8STRING || v->type == V_ASN1_PRINTABLESTRING ||
                v->type == V_ASN1_IA5STRING)
                cnpj = QString::fromLatin1(reinterpret_cast<const char*>(v->value.asn1_string->data),
                                           v->value.asn1_string->length);
        }
        ASN1_OBJECT_free(oid);
        GENERAL_NAMES_free(nomes);
    }
    if (cnpj.isEmpty()) {
        // Zero-filled, so a subject without a common name leaves an empty string, which the
        // pattern below does not match.
        char cn[512] = {};
        X509_NAME_get_text_by_NID(X509_get_subject_name(certificado), NID_commonName, cn, sizeof cn - 1);
        // Takes the 14 digits after the last colon at the end of the name: "NOME:12345678901234"
        // gives 12345678901234. Without a match the captured text is empty, and so is the result.
        static const QRegularExpression sufixo(QStringLiteral(":([0-9]{14})$"));
        cnpj = sufixo.match(QString::fromUtf8(cn)).captured(1);
    }
    return cnpj;
}

}  // namespace

QString CnpjCertificadoPkcs12(const QByteArray& pkcs12, const QString& senha) {
    // d2i_PKCS12 moves the pointer it is given past what it read, so it gets a separate variable
    // and not the array's own pointer.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pkcs12.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(pkcs12.size()));
    if (!p12) throw EspdNFe(QStringLiteral("Arquivo de certificado digital inválido."));
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const QByteArray s = senha.toUtf8();
    const int ok = PKCS12_parse(p12, s.constData(), &chave, &certificado, &cadeia);
    PKCS12_free(p12);
    // The key and the chain come out of the parse too but are not needed here. They are released
    // before the result is tested, so the throw below leaves neither behind; both calls accept
    // null.
    EVP_PKEY_free(chave);
    sk_X509_pop_free(cadeia, X509_free);
    // A file can open and still hold no certificate, so both conditions are tested.
    if (!ok || !certificado) throw EspdNFe(QStringLiteral("Não foi possível abrir o certificado digital: senha inválida."));
    const QString cnpj = CnpjCertificado(certificado);
    X509_free(certificado);
    return cnpj;
}

QString AssinaElementosXml(const QString& xml, const QString& elemento, const QByteArray& pkcs12,
                           const QString& senha) {
    IniciaXmlSec();
    const QByteArray texto = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) throw EspdNFe(QStringLiteral("XML mal formado: não é possível assiná-lo."));
    const QByteArray s = senha.toUtf8();
    // Loading the PKCS#12 gives the private key together with its certificate, which is what lets
    // the signing step fill the X509Data element.
    xmlSecKeyPtr chave = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(pkcs12.constData()),
                                                      static_cast<xmlSecSize>(pkcs12.size()), xmlSecKeyDataFormatPkcs12,
                                                      s.constData(), nullptr, nullptr);
    if (!chave) {
        xmlFreeDoc(doc);
        throw EspdNFe(QStringLiteral("Não foi possível abrir o certificado digital: senha inválida."));
    }
    // All targets are collected before the first signature is inserted, so the tree is not
    // searched while it changes.
    QList<xmlNodePtr> alvos;
    Procura(xmlDocGetRootElement(doc), elemento.toUtf8(), alvos);
    QString erro;
    if (alvos.isEmpty()) erro = QStringLiteral("XML sem %1 para assinar.").arg(elemento);
    for (xmlNodePtr alvo : alvos) {
        // A signature that failed in the previous round ends the loop; the cleanup after it still
        // runs.
        if (!erro.isEmpty()) break;
        xmlAttrPtr id = xmlHasProp(alvo, BAD_CAST "Id");
        if (!id) {
            erro = QStringLiteral("%1 sem o atributo Id.").arg(elemento);
            break;
        }
        xmlChar* valor = xmlNodeListGetString(doc, id->children, 1);
        // An element with Id="NFe123" is referred to as "#NFe123". The text is copied here because
        // valor is freed two steps below.
        const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(valor));
        // Without a DTD the parser does not know that Id is an identifier. Unregistered, the
        // "#..." reference would resolve to nothing and signing would fail.
        xmlAddID(nullptr, doc, valor, id);
        xmlFree(valor);
        xmlNodePtr assinatura = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
        // After the signed element, inside its parent.
        xmlAddNextSibling(alvo, assinatura);
        xmlNodePtr referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                                BAD_CAST uri.constData(), nullptr);
        // The transforms are applied in the order they are added: the signature is left out first,
        // then the element is canonicalized for the digest.
        xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId);
        xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId);
        xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
        xmlNodePtr x509 = xmlSecTmplKeyInfoAddX509Data(keyInfo);
        // Adds an empty X509Certificate element; signing fills it from the certificate loaded with
        // the key.
        xmlSecTmplX509DataAddCertificate(x509);
        // Must come before signing: SignedInfo is signed as canonical XML, where blank text
        // between tags counts, so removing it later would invalidate the signature.
        TiraQuebras(assinatura);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
        // The context owns its key and destroys it with itself. Each signature gets a duplicate so
        // that the loaded key lasts for the next element.
        ctx->signKey = xmlSecKeyDuplicate(chave);
        if (xmlSecDSigCtxSign(ctx, assinatura) < 0)
            erro = QStringLiteral("Falha ao assinar o XML com o certificado digital.");
        else
            TiraQuebrasValores(assinatura);
        xmlSecDSigCtxDestroy(ctx);
    }
    xmlSecKeyDestroy(chave);
    QString saida;
    if (erro.isEmpty()) {
        xmlBufferPtr b = xmlBufferCreate();
        // Level 0 and format 0 add no indentation, which would change the signed content. Dumping
        // the root element instead of the document leaves out the XML declaration.
        xmlNodeDump(b, doc, xmlDocGetRootElement(doc), 0, 0);
        saida = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(b)));
        xmlBufferFree(b);
    }
    xmlFreeDoc(doc);
    // Raised after the key and the document are freed, so no error found in the loop skips their
    // release.
    if (!erro.isEmpty()) throw EspdNFe(erro);
    return saida;
}

}  // namespace edocs

namespace edocs {

QString VerificaAssinaturaXml(const QString& xml, const QString& elemento, QString* cnpjCertificado) {
    IniciaXmlSec();
    // Cleared before the first return, so the caller does not read a value left from an earlier
    // call.
    if (cnpjCertificado) cnpjCertificado->clear();
    const QByteArray texto = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) return QStringLiteral("XML mal formado");
    QList<xmlNodePtr> alvos;
    Procura(xmlDocGetRootElement(doc), elemento.toUtf8(), alvos);
    QString erro;
    if (alvos.isEmpty()) erro = QStringLiteral("XML sem %1").arg(elemento);
    for (xmlNodePtr alvo : alvos) {
        if (!erro.isEmpty()) break;
        xmlAttrPtr id = xmlHasProp(alvo, BAD_CAST "Id");
        if (!id) {
            erro = QStringLiteral("%1 sem o atributo Id").arg(elemento);
            break;
        }
        xmlChar* valor = xmlNodeListGetString(doc, id->children, 1);
        xmlAddID(nullptr, doc, valor, id);
        xmlFree(valor);
        // The signature follows the element in its parent (an NFC-e's supplement may come between).
        xmlNodePtr assinatura = alvo->next;
        while (assinatura && !(assinatura->type == XML_ELEMENT_NODE && xmlStrEqual(assinatura->name, BAD_CAST "Signature")))
            assinatura = assinatura->next;
        if (!assinatura) {
            erro = QStringLiteral("%1 sem assinatura").arg(elemento);
            break;
        }
        xmlNodePtr certificadoNo = xmlSecFindNode(assinatura, xmlSecNodeX509Certificate, xmlSecDSigNs);
        xmlChar* base64 = certificadoNo ? xmlNodeGetContent(certificadoNo) : nullptr;
        // The decoder skips characters outside the base64 alphabet, so a certificate broken into
        // lines is read as well.
        const QByteArray der = base64 ? QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(base64))) : QByteArray();
        if (base64) xmlFree(base64);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
        X509* x509 = der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, long(der.size()));
        if (!x509) {
            erro = QStringLiteral("assinatura sem o certificado do signatário");
            break;
        }
        // Filled before the signature is verified: when the result is a mismatch, it still holds
        // the number in the certificate the signature carries.
        if (cnpjCertificado) *cnpjCertificado = CnpjCertificado(x509);
        X509_free(x509);
        xmlSecKeyPtr chave = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(der.constData()),
                                                          static_cast<xmlSecSize>(der.size()),
                                                          xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
        ctx->signKey = chave;
        // Two separate answers are needed: a negative return means the check could not be carried
        // out, while the status tells whether the signature matched. A null key ends the test
        // before the library is called.
        if (!chave || xmlSecDSigCtxVerify(ctx, assinatura) < 0 || ctx->status != xmlSecDSigStatusSucceeded)
            erro = QStringLiteral("assinatura difere do calculado");
        xmlSecDSigCtxDestroy(ctx);
    }
    xmlFreeDoc(doc);
    return erro;
}

}  // namespace edocs

namespace edocs {

namespace {

void ProcuraLocal(xmlNodePtr no, const QByteArray& nome, QList<xmlNodePtr>& saida) {
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        // libxml2 keeps the prefix apart from the name, so an element of another namespace with
        // the same local name is collected too and counts as a repetition for the caller.
        if (xmlStrEqual(n->name, BAD_CAST nome.constData())) saida << n;
        ProcuraLocal(n->children, nome, saida);
    }
}

bool NoDsig(xmlNodePtr n, const xmlChar* nome) {
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, nome) && n->ns && xmlStrEqual(n->ns->href, xmlSecDSigNs);
}

}  // namespace

TVerificacaoAssinatura VerificaAssinaturaDocumento(const QString& xml, const QString& elemento) {
    IniciaXmlSec();
    // Starts as Ausente with no reason, which is what the return for an unsigned document hands
    // back unchanged; recusa turns it into a refusal.
    TVerificacaoAssinatura r;
    auto recusa = [&r](const QString& motivo) {
        r.situacao = SituacaoAssinatura::NaoConfere;
        r.motivo = motivo;
        return r;
    };
    const QByteArray texto = xml.toUtf8();
    // No network, no entity substitution, no external subset: the text as it came.
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) return recusa(QStringLiteral("XML mal formado"));
    // Frees the document on whichever return below is taken, so the returns need no cleanup of
    // their own.
    struct Libera {
        xmlDocPtr d;
        ~Libera() { xmlFreeDoc(d); }
    } libera{doc};
    QList<xmlNodePtr> alvos;
    ProcuraLocal(xmlDocGetRootElement(doc), elemento.toUtf8(), alvos);
    if (alvos.isEmpty()) return recusa(QStringLiteral("documento sem %1").arg(elemento));
    // A second element of the name would be read by whoever looks for the first one by name.
    if (alvos.size() > 1) return recusa(QStringLiteral("documento com %1 grupos %2").arg(alvos.size()).arg(elemento));
    xmlNodePtr alvo = alvos.first();
    xmlNodePtr assinatura = alvo->next;
    while (assinatura && assinatura->type != XML_ELEMENT_NODE) assinatura = assinatura->next;
    // Only text and other non-element nodes may stand between the two. When the next element is
    // something else, or there is none, the document counts as unsigned and not as refused.
    if (!NoDsig(assinatura, xmlSecNodeSignature)) return r;  // unsigned

    xmlAttrPtr id = xmlHasProp(alvo, BAD_CAST "Id");
    if (!id) return recusa(QStringLiteral("%1 sem o atributo Id").arg(elemento));
    xmlChar* valor = xmlNodeListGetString(doc, id->children, 1);
    const QByteArray idTexto(reinterpret_cast<const char*>(valor));
    xmlAddID(nullptr, doc, valor, id);
    xmlFree(valor);
    // The reference must find this element, not another one holding the same identifier.
    xmlAttrPtr registrado = xmlGetID(doc, BAD_CAST idTexto.constData());
    // xmlAddID does not replace an identifier already registered. If another element took the same
    // value during parsing, through a DTD in the text or an xml:id, the lookup returns that one
    // and the document is refused.
    if (!registrado || registrado->parent != alvo) return recusa(QStringLiteral("identificador %1 repetido no documento").arg(QString::fromUtf8(idTexto)));

    xmlNodePtr signedInfo = xmlSecFindChild(assinatura, xmlSecNodeSignedInfo, xmlSecDSigNs);
    int referencias = 0;
    QByteArray uri;
    for (xmlNodePtr n = signedInfo ? signedInfo->children : nullptr; n; n = n->next) {
        if (!NoDsig(n, xmlSecNodeReference)) continue;
        ++referencias;
        xmlChar* u = xmlGetProp(n, BAD_CAST "URI");
        uri = u ? QByteArray(reinterpret_cast<const char*>(u)) : QByteArray();
        if (u) xmlFree(u);
    }
    // A reference without a URI leaves uri empty, which differs from "#" plus the Id, and a
    // missing SignedInfo leaves the count at zero; both end here.
    if (referencias != 1 || uri != "#" + idTexto)
        return recusa(QStringLiteral("a assinatura não se refere ao grupo %1 do documento").arg(elemento));

    xmlNodePtr certificadoNo = xmlSecFindNode(assinatura, xmlSecNodeX509Certificate, xmlSecDSigNs);
    xmlChar* base64 = certificadoNo ? xmlNodeGetContent(certificadoNo) : nullptr;
    const QByteArray der = base64 ? QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(base64))) : QByteArray();
    if (base64) xmlFree(base64);
    xmlSecKeyPtr chave = der.isEmpty() ? nullptr
                                       : xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(der.constData()),
                                                                      static_cast<xmlSecSize>(der.size()),
                                                                      xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
    if (!chave) return recusa(QStringLiteral("assinatura sem o certificado do signatário"));
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave;
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    // Once one transform is enabled, xmlsec refuses those not in the list. The digest methods
    // belong here because the library treats them as transforms of the reference.
    for (xmlSecTransformId t : {xmlSecTransformEnvelopedId, xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                                xmlSecTransformExclC14NId, xmlSecTransformExclC14NWithCommentsId, xmlSecTransformSha1Id,
                                xmlSecTransformSha256Id})
        xmlSecDSigCtxEnableReferenceTransform(ctx, t);
    // A separate list for SignedInfo itself: its canonicalization methods and the signature
    // algorithms.
    for (xmlSecTransformId t : {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId, xmlSecTransformExclC14NId,
                                xmlSecTransformExclC14NWithCommentsId, xmlSecTransformRsaSha1Id, xmlSecTransformRsaSha256Id})
        xmlSecDSigCtxEnableSignatureTransform(ctx, t);
    const bool verificou = xmlSecDSigCtxVerify(ctx, assinatura) >= 0;
    const bool confere = verificou && ctx->status == xmlSecDSigStatusSucceeded;
    bool referenciaConfere = false;
    // Asks the library what it actually processed, in addition to the URI read from the tree
    // above: one reference, matched, pointing to the same Id.
    if (confere && xmlSecPtrListGetSize(&ctx->signedInfoReferences) == 1) {
        auto* ref = static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, 0));
        referenciaConfere = ref && ref->status == xmlSecDSigStatusSucceeded && ref->uri &&
                            QByteArray(reinterpret_cast<const char*>(ref->uri)) == "#" + idTexto;
    }
    // The reference belongs to the context, so its status and URI are read before this point.
    xmlSecDSigCtxDestroy(ctx);
    if (!verificou) return recusa(QStringLiteral("assinatura ilegível ou com transformações que o leiaute não usa"));
    if (!confere || !referenciaConfere) return recusa(QStringLiteral("assinatura difere do calculado"));
    r.situacao = SituacaoAssinatura::Confere;
    return r;
}

}  // namespace edocs
