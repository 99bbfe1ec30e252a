// Price releases made through the list and its detail: the band check when a release is posted, the
// posting refusals in their order, the previous price taken from the table before the band check, a new
// release's defaults and the list's own screen.

#include <QDir>

#include "core/U_Listagem.h"
#include "platform/report/Report.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/orders/tests/LiberacaoTeste.h"

namespace {

using ui::testing::UserClick;

// Adds nothing to the fixture but its own suite name. GoogleTest builds a new object per TEST_F,
// so rows, permission and open list carry over between the cases of one test but not from one test
// to the next.
class LiberacaoPrecoTest : public LiberacaoTeste {};

// The amount judged is the previous price less the released one, as a percentage of the previous
// price for a "P" band or in money for a "V" band. From 100 to 93 is 7 %, outside 0 to 5 but
// inside 5 to 10. Outside the bands, the user's permission decides: with it the release is written
// with mark 1, without it nothing is written.
TEST_F(LiberacaoPrecoTest, APostedReleaseIsJudgedAgainstTheUsersBands) {
    // Mirrors the arguments of Faixa. Limits are percentages or money depending on `tipo`, and
    // both ends belong to the band, as the case of exactly 5 % against 0 to 5 shows.
    struct Banda {
        int id;
        double minimo, maximo;
        const char* tipo;
    };
    // An empty `mensagem` selects the checks of a posted release, and a filled one those of a
    // refusal, so exactly one of `mensagem` and `gravada` is filled in a case.
    struct Caso {
        const char* nome;
        std::vector<Banda> faixas;
        bool permite;
        QString produto, liberado;
        QString mensagem;  // empty: posted without message
        QString gravada;   // anterior/liberado/fora/usuario/condicao; empty: nothing written
    };
    const std::vector<Banda> duasPercentuais{{1, 0, 5, "P"}, {2, 5, 10, "P"}};
    // The 19,2 case tells money from percentage: 20 less 19,2 is 0,80, inside the money band 0,5
    // to 1, while the same 4 % is outside the percentage band 2 to 3. At 97 the cut of 3 misses
    // the money band, and the refusal then quotes the released price instead of a percentage. At
    // 105 there is no cut, so neither band nor permission is needed and the mark stays 0.
    const Caso casos[] = {
        {"7 % is held by the second band", duasPercentuais, false, QStringLiteral("1001"), QStringLiteral("93"), {},
         QStringLiteral("100/93/0/DEMO/11")},
        {"exactly 5 % is inside the first band", duasPercentuais, false, QStringLiteral("1001"), QStringLiteral("95"),
         {}, QStringLiteral("100/95/0/DEMO/11")},
        {"12 % without the permission", duasPercentuais, false, QStringLiteral("1001"), QStringLiteral("88"),
         QStringLiteral("Usuário não tem permissão de liberação de preço de 12%"), {}},
        {"12 % with the permission", duasPercentuais, true, QStringLiteral("1001"), QStringLiteral("88"), {},
         QStringLiteral("100/88/1/DEMO/11")},
        {"12,5 % without the permission", duasPercentuais, false, QStringLiteral("1001"), QStringLiteral("87,5"),
         QStringLiteral("Usuário não tem permissão de liberação de preço de 12,5%"), {}},
        {"no band and no permission", {}, false, QStringLiteral("1001"), QStringLiteral("93"),
         QStringLiteral("Usuário não tem permissão para liberação de preço."), {}},
        {"no band with the permission", {}, true, QStringLiteral("1001"), QStringLiteral("93"), {},
         QStringLiteral("100/93/1/DEMO/11")},
        {"a money band before a percentage band holds 0.80 that is 4 %", {{1, 0.5, 1, "V"}, {2, 2, 3, "P"}}, false,
         QStringLiteral("1002"), QStringLiteral("19,2"), {}, QStringLiteral("20/19,2/0/DEMO/11")},
        {"a money band as the last one names the released price", {{1, 0.5, 1, "V"}}, false, QStringLiteral("1001"),
         QStringLiteral("97"), QStringLiteral("Usuário não tem permissão de liberação de preço de R$ 97,0000"), {}},
        {"a price above the previous one skips the bands", {}, false, QStringLiteral("1001"), QStringLiteral("105"), {},
         QStringLiteral("100/105/0/DEMO/11")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse band ids 1 and 2 and the same products, so bands, their users and
        // releases are emptied first. A row left by an earlier case would also spoil the count of
        // 0 expected after a refusal.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.FAIXA_LIBERACAO_PRECO_USER"));
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.FAIXA_LIBERACAO_PRECO"));
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.LIBERACAO_PRECO"));
        for (const Banda& f : c.faixas) Faixa(f.id, f.minimo, f.maximo, f.tipo);
        Permissao(c.permite);
        // The list is opened in the first case and kept for the others. Bands and permission
        // therefore change under an open list, and the expected results hold only if they are read
        // again for a later posting.
        if (!lista) AbreLista();
        dialogs.ClearCalls();
        bool gravou = false;
        // The action runs while the detail is modal, inside the click on "Novo", so capturing `c`
        // and `gravou` by reference is sound and `gravou` is settled when the call returns.
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            Digitacao d;
            d.produto = c.produto;
            d.liberado = c.liberado;
            Preenche(f, d);
            dialogs.ClearCalls();  // the released-price exit's own advice is another test's
            gravou = Grava(f);
        });
        // The form takes product codes but the release row holds the key: 1001 is stored as 31 and
        // 1002 as 32.
        const int produto = c.produto == QLatin1String("1001") ? 31 : 32;
        EXPECT_EQ(gravou, c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Gravada(produto), c.gravada);
        } else {
            // Stops the test before front() is called on an empty list. The first message is the
            // one wanted, because after a refusal Grava also leaves the form, which can ask a
            // question of its own.
            ASSERT_FALSE(dialogs.CallsOf(ui::DialogKind::MessageDlg).empty());
            const ui::DialogCall aviso = dialogs.CallsOf(ui::DialogKind::MessageDlg).front();
            EXPECT_EQ(aviso.text, c.mensagem);
            EXPECT_EQ(aviso.type, ui::mtWarning);
            EXPECT_EQ(Conta(QStringLiteral("VELDA_VEN.LIBERACAO_PRECO")), 0);
        }
    }
}

// Most refusals here need data that was valid while it was typed and changed before saving, so
// that leaving the field accepts it and only the posting can object. The other cases leave
// something out of the typing. The release would otherwise be acceptable, which ties the message
// to the one thing the case spoils.
TEST_F(LiberacaoPrecoTest, PostingRefusalsComeInTheirOrderAndWriteNothing) {
    // The typed price of 90 is 10 % below 100 and this test adds no band. With the permission such
    // a release can be posted, so the band check does not hide the refusal under test.
    Permissao(true);
    // `prepara` edits the texts before they are typed, `antesDeGravar` edits the database after
    // it. Any of the two hooks and `focoEsperado` may be null, and a null focus means that the
    // focus is not checked.
    struct Caso {
        const char* nome;
        QString mensagem;
        ui::TMsgDlgType tipo;
        std::function<void(LiberacaoPrecoTest*, Digitacao&)> prepara;  // before typing
        std::function<void(LiberacaoPrecoTest*)> antesDeGravar;          // after typing
        const char* focoEsperado;                                        // control focused after the refusal
    };
    const Caso casos[] = {
        {"the client was inactivated meanwhile",
         QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         ui::mtError, nullptr,
         [](LiberacaoPrecoTest* t) {
             // Both the client's entity 501 and the representative's 601 are inactivated, yet the
             // client's message is expected: this is what proves that the client is checked first.
             t->Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE IN (501, 601)"));
         },
         nullptr},
        {"the representative was inactivated meanwhile",
         QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         ui::mtError, nullptr,
         [](LiberacaoPrecoTest* t) {
             // Only the representative is inactive here, so the client check passes and the next
             // refusal shows.
             t->Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 601"));
         },
         nullptr},
        {"no product", QStringLiteral("Não foi informado o produto. Por favor, verifique!"), ui::mtError,
         [](LiberacaoPrecoTest*, Digitacao& d) { d.produto.clear(); }, nullptr, "DBEdit2"},
        {"no released price", QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"), ui::mtError,
         [](LiberacaoPrecoTest*, Digitacao& d) { d.liberado.clear(); }, nullptr, "DBEdit4"},
        {"the table left the company",
         QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "), ui::mtError,
         nullptr,
         [](LiberacaoPrecoTest* t) {
             // Table 100 has key 21. It moves to company 2 while the release belongs to company 1,
             // which matters because the loop below turns on tables owned by companies.
             t->Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TABELA_PRECO = 21"));
         },
         nullptr},
        {"the condition left the table",
         QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
         ui::mtWarning, nullptr,
         [](LiberacaoPrecoTest* t) { t->Sql(QStringLiteral("DELETE FROM VELDA_VEN.TABELA_PRECO_CONDICAO")); }, nullptr},
        {"a table varying by unit sold without quantity",
         QStringLiteral("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."),
         ui::mtError,
         [](LiberacaoPrecoTest*, Digitacao& d) {
             // Table 300 varies by unit sold and has no row in TABELA_PRECO_CONDICAO, so the
             // condition is cleared, and product 1003 is the one priced in it. `quantidade` is
             // empty by default, which leaves the quantity as the missing value.
             d.tabela = QStringLiteral("300");
             d.condicao.clear();
             d.produto = QStringLiteral("1003");
         },
         nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // AbreLista overwrites `lista` without freeing what it held, so the previous case's list
        // is freed here. A new list is needed for the company setting below to take effect.
        if (lista) {
            lista->Free();
            lista = nullptr;
        }
        // Undoes what an earlier case did to the entities. The tables and conditions are put back
        // further down in the same way, so the cases do not depend on one another.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 1"));
        // Tables belong to companies for the list opened from now on.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1"));
        Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 1"));
        // Deleting first leaves exactly one row, whether or not the previous case removed it:
        // table 100 with condition 30.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.TABELA_PRECO_CONDICAO"));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
                           "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (21, 11)"));
        AbreLista();
        QString foco;
        // Starts as true so that a detail that never opened fails the check below instead of
        // passing for a refusal.
        bool gravou = true;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            Digitacao d;
            d.liberado = QStringLiteral("90");
            if (c.prepara) c.prepara(this, d);
            Preenche(f, d);
            if (c.antesDeGravar) c.antesDeGravar(this);
            // Leaving the fields may already have raised messages. Without this, front() could
            // return one of those instead of the posting's first refusal.
            dialogs.ClearCalls();
            // Grava is not used because it leaves the form straight after a refusal, and the focus
            // has to be read between the two clicks.
            UserClick(*f->B_Grava);
            // A posted release returns the dataset to browse; a refused one stays in insert.
            gravou = Liberacao().State() == data::dsBrowse;
            if (auto* ativo = f->ActiveControl()) foco = ativo->Name();
            if (!gravou) {
                // The answer is queued before the click because the question about unsaved data
                // comes up inside it.
                dialogs.Answer(ui::mrNo);
                UserClick(*f->B_Sair);
            }
        });
        EXPECT_FALSE(gravou);
        ASSERT_FALSE(dialogs.Calls().empty());
        EXPECT_EQ(dialogs.Calls().front().text, c.mensagem);
        EXPECT_EQ(dialogs.Calls().front().type, c.tipo);
        if (c.focoEsperado) {
            EXPECT_EQ(foco, QString::fromLatin1(c.focoEsperado));
        }
        EXPECT_EQ(Conta(QStringLiteral("VELDA_VEN.LIBERACAO_PRECO")), 0);
    }
}

// Tells the stored condition's price from the one shown earlier. Against 110, the price 104 is a
// cut of 6, and 6 / 110 gives 5,45 %, outside the band of 0 to 5. Against the old 100 it would be
// a rise, which skips the bands, and the case without permission would be posted instead of
// refused.
TEST_F(LiberacaoPrecoTest, TheBandIsJudgedOnThePreviousPriceOfTheConditionThatIsStored) {
    // Under condition 60 the table adds 10 %: the previous price becomes 110.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
                       "SEQUENCIAL_CONDICAO_PAGAMENTO, ACRESCIMO, PRECISAO) VALUES (21, 12, 10, 2)"));
    Faixa(1, 0, 5, "P");
    struct Caso {
        const char* nome;
        bool permite;
        QString mensagem, gravada;
    };
    // The refused case has to come first: nothing empties LIBERACAO_PRECO between the two, and the
    // refusal expects a count of 0.
    const Caso casos[] = {
        {"without the permission 104 is 5,45 % below 110",
         false, QStringLiteral("Usuário não tem permissão de liberação de preço de 5,45%"), {}},
        {"with it the release stores 110 and its mark", true, {}, QStringLiteral("110/104/1/DEMO/12")},
    };
    AbreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Permissao(c.permite);
        QString anteriorMostrado;
        NovaLiberacao([&](TF_LiberacaoPrecoDetalhe* f) {
            // The default texts leave the released price untyped. Moving the focus to it next
            // makes the form leave the product, after which the previous price under condition 30
            // can be read.
            Preenche(f, Digitacao{});
            ui::testing::UserFocus(*f->DBEdit4);
            anteriorMostrado = f->DBEdit_PrecoAnterior->Text();
            // The condition changes after the product.
            Digita(*f->DBEdit6, QStringLiteral("60"));
            Digita(*f->DBEdit4, QStringLiteral("104"));
            dialogs.ClearCalls();
            // The result is not needed here, since the stored row or the count shows whether the
            // save went through.
            Grava(f);
        });
        EXPECT_EQ(anteriorMostrado, QStringLiteral("100,0000"));
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(Gravada(31), c.gravada);
        } else {
            ASSERT_FALSE(dialogs.Calls().empty());
            EXPECT_EQ(dialogs.Calls().front().text, c.mensagem);
            EXPECT_EQ(Conta(QStringLiteral("VELDA_VEN.LIBERACAO_PRECO")), 0);
        }
    }
}

// Opens a new release and reads its fields without typing anything. With METODO_C the keys come
// from release 40: it is older than 50, but 50 is in table key 24, which is cancelled. Keys 701,
// 801, 21 and 11 then appear as codes 601, 501, 100 and 30.
TEST_F(LiberacaoPrecoTest, ANewReleaseStartsWithItsDefaults) {
    // Two releases of company 1: the newest of a cancelled table, an older one of table 100.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
        "DATA_VENCIMENTO) VALUES (50, 1, 802, 702, 24, NULL, 31, 100, 95, DATE '2024-03-01')"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
        "DATA_VENCIMENTO) VALUES (40, 1, 801, 701, 21, 11, 32, 20, 19, DATE '2024-02-01')"));
    struct Caso {
        const char* nome;
        const char* calculo;
        int empresa;
        QString chaves;  // representative entity/client entity/table number/condition code
    };
    const Caso casos[] = {
        {"plain", "METODO_A", 1, QStringLiteral("///")},
        {"METODO_C copies the newest release of a table in use", "METODO_C", 1, QStringLiteral("601/501/100/30")},
        {"METODO_C without a release of the company", "METODO_C", 2, QStringLiteral("///")},
    };
    AbreLista();
    // Counts the ids handed out. They are expected to be 1, 2 and 3 although the table already
    // holds 40 and 50, and an abandoned release uses up its number as well.
    int chave = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Changed while the list is open, so the setting has to be read when the new release is
        // made, not when the list was opened.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(c.calculo)));
        // Items count from 0 and companies from 1, so company 2 is item 1.
        ASSERT_TRUE(ui::testing::UserSelectItem(*lista->DBLookupComboBox1, c.empresa - 1));
        QStringList lidos;
        // NovaLiberacao is not used because nothing is typed: the handler only reads the dataset
        // while the new release is still in insert, then closes the detail with mrCancel.
        dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"), [&](ui::Form&) {
            data::Query& L = Liberacao();
            for (const char* campo : {"CODIGO_EMPRESA", "Data", "ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA",
                                      "REDE", "Usuário Liberação"})
                lidos << L.FieldByName(QString::fromUtf8(campo))->AsString();
            lidos << QStringList{L.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->AsString(),
                                 L.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->AsString(),
                                 L.FieldByName(QStringLiteral("Número Tabela"))->AsString(),
                                 L.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString()}
                         .join(QLatin1Char('/'));
            lidos << L.FieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->AsString();
            return ui::mrCancel;
        });
        dialogs.Answer(ui::mrNo);  // leaving the new release unsaved
        ASSERT_TRUE(UserClick(*lista->B_Novo));
        // Seven plain fields, the joined keys and the id make nine. The list stays empty if the
        // detail never opened, so this also guards the indexing below.
        ASSERT_EQ(lidos.size(), 9);
        // The date is the day of the fixture's fixed server clock, and the company is the one
        // picked in the combo.
        EXPECT_EQ(lidos.mid(0, 7), (QStringList{QString::number(c.empresa), QStringLiteral("11/03/2024"),
                                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                QStringLiteral("0"), QStringLiteral("DEMO")}));
        EXPECT_EQ(lidos[7], c.chaves);
        EXPECT_EQ(lidos[8], QString::number(++chave));  // from the sequence
    }
    // The two rows inserted above and nothing else: none of the three abandoned releases was
    // written.
    EXPECT_EQ(Conta(QStringLiteral("VELDA_VEN.LIBERACAO_PRECO")), 2);
}

TEST_F(LiberacaoPrecoTest, TheListShowsTheCompanysReleasesNewestFirst) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
        "DATA_VENCIMENTO) VALUES (1, 1, 801, 701, 21, 11, 31, 100, 1234.5, DATE '2024-03-01')"));
    // This release has no payment condition and must be listed all the same.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO) "
        "VALUES (2, 1, 802, 702, 22, 31, 100, 90, DATE '2024-03-05')"));
    // The newest of the three belongs to company 2, so it would come first if the list did not
    // filter by company.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO) "
        "VALUES (3, 2, 802, 702, 22, 31, 100, 80, DATE '2024-03-06')"));
    AbreLista();
    EXPECT_EQ(lista->Caption(), QStringLiteral("Liberação de Preço"));
    EXPECT_EQ(lista->DBLookupComboBox1->Text(), QStringLiteral("(01) Frigorifico Demonstracao Ltda"));
    EXPECT_EQ(lista->SpeedButton1->Caption(), QStringLiteral("Planilha de Liberação"));
    QStringList titulos;
    for (int i = 0; i < lista->DBGrid1->Columns.Count(); ++i) titulos << lista->DBGrid1->Columns[i]->Title.Caption;
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Produto"),
                                    QStringLiteral("Anterior"), QStringLiteral("Liberado"), QStringLiteral("Representante")}));
    // Walks the list's dataset from the first record and takes each field's display text, which
    // carries the date and number formats: 1234.5 reads as 1.234,5000. It asks for the dataset on
    // each call, so the same lambda serves after the company is changed.
    auto linhas = [this] {
        QStringList r;
        data::Query& L = Liberacao();
        for (L.First(); !L.Eof(); L.Next())
            r << QStringList{L.FieldByName(QStringLiteral("Data"))->DisplayText(),
                             L.FieldByName(QStringLiteral("Cliente"))->DisplayText(),
                             L.FieldByName(QStringLiteral("Preço Liberado"))->DisplayText(),
                             L.FieldByName(QStringLiteral("Representante"))->DisplayText(),
                             L.FieldByName(QStringLiteral("VENDA_LIBERADA"))->DisplayText()}
                     .join(QLatin1Char('|'));
        return r;
    };
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("05/03/2024|Mercado Beta|90,0000|Marta|1"),
                                     QStringLiteral("01/03/2024|Mercado Alfa|1.234,5000|Carlos|1")}));
    EXPECT_TRUE(lista->RenderToPng(Png(QStringLiteral("TF_LiberacaoPreco"))));
    // Item 1 is the second company, whose single release replaces the two shown before.
    ASSERT_TRUE(ui::testing::UserSelectItem(*lista->DBLookupComboBox1, 1));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("06/03/2024|Mercado Beta|80,0000|Marta|1")});
}

TEST_F(LiberacaoPrecoTest, TheListingPrintsTheGridsColumns) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
        "DATA_VENCIMENTO) VALUES (1, 1, 801, 701, 21, 11, 31, 100, 95, DATE '2024-03-01')"));
    AbreLista();
    QString titulo;
    // A value that no count can take, so a preview that never came up is not mistaken for a report
    // without columns.
    int colunas = -1;
    // Takes the place of the preview window and runs during the click on B_Print, filling the two
    // locals. The cast is unchecked and relies on this list printing through TF_Listagem5.
    report::DefinePreviewPresenter([&](report::Report& r, report::PreviewWindow&) {
        auto& listagem = static_cast<TF_Listagem5&>(r);
        titulo = listagem.QRLabel1->Caption;
        colunas = int(listagem.DetailBand1.Elements().size());
    });
    ASSERT_TRUE(UserClick(*lista->B_Print));
    report::DefinePreviewPresenter(nullptr);
    EXPECT_EQ(titulo, QStringLiteral("Listagem Liberação de Preço"));
    // One element in the detail band for each of the grid's six columns.
    EXPECT_EQ(colunas, 6);
}

}  // namespace
