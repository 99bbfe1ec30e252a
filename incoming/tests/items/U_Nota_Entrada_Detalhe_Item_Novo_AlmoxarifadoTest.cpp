// The incoming item's warehouse and remittance note: the warehouse exit with the company it checks, the
// warehouse lookup, the check against a physical reception's warehouse, the storage-remittance lookup and
// exit, and the placement of the remittance panel.

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "incoming/tests/items/ItemNotaTeste.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Expected for each refused case of TheRemittanceExit: the clerk gets this one text whichever
// condition the number fails.
const QString kRemessaNaoLocalizada = QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique.");

// SetUp stores the warehouses, remittances, note and item, creates the two search windows and then
// shows the item screen. A test puts item 28840 in edit with EditaItem, drives the edits by
// keyboard, and reads the outcome from the item's dataset, from the recorded dialogs and from
// where the focus ended. The edits are cancelled instead of posted, so the next case of a loop
// starts again from the same stored item.
class AlmoxarifadoItem : public ItemNotaTeste {
  protected:
    void SetUp() override {
        ItemNotaTeste::SetUp();
        // Warehouses 2 and 3 both belong to company 1 and differ in the ATIVO of their stock row
        // for material 28840: 2 is accepted and offered, 3 is refused as deactivated. Company 2 is
        // only there for the note to be switched to.
        for (const char* s : {
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (2, "
                 "'DEPOSITO', 1)",
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, "
                 "'DESATIVADO', 1)",
                 "INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (2, 28840, 1)",
                 "INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 28840, 0)",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (2, "
                 "'FILIAL', '11222333000262', 'SP', 1)",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (28841, 'UN', "
                 "'PARAFUSO')",
                 // Storage remittances: one good, and one each of another entity, not issued, a category that
                 // is no storage, and without the material.
                 "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) "
                 "VALUES (28840, 'REMESSA PARA ARMAZENAGEM', 1)",
                 "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) "
                 "VALUES (28841, 'VENDA', 0)",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (28840, 28840, "
                 "'FERRAGENS BOREAL LTDA')",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (28841, 28849, "
                 "'OUTRA ENTIDADE')",
                 "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES "
                 "(28840, 28840, 'CHAPA DE ACO 2MM', 28840)",
                 "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES "
                 "(28841, 28841, 'PARAFUSO', 28841)",
             })
            Sql(QString::fromUtf8(s));
        // Each bad row breaks one condition: 5002 has a customer of entity 28849, 5003 the
        // situation C, 5004 a category with REMESSA_ARMAZENAGEM 0, 5005 a product of material
        // 28841. 5006 is a second good one with a higher key and number than 5001 but a date one
        // day earlier, so an order by date can be told from an order by key or number.
        const struct {
            int chave, numero;
            const char* situacao;
            int categoria, cliente, produto;
            const char* data;
        } remessas[] = {
            {28840, 5001, "I", 28840, 28840, 28840, "2024-02-20"}, {28841, 5002, "I", 28840, 28841, 28840, "2024-02-21"},
            {28842, 5003, "C", 28840, 28840, 28840, "2024-02-22"}, {28843, 5004, "I", 28841, 28840, 28840, "2024-02-23"},
            {28844, 5005, "I", 28840, 28840, 28841, "2024-02-24"}, {28845, 5006, "I", 28840, 28840, 28840, "2024-02-19"},
        };
        for (const auto& r : remessas) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                               "SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (%1, 1, %2, '1', "
                               "'%3', %4, %5, DATE '%6')")
                    .arg(r.chave)
                    .arg(r.numero)
                    .arg(QLatin1String(r.situacao))
                    .arg(r.categoria)
                    .arg(r.cliente)
                    .arg(QLatin1String(r.data)));
            // %1 occurs twice and a single arg fills both, so the item row takes the key of its
            // note: one item per note.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                               "SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (%1, %1, %2, 1)")
                    .arg(r.chave)
                    .arg(r.produto));
        }
        // Committed before the screen opens, so that a later rollback on the connection cannot
        // take these rows away.
        conexao->commit();
        pesquisa1 = std::make_unique<TF_PesquisaGlobal>(nullptr);
        // The global only borrows the window; the fixture's unique_ptr owns it. Both windows must
        // exist before a test presses F3.
        F_PesquisaGlobal = pesquisa1.get();
        pesquisa2 = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa2.get();
        Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0}});
        ItemGravado(28840, 28840, QStringLiteral("QUANTIDADE_UND = 1"));
        // Comes last because it shows the screen, which needs the note and the item stored just
        // above.
        Controles();
    }
    // Clears the globals before the windows they point to are destroyed, so that no dangling
    // pointer is left, and leaves the base for last, the reverse of SetUp.
    void TearDown() override {
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        pesquisa1.reset();
        pesquisa2.reset();
        ItemNotaTeste::TearDown();
    }
    // The screen shown on the header's items, its warehouse and remittance controls at hand.
    void Controles() {
        // These pointers are borrowed from the item screen and hold only as long as it lives.
        almoxarifado = item->DBEdit11;
        bAlmoxarifado = item->b_almoxarifado;
        remessa = item->edtNotaRemessa;
        bRemessa = item->btnNotaRemessa;
        item->Show();
        // The clerk starts at the warehouse: leaving the material code has its own exit.
        UserFocus(*almoxarifado);
    }
    // Types into the edit and leaves it for the other one; false when the exit kept the focus.
    bool DigitaESai(ui::DBEdit& e, const QString& texto, ui::Control& proximo) {
        UserFocus(e);
        PressKey(e, Qt::Key_A, Qt::ControlModifier);
        // Deletes the selected text. With an empty texto this is the whole entry, and the field is
        // left blank.
        PressKey(e, Qt::Key_Backspace);
        if (!texto.isEmpty()) UserType(e, texto);
        // Moving the focus is what runs the exit of e, so its messages and field changes can be
        // checked as soon as this method returns.
        UserFocus(proximo);
        // After a refusal e has the focus and proximo has not, which gives false.
        return !e.Focused() || proximo.Focused();
    }
    // Reads the row being edited, where the exit puts the name, and not the stored item.
    QString Nome() { return item->MainTable->FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->AsString(); }

    std::unique_ptr<TF_PesquisaGlobal> pesquisa1;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa2;
    ui::DBEdit* almoxarifado = nullptr;
    ui::DBEdit* remessa = nullptr;
    ui::SpeedButton* bAlmoxarifado = nullptr;
    ui::SpeedButton* bRemessa = nullptr;
};

TEST_F(AlmoxarifadoItem, TheWarehouseExit) {
    // Compared as a whole, so the blank after the last exclamation mark counts too.
    const QString kOutraEmpresa = QStringLiteral(
        "ATENÇÃO: O almoxarifado 1 não pertence a empresa 2, ou não pertence ao material 28840! Por favor, verifique! ");
    const struct {
        const char* caso;
        bool novo;
        QString codigo;
        QString nome;  // NOME_ALMOXARIFADO after the exit
        QString mensagem;
        bool sai;
    } casos[] = {
        {"a warehouse of the material", false, QStringLiteral("2"), QStringLiteral("DEPOSITO"), QString(), true},
        {"code 0 passes and empties the name", false, QStringLiteral("0"), QString(), QString(), true},
        {"no code passes and empties the name", false, QString(), QString(), QString(), true},
        {"a stored item checks its own company", false, QStringLiteral("1"), QStringLiteral("CENTRAL"), QString(), true},
        {"a new item checks the note's company", true, QStringLiteral("1"), QStringLiteral("CENTRAL"), kOutraEmpresa, false},
        {"deactivated for the material", false, QStringLiteral("3"), QStringLiteral("CENTRAL"),
         QStringLiteral("Operação não permitida! Almoxarifado 3 desativado para o Material 28840! Verifique o cadastro de "
                        "Materiais!"),
         false},
    };
    // All cases run on the same screen; the two Cancel calls at the end of the loop keep one
    // case's edits out of the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        data::Query& itens = EditaItem(28840);
        if (c.novo) {
            // The edit of the stored item is dropped before a row is appended. The new row has no
            // material yet, and the exit checks the warehouse against one, so it is set by hand.
            itens.Cancel();
            itens.Append();
            itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(28840);
        }
        // A known name in advance makes each outcome visible: code 2 must overwrite it, code 0 and
        // no code must empty it, and a refusal must leave it alone.
        itens.FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->SetAsString(QStringLiteral("CENTRAL"));
        // The header's note now names the branch, not yet saved.
        registro->Q_Nota_Entrada.Edit();
        // Set in every case, so that code 1 alone tells the two rules apart: the stored item still
        // passes by its own company, while the new one is checked against company 2 and refused.
        registro->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(2);
        // Drops what was recorded while the case was prepared, so that only the exit's own
        // messages are compared.
        dialogs.ClearCalls();
        EXPECT_EQ(DigitaESai(*almoxarifado, c.codigo, *remessa), c.sai);
        EXPECT_EQ(dialogs.Texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(Nome(), c.nome);
        registro->Q_Nota_Entrada.Cancel();
        itens.Cancel();
    }
}

TEST_F(AlmoxarifadoItem, TheWarehouseLookupOffersTheMaterialsActiveWarehouses) {
    EditaItem(28840);
    QStringList oferecidos;
    // Registered before F3 is pressed, because the window opens and closes within that key press.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            oferecidos << p.Query->Fields(0)->AsString() + QLatin1Char('=') + p.Query->Fields(1)->AsString();
        p.Query->Locate(QStringLiteral("Código"), 2);
        UserClick(*p.B_OK);
        // The choice is made by the click on B_OK, so the handler has no result of its own to
        // give.
        return int(ui::mrNone);
    });
    PressKey(*almoxarifado, Qt::Key_F3);
    // The comparison fixes the order as well as the content; warehouse 3, inactive for 28840, must
    // not appear.
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("CENTRAL=1"), QStringLiteral("DEPOSITO=2")}));
    // The choice has to fill both the code and the name, though only a row was picked and nothing
    // typed.
    EXPECT_EQ(item->MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->AsInteger(), 2);
    EXPECT_EQ(Nome(), QStringLiteral("DEPOSITO"));
    // A disabled button opens nothing.
    bAlmoxarifado->SetEnabled(false);
    // The first lookup left two entries here. Only from an empty list does an empty list
    // afterwards show that the window stayed closed.
    oferecidos.clear();
    PressKey(*almoxarifado, Qt::Key_F3);
    EXPECT_TRUE(oferecidos.isEmpty());
    item->MainTable->Cancel();
}

TEST_F(AlmoxarifadoItem, TheRemittanceExit) {
    const struct {
        const char* caso;
        QString numero;
        // An invalid QVariant stands for a field that must be null.
        QVariant chave;  // SEQUENCIAL_NOTA_SAIDA after the exit
        bool recusa;
    } casos[] = {
        {"a storage remittance of the supplier with the material", QStringLiteral("5001"), 28840, false},
        {"another entity's", QStringLiteral("5002"), QVariant(), true},
        {"a note not issued", QStringLiteral("5003"), QVariant(), true},
        {"a category that is no storage", QStringLiteral("5004"), QVariant(), true},
        {"without the item's material", QStringLiteral("5005"), QVariant(), true},
        {"an unknown number", QStringLiteral("9999"), QVariant(), true},
        {"a cleared number clears the key", QString(), QVariant(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        data::Query& itens = EditaItem(28840);
        // The key of 5006, which no case expects: the exit must replace it with 28840 or clear it,
        // and an exit that did nothing would fail every case.
        itens.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(28845);
        dialogs.ClearCalls();
        EXPECT_EQ(DigitaESai(*remessa, c.numero, *almoxarifado), !c.recusa);
        EXPECT_EQ(dialogs.Texts(), c.recusa ? QStringList{kRemessaNaoLocalizada} : QStringList());
        // A failed EXPECT does not stop the test, so the list is checked again before front() is
        // used on it.
        if (c.recusa && !dialogs.Calls().empty()) {
            EXPECT_EQ(dialogs.Calls().front().type, ui::mtInformation);
        }
        EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value().toInt(), c.chave.toInt());
        // toInt gives 0 for a null as well as for a stored 0, so the line above cannot tell them
        // apart; this one requires a real null.
        EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->IsNull(), !c.chave.isValid());
        itens.Cancel();
    }
}

TEST_F(AlmoxarifadoItem, TheRemittanceLookupOffersTheStorageRemittancesByDate) {
    EditaItem(28840);
    QStringList oferecidos;
    QString sql;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        data::Query& q = *p.Query;
        // Taken while the window is open. The supplier's entity and the material are both 28840
        // here, so one search of the text covers the two.
        sql = q.SQL().Text();
        for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
        q.Locate(QStringLiteral("Nota Saída"), 5001);
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    PressKey(*remessa, Qt::Key_F3);
    // 5006 of 19 February comes before 5001 of 20 February, although its number is higher; the
    // four bad remittances are left out.
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("5006"), QStringLiteral("5001")}));
    // Supplier and material reach the statement bound.
    EXPECT_FALSE(sql.contains(QStringLiteral("28840")));
    // The field takes the key of the chosen note, 28840, and not the number 5001 that was located.
    EXPECT_EQ(item->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger(), 28840);
    item->MainTable->Cancel();
}

TEST_F(AlmoxarifadoItem, TheReceptionWarehouseCheck) {
    // The note was received in warehouse 1: its stored item of 28840 there.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO) VALUES (28840)"));
    // The reception row names a product and no material; product 28840 leads to material 28840
    // through VELDA_VEN.PRODUTO.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                       "SEQUENCIAL_PRODUTO, QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (28840, 28840, 28840, 1, 1)"));
    Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 1"));
    // Names the edited item's warehouse first, then the one of the reception, then the note by
    // number, series and issue date.
    const QString kDivergente = QStringLiteral(
        "O Almoxarifado: 2 - DEPOSITO está Divergente do Almoxarifado 1 - CENTRAL Informado nos Itens da Nota: 28840 Série: "
        "1 Emitida Dia: 05/03/2024 Por Favor, Verifique o Almoxarifado!");
    const struct {
        const char* caso;
        bool recebida;
        double almoxarifado, material;
        bool passa;
    } casos[] = {
        {"a note without reception passes", false, 2, 28840, true},
        {"the reception's warehouse passes", true, 1, 28840, true},
        {"another warehouse for the received material", true, 2, 28840, false},
        {"an item of another material passes", true, 2, 28841, true},
        {"an item without material passes", true, 2, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Links the note to the reception or unlinks it, before the item is opened for the case.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_RECEPCAO_PRODUTO = %1")
                .arg(c.recebida ? QStringLiteral("28840") : QStringLiteral("NULL")));
        data::Query& itens = EditaItem(28840);
        // Set on the row in edit and never posted: the check has to judge what the clerk has on
        // screen.
        itens.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsFloat(c.almoxarifado);
        itens.FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->SetAsString(QStringLiteral("DEPOSITO"));
        // A material of 0 in the table means none, and is written as null instead of as the number
        // 0.
        if (c.material)
            itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(c.material);
        else
            itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Clear();
        dialogs.ClearCalls();
        bool passou = true;
        // The check has no return value: it refuses by showing its message and throwing EAbort.
        // Another kind of exception is not caught here and fails the test.
        try {
            item->ValidaNotaAlmoxarifado();
        } catch (const rtl::EAbort&) {
            passou = false;
        }
        EXPECT_EQ(passou, c.passa);
        EXPECT_EQ(dialogs.Texts(), c.passa ? QStringList() : QStringList{kDivergente});
        if (!c.passa && !dialogs.Calls().empty()) {
            EXPECT_EQ(dialogs.Calls().front().type, ui::mtError);
        }
        itens.Cancel();
    }
}

TEST_F(AlmoxarifadoItem, TheRemittancePanelFollowsTheProductCode) {
    EditaItem(28840);
    ui::Control* codigo = item->pnlCodigoProduto;
    ui::Control* remessaPainel = item->pnlNotaSaida;
    ui::Control* fabricante = item->pnlFabricante;
    ui::Control* aplicacao = item->pnlAplicacaoDireta;
    // Where the line of the code column goes on: right after the panel, or at the start of the next line.
    auto segue = [](ui::Control* antes, ui::Control* depois) {
        // The positions must meet exactly, without a gap. After a panel at left 0 with width 100,
        // the next one stands at left 100 with the same top, or at left 0 no higher than the first
        // one's bottom edge.
        return (depois->Top() == antes->Top() && depois->Left() == antes->Left() + antes->Width()) ||
               (depois->Top() >= antes->Top() + antes->Height() && depois->Left() == 0);
    };
    // The second 1 shows that the panel returns to its place after it was hidden.
    for (int registra : {1, 0, 1}) {
        SCOPED_TRACE(registra);
        // The flag sits on the header's form and has to be set before the call below, which places
        // the panels by it.
        F_Nota_Entrada_Detalhe_Novo->vRealizaApontamentoRetornoNotaRemessa = registra;
        item->PosicionaPaineisCodigo();
        EXPECT_EQ(remessaPainel->Visible(), registra == 1);
        if (registra) {
            EXPECT_TRUE(segue(codigo, remessaPainel));
            EXPECT_TRUE(segue(remessaPainel, fabricante));
        } else {
            // With the panel hidden the next one closes up, so no hole is left after the code.
            EXPECT_TRUE(segue(codigo, fabricante));
        }
        EXPECT_TRUE(segue(fabricante, aplicacao));
        // The picture and the layout check need an output folder; without one only the positions
        // are tested.
        if (!OutputDir().isEmpty() && registra == 1) {
            EXPECT_TRUE(item->RenderToPng(OutputDir() + QStringLiteral("/item_entrada_nota_remessa.png")));
            ExpectCleanLayout(*item);
        }
    }
    // The flag belongs to the header's form and not to the item screen, so it is put back to 0 by
    // hand.
    F_Nota_Entrada_Detalhe_Novo->vRealizaApontamentoRetornoNotaRemessa = 0;
    item->MainTable->Cancel();
}

// The demo's storage return of two sheets: the item shows its warehouse and the remittance it returns,
// and retyping that remittance finds it again.
class AlmoxarifadoItemDemo : public RegistroEntradaDemo {
  protected:
    // The screen's MainTable points into a dataset of the header's form, so the screen goes first
    // and the base takes down the rest afterwards.
    void TearDown() override {
        item.reset();
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        RegistroEntradaDemo::TearDown();
    }
    // Empty until the test creates the screen; the global of the same type only borrows it.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};

TEST_F(AlmoxarifadoItemDemo, TheStorageReturnOfTheSheets) {
    AbreRegistroTodasSituacoes(registro);
    item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
    F_Nota_Entrada_Detalhe_Item_Novo = item.get();
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28842));
    data::Query& itens = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
    // A new parameter value takes effect when the query is opened again, hence the close before
    // it.
    itens.Close();
    itens.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(28842);
    itens.Open();
    // With exactly one row, the open dataset already stands on the item that the lines below read
    // and edit.
    ASSERT_EQ(itens.RecordCount(), 1);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->AsString(), QStringLiteral("Camara fria expedicao"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("NOTA_REMESSA"))->AsInteger(), 28840);
    item->MainTable = &itens;
    itens.Edit();
    // Only the key is cleared. The number in NOTA_REMESSA stays, and from it the exit has to find
    // the key again.
    itens.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Clear();
    // Called directly because this screen is never shown, so there is no focus to move out of the
    // edit.
    item->edtNotaRemessaExit(*item);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger(), 28840);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // A divergent warehouse would throw EAbort and fail the test, so returning from the call is
    // itself the check.
    item->ValidaNotaAlmoxarifado();
    // Drops the cleared and refilled key, which leaves the demo's item as it was stored.
    itens.Cancel();
    itens.Close();
}

}  // namespace
