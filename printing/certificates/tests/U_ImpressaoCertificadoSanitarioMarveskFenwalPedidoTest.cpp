// The Marvesk, MarveskDorvaz and Fenwal order-based certificates printed from the host's certificate
// screen: their bands and page breaks, the separator, the observation lines, the temperature line, the
// page each one sets on its printer and Fenwal's invoicing date.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

// Totals as the printed text of one page, before Dir sets them to their width.
struct Totais {
    QString peso, qtde;
};

// Fixed cells repeated on each Marvesk page. viasEHora = false leaves out the seal time and the
// number of copies, which this layout pads to two digits. The expected day, 8 April, is neither
// the server clock's 5 March nor the 10 April that Fenwal falls back to, so a date taken from the
// wrong source would show.
void BlocoMarvesk(Folha& e, const Totais& t, bool viasEHora = true) {
    e.Poe(25, 22, "5001");
    e.Poe(25, 52, "1");
    e.Poe(25, 68, Dir(t.peso, 15));
    e.Poe(25, 92, Dir(t.qtde, 10));
    e.Poe(27, 90, "1234 - FRIGORIFICO NEVASCO");
    e.Poe(28, 28, "NEVASCO - S.I.F.: 1234");
    e.Poe(28, 90, "MERCADO BOM");
    e.Poe(29, 35, "ABATEDOURO NEVASCO");
    e.Poe(29, 90, "1234 - FRIGORIFICO NEVASCO");
    e.Poe(30, 52, "ABC1D23");
    e.Poe(30, 90, "CURITIBA - PR");
    if (viasEHora) e.Poe(31, 35, "07:30:00");
    e.Poe(31, 90, "L-55");
    if (viasEHora) e.Poe(33, 71, "03", 'i');
    e.Poe(35, 54, "CHAPECO - SC", '.');
    e.Poe(35, 92, "08", '.');
    e.Poe(35, 102, "Abril", '.');
    e.Poe(35, 132, "26", '.');
}
// Mostly the same order data five rows lower than in Marvesk, but without the copies and the place
// beside the date, and with a four-digit year.
void BlocoDorvaz(Folha& e, const Totais& t) {
    e.Poe(30, 23, "5001");
    e.Poe(30, 53, "1");
    e.Poe(30, 66, Dir(t.peso, 15));
    e.Poe(30, 85, Dir(t.qtde, 10));
    e.Poe(32, 88, "1234 - FRIGORIFICO NEVASCO");
    e.Poe(33, 88, "MERCADO BOM");
    e.Poe(34, 36, "ABATEDOURO NEVASCO");
    e.Poe(34, 88, "1234 - FRIGORIFICO NEVASCO");
    e.Poe(35, 50, "ABC1D23");
    e.Poe(35, 88, "CURITIBA - PR");
    e.Poe(36, 35, "07:30:00");
    e.Poe(36, 88, "L-55");
    e.Poe(40, 75, "08", '.');
    e.Poe(40, 98, "Abril", '.');
    e.Poe(40, 125, "2026", '.');
}
// Products primeiro.. of 10,500 kg and one box at the four columns given.
void Itens(Folha& e, int linha, int primeiro, int n, int cd, int cp, int cq, int cn) {
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, cd, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, cp, Dir("10,500", 15));
        e.Poe(linha + i, cq, Dir("1,00", 10));
        e.Poe(linha + i, cn, "CAIXA");
    }
}
// The weight and quantity columns, 68 and 92 here and 66 and 85 for Dorvaz, are also those of the
// totals in the matching block, so items and totals line up.
void ItensMarvesk(Folha& e, int linha, int primeiro, int n) { Itens(e, linha, primeiro, n, 6, 68, 92, 110); }
void ItensDorvaz(Folha& e, int linha, int primeiro, int n) { Itens(e, linha, primeiro, n, 4, 66, 85, 108); }

// Shared by the three layouts; a test picks one through the routine name it configures. The blocks
// above rely on the company name and the server clock set here.
class MarveskPedido : public Pedidos {
  protected:
    void SetUp() override {
        Pedidos::SetUp();
        Sql("UPDATE VELDA_FIS.EMPRESA SET NOME_FANTASIA = 'NEVASCO' WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
        // A day well away from the 10 April expected as today, so that Fenwal's "05 Março" can be
        // told from a date of the machine.
        conexao->setServerClock(QDateTime(QDate(2026, 3, 5), QTime(14, 0)));
    }
    // The failure switch is cleared here rather than at the end of the test that sets it, because
    // a failed ASSERT would skip the rest of that test. It has to happen while conexao is still
    // there, hence before the base class.
    void TearDown() override {
        conexao->packageState(hostdb::routines::kFalhaDataFaturamento) = QVariant();
        Pedidos::TearDown();
    }
    // Covers the usual case of one print with an optional memo. Tests that must change the form
    // between opening and printing spell out the same steps themselves.
    void Imprime1(const char* nome, const QString& obs = QString()) {
        Configura(QString::fromLatin1(nome));
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime();
        ASSERT_EQ(trabalhos.size(), 1u);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
};

// Three items in rows 15 to 17, the separator in 18, a memo of 130 characters split into 126 and
// 4, and the temperature straight after it in row 21.
TEST_F(MarveskPedido, ThreeItemsSeparatorTwoObservationLinesAndTheTemperature) {
    Produtos(1, 3);
    Configura("ex_impressao_certificado_sanitario_marvesk");
    Abre();
    SoPrimeiro();
    // Whatever font the host left, the layout prints at 17 cpi.
    tela->ExecutaExportacao = [this](const QString& nome) {
        // The font is spoiled at the last moment, just before the routine runs, so the 17 cpi
        // found afterwards can come from the layout alone.
        tela->RDprint1->FonteTamanhoPadrao = textprint::S12cpp;
        Rotinas().at(nome)(&variavel);
    };
    tela->Memo1->SetText(Repete('A', 126) + Repete('B', 4));
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(tela->RDprint1->FonteTamanhoPadrao, textprint::S17cpp);
    Folha p;
    ItensMarvesk(p, 15, 1, 3);
    p.Poe(18, 6, Repete('*', 73), '.');
    p.Poe(19, 6, Repete('A', 126));
    p.Poe(20, 6, "BBBB");
    p.Poe(21, 6, "Temp.: -12 GRAUS");
    BlocoMarvesk(p, {"31,500", "3,00"});
    p.Confere(Paginas()[0]);
    Png(*tela, "TF_CertificadoInspecao_Marvesk.png");
}

// Ten items fill rows 15 to 24. The one memo line no longer fits, so it opens page two with the
// temperature below it, without a separator and with zero totals.
TEST_F(MarveskPedido, TenItemsAndAOneLineMemoMoveTheObservationToPageTwo) {
    Produtos(1, 10);
    Imprime1("ex_impressao_certificado_sanitario_marvesk", "UMA LINHA");
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    ItensMarvesk(p1, 15, 1, 10);
    p1.Poe(24, 124, "CONTINUA...");
    BlocoMarvesk(p1, {"105,000", "10,00"});
    p1.Confere(Paginas()[0], true);
    Folha p2;
    p2.Poe(15, 6, "UMA LINHA");
    p2.Poe(16, 6, "Temp.: -12 GRAUS");
    BlocoMarvesk(p2, {"0,000", "0,00"});
    p2.Confere(Paginas()[1]);
}

TEST_F(MarveskPedido, TenItemsWithoutObservationCloseOnePageWithoutSeparator) {
    Produtos(1, 10);
    Configura("ex_impressao_certificado_sanitario_marvesk");
    Abre();
    SoPrimeiro();
    // No copies and no seal time: neither prints.
    ui::testing::UserType(*tela->edVias, "0");
    // Midnight is a valid QTime, but the layout treats it as no time given.
    tela->edHoraLacre->SetTime(QTime(0, 0));
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    ItensMarvesk(p, 15, 1, 10);
    // The band is full, so the temperature goes into row 25, which also holds the totals. Its 16
    // characters take columns 6 to 21 and end just before the first cell of the block in column
    // 22.
    p.Poe(25, 6, "Temp.: -12 GRAUS");
    BlocoMarvesk(p, {"105,000", "10,00"}, false);
    p.Confere(Paginas()[0]);
}

// One item too many for the band moves to row 15 of page two, where the totals count it alone:
// 10,500 and not 115,500. With room left below it, the separator is back.
TEST_F(MarveskPedido, ElevenItemsPutTheEleventhsTotalsAloneOnPageTwo) {
    Produtos(1, 11);
    Imprime1("ex_impressao_certificado_sanitario_marvesk");
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p2;
    ItensMarvesk(p2, 15, 11, 1);
    p2.Poe(16, 6, Repete('*', 73), '.');
    p2.Poe(17, 6, "Temp.: -12 GRAUS");
    BlocoMarvesk(p2, {"10,500", "1,00"});
    p2.Confere(Paginas()[1]);
}

// 253 characters give lines of 126, 126 and 1; of 400 only 378 print. When a third line exists,
// the temperature comes out bare in row 20 and again with its "Temp.:" label in row 21.
TEST_F(MarveskPedido, DorvazPrintsAtMostThreeLinesAndTheTemperatureTwiceAfterTheThird) {
    struct Caso {
        QString obs;
        QStringList linhas;
    };
    const std::vector<Caso> casos = {
        {Repete('A', 126) + Repete('B', 126) + "C", {Repete('A', 126), Repete('B', 126), "C"}},
        {Repete('D', 400), {Repete('D', 126), Repete('D', 126), Repete('D', 126)}},
    };
    // The product is inserted once, outside the loop; each round only configures and opens the
    // form again over the same data.
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.obs.toStdString());
        Imprime1("ex_impressao_certificado_sanitario_marvesk_dorvaz", c.obs);
        ASSERT_EQ(Paginas().size(), 1u);
        // Dorvaz prints through RDprint2, while the Marvesk and Fenwal tests look at RDprint1.
        EXPECT_EQ(tela->RDprint2->FonteTamanhoPadrao, textprint::S17cpp);
        Folha p;
        ItensDorvaz(p, 15, 1, 1);
        p.Poe(16, 4, Repete('*', 73), '.');
        for (int i = 0; i < c.linhas.size(); ++i) p.Poe(17 + i, 4, c.linhas[i]);
        p.Poe(20, 4, "-12 GRAUS");
        p.Poe(21, 4, "Temp.: -12 GRAUS");
        BlocoDorvaz(p, {"10,500", "1,00"});
        p.Confere(Paginas()[0]);
    }
    Png(*tela, "TF_CertificadoInspecao_MarveskDorvaz.png");
}

// Dorvaz has room for fourteen items, rows 15 to 28, with "CONTINUA..." beside the last one. The
// totals are split 14 x 10,5 = 147,000 and 10,500.
TEST_F(MarveskPedido, DorvazFourteenItemsFillPageOneAndAFifteenthGoesToPageTwo) {
    Produtos(1, 15);
    Imprime1("ex_impressao_certificado_sanitario_marvesk_dorvaz");
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    ItensDorvaz(p1, 15, 1, 14);
    p1.Poe(28, 122, "CONTINUA...");
    BlocoDorvaz(p1, {"147,000", "14,00"});
    p1.Confere(Paginas()[0], true);
    Folha p2;
    ItensDorvaz(p2, 15, 15, 1);
    p2.Poe(16, 4, Repete('*', 73), '.');
    p2.Poe(17, 4, "Temp.: -12 GRAUS");
    BlocoDorvaz(p2, {"10,500", "1,00"});
    p2.Confere(Paginas()[1]);
}

// ---- Fenwal ------------------------------------------------------------------------------------------

void BlocoFenwal(Folha& e, const QString& dia = "05", const QString& mes = "Março") {
    // Fenwal's fixed cells hold no weight or quantity totals, and the copies print as "3" without
    // padding. The default day and month are those of the server clock set in SetUp.
    e.Poe(24, 12, "5001", 'i');
    e.Poe(24, 45, "1", 'i');
    e.Poe(24, 75, "-12 GRAUS", 'i');
    e.Poe(26, 18, "FRIGORIFICO NEVASCO", 'i');
    e.Poe(26, 56, "MERCADO BOM", 'i');
    e.Poe(27, 17, "FENWAL - SIF 1234", 'i');
    e.Poe(28, 23, "FENWAL", 'i');
    e.Poe(28, 56, "FRIGORIFICO NEVASCO", 'i');
    e.Poe(29, 18, "ABC1D23", 'i');
    e.Poe(29, 53, "CURITIBA - PR", 'i');
    e.Poe(30, 24, "07:30:00", 'i');
    e.Poe(31, 13, "L-55", 'i');
    e.Poe(32, 55, "3", 'i');
    e.Poe(34, 47, "CHAPECO - SC");
    e.Poe(34, 66, dia, 'i');
    e.Poe(34, 71, mes, 'i');
    e.Poe(34, 89, "26", 'i');
}
// The form is narrower, so weight and quantity have widths of 10 and 7 instead of 15 and 10. The
// description is expected in the default style, unlike the other three cells.
void ItensFenwal(Folha& e, int linha, int primeiro, int n) {
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, 4, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, 55, Dir("10,500", 10), 'i');
        e.Poe(linha + i, 66, Dir("1,00", 7), 'i');
        e.Poe(linha + i, 78, "CAIXA", 'i');
    }
}

// Ten items take rows 12 to 21 and "CONTINUA..." gets row 22 to itself, where the other layouts
// put it beside the last item. The separator's 90 asterisks from column 3 end at 92, inside the 94
// columns.
TEST_F(MarveskPedido, FenwalElevenItemsBreakWithContinuaBelowTheLastItem) {
    Produtos(1, 11);
    Imprime1("ex_impressao_certificado_sanitario_fenwal");
    EXPECT_EQ(tela->RDprint1->TamanhoQteLinhas, 44);
    EXPECT_EQ(tela->RDprint1->TamanhoQteColunas, 94);
    EXPECT_EQ(tela->RDprint1->FonteTamanhoPadrao, textprint::S10cpp);
    // The same page size is checked again on the captured job, which shows that the settings
    // reached the print and not just the component.
    EXPECT_EQ(trabalhos.at(0).formato.linhas, 44);
    EXPECT_EQ(trabalhos.at(0).formato.colunas, 94);
    EXPECT_EQ(trabalhos.at(0).formato.cpi, textprint::S10cpp);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    ItensFenwal(p1, 12, 1, 10);
    p1.Poe(22, 4, "CONTINUA...", 'i');
    // No issue date typed: the company's invoicing date (the database's day).
    BlocoFenwal(p1);
    p1.Confere(Paginas()[0]);
    Folha p2;
    ItensFenwal(p2, 12, 11, 1);
    p2.Poe(13, 3, Repete('*', 90), 'i');
    BlocoFenwal(p2);
    p2.Confere(Paginas()[1]);
    Png(*tela, "TF_CertificadoInspecao_Fenwal.png");
}

// The memo is cut every 86 characters and after three lines: 173 gives 86, 86 and 1, while 300
// loses its last 42.
TEST_F(MarveskPedido, FenwalObservationLinesOf86AndDescriptionsOf50) {
    struct Caso {
        QString obs;
        QStringList linhas;
    };
    const std::vector<Caso> casos = {
        {Repete('A', 86) + Repete('B', 86) + "C", {Repete('A', 86), Repete('B', 86), "C"}},
        {Repete('D', 300), {Repete('D', 86), Repete('D', 86), Repete('D', 86)}},
    };
    Produtos(1, 1);
    // No WHERE is needed with a single product. The text has 11 + 49 = 60 characters; cut to 50 it
    // keeps 39 E's and ends in column 53, clear of the weight in column 55.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = '%1'")
            .arg(QStringLiteral("PRODUTO 01 ") + Repete('E', 49)));
    conexao->commit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.obs.toStdString());
        Imprime1("ex_impressao_certificado_sanitario_fenwal", c.obs);
        ASSERT_EQ(Paginas().size(), 1u);
        Folha p;
        p.Poe(12, 4, QStringLiteral("PRODUTO 01 ") + Repete('E', 39));
        p.Poe(12, 55, Dir("10,500", 10), 'i');
        p.Poe(12, 66, Dir("1,00", 7), 'i');
        p.Poe(12, 78, "CAIXA", 'i');
        p.Poe(13, 3, Repete('*', 90), 'i');
        for (int i = 0; i < c.linhas.size(); ++i) p.Poe(14 + i, 4, c.linhas[i], 'i');
        BlocoFenwal(p);
        p.Confere(Paginas()[0]);
    }
}

TEST_F(MarveskPedido, FenwalDatesByTheTypedDateOrTodayWhenTheInvoicingDateFails) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_fenwal");
    Abre();
    SoPrimeiro();
    // Makes the invoicing date fail for the prints that follow. With no date typed, the layout
    // must then fall back to today, 10 April, and still print.
    conexao->packageState(hostdb::routines::kFalhaDataFaturamento) = 1;
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    // The function's refusal reaches no message.
    for (const QString& t : dialogs.Texts()) EXPECT_FALSE(t.contains("faturamento", Qt::CaseInsensitive)) << t.toStdString();
    Folha p;
    ItensFenwal(p, 12, 1, 1);
    p.Poe(13, 3, Repete('*', 90), 'i');
    BlocoFenwal(p, "10", "Abril");
    p.Confere(Paginas()[0]);

    // The failure switch is still on, so this second print from the same open form shows that a
    // typed date is enough by itself. The day keeps its leading zero: "01".
    tela->edit_data_emissao->SetDate(QDate(2026, 2, 1));
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    Folha t;
    ItensFenwal(t, 12, 1, 1);
    t.Poe(13, 3, Repete('*', 90), 'i');
    BlocoFenwal(t, "01", "Fevereiro");
    t.Confere(Paginas()[0]);
}

}  // namespace
}  // namespace pedido
