// Cargo-insurance endorsement of CT-e from the e-Doc manager: the insurer's call with the insurer's
// login and the CT-e's XML, each kind of reply logged and written to the insurance rows, the trip order and
// the MDF-e carrying the CT-e, the pending cancellations retried, and a failed call that stops the run.

#include "edoc/tests/CTeTeste.h"
#include "edoc/dialogs/U_AverbacaoSeguro.h"
#include "platform/services/AtmServer.h"

using services::AtmServer;

class AverbacaoCTe : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        // This login must equal the user and password in the SEGURADORA row below; senhaConfere in
        // the first test depends on the pair matching.
        atm.SetLogin("atmuser", "atm-secreta");
        atm.Start();
        qputenv("CORVANA_ATM_URL", atm.Url().toUtf8());
        TempoLimiteAverbacaoMs = 2000;
        // Insurer 1 is the row Segurado and ComViagemEMDFe refer to. The resend flag 1 and the 30
        // days are defaults that the pending cancellations test overwrites for each of its cases.
        Sql("INSERT INTO VELDA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
            "SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) VALUES (1, 'SEGURADORA CARGAS', 1, "
            "'ATM01', 'atmuser', 'atm-secreta', 1, 30)");
        conexao->commit();
    }
    void TearDown() override {
        qunsetenv("CORVANA_ATM_URL");
        CTeTeste::TearDown();
    }

    static QString XmlCTe(int numero) {
        return QStringLiteral("<cteProc><CTe><infCte><ide><nCT>%1</nCT></ide></infCte></CTe></cteProc>").arg(numero);
    }

    // An authorised CT-e insured under the company's policy (responsibility 4), on trip order 700 whose
    // insurance names the same insurer, carried by MDF-e 40.
    void Segurado(int id, int numero) {
        CTe(id, numero, "3.00");
        // Chained arg calls fill the lowest marker still present, so the XML put in at %1 must not
        // contain a percent marker of its own. The CT-e has to exist before this update, hence the
        // CTe call first.
        Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '%1', ID_CTE_VIAGEM_PEDIDO = 700 "
                           "WHERE ID_CTE = %2")
                .arg(XmlCTe(numero))
                .arg(id));
        // The insurance row takes the CT-e's id as its own, %1 being used twice, which keeps one
        // insurance row per CT-e.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA) "
                           "VALUES (%1, %1, 4, 1)")
                .arg(id));
        conexao->commit();
    }

    // Works with Segurado(1, ...), since the manifest document points to CT-e 1. The trip order
    // row of insurer 9 and the second manifest insurance, 42, are there to show which rows an
    // endorsement must leave alone.
    void ComViagemEMDFe() {
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, "
            "ID_SEGURADORA) VALUES (1, 700, 1)");
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, "
            "ID_SEGURADORA) VALUES (2, 700, 9)");
        Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (1, 40, 1)");
        Sql("INSERT INTO VELDA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (41, 40)");
        Sql("INSERT INTO VELDA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (42, 40)");
        conexao->commit();
    }

    // The field is pasted into the SELECT as text, so an expression such as TO_CHAR(...) works as
    // well as a column name. The id is the CT-e's, not the insurance row's.
    QVariant CampoSeguro(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIS.CTE_SEGURO WHERE ID_CTE = %2").arg(campo).arg(id));
    }

    // The user ticks the listed CT-e and clicks "Averbar Seguro".
    void Averba(TF_eDoc& t, const QList<int>& linhas) {
        // These are grid rows counted from 0, not ids: CT-e 1 listed alone is row 0.
        for (int l : linhas) Marca(t, l, 1);
        ui::testing::UserClick(*t.btnAverbarSeguro);
    }

    // Its record of calls grows through the whole test, so tests that loop over cases compare
    // counts before and after.
    AtmServer atm;
};

TEST_F(AverbacaoCTe, AnEndorsedCTeIsWrittenOnItsInsuranceItsTripOrderAndOnceOnItsManifest) {
    Segurado(1, 5);
    ComViagemEMDFe();
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        Averba(t, {0});
        const QStringList log = Log(t);
        EXPECT_EQ(log.value(0), "Iniciando processo de Averbação Seguro CTe...");
        const qsizetype i = log.indexOf("Averbação Seguro. CTe 5 Averbado com Sucesso! Protocolo Averbação: 06513102600000001");
        // An index of at least 1 also guarantees that the line before the result, read next,
        // exists.
        ASSERT_GE(i, 1) << log.join('\n').toStdString();
        EXPECT_EQ(log.value(i - 1), "");
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clGreen);
        // A second run finds the number on the manifest already.
        ui::testing::UserClick(*t.btnAverbarSeguro);
        EXPECT_FALSE(log.join('\n').contains("atm-secreta"));
    });
    const auto chamadas = atm.Chamadas();
    // Both clicks reach the insurer, the second for a CT-e already endorsed; the row counts at the
    // end show that this does not duplicate the manifest's number.
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].usuario, "atmuser");
    EXPECT_TRUE(chamadas[0].senhaConfere);
    EXPECT_EQ(chamadas[0].codatm, "ATM01");
    EXPECT_EQ(chamadas[0].xmlCTe, XmlCTe(5));
    EXPECT_EQ(CampoSeguro(1, "SITUACAO_AVERBACAO").toString(), "A");
    EXPECT_EQ(CampoSeguro(1, "NUMERO_AVERBACAO").toString(), "06513102600000001");
    EXPECT_EQ(CampoSeguro(1, "ORIGEM_AVERBACAO").toString(), "A");
    EXPECT_EQ(CampoSeguro(1, "USUARIO_AVERBACAO").toString(), "FATURISTA");
    // Formatting in the database makes the comparison plain text, seconds included.
    EXPECT_EQ(CampoSeguro(1, "TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "10/03/2026 09:40:00");
    EXPECT_TRUE(CampoSeguro(1, "XML_RETORNO_AVERBACAO").toString().contains("<AVERBADO>"));
    // The trip order rows are told apart by insurer: 1 takes the number and 9 stays null, although
    // both belong to order 700.
    EXPECT_EQ(Valor("SELECT NUMERO_AVERBACAO FROM VELDA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_SEGURADORA = 1").toString(),
              "06513102600000001");
    EXPECT_TRUE(Valor("SELECT NUMERO_AVERBACAO FROM VELDA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_SEGURADORA = 9").isNull());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.MDFE_SEGURO_AVERBACAO WHERE NUMERO_AVERBACAO = '06513102600000001' "
                    "AND ID_MDFE_SEGURO = 41")
                  .toInt(),
              1);
    // Counted without a filter and after two runs, so 1 means that insurance 42 received nothing
    // and the second run added nothing.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.MDFE_SEGURO_AVERBACAO").toInt(), 1);
}

// An error reply is not always a failure: with code 001 and number 333 the CT-e ends as endorsed,
// green and 'A', while code 002 without a number gives a red line, leaves 'P' and writes no
// number.
TEST_F(AverbacaoCTe, EachKindOfReplyIsLoggedAndWrittenByItsRule) {
    struct Caso {
        const char* nome;
        AtmServer::Resultado resultado;
        const char* linha;
        ui::TColor cor;
        const char* situacao;
        const char* numero;  // nullptr: none written
    } casos[] = {
        {"averbado", {AtmServer::Tipo::Averbado, "111", "", "", "10/03/2026", "09:40:00"},
         "Averbação Seguro. CTe 5 Averbado com Sucesso! Protocolo Averbação: 111", ui::clGreen, "A", "111"},
        {"teste", {AtmServer::Tipo::Teste, "222", "", "", "10/03/2026", "09:40:00"},
         "Averbação Seguro. CTe 5 Averbado com Sucesso! Protocolo Averbação: 222", ui::clGreen, "A", "222"},
        {"já averbado", {AtmServer::Tipo::Erro, "333", "001", "Documento ja averbado", "10/03/2026", "09:40:00"},
         "Averbação Seguro. CTe 5 Averbado com Sucesso! Protocolo Averbação: 333", ui::clGreen, "A", "333"},
        {"erro", {AtmServer::Tipo::Erro, "", "002", "Valor acima do limite", "", ""},
         "Averbação Seguro. CTe 5. Erro: 002 | Valor acima do limite", ui::clRed, "P", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse CT-e 1, so the previous CT-e and its insurance row must be gone before
        // Segurado inserts them again.
        ApagaCTes();
        Sql("DELETE FROM VELDA_FIS.CTE_SEGURO");
        conexao->commit();
        Segurado(1, 5);
        // Drops replies left from the case before, so the one queued next is what this case's call
        // receives.
        atm.LimpaRespostas();
        atm.Responde(c.resultado);
        NaAbaCTe({1}, [&](TF_eDoc& t) {
            Averba(t, {0});
            const QStringList log = Log(t);
            const qsizetype i = log.indexOf(QString::fromUtf8(c.linha));
            // A failed ASSERT inside the lambda leaves the lambda alone; the database checks after
            // it still run.
            ASSERT_GE(i, 1) << log.join('\n').toStdString();
            EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, c.cor);
            EXPECT_EQ(log.value(i - 1), "");
            // The blank line that separates results is written in the colour of the result it
            // precedes.
            EXPECT_EQ(t.RichProgresso->LineAttributes(int(i) - 1).Color, c.cor);
        });
        EXPECT_EQ(CampoSeguro(1, "SITUACAO_AVERBACAO").toString(), c.situacao);
        if (c.numero)
            EXPECT_EQ(CampoSeguro(1, "NUMERO_AVERBACAO").toString(), c.numero);
        else
            EXPECT_TRUE(CampoSeguro(1, "NUMERO_AVERBACAO").isNull());
    }
}

// The parser is called directly, without screen or server. A reply that is well formed but lacks
// the part saying what kind it is becomes an error whose text is the entire XML, so nothing the
// insurer said is lost; XML with unclosed tags raises an exception instead.
TEST_F(AverbacaoCTe, AReplyWithoutItsKindsPartIsAnErrorCarryingTheReply) {
    AtmServer::Resultado r;
    r.tipo = AtmServer::Tipo::SemDetalhe;
    const QString xml = AtmServer::RetornoXml(r, "5");
    const TXMLAverbacao lido = LeRetornoAverbacao(xml);
    EXPECT_EQ(lido.tipoRetorno, trErroAverbacao);
    EXPECT_EQ(lido.DescCompletaErro, xml);
    EXPECT_THROW(LeRetornoAverbacao("<Retorno><AVERBADO>"), rtl::Exception);
}

TEST_F(AverbacaoCTe, PendingCancellationsAreRetriedWithinTheInsurersDays) {
    struct Caso {
        const char* nome;
        int reenvia;
        int dias;  // from the CT-e's emission (10/03/2026) to today (the server clock)
        bool chamada;
    } casos[] = {{"dentro do prazo", 1, 30, true}, {"sem reenvio", 0, 30, false}, {"fora do prazo", 1, 0, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ApagaCTes();
        Sql("DELETE FROM VELDA_FIS.CTE_SEGURO");
        Sql(QStringLiteral("UPDATE VELDA_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = %1, NUMERO_DIA_ENVIO = %2")
                .arg(c.reenvia)
                .arg(c.dias));
        conexao->commit();
        // CT-e 1 is authorised and insured but not ticked, a control that the retry must pass
        // over.
        Segurado(1, 5);
        Segurado(2, 6);
        // CT-e 2 is made a pending cancellation: cancelled, with its event XML stored, and its
        // insurance still at 'P' with an earlier reply. Its emission is moved back to 01/03/2026,
        // which the cases expect to be inside a limit of 30 days and outside one of 0.
        Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = '<procEventoCTe>6</procEventoCTe>', "
            "DATA_EMISSAO = TO_DATE('01/03/2026', 'DD/MM/YYYY') WHERE ID_CTE = 2");
        Sql("UPDATE VELDA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P', XML_RETORNO_AVERBACAO = '<Retorno/>' "
            "WHERE ID_CTE = 2");
        conexao->commit();
        // Calls from earlier cases are still recorded, so the check works on the difference.
        const size_t antes = atm.Chamadas().size();
        // Nothing ticked: only the pending list goes.
        NaAbaCTe({1, 2}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnAverbarSeguro); });
        const auto chamadas = atm.Chamadas();
        ASSERT_EQ(chamadas.size() - antes, c.chamada ? 1u : 0u);
        if (c.chamada) {
            // For a cancellation the event's XML is sent in place of the CT-e's own, and the reply
            // goes to the cancellation columns, leaving those of the endorsement aside.
            EXPECT_EQ(chamadas.back().xmlCTe, "<procEventoCTe>6</procEventoCTe>");
            EXPECT_EQ(CampoSeguro(2, "SITUACAO_AVERBACAO").toString(), "C");
            EXPECT_TRUE(CampoSeguro(2, "XML_RETORNO_CANCELAMENTO").toString().contains("<AVERBADO>"));
            EXPECT_EQ(CampoSeguro(2, "USUARIO_CANCELAMENTO").toString(), "FATURISTA");
        } else {
            EXPECT_EQ(CampoSeguro(2, "SITUACAO_AVERBACAO").toString(), "P");
        }
        EXPECT_TRUE(CampoSeguro(1, "SITUACAO_AVERBACAO").isNull());
    }
}

// Two ways to fail, a SOAP fault and a service that does not answer, must look the same to the
// user. The stopped service is the last case because nothing in the loop starts it again.
TEST_F(AverbacaoCTe, AFailedCallStopsTheRunWithARedLineAndWritesNothing) {
    struct Caso {
        const char* nome;
        bool parado;
    } casos[] = {{"falha SOAP", false}, {"serviço parado", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ApagaCTes();
        Sql("DELETE FROM VELDA_FIS.CTE_SEGURO");
        conexao->commit();
        Segurado(1, 5);
        Segurado(2, 6);
        AtmServer::Resultado falha;
        falha.tipo = AtmServer::Tipo::FalhaSoap;
        atm.Responde(falha);
        if (c.parado) atm.Stop();
        const size_t antes = atm.Chamadas().size();
        NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
            Averba(t, {0, 1});
            const QStringList log = Log(t);
            // At least the start line and the error line; the error has to be the last one, as the
            // run ends there.
            ASSERT_GE(log.size(), 2) << log.join('\n').toStdString();
            EXPECT_EQ(t.RichProgresso->LineAttributes(int(log.size()) - 1).Color, ui::clRed) << log.join('\n').toStdString();
            // The ticks stay.
            EXPECT_EQ(t.Q_Cte.FieldByName("SEL")->AsInteger(), 1);
        });
        if (!c.parado) {
            // One call for two ticked CT-e: after the fault on the first, the second is not
            // attempted.
            EXPECT_EQ(atm.Chamadas().size() - antes, 1u);
        }
        // Counts over both CT-e: neither the failed one nor the one left unsent may get a status,
        // not even 'P'.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_SEGURO WHERE SITUACAO_AVERBACAO IS NOT NULL").toInt(), 0);
    }
}

TEST_F(AverbacaoCTe, TheSendEndorsesTheCTeItAuthorised) {
    // Unlike Segurado, this leaves the CT-e unauthorised and without stored XML, so the cteProc
    // document the insurer receives must result from the send itself.
    CTe(1, 5, "3.00");
    Sql("INSERT INTO VELDA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA) VALUES (1, 1, 4, 1)");
    conexao->commit();
    NaAbaCTe({1}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    ASSERT_EQ(atm.Chamadas().size(), 1u);
    EXPECT_TRUE(atm.Chamadas()[0].xmlCTe.startsWith("<cteProc"));
    EXPECT_EQ(CampoSeguro(1, "SITUACAO_AVERBACAO").toString(), "A");
}
