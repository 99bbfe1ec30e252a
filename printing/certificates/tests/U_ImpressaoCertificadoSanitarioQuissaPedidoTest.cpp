// The Quissa order-based certificate printed from the host's certificate screen: the edible and
// non-edible forms, the band and its page break, the observation of 132 padded with asterisks, the
// filler rows, and the selected orders' lots marked once after the last block.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Builds the padding and the long observations; n = 0 gives an empty text.
QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

// The totals carry three decimals, "1,000", while the item rows above them print the quantity with
// two, "1,00". Weight and quantity change with the page; the other texts are those of the first
// order.
void BlocoComestivel(Folha& e, const QString& peso, const QString& qtde) {
    e.Poe(25, 22, "5001");
    e.Poe(25, 55, "1");
    e.Poe(25, 72, Dir(peso, 15));
    e.Poe(25, 92, Dir(qtde, 9));
    e.Poe(25, 109, "-12 GRAUS");
    e.Poe(27, 33, "CHAPECO - SC");
    e.Poe(27, 89, "FRIGORIFICO NEVASCO");
    e.Poe(28, 33, "NEVASCO");
    e.Poe(28, 89, "MERCADO BOM");
    e.Poe(29, 33, "ABATEDOURO NEVASCO");
    e.Poe(29, 89, "FRIGORIFICO NEVASCO");
    e.Poe(30, 33, "RODOVIARIO - ABC1D23");
    e.Poe(30, 89, "CURITIBA - PR");
    e.Poe(31, 33, "07:30:00");
    e.Poe(31, 89, "L-55");
    e.Poe(33, 71, "03");
    e.Poe(35, 62, Dir("CHAPECO - SC,", 30));
    e.Poe(35, 94, "10", '.');
    e.Poe(35, 107, "Abril", '.');
    e.Poe(35, 130, "26", '.');
}
// Weight, quantity and degrees stand four columns further right than on the edible form. In the
// left column just the seal time is expected: embarkation, brand, origin and transport are left
// out, so a call for one of them would not belong to this form.
void BlocoNaoComestivel(Folha& e, const QString& peso, const QString& qtde) {
    e.Poe(25, 22, "5001");
    e.Poe(25, 55, "1");
    e.Poe(25, 76, Dir(peso, 15));
    e.Poe(25, 96, Dir(qtde, 9));
    e.Poe(25, 113, "-12 GRAUS");
    e.Poe(27, 89, "FRIGORIFICO NEVASCO");
    e.Poe(28, 89, "MERCADO BOM");
    e.Poe(29, 89, "FRIGORIFICO NEVASCO");
    e.Poe(30, 89, "CURITIBA - PR");
    e.Poe(31, 33, "07:30:00");
    e.Poe(31, 89, "L-55");
    e.Poe(35, 75, "10", '.');
    e.Poe(35, 103, "Abril", '.');
    e.Poe(35, 121, "26", '.');
}
void Itens(Folha& e, int linha, int primeiro, int n, bool comestivel = true) {
    // The description keeps column 4 on both forms; the other three columns move left by four on
    // the edible one, so the weight goes from 76 to 72.
    const int d = comestivel ? -4 : 0;
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, 4, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, 76 + d, Dir("10,500", 15));
        e.Poe(linha + i, 96 + d, Dir("1,00", 9));
        e.Poe(linha + i, 113 + d, "CAIXA");
    }
}
// Both ends are included, and a row is 132 characters wide, the same width to which observation
// lines are padded.
void Asteriscos(Folha& e, int de, int ate) {
    for (int l = de; l <= ate; ++l) e.Poe(l, 4, Repete('*', 132));
}

// Unlike the Nevasco helper of the same name, Imprime1 here does not check the number of jobs.
// That lets the test without products use it, and the other tests assert the count themselves.
class QuissaPedido : public Pedidos {
  protected:
    void Imprime1(const QString& obs = QString(), int documento = TF_CertificadoInspecao::kCertificadoSanitario) {
        // The layout is given in both places of Configura, so the same form prints for the
        // certificate and for the transit guide.
        Configura("ex_impressao_certificado_sanitario_quissa", "ex_impressao_certificado_sanitario_quissa");
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime(documento);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
};

// The prefix "OBS: " counts in the width: 5 + 195 = 200 characters. The first line takes 132, that
// is the prefix and 127 letters, and the remaining 68 are padded with 64 asterisks. The band ends
// at row 24.
TEST_F(QuissaPedido, AnObservationOf200PrintsTwoLinesPaddedWithAsterisks) {
    Produtos(1, 1);
    Imprime1(Repete('A', 195));
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    Itens(p, 15, 1, 1);
    p.Poe(16, 4, "OBS: " + Repete('A', 127));
    p.Poe(17, 4, Repete('A', 68) + Repete('*', 64));
    Asteriscos(p, 18, 24);
    BlocoComestivel(p, "10,500", "1,000");
    p.Confere(Paginas()[0]);
    Png(*tela, "TF_CertificadoInspecao_Quissa.png");
}

// The edible band holds ten items, rows 15 to 24, so the eleventh turns the page. "CONTINUA..." is
// expected on the page that breaks and not on the last one, and each page totals its own items.
TEST_F(QuissaPedido, ElevenEdibleItemsBreakAndFillPageTwo) {
    Produtos(1, 11);
    Imprime1();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 15, 1, 10);
    BlocoComestivel(p1, "105,000", "10,000");
    p1.Poe(25, 124, "CONTINUA...");
    p1.Confere(Paginas()[0]);
    Folha p2;
    Itens(p2, 15, 11, 1);
    Asteriscos(p2, 16, 24);
    BlocoComestivel(p2, "10,500", "1,000");
    p2.Confere(Paginas()[1]);
}

// Ten items fill the band and leave no row for the text, which moves to a page of its own. It
// starts there at row 15, padded from 10 characters to 132, and the totals are zero because no
// item is on that page.
TEST_F(QuissaPedido, TenEdibleItemsAndAShortObservationCloseWithZeroTotalsOnPageTwo) {
    Produtos(1, 10);
    Imprime1("CURTA");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 15, 1, 10);
    BlocoComestivel(p1, "105,000", "10,000");
    p1.Poe(25, 124, "CONTINUA...");
    p1.Confere(Paginas()[0]);
    Folha p2;
    p2.Poe(15, 4, "OBS: CURTA" + Repete('*', 122));
    Asteriscos(p2, 16, 24);
    BlocoComestivel(p2, "0,000", "0,000");
    p2.Confere(Paginas()[1]);
}

// This band starts higher, at row 12, and ends at 23: two items and ten rows of asterisks.
TEST_F(QuissaPedido, NonEdibleProductsPrintTheNonEdibleFormWithoutCopiesAndCity) {
    Produtos(1, 2, 0);
    Imprime1();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    Itens(p, 12, 1, 2, false);
    Asteriscos(p, 14, 23);
    BlocoNaoComestivel(p, "21,000", "2,000");
    p.Confere(Paginas()[0]);
}

// One edible product is enough for the edible form, even when the first product is flagged 0. The
// items start at 15, not 12, and the asterisks end at 24, not 23.
TEST_F(QuissaPedido, AnOrderMixingBothKindsGetsTheEdibleForm) {
    Produtos(1, 1, 0);
    Produtos(1, 1, 1, 2);
    Imprime1();
    ASSERT_EQ(trabalhos.size(), 1u);
    Folha p;
    Itens(p, 15, 1, 2);
    Asteriscos(p, 17, 24);
    BlocoComestivel(p, "21,000", "2,000");
    p.Confere(Paginas()[0]);
}

// The second order is in the list but not selected, so its lot 203 stays empty in both prints, as
// does row 9001, which was made with "9999".
TEST_F(QuissaPedido, TheGuideChoiceMarksTheSelectedOrdersLotsAfterPrinting) {
    Produtos(1, 2);
    Produtos(2, 1, 1, 3);
    Lote(1, 101, 9001, "9999");
    conexao->commit();
    Imprime1(QString(), TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    // Only the selected order's lots of the plant, with the guide letter.
    EXPECT_EQ(Lotes(), QStringList({"101:G 4711", "102:G 4711", "203: ", "9001: "}));

    // Printing again, now without naming the guide, overwrites the letter already stored: "G 4711"
    // becomes "C 4711".
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Lotes(), QStringList({"101:C 4711", "102:C 4711", "203: ", "9001: "}));
}

TEST_F(QuissaPedido, APrintFailingPartWayMarksNoLot) {
    Produtos(1, 2);
    Configura("ex_impressao_certificado_sanitario_quissa");
    Abre();
    SoPrimeiro();
    // The company query gone when the closing block reads the city.
    tela->ExecutaExportacao = [this](const QString& nome) {
        // Closing the query just before the real routine makes it fail while printing, so the
        // marking that follows the last block is never reached.
        tela->Q_Empresa->Close();
        Rotinas().at(nome)(&variavel);
    };
    EXPECT_ANY_THROW(tela->Imprime());
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Lotes(), QStringList({"101: ", "102: "}));
}

// The lot exists but the order has no products. It must come out unmarked, which shows that the
// early exit also skips the write-back.
TEST_F(QuissaPedido, NoProductsTellsTheClerkAndPrintsAndWritesNothing) {
    Lote(1, 101, 101, "1234");
    conexao->commit();
    dialogs.Answer(ui::mrOk);
    Imprime1();
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(tela->RDprint1->Aberto());
    EXPECT_EQ(dialogs.Texts(), QStringList({"Não há produtos para imprimir!"}));
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Lotes(), QStringList({"101: "}));
}

}  // namespace
}  // namespace pedido
