// The incoming-invoice detail screen's tab "Histórico do Bem": notes about the assets the note's item cost
// lines name, added, changed and deleted through the equipment history dialog.

#include <QDateTime>
#include <QDir>
#include <functional>
#include <memory>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using Historico = TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;

// The two texts differ only in "lançamento" and "lançamentos". Tests compare them whole, so the
// wording tells which check spoke: this one comes from leaving the asset field, the next one from
// posting the record.
const QString kInvalidoSaida =
    QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !");
const QString kInvalidoGravacao =
    QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !");

// Replaces the whole content of a field the way a user would: focus, select all, erase, then type.
// An empty texto therefore leaves the field blank, which is how the empty-asset case is produced.
void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

// Each test starts from one open note and two assets, of which only CAM-01 is charged by the
// note's cost line. The helpers nest: NaAba opens the note's detail screen and runs steps on the
// tab, and inside those steps NoDialogo prepares what happens when a button opens the history
// dialog.
class HistoricoBem : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The server clock is pinned six days after the note's date, so nothing read from it
        // varies with the day the tests run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // Rows go in with the referenced ones first: company, category and supplier before the
        // note, then assets before the cost line. Asset 28491 (CAM-02) belongs to the same company
        // but has no cost line, so it separates "exists" from "charged by this note".
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (28490, '01', 0)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, LIVRO_FISCAL, "
                 "INFORMAR_EQUIPAMENTO_ITEM) VALUES (28490, 'MANUTENCAO FROTA', 1, 28490, 'S', 0, 1, 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28490, "
                 "'AUTO PECAS RIBEIRO LTDA', 1, '44555666000343')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, "
                 "SITUACAO) "
                 "VALUES (28490, 28490, 'AUTO PECAS RIBEIRO LTDA', '44555666000343', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                 "SERIE, "
                 "ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
                 "SEQUENCIAL_CATEGORIA_NOTA_ENT, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS, "
                 "VALOR_SERVICO, "
                 "VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) VALUES (28490, 1, 28490, '1', 'NF', DATE "
                 "'2024-03-05', DATE '2024-03-05', 28490, 'A', 'M', 1, 28490, 300, 0, 0, 0, 300, 0, 28490)",
                 "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA) VALUES (28490, "
                 "'CAM-01', 'CAMINHAO VOLVO FH', 1)",
                 "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA) VALUES (28491, "
                 "'CAM-02', 'CAMINHAO SCANIA R450', 1)",
                 // Only the Volvo received the note's parts.
                 "INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                 "CODIGO_MATERIAL, "
                 "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, VALOR, ID_BEM) VALUES (28490, 28490, 1, "
                 "28490, 300, "
                 "28490)",
             })
            Sql(QString::fromUtf8(s));
        // The parameter row is added only when company 1 has none, so a row already there is not
        // duplicated.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"))
                .toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        // Seed data is committed and the session state set before the first form is built, as the
        // forms work on this same connection.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The unique_ptr owns the form and the global only borrows it. Both lookup forms are in
        // place before the register opens.
        pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa5.get();
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        AbreRegistroTodasSituacoes(registro);
    }
    // Undoes SetUp in reverse: the register goes first, while the lookup forms and the connection
    // still exist. Each global is cleared so that it doesn't keep pointing at a destroyed form,
    // and the base class closes down last.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa5.reset();
        F_PesquisaGlobal = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // Opens the note for change on the tab "Histórico do Bem" and runs the steps there.
    void NaAba(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passos) {
        // A failed ASSERT here returns from NaAba only. The steps then never run, and the calling
        // test carries on with its later checks.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 28490));
        // The handler must be registered before the click below, which is what opens the form.
        // Capturing passos by reference works because the form is run within that click, before
        // NaAba returns.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_TRUE(d.TabSheetEquipamento->TabVisible());
            EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetEquipamento));
            passos(d);
            // When the steps have already closed the form, its own result stands. Otherwise a
            // pending edit of the note is cancelled and the form is left with mrCancel, so
            // whatever a test later finds in the history table was not written by saving the note.
            if (!f.Visible()) return int(ui::mrNone);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // The dialog shown by a button of the tab, with the clerk's steps; closed unsaved when they leave it
    // open.
    void NoDialogo(const std::function<void(Historico&)>& passos) {
        // This only registers the handler and returns, so it has to be called before the click
        // that opens the dialog. The steps run later, which is why passos is captured by copy: the
        // std::function passed in is usually a temporary that is gone by then.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo"),
                        [&, passos](ui::Form& f) {
                            auto& h = static_cast<Historico&>(f);
                            passos(h);
                            if (!f.Visible()) return int(ui::mrNone);
                            // Cancel drops the row being edited, then CancelUpdates discards
                            // changes still held in the dataset. After both, an abandoned dialog
                            // leaves the history table as it was.
                            if (F_Nota_Entrada_Detalhe_Novo->Q_HistoricoEquip.State() != data::dsBrowse)
                                F_Nota_Entrada_Detalhe_Novo->Q_HistoricoEquip.Cancel();
                            F_Nota_Entrada_Detalhe_Novo->Q_HistoricoEquip.CancelUpdates();
                            return int(ui::mrCancel);
                        });
    }
    // Does nothing unless CORVANA_TEST_OUTPUT names a folder, so the layout check is skipped as
    // well in a run without it. The folder is created when needed.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // Gives the type of the first recorded dialog with exactly this text. If none was shown the
    // result is mtCustom, which makes a comparison with mtInformation fail.
    ui::TMsgDlgType Tipo(const QString& texto) {
        for (const ui::DialogCall& c : dialogs.Calls())
            if (c.text == texto) return c.type;
        return ui::mtCustom;
    }
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(HistoricoBem, OnlyAnApportionedAssetTakesANoteOfAtMost512Characters) {
    // The sentence has 59 characters with its trailing space, so eleven copies make 649, which is
    // 137 over the 512 that are kept.
    const QString longa =
        QStringLiteral("Troca do kit de embreagem e revisao dos freios dianteiros. ").repeated(11);
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NoDialogo([&](Historico& h) {
            // An empty asset cannot be left, nor one the note's items did not charge.
            for (const QString& codigo : {QString(), QStringLiteral("CAM-02"), QStringLiteral("CAM-99")}) {
                // Names the code being tried in any failure message, since the three rounds share
                // the same checks.
                SCOPED_TRACE(codigo.toStdString());
                // Clearing the record first lets the comparison below prove that this round showed
                // exactly one message.
                dialogs.ClearCalls();
                Digita(*h.DBEdit4, codigo);
                // Moving the focus to the memo is what triggers the asset check. A refusal shows
                // up as the active control still being DBEdit4.
                UserFocus(*h.DBMemo1);
                EXPECT_EQ(dialogs.Texts(), QStringList{kInvalidoSaida});
                EXPECT_EQ(Tipo(kInvalidoSaida), ui::mtInformation);
                EXPECT_EQ(h.ActiveControl(), h.DBEdit4);
            }
            dialogs.ClearCalls();
            Digita(*h.DBEdit4, QStringLiteral("CAM-01"));
            UserFocus(*h.DBMemo1);
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            EXPECT_EQ(h.DBText1->Caption(), QStringLiteral("CAMINHAO VOLVO FH"));
            UserType(*h.DBMemo1, longa);
            Renderiza(h, QStringLiteral("nota_entrada_historico_equipamento.png"));
            UserClick(*h.B_Grava);
        });
        // The dialog steps prepared above run inside this click. Had the save been refused, the
        // dialog would still be visible, its row would be cancelled and the count below would be
        // 0.
        UserClick(*d.b_AdicionaHistorico);
        EXPECT_EQ(d.Q_HistoricoEquip.RecordCount(), 1);
        // Right after the save the grid shows 40 characters of the note, 50 once reloaded.
        EXPECT_EQ(d.Q_HistoricoEquip.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), longa.left(40));
        // Leaving the tab and coming back is what reloads the grid. The shown text then grows from
        // "...revisao dos " (40 characters, ending in a space) to "...revisao dos freios dia"
        // (50).
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetItens));
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetEquipamento));
        EXPECT_EQ(d.Q_HistoricoEquip.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), longa.left(50));
        EXPECT_EQ(d.Q_HistoricoEquip.FieldByName(QStringLiteral("CODIGO_BEM"))->AsString(),
                  QStringLiteral("CAM-01"));
        Renderiza(d, QStringLiteral("nota_entrada_historico_bem.png"));
    });
    // The detail screen has been cancelled by now, yet the row is in the table: the dialog's save
    // stores it by itself, with the asset chosen and the note it belongs to.
    EXPECT_EQ(
        Valor("SELECT ID_BEM || '|' || SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO")
            .toString(),
        QStringLiteral("28490|28490"));
    EXPECT_EQ(Valor("SELECT OBSERVACOES FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO").toString(),
              longa.left(512));
}

TEST_F(HistoricoBem, TheLookupOffersTheApportionedAssetsOnly) {
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NoDialogo([&](Historico& h) {
            QStringList oferecidos;
            // Registered from within the history dialog's steps, because the lookup opens on top
            // of it when b_equipamento is clicked.
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal&>(f);
                // Walks every row offered and joins column 0, the asset code, with column 2, its
                // id. CAM-02 appearing here would break the exact comparison below.
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    oferecidos << p.Query->Fields(0)->AsString() + QLatin1Char('|') +
                                      p.Query->Fields(2)->AsString();
                // The loop leaves the cursor past the last row, so it goes back to the first
                // before OK takes the current one.
                p.Query->First();
                UserClick(*p.B_OK);
                return int(ui::mrNone);
            });
            UserClick(*h.b_equipamento);
            EXPECT_EQ(oferecidos, QStringList{QStringLiteral("CAM-01|28490")});
            // The choice has filled both the id and the description in the record being edited,
            // which is not saved yet.
            EXPECT_EQ(d.Q_HistoricoEquip.FieldByName(QStringLiteral("ID_BEM"))->AsInteger(), 28490);
            EXPECT_EQ(d.Q_HistoricoEquip.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                      QStringLiteral("CAMINHAO VOLVO FH"));
        });
        UserClick(*d.b_AdicionaHistorico);
    });
    // The steps never click B_Grava, so NoDialogo cancels the new row and picking an asset alone
    // stores nothing.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO").toInt(), 0);
}

TEST_F(HistoricoBem, AnAssetNoLongerApportionedRefusesTheSaveAndDeleteAsksFirst) {
    Sql("INSERT INTO VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, "
        "SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) VALUES (28490, 28490, 28490, 'Pneus trocados')");
    // A note whose asset is gone is not listed.
    Sql("INSERT INTO VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, "
        "SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) VALUES (28491, 28499, 28490, 'Bem apagado')");
    // The seed has a single cost line, so no filter is needed. Clearing its asset leaves the
    // existing history row pointing at CAM-01, which the note no longer charges.
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ID_BEM = NULL");
    conexao->commit();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Of the two history rows only 28490 is listed: row 28491 refers to asset 28499, which has
        // no record among the seeded assets.
        ASSERT_EQ(d.Q_HistoricoEquip.RecordCount(), 1);
        NoDialogo([&](Historico& h) {
            // The dialog opens on the asset field, whose check runs first when the save is asked for.
            EXPECT_EQ(h.ActiveControl(), h.DBEdit4);
            dialogs.ClearCalls();
            // The click takes the focus away from DBEdit4, so the refusal carries the field's text
            // and not the one from posting, and the dialog stays open.
            UserClick(*h.B_Grava);
            EXPECT_EQ(dialogs.Texts(), QStringList{kInvalidoSaida});
            EXPECT_TRUE(h.Visible());
            EXPECT_EQ(h.ActiveControl(), h.DBEdit4);
            // Without the asset field's check the post refuses it all the same.
            dialogs.ClearCalls();
            // Posting directly on the dataset bypasses the field. Guarded lets the refusal surface
            // as a dialog message, so the steps can go on to examine it. The record stays in edit
            // state, and NoDialogo cancels it afterwards.
            ui::Control::Guarded([&] { d.Q_HistoricoEquip.Post(); });
            EXPECT_EQ(dialogs.Texts(), QStringList{kInvalidoGravacao});
            EXPECT_EQ(Tipo(kInvalidoGravacao), ui::mtInformation);
            EXPECT_EQ(d.Q_HistoricoEquip.State(), data::dsEdit);
        });
        // Double-clicking the grid opens the selected note for change and so runs the steps above.
        // The stored text must come out unchanged.
        UserDblClick(*d.grd_HistoricoEquip);
        EXPECT_EQ(Valor("SELECT OBSERVACOES FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE "
                        "ID_HISTORICO_NOTA_EQUIPAMENTO = 28490")
                      .toString(),
                  QStringLiteral("Pneus trocados"));
        // No keeps the note; Yes deletes it at once.
        dialogs.Answer(ui::mrNo);
        UserClick(*d.b_ExcluiHistorico);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO").toInt(), 2);
        dialogs.Answer(ui::mrYes);
        UserClick(*d.b_ExcluiHistorico);
        // One question per click, two in all. Only this text is counted because the record still
        // holds the message from the refused post.
        EXPECT_EQ(dialogs.Texts().count(QStringLiteral("Deseja excluir registro?")), 2);
    });
    // Filtered by id because row 28491, never listed on the tab, was not the one selected for
    // deletion.
    EXPECT_EQ(
        Valor(
            "SELECT COUNT(*) FROM VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = "
            "28490")
            .toInt(),
        0);
}

TEST_F(HistoricoBem, AClosedNoteLocksTheTab) {
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'F'");
    conexao->commit();
    // The register was opened during SetUp, when the note still had status 'A'. Without the
    // refresh the detail screen would open on the old status.
    registro->Q_Nota_Entrada.Refresh();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // With status 'F' the tab can still be opened, as NaAba checks, but notes can be neither
        // added nor deleted.
        EXPECT_FALSE(d.b_AdicionaHistorico->Enabled());
        EXPECT_FALSE(d.b_ExcluiHistorico->Enabled());
    });
}

}  // namespace
