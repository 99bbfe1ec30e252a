// The Brumal transit guide printed from the host's certificate screen: twelve product rows a page from
// row 11, the memo lines after the products, and the shared closing block chosen by the company's print
// parameters.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Each test seeds products through the base fixture, prints through the screen and reads the
// recorded job back as text with row, column and style. Imprime1 keeps a fixed order: layout,
// screen, first order, memo, print. The memo is written to the screen, so the screen must be open
// by then. Celulas reads a range of rows and PrimeiraLinhaDoBloco looks from row 22 down, where
// the closing block can start. Both take a page from Paginas, which has something to give only
// after a print has left a job in trabalhos.
class GuiaTransitoBrumalPedido : public Pedidos {
  protected:
    // Both values go into the statement unquoted, so "1" arrives as a number and "NULL" as a
    // database null.
    void Parametros(const char* imprimeDados, const char* somaFrete) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = %1, SOMA_FRETE_NOTA = %2 "
                           "WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(imprimeDados), QLatin1String(somaFrete)));
        conexao->commit();
    }
    void Imprime1(const QString& obs = QString()) {
        Configura("", "ex_ImpressaoGuiaTransitoBrumal");
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    // The calls of a page as "row,column style text", in the fixture's notation.
    static QStringList Celulas(const textprint::Pagina& p, int deLinha, int ateLinha) {
        // Cells come in the order they were printed, not sorted by position. Blank cells are
        // dropped, but a kept text is not trimmed, so its padding counts in a comparison. A name
        // on row 11 in any style but normal reads "11,10 7 PRODUTO 01".
        QStringList r;
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha >= deLinha && ch.linha <= ateLinha && !ch.texto.trimmed().isEmpty())
                r << QStringLiteral("%1,%2 %3 %4")
                         .arg(ch.linha)
                         .arg(ch.coluna)
                         .arg(ch.fonte == textprint::normal ? QLatin1Char('.') : QLatin1Char('7'))
                         .arg(ch.texto);
        return r;
    }
    static int PrimeiraLinhaDoBloco(const textprint::Pagina& p) {
        // 1000 lies below any row a test expects and comes back when nothing is printed from row
        // 22 down. The page must hold fewer than twelve products, as the twelfth stands on row 22
        // itself.
        int menor = 1000;
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha >= 22 && !ch.texto.trimmed().isEmpty()) menor = std::min(menor, ch.linha);
        return menor;
    }
};

TEST_F(GuiaTransitoBrumalPedido, TwelveProductsFillPageOneAndTheMemoLineOpensPageTwo) {
    Produtos(1, 12);
    Imprime1("CARGA CONFERIDA");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList esperadas;
    // Rows run from 11 + 0 to 11 + 11 = 22, which leaves no room for the memo on this page. The
    // four cells of a product must be listed in print order.
    for (int i = 0; i < 12; ++i) {
        const QString nome = QStringLiteral("PRODUTO %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        esperadas << QStringLiteral("%1,10 7 %2").arg(11 + i).arg(nome)
                  << QStringLiteral("%1,68 7 %2").arg(11 + i).arg(Dir("10,500", 15))
                  << QStringLiteral("%1,92 7 %2").arg(11 + i).arg(Dir("1,00", 9))
                  << QStringLiteral("%1,108 7 CAIXA").arg(11 + i);
    }
    EXPECT_EQ(Celulas(Paginas()[0], 1, 22), esperadas);
    // The new page starts with the memo: no asterisk row, label and line on the first row.
    EXPECT_EQ(Celulas(Paginas()[1], 1, 21),
              QStringList({"11,6 . OBS : ", "11,12 . CARGA CONFERIDA"}));
    EXPECT_EQ(textprint::ChamadasSobrepostas(Paginas()[1]), QStringList());
    Png(*tela, "TF_CertificadoInspecao_GuiaBrumal.png");
}

TEST_F(GuiaTransitoBrumalPedido, APartPageGetsTheAsteriskRowBeforeTheMemo) {
    Produtos(1, 2);
    Imprime1("LINHA UM\nLINHA DOIS");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    // The two products take rows 11 and 12, so reading from 13 leaves only the asterisks and the
    // memo.
    const QStringList celulas = Celulas(Paginas()[0], 13, 21);
    EXPECT_EQ(celulas, QStringList({"13,8 . " + QString(73, QLatin1Char('*')), "14,6 . OBS : ",
                                    "14,12 . LINHA UM", "15,12 . LINHA DOIS"}));
}

TEST_F(GuiaTransitoBrumalPedido, AParagraphWiderThanTheMemoPrintsAsTheLinesTheMemoShows) {
    Produtos(1, 1);
    // 70 + blank + 10: the break goes after the blank; a word of 80 is cut at 72.
    const QString palavra70(70, QLatin1Char('A'));
    const QString longa(80, QLatin1Char('B'));
    Imprime1(palavra70 + " CCCCCCCCCC\n" + longa);
    ASSERT_EQ(trabalhos.size(), 1u);
    // One product on row 11 puts the asterisks on 12. The two paragraphs become four lines on rows
    // 13 to 16, the last holding the 80 - 72 = 8 letters left over, and only the first line has
    // the label.
    EXPECT_EQ(Celulas(Paginas()[0], 12, 21),
              QStringList({"12,8 . " + QString(73, QLatin1Char('*')), "13,6 . OBS : ", "13,12 . " + palavra70 + " ",
                           "14,12 . CCCCCCCCCC", "15,12 . " + longa.left(72), "16,12 . " + longa.mid(72)}));
    // The memo keeps its paragraphs.
    EXPECT_EQ(tela->Memo1->Text(), palavra70 + " CCCCCCCCCC\n" + longa);
}

TEST_F(GuiaTransitoBrumalPedido, ThePrintParametersChooseTheClosingBlock) {
    struct Caso {
        const char* imprimeDados;
        const char* somaFrete;
        int primeiraLinha;  // the short block starts on row 22, the full one on 23
    };
    // Only the pair 1 and 0 gives the short block; a null first parameter acts like 0.
    for (const Caso& c : {Caso{"1", "0", 22}, Caso{"1", "1", 23}, Caso{"0", "0", 23}, Caso{"NULL", "0", 23}}) {
        SCOPED_TRACE(std::string(c.imprimeDados) + "/" + c.somaFrete);
        Parametros(c.imprimeDados, c.somaFrete);
        Produtos(1, 1);
        Imprime1();
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(PrimeiraLinhaDoBloco(Paginas()[0]), c.primeiraLinha);
        tela.reset();
        // The next turn seeds the same product again, so this turn's rows must go first, lots
        // before items and items before products.
        Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO");
        Sql("DELETE FROM VELDA_VEN.PRODUTO");
        conexao->commit();
    }
}

TEST_F(GuiaTransitoBrumalPedido, TheSelectedOrdersLotsGetTheGuideLetter) {
    Produtos(1, 1);
    // This adds lot 9001 beside lot 101: the print marks 101 and leaves 9001 blank.
    Lote(1, 101, 9001, "9999");
    conexao->commit();
    Imprime1();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Lotes(), QStringList({"101:G 4711", "9001: "}));
}

}  // namespace
}  // namespace pedido
