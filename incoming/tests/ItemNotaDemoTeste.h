#pragma once
// An item screen beside the header detail of a demo note opened for change, its main table the header's
// item rows, as the header shows it for an item.

#include <QDir>
#include <functional>
#include <memory>

#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

class ItemNotaDemo : public RegistroEntradaDemo {
  protected:
    void SetUp() override {
        RegistroEntradaDemo::SetUp();
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
    }
    void TearDown() override {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item.reset();
        RegistroEntradaDemo::TearDown();
    }
    // The demo note of cans and sugar, opened for change in the header detail.
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& corpo, int nota = 28940) {
        // A fresh item screen for each opening, as its controls follow the header's item rows.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
        AbreRegistroTodasSituacoes(registro);
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        bool aberta = false;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            aberta = true;
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            item->MainTable = &d.Q_Item_Entrada;
            corpo(d);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
        EXPECT_TRUE(aberta);
    }
    data::Field* Item(TF_Nota_Entrada_Detalhe_Novo& d, const char* campo) {
        return d.Q_Item_Entrada.FieldByName(QLatin1String(campo));
    }
    // The item's entries of the value panel and of the IPI, PIS/COFINS and ISS tabs, bound to the header's
    // item rows; an entry the screen already has is left as it is. The item screen is shown beside the header.
    void CriaControles(TF_Nota_Entrada_Detalhe_Novo& d) {
        TF_Nota_Entrada_Detalhe_Item_Novo& f = *item;
        f.SetClientWidth(900);
        f.SetClientHeight(700);
        auto* painel = new ui::Panel(&f, QStringLiteral("pnlEntradasTeste"), &f);
        painel->SetAlign(ui::alTop);
        painel->SetHeight(250);
        int x = 8, y = 8;
        auto proximo = [&x, &y]() {
            x += 110;
            if (x > 800) {
                x = 8;
                y += 28;
            }
        };
        auto* paginas = f.Controle<ui::PageControl>("PageControl4");
        if (!paginas) {
            paginas = new ui::PageControl(&f, QStringLiteral("PageControl4"), painel);
            paginas->SetBounds(480, 150, 400, 90);
        }
        for (const char* nome : {"TS_IPI", "TS_PIS_COFINS", "TabSheet7"})
            if (!f.Controle<ui::TabSheet>(nome)) new ui::TabSheet(&f, QLatin1String(nome), paginas);
        const struct {
            const char *nome, *campo;
        } edits[] = {{"DBEdit13", "QUANTIDADE_CONVERSAO"},  {"DBEdit3", "VALOR_UNITARIO_ITEM"},
                     {"DBEdit12", "PERCENTUAL_DESCONTO_ITEM"}, {"DBEdit17", "VALOR_DESCONTO_ITEM"},
                     {"DBEdit14", "VALOR_MERCADORIA"},      {"DBEdit46", "VALOR_FRETE"},
                     {"DBEdit15", "VALOR_IPI"},             {"DBEdit38", "SITUACAO_TRIBUTARIA_IPI"},
                     {"DBEdit5", "IPI"},                    {"DBEdit47", "BASE_CALCULO_IPI"},
                     {"DBEdit48", "VALOR_IPI_NFE"},         {"DBEdit49", "CODIGO_BASE_CREDITO"},
                     {"DBEdit50", "CODIGO_TIPO_CREDITO"},   {"DBEdit51", "SITUACAO_TRIBUTARIA_PIS"},
                     {"DBEdit52", "BASE_CALCULO_PIS"},      {"Edt_BaseCalculoCofins", "BASE_CALCULO_COFINS"},
                     {"DBEdit53", "ALIQUOTA_PERCENTUAL_PIS"}, {"DBEdit54", "ALIQUOTA_PERCENTUAL_COFINS"},
                     {"DBEdit56", "VALOR_PIS_NFE"},         {"DBEdit57", "VALOR_COFINS_NFE"},
                     {"DBEdit58", "BASE_CALCULO_ISS"},      {"DBEdit59", "ALIQUOTA_ISS"},
                     {"DBEdit60", "VALOR_ISS"}};
        for (const auto& e : edits) {
            if (f.Controle<ui::Control>(e.nome)) continue;
            auto* edit = new ui::DBEdit(&f, QLatin1String(e.nome), painel);
            edit->SetBounds(x, y, 100, 21);
            edit->SetDataSource(&d.DS_Item_Entrada);
            edit->SetDataField(QLatin1String(e.campo));
            proximo();
        }
        y += 28;
        x = 8;
        const struct {
            const char *nome, *campo;
        } caixas[] = {{"chkLiberadaBaseICMS", "TRIBUTACAO_ALTERADA_MANUAL"}, {"chkLiberadoICMS", "LIBERADO_VALOR_ICMS_NFE1"},
                      {"chkLiberadoIPI", "LIBERADO_VALOR_IPI_NFE1"},        {"chkLiberadoCOFINS", "LIBERADO_VALOR_COFINS_NFE1"},
                      {"chkLiberadoPIS", "LIBERADO_VALOR_PIS_NFE1"},        {"chkLiberadoISS", "LIBERADO_VALOR_ISS1"},
                      {"chkLiberadaValorDesoneracao", nullptr},             {"cbPis", "CREDITA_PIS"},
                      {"cbCofins", "CREDITA_COFINS"},                       {"cbNaoConsideraDesconto", "NAO_CONSIDERA_DESCONTO"}};
        for (const auto& c : caixas) {
            if (f.Controle<ui::Control>(c.nome)) continue;
            auto* caixa = new ui::DBCheckBox(&f, QLatin1String(c.nome), painel);
            caixa->SetBounds(x, y, 100, 17);
            caixa->SetValueChecked(QStringLiteral("1"));
            caixa->SetValueUnchecked(QStringLiteral("0"));
            if (c.campo) {
                caixa->SetDataSource(&d.DS_Item_Entrada);
                caixa->SetDataField(QLatin1String(c.campo));
            }
            proximo();
        }
        if (!f.Controle<ui::Control>("DBLookupComboBox1")) {
            auto* unidade = new ui::DBLookupComboBox(&f, QStringLiteral("DBLookupComboBox1"), painel);
            unidade->SetBounds(8, y + 28, 100, 21);
        }
        f.LigaQuantidades();
        f.LigaIpiPisCofins();
        f.Show();
    }
    // The screen as the clerk sees it, in the test output, with its layout checked.
    void Renderiza(ui::Form& f, const char* arquivo) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + QLatin1String(arquivo)));
        ui::testing::ExpectCleanLayout(f);
    }
    double Descontos() {
        return registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->AsFloat();
    }
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};
