// Note detail, item lists: what each origin's list shows, the checks before an invoiced or stand-alone
// item is stored (each leaving the item in edit and writing nothing), the save with its audit row, weights
// and regenerated tax lines in one transaction, the return's unit check and the cattle item's copy.

#include "core/C_DetailGrid2.h"
#include "fiscalnotes/items/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisGadoItensDetalhe.h"
#include "fiscalnotes/tests/items/ItensNotaTeste.h"
#include "platform/hostdb/routines/PackageState.h"

namespace {

// This fixture adds nothing to ItensNotaTeste; the separate name keeps these tests on the base
// rows only, without the return, cattle and stand-alone items that NotaItensOutrasOrigens inserts
// in its SetUp.
class NotaItens : public ItensNotaTeste {};

// Item 11 is read twice from the same rows, first with the fixture's company and then with
// RAMO_ATIVIDADE set to FRIG. Its quantity moves from the lots' 9.75 to the stored 10 and its
// description from the short to the long name, so the list query depends on the company's branch.
TEST_F(NotaItens, AnItemWithLotsShowsTheirWeightsAndAFrigorificoTheStoredQuantity) {
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_TRUE(d.tbItensFaturamento->TabVisible());
        EXPECT_TRUE(d.B_Modifica->Enabled());
        ASSERT_EQ(d.Q_Item_Saida.RecordCount(), 2);
        // Locate moves the list to the item, and the field reads below it come from that current
        // row. It is an ASSERT because, without the row, the later expectations would describe
        // another item.
        ASSERT_TRUE(d.Q_Item_Saida.Locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 11));
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 9.75);
        // AsFloat gives the number and DisplayText what the grid shows. Checking both catches a
        // lost display format: three decimals for quantities, eight for unit prices and four for
        // rates, each with a decimal comma.
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("QUANTIDADE"))->DisplayText(),
                  QStringLiteral("9,750"));
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))->AsString(),
                  QStringLiteral("Peso"));
        // Its total from the lots' weight: 9.75 x 50.00.
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 487.5);
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString(),
                  QStringLiteral("PICANHA"));
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_UNITARIO"))->DisplayText(),
                  QStringLiteral("50,00000000"));
        ASSERT_TRUE(d.Q_Item_Saida.Locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 12));
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))->AsString(),
                  QStringLiteral("Unidade"));
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 600);
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("ALIQUOTA_ICMS_NFE"))->DisplayText(),
                  QStringLiteral("12,0000"));
        // The items tab is brought to the front first, so that the saved picture shows the list
        // and not another page.
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensFaturamento);
        SalvaPng(d, QStringLiteral("TF_NotasFiscaisDetalhe_Itens.png"));
    });
    // The screen is freed and its pointer cleared before the company changes, so the second half
    // works on a newly opened screen and not on lists already read for the first branch.
    tela->Free();
    tela = nullptr;
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Saida.Locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 11));
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 10);
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString(),
                  QStringLiteral("PICANHA BOVINA RESFRIADA"));
    });
}

// Each case opens a fresh screen, changes item 12, clicks save and compares the row and the audit
// count. Accepted values must reach the table with one audit row; refused ones must leave the
// table as the case found it, with none.
TEST_F(NotaItens, TheChecksBeforeStoringKeepTheItemInEditAndWriteNothing) {
    // One case: the column to set, the value for it, an NCM to type (null leaves the stored one
    // alone) and the message expected.
    struct Caso {
        const char* campo;
        double valor;
        const char* ncm;
        const char* mensagem;  // empty: stored
    };
    // The ICMS_DIFERIDO limits are inclusive: 0 and 100 are stored, while -0.01 and 100.01, the
    // nearest values beyond them at two decimals, are refused. In the last case VALOR_ICMS_ST is a
    // valid 0, so only the unknown NCM can stop the save.
    const Caso casos[] = {
        {"ICMS_DIFERIDO", 100, nullptr, ""},
        {"ICMS_DIFERIDO", 0, nullptr, ""},
        {"ICMS_DIFERIDO", 100.01, nullptr,
         "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"ICMS_DIFERIDO", -0.01, nullptr,
         "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"},
        {"VALOR_ICMS_ST", -0.01, nullptr,
         "O Valor do imposto ICMS-ST não pode ser negativo! Por favor verifique!"},
        {"VALOR_ICMS_ST", 0, "9999.99.99",
         "NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!"},
    };
    for (const Caso& c : casos) {
        // Every case starts from the same stored values, whatever the one before it saved. The 50
        // differs from each ICMS_DIFERIDO value tried, so finding 50 afterwards proves that
        // nothing was written, and finding 0 or 100 proves that the save did it.
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET ICMS_DIFERIDO = 50, VALOR_ICMS_ST = 0, CODIGO_NCM = "
            "'0201.30.00'");
        conexao->commit();
        // Recorded dialogs pile up over the loop; clearing them keeps a message of an earlier case
        // from satisfying this one.
        dialogs.ClearCalls();
        NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
            NoItem(d, 12, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
                // The value goes straight into the list's dataset, which the item form edits,
                // whereas the NCM is typed into the form's own edit. The item form has no copy of
                // the record: both ways end in d.Q_Item_Saida.
                d.Q_Item_Saida.FieldByName(QLatin1String(c.campo))->SetAsFloat(c.valor);
                if (c.ncm) Digita(*f.DBEdit7, QLatin1String(c.ncm));
                ui::testing::UserClick(*f.B_Grava);
                // After a refusal the form is still open on a record in edit, so the test checks
                // that state and then gives up the change; the result of Abandona closes the form.
                // A stored item needs no such step and returns mrOk.
                if (*c.mensagem) {
                    EXPECT_EQ(d.Q_Item_Saida.State(), data::dsEdit) << c.mensagem;
                    return Abandona(d, d.Q_Item_Saida);
                }
                return int(ui::mrOk);
            });
        });
        // The messages hold accented letters in UTF-8, so they need fromUtf8; read as Latin-1 they
        // would not match the dialog texts. The column names are plain ASCII, which is why
        // QLatin1String serves for them.
        const QString texto = QString::fromUtf8(c.mensagem);
        if (texto.isEmpty()) {
            EXPECT_EQ(Gravado(12, c.campo).toDouble(), c.valor) << c.campo;
            EXPECT_EQ(Logs(), 1);
        } else {
            ASSERT_TRUE(dialogs.Texts().contains(texto))
                << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
            // The expected value is the starting one of the column under test: 50 for
            // ICMS_DIFERIDO and 0 for VALOR_ICMS_ST. In the NCM case this column would read 0
            // either way, so the CODIGO_NCM check below is the one that tells.
            EXPECT_EQ(Gravado(12, c.campo).toDouble(),
                      QString::fromLatin1(c.campo) == QLatin1String("ICMS_DIFERIDO") ? 50 : 0);
            EXPECT_EQ(Gravado(12, "CODIGO_NCM").toString(), QStringLiteral("0201.30.00"));
            EXPECT_EQ(Logs(), 0) << c.mensagem;
            // Only the two messages about ICMS_DIFERIDO start with this word, and they must also
            // carry it as the dialog's caption. The ICMS-ST and NCM messages are checked by text
            // alone.
            if (texto.startsWith(QStringLiteral("Atenção!"))) {
                for (const ui::DialogCall& call : dialogs.Calls())
                    if (call.text == texto) { EXPECT_EQ(call.caption, QStringLiteral("Atenção")); }
            }
        }
        // The audit rows are removed so that Logs() counts from zero in the next case; otherwise
        // the row of a stored case would make a later refused case fail.
        Sql("DELETE FROM VELDA.LOG_VELDA");
        conexao->commit();
        tela->Free();
        tela = nullptr;
    }
}

// The save also corrects and completes fields on its own: negative amounts become zero without a
// message, COFINS and the list price are filled in, and the note's tax summary is built. The
// starting values are chosen so that each of these shows as a change.
TEST_F(NotaItens, ASavedItemIsStoredAuditedAndTheTaxLinesAreMadeAgain) {
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SITUACAO_TRIBUTARIA_COFINS = '99', VALOR_ICMS_INTER_UF_REM "
        "= 3 "
        "WHERE ID_ITEM_SAIDA_PRODUTO = 12");
    // The list price of product 20 in the configuration's list-price table.
    Sql("UPDATE VELDA.CONFIG_VELDA SET TABELA_PAUTA = 3");
    // Two price tables hold the same product at 55 and 99. Since the configuration names table 3,
    // a stored 55 shows that the lookup filters by table and does not take just any price of the
    // product.
    Sql("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 2, "
        "55)");
    Sql("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (4, 2, "
        "99)");
    conexao->commit();
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        // The note starts without tax lines, so the single line found after the save can only come
        // from that save.
        EXPECT_EQ(d.Q_Tributacao_Saida.RecordCount(), 0);
        NoItem(d, 12, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            // Both negatives are expected to be stored as 0 with no dialog, unlike a negative
            // VALOR_ICMS_ST, which is refused. The first column held 3 before, so a final 0 means
            // it was really rewritten, not left untouched.
            d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_ICMS_INTER_UF_REM"))->SetAsFloat(-5);
            d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_COMBATE_POBREZA"))->SetAsFloat(-1);
            ui::testing::UserClick(*f.B_Grava);
            return int(ui::mrOk);
        });
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        // The summary of both items under nature 5101, read again into the list.
        ASSERT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1);
        // One line sums the whole note, not just the edited item: 240 of tax on a base of 2000,
        // which is 12 percent.
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat(), 2000);
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->AsFloat(), 240);
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsInteger(),
                  5101);
    });
    // The row held 99 before the save, so 01 shows that the save replaced the COFINS code rather
    // than keeping what was stored.
    EXPECT_EQ(Gravado(12, "SITUACAO_TRIBUTARIA_COFINS").toString(), QStringLiteral("01"));
    EXPECT_EQ(Gravado(12, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("010"));
    EXPECT_EQ(Gravado(12, "VALOR_ICMS_INTER_UF_REM").toDouble(), 0);
    EXPECT_EQ(Gravado(12, "VALOR_COMBATE_POBREZA").toDouble(), 0);
    EXPECT_EQ(Gravado(12, "MOTREDADREM").toInt(), 9);
    EXPECT_EQ(Gravado(12, "VALOR_UNITARIO_PAUTA").toDouble(), 55);
    // The count comes from the table itself, so it also covers what the list cannot show: the line
    // is stored, and once only.
    EXPECT_EQ(
        Valor("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1").toInt(), 1);
    // The audit row is compared whole, including labels, accents, user and date, so any change to
    // the wording or the number formats of the log text fails here.
    EXPECT_EQ(Log(), QStringLiteral(
                         "F_Faturamento_Nota_Saida|update|(Alteração - Itens NF [Gravação]) - ID Item Saida "
                         "Produto: 12 - Quantidade: 12 - Peso: 0 - Total: 600 - Usuário: FATURISTA - Data: "
                         "10/03/2026"));
}

// The failure comes at the tax summary, after the item has been sent to the database, so this test
// proves that all the writes share one transaction. The form must stay in edit for another try,
// and the list of tax lines must match the table again.
TEST_F(NotaItens, AFailingTaxSummaryRollsBackTheItemAndItsAuditRowAndStillRereadsTheLines) {
    // A tax line made by hand, with 12 percent of 77 giving 9.24. Its base is unlike the 2000 a
    // successful summary gives for this note, so a line that was regenerated could not be taken
    // for the old one.
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
        "IMPOSTO_DEBITADO) "
        "VALUES (900, 1, 5101, 1, 1, 77, 12, 9.24)");
    conexao->commit();
    // This state belongs to the connection and lists the notes whose summary is to be refused. It
    // names note 1, the one edited below, so the routine fails for it and the save takes its error
    // path.
    conexao->packageState(hostdb::routines::kTributacaoResumidaRecusadas) = QVariantList{1};
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        ASSERT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1);
        NoItem(d, 12, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            d.Q_Item_Saida.FieldByName(QStringLiteral("ICMS_DIFERIDO"))->SetAsFloat(30);
            ui::testing::UserClick(*f.B_Grava);
            // These checks run inside the item form, before the change is given up. They therefore
            // see what the failed save itself left behind, not the effect of closing the form or
            // opening the note again.
            EXPECT_EQ(d.Q_Item_Saida.State(), data::dsEdit);
            // The lines were read again: still the stored one.
            EXPECT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1);
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat(), 77);
            return Abandona(d, d.Q_Item_Saida);
        });
    });
    EXPECT_TRUE(dialogs.Texts()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Erro ao gerar a tributação resumida da nota.")))
        << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    // The column was empty before, so null here means that the 30 was undone and not merely that
    // another value was stored.
    EXPECT_TRUE(Gravado(12, "ICMS_DIFERIDO").isNull());
    EXPECT_EQ(Logs(), 0);
    // The line is looked up by its own key, 900, and not by note: a summary that had deleted it
    // and made an equal one under another number would not pass.
    EXPECT_EQ(
        Valor("SELECT BASE_CALCULO FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = 900")
            .toDouble(),
        77);
}

// The note's weights must be worked out from the quantity and weight being saved, not from the row
// as it stood. With the old quantity of 12 the gross weight would be 9.75 + 12 x 2 = 33.75 instead
// of 49.75.
TEST_F(NotaItens, UnderMetodoBTheWeightsAreThoseOfTheNewValuesAndTheSameNoteStaysCurrent) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_B'");
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_BRUTO = 2 WHERE SEQUENCIAL_PRODUTO = 2");
    // Both weights start at 1, a value neither result can have, so a note that was not updated is
    // noticed at once.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = 1, PESO_BRUTO = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    conexao->commit();
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        NoItem(d, 12, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            // The unit item's new quantity and weight.
            d.Q_Item_Saida.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(20);
            d.Q_Item_Saida.FieldByName(QStringLiteral("PESO"))->SetAsFloat(8);
            ui::testing::UserClick(*f.B_Grava);
            return int(ui::mrOk);
        });
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        // Net: item 11's lots (9.75) + item 12's weight (8); gross: 9.75 + 20 x 2.
        data::Dataset& nota = *tela->MainTable;
        // The save rewrites the note's row as well, and the main list has to be back on note 1
        // afterwards; if it stood on another row, the detail would go on with the wrong note.
        EXPECT_EQ(nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(nota.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 17.75);
        EXPECT_DOUBLE_EQ(nota.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat(), 49.75);
        // The new weights must not be left as a pending edit of the note: they are already stored,
        // and closing the detail would otherwise ask about changes the user did not make.
        EXPECT_FALSE(RegistroAlterado(d.MainTable));
    });
    EXPECT_DOUBLE_EQ(
        Valor("SELECT PESO_BRUTO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1").toDouble(),
        49.75);
    EXPECT_EQ(Gravado(12, "QUANTIDADE").toDouble(), 20);
}

// ---- Stand-alone, return and cattle items ---------------------------------------------------------------

class NotaItensOutrasOrigens : public ItensNotaTeste {
  protected:
    // The occurrence of note 7's row of the return given.
    int Devolucao(int id) {
        // A note with several returns has one row per return in the main list, so its number alone
        // does not identify a row. This walks the list in its present order and counts only note
        // 7's rows from zero: if 71 comes before 72, then 72 gives 1. The list must already be
        // searched, and its current row moves. The result is 0 for the first row and also when no
        // row matches.
        data::Query& q = *tela->MainTable;
        int n = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() != 7) continue;
            if (q.FieldByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->AsInteger() == id) return n;
            ++n;
        }
        return 0;
    }
    // Selects the row and opens its detail. The handler has to be registered before the click on
    // B_Altera, because that click runs the modal form and returns only when it is closed; the
    // number returned by acao becomes the form's result. The occurrence matters only when the same
    // note fills several rows.
    void NaNota(int chave, const std::function<int(TF_NotasFiscaisDetalhe&)>& acao, int ocorrencia = 0) {
        Clica(chave, ocorrencia);
        dialogs.OnModal("TF_NotasFiscaisDetalhe",
                        [&](ui::Form& f) { return acao(static_cast<TF_NotasFiscaisDetalhe&>(f)); });
        ui::testing::UserClick(*tela->B_Altera);
    }
    // The base SetUp runs first, since the rows below refer to its notes, returns and product and
    // use its connection. The commit at the end makes them part of the stored data, out of reach
    // of a rollback in the test.
    void SetUp() override {
        ItensNotaTeste::SetUp();
        // Note 2 (stand-alone): item 21 without nature.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "DESCRICAO, "
            "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NCM, SITUACAO_TRIBUTARIA_PIS) "
            "VALUES (21, 2, 'SERVICO DE FRETE', 1, 100, 100, '0201.30.00', '01')");
        // Note 7 (return 71): a material whose product unit differs, and a cattle note's items.
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO')");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CB', "
            "'CABECA')");
        // Product 2 is now kept in CX while material 3001, inserted next and pointing to it, is
        // kept in KG. This difference is what sets off the unit warning for return 71.
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE_CAIXA = 1 WHERE "
            "SEQUENCIAL_PRODUTO = 2");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
            "VALUES (3001, 'KG', 'CAIXA PAPELAO', 2)");
        // An item hangs from an entry and the entry from a return: item 91 belongs to 81 and so to
        // return 71, while items 95 and 96 belong to 82 and so to return 72.
        Sql("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (81, 71, 1)");
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
            "CODIGO_MATERIAL, "
            "CODIGO_UNIDADE_DIGITADA, QUANTIDADE_DIGITADA, QUANTIDADE, VALOR_UNITARIO, CODIGO_NCM) "
            "VALUES (91, 81, 3001, 'KG', 2, 2, 10, '0201.30.00')");
        Sql("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (82, 72, 1)");
        // Cattle items live in the VELDA_PEC table, which has the same name as the VELDA_MAT one
        // used for item 91; queries on either need the schema in front.
        Sql("INSERT INTO VELDA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
            "DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA) "
            "VALUES (95, 82, 'BOI GORDO', 'CB', 3, 2500, 7500, '040')");
        Sql("INSERT INTO VELDA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
            "DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (96, 82, 'VACA', 'CB', "
            "1, 2000, 2000)");
        // Item 75 shares its description with cattle item 95, and no stand-alone item of the note
        // is called VACA. Its quantity and prices of 1 are there to be overwritten by the copy.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "DESCRICAO, "
            "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (75, 7, 'BOI GORDO', 1, 1, 1)");
        conexao->commit();
    }
};

// Item 21 has no nature, and under METODO_C saving it must be refused with the new quantity of 2
// kept out of the table.
TEST_F(NotaItensOutrasOrigens, AStandAloneItemUnderMetodoCNeedsANature) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
    conexao->commit();
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmEmissao, t.CkbEmitidas});
    NaNota(2, [&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_TRUE(d.tbItensAvulsa->TabVisible());
        EXPECT_EQ(d.Q_Item_Servico.RecordCount(), 1);
        dialogs.OnModal("TF_NotasFiscaisAvulsasItensDetalhe", [&](ui::Form& f) {
            auto& item = static_cast<TF_NotasFiscaisAvulsasItensDetalhe&>(f);
            d.Q_Item_Servico.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(2);
            ui::testing::UserClick(*item.B_Grava);
            EXPECT_EQ(d.Q_Item_Servico.State(), data::dsEdit);
            return Abandona(d, d.Q_Item_Servico);
        });
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensAvulsa);
        ui::testing::UserClick(*d.b_modifica_item);
        // The answer is queued only if the note counts as changed, because only then does closing
        // the detail ask. The answer No and the cancel result also show that item saves do not
        // wait for the note to be saved.
        if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("O campo natureza operação não pode ser nulo!")));
    EXPECT_EQ(
        Valor("SELECT QUANTIDADE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 21")
            .toDouble(),
        1);
}

// The unit difference is a warning and not a bar: item 91 stays in the list, can be edited and
// saved, and its values reach the note's tax summary.
TEST_F(NotaItensOutrasOrigens, AReturnWhoseUnitsDifferIsNamedOnceAndItsListStillOpens) {
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmitidas});
    NaNota(
        7,
        [&](TF_NotasFiscaisDetalhe& d) {
            EXPECT_TRUE(d.tbItensDevolucao->TabVisible());
            EXPECT_EQ(d.Q_Item_Devolucao.RecordCount(), 1);
            EXPECT_EQ(d.Q_Item_Devolucao.FieldByName(QStringLiteral("NOME_MATERIAL"))->AsString(),
                      QStringLiteral("CAIXA PAPELAO"));
            // Saved: the NCM of the list, COFINS as PIS, and the note's taxes made again with the returned
            // item.
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensDevolucao);
            dialogs.OnModal("TF_NotasFiscaisDevolucaoItensDetalhe", [&](ui::Form& f) {
                auto& item = static_cast<TF_NotasFiscaisDevolucaoItensDetalhe&>(f);
                EXPECT_EQ(item.Gera_Estorno_Debito_Indevido_Devolucao, 0);
                // The elements of a braced list in a range for must all have one type, which is
                // why the nature is written as 5101.0 next to the two amounts. The tax of 2.4 is
                // 12 percent of the base of 20.
                for (const auto& [campo, valor] :
                     {std::pair{"BASE_CALCULO_ICMS", 20.0}, std::pair{"VALOR_ICMS_NFE", 2.4},
                      std::pair{"CODIGO_NATUREZA_DEVOLUCAO", 5101.0}})
                    d.Q_Item_Devolucao.FieldByName(QLatin1String(campo))->SetAsFloat(valor);
                d.Q_Item_Devolucao.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))
                    ->SetAsString(QStringLiteral("01"));
                ui::testing::UserClick(*item.B_Grava);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.b_modifica_item_devolucao);
            EXPECT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1);
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        },
        Devolucao(71));
    const QString aviso = QStringLiteral(
        "Os item(s) 3001 não serão listados, pois a unidade de medida no cadastro de "
        "material diverge da unidade de medida no cadastro de produto!");
    // Comparing the complete list of texts proves two things: the warning came up exactly once,
    // and saving the item brought no other message.
    EXPECT_EQ(dialogs.Texts(), QStringList{aviso});
    // The nature was entered in the list's CODIGO_NATUREZA_DEVOLUCAO field but is stored in the
    // table's CODIGO_NATUREZA_OPERACAO column. COFINS was not entered at all; its 01 follows the
    // PIS code set in the form.
    EXPECT_EQ(
        Valor("SELECT CODIGO_NCM || '/' || SITUACAO_TRIBUTARIA_COFINS || '/' || CODIGO_NATUREZA_OPERACAO "
              "FROM VELDA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 91")
            .toString(),
        QStringLiteral("0201.30.00/01/5101"));
    EXPECT_EQ(Valor("SELECT BASE_CALCULO || '/' || IMPOSTO_DEBITADO FROM VELDA_FIS.TRIBUTACAO_SAIDA "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = 7 AND CODIGO_NATUREZA_OPERACAO = 5101")
                  .toString(),
              QStringLiteral("20/2,4"));
}

// Saving a cattle item also updates the stand-alone item of the same note with the same
// description. Item 95 has such a partner and item 96 has not, so both paths run within one
// opening of the note.
TEST_F(NotaItensOutrasOrigens, ACattleItemCopiesToTheStandAloneItemOfItsDescriptionOnly) {
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmitidas});
    NaNota(
        7,
        [&](TF_NotasFiscaisDetalhe& d) {
            EXPECT_TRUE(d.tbItensGado->TabVisible());
            EXPECT_EQ(d.Q_Item_Gado.RecordCount(), 2);
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensGado);
            // The matching cattle item: its nature and values go to item 75.
            ui::testing::UserClickCell(*d.DBGrid5->Core(), 0, 1);
            // Checks which item the click on row 0 selected. The grid's order decides it, and
            // without this check a different order would send the edits to the wrong item.
            EXPECT_EQ(d.Q_Item_Gado.FieldByName(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"))->AsInteger(), 95);
            dialogs.OnModal("TF_NotasFiscaisGadoItensDetalhe", [&](ui::Form& f) {
                auto& item = static_cast<TF_NotasFiscaisGadoItensDetalhe&>(f);
                d.Q_Item_Gado.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsInteger(5101);
                ui::testing::UserClick(*item.B_Grava);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.b_modifica_item_gado);
            // The other one matches no stand-alone item: nothing else changes.
            ui::testing::UserClickCell(*d.DBGrid5->Core(), 1, 1);
            EXPECT_EQ(d.Q_Item_Gado.FieldByName(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"))->AsInteger(), 96);
            dialogs.OnModal("TF_NotasFiscaisGadoItensDetalhe", [&](ui::Form& f) {
                auto& item = static_cast<TF_NotasFiscaisGadoItensDetalhe&>(f);
                // Only the cattle item itself may change here: its quantity goes from 1 to 4,
                // while item 75 must keep what it received from item 95.
                d.Q_Item_Gado.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(4);
                ui::testing::UserClick(*item.B_Grava);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.b_modifica_item_gado);
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        },
        Devolucao(72));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    // Every copied column is joined into one text. The ones in item 75 have given way to 3, 2500
    // and 7500, and unit, tax situation and nature, which it did not have, are filled in.
    EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CODIGO_UNIDADE_MEDIDA || '/' || QUANTIDADE || '/' || "
                    "VALOR_UNITARIO || '/' "
                    "|| VALOR_TOTAL || '/' || CODIGO_SITUACAO_TRIBUTARIA || '/' || CODIGO_NATUREZA_OPERACAO "
                    "FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 75")
                  .toString(),
              QStringLiteral("BOI GORDO/CB/3/2500/7500/040/5101"));
    EXPECT_EQ(Valor("SELECT QUANTIDADE FROM VELDA_PEC.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 96")
                  .toDouble(),
              4);
    // The count stays at one, so the item without a partner did not cause a new stand-alone item
    // to be inserted.
    EXPECT_EQ(
        Valor("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 7").toInt(), 1);
}

TEST_F(NotaItensOutrasOrigens, AStandAloneItemsNatureMustBeAnOutgoingOneOfTheNotesScope) {
    // A description longer than the list shows.
    const QString longa = QStringLiteral("CAIXA ") + QString(244, QLatin1Char('X'));
    // The description has 250 characters, 6 plus 244, against the 200 the list shows. The nature,
    // ICMS, IPI, COFINS, list price and ICMS_DIFERIDO are left out on purpose, so that a refused
    // save can be recognised by their still being empty.
    Sql(QStringLiteral(
            "INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "DESCRICAO, "
            "CODIGO_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NCM, SITUACAO_TRIBUTARIA_PIS, "
            "ALIQUOTA_ICMS_NFE, ALIQUOTA_IPI_NFE, CODIGO_SITUACAO_TRIBUTARIA) VALUES (22, 2, '%1', '20', 3, 10, 30, "
            "'0201.30.00', '01', 12, 5, '000')")
            .arg(longa));
    Sql("UPDATE VELDA.CONFIG_VELDA SET TABELA_PAUTA = 3");
    Sql("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 2, "
        "11.5)");
    Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, VALIDA_CFOP) VALUES "
        "(1, '55', 1)");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 1");
    conexao->commit();
    // One case: the nature, deferred percentage and NCM to enter, and the message expected.
    struct Caso {
        const char* natureza;
        double diferido;
        const char* ncm;
        const char* mensagem;  // empty: stored
    };
    // Each refused case has a single wrong value, so its message points to one check. The stored
    // case must come last: the loop does not reset item 22, and once it is saved the refused cases
    // would no longer find its columns empty.
    const Caso casos[] = {
        {"1101", 0, "0201.30.00", "Natureza de Operação inexistente !"},
        {"6101", 0, "0201.30.00",
         "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"5101", 100.01, "0201.30.00",
         "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"5101", 0, "0101.00.00",
         "NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!"},
        {"5102", 100, "0201.30.00", ""},
    };
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmEmissao, t.CkbEmitidas});
        NaNota(2, [&](TF_NotasFiscaisDetalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensAvulsa);
            ui::testing::UserClickCell(*d.DBGrid4->Core(), 1, 0);
            EXPECT_EQ(
                d.Q_Item_Servico.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->AsInteger(),
                22);
            // The list holds a shortened description, yet the item is saved through this same
            // dataset. The test therefore reads the column from the table at the end, to be sure
            // the short text did not replace the long one.
            EXPECT_EQ(d.Q_Item_Servico.FieldByName(QStringLiteral("DESCRICAO"))->AsString().size(), 200);
            dialogs.OnModal("TF_NotasFiscaisAvulsasItensDetalhe", [&](ui::Form& f) {
                auto& item = static_cast<TF_NotasFiscaisAvulsasItensDetalhe&>(f);
                data::Query& q = d.Q_Item_Servico;
                q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))
                    ->SetAsString(QLatin1String(c.natureza));
                q.FieldByName(QStringLiteral("ICMS_DIFERIDO"))->SetAsFloat(c.diferido);
                q.FieldByName(QStringLiteral("CODIGO_NCM"))->SetAsString(QLatin1String(c.ncm));
                ui::testing::UserClick(*item.B_Grava);
                if (*c.mensagem) {
                    EXPECT_EQ(q.State(), data::dsEdit) << c.mensagem;
                    // The CFOP edit holds the focus: a valid nature lets it be left.
                    q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsString(QStringLiteral("5102"));
                    return Abandona(d, q);
                }
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.b_modifica_item);
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        const QString texto = QString::fromUtf8(c.mensagem);
        // Each column that is still null is shown as a dash; in Oracle a null joins as empty text
        // and would be easy to overlook. TO_CHAR comes first because NVL on a number would try to
        // turn the dash into a number and fail.
        const QString gravado =
            Valor(
                "SELECT NVL(TO_CHAR(CODIGO_NATUREZA_OPERACAO), '-') || '/' || NVL(TO_CHAR(ICMS), '-') || '/' "
                "|| "
                "NVL(TO_CHAR(IPI), '-') || '/' || NVL(SITUACAO_TRIBUTARIA_COFINS, '-') || '/' || "
                "NVL(TO_CHAR(VALOR_UNITARIO_PAUTA), '-') || '/' || NVL(TO_CHAR(ICMS_DIFERIDO), '-') "
                "FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 22")
                .toString();
        if (texto.isEmpty()) {
            QStringList mensagens = dialogs.Texts();
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
            // The rates of the NF-e, COFINS as PIS, the list price and the nature's name.
            EXPECT_EQ(gravado, QStringLiteral("5102/12/5/01/11,5/100"));
            // The list showed 200 characters; the stored text is whole.
            EXPECT_EQ(Valor("SELECT DESCRICAO FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE "
                            "SEQUENCIAL_ITEM_NOTA_SERVICO = 22")
                          .toString(),
                      longa);
        } else {
            EXPECT_TRUE(dialogs.Texts().contains(texto))
                << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(gravado, QStringLiteral("-/-/-/-/-/-")) << c.mensagem;
        }
        // The next case opens its own screen, so no edit state or list of this one carries over;
        // only the rows in the database do.
        tela->Free();
        tela = nullptr;
    }
}

}  // namespace
