// Run-time listings of a grid: one label and one data text per column side by side, landscape when
// wider than a portrait page, columns still too wide left out; alignment by generation and source.

#include <QBuffer>
#include <memory>
#include <vector>

#include "core/U_Listagem.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/report/Document.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Testing.h"

namespace {

using ListagemTest = ui::testing::UiTest;

// Columns A, B, C... of a text dataset, plus VALOR (float), with one row.
struct Grade {
    data::MemoryDataset M{QStringLiteral("M")};
    data::DataSource DS{&M};
    ui::Form form;
    ui::DBGrid* grid;
    explicit Grade(const std::vector<int>& larguras) {
        for (size_t i = 0; i < larguras.size(); ++i)
            M.FieldDefs().Add(QString(QChar('A' + int(i))), data::ftString, 20);
        M.FieldDefs().Add(QStringLiteral("VALOR"), data::ftFloat);
        M.CreateDataSet();
        QVariantList linha;
        for (size_t i = 0; i < larguras.size(); ++i) linha << QStringLiteral("v%1").arg(QChar('A' + int(i)));
        linha << 12.5;
        M.AppendRecord(linha);
        grid = new ui::DBGrid(&form, QStringLiteral("DBGrid1"), &form);
        grid->SetDataSource(&DS);
        for (size_t i = 0; i < larguras.size(); ++i) {
            auto* c = grid->Columns.Add();
            c->FieldName = QString(QChar('A' + int(i)));
            c->Title.Caption = QStringLiteral("Coluna %1").arg(QChar('A' + int(i)));
            c->Width = larguras[i];
        }
    }
};

QStringList Captions(const report::Band& b) {
    QStringList l;
    for (const auto& e : b.Elements())
        if (auto* label = dynamic_cast<report::Label*>(e.get())) l << label->Caption;
    return l;
}

}  // namespace

TEST_F(ListagemTest, WideGridsTurnToLandscapeAndColumnsThatStillDoNotFitAreLeftOut) {
    // Portrait bands are 190 mm (718 px) wide, landscape ones 277 mm (1047 px).
    struct Caso {
        const char* nome;
        std::vector<int> larguras;
        bool paisagem;
        QStringList colunas;
    };
    const Caso casos[] = {
        {"fits portrait", {300, 400}, false, {"Coluna A", "Coluna B"}},
        {"exactly the portrait width", {318, 400}, false, {"Coluna A", "Coluna B"}},
        {"one pixel wider", {320, 400}, true, {"Coluna A", "Coluna B"}},
        {"too wide also in landscape", {400, 400, 400}, true, {"Coluna A", "Coluna B"}},
        {"a narrower column after a dropped one still fits",
         {500, 500, 200, 40},
         true,
         {"Coluna A", "Coluna B", "Coluna D"}},
        {"a single column wider than landscape", {1100}, true, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Grade g(caso.larguras);
        TF_Listagem5 r;
        const double data = r.QRSysData1->Left;
        const double assinatura = r.QRLabel4->Left;
        r.CriaRelatorio(g.grid);
        EXPECT_EQ(r.Page.Orientation == report::TOrientation::Landscape, caso.paisagem);
        EXPECT_EQ(Captions(r.ColumnHeaderBand1), caso.colunas);
        EXPECT_EQ(int(r.DetailBand1.Elements().size()), int(caso.colunas.size()));
        // The footer's date and page number move 328 pixels to the right on a landscape page.
        EXPECT_NEAR(r.QRSysData1->Left - data, caso.paisagem ? report::PixelsToMm(328) : 0.0, 0.001);
        EXPECT_EQ(r.QRLabel4->Left, assinatura);
        for (const auto& e : r.DetailBand1.Elements()) EXPECT_LE(e->Right(), r.Page.BandWidth() + 1e-9);
    }
}

TEST_F(ListagemTest, PairsSideBySideBoldCaptionsAndTheRowsPrinted) {
    Grade g({100, 150});
    auto* valor = g.grid->Columns.Add();
    valor->FieldName = QStringLiteral("VALOR");
    valor->Title.Caption = QStringLiteral("Valor");
    valor->Width = 80;
    TF_Listagem5 r;
    r.CriaRelatorio(g.grid);
    r.QRLabel1->Caption = QStringLiteral("Listagem Clientes");
    const auto& labels = r.ColumnHeaderBand1.Elements();
    const auto& textos = r.DetailBand1.Elements();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_DOUBLE_EQ(labels[0]->Left, 0.0);
    EXPECT_DOUBLE_EQ(labels[1]->Left, labels[0]->Right());
    EXPECT_DOUBLE_EQ(labels[1]->Width, report::PixelsToMm(150));
    EXPECT_TRUE(labels[0]->Font.bold());
    EXPECT_DOUBLE_EQ(textos[2]->Left, labels[2]->Left);
    EXPECT_EQ(static_cast<report::DBText*>(textos[2].get())->DataField, QStringLiteral("VALOR"));
    // A data grid in the "5" generation: numbers to the right, texts to the left.
    EXPECT_EQ(textos[2]->Alignment, report::TAlignment::Right);
    EXPECT_EQ(labels[2]->Alignment, report::TAlignment::Right);
    EXPECT_EQ(textos[0]->Alignment, report::TAlignment::Left);

    const report::Document doc = r.Generate();
    ASSERT_EQ(doc.PageCount(), 1);
    const QStringList texto = doc.PageTexts(0);
    for (const char* esperado : {"Listagem Clientes", "Coluna A", "Valor", "vA", "vB",
                                 "VELDA - Sistemas Corporativos", "Emissão:", "Página:"})
        EXPECT_TRUE(texto.join('|').contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(r.QRShape1->Visible);  // the header line is off; the footer draws its own
    EXPECT_TRUE(r.QRShape2->Visible);
}

TEST_F(ListagemTest, WhichColumnsEachBuilderTakes) {
    // Generation 2 and the banded view skip hidden columns; generation 5 takes every column of a data
    // grid and of a table view.
    Grade g({100, 100, 100});
    g.grid->Columns[1]->Visible = false;
    g.grid->Columns[0]->Title.Alignment = int(ui::TAlignment::taCenter);
    g.grid->Columns[0]->Alignment = int(ui::TAlignment::taRightJustify);
    {
        TF_Listagem r;
        r.CriaRelatorio(g.grid);
        EXPECT_EQ(Captions(r.ColumnHeaderBand1), (QStringList{"Coluna A", "Coluna C"}));
        // Generation 2: the title's alignment for the caption, the column's for the text.
        EXPECT_EQ(r.ColumnHeaderBand1.Elements()[0]->Alignment, report::TAlignment::Center);
        EXPECT_EQ(r.DetailBand1.Elements()[0]->Alignment, report::TAlignment::Right);
    }
    {
        TF_Listagem5 r;
        r.CriaRelatorio(g.grid);
        EXPECT_EQ(Captions(r.ColumnHeaderBand1), (QStringList{"Coluna A", "Coluna B", "Coluna C"}));
    }

    auto montaView = [&](ui::GridTableView* v) {
        v->DataController.SetDataSource(&g.DS);
        for (const char* campo : {"A", "B", "VALOR"}) {
            ui::GridColumn* c = v->CreateColumn();
            c->DataBinding.FieldName = QString::fromLatin1(campo);
            c->Caption = QStringLiteral("Cx %1").arg(QString::fromLatin1(campo));
            c->Width = 90;
        }
        v->Columns(1)->Visible = false;
    };
    {
        ui::GridTableView tv(&g.form, QStringLiteral("cxGridTV"));
        montaView(&tv);
        TF_Listagem5 r;
        r.CriaRelatorio(&tv);
        EXPECT_EQ(Captions(r.ColumnHeaderBand1), (QStringList{"Cx A", "Cx B", "Cx VALOR"}));
        // From a grid-pack view texts go to the right as well.
        EXPECT_EQ(r.DetailBand1.Elements()[0]->Alignment, report::TAlignment::Right);
    }
    {
        ui::GridBandedTableView bv(&g.form, QStringLiteral("cxGridBandTV"));
        montaView(&bv);
        TF_Listagem5 r;
        r.CriaRelatorio(&bv);
        EXPECT_EQ(Captions(r.ColumnHeaderBand1), (QStringList{"Cx A", "Cx VALOR"}));
    }
    {
        // Without a dataset nothing is built.
        ui::DBGrid* vazio = new ui::DBGrid(&g.form, QStringLiteral("DBGrid2"), &g.form);
        vazio->Columns.Add()->FieldName = QStringLiteral("A");
        TF_Listagem5 r;
        r.CriaRelatorio(vazio);
        EXPECT_TRUE(r.ColumnHeaderBand1.Elements().empty());
    }
}

namespace {
using ListagemLogoTest = SessaoTeste;
}  // namespace

TEST_F(ListagemLogoTest, LogoLoadedOnceBeforePrintingWhenTheImageIsInUse) {
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    hostdb::Binds binds;
    binds.set(QStringLiteral("LOGO"), png, hostdb::BindType::Blob);
    conexao->execute(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (3, :LOGO)"), binds);
    conexao->commit();
    DataModule_Library->SetEmpresa(3);

    for (bool geracao5 : {false, true}) {
        SCOPED_TRACE(geracao5 ? "TF_Relatorio_Default5" : "TF_Relatorio_Default");
        std::unique_ptr<TF_Relatorio_Default> r(geracao5 ? new TF_Relatorio_Default5()
                                                         : new TF_Relatorio_Default());
        EXPECT_EQ(r->QRLabel1->Caption, QStringLiteral("Título do Relatório"));
        EXPECT_EQ(r->QRLabel1->Alignment, report::TAlignment::Right);
        r->Generate();
        EXPECT_EQ(r->QRImage1->Tag, 1);
        EXPECT_EQ(r->QRImage1->Picture.size(), QSize(8, 4));
        // Loaded once: a later print keeps what it has.
        r->QRImage1->Picture = QImage();
        r->Generate();
        EXPECT_TRUE(r->QRImage1->Picture.isNull());
    }
    // An image not in use is not loaded.
    TF_Relatorio_Default5 r;
    r.QRImage1->Visible = false;
    r.Generate();
    EXPECT_EQ(r.QRImage1->Tag, 0);
    EXPECT_TRUE(r.QRImage1->Picture.isNull());

    // A landscape listing with the logo, for a look.
    Grade g({400, 400, 400});
    TF_Listagem5 l;
    l.CriaRelatorio(g.grid);
    l.QRLabel1->Caption = QStringLiteral("Listagem Clientes");
    const report::Document doc = l.Generate();
    EXPECT_GT(doc.PageSize.width(), doc.PageSize.height());
    EXPECT_TRUE(doc.PageImage(0, 96).save(ui::testing::OutputDir() + QStringLiteral("/TF_Listagem5.png")));
}
