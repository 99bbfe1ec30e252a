// Correction letters through the NF-e component (company 2, "N"): the situation consult and the letter
// at the tax authority's stand-in, the signed event stored as the letter's XML, the refusals, the
// e-mail through the company's mail server, the preview of the selected letter and the print screen
// of a company that does not use the document manager.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ctime>

#include "core/U_Arquivos.h"
#include "edoc/tests/PastasTeste.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaImpressao.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/net/Email.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "platform/services/SefazServer.h"
#include "platform/services/SmtpServer.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/RichEdit.h"
#include "platform/rtl/Relogio.h"

namespace {

// Digits 7 to 20 are the CNPJ 22333444000190, the one SetUp gives company 2 and puts in its
// certificate's name. ConfereCarta looks for this same key printed in blocks of four, so a change
// here must be made there too.
const QString kChave = QStringLiteral("35260322333444000190550010000090101000090100");
// Goes into company 2's parameters in SetUp. Its text is distinctive, so the tests can look for it
// in the component's logged arguments and in the red log lines to show it has not leaked there.
const QString kSenhaEmail = QStringLiteral("senha-smtp-da-cce");
// The database server's clock, set in SetUp. The e-mail stamp of a re-sent letter is compared with
// it, while the event's own moment follows the machine's clock and is checked separately.
const QDateTime kMomento{QDate(2024, 3, 5), QTime(14, 7, 9)};

// A letter the authority registered, as the component keeps it (its procEventoNFe): sequence seq,
// the correction "Carta de correção número <seq>".
QString CartaRegistrada(int seq) {
    // One call fills the three markers: %1 the key, %2 the sequence in two digits, %3 the sequence
    // as it is. For seq 1 the Id ends in "01" after the key and dhEvento becomes
    // 2026-03-01T10:00:00-03:00. The zero before %3 is part of the text, so seq must stay between
    // 1 and 9 for the dates to hold.
    return QStringLiteral(
               "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
               "<infEvento Id=\"ID110110%1%2\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>22333444000190</CNPJ>"
               "<chNFe>%1</chNFe><dhEvento>2026-03-0%3T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
               "<nSeqEvento>%3</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de "
               "Correção</descEvento><xCorrecao>Carta de correção número %3</xCorrecao><xCondUso>A Carta de Correção é "
               "disciplinada pelo § 1º-A do art. 7º do Convênio S/N</xCondUso></detEvento></infEvento></evento>"
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
               "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe>"
               "<tpEvento>110110</tpEvento><nSeqEvento>%3</nSeqEvento><dhRegEvento>2026-03-0%3T10:00:05-03:00"
               "</dhRegEvento><nProt>13526000000000%3</nProt></infEvento></retEvento></procEventoNFe>")
        .arg(kChave, QStringLiteral("%1").arg(seq, 2, 10, QLatin1Char('0')), QString::number(seq));
}

// What the printed letter must show of CartaRegistrada(seq).
void ConfereCarta(const QString& pdf, int seq) {
    // Runs of blanks and line breaks become one blank, so the pieces below match wherever the PDF
    // breaks its lines.
    const QString texto = TextoPdf(pdf).simplified();
    // Each piece joins neighbouring fields in print order. For seq 2 the event line is "110110 -
    // Carta de Correção 2 02/03/2026 10:00:00 35" and the protocol line "135260000000002
    // 02/03/2026 10:00:05". A change in the order of the printed columns therefore fails here as
    // well as a wrong value.
    for (const QString& trecho :
         {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), QStringLiteral("3526 0322 3334 4400 0190 5500 1000 0090 1010 0009 0100"),
          QStringLiteral("110110 - Carta de Correção %1 0%1/03/2026 10:00:00 35").arg(seq),
          QStringLiteral("13526000000000%1 0%1/03/2026 10:00:05").arg(seq), QStringLiteral("Carta de correção número %1").arg(seq)})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
}

// A file that cannot be opened gives the same empty result as an empty one, so callers check for
// content or for the "%PDF-" start.
QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Fixture for tests that drive the real screens against two local servers. Abre opens the letters
// screen and runs the test's action while it is open; inside that action NovaCarta opens the entry
// screen, types a text and saves. Both work by registering a handler for the modal form before the
// call that shows it, so the handler plays the user and its return value closes the form.
class CartaCorrecaoComponente : public NotasFiscaisTeste {
  protected:
    PastasTeste pastas;
    services::SefazServer sefaz;
    services::SmtpServer smtp;
    // Receives the number of letters gerenciarCCE reports. Abre puts it back to -1 before each
    // opening, so a 0 in a test is a count that was really written and not a leftover.
    std::int16_t quantidade = -1;
    // The trusted mail certificates as they were before the test. The setting lives outside the
    // fixture, so TearDown has to put it back for the tests that follow.
    QString certificadosAnteriores;

    // The order matters: the servers start before their configuration, port and certificate are
    // read, and the base fixture comes first because the connection used further down is its own.
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        sefaz.Start();
        smtp.AtivaStartTls();
        smtp.Start();
        certificadosAnteriores = net::CertificadosConfiaveisEmail();
        // The mail server presents a certificate of its own. Without trusting it here the STARTTLS
        // session that the tests expect could not be verified.
        net::CertificadosConfiaveisEmail() = QString::fromStdString(smtp.CertificadoPem());
        QDir(pastas.Host()).mkpath(QStringLiteral("xml"));
        PastasTeste::Escreve(pastas.NoHost(QStringLiteral("nfeConfig.ini")),
                             (sefaz.Configuracao() +
                              "[NFe]\r\nDiretorioXmlDestinatario=" + PastaXml() + "\r\n")
                                 .toUtf8());
        conexao->setServerClock(kMomento);
        // The company's CGC has to agree with the CNPJ inside kChave and in the certificate
        // generated below, since the signed letter is made out for that CNPJ.
        Sql("UPDATE VELDA_FIS.EMPRESA SET CGC = '22.333.444/0001-90' WHERE CODIGO_EMPRESA = 2");
        // The company's A1 certificate the component signs the letters with.
        edocs::GeraCertificadoPkcs12(pastas.NoHost(QStringLiteral("certificado.pfx")), QStringLiteral("senha-a1-da-cce"),
                                     rtl::AgoraLocal().addYears(1),
                                     QStringLiteral("COMERCIO TESTE:22333444000190"));
        // Path and password must be the ones the certificate was generated with just above, or the
        // component could not open it to sign.
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '%1', "
                           "SENHA_CERTIFICADO = 'senha-a1-da-cce' WHERE CODIGO_EMPRESA = 2")
                .arg(pastas.NoHost(QStringLiteral("certificado.pfx"))));
        // The port is known once the server is running, so this comes after smtp.Start(). The
        // first arg fills %1 with the port and the second fills %2 with the password.
        Sql(QStringLiteral(
                "UPDATE VELDA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %1, "
                "EMAIL_REMETENTE = 'nfe@comercioteste.com.br', USUARIO_AUT_SMTP = 'nfe', SENHA_EMAIL = '%2' "
                "WHERE CODIGO_EMPRESA = 2")
                .arg(smtp.Porta())
                .arg(kSenhaEmail));
        // The state's offset, -03:00, is what the first test expects both for the event's moment
        // and as the last argument of EnviarCCe.
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ, FUSO_HORARIO) VALUES ('SP', 'SAO "
            "PAULO', 35, "
            "'-03:00')");
        // The note most tests work on: authorised in the register (SITUACAO 'A') and addressed to
        // entity 1, whose e-mail addresses are inserted next.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, "
                "UF, "
                "TIPO_DOCUMENTO, ID_ENTIDADE_DEST, ESPECIE, SERIE, NUMERO_DOCUMENTO, NOME_DEST, VALOR_TOTAL) "
                "VALUES (9010, 2, 'A', '%1', 35, 1, 1, 'NFe', '1', 110, 'MERCADO BOM LTDA', 800)")
                .arg(kChave));
        // Two addresses for the same entity, so one letter makes two messages. The tests rely on
        // their order: fiscal is served first and compras last.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (1, 1, 'FA', 'fiscal@mercadobom.com.br')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (2, 1, 'FA', 'compras@mercadobom.com.br')");
        // The authority authorised note 9010.
        sefaz.DefineNFe(kChave, services::SefazServer::ResultadoNFe());
        // The register's two letters of note 9001 hold keys 1 and 2.
        for (int i = 0; i < 2; ++i) Valor("SELECT VELDA_NFE.SQ_NOTA_FISCAL_CCE.NEXTVAL FROM DUAL");
        // Committed, so that a rollback in a test can undo no more than what the screens
        // themselves left pending.
        conexao->commit();
    }

    // Undoes the settings that outlive the fixture before the base class takes its own part down,
    // the reverse of SetUp.
    void TearDown() override {
        LimpaParametrosEDoc();
        net::CertificadosConfiaveisEmail() = certificadosAnteriores;
        // The tests' hooks capture local variables by reference. Left in place they would point at
        // variables that ended with the test, so both are cleared here, even when an ASSERT ended
        // the test early.
        AbridorArquivo = nullptr;
        ImpressorArquivo = nullptr;
        smtp.Stop();
        sefaz.Stop();
        NotasFiscaisTeste::TearDown();
    }

    // Ends in a slash because callers and the configuration file append the file name directly.
    QString PastaXml() const { return pastas.NoHost(QStringLiteral("xml")) + QLatin1Char('/'); }

    // Two letters of note 9010 already stored, each with its own signed event; the authority registered
    // the first registradas of them.
    void DuasCartas(int registradas = 2) {
        // With registradas = 1 the authority knows sequence 1 while the register below still gets
        // both letters. That gap is what makes the next letter skip a sequence from the
        // authority's point of view.
        for (int seq = 1; seq <= registradas; ++seq)
            sefaz.AdicionaCartaCorrecao(kChave, seq,
                                        {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"),
                                         QStringLiteral("13526000000000%1").arg(seq),
                                         QStringLiteral("2026-03-0%1T10:00:05-03:00").arg(seq)});
        // The rows get keys 11 and 12 (10 + seq), away from the low keys the database sequence
        // hands to new letters. DATA_ULTIMO_EMAIL is left null so a re-send can be seen to stamp
        // one row and not the other. The XML fits between single quotes because CartaRegistrada
        // uses double quotes throughout.
        for (int seq : {1, 2})
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, "
                    "TEXTO_CORRECAO, "
                    "SEQUENCIAL_EVENTO, NUMERO_PROTOCOLO, XML, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (%1, "
                    "9010, "
                    "'Carta de correção número %2', %2, '13526000000000%2', '%3', TO_DATE('03/03/2026', 'DD/MM/YYYY'), "
                    "'FATURISTA')")
                    .arg(10 + seq)
                    .arg(seq)
                    .arg(CartaRegistrada(seq)));
        conexao->commit();
    }

    // Runs acao while the letters screen is open and then closes it with cancel. The form and its
    // spdNFe are freed before this returns, so whatever a test needs from them has to be copied
    // out inside acao.
    void Abre(const std::function<void(TF_CartaCorrecaoEletronicaComponente&)>& acao, int nota = 9010) {
        auto* f = new TF_CartaCorrecaoEletronicaComponente(&ui::Application::Instance());
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), [&](ui::Form& form) {
            auto& t = static_cast<TF_CartaCorrecaoEletronicaComponente&>(form);
            // Two seconds at most for an answer, so a server that hangs makes the test fail soon
            // instead of blocking the run.
            t.spdNFe->TempoLimiteMs = 2000;
            acao(t);
            return int(ui::mrCancel);
        });
        quantidade = -1;
        // Shows the form modally, which is when the handler above runs, and writes the letter
        // count into quantidade.
        f->gerenciarCCE(nota, quantidade);
        f->Free();
    }
    // To be called from inside Abre's action. It saves one letter through the entry screen; depois
    // then sees that screen still open, with its log complete, because the send has finished by
    // the time the click returns.
    void NovaCarta(TF_CartaCorrecaoEletronicaComponente& t, const QString& texto,
                   const std::function<void(TF_CartaCorrecaoEletronicaDetalhe&)>& depois = {}) {
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& form) {
            auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(form);
            ui::testing::UserFocus(*d.cxMemoTextoCorrecao);
            d.cxMemoTextoCorrecao->SetText(texto);
            // Saving starts the whole sequence: situation consult, letter, storing and e-mail. The
            // mrCancel returned afterwards just closes the entry screen and does not take back a
            // stored letter.
            ui::testing::UserClick(*d.B_Grava);
            if (depois) depois(d);
            return int(ui::mrCancel);
        });
        // Opens the entry screen, so the handler has to be registered before this click.
        ui::testing::UserClick(*t.B_Novo);
    }
    // The arguments of every logged call of one operation, in call order. The log belongs to the
    // form's component, so it must be read before Abre frees the form.
    static QList<QStringList> Chamadas(const edocs::TspdNFe& c, const QString& operacao) {
        QList<QStringList> r;
        for (const auto& ch : c.Chamadas())
            if (ch.operacao == operacao) r << ch.argumentos;
        return r;
    }
    // Counts what the test's own connection sees, pending rows included. Tests that want to prove
    // a commit call rollback first.
    int Cartas() {
        return Valor("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010").toInt();
    }
    // The entry's log tells its outcome by colour: green for the authority's acceptance, red for
    // what stopped or failed. Lines and attributes share the same index.
    static QStringList LinhasNaCor(TF_CartaCorrecaoEletronicaDetalhe& d, ui::TColor cor) {
        QStringList linhas;
        for (int i = 0; i < d.logProgresso->Lines().Count(); ++i)
            if (d.logProgresso->LineAttributes(i).Color == cor) linhas << d.logProgresso->Lines()[i];
        return linhas;
    }
};

// Follows one accepted letter all the way: consult, send, signed file, register row, e-mails and
// the final message. The checks after Abre work on copies and on the database, since the form is
// gone by then.
TEST_F(CartaCorrecaoComponente, AnAcceptedLetterIsStoredWithTheSignedEventAndMailedToEachInvoicingAddress) {
    // Code, reason, protocol and registration moment of the answer. The moment is three seconds
    // after kMomento, so the stored 14:07:12 can only have come from the authority and not from
    // the server's clock.
    sefaz.DefineCartaCorrecao({QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"),
                               QStringLiteral("135260000004321"),
                               QStringLiteral("2024-03-05T14:07:12-03:00")});
    QList<QStringList> envios;
    Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
        // The sequence the next letter will take: 1 with no letter stored, 3 in the preview test
        // where two are.
        EXPECT_EQ(t.idEvento, 1);
        NovaCarta(t, QStringLiteral("Correção do peso\nItem 2"), [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
            const QStringList log = d.logProgresso->LineList();
            EXPECT_TRUE(log.contains(QStringLiteral("CCe enviada com sucesso!")))
                << log.join('\n').toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("    > XML enviado para compras@mercadobom.com.br")));
            EXPECT_EQ(LinhasNaCor(d, ui::clGreen),
                      QStringList{QStringLiteral("Evento registrado e vinculado a NF-e")});
            EXPECT_TRUE(LinhasNaCor(d, ui::clRed).isEmpty())
                << LinhasNaCor(d, ui::clRed).join('\n').toStdString();
        });
        // Copied out here because the call log goes away with the form.
        envios = Chamadas(*t.spdNFe, QStringLiteral("EnviarCCe"));
        // Exactly one situation consult, for this key, although the letter is sent and mailed in
        // the same run.
        EXPECT_EQ(Chamadas(*t.spdNFe, QStringLiteral("ConsultarNF")), (QList<QStringList>{{kChave}}));
        EXPECT_EQ(Chamadas(*t.spdNFe, QStringLiteral("EnviarNotaDestinatarioAnexos")).size(), 2);
        // The password reached the mail server only.
        for (const auto& c : t.spdNFe->Chamadas()) EXPECT_FALSE(c.argumentos.join('|').contains(kSenhaEmail));
    });
    // ASSERT and not EXPECT, because the lines below index into the list and would read past its
    // end if it were empty.
    ASSERT_EQ(envios.size(), 1);
    ASSERT_EQ(envios[0].size(), 7);
    // The event's moment: now (within two seconds) on the clock of the note's state (SP, -03:00).
    EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(envios[0][2], -3 * 3600)) << envios[0][2].toStdString();
    // "ç" to "c", the line break to two blanks; the other accents stay.
    EXPECT_EQ(envios[0], (QStringList{kChave, QStringLiteral("Correcão do peso  Item 2"), envios[0][2],
                                      QStringLiteral("35"), QStringLiteral("0"), QStringLiteral("1"),
                                      QStringLiteral("-03:00")}));
    // The authority received the letter as the component builds it.
    bool carta = false;
    // The consult arrives at the same server, so the letter is picked out by its path. The flag
    // shows that at least one came, as the checks inside would pass unnoticed if none did.
    for (const auto& r : sefaz.Recebidas())
        if (r.path == "/nfe/normal/evento") {
            carta = true;
            EXPECT_NE(r.body.find("<tpEvento>110110</tpEvento>"), std::string::npos);
            EXPECT_NE(r.body.find("<nSeqEvento>1</nSeqEvento>"), std::string::npos);
            // The bytes C3 A3 are "ã" in UTF-8: the accent survives to the wire while "ç" has
            // become "c".
            EXPECT_NE(r.body.find("<xCorrecao>Correc\xC3\xA3o do peso  Item 2</xCorrecao>"),
                      std::string::npos);
        }
    EXPECT_TRUE(carta);
    // Drops anything uncommitted, so the row counted next is one the screen committed itself.
    conexao->rollback();
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_EQ(Cartas(), 1);
    // The row keeps the authority's registration moment of the answer.
    EXPECT_EQ(
        Valor("SELECT TO_CHAR(DATA_REGISTRO_EVENTO, 'DD/MM/YYYY HH24:MI:SS') FROM VELDA_NFE.NOTA_FISCAL_CCE "
              "WHERE ID_NOTA_FISCAL = 9010")
            .toString(),
        QStringLiteral("05/03/2024 14:07:12"));
    const QByteArray evento = Le(PastaXml() + kChave + QStringLiteral("-cce.xml"));
    ASSERT_FALSE(evento.isEmpty());
    // The letter as the authority's layout has it: valid against its schemas, its signature verifying.
    const QString arquivoEvento = PastaXml() + kChave + QStringLiteral("-cce.xml");
    // The helpers return the tool's complaints, so an empty text means the file passed. The whole
    // text is compared so that a failure shows its reason.
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivoEvento, QStringLiteral("procCCeNFe_v1.00.xsd")).toStdString(), "");
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivoEvento, QStringLiteral("procEventoNFe_v1.00.xsd")).toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivoEvento, QStringLiteral("infEvento"), PastaXml()).toStdString(), "");
    // Optional: with the variable set, the signed letter is also kept outside the temporary folder
    // for inspection. Without it the test does the same checks and leaves no copy.
    if (const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT"); !saida.isEmpty()) {
        QDir().mkpath(saida + QStringLiteral("/nfe"));
        const QString copia = saida + QStringLiteral("/nfe/") + kChave + QStringLiteral("-110110-1-procEventoNFe.xml");
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(copia);
        QFile::copy(arquivoEvento, copia);
    }
    // The register holds the same document as the file, not a second rendering of it, so the
    // signature in the row matches its content.
    EXPECT_EQ(Valor("SELECT XML FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010").toString(),
              QString::fromUtf8(evento));
    // SetUp drew 1 and 2 from the database sequence, which leaves 3 for the first letter saved
    // through the screen.
    EXPECT_EQ(
        Valor("SELECT ID_NOTA_FISCAL_CCE FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010").toInt(),
        3);
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010")
                  .toString(),
              QStringLiteral("135260000004321"));
    // The register keeps the text as typed, with "ç" and its line break as CR LF. The cleaned
    // version is for the authority alone.
    EXPECT_EQ(
        Valor("SELECT TEXTO_CORRECAO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010").toString(),
        QStringLiteral("Correção do peso\r\nItem 2"));
    // A filled user here means the e-mail was recorded on the letter after it was stored.
    EXPECT_EQ(Valor("SELECT USUARIO_ULTIMO_EMAIL FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010")
                  .toString(),
              QStringLiteral("FATURISTA"));
    // One mail per address, over TLS, from the company's sender, the letter's PDF and XML attached.
    const auto mensagens = smtp.Mensagens();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].destinatarios, (std::vector<std::string>{"fiscal@mercadobom.com.br"}));
    EXPECT_EQ(mensagens[1].destinatarios, (std::vector<std::string>{"compras@mercadobom.com.br"}));
    EXPECT_EQ(mensagens[1].remetente, "nfe@comercioteste.com.br");
    EXPECT_NE(mensagens[1].dados.find(kChave.toStdString() + ".pdf"), std::string::npos);
    EXPECT_NE(mensagens[1].dados.find(kChave.toStdString() + ".xml"), std::string::npos);
    // The recipients and attachments would look the same on a plain connection, so the command
    // itself is looked up among those the server received.
    bool tls = false;
    for (const std::string& c : smtp.Comandos()) tls = tls || c == "STARTTLS";
    EXPECT_TRUE(tls);
    // The blank at the end is part of the message.
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Carta de Correção enviada com sucesso! "));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    EXPECT_EQ(quantidade, 1);
}

// The authority is made to answer the letter with codes other than 135. Whatever the code, the
// register must stay at two letters and the next one must again be number 3.
TEST_F(CartaCorrecaoComponente, RefusedEventsStoreNothingAndTheNextLetterKeepsItsNumber) {
    DuasCartas();
    struct Caso {
        QString codigo;
        QString motivo;
    };
    // 128 and 136 do not read like rejections, yet neither says the event is linked to the note,
    // and the screen has to treat them like the 573.
    const Caso casos[] = {
        {QStringLiteral("128"), QStringLiteral("Lote de Evento Processado")},
        {QStringLiteral("136"), QStringLiteral("Evento registrado, mas nao vinculado a NF-e")},
        {QStringLiteral("573"), QStringLiteral("Rejeição: Duplicidade de Evento")}};
    for (const Caso& c : casos) {
        sefaz.DefineCartaCorrecao({c.codigo, c.motivo, QStringLiteral("135260000009999")});
        // Clears the messages of the previous case, so that LastMessage below belongs to this one.
        dialogs.ClearCalls();
        QStringList vermelhas;
        QList<QStringList> envios;
        Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
            NovaCarta(t, QStringLiteral("Texto corrigido do item"), [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
                vermelhas = LinhasNaCor(d, ui::clRed);
                // The save button must be usable again after a refusal, so the clerk can correct
                // and resend without reopening the screen.
                EXPECT_TRUE(d.B_Grava->Enabled());
            });
            envios = Chamadas(*t.spdNFe, QStringLiteral("EnviarCCe"));
        });
        ASSERT_EQ(envios.size(), 1) << c.codigo.toStdString();
        // Argument 5, counting from zero, is the sequence. Two letters are stored, so it is 3, and
        // it stays 3 in every round because a refused letter uses up no number.
        EXPECT_EQ(envios[0].value(5), QStringLiteral("3")) << c.codigo.toStdString();
        EXPECT_EQ(Cartas(), 2) << c.codigo.toStdString();
        EXPECT_FALSE(Data_Base().InTransaction());
        // The reason, then the stop text "    > code" CR LF "    > reason" CR CR "Falha..." in its lines.
        ASSERT_EQ(vermelhas.size(), 3) << c.codigo.toStdString() << vermelhas.join('|').toStdString();
        EXPECT_EQ(vermelhas[0], c.motivo);
        EXPECT_EQ(vermelhas[1], QStringLiteral("    > ") + c.codigo);
        // A lone CR does not start a new log line, while CR LF does. That is why the reason and
        // the "Falha..." text share the third line and are checked at its two ends.
        EXPECT_TRUE(vermelhas[2].startsWith(QStringLiteral("    > ") + c.motivo));
        EXPECT_TRUE(vermelhas[2].endsWith(QStringLiteral("Falha no envio, CCe não registrada.")));
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem "
                                 "destacada em vermelho no "
                                 "campo \"Progresso da Operação\" !"));
        // The count handed back to the caller is still that of the letters stored before.
        EXPECT_EQ(quantidade, 2);
    }
    // No letter was accepted in any of the rounds, so nobody may have been mailed.
    EXPECT_TRUE(smtp.Mensagens().empty());
}

// What the authority checks of a letter against its base: the sequence not registered already (573: the
// authority holds a third letter the register does not) and the next one of the key (594: the authority
// holds only the first of the register's two). Each shows its code and reason in red and stores nothing.
// A note the authority does not hold stops at the situation consult before any letter (below; its 580 for
// such a letter: TspdNFeEventoTest).
TEST_F(CartaCorrecaoComponente, TheAuthorityRefusesALetterOutOfItsSequenceOrForANoteNotAuthorised) {
    // One case of the table: how many of the register's letters the authority knows, what else to
    // prepare there, and the code, reason, sequence and final letter count expected.
    struct Caso {
        const char* nome;
        int nota;
        int registradas;
        std::function<void()> prepara;
        QString codigo;
        QString motivo;
        QString sequencia;
        int cartas;
    };
    // Note 9011 is authorised in the register but unknown to the authority until the end of the
    // test, where it is defined and its first letter is accepted.
    const QString chave9011 = QStringLiteral("35260322333444000190550010000001111000001118");
    Sql(QStringLiteral(
            "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, UF, "
            "TIPO_DOCUMENTO, ID_ENTIDADE_DEST, ESPECIE, SERIE, NUMERO_DOCUMENTO, NOME_DEST, VALOR_TOTAL) "
            "VALUES (9011, 2, 'A', '%1', 35, 1, 1, 'NFe', '1', 111, 'MERCADO BOM LTDA', 300)")
            .arg(chave9011));
    conexao->commit();
    const Caso casos[] = {
        {"a sequence registered already", 9010, 2,
         [&] {
             // Sequence 3 exists at the authority alone. The register holds 1 and 2, so the screen
             // numbers the new letter 3 and meets the duplicate.
             sefaz.AdicionaCartaCorrecao(kChave, 3, {QStringLiteral("135"),
                                                     QStringLiteral("Evento registrado e vinculado a NF-e"),
                                                     QStringLiteral("135260000000003"),
                                                     QStringLiteral("2026-03-04T10:00:05-03:00")});
         },
         QStringLiteral("573"), QStringLiteral("Rejeição: Duplicidade de Evento"), QStringLiteral("3"), 2},
    };
    for (const Caso& c : casos) {
        if (c.registradas) DuasCartas(c.registradas);
        // Runs after DuasCartas, so the extra registration is added on top of the letters already
        // there.
        c.prepara();
        dialogs.ClearCalls();
        QStringList vermelhas;
        QList<QStringList> envios;
        Abre(
            [&](TF_CartaCorrecaoEletronicaComponente& t) {
                NovaCarta(t, QStringLiteral("Texto corrigido do item"),
                          [&](TF_CartaCorrecaoEletronicaDetalhe& d) { vermelhas = LinhasNaCor(d, ui::clRed); });
                envios = Chamadas(*t.spdNFe, QStringLiteral("EnviarCCe"));
            },
            c.nota);
        ASSERT_EQ(envios.size(), 1) << c.nome;
        EXPECT_EQ(envios[0].value(5), c.sequencia) << c.nome;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1")
                            .arg(c.nota))
                      .toInt(),
                  c.cartas)
            << c.nome;
        ASSERT_EQ(vermelhas.size(), 3) << c.nome << vermelhas.join('|').toStdString();
        EXPECT_EQ(vermelhas[0], c.motivo) << c.nome;
        EXPECT_EQ(vermelhas[1], QStringLiteral("    > ") + c.codigo) << c.nome;
        EXPECT_TRUE(vermelhas[2].endsWith(QStringLiteral("Falha no envio, CCe não registrada."))) << c.nome;
    }
    EXPECT_TRUE(smtp.Mensagens().empty());
    // Once the authority holds note 9011 as authorised, its first letter goes through.
    sefaz.DefineNFe(chave9011, services::SefazServer::ResultadoNFe());
    Abre([&](TF_CartaCorrecaoEletronicaComponente& t) { NovaCarta(t, QStringLiteral("Texto corrigido do item")); },
         9011);
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9011").toInt(), 1);
}

// A letter whose sequence skips one the authority has not registered: 594, nothing stored; once the
// authority holds the missing letter, the same letter goes through.
TEST_F(CartaCorrecaoComponente, TheAuthorityRefusesALetterThatSkipsASequence) {
    // The register has letters 1 and 2 and the authority just 1. The screen numbers the next
    // letter 3, while the authority expects 2.
    DuasCartas(1);
    QStringList vermelhas;
    Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
        NovaCarta(t, QStringLiteral("Texto corrigido do item"),
                  [&](TF_CartaCorrecaoEletronicaDetalhe& d) { vermelhas = LinhasNaCor(d, ui::clRed); });
        const auto envios = Chamadas(*t.spdNFe, QStringLiteral("EnviarCCe"));
        // Inside the lambda a failed ASSERT leaves the lambda and not the test, so the checks
        // after Abre still run.
        ASSERT_EQ(envios.size(), 1);
        EXPECT_EQ(envios[0].value(5), QStringLiteral("3"));
    });
    ASSERT_EQ(vermelhas.size(), 3) << vermelhas.join('|').toStdString();
    EXPECT_EQ(vermelhas[0],
              QStringLiteral("Rejeição: O número de sequencia do evento informado é maior que o permitido"));
    EXPECT_EQ(vermelhas[1], QStringLiteral("    > 594"));
    EXPECT_EQ(Cartas(), 2);
    // Fills the gap at the authority without touching the register. The letter sent next is number
    // 3 again and now follows directly on 2.
    sefaz.AdicionaCartaCorrecao(kChave, 2,
                                {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"),
                                 QStringLiteral("135260000000002"), QStringLiteral("2026-03-02T10:00:05-03:00")});
    Abre([&](TF_CartaCorrecaoEletronicaComponente& t) { NovaCarta(t, QStringLiteral("Texto corrigido do item")); });
    // The two from DuasCartas and the one that has now been accepted.
    EXPECT_EQ(Cartas(), 3);
}

// The situation consult comes before the letter and has to stop it, whether the authority fails to
// answer or answers that the note is cancelled.
TEST_F(CartaCorrecaoComponente, ConsultFailuresStopTheSendBeforeTheLetter) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString parada;
    };
    const Caso casos[] = {
        {"authority failing",
         [&] { sefaz.DefineFalhaConsulta(kChave, services::SefazServer::Falha::Http500); },
         QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! ")},
        {"note cancelled",
         [&] {
             // The two cases share one server, and the failure set by the first would hide the
             // cancelled answer. It is lifted before the new situation is defined, so the cases
             // must run in this order.
             sefaz.DefineFalhaConsulta(kChave, services::SefazServer::Falha::Nenhuma);
             services::SefazServer::ResultadoNFe r;
             r.codigo = QStringLiteral("101");
             r.motivo = QStringLiteral("Cancelamento de NF-e homologado");
             sefaz.DefineNFe(kChave, r);
         },
         QStringLiteral("Cancelamento de NF-e homologado")},
    };
    for (const Caso& c : casos) {
        c.prepara();
        dialogs.ClearCalls();
        QStringList vermelhas;
        QList<QStringList> envios;
        // The entry screen opens and takes the text as usual; the consult happens on saving, not
        // on opening.
        Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
            NovaCarta(t, QStringLiteral("Texto"),
                      [&](TF_CartaCorrecaoEletronicaDetalhe& d) { vermelhas = LinhasNaCor(d, ui::clRed); });
            envios = Chamadas(*t.spdNFe, QStringLiteral("EnviarCCe"));
        });
        EXPECT_TRUE(envios.isEmpty()) << c.nome;
        EXPECT_EQ(Cartas(), 0) << c.nome;
        ASSERT_FALSE(vermelhas.isEmpty()) << c.nome;
        // Compared by its start, since the line may carry further detail after this text.
        EXPECT_TRUE(vermelhas[0].startsWith(c.parada)) << c.nome << " " << vermelhas[0].toStdString();
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError) << c.nome;
    }
}

// A note registered as authorised that the authority does not hold: the situation consult's 217 shows in
// red and stops the send; no letter goes out, nothing is stored.
TEST_F(CartaCorrecaoComponente, ANoteTheAuthorityDoesNotHoldStopsAtTheConsult) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, UF, "
        "TIPO_DOCUMENTO, ID_ENTIDADE_DEST, ESPECIE, SERIE, NUMERO_DOCUMENTO, NOME_DEST, VALOR_TOTAL) "
        "VALUES (9011, 2, 'A', '35260322333444000190550010000001111000001118', 35, 1, 1, 'NFe', '1', 111, "
        "'MERCADO BOM LTDA', 300)"));
    conexao->commit();
    QStringList vermelhas;
    QList<QStringList> envios;
    Abre(
        [&](TF_CartaCorrecaoEletronicaComponente& t) {
            NovaCarta(t, QStringLiteral("Texto corrigido do item"),
                      [&](TF_CartaCorrecaoEletronicaDetalhe& d) { vermelhas = LinhasNaCor(d, ui::clRed); });
            envios = Chamadas(*t.spdNFe, QStringLiteral("EnviarCCe"));
        },
        9011);
    // The consult's answer alone must end the operation, so EnviarCCe may not appear in the
    // component's log.
    EXPECT_TRUE(envios.isEmpty());
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9011").toInt(), 0);
    ASSERT_FALSE(vermelhas.isEmpty());
    EXPECT_TRUE(
        vermelhas[0].startsWith(QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")))
        << vermelhas.join('|').toStdString();
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
}

// Works with two stored letters and selects the older one, so that a preview, print or re-send
// that took the newest instead would be noticed.
TEST_F(CartaCorrecaoComponente, PreviewAndPrintShowTheSelectedLetterAndResendStampsIt) {
    DuasCartas();
    QStringList abertos;
    // Takes the place of the system's viewer: the path is noted and nothing opens.
    AbridorArquivo = [&](const QString& c) { abertos << c; };
    Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
        EXPECT_EQ(t.idEvento, 3);
        SalvaPng(t, QStringLiteral("TF_CartaCorrecaoEletronicaComponente.png"));
        ui::testing::ExpectCleanLayout(t);
        // Sequence 1 is letter 11. The buttons below act on the record the table stands on.
        ASSERT_TRUE(t.MainTable->Locate(QStringLiteral("SEQUENCIAL_EVENTO"), 1));
        ui::testing::UserClick(*t.B_Filtro);
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(QFileInfo(abertos[0]).fileName(), kChave + QStringLiteral(".pdf"));
        const QByteArray pdf = Le(abertos[0]);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        ConfereCarta(abertos[0], 1);
        // "Im&prime" does the same, on the component's default printer; no print screen opens.
        ui::testing::UserClick(*t.B_Print);
        ASSERT_EQ(abertos.size(), 2);
        const auto impressas = Chamadas(*t.spdNFe, QStringLiteral("ImprimirCCe"));
        // The preview and the print each went through ImprimirCCe. The first argument is the XML
        // of the letter and the second is empty, which leaves the printer to the component's
        // default.
        ASSERT_EQ(impressas.size(), 2);
        EXPECT_TRUE(impressas[0][0].contains(QStringLiteral("<nSeqEvento>1</nSeqEvento>")));
        EXPECT_EQ(impressas[0][1], QString());
        // Re-send of the selected letter.
        dialogs.Answer(ui::IDYES);
        // The answer to the confirmation is queued before the click because the question appears
        // while the click is being handled.
        ui::testing::UserClick(*t.B_Pesquisa_Principal);
    });
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).size() >= 1);
    // The information box belongs to the print screen, so its absence confirms that the print
    // button here did not go through it.
    for (const auto& c : dialogs.Calls())
        EXPECT_NE(c.text, QStringLiteral("Documento impresso na impressora padrão!"));
    EXPECT_EQ(
        dialogs.LastMessage()->text,
        QStringLiteral(
            "XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da NFe!\rEnviada "
            "para: compras@mercadobom.com.br"));
    // Checks the stamp as committed. It has to equal kMomento, the server's clock, and to be on
    // row 11, while row 12 stays null.
    conexao->rollback();
    EXPECT_EQ(
        Valor("SELECT TO_CHAR(DATA_ULTIMO_EMAIL, 'YYYY-MM-DD HH24:MI:SS') FROM VELDA_NFE.NOTA_FISCAL_CCE "
              "WHERE ID_NOTA_FISCAL_CCE = 11")
            .toString(),
        QStringLiteral("2024-03-05 14:07:09"));
    EXPECT_TRUE(Valor("SELECT DATA_ULTIMO_EMAIL FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = 12")
                    .isNull());
    // One message for each invoicing address, as for a new letter.
    ASSERT_EQ(smtp.Mensagens().size(), 2u);

    // Without invoicing addresses.
    Sql("DELETE FROM VELDA_VEN.ENTIDADE_EMAIL");
    // The letters are still stored, so the second re-send gets past the question and stops for
    // want of an address.
    conexao->commit();
    Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
        dialogs.Answer(ui::IDYES);
        ui::testing::UserClick(*t.B_Pesquisa_Principal);
    });
    EXPECT_EQ(
        dialogs.LastMessage()->text,
        QStringLiteral("Problemas ao reenviar e-mail!\rNão Existe Emails Cadastrados para o Destinatário."));
}

TEST_F(CartaCorrecaoComponente,
       ThePrintScreenOfACompanyWithoutTheManagerPrintsTheNewestLetterThroughTheComponent) {
    DuasCartas();
    QStringList impressos;
    // Takes the place of the printer and notes the file it would have received.
    ImpressorArquivo = [&](const QString& c) { impressos << c; };
    QByteArray pdf;
    Abre([&](TF_CartaCorrecaoEletronicaComponente&) {
        // The print screen is opened while the letters screen is still showing, so its handler is
        // registered inside the action of the first one.
        auto* f = new TF_CartaCorrecaoEletronicaImpressao(&ui::Application::Instance());
        f->vEmpresa = 2;
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& form) {
            auto& p = static_cast<TF_CartaCorrecaoEletronicaImpressao&>(form);
            // Company 2 does not use the document manager, so the options that depend on it are
            // off and the print has to go through the component.
            EXPECT_FALSE(p.GroupBox1->Enabled());
            EXPECT_FALSE(p.CheckUtilizaImpressaoEdoc->Checked());
            SalvaPng(p, QStringLiteral("TF_CartaCorrecaoEletronicaImpressao_Componente.png"));
            ui::testing::ExpectCleanLayout(p);
            ui::testing::UserClick(*p.B_Print);
            // Without a print there would be no first element to read. The count after Abre then
            // reports the failure.
            if (!impressos.isEmpty()) {
                pdf = Le(impressos[0]);
                // This screen prints letter 2, the newest, where the preview follows the selected
                // record.
                ConfereCarta(impressos[0], 2);
            }
            return int(ui::mrCancel);
        });
        f->ShowModal();
        f->Free();
    });
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(QFileInfo(impressos[0]).fileName(), kChave + QStringLiteral(".pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Documento impresso na impressora padrão!"));
}

// The e-mail comes after the letter is stored, so its failure may not undo an event the authority
// has already registered.
TEST_F(CartaCorrecaoComponente, AMailServerRefusalKeepsTheLetterAndTheEntryWarns) {
    // Refuses the first of the two addresses.
    smtp.RecusaDestinatario("fiscal@mercadobom.com.br");
    QStringList vermelhas;
    Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
        NovaCarta(t, QStringLiteral("Texto corrigido do item"),
                  [&](TF_CartaCorrecaoEletronicaDetalhe& d) { vermelhas = LinhasNaCor(d, ui::clRed); });
    });
    // The letter has to survive this, which shows it was committed apart from the e-mail's
    // outcome. The null e-mail date then tells that the sending did not complete.
    conexao->rollback();
    EXPECT_EQ(Cartas(), 1);
    EXPECT_TRUE(Valor("SELECT DATA_ULTIMO_EMAIL FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010")
                    .isNull());
    ASSERT_FALSE(vermelhas.isEmpty());
    // The mail error is shown to the clerk as it comes, so it is checked for the server's
    // password.
    EXPECT_FALSE(vermelhas.join('|').contains(kSenhaEmail));
    // One warning: the letter's protocol and the e-mail's reason, the one in red.
    const QStringList textos = dialogs.Texts();
    // The success and the failed e-mail are told in one box, not in one after the other.
    ASSERT_EQ(textos.size(), 1) << textos.join('|').toStdString();
    EXPECT_EQ(textos[0],
              QStringLiteral("Carta de Correção enviada com sucesso! \rProtocolo: ") +
                  Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9010").toString() +
                  QStringLiteral("\rATENÇÃO: Ocorreu um erro de envio de e-mail do xml ao destinatário. Por favor "
                                 "execute o reenvio de e-mail manualmente na tela anterior.\rMotivo: ") +
                  vermelhas.last());
}

// A correction the schema refuses (fewer than 15 or more than 1,000 characters once cleaned) goes
// nowhere: the send error box shows the schema's reason, the entry stays open and nothing is stored.
TEST_F(CartaCorrecaoComponente, ATextTheSchemaRefusesIsShownAndNothingIsSentOrStored) {
    // "Peso corrigido" has 14 characters, one under the minimum, and the second text is one over
    // the maximum, so both cases sit right at the limits.
    struct Caso {
        const char* nome;
        QString texto;
        QString motivo;
    } casos[] = {
        {"14 characters", QStringLiteral("Peso corrigido"),
         QStringLiteral("Campo xCorrecao: o texto tem 14 caracteres; o mínimo é 15.")},
        {"1,001 characters", QString(1001, QLatin1Char('x')),
         QStringLiteral("Campo xCorrecao: o texto tem 1001 caracteres; o máximo é 1000.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        // Forgets the requests of the previous case, so the path check below speaks for this one.
        sefaz.LimpaRecebidas();
        bool habilitado = false;
        Abre([&](TF_CartaCorrecaoEletronicaComponente& t) {
            NovaCarta(t, c.texto, [&](TF_CartaCorrecaoEletronicaDetalhe& d) { habilitado = d.B_Grava->Enabled(); });
        });
        EXPECT_TRUE(habilitado);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        const QString texto = dialogs.LastMessage()->text;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Problemas ao enviar CCe!\r\nRejeição pelo esquema ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("xCorrecao"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.motivo)) << texto.toStdString();
        EXPECT_EQ(Cartas(), 0);
        // The check happens before the signed letter is written, so no file may be left in the
        // folder.
        EXPECT_FALSE(QFile::exists(PastaXml() + kChave + QStringLiteral("-cce.xml")));
        // Other requests, such as the consult, may have arrived. What must be missing is one to
        // the event path.
        for (const auto& r : sefaz.Recebidas()) EXPECT_NE(r.path, "/nfe/normal/evento");
        // 0 is a count that gerenciarCCE wrote, as Abre had set -1.
        EXPECT_EQ(quantidade, 0);
    }
}

// With the host's print output folder (--print-to) the letter's print is a file there, as every print of
// the installation is, and nothing goes to a printer.
TEST_F(CartaCorrecaoComponente, WithThePrintOutputFolderTheLetterIsWrittenThere) {
    DuasCartas();
    QStringList impressos;
    // Set so that a print that ignored the folder would be noted here instead of reaching a real
    // printer.
    ImpressorArquivo = [&](const QString& c) { impressos << c; };
    QTemporaryDir saida;
    textprint::DefinePastaSaida(saida.path());
    Abre([&](TF_CartaCorrecaoEletronicaComponente&) {
        auto* f = new TF_CartaCorrecaoEletronicaImpressao(&ui::Application::Instance());
        f->vEmpresa = 2;
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& form) {
            ui::testing::UserClick(*static_cast<TF_CartaCorrecaoEletronicaImpressao&>(form).B_Print);
            return int(ui::mrCancel);
        });
        f->ShowModal();
        f->Free();
    });
    // Put back before the first ASSERT: the folder is not part of the fixture, and a test that
    // stopped early would leave it set for the next ones.
    textprint::DefinePastaSaida(QString());
    EXPECT_TRUE(impressos.isEmpty());
    const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
    // Comparing the whole list also shows that exactly one file was written. Its name is the key
    // plus a four-digit number.
    ASSERT_EQ(arquivos, QStringList{kChave + QStringLiteral("-0001.pdf")});
    // The newest letter, the second.
    ConfereCarta(QDir(saida.path()).filePath(arquivos[0]), 2);
    // A print written to the folder counts as done and gets the same information box as one on
    // paper.
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Documento impresso na impressora padrão!"));
}

// A print that did not happen is never reported as printed: the print output folder that cannot be
// written and the printer's own refusal reach the clerk with their own words, and the information box
// only follows a print that went through.
TEST_F(CartaCorrecaoComponente, APrintThatFailsShowsWhyAndDoesNotClaimThePrint) {
    DuasCartas();
    QTemporaryDir pasta;
    // A file where the print output folder should be: nothing can be written under it.
    const QString naoPasta = pasta.filePath(QStringLiteral("saida"));
    PastasTeste::Escreve(naoPasta, QByteArray("não é uma pasta"));
    // The two failures come first and a normal print last, which shows that neither failure stops
    // a later print and that the box does appear when it should.
    struct Caso {
        const char* nome;
        QString pastaSaida;
        bool impressoraRecusa;
        QString erro;  // what the clerk reads; empty: printed
    } casos[] = {
        {"print output folder not writable", naoPasta, false,
         QStringLiteral("Não foi possível gravar a impressão em ") + naoPasta + QLatin1Char('/') + kChave +
             QStringLiteral("-0001.pdf.")},
        {"the printer refuses", QString(), true, QStringLiteral("Impressora padrão não encontrada.")},
        {"printed", QString(), false, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // New lists for each case. The hooks below capture them by reference, so they have to be
        // replaced or cleared before the next round ends their life.
        QStringList impressos, erros;
        ImpressorArquivo = [&](const QString& arquivo) {
            // Thrown before the file is noted, so a refused print leaves impressos empty. With the
            // unwritable folder the list is empty too, because the print is not passed to the
            // printer.
            if (c.impressoraRecusa) throw rtl::Exception(QStringLiteral("Impressora padrão não encontrada."));
            impressos << arquivo;
        };
        // Collects the errors that leave the print button's handler, in the words the clerk would
        // read.
        ui::Application::Instance().OnException = [&](const std::exception& e) { erros << QString::fromUtf8(e.what()); };
        // An empty path means no output folder, and the print then goes to ImpressorArquivo.
        textprint::DefinePastaSaida(c.pastaSaida);
        dialogs.ClearCalls();
        Abre([&](TF_CartaCorrecaoEletronicaComponente&) {
            auto* f = new TF_CartaCorrecaoEletronicaImpressao(&ui::Application::Instance());
            f->vEmpresa = 2;
            dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& form) {
                ui::testing::UserClick(*static_cast<TF_CartaCorrecaoEletronicaImpressao&>(form).B_Print);
                return int(ui::mrCancel);
            });
            f->ShowModal();
            f->Free();
        });
        // Both settings live beyond this case, so they go back to their defaults before the
        // checks.
        textprint::DefinePastaSaida(QString());
        ui::Application::Instance().OnException = nullptr;
        const bool avisouImpresso = dialogs.Texts().contains(QStringLiteral("Documento impresso na impressora padrão!"));
        if (c.erro.isEmpty()) {
            EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
            EXPECT_EQ(impressos.size(), 1);
            EXPECT_TRUE(avisouImpresso);
        } else {
            // Exactly one error with its full text, so neither a second message nor a general one
            // in its place would pass.
            EXPECT_EQ(erros, QStringList{c.erro});
            EXPECT_TRUE(impressos.isEmpty());
            EXPECT_FALSE(avisouImpresso) << dialogs.Texts().join('|').toStdString();
        }
    }
}
