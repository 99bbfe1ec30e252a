/*
 * Drives the by-weight distribution screen as a user would and compares the products it offers,
 * its messages and the rows it stores. The fixture seeds and commits its data, marks the list and
 * then opens the screen, so a test starts with an empty header. Digita fills header fields,
 * Adiciona passes an item through the modal dialog, and the results come from two places: Produtos
 * reads the screen's query, Itens reads the tables by SQL. Typed and displayed numbers use the
 * decimal comma.
 */
#include "sales/invoicing/U_DistribuicaoZizevidiPeso.h"
#include "sales/invoicing/U_DistribuicaoZizevidiDetalhePeso.h"
#include "core/U_PesquisaGlobal2.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/GeraNotaTeste.h"

using ui::testing::UserClick;
using ui::testing::UserFocus;
using ui::testing::UserType;

namespace {

// Order 700 of list 5001 (customer 900, the butcher) distributed by weight. The butcher is also a
// customer of representative 901, whose customer 3001 may take part; 1001 is nobody's here. Boxes
// shipped: 101 weighs 33 over 3 units, the kit 301 25 over 2 (its children's boxes), 502 17 over 2.
class DistribuicaoPeso : public GeraNotaTeste {
  protected:
    void SetUp() override {
        GeraNotaTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (10, 28, '28 DIAS')");
        Sql("INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (10, 1)");
        // Runs before customer 3001 exists, so the insert below has to give 3001 its situation
        // itself. Situation 1 is the one that payment condition 28 is linked to.
        Sql("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1");
        Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
            "(1, 2002, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, SEQUENCIAL_SITUACAO_CLIENTE) "
            "VALUES (3001, 'CASA DE CARNES LTDA', 'CASA DE CARNES', 'MS', 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (3001, 901)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (900, 901)");
        // Gives product 1, code 101, a gross weight that differs from its shipped average of 11,
        // so the tests can tell which of the two a proposed weight came from.
        Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_BRUTO = 9.5 WHERE SEQUENCIAL_PRODUTO = 1");
        // Only the type separates the two species for these tests: 41 ('CO') needs a current
        // account linked to it, 42 ('BO') is accepted without one.
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (41, 'CONTA CORRENTE', 'CO')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (42, 'BOLETO', 'BO')");
        conexao->commit();
        AbreEMarca(5001);
        tela_ = new TF_DistribuicaoZizevidiPeso(&ui::Application::Instance());
        tela_->ShowForm();
        // Forgets whatever was shown while opening, so that tests may compare the complete list of
        // messages.
        dialogs.ClearCalls();
    }
    void TearDown() override {
        // The test framework calls TearDown even when SetUp stopped at a fatal failure, and tela_
        // is still null then. The screen is freed before the base fixture dismantles what it
        // prepared.
        if (tela_) tela_->Free();
        tela_ = nullptr;
        GeraNotaTeste::TearDown();
    }
    // Replaces the whole text in one step and then moves the focus to DBGrid1, so the field is
    // left as it would be by a user going on to the next control.
    void Digita(ui::Edit* edit, const QString& texto) {
        UserFocus(*edit);
        edit->SetText(texto);
        UserFocus(*tela_->DBGrid1);
    }
    // Adiciona with the dialog: product, quantity and (when given) weight typed, then Grava. The weight
    // the dialog showed after the quantity is kept in *visto.
    void Adiciona(const QString& produto, const QString& quantidade, const QString& peso = QString(),
                  QString* visto = nullptr) {
        // The script runs inside the click at the end of this method. Strings are captured by
        // copy, but visto is a raw pointer and must stay valid until that click returns.
        dialogs.OnModal("TF_DistribuicaoZizevidiDetalhePeso", [=, this](ui::Form& f) {
            auto& d = static_cast<TF_DistribuicaoZizevidiDetalhePeso&>(f);
            UserFocus(*d.DBEdit1);
            UserType(*d.DBEdit1, produto);
            UserFocus(*d.DBEdit2);
            d.DBEdit2->SelectAll();
            UserType(*d.DBEdit2, quantidade);
            UserFocus(*d.DBEdit4);
            // Read after the quantity field is left, when the proposed weight is in the record,
            // and before a typed weight replaces it.
            if (visto) *visto = tela_->Q_ItemDistribuicao.FieldByName("PESO_ZIZEVIDI")->AsString();
            if (!peso.isEmpty()) {
                d.DBEdit4->SelectAll();
                UserType(*d.DBEdit4, peso);
                // Leaves the weight field before Grava is clicked.
                UserFocus(*d.DBEdit1);
            }
            UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*tela_->b_adiciona);
    }
    // One line per product: code, open quantity, weight left, shipped average and open average.
    // For 101 with nothing distributed that is 33 / 3 = 11 for both averages, hence
    // "101|3|33|11|11"; for 301 it is 25 / 2 = 12,5. The loop leaves Q_Produto at its end, not on
    // the row it had before.
    QStringList Produtos() {
        QStringList r;
        data::Query& q = tela_->Q_Produto;
        for (q.First(); !q.Eof(); q.Next())
            r << QStringList{q.FieldByName("CODIGO_PRODUTO")->AsString(), q.FieldByName("QUANTIDADE")->AsString(),
                             q.FieldByName("PESO_A_DISTRIBUIR")->AsString(), q.FieldByName("PESO_MEDIO_EMBARCADO")->AsString(),
                             q.FieldByName("PESO_MEDIO_DISTRIBUIR")->AsString()}
                     .join('|');
        return r;
    }
    // Items print as customer/species:product x quantity=weight, in order of creation keys. The
    // product is its key, not its code, so 101 shows as 1 and 502 as 7. A missing species prints
    // as nothing, as in "2001/:1x1=10", and the LEFT JOIN keeps a header without items, printed
    // with an empty item part.
    QString Itens() {
        QStringList r;
        auto q = conexao->prepare("SELECT D.CODIGO_CLIENTE, D.ID_ESPECIE_COBRANCA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, "
                                  "I.PESO_ZIZEVIDI FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D LEFT JOIN "
                                  "VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM I ON I.ID_DISTRIBUICAO_ZIZEVIDI = "
                                  "D.ID_DISTRIBUICAO_ZIZEVIDI ORDER BY D.ID_DISTRIBUICAO_ZIZEVIDI, I.ID_DISTRIBUICAO_ZIZEVIDI_ITEM");
        q->execute();
        while (q->next())
            r << QStringLiteral("%1/%2:%3x%4=%5")
                     .arg(q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                          q->value(4).toString());
        return r.join(' ');
    }
    TF_DistribuicaoZizevidiPeso* tela_ = nullptr;
};

}  // namespace

// 3001 is accepted through representative 901, whom it shares with the butcher, while 2002, 1001
// and the number 0 get one and the same refusal. The lookup is narrower than the typed check: it
// does not offer 3001.
TEST_F(DistribuicaoPeso, CustomersOfEveryRepresentativeOfTheButcherAreAcceptedOthersRefusedWithTheirOwnText) {
    // The number controls are hidden until a distribution is loaded; no agent is shown.
    EXPECT_FALSE(tela_->Edit_Distribuicao->Visible());
    EXPECT_FALSE(tela_->b_distribuicao->Visible());
    EXPECT_FALSE(tela_->DBText3->Visible());
    struct Caso {
        const char* cliente;
        const char* rotulo;  // empty: refused
    };
    for (const Caso& c : {Caso{"2002", ""}, Caso{"1001", ""}, Caso{"0", ""}, Caso{"3001", "CASA DE CARNES LTDA"},
                          Caso{"2001", "MERCADO CENTRAL LTDA"}}) {
        SCOPED_TRACE(c.cliente);
        dialogs.ClearCalls();
        Digita(tela_->Edit_Cliente, c.cliente);
        if (*c.rotulo) {
            EXPECT_EQ(dialogs.Texts(), QStringList());
            EXPECT_EQ(tela_->Label_Cliente->Caption(), QString::fromUtf8(c.rotulo));
        } else {
            // Fatal, because the next line indexes the first call.
            ASSERT_EQ(dialogs.Texts(), QStringList("Cliente bloqueado!"));
            EXPECT_EQ(dialogs.Calls()[0].kind, ui::DialogKind::ShowMessage);
        }
    }
    // The kit is offered itself, weighed by its children's boxes; averages by shipped and open quantity.
    EXPECT_EQ(Produtos(), QStringList({"101|3|33|11|11", "205|1|4|4|4", "301|2|25|12,5|12,5", "501|2|0|0|0",
                                       "502|2|17|8,5|8,5"}));

    QStringList oferecidos;
    TF_PesquisaGlobal2 pesquisa;
    // The lookup form is a global pointer, replaced here by a local one whose query can be read
    // while it is open. It must be put back before the test ends or it would point to a destroyed
    // object, so nothing in between may return early.
    TF_PesquisaGlobal2* anterior = F_PesquisaGlobal2;
    F_PesquisaGlobal2 = &pesquisa;
    dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
        data::Query& q = *pesquisa.Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
        return int(ui::mrCancel);
    });
    UserClick(*tela_->b_cliente);
    F_PesquisaGlobal2 = anterior;
    // Sorted as text, which puts "2001" before "900".
    oferecidos.sort();
    EXPECT_EQ(oferecidos, QStringList({"2001", "900"}));  // entities: 3001 has none
}

// The first item is offered a weight of 0 and stored with the 10 typed. That leaves 3 - 1 = 2
// units and 33 - 10 = 23 kg of 101 for the cases below.
TEST_F(DistribuicaoPeso, AFirstWeightIsTypedAndLaterItemsGetTheQuantityTimesTheChosenAverage) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    QString visto;
    Adiciona("101", "1", "10", &visto);
    EXPECT_EQ(visto, "0");
    EXPECT_EQ(Itens(), "2001/:1x1=10");
    // Chosen again, the customer's distribution is loaded with its number.
    EXPECT_FALSE(tela_->Edit_Distribuicao->Visible());
    Digita(tela_->Edit_Cliente, "2001");
    EXPECT_TRUE(tela_->Edit_Distribuicao->Visible());
    EXPECT_TRUE(tela_->b_desfaz->Enabled());
    EXPECT_TRUE(tela_->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DistribuicaoZizevidiPeso.png")));

    // Left: 2 units and 23 kg of 101.
    struct Caso {
        int media;
        const char* quantidade;
        const char* peso;
    };
    // For 2 units, index 0 uses the gross weight, 2 x 9,5 = 19; index 1 the shipped average, 2 x
    // 11 = 22; index 2 the open average, 23 / 2 = 11,5, which gives 23.
    for (const Caso& c : {Caso{0, "2", "19"}, Caso{1, "2", "22"}, Caso{2, "2", "23"}, Caso{2, "0,5", "11,5"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.media).arg(c.quantidade).toStdString());
        Digita(tela_->Edit_Cliente, "900");
        tela_->cxRadioGroup1->SetItemIndex(c.media);
        Adiciona("101", QString::fromLatin1(c.quantidade), QString(), &visto);
        EXPECT_EQ(visto, QString::fromLatin1(c.peso));
        // Undone for the next case.
        conexao->execute("DELETE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM WHERE PESO_ZIZEVIDI <> 10");
        // Headers go after their items. The item of 2001 is spared by its weight of 10, which no
        // case produces, so each case starts again from 2 units and 23 kg.
        conexao->execute("DELETE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI WHERE CODIGO_CLIENTE = 900");
        conexao->commit();
    }
}

TEST_F(DistribuicaoPeso, AModifiedItemOfAProductWithNothingLeftKeepsNoMoreThanItHolds) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Adiciona("101", "3", "30");
    ASSERT_EQ(Itens(), "2001/:1x3=30");
    // The customer's distribution loaded again; all 3 of 101 are on its item: 5 is lowered to the 3 it holds.
    Digita(tela_->Edit_Cliente, "2001");
    ASSERT_TRUE(tela_->Edit_Distribuicao->Visible());
    QStringList vistas;
    dialogs.ClearCalls();
    dialogs.OnModal("TF_DistribuicaoZizevidiDetalhePeso", [&](ui::Form& f) {
        auto& d = static_cast<TF_DistribuicaoZizevidiDetalhePeso&>(f);
        UserFocus(*d.DBEdit2);
        d.DBEdit2->SelectAll();
        UserType(*d.DBEdit2, "5");
        // Clicked straight from the quantity field, so the limit has to hold on saving too and not
        // just after moving to another field.
        UserClick(*d.B_Grava);
        vistas = dialogs.Texts();
        return int(ui::mrNone);
    });
    ui::testing::UserDblClick(*tela_->DBGrid2);
    ASSERT_EQ(vistas, QStringList("Quantidade Informada maior que disponível ! Qtde a ser inserida: 3"));
    // The call is found by its text, so the check of its kind does not depend on its position
    // among the others.
    for (const auto& c : dialogs.Calls()) {
        if (c.text == vistas[0]) {
            EXPECT_EQ(c.kind, ui::DialogKind::ShowMessage);
        }
    }
    EXPECT_EQ(Itens(), "2001/:1x3=30");
}

// A header is refused first for want of a customer, on F9 as well as on b_adiciona, then for a
// species without its account. The table is counted after both stages, since a refused header must
// leave no row behind.
TEST_F(DistribuicaoPeso, AHeaderNeedsItsCustomerAndASpeciesOfAccountItsCurrentAccount) {
    // No customer: nothing reloaded, nothing saved.
    UserFocus(*tela_->Edit_Cliente);
    ui::testing::PressKey(*tela_->Edit_Cliente, Qt::Key_F9);
    EXPECT_EQ(dialogs.Texts(), QStringList("Informe um Cliente !"));
    dialogs.ClearCalls();
    UserClick(*tela_->b_adiciona);
    EXPECT_EQ(dialogs.Texts(), QStringList("Informe um Cliente !"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI").toInt(), 0);

    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Digita(tela_->Edit_Especie, "41");
    EXPECT_EQ(tela_->Label_especie->Caption(), "CONTA CORRENTE");
    dialogs.ClearCalls();
    UserClick(*tela_->b_adiciona);
    EXPECT_EQ(dialogs.Texts(), QStringList("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por "
                                           "Espécie de Cobrança! Verifique! "));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI").toInt(), 0);

    // With its account, and a species of another type, the header is saved with the species.
    Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE_ESPECIE (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (41, 1)");
    conexao->commit();
    Adiciona("502", "1", "8");
    EXPECT_EQ(Itens(), "2001/41:7x1=8");
    Digita(tela_->Edit_Cliente, "3001");
    Digita(tela_->Edit_Especie, "42");
    // This dialog is left through Sair without saving an item, so the row found for 3001
    // afterwards shows that the header is stored independently of its first item.
    dialogs.OnModal("TF_DistribuicaoZizevidiDetalhePeso", [&](ui::Form& f) {
        auto& d = static_cast<TF_DistribuicaoZizevidiDetalhePeso&>(f);
        UserFocus(*d.DBEdit1);
        UserType(*d.DBEdit1, "301");
        UserFocus(*d.DBEdit2);
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DistribuicaoZizevidiDetalhePeso.png")));
        // Queued before the click on Sair, whose question it answers.
        dialogs.Answer(ui::mrNo);
        UserClick(*d.B_Sair);
        return int(ui::mrNone);
    });
    dialogs.ClearCalls();
    UserClick(*tela_->b_adiciona);
    EXPECT_EQ(Valor("SELECT ID_ESPECIE_COBRANCA FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI WHERE CODIGO_CLIENTE = 3001").toInt(), 42);
}
