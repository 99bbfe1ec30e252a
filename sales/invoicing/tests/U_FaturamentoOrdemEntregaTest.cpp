// "&Ordem Entrega" of the invoicing screen (agricultural companies): the delivery orders of the generated
// and printed notes of a range of loading lists, one page per list, with the company logo read once in the
// screen's life.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "core/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Ordem_Carregamento.h"

namespace {

// Prints the delivery orders of company 2 from the invoicing screen and checks what the preview
// would show. SetUp seeds lists 5301 and 5302 with their notes, and a test then opens the screen,
// scripts the range dialog with Faixa and clicks through Imprime, which copies the generated pages
// and the logo into members for the assertions. Faixa has to run before the click, because the
// range is asked during it. Exceptions reaching the application handler collect in erros, so a
// test has to look there to notice them.
class OrdemEntrega : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        // The handler keeps a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes away.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
        // The city opens the dated line of the receipt, expected as "DOURADOS, 2 de março de
        // 2026".
        Sql("UPDATE VELDA_FIS.EMPRESA SET CIDADE = 'DOURADOS' WHERE CODIGO_EMPRESA = 2");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(2); END;");
        Logotipo(Qt::green);
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
            "(200, 200, 'HERBICIDA AGIL 1L')");
        // Street and complement are both expected on the page of list 5301, which reaches this
        // property through note 8301.
        Sql("INSERT INTO VELDA_AGR.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, NOME, ENDERECO, COMPLEMENTO) "
            "VALUES (1, 'FAZENDA BOA VISTA', 'RODOVIA MS 156 KM 12', 'ENTRADA DA PORTEIRA AZUL')");
        // Only list 5301 is given a driver code; list 5302 goes without one.
        Romaneio(5301, 2, "02/03/2026 08:00", "ABC1D23", "", 0, "CODIGO_MOTORISTA", "10");
        Romaneio(5302, 2, "02/03/2026 09:00", "XYZ9K87", "");
        // List 5302 gets two orders so that it can hold a deliverable note and a cancelled one
        // side by side.
        Pedido(7301, 5301, "F", 10, 1, 2);
        Pedido(7302, 5302, "F", 10, 1, 2);
        Pedido(7303, 5302, "F", 10, 1, 2);
        // Situations "I" and "G" are both expected in print, so the first test covers more than
        // one deliverable state.
        NotaDoRomaneio(8301, 7301, 5301, "I", 200, 12);
        NotaDoRomaneio(8302, 7302, 5302, "G", 1, 5);
        NotaDoRomaneio(8303, 7303, 5302, "C", 2, 7);  // cancelled: not delivered
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 8301");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
        // The herbicide left in two lots.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, QUANTIDADE) VALUES "
            "(7301, 'HB-01', 8)");
        // The two lots add up to the item's quantity, 8 + 4 = 12, and print in one text as "HB-01
        // (8), HB-02 (4)".
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, QUANTIDADE) VALUES "
            "(7301, 'HB-02', 4)");
        Sql("UPDATE VELDA_VEN.ENTIDADE SET CPF_CNPJ = '123.456.789-09' WHERE ID_ENTIDADE = 102");
    }
    // The screen with every situation listed, as the clerk searches before printing.
    void AbreListando() {
        // The messages of opening and searching are dropped at the end, so that a test comparing
        // dialogs.Texts() sees only those of the print.
        Abre();
        TodasAsSituacoes();
        ui::testing::UserClick(*tela->B_Localiza);
        dialogs.ClearCalls();
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        FaturamentoTeste::TearDown();
    }
    // A note of a list with one item of the product and quantity given.
    void NotaDoRomaneio(int nota, int pedido, int romaneio, const char* situacao, int produto, double quantidade) {
        Nota(nota, pedido, QLatin1String(situacao));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = %1, CODIGO_CLIENTE = 1001 "
                           "WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                .arg(romaneio)
                .arg(nota));
        // The note number is also the item's id, so this helper can give a note one item only. The
        // order number doubles as the order item's, which is how the lots find it: note 8301
        // becomes (8301, 8301, 7301, 200, 'UN', 12), and the lot rows are keyed by 7301.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) "
                           "VALUES (%1, %1, %2, %3, 'UN', %4)")
                .arg(nota)
                .arg(pedido)
                .arg(produto)
                .arg(quantidade));
    }
    // The company's logo, a small image of one colour.
    void Logotipo(Qt::GlobalColor cor) {
        // PNG keeps colours exactly, so a pixel of the printed logo can be compared with the
        // colour filled in here.
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(cor);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        hostdb::Binds binds;
        binds.set(QStringLiteral("LOGO"), png, hostdb::BindType::Blob);
        conexao->execute(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 2"),
                         binds);
        conexao->commit();
    }
    // The range asked: confirmed with the lists given, or cancelled.
    void Faixa(int inicial, int final, bool confirma = true) {
        // The handler runs later, when the click opens the dialog, so it captures the range by
        // value; references to these parameters would dangle by then.
        dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [=](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
            // These three controls must stay hidden for delivery orders, and this is checked on
            // the cancelled path too.
            EXPECT_FALSE(d.boleto_1->Visible());
            EXPECT_FALSE(d.b_banco->Visible());
            EXPECT_FALSE(d.rgTipoImpressao->Visible());
            if (!confirma) return int(ui::mrCancel);
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final);
            // The result returned is the one the dialog holds after its own OK click, not a fixed
            // mrOk.
            ui::testing::UserClick(*d.B_OK);
            return int(d.ModalResult());
        });
    }
    // Clicks "&Ordem Entrega" and keeps what the preview shows: the texts of each page and the logo.
    void Imprime() {
        // Results of an earlier print are cleared first, so if no preview opens the test finds no
        // pages, a null logo and a count of zero.
        paginas.clear();
        logo = QImage();
        previews = 0;
        dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
            ++previews;
            report::Report* r = static_cast<TF_Preview&>(f).Viewer()->GetReport();
            const report::Document d = r->Generate();
            for (int i = 0; i < d.PageCount(); ++i) paginas << d.PageTexts(i);
            // The image is only for looking at; no assertion reads it.
            if (d.PageCount() > 0)
                d.PageImage(0, 96).save(QDir(ui::testing::OutputDir()).filePath("RP_Ordem_Carregamento.png"));
            // If the header has no image of that name, logo stays null and the tests' isNull
            // checks fail.
            if (auto* imagem = dynamic_cast<report::Image*>(r->PageHeader.Find(QStringLiteral("ppImageLogo"))))
                logo = imagem->Picture;
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*tela->b_ordem_entrega);
    }
    QStringList erros;
    QList<QStringList> paginas;
    QImage logo;
    int previews = 0;
};

}  // namespace

TEST_F(OrdemEntrega, EachListOfTheRangeHasItsPageWithTheDeliveredProductsAndTheReceipt) {
    AbreListando();
    ASSERT_TRUE(tela->b_ordem_entrega->Visible());
    EXPECT_EQ(tela->b_ordem_entrega->Hint(), QStringLiteral("Imprime Ordem de Entrega"));
    Faixa(5301, 5302);
    Imprime();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // This must stop the test on a mismatch, since both pages are indexed next.
    ASSERT_EQ(paginas.size(), 2);
    const QString primeira = paginas[0].join('|'), segunda = paginas[1].join('|');
    // On a list of strings, contains needs a whole text to be equal: "8301" must be printed as a
    // text of its own. It is also case-sensitive, so "UNIDADE", the unit's description, and
    // "Unidade", the column title, are separate checks.
    for (const char* t :
         {"Ordem de Entrega", "5301", "AGRO TESTE", "MERCADO BOM", "JOAO MOTORISTA", "ABC1D23",
          "RODOVIA MS 156 KM 12", "ENTRADA DA PORTEIRA AZUL", "HERBICIDA AGIL 1L", "8301",
          "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito "
          "estado e condições de uso.",
          "DOURADOS, 2 de março de 2026", "Responsável pela Entrega", "UNIDADE", "123.456.789-09",
          "HB-01 (8), HB-02 (4)",
          // The layout's own titles: the company block, the list's group and its columns.
          "Nº", "Data", "CNPJ:", "Insc.Est.:", "Fone:", "Fax:", "End.:", "Cep:", "UF:", "Cidade:", "Cliente:",
          "Endereço:", "Transportador:", "Motorista:", "CPF:", "Placa:", "Itinerário:", "Nota", "Produto",
          "Unidade", "Quantidade", "Volumes"})
        EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(t))) << t << " | " << primeira.toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("TRASEIRO C/ OSSO"))) << segunda.toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("8302"))) << segunda.toStdString();
    // The cancelled note's product is not delivered.
    EXPECT_FALSE(segunda.contains(QStringLiteral("PICANHA"))) << segunda.toStdString();
    // The printed range leaves its two rows under key 0 after the preview has closed.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 2);
    EXPECT_FALSE(logo.isNull());
}

// No preview is scripted: the driver fails the test if one is shown.
TEST_F(OrdemEntrega, NothingIsShownForARangeWithoutDeliverableNotesOrWhenTheRangeIsNotConfirmed) {
    AbreListando();
    Faixa(5302, 5302);
    // Note 8303 is already cancelled, so moving 8302 to "D" leaves list 5302 with nothing to
    // deliver.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'D' WHERE SEQUENCIAL_NOTA_SAIDA = 8302");
    ui::testing::UserClick(*tela->b_ordem_entrega);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há ordens de entrega a serem impressas !"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    dialogs.ClearCalls();
    // Cancelling must be silent, without even the message about an empty range.
    Faixa(5301, 5302, false);
    ui::testing::UserClick(*tela->b_ordem_entrega);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// SetUp stored a green logo. After the first print the database holds a blue one, yet the second
// print must still show green; only a reopened screen reads the table again.
TEST_F(OrdemEntrega, TheLogoIsReadOnceWhileTheScreenIsOpen) {
    AbreListando();
    Faixa(5301, 5301);
    Imprime();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::green));
    Logotipo(Qt::blue);
    Faixa(5301, 5301);
    Imprime();
    // Imprime resets the counter, so 1 proves that the second print did open a preview.
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::green));
    // A screen opened again shows the new one.
    Fecha();
    AbreListando();
    Faixa(5301, 5301);
    Imprime();
    EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(OrdemEntrega, TheConvertedQuantityDividesByTheBoxForConversionMethodEAndMultipliesOtherwise) {
    AbreListando();
    Faixa(5301, 5301);
    Imprime();
    ASSERT_EQ(paginas.size(), 1);
    // The herbicide's 12 units, 6 to a box.
    struct Caso {
        const char* metodo;
        double convertida;
    };
    // With "E" the result is 12 / 6 = 2 boxes; "M" and the empty method both give 12 * 6 = 72.
    for (const Caso& c : {Caso{"E", 2}, Caso{"M", 72}, Caso{"", 72}}) {
        SCOPED_TRACE(c.metodo);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET QUANTIDADE_CAIXA = 6, METODO_CONVERSAO_UNIDADE = '%1' "
                           "WHERE SEQUENCIAL_PRODUTO = 200")
                .arg(QLatin1String(c.metodo)));
        // The screen's statement is run on its own after the print, so each change to the product
        // is seen without printing again.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT QUANTIDADE_CONVERTIDA FROM (") + QString::fromUtf8(SqlOrdemCarregamento) +
                               QStringLiteral(") WHERE DESCRICAO_PRODUTO = 'HERBICIDA AGIL 1L'"))
                             .toDouble(),
                         c.convertida);
    }
}
