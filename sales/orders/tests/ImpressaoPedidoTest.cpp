// The order list's print button: the orders ticked (or the focused one) in the order report dialog, its
// choice rules, the dot-matrix sale layout two orders a page, the three banded reports one or two orders
// a page, the model B company, the not-printed filter of the distribution report and the orders marked
// as printed once a report went to the printer.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "core/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/textprint/Pagina.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

using Dialogo = TF_DigitacaoPedidoParametroRelatorio;

// Prints orders from the list through the parameter dialog and inspects the result as character
// pages, as generated report pages or as a PDF. A test ticks orders with Marca, opens the dialog
// with Imprime, and calls Previa ahead of a click that opens a report preview, because the handler
// must be waiting by then. Previa leaves the generated pages in `documento` and the report's name
// in `relatorio`, where the checks after the dialog find them.
class ImpressaoPedido : public PedidoTeste {
  protected:
    // Both clients get the same address, which lets the dot-matrix test expect the same address
    // lines in every block. The updates run before the list is opened so that it reads the new
    // data.
    void SetUp() override {
        PedidoTeste::SetUp();
        Sql("UPDATE VELDA_FIN.CLIENTE SET ENDERECO = 'RUA DAS PALMEIRAS', NUMERO = '120', BAIRRO = 'CENTRO', "
            "CIDADE = 'CAMPO GRANDE', UF = 'MS', TELEFONE = '6733210000' WHERE CODIGO_CLIENTE IN (1001, "
            "1004)");
        Sql("UPDATE VELDA_FIN.CLIENTE SET RAZAO_SOCIAL = 'MERCADO BOM PRECO LTDA' WHERE CODIGO_CLIENTE = "
            "1001");
        AbreLista();
        Localiza();
    }
    void TearDown() override {
        // The output folder is a setting outside the fixture, so it is put back for tests that
        // don't choose one.
        textprint::DefinePastaSaida(QString());
        PedidoTeste::TearDown();
    }
    // Ticks the orders for printing, as the grid's check box does.
    void Marca(const QStringList& pedidos) {
        // Locate moves the list's current record, so the last order ticked is also the focused one
        // afterwards.
        for (const QString& p : pedidos) {
            ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", p)) << p.toStdString();
            lista->MainTable->Edit();
            lista->MainTable->FieldByName("SELECIONA")->SetAsInteger(1);
            // The flag is up just around Post, which marks that post as a tick and not as an
            // ordinary edit of the order. Leaving it set would let later posts pass as ticks.
            lista->vSelecao = true;
            lista->MainTable->Post();
            lista->vSelecao = false;
        }
    }
    // The print button with the dialog handled by `usa`.
    void Imprime(const std::function<void(Dialogo&)>& usa) {
        // Guards against a click that opens nothing: `usa` would never run, and the checks inside
        // it would be skipped without a trace.
        bool mostrou = false;
        dialogs.OnModal("TF_DigitacaoPedidoParametroRelatorio", [&](ui::Form& f) {
            mostrou = true;
            usa(static_cast<Dialogo&>(f));
            // Closes the dialog after `usa` is done, so everything a test wants from the form has
            // to be read or copied inside the callback.
            return int(ui::mrCancel);
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Print));
        EXPECT_TRUE(mostrou);
    }
    // The next preview: the pages of its report, the first one kept as a picture.
    void Previa(const QString& png) {
        // The file name is captured by value because the handler runs after Previa has returned.
        dialogs.OnModal("TF_Preview", [this, png](ui::Form& f) {
            // Without a report the name becomes empty and `documento` keeps its earlier content,
            // so tests that preview repeatedly compare the name or reset the document.
            auto* r = static_cast<TF_Preview&>(f).Viewer()->GetReport();
            relatorio = r ? r->Name : QString();
            if (r) {
                // The pages are generated into a document owned by the fixture, so they can be
                // checked after the preview window is gone.
                documento = std::make_unique<report::Document>(r->Generate());
                if (documento->PageCount() > 0)
                    documento->PageImage(0, 80).save(QDir(ui::testing::OutputDir()).filePath(png));
            }
            return int(ui::mrCancel);
        });
    }
    // The orders whose number shows on each page.
    std::vector<QStringList> PedidosPorPagina() const {
        // Needs a document, so call it after a successful preview. Searching the text list matches
        // whole texts: "1003" must stand alone and is not found inside "PEDIDO 1003". Numbers come
        // out in the fixed order of the loop, not in their order on the page, and orders other
        // than these three are ignored.
        std::vector<QStringList> r;
        for (int p = 0; p < documento->PageCount(); ++p) {
            QStringList l;
            for (const char* n : {"1003", "1004", "1005"})
                if (documento->PageTexts(p).contains(QLatin1String(n))) l << QLatin1String(n);
            r.push_back(l);
        }
        return r;
    }

    // Holds the latest preview until the next one replaces it; resetting it beforehand makes a
    // preview that never came show up as null.
    std::unique_ptr<report::Document> documento;
    QString relatorio;
};

// A dot-matrix row as the layout must print it: texts at their columns, right-aligned ones ending at 80.
struct Linha {
    QString texto;
    // Columns count from 1. Placing "20,00" at 60 pads the row to 64 characters and fills columns
    // 60 to 64. Later calls overwrite what already stands there, so the order of chained calls
    // matters where texts overlap.
    Linha& em(int coluna, const QString& t) {
        if (texto.size() < coluna - 1 + t.size()) texto = texto.leftJustified(coluna - 1 + int(t.size()));
        texto.replace(coluna - 1, t.size(), t);
        return *this;
    }
    // Works out the start from the length: "45,90" has 5 characters, so it begins at 80 - 5 + 1 =
    // 76 and ends at 80.
    Linha& direita(const QString& t) { return em(80 - int(t.size()) + 1, t); }
};

TEST_F(ImpressaoPedido, TheDialogShowsTheCompanyAndItsChoiceRules) {
    Imprime([&](Dialogo& d) {
        EXPECT_EQ(d.Caption(), QString::fromUtf8("Impressão de Pedidos"));
        EXPECT_EQ(d.RadioGroup1->Items(),
                  (QStringList{"Venda", "Venda (Matricial)", QString::fromUtf8("Distribuição")}));
        EXPECT_EQ(d.RadioGroup2->Items(),
                  (QStringList{QString::fromUtf8("Contínuo"), QString::fromUtf8("Um por Página"),
                               QString::fromUtf8("Dois por Página")}));
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 0);
        EXPECT_FALSE(d.CheckBox2->Enabled());
        EXPECT_EQ(d.Label2->Caption(), lista->Q_Empresa->FieldByName("RAZAO_SOCIAL")->AsString());
        // Keeps the comparison above from passing with two empty texts.
        EXPECT_FALSE(d.Label2->Caption().isEmpty());
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoParametroRelatorio.png")));
        // Layout 2, the distribution, is the one that enables the not-printed box; going on to
        // layout 1 must disable it again and also move the page choice to 2.
        ui::testing::UserChooseItem(*d.RadioGroup1, 2);
        EXPECT_TRUE(d.CheckBox2->Enabled());
        ui::testing::UserChooseItem(*d.RadioGroup1, 1);
        EXPECT_FALSE(d.CheckBox2->Enabled());
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 2) << "the dot-matrix layout prints two a page";
        dialogs.ClearCalls();
        // Continuous paper is refused for the dot-matrix layout: one message is shown and the
        // choice returns to 2. One order a page, chosen next, is accepted.
        ui::testing::UserChooseItem(*d.RadioGroup2, 0);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QString::fromUtf8("Opção não permitida para \"Venda (Matricial)\"")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 2);
        ui::testing::UserChooseItem(*d.RadioGroup2, 1);
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 1);
    });
}

TEST_F(ImpressaoPedido, TheDotMatrixLayoutPrintsTwoOrdersAPageCellByCell) {
    Marca({"1003", "1004", "1005"});
    std::vector<textprint::Pagina> paginas;
    Imprime([&](Dialogo& d) {
        ui::testing::UserChooseItem(*d.RadioGroup1, 1);
        ui::testing::UserClick(*d.B_Visualiza);
        // The print job is reached through a component of the dialog, so its pages are copied to a
        // local variable before the dialog closes.
        const textprint::Trabalho* job = d.RDprint1->UltimoTrabalho();
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->titulo, QString::fromUtf8("Impressão de Pedidos"));
        EXPECT_EQ(job->formato.linhas, 66);
        EXPECT_EQ(job->formato.colunas, 80);
        paginas = job->paginas;
        // The text dump is there for reading by eye; failing to open the file does not fail the
        // test.
        QFile dump(QDir(ui::testing::OutputDir()).filePath("PedidoMatricial.txt"));
        if (dump.open(QIODevice::WriteOnly)) dump.write(job->Dump().toUtf8());
    });
    // Fatal because the blocks below index pages 0 and 1.
    ASSERT_EQ(paginas.size(), 2u) << "the third order starts a new page";
    const QString traco(80, QLatin1Char('-'));
    // Checks one order's block, where S is the blank line before it: 1 for the upper half of the
    // page and 35 for the lower. The other positions are offsets from S, so the same expectations
    // serve both halves.
    auto bloco = [&](const textprint::Pagina& pg, int S, const QString& pedido, const QString& cliente,
                     const QStringList& itens) {
        SCOPED_TRACE(pedido.toStdString());
        // Lines without an entry here must be empty, so stray text anywhere in the block fails
        // too.
        std::map<int, QString> esperado;
        esperado[S + 1] = Linha().em(2, "PEDIDO " + pedido).direita("DATA 11/03/2024").texto;
        esperado[S + 2] = traco;
        // The client text may fill columns 2 to 50, and the seller then overwrites from column 50.
        // For client 1004 the 50 characters are cut to 49, the slash lands on column 50 and is
        // replaced by the V, so "S" touches "VENDEDOR".
        esperado[S + 3] = Linha().em(2, cliente.left(49)).em(50, "VENDEDOR Carlos").texto;
        esperado[S + 4] = Linha().em(2, "ENDERECO   RUA DAS PALMEIRAS, 120").em(50, "BAIRRO   CENTRO").texto;
        esperado[S + 5] = Linha().em(2, "CIDADE     CAMPO GRANDE-MS").em(50, "FONE     6733210000").texto;
        esperado[S + 6] = Linha().em(2, "COND PAGTO 1 - A VISTA - BOLETO BANCARIO").texto;
        esperado[S + 7] = traco;
        // The printer prints accented letters as plain ones.
        esperado[S + 8] = Linha()
                              .em(2, "PRODUTO")
                              .em(10, "DESCRICAO")
                              .em(52, "UNID.")
                              .em(60, "QTDE")
                              .direita("UNITARIO")
                              .texto;
        esperado[S + 9] = traco;
        for (int i = 0; i < itens.size(); ++i) esperado[S + 10 + i] = itens[i];
        // The closing lines stay at S + 28 and S + 29 however few items precede them.
        esperado[S + 28] = Linha().em(3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA").texto;
        esperado[S + 29] = Linha().em(3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES").texto;
        // The lower block would run to 35 + 33 = 68, so the loop also stops at the page's 66
        // lines.
        for (int l = S; l <= S + 33 && l <= 66; ++l) {
            const QString e = esperado.count(l) ? esperado[l] : QString();
            EXPECT_EQ(pg.Texto(l), e) << "line " << l;
        }
    };
    const QString picanha = Linha()
                                .em(2, "101")
                                .em(10, "PICANHA BOVINA RESFRIADA")
                                .em(52, "KG")
                                .em(60, "20,00")
                                .direita("45,90")
                                .texto;
    const QString costela =
        Linha().em(2, "103").em(10, "COSTELA BOVINA PECA").em(52, "CX").em(60, "4,00").direita("22,50").texto;
    bloco(paginas[0], 1, "1003", "CLIENTE    1001 - MERCADO BOM PRECO LTDA", {picanha, costela});
    bloco(paginas[0], 35, "1004", "CLIENTE    1004 - Rede Boi Gordo Supermercados S/A", {picanha, costela});
    EXPECT_EQ(paginas[0].Texto(1), "");
    bloco(paginas[1], 1, "1005", "CLIENTE    1001 - MERCADO BOM PRECO LTDA", {picanha, costela});
}

TEST_F(ImpressaoPedido, ALongOrderGoesOnOnTheNextPageUnderTheContinuationMark) {
    // 1005 with 20 items: 16 item lines in its block, the mark under them, the rest on the next page.
    for (int i = 0; i < 18; ++i)
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, "
                "VALOR_UNITARIO) VALUES (%1, 1005, 102, 'P', %2, %2, 0, 38.9)")
                .arg(90000 + i)
                .arg(i + 1));
    Marca({"1004", "1005"});
    std::vector<textprint::Pagina> paginas;
    Imprime([&](Dialogo& d) {
        ui::testing::UserChooseItem(*d.RadioGroup1, 1);
        ui::testing::UserClick(*d.B_Visualiza);
        paginas = d.RDprint1->UltimoTrabalho()->paginas;
    });
    ASSERT_EQ(paginas.size(), 2u);
    const textprint::Pagina& p1 = paginas[0];
    EXPECT_EQ(p1.TextoEm(36, 2), "PEDIDO 1005");
    EXPECT_EQ(p1.TextoEm(45, 2), "101");
    EXPECT_EQ(p1.TextoEm(60, 10), "ALCATRA BOVINA RESFRIADA") << "the 16th item on S + 25";
    EXPECT_EQ(p1.TextoEm(60, 60), "14,00");
    EXPECT_EQ(p1.Texto(61), Linha().direita("**Continua**").texto) << "S + 26 of the second block";
    EXPECT_EQ(p1.Texto(62), "");
    EXPECT_EQ(p1.Texto(63), "") << "the closing lines go after the last item";
    const textprint::Pagina& p2 = paginas[1];
    EXPECT_EQ(p2.TextoEm(46, 60), "15,00") << "the items go on from S + 11";
    EXPECT_EQ(p2.TextoEm(49, 60), "18,00");
    EXPECT_EQ(p2.Texto(50), "");
    EXPECT_EQ(p2.TextoEm(63, 3), "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    EXPECT_EQ(p2.TextoEm(64, 3), "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
    EXPECT_EQ(p2.UltimaLinha(), 64);
}

TEST_F(ImpressaoPedido, ReportsPutOneOrTwoOrdersAPageAndListEachOrdersItems) {
    Marca({"1003", "1004", "1005"});
    // `layout` and `formato` are item indexes of RadioGroup1 and RadioGroup2. Format 0 is
    // continuous, 1 is one order a page and 2 is two.
    struct Caso {
        const char* nome;
        int layout, formato;
        const char* relatorio;
        std::vector<QStringList> paginas;  // order numbers on each page
    };
    const Caso casos[] = {
        {"Venda, two a page", 0, 2, "Report1", {{"1003", "1004"}, {"1005"}}},
        {"Venda, one a page", 0, 1, "Report1", {{"1003"}, {"1004"}, {"1005"}}},
        {"Venda, continuous", 0, 0, "Report1", {{"1003", "1004", "1005"}}},
        {"Distribution, two a page", 2, 2, "Report2", {{"1003", "1004"}, {"1005"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the pages of the previous case, so a preview that does not open is caught by the
        // assertion below instead of being judged on old content.
        documento.reset();
        Imprime([&](Dialogo& d) {
            // The layout is chosen before the format because choosing a layout can move the
            // format, as the dot-matrix one does.
            ui::testing::UserChooseItem(*d.RadioGroup1, c.layout);
            ui::testing::UserChooseItem(*d.RadioGroup2, c.formato);
            Previa(QStringLiteral("%1_%2.png").arg(QLatin1String(c.relatorio)).arg(c.formato));
            ui::testing::UserClick(*d.B_Visualiza);
        });
        ASSERT_TRUE(documento);
        EXPECT_EQ(relatorio, c.relatorio);
        EXPECT_EQ(PedidosPorPagina(), c.paginas);
        for (int p = 0; p < documento->PageCount(); ++p) {
            EXPECT_TRUE(documento->PageTexts(p).contains("Pedidos de Venda"));
            EXPECT_TRUE(documento->PageTexts(p).contains("Corvana Software"));
        }
    }
    // The sale report's lines of an order: its items, totals, observations and the registration-problem
    // label, which follows each order's own items (1004's customer is in a state without an ICMS row).
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'SP' WHERE CODIGO_CLIENTE = 1004");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 22.555 WHERE SEQUENCIAL_PEDIDO = 1004 AND "
        "SEQUENCIAL_PRODUTO = 103");
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'ENTREGAR PELA MANHA', OBSERVACAO_NOTA = 'PEDIDO "
        "REFERENTE A PROMOCAO' WHERE SEQUENCIAL_PEDIDO = 1005");
    documento.reset();
    Imprime([&](Dialogo& d) {
        // One order a page ties the page to the order: page 0 is 1003, page 1 is 1004 and page 2
        // is 1005.
        ui::testing::UserChooseItem(*d.RadioGroup2, 1);
        Previa("Report1_itens.png");
        ui::testing::UserClick(*d.B_Visualiza);
    });
    ASSERT_TRUE(documento);
    ASSERT_EQ(documento->PageCount(), 3);
    const QStringList p1 = documento->PageTexts(0), p2 = documento->PageTexts(1),
                      p3 = documento->PageTexts(2);
    const QString divergencia = QString::fromUtf8(
        "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)");
    // The flagged order stands between two clean ones, so the checks on pages one and three show
    // that the label neither appears early nor carries over to the next order.
    EXPECT_FALSE(p1.contains(divergencia)) << "the first order's items have their ICMS rows";
    EXPECT_TRUE(p2.contains(divergencia));
    EXPECT_TRUE(p2.contains("*"));
    // A unit price with three decimals shows four on every line of that order.
    EXPECT_TRUE(p2.contains("22,5550")) << p2.join('|').toStdString();
    // The other item of the same order has no third decimal but follows the wider format; in order
    // 1005 the same price reads 45,90.
    EXPECT_TRUE(p2.contains("45,9000"));
    // Figures expected on page three: 20,000 x 45,90 = 918,00. The 4 units weigh 10 kg net, so
    // they cost 10 x 22,50 = 225,00 and not 90,00. The totals are 24,000 in quantity, 30,000 in
    // weight and 1.143,00 in value.
    EXPECT_FALSE(p3.contains(divergencia));
    // Weight items: the quantity is the weight; unit items of a product weighed in KG: net weight x price.
    for (const char* t : {"PICANHA BOVINA RESFRIADA", "20,000", "45,90", "918,00", "COSTELA BOVINA PECA",
                          "4,000", "22,50", "225,00", "24,000", "1.143,00", "30,000", "Observações"})
        EXPECT_TRUE(p3.contains(QString::fromUtf8(t))) << t;
    // The texts are joined before searching, because the observation may be part of a longer text
    // and the list's own search matches whole texts only.
    EXPECT_TRUE(p3.join('|').contains("PEDIDO: ENTREGAR PELA MANHA")) << p3.join('|').toStdString();
    EXPECT_TRUE(p3.join('|').contains("FATURAMENTO: PEDIDO REFERENTE A PROMOCAO"));
    EXPECT_FALSE(p3.join('|').contains(QString::fromUtf8("EXPEDIÇÃO:"))) << "blank parts are left out";
}

TEST_F(ImpressaoPedido, ModelBLocksTheChoicesAndAlwaysPrintsItsOwnReport) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 1");
    // Repeats the search after the parameter changed, and before ticking, since the ticks are set
    // on the records the list holds.
    Localiza();
    Marca({"1003", "1004"});
    Imprime([&](Dialogo& d) {
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 1);
        EXPECT_FALSE(d.RadioGroup1->Enabled());
        EXPECT_FALSE(d.RadioGroup2->Enabled());
        // Set in code because the group is disabled for the user. The report must come out as
        // RepModeloB regardless, with one order a page as the locked format says.
        d.RadioGroup1->SetItemIndex(2);  // whatever was chosen before
        Previa("RepModeloB.png");
        ui::testing::UserClick(*d.B_Visualiza);
    });
    ASSERT_TRUE(documento);
    EXPECT_EQ(relatorio, "RepModeloB");
    EXPECT_EQ(PedidosPorPagina(), (std::vector<QStringList>{{"1003"}, {"1004"}}));
    const QStringList p1 = documento->PageTexts(0);
    for (const char* t : {"Item", "Total Produto", "IPI (%)", "Peso Bruto", "01", "02",
                          "101 PICANHA BOVINA RESFRIADA", "Tabela de Preço:", "Usuário:", "DEMO"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
}

TEST_F(ImpressaoPedido, TheNotPrintedFilterActsOnlyOnATickedDistributionRun) {
    // Marks the middle order as already printed, so the filter has to take it out from between the
    // other two.
    Sql("UPDATE VELDA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 1004");
    Marca({"1003", "1004", "1005"});
    std::vector<QStringList> vistos;
    Imprime([&](Dialogo& d) {
        struct Passo {
            int layout;
            bool marcado;
        };
        // All four previews run in one opening of the dialog, so a filter condition left over from
        // one run would show in the next. The last step changes to a layout for which the box is
        // disabled.
        for (const Passo& p : {Passo{2, true}, Passo{2, false}, Passo{2, true}, Passo{0, true}}) {
            ui::testing::UserChooseItem(*d.RadioGroup1, p.layout);
            // Clicks just when the box can be used and its state differs from the one wanted; a
            // further click would turn it back.
            if (d.CheckBox2->Enabled() && d.CheckBox2->Checked() != p.marcado)
                ui::testing::UserClick(*d.CheckBox2);
            Previa("Report2.png");
            ui::testing::UserClick(*d.B_Visualiza);
            QStringList l;
            // Puts the pages into one flat list, so the result does not depend on how the orders
            // are split over pages.
            for (const QStringList& pagina : PedidosPorPagina()) l << pagina;
            vistos.push_back(l);
        }
    });
    // Fatal because the four results are indexed below.
    ASSERT_EQ(vistos.size(), 4u);
    EXPECT_EQ(vistos[0], (QStringList{"1003", "1005"}));
    EXPECT_EQ(vistos[1], (QStringList{"1003", "1004", "1005"})) << "unticked: every order";
    EXPECT_EQ(vistos[2], (QStringList{"1003", "1005"})) << "the filter is not appended twice";
    EXPECT_EQ(vistos[3], (QStringList{"1003", "1004", "1005"})) << "another layout: every order";
}

TEST_F(ImpressaoPedido, PrintingAReportWritesItAndMarksItsOrdersAsPrintedPreviewingDoesNot) {
    QTemporaryDir pasta;
    // Has to be set before the print click so that the PDF lands in the temporary folder, which is
    // deleted when the test ends.
    textprint::DefinePastaSaida(pasta.path());
    Marca({"1003", "1005"});
    Imprime([&](Dialogo& d) {
        Previa("Report1.png");
        ui::testing::UserClick(*d.B_Visualiza);
        // Checked while the dialog is still open, between the preview and the print, so the two
        // orders counted later must come from printing.
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE IMPRESSO = 1"), 0) << "a preview marks nothing";
        ui::testing::UserClick(*d.B_Imprime);
    });
    // Discards anything left uncommitted, so the counts that follow see just what the print run
    // itself committed.
    conexao->rollback();
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE IMPRESSO = 1"), 2) << "committed";
    // Together with the total of 2 above, this proves that no order other than the two ticked was
    // marked.
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE IMPRESSO = 1 AND SEQUENCIAL_PEDIDO IN (1003, 1005)"), 2);
    const QStringList pdfs = QDir(pasta.path()).entryList({"*.pdf"});
    ASSERT_FALSE(pdfs.isEmpty());
    QProcess p;
    // Relies on the pdftotext program being installed and on the path. The "-" sends the text to
    // standard output; if the program cannot start, the wait returns false and the test fails
    // there.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QDir(pasta.path()).filePath(pdfs.back()), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Pedidos de Venda"));
    EXPECT_TRUE(texto.contains("PICANHA BOVINA RESFRIADA"));
    EXPECT_TRUE(texto.contains("COSTELA BOVINA PECA"));
}

TEST_F(ImpressaoPedido, WithNothingTickedTheFocusedOrderIsPrinted) {
    // Locating the order focuses it without ticking it, unlike Marca, which also sets SELECIONA.
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", "1004"));
    Imprime([&](Dialogo& d) {
        Previa("Report1_focado.png");
        ui::testing::UserClick(*d.B_Visualiza);
    });
    ASSERT_TRUE(documento);
    EXPECT_EQ(PedidosPorPagina(), (std::vector<QStringList>{{"1004"}}));
    // The table holds one row under key 2, matching the single order printed.
    EXPECT_EQ(Conta("VELDA.CLAUSULA_IN WHERE CHAVE = 2"), 1);
}

}  // namespace
