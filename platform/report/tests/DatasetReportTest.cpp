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

}  // namespace
