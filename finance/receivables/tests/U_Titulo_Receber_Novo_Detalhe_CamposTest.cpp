// The title detail's field checks: interest, fine and bank taken from the billing species when the
// value of a miscellaneous title is left.

#include <QDir>

// clang-format off
#include "platform/ui/StdCtrls.h"  // before the test driver, which names its radio groups
// clang-format on
#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

using namespace ui::testing;

namespace {

// Company 1, user DEMO allowed to change titles; species 30 "CO" of bank 341 at 2 % a day and a fine
// of 5, species 31 a portfolio species.
class TituloReceberDetalheCampos : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Server and local clock are set to the same moment, so dates agree whichever of the two
        // the screen asks.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // RelogioLocal is a global, so the previous clock is kept for TearDown to restore.
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        // Each entry is one statement, run in this order: the company must exist before
        // SET_EMPRESA selects it. Species 31 has rates of its own, 3 and 7, and no bank, so a rate
        // wrongly taken from it would show up in the checks.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'MATRIZ', 1)",
            "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
            "UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1",
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) "
            "VALUES (1, 'DEMO', 'DEMO', 1, '1')",
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITAPUA')",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, "
            "PERCENTUAL_MORA_DIARIA, MULTA) VALUES (30, 'COBRANCA BANCO', 'CO', 341, 2, 5)",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, PERCENTUAL_MORA_DIARIA, MULTA) "
            "VALUES (31, 'CARTEIRA', 'CA', 3, 7)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        lista = new TF_Titulo_Receber_Novo(nullptr);
        // The list is really shown because the tests open the detail by clicking its B_Novo
        // button.
        lista->ShowForm();
        data::Query& q = lista->Q_Titulo_Receber;
        // Reopened with key -1 and all status flags off, the query holds no titles, so the record
        // the tests work on is the new one.
        q.Close();
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(-1);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("N"));
        q.Open();
    }
    // The list is deleted before the base class ends the session that its query uses.
    void TearDown() override {
        delete lista;
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // Types as a user would, emptying the control first: otherwise "31" typed over the earlier
    // "30" would be added to it. The field's exit check runs when focus moves on, so callers must
    // focus another control before they look at the result.
    static void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        c.SetText(QString());
        UserType(c, texto);
    }
    TF_Titulo_Receber_Novo* lista = nullptr;
    std::function<QDateTime()> relogio;
};

TEST_F(TituloReceberDetalheCampos, ACollectionSpeciesGivesInterestFineAndBankOnLeavingTheValue) {
    struct Caso {
        const char *mora, *multa;
        double moraDiaria, valorMulta;
    };
    // Worked on a value of 1000 with species 30. With no method set, the interest is 2 % of 1000 =
    // 20 and the fine is the plain 5. With METODO_C it is the other way round: the interest stays
    // 2 and the fine is 5 % of 1000 = 50.
    const Caso casos[] = {{"", "", 20, 5}, {"METODO_C", "METODO_C", 2, 50}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mora);
        // Committed before the detail opens, so that the screen works with this round's methods.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_MORA = '%1', CALCULO_MULTA = '%2'")
                .arg(QLatin1String(c.mora), QLatin1String(c.multa)));
        conexao->commit();
        // The checks sit in the handler and would be skipped silently if the detail never opened;
        // this flag makes that a failure.
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            data::Query& t = lista->Q_Titulo_Receber;
            EXPECT_EQ(t.FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("D"));
            // The species has to be entered before the value, because the rates are applied on
            // leaving the value and need both.
            Digita(*d.DBE_Especie_Cobranca, QStringLiteral("30"));
            Digita(*d.DBE_Valor, QStringLiteral("1000"));
            // Leaving the value field is what triggers the calculation; which field takes the
            // focus does not matter to the checks.
            UserFocus(*d.DBEdit_Desconto);
            EXPECT_EQ(t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))->AsString(), QStringLiteral("COBRANCA BANCO"));
            EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger(), 341);
            EXPECT_EQ(t.FieldByName(QStringLiteral("NOME_BANCO"))->AsString(), QStringLiteral("BANCO ITAPUA"));
            EXPECT_EQ(d.DBTextEspecieCobranca->Caption(), QStringLiteral("COBRANCA BANCO"));
            EXPECT_EQ(d.DBTextBanco->Caption(), QStringLiteral("BANCO ITAPUA"));
            // A bank given by the species cannot be changed by hand, so both the field and its
            // lookup button are locked.
            EXPECT_FALSE(d.DBEdit_Banco->Enabled());
            EXPECT_FALSE(d.b_banco->Enabled());
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("MORA_DIARIA"))->AsFloat(), c.moraDiaria);
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("MULTA"))->AsFloat(), c.valorMulta);
            EXPECT_FALSE(d.DBE_Mora_Diaria->Enabled());
            EXPECT_FALSE(d.DBEdit_Multa->Enabled());
            // True for the case with empty methods, so the image is drawn once and not overwritten
            // in the second round.
            if (c.mora[0] == 0) {
                EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_especie_cobranca.png")));
            }

            // A species that is not of collection frees the fields and drops the rates.
            Digita(*d.DBE_Especie_Cobranca, QStringLiteral("31"));
            Digita(*d.DBE_Valor, QStringLiteral("1000"));
            // Clears the amounts left from species 30 (20 and 5 in the first round). If they are
            // still 0 after the value is left, species 31 has put nothing in, although it has
            // rates of 3 and 7.
            t.FieldByName(QStringLiteral("MORA_DIARIA"))->SetAsFloat(0);
            t.FieldByName(QStringLiteral("MULTA"))->SetAsFloat(0);
            UserFocus(*d.DBEdit_Desconto);
            // The rates kept on the form are dropped too, not just the amounts in the record.
            EXPECT_EQ(d.mora, 0);
            EXPECT_EQ(d.multa, 0);
            EXPECT_TRUE(d.DBEdit_Banco->Enabled());
            EXPECT_TRUE(d.DBE_Mora_Diaria->Enabled());
            EXPECT_TRUE(d.DBEdit_Multa->Enabled());
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("MORA_DIARIA"))->AsFloat(), 0);
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("MULTA"))->AsFloat(), 0);
            // Discards the record being inserted, so nothing is posted and the next round starts
            // with a new title.
            t.Cancel();
            return int(ui::mrCancel);
        });
        // The click returns only when the detail has closed, so the whole handler has run by the
        // next line.
        UserClick(*lista->B_Novo);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER").toInt(), 0);
    }
}

}  // namespace

namespace {

// Accounts: 10 and 11 share the number "1234-5" at bank 341; 12 of bank 237, which works through the
// correspondent account 13 ("888") of bank 341; 14 of company 2.
class TituloReceberDetalheConta : public TituloReceberDetalheCampos {
  protected:
    void SetUp() override {
        TituloReceberDetalheCampos::SetUp();
        // Account 12 points to 13 through SEQ_CONTA_CORRESPONDENTE, and bank 237 is flagged as
        // working through a correspondent. Accounts 10 and 11 differ in name and key alone.
        const char* linhas[] = {
            "UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EMPRESA_LOCAL = 1",
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE) VALUES (237, 'BANCO BRADA', 1)",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (1, 341, '0001')",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (2, 237, '0002')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME) VALUES (10, 341, 1, '1234-5', 1, 'CONTA ITAPUA')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME) VALUES (11, 341, 1, '1234-5', 1, 'CONTA ITAPUA DOIS')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME, SEQ_CONTA_CORRESPONDENTE) VALUES (12, 237, 2, '777', 1, 'CONTA BRADA', 13)",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME) VALUES (13, 341, 1, '888', 1, 'CONTA CORRESPONDENTE')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME) VALUES (14, 341, 1, '999', 2, 'CONTA FILIAL')",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
    }
    // Runs the detail of a new title with the bank and account typed and left.
    void NovoTitulo(const QString& banco, const QString& conta,
                    const std::function<void(TF_Titulo_Receber_Novo_Detalhe&, data::Query&)>& confere) {
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            data::Query& t = lista->Q_Titulo_Receber;
            // The bank is typed before the account, so the record already has it when the account
            // field is left.
            Digita(*d.DBEdit_Banco, banco);
            Digita(*d.DBEdit_Conta, conta);
            // Leaving the account field runs its lookup, so the caller's checks see the outcome.
            UserFocus(*d.DBE_Valor);
            // Runs while the new title is still being inserted; the record is cancelled right
            // after, whatever the checks found.
            confere(d, t);
            t.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Novo);
        EXPECT_TRUE(aberto);
    }
    // A null field reads as an empty string, which is how the tests recognise a cleared one.
    QString Texto(data::Query& t, const char* campo) { return t.FieldByName(QLatin1String(campo))->AsString(); }
};

TEST_F(TituloReceberDetalheConta, TwoAccountsWithOneNumberAskForTheLookupAndCancellingEmptiesNumberAndName) {
    // No handler is registered for the lookup, so no account is chosen in it and the outcome is
    // that of a cancelled search.
    NovoTitulo(QStringLiteral("341"), QStringLiteral("1234-5"), [&](TF_Titulo_Receber_Novo_Detalhe&, data::Query& t) {
        // LastMessage is dereferenced below. A failed ASSERT leaves just this lambda, so
        // NovoTitulo still cancels the record.
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Existem várias contas correntes com o número informado..\r "
                                                              "Informe a conta corrente desejada na pesquisa a seguir!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // The typed number goes as well as the name, so a number that fits two accounts does not
        // stay on the title without a choice.
        EXPECT_EQ(Texto(t, "NUMERO_CONTA"), QString());
        EXPECT_EQ(Texto(t, "NOME_CONTA_CORRENTE"), QString());
    });
}

TEST_F(TituloReceberDetalheConta, AnAccountOfACorrespondentBankMovesTheTitleToTheCorrespondent) {
    NovoTitulo(QStringLiteral("237"), QStringLiteral("777"), [&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        // Leaving the field keeps the account as typed, 12 of bank 237; the move to the
        // correspondent comes with the validation below.
        EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("12"));
        EXPECT_EQ(Texto(t, "NOME_CONTA_CORRENTE"), QStringLiteral("CONTA BRADA"));
        // The second pass shows that validating again changes nothing: the title is already on
        // account 13 and must neither swap back nor lose the reference to 12.
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            d.ValidaContaCorrente();
            EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("13"));
            EXPECT_EQ(Texto(t, "CODIGO_BANCO"), QStringLiteral("341"));
            EXPECT_EQ(Texto(t, "NUMERO_CONTA"), QStringLiteral("888"));
            EXPECT_EQ(Texto(t, "NOME_CONTA_CORRENTE"), QStringLiteral("CONTA CORRESPONDENTE"));
            // The reference now runs the other way. In the account table 12 points to 13, while on
            // the title 13 is the account and 12 is kept as the correspondent, together with its
            // bank, number and names.
            EXPECT_EQ(Texto(t, "SEQ_CONTA_CORRESPONDENTE"), QStringLiteral("12"));
            EXPECT_EQ(Texto(t, "BANCO_CORRESPONDENTE"), QStringLiteral("237"));
            EXPECT_EQ(Texto(t, "NUMERO_CONTA_CORRES"), QStringLiteral("777"));
            EXPECT_EQ(Texto(t, "NOME_CONTA_CORRES"), QStringLiteral("CONTA BRADA"));
            EXPECT_EQ(Texto(t, "NOME_BANCO_CORRESPONDENTE"), QStringLiteral("BANCO BRADA"));
        }
    });
}

TEST_F(TituloReceberDetalheConta, AWrongAccountIsRefusedBeforeThePostAndClearedButASettledTitleIsNotChecked) {
    struct Caso {
        const char *banco, *conta;
        QString mensagem;
    };
    // Account 888 is number 13 of bank 341, so it does not fit bank 237. Account 999 fits bank 341
    // but belongs to company 2, while the session works in company 1.
    const Caso casos[] = {
        {"237", "888", QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!")},
        {"341", "999", QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        NovoTitulo(QLatin1String(c.banco), QLatin1String(c.conta), [&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            // The field's own lookup has accepted the account and filled in its key; the refusal
            // comes from the validation alone.
            EXPECT_FALSE(Texto(t, "SEQUENCIAL_CONTA_CORRENTE").isEmpty());
            // The exception stops whatever called the validation, so a post would not go on. The
            // user learns the reason from the message shown before it.
            EXPECT_THROW(d.ValidaContaCorrente(), rtl::EAbort);
            ASSERT_TRUE(dialogs.LastMessage());
            EXPECT_EQ(dialogs.LastMessage()->text, c.mensagem);
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            // Key and name are emptied, so the refused account cannot be saved by a second
            // attempt.
            EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QString());
            EXPECT_EQ(Texto(t, "NOME_CONTA_CORRENTE"), QString());
            EXPECT_TRUE(d.PesquisarConta);
        });
    }
    // Settled: the wrong bank passes untouched.
    NovoTitulo(QStringLiteral("237"), QStringLiteral("888"), [&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        // The settlement date is the one difference from the first refused case, so it alone
        // decides that the check is skipped.
        t.FieldByName(QStringLiteral("DATA_BAIXA"))->SetAsDateTime(QDateTime(QDate(2024, 3, 14), QTime()));
        EXPECT_NO_THROW(d.ValidaContaCorrente());
        // The mismatched pair stays as it was: account 13 of bank 341 under bank 237, neither
        // cleared nor corrected.
        EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("13"));
        EXPECT_EQ(Texto(t, "CODIGO_BANCO"), QStringLiteral("237"));
    });
}

}  // namespace
