// MDF-e send, resolve, service status and mode from the MDF-e tab: the checks before a send, the batch's
// results written back, the reply log, contingency, rejections resolved and discarded, a manager that
// does not answer, and the mode the status reply selects.

#include "edoc/tests/MDFeTeste.h"

// Runs the send, the resolve and the mode switch through the form, then compares its log with the
// manager's recorded requests and the stored rows. SITUACAO_MDFE carries the flow: a typed
// manifest is 'D', one in processing 'P' and an authorised one 'A'. A rejection stays 'P' until a
// resolve discards it and returns it to 'D'. The manager's replies are scripted before the click
// that needs them, and a mode it reports reaches the form only when the status is refreshed.
class MDFeEnvio : public MDFeTeste {
  protected:
    // The manager answers the manifests itself: it holds as authorised the NF-e they carry.
    void SetUp() override {
        MDFeTeste::SetUp();
        // Walks the distinct keys in ascending order without keeping a cursor open: each query
        // returns the smallest key above the last one. With keys A and B the values are "0", A, B
        // and then empty.
        for (QString chave = QStringLiteral("0");;) {
            chave = Valor(QStringLiteral("SELECT MIN(C) FROM (SELECT CHAVE_ACESSO C FROM VELDA_FIS.MDFE_DOCUMENTO UNION "
                                         "SELECT CHAVE_ACESSO FROM VELDA_NFE.NOTA_FISCAL) WHERE C > '%1'")
                              .arg(chave))
                        .toString();
            // MIN over no rows still returns one row, holding NULL, so the end shows as an empty
            // string and not as a missing row.
            if (chave.isEmpty()) break;
            // Characters 21 and 22 of an access key hold the document model, and 55 is the NF-e.
            // Keys of other models are skipped; the loop still advances because chave already
            // holds the skipped key.
            if (chave.mid(20, 2) != QLatin1String("55")) continue;
            EdocManagerServer::Documento nota;
            nota.campos = {{"chave", chave}, {"cstat", "100"}, {"xmotivo", "Autorizado o uso da NF-e"},
                           {"situacao", "AUTORIZADA"}};
            manager.AdicionaDocumento("nfe", nota);
        }
    }
    // Returns the observations that the eDoc form inserted. The filter on form and action keeps
    // other entries out, which matters because the tests check the number of lines and their
    // positions.
    QStringList LogVelda() {
        QStringList linhas;
        auto Q = conexao->prepare("SELECT OBSERVACAO FROM VELDA.LOG_VELDA WHERE FORM = 'F_eDoc' AND ACTION = 'insert' "
                                  "ORDER BY ROWID");
        Q->execute();
        while (Q->next()) linhas << Q->value(0).toString();
        return linhas;
    }
    // Manifest 21 in processing, as the manager knows it in a situation.
    void EmProcessamento(const QString& situacao, const QString& cstat, const QString& motivo) {
        // Emission form 2 is set so that a later check can tell a resolve that resets it to 1 from
        // one that leaves it alone.
        Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'P', FORMA_EMISSAO = 2 WHERE ID_MDFE = 21");
        conexao->commit();
        EdocManagerServer::Documento d;
        // The key and the number must both be those of manifest 21, which is number 55; otherwise
        // the manager would hold a document that the resolve does not ask for.
        d.campos = {{"chave", ChaveMDFe(55)}, {"situacao", situacao}, {"cstat", cstat}, {"xmotivo", motivo},
                    {"nmdf", "55"}, {"serie", "1"}};
        manager.AdicionaDocumento("mdfe", d);
    }
};

TEST_F(MDFeEnvio, ALoadingListWithANoteNotSettledStopsTheSend) {
    // The note comes first because the NOTA_SAIDA row names it. That row ties the unsettled note
    // ('P') to loading list 800, which is how the check before the send reaches it.
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO) VALUES (501, 1, 'P', 1)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        "SEQUENCIAL_ROMANEIO) VALUES (501, 1, 501, 501, 800)");
    conexao->commit();
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Não foi possível transmitir MDFe: Documento 55\rPossui nota(s) em "
                                               "que a situação não está Autorizada, Cancelada ou Contingência."});
    });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/envia").empty());
    // A refused send must leave the manifest typed, so that it can be sent again once the note is
    // settled.
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "D");
}

TEST_F(MDFeEnvio, AutomaticNumberingAtTheManagerStopsTheSendBeforeAnyManifestIsMarked) {
    manager.SetNumeroAutomatico("mdfe", true);
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        // The log keeps the message's lines as one.
        EXPECT_TRUE(Log(t).contains(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com "
                                                   "numeração\r      automática ativa no ManagerEdoc.")
                                        .remove(QLatin1Char('\r'))))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/envia").empty());
    // Still 'D' shows that the numbering is checked before the manifest is marked. Had it been
    // marked 'P', the send button would refuse it from then on.
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "D");
}

TEST_F(MDFeEnvio, OnlyTypedManifestsAreSentAndAnEmptySelectionIsRefused) {
    // Only 22 is moved, so the selection mixes a typed manifest with one in processing, and the
    // whole send is refused.
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 22");
    conexao->commit();
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão "
                                               "resolver caso tenha MDFe em Processamento."});
        dialogs.ClearCalls();
        // Both rows are unticked so that the second click meets the check for an empty selection
        // instead of the one on the situation.
        Marca(t, 0, 0);
        Marca(t, 1, 0);
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_TRUE(dialogs.Texts().contains("Atenção! Selecione um MDFe para prosseguir! "));
    });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/envia").empty());
}

TEST_F(MDFeEnvio, AnAuthorisedBatchIsWrittenBackAndTheRepliesAreLogged) {
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        // The line is built from the number, the status code and the reason, with two blanks
        // between the last two. The match is on the whole line, so the blanks count.
        const qsizetype i = log.indexOf("MDFe: 55 : Resultado: 100  Autorizado o uso do MDF-e");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clGreen);
        EXPECT_TRUE(log.contains("MDFe 55 adicionado ao lote."));
        EXPECT_TRUE(log.contains("MDFe 56 adicionado ao lote."));
    });
    for (int id : {21, 22}) {
        EXPECT_EQ(CampoMDFe(id, "SITUACAO_MDFE").toString(), "A");
        // The manager supplies the protocol and the authorisation time, so the test can only ask
        // that they are filled.
        EXPECT_FALSE(CampoMDFe(id, "NUMERO_PROTOCOLO").toString().isEmpty());
        EXPECT_FALSE(CampoMDFe(id, "DATA_AUTORIZACAO").isNull());
        EXPECT_EQ(CampoMDFe(id, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");
        // What is stored is the processed XML returned after the authorisation, recognised by its
        // root element.
        EXPECT_TRUE(CampoMDFe(id, "ARQUIVO_MDFE").toString().contains("<mdfeProc"));
    }
    // Each manifest of the reply is consulted by its key.
    const auto consultas = Pedidos("/ManagerAPIWeb/mdfe/consulta");
    ASSERT_GE(consultas.size(), 2u);
    // The consultations follow the order of the manifests, so the first one filters by the key of
    // number 55.
    EXPECT_EQ(QString::fromStdString(consultas[0].query.find("Filtro")->second), "chave=" + ChaveMDFe(55));
    // The log names the selection's last manifest.
    const QStringList log = LogVelda();
    // One line for the reply to the batch and one for each of the two consultations.
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].startsWith("Retorno MDFE - 56 - ")) << log[0].toStdString();
    EXPECT_TRUE(log[1].startsWith("Consulta MDFE - 56 - ")) << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith("Consulta MDFE - 56 - "));
    // The last line holds both keys: the text logged for the second consultation still includes
    // the first one.
    EXPECT_TRUE(log[2].contains(ChaveMDFe(55)) && log[2].contains(ChaveMDFe(56)));
}

TEST_F(MDFeEnvio, InContingencyARegisteredManifestStaysInProcessingWithTheKeyOfTheFirstField) {
    manager.SetStatus("mdfe", kStatus.arg("CONTINGENCIA"));
    // The reply carries code 999 and its own reason, yet the log line expected below shows
    // neither: the situation REGISTRADA decides the text.
    manager.SetResultadoEnvio(ChaveMDFe(55), {{"situacao", "REGISTRADA"}, {"cstat", "999"}, {"xmotivo", "Registrada"}});
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        // The form learns the manager's mode from this refresh. It has to come before the reason
        // is chosen, because it is what shows the reason box.
        ui::testing::UserClick(*t.btnAtualizaStatus);
        EXPECT_EQ(t.comboModo->ItemIndex(), 1);
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        // The text of item 0 is what ends up in CONTINGENCIA_JUSTIFICATIVA, checked at the end.
        ui::testing::UserSelectItem(*t.ComboBoxMotivoContingencia, 0);
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("MDFe: 55 : Resultado: MDFe emitido em Contingência");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clGreen);
    });
    const auto envio = Pedidos("/ManagerAPIWeb/mdfe/envia");
    ASSERT_EQ(envio.size(), 1u);
    // The file sent and the stored row must agree on the emission form: 2 here and 2 in
    // FORMA_EMISSAO.
    EXPECT_TRUE(QString::fromStdString(envio[0].Campo("arquivo")).contains("tpEmis_15=2"));
    const auto consultas = Pedidos("/ManagerAPIWeb/mdfe/consulta");
    ASSERT_FALSE(consultas.empty());
    EXPECT_EQ(QString::fromStdString(consultas[0].query.find("Filtro")->second), "chave=" + ChaveMDFe(55));
    // Registered is not yet authorised, so the manifest waits in processing.
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "P");
    EXPECT_EQ(CampoMDFe(21, "FORMA_EMISSAO").toInt(), 2);
    EXPECT_EQ(CampoMDFe(21, "CONTINGENCIA_JUSTIFICATIVA").toString(), "Falha de comunicação");
}

TEST_F(MDFeEnvio, AContingencySendWithoutAReasonIsRefused) {
    manager.SetStatus("mdfe", kStatus.arg("CONTINGENCIA"));
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnAtualizaStatus);
        // Blanked after the refresh, so that the form is already in contingency and the missing
        // reason is the only thing left to refuse.
        t.ComboBoxMotivoContingencia->SetText(QString());
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_TRUE(dialogs.Texts().contains("Atenção! Informe o motivo da Contingência para prosseguir! "));
    });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/envia").empty());
}

// Covers both halves of a rejection on one open form: the send leaves the manifest in processing,
// then the resolve discards it at the manager and returns it to typing.
TEST_F(MDFeEnvio, ARejectedManifestStaysInProcessingAndItsResolveDiscardsIt) {
    manager.SetResultadoEnvio(ChaveMDFe(55), {{"situacao", "REJEITADA"}, {"cstat", "611"}, {"xmotivo", "Rejeicao: CIOT"}});
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("MDFe: 55 : Resultado: 611  Rejeicao: CIOT");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
        // Checked while the form is still open, because the resolve below changes the same column.
        EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "P");
        // The row is ticked again before the resolve, which works on the ticked manifests, so the
        // test does not depend on how the send left the ticks.
        Marca(t, 0, 1);
        ui::testing::UserClick(*t.btnResolve);
    });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "D");
    // Back to emission form 1 along with the typing state, so the next send starts as a normal
    // one.
    EXPECT_EQ(CampoMDFe(21, "FORMA_EMISSAO").toInt(), 1);
    const auto descartes = Pedidos("/ManagerAPIWeb/mdfe/descarta");
    ASSERT_EQ(descartes.size(), 1u);
    // This request names its field "chaveNota", with a small c, unlike the "ChaveNota" of the
    // e-mail and the events.
    EXPECT_EQ(descartes[0].Campo("chaveNota"), ChaveMDFe(55).toStdString());
}

TEST_F(MDFeEnvio, AResolveTheManagerNoLongerKnowsSetsTypingWithoutADiscard) {
    EmProcessamento("ENVIADA", "", "");
    // The reply has three parts separated by bars. The progress log shows the second and third
    // joined by a blank and drops the word EXCEPTION.
    manager.RespondeCaminho("/ManagerAPIWeb/mdfe/resolve",
                            "EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado no Manager");
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_TRUE(Log(t).contains("EspdManCTeHandleNotFoundException Documento não encontrado no Manager"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "D");
    // A manager that does not know the document has nothing to discard, so typing is restored in
    // the database alone.
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/descarta").empty());
    // Unlike the progress log, the stored log keeps the reply as it came, with its EXCEPTION
    // prefix.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.LOG_VELDA WHERE OBSERVACAO LIKE 'Resolve MDFE - 55 - EXCEPTION%'").toInt(), 1);
}

TEST_F(MDFeEnvio, AResolveAnsweredSettlesTheManifestAndAManagerThatDoesNotAnswerLeavesItInProcessing) {
    EmProcessamento("ENVIADA", "", "");
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_TRUE(Log(t).contains("MDFe: 55 : Resultado: 100  Autorizado o uso da NF-e")) << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");

    // Only the situation is put back. FORMA_EMISSAO is not touched, so the 2 expected at the end
    // must have survived both resolves.
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 21");
    conexao->commit();
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        // The manager goes away while the screen is open.
        manager.Stop();
        ui::testing::UserClick(*t.btnResolve);
        const QStringList log = Log(t);
        // The wording of a connection failure is not fixed, so any red line that is not blank will
        // do.
        bool vermelha = false;
        for (int i = 0; i < log.size(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed && !log[i].trimmed().isEmpty()) vermelha = true;
        EXPECT_TRUE(vermelha) << log.join('\n').toStdString();
    });
    // Without an answer nothing is known about the manifest, so its situation and emission form
    // stay as they were and the resolve can be repeated.
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "P");
    EXPECT_EQ(CampoMDFe(21, "FORMA_EMISSAO").toInt(), 2);
}

TEST_F(MDFeEnvio, TheResolveRunsOnlyInNormalModeAndOnlyForManifestsInProcessing) {
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o "
                                               "botão enviar caso tenha MDFe em Digitação."});
        dialogs.ClearCalls();
        // The manifest is still typed, so it would fail the check on the situation too. That only
        // the mode's message appears shows that the mode is checked first.
        t.comboModo->SetItemIndex(1);
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Somente é possível utilizar o Resolve no modo Normal!"});
    });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/resolve").empty());
}

TEST_F(MDFeEnvio, TheStatusReplysModeSelectsTheItemWhateverItsCase) {
    // Three spellings of the normal mode must select item 0, so a comparison that heeds case would
    // fail on at least two of them.
    const struct {
        const char* modo;
        int item;
    } casos[] = {{"NORMAL", 0}, {"Normal", 0}, {"normal", 0}, {"CONTINGENCIA", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        manager.SetStatus("mdfe", kStatus.arg(QString::fromLatin1(c.modo)));
        // Each case opens the page anew, so the item chosen by the case before cannot make this
        // one pass.
        NaAbaMDFe({21}, [&](TF_eDoc& t) {
            EXPECT_EQ(t.comboModo->Items(), (QStringList{"Normal", "Contingência"}));
            ui::testing::UserClick(*t.btnAtualizaStatus);
            EXPECT_EQ(t.comboModo->ItemIndex(), c.item);
            EXPECT_EQ(t.GroupBoxMotivoContingencia->Visible(), c.item == 1);
            EXPECT_EQ(t.lblSefaz->Caption(), "Serviço em Operação");
        });
    }
}

TEST_F(MDFeEnvio, TheModeSwitchAsksTheManagerForContingencyAndBack) {
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        // Each change of mode asks for a confirmation, so a fresh answer is queued before each of
        // the two selections.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, 1);
        EXPECT_TRUE(dialogs.Texts().contains("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
                                             "Contingência."))
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        // Read before the switch back, which sets the manager's mode to NORMAL again.
        EXPECT_EQ(manager.ModoOperacao("mdfe"), "CONTINGENCIA");
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, 0);
        EXPECT_TRUE(dialogs.Texts().contains("Modo de Emissão alterado com sucesso para Normal"));
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
    });
    EXPECT_EQ(manager.ModoOperacao("mdfe"), "NORMAL");
}

// The manager refusing the manifest's XML: the XML stored before stays and the refusal is shown in red; the
// manifest is still written authorised.
TEST_F(MDFeEnvio, AnXmlTheManagerRefusesLeavesTheStoredOneAndIsShownInRed) {
    // A recognisable earlier XML, so that the end of the test can tell a kept value from an
    // overwritten or emptied one.
    Sql("UPDATE VELDA_FIS.MDFE SET ARQUIVO_MDFE = '<mdfeProc>anterior</mdfeProc>' WHERE ID_MDFE = 21");
    conexao->commit();
    // Only the XML of the reply is replaced by a refusal. The rest still authorises the manifest,
    // which is why it ends as 'A'.
    manager.SetResultadoEnvio(ChaveMDFe(55), {{"xml", "EXCEPTION|EspdManException|XML indisponivel"}});
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        // Here the refusal is logged whole, bars included, whereas the resolve shows only the
        // parts after EXCEPTION.
        const qsizetype i = log.indexOf("EXCEPTION|EspdManException|XML indisponivel");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
    });
    EXPECT_EQ(CampoMDFe(21, "ARQUIVO_MDFE").toString(), "<mdfeProc>anterior</mdfeProc>");
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
}
