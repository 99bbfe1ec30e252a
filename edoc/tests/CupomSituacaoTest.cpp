// The coupon's situation, protocols, dates, stored replies and operation log as the coupon operations
// write them through the point of sale's connection, and the cash-closing check.

#include "edoc/tests/CupomTeste.h"

#include <QTextEdit>
#include "platform/rtl/Relogio.h"

// Seeds coupons with Cupom and Sql, runs one operation on the screen that TelaPDV returns, and
// reads the columns back with CampoCupom or Valor. These reads also see uncommitted work, so a
// read alone does not prove that an operation committed. Tests about commits therefore roll back
// first: what remains was committed, and what vanishes was left to the caller. The log tests also
// pass the fixture's memo and choose the log's origin when they create the screen.
class CupomSituacao : public CupomTeste {};

TEST_F(CupomSituacao, EachSetterWritesItsLetterAndCommitsAtOnce) {
    auto tela = TelaPDV();
    struct Caso {
        std::function<void(TF_eDoc&, double)> setter;
        const char* letra;
    };
    const Caso casos[] = {
        {[](TF_eDoc& t, double id) { t.SetarCupomProcessamento(id); }, "P"},
        {[](TF_eDoc& t, double id) { t.SetarCupomDigitacao(id); }, "D"},
        {[](TF_eDoc& t, double id) { t.SetarCupomDenegado(id); }, "G"},
        {[](TF_eDoc& t, double id) { t.SetarCupomNaoTransmitido(id); }, "B"},
    };
    int id = 1;
    for (const Caso& c : casos) {
        // Coupons 1 to 4 go to the setters, and their neighbours 11 to 14 are never passed to one.
        // A neighbour that loses its "A" means the update was not limited to the given coupon.
        Cupom(id, "A");
        Cupom(id + 10, "A");
        c.setter(*tela, id);
        // Drops whatever the setter left pending, so the letter read next can only come from a
        // commit made inside the setter.
        Sql("ROLLBACK");
        EXPECT_EQ(CampoCupom(id, "SITUACAO").toString(), c.letra);
        EXPECT_EQ(CampoCupom(id + 10, "SITUACAO").toString(), "A") << c.letra;
        ++id;
    }
}

TEST_F(CupomSituacao, AnAuthorisationStoresProtocolDateAndKeyAndWithoutADateTakesTheWorkstationsTime) {
    Cupom(1, "P");
    Cupom(2, "P");
    auto tela = TelaPDV();
    TRetornoManager r;
    r.id_documento = 1;
    r.protocolo = "150260000000077";
    r.dataAutorizacao = "10/03/2026 09:31:02";
    r.chaveAcesso = ChaveNFCe("1", "000000777");
    tela->SetarCupomAutorizado(r);
    // Denying the coupon after authorising it changes only the letter: the checks below still find
    // the protocol, date and key that the authorisation wrote.
    tela->SetarCupomDenegado(1);
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "G");
    EXPECT_EQ(CampoCupom(1, "NUMERO_PROTOCOLO").toString(), "150260000000077");
    EXPECT_EQ(CampoCupom(1, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "10/03/2026 09:31:02");
    EXPECT_EQ(CampoCupom(1, "CHAVE_ACESSO").toString(), r.chaveAcesso);

    r.id_documento = 2;
    // An empty date is the case under test. The record is otherwise reused, so coupon 2 receives
    // the protocol and key of coupon 1, and only its situation and date are checked.
    r.dataAutorizacao.clear();
    // The one-second margins here and below allow for a fraction lost on storage: a write at
    // 09:31:02.700 that reads back as 09:31:02 would otherwise seem older than the moment taken
    // before the call.
    const QDateTime antes = rtl::AgoraLocal().addSecs(-1);
    tela->SetarCupomAutorizado(r);
    const QDateTime gravada = CampoCupom(2, "DATA_AUTORIZACAO").toDateTime();
    EXPECT_EQ(CampoCupom(2, "SITUACAO").toString(), "A");
    EXPECT_GE(gravada, antes);
    EXPECT_LE(gravada, rtl::AgoraLocal().addSecs(1));
}

TEST_F(CupomSituacao, TheEmissionDateFollowsTheServersMonthUnlessAuthorised) {
    auto tela = TelaPDV();
    Cupom(1, "D");
    Cupom(2, "D", QString(), "DATA_EMISSAO = TO_DATE('27/02/2026 18:00:00', 'DD/MM/YYYY HH24:MI:SS')");
    Cupom(3, "D", QString(), "DATA_AUTORIZACAO = TO_DATE('10/03/2026 09:05:00', 'DD/MM/YYYY HH24:MI:SS')");
    for (int id : {1, 2, 3}) tela->AtualizarDataEmissaoCupom(id);
    Sql("ROLLBACK");
    const QString formato = "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI')";
    // Coupon 1 is from the server's month, so its date moves to the server's 09:30. Coupon 2 is
    // from February and keeps its own date. Coupon 3 is from March as well, but its authorisation
    // date holds it at 09:00.
    EXPECT_EQ(CampoCupom(1, formato).toString(), "10/03/2026 09:30");
    EXPECT_EQ(CampoCupom(2, formato).toString(), "27/02/2026 18:00");
    EXPECT_EQ(CampoCupom(3, formato).toString(), "10/03/2026 09:00");
}

TEST_F(CupomSituacao, ACancellationMarkStaysInTheCallersTransactionAndResetsReceiptsWhenCode05IsActive) {
    auto tela = TelaPDV();
    Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (1, '01', 1)");
    // The row for code 05 exists in both passes and only its ATIVO flag changes, so the flag
    // decides the outcome, not the presence of the row.
    Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (5, '05', 0)");
    for (int id : {1, 2}) {
        Cupom(id, "A");
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, "
                           "RECEBIMENTO_ENVIADO) VALUES (%1, %1, 1, 1)")
                .arg(id));
    }
    // The seed must be committed before the loop, or the rollback at the end of a pass would
    // remove it along with the cancellation.
    conexao->commit();

    struct Caso {
        bool codigo05Ativo;
        int enviado;
    };
    for (const Caso c : {Caso{false, 1}, Caso{true, 0}}) {
        Sql(QStringLiteral("UPDATE VELDA_PDV.FORMA_PAGAMENTO SET ATIVO = %1 WHERE ID_FORMA_PAGAMENTO = 5")
                .arg(c.codigo05Ativo ? 1 : 0));
        Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'A'");
        conexao->commit();
        // The caller opens the transaction. If the cancellation committed by itself, the rollback
        // below could not bring back the "A" and the receipt flag of 1.
        pdv.StartTransaction();
        tela->SetarCupomCancelado("10/03/2026 09:40:00", "Cliente desistiu", "CAIXA", 1);
        EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "C");
        EXPECT_EQ(CampoCupom(1, "TO_CHAR(CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:SS')").toString(), "10/03/2026 09:40:00");
        EXPECT_EQ(CampoCupom(1, "CANCELAMENTO_MOTIVO || '/' || CANCELAMENTO_USER || '/' || SITUACAO_WS_OFFLINE").toString(),
                  "Cliente desistiu/CAIXA/P");
        EXPECT_EQ(Valor("SELECT RECEBIMENTO_ENVIADO FROM VELDA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 1").toInt(),
                  c.enviado);
        // Coupon 2 has an identical receipt but is not cancelled, so its flag stays 1 even in the
        // pass that resets coupon 1's flag to 0.
        EXPECT_EQ(Valor("SELECT RECEBIMENTO_ENVIADO FROM VELDA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 2").toInt(), 1);
        pdv.Rollback();
        EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
        EXPECT_EQ(Valor("SELECT RECEBIMENTO_ENVIADO FROM VELDA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 1").toInt(), 1);
    }
}

TEST_F(CupomSituacao, TheReturnedXmlIsStoredWithoutItsWrapperAndInTheAnsiCodePage) {
    Cupom(1, "A");
    auto tela = TelaPDV();
    const QString xml = "<nfeProc versao=\"4.00\"><NFe><xNome>Açougue São João</xNome></NFe></nfeProc>";
    // Code page 1252 has the accented letters and the euro sign, which survive, but no check mark,
    // which becomes a question mark.
    tela->GravarXMLRetornoSefaz("<![CDATA[" + xml + "]]>", QStringLiteral("100|Autorizado ✓ € ok"), 1);
    EXPECT_EQ(CampoCupom(1, "XML_SEFAZ").toString(), xml);
    EXPECT_EQ(CampoCupom(1, "RETORNO_SEFAZ").toString(), QStringLiteral("100|Autorizado ? € ok"));
}

TEST_F(CupomSituacao, RemoverCDATATakesTheWrapperTheLineDelimiterAndTheFirstClosingMarker) {
    auto tela = TelaPDV();
    // The opening marker matches in either case, and the delimiter is the word after two
    // backslashes, written as four in the literal. In the third entry the first ]]> goes although
    // it stands in the middle, and the one at the end stays.
    const std::pair<const char*, const char*> casos[] = {
        {"<![CDATA[<nfeProc/>]]>", "<nfeProc/>"},
        {"<![cdata[<a/>\\\\linedelimiter]]>", "<a/>"},
        {"<a/>]]>x]]>", "<a/>x]]>"},
        // Without "<" after the marker the opening stays.
        {"<![CDATA[texto]]>", "<![CDATA[texto"},
        {"", ""},
    };
    for (const auto& [entrada, saida] : casos) EXPECT_EQ(tela->RemoverCDATA(entrada), saida) << entrada;
}

TEST_F(CupomSituacao, TheLogGoesToTheCouponOnlyForThePointOfSaleOrTheSendingThreadOrAGravar) {
    Cupom(1, "D");
    struct Caso {
        TOrigemEnvio_Log origem;
        bool comMemo;
        bool gravaVenda, gravaEnvio;
    };
    const Caso casos[] = {
        {oePDV, true, true, false},
        {oeThreadEnvio, true, true, false},
        {oePDV, false, false, true},
        {oeGerenciadoreDOC, true, false, false},
        {oeGerenciadoreDOC, false, false, false},
    };
    for (const Caso& c : casos) {
        // Cleared and committed for each case. Without the commit, the rollback below would bring
        // back the log of an earlier case, and an origin that writes nothing would seem to have
        // written.
        Sql("UPDATE VELDA_PDV.CUPOM SET LOG_OPERACAO_VENDA = NULL, LOG_OPERACAO_ENVIO = NULL");
        conexao->commit();
        auto tela = TelaPDV(c.origem);
        memo.Clear();
        memo.Lines().Add("Linha anterior");
        tela->RegistrarLogNFCe("Enviando arquivo...", c.comMemo ? &memo : nullptr, 1);
        Sql("ROLLBACK");
        const QString venda = CampoCupom(1, "LOG_OPERACAO_VENDA").toString();
        EXPECT_EQ(!venda.isEmpty(), c.gravaVenda) << int(c.origem);
        if (c.gravaVenda) {
            // The memo as it was before the line.
            QTextEdit lido;
            // The sales log is stored as HTML, so it is loaded into an editor and compared as
            // plain text, which keeps the check independent of the markup.
            lido.setHtml(venda);
            EXPECT_EQ(lido.toPlainText(), "Linha anterior");
        }
        // The sending log takes the bare text, while the memo line checked below has three spaces
        // in front.
        EXPECT_EQ(CampoCupom(1, "LOG_OPERACAO_ENVIO").toString(),
                  c.gravaEnvio ? QStringLiteral("Enviando arquivo...") : QString())
            << int(c.origem);
        if (c.comMemo) {
            EXPECT_EQ(Linhas(memo).last(), "   Enviando arquivo...");
        }
    }
}

TEST_F(CupomSituacao, GravarFromTheManagerScreenMergesItsMemoAfterTheSalesLogWithoutAddingALine) {
    Cupom(1, "D", QString(), "LOG_OPERACAO_VENDA = 'Venda iniciada'");
    Cupom(2, "D");
    auto tela = TelaPDV(oeGerenciadoreDOC);
    memo.Lines().Add("Consultando NFCe...");
    // "Gravar" acts as a command here, not as text to log: the memo's content is appended to the
    // stored sales log, and the memo itself keeps its single line.
    tela->RegistrarLogNFCe("Gravar", &memo, 1);
    // With id 0 there is no coupon to write to. Coupon 2 must stay null, and coupon 1 must not
    // receive the memo's text a second time.
    tela->RegistrarLogNFCe("Gravar", &memo, 0);
    QTextEdit lido;
    lido.setHtml(CampoCupom(1, "LOG_OPERACAO_VENDA").toString());
    EXPECT_EQ(lido.toPlainText(), "Venda iniciada\nConsultando NFCe...");
    EXPECT_EQ(Linhas(memo), QStringList{"Consultando NFCe..."});
    EXPECT_TRUE(CampoCupom(2, "LOG_OPERACAO_VENDA").isNull());
}

TEST_F(CupomSituacao, TheMemoLineTakesTheColourTheCallerSet) {
    Cupom(1, "D");
    auto tela = TelaPDV(oeGerenciadoreDOC);
    // The attributes must be set before the call, because the line takes those current when it is
    // added.
    memo.SelAttributes.Color = ui::clRed;
    memo.SelAttributes.Style = ui::FontStyles(ui::fsBold);
    tela->RegistrarLogNFCe("Falhou", &memo, 1);
    EXPECT_EQ(memo.LineAttributes(0).Color, ui::clRed);
}

TEST_F(CupomSituacao, ACashClosingOnOrAfterTheCouponsCreationAtItsPointOfSaleClosesIt) {
    auto tela = TelaPDV();
    Cupom(1, "A");
    struct Caso {
        const char* data;
        int pdv;
        bool fechado;
    };
    // The coupon was created at 09:00:00 at point of sale 1. A closing one second earlier does not
    // count, one at the same second does, and a later one at point of sale 2 does not.
    const Caso casos[] = {{"10/03/2026 08:59:59", 1, false},
                          {"10/03/2026 09:00:00", 1, true},
                          {"11/03/2026 18:00:00", 1, true},
                          {"11/03/2026 18:00:00", 2, false}};
    for (const Caso& c : casos) {
        // Leaves one closing at a time, since a row from an earlier case could otherwise answer
        // for the current one.
        Sql("DELETE FROM VELDA_PDV.FECHAMENTO");
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) "
                           "VALUES (1, %1, TO_DATE('%2', 'DD/MM/YYYY HH24:MI:SS'))")
                .arg(c.pdv)
                .arg(QString::fromLatin1(c.data)));
        conexao->commit();
        EXPECT_EQ(tela->CaixaFechadoAposCupom(1), c.fechado) << c.data << " " << c.pdv;
    }
}

TEST_F(CupomSituacao, SituationTextsAndTheServersDate) {
    auto tela = TelaPDV();
    EXPECT_EQ(tela->DescricaoSituacaoCupom("D"), "Em Digitação");
    EXPECT_EQ(tela->DescricaoSituacaoCupom("P"), "Processamento");
    // An unknown letter gives an empty text, not an error.
    EXPECT_EQ(tela->DescricaoSituacaoCupom("X"), "");
    EXPECT_EQ(tela->fDataServidor(), kAgora);
    EXPECT_EQ(tela->ServerDate(), kAgora);
}
