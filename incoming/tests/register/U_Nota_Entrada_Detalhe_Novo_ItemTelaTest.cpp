// The item grid of the incoming detail with the real item screen: "Modifica" opens it on the row, and the
// item save's checks that point at the item screen's entries (lots, ST, intermediary).

#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

class ItemGravacaoTela : public ItemEntradaDemo {
  protected:
    static data::Field* Campo(TF_Nota_Entrada_Detalhe_Novo& d, const char* nome) {
        return d.Q_Item_Entrada.FieldByName(QLatin1String(nome));
    }
    // Posts the header's current item as the item screen's save does; a refusal ends after its message.
    static bool Grava(TF_Nota_Entrada_Detalhe_Novo& d) {
        bool gravou = false;
        ui::Application::Instance().Guard([&] {
            d.Q_Item_Entrada.Post();
            gravou = true;
        });
        return gravou;
    }
};

TEST_F(ItemGravacaoTela, ModificaOpensTheItemScreenOnTheRowWithTheMaterialLocked) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28821));
        bool aberta = false;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            aberta = true;
            EXPECT_EQ(t.MainTable, &d.Q_Item_Entrada);
            EXPECT_EQ(d.Q_Item_Entrada.State(), data::dsEdit);
            EXPECT_EQ(Campo(d, "SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), 28821);
            EXPECT_TRUE(Campo(d, "CODIGO_MATERIAL")->ReadOnly());
            EXPECT_FALSE(t.b_material->Enabled());
            // An item being altered keeps its warehouse when the category asks for no return report.
            EXPECT_FALSE(t.DBEdit11->Enabled());
            EXPECT_FALSE(t.b_almoxarifado->Enabled());
            // Left without changes.
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        dialogs.ClearCalls();
        EXPECT_TRUE(UserClick(*d.b_modifica_item));
        EXPECT_TRUE(aberta) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        // Back on the list, reopened and in browse.
        EXPECT_EQ(d.Q_Item_Entrada.State(), data::dsBrowse);
    });
}

TEST_F(ItemGravacaoTela, TheItemSaveRefusesALotTotalOtherThanTheStockQuantity) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28820));
        d.Q_Item_Entrada.Edit();
        // Its lots hold 8; the stock quantity says 10.
        Campo(d, "QUANTIDADE_UND")->SetAsFloat(10);
        dialogs.ClearCalls();
        EXPECT_FALSE(Grava(d));
        EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!")))
            << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.Q_Item_Entrada.State(), data::dsEdit);
        d.Q_Item_Entrada.Cancel();
    });
}

TEST_F(ItemGravacaoTela, AnIntermediaryImportWithoutTheIntermediaryIsRefusedOnItsEntry) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        try {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28821));
        d.Q_Item_Entrada.Edit();
        // "Importação por conta e ordem" chosen on the item screen, no intermediary typed.
        item->DS_Item.SetDataSet(&d.Q_Item_Entrada);
        Campo(d, "IMPORT_TIPO_INTERMEDIADOR")->SetAsInteger(2);
        Campo(d, "IMPORT_ID_ENTIDADE_INTER")->Clear();
        ASSERT_EQ(item->rgTipoIntermediador->ItemIndex(), 1);
        dialogs.ClearCalls();
        EXPECT_FALSE(Grava(d));
        EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Campo Intermediador não informado.(Aba Importação / "
                                                            "Intermediador) \rPor favor, verifique!")))
            << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.Q_Item_Entrada.State(), data::dsEdit);
        d.Q_Item_Entrada.Cancel();
        } catch (const std::exception& e) { ADD_FAILURE() << e.what(); }
    });
}

TEST_F(ItemGravacaoTela, AnStSituationWithoutItsBaseShowsTheStPageOnItsEntry) {
    NaNota(28820, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28821));
        d.Q_Item_Entrada.Edit();
        Campo(d, "CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("010"));
        Campo(d, "BASE_CALCULO_ICMS_ST")->SetAsFloat(0);
        item->PageControl4->SetActivePage(item->tsICMS);
        dialogs.ClearCalls();
        EXPECT_FALSE(Grava(d));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Informe Base Calculo ICMS ST "));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(item->PageControl4->ActivePage(), item->tsICMSST);
        EXPECT_EQ(d.Q_Item_Entrada.State(), data::dsEdit);
        d.Q_Item_Entrada.Cancel();
    });
}

}  // namespace

namespace {

// A new item of the grid takes the CFOP and ICMS CST of the note's item saved last, and the
// CFOP goes through its exit as if typed; on a note without saved items both stay empty.
TEST_F(ItemGravacaoTela, ANewItemTakesTheCfopAndCstOfTheItemSavedLast) {
    {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28823"));
        q.ExecSQL();
        conexao->commit();
    }
    const struct {
        double nota;
        QVariant cfop, cst, descricao;
    } casos[] = {
        {28820, 1933, QStringLiteral("090"), QStringLiteral("Aquisicao de servico tributado pelo ISSQN")},
        {28823, QVariant(), QVariant(), QVariant()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        NaNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            bool aberta = false;
            dialogs.ClearCalls();
            NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                aberta = true;
                EXPECT_EQ(d.Q_Item_Entrada.State(), data::dsInsert);
                const auto valor = [&](const char* nome) {
                    const data::Field* campo = Campo(d, nome);
                    return campo->IsNull() ? QVariant() : QVariant(campo->AsString());
                };
                EXPECT_EQ(valor("CODIGO_NATUREZA_OPERACAO"), c.cfop.isValid() ? QVariant(c.cfop.toString()) : QVariant());
                EXPECT_EQ(valor("CODIGO_SITUACAO_TRIBUTARIA"), c.cst);
                // The exit names the CFOP.
                EXPECT_EQ(valor("DESCRICAO_NATUREZA_OPERACAO"), c.descricao);
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
                // Left with No: the new row goes.
                dialogs.Answer(ui::mrNo);
                EXPECT_TRUE(UserClick(*t.B_Sair));
                t.CheckModalClose();
                EXPECT_FALSE(t.Modal());
                return int(ui::mrCancel);
            });
            EXPECT_TRUE(aberta);
        });
    }
}

}  // namespace
