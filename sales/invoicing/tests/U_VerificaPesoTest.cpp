// Weight verification while invoicing and the divergence release: who may release, the justification's
// length, the release stored on every loading list of the weighing and the notice mailed to the
// releasing user's superiors (a recorder stands in for the sender), and the two-stage weighing view.

// The controls first: the test helpers' declarations name their classes.
#include <sqlite3.h>

#include <QDir>
#include <QLabel>

#include "core/U_Verifica_Senha.h"
#include "platform/net/Email.h"
#include "platform/net/Http.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "sales/invoicing/U_VerificaPeso.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

namespace {

// Fixture for the weight checks. It seeds one weighing, number 77, shared by lists 5001 and 5002
// and 51 kg over what was shipped, then lets a test drive the screens through queued dialog
// handlers. Those handlers must be registered before the invoice click, because the modal dialogs
// run inside that click. Mails and exceptions raised on the way are gathered in members that the
// test inspects afterwards.
class VerificaPeso : public FaturamentoTeste {
  protected:
    // The base SetUp runs first because the statements here need its connection and tables. The
    // seeded figures depend on one another, so a change to one weight or limit shifts the expected
    // captions, mail texts and stored differences in the tests below.
    void SetUp() override {
        FaturamentoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
            "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'A')");
        // The band is 50 kg over and 30 kg under. The seeded difference of 51 kg is one kilogram
        // past the upper limit, the smallest whole excess that brings up the verification.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 50, PESO_MINIMO_BALANCAO = 30");
        // The test on a missing mail account blanks SMTP from this set, and the release test
        // expects these values back field by field in the message, including 110 and 587 as the
        // two ports.
        Sql("UPDATE VELDA_FIS.EMPRESA SET SMTP = 'smtp.frigorifico.test', POP3 = 110, "
            "MAIL_FATURAMENTO_SAIDA = 'faturamento@frigorifico.test', SENHA_FATURAMENTO = 'segredo', PORTA = "
            "587, "
            "POSSUI_CONEXAO_SEGURA_SSL = 0, UTILIZA_AUTENTICACAO_SERVIDOR = 1 WHERE CODIGO_EMPRESA = 1");
        // The weighing: net 1051 against 600 + 400 shipped on lists 5001 and 5002.
        Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_BRUTO, TARA, PLACA, "
            "DATA_PESO_BRUTO) "
            "VALUES (77, 1, 11051, 10000, 'ABC1D23', TO_DATE('02/03/2026 07:30', 'DD/MM/YYYY HH24:MI'))");
        // Both lists point to weighing 77, which is what makes a release or a difference apply to
        // the two of them together. Orders 7001 and 7002 belong to lists 5001 and 5002 in that
        // order.
        for (int i : {1, 2}) {
            Romaneio(5000 + i, 1, "02/03/2026 08:00", "ABC1D23", "L1", 0, "ID_PESAGEM", "77");
            Pedido(7000 + i, 5000 + i, "A");
        }
        // What the expedition recorded as shipped ("Peso Bruto"); the order took 1,2 kg per unit.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET PESO_BRUTO = 1.2");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 600 WHERE SEQUENCIAL_PEDIDO = 7001");
        // The second order moves to product 2 so that a test can put the two products on different
        // lines, and so at different loading places.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 400, SEQUENCIAL_PRODUTO = 2 WHERE "
            "SEQUENCIAL_PEDIDO = 7002");
        // The releasing user and his three superiors, each with two personal addresses and another one.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "LIBERA_CARREGAMENTO_DIVERGENTE) "
            "VALUES (20, 'GERENTE', 'GERENTE', 1)");
        // Each superior gets an entity numbered 100 above the employee: employee 21 has entity
        // 121. The link row names the superior as CODIGO_FUNCIONARIO and user 20 as the
        // subordinate.
        for (int s : {21, 22, 23}) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES "
                               "(%1, 'CHEFE', 1)")
                    .arg(s + 100));
            Sql(QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
                               "VALUES (%1, 'CHEFE', %2)")
                    .arg(s)
                    .arg(s + 100));
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO) "
                    "VALUES (%1, 20)")
                    .arg(s));
            int n = 0;
            // Two PE addresses and one NF address per superior. Only the PE ones are expected as
            // recipients, so the NF row shows that the type filter works.
            for (const char* tipo : {"PE", "PE", "NF"}) {
                // The row id is the employee times ten plus the position: 210 and 211 are PE, 212
                // is NF. A later test relies on this last digit to restore the types, so keep the
                // scheme if rows are added.
                Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, "
                                   "EMAIL, TIPO_MAIL) "
                                   "VALUES (%1, %2, 'c%3.%4@frigorifico.test', '%5')")
                        .arg(s * 10 + n)
                        .arg(s + 100)
                        .arg(s)
                        .arg(n)
                        .arg(QString::fromLatin1(tipo)));
                ++n;
            }
        }
        // Committed so that the seed survives a rollback; some tests roll back on purpose to see
        // what the invoicing code itself had committed.
        conexao->commit();
        // The sender is a global hook, and the recorder keeps a pointer to this fixture. TearDown
        // has to clear it before the fixture goes away.
        net::EnviadorEmail() = [this](const net::TMensagemEmail& m) { enviados.push_back(m); };
        // An exception that reaches the application handler is collected here instead of being
        // shown, so a test can assert that none escaped from an event handler.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    // Both global hooks hold this fixture's address, so they are emptied before the base class
    // tears down; otherwise a later call would write into a destroyed object.
    void TearDown() override {
        net::EnviadorEmail() = nullptr;
        ui::Application::Instance().OnException = nullptr;
        FaturamentoTeste::TearDown();
    }
    // Invoices list 5001 up to the verification, which the handler runs; the confirmation that follows
    // an OK is declined (with confirmacao).
    void FaturaAteVerificacao(std::function<int(TF_VerificaPeso&)> naVerificacao, bool confirmacao = true) {
        // The order matters: the screen is opened and list 5001 marked, then the recorded calls
        // are cleared so that dialogs.Texts() holds only what the invoicing itself shows, and the
        // handlers are queued last, just before the click that uses them.
        Abre();
        TodasAsSituacoes();
        Marca(5001);
        dialogs.ClearCalls();
        dialogs.OnModal("TF_VerificaPeso", [naVerificacao](ui::Form& f) {
            return naVerificacao(static_cast<TF_VerificaPeso&>(f));
        });
        // Answering No ends the run after the confirmation appears. Tests whose handler cancels
        // the verification pass false, since no confirmation should come up for the answer to
        // meet.
        if (confirmacao) dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*tela->b_faturar);
    }
    // The login dialog confirming a user.
    void Login(const QString& usuario) {
        // The handler sets the user and the connected flag itself, so no password is checked here.
        // What the tests exercise is the decision taken after the login, based on the user name.
        dialogs.OnModal("TF_Verifica_Senha", [usuario](ui::Form& f) {
            auto& login = static_cast<TF_Verifica_Senha&>(f);
            login.Usuario->SetText(usuario);
            login.Conectou = true;
            return ui::mrOk;
        });
    }
    // The justification typed and saved; the dialog's result.
    void Justifica(const QString& texto) {
        dialogs.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [texto](ui::Form& f) {
            auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(f);
            ui::testing::UserType(*j.Justificativa, texto);
            ui::testing::UserClick(*j.B_Gravar);
            // Returning the dialog's own result, not a fixed OK, lets a refused save show up as a
            // release that did not happen.
            return j.ModalResult();
        });
    }
    // Counts the lists of weighing 77 that carry the complete release: user, time and
    // justification. The expected time, 02/03/2026 10:00, is the same one the notice prints. A
    // full release gives 2 and a refused one 0; a result of 1 would mean that only one list was
    // updated.
    int Liberados() {
        return Valor(
                   "SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE ID_PESAGEM = 77 AND USUARIO_LIBERACAO_PESO "
                   "= 'GERENTE' "
                   "AND DATA_LIBERACAO_PESO = TO_DATE('02/03/2026 10:00', 'DD/MM/YYYY HH24:MI') "
                   "AND JUSTIFICATIVA_LIBERACAO_PESO IS NOT NULL")
            .toInt();
    }

    std::vector<net::TMensagemEmail> enviados;
    QStringList erros;
};

// Follows a release from end to end. Pressing the release button opens the login and then the
// justification, both queued beforehand, and a successful save closes the verification with OK so
// that the invoicing carries on.
TEST_F(VerificaPeso, AReleaseIsStoredOnEveryListOfTheWeighingAndMailedOnceToTheSuperiors) {
    Login("GERENTE");
    Justifica("  Balanca da portaria descalibrada  ");
    int resultado = -1;
    QString diferenca;
    FaturaAteVerificacao([&](TF_VerificaPeso& v) {
        diferenca = v.lblDiferenca->Caption();
        ui::testing::UserClick(*v.btnLiberarDivergencia);
        // The result is read inside the handler, while the form is still open, and is also passed
        // on, so the invoicing reacts to what the button really did.
        resultado = v.ModalResult();
        return resultado;
    });
    // Net weight 11051 - 10000 = 1051, shipped 600 + 400 = 1000, difference 51, shown with three
    // decimals and a comma.
    EXPECT_EQ(diferenca, "51,000 kg");
    EXPECT_EQ(resultado, ui::mrOk);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(Liberados(), 2);
    // The stored text keeps the spaces as typed, whereas the mail further down carries it trimmed.
    // Read from list 5002, it also shows that the list not marked for invoicing received the
    // justification.
    EXPECT_EQ(
        Valor("SELECT JUSTIFICATIVA_LIBERACAO_PESO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5002")
            .toString(),
        "  Balanca da portaria descalibrada  ");
    // One message covers both lists. The assertion is fatal because the next line takes element 0.
    ASSERT_EQ(enviados.size(), 1u);
    const net::TMensagemEmail& m = enviados[0];
    EXPECT_EQ(m.hostPop, "smtp.frigorifico.test");
    EXPECT_EQ(m.portaPop, 110);
    EXPECT_EQ(m.usuarioPop, "faturamento@frigorifico.test");
    EXPECT_EQ(m.senhaPop, "segredo");
    EXPECT_EQ(m.hostSmtp, "smtp.frigorifico.test");
    EXPECT_EQ(m.portaSmtp, 587);
    EXPECT_EQ(m.usuarioSmtp, "faturamento@frigorifico.test");
    EXPECT_EQ(m.senhaSmtp, "segredo");
    EXPECT_EQ(m.remetente, "faturamento@frigorifico.test");
    EXPECT_EQ(m.texto1, "");
    // Ordered by superior and then by address, with a semicolon after the last one too. The
    // addresses ending in .2 are the NF ones and must be absent.
    EXPECT_EQ(m.destinatarios,
              "c21.0@frigorifico.test;c21.1@frigorifico.test;c22.0@frigorifico.test;"
              "c22.1@frigorifico.test;c23.0@frigorifico.test;c23.1@frigorifico.test;");
    EXPECT_EQ(m.assunto, "Liberação Romaneio 5001, 5002 com divergência de peso");
    EXPECT_EQ(m.texto2, "");
    // The whole body is compared, so padding, carriage returns and the double space before the
    // report's name are part of the contract. The difference and the loading weight print three
    // decimals, the scale weight none.
    EXPECT_EQ(QString::fromStdWString(m.corpo),
              "Em 02/03/2026 10:00:00 o usuário GERENTE, liberou para faturamento o romaneio 5001, 5002 que "
              "apresenta "
              "uma diferença de pesagem no Balanção de      51,000 kg. \r\r"
              "Peso Balanção:        1051 kg \r"
              "Peso Carregamento:    1000,000 kg \r\r"
              "Justificativa da liberação: Balanca da portaria descalibrada\r\r"
              "Para maiores detalhes sobre as diferenças apresentadas, utilizar o  "
              "\"Relatório de Divergências Balanção X Carregamento\"");
    EXPECT_EQ(m.autenticacao, 1);
    EXPECT_EQ(m.ssl, 0);
    EXPECT_EQ(m.tipoConteudo, "text/plain");
    EXPECT_EQ(m.parametro1, 0);
    EXPECT_EQ(m.parametro2, 1);
    // The invoicing went on to its confirmation.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Confirma a geração do Faturamento ?"});
}

// One refused release. A null justificativa means the refusal must come before the justification
// dialog, so no handler is queued for it.
struct Recusa {
    const char* nome;
    const char* usuario;
    const char* justificativa;
    const char* mensagem;
};

// Runs three refusals through the same steps: a text that is too short, an employee whose release
// flag is 0, and a user with no employee row at all. Nothing is stored in any of them, so the
// rounds need no database reset between them.
TEST_F(VerificaPeso, AShortJustificationOrAUserWithoutTheRightReleasesNothing) {
    const Recusa casos[] = {
        {"nove caracteres com espaços", "GERENTE", "   123456789   ",
         "A justificativa deverá conter pelo menos 10 (Dez) caracteres!"},
        {"sem direito", "FATURISTA", nullptr, "Usuário sem permissão para Liberar Divergência de Peso!"},
        {"sem funcionário", "NINGUEM", nullptr, "Usuário sem permissão para Liberar Divergência de Peso!"},
    };
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
        "LIBERA_CARREGAMENTO_DIVERGENTE) "
        "VALUES (30, 'FATURISTA', 'FATURISTA', 0)");
    conexao->commit();
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        Login(QString::fromLatin1(c.usuario));
        QString mensagem;
        if (c.justificativa) {
            const QString texto = QString::fromLatin1(c.justificativa);
            dialogs.OnModal("TF_PesagemJustificativaDivergenciaCarregamento",
                            [&mensagem, texto, this](ui::Form& f) {
                                auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(f);
                                ui::testing::UserType(*j.Justificativa, texto);
                                ui::testing::UserClick(*j.B_Gravar);
                                // Read while the dialog is still open, straight after the click.
                                // value(0) gives an empty string when no message came, so the
                                // comparison below fails cleanly instead of indexing past the end.
                                mensagem = dialogs.Texts().value(0);
                                return ui::mrCancel;  // still open: the user leaves it
                            });
        }
        FaturaAteVerificacao(
            [&](TF_VerificaPeso& v) {
                ui::testing::UserClick(*v.btnLiberarDivergencia);
                // Without the right, the message comes up while the verification is on screen, so
                // it is picked up here instead of in the justification's handler.
                if (!c.justificativa) mensagem = dialogs.Texts().value(0);
                return ui::mrCancel;
            },
            false);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // The recorded calls are cleared at the start of each run, so entry 0 belongs to the
        // current case.
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).at(0).type, ui::mtWarning);
        EXPECT_EQ(Liberados(), 0);
        EXPECT_TRUE(enviados.empty());
        // Leaving the verification stops the invoicing.
        EXPECT_FALSE(dialogs.Texts().contains("Confirma a geração do Faturamento ?"));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA").toInt(), 0);
        // The screen is released and the pointer cleared so that the next case opens a fresh one
        // through FaturaAteVerificacao.
        tela->Free();
        tela = nullptr;
    }
}

// One reason for not mailing; prepara is the UPDATE that takes away the account or the recipients
// before the run.
struct SemEnvio {
    const char* nome;
    const char* prepara;
};

// The release and its notice are separate outcomes: with no account or no personal address, both
// lists are still released, the dialog closes with OK and the user sees no complaint about the
// mail.
TEST_F(VerificaPeso, TenCharactersAreEnoughAndWithoutAMailAccountOrRecipientNothingIsSentButTheReleaseStands) {
    const SemEnvio casos[] = {
        {"sem conta de e-mail", "UPDATE VELDA_FIS.EMPRESA SET SMTP = NULL"},
        {"sem endereço pessoal dos superiores", "UPDATE VELDA_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = 'NF'"},
    };
    for (const SemEnvio& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString::fromUtf8(c.prepara));
        conexao->commit();
        Login("GERENTE");
        // Exactly ten characters, the shortest text accepted; the test above covers nine.
        Justifica("1234567890");
        int resultado = -1;
        FaturaAteVerificacao([&](TF_VerificaPeso& v) {
            ui::testing::UserClick(*v.btnLiberarDivergencia);
            resultado = v.ModalResult();
            return resultado;
        });
        EXPECT_EQ(resultado, ui::mrOk);
        EXPECT_EQ(Liberados(), 2);
        EXPECT_TRUE(enviados.empty());
        // No message: the invoicing goes on to its confirmation.
        EXPECT_EQ(dialogs.Texts(), QStringList{"Confirma a geração do Faturamento ?"});
        tela->Free();
        tela = nullptr;
        // The release is wiped so that the next round's count of 2 comes from that round and not
        // from this one.
        Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = NULL, USUARIO_LIBERACAO_PESO = NULL, "
            "JUSTIFICATIVA_LIBERACAO_PESO = NULL, DIFERENCA_PESO = NULL");
        Sql("UPDATE VELDA_FIS.EMPRESA SET SMTP = 'smtp.frigorifico.test' WHERE CODIGO_EMPRESA = 1");
        // Undoes the second case. Ids ending in 0 or 1 become PE again, while those ending in 2
        // stay NF as seeded.
        Sql("UPDATE VELDA_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = 'PE' WHERE MOD(ID_ENTIDADE_EMAIL, 10) < 2");
        conexao->commit();
    }
}

// The sender throws after the release has been saved. The failure must go to the log table and not
// to the application's exception handler, and the lists must stay released.
TEST_F(VerificaPeso, AFailedSendKeepsTheReleaseAndLogsTheFailureWithoutThePassword) {
    net::EnviadorEmail() = [](const net::TMensagemEmail&) {
        throw net::ENetError(67, QStringLiteral("Login denied (smtp://smtp.frigorifico.test:587)"));
    };
    Login("GERENTE");
    Justifica("Balanca da portaria descalibrada");
    FaturaAteVerificacao([&](TF_VerificaPeso& v) {
        ui::testing::UserClick(*v.btnLiberarDivergencia);
        return v.ModalResult();
    });
    EXPECT_TRUE(erros.isEmpty());
    // Discards whatever was left uncommitted; the count of 2 that follows therefore proves that
    // the release was committed in spite of the failed send.
    conexao->rollback();
    EXPECT_EQ(Liberados(), 2);
    const QString log = Valor("SELECT OBSERVACAO FROM VELDA.LOG_VELDA").toString();
    EXPECT_TRUE(log.contains("Login denied")) << log.toStdString();
    // The account's password is part of the message handed to the sender, so the log text must be
    // built without it.
    EXPECT_FALSE(log.contains("segredo"));
}

TEST_F(VerificaPeso, LongTextsAreCutTo255AndTheBodyGoesWhole) {
    // 250 letters plus the 17 characters of the domain part make 267, so the cut at 255 keeps the
    // letters and only "@frig" of the rest.
    const QString longo = QString(250, u'x') + QStringLiteral("@frigorifico.test");
    Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = '%1'").arg(longo));
    conexao->commit();
    Login("GERENTE");
    const QString justificativa = QString(300, u'j');
    Justifica(justificativa);
    FaturaAteVerificacao([&](TF_VerificaPeso& v) {
        ui::testing::UserClick(*v.btnLiberarDivergencia);
        return v.ModalResult();
    });
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].remetente, longo.left(255));
    EXPECT_EQ(enviados[0].usuarioSmtp, longo.left(255));
    // The 300-character justification travels in the body, which has no such limit and must hold
    // it complete.
    EXPECT_TRUE(QString::fromStdWString(enviados[0].corpo).contains(justificativa));
}

TEST_F(VerificaPeso, ATwoStageWeighingShowsBoxedHangingAndTotalDifferencesInAShorterDialog) {
    Sql("INSERT INTO VELDA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES (1, 'CAIXARIA', "
        "1)");
    Sql("INSERT INTO VELDA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES (2, 'TENDAL', 2)");
    // Each product's line takes the product's own number, so product 1 (600 kg) is boxed and
    // product 2 (400 kg) hangs.
    Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_LINHA = SEQUENCIAL_PRODUTO");
    // Partial at the boxed area (600 over the tare), final at the hanging area (451 more).
    Sql("UPDATE VELDA_PEC.PESAGEM SET LOCAL_PESAGEM_PARCIAL = 1, PESO_BRUTO_PARCIAL = 10600, "
        "LOCAL_PESAGEM_FINAL = 2, "
        "PESO_BRUTO_FINAL = 11051");
    conexao->commit();
    QStringList valores;
    // These start as the opposite of what is expected, so the test cannot pass if the handler
    // never runs.
    bool simplesVisivel = true, localVisivel = false;
    int altura = 0;
    FaturaAteVerificacao(
        [&](TF_VerificaPeso& v) {
            simplesVisivel = v.gbDiferenca->Visible();
            localVisivel = v.gbDiferencaLocal->Visible();
            valores << v.lblDiferencaCaixaria->Caption() << v.lblDiferencaTendal->Caption()
                    << v.lblDiferencaTotal->Caption();
            altura = 490 - v.ClientHeight();  // built 490 high, with both boxes
            EXPECT_EQ(v.Find<ui::Label>("lblDiferencaCaixariaTitulo")->Caption(), "Caixaria");
            EXPECT_EQ(v.Find<ui::Label>("lblDiferencaTendalTitulo")->Caption(), "Tendal");
            EXPECT_EQ(v.Find<ui::Label>("lblDiferencaTotalTitulo")->Caption(), "Total");
            return ui::mrCancel;
        },
        false);
    EXPECT_FALSE(simplesVisivel);
    EXPECT_TRUE(localVisivel);
    // Boxed: 10600 - 10000 = 600 against 600 shipped, so 0. Hanging: 11051 - 10600 = 451 against
    // 400, so 51. The total compares 1051 with 1000 and also gives 51.
    EXPECT_EQ(valores, (QStringList{"0,000 kg", "51,000 kg", "51,000 kg"}));
    // The dialog ends up 430 high: 60 less than its built height, since the single-difference box
    // is hidden.
    EXPECT_EQ(altura, 60);
}

// The vehicle's fleet type takes precedence over the general limits. As 51 kg exceeds both 40 and
// 50, the dialog would open either way; the proof lies in the limits it shows, 40 and 20 instead
// of 50 and 30.
TEST_F(VerificaPeso, TheJustificationShowsTheWeighingTheLoadingAndTheFleetTypesLimits) {
    // The truck's fleet type narrows the band to +40 / -20: 51 kg over is beyond it.
    Sql("INSERT INTO VELDA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, PESO_MAXIMO_FROTA_BALANCAO, "
        "PESO_MINIMO_FROTA_BALANCAO) VALUES (5, 'TRUCK', 40, 20)");
    Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 5 WHERE CODIGO_EQUIPAMENTO = 1");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_VEICULO = 1");
    conexao->commit();
    Login("GERENTE");
    QString cabecalho;
    QStringList titulos, valores;
    TDadosJustificativa dados;
    dialogs.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& f) {
        auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(f);
        cabecalho = j.pnlMensagem->Caption();
        // The comma joins both appends into the loop's single statement, so titles and values stay
        // paired by column.
        for (int i = 0; i < 5; ++i) titulos << j.pnlTitulo[i]->Caption(), valores << j.pnlValor[i]->Caption();
        // Copied out because the checks run after the dialog has closed.
        dados = j.dadosJustificativa;
        EXPECT_TRUE(j.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath("TF_PesagemJustificativaDivergenciaCarregamento.png")));
        return ui::mrCancel;
    });
    FaturaAteVerificacao(
        [&](TF_VerificaPeso& v) {
            EXPECT_EQ(v.Caption(), "Verificação de Pesos");
            EXPECT_TRUE(v.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_VerificaPeso.png")));
            ui::testing::UserClick(*v.btnLiberarDivergencia);
            return ui::mrCancel;  // the user leaves it
        },
        false);
    EXPECT_EQ(cabecalho, "\"Diferença de peso maior que o limite permitido\"");
    EXPECT_EQ(titulos, (QStringList{"Pesagem Caminhão", "Peso Carregamento", "Diferença", "Limite Maior",
                                    "Limite Menor"}));
    EXPECT_EQ(valores, (QStringList{"1.051 Kg", "1.000,000 Kg", "51,000 Kg", "40 Kg", "20 Kg"}));
    EXPECT_EQ(dados.codigoEmpresa, 1);
    // Kind P is the loading divergence, which writes the release to the lists; the tare test at
    // the end uses T, which does not.
    EXPECT_EQ(dados.tipo, u'P');
    EXPECT_EQ(dados.idPesagem, 77);
    EXPECT_EQ(dados.romaneio, "5001, 5002");
    EXPECT_EQ(dados.usuario, "GERENTE");
    // Left without saving: nothing released, the invoicing stops.
    EXPECT_EQ(Liberados(), 0);
    EXPECT_FALSE(dialogs.Texts().contains("Confirma a geração do Faturamento ?"));
}

TEST_F(VerificaPeso, TheVerificationShowsTheWeighingTheListAndEveryListOfTheWeighingWithHooksAndPallets) {
    // Hooks of 2.5 kg and pallets of 20 kg; list 5001 carries 4 hooks and a pallet, 5002 two pallets.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PESO_MEDIO_GANCHO = 2.5, PESO_MEDIO_PALLET = 20 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET QUANTIDADE_GANCHO = 4, QUANTIDADE_PALLET = 1, "
        "DATA_SAIDA = TO_DATE('02/03/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_ROMANEIO = 5001");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 2, DATA_SAIDA = TO_DATE('02/03/2026', 'DD/MM/YYYY') "
        "WHERE SEQUENCIAL_ROMANEIO = 5002");
    // Product 1 hangs (place 2), product 2 is boxed.
    Sql("INSERT INTO VELDA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES (1, 'TENDAL', 2)");
    Sql("INSERT INTO VELDA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES (2, 'CAIXARIA', 1)");
    Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_LINHA = SEQUENCIAL_PRODUTO");
    // The net weights are set below the shipped gross ones (580 against 600, 390 against 400), so
    // a field reading the wrong column shows a different number.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 580 WHERE SEQUENCIAL_PEDIDO = 7001");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 390 WHERE SEQUENCIAL_PEDIDO = 7002");
    // Shipped 1000 + hooks 10 + pallets 60 = 1070; weighed 1121: 51 beyond the maximum of 50.
    Sql("UPDATE VELDA_PEC.PESAGEM SET PESO_BRUTO = 11121");
    conexao->commit();
    QStringList valores;
    FaturaAteVerificacao(
        [&](TF_VerificaPeso& v) {
            // The order of these names is the order of the expected list below; a field added here
            // needs its value at the same position there.
            for (const char* nome :
                 {"txtPesagem", "txtPesoLiquidoPesagem", "txtTaraPesagem", "txtPesoBrutoPesagem", "txtRomaneio",
                  "txtPesoLiquidoRomaneio", "txtCaixasRomaneio", "txtPesoBrutoRomaneio", "txtPesoGanchos",
                  "txtPesoPallet", "txtPesoLiquidoRomaneios", "txtPesoGanchosRomaneios", "txtCaixasRomaneios",
                  "txtPesoPalletRomaneios", "txtPesoBrutoRomaneios", "txtRomaneios"}) {
                auto* campo = v.Find<ui::DBText>(QString::fromLatin1(nome));
                valores << campo->Caption();
                // Each value shows whole in its field's font (the list with its exit date included).
                auto* rotulo = qobject_cast<QLabel*>(campo->Widget());
                EXPECT_NE(rotulo, nullptr) << nome;
                // A plain check with an if, because a fatal assertion returns without a value and
                // cannot be used in a handler that returns an int.
                if (rotulo) {
                    EXPECT_LE(rotulo->fontMetrics().horizontalAdvance(campo->Caption()),
                              rotulo->contentsRect().width())
                        << nome << " \"" << campo->Caption().toStdString() << "\"";
                }
            }
            valores << v.lblDiferenca->Caption();
            return ui::mrCancel;
        },
        false);
    // List 5001: 600 + 4 x 2.5 + 1 x 20 = 630 gross. Both lists: 580 + 390 = 970 net, and 1000 +
    // 10 of hooks + 3 x 20 of pallets = 1070 gross. The scale's net is 11121 - 10000 = 1121, which
    // leaves 51.
    EXPECT_EQ(valores, (QStringList{
                           "77 - ABC1D23 - 02/03/2026", "1.121", "10.000", "11.121",  // the weighing
                           "5001 - 02/03/2026", "580,000", "10", "630,000", "10,000", "20,000",  // list 5001
                           "970,000", "10,000", "20", "60,000", "1.070,000", "5001, 5002",  // every list
                           "51,000 kg"}));
    // Closing the verification closed the weighing's datasets.
    EXPECT_FALSE(tela->Q_Pesagem->Active());
    EXPECT_FALSE(tela->Q_PesoRomaneios->Active());
    // The difference stands committed on both lists, whatever follows.
    conexao->rollback();
    // The verification was cancelled and the connection rolled back, yet both lists hold the
    // difference, so it is committed before the user decides anything.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE DIFERENCA_PESO = 51").toInt(), 2);
}

// A cancelled login leaves the verification open and silent: no message, no result set, and no
// third modal call, which would be the justification.
TEST_F(VerificaPeso, AFailedLoginDoesNothing) {
    dialogs.OnModal("TF_Verifica_Senha", [](ui::Form&) { return ui::mrCancel; });
    FaturaAteVerificacao(
        [&](TF_VerificaPeso& v) {
            ui::testing::UserClick(*v.btnLiberarDivergencia);
            EXPECT_EQ(v.ModalResult(), ui::mrNone);
            return ui::mrCancel;
        },
        false);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Modal).size(), 2u);  // the verification and the login
    EXPECT_EQ(Liberados(), 0);
}

// Makes the database itself reject the release, to check that the error reaches the user, no mail
// goes out and the justification dialog stays open.
TEST_F(VerificaPeso, AReleaseThatCannotBeStoredSaysSoSendsNothingAndKeepsTheDialogOpen) {
    // The database refuses the release of this weighing.
    char* erro = nullptr;
    ASSERT_EQ(
        sqlite3_exec(
            conexao->handle(),
            "CREATE TRIGGER TESTE_RECUSA_LIBERACAO BEFORE UPDATE ON \"VELDA_VEN.ROMANEIO\" "
            "WHEN NEW.DATA_LIBERACAO_PESO IS NOT NULL BEGIN SELECT RAISE(ABORT, 'liberação recusada'); END",
            nullptr, nullptr, &erro),
        SQLITE_OK)
        << (erro ? erro : "");
    Login("GERENTE");
    QString mensagem;
    ui::TMsgDlgType tipo = ui::mtCustom;
    int resultado = -1;
    dialogs.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& f) {
        auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(f);
        ui::testing::UserType(*j.Justificativa, "Balanca da portaria descalibrada");
        ui::testing::UserClick(*j.B_Gravar);
        resultado = j.ModalResult();
        // The check for an empty list keeps at(0) from running out of range; if no message came,
        // the text stays empty and the type mtCustom, and the expectations below report it.
        if (!dialogs.CallsOf(ui::DialogKind::MessageDlg).empty()) {
            mensagem = dialogs.CallsOf(ui::DialogKind::MessageDlg).at(0).text;
            tipo = dialogs.CallsOf(ui::DialogKind::MessageDlg).at(0).type;
        }
        return ui::mrCancel;
    });
    FaturaAteVerificacao(
        [&](TF_VerificaPeso& v) {
            ui::testing::UserClick(*v.btnLiberarDivergencia);
            return ui::mrCancel;
        },
        false);
    EXPECT_TRUE(mensagem.startsWith("Operação Cancelada! Erro ao gravar justificativa. \r"))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("liberação recusada")) << mensagem.toStdString();
    EXPECT_EQ(tipo, ui::mtError);
    // mrNone means that the save button did not close the dialog, so the typed text is still there
    // for another try.
    EXPECT_EQ(resultado, ui::mrNone);
    EXPECT_TRUE(enviados.empty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE DATA_LIBERACAO_PESO IS NOT NULL").toInt(),
              0);
    EXPECT_FALSE(dialogs.Texts().contains("Confirma a geração do Faturamento ?"));
}

// ---- A truck's tare divergence (kind "T"), as the truck scale asks for it ------------------------------

TEST_F(VerificaPeso, ATareJustificationStoresNothingReturnsTheTextAndMailsTheTareNotice) {
    // Opened directly, with neither the verification nor a login before it: the caller fills
    // dadosJustificativa, user included, before ShowModal, and frees the form after reading the
    // result.
    auto* j = new TF_PesagemJustificativaDivergenciaCarregamento(&ui::Application::Instance());
    TDadosJustificativa& d = j->dadosJustificativa;
    d.codigoEmpresa = 1;
    d.tipo = u'T';
    d.idPesagem = 77;
    d.pesagem1 = 12340;
    d.pesagem2 = 12900;
    // 12900 - 12340 = 560, over the upper limit of 300. The dialog is handed the difference along
    // with both weights.
    d.diferenca = 560;
    d.limiteMaior = 300;
    d.limiteMenor = 200;
    d.ultimaPesagem = QDateTime(QDate(2026, 2, 27), QTime(6, 40));
    d.placa = "ABC1D23";
    d.strMensagem = "\"Diferença de tara maior que o limite permitido\"";
    d.usuario = "GERENTE";
    QStringList titulos, valores;
    QString cabecalho;
    QStringList avisos;
    QList<int> larguras;
    int esquerdaDaQuinta = -1;
    dialogs.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& f) {
        auto& t = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(f);
        cabecalho = t.pnlMensagem->Caption();
        for (int i = 0; i < 5; ++i) titulos << t.pnlTitulo[i]->Caption(), valores << t.pnlValor[i]->Caption();
        // The five columns share the row: the fifth takes what the other four leave.
        t.SetClientWidth(603);
        for (int i = 0; i < 5; ++i) larguras << t.pnlTitulo[i]->Width();
        esquerdaDaQuinta = t.pnlValor[4]->Left();
        // Nine characters are refused first, then the text is typed whole.
        ui::testing::UserType(*t.Justificativa, " 123456789 ");
        ui::testing::UserClick(*t.B_Gravar);
        // Captured before the second save, so it holds the refusal and nothing later.
        avisos = dialogs.Texts();
        // Emptied so that the refused text cannot become part of the second one.
        t.Justificativa->SetText(QString());
        ui::testing::UserType(*t.Justificativa, "  Troca do estepe do caminhao  ");
        ui::testing::UserClick(*t.B_Gravar);
        return t.ModalResult();
    });
    EXPECT_EQ(j->ShowModal(), ui::mrOk);
    // 603 / 5 is 120.6, and four columns come out at 121. They take 484, which leaves 119 for the
    // fifth and makes 484 its left edge.
    EXPECT_EQ(larguras, (QList<int>{121, 121, 121, 121, 119}));
    EXPECT_EQ(esquerdaDaQuinta, 4 * 121);
    EXPECT_EQ(cabecalho, "\"Diferença de tara maior que o limite permitido\"");
    EXPECT_EQ(titulos, (QStringList{"Pesagem Anterior", "Pesagem Atual", "Diferença", "Limite Maior",
                                    "Limite Menor"}));
    EXPECT_EQ(valores, (QStringList{"12.340 Kg", "12.900 Kg", "560 Kg", "300 Kg", "200 Kg"}));
    EXPECT_EQ(avisos, QStringList{"A justificativa deverá conter pelo menos 10 (Dez) caracteres!"});
    // The caller gets the text trimmed, unlike the loading release, which stores the spaces as
    // typed. It must be read before the form is freed.
    EXPECT_EQ(j->dadosJustificativa.strJustificativa, "Troca do estepe do caminhao");
    j->Free();
    // The weighing's loading lists are not touched.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE DATA_LIBERACAO_PESO IS NOT NULL OR "
                    "USUARIO_LIBERACAO_PESO IS NOT NULL OR JUSTIFICATIVA_LIBERACAO_PESO IS NOT NULL")
                  .toInt(),
              0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_EQ(enviados.size(), 1u);
    const net::TMensagemEmail& m = enviados[0];
    // The recipients are again the superiors of the user, found here from the name given in the
    // data and not from a login.
    EXPECT_EQ(m.destinatarios,
              "c21.0@frigorifico.test;c21.1@frigorifico.test;c22.0@frigorifico.test;"
              "c22.1@frigorifico.test;c23.0@frigorifico.test;c23.1@frigorifico.test;");
    EXPECT_EQ(m.assunto, "Divergência de Tara do caminhão ABC1D23");
    // The previous weighing shows its date without the 06:40, and the weights are padded and have
    // no thousands point, unlike the dialog's "12.340 Kg".
    EXPECT_EQ(QString::fromStdWString(m.corpo),
              "Em 02/03/2026 10:00:00 o usuário GERENTE, pesou o caminhão ABC1D23 com diferença de tara "
              "referente a "
              "última pesagem.\r\r"
              "Tara Anterior:   12340 kg \r"
              "Data Pesagem:   27/02/2026\r"
              "Tara Atual:      12900 kg \r"
              "Diferença:         560 kg \r"
              "Limite Maior:      300 kg \r"
              "Limite Menor:      200 kg \r\r"
              "Justificativa da diferença: Troca do estepe do caminhao\r\r"
              "Para maiores detalhes sobre as diferenças apresentadas, utilizar o  "
              "\"Relatório de Divergências Tara de Caminhões\"");
    EXPECT_EQ(m.remetente, "faturamento@frigorifico.test");
    EXPECT_EQ(m.tipoConteudo, "text/plain");
}

}  // namespace
