// "Impressão Boleto" as the title detail and the titles list drive it: the checks of base date,
// justification and base date against the due date, the local route through the slip form and the
// service route through the slip service, and what a run of the titles list records.

#include <QDir>

#include <QFileInfo>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/tests/DevolucaoIntegralTeste.h"
#include "finance/receivables/tests/PlugBoletoTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Espera.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace {

using Dialogo = TF_Titulo_Receber_Novo_Detalhe_Boleto;

// Today is 11 March 2024. Title 16001 (1.234,50, due 31 March 2024, bank number 00012345) of company
// 1 on account 16100 of bank 1, species 16012 homologated on it; the account's remittance kind is the
// test's.
class DetalheBoleto : public SessaoTeste {
  protected:
    // The base SetUp runs first because everything below needs its connection. Each global hook is
    // saved before it is replaced, and TearDown puts the saved ones back, so a new hook here needs
    // a matching restore there. Rows are inserted before the titles list opens its query, which
    // has to find title 16001.
    void SetUp() override {
        SessaoTeste::SetUp();
        // The server clock and the local clock get the same moment. The base date the dialog
        // proposes is checked against this day, and a clock left at the real date would make that
        // check depend on the day of the run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 11), QTime(10, 0)); };
        abridor = AbridorArquivo;
        // Files opened through AbridorArquivo and through the desktop opener below land in the
        // same list. A test that counts `abertos` therefore counts every opening, whichever of the
        // two hooks it went through, and no real viewer starts.
        AbridorArquivo = [this](const QString& a) { abertos << a; };
        impressor = ImpressorArquivo;
        // Printed files are kept apart from opened ones, so a test can tell a preview from a
        // print.
        ImpressorArquivo = [this](const QString& a) { impressos << a; };
        abridorDesktop = DefineAbridorArquivo([this](const QString& a) {
            abertos << a;
            return true;
        });
        chaveEmbaralha = qgetenv("CORVANA_BOLETO_CHAVE_EMBARALHA");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2)");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'MATRIZ', "
            "'10111222000133')");
        // With 0 the send button stays hidden. The one test about sending changes this to 1 before
        // it shows the dialog.
        Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (1, 0)");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, LOCAL_PAGAMENTO) "
            "VALUES (1, 'BANCO', 16100, 'PAGÁVEL EM QUALQUER BANCO')");
        // Agency, agreement of 7 and portfolio: what bank 1's bar code needs; the slip service holds the
        // account with the same, as registered there.
        servico.servidor.CadastraConta("001", "55667", {.agencia = "1234", .convenio = "1234567", .carteira = "17"});
        Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, "
            "DIGITO, AGENCIA, CODIGO_EMPRESA_BANCO, "
            "CODIGO_EMPRESA, TIPO_REMESSA) VALUES (16100, 1, '55667', '8', '1234', '1234567', 1, 'SM')");
        // Portfolio 17 is the same as in the account registered at the slip service above. Change
        // agency, agreement or portfolio in both places together.
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, MULTA, CODIGO_CARTEIRA) VALUES "
            "(16012, 'BOLETO', 'CO', 2, '17')");
        Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
            "HOMOLOGADO) "
            "VALUES (16012, 16100, 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CIDADE, UF) VALUES "
            "(16010, 'ÁGAPE COMÉRCIO LTDA', '22.333.444/0001-81', 'São Paulo', 'SP')");
        // The due date lies 20 days after the fixed today, so the title is not overdue. The
        // default base date of 11 March is also before the due date, which matters for the value
        // option tested in the first test.
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, NUMERO_TITULO, "
            "NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
            "CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) VALUES (16001, 1, 16010, '123-1', '00012345', "
            "'2024-03-01 00:00:00', '2024-03-31 00:00:00', '2024-03-31 00:00:00', 1234.5, 1, 16100, 16012)");
        // Committed rows survive a rollback made by the code under test, so a check that finds no
        // slip still finds the title and its account.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The titles list must exist before a dialog is shown: the list-driven tests read back
        // from it what the dialog recorded.
        lista = new TF_Titulo_Receber_Novo(nullptr);
        data::Query& q = lista->Q_Titulo_Receber;
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(1);
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(16001);
        // The three status flags are all set to S, so that the title is selected by its key and
        // not left out for its status.
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(QString::fromLatin1(p))->SetAsString("S");
        q.Open();
    }
    // The list goes first, while the session its open query belongs to still exists. The hooks are
    // restored next, because their lambdas capture this fixture and would otherwise point to a
    // destroyed object in the next test.
    void TearDown() override {
        delete lista;
        AbridorArquivo = abridor;
        DefineAbridorArquivo(abridorDesktop);
        ImpressorArquivo = impressor;
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // Switches the route the dialog takes: in these tests SM and PB go through the slip form, PM
    // through the slip service. The UPDATE has no WHERE, so every account in the database gets the
    // kind. Call it before Mostra.
    void Remessa(const char* tipo) {
        Sql(QStringLiteral("UPDATE VELDA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = '%1'")
                .arg(QLatin1String(tipo)));
        conexao->commit();
    }
    // The dialog on title 16001, shown modally; the handler acts as the user.
    void Mostra(const std::function<void(Dialogo&)>& acao, bool pelaLista = false) {
        // A new dialog for each call, so nothing typed or locked in an earlier one carries over.
        // The title and the list flag are set before ShowModal, and the handler is registered
        // before it too, since it is the handler that plays the user once the form is up.
        Dialogo d(nullptr);
        d.setSequencialTitulo(16001);
        d.ImpressaoBoletoPelaTelaTituloReceber = pelaLista;
        dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [&](ui::Form& f) {
            acao(static_cast<Dialogo&>(f));
            // ModalResult is read after the actions and before the handler closes anything: mrNone
            // means no click has closed the dialog. Each call of Mostra overwrites `aberto`, so
            // check it before the next call.
            aberto = f.ModalResult() == ui::mrNone;
            // The user leaves what is still open.
            return aberto ? ui::mrCancel : ui::mrNone;
        });
        d.ShowModal();
    }
    // Sets both fields, where most tests type only a justification and keep the base date the
    // dialog proposes.
    static void Preenche(Dialogo& d, const QString& data, const QString& justificativa) {
        d.edtDataBase->SetText(data);
        d.mmJustificativa->SetText(justificativa);
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    ServicoPlugBoletoTeste servico;
    // Replaces the wait with one that returns at once, so a route that pauses between requests
    // costs the test no time.
    rtl::EsperaSubstituida semEspera{[](int) {}};
    TF_Titulo_Receber_Novo* lista = nullptr;
    QStringList abertos, impressos;
    bool aberto = false;
    std::function<QDateTime()> relogio;
    std::function<void(const QString&)> abridor, impressor;
    TAbridorArquivo abridorDesktop;
    QByteArray chaveEmbaralha;
};

// Has 25 characters, well over the minimum of ten, so a test using it gets past the justification
// check.
const QString kJustificativa = QStringLiteral("Cliente pediu segunda via");

}  // namespace

TEST_F(DetalheBoleto, TheChecksOfBaseDateJustificationAndDueDate) {
    struct Caso {
        const char* nome;
        const char* data;
        QString justificativa;
        // 0 leaves the value option as the dialog opens it; any other number is selected before
        // the click. The due date case needs option 2: with the option left alone, a base date of
        // 11 March before the due date of 31 March is accepted, as the next test shows.
        int opcao;
        const char* texto;
        ui::TMsgDlgType tipo;
    } casos[] = {
        {"sem data", "", kJustificativa, 0,
         "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.", ui::mtWarning},
        {"justificativa curta", "11/03/2024", QStringLiteral("123456789"), 0,
         "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.",
         ui::mtWarning},
        {"antes do vencimento", "20/03/2024", kJustificativa, 2,
         "A Data Base não pode ser menor que a data de vencimento!", ui::mtError},
    };
    // The cases sit on both sides of the rules by small steps: an empty date, a justification of
    // nine characters where ten are needed, and 20 March against a due date of 31 March. In each
    // one the other inputs are valid, so the message can come only from the check meant.
    for (const Caso& c : casos) {
        // Without this, a case that shows no message would pass on the message left by the case
        // before it.
        dialogs.ClearCalls();
        Mostra([&](Dialogo& d) {
            if (c.opcao) d.rdgValorDocumento->SetItemIndex(c.opcao);
            Preenche(d, QString::fromLatin1(c.data), c.justificativa);
            ui::testing::UserClick(*d.B_Visualiza);
        });
        // An assertion that stops the test, because the next line dereferences the message.
        ASSERT_NE(dialogs.LastMessage(), nullptr) << c.nome;
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.texto)) << c.nome;
        EXPECT_TRUE(aberto) << c.nome << ": the dialog stays";
        // The cases share one database, so a slip stored by any of them would show in this count
        // and in those of the following cases.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0) << c.nome;
    }
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

TEST_F(DetalheBoleto, TheLocalRouteGeneratesOnceAndShowsTheStoredSlipAfterwards) {
    Mostra([&](Dialogo& d) {
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_Boleto.png")));
        ui::testing::ExpectCleanLayout(d);
        // The dialog opens with today as its base date, which is why the tests can click right
        // after typing a justification.
        EXPECT_EQ(d.edtDataBase->Date(), QDate(2024, 3, 11));
        EXPECT_FALSE(d.B_Envia->Visible());
        d.mmJustificativa->SetText(kJustificativa);
        ui::testing::UserClick(*d.B_Visualiza);
        // Generating sets this state and locks the value options. The second click below then
        // shows what was stored instead of generating again, so the slip cannot drift from the
        // value it was made with.
        EXPECT_TRUE(d.getNovoBoletoGerado());
        EXPECT_FALSE(d.rdgValorDocumento->Enabled());
        // Same dialog, same button, different path: the count of one slip and the two different
        // file names below prove that nothing new was generated.
        ui::testing::UserClick(*d.B_Visualiza);
    });
    // One slip stored for the title, with its justification and value, and its typed line.
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 1);
    EXPECT_EQ(Valor("SELECT ORIGEM || '|' || JUSTIFICATIVA FROM VELDA_FIN.TITULO_RECEBER_BOLETO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 16001").toString(),
              "M|" + kJustificativa);
    EXPECT_EQ(Valor("SELECT VALOR_BOLETO FROM VELDA_FIN.TITULO_RECEBER_BOLETO").toDouble(), 1234.5);
    // 47 digits is the length of the typed line of a Brazilian bank slip; the line is written to
    // the title itself, not to the slip row.
    EXPECT_EQ(Valor("SELECT LENGTH(LINHA_DIGITAVEL_BOLETO) FROM VELDA_FIN.TITULO_RECEBER").toInt(), 47);
    // The generation showed its slip on screen, the second preview the stored one.
    ASSERT_EQ(abertos.size(), 2);
    // The first file is the merged output of the generation, the second carries the name kept in
    // the slip row. If the second click generated again, both names would be Merge.pdf.
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "Merge.pdf");
    EXPECT_EQ(QFileInfo(abertos[1]).fileName(),
              Valor("SELECT NOME_ARQUIVO FROM VELDA_FIN.TITULO_RECEBER_BOLETO").toString());
    EXPECT_TRUE(impressos.isEmpty());
    // The SM kind stays local, so the service must not have received a single request.
    EXPECT_TRUE(servico.servidor.Pedidos().empty());
}

TEST_F(DetalheBoleto, APmPreviewRegistersAtTheServiceStoresAManualSlipAndShowsIt) {
    Remessa("PM");
    Mostra([&](Dialogo& d) {
        d.mmJustificativa->SetText(kJustificativa);
        ui::testing::UserClick(*d.B_Visualiza);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    // The service records all its requests, so the registrations are picked out by their route
    // before they are counted.
    std::vector<services::PlugBoletoServer::Pedido> inclusoes;
    for (const auto& p : servico.servidor.Pedidos())
        if (p.rota == "/api/v1/boletos/lote") inclusoes.push_back(p);
    // Exactly one registration, checked before index 0 is read.
    ASSERT_EQ(inclusoes.size(), 1u);
    EXPECT_EQ(inclusoes[0].ambiente, "producao");
    // This is the company's CGC from SetUp, which identifies the issuer to the service.
    EXPECT_EQ(inclusoes[0].cnpjCedente, "10111222000133");
    // The stored name is ÁGAPE COMÉRCIO LTDA: the first letter goes out as a plain A while the É
    // inside the name is kept. The search compares bytes, so this file has to stay in UTF-8.
    EXPECT_NE(inclusoes[0].corpo.find("\"SacadoNome\":\"AGAPE COMÉRCIO LTDA\""), std::string::npos);
    // The stored number 22.333.444/0001-81 goes out as its 14 digits, without punctuation.
    EXPECT_NE(inclusoes[0].corpo.find("\"SacadoCPFCNPJ\":\"22333444000181\""), std::string::npos);
    // Values are sent as Brazilian text: 1234.5 becomes 1.234,50, with a point for thousands and
    // always two decimals here.
    EXPECT_NE(inclusoes[0].corpo.find("\"TituloValor\":\"1.234,50\""), std::string::npos);
    EXPECT_NE(inclusoes[0].corpo.find("\"TituloDataVencimento\":\"31/03/2024\""), std::string::npos);
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 16001 "
              "AND ORIGEM = 'M' AND JUSTIFICATIVA = 'Cliente pediu segunda via'"),
        1);
    ASSERT_EQ(abertos.size(), 1);
}

// An "Integral" return of 1.234,56 instructed on the title as an abatement: the preview registers the slip
// with the abatement in its message, and stores it.
TEST_F(DetalheBoleto, AnIntegralReturnOfMoreThanAThousandStillGetsItsSlipWithTheAbatement) {
    Remessa("PM");
    // The title's original 1.234,50 is six cents less than the abatement of 1.234,56. With
    // 2.000,00 the abatement leaves 765,44 to pay.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 2000 WHERE SEQUENCIAL_TITULO_RECEBER = 16001");
    // The placeholder in the bank's observation is what brings the abatement into the slip's
    // message; the sentence expected below is its replacement.
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Devolucao.<valor abatimento>.'");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
        "CAMPO_MODIFICACAO) VALUES (16501, 'ABATIMENTO', 1, 'N', 'A')");
    // The instruction is granted to the user of the current database session, taken from USER
    // rather than written out.
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) SELECT 16501, USER FROM DUAL");
    // Ties the title to order 16050, the same order number given to the return below.
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
        "VALUES (16001, 16050)");
    conexao->commit();
    // The complement is kept as text with its thousands point. Code that turns it back into a
    // number must cope with both the point and the comma, and a value under a thousand would not
    // exercise that.
    EXPECT_EQ(InstruiDevolucaoIntegral(dialogs, 16001, 16050, 16501), QStringLiteral("1.234,56"));
    EXPECT_EQ(Valor("SELECT COMPLEMENTO FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 16001")
                  .toString(),
              QStringLiteral("1.234,56"));
    // The return has used the dialogs too. Its messages are dropped so that the check for no
    // messages speaks only of the preview.
    dialogs.ClearCalls();
    Mostra([&](Dialogo& d) {
        d.mmJustificativa->SetText(kJustificativa);
        ui::testing::UserClick(*d.B_Visualiza);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    // Keeps the last registration's body. With no registration it stays empty, and the search
    // below fails instead of passing by accident.
    std::string corpo;
    for (const auto& p : servico.servidor.Pedidos())
        if (p.rota == "/api/v1/boletos/lote") corpo = p.corpo;
    EXPECT_NE(corpo.find("Conceder Abatimento de R$1.234,56 sobre o Valor do Titulo"), std::string::npos) << corpo;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 16001"), 1);
}

TEST_F(DetalheBoleto, AnSmPrintGoesThroughTheSlipFormAndAPbPrintToo) {
    // Counts the prints so far, and with them the slips and printed files expected: 1 after SM, 2
    // after PB. The database and the list of printed files are not reset between the rounds.
    int vez = 0;
    for (const char* tipo : {"SM", "PB"}) {
        ++vez;
        if (QLatin1String(tipo) == QLatin1String("PB")) {
            // The PB round gives the species an agreement id before printing. Even so, the final
            // check expects no request at the service.
            Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'conv-16012'");
            conexao->commit();
        }
        Mostra([&](Dialogo& d) {
            d.mmJustificativa->SetText(kJustificativa);
            ui::testing::UserClick(*d.B_Imprime);
        });
        // Each print generates a new slip and sends it to the printer.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), vez) << tipo;
        EXPECT_EQ(impressos.size(), vez) << tipo;
    }
    EXPECT_TRUE(servico.servidor.Pedidos().empty());
}

TEST_F(DetalheBoleto, DrivenByTheTitlesListAFailureBecomesAnInconsistencyAndTheDialogCloses) {
    // The account and species are homologated without a stored key: the control finds the key changed.
    F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = false;
    // The flag was set to false just above, so finding it true at the end shows that this run
    // raised it. The last argument makes the dialog behave as part of a run of the titles list.
    Mostra(
        [&](Dialogo& d) {
            d.mmJustificativa->SetText(kJustificativa);
            ui::testing::UserClick(*d.B_Visualiza);
        },
        true);
    // In the interactive tests a failed check leaves the dialog open for the user. Here it must
    // close by itself, or the run would stop at this title.
    EXPECT_FALSE(aberto);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QString::fromUtf8("Houve Alteração na quantidade de registro que compõem a chave de homologação!")});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
    // The message stored for the title differs from the one shown on screen: the dialog reports
    // the changed number of records, the table says why the slip was not generated.
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 16001")
                  .toString(),
              QString::fromUtf8("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!"));
    EXPECT_TRUE(F_Titulo_Receber_Novo_Detalhe->vErroHomologacao);
    // The choice of preview and the justification are handed to the list, where they outlive the
    // dialog.
    EXPECT_EQ(lista->ImprimeVisualiza, "V");
    EXPECT_EQ(lista->ImpressaoBoletoJustificativa, kJustificativa);
}

TEST_F(DetalheBoleto, DrivenByTheTitlesListASlipTheBarCodeCannotCarryBecomesTheTitlesInconsistency) {
    // 100.000.000,00 does not fit the bar code's ten amount digits.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 100000000 WHERE SEQUENCIAL_TITULO_RECEBER = 16001");
    conexao->commit();
    // The amount is carried in cents: 99.999.999,99 is 9999999999, which fills ten digits, while
    // 100.000.000,00 is 10000000000 and needs eleven.
    Mostra(
        [&](Dialogo& d) {
            d.mmJustificativa->SetText(kJustificativa);
            ui::testing::UserClick(*d.B_Imprime);
        },
        true);
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    // The failure must leave no trace but the inconsistency: no slip row, nothing printed and,
    // below, a typed line that is still null.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(Valor("SELECT LINHA_DIGITAVEL_BOLETO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 16001")
                    .isNull());
    // The text is compared to the letter. The refused value is written with a decimal point and no
    // grouping, the limit in Brazilian format.
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 16001")
                  .toString(),
              QString::fromUtf8("Boleto do título 123-1 não gerado: valor 100000000.00 fora do que o código de barras "
                                "comporta (até 99.999.999,99)."));
}

TEST_F(DetalheBoleto, TheSendButtonShowsOnlyWhenTheCompanySendsSlipsByMail) {
    // Changed before the dialog is shown, since the button's visibility is already checked as the
    // first action inside it.
    Sql("UPDATE VELDA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1");
    conexao->commit();
    Mostra([&](Dialogo& d) {
        EXPECT_TRUE(d.B_Envia->Visible());
        EXPECT_TRUE(d.B_Envia->Enabled());
        d.mmJustificativa->SetText(QStringLiteral("curta"));
        ui::testing::UserClick(*d.B_Envia);
        // The send button applies the ten character minimum as well, with a message text of its
        // own. The word typed here has five.
        EXPECT_EQ(
            dialogs.LastMessage()->text,
            QString::fromUtf8(
                "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        d.mmJustificativa->SetText(kJustificativa);
        // The refused click left the dialog open, so the second attempt runs in the same one with
        // only the justification changed.
        ui::testing::UserClick(*d.B_Envia);
    });
    // The slip is stored; the client has no financial address, so no notification is written.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO"), 0);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QString::fromUtf8("Notificação de Envio de E-mail gerado com sucesso!"));
}

TEST_F(DetalheBoleto, LockedValueOptionsNeedNeitherBaseDateNorJustification) {
    Mostra([&](Dialogo& d) {
        // Passing true locks: the base date becomes read-only and the value options are disabled.
        // In this state the preview goes through although no justification was typed, where the
        // first test has it refused.
        d.habilitaOpcaoValorDocumento(true);
        EXPECT_TRUE(d.edtDataBase->ReadOnly());
        EXPECT_FALSE(d.rdgValorDocumento->Enabled());
        ui::testing::UserClick(*d.B_Visualiza);
    });
    // The title's own value, without a base date.
    EXPECT_EQ(Valor("SELECT VALOR_BOLETO FROM VELDA_FIN.TITULO_RECEBER_BOLETO").toDouble(), 1234.5);
}

// The demo installation: title 16401 of the slip-service account goes to the service with its bank's
// observation filled in. The service holds that account (16101 of bank 748) with the cooperative, post
// and beneficiary code bank 748's bar code needs, as registered there.
class DemoBoleto : public ui::testing::UiTest {
  protected:
    // This fixture does not build on SessaoTeste, so it sets up its own connection and data
    // module. The account is registered at the service before any test runs, and the title and its
    // rows come with the in-memory demo data instead of being inserted here.
    DemoBoleto() : conexao(hostdb::Connection::openMemory(true)) {
        servico.servidor.CadastraConta("748", "16101", {.agencia = "0160", .posto = "05", .codigoCedente = "44556"});
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~DemoBoleto() override {
        // The destructor's body runs before the members are destroyed, so the connection still
        // exists while the module is deleted. The global pointer is then cleared, so that nothing
        // run later reaches a deleted module.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
    ServicoPlugBoletoTeste servico;
    rtl::EsperaSubstituida semEspera{[](int) {}};
};

TEST_F(DemoBoleto, TheDemoSlipTitleIsRegisteredWithItsMessageLines) {
    auto abridor = AbridorArquivo;
    // This test does not look at the opened files, so both openers just swallow them. The desktop
    // one returns true to report success.
    AbridorArquivo = [](const QString&) {};
    auto abridorDesktop = DefineAbridorArquivo([](const QString&) { return true; });
    {
        // The inner block destroys the dialog before the openers are restored, so nothing it does
        // can reach the real ones.
        Dialogo d(nullptr);
        d.setSequencialTitulo(16401);
        dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [&](ui::Form& f) {
            auto& t = static_cast<Dialogo&>(f);
            t.mmJustificativa->SetText(kJustificativa);
            ui::testing::UserClick(*t.B_Visualiza);
            return ui::mrCancel;
        });
        d.ShowModal();
    }
    AbridorArquivo = abridor;
    DefineAbridorArquivo(abridorDesktop);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    std::string corpo;
    for (const auto& p : servico.servidor.Pedidos())
        if (p.rota == "/api/v1/boletos/lote") corpo = p.corpo;
    // Order, note and agent come out empty in these lines while the text around them stays, spaces
    // and punctuation included. Each line of the observation travels in its own numbered field.
    EXPECT_NE(corpo.find("\"TituloMensagem01\":\"Pedido , nota .\""), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("\"TituloMensagem02\":\"Cliente 16010, agente .\""), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("\"TituloMensagem03\":\"Conceder Abatimento de R$123,45 sobre o Valor do Titulo.\""),
              std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("\"TituloMensagem04\":\"Apos o vencimento multa de R$ 24,69.\""), std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("\"TituloMensagem05\":\"Sujeito a Protesto apos 5 dias do Vencimento.\""),
              std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("\"TituloNumeroDocumento\":\"16401/1\""), std::string::npos) << corpo;
    // Registration alone is not enough: the preview must also store one slip for the title.
    EXPECT_EQ(conexao
                  ->selectValue("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE "
                                "SEQUENCIAL_TITULO_RECEBER = 16401")
                  .toInt(),
              1);
}

TEST_F(DetalheBoleto, ATitleWithoutItsBankNumberGetsOneBeforeItIsRegistered) {
    Remessa("PM");
    // A lone point counts as having no bank number, so the title gets one from the bank's counter.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.'");
    Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 500");
    conexao->commit();
    Mostra([&](Dialogo& d) {
        d.mmJustificativa->SetText(kJustificativa);
        ui::testing::UserClick(*d.B_Visualiza);
    });
    // The counter stood at 500, so the title receives 501. The request below must carry the same
    // number, otherwise the bank's slip and the title would not match.
    EXPECT_EQ(Valor("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 16001")
                  .toString(),
              "501");
    std::string corpo;
    for (const auto& p : servico.servidor.Pedidos())
        if (p.rota == "/api/v1/boletos/lote") corpo = p.corpo;
    EXPECT_NE(corpo.find("\"TituloNossoNumero\":\"501\""), std::string::npos);
}

TEST_F(DetalheBoleto, APmPrintRegistersPrintsTheBatchAndStoresNoSecondSlip) {
    Remessa("PM");
    Mostra([&](Dialogo& d) {
        d.mmJustificativa->SetText(kJustificativa);
        ui::testing::UserClick(*d.B_Imprime);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    int inclusoes = 0, consultas = 0;
    // Routes are compared whole, because the query route is the beginning of the batch route. Each
    // comparison adds 1 when true and 0 when false.
    for (const auto& p : servico.servidor.Pedidos()) {
        inclusoes += p.rota == "/api/v1/boletos/lote";
        consultas += p.rota == "/api/v1/boletos";
    }
    EXPECT_EQ(inclusoes, 1);
    EXPECT_EQ(consultas, 2);  // the print of the title, then the batch
    // Unlike the PM preview, which stores a manual slip, the PM print leaves the slip table empty.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
    // Although the service is queried twice, a single file reaches the printer.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].endsWith("CORVANAPlugBoleto.pdf"));
}
