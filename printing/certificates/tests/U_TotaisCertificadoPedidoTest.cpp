// The closing blocks of the order-based certificates and guides, printed from the host's screen as a
// layout calls them after its last item.

#include "printing/certificates/tests/PedidoTeste.h"

#include "printing/certificates/orderbased/U_TotaisCertificadoPedido.h"

namespace pedido {
namespace {

// Finds a printed text by the exact row and column where its call starts, skipping blank calls, so
// a place first filled with spaces and then with a value gives the value. The text comes back
// untrimmed, which is why expected values keep their leading blank or comma. With no match the
// null string compares equal to "".
QString Em(const textprint::Pagina& p, int linha, int coluna) {
    for (const textprint::Pagina::Chamada& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna && !c.texto.trimmed().isEmpty()) return c.texto;
    return QString();
}

class TotaisPedido : public Pedidos {
  protected:
    void SetUp() override {
        Pedidos::SetUp();
        Produtos(1, 1);
        Configura("ex_impressao_guia_transito_brumal_fonteval");
    }
    // The two settings behind the tests' modes: true is what the mode M tests ask for, false what
    // the mode O tests ask for. The callers set it before Abre.
    void MetodoC(bool m) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(m ? "METODO_C" : "METODO_A"));
        conexao->commit();
    }
    // The block printed as a layout prints it at the end of its items, the report on its last row.
    const textprint::Pagina& Imprime(void (*bloco)(TF_CertificadoInspecao&), int col = 0) {
        tela->ExecutaExportacao = [this, bloco, col](const QString&) {
            tela->Col = col;
            // Read back from the host, not taken from col, so that the comparison with colDepois
            // is between two states of the same field.
            colAntes = tela->Col;
            tela->Q_Relatorio->Last();
            bloco(*tela);
            colDepois = tela->Col;
        };
        trabalhos.clear();
        ui::testing::UserClick(*tela->B_Imprime);
        EXPECT_EQ(trabalhos.size(), 1u);
        return trabalhos.at(0).paginas.at(0);
    }
    // Three plants: the box of line 1 (company 1), of line 2 (company 2) and one numbered by the label
    // parameters of company 3.
    void TresPlantas() {
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (2, 'PLANTA 2', '2222')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (3, 'PLANTA 3', '3333')");
        Sql("INSERT INTO VELDA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, CODIGO_FABRICA) VALUES (1, 1, '001')");
        Sql("INSERT INTO VELDA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, CODIGO_FABRICA) VALUES (2, 2, '002')");
        Sql("INSERT INTO VELDA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, CODIGO_PLANTA) VALUES (3, '003')");
        // Without a WHERE this reaches the lots present so far, so it has to run before the two
        // new lots are added below.
        Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = '000123001', ID_LINHA_PRODUCAO = 1");
        Lote(1, 101, 9002, "2222");
        Lote(1, 101, 9003, "3333");
        Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = '000124002', ID_LINHA_PRODUCAO = 2 WHERE ID_LOTE_ENTRADA = 9002");
        // No line is set for this lot here: what ties it to company 3 is the ending 003 of its
        // number, the CODIGO_PLANTA inserted above.
        Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = '000125003' WHERE ID_LOTE_ENTRADA = 9003");
        conexao->commit();
    }
    int colAntes = -1, colDepois = -1;
};

TEST_F(TotaisPedido, GuideModeMListsEachPlantAfterACommaAndRestoresCol) {
    TresPlantas();
    MetodoC(true);
    Abre();
    const textprint::Pagina& p = Imprime(ImprimeTotaisGuiaTransitoPedido, 3);
    // An entry is five characters wide, comma included, so the three start at 52, 57 and 62, here
    // moved right by the starting Col of 3.
    EXPECT_EQ(Em(p, 26, 3 + 52), ",1234");
    EXPECT_EQ(Em(p, 26, 3 + 57), ",2222");
    EXPECT_EQ(Em(p, 26, 3 + 62), ",3333");
    EXPECT_EQ(colDepois, colAntes);
    // Mode M: the origin from the report, the running totals copied.
    EXPECT_EQ(Em(p, 26, 3 + 39), "ABATEDOURO NEVASCO");
    EXPECT_EQ(Em(p, 23, 3 + 71), Dir("0,000", 15));
}

TEST_F(TotaisPedido, GuideModeOWithoutPlantsPrintsOnlyTheText) {
    MetodoC(false);
    // With no items left there is no lot to take a plant from, so the text at column 45 must stand
    // alone.
    Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
    conexao->commit();
    Abre();
    const textprint::Pagina& p = Imprime(ImprimeTotaisGuiaTransitoPedido);
    EXPECT_EQ(Em(p, 26, 45), "S.I.F.");
    // Covers the columns after the text one by one, since a stray entry could start at any of
    // them; the streamed column tells which one failed.
    for (int c = 46; c < 97; ++c) EXPECT_EQ(Em(p, 26, c), "") << c;
    EXPECT_EQ(colDepois, 0);
    // The host's report totals, as they stand.
    EXPECT_EQ(Em(p, 23, 71), Dir("10,500", 15));
    EXPECT_EQ(Em(p, 23, 92), Dir("1,00", 9));
    EXPECT_EQ(Em(p, 29, 75), "03");
}

TEST_F(TotaisPedido, ModeMObservationPrintsTwoLinesOf82AtMost) {
    MetodoC(true);
    const struct {
        // 100 characters split into 82 and 18. 200 fill both rows, and the 36 beyond 164 have no
        // row of their own.
        int n;
        int linha1, linha2;
    } casos[] = {{100, 82, 18}, {200, 82, 82}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '%1'").arg(QString(c.n, 'O')));
        conexao->commit();
        Abre();
        SoPrimeiro();
        const textprint::Pagina& p = Imprime(ImprimeTotaisGuiaTransitoPedido);
        EXPECT_EQ(Em(p, 30, 15), QString(c.linha1, 'O'));
        EXPECT_EQ(Em(p, 31, 15), QString(c.linha2, 'O'));
    }
}

TEST_F(TotaisPedido, TypedConsigneeWinsOverDiversos) {
    MetodoC(false);
    Abre();
    ui::testing::UserType(*tela->edit_consignatario, "CONSIG DIGITADO");
    // Imprime's hook sets nothing but Col, so this test brings its own to switch ImprimeDiversos
    // on right before the block runs.
    tela->ExecutaExportacao = [this](const QString&) {
        tela->ImprimeDiversos = true;
        ImprimeTotaisGuiaTransitoPedido(*tela);
    };
    trabalhos.clear();
    ui::testing::UserClick(*tela->B_Imprime);
    // ASSERT stops the test here, since the next line indexes the job.
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    EXPECT_EQ(Em(p, 25, 98), "CONSIG DIGITADO");
    EXPECT_EQ(Em(p, 27, 92), "DIVERSOS");
}

TEST_F(TotaisPedido, ZeroCopiesPrintNothingOnTheCertificateAndZeroZeroOnTheGuides) {
    MetodoC(false);
    Abre();
    // Zero is where the blocks differ: the certificate leaves the place empty, while the three
    // guides still write two digits.
    tela->edVias->SetValue(0);
    const textprint::Pagina& c = Imprime(ImprimeTotaisCertificadoSanitarioPedido);
    EXPECT_EQ(Em(c, 31, 87), "");
    EXPECT_EQ(Em(Imprime(ImprimeTotaisGuiaTransitoPedido), 29, 75), "00");
    EXPECT_EQ(Em(Imprime(ImprimeTotaisGuiaTransitoPedidoResumido), 33, 71), "00");
    EXPECT_EQ(Em(Imprime(ImprimeTotaisGuiaTransitoPedidoTorbel), 34, 89), "00");
}

TEST_F(TotaisPedido, ShortAndTorbelBlocksPrintTheYearWithTwoDigits) {
    Abre();
    EXPECT_EQ(Em(Imprime(ImprimeTotaisGuiaTransitoPedidoResumido), 36, 134), "26");
    EXPECT_EQ(Em(Imprime(ImprimeTotaisGuiaTransitoPedidoTorbel), 40, 143), "26");
    // The screen stays open while the clock changes, so the second Torbel print shows that the
    // year is taken at printing time and not when the screen opened.
    RelogioLocal = [] { return QDateTime(QDate(2030, 1, 2), QTime(9, 0)); };
    EXPECT_EQ(Em(Imprime(ImprimeTotaisGuiaTransitoPedidoTorbel), 40, 143), "30");
}

TEST_F(TotaisPedido, TorbelZeroSealTimeLeavesTheListsTimeVisible) {
    Abre();
    // Midnight stands for no seal time, so the block must not write 00:00:00 over the 07:45
    // already there.
    tela->edHoraLacre->SetTime(QTime(0, 0));
    const textprint::Pagina& p = Imprime(ImprimeTotaisGuiaTransitoPedidoTorbel);
    EXPECT_EQ(Em(p, 33, 49), "07:45");
    tela->edHoraLacre->SetTime(QTime(8, 5));
    const textprint::Pagina& q = Imprime(ImprimeTotaisGuiaTransitoPedidoTorbel);
    // Em would return the first call at that place, so the text of the row is read instead.
    // Columns count from 1, hence mid(48, 8) is columns 49 to 56.
    EXPECT_EQ(textprint::Translitera(q.Texto(33)).mid(48, 8).toStdString(), "08:05:00");
}

TEST_F(TotaisPedido, CertificateModeOWithTheCompanysDataDatesTheIssue) {
    MetodoC(false);
    // Committed together with the plants, by the commit that ends TresPlantas.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
    TresPlantas();
    Abre();
    const textprint::Pagina& p = Imprime(ImprimeTotaisCertificadoSanitarioPedido);
    EXPECT_EQ(Em(p, 26, 37), "CHAPECO - SC");
    EXPECT_EQ(Em(p, 26, 103), "FRIGORIFICO NEVASCO");
    // These calls overlap: eleven characters from column 47 reach column 57, while the plant
    // entries begin at 52. Em matches calls by their starting column, so both can be checked.
    EXPECT_EQ(Em(p, 28, 47), "S.I.F. 1234");
    EXPECT_EQ(Em(p, 28, 52), " 1234");
    EXPECT_EQ(Em(p, 28, 57), " 2222");
    EXPECT_EQ(Em(p, 28, 62), " 3333");
    EXPECT_EQ(Em(p, 29, 39), "Rodoviário - Rodoviario -  PLACA: ABC1D23");
    EXPECT_EQ(Em(p, 31, 87), "03");
    // The certificate spreads the issue date over three calls and writes the year in full, unlike
    // the short guides with their two digits.
    EXPECT_EQ(Em(p, 34, 94), "08");
    EXPECT_EQ(Em(p, 34, 106), "Abril");
    EXPECT_EQ(Em(p, 34, 135), "2026");
    EXPECT_EQ(Em(p, 34, 55), "");
}

}  // namespace
}  // namespace pedido
