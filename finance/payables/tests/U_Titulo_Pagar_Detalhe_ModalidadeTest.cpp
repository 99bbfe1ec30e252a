// The editor's tab "Modalidade Pagamento" and the payment-modality form: the wallet, what a new modality
// proposes, the checks of a modality row in their order, the bank tabs, the Banrisul PIX save checks, the
// barcode-field grid, the serial reader and the supplier's account update.

#include <QAbstractButton>
#include <QDir>
#include <memory>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The controls first: the test helpers name them.
// clang-format off
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "finance/payables/tests/TituloPagarTeste.h"
// clang-format on
#include "core/U_Biblioteca.h"
#include "core/U_Utilitarios.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/banks/U_Banco.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui::testing;
using Modalidade = TF_Titulo_Pagar_Detalhe_Modalidade;

// Fixture for the payment-modality tests. A test seeds rows with SQL, opens the real forms through
// scripted modal handlers, copies what it sees into local variables and compares them once the
// forms have closed. Edita opens the title editor, NaModalidade nests the modality form inside it,
// and NaLinha and NaNova combine both for a stored or a new row. Handlers run synchronously inside
// the modal call, so locals captured by reference stay valid while a handler runs. An ASSERT
// inside a helper or lambda leaves just that function, which is why results start at values the
// checks would refuse.
class ModalidadeTituloPagar : public TituloPagarTeste {
  protected:
    // The base fixture goes first because the statements below need its connection. On top of it
    // come a fixed clock, five banks and bank details for supplier 40. Later expectations lean on
    // these details: the savings type '2', for example, is what a new modality proposes as
    // TIPO_CONTA.
    void SetUp() override {
        TituloPagarTeste::SetUp();
        // Pins the application clock to 11 March 2024, 09:30, so the literal dates in the tests,
        // such as the due date 2024-03-20, keep their distance from "today" whatever day the suite
        // runs. The hook is a global, hence the reset in TearDown.
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 11), QTime(9, 30)); };
        // Each bank gets both a layout and a remittance path, since a paying bank lacking either
        // one is refused as not found. Bank 237 starts on CNAB 240 and so shows the newer Bradesco
        // tab; tests of the older tab update LEIAUTE_PAGFOR themselves. The supplier's account
        // points to bank 1, which is not among the banks inserted here.
        for (const char* s : {
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (237, 'BRADESCO', 'CNAB 240', 'c:\\pagfor')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (41, 'BANRISUL', 'CNAB 240', 'c:\\pagfor')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (399, 'HSBC', 'CNAB 240', 'c:\\pagfor')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (409, 'UNIBANCO', 'CNAB 240', 'c:\\pagfor')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (104, 'CAIXA', 'CNAB 240', 'c:\\pagfor')",
                 "UPDATE VELDA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '0450', DIGITO_AGENCIA = '1', "
                 "CONTA_CORRENTE_FORNECEDOR = '99887', DIGITO_CONTA_CORRENTE = 'X', TIPO_CONTA = '2' "
                 "WHERE CODIGO_FORNECEDOR = 40",
             })
            Sql(QString::fromUtf8(s));
        // Committed so that a rollback on this connection, whether by a form or by a test that
        // checks durability with one, leaves the basic rows in place.
        conexao->commit();
        // Names the workstation. The reader tests insert PARAMETRO_BALANCA rows whose ESTACAO
        // carries the same text, 'CAIXA-TESTE'; changing one without the other makes the form find
        // no parameters for the station.
        qputenv("ClientName", "CAIXA-TESTE");
    }
    // Undoes the process-wide settings before the base fixture takes its own down. Left in place,
    // the variable and the clock would leak into whichever test runs next in the same process.
    void TearDown() override {
        qunsetenv("ClientName");
        RelogioLocal = nullptr;
        TituloPagarTeste::TearDown();
    }
    // A modality row of a title with the columns given.
    void Linha(int id, int titulo, double valor, const QString& extra = QString()) {
        // Inserts a complete credit row: form of payment '01', paying bank 104 and the given
        // amount. Bank 104 has no tab of its own in the form, so tests about a bank's tab override
        // the column through the extra text. Row ids are chosen by the caller and must differ
        // within a test unless the earlier row was deleted.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                           "SEQUENCIAL_TITULO_PAGAR, VALOR, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, "
                           "CODIGO_BANCO_MODALIDADE) VALUES (%1, %2, %3, '01', 'Crédito Conta Corrente', 104)")
                .arg(id)
                .arg(titulo)
                .arg(valor));
        // The extra text is a raw SET list applied by a second statement, so it can replace the
        // defaults just inserted, also with NULL: "CODIGO_BANCO_MODALIDADE = 237" turns the 104
        // row into a Bradesco one. String values need their own SQL quotes. The text must not
        // contain place markers such as %1, because the arg call for the id that follows would
        // fill them.
        if (!extra.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR_MODALIDADE SET %1 WHERE ID_TITULO_PAGAR_MODALIDADE = %2")
                    .arg(extra)
                    .arg(id));
        // Committing here also commits whatever the test executed before on the same connection,
        // which is why several tests change a bank's layout with Sql and leave the commit to the
        // Linha call after it.
        conexao->commit();
    }
    QVariant Coluna(const char* sql) { return Valor(QString::fromUtf8(sql)); }
    // The title opened for a change from a hidden list, as its callers do; the handler runs in the editor.
    void Edita(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& dentro) {
        // The new list is built before the old one is destroyed, since reset receives the finished
        // form. Tests that open several times therefore call lista.reset() between rounds, so that
        // two lists and their open queries do not overlap.
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
        q.Open();
        // When the title is missing the helper returns here without opening the editor, and the
        // caller carries on with its handler never run. The deliberately wrong starting values in
        // the tests turn that into visible failures.
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        // The handler has to be registered before AlteraRegistro opens the form, because the modal
        // call runs it in place of a user. The cast relies on the registered class name: just a
        // TF_Titulo_Pagar_Detalhe reaches this handler.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            // Moving to the modality tab is part of the opening, not mere navigation: it loads the
            // modalities and stores the title's wallet. Tests that read VALOR_CARTEIRA from the
            // database after Edita rely on this step.
            UserSelectTab(*e.PageControl1, *e.TabSheet4);
            dentro(e);
            // A handler may have closed the editor itself. If it is still showing, the pending
            // edit is cancelled first and then the exit button is pressed, so that nothing the
            // test left unsaved is written by the closing.
            if (e.Visible()) {
                e.Cancela();
                UserClick(*e.B_Sair);
            }
            return int(ui::mrNone);
        });
        // Blocks until the scripted editor session is over. After it returns the list form is
        // still alive, which lets the caller look at its query; the caller decides when to release
        // it.
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
    }
    // The modality form as the editor's "Adiciona" (or "Modifica") opens it; the handler closes it.
    void NaModalidade(TF_Titulo_Pagar_Detalhe& e, bool nova, const std::function<void(Modalidade&)>& dentro) {
        // Registered from within the editor's own handler, so two modal calls are nested: the
        // editor stays open beneath while this one runs. The click further down opens the form,
        // hence the registration comes first.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& d) {
            auto& m = static_cast<Modalidade&>(d);
            dentro(m);
            // Skips the cancel when the handler's own save or exit has already closed the form.
            // Otherwise the row is abandoned, so a test has to save explicitly for anything to
            // reach the table.
            if (m.Visible()) {
                m.Cancela();
                UserClick(*m.B_Sair);
            }
            return int(ui::mrNone);
        });
        // The two buttons lead to the same form in different states: the first inserts a row with
        // proposals, the second changes the row the editor's query stands on. For a change, the
        // caller positions the query beforehand.
        UserClick(nova ? *e.SpeedButton1 : *e.SpeedButton2);
    }
    // Reaches a column of the form's row directly, without typing in a control. A value set this
    // way does not pass through an edit's exit handler, so tests of the exit checks type into the
    // controls instead.
    static data::Field* M(Modalidade& m, const char* c) { return m.MainTable->FieldByName(QLatin1String(c)); }
    // The message of the last save attempt ("" when none), and the messages forgotten.
    QString Grava(Modalidade& m) {
        // Messages from earlier steps, for instance one raised by choosing a radio item, are
        // forgotten first; what is returned belongs to this save attempt alone. An empty text says
        // that nothing was told, not that a row was stored, so tests which care also count rows or
        // look at the dataset's state.
        dialogs.ClearCalls();
        UserClick(*m.B_Grava);
        const ui::DialogCall* c = dialogs.LastMessage();
        return c ? c->text : QString();
    }
    // Collects the names of the visible bank tabs in the fixed order of the list below. The list
    // is written by hand: a bank tab added to the form has to be added here too, or these tests
    // cannot notice it showing when it should not.
    static QStringList Visiveis(Modalidade& m) {
        QStringList r;
        for (ui::TabSheet* a : {m.TabBrasil, m.TabSantander, m.tabBanrisul, m.TabBradesco, m.TabBradescoCNAB240,
                                m.TabItau, m.TabReal, m.TabHSBC, m.TabUnibanco, m.tabSafra, m.tabSofisa, m.TabCitibank,
                                m.TbSSicoob})
            if (a->TabVisible()) r << a->Name();
        return r;
    }
    // The banks of the fixed lists the installation does not hold.
    void BancosDasListas() {
        // Adds banks 33, 341, 356 and 745, complete with layout and remittance. Bank 1 is not
        // included, so tests of the Banco do Brasil tab insert it themselves. A second call in one
        // test would insert the same bank codes again.
        for (const char* s : {"INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (33, 'SANTANDER', 'CNAB 240', 'c:\\pagfor')",
                              "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (341, 'ITAU', 'CNAB 240', 'c:\\pagfor')",
                              "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (356, 'REAL', 'CNAB 240', 'c:\\pagfor')",
                              "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (745, 'CITIBANK', 'CNAB 240', 'c:\\pagfor')"})
            Sql(QString::fromUtf8(s));
        conexao->commit();
    }
    // The stored row id of the title opened for a change in the form.
    void NaLinha(int titulo, int id, const std::function<void(Modalidade&)>& dentro) {
        // Positions the editor's query on the row before the change button is used. If the row is
        // absent the lambda ends there, the modality form never opens, and Edita still closes the
        // editor.
        Edita(titulo, [&](TF_Titulo_Pagar_Detalhe& e) {
            ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
            NaModalidade(e, false, dentro);
        });
        // Releases the list at once, so a test may call this helper in a loop and change the
        // tables between the rounds without an earlier query still open.
        lista.reset();
    }
    // A new row of the title, the paying bank set as its lookup sets it.
    void NaNova(int titulo, int banco, const std::function<void(Modalidade&)>& dentro) {
        // Unlike a stored row, a new one starts with the supplier's proposals already in it; the
        // bank set below arrives after them. Tests that need an empty favoured bank therefore
        // clear the supplier's CODIGO_BANCO first.
        Edita(titulo, [&](TF_Titulo_Pagar_Detalhe& e) {
            NaModalidade(e, true, [&](Modalidade& m) {
                // Setting the column alone does not show the bank's tab, as no exit handler of the
                // bank edit runs. MostraTabBanco is called explicitly for that, and has to come
                // after the value because it goes by the paying bank of the row.
                M(m, "CODIGO_BANCO_MODALIDADE")->SetValue(banco);
                m.MostraTabBanco();
                dentro(m);
            });
        });
        lista.reset();
    }
    // Treats null and the empty string alike, for columns that the form may empty in either way.
    // Where the difference matters the tests check isNull themselves.
    static bool Nulo(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }
    // Every picture is a layout check as well: besides writing the PNG it runs ExpectCleanLayout
    // on the form in its present state. Taking an image in a test thus adds an assertion, and
    // names must differ or a later picture overwrites an earlier one.
    void Imagem(ui::Form& f, const QString& nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(nome + QStringLiteral(".png"))));
        ExpectCleanLayout(f);
    }
};

}  // namespace

// A title of 100,00 with no modalities has its whole value in the wallet, and a new modality
// proposes exactly that. The other proposals are form of payment '01', index 1, a zero gross
// revenue and the supplier's account type '2' from SetUp.
TEST_F(ModalidadeTituloPagar, TheWalletIsWhatTheModalitiesDoNotPayAndANewOneProposesIt) {
    Titulo(200, QStringLiteral("2024-03-20"));
    // Starting from false makes a handler that never ran show up as a failure, because both flags
    // are expected to be true. The same habit runs through the tests below, often written as the
    // negation of the expected value.
    bool adiciona = false, titulosNegrito = false;
    QVariant valor, forma, descricao, indice, tipoConta, receita;
    Edita(200, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_DOUBLE_EQ(lista->Q_TituloPagar.FieldByName(QStringLiteral("VALOR_CARTEIRA"))->AsFloat(), 100.0);
        adiciona = e.SpeedButton1->Enabled();
        titulosNegrito = e.DBGrid3->TitleFont().bold();
        Imagem(e, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidades"));
        // The proposals are read inside the form and compared later, since the row is gone once
        // the form is cancelled. Nothing is saved here on purpose: the row count at the end has to
        // be zero.
        NaModalidade(e, true, [&](Modalidade& m) {
            valor = M(m, "VALOR")->Value();
            forma = M(m, "MODALIDADE_PAGAMENTO")->Value();
            descricao = M(m, "DESCRICAO_MODALIDADE")->Value();
            indice = M(m, "CODIGO_INDICE")->Value();
            tipoConta = M(m, "TIPO_CONTA")->Value();
            receita = M(m, "VALOR_RECEITA_BRUTA_ACUMULADA")->Value();
            Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_nova"));
        });
    });
    EXPECT_TRUE(adiciona);
    EXPECT_TRUE(titulosNegrito) << "the modalities grid has bold titles";
    EXPECT_DOUBLE_EQ(valor.toDouble(), 100.0);
    EXPECT_EQ(forma.toString(), QStringLiteral("01"));
    EXPECT_EQ(descricao.toString(), QStringLiteral("Crédito Conta Corrente"));
    EXPECT_EQ(indice.toInt(), 1);
    EXPECT_EQ(tipoConta.toString(), QStringLiteral("2")) << "the supplier's savings account";
    // A null converts to 0.0 as well, so this line accepts an empty gross revenue just as it
    // accepts a stored zero.
    EXPECT_DOUBLE_EQ(receita.toDouble(), 0.0);
    // Opening the tab stored the wallet.
    EXPECT_DOUBLE_EQ(Coluna("SELECT VALOR_CARTEIRA FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 200")
                         .toDouble(),
                     100.0);
    // The form proposed a full row but was left through cancel and exit, so no modality may exist.
    // This guards against an insertion that is written on opening rather than on saving.
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE").toInt(), 0) << "the form was left";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Follows the wallet through a bank's refusal. Two modalities of 50 use up the 100 of the title:
// wallet 0 and no adding. Once modality 2 is returned with 'R', just the first 50 still counts, so
// the wallet is 50, adding is allowed and the new row proposes 50.
TEST_F(ModalidadeTituloPagar, PaidModalitiesCloseTheWalletAndARejectedOneReturnsToIt) {
    Titulo(201, QStringLiteral("2024-03-20"));
    Linha(1, 201, 50);
    Linha(2, 201, 50);
    struct Caso {
        const char* nome;
        const char* retorno;  // the bank's answer on modality 2
        double carteira;
        bool adiciona;
        double proposta;
    };
    // The cases build on each other: the second adds the bank's answer to the rows of the first.
    // Reversing them would make "both launched" run with a rejection already stored.
    for (const Caso& c : {Caso{"both launched", nullptr, 0, false, 0}, Caso{"one rejected", "R", 50, true, 50}}) {
        SCOPED_TRACE(c.nome);
        // The answer is linked to the modality through ID_TITULO_PAGAR_MODALIDADE and not just to
        // the title. That is what lets one of two modalities return to the wallet while the other
        // stays paid.
        if (c.retorno) {
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, "
                               "SEQUENCIAL_TITULO_PAGAR, RETORNO, ID_TITULO_PAGAR_MODALIDADE) VALUES (1, 201, '%1', 2)")
                    .arg(QLatin1String(c.retorno)));
            conexao->commit();
        }
        bool adiciona = !c.adiciona;
        double proposta = -1;
        Edita(201, [&](TF_Titulo_Pagar_Detalhe& e) {
            EXPECT_EQ(e.Q_Titulo_Modalidade.RecordCount(), 2);
            adiciona = e.SpeedButton1->Enabled();
            // Opens the form only where the button allows it. In the closed-wallet case the
            // proposal keeps its start value of -1 and is not compared.
            if (adiciona) NaModalidade(e, true, [&](Modalidade& m) { proposta = M(m, "VALOR")->AsFloat(); });
            EXPECT_FALSE(e.edtFavorecido->Enabled()) << "the favoured party is the modalities'";
        });
        EXPECT_EQ(adiciona, c.adiciona);
        // Read from the table rather than from the form: opening the modality tab recalculates and
        // stores the wallet, and other screens see that stored figure.
        EXPECT_DOUBLE_EQ(
            Coluna("SELECT VALOR_CARTEIRA FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 201").toDouble(),
            c.carteira);
        if (c.adiciona) {
            EXPECT_DOUBLE_EQ(proposta, c.proposta);
        }
        lista.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The limit counts the other modalities plus the amount being saved, without the row's old amount.
// With 40 in row 1, row 2 may rise from 40 to 60,00 because the sum is exactly 100, while 60,01
// would make 100,01 and is refused.
TEST_F(ModalidadeTituloPagar, TheModalitiesMayNotPayMoreThanTheTitle) {
    Titulo(202, QStringLiteral("2024-03-20"));
    Linha(1, 202, 40);
    Linha(2, 202, 40);
    QStringList mensagens;
    Edita(202, [&](TF_Titulo_Pagar_Detalhe& e) {
        // Row 2 is the one changed, so the query has to stand on it before the change button is
        // pressed. The result of Locate is not asserted; the database check at the end would show
        // a wrong row.
        e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 2);
        NaModalidade(e, false, [&](Modalidade& m) {
            UserFocus(*m.DBEdit1);
            // The amount is written as the user sees it, with a decimal comma. Both attempts
            // happen in the same open form, which shows that a refusal leaves the row editable and
            // a corrected amount can be saved at once.
            m.DBEdit1->SetText(QStringLiteral("60,01"));
            mensagens << Grava(m);
            EXPECT_TRUE(m.Visible()) << "the row stays in the form";
            m.DBEdit1->SetText(QStringLiteral("60,00"));
            mensagens << Grava(m);
        });
    });
    // Two entries are expected: the refusal, then an empty text for the save that went through.
    // The order of the list is the order of the attempts.
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), QString()}));
    EXPECT_DOUBLE_EQ(Coluna("SELECT VALOR FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 2")
                         .toDouble(),
                     60.0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The checks of a new modality in their order: each case sets the row and saves; an empty message saves.
TEST_F(ModalidadeTituloPagar, TheChecksOfAModalityRowBeforeItIsStored) {
    // One new row travels through the whole list, so each case starts with the columns left by the
    // ones before it. "E-mail key without @" sets just the key because the type '02' is still
    // there from the previous case. Moving, removing or inserting a case changes the starting
    // point of the ones behind it.
    Titulo(203, QStringLiteral("2024-03-20"));
    // Describes one step: the columns to set, the message expected from the save and the kind of
    // dialog. A kind of -1 marks a step that prepares columns without saving, and its message is
    // not compared.
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, QVariant>> colunas;
        QString mensagem;
        int tipo;
    };
    // An invalid variant, used to empty a column. Cases set it explicitly when a check concerns a
    // missing value, such as a PIX key type without a key.
    const QVariant nulo;
    // The order mirrors the order of the checks. Worked example: the title is worth 100 and the
    // typed line says 99,99, which is refused; the next entry sets VALOR_DOCUMENTO to 0 to get
    // past that check. Later " 12345678901 " passes the length rule, so its surrounding blanks do
    // not count, and the save moves on to the missing service type.
    const std::vector<Caso> casos{
        {"typed-line value differing from the title's",
         {{"CODIGO_BANCO_MODALIDADE", 104}, {"VALOR", 50}, {"VALOR_DOCUMENTO", 99.99}},
         QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
                        "Verifique!"),
         ui::mtWarning},
        {"PIX by key on Bradesco", {{"VALOR_DOCUMENTO", 0}, {"CODIGO_BANCO_FORNECEDOR", 1}}, QString(), -1},
        {"PIX key type without key",
         {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", QStringLiteral("45")}, {"TIPO_CHAVE", QStringLiteral("02")},
          {"CHAVE_PIX", nulo}},
         QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."), ui::mtWarning},
        {"e-mail key without @", {{"CHAVE_PIX", QStringLiteral("fornecedor.com")}},
         QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\rFavor verificar."), ui::mtError},
        {"CPF/CNPJ key of 12 characters",
         {{"TIPO_CHAVE", QStringLiteral("03")}, {"CHAVE_PIX", QStringLiteral("123456789012")}},
         QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\rFavor verificar."), ui::mtError},
        {"CPF/CNPJ key of 11 characters, no service type",
         {{"CHAVE_PIX", QStringLiteral(" 12345678901 ")}, {"TIPO_CONTA", QStringLiteral("2")}, {"FINALIDADE_DOC", nulo}},
         QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                        "modalidade 45.\rFavor Verificar!"),
         ui::mtWarning},
        {"Bradesco account with a hyphen",
         {{"MODALIDADE_PAGAMENTO", QStringLiteral("31")}, {"CODIGO_BANCO_FORNECEDOR", 237},
          {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("12-3")}},
         QStringLiteral("Atenção! A Conta Corrente informada(12-3) possui caracteres especiais. Verifique o cadastro de "
                        "Entidades!"),
         ui::mtWarning},
        {"empty paying bank", {{"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("123")}, {"CODIGO_BANCO_MODALIDADE", nulo}},
         QStringLiteral("É necessário informar o Banco! "), ui::mtError},
        {"HSBC 03 to HSBC",
         {{"CODIGO_BANCO_MODALIDADE", 399}, {"MODALIDADE_PAGAMENTO", QStringLiteral("03")}, {"CODIGO_BANCO_FORNECEDOR", 399}},
         QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"),
         ui::mtWarning},
        {"HSBC 01 to another bank", {{"MODALIDADE_PAGAMENTO", QStringLiteral("01")}, {"CODIGO_BANCO_FORNECEDOR", 1}},
         QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"), ui::mtWarning},
        {"Unibanco 02 to another bank",
         {{"CODIGO_BANCO_MODALIDADE", 409}, {"MODALIDADE_PAGAMENTO", QStringLiteral("02")}},
         QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."),
         ui::mtWarning},
    };
    QStringList vistos, esperados;
    QVariant tipoConta;
    Edita(203, [&](TF_Titulo_Pagar_Detalhe& e) {
        NaModalidade(e, true, [&](Modalidade& m) {
            // The paying bank's edit left before the row is filled in.
            UserFocus(*m.DBEdit1);
            for (const Caso& c : casos) {
                for (const auto& [coluna, valor] : c.colunas) M(m, coluna)->SetValue(valor);
                // Preparation steps end here: they have changed the row but must not trigger a
                // save, which would report on a half-filled state.
                if (c.tipo < 0) continue;
                const QString texto = Grava(m);
                const ui::DialogCall* d = dialogs.LastMessage();
                // Name, text and dialog kind are joined into one string on both sides, so a single
                // comparison of two lists covers the whole table and a failure prints every step.
                // Without a dialog the kind is written as 0, which no expectation uses.
                vistos << QStringLiteral("%1: %2 %3").arg(QLatin1String(c.nome), texto).arg(d ? int(d->type) : 0);
                esperados << QStringLiteral("%1: %2 %3").arg(QLatin1String(c.nome), c.mensagem).arg(c.tipo);
                // The account type is picked up right after this refused save. The row held '2'
                // and now reads '02', so the save had already rewritten it for a Bradesco payment
                // before the hyphen in the account stopped it.
                if (QLatin1String(c.nome) == QLatin1String("Bradesco account with a hyphen"))
                    tipoConta = M(m, "TIPO_CONTA")->Value();
            }
            // Digits only: the Bradesco account gets its check digits; the Unibanco rule is met.
            M(m, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(409);
            // Still the same row: with the favoured bank changed from 1 to 409, form '02' on
            // Unibanco stays within the bank and the save succeeds. It also shows that none of the
            // earlier refusals left the form unable to save.
            EXPECT_EQ(Grava(m), QString());
        });
    });
    EXPECT_EQ(vistos, esperados) << vistos.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(tipoConta.toString(), QStringLiteral("02")) << "savings stored with two digits";
    // A long run of refused saves and one accepted save must leave exactly one row. More would
    // mean that a refusal had stored something.
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 203").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Two rules meet here. For a Bradesco payment to a Bradesco account made of digits, the save
// calculates the check digits of agency and account; and with VALIDAR_CNPJ_CPF switched on, the
// favoured party's tax number must be valid.
TEST_F(ModalidadeTituloPagar, ABradescoAccountOfDigitsGetsItsCheckDigitsAndTheFavouredTaxNumberIsChecked) {
    Titulo(204, QStringLiteral("2024-03-20"));
    // The tax number check depends on this installation setting, so it is switched on and
    // committed before the form opens.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET VALIDAR_CNPJ_CPF = 1"));
    conexao->commit();
    QStringList mensagens;
    QString digitoAgencia, digitoConta;
    Edita(204, [&](TF_Titulo_Pagar_Detalhe& e) {
        NaModalidade(e, true, [&](Modalidade& m) {
            M(m, "CODIGO_BANCO_MODALIDADE")->SetAsInteger(237);
            M(m, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("31"));
            M(m, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(237);
            M(m, "CODIGO_AGENCIA_FORNECEDOR")->SetAsString(QStringLiteral("1234"));
            M(m, "CONTA_CORRENTE_FORNECEDOR")->SetAsString(QStringLiteral("123456"));
            M(m, "RAZAO_SOCIAL_FAVORECIDO")->SetAsString(QStringLiteral("ACME"));
            M(m, "TIPO_PESSOA_FAVORECIDO")->SetAsString(QStringLiteral("J"));
            // First a CNPJ whose last check digit is wrong, ending in 80, then the same number
            // ending in 81. The difference of one digit keeps every other condition equal, so the
            // refusal can be put down to the check digits.
            M(m, "CNPJ_CPF_FAVORECIDO")->SetAsString(QStringLiteral("11222333000180"));
            mensagens << Grava(m);
            M(m, "CNPJ_CPF_FAVORECIDO")->SetAsString(QStringLiteral("11222333000181"));
            mensagens << Grava(m);
            digitoAgencia = M(m, "DIGITO_AGENCIA_FORNECEDOR")->AsString();
            digitoConta = M(m, "DIGITO_CONTA_FORNECEDOR")->AsString();
        });
    });
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("CNPJ do Favorecido inválido !"), QString()}));
    // The expected digits come from the same library routine, DVModulo11Conta, applied to '1234'
    // and '123456'. The check is therefore about the right digits reaching the right columns; the
    // arithmetic of the routine is not tested here.
    EXPECT_EQ(Coluna("SELECT DIGITO_AGENCIA_FORNECEDOR || '/' || DIGITO_CONTA_FORNECEDOR FROM "
                     "VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 204")
                  .toString(),
              QStringLiteral("%1/%2").arg(DVModulo11Conta(QStringLiteral("1234")), DVModulo11Conta(QStringLiteral("123456"))));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// A typed-line value equal to one of the title's, one for favoured bank 33 and one of 0 are saved.
TEST_F(ModalidadeTituloPagar, TheTypedLineValueIsComparedOnlyWhenItCounts) {
    // The title is given a VALOR of 100 explicitly, as the comparison below depends on it. Each
    // case saves 10 as the amount, so the three accepted rows add up to 30 and the limit of the
    // title's value does not interfere.
    Titulo(205, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("VALOR = 100"));
    struct Caso {
        const char* nome;
        double documento;
        int favorecido;
        bool grava;
    };
    // Works out when VALOR_DOCUMENTO matters. 100 equals the title and passes; 99,5 differs and is
    // refused; the same 99,5 passes when the favoured bank is 33; and 0 counts as "no typed line"
    // and passes.
    for (const Caso& c : {Caso{"the title's value", 100, 1, true}, Caso{"another value", 99.5, 1, false},
                          Caso{"favoured bank 33", 99.5, 33, true}, Caso{"zero", 0, 1, true}}) {
        SCOPED_TRACE(c.nome);
        // Starts as the opposite of the expectation, so a form that never opened fails in the
        // accepting and in the refusing case alike.
        bool gravou = !c.grava;
        Edita(205, [&](TF_Titulo_Pagar_Detalhe& e) {
            NaModalidade(e, true, [&](Modalidade& m) {
                M(m, "VALOR")->SetAsFloat(10);
                M(m, "CODIGO_BANCO_MODALIDADE")->SetAsInteger(104);
                M(m, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(c.favorecido);
                M(m, "VALOR_DOCUMENTO")->SetAsFloat(c.documento);
                gravou = Grava(m).isEmpty();
            });
        });
        EXPECT_EQ(gravou, c.grava);
        lista.reset();
    }
    // Three of the four cases are accepted, hence three rows. The count confirms that an empty
    // message really went with a stored row, and that the refused one stored nothing.
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 205").toInt(), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The tab depends on the paying bank, and for bank 237 also on its layout: CNAB 240 gives
// TabBradescoCNAB240, while CNAB 400 or no layout gives TabBradesco. Bank 104 has no tab, and the
// form still opens. Bank 41 takes its forms of payment from a table, so it is the case where the
// lookup query gets opened.
TEST_F(ModalidadeTituloPagar, TheBankTabFollowsThePayingBankAndItsLayout) {
    Titulo(206, QStringLiteral("2024-03-20"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, "
                       "DESCRICAO_MODALIDADE) VALUES (41, '45', 'Transferências via PIX')"));
    Linha(1, 206, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237"));
    Linha(2, 206, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 41"));
    Linha(3, 206, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 104"));
    Linha(4, 206, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 399"));
    // The tab list holds every bank tab expected to be visible, so an extra tab fails as well as a
    // missing one. The layout column concerns bank 237 even in the cases that look at another
    // bank.
    struct Caso {
        int id;
        const char* leiaute;  // of bank 237
        QStringList abas;
        bool listas;  // the lookup lists opened
    };
    for (const Caso& c : {Caso{1, "CNAB 240", {QStringLiteral("TabBradescoCNAB240")}, false},
                          Caso{1, "CNAB 400", {QStringLiteral("TabBradesco")}, false},
                          Caso{1, nullptr, {QStringLiteral("TabBradesco")}, false},
                          Caso{2, "CNAB 240", {QStringLiteral("tabBanrisul")}, true},
                          Caso{3, "CNAB 240", {}, false}, Caso{4, "CNAB 240", {QStringLiteral("TabHSBC")}, false}}) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.leiaute ? c.leiaute : "no layout");
        // The layout is switched in the table before the form opens. NULL has to be written
        // without quotes, which is why the quotes are added together with the value.
        Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = %1 WHERE CODIGO_BANCO = 237")
                .arg(c.leiaute ? QStringLiteral("'%1'").arg(QLatin1String(c.leiaute)) : QStringLiteral("NULL")));
        conexao->commit();
        QStringList abas;
        bool listas = !c.listas;
        Edita(206, [&](TF_Titulo_Pagar_Detalhe& e) {
            ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), c.id));
            // The form object is shared between the rounds and its query could still be open from
            // an earlier one. Closing it first makes Active() afterwards say whether this
            // particular showing opened the list.
            F_Titulo_Pagar_Detalhe_Modalidade->Q_ModalidadePagFor.Close();
            NaModalidade(e, false, [&](Modalidade& m) {
                abas = Visiveis(m);
                listas = m.Q_ModalidadePagFor.Active();
                // The layout becomes part of the file name, with blanks turned into underscores,
                // because three cases use the same row id and would otherwise overwrite one
                // picture.
                Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_%1_%2").arg(c.id).arg(QLatin1String(c.leiaute ? c.leiaute : "sem")).replace(QLatin1Char(' '), QLatin1Char('_')));
            });
        });
        EXPECT_EQ(abas, c.abas);
        EXPECT_EQ(listas, c.listas);
        lista.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Two independent effects of opening a stored row. A PIX by key does not need bank, account or QR
// code, so these are emptied as soon as the form shows the row; the key stays. When the title
// names a favoured party of its own, the favoured fields are locked and the supplier can no longer
// be updated from here.
TEST_F(ModalidadeTituloPagar, PixByKeyInChangeModeClearsTheAccountAndAFavouredPartyLocksItsFields) {
    Titulo(207, QStringLiteral("2024-03-20"));
    Titulo(208, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("CODIGO_FAVORECIDO = 41"));
    // The row is stored in a state that mixes account, QR code and key. Opening it must sort this
    // out without any action by the user: the handler just reads the columns.
    Linha(1, 207, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '45', CODIGO_BANCO_FORNECEDOR = 1, "
                                     "CONTA_CORRENTE_FORNECEDOR = '555', PIX_QRCODE = 'QR', CHAVE_PIX = 'a@b.c'"));
    Linha(2, 208, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 41"));
    QVariant banco, conta, qr, chave;
    bool atualiza = false;
    Edita(207, [&](TF_Titulo_Pagar_Detalhe& e) {
        NaModalidade(e, false, [&](Modalidade& m) {
            banco = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
            conta = M(m, "CONTA_CORRENTE_FORNECEDOR")->Value();
            qr = M(m, "PIX_QRCODE")->Value();
            chave = M(m, "CHAVE_PIX")->Value();
            atualiza = m.B_AtualizaCadForn->Enabled();
        });
    });
    // These three have to be really null, not merely blank, so isNull is checked directly here
    // instead of using the more tolerant helper.
    EXPECT_TRUE(banco.isNull());
    EXPECT_TRUE(conta.isNull());
    EXPECT_TRUE(qr.isNull());
    EXPECT_EQ(chave.toString(), QStringLiteral("a@b.c")) << "the key stays for a PIX by key";
    EXPECT_TRUE(atualiza);
    lista.reset();
    // Collects the names of controls that stayed open, so that a failing comparison with the empty
    // list says which ones they are.
    QStringList abertos;
    Edita(208, [&](TF_Titulo_Pagar_Detalhe& e) {
        NaModalidade(e, false, [&](Modalidade& m) {
            // The same flag was true for title 207, whose favoured party is the supplier itself.
            // Here the title carries CODIGO_FAVORECIDO 41, and writing that party's data into the
            // supplier's record must not be offered.
            atualiza = m.B_AtualizaCadForn->Enabled();
            for (const char* nome : {"edtBanrisulFavorecido", "edtCnpjFavorecidoBanrisul", "edtBanrisulBancoFornecedor",
                                     "edtContaBB", "DBEdit19"}) {
                auto* c = m.findChild<ui::DBEdit*>(QLatin1String(nome));
                if (c && !c->ReadOnly()) abertos << QLatin1String(nome);
            }
            auto* pessoa = m.findChild<ui::DBRadioGroup*>(QStringLiteral("rgTipoPessoaItau"));
            if (pessoa && !pessoa->ReadOnly()) abertos << QStringLiteral("rgTipoPessoaItau");
            auto* b = m.findChild<ui::SpeedButton*>(QStringLiteral("btnBanrisulBancoFornecedor"));
            if (b && b->Enabled()) abertos << QStringLiteral("btnBanrisulBancoFornecedor");
            Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_favorecido"));
        });
    });
    EXPECT_FALSE(atualiza);
    EXPECT_EQ(abertos, QStringList());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Checks made on saving a Banrisul row that uses the PIX clearing chamber. The form of payment has
// to be '45', a key type has to be chosen, and the key itself is required unless the type is the
// one for bank data.
TEST_F(ModalidadeTituloPagar, BanrisulPixSaveChecks) {
    Titulo(209, QStringLiteral("2024-03-20"));
    Linha(1, 209, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 41"));
    const QString pix = QStringLiteral("\"Transferências via PIX\"");
    // Radio choices are given by position, with -1 for "leave as it is". The two captions under
    // test, chamber and key type, can thus be left out independently.
    struct Caso {
        const char* nome;
        const char* forma;
        int camara;  // clearing-chamber item, -1 none
        int tipo;    // key-type item, -1 none
        const char* chave;
        QString mensagem;
    };
    // The cases go one condition further each time. The key of two blanks counts as empty. In the
    // last case key type item 4 needs no key, so the row is accepted although CHAVE_PIX is empty.
    const Caso casos[] = {
        {"PIX chamber with 01", "01", 2, -1, "", QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = ") + pix},
        {"45 without key type", "45", 2, -1, "",
         QStringLiteral("Atenção: para Forma de Lançamento = ") + pix +
             QStringLiteral(" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique")},
        {"e-mail key empty", "45", 2, 1, "  ",
         QStringLiteral("Atenção: para Forma de Lançamento = ") + pix +
             QStringLiteral(" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique")},
        {"bank data without key", "45", 2, 4, "", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString texto, titulo;
        bool gravou = false;
        // Each round opens the same stored row again. Refused rounds are cancelled, so they leave
        // the row as inserted and just the last round changes it.
        Edita(209, [&](TF_Titulo_Pagar_Detalhe& e) {
            NaModalidade(e, false, [&](Modalidade& m) {
                M(m, "MODALIDADE_PAGAMENTO")->SetAsString(QLatin1String(c.forma));
                M(m, "CHAVE_PIX")->SetAsString(QLatin1String(c.chave));
                // Choosing the chamber may already raise a warning of its own when the form is
                // '01'. Grava forgets earlier messages before it saves, so the text compared below
                // comes from the save.
                if (c.camara >= 0) UserChooseItem(*m.rgpBanrisulCamaraCompensacao, c.camara);
                if (c.tipo >= 0) UserChooseItem(*m.ckb_Banrisul_tipo_chave_pix, c.tipo);
                texto = Grava(m);
                if (const ui::DialogCall* d = dialogs.LastMessage()) titulo = d->caption;
                // Two signs are required for a stored row: no message, and the dataset back in
                // browse state. The first alone would also hold if the button had done nothing.
                gravou = texto.isEmpty() && m.MainTable->State() == data::dsBrowse;
            });
        });
        EXPECT_EQ(texto, c.mensagem);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(titulo, QStringLiteral(".:: Opção Não Disponível ::."));
        }
        EXPECT_EQ(gravou, c.mensagem.isEmpty());
        lista.reset();
    }
    // What the last case left in the table: form '45', chamber '009' for the third chamber item
    // and key type '05' for the fifth key-type item. It ties the positions clicked above to the
    // codes that are stored.
    EXPECT_EQ(Coluna("SELECT MODALIDADE_PAGAMENTO || '/' || CODIGO_COMPENSACAO || '/' || TIPO_CHAVE FROM "
                     "VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 1")
                  .toString(),
              QStringLiteral("45/009/05"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The grid lists the columns of the row's barcode layout with their present values. It is a view
// over the row: it refuses new lines, and values typed in it are carried back to the row by a
// separate call.
TEST_F(ModalidadeTituloPagar, TheBarcodeFieldGridShowsTheLayoutsColumnsAndTakesNoRow) {
    Titulo(210, QStringLiteral("2024-03-20"));
    // Layout 7 has configured fields and layout 8 has none. The second exists to show that a
    // layout without fields leaves the grid's query closed.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                       "VALUES (7, 399, 'BOLETO HSBC', 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                       "VALUES (8, 399, 'SEM CAMPOS', 0)"));
    // Three fields for layout 7. The first two carry 0 in the fourth column and belong to the
    // barcode; the third carries 1, the mark of the typed line, and its CARTEIRA is accordingly
    // missing from the grid expected below.
    for (const char* s : {"INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (1, 7, 399, 0, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 10)",
                          "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (2, 7, 399, 0, 2, 'NOSSO_NUMERO', 'Nosso Número', 20, 11)",
                          "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (3, 7, 399, 1, 1, 'CARTEIRA', 'Carteira', 1, 3)"})
        Sql(QString::fromUtf8(s));
    // The amounts 12.5 and 12 are chosen for their display: the grid shows "12,5" and "12", with a
    // decimal comma and without filling up zeros.
    Linha(1, 210, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 399, ID_TIPO_CODBAR = 7, VALOR_DOCUMENTO = 12.5"));
    Linha(2, 210, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 399, ID_TIPO_CODBAR = 7, VALOR_DOCUMENTO = 12"));
    Linha(3, 210, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 399, ID_TIPO_CODBAR = 8"));
    QMap<int, QStringList> grades;
    QMap<int, bool> abertas;
    bool insere = true;
    for (int id : {1, 2, 3}) {
        Edita(210, [&](TF_Titulo_Pagar_Detalhe& e) {
            ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
            NaModalidade(e, false, [&](Modalidade& m) {
                // The grid is built by calling the form's method directly, so the result does not
                // depend on which sub-tab happens to be shown.
                m.MontaGridCamposBoleto();
                abertas[id] = m.Q_Grid.Active();
                if (!m.Q_Grid.Active()) return;
                for (m.Q_Grid.First(); !m.Q_Grid.Eof(); m.Q_Grid.Next())
                    grades[id] << m.Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString() + QLatin1Char('=') +
                                      m.Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString();
                if (id == 1) {
                    // The refusal arrives as an EAbort, the silent exception of this runtime. It
                    // is caught here so that the state can be examined afterwards; any other
                    // exception would still fail the test.
                    try {
                        m.Q_Grid.Append();
                    } catch (const rtl::EAbort&) {
                    }
                    insere = m.Q_Grid.State() == data::dsInsert;
                    // A value typed in the grid goes into the row's column.
                    m.Q_Grid.First();
                    // One step from the first line reaches the field whose value is changed; the
                    // check on NOSSO_NUMERO further down confirms that it was that one. The
                    // leading zeros of the value must survive the way back into the row.
                    m.Q_Grid.Next();
                    m.Q_Grid.Edit();
                    m.Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("00012345678"));
                    m.Q_Grid.Post();
                    // Posting the grid line alone is not what the check is about: this call
                    // transfers the grid's value to the column of the modality row.
                    m.SetaValorCampoBoleto(false);
                    EXPECT_EQ(M(m, "NOSSO_NUMERO")->AsString(), QStringLiteral("00012345678"));
                    UserSelectTab(*m.PaginasBanco.at(m.TabHSBC), *m.SubAbas.at(QStringLiteral("TabSheet2")));
                    Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_grade"));
                }
            });
        });
        lista.reset();
    }
    EXPECT_FALSE(insere);
    // Sorted before comparing, because the subject is which fields appear and with which values,
    // not the order of the lines. An empty NOSSO_NUMERO appears as a single blank after the equals
    // sign.
    QStringList um = grades[1], dois = grades[2];
    um.sort();
    dois.sort();
    EXPECT_EQ(um, (QStringList{QStringLiteral("NOSSO_NUMERO= "), QStringLiteral("VALOR_DOCUMENTO=12,5")}));
    EXPECT_EQ(dois, (QStringList{QStringLiteral("NOSSO_NUMERO= "), QStringLiteral("VALOR_DOCUMENTO=12")}));
    EXPECT_FALSE(abertas[3]) << "a layout without fields leaves the grid closed";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The form tries to open the barcode reader's port when it is shown. A station without parameters
// stays quiet; one whose port cannot be opened gets a message but the form still works. The second
// case inserts the parameters, so the quiet case has to come first.
TEST_F(ModalidadeTituloPagar, TheReaderOpensFromTheStationsParametersAndABadPortIsTold) {
    Titulo(211, QStringLiteral("2024-03-20"));
    Linha(1, 211, 10);
    struct Caso {
        const char* nome;
        const char* linha;
        QString mensagem;
    };
    for (const Caso& c : {Caso{"no parameters", nullptr, QString()},
                          Caso{"a port that does not exist",
                               "INSERT INTO VELDA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
                               "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                               "CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA-TESTE', 'S', '/dev/corvana-sem-leitor', 4800, 7, "
                               "1, 'Par', 'Nenhum')",
                               QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                              "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!")}}) {
        SCOPED_TRACE(c.nome);
        if (c.linha) {
            Sql(QString::fromUtf8(c.linha));
            conexao->commit();
        }
        bool conectado = true;
        int baud = 0;
        Edita(211, [&](TF_Titulo_Pagar_Detalhe& e) {
            // Cleared after the editor has opened and before the modality form does, so the
            // messages compared at the end are those of the modality form's opening.
            dialogs.ClearCalls();
            NaModalidade(e, false, [&](Modalidade& m) {
                // The baud rate is read although the connection failed: 4800 shows that the
                // settings from the table had been applied before the port was tried.
                conectado = m.ComPortLeitor->Connected();
                baud = m.ComPortLeitor->BaudRate;
            });
        });
        EXPECT_FALSE(conectado);
        // The complete list of texts is compared, so a message told twice fails, and so does an
        // unexpected one in the quiet case.
        EXPECT_EQ(dialogs.Texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        if (c.linha) {
            EXPECT_EQ(baud, 4800) << "the station's settings were applied";
        }
        lista.reset();
    }
}

// Agency '0012' and account '000123' must reach the supplier's record as text with their leading
// zeros. A conversion to a number on the way would turn them into 12 and 123. The digit 'P' checks
// that non-numeric check digits pass too.
TEST_F(ModalidadeTituloPagar, AtualizarFornecedorKeepsTheAgencyAndAccountAsTyped) {
    Titulo(212, QStringLiteral("2024-03-20"));
    Linha(1, 212, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 1, CODIGO_BANCO_FORNECEDOR = 237, "
                                     "CODIGO_AGENCIA_FORNECEDOR = '0012', DIGITO_AGENCIA_FORNECEDOR = '7', "
                                     "CONTA_CORRENTE_FORNECEDOR = '000123', DIGITO_CONTA_FORNECEDOR = 'P'"));
    QString texto;
    Edita(212, [&](TF_Titulo_Pagar_Detalhe& e) {
        NaModalidade(e, false, [&](Modalidade& m) {
            dialogs.ClearCalls();
            // The answer is queued before the click, as the confirmation box appears while the
            // click is being handled and there is no later chance to reply.
            dialogs.Answer(ui::mrYes);
            UserClick(*m.B_AtualizaCadForn);
            texto = dialogs.Texts().join(QLatin1Char('|'));
        });
    });
    // Both boxes are joined with a bar, which checks their order: first the question, then the
    // notice that the data was updated.
    EXPECT_EQ(texto, QStringLiteral("Confirma a atualização dos dados referente\ra banco, agência e conta-corrente no "
                                    "cadastro do fornecedor?|Dados atualizados!"));
    // Stored when the box told so: a later rollback of the session keeps it.
    conexao->rollback();
    // Compares the five bank columns in one string. The separators keep neighbouring values apart,
    // so a digit that slipped from one column into the next would be seen.
    EXPECT_EQ(Coluna("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '-' || DIGITO_AGENCIA || '/' || "
                     "CONTA_CORRENTE_FORNECEDOR || '-' || DIGITO_CONTA_CORRENTE FROM VELDA_MAT.FORNECEDOR "
                     "WHERE CODIGO_FORNECEDOR = 40")
                  .toString(),
              QStringLiteral("237/0012-7/000123-P"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// A title of a closed incoming note opens the form read-only; the next title's opening is writable again.
TEST_F(ModalidadeTituloPagar, AClosedNotesTitleOpensTheFormReadOnly) {
    // The two rounds use the same global forms on purpose. The first opens them locked; the second
    // has to find them usable, which fails if the lock is applied on opening but not lifted again.
    Titulo(213, QStringLiteral("2024-03-20"));
    Linha(1, 213, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 1"));
    for (const bool fechado : {true, false}) {
        SCOPED_TRACE(fechado);
        QList<bool> abertos;
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(213);
        q.Open();
        // The flag is set on the editor object without showing it, and the modality form is then
        // opened directly. The editor's query must be given the title and opened by hand, because
        // the steps that normally do this are bypassed.
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado = fechado;
        F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsInteger(213);
        F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade.Open();
        auto* m = F_Titulo_Pagar_Detalhe_Modalidade;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form&) {
            // Seven controls whose Enabled state is read, plus one account edit below: eight
            // entries in all, which is the length of the list compared after the form closes.
            for (ui::Control* c : QList<ui::Control*>{m->DBEdit2, m->SpeedButton6, m->SpeedButton7, m->B_Novo, m->B_Grava,
                                                      m->B_AtualizaCadForn, m->B_Leitor})
                abertos << c->Enabled();
            auto* conta = m->findChild<ui::DBEdit*>(QStringLiteral("edtContaBB"));
            // An edit can be closed in two ways, disabled or read-only. The account counts as open
            // just when neither applies, so the test does not depend on which way the form uses.
            abertos << (conta->Enabled() && !conta->ReadOnly());
            m->Cancela();
            UserClick(*m->B_Sair);
            return int(ui::mrNone);
        });
        m->AlteraRegistro(&F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade);
        EXPECT_EQ(abertos, QList<bool>(8, !fechado));
        // The editor is a global that outlives this test. Without the reset the next title opened
        // anywhere in the process would look like one of a closed note.
        F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado = false;
        lista.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// "Excl&ui" asks and deletes the modality at once; in the return wizard it is stored inside the wizard's
// transaction, so that reopening the list does not bring it back.
TEST_F(ModalidadeTituloPagar, ARemovedModalityIsStoredAtOnceAlsoForTheWizard) {
    // First the ordinary editor: after the confirmation the row disappears from the list and from
    // the table. Then the same title, with one row left, is opened as the return wizard does it,
    // and the removal has to survive both a reopening of the list and a rollback.
    Titulo(214, QStringLiteral("2024-03-20"));
    Linha(1, 214, 10);
    Linha(2, 214, 20);
    QString pergunta;
    int listadas = -1;
    Edita(214, [&](TF_Titulo_Pagar_Detalhe& e) {
        // Standing on row 1 matters because the delete button acts on the query's current row; the
        // count and the lookup by id afterwards show that row 2 was spared.
        ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 1));
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        UserClick(*e.SpeedButton3);
        pergunta = dialogs.Texts().join(QLatin1Char('|'));
        listadas = e.Q_Titulo_Modalidade.RecordCount();
    });
    EXPECT_EQ(pergunta, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(listadas, 1);
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 1").toInt(), 0);
    lista.reset();

    // Edita is not used for the second part because utiliza_devolucao has to be set on the list
    // before the editor opens. The steps are otherwise the same ones, written out.
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    data::Query& q = lista->Q_TituloPagar;
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
    q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(214);
    q.Open();
    lista->utiliza_devolucao = 1;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    // The wizard opens no transaction around the title.
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        UserSelectTab(*e.PageControl1, *e.TabSheet4);
        UserClick(*e.SpeedButton3);
        // Reopens the query from the table. A row that had been removed from the loaded data but
        // not from the database would return at this point and make the count 1.
        e.AbreModalidades();
        listadas = e.Q_Titulo_Modalidade.RecordCount();
        e.Cancela();
        UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
    EXPECT_EQ(listadas, 0) << "reopened, the list does not bring it back";
    // No transaction may be left open by the removal; a pending one would let a later rollback by
    // somebody else on this connection restore the row.
    EXPECT_FALSE(conexao->inTransaction()) << "the deletion stood on its own: nothing is left pending";
    EXPECT_EQ(
        Coluna("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 214")
            .toInt(),
        0);
    // The rollback repeats the proof by force: had the deletion not been committed, the count that
    // follows would find the row again.
    conexao->rollback();
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 214").toInt(), 0);
}

namespace {
// The visible sub-tabs of the shown bank tab.
QStringList SubAbasVisiveis(TF_Titulo_Pagar_Detalhe_Modalidade& m) {
    // Lists the visible inner pages of whichever bank tab is active. PaginasBanco maps a bank tab
    // to its page control; a form without an active bank tab, or a tab without an entry in the
    // map, gives an empty list rather than an error.
    QStringList r;
    ui::TabSheet* aba = m.PageControl1->ActivePage();
    if (!aba || !m.PaginasBanco.count(aba)) return r;
    ui::PageControl* p = m.PaginasBanco.at(aba);
    for (int i = 0; i < p->PageCount(); ++i)
        if (p->Pages(i)->TabVisible()) r << p->Pages(i)->Name();
    return r;
}
// A panel that does not exist reads the same as a hidden one. An expected "false" therefore says
// that the user sees no such panel; it does not prove that the form has one.
bool PainelVisivel(TF_Titulo_Pagar_Detalhe_Modalidade& m, const QString& nome) {
    auto* p = m.findChild<ui::Panel*>(nome);
    return p && p->Visible();
}
}  // namespace

// For a stored row the form of payment decides which inner pages and which favoured-party panels
// the bank's tab shows, and sometimes rewrites the purpose. The row is stored with FINALIDADE_DOC
// '20', so any other value after opening is the form's doing.
TEST_F(ModalidadeTituloPagar, EachBankShowsTheSubTabAndFavouredPanelsOfItsFormaDeLancamento) {
    // Deletes the five codes before inserting them, so the test starts from known layouts whether
    // or not the base data already holds one of these banks.
    for (const char* s : {"DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO IN (1, 33, 341, 356, 745)",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (33, 'SANTANDER', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (341, 'ITAU', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (356, 'REAL', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (745, 'CITIBANK', 'CNAB 240', 'c:\\pagfor')"})
        Sql(QString::fromUtf8(s));
    Titulo(230, QStringLiteral("2024-03-20"));
    // The suffix is the bank's part in the control names: "pnlFavorecido" plus "BB" is the party's
    // panel, "pnlDadosFavorecido" plus "BB" the one with the account. Most banks follow this
    // pattern, which lets one table serve them.
    struct Caso {
        int banco;
        const char* codigo;
        int fgts;
        QStringList subAbas;
        const char* sufixo;
        bool favorecido;
        bool conta;
        const char* finalidade;  // FINALIDADE_DOC after the show ("20" as stored)
    };
    // Compare the two "11" rows of bank 1: without FGTS only the bank-slip page shows and the
    // purpose becomes '98'; with FGTS the tax page joins it and '20' stays. Bradesco's '45'
    // changes the purpose to '01', the first PIX payment type.
    const QList<Caso> casos{
        {1, "01", 0, {"TabCreditoCCBB"}, "BB", true, true, "20"},
        {1, "31", 0, {"TabDupBancariaBB"}, "BB", true, true, "20"},
        {1, "11", 0, {"TabDupBancariaBB"}, "BB", true, false, "98"},
        {1, "11", 1, {"TabDupBancariaBB", "TabTributoBB"}, "BB", true, false, "20"},
        {1, "16", 0, {"TabTributoBB"}, "BB", false, false, "20"},
        {33, "03", 0, {"TabCreditoCCSantander"}, "Santander", true, true, "20"},
        {33, "11", 0, {"TabContasTributosComCodigoBarrasSantander"}, "Santander", true, true, "98"},
        {33, "25", 0, {"TabIpvaSantander"}, "Santander", false, false, "20"},
        {341, "22", 0, {"TabTributoItau"}, "Itau", true, false, "20"},
        {341, "45", 0, {"TabCreditoCCItau", "tbPIX"}, "Itau", true, true, "20"},
        {356, "16", 0, {"TabTributoReal"}, "Real", false, false, "20"},
        {356, "25", 0, {"TabIpvaReal"}, "Real", false, false, "20"},
        {409, "05", 0, {"TabTributoUnb"}, "Unb", true, false, "20"},
        {745, "081", 0, {"TabDupBancariaCtb"}, "Ctb", true, true, "20"},
        {237, "25", 0, {"TabIpvaBradeco"}, "Bradesco", true, false, "20"},
        {237, "45", 0, {"TabPix"}, "Bradesco", false, false, "01"},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 FGTS %3").arg(c.banco).arg(QLatin1String(c.codigo)).arg(c.fgts).toStdString());
        // The title's previous row is removed in each round, so its query holds just the row under
        // test. The id still grows, which keeps the rows of different rounds apart.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 230"));
        Linha(id, 230, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2', PAGAMENTO_FGTS = %3, "
                             "FINALIDADE_DOC = '20', DESCRICAO_MODALIDADE = NULL")
                  .arg(c.banco)
                  .arg(QLatin1String(c.codigo))
                  .arg(c.fgts));
        QStringList subAbas;
        bool favorecido = false, conta = false;
        QString finalidade;
        Edita(230, [&](TF_Titulo_Pagar_Detalhe& e) {
            ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
            NaModalidade(e, false, [&](Modalidade& m) {
                subAbas = SubAbasVisiveis(m);
                favorecido = PainelVisivel(m, QStringLiteral("pnlFavorecido") + QLatin1String(c.sufixo));
                conta = PainelVisivel(m, QStringLiteral("pnlDadosFavorecido") + QLatin1String(c.sufixo));
                finalidade = M(m, "FINALIDADE_DOC")->AsString();
                if (id <= 2 || c.banco == 341)
                    Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_forma_%1_%2").arg(c.banco).arg(QLatin1String(c.codigo)));
            });
        });
        lista.reset();
        EXPECT_EQ(subAbas, c.subAbas);
        EXPECT_EQ(favorecido, c.favorecido);
        EXPECT_EQ(conta, c.conta);
        EXPECT_EQ(finalidade, QLatin1String(c.finalidade));
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Walks through the sixteen items of the Banco do Brasil list on one stored row. Each choice must
// store its code, and some also propose or clear columns. The effects are sampled right after the
// item that causes them, as later items would overwrite them.
TEST_F(ModalidadeTituloPagar, TheBancoDoBrasilListGivesItsCodesAndDefaults) {
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')"));
    Titulo(231, QStringLiteral("2024-03-20"));
    // The row begins with a foreign favoured bank, 341, and a full account. That way a proposal,
    // such as bank 1 for the first item, and a clearing, such as that for item 5, can both be told
    // from an untouched value.
    Linha(1, 231, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 1, CODIGO_BANCO_FORNECEDOR = 341, "
                                     "CODIGO_AGENCIA_FORNECEDOR = '0450', CONTA_CORRENTE_FORNECEDOR = '99887', "
                                     "DIGITO_CONTA_FORNECEDOR = 'X', FINALIDADE_DOC = '20'"));
    // The codes in the order of the list's items, not in numeric order. An item moved or inserted
    // in the form's list shifts everything behind it, so this list has to follow.
    const QStringList esperados{"01", "02", "03", "04", "05", "10", "30", "31",
                                "11", "16", "17", "18", "21", "22", "23", "24"};
    QStringList codigos;
    QVariant bancoItem0, contaItem1, finalidadeItem3, bancoItem5, agenciaItem5, contaItem5, receita;
    Edita(231, [&](TF_Titulo_Pagar_Detalhe& e) {
        NaModalidade(e, false, [&](Modalidade& m) {
            for (int i = 0; i < 16; ++i) {
                UserSelectItem(*m.dbFormaLancamento, i);
                codigos << M(m, "MODALIDADE_PAGAMENTO")->AsString();
                // Item 0 is a credit within the bank itself, so the favoured bank turns from 341
                // into 1. Item 1 empties the account, item 3 sets purpose '30', and item 5 clears
                // bank, agency and account together.
                if (i == 0) bancoItem0 = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
                if (i == 1) contaItem1 = M(m, "CONTA_CORRENTE_FORNECEDOR")->Value();
                if (i == 3) finalidadeItem3 = M(m, "FINALIDADE_DOC")->Value();
                if (i == 5) {
                    bancoItem5 = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
                    agenciaItem5 = M(m, "CODIGO_AGENCIA_FORNECEDOR")->Value();
                    contaItem5 = M(m, "CONTA_CORRENTE_FORNECEDOR")->Value();
                }
                // Item 11 is the DARF Simples. On a stored row it must not fill the revenue code;
                // the next test shows the same item on a new row, where it does.
                if (i == 11) receita = M(m, "CODIGO_RECEITA_TRIBUTO")->Value();
            }
        });
    });
    lista.reset();
    EXPECT_EQ(codigos, esperados);
    EXPECT_EQ(bancoItem0.toInt(), 1);
    EXPECT_TRUE(contaItem1.isNull() || contaItem1.toString().isEmpty());
    EXPECT_EQ(finalidadeItem3.toString(), QStringLiteral("30"));
    EXPECT_TRUE(bancoItem5.isNull());
    EXPECT_TRUE(agenciaItem5.isNull());
    EXPECT_TRUE(contaItem5.isNull());
    EXPECT_TRUE(receita.isNull() || receita.toString().isEmpty()) << "the DARF Simples revenue code is for a new row";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// On a new Banco do Brasil row the DARF Simples brings its defaults: revenue code 6106, gross
// revenue 0 and purpose '98'. The favoured party's name is filled when the chosen form shows the
// party's panel, taken from the title's own favoured party or, without one, from the supplier.
TEST_F(ModalidadeTituloPagar, ANewBancoDoBrasilRowTakesTheTaxDefaultsAndTheFavouredParty) {
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')"));
    Titulo(232, QStringLiteral("2024-03-20"));
    Titulo(233, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("CODIGO_FAVORECIDO = 41"));
    conexao->commit();
    // Title 232 has no favoured party and falls back on its supplier; title 233 names party 41,
    // whose name has to win.
    struct Caso {
        int titulo;
        const char* favorecido;
    };
    for (const Caso& c : {Caso{232, "ACME FERRAGENS LTDA"}, Caso{233, "BETA TRANSPORTES"}}) {
        SCOPED_TRACE(c.titulo);
        QVariant receita, bruta, finalidade, nomeNoTributo, nomeNoCredito;
        Edita(c.titulo, [&](TF_Titulo_Pagar_Detalhe& e) {
            NaModalidade(e, true, [&](Modalidade& m) {
                // The paying bank as its lookup sets it.
                M(m, "CODIGO_BANCO_MODALIDADE")->SetValue(1);
                m.MostraTabBanco();
                // The tax item is chosen before the credit item. This order shows the name empty
                // first and filled afterwards; the other way round would test whether the tax item
                // clears a name already there.
                UserSelectItem(*m.dbFormaLancamento, 11);  // "Tributo - DARF Simples"
                receita = M(m, "CODIGO_RECEITA_TRIBUTO")->Value();
                bruta = M(m, "VALOR_RECEITA_BRUTA_ACUMULADA")->Value();
                finalidade = M(m, "FINALIDADE_DOC")->Value();
                nomeNoTributo = M(m, "RAZAO_SOCIAL_FAVORECIDO")->Value();
                UserSelectItem(*m.dbFormaLancamento, 0);  // "Crédito em Conta Corrente"
                nomeNoCredito = M(m, "RAZAO_SOCIAL_FAVORECIDO")->Value();
                if (c.titulo == 233) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_forma_nova_BB"));
            });
        });
        lista.reset();
        EXPECT_EQ(receita.toString(), QStringLiteral("6106"));
        EXPECT_EQ(bruta.toDouble(), 0.0);
        // Needed next to the comparison with 0.0, because a null would convert to zero as well.
        // The default has to be a stored zero.
        EXPECT_FALSE(bruta.isNull());
        EXPECT_EQ(finalidade.toString(), QStringLiteral("98"));
        EXPECT_TRUE(nomeNoTributo.isNull() || nomeNoTributo.toString().isEmpty()) << "no favoured panel on the tax sub-tab";
        EXPECT_EQ(nomeNoCredito.toString(), QLatin1String(c.favorecido));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// HSBC reuses two general pages for its forms of payment and renames the page after the form.
// Which account edits can be written to differs too: '02' opens the agency alone, '05' the account
// alone, '34' neither and '31' both.
TEST_F(ModalidadeTituloPagar, HsbcShowsThePageCaptionAndEditableAccountOfItsForma) {
    Titulo(234, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* codigo;
        const char* pagina;
        const char* texto;
        bool agencia, conta;
    };
    int id = 1;
    for (const Caso& c : {Caso{"02", "TabSheet1", "Crédito Administrativo", true, false},
                          Caso{"05", "TabSheet1", "Crédito em Conta Poupança", false, true},
                          Caso{"34", "TabSheet1", "Arrecadação de Tributos Federeais", false, false},
                          Caso{"31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos", true, true}}) {
        SCOPED_TRACE(c.codigo);
        // Clears the title before each insertion, so the editor's list holds one modality per
        // round.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 234"));
        Linha(id, 234, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 399, MODALIDADE_PAGAMENTO = '%1'").arg(QLatin1String(c.codigo)));
        QString pagina, texto;
        bool agencia = false, conta = false;
        Edita(234, [&](TF_Titulo_Pagar_Detalhe& e) {
            ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
            NaModalidade(e, false, [&](Modalidade& m) {
                // Page name and caption are read from the active page, which checks at once that
                // the right page was brought forward and that it was given the form's text.
                ui::TabSheet* p = m.PaginasBanco.at(m.TabHSBC)->ActivePage();
                pagina = p ? p->Name() : QString();
                texto = p ? p->Caption() : QString();
                // Read-only is what separates the cases here, so the two edits are examined with
                // ReadOnly and not with Enabled.
                agencia = !m.findChild<ui::DBEdit*>(QStringLiteral("edtAgenciaHSBC"))->ReadOnly();
                conta = !m.findChild<ui::DBEdit*>(QStringLiteral("edtContaHSBC"))->ReadOnly();
                if (QLatin1String(c.codigo) == QLatin1String("34")) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_forma_399_34"));
            });
        });
        lista.reset();
        EXPECT_EQ(pagina, QLatin1String(c.pagina));
        EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(agencia, c.agencia);
        EXPECT_EQ(conta, c.conta);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// For eight banks, or layouts of a bank, whose forms of payment are fixed in the form, every item
// of the list is chosen in turn and the stored code compared. Bank 237 appears twice, since its
// two layouts use different lists.
TEST_F(ModalidadeTituloPagar, EveryFixedListStoresTheCodeOfTheChosenItem) {
    BancosDasListas();
    Titulo(240, QStringLiteral("2024-03-20"));
    struct Caso {
        int banco;
        const char* leiaute;  // of bank 237
        // A pointer to a member of the form, so the table can name the combo box of each case
        // although no form exists yet when the table is built. It is resolved with m.*c.lista once
        // the form is open.
        ui::DBComboBox* Modalidade::*lista;
        QStringList codigos;
    };
    // The codes follow the item order of each list. In HSBC's list '31' stands twice at the end:
    // the last item is empty, sets nothing, and so the code of the item before it is read again.
    const QList<Caso> casos{
        {237, "CNAB 400", &Modalidade::DBComboBox1, {"01", "02", "03", "05", "07", "08", "31", "30"}},
        // The empty last item sets no code.
        {399, "CNAB 240", &Modalidade::DBComboBox2, {"01", "02", "03", "05", "07", "34", "30", "31", "31"}},
        {356, "CNAB 240", &Modalidade::dbFormaLancamentoReal,
         {"01", "02", "03", "10", "11", "16", "17", "18", "20", "22", "23", "24", "25", "26", "27", "30", "31", "41", "43"}},
        {409, "CNAB 240", &Modalidade::dbFormaLancamentoUnb, {"01", "02", "03", "04", "30", "31", "05", "06", "07"}},
        {745, "CNAB 240", &Modalidade::dbFormaLancamentoCtb, {"071", "072", "073", "081", "083"}},
        {341, "CNAB 240", &Modalidade::dbFormaLancamentoItau,
         {"01", "02", "03", "05", "06", "07", "10", "13", "16", "17", "18", "19",
          "22", "25", "27", "28", "30", "31", "41", "43", "60", "45", "47"}},
        {33, "CNAB 240", &Modalidade::dbFormaLancamentoSantander,
         {"01", "03", "05", "10", "11", "16", "17", "18", "20", "22", "23", "24", "25", "26", "27", "30", "31", "35"}},
        {237, "CNAB 240", &Modalidade::DBCBFormaLancamentoBradesco,
         {"99", "04", "02", "01", "05", "50", "71", "72", "03", "40", "73", "70", "30", "10", "20", "11", "31",
          "47", "45", "43", "41", "44", "16", "18", "21", "27", "23", "22", "24", "17", "19", "25", "26"}},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        // The layout applies to bank 237 alone but is written in every round; cases of other banks
        // are unaffected by it. The Linha call after it commits the change.
        Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = 237")
                .arg(QLatin1String(c.leiaute)));
        // The favoured bank is Santander's own: its credit item has nothing to tell.
        Linha(id, 240, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, CODIGO_BANCO_FORNECEDOR = 33").arg(c.banco));
        QStringList codigos, descricoes;
        bool visivel = false;
        NaLinha(240, id, [&](Modalidade& m) {
            ui::DBComboBox& l = *(m.*c.lista);
            // The list and the control it sits on both have to be visible, as a visible combo box
            // on a hidden page would still be out of the user's reach.
            visivel = l.Visible() && l.Parent()->Visible();
            // The loop runs over the items the form really has, not over the expected codes. A
            // surplus item thus makes the list of codes longer and fails the comparison.
            for (int i = 0; i < l.Items().size(); ++i) {
                UserSelectItem(l, i);
                codigos << M(m, "MODALIDADE_PAGAMENTO")->AsString();
                descricoes << M(m, "DESCRICAO_MODALIDADE")->AsString();
            }
        });
        EXPECT_TRUE(visivel);
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(descricoes.size(), c.codigos.size());
        ++id;
    }
    // Covers all the banks at once: going through the lists may not raise a single message.
    // Dialogs that accompany particular choices have tests of their own.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Choosing a form on the Bradesco CNAB 240 list switches the inner page, and for PIX hides the
// others. It also decides about the GPS payment code: of the cases here just the DARF keeps it.
TEST_F(ModalidadeTituloPagar, BradescoCnab240FormasShowTheirSubTabAndPixHidesTheOthers) {
    Sql(QStringLiteral("INSERT INTO VELDA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, "
                       "DESCRICAO) VALUES (7, '2100', 'Empresas em Geral - CNPJ')"));
    Titulo(241, QStringLiteral("2024-03-20"));
    Linha(1, 241, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, ID_PARAMETRO_PAGAMENTO_INSS = 7, "
                                     "FINALIDADE_DOC = '20'"));
    // The items are named by their text, and the code is what has to be stored for it. The GPS
    // flag asks whether the payment code is still filled after the choice; the row starts with
    // parameter 7, code 2100.
    struct Caso {
        const char* texto;
        const char* codigo;
        QStringList subAbas;
        bool gps;  // the GPS code stays
    };
    const QList<Caso> casos{{"Tributo - IPVA", "25", {"TabIpvaBradeco"}, false},
                            {"Tributo - DPVAT", "27", {"TabIpvaBradeco"}, false},
                            {"Cadastro de favorecidos", "99", {}, false},
                            {"Tributo - DARF Normal", "16", {"TabTributoBradesco"}, true},
                            {"Pix Transferência", "45", {"TabPix"}, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QString codigo;
        QStringList subAbas;
        bool gps = false;
        NaLinha(241, 1, [&](Modalidade& m) {
            // The position is looked up by text, so this test does not break when items are added
            // to the list. A text that is not found ends the handler before a wrong item could be
            // chosen.
            const int i = m.DBCBFormaLancamentoBradesco->Items().indexOf(QString::fromUtf8(c.texto));
            ASSERT_GE(i, 0);
            UserSelectItem(*m.DBCBFormaLancamentoBradesco, i);
            codigo = M(m, "MODALIDADE_PAGAMENTO")->AsString();
            subAbas.clear();
            ui::PageControl* p = m.PaginasBanco.at(m.TabBradescoCNAB240);
            for (int k = 0; k < p->PageCount(); ++k)
                if (p->Pages(k)->TabVisible()) subAbas << p->Pages(k)->Name();
            gps = !M(m, "CODIGO_PARAMETRO_PAG_INSS")->IsNull();
            // PIX has extra checks: its page comes forward, and the group for the payment type
            // sits on it. The row was stored with purpose '20' and must now hold '01', so that the
            // first item of the group is the selected one.
            if (QLatin1String(c.codigo) == QLatin1String("45")) {
                EXPECT_EQ(p->ActivePage()->Name(), QStringLiteral("TabPix"));
                // The PIX payment type: its first item, bound to the row's purpose.
                ui::DBRadioGroup* tipo = m.rgpBradescoTipoPagamentoPix;
                EXPECT_EQ(tipo->Parent(), m.SubAbas.at(QStringLiteral("TabPix")));
                EXPECT_EQ(tipo->Values().value(0), QStringLiteral("01"));
                EXPECT_EQ(M(m, "FINALIDADE_DOC")->AsString(), QStringLiteral("01"));
                EXPECT_EQ(tipo->ItemIndex(), 0);
                Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_lista_237_45"));
            }
        });
        EXPECT_EQ(codigo, QLatin1String(c.codigo));
        // For the registration of favoured parties, code '99', the inner pages are left out of the
        // comparison; the stored code and the GPS flag are still checked.
        if (QLatin1String(c.codigo) != QLatin1String("99")) {
            EXPECT_EQ(subAbas, c.subAbas);
        }
        EXPECT_EQ(gps, c.gps);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Choosing PIX transfer on a stored Itaú row copies the supplier's key type and key into it and
// empties bank, agency, account and QR code. The purpose becomes '20'. Changing on to PIX by QR
// code then drops the key again.
TEST_F(ModalidadeTituloPagar, ItauPixTransferTakesTheSuppliersKeyAndClearsTheAccount) {
    BancosDasListas();
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'PAGAR@ACME.COM.BR' "
                       "WHERE CODIGO_FORNECEDOR = 40"));
    Titulo(242, QStringLiteral("2024-03-20"));
    // The row starts with a complete account and a QR code, the data a transfer by key has no use
    // for. Each of these columns is checked for null after the choice.
    Linha(1, 242, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, CODIGO_BANCO_FORNECEDOR = 341, "
                                     "CODIGO_AGENCIA_FORNECEDOR = '0450', CONTA_CORRENTE_FORNECEDOR = '99887', "
                                     "DIGITO_CONTA_FORNECEDOR = '1', PIX_QRCODE = 'QR'"));
    QVariant tipo, chave, banco, agencia, conta, qr, finalidade, codigo;
    QStringList subAbas;
    NaLinha(242, 1, [&](Modalidade& m) {
        // Positions 21 and 22 are the PIX items, '45' and '47' in the order of the Itaú list. The
        // columns are read before the second choice, since it clears what the first one filled.
        UserSelectItem(*m.dbFormaLancamentoItau, 21);  // "PIX TRANSFERÊNCIA"
        codigo = M(m, "MODALIDADE_PAGAMENTO")->Value();
        tipo = M(m, "TIPO_CHAVE")->Value();
        chave = M(m, "CHAVE_PIX")->Value();
        banco = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
        agencia = M(m, "CODIGO_AGENCIA_FORNECEDOR")->Value();
        conta = M(m, "CONTA_CORRENTE_FORNECEDOR")->Value();
        qr = M(m, "PIX_QRCODE")->Value();
        finalidade = M(m, "FINALIDADE_DOC")->Value();
        ui::PageControl* p = m.PaginasBanco.at(m.TabItau);
        for (int k = 0; k < p->PageCount(); ++k)
            if (p->Pages(k)->TabVisible()) subAbas << p->Pages(k)->Name();
        EXPECT_EQ(p->ActivePage()->Name(), QStringLiteral("tbPIX"));
        Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_lista_341_45"));
        // "PIX QR-CODE" drops the key.
        UserSelectItem(*m.dbFormaLancamentoItau, 22);
        EXPECT_EQ(M(m, "MODALIDADE_PAGAMENTO")->AsString(), QStringLiteral("47"));
        EXPECT_TRUE(M(m, "TIPO_CHAVE")->IsNull());
        EXPECT_TRUE(M(m, "CHAVE_PIX")->IsNull());
    });
    EXPECT_EQ(codigo.toString(), QStringLiteral("45"));
    EXPECT_EQ(tipo.toString(), QStringLiteral("02"));
    EXPECT_EQ(chave.toString(), QStringLiteral("PAGAR@ACME.COM.BR"));
    EXPECT_TRUE(banco.isNull());
    EXPECT_TRUE(agencia.isNull());
    EXPECT_TRUE(conta.isNull());
    EXPECT_TRUE(qr.isNull());
    EXPECT_EQ(finalidade.toString(), QStringLiteral("20"));
    // Opening the stored row would show the credit page next to the PIX page for '45'; here, with
    // the user making the choice in the list, the PIX page must stand alone.
    EXPECT_EQ(subAbas, QStringList{QStringLiteral("tbPIX")}) << "the credit sub-tab stays hidden";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Two warnings of the Santander list. A credit in account needs a Santander account: with favoured
// bank 237 the user is told, and the bank is replaced by 33. And a title with a remark for the
// payment file warns when the chosen form cannot carry it. In both cases the choice stands.
TEST_F(ModalidadeTituloPagar, SantanderCreditNeedsASantanderAccountAndSomeFormasCannotCarryTheRemark) {
    BancosDasListas();
    Titulo(243, QStringLiteral("2024-03-20"));
    Titulo(244, QStringLiteral("2024-03-20"), QString(), 100,
           QStringLiteral("OBSERVACAO_PAGFOR = 'Pagamento Eletrônico'"));
    // The expected texts are a list, so an empty one demands silence. The caption is compared only
    // where one is given, and the favoured bank afterwards is checked in every case.
    struct Caso {
        int titulo;
        int favorecido;
        int item;
        const char* codigo;
        QStringList textos;
        QString legenda;
        int bancoDepois;
    };
    const QString aviso = QStringLiteral(
        "Atenção !\r\rÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!");
    const QString observacao = QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                                              "selecionada não permite o envio.\rPor Favor verificar.");
    // Rows two and four are the quiet counterparts: a favoured bank that is already 33, and a form
    // that is able to carry the remark. They show that the warnings depend on the condition and
    // not on the item alone.
    const QList<Caso> casos{
        {243, 237, 0, "01", {aviso}, QStringLiteral(".:: Somente Transferência Bancária ::."), 33},
        {243, 33, 0, "01", {}, QString(), 33},
        {244, 33, 5, "16", {observacao}, QString(), 33},
        {244, 33, 1, "03", {}, QString(), 33},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.titulo).arg(c.favorecido).arg(c.item).toStdString());
        Linha(id, c.titulo, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 33, CODIGO_BANCO_FORNECEDOR = %1").arg(c.favorecido));
        QStringList textos;
        QString legenda, codigo, compensacao;
        int tipo = -1;
        int banco = 0;
        NaLinha(c.titulo, id, [&](Modalidade& m) {
            // Anything told while the form opened is forgotten here, so the texts read next belong
            // to the choice in the list.
            dialogs.ClearCalls();
            UserSelectItem(*m.dbFormaLancamentoSantander, c.item);
            textos = dialogs.Texts();
            if (const ui::DialogCall* d = dialogs.LastMessage()) {
                legenda = d->caption;
                tipo = d->type;
            }
            codigo = M(m, "MODALIDADE_PAGAMENTO")->AsString();
            banco = M(m, "CODIGO_BANCO_FORNECEDOR")->AsInteger();
            compensacao = M(m, "CODIGO_COMPENSACAO")->AsString();
        });
        EXPECT_EQ(textos, c.textos);
        if (!c.legenda.isEmpty()) {
            EXPECT_EQ(legenda, c.legenda);
        }
        if (QLatin1String(c.codigo) == QLatin1String("16")) {
            EXPECT_EQ(tipo, int(ui::mtWarning));
        }
        EXPECT_EQ(codigo, QLatin1String(c.codigo)) << "the choice stands";
        EXPECT_EQ(banco, c.bancoDepois);
        // The clearing code follows the item: '000' for the credit in account, '700' for the DOC
        // and TED item, and empty for the tax.
        EXPECT_EQ(compensacao, QLatin1String(c.item == 0 ? "000" : c.item == 1 ? "700" : ""));
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// After the credit item has forced the favoured bank to Santander, choosing another form must not
// keep it. The trace is 237, then 33, then 341: the last is the supplier's bank and not the 237
// that was in the row before.
TEST_F(ModalidadeTituloPagar, SantanderOtherFormasRestoreTheSuppliersBank) {
    BancosDasListas();
    // The supplier gets bank 341 so that three different codes are in play. With the 1 from SetUp
    // or with 237 the origin of the final value would be harder to tell.
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET CODIGO_BANCO = 341 WHERE CODIGO_FORNECEDOR = 40"));
    Titulo(245, QStringLiteral("2024-03-20"));
    QVariant antes, depois, nome;
    NaNova(245, 33, [&](Modalidade& m) {
        M(m, "CODIGO_BANCO_FORNECEDOR")->SetValue(237);
        // The credit item shows its warning because 237 is not Santander, and this queued answer
        // closes the box.
        dialogs.Answer(ui::mrOk);
        UserSelectItem(*m.dbFormaLancamentoSantander, 0);  // the box, and 33
        antes = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
        UserSelectItem(*m.dbFormaLancamentoSantander, 1);  // "DOC, TED CIP e TED STR"
        depois = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
        nome = M(m, "BANCO_CREDITO")->Value();
    });
    EXPECT_EQ(antes.toInt(), 33);
    EXPECT_EQ(depois.toInt(), 341) << "the supplier's bank";
    // The bank's name has to follow the code; a restored code with the old name next to it would
    // show two different banks.
    EXPECT_EQ(nome.toString(), QStringLiteral("ITAU"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// On HSBC each form sets the account type and the purpose and decides about the GPS code. It also
// handles the favoured bank: '05' and '30' propose 399 when the row has none, '01' and '34' leave
// 237 alone, and '31' clears a favoured bank that is 399 itself.
TEST_F(ModalidadeTituloPagar, HsbcFormasSetTheAccountKindTheGpsCodeAndTheFavouredBank) {
    Sql(QStringLiteral("INSERT INTO VELDA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, "
                       "DESCRICAO) VALUES (7, '2100', 'Empresas em Geral - CNPJ')"));
    // A supplier without a bank: a row without a favoured bank keeps none until a forma proposes 399.
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 40"));
    Titulo(246, QStringLiteral("2024-03-20"));
    // The favoured bank is kept as SQL text, so that "NULL" can be written into the statement like
    // a number. For the result, the empty string stands for a bank that has been cleared.
    struct Caso {
        int item;
        const char* favorecido;  // CODIGO_BANCO_FORNECEDOR stored
        const char* codigo;
        const char* tipoConta;
        const char* finalidade;
        const char* bancoDepois;  // "" = none
        bool gps;
        bool agencia;  // agency editable
    };
    const QList<Caso> casos{
        {3, "NULL", "05", "2", "", "399", false, false},
        {5, "237", "34", "", "95", "237", true, false},
        {0, "237", "01", "", "", "237", false, true},
        {7, "399", "31", "1", "1", "", false, true},
        {6, "NULL", "30", "1", "1", "399", false, true},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        Linha(id, 246, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 399, CODIGO_BANCO_FORNECEDOR = %1, "
                             "ID_PARAMETRO_PAGAMENTO_INSS = 7")
                  .arg(QLatin1String(c.favorecido)));
        QString codigo, tipoConta, finalidade, banco;
        bool gps = false, agencia = false, digitado = false;
        NaLinha(246, id, [&](Modalidade& m) {
            UserSelectItem(*m.DBComboBox2, c.item);
            codigo = M(m, "MODALIDADE_PAGAMENTO")->AsString();
            tipoConta = M(m, "TIPO_CONTA")->AsString();
            finalidade = M(m, "FINALIDADE_DOC")->AsString();
            banco = M(m, "CODIGO_BANCO_FORNECEDOR")->AsString();
            // The code and its parameter id have to agree: the GPS data counts as kept just when
            // both are filled.
            gps = !M(m, "CODIGO_PARAMETRO_PAG_INSS")->IsNull() && !M(m, "ID_PARAMETRO_PAGAMENTO_INSS")->IsNull();
            agencia = !m.findChild<ui::DBEdit*>(QStringLiteral("edtAgenciaHSBC"))->ReadOnly();
            // Typed keys are discarded.
            const QString descricao = M(m, "DESCRICAO_MODALIDADE")->AsString();
            UserType(*m.DBComboBox2, QStringLiteral("XYZ"));
            // Two ways in which typed letters could get through: into the stored description or
            // merely into the text shown by the list. Either one sets the flag.
            digitado = M(m, "DESCRICAO_MODALIDADE")->AsString() != descricao || m.DBComboBox2->Text().contains(QLatin1String("XYZ"));
            if (c.item == 5) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_lista_399_34"));
        });
        EXPECT_EQ(codigo, QLatin1String(c.codigo));
        EXPECT_EQ(tipoConta, QLatin1String(c.tipoConta));
        EXPECT_EQ(finalidade, QLatin1String(c.finalidade));
        EXPECT_EQ(banco, QLatin1String(c.bancoDepois));
        EXPECT_EQ(gps, c.gps);
        EXPECT_EQ(agencia, c.agencia);
        EXPECT_FALSE(digitado);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Side effects of single items on the Real, Unibanco and old Bradesco lists, collected in one
// test. Stored and new rows behave differently for some of them, so both ways of opening are used.
TEST_F(ModalidadeTituloPagar, RealUnibancoAndOldBradescoItemsSetTheirColumns) {
    BancosDasListas();
    Titulo(247, QStringLiteral("2024-03-20"));
    // Real "Tributo - DPVAT SP" on a stored row.
    Linha(1, 247, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 356, RAZAO_SOCIAL_FAVORECIDO = 'ACME', "
                                     "TIPO_PESSOA_FAVORECIDO = 'J'"));
    QVariant parcela, nome, pessoa;
    NaLinha(247, 1, [&](Modalidade& m) {
        // Item 14 of the Real list is code '27'. On a stored row it sets instalment 5 and removes
        // the favoured party's name and kind, which were stored as 'ACME' and 'J' to make the
        // removal visible.
        UserSelectItem(*m.dbFormaLancamentoReal, 14);
        parcela = M(m, "NUMERO_PARCELA_NOTIFICACAO")->Value();
        nome = M(m, "RAZAO_SOCIAL_FAVORECIDO")->Value();
        pessoa = M(m, "TIPO_PESSOA_FAVORECIDO")->Value();
    });
    EXPECT_EQ(parcela.toInt(), 5);
    EXPECT_TRUE(Nulo(nome));
    EXPECT_TRUE(Nulo(pessoa));

    // Real bills on a new row without FGTS; a new "16" row loses the favoured party.
    QVariant finalidade, nome16, pessoa16, cnpj16;
    NaNova(247, 356, [&](Modalidade& m) {
        M(m, "RAZAO_SOCIAL_FAVORECIDO")->SetValue(QStringLiteral("ACME"));
        M(m, "CNPJ_CPF_FAVORECIDO")->SetValue(QStringLiteral("11222333000181"));
        // Item 4 is code '11' and sets purpose '98' on a new row without FGTS. Item 5, code '16',
        // is chosen in the same form afterwards and empties name, kind and tax number of the
        // favoured party.
        UserSelectItem(*m.dbFormaLancamentoReal, 4);
        finalidade = M(m, "FINALIDADE_DOC")->Value();
        UserSelectItem(*m.dbFormaLancamentoReal, 5);
        nome16 = M(m, "RAZAO_SOCIAL_FAVORECIDO")->Value();
        pessoa16 = M(m, "TIPO_PESSOA_FAVORECIDO")->Value();
        cnpj16 = M(m, "CNPJ_CPF_FAVORECIDO")->Value();
    });
    EXPECT_EQ(finalidade.toString(), QStringLiteral("98"));
    EXPECT_TRUE(Nulo(nome16));
    EXPECT_TRUE(Nulo(pessoa16));
    EXPECT_TRUE(Nulo(cnpj16));

    // Unibanco taxes, in both states.
    Linha(2, 247, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 409, TIPO_CONTRIBUINTE = 2, FINALIDADE_DOC = '2'"));
    QStringList unb;
    NaLinha(247, 2, [&](Modalidade& m) {
        // Items 6 to 8 are the tax codes '05', '06' and '07'. The row was stored with taxpayer
        // type 2 and purpose '2', so the expected "1/6" shows that both are overwritten, also in
        // change mode.
        for (int i : {6, 7, 8}) {
            UserSelectItem(*m.dbFormaLancamentoUnb, i);
            unb << M(m, "TIPO_CONTRIBUINTE")->AsString() + QLatin1Char('/') + M(m, "FINALIDADE_DOC")->AsString();
        }
    });
    NaNova(247, 409, [&](Modalidade& m) {
        // On a new row the same item additionally proposes revenue code 6106. The fourth entry of
        // the list is longer for that reason.
        UserSelectItem(*m.dbFormaLancamentoUnb, 6);
        unb << M(m, "TIPO_CONTRIBUINTE")->AsString() + QLatin1Char('/') + M(m, "FINALIDADE_DOC")->AsString() +
                   QLatin1Char('/') + M(m, "CODIGO_RECEITA_TRIBUTO")->AsString();
    });
    EXPECT_EQ(unb, (QStringList{"1/6", "1/6", "1/6", "1/6/6106"}));

    // Old Bradesco: "TED CIP" on a new row, then "TED STR".
    QVariant campoLivre;
    // The amount starts as "editable" because it should end up read-only for TED CIP, and as "not
    // editable" because TED STR should open it again. The second value also proves that the lock
    // of the first item is lifted.
    bool valorCip = true, valorStr = false;
    QString pagina, legenda;
    // DBComboBox1 belongs to the older Bradesco tab, which appears when the bank's layout is not
    // CNAB 240. The commit is made here because no Linha call follows before the form opens.
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237"));
    conexao->commit();
    NaNova(247, 237, [&](Modalidade& m) {
        ASSERT_TRUE(m.TabBradesco->TabVisible());
        UserSelectItem(*m.DBComboBox1, 4);
        campoLivre = M(m, "CAMPO_LIVRE")->Value();
        valorCip = !m.DBEdit1->ReadOnly();
        ui::TabSheet* p = m.PaginasBanco.at(m.TabBradesco)->ActivePage();
        pagina = p->Name();
        legenda = p->Caption();
        UserSelectItem(*m.DBComboBox1, 5);
        valorStr = !m.DBEdit1->ReadOnly();
    });
    EXPECT_EQ(campoLivre.toString(), QStringLiteral("C"));
    EXPECT_FALSE(valorCip);
    EXPECT_TRUE(valorStr);
    EXPECT_EQ(pagina, QStringLiteral("TabSheet_doc"));
    EXPECT_EQ(legenda, QStringLiteral("TED CIP"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

namespace {
// The codes of the lookup banks as the database lists them.
void CodigosDosBancos(const std::function<void(const QString&)>& sql) {
    // Fills the table of payment forms for the banks that read their list from the database. The
    // statements are run through the function passed in, since this free function has no access to
    // the fixture's Sql. The marker %2 occurs twice and is replaced in both places, which gives
    // each code the text "Forma" plus the code; the choices further down search for that text.
    for (const auto& [banco, codigos] :
         {std::pair{41, QStringList{"01", "03", "05", "10", "11", "18", "30", "41", "45"}},
          std::pair{422, QStringList{"CC", "DOC", "TED", "CHQ", "CAB", "COB"}},
          std::pair{637, QStringList{"01", "03", "16", "17", "30", "44", "45", "47"}},
          std::pair{756, QStringList{"01", "20", "30"}}})
        for (const QString& c : codigos)
            sql(QStringLiteral("INSERT INTO VELDA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, "
                               "DESCRICAO_MODALIDADE) VALUES (%1, '%2', 'Forma %2')")
                    .arg(banco)
                    .arg(c));
}
}  // namespace

// The counterpart of the fixed-list test for banks 41, 422, 637 and 756. For a stored row it
// checks the inner pages, the favoured panel, the clearing code, one characteristic control and a
// caption.
TEST_F(ModalidadeTituloPagar, EachLookupBankShowsTheSubTabAndControlsOfItsCode) {
    for (const char* s : {"INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (422, 'SAFRA', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (637, 'SOFISA', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (756, 'SICOOB', 'CNAB 240', 'c:\\pagfor')"})
        Sql(QString::fromUtf8(s));
    // The codes are inserted after the three missing banks; bank 41 is already there from SetUp.
    // Without them the lookup lists would have nothing to show for the stored code.
    CodigosDosBancos([this](const QString& s) { Sql(s); });
    Titulo(250, QStringLiteral("2024-03-20"));
    // Rows are stored with clearing code '700' and purpose '20'. Any other value expected in the
    // table, for example '018' for Banrisul's '41' or an empty one for Sofisa's '01', is set by
    // the form on opening.
    struct Caso {
        int banco;
        const char* codigo;
        QStringList subAbas;
        bool favorecido;          // the header's favoured panel
        const char* compensacao;  // CODIGO_COMPENSACAO after the show ("700" stored)
        const char* controle;     // a control and whether it is enabled / visible
        bool ligado;
        const char* texto;  // the caption of the shown sub-tab, or of the period label
    };
    // Forms '41' and '10' of Banrisul show the distinction between showing and choosing: on
    // opening, '41' fixes the chamber and disables the group, while '10' leaves the stored '700'
    // and the group enabled.
    const QList<Caso> casos{
        {41, "05", {"tabBanrisulContaCorrente"}, true, "700", "rgpBanrisulCamaraCompensacao", false, nullptr},
        {41, "41", {"tabBanrisulContaCorrente"}, true, "018", "rgpBanrisulCamaraCompensacao", false, nullptr},
        {41, "10", {"tabBanrisulContaCorrente"}, true, "700", "rgpBanrisulCamaraCompensacao", true, nullptr},
        {41, "45", {"tabBanrisulContaCorrente"}, true, "009", "pnlBanrisulPix", true, nullptr},
        {41, "11", {"tabBanrisulContasTributosComCodigoBarras"}, true, "700", nullptr, false, nullptr},
        {41, "18", {"tabBanrisulTributo"}, false, "700", "edtReferenciaTributoBanrisul", false, "Exercício (DDMMAAAA)"},
        {637, "16", {"tabSofisaTributo"}, false, "700", "edtReferenciaTributoSofisa", true, "Exercício (DDMMAAAA)"},
        {637, "17", {"tabSofisaTributo"}, false, "700", "edtCodigoPagamentoSofisa", false, "Exercício (MMAAAA)"},
        {637, "44", {"tabSofisaContaCorrente"}, true, "018", "rgpSofisaCamaraCompensacao", false, nullptr},
        {637, "01", {"tabSofisaContaCorrente"}, true, "", "rgpSofisaCamaraCompensacao", true, nullptr},
        {637, "47", {"tabSofisaPIX"}, true, "700", "edt_Sofisa_chave_pix", false, nullptr},
        {422, "CHQ", {"tabSafraContaCorrente"}, true, "700", "pnlSafraCamaraCompensacao", false, "Cheque Administrativo"},
        {422, "TED", {"tabSafraContaCorrente"}, true, "02", "rgpSafraCamaraCompensacao", false,
         "DOC / TED / Crédito em Conta"},
        {422, "COB", {"tabSafraTitulo"}, true, "700", nullptr, false, "Liquidação de cobrança"},
        {756, "20", {}, true, "700", nullptr, false, nullptr},
        {756, "30", {"TbSDupBancariaSicoob"}, true, "700", nullptr, false, nullptr},
    };
    // The favoured party's panel of each tab's header.
    auto painel = [](int banco) {
        return QString::fromUtf8(banco == 41    ? "PnlBanrisulFavorecido"
                                 : banco == 422 ? "PnlSafraFavorecido"
                                 : banco == 637 ? "pnlSofisaFavorecido"
                                                : "PnlFavorecidoCPF_CNPJSicoob");
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo)).toStdString());
        Linha(id, 250, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2', CODIGO_COMPENSACAO = '700', "
                             "FINALIDADE_DOC = '20'")
                  .arg(c.banco)
                  .arg(QLatin1String(c.codigo)));
        QStringList subAbas;
        bool favorecido = false, ligado = !c.ligado, paginas = true;
        QString compensacao, texto, finalidade, tipoDocumento;
        int tamanho = 0;
        NaLinha(250, id, [&](Modalidade& m) {
            subAbas = SubAbasVisiveis(m);
            ui::PageControl* p = m.PaginasBanco.at(m.PageControl1->ActivePage());
            paginas = p->Visible();
            favorecido = PainelVisivel(m, painel(c.banco));
            compensacao = M(m, "CODIGO_COMPENSACAO")->AsString();
            finalidade = M(m, "FINALIDADE_DOC")->AsString();
            tipoDocumento = M(m, "TIPO_DOCUMENTO")->AsString();
            if (c.controle) {
                // A control counts as on when it is both enabled and visible. One table column can
                // therefore describe a disabled group as well as a hidden panel.
                auto* k = m.findChild<ui::Control*>(QLatin1String(c.controle));
                ligado = k->Enabled() && k->Visible();
            }
            if (c.texto) {
                const QString sufixo = c.banco == 41 ? QStringLiteral("Banrisul") : QStringLiteral("Sofisa");
                // The caption has two sources. On a tax page with a visible period label the label
                // is read, together with the length of its edit; on any other page the page's own
                // caption is. The label's name ends in the bank's suffix, with the Sofisa one used
                // for every bank other than 41.
                if (auto* l = m.findChild<ui::Label*>(QStringLiteral("lblExercicio") + sufixo); l && l->Visible() &&
                                                                                         p->ActivePage()->Name().contains(QLatin1String("Tributo"))) {
                    texto = l->Caption();
                    tamanho = m.findChild<ui::DBEdit*>(QStringLiteral("edtExercicio") + sufixo)->MaxLength();
                } else {
                    texto = p->ActivePage()->Caption();
                }
            }
            if (id % 4 == 1) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_banco_%1_%2").arg(c.banco).arg(QLatin1String(c.codigo)));
        });
        EXPECT_EQ(subAbas, c.subAbas);
        // Without a single visible inner page the page control itself has to disappear. Sicoob's
        // '20' is the case for this.
        EXPECT_EQ(paginas, !c.subAbas.isEmpty());
        EXPECT_EQ(favorecido, c.favorecido);
        EXPECT_EQ(compensacao, QLatin1String(c.compensacao));
        if (c.controle) {
            EXPECT_EQ(ligado, c.ligado) << c.controle;
        }
        if (c.texto) {
            EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        }
        if (QLatin1String(c.texto ? c.texto : "").startsWith(QLatin1String("Exercício"))) {
            // The length allowed in the period edit has to match the format in its label: eight
            // characters for DDMMAAAA, six for MMAAAA.
            EXPECT_EQ(tamanho, QLatin1String(c.texto).contains(QLatin1String("DD")) ? 8 : 6);
        }
        if (c.banco == 637 && QLatin1String(c.codigo) == QLatin1String("47")) {
            EXPECT_EQ(finalidade, QStringLiteral("01")) << "the PIX payment type's first item";
        }
        if (c.banco == 422 && QLatin1String(c.codigo) == QLatin1String("TED")) {
            EXPECT_EQ(tipoDocumento, QStringLiteral("OUT"));
        }
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// What choosing from a lookup list does to a new row. For Banrisul this is about the chamber and
// the PIX key, for Sofisa about the barcode layout when the user goes from one form to another.
TEST_F(ModalidadeTituloPagar, ANewLookupBankRowTakesTheFieldsOfItsFamily) {
    for (const char* s : {"INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (637, 'SOFISA', 'CNAB 240', 'c:\\pagfor')"})
        Sql(QString::fromUtf8(s));
    CodigosDosBancos([this](const QString& s) { Sql(s); });
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '11222333000181' "
                       "WHERE CODIGO_FORNECEDOR = 40"));
    Titulo(251, QStringLiteral("2024-03-20"));
    // Finds the item by the text that CodigosDosBancos stored, because the order of a list read
    // from the database is not the subject. A code that is missing fails with the list's contents
    // in the message.
    auto escolhe = [](ui::DBLookupComboBox& l, const char* codigo) {
        const int i = l.Items().indexOf(QStringLiteral("Forma %1").arg(QLatin1String(codigo)));
        ASSERT_GE(i, 0) << codigo << " " << l.Items().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(UserSelectItem(l, i)) << codigo;
    };
    // Banrisul "45": the PIX chamber, the supplier's key, no favoured account.
    QVariant camara, tipo, chave, banco, conta, descricao;
    NaNova(251, 41, [&](Modalidade& m) {
        // A new row proposes the supplier's bank and account first. The choice of '45' then sets
        // chamber '009' and takes type '03' and key from the supplier, and since the key
        // identifies the receiver, bank and account are emptied.
        escolhe(*m.cmbBanrisulModalidade, "45");
        camara = M(m, "CODIGO_COMPENSACAO")->Value();
        tipo = M(m, "TIPO_CHAVE")->Value();
        chave = M(m, "CHAVE_PIX")->Value();
        banco = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
        conta = M(m, "CONTA_CORRENTE_FORNECEDOR")->Value();
        descricao = M(m, "DESCRICAO_MODALIDADE")->Value();
        Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_banco_nova_41_45"));
    });
    EXPECT_EQ(camara.toString(), QStringLiteral("009"));
    EXPECT_EQ(tipo.toString(), QStringLiteral("03"));
    EXPECT_EQ(chave.toString(), QStringLiteral("11222333000181"));
    EXPECT_TRUE(banco.isNull()) << "the supplier's bank was proposed, the key replaces it";
    EXPECT_TRUE(conta.isNull());
    EXPECT_EQ(descricao.toString(), QStringLiteral("Forma 45"));

    // Banrisul "10" fixes the chamber on TED; "05" keeps the DOC chamber of its show.
    QString dez, cinco;
    bool dezLivre = true, cincoLivre = true;
    // Both choices are made in the same form. '10' moves the chamber to '018' and locks the group;
    // '05' sets it to '700', and the group stays locked.
    NaNova(251, 41, [&](Modalidade& m) {
        escolhe(*m.cmbBanrisulModalidade, "10");
        dez = M(m, "CODIGO_COMPENSACAO")->AsString();
        dezLivre = m.rgpBanrisulCamaraCompensacao->Enabled();
        escolhe(*m.cmbBanrisulModalidade, "05");
        cinco = M(m, "CODIGO_COMPENSACAO")->AsString();
        cincoLivre = m.rgpBanrisulCamaraCompensacao->Enabled();
    });
    EXPECT_EQ(dez, QStringLiteral("018"));
    EXPECT_FALSE(dezLivre);
    EXPECT_EQ(cinco, QStringLiteral("700"));
    EXPECT_FALSE(cincoLivre);

    // Sofisa: back to a credit from a bank slip loses the barcode layout; from another credit keeps it.
    struct Caso {
        const char* antes;
        bool mantem;
    };
    // In both cases the final form is '01'; what differs is where the user came from. Coming from
    // the slip '30', the barcode layout and both labels are emptied. Coming from '03', another
    // credit, they have to stay.
    for (const Caso& c : {Caso{"30", false}, Caso{"03", true}}) {
        SCOPED_TRACE(c.antes);
        QVariant leiaute;
        QString rotuloBanco, rotuloLeiaute, finalidadeAntes;
        NaNova(251, 637, [&](Modalidade& m) {
            escolhe(*m.cmbSofisaModalidade, c.antes);
            finalidadeAntes = M(m, "FINALIDADE_DOC")->AsString();
            // What the favoured bank's default layout put there.
            M(m, "ID_TIPO_CODBAR")->SetValue(5);
            m.findChild<ui::Label*>(QStringLiteral("LblBancoFornSofisa"))->SetCaption(QStringLiteral("BRADESCO"));
            m.findChild<ui::Label*>(QStringLiteral("LblTipoCodigoBarraSofisa"))->SetCaption(QStringLiteral("PADRAO"));
            escolhe(*m.cmbSofisaModalidade, "01");
            leiaute = M(m, "ID_TIPO_CODBAR")->Value();
            rotuloBanco = m.findChild<ui::Label*>(QStringLiteral("LblBancoFornSofisa"))->Caption();
            rotuloLeiaute = m.findChild<ui::Label*>(QStringLiteral("LblTipoCodigoBarraSofisa"))->Caption();
        });
        // Confirms that the first choice really took effect before the second is judged: the slip
        // sets purpose '3' and the other credit '20'.
        EXPECT_EQ(finalidadeAntes, QLatin1String(QLatin1String(c.antes) == QLatin1String("30") ? "3" : "20"));
        EXPECT_EQ(leiaute.isNull(), !c.mantem);
        EXPECT_EQ(rotuloBanco.isEmpty(), !c.mantem);
        EXPECT_EQ(rotuloLeiaute.isEmpty(), !c.mantem);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Choosing the PIX chamber while the form of payment is '01' warns at once, before any save. The
// chamber is not put back; what goes is the key type and the key. The save itself has its own
// check for this combination.
TEST_F(ModalidadeTituloPagar, TheBanrisulPixChamberIsOnlyForPixTransfers) {
    Titulo(252, QStringLiteral("2024-03-20"));
    Linha(1, 252, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 41, MODALIDADE_PAGAMENTO = '01', CODIGO_COMPENSACAO = '018', "
                                     "TIPO_CHAVE = '02', CHAVE_PIX = 'A@B.COM'"));
    QStringList textos;
    QString legenda, camara;
    QVariant tipo, chave;
    NaLinha(252, 1, [&](Modalidade& m) {
        dialogs.ClearCalls();
        UserChooseItem(*m.rgpBanrisulCamaraCompensacao, 2);  // "PIX"
        textos = dialogs.Texts();
        if (const ui::DialogCall* d = dialogs.LastMessage()) legenda = d->caption;
        // The value is read from the radio group, so it is the user's choice as shown, '009', that
        // is compared.
        camara = m.rgpBanrisulCamaraCompensacao->Value();
        tipo = M(m, "TIPO_CHAVE")->Value();
        chave = M(m, "CHAVE_PIX")->Value();
    });
    EXPECT_EQ(textos, QStringList{QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = "
                                                 "\"Transferências via PIX\"")});
    EXPECT_EQ(legenda, QStringLiteral(".:: Opção Não Disponível ::."));
    EXPECT_EQ(camara, QStringLiteral("009")) << "the chamber keeps PIX";
    EXPECT_TRUE(tipo.isNull());
    EXPECT_TRUE(chave.isNull());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// With bar-coded bills on a new Banco do Brasil row the FGTS box adds the tax page. Ticking also
// makes the taxpayer a type 2, whereas unticking just removes the page.
TEST_F(ModalidadeTituloPagar, TickingFgtsOnANewRowSetsTheTaxpayerAndShowsTheTaxSubTab) {
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')"));
    Titulo(253, QStringLiteral("2024-03-20"));
    QStringList semFgts, comFgts, desmarcado;
    QString contribuinte, contribuinteDesmarcado, finalidade;
    NaNova(253, 1, [&](Modalidade& m) {
        UserSelectItem(*m.dbFormaLancamento, 8);  // "Pagamento de Contas e Tributos com Código de Barras"
        semFgts = SubAbasVisiveis(m);
        finalidade = M(m, "FINALIDADE_DOC")->AsString();
        // Type 1 is written before each of the two clicks. After the first it must have become 2;
        // after the second it must still be 1, which shows that the handler tells ticking from
        // unticking.
        M(m, "TIPO_CONTRIBUINTE")->SetValue(1);
        UserClick(*m.ckPagFGTSBB);
        comFgts = SubAbasVisiveis(m);
        contribuinte = M(m, "TIPO_CONTRIBUINTE")->AsString();
        Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_fgts_BB"));
        M(m, "TIPO_CONTRIBUINTE")->SetValue(1);
        UserClick(*m.ckPagFGTSBB);
        desmarcado = SubAbasVisiveis(m);
        contribuinteDesmarcado = M(m, "TIPO_CONTRIBUINTE")->AsString();
    });
    EXPECT_EQ(semFgts, QStringList{QStringLiteral("TabDupBancariaBB")});
    EXPECT_EQ(finalidade, QStringLiteral("98"));
    EXPECT_EQ(comFgts, (QStringList{QStringLiteral("TabDupBancariaBB"), QStringLiteral("TabTributoBB")}));
    EXPECT_EQ(contribuinte, QStringLiteral("2"));
    EXPECT_EQ(desmarcado, QStringList{QStringLiteral("TabDupBancariaBB")});
    EXPECT_EQ(contribuinteDesmarcado, QStringLiteral("1")) << "unticking changes nothing";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The tax page is shared by many codes of a bank, and each code shows its own set of panels and
// its own format for the period. One stored row per case is opened and every known panel is asked
// for its visibility.
TEST_F(ModalidadeTituloPagar, EachTaxCodeShowsItsPanelsAndPeriodLabel) {
    BancosDasListas();
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')"));
    Titulo(254, QStringLiteral("2024-03-20"));
    struct Caso {
        int banco;
        const char* codigo;
        const char* sufixo;
        const char* rotulo;  // the period label
        // Expected panels are listed in the order of the complete list further down, because the
        // result is gathered by walking that list. Another order here would fail although the same
        // panels are shown.
        QStringList paineis;  // the panels shown, by their name before the suffix
    };
    const QList<Caso> casos{
        {1, "16", "BB", "lblExercicioBB", {"pnlDataExercicio", "pnlValorOutrasEntidades"}},
        {1, "18", "BB", "lblExercicioBB", {"pnlDataExercicio", "pnlReceitaTributo", "pnlValorOutrasEntidades"}},
        {1, "21", "BB", "lblExercicioBB", {"pnlDataExercicio", "pnlIeTributo"}},
        {1, "23", "BB", "lblExercicioBB",
         {"pnlDataExercicio", "pnlParcelaTributo", "pnlValorOutrasEntidades", "pnlIeTributo", "pnlDividaAtivaTributo"}},
        {33, "17", "Santander", "lblExercicioSantander",
         {"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo", "pnlNumReferencia"}},
        {356, "16", "Real", "lblExercicio",
         {"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo", "pnlNumReferencia"}},
        {356, "19", "Real", nullptr, {"pnlTipoServicoTributo"}},
        {341, "16", "Itau", "lblExercicioItau",
         {"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo", "pnlNumReferencia", "pnlCodigoPagamento"}},
        {341, "22", "Itau", "lblExercicioItau",
         {"pnlDataExercicio", "pnlParcelaTributo", "pnlIeTributo", "pnlDividaAtivaTributo", "pnlTipoServicoTributo",
          "pnlHonorario"}},
        {237, "17", "Bradesco", "lblExercicioBradesco",
         {"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo"}},
        {409, "07", "Unb", "lblExercicioUnb",
         {"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo", "pnlNumReferencia", "pnlTipoDocumento"}},
    };
    // All the panel names asked for. A panel missing from this list would not be noticed when it
    // shows wrongly.
    const QStringList todos{"pnlDataExercicio", "pnlParcelaTributo", "pnlReceitaTributo", "pnlValorOutrasEntidades",
                            "pnlIeTributo", "pnlDividaAtivaTributo", "pnlTipoServicoTributo", "pnlNumReferencia",
                            "pnlCodigoPagamento", "pnlHonorario", "pnlTipoDocumento", "pnlFGTS"};
    // The period label by bank and code. The formats differ for a reason the user has to respect
    // while typing: day, month and year for the DARF, month and year for the GPS, and year before
    // month for Unibanco's '07'.
    const QMap<QString, QString> rotulos{
        {QStringLiteral("1 16"), QStringLiteral("Exercício (DDMMAAAA)")},
        {QStringLiteral("1 18"), QStringLiteral("Exercício (MMAAAA)")},
        {QStringLiteral("1 21"), QStringLiteral("Exercício (MMAAAA) / N° Parcela")},
        {QStringLiteral("1 23"), QStringLiteral("Exercício (MMAAAA)")},
        {QStringLiteral("33 17"), QStringLiteral("Exercício (\"MMAAAA\")")},
        {QStringLiteral("356 16"), QStringLiteral("Exercício (\"DDMMAAAA\")")},
        {QStringLiteral("341 16"), QStringLiteral("Exercício (DDMMAAAA)")},
        {QStringLiteral("341 22"), QStringLiteral("Exercício (MMAAAA)")},
        {QStringLiteral("237 17"), QStringLiteral("Exercício (MMAAAA)")},
        {QStringLiteral("409 07"), QStringLiteral("Exercício (AAAAMM)")},
    };
    int id = 1;
    for (const Caso& c : casos) {
        const QString chave = QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo));
        SCOPED_TRACE(chave.toStdString());
        Linha(id, 254, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2'")
                               .arg(c.banco)
                               .arg(QLatin1String(c.codigo)));
        QStringList paineis;
        QString rotulo;
        bool referencia = false;
        NaLinha(254, id, [&](Modalidade& m) {
            const QString sufixo = QLatin1String(c.sufixo);
            for (const QString& p : todos) {
                // The control name is normally the panel's name plus the bank's suffix. Two panels
                // are exceptions and are searched without it: the period panel of Real and the
                // payment-code panel of Itaú.
                const QString nome = (p == QLatin1String("pnlDataExercicio") && sufixo == QLatin1String("Real")) ||
                                             (p == QLatin1String("pnlCodigoPagamento") && sufixo == QLatin1String("Itau"))
                                         ? p
                                         : p + sufixo;
                if (PainelVisivel(m, nome)) paineis << p;
            }
            if (c.rotulo) rotulo = m.findChild<ui::Label*>(QLatin1String(c.rotulo))->Caption();
            // Banks without an edit for the reference number leave the flag at false. It is
            // evaluated just for Santander's GPS, where the number must be disabled, and for
            // Real's '16', where it must be open.
            if (auto* r = m.findChild<ui::DBEdit*>(QStringLiteral("edtNumReferencia") + sufixo)) referencia = r->Enabled();
            if (id == 4 || id == 9) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_tributo_%1_%2").arg(c.banco).arg(QLatin1String(c.codigo)));
        });
        EXPECT_EQ(paineis, c.paineis);
        if (c.rotulo) {
            EXPECT_EQ(rotulo, rotulos.value(chave));
        }
        if (c.banco == 33) {
            EXPECT_FALSE(referencia) << "Santander GPS: the reference number is disabled";
        }
        if (c.banco == 356 && QLatin1String(c.codigo) == QLatin1String("16")) {
            EXPECT_TRUE(referencia);
        }
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Santander's pages take their caption from the description stored in the row, and the tax page
// puts a text of its own before it. The title's remark is shown for the credit '01' and hidden for
// '35' and '16'.
TEST_F(ModalidadeTituloPagar, SantanderNamesItsSubTabsAfterTheFormaAndShowsTheRemarkForCredits) {
    BancosDasListas();
    Titulo(255, QStringLiteral("2024-03-20"), QString(), 100,
           QStringLiteral("OBSERVACAO_PAGFOR = 'Pagamento Eletrônico: enviar comprovante'"));
    struct Caso {
        const char* codigo;
        const char* descricao;
        bool observacao;
        const char* legenda;
    };
    int id = 1;
    for (const Caso& c : {Caso{"01", "Crédito em Conta Corrente", true, "Crédito em Conta Corrente"},
                          Caso{"35", "Ordem de Crédito por Teleprocessamento - OCT", false,
                               "Ordem de Crédito por Teleprocessamento - OCT"},
                          Caso{"16", "Tributo - DARF Normal", false,
                               "Tributos e Impostos SEM código de barras - Tributo - DARF Normal"}}) {
        SCOPED_TRACE(c.codigo);
        Linha(id, 255, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 33, CODIGO_BANCO_FORNECEDOR = 33, MODALIDADE_PAGAMENTO = '%1', "
                             "DESCRICAO_MODALIDADE = '%2'")
                  .arg(QLatin1String(c.codigo), QString::fromUtf8(c.descricao)));
        bool observacao = !c.observacao;
        QString legenda, texto;
        NaLinha(255, id, [&](Modalidade& m) {
            // The panel decides whether the user sees the remark; the memo's text is read
            // regardless and compared only in the case where the panel should be visible.
            observacao = m.pnlObservacao->Visible();
            legenda = m.PaginasBanco.at(m.TabSantander)->ActivePage()->Caption();
            texto = m.memObservacao->Text();
            if (c.observacao) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_santander_observacao"));
        });
        EXPECT_EQ(observacao, c.observacao);
        EXPECT_EQ(legenda, QString::fromUtf8(c.legenda));
        if (c.observacao) {
            EXPECT_EQ(texto, QStringLiteral("Pagamento Eletrônico: enviar comprovante"));
        }
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The GPS controls on the HSBC page belong to the federal taxes, '34'. They must be there when
// such a row is opened, disappear when the user changes to a credit and return when he changes
// back.
TEST_F(ModalidadeTituloPagar, HsbcShowsTheGpsControlsOnlyForFederalTaxes) {
    Titulo(256, QStringLiteral("2024-03-20"));
    Linha(1, 256, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 399, MODALIDADE_PAGAMENTO = '34'"));
    bool aoMostrar = false, depois = true, deVolta = false;
    NaLinha(256, 1, [&](Modalidade& m) {
        auto* e = m.findChild<ui::DBEdit*>(QStringLiteral("DBEdit11"));
        aoMostrar = e->Visible();
        UserSelectItem(*m.DBComboBox2, 0);
        depois = e->Visible();
        // Back to the sixth item, '34'. The label is included in this check as well as the edit,
        // since an edit returning without its label would go unnoticed by the first two readings.
        UserSelectItem(*m.DBComboBox2, 5);
        deVolta = e->Visible() && m.findChild<ui::Label*>(QStringLiteral("lblCodigoPagamentoINSS"))->Visible();
    });
    EXPECT_TRUE(aoMostrar);
    EXPECT_FALSE(depois);
    EXPECT_TRUE(deVolta);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Whether the favoured bank and the account can be edited follows from the form of payment: a
// credit within Real or Santander fixes the bank, a transfer elsewhere opens it. A favoured party
// named on the title closes Santander's bank edit even for the transfer '03'.
TEST_F(ModalidadeTituloPagar, TheFavouredBankAndAccountEditsFollowTheForma) {
    BancosDasListas();
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')"));
    Titulo(257, QStringLiteral("2024-03-20"));
    Titulo(258, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("CODIGO_FAVORECIDO = 41"));
    // Either control may be left out with a null name. The control can be an edit, a lookup button
    // or a label, as Enabled is all that is asked of it.
    struct Caso {
        int titulo;
        int banco;
        const char* codigo;
        const char* edtBanco;  // nullptr: not checked
        bool bancoLigado;
        const char* edtConta;
        bool contaLigada;
    };
    const QList<Caso> casos{
        {257, 1, "01", "dbeCodBancoForn", true, "edtAgenciaBB", true},
        {257, 1, "10", "dbeCodBancoForn", false, "edtAgenciaBB", false},
        {257, 1, "02", "dbeCodBancoForn", true, "edtContaBB", false},
        {257, 356, "01", "dbeCodBancoFornReal", false, "edtContaReal", true},
        {257, 356, "02", "psqBancoReal1", true, "edtDigitoContaReal", false},
        {257, 33, "01", "dbeCodBancoFornSantander", false, nullptr, false},
        {257, 33, "03", "psqBancoSantander1", true, nullptr, false},
        {258, 33, "03", "dbeCodBancoFornSantander", false, nullptr, false},
        {257, 341, "10", nullptr, false, "lblAgenciaItau", false},
        {257, 341, "05", nullptr, false, "edtDigitoAgenciaItau", true},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.titulo).arg(c.banco).arg(QLatin1String(c.codigo)).toStdString());
        Linha(id, c.titulo, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2', CODIGO_BANCO_FORNECEDOR = 33")
                  .arg(c.banco)
                  .arg(QLatin1String(c.codigo)));
        // Starting from the negated expectation is harmless where no control is named, because
        // that value is then not compared.
        bool banco = !c.bancoLigado, conta = !c.contaLigada;
        NaLinha(c.titulo, id, [&](Modalidade& m) {
            if (c.edtBanco) banco = m.findChild<ui::Control*>(QLatin1String(c.edtBanco))->Enabled();
            if (c.edtConta) conta = m.findChild<ui::Control*>(QLatin1String(c.edtConta))->Enabled();
        });
        if (c.edtBanco) {
            EXPECT_EQ(banco, c.bancoLigado) << c.edtBanco;
        }
        if (c.edtConta) {
            EXPECT_EQ(conta, c.contaLigada) << c.edtConta;
        }
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Itaú asks for a payer and a drawer besides the favoured party. The payer is filled from company
// 1 and the drawer from the favoured party, here the supplier. Name, kind of person and tax number
// have to come from the same record for each of them.
TEST_F(ModalidadeTituloPagar, ItauTakesTheLocalCompanyAsPayerAndTheFavouredPartyAsDrawer) {
    BancosDasListas();
    // The two records get different tax numbers, so mixing up payer and drawer could not go
    // unnoticed.
    Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET CGC = '11222333000181', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1"));
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET CGC = '44555666000177', TIPO_PESSOA = 'J' WHERE CODIGO_FORNECEDOR = 40"));
    Titulo(259, QStringLiteral("2024-03-20"));
    QString pagador, tipoPagador, cnpjPagador, sacador, cnpjSacador, tipoSacador;
    NaNova(259, 341, [&](Modalidade& m) {
        UserSelectItem(*m.dbFormaLancamentoItau, 0);  // "CRÉDITO EM CONTA CORRENTE NO ITAÚ"
        pagador = M(m, "RAZAO_SOCIAL_PAGADOR")->AsString();
        tipoPagador = M(m, "TIPO_PESSOA_PAGADOR")->AsString();
        cnpjPagador = M(m, "CNPJ_CPF_PAGADOR")->AsString();
        sacador = M(m, "RAZAO_SOCIAL_SACADOR")->AsString();
        cnpjSacador = M(m, "CNPJ_CPF_SACADOR")->AsString();
        tipoSacador = M(m, "TIPO_PESSOA_SACADOR")->AsString();
    });
    EXPECT_EQ(pagador, QStringLiteral("MATRIZ"));
    EXPECT_EQ(tipoPagador, QStringLiteral("J"));
    EXPECT_EQ(cnpjPagador, QStringLiteral("11222333000181"));
    EXPECT_EQ(sacador, QStringLiteral("ACME FERRAGENS LTDA"));
    EXPECT_EQ(cnpjSacador, QStringLiteral("44555666000177"));
    EXPECT_EQ(tipoSacador, QStringLiteral("J"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The list carries a working-capital mode in which modalities may be looked at but not added,
// changed or removed. The title has 100 and one modality of 40, so a wallet of 60 is open in both
// rounds, and the closed buttons can come from the mode alone.
TEST_F(ModalidadeTituloPagar, InWorkingCapitalModeTheModalitiesAreOnlyLookedAt) {
    Titulo(260, QStringLiteral("2024-03-20"));
    Linha(1, 260, 40);
    for (const bool capital : {true, false}) {
        SCOPED_TRACE(capital);
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        // Set on the list before the editor opens, which is why the opening is written out instead
        // of using Edita: that helper offers no place between creating the list and opening the
        // title.
        lista->vCapitalGiro = capital;
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(260);
        q.Open();
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        bool adiciona = capital, modifica = capital, exclui = capital, vencimento = !capital;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            // Read before changing to the modality tab: the due date stays editable in both modes,
            // so the restriction does not lock the whole editor.
            vencimento = e.DBDateEdit3->Enabled();
            UserSelectTab(*e.PageControl1, *e.TabSheet4);
            adiciona = e.SpeedButton1->Enabled();
            modifica = e.SpeedButton2->Enabled();
            exclui = e.SpeedButton3->Enabled();
            if (capital) Imagem(e, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidades_capital_giro"));
            e.Cancela();
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        EXPECT_TRUE(vencimento);
        EXPECT_EQ(adiciona, !capital) << "the wallet of 60,00 opens it only outside working capital";
        EXPECT_EQ(modifica, !capital);
        EXPECT_EQ(exclui, !capital);
        lista.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The service types of these two banks are radio groups whose items are switched on and off one by
// one. The form of payment selects the permitted ones; the others remain visible but disabled.
TEST_F(ModalidadeTituloPagar, TheServiceTypesOfBradescoAndUnibancoFollowTheForma) {
    Titulo(261, QStringLiteral("2024-03-20"));
    struct Caso {
        int banco;
        const char* codigo;  // nullptr: no forma
        QStringList ligados;  // the service types enabled, by their text
    };
    // Unibanco without a form of payment offers the same two types as its '04', and '30' offers
    // none. The expected texts follow the order of the items in the group.
    const QList<Caso> casos{
        {237, "01", {"Crédito em Conta", "Aluguel/Condomínio", "Duplicata/Títulos", "Mensalidade Escolar", "Salários",
                     "Fornecedores", "Câmbios/Fundos/Bolsa", "Repasse de Arrecadação/Pagamento de Tributos"}},
        {237, "30", {"Duplicata/Títulos", "Repasse de Arrecadação/Pagamento de Tributos"}},
        {237, "04", {"Mensalidade Escolar"}},
        {409, nullptr, {"Ordem de Pagamento", "Cheque Administrativo"}},
        {409, "02", {"Salários", "Fornecedores", "Terceiros", "Serviços"}},
        {409, "04", {"Ordem de Pagamento", "Cheque Administrativo"}},
        {409, "30", {}},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo ? c.codigo : "-")).toStdString());
        Linha(id, 261, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = %2")
                               .arg(c.banco)
                               .arg(c.codigo ? QStringLiteral("'%1'").arg(QLatin1String(c.codigo)) : QStringLiteral("NULL")));
        QStringList ligados;
        NaLinha(261, id, [&](Modalidade& m) {
            ui::DBRadioGroup* rg = c.banco == 237 ? m.rgTipoServicoBradesco : m.rgTipoServicoUnb;
            // Each item's own button is asked, as the group as a whole says nothing about single
            // items that are switched off.
            for (int i = 0; i < rg->Items().size(); ++i)
                if (rg->ItemButton(i)->isEnabled()) ligados << rg->Items()[i];
            if (id == 1 || id == 4) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_servicos_%1").arg(c.banco));
        });
        EXPECT_EQ(ligados, c.ligados);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Covers the older Bradesco page for DOC payments, where leaving one choice leads to the next. The
// kind decides which purpose group is shown: one for another holder's account, another for an
// account of the same holder.
TEST_F(ModalidadeTituloPagar, TheOldBradescoDocPageAsksTheKindPurposeAndAccountType) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237"));
    Titulo(262, QStringLiteral("2024-03-20"));
    // Savings type '2' in the row and no purpose. Both are preconditions: the proposal of a
    // purpose happens when none is set, and the conversion of the account type starts from this
    // value.
    Linha(1, 262, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, TIPO_CONTA = '2', FINALIDADE_DOC = NULL"));
    bool linhaOutra = false, tituloOutra = true, linhaMesma = true, tituloMesma = false;
    QString finalidade, conta, foco;
    NaLinha(262, 1, [&](Modalidade& m) {
        // The third item of this list stores '03' and brings the DOC page forward. The groups used
        // next are on that page.
        UserSelectItem(*m.DBComboBox1, 2);  // "DOC - Documento Ordem de Crédito"
        EXPECT_EQ(m.PaginasBanco.at(m.TabBradesco)->ActivePage()->Name(), QStringLiteral("TabSheet_doc"));
        UserChooseItem(*m.rgTipoDocTed, 0);  // "C (Outra Titularidade)"
        linhaOutra = m.rgFinalidadeDoc->Visible();
        tituloOutra = m.rgFinalidadeTitulo->Visible();
        // Leaving the kind without a purpose proposes "Crédito em Conta Corrente" on the row's choice.
        UserFocus(*m.DBEdit1);
        finalidade = M(m, "FINALIDADE_DOC")->AsString();
        // The focus was sent to the amount, yet it has to be found in the purpose group: the exit
        // handler redirects it there after proposing purpose '1'.
        foco = m.rgFinalidadeDoc->Focused() ? QStringLiteral("linha") : QString();
        // Leaving the row's purpose: a savings "2" becomes the individual current account "01".
        UserFocus(*m.DBEdit1);
        conta = M(m, "TIPO_CONTA")->AsString();
        // Changing the kind afterwards swaps the groups in the same form. The first pair of
        // readings alone would not show that the earlier group is hidden again.
        UserChooseItem(*m.rgTipoDocTed, 1);  // "D (Mesma Titularidade)"
        linhaMesma = m.rgFinalidadeDoc->Visible();
        tituloMesma = m.rgFinalidadeTitulo->Visible();
        Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_doc_237"));
    });
    EXPECT_TRUE(linhaOutra);
    EXPECT_FALSE(tituloOutra);
    EXPECT_EQ(finalidade, QStringLiteral("1"));
    EXPECT_EQ(foco, QStringLiteral("linha"));
    EXPECT_EQ(conta, QStringLiteral("01"));
    EXPECT_FALSE(linhaMesma);
    EXPECT_TRUE(tituloMesma);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Opening a stored row on the older Bradesco tab leaves exactly one inner page, named after the
// form of payment. It also settles whether the amount may be edited: not for '07' and '31', but
// for '05' and '30'.
TEST_F(ModalidadeTituloPagar, AStoredOldBradescoRowShowsOnlyThePageOfItsForma) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237"));
    Titulo(263, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* codigo;
        const char* pagina;
        const char* legenda;
        bool valor;  // the amount editable
    };
    int id = 1;
    for (const Caso& c : {Caso{"07", "TabSheet_doc", "TED CIP", false},
                          Caso{"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", true},
                          Caso{"31", "TabSheet_terceiro", "Título de Terceiro", false},
                          Caso{"30", "TabDDA", "Rastreamento de Titulos (DDA)", true}}) {
        SCOPED_TRACE(c.codigo);
        Linha(id, 263, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '%1'").arg(QLatin1String(c.codigo)));
        QStringList paginas;
        QString legenda;
        bool valor = !c.valor;
        NaLinha(263, id, [&](Modalidade& m) {
            paginas = SubAbasVisiveis(m);
            legenda = m.PaginasBanco.at(m.TabBradesco)->ActivePage()->Caption();
            valor = !m.DBEdit1->ReadOnly();
        });
        EXPECT_EQ(paginas, QStringList{QLatin1String(c.pagina)});
        EXPECT_EQ(legenda, QString::fromUtf8(c.legenda));
        EXPECT_EQ(valor, c.valor);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The PIX key of the Bradesco page is checked when the user leaves it, long before a save. An
// e-mail needs an @ and a tax number 11 or 14 characters. A refused key keeps the focus; an
// accepted one is stored in capitals.
TEST_F(ModalidadeTituloPagar, TheBradescoPixKeyIsCheckedAgainstItsTypeWhenLeft) {
    Titulo(264, QStringLiteral("2024-03-20"));
    Linha(1, 264, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '45'"));
    struct Caso {
        int tipo;  // item of the key-type choice
        const char* chave;
        QString mensagem;
        bool ficou;  // the focus stayed on the key
        // A null means that the stored key is not compared. It is used for the refused keys, where
        // the message and the focus are what counts.
        const char* guardada;
    };
    const QList<Caso> casos{
        {1, "pagar.acme.com", QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\rFavor verificar."), true, nullptr},
        {2, "123456789012", QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\rFavor verificar."), true,
         nullptr},
        {1, "pagar@acme.com", QString(), false, "PAGAR@ACME.COM"},
        {2, "12345678901", QString(), false, "12345678901"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        QString mensagem, guardada;
        int tipoMensagem = -1;
        bool ficou = !c.ficou;
        // The same row serves all the cases: the form is left without saving each time, so it
        // opens again without type and key.
        NaLinha(264, 1, [&](Modalidade& m) {
            UserChooseItem(*m.cxDBRG_tipo_chave_pix, c.tipo);
            UserFocus(*m.DBM_chave_pix);
            UserType(*m.DBM_chave_pix, QLatin1String(c.chave));
            // Cleared after the typing and before the focus moves on, so the message examined is
            // the one given by the exit check.
            dialogs.ClearCalls();
            UserFocus(*m.DBEdit1);
            if (const ui::DialogCall* d = dialogs.LastMessage()) {
                mensagem = d->text;
                tipoMensagem = d->type;
            }
            ficou = m.DBM_chave_pix->Focused();
            guardada = M(m, "CHAVE_PIX")->AsString();
        });
        EXPECT_EQ(mensagem, c.mensagem);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(tipoMensagem, int(ui::mtError));
        }
        EXPECT_EQ(ficou, c.ficou);
        if (c.guardada) {
            EXPECT_EQ(guardada, QLatin1String(c.guardada));
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Some panels belong to one form of payment on a bank's tab. The cases come in pairs, one code
// that shows the control and one that hides it, so a control that is simply always visible would
// fail.
TEST_F(ModalidadeTituloPagar, RealAndCitibankShowThePanelsTheirFormasUse) {
    BancosDasListas();
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')"));
    Titulo(265, QStringLiteral("2024-03-20"));
    struct Caso {
        int banco;
        const char* codigo;
        const char* controle;
        bool visivel;
    };
    const QList<Caso> casos{
        {745, "073", "pnlFilialCtb", true},        {745, "071", "pnlFilialCtb", false},
        {356, "25", "pnlParcelaIpvaReal", true},   {356, "27", "pnlParcelaIpvaReal", false},
        {356, "11", "ckPagFGTSReal", true},        {356, "31", "ckPagFGTSReal", false},
        {1, "11", "ckPagFGTSBB", true},            {1, "30", "ckPagFGTSBB", false},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo)).toStdString());
        Linha(id, 265, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2'")
                               .arg(c.banco)
                               .arg(QLatin1String(c.codigo)));
        bool visivel = !c.visivel;
        NaLinha(265, id, [&](Modalidade& m) {
            visivel = m.findChild<ui::Control*>(QLatin1String(c.controle))->Visible();
            if (id == 1) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_745_073"));
        });
        EXPECT_EQ(visivel, c.visivel);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The panel for payer and drawer is needed for Itaú's bank slips '30' and '31'. It has to follow
// the user's choices within one form as well as the stored code of a row.
TEST_F(ModalidadeTituloPagar, ItauShowsThePayerAndDrawerOnlyForBankSlipsOfThirtyAndThirtyOne) {
    BancosDasListas();
    Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET CGC = '11222333000181', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1"));
    conexao->commit();
    Titulo(261, QStringLiteral("2024-03-20"));
    struct Passo {
        int item;
        const char* codigo;
        bool painel;
    };
    // The steps alternate between codes that show the panel and codes that hide it. Every step
    // therefore has to change its state, and a panel that is shown once and forgotten is found.
    const QList<Passo> passos{{16, "30", true}, {7, "13", false}, {17, "31", true}, {15, "28", false}};
    QStringList falhas;
    bool oculto = false;
    QString pagador, sacador;
    NaNova(261, 341, [&](Modalidade& m) {
        oculto = !m.pnlPagadorItau->Visible();
        for (const Passo& p : passos) {
            UserSelectItem(*m.dbFormaLancamentoItau, p.item);
            // Failures are collected as texts instead of asserted inside the loop: one run then
            // tells which code or which panel went wrong.
            if (M(m, "MODALIDADE_PAGAMENTO")->AsString() != QLatin1String(p.codigo)) falhas << QLatin1String(p.codigo);
            if (m.pnlPagadorItau->Visible() != p.painel) falhas << QStringLiteral("painel %1").arg(QLatin1String(p.codigo));
            if (p.codigo == QLatin1String("31")) {
                Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_pagador_341_31"));
                pagador = m.findChild<ui::DBEdit*>(QStringLiteral("edtPagadorItau"))->Text();
                auto* e = m.findChild<ui::DBEdit*>(QStringLiteral("edtSacadorItau"));
                UserFocus(*e);
                e->SetText(QString());
                // The drawer is typed over the proposal, so the edit is emptied beforehand; the
                // kind is chosen and the tax number typed after it. Moving the focus on at the end
                // makes the last edit hand its text to the row before the columns are read.
                UserType(*e, QStringLiteral("SACADOR AVALISTA LTDA"));
                UserChooseItem(*m.findChild<ui::DBRadioGroup*>(QStringLiteral("rgTipoPessoaSacadorItau")), 0);
                UserType(*m.findChild<ui::DBEdit*>(QStringLiteral("edtCnpjSacadorItau")), QStringLiteral("12345678909"));
                UserFocus(*m.findChild<ui::DBEdit*>(QStringLiteral("edtPagadorItau")));
                sacador = M(m, "RAZAO_SOCIAL_SACADOR")->AsString() + QLatin1Char('|') +
                          M(m, "TIPO_PESSOA_SACADOR")->AsString() + QLatin1Char('|') + M(m, "CNPJ_CPF_SACADOR")->AsString();
            }
        }
    });
    EXPECT_TRUE(oculto) << "hidden until a forma shows it";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(pagador, QStringLiteral("MATRIZ")) << "the local company pays";
    EXPECT_EQ(sacador, QStringLiteral("SACADOR AVALISTA LTDA|F|12345678909"));
    // A stored row: hidden on show, then shown again by its forma.
    Linha(1, 261, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '30', CODIGO_BANCO_FORNECEDOR = 341"));
    Linha(2, 261, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '19', CODIGO_BANCO_FORNECEDOR = 341"));
    // On opening, the panel is hidden first and shown again by the form of payment. Row 2 with
    // '19' makes sure that the hiding has an effect.
    for (const auto& [id, visivel] : {std::pair{1, true}, std::pair{2, false}}) {
        bool painel = !visivel;
        NaLinha(261, id, [&](Modalidade& m) { painel = m.pnlPagadorItau->Visible(); });
        EXPECT_EQ(painel, visivel) << id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Besides the data-bound edits, each of nine bank-slip pages has a plain edit that takes a scanned
// or typed code. It is not bound to a column, so nothing refreshes it with the row: the form has
// to empty it whenever it is shown.
TEST_F(ModalidadeTituloPagar, EachFixedListBankSlipHasAFreeTextBarcodeEmptiedOnShow) {
    BancosDasListas();
    Titulo(262, QStringLiteral("2024-03-20"));
    Linha(1, 262, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '30', CODIGO_BANCO_FORNECEDOR = 341"));
    // Each edit with the page it has to sit on. Page and edit are compared by name, so renaming
    // either in the form requires the same change here.
    const QList<std::pair<const char*, const char*>> edicoes{
        {"ed_Codigo_Barra", "TabSheet_terceiro"},       {"edtCodBarHSBC", "TabSheet2"},
        {"edtCodBarBB", "TabDupBancariaBB"},            {"edtCodBarReal", "TabDupBancariaReal"},
        {"edtCodBarUnb", "TabDupBancariaUnb"},          {"edtCodBarCtb", "TabDupBancariaCtb"},
        {"edtCodBarItau", "TabDupBancariaItau"},        {"edtCodBarSantander", "TabDupBancariaSantander"},
        {"edtCodBarBradesco", "TabDupBancariaBradesco"}};
    QStringList faltam, cheios;
    // The editor keeps its modality form: the second show finds what the first left typed.
    Edita(262, [&](TF_Titulo_Pagar_Detalhe& ed) {
        ASSERT_TRUE(ed.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 1));
        // Two showings within one editor session. The first finds the edits empty and leaves a
        // text in them; the second must find them empty again.
        for (int vez = 0; vez < 2; ++vez) {
            NaModalidade(ed, false, [&](Modalidade& m) {
                for (const auto& [nome, aba] : edicoes) {
                    auto* e = m.findChild<ui::Edit*>(QLatin1String(nome));
                    // Three conditions in one: the edit exists, it is not a data-bound one, and
                    // its direct parent is the named page. A control that fails any of them is
                    // reported as missing and skipped.
                    if (!e || qobject_cast<ui::DBEdit*>(e) || !e->Parent() || e->Parent()->Name() != QLatin1String(aba)) {
                        faltam << QLatin1String(nome);
                        continue;
                    }
                    if (!e->Text().isEmpty()) cheios << QLatin1String(nome);
                    e->SetText(QStringLiteral("23793381286000000000300000000401847680000010000"));
                }
            });
        }
    });
    lista.reset();
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(cheios.isEmpty()) << "typed text left from the last show: " << cheios.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Radio groups with items that depend on the form of payment: Itaú's service types, the slip
// service types of Itaú and Bradesco, and Unibanco's clearing chambers. As in the similar test
// above, the enabled items are gathered by their text.
TEST_F(ModalidadeTituloPagar, ItauBankSlipAndUnibancoChoicesFollowTheForma) {
    BancosDasListas();
    Titulo(265, QStringLiteral("2024-03-20"));
    struct Caso {
        int banco;
        const char* codigo;
        const char* escolha;  // the choice read
        QStringList ligados;  // its items enabled, by their text
    };
    const QList<Caso> casos{
        {341, "01", "rgTipoServicoItau",
         {"Dividendos", "Debêntures", "Fornecedores", "Salários", "Fundos De Investimentos", "Sinistros De Seguros",
          "Despesas Viajante Em Trânsito", "Representantes Autorizados", "90", "98"}},
        {341, "06", "rgTipoServicoItau", {"Fornecedores", "Representantes Autorizados", "90", "98"}},
        {341, "16", "rgTipoServicoItau", {"Tributos", "90", "98"}},
        {341, "60", "rgTipoServicoItau", {"Salários", "90", "98"}},
        {341, "13", "rgTipoServicoBoletoItau", {"20", "98"}},
        {341, "19", "rgTipoServicoBoletoItau", {"22"}},
        {237, "30", "rgTipoServicoBoletoBradesco", {"20", "98"}},
        {237, "19", "rgTipoServicoBoletoBradesco", {"22"}},
        {409, "01", "rgCamaraCompensacaoUnb", {"DOC", "TED", "TED Especial"}},
        {409, "02", "rgCamaraCompensacaoUnb", {"DOC", "TED"}},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo)).toStdString());
        Linha(id, 265, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2'")
                               .arg(c.banco)
                               .arg(QLatin1String(c.codigo)));
        QStringList ligados;
        bool achou = false;
        NaLinha(265, id, [&](Modalidade& m) {
            auto* rg = m.findChild<ui::DBRadioGroup*>(QLatin1String(c.escolha));
            // The group is looked up by name, and its absence is recorded separately. Without this
            // flag a missing group would look the same as one with all items disabled.
            achou = rg != nullptr;
            if (!rg) return;
            for (int i = 0; i < rg->Items().size(); ++i)
                if (rg->ItemButton(i)->isEnabled()) ligados << rg->Items()[i];
            if (id == 1 || id == 5)
                Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_servicos_itau_%1").arg(QLatin1String(c.codigo)));
        });
        EXPECT_TRUE(achou);
        EXPECT_EQ(ligados, c.ligados);
        ++id;
    }
    // Banco do Brasil and Real: their own bank slips leave the bank-slip service type alone.
    struct Escolha {
        int banco;
        const char* codigo;
        bool ligada;
    };
    // Here the group is switched as a whole. The codes '30' and '31' keep it closed, while '11',
    // the bills with a barcode, open it.
    for (const Escolha& c : {Escolha{1, "30", false}, Escolha{1, "11", true}, Escolha{356, "31", false},
                             Escolha{356, "11", true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo)).toStdString());
        Linha(id, 265, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2'")
                               .arg(c.banco)
                               .arg(QLatin1String(c.codigo)));
        bool ligada = !c.ligada;
        NaLinha(265, id, [&](Modalidade& m) {
            ligada = m.TiposServicoBoleto.at(c.banco == 1 ? QStringLiteral("BB") : QStringLiteral("Real"))->Enabled();
        });
        EXPECT_EQ(ligada, c.ligada);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The older Bradesco tab shows the time of the balance query for '05', '07' and '08', and the
// document type on the credit page for '01'. The second half deals with the DDA page of '30'.
TEST_F(ModalidadeTituloPagar, OldBradescoShowsTheBalanceTimeDocumentTypeAndDdaDetailsOfItsForma) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237"));
    Titulo(266, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* codigo;
        bool hora;  // "Hora Consulta Saldo" shown
        bool tipoDocumento;  // the credit page's "Tipo de Documento" shown
    };
    int id = 1;
    for (const Caso& c : {Caso{"01", false, true}, Caso{"05", true, false}, Caso{"03", false, false},
                          Caso{"07", true, false}, Caso{"08", true, false}}) {
        SCOPED_TRACE(c.codigo);
        Linha(id, 266, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '%1'").arg(QLatin1String(c.codigo)));
        bool hora = !c.hora, tipo = !c.tipoDocumento;
        NaLinha(266, id, [&](Modalidade& m) {
            ui::TabSheet* pagina = m.PaginasBanco.at(m.TabBradesco)->ActivePage();
            // Each page has its own copy of label and edit, named after the page. Building the
            // name from the active page checks the copy the user can actually see.
            auto* l = m.findChild<ui::Label*>(QStringLiteral("lblHoraConsultaSaldo_") + pagina->Name());
            hora = l && l->Visible() && m.findChild<ui::DBEdit*>(QStringLiteral("edtHoraConsultaSaldo_") + pagina->Name())->Visible();
            tipo = pagina->Name() == QLatin1String("TabSheet_cc") && m.lblTipoDocumentoBradesco->Visible() &&
                   m.edtTipoDocumentoBradesco->Visible();
            if (id == 2) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_bradesco_real_time"));
        });
        EXPECT_EQ(hora, c.hora);
        EXPECT_EQ(tipo, c.tipoDocumento);
        ++id;
    }
    // DDA: the barcode details only for another bank's slip; leaving the account type proposes the invoice.
    struct Dda {
        const char* favorecido;  // as stored, nullptr: none
        bool painel;
    };
    // With favoured bank 237 the slip is Bradesco's own and its barcode details are not needed;
    // with 341 the panel appears. In both cases leaving the account type fills the empty document
    // type with '01'.
    for (const Dda& c : {Dda{"237", false}, Dda{"341", true}}) {
        SCOPED_TRACE(c.favorecido ? c.favorecido : "-");
        Linha(id, 266, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '30', "
                                          "CODIGO_BANCO_FORNECEDOR = %1, TIPO_DOCUMENTO = NULL")
                               .arg(c.favorecido ? QLatin1String(c.favorecido) : QLatin1String("NULL")));
        bool painel = !c.painel;
        QString tipo;
        bool foco = false;
        NaLinha(266, id, [&](Modalidade& m) {
            painel = m.Panel14->Visible();
            if (c.painel) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_dda_237"));
            // The focus has to enter the account type before it can leave it. The exit handler
            // then sends it to the document type, so it does not arrive at the amount.
            UserFocus(*m.cxDBRadioGroup10);
            UserFocus(*m.DBEdit1);
            tipo = M(m, "TIPO_DOCUMENTO")->AsString();
            foco = m.rgTipoDocumentoDDA->Focused();
        });
        EXPECT_EQ(painel, c.painel);
        EXPECT_EQ(tipo, QStringLiteral("01"));
        EXPECT_TRUE(foco);
        ++id;
    }
    // Typing 237 as the favoured bank hides the details again.
    Linha(id, 266, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '30', CODIGO_BANCO_FORNECEDOR = 341"));
    bool antes = false, depois = true;
    QString nomeBanco;
    NaLinha(266, id, [&](Modalidade& m) {
        antes = m.Panel14->Visible();
        // Here the panel changes while the form is open: the row was stored with 341 and shows the
        // details, and typing Bradesco's own code hides them when the edit is left.
        UserFocus(*m.DBEdit115);
        UserType(*m.DBEdit115, QStringLiteral("237"));
        UserFocus(*m.DBEdit1);
        depois = m.Panel14->Visible();
        nomeBanco = M(m, "BANCO_CREDITO")->AsString();
    });
    EXPECT_TRUE(antes);
    EXPECT_FALSE(depois);
    EXPECT_EQ(nomeBanco, QStringLiteral("BRADESCO")) << "the favoured bank's name follows on the DDA page too";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

namespace {
// A bill of value 123.45 whose free field carries 31/12/2099 at characters 20-27 (segment "1").
const QString kConta = QStringLiteral("81640000001234500012099123100000000000000000");
}  // namespace

// The conversion rearranges a bank slip's typed line of 47 digits into its barcode of 44. Three of
// the 47 are check digits of the typed line's fields and have no place in the barcode. No form is
// needed for it, as the function is static.
TEST_F(ModalidadeTituloPagar, ABankSlipTypedLineBecomesItsBarcodeAndABankWithoutDefaultLayoutHasNone) {
    QString codBar;
    // Traced on this slip: "0019" stays in front, the digit 9 at position 33 comes next, then the
    // fourteen characters "10000000010000", then "00000" and the two runs "0123456789". The digits
    // 9, 7 and 7 at positions 10, 21 and 32 disappear.
    Modalidade::LinhaDigitavelParaCodBar(QStringLiteral("00190000090123456789701234567897910000000010000"), codBar);
    EXPECT_EQ(codBar, QStringLiteral("00199100000000100000000001234567890123456789"));
    // Characters 1-4, 33, 34-47, 5-9, 11-20 and 22-31; 10, 21 and 32 are dropped.
    QString linha;
    // A line of letters makes positions recognisable: with digits, many of which are zeros here, a
    // wrong range could give the right text by chance.
    for (int i = 0; i < 47; ++i) linha += QChar(u'A' + i % 26);  // A.. for 1.., wrapping after 26
    Modalidade::LinhaDigitavelParaCodBar(linha, codBar);
    // Takes positions as they are written in the description, counted from 1 and with both ends
    // included, and turns them into the start and length that mid expects. c(34, 47) thus gives 14
    // characters.
    auto c = [&](int de, int ate) { return linha.mid(de - 1, ate - de + 1); };
    EXPECT_EQ(codBar, c(1, 4) + c(33, 33) + c(34, 47) + c(5, 9) + c(11, 20) + c(22, 31));
    EXPECT_EQ(codBar.size(), 44);

    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                       "VALUES (27701, 341, 'ITAU PADRAO', 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                       "VALUES (27702, 237, 'BRADESCO OUTRO', 0)"));
    conexao->commit();
    Titulo(267, QStringLiteral("2024-03-20"));
    Linha(1, 267, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '11'"));
    int itau = -1, bradesco = -1, caixa = -1;
    NaLinha(267, 1, [&](Modalidade& m) {
        // Bank 341 has a layout marked as default, and its id comes back. Bank 237 has a layout
        // without that mark and bank 104 has none; both give 0, so callers can treat 0 as "no
        // default".
        itau = m.TipoCodBarPadrao(341);
        bradesco = m.TipoCodBarPadrao(237);
        caixa = m.TipoCodBarPadrao(104);
    });
    EXPECT_EQ(itau, 27701);
    EXPECT_EQ(bradesco, 0);
    EXPECT_EQ(caixa, 0);
}

// A bill's barcode of 44 digits, left in its edit, is checked for length and general check digit.
// Then it is split: four blocks with their own check digits, the amount, and the due date if the
// free field carries a usable one.
TEST_F(ModalidadeTituloPagar, ABillBarcodeLeftIsSplitIntoItsBlocksValueAndDueDate) {
    Titulo(268, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* nome;
        QString codigo;
        QString mensagem;  // "" when accepted
        QString vencimento;  // the due date stored, "" when none
        bool vencimentoSomenteLeitura;
    };
    // The same bill with another date field; its general check digit from the check-digit routine.
    auto comData = [](const QString& data) {
        // Puts the eight digits of a date at character 20 and then repairs the general check digit
        // at character 4. That digit is calculated over the other 43, so it has to come after the
        // new date. Without the repair these cases would stop at the check-digit message and never
        // reach the date.
        QString c = QString(kConta).replace(19, 8, data);
        return c.replace(3, 1, QString::number(DVModulo10ou11(c.left(3) + c.mid(4), 10)));
    };
    // Two cases are refused, by length and by check digit. The last two are accepted but carry no
    // usable date: a day before the emission and a field of zeros. For those the due date stays
    // empty and the user may enter it.
    const QList<Caso> casos{
        {"due date carried", kConta, QString(), QStringLiteral("2099-12-31"), true},
        {"45 digits", kConta + QStringLiteral("0"),
         QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), QString(), false},
        {"wrong check digit", QString(kConta).replace(3, 1, QStringLiteral("5")),
         QStringLiteral("Atenção! Dígito Verificador não confere!"), QString(), false},
        {"date before the emission", comData(QStringLiteral("20240229")), QString(), QString(), false},
        {"date of zeros", comData(QStringLiteral("00000000")), QString(), QString(), false},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 268, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '11'"));
        QString mensagem, blocos, linha, vencimento;
        QVariant valor;
        bool somenteLeitura = !c.vencimentoSomenteLeitura, focoFicou = false;
        ui::TMsgDlgType tipo = ui::mtCustom;
        NaLinha(268, id, [&](Modalidade& m) {
            auto* codBar = m.findChild<ui::DBEdit*>(QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra"));
            ASSERT_TRUE(codBar);
            EXPECT_FALSE(codBar->ReadOnly());
            dialogs.ClearCalls();
            // Typing alone does not start the split; the following change of focus does. The
            // messages are cleared before it for that reason.
            UserType(*codBar, c.codigo);
            UserFocus(*m.DBEdit1);
            if (const ui::DialogCall* d = dialogs.LastMessage()) {
                mensagem = d->text;
                tipo = d->type;
            }
            focoFicou = codBar->Focused();
            // Reads the four blocks in order, each followed by a blank. Every block is eleven
            // digits of the barcode plus a check digit: "81640000001" becomes "816400000013".
            for (int i = 1; i <= 4; ++i)
                blocos += M(m, QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i).toLatin1().constData())->AsString() + QLatin1Char(' ');
            linha = M(m, "LINHA_DIGITAVEL_BOLETO")->AsString();
            valor = M(m, "VALOR")->Value();
            vencimento = M(m, "DATA_VENCIMENTO_BOLETO")->IsNull()
                             ? QString()
                             : M(m, "DATA_VENCIMENTO_BOLETO")->AsDateTime().date().toString(Qt::ISODate);
            somenteLeitura = m.findChild<ui::DBEdit*>(QStringLiteral("edtDataVencimentoCtaTriComCodigoBarra"))->ReadOnly();
            if (id == 1) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_conta_codbar_237"));
        });
        EXPECT_EQ(mensagem, c.mensagem);
        // A refusal must leave everything as it was: the focus remains in the barcode and the
        // amount is still the 10 the row was stored with.
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(tipo, ui::mtError);
            EXPECT_TRUE(focoFicou);
            EXPECT_EQ(valor.toDouble(), 10.0);
        } else if (id == 1) {
            EXPECT_EQ(blocos, QStringLiteral("816400000013 234500012096 912310000001 000000000000 "));
            EXPECT_EQ(linha, QStringLiteral("816400000013234500012096912310000001000000000000"));
            // Digits 5 to 15 of the bill, "00000012345", are the amount in cents, so 123,45
            // replaces the 10 of the row.
            EXPECT_DOUBLE_EQ(valor.toDouble(), 123.45);
        }
        EXPECT_EQ(vencimento, c.vencimento);
        // A due date that comes with the barcode may not be changed by hand. It has to be
        // read-only in the first case and open in the others.
        EXPECT_EQ(somenteLeitura, c.vencimentoSomenteLeitura);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The reverse way: the user types the four blocks of a bill, each one is checked when left, and
// when the fourth is valid they are put together to the barcode, with the typed line and the
// amounts derived from it.
TEST_F(ModalidadeTituloPagar, TheBillBlocksAreCheckedOneByOneAndFourValidOnesMakeTheBarcode) {
    BancosDasListas();
    Titulo(269, QStringLiteral("2024-03-20"));
    Linha(1, 269, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 33, MODALIDADE_PAGAMENTO = '11'"));
    // One refused entry: the block to fill, its text, and the message with its kind. The blocks
    // are counted from 0 here, while the controls are numbered from 1.
    struct Passo {
        int bloco;  // 0-3
        const char* texto;
        QString mensagem;  // "" when none
        ui::TMsgDlgType tipo;
    };
    QStringList mensagens, focos, expected;
    QList<ui::TMsgDlgType> tipos, tiposEsperados;
    QString codBar, linha, antesDoModo;
    QVariant valor, valorDocumento;
    NaLinha(269, 1, [&](Modalidade& m) {
        QList<ui::DBEdit*> blocos;
        for (int i = 1; i <= 4; ++i)
            blocos << m.findChild<ui::DBEdit*>(QStringLiteral("edtLinDig%1SantanderCtaTriComCodigoBarra").arg(i));
        // In barcode mode the blocks are read-only and their exits do nothing.
        EXPECT_TRUE(blocos[0]->ReadOnly());
        // The page starts in barcode mode, where the blocks only display. Choosing the second item
        // makes them editable; without it the typing below would be ignored.
        UserChooseItem(*m.rgTipoLayoutSantanderCtaTriComCodigoBarra, 1);  // "Linha Digitável"
        EXPECT_FALSE(blocos[0]->ReadOnly());
        // Three refusals in turn: the second block before the first, a block of eleven digits, and
        // one whose check digit is 4 where 3 is right. The two formal mistakes are warnings, the
        // wrong digit is an error.
        const QList<Passo> passos{
            {1, "234500012096", QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais "
                                               "blocos. Por favor verifique."), ui::mtWarning},
            {0, "81640000001", QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor "
                                              "verifique."), ui::mtWarning},
            {0, "816400000014", QStringLiteral("Atenção! Dígito Verificardo não confere!"), ui::mtError},
        };
        for (const Passo& p : passos) {
            // All blocks are emptied before each step. A text left over from the previous step
            // would be checked too, and the first step relies on block 1 being empty.
            for (ui::DBEdit* b : blocos) b->SetText(QString());
            dialogs.ClearCalls();
            UserType(*blocos[p.bloco], QLatin1String(p.texto));
            UserFocus(*m.DBEdit1);
            const ui::DialogCall* d = dialogs.LastMessage();
            mensagens << (d ? d->text : QString());
            tipos << (d ? d->type : ui::mtCustom);
            focos << (blocos[p.bloco]->Focused() ? QStringLiteral("bloco") : QStringLiteral("outro"));
            expected << p.mensagem;
            tiposEsperados << p.tipo;
        }
        for (ui::DBEdit* b : blocos) b->SetText(QString());
        // One valid block must not yet produce a barcode, so the column is read at this point and
        // expected to be empty.
        UserType(*blocos[0], QStringLiteral("816400000013"));
        UserFocus(*m.DBEdit1);
        antesDoModo = M(m, "CODIGO_BARRA_BOLETO")->AsString();
        dialogs.ClearCalls();
        // The remaining blocks are typed and left one after the other, in order, as the form
        // insists on the first being there. The barcode may appear only after the last.
        for (int i = 1; i < 4; ++i) {
            UserType(*blocos[i], QStringList{"234500012096", "912310000001", "000000000000"}[i - 1]);
            UserFocus(*m.DBEdit1);
        }
        EXPECT_EQ(dialogs.LastMessage(), nullptr);
        codBar = M(m, "CODIGO_BARRA_BOLETO")->AsString();
        linha = M(m, "LINHA_DIGITAVEL_BOLETO")->AsString();
        valor = M(m, "VALOR")->Value();
        valorDocumento = M(m, "VALOR_DOCUMENTO")->Value();
        Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_conta_blocos_33"));
    });
    EXPECT_EQ(mensagens, expected);
    EXPECT_EQ(tipos, tiposEsperados);
    // Santander keeps the focus in the block left.
    EXPECT_EQ(focos, (QStringList{"bloco", "bloco", "bloco"}));
    EXPECT_TRUE(antesDoModo.isEmpty());
    // Dropping the last digit of each block and joining the four parts of eleven gives back the 44
    // digits of the bill, the same constant that the opposite test starts from.
    EXPECT_EQ(codBar, kConta);
    EXPECT_EQ(linha, QStringLiteral("816400000013234500012096912310000001000000000000"));
    EXPECT_DOUBLE_EQ(valor.toDouble(), 123.45);
    // The amount goes into both columns. The save compares VALOR_DOCUMENTO with the title, so it
    // has to follow the bill as well.
    EXPECT_DOUBLE_EQ(valorDocumento.toDouble(), 123.45);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The bill page has two clear buttons with separate effects. One empties the blocks and the typed
// line and leaves the barcode; the other empties the barcode and puts the cursor there for the
// next one.
TEST_F(ModalidadeTituloPagar, TheBillClearButtonsEmptyTheBarcodeOrTheBlocks) {
    Titulo(270, QStringLiteral("2024-03-20"));
    Linha(1, 270, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '11', CODIGO_BARRA_BOLETO = '%1', "
                                     "LINHA_DIGITAVEL_BOLETO = '816400000013234500012096912310000001000000000000'")
                          .arg(kConta));
    QVariant codBarDepois, linhaDepois, codBarAntes;
    QString blocos;
    bool foco = false;
    NaLinha(270, 1, [&](Modalidade& m) {
        // Brings the row into edit state by hand, since this test changes nothing before it
        // presses the buttons.
        m.MainTable->Edit();
        UserClick(*m.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton13")));  // the blocks
        for (int i = 1; i <= 4; ++i)
            blocos += m.findChild<ui::DBEdit*>(QStringLiteral("edtLinDig%1BradescoCtaTriComCodigoBarra").arg(i))->Text();
        linhaDepois = M(m, "LINHA_DIGITAVEL_BOLETO")->Value();
        // Read between the two clicks: the barcode still has to be complete after the blocks were
        // cleared, otherwise the first button would do the work of both.
        codBarAntes = M(m, "CODIGO_BARRA_BOLETO")->Value();
        UserClick(*m.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton27")));  // the barcode
        codBarDepois = M(m, "CODIGO_BARRA_BOLETO")->Value();
        foco = m.findChild<ui::DBEdit*>(QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra"))->Focused();
    });
    EXPECT_TRUE(blocos.isEmpty());
    EXPECT_TRUE(Nulo(linhaDepois));
    EXPECT_EQ(codBarAntes.toString(), kConta);
    EXPECT_TRUE(Nulo(codBarDepois));
    EXPECT_TRUE(foco);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

namespace {
// A bank slip of Banco do Brasil for 100.00 (characters 10-19) and its typed line.
const QString kBoleto = QStringLiteral("00199100000000100000000001234567890123456789");
// The typed line that belongs to the slip above; the conversion test uses the same pair of values.
// In the line the amount of 100,00 stands at characters 38 to 47, in the barcode at 10 to 19,
// which is why the layouts below describe the two separately.
const QString kLinha = QStringLiteral("00190000090123456789701234567897910000000010000");
}  // namespace

// Adds to the modality fixture what capturing a bank slip needs: the remaining banks, two barcode
// layouts of bank 1 and title 271, which every test of the class uses. The tests insert their own
// modality rows for that title.
class CapturaBoleto : public ModalidadeTituloPagar {
  protected:
    // The base SetUp has to run first for the connection and the first banks. BancosDasListas is
    // already called here, so the tests of this class must not call it again.
    void SetUp() override {
        ModalidadeTituloPagar::SetUp();
        BancosDasListas();
        // In CONFIG_BOLETO the last two numbers are the start position and the length of a field,
        // and the fourth separates barcode (0) from typed line (1). Layout 27710 reads the amount
        // in either form. Layout 27711 ends at 35 + 10 - 1 = 44, and its CAMPO_LIVRE is described
        // by two lines of three characters each.
        for (const char* s : {
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (422, 'SAFRA', 'CNAB 240', 'c:\\pagfor')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')",
                 "INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                 "VALUES (27710, 1, 'BOLETO BB', 1)",
                 // The barcode's value, and the typed line's.
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (27710, 27710, 1, 0, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 10)",
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (27711, 27710, 1, 1, 1, 'VALOR_DOCUMENTO', 'Valor', 38, 10)",
                 // A layout reaching 44 with the value first and the free field split in two.
                 "INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                 "VALUES (27711, 1, 'BOLETO PARTIDO', 0)",
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (27712, 27711, 1, 0, 1, 'VALOR_DOCUMENTO', 'Valor', 1, 10)",
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (27713, 27711, 1, 0, 2, 'CAMPO_LIVRE', 'Campo Livre', 11, 3)",
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (27714, 27711, 1, 0, 3, 'CAMPO_LIVRE', 'Campo Livre', 14, 3)",
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (27715, 27711, 1, 0, 4, 'NOSSO_NUMERO', 'Nosso Número', 35, 10)",
             })
            Sql(QString::fromUtf8(s));
        conexao->commit();
        Titulo(271, QStringLiteral("2024-03-20"));
    }
    // Finds the plain edits that take the code. For bound edits the tests use the more specific
    // type.
    static ui::Edit* Edit(Modalidade& m, const char* nome) { return m.findChild<ui::Edit*>(QLatin1String(nome)); }
    // What the last message said, and forgets the messages.
    QString Mensagem() {
        // Reading and forgetting in one step keeps the messages of one action from being taken for
        // those of the next. The text is copied before the list is cleared, because the pointer
        // refers to an entry of that list.
        const ui::DialogCall* d = dialogs.LastMessage();
        const QString t = d ? d->text : QString();
        dialogs.ClearCalls();
        return t;
    }
};

// Two events work on a slip's code. Enter splits it into the row's columns. Leaving the edit
// checks it, but only for forms '30' and '31'; with '11' it is accepted as it is. A typed line
// that is valid is also split when left.
TEST_F(CapturaBoleto, EnterSplitsTheSlipAndLeavingChecksItOnlyForTheFormasThatPayASlip) {
    // The message and the focus are those of leaving the edit, while the amount shows whether a
    // split took place, by Enter or by leaving. An invalid variant stands for a column that stayed
    // empty.
    struct Caso {
        const char* nome;
        const char* forma;
        int layout;  // 0 barcode, 1 typed line
        QString texto;
        bool enter;
        QString mensagem;  // on leaving
        bool foco;  // the focus stayed in the edit
        QVariant valor;  // VALOR_DOCUMENTO afterwards
    };
    QString errado = kBoleto;
    // Character 5 is the general check digit of the slip. Changing it from 9 to 8 leaves the
    // length and the amount intact, so the code can still be split but does not pass the check.
    errado[4] = QLatin1Char('8');
    const QString dv = QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
    // The first two cases differ in Enter alone: with it the amount of 100 is already in the row
    // when the check refuses the code, without it the row stays empty. The valid barcode that is
    // merely left passes quietly and fills nothing either, in contrast to the valid typed line.
    const QList<Caso> casos{
        // "11" shows the bank-slip sub-tab too, but its slips are not checked.
        {"wrong digit, Enter first", "30", 0, errado, true, dv, true, 100.0},
        {"wrong digit, left only", "30", 0, errado, false, dv, true, QVariant()},
        {"valid slip", "30", 0, kBoleto, false, QString(), false, QVariant()},
        {"45 digits", "31", 0, kBoleto + QStringLiteral("0"),
         false, QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), true, QVariant()},
        {"wrong typed line", "30", 1, QString(kLinha).replace(9, 1, QStringLiteral("0")), false,
         QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"), true, QVariant()},
        {"valid typed line left", "30", 1, kLinha, false, QString(), false, 100.0},
        {"forma 11 left", "11", 0, errado, false, QString(), false, QVariant()},
        {"forma 11 Enter", "11", 0, errado, true, QString(), false, 100.0},
        {"forma 11 typed line left", "11", 1, kLinha, false, QString(), false, 100.0},
        {"exclamation", "11", 0, QStringLiteral("!"), true, QString(), false, QVariant()},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 271, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 1, ID_TIPO_CODBAR = 27710, MODALIDADE_PAGAMENTO = '%1'")
                               .arg(QLatin1String(c.forma)));
        QString mensagem;
        bool foco = false;
        QVariant valor;
        NaLinha(271, id, [&](Modalidade& m) {
            ui::Edit* e = Edit(m, "edtCodBarBB");
            ASSERT_TRUE(e);
            UserSelectTab(*m.PaginasBanco.at(m.TabBrasil), *m.SubAbas.at(QStringLiteral("TabDupBancariaBB")));
            // Selects barcode or typed line before anything is typed, since both the check and the
            // split go by this choice.
            m.rgTipoLayoutBB->SetItemIndex(c.layout);
            UserType(*e, c.texto);
            if (c.enter) PressKey(*e, Qt::Key_Return);
            // What Enter may have told is dropped here, so the message belongs to the change of
            // focus that follows.
            dialogs.ClearCalls();
            UserFocus(*m.DBEdit1);
            mensagem = Mensagem();
            foco = e->Focused();
            valor = M(m, "VALOR_DOCUMENTO")->Value();
            if (id == 1) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_boleto_1"));
        });
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(foco, c.foco);
        if (c.valor.isNull())
            EXPECT_TRUE(Nulo(valor)) << valor.toString().toStdString();
        else
            EXPECT_DOUBLE_EQ(valor.toDouble(), c.valor.toDouble());
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The split follows the configured positions. The code of 44 characters starts with the amount
// "0000012345", followed by "123" and "456", which are joined to "123456" in one column because
// two lines of the layout name it. The last ten characters become the bank's number.
TEST_F(CapturaBoleto, TheSplitFollowsTheLayoutsPositionsAndRefusesAShortCode) {
    Linha(1, 271, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 1, ID_TIPO_CODBAR = 27711, MODALIDADE_PAGAMENTO = '01', "
                                     "CAMPO_LIVRE = 'X', NOSSO_NUMERO = 'ANTES'"));
    // Built from its parts to keep the positions visible: 16 characters, 18 zeros and 10 more make
    // 44, exactly the reach of the layout.
    const QString codigo = QStringLiteral("0000012345123456") + QStringLiteral("0").repeated(18) + QStringLiteral("9876543210");
    QString curto, campoLivre, nossoNumero, campoCurto, nossoCurto;
    QVariant valor;
    NaLinha(271, 1, [&](Modalidade& m) {
        ui::Edit* e = Edit(m, "edtCodBarBB");
        UserSelectTab(*m.PaginasBanco.at(m.TabBrasil), *m.SubAbas.at(QStringLiteral("TabDupBancariaBB")));
        // One character short. The code is refused as a whole: the old values 'X' and 'ANTES' have
        // to remain, also for the fields that would still have fitted.
        UserType(*e, codigo.left(43));
        dialogs.ClearCalls();
        PressKey(*e, Qt::Key_Return);
        curto = Mensagem();
        campoCurto = M(m, "CAMPO_LIVRE")->AsString();
        nossoCurto = M(m, "NOSSO_NUMERO")->AsString();
        e->SetText(QString());
        UserType(*e, codigo);
        PressKey(*e, Qt::Key_Return);
        valor = M(m, "VALOR_DOCUMENTO")->Value();
        campoLivre = M(m, "CAMPO_LIVRE")->AsString();
        nossoNumero = M(m, "NOSSO_NUMERO")->AsString();
    });
    EXPECT_EQ(curto, QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                                    "desse banco!\rExistem campos parametrizados que vão até a posição 44 e o código de "
                                    "barras informado possui apenas 43 posições."));
    EXPECT_EQ(campoCurto, QStringLiteral("X"));
    EXPECT_EQ(nossoCurto, QStringLiteral("ANTES"));
    EXPECT_DOUBLE_EQ(valor.toDouble(), 123.45);
    EXPECT_EQ(campoLivre, QStringLiteral("123456"));
    EXPECT_EQ(nossoNumero, QStringLiteral("9876543210"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Banrisul's slip page wants the favoured bank before it accepts a code. When the barcode is left
// without one, the user is told and the cursor goes to the bank and not back to the code.
TEST_F(CapturaBoleto, BanrisulAsksTheFavouredBankFirst) {
    // The supplier's bank is removed because the form would otherwise propose it, and the question
    // for the missing bank would not come up.
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 40"));
    conexao->commit();
    Linha(1, 271, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 41, MODALIDADE_PAGAMENTO = '30', CODIGO_BANCO_FORNECEDOR = NULL"));
    const ui::DialogCall* chamada = nullptr;
    QString texto, legenda;
    bool focoNoBanco = false;
    NaLinha(271, 1, [&](Modalidade& m) {
        ui::Edit* e = Edit(m, "edtBanrisulCodBarraTT");
        ASSERT_TRUE(e);
        // The edit has to be on the visible page before it is typed into, as with a real user.
        // That page belongs to the slip form '30' used by the row.
        UserSelectTab(*m.PaginasBanco.at(m.tabBanrisul), *m.SubAbas.at(QStringLiteral("tabBanrisulTT")));
        UserType(*e, kBoleto);
        dialogs.ClearCalls();
        UserFocus(*m.DBEdit1);
        chamada = dialogs.LastMessage();
        if (chamada) {
            texto = chamada->text;
            legenda = chamada->caption;
        }
        focoNoBanco = m.findChild<ui::DBEdit*>(QStringLiteral("edtBanrisulBancoFornecedorTT"))->Focused();
    });
    EXPECT_EQ(texto, QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
    EXPECT_EQ(legenda, QStringLiteral(".:: Advertência ::."));
    EXPECT_TRUE(focoNoBanco) << "the focus goes to the favoured bank";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// On the older Bradesco tab the choice between barcode and typed line has two effects: its label
// repeats the choice, and the default layout of the favoured bank is applied. Without a favoured
// bank the second part is skipped without a message.
TEST_F(CapturaBoleto, TheThirdPartySlipsLayoutChoiceShowsItselfAndAppliesTheFavouredBanksDefault) {
    // The old Bradesco layout pays third parties' slips on "Título de Terceiro".
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237"));
    // A supplier without bank leaves the favoured bank as the row has it.
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 40"));
    conexao->commit();
    struct Caso {
        const char* nome;
        const char* favorecido;
        QVariant layout;  // ID_TIPO_CODBAR afterwards
        const char* nomeBanco;
        const char* nomeLayout;
    };
    // Both rows are stored without a layout. With favoured bank 1 the form finds layout 27710, the
    // one marked as default, and not 27711, which belongs to the same bank.
    const QList<Caso> casos{
        {"no favoured bank: only the grid", "NULL", QVariant(), "", ""},
        {"favoured bank 1: its default layout", "1", 27710, "BANCO DO BRASIL", "BOLETO BB"},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 271, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '31', "
                                          "CODIGO_BANCO_FORNECEDOR = %1, ID_TIPO_CODBAR = NULL")
                               .arg(QLatin1String(c.favorecido)));
        QString rotulo, mensagens, nomeBanco, nomeLayout;
        QVariant layout;
        bool aba = false;
        NaLinha(271, id, [&](Modalidade& m) {
            // The bank's layout is 'PAGFOR' here. The old tab still has to be the visible one,
            // since it serves every layout text tried in these tests other than CNAB 240.
            aba = m.TabBradesco->TabVisible();
            UserSelectTab(*m.PaginasBanco.at(m.TabBradesco), *m.SubAbas.at(QStringLiteral("TabSheet_terceiro")));
            dialogs.ClearCalls();
            UserChooseItem(*m.rg_Linha_Barra, 1);
            mensagens = dialogs.Texts().join(QLatin1Char('|'));
            rotulo = m.findChild<ui::Label*>(QStringLiteral("lb_Linha_Barra"))->Caption();
            layout = M(m, "ID_TIPO_CODBAR")->Value();
            nomeBanco = m.findChild<ui::Label*>(QStringLiteral("lbbanco"))->Caption();
            nomeLayout = m.findChild<ui::Label*>(QStringLiteral("lblTipoCodBar"))->Caption();
            if (id == 2) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_titulo_terceiro"));
        });
        EXPECT_TRUE(aba);
        EXPECT_EQ(rotulo, QStringLiteral("Linha Digitável"));
        EXPECT_EQ(mensagens, QString());
        if (c.layout.isNull())
            EXPECT_TRUE(Nulo(layout)) << layout.toString().toStdString();
        else
            EXPECT_EQ(layout.toInt(), c.layout.toInt());
        EXPECT_EQ(nomeBanco, QString::fromUtf8(c.nomeBanco));
        EXPECT_EQ(nomeLayout, QString::fromUtf8(c.nomeLayout));
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// A code from the serial reader goes into the edit that belongs to the paying bank and the form of
// payment: with Santander, '11' leads to the bill's barcode and '30' to the slip's. A paying bank
// that is unknown to the form gets a message instead.
TEST_F(CapturaBoleto, AReadCodeLandsTrimmedInTheEditOfThePayingBank) {
    struct Caso {
        int banco;
        const char* forma;
        const char* edit;  // nullptr: refused
    };
    int id = 1;
    for (const Caso& c : {Caso{422, "CAB", "edtSafraCodBarraTT"}, Caso{33, "11", "edtCodBarraSantanderCtaTriComCodigoBarra"},
                          Caso{33, "30", "edtCodBarSantander"}, Caso{999, "30", nullptr}}) {
        SCOPED_TRACE(c.banco);
        Linha(id, 271, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2'")
                               .arg(c.banco)
                               .arg(QLatin1String(c.forma)));
        QString lido, mensagem;
        NaLinha(271, id, [&](Modalidade& m) {
            dialogs.ClearCalls();
            // One code in two reads.
            m.ComDataPacketLeitor->Recebe(QByteArray("  8164000000"));
            // The serial line may deliver a code in pieces. The first packet has no line end and
            // must wait; the second completes it. Joined and without the blanks at both ends this
            // gives "816400000012345".
            m.ComDataPacketLeitor->Recebe(QByteArray("12345  \r\n"));
            mensagem = Mensagem();
            // Looked up as the common base class, because the target is a plain edit on the slip
            // pages and a data-bound one on the bill pages.
            if (c.edit) lido = m.findChild<ui::CustomEdit*>(QLatin1String(c.edit))->Text();
            if (c.banco == 33 && QLatin1String(c.forma) == QLatin1String("11"))
                Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_conta_lida_santander"));
        });
        if (c.edit) {
            EXPECT_EQ(lido, QStringLiteral("816400000012345"));
            EXPECT_TRUE(mensagem.isEmpty());
        } else {
            EXPECT_EQ(mensagem, QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
        }
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// For a PIX form the button writes the key type and key to the supplier and leaves the bank alone:
// the row has favoured bank 237, the supplier keeps 1. Answering "No" changes nothing. A key that
// does not pass the check is not written, and the failure is told.
TEST_F(ModalidadeTituloPagar, AtualizarFornecedorWritesThePixKeyOfPixFormasAndTellsAFailure) {
    BancosDasListas();
    Titulo(272, QStringLiteral("2024-03-20"));
    Linha(1, 272, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '45', TIPO_CHAVE = '02', "
                                     "CHAVE_PIX = 'PAGAR@FORNECEDOR.COM.BR', CODIGO_BANCO_FORNECEDOR = 237"));
    struct Caso {
        const char* nome;
        int resposta;
        QStringList textos;
        QString pix;  // the supplier's key type and key afterwards
        QString banco;  // the supplier's bank afterwards
    };
    const QString pergunta = QStringLiteral("Confirma a atualização dos dados referente\ra banco, agência e conta-corrente "
                                            "no cadastro do fornecedor?");
    // "No" comes first and shows the untouched record, whose empty type and key give just the
    // slash. "Yes" then fills both. Here the question is the single box expected, without a notice
    // of success.
    for (const Caso& c : {Caso{"No", ui::mrNo, {pergunta}, QStringLiteral("/"), QStringLiteral("1")},
                          Caso{"Yes", ui::mrYes, {pergunta}, QStringLiteral("02/PAGAR@FORNECEDOR.COM.BR"),
                               QStringLiteral("1")}}) {
        SCOPED_TRACE(c.nome);
        QStringList textos;
        NaLinha(272, 1, [&](Modalidade& m) {
            dialogs.ClearCalls();
            dialogs.Answer(c.resposta);
            UserClick(*m.B_AtualizaCadForn);
            textos = dialogs.Texts();
        });
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(Coluna("SELECT TIPO_CHAVE || '/' || CHAVE_PIX FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 40")
                      .toString(),
                  c.pix);
        EXPECT_EQ(Coluna("SELECT CODIGO_BANCO FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 40").toString(), c.banco);
    }
    // A key the PIX check refuses: only the failure is told after its own message, nothing written.
    Linha(2, 272, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '45', TIPO_CHAVE = '03', "
                                     "CHAVE_PIX = '123456789012'"));
    QString ultimo;
    NaLinha(272, 2, [&](Modalidade& m) {
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        m.cxDBRG_tipo_chave_pix->SetItemIndex(2);
        UserClick(*m.B_AtualizaCadForn);
        const ui::DialogCall* d = dialogs.LastMessage();
        ultimo = d ? d->text : QString();
    });
    // The key check tells its own message first, so the last message is the one to compare. The
    // supplier still has the e-mail key written by the "Yes" case, which proves that the refused
    // one did not replace it.
    EXPECT_EQ(ultimo, QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!"));
    EXPECT_EQ(Coluna("SELECT TIPO_CHAVE || '/' || CHAVE_PIX FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 40").toString(),
              QStringLiteral("02/PAGAR@FORNECEDOR.COM.BR"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Three smaller behaviours of edits that look something up when they are left: the branch of
// Citibank, found by typing or through F3, the name of the favoured bank on the older Bradesco
// credit page, and the time on its DOC page.
TEST_F(ModalidadeTituloPagar, CitibanksBranchOldBradescosFavouredBankAndTheDocTime) {
    BancosDasListas();
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237"));
    Titulo(273, QStringLiteral("2024-03-20"));
    Linha(1, 273, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 745, MODALIDADE_PAGAMENTO = '073', CODIGO_FILIAL = NULL"));
    QStringList filiais;
    NaLinha(273, 1, [&](Modalidade& m) {
        auto* e = m.findChild<ui::DBEdit*>(QStringLiteral("dbeFilialCitiBank"));
        ASSERT_TRUE(e);
        // A known code, an unknown one and none at all, in this order: the name CURITUBA from the
        // first round has to disappear in the second and not stay beside a code it does not belong
        // to.
        for (const char* codigo : {"010", "002", ""}) {
            UserFocus(*e);
            e->SetText(QString());
            UserType(*e, QLatin1String(codigo));
            UserFocus(*m.DBEdit1);
            filiais << m.lblFilialCitiBank->Caption();
        }
        UserFocus(*e);
        UserType(*e, QStringLiteral("010"));
        UserFocus(*m.DBEdit1);
        Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_filial_745"));
    });
    EXPECT_EQ(filiais, (QStringList{QStringLiteral("CURITUBA"), QString(), QString()}));
    // F3 offers the branch list without word search; the chosen code names its branch when left.
    {
        Linha(3, 273, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 745, MODALIDADE_PAGAMENTO = '073', CODIGO_FILIAL = NULL"));
        auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        // The lookup form is reached through a global, so the test puts its own in place and keeps
        // the former pointer. It has to be restored before the local one is destroyed at the end
        // of the block, or the global would point to a deleted form.
        TF_PesquisaGlobal* anterior = std::exchange(F_PesquisaGlobal, pesquisa.get());
        int oferecidas = 0;
        bool porPalavra = true;
        QString codigo, filial;
        NaLinha(273, 3, [&](Modalidade& m) {
            auto* e = m.findChild<ui::DBEdit*>(QStringLiteral("dbeFilialCitiBank"));
            ASSERT_TRUE(e);
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
                data::Query* q = F_PesquisaGlobal->Query;
                porPalavra = F_PesquisaGlobal->WordSearch;
                // Counts what the list offers before one entry is chosen. The handler also has to
                // set the modal result on the form, as the caller of the lookup goes by it.
                for (q->First(); !q->Eof(); q->Next()) ++oferecidas;
                EXPECT_TRUE(q->Locate(QStringLiteral("Código"), QStringLiteral("010")));
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            UserFocus(*e);
            PressKey(*e, Qt::Key_F3);
            codigo = M(m, "CODIGO_FILIAL")->AsString();
            // The code is already in the row when the lookup closes; the branch name is read after
            // the edit has been left.
            UserFocus(*m.DBEdit1);
            filial = m.lblFilialCitiBank->Caption();
        });
        F_PesquisaGlobal = anterior;
        EXPECT_EQ(oferecidas, 11);
        EXPECT_FALSE(porPalavra);
        EXPECT_EQ(codigo, QStringLiteral("010"));
        EXPECT_EQ(filial, QStringLiteral("CURITUBA"));
    }
    // Old Bradesco credit: the favoured bank's name.
    Linha(2, 273, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '01'"));
    QString nome;
    NaLinha(273, 2, [&](Modalidade& m) {
        // Emptied first, because the edit may show the bank proposed from the supplier, and the
        // typed digits would be added to it.
        m.DBEdit19->SetText(QString());
        UserType(*m.DBEdit19, QStringLiteral("341"));
        UserFocus(*m.DBEdit1);
        nome = M(m, "BANCO_CREDITO")->AsString();
    });
    EXPECT_EQ(nome, QStringLiteral("ITAU"));
    // Leaving the DOC page's time: "D" stays, anything else becomes "C"; the kind takes the focus.
    struct Caso {
        const char* antes;
        const char* depois;
    };
    int id = 3;
    for (const Caso& c : {Caso{"D", "D"}, Caso{nullptr, "C"}, Caso{"X", "C"}}) {
        SCOPED_TRACE(c.antes ? c.antes : "-");
        Linha(id, 273, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '08', CAMPO_LIVRE = %1")
                               .arg(c.antes ? QStringLiteral("'%1'").arg(QLatin1String(c.antes)) : QStringLiteral("NULL")));
        QString depois;
        bool foco = false;
        NaLinha(273, id, [&](Modalidade& m) {
            auto* hora = m.findChild<ui::DBEdit*>(QStringLiteral("edtHoraConsultaSaldo_TabSheet_doc"));
            UserFocus(*hora);
            UserFocus(*m.DBEdit1);
            depois = M(m, "CAMPO_LIVRE")->AsString();
            foco = m.rgTipoDocTed->Focused();
        });
        EXPECT_EQ(depois, QLatin1String(c.depois));
        EXPECT_TRUE(foco);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The same rules as in the earlier key test, now run through one open form and together with the
// length and the filter of each type. The second part looks at HSBC, where typing a favoured name
// has consequences for the kind of person and the purpose.
TEST_F(ModalidadeTituloPagar, ThePixKeyFollowsItsTypeAndAFavouredNameIsAPersons) {
    Titulo(274, QStringLiteral("2024-03-20"));
    Linha(1, 274, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '45', TIPO_CHAVE = NULL, "
                                     "CHAVE_PIX = NULL"));
    struct Caso {
        const char* nome;
        int tipo;  // item of the key-type choice
        QString digitado;
        QString mensagem;  // "" when accepted
        QString chave;  // the key afterwards
        int tamanho;  // the key's maximum length
    };
    const QString email = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\rFavor verificar.");
    const QString cpf = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\rFavor verificar.");
    // The type decides about the maximum length: 77 for an e-mail, 14 for a tax number or
    // telephone, 40 for a random key. On the telephone "1a2" the letter is dropped and the country
    // prefix put in front, giving "+5512". Letters of the other keys are turned into capitals.
    const QList<Caso> casos{
        {"e-mail without @", 1, QStringLiteral("pagar.fornecedor"), email, QStringLiteral("pagar.fornecedor"), 77},
        {"e-mail", 1, QStringLiteral("pagar@fornecedor.com"), QString(), QStringLiteral("PAGAR@FORNECEDOR.COM"), 77},
        {"CPF/CNPJ of 12", 2, QStringLiteral("123456789012"), cpf, QStringLiteral("123456789012"), 14},
        {"CPF of 11", 2, QStringLiteral("12345678901"), QString(), QStringLiteral("12345678901"), 14},
        {"telephone", 0, QStringLiteral("1a2"), QString(), QStringLiteral("+5512"), 14},
        {"random", 3, QStringLiteral("abc-123"), QString(), QStringLiteral("ABC-123"), 40},
    };
    QList<QString> mensagens, chaves;
    QList<int> tamanhos;
    QList<bool> focos;
    NaLinha(274, 1, [&](Modalidade& m) {
        UserSelectTab(*m.PaginasBanco.at(m.TabBradescoCNAB240), *m.SubAbas.at(QStringLiteral("TabPix")));
        for (const Caso& c : casos) {
            // The type is chosen before the key is typed, as length and filter depend on it. The
            // key is emptied explicitly, so no case inherits text from the one before.
            UserChooseItem(*m.cxDBRG_tipo_chave_pix, c.tipo);
            m.DBM_chave_pix->SetText(QString());
            UserType(*m.DBM_chave_pix, c.digitado);
            dialogs.ClearCalls();
            UserFocus(*m.DBEdit1);
            const ui::DialogCall* d = dialogs.LastMessage();
            mensagens << (d ? d->text : QString());
            focos << m.DBM_chave_pix->Focused();
            chaves << M(m, "CHAVE_PIX")->AsString();
            tamanhos << m.DBM_chave_pix->MaxLength();
            if (!c.mensagem.isEmpty()) {
                // Mended before the next case.
                m.DBM_chave_pix->SetText(QString());
                UserFocus(*m.DBEdit1);
            }
        }
    });
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(mensagens[i], casos[i].mensagem);
        // A message and a kept focus go together: the focus may remain in the key exactly when the
        // key was refused.
        EXPECT_EQ(focos[i], !casos[i].mensagem.isEmpty());
        EXPECT_EQ(tamanhos[i], casos[i].tamanho);
        // The column is compared for accepted keys only; the text given for the refused ones is
        // there for the reader of the table.
        if (casos[i].mensagem.isEmpty()) {
            EXPECT_EQ(chaves[i], casos[i].chave);
        }
    }
    // A favoured name typed on the HSBC credit makes the favoured party a person; its empty tax number proposes 20.
    Linha(2, 274, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 399, MODALIDADE_PAGAMENTO = '01', TIPO_PESSOA_FAVORECIDO = 'J', "
                                     "FINALIDADE_DOC = NULL, CNPJ_CPF_FAVORECIDO = NULL"));
    QString pessoa, finalidade;
    NaLinha(274, 2, [&](Modalidade& m) {
        auto* nome = m.findChild<ui::DBEdit*>(QStringLiteral("DBEdit4"));
        auto* cnpj = m.findChild<ui::DBEdit*>(QStringLiteral("DBEdit5"));
        ASSERT_TRUE(nome && cnpj);
        UserType(*nome, QStringLiteral("JOAO DA SILVA"));
        // Moving from the name to the tax number runs the name's exit handler, which turns the
        // kind from 'J' into 'F'. Leaving the still empty tax number is the second step and
        // proposes purpose '20'.
        UserFocus(*cnpj);
        pessoa = M(m, "TIPO_PESSOA_FAVORECIDO")->AsString();
        UserFocus(*m.DBEdit1);
        finalidade = M(m, "FINALIDADE_DOC")->AsString();
    });
    EXPECT_EQ(pessoa, QStringLiteral("F"));
    EXPECT_EQ(finalidade, QStringLiteral("20"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The payment code of the GPS is resolved to its id and description when the edit is left. With an
// unknown code the banks differ: Bradesco tells it and clears the id; HSBC says nothing and keeps
// the id, with the description empty.
TEST_F(ModalidadeTituloPagar, TheGpsPaymentCodeIsLookedUpWhenLeftAndHsbcKeepsItsIdSilently) {
    for (const char* s : {"INSERT INTO VELDA_RH.PARAMETRO_PAGAMENTO_INSS VALUES (27720, '2100', 'EMPRESAS EM GERAL - CNPJ')",
                          "INSERT INTO VELDA_RH.PARAMETRO_PAGAMENTO_INSS VALUES (27721, '1007', 'CONTRIBUINTE INDIVIDUAL')"})
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Titulo(275, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* nome;
        int banco;
        const char* forma;
        const char* codigo;
        QString mensagem;
        QString id;  // afterwards, "" when cleared
        QString descricao;
    };
    // Rows are stored with id 27720. In the HSBC case with a known code it changes to 27721, so
    // the unchanged 27720 of the unknown one is really the stored value and not the result of a
    // lookup.
    const QList<Caso> casos{
        {"Bradesco known", 237, "16", "2100", QString(), QStringLiteral("27720"), QStringLiteral("EMPRESAS EM GERAL - CNPJ")},
        {"Bradesco unknown", 237, "16", "9999", QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), QString(),
         QString()},
        {"HSBC known", 399, "34", "1007", QString(), QStringLiteral("27721"), QStringLiteral("CONTRIBUINTE INDIVIDUAL")},
        {"HSBC unknown", 399, "34", "9999", QString(), QStringLiteral("27720"), QString()},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 275, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2', "
                                          "ID_PARAMETRO_PAGAMENTO_INSS = 27720")
                               .arg(c.banco)
                               .arg(QLatin1String(c.forma)));
        QString mensagem, idDepois, descricao;
        NaLinha(275, id, [&](Modalidade& m) {
            ui::TabSheet* sub = m.SubAbas.at(c.banco == 237 ? QStringLiteral("TabTributoBradesco") : QStringLiteral("TabSheet1"));
            ui::DBEdit* e = nullptr;
            // Several pages have an edit bound to this column. The one wanted is found by its
            // column and by lying on the page of the bank under test; the names of the edits are
            // not needed for this.
            for (ui::DBEdit* d : m.findChildren<ui::DBEdit*>())
                if (d->DataField() == QLatin1String("CODIGO_PARAMETRO_PAG_INSS") && sub->Widget()->isAncestorOf(d->Widget())) e = d;
            ASSERT_TRUE(e);
            UserFocus(*e);
            e->SetText(QString());
            UserType(*e, QLatin1String(c.codigo));
            dialogs.ClearCalls();
            UserFocus(*m.DBEdit1);
            const ui::DialogCall* d = dialogs.LastMessage();
            mensagem = d ? d->text : QString();
            idDepois = M(m, "ID_PARAMETRO_PAGAMENTO_INSS")->AsString();
            descricao = M(m, "DESCRICAO_PARAMETRO_PAG_INSS")->AsString();
        });
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(idDepois, c.id);
        EXPECT_EQ(descricao, c.descricao);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The settings button opens the port dialog. The speed chosen there has to be taken over, 19200 in
// place of the 4800 from the table, and a port that still cannot be opened is not reported again
// here.
TEST_F(ModalidadeTituloPagar, TheReaderButtonKeepsTheChosenSettingsAndTellsNothing) {
    Sql(QStringLiteral("INSERT INTO VELDA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
                       "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
                       "VALUES (1, 'CAIXA-TESTE', 'S', '/dev/corvana-sem-leitor', 4800, 7, 1, 'Par', 'Nenhum')"));
    conexao->commit();
    Titulo(276, QStringLiteral("2024-03-20"));
    Linha(1, 276, 10);
    int baud = 0;
    QStringList textos;
    bool dialogo = false;
    NaLinha(276, 1, [&](Modalidade& m) {
        // The form has already complained about the missing port when it opened. That message is
        // dropped, so that the silence after the button can be checked.
        dialogs.ClearCalls();
        dialogs.OnModal(QStringLiteral("TF_ConfiguraPorta"), [&](ui::Form& f) {
            dialogo = true;
            // The speed list is found by the name of its control and set by text. The handler then
            // ends the dialog with OK; the choice would not be expected to count after a cancel.
            auto* v = f.findChild<ui::ComboBox*>(QStringLiteral("Velocidade"));
            v->SetItemIndex(v->Items().indexOf(QStringLiteral("19200")));
            return int(ui::mrOk);
        });
        UserClick(*m.B_Leitor);
        baud = m.ComPortLeitor->BaudRate;
        textos = dialogs.Texts();
    });
    EXPECT_TRUE(dialogo);
    EXPECT_EQ(baud, 19200);
    EXPECT_TRUE(textos.isEmpty()) << textos.join(QLatin1Char('|')).toStdString();
}

// The paying bank typed in the header: the favoured bank the row, the supplier or its first active account
// proposes, both banks' names, and the tab of the paying bank.
TEST_F(ModalidadeTituloPagar, LeavingThePayingBankProposesTheFavouredBankAndShowsItsTab) {
    // Four sources compete for the favoured bank, and the cases go through them in turn: a bank
    // already in the row, the supplier's bank, the first active account of the supplier's entity,
    // and nothing. Each round ends by typing 341 as the paying bank and leaving its edit.
    BancosDasListas();
    for (const char* s : {"INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                          "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (27750, 1)",
                          "UPDATE VELDA_MAT.FORNECEDOR SET ID_ENTIDADE = 27750 WHERE CODIGO_FORNECEDOR = 40",
                          // The first account is no longer in use: the second active one counts.
                          "INSERT INTO VELDA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                          "CODIGO_BANCO, ATIVA) VALUES (27750, 27750, 237, 0)",
                          "INSERT INTO VELDA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                          "CODIGO_BANCO, ATIVA) VALUES (27751, 27750, 341, 1)",
                          "INSERT INTO VELDA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                          "CODIGO_BANCO, ATIVA) VALUES (27752, 27750, 356, 1)"})
        Sql(QString::fromUtf8(s));
    Titulo(27750, QStringLiteral("2024-03-20"));
    Titulo(27753, QStringLiteral("2024-03-20"));
    Linha(27750, 27753, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, CODIGO_BANCO_FORNECEDOR = 1"));
    // The value on screen can differ from the stored one: it is set inside the form before the
    // paying bank is typed. An invalid variant means that the form's own proposal is left in
    // place.
    struct Caso {
        const char* nome;
        bool nova;
        const char* bancoFornecedor;  // the supplier's CODIGO_BANCO
        bool contas;                  // the supplier keeps its accounts
        QVariant digitado;            // the favoured bank on screen before the paying bank is typed
        int favorecido;
        const char* nomeFavorecido;
    };
    // The account 27750 is inactive and is passed over, so the first active one, 341, is proposed
    // and not the later 356. For the stored row 356 is put on screen, but leaving the paying bank
    // brings back the stored 1.
    const QList<Caso> casos{
        {"new row, supplier's bank", true, "237", true, QVariant(), 237, "BRADESCO"},
        {"new row, first active account", true, "NULL", true, QVariant(), 341, "ITAU"},
        {"new row, favoured bank already there", true, "237", true, 356, 356, "REAL"},
        {"new row, neither bank nor account", true, "NULL", false, QVariant(), 0, ""},
        {"stored row being changed", false, "237", true, 356, 1, "BANCO DO BRASIL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET CODIGO_BANCO = %1 WHERE CODIGO_FORNECEDOR = 40")
                .arg(QLatin1String(c.bancoFornecedor)));
        // Hands the accounts to another entity instead of deleting them. The supplier is linked to
        // 27750, so with 27751 it has none, and the next round can give them back.
        Sql(QStringLiteral("UPDATE VELDA_FIN.CONTA_CORRENTE_ENTIDADE SET ID_ENTIDADE = %1")
                .arg(c.contas ? 27750 : 27751));
        conexao->commit();
        QVariant favorecido, nomeFavorecido, nomePagador;
        QStringList abas;
        // The same steps serve new and stored rows, and the two branches below differ merely in
        // how the form is opened. Everything is read before the form closes.
        auto dentro = [&](Modalidade& m) {
            if (c.digitado.isValid()) M(m, "CODIGO_BANCO_FORNECEDOR")->SetValue(c.digitado);
            UserFocus(*m.DBEdit2);
            UserType(*m.DBEdit2, QStringLiteral("341"));
            UserFocus(*m.DBEdit1);
            favorecido = M(m, "CODIGO_BANCO_FORNECEDOR")->Value();
            nomeFavorecido = M(m, "BANCO_CREDITO")->Value();
            nomePagador = M(m, "BANCO_MODALIDADE")->Value();
            abas = Visiveis(m);
        };
        if (c.nova) {
            Edita(27750, [&](TF_Titulo_Pagar_Detalhe& e) { NaModalidade(e, true, dentro); });
            lista.reset();
        } else {
            NaLinha(27753, 27750, dentro);
        }
        // A favoured bank that stayed null converts to 0, the number the last new-row case
        // expects.
        EXPECT_EQ(favorecido.toInt(), c.favorecido);
        EXPECT_EQ(nomeFavorecido.toString(), QString::fromUtf8(c.nomeFavorecido));
        EXPECT_EQ(nomePagador.toString(), QStringLiteral("ITAU"));
        EXPECT_EQ(abas, QStringList{QStringLiteral("TabItau")});
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// A paying bank without an electronic-payment layout or remittance is refused and no tab stays visible;
// the header's lookup lists only the banks that send payments and runs the same check.
TEST_F(ModalidadeTituloPagar, APayingBankThatSendsNoPaymentsIsNotFound) {
    // One bank for each missing half: 422 has a layout but no remittance path, 637 a path but no
    // layout. Both must be refused when typed, so neither column alone is enough.
    for (const char* s : {"INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (422, 'SAFRA', 'CNAB 240')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO) "
                          "VALUES (637, 'SOFISA', 'c:\\pagfor')"})
        Sql(QString::fromUtf8(s));
    Titulo(27751, QStringLiteral("2024-03-20"));
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal* anterior = std::exchange(F_PesquisaGlobal, pesquisa.get());
    QStringList antes, mensagens, depois, oferecidos;
    QVariant pagador;
    Edita(27751, [&](TF_Titulo_Pagar_Detalhe& e) {
        NaModalidade(e, true, [&](Modalidade& m) {
            // Bank 41 is typed first to have a tab on the screen. The empty list after a refused
            // bank then shows that the tab was taken away, and not that there was none.
            UserFocus(*m.DBEdit2);
            UserType(*m.DBEdit2, QStringLiteral("41"));
            UserFocus(*m.DBEdit1);
            antes = Visiveis(m);
            for (const char* banco : {"422", "637"}) {
                dialogs.ClearCalls();
                UserFocus(*m.DBEdit2);
                m.DBEdit2->SetText(QString());
                UserType(*m.DBEdit2, QLatin1String(banco));
                UserFocus(*m.DBEdit1);
                mensagens << dialogs.Texts().join(QLatin1Char('|'));
                depois << Visiveis(m).join(QLatin1Char(','));
            }
            // The lookup offers the sending banks by name and puts the chosen one in.
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
                data::Query* q = F_PesquisaGlobal->Query;
                // Name first and code second in the lookup's columns; they are turned round here
                // to read as code and name. The list is expected in alphabetical order of the
                // names.
                for (q->First(); !q->Eof(); q->Next()) oferecidos << q->Fields(1)->AsString() + "|" + q->Fields(0)->AsString();
                EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 41));
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            UserClick(*m.SpeedButton6);
            // The choice has to act as typing does: the code lands in the row, and the tab of
            // Banrisul, hidden by the two refusals, is visible again.
            pagador = M(m, "CODIGO_BANCO_MODALIDADE")->Value();
            depois << Visiveis(m).join(QLatin1Char(','));
        });
    });
    lista.reset();
    // Put back before the local lookup form goes out of scope, so the global does not keep an
    // address that is no longer valid.
    F_PesquisaGlobal = anterior;
    EXPECT_EQ(antes, QStringList{QStringLiteral("tabBanrisul")});
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Banco não Localizado! Por favor, verifique!"),
                                      QStringLiteral("Banco não Localizado! Por favor, verifique!")}));
    // Bank 637 is offered although it was refused as typed text, and bank 422 is not: the list
    // asks for the remittance path, while the check on the edit also wants a layout.
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("41|BANRISUL"), QStringLiteral("237|BRADESCO"),
                                       QStringLiteral("104|CAIXA"), QStringLiteral("399|HSBC"),
                                       QStringLiteral("637|SOFISA"), QStringLiteral("409|UNIBANCO")}));
    EXPECT_EQ(pagador.toInt(), 41);
    EXPECT_EQ(depois, (QStringList{QString(), QString(), QStringLiteral("tabBanrisul")}));
}

// The favoured bank left on an account sub-tab: its name, or the tab's message for an unknown bank.
TEST_F(ModalidadeTituloPagar, TheFavouredBankOfAnAccountSubTabNamesItsBankOrTellsItIsUnknown) {
    // Each paying bank has its own edit for the favoured bank, and leaving it fills BANCO_CREDITO.
    // The wording for an unknown bank differs between the tabs, and an edit left empty says
    // nothing.
    BancosDasListas();
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                       "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')"));
    Titulo(27752, QStringLiteral("2024-03-20"));
    struct Caso {
        int pagador;
        const char* edit;
        const char* digitado;
        const char* mensagem;
        const char* nome;  // BANCO_CREDITO after the exit
        const char* compensacao;
    };
    // The clearing code is a by-product on the Banco do Brasil tab: with the bank itself as
    // favoured bank it is emptied, with 341 it keeps the value. On the other tabs tried here it
    // does not change.
    const QList<Caso> casos{
        {1, "dbeCodBancoForn", "1", "", "BANCO DO BRASIL", ""},
        {1, "dbeCodBancoForn", "341", "", "ITAU", "018"},
        {341, "dbeCodBancoFornItau", "356", "", "REAL", "018"},
        {341, "dbeCodBancoFornItau", "", "", "", "018"},
        {237, "dbeCodBancoFornBradesco", "999", "Banco não encontrado. Verifique!", "", "018"},
        {41, "edtBanrisulBancoFornecedor", "999", "Banco do Fornecedor não Localizado! Por favor, verifique!", "", "018"},
        {41, "edtBanrisulBancoFornecedor", "237", "", "BRADESCO", "018"},
        {399, "DBEdit6", "409", "", "UNIBANCO", "018"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.edit), QLatin1String(c.digitado)).toStdString());
        QString mensagens;
        QVariant nome, compensacao;
        NaNova(27752, c.pagador, [&](Modalidade& m) {
            auto* e = m.findChild<ui::DBEdit*>(QLatin1String(c.edit));
            ASSERT_TRUE(e);
            UserFocus(*e);
            // The row is prepared while the edit already has the focus. The old name and the
            // chamber '018' are marks: if they are still there after the exit, the handler has not
            // touched them.
            M(m, "CODIGO_BANCO_FORNECEDOR")->Clear();
            M(m, "BANCO_CREDITO")->SetValue(QStringLiteral("ANTIGO"));
            M(m, "CODIGO_COMPENSACAO")->SetValue(QStringLiteral("018"));
            // The empty case types nothing at all, so the exit handler meets the null that was
            // just set.
            if (*c.digitado) UserType(*e, QLatin1String(c.digitado));
            dialogs.ClearCalls();
            UserFocus(*m.DBEdit1);
            mensagens = dialogs.Texts().join(QLatin1Char('|'));
            nome = M(m, "BANCO_CREDITO")->Value();
            compensacao = M(m, "CODIGO_COMPENSACAO")->Value();
        });
        EXPECT_EQ(mensagens, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(nome.toString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(compensacao.toString(), QLatin1String(c.compensacao));
    }
}

// The favoured bank of a bank-slip sub-tab: its name, the new bank's default layout, a layout chosen by hand
// kept while the bank stays, and no layout without a favoured bank.
TEST_F(ModalidadeTituloPagar, AChangedFavouredBankOfABankSlipTakesItsDefaultLayout) {
    // On a bank-slip page the favoured bank also decides the barcode layout. A bank that has
    // changed brings its default; leaving the edit with the same bank must not overwrite a layout
    // that the user has picked.
    BancosDasListas();
    for (const char* s : {"INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                          "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                          "VALUES (27760, 1, 'BB PADRAO', 1)",
                          "INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                          "VALUES (27761, 1, 'BB ESPECIAL', 0)",
                          "INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                          "VALUES (27762, 237, 'BRADESCO COBRANCA', 0)"})
        Sql(QString::fromUtf8(s));
    Titulo(27754, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* nome;
        const char* favorecido;  // stored
        const char* layout;      // stored
        const char* digitado;    // typed into the favoured bank edit
        int layoutDepois;
        const char* nomeBanco;
        const char* nomeLayout;
        const char* mensagem;
    };
    // In the first case the bank goes from 237 to 1 and the layout from 27762 to the default
    // 27760. In the second, 1 is typed over 1, and the special layout 27761 stays although 27760
    // is the default.
    const QList<Caso> casos{
        {"237 to 1", "237", "27762", "1", 27760, "BANCO DO BRASIL", "BB PADRAO", ""},
        {"1 again keeps the hand-picked layout", "1", "27761", "1", 27761, "BANCO DO BRASIL", "BB ESPECIAL", ""},
        {"1 to 356, which has no default", "1", "27761", "356", 27761, "REAL", "", ""},
        {"emptied", "1", "27761", "", 27761, "", "", "Informe o banco do fornecedor/pagamento para continuar!"},
    };
    int id = 27754;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 27754, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '31', CODIGO_BANCO_FORNECEDOR = %1, "
                             "ID_TIPO_CODBAR = %2")
                  .arg(QLatin1String(c.favorecido), QLatin1String(c.layout)));
        QVariant layout;
        QString nomeBanco, nomeLayout, mensagens;
        NaLinha(27754, id, [&](Modalidade& m) {
            auto* e = m.findChild<ui::DBEdit*>(QStringLiteral("dbtCodBancoFornItau"));
            ASSERT_TRUE(e);
            UserSelectTab(*m.PaginasBanco.at(m.TabItau), *m.SubAbas.at(QStringLiteral("TabDupBancariaItau")));
            UserFocus(*e);
            // The edit is emptied and typed anew even when the code is the same as before, so the
            // exit handler runs on an edited field in both cases.
            e->SetText(QString());
            if (*c.digitado) UserType(*e, QLatin1String(c.digitado));
            dialogs.ClearCalls();
            UserFocus(*m.DBEdit1);
            mensagens = dialogs.Texts().join(QLatin1Char('|'));
            layout = M(m, "ID_TIPO_CODBAR")->Value();
            nomeBanco = m.findChild<ui::Label*>(QStringLiteral("lblBancoFornItau"))->Caption();
            nomeLayout = m.findChild<ui::Label*>(QStringLiteral("lblTipoCodBarItau"))->Caption();
            if (id == 27754) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_favorecido_boleto_341"));
        });
        EXPECT_EQ(layout.toInt(), c.layoutDepois);
        EXPECT_EQ(nomeBanco, QString::fromUtf8(c.nomeBanco));
        EXPECT_EQ(nomeLayout, QString::fromUtf8(c.nomeLayout));
        EXPECT_EQ(mensagens, QString::fromUtf8(c.mensagem));
        ++id;
    }
    // The layout lookup offers the favoured bank's layouts only.
    Linha(id, 27754, 10,
          QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '31', CODIGO_BANCO_FORNECEDOR = 1"));
    // F3 on the layout opens the global lookup, which is replaced by a local one for this part as
    // in the tests above.
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal* anterior = std::exchange(F_PesquisaGlobal, pesquisa.get());
    QStringList oferecidos;
    QVariant escolhido;
    QString nomeEscolhido;
    NaLinha(27754, id, [&](Modalidade& m) {
        UserSelectTab(*m.PaginasBanco.at(m.TabItau), *m.SubAbas.at(QStringLiteral("TabDupBancariaItau")));
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
            data::Query* q = F_PesquisaGlobal->Query;
            // Bank 237 has a layout as well, 27762. Its absence from the list is the point: the
            // offer is restricted to the favoured bank of the row, here 1.
            for (q->First(); !q->Eof(); q->Next()) oferecidos << q->Fields(1)->AsString() + "|" + q->Fields(0)->AsString();
            EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 27761));
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        auto* e = m.findChild<ui::DBEdit*>(QStringLiteral("dbtTipoCodBarItau"));
        UserFocus(*e);
        PressKey(*e, Qt::Key_F3);
        escolhido = M(m, "ID_TIPO_CODBAR")->Value();
        // The label next to the layout has to name the choice as soon as the lookup closes,
        // without the edit being left.
        nomeEscolhido = m.findChild<ui::Label*>(QStringLiteral("lblTipoCodBarItau"))->Caption();
    });
    F_PesquisaGlobal = anterior;
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("27761|BB ESPECIAL"), QStringLiteral("27760|BB PADRAO")}));
    EXPECT_EQ(escolhido.toInt(), 27761);
    EXPECT_EQ(nomeEscolhido, QStringLiteral("BB ESPECIAL"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The reader's light and label on the bank-slip sub-tabs follow the port: off while it is closed, on once
// the station's port opens, off again when it closes.
TEST_F(ModalidadeTituloPagar, TheReadersLightsFollowThePortsConnection) {
    // A pseudo-terminal stands for the station's reader.
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave side of a pseudo-terminal can be opened like a serial port once access has been
    // granted and it has been unlocked; both calls have to succeed before its path is of use. The
    // master stays open through the test, as the slave depends on it.
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    const QString porta = QString::fromLocal8Bit(ptsname(mestre));
    // Title and row are created once. The two rounds differ in the station's parameters, which do
    // not exist in the first.
    Titulo(27755, QStringLiteral("2024-03-20"));
    Linha(27755, 27755, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '31'"));
    QStringList estados;
    QString botao;
    // Two bank-slip sub-tabs and the three bill sub-tabs the reader also fills.
    const QStringList subAbas{QStringLiteral("TabDupBancariaItau"), QStringLiteral("TbSDupBancariaSicoob"),
                              QStringLiteral("TabContasTributosComCodigoBarras"),
                              QStringLiteral("TabContasTributosComCodigoBarrasSantander"),
                              QStringLiteral("TbSContasTributosComCodigoBarrasSicoob")};
    // Adds one line with the label texts of the five pages. A label that is missing, or sits on a
    // page other than the one its name says, gives "?" and spoils the comparison.
    auto estado = [&](Modalidade& m) {
        QStringList textos;
        for (const QString& s : subAbas) {
            const auto* l = m.findChild<ui::Label*>(QStringLiteral("lblLeitor_") + s);
            textos << (l && m.SubAbas.at(s)->Widget()->isAncestorOf(l->Widget()) ? l->Caption() : QStringLiteral("?"));
        }
        estados << textos.join(QLatin1Char('|'));
    };
    // The round without parameters comes first and should find the labels off. The second inserts
    // the station with the terminal's path as its port, and the form opens it on showing.
    for (const bool comLeitor : {false, true}) {
        if (comLeitor) {
            Sql(QStringLiteral("INSERT INTO VELDA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, "
                               "PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, "
                               "PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA-TESTE', 'S', '%1', 9600, 8, 1, "
                               "'Nenhum', 'Nenhum')")
                    .arg(porta));
            conexao->commit();
        }
        NaLinha(27755, 27755, [&](Modalidade& m) {
            UserSelectTab(*m.PaginasBanco.at(m.TabItau), *m.SubAbas.at(QStringLiteral("TabDupBancariaItau")));
            estado(m);
            botao = m.B_Leitor->Caption() + QLatin1Char('|') + m.B_Leitor->Hint();
            if (comLeitor) {
                Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_leitor_ativo"));
                // Closes the port behind the form's back, so to speak: no button is pressed, and
                // the labels have to follow the connection itself.
                m.ComPortLeitor->Close();
                estado(m);
            }
        });
    }
    // Released after both forms are closed. Doing it earlier would take the other end away from a
    // port still in use.
    close(mestre);
    const QString ligado = QStringList(5, QStringLiteral("Leitor CodBar ativado")).join(QLatin1Char('|'));
    const QString desligado = QStringList(5, QStringLiteral("Leitor CodBar desativado")).join(QLatin1Char('|'));
    // Three snapshots: first round off, second round on, and off again after the close. Five equal
    // texts each, because the labels of all five pages have to change together.
    EXPECT_EQ(estados, (QStringList{desligado, ligado, desligado}));
    EXPECT_EQ(botao, QStringLiteral("&Leitor|Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// F3 in a GPS code edit opens the codes' lookup; the chosen code comes with its id and description.
TEST_F(ModalidadeTituloPagar, TheGpsCodeLookupPutsTheChosenCodeAndRunsItsExit) {
    // The lookup has to end like typing the code and leaving the edit: the code, its id and its
    // description are all filled when the list closes. Bradesco and HSBC have separate edits for
    // it, so both are tried.
    for (const char* s : {"INSERT INTO VELDA_RH.PARAMETRO_PAGAMENTO_INSS VALUES (27770, '2100', 'EMPRESAS EM GERAL - CNPJ')",
                          "INSERT INTO VELDA_RH.PARAMETRO_PAGAMENTO_INSS VALUES (27771, '1007', 'CONTRIBUINTE INDIVIDUAL')"})
        Sql(QString::fromUtf8(s));
    Titulo(27756, QStringLiteral("2024-03-20"));
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal* anterior = std::exchange(F_PesquisaGlobal, pesquisa.get());
    struct Caso {
        int banco;
        const char* forma;
        const char* subAba;
    };
    int id = 27756;
    for (const Caso& c : {Caso{237, "16", "TabTributoBradesco"}, Caso{399, "34", "TabSheet1"}}) {
        SCOPED_TRACE(c.banco);
        Linha(id, 27756, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2'")
                                 .arg(c.banco)
                                 .arg(QLatin1String(c.forma)));
        QStringList oferecidos;
        QString codigo, idDepois, descricao;
        NaLinha(27756, id, [&](Modalidade& m) {
            ui::TabSheet* sub = m.SubAbas.at(QLatin1String(c.subAba));
            ui::DBEdit* e = nullptr;
            // The same search as in the test of the typed codes: the column is bound on more than
            // one page, and the page tells which edit is meant.
            for (ui::DBEdit* d : m.findChildren<ui::DBEdit*>())
                if (d->DataField() == QLatin1String("CODIGO_PARAMETRO_PAG_INSS") && sub->Widget()->isAncestorOf(d->Widget())) e = d;
            ASSERT_TRUE(e);
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
                data::Query* q = F_PesquisaGlobal->Query;
                for (q->First(); !q->Eof(); q->Next()) oferecidos << q->Fields(0)->AsString() + "|" + q->Fields(1)->AsString();
                EXPECT_TRUE(q->Locate(QStringLiteral("Código"), QStringLiteral("1007")));
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            UserFocus(*e);
            PressKey(*e, Qt::Key_F3);
            codigo = M(m, "CODIGO_PARAMETRO_PAG_INSS")->AsString();
            idDepois = M(m, "ID_PARAMETRO_PAGAMENTO_INSS")->AsString();
            descricao = M(m, "DESCRICAO_PARAMETRO_PAG_INSS")->AsString();
        });
        // Sorted here because the handler reads the codes in whatever order the lookup gives them;
        // the test is about the contents.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("1007|CONTRIBUINTE INDIVIDUAL"),
                                           QStringLiteral("2100|EMPRESAS EM GERAL - CNPJ")}));
        EXPECT_EQ(codigo, QStringLiteral("1007"));
        EXPECT_EQ(idDepois, QStringLiteral("27771"));
        EXPECT_EQ(descricao, QStringLiteral("CONTRIBUINTE INDIVIDUAL"));
        ++id;
    }
    // Restored after both rounds, since the local lookup form serves the whole loop.
    F_PesquisaGlobal = anterior;
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Banrisul: a PIX key type locks the favoured account, "Dados Bancários" opens it, and a forma without PIX
// keeps it open whatever type the row holds.
TEST_F(ModalidadeTituloPagar, BanrisulsKeyTypeLocksTheFavouredAccount) {
    // A key identifies the receiver, so with '45' and a key type the five account edits are
    // read-only and the bank's lookup button is disabled. The fifth key type stands for bank data
    // and needs them open. All rows are stored with key type '02'.
    Titulo(27757, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* forma;
        int item;  // clicked, -1 none
        bool travada;
    };
    // With '45' the stored type alone locks the account, choosing item 4 opens it, and item 0
    // keeps it locked. With '01' the account is open although the row has a key type, because the
    // key plays no part in that form.
    const QList<Caso> casos{{"45", -1, true}, {"45", 4, false}, {"45", 0, true}, {"01", -1, false}};
    int id = 27757;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.forma)).arg(c.item).toStdString());
        Linha(id, 27757, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 41, MODALIDADE_PAGAMENTO = '%1', TIPO_CHAVE = '02', "
                             "CHAVE_PIX = 'A@B.COM'")
                  .arg(QLatin1String(c.forma)));
        QList<bool> somenteLeitura;
        bool botao = false;
        NaLinha(27757, id, [&](Modalidade& m) {
            if (c.item >= 0) UserChooseItem(*m.ckb_Banrisul_tipo_chave_pix, c.item);
            for (const char* nome : {"edtBanrisulBancoFornecedor", "edtAgenciaBanrisul", "edtDigitoAgenciaBanrisul",
                                     "edtContaBanrisul", "edtDigitoContaBanrisul"})
                somenteLeitura << m.findChild<ui::DBEdit*>(QLatin1String(nome))->ReadOnly();
            botao = m.findChild<ui::SpeedButton*>(QStringLiteral("btnBanrisulBancoFornecedor"))->Enabled();
        });
        // The five edits have to agree, so one flag is repeated five times. The button is checked
        // separately, as it is closed by Enabled and not by ReadOnly.
        EXPECT_EQ(somenteLeitura, (QList<bool>{c.travada, c.travada, c.travada, c.travada, c.travada}));
        EXPECT_EQ(botao, !c.travada);
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Unibanco's tax sub-tab: F3 in the revenue code or the document type offers the 74 GPS codes; the
// revenue code takes the chosen "Código", the document type its "Tipo documento". The revenue code's
// button shows only for forma "07", so F3 there opens nothing for "05"; a cancelled lookup changes nothing.
TEST_F(ModalidadeTituloPagar, UnibancosTaxSubTabTakesTheRevenueCodeAndDocumentTypeFromTheGpsList) {
    // One list feeds two columns. For code 2100 the revenue edit takes "2100" and the
    // document-type edit takes "3" from the same line; for 1007 the document type is "7". Which
    // column is filled depends on the edit where F3 was pressed.
    Titulo(28300, QStringLiteral("2024-03-20"));
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal* anterior = std::exchange(F_PesquisaGlobal, pesquisa.get());
    // The number of lookups opened is part of the expectation, so a list that should not appear is
    // found as well as one that is missing.
    struct Caso {
        const char* nome;
        const char* forma;
        const char* edit;
        const char* escolhido;  // the "Código" chosen, nullptr to cancel
        int listas;             // lookups opened
        const char* receita;    // CODIGO_RECEITA_TRIBUTO afterwards
        const char* tipo;       // TIPO_DOCUMENTO afterwards
    };
    const QList<Caso> casos{
        {"07 revenue code", "07", "dbeCodReceitaUnb", "2100", 1, "2100", "1"},
        {"07 document type of a CNPJ code", "07", "dbeTipoDocUnb", "2100", 1, "1234", "3"},
        {"07 document type of a NIT code", "07", "dbeTipoDocUnb", "1007", 1, "1234", "7"},
        {"07 cancelled", "07", "dbeCodReceitaUnb", nullptr, 1, "1234", "1"},
        {"05 revenue code without its button", "05", "dbeCodReceitaUnb", "2100", 0, "1234", "1"},
    };
    int id = 28300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Revenue code '1234' and document type '1' are stored as marks. They come back unchanged
        // for the column that was not asked for, after a cancel, and for form '05'.
        Linha(id, 28300, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 409, MODALIDADE_PAGAMENTO = '%1', DESCRICAO_MODALIDADE = '%2', "
                             "CODIGO_RECEITA_TRIBUTO = '1234', TIPO_DOCUMENTO = '1'")
                  .arg(QLatin1String(c.forma),
                       QLatin1String(c.forma) == QLatin1String("07") ? QStringLiteral("Tributo - GPS (Guia da Previdência Social)")
                                                                      : QStringLiteral("Tributo - DARF Simples")));
        int linhas = 0;
        QStringList colunas;
        QString receita, tipo, dicaReceita, dicaTipo;
        NaLinha(28300, id, [&](Modalidade& m) {
            UserSelectTab(*m.PaginasBanco.at(m.TabUnibanco), *m.SubAbas.at(QStringLiteral("TabTributoUnb")));
            if (id == 28300) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_tributo_unibanco_gps"));
            dicaReceita = m.findChild<ui::SpeedButton*>(QStringLiteral("psqCodPagGPSUnb"))->Hint();
            dicaTipo = m.findChild<ui::SpeedButton*>(QStringLiteral("psqTipoDocUnb"))->Hint();
            auto* e = m.findChild<ui::DBEdit*>(QLatin1String(c.edit));
            ASSERT_TRUE(e);
            // Registered for every opening and not just the next one, so a second, unexpected
            // lookup would be counted too. The handler refers to variables of this round.
            dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
                data::Query* q = F_PesquisaGlobal->Query;
                for (int i = 0; i < q->FieldCount(); ++i) colunas << q->Fields(i)->FieldName();
                for (q->First(); !q->Eof(); q->Next()) ++linhas;
                if (!c.escolhido) {
                    f.SetModalResult(ui::mrCancel);
                    return int(ui::mrCancel);
                }
                EXPECT_TRUE(q->Locate(QStringLiteral("Código"), QLatin1String(c.escolhido)));
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            dialogs.ClearCalls();
            UserFocus(*e);
            PressKey(*e, Qt::Key_F3);
            EXPECT_EQ(int(dialogs.CallsOf(ui::DialogKind::Modal).size()), c.listas);
            receita = M(m, "CODIGO_RECEITA_TRIBUTO")->AsString();
            tipo = M(m, "TIPO_DOCUMENTO")->AsString();
            // Takes the handler away again while the variables it refers to still exist. It would
            // otherwise remain for the next round.
            dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal"), nullptr);
        });
        EXPECT_EQ(dicaReceita, QStringLiteral("Pesquisa Banco"));
        EXPECT_EQ(dicaTipo, QStringLiteral("Pesquisa Banco"));
        if (c.listas) {
            // Counted in the handler, so the figures are valid just where a list was opened. The
            // round without a lookup leaves them at zero and is skipped.
            EXPECT_EQ(linhas, 74);
            EXPECT_EQ(colunas, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                            QStringLiteral("Tipo documento")}));
        }
        EXPECT_EQ(receita, QLatin1String(c.receita));
        EXPECT_EQ(tipo, QLatin1String(c.tipo));
        ++id;
    }
    F_PesquisaGlobal = anterior;
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Itaú's PIX sub-tab: "45" edits the key type and key, "47" the QR code, both propose the purpose
// "Fornecedores" (20). A stored key keeps its key and only sets its length; the user's change of the type
// empties the key. The key is checked when left and filtered while typed, as on the other PIX tabs.
TEST_F(ModalidadeTituloPagar, ItausPixSubTabEditsTheKeyOrTheQrCodeOfItsForma) {
    // The page is tested in two steps: first which of its controls are open for '45' and '47' on a
    // stored row, then the checks of the key in one form that goes through several types.
    BancosDasListas();
    Titulo(28301, QStringLiteral("2024-03-20"));
    struct Forma {
        const char* forma;
        bool chave;  // key type and key enabled
        bool qrcode;
        const char* chaveLida;  // "47" in change mode drops the key and its type
        int tamanho;
    };
    int id = 28301;
    // With '45' the stored e-mail key is kept and its length limit set to 77. With '47' the key
    // has been removed on opening, the limit is 40, and only the QR code may be edited.
    for (const Forma& f : {Forma{"45", true, false, "PAGAR@ACME.COM", 77}, Forma{"47", false, true, "", 40}}) {
        SCOPED_TRACE(f.forma);
        Linha(id, 28301, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '%1', DESCRICAO_MODALIDADE = '%2', "
                             "FINALIDADE_DOC = NULL, TIPO_CHAVE = '02', CHAVE_PIX = 'PAGAR@ACME.COM', TIPO_CONTA = '01'")
                  .arg(QLatin1String(f.forma), f.chave ? QStringLiteral("PIX TRANSFERÊNCIA") : QStringLiteral("PIX QR-CODE")));
        bool visivel = false, tipo = false, chave = false, qrcode = false;
        QString finalidade, chaveLida, chaveDepois;
        int tamanho = 0, tamanhoDepois = 0;
        NaLinha(28301, id, [&](Modalidade& m) {
            ui::TabSheet* pix = m.SubAbas.at(QStringLiteral("tbPIX"));
            visivel = pix->TabVisible();
            UserSelectTab(*m.PaginasBanco.at(m.TabItau), *pix);
            if (id == 28301) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_pix_itau"));
            tipo = m.cxTipoChave->Enabled();
            chave = m.memoChave->Enabled();
            qrcode = m.memoQRCode->Enabled();
            finalidade = M(m, "FINALIDADE_DOC")->AsString();
            chaveLida = M(m, "CHAVE_PIX")->AsString();
            tamanho = m.memoChave->MaxLength();
            if (f.chave) {
                // Chooses the random key where an e-mail was stored. This is a change by the user,
                // so the key is emptied, whereas opening the row with the same control filled did
                // not empty it.
                UserChooseItem(*m.cxTipoChave, 3);
                chaveDepois = M(m, "CHAVE_PIX")->AsString();
                tamanhoDepois = m.memoChave->MaxLength();
            }
        });
        EXPECT_TRUE(visivel);
        EXPECT_EQ(tipo, f.chave);
        EXPECT_EQ(chave, f.chave);
        EXPECT_EQ(qrcode, f.qrcode);
        EXPECT_EQ(finalidade, QStringLiteral("20"));
        EXPECT_EQ(chaveLida, QLatin1String(f.chaveLida));
        EXPECT_EQ(tamanho, f.tamanho);
        if (f.chave) {
            EXPECT_EQ(chaveDepois, QString()) << "the user's change of the type empties the key";
            EXPECT_EQ(tamanhoDepois, 40);
        }
        ++id;
    }

    Linha(id, 28301, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 341, MODALIDADE_PAGAMENTO = '45', TIPO_CHAVE = NULL, "
                                        "CHAVE_PIX = NULL"));
    struct Caso {
        const char* nome;
        int tipo;
        QString digitado;
        QString mensagem;
        QString chave;
        int tamanho;
    };
    const QString email = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\rFavor verificar.");
    const QString cpf = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\rFavor verificar.");
    // The same types and lengths as on the Bradesco page, but through Itaú's own controls. A CNPJ
    // of 14 characters is tried here for the second of the two permitted lengths.
    const QList<Caso> casos{
        {"e-mail without @", 1, QStringLiteral("pagar.acme"), email, QString(), 77},
        {"e-mail", 1, QStringLiteral("pagar@acme.com"), QString(), QStringLiteral("PAGAR@ACME.COM"), 77},
        {"CPF/CNPJ of 12", 2, QStringLiteral("123456789012"), cpf, QString(), 14},
        {"CNPJ of 14", 2, QStringLiteral("12345678000190"), QString(), QStringLiteral("12345678000190"), 14},
        {"telephone", 0, QStringLiteral("1a2"), QString(), QStringLiteral("+5512"), 14},
    };
    QStringList mensagens, chaves;
    QList<int> tamanhos;
    QList<bool> focos;
    NaLinha(28301, id, [&](Modalidade& m) {
        UserSelectTab(*m.PaginasBanco.at(m.TabItau), *m.SubAbas.at(QStringLiteral("tbPIX")));
        for (const Caso& c : casos) {
            UserChooseItem(*m.cxTipoChave, c.tipo);
            m.memoChave->SetText(QString());
            UserType(*m.memoChave, c.digitado);
            dialogs.ClearCalls();
            UserFocus(*m.DBEdit1);
            const ui::DialogCall* d = dialogs.LastMessage();
            mensagens << (d ? d->text : QString());
            focos << m.memoChave->Focused();
            // For a refused key an empty text is noted instead of the column's content, matching
            // the table: what the column holds at that moment is not part of the check.
            chaves << (d ? QString() : M(m, "CHAVE_PIX")->AsString());
            tamanhos << m.memoChave->MaxLength();
            // A refused key keeps the focus and would be refused again in the next step. Emptying
            // it and leaving the edit gets the form ready for the next type.
            if (d) {
                m.memoChave->SetText(QString());
                UserFocus(*m.DBEdit1);
            }
        }
    });
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(mensagens[i], casos[i].mensagem);
        EXPECT_EQ(focos[i], !casos[i].mensagem.isEmpty());
        EXPECT_EQ(chaves[i], casos[i].chave);
        EXPECT_EQ(tamanhos[i], casos[i].tamanho);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The old Bradesco DOC page's favoured bank: its lookup (button or F3) puts the chosen bank and names it
// through the credit page's edit; typing a bank and leaving does nothing more; a cancelled lookup nothing.
TEST_F(ModalidadeTituloPagar, TheDocPagesFavouredBankIsNamedOnlyThroughItsLookup) {
    // This page belongs to the older layout, so bank 237 is changed to it before the rows are
    // inserted.
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    conexao->commit();
    Titulo(28302, QStringLiteral("2024-03-20"));
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal* anterior = std::exchange(F_PesquisaGlobal, pesquisa.get());
    // The three ways to get a bank into the edit: the lookup button, F3 and plain typing. The
    // first two end in the same list; the third opens none.
    enum Como { Botao, F3, Digitado };
    struct Caso {
        const char* nome;
        Como como;
        const char* escolhido;  // the bank chosen or typed, nullptr to cancel
        int listas;
        const char* banco;
        const char* nomeBanco;
    };
    // Typing 104 stores the code but leaves the name at BRADESCO, unlike the lookup, which brings
    // CAIXA along. A cancelled lookup leaves both as they were.
    const QList<Caso> casos{
        {"button", Botao, "1", 1, "1", "BANCO DO BRASIL"},
        {"F3", F3, "104", 1, "104", "CAIXA"},
        {"typed and left", Digitado, "104", 0, "104", "BRADESCO"},
        {"cancelled", Botao, nullptr, 1, "237", "BRADESCO"},
    };
    int id = 28302;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 28302, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '03', "
                             "DESCRICAO_MODALIDADE = 'DOC - Documento Ordem de Crédito', CODIGO_BANCO_FORNECEDOR = 237"));
        int listas = 0;
        QString banco, nome;
        NaLinha(28302, id, [&](Modalidade& m) {
            auto* pagina = m.SubAbas.at(QStringLiteral("TabSheet_doc"));
            ASSERT_TRUE(pagina->TabVisible());
            UserSelectTab(*m.PaginasBanco.at(m.TabBradesco), *pagina);
            if (id == 28302) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_doc_banco_237"));
            dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
                ++listas;
                // A cancel returns without touching the query or the form's modal result. The
                // lookup has still been counted, as opening it is part of what is expected.
                if (!c.escolhido) return int(ui::mrCancel);
                EXPECT_TRUE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Código"), QLatin1String(c.escolhido)));
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            if (c.como == Botao) {
                UserClick(*m.SpeedButton3);
            } else if (c.como == F3) {
                UserFocus(*m.DBEdit26);
                PressKey(*m.DBEdit26, Qt::Key_F3);
            } else {
                UserFocus(*m.DBEdit26);
                m.DBEdit26->SetText(QString());
                UserType(*m.DBEdit26, QLatin1String(c.escolhido));
            }
            // Leaves the page's edit in every case, so a naming on exit, if there were one, would
            // have happened before the name is read.
            UserFocus(*m.DBEdit1);
            banco = M(m, "CODIGO_BANCO_FORNECEDOR")->AsString();
            nome = M(m, "BANCO_CREDITO")->AsString();
            dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal"), nullptr);
        });
        EXPECT_EQ(listas, c.listas);
        EXPECT_EQ(banco, QLatin1String(c.banco));
        EXPECT_EQ(nome, QLatin1String(c.nomeBanco));
        ++id;
    }
    F_PesquisaGlobal = anterior;
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// "Cadastrar Bancos" in the header and on every bank-slip sub-tab opens the bank register as F_Banco, which
// is released when it closes; a bank renamed there is not shown until the field is left again.
TEST_F(ModalidadeTituloPagar, EveryCadastrarBancosButtonOpensTheBankRegister) {
    // Fourteen buttons on different tabs have to open the same register. While it is open F_Banco
    // must point to it, and afterwards be null. The modality form does not reload names by itself,
    // which is checked by renaming a bank from inside the register.
    BancosDasListas();
    for (const char* s : {"INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                          "VALUES (1, 'BANCO DO BRASIL', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                          "VALUES (422, 'SAFRA', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                          "VALUES (637, 'SOFISA', 'CNAB 240', 'c:\\pagfor')",
                          "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                          "VALUES (756, 'SICOOB', 'CNAB 240', 'c:\\pagfor')"})
        Sql(QString::fromUtf8(s));
    CodigosDosBancos([this](const QString& s) { Sql(s); });
    conexao->commit();
    Titulo(28303, QStringLiteral("2024-03-20"));
    struct Caso {
        const char* botao;
        int banco;
        const char* forma;
        const char* leiaute;
        const char* subAba;  // nullptr: the header's
    };
    // For each button the bank and form of payment that make its page visible. Bank 237 is listed
    // with both layouts, because the older and the newer tab each have a button of their own.
    const QList<Caso> casos{
        {"SpeedButton7", 1, "30", "CNAB 240", nullptr},
        {"cadBanco", 1, "30", "CNAB 240", "TabDupBancariaBB"},
        {"SpeedButton14", 33, "30", "CNAB 240", "TabDupBancariaSantander"},
        {"SpeedButton35", 41, "30", "CNAB 240", "tabBanrisulTT"},
        {"SpeedButton5", 237, "31", "CNAB 400", "TabSheet_terceiro"},
        {"SpeedButton25", 237, "31", "CNAB 240", "TabDupBancariaBradesco"},
        {"SpeedButton21", 341, "31", "CNAB 240", "TabDupBancariaItau"},
        {"SpeedButton15", 356, "31", "CNAB 240", "TabDupBancariaReal"},
        {"SpeedButton11", 399, "31", "CNAB 240", "TabSheet2"},
        {"SpeedButton17", 409, "31", "CNAB 240", "TabDupBancariaUnb"},
        {"btnCadastraBancoSafra", 422, "CAB", "CNAB 240", "tabSafraTitulo"},
        {"SpeedButton36", 637, "30", "CNAB 240", "tabSofisaTT"},
        {"SpeedButton19", 745, "081", "CNAB 240", "TabDupBancariaCtb"},
        {"SpeedButton31", 756, "30", "CNAB 240", "TbSDupBancariaSicoob"},
    };
    int id = 28303;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        // The name is put back as well as the layout: the handler below renames bank 237 in each
        // round, and the comparison needs the old name to start from.
        Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1', NOME = 'BRADESCO' WHERE CODIGO_BANCO = 237")
                .arg(QLatin1String(c.leiaute)));
        Linha(id, 28303, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2', CODIGO_BANCO_FORNECEDOR = 237")
                  .arg(c.banco)
                  .arg(QLatin1String(c.forma)));
        QString dica, credito, creditoAntes;
        bool clicado = false, global = false, liberado = false;
        int registros = 0;
        NaLinha(28303, id, [&](Modalidade& m) {
            if (c.subAba) {
                ui::TabSheet* sub = m.SubAbas.at(QLatin1String(c.subAba));
                ASSERT_TRUE(sub->TabVisible());
                // The tab is asked from the form by bank code, so the test does not repeat the
                // rule by which 237 has two different tabs.
                UserSelectTab(*m.PaginasBanco.at(m.TabDoBanco(c.banco)), *sub);
            }
            auto* b = m.findChild<ui::SpeedButton*>(QLatin1String(c.botao));
            ASSERT_TRUE(b);
            dica = b->Hint();
            dialogs.OnModal(QStringLiteral("TF_Banco"), [&](ui::Form& f) {
                ++registros;
                // Compares addresses: the global has to be this very form, not merely some
                // register.
                global = F_Banco == &f;
                // Renamed in the register: the modality form is not refreshed.
                Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET NOME = 'BRADESCO S.A.' WHERE CODIGO_BANCO = 237"));
                return int(ui::mrCancel);
            });
            if (id == 28304) Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_cadastrar_bancos_1"));
            // Noted before the click. After it the name has to be the same, although the table
            // already holds the new one.
            creditoAntes = M(m, "BANCO_CREDITO")->AsString();
            clicado = UserClick(*b);
            liberado = F_Banco == nullptr;
            credito = M(m, "BANCO_CREDITO")->AsString();
        });
        EXPECT_EQ(dica, QStringLiteral("Cadastrar Bancos"));
        EXPECT_TRUE(clicado);
        EXPECT_EQ(registros, 1);
        EXPECT_TRUE(global) << "the register is F_Banco while it is open";
        EXPECT_TRUE(liberado) << "and released when it closes";
        EXPECT_EQ(credito, creditoAntes);
        EXPECT_NE(credito, QStringLiteral("BRADESCO S.A."));
        ++id;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The PIX sub-tabs of Bradesco CNAB 240 and Sofisa: "45" edits the key type and key, "47" the QR code;
// each carries the account type. A Bradesco "47" typed on its sub-tab is stored with its QR code.
TEST_F(ModalidadeTituloPagar, ThePixSubTabsEditTheKeyOrTheQrCodeAndTheAccountType) {
    // Bradesco and Sofisa follow one pattern on their PIX pages, with different control names. The
    // table names the controls, and the rule is the same for both: '45' opens type and key, '47'
    // opens the QR code.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                       "VALUES (637, 'SOFISA', 'CNAB 240', 'c:\\pagfor')"));
    CodigosDosBancos([this](const QString& s) { Sql(s); });
    conexao->commit();
    Titulo(28304, QStringLiteral("2024-03-20"));
    struct Caso {
        int banco;
        const char* forma;
        const char* subAba;
        const char* tipo;
        const char* chave;
        const char* qrcode;
        const char* conta;
    };
    const QList<Caso> casos{
        {237, "45", "TabPix", "cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode", "cxDBRG_tipo_conta"},
        {237, "47", "TabPix", "cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode", "cxDBRG_tipo_conta"},
        {637, "45", "tabSofisaPIX", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode",
         "cxDBRadioGroup34"},
        {637, "47", "tabSofisaPIX", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode",
         "cxDBRadioGroup34"},
    };
    int id = 28304;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.forma)).toStdString());
        Linha(id, 28304, 10,
              QStringLiteral("CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2', TIPO_CONTA = '02'")
                  .arg(c.banco)
                  .arg(QLatin1String(c.forma)));
        QList<bool> habilitados;
        QString conta;
        NaLinha(28304, id, [&](Modalidade& m) {
            ui::TabSheet* sub = m.SubAbas.at(QLatin1String(c.subAba));
            ASSERT_TRUE(sub->TabVisible());
            UserSelectTab(*m.PaginasBanco.at(m.TabDoBanco(c.banco)), *sub);
            if (c.banco == 237 && QLatin1String(c.forma) == QLatin1String("47"))
                Imagem(m, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_pix_bradesco_47"));
            // Existence, place and state in one pass. Each control must lie on the PIX page,
            // however deep inside it, and the three flags are kept in the order type, key, QR
            // code.
            for (const char* nome : {c.tipo, c.chave, c.qrcode}) {
                auto* k = m.findChild<ui::Control*>(QLatin1String(nome));
                ASSERT_TRUE(k && sub->Widget()->isAncestorOf(k->Widget())) << nome;
                habilitados << k->Enabled();
            }
            auto* g = m.findChild<ui::DBRadioGroup*>(QLatin1String(c.conta));
            ASSERT_TRUE(g && sub->Widget()->isAncestorOf(g->Widget()));
            // The stored account type '02' has to be shown by the group of this page, which proves
            // that the group is bound to the row's column.
            conta = g->Value();
        });
        const bool porChave = QLatin1String(c.forma) == QLatin1String("45");
        // The QR code is open exactly when the key is not, so a single flag describes all three
        // entries.
        EXPECT_EQ(habilitados, (QList<bool>{porChave, porChave, !porChave}));
        EXPECT_EQ(conta, QStringLiteral("02"));
        ++id;
    }

    // A QR code and an account type typed on Bradesco's sub-tab: the "47" row passes its checks and is stored.
    Linha(id, 28304, 10, QStringLiteral("CODIGO_BANCO_MODALIDADE = 237, MODALIDADE_PAGAMENTO = '47', TIPO_CONTA = NULL, "
                                        "CNPJ_CPF_FAVORECIDO = '11222333000181', TIPO_PESSOA_FAVORECIDO = 'J'"));
    const QString qr = QStringLiteral("00020126580014br.gov.bcb.pix0136pagar-acme");
    QString mensagem;
    Edita(28304, [&](TF_Titulo_Pagar_Detalhe& e) {
        ASSERT_TRUE(e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
        NaModalidade(e, false, [&](Modalidade& m) {
            // From here on everything is done as the user does it, in the page's own controls, and
            // then saved. The purpose is not chosen: it has to come from the form.
            UserSelectTab(*m.PaginasBanco.at(m.TabBradescoCNAB240), *m.SubAbas.at(QStringLiteral("TabPix")));
            UserFocus(*m.DBM_pix_qrcode);
            UserType(*m.DBM_pix_qrcode, qr);
            UserChooseItem(*m.cxDBRG_tipo_conta, 0);
            mensagem = Grava(m);
        });
    });
    lista.reset();
    EXPECT_EQ(mensagem, QString());
    // The row as stored: the QR code unchanged, including its small letters, then account type
    // '01' for the first item, and purpose '01', proposed by the form. The query text is built
    // with the id and passed on as UTF-8, valid until the end of this expression.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT PIX_QRCODE || '/' || TIPO_CONTA || '/' || FINALIDADE_DOC FROM "
                                    "VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                         .arg(id)
                         .toUtf8()
                         .constData())
                  .toString(),
              qr + QStringLiteral("/01/01"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}
