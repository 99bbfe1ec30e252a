/*
 * Sets up a fiscal-document component from its INI file and gives the derived components their
 * shared steps: recording calls, asking for the service status, sending mail and writing small
 * PDFs. LoadConfig comes first, because it stores the path that later tells whether the component
 * is configured, along with the time-out and environment. The certificate functions work through
 * OpenSSL, with smart pointers owning its objects so that an exception leaks nothing. One of them
 * reads an expiry date, and the other two make or keep a self-signed PKCS#12 file. Failures
 * detected here are raised as EspdNFe, the exception type the component's callers expect.
 */
#include "platform/edocs/TspdComponente.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <memory>

#include "platform/edocs/ServicosSefaz.h"
#include "platform/net/Email.h"
#include "platform/rtl/IniFiles.h"
#include "platform/textprint/Saida.h"
#include "platform/rtl/Relogio.h"

namespace edocs {

namespace {

// Takes the oldest error in OpenSSL's per-thread queue and then empties the queue, so an old
// failure is not reported by a later call. Returns an empty text when the queue holds nothing.
// Some callers ignore the result and call it just for the clearing.
QString ErroOpenSsl() {
    const unsigned long codigo = ERR_get_error();
    ERR_clear_error();
    if (codigo == 0) return QString();
    char texto[256];
    ERR_error_string_n(codigo, texto, sizeof texto);
    return QString::fromLatin1(texto);
}

// Deleter for std::unique_ptr with the free function fixed as a template argument. The deleter has
// no state, so it need not be passed when a pointer is constructed.
template <typename T, void (*Libera)(T*)>
struct Liberador {
    void operator()(T* p) const { Libera(p); }
};
using BioPtr = std::unique_ptr<BIO, Liberador<BIO, BIO_free_all>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Liberador<PKCS12, PKCS12_free>>;
using X509Ptr = std::unique_ptr<X509, Liberador<X509, X509_free>>;
using ChavePtr = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY, EVP_PKEY_free>>;

// Frees the certificates in the stack as well as the stack itself. A null stack is accepted, which
// matters because PKCS12_parse leaves the pointer null when it returns no extra certificates.
void LiberaPilha(STACK_OF(X509) * pilha) {
    sk_X509_pop_free(pilha, X509_free);
}

}  // namespace

void TspdComponenteConfiguravel::LoadConfig(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile())
        throw EspdNFe(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(arquivo));
    // Set only after the file was found, so a failed load keeps the earlier path and leaves
    // Configurado() as it was.
    arquivoConfig_ = arquivo;
    rtl::TMemIniFile ini(arquivo);
    autoridadesConfiaveis_ =
        ini.ReadString(QStringLiteral("SEFAZ"), QStringLiteral("AutoridadesConfiaveis"), QString()).trimmed();
    const int tempoLimite = ini.ReadInteger(QStringLiteral("SEFAZ"), QStringLiteral("TempoLimite"), 0);
    // A missing key reads as 0 here, so zero and negative values keep the time-out already set
    // instead of replacing it.
    if (tempoLimite > 0) TempoLimiteMs = tempoLimite;
    const QString ambiente =
        ini.ReadString(QStringLiteral("SEFAZ"), QStringLiteral("Ambiente"), QString()).trimmed();
    // A value other than "1" or "2", or no value, leaves the environment the component had before
    // the load.
    if (ambiente == QLatin1String("1")) Ambiente = akProducao;
    if (ambiente == QLatin1String("2")) Ambiente = akHomologacao;
}

void TspdComponenteConfiguravel::EnviaEmailAnexos(const QStringList& anexos) {
    const TspdEmailSettings& e = EmailSettings;
    net::TMensagemEmail m;
    m.hostSmtp = e.ServidorSmtp;
    m.portaSmtp = e.Porta;
    m.usuarioSmtp = e.Usuario;
    m.senhaSmtp = e.Senha;
    m.remetente = e.EmailRemetente;
    QString destinatarios;
    // Joins the three recipient fields into one ";"-terminated list, trimming each entry and
    // dropping blanks: "a; b", an empty CC and "c" give "a;b;c;".
    for (const QString& lista : {e.EmailDestinatario, e.CC, e.CCo})
        for (const QString& endereco : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!endereco.trimmed().isEmpty()) destinatarios += endereco.trimmed() + QLatin1Char(';');
    m.destinatarios = destinatarios;
    m.assunto = e.Assunto;
    m.corpo = e.Mensagem.toStdWString();
    // The user name alone decides whether a login is made; the Autenticacao setting is not
    // consulted.
    m.autenticacao = e.Usuario.trimmed().isEmpty() ? 0 : 1;
    m.ssl = e.UseTLS == utUseImplicitTLS || e.UseTLS == utUseRequireTLS ? 1 : 0;
    m.anexos = anexos;
    // The mail client's exceptions are turned into EspdNFe with their text kept, so callers of the
    // component have one exception type to catch.
    try {
        net::EnviarMensagem(m);
    } catch (const std::exception& erro) {
        throw EspdNFe(QStringLiteral("Falha no envio do e-mail: %1").arg(QString::fromUtf8(erro.what())));
    }
}

// Names the mode for the call record. Modes without a case of their own, moNormal, moFSDA and
// moNFF, all come out as "normal".
QString TspdComponenteConfiguravel::EndpointModo() const {
    switch (ModoOperacao) {
        case moSVCAN:
            return QStringLiteral("svc-an");
        case moSVCRS:
            return QStringLiteral("svc-rs");
        case moSVCSP:
            return QStringLiteral("svc-sp");
        case moEPEC:
            return QStringLiteral("epec");
        case moContingencia:
            return QStringLiteral("contingencia");
        default:
            return QStringLiteral("normal");
    }
}

void TspdComponenteConfiguravel::Registra(const QString& operacao, const QStringList& argumentos) {
    chamadas_.append({operacao, argumentos});
}

// Records the call before sending, so a request that raises still appears in Chamadas().
QString TspdComponenteConfiguravel::PedeStatus(const QString& operacao) {
    Registra(operacao, {EndpointModo()});
    // The first arg fills %1 with 1 or 2; the second call then fills the two markers left, %2 with
    // the state and %3 with the CNPJ. Both texts are escaped because they go inside XML elements.
    const QString corpo = QStringLiteral(
                              "<consStatServ versao=\"4.00\"><tpAmb>%1</tpAmb><UF>%2</UF><CNPJ>%3</CNPJ>"
                              "<xServ>STATUS</xServ></consStatServ>")
                              .arg(Ambiente == akProducao ? 1 : 2)
                              .arg(UF.toHtmlEscaped(), CNPJ.toHtmlEscaped());
    return ChamaSefaz(QStringLiteral("status"), corpo);
}

QDateTime TspdComponenteConfiguravel::GetVencimentoCertificado() {
    if (CaminhoCertificado.trimmed().isEmpty())
        throw EspdNFe(QStringLiteral("Certificado digital não informado."));
    QFile arquivo(CaminhoCertificado);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EspdNFe(QStringLiteral("Certificado digital não encontrado: %1").arg(CaminhoCertificado));
    const QByteArray conteudo = arquivo.readAll();
    // The memory BIO reads straight from conteudo without copying it, so the byte array has to
    // outlive the BIO.
    BioPtr bio(BIO_new_mem_buf(conteudo.constData(), static_cast<int>(conteudo.size())));
    Pkcs12Ptr p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) {
        // Called for its side effect: it empties the error queue, and the message raised names the
        // file instead.
        ErroOpenSsl();
        throw EspdNFe(QStringLiteral("Arquivo de certificado digital inválido: %1").arg(CaminhoCertificado));
    }
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const QByteArray senha = SenhaCertificado.toUtf8();
    const int ok = PKCS12_parse(p12.get(), senha.constData(), &chave, &certificado, &cadeia);
    // The raw pointers get their owners right after the parse and before the result is tested, so
    // the throws below release them too. The chain is not used and is freed at once.
    ChavePtr chaveDona(chave);
    X509Ptr certificadoDono(certificado);
    LiberaPilha(cadeia);
    // A file can open with the right password and still hold no certificate, hence the second
    // test.
    if (!ok || !certificado) {
        ErroOpenSsl();
        // The password is never repeated.
        throw EspdNFe(QStringLiteral("Não foi possível abrir o certificado digital: senha inválida."));
    }
    std::tm tm{};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(certificado), &tm) != 1)
        throw EspdNFe(QStringLiteral("Data de validade do certificado digital ilegível."));
    // The tm fields are in UTC, with years counted from 1900 and months from 0: 126, 11 and 31
    // mean 31 December 2026.
    const QDateTime utc(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                        QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), QTimeZone::utc());
    // Callers get local time, which AssinarNota compares with the local clock.
    return utc.toLocalTime();
}

void GeraCertificadoPkcs12(const QString& arquivo, const QString& senha, const QDateTime& validade,
                           const QString& cn) {
    ChavePtr chave(EVP_RSA_gen(2048));
    if (!chave) throw EspdNFe(QStringLiteral("Falha ao gerar a chave do certificado: %1").arg(ErroOpenSsl()));
    X509Ptr certificado(X509_new());
    // The version field counts from zero, so 2 stands for X.509 v3.
    X509_set_version(certificado.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificado.get()), 1);
    const qint64 agora = rtl::AgoraUtc().toSecsSinceEpoch();
    // Valid from a year before the expiry (or now, for an expiry already past) to the expiry.
    const qint64 fim = validade.toSecsSinceEpoch();
    time_t base = static_cast<time_t>(agora);
    // The start is a year before the earlier of now and the expiry, which keeps it ahead of the
    // end. An expiry 30 days ahead gives an offset of 0 - 31536000 seconds; one 10 days past gives
    // -864000 - 31536000 = -32400000.
    X509_time_adj_ex(X509_getm_notBefore(certificado.get()), 0, std::min(fim, agora) - agora - 86400L * 365, &base);
    ASN1_TIME_set(X509_getm_notAfter(certificado.get()), static_cast<time_t>(fim));
    X509_set_pubkey(certificado.get(), chave.get());
    X509_NAME* nome = X509_get_subject_name(certificado.get());
    const QByteArray cnUtf8 = cn.toUtf8();
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cnUtf8.constData()), -1, -1, 0);
    // Issuer equal to subject makes the certificate self-signed. The signature below covers the
    // fields, so they all have to be set before it.
    X509_set_issuer_name(certificado.get(), nome);
    if (!X509_sign(certificado.get(), chave.get(), EVP_sha256()))
        throw EspdNFe(QStringLiteral("Falha ao assinar o certificado: %1").arg(ErroOpenSsl()));
    const QByteArray senhaUtf8 = senha.toUtf8();
    // The zeros choose OpenSSL's defaults for the encryption algorithms, iteration counts and key
    // type; the null means no extra certificates.
    Pkcs12Ptr p12(PKCS12_create(senhaUtf8.constData(), cnUtf8.constData(), chave.get(), certificado.get(),
                                nullptr, 0, 0, 0, 0, 0));
    if (!p12) throw EspdNFe(QStringLiteral("Falha ao montar o certificado: %1").arg(ErroOpenSsl()));
    BioPtr bio(BIO_new(BIO_s_mem()));
    i2d_PKCS12_bio(bio.get(), p12.get());
    char* dados = nullptr;
    // dados points into the BIO's own buffer, so bio must stay alive until the write is done.
    const long tamanho = BIO_get_mem_data(bio.get(), &dados);
    QFile saida(arquivo);
    // The file holds the private key: closed to its owner before the key goes in.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EspdNFe(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    saida.write(dados, tamanho);
}

bool MantemCertificadoPkcs12(const QString& arquivo, const QString& senha, const QDateTime& validade,
                             const QString& cn, const QDateTime& renovarAntes) {
    bool valido = false;
    QFile existente(arquivo);
    if (existente.open(QIODevice::ReadOnly)) {
        const QByteArray conteudo = existente.readAll();
        BioPtr bio(BIO_new_mem_buf(conteudo.constData(), static_cast<int>(conteudo.size())));
        Pkcs12Ptr p12(d2i_PKCS12_bio(bio.get(), nullptr));
        EVP_PKEY* chave = nullptr;
        X509* certificado = nullptr;
        STACK_OF(X509)* cadeia = nullptr;
        const QByteArray senhaUtf8 = senha.toUtf8();
        // Content that is not PKCS#12 skips the parse, leaving the three pointers null, which the
        // owners and LiberaPilha accept.
        const bool aberto = p12 && PKCS12_parse(p12.get(), senhaUtf8.constData(), &chave, &certificado, &cadeia) == 1;
        ChavePtr chaveDona(chave);
        X509Ptr certificadoDono(certificado);
        LiberaPilha(cadeia);
        if (aberto && chave && certificado) {
            char nome[512] = {};
            X509_NAME_get_text_by_NID(X509_get_subject_name(certificado), NID_commonName, nome, sizeof nome);
            time_t limite = static_cast<time_t>(renovarAntes.toSecsSinceEpoch());
            // X509_cmp_time gives a positive result only for a later time. An expiry equal to
            // renovarAntes, or a date it cannot read (result 0), therefore leads to a new
            // certificate.
            valido = QString::fromUtf8(nome) == cn && X509_cmp_time(X509_get0_notAfter(certificado), &limite) > 0;
        }
        // A failed open is an expected outcome here, so its errors are cleared before they can
        // show up in the messages of GeraCertificadoPkcs12.
        ErroOpenSsl();
    }
    if (valido) {
        // A kept file is narrowed to owner access as well, the same as a new one.
        existente.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }
    GeraCertificadoPkcs12(arquivo, senha, validade, cn);
    return false;
}

}  // namespace edocs

namespace edocs {

void TspdComponenteConfiguravel::ImprimePdfDocumento(const QString& documento, const QString& chave,
                                                     const QString& impressora) {
    // The installation's print output folder: the host's --print-to, else CORVANA_PRINT_DIR.
    const QString pasta = textprint::PastaSaida();
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    QString nome = documento + QLatin1Char('_') + (chave.isEmpty() ? QStringLiteral("documento") : chave);
    QString caminho = QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
    // Looks for the first free name so that an earlier print is not overwritten: DACTE_123.pdf,
    // then DACTE_123-2.pdf, then DACTE_123-3.pdf.
    for (int i = 2; QFileInfo::exists(caminho); ++i)
        caminho = QDir(pasta).filePath(nome + QStringLiteral("-%1.pdf").arg(i));
    GravaPdfDocumento(caminho, documento + QLatin1Char(' ') + chave + QStringLiteral(" ") + impressora);
}

void TspdComponenteConfiguravel::GravaPdfDocumento(const QString& arquivoPdf, const QString& texto) {
    const QByteArray conteudo = "BT /F1 12 Tf 40 800 Td (" + texto.toLatin1() + ") Tj ET";
    // The order fixes the object numbers: the first entry is object 1, and references such as "4 0
    // R" and the trailer's /Root rely on it. Inserting an entry means renumbering them.
    QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (int i = 0; i < objetos.size(); ++i) {
        // The offset is taken before the object is appended, as the xref table needs the byte
        // where it starts. The header is 9 bytes long, so object 1 starts at 9.
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 heads the free list:
    // five objects give "0 6".
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // An xref entry must be exactly 20 bytes, so the offset is padded to ten digits and a space
    // precedes the line feed: 9 becomes "0000000009 00000 n ".
    for (qsizetype p : posicoes) pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    QFile arquivo(arquivoPdf);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EspdNFe(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivoPdf));
    arquivo.write(pdf);
}

QString TspdComponenteConfiguravel::DescompactarXMLZip(const QString& aDocZip) {
    Registra(QStringLiteral("DescompactarXMLZip"), {aDocZip});
    bool ok = false;
    // The base64 decoder skips characters outside its alphabet, so line breaks in the content do
    // no harm. Failure is told by the flag, not by an empty text.
    const QString xml = DescompactaGzip(QByteArray::fromBase64(aDocZip.trimmed().toLatin1()), &ok);
    if (!ok) throw EspdNFe(QStringLiteral("Conteúdo compactado inválido."));
    return xml;
}

// Keeps the order and any leading zeros, so "01.234-5" gives "012345"; a text without digits gives
// an empty one.
QString Digitos(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit()) digitos += c;
    return digitos;
}

}  // namespace edocs
