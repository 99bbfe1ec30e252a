// "&Controle Pallet" of the loading-list detail: the pallets proposed per order from its boneless boxes,
// the counts typed, and what "&Grava" stores on the orders and the list.

#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <sqlite3.h>

#include "sales/invoicing/U_ControlePallet.h"

namespace {

// Each test works on list 5001 with orders 7001, 7002 and 7003, which are rows 0, 1 and 2 of the
// dialog's grid. Pallets() carries a test from the detail through the dialog and back; the outcome
// is then read from erros, pallets and the tables.
class ControlePallet : public DetalheRomaneio {
  protected:
    void SetUp() override {
        DetalheRomaneio::SetUp();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_PALLET = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_FIN.CLIENTE SET CIDADE = 'CAMPO GRANDE' WHERE CODIGO_CLIENTE = 1001");
        // 7001: a boneless item (product 2) whose three boxes stand on pallets 1, 1 and 2.
        Lista();
        // Each box gets its own lot and its own entry. Three boxes on two pallets keep two ways of
        // counting apart: the dialog has to propose 2, and a 3 would mean that boxes were counted.
        for (int caixa : {1, 2, 3}) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_PEDIDO_LOTE) "
                               "VALUES (100, %1)")
                    .arg(caixa));
            Sql(QStringLiteral("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_PALLET_EXPEDICAO, "
                               "ID_ITEM_PEDIDO_LOTE) VALUES (%1, %2, %1)")
                    .arg(caixa)
                    .arg(caixa == 3 ? 2 : 1));
        }
        // 7002: bone-in goods only (product 1); 7003: boneless with 4 pallets already stored.
        Pedido(7002, 5001, "A");
        Pedido(7003, 5001, "A");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_PEDIDO = 7003");
        Sql("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PALLET = 4 WHERE SEQUENCIAL_PEDIDO = 7003");
        conexao->commit();
        // Exceptions that reach the application are collected as text for the tests to compare.
        // The handler captures this, so TearDown has to remove it before the fixture goes.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        DetalheRomaneio::TearDown();
    }
    // Opens the detail, clicks "&Controle Pallet" and runs acao on the dialog; the detail is left with
    // Sair, a list the dialog changed answered No.
    void Pallets(const std::function<void(TF_ControlePallet&)>& acao, bool alteraLista = false) {
        // The dialog's script is registered before the click, because the click returns only once
        // the modal dialog has closed. DBEdit5 is therefore read after the dialog's work is done
        // but before the detail is left, and the No is queued ahead of the question it answers.
        AbreMarcada();
        EXPECT_TRUE(Fechamento([&](Detalhe& d) {
            EXPECT_TRUE(d.btnControlePallet->Visible());
            dialogs.OnModal("TF_ControlePallet", [&](ui::Form& f) {
                acao(static_cast<TF_ControlePallet&>(f));
                return int(f.ModalResult());
            });
            ui::testing::UserClick(*d.btnControlePallet);
            pallets = d.DBEdit5->Text();
            if (alteraLista) dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
        }));
    }
    // Walks the dialog's own dataset, which moves its current row, and goes back to the first one
    // before returning.
    static QList<int> Propostas(TF_ControlePallet& f) {
        QList<int> r;
        data::Query& q = *f.q_pedidos;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("QUANTIDADE_PALLET")->AsInteger();
        q.First();
        return r;
    }
    // Types a count in the "Qtde. Pallet" cell of a row, as the user does.
    static void Digita(TF_ControlePallet& f, int linha, const QString& texto) {
        EXPECT_TRUE(ui::testing::UserTypeInCell(*f.grdPedidosDBTableView1->Core(), linha, 4, texto));
    }
    QStringList erros;
    QString pallets;  // "Qtde. Pallet" of the detail after the dialog
};

// 7001 gets 3, 7002 is put back to 0 and 7003 goes from 4 to 2, so the list must receive 3 + 0 + 2
// = 5.
TEST_F(ControlePallet, CountsAreProposedTypedAndStoredWithTheirSumOnTheList) {
    QStringList informacoes;
    Pallets([&](TF_ControlePallet& f) {
        EXPECT_EQ(f.Caption(), "Controle Pallet's");
        // The distinct pallets of 7001's boneless boxes, none for bone-in 7002, the stored 4 of 7003.
        EXPECT_EQ(Propostas(f), (QList<int>{2, 0, 4}));
        dialogs.ClearCalls();
        Digita(f, 0, "3");
        Digita(f, 1, "5");  // bone-in only: back to 0
        informacoes = Mensagens();
        // A fatal assertion inside a lambda leaves only the lambda: the rest of the typing and the
        // click on Grava would be skipped, while the checks after Pallets() still run.
        ASSERT_NE(dialogs.LastMessage(), nullptr) << Propostas(f).size() << " " << Propostas(f).value(0) << " "
                                                  << Propostas(f).value(1);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        Digita(f, 2, "2");
        EXPECT_EQ(Propostas(f), (QList<int>{3, 0, 2}));
        ui::testing::UserClick(*f.B_Grava);
    }, true);
    EXPECT_EQ(informacoes, QStringList{"Atenção! Não é permitido informar quantidade de pallets em pedidos que possuam "
                                       "apenas Produtos Carne com Osso!"});
    // NVL turns NULL into -1, which tells it from a stored 0: the zero of 7002 is not written and
    // its column stays NULL.
    EXPECT_EQ(Linhas("SELECT NVL(QUANTIDADE_PALLET, -1) FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "3 -1 2");
    EXPECT_EQ(Le("SELECT QUANTIDADE_PALLET FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"), "5");
    // The detail's list shows the same total.
    EXPECT_EQ(pallets, "5");
    EXPECT_TRUE(erros.isEmpty());
}

// The 4 and the 9 are stored beforehand so that a written zero or a recalculated total would show.
// The refused zero stays in the grid all the same, and Grava closes the dialog with orders and
// list as they were.
TEST_F(ControlePallet, ZeroCountsAreAskedForButWriteNothing) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PALLET = 4 WHERE SEQUENCIAL_PEDIDO = 7001");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 9");
    QStringList recusas;
    int resultado = -1;
    Pallets([&](TF_ControlePallet& f) {
        dialogs.ClearCalls();
        Digita(f, 0, "0");
        recusas = Mensagens();
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        Digita(f, 2, "0");
        EXPECT_EQ(Propostas(f), (QList<int>{0, 0, 0}));
        ui::testing::UserClick(*f.B_Grava);
        resultado = f.ModalResult();
    });
    EXPECT_EQ(recusas, QStringList{"Informe um valor maior que zero!"});
    EXPECT_NE(resultado, ui::mrNone);  // closed
    EXPECT_EQ(Linhas("SELECT NVL(QUANTIDADE_PALLET, -1) FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "4 -1 4");
    EXPECT_EQ(Le("SELECT QUANTIDADE_PALLET FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"), "9");
}

TEST_F(ControlePallet, AFailureOnAnOrderStoresNoCountAndKeepsTheDialogOpen) {
    char* erro = nullptr;
    // Refuses updates of 7003 alone. ABORT undoes the failing statement but leaves the transaction
    // and its earlier updates alive, so the closed transaction and the NULL expected for 7001
    // depend on a rollback after the error. The quotes make VELDA_VEN.PEDIDO one table name, dot
    // included.
    ASSERT_EQ(sqlite3_exec(conexao->handle(),
                           "CREATE TRIGGER TESTE_RECUSA_PALLET BEFORE UPDATE ON \"VELDA_VEN.PEDIDO\" "
                           "WHEN NEW.SEQUENCIAL_PEDIDO = 7003 BEGIN SELECT RAISE(ABORT, 'pedido bloqueado'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    int resultado = -1;
    Pallets([&](TF_ControlePallet& f) {
        Digita(f, 0, "3");
        ui::testing::UserClick(*f.B_Grava);
        // Read before Close, which may set a result of its own; mrNone here means that Grava did
        // not close the dialog.
        resultado = f.ModalResult();
        f.Close();
    });
    EXPECT_EQ(resultado, ui::mrNone);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("pedido bloqueado")) << erros[0].toStdString();
    EXPECT_FALSE(conexao->inTransaction());
    EXPECT_EQ(Linhas("SELECT NVL(QUANTIDADE_PALLET, -1) FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"), "-1 -1 4");
    EXPECT_EQ(Le("SELECT NVL(QUANTIDADE_PALLET, -1) FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"), "-1");
    EXPECT_EQ(pallets, "");
}

// The 7 typed is dropped and a message points to the button instead. value(0) gives an empty
// string when no message was shown, so the comparison fails rather than reading past the list.
TEST_F(ControlePallet, TypingInThePalletFieldChangesNothingUnderPalletControl) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        dialogs.ClearCalls();
        ui::testing::UserFocus(*d.DBEdit5);
        ui::testing::UserType(*d.DBEdit5, "7");
        EXPECT_EQ(d.DBEdit5->Text(), "");
        EXPECT_EQ(Mensagens().value(0), "Atenção! O controle de pallet está ativo, informe a quantidade de pallets "
                                        "clicando no botão Controle Pallet! ");
    }));
}

}  // namespace
