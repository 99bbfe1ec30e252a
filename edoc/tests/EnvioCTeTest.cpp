// CT-e on the e-Doc manager's CT-e tab: the TX2 the send posts in each layout, the vehicle and ICMS
// checks, the send refusals and the write-back of the manager's results, driven through the tab's grid
// and the Envia button against the document-manager stand-in.

#include "edoc/tests/CTeTeste.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"

using EnvioCTe = CTeTeste;

// CT-e 5 goes through the whole road in layout 3.00: one click, one batch request, a query by
// batch number, then the result written to the row. The checks inside the handler look at the
// requests and the log. Those after it look at the database once the screen's work is done.
TEST_F(EnvioCTe, ABatchOfLayout300PostsHeaderFormatAndEachCTeAndWritesTheAuthorisation) {
    CTe(1, 5, "3.00");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        EXPECT_EQ(t.Q_Cte.FieldByName("SEL")->AsInteger(), 1);
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        // This guards the envios[0] below. A failed ASSERT leaves the handler, not the test, so
        // the database checks further down still run and may fail as a consequence.
        ASSERT_EQ(envios.size(), 1u);
        // The batch header comes first and the format line after it, then the CT-e's own block.
        // The idLote of 1 is the number the later query filters by.
        QStringList esperado{"incluirenviCTe", "idLote=1", "versao=3.00", "salvarenviCTe", "Formato=tx2"};
        esperado << BlocoCTe("3.00") << Detalhes("3.00");
        EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), esperado));
        // Comparing the joined text as well pins the CRLF separators and that no line break
        // follows the last line.
        EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")), esperado.join(kCrLf));
        // The CT-e's own TX2 is kept on its row, without the batch's lines.
        EXPECT_EQ(CampoCTe(1, "ARQUIVO_TX2").toString(), (BlocoCTe("3.00") + Detalhes("3.00")).join(kCrLf));
        const auto consultas = Pedidos("/ManagerAPIWeb/cte/consulta");
        ASSERT_FALSE(consultas.empty());
        EXPECT_NE(consultas[0].target.find("Filtro=lote=1"), std::string::npos);
        EXPECT_TRUE(Log(t).contains("CTe 5 adicionado ao lote."));
        EXPECT_TRUE(Log(t).contains("CTe: 5 : Resultado: 100  Autorizado o uso do CT-e")) << Log(t).join('\n').toStdString();
    });
    // What the send wrote is committed: a rollback of the session keeps the stored TX2.
    conexao->rollback();
    // The row holds the CT-e's block and details without the five leading lines of the request:
    // the four of the batch header and Formato=tx2.
    EXPECT_EQ(CampoCTe(1, "ARQUIVO_TX2").toString(), (BlocoCTe("3.00") + Detalhes("3.00")).join(kCrLf));
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_FALSE(CampoCTe(1, "NUMERO_PROTOCOLO").toString().isEmpty());
    EXPECT_FALSE(CampoCTe(1, "DATA_AUTORIZACAO").isNull());
    EXPECT_TRUE(CampoCTe(1, "ARQUIVO_CTE").toString().startsWith("<cteProc"));
    EXPECT_TRUE(CampoCTe(1, "ARQUIVO_CTE").toString().endsWith("</cteProc>"));
    EXPECT_EQ(CampoCTe(1, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");
}

// The rows are inserted in reverse, id 2 (number 6) before id 1 (number 5), so finding number 5 in
// the first request shows that the order does not come from the insertion.
TEST_F(EnvioCTe, Layout400SendsOneRequestPerCTeInGridOrderWithoutBatchNumber) {
    // The 4.00 tests that send set the version both in the company's parameters and on the CT-e
    // rows; the 3.00 and 2.00 tests set it on the rows alone.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 1");
    CTe(2, 6, "4.00");
    CTe(1, 5, "4.00");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 2u);
        // Without a batch there is no enviCTe header, so the format line opens the request and the
        // CT-e's block follows at once.
        QStringList esperado{"Formato=tx2"};
        esperado << BlocoCTe("4.00", 5) << Detalhes("4.00", 5);
        EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), esperado));
        EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")), esperado.join(kCrLf));
        EXPECT_TRUE(QString::fromStdString(envios[1].Campo("arquivo")).contains("nCT_12=6"));
        EXPECT_TRUE(Log(t).contains("CTe 5 enviado a SEFAZ."));
        EXPECT_TRUE(Log(t).contains("CTe 5 aguardando retorno da SEFAZ"));
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "A");
    // The batch sequence was not taken.
    EXPECT_EQ(ProximoSequencial("VELDA_FIS.SQ_CTE_NUMERO_LOTE"), 1);
}

// Two conditions must hold for the pair of lines: the parameter switched on and a non-empty code
// in the environment. The three cases are switch off with a code, both present, and switch on with
// an empty code; the second alone writes the lines.
TEST_F(EnvioCTe, TheTechnicalResponsibleHashIsWrittenOnlyWithTheSwitchOn) {
    struct Caso {
        int chave;
        const char* codigo;
        bool comLinhas;
    } casos[] = {{0, "CSRT-SECRETO", false}, {1, "CSRT-SECRETO", true}, {1, "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        SCOPED_TRACE(c.codigo);
        // The variable is set before the screen is built and the TX2 assembled, so the code under
        // test finds this case's value whichever of the two reads it.
        qputenv("CORVANA_EDOC_CSRT", c.codigo);
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = %1").arg(c.chave));
        // The next line inserts id 1 again, so the row of the previous case has to go first.
        ApagaCTes();
        CTe(1, 5, "3.00");
        TF_eDoc tela(nullptr);
        tela.vCodigoEmpresa = 1;
        TCTe cte;
        cte.id_cte = 1;
        // Calling the assembly directly needs no manager connection: from the id alone it fills
        // the TX2 lines and the access key of the same structure, and both are checked below.
        tela.montarTX2CTe(cte);
        // The expected value is the Base64 of the raw 20-byte SHA-1 digest, not of its hexadecimal
        // text, taken over the code followed by the 44-digit key. Swapping the two parts would
        // give another hash.
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(("CSRT-SECRETO" + ChaveCTe(5)).toUtf8(), QCryptographicHash::Sha1).toBase64());
        EXPECT_EQ(cte.CTe.contains("idCSRT_475=01"), c.comLinhas);
        EXPECT_EQ(cte.CTe.contains("hashCSRT_476=" + hash), c.comLinhas);
        if (c.comLinhas) {
            // The position matters too: the hash is the last line before the CT-e's block is
            // closed.
            EXPECT_EQ(cte.CTe.indexOf("hashCSRT_476=" + hash), cte.CTe.indexOf("salvarCTe") - 1);
        }
        EXPECT_EQ(cte.chave_acesso, ChaveCTe(5));
    }
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // run afterwards. The loop uses EXPECT and no ASSERT, which keeps this line reachable when a
    // check fails.
    qunsetenv("CORVANA_EDOC_CSRT");
}

// A missing billing e-mail does not hold the CT-e back: it is posted with the address empty, and
// three consecutive red lines tell the user what to register. Role 3 makes the recipient, entity
// 62, the taker.
TEST_F(EnvioCTe, ATakerWithoutBillingAddressGivesAnEmptyRecipientLineAndThreeRedLines) {
    CTe(1, 5, "3.00");
    Sql("UPDATE VELDA_FIS.CTE SET TOMADOR_PAPEL = 3 WHERE ID_CTE = 1");
    conexao->commit();
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 1u);
        // Matching the end of the request shows that the line is the last one and that nothing
        // follows its equals sign.
        EXPECT_TRUE(QString::fromStdString(envios[0].Campo("arquivo")).endsWith("\r\nemaildestinatario="));
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("Email não enviado ao Destinatario");
        // The index found in the log also serves as the line number in RichProgresso, so a missing
        // text (-1) must stop the handler before the attributes are read.
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(log.value(i + 1), "Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"");
        EXPECT_EQ(log.value(i + 2), "Destinatario: 62 - DESTINO SA");
        for (int k = 0; k < 3; ++k) EXPECT_EQ(t.RichProgresso->LineAttributes(int(i) + k).Color, ui::clRed);
    });
}

// The checks on the very rows the TX2 is written from, one CT-e of layout 2.00 per case.
TEST_F(EnvioCTe, TheVehicleAndIcmsChecksLeaveOutTheCTeWithRedLines) {
    // Each case changes the freshly inserted CT-e 5 with one SQL statement. An empty vermelhas
    // means the CT-e must be posted and authorised; otherwise the listed lines must appear
    // together, in that order, and the row must stay in D.
    struct Caso {
        const char* nome;
        const char* ajuste;
        QStringList vermelhas;  // after the empty red line; empty: the CT-e is sent
        // A black line is a notice, not a refusal: the case without a vehicle has this text and no
        // red lines, so its CT-e is still sent. The lower-case 'sp' case passes with neither.
        QString preta;
    } casos[] = {
        {"capacidade e UFs",
         "UPDATE VELDA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567, UF = 'EX', TIPO_PROPRIEDADE_VEICULO = 'T', "
         "PROPRIETARIO_UF = 'XX', PROPRIETARIO_CPF_CNPJ = '12345678901'",
         {"ERRO TAG CTe 5.O campo Capacidade (KG) do Veículo ABC1234 ultrapassou 6 caracteres.",
          "ERRO TAG CTe 5.O campo UF Placa do Veículo ABC1234 está incorreto.",
          "ERRO TAG CTe 5.O campo UF do Proprietário do Veículo ABC1234 está incorreto."},
         {}},
        {"UF em minúsculas", "UPDATE VELDA_FIS.CTE_VEICULO SET UF = 'sp'", {}, {}},
        {"CST 20 sem redução",
         "UPDATE VELDA_FIS.CTE SET ICMS_CST = '20', ICMS_PERCENTUAL_REDUCAO = 0",
         {"ERRO TAG CTe 5.O campo Alíquota Redução ICMS deverá ser preenchido."},
         {}},
        {"CST 00 sem base", "UPDATE VELDA_FIS.CTE SET ICMS_BASE_CALCULO = NULL",
         {"ERRO TAG CTe 5.O campo Base de Cálculo ICMS deverá ser preenchido."}, {}},
        {"CST 60 sem valores", "UPDATE VELDA_FIS.CTE SET ICMS_CST = '60'",
         {"ERRO TAG CTe 5.O campo Base de Cálculo ICMS deverá ser preenchido.",
          "ERRO TAG CTe 5.O campo Valor Imposto ICMS deverá ser preenchido.",
          "ERRO TAG CTe 5.O campo Alíquota ICMS deverá ser preenchido."},
         {}},
        {"sem veículo", "DELETE FROM VELDA_FIS.CTE_VEICULO", {}, "ERRO CTE: 5. É necessário informar um veículo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ApagaCTes();
        CTe(1, 5, "2.00");
        Sql(QString::fromUtf8(c.ajuste));
        conexao->commit();
        // The manager is shared by all the cases, so requests kept from an earlier one would spoil
        // the counts of one and of none below.
        manager.LimpaRequisicoes();
        NaAbaCTe({1}, [&](TF_eDoc& t) {
            ui::testing::UserClick(*t.btnEnvia);
            const QStringList log = Log(t);
            if (c.vermelhas.isEmpty()) {
                EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/envia").size(), 1u);
            } else {
                // Alone in the batch, the CT-e left out leaves nothing to post.
                EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
                const qsizetype i = log.indexOf(c.vermelhas.first());
                // The bound is 1 and not 0 because the empty red line must stand just before the
                // first message, at i - 1.
                ASSERT_GE(i, 1) << log.join('\n').toStdString();
                EXPECT_EQ(log.value(i - 1), "");
                EXPECT_EQ(t.RichProgresso->LineAttributes(int(i) - 1).Color, ui::clRed);
                // Taking as many lines as expected from the first one on proves that they are
                // contiguous and in order, which separate contains checks would not. The first
                // case, for example, compares three lines: capacity of 7 digits, plate state,
                // owner's state.
                EXPECT_EQ(log.mid(i, c.vermelhas.size()), c.vermelhas);
                for (int k = 0; k < c.vermelhas.size(); ++k)
                    EXPECT_EQ(t.RichProgresso->LineAttributes(int(i) + k).Color, ui::clRed);
                EXPECT_FALSE(log.contains("CTe 5 adicionado ao lote."));
            }
            if (!c.preta.isEmpty()) {
                const qsizetype p = log.indexOf(c.preta);
                ASSERT_GE(p, 0) << log.join('\n').toStdString();
                EXPECT_EQ(t.RichProgresso->LineAttributes(int(p)).Color, ui::clBlack);
            }
        });
        // A CT-e left out by the checks keeps its D, so the user can correct it and send it again.
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), c.vermelhas.isEmpty() ? "A" : "D");
    }
}

// A failed check removes that CT-e and not the batch: number 5, with the plate state 'EX', stays
// behind in D while number 6 is posted and authorised in the same click.
TEST_F(EnvioCTe, OnlyTheCTeThatPassTheirChecksGoIntoTheBatch) {
    CTe(1, 5, "2.00");
    CTe(2, 6, "2.00");
    Sql("UPDATE VELDA_FIS.CTE_VEICULO SET UF = 'EX' WHERE ID_CTE = 1");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 1u);
        const QString arquivo = QString::fromStdString(envios[0].Campo("arquivo"));
        EXPECT_FALSE(arquivo.contains("nCT_12=5"));
        EXPECT_TRUE(arquivo.contains("nCT_12=6"));
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "A");
}

// Here the refusal covers the whole selection. CT-e 5 is in D and could go by itself, but CT-e 6
// ticked beside it in P stops both, unlike a failed TX2 check, which drops one CT-e.
TEST_F(EnvioCTe, TheSendIsRefusedWithTheReasonAndNothingIsPosted) {
    CTe(1, 5, "3.00");
    CTe(2, 6, "3.00");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 2");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_TRUE(dialogs.Texts().contains("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o "
                                             "botão resolver caso tenha CTe em Processamento."))
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
        // With nothing ticked the actions are off; the send's own check still names the missing selection.
        dialogs.ClearCalls();
        // Both rows are unticked, which is what disables the button checked below.
        Marca(t, 0, 0);
        Marca(t, 1, 0);
        EXPECT_FALSE(t.btnEnvia->Enabled());
        // The button is disabled, so the send is called directly to reach its own check of the
        // selection.
        t.enviarFacade();
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Selecione um CTe para prosseguir! "});
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
}

// The numbering setting lives at the manager, not in the database. The send finds it before
// posting: the log gets the red message, no request goes out and the CT-e stays in D.
TEST_F(EnvioCTe, AutomaticNumberingAtTheManagerStopsTheSend) {
    CTe(1, 5, "3.00");
    manager.SetNumeroAutomatico("cte", true);
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        // The log is copied once, so that the index found by the pattern refers to the same lines
        // that the failure message prints. The pattern is anchored at both ends and \s+ takes the
        // line breaks inside the paragraph.
        const QStringList log = Log(t);
        // The log shows the message's carriage returns as line breaks of the same paragraph.
        const qsizetype i = log.indexOf(QRegularExpression("^Atenção! Operação não permitida!\\s+O ducumento CT-e está com "
                                                           "numeração\\s+automática ativa no ManagerEdoc\\.$"));
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
}

// The row moves from D to P with the send, and a rejection does not bring it back. That differs
// from the refusals before posting, which leave D.
TEST_F(EnvioCTe, ARejectedCTeStaysInProcessingWithARedResult) {
    CTe(1, 5, "3.00");
    // The answer is keyed by the access key of CT-e 5 and must be set before the click. Both XML
    // fields are emptied, so the result carries no authorised document.
    manager.SetResultadoEnvio(ChaveCTe(5), {{"situacao", "REJEITADA"},
                                            {"cstat", "539"},
                                            {"xmotivo", "Rejeicao: CFOP invalido"},
                                            {"xmlcteautorizado", ""},
                                            {"xml", ""}});
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("CTe: 5 : Resultado: 539  Rejeicao: CFOP invalido");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
}

// A denial ends the CT-e, where a rejection leaves it in P: the status becomes G and the finishing
// call leaves its record.
TEST_F(EnvioCTe, ADeniedCTeIsSetDeniedAndFinishedThroughThePackage) {
    CTe(1, 5, "3.00");
    manager.SetResultadoEnvio(ChaveCTe(5), {{"situacao", "DENEGADA"}, {"cstat", "301"}, {"xmotivo", "Uso Denegado"}});
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("CTe: 5 : Resultado: 301  Uso Denegado");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "G");
    // Counting exactly one row of type G also catches a finishing step that runs twice for the
    // same result.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_CANCELAMENTO_CHAMADA WHERE ID_CTE = 1 AND TIPO = 'G'").toInt(), 1);
}

TEST_F(EnvioCTe, InFSDATheReasonIsRequiredAndGoesWithTheContingencyTimeIntoTheCTe) {
    CTe(1, 5, "3.00");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        // The answer has to be waiting before the mode is changed, because choosing the
        // contingency asks for confirmation.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, 1);
        // Dropping the texts gathered so far lets the next comparison demand that the send's
        // message be the only one.
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Informe o motivo da Contingência para prosseguir! "});
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
        // Item 0 is the first reason in the company's semicolon-separated list, 'Falha de
        // comunicação', the same text expected in xJust_603 and in the row.
        ui::testing::UserSelectItem(*t.ComboBoxMotivoContingencia, 0);
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        // The count covers both clicks: the first, without a reason, posted nothing, so the one
        // request belongs to the second.
        ASSERT_EQ(envios.size(), 1u);
        const QStringList linhas = QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf);
        EXPECT_TRUE(linhas.contains("tpEmis_15=5"));
        // The contingency's entry: now on the clock of the company's state (MS), with its offset
        // (layout 3.00).
        QString dhCont;
        // The prefix "dhCont_602=" has 11 characters, so mid(11) leaves the bare date, time and
        // offset. Without such a line dhCont stays empty and the check below fails.
        for (const QString& l : linhas)
            if (l.startsWith("dhCont_602=")) dhCont = l.mid(11);
        // The offset is given twice, as -14400 seconds to work out the local time and as the text
        // that must end the value.
        EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(dhCont, -4 * 3600, "-04:00")) << dhCont.toStdString();
        EXPECT_TRUE(linhas.contains("xJust_603=Falha de comunicação"));
        // Kept on that clock.
        EXPECT_EQ(
            CampoCTe(
                1,
                "TO_CHAR(CONTINGENCIA_DATA, 'YYYY-MM-DD') || 'T' || TO_CHAR(CONTINGENCIA_DATA, 'HH24:MI:SS')")
                    .toString() +
                "-04:00",
            dhCont);
    });
    EXPECT_EQ(CampoCTe(1, "FORMA_EMISSAO").toInt(), 5);
    EXPECT_EQ(CampoCTe(1, "CONTINGENCIA_JUSTIFICATIVA").toString(), "Falha de comunicação");
}

// With one request per CT-e, the failing one simply has no request: CST 20 with a reduction of 0
// holds number 5 in D, and the single post is number 6.
TEST_F(EnvioCTe, OnTheLayout400RoadACTeFailingItsChecksIsNotPosted) {
    Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 1");
    CTe(1, 5, "4.00");
    CTe(2, 6, "4.00");
    Sql("UPDATE VELDA_FIS.CTE SET ICMS_CST = '20', ICMS_PERCENTUAL_REDUCAO = 0 WHERE ID_CTE = 1");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 1u);
        EXPECT_TRUE(QString::fromStdString(envios[0].Campo("arquivo")).contains("nCT_12=6"));
        // The 4.00 road names the CT-e by its key.
        EXPECT_TRUE(Log(t).contains("ERRO TAG CTe " + ChaveCTe(5) + ".O campo Alíquota Redução ICMS deverá ser preenchido."))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "A");
}

// Different key numbers tell the sources apart: 3 comes from the complement table and 4 from the
// CT-e's own row. Layout 3.00 is expected to write the block of key 3, and layout 4.00 adds a
// second block with key 4.
TEST_F(EnvioCTe, AComplementaryCTeNamesTheCTeItComplementsWithTheirComponents) {
    struct Caso {
        const char* versao;
        bool chaveAcrescida;  // layouts from 4 on add the CT-e's own complemented key
    } casos[] = {{"3.00", false}, {"4.00", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.versao);
        ApagaCTes();
        // Both cases insert complement 7 and component 1, so the two tables are emptied before the
        // ids are used again.
        Sql("DELETE FROM VELDA_FIS.CTE_COMPLEMENTO");
        Sql("DELETE FROM VELDA_FIS.CTE_COMPLEMENTO_COMPONENTE");
        CTe(1, 5, c.versao);
        Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET TIPO_CTE = 1, CHAVE_ACESSO_COMPLEMENTO = '%1' WHERE ID_CTE = 1")
                .arg(ChaveCTe(4)));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO_COMPLEMENTO) "
                           "VALUES (7, 1, '%1')")
                .arg(ChaveCTe(3)));
        Sql("INSERT INTO VELDA_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, "
            "CODIGO_MATERIAL, VALOR) VALUES (1, 7, 900, 250)");
        conexao->commit();
        TF_eDoc tela(nullptr);
        tela.vCodigoEmpresa = 1;
        TCTe cte;
        cte.id_cte = 1;
        tela.montarTX2CTe(cte);
        const qsizetype i = cte.CTe.indexOf("incluirinfCTeComp");
        ASSERT_GE(i, 0) << cte.CTe.join('\n').toStdString();
        // The component hangs from the complement, not from the CT-e: material 900 with value 250
        // becomes its name and "250.00", nested after the key's block.
        QStringList esperado{"incluirinfCTeComp", "chave_467=" + ChaveCTe(3), "salvarinfCTeComp",
                             "incluircompComp",   "xNome_471=FRETE PESO SOBRE CARGA", "vComp_472=250.00",
                             "salvarcompComp"};
        if (c.chaveAcrescida) esperado << "incluirinfCTeComp" << "chCTE_1414=" + ChaveCTe(4) << "salvarinfCTeComp";
        EXPECT_TRUE(MesmasLinhas(cte.CTe.mid(i, esperado.size()), esperado));
        // A complement carries no transported documents, components of its own or cargo.
        EXPECT_FALSE(cte.CTe.contains("incluirInfNFe"));
        // On a list, contains compares whole lines with case, so "incluirComp" is not satisfied by
        // the "incluircompComp" that a complement does write.
        EXPECT_FALSE(cte.CTe.contains("incluirComp"));
        EXPECT_FALSE(cte.CTe.contains("incluirinfQ"));
    }
}

namespace {

// A CT-e key of another carrier, whose CNPJ stands at characters 7 to 20.
QString ChaveAnterior(const QString& cnpj, int numero) {
    // The parts add up to 44 digits: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 + 1. The number is padded with
    // zeros, so 11 becomes 000000011. The last digit is a fixed 0, not computed as Chave does.
    return QStringLiteral("50") + "2602" + cnpj + "57" + "001" + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
           "1" + "87654321" + "0";
}

// The previous documents test registers this CNPJ as an entity, written there with punctuation, so
// the lookup has to match it with the bare digits of the key.
const QString kCnpjAnterior = QStringLiteral("44555666000172");
// No entity is registered with this one, which gives the cases where the key's CNPJ leads to no
// name, state or registration.
const QString kCnpjSemCadastro = QStringLiteral("77888999000100");

}  // namespace

// The previous documents of a CT-e: their issuer (from the trip order's role, the CT-e's own role, or the
// registered entity of the key's CNPJ) with one element per key, or, in a multimodal service, one
// multimodal block per key. The blocks stand after the cargo, before the vehicles.
TEST_F(EnvioCTe, PreviousDocumentsAndMultimodalKeysAreWrittenAfterTheCargo) {
    // k1 and k3 share the registered issuer and k2 has the unregistered one, so the expected
    // blocks show both whose data was taken and in which order the keys came.
    const QString k1 = ChaveAnterior(kCnpjAnterior, 11), k2 = ChaveAnterior(kCnpjSemCadastro, 12),
                  k3 = ChaveAnterior(kCnpjAnterior, 13);
    struct Caso {
        const char* nome;
        QStringList ajustes;
        QStringList esperado;
    };
    // An element takes three lines per key, in the order of the list given.
    auto elementos = [](const QStringList& chaves) {
        QStringList l;
        for (const QString& k : chaves) l << "incluiridDocAntEle" << "chCTe_1410=" + k << "salvaridDocAntEle";
        return l;
    };
    const QString pedido = QStringLiteral(
        "INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM_PEDIDO, "
        "EMISSOR_DOC_ANTERIOR_PAPEL) VALUES (70, 1, 700, %1)");
    // This link is what makes the trip order's role and keys count for the CT-e.
    const QString doPedido = QStringLiteral("UPDATE VELDA_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = 700 WHERE ID_CTE = 1");
    // The key's place has no quotes in the statement, so that a case can pass NULL as well as a
    // key quoted by q.
    const QString chavePedido = QStringLiteral(
        "INSERT INTO VELDA_FIS.VIAGEM_PEDIDO_DOCANTERIOR (ID_VIAGEM_PEDIDO_DOCANTERIOR, ID_CTE_VIAGEM_PEDIDO, "
        "CHAVE_ACESSO) VALUES (%1, 700, %2)");
    const QString chaveCTe = QStringLiteral(
        "INSERT INTO VELDA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (%1, 1, %2)");
    auto q = [](const QString& k) { return QStringLiteral("'") + k + QStringLiteral("'"); };
    // In the first case the order's rows go in as 2, 1 and 3, yet k1 comes before k3: keys follow
    // their row ids, the NULL one is skipped and the CT-e's own k2 is ignored. Role 7 matches no
    // party, so the first key's CNPJ stands alone. With no role, k2 has no entity and k1 supplies
    // the issuer, but both keys are still listed under it. Service types 4 and 3 prevail over role
    // 0.
    const Caso casos[] = {
        {"trip order's role: the recipient, the order's keys only",
         {pedido.arg(3), doPedido, chavePedido.arg(2).arg(q(k3)), chavePedido.arg(1).arg(q(k1)),
          chavePedido.arg(3).arg("NULL"), chaveCTe.arg(1).arg(q(k2))},
         QStringList{"incluiremiDocAnt", "CNPJ_284=33444555000166", "UF_287=SP", "xNome_288=DESTINO SA"} +
             elementos({k1, k3}) + QStringList{"salvaremiDocAnt"}},
        {"CT-e's own role: the sender, its own keys",
         {"UPDATE VELDA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 0", chaveCTe.arg(1).arg(q(k1)),
          chaveCTe.arg(2).arg(q(k2))},
         QStringList{"incluiremiDocAnt", "CNPJ_284=22333444000155", "IE_286=283456789", "UF_287=MS",
                     "xNome_288=REMETENTE LTDA"} +
             elementos({k1, k2}) + QStringList{"salvaremiDocAnt"}},
        {"a role out of range gives the first key's CNPJ",
         {"UPDATE VELDA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 7", chaveCTe.arg(1).arg(q(k2)),
          chaveCTe.arg(2).arg(q(k1))},
         QStringList{"incluiremiDocAnt", "CNPJ_284=" + kCnpjSemCadastro} + elementos({k2, k1}) +
             QStringList{"salvaremiDocAnt"}},
        {"no role: the registered entity of a key's CNPJ",
         {chaveCTe.arg(1).arg(q(k2)), chaveCTe.arg(2).arg(q(k1))},
         QStringList{"incluiremiDocAnt", "CNPJ_284=" + kCnpjAnterior, "IE_286=9988776655", "UF_287=PR",
                     "xNome_288=TRANSPORTADORA ANTERIOR LTDA"} +
             elementos({k2, k1}) + QStringList{"salvaremiDocAnt"}},
        {"no role and no registered entity: no block", {chaveCTe.arg(1).arg(q(k2))}, {}},
        {"multimodal service",
         {"UPDATE VELDA_FIS.CTE SET TIPO_SERVICO = 4, EMISSOR_DOC_ANTERIOR_PAPEL = 0", chaveCTe.arg(1).arg(q(k1)),
          chaveCTe.arg(2).arg(q(k2))},
         {"incluirinfCTeMultimodal", "ChCTeMultimodal_1415=" + k1, "salvarinfCTeMultimodal", "incluirinfCTeMultimodal",
          "ChCTeMultimodal_1415=" + k2, "salvarinfCTeMultimodal"}},
        {"subcontracting service writes neither",
         {"UPDATE VELDA_FIS.CTE SET TIPO_SERVICO = 3, EMISSOR_DOC_ANTERIOR_PAPEL = 0", chaveCTe.arg(1).arg(q(k1))},
         {}},
    };
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, UF, RG_INSCRICAO) VALUES (63, "
        "'TRANSPORTADORA ANTERIOR LTDA', '44.555.666/0001-72', 'PR', '9988776655')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ApagaCTes();
        // The cases reuse the ids 700, 1 and 2, so rows left from the previous case would collide
        // or add keys.
        for (const char* t : {"CTE_VIAGEM_PEDIDO", "VIAGEM_PEDIDO_DOCANTERIOR", "CTE_DOCANTERIOR"})
            Sql(QStringLiteral("DELETE FROM VELDA_FIS.%1").arg(QString::fromLatin1(t)));
        CTe(1, 5, "3.00");
        // The adjustments come after the CT-e is inserted, because several are updates that need
        // its row to exist.
        for (const QString& a : c.ajustes) Sql(a);
        conexao->commit();
        TF_eDoc tela(nullptr);
        tela.vCodigoEmpresa = 1;
        TCTe cte;
        cte.id_cte = 1;
        tela.montarTX2CTe(cte);
        // Between the cargo (or the main block, without cargo) and the vehicle's observation.
        const qsizetype de = cte.CTe.indexOf("salvarinfQ") + 1;
        const qsizetype ate = cte.CTe.indexOf("incluirObsCont");
        // indexOf gives -1 for a missing cargo, which the + 1 turns into 0; requiring more than 0
        // therefore proves that the cargo was found.
        ASSERT_GT(de, 0);
        EXPECT_TRUE(MesmasLinhas(cte.CTe.mid(de, ate - de), c.esperado)) << cte.CTe.join('\n').toStdString();
    }
}

// The user's send posts them inside the CT-e's TX2.
TEST_F(EnvioCTe, TheSendPostsThePreviousDocumentsOfTheCTe) {
    // The row needs the sender's role and one key of its own, both committed before the tab opens,
    // to turn the ordinary 3.00 batch into one with previous documents.
    CTe(1, 5, "3.00");
    const QString k1 = ChaveAnterior(kCnpjAnterior, 11);
    Sql("UPDATE VELDA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 0 WHERE ID_CTE = 1");
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (1, 1, '%1')")
            .arg(k1));
    conexao->commit();
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 1u);
        QStringList esperado{"incluirenviCTe", "idLote=1", "versao=3.00", "salvarenviCTe", "Formato=tx2"};
        QStringList detalhes = Detalhes("3.00");
        // The nine lines of the block are inserted as a single joined string right after the last
        // line of the cargo, the position that the direct assembly test also requires.
        detalhes.insert(detalhes.indexOf("salvarinfQ") + 1,
                        QStringList{"incluiremiDocAnt", "CNPJ_284=22333444000155", "IE_286=283456789", "UF_287=MS",
                                    "xNome_288=REMETENTE LTDA", "incluiridDocAntEle", "chCTe_1410=" + k1,
                                    "salvaridDocAntEle", "salvaremiDocAnt"}
                            .join(kCrLf));
        // Joining and splitting again breaks that inserted string into separate lines, so that the
        // list matches the request line by line.
        esperado << BlocoCTe("3.00") << detalhes.join(kCrLf).split(kCrLf);
        EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), esperado));
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
}
