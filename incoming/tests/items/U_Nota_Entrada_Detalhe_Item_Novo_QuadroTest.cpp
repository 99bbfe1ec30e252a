// The item screen's frame on the demo notes: the lower tab storing a new item and proposing its lots, the
// close checks and their order, "&Grava" with the withholding check and a database that refuses the row,
// "&Novo", "Aplicação Direta", the automatic tax rules, AjustaForm.

#include <QCoreApplication>
#include <sqlite3.h>

#include <QDate>

#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

namespace {

class ItemEntradaQuadro : public ItemEntradaDemo {
  protected:
    // Leaves the screen by "&Sair", answering the question about unsaved data.
    static void Sai(TF_Nota_Entrada_Detalhe_Item_Novo& t, ScriptedDialogs& d, int resposta) {
        d.Answer(resposta);
        EXPECT_TRUE(UserClick(*t.B_Sair));
        t.CheckModalClose();
    }
};

TEST_F(ItemEntradaQuadro, ANewItemIsStoredByTheLotTabAndGetsItsProposedLot) {
    const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28820")).toInt();
    QVariant chave;
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            // A new item opens without CIAP parcels.
            EXPECT_EQ(Campo(t, "NUMERO_PARCELA_CIAP_BEM")->AsInteger(), 0);
            chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->Value();
            Campo(t, "CODIGO_MATERIAL")->SetAsInteger(28820);
            Campo(t, "UTILIZA_LOTE_VALIDADE")->SetAsString(QStringLiteral("S"));
            Campo(t, "CODIGO_ALMOXARIFADO")->SetAsInteger(9750);
            Campo(t, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(1102);
            Campo(t, "QUANTIDADE_CONVERSAO")->SetAsFloat(10);
            Campo(t, "QUANTIDADE_UND")->SetAsFloat(10);
            // The lot tab of a lot material, as the material's entry shows it; the clerk comes to it from the
            // import tab.
            t.tsLoteValidade->SetTabVisible(true);
            t.TS_Importacao->SetTabVisible(true);
            t.PageControl1->SetActivePage(t.TS_Importacao);
            EXPECT_TRUE(UserSelectTab(*t.PageControl1, *t.tsLoteValidade));
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
                            chave.toString())
                          .toInt(),
                      1);
            EXPECT_EQ(t.MainTable->State(), data::dsEdit);
            // The proposed lot: the material's first product, nothing in it yet.
            EXPECT_EQ(t.Q_LoteValidade.RecordCount(), 1);
            if (!t.Q_LoteValidade.IsEmpty()) {
                EXPECT_EQ(t.Q_LoteValidade.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsInteger(), 28820);
            }
            EXPECT_EQ(t.Q_LoteValidade.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 0.0);
            // The clerk fills the lot in, as its grid stores it.
            if (!t.Q_LoteValidade.IsEmpty()) {
                t.Q_LoteValidade.Edit();
                t.Q_LoteValidade.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(10);
                t.Q_LoteValidade.FieldByName(QStringLiteral("DATA_VALIDADE"))->SetValue(rtl::HojeNaMaquina().addDays(90));
                t.Q_LoteValidade.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))->SetAsString(QStringLiteral("L2820B"));
                t.Q_LoteValidade.Post();
                t.Q_LoteValidade.ApplyUpdates();
                Data_Base().CommitAtOnce({&t.Q_LoteValidade});
            }
            // A later change dropped with No.
            Campo(t, "DETALHES")->SetAsString(QStringLiteral("TROCAR DEPOIS"));
            Sai(t, dialogs, ui::mrNo);
            EXPECT_FALSE(t.Modal());
            return int(ui::mrCancel);
        });
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28820")).toInt(),
              antes + 1);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = ") + chave.toString())
                    .isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(QUANTIDADE) FROM VELDA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
                    chave.toString())
                  .toDouble(),
              10.0);
}

TEST_F(ItemEntradaQuadro, ANeverStoredNewItemLeftWithNoLeavesNoRowAndCancelStays) {
    const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA")).toInt();
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            Campo(t, "CODIGO_MATERIAL")->SetAsInteger(28821);
            Sai(t, dialogs, ui::mrCancel);
            EXPECT_TRUE(t.Modal());
            EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
            QVariant material = 1;
            t.MainTable->BeforeCancel = [&](data::Dataset& ds) {
                material = ds.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
            };
            Sai(t, dialogs, ui::mrNo);
            t.MainTable->BeforeCancel = nullptr;
            EXPECT_FALSE(t.Modal());
            EXPECT_TRUE(material.isNull()) << material.toString().toStdString();
            return int(ui::mrCancel);
        });
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA")).toInt(), antes);
}

TEST_F(ItemEntradaQuadro, WithholdingWithoutServiceTypeIsRefused) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28822, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            t.PageControl4->SetActivePage(t.tbPrevidencia);
            EXPECT_TRUE(UserClick(*t.chkPossuiContribuicao));
            Campo(t, "CODIGO_TIPO_IMPOSTO")->SetAsInteger(1);
            Campo(t, "CODIGO_TIPO_SERVICO")->SetAsInteger(0);
            dialogs.ClearCalls();
            Clica(*t.B_Grava);
            t.CheckModalClose();
            EXPECT_EQ(dialogs.Texts().last(),
                      QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da "
                                     "Nota de Entrada!"));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_TRUE(t.Modal());
            EXPECT_EQ(t.MainTable->State(), data::dsEdit);
            EXPECT_EQ(Campo(t, "PREV_POSSUI_CONTRIBUICAO")->AsInteger(), 1) << "what was typed stays";
            Sai(t, dialogs, ui::mrNo);
            return int(ui::mrCancel);
        });
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT NVL(PREV_POSSUI_CONTRIBUICAO, 0) FROM VELDA_MAT.ITEM_ENTRADA WHERE "
                                   "SEQUENCIAL_ITEM_ENTRADA = 28822"))
                  .toInt(),
              0);
}

TEST_F(ItemEntradaQuadro, TheLotTotalMustMatchTheStockQuantityUnlessTheNoteIsFinished) {
    const struct {
        double nota, item;
        bool recusa;
    } casos[] = {{28820, 28820, true}, {28822, 28824, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        NaNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, c.item, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                dialogs.ClearCalls();
                dialogs.Answer(ui::mrNo);
                EXPECT_TRUE(UserClick(*t.B_Sair));
                t.CheckModalClose();
                EXPECT_EQ(dialogs.Texts().contains(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!")),
                          c.recusa);
                EXPECT_EQ(t.Modal(), c.recusa);
                if (c.recusa) {
                    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                    EXPECT_EQ(t.MainTable->State(), data::dsEdit);
                    // Corrected to the lots' 8, the close goes on.
                    dialogs.DiscardAnswers();
                    Campo(t, "QUANTIDADE_UND")->SetAsFloat(8);
                    Sai(t, dialogs, ui::mrNo);
                    EXPECT_FALSE(t.Modal());
                }
                // A finished note is left without the question about unsaved data.
                dialogs.DiscardAnswers();
                return int(ui::mrCancel);
            });
        });
    }
}

TEST_F(ItemEntradaQuadro, LocationQuantitiesOtherThanThePurchaseAskAndGiveTheCostObjectsInOrder) {
    Sql(QStringLiteral("INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (28826, 'BARRACAO 1')"));
    Sql(QStringLiteral("INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (28827, 'BARRACAO 2')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, "
                       "QUANTIDADE) VALUES (28826, 28821, 28826, 2)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, "
                       "QUANTIDADE) VALUES (28827, 28821, 28827, 3)"));
    for (int b = 28826; b <= 28830; ++b)
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.BEM (ID_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (%1, 28821)").arg(b));
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28821, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            // The asset tab with its location by cost object, as an asset category shows them.
            t.TabSheet1->SetTabVisible(true);
            t.TabSheet9->SetTabVisible(true);
            t.qtde_objeto = 3;
            dialogs.Answer(ui::mrNo);
            UserClick(*t.B_Sair);
            t.CheckModalClose();
            EXPECT_EQ(dialogs.Texts().last(),
                      QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá "
                                     "ser igual a quantidade Compra do Item da Nota! Deseja continuar?"));
            EXPECT_TRUE(t.Modal());
            // Equal to the purchase quantity: no question, the assets take the locations' cost objects.
            t.qtde_objeto = 5;
            dialogs.ClearCalls();
            Sai(t, dialogs, ui::mrNo);
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
            EXPECT_FALSE(t.Modal());
            return int(ui::mrCancel);
        });
    });
    QStringList objetos;
    for (int b = 28826; b <= 28830; ++b)
        objetos << Valor(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM VELDA_FIS.BEM WHERE ID_BEM = %1").arg(b)).toString();
    EXPECT_EQ(objetos, (QStringList{"28826", "28826", "28827", "28827", "28827"}));
}

TEST_F(ItemEntradaQuadro, DirectApplication) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A product cannot be applied directly.
        AlteraItem(d, 28820, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            Clica(*t.cbTipoAplicacao);
            EXPECT_EQ(dialogs.Texts().last(),
                      QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um "
                                     "produto e Aplicação Direta somente é permitido para Material e Serviço. Por favor "
                                     "verifique."));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            EXPECT_FALSE(t.cbTipoAplicacao->Checked());
            Campo(t, "QUANTIDADE_UND")->SetAsFloat(8);  // as its lots, so that it closes
            Sai(t, dialogs, ui::mrNo);
            EXPECT_FALSE(t.Modal());
            return int(ui::mrCancel);
        });
        // The service with a distribution row: refused both ways.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
                           "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (28826, 28822, 9750, 28820, "
                           "28400, 40)"));
        for (int marcada : {1, 0}) {
            SCOPED_TRACE(marcada);
            Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = %1 WHERE SEQUENCIAL_ITEM_ENTRADA = 28822")
                    .arg(marcada));
            d.Q_Item_Entrada.Close();
            d.Q_Item_Entrada.Open();
            AlteraItem(d, 28822, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                dialogs.ClearCalls();
                Clica(*t.cbTipoAplicacao);
                EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Não é possível desabilitar esta opção, pois existe "
                                                                      "uma ou mais distribuições financeiras relacionadas !")});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                EXPECT_TRUE(t.cbTipoAplicacao->Checked());
                // The box follows the row back, and its click handler with it.
                ui::Application::Instance().Guard([&] { t.MainTable->Cancel(); });
                t.CheckModalClose();
                return int(ui::mrCancel);
            });
        }
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 28822"));
        d.Q_Item_Entrada.Close();
        d.Q_Item_Entrada.Open();
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 28826"));
        // A service stays applied directly once its code is left: here the item's material is goods bought
        // for direct application.
        Sql(QStringLiteral("UPDATE VELDA_MAT.MATERIAL SET TIPO_MATERIAL = 'M', APLICACAO_DIRETA = 0 WHERE CODIGO_MATERIAL = 28822"));
        // Without rows, in a category without cost objects: the tab goes and the details lock.
        AlteraItem(d, 28822, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            dialogs.ClearCalls();
            Clica(*t.cbTipoAplicacao);
            EXPECT_FALSE(t.cbTipoAplicacao->Checked());
            EXPECT_FALSE(t.TabSheet2->TabVisible());
            EXPECT_TRUE(t.DBMemo1->ReadOnly());
            Sai(t, dialogs, ui::mrNo);
            EXPECT_FALSE(t.Modal());
            return int(ui::mrCancel);
        });
    });
}

TEST_F(ItemEntradaQuadro, OnAClosedNoteSairDropsTheChangesWithoutAQuestion) {
    NaNota(28821, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28823, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            // As the show leaves a closed note: nothing to save.
            t.B_Grava->SetEnabled(false);
            t.B_Novo->SetEnabled(false);
            Campo(t, "DETALHES")->SetAsString(QStringLiteral("NAO VALE"));
            dialogs.ClearCalls();
            EXPECT_TRUE(UserClick(*t.B_Sair));
            t.CheckModalClose();
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(t.Modal());
            EXPECT_FALSE(t.MainTable->UpdatesPending());
            t.B_Grava->SetEnabled(true);
            t.B_Novo->SetEnabled(true);
            return int(ui::mrCancel);
        });
        EXPECT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28823));
        EXPECT_TRUE(d.Q_Item_Entrada.FieldByName(QStringLiteral("DETALHES"))->IsNull());
    });
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28823")).isNull());
}

TEST_F(ItemEntradaQuadro, TaxFieldSetsAndTheReturnReportLock) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28821, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            // Disabled, not cleared: the rules fill them; the credit boxes go too.
            t.DesabilitaTributacao();
            for (ui::Control* c : std::initializer_list<ui::Control*>{t.DBEdit18, t.b_cfop, t.DBEdit20, t.DBEdit5, t.DBEdit51,
                                                                      t.cbIcms, t.cbxDifAliquota})
                EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
            EXPECT_EQ(t.DBEdit18->Color(), ui::clBtnFace);
            EXPECT_EQ(Campo(t, "CODIGO_NATUREZA_OPERACAO")->AsInteger(), 1102);
            // Cleared and disabled; the credit boxes are left as they are.
            for (ui::Control* c : {static_cast<ui::Control*>(t.cbIcms), static_cast<ui::Control*>(t.DBEdit18)}) c->SetEnabled(true);
            t.LimpaTributacao();
            EXPECT_TRUE(Campo(t, "CODIGO_NATUREZA_OPERACAO")->IsNull());
            EXPECT_TRUE(Campo(t, "CODIGO_SITUACAO_TRIBUTARIA")->IsNull());
            EXPECT_FALSE(t.DBEdit18->Enabled());
            EXPECT_TRUE(t.cbIcms->Enabled());
            // The return-report lock: only for a category that asks for reports; without one the three
            // value entries are open.
            const struct {
                int pede;
                bool habilitado;
            } casos[] = {{0, false}, {1, true}};
            for (const auto& c : casos) {
                SCOPED_TRACE(c.pede);
                for (ui::Control* e : std::initializer_list<ui::Control*>{t.DBEdit13, t.DBEdit3, t.DBEdit14}) e->SetEnabled(false);
                d.solicita_boletim_ocorrencia = c.pede;
                d.ReabreBoletins();
                dialogs.ClearCalls();
                t.verificaBoletimNotaEntrada();
                EXPECT_TRUE(dialogs.Texts().isEmpty());
                for (ui::Control* e : std::initializer_list<ui::Control*>{t.DBEdit13, t.DBEdit3, t.DBEdit14})
                    EXPECT_EQ(e->Enabled(), c.habilitado) << e->Name().toStdString();
            }
            d.solicita_boletim_ocorrencia = 0;
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
}

TEST_F(ItemEntradaQuadro, NovoSavesTheItemAndShowsANewOneOpenForItsMaterial) {
    // The lots of item 28820 hold 8: with 8 in stock units the save passes, with 10 the header refuses it.
    const struct {
        double quantidade;
        bool grava;
    } casos[] = {{10, false}, {8, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28820, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                // As the header shows an item: its material locked, the lots of a lot material on view.
                EXPECT_TRUE(Campo(t, "CODIGO_MATERIAL")->ReadOnly());
                EXPECT_TRUE(t.tsLoteValidade->TabVisible());
                t.cbGerarCIAP->SetTag(1);
                Campo(t, "QUANTIDADE_UND")->SetAsFloat(c.quantidade);
                Campo(t, "DETALHES")->SetAsString(QStringLiteral("CAIXA TERMICA"));
                dialogs.ClearCalls();
                Clica(*t.B_Novo);
                EXPECT_TRUE(t.Modal());
                EXPECT_FALSE(t.bNovo);
                if (!c.grava) {
                    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!")});
                    // No new row: the item stays in edit with what was typed.
                    EXPECT_EQ(t.MainTable->State(), data::dsEdit);
                    EXPECT_EQ(Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), 28820);
                    EXPECT_EQ(Campo(t, "DETALHES")->AsString(), QStringLiteral("CAIXA TERMICA"));
                    Campo(t, "QUANTIDADE_UND")->SetAsFloat(8);
                    Sai(t, dialogs, ui::mrNo);
                    return int(ui::mrCancel);
                }
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
                // A new row, shown again: no material yet, so no lots; no CIAP parcels; the material code first.
                EXPECT_EQ(t.MainTable->State(), data::dsInsert);
                EXPECT_NE(Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), 28820);
                EXPECT_TRUE(Campo(t, "CODIGO_MATERIAL")->IsNull());
                EXPECT_TRUE(Campo(t, "DETALHES")->IsNull());
                EXPECT_EQ(Campo(t, "NUMERO_PARCELA_CIAP_BEM")->AsInteger(), 0);
                EXPECT_FALSE(t.tsLoteValidade->TabVisible());
                EXPECT_EQ(t.cbGerarCIAP->Tag(), 0);
                // What "&Novo" opens for the new item.
                EXPECT_FALSE(Campo(t, "CODIGO_MATERIAL")->ReadOnly());
                for (ui::Control* e : std::initializer_list<ui::Control*>{t.DBEdit11, t.b_almoxarifado, t.b_material})
                    EXPECT_TRUE(e->Enabled()) << e->Name().toStdString();
                Renderiza(t, QStringLiteral("item_entrada_novo.png"));
                // Left without typing a material: the new row goes, the saved item stays.
                Sai(t, dialogs, ui::mrNo);
                EXPECT_FALSE(t.Modal());
                return int(ui::mrCancel);
            });
        });
        EXPECT_EQ(Valor(QStringLiteral("SELECT QUANTIDADE_UND FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28820"))
                      .toDouble(),
                  c.grava ? 8.0 : 10.0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT NVL(DETALHES, '-') FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28820"))
                      .toString(),
                  c.grava ? QStringLiteral("CAIXA TERMICA") : QStringLiteral("-"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28820")).toInt(), 3);
    }
}

TEST_F(ItemEntradaQuadro, ARowTheDatabaseRefusesIsRolledBackAndStaysInEdit) {
    // The database refuses this item's row, as a constraint of the installation would.
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(conexao->handle(),
                           "CREATE TRIGGER TESTE_RECUSA_ITEM BEFORE UPDATE ON \"VELDA_MAT.ITEM_ENTRADA\" "
                           "WHEN NEW.SEQUENCIAL_ITEM_ENTRADA = 28821 BEGIN SELECT RAISE(ABORT, 'item bloqueado'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28821, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            Campo(t, "DETALHES")->SetAsString(QStringLiteral("LUVA G"));
            Campo(t, "QUANTIDADE_CONVERSAO")->SetAsFloat(6);
            Campo(t, "QUANTIDADE_UND")->SetAsFloat(6);
            Campo(t, "VALOR_MERCADORIA")->SetAsFloat(72);
            dialogs.ClearCalls();
            const int antes = ui::Application::Instance().HandledCount();
            Clica(*t.B_Grava);
            t.CheckModalClose();
            EXPECT_EQ(ui::Application::Instance().HandledCount(), antes + 1) << "the error itself reaches the clerk";
            EXPECT_TRUE(t.Modal());
            EXPECT_EQ(t.MainTable->State(), data::dsEdit);
            EXPECT_EQ(Campo(t, "DETALHES")->AsString(), QStringLiteral("LUVA G"));
            EXPECT_FALSE(Data_Base().InTransaction());
            EXPECT_TRUE(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28821"))
                            .isNull());
            // Once the database takes it again, the same row saves and the window closes.
            EXPECT_EQ(sqlite3_exec(conexao->handle(), "DROP TRIGGER TESTE_RECUSA_ITEM", nullptr, nullptr, &erro), SQLITE_OK);
            Clica(*t.B_Grava);
            t.CheckModalClose();
            EXPECT_FALSE(t.Modal());
            return int(ui::mrCancel);
        });
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28821")).toString(),
              QStringLiteral("LUVA G"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT QUANTIDADE_UND FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28821"))
                  .toDouble(),
              6.0);
}

TEST_F(ItemEntradaQuadro, AutomaticTaxRulesFromTheirStartDayOnOutsideReturns) {
    // Note 28820's entry day, and the rules' start around it.
    const QDate entrada =
        Valor(QStringLiteral("SELECT DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28820"))
            .toDateTime()
            .date();
    const struct {
        const char* caso;
        QVariant inicio;  // the configuration's start of the automatic rules
        int devolucao;    // the category's return switch
        bool automatico;
    } casos[] = {
        {"not configured", QVariant(), 0, false},
        {"started the day before", QDateTime(entrada.addDays(-1), QTime(0, 0)), 0, true},
        {"starts later on the entry day", QDateTime(entrada, QTime(15, 30)), 0, true},
        {"starts the day after", QDateTime(entrada.addDays(1), QTime(0, 0)), 0, false},
        {"return category", QDateTime(entrada.addDays(-1), QTime(0, 0)), 1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        {
            data::Query q(&Data_Base());
            q.SQL().SetText(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = :inicio"));
            q.ParamByName(QStringLiteral("inicio"))->SetValue(c.inicio);
            q.ExecSQL();
        }
        Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = %1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28820")
                .arg(c.devolucao));
        NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28821, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.vImpostoEntradaAutomatico, c.automatico);
                EXPECT_EQ(t.btnVisualizaRegrasImpostos->Visible(), c.automatico);
                if (c.automatico) {
                    EXPECT_EQ(t.vDataImpostoEntradaAutomatico.toDateTime(), c.inicio.toDateTime());
                    // The rules fill the taxes: their entries and the credit boxes are closed, nothing cleared.
                    for (ui::Control* e : std::initializer_list<ui::Control*>{t.DBEdit18, t.b_cfop, t.DBEdit20, t.DBEdit4,
                                                                              t.DBEdit38, t.DBEdit51, t.cbIcms, t.cbIpi})
                        EXPECT_FALSE(e->Enabled()) << e->Name().toStdString();
                    EXPECT_EQ(t.DBEdit18->Color(), ui::clBtnFace);
                    EXPECT_EQ(Campo(t, "CODIGO_NATUREZA_OPERACAO")->AsInteger(), 1102);
                    EXPECT_EQ(Campo(t, "CODIGO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("000"));
                } else {
                    EXPECT_TRUE(t.DBEdit18->Enabled());
                }
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        // Each case on a screen of its own (the next case shows how a screen used again behaves).
        if (F_Nota_Entrada_Detalhe_Item_Novo == item.get()) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item.reset();
    }
}

// The header keeps one item screen: an item shown under the rules and then one outside them (here the rules
// moved to start after the note) gets its tax entries back.
TEST_F(ItemEntradaQuadro, TaxEntriesTheRulesClosedOpenAgainForAnItemOutsideThem) {
    const QDate entrada =
        Valor(QStringLiteral("SELECT DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28820"))
            .toDateTime()
            .date();
    for (const QDate inicio : {entrada.addDays(-1), entrada.addDays(1)}) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = :inicio"));
        q.ParamByName(QStringLiteral("inicio"))->SetValue(QDateTime(inicio, QTime(0, 0)));
        q.ExecSQL();
        conexao->commit();
        const bool automatico = inicio < entrada;
        NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28821, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.vImpostoEntradaAutomatico, automatico);
                for (ui::Control* e : std::initializer_list<ui::Control*>{t.DBEdit18, t.b_cfop, t.DBEdit20, t.DBEdit4,
                                                                          t.DBEdit38, t.DBEdit51, t.cbIcms})
                    EXPECT_EQ(e->Enabled(), !automatico) << e->Name().toStdString();
                EXPECT_EQ(t.DBEdit18->Color() == ui::clBtnFace, automatico);
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
    }
}

TEST_F(ItemEntradaQuadro, AWindowMovedOffTheScreenComesBackOnIt) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28821, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            const int largura = ui::Screen().Width(), altura = ui::Screen().Height();
            // Each place the clerk drags the window to, and where it stays: a negative left or top becomes
            // 0, a right edge past the screen ends at the screen's edge, a bottom past it ends at its bottom.
            const struct {
                const char* caso;
                QPoint para;
                int esquerda, topo;
            } casos[] = {
                {"above and left of the screen", {-300, -40}, std::min(0, largura - t.Width()), 0},
                {"past the right edge", {largura - 100, 10}, largura - t.Width(), 10},
                {"past the bottom", {0, altura - 100}, std::min(0, largura - t.Width()), altura - t.Height()},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.caso);
                UserMoveWindow(t, c.para.x(), c.para.y());
                EXPECT_EQ(QPoint(t.Left(), t.Top()), QPoint(c.esquerda, c.topo));
                // Once put back the window stays there: a window wider than the screen does not go to 0 and
                // back with every move the platform reports afterwards.
                QCoreApplication::processEvents();
                EXPECT_EQ(QPoint(t.Left(), t.Top()), QPoint(c.esquerda, c.topo));
            }
            Sai(t, dialogs, ui::mrNo);
            return int(ui::mrCancel);
        });
    });
}

TEST_F(ItemEntradaQuadro, AjustaFormHeightsAndTheBottomMargin) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28821, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            const int tela = ui::Screen().Height();
            // No lower tab: the short window; its bottom 10 pixels above the screen's edge moves up to keep 30.
            for (ui::TabSheet* a : {t.TabSheet2, t.tsLoteValidade, t.TabSheet1, t.TS_Importacao}) a->SetTabVisible(false);
            t.AjustaForm();
            t.SetTop(tela - 515 - 10);
            t.AjustaForm();
            EXPECT_EQ(t.Height(), 515);
            EXPECT_EQ(tela - t.Top() - t.Height(), 30) << "the bottom keeps 30 pixels";
            // A lower tab shown (the lots of a lot material) asks for the tall window.
            t.tsLoteValidade->SetTabVisible(true);
            t.AjustaForm();
            EXPECT_EQ(t.Height(), 742);
            if (tela >= 742 + 30) {
                EXPECT_EQ(tela - t.Top() - t.Height(), 30) << "the bottom keeps 30 pixels";
            } else {
                // A screen lower than the tall window and its margin (the test's): AjustaForm's top above the
                // screen is a window move, whose rule brings the top to 0 and then the bottom to the screen's edge.
                EXPECT_EQ(t.Top(), tela - 742);
            }
            Sai(t, dialogs, ui::mrNo);
            return int(ui::mrCancel);
        });
    });
}

}  // namespace
