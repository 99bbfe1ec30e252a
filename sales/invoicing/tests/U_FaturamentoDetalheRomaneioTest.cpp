// The loading-list detail screen as the invoicing screen's "F&echamento" opens it: which lists it opens
// and in which mode, how it opens a list, closing and reopening, and the items without reader with the
// client's limits.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <QDir>
#include <functional>

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Testing.h"
#include "core/U_PesquisaGlobal.h"
#include <QFile>
#include <QTemporaryDir>

namespace {



// ---- Which list opens, and in which mode ------------------------------------------------------------

TEST_F(DetalheRomaneio, TheButtonOpensExactlyOneTickedList) {
    // The fixture creates one list through Lista(), and the test knows it as 5001 with order 7001.
    // A second list, 5002, is added here because the refusal for two ticks can't be reached with a
    // single list in the grid.
    Lista();
    Romaneio(5002, 1, "02/03/2026 09:00", "ABC1D23", "", 9);
    Pedido(7002, 5002, "A");
    Abre();
    TodasAsSituacoes();
    // Fechamento presses the button and hands the open detail screen to the callback; its result
    // tells whether the screen opened. On a refusal the callback has nothing to check, so it is
    // empty and the messages carry the proof.
    EXPECT_FALSE(Fechamento([](Detalhe&) {}));
    EXPECT_EQ(Mensagens(), QStringList{"Não foi selecionado um romaneio para realizar o Fechamento."});
    EXPECT_EQ(dialogs.Calls().front().type, ui::mtWarning);
    Marca(5001);
    Marca(5002);
    EXPECT_FALSE(Fechamento([](Detalhe&) {}));
    EXPECT_EQ(Mensagens(), QStringList{"É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."});
    // Marca toggles the tick. The second call for 5002 takes its tick away again, which leaves
    // 5001 as the single ticked list, and the refused attempt before has not changed that.
    Marca(5002);
    // Starts at 0 and gets its value inside the callback, so a callback that did not run would
    // fail the comparison with 5001 further down.
    double aberto = 0;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        aberto = d.DBEditRomaneio->Field()->AsFloat();
        EXPECT_EQ(d.Caption(), "Detalhes Romaneio");
        // The detail screen works on the invoicing screen's own Q_Romaneio and not on a copy. The
        // record is already in edit mode while the screen is open, which is why other tests read
        // the header fields from tela.
        EXPECT_EQ(tela->Q_Romaneio->State(), data::dsEdit);
    }));
    EXPECT_EQ(aberto, 5001);
    // Released after it closes; the grid is back on the list.
    EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, nullptr);
    // The dataset must still stand on the list that was opened, although 5002 is also in the grid.
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 5001);
}

TEST_F(DetalheRomaneio, AListClosedBySlaughterTransferOnlyShowsTheInformation) {
    Lista();
    // This one row, pointing at list 5001, is what separates the case from a list that opens
    // normally. The refusal comes from the transfer table and not from a column of the list.
    Sql("INSERT INTO VELDA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (1, 5001)");
    AbreMarcada();
    EXPECT_FALSE(Fechamento([](Detalhe&) {}));
    ASSERT_EQ(Mensagens(), QStringList{"Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem "
                                       "de Transferência Abate"});
    EXPECT_EQ(dialogs.Calls().front().type, ui::mtInformation);
}

TEST_F(DetalheRomaneio, ReaderItemsNotClosedStopAListShippedByReaderUnderReaderInvoicing) {
    Lista();
    // Three conditions meet in this test: the list's place of shipping, the item's own "L" in the
    // next statement and the "R" set on the screen below. The item is also still not marked as
    // shipped.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'L'");
    Item(1, 7001, 1, 10, 0, 0, 10, "L");
    AbreMarcada();
    // The invoicing mode is set directly on the screen object after it has opened, not through a
    // parameter row.
    tela->forma_faturamento = "R";
    EXPECT_FALSE(Fechamento([](Detalhe&) {}));
    EXPECT_EQ(Mensagens(), QStringList{"Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, "
                                       "verifique! "});
    EXPECT_EQ(dialogs.Calls().front().type, ui::mtError);
    // Once the reader has closed them the list opens.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1");
    // The invoicing screen is already open at this point, so the change is committed here before
    // the button is pressed again. The tick on the list survived the refusal, so no new Marca is
    // needed.
    conexao->commit();
    EXPECT_TRUE(Fechamento([](Detalhe&) {}));
}

// One row of the freight table: the list's modality and the order's charge flag go in, and frete
// is the mode expected to come out.
struct CasoFrete {
    int modalidade;
    int cobrarFrete;  // the order's COBRAR_FRETE_VENDA
    bool frete;
};
// GoogleTest finds this overload through the argument's namespace and uses it to name the
// parameter in its output. Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoFrete& c, std::ostream* os) {
    *os << "modalidade " << c.modalidade << " cobrar " << c.cobrarFrete;
}

class ModoFrete : public DetalheRomaneio, public ::testing::WithParamInterface<CasoFrete> {};

// The expected mode is checked in three places: the frete flag of the invoicing screen, the
// freight page and the certificate page of the detail screen. The pages have to be read inside the
// callback, because the screen is released once it closes.
TEST_P(ModoFrete, TheModalityDecidesTheFreightModeWhenTheCompanyClosesFreightAtInvoicing) {
    const CasoFrete c = GetParam();
    Lista(QString(), c.modalidade);
    Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = %1").arg(c.cobrarFrete));
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // Certificate control is switched on for all cases, so a hidden certificate page can be put
    // down to freight mode and not to the company's setting.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CONTROLE_CSN = 1 WHERE CODIGO_EMPRESA = 1");
    AbreMarcada();
    // Set to true beforehand so that the clearing in freight mode can be seen; starting from
    // false, the last check would pass without proving anything.
    tela->grava_romaneio = true;
    // Both variables start with the opposite of what is expected. For a freight case that is false
    // and true, so the checks fail if the callback doesn't run.
    bool freteNaTela = !c.frete;
    bool certificados = c.frete;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        freteNaTela = d.TBS_frete->TabVisible();
        certificados = d.TabSheet3->TabVisible();
    }));
    EXPECT_EQ(tela->frete, c.frete);
    EXPECT_EQ(freteNaTela, c.frete);
    // The certificate page is never shown in freight mode.
    EXPECT_EQ(certificados, !c.frete);
    // Freight mode clears the save flag of the invoicing screen.
    if (c.frete) {
        EXPECT_FALSE(tela->grava_romaneio);
    }
}

// Modality 0 gives freight mode even with the charge flag at 0. Modality 3 follows the flag: 1
// gives freight mode, 0 does not. Modalities 1, 2, 4 and 9 stay out of it although their flag is
// 1.
INSTANTIATE_TEST_SUITE_P(Modalidades, ModoFrete,
                         ::testing::Values(CasoFrete{0, 0, true}, CasoFrete{3, 1, true}, CasoFrete{3, 0, false},
                                           CasoFrete{1, 1, false}, CasoFrete{2, 1, false}, CasoFrete{4, 1, false},
                                           CasoFrete{9, 1, false}));

TEST_F(DetalheRomaneio, UnderAllCompaniesTheFreightModeFollowsTheListsCompany) {
    // Modality 0 is used because it leads to freight mode without help from the order's charge
    // flag, so the company's parameter is the one thing left to decide.
    Lista(QString(), 0);
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    Abre();
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->combo_empresas, 2));  // "<Todas>", after the companies
    // With all companies chosen the combo yields 0, and no parameter row is prepared for 0 here.
    // Freight mode can then come about only by way of the company of the list itself, which is 1.
    ASSERT_EQ(tela->EmpresaCombo(), 0);
    TodasAsSituacoes();
    Marca(5001);
    EXPECT_TRUE(Fechamento([](Detalhe&) {}));
    EXPECT_TRUE(tela->frete);
}

// ---- Opening a list ---------------------------------------------------------------------------------

TEST_F(DetalheRomaneio, AListWithNotesOpensWithItsHeaderPanelsDisabled) {
    Lista();
    // The note hangs on order 7001 and, unlike in the next test, is not linked to the list by its
    // own column. That is enough to disable the header panels.
    Nota(9001, 7001, "A");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([](Detalhe& d) {
        EXPECT_FALSE(d.Panel1->Enabled());
        EXPECT_FALSE(d.Panel2->Enabled());
        EXPECT_FALSE(d.Panel5->Enabled());
        EXPECT_EQ(d.DBEdit7->Color(), ui::clMenu);
    }));
}

TEST_F(DetalheRomaneio, AnInvoicedListCannotBeClosedAndASealedOneOpensLocked) {
    Lista("L-123");
    Nota(9001, 7001, "A");
    // Links the note to the list itself, in addition to its order. The seal "L-123" given to Lista
    // accounts for the caption and the read-only fields, and the note for the disabled button.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 5001");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([](Detalhe& d) {
        EXPECT_FALSE(d.btnEncerrar->Enabled());
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        EXPECT_TRUE(d.DBEdit6->ReadOnly());
        EXPECT_TRUE(d.DBEdit7->ReadOnly());
        EXPECT_FALSE(d.btnControlePallet->Enabled());
    }));
}

TEST_F(DetalheRomaneio, PlatesTakeTheMaskOfTheirStateExceptForACompanyAbroad) {
    Lista();
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // The mask is put on the field of the shared dataset, so the screen has to take it off
        // again when it closes; otherwise the invoicing grid would go on using it.
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("PLACA_VEICULO")->EditMask(), "lll 9a99");
        EXPECT_EQ(d.v_pedido_exportacao, false);
    }));
    // The invoicing screen's dataset keeps no mask once the screen is gone.
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("PLACA_VEICULO")->EditMask(), "");
    // MascaraPlaca is static and can be checked without an open screen. "SP" yields the mask with
    // a blank after the letters; an empty state and "EX" yield the same mask without the blank.
    EXPECT_EQ(Detalhe::MascaraPlaca("SP"), "lll 9a99");
    EXPECT_EQ(Detalhe::MascaraPlaca(""), "lll9a99");
    EXPECT_EQ(Detalhe::MascaraPlaca("EX"), "lll9a99");

    Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS) VALUES (2, 5860)");
    // The company now belongs to country 2, whose code is the one inserted above. On the next
    // opening the screen drops the masks of both plates and sets v_pedido_exportacao, although the
    // state of the plate has not changed.
    Sql("UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 2 WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    // The list has to be ticked again because closing the detail screen dropped the earlier tick.
    // Calls to Marca between two openings in the later tests have the same reason.
    Marca(5001);
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("PLACA_VEICULO")->EditMask(), "");
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("PLACA_CARRETA")->EditMask(), "");
        EXPECT_TRUE(d.v_pedido_exportacao);
    }));
}

// ---- Closing and reopening ---------------------------------------------------------------------------

class Fechar : public DetalheRomaneio {
  protected:
    // Closes the list on the open screen, answering Yes; the messages shown.
    QStringList Encerra(Detalhe& d) {
        // Earlier dialogs are forgotten first so that the result holds just what this click brings
        // up. The answer must be queued before the click, since the question appears while the
        // click is being handled.
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.btnEncerrar);
        QStringList r = Mensagens();
        // One button closes or reopens depending on the state of the list, so either question may
        // have been asked. Both are taken out, and an empty result therefore means the operation
        // went through without complaint. The match is exact, including the trailing blank.
        r.removeAll("Deseja fechar o Romaneio? ");
        r.removeAll("Deseja reabrir o romaneio? ");
        return r;
    }
};

TEST_F(Fechar, AnEmptySealIsRefusedBeforeAnyItemIsExamined) {
    Lista();
    // With this item any check of quantities would have something to look at. The seal message
    // still comes alone, which fixes the order of the checks: seal first, items afterwards.
    Item(1, 7001, 1, 10, 0, 0);  // no weight, no quantity
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_EQ(Encerra(d), QStringList{"Atenção! É necessário informar o número do lacre!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
    }));
    // NVL turns a null into "-", so a stamp that was not written shows up as a readable value. The
    // refusal must leave the list without a release user.
    EXPECT_EQ(Le("SELECT NVL(USUARIO_LIBERACAO_FATURAMENTO, '-') FROM VELDA_VEN.ROMANEIO"), "-");
}

// A weight and a shipped quantity that are compared with each other when the list is closed. The
// ordered quantity is 20 in all cases and plays no part in the outcome.
struct CasoPeso {
    double peso;
    double quantidade;
    const char* mensagem;  // "" when the closing passes
};
void PrintTo(const CasoPeso& c, std::ostream* os) {
    *os << "peso " << c.peso << " quantidade " << c.quantidade;
}

class PesoLiquido : public Fechar, public ::testing::WithParamInterface<CasoPeso> {};

TEST_P(PesoLiquido, TheShippedQuantityMustMatchTheWeightWithinOneUnit) {
    const CasoPeso c = GetParam();
    Lista();
    Item(1, 7001, 1, 20, c.quantidade, c.peso);
    // Turns on the comparison of shipped quantity and net weight for the company.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONSISTE_EXPED_PESO_LIQUIDO = 1 WHERE CODIGO_EMPRESA = 1");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ui::testing::UserType(*d.DBEdit6, "L-77");
        const QStringList mensagens = Encerra(d);
        // An empty message selects the passing branch. The conversion from UTF-8 is needed because
        // the messages hold accented letters in plain C strings.
        if (QString::fromUtf8(c.mensagem).isEmpty()) {
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("|").toStdString();
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        } else {
            EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
            // The refused closing leaves the typed seal as a pending change, so the screen asks
            // about saving when it goes away. That happens after this callback returns, hence the
            // answer is queued here, and No discards the seal.
            dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
        }
    }));
}

// Weight 100 stands for 10 units, so 9 and 11 pass and 12, two away, is refused. For weight 102
// the message says 11, yet 12 is refused as well: the comparison cannot be one unit of play around
// the printed figure, so don't simplify it to that.
INSTANTIATE_TEST_SUITE_P(
    Casos, PesoLiquido,
    ::testing::Values(CasoPeso{100, 11, ""}, CasoPeso{100, 9, ""},
                      CasoPeso{100, 12,
                               "Atenção! Quantidade x Peso divergente. Pedido: 7001, Produto 101 - TRASEIRO C/ OSSO. "
                               "Quantidade Prevista 10 quantidade informada 12"},
                      CasoPeso{102, 12,
                               "Atenção! Quantidade x Peso divergente. Pedido: 7001, Produto 101 - TRASEIRO C/ OSSO. "
                               "Quantidade Prevista 11 quantidade informada 12"}));

TEST_F(Fechar, ClosingStampsTheReleaseMarksTheItemsShippedAndLocksTheList) {
    Lista();
    Item(1, 7001, 1, 10, 10, 100);
    Item(2, 7001, 2, 5, 0, 0);
    // Turns the second item into one marked short: cancelled and with quantity 0. It has neither
    // weight nor shipped quantity, and the closing must accept it because of the mark.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET CANCELADO = 1, QUANTIDADE = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ui::testing::UserType(*d.DBEdit6, "L-77");
        EXPECT_TRUE(Encerra(d).isEmpty());
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        EXPECT_TRUE(d.DBEdit6->ReadOnly());
        EXPECT_TRUE(d.DBEdit8->ReadOnly());
        // The lock reaches the item grid as well as the header; the weight column can no longer be
        // edited.
        EXPECT_FALSE(d.cxGridItens->GetColumnByFieldName("QUANTIDADE_PESO")->Options.Editing);
    }));
    // Seal, time and user are joined into one string so that a single comparison covers the whole
    // stamp. The expected minute is a constant, so the test depends on a clock that stands at
    // 02/03/2026 10:00.
    EXPECT_EQ(Le("SELECT NUMERO_LACRE || ' ' || TO_CHAR(DATA_LIBERACAO_FATURAMENTO, 'DD/MM/YYYY HH24:MI') || ' ' || "
                    "USUARIO_LIBERACAO_FATURAMENTO FROM VELDA_VEN.ROMANEIO"),
              "L-77 02/03/2026 10:00 FATURISTA");
    EXPECT_EQ(Le("SELECT EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), "1");
    // The short item passes with label and shipped flag.
    EXPECT_EQ(Le("SELECT ROTULO || ' ' || EXPEDIDO || ' ' || QUANTIDADE FROM VELDA_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_ITEM_PEDIDO = 2"),
              "CANCELADO 1 0");
}

TEST_F(Fechar, ASealOfAListWithAnUnshippedOrderIsRefusedAndNothingIsLocked) {
    Lista();
    Item(1, 7001, 1, 10, 10, 100);
    // The flag is taken from the order itself, while its item has full quantity and weight. The
    // refusal thus depends on the order and not on the figures of the item.
    Sql("UPDATE VELDA_VEN.PEDIDO SET EXPEDIDO = 0");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ui::testing::UserType(*d.DBEdit6, "L-77");
        EXPECT_EQ(Encerra(d), QStringList{"Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que "
                                          "não foram encerrados na Expedição. Por favor, verifique!"});
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
        // The screen has to stay fully editable after the refusal, so the user can go on working
        // with the list; a lock applied before the check would show here.
        EXPECT_FALSE(d.DBEdit7->ReadOnly());
        dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
    }));
    EXPECT_EQ(Le("SELECT NVL(NUMERO_LACRE, '-') || NVL(USUARIO_LIBERACAO_FATURAMENTO, '-') FROM VELDA_VEN.ROMANEIO"),
              "--");
    // The item was created with this flag at 0 and must still have it. Closing marks items as
    // shipped only if the whole closing succeeds.
    EXPECT_EQ(Le("SELECT EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), "0");
}

TEST_F(Fechar, ReopeningIsRefusedOnceAnOrderIsInvoiced) {
    Lista("L-1");
    Item(1, 7001, 1, 10, 10, 100);
    // The invoice date sits on the order, and one invoiced order is enough to keep the list from
    // being reopened.
    Sql("UPDATE VELDA_VEN.PEDIDO SET DATA_FATURAMENTO = TO_DATE('02/03/2026', 'DD/MM/YYYY')");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // The button is enabled by hand so that the click reaches the handler whatever state the
        // opening left it in. This checks the handler's own refusal and not just the disabled
        // button.
        d.btnEncerrar->SetEnabled(true);
        EXPECT_EQ(Encerra(d), QStringList{"Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    }));
    EXPECT_EQ(Le("SELECT NUMERO_LACRE FROM VELDA_VEN.ROMANEIO"), "L-1");
}

TEST_F(Fechar, ReopeningClearsSealAndStampAndGivesShortItemsTheirQuantityBack) {
    Lista("L-1");
    // Prepares the list as a finished closing would leave it, with user and date set. The weighing
    // number is added because it locks the plate for a reason of its own, which must outlast the
    // reopening.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET USUARIO_LIBERACAO_FATURAMENTO = 'FATURISTA', DATA_LIBERACAO_FATURAMENTO = SYSDATE, "
        "ID_PESAGEM = 1");
    Item(1, 7001, 1, 10, 10, 100);
    Item(2, 7001, 2, 5, 0, 0);
    // QUANTIDADE is set to 0, so the 5 expected at the end has to come from the ordered quantity
    // kept elsewhere in the item.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET CANCELADO = 1, QUANTIDADE = 0, ROTULO = 'CANCELADO', EXPEDIDO = 1 "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // The plate is locked by the weighing, not by the closed state.
        EXPECT_FALSE(d.DBEdit1->Enabled());
        EXPECT_TRUE(Encerra(d).isEmpty());
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
        EXPECT_FALSE(d.DBEdit6->ReadOnly());
        EXPECT_FALSE(d.DBEdit7->ReadOnly());
        // The unlock gives back only what the lock took.
        EXPECT_FALSE(d.DBEdit1->Enabled());
    }));
    EXPECT_EQ(Le("SELECT NVL(NUMERO_LACRE, '-') || NVL(USUARIO_LIBERACAO_FATURAMENTO, '-') || "
                    "NVL(TO_CHAR(DATA_LIBERACAO_FATURAMENTO), '-') FROM VELDA_VEN.ROMANEIO"),
              "---");
    // Read as quantity, short mark, label, shipped flag. Quantity 5 is back, the label is empty
    // and the shipped flag is 0, while CANCELADO keeps its 1.
    EXPECT_EQ(Le("SELECT QUANTIDADE || ' ' || CANCELADO || ' ' || NVL(ROTULO, '-') || ' ' || EXPEDIDO "
                    "FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 2"),
              "5 1 - 0");
}

// ---- Items without reader and the client's limits ------------------------------------------------------

TEST_F(DetalheRomaneio, MarkingAnItemShortWritesItsQuantitiesAsZeroAtOnce) {
    Lista();
    Item(1, 7001, 1, 10, 10, 100);
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        auto& grade = *d.cxGridItens;
        const int emFalta = ColunaItens(d, "CANCELADO");
        // A negative index would mean that the column is not in the grid. ASSERT leaves just the
        // callback and not the whole test, so statements after Fechamento would still run.
        ASSERT_GE(emFalta, 0);
        grade.ViewData.Records(0).SetValues(grade.GetColumnByFieldName("CANCELADO")->Index(), 1);
        // Save has not been clicked at this point. Setting the mark alone must bring the four
        // quantities to 0 and write the label, so the row is read from the database while the
        // screen is still open.
        EXPECT_EQ(Le("SELECT QUANTIDADE || ' ' || QUANTIDADE_EXPEDIDO || ' ' || QUANTIDADE_PESO || ' ' || "
                        "QUANTIDADE_FATURAR || ' ' || ROTULO || ' ' || CANCELADO FROM VELDA_VEN.ITEM_PEDIDO "
                        "WHERE SEQUENCIAL_ITEM_PEDIDO = 1"),
                  "0 0 0 0 CANCELADO 1");
        // Unmarking gives the ordered quantity back, not the shipped one.
        grade.ViewData.Records(0).SetValues(grade.GetColumnByFieldName("CANCELADO")->Index(), 0);
        // Only QUANTIDADE returns to 10. Shipped quantity and weight stay 0 and the label and
        // shipped flag are reset, so the item has to be entered again after the mark is removed.
        EXPECT_EQ(Le("SELECT QUANTIDADE || ' ' || QUANTIDADE_EXPEDIDO || ' ' || QUANTIDADE_PESO || ' ' || "
                        "NVL(ROTULO, '-') || ' ' || CANCELADO || ' ' || EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO "
                        "WHERE SEQUENCIAL_ITEM_PEDIDO = 1"),
                  "10 0 0 - 0 0");
    }));
}

// One case of the daily limit. The limit is 1000 and the item already has a value of 300, so
// pedidosDoDia decides how much room is left and peso what the item would be worth afterwards.
struct CasoLimiteDia {
    double pedidosDoDia;  // the client's other orders of the day
    double peso;          // the weight typed (price 10, 30 before: value 300)
    bool recusa;
};
void PrintTo(const CasoLimiteDia& c, std::ostream* os) {
    *os << "dia " << c.pedidosDoDia << " peso " << c.peso;
}

class LimiteDia : public DetalheRomaneio, public ::testing::WithParamInterface<CasoLimiteDia> {};

TEST_P(LimiteDia, AnIncreaseMustFitTheClientsBalanceOfTheDay) {
    const CasoLimiteDia c = GetParam();
    Lista();
    Item(1, 7001, 1, 30, 3, 30);
    // Type 'D' makes LIMITE_PEDIDO count for the day, in contrast to the limit per order tested
    // further down.
    Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 1000 WHERE CODIGO_CLIENTE = 1001");
    // Another order of the client the same day, outside the list, not yet shipped.
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO) VALUES (7002, '7002', 1, 1, 1001, 'A', "
        "TO_DATE('02/03/2026 15:00', 'DD/MM/YYYY HH24:MI'))");
    // The amount becomes a quantity at price 10: for 600 the item gets 60 units, 60 x 10 = 600.
    // The order belongs to the same client and day but not to list 5001, so it must be counted
    // without being on the screen.
    Item(2, 7002, 1, c.pedidosDoDia / 10, 0, 0, 10, "L");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        dialogs.ClearCalls();
        // Typing leaves the row in edit mode and the limit is checked when the row is posted. That
        // is why the messages are read only after the click on save.
        ASSERT_TRUE(ui::testing::UserTypeInCell(*d.cxGridItens->Core(), 0, ColunaItens(d, "QUANTIDADE_PESO"),
                                                QString::number(c.peso)));
        // Saving posts the pending item.
        ui::testing::UserClick(*d.B_Grava);
        if (c.recusa) {
            ASSERT_EQ(Mensagens(), QStringList{"Valor do Pedido Ultrapassou o limite por Dia do Cliente !"});
            EXPECT_EQ(dialogs.LastMessage()->caption, ".:: Advertência ::.");
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            // A refusal stops the save halfway: the item remains in edit with the typed value and
            // the screen stays open. The Cancel below gives up the edit before the screen is
            // closed.
            EXPECT_EQ(d.Q_Item_Pedido->State(), data::dsEdit);
            EXPECT_EQ(d.ModalResult(), ui::mrNone);
            d.Q_Item_Pedido->Cancel();
        } else {
            EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join("|").toStdString();
            EXPECT_NE(d.ModalResult(), ui::mrNone);
        }
    }));
    EXPECT_EQ(Le("SELECT QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toDouble(),
              c.recusa ? 30 : c.peso);
}

// The first three cases surround the limit. With 600 used, 400 is left: weight 45 gives 450 and is
// refused, 40 gives exactly 400 and passes. With nothing left even 310 is refused, whereas weight
// 20 lowers the value from 300 to 200 and passes.
INSTANTIATE_TEST_SUITE_P(Casos, LimiteDia,
                         ::testing::Values(CasoLimiteDia{600, 45, true},    // 400 < 300 + 150
                                           CasoLimiteDia{600, 35, false},   // 400 >= 300 + 50
                                           CasoLimiteDia{600, 40, false},   // equal passes
                                           CasoLimiteDia{1000, 31, true},   // the day already used up
                                           CasoLimiteDia{1200, 31, true},   // and beyond
                                           CasoLimiteDia{1000, 20, false})  // a lower value never checks
);

TEST_F(DetalheRomaneio, ACategoryWithoutLimitBlockNeverRefusesByCredit) {
    Lista();
    Item(1, 7001, 1, 30, 3, 30);
    // The credit limit of 10 is far below any value typed here, for instance 90 x 10 = 900, and
    // the client's own block is on. Only the category's block is lacking.
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 10, BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 1001");
    AbreMarcada();
    // Opens the screen, types a weight, saves and returns whether the screen opened. The dialogs
    // recorded inside remain available afterwards, so callers read Mensagens() once this has
    // returned.
    auto digitaPeso = [&](const QString& peso) {
        return Fechamento([&](Detalhe& d) {
            dialogs.ClearCalls();
            ASSERT_TRUE(ui::testing::UserTypeInCell(*d.cxGridItens->Core(), 0, ColunaItens(d, "QUANTIDADE_PESO"), peso));
            ui::testing::UserClick(*d.B_Grava);
            // After a refusal the row is still in edit and has to be given up; after an accepted
            // save there is nothing to cancel.
            if (d.Q_Item_Pedido->State() == data::dsEdit) d.Q_Item_Pedido->Cancel();
        });
    };
    EXPECT_TRUE(digitaPeso("90"));
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Le("SELECT QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toDouble(), 90);
    // With the category's block the same kind of increase is refused.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
    conexao->commit();
    Marca(5001);
    // 95 lies above the 90 stored by the first call, so it counts as an increase. A weight of 90
    // or less would not bring up the credit check and would prove nothing.
    EXPECT_TRUE(digitaPeso("95"));
    // value(0) gives an empty string if there was no message, so a lacking refusal fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(Mensagens().value(0), "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    EXPECT_EQ(Le("SELECT QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toDouble(), 90);
}

// ---- Saving -------------------------------------------------------------------------------------------

TEST_F(DetalheRomaneio, SavingAListWithARouteUnderTripMonitoringNeedsACarrier) {
    Lista(QString(), 9);
    Sql("UPDATE VELDA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T' WHERE CODIGO_EMPRESA = 1");
    // The route text is what makes the carrier necessary, together with the 'T' layout of the
    // company. The list is given no carrier in this test.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET POLYLINE_ROTEIRIZADOR = 'abc'");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_Grava);
        EXPECT_EQ(Mensagens(), QStringList{"Atenção! É Necessário selecionar a Transportadora para a utilização do "
                                           "Monitoramento de Viagens Trafegus!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // mrNone means that the save did not close the screen, so the user can still choose the
        // carrier.
        EXPECT_EQ(d.ModalResult(), ui::mrNone);
    }));
}

TEST_F(DetalheRomaneio, AnIssuerFreightNeedsDriverVehicleAndCarrier) {
    Lista(QString(), 0);
    Sql("UPDATE VELDA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    // Carrier and vehicle are filled in and the driver is left out, which shows that one lacking
    // field out of the three is enough for the refusal.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 2, CODIGO_VEICULO = 1");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_Grava);
        // Stops the callback if no dialog came up, since front() on an empty container would be
        // undefined.
        ASSERT_FALSE(dialogs.Calls().empty());
        EXPECT_EQ(dialogs.Calls().front().text,
                  "Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\rNeste caso, os campos, "
                  "Motorista, Veículo e Transportadora são Obrigatórios. Verifique!");
        EXPECT_EQ(dialogs.Calls().front().caption, "Atenção");
    }));
}

TEST_F(DetalheRomaneio, SaveWritesTheHeaderAndClosesTheScreen) {
    Lista();
    Item(1, 7001, 1, 10, 10, 100);
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ui::testing::UserType(*d.DBEdit3, "CERT-9");
        // Draws the screen to an image in the test output folder, after typing so that the new
        // certificate number is on it. The test also fails if the image cannot be written.
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_Romaneio.png")));
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_Grava);
        EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join("|").toStdString();
        EXPECT_NE(d.ModalResult(), ui::mrNone);
    }));
    // Read after the screen has closed, so it proves that the typed number reached the database
    // and not just the shared dataset.
    EXPECT_EQ(Le("SELECT NUMERO_CERTIFICADO FROM VELDA_VEN.ROMANEIO"), "CERT-9");
}

}  // namespace

namespace {

// ---- Weights files ----------------------------------------------------------------------------------

class ArquivosPeso : public DetalheRomaneio {
  protected:
    // The base fixture has to be ready before Sql and Lista can be used. A failed ASSERT in SetUp
    // keeps the test body from running, so no import is tried without a folder.
    void SetUp() override {
        DetalheRomaneio::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The import finds its folder through this environment variable. Pointing it at a
        // temporary folder gives every test its own files.
        qputenv("CORVANA_PASTA_PESOS_PEDIDO", pasta.path().toUtf8());
        // Gives the product the number that the file lines carry as "0123". The two match although
        // one has a leading zero.
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_PRODUTO = 123 WHERE SEQUENCIAL_PRODUTO = 1");
        Lista();
        Item(1, 7001, 1, 10, 0, 0);
        // With the preparation committed, a rollback during the import can undo just the import's
        // own writes, which the tests with a bad file depend on.
        conexao->commit();
    }
    void TearDown() override {
        // The variable belongs to the whole process, so it would otherwise lead later tests to a
        // folder that is deleted together with the fixture.
        qunsetenv("CORVANA_PASTA_PESOS_PEDIDO");
        DetalheRomaneio::TearDown();
    }
    // A line of the packing line's file, each field at its position.
    static QString Linha(const QString& pedido, const QString& caixa1, const QString& caixa2, const QString& produto,
                         const QString& peso, const QString& data = QStringLiteral("20240307"),
                         const QString& hora = QStringLiteral("1005")) {
        // The line starts as 75 blanks and the fields are laid over them. The last one, the time,
        // has four characters at position 72 and ends exactly at 75.
        QString l(75, QLatin1Char(' '));
        // Positions count from 1, as in the layout, and are turned into Qt's index from 0. The
        // text replaces as many characters as it has, so fields keep their places, but a text
        // longer than its field would run over what follows.
        auto poe = [&l](int posicao, const QString& texto) { l.replace(posicao - 1, texto.size(), texto); };
        poe(1, pedido);
        poe(8, caixa1);
        poe(17, caixa2);
        poe(29, produto);
        poe(39, peso);
        poe(48, QStringLiteral("0000,50"));
        poe(56, QStringLiteral("002"));
        poe(63, data);
        poe(72, hora);
        return l;
    }
    // Opening with WriteOnly empties an existing file, so calling this again with the same name
    // replaces the earlier content. Each line, the last included, ends with CR and LF.
    void Arquivo(const QString& nome, const QStringList& linhas) {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    }
    // Ticks the import box and clicks "Importar Pesos" on the open screen.
    void Importa(Detalhe& d) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.CheckBox1);
        ui::testing::UserClick(*d.b_ImportaPesos);
    }
    // Reads one entry per box in the order of writing; Linhas puts a blank between rows. Number,
    // lot, weight, quantity and production time are joined by slashes, so one comparison covers
    // all the fields taken from a line.
    QString Caixas() {
        return Linhas("SELECT NUMERO_CAIXA || '/' || ID_LOTE || '/' || PESO || '/' || QUANTIDADE || '/' || "
                      "TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI') FROM VELDA_VEN.ITEM_PEDIDO_LOTE "
                      "ORDER BY ID_ITEM_PEDIDO_LOTE");
    }
    QTemporaryDir pasta;
};

TEST_F(ArquivosPeso, BoxNumbersAndLotIdsComeFromTheFixedPositionsOfEachLine) {
    // The first line has zeros for both box parts, so the number is built as 9, product 0123 and
    // the first six weight digits 001234: 90123001234. The second line joins its parts 12345678
    // and 901 to 12345678901.
    Arquivo("007001.EXP", {Linha("007001", "00000000", "000", "0123", "0012,345"),
                           Linha("007001", "12345678", "901", "0123", "0012,345")});
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        Importa(d);
        EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join("|").toStdString();
        EXPECT_EQ(d.lblStatus->Caption(), "");
    }));
    // The lot repeats the box number and adds the product with leading zeros, the weight digits
    // 0012345 and 0240307 from the date. For the item the boxes are summed: 2 + 2 = 4 units, and 2
    // x (12,345 - 0,50) = 23,69, so the 0000,50 of each line is taken off.
    EXPECT_EQ(Caixas(), "90123001234/90123001234000000000012300123450240307/12,345/2/07/03/2024 10:05 "
                        "12345678901/12345678901000000000012300123450240307/12,345/2/07/03/2024 10:05");
    // The order's items are shipped and take their figures from the boxes.
    EXPECT_EQ(Le("SELECT EXPEDIDO || ' ' || QUANTIDADE_EXPEDIDO || ' ' || QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO "
                  "WHERE SEQUENCIAL_ITEM_PEDIDO = 1"),
              "1 4 23,69");
}

TEST_F(ArquivosPeso, AMissingFileStopsTheImportBeforeAnythingIsWritten) {
    // No file is written in this test. The name in the message shows how the import forms it: the
    // order number 7001 filled up to six digits, followed by .EXP.
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        Importa(d);
        EXPECT_EQ(Mensagens(), QStringList{"Arquivo: (007001.EXP) para importação não Encontrado!!!"});
        EXPECT_EQ(d.lblStatus->Caption(), "Erro na Busca de Arquivos...");
    }));
    EXPECT_EQ(Le("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE"), "0");
}

TEST_F(ArquivosPeso, AnUnreadableLineWritesNothingAndASecondImportDoublesNothing) {
    // The first line is good and the second has letters in its weight. The first box must not be
    // kept either, so the file counts as a whole and not line by line.
    Arquivo("007001.EXP", {Linha("007001", "12345678", "901", "0123", "0012,345"),
                           Linha("007001", "12345678", "902", "0123", "00XX,345")});
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) { Importa(d); }));
    EXPECT_EQ(Le("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE"), "0");
    EXPECT_EQ(Le("SELECT EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), "0");

    // Replaces the bad file under the same name with its one readable line.
    Arquivo("007001.EXP", {Linha("007001", "12345678", "901", "0123", "0012,345")});
    for (int vez = 0; vez < 2; ++vez) {
        // Each pass needs its own tick because the opening before it used up the last one. After
        // two imports of the same box a single row is expected.
        Marca(5001);
        EXPECT_TRUE(Fechamento([&](Detalhe& d) { Importa(d); }));
    }
    EXPECT_EQ(Le("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE"), "1");
}

// ---- Header fields -----------------------------------------------------------------------------------

TEST_F(DetalheRomaneio, AVehicleProposesItsUsualCrewAndIsReadOnlyWhenItsCodeChanges) {
    Lista();
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (12, 'ANA AJUDANTE', 102)");
    Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, ATIVO_INATIVO, CAPACIDADE_CARGA) "
        "VALUES (3, 'TOCO', 'MNO5P67', 'A', 8)");
    // Vehicle 1 has driver 10 and deliverer 12, while vehicle 3 has the driver alone. The
    // difference shows whether a lacking deliverer is left empty and whether a crew already on the
    // list is kept.
    Sql("INSERT INTO VELDA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
        "VALUES (1, 10, 12)");
    Sql("INSERT INTO VELDA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA) VALUES (3, 10)");
    // The plate is emptied so that the value found below must come from the vehicle.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = NULL");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        auto& r = *tela->Q_Romaneio;
        ui::testing::UserType(*d.DBEdit7, "3");
        // Moving the focus away is what triggers the look-up; the typing alone does not show its
        // result yet. The same pair of calls is repeated for each vehicle.
        ui::testing::UserFocus(*d.DBEdit3);
        // A driver without deliverer is proposed alone.
        EXPECT_EQ(r.FieldByName("CODIGO_MOTORISTA")->AsString(), "10");
        EXPECT_EQ(r.FieldByName("MOTORISTA_NOME")->AsString(), "JOAO MOTORISTA");
        EXPECT_TRUE(r.FieldByName("CODIGO_ENTREGADOR")->IsNull());
        EXPECT_EQ(r.FieldByName("PLACA_VEICULO")->AsString(), "MNO5P67");
        EXPECT_EQ(r.FieldByName("VEICULO_DESCRICAO")->AsString(), "TOCO");
        // A vehicle on a list that already has a driver keeps the crew.
        r.FieldByName("CODIGO_VEICULO")->Clear();
        ui::testing::UserType(*d.DBEdit7, "1");
        ui::testing::UserFocus(*d.DBEdit3);
        EXPECT_EQ(r.FieldByName("CODIGO_MOTORISTA")->AsString(), "10");
        // Vehicle 1 would propose deliverer 12, and the field is empty, but the driver already on
        // the list blocks the whole proposal and not just the driver's part.
        EXPECT_TRUE(r.FieldByName("CODIGO_ENTREGADOR")->IsNull());
        // The same code typed again is not looked up: a vehicle made inactive meanwhile passes.
        Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET ATIVO_INATIVO = 'I' WHERE CODIGO_EQUIPAMENTO = 1");
        dialogs.ClearCalls();
        // Enters and leaves the field without typing, so its code is unchanged and no message
        // about the inactive vehicle may appear.
        ui::testing::UserFocus(*d.DBEdit7);
        ui::testing::UserFocus(*d.DBEdit3);
        EXPECT_TRUE(Mensagens().isEmpty());
        r.FieldByName("CODIGO_VEICULO")->Clear();
        ui::testing::UserType(*d.DBEdit7, "2");
        ui::testing::UserFocus(*d.DBEdit3);
        EXPECT_EQ(Mensagens(), QStringList{"Atenção! Veículo encontra-se Inativo no sistema. Verifique!"});
        // Leaves the screen without saving the header changes made during the test.
        d.Cancela();
    }));
}

TEST_F(DetalheRomaneio, WithPalletControlTypingInThePalletQuantityChangesNothing) {
    Lista();
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_PALLET = 1 WHERE CODIGO_EMPRESA = 1");
    // Gives the user FATURISTA, whose name also appears in the release stamp, the right to enter
    // pallet quantities. The direct entry is refused all the same, so it is the pallet control
    // that decides.
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_INF_QTDE_PALLET_ROMAN) "
        "VALUES (50, 'FATURISTA', 'FATURISTA', 1)");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_TRUE(d.btnControlePallet->Visible());
        dialogs.ClearCalls();
        ui::testing::UserType(*d.DBEdit5, "7");
        EXPECT_EQ(Mensagens(), QStringList{"Atenção! O controle de pallet está ativo, informe a quantidade de pallets "
                                           "clicando no botão Controle Pallet! "});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        // The message alone would not be enough: the typed 7 must also not have reached the
        // dataset.
        EXPECT_TRUE(tela->Q_Romaneio->FieldByName("QUANTIDADE_PALLET")->IsNull());
    }));
}

TEST_F(DetalheRomaneio, F3InTheSecondDelivererOpensThePersonLookUpAndFillsIt) {
    Lista();
    // F3 uses the global look-up form, so the test creates one and puts it into the global pointer
    // for its duration.
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>();
    TF_PesquisaGlobal* anterior = F_PesquisaGlobal;
    F_PesquisaGlobal = pesquisa.get();
    // Puts the old pointer back on every way out of the test. The guard is declared after the form
    // and is therefore destroyed before it, so the global does not point to a deleted form in
    // between.
    struct Devolve {
        TF_PesquisaGlobal* anterior;
        ~Devolve() { F_PesquisaGlobal = anterior; }
    } devolve{anterior};
    AbreMarcada();
    // The look-up is modal and blocks the key press that opens it. Its handling has to be
    // registered beforehand: it searches for JOAO and confirms. The cast relies on the class name
    // given as the first argument.
    dialogs.OnModal("TF_PesquisaGlobal", [](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        p.Word_Search->SetText("JOAO");
        ui::testing::UserClick(*p.B_Pesquisa);
        ui::testing::UserClick(*p.B_OK);
        return ui::mrNone;
    });
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // By the time PressKey returns the look-up has opened, been confirmed and closed, so code
        // and name can be checked straight away.
        ui::testing::PressKey(*d.DBE_Entregador2, Qt::Key_F3);
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("CODIGO_ENTREGADOR2")->AsString(), "10");
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("ENTREGADOR_NOME2")->AsString(), "JOAO MOTORISTA");
        d.Cancela();
    }));
}

// ---- Certificates ----------------------------------------------------------------------------------------

TEST_F(DetalheRomaneio, CertificatesAreWrittenAtOnceAndAnEmptyRowStoresNothing) {
    Lista();
    // Without this parameter the certificate page would not be available, and the tab could not be
    // selected.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CONTROLE_CSN = 1 WHERE CODIGO_EMPRESA = 1");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ASSERT_TRUE(d.TabSheet3->TabVisible());
        d.PageControl1->UserSelectTab(d.TabSheet3);
        dialogs.ClearCalls();
        // Deleting is tried first, while the list has no certificate yet.
        ui::testing::UserClick(*d.btn_excluir);
        EXPECT_EQ(Mensagens(), QStringList{"Não existe nenhum registro para ser excluído!"});
        EXPECT_EQ(dialogs.LastMessage()->caption, ".:: Advertência ::.");
        // Two numbers typed one after the other, then an empty row left behind.
        for (const char* csn : {"CSN-1", "CSN-2"}) {
            ui::testing::UserClick(*d.btn_Adiciona);
            d.Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->SetAsString(csn);
            // The grid's handler is called directly, because the value was set through the dataset
            // and the user's leaving of the cell did not take place.
            d.DBGrid2ColExit(*d.DBGrid2);
        }
        d.GravaCertificados();
    }));
    EXPECT_EQ(Linhas("SELECT CERTIFICADO_SANITARIO_NACIONAL || ':' || SEQUENCIAL_ROMANEIO FROM "
                     "VELDA_VEN.ROMANEIO_CERTIFICADO ORDER BY ID_ROMANEIO_CERTIFICADO"),
              "CSN-1:5001 CSN-2:5001");
    // Each certificate needs an id of its own; two rows under one id would give 1 here.
    EXPECT_EQ(Le("SELECT COUNT(DISTINCT ID_ROMANEIO_CERTIFICADO) FROM VELDA_VEN.ROMANEIO_CERTIFICADO"), "2");
}

// ---- Customer variant ----------------------------------------------------------------------------------

class Variante : public DetalheRomaneio {
  protected:
    void SetUp() override {
        DetalheRomaneio::SetUp();
        // This line of business makes the screen show the variant's page in place of the usual
        // page for items without reader, which the first test of this group checks.
        Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
        // One packaging weighs 0.2 and is tied to product 1, so the ten units of the item below
        // weigh 2 in packaging.
        Sql("INSERT INTO VELDA_VEN.EMBALAGEM (ID_EMBALAGEM, PESO) VALUES (1, 0.2)");
        Sql("UPDATE VELDA_VEN.PRODUTO SET ID_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 1");
        Lista();
        Item(1, 7001, 1, 10, 10, 0);
        conexao->commit();
    }
    // Types quantity and gross weight on the variant's grid, as the user does, and posts the row.
    void Digita(Detalhe& d, const QString& quantidade, const QString& bruto) {
        auto& q = *d.Q_ItensSemLeitorLorvane;
        q.Edit();
        q.FieldByName("QUANTIDADE_EXPEDIDA")->SetAsString(quantidade);
        q.FieldByName("PESO_BRUTO")->SetAsString(bruto);
        dialogs.ClearCalls();
        // A refused row shows its message and then raises EAbort to stop the post. It is swallowed
        // here so that the caller can look at the message; any other exception still fails the
        // test. The row stays in edit after a refusal.
        try {
            q.Post();
        } catch (const rtl::EAbort&) {
        }
    }
};

// A typed gross weight and the two weights expected in the database, written as net, blank, gross.
struct CasoVariante {
    const char* bruto;
    const char* gravado;  // weight and gross weight written
};
void PrintTo(const CasoVariante& c, std::ostream* os) {
    *os << "bruto " << c.bruto;
}

class VarianteGravada : public Variante, public ::testing::WithParamInterface<CasoVariante> {};

TEST_P(VarianteGravada, ThePackagingIsDeductedFromTheTypedGrossWeight) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ASSERT_TRUE(d.TabPedidoSemLeitorLorvane->TabVisible());
        EXPECT_FALSE(d.TabPedidoSemLeitor->TabVisible());
        Digita(d, "10", GetParam().bruto);
        EXPECT_TRUE(Mensagens().isEmpty());
    }));
    EXPECT_EQ(Le("SELECT QUANTIDADE_PESO || ' ' || QUANTIDADE_PESO_BRUTO || ' ' || QUANTIDADE_EXPEDIDO FROM "
                 "VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"),
              QString::fromUtf8(GetParam().gravado) + " 10");
}

// For ten units the packaging is 10 x 0.2 = 2, so gross 52 leaves 50 net. A gross weight of 0 does
// not become -2: both weights are stored as 10, the same figure as the quantity.
INSTANTIATE_TEST_SUITE_P(Casos, VarianteGravada,
                         ::testing::Values(CasoVariante{"52", "50 52"}, CasoVariante{"0", "10 10"}));

TEST_F(Variante, AZeroQuantityIsRefusedAndStopsTheSave) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        Digita(d, "0", "52");
        EXPECT_EQ(Mensagens(), QStringList{"Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"});
        d.Q_ItensSemLeitorLorvane->Cancel();
        // The zero is written straight to the table, going round the check on the row. The message
        // after the click on save therefore shows that saving examines the items once more.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
        conexao->commit();
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_Grava);
        EXPECT_EQ(Mensagens(), QStringList{"Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"});
        EXPECT_EQ(d.ModalResult(), ui::mrNone);
        d.Cancela();
    }));
}

}  // namespace

namespace {

// ---- Credit position and the remaining closing checks ------------------------------------------------

class Credito : public DetalheRomaneio {
  protected:
    void SetUp() override {
        DetalheRomaneio::SetUp();
        // Keeps the current wait function so that TearDown can put it back. The replacement
        // records the requested times without waiting, which keeps the tests fast and lets them
        // count the retries.
        espera = EsperaAtualizacaoCredito();
        EsperaAtualizacaoCredito() = [this](int ms) { esperas << ms; };
        Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 1");
        // The client's limit is 5000 while yesterday's history row says 777. The figure shown on
        // the screen thus tells whether the refresh worked or the old row was used.
        Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 5000 WHERE CODIGO_CLIENTE = 1001");
        // The history as it was yesterday.
        Sql("INSERT INTO VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, "
            "DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_TOTAL) VALUES (900, 1001, SYSDATE - 1, 777, 0)");
        Lista();
        Item(1, 7001, 1, 30, 3, 30);
        conexao->commit();
    }
    void TearDown() override {
        // The replacement holds a pointer to this fixture, so it has to be taken out before the
        // fixture is destroyed; a later call would otherwise use freed memory.
        EsperaAtualizacaoCredito() = espera;
        DetalheRomaneio::TearDown();
    }
    std::function<void(int)> espera;
    QList<int> esperas;
};

// The client already has one history row, so the unique index lets every further insert for that
// client fail. This simulates a lasting failure without touching the program.
TEST_F(Credito, ThreeFailedHistoryRefreshesStillOpenThePositionFromTheLatestRowAndLeaveNoTransaction) {
    // Every refresh of this client is refused by the database.
    Sql("CREATE UNIQUE INDEX VELDA_VEN.UK_HISTORICO_TESTE ON VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL (CODIGO_CLIENTE)");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // One wait of 1000 follows each of the three failed attempts, the last included. After
        // that the screen gives up refreshing and opens anyway.
        EXPECT_EQ(esperas, (QList<int>{1000, 1000, 1000}));
        // Each failed attempt must end its transaction; one left open would mix the refresh with
        // whatever the user saves later.
        EXPECT_FALSE(Data_Base().InTransaction());
        ASSERT_TRUE(d.Q_Credito_Cliente->Active());
        EXPECT_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL")->AsFloat(), 777);
    }));
    EXPECT_EQ(Le("SELECT COUNT(*) FROM VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL"), "1");
}

TEST_F(Credito, ASuccessfulRefreshIsCommittedOnItsOwnAndReadAtOnce) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_TRUE(esperas.isEmpty());
        EXPECT_FALSE(Data_Base().InTransaction());
        // 5000 is the client's present limit, so the row read is the one just written and not
        // yesterday's 777.
        EXPECT_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL")->AsFloat(), 5000);
    }));
    // The refresh adds a row and leaves yesterday's in place, so the history grows to 2.
    EXPECT_EQ(Le("SELECT COUNT(*) FROM VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL"), "2");
}

TEST_F(DetalheRomaneio, APerOrderLimitRefusesAnOrderAboveItAndZeroMeansNoLimit) {
    Lista();
    Item(1, 7001, 1, 30, 3, 30);
    Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'P', LIMITE_PEDIDO = 400 WHERE CODIGO_CLIENTE = 1001");
    AbreMarcada();
    auto digita = [&](const QString& peso) {
        // Every call ticks the list itself. Since Marca toggles, the list must be unticked when
        // this is called.
        Marca(5001);
        return Fechamento([&](Detalhe& d) {
            dialogs.ClearCalls();
            ASSERT_TRUE(ui::testing::UserTypeInCell(*d.cxGridItens->Core(), 0, ColunaItens(d, "QUANTIDADE_PESO"), peso));
            ui::testing::UserClick(*d.B_Grava);
            if (d.Q_Item_Pedido->State() == data::dsEdit) d.Q_Item_Pedido->Cancel();
        });
    };
    // AbreMarcada has already ticked the list. Reopening the dataset drops that tick, so the first
    // Marca in digita sets it instead of taking it away.
    tela->Q_Romaneio->Close();
    tela->Q_Romaneio->Open();
    EXPECT_TRUE(digita("45"));  // 450 > 400
    EXPECT_EQ(Mensagens().value(0), "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    EXPECT_TRUE(digita("40"));  // 400 = 400
    EXPECT_TRUE(Mensagens().isEmpty());
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = 0");
    conexao->commit();
    // With the limit at 0 a value of 90 x 10 = 900 is accepted, although 450 was too much for the
    // limit of 400 before.
    EXPECT_TRUE(digita("90"));
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Le("SELECT QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toDouble(), 90);
}

TEST_F(DetalheRomaneio, WithFreightClosedAtInvoicingASealNeedsTheFreightClosingFirst) {
    Lista("", 0);
    Item(1, 7001, 1, 10, 10, 100);
    // A carrier is already on the list, so the refusal can't be about one lacking; together with
    // modality 0 and the parameter below, it concerns the freight closing.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 2");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ui::testing::UserType(*d.DBEdit6, "L-9");
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.btnEncerrar);
        // This test clicks the button itself and not through Encerra, so the question about
        // closing is still in the list at index 0 and the refusal follows at 1.
        EXPECT_EQ(Mensagens().value(1),
                  "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!");
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
        dialogs.Answer(ui::mrNo);
    }));
    EXPECT_EQ(Le("SELECT NVL(NUMERO_LACRE, '-') FROM VELDA_VEN.ROMANEIO"), "-");
}

TEST_F(DetalheRomaneio, AWeighingRefusedByTheChecksIsOnlyWarnedAndFillsNothing) {
    Lista();
    Sql("UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = NULL, UF_PLACA = NULL");
    Sql("INSERT INTO VELDA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) "
        "VALUES (1, 'EXPEDICAO', 1)");
    // Two weighings with the same plate and tare that differ just in age. Number 30 is ten days
    // old and exceeds the three days allowed, number 31 is from today.
    Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, PLACA, "
        "UF_PLACA) VALUES (30, 1, 1, SYSDATE - 10, 9000, 'QRS1T23', 'SP')");
    Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, PLACA, "
        "UF_PLACA) VALUES (31, 1, 1, SYSDATE, 9000, 'QRS1T23', 'SP')");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        auto& r = *tela->Q_Romaneio;
        dialogs.ClearCalls();
        ui::testing::UserType(*d.DBEdit13, "30");
        ui::testing::UserFocus(*d.DBEdit3);
        ASSERT_EQ(Mensagens().size(), 1);
        // Compares the beginning only, because the message may go on with further text.
        EXPECT_TRUE(Mensagens()[0].startsWith("A Pesagem informada foi criada a mais de 3 dias e não pode ser "
                                              "utilizada! Efetue uma nova pesagem!"))
            << Mensagens()[0].toStdString();
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_TRUE(r.FieldByName("PLACA_VEICULO")->IsNull());
        // The refused number stays in the field; the check warns, but it neither clears the entry
        // nor takes plate and state from it.
        EXPECT_EQ(r.FieldByName("ID_PESAGEM")->AsString(), "30");
        // Today's weighing fills plate and state and locks them.
        r.FieldByName("ID_PESAGEM")->Clear();
        dialogs.ClearCalls();
        ui::testing::UserType(*d.DBEdit13, "31");
        ui::testing::UserFocus(*d.DBEdit3);
        EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join("|").toStdString();
        EXPECT_EQ(r.FieldByName("PLACA_VEICULO")->AsString(), "QRS1T23");
        EXPECT_EQ(r.FieldByName("UF_PLACA")->AsString(), "SP");
        EXPECT_FALSE(d.DBEdit1->Enabled());
        EXPECT_FALSE(d.cmbUF->Enabled());
        d.Cancela();
    }));
}

}  // namespace
