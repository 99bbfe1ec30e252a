// The item screen's layout: the nine tax tabs and the four lower tabs in their order, the controls bound to
// the item row, a PNG of each tab on a demo item.

#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

class ItemEntradaTela : public ItemEntradaDemo {};

QStringList Abas(const ui::PageControl& pc) {
    QStringList r;
    for (int i = 0; i < pc.PageCount(); ++i) r << pc.Pages(i)->Caption();
    return r;
}

TEST_F(ItemEntradaTela, TabsInTheirOrderAndTheRowOnTheControls) {
    NaNota(20500, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 20501, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            EXPECT_EQ(t.Caption(), QStringLiteral("Detalhes Item Entrada"));
            EXPECT_EQ(t.ClientWidth(), 1018);
            EXPECT_EQ(Abas(*t.PageControl4),
                      (QStringList{"ICMS", "Tributação Monofásica", "ICMS ST", "IPI", "PIS/COFINS", "ISS", "IVA",
                                   "DIFAL", "Previdência"}));
            EXPECT_EQ(Abas(*t.PageControl1),
                      (QStringList{"Distribuição Financeira", "Lote Validade", "Patrimônio", "Importação"}));
            EXPECT_EQ(Abas(*t.pcPatrimonio), (QStringList{"Série e Placa (Registro)", "Depreciação", "Localização",
                                                           "CIAP", "Complemento", "Agregado"}));
            EXPECT_EQ(Abas(*t.pgcLocalizacao), (QStringList{"Objeto Custo", "Geral"}));
            EXPECT_EQ(Abas(*t.pgcImportacao),
                      (QStringList{"Declaração de Importação", "Valores", "Intermediador", "Adição"}));
            EXPECT_EQ(Abas(*t.pgctrlPrevidRetencoes), (QStringList{"Retenção Principal", "Retenção Adicional"}));
            EXPECT_EQ(t.gbEstoque->Caption(), QStringLiteral("Estoque"));
            EXPECT_FALSE(t.btnVisualizaRegrasImpostos->Visible());
            EXPECT_EQ(t.btnVisualizaRegrasImpostos->Caption(), QStringLiteral("Visualizar Regras de Impostos"));
            // The demo item's own values, from the header's row.
            EXPECT_EQ(t.DBEdit1->Text(), QStringLiteral("20501"));
            EXPECT_EQ(t.DBEdit18->Field()->FieldName(), QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
            EXPECT_EQ(t.cbIcms->Caption(), QStringLiteral("ICMS (-)"));
            const struct {
                ui::PageControl* pc;
                ui::TabSheet* aba;
                const char* png;
            } abas[] = {{t.PageControl4, t.tsICMS, "incoming_item_demo_icms.png"},
                        {t.PageControl4, t.TbS_TributacaoMonofasica, "incoming_item_demo_monofasica.png"},
                        {t.PageControl4, t.tsICMSST, "incoming_item_demo_icms_st.png"},
                        {t.PageControl4, t.tsPISCOFINS, "incoming_item_demo_pis_cofins.png"},
                        {t.PageControl4, t.tbDifal, "incoming_item_demo_difal.png"},
                        {t.PageControl4, t.tbPrevidencia, "incoming_item_demo_previdencia.png"},
                        {t.PageControl1, t.TabSheet1, "incoming_item_demo_patrimonio.png"},
                        {t.PageControl1, t.TS_Importacao, "incoming_item_demo_importacao.png"},
                        {t.PageControl1, t.tsLoteValidade, "incoming_item_demo_lote.png"}};
            // The demo item's category shows none of the lower tabs: shown here, the window takes its tall size.
            for (ui::TabSheet* aba : {t.TabSheet1, t.TS_Importacao, t.tsLoteValidade}) aba->SetTabVisible(true);
            t.AjustaForm();
            for (const auto& a : abas) {
                SCOPED_TRACE(a.png);
                a.pc->SetActivePage(a.aba);
                Renderiza(t, QLatin1String(a.png));
            }
            // Nothing typed: the row leaves its edit and the screen closes without a question.
            for (ui::TabSheet* aba : {t.TabSheet1, t.TS_Importacao, t.tsLoteValidade}) aba->SetTabVisible(false);
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
}

}  // namespace
