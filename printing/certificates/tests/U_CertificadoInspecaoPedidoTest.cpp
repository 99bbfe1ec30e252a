// The frame of the order-based prints on the host's certificate screen: the "DIVERSOS" decision, the
// line breaks of printed texts, the screen as the host fills it, and the lot write-back.

#include "printing/certificates/tests/PedidoTeste.h"

#include "platform/data/MemoryDataset.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace pedido {
namespace {

class CertificadoInspecaoPedido : public Pedidos {};

// A report of the given rows' consignee and destination, on the screen's report query's place.
struct Linha {
    const char* consignatario;
    const char* destino;
};

// Each case puts the screen in a given state by hand, calls the decision once and reads the fields
// it leaves. The reference is what the screen remembers from earlier, the line what the report's
// current row holds.
TEST_F(CertificadoInspecaoPedido, DiversosNeedsBothConsigneeAndDestinationToDifferAndSeveralOrders) {
    Produtos(1, 1);
    Abre();
    struct Caso {
        const char* nome;
        int selecionados;
        Linha referencia;
        Linha linha;
        // Whether the decision was already taken before the call.
        bool checou;
        // Selects the billing method through the config row, and with it which fields hold the
        // reference.
        bool metodoC;
        bool diversos;
    };
    // With two orders, A/X against B/Y differs in both parts and gives true, while A/X against B/X
    // keeps the destination and gives false. "a/x" against "A/X" gives true because the comparison
    // is case-sensitive.
    const Caso casos[] = {
        {"one order selected", 1, {"A", "X"}, {"B", "Y"}, false, false, false},
        {"both differ, two selected", 2, {"A", "X"}, {"B", "Y"}, false, false, true},
        {"consignee alone differs", 2, {"A", "X"}, {"B", "X"}, false, false, false},
        {"destination alone differs", 2, {"A", "X"}, {"A", "Y"}, false, false, false},
        {"case counts", 2, {"a", "x"}, {"A", "X"}, false, false, true},
        {"already decided", 2, {"A", "X"}, {"B", "Y"}, true, false, false},
        {"METODO_C reference: the first row's", 2, {"B", "Y"}, {"B", "Y"}, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'")
                .arg(c.metodoC ? "METODO_C" : "METODO_A"));
        conexao->commit();
        data::MemoryDataset r;
        r.FieldDefs().Add("CONSIGNATARIO", data::ftString, 60);
        r.FieldDefs().Add("DESTINO", data::ftString, 60);
        r.CreateDataSet();
        r.AppendRecord({QString::fromLatin1(c.linha.consignatario), QString::fromLatin1(c.linha.destino)});
        // The report query as a layout reads it: its current row.
        tela->Q_Relatorio->Close();
        // DUAL has one row, so after Open the query stands on exactly the consignee and
        // destination of the case.
        tela->Q_Relatorio->SQL().SetText(QStringLiteral("SELECT '%1' CONSIGNATARIO, '%2' DESTINO FROM DUAL")
                                             .arg(QString::fromLatin1(c.linha.consignatario),
                                                  QString::fromLatin1(c.linha.destino)));
        tela->Q_Relatorio->Open();
        tela->Quantidade_Selecionada = c.selecionados;
        // One screen serves all cases, so a true left by an earlier case would otherwise pass into
        // those that expect false.
        tela->ImprimeDiversos = false;
        tela->ChecouDiversos = c.checou;
        // A/X is a decoy here. Compared with the row B/Y it would give true; the expected false
        // comes out only if the call first replaces it with the initial fields, which hold B/Y.
        if (c.metodoC) {
            tela->Consignatario_Ini = QStringLiteral("A");
            tela->Destino_Ini = QStringLiteral("X");
            tela->Consignatario_Inicial = QString::fromLatin1(c.referencia.consignatario);
            tela->Destino_Inicial = QString::fromLatin1(c.referencia.destino);
        } else {
            tela->Consignatario_Ini = QString::fromLatin1(c.referencia.consignatario);
            tela->Destino_Ini = QString::fromLatin1(c.referencia.destino);
        }
        VerificaDiversosPedido(*tela);
        EXPECT_EQ(tela->ImprimeDiversos, c.diversos);
        // Set after every call, also with one order selected, so later rows do not decide again.
        EXPECT_TRUE(tela->ChecouDiversos);
        // The current row is stored even when the decision had already been taken.
        EXPECT_EQ(tela->Consignatario_Fim, QString::fromLatin1(c.linha.consignatario));
        EXPECT_EQ(tela->Destino_Fim, QString::fromLatin1(c.linha.destino));
        if (c.metodoC) {
            EXPECT_EQ(tela->Consignatario_Ini, QString::fromLatin1(c.referencia.consignatario));
            EXPECT_EQ(tela->Destino_Ini, QString::fromLatin1(c.referencia.destino));
        }
    }
}

TEST_F(CertificadoInspecaoPedido, LineBreaksWithinTheTrimmedTextBecomeBlanks) {
    Produtos(1, 1);
    Abre();
    // Built only because the second function takes this screen as its argument; it is never shown.
    TF_CertificadoInspecaoAvulsa a(nullptr, &Data_Base());
    const QString crlf = QStringLiteral("\r\n");
    struct Caso {
        // Each character is replaced by one blank, so CR LF becomes two and the length stays. In
        // "abc" plus CR LF the trimmed length is 3, so the break at positions 4 and 5 is not
        // reached. In the third text the trimmed length is 5: the CR at position 4 is replaced and
        // the LF at 6 stays.
        QString entrada, saida;
    } casos[] = {
        {"ab" + crlf + "c", "ab  c"},
        {"abc" + crlf, "abc" + crlf},
        // Positions up to the trimmed length, counted from the untrimmed text's start.
        {"  a\rb\nc  ", "  a b\nc  "},
        {"", ""},
    };
    // Both screens' functions must give the same result for the same text.
    for (const Caso& c : casos) {
        EXPECT_EQ(RemoveCharCertificadoInspecao(*tela, c.entrada), c.saida);
        EXPECT_EQ(RemoveCharCertificadoInspecaoAvulsa(a, c.entrada), c.saida);
    }
}

TEST_F(CertificadoInspecaoPedido, TheHostFillsTheScreenFromTheParametersAndSelectsEveryOrder) {
    Produtos(1, 2);
    // Numbered from 3 so that the descriptions run on from the first order's: products 101, 102
    // and 203.
    Produtos(2, 1, 1, 3);
    TF_CertificadoInspecao& f = Abre();
    EXPECT_EQ(f.edSerie->Text(), "1");
    EXPECT_EQ(f.edGrau1->Text(), "-12");
    EXPECT_EQ(f.edVias->Value(), 3);
    // City and state are joined by the query; the table holds them in separate columns.
    EXPECT_EQ(f.Q_Empresa->FieldByName("CIDADE")->AsString(), "CHAPECO - SC");
    EXPECT_EQ(f.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString(), "FRIGORIFICO NEVASCO");
    EXPECT_EQ(f.Q_Pedidos->RecordCount(), 2);
    // Nothing was clicked, so the selection is the screen's own.
    EXPECT_EQ(f.DBGrid2->SelectedRows.Count(), 2);
    EXPECT_EQ(f.rgTipoDocumento->ItemIndex(), TF_CertificadoInspecao::kCertificadoSanitario);
    Png(f, "TF_CertificadoInspecao.png");

    // Without parameters of the company: series 1, degrees 0, three copies.
    Sql("DELETE FROM VELDA_VEN.PARAMETROS");
    conexao->commit();
    // Reloads the same open screen. Series and copies equal the earlier values, so the change of
    // the degrees from -12 to 0 is what shows that the reload took place.
    f.CarregaParametros();
    EXPECT_EQ(f.edSerie->Text(), "1");
    EXPECT_EQ(f.edGrau1->Text(), "0");
    EXPECT_EQ(f.edVias->Value(), 3);
}

TEST_F(CertificadoInspecaoPedido, PrintSelectsTheOrdersOpensTheReportAndSetsTheFieldsBeforeTheCall) {
    Produtos(1, 2);
    Produtos(2, 1, 1, 3);
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    // Leftovers as from an earlier print; the checks below require them to be cleared before the
    // layout is called.
    tela->ImprimeDiversos = tela->ChecouDiversos = true;
    tela->Col = 7;
    // What the layout finds when it is called.
    struct Visto {
        QStringList clausula;
        // The starting values differ from the expected ones, so the checks fail if the function is
        // never called.
        int col = -1, selecionados = -1, numero = -1, linhas = -1;
        bool diversos = true, checou = true, aberto = false;
        double quantidade = 0, peso = 0;
        QString notas;
    } visto;
    // Takes the place of the dispatch set by Abre, so no layout runs. The fields are copied here
    // because the job is open only during the call.
    tela->ExecutaExportacao = [&](const QString& nome) {
        EXPECT_EQ(nome, "ex_impressao_certificado_sanitario_nevasco");
        data::Query Q(&Data_Base(), "Q");
        // The selected orders' keys, put under key 0 for the report to read.
        Q.SQL().SetText("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO");
        Q.Open();
        for (; !Q.Eof(); Q.Next()) visto.clausula << Q.FieldByName("NUMERO")->AsString();
        visto.col = tela->Col;
        visto.selecionados = tela->Quantidade_Selecionada;
        visto.numero = tela->Numero_Documento;
        visto.diversos = tela->ImprimeDiversos;
        visto.checou = tela->ChecouDiversos;
        visto.quantidade = tela->Total_Quantidade;
        visto.peso = tela->Total_Peso;
        visto.linhas = tela->Q_Relatorio->RecordCount();
        visto.notas = tela->Q_Relatorio->FieldByName("NOTAS")->AsString();
        // At least 153 columns by 53 rows must fit on the page.
        visto.aberto = tela->RDprint1->Aberto() && tela->RDprint1->TamanhoQteColunas >= 153 &&
                       tela->RDprint1->TamanhoQteLinhas >= 53;
        // Puts something on the page, so the job that reaches the observer is not empty.
        tela->RDprint1->ImpF(1, 1, "X", textprint::comp17);
    };
    Imprime();
    EXPECT_EQ(visto.clausula, QStringList({"801", "802"}));
    EXPECT_EQ(visto.col, 0);
    EXPECT_EQ(visto.selecionados, 2);
    EXPECT_EQ(visto.numero, 4711);
    EXPECT_FALSE(visto.diversos);
    EXPECT_FALSE(visto.checou);
    EXPECT_EQ(visto.quantidade, 3);
    // Three products of one box each: 3 x 10.5 = 31.5.
    EXPECT_DOUBLE_EQ(visto.peso, 31.5);
    EXPECT_EQ(visto.linhas, 3);
    // The notes of both orders appear as a range.
    EXPECT_EQ(visto.notas, "5001 a 5002");
    EXPECT_TRUE(visto.aberto);
    // The job was closed after the call.
    EXPECT_FALSE(tela->RDprint1->Aberto());
    EXPECT_EQ(trabalhos.size(), 1u);
}

TEST_F(CertificadoInspecaoPedido, ANameOutsideTheCertificateExportsPrintsNothingAndTellsTheClerk) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_inexistente");
    Abre();
    bool chamado = false;
    tela->ExecutaExportacao = [&](const QString&) { chamado = true; };
    // Queued before the click, since the message comes up while the click is being handled.
    dialogs.Answer(ui::mrOk);
    Imprime();
    EXPECT_FALSE(chamado);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(tela->RDprint1->Aberto());
    // Exactly one message, and no other dialog before or after it.
    EXPECT_EQ(dialogs.Texts(), QStringList({TF_CertificadoInspecao::MensagemSemLayout()}));
}

TEST_F(CertificadoInspecaoPedido, ALayoutThatRaisesLeavesNoJob) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    tela->ExecutaExportacao = [&](const QString&) {
        // Text is already on the page when the exception comes, so the check shows that a
        // half-printed job is dropped and not sent.
        tela->RDprint1->ImpF(1, 1, "PARCIAL", textprint::comp17);
        throw std::runtime_error("falha");
    };
    // Called directly and not by a click, so the exception comes straight to the test.
    EXPECT_THROW(tela->Imprime(), std::runtime_error);
    EXPECT_FALSE(tela->RDprint1->Aberto());
    EXPECT_TRUE(trabalhos.empty());
}

// The job opens on the layout's printer with the page the host sets for it.
TEST_F(CertificadoInspecaoPedido, TheJobOpensOnTheLayoutsPrinterWithItsPage) {
    Produtos(1, 1);
    const struct {
        const char* nome;
        // True when the job must open on RDprint2 and not on RDprint1.
        bool segunda;
        int linhas, colunas;
        textprint::TLPP lpp;
        textprint::TFonteTamanho cpi;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_tolmar", true, 50, 160, textprint::Seis, textprint::S10cpp},
        {"ex_impressao_certificado_sanitario_dramor", true, 50, 160, textprint::Seis, textprint::S10cpp},
        {"ex_impressao_certificado_sanitario_quissa", false, 44, 136, textprint::Seis, textprint::S17cpp},
        {"ex_impressao_certificado_sanitario_nevasco_borvala", false, 57, 155, textprint::Oito, textprint::S20cpp},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(QString::fromLatin1(c.nome));
        // A new screen for each case, opened after its name is configured.
        Abre();
        // Stays null if neither printer is open during the call; the ASSERT below then stops the
        // test before it is used.
        textprint::TRDprint* aberto = nullptr;
        tela->ExecutaExportacao = [&](const QString&) {
            aberto = tela->RDprint1->Aberto() ? tela->RDprint1 : tela->RDprint2->Aberto() ? tela->RDprint2 : nullptr;
            if (aberto) aberto->ImpF(1, 1, "X", textprint::comp17);
        };
        Imprime();
        ASSERT_NE(aberto, nullptr);
        EXPECT_EQ(aberto == tela->RDprint2, c.segunda);
        ASSERT_EQ(trabalhos.size(), 1u);
        // Rows and columns are read from the finished job, line spacing and character size from
        // the printer it was opened on.
        EXPECT_EQ(trabalhos[0].formato.linhas, c.linhas);
        EXPECT_EQ(trabalhos[0].formato.colunas, c.colunas);
        EXPECT_EQ(aberto->TamanhoQteLPP, c.lpp);
        EXPECT_EQ(aberto->FonteTamanhoPadrao, c.cpi);
    }
}

// The lots record the document kind's letter and number, only those of the order company's plant.
TEST_F(CertificadoInspecaoPedido, WriteBackMarksThePlantsLotsWithTheDocumentsLetter) {
    Produtos(1, 2);
    // Hangs on item 101 beside the plant's own lot, so the S.I.F. alone keeps it from being
    // marked.
    Lote(1, 101, 9001, "9999");  // a box of another plant
    conexao->commit();
    // The same layout under both names, so that item 0, the guide, also has something to print.
    Configura("ex_impressao_certificado_sanitario_nevasco", "ex_impressao_certificado_sanitario_nevasco");
    Abre();
    SoPrimeiro();
    const struct {
        int item;
        const char* letra;
    } casos[] = {{0, "G"}, {1, "C"}, {2, "C"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        // Cleared for each case; otherwise the letter C of item 1 would still be there to satisfy
        // item 2.
        Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
        conexao->commit();
        Imprime(c.item);
        ASSERT_EQ(trabalhos.size(), 1u);
        const QString l = QString::fromLatin1(c.letra);
        EXPECT_EQ(Lotes(), QStringList({"101:" + l + " 4711", "102:" + l + " 4711", "9001: "}));
    }
    // Committed: another session sees them.
    conexao->rollback();
    // Lots 101 and 102; the lot of the other plant is not counted.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO = 4711").toInt(), 2);
}

// Calls the write-back without printing, so the test prepares by hand the kind, the number and the
// list of orders that a print would have set.
TEST_F(CertificadoInspecaoPedido, PerOrderWriteBackTakesEverySelectedOrder) {
    Produtos(1, 1);
    Produtos(2, 1, 1, 2);
    Lote(2, 202, 9002, "9999");
    conexao->commit();
    Abre();
    ui::testing::UserChooseItem(*tela->rgTipoDocumento, TF_CertificadoInspecao::kGuiaTransito);
    // Set on the screen's field, not typed, so the lots must carry 12 and not the 4711 in the edit
    // box.
    tela->Numero_Documento = 12;
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 801)");
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 802)");
    EscreveDocumentoLotes lotes(*tela);
    // Only prepares the write; the lots stay unmarked until Escreve.
    lotes.PorPedidos();
    EXPECT_EQ(Lotes(), QStringList({"101: ", "202: ", "9002: "}));
    lotes.Escreve();
    // Lots of both orders are marked, while 9002 shares item 202 with a marked lot and stays empty
    // because of its plant.
    EXPECT_EQ(Lotes(), QStringList({"101:G 12", "202:G 12", "9002: "}));
}

}  // namespace
}  // namespace pedido

namespace pedido {
namespace {

// The order's observation typed on the screen is saved before the print, which reads it.
TEST_F(CertificadoInspecaoPedido, TheTypedOrderObservationIsSavedAndPrinted) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    // Also puts the cursor on order 801, the row the memo is expected to edit.
    SoPrimeiro();
    ui::testing::UserType(*tela->DBMemo1, "MANTER A 0 GRAUS");
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    bool impressa = false;
    // Looks through all the calls of the first page, as their order does not matter; only row,
    // column and text have to match.
    for (const textprint::Pagina::Chamada& c : trabalhos[0].paginas[0].chamadas)
        impressa = impressa || (c.linha == 33 && c.coluna == 8 && c.texto == "MANTER A 0 GRAUS");
    EXPECT_TRUE(impressa);
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT OBSERVACAO_CERTIFICADO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toString(),
              "MANTER A 0 GRAUS");
    // The other order on the list must not receive the text.
    EXPECT_TRUE(Valor("SELECT OBSERVACAO_CERTIFICADO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 802").isNull());
}

}  // namespace
}  // namespace pedido
