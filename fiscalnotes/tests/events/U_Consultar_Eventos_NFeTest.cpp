// The NF-e event query: the event kinds, the authority's event reply, the fetch from the document
// manager (stored once, a malformed line keeps nothing), its refusals, the marks and the XML export.

#include <QFile>
#include <QTemporaryDir>
#include <tuple>

#include "core/U_Arquivos.h"
#include "edoc/tests/PastasTeste.h"
#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/data/Query.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/SefazServer.h"

namespace {

// Digits 7 to 20 are 11222333000181, the same CNPJ that SetUp logs in with and stores, with
// punctuation, in company 1. A change to one of the three places has to be made in the others too.
const QString kChave = QStringLiteral("50260311222333000181550010000091011000091010");
// Shared by the server's expected login and the company's parameter row; the two must match for
// cookieSenhaConfere to come out true.
const QString kSenha = QStringLiteral("s3gr3do-xml");

// handle|datahoraevento|tipo|protocolo|situacao|motivo|xmldestinatario
QString Evento(const QString& handle, const QString& protocolo, const QString& tipo = QStringLiteral("Carta de Correção"),
               const QString& xml = QStringLiteral("<procEventoNFe><nProt>P</nProt></procEventoNFe>")) {
    // The seven fields are joined as they come, with no escaping, so a handle, kind or protocol
    // holding "|" would shift the fields behind it. An empty protocolo still leaves its place,
    // giving "...|Cancelamento||135|...". The XML travels inside CDATA so that its own tags stay
    // plain text of the last field.
    return handle + "|2024-03-05 14:07:09|" + tipo + "|" + protocolo + "|135|Evento registrado e vinculado a NF-e|<![CDATA[" +
           xml + "]]>";
}

}  // namespace

// An unknown numeric code and a text that is no number are told apart: 210200 gives an empty
// description, while "abc" raises. Callers may therefore show a blank kind for events outside the
// three without handling an error.
TEST(EventosNFe, DescricaoTipoEventoNamesTheThreeKindsAndNothingElse) {
    const std::pair<const char*, const char*> casos[] = {
        {"110110", "Carta de Correção"}, {"110111", "Cancelamento"}, {"110112", "Encerramento"}, {"210200", ""}};
    // The code is plain ASCII, but the description has accents, and so it is decoded as UTF-8
    // before the comparison.
    for (const auto& [codigo, descricao] : casos)
        EXPECT_EQ(DescricaoTipoEvento(QLatin1String(codigo)), QString::fromUtf8(descricao)) << codigo;
    EXPECT_THROW(DescricaoTipoEvento(QStringLiteral("abc")), rtl::Exception);
}

// Reads one reply that carries events in both shapes, one wrapped in procEventoNFe and one as a
// bare retEvento. The wrapped event has a retEvento of its own inside, so a reader that collected
// retEvento at every depth and the wrappers as well would count three instead of two.
TEST(EventosNFe, TheSituationReplyGivesItsEventsAndStatus656Raises) {
    // The outer cStat 100 speaks for the note and must not end up in an event, whose own status is
    // the 135 inside infEvento. The second event has no xEvento, so its description cannot come
    // from the reply.
    const QString xml = QStringLiteral(
        "<retConsSitNFe><cStat>100</cStat><protNFe/>"
        "<procEventoNFe><evento/><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado</xMotivo>"
        "<tpEvento>110110</tpEvento><xEvento>Carta</xEvento><dhRegEvento>2024-03-05T14:07:09-04:00</dhRegEvento>"
        "<nProt>150240000000011</nProt></infEvento></retEvento></procEventoNFe>"
        "<retEvento><infEvento><cStat>135</cStat><xMotivo>Ciencia</xMotivo><tpEvento>210200</tpEvento>"
        "<dhRegEvento>2024-03-06T10:00:00-04:00</dhRegEvento><nProt>150240000000012</nProt></infEvento></retEvento>"
        "</retConsSitNFe>");
    const TRetEventos r = LeRetornoEventosConsulta(xml);
    ASSERT_EQ(r.Eventos.size(), 2u);
    EXPECT_EQ(r.Eventos[0].evento, QStringLiteral("Carta de Correção"));
    EXPECT_EQ(r.Eventos[0].protocolo, QStringLiteral("150240000000011"));
    EXPECT_EQ(r.Eventos[0].situacao, QStringLiteral("135"));
    EXPECT_EQ(r.Eventos[0].retorno, QStringLiteral("Evento registrado"));
    // The moment is turned from 2024-03-05T14:07:09-04:00 into day-first text without its offset;
    // the hour stays 14.
    EXPECT_EQ(r.Eventos[0].data, QStringLiteral("05/03/2024 14:07:09"));
    // A kind outside the three is still listed: its description is empty and the raw code stays in
    // codigoEvento.
    EXPECT_EQ(r.Eventos[1].evento, QString());
    EXPECT_EQ(r.Eventos[1].codigoEvento, QStringLiteral("210200"));
    // Xml is a list of pieces; joined with nothing between them they must give the reply back
    // character for character.
    EXPECT_EQ(r.Xml.join(QString()), xml);
    // The message is part of the contract, since the form shows it to the user, and EXPECT_THROW
    // would check the type alone. FAIL returns from the test when nothing is raised.
    try {
        LeRetornoEventosConsulta(QStringLiteral("<retConsSitNFe><cStat>656</cStat></retConsSitNFe>"));
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("656 - Consumo Indevido"));
    }
    // An empty reply counts as no events and does not raise, unlike a reply with status 656.
    EXPECT_TRUE(LeRetornoEventosConsulta(QString()).Eventos.empty());
}

// Drives the real query form against a local document manager server, for note 9001 of company 1.
// Tests set the server's reply first, then open the form through Abre and click its fetch button,
// and at the end read the stored rows back from the database.
class EventosNFeManager : public NotasFiscaisTeste {
  protected:
    services::EdocManagerServer manager;
    // The path without its query string: replies are registered under it, while the requests
    // recorded by the server show the whole target.
    QString caminhoEventos = QStringLiteral("/ManagerAPIWeb/nfe/consulta");

    // The order matters: the base fixture comes first, and the server has to be running before its
    // port is written into the parameters. The closing commit keeps this setup through the
    // rollbacks on conexao that the tests do before reading back.
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        manager.SetLogin(QStringLiteral("11222333000181"), QStringLiteral("GRUPO-XML"), QStringLiteral("xml"), kSenha);
        manager.Start();
        // Stored with punctuation on purpose: the login cookie is expected to carry the bare
        // digits 11222333000181.
        Sql("UPDATE VELDA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1");
        // EDOC_DELIMITADOR is the "|" that Evento puts between the fields; if the two differ, no
        // reply can be split.
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = %1, XML_GRUPO = 'GRUPO-XML', "
                           "XML_USUARIO = 'xml', XML_SENHA = '%2', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1")
                .arg(manager.Porta())
                .arg(kSenha));
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1', TIPO_DOCUMENTO = 1, "
                           "NUMERO_DOCUMENTO = 101, NOME_DEST = 'MERCADO BOM LTDA' WHERE ID_NOTA_FISCAL = 9001")
                .arg(kChave));
        // The session's company is another one: the note's company logs in.
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(2); END;");
        conexao->commit();
    }
    void TearDown() override {
        manager.Stop();
        // The hook is global and outlives the test, while the export test stores a lambda in it
        // that holds a local list by reference. Left in place, it would point at a dead variable.
        AbridorArquivo = nullptr;
        NotasFiscaisTeste::TearDown();
    }
    // The query of note 9001 as the browse opens it; acao runs while it is shown.
    void Abre(const std::function<void(TF_Consultar_Eventos_NFe&)>& acao) {
        auto* f = new TF_Consultar_Eventos_NFe(&ui::Application::Instance());
        f->TempoLimiteMs = 300;
        // The handler has to be registered before ConsultaEventosNFe, which shows the form modally
        // and comes back once it is closed. Inside it acao plays the user, and the mrCancel
        // returned afterwards closes the form.
        dialogs.OnModal(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& form) {
            acao(static_cast<TF_Consultar_Eventos_NFe&>(form));
            return int(ui::mrCancel);
        });
        f->ConsultaEventosNFe(9001);
        f->Free();
    }
    // Counts the rows in the table rather than in the form's Q_Eventos, so it still works after
    // the form is freed.
    int Eventos() { return Valor("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 9001").toInt(); }
};

// The row keeps the event's registration date and time, on the clock of the note's state (MS, -04:00):
// a moment the service gives with another offset is the same instant on that clock; the machine's zone
// plays no part.
TEST_F(EventosNFeManager, TheEventRowKeepsTheRegistrationsDateAndTimeOnTheClockOfTheNotesState) {
    // Pairs the text sent by the service with the text expected from the column, so that the
    // offset arithmetic can be read off the table.
    struct Caso {
        const char* dado;      // field 2 of the service's line
        const char* guardado;  // DATA_HORA
    };
    // A text without offset is taken as already on the note's clock. With one, it is moved to
    // -04:00: 10:30:35-03:00 is 13:30:35 UTC and so 09:30:35. The third case crosses the year:
    // 00:15 on 1 January at -03:00 is 23:15 on 31 December.
    const Caso casos[] = {
        {"2026-12-31 10:30:35", "31/12/2026 10:30:35"},
        {"2026-12-31T10:30:35-03:00", "31/12/2026 09:30:35"},
        {"2027-01-01T00:15:00-03:00", "31/12/2026 23:15:00"},
        {"2026-12-31T09:30:35-04:00", "31/12/2026 09:30:35"},
    };
    // Events are stored once, and the rows of earlier cases stay in the note. A new handle, and
    // with it a new protocol, per case makes sure that a row is really added and that the query
    // below finds it.
    int handle = 700;
    for (const char* zona : rtl::testing::kZonasDeTeste) {
        // Stands for one pass of the outer loop, so the four cases run under the same machine zone
        // and must give the same rows in each zone.
        rtl::testing::ZonaDaMaquina maquina(zona);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(zona) + " " + c.dado);
            ++handle;
            manager.RespondeCaminho(caminhoEventos,
                                    QString::number(handle) + "|" + c.dado + "|Cancelamento|13524000000" +
                                        QString::number(handle) +
                                        "|135|Evento registrado e vinculado a NF-e|<![CDATA[<x/>]]>");
            Abre([&](TF_Consultar_Eventos_NFe& t) { ui::testing::UserClick(*t.B_Imprime); });
            // Drops whatever is uncommitted on conexao before reading, so an event that the form
            // failed to commit there would not be found.
            conexao->rollback();
            EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(DATA_HORA, 'DD/MM/YYYY HH24:MI:SS') FROM "
                                           "VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE HANDLE_EDOC = %1")
                                .arg(handle))
                          .toString(),
                      QLatin1String(c.guardado));
        }
    }
}

// Events sit on the odd lines of the reply, and the line after each is skipped whatever it holds.
// Four lines therefore give two events, and the filler text "ignorada" must not be taken for a
// malformed event.
TEST_F(EventosNFeManager, AFourLineReplyAddsTwoEventsOnceWithTheNotesCompanyLogin) {
    manager.RespondeCaminho(caminhoEventos, Evento("501", "135240000000001") + "\r\nignorada\r\n" +
                                                Evento("502", "135240000000002", "Cancelamento") + "\r\nignorada");
    Abre([&](TF_Consultar_Eventos_NFe& t) {
        EXPECT_TRUE(t.B_Imprime->Enabled());
        ui::testing::UserClick(*t.B_Imprime);
        // One successful fetch switches the button off, so the user cannot repeat it while the
        // form stays open; a new form starts with it enabled.
        EXPECT_FALSE(t.B_Imprime->Enabled());
        EXPECT_EQ(t.Q_Eventos->RecordCount(), 2);
        SalvaPng(t, QStringLiteral("TF_Consultar_Eventos_NFe.png"));
        ui::testing::ExpectCleanLayout(t);
    });
    const auto pedidos = manager.Requisicoes();
    // Both events come from a single request. The ASSERT also guards the index below.
    ASSERT_EQ(pedidos.size(), 1u);
    // The order of Campos is the contract with the parser, since the reply has no column names. It
    // must match the order in which Evento builds a line, and the target is compared unencoded,
    // commas included.
    EXPECT_EQ(pedidos[0].target,
              "/ManagerAPIWeb/nfe/consulta?Campos=handle,datahoraevento,tipo,protocolo,situacao,motivo,xmldestinatario"
              "&Visao=TspdVWEventos&Filtro=chavenota=" + kChave.toStdString());
    // This is the note's company in bare digits, although the session stands on company 2 and the
    // table holds the punctuated form.
    EXPECT_EQ(pedidos[0].cookieCnpj, "11222333000181");
    EXPECT_EQ(pedidos[0].cookieGrupo, "GRUPO-XML");
    EXPECT_EQ(pedidos[0].cookieUsuario, "xml");
    // The server reports whether the password matched, so the test needs no copy of what was sent.
    EXPECT_TRUE(pedidos[0].cookieSenhaConfere);
    conexao->rollback();
    EXPECT_EQ(Eventos(), 2);
    // One text holds the whole row, so a value that landed in a neighbouring column shows up at
    // once. The second event is used because its kind differs from Evento's default.
    EXPECT_EQ(
        Valor("SELECT HANDLE_EDOC || '/' || TO_CHAR(DATA_HORA, 'DD/MM/YYYY HH24:MI:SS') || '/' || TIPO || "
              "'/' || "
              "PROTOCOLO || '/' || SITUACAO || '/' || MOTIVO FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE "
              "HANDLE_EDOC = 502")
            .toString(),
        QStringLiteral(
            "502/05/03/2024 14:07:09/Cancelamento/135240000000002/135/Evento registrado e vinculado a NF-e"));
    // The CDATA wrapper belongs to the transport and is gone from the stored bytes.
    EXPECT_EQ(Valor("SELECT XML FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE HANDLE_EDOC = 501").toByteArray(),
              QByteArray("<procEventoNFe><nProt>P</nProt></procEventoNFe>"));
    // A second fetch adds none.
    Abre([&](TF_Consultar_Eventos_NFe& t) { ui::testing::UserClick(*t.B_Imprime); });
    // The server still gives the same reply, so the two events arrive again and have to be
    // recognised as already stored.
    conexao->rollback();
    EXPECT_EQ(Eventos(), 2);
}

// An empty field must keep its place. If "Cancelamento||135" were split with empty parts dropped,
// 135 would slide into the protocol and the motive into the status.
TEST_F(EventosNFeManager, AnEmptyProtocolKeepsTheLaterFieldsAndAShortLineStoresNothing) {
    manager.RespondeCaminho(caminhoEventos, Evento("601", "") + "\r\n");
    Abre([&](TF_Consultar_Eventos_NFe& t) { ui::testing::UserClick(*t.B_Imprime); });
    conexao->rollback();
    // Oracle stores an empty string as NULL; NVL makes that visible as "-".
    EXPECT_EQ(Valor("SELECT NVL(PROTOCOLO, '-') || '/' || SITUACAO || '/' || MOTIVO FROM VELDA_NFE.NOTA_FISCAL_EVENTOS "
                    "WHERE HANDLE_EDOC = 601").toString(),
              QStringLiteral("-/135/Evento registrado e vinculado a NF-e"));

    // The short line is the third one, an event position, and has three fields where seven are
    // needed. The valid event 701 before it has to vanish too, because a fetch is stored whole or
    // not at all.
    manager.RespondeCaminho(caminhoEventos, Evento("701", "1") + "\r\nx\r\n702|2024-03-05|Curto");
    // Calls the fetch directly instead of clicking, so that the exception itself reaches the
    // check.
    Abre([&](TF_Consultar_Eventos_NFe& t) { EXPECT_ANY_THROW(t.LocalizarEventosManager()); });
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE HANDLE_EDOC IN (701, 702)").toInt(), 0);
    // The failure must also close the transaction it started, or the next work on this connection
    // would join it.
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(EventosNFeManager, RefusalsWarnAndStoreNothing) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString texto;
        ui::TMsgDlgType tipo;
    };
    // The cases run in order on one database, and the last removes the host for good: a case added
    // after it would get the host message whatever the server replied. An EXCEPTION reply is
    // quoted whole in the warning, while "no record" is mere information.
    const Caso casos[] = {
        {"exception", [&] { manager.RespondeCaminho(caminhoEventos, "EXCEPTION|EspdManException|Falha"); },
         QStringLiteral("Ocorreu um erro ao executar consulta: \"EXCEPTION|EspdManException|Falha\""), ui::mtWarning},
        {"nothing", [&] { manager.RespondeCaminho(caminhoEventos, "Nenhum registro encontrado"); },
         QStringLiteral("Nenhum registro encontrado."), ui::mtInformation},
        {"no host", [&] { Sql("UPDATE VELDA_NFE.PARAMETROS SET XML_HOST = NULL WHERE CODIGO_EMPRESA = 1"); },
         QStringLiteral("Atenção! Host não configurado!"), ui::mtWarning},
    };
    for (const Caso& c : casos) {
        c.prepara();
        // The host is changed by SQL, so it is committed before the form reads the parameters.
        conexao->commit();
        // Without this, a case that showed nothing would pass on the message left by the case
        // before.
        dialogs.ClearCalls();
        Abre([&](TF_Consultar_Eventos_NFe& t) {
            ui::testing::UserClick(*t.B_Imprime);
            // The button goes off after a refusal as well, not just after a fetch that found
            // events.
            EXPECT_FALSE(t.B_Imprime->Enabled()) << c.nome;
        });
        // Has to stop the test here, since the next lines dereference the pointer.
        ASSERT_NE(dialogs.LastMessage(), nullptr) << c.nome;
        EXPECT_EQ(dialogs.LastMessage()->text, c.texto) << c.nome;
        EXPECT_EQ(dialogs.LastMessage()->type, c.tipo) << c.nome;
        EXPECT_EQ(Eventos(), 0) << c.nome;
    }
}

// Three events are set up by hand: two with XML and one without. The kind becomes part of the file
// name, so a kind that looks like a path must not lead out of the chosen folder.
TEST_F(EventosNFeManager, MarkedEventsAreExportedInsideTheFolderAndTheFolderOpensOnYes) {
    // The second kind is the text "..\x", which as a path would climb one folder up on Windows.
    for (const auto& [id, tipo, xml] : {std::tuple{11, "Carta de Correção", "<a/>"}, std::tuple{12, "..\\x", "<b/>"}}) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, "
                                       "TIPO, XML) VALUES (:ID, 9001, :TIPO, :XML)"));
        q.ParamByName(QStringLiteral("ID"))->SetAsInteger(id);
        q.ParamByName(QStringLiteral("TIPO"))->SetAsString(QString::fromUtf8(tipo));
        q.ParamByName(QStringLiteral("XML"))->SetValue(QByteArray(xml));
        q.ExecSQL();
    }
    // Has no XML, so marking it must neither write an empty file nor stop the others.
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, TIPO) VALUES (13, 9001, 'Sem')");
    conexao->commit();
    QTemporaryDir pasta;
    QStringList abertos;
    // Replaces the real opening of the folder by a list of the paths asked for.
    AbridorArquivo = [&](const QString& c) { abertos << c; };
    Abre([&](TF_Consultar_Eventos_NFe& t) {
        // Nothing marked: nothing written, nothing asked.
        dialogs.AnswerFile(pasta.path());
        ui::testing::UserClick(*t.B_Exportar);
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
        // After marking the three events, the two inversions go to none and back to three, so the
        // export below also proves that inverting keeps to the marks.
        ui::testing::UserClick(*t.btnMarcaTodos);
        ui::testing::UserClick(*t.btnInverte);
        ui::testing::UserClick(*t.btnInverte);
        // Both answers are queued before the click, because the folder choice and the question
        // appear while the click is still running.
        dialogs.AnswerFile(pasta.path());
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.B_Exportar);
    });
    // The name is made of the access key, the kind and the row's id; the id keeps two letters of
    // the same note apart.
    QFile a(pasta.filePath(kChave + QStringLiteral("_Carta de Correção_11.xml")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("<a/>"));
    // The backslash became an underscore, so the two dots are harmless characters in the middle of
    // a name.
    QFile b(pasta.filePath(kChave + QStringLiteral("_.._x_12.xml")));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("<b/>"));
    // Two files for three marked events: number 13 left none behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"));
    EXPECT_EQ(abertos, QStringList{QDir(pasta.path()).absolutePath()});
}

// A letter's procEventoNFe declares UTF-8 and carries accents ("Carta de Correção" in every letter): fetched
// and exported ("&Baixar XML"), the file holds the bytes its declaration names, the text as the manager gave
// it; one declaring windows-1252 keeps that code page.
TEST_F(EventosNFeManager, AFetchedLettersXmlIsExportedInTheEncodingItDeclares) {
    // Both texts are held decoded; what differs is the declared encoding, which decides the bytes
    // that the file must have in the end.
    const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe><descEvento>Carta de "
                                        "Correção</descEvento><xCorrecao>Onde se lê volumes 10</xCorrecao></procEventoNFe>");
    const QString ansi = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?><procEventoNFe><xCorrecao>"
                                        "Correção</xCorrecao></procEventoNFe>");
    manager.RespondeCaminho(caminhoEventos, Evento("601", "135240000000061", QStringLiteral("Carta de Correção"), utf8) +
                                                "\r\nignorada\r\n" +
                                                Evento("602", "135240000000062", QStringLiteral("Carta de Correção"), ansi) +
                                                "\r\nignorada");
    QTemporaryDir pasta;
    AbridorArquivo = [](const QString&) {};
    Abre([&](TF_Consultar_Eventos_NFe& t) {
        ui::testing::UserClick(*t.B_Imprime);
        // Marks are set after the fetch, as the rows do not exist before it.
        ui::testing::UserClick(*t.btnMarcaTodos);
        dialogs.AnswerFile(pasta.path());
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*t.B_Exportar);
    });
    // Sorted by name: the key and the kind are equal in both, so the row id at the end of the name
    // decides which is first.
    const QStringList arquivos = QDir(pasta.path()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(arquivos.size(), 2);
    QFile a(pasta.filePath(arquivos[0])), b(pasta.filePath(arquivos[1]));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), utf8.toUtf8());
    // "ç" and "ã" as windows-1252 writes them: E7, E3.
    EXPECT_EQ(b.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><procEventoNFe><xCorrecao>Corre\xE7\xE3o"
                                      "</xCorrecao></procEventoNFe>"));
}

// The fetch from the tax authority through the NF-e component, for company 2 ("N").
class EventosNFeComponente : public NotasFiscaisTeste {
  protected:
    // Another key than kChave, for the note of company 2. It begins with 35, the code of São
    // Paulo, whose clock is -03:00.
    static inline const QString kChaveSP = QStringLiteral("35260322333444000190550010000090101000090100");
    PastasTeste pastas;
    services::SefazServer sefaz;

    // The authority's server is started before its configuration and certificate are read, and the
    // folder is created before the ini file names it. The note is inserted here, not updated as
    // 9001 is, and the commit comes last.
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        sefaz.Start();
        QDir(pastas.Host()).mkpath(QStringLiteral("xml"));
        PastasTeste::Escreve(pastas.NoHost(QStringLiteral("nfeConfig.ini")),
                             (sefaz.Configuracao() + "[NFe]\r\nDiretorioXmlDestinatario=" +
                              pastas.NoHost(QStringLiteral("xml")) + "/\r\n")
                                 .toUtf8());
        // The company's certificate, which the authority asks for on the connection.
        hostdb::Binds certificado{{"CAMINHO", sefaz.CertificadoCliente().arquivo},
                                  {"SENHA", sefaz.CertificadoCliente().senha}};
        // Path and password go as bind values, so quotes or backslashes in them cannot break the
        // statement.
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, "
                                        "SENHA_CERTIFICADO = :SENHA WHERE CODIGO_EMPRESA = 2"),
                         certificado);
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, "
                           "TIPO_DOCUMENTO, NUMERO_DOCUMENTO, NOME_DEST) VALUES (9010, 2, 'A', '%1', 1, 110, 'MERCADO BOM LTDA')")
                .arg(kChaveSP));
        conexao->commit();
    }
    void TearDown() override {
        // Clears the document parameters before the server stops and the base fixture is torn
        // down, so that the next test does not start with this one's configuration.
        LimpaParametrosEDoc();
        sefaz.Stop();
        NotasFiscaisTeste::TearDown();
    }
    // Works like the other fixture's Abre, for note 9010: register the handler, show the form, run
    // acao, close with mrCancel and free it.
    void Abre(const std::function<void(TF_Consultar_Eventos_NFe&)>& acao) {
        auto* f = new TF_Consultar_Eventos_NFe(&ui::Application::Instance());
        dialogs.OnModal(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& form) {
            acao(static_cast<TF_Consultar_Eventos_NFe&>(form));
            return int(ui::mrCancel);
        });
        f->ConsultaEventosNFe(9010);
        f->Free();
    }
    int Eventos() { return Valor("SELECT COUNT(1) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 9010").toInt(); }
};

// The two letters differ in what identifies them: the first has a protocol, the second has none.
// Both have to survive a second fetch without being doubled.
TEST_F(EventosNFeComponente, TheAuthoritysLettersAreStoredOnceAndTheMarkIsACheckBox) {
    sefaz.AdicionaCartaCorrecao(kChaveSP, 1, {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"),
                                              QStringLiteral("135260000000011"), QStringLiteral("2024-03-05T14:07:09-03:00")});
    // An event without protocol is known by its kind and moment.
    sefaz.AdicionaCartaCorrecao(kChaveSP, 2, {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"),
                                              QString(), QStringLiteral("2024-03-06T09:00:00-03:00")});
    Abre([&](TF_Consultar_Eventos_NFe& t) {
        ui::testing::UserClick(*t.B_Imprime);
        EXPECT_FALSE(t.B_Imprime->Enabled());
        EXPECT_EQ(t.Q_Eventos->RecordCount(), 2);
        EXPECT_EQ(t.GroupBoxEventos->Caption(), QStringLiteral(" Eventos vinculados à NF-e "));
        // A click on the mark ticks it.
        ui::testing::UserClickCell(*t.cxGridEventos->Core(), 0, 0);
        t.Q_Eventos->First();
        EXPECT_EQ(t.Q_Eventos->FieldByName(QStringLiteral("CHECK_EVENTO"))->AsInteger(), 1);
        SalvaPng(t, QStringLiteral("TF_Consultar_Eventos_NFe_Componente.png"));
        ui::testing::ExpectCleanLayout(t);
    });
    conexao->rollback();
    ASSERT_EQ(Eventos(), 2);
    // The letter without protocol is excluded by the NULL test. The time stays 14:07:09, given at
    // -03:00, since this note belongs to a state on that clock; for a note from MS it would be an
    // hour less.
    EXPECT_EQ(Valor("SELECT TIPO || '|' || PROTOCOLO || '|' || SITUACAO || '|' || MOTIVO || '|' || "
                    "TO_CHAR(DATA_HORA, 'DD/MM/YYYY HH24:MI:SS') FROM VELDA_NFE.NOTA_FISCAL_EVENTOS "
                    "WHERE ID_NOTA_FISCAL = 9010 AND PROTOCOLO IS NOT NULL").toString(),
              QStringLiteral("Carta de Correção|135260000000011|135|Evento registrado e vinculado a NF-e|05/03/2024 14:07:09"));
    // MAX skips nulls, so a null result proves that neither row has a handle: that number belongs
    // to the document manager, and this route does not use it.
    EXPECT_TRUE(Valor("SELECT MAX(HANDLE_EDOC) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 9010").isNull());
    // On this route the column keeps the authority's whole query reply, with the event inside, and
    // not the event's document alone as the manager gives it.
    const QByteArray xml = Valor("SELECT XML FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 9010 AND "
                                 "PROTOCOLO IS NOT NULL").toByteArray();
    EXPECT_TRUE(xml.contains("<retConsSitNFe")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<nProt>135260000000011</nProt>"));
    // A second fetch adds nothing.
    Abre([&](TF_Consultar_Eventos_NFe& t) { ui::testing::UserClick(*t.B_Imprime); });
    // Still two: a match on protocol alone could not recognise the second letter, as NULL equals
    // nothing in SQL.
    EXPECT_EQ(Eventos(), 2);
}

// The note has no events at the server at first, which is information for the user. Status 656 is
// set afterwards and is an error, so a new form is opened to ask again.
TEST_F(EventosNFeComponente, Status656AndNoEventReportAndStoreNothing) {
    Abre([&](TF_Consultar_Eventos_NFe& t) { ui::testing::UserClick(*t.B_Imprime); });
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Nenhum registro encontrado."));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    services::SefazServer::ResultadoNFe r;
    r.codigo = QStringLiteral("656");
    r.motivo = QStringLiteral("Consumo Indevido");
    sefaz.DefineNFe(kChaveSP, r);
    Abre([&](TF_Consultar_Eventos_NFe& t) { ui::testing::UserClick(*t.B_Imprime); });
    // The part after the colon is the exception text that LeRetornoEventosConsulta gives for 656;
    // the form puts its own prefix before it.
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Erro ao executar consulta:656 - Consumo Indevido"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Eventos(), 0);
}
