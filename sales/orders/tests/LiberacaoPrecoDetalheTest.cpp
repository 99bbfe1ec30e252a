// The release detail: the client's and the representative's tables proposed, a "UN" table locking the
// condition, exits that do not look up what did not change, the commission check, the commercial
// agreement, the released-price advice, the previous price by quantity band and the order mode.

#include "sales/orders/tests/LiberacaoTeste.h"

namespace {

using ui::testing::UserClick;
using ui::testing::UserFocus;

// The fixture adds two helpers to the shared release fixture. The tests type codes while the rows
// hold sequence numbers: client 501 is stored as 801, representative 601 as 701, table 100 as 21,
// condition 30 as 11, product 1001 as 31 and 1002 as 32. SQL set up here must use the second kind
// and typed input the first, or a case looks up the wrong row.
class LiberacaoDetalheTest : public LiberacaoTeste {
  protected:
    // "number/description/condition code/condition/condition key" proposed in the release being typed.
    QString Proposta() {
        // Values are read from the dataset and not from the editors, so the text is what the exits
        // wrote into the record. The five parts are always joined, so a release with nothing
        // proposed gives "////" and not an empty string.
        data::Query& L = Liberacao();
        QStringList r;
        for (const char* c : {"Número Tabela", "Tabela Preço", "CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento",
                              "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            r << L.FieldByName(QString::fromUtf8(c))->AsString();
        return r.join(QLatin1Char('/'));
    }
    // Inserts a release directly, past the screen and its checks, with company, client,
    // representative, product and expiry date fixed. extra holds further column names and valores
    // their values; both must start with a comma and list the same number of items in the same
    // order, as in ", COMISSAO" with ", 0".
    void InsereLiberacao(int id, int tabela, const char* condicao, double anterior, double liberado,
                         const QString& extra = {}, const QString& valores = {}) {
        // Each arg call fills the lowest marker still left, so the calls must stay in the order of
        // the markers: extra first, valores last. condicao goes in as raw SQL text, so "11"
        // arrives as a number without quotes.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                           "SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO%1) VALUES (%2, 1, 801, "
                           "701, %3, %4, 31, %5, %6, DATE '2024-03-11'%7)")
                .arg(extra).arg(id).arg(tabela).arg(QLatin1String(condicao)).arg(anterior).arg(liberado).arg(valores));
    }
};

// Leaving the client is what triggers the proposal. Its source is the client's default table, or,
// for a client without tables, the table of the representative, provided there is exactly one.
TEST_F(LiberacaoDetalheTest, TheClientsDefaultTableOrTheRepresentativesOnlyTableIsProposed) {
    struct Caso {
        const char* nome;
        QStringList preparo;
        QString cliente;
        QString proposta;
    };
    // In the first case the table that is not the default, 22, is inserted before the default 21,
    // so taking the first row found would not give the expected 100. The last case gives
    // representative 701 two tables, and the choice is left to the user: all five fields stay
    // empty.
    const Caso casos[] = {
        {"the client's default table first",
         {QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (801, 22, 0)"),
          QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (801, 21, 1)")},
         QStringLiteral("501"), QStringLiteral("100/Tabela Atacado/30/30 dias/11")},
        {"a client without tables gets the representative's only table",
         {QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 701)")}, QStringLiteral("503"),
         QStringLiteral("100/Tabela Atacado/30/30 dias/11")},
        {"with two representative tables nothing is proposed",
         {QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 701)"),
          QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (22, 701)")},
         QStringLiteral("503"), QStringLiteral("////")},
    };
    // Both link tables are emptied before each case, because rows left by the previous one would
    // change the number of tables found. The list form is opened once, after the first case's data
    // is in place, and reused.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CLIENTE_TABELA_PRECO"));
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE"));
        for (const QString& s : c.preparo) Sql(s);
        if (!lista) AbreLista();
        QString proposta, cliente;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            // The representative goes in before the client, since the second and third cases
            // depend on that representative's tables. Moving the focus to the table editor then
            // runs the client's exit, and the proposal is read before anything is typed there.
            Digita(*f->DBEdit3, QStringLiteral("601"));
            Digita(*f->DBEdit1, c.cliente);
            UserFocus(*f->DBEdit5);
            proposta = Proposta();
            cliente = f->DBEdit_Cliente->Text();
            // The answer is prepared before the click, because leaving a release that has been
            // typed into asks a question. "No" abandons it, which the final count of 0 confirms.
            dialogs.Answer(ui::mrNo);
            UserClick(*f->B_Sair);
        });
        EXPECT_EQ(proposta, c.proposta);
        // An empty proposal would also result if the client had not been found at all. The
        // client's text on screen shows that the lookup took place, which gives the "////" case
        // its meaning.
        EXPECT_FALSE(cliente.isEmpty());
    }
    EXPECT_EQ(Conta(QStringLiteral("VELDA_VEN.LIBERACAO_PRECO")), 0);
}

// Goes from a filled condition to table 200, then to 100, and reads the state after each exit.
// Returning to a normal table unlocks the condition but does not bring back the value that was
// cleared, so "//" is expected both times.
TEST_F(LiberacaoDetalheTest, AUnitTableClearsAndLocksTheConditionAndAnotherUnlocksIt) {
    AbreLista();
    struct Passo {
        QString tabela;
        bool travada;
        QString condicao;
    };
    // The order matters: the unit table has to come first, so that there is a condition to clear
    // and a lock to undo in the second step.
    const Passo passos[] = {{QStringLiteral("200"), true, QStringLiteral("//")},
                            {QStringLiteral("100"), false, QStringLiteral("//")}};
    bool gravou = false;
    std::vector<std::tuple<bool, bool, QString>> vistos;
    NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
        Digitacao d;
        // The product is left out at first, so that the steps change the table on a release that
        // has no product yet. It is typed at the end, just before saving.
        d.produto.clear();
        Preenche(f, d);
        UserFocus(*f->DBEdit2);
        for (const Passo& p : passos) {
            // The new table takes effect when its editor loses the focus, so the state is read
            // only after the focus has moved on to the product.
            Digita(*f->DBEdit5, p.tabela);
            UserFocus(*f->DBEdit2);
            data::Query& L = Liberacao();
            vistos.emplace_back(f->DBEdit6->ReadOnly(), f->SpeedButton4->Enabled(),
                                QStringList{L.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString(),
                                            L.FieldByName(QStringLiteral("Condição Pagamento"))->AsString(),
                                            L.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsString()}
                                    .join(QLatin1Char('/')));
        }
        // Back on the unit table, the release is posted without condition.
        Digita(*f->DBEdit6, QStringLiteral("30"));
        // Condition 30 was typed on table 100, so this change has a value to clear again. The
        // released price of 100 equals the previous price, and the save therefore needs no
        // discount band, none being set up here.
        Digita(*f->DBEdit5, QStringLiteral("200"));
        Digita(*f->DBEdit2, QStringLiteral("1001"));
        Digita(*f->DBEdit4, QStringLiteral("100"));
        gravou = Grava(f);
    });
    // Stops the test if a step was not recorded, since the loop below indexes both entries.
    ASSERT_EQ(vistos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(passos[i].tabela.toStdString());
        EXPECT_EQ(std::get<0>(vistos[i]), passos[i].travada);
        // The search button is the mirror of the editor: when the condition is read-only the
        // button must be disabled as well, or a condition could still be picked through the
        // lookup.
        EXPECT_EQ(std::get<1>(vistos[i]), !passos[i].travada);
        EXPECT_EQ(std::get<2>(vistos[i]), passos[i].condicao);
    }
    EXPECT_TRUE(gravou);
    // The text ends in the condition, which is empty here; the same helper gives a text ending in
    // "/11" when condition 30 is stored.
    EXPECT_EQ(Gravada(31), QStringLiteral("100/100/0/DEMO/"));
}

// Two ways of leaving the table editor must stay silent: with "0" typed in a new release, and with
// an existing release left as it was. In both, a lookup would show itself through the message that
// the table is not registered.
TEST_F(LiberacaoDetalheTest, LeavingTheTableWithZeroOrUnchangedDataDoesNotLookItUp) {
    InsereLiberacao(7, 21, "11", 100, 95, QStringLiteral(", COMISSAO, PRECO_CUSTO_LIBERADO"), QStringLiteral(", 0, 0"));
    AbreLista();
    // "0" typed in a new release.
    QString sequencial;
    NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
        Digita(*f->DBEdit5, QStringLiteral("0"));
        UserFocus(*f->DBEdit6);
        // The table's sequence has to stay empty: "0" counts as no table and must not be stored as
        // one.
        sequencial = Liberacao().FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsString();
        dialogs.Answer(ui::mrNo);
        UserClick(*f->B_Sair);
    });
    // Only the lookup's message is filtered for, because closing the typed release may add a
    // question of its own to the recorded texts.
    EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("Tabela de preço não cadastrada!")).isEmpty());
    EXPECT_TRUE(sequencial.isEmpty());
    // An existing release whose table number is gone meanwhile: opened and left unchanged, no lookup.
    Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO SET NUMERO_TABELA = 999 WHERE SEQUENCIAL_TABELA_PRECO = 21"));
    // Places the list on release 7, the one B_Altera opens. Its table no longer has the number
    // 100, so a lookup by that number would now fail and leave a message.
    ASSERT_TRUE(Liberacao().Locate(QStringLiteral("ID_LIBERACAO_PRECO"), 7));
    dialogs.ClearCalls();
    // The handler has to be registered before the click that opens the form, as it runs while the
    // form is modal. It prepares no answer for B_Sair: with nothing changed, no question is
    // expected, and the check below accepts no text of any kind.
    dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"), [&](ui::Form&) {
        UserFocus(*Detalhe()->DBEdit5);
        UserFocus(*Detalhe()->DBEdit2);
        UserClick(*Detalhe()->B_Sair);
        return ui::mrNone;
    });
    ASSERT_TRUE(UserClick(*lista->B_Altera));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

// The commission must drop to 0 in the record as soon as the box is unticked, not just when
// saving, and its editor must close with it. Otherwise the 3,5 % would remain on a release that no
// longer changes the commission.
TEST_F(LiberacaoDetalheTest, UntickingAlteraComissaoZeroesTheCommission) {
    InsereLiberacao(7, 21, "11", 100, 95, QStringLiteral(", ALTERA_COMISSAO, COMISSAO"), QStringLiteral(", 1, 3.5"));
    Permissao(true);
    AbreLista();
    // Both flags start at the opposite of what is expected, so the test fails if the handler never
    // runs.
    bool habilitadaAntes = false, habilitadaDepois = true;
    QString comissao;
    dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"), [&](ui::Form&) {
        TF_LiberacaoPrecoDetalhe* f = Detalhe();
        habilitadaAntes = f->DBEdit7->Enabled();
        UserClick(*f->cxDBCheckBox1);
        habilitadaDepois = f->DBEdit7->Enabled();
        comissao = Liberacao().FieldByName(QStringLiteral("COMISSAO"))->AsString();
        Grava(f);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserDblClick(*lista->DBGrid1));
    EXPECT_TRUE(habilitadaAntes);
    EXPECT_FALSE(habilitadaDepois);
    EXPECT_EQ(comissao, QStringLiteral("0"));
    // Reads the row back from the database, to show that the zeroed commission and the cleared
    // flag were both saved.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COMISSAO || '/' || ALTERA_COMISSAO FROM VELDA_VEN.LIBERACAO_PRECO")).toString(),
              QStringLiteral("0/0"));
}

// Three agreements compete: a general one of 2 %, one of 12,5 % for client 801, and one of 30 %
// for the same client in company 2. The client's own must win over the general one, and the one of
// the other company must not be taken, or 30,00 would be shown.
TEST_F(LiberacaoDetalheTest, TheCommercialAgreementShowsItsDiscountAndTheTableValue) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, DESCONTO_INSTRUCAO, "
                       "DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (1, 2, 0)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, "
                       "DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (2, 801, 12.5, 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, CODIGO_EMPRESA, "
                       "DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (3, 801, 2, 30, 1)"));
    struct Caso {
        const char* nome;
        QString cliente, produto;
        QString desconto, valorTabela;
        bool acrescido;
    };
    // Product 1002 costs 20, and 12,5 % off leaves 17,50. The general agreement has
    // DESCONTO_INSTRUCAO_ACRESCIDO at 0: its 2 % is shown, but product 1001 keeps its table value
    // of 100.
    const Caso casos[] = {
        {"the client's own agreement", QStringLiteral("501"), QStringLiteral("1002"), QStringLiteral("12,50"),
         QStringLiteral("17,5000"), true},
        {"the general agreement does not change the table value", QStringLiteral("502"), QStringLiteral("1001"),
         QStringLiteral("2,00"), QStringLiteral("100,0000"), false},
    };
    AbreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bool visivel = false, acrescido = false;
        QString desconto, valor;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            Digitacao d;
            d.cliente = c.cliente;
            d.produto = c.produto;
            Preenche(f, d);
            // Moving on to the released price runs the product's exit, after which the agreement
            // group and the table value are read.
            UserFocus(*f->DBEdit4);
            visivel = f->GroupBox1->Visible();
            desconto = f->edtDescontoFixo->Text();
            acrescido = f->chkDescontoAcrescido->Checked();
            valor = f->edtValorTabela->Text();
            // The picture is taken in one case only, the one with the box ticked, since each
            // rendering goes to the same file name.
            if (c.acrescido) {
                EXPECT_TRUE(f->RenderToPng(Png(QStringLiteral("TF_LiberacaoPrecoDetalhe"))));
            }
            dialogs.Answer(ui::mrNo);
            UserClick(*f->B_Sair);
        });
        EXPECT_TRUE(visivel);
        EXPECT_EQ(desconto, c.desconto);
        EXPECT_EQ(acrescido, c.acrescido);
        EXPECT_EQ(valor, c.valorTabela);
    }
}

// A 12,5 % agreement on 20,60 gives 18,025, which is 18,02 halves to even; on 20,20 it gives 17,675: 17,68.
TEST_F(LiberacaoDetalheTest, TheTableValueOfAnAgreementRoundsHalvesToEvenFromTheDecimalValue) {
    // Both results lie exactly between two cents, and a binary double cannot hold either exactly.
    // Rounding must therefore work on the decimal value, or the outcome would depend on the tiny
    // error of the double. The two cases go opposite ways, down to 18,02 and up to 17,68, so
    // neither "always up" nor "always down" passes.
    Sql(
        QStringLiteral("INSERT INTO VELDA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, "
                       "DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (2, 801, 12.5, 1)"));
    struct Caso {
        const char* preco;
        QString valorTabela;
    };
    AbreLista();
    for (const Caso& c : {Caso{"20.6", QStringLiteral("18,0200")}, Caso{"20.2", QStringLiteral("17,6800")}}) {
        SCOPED_TRACE(c.preco);
        // The price changes while the list stays open, so each new release must read it afresh
        // from the table. The value is then rounded to two decimals but displayed with four.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PRECO SET PRECO = %1 WHERE SEQUENCIAL_TABELA_PRECO = 21 "
                           "AND SEQUENCIAL_PRODUTO = 32")
                .arg(QLatin1String(c.preco)));
        QString valor;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            Digitacao d;
            d.produto = QStringLiteral("1002");
            Preenche(f, d);
            UserFocus(*f->DBEdit4);
            valor = f->edtValorTabela->Text();
            dialogs.Answer(ui::mrNo);
            UserClick(*f->B_Sair);
        });
        EXPECT_EQ(valor, c.valorTabela);
    }
}

// The exit of the released price only informs: whatever the price, the focus must be free to leave
// the editor.
TEST_F(LiberacaoDetalheTest, TheReleasedPriceExitAdvisesAndNeverRefuses) {
    Faixa(1, 0, 5, "P");
    struct Caso {
        const char* nome;
        bool permite;
        QString liberado;
        QStringList mensagens;
    };
    // The only band reaches 5 %. From a previous price of 100, a release at 88 is a discount of 12
    // %, beyond it, and one at 96 is 4 %, within it.
    const Caso casos[] = {
        {"beyond the bands without the permission", false, QStringLiteral("88"),
         {QStringLiteral("Usuário não tem permissão de liberação de preço de 12%")}},
        {"beyond the bands with the permission", true, QStringLiteral("88"), {}},
        {"within the bands", false, QStringLiteral("96"), {}},
    };
    AbreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Permissao(c.permite);
        QString focado;
        ui::TMsgDlgType tipo = ui::mtCustom;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            Preenche(f, Digitacao{});
            // Clears what filling the form may have recorded, so that the first call kept is the
            // one caused by the released price typed next.
            dialogs.ClearCalls();
            Digita(*f->DBEdit4, c.liberado);
            UserFocus(*f->DBEdit8);
            UserFocus(*f->DBEdit3);
            if (f->ActiveControl()) focado = f->ActiveControl()->Name();
            // The type is taken before B_Sair is clicked, while the first recorded call can only
            // come from the exits and not from the closing question.
            if (!dialogs.Calls().empty()) tipo = dialogs.Calls().front().type;
            dialogs.Answer(ui::mrNo);
            UserClick(*f->B_Sair);
        });
        EXPECT_EQ(dialogs.Texts().mid(0, c.mensagens.size()), c.mensagens);
        if (!c.mensagens.isEmpty()) {
            EXPECT_EQ(tipo, ui::mtWarning);
        }
        EXPECT_EQ(focado, QStringLiteral("DBEdit3"));
    }
}

TEST_F(LiberacaoDetalheTest, ThePreviousPriceFollowsTheQuantityBandAndTheConditionsRates) {
    // Only table 21, typed as 100, gets these rates, so the three cases on table 300 are not
    // affected by them.
    Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = 3.333, LIMITE_DESCONTO = 1.111, "
                       "PRECISAO = 2 WHERE SEQUENCIAL_TABELA_PRECO = 21"));
    struct Caso {
        const char* nome;
        QString tabela, condicao, produto, quantidade;
        QString anterior, custo;
    };
    // Table 300 starts from 100 - 10 = 90, and the band of the quantity adds to it: 5 for quantity
    // 5, 3 for 25 and 0,50 for 70. In the last case each term is rounded on its own, giving 20,45;
    // rounding only the final 20,4444 would give 20,44.
    const Caso casos[] = {
        // 100 less 10 % discount, plus the band's adjustment.
        {"quantity 5 in band 1", QStringLiteral("300"), {}, QStringLiteral("1003"), QStringLiteral("5"),
         QStringLiteral("95,0000"), QStringLiteral("60,0000")},
        {"quantity 25 in band 3", QStringLiteral("300"), {}, QStringLiteral("1003"), QStringLiteral("25"),
         QStringLiteral("93,0000"), QStringLiteral("60,0000")},
        {"quantity 70 beyond band 5 in band 6", QStringLiteral("300"), {}, QStringLiteral("1003"), QStringLiteral("70"),
         QStringLiteral("90,5000"), QStringLiteral("60,0000")},
        // 20 + 0,67 (3,333 % rounded) - 0,22 (1,111 % rounded).
        {"surcharge and discount limit rounded to the precision", QStringLiteral("100"), QStringLiteral("30"),
         QStringLiteral("1002"), {}, QStringLiteral("20,4500"), QStringLiteral("12,0000")},
    };
    AbreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString anterior, custo;
        bool painel = false;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            Digitacao d;
            d.tabela = c.tabela;
            d.condicao = c.condicao;
            d.produto = c.produto;
            d.quantidade = c.quantidade;
            // The quantity has to be filled in before the previous price is read, because it
            // selects the band.
            Preenche(f, d);
            UserFocus(*f->DBEdit4);
            painel = f->Panel2->Visible();
            anterior = f->DBEdit_PrecoAnterior->Text();
            custo = f->DBEdit_CustoAnterior->Text();
            dialogs.Answer(ui::mrNo);
            UserClick(*f->B_Sair);
        });
        // The panel is tied to the table with quantity bands: visible for 300, hidden for 100.
        EXPECT_EQ(painel, c.tabela == QLatin1String("300"));
        EXPECT_EQ(anterior, c.anterior);
        EXPECT_EQ(custo, c.custo);
    }
}

// 4,60 + 12,5 % is 4,60 + 0,575 and 5,75 - 10 % is 5,75 - 0,575: the rate's term is rounded from its decimal
// value, 0,58, shown and stored as the previous price.
TEST_F(LiberacaoDetalheTest, ThePreviousPriceRoundsTheConditionsTermFromItsDecimalValue) {
    struct Caso {
        const char* preco;
        const char* acrescimo;
        const char* limite;
        QString anterior;
        double gravado;
    };
    // Both exact results are 5,175, yet the expected prices differ: 4,60 + 0,58 = 5,18 and 5,75 -
    // 0,58 = 5,17. Rounding the sum instead of the term would give the same price in both cases,
    // so the pair tells the two methods apart.
    const Caso casos[] = {
        {"4.6", "12.5", "0", QStringLiteral("5,1800"), 5.18},
        {"5.75", "0", "10", QStringLiteral("5,1700"), 5.17},
    };
    AbreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PRECO SET PRECO = %1 WHERE SEQUENCIAL_TABELA_PRECO = 21 "
                           "AND SEQUENCIAL_PRODUTO = 32")
                .arg(QLatin1String(c.preco)));
        Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = %1, LIMITE_DESCONTO = %2, "
                           "PRECISAO = 2 "
                           "WHERE SEQUENCIAL_TABELA_PRECO = 21")
                .arg(QLatin1String(c.acrescimo), QLatin1String(c.limite)));
        // Removes the release saved by the previous case, so that the query below finds a single
        // row for product 32.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 32"));
        QString anterior;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            Digitacao d;
            d.produto = QStringLiteral("1002");
            Preenche(f, d);
            UserFocus(*f->DBEdit4);
            anterior = f->DBEdit_PrecoAnterior->Text();
            // Released at the previous price: no band to pass.
            Digita(*f->DBEdit4, anterior);
            // From here on the recorded texts belong to the save alone, and a failure prints just
            // the messages that explain it.
            dialogs.ClearCalls();
            EXPECT_TRUE(Grava(f)) << dialogs.Texts().join(" | ").toStdString();
        });
        EXPECT_EQ(anterior, c.anterior);
        EXPECT_EQ(
            Valor(QStringLiteral(
                      "SELECT PRECO_ANTERIOR FROM VELDA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 32"))
                .toDouble(),
            c.gravado);
    }
}

// The order screen hands over an item through vLiberacaoTelaPedido, and the list's own handlers
// open the detail form with it. First a release is created from the item, then the same release is
// reopened with another price and must be updated, not duplicated.
TEST_F(LiberacaoDetalheTest, InOrderModeTheReleaseIsFilledFromTheOrderItem) {
    Faixa(1, 0, 5, "P");
    // The order screen drives the hidden list.
    lista = CriaForm<TF_LiberacaoPreco>(nullptr);
    // The global pointer is set by hand, as the form is created here directly and not through
    // AbreLista. It is not shown either, which is why its handlers are called instead of its
    // buttons being clicked.
    F_LiberacaoPreco = lista;
    lista->DBLookupComboBox1->SetKeyValue(1);
    lista->B_LocalizaClick(*lista->B_Localiza);
    // The item carries codes for client, representative, table and product, but both the code and
    // the sequence of the condition. The price of 97 is 3 % below 100 and so stays within the band
    // of 5 %.
    TLiberacaoTelaPedido item;
    item.CODIGO_CLIENTE = 501;
    item.CODIGO_EMPRESA = 1;
    item.CODIGO_REPRESENTANTE = 601;
    item.NUMERO_TABELA = QStringLiteral("100");
    item.CODIGO_PRODUTO = 1001;
    item.PRECO_LIBERADO = 97;
    item.DATA = QDate(2024, 3, 11);
    item.PESO_MINIMO_LIBERACAO = 10;
    item.SEQUENCIAL_CONDICAO_PAGAMENTO = 11;
    item.CODIGO_CONDICAO_PAGAMENTO = QStringLiteral("30");
    item.SEQUENCIAL_ITEM_PEDIDO = 5555;
    // Must be filled before the handler runs, as it is what puts the detail form in order mode. It
    // is emptied after each use, so that the next opening does not inherit the item.
    Detalhe()->vLiberacaoTelaPedido = {item};
    QStringList abertos, fechados;
    bool novoHabilitado = true;
    dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"), [&](ui::Form&) {
        TF_LiberacaoPrecoDetalhe* f = Detalhe();
        const std::pair<const char*, ui::Control*> controles[] = {
            {"representante", f->DBEdit3}, {"cliente", f->DBEdit1}, {"tabela", f->DBEdit5},
            {"condicao", f->DBEdit6}, {"produto", f->DBEdit2}, {"quantidade", f->DBEdit9},
            {"data", f->DBDateEdit1}, {"liberado", f->DBEdit4}, {"rede", f->cxDBCheckBox4},
            {"forcar", f->cxDBCheckBox3}, {"altera comissao", f->cxDBCheckBox1}, {"altera custo", f->cxDBCheckBox2},
            {"pesquisa cliente", f->SpeedButton8}, {"pesquisa produto", f->SpeedButton1}};
        // Sorts the controls by whether they are enabled, in the order of the array, so the
        // expected list must keep that order. What identifies the order item is closed; only the
        // released price and the four check boxes remain open.
        for (const auto& [nome, c] : controles) (c->Enabled() ? abertos : fechados) << QString::fromLatin1(nome);
        novoHabilitado = f->B_Novo->Enabled();
        Grava(f);
        return ui::mrNone;
    });
    lista->B_NovoClick(*lista->B_Novo);
    Detalhe()->vLiberacaoTelaPedido.clear();
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("liberado"), QStringLiteral("rede"), QStringLiteral("forcar"),
                                    QStringLiteral("altera comissao"), QStringLiteral("altera custo")}));
    EXPECT_FALSE(novoHabilitado);
    // The date brings two slashes of its own into the text. The part after 2024 is empty: the
    // minimum weight of 10 given in the item is not stored for this table. 5555 ties the release
    // to its order item.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_CLIENTE || '/' || CODIGO_REPRESENTANTE || '/' || SEQUENCIAL_TABELA_PRECO "
                                   "|| '/' || SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || SEQUENCIAL_PRODUTO || '/' || "
                                   "PRECO_ANTERIOR || '/' || PRECO_LIBERADO || '/' || TO_CHAR(DATA_VENCIMENTO, "
                                   "'DD/MM/YYYY') || '/' || PESO_MINIMO_LIBERACAO || '/' || SEQUENCIAL_ITEM_PEDIDO || '/' "
                                   "|| VENDA_LIBERADA FROM VELDA_VEN.LIBERACAO_PRECO"))
                  .toString(),
              QStringLiteral("801/701/21/11/31/100/97/11/03/2024//5555/1"));

    // The release found for the item: only its released price is replaced.
    ASSERT_TRUE(Liberacao().Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 5555));
    item.PRECO_LIBERADO = 96;
    Detalhe()->vLiberacaoTelaPedido = {item};
    dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"), [&](ui::Form&) {
        Grava(Detalhe());
        return ui::mrNone;
    });
    // One handler serves both buttons and tells them apart by the sender: passing B_Altera edits
    // the current row, which is why the release is located first.
    lista->B_NovoClick(*lista->B_Altera);
    Detalhe()->vLiberacaoTelaPedido.clear();
    EXPECT_EQ(Conta(QStringLiteral("VELDA_VEN.LIBERACAO_PRECO")), 1);
    EXPECT_EQ(Gravada(31), QStringLiteral("100/96/0/DEMO/11"));
}

// The lookup opened with F3 must offer just the products of the chosen table, and picking one must
// have the same effect as typing its code and leaving the field.
TEST_F(LiberacaoDetalheTest, TheProductLookupOffersTheTablesProductsAndRunsTheProductsExit) {
    AbreLista();
    QStringList oferecidos;
    QString descricao, anterior;
    NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
        Digitacao d;
        d.produto.clear();
        Preenche(f, d);
        // Registered from inside the detail form's handler, since the lookup opens on top of it.
        // Product 1003, used with table 300 elsewhere, must not appear among those of table 100.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            data::Query& Q = *F_PesquisaGlobal5->Query;
            for (Q.First(); !Q.Eof(); Q.Next()) oferecidos << Q.Fields(0)->AsString() + QLatin1Char(' ') + Q.Fields(1)->AsString();
            // The loop above ends past the last row, so the cursor has to be placed on the product
            // before mrOk accepts the current row.
            EXPECT_TRUE(Q.Locate(QStringLiteral("Código"), 1002));
            return ui::mrOk;
        });
        ui::testing::PressKey(*f->DBEdit2, Qt::Key_F3);
        descricao = f->DBEdit_Produto->Text();
        // A previous price already present here, with the focus not moved by the test, shows that
        // the lookup itself ran the product's exit. It is the plain field value, "20", without the
        // four decimals of the editor.
        anterior = Liberacao().FieldByName(QStringLiteral("Preço Anterior"))->AsString();
        dialogs.Answer(ui::mrNo);
        UserClick(*f->B_Sair);
    });
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("1001 Picanha"), QStringLiteral("1002 Alcatra")}));
    EXPECT_EQ(descricao, QStringLiteral("Alcatra"));
    EXPECT_EQ(anterior, QStringLiteral("20"));
}

}  // namespace
