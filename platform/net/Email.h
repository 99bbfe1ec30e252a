#pragma once
// Enviar: one e-mail through the installation's mail server, as the outside e-mail library the screens
// were written for takes it (POP login data first, then the SMTP server, sender, recipients, subject and
// body). The recipients are one text of addresses each followed by ";".
//
// The SMTP exchange upgrades to TLS whenever the server offers it, uses implicit TLS (port 465) or
// requires STARTTLS when the SSL switch is 1, and never sends the login over a connection that is not
// encrypted: with authentication on and no TLS, the send fails (ENetError). Certificates are checked.
//
// Tests put a recorder in place of the sender (EnviadorEmail); the default sender talks SMTP.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

namespace net {

struct TMensagemEmail {
    QString hostPop;
    int portaPop = 0;
    QString usuarioPop;
    QString senhaPop;
    QString hostSmtp;
    int portaSmtp = 0;
    QString usuarioSmtp;
    QString senhaSmtp;
    QString remetente;
    QString texto1;  // always empty from the screens
    QString destinatarios;
    QString assunto;
    QString texto2;  // always empty from the screens
    std::wstring corpo;
    int autenticacao = 0;
    int ssl = 0;
    QString tipoConteudo;
    int parametro1 = 0;
    int parametro2 = 0;
    // Files sent as attachments after the body (each by its file name); none gives a plain message.
    QStringList anexos;
};

using TEnviadorEmail = std::function<void(const TMensagemEmail&)>;

// The sender Enviar hands every message to; empty means SMTP (EnviaSmtp).
TEnviadorEmail& EnviadorEmail();

// The certificates (a PEM file) the SMTP client trusts instead of the system's store; empty keeps the
// store. Tests point it at their mail server's own.
QString& CertificadosConfiaveisEmail();

// Sends one message over SMTP as described above; a failure raises ENetError (never naming the password).
void EnviaSmtp(const TMensagemEmail& mensagem);

// One message as built, through the current sender (the recorder of a test, else SMTP).
void EnviarMensagem(const TMensagemEmail& mensagem);

void Enviar(const QString& hostPop, int portaPop, const QString& usuarioPop, const QString& senhaPop,
            const QString& hostSmtp, int portaSmtp, const QString& usuarioSmtp, const QString& senhaSmtp,
            const QString& remetente, const QString& texto1, const QString& destinatarios, const QString& assunto,
            const QString& texto2, const std::wstring& corpo, int autenticacao, int ssl, const QString& tipoConteudo,
            int parametro1, int parametro2);

}  // namespace net
