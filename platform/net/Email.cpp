/*
 * Turns an e-mail record into MIME text and delivers it over SMTP with libcurl. Enviar packs its
 * arguments into a TMensagemEmail, and EnviarMensagem hands that to the installed sender or, with
 * none installed, to EnviaSmtp. EnviaSmtp builds the complete text in memory, attachments
 * included, before it creates a curl handle, and curl then pulls the bytes through a read
 * callback. The sender and the certificate path are process-wide values handed out by reference,
 * so set them before the send they should affect.
 */
#include "platform/net/Email.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/net/Http.h"
#include "platform/rtl/Relogio.h"

namespace net {

namespace {

// Read cursor over the finished message: posicao counts the bytes curl has already taken from
// dados.
struct Leitura {
    QByteArray dados;
    qsizetype posicao = 0;
};

// Curl calls this repeatedly while uploading, and a return of 0 tells it the message is complete.
// With 40000 bytes and room for 16384 per call it returns 16384, 16384, 7232 and then 0.
size_t leMensagem(char* buffer, size_t tamanho, size_t itens, void* contexto) {
    auto* l = static_cast<Leitura*>(contexto);
    const qsizetype resta = l->dados.size() - l->posicao;
    const qsizetype n = std::min<qsizetype>(resta, qsizetype(tamanho * itens));
    if (n <= 0) return 0;
    memcpy(buffer, l->dados.constData() + l->posicao, size_t(n));
    l->posicao += n;
    return size_t(n);
}

// One character outside 32 to 126 turns the whole text into a base64 encoded-word: "Ação" becomes
// "=?UTF-8?B?QcOnw6Nv?=". Line breaks are below 32 and so are encoded too, which keeps a subject
// or file name from starting a new header line.
QByteArray cabecalhoCodificado(const QString& texto) {
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return texto.toUtf8();
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

// "a@x; b@x; ;" gives two addresses: each piece is trimmed, and pieces that are empty or only
// blanks are dropped.
QStringList enderecos(const QString& lista) {
    QStringList r;
    for (const QString& e : lista.split(u';', Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) r << e.trimmed();
    return r;
}

}  // namespace

// The static starts as an empty function, which EnviarMensagem reads as "use SMTP". The reference
// lets a caller assign another sender for the whole process.
TEnviadorEmail& EnviadorEmail() {
    static TEnviadorEmail enviador;
    return enviador;
}

QString& CertificadosConfiaveisEmail() {
    static QString arquivo;
    return arquivo;
}

void EnviaSmtp(const TMensagemEmail& m) {
    const QStringList para = enderecos(m.destinatarios);
    // The trimmed host and the parsed recipient list are tested, so a host of blanks or a list of
    // only ";" fails here, before any connection.
    if (m.hostSmtp.trimmed().isEmpty() || para.isEmpty())
        throw ENetError(CURLE_URL_MALFORMAT, QStringLiteral("Servidor de e-mail ou destinatários não informados."),
                        NetFailure::BadAddress);
    const int porta = m.portaSmtp > 0 ? m.portaSmtp : 25;
    const bool implicito = m.ssl == 1 && porta == 465;
    const QString url = QStringLiteral("%1://%2:%3").arg(implicito ? "smtps" : "smtp", m.hostSmtp.trimmed()).arg(porta);

    QByteArray texto;
    // The C locale keeps day and month names in English, as mail dates require, whatever the
    // system language is.
    texto += "Date: " + QLocale::c().toString(rtl::AgoraLocal(), "ddd, dd MMM yyyy HH:mm:ss t").toUtf8() + "\r\n";
    texto += "From: <" + m.remetente.toUtf8() + ">\r\n";
    texto += "To: " + para.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    texto += "Subject: " + cabecalhoCodificado(m.assunto) + "\r\n";
    texto += "MIME-Version: 1.0\r\n";
    // Ends with the blank line that closes a header block, so the body must follow directly. It
    // serves as the end of the main headers in a plain message and as the first part's headers in
    // a multipart one.
    const QByteArray tipo =
        "Content-Type: " + (m.tipoConteudo.isEmpty() ? QByteArray("text/plain") : m.tipoConteudo.toUtf8()) +
        "; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    QByteArray corpo = QString::fromStdWString(m.corpo).toUtf8();
    // Gives every line the CRLF ending SMTP expects. The order matters: "a\r\nb\rc" first becomes
    // "a\nb\nc" and then "a\r\nb\r\nc"; replacing the lone "\r" first would double the existing
    // breaks.
    corpo.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    if (m.anexos.isEmpty()) {
        texto += tipo + corpo + "\r\n";
    } else {
        // The files are read before anything is sent: a missing one fails the message.
        const QByteArray fronteira = "=_corvana_" + QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16);
        // The same boundary must appear in the header, after "--" before each part, and between
        // two "--" at the end, or a reader cannot split the parts.
        texto += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
        texto += "--" + fronteira + "\r\n" + tipo + corpo + "\r\n";
        for (const QString& caminho : m.anexos) {
            QFile arquivo(caminho);
            if (!arquivo.open(QIODevice::ReadOnly))
                throw ENetError(0, QStringLiteral("Anexo não encontrado: %1").arg(caminho), NetFailure::Other);
            const QByteArray nome = cabecalhoCodificado(QFileInfo(caminho).fileName());
            // The whole file is held in memory, and its base64 is cut into lines of 76 characters:
            // 100 bytes encode to 136 characters, sent as lines of 76 and 60.
            QByteArray base64 = arquivo.readAll().toBase64();
            texto += "--" + fronteira + "\r\nContent-Type: application/octet-stream; name=\"" + nome +
                     "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
                     nome + "\"\r\n\r\n";
            for (qsizetype i = 0; i < base64.size(); i += 76) texto += base64.mid(i, 76) + "\r\n";
        }
        texto += "--" + fronteira + "--\r\n";
    }
    // Curl receives only a pointer to this cursor, so it has to live until curl_easy_perform
    // returns.
    Leitura leitura{texto, 0};

    // The guard releases the handle on each way out, including the throw at the end.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw ENetError(CURLE_FAILED_INIT, QStringLiteral("Falha ao iniciar o envio de e-mail."));
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray de = "<" + m.remetente.toUtf8() + ">";
    curl_easy_setopt(curl.get(), CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, de.constData());
    curl_slist* rcpt = nullptr;
    std::vector<QByteArray> guardados;
    for (const QString& e : para) {
        guardados.push_back("<" + e.toUtf8() + ">");
        rcpt = curl_slist_append(rcpt, guardados.back().constData());
    }
    // Curl keeps the list pointer without copying the list, so the guard must hold it until the
    // transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptGuard(rcpt, &curl_slist_free_all);
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt);
    // The login travels only inside TLS; without login an offered STARTTLS is still taken.
    const bool exigeTls = m.ssl == 1 || m.autenticacao == 1;
    // With CURLUSESSL_ALL a server that offers no STARTTLS makes the transfer fail, reported below
    // as NetFailure::Tls; CURLUSESSL_TRY carries on unencrypted.
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, long(exigeTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    const QByteArray confiaveis = CertificadosConfiaveisEmail().toLocal8Bit();
    if (!confiaveis.isEmpty()) curl_easy_setopt(curl.get(), CURLOPT_CAINFO, confiaveis.constData());
    const QByteArray usuario = m.usuarioSmtp.toUtf8();
    const QByteArray senha = m.senhaSmtp.toUtf8();
    if (m.autenticacao == 1) {
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, leMensagem);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &leitura);
    // Upload mode makes curl send a mail whose text it reads through leMensagem.
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 120L);
    // Zeroed first, so an empty buffer after a failure means curl left no detail and the generic
    // text for the code is used.
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, erro);
    const CURLcode codigo = curl_easy_perform(curl.get());
    if (codigo != CURLE_OK) {
        NetFailure tipo = NetFailure::Other;
        if (codigo == CURLE_COULDNT_CONNECT) tipo = NetFailure::ConnectionRefused;
        else if (codigo == CURLE_OPERATION_TIMEDOUT) tipo = NetFailure::TimedOut;
        else if (codigo == CURLE_USE_SSL_FAILED || codigo == CURLE_SSL_CONNECT_ERROR ||
                 codigo == CURLE_PEER_FAILED_VERIFICATION)
            tipo = NetFailure::Tls;
        else if (codigo == CURLE_COULDNT_RESOLVE_HOST) tipo = NetFailure::UnknownHost;
        const QString detalhe = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(codigo));
        // In the clerk's words, naming the mail server; the library's own words where they tell more.
        const QString onde = QStringLiteral("%1:%2").arg(m.hostSmtp.trimmed()).arg(porta);
        // This texto and the tipo above hide the outer variables of the same names, which hold the
        // message and its content headers.
        QString texto;
        switch (tipo) {
            case NetFailure::ConnectionRefused:
                texto = QStringLiteral("Não foi possível conectar ao servidor de e-mail em %1: a conexão foi recusada (o "
                                       "servidor não está no ar).")
                            .arg(onde);
                break;
            case NetFailure::TimedOut:
                texto = QStringLiteral("O servidor de e-mail em %1 não respondeu no tempo limite.").arg(onde);
                break;
            case NetFailure::UnknownHost:
                texto = QStringLiteral("Servidor de e-mail não encontrado: %1.").arg(m.hostSmtp.trimmed());
                break;
            case NetFailure::Tls:
                texto = QStringLiteral("Falha na conexão segura com o servidor de e-mail em %1 (%2).").arg(onde, detalhe);
                break;
            default:
                texto = QStringLiteral("Falha no envio ao servidor de e-mail em %1 (%2).").arg(onde, detalhe);
                break;
        }
        // The URL can be shown because user and password are given to curl as separate options and
        // never become part of it.
        throw ENetError(int(codigo), texto + QStringLiteral(" Endereço: ") + url, tipo);
    }
}

void Enviar(const QString& hostPop, int portaPop, const QString& usuarioPop, const QString& senhaPop,
            const QString& hostSmtp, int portaSmtp, const QString& usuarioSmtp, const QString& senhaSmtp,
            const QString& remetente, const QString& texto1, const QString& destinatarios, const QString& assunto,
            const QString& texto2, const std::wstring& corpo, int autenticacao, int ssl, const QString& tipoConteudo,
            int parametro1, int parametro2) {
    // The values are matched to the fields by position. Swapping two neighbours of the same type,
    // here or in the struct, still compiles but sends wrong data. The final {} means no
    // attachments.
    TMensagemEmail m{hostPop,  portaPop,      usuarioPop, senhaPop, hostSmtp, portaSmtp,    usuarioSmtp,
                     senhaSmtp, remetente,    texto1,     destinatarios, assunto, texto2, corpo,
                     autenticacao, ssl,       tipoConteudo, parametro1, parametro2, {}};
    EnviarMensagem(m);
}

void EnviarMensagem(const TMensagemEmail& m) {
    if (EnviadorEmail())
        EnviadorEmail()(m);
    else
        EnviaSmtp(m);
}

}  // namespace net
