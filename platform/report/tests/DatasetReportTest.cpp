#include <gtest/gtest.h>

#include "platform/data/MemoryDataset.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

using namespace report;

namespace {

// A listing over a dataset in memory: texts come from the fields' display texts (their own display
// format) and group footers see the last record of their group.
TEST(DatasetReport, ListingOverAMemoryDataset) {
    data::MemoryDataset ds("Q_Relatorio");
    ds.FieldDefs().Add("UF", data::ftString, 2);
    ds.FieldDefs().Add("NOME", data::ftString, 40);
    ds.FieldDefs().Add("VALOR", data::ftFloat);
    ds.CreateDataSet();
    ds.FieldByName("VALOR")->SetDisplayFormat("###,##0.00");
    const struct {
        const char* uf;
        const char* nome;
        double valor;
    } linhas[] = {
        {"PR", "Frigorífico Sul", 1500.5}, {"PR", "Casa de Carnes", 20}, {"SP", "Açougue Central", 7}};
    for (const auto& l : linhas) {
        ds.Append();
        ds.FieldByName("UF")->SetAsString(l.uf);
        ds.FieldByName("NOME")->SetAsString(QString::fromUtf8(l.nome));
        ds.FieldByName("VALOR")->SetAsFloat(l.valor);
        ds.Post();
    }

    Report r;
    r.SetDataPipeline(PipelineDe(ds));
    Group& g = r.AddGroup("UF", "UF");
    g.Footer->Height = 5;
    g.Footer->Add<DBText>("Ultimo", "NOME", 0, 0, 60, 5);
    r.Detail.Height = 5;
    r.Detail.Add<DBText>("Nome", "NOME", 0, 0, 60, 5);
    r.Detail.Add<DBText>("Valor", "VALOR", 100, 0, 30, 5)->Alignment = TAlignment::Right;
    const Document doc = r.Generate();
    EXPECT_EQ(doc.PageTexts(0),
              QStringList({QString::fromUtf8("Frigorífico Sul"), "1.500,50", "Casa de Carnes", "20,00",
                           "Casa de Carnes", QString::fromUtf8("Açougue Central"), "7,00",
                           QString::fromUtf8("Açougue Central")}));
}

// A page header reads the record its page starts with, also when the report is generated again (the
// preview generates it once more to print it) and the cursor was left on the last record.
TEST(DatasetReport, EachPageHeaderShowsTheFirstRecordOfItsPage) {
    data::MemoryDataset ds("Q_Romaneios");
    ds.FieldDefs().Add("ROMANEIO", data::ftInteger);
    ds.CreateDataSet();
    for (int romaneio : {5301, 5301, 5302}) {
        ds.Append();
        ds.FieldByName("ROMANEIO")->SetAsInteger(romaneio);
        ds.Post();
    }
    Report r;
    r.SetDataPipeline(PipelineDe(ds));
    r.PageHeader.Height = 5;
    r.PageHeader.Add<DBText>("Numero", "ROMANEIO", 0, 0, 30, 5);
    Group& g = r.AddGroup("Romaneio", "ROMANEIO");
    g.Header->NewPage = true;
    g.Header->Height = 5;
    g.Header->Add<Label>("Titulo", "Itens", 0, 0, 30, 5);
    for (int vez = 0; vez < 2; ++vez) {
        const Document doc = r.Generate();
        ASSERT_EQ(doc.PageCount(), 2);
        EXPECT_EQ(doc.PageTexts(0), QStringList({"5301", "Itens"})) << vez;
        EXPECT_EQ(doc.PageTexts(1), QStringList({"5302", "Itens"})) << vez;
    }
}

}  // namespace
