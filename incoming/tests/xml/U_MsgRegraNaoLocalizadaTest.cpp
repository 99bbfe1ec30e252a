// The window telling which entry tax rules were not found for the item being typed: the groups of the
// missing rules stacked from the top, the item's and the invoice's data, and the establishment texts.

#include <QDir>
#include <memory>

#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_MsgRegraNaoLocalizada.h"
#include "platform/data/Query.h"

using namespace ui::testing;

namespace {

// Holds the two data rows that the window reads through its data sources. A test calls Abre first
// and Chama afterwards, since Chama hands over the raw pointers of item and nota; the fixture
// keeps ownership, so one Abre can serve several windows.
class MsgRegra : public SessaoTeste {
  protected:
    // The item and the invoice as the item screen and the register hold them.
    void Abre(int natureza, int enquadramento) {
        // Replacing the queries lets Abre run again for another case. By then Chama has freed the
        // previous window, so no data source still points at the query destroyed here.
        item = std::make_unique<data::Query>(&Data_Base());
        item->SQL().SetText(QStringLiteral(
            "SELECT 28650 CODIGO_MATERIAL, 'OLEO DIESEL S10' NOME_MATERIAL, '27101921' CODIGO_NCM FROM DUAL"));
        item->Open();
        nota = std::make_unique<data::Query>(&Data_Base());
        nota->SQL().SetText(QStringLiteral(
            "SELECT 28650 SEQUENCIAL_CATEGORIA_ENTRADA, 'COMPRA COMBUSTIVEL' NOME_CATEGORIA, "
            "TO_DATE('2024-03-05 14:30', 'YYYY-MM-DD HH24:MI') DATA_ENTRADA, 'PR' UF_CLIENTE_FORNECEDOR, "
            "'SP' UF_EMPRESA, 28650 CODIGO_FORNECEDOR, 'DISTRIBUIDORA AURORA LTDA' RAZAO_SOCIAL_FORNECEDOR, "
            ":natureza NATUREZA_ESTABELECIMENTO, :enquadramento ENQUADRAMENTO FROM DUAL"));
        // Both parameters need a value before Open, because the single row from DUAL echoes them
        // back as the columns the window turns into texts.
        nota->ParamByName(QStringLiteral("natureza"))->SetAsInteger(natureza);
        nota->ParamByName(QStringLiteral("enquadramento"))->SetAsInteger(enquadramento);
        nota->Open();
    }
    // Opens the window for one combination of missing rules, lets olha inspect it while it is
    // showing, then ends it through its own button.
    void Chama(bool icms, bool ipi, bool pis, const std::function<void(TF_MsgRegraNaoLocalizada&)>& olha) {
        auto* owner = new ui::Form(nullptr, QStringLiteral("F_Item"));
        auto* f = new TF_MsgRegraNaoLocalizada(owner);
        f->dsItem.SetDataSet(item.get());
        f->dsNota.SetDataSet(nota.get());
        // Registered before ChamaTela, since the handler has to be waiting when the modal window
        // comes up.
        dialogs.OnModal(QStringLiteral("TF_MsgRegraNaoLocalizada"), [&](ui::Form& form) {
            olha(static_cast<TF_MsgRegraNaoLocalizada&>(form));
            UserClick(*static_cast<TF_MsgRegraNaoLocalizada&>(form).cxButton1);
            return int(ui::mrNone);
        });
        f->ChamaTela(icms, ipi, pis);
        // The window goes before the form that owns it; in the other order the pointer f might
        // already be dead when Free is called on it.
        f->Free();
        owner->Free();
    }
    std::unique_ptr<data::Query> item;
    std::unique_ptr<data::Query> nota;
};

TEST_F(MsgRegra, OnlyTheGroupsOfTheMissingRulesShowStackedFromTheTop) {
    struct Caso {
        bool icms, ipi, pis;
        const char* png;
    };
    // The third case leaves out the middle group, so gbPISCOFINS has to move up to just below
    // gbICMS. A null png means that no picture is taken.
    const Caso casos[] = {
        {false, true, false, "incoming_msg_regra_ipi.png"},
        {true, true, true, "incoming_msg_regra_todas.png"},
        {true, false, true, nullptr},
        {false, false, true, nullptr},
    };
    // One pair of rows serves the four cases, as the layout checked here depends on the three
    // flags.
    Abre(2, 1);
    for (const Caso& c : casos) {
        Chama(c.icms, c.ipi, c.pis, [&](TF_MsgRegraNaoLocalizada& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("ATENÇÃO"));
            EXPECT_EQ(f.gbICMS->Visible(), c.icms);
            EXPECT_EQ(f.gbIPI->Visible(), c.ipi);
            EXPECT_EQ(f.gbPISCOFINS->Visible(), c.pis);
            // topo is the bottom edge of the last visible box. A box passes when it starts 0 to 11
            // pixels below it: with topo at 100, tops from 100 to 111 are accepted.
            int topo = f.gbItem->Top() + f.gbItem->Height();
            for (ui::GroupBox* g : {f.gbICMS, f.gbIPI, f.gbPISCOFINS}) {
                if (!g->Visible()) continue;
                EXPECT_GT(g->Top(), topo - 1) << g->Name().toStdString();
                EXPECT_LT(g->Top() - topo, 12) << g->Name().toStdString();  // no gap where a group is left out
                topo = g->Top() + g->Height();
                EXPECT_FALSE(g->Enabled());
            }
            EXPECT_GT(f.cxButton1->Top(), topo - 1);
            // Pictures and the layout check depend on the output directory being set in the
            // environment; a plain run checks positions and visibility alone.
            if (c.png && !qEnvironmentVariable("CORVANA_TEST_OUTPUT").isEmpty()) {
                const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
                QDir().mkpath(saida);
                EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + QLatin1String(c.png)));
                ExpectCleanLayout(f);
            }
        });
    }
}

TEST_F(MsgRegra, ShowsTheItemTheInvoiceAndTheEstablishmentTexts) {
    struct Caso {
        int natureza, enquadramento;
        const char* textoNatureza;
        const char* textoEnquadramento;
    };
    // The two codes are independent lookups that happen to run in parallel here. Codes 3 and 4
    // have a natureza text but an empty enquadramento, and 0 leaves both empty.
    const Caso casos[] = {
        {1, 1, "Distribuidor", "Consumidor"},
        {2, 2, "Fabricante", "Simples Nacional"},
        {3, 3, "Operador Logístico", ""},
        {4, 4, "Importador", ""},
        {0, 0, "", ""},
    };
    for (const Caso& c : casos) {
        // Run for each case, because the codes are fixed when the query opens.
        Abre(c.natureza, c.enquadramento);
        Chama(true, false, true, [&](TF_MsgRegraNaoLocalizada& f) {
            EXPECT_EQ(f.DBEdit6->Text(), QString::fromUtf8(c.textoNatureza)) << c.natureza;
            EXPECT_EQ(f.DBEdit7->Text(), QString::fromUtf8(c.textoEnquadramento)) << c.enquadramento;
            EXPECT_EQ(f.DBEdit15->Text(), QString::fromUtf8(c.textoEnquadramento)) << c.enquadramento;
            EXPECT_EQ(f.edtCodigoMaterial->Text(), QStringLiteral("28650"));
            EXPECT_EQ(f.edtNomeMaterial->Text(), QStringLiteral("OLEO DIESEL S10"));
            EXPECT_EQ(f.edtNomeCategoria->Text(), QStringLiteral("COMPRA COMBUSTIVEL"));
            // The row carries 14:30 as well; the edit shows the day alone.
            EXPECT_EQ(f.edtDataEntrada->Text(), QStringLiteral("05/03/2024"));
            EXPECT_EQ(f.edtUFOrigem->Text(), QStringLiteral("PR"));
            EXPECT_EQ(f.edtUFDestino->Text(), QStringLiteral("SP"));
            EXPECT_EQ(f.edtNCMICMS->Text(), QStringLiteral("27101921"));
            EXPECT_EQ(f.edtRazaoPIS->Text(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
        });
    }
}

}  // namespace
