// The item cost dialog as the item screen opens it from its cost-line grid: the layout the entry category
// and the material give it, the line a new opening proposes, the commitment, asset and service-order field
// rules, the item screen's post checks, the trip-expense lock and "Novo" without balance.

#include <QDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/U_PesquisaGlobal.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

// Replaces the content of c as a clerk would: focus it, select everything, erase, type. The
// erasing matters because a field may open with a proposed value, such as 60 in the value field.
// Focusing c leaves the previous field, so that field's exit check runs here. The check of c
// itself runs only once the focus moves on, which is why the tests focus another field or click a
// button after the last Digita.
void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

// Expected while PLANO_CONTAS_UNIFICADO is 1 and the item is not a direct application. The tests
// compare the whole text, so a changed word or space in the dialog's message fails them.
const QString kEmpenhoUnificado = QStringLiteral(
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível "
    "para o "
    "módulo financeiro! Verifique o cadastro de Conta Contábil!");
// Expected while PLANO_CONTAS_UNIFICADO is 0 and the item is not a direct application.
const QString kEmpenhoSeparado = QStringLiteral(
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
    "não ser "
    "um empenho financeiro! Verifique no cadastro de empenho!");
// Expected when the item has APLICACAO_DIRETA = 1. The tests meet it with the chart setting at 0
// and at 1, so direct application takes precedence over the chart when the message is chosen.
const QString kEmpenhoDireta = QStringLiteral(
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila "
    "deste "
    "material! Verifique o cadastro de Conta Contábil!");
// One text for several causes: a cost object linked to the account but not the user's, one of the
// user's that is not linked, and code 0.
const QString kObjetoRecusado =
    QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!");

// Fixture around one note of company 1 with one item worth 100 and one saved cost line of 40. The
// 60 that remain are the balance most tests reckon with. The tests change the seed rows by SQL,
// reopen the item with AbreItem and then drive the dialog through the item screen's own add and
// change handlers.
class ObjetoCustoItem : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The clerk's USERNAME has to be the connected database user, because that is what makes
        // cost objects 28451 and 28453 "the user's" through OBJETO_CUSTO_FUNCIONARIO. Cost object
        // 28452 gets no such row and serves as the one the user may not use.
        const QString usuario = Valor(QStringLiteral("SELECT USER FROM DUAL")).toString();
        // The configuration row is inserted only into an empty table. The update that follows
        // covers a row that was already there, so each test starts on the unified chart and those
        // that need the separate one set 0 themselves.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA")).toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA.CONFIG_VELDA (PLANO_CONTAS_UNIFICADO) VALUES (1)"));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1"));
        // The numbers from 28450 up are reused from table to table, and an equal number is no link
        // by itself. 28451, for example, is the category without assets, the part, the cost object
        // FROTA PESADA, the asset CAM-02 and the ledger account of 3120. Follow the column names
        // when changing a row.
        for (
            const QString& s : {
                // Company 1 owns the note. Company 2 is there for asset CAM-09, which the asset
                // field must not find from a note of company 1.
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')"),
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'OUTRA')"),
                QStringLiteral(
                    "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (28450, "
                    "'CLERK', '%1')")
                    .arg(usuario),
                // Category 28450 asks for assets and an industrial maintenance order; 28451 asks for neither.
                QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, "
                               "DESCRICAO, INFORMAR_EQUIPAMENTO_ITEM, EXIGE_OS_MNT_APLICACAO_DIRETA, "
                               "TIPO_OS_APLICACAO_DIRETA) VALUES (28450, 'FROTA', 1, 0, NULL)"),
                QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, "
                               "DESCRICAO, INFORMAR_EQUIPAMENTO_ITEM) VALUES (28451, 'CONSUMO', 0)"),
                QStringLiteral(
                    "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                    "NOTA_ENTRADA, SITUACAO, SEQUENCIAL_CATEGORIA_NOTA_ENT, TOTAL_PRODUTOS, DESCONTOS, "
                    "VALOR_TOTAL) VALUES (28450, 1, 28450, 'A', 28450, 100, 0, 100)"),
                // Material 28450 is a fuel (family 20), 28451 a part.
                QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, "
                               "CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (28450, 'L', 'DIESEL S10', 20, 1)"),
                QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, "
                               "CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (28451, 'UN', 'ROLAMENTO', 30, 1)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_FAMILIA_COMBUSTIVEL, "
                    "CODIGO_GRUPO_COMBUSTIVEL) VALUES (1, 20, 1)"),
                QStringLiteral(
                    "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, VALOR_UNITARIO, "
                    "VALOR_TOTAL, VALOR_MERCADORIA, DESPESAS_ACESSORIAS, VALOR_FRETE, APLICACAO_DIRETA) "
                    "VALUES (28450, 28450, 28450, 1, 20, 5, 100, 100, 0, 0, 0)"),
                // A line of 40 already saved for the item.
                QStringLiteral(
                    "INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                    "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
                    "CODIGO_OBJETO_CUSTO, VALOR) VALUES (28450, 28450, 1, 28450, 3110, 28451, 40)"),
                // The unified chart: account 3110 takes its one cost object 28451; 3120 takes none.
                QStringLiteral(
                    "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) "
                    "VALUES (28450, 'DESPESAS', 'D')"),
                QStringLiteral(
                    "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) "
                    "VALUES (28451, 'RECEITAS', 'R')"),
                QStringLiteral(
                    "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
                    "TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (3110, 'COMBUSTIVEIS', 1, 1, "
                    "28450)"),
                QStringLiteral(
                    "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
                    "TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (3120, 'TAXAS', 1, 1, 28450)"),
                QStringLiteral("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
                               "TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (4100, 'VENDAS', "
                               "1, 1, 28451)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                    "DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (28450, 1, 3110, 'COMBUSTIVEIS', 1)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                    "DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (28451, 1, 3120, 'TAXAS', 0)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                    "DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (28452, 1, 4100, 'VENDAS', 0)"),
                QStringLiteral("INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (28450, 28451)"),
                QStringLiteral(
                    "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
                    "(28451, 'FROTA PESADA', 1)"),
                QStringLiteral(
                    "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
                    "(28452, 'DIRETORIA', 1)"),
                QStringLiteral(
                    "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
                    "(28453, 'PRENSAS', 1)"),
                QStringLiteral("INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (28451, 28450)"),
                QStringLiteral("INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (28453, 28450)"),
                QStringLiteral("INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, "
                               "CODIGO_OBJETO_CUSTO) VALUES (3110, 1, 28453)"),
                // Separate chart: 3110 is linked for company 1 to the user's cost object.
                QStringLiteral("INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, "
                               "CODIGO_OBJETO_CUSTO) VALUES (3110, 1, 28451)"),
                // Assets: a truck of the fleet (its costs go to 28451), an inactive truck, a written-off
                // press, a press whose cost object is not the user's, a truck of an unrelated company.
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA, "
                    "CODIGO_OBJETO_CUSTO) VALUES (28450, 'CAM-01', 'CAMINHAO VOLVO FH', 1, 28451)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA) VALUES "
                    "(28451, 'CAM-02', 'CAMINHAO PARADO', 1)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA, "
                    "DATA_BAIXA, CODIGO_OBJETO_CUSTO) VALUES (28452, 'PRN-01', 'PRENSA BAIXADA', 1, DATE "
                    "'2024-01-10', 28453)"),
                QStringLiteral("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA, "
                               "CODIGO_OBJETO_CUSTO) VALUES (28453, 'PRN-02', 'PRENSA DIRETORIA', 1, 28452)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA) VALUES "
                    "(28454, 'CAM-09', 'CAMINHAO DE OUTRA', 2)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, "
                    "ATIVO_INATIVO, ID_BEM) VALUES (28450, 'VOLVO FH', 'ABC1D23', 'A', 28450)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, "
                    "ATIVO_INATIVO, ID_BEM) VALUES (28451, 'PARADO', 'XYZ9K87', 'I', 28451)"),
                QStringLiteral(
                    "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, "
                    "ATIVO_INATIVO, ID_BEM) VALUES (28454, 'OUTRA', 'OUT0A00', 'A', 28454)"),
                QStringLiteral(
                    "INSERT INTO VELDA_MAN.OBJETO_INDUSTRIA (ID_OBJETO_INDUSTRIA, ID_BEM, DESCRICAO) VALUES "
                    "(28452, 28452, 'PRENSA')"),
                QStringLiteral(
                    "INSERT INTO VELDA_MAN.OBJETO_INDUSTRIA (ID_OBJETO_INDUSTRIA, ID_BEM, DESCRICAO) VALUES "
                    "(28453, 28453, 'PRENSA 2')"),
                QStringLiteral(
                    "INSERT INTO VELDA_FRO.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, CODIGO_EQUIPAMENTO, "
                    "DATA_ABERTURA) VALUES (28460, 28450, DATE '2024-03-02')"),
                QStringLiteral(
                    "INSERT INTO VELDA_FRO.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, CODIGO_EQUIPAMENTO, "
                    "DATA_ABERTURA, DATA_ENCERRAMENTO) VALUES (28461, 28450, DATE '2024-02-01', DATE "
                    "'2024-02-05')"),
                QStringLiteral(
                    "INSERT INTO VELDA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO, "
                    "DATA_ABERTURA) VALUES (28470, 'TROCA DE ROLAMENTOS DA PRENSA', DATE '2024-03-01')"),
            })
            Sql(s);
        // Commits the seed rows so that a later rollback cannot take them away.
        conexao->commit();
        // The global is a plain pointer to a form the fixture owns, and the same goes for the item
        // screen below. TearDown therefore has to clear the globals along with the forms.
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
        // This query plays the item screen's MainTable. Its key is a parameter, so AbreItem can
        // close it and load the item afresh.
        itens.SetDatabase(&Data_Base());
        itens.SQL().SetText(
            QStringLiteral("SELECT * FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :item"));
        // The item screen stores the item before a line is added or changed.
        itens.SetCachedUpdates(true);
        // Writes back VALOR_UNITARIO and no other column, so a change the screen makes to another
        // item column does not reach the table through this statement. The OLD_ prefix binds the
        // key as it was before the edit.
        gravaItem.ModifySQL().SetText(
            QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :VALOR_UNITARIO\n"
                           " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
        itens.SetUpdateObject(&gravaItem);
        // Opens the item once, so a test that leaves the seed rows alone can call Adiciona
        // straight away. A test that changes them has to call AbreItem again, since the open
        // datasets keep the rows they have read.
        AbreItem(28450);
    }
    // The item screen goes first because its MainTable points at itens. The query closes next,
    // before the base class takes its own part down.
    void TearDown() override {
        item.reset();
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        F_PesquisaGlobal = nullptr;
        pesquisa.reset();
        itens.Close();
        SessaoTeste::TearDown();
    }
    // Loads the item and its cost lines from the table again. The parameter is set between Close
    // and Open because an open query keeps its old result, and MainTable is assigned before
    // AbreObjetoCusto so that the cost lines are those of the item just read.
    void AbreItem(int chave) {
        itens.Close();
        itens.ParamByName(QStringLiteral("item"))->SetAsInteger(chave);
        itens.Open();
        item->MainTable = &itens;
        item->AbreObjetoCusto();
    }
    // "Adiciona" of the item's cost grid with the steps the clerk takes in the dialog.
    void Adiciona(const std::function<void(Dialogo&)>& passos) {
        // The handler is registered before the click, because the click opens the dialog modally
        // and returns only after it has closed. The test's steps therefore run from inside this
        // callback.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"),
                        [&](ui::Form& f) {
                            // A failed ASSERT inside passos returns from that lambda alone, so the
                            // clean-up below still runs and the dialog does not stay open.
                            passos(static_cast<Dialogo&>(f));
                            // A dialog that saved its line has closed itself and is no longer
                            // visible, so there is nothing to cancel and no result to give.
                            if (!f.Visible()) return int(ui::mrNone);
                            // Reached when the post was refused or the steps never saved.
                            // Cancelling drops the unfinished line, so it does not add to Linhas()
                            // and the next opening does not find the dataset still in insert or
                            // edit.
                            if (detalhe::EmEdicao(&item->Q_Objeto_Custo_Empenho))
                                item->Q_Objeto_Custo_Empenho.Cancel();
                            return int(ui::mrCancel);
                        });
        ui::Control::Guarded([&] { item->b_add_obj_custo_empenhoClick(*item->b_add_obj_custo_empenho); });
    }
    // Counterpart of Adiciona for a saved line, with the same clean-up. The change handler is
    // given no key, so the line it opens depends on the state of the item screen's cost grid; most
    // callers leave a single line there.
    void Modifica(const std::function<void(Dialogo&)>& passos) {
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"),
                        [&](ui::Form& f) {
                            passos(static_cast<Dialogo&>(f));
                            if (!f.Visible()) return int(ui::mrNone);
                            if (detalhe::EmEdicao(&item->Q_Objeto_Custo_Empenho))
                                item->Q_Objeto_Custo_Empenho.Cancel();
                            return int(ui::mrCancel);
                        });
        ui::Control::Guarded([&] { item->b_modify_obj_custo_empenhoClick(*item->b_modify_obj_custo_empenho); });
    }
    // Draws the dialog to a PNG and checks its layout, but only when CORVANA_TEST_OUTPUT names a
    // folder. Without the variable it returns at once, so ExpectCleanLayout is skipped too and a
    // layout error shows up only in a run that sets it. Missing folders are created.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // Returns the kind of the first recorded message with exactly this text. When there is none it
    // returns mtCustom, which differs from the mtWarning and mtError the tests expect, so a
    // missing message fails the comparison.
    ui::TMsgDlgType Tipo(const QString& texto) {
        for (const ui::DialogCall& c : dialogs.Calls())
            if (c.text == texto) return c.type;
        return ui::mtCustom;
    }
    // Counts the whole table, not the lines of one item. With the one seeded line in it, 1 after a
    // refused post means that nothing was written.
    int Linhas() {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")).toInt();
    }
    // Field of the current cost line in the item screen's dataset. The dialog edits that dataset
    // directly, so a test can read here what an exit check filled in before anything is posted.
    data::Field* Linha(const char* c) { return item->Q_Objeto_Custo_Empenho.FieldByName(QLatin1String(c)); }

    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    // Members are destroyed in reverse order, so itens would go before the screen that points at
    // it. TearDown avoids this by resetting item explicitly.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
    data::Query itens;
    // itens holds a pointer to this object, so the two have to live equally long.
    data::UpdateSQL gravaItem;
};

// The asset row depends on the category alone, while "Frotas" needs an asset category and a fuel
// together. Without the asset row the cost object moves from 80 to 50 and the group box shrinks
// from 110 to 80, both by 30, yet the client height stays 276. "Frotas" adds 76 and makes it 352.
TEST_F(ObjetoCustoItem, TheCategoryAndTheMaterialShapeTheDialog) {
    struct Caso {
        int categoria;
        int material;
        bool bem;
        // Expected height of GroupBox1, which holds the target of the cost.
        int destino;
        // Expected top of the cost object field DBEdit1, which moves up when the asset row is
        // hidden.
        int linhaObjeto;
        bool frotas;
        int altura;
    } casos[] = {
        {28451, 28451, false, 80, 50, false, 276},  // no assets: the cost object moves up
        {28450, 28451, true, 110, 80, false, 276},  // assets, not a fuel
        {28450, 28450, true, 110, 80, true, 352},   // assets and a fuel: "Frotas" below the asset row
        {28451, 28450, false, 80, 50, false, 276},  // a fuel without assets shows no "Frotas"
    };
    for (const Caso& c : casos) {
        // Packs both keys into one number for the failure message: category 28450 with material
        // 28451 reads 2845028451. The LL is needed because 28450 * 100000 is already
        // 2,845,000,000, beyond a 32-bit int.
        SCOPED_TRACE(c.categoria * 100000LL + c.material);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = %1")
                .arg(c.categoria));
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = %1").arg(c.material));
        // A cost line has no item key; it is tied to the item by note, material and warehouse.
        // When the item changes its material the saved line has to follow, or its 40 would no
        // longer belong to this item.
        Sql(QStringLiteral("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = %1")
                .arg(c.material));
        AbreItem(28450);
        Adiciona([&](Dialogo& d) {
            EXPECT_EQ(d.DBEdit4->Visible(), c.bem);
            EXPECT_EQ(d.b_equipamento->Visible(), c.bem);
            EXPECT_EQ(d.GroupBox1->Height(), c.destino);
            EXPECT_EQ(d.DBEdit1->Top(), c.linhaObjeto);
            EXPECT_EQ(d.gbFrotas->Visible(), c.frotas);
            // The position is checked only where the box is shown, since it means nothing for a
            // hidden one.
            if (c.frotas) {
                EXPECT_EQ(d.gbFrotas->Top(), 245);
            }
            EXPECT_EQ(d.ClientHeight(), c.altura);
            // The commitment and the asset come before the cost object in the tab order because
            // either of them can fill it in. A clerk who tabs through reaches the cost object
            // after its proposal is there.
            EXPECT_LT(d.DBEdit2->TabOrder(), d.DBEdit1->TabOrder());
            if (c.bem) {
                EXPECT_LT(d.DBEdit4->TabOrder(), d.DBEdit1->TabOrder());
            }
            if (c.frotas) Renderiza(d, QStringLiteral("nota_entrada_item_objeto_custo_frotas.png"));
        });
    }
}

TEST_F(ObjetoCustoItem, ANewLineProposesTheBalanceAndTheAccountFixesItsCostObject) {
    // Material 28451 is a part, so the dialog does not ask for fuel quantity and mileage and the
    // line can be saved with commitment and asset alone.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    AbreItem(28450);
    Adiciona([&](Dialogo& d) {
        // The item's 100 less the 40 already saved.
        EXPECT_DOUBLE_EQ(Linha("VALOR")->AsFloat(), 60);
        // The proposed 60 does not count as distributed while the line is unsaved, so the captions
        // show 40 and 60 rather than 100 and 0.
        EXPECT_EQ(d.DBTextDistribuido->Caption(), QStringLiteral("40,00"));
        EXPECT_EQ(d.DBTextADistribuir->Caption(), QStringLiteral("60,00"));
        // Account 3110 has POSSUI_CENTRO_CUSTO = 1 and a single row in
        // CONTA_CONTABIL_OBJETO_CUSTO. Leaving the field is what looks it up, so the results are
        // there once DBEdit4 has the focus.
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        UserFocus(*d.DBEdit4);
        EXPECT_EQ(Linha("DESCRICAO_EMPENHO")->AsString(), QStringLiteral("COMBUSTIVEIS"));
        // The account's single cost object is written and locked.
        EXPECT_EQ(Linha("CODIGO_OBJETO_CUSTO")->AsInteger(), 28451);
        EXPECT_EQ(Linha("DESCRICAO_OBJETO_CUSTO")->AsString(), QStringLiteral("FROTA PESADA"));
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
        EXPECT_FALSE(d.b_objeto_custo->Enabled());
        // The truck's own cost object is 28451 as well, so the asset does not conflict with the
        // one the account has locked.
        Digita(*d.DBEdit4, QStringLiteral("CAM-01"));
        UserFocus(*d.DBEdit3);
        EXPECT_EQ(Linha("DESCRICAO_BEM")->AsString(), QStringLiteral("CAMINHAO VOLVO FH"));
        Renderiza(d, QStringLiteral("nota_entrada_item_objeto_custo.png"));
        // The messages have not been cleared since the dialog opened, so an empty list also shows
        // that none of the field exits complained.
        UserClick(*d.B_Grava);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    });
    // Reads the one line that is not the seeded one and compares its columns as a single text:
    // value 60, commitment 3110, cost object 28451, asset 28450, material 28451, note 28450. The
    // last two were never typed; they come from the item.
    EXPECT_EQ(
        Valor(
            "SELECT VALOR || '|' || CODIGO_EMPENHO || '|' || CODIGO_OBJETO_CUSTO || '|' || ID_BEM || '|' || "
            "CODIGO_MATERIAL || '|' || SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
            "WHERE "
            "ID_OBJETO_CUSTO_ITEM_ENTRADA <> 28450")
            .toString(),
        QStringLiteral("60|3110|28451|28450|28451|28450"));
    // Opening the saved line again fixes the cost object as well.
    ASSERT_TRUE(item->Q_Objeto_Custo_Empenho.Locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), 28450));
    // Emptying the stored cost object proves the point: if 28451 shows up on reopening, it was
    // derived from account 3110 and not read from the line.
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_OBJETO_CUSTO = NULL WHERE "
        "ID_OBJETO_CUSTO_ITEM_ENTRADA = 28450");
    conexao->commit();
    AbreItem(28450);
    // Nothing is typed here, so the cost object is filled and locked by the opening itself.
    Modifica([&](Dialogo& d) {
        EXPECT_EQ(Linha("CODIGO_OBJETO_CUSTO")->AsInteger(), 28451);
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
    });
}

// The chart setting and direct application decide both the rule and the message. 3120 is a valid
// expense account on the unified chart but is refused on the separate one, where EMPENHO_CONTA
// links only 3110. 3110 passes on both charts and fails as a direct application. An empty mensagem
// stands for an accepted code.
TEST_F(ObjetoCustoItem, TheCommitmentIsRefusedWithTheMessageOfItsVariant) {
    struct Caso {
        int unificado;
        int aplicacaoDireta;
        QString codigo;
        QString mensagem;
    } casos[] = {
        {1, 0, QStringLiteral("9999"), kEmpenhoUnificado},  // no such account
        {1, 0, QStringLiteral("4100"), kEmpenhoUnificado},  // a revenue group
        {0, 0, QStringLiteral("3120"), kEmpenhoSeparado},   // not linked to the user's cost objects
        {0, 1, QStringLiteral("3110"), kEmpenhoDireta},     // the material's group names no commitment
        {1, 0, QStringLiteral("3110"), QString()},         {0, 0, QStringLiteral("3110"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString() + " " + std::to_string(c.unificado) +
                     std::to_string(c.aplicacaoDireta));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = %1").arg(c.unificado));
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = %1").arg(c.aplicacaoDireta));
        AbreItem(28450);
        // The recorded messages pile up over the whole test, so those of the previous case have to
        // go before this one is compared.
        dialogs.ClearCalls();
        Adiciona([&](Dialogo& d) {
            Digita(*d.DBEdit2, c.codigo);
            UserFocus(*d.DBEdit3);
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs.Texts().isEmpty());
                EXPECT_FALSE(Linha("DESCRICAO_EMPENHO")->AsString().isEmpty());
            } else {
                // ASSERT ends the steps here if the message differs, since its kind and the focus
                // would then tell nothing.
                ASSERT_EQ(dialogs.Texts(), QStringList{c.mensagem});
                EXPECT_EQ(Tipo(c.mensagem), ui::mtWarning);
                // The focus was sent to DBEdit3, but a refused code brings it back to the
                // commitment.
                EXPECT_EQ(d.ActiveControl(), d.DBEdit2);
            }
        });
    }
    // None of the cases saved a line, the accepted ones included, because Adiciona cancels what is
    // left in edit.
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(ObjetoCustoItem, TheAssetExitFindsTheAssetInTheCompanyGroupAndHandsItsCostObjectOn) {
    // On the unified chart account 3110 would write and lock cost object 28451 by itself, hiding
    // what the asset hands on. The separate chart leaves the field to the asset.
    Sql("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 0");
    AbreItem(28450);
    // CAM-77 does not exist and CAM-09 belongs to company 2; both get the same message, so the
    // clerk is not told that the second exists elsewhere. CAM-02 is found but its vehicle has
    // ATIVO_INATIVO 'I'. PRN-02 carries cost object 28452, which the user has no row for.
    struct Caso {
        QString codigo;
        QStringList mensagens;
        QString descricao;
    } casos[] = {
        {QStringLiteral("CAM-77"), {QStringLiteral("ATENÇÃO: O Bem não foi localizado !")}, QString()},
        {QStringLiteral("CAM-09"), {QStringLiteral("ATENÇÃO: O Bem não foi localizado !")}, QString()},
        {QStringLiteral("CAM-02"),
         {QStringLiteral("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!")},
         QString()},
        // Accepted, but its cost object is not the user's.
        {QStringLiteral("PRN-02"), {kObjetoRecusado}, QStringLiteral("PRENSA DIRETORIA")},
        // Code 0 is not looked up and gives cost object 0, which the cost object's check refuses.
        {QStringLiteral("0"), {kObjetoRecusado}, QString()},
        {QStringLiteral("CAM-01"), {}, QStringLiteral("CAMINHAO VOLVO FH")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        dialogs.ClearCalls();
        Adiciona([&](Dialogo& d) {
            Digita(*d.DBEdit2, QStringLiteral("3110"));
            Digita(*d.DBEdit4, c.codigo);
            UserFocus(*d.DBEdit3);
            EXPECT_EQ(dialogs.Texts(), c.mensagens);
            // Messages that start this way come from the asset's own check and are errors. The
            // refusal of the cost object has another text, and its kind is not compared here.
            if (!c.mensagens.isEmpty() && c.mensagens[0].startsWith(QStringLiteral("ATENÇÃO"))) {
                EXPECT_EQ(Tipo(c.mensagens[0]), ui::mtError);
            }
            // A refused asset leaves no description behind. PRN-02 keeps its own, because the
            // asset was accepted and only its cost object was refused.
            EXPECT_EQ(Linha("DESCRICAO_BEM")->AsString(), c.descricao);
            if (c.codigo == QLatin1String("CAM-01")) {
                EXPECT_EQ(Linha("CODIGO_OBJETO_CUSTO")->AsInteger(), 28451);
            }
            // The focus ends on the field whose check refused: the cost object for
            // kObjetoRecusado, even though the clerk typed only the asset, and otherwise the
            // asset.
            if (!c.mensagens.isEmpty()) {
                EXPECT_EQ(d.ActiveControl(), c.mensagens[0] == kObjetoRecusado
                                                 ? static_cast<ui::Control*>(d.DBEdit1)
                                                 : d.DBEdit4);
            }
        });
    }
}

// The seeded category and fuel material are kept so that the balance, asset and fuel checks all
// apply. Each case breaks exactly one of them and fills in the rest correctly, so the single
// message expected can be put down to that one field.
TEST_F(ObjetoCustoItem, ThePostChecksRefuseAndWriteNothing) {
    struct Caso {
        const char* nome;
        QString valor;
        QString bem;
        QString combustivel;
        QString km;
        QString mensagem;
    } casos[] = {
        {"acima do saldo", QStringLiteral("60,01"), QStringLiteral("CAM-01"), QStringLiteral("50"),
         QStringLiteral("120000"), QStringLiteral("Valor maior que saldo a ser Distribuído!!!")},
        {"sem bem", QStringLiteral("10"), QString(), QStringLiteral("50"), QStringLiteral("120000"),
         QStringLiteral("É obrigatório a escolha um patrimônio.!")},
        {"combustivel sem km", QStringLiteral("10"), QStringLiteral("CAM-01"), QStringLiteral("50"),
         QStringLiteral("0"),
         QStringLiteral(
             "O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e KM Atual são "
             "obrigatórios!")},
        {"combustivel sem quantidade", QStringLiteral("10"), QStringLiteral("CAM-01"), QStringLiteral("0"),
         QStringLiteral("120000"),
         QStringLiteral(
             "O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e KM Atual são "
             "obrigatórios!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        Adiciona([&](Dialogo& d) {
            // The value replaces the proposed 60. In the first case 60,01 is one cent above the
            // balance of 100 - 40.
            Digita(*d.DBEdit3, c.valor);
            Digita(*d.DBEdit2, QStringLiteral("3110"));
            Digita(*d.DBEdit4, c.bem);
            Digita(*d.edtQuantidadeComb, c.combustivel);
            Digita(*d.edtKMAtual, c.km);
            // Drops whatever the field exits have said so far, so the comparison below covers the
            // messages that come with the save.
            dialogs.ClearCalls();
            UserClick(*d.B_Grava);
            EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
            // A refused save leaves the dialog open with the clerk's entries. Adiciona then
            // cancels the line, which is why the count below stays at 1.
            EXPECT_TRUE(d.Visible());
        });
        EXPECT_EQ(Linhas(), 1);
    }
    // The same line within the balance and with the fuel data is written.
    Adiciona([&](Dialogo& d) {
        // Exactly the balance is accepted, so the limit is inclusive: 60 passes where 60,01 did
        // not.
        Digita(*d.DBEdit3, QStringLiteral("60"));
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        Digita(*d.DBEdit4, QStringLiteral("CAM-01"));
        Digita(*d.edtQuantidadeComb, QStringLiteral("50"));
        Digita(*d.edtKMAtual, QStringLiteral("120000"));
        dialogs.ClearCalls();
        UserClick(*d.B_Grava);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(
        Valor(
            "SELECT QUANTIDADE_COMBUSTIVEL || '|' || KM_ATUAL FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
            "ID_OBJETO_CUSTO_ITEM_ENTRADA <> 28450")
            .toString(),
        QStringLiteral("50|120000"));
}

TEST_F(ObjetoCustoItem, AWrittenOffAssetIsRefusedAtThePost) {
    // The written-off press is an industrial object: the exit accepts it, the post does not.
    Sql("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 0");
    // With a part instead of a fuel the post does not ask for quantity and mileage, so the
    // written-off asset is the only thing it can object to.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    AbreItem(28450);
    Adiciona([&](Dialogo& d) {
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        Digita(*d.DBEdit4, QStringLiteral("PRN-01"));
        // Leaving the asset field hands on cost object 28453. It is the user's and is linked to
        // 3110, so this exit does not refuse it.
        UserFocus(*d.DBEdit3);
        dialogs.ClearCalls();
        UserClick(*d.B_Grava);
        // Cost object 28453 is itself tied to the written-off press, yet only the asset's message
        // appears. The asset is checked first and the post stops there.
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral(
                      "OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.")});
        EXPECT_EQ(d.ActiveControl(), d.DBEdit4);
    });
    EXPECT_EQ(Linhas(), 1);
}

// One row in CTE_VIAGEM_DESPESA that names the cost line is enough to lock it. The category and
// fuel of the seed are kept, so the asset and fuel fields belong to the layout and are checked as
// well.
TEST_F(ObjetoCustoItem, ATripExpenseLineOpensFullyDisabled) {
    Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, "
        "ID_OBJETO_CUSTO_ITEM_ENTRADA) "
        "VALUES (28450, 28450, 28450)");
    conexao->commit();
    AbreItem(28450);
    Modifica([&](Dialogo& d) {
        for (ui::SpeedButton* b : {d.b_empenho, d.b_equipamento, d.b_objeto_custo})
            EXPECT_FALSE(b->Enabled());
        // The locked look is part of the rule: bold navy text on the menu colour marks the line as
        // read-only for the clerk, besides the fields being disabled.
        for (ui::DBEdit* e :
             {d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit4, d.edtQuantidadeComb, d.edtKMAtual}) {
            EXPECT_FALSE(e->Enabled()) << e->Name().toStdString();
            EXPECT_TRUE(e->Font().Bold());
            EXPECT_EQ(e->Font().Color, ui::clNavy);
            EXPECT_EQ(e->Color(), ui::clMenu);
        }
    });
    // The next line opens editable again.
    Adiciona([&](Dialogo& d) {
        // Checks look and state together, so neither the disabling nor the fonts and colours of
        // the locked line may carry over to the next opening.
        EXPECT_TRUE(d.DBEdit2->Enabled());
        EXPECT_FALSE(d.DBEdit2->Font().Bold());
        EXPECT_EQ(d.DBEdit2->Color(), ui::clWindow);
    });
}

TEST_F(ObjetoCustoItem, NovoAndAddRefuseWhenNothingIsLeftToDistribute) {
    // 100 distributed of 100.
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 100");
    conexao->commit();
    AbreItem(28450);
    // Taken before the click and compared after it, to show that the refused add leaves the count
    // as it was.
    const int antes = dialogs.Pending();
    // Called directly and not through Adiciona, because no dialog is expected and so no handler is
    // registered for one.
    ui::Control::Guarded([&] { item->b_add_obj_custo_empenhoClick(*item->b_add_obj_custo_empenho); });
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Não há mais Saldo a ser Distribuído!!!")});
    EXPECT_EQ(dialogs.Pending(), antes);
    // The line being changed is opened; "Novo" is refused while the saved lines leave nothing.
    dialogs.ClearCalls();
    // A line can still be changed with a balance of 0. Only starting another is refused, and the
    // line in hand stays in edit, neither saved nor dropped.
    Modifica([&](Dialogo& d) {
        UserClick(*d.B_Novo);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Não há mais Saldo a ser Distribuído!!!")});
        EXPECT_EQ(item->Q_Objeto_Custo_Empenho.State(), data::dsEdit);
    });
    EXPECT_EQ(Linhas(), 1);
    // Nothing distributed and nothing left: "Novo" goes on.
    Sql("DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
    // The balance is 0 here too, but as 0 - 0 and not 100 - 100. What blocks a new line is a
    // balance used up by saved lines, not the zero alone.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 0, VALOR_MERCADORIA = 0");
    conexao->commit();
    AbreItem(28450);
    dialogs.ClearCalls();
    Adiciona([&](Dialogo& d) {
        EXPECT_DOUBLE_EQ(Linha("VALOR")->AsFloat(), 0);
        // The material is a fuel and the category asks for assets, so "Novo" needs the same
        // complete line as a save.
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        Digita(*d.DBEdit4, QStringLiteral("CAM-01"));
        Digita(*d.edtQuantidadeComb, QStringLiteral("5"));
        Digita(*d.edtKMAtual, QStringLiteral("10"));
        UserClick(*d.B_Novo);
        EXPECT_FALSE(dialogs.Texts().contains(QStringLiteral("Não há mais Saldo a ser Distribuído!!!")));
        // "Novo" has saved the first line and already opened the next one for insertion.
        EXPECT_EQ(item->Q_Objeto_Custo_Empenho.State(), data::dsInsert);
    });
    // The table was emptied above, so this one row is the line "Novo" saved. The insert it started
    // afterwards was cancelled by Adiciona.
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(ObjetoCustoItem, ServiceOrdersOfTheCategory) {
    // Fleet orders: the asset comes first; a closed order or one of another vehicle is cleared.
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1, "
        "TIPO_OS_APLICACAO_DIRETA = 'F' "
        "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28450");
    // A part keeps the "Frotas" box away, so the height checked below is the plain 276 plus the
    // service-order box.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    conexao->commit();
    AbreItem(28450);
    Adiciona([&](Dialogo& d) {
        EXPECT_TRUE(d.gbOrdemServicoFrotas->Visible());
        EXPECT_FALSE(d.gbManutencaoIndustrial->Visible());
        EXPECT_EQ(d.ClientHeight(), 276 + d.gbOrdemServicoFrotas->Height());
        // The order exists and is open, but without an asset the dialog cannot tell whose orders
        // to search, so it asks for the asset first.
        Digita(*d.DBEdit6, QStringLiteral("28460"));
        UserFocus(*d.DBEdit5);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("É Necessário Infromar o Bem!")});
        dialogs.ClearCalls();
        // The lookup button asks for the asset in the same way as the typed number.
        ui::Control::Guarded([&] { d.b_OrdemServicoFrotasClick(); });
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("É Necessário Infromar o Bem!")});
        // The number is removed before the asset is entered, so that the steps below start from an
        // empty order.
        Digita(*d.DBEdit6, QString());
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        Digita(*d.DBEdit4, QStringLiteral("CAM-01"));
        dialogs.ClearCalls();
        // Order 28461 is for the right vehicle but has DATA_ENCERRAMENTO set, so it counts as not
        // found, and the number is cleared along with the message.
        Digita(*d.DBEdit6, QStringLiteral("28461"));
        UserFocus(*d.DBEdit5);
        EXPECT_EQ(
            dialogs.Texts(),
            QStringList{QStringLiteral("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.")});
        EXPECT_TRUE(Linha("NUM_OS_FROTAS")->IsNull());
        dialogs.ClearCalls();
        Digita(*d.DBEdit6, QStringLiteral("28460"));
        UserFocus(*d.DBEdit5);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // For a fleet order the description is its opening date, 2024-03-02 shown as
        // day/month/year. An industrial order shows its text instead.
        EXPECT_EQ(Linha("DESC_ORDEM_SERVICO")->AsString(), QStringLiteral("02/03/2024"));
    });
    // Industrial maintenance: a new line takes the order the note's purchase request names and the item's
    // converted quantity.
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_OS_APLICACAO_DIRETA = 'M' WHERE "
        "SEQUENCIAL_CATEGORIA_NOTA_ENT = 28450");
    // These three rows build the path from note to order: note 28450 has a delivery of purchase
    // order 2024/28450, that order names process 28450 of 2024, and the request of the same
    // process carries service order 28470. With one of them gone, there would be no order to
    // propose.
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
        "NUMERO_PROCESSO, "
        "ANO_PROCESSO) VALUES (2024, 28450, 1, 28450, 2024)");
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
        "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (28450, 28450, 2024, 28450)");
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, NUMERO_PROCESSO, ANO_PROCESSO, "
        "SEQUENCIAL_ORDEM_SERVICO) VALUES (28450, 28450, 2024, 28470)");
    conexao->commit();
    AbreItem(28450);
    dialogs.ClearCalls();
    Adiciona([&](Dialogo& d) {
        EXPECT_TRUE(d.gbManutencaoIndustrial->Visible());
        Renderiza(d, QStringLiteral("nota_entrada_item_objeto_custo_manutencao.png"));
        // Read before anything is typed, so these values come from the opening of the new line.
        // The 20 is the item's QUANTIDADE_CONVERSAO.
        EXPECT_EQ(Linha("NUM_OS_MANUTENCAO_INDUSTRIAL")->AsInteger(), 28470);
        EXPECT_DOUBLE_EQ(Linha("QUANTIDADE_OS_MANUTENCAO")->AsFloat(), 20);
        EXPECT_EQ(Linha("DESC_ORDEM_SERVICO")->AsString(), QStringLiteral("TROCA DE ROLAMENTOS DA PRENSA"));
        // An unknown order is cleared without a word.
        Digita(*d.DBEditNROS, QStringLiteral("99"));
        UserFocus(*d.DBEditQTOS);
        EXPECT_TRUE(Linha("NUM_OS_MANUTENCAO_INDUSTRIAL")->IsNull());
        EXPECT_TRUE(Linha("DESC_ORDEM_SERVICO")->IsNull());
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // The rest of the line is made complete, and the value keeps its proposal, so the order
        // cleared above is the one thing missing when the post refuses.
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        Digita(*d.DBEdit4, QStringLiteral("CAM-01"));
        UserFocus(*d.DBEdit3);
        UserClick(*d.B_Grava);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Atenção! A categoria exige que seja informada a ordem de "
                                             "serviço na distribuição financeira do item!")});
    });
    // The first dialog was never saved and the second was refused, so the seeded line is still
    // alone.
    EXPECT_EQ(Linhas(), 1);
}

// Three sources decide, in this order: PERMITE_TODAS_CONTAS_CONSUMO = 1 admits every active
// commitment, otherwise the group's CODIGO_EMPENHO is the only one, and without that the rows in
// GRUPO_OBJETO_EMPENHO count. So 3110 is refused while the group names 3120 with the flag at 0,
// and accepted with the same 3120 once the flag is 1.
TEST_F(ObjetoCustoItem, DirectApplicationTakesTheCommitmentsOfTheMaterialsGroup) {
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1");
    struct Caso {
        const char* grupo;
        // Optional second statement that lists a commitment for the family and group; nullptr
        // means the case has no list.
        const char* listados;
        QString codigo;
        bool aceito;
    } casos[] = {
        // The group's own commitment only.
        {"INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, "
         "PERMITE_TODAS_CONTAS_CONSUMO) "
         "VALUES (20, 1, 3120, 0)",
         nullptr, QStringLiteral("3110"), false},
        {"INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, "
         "PERMITE_TODAS_CONTAS_CONSUMO) "
         "VALUES (20, 1, 3120, 0)",
         nullptr, QStringLiteral("3120"), true},
        // Without one, the commitments listed for the family and group.
        {"INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, PERMITE_TODAS_CONTAS_CONSUMO) VALUES "
         "(20, 1, 0)",
         "INSERT INTO VELDA_MAT.GRUPO_OBJETO_EMPENHO VALUES (20, 1, 3110)", QStringLiteral("3110"), true},
        {"INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, PERMITE_TODAS_CONTAS_CONSUMO) VALUES "
         "(20, 1, 0)",
         "INSERT INTO VELDA_MAT.GRUPO_OBJETO_EMPENHO VALUES (20, 1, 3110)", QStringLiteral("3120"), false},
        // Every active commitment; the typed code is not held to an expense group.
        {"INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, "
         "PERMITE_TODAS_CONTAS_CONSUMO) "
         "VALUES (20, 1, 3120, 1)",
         nullptr, QStringLiteral("3110"), true},
        {"INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, "
         "PERMITE_TODAS_CONTAS_CONSUMO) "
         "VALUES (20, 1, 3120, 1)",
         nullptr, QStringLiteral("4100"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.grupo) + " " + c.codigo.toStdString());
        // Each case inserts the same family 20 and group 1 again, so the rows of the previous case
        // must go first or they would decide along with the new ones.
        Sql("DELETE FROM VELDA_MAT.GRUPO");
        Sql("DELETE FROM VELDA_MAT.GRUPO_OBJETO_EMPENHO");
        Sql(QString::fromUtf8(c.grupo));
        if (c.listados) Sql(QString::fromUtf8(c.listados));
        AbreItem(28450);
        dialogs.ClearCalls();
        Adiciona([&](Dialogo& d) {
            // The item screen's check box has to reflect APLICACAO_DIRETA, as set on the item
            // above.
            EXPECT_TRUE(item->cbTipoAplicacao->Checked());
            Digita(*d.DBEdit2, c.codigo);
            UserFocus(*d.DBEdit3);
            // The chart is the unified one here, yet the refusal uses the text for direct
            // application.
            EXPECT_EQ(dialogs.Texts(), c.aceito ? QStringList() : QStringList{kEmpenhoDireta});
        });
    }
}

// The account is now linked to 28451 and 28452, while the user holds 28451 and 28453. Only 28451
// is in both sets, and it is the one code accepted and the one row the lookup offers.
TEST_F(ObjetoCustoItem, AnAccountWithSeveralCostObjectsTakesOnlyTheUsersLinkedOnes) {
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (28450, 28452)");
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    AbreItem(28450);
    struct Caso {
        QString objeto;
        bool aceito;
    } casos[] = {
        {QStringLiteral("28452"), false},  // linked, not the user's
        {QStringLiteral("28453"), false},  // the user's, not linked
        {QStringLiteral("28451"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.objeto.toStdString());
        dialogs.ClearCalls();
        Adiciona([&](Dialogo& d) {
            Digita(*d.DBEdit2, QStringLiteral("3110"));
            // Moving to the cost object runs the commitment's exit. With two linked cost objects
            // there is none to fix, so the field and its button stay usable.
            UserFocus(*d.DBEdit1);
            EXPECT_FALSE(d.DBEdit1->ReadOnly());
            EXPECT_TRUE(d.b_objeto_custo->Enabled());
            Digita(*d.DBEdit1, c.objeto);
            UserFocus(*d.DBEdit3);
            EXPECT_EQ(dialogs.Texts(), c.aceito ? QStringList() : QStringList{kObjetoRecusado});
            if (c.aceito) {
                EXPECT_EQ(Linha("DESCRICAO_OBJETO_CUSTO")->AsString(), QStringLiteral("FROTA PESADA"));
            }
        });
    }
    // The lookup offers the same: the user's cost objects linked to the account.
    Adiciona([&](Dialogo& d) {
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        UserFocus(*d.DBEdit3);
        QStringList oferecidos;
        // The lookup opens on top of the dialog, so its handler is registered from within the
        // dialog's steps and before the button is clicked.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            // Walks the whole result. Column 1 is the code and column 0 the description.
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos << p.Query->Fields(1)->AsString();
            // Cancelling closes the lookup without choosing, as the list is only read here.
            UserClick(*p.B_Cancela);
            return int(ui::mrNone);
        });
        UserClick(*d.b_objeto_custo);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("28451")});
    });
}

// Both restrictions narrow the accounts below what the unified chart alone would allow: 3110 is a
// valid expense account and is refused only because the related note's cost line, or the group's
// expense account 28451, points to 3120. The items are not direct applications, so the unified
// text is expected.
TEST_F(ObjetoCustoItem, TheReferenceKindBoundsTheUnifiedAccounts) {
    struct Caso {
        const char* nome;
        // Statements that set up the case. An empty list keeps the rows of the case before it, so
        // the order of the cases matters: each second case reuses the setup of the first.
        std::vector<const char*> linhas;
        QString codigo;
        bool aceito;
    } casos[] = {
        // Related notes: only the accounts of their cost lines.
        {"relacionada",
         {"INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
          "SEQUENCIAL_NOTA_ENTRADA, TIPO, "
          "NOTA_ENTRADA_RELACIONADA) VALUES (28450, 28450, 'E', 28460)",
          "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
          "CODIGO_EMPENHO, "
          "CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (28450, 28460, 3120, 28451, 10, 'M')"},
         QStringLiteral("3110"),
         false},
        {"relacionada", {}, QStringLiteral("3120"), true},
        // Item groups: only the expense account of the material's group for the note's company.
        {"grupo",
         {"INSERT INTO VELDA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, "
          "CONTA_DESPESA_ESTOQUE) VALUES (1, 20, 1, 28451)"},
         QStringLiteral("3110"),
         false},
        {"grupo", {}, QStringLiteral("3120"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.codigo.toStdString());
        if (!c.linhas.empty()) {
            // Removes the related note before another kind is set up. Otherwise the item-group
            // cases would still be bounded by the accounts of that note's cost lines.
            Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS");
            Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO");
            for (const char* l : c.linhas) Sql(QString::fromUtf8(l));
        }
        AbreItem(28450);
        dialogs.ClearCalls();
        Adiciona([&](Dialogo& d) {
            Digita(*d.DBEdit2, c.codigo);
            UserFocus(*d.DBEdit3);
            EXPECT_EQ(dialogs.Texts(), c.aceito ? QStringList() : QStringList{kEmpenhoUnificado});
        });
    }
}

// The seed rows are used unchanged, so the item opened by SetUp serves and AbreItem is not called
// again.
TEST_F(ObjetoCustoItem, TheUnifiedLookupOffersTheExpenseAccountsOfTheCompany) {
    Adiciona([&](Dialogo& d) {
        QStringList oferecidos;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            // Collects code and description of each row, which fixes the order of the list as well
            // as its content.
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos << p.Query->Fields(1)->AsString() + QLatin1Char('|') +
                                  p.Query->Fields(0)->AsString();
            // The lookup's column carries its heading as field name, so the row is located by
            // "Conta Contábil". B_OK then takes the row the query stands on.
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Conta Contábil"), 3110));
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        UserClick(*d.b_empenho);
        // The revenue account is left out.
        EXPECT_EQ(oferecidos,
                  (QStringList{QStringLiteral("3110|COMBUSTIVEIS"), QStringLiteral("3120|TAXAS")}));
        // Choosing from the lookup has the same effect as typing the code: the description is
        // filled and the account's single cost object is written.
        EXPECT_EQ(Linha("CODIGO_EMPENHO")->AsInteger(), 3110);
        EXPECT_EQ(Linha("DESCRICAO_EMPENHO")->AsString(), QStringLiteral("COMBUSTIVEIS"));
        EXPECT_EQ(Linha("CODIGO_OBJETO_CUSTO")->AsInteger(), 28451);
    });
}

TEST_F(ObjetoCustoItem, ACostObjectHeldByAWrittenOffAssetIsRefusedAtThePost) {
    // The separate chart keeps the cost object editable. On the unified one, account 3110 would
    // lock it to 28451 and the other code could not be typed.
    Sql("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 0");
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET CODIGO_MATERIAL = 28451");
    AbreItem(28450);
    Adiciona([&](Dialogo& d) {
        Digita(*d.DBEdit2, QStringLiteral("3110"));
        // The truck is active and fills in 28451, so the asset itself gives the post nothing to
        // object to.
        Digita(*d.DBEdit4, QStringLiteral("CAM-01"));
        // The written-off press's cost object, typed over the truck's.
        Digita(*d.DBEdit1, QStringLiteral("28453"));
        UserFocus(*d.DBEdit3);
        // 28453 passes its exit check because it is the user's and is linked to 3110 for company
        // 1. That a written-off press holds it comes out only at the post.
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        UserClick(*d.B_Grava);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está "
                                             "vinculado a um Bem que já foi baixado. Por favor verifique.")});
    });
    // The refused line was cancelled, so the seeded one is still the only row.
    EXPECT_EQ(Linhas(), 1);
}

}  // namespace
