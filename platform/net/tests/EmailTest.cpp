// Enviar over SMTP against the local mail-server stand-in: one message to every recipient of the list,
// its headers and body as the server took them; a login that would travel unencrypted is never sent;
// a server that does not answer and a message without recipients fail with the transport error.

#include "platform/net/Email.h"

#include <gtest/gtest.h>

#include <QString>

#include "platform/net/Http.h"
#include "platform/services/SmtpServer.h"

namespace {

class Email : public ::testing::Test {
  protected:
    void SetUp() override { servidor.Start(); }

    // Sends as the divergence release does: the account's login for POP and SMTP, the sender, the list.
    void Envia(const QString& destinatarios, int autenticacao, int ssl, int porta = 0) {
        net::Enviar(QStringLiteral("127.0.0.1"), 110, QStringLiteral("faturamento@frigo.test"),
                    QStringLiteral("segredo-do-smtp"), QStringLiteral("127.0.0.1"), porta ? porta : servidor.Porta(),
                    QStringLiteral("faturamento@frigo.test"), QStringLiteral("segredo-do-smtp"),
                    QStringLiteral("faturamento@frigo.test"), QString(), destinatarios,
                    QStringLiteral("Liberação Romaneio 5001, 5002 com divergência de peso"), QString(),
                    L"Em 02/03/2026 o usuário GERENTE liberou.\r\rJustificativa: balança", autenticacao, ssl,
                    QStringLiteral("text/plain"), 0, 1);
    }
    bool Recebeu(const std::string& comecoDoComando) const {
        for (const std::string& c : servidor.Comandos())
            if (c.rfind(comecoDoComando, 0) == 0) return true;
        return false;
    }

    services::SmtpServer servidor;
};

TEST_F(Email, AMessageWithoutLoginGoesToEveryAddressOfTheListWithItsSubjectAndBody) {
    Envia(QStringLiteral("chefe1@frigo.test;chefe2@frigo.test; ;diretor@frigo.test;"), 0, 0);
    const auto mensagens = servidor.Mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    const auto& m = mensagens[0];
    EXPECT_EQ(m.remetente, "faturamento@frigo.test");
    EXPECT_EQ(m.destinatarios,
              (std::vector<std::string>{"chefe1@frigo.test", "chefe2@frigo.test", "diretor@frigo.test"}));
    const QString dados = QString::fromUtf8(m.dados);
    EXPECT_TRUE(dados.contains("From: <faturamento@frigo.test>\r\n")) << dados.toStdString();
    EXPECT_TRUE(dados.contains("To: chefe1@frigo.test, chefe2@frigo.test, diretor@frigo.test\r\n"));
    // A subject beyond ASCII goes encoded; the body in UTF-8 with its line breaks as CR LF.
    EXPECT_TRUE(dados.contains("Subject: =?UTF-8?B?" +
                               QStringLiteral("Liberação Romaneio 5001, 5002 com divergência de peso").toUtf8().toBase64() +
                               "?=\r\n"));
    EXPECT_TRUE(dados.contains("Content-Type: text/plain; charset=UTF-8\r\n"));
    EXPECT_TRUE(dados.endsWith("\r\n\r\nEm 02/03/2026 o usuário GERENTE liberou.\r\n\r\nJustificativa: balança\r\n"))
        << dados.toStdString();
    EXPECT_FALSE(Recebeu("AUTH"));
}

struct SemTls {
    const char* nome;
    int autenticacao;
    int ssl;
};

TEST_F(Email, ALoginOrTheSslSwitchWithoutTlsOnOfferFailsBeforeAnythingIsSent) {
    const SemTls casos[] = {{"autenticação", 1, 0}, {"chave SSL", 0, 1}, {"ambas", 1, 1}};
    for (const SemTls& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Envia(QStringLiteral("chefe1@frigo.test;"), c.autenticacao, c.ssl);
            ADD_FAILURE() << "sent without TLS";
        } catch (const net::ENetError& e) {
            EXPECT_EQ(e.Failure(), net::NetFailure::Tls);
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("segredo-do-smtp"));
        }
    }
    EXPECT_FALSE(Recebeu("AUTH"));
    EXPECT_FALSE(Recebeu("MAIL"));
    EXPECT_TRUE(servidor.Mensagens().empty());
    for (const std::string& c : servidor.Comandos()) EXPECT_EQ(c.find("segredo"), std::string::npos) << c;
}

TEST_F(Email, AServerThatDoesNotAnswerAndAMessageWithoutRecipientsFail) {
    servidor.Stop();
    const int porta = servidor.Porta();
    try {
        Envia(QStringLiteral("chefe1@frigo.test;"), 0, 0, porta);
        ADD_FAILURE() << "sent to a closed port";
    } catch (const net::ENetError& e) {
        EXPECT_TRUE(e.ConnectionRefused()) << e.what();
    }
    try {
        Envia(QStringLiteral(" ; "), 0, 0, porta);
        ADD_FAILURE() << "sent to nobody";
    } catch (const net::ENetError& e) {
        EXPECT_EQ(e.Failure(), net::NetFailure::BadAddress);
    }
}

}  // namespace
