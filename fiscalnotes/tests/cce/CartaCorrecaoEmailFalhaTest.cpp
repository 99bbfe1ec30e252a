// A correction letter the authority registered whose recipient e-mail could not go, on both back ends:
// the clerk is told once, on closing the text entry, that the letter is registered (with its protocol)
// and that the e-mail failed (why, and where to send it again); the reason is in red in the progress;
// no box speaks of a failed transmission; the letter stays stored and committed, and the list's re-send
// sends it once the mail is back.

#include <QDir>

#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/tests/PastasTeste.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/net/Email.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/SefazServer.h"
#include "platform/services/SmtpServer.h"
#include "platform/ui/RichEdit.h"
#include "platform/rtl/Relogio.h"

namespace {

// Ends in a space, which stays in the text before the line break; the exact comparisons depend on
// it.
const QString kRegistrada = QStringLiteral("Carta de Correção enviada com sucesso! ");
const QString kAtencao = QStringLiteral(
    "ATENÇÃO: Ocorreu um erro de envio de e-mail do xml ao destinatário. Por favor execute o reenvio de e-mail "
    "manualmente na tela anterior.");
const QString kFalhaTransmissao = QStringLiteral("Ocorreu um erro durante a transmissão da CCe.");
const QString kSemEmail = QStringLiteral("Não Existe Emails Cadastrados para o Destinatário.");

// Reads the form's progress log, so it must run while the entry still exists, inside its modal
// handler. Lines come top to bottom, so last() is the lowest red one.
QStringList LinhasVermelhas(TF_CartaCorrecaoEletronicaDetalhe& d) {
    QStringList linhas;
    for (int i = 0; i < d.logProgresso->Lines().Count(); ++i)
        if (d.logProgresso->LineAttributes(i).Color == ui::clRed) linhas << d.logProgresso->Lines()[i];
    return linhas;
}

// The one warning of a registered letter whose e-mail did not go.
QString Aviso(const QString& protocolo, const QString& motivo) {
    // \r is the line break of the box. With protocol P and reason M the text is the registered
    // line, "Protocolo: P", the attention line and "Motivo: M", each on its own line.
    return kRegistrada + QStringLiteral("\rProtocolo: ") + protocolo + QStringLiteral("\r") + kAtencao +
           QStringLiteral("\rMotivo: ") + motivo;
}

// What the clerk saw of one letter: the boxes, the red lines of the entry, the letter's row.
struct Envio {
    QStringList caixas;
    QStringList vermelhas;
};

}  // namespace

// ---------------------------------------------------------------- through the document manager

class CartaEmailFalhaManager : public NotasFiscaisTeste {
  protected:
    // Holds the digits 11222333000181, the same as the CGC SetUp gives company 1 and the manager's
    // login. The note, the manager's document and its reply are tied together by this key.
    static inline const QString kChave = QStringLiteral("50260311222333000181550010000091021000091020");
    static inline const QString kProtocolo = QStringLiteral("135260000004321");
    services::EdocManagerServer manager;

    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        // The same group, user and password go into PARAMETROS below; change them together.
        manager.SetLogin(QStringLiteral("11222333000181"), QStringLiteral("GRUPO1"), QStringLiteral("edoc"),
                         QStringLiteral("senha-cce"));
        manager.Start();
        Sql("UPDATE VELDA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1");
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, "
                           "EDOC_GRUPO = 'GRUPO1', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'senha-cce', "
                           "EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1")
                .arg(manager.Porta()));
        Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = 50, FUSO_HORARIO = '-04:00' WHERE UF = 'MS'");
        // ID_ENTIDADE_DEST = 1 leads from the note to the e-mail address inserted for entity 1
        // below.
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1', UF = 50, "
                           "TIPO_DOCUMENTO = 1, ID_ENTIDADE_DEST = 1 WHERE ID_NOTA_FISCAL = 9002")
                .arg(kChave));
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (1, 1, 'FA', 'fiscal@mercadobom.com.br')");
        services::EdocManagerServer::Documento d;
        d.campos = {{QStringLiteral("chave"), kChave},
                    {QStringLiteral("nprotenvio"), QStringLiteral("150260000012345")},
                    {QStringLiteral("motivo"), QStringLiteral("Autorizado o uso da NF-e")},
                    {QStringLiteral("situacao"), QStringLiteral("AUTORIZADA")}};
        manager.AdicionaDocumento(QStringLiteral("nfe"), d);
        // The fields are parted by the '|' stored as EDOC_DELIMITADOR; the second is the protocol
        // that must end up in NUMERO_PROTOCOLO.
        manager.SetRespostaCCe(kChave, {QStringLiteral("AUTORIZADA|") + kProtocolo +
                                        QStringLiteral("|Evento registrado e vinculado a NF-e")});
        // The register's letters of note 9001 hold keys 1 and 2.
        for (int i = 0; i < 2; ++i) Valor("SELECT VELDA_NFE.SQ_NOTA_FISCAL_CCE.NEXTVAL FROM DUAL");
        conexao->commit();
    }
    void TearDown() override {
        manager.Stop();
        NotasFiscaisTeste::TearDown();
    }

    // The browse opens the letters of note 9002; the clerk writes one and presses OK; `depois` runs on the
    // list once the entry closed.
    Envio EnviaCarta(const std::function<void(TF_CartaCorrecaoEletronica&)>& depois = {}) {
        Envio r;
        auto* f = new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
        // A short limit keeps the case in which the manager does not answer the e-mail from
        // holding up the test.
        f->TempoLimiteMs = 300;
        // Two modal forms are nested: the list's handler registers the entry's handler and only
        // then clicks, as the entry runs inside that click.
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [&](ui::Form& form) {
            auto& t = static_cast<TF_CartaCorrecaoEletronica&>(form);
            dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& e) {
                auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(e);
                ui::testing::UserFocus(*d.cxMemoTextoCorrecao);
                d.cxMemoTextoCorrecao->SetText(QStringLiteral("Peso bruto correto: 1.250 kg"));
                ui::testing::UserClick(*d.B_Grava);
                // Read after the click has done its sending and before the entry closes, as the
                // log goes with the form.
                r.vermelhas = LinhasVermelhas(d);
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*t.B_Novo);
            // The warning comes when the entry closes, so the boxes are read after the click on
            // B_Novo returns, and before depois can add boxes of its own.
            r.caixas = dialogs.Texts();
            if (depois) depois(t);
            return int(ui::mrCancel);
        });
        std::int16_t quantidade = -1;
        f->gerenciarCCE(9002, quantidade);
        // This form is local to the helper and not held in tela, so TearDown would not free it.
        f->Free();
        return r;
    }
    QVariant Carta(const char* coluna) {
        // Expects at most one letter for note 9002; the case loop deletes the earlier ones to keep
        // it so.
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9002")
                         .arg(QLatin1String(coluna)));
    }
};

TEST_F(CartaEmailFalhaManager, TheLetterIsRegisteredOnceAndTheEmailFailureNamesItsReason) {
    const QString enderecoManager = QStringLiteral("127.0.0.1:%1").arg(manager.Porta());
    // One way for the e-mail to fail after a successful registration: prepara brings it about, and
    // motivo is what the clerk must read.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        // The reason the warning and the red line give; `contem` when only a part is fixed.
        QString motivo;
        // True where motivo is just a piece of the message, here the manager's address, and the
        // words around it are left open.
        bool contem;
    } casos[] = {
        {"the manager's mail server refuses",
         [&] {
             manager.RespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfe/email"),
                                     QStringLiteral("EXCEPTION|EspdManException|Servidor de e-mail recusou a conexão"));
         },
         QStringLiteral("Servidor de e-mail recusou a conexão"), false},
        {"the manager does not answer the e-mail",
         [&] { manager.NaoRespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfe/email")); }, enderecoManager, true},
        {"the recipient has no invoicing address",
         [&] {
             // Nothing puts the address back, so this case has to stay last in the list.
             Sql("DELETE FROM VELDA_VEN.ENTIDADE_EMAIL");
             conexao->commit();
         },
         kSemEmail, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case begins without letters on the note and with no recorded boxes, so the counts
        // and Carta see this case alone.
        Sql("DELETE FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9002");
        conexao->commit();
        dialogs.ClearCalls();
        c.prepara();
        const Envio envio = EnviaCarta();
        // Lifts the answer set for this path, so a failure set by one case doesn't reach the next;
        // the third case set none.
        manager.LimpaRespostaCaminho(QStringLiteral("/ManagerAPIWeb/nfe/email"));

        // One box: the warning of the letter registered, its protocol and the e-mail's reason.
        ASSERT_EQ(envio.caixas.size(), 1) << envio.caixas.join('|').toStdString();
        const QString caixa = envio.caixas[0];
        EXPECT_FALSE(caixa.contains(kFalhaTransmissao));
        if (c.contem) {
            EXPECT_TRUE(caixa.startsWith(kRegistrada + QStringLiteral("\rProtocolo: ") + kProtocolo +
                                         QStringLiteral("\r") + kAtencao + QStringLiteral("\rMotivo: ")))
                << caixa.toStdString();
            // section(..., 1) takes what follows the first "Motivo: " separator, so the address
            // has to stand in the reason and not elsewhere in the box.
            EXPECT_TRUE(caixa.section(QStringLiteral("\rMotivo: "), 1).contains(c.motivo)) << caixa.toStdString();
            EXPECT_FALSE(caixa.contains(QLatin1String("Couldn't"))) << caixa.toStdString();
        } else {
            EXPECT_EQ(caixa, Aviso(kProtocolo, c.motivo));
        }
        // A warning, not an error: the letter went through and only the e-mail did not.
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // The reason in red in the progress; the letter's success line stays.
        ASSERT_FALSE(envio.vermelhas.isEmpty());
        EXPECT_TRUE(envio.vermelhas.last().contains(c.motivo)) << envio.vermelhas.join('|').toStdString();
        // Stored with its protocol and committed, no e-mail stamped.
        conexao->rollback();
        EXPECT_FALSE(Data_Base().InTransaction());
        // The rollback above dropped pending changes, so a protocol read now had been committed.
        EXPECT_EQ(Carta("NUMERO_PROTOCOLO").toString(), kProtocolo);
        EXPECT_TRUE(Carta("DATA_ULTIMO_EMAIL").isNull());
    }
}

// The warning's way out: on the list, "Reenviar Email" sends the letter once the mail is back.
TEST_F(CartaEmailFalhaManager, TheResendOfTheListSendsTheLetterOnceTheMailIsBack) {
    // Makes the first sending end with a registered letter and a failed e-mail, the state the
    // re-send starts from.
    manager.RespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfe/email"),
                            QStringLiteral("EXCEPTION|EspdManException|Servidor de e-mail fora do ar"));
    EnviaCarta([&](TF_CartaCorrecaoEletronica& t) {
        // Lifted while the list is still open and before the click, so the re-send no longer meets
        // the failure.
        manager.LimpaRespostaCaminho(QStringLiteral("/ManagerAPIWeb/nfe/email"));
        // This is the button that re-sends, despite its name; it must be usable after the failed
        // e-mail.
        EXPECT_TRUE(t.B_Pesquisa_Principal->Enabled());
        // The re-send asks for confirmation inside the click, so the answer is queued first.
        dialogs.Answer(ui::IDYES);
        ui::testing::UserClick(*t.B_Pesquisa_Principal);
    });
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da NFe!\r"
                             "Enviada para: fiscal@mercadobom.com.br"));
    conexao->rollback();
    EXPECT_EQ(Carta("USUARIO_ULTIMO_EMAIL").toString(), QStringLiteral("FATURISTA"));
}

// ---------------------------------------------------------------- through the NF-e component

class CartaEmailFalhaComponente : public NotasFiscaisTeste {
  protected:
    // Holds the digits 22333444000190, which are also those of the CGC given to company 2 and of
    // the certificate's name.
    static inline const QString kChave = QStringLiteral("35260322333444000190550010000090101000090100");
    static inline const QString kProtocolo = QStringLiteral("135260000009876");
    PastasTeste pastas;
    services::SefazServer sefaz;
    // The company's mail server: its port, with nobody listening on it.
    int portaSmtp = 0;

    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        sefaz.Start();
        {
            // Starting and stopping a server yields a port that was free a moment ago and now has
            // no listener, so a connection to it should be refused.
            services::SmtpServer parado;
            portaSmtp = parado.Start();
            parado.Stop();
        }
        QDir(pastas.Host()).mkpath(QStringLiteral("xml"));
        PastasTeste::Escreve(pastas.NoHost(QStringLiteral("nfeConfig.ini")),
                             (sefaz.Configuracao() + "[NFe]\r\nDiretorioXmlDestinatario=" +
                              pastas.NoHost(QStringLiteral("xml")) + "/\r\n")
                                 .toUtf8());
        Sql("UPDATE VELDA_FIS.EMPRESA SET CGC = '22.333.444/0001-90' WHERE CODIGO_EMPRESA = 2");
        // The password must match SENHA_CERTIFICADO below. The expiry is counted from the local
        // clock, one year on.
        edocs::GeraCertificadoPkcs12(pastas.NoHost(QStringLiteral("certificado.pfx")), QStringLiteral("senha-a1"),
                                     rtl::AgoraLocal().addYears(1),
                                     QStringLiteral("COMERCIO TESTE:22333444000190"));
        // %2 is the port without a listener; the other mail settings are filled in, so the
        // connection is the step meant to fail.
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '%1', SENHA_CERTIFICADO = 'senha-a1', "
                           "SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %2, EMAIL_REMETENTE = 'nfe@comercioteste.com.br', "
                           "USUARIO_AUT_SMTP = 'nfe', SENHA_EMAIL = 'senha-smtp' WHERE CODIGO_EMPRESA = 2")
                .arg(pastas.NoHost(QStringLiteral("certificado.pfx")))
                .arg(portaSmtp));
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ, FUSO_HORARIO) VALUES ('SP', 'SAO PAULO', 35, "
            "'-03:00')");
        // A document of its own, since the base rows 9001, 9002 and 9004 belong to company 1.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, UF, "
                           "TIPO_DOCUMENTO, ID_ENTIDADE_DEST, ESPECIE, SERIE, NUMERO_DOCUMENTO, NOME_DEST, VALOR_TOTAL) "
                           "VALUES (9010, 2, 'A', '%1', 35, 1, 1, 'NFe', '1', 110, 'MERCADO BOM LTDA', 800)")
                .arg(kChave));
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (1, 1, 'FA', 'fiscal@mercadobom.com.br')");
        // The authority has to know the note under the same key before a letter for it can be
        // registered.
        sefaz.DefineNFe(kChave, services::SefazServer::ResultadoNFe());
        services::SefazServer::RespostaEvento carta;
        carta.protocolo = kProtocolo;
        sefaz.DefineCartaCorrecao(carta);
        // Skips keys 1 and 2, which the base SetUp wrote by hand; a new letter would otherwise
        // collide with them if the sequence starts at 1.
        for (int i = 0; i < 2; ++i) Valor("SELECT VELDA_NFE.SQ_NOTA_FISCAL_CCE.NEXTVAL FROM DUAL");
        conexao->commit();
    }
    void TearDown() override {
        LimpaParametrosEDoc();
        sefaz.Stop();
        NotasFiscaisTeste::TearDown();
    }
};

TEST_F(CartaEmailFalhaComponente, AMailServerNotListeningLeavesOneWarningNamingItsAddress) {
    Envio envio;
    auto* f = new TF_CartaCorrecaoEletronicaComponente(&ui::Application::Instance());
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), [&](ui::Form& form) {
        auto& t = static_cast<TF_CartaCorrecaoEletronicaComponente&>(form);
        // Set on the form's NF-e component before the entry opens, as the sending happens inside
        // that entry.
        t.spdNFe->TempoLimiteMs = 2000;
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& e) {
            auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(e);
            ui::testing::UserFocus(*d.cxMemoTextoCorrecao);
            d.cxMemoTextoCorrecao->SetText(QStringLiteral("Peso bruto correto: 1.250 kg"));
            ui::testing::UserClick(*d.B_Grava);
            envio.vermelhas = LinhasVermelhas(d);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t.B_Novo);
        return int(ui::mrCancel);
    });
    // -1 is no possible count, so the 1 checked at the end shows that gerenciarCCE wrote it.
    std::int16_t quantidade = -1;
    f->gerenciarCCE(9010, quantidade);
    f->Free();

    const QString servidor = QStringLiteral("127.0.0.1:%1").arg(portaSmtp);
    // The list closes without a re-send, so the texts hold just the boxes of the one sending.
    const QStringList caixas = dialogs.Texts();
    ASSERT_EQ(caixas.size(), 1) << caixas.join('|').toStdString();
    EXPECT_FALSE(caixas[0].contains(kFalhaTransmissao));
    EXPECT_TRUE(caixas[0].startsWith(kRegistrada + QStringLiteral("\rProtocolo: ") + kProtocolo + QStringLiteral("\r") +
                                     kAtencao + QStringLiteral("\rMotivo: ")))
        << caixas[0].toStdString();
    EXPECT_TRUE(caixas[0].section(QStringLiteral("\rMotivo: "), 1).contains(servidor)) << caixas[0].toStdString();
    // In the clerk's words: the mail server is not running.
    EXPECT_FALSE(caixas[0].contains(QLatin1String("Couldn't"))) << caixas[0].toStdString();
    // The SMTP password is part of the settings in use and must not show up in the box.
    EXPECT_FALSE(caixas[0].contains(QLatin1String("senha-smtp")));
    ASSERT_FALSE(envio.vermelhas.isEmpty());
    EXPECT_TRUE(envio.vermelhas.last().contains(servidor)) << envio.vermelhas.join('|').toStdString();
    conexao->rollback();
    // Read after the rollback, so the letter had been committed although its e-mail failed.
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010").toString(),
              kProtocolo);
    EXPECT_TRUE(Valor("SELECT DATA_ULTIMO_EMAIL FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010").isNull());
    EXPECT_EQ(quantidade, 1);
}
