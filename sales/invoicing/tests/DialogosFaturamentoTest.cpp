// The small dialogs of the invoicing screen: print parameters, grouping loading lists, the advance
// invoicing note and the order review.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_FaturamentoAntecipadoContainer.h"
#include "sales/invoicing/U_Faturamento_Agrupar_Romaneios.h"
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "core/U_PesquisaGlobal.h"
#include "platform/ui/GridDBGrid.h"

#include <functional>
#include <memory>

namespace {

// Adds nothing to the shared installation and only names the suite for tests that write their own
// rows. Rows go in before Abre opens the screen. Dialogs are then either scripted, with a handler
// registered before the dialog is shown, or driven directly by calling their handlers.
class Dialogos : public FaturamentoTeste {};

// One row of the table below: the values typed into the dialog, then what OK must answer. An empty
// mensagem means the input is accepted, and kind is then not compared. The rows are filled by
// position, so the field order must match them.
struct CasoImpressao {
    const char* caso;
    double inicial, final, boleto1, boleto2, banco;
    int tipo;  // 0 dot-matrix, 1 laser
    QString mensagem;
    ui::TMsgDlgType kind;
};
// googletest finds this overload by argument type and prints the case name when a test fails,
// instead of the bytes of the struct.
void PrintTo(const CasoImpressao& c, std::ostream* os) {
    *os << c.caso;
}
class Impressao : public FaturamentoTeste, public ::testing::WithParamInterface<CasoImpressao> {};

// Each refused row expects exactly one message, which fixes the order of the checks. ZeroList also
// lacks a first slip number, yet only the range message may appear. LaserWithBank passes with
// slips at 0, so slip numbers are demanded on dot-matrix only, and EqualListsAccepted passes with
// bank 0, so the bank is demanded on laser only.
TEST_P(Impressao, OkChecksTheRangeTheSlipNumbersAndTheBankInOrder) {
    const CasoImpressao& c = GetParam();
    Abre();
    int resultado = ui::mrNone;
    dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
        EXPECT_EQ(d.Label5->Caption(), "<Todos>");
        d.Romaneio_Inicial->SetValue(c.inicial);
        d.Romaneio_Final->SetValue(c.final);
        ui::testing::UserChooseItem(*d.rgTipoImpressao, c.tipo);
        d.boleto_1->SetValue(c.boleto1);
        d.boleto_2->SetValue(c.boleto2);
        d.CurrencyEdit1->SetValue(c.banco);
        ui::testing::UserClick(*d.B_OK);
        resultado = d.ModalResult();
        // Only the mismatch message starts this way: after 100 against 101 both fields must be
        // back at 0, so that the number is typed twice again.
        if (!c.mensagem.isEmpty() && c.mensagem.startsWith("Número do boleto")) {
            EXPECT_EQ(d.boleto_1->Value(), 0);
            EXPECT_EQ(d.boleto_2->Value(), 0);
        }
        // A refused OK leaves mrNone, which would not close the dialog, so the handler cancels
        // instead. resultado keeps the mrNone for the check after ShowModal.
        return resultado == ui::mrNone ? ui::mrCancel : resultado;
    });
    F_Faturamento_Impressao_Parametros->ShowModal();
    if (c.mensagem.isEmpty()) {
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
        EXPECT_EQ(resultado, ui::mrOk);
        // Banco and Metodo_Impressao are read after the dialog has closed: an accepted OK must
        // leave them set on the form, "M" for choice 0 and "L" for choice 1.
        EXPECT_EQ(F_Faturamento_Impressao_Parametros->Banco, c.banco);
        EXPECT_EQ(F_Faturamento_Impressao_Parametros->Metodo_Impressao, c.tipo == 0 ? "M" : "L");
    } else {
        EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
        ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 1u);
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg)[0].type, c.kind);
        EXPECT_EQ(resultado, ui::mrNone);  // the dialog stays open
    }
}

// The lambda turns caso into the last part of the test name, so each caso must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogos, Impressao,
    ::testing::Values(
        CasoImpressao{"ZeroList", 0, 10, 0, 0, 0, 0, "Romaneio inicial e/ou final deve ser maior que ZERO !", ui::mtError},
        CasoImpressao{"Reversed", 12, 10, 0, 0, 0, 0, "Romaneio inicial não pode ser maior que o final !", ui::mtError},
        CasoImpressao{"NoFirstSlip", 10, 12, 0, 0, 0, 0, "Digite o número do primeiro boleto!", ui::mtError},
        CasoImpressao{"SlipMismatch", 10, 12, 100, 101, 0, 0, "Número do boleto não confere! Digite novamente!",
                      ui::mtWarning},
        CasoImpressao{"LaserBankZero", 10, 12, 0, 0, 0, 1, "Na Impressão a Laser não é permitido o banco 0!", ui::mtError},
        CasoImpressao{"EqualListsAccepted", 10, 10, 100, 100, 0, 0, "", ui::mtCustom},
        CasoImpressao{"LaserWithBank", 10, 12, 0, 0, 237, 1, "", ui::mtCustom}),
    [](const auto& info) { return std::string(info.param.caso); });

// Lists 5001 to 5002 hold only an order priced by table 1, of index 1, so the base date stays
// disabled. Stretching the range to 5003 brings in table 2, of index 3, and enables it. The date
// expected is both the server clock's day and the date of the lists.
TEST_F(Dialogos, ARangeWithAPriceTableOfAnotherIndexEnablesTheBaseDate) {
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) VALUES (1, 1)");
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) VALUES (2, 3)");
    Romaneio(5001, 1, "02/03/2026 08:00", "", "");
    Pedido(7001, 5001, "A");
    // Without a WHERE this touches 7001 alone, the only order written so far.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 1");
    Romaneio(5003, 1, "02/03/2026 08:00", "", "");
    Pedido(7003, 5003, "A");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 2 WHERE SEQUENCIAL_PEDIDO = 7003");
    Abre();
    auto& d = *F_Faturamento_Impressao_Parametros;
    d.Romaneio_Inicial->SetValue(5001);
    d.Romaneio_Final->SetValue(5002);
    // The dialog is not shown here, so the exit handler is called directly instead of by moving
    // the focus.
    d.Romaneio_FinalExit(*d.Romaneio_Final);
    EXPECT_FALSE(d.edtDataBase->Enabled());
    d.Romaneio_Final->SetValue(5003);
    d.Romaneio_FinalExit(*d.Romaneio_Final);
    EXPECT_TRUE(d.edtDataBase->Enabled());
    EXPECT_EQ(d.edtDataBase->Text(), "02/03/2026");
}

// The bank field of the print parameters: its name under the field, the lookup on F3 or the button.
class BancoImpressao : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU')");
        // The lookup form has no owner, so the fixture holds it and publishes it through the
        // global pointer, which the F3 test's handler also reads.
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        Abre();
    }
    // The global is cleared before the form is destroyed, so it never points at a freed form. The
    // base TearDown, which frees the screen, comes last.
    void TearDown() override {
        F_PesquisaGlobal = nullptr;
        pesquisa.reset();
        FaturamentoTeste::TearDown();
    }
    // Shows the dialog and runs the steps on it, then cancels it.
    void NoDialogo(const std::function<void(TF_Faturamento_Impressao_Parametros&)>& passos) {
        // The handler returns mrCancel even when the steps clicked OK, so a test that cares about
        // the dialog's own result must check ModalResult inside its steps.
        dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
            passos(static_cast<TF_Faturamento_Impressao_Parametros&>(f));
            return ui::mrCancel;
        });
        F_Faturamento_Impressao_Parametros->ShowModal();
    }
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
};

TEST_F(BancoImpressao, F3SearchesTheBanksByNameAndTheChoiceFillsTheFieldAndItsName) {
    QStringList listados;
    QString sql;
    // Registered before the parameters dialog is shown, because F3 opens this lookup from inside
    // that dialog's handler.
    dialogs.OnModal("TF_PesquisaGlobal", [&](ui::Form&) {
        auto& p = *F_PesquisaGlobal;
        EXPECT_TRUE(p.Panel_Pesquisa->Visible());  // a word search
        // "bra" must match in any case and in the middle of a name: it finds BANCO DO BRASIL as
        // well as BRADESCO, and leaves ITAU out.
        ui::testing::UserType(*p.Word_Search, "bra");
        ui::testing::UserClick(*p.B_Pesquisa);
        sql = p.Query->SQL().Text();
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) listados << p.Query->Fields(1)->AsString();
        // Rows count from 0, so row 1 is the second bank listed, BRADESCO, whose code 237 must
        // reach the field.
        ui::testing::UserClickCell(*p.DBGrid1->Core(), 1, 0);
        ui::testing::UserClick(*p.B_OK);
        return p.ModalResult();
    });
    NoDialogo([&](TF_Faturamento_Impressao_Parametros& d) {
        EXPECT_EQ(d.b_banco->Hint(), "Pesquisa Bancos");
        ui::testing::UserFocus(*d.CurrencyEdit1);
        ui::testing::PressKey(*d.CurrencyEdit1, Qt::Key_F3);
        EXPECT_EQ(d.CurrencyEdit1->Value(), 237);
        EXPECT_EQ(d.Label5->Caption(), "BRADESCO");
        // OK on laser keeps the chosen bank.
        d.Romaneio_Inicial->SetValue(10);
        d.Romaneio_Final->SetValue(12);
        // Laser lets OK pass with the slip numbers left at 0; dot-matrix would stop at the missing
        // first slip.
        ui::testing::UserChooseItem(*d.rgTipoImpressao, 1);
        ui::testing::UserClick(*d.B_OK);
        EXPECT_EQ(d.ModalResult(), ui::mrOk);
    });
    EXPECT_EQ(listados, (QStringList{"BANCO DO BRASIL", "BRADESCO"}));
    EXPECT_TRUE(sql.contains("VELDA_FIN.BANCO")) << sql.toStdString();
    EXPECT_EQ(F_Faturamento_Impressao_Parametros->Banco, 237);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
}

TEST_F(BancoImpressao, ACancelledLookupFromTheButtonKeepsTheFieldAsItWas) {
    dialogs.OnModal("TF_PesquisaGlobal", [](ui::Form&) { return ui::mrCancel; });
    NoDialogo([&](TF_Faturamento_Impressao_Parametros& d) {
        ui::testing::UserClick(*d.b_banco);
        EXPECT_EQ(d.CurrencyEdit1->Value(), 0);
        EXPECT_EQ(d.Label5->Caption(), "<Todos>");
    });
    // The two modals are the parameters dialog and the lookup, which proves that the button did
    // open the search.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Modal).size(), 2u);
}

TEST_F(BancoImpressao, LeavingTheFieldShowsTheBanksNameOrTodosForZero) {
    // Zero follows 341 so that a leftover "ITAU" would show up, and 999, a code with no bank row,
    // must blank the name.
    const std::pair<double, QString> casos[] = {{341, "ITAU"}, {0, "<Todos>"}, {1, "BANCO DO BRASIL"}, {999, ""}};
    NoDialogo([&](TF_Faturamento_Impressao_Parametros& d) {
        for (const auto& [codigo, nome] : casos) {
            ui::testing::UserFocus(*d.CurrencyEdit1);
            d.CurrencyEdit1->SetValue(codigo);
            // Moving the focus away is what triggers the name lookup, so every round has to enter
            // the field again first.
            ui::testing::UserFocus(*d.Romaneio_Inicial);
            EXPECT_EQ(d.Label5->Caption(), nome) << codigo;
        }
    });
}

// Three lists to be grouped, with the dialog already open on them. Each test clicks Agrupar and
// compares the orders through Pedidos().
class Agrupamento : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        // List 12 has two approved orders; 15 an approved and a pending one; 17 one approved.
        for (int r : {12, 15, 17}) Romaneio(r, 1, "02/03/2026 08:00", "", "");
        Pedido(1201, 12, "A");
        Pedido(1202, 12, "A");
        Pedido(1501, 15, "A");
        Pedido(1502, 15, "P");
        Pedido(1701, 17, "A");
        // Gives loading positions within each list: 1201 and 1202 get 1 and 2, 1501 and 1502 get 1
        // and 2, and 1701 gets 1.
        Sql("UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = MOD(SEQUENCIAL_PEDIDO, 100)");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO) VALUES (1, 15)");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO) VALUES (2, 17)");
        // Note 3 belongs to list 20, outside the group, and shows that other lists' notes are left
        // alone.
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO) VALUES (3, 20)");
        // List 15 goes in first, so the lowest list, 12, is not simply the first row.
        for (int r : {15, 12, 17}) Sql(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, %1)").arg(r));
        Abre();
        // The rows go into a dataset of the screen, so this has to follow Abre, and it precedes
        // the creation of the dialog.
        for (int r : {12, 15, 17}) tela->Q_AgruparRomaneios->AppendRecord({r, 1, QVariant(), 2, 0, QVariant(), 1, "X"});
        dialogo = CriaForm<TF_Faturamento_Agrupar_Romaneios>(&ui::Application::Instance());
        dialogo->ShowForm();
    }
    void TearDown() override {
        // The dialog is freed before the screen, which the base TearDown frees.
        dialogo->Free();
        FaturamentoTeste::TearDown();
    }
    // Writes each order as order:list/position/previous list, with "-" where there is no previous
    // list. "1501:12/3/15" is order 1501, now third in list 12 and moved from 15. The one string
    // serves as a snapshot to compare before and after.
    QString Pedidos() {
        QStringList r;
        data::Query q(&Data_Base());
        q.SQL().Add("SELECT SEQUENCIAL_PEDIDO || ':' || SEQUENCIAL_ROMANEIO || '/' || ORDEM_CARREGAMENTO || '/' || "
                    "NVL(TO_CHAR(SEQUENCIAL_ROMANEIO_ANTERIOR), '-') L FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO");
        q.Open();
        for (; !q.Eof(); q.Next()) r << q.FieldByName("L")->AsString();
        return r.join(' ');
    }
    TF_Faturamento_Agrupar_Romaneios* dialogo = nullptr;
};

// Positions continue separately for each situation. The approved orders of list 12 hold 1 and 2,
// so 1501 becomes 3 and 1701 becomes 4, while the pending 1502 finds no pending order there and
// starts at 1. Only moved orders record a previous list.
TEST_F(Agrupamento, EveryOrderGoesAfterTheLowestListsOrdersOfItsSituationAndEveryNoteFollows) {
    EXPECT_EQ(dialogo->B_Grava->Caption(), "&Agrupar");
    EXPECT_EQ(dialogo->B_Sair->Caption(), "&Cancelar");
    EXPECT_FALSE(dialogo->B_Novo->Visible());
    // The answer is queued first because the question comes up during the click.
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*dialogo->B_Grava);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."});
    EXPECT_EQ(Pedidos(), "1201:12/1/- 1202:12/2/- 1501:12/3/15 1502:12/1/15 1701:12/4/17");
    for (const auto& [nota, romaneio] : {std::pair{1, 12}, {2, 12}, {3, 20}})
        EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_MAT.NOTA_SAIDA WHERE "
                                       "SEQUENCIAL_NOTA_SAIDA = %1").arg(nota))
                      .toInt(),
                  romaneio);
    EXPECT_FALSE(Data_Base().InTransaction());
    // The emptied lists stay.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO").toInt(), 3);
}

TEST_F(Agrupamento, NoAnswerAndAFailureLeaveEverythingAsItWas) {
    const QString antes = Pedidos();
    dialogs.Answer(ui::mrNo);
    ui::testing::UserClick(*dialogo->B_Grava);
    EXPECT_EQ(Pedidos(), antes);
    // The notes cannot be moved: the orders moved before stay where they were.
    Sql("DROP TABLE VELDA_MAT.NOTA_SAIDA");
    dialogs.Answer(ui::mrYes);
    // The handler is called directly and must let the failure out. The orders already moved have
    // to be rolled back with it, and no transaction may stay open.
    EXPECT_ANY_THROW(dialogo->B_GravaClick(*dialogo->B_Grava));
    EXPECT_EQ(Pedidos(), antes);
    EXPECT_FALSE(Data_Base().InTransaction());
}

// The period limits the search but not a typed number: note 4321 is dated 10/01/2026, before the
// 01/03 to 02/03 period, and must still be accepted.
TEST_F(Dialogos, AnEmptyAdvanceNoteIsNotFoundAndATypedNumberOutsideThePeriodIsAccepted) {
    Romaneio(5001, 1, "02/03/2026 08:00", "", "");
    Pedido(7001, 5001, "A");
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (1, 'A', 1)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_CLIENTE, DATA_SAIDA) "
        "VALUES (900, 4321, 1, 1001, TO_DATE('10/01/2026', 'DD/MM/YYYY'))");
    Abre();
    // The screen has to stand on list 5001, whose order belongs to client 1001, the same client as
    // the note.
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5001));
    auto* d = CriaForm<TF_FaturamentoAntecipadoContainer>(&ui::Application::Instance());
    d->edtDataInicial->SetText("01/03/2026");
    d->edtDataFinal->SetText("02/03/2026");
    d->NotaFiscalExit(false);
    EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."});
    EXPECT_EQ(d->SequencialNotaFiscalAntecipada, 0);
    dialogs.ClearCalls();
    d->edtNotaFiscal->SetText("4321");
    d->NotaFiscalExit(false);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // The dialog keeps the note's key, 900, not the typed number 4321, which only appears in the
    // caption with its date.
    EXPECT_EQ(d->SequencialNotaFiscalAntecipada, 900);
    EXPECT_EQ(d->txtNotaFiscal->Caption(), "4321-10/01/2026");
    // Unchecking the period clears the dates and the lookup asks for none.
    d->ckbPeriodo->SetChecked(false);
    EXPECT_TRUE(d->edtDataInicial->IsEmpty());
    EXPECT_TRUE(d->edtDataInicial->ReadOnly());
    // Ticking the period again does not bring the dates back, so the search button must stop at
    // the message asking for both.
    d->ckbPeriodo->SetChecked(true);
    d->btnNotaFiscalClick(*d->btnNotaFiscal);
    EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique."});
    d->Free();
}

// Order 7001 sits in 5002, a child of 5001, and 7002 in 5001 itself, so the expected result shows
// sorting by order number rather than parent first. List 5003 has no parent, and its order must
// not appear.
TEST_F(Dialogos, TheOrderReviewListsTheOrdersOfTheListAndItsChildren) {
    Romaneio(5001, 1, "02/03/2026 08:00", "", "");
    Pedido(7002, 5001, "A");
    Romaneio(5002, 1, "02/03/2026 08:00", "", "", 0, "SEQUENCIAL_ROMANEIO_MESTRE", "5001");
    Pedido(7001, 5002, "F");
    Romaneio(5003, 1, "02/03/2026 08:00", "", "");
    Pedido(7003, 5003, "A");
    Abre();
    auto* d = CriaForm<TF_Faturamento_Consulta_Pedidos>(&ui::Application::Instance());
    // The query is filtered by this parameter, so it must be set before Open.
    d->Q_Pedidos->ParamByName("sequencial_romaneio")->SetAsFloat(5001);
    d->Q_Pedidos->Open();
    QStringList linhas;
    for (; !d->Q_Pedidos->Eof(); d->Q_Pedidos->Next())
        linhas << d->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + " " +
                      d->Q_Pedidos->FieldByName("SITUACAO")->AsString();
    // The situation arrives as a word, not the stored letter: F reads "Faturado" and A reads
    // "Aprovado".
    EXPECT_EQ(linhas, (QStringList{"7001 Faturado", "7002 Aprovado"}));
    EXPECT_FALSE(d->cxGrid1DBTableView1->OptionsData.Editing);
    EXPECT_EQ(d->b_faturar->Hint(), "Faturar Romaneio e gerar as Notas Fiscais");
    d->Free();
}

}  // namespace
