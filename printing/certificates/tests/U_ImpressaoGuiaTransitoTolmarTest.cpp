// The Tolmar and TolmarNorte transit guides printed on the host's second printer: the products of a page,
// the observation (Tolmar: in pieces of 126 filled with "X"; TolmarNorte: the memo's first 8 lines
// justified to 74) and each page's closing block.

#include "printing/certificates/tests/PedidoTeste.h"

#include "core/U_Utilitarios.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"

namespace pedido {
namespace {

// Common ground of both guides. Expected pages are compared whole through Folha, or cell by cell
// through Em where a test is concerned with a few positions.
class GuiasTolmar : public Pedidos {
  protected:
    // Leaves the screen ready to print with the first order selected. The two typed temperature
    // parts come out joined as "0 GRAUS" in the closing block, and the memo is set last, so a test
    // may still change fields between this call and the print.
    void Prepara(const char* nome, const QString& memo = QString()) {
        Configura("", QString::fromLatin1(nome));
        Abre();
        SoPrimeiro();
        ui::testing::UserType(*tela->edSerie, "1");
        ui::testing::UserType(*tela->edGrau1, "0");
        ui::testing::UserType(*tela->edGrau2, "GRAUS");
        tela->Memo1->SetText(memo);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    // Matches the exact row and column where a text was started, not a position inside it, and
    // gives the first call when several share a cell. The marker "<nada>" keeps a cell that was
    // not printed apart from one printed with an empty text.
    static QString Em(const textprint::Pagina& p, int linha, int coluna) {
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha == linha && ch.coluna == coluna) return ch.texto;
        return QStringLiteral("<nada>");
    }
    static bool Imprimiu(const textprint::Pagina& p, int linha, int coluna) {
        return Em(p, linha, coluna) != QStringLiteral("<nada>");
    }
    // The columns are parameters because the guides differ: TolmarNorte has description, weight,
    // quantity and kind at 9, 76, 97 and 110, Tolmar at 5, 76, 96 and 115. The weight is fixed at
    // 10,500 a row, so only the quantity follows the test's data.
    static void Itens(Folha& f, int linha, int primeiro, int n, int cd, int cp, int cq, int cn,
                      const QString& qtde) {
        for (int i = 0; i < n; ++i) {
            f.Poe(linha + i, cd, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
            f.Poe(linha + i, cp, Dir("10,500", 15));
            f.Poe(linha + i, cq, Dir(qtde, 9));
            f.Poe(linha + i, cn, "CAIXA");
        }
    }
    // There is no WHERE, so every item row present is changed; it has to run after the products
    // are inserted. The weight is that of the whole item: 10,5 for the two boxes together.
    void Quantidade2() {
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 2, PESO = 10.5");
        conexao->commit();
    }
};

// ---- TolmarNorte ----

class GuiaTolmarNorte : public GuiasTolmar {
  protected:
    // The origin's column varies with the page: 24 on the page filled with twelve products, 30 on
    // the others. The default "00" for the copies fits a test that sets edVias to 0; one that
    // leaves the field alone expects "03".
    static void Bloco(Folha& f, const QString& peso, const QString& qtde, int colunaOrigem,
                      const QString& vias = "00") {
        f.Poe(24, 22, "5001").Poe(24, 52, "1").Poe(24, 76, Dir(peso, 15)).Poe(24, 96, Dir(qtde, 10));
        f.Poe(24, 116, "0 GRAUS");
        f.Poe(26, 86, "FRIGORIFICO NEVASCO").Poe(27, 86, "MERCADO BOM");
        f.Poe(28, colunaOrigem, "ABATEDOURO NEVASCO").Poe(28, 86, "FRIGORIFICO NEVASCO");
        f.Poe(29, 28, "Rodoviario -  PLACA: ABC1D23").Poe(29, 86, "CURITIBA - PR");
        f.Poe(30, 30, "07:30:00").Poe(30, 86, "L-55 / S.I.F 1234");
        f.Poe(31, 61, vias);
        f.Poe(34, 78, "10", '.').Poe(34, 88, "Abril", '.').Poe(34, 128, "26", '.');
    }
};

TEST_F(GuiaTolmarNorte, AnEmptyMemoAndFourProductsPutTheEighthFilledLineOnPageTwo) {
    Produtos(1, 4);
    Prepara("ex_impressao_guia_transito_tolmarnorte");
    tela->edVias->SetValue(0);
    Imprime(TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_EQ(trabalhos[0].CelulasFora(), 0);
    // The memo's width is 72: " X" pairs break after the last blank within it, so the first line is the
    // leading blank and 35 pairs, every later one 36 pairs.
    const QString primeira = QStringLiteral(" ") + RepeteTexto("X ", 35);
    const QString outra = RepeteTexto("X ", 36);
    Folha p1, p2;
    // Four products take rows 11 to 14 and the asterisks row 15, which leaves rows 16 to 22 for
    // seven of the eight memo lines. The block starts at row 24, so the eighth line opens page 2.
    Itens(p1, 11, 1, 4, 9, 76, 97, 110, "1,00");
    p1.Poe(15, 9, QString(74, QLatin1Char('*')), '.');
    p1.Poe(16, 9, "OBS:", '.').Poe(16, 9, " " + JustificaTexto(primeira, 74), '.');
    for (int r = 17; r <= 22; ++r) p1.Poe(r, 9, " " + JustificaTexto(outra, 74), '.');
    Bloco(p1, "42,000", "4,00", 30);
    p2.Poe(11, 9, "OBS:", '.').Poe(11, 9, " " + JustificaTexto(outra, 74), '.');
    // Page 2 has no product, and its block must show zeros instead of repeating the totals of page
    // 1.
    Bloco(p2, "0,000", "0,00", 30);
    p1.Confere(Paginas()[0], true);
    p2.Confere(Paginas()[1], true);
    // The filling was done on a copy: the clerk's memo stays as typed.
    EXPECT_EQ(tela->Memo1->Text(), QString());
    Png(*tela, "TF_CertificadoInspecao_GuiaTolmarNorte.png");
}

TEST_F(GuiaTolmarNorte, ThirteenProductsCloseThePageWithTheOriginFurtherLeft) {
    Produtos(1, 13);
    Prepara("ex_impressao_guia_transito_tolmarnorte", "CARGA CONFERIDA\nSEGUNDA LINHA");
    Imprime(TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    // Twelve products fill rows 11 to 22 and weigh 12 x 10,5 = 126,000. No part of the observation
    // is expected here; it starts after the last product, on page 2.
    Itens(p1, 11, 1, 12, 9, 76, 97, 110, "1,00");
    Bloco(p1, "126,000", "12,00", 24, "03");
    p1.Confere(Paginas()[0]);
    // Page 2: the last product, the asterisks and the 8 lines from row 13, the origin back at 30.
    Folha p2;
    Itens(p2, 11, 13, 1, 9, 76, 97, 110, "1,00");
    p2.Poe(12, 9, QString(74, QLatin1Char('*')), '.');
    p2.Poe(13, 9, "OBS:", '.').Poe(13, 9, " " + JustificaTexto("CARGA CONFERIDA", 74), '.');
    // The filling goes on from the end of the last typed line: "CARGA CONFERIDA" stays short, this
    // line is filled up to the memo's width, and the remaining six lines are "X " pairs alone.
    p2.Poe(14, 9, " " + JustificaTexto("SEGUNDA LINHA X X X X X X X X X X X X X X X X X X X X X X X X X X X X X ", 74), '.');
    for (int r = 15; r <= 20; ++r) p2.Poe(r, 9, " " + JustificaTexto(RepeteTexto("X ", 36), 74), '.');
    Bloco(p2, "10,500", "1,00", 30, "03");
    p2.Confere(Paginas()[1], true);
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("CARGA CONFERIDA\nSEGUNDA LINHA"));
}


// ---- Tolmar ----

class GuiaTolmar : public GuiasTolmar {
  protected:
    void SetUp() override {
        GuiasTolmar::SetUp();
        // Set after the base SetUp so that this clock is the one in force. The block then expects
        // "10", "Março" and "2026", where the TolmarNorte tests, on the inherited clock, expect
        // April.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); };
    }
    // n products of order 801, each 2 boxes of 10,5 kg on its note, billed as "PRODUTO nn".
    void ProdutosTolmar(int n) {
        // The products come first because the statements below update rows that already exist. The
        // single commit inside Quantidade2 closes all of these changes.
        Produtos(1, n);
        Sql("UPDATE VELDA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 700");
        Quantidade2();
    }
    // Unlike TolmarNorte's block, this one starts at row 27, keeps the origin in one column and
    // prints the year with four digits. The time "00:00:00" comes from the seal hour that
    // ImprimeTolmar sets to midnight.
    static void Bloco(Folha& f, const QString& peso, const QString& qtde) {
        f.Poe(27, 18, "5001").Poe(27, 58, "1").Poe(27, 76, Dir(peso, 15)).Poe(27, 96, Dir(qtde, 9));
        f.Poe(27, 122, "0 GRAUS");
        f.Poe(29, 28, "CHAPECO - SC").Poe(29, 84, "FRIGORIFICO NEVASCO");
        f.Poe(31, 28, "CARIMBO OFICIAL").Poe(31, 84, "MERCADO BOM");
        f.Poe(32, 35, "ABATEDOURO NEVASCO").Poe(32, 86, "FRIGORIFICO NEVASCO");
        f.Poe(34, 33, " PLACA: ABC1D23").Poe(34, 84, "CURITIBA - PR");
        f.Poe(35, 35, "00:00:00").Poe(35, 84, "L-55 / S.I.F 1234");
        f.Poe(39, 72, "CHAPECO");
        f.Poe(39, 98, "10", '.').Poe(39, 110, "Março", '.').Poe(39, 128, "2026", '.');
    }
    // Copies and seal hour are set after Prepara, since that is what opens the screen holding
    // these fields.
    void ImprimeTolmar(const QString& memo) {
        Prepara("ex_impressao_guia_transito_tolmar", memo);
        tela->edVias->SetValue(0);
        tela->edHoraLacre->SetTime(QTime(0, 0));
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].CelulasFora(), 0);
    }
};

TEST_F(GuiaTolmar, ThreeLettersAndFiveProductsFillTheRowsUpToTheBlockWithX) {
    ProdutosTolmar(5);
    ImprimeTolmar("ABC");
    ASSERT_EQ(Paginas().size(), 1u);
    Folha f;
    Itens(f, 12, 1, 5, 5, 76, 96, 115, "2,00");
    f.Poe(17, 5, QString(126, QLatin1Char('*')));
    // "Obs:" and the three letters take 7 of the 126 columns, leaving 119 for the filling. Five
    // products on rows 12 to 16 and the asterisks on row 17 put this piece on row 18, and eight
    // full rows of "X" then reach row 26, just above the block.
    f.Poe(18, 5, "Obs:ABC" + QString(119, QLatin1Char('X')));
    for (int r = 19; r <= 26; ++r) f.Poe(r, 5, QString(126, QLatin1Char('X')));
    Bloco(f, "52,500", "10,00");
    f.Confere(Paginas()[0]);
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("ABC"));
    Png(*tela, "TF_CertificadoInspecao_GuiaTolmar.png");
}


// Rows 12 to 26 hold 15 products when there is no observation, so the 16th opens page 2 and the 74
// asterisks follow it on row 13. With "ABC", each page gives up two rows to the observation: 13
// products end on row 24, the asterisks take 25 and the text 26. Thirty products therefore split
// into 13, 13 and 4, the last page having its asterisks on row 16.
TEST_F(GuiaTolmar, PagesOfProductsAndTheObservationInTheirFoot) {
    struct Caso {
        const char* nome;
        int produtos;
        const char* memo;
        std::vector<int> porPagina;  // products on each page
        std::vector<int> obs;        // row of the asterisks piece on each page, 0: none
        int linhaAsteriscos74;       // page 2's line of 74 asterisks, 0: none
    } casos[] = {
        {"15 without observation", 15, "", {15}, {0}, 0},
        {"16 without observation", 16, "", {15, 1}, {0, 0}, 13},
        {"ABC and 30", 30, "ABC", {13, 13, 4}, {25, 25, 16}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutosTolmar(c.produtos);
        ImprimeTolmar(QString::fromLatin1(c.memo));
        ASSERT_EQ(Paginas().size(), c.porPagina.size());
        for (size_t i = 0; i < c.porPagina.size(); ++i) {
            const textprint::Pagina& p = Paginas()[i];
            int produtos = 0;
            // The kind of packing is printed once per product row, so counting it in its column
            // counts the products of the page.
            for (const textprint::Pagina::Chamada& ch : p.chamadas)
                if (ch.coluna == 115 && ch.texto == QStringLiteral("CAIXA")) ++produtos;
            EXPECT_EQ(produtos, c.porPagina[i]) << "page " << i + 1;
            // Each block with its own page's totals.
            EXPECT_EQ(Em(p, 27, 76), Dir(QString::number(10.5 * c.porPagina[i], 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')), 15)) << "page " << i + 1;
            // Two boxes a product: 13 products give "26,00", beside a weight of 136,500.
            EXPECT_EQ(Em(p, 27, 96), Dir(QStringLiteral("%1,00").arg(2 * c.porPagina[i]), 9));
            if (c.obs[i]) {
                EXPECT_EQ(Em(p, c.obs[i], 5), QString(126, QLatin1Char('*'))) << "page " << i + 1;
                EXPECT_EQ(Em(p, c.obs[i] + 1, 5), "Obs:ABC" + QString(119, QLatin1Char('X')));
            }
        }
        if (c.linhaAsteriscos74) { EXPECT_EQ(Em(Paginas()[1], c.linhaAsteriscos74, 5), QString(74, QLatin1Char('*'))); }
        // The reverse check: a line of exactly 74 asterisks may appear just in the case that
        // expects one. The size keeps the observation's own piece of 126 out of it.
        for (const textprint::Pagina& p : Paginas())
            for (const textprint::Pagina::Chamada& ch : p.chamadas)
                if (ch.texto.startsWith(QLatin1Char('*')) && ch.texto.size() == 74) { EXPECT_TRUE(c.linhaAsteriscos74); }
        // SetUp does not run between cases and each case numbers its products from 1 again, so the
        // screen is dropped and the product, item and lot rows are deleted; leftovers would mix
        // with the next case's products.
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

TEST_F(GuiaTolmar, TheStatementGroupsByProductAndOrderAndTheSenderOfArravindaIsReplaced) {
    // Two orders of different clients: notes "5001 a 5002", DIVERSOS consignee; product 101 counted twice
    // by its composition, product 102 half its weight and described by the composition.
    Produtos(1, 2);
    Produtos(2, 1, 1, 3);
    Sql("UPDATE VELDA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 700");
    Quantidade2();
    // The two compositions act on different figures. For product 101 the quantity 2 doubles the
    // two boxes to 4,00 and leaves the weight at 10,500; for 102 the 50 percent halves the weight
    // to 5,250 and leaves the quantity at 2,00.
    Sql("INSERT INTO VELDA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (101, 2)");
    Sql("INSERT INTO VELDA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, PERCENTUAL, DESCRICAO) "
        "VALUES (102, 50, 'MEIA CARCACA')");
    Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA) VALUES (77, 'TRUCK', 'ABC1D23')");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_VEICULO = 77");
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'ARRAVINDA' WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'TOLMAR ALIMENTOS SA')");
    conexao->commit();
    Prepara("ex_impressao_guia_transito_tolmar");
    // Prepara leaves just the first order selected. Selection works on the dataset's current row,
    // so the whole list is walked from First to Eof to mark every order.
    tela->DBGrid2->SelectedRows.Clear();
    tela->Q_Pedidos->First();
    while (!tela->Q_Pedidos->Eof()) {
        tela->DBGrid2->SelectedRows.SetCurrentRowSelected(true);
        tela->Q_Pedidos->Next();
    }
    ui::testing::UserType(*tela->edit_remetente, "OUTRO REMETENTE");
    ui::testing::UserType(*tela->edit_embarcador, "OUTRO EMBARCADOR");
    ui::testing::UserType(*tela->edit_consignatario, "OUTRO CONSIGNATARIO");
    // The clerk already chose DIVERSOS for this list.
    tela->ExecutaExportacao = [this](const QString& nome) {
        tela->ChecouDiversos = true;
        tela->ImprimeDiversos = true;
        Rotinas().at(nome)(&variavel);
    };
    Imprime(TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    const textprint::Pagina& p = Paginas()[0];
    struct Linha {
        int linha;
        const char *descricao, *peso, *quantidade;
    } linhas[] = {
        {12, "PRODUTO 01", "10,500", "4,00"},
        {13, "MEIA CARCACA", "5,250", "2,00"},
        {14, "PRODUTO 03", "10,500", "2,00"},
    };
    for (const Linha& l : linhas) {
        EXPECT_EQ(Em(p, l.linha, 5), QString::fromLatin1(l.descricao));
        EXPECT_EQ(Em(p, l.linha, 76), Dir(QString::fromLatin1(l.peso), 15));
        EXPECT_EQ(Em(p, l.linha, 96), Dir(QString::fromLatin1(l.quantidade), 9));
    }
    EXPECT_EQ(Em(p, 27, 18), QStringLiteral("5001 a 5002"));
    // The registered and the fixed replacement names win over the sender and shipper typed above,
    // neither of which may show up in these two cells.
    EXPECT_EQ(Em(p, 29, 84), QStringLiteral("TOLMAR ALIMENTOS SA"));
    EXPECT_EQ(Em(p, 32, 86), QStringLiteral("FRIGORIFICO TOLMAR LTDA"));
    EXPECT_EQ(Em(p, 34, 33), QStringLiteral("TRUCK - ABC1D23 PLACA: ABC1D23"));
    // The flag alone decides, over the typed consignee; the destination gives way to column 86.
    EXPECT_EQ(Em(p, 31, 84), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(Em(p, 34, 86), QStringLiteral("DIVERSOS"));
    EXPECT_FALSE(Imprimiu(p, 34, 84));
}

TEST_F(GuiaTolmar, AVehicleTheDatabaseRefusesStopsThePrintBeforeAnyCell) {
    ProdutosTolmar(2);
    Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA) VALUES (78, 'TRUCK', 'ABC1D23')");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_VEICULO = 78");
    conexao->commit();
    // Makes the database's equipment description fail for vehicle 78, the one just given to the
    // load.
    conexao->packageState(hostdb::routines::kFalhaDescricaoEquipamento) = 78;
    Prepara("ex_impressao_guia_transito_tolmar", "ABC");
    ui::testing::UserChooseItem(*tela->rgTipoDocumento, TF_CertificadoInspecao::kGuiaTransito);
    trabalhos.clear();
    // The screen is called directly, after choosing the document type and clearing the jobs by
    // hand, so that the exception can be caught here.
    EXPECT_THROW(tela->Imprime(), std::exception);
    // Reset as soon as the call is over, so the failure does not stay armed on the connection for
    // whatever uses it next.
    conexao->packageState(hostdb::routines::kFalhaDescricaoEquipamento) = QVariant();
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("ABC"));
}

}  // namespace
}  // namespace pedido
