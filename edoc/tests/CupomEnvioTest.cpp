// A point-of-sale caller sending a coupon as an NFC-e, consulting, resolving and resending it through
// the document manager: the coupon's situation, the log and the manager's replies read by their rules.

#include "edoc/tests/CupomTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "platform/edocs/tests/NFCeTeste.h"

namespace {

// Forty dashes, without the three-space indent, which the expectations add in front. The tests
// compare whole memo lines, so a change of one dash here breaks them.
const QString kTracos = QStringLiteral("----------------------------------------");

// A consult line: nprotenvio|chave|cstat|xmotivo|situacao|envemail|email|dtCancelamento|dtAutorizacao|nnf|serie|nprotcanc|xml
QString Consulta(const QString& cstat, const QString& motivo, const QString& situacao, const QString& xml = QString()) {
    // Thirteen fields in the order above, with the cancellation date and the cancellation protocol
    // left blank. The XML goes last because it may hold a "|" of its own. The key ends in 9, which
    // is the check digit a test reads back.
    return "150260000000011|" + QStringLiteral("50260311222333000181650010000001011123456789") + "|" + cstat + "|" +
           motivo + "|" + situacao + "|1|a@b.com||10/03/2026 09:31:02|101|1||" + xml;
}

}  // namespace

class CupomEnvio : public CupomTeste {
  protected:
    void SetUp() override {
        // The base goes first: the inserts below need the connection it prepares.
        CupomTeste::SetUp();
        // Coupon 1 starts in D, the situation a send accepts; the refusal test shows P and A being
        // turned away.
        Cupom(1, "D");
        Sql("INSERT INTO VELDA_PDV.PRODUTO (ID_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES "
            "(1, 'P1', 'PICANHA', 'KG')");
        Sql("INSERT INTO VELDA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ID_PRODUTO, ICMS_CST, "
            "QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO) VALUES (1, 1, 1, 1, '000', 1, 10, 10)");
        // Committed, so that a rollback in the code under test cannot take the coupon and its item
        // away.
        conexao->commit();
    }
    // Coupons made without a key of their own get number 100 + id in series 1, so coupon 1 has
    // number 000000101. Tests that put a document in the manager must use this same key.
    QString Chave1() const { return ChaveNFCe("1", "000000101"); }
    // Counts recorded requests whose path matches exactly; the query string is not part of the
    // path. Adding the comparison adds 1 for a match and 0 otherwise. The count runs from the last
    // LimpaRequisicoes, so loops that check it per case clear the list first.
    int Pedidos(const std::string& caminho) {
        int n = 0;
        for (const auto& r : manager.Requisicoes()) n += r.path == caminho;
        return n;
    }
};

// The return code is 100 in all rows, so the letter can come only from the reason text and the
// situation.
TEST_F(CupomEnvio, TheManagersRepliesReadAsTheCouponsSituation) {
    struct Caso {
        const char* motivo;
        const char* situacao;
        const char* letra;
    };
    // The reason text is weighed before the situation: "Lote em processamento" gives P even with
    // INUTILIZADA, and a rejection gives D unless its text speaks of a duplicate or of an NF-e
    // already authorised, which give P. With the text "NULL" the situation decides: AUTORIZADA
    // gives A, REJEITADA or a blank gives P. A pair that no rule covers hands the situation's word
    // back unchanged, as REGISTRADA does.
    const Caso casos[] = {
        {"Autorizado o uso da NF-e", "AUTORIZADA", "A"},
        {"Cancelamento homologado", "CANCELADA", "C"},
        {"Uso denegado", "DENEGADA", "G"},
        {"Rejeicao: Falha no schema", "REJEITADA", "D"},
        {"Rejeicao: Duplicidade de NF-e", "REJEITADA", "P"},
        {"Rejeicao: Lote em processamento", "INUTILIZADA", "P"},
        {"Existe nfe ja autorizado com esta numeracao", "REJEITADA", "P"},
        {"NULL", "AUTORIZADA", "A"},
        {"NULL", "REJEITADA", "P"},
        {"NULL", "", "P"},
        {"Aguardando", "REGISTRADA", "REGISTRADA"},
        // Upper-casing touches a to z only: "não" is no "NÃO".
        {"Chave não consta na base de dados da SEFAZ", "RECEBIDA", "RECEBIDA"},
        {"CHAVE NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "RECEBIDA", "P"},
    };
    auto tela = TelaPDV();
    for (const Caso& c : casos) {
        // A new reply per case, so that a letter left by the case before cannot pass for this
        // one's.
        TRetornoManager r;
        tela->LerRetornoConsultaNFCe(Consulta("100", c.motivo, c.situacao), r);
        EXPECT_EQ(r.situacao, c.letra) << c.motivo << " " << c.situacao;
    }
    TRetornoManager r;
    // The "|" inside the CDATA is deliberate: a reader that splits on all separators would cut the
    // XML there. The wrapper is also kept at this stage, as the expectation on xmlDestinatario
    // shows.
    tela->LerRetornoConsultaNFCe(Consulta("100", "ok", "AUTORIZADA", "<![CDATA[<nfeProc/>|x]]>"), r);
    EXPECT_EQ(r.protocolo, "150260000000011");
    EXPECT_EQ(r.digitoChaveAcesso, "9");
    EXPECT_EQ(r.dataAutorizacao, "10/03/2026 09:31:02");
    EXPECT_EQ(r.numero_documento, "101");
    EXPECT_EQ(r.xmlDestinatario, "<![CDATA[<nfeProc/>|x]]>");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
}

// The send reply has the consult's layout, but the emission form changes how it is read: the same
// AUTORIZADA with code 100 is A in the normal form and P in "Contingencia Offline".
TEST_F(CupomEnvio, ContingencyFormsReadTheSendReplyTheirOwnWay) {
    struct Caso {
        const char* forma;
        const char* cstat;
        const char* situacao;
        const char* letra;
        const char* codigo;
        const char* descricao;
    };
    // The form's text is matched as written, so "FSDA" and "FS-DA" are separate forms. "FS-DA"
    // takes the contingency description with code 999 but keeps the manager's "motivo" with code
    // 100. REGISTRADA becomes R under "OFFLINE" and stays a whole word under the two FSDA
    // spellings. The return code passes through untouched in all rows.
    const Caso casos[] = {
        {"FSDA", "301", "REJEITADA", "P", "301", "NFCe emitida em Contingência FSDA"},
        {"FSDA", "999", "REGISTRADA", "REGISTRADA", "999", "NFCe emitida em Contingência FSDA"},
        {"Contingencia Offline", "100", "AUTORIZADA", "P", "100", "NFCe emitida em Contingência Contingencia Offline"},
        {"FS-DA", "999", "REGISTRADA", "REGISTRADA", "999", "NFCe emitida em Contingência FS-DA"},
        {"FS-DA", "100", "REGISTRADA", "REGISTRADA", "100", "motivo"},
        {"OFFLINE", "100", "REGISTRADA", "R", "100", "NFCe emitida em Contingência OFFLINE"},
        {"DPEC", "124", "DPEC RECEBIDO", "DPEC RECEBIDO", "124", "NFCe emitida em Contingência DPEC"},
        {"Normal", "100", "AUTORIZADA", "A", "100", "motivo"},
    };
    auto tela = TelaPDV();
    for (const Caso& c : casos) {
        TRetornoManager r;
        tela->LerRetornoEnvioNFCe(Chave1(), Consulta(c.cstat, "motivo", c.situacao), c.forma, teNFCE, r);
        EXPECT_EQ(r.situacao, c.letra) << c.forma << " " << c.situacao;
        EXPECT_EQ(r.codigoRetorno, c.codigo) << c.forma;
        EXPECT_EQ(r.descricaoRetorno, c.descricao) << c.forma << " " << c.situacao;
    }
    TRetornoManager nfe;
    // The first FSDA row's code and situation, read as an NF-e: the document type changes the name
    // in the description, and the form is handed back as given.
    tela->LerRetornoEnvioNFCe(Chave1(), Consulta("301", "x", "REJEITADA"), "FSDA", TeNFE, nfe);
    EXPECT_EQ(nfe.descricaoRetorno, "NFe emitida em Contingência FSDA");
    EXPECT_EQ(nfe.descricaoFormaEmissao, "FSDA");
}

TEST_F(CupomEnvio, AnAuthorisedSendStoresTheReplyLogsTheFramesAndAnswersTrue) {
    auto tela = TelaPDV();
    // An empty TFormaEmissao is the ordinary send, without contingency or reason.
    EXPECT_TRUE(tela->EnviarNFCe(1, &memo, TFormaEmissao{}, teNFCE));
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
    EXPECT_FALSE(CampoCupom(1, "NUMERO_PROTOCOLO").toString().isEmpty());
    // Checking the start of the text also proves that no CDATA wrapper is stored in the coupon.
    EXPECT_TRUE(CampoCupom(1, "XML_SEFAZ").toString().startsWith("<nfeProc"));
    // The reply is kept as it came, with the manager's word AUTORIZADA, while SITUACAO holds the
    // letter read from it.
    EXPECT_TRUE(CampoCupom(1, "RETORNO_SEFAZ").toString().contains("|AUTORIZADA|"));
    // This month's coupon takes the server's time as its emission.
    EXPECT_EQ(CampoCupom(1, "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI')").toString(), "10/03/2026 09:30");
    const QStringList linhas = Linhas(memo);
    // The full log of a good send, in order and with its indents. The blank lines are made of
    // spaces and count as lines, so the authorisation is at index 7 and the closing text at index
    // 9, the two whose colours are checked next.
    const QStringList esperado = {"   ", "   " + kTracos, "   Início do Envio da NFCe a SEFAZ", "    ",
                                  "      Enviando arquivo...", "      Aguardando retorno da SEFAZ...",
                                  "      Processando retorno da SEFAZ...", "      Autorizado o uso da NFCe", "    ",
                                  "   Término do Envio da NFCe a SEFAZ", "   " + kTracos};
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(memo.LineAttributes(7).Color, ui::clGreen);
    // The colour goes back to black after the green line; otherwise the rest of the log would stay
    // green.
    EXPECT_EQ(memo.LineAttributes(9).Color, ui::clBlack);
    // The point of sale's own log holds the memo as it stood before the last line.
    EXPECT_TRUE(CampoCupom(1, "LOG_OPERACAO_VENDA").toString().contains("Término do Envio da NFCe a SEFAZ"));
    // Form "E": the authorisation prints nothing through the manager.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/imprime"), 0);
}

// The local print form prints, once the manager authorises the coupon, that coupon's DANFE NFC-e: the
// manager keeps for it the nfeProc the component makes of NFC-e 1234 (converted, signed with its QR
// code, authorised by the tax-authority stand-in).
TEST_F(CupomEnvio, FormLDownloadsThePdfAndPrintsIt) {
    QTemporaryDir pasta;
    const QString xml = nfeteste::NFCeAutorizada(pasta.path());
    // Stops here if the component gave no authorised note, and shows the first 200 characters of
    // what it gave.
    ASSERT_TRUE(xml.contains("<protNFe")) << xml.left(200).toStdString();
    const QString chave = nfeteste::kChaveNFCe;
    // The result is filed under the key, so the coupon must carry that same key before it is sent.
    manager.SetResultadoEnvio(chave, {{"xml", xml}, {"xmldestinatario", "<![CDATA[" + xml + "]]>"}});
    // No WHERE is needed, as coupon 1 is the table's one row. It moves to point of sale 2, the one
    // the screen below is opened for, and takes the number and key of the note made above.
    Sql("UPDATE VELDA_PDV.CUPOM SET SEQUENCIAL_PDV = 2, NUMERO_CUPOM = 1234, CHAVE_ACESSO = '" + chave + "'");
    conexao->commit();
    QStringList impressos, textos;
    auto anterior = ImpressorArquivoCupom;
    // The printer is a global hook. This replacement holds references to local lists, so the old
    // one must be put back before the test ends.
    ImpressorArquivoCupom = [&](const QString& arquivo) {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
        impressos << QFileInfo(arquivo).fileName();
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        // -1 waits without a time limit, so the output is complete when it is read. The text is
        // then reduced to single blanks, which lets the phrases below match whatever the column
        // spacing.
        p.waitForFinished(-1);
        textos << QString::fromUtf8(p.readAllStandardOutput()).simplified();
        return true;
    };
    auto tela = TelaPDV(oePDV, 2);
    EXPECT_TRUE(tela->EnviarNFCe(1, &memo, TFormaEmissao{}, teNFCE)) << Linhas(memo).join("\n").toStdString();
    // Restored before the ASSERT below, which would leave the test at once if it failed.
    ImpressorArquivoCupom = anterior;
    EXPECT_EQ(impressos, QStringList{chave + ".pdf"});
    // That coupon's DANFE NFC-e: its number and series, its key in groups of four, what it was paid.
    ASSERT_EQ(textos.size(), 1);
    for (const char* trecho : {"Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica",
                               "NFC-e nº 000001234 Série 001",
                               "3526 0311 2223 3300 0181 6500 1000 0012 3410 0001 2342", "VALOR A PAGAR R$ 93,17"})
        EXPECT_TRUE(textos[0].contains(QString::fromUtf8(trecho))) << trecho << "\n" << textos[0].toStdString();
    // The PDF is fetched by the last request of all, after the authorisation.
    EXPECT_EQ(manager.Requisicoes().back().path, "/ManagerAPIWeb/pdf/" + chave.toStdString() + ".pdf");
}

TEST_F(CupomEnvio, RefusedChecksShowTheirBoxesAndSendNothing) {
    struct Caso {
        const char* situacao;
        TFormaEmissao forma;
        QStringList boxes;
    };
    const QString digitacao = "Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso "
                              "tenha NFCe em Processamento.";
    const QString motivo = "Atenção! Informe o motivo da Contingência para prosseguir! ";
    // The situation and the contingency reason are checked separately. P fails the first, D with a
    // reason of two blanks fails the second, and A with an empty reason fails both, showing two
    // boxes in that order.
    const Caso casos[] = {{"P", TFormaEmissao{}, {digitacao}},
                          {"D", TFormaEmissao{9, "Contingencia Offline", "  "}, {motivo}},
                          {"A", TFormaEmissao{9, "Contingencia Offline", ""}, {digitacao, motivo}}};
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_PDV.CUPOM SET SITUACAO = '%1'").arg(QString::fromLatin1(c.situacao)));
        conexao->commit();
        // Clears the boxes of the case before, since the whole list of texts is compared.
        dialogs.ClearCalls();
        auto tela = TelaPDV();
        EXPECT_FALSE(tela->EnviarNFCe(1, &memo, c.forma, teNFCE));
        EXPECT_EQ(dialogs.Texts(), c.boxes) << c.situacao;
        EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), c.situacao);
    }
    // Counted once after the loop, over all the cases, because the requests are not cleared
    // between them.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/envia"), 0);
}

// With automatic numbering on in the manager the send stops early: the coupon stays in D and no
// send request leaves.
TEST_F(CupomEnvio, AutomaticNumberingInTheManagerStopsTheSendBeforeTheCouponMoves) {
    manager.SetNumeroAutomatico("nfce", true);
    auto tela = TelaPDV();
    EXPECT_FALSE(tela->EnviarNFCe(1, &memo, TFormaEmissao{}, teNFCE));
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "D");
    const QStringList linhas = Linhas(memo);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.first().startsWith("      Atenção! Operação não permitida!"));
    EXPECT_TRUE(linhas.first().contains("O ducumento NFC-e está com numeração"));
    EXPECT_TRUE(linhas.first().endsWith("automática ativa no ManagerEdoc."));
    EXPECT_EQ(memo.LineAttributes(0).Color, ui::clRed);
    // The refusal shows in the memo alone; the coupon's sending log stays blank.
    EXPECT_EQ(CampoCupom(1, "LOG_OPERACAO_ENVIO").toString(), "");
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/envia"), 0);
}

TEST_F(CupomEnvio, RejectionsDiscardOrKeepProcessingAndContingencyAnswersTrue) {
    struct Caso {
        std::map<QString, QString> resultado;
        TFormaEmissao forma;
        const char* letra;
        bool resposta;
        int descartes;
    };
    // A schema rejection discards the document and returns the coupon to D for correction. A
    // duplicate stays in P and is not discarded, since the key may already be in use. The two
    // contingency forms answer true although the coupon does not reach A: offline ends in P and
    // FSDA, registered with code 999, ends in D.
    const Caso casos[] = {
        {{{"situacao", "REJEITADA"}, {"xmotivo", "Rejeicao: Falha no Schema XML"}}, TFormaEmissao{}, "D", false, 1},
        {{{"situacao", "REJEITADA"}, {"xmotivo", "Rejeicao: Duplicidade de NF-e"}}, TFormaEmissao{}, "P", false, 0},
        {{{"situacao", "AUTORIZADA"}}, TFormaEmissao{9, "Contingencia Offline", "Sem internet"}, "P", true, 0},
        {{{"situacao", "REGISTRADA"}, {"cstat", "999"}}, TFormaEmissao{5, "FSDA", "Sefaz fora"}, "D", true, 0},
    };
    int id = 10;
    for (const Caso& c : casos) {
        // A coupon (and key) of its own per case.
        Cupom(++id, "D");
        // The discards are expected per case, so earlier requests must not be counted.
        manager.LimpaRequisicoes();
        // Must build the same key that Cupom gives the new row: id 11 gives 111, padded with zeros
        // to "000000111". The result is set before the send that will use it.
        manager.SetResultadoEnvio(ChaveNFCe("1", QStringLiteral("%1").arg(100 + id, 9, 10, QLatin1Char('0'))), c.resultado);
        auto tela = TelaPDV();
        EXPECT_EQ(tela->EnviarNFCe(id, &memo, c.forma, teNFCE), c.resposta) << id;
        EXPECT_EQ(CampoCupom(id, "SITUACAO").toString(), c.letra) << id;
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/descarta"), c.descartes) << id;
        // The emission code is saved whatever the outcome: 9 and 5 for the contingency cases, even
        // where the coupon ends in D.
        EXPECT_EQ(CampoCupom(id, "TIPO_EMISSAO_NFCE").toInt(), c.forma.codigo) << id;
    }
}

// Once the coupon has an ID_TRANSMITIDO, sending it with form 9 leaves the stored code at 1. The
// answer of the send is not looked at here.
TEST_F(CupomEnvio, ATransmittedCouponKeepsItsEmissionCode) {
    Sql("UPDATE VELDA_PDV.CUPOM SET ID_TRANSMITIDO = 7");
    conexao->commit();
    auto tela = TelaPDV();
    tela->EnviarNFCe(1, &memo, TFormaEmissao{9, "Contingencia Offline", "x"}, teNFCE);
    EXPECT_EQ(CampoCupom(1, "TIPO_EMISSAO_NFCE").toInt(), 1);
}

TEST_F(CupomEnvio, AFailedSendLogsInRedKeepsProcessingAndTellsTheStandBy) {
    // A fixed reply for this path, in the manager's error layout: EXCEPTION, class and message. It
    // stays in force until LimpaRespostaCaminho removes it.
    manager.RespondeCaminho("/ManagerAPIWeb/nfce/envia", "EXCEPTION|EspdManNFCeStandByException|Manager em stand-by");
    auto tela = TelaPDV();
    EXPECT_FALSE(tela->EnviarNFCe(1, &memo, TFormaEmissao{}, teNFCE));
    EXPECT_TRUE(tela->exceptionStandBy);
    // The log drops the EXCEPTION mark and joins class and message with a blank.
    EXPECT_TRUE(Linhas(memo).contains("      EspdManNFCeStandByException Manager em stand-by"));

    manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfce/envia");
    // Back to D, because a coupon in another situation would be refused before reaching the
    // manager.
    Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'D'");
    conexao->commit();
    // Now the send gets its reply but the consult gets none, so the outcome is unknown and the
    // coupon must stay in P.
    manager.NaoRespondeCaminho("/ManagerAPIWeb/nfce/consulta");
    // A short limit of 200 ms, so that the silent consult does not hold up the test.
    tela->TempoLimiteManagerMs = 200;
    memo.Clear();
    EXPECT_FALSE(tela->EnviarNFCe(1, &memo, TFormaEmissao{}, teNFCE));
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "P");
    // The same screen had this flag set by the first send; a later failure of another kind must
    // clear it.
    EXPECT_FALSE(tela->exceptionStandBy);
    const QStringList linhas = Linhas(memo);
    EXPECT_EQ(linhas.mid(linhas.size() - 3), (QStringList{"    ", "   Término do Envio da NFCe a SEFAZ", "   " + kTracos}));
    // The last three lines are the closing frame, so the fourth from the end is the error.
    EXPECT_EQ(memo.LineAttributes(linhas.size() - 4).Color, ui::clRed);
}

TEST_F(CupomEnvio, TheConsultLogsTheManagersAnswerAndNamesLateAuthorisations) {
    struct Caso {
        const char* cstat;
        TTipoEnvioNFCe tipo;
        const char* descricao;
    };
    // The manager's reason is "Rejeicao: Duplicidade" in all four rows. Codes 100 and 150
    // therefore get their text from the code, and 204 shows the manager's own. The
    // late-authorisation wording goes with the NFC-e: the NF-e with 150 has the plain text.
    const Caso casos[] = {{"100", teNFCE, "Autorizado o uso da NFCe"},
                          {"150", teNFCE, "Autorizado o uso da NFCe, Autorização Fora Do Prazo"},
                          {"150", TeNFE, "Autorizado o uso da NFe"},
                          {"204", teNFCE, "Rejeicao: Duplicidade"}};
    auto tela = TelaPDV();
    for (const Caso& c : casos) {
        EdocManagerServer::Documento d;
        d.campos = {{"chave", Chave1()}, {"situacao", "AUTORIZADA"}, {"cstat", c.cstat}, {"xmotivo", "Rejeicao: Duplicidade"}};
        // The same key is added again for the next NFC-e case, and the consult is expected to read
        // the latest document.
        manager.AdicionaDocumento(c.tipo == teNFCE ? "nfce" : "nfe", d);
        memo.Clear();
        const TRetornoManager r = tela->ConsultarNFCe(1, Chave1(), &memo, c.tipo);
        EXPECT_EQ(r.descricaoRetorno, QString::fromUtf8(c.descricao)) << c.cstat;
        EXPECT_EQ(r.id_documento, 1);
        // The heading says NFCe for the NF-e case too; just the description line changes with the
        // type.
        EXPECT_EQ(Linhas(memo), (QStringList{"   " + kTracos, "   Consultando NFCe...", "      Aguardando retorno da SEFAZ...",
                                             "      " + QString::fromUtf8(c.descricao), "   Término da Consulta.",
                                             "   " + kTracos}));
    }
    const auto r = manager.Requisicoes();
    // The first request, in full. The order of Campos is the order in which the reply's fields are
    // read, so a field moved here must also move in the reader and in Consulta.
    EXPECT_EQ(r.front().target, "/ManagerAPIWeb/nfce/consulta?limite=1&Campos=nprotenvio,chave,cstat,xmotivo,situacao,"
                                "envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao="
                                "TspdNFCe&Filtro=chave=" + Chave1().toStdString());
    // The manager's status for the batch's environment is read only when the screen shows none.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const auto& x) { return x.path == "/ManagerAPIWeb/nfce/status"; }), 0);
}

// Adds to the sending fixture a coupon left in processing, the starting point for resolving and
// resending.
class CupomResolve : public CupomEnvio {
  protected:
    // The coupon in P and the manager's document in that situation.
    void NoManager(const QString& situacao, const QString& motivo = "Lote em processamento") {
        Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'P'");
        conexao->commit();
        EdocManagerServer::Documento d;
        // Code 105 with no protocol and no authorisation date: a document received but not yet
        // decided. A repeated call uses the same key and puts the pair back to this state, which
        // the failure loop relies on.
        d.campos = {{"chave", Chave1()}, {"situacao", situacao}, {"xmotivo", motivo}, {"cstat", "105"},
                    {"nprotenvio", ""}, {"dtautorizacao", ""}};
        manager.AdicionaDocumento("nfce", d);
    }
};

// The document is consulted first and resolved because it is still open; the new result then moves
// the coupon from P to A. The log uses the program's own wording, not the "Autorização concedida"
// set here.
TEST_F(CupomResolve, ADocumentInProcessingIsResolvedAndTheCouponAuthorised) {
    NoManager("ENVIADA");
    manager.SetResultadoResolve(Chave1(), {{"xmotivo", "Autorização concedida"}});
    auto tela = TelaPDV();
    const QString resposta = tela->ResolverNFCe(1, Chave1(), &memo, teNFCE);
    EXPECT_EQ(resposta, "OK|Documento resolvido");
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
    const QStringList linhas = Linhas(memo);
    EXPECT_EQ(linhas.first(), "   " + kTracos);
    EXPECT_EQ(linhas.at(1), "   Consultando a NFCe...");
    EXPECT_TRUE(linhas.contains("   Resolvendo..."));
    EXPECT_TRUE(linhas.contains("   Autorizado o uso da NFCe"));
}

// An authorised document is not open, so the answer is blank, no resolve request goes out and the
// coupon stays in P. Bringing such a coupon into line is the work of ReenviarNFCe, tested below.
TEST_F(CupomResolve, OnlyOpenDocumentsAreResolved) {
    NoManager("AUTORIZADA", "Autorizado");
    auto tela = TelaPDV();
    EXPECT_EQ(tela->ResolverNFCe(1, Chave1(), &memo, teNFCE), "");
    EXPECT_TRUE(Linhas(memo).contains("   Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                                      "Recebido podem ser resolvidos!"));
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/resolve"), 0);
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "P");
}

TEST_F(CupomResolve, ResolveFailuresDiscardExceptTheStandByAndSetTyping) {
    struct Caso {
        const char* resposta;
        int descartes;
        bool standBy;
        const char* devolvida;  // the answer handed back, with its accents replaced
    };
    // All four failures put the coupon back in D, but just the first discards the document.
    // Stand-by, an unknown handle and a manager in contingency keep it, and the last is told apart
    // by its message, as its class is the same as the first row's.
    const Caso casos[] = {
        {"EXCEPTION|EspdManNFCeException|Erro de schema", 1, false, "EXCEPTION|EspdManNFCeException|Erro de schema"},
        {"EXCEPTION|EspdManNFCeStandByException|Manager em stand-by", 0, true,
         "EXCEPTION|EspdManNFCeStandByException|Manager em stand-by"},
        {"EXCEPTION|EspdManNFCeHandleNotFoundException|Handle nao encontrado", 0, false,
         "EXCEPTION|EspdManNFCeHandleNotFoundException|Handle nao encontrado"},
        // A manager in contingency keeps the document.
        {"EXCEPTION|EspdManNFCeException|O ManagerEdoc está em modo de contingência", 0, false,
         "EXCEPTION|EspdManNFCeException|O ManagerEdoc esta em modo de contingencia"}};
    for (const Caso& c : casos) {
        // The case before left the coupon in D, so coupon and document are set up again.
        NoManager("ENVIADA");
        manager.LimpaRequisicoes();
        manager.RespondeCaminho("/ManagerAPIWeb/nfce/resolve", QString::fromUtf8(c.resposta));
        auto tela = TelaPDV();
        EXPECT_EQ(tela->ResolverNFCe(1, Chave1(), &memo, teNFCE), QString::fromUtf8(c.devolvida));
        EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "D") << c.resposta;
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/descarta"), c.descartes) << c.resposta;
        EXPECT_EQ(tela->exceptionStandBy, c.standBy) << c.resposta;
    }
}

// Silence says nothing about the document, so unlike the error replies above it must not return
// the coupon to D or discard anything.
TEST_F(CupomResolve, WithoutAReplyTheCouponStaysInProcessing) {
    NoManager("ENVIADA");
    auto tela = TelaPDV();
    manager.Stop();
    tela->ResolverNFCe(1, Chave1(), &memo, teNFCE);
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "P");
    const QStringList linhas = Linhas(memo);
    // Just the start of the line is compared, as the text after the colon depends on how the
    // connection failed.
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                            [](const QString& l) { return l.startsWith("      Sem resposta do Manager e-Doc: "); }));
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/descarta"), 0);
}

TEST_F(CupomResolve, TheResendReconcilesWithTheManager) {
    struct Caso {
        const char* noManager;  // nullptr: the manager does not know the coupon
        const char* cupom;
        const char* ignorado;
        bool resposta;
        const char* final;
        const char* linha;
    };
    const Caso casos[] = {
        {"AUTORIZADA", "P", "S", true, "A",
         "O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema."},
        {"CANCELADA", "A", "S", false, "C",
         "O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema."},
        {"ENVIADA", "P", "S", true, "A", "Resolvendo..."},
        {nullptr, "I", "N", false, "B", "Documento Não encontrado. Cupom foi ANULADA"},
        {nullptr, "P", "S", true, "A", "Início do Envio da NFCe a SEFAZ"},
    };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("DELETE FROM VELDA_PDV.CUPOM"));
        // The coupon is made anew with id 1, so it has the same key in all cases; the last
        // argument sets a further column.
        Cupom(1, c.cupom, QString(), QStringLiteral("SITUACAO_CUPOM_IGNORADO = '%1'").arg(QString::fromLatin1(c.ignorado)));
        manager.AdicionaDocumento("nfce", {{{"chave", "outra"}}});
        if (c.noManager) {
            EdocManagerServer::Documento d;
            d.campos = {{"chave", Chave1()}, {"situacao", c.noManager}, {"cstat", "100"}, {"xmotivo", "Autorizado"},
                        {"dtcancelamento", "10/03/2026 09:35:00"}, {"dtautorizacao", "10/03/2026 09:31:02"},
                        {"nprotenvio", "150260000000099"}};
            manager.AdicionaDocumento("nfce", d);
        } else {
            for (auto& d : manager.Documentos("nfce"))
                if (d.Campo("chave") == Chave1()) manager.AdicionaDocumento("nfce", {{{"chave", Chave1()}, {"lote", "x"}}});
            manager.RespondeCaminho("/ManagerAPIWeb/nfce/consulta", "Nenhum registro encontrado");
        }
        memo.Clear();
        auto tela = TelaPDV();
        // QByteArray compares the text; a plain == between the two char pointers would compare
        // addresses.
        if (!c.noManager && QByteArray(c.cupom) == "P") {
            // Unknown at first, then known once sent again.
            manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfce/consulta");
        }
        EXPECT_EQ(tela->ReenviarNFCe(1, &memo, TFormaEmissao{}, "CAIXA", teNFCE, 0), c.resposta) << c.linha;
        EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), c.final) << c.linha;
        const QStringList linhas = Linhas(memo);
        // One line of the log is enough to show which path was taken; the rest differs from case
        // to case.
        EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                                [&](const QString& l) { return l.contains(QString::fromUtf8(c.linha)); }))
            << c.linha;
        // A fixed reply left in place would answer the next case's consult too.
        manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfce/consulta");
    }
}

// The resend finds the document open and tries to resolve it. The rejection for a late emission
// time then turns RESOLVER_CONTINGENCIA_OFFLINE from 1 to 0.
TEST_F(CupomResolve, APendingResendClearsTheOfflineResolveFlagOnALateEmission) {
    NoManager("ENVIADA");
    Sql("UPDATE VELDA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 1");
    conexao->commit();
    manager.RespondeCaminho("/ManagerAPIWeb/nfce/resolve", "EXCEPTION|EspdManNFCeException|Rejeição: Data-Hora de "
                                                          "Emissao atrasada");
    auto tela = TelaPDV();
    tela->ReenviarNFCe(1, &memo, TFormaEmissao{}, "CAIXA", teNFCE, 1);
    EXPECT_EQ(CampoCupom(1, "RESOLVER_CONTINGENCIA_OFFLINE").toInt(), 0);
}
