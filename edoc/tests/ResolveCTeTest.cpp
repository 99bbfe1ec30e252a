// CT-e resolve, service status and emission mode on the CT-e tab, driven through Resolve, Atualiza and
// the mode box against the document-manager stand-in.

#include "edoc/tests/CTeTeste.h"

class ResolveCTe : public CTeTeste {
  protected:
    // CT-e 5 left in processing, known to the manager with that situation text.
    void EmProcessamento(const QString& situacaoManager, const std::map<QString, QString>& extra = {}) {
        CTe(1, 5, "3.00");
        Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 1");
        // Committed before the form opens, so a rollback in the code under test cannot take the
        // starting state away.
        conexao->commit();
        EdocManagerServer::Documento d;
        // These fields describe an authorised CT-e whatever situacaoManager says, so a document
        // still "ENVIADA" already carries the code 100 and protocol.
        d.campos = {{"chave", ChaveCTe(5)},      {"situacao", situacaoManager}, {"cstat", "100"},
                    {"xmotivo", "Autorizado o uso do CT-e"}, {"nprotenvio", "150260000012345"},
                    {"dtautorizacao", "10/03/2026 09:35:00"}, {"nnf", "5"},  {"serie", "1"}};
        // Applied last, so an extra field replaces a default of the same name and otherwise joins
        // the set, as dtcancelamento does.
        for (const auto& [k, v] : extra) d.campos[k] = v;
        manager.AdicionaDocumento("cte", d);
    }
};

TEST_F(ResolveCTe, InContingencyResolveOnlyWarnsAndAsksNobody) {
    EmProcessamento("ENVIADA");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        t.comboModo->SetItemIndex(1);
        // Opening the tab may have sent requests of its own; clearing here leaves just those of
        // the click to be counted.
        manager.LimpaRequisicoes();
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Somente é possível utilizar o Resolve no modo Normal!"});
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/consulta").empty());
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/resolve").empty());
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
}

TEST_F(ResolveCTe, ACTeTheConsultReadsAuthorisedIsWrittenWithoutAResolveRequest) {
    EmProcessamento("AUTORIZADA");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnResolve);
        // The consult already answers "AUTORIZADA", so the handler can write the result without
        // asking the manager to resolve.
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/resolve").empty());
        EXPECT_TRUE(Log(t).contains("CTe: 5 : Resultado: 100  Autorizado o uso do CT-e")) << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCTe(1, "NUMERO_PROTOCOLO").toString(), "150260000012345");
    EXPECT_EQ(CampoCTe(1, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "10/03/2026 09:35:00");
}

TEST_F(ResolveCTe, APendingCTeIsResolvedAtTheManagerAndReadAgain) {
    EmProcessamento("ENVIADA");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnResolve);
        const auto resolves = Pedidos("/ManagerAPIWeb/cte/resolve");
        // ASSERT because the next line indexes the list. It leaves the lambda only, so the
        // database check after it still runs.
        ASSERT_EQ(resolves.size(), 1u);
        EXPECT_EQ(QString::fromStdString(resolves[0].Campo("chaveNota")), ChaveCTe(5));
        // Read by key before the resolve and again after it.
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/consulta").size(), 2u);
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
}

TEST_F(ResolveCTe, AStoppedServiceDiscardsTheCTeAndSetsItTyped) {
    // Each reply is "code|text". The expected log line has its own wording and spelling, so it
    // cannot be the reply's text passed through.
    struct Caso {
        const char* resposta;
        const char* linha;
    } casos[] = {{"108|Servico PARALISADO Momentaneamente", "SEFAZ: Serviço paralizado Momentaneamente"},
                 {"109|Servico Paralisado sem Previsao", "SEFAZ: Serviço paralizado sem Previsão"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // Both rounds insert ID_CTE 1, so the row of the round before must go first.
        ApagaCTes();
        EmProcessamento("ENVIADA");
        // Starts away from 1, so that the final check for 1 proves the column was written and not
        // merely left alone.
        Sql("UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 1");
        conexao->commit();
        // Only the resolve path gets this fixed reply; the consult still finds the seeded
        // document.
        manager.RespondeCaminho("/ManagerAPIWeb/cte/resolve", c.resposta);
        manager.LimpaRequisicoes();
        NaAbaCTe({1}, [&](TF_eDoc& t) {
            ui::testing::UserClick(*t.btnResolve);
            const QStringList log = Log(t);
            const qsizetype i = log.indexOf(c.linha);
            // indexOf gives -1 for a missing line, which must not reach LineAttributes as an
            // index.
            ASSERT_GE(i, 0) << log.join('\n').toStdString();
            EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
            const auto descartes = Pedidos("/ManagerAPIWeb/cte/descarta");
            ASSERT_EQ(descartes.size(), 1u);
            EXPECT_EQ(QString::fromStdString(descartes[0].Campo("chaveNota")), ChaveCTe(5));
        });
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
        EXPECT_EQ(CampoCTe(1, "FORMA_EMISSAO").toInt(), 1);
    }
}

TEST_F(ResolveCTe, WithoutAReplyTheCTeStaysInProcessing) {
    EmProcessamento("ENVIADA");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        // Stopped only once the tab is open, so the click is the first thing to meet a silent
        // manager.
        manager.Stop();
        ui::testing::UserClick(*t.btnResolve);
        const QStringList log = Log(t);
        ASSERT_FALSE(log.isEmpty());
        // The red line is the one before the last: in a log of ten lines, index 8.
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(log.size()) - 2).Color, ui::clRed) << log.join('\n').toStdString();
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
}

TEST_F(ResolveCTe, ACTeFoundCancelledIsCancelledThroughThePackageWithItsXml) {
    // The cancellation XML travels in a CDATA section so that its tags stay text inside the reply;
    // the stored column must hold the inner XML without that wrapper.
    EmProcessamento("CANCELADA",
                    {{"dtcancelamento", "11/03/2026 10:00:00"},
                     {"xmlctecancelamento", "<![CDATA[<procEventoCTe><evento/></procEventoCTe>]]>"}});
    NaAbaCTe({1}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnResolve); });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoCTe(1, "XML_CANCELAMENTO").toString(), "<procEventoCTe><evento/></procEventoCTe>");
    EXPECT_EQ(CampoCTe(1, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "11/03/2026 10:00:00");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_CANCELAMENTO_CHAMADA WHERE ID_CTE = 1 AND TIPO = 'C'").toInt(), 1);
}

TEST_F(ResolveCTe, TheStatusFillsTheLabelsAndAnUpperCaseNormalSelectsNormal) {
    CTe(1, 5, "3.00");
    // Values are "code|text". The environment label keeps both parts, "2|Homologação" becoming "2
    // Homologação", while the other two labels show just the text after the bar.
    manager.SetStatus("cte", "[Status]\r\nAMBIENTE=2|Homologação\r\nMODOATUAL=NORMAL\r\nSCAN=107|Serviço SCAN em "
                             "Operação\r\nNORMAL=107|Serviço em Operação\r\n[Estatística]\r\nMedia=1");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        // The form starts in the opposite state, index 1 with the reason box showing, so the later
        // checks prove that the status reply changed both.
        t.comboModo->SetItemIndex(1);
        t.GroupBoxMotivoContingencia->SetVisible(true);
        ui::testing::UserClick(*t.btnAtualizaStatus);
        EXPECT_EQ(t.lblAmbiente->Caption(), "2 Homologação");
        EXPECT_EQ(t.lblScan->Caption(), "Serviço SCAN em Operação");
        EXPECT_EQ(t.lblSefaz->Caption(), "Serviço em Operação");
        EXPECT_EQ(t.comboModo->ItemIndex(), 0);
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        // Once per interval: a second click before the timer does not ask again.
        ui::testing::UserClick(*t.btnAtualizaStatus);
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/status").size(), 1u);
        // Fires the timer by hand, which opens the next interval without waiting for it.
        t.TimerAtualizaStatus->Tick();
        ui::testing::UserClick(*t.btnAtualizaStatus);
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/status").size(), 2u);
    });
}

TEST_F(ResolveCTe, ChoosingFSDAAsksTheManagerAndTellsTheUserToGiveTheReason) {
    CTe(1, 5, "3.00");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        EXPECT_EQ(t.comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "SVC-SP"}));
        manager.LimpaRequisicoes();
        // Queued before the selection, since the question comes up while UserSelectItem is still
        // running.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, 1);
        const auto modos = Pedidos("/ManagerAPIWeb/cte/modo");
        ASSERT_EQ(modos.size(), 1u);
        // The box shows "FS-DA" but the request carries "FSDA", without the hyphen.
        EXPECT_NE(modos[0].target.find("Modo=FSDA"), std::string::npos) << modos[0].target;
        // The second dialog, after the one answered Yes. value() yields an empty string when there
        // is no such entry, so a missing dialog fails the comparison instead of reading out of
        // range.
        EXPECT_EQ(dialogs.Texts().value(1),
                  "Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da Contingência.")
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
    });
}
