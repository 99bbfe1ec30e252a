// The CT-e road of the component back end: the CT-e tab opened by the factory's screen for a company
// that issues without the document manager, each ticked CT-e sent on its own to the tax authority's
// stand-in, the results written back, the taker mailed on the mail stand-in, the resolve, the mail
// resend, the XML export and the print group's cancellation controls.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/U_Arquivos.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "core/U_Preview.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/CTeTeste.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/services/SefazServer.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/services/SmtpServer.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Used twice in SetUp, to protect the generated certificate and as the value stored for the
// company; the two must agree for the certificate to open.
const QString kSenhaCertificado = QStringLiteral("senha-certificado-cte");
// Stored as the sender's password and then searched for in the recorded messages, where it must
// not appear.
const QString kSenhaEmail = QStringLiteral("senha-smtp-cte");

// A header of a recorded message, its encoded words decoded.
QString Cabecalho(const std::string& dados, const QString& nome) {
    // Takes the first line that starts with the name and a colon; a missing header gives an empty
    // string. If the value holds a base64 encoded word, the decoded text of the first one replaces
    // the whole value, so =?UTF-8?B?QQ==?= becomes A; a plain value is returned as it stands.
    const QString texto = QString::fromUtf8(dados.c_str());
    const QRegularExpression re("^" + nome + ": (.*)$", QRegularExpression::MultilineOption);
    // Trimming also removes a carriage return left at the end of the line.
    QString valor = re.match(texto).captured(1).trimmed();
    const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    const auto m = palavra.match(valor);
    if (m.hasMatch()) valor = QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
    return valor;
}

// The attachments of a recorded message: file name and content.
QList<QPair<QString, QByteArray>> Anexos(const std::string& dados) {
    QList<QPair<QString, QByteArray>> r;
    const QString texto = QString::fromUtf8(dados.c_str());
    // Expects the disposition to be the last header of its part, followed by the blank line and
    // the base64 body. The hyphen is outside the body's character class, so the capture ends at
    // the dashes of the next boundary.
    const QRegularExpression parte(QStringLiteral(
        "Content-Disposition: attachment; filename=\"([^\"]*)\"\r\n\r\n([A-Za-z0-9+/=\r\n]*)"));
    for (auto it = parte.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        QString b64 = m.captured(2);
        // The body is wrapped over several lines; the breaks are taken out so that it decodes as
        // one run.
        b64.remove(QRegularExpression(QStringLiteral("\\s")));
        r << qMakePair(m.captured(1), QByteArray::fromBase64(b64.toLatin1()));
    }
    return r;
}

}  // namespace

class CTeNativo : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        // The printer list is a replaceable function. It is emptied so that results do not depend
        // on the machine's printers; tests that need one install their own, and TearDown puts back
        // the saved function.
        impressoras_ = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
        sefaz.Start();
        sefaz.DefineRelogio([] { return RecebimentoNaAutoridade(); });
        smtp.Start();
        QDir(pastas.Host()).mkpath("xmlcte");
        // The file must exist under the very path and password that the update below stores in
        // PARAMETROS.
        edocs::GeraCertificadoPkcs12(pastas.NoHost("certificado.pfx"), kSenhaCertificado,
                                     QDateTime(QDate(2030, 6, 30), QTime(23, 59, 59)));
        Sql(QStringLiteral(
                "UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = '%1', "
                "SENHA_CERTIFICADO = '%2', SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %3, "
                "EMAIL_REMETENTE = 'cte@frigorifico.com.br', SENHA_EMAIL = '%4' WHERE CODIGO_EMPRESA = 1")
                .arg(pastas.NoHost("certificado.pfx"), kSenhaCertificado)
                .arg(smtp.Porta())
                .arg(kSenhaEmail));
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        // The offset of -04:00 is what the FS-DA test relies on when it checks the contingency's
        // moment.
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', "
            "'-04:00')");
        // A taker without an invoicing address, for the failing half of the mail resend test.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (63, 'TRANSPORTES "
            "SUL', "
            "'44555666000177')");
        conexao->commit();
        for (const char* arquivo : {"nfeConfig.ini", "mdfeConfig.ini"})
            PastasTeste::Escreve(pastas.NoHost(arquivo),
                                 (sefaz.Configuracao()).toUtf8());
        // The CT-e file has the authority's settings plus the folder for the taker's XML, where
        // the send test later looks for the authorised document.
        PastasTeste::Escreve(pastas.NoHost("cteConfig.ini"),
                             (sefaz.Configuracao() +
                              "[CTe]\r\nDiretorioXmlTomadorServico=" + PastaXml() + "\r\n")
                                 .toUtf8());
    }
    void TearDown() override {
        nativa.reset();
        LimpaParametrosEDoc();
        TF_eDoc_Nativo::ImpressorasInstaladas = impressoras_;
        smtp.Stop();
        sefaz.Stop();
        CTeTeste::TearDown();
    }
    // Ends in a slash because file names are appended to it directly.
    QString PastaXml() const { return pastas.NoHost("xmlcte") + "/"; }

    // CT-e id numbered numero, typed and closed; the other taker (role 4) is REMETENTE LTDA, who has two
    // invoicing addresses.
    void CTeNativa(int id, int numero, const QString& serie = "1", const QString& versao = "3.00") {
        CTe(id, numero, versao);
        // The number enters the access key with nine digits, 101 as 000000101. The series is part
        // of the key too, so number 101 in series 1 and in series 2 gives two different keys.
        const QString chave = Chave("57", serie, QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')));
        // Overrides what CTe() wrote: a taker of role 4 points to an entity of its own, here 61.
        Sql(QStringLiteral(
                "UPDATE VELDA_FIS.CTE SET SERIE = '%1', CHAVE_ACESSO = '%2', TOMADOR_PAPEL = 4, "
                "ID_ENTIDADE_TOMADOR = 61, TOMADOR_RAZAO_SOCIAL = 'REMETENTE LTDA' WHERE ID_CTE = %3")
                .arg(serie, chave)
                .arg(id));
        conexao->commit();
    }

    // The CT-e tab on the CT-e listed; the handler runs while it shows.
    void NaAba(const QList<int>& ids, const std::function<void(TF_eDoc_Nativo&)>& acao, bool viagem = false) {
        // The ids to show are passed through a database list, one key for trips and another for
        // CT-e. Clearing it first lets a test call NaAba several times without inheriting the
        // earlier ids.
        const int chave = viagem ? 14 : 15;
        LimpaClausulaIn(chave);
        for (int id : ids) InsereClausulaIn(chave, id);
        conexao->commit();
        mostrada = false;
        // Without a handler none is registered and mostrada stays false, as the empty list test
        // needs.
        if (acao)
            dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
                mostrada = true;
                auto& t = static_cast<TF_eDoc_Nativo&>(f);
                t.spdCTe.TempoLimiteMs = 2000;
                // Drops the calls recorded while the screen was opening, so tests count just what
                // their own clicks cause.
                t.spdCTe.LimpaChamadas();
                acao(t);
                // Drawn after the action, so each state a handler leaves behind must also render.
                EXPECT_TRUE(t.RenderToPng(NomePngNativo()));
                return ui::mrOk;
            });
        // The argument is evaluated first: the new form is created before the previous one is
        // destroyed. A form of another class gives null from the cast, and the assertion below
        // ends the helper before anything is opened.
        nativa.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
        ASSERT_NE(nativa, nullptr);
        nativa->TempoLimiteManagerMs = 2000;
        // The screen is modal, so the handler runs inside this call and checks placed after NaAba
        // see what the closed screen left behind.
        viagem ? nativa->gerenciarViagem() : nativa->gerenciarCTe();
    }
    // One inner list per call, holding its arguments in order: [1][0] is the first argument of the
    // second call.
    static QList<QStringList> Chamadas(const edocs::TspdComponenteConfiguravel& c, const QString& op) {
        return ChamadasComponente(c, op);
    }
    // The TX2 of the fixture's CT-e as this back end hands it over: the other taker's lines, no recipient
    // mail line.
    static QString TX2Esperado(int numero) {
        // Starts from the fixture's shared lines and swaps the two that describe the taker. It
        // relies on BlocoCTe giving the indIEToma_1406=1 line with the name line right after it.
        QStringList l{"Formato=tx2"};
        l << BlocoCTe("3.00", numero) << Detalhes("3.00", numero);
        const qsizetype toma = l.indexOf("indIEToma_1406=1");
        l[toma] = "toma_38=4";
        l[toma + 1] = "xNome_42=REMETENTE LTDA";
        // Removed after the replacements, because taking lines out earlier could shift the
        // position found above.
        l.removeIf([](const QString& s) { return s.startsWith("emaildestinatario="); });
        return l.join("\r\n");
    }

    PastasTeste pastas;
    services::SefazServer sefaz;
    services::SmtpServer smtp;
    // Owns the form beyond the end of NaAba; it lives until the next NaAba or TearDown.
    std::unique_ptr<TF_eDoc_Nativo> nativa;
    // Tells whether the screen opened at all; without it, a handler that did not run would look
    // like a handler that found nothing wrong.
    bool mostrada = false;

  private:
    std::function<QStringList()> impressoras_;
};

TEST_F(CTeNativo, AnEmptyListShowsTheWarningAndNoScreen) {
    NaAba({}, {});
    EXPECT_FALSE(mostrada);
    // The whole list is compared, so a second message would fail too. The CT-e text has
    // "(Próprio)" and the trip text does not.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Nenhum documento eletrônico (Próprio) a ser gerenciado"});
    NaAba({}, {}, true);
    EXPECT_FALSE(mostrada);
    EXPECT_EQ(dialogs.Texts().last(), "Nenhum documento eletrônico a ser gerenciado");
}

// Two of three CT-e ticked: sent one by one in the grid's order; 101 authorised, stored and mailed to
// its taker's two addresses, 103 rejected and left in processing; 102 untouched.
TEST_F(CTeNativo, TheTickedCTeAreSentOneByOneAndWrittenBack) {
    CTeNativa(1, 101);
    CTeNativa(2, 102);
    CTeNativa(3, 103);
    sefaz.DefineCTe(ChaveCTe(103), {"539", "Rejeicao: Duplicidade de CT-e", "", "2026-03-10T09:31:00-04:00"});
    NaAba({1, 2, 3}, [&](TF_eDoc_Nativo& t) {
        // Typed CT-e come ticked when the tab opens, so the test unticks row 1, the second one,
        // which is 102.
        Marca(t, 1, 0);
        ui::testing::UserClick(*t.btnEnvia);
        const auto tx2 = Chamadas(t.spdCTe, "GerarXMLporTX2");
        // Asserted before indexing: two documents for two ticked CT-e.
        ASSERT_EQ(tx2.size(), 2);
        EXPECT_EQ(tx2[0][0], TX2Esperado(101));
        EXPECT_TRUE(tx2[1][0].contains("nCT_12=103"));
        EXPECT_EQ(Chamadas(t.spdCTe, "EnviarCTSincrono").size(), 2);
        const QStringList log = Log(t);
        EXPECT_TRUE(log.contains("CTe 101 enviado a SEFAZ."));
        EXPECT_TRUE(log.contains("CTe 101 aguardando retorno da SEFAZ"));
        // Compares positions in the log, which shows that 101 was sent before 103.
        EXPECT_GT(log.indexOf("CTe 103 enviado a SEFAZ."), log.indexOf("CTe 101 enviado a SEFAZ."));
        bool vermelha103 = false;
        for (const QString& l : LinhasNaCor(t, ui::clRed)) vermelha103 |= l.contains("Duplicidade de CT-e");
        EXPECT_TRUE(vermelha103) << log.join('\n').toStdString();
        // The body text is read from the component's settings; the mails below are checked for
        // subject and attachments.
        EXPECT_EQ(t.spdCTe.EmailSettings.Mensagem,
                  "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico");
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('\n').toStdString();
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCTe(1, "NUMERO_PROTOCOLO").toString(), "135260000001234");
    EXPECT_EQ(CampoCTe(1, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
              "10/03/2026 09:31:00");
    QFile arquivo(PastaXml() + ChaveCTe(101) + "-cte.xml");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString autorizado = QString::fromUtf8(arquivo.readAll());
    // The file in the taker's folder and the column must hold the same text, and the mail's
    // attachment is compared with it as well.
    EXPECT_EQ(CampoCTe(1, "ARQUIVO_CTE").toString(), autorizado);
    // Form 1 is the normal issue, so neither contingency field may be filled.
    EXPECT_EQ(CampoCTe(1, "FORMA_EMISSAO").toInt(), 1);
    EXPECT_TRUE(CampoCTe(1, "CONTINGENCIA_DATA").isNull());
    EXPECT_TRUE(CampoCTe(1, "CONTINGENCIA_JUSTIFICATIVA").isNull());
    EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoCTe(3, "SITUACAO").toString(), "P");

    const auto mails = smtp.Mensagens();
    // One message per address rather than one message to both. The rejected 103 adds none, or
    // there would be more than two.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].destinatarios, std::vector<std::string>{"fiscal@remetente.example"});
    EXPECT_EQ(mails[1].destinatarios, std::vector<std::string>{"frete@remetente.example"});
    for (const auto& m : mails) {
        EXPECT_EQ(Cabecalho(m.dados, "Subject"), "Envio de Conhecimento Transporte Eletrônico CT-e: 101");
        // Searches the complete raw message, headers included.
        EXPECT_EQ(m.dados.find(kSenhaEmail.toStdString()), std::string::npos);
        const auto anexos = Anexos(m.dados);
        ASSERT_EQ(anexos.size(), 2);
        EXPECT_EQ(anexos[0].first, ChaveCTe(101) + ".xml");
        EXPECT_EQ(QString::fromUtf8(anexos[0].second), autorizado);
        // The XML comes first and the PDF second, both named after the access key; the PDF is
        // recognised by its opening bytes.
        EXPECT_EQ(anexos[1].first, ChaveCTe(101) + ".pdf");
        EXPECT_TRUE(anexos[1].second.startsWith("%PDF"));
    }
}

TEST_F(CTeNativo, SendFailures) {
    // The authority failing on the first CT-e: it stays in processing, the second is not sent.
    {
        CTeNativa(1, 101);
        CTeNativa(2, 102);
        // Stays in force until it is set back at the end of this block; left on, it would break
        // the sends of the block with the two series.
        sefaz.DefineFalhaEnvioCTe(services::SefazServer::Falha::Http500);
        NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
            ui::testing::UserClick(*t.btnEnvia);
            EXPECT_EQ(Chamadas(t.spdCTe, "EnviarCTSincrono").size(), 1);
            EXPECT_FALSE(LinhasNaCor(t, ui::clRed).isEmpty());
            EXPECT_FALSE(Log(t).contains("CTe 102 enviado a SEFAZ."));
        });
        // The authority may have received 101 even though no answer came, so it waits in
        // processing for the resolve. 102 did not leave and remains typed.
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
        EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "D");
        sefaz.DefineFalhaEnvioCTe(services::SefazServer::Falha::Nenhuma);
        ApagaCTes();
    }
    // A vehicle capacity of 7 characters (layout 2.00, which carries the vehicles): the tag check's red
    // line, only the format line handed over.
    {
        CTeNativa(1, 101, "1", "2.00");
        // Seven digits, 1234567, against the limit of six that the message names.
        Sql("UPDATE VELDA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567 WHERE ID_CTE = 1");
        conexao->commit();
        NaAba({1}, [&](TF_eDoc_Nativo& t) {
            ui::testing::UserClick(*t.btnEnvia);
            const auto tx2 = Chamadas(t.spdCTe, "GerarXMLporTX2");
            ASSERT_EQ(tx2.size(), 1);
            EXPECT_EQ(tx2[0][0], "Formato=tx2");
            EXPECT_TRUE(LinhasNaCor(t, ui::clRed)
                            .contains("ERRO TAG CTe 101.O campo Capacidade (KG) do Veículo ABC1234 "
                                      "ultrapassou 6 caracteres."))
                << Log(t).join('\n').toStdString();
            EXPECT_TRUE(Chamadas(t.spdCTe, "EnviarCTSincrono").isEmpty());
        });
        // Still typed, not in processing: the check stops the CT-e before anything is sent, so the
        // user can correct it at once.
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
        ApagaCTes();
    }
    // Two CT-e numbered 101 in series 1 and 2: each sent once.
    {
        // The number is the same but the access keys differ, so anything that identified a CT-e by
        // its number alone would confuse the two.
        CTeNativa(1, 101, "1");
        CTeNativa(2, 101, "2");
        NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
            ui::testing::UserClick(*t.btnEnvia);
            const auto envios = Chamadas(t.spdCTe, "EnviarCTSincrono");
            ASSERT_EQ(envios.size(), 2);
            // Two booleans that must differ: exactly one of the sends carries the key of series 1,
            // in whichever order they went.
            EXPECT_NE(envios[0][0].contains(ChaveCTe(101)), envios[1][0].contains(ChaveCTe(101)));
        });
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
        EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "A");
    }
}

// Three outcomes of a query: 101 cancels the CT-e, 217 returns it to typing, and 105 leaves it in
// processing for another attempt.
TEST_F(CTeNativo, TheResolveWritesTheAuthoritysAnswer) {
    struct Caso {
        const char* codigo;
        const char* motivo;
        const char* situacao;
        const char* linha;  // a line the log must hold, empty for none
    };
    const Caso casos[] = {
        {"101", "Cancelamento de CT-e homologado", "C", ""},
        {"217", "", "D", "CTe Resolvido, faça as correções e transmita novamente"},
        {"105", "Lote em processamento", "P", "105  Lote em processamento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        CTeNativa(1, 101);
        // Starting from form 5 makes the reset visible: a CT-e that goes back to typing must have
        // form 1 again.
        Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_CTE = 1");
        // Removes the row that the cancelled case writes, so that the count below belongs to the
        // current case.
        Sql("DELETE FROM VELDA_FIS.CTE_CANCELAMENTO_CHAMADA");
        conexao->commit();
        sefaz.DefineCTe(ChaveCTe(101), {c.codigo, c.motivo, "135260000009999", "2026-03-10T10:00:00-04:00"});
        NaAba({1}, [&](TF_eDoc_Nativo& t) {
            ui::testing::UserClick(*t.btnResolve);
            EXPECT_EQ(Chamadas(t.spdCTe, "ConsultarCT"), QList<QStringList>{{ChaveCTe(101)}});
            // An empty string means that the case requires no particular line.
            if (*c.linha) {
                bool achou = false;
                for (const QString& l : Log(t)) achou |= l.contains(QString::fromUtf8(c.linha));
                EXPECT_TRUE(achou) << Log(t).join('\n').toStdString();
            }
        });
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), c.situacao);
        if (QString(c.situacao) == "D") { EXPECT_EQ(CampoCTe(1, "FORMA_EMISSAO").toInt(), 1); }
        // A cancellation learned through the resolve also leaves one record of type 'C'; the other
        // answers leave none.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_CANCELAMENTO_CHAMADA WHERE TIPO = 'C'").toInt(),
                  QString(c.situacao) == "C" ? 1 : 0);
        ApagaCTes();
    }
}

// The resolve asks the authority's base: CT-e 101, sent and authorised but whose answer was never
// written, comes back authorised with its protocol; CT-e 102, which never reached the authority, is
// no CT-e there (217 in red) and goes back to typing.
TEST_F(CTeNativo, TheResolveAnswersFromWhatTheAuthorityHolds) {
    CTeNativa(1, 101);
    CTeNativa(2, 102);
    NaAba({1}, [&](TF_eDoc_Nativo& t) { ui::testing::UserClick(*t.btnEnvia); });
    ASSERT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    // Protocol and date are wiped as if the answer had been lost, so finding them afterwards
    // proves that the resolve wrote them.
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL, DATA_AUTORIZACAO = NULL "
        "WHERE ID_CTE = 1");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 2");
    conexao->commit();
    NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserClick(*t.btnResolve);
        // One query per CT-e, by access key and in grid order.
        EXPECT_EQ(Chamadas(t.spdCTe, "ConsultarCT"), (QList<QStringList>{{ChaveCTe(101)}, {ChaveCTe(102)}}));
        // Each result line in its colour: the authorised one green, the unknown one red with the code and
        // the authority's text.
        const auto linha = [&](ui::TColor cor, const QString& fim) {
            // Matches the beginning and the end of a line of the given colour and leaves open what
            // stands between "CTe: " and the number.
            for (const QString& l : LinhasNaCor(t, cor))
                if (l.startsWith("CTe: ") && l.endsWith(fim)) return true;
            return false;
        };
        EXPECT_TRUE(linha(ui::clGreen, "101 : Resultado: 100  Autorizado o uso do CT-e"))
            << Log(t).join('\n').toStdString();
        EXPECT_TRUE(linha(ui::clRed, "102 : Resultado: 217  Rejeição: CT-e não consta na base de dados da SEFAZ"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCTe(1, "NUMERO_PROTOCOLO").toString(), "135260000001234");
    EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "D");
    // A rejection must not leave a protocol behind.
    EXPECT_TRUE(CampoCTe(2, "NUMERO_PROTOCOLO").isNull());
}

TEST_F(CTeNativo, TheResolveOnlyRunsInTheNormalMode) {
    CTeNativa(1, 101);
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 1");
    conexao->commit();
    NaAba({1}, [&](TF_eDoc_Nativo& t) {
        // The item is found by its text, so the test does not depend on the order of the modes.
        t.comboModo->SetItemIndex(t.comboModo->Items().indexOf("FS-DA"));
        ui::testing::UserClick(*t.btnResolve);
        // The mode is checked before the authority is asked, and the CT-e stays in processing.
        EXPECT_TRUE(Chamadas(t.spdCTe, "ConsultarCT").isEmpty());
    });
    EXPECT_TRUE(dialogs.Texts().contains("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
}

TEST_F(CTeNativo, TheMailResend) {
    // A CT-e still being typed: the warning naming it, nothing sent.
    CTeNativa(1, 101);
    CTeNativa(2, 102);
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '<cteProc>101</cteProc>' WHERE ID_CTE = 1");
    conexao->commit();
    NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
        // Row 1 is CT-e 102, which is still typed; the warning lists the numbers that are not
        // allowed.
        Marca(t, 1, 1);
        ui::testing::UserClick(*t.btnReenvia);
    });
    EXPECT_TRUE(
        dialogs.Texts().contains("Para a(s) cte(s) 102 selecionada(s) não é permitido envio de email! "
                                 "Somente é permitido enviar e-mail "
                                 "de CTes Autorizadas ou Canceladas! "))
        << dialogs.Texts().join('\n').toStdString();
    EXPECT_TRUE(smtp.Mensagens().empty());

    // A taker without an invoicing address: the red line, no mail.
    Sql("UPDATE VELDA_FIS.CTE SET ID_ENTIDADE_TOMADOR = 63, TOMADOR_RAZAO_SOCIAL = 'TRANSPORTES SUL' WHERE "
        "ID_CTE = 1");
    conexao->commit();
    NaAba({1}, [&](TF_eDoc_Nativo& t) {
        Marca(t, 0, 1);
        // The answer is set before the click, because the question appears while the click is
        // being handled.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_TRUE(LinhasNaCor(t, ui::clRed)
                        .contains("Não existe email cadastrado para destinatário: TRANSPORTES SUL, cte :101"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_TRUE(dialogs.Texts().contains("Deseja reenviar o email da CTe?"));
    EXPECT_TRUE(smtp.Mensagens().empty());
}

TEST_F(CTeNativo, TheXmlExportWritesTheStoredXml) {
    CTeNativa(1, 101);
    CTeNativa(2, 102);
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '<cteProc>101</cteProc>' WHERE ID_CTE = 1");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '<cteProc>102</cteProc>' WHERE ID_CTE = 2");
    conexao->commit();
    QDir(pastas.Host()).mkpath("exportados");
    const QString pasta = pastas.NoHost("exportados");
    NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
        Marca(t, 0, 1);
        Marca(t, 1, 1);
        // Both answers must be waiting before the click: yes to the question, then the folder for
        // the file dialog.
        dialogs.Answer(ui::mrYes);
        dialogs.AnswerFile(pasta);
        ui::testing::UserClick(*t.btnExporta);
        const QStringList verdes = LinhasNaCor(t, ui::clGreen);
        ASSERT_GE(verdes.size(), 2);
        // Looks at the last two green lines, the blank separator and the message with the folder.
        EXPECT_EQ(verdes.mid(verdes.size() - 2),
                  (QStringList{"", "Xml gerado com Sucesso no caminho: " + pasta}));
    });
    EXPECT_TRUE(dialogs.Texts().contains("Deseja realmente Exportar o XML?"));
    for (int n : {101, 102}) {
        QFile f(pasta + "/" + ChaveCTe(n) + ".xml");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file must equal the column's text, so the export writes what is stored and does not
        // build the XML anew.
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QString("<cteProc>%1</cteProc>").arg(n));
    }

    // A stored text carrying an exception: the error box, the other CT-e not exported.
    QDir(pastas.Host()).mkpath("exportados2");
    // A second folder, because the first one already holds the file of 102 and would hide whether
    // the export stopped.
    const QString pasta2 = pastas.NoHost("exportados2");
    Sql("UPDATE VELDA_FIS.CTE SET ARQUIVO_CTE = 'Exception: arquivo corrompido' WHERE ID_CTE = 1");
    conexao->commit();
    NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
        Marca(t, 0, 1);
        Marca(t, 1, 1);
        dialogs.Answer(ui::mrYes);
        dialogs.AnswerFile(pasta2);
        ui::testing::UserClick(*t.btnExporta);
    });
    bool caixa = false;
    // The box goes on after a line break, so just its opening is compared.
    for (const QString& texto : dialogs.Texts()) caixa |= texto.startsWith("Problemas ao exportar XML!\r");
    EXPECT_TRUE(caixa) << dialogs.Texts().join('\n').toStdString();
    // 102 has a good XML but comes after 101, and the export ends at the first problem.
    EXPECT_FALSE(QFile::exists(pasta2 + "/" + ChaveCTe(102) + ".xml"));
}

// "Formulário" only on the loading-list tab; the other print controls with it.
TEST_F(CTeNativo, FormularioIsEnabledOnlyOnTheLoadingListTab) {
    CTeNativa(1, 101);
    NaAba({1}, [&](TF_eDoc_Nativo& t) {
        // Called directly instead of through a tab change: the group is switched on while the
        // form's own condition is false.
        t.habilitaControlesImpressao(true, false);
        EXPECT_TRUE(t.btnCancelaIntegral->Enabled());
        EXPECT_FALSE(t.btnCancelaFormulario->Enabled());
    });
}

// FS-DA: the mode's code, the server's moment and the reason on the CT-e.
TEST_F(CTeNativo, InFSDATheContingencyMomentAndReasonAreWritten) {
    CTeNativa(1, 101);
    NaAba({1}, [&](TF_eDoc_Nativo& t) {
        // Given in advance, because a confirmation would appear while the user's choices below are
        // being handled.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, t.comboModo->Items().indexOf("FS-DA"));
        ui::testing::UserSelectItem(*t.ComboBoxMotivoContingencia, 0);
        ui::testing::UserClick(*t.btnEnvia);
        // On a failure the dialogs, the log and both selections are printed, since a send blocked
        // by a missing mode or reason would otherwise show just a count of 0.
        EXPECT_EQ(Chamadas(t.spdCTe, "EnviarCTSincrono").size(), 1)
            << dialogs.Texts().join('\n').toStdString() << Log(t).join('\n').toStdString()
            << t.comboModo->Text().toStdString() << t.ComboBoxMotivoContingencia->Text().toStdString();
    });
    // 5 is the code of FS-DA; the reason stored is the text of item 0 of the list.
    EXPECT_EQ(CampoCTe(1, "FORMA_EMISSAO").toInt(), 5);
    EXPECT_EQ(CampoCTe(1, "CONTINGENCIA_JUSTIFICATIVA").toString(), "Falha de comunicação");
    // The contingency's entry: now on the clock of the CT-e company's state (MS, -04:00).
    const QString entrada =
        CampoCTe(1, "TO_CHAR(CONTINGENCIA_DATA, 'YYYY-MM-DD') || 'T' || TO_CHAR(CONTINGENCIA_DATA, 'HH24:MI:SS')")
            .toString();
    // The offset is in seconds: -4 * 3600 is -14400, the -04:00 that SetUp gave to MS. The moment
    // is compared with the present time, so it has no fixed expected value.
    EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(entrada, -4 * 3600)) << entrada.toStdString();
}

// The trip tab opens on the trip's CT-e with the component's environment shown.
TEST_F(CTeNativo, TheTripTabOpensOnTheComponent) {
    CTeNativa(1, 101);
    Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (19001, 60)");
    // The last value links the trip order to CT-e 1, while the trip itself is 19001, the id handed
    // to NaAba.
    Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, "
        "SEQUENCIAL_NOTA_SAIDA, ID_CTE) VALUES (19001, 19001, 19001, 1)");
    conexao->commit();
    NaAba(
        {19001},
        [&](TF_eDoc_Nativo& t) {
            EXPECT_EQ(t.PageControl1->ActivePage(), t.TabSheetViagem);
            EXPECT_EQ(t.lblAmbiente->Caption(), "Homologação");
            EXPECT_EQ(t.comboModo->Text(), "Normal");
            // In normal mode there is no contingency, so the box for its reason is hidden.
            EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
            EXPECT_EQ(t.Q_Viagem.RecordCount(), 1);
        },
        true);
    // The checks above sit in the handler; if the screen did not open they would not run, and this
    // line is what would fail.
    EXPECT_TRUE(mostrada);
}

// "Averbar Seguro" with nothing ticked and nothing pending: only the start line, no status asked.
TEST_F(CTeNativo, AnEndorsementWithNothingToEndorseLogsNothingMore) {
    CTeNativa(1, 101);
    NaAba({1}, [&](TF_eDoc_Nativo& t) {
        // The typed CT-e comes ticked, so it has to be unticked to have nothing to endorse.
        Marca(t, 0, 0);
        // Opening the screen may already have asked the authority something; clearing here makes
        // the last check speak of the click alone.
        sefaz.LimpaRecebidas();
        ui::testing::UserClick(*t.btnAverbarSeguro);
        // The complete log is compared, so an extra line, even a blank one, fails.
        EXPECT_EQ(Log(t), QStringList{"Iniciando processo de Averbação Seguro CTe..."});
        EXPECT_TRUE(sefaz.Caminhos().empty());
    });
}

// The print: a typed CT-e of the FS-DA form gets its DACTE on the chosen printer, a typed normal one is
// named in the warning; the preview merges the DACTE of the printable ones into one opened PDF.
TEST_F(CTeNativo, ThePrintAndThePreviewDrawTheDacteFromTheStoredXml) {
    CTeNativa(1, 101);
    CTeNativa(2, 102);
    const QString xml = "<cteProc><CTe><infCte Id=\"CTe" + ChaveCTe(101) + "\"/></CTe></cteProc>";
    // Form 5 makes CT-e 1 printable although it is still typed. CT-e 2 keeps the normal form and
    // is the one the warning must name.
    Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = 5, ARQUIVO_CTE = '%1' WHERE ID_CTE = 1")
            .arg(xml));
    conexao->commit();
    QStringList abertos;
    const auto abridor = AbridorArquivo;
    // Records the path in place of opening the PDF on the machine.
    AbridorArquivo = [&](const QString& arquivo) { abertos << arquivo; };
    // Installed before NaAba so that the screen finds a printer to offer as item 0.
    TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList{"Laser Expedicao"}; };
    NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserSelectItem(*t.cmbImpressoras, 0);
        ui::testing::UserClick(*t.btnImprime);
        const auto impressos = Chamadas(t.spdCTe, "ImprimirDACTE");
        // Both CT-e are ticked, but just the printable one reaches the component, with its stored
        // XML and the chosen printer.
        ASSERT_EQ(impressos.size(), 1);
        EXPECT_EQ(impressos[0], (QStringList{xml, "", "Laser Expedicao"}));
        EXPECT_EQ(dialogs.Texts().last(),
                  "Os Documentos 102 não serão impressos pois não se encontram Autorizados, "
                  "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        // Leaves the printable one ticked for the preview.
        Marca(t, 1, 0);
        ui::testing::UserClick(*t.btnPreview);
        const auto exportados = Chamadas(t.spdCTe, "ExportarDACTEParaPDF");
        ASSERT_EQ(exportados.size(), 1);
        EXPECT_EQ(exportados[0][0], xml);
        // The third argument is the output path of this CT-e's own PDF; the merged file opened at
        // the end is another one, whose name starts with "Dactes".
        EXPECT_TRUE(exportados[0][2].endsWith(ChaveCTe(101) + ".pdf"));
    });
    // Runs even after a failed assertion in the handler, since that returns from the lambda only;
    // otherwise later tests would keep the replaced opener.
    AbridorArquivo = abridor;
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith("Dactes"));
}

// Every ticked CT-e printable (an authorised one and a typed one of the FS-DA form): each DACTE on the
// chosen printer and the plain closing message; a typed manual CT-e goes to the manual conference report
// of the preview, without a DACTE.
TEST_F(CTeNativo, AllPrintedSaysSoAndATypedManualCTeGoesToItsConferenceReport) {
    CTeNativa(1, 101);
    CTeNativa(2, 102);
    CTeNativa(3, 103);
    const auto xml = [&](int numero) {
        return "<cteProc><CTe><infCte Id=\"CTe" + ChaveCTe(numero) + "\"/></CTe></cteProc>";
    };
    Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = 5, ARQUIVO_CTE = '%1' WHERE ID_CTE = 1")
            .arg(xml(101)));
    Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '%1' WHERE ID_CTE = 2")
            .arg(xml(102)));
    // What makes CT-e 3 manual is its category, the row with DOCUMENTO_MANUAL 1, and not a field
    // of the CT-e.
    Sql("INSERT INTO VELDA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (3, "
        "'MANUAL', 1)");
    Sql("UPDATE VELDA_FIS.CTE SET ID_CATEGORIA_CTE = 3 WHERE ID_CTE = 3");
    conexao->commit();
    QStringList previas;
    QStringList conteudo;
    dialogs.OnEveryModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
        auto* v = static_cast<TF_Preview&>(f).Viewer();
        // The report may not have been generated yet when the handler runs, and its page texts are
        // read right below.
        if (!v->Generated()) v->Generate();
        previas << v->GetReport()->Name;
        conteudo << v->GetDocument().PageTexts(0);
        return ui::mrOk;
    });
    QStringList abertos;
    const auto abridor = AbridorArquivo;
    AbridorArquivo = [&](const QString& arquivo) { abertos << arquivo; };
    TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList{"Laser Expedicao"}; };
    NaAba({1, 2, 3}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserSelectItem(*t.cmbImpressoras, 0);
        // Sets all three rows explicitly: 0 and 1 ticked, the manual one in row 2 not.
        for (int linha = 0; linha < 3; ++linha) Marca(t, linha, linha < 2 ? 1 : 0);
        ui::testing::UserClick(*t.btnImprime);
        const auto impressos = Chamadas(t.spdCTe, "ImprimirDACTE");
        ASSERT_EQ(impressos.size(), 2);
        EXPECT_EQ(impressos[0], (QStringList{xml(101), "", "Laser Expedicao"}));
        EXPECT_EQ(impressos[1], (QStringList{xml(102), "", "Laser Expedicao"}));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        // With nothing left out, the message is the plain one and lists no numbers.
        EXPECT_EQ(dialogs.LastMessage()->text, "Documentos impressos na impressora padrão!");
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        // The button must be usable again once the print is over.
        EXPECT_TRUE(t.btnImprime->Enabled());

        for (int linha = 0; linha < 3; ++linha) Marca(t, linha, linha == 2 ? 1 : 0);
        // Forgets the two prints, so the check after the preview sees that click alone.
        t.spdCTe.LimpaChamadas();
        ui::testing::UserClick(*t.btnPreview);
        EXPECT_TRUE(Chamadas(t.spdCTe, "ExportarDACTEParaPDF").isEmpty());
        EXPECT_TRUE(t.btnPreview->Enabled());
    });
    AbridorArquivo = abridor;
    // No PDF is opened for a manual CT-e; its report goes to the preview window.
    EXPECT_TRUE(abertos.isEmpty());
    // Exactly one preview, identified by its report's name; the access key on its first page shows
    // that it is about CT-e 103.
    ASSERT_EQ(previas, QStringList{"ppRCT"});
    EXPECT_TRUE(conteudo.join(' ').contains(ChaveCTe(103)));
}

// A DACTE the component cannot draw ends the print with its message; the CT-e after it is not printed,
// no closing message claims a result and the buttons come back.
TEST_F(CTeNativo, AComponentFailureEndsThePrintWithItsMessage) {
    CTeNativa(1, 101);
    CTeNativa(2, 102);
    // Form 5 passes the rule for printing, but no XML was stored for this CT-e, and that is what
    // makes the component fail.
    Sql("UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 1");
    // CT-e 2 is authorised and has its XML, so it would be printed if the run went on after the
    // failure.
    Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '<cteProc><CTe><infCte "
                       "Id=\"CTe%1\"/></CTe></cteProc>' WHERE ID_CTE = 2")
            .arg(ChaveCTe(102)));
    conexao->commit();
    NaAba({1, 2}, [&](TF_eDoc_Nativo& t) {
        Marca(t, 0, 1);
        Marca(t, 1, 1);
        // Forgets earlier dialogs, so the texts read below come from the print.
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnImprime);
        // The failed attempt is recorded as a call too; a count of 2 would mean that the second
        // CT-e was tried.
        EXPECT_EQ(Chamadas(t.spdCTe, "ImprimirDACTE").size(), 1);
        EXPECT_TRUE(t.btnImprime->Enabled());
        EXPECT_TRUE(t.btnEnvia->Enabled());
    });
    const QStringList textos = dialogs.Texts();
    EXPECT_TRUE(textos.contains("XML do CT-e não informado.")) << textos.join('\n').toStdString();
    // "impress" occurs in both closing messages, the one listing documents left out and the one
    // saying that all were printed, so its absence excludes both.
    for (const QString& texto : textos) EXPECT_FALSE(texto.contains("impress")) << texto.toStdString();
}
