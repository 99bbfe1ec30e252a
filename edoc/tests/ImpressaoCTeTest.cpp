// Printing from the CT-e tab: the DACTE through the manager, the conference DACTE of typed and manual
// CT-e with its page label, and the fuelling orders of the CT-e's trips.

#include "core/U_Preview.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "edoc/tests/CTeTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"

// These tests tick CT-e on the tab, click a print or preview button or call the fuelling print,
// and check what left the program. The fixture stands in for both exits: the preview window and
// the printer hook, each recording the report's name and its generated document. Requests to the
// manager are read from the test server instead. Rows are committed before the screen is opened by
// NaAbaCTe.
class ImpressaoCTe : public CTeTeste {
  protected:
    // The modal handler takes the user's place at the preview: it generates the report if the
    // viewer has not done so yet, keeps it and closes with mrOk. The printer hook generates the
    // report itself, so printing also yields a document to inspect.
    void SetUp() override {
        CTeTeste::SetUp();
        dialogs.OnEveryModal(QStringLiteral("TF_Preview"), [this](ui::Form& f) {
            auto* v = static_cast<TF_Preview&>(f).Viewer();
            if (!v->Generated()) v->Generate();
            previas << v->GetReport()->Name;
            documentos.push_back(v->GetDocument());
            return ui::mrOk;
        });
        impressorAnterior = ImpressorRelatorioEDoc;
        ImpressorRelatorioEDoc = [this](report::Report& r) {
            impressos << r.Name;
            documentos.push_back(r.Generate());
        };
    }
    // The screen goes first, while the hook and the base fixture still exist. The hook is global
    // and captures this fixture, so leaving it installed would let a later test call into a
    // destroyed object.
    void TearDown() override {
        tela.reset();
        ImpressorRelatorioEDoc = impressorAnterior;
        CTeTeste::TearDown();
    }

    void Situacao(int id, const QString& situacao) {
        Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET SITUACAO = '%1' WHERE ID_CTE = %2").arg(situacao).arg(id));
        conexao->commit();
    }

    // A trip of CT-e 5 with fuelling orders of these codes at the station POSTO BR.
    void Abastecimentos(const QList<int>& ordens) {
        // The trip row points at CT-e 5, so the tests create that CT-e before calling this.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (80, 'POSTO BR RODOVIA')");
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_CTE, DESCRICAO) VALUES (70, 5, 'VIAGEM SAO PAULO')");
        // Each code is also the row's id, so codes must be distinct and differ from 90 and 91,
        // used below. arg() fills both %1 with the code before %2 takes the flag. Only order 1
        // asks for a full tank, though its row holds 300 litres like the others.
        for (int o : ordens)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
                               "CODIGO_ORDEM, ID_ENTIDADE_FORNECEDOR, PLACA, COMPLETAR_TANQUE, QUANTIDADE_LITROS, COMBUSTIVEL) "
                               "VALUES (%1, 70, %1, 80, 'ABC1234', %2, 300, 'DIESEL S10')")
                    .arg(o)
                    .arg(o == 1 ? 1 : 0));
        // Orders already tied to an incoming note or cancelled are not printed.
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (90, 70, 90, 1)");
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM, "
            "CANCELADO) VALUES (91, 70, 91, 1)");
        conexao->commit();
    }

    // Report names by exit: previas for the preview window, impressos for the printer.
    QStringList previas, impressos;
    std::function<void(report::Report&)> impressorAnterior;
    // Filled by both exits in order of generation, so an index matches previas only while nothing
    // has been printed.
    std::vector<report::Document> documentos;
};

// The conference DACTE of a typed CT-e and then the manual-CT-e report share the page counter: "1/1",
// then "1/2".
TEST_F(ImpressaoCTe, TheConferenceDacteLabelCountsItsHeaders) {
    CTe(5, 5, "4.00");
    CTe(6, 6, "4.00");
    Sql("INSERT INTO VELDA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (3, 'MANUAL', 1)");
    // The category's DOCUMENTO_MANUAL flag sends CT-e 6 to the manual report, while CT-e 5 stays
    // with the conference DACTE.
    Sql("UPDATE VELDA_FIS.CTE SET ID_CATEGORIA_CTE = 3 WHERE ID_CTE = 6");
    conexao->commit();
    NaAbaCTe({5, 6}, [&](TF_eDoc& t) {
        Marca(t, 0, 1);
        Marca(t, 1, 1);
        EXPECT_TRUE(ui::testing::UserClick(*t.btnPreview));
    });
    // Fatal on mismatch, because the checks below index documentos[0] and documentos[1].
    ASSERT_EQ(previas, (QStringList{QStringLiteral("DacteConferencia"), QStringLiteral("ppRCT")}));
    EXPECT_TRUE(documentos[0].PageTexts(0).contains(QStringLiteral("1/1")));
    EXPECT_TRUE(documentos[0].PageTexts(0).contains(ChaveCTe(5)));
    EXPECT_TRUE(documentos[1].PageTexts(0).contains(QStringLiteral("1/2")));
    EXPECT_TRUE(documentos[1].PageTexts(0).contains(ChaveCTe(6)));
    // Both reports are drawn here, so no print request may have reached the manager.
    for (const auto& r : manager.Requisicoes()) EXPECT_EQ(r.path.find("/imprime"), std::string::npos);
}

// "Imprime" sends the authorised CT-e to the manager with an empty printer; a typed one is named.
TEST_F(ImpressaoCTe, PrintSendsTheAuthorisedCTeAndNamesTheTypedOne) {
    CTe(5, 5, "4.00");
    CTe(6, 6, "4.00");
    Situacao(5, "A");
    NaAbaCTe({5, 6}, [&](TF_eDoc& t) {
        Marca(t, 0, 1);
        Marca(t, 1, 1);
        // Drops the requests made while the tab was opening, so that only those of the click are
        // counted.
        manager.LimpaRequisicoes();
        EXPECT_TRUE(ui::testing::UserClick(*t.btnImprime));
    });
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/imprime");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].target.find("ChaveNota=" + ChaveCTe(5).toStdString() +
                                     "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"),
              std::string::npos)
        << pedidos[0].target;
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Os Documentos 6 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                             "Denegados!\r\nOS outros Documentos Selecionados foram impressos!"));
}

// Three fuelling orders on half sheets, two per page: the dividing line follows the first and the
// third; "completar" orders say so instead of the litres.
TEST_F(ImpressaoCTe, FuellingOrdersShowTheDividingLineAfterTheFirstAndThird) {
    CTe(5, 5, "4.00");
    Abastecimentos({1, 2, 3});
    NaAbaCTe({5}, [&](TF_eDoc& t) {
        Marca(t, 0, 1);
        // The argument picks the exit: false previews, true prints.
        t.previewAbastecimentoViagem(false);
    });
    ASSERT_EQ(previas, QStringList{QStringLiteral("ppRViagemAbastecimento")});
    // A reference into the vector: the second run below appends to it and may move its elements,
    // so d must not be used after that.
    const report::Document& d = documentos.front();
    ASSERT_EQ(d.PageCount(), 2);
    // Half the 297 mm height of an A4 sheet.
    EXPECT_NEAR(d.PageSize.height(), 148.5, 1e-6);
    QList<int> linhas;
    QStringList textos;
    for (int p = 0; p < d.PageCount(); ++p) {
        int n = 0;
        // Adds 1 for each line item. Orders 1 and 2 share the first page and order 3 is alone on
        // the second, which gives {1, 1}.
        for (const report::Item& it : d.Pages[p].items) n += it.kind == report::Item::Line;
        linhas << n;
        textos << d.PageTexts(p);
    }
    EXPECT_EQ(linhas, (QList<int>{1, 1}));
    // count() and contains() compare whole texts. Order 1 gives the full-tank text, orders 2 and 3
    // the litres, and the name checked next appears once per printed order.
    EXPECT_EQ(textos.count(QStringLiteral("COMPLETAR O TANQUE")), 1);
    EXPECT_EQ(textos.count(QStringLiteral("300 LITROS")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("JOAO DA SILVA")), 3);
    EXPECT_FALSE(textos.contains(QStringLiteral("90")));
    EXPECT_TRUE(d.PageImage(0, 96).save(ui::testing::OutputDir() + QStringLiteral("/ppRViagemAbastecimento.png")));

    // Printed, the same orders go to the printer without a preview.
    previas.clear();
    NaAbaCTe({5}, [&](TF_eDoc& t) {
        Marca(t, 0, 1);
        t.previewAbastecimentoViagem(true);
    });
    EXPECT_TRUE(previas.isEmpty());
    // The exact list also proves that the earlier preview run sent nothing to the printer.
    EXPECT_EQ(impressos, QStringList{QStringLiteral("ppRViagemAbastecimento")});
}

TEST_F(ImpressaoCTe, FuellingWithoutOrdersSaysThereIsNothingToPrint) {
    // No trip or order is inserted for this CT-e, so the report has no rows and a message takes
    // the preview's place.
    CTe(5, 5, "4.00");
    NaAbaCTe({5}, [&](TF_eDoc& t) {
        Marca(t, 0, 1);
        t.previewAbastecimentoViagem(false);
    });
    EXPECT_TRUE(previas.isEmpty());
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não foi Encontrado Dados para a Impressão!"));
}

// The conference DACTE carries the service components with the cargo's kilograms (the CT-e's 12000 and these
// 1000), the documents (an NF-e by its key and number, another by its description) and the vehicles.
TEST_F(ImpressaoCTe, TheConferenceDacteShowsComponentsDocumentsAndVehicles) {
    CTe(5, 5, "4.00");
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (9901, 'UN', 'FRETE PESO')");
    // The printed component name comes through this link: service component to transport component
    // to material 9901, whose description is FRETE PESO.
    Sql("INSERT INTO VELDA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (91, 9901)");
    Sql("INSERT INTO VELDA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) "
        "VALUES (91, 5, 91, 1234)");
    // Added to the 12000 already there, this makes 13000, printed as 13.000,000.
    Sql("INSERT INTO VELDA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, UNIDADE, QUANTIDADE) VALUES (91, 5, '01', 1000)");
    // Has no access key, so the report falls back on the description, and the key query further
    // down skips this row.
    Sql("INSERT INTO VELDA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, DESCRICAO_OUTROS, VALOR_NOTA) "
        "VALUES (99, 5, 99, 'DECLARACAO DE CONTEUDO', 350)");
    Sql("INSERT INTO VELDA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, RENAVAM, UF) VALUES (91, 5, 'QWE1R23', '12345678901', 'MS')");
    conexao->commit();
    NaAbaCTe({5}, [&](TF_eDoc& t) {
        Marca(t, 0, 1);
        EXPECT_TRUE(ui::testing::UserClick(*t.btnPreview));
    });
    ASSERT_EQ(previas, QStringList{QStringLiteral("DacteConferencia")});
    const QStringList textos = documentos[0].PageTexts(0);
    const QString chaveNota = Valor("SELECT CHAVE_ACESSO FROM VELDA_FIS.CTE_DOCUMENTO WHERE ID_CTE = 5 AND CHAVE_ACESSO IS NOT NULL").toString();
    // An access key holds the note number in nine digits after the first 25, hence mid(25, 9). Key
    // and number must form one text joined by a space, since contains() matches whole items.
    for (const QString& e : {QStringLiteral("FRETE PESO"), QStringLiteral("1.234,00"), QStringLiteral("13.000,000"),
                             QStringLiteral("NFe"), chaveNota + QLatin1Char(' ') + chaveNota.mid(25, 9),
                             QStringLiteral("DECLARACAO DE CONTEUDO"), QStringLiteral("350,00"), QStringLiteral("QWE1R23")})
        EXPECT_TRUE(textos.contains(e)) << e.toStdString() << " in " << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(documentos[0].PageImage(0, 96).save(ui::testing::OutputDir() + QStringLiteral("/DacteConferencia.png")));
}
