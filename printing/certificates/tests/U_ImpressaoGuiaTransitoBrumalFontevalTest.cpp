// The BrumalFonteval transit guide printed from the host's certificate screen: twelve product rows from
// row 11, the memo lines after them, and its own closing block, whose cells change with the billing
// calculation method.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Builds both the stored observation and the lines expected from it, so the two cannot drift
// apart.
QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

// Expects n consecutive product rows from the given row. Numbering starts at primeiro and is
// padded to two digits, so 1 gives PRODUTO 01. Each row has the same weight and quantity, which
// makes a page's totals n times 10,500 and 1,00.
void Itens(Folha& e, int linha, int primeiro, int n) {
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, 2, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, 68, Dir("10,500", 15));
        e.Poe(linha + i, 92, Dir("1,00", 9));
        e.Poe(linha + i, 108, "CAIXA");
    }
}
// Adds the closing block for one page: first the cells shared by both calculation methods, then
// those that move or exist under one method only. The weight and quantity are that page's totals,
// not the order's.
void Bloco(Folha& e, bool metodoC, const QString& peso, const QString& qtde) {
    e.Poe(24, 20, "5001");
    e.Poe(24, 50, "1");
    e.Poe(24, 68, Dir(peso, 15));
    e.Poe(24, 91, Dir(qtde, 9));
    e.Poe(24, 107, "-12 GRAUS");
    e.Poe(26, 21, "CHAPECO - SC");
    e.Poe(26, 84, "FRIGORIFICO NEVASCO");
    e.Poe(27, 20, "NEVASCO");
    e.Poe(27, 85, "MERCADO BOM");
    e.Poe(28, 84, "FRIGORIFICO NEVASCO");
    e.Poe(29, 20, "Rodoviario -  PLACA: ABC1D23");
    e.Poe(29, 79, "CURITIBA - PR");
    e.Poe(30, 31, "07:30:00");
    e.Poe(30, 83, "L-55");
    if (metodoC) {
        e.Poe(28, 22, "ABATEDOURO NEVASCO");
        e.Poe(28, 47, ",1234");
        e.Poe(31, 55, "03");
        // The order's observation is expected under this method only, broken after 82 characters.
        e.Poe(32, 10, Repete('A', 82));
        e.Poe(33, 10, Repete('B', 18));
        e.Poe(34, 20, Dir("CHAPECO - SC", 24), '.');
        e.Poe(34, 70, "10", '.');
        e.Poe(34, 90, "Abril", '.');
        e.Poe(34, 115, "26", '.');
    } else {
        e.Poe(28, 28, "S.I.F.");
        e.Poe(28, 33, " 1234");
        e.Poe(31, 59, "03");
        e.Poe(35, 40, Dir("CHAPECO - SC", 24), '.');
        e.Poe(35, 81, "10", '.');
        e.Poe(35, 91, "Abril", '.');
        // Without method C the year has four digits and stands one row below the day and month;
        // with it, two digits on the same row.
        e.Poe(36, 120, "2026", '.');
    }
}

// Adds to the base data one order item without lots and a certificate observation on order 801,
// and gathers the steps that print the guide from the screen.
class GuiaBrumalFontevalPedido : public Pedidos {
  protected:
    void SetUp() override {
        Pedidos::SetUp();
        // An item without lots: the company's S.I.F. is the plant's of the selection.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
            "VALUES (27399, 801, 27399)");
        // The observation is 100 characters long, 82 of one letter and 18 of another, so a break
        // at the wrong place shows at once in the expected rows.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '%1' WHERE SEQUENCIAL_PEDIDO = 801")
                .arg(Repete('A', 82) + Repete('B', 18)));
        conexao->commit();
    }
    // Call it before Imprime1, so that the screen is opened and printed with the method already
    // committed.
    void MetodoC() {
        Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
        conexao->commit();
    }
    // The order matters: the form is configured before the screen opens, and the memo can only be
    // set on tela once Abre has run.
    void Imprime1(const QString& obs = QString(), bool soPrimeiro = true) {
        Configura("", "ex_impressao_guia_transito_brumal_fonteval");
        Abre();
        if (soPrimeiro) SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
    }
    // Reads the first job only, so the tests assert that there is exactly one before calling it.
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    // Matches only a call that starts exactly at the cell. If several do, the last one wins, as
    // the later text would on paper; with none the result is a null string.
    static QString Em(const textprint::Pagina& p, int linha, int coluna) {
        QString r;
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha == linha && ch.coluna == coluna) r = ch.texto;
        return r;
    }
};

TEST_F(GuiaBrumalFontevalPedido, OneProductTheAsteriskRowAndTheBlockWithThePlantsSif) {
    Produtos(1, 1);
    Imprime1();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    Itens(p, 11, 1, 1);
    // The single product takes row 11, so the row of asterisks comes right after it.
    p.Poe(12, 2, Repete('*', 76), '.');
    Bloco(p, false, "10,500", "1,00");
    // " 1234" starts on the last cell of "S.I.F.", as the form has it.
    p.Confere(Paginas()[0], true);
    EXPECT_EQ(Lotes(), QStringList({"101:G 4711"}));
    Png(*tela, "TF_CertificadoInspecao_GuiaBrumalFonteval.png");
}

TEST_F(GuiaBrumalFontevalPedido, MethodCLastPageOfMemoLinesOnlyShowsZeroTotals) {
    MetodoC();
    // Twelve products fill rows 11 to 22, so even a one-line memo has to open a second page at row
    // 11.
    Produtos(1, 12);
    Imprime1("CARGA CONFERIDA");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 11, 1, 12);
    Bloco(p1, true, "126,000", "12,00");
    p1.Confere(Paginas()[0]);
    Folha p2;
    p2.Poe(11, 6, "OBS : ", '.');
    p2.Poe(11, 12, "CARGA CONFERIDA", '.');
    // The second page holds no products and so shows zero totals, while page 1 shows 12 x 10,500 =
    // 126,000.
    Bloco(p2, true, "0,000", "0,00");
    p2.Confere(Paginas()[1]);
}

TEST_F(GuiaBrumalFontevalPedido, DiversosInEveryBlockUnlessTheEditIsTyped) {
    struct Caso {
        const char* consignatario;
        QString esperado;
    };
    // An empty expected text means that the typed text itself must be printed: the first case
    // gives DIVERSOS, the second its three blanks.
    for (const Caso& c : {Caso{"", "DIVERSOS"}, Caso{"   ", QString()}}) {
        SCOPED_TRACE(c.consignatario);
        Produtos(1, 1);
        Produtos(2, 1, 1, 2);
        Configura("", "ex_impressao_guia_transito_brumal_fonteval");
        Abre();
        // The typing has to come between opening and printing, which is why this test does not go
        // through Imprime1.
        ui::testing::UserType(*tela->edit_consignatario, c.consignatario);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_TRUE(tela->ImprimeDiversos);
        EXPECT_EQ(Em(Paginas()[0], 27, 85), c.esperado.isEmpty() ? QString::fromLatin1(c.consignatario) : c.esperado);
        // The typed consignee replaces only its own cell; the city cell keeps DIVERSOS in both
        // cases.
        EXPECT_EQ(Em(Paginas()[0], 29, 79), QStringLiteral("DIVERSOS"));
        // The screen is closed before its data is deleted, and the next pass opens a new one.
        tela.reset();
        Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        // Item 27399 comes from SetUp, which runs once per test and not once per pass, so it must
        // survive the cleanup.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO <> 27399");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO");
        Sql("DELETE FROM VELDA_VEN.PRODUTO");
        conexao->commit();
    }
}

}  // namespace
}  // namespace pedido
