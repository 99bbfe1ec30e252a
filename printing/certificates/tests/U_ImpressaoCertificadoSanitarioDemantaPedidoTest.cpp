// The Demanta sanitary certificate printed from the host's certificate screen: ten product rows from
// row 12, "CONTINUA..." and "FINALIZADO   " beside the last product, the separator and up to three
// pieces of the memo, all ten columns further left under the billing method C.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

// Prints through the host's form and flattens each page into a list of strings, so that a page is
// compared in one go. Celulas gives what was printed, Itens what the product rows should give.
class CertificadoDemantaPedido : public Pedidos {
  protected:
    // Passing false leaves the billing method as it stands; it does not undo an earlier true. The
    // change is committed before the form opens.
    void Imprime1(const QString& obs, bool metodoC) {
        if (metodoC) {
            Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
            conexao->commit();
        }
        Configura("ex_impressao_certificado_sanitario_demanta");
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime(TF_CertificadoInspecao::kCertificadoSanitario);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    // The layout's own cells (rows 1 to 21) as "row,column style text".
    static QStringList Celulas(const textprint::Pagina& p) {
        // The calls stay in the order in which the layout made them, so a comparison checks order
        // as well as position. Blank cells are dropped, but the others keep their trailing spaces,
        // as in "FINALIZADO   ". '.' marks the normal font and '7' any other.
        QStringList r;
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha <= 21 && !ch.texto.trimmed().isEmpty())
                r << QStringLiteral("%1,%2 %3 %4")
                         .arg(ch.linha)
                         .arg(ch.coluna)
                         .arg(ch.fonte == textprint::normal ? QLatin1Char('.') : QLatin1Char('7'))
                         .arg(ch.texto);
        return r;
    }
    // d shifts the whole row: 0 puts the description in column 20 and the nature in 137, -10 puts
    // them in 10 and 127. Four strings per product, left to right, match the order Celulas
    // returns.
    static QStringList Itens(int linha, int primeiro, int n, int d) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << QStringLiteral("%1,%2 7 PRODUTO %3").arg(linha + i).arg(d + 20).arg(primeiro + i, 2, 10, QLatin1Char('0'))
              << QStringLiteral("%1,%2 7 %3").arg(linha + i).arg(d + 98).arg(Dir("10,500", 15))
              << QStringLiteral("%1,%2 7 %3").arg(linha + i).arg(d + 117).arg(Dir("1,00", 12))
              << QStringLiteral("%1,%2 7 CAIXA").arg(linha + i).arg(d + 137);
        return r;
    }
};

// Products 1 to 10 fill rows 12 to 21 and the last two open page two. The memo follows the
// separator in pieces of 126, 126 and 48, at column 5, which is 15 less the shift of ten.
TEST_F(CertificadoDemantaPedido, MethodCTwelveProductsAndAMemoOf300) {
    Produtos(1, 12);
    const QString memo = Repete('A', 126) + Repete('B', 126) + Repete('C', 48);
    Imprime1(memo, true);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_EQ(Celulas(Paginas()[0]), Itens(12, 1, 10, -10) << "21,130 7 CONTINUA...");
    EXPECT_EQ(Celulas(Paginas()[1]), Itens(12, 11, 2, -10) << "13,130 7 FINALIZADO   "
                                                           << "14,5 . " + Repete('*', 89)
                                                           << "15,5 7 " + Repete('A', 126)
                                                           << "16,5 7 " + Repete('B', 126)
                                                           << "17,5 7 " + Repete('C', 48));
    EXPECT_EQ(Lotes().first(), QStringLiteral("101:C 4711"));
    Png(*tela, "TF_CertificadoInspecao_CertificadoDemanta.png");
}

// A memo of one character counts as none, yet the separator still prints. The limit is on the
// whole memo, not on a piece: 127 gives a full line and then a line of one character. 400 stops
// after three lines, so 378 characters print and 22 are dropped.
TEST_F(CertificadoDemantaPedido, MemoLengthsDecideThePieces) {
    struct Caso {
        int tamanho;
        int pecas;
    };
    for (const Caso& c : {Caso{1, 0}, Caso{2, 1}, Caso{127, 2}, Caso{400, 3}}) {
        SCOPED_TRACE(c.tamanho);
        Produtos(1, 1);
        Imprime1(Repete('M', c.tamanho), false);
        ASSERT_EQ(trabalhos.size(), 1u);
        QStringList esperadas = Itens(12, 1, 1, 0);
        esperadas << "13,15 . " + Repete('*', 89);
        // The last piece takes what remains, up to 126: for 127 the lengths are 126 and 127 - 126
        // = 1.
        for (int i = 0; i < c.pecas; ++i)
            esperadas << QStringLiteral("%1,15 7 ").arg(14 + i) + Repete('M', std::min(126, c.tamanho - 126 * i));
        EXPECT_EQ(Celulas(Paginas()[0]), esperadas);
        // Each round inserts product 1 again, so the previous round's rows have to go. The form is
        // destroyed before its data is deleted, and the lot rows go before the item rows, with the
        // products last.
        tela.reset();
        Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO");
        Sql("DELETE FROM VELDA_VEN.PRODUTO");
        conexao->commit();
    }
}

}  // namespace
}  // namespace pedido
