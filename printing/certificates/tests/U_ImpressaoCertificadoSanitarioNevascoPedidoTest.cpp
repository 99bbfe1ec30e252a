// The Nevasco family of order-based certificates printed from the host's certificate screen: the two
// forms, the reserved observation rows, filler rows and page totals, the members' differences and the
// lot write-back after the last block.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Row comes before column, the same order in which Folha::Poe takes them.
struct P {
    int linha, coluna;
};
// The closing block's places: notes, series, weight, quantity, temperature, embarkation, sender, brand,
// consignee, origin, shipper, transport, destination, seal time, seal number, copies, city, day, month,
// year.
struct Lugares {
    // An aggregate filled by position: the twenty pairs in the tables below must follow this order
    // exactly. Two swapped pairs still compile, and the expected block would then look for one
    // value at another's place.
    P notas, serie, peso, qtde, graus, embarque, remetente, marca, consig, origem, embarcador, transporte, destino,
        hora, lacre, vias, cidade, dia, mes, ano;
};
// On this form the items start at row 16 and the band ends at row 33, which gives 18 rows; the
// closing block starts two rows lower, at 35.
const Lugares kComestivel = {{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122}, {37, 37},  {37, 106},
                             {39, 37},  {39, 106}, {41, 49},  {41, 106}, {43, 36},  {43, 106}, {45, 49},
                             {45, 106}, {47, 99},  {50, 64},  {50, 101}, {50, 115}, {50, 150}};
// Here the items start at row 19 and the band ends at row 32, so it holds 14 rows. The block
// starts one row higher than on the edible form, yet seal time, seal number and copies keep rows
// 45 and 47, so one table can't be derived from the other by a fixed shift.
const Lugares kNaoComestivel = {{34, 30},  {34, 60},  {34, 78},  {34, 100}, {34, 120}, {36, 37},  {36, 106},
                                {38, 37},  {38, 106}, {40, 49},  {40, 106}, {42, 36},  {42, 106}, {45, 49},
                                {45, 106}, {47, 95},  {49, 62},  {49, 101}, {49, 115}, {49, 150}};

// What the block prints for the first order of the demo list.
struct Valores {
    // A test copies these defaults and changes just the fields that its orders or layout print
    // differently, such as the day for Torbel or the notes range when two orders are selected.
    QString notas = "5001", consig = "MERCADO BOM", destino = "CURITIBA - PR",
            transporte = "ROD: ABC1D23/XYZ9K87", hora = "07:30:00", dia = "08", mes = "Abril", ano = "2026";
};

// Weight and quantity have no default because they are totals of the page, not of the order, and
// change from page to page. Callers pass the bare number, such as "168,000", and the widths 15 and
// 10 are applied here.
void Bloco(Folha& e, const Lugares& l, const QString& peso, const QString& qtde, const Valores& v = Valores()) {
    auto poe = [&e](P p, const QString& t) { e.Poe(p.linha, p.coluna, t); };
    poe(l.notas, v.notas);
    poe(l.serie, "1");
    poe(l.peso, Dir(peso, 15));
    poe(l.qtde, Dir(qtde, 10));
    poe(l.graus, "-12 GRAUS");
    poe(l.embarque, "CHAPECO - SC");
    poe(l.remetente, "FRIGORIFICO NEVASCO");
    poe(l.marca, "NEVASCO");
    poe(l.consig, v.consig);
    poe(l.origem, "ABATEDOURO NEVASCO");
    poe(l.embarcador, "FRIGORIFICO NEVASCO");
    poe(l.transporte, v.transporte);
    poe(l.destino, v.destino);
    poe(l.hora, v.hora);
    poe(l.lacre, "L-55");
    poe(l.vias, "03");
    poe(l.cidade, Dir("CHAPECO - SC", 30));
    poe(l.dia, v.dia);
    poe(l.mes, v.mes);
    poe(l.ano, v.ano);
}

// Products primeiro.. of 10,500 kg and one box from the row given, at the form's four columns.
void Linhas(Folha& e, int linha, int primeiro, int n, int cd, int cp, int cq, int cn) {
    // The products take consecutive rows, one each, and n = 0 places nothing. As each weighs
    // 10,500, a page's expected weight is n times 10.5: 16 items give 168,000 and 18 give 189,000.
    for (int i = 0; i < n; ++i) {
        // The number is padded to two digits, so product 1 reads "PRODUTO 01" and product 17
        // "PRODUTO 17".
        e.Poe(linha + i, cd, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, cp, Dir("10,500", 15));
        e.Poe(linha + i, cq, Dir("1,00", 10));
        e.Poe(linha + i, cn, "CAIXA");
    }
}
// Both ends are included: 17 to 31 gives 15 rows. An end below the start places nothing.
void Filler(Folha& e, int de, int ate) {
    for (int l = de; l <= ate; ++l) e.Poe(l, 8, QString(120, QLatin1Char('x')));
}

// 150 characters: two observation lines of 120 and 30.
const QString kObs = QString(120, QLatin1Char('A')) + QString(30, QLatin1Char('B'));
// Takes the given row and the next one. Called with 32 it fills 32 and 33, the last two rows of
// the edible band, so filler above it has to stop at 31.
void Observacao(Folha& e, int linha) {
    e.Poe(linha, 8, QString(120, QLatin1Char('A')));
    e.Poe(linha + 1, 8, QString(30, QLatin1Char('B')));
}

// The call at a place of a page, or "" when none.
QString Em(const textprint::Pagina& p, int linha, int coluna) {
    // The first call recorded at the place wins; a later one at the same row and column is not
    // looked at.
    for (const textprint::Pagina::Chamada& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) return c.texto;
    // A null QString compares equal to "", so a test expecting "" accepts both a place with no
    // call and a call with an empty text.
    return QString();
}
// Gives the highest row whatever the order of the calls, and 0 when nothing matches. The match is
// on the first character and case-sensitive, so 'x' finds filler rows. The tests use it to tell
// the forms apart by where the filler ends.
int UltimaLinhaEm(const textprint::Pagina& p, int coluna, QChar c) {
    int r = 0;
    for (const textprint::Pagina::Chamada& ch : p.chamadas)
        if (ch.coluna == coluna && ch.texto.startsWith(c)) r = std::max(r, ch.linha);
    return r;
}

// The tests share this fixture for the Nevasco, Ombrela, Borvala and Torbel layouts; just the
// configured name changes. Those that need typed fields, both orders or a failing routine go
// through the steps of Imprime1 by themselves, in the same order.
class NevascoPedido : public Pedidos {
  protected:
    // The first order alone, the observation typed, printed with the layout configured.
    void Imprime1(const char* nome, const QString& obs = kObs) {
        // The layout is configured before the screen opens, then the order is selected, the
        // observation typed and the print started. A null obs leaves the memo empty, and no
        // observation rows are then expected.
        Configura(QString::fromLatin1(nome));
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime();
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
        // line.
        ASSERT_EQ(trabalhos.size(), 1u);
    }
    // Reads the first job through at(), so with no job it throws instead of reading past the end.
    // The jobs are those of the latest print: a test that prints twice finds the second result
    // here.
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
};

// The largest load for one page with this observation: 16 items in rows 16 to 31 and the text in
// 32 and 33 use up the 18 rows, so no filler is expected.
TEST_F(NevascoPedido, EdibleTwoObservationLinesSixteenItemsFitOnePage) {
    Produtos(1, 16);
    Imprime1("ex_impressao_certificado_sanitario_nevasco");
    ASSERT_EQ(Paginas().size(), 1u);
    Folha e;
    Linhas(e, 16, 1, 16, 8, 80, 103, 122);
    Observacao(e, 32);
    Bloco(e, kComestivel, "168,000", "16,00");
    e.Confere(Paginas()[0]);
    Png(*tela, "TF_CertificadoInspecao_Nevasco.png");
}

// Two rows are kept for the observation on the first page, so the 17th item turns the page
// although the band has 18 rows. Page 2 holds that item, 15 filler rows and the text again. Totals
// restart on each page: 168,000 and then 10,500.
TEST_F(NevascoPedido, SeventeenItemsPrintTheObservationAgainOnTheLastPage) {
    Produtos(1, 17);
    Imprime1("ex_impressao_certificado_sanitario_nevasco");
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Linhas(p1, 16, 1, 16, 8, 80, 103, 122);
    Observacao(p1, 32);
    Bloco(p1, kComestivel, "168,000", "16,00");
    p1.Confere(Paginas()[0]);
    Folha p2;
    Linhas(p2, 16, 17, 1, 8, 80, 103, 122);
    Filler(p2, 17, 31);
    Observacao(p2, 32);
    Bloco(p2, kComestivel, "10,500", "1,00");
    p2.Confere(Paginas()[1]);
}

// The items split 16, 18 and 0. The second page carries no observation and uses the whole band,
// which takes the last item; the text still has to close the print, so a third page opens without
// items and its totals are zero.
TEST_F(NevascoPedido, ThirtyFourItemsGiveAPageOfFillerObservationAndZeroTotals) {
    Produtos(1, 34);
    Imprime1("ex_impressao_certificado_sanitario_nevasco");
    ASSERT_EQ(Paginas().size(), 3u);
    Folha p2;
    Linhas(p2, 16, 17, 18, 8, 80, 103, 122);
    Bloco(p2, kComestivel, "189,000", "18,00");
    p2.Confere(Paginas()[1]);
    Folha p3;
    Filler(p3, 16, 31);
    Observacao(p3, 32);
    Bloco(p3, kComestivel, "0,000", "0,00");
    p3.Confere(Paginas()[2]);
}

// A null flag counts as non-edible. With no observation no rows are reserved, and the filler runs
// from the row after the second item, 21, to the end of this form's band, 32.
TEST_F(NevascoPedido, ProductsWithoutTheEdibleFlagPrintTheNonEdibleForm) {
    Produtos(1, 2, QVariant());
    Imprime1("ex_impressao_certificado_sanitario_nevasco", QString());
    ASSERT_EQ(Paginas().size(), 1u);
    Folha e;
    Linhas(e, 19, 1, 2, 8, 78, 100, 119);
    Filler(e, 21, 32);
    Bloco(e, kNaoComestivel, "21,000", "2,00");
    e.Confere(Paginas()[0]);
}

// The first product is flagged 0 and the second 1, so one edible product is enough whatever its
// position. The rows prove the form: items from 16 and filler down to 33, where the non-edible
// form has 19 and 32.
TEST_F(NevascoPedido, AnOrderMixingEdibleAndNonEdibleProductsGetsTheEdibleForm) {
    Produtos(1, 1, 0);
    Produtos(1, 1, 1, 2);
    Imprime1("ex_impressao_certificado_sanitario_nevasco", QString());
    EXPECT_EQ(Em(Paginas()[0], 16, 8), "PRODUTO 01");
    EXPECT_EQ(Em(Paginas()[0], 17, 8), "PRODUTO 02");
    EXPECT_EQ(UltimaLinhaEm(Paginas()[0], 8, QLatin1Char('x')), 33);
}

TEST_F(NevascoPedido, NoProductsTellsTheClerkAndPrintsAndWritesNothing) {
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    SoPrimeiro();
    // The reply is set up before printing because the message appears inside Imprime.
    dialogs.Answer(ui::mrOk);
    Imprime();
    EXPECT_TRUE(trabalhos.empty());
    // The printer must not be left open when the print is given up.
    EXPECT_FALSE(tela->RDprint1->Aberto());
    EXPECT_EQ(dialogs.Texts(), QStringList({"Não há produtos para imprimir!"}));
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL").toInt(), 0);
}

// Both orders stay selected, so lots of both are marked: 101 and 102 from the first, 203 from the
// second. Row 9001 belongs to the same order and product as 101 but was made with "9999", and it
// must keep its document empty.
TEST_F(NevascoPedido, EachReportRowMarksItsOrdersProductAfterTheLastBlock) {
    Produtos(1, 2);
    Produtos(2, 1, 1, 3);
    Lote(1, 101, 9001, "9999");
    conexao->commit();
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Lotes(), QStringList({"101:C 4711", "102:C 4711", "203:C 4711", "9001: "}));
}

// The write-back comes after the last block, so an exception raised while the block prints must
// skip it and leave both lots without a document.
TEST_F(NevascoPedido, ALayoutFailingPartWayMarksNoLot) {
    Produtos(1, 2);
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    SoPrimeiro();
    // The company query gone when the closing block reads the city.
    tela->ExecutaExportacao = [this](const QString& nome) {
        // Closed here, after the screen has opened and prepared its data and just before the
        // routine runs. The real routine is then looked up by layout name and called, so the
        // failure happens inside it.
        tela->Q_Empresa->Close();
        Rotinas().at(nome)(&variavel);
    };
    // Calls the screen's own Imprime, not the fixture's, so the exception reaches the assertion.
    EXPECT_ANY_THROW(tela->Imprime());
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Lotes(), QStringList({"101: ", "102: "}));
}

TEST_F(NevascoPedido, TypedValuesAndTransferEditsReplaceTheReports) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    SoPrimeiro();
    ui::testing::UserType(*tela->edit_notas, "NF 77");
    ui::testing::UserType(*tela->edit_consignatario, "CONSIG DIGITADO");
    ui::testing::UserType(*tela->edit_destino, "DESTINO DIGITADO");
    // Ticking the box brings the transfer edits into force. Brand and embarkation are then taken
    // from the two fields typed below, while notes, consignee and destination come from the edits
    // above, which need no tick.
    ui::testing::UserClick(*tela->CheckBox2);
    ui::testing::UserType(*tela->edtMarca, "MARCA T");
    ui::testing::UserType(*tela->edtPontoEmbarque, "EMBARQUE T");
    // Midnight stands for "no seal time" on this layout, as 0 does for the copies and "0" for the
    // degrees. Borvala treats midnight differently and prints a mark.
    tela->edHoraLacre->SetTime(QTime(0, 0));
    tela->edVias->SetValue(0);
    tela->edGrau1->SetText("0");
    // The typed date decides the printed one: 3 May 2026 gives "03" and "Maio", not the order's 08
    // Abril.
    tela->edit_data_emissao->SetDate(QDate(2026, 5, 3));
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    EXPECT_EQ(Em(p, 35, 30), "NF 77");
    EXPECT_EQ(Em(p, 39, 106), "CONSIG DIGITADO");
    EXPECT_EQ(Em(p, 43, 106), "DESTINO DIGITADO");
    EXPECT_EQ(Em(p, 39, 37), "MARCA T");
    EXPECT_EQ(Em(p, 37, 37), "EMBARQUE T");
    // Transfer edits left empty print empty, not the report's.
    EXPECT_EQ(Em(p, 37, 106), "");
    EXPECT_EQ(Em(p, 41, 49), "");
    EXPECT_EQ(Em(p, 41, 106), "");
    // Zero seal time, zero copies and degrees "0" print nothing.
    EXPECT_EQ(Em(p, 45, 49), "");
    EXPECT_EQ(Em(p, 47, 99), "");
    EXPECT_EQ(Em(p, 35, 122), "");
    EXPECT_EQ(Em(p, 50, 101), "03");
    EXPECT_EQ(Em(p, 50, 115), "Maio");
}

// With two orders whose consignees and destinations differ, one word replaces each of the two
// values, while the note numbers are printed as a range from first to last.
TEST_F(NevascoPedido, SeveralConsigneesAndDestinationsPrintDiversos) {
    Produtos(1, 1);
    Produtos(2, 1, 1, 2);
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    EXPECT_EQ(Em(p, 39, 106), "DIVERSOS");
    EXPECT_EQ(Em(p, 43, 106), "DIVERSOS");
    EXPECT_EQ(Em(p, 35, 30), "5001 a 5002");
}

// This layout has 12 band rows, 17 to 28. The two observation lines leave ten for items, so
// product 10 is on row 26, the text on 27 and 28 and the totals right below on 29.
TEST_F(NevascoPedido, OmbrelaTenItemsAndTheObservationFitAnEleventhOpensPageTwo) {
    Produtos(1, 11);
    Imprime1("ex_impressao_certificado_sanitario_nevasco_ombrela");
    ASSERT_EQ(Paginas().size(), 2u);
    const textprint::Pagina& p1 = Paginas()[0];
    EXPECT_EQ(Em(p1, 26, 8), "PRODUTO 10");
    EXPECT_EQ(Em(p1, 27, 8), QString(120, QLatin1Char('A')));
    EXPECT_EQ(Em(p1, 28, 8), QString(30, QLatin1Char('B')));
    EXPECT_EQ(Em(p1, 29, 85), Dir("105,000", 15));
    const textprint::Pagina& p2 = Paginas()[1];
    EXPECT_EQ(Em(p2, 17, 8), "PRODUTO 11");
    EXPECT_EQ(Em(p2, 17, 85), Dir("10,500", 15));
    EXPECT_EQ(Em(p2, 17, 106), Dir("1,00", 10));
    EXPECT_EQ(Em(p2, 17, 130), "CAIXA");
    // Nine filler rows close the gap between the one item and the text; the streamed row number
    // tells which one failed.
    for (int l = 18; l <= 26; ++l) EXPECT_EQ(Em(p2, l, 8), QString(120, QLatin1Char('x'))) << l;
    EXPECT_EQ(Em(p2, 27, 8), QString(120, QLatin1Char('A')));
    // The vehicle's plate alone; without a typed issue date, today's.
    EXPECT_EQ(Em(p2, 39, 34), "ROD: ABC1D23");
    EXPECT_EQ(Em(p2, 47, 101), "10");
    EXPECT_EQ(Em(p2, 47, 117), "Abril");
    EXPECT_EQ(Em(p2, 47, 150), "2026");
    EXPECT_EQ(Em(p2, 47, 64), Dir("CHAPECO - SC", 30));
}

// The name is cut to 36 characters, and the cut falls just after "PRECO", so the expected text
// keeps its trailing blank. The year is cut to its last two digits: 2026 gives "26".
TEST_F(NevascoPedido, BorvalaSealTimeZeroConsigneeCutAndTwoDigitYear) {
    Produtos(1, 1);
    Sql("UPDATE VELDA_FIN.CLIENTE SET RAZAO_SOCIAL = 'SUPERMERCADO DE CARNES DO BOM PRECO FILIAL CENTRO' "
        "WHERE CODIGO_CLIENTE = 1001");
    Configura("ex_impressao_certificado_sanitario_nevasco_borvala");
    Abre();
    SoPrimeiro();
    tela->edHoraLacre->SetTime(QTime(0, 0));
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    EXPECT_EQ(Em(p, 48, 49), "XXXXXX");
    EXPECT_EQ(Em(p, 42, 112), "SUPERMERCADO DE CARNES DO BOM PRECO ");
    EXPECT_EQ(Em(p, 53, 150), "26");
    EXPECT_EQ(Em(p, 53, 101), "10");
    // Edible final block: destination and seal number at column 115.
    EXPECT_EQ(Em(p, 46, 115), "CURITIBA - PR");
    EXPECT_EQ(Em(p, 48, 115), "L-55");
    EXPECT_EQ(Em(p, 38, 132), "-12 GRAUS");
    EXPECT_EQ(Em(p, 40, 110), "FRIGORIFICO NEVASCO");
    // The second print on the same screen shows that the time is read anew each time and that a
    // real one replaces the X mark.
    tela->edHoraLacre->SetTime(QTime(8, 15));
    Imprime();
    EXPECT_EQ(Em(trabalhos.at(0).paginas[0], 48, 49), "08:15:00");
}

// Both orders are flagged 0, so the non-edible columns apply: degrees at 130 and the seal number
// at 112, against 132 and 115 on the edible form.
TEST_F(NevascoPedido, BorvalaPrintsDiversosWhole) {
    Produtos(1, 1, 0);
    Produtos(2, 1, 0, 2);
    Configura("ex_impressao_certificado_sanitario_nevasco_borvala");
    Abre();
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    // Non-edible final block: the consignee at column 115.
    EXPECT_EQ(Em(p, 42, 115), "DIVERSOS");
    EXPECT_EQ(Em(p, 48, 112), "L-55");
    EXPECT_EQ(Em(p, 38, 130), "-12 GRAUS");
    EXPECT_EQ(Em(p, 53, 62), Dir("CHAPECO - SC", 30));
}

// The 19 products are flagged 0, yet they start at row 16 and 18 of them fit, as on the edible
// form. There is no observation, so the 19th alone turns the page and the filler on page 2 runs to
// row 33.
TEST_F(NevascoPedido, TorbelPrintsNonEdibleOrdersOnTheEdibleFormAndDatesThemToday) {
    Produtos(1, 19, 0);
    Imprime1("ex_ImpressaoCertificadoSanitarioNevascoTorbel", QString());
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Linhas(p1, 16, 1, 18, 8, 80, 103, 122);
    Valores hoje;
    // This layout takes the current day, 10, where the first Nevasco layout prints 08 for the same
    // order.
    hoje.dia = "10";
    Bloco(p1, kComestivel, "189,000", "18,00", hoje);
    p1.Confere(Paginas()[0]);
    Folha p2;
    Linhas(p2, 16, 19, 1, 8, 80, 103, 122);
    Filler(p2, 17, 33);
    Bloco(p2, kComestivel, "10,500", "1,00", hoje);
    p2.Confere(Paginas()[1]);
}

}  // namespace
}  // namespace pedido

namespace pedido {
namespace {

// The last row's order brings an observation the first row's did not reserve rows for: the page closes
// once its band is filled (the text has nowhere to go), instead of turning pages for ever.
TEST_F(NevascoPedido, AnObservationOnlyOnTheLastRowsOrderEndsThePrint) {
    // Both orders are printed, and just the second, 802, has an observation. No rows are reserved
    // for it, so items take 16 and 17 and filler takes 18 to 33. The expected sheet has one page
    // and leaves the text out.
    Produtos(1, 1);
    Produtos(2, 1, 1, 2);
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'SO NO SEGUNDO' WHERE SEQUENCIAL_PEDIDO = 802");
    conexao->commit();
    Configura("ex_impressao_certificado_sanitario_nevasco");
    Abre();
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    Folha e;
    Linhas(e, 16, 1, 2, 8, 80, 103, 122);
    Filler(e, 18, 33);
    Valores v;
    // Two notes, consignees and destinations are in this print, so three of the defaults no longer
    // hold.
    v.notas = "5001 a 5002";
    v.consig = "DIVERSOS";
    v.destino = "DIVERSOS";
    Bloco(e, kComestivel, "21,000", "2,00", v);
    e.Confere(trabalhos[0].paginas[0]);
}

}  // namespace
}  // namespace pedido

namespace pedido {
namespace {

// Borvala's non-edible form: the page closed among the items prints the seal number at column 115, the
// final block the consignee there and the seal number at 112.
TEST_F(NevascoPedido, BorvalaNonEdibleMovesTheSealNumberOnlyInThePageBreak) {
    // The band here runs from row 20 to 35, so 16 items fit and the 17th opens page 2. The
    // consignee moves the opposite way to the seal number: column 112 at the break and 115 in the
    // final block.
    Produtos(1, 17, 0);
    Imprime1("ex_impressao_certificado_sanitario_nevasco_borvala", QString());
    ASSERT_EQ(Paginas().size(), 2u);
    const textprint::Pagina& p1 = Paginas()[0];
    EXPECT_EQ(Em(p1, 35, 8), "PRODUTO 16");
    EXPECT_EQ(Em(p1, 48, 115), "L-55");
    // Checks the other column too, so that a seal number printed at both places would fail.
    EXPECT_EQ(Em(p1, 48, 112), "");
    EXPECT_EQ(Em(p1, 42, 112), "MERCADO BOM");
    EXPECT_EQ(Em(p1, 38, 77), Dir("168,000", 15));
    const textprint::Pagina& p2 = Paginas()[1];
    EXPECT_EQ(Em(p2, 20, 8), "PRODUTO 17");
    EXPECT_EQ(Em(p2, 48, 112), "L-55");
    EXPECT_EQ(Em(p2, 42, 115), "MERCADO BOM");
    EXPECT_EQ(Em(p2, 46, 112), "CURITIBA - PR");
    EXPECT_EQ(UltimaLinhaEm(p2, 8, QLatin1Char('x')), 35);
}

}  // namespace
}  // namespace pedido
