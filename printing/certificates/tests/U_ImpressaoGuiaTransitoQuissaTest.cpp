// The Quissa transit guide printed from the host's certificate screen: ten product rows a page, the
// closing block one row below the band with "CONTINUA..." beside it, the observation in pieces of 132
// padded with asterisks, today's date, and the selected orders' lots marked after the last block.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

// The cells are the same on both pages and for both observations; the totals alone differ, so they
// come in as printed text with a decimal comma. "CONTINUA..." is left out because it belongs to a
// page that has a successor, and the caller adds it there.
void Bloco(Folha& e, const QString& peso, const QString& qtde) {
    e.Poe(26, 20, "5001");
    e.Poe(26, 53, "1");
    e.Poe(26, 77, Dir(peso, 15));
    e.Poe(26, 97, Dir(qtde, 9));
    e.Poe(26, 114, "-12 GRAUS");
    e.Poe(28, 34, "CHAPECO - SC");
    e.Poe(28, 90, "FRIGORIFICO NEVASCO");
    e.Poe(29, 34, "NEVASCO");
    e.Poe(29, 90, "MERCADO BOM");
    e.Poe(30, 34, "ABATEDOURO NEVASCO");
    e.Poe(30, 90, "FRIGORIFICO NEVASCO");
    e.Poe(31, 34, "RODOVIARIO - ABC1D23");
    e.Poe(31, 90, "CURITIBA - PR");
    e.Poe(32, 34, "07:30:00");
    e.Poe(32, 90, "L-55");
    e.Poe(34, 70, "03");
    e.Poe(36, 95, "10", '.');
    e.Poe(36, 108, "Abril", '.');
    e.Poe(36, 131, "26", '.');
}
// Rows and product numbers advance together: linha 15, primeiro 1 and n 10 expect "PRODUTO 01" to
// "PRODUTO 10" on rows 15 to 24, each with one box of 10,5 kg.
void Itens(Folha& e, int linha, int primeiro, int n) {
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, 5, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, 77, Dir("10,500", 15));
        e.Poe(linha + i, 97, Dir("1,00", 9));
        e.Poe(linha + i, 114, "CAIXA");
    }
}
// Both ends are included, so 16 to 24 expects nine rows.
void Asteriscos(Folha& e, int de, int ate) {
    for (int l = de; l <= ate; ++l) e.Poe(l, 5, Repete('*', 132));
}

class GuiaTransitoQuissaPedido : public Pedidos {
  protected:
    void Imprime1(const QString& obs = QString()) {
        Configura("ex_impressao_certificado_sanitario_quissa", "ex_ImpressaoGuiaTransitoQuissa");
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
    }
    // Needs a captured job, which is why the tests assert the number of jobs before they ask for
    // pages.
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
};

TEST_F(GuiaTransitoQuissaPedido, ElevenProductsBreakWithTheBlockOnRow26AndFillPageTwo) {
    Produtos(1, 11);
    Imprime1();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 15, 1, 10);
    // Ten rows of 10,500 make 105,000. The totals are those of the page, not of the guide: page 2
    // expects 10,500 for its single product.
    Bloco(p1, "105,000", "10,000");
    p1.Poe(26, 125, "CONTINUA...");
    p1.Confere(Paginas()[0]);
    Folha p2;
    Itens(p2, 15, 11, 1);
    Asteriscos(p2, 16, 24);
    Bloco(p2, "10,500", "1,000");
    p2.Confere(Paginas()[1]);
    Png(*tela, "TF_CertificadoInspecao_GuiaQuissa.png");
}

TEST_F(GuiaTransitoQuissaPedido, AnObservationPrintsInPiecesOf132PaddedWithAsterisks) {
    Produtos(1, 1);
    Imprime1(Repete('A', 195));
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    Itens(p, 15, 1, 1);
    // "OBS: " takes 5 of the 132 columns, so 127 of the 195 letters fit here; the remaining 68 go
    // to row 17 with 64 asterisks behind them.
    p.Poe(16, 5, "OBS: " + Repete('A', 127));
    p.Poe(17, 5, Repete('A', 68) + Repete('*', 64));
    Asteriscos(p, 18, 24);
    Bloco(p, "10,500", "1,000");
    p.Confere(Paginas()[0]);
}

TEST_F(GuiaTransitoQuissaPedido, TheSelectedOrdersLotsOfThePlantGetTheGuideLetterAfterPrinting) {
    Produtos(1, 2);
    Produtos(2, 1, 1, 3);
    // Lot 9001 is of the selected order and of product 101 but carries another plant's number,
    // while lot 203 is of the order left unselected. Both must stay without the letter.
    Lote(1, 101, 9001, "9999");
    conexao->commit();
    Imprime1();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Lotes(), QStringList({"101:G 4711", "102:G 4711", "203: ", "9001: "}));
    // The running totals of the last page are left on the screen.
    EXPECT_DOUBLE_EQ(tela->Total_Formulario_Peso, 21.0);
    EXPECT_DOUBLE_EQ(tela->Total_Formulario_Qtde, 2.0);
}

TEST_F(GuiaTransitoQuissaPedido, NoProductsTellsTheClerkAndPrintsAndWritesNothing) {
    // With a lot in place, the unchanged "101: " proves that nothing was written.
    Lote(1, 101, 101, "1234");
    conexao->commit();
    dialogs.Answer(ui::mrOk);
    Imprime1();
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(dialogs.Texts(), QStringList({"Não há produtos para imprimir!"}));
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Lotes(), QStringList({"101: "}));
}

}  // namespace
}  // namespace pedido
