// The document-manager client of TF_eDoc: login cookie, error replies, consult lines turned into
// situation letters, contingency registrations and the NF-e write-back per letter, against the local
// stand-in of the manager.

#include "edoc/tests/EdocTeste.h"

#include "platform/services/LocalServer.h"
#include "platform/ui/RichEdit.h"

namespace {

// nprotenvio|chave|cstat|motivo|situacao|envemail|email|dtCancelamento|dtAutorizacao|numero|serie|nprotcanc
QString Linha(const QString& chave, const QString& cstat, const QString& motivo, const QString& situacao,
              const QString& cauda = QString()) {
    // Twelve fields in the order above, each closed by the delimiter, with dtCancelamento and
    // nprotcanc left empty. The cauda then lands as a thirteenth field, which is where the XML of
    // the note travels. With an empty cauda the line still ends in "|", so the thirteenth field is
    // there but empty.
    return QStringLiteral("135260000012345|") + chave + "|" + cstat + "|" + motivo + "|" + situacao +
           "|1|cliente@exemplo.com||10/03/2026 09:31:02|123|1||" + cauda;
}

// The text ends in the closing nfeProc element, the point after which the line reader cuts, so a
// parsed or stored XML can be compared with this constant as a whole.
const QString kXml = QStringLiteral("<nfeProc versao=\"4.00\"><NFe/><protNFe/></nfeProc>");

}  // namespace

// Adds nothing to EdocTeste: the screen, the manager, the dialogs and the connection come from the
// base, and the separate name only gives these tests their own suite.
class ManagerCliente : public EdocTeste {};

TEST_F(ManagerCliente, CookieCarriesTheLoginWithThePasswordOfTheParameters) {
    auto tela = TelaConectada();
    EXPECT_EQ(tela->ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(manager.Porta()));
    EXPECT_EQ(tela->delimitador, "|");
    tela->requisitaManager("/ManagerAPIWeb/nfe/status");
    const auto recebidas = manager.Requisicoes();
    // Fatal on purpose, because the checks below index the first element. The count also shows
    // that one call of requisitaManager makes exactly one request.
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].cookieCnpj, kCnpj);
    EXPECT_EQ(recebidas[0].cookieGrupo, "GRUPO1");
    EXPECT_EQ(recebidas[0].cookieUsuario, "edoc");
    EXPECT_TRUE(recebidas[0].cookieSenhaConfere);
    // The whole string is compared, so the order of the pairs, the "&" between them and the
    // closing semicolon are fixed along with the values.
    EXPECT_EQ(tela->CabecalhoCookie,
              "ManagerAPIWeb=cnpj=" + kCnpj + "&grupo=GRUPO1&usuario=edoc&senha=" + kSenha + ";");
}

TEST_F(ManagerCliente, MissingParametersAreShownWithTheScreenCaptionAndTheScreenGoesOn) {
    // Each column is cleared alone, so the message has to name that one parameter while the others
    // are still filled in.
    const std::pair<const char*, const char*> casos[] = {
        {"EDOC_HOST", "Atenção! Host não configurado!"},
        {"EDOC_SENHA", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    for (const auto& [coluna, mensagem] : casos) {
        // The parameter is missing in the installation (committed, as the set-up screens leave it); it is
        // put back for the next case.
        const QString nome = QString::fromLatin1(coluna);
        const QString guardado =
            Valor(QStringLiteral("SELECT %1 FROM VELDA_NFE.PARAMETROS").arg(nome)).toString();
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET %1 = NULL").arg(nome));
        conexao->commit();
        // Without this, LastMessage could still return the message of the previous round and a
        // round that shows nothing would pass.
        dialogs.ClearCalls();
        auto tela = TelaConectada();
        // LastMessage is a pointer and is dereferenced below, so a missing message has to end the
        // test here. The column name is streamed because the three rounds share this line.
        ASSERT_NE(dialogs.LastMessage(), nullptr) << coluna;
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r\n") +
                      QString::fromUtf8(mensagem));
        EXPECT_EQ(dialogs.LastMessage()->caption, "Gerenciador e-Doc");
        EXPECT_TRUE(dialogs.LastMessage()->flags & ui::MB_ICONERROR);
        tela.reset();
        // The value goes back as an SQL literal, so quotes inside it are doubled: a value like a'b
        // is written as 'a''b'. The commit then makes it visible to the screen of the next round.
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET %1 = '%2'")
                .arg(nome, QString(guardado).replace("'", "''")));
        conexao->commit();
    }
}

// A refused login does not raise by itself: requisitaManager returns the manager's exception line
// as ordinary text, and the caller has to test it with one of the validaException methods. The
// last check keeps the client's password out of that text.
TEST_F(ManagerCliente, AWrongLoginIsTheManagersExceptionLine) {
    manager.SetLogin(kCnpj, "GRUPO1", "edoc", "outra-senha");
    auto tela = TelaConectada();
    const QString retorno = tela->requisitaManager("/ManagerAPIWeb/nfe/status");
    EXPECT_TRUE(tela->validaExceptionSemRetornarExcecao(retorno));
    EXPECT_FALSE(retorno.contains(kSenha));
}

// An exception reply is turned into a message by dropping the first field and joining the second
// field and the untouched rest with a space. "EXCEPTION|E1|M1|F" gives "E1 M1|F", so a delimiter
// after the second field survives.
TEST_F(ManagerCliente, ValidaExceptionTakesTheSecondFieldAndTheRest) {
    auto tela = TelaConectada();
    try {
        tela->validaException("EXCEPTION|E1|M1|F");
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "E1 M1|F");
    }
    try {
        // The word is recognised in lower case and in the middle of the text too. With no
        // delimiter there is no second field, so the message is an empty string, the joining space
        // and the whole reply, hence the leading blank expected below.
        tela->validaException("erro: exception sem delimitador");
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), " erro: exception sem delimitador");
    }
    EXPECT_NO_THROW(tela->validaException("OK|Tudo certo"));
}

TEST_F(ManagerCliente, ConsultLinesBecomeSituationLetters) {
    struct Caso {
        const char* nome;
        QString chave, motivo, situacao, esperado;
    };
    // The letter depends on situation, motive and key together. A rejection is normally D, but
    // becomes P when the motive speaks of duplicity or of a lot in processing, or when the key has
    // emission form 4 and model 55; the same form on model 65 stays D. Letter case does not
    // matter, as "cancelada" shows, and a situation without a letter passes through unchanged,
    // even when its motive contains "autorizado".
    const Caso casos[] = {
        {"autorizada", Chave(), "Autorizado o uso da NF-e", "AUTORIZADA", "A"},
        {"cancelada", Chave(), "Cancelamento homologado", "cancelada", "C"},
        {"denegada", Chave(), "Uso Denegado", "DENEGADA", "G"},
        {"rejeitada", Chave(), "Rejeicao: CFOP invalido", "REJEITADA", "D"},
        {"rejeitada por duplicidade", Chave(), "Rejeicao: Duplicidade de NF-e", "REJEITADA", "P"},
        {"rejeitada de EPEC", Chave("55", "4"), "Rejeicao: qualquer", "REJEITADA", "P"},
        {"rejeitada de EPEC fora do modelo 55", Chave("65", "4"), "Rejeicao: qualquer", "REJEITADA", "D"},
        {"inutilizada com autorizado", Chave(), "Ja existe NF-e autorizado", "INUTILIZADA", "INUTILIZADA"},
        {"recebida", Chave(), "Lote recebido", "RECEBIDA", "RECEBIDA"},
        {"lote em processamento", Chave(), "Lote em processamento", "REJEITADA", "P"},
    };
    auto tela = TelaConectada();
    for (const Caso& c : casos) {
        // A new record per case, so a letter left by the previous line cannot satisfy the next
        // check.
        TRetornoManager r;
        tela->lerLinhaConsultaManager(Linha(c.chave, "100", c.motivo, c.situacao), 7, r);
        EXPECT_EQ(r.situacao, c.esperado) << c.nome;
        EXPECT_EQ(r.id_documento, 7);
    }
    TRetornoManager r;
    // The arguments of Chave are the model and the emission form. Both are read back out of the
    // key, as is the check digit, which is its last character; none of them has a field of its own
    // in the line.
    tela->lerLinhaConsultaManager(Linha(Chave("55", "4"), "100", "Autorizado", "AUTORIZADA"), 7, r);
    EXPECT_TRUE(r.EPEC);
    EXPECT_EQ(r.formaEmissao, "4");
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_EQ(r.digitoChaveAcesso, Chave("55", "4").right(1));
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(r.numero_documento, "123");
    EXPECT_EQ(r.dataAutorizacao, "10/03/2026 09:31:02");
}

// The reader removes the CDATA opening in front of the XML and everything behind the closing
// element, here "]]>" and one more field, so only the document itself is left.
TEST_F(ManagerCliente, TheXmlTailIsCutAfterTheClosingProcElement) {
    auto tela = TelaConectada();
    TRetornoManager r;
    tela->lerLinhaConsultaManager(Linha(Chave(), "100", "Autorizado", "AUTORIZADA", "<![CDATA[" + kXml + "]]>|resto"), 1, r);
    EXPECT_EQ(r.xmlDestinatario, kXml);
    TRetornoManager semXml;
    // Linha ends in a delimiter after the empty nprotcanc; chopping it leaves a line of twelve
    // fields with no place for an XML. The reader has to give empty texts for this shorter line
    // instead of failing.
    tela->lerLinhaConsultaManager(Linha(Chave(), "100", "Autorizado", "AUTORIZADA").chopped(1), 1, semXml);
    EXPECT_EQ(semXml.xmlDestinatario, "");
    EXPECT_EQ(semXml.protocoloCancelamento, "");
}

TEST_F(ManagerCliente, ContingencyRegistrationsOverrideTheLine) {
    auto tela = TelaConectada();
    TRetornoManager r;
    // With false as third argument the reply line passed in is interpreted. The mode turns
    // "registrada" into P and replaces both descriptions, while the return code 999 is kept as it
    // came.
    tela->interpretarRetornoManager(5, Chave(), false, "FS-DA",
                                    Linha(Chave(), "999", "Nota Registrada em contingencia", "registrada"), r);
    EXPECT_EQ(r.codigoRetorno, "999");
    EXPECT_EQ(r.situacao, "P");
    EXPECT_EQ(r.descricaoSituacao, "Processamento");
    EXPECT_EQ(r.descricaoRetorno, "NFe emitida em Contingência FS-DA");
    EXPECT_EQ(r.descricaoFormaEmissao, "FS-DA");

    // One line serves both modes below, so the mode text alone makes the difference: under EPEC it
    // becomes P with the contingency description, under DPEC it keeps RECEBIDA, the value the
    // plain line reader gives.
    const QString epecEnviada = Linha(Chave(), "124", "EPEC ENVIADA", "RECEBIDA");
    TRetornoManager epec;
    tela->interpretarRetornoManager(5, Chave(), false, "EPEC", epecEnviada, epec);
    EXPECT_EQ(epec.codigoRetorno, "124");
    EXPECT_EQ(epec.situacao, "P");
    EXPECT_EQ(epec.descricaoRetorno, "NFe emitida em Contingência EPEC");
    TRetornoManager dpec;
    tela->interpretarRetornoManager(5, Chave(), false, "DPEC", epecEnviada, dpec);
    EXPECT_EQ(dpec.codigoRetorno, "124");
    EXPECT_EQ(dpec.situacao, "RECEBIDA");
    EXPECT_NE(dpec.descricaoRetorno, "NFe emitida em Contingência DPEC");
}

TEST_F(ManagerCliente, ByKeyTheNoteIsConsultedAtTheManager) {
    EdocManagerServer::Documento d;
    d.campos = {{"chave", Chave()}, {"nprotenvio", "P1"}, {"cstat", "100"}, {"xmotivo", "Autorizado o uso"},
                {"situacao", "AUTORIZADA"}, {"numero", "321"}, {"serie", "1"}};
    manager.AdicionaDocumento("nfe", d);
    auto tela = TelaConectada();
    TRetornoManager r;
    // With true as third argument the empty line is not interpreted; the note is looked up at the
    // manager by its key, and the reply goes through the same conversion to a letter.
    tela->interpretarRetornoManager(9, Chave(), true, "Normal", QString(), r);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.protocolo, "P1");
    EXPECT_EQ(r.numero_documento, "321");
    const auto pedidos = manager.Requisicoes();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path, "/ManagerAPIWeb/nfe/consulta");
    EXPECT_EQ(QString::fromStdString(pedidos[0].query.find("Filtro")->second), "chave=" + Chave());
    // The reply carries values without names, so the requested list fixes their positions. It is
    // the order Linha uses; a column added or moved here has to move in the line reader as well.
    EXPECT_EQ(QString::fromStdString(pedidos[0].query.find("Campos")->second),
              "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,nprotcanc");
}

TEST_F(ManagerCliente, AuthorisedWritesSituationDateProtocolAndTheXmlFetchedByKey) {
    Nota(10, "P", Chave());
    EdocManagerServer::Documento d;
    // The manager holds the XML only under the key. The line read below has an empty XML field,
    // which is what makes the write-back fetch it with a second call.
    d.campos = {{"chave", Chave()}, {"xml", kXml}};
    manager.AdicionaDocumento("nfe", d);
    auto tela = TelaConectada();
    TRetornoManager r;
    tela->lerLinhaConsultaManager(Linha(Chave(), "100", "Autorizado o uso", "AUTORIZADA"), 10, r);
    tela->atualizarSituacaoNFe(r, true);
    conexao->rollback();  // what the blocks committed stays
    EXPECT_EQ(CampoNota(10, "SITUACAO").toString(), "A");
    // CampoNota takes an expression as well as a column name. Formatting in the database compares
    // the time down to the second, without depending on how a date is converted to text.
    EXPECT_EQ(CampoNota(10, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "10/03/2026 09:31:02");
    EXPECT_EQ(CampoNota(10, "NUMERO_PROTOCOLO").toString(), "135260000012345");
    const auto pedidos = manager.Requisicoes();
    ASSERT_FALSE(pedidos.empty());
    // Only the last request is examined, so the write-back may make others before it fetches the
    // XML.
    EXPECT_EQ(pedidos.back().path, "/ManagerAPIWeb/nfe/xml");
    EXPECT_EQ(QString::fromStdString(pedidos.back().query.find("ChaveNota")->second), Chave());
}

TEST_F(ManagerCliente, AuthorisedXmlIsStored_AndAnExceptionReplyKeepsTheStoredOne) {
    Nota(11, "P", Chave());
    auto tela = TelaConectada();
    TRetornoManager r;
    tela->lerLinhaConsultaManager(Linha(Chave(), "100", "Autorizado", "AUTORIZADA", "<![CDATA[" + kXml + "]]>"), 11, r);
    tela->atualizarSituacaoNFe(r, false);
    conexao->commit();
    EXPECT_EQ(CampoNota(11, "ARQUIVO_NFE").toString(), kXml);

    Nota(12, "P", Chave("55", "1", "000000999"));
    // From here on this path answers with the exception line whatever is asked. The note is still
    // authorised, but the reply must not be stored as if it were the XML, so the old text stays in
    // ARQUIVO_NFE.
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/xml", "EXCEPTION|EspdManNFeHandleNotFoundException|Nota nao encontrada");
    TRetornoManager semXml;
    tela->lerLinhaConsultaManager(Linha(Chave("55", "1", "000000999"), "100", "Autorizado", "AUTORIZADA"), 12, semXml);
    tela->atualizarSituacaoNFe(semXml, false);
    conexao->commit();
    EXPECT_EQ(CampoNota(12, "ARQUIVO_NFE").toString(), "XML ANTIGO");
    EXPECT_EQ(CampoNota(12, "SITUACAO").toString(), "A");
    // The count is checked first because the last line is addressed by count minus one, which
    // would be -1 for an empty log. That line is red: the failed fetch is reported, not raised.
    ASSERT_GT(tela->RichProgresso->Lines().Count(), 0);
    EXPECT_EQ(tela->RichProgresso->LineAttributes(tela->RichProgresso->Lines().Count() - 1).Color, ui::clRed);
}

TEST_F(ManagerCliente, TypedDiscardsAtTheManagerAndGoesBackToNormalMode) {
    Nota(20, "P", Chave());
    // Any value other than 1 would do; it lets the check for 1 below prove that the write-back
    // reset the emission form.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 5");
    conexao->commit();
    EdocManagerServer::Documento d;
    d.campos = {{"chave", Chave()}};
    manager.AdicionaDocumento("nfe", d);
    auto tela = TelaConectada();
    TRetornoManager r;
    tela->lerLinhaConsultaManager(Linha(Chave(), "215", "Rejeicao: falha no schema", "REJEITADA"), 20, r);
    // The discard belongs to the letter D, so a different letter would send the write-back down
    // another path and make the checks below meaningless.
    ASSERT_EQ(r.situacao, "D");
    tela->atualizarSituacaoNFe(r, true);
    conexao->rollback();
    EXPECT_EQ(CampoNota(20, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoNota(20, "FORMA_EMISSAO").toInt(), 1);
    const auto pedidos = manager.Requisicoes();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.back().path, "/ManagerAPIWeb/nfe/descarta");
    EXPECT_EQ(pedidos.back().method, "POST");
    EXPECT_EQ(QString::fromStdString(pedidos.back().Campo("chaveNota")), Chave());
    EXPECT_TRUE(manager.Documentos("nfe").at(0).descartado);
}

// The discard comes before the database update, and its failure raises. The note therefore stays P
// here and does not become D while the manager still holds the document.
TEST_F(ManagerCliente, AFailedDiscardStopsTheWriteBack) {
    Nota(21, "P", Chave());
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/descarta", "EXCEPTION|EspdManException|Falha ao descartar");
    auto tela = TelaConectada();
    TRetornoManager r;
    tela->lerLinhaConsultaManager(Linha(Chave(), "215", "Rejeicao", "REJEITADA"), 21, r);
    try {
        tela->atualizarSituacaoNFe(r, true);
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        // The prefix is followed directly by the text validaException builds, second field, space
        // and rest, which is why no blank stands after the exclamation mark.
        EXPECT_EQ(e.Message(), "Problemas ao descartar NFe do Manager e-Doc!EspdManException Falha ao descartar");
    }
    EXPECT_EQ(CampoNota(21, "SITUACAO").toString(), "P");
}

// Two notes share one screen to set the outcomes side by side: G is written for the denied one,
// while the voided one has no letter and leaves its row at P. Neither needs the manager, so the
// request list stays empty.
TEST_F(ManagerCliente, DeniedCallsThePackage_VoidedWritesNothing) {
    Nota(30, "P", Chave());
    Nota(31, "P", Chave("55", "1", "000000031"));
    auto tela = TelaConectada();
    TRetornoManager g;
    tela->lerLinhaConsultaManager(Linha(Chave(), "110", "Uso Denegado", "DENEGADA"), 30, g);
    tela->atualizarSituacaoNFe(g, false);
    TRetornoManager inut;
    tela->lerLinhaConsultaManager(Linha(Chave("55", "1", "000000031"), "206", "NF-e ja esta autorizado", "INUTILIZADA"),
                                  31, inut);
    EXPECT_EQ(inut.situacao, "INUTILIZADA");
    tela->atualizarSituacaoNFe(inut, false);
    conexao->rollback();
    EXPECT_EQ(CampoNota(30, "SITUACAO").toString(), "G");
    EXPECT_EQ(CampoNota(31, "SITUACAO").toString(), "P");
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(ManagerCliente, InProcessingRecordsTheUserAndAppliesTheCarrierRule) {
    // The note starts as D so that the P expected below can only come from the write-back.
    Nota(40, "D", Chave());
    auto tela = TelaConectada();
    TRetornoManager r;
    tela->lerLinhaConsultaManager(Linha(Chave(), "204", "Rejeicao: Duplicidade de NF-e", "REJEITADA"), 40, r);
    tela->atualizarSituacaoNFe(r, false);
    conexao->rollback();
    EXPECT_EQ(CampoNota(40, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(40, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");

    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_TRANSPORTADORA = 7 WHERE ID_NOTA_FISCAL = 40");
    // The same reply is applied again, now with a rule for the note's carrier. The database
    // refuses with ORA-20001, and the client passes that text on behind its own prefix.
    Sql("INSERT INTO VELDA_NFE.REGRA_TRANSPORTADORA (ID_TRANSPORTADORA, MENSAGEM) VALUES (7, 'Transportadora bloqueada')");
    conexao->commit();
    try {
        tela->atualizarSituacaoNFe(r, false);
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Problemas na Validação\r\nORA-20001: Transportadora bloqueada");
    }
}

TEST_F(ManagerCliente, AFailingUpdateRaisesItsPrefixAndTheDatabaseMessage) {
    auto tela = TelaConectada();
    // The screen is created first, so the missing table is met by the update alone. The check
    // below stops at "ORA-" and leaves the error number open.
    Sql("DROP TABLE VELDA_NFE.NOTA_FISCAL");
    try {
        tela->setarSituacaoNFeProcessamento(1);
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("Problemas ao setar a NFe em processamento\r\nORA-")) << e.Message().toStdString();
    }
}

TEST_F(ManagerCliente, ARefusedConnectionIsATransportFailure) {
    auto tela = TelaConectada();
    // The address is changed after the parameters were read, to a port where nothing listens. The
    // failure arrives as net::ENetError, apart from the exception lines a running manager sends
    // back as text.
    tela->ServerURL = QStringLiteral("http://127.0.0.1:%1").arg(services::ClosedLoopbackPort());
    try {
        tela->requisitaManager("/ManagerAPIWeb/nfe/status");
        FAIL() << "no exception";
    } catch (const net::ENetError& e) {
        EXPECT_TRUE(e.ConnectionRefused());
    }
}
