// The payables list as the user filters it: the situation boxes, PagFor, the colours of the rows, the
// field search with its operators, who sees which titles, and the derived columns.

#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <map>

#include "finance/payables/tests/TituloPagarTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Fixture with one title per situation, keys 11, 12 and 13. The tests add rows from 14 on, change
// the boxes or fields of the shown form, search, and compare the keys or cells that come back.
class ListaTituloPagar : public TituloPagarTeste {
  protected:
    // The rows are in place before a test body creates the form, so the first reading of the list
    // already finds them.
    void SetUp() override {
        TituloPagarTeste::SetUp();
        Titulo(11, QStringLiteral("2024-03-12"));                                // open, due tomorrow
        Titulo(12, QStringLiteral("2024-03-08"));                                // open, overdue
        Titulo(13, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-05"));  // settled
    }
    // A click toggles the box, so it is sent only when the state differs; calling this twice with
    // the same value changes nothing. Clicking, rather than setting the state, is what a user
    // would do.
    void Marca(ui::CheckBox* c, bool marcado) {
        if (c->Checked() != marcado) UserClick(*c);
    }
};

TEST_F(ListaTituloPagar, TheSituationBoxesListTheTitlesOfEachCombination) {
    struct Caso {
        bool abertos, liquidados, vencidos;
        QStringList chaves;
    };
    // All eight combinations. An overdue title does not count as open: "Abertos" alone gives 11
    // and leaves 12 out. The boxes add up, so settled plus overdue gives 12 and 13, and no box at
    // all gives the same rows as all three.
    const Caso casos[] = {
        {true, false, false, {"11"}},           {true, true, false, {"11", "13"}},
        {true, false, true, {"11", "12"}},      {false, true, false, {"13"}},
        {false, true, true, {"12", "13"}},      {false, false, true, {"12"}},
        {true, true, true, {"11", "12", "13"}}, {false, false, false, {"11", "12", "13"}},
    };
    TF_Titulo_Pagar& f = Mostra();
    EXPECT_EQ(Chaves(), QStringList({"11"})) << "the list opens with \"Abertos\" only";
    for (const Caso& c : casos) {
        // The flags print as digits: open and overdue without settled reads "101" in a failure
        // message.
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(c.abertos).arg(c.liquidados).arg(c.vencidos).toStdString());
        // The form is reused, so each case starts from the boxes of the case before; Marca clicks
        // just the ones that differ.
        Marca(f.CheckBox1, c.abertos);
        Marca(f.CheckBox2, c.liquidados);
        Marca(f.CheckBox3, c.vencidos);
        // The rows change with this search, not with the boxes themselves.
        UserClick(*f.B_Pesquisa);
        EXPECT_EQ(Chaves(), c.chaves);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(ListaTituloPagar, PagForChecksOpenAndOverdueAndListsTitlesWaitingForTheBanksReturn) {
    Titulo(14, QStringLiteral("2024-03-20"));
    // An electronic payment item whose RETORNO is NULL: the bank has not answered yet, so title 14
    // is waiting.
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, "
                       "SEQUENCIAL_TITULO_PAGAR, "
                       "RETORNO) VALUES (1, 14, NULL)"));
    // Title 11 has an item too, but with an answer, so that having an item is not enough to be
    // listed under PagFor.
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, "
                       "SEQUENCIAL_TITULO_PAGAR, "
                       "RETORNO) VALUES (2, 11, 'BD')"));
    conexao->commit();
    TF_Titulo_Pagar& f = Mostra();
    // Settled is checked first so that the PagFor click has something to uncheck; otherwise the
    // expectation on CheckBox2 would hold without any work being done.
    Marca(f.CheckBox2, true);
    UserClick(*f.CheckBox4);
    EXPECT_TRUE(f.CheckBox1->Checked());
    EXPECT_TRUE(f.CheckBox3->Checked());
    EXPECT_FALSE(f.CheckBox2->Checked());
    // These are still the rows of the opening search: 11 and 14 are open, 12 is overdue and 13
    // settled.
    EXPECT_EQ(Chaves(), QStringList({"11", "14"})) << "the boxes alone do not reopen the list";
    UserClick(*f.B_Pesquisa);
    // 11 drops out because its item was answered, and 12 because it has no item, although the
    // overdue box is now checked.
    EXPECT_EQ(Chaves(), QStringList({"14"}));
    ASSERT_TRUE(Locate(14));
    // The dataset's RETORNO is a flag, not the table's column of that name: it reads 1 where the
    // stored value is NULL.
    EXPECT_EQ(f.Q_TituloPagar.FieldByName(QStringLiteral("RETORNO"))->AsInteger(), 1);
    // The exclusion works in both directions: PagFor cleared this box above, and checking it again
    // clears PagFor.
    UserClick(*f.CheckBox2);
    EXPECT_FALSE(f.CheckBox4->Checked()) << "\"Liquidados\" unchecks \"PagFor\"";
}

TEST_F(ListaTituloPagar, ThePagForColumnShowsItsMarksAndReleasingTheMouseKeepsItsWidth) {
    Titulo(14, QStringLiteral("2024-03-20"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, "
                       "SEQUENCIAL_TITULO_PAGAR, RETORNO) VALUES (1, 14, NULL)"));
    conexao->commit();
    TF_Titulo_Pagar& f = Mostra();
    // Brings the overdue title 12 into view, so that two rows without an item stand beside the
    // waiting one.
    Marca(f.CheckBox3, true);
    UserClick(*f.B_Pesquisa);
    // The rest of the test addresses the column by its number, so a moved column must stop it
    // here.
    ASSERT_EQ(f.DBGrid1->Columns[10]->Title.Caption, QStringLiteral("PagFor"));
    // Title 14 waits for the bank's return: the second picture; the others the first, 14 pixels from the
    // cell's left and 2 from its top, over the 0 or 1 the column holds.
    std::map<QString, bool> aguardando;
    data::Query& q = f.Q_TituloPagar;
    int linha = 0;
    // The row counter advances together with the dataset's cursor, so row 0 of the grid is the
    // first record.
    for (q.First(); !q.Eof(); q.Next(), ++linha) {
        const QString chave = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString();
        SCOPED_TRACE(chave.toStdString());
        const ui::GridCanvas celula = f.DBGrid1->CellCanvas(linha, 10);
        // Stops the test before Pictures[0] is read from an empty list, and also catches a second
        // picture drawn over the first.
        ASSERT_EQ(celula.Pictures.size(), 1u);
        EXPECT_EQ(celula.Pictures[0].At, f.DBGrid1->CellRect(linha, 10).topLeft() + QPoint(14, 2));
        const QImage& desenho = celula.Pictures[0].Image;
        EXPECT_TRUE(desenho == f.Image1->Picture() || desenho == f.Image2->Picture());
        aguardando[chave] = desenho == f.Image2->Picture();
    }
    // Comparing the whole map also fails on a missing or an extra row, which separate lookups
    // could let through.
    EXPECT_EQ(aguardando, (std::map<QString, bool>{{"11", false}, {"12", false}, {"14", true}}));
    // Two null images compare equal, so without this check a cell drawn with an empty picture
    // would count as a match.
    EXPECT_FALSE(f.Image1->Picture().isNull());
    EXPECT_NE(f.Image1->Picture(), f.Image2->Picture());
    // At 14 pixels from the left, a picture 17 wide ends at 31, inside the column's 40.
    EXPECT_EQ(f.Image2->Picture().size(), QSize(17, 16));
    // The clerk widens the column by its title: on releasing the mouse it is 40 pixels again.
    ASSERT_TRUE(UserResizeColumn(*f.DBGrid1->Core(), 10, 95));
    // The width is checked twice, in the grid's column and in the Qt header that is actually
    // drawn, because the two must agree after the reset.
    EXPECT_EQ(int(f.DBGrid1->Columns[10]->Width), 40);
    EXPECT_EQ(f.DBGrid1->Core()->Table()->horizontalHeader()->sectionSize(10), 40);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(ListaTituloPagar, OverdueOpenRowsAreRedOpenRowsBlueAndADueDateOfTodayIsNotOverdue) {
    // Due on the test's current day, the boundary between blue and red.
    Titulo(14, QStringLiteral("2024-03-11"));
    TF_Titulo_Pagar& f = Mostra();
    Marca(f.CheckBox2, true);
    Marca(f.CheckBox3, true);
    UserClick(*f.B_Pesquisa);
    // All four rows must be present: reading a missing key from the map below would create a
    // default colour, and the two inequalities for title 13 could then pass without a row.
    ASSERT_EQ(f.Q_TituloPagar.RecordCount(), 4);
    // The search box holds the focus while the colours are read, so the grid is not the focused
    // control.
    UserFocus(*f.Word_Search);
    std::map<QString, ui::TColor> cores;
    data::Query& q = f.Q_TituloPagar;
    int linha = 0;
    for (q.First(); !q.Eof(); q.Next(), ++linha)
        cores[q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString()] =
            f.DBGrid1->CellCanvas(linha, 3).Font.Color;
    EXPECT_EQ(cores[QStringLiteral("11")], ui::clBlue);
    EXPECT_EQ(cores[QStringLiteral("12")], ui::clRed);
    EXPECT_EQ(cores[QStringLiteral("14")], ui::clBlue);
    // For a settled row the test fixes no colour, just that it is neither of the two used for open
    // ones.
    EXPECT_NE(cores[QStringLiteral("13")], ui::clRed);
    EXPECT_NE(cores[QStringLiteral("13")], ui::clBlue);
    EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar.png"))));
}

TEST_F(ListaTituloPagar, TheSearchBindsTheTypedTextAndSplicesOnlyTheOperatorsOfItsList) {
    // Moves title 12 to another supplier, so that the payee search has an overdue row to leave
    // out.
    Sql(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 41 WHERE SEQUENCIAL_TITULO_PAGAR = 12"));
    conexao->commit();
    TF_Titulo_Pagar& f = Mostra();
    // With the overdue box checked, 12 is missing from the results below because of the field
    // search and not because of its situation.
    Marca(f.CheckBox3, true);
    EXPECT_EQ(f.ComboBox2->Items(),
              QStringList({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    // Choosing the field refills the operator list: a numeric field loses the three text
    // operators. The field must therefore be chosen before the operator, since the same index
    // means another operator afterwards.
    UserSelectItem(*f.ComboBox1, 9);
    EXPECT_EQ(f.ComboBox2->Items(), QStringList({"=", "<", "<=", ">", ">=", "<>"})) << "\"Valor\"";
    UserSelectItem(*f.ComboBox1, 4);
    EXPECT_EQ(f.ComboBox1->Text(), QStringLiteral("Favorecido"));
    // Index 1 of the text list is "Iniciado", which puts the wildcard at the end.
    UserSelectItem(*f.ComboBox2, 1);
    UserType(*f.Word_Search, QStringLiteral(" acme "));
    UserClick(*f.B_Pesquisa);
    EXPECT_EQ(Chaves(), QStringList({"11"}));
    // The typed " acme " is trimmed, upper-cased and given its wildcard, and travels as a
    // parameter value; the SQL text holds just the parameter's name.
    EXPECT_EQ(f.Q_TituloPagar.ParamByName(QStringLiteral("FAVORECIDO"))->AsString(), QStringLiteral("ACME%"));
    EXPECT_TRUE(f.Q_TituloPagar.SQL().Text().contains(QStringLiteral("F.RAZAO_SOCIAL LIKE :FAVORECIDO")));
    // F9 anywhere on the form searches again.
    f.Q_TituloPagar.Close();
    // The dataset was closed just before, so the keys that follow can come only from the search
    // this key starts.
    PressKey(*f.Word_Search, Qt::Key_F9);
    EXPECT_EQ(Chaves(), QStringList({"11"}));
    // A number compared with "<=": the operator comes from the list, the value is bound.
    UserSelectItem(*f.ComboBox1, 1);
    // In the numeric list index 2 is "<="; in the text list it would have been "Finalizado".
    UserSelectItem(*f.ComboBox2, 2);
    f.Word_Search->SetText(QStringLiteral("11"));
    UserClick(*f.B_Pesquisa);
    // 11 <= 11 keeps the first title and 12 is left out, so the bound itself is included.
    EXPECT_EQ(Chaves(), QStringList({"11"}));
    EXPECT_TRUE(f.Q_TituloPagar.SQL().Text().contains(QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR <= :CHAVE")));
    EXPECT_FALSE(f.Q_TituloPagar.SQL().Text().contains(QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR LIKE")));
    // A key that is no number: the conversion error (of the text upper-cased), and the list stays closed.
    f.Word_Search->SetText(QStringLiteral("abc"));
    UserClick(*f.B_Pesquisa);
    // Exactly one error also means that the earlier searches raised none, and it guards the access
    // to the first entry.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0], QStringLiteral("'ABC' não é um número válido"));
    EXPECT_FALSE(f.Q_TituloPagar.Active());
}

TEST_F(ListaTituloPagar, UsersSeeOnlyTitlesTheyMayAndACallersKeyReadsOneTitle) {
    // Created by another user, so it is seen only by someone entitled to view other users' titles.
    Titulo(14, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("USUARIO_CRIACAO = 'OUTRO'"));
    Titulo(15, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("SEQUENCIAL_ESPECIE_TITULO = 1"));
    TF_Titulo_Pagar& f = Mostra();
    Marca(f.CheckBox3, true);
    UserClick(*f.B_Pesquisa);
    EXPECT_EQ(Chaves(), QStringList({"11", "12", "14"})) << "the species NP is not allowed to DEMO";
    // Two ways to lack that right: the flag at 0, or no employee row at all. The deletion comes
    // second because the update needs a row to change.
    for (const char* sem : {"UPDATE VELDA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0",
                            "DELETE FROM VELDA_RH.FUNCIONARIO"}) {
        SCOPED_TRACE(sem);
        Sql(QString::fromUtf8(sem));
        conexao->commit();
        // The same form is searched again without being recreated, so the right is read anew with
        // the search.
        UserClick(*f.B_Pesquisa);
        EXPECT_EQ(Chaves(), QStringList({"11", "12"}));
    }
    // A caller that names a title reads that one only, whatever the situation.
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    data::Query& q = lista->Q_TituloPagar;
    // Company 0 does not restrict the list; the parameters have to be set before Open, which reads
    // them.
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
    q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(13);
    q.Open();
    EXPECT_EQ(Chaves(), QStringList({"13"}));
}

TEST_F(ListaTituloPagar, ModalitiesPaymentsApprovalAndForeignCurrencyColumns) {
    Titulo(14, QStringLiteral("2024-03-20"), QString(), 200,
           QStringLiteral("CODIGO_INDICE = 2, SITUACAO_APROVACAO = 'V'"));
    // Title 11 gets two modalities and two payments through accounts of different banks, title 12
    // one of each. Accounts come before the movements that name them, and movements before the
    // payments.
    for (const char* s : {
             "INSERT INTO VELDA_FIN.COTACAO_INDICE VALUES (2, DATE '2024-03-11', 5.1)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE, VALOR) VALUES (1, 11, 'BOLETO', 50)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE, VALOR) VALUES (2, 11, 'PIX', 50)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE, VALOR) VALUES (3, 12, 'PIX', 100)",
             "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA) "
             "VALUES (1, 1, '100')",
             "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA) "
             "VALUES (2, 237, '200')",
             "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, "
             "ESPECIE, DOCUMENTO) "
             "VALUES (1, 1, 'TED', '555')",
             "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, "
             "ESPECIE, DOCUMENTO) "
             "VALUES (2, 2, 'TED', '556')",
             "INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, CODIGO_TIPO_BAIXA, SEQUENCIAL_MOVIMENTO) VALUES (1, 11, DATE '2024-03-04', 30, NULL, 1)",
             "INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, CODIGO_TIPO_BAIXA, SEQUENCIAL_MOVIMENTO) VALUES (2, 11, DATE '2024-03-05', 20, NULL, 2)",
             "INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, CODIGO_TIPO_BAIXA, SEQUENCIAL_MOVIMENTO) VALUES (3, 12, DATE '2024-03-05', 10, NULL, 2)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (1, 14, 'V', 'GERENTE', DATE '2024-03-02')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    TF_Titulo_Pagar& f = Mostra();
    data::Query& q = f.Q_TituloPagar;
    // Reads from whichever row the cursor is on, so each group of checks begins with a Locate.
    auto texto = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    ASSERT_TRUE(Locate(11));
    // Differing values are not listed but replaced by one word: BOLETO and PIX become "DIVERSAS",
    // banks 1 and 237 "DIVERSOS".
    EXPECT_EQ(texto("DESCRICAO_MODALIDADE_PAGAMENTO"), QStringLiteral("DIVERSAS"));
    EXPECT_EQ(texto("CODIGO_BANCO_PAGAMENTO"), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(texto("NUMERO_CONTA_PAGAMENTO"), QStringLiteral("DIVERSAS"));
    EXPECT_EQ(texto("DOCUMENTO_PAGAMENTO"), QStringLiteral("DIVERSOS"));
    // The payments of 30 and 20 leave 50 of 100 open.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat(), 50);
    EXPECT_EQ(texto("SITUACAO"), QStringLiteral("Pendente"));
    Marca(f.CheckBox3, true);
    UserClick(*f.B_Pesquisa);
    ASSERT_TRUE(Locate(12));
    // With a single payment and modality the values themselves appear, the document preceded by
    // the movement's kind in brackets.
    EXPECT_EQ(texto("DESCRICAO_MODALIDADE_PAGAMENTO"), QStringLiteral("PIX"));
    EXPECT_EQ(texto("CODIGO_BANCO_PAGAMENTO"), QStringLiteral("237"));
    EXPECT_EQ(texto("DOCUMENTO_PAGAMENTO"), QStringLiteral("(TED) 556"));
    ASSERT_TRUE(Locate(14));
    EXPECT_EQ(texto("SITUACAO"), QStringLiteral("Vistado"));
    EXPECT_EQ(texto("CIFRA"), QStringLiteral("US$"));
    // 200 at the quotation of 5.1 gives 1020 in local currency; the tolerance allows for
    // floating-point rounding.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("VALOR_TITULO"))->AsFloat(), 200 * 5.1, 1e-9);
    EXPECT_EQ(texto("USUARIO_VISTO"), QStringLiteral("GERENTE"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("EXISTE_VISTO"))->AsInteger(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
