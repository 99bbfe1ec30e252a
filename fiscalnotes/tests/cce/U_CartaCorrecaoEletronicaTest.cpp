// Correction letters through the document manager: opening on the register's note, the letter's
// consult and send byte for byte, storing, the recipient e-mail, the refusals and the re-send.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <ctime>

#include "core/U_Arquivos.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaImpressao.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/data/Query.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/RichEdit.h"

namespace {

// Both keys start with 50, the code the set-up stores as the notes' UF and as the MS authority,
// and carry kCnpj from the seventh digit on. The last ten digits tell the two notes apart in the
// requests the manager records.
const QString kChave = QStringLiteral("50260311222333000181550010000091011000091010");
const QString kChave2 = QStringLiteral("50260311222333000181550010000091021000091020");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kSenha = QStringLiteral("s3gr3do-cce");
// The database server's clock for every test here. It is fixed in the past so that a stamp taken
// from the server, such as DATA_ULTIMO_EMAIL, can be compared exactly, while the event's moment is
// compared with the current time instead.
const QDateTime kMomento{QDate(2024, 3, 5), QTime(14, 7, 9)};

// "yyyy-mm-ddThh:mm:ss" is now on the clock of a place `horas` east of UTC.
bool NoRelogioDoEstado(const QString& texto, int horas) {
    // The helper takes its offset in seconds, so -4 hours becomes -14400.
    return rtl::testing::EAgoraNoRelogio(texto, horas * 3600);
}

}  // namespace

// Fixture with an in-process document manager and two authorised notes: 9001, which already has
// letters 1 and 2, and 9002, which has none. The tests drive the real screens through modal
// handlers, then compare the requests the manager recorded, the dialogs shown and the rows
// committed.
class CartaCorrecaoManager : public NotasFiscaisTeste {
  protected:
    // Answers the screens' HTTP calls and keeps every request. The list grows through a test, so a
    // test that sends several letters has to count from where it stood before.
    services::EdocManagerServer manager;
    // Filled by gerenciarCCE through its reference argument. It starts at -1, which no letter
    // count can be, so an expected 0 proves the screen really wrote it.
    std::int16_t quantidade = -1;

    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        // These four values have to match the company's CGC and the EDOC_ columns written below,
        // since the screens take their login from the tables. The CGC is stored with punctuation
        // while the manager expects bare digits, so the tests also cover its stripping.
        manager.SetLogin(kCnpj, QStringLiteral("GRUPO1"), QStringLiteral("edoc"), kSenha);
        // Started before the parameters are written, because the port stored in EDOC_PORTA is read
        // from the running server.
        manager.Start();
        conexao->setServerClock(kMomento);
        Sql("UPDATE VELDA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1");
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, "
                           "EDOC_GRUPO = 'GRUPO1', EDOC_USUARIO = 'edoc', EDOC_SENHA = '%2', EDOC_DELIMITADOR = '|' "
                           "WHERE CODIGO_EMPRESA = 1")
                .arg(manager.Porta())
                .arg(kSenha));
        // Source of two values in the send for MS notes: orgao=50 and fuso=-04:00. The offset also
        // decides the clock on which dhEvento is written.
        Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = 50, FUSO_HORARIO = '-04:00' WHERE UF = 'MS'");
        // ID_ENTIDADE_DEST = 1 ties the note to the recipient whose e-mail addresses are inserted
        // below. SITUACAO 'A' is what lets the letter screen open: the first test changes it to
        // 'C' and is refused.
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1', UF = 50, "
                           "TIPO_DOCUMENTO = 1, ID_ENTIDADE_DEST = 1, ESPECIE = 'NFe', SERIE = '1', "
                           "NUMERO_DOCUMENTO = 101, NOME_DEST = 'MERCADO BOM LTDA', CNPJ_CPF_DEST = '11222333000181', "
                           "VALOR_TOTAL = 1234.5, DATA_EMISSAO = TO_DATE('02/03/2026', 'DD/MM/YYYY') "
                           "WHERE ID_NOTA_FISCAL = 9001")
                .arg(kChave));
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1', UF = 50, "
                           "TIPO_DOCUMENTO = 1, ID_ENTIDADE_DEST = 1 WHERE ID_NOTA_FISCAL = 9002")
                .arg(kChave2));
        // Each stored letter takes its own key as its sequence, so note 9001 stands at sequence 2
        // and its next letter must be 3.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL_CCE SET SEQUENCIAL_EVENTO = ID_NOTA_FISCAL_CCE, TEXTO_CORRECAO = 'Carta ' || "
            "ID_NOTA_FISCAL_CCE, NUMERO_PROTOCOLO = '13526000000000' || ID_NOTA_FISCAL_CCE, DATA_CRIACAO = "
            "TO_DATE('03/03/2026', 'DD/MM/YYYY'), USUARIO_CRIACAO = 'FATURISTA'");
        // Letter 1 alone gets an e-mail stamp. Letter 2 stays without one, so the re-send test can
        // tell a new stamp from one that was there already.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL_CCE SET DATA_ULTIMO_EMAIL = TO_DATE('03/03/2026', 'DD/MM/YYYY'), "
            "USUARIO_ULTIMO_EMAIL = 'FATURISTA' WHERE ID_NOTA_FISCAL_CCE = 1");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (1, 1, 'FA', 'fiscal@mercadobom.com.br')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (2, 1, 'FA', 'compras@mercadobom.com.br')");
        // A third address of another type, which must get no letter: the tests expect two e-mails
        // for three addresses.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (3, 1, 'CO', 'contato@mercadobom.com.br')");
        // The send is preceded by a consult by key, so each note has to exist in the manager as
        // AUTORIZADA or its letter would stop there.
        for (const QString& chave : {kChave, kChave2}) {
            services::EdocManagerServer::Documento d;
            d.campos = {{QStringLiteral("chave"), chave},
                        {QStringLiteral("nprotenvio"), QStringLiteral("150260000012345")},
                        {QStringLiteral("motivo"), QStringLiteral("Autorizado o uso da NF-e")},
                        {QStringLiteral("situacao"), QStringLiteral("AUTORIZADA")}};
            manager.AdicionaDocumento(QStringLiteral("nfe"), d);
        }
        // The register's two letters hold keys 1 and 2.
        for (int i = 0; i < 2; ++i) Valor("SELECT VELDA_NFE.SQ_NOTA_FISCAL_CCE.NEXTVAL FROM DUAL");
        // Committed so that the tests' own rollbacks leave this data standing and a second session
        // can read it.
        conexao->commit();
    }

    void TearDown() override {
        manager.Stop();
        NotasFiscaisTeste::TearDown();
    }

    // The letter screen of the note, as the browse opens it; acao runs while it is shown.
    void Abre(int nota, const std::function<void(TF_CartaCorrecaoEletronica&)>& acao) {
        auto* f = new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
        // Set before gerenciarCCE shows the screen, so every request made inside acao already runs
        // under this limit.
        f->TempoLimiteMs = 300;
        // The handler is registered first because gerenciarCCE shows the screen and returns after
        // it closes. That is also why the lambda may hold acao by reference. Returning mrCancel
        // closes the screen once acao is done.
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [&](ui::Form& form) {
            acao(static_cast<TF_CartaCorrecaoEletronica&>(form));
            return int(ui::mrCancel);
        });
        // Reset on every opening, so that a second Abre in one test cannot pass on the value left
        // by the first.
        quantidade = -1;
        f->gerenciarCCE(nota, quantidade);
        f->Free();
    }
    // New letter with the text typed, OK clicked; the text entry is left as OK leaves it.
    void NovaCarta(TF_CartaCorrecaoEletronica& t, const QString& texto, const std::function<void(TF_CartaCorrecaoEletronicaDetalhe&)>& depois = {}) {
        // Has to be registered before B_Novo is clicked, since the entry screen opens and closes
        // inside that click. The cast relies on the name given here being that of the class.
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& form) {
            auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(form);
            // Pasted: the text holds line breaks, tabs and accents.
            ui::testing::UserFocus(*d.cxMemoTextoCorrecao);
            d.cxMemoTextoCorrecao->SetText(texto);
            // The whole send runs inside this click: consult, send, storing and e-mail. When it
            // returns, the progress log is complete and the entry still exists, so depois can read
            // both before the handler closes the screen.
            ui::testing::UserClick(*d.B_Grava);
            if (depois) depois(d);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t.B_Novo);
    }
    std::vector<services::EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<services::EdocManagerServer::Requisicao> r;
        // The path is compared without its query string, which stays in target. Matches are copied
        // in order of arrival, so index 0 is the oldest request and back() the newest.
        for (const auto& p : manager.Requisicoes())
            if (p.path == caminho) r.push_back(p);
        return r;
    }
    int Cartas(int nota) {
        return Valor(QStringLiteral("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1").arg(nota)).toInt();
    }
};

TEST_F(CartaCorrecaoManager, ANoteNotAuthorisedIsRefusedAndTheScreenIsNotShown) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 9001");
    conexao->commit();
    // The screen is opened by hand, without Abre's modal handler, because the refusal must come
    // before anything is shown.
    auto* f = new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
    std::int16_t n = 7;
    f->gerenciarCCE(9001, n);
    f->Free();
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
    // Tests the warning bit alone, so other message box flags may be set beside it.
    EXPECT_TRUE(dialogs.LastMessage()->flags & ui::MB_ICONWARNING);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
}

TEST_F(CartaCorrecaoManager, ANoteWithoutLettersShowsOneEmptyRowAndReturnsZero) {
    Abre(9002, [&](TF_CartaCorrecaoEletronica& t) {
        // The grid holds one blank row when there are no letters. The buttons and the returned
        // count therefore cannot rest on RecordCount: they must be disabled here and the count
        // must be 0, not 1.
        EXPECT_EQ(t.MainTable->RecordCount(), 1);
        EXPECT_FALSE(t.B_Print->Enabled());
        EXPECT_FALSE(t.B_Pesquisa_Principal->Enabled());
        EXPECT_FALSE(t.B_Filtro->Enabled());
        EXPECT_FALSE(t.ReenviarEmail1->Enabled());
        // With no stored letter the highest sequence counts as 0, so the next is 1.
        EXPECT_EQ(t.idEvento, 1);
    });
    EXPECT_EQ(quantidade, 0);
    // The same screen on the note with two letters, as a counterpart: printing becomes available
    // and the count returned is 2.
    Abre(9001, [&](TF_CartaCorrecaoEletronica& t) {
        EXPECT_TRUE(t.B_Print->Enabled());
        EXPECT_EQ(t.lblCodigoEntidade->Caption(), QStringLiteral("Código Cliente"));
        SalvaPng(t, QStringLiteral("TF_CartaCorrecaoEletronica.png"));
        ui::testing::ExpectCleanLayout(t);
    });
    EXPECT_EQ(quantidade, 2);
}

TEST_F(CartaCorrecaoManager, AnAcceptedLetterIsSentAsTheFormStoredCommittedAndEmailed) {
    Abre(9001, [&](TF_CartaCorrecaoEletronica& t) {
        NovaCarta(t, QStringLiteral("Correção do peso\nItem 2"), [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
            SalvaPng(d, QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe.png"));
            ui::testing::ExpectCleanLayout(d);
            // Read inside the handler because the log belongs to the entry screen.
            const QStringList log = d.logProgresso->LineList();
            EXPECT_TRUE(log.contains(QStringLiteral("CCe enviada com sucesso!"))) << log.join('\n').toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("    > XML enviado para compras@mercadobom.com.br")));
        });
    });
    // The consult by the note's key.
    const auto consultas = Pedidos("/ManagerAPIWeb/nfe/consulta");
    // An ASSERT, since the next line indexes the list. It also proves that one letter costs one
    // consult.
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].target,
              "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,motivo,situacao,envemail,email,"
              "dtCancelamento,dtAutorizacao&Filtro=chave=" + kChave.toStdString());
    // The send, field by field as the peer decodes them, and the raw body.
    const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(envios[0].cookieCnpj, kCnpj);
    EXPECT_EQ(envios[0].cookieGrupo, "GRUPO1");
    EXPECT_EQ(envios[0].cookieUsuario, "edoc");
    // The recorded request tells whether the password matched, not its text, so a failing test
    // cannot print it.
    EXPECT_TRUE(envios[0].cookieSenhaConfere);
    // The event's moment is now on the clock of the note's state (MS, -04:00), the offset sent apart.
    const std::string dhEvento = envios[0].Campo("dhEvento");
    EXPECT_TRUE(NoRelogioDoEstado(QString::fromStdString(dhEvento), -4)) << dhEvento;
    // The arquivo field repeats the other fields as name=value lines, each ended by CR LF. In the
    // text, "Correção" goes out with a plain c but keeps its ã as the bytes C3 A3, and the line
    // break between "peso" and "Item 2" becomes two spaces, which keeps the correction on one
    // line.
    const std::string arquivo = "DOCUMENTO=CCE\r\nchavenota=" + kChave.toStdString() +
                                "\r\ndhEvento=" + dhEvento +
                                "\r\norgao=50\r\nSeqEvento=3\r\ncorrecao=Correc" + std::string("\xC3\xA3") +
                                "o do peso  Item 2\r\n"
                                "lote=0\r\nfuso=-04:00\r\n";
    // Compared as an ordered list of pairs, so a field that is missing, added, repeated or moved
    // fails the test, not just a wrong value.
    const std::vector<std::pair<std::string, std::string>> esperado = {
        {"DOCUMENTO", "CCE"},   {"chavenota", kChave.toStdString()},
        {"dhEvento", dhEvento}, {"orgao", "50"},
        {"SeqEvento", "3"},     {"correcao", "Correc\xC3\xA3o do peso  Item 2"},
        {"lote", "0"},          {"fuso", "-04:00"},
        {"arquivo", arquivo}};
    EXPECT_EQ(envios[0].formulario, esperado);
    // Stored as typed with the protocol of the reply, committed.
    conexao->rollback();
    // The rollback just before drops whatever was left uncommitted, so a count of 3 means the new
    // letter was committed beside the two from the set-up.
    EXPECT_EQ(Cartas(9001), 3);
    // The row keeps the clerk's text with its cedilla and a CR LF line break. The cleaning seen in
    // the request applies to what is sent, not to what is stored.
    EXPECT_EQ(Valor("SELECT TEXTO_CORRECAO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE SEQUENCIAL_EVENTO = 3").toString(),
              QStringLiteral("Correção do peso\r\nItem 2"));
    // Looked up by sequence because the protocol is not unique here: letter 1 of the set-up was
    // given this same number.
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE SEQUENCIAL_EVENTO = 3").toString(),
              QStringLiteral("135260000000001"));
    EXPECT_EQ(Valor("SELECT USUARIO_ULTIMO_EMAIL FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE SEQUENCIAL_EVENTO = 3").toString(),
              QStringLiteral("FATURISTA"));
    EXPECT_FALSE(Data_Base().InTransaction());
    // One e-mail per invoicing address, its lines decoded twice.
    const auto emails = Pedidos("/ManagerAPIWeb/nfe/email");
    // The two 'FA' addresses get one message each, in key order. The 'CO' address gets none.
    ASSERT_EQ(emails.size(), 2u);
    EXPECT_EQ(emails[0].Campo("EmailDestinatario"), "fiscal@mercadobom.com.br");
    EXPECT_EQ(emails[1].Campo("EmailDestinatario"), "compras@mercadobom.com.br");
    EXPECT_EQ(emails[1].Campo("ChaveNota"), kChave.toStdString());
    EXPECT_EQ(QString::fromStdString(emails[1].Campo("Texto")),
              QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica"));
    EXPECT_EQ(emails[1].Campo("AnexaPDF"), "1");
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Carta de Correção enviada com sucesso! "));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    EXPECT_EQ(quantidade, 3);
}

// Whatever the machine's zone, the letter's event moment is now on the clock of the issuer's state (MS
// -04:00, SP -03:00) with that offset sent apart, and the row keeps the authority's registration moment
// from the answer, on that clock.
TEST_F(CartaCorrecaoManager, TheLettersMomentsAreOnTheClockOfTheIssuersStateInAnyMachineZone) {
    const QString kChaveSP = QStringLiteral("35260311222333000181550010000091031000091030");
    // Removed first so that the insert works whether or not the base data already has this state,
    // and with this offset in either case.
    Sql("DELETE FROM VELDA_MAT.ESTADO WHERE UF = 'SP'");
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ, FUSO_HORARIO) VALUES ('SP', 'SAO "
        "PAULO', 35, "
        "'-03:00')");
    Sql(QStringLiteral(
            "UPDATE VELDA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1', UF = 35 WHERE ID_NOTA_FISCAL = 9002")
            .arg(kChaveSP));
    conexao->commit();
    services::EdocManagerServer::Documento d;
    d.campos = {{QStringLiteral("chave"), kChaveSP},
                {QStringLiteral("nprotenvio"), QStringLiteral("135260000012346")},
                {QStringLiteral("situacao"), QStringLiteral("AUTORIZADA")}};
    manager.AdicionaDocumento(QStringLiteral("nfe"), d);
    // One letter to send: the note, the offset expected in the request, the authority's answer and
    // the moment the row should hold after conversion.
    struct Caso {
        int nota;
        QString chave;
        int horas;  // the state's offset
        const char* fuso;
        const char* registrada;  // the answer's dhRegEvento, in the authority's offset
        const char* guardada;    // the row's DATA_REGISTRO_EVENTO
    };
    // 10:30:35 at -03:00 is 13:30:35 UTC, which is 09:30:35 on the MS clock and stays 10:30:35 on
    // the SP clock. The third case answers in the state's own offset, so nothing may shift. Note
    // 9001 appears twice and simply gains another letter.
    const Caso casos[] = {
        {9001, kChave, -4, "-04:00", "2026-12-31T10:30:35-03:00", "31/12/2026 09:30:35"},
        {9002, kChaveSP, -3, "-03:00", "2026-12-31T10:30:35-03:00", "31/12/2026 10:30:35"},
        {9001, kChave, -4, "-04:00", "2026-12-31T09:31:02-04:00", "31/12/2026 09:31:02"},
    };
    // Runs on across zones and cases, so each pass has its own protocol, 13526000000901 for the
    // first. The row is found by that protocol, and a repeat would bring up an earlier pass's
    // letter.
    int sequencia = 0;
    for (const char* zona : rtl::testing::kZonasDeTeste) {
        // Declared inside the loop so that one zone's object ends before the next zone's begins,
        // while the three cases share it.
        rtl::testing::ZonaDaMaquina maquina(zona);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(zona) + " " + c.registrada);
            ++sequencia;
            // The answer is status, protocol, text and registration moment, split by the '|' that
            // the set-up stores as EDOC_DELIMITADOR.
            manager.SetRespostaCCe(
                c.chave, {QStringLiteral("AUTORIZADA|13526000000%1|Evento registrado e vinculado a NF-e|%2")
                              .arg(900 + sequencia)
                              .arg(QLatin1String(c.registrada))});
            // Requests pile up over the passes, so the check is for exactly one more than before,
            // and back() is then this pass's send.
            const std::size_t antes = Pedidos("/ManagerAPIWeb/nfe/envia").size();
            Abre(c.nota,
                 [&](TF_CartaCorrecaoEletronica& t) { NovaCarta(t, QStringLiteral("Correção do peso")); });
            const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
            ASSERT_EQ(envios.size(), antes + 1);
            const std::string dhEvento = envios.back().Campo("dhEvento");
            EXPECT_TRUE(NoRelogioDoEstado(QString::fromStdString(dhEvento), c.horas)) << dhEvento;
            EXPECT_EQ(envios.back().Campo("fuso"), c.fuso);
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT TO_CHAR(DATA_REGISTRO_EVENTO, 'DD/MM/YYYY HH24:MI:SS') FROM "
                                     "VELDA_NFE.NOTA_FISCAL_CCE WHERE NUMERO_PROTOCOLO = '13526000000%1'")
                          .arg(900 + sequencia))
                    .toString(),
                QLatin1String(c.guardada));
        }
    }
}

// The letter screen whose send lets another clerk's session read the note's next sequence while the
// authority answers.
class CartaEnquantoEnvia : public TF_CartaCorrecaoEletronica {
  public:
    // The SemCriar tag puts off building the form until the body calls Create(). By then durante_
    // is initialised and virtual calls reach this class, neither of which holds while the base
    // constructor is running.
    CartaEnquantoEnvia(ui::Component* owner, std::function<void()> durante)
        : TF_CartaCorrecaoEletronica(owner, QStringLiteral("F_CartaCorrecaoEletronica"), SemCriar{}),
          durante_(std::move(durante)) {
        Create();
    }

  protected:
    // Sits at the point between storing and sending: the hook sees the database as another clerk
    // would while the request is on its way, and the real send follows unchanged.
    QString transmitirCCe(const QString& texto) override {
        durante_();
        return TF_CartaCorrecaoEletronica::transmitirCCe(texto);
    }

  private:
    std::function<void()> durante_;
};

// The sequence is drawn and the letter's row committed before the send: another clerk's letter of the
// same note, drawn while the authority answers, takes the next sequence; a refused letter gives its
// sequence back.
TEST_F(CartaCorrecaoManager, TheSequenceIsTakenBeforeTheSendSoAnotherClerksLetterTakesTheNext) {
    // A separate session sees committed rows only, so whatever it reads during the send has
    // already been committed by the screen.
    auto outra = conexao->openSecond();
    const QString proxima = QStringLiteral(
        "SELECT NVL(MAX(SEQUENCIAL_EVENTO), 0) + 1 FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9001");
    QList<int> lidas;
    // Starts true so that the final false proves the hook ran. Each send overwrites it, so it ends
    // with the second send's state.
    bool emTransacao = true;
    auto* f = new CartaEnquantoEnvia(&ui::Application::Instance(), [&] {
        lidas << outra->selectValue(proxima).toInt();
        emTransacao = Data_Base().InTransaction();
    });
    f->TempoLimiteMs = 300;
    // Registered under the base screen's name, which the derived screen passes to its
    // constructor's form as well in effect: the handler is the same one Abre would use.
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [&](ui::Form& form) {
        NovaCarta(static_cast<TF_CartaCorrecaoEletronica&>(form), QStringLiteral("Correção do peso"));
        // Set between the two letters, so the first gets the manager's ordinary acceptance and
        // only the second is refused.
        manager.SetRespostaCCe(kChave, {QStringLiteral("REJEITADA|x|573|Duplicidade de evento")});
        NovaCarta(static_cast<TF_CartaCorrecaoEletronica&>(form), QStringLiteral("Outra correção"));
        return int(ui::mrCancel);
    });
    f->gerenciarCCE(9001, quantidade);
    f->Free();
    // Letters 1 and 2 stand: the first send holds 3, the second (refused) 4, given back.
    EXPECT_EQ(lidas, (QList<int>{4, 5}));
    EXPECT_FALSE(emTransacao);
    const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
    ASSERT_EQ(envios.size(), 2u);
    EXPECT_EQ(envios[0].Campo("SeqEvento"), "3");
    EXPECT_EQ(envios[1].Campo("SeqEvento"), "4");
    conexao->rollback();
    EXPECT_EQ(Cartas(9001), 3);
    // Back to 4 after the refusal: the row that held sequence 4 is gone for other sessions too, so
    // the next letter leaves no gap.
    EXPECT_EQ(outra->selectValue(proxima).toInt(), 4);
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(CartaCorrecaoManager, TheSentTextIsCleanedAndAFormCharacterCannotAddFields) {
    Abre(9002, [&](TF_CartaCorrecaoEletronica& t) {
        // The apostrophe, the backslash and the tab are dropped, so "d'água\", tab, "10" arrives
        // as "dágua10". The ampersand stays in the text and must be encoded, or "lote=9" would
        // reach the manager as a field of its own.
        NovaCarta(t, QStringLiteral("Peso d'água\\\t10&lote=9 <ok>"));
    });
    const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(QString::fromStdString(envios[0].Campo("correcao")), QStringLiteral("Peso dágua10&lote=9 <ok>"));
    EXPECT_EQ(envios[0].Campo("lote"), "0");
    EXPECT_EQ(envios[0].Campo("SeqEvento"), "1");
    // The same nine fields as an ordinary letter. Counting them catches a second lote that reading
    // the field by name might hide.
    EXPECT_EQ(envios[0].formulario.size(), 9u);
}

TEST_F(CartaCorrecaoManager, ARefusedLetterStoresNothingAndTheRetryCarriesTheSameSequence) {
    // Two answers, one for each of the two sends below.
    manager.SetRespostaCCe(kChave2, {QStringLiteral("REJEITADA|x|573|Duplicidade de evento"),
                                     QStringLiteral("REJEITADA|x|573|Duplicidade de evento")});
    QStringList log;
    Abre(9002, [&](TF_CartaCorrecaoEletronica& t) {
        NovaCarta(t, QStringLiteral("Correção"), [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
            log = d.logProgresso->LineList();
            // After a refusal the entry must let the clerk send again without reopening it.
            EXPECT_TRUE(d.B_Grava->Enabled());
        });
        NovaCarta(t, QStringLiteral("Correção"));
    });
    EXPECT_EQ(Cartas(9002), 0);
    EXPECT_FALSE(Data_Base().InTransaction());
    const QString parada = QStringLiteral("    > 573\r\n    > \r\rFalha no envio, CCe não registrada.");
    EXPECT_TRUE(log.join(QStringLiteral("\n")).contains(QStringLiteral("    > 573"))) << log.join('\n').toStdString();
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em vermelho no "
                             "campo \"Progresso da Operação\" !"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
    ASSERT_EQ(envios.size(), 2u);
    // Both sends carry 1 because the first refusal gave its sequence back. Without that, the
    // second would go out as 2.
    EXPECT_EQ(envios[0].Campo("SeqEvento"), "1");
    EXPECT_EQ(envios[1].Campo("SeqEvento"), "1");
    EXPECT_EQ(quantidade, 0);
    (void)parada;
}

TEST_F(CartaCorrecaoManager, ConsultFailuresAndADroppedSendStoreNothing) {
    // An empty mensagem selects the other check: the dialog is then compared by its opening words
    // alone and the log is not looked at.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
        QString logVermelho;
    };
    const Caso casos[] = {
        {"nothing found", [&] { manager.RespondeCaminho("/ManagerAPIWeb/nfe/consulta", "Nenhum registro encontrado"); },
         QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em vermelho no "
                        "campo \"Progresso da Operação\" !"),
         QStringLiteral("Nenhum registro encontrado.")},
        {"dropped send", [&] { manager.NaoRespondeCaminho("/ManagerAPIWeb/nfe/envia"); }, QString(), QString()},
    };
    for (const Caso& c : casos) {
        // Canned answers stay until cleared. The dropped send needs the consult to work again
        // after the first case has replaced its answer, so both paths are cleared before each
        // case.
        manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfe/consulta");
        manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfe/envia");
        c.prepara();
        dialogs.ClearCalls();
        QStringList log;
        Abre(9002, [&](TF_CartaCorrecaoEletronica& t) {
            NovaCarta(t, QStringLiteral("Texto"), [&](TF_CartaCorrecaoEletronicaDetalhe& d) { log = d.logProgresso->LineList(); });
        });
        // For the dropped send this means the row committed before the request was removed
        // afterwards, as no answer ever confirmed the letter.
        EXPECT_EQ(Cartas(9002), 0) << c.nome;
        ASSERT_NE(dialogs.LastMessage(), nullptr) << c.nome;
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs.LastMessage()->text, c.mensagem) << c.nome;
            // value() gives an empty string when the log has no lines, so an empty log fails the
            // comparison instead of indexing out of range.
            EXPECT_EQ(log.value(log.size() - 1), c.logVermelho) << c.nome;
        } else {
            EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(QStringLiteral("Problemas ao enviar CCe!\r\n")))
                << dialogs.LastMessage()->text.toStdString();
        }
    }
}

TEST_F(CartaCorrecaoManager, AFailingEmailKeepsTheLetterAndTheEntryWarns) {
    // The error answer has three parts split by '|'. The last one is the reason, and the warning
    // below must end with it.
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/email", "EXCEPTION|EspdManException|Falha no servidor de email");
    Abre(9002, [&](TF_CartaCorrecaoEletronica& t) { NovaCarta(t, QStringLiteral("Texto")); });
    conexao->rollback();
    EXPECT_EQ(Cartas(9002), 1);
    // The letter stays stored and the entry warns, once: the letter's protocol and the e-mail's reason.
    const QStringList textos = dialogs.Texts();
    // One dialog in all: the success with its protocol and the e-mail's failure share a message,
    // so the clerk is not left thinking the letter itself failed.
    ASSERT_EQ(textos.size(), 1) << textos.join('|').toStdString();
    EXPECT_EQ(textos[0],
              QStringLiteral("Carta de Correção enviada com sucesso! \rProtocolo: ") +
                  Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9002").toString() +
                  QStringLiteral("\rATENÇÃO: Ocorreu um erro de envio de e-mail do xml ao destinatário. Por favor execute o "
                                 "reenvio de e-mail manualmente na tela anterior.\rMotivo: Falha no servidor de email"));
}

TEST_F(CartaCorrecaoManager, ResendAsksNamesTheLastAddressAndStampsTheRow) {
    Abre(9001, [&](TF_CartaCorrecaoEletronica& t) {
        // Letter 2 has no e-mail stamp from the set-up, so the stamp read further down can only
        // come from this re-send.
        ASSERT_TRUE(t.MainTable->Locate(QStringLiteral("ID_NOTA_FISCAL_CCE"), 2));
        // Queued before the click, since the question is asked and answered inside it.
        dialogs.Answer(ui::IDYES);
        ui::testing::UserClick(*t.B_Pesquisa_Principal);
    });
    // The question is not the last dialog, because the result follows it, so the whole list is
    // searched.
    const auto calls = dialogs.Calls();
    bool pergunta = false;
    for (const auto& c : calls)
        if (c.text == QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?") && c.caption == QStringLiteral("Atenção"))
            pergunta = true;
    EXPECT_TRUE(pergunta);
    // Both invoicing addresses exist, but the message names just the last one.
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da NFe!\rEnviada "
                             "para: compras@mercadobom.com.br"));
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT USUARIO_ULTIMO_EMAIL FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = 2").toString(),
              QStringLiteral("FATURISTA"));
    // Exactly kMomento, which shows that the stamp comes from the database server's clock and not
    // from the machine's.
    EXPECT_EQ(Valor("SELECT TO_CHAR(DATA_ULTIMO_EMAIL, 'YYYY-MM-DD HH24:MI:SS') FROM VELDA_NFE.NOTA_FISCAL_CCE "
                    "WHERE ID_NOTA_FISCAL_CCE = 2").toString(),
              QStringLiteral("2024-03-05 14:07:09"));

    // Without invoicing addresses.
    Sql("DELETE FROM VELDA_VEN.ENTIDADE_EMAIL");
    conexao->commit();
    Abre(9001, [&](TF_CartaCorrecaoEletronica& t) {
        dialogs.Answer(ui::IDYES);
        ui::testing::UserClick(*t.B_Pesquisa_Principal);
    });
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Problemas ao reenviar e-mail!\rNão Existe Emails Cadastrados para o Destinatário."));
}

TEST_F(CartaCorrecaoManager, PreviewOpensOnlyADownloadedPdf) {
    QStringList abertos;
    // Collects the paths that would be opened, so no viewer starts. The lambda holds a local by
    // reference, which is why it is removed at the end of the test.
    AbridorArquivo = [&](const QString& c) { abertos << c; };
    Abre(9001, [&](TF_CartaCorrecaoEletronica& t) {
        // Before any letter the manager has nothing to print: nothing opens.
        EXPECT_ANY_THROW(t.B_FiltroClick(*t.B_Filtro));
        EXPECT_TRUE(abertos.isEmpty());
        // The clerk writes and sends a letter, then previews it: the manager's print of that letter.
        NovaCarta(t, QStringLiteral("Onde se lê volumes 10, leia-se volumes 12"));
        ui::testing::UserClick(*t.B_Filtro);
        ASSERT_EQ(abertos.size(), 1);
        QFile f(abertos[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
        EXPECT_EQ(QFileInfo(abertos[0]).fileName(), kChave + QStringLiteral(".pdf"));
        const QString texto = TextoPdf(abertos[0]);
        // The letter as it was sent: its sequence, its moment on the clock of the note's state (MS) and the
        // note's authority.
        const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
        ASSERT_EQ(envios.size(), 1u);
        const QString sequencia = QString::fromStdString(envios[0].Campo("SeqEvento"));
        const QString dh = QString::fromStdString(envios[0].Campo("dhEvento"));
        ASSERT_TRUE(NoRelogioDoEstado(dh, -4)) << dh.toStdString();
        // Turns the sent moment into the printed form by position: "2026-03-05T14:07:09" becomes
        // "05/03/2026 14:07:09".
        const QString momento = dh.mid(8, 2) + "/" + dh.mid(5, 2) + "/" + dh.left(4) + " " + dh.mid(11, 8);
        // simplified() folds line breaks and repeated spaces into one space, so a phrase that
        // wraps in the PDF still matches. For note 9001's new letter the third fragment reads "3",
        // the moment and then "50", and the key is printed in groups of four digits.
        for (const QString& trecho :
             {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"),
              QStringLiteral("Onde se lê volumes 10, leia-se volumes 12"),
              QStringLiteral("110110 - Carta de Correção %1 %2 50").arg(sequencia, momento),
              QStringLiteral("5026 0311 2223 3300 0181 5500 1000 0091 0110 0009 1010")})
            EXPECT_TRUE(texto.simplified().contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
        // An address that is not http(s), and a download that is not a PDF, open nothing.
        for (const QString& link : {QStringLiteral("file:///etc/passwd"),
                                    QStringLiteral("http://127.0.0.1:%1/ManagerAPIWeb/nfe/status").arg(manager.Porta())}) {
            manager.SetLinkImpressao(kChave, link);
            EXPECT_ANY_THROW(t.B_FiltroClick(*t.B_Filtro)) << link.toStdString();
        }
    });
    // Still the single file from the good preview: neither the early attempt nor the two bad links
    // opened anything.
    EXPECT_EQ(abertos.size(), 1);
    const auto pedidos = Pedidos("/ManagerAPIWeb/nfe/imprime");
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos[0].target, "/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=" + kChave.toStdString() +
                                     "&url=1&ModoImpressao=PDF");
    AbridorArquivo = nullptr;
}

TEST_F(CartaCorrecaoManager, ThePrintScreenChoosesThePreferredPrinterAndChecksTheReply) {
    // The preference is reached in steps: the session's user name finds the employee, whose
    // ID_ENTIDADE 77 finds the preferences row with printer B.
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (77, 'Faturista', 'FATURISTA', 77)");
    Sql("INSERT INTO VELDA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE) "
        "VALUES (1, 1, 'B', 77)");
    // The doubled separator leaves an empty entry, which must not show in the list: 'A;;B' gives
    // two items, and B is at index 1.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'A;;B' WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    Abre(9001, [&](TF_CartaCorrecaoEletronica& t) {
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& form) {
            auto& p = static_cast<TF_CartaCorrecaoEletronicaImpressao&>(form);
            EXPECT_TRUE(p.CheckUtilizaImpressaoEdoc->Checked());
            EXPECT_EQ(p.ComboBoxImpressoras->Items(), (QStringList{"A", "B"}));
            EXPECT_EQ(p.ComboBoxImpressoras->ItemIndex(), 1);
            SalvaPng(p, QStringLiteral("TF_CartaCorrecaoEletronicaImpressao.png"));
            ui::testing::ExpectCleanLayout(p);
            ui::testing::UserClick(*p.B_Print);
            EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Documento impresso na impressora padrão!"));
            // Picking the first item sends an empty Impressora instead of its text, as the second
            // request below shows.
            ui::testing::UserSelectItem(*p.ComboBoxImpressoras, 0);
            ui::testing::UserClick(*p.B_Print);
            // A refusal raises its message and claims nothing.
            manager.RespondeCaminho("/ManagerAPIWeb/nfe/imprime", "EXCEPTION|EspdManException|Impressora offline");
            // Cleared so that the successful prints' messages are not taken for a claim made by
            // the refused one.
            dialogs.ClearCalls();
            EXPECT_ANY_THROW(p.B_PrintClick(*p.B_Print));
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t.B_Print);
    });
    const auto pedidos = Pedidos("/ManagerAPIWeb/nfe/imprime");
    // The two prints and the refused one: the refusal comes from the manager's answer, so its
    // request was still sent.
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].target, "/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=" + kChave.toStdString() +
                                     "&Impressora=B&ModoImpressao=Impressora&quantidade=1&Url=0");
    EXPECT_EQ(pedidos[1].target, "/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=" + kChave.toStdString() +
                                     "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0");
}

// The letter's send with the database failing at each statement and commit of it: a failure before the
// commit leaves no letter, one after it keeps the committed letter without its e-mail stamp, a failed
// protocol update is logged and the letter is stored without it, as the send goes on; the screen shows the
// error in its progress log and the clerk's next letter goes through.
class CartaCorrecaoManagerFalhas : public CartaCorrecaoManager {
  protected:
    // Note 101 chosen on the register, its letters opened with "&Carta Correção", a new letter typed and
    // sent with "&OK".
    QStringList Envia(const std::function<void()>& arm, const std::function<void()>& disarm) {
        // Each run starts from a newly built register, so nothing loaded or left open by the run
        // before can affect the next failure.
        if (tela) tela->Free();
        tela = nullptr;
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        QStringList log;
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmitidas});
        Clica(1);
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [&](ui::Form& lista) {
            auto& l = static_cast<TF_CartaCorrecaoEletronica&>(lista);
            l.TempoLimiteMs = 300;
            dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& form) {
                auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(form);
                ui::testing::UserFocus(*d.cxMemoTextoCorrecao);
                d.cxMemoTextoCorrecao->SetText(QStringLiteral("Correção do peso"));
                // Failures are armed for the click on B_Grava alone. Opening the register and the
                // two screens runs statements too, and those must not be the ones that fail.
                arm();
                ui::testing::UserClick(*d.B_Grava);
                // Disarmed before the screens close and the register reloads, so that those steps
                // and the count below work normally.
                disarm();
                log = d.logProgresso->LineList();
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*l.B_Novo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t.btnCartaCorrecao);
        // The register shows the note's letters as stored, whatever failed on the way.
        EXPECT_EQ(Coluna("CCE")->AsInteger(), Cartas(9001)) << dialogs.Texts().join(u'\n').toStdString();
        // Dialogs and log are returned together because a failure may be reported in either.
        return dialogs.Texts() + log;
    }
};

TEST_F(CartaCorrecaoManagerFalhas, SendingALetterLeavesWhatItCommittedAtEveryFailure) {
    const QString protocolo = QStringLiteral("135260000000042");
    // The answer names the authority's registration moment, which the letter keeps.
    manager.SetRespostaCCe(
        kChave,
        {QStringLiteral("AUTORIZADA|%1|Evento registrado e vinculado a NF-e|2024-03-05T14:07:11-04:00").arg(protocolo)});
    data::testing::SaveUnderFailure s;
    s.name = "sending a correction letter";
    s.connection = conexao.get();
    s.tables = {"VELDA_NFE.NOTA_FISCAL_CCE"};
    // The letter's key is drawn from its sequence: a failed send uses one up.
    s.ignored = {"VELDA_NFE.NOTA_FISCAL_CCE.ID_NOTA_FISCAL_CCE"};
    s.prepare = [] {};
    // Envia does its own set-up on every run, which is why prepare has nothing to do.
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) { return Envia(arm, disarm); };
    // The protocol's update failing: the letter 3 is committed and e-mailed without it.
    s.goesOnPast = [&protocolo](const QStringList& limpo) {
        QStringList semProtocolo;
        for (QString r : limpo) {
            // The separators on both sides make the match exact, so a sequence such as 30 or 13
            // would not be taken for 3.
            if (r.contains(QStringLiteral("; SEQUENCIAL_EVENTO=3;")))
                r.replace(QStringLiteral("NUMERO_PROTOCOLO=") + protocolo, QStringLiteral("NUMERO_PROTOCOLO=<null>"));
            semProtocolo << r;
        }
        return std::vector<QStringList>{semProtocolo};
    };
    // The letter's key: any failure of the sequence is shown in the shared routine's one message.
    s.errorTexts = {QStringLiteral("Sequence velda_nfe.sq_nota_fiscal_cce não existe!")};
    s.sample = 4;
    EXPECT_GE(data::testing::RunFailureTable(s), 4);
}

// The letter sent, then printed: on the manager's printer the letter's print is what the printer (its
// folder) gets, not the note's DANFE; printed here, the PDF the manager links goes to the host's print
// output folder (--print-to) and to no printer.
TEST_F(CartaCorrecaoManager, TheLetterPrintReachesTheManagersPrinterOrThePrintOutputFolder) {
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (77, 'Faturista', 'FATURISTA', 77)");
    Sql("INSERT INTO VELDA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE) "
        "VALUES (1, 1, 'B', 77)");
    Sql("UPDATE VELDA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'A;B' WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    QTemporaryDir impressora, saida;
    manager.SetPastaImpressao(impressora.path());
    QStringList impressos;
    // Must stay unused: the test expects this list to be empty after both prints.
    ImpressorArquivo = [&](const QString& c) { impressos << c; };
    Abre(9001, [&](TF_CartaCorrecaoEletronica& t) {
        NovaCarta(t, QStringLiteral("Onde se lê volumes 10, leia-se volumes 12"));
        // Counts the openings of the print screen. The handler serves both, and the number tells
        // which one it is in.
        int vez = 0;
        dialogs.OnEveryModal(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& form) {
            auto& p = static_cast<TF_CartaCorrecaoEletronicaImpressao&>(form);
            // First on the manager's printer B, then as a PDF printed here.
            if (vez++ == 1) ui::testing::UserClick(*p.CheckUtilizaImpressaoEdoc);
            // Clears the messages of the letter's send or of the first print, so the list compared
            // below holds this print's message alone.
            dialogs.ClearCalls();
            ui::testing::UserClick(*p.B_Print);
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Documento impresso na impressora padrão!")});
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t.B_Print);
        // Set between the two clicks, so the first print cannot land in this folder. One file in
        // each folder then shows which way each print went.
        textprint::DefinePastaSaida(saida.path());
        ui::testing::UserClick(*t.B_Print);
        textprint::DefinePastaSaida(QString());
    });
    ImpressorArquivo = nullptr;
    EXPECT_TRUE(impressos.isEmpty());
    const QStringList naImpressora = QDir(impressora.path()).entryList(QDir::Files);
    // Comparing the whole listing proves there is one file and no second document beside it. The
    // two ways name their files differently: a CCe_ prefix here, a -0001 suffix in the output
    // folder.
    ASSERT_EQ(naImpressora, QStringList{QStringLiteral("CCe_") + kChave + QStringLiteral(".pdf")});
    const QStringList naSaida = QDir(saida.path()).entryList(QDir::Files);
    ASSERT_EQ(naSaida, QStringList{kChave + QStringLiteral("-0001.pdf")});
    // Both files are read for the letter's title and its text, since a right file name alone would
    // not show that the letter was printed and not the note.
    for (const QString& pdf : {QDir(impressora.path()).filePath(naImpressora[0]), QDir(saida.path()).filePath(naSaida[0])}) {
        const QString texto = TextoPdf(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Onde se lê volumes 10, leia-se volumes 12"))) << texto.toStdString();
    }
}
