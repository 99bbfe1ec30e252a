// "Cancela" on the component back end: the NF-e cancellation event sent through the NF-e component inside
// the transaction that holds the database cancellation (committed only when the note comes back
// cancelled), the note's cancelled state with the event file, the refusals before anything is written,
// and the CT-e cancellation event through the CT-e component with its received-title refusal and the
// reply codes that cancel.

#include <QFileInfo>

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/CTeTeste.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

namespace {

const QString kChave1 = QStringLiteral("35240112345678000190550010000012341000012345");
const QString kChave2 = QStringLiteral("35240112345678000190550010000012351000012351");
const QString kJustificativa = QStringLiteral("Venda cancelada pelo cliente");

}  // namespace

class CancelamentoNFeNativo : public NFeNativoTeste {
  protected:
    void SetUp() override {
        NFeNativoTeste::SetUp();
        NotaNativa(1, "A", kChave1, 1234);
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135260000001234' WHERE ID_NOTA_FISCAL = 1");
        Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (11001, 1, 'A')");
        conexao->commit();
        // The authority authorised note 1 with that protocol.
        sefaz.DefineNFe(kChave1, services::SefazServer::ResultadoNFe());
    }
    // Ticks note 1, presses "Cancela", confirms and gives the justification in the dialog.
    void Cancela(const QString& justificativa, const std::function<void(TF_eDoc_Nativo&)>& depois = {}) {
        NoRomaneio([&](TF_eDoc_Nativo& t) {
            CancelaNaTela(t, 1, justificativa);
            if (depois) depois(t);
        });
    }
    void CancelaNaTela(TF_eDoc_Nativo& t, int id, const QString& justificativa) {
        Marca(t, {id});
        t.spdNFe.LimpaChamadas();
        dialogs.OnModal("TF_eDocNFeCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, justificativa);
            ui::testing::UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        dialogs.Answer(ui::mrYes);
        ASSERT_TRUE(ui::testing::UserClick(*t.btnCancela));
    }
    // The last event's answer as the authority's stand-in gave it.
    QString RespostaEvento() {
        QString resposta;
        for (const auto& e : sefaz.Recebidas())
            if (e.path == "/nfe/normal/evento") resposta = QString::fromStdString(e.answer);
        return resposta;
    }
    int ChamadasCancelar() {
        return Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toInt();
    }
};

// Accepted: the event with the note's protocol, the server's moment and the state's zone; the consult
// answers cancelled; the database cancellation ran once and is committed with the cancelled state.
TEST_F(CancelamentoNFeNativo, AnAcceptedEventCancelsTheNoteWithTheEventFile) {
    // The screen dates the event now; the authority registers it on its clock, a minute after the test
    // begins, in the offset of the key's state (SP), and the note keeps that instant on MS's clock.
    const QDateTime registro = rtl::AgoraLocal().addSecs(60);
    sefaz.DefineRelogio([registro] { return registro; });
    Cancela(kJustificativa, [&](TF_eDoc_Nativo& t) {
        const auto eventos = Chamadas(t.spdNFe, "CancelarNFeEvento");
        ASSERT_EQ(eventos.size(), 1);
        // The event's moment: now on the clock of the company's state (MS), its offset given apart.
        ASSERT_EQ(eventos[0].size(), 7);
        EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(eventos[0][3], -4 * 3600)) << eventos[0][3].toStdString();
        EXPECT_EQ(eventos[0], (QStringList{kChave1, "135260000001234", kJustificativa, eventos[0][3], "1",
                                           "-04:00", "1"}));
        EXPECT_EQ(Chamadas(t.spdNFe, "ConsultarNF"), QList<QStringList>{{kChave1}});
        const QStringList log = Log(t);
        EXPECT_EQ(log.mid(0, 3), (QStringList{"Configurando Cancelamento...",
                                              "Carregando dados Cancelamento...", "Recebendo Retorno..."}));
        EXPECT_TRUE(LogNaCor(t, ui::clGreen).contains("Cancelamento de NF-e homologado"))
            << log.join('\n').toStdString();
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "135260000007777");
    EXPECT_EQ(CampoNota(1, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
              registro.toOffsetFromUtc(-4 * 3600).toString("dd/MM/yyyy HH:mm:ss"));
    const QByteArray evento = PastasTeste::Le(PastaXml() + kChave1 + "-caneve.xml");
    ASSERT_FALSE(evento.isEmpty());
    EXPECT_EQ(CampoNota(1, "XML_CANCELAMENTO").toString(), QString::fromUtf8(evento));
    EXPECT_TRUE(evento.contains("<xJust>" + kJustificativa.toUtf8() + "</xJust>"));
    // The event as the authority's layout has it: to the state of the company (MS, 50), signed.
    EXPECT_TRUE(evento.contains("<infEvento Id=\"ID110111" + kChave1.toUtf8() + "01\"><cOrgao>50</cOrgao>"));
    const QString arquivo = PastaXml() + kChave1 + "-caneve.xml";
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procEventoCancNFe_v1.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procEventoNFe_v1.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infEvento", PastaXml()).toStdString(), "");
    if (const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT"); !saida.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        QFile::remove(saida + "/nfe/" + kChave1 + "-110111-1-procEventoNFe.xml");
        QFile::copy(arquivo, saida + "/nfe/" + kChave1 + "-110111-1-procEventoNFe.xml");
    }
    EXPECT_EQ(ChamadasCancelar(), 1);
    conexao->rollback();
    EXPECT_EQ(ChamadasCancelar(), 1);  // committed
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
}

// Blank justification: the event and the database use the note's stored one, else the standard text.
TEST_F(CancelamentoNFeNativo, ABlankJustificationSendsTheStandardText) {
    Cancela(QString(15, QLatin1Char(' ')), [&](TF_eDoc_Nativo& t) {
        const auto eventos = Chamadas(t.spdNFe, "CancelarNFeEvento");
        ASSERT_EQ(eventos.size(), 1);
        EXPECT_EQ(eventos[0][2], "Erro na Digitação da Nota Fiscal");
    });
    EXPECT_EQ(Valor("SELECT JUSTIFICATIVA FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toString(),
              "Erro na Digitação da Nota Fiscal");
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
}

// Refused: the database cancellation is undone, the note stays in processing (the resolve finishes it).
TEST_F(CancelamentoNFeNativo, ARefusedEventRollsTheCancellationBack) {
    sefaz.DefineEvento({"573", "Rejeicao: Duplicidade de evento", "", "2026-03-10T09:40:00-04:00",
                        services::SefazServer::Falha::Nenhuma});
    Cancela(kJustificativa);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
    EXPECT_EQ(ChamadasCancelar(), 0);
    EXPECT_TRUE(CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString().isEmpty());
}

// The event accepted but the consult failing: protocol and date come from the event's own answer.
TEST_F(CancelamentoNFeNativo, AFailedConsultTakesTheResultFromTheEvent) {
    sefaz.DefineFalhaConsulta(kChave1, services::SefazServer::Falha::Http500);
    sefaz.DefineEvento({"135", "Evento registrado e vinculado a NF-e", "135240000055555",
                        "2024-03-11T10:15:00-03:00", services::SefazServer::Falha::Nenhuma});
    Cancela(kJustificativa, [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(LogNaCor(t, ui::clGreen).contains("Evento registrado e vinculado a NF-e"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "135240000055555");
    // The authority's moment (-03:00) on the clock of the company's state (MS, -04:00): the same instant.
    EXPECT_EQ(CampoNota(1, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
              "11/03/2024 09:15:00");
    EXPECT_EQ(ChamadasCancelar(), 1);
}

// What the authority checks of a cancellation against its base: a note it does not hold as authorised
// (217) and one authorised longer ago than the deadline (501, 24 hours here: authorised a day and half an
// hour before the authority's clock, the event dated now). The event is refused and nothing is recorded; the clerk resolves
// the note back to authorised, and once the authority holds the note (or allows the time) the same
// cancellation goes through.
TEST_F(CancelamentoNFeNativo, TheAuthorityRefusesWhatItsBaseDoesNotAllowAndTheMendedRequestPasses) {
    struct Caso {
        const char* nome;
        int id;
        QString chave;
        std::function<void()> prepara;
        QString codigo;
        QString motivo;
        std::function<void()> emenda;
    };
    // The screen dates each event now; the authority's clock runs a minute ahead of the test's start, and
    // the authorisations are dated from it, so that only the deadline case is past a deadline.
    const QDateTime relogio = rtl::AgoraLocal().addSecs(60);
    sefaz.DefineRelogio([relogio] { return relogio; });
    const auto autorizadaAntes = [&](qint64 segundos) {
        return relogio.addSecs(-segundos).toOffsetFromUtc(-4 * 3600).toString(Qt::ISODate);
    };
    const Caso casos[] = {
        {"a note the authority never authorised", 2, kChave2, [] {}, "217",
         "Rejeição: NF-e não consta na base de dados da SEFAZ",
         [&] { sefaz.DefineNFe(kChave2, {"100", "Autorizado o uso da NF-e", "135260000001235",
                                         autorizadaAntes(3600)}); }},
        {"past the deadline", 1, kChave1,
         [&] {
             sefaz.DefinePrazoCancelamento(std::chrono::hours(24));
             sefaz.DefineNFe(kChave1, {"100", "Autorizado o uso da NF-e", "135260000001234",
                                       autorizadaAntes(24 * 3600 + 1800)});
         },
         "501", "Rejeição: Prazo de Cancelamento superior ao previsto na Legislação",
         [&] { sefaz.DefinePrazoCancelamento(std::chrono::hours(7 * 24)); }},
    };
    NotaNativa(2, "A", kChave2, 1235);
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135260000001235' WHERE ID_NOTA_FISCAL = 2");
    conexao->commit();
    // Each accepted cancellation is registered with a protocol of its own, the authority's next one.
    long long protocolo = 135260000007777LL;
    for (const Caso& c : casos) {
        c.prepara();
        const int antes = ChamadasCancelar();
        NoRomaneio([&](TF_eDoc_Nativo& t) {
            CancelaNaTela(t, c.id, kJustificativa);
            ASSERT_EQ(Chamadas(t.spdNFe, "CancelarNFeEvento").size(), 1) << c.nome;
            const QString resposta = RespostaEvento();
            EXPECT_TRUE(resposta.contains("<cStat>" + c.codigo + "</cStat><xMotivo>" + c.motivo + "</xMotivo>"))
                << c.nome << "\n" << resposta.toStdString();
            EXPECT_FALSE(resposta.contains("<nProt>")) << c.nome;
            EXPECT_EQ(CampoNota(c.id, "SITUACAO").toString(), "P") << c.nome;
            EXPECT_EQ(ChamadasCancelar(), antes) << c.nome;
            EXPECT_TRUE(CampoNota(c.id, "NUMERO_PROTOCOLO_CANCELAMENTO").toString().isEmpty()) << c.nome;
            EXPECT_FALSE(QFileInfo::exists(PastaXml() + c.chave + "-caneve.xml")) << c.nome;

            c.emenda();
            Marca(t, {c.id});
            // Resolved one by one, when asked (only a receipt holding other notes asks).
            dialogs.Answer(ui::mrNo);
            ASSERT_TRUE(ui::testing::UserClick(*t.btnResolve));
            dialogs.DiscardAnswers();
            EXPECT_EQ(CampoNota(c.id, "SITUACAO").toString(), "A") << c.nome;
        });
        NoRomaneio([&](TF_eDoc_Nativo& t) {
            CancelaNaTela(t, c.id, kJustificativa);
            EXPECT_TRUE(RespostaEvento().contains("<cStat>135</cStat>")) << c.nome;
        });
        EXPECT_EQ(CampoNota(c.id, "SITUACAO").toString(), "C") << c.nome;
        EXPECT_EQ(CampoNota(c.id, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), QString::number(protocolo++)) << c.nome;
        EXPECT_TRUE(QFileInfo::exists(PastaXml() + c.chave + "-caneve.xml")) << c.nome;
    }
    EXPECT_EQ(ChamadasCancelar(), 2);
}

// A manifest in "A" carrying the note refuses before anything is written; one in "D" lets it pass.
TEST_F(CancelamentoNFeNativo, ALiveManifestRefusesTheCancellation) {
    Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) VALUES (11001, "
        "11001, 1)");
    conexao->commit();
    Cancela(kJustificativa, [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(dialogs.Texts().contains(
            "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe "
            "que está com a situação \"Autorizado\"!"))
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(Chamadas(t.spdNFe, "CancelarNFeEvento").isEmpty());
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(ChamadasCancelar(), 0);
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 11001");
    conexao->commit();
    Cancela(kJustificativa);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
}

// The dialog's answers reach the database cancellation through the screen's callback.
TEST_F(CancelamentoNFeNativo, TheDialogsAnswersReachTheDatabaseCancellation) {
    Cancela(kJustificativa);
    EXPECT_EQ(Valor("SELECT JUSTIFICATIVA FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toString(),
              kJustificativa);
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->cancelamento_nota);
    EXPECT_EQ(tela->justificativa, kJustificativa);
}

// ---------------------------------------------------------------- CT-e

class CancelamentoCTeNativo : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        impressoras_ = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
        sefaz.Start();
        Sql("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', "
            "'-04:00')");
        CTeAutorizado();
        for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini"})
            PastasTeste::Escreve(pastas.NoHost(arquivo),
                                 (sefaz.Configuracao()).toUtf8());
    }
    void TearDown() override {
        nativa.reset();
        LimpaParametrosEDoc();
        TF_eDoc_Nativo::ImpressorasInstaladas = impressoras_;
        sefaz.Stop();
        CTeTeste::TearDown();
    }
    void Cancela(const QString& justificativa, const std::function<void(TF_eDoc_Nativo&)>& depois = {}) {
        LimpaClausulaIn(15);
        InsereClausulaIn(15, 1);
        conexao->commit();
        dialogs.OnModal("TF_eDocNFeCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, justificativa);
            ui::testing::UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
            auto& t = static_cast<TF_eDoc_Nativo&>(f);
            t.spdCTe.TempoLimiteMs = 2000;
            // The company's certificate, which the authority asks for on the connection.
            t.spdCTe.CaminhoCertificado = sefaz.CertificadoCliente().arquivo;
            t.spdCTe.SenhaCertificado = sefaz.CertificadoCliente().senha;
            Marca(t, 0, 1);
            t.spdCTe.LimpaChamadas();
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*t.btnCancela);
            if (depois) depois(t);
            EXPECT_TRUE(t.RenderToPng(NomePngNativo()));
            return ui::mrOk;
        });
        nativa.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
        ASSERT_NE(nativa, nullptr);
        nativa->TempoLimiteManagerMs = 2000;
        nativa->gerenciarCTe();
    }
    int ChamadasCancelar() {
        return Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_CANCELAMENTO_CHAMADA WHERE TIPO = 'C'").toInt();
    }
    PastasTeste pastas;
    services::SefazServer sefaz;
    std::unique_ptr<TF_eDoc_Nativo> nativa;

  private:
    std::function<QStringList()> impressoras_;
};

TEST_F(CancelamentoCTeNativo, AnAcceptedEventCancelsTheCTe) {
    Cancela(QStringLiteral("Frete cobrado em duplicidade"), [&](TF_eDoc_Nativo& t) {
        const auto eventos = ChamadasComponente(t.spdCTe, "CancelarCTEvento");
        ASSERT_EQ(eventos.size(), 1);
        ASSERT_EQ(eventos[0].size(), 5);
        EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(eventos[0][3], -4 * 3600, "-04:00"))
            << eventos[0][3].toStdString();
        EXPECT_EQ(eventos[0], (QStringList{ChaveCTe(5), "150260000012345", "Frete cobrado em duplicidade",
                                           eventos[0][3], "1"}));
        EXPECT_TRUE(LinhasNaCor(t, ui::clGreen).contains("Evento registrado e vinculado a CT-e"));
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoCTe(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "135260000007777");
    EXPECT_EQ(CampoCTe(1, "JUSTIFICATIVA_CANCELAMENTO").toString(), "Frete cobrado em duplicidade");
    EXPECT_EQ(CampoCTe(1, "USUARIO_CANCELAMENTO").toString(), "FATURISTA");
    EXPECT_TRUE(CampoCTe(1, "XML_CANCELAMENTO").toString().contains("<retEventoCTe"));
    EXPECT_EQ(ChamadasCancelar(), 1);
    conexao->rollback();
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "C");
}

// A reply other than 101 and 135: the error box, the database cancellation undone, the CT-e in "P".
TEST_F(CancelamentoCTeNativo, AnotherCodeShowsTheErrorAndRollsBack) {
    sefaz.DefineEventoCTe({"220", "Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao", "",
                           "2026-03-10T09:40:00-04:00", services::SefazServer::Falha::Nenhuma});
    Cancela(QStringLiteral("Frete cobrado em duplicidade"), [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(LinhasNaCor(t, ui::clRed)
                        .contains("Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao"));
    });
    EXPECT_TRUE(
        dialogs.Texts().contains("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                 "destacada em vermelho no campo \"Progresso\" !"))
        << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
    EXPECT_EQ(ChamadasCancelar(), 0);
}

// A received title refuses, the message ending with the manifest's situation text in quotes (empty here).
TEST_F(CancelamentoCTeNativo, AReceivedTitleRefusesTheCancellation) {
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR_RECEBIDO) "
        "VALUES (11001, 1, "
        "150)");
    Sql("INSERT INTO VELDA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 11001)");
    conexao->commit();
    Cancela(QStringLiteral("Frete cobrado em duplicidade"), [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(ChamadasComponente(t.spdCTe, "CancelarCTEvento").isEmpty());
    });
    EXPECT_TRUE(dialogs.Texts().contains(
        "Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por "
        "favor cancele a baixa do Titulo se quiser continuar o Cancelamento!\"\"!"))
        << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
}

// A CT-e of a category issued outside the system: the database cancellation committed, no event.
TEST_F(CancelamentoCTeNativo, ACTeIssuedOutsideTheSystemSendsNoEvent) {
    Sql("INSERT INTO VELDA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) "
        "VALUES (11001, "
        "'EMITIDO PELO PARCEIRO', 1)");
    Sql("UPDATE VELDA_FIS.CTE SET ID_CATEGORIA_CTE = 11001 WHERE ID_CTE = 1");
    conexao->commit();
    Cancela(QStringLiteral("Frete emitido pelo parceiro"), [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(ChamadasComponente(t.spdCTe, "CancelarCTEvento").isEmpty());
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "C");
    conexao->rollback();
    EXPECT_EQ(ChamadasCancelar(), 1);
}
