#pragma once
// The enveloped XML digital signature the tax authority requires of an NF-e, an event and a voiding:
// a Signature after the signed element (infNFe, infEvento, infInut) inside its parent, Reference
// URI="#<Id>", transforms enveloped-signature and C14N 1.0, SHA-1 digest, RSA-SHA1, and KeyInfo with
// the signer's certificate only. Made with libxmlsec1 from the company's A1 certificate (PKCS#12).

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace edocs {

// The certificate's CNPJ as ICP-Brasil writes it (the subject alternative name 2.16.76.1.3.3, else the
// common name's "NAME:CNPJ"); empty when it names none. Raises when the file does not open.
QString CnpjCertificadoPkcs12(const QByteArray& pkcs12, const QString& senha);

// Signs every element named elemento (in the NF-e namespace) of the XML text; the text with the
// signatures. A certificate that does not open raises EspdNFe without repeating the password.
QString AssinaElementosXml(const QString& xml, const QString& elemento, const QByteArray& pkcs12,
                           const QString& senha);

// Checks the signature that follows each element named elemento (the authority's check): empty when
// every one verifies against the certificate its KeyInfo carries, else the reason. cnpjCertificado
// takes the CNPJ of the (last) signer's certificate, empty when it names none.
QString VerificaAssinaturaXml(const QString& xml, const QString& elemento, QString* cnpjCertificado = nullptr);

// What a document received from another party says of its signer: no signature after its one element
// named elemento (any namespace), a signature that verifies, or one that does not (the reason). Stricter
// than the authority's check above: the document holds that element once, the signature has exactly
// one reference and it is "#" + the element's Id, only the layout's transforms, digests and methods
// (enveloped, C14N, SHA-1/SHA-256, RSA) and same-document references are accepted, and the key is the
// certificate the signature carries. The certificate's chain is not checked.
enum class SituacaoAssinatura { Ausente, Confere, NaoConfere };
struct TVerificacaoAssinatura {
    SituacaoAssinatura situacao = SituacaoAssinatura::Ausente;
    QString motivo;
};
TVerificacaoAssinatura VerificaAssinaturaDocumento(const QString& xml, const QString& elemento);

}  // namespace edocs
