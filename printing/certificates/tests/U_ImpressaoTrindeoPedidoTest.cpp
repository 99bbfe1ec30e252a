// The Trindeo transit guide and sanitary certificate printed from the host's certificate screen: the
// product area from row 15 with the validity line under a product, "CONTINUA..." beside the break, the
// memo running on in pieces of 150 padded with asterisks, the shared foot from row 38 to 51, and the
// selected orders' lots marked with the document after the last block.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

// Only the weight is a parameter: this foot has no quantity total, and its other cells are the
// same on every page that calls it.
void Bloco(Folha& e, const QString& peso) {
    e.Poe(38, 20, "5001");
    e.Poe(38, 78, "1");
    e.Poe(38, 93, Dir(peso, 15));
    e.Poe(38, 130, "-12 GRAUS");
    e.Poe(41, 29, "CHAPECO - SC");
    e.Poe(41, 96, "FRIGORIFICO NEVASCO");
    e.Poe(42, 28, "NEVASCO");
    e.Poe(42, 98, "MERCADO BOM");
    e.Poe(43, 95, "FRIGORIFICO NEVASCO");
    e.Poe(44, 28, "Rodoviario -  PLACA: ABC1D23");
    e.Poe(44, 93, "CURITIBA - PR");
    e.Poe(45, 43, "07:30:00");
    e.Poe(46, 25, "L-55");
    e.Poe(47, 94, "03");
    // Unlike the Quorfe and Zorvic guides, the place carries no comma here, and the year further
    // right has four digits.
    e.Poe(51, 67, Dir("CHAPECO - SC", 24), '.');
    e.Poe(51, 115, "10", '.');
    e.Poe(51, 124, "Abril", '.');
    e.Poe(51, 152, "2026", '.');
}
// The quantity's width is a parameter because the two documents differ: the tests pass 9 for the
// guide and 12 for the certificate. The columns are the same for both.
void Itens(Folha& e, int linha, int primeiro, int n, int larguraQuantidade) {
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, 7, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, 93, Dir("10,500", 15));
        e.Poe(linha + i, 113, Dir("1,00", larguraQuantidade));
        e.Poe(linha + i, 130, "CAIXA");
    }
}
// Fills whole rows, both ends included; 150 characters from column 7 reach column 156.
void Asteriscos(Folha& e, int de, int ate) {
    for (int l = de; l <= ate; ++l) e.Poe(l, 7, Repete('*', 150));
}

// The shared fixture plus the validity text, which is stored on the product and printed only on
// request.
class TrindeoPedido : public Pedidos {
  protected:
    // Updates an existing product, so it has to come after Produtos; run earlier, the statement
    // would match no row and no text would print. The commit makes it visible to the report.
    void Validade(int produto, const QString& texto) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET VALIDADE_CERTIFICADO = '%1' WHERE SEQUENCIAL_PRODUTO = %2")
                .arg(texto)
                .arg(produto));
        conexao->commit();
    }
    // Configures certificate and guide together and lets documento choose. The box is set on each
    // call, so a validity text in the database doesn't print unless the test asks for it.
    void Imprime1(int documento, bool validade = false, const QString& obs = QString()) {
        Configura("ex_impressao_certificado_sanitario_trindeo", "ex_impressao_guia_transito_trindeo");
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        tela->CheckBox1->SetChecked(validade);
        Imprime(documento);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
};

// Twenty-one products take rows 15 to 35 and the validity line of the last one, 121, takes row 36.
// The area is then full, and product 22 goes to page two.
TEST_F(TrindeoPedido, GuideValidityLineOnRow36ClosesThePageWithContinuaOnRow37) {
    Produtos(1, 22);
    Validade(121, "FAB 01/04/2026 VAL 01/10/2026");
    Imprime1(TF_CertificadoInspecao::kGuiaTransito, true);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 15, 1, 21, 9);
    // The text has 29 characters, so 121 asterisks bring the row to 150. The validity line adds no
    // weight: 21 rows of 10,500 make 220,500.
    p1.Poe(36, 7, "FAB 01/04/2026 VAL 01/10/2026" + Repete('*', 150 - 29));
    Bloco(p1, "220,500");
    p1.Poe(37, 135, "CONTINUA...");
    p1.Confere(Paginas()[0]);
    Folha p2;
    Itens(p2, 15, 22, 1, 9);
    Asteriscos(p2, 16, 36);
    Bloco(p2, "10,500");
    p2.Confere(Paginas()[1]);
    for (const textprint::Pagina& p : Paginas()) EXPECT_TRUE(p.ForaDaPagina().empty());
    Png(*tela, "TF_CertificadoInspecao_GuiaTrindeo.png");
}

// One product more than in the guide test pushes the validity line to row 37, the row that the
// continuation mark also uses. The line still stays on its product's page instead of opening the
// next one.
TEST_F(TrindeoPedido, CertificateValidityLineOnRow37TakesContinuaBesideIt) {
    Produtos(1, 23);
    Validade(122, "LOTE 7");
    Imprime1(TF_CertificadoInspecao::kCertificadoSanitario, true);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 15, 1, 22, 12);
    // The line runs to column 156 and the mark covers 135 to 145, so both are expected in full and
    // the comparison has to allow the overlap.
    p1.Poe(37, 7, "LOTE 7" + Repete('*', 144));
    Bloco(p1, "231,000");
    p1.Poe(37, 135, "CONTINUA...");
    // "CONTINUA..." lies over the validity line, as the form has it.
    p1.Confere(Paginas()[0], true);
    Folha p2;
    Itens(p2, 15, 23, 1, 12);
    Asteriscos(p2, 16, 36);
    Bloco(p2, "10,500");
    p2.Confere(Paginas()[1]);
}

// Two limits of the validity line: without the box the text is ignored, and a text longer than 150
// characters prints at its full length, neither cut nor padded.
TEST_F(TrindeoPedido, ValidityTextsWithoutTheBoxOrLongerThanTheLine) {
    struct Caso {
        bool caixa;
        int tamanho;
        QString linha16;  // empty: the next row is the memo's asterisks
    };
    const QString longo = Repete('V', 160);
    for (const Caso& c : {Caso{false, 20, QString()}, Caso{true, 160, longo}}) {
        SCOPED_TRACE(c.tamanho);
        Produtos(1, 1);
        Validade(101, Repete('V', c.tamanho));
        Imprime1(TF_CertificadoInspecao::kGuiaTransito, c.caixa);
        ASSERT_EQ(trabalhos.size(), 1u);
        Folha p;
        Itens(p, 15, 1, 1, 9);
        if (!c.linha16.isEmpty()) p.Poe(16, 7, c.linha16);
        // With no validity line the asterisks start right under the product on row 16; with one
        // they start on 17.
        Asteriscos(p, c.linha16.isEmpty() ? 16 : 17, 36);
        Bloco(p, "10,500");
        p.Confere(Paginas()[0]);
        tela.reset();
        // Clears the orders, lots and products, so that the next round's Produtos starts from
        // empty tables and the validity text set on product 101 disappears with its row.
        Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO");
        Sql("DELETE FROM VELDA_VEN.PRODUTO");
        conexao->commit();
    }
}

// A memo of exactly 150 characters doesn't fit one row, because "OBS: " takes the first five
// places. The last five characters move to row 17, followed by 145 asterisks.
TEST_F(TrindeoPedido, TheMemoRunsOnInPiecesOf150) {
    Produtos(1, 1);
    Imprime1(TF_CertificadoInspecao::kGuiaTransito, false, Repete('M', 150));
    ASSERT_EQ(trabalhos.size(), 1u);
    Folha p;
    Itens(p, 15, 1, 1, 9);
    p.Poe(16, 7, "OBS: " + Repete('M', 145));
    p.Poe(17, 7, Repete('M', 5) + Repete('*', 145));
    Asteriscos(p, 18, 36);
    Bloco(p, "10,500");
    p.Confere(Paginas()[0]);
}

// The additional certificate marks lots with C just as the sanitary one does, and the guide with
// G. Entries 101 and 102 get the mark and the number typed on the screen.
TEST_F(TrindeoPedido, TheDocumentLetterAndNumberGoIntoThePlantsLotsAfterPrinting) {
    struct Caso {
        int documento;
        const char* letra;
    };
    for (const Caso& c : {Caso{TF_CertificadoInspecao::kCertificadoAdicional, "C"},
                          Caso{TF_CertificadoInspecao::kGuiaTransito, "G"}}) {
        SCOPED_TRACE(c.letra);
        Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO");
        Sql("DELETE FROM VELDA_VEN.PRODUTO");
        Produtos(1, 2);
        // An extra lot for product 101 with a different number. It has to stay unmarked, which
        // shows that sharing the product is not enough to be marked.
        Lote(1, 101, 9001, "9999");
        conexao->commit();
        // Both slots get the same routine, so the letter can only come from the document type, not
        // from the layout that runs.
        Configura("ex_impressao_certificado_sanitario_trindeo", "ex_impressao_certificado_sanitario_trindeo");
        Abre();
        SoPrimeiro();
        tela->edNumeroDocumento->SetValue(77);
        Imprime(c.documento);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Lotes(), QStringList({QStringLiteral("101:%1 77").arg(QLatin1String(c.letra)),
                                        QStringLiteral("102:%1 77").arg(QLatin1String(c.letra)), "9001: "}));
        tela.reset();
    }
}

// A lot exists but no order item, so the report returns no row. This layout still prints a page,
// unlike the Quorfe and Zorvic certificates, which refuse. The asterisks cover the whole area,
// rows 15 to 36.
TEST_F(TrindeoPedido, AnEmptyReportPrintsOnePageOfAsterisksAndTheFootAndMarksNothing) {
    Lote(1, 101, 101, "1234");
    conexao->commit();
    Imprime1(TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    // No report row: the block's report cells are empty, the typed ones and the date print.
    Folha p;
    Asteriscos(p, 15, 36);
    p.Poe(38, 78, "1");
    p.Poe(38, 93, Dir("0,000", 15));
    p.Poe(38, 130, "-12 GRAUS");
    p.Poe(45, 43, "07:30:00");
    p.Poe(47, 94, "03");
    p.Poe(51, 115, "10", '.');
    p.Poe(51, 124, "Abril", '.');
    p.Poe(51, 152, "2026", '.');
    p.Confere(Paginas()[0]);
    EXPECT_EQ(Lotes(), QStringList({"101: "}));
}

// When the layout fails while reading a product, the error reaches the caller before the lots are
// marked, so both entries stay empty.
TEST_F(TrindeoPedido, AReportWithoutTheValidityColumnStopsAtTheFirstProductAndMarksNoLot) {
    Produtos(1, 2);
    Configura("ex_impressao_certificado_sanitario_trindeo");
    Abre();
    SoPrimeiro();
    // A host whose report lacks the column the layout reads.
    tela->ExecutaExportacao = [this](const QString& nome) {
        tela->Q_Relatorio->Close();
        QString sql = tela->Q_Relatorio->SQL().Text();
        // The text must match the statement exactly, comma included. If the report's SQL is
        // reworded, nothing is removed, no error is raised and the test fails at the expected
        // exception.
        sql.replace(QStringLiteral("PROD.VALIDADE_CERTIFICADO producao_validade_produto,"), QString());
        tela->Q_Relatorio->SQL().SetText(sql);
        tela->Q_Relatorio->Open();
        Rotinas().at(nome)(&variavel);
    };
    ui::testing::UserChooseItem(*tela->rgTipoDocumento, TF_CertificadoInspecao::kCertificadoSanitario);
    // The type is chosen and the jobs cleared by hand because tela->Imprime is called directly
    // here, so that its exception arrives at the check.
    trabalhos.clear();
    EXPECT_ANY_THROW(tela->Imprime());
    EXPECT_EQ(Lotes(), QStringList({"101: ", "102: "}));
}

}  // namespace
}  // namespace pedido
