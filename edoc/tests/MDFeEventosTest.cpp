// MDF-e events from the MDF-e tab: the cancellation with the dialog's justification, the closing of
// authorised manifests and the inclusion of a further driver.

#include "core/U_PesquisaGlobal5.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/MDFeTeste.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"

// Runs the events that follow an authorisation and checks the form fields posted to the manager,
// the coloured log and the manifest's row. Both manifests start authorised, since the events are
// refused in other states. Cancela and InsereCondutor each open the page, run one action and copy
// the log with its colours into the fixture, where the tests read them afterwards. A reply's
// status code settles the outcome, with 135 as the registered event. The driver fixture builds on
// the same set-up and adds an employee to choose.
class MDFeEventos : public MDFeTeste {
  protected:
    void SetUp() override {
        MDFeTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        conexao->commit();
        // Ids and numbers go in pairs, 21 with 55 and 22 with 56. The keys expected in the
        // requests are built from the number, so the pairs must not be mixed.
        Autorizado(21, 55);
        Autorizado(22, 56);
    }

    // The user ticks the manifests, presses "Cancela", confirms and gives the justification.
    void Cancela(const QList<int>& ids, const QString& justificativa) {
        // Registered before the page opens, because the justification form appears in the middle
        // of the click on btnCancela, and the click returns only after that form has closed.
        dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, justificativa);
            ui::testing::UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        NaAbaMDFe(ids, [&](TF_eDoc& t) {
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*t.btnCancela);
            log = Log(t);
            // A test may call this several times. The log is replaced by assignment but the
            // colours are appended, so without the clear an index from the new log would find a
            // colour of the run before.
            cores.clear();
            for (int i = 0; i < log.size(); ++i) cores << t.RichProgresso->LineAttributes(i).Color;
        });
    }
    // The progress log and its colours as the run left them.
    QStringList log;
    // Runs parallel to the log: cores[i] is the colour of log[i], so an index found in one is used
    // in the other.
    QList<ui::TColor> cores;
};

// The reply reads protocol, status code, text. Code 135 stores 'C' with protocol 1234, while 220
// leaves the manifest in processing and stores no protocol.
TEST_F(MDFeEventos, TheStatusCodeOfTheCancellationDecides) {
    struct Caso {
        const char* resposta;
        const char* situacao;
        // Empty marks a case in which no protocol may be stored, and it selects the branch of
        // checks below.
        const char* protocolo;
    } casos[] = {
        {"1234|135|Cancelamento homologado", "C", "1234"},
        {"0|220|Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao", "P", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The first case leaves the manifest cancelled, with a protocol and a justification.
        // Without this reset the second would be refused before reaching the manager, and its NULL
        // check would see the old protocol.
        Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO_CANCELAMENTO = NULL, "
            "JUSTIFICATIVA_CANCELAMENTO = NULL WHERE ID_MDFE = 21");
        conexao->commit();
        manager.RespondeCaminho("/ManagerAPIWeb/mdfe/cancela", QString::fromLatin1(c.resposta));
        Cancela({21}, QStringLiteral("Viagem desfeita"));
        EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), QString::fromLatin1(c.situacao));
        if (*c.protocolo) {
            EXPECT_EQ(CampoMDFe(21, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), QString::fromLatin1(c.protocolo));
            EXPECT_EQ(CampoMDFe(21, "JUSTIFICATIVA_CANCELAMENTO").toString(), "Viagem desfeita");
            EXPECT_EQ(CampoMDFe(21, "USUARIO_CANCELAMENTO").toString(), "FATURISTA");
            const qsizetype i = log.indexOf("Cancelamento homologado");
            ASSERT_GE(i, 0) << log.join('\n').toStdString();
            // value() returns a default colour when the index is out of range, so a missing colour
            // fails the comparison instead of stopping the run.
            EXPECT_EQ(cores.value(int(i)), ui::clGreen);
        } else {
            EXPECT_TRUE(CampoMDFe(21, "NUMERO_PROTOCOLO_CANCELAMENTO").isNull());
            const qsizetype i = log.indexOf("Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao");
            ASSERT_GE(i, 0) << log.join('\n').toStdString();
            EXPECT_EQ(cores.value(int(i)), ui::clRed);
        }
    }
}

// The justification holding "&" and "=" arrives as one value, with the key and the event's time.
TEST_F(MDFeEventos, TheCancellationPostsItsFieldsAsOneValueEach) {
    // The text imitates a field of the same request. Posted without escaping, it would be cut at
    // "&" and bring in a second DHEvento.
    Cancela({21}, QStringLiteral("Erro & DHEvento=1 digitado"));
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Campo("ChaveNota"), ChaveMDFe(55).toStdString());
    EXPECT_EQ(pedidos[0].Campo("Justificativa"), "Erro & DHEvento=1 digitado");
    // Now on the clock of the issuer's state (MS).
    EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(QString::fromStdString(pedidos[0].Campo("DHEvento")), -4 * 3600,
                                              "-04:00"))
        << pedidos[0].Campo("DHEvento");
    // Key, justification and time, nothing more: a justification split at "&" would raise the
    // count.
    EXPECT_EQ(pedidos[0].formulario.size(), 3u);
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "C");
}

TEST_F(MDFeEventos, OnlyAuthorisedManifestsAreCancelled) {
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 22");
    conexao->commit();
    // Clicked directly and not through Cancela: the refusal comes before the justification form,
    // so neither an answer nor a handler is needed.
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnCancela); });
    EXPECT_TRUE(dialogs.Texts().contains("Não é permitido o cancelamento da(s) MDFe(s) 56 pois somente é permitido o "
                                         "cancelamento de MDFe Autorizadas! "))
        << dialogs.Texts().join('\n').toStdString();
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/cancela").empty());

    // A closed manifest passes the selection's check but is refused for itself.
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 22");
    conexao->commit();
    dialogs.ClearCalls();
    Cancela({22}, QStringLiteral("Viagem desfeita pelo cliente"));
    EXPECT_TRUE(dialogs.Texts().contains("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"))
        << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "E");
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/cancela").empty());
}

TEST_F(MDFeEventos, ClosingTwoManifestsSendsTwoEventsWithTheIssuersPlaceAndReadsTheClosedState) {
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
        EXPECT_TRUE(t.btnEncerra->Visible());
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnEncerra);
        EXPECT_TRUE(Log(t).contains("MDFe: 55 : Resultado: 135  Evento registrado e vinculado a MDF-e"))
            << Log(t).join('\n').toStdString();
    });
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/encerra");
    ASSERT_EQ(pedidos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The events follow the order of the numbers, so request 0 belongs to 55 and request 1 to
        // 56.
        EXPECT_EQ(pedidos[i].Campo("ChaveNota"), ChaveMDFe(55 + int(i)).toStdString());
        // The sequence counts the events of one manifest, so the second request starts at 1 again.
        EXPECT_EQ(pedidos[i].Campo("SequenciaEvento"), "1");
        // The protocol is the one stored at the authorisation: the fixed digits followed by the
        // number, 158260000055 for 55.
        EXPECT_EQ(pedidos[i].Campo("NumProtocolo"), QStringLiteral("1582600000%1").arg(55 + i).toStdString());
        // Closed today, now: on the clock of the issuer's state (MS).
        EXPECT_EQ(pedidos[i].Campo("DataEncerramento"), pedidos[i].Campo("DHEvento").substr(0, 10));
        EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(QString::fromStdString(pedidos[i].Campo("DHEvento")),
                                                  -4 * 3600, "-04:00"))
            << pedidos[i].Campo("DHEvento");
        EXPECT_EQ(pedidos[i].Campo("CodUfEncerramento"), "50");
        // Municipality codes begin with the code of their state, here 50, so this field and the
        // one above must change together.
        EXPECT_EQ(pedidos[i].Campo("CodMunicipioEncerramento"), "5002704");
    }
    for (int id : {21, 22}) {
        EXPECT_EQ(CampoMDFe(id, "SITUACAO_MDFE").toString(), "E");
        EXPECT_FALSE(CampoMDFe(id, "NUMERO_PROTOCOLO_ENCERRAMENTO").toString().isEmpty());
        EXPECT_FALSE(CampoMDFe(id, "DATA_ENCERRAMENTO").isNull());
        EXPECT_EQ(CampoMDFe(id, "USUARIO_ENCERRAMENTO").toString(), "FATURISTA");
    }
}

TEST_F(MDFeEventos, AClosingTheManagerDidNotRegisterLeavesTheManifestAuthorised) {
    // The reply has a number in the first place although the event was refused. Only the code 631
    // in the second place shows that it was not registered.
    manager.RespondeCaminho("/ManagerAPIWeb/mdfe/encerra", "9501|631|Rejeicao: Duplicidade de evento");
    NaAbaMDFe({21}, [&](TF_eDoc& t) {
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnEncerra);
        EXPECT_TRUE(Log(t).contains("9501|631|Rejeicao: Duplicidade de evento"));
    });
    // The manifest stays authorised and not in processing, so the closing can be tried again
    // directly.
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
}

// Adds what the driver lookup needs on top of the authorised manifests: the function code that
// marks drivers and an employee with that function, linked to a party that holds the CPF.
class MDFeCondutor : public MDFeEventos {
  protected:
    void SetUp() override {
        MDFeEventos::SetUp();
        Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_FUNCAO_MOTORISTA = 9");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, TIPO_ENTIDADE) VALUES (80, "
            "'PEDRO MOTORISTA', '987.654.321-00', 'F')");
        // Function 9 matches the configured driver function, and entity 80 supplies the CPF. The
        // entity is inserted first because this row refers to it.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, CODIGO_FUNCAO) VALUES (7, "
            "'PEDRO MOTORISTA', 80, 9)");
        conexao->commit();
    }
    // The driver lookup answers with that code (or is left without a choice).
    void EscolheCondutor(const QVariant& codigo) {
        // The code is captured by value because the handler runs later, from InsereCondutor, when
        // this function's parameter no longer exists.
        dialogs.OnModal("TF_PesquisaGlobal5", [codigo](ui::Form& f) {
            // An invalid QVariant stands for the user closing the lookup without choosing.
            if (!codigo.isValid()) return ui::mrCancel;
            data::Query& Q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
            // Moves the lookup's query to the employee, so the current row is the choice when the
            // form closes with OK. It also proves that the lookup lists that employee.
            EXPECT_TRUE(Q.Locate(QStringLiteral("Código"), codigo));
            return ui::mrOk;
        });
    }
    void InsereCondutor() {
        NaAbaMDFe({21}, [&](TF_eDoc& t) {
            // The button shows only where a caller shows it; its action is the screen's.
            t.btnInserirCondutorClick(*t.btnInserirCondutor);
            log = Log(t);
            // As in Cancela, the colours are appended, so those of an earlier run must go first.
            cores.clear();
            for (int i = 0; i < log.size(); ++i) cores << t.RichProgresso->LineAttributes(i).Color;
        });
    }
};

TEST_F(MDFeCondutor, AnAcceptedInclusionAddsTheDriverToTheManifest) {
    // The choice is registered before the run, because the lookup opens while the button's action
    // is still executing.
    EscolheCondutor(7);
    InsereCondutor();
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/inccond");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Campo("ChaveNota"), ChaveMDFe(55).toStdString());
    EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(QString::fromStdString(pedidos[0].Campo("DHEvento")), -4 * 3600,
                                              "-04:00"))
        << pedidos[0].Campo("DHEvento");
    EXPECT_EQ(pedidos[0].Campo("NumProtocolo"), "158260000055");
    EXPECT_EQ(pedidos[0].Campo("SequenciaEvento"), "1");
    EXPECT_EQ(pedidos[0].Campo("Documento"), "ICO");
    EXPECT_EQ(pedidos[0].Campo("NomeCondutor"), "PEDRO MOTORISTA");
    // The party holds 987.654.321-00; the request and the stored driver carry the digits only.
    EXPECT_EQ(pedidos[0].Campo("CPFCondutor"), "98765432100");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 21 AND ID_ENTIDADE = 80 AND NOME = "
                    "'PEDRO MOTORISTA' AND CPF = '98765432100'")
                  .toInt(),
              1);
    // Including a driver does not change the manifest's own state, so further events remain
    // possible.
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
}

TEST_F(MDFeCondutor, TheLookupLeftOrAnUnknownEmployeeAddsNothing) {
    EscolheCondutor(QVariant());
    InsereCondutor();
    // Leaving the lookup ends the action silently, without even a line in the log.
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();

    // An employee of the driver function without a party of its own.
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, CODIGO_FUNCAO) VALUES (77, 'SEM CADASTRO', 9)");
    conexao->commit();
    EscolheCondutor(77);
    InsereCondutor();
    const qsizetype i = log.indexOf("Condutor 77não localizado...");
    ASSERT_GE(i, 0) << log.join('\n').toStdString();
    EXPECT_EQ(cores.value(int(i)), ui::clRed);
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/inccond").empty());
    // The one driver counted is the one the manifest already had, so neither attempt added a row.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 21").toInt(), 1);
}

TEST_F(MDFeCondutor, AManifestNotAuthorisedEndsTheRun) {
    // Manifest 21 is closed after the set-up authorised it, so the driver chosen is valid and the
    // situation is the only ground for refusal.
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 21");
    conexao->commit();
    EscolheCondutor(7);
    InsereCondutor();
    EXPECT_TRUE(dialogs.Texts().contains("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                                         "situação \"Autorizada\"!"));
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/inccond").empty());
}
