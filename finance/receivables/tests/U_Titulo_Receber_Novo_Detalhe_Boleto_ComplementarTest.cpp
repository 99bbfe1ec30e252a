// "Título a Receber Detalhe - Boleto Complementar" on the title detail's title: the number proposed for
// the new title, the conversion and its undo, the checks of bank and account, and the new title's slip.

#include <QDir>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/receivables/tests/DevolucaoIntegralTeste.h"
#include "finance/receivables/tests/PlugBoletoTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Espera.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace {

using Complementar = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

// Today is 11 March 2024. Title 16001 "123-1" of customer 16010 (company 1, title species 16300),
// 1.234,50 due on 1 March 2024, collected on account 16100 ("55667", bank 1, agency 16200). Bank 2 has
// account 16102 ("77889"); account 16101 ("66778", bank 1) belongs to company 2 and goes through the
// slip service ("PM"). The service holds bank 001's accounts 55667 and 66778 with agency 1234, agreement
// 1234567 and portfolio 17, as registered there: what bank 001's bar code needs beyond the title.
class BoletoComplementar : public SessaoTeste {
  protected:
    // The base SetUp has to run first, because conexao, Sql and dialogs, used all over this
    // fixture, come from it. The rows are committed before the list form opens its query on them.
    void SetUp() override {
        SessaoTeste::SetUp();
        for (const char* conta : {"55667", "66778"})
            servico.servidor.CadastraConta("001", conta, {.agencia = "1234", .convenio = "1234567", .carteira = "17"});
        // The fixed server date puts title 16001 ten days past its due date of 1 March. The tests
        // rely on that: the updated value exceeds 1.234,50 and the proposed due date is the 11th,
        // not the 1st.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
        // The printer and opener hooks are globals that outlive the fixture, so the previous
        // functions are kept here for TearDown to put back.
        impressor = ImpressorArquivo;
        ImpressorArquivo = [this](const QString& a) { impressos << a; };
        abridor = AbridorArquivo;
        // The replacement does nothing, so a test run opens no file on the desktop; what was
        // printed is checked through impressos instead.
        AbridorArquivo = [](const QString&) {};
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2)");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'MATRIZ', "
            "'10111222000133')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (2, 'FILIAL', "
            "'20222333000144')");
        // This separator is the one in "123-1": what follows it is the installment number that the
        // screen counts up.
        Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA) VALUES (1, '-')");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 0)");
        // Bank 1 names 16100 as its account, while bank 2 below gets none.
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'BANCO "
            "UM', 16100)");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'BANCO DOIS')");
        Sql("INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (16200, "
            "1, '1234')");
        Sql("INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (16201, "
            "2, '4321')");
        // Columns in the order of the placeholders below: key, bank, number, agency, company and
        // remittance type.
        const char* contas[][6] = {{"16100", "1", "55667", "16200", "1", "SM"},
                                   {"16101", "1", "66778", "16200", "2", "PM"},
                                   {"16102", "2", "77889", "16201", "1", "SM"}};
        // All six values are filled in by one arg call. %3 occurs twice, so the number also makes
        // the name: 66778 becomes "CONTA 66778". The digit is '0' for all three, which leaves '1'
        // free for the duplicate number in the lookup test.
        for (const auto& c : contas)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, "
                               "CODIGO_BANCO, NUMERO_CONTA, "
                               "DIGITO, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, TIPO_REMESSA, NOME) VALUES (%1, "
                               "%2, '%3', '0', %4, "
                               "%5, '%6', 'CONTA %3')")
                    .arg(QLatin1String(c[0]), QLatin1String(c[1]), QLatin1String(c[2]), QLatin1String(c[3]),
                         QLatin1String(c[4]), QLatin1String(c[5])));
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, MULTA) VALUES "
            "(16012, 'BOLETO', 'CO', 2)");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES "
            "(16300, 'DM', 'DUPLICATA')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (16010, 'ÁGAPE "
            "COMÉRCIO LTDA', "
            "'22333444000155')");
        // The fine of 2 and the daily interest of 0.1 are what let the updated value grow beyond
        // 1234.5 once the title is overdue.
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, NUMERO_TITULO, "
            "PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, "
            "ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO) VALUES (16001, 1, 16010, '123-1', 1, "
            "'2024-02-01 00:00:00', "
            "'2024-03-01 00:00:00', 1234.5, 2, 0.1, 1, 16100, 16012, 16300)");
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // No test hands the complementary screen a title; this list's query, opened on key 16001,
        // is what singles it out. It must therefore be open before the first Mostra and stay alive
        // until TearDown.
        lista = new TF_Titulo_Receber_Novo(nullptr);
        data::Query& q = lista->Q_Titulo_Receber;
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(1);
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(16001);
        // All three status flags are on, so the title is wanted whether it counts as open, settled
        // or overdue.
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(QString::fromLatin1(p))->SetAsString("S");
        q.Open();
    }
    // The list goes first, while the session its query works on still exists. The hooks must be
    // restored too: the printer lambda holds this fixture's pointer, which is no longer valid
    // after the test.
    void TearDown() override {
        delete lista;
        ImpressorArquivo = impressor;
        AbridorArquivo = abridor;
        SessaoTeste::TearDown();
    }
    // Builds a new screen, registers a handler for its modal run and shows it; the action runs
    // inside ShowModal, with the form up, and the screen then closes with Cancel. Screen state
    // such as the button's caption does not carry over to the next call, so a second Mostra sees
    // just what the database and the list hold.
    void Mostra(const std::function<void(Complementar&)>& acao) {
        Complementar tela(nullptr);
        dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](ui::Form& f) {
            acao(static_cast<Complementar&>(f));
            return ui::mrCancel;
        });
        tela.ShowModal();
    }
    QVariant Valor1(const QString& sql) { return Valor(sql); }
    // A null value reads as 0 here, so the checks for zero use COUNT(*), which returns a row even
    // when nothing matches.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    // Googletest builds a new fixture for each test, so the requests recorded here are those of a
    // single test.
    ServicoPlugBoletoTeste servico;
    // Waits return at once while this object lives, so asking the service for a slip costs the
    // test no real time.
    rtl::EsperaSubstituida semEspera{[](int) {}};
    // Owned by the fixture: created in SetUp, deleted in TearDown.
    TF_Titulo_Receber_Novo* lista = nullptr;
    // Paths handed to the printer hook, in the order they were printed.
    QStringList impressos;
    std::function<void(const QString&)> impressor, abridor;
};

}  // namespace

TEST_F(BoletoComplementar, TheNextFreeInstallmentIsProposed) {
    Mostra([&](Complementar& t) {
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir())
                                      .filePath("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.png")));
        ui::testing::ExpectCleanLayout(t);
        EXPECT_EQ(t.edtTitulo->Text(), "123-2");
        EXPECT_EQ(t.txtCliente->Text(), QString::fromUtf8("16010 - ÁGAPE COMÉRCIO LTDA"));
        EXPECT_EQ(t.edtBanco->Text(), "1");
        EXPECT_EQ(t.edtContaCorrente->Text(), "55667");
        // Past its due date the new title falls due today.
        EXPECT_EQ(t.edtDataVencimento->Date(), QDate(2024, 3, 11));
        // There is nothing to print or show until a conversion has generated a title. The caption
        // of B_Gravar tells the state: "&Gravar" before the conversion, "&Desfazer" after it.
        EXPECT_FALSE(t.b_imprime->Enabled());
        EXPECT_FALSE(t.b_detalhe->Enabled());
        EXPECT_EQ(t.B_Gravar->Caption(), "&Gravar");
    });
    // "123-2" taken for that company, customer and species; another customer's "123-3" does not count.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "NUMERO_TITULO, "
        "SEQUENCIAL_ESPECIE_TITULO) VALUES (16002, 1, 16010, '123-2', 16300)");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "NUMERO_TITULO, "
        "SEQUENCIAL_ESPECIE_TITULO) VALUES (16003, 1, 16099, '123-3', 16300)");
    conexao->commit();
    // The number is worked out anew for each screen. With "123-1" and "123-2" taken for customer
    // 16010 the next one is 3; had title 16003 of customer 16099 counted, it would have been 4.
    Mostra([&](Complementar& t) { EXPECT_EQ(t.edtTitulo->Text(), "123-3"); });
}

TEST_F(BoletoComplementar, RecordingConvertsTheUpdatedValueAndTheUndoTakesItBack) {
    // Read before the conversion, while title 16001 is still untouched, and under the same fixed
    // clock, so it can be compared exactly with the value of the new title.
    const double atualizado =
        Valor("SELECT VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(16001) FROM DUAL").toDouble();
    Mostra([&](Complementar& t) {
        // The choice of value is left as the screen opens, which makes this the default case: the
        // updated value, stored as 'VT'.
        ui::testing::UserClick(*t.B_Gravar);
        EXPECT_EQ(t.B_Gravar->Caption(), "&Desfazer");
        EXPECT_TRUE(t.b_imprime->Enabled());
        EXPECT_TRUE(t.b_detalhe->Enabled());
    });
    // Two item rows have 16001 as their origin. MAX skips nulls and gives a single key whichever
    // row holds the destination.
    const QString chave = Valor(
                              "SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER "
                              "WHERE SEQUENCIAL_TITULO_ORIGEM = 16001")
                              .toString();
    // The key is pasted into the SQL statements below, which would be malformed without it, so the
    // test stops here if it is empty.
    ASSERT_FALSE(chave.isEmpty());
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + chave});
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = 16001"),
        2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CONVERSAO_RECEBER WHERE TIPO_VALOR = 'VT' AND "
                    "ORIGEM_PROCESSO = 'C'"),
              1);
    // Three columns are joined into one text to be checked at once: the proposed number, today as
    // due date instead of 1 March, and account 16100 kept from the original title.
    EXPECT_EQ(
        Valor("SELECT NUMERO_TITULO || '/' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '/' || "
              "SEQUENCIAL_CONTA_CORRENTE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
              chave)
            .toString(),
        "123-2/11/03/2024/16100");
    EXPECT_DOUBLE_EQ(
        Valor("SELECT VALOR FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + chave)
            .toDouble(),
        atualizado);
    // Keeps the comparison above meaningful: if the package returned the plain 1234.5, the two
    // values could agree without any fine or interest being converted.
    EXPECT_GT(atualizado, 1234.5);

    // A printed slip holds the conversion; without it the undo runs once confirmed.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
        "VALUES (16400, " +
        chave + ")");
    conexao->commit();
    // Drops the success message of the conversion, so that the list compared below holds the texts
    // of the undo alone.
    dialogs.ClearCalls();
    Mostra([&](Complementar& t) {
        // This is a new screen, which opens with "&Gravar". The click goes by the caption to
        // record or to undo, so setting it by hand puts the screen back into the state after a
        // conversion.
        t.B_Gravar->SetCaption(QStringLiteral("&Desfazer"));
        // The answer is queued before the click because the question is asked and closed within
        // it. Each attempt to undo needs its own answer.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.B_Gravar);
        // The refusal leaves the caption as it was, so the user can try again.
        EXPECT_EQ(t.B_Gravar->Caption(), "&Desfazer");
        // Nothing else changes between the two attempts, which shows that the slip row is what
        // blocked the first one.
        Sql("DELETE FROM VELDA_FIN.TITULO_RECEBER_BOLETO");
        conexao->commit();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.B_Gravar);
        EXPECT_EQ(t.B_Gravar->Caption(), "&Gravar");
    });
    // The order matters: the question comes before the slip check, so even the refused attempt
    // asks first.
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja realmente desfazer a Conversão do Título?",
                                            "Operação não permitida o boleto já foi impresso!",
                                            "Deseja realmente desfazer a Conversão do Título?",
                                            "Conversão desfeita com sucesso!"}));
    // The undo deletes the generated title itself, and the next check shows that its item rows go
    // with it.
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + chave), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
}

TEST_F(BoletoComplementar, TheOpenValueIsConvertedWithAberto) {
    Mostra([&](Complementar& t) {
        // Index 0 selects the open value, and the text shows it in Brazilian format: 1234.5
        // becomes 1.234,50.
        t.cxRadioGroupValor->SetItemIndex(0);
        EXPECT_EQ(t.txtValor->Text(), "1.234,50");
        ui::testing::UserClick(*t.B_Gravar);
    });
    // The item of type 'D' leads to the new title without its key. The value has to be 1234.5
    // although the title is overdue, so neither fine nor interest has entered it.
    EXPECT_DOUBLE_EQ(
        Valor("SELECT T.VALOR FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.ITEM_CONVERSAO_RECEBER I "
              "ON I.SEQUENCIAL_TITULO_DESTINO = T.SEQUENCIAL_TITULO_RECEBER AND I.TIPO_ITEM = 'D'")
            .toDouble(),
        1234.5);
}

TEST_F(BoletoComplementar, AnUnknownBankOrAnAccountOfAnotherBankIsRefused) {
    // In the first case the account exists but the bank does not. In the second both exist, but
    // 77889 is an account of bank 2.
    struct Caso {
        const char *banco, *conta, *texto;
    } casos[] = {{"999", "55667", "Banco inválido! Verifique!"},
                 {"1", "77889", "Número da conta inválido ou não pertence ao Banco! Verifique!"}};
    for (const Caso& c : casos) {
        // The whole list of texts is compared in each round, so messages of the round before must
        // be gone.
        dialogs.ClearCalls();
        Mostra([&](Complementar& t) {
            t.edtBanco->SetText(QLatin1String(c.banco));
            t.edtContaCorrente->SetText(QLatin1String(c.conta));
            // Both fields were set without being left, so it is the click that checks them. With
            // bank 999 one message is expected: the bank check stops before the account is
            // complained about.
            ui::testing::UserClick(*t.B_Gravar);
            EXPECT_EQ(t.B_Gravar->Caption(), "&Gravar");
        });
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)}) << c.banco;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER"), 0) << c.banco;
    }
    // Typed on the bank field, the unknown bank is told at once.
    dialogs.ClearCalls();
    Mostra([&](Complementar& t) {
        // Focus must enter the bank field first, since the check runs when the field is left.
        // Gravar is not clicked here.
        ui::testing::UserFocus(*t.edtBanco);
        t.edtBanco->SetText(QStringLiteral("999"));
        ui::testing::UserFocus(*t.edtContaCorrente);
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Banco inválido! Verifique!")});
}

TEST_F(BoletoComplementar, APmTitlesSlipGoesToTheServiceWithItsCompanysPayeeInProduction) {
    // This row certifies species 16012 on account 16101, and the slip request is then expected in
    // the "producao" environment.
    Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
        "HOMOLOGADO) VALUES "
        "(16012, 16101, 1)");
    conexao->commit();
    Mostra([&](Complementar& t) {
        // The text is set without leaving the field, so the lookup that would find the account's
        // key does not run and the key is set by hand. 66778 is account 16101, of company 2.
        t.edtContaCorrente->SetText(QStringLiteral("66778"));
        t.v_sequencial_conta_corrente = 16101;
        ui::testing::UserClick(*t.B_Gravar);
        // Read from the screen's own query, which stands on the title that the click has just
        // generated.
        const QString chave =
            t.Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsString();
        // A stored slip: the title has the bank number it was drawn with.
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
            "SEQUENCIAL_TITULO_RECEBER) VALUES "
            "(16400, " +
            chave + ")");
        // The bank number is the slip's id 16400 padded to eight digits.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00016400' WHERE SEQUENCIAL_TITULO_RECEBER = " +
            chave);
        // Slip row and bank number must both be in place before the print click, which relies on
        // them.
        conexao->commit();
        ui::testing::UserClick(*t.b_imprime);
    });
    std::vector<services::PlugBoletoServer::Pedido> inclusoes;
    int consultas = 0;
    for (const auto& p : servico.servidor.Pedidos()) {
        // Routes are compared whole, so a request to the longer "lote" route is not also counted
        // as a query.
        if (p.rota == "/api/v1/boletos/lote") inclusoes.push_back(p);
        if (p.rota == "/api/v1/boletos") ++consultas;
    }
    // The next lines index the first request, so the test ends here if there is none.
    ASSERT_EQ(inclusoes.size(), 1u);
    EXPECT_EQ(inclusoes[0].ambiente, "producao");
    // The CGC of company 2, which owns account 16101, although the original title 16001 belongs to
    // company 1.
    EXPECT_EQ(inclusoes[0].cnpjCedente, "20222333000144");
    // The bank code as stored, without leading zeros.
    EXPECT_NE(inclusoes[0].corpo.find("\"CedenteContaCodigoBanco\":\"1\""), std::string::npos);
    EXPECT_EQ(consultas, 1);
    ASSERT_EQ(impressos.size(), 1);
    // Just the end of the path is compared, because the folder is not what this test is about.
    EXPECT_TRUE(impressos[0].endsWith("CORVANAPlugBoleto.pdf"));
}

// An "Integral" return of 1.234,56 instructed on the new title as an abatement: its slip still goes to the
// service, with the abatement in its message.
TEST_F(BoletoComplementar, AnIntegralReturnOfMoreThanAThousandStillGetsTheNewTitlesSlip) {
    Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
        "VALUES (16012, 16101, 1)");
    // The placeholder in the bank's note is replaced when the slip message is built. The last
    // checks look for its expanded text in the request body.
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Devolucao.<valor abatimento>.' WHERE CODIGO_BANCO = 1");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
        "CAMPO_MODIFICACAO) VALUES (16501, 'ABATIMENTO', 1, 'N', 'A')");
    // USER yields the connected database user, so the instruction is granted to whoever the
    // session runs as.
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) SELECT 16501, USER FROM DUAL");
    conexao->commit();
    // Filled inside the screen's action and checked after the screen has closed.
    QString complemento;
    Mostra([&](Complementar& t) {
        t.edtContaCorrente->SetText(QStringLiteral("66778"));
        t.v_sequencial_conta_corrente = 16101;
        ui::testing::UserClick(*t.B_Gravar);
        const QString chave =
            t.Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsString();
        // Ties order 16050 to the new title. The instruction below is given for that same order,
        // so the row has to exist first.
        Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (" +
            chave + ", 16050)");
        conexao->commit();  // the order's relation, as the invoicing stored it
        // Can run only after the conversion, because it needs the new title's key. It returns the
        // complement as text.
        complemento = InstruiDevolucaoIntegral(dialogs, chave.toDouble(), 16050, 16501);
        // A stored slip: the title has the bank number it was drawn with.
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES "
            "(16400, " +
            chave + ")");
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00016400' WHERE SEQUENCIAL_TITULO_RECEBER = " +
            chave);
        conexao->commit();
        // Forgets the dialogs of the conversion and the instruction, so that the check for no
        // texts covers the print click alone.
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.b_imprime);
    });
    // The dot groups thousands and the comma marks the decimals. An amount below a thousand would
    // have no dot and would miss the case this test is for.
    EXPECT_EQ(complemento, QStringLiteral("1.234,56"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    std::string corpo;
    // Stays empty if no such request was sent, and the search below then fails.
    for (const auto& p : servico.servidor.Pedidos())
        if (p.rota == "/api/v1/boletos/lote") corpo = p.corpo;
    EXPECT_NE(corpo.find("Conceder Abatimento de R$1.234,56 sobre o Valor do Titulo"), std::string::npos) << corpo;
    ASSERT_EQ(impressos.size(), 1);
}

TEST_F(BoletoComplementar, ANewTitleWithoutSlipOnAnUncertifiedAccountPrintsNothing) {
    // SetUp adds no certification itself; the delete states the precondition outright.
    Sql("DELETE FROM VELDA_FIN.HOMOLOGACAO_BOLETO");
    conexao->commit();
    Mostra([&](Complementar& t) {
        // The account stays 16100, and no slip row is added for the new title, unlike in the two
        // service tests above.
        ui::testing::UserClick(*t.B_Gravar);
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.b_imprime);
    });
    // Exactly one dialog may appear, and the next line reads it by index. It is recognised by its
    // warning caption.
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].caption, QString::fromUtf8(".:: Advertência ::."));
    EXPECT_TRUE(servico.servidor.Pedidos().empty());
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(BoletoComplementar, AnAccountNumberOfSeveralAccountsIsChosenInTheLookup) {
    // Same bank and number as account 16100, with digit '1' instead of '0', so bank and number no
    // longer identify one account.
    Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, "
        "DIGITO, SEQUENCIAL_AGENCIA, "
        "CODIGO_EMPRESA, NOME) VALUES (16103, 1, '55667', '1', 16200, 1, 'CONTA 55667 B')");
    conexao->commit();
    QStringList oferecidas;
    // Registered before the screen is shown, because the lookup opens while the account field is
    // being left.
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        // Collects the key of each account offered. The loop ends past the last row, so the Locate
        // after it is needed to stand on the chosen one.
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas << p.Query->Fields(0)->AsString();
        p.Query->Locate(p.Query->Fields(0)->FieldName(), 16103);
        f.SetModalResult(ui::mrOk);
        return int(ui::mrOk);
    });
    Mostra([&](Complementar& t) {
        ui::testing::UserFocus(*t.edtContaCorrente);
        t.edtContaCorrente->SetText(QStringLiteral("55667"));
        ui::testing::UserFocus(*t.edtTitulo);
        // The chosen 16103 must win over 16100, the title's own account with the same number.
        EXPECT_EQ(t.v_sequencial_conta_corrente, 16103);
        EXPECT_EQ(t.lblDescContaCorrente->Caption(), "CONTA 55667 B");
    });
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts()[0],
              QString::fromUtf8("Existem várias contas correntes com o número informado..\r Informe a "
                                "conta corrente desejada na pesquisa a seguir!"));
    // The accounts of bank 1: 16100, 16101 and 16103.
    EXPECT_EQ(oferecidas.size(), 3);
    EXPECT_TRUE(oferecidas.contains("16103"));
}

TEST_F(BoletoComplementar, F3InTheBankFieldOpensItsLookup) {
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        // Bank 2 differs from the title's bank 1, so the field can show "2" only if the choice in
        // the lookup was taken over.
        p.Query->Locate(p.Query->Fields(0)->FieldName(), 2);
        f.SetModalResult(ui::mrOk);
        return int(ui::mrOk);
    });
    Mostra([&](Complementar& t) {
        ui::testing::PressKey(*t.edtBanco, Qt::Key_F3);
        EXPECT_EQ(t.edtBanco->Text(), "2");
        EXPECT_EQ(t.lblDescBanco->Caption(), "BANCO DOIS");
    });
}

TEST_F(BoletoComplementar, TheDetailShowsTheGeneratedTitle) {
    QString numero;
    dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), QString::fromUtf8("Detalhes Título Receber"));
        EXPECT_TRUE(f.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.png")));
        ui::testing::ExpectCleanLayout(f);
        return ui::mrCancel;
    });
    Mostra([&](Complementar& t) {
        // Recording comes first, since the detail button is disabled until a title has been
        // generated.
        ui::testing::UserClick(*t.B_Gravar);
        ui::testing::UserClick(*t.b_detalhe);
        // Copied out while the screen is alive: the data source belongs to it and is gone once
        // Mostra returns.
        numero = t.DS_TituloReceberGerado.DataSet()->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    });
    EXPECT_EQ(numero, "123-2");
}
