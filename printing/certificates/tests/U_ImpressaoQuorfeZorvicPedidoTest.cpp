// The Quorfe and ZorvicAlimentos transit guides and sanitary certificates printed from the host's
// certificate screen: their product areas, the observation running on in padded pieces, their own
// closing blocks (which move the row "CONTINUA..." goes on) and the product check of the certificates.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// The count comes second, the reverse of QString's own constructor; a count of 0 gives an empty
// string, so a text that already fills its line gets no padding.
QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

// Start columns of a product row's four cells. Each layout places them differently, so a test
// passes its own set and shares Itens for the rest.
struct Colunas {
    int descricao, peso, quantidade, natureza;
};
// Puts n consecutive rows from linha, with names numbered from primeiro in two digits, so primeiro
// 10 gives "PRODUTO 10". Each row weighs 10,500 with quantity 1,00, which lets the expected page
// totals be worked out: nine rows give 94,500 and 9,000. Changing either value means changing the
// totals in the tests too.
void Itens(Folha& e, int linha, int primeiro, int n, Colunas c) {
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, c.descricao, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, c.peso, Dir("10,500", 15));
        e.Poe(linha + i, c.quantidade, Dir("1,00", 9));
        e.Poe(linha + i, c.natureza, "CAIXA");
    }
}
// Fills the unused part of the product area. Both ends count, so 16 to 23 is eight rows, and n is
// the layout's line width: 132, 128, 125 or 130 in the tests below.
void Asteriscos(Folha& e, int de, int ate, int coluna, int n) {
    for (int l = de; l <= ate; ++l) e.Poe(l, coluna, Repete('*', n));
}

// The Quorfe certificate's block: first line on 24, the rest from 26, the date on 33.
void BlocoCertificadoQuorfe(Folha& e, const QString& peso, const QString& qtde) {
    // The totals are parameters because they differ from page to page; the remaining cells repeat
    // the same values on each page a test checks. Row 25 gets nothing here, which leaves it free
    // for "CONTINUA...".
    e.Poe(24, 20, "5001");
    e.Poe(24, 54, "1");
    e.Poe(24, 78, Dir(peso, 15));
    e.Poe(24, 95, Dir(qtde, 9));
    e.Poe(24, 111, "-12 GRAUS");
    e.Poe(26, 25, "CHAPECO - SC");
    e.Poe(26, 93, "FRIGORIFICO NEVASCO");
    e.Poe(27, 24, "NEVASCO");
    e.Poe(27, 94, "MERCADO BOM");
    e.Poe(28, 28, "ABATEDOURO NEVASCO");
    e.Poe(28, 93, "FRIGORIFICO NEVASCO");
    // The certificate joins the plate to the transport; the inedible guide's block below expects
    // the transport alone.
    e.Poe(29, 25, "RODOVIARIO - ABC1D23");
    e.Poe(29, 92, "CURITIBA - PR");
    e.Poe(30, 29, "07:30:00");
    e.Poe(30, 93, "L-55");
    e.Poe(31, 61, "03");
    e.Poe(33, 95, "10", '.');
    e.Poe(33, 105, "Abril", '.');
    e.Poe(33, 134, "26", '.');
}

// The inedible Quorfe guide's block from S (R = S + 1).
void BlocoGuiaQuorfe(Folha& e, int S, const QString& peso, const QString& qtde) {
    // With S = 25, R is 26 and the next cells start on 27, so row R itself stays empty and can
    // take "CONTINUA...". The date then falls on R + 9 = 35.
    const int R = S + 1;
    e.Poe(S, 25, "5001");
    e.Poe(S, 57, "1");
    e.Poe(S, 70, Dir(peso, 15));
    e.Poe(S, 90, Dir(qtde, 9));
    e.Poe(S, 110, "-12 GRAUS");
    e.Poe(R + 1, 32, "CHAPECO - SC");
    e.Poe(R + 1, 92, "FRIGORIFICO NEVASCO");
    e.Poe(R + 2, 30, "NEVASCO");
    e.Poe(R + 2, 97, "MERCADO BOM");
    e.Poe(R + 3, 37, "ABATEDOURO NEVASCO");
    e.Poe(R + 3, 95, "FRIGORIFICO NEVASCO");
    e.Poe(R + 4, 30, "RODOVIARIO");
    e.Poe(R + 4, 55, "FRIGORIFICO NEVASCO");
    e.Poe(R + 4, 90, "CURITIBA - PR");
    e.Poe(R + 5, 39, "07:30:00");
    e.Poe(R + 5, 92, "L-55");
    e.Poe(R + 7, 78, "03");
    e.Poe(R + 9, 50, Dir("CHAPECO - SC,", 24), '.');
    e.Poe(R + 9, 95, "10", '.');
    e.Poe(R + 9, 108, "Abril", '.');
    e.Poe(R + 9, 134, "26", '.');
}

// Adds to the shared fixture a one-call print and access to the pages of the first job.
class QuorfeZorvicPedido : public Pedidos {
  protected:
    // Runs the whole sequence for one document. The same routine name goes into both slots of
    // Configura, so it serves whether documento asks for the certificate or the guide. The memo
    // and the variant are written after Abre and before Imprime, since they are fields of the open
    // screen that the printing reads.
    void Imprime1(const char* nome, int documento, const QString& obs = QString(), int variante = 0) {
        Configura(nome, nome);
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        tela->Variante_Layout = variante;
        Imprime(documento);
    }
    // Needs at least one job in trabalhos, so the tests assert its size before they look at a
    // page.
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
};

// Ten products fill rows 14 to 23, the whole area, so the observation finds no row on page one and
// moves to page two together with a second block.
TEST_F(QuorfeZorvicPedido, QuorfeCertificateTenProductsThenTheObservationOnPageTwo) {
    Produtos(1, 10);
    Imprime1("ex_impressao_certificado_sanitario_quorfe", TF_CertificadoInspecao::kCertificadoSanitario,
             Repete('A', 200));
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    const Colunas c{5, 78, 95, 111};
    Folha p1;
    Itens(p1, 14, 1, 10, c);
    BlocoCertificadoQuorfe(p1, "105,000", "10,000");
    p1.Poe(25, 125, "CONTINUA...");
    p1.Confere(Paginas()[0]);
    Folha p2;
    // "OBS: " takes 5 of the 132 columns and leaves 127 for the text. The other 73 of the 200
    // characters go on the next row, padded with 59 asterisks to 132 again.
    p2.Poe(14, 5, "OBS: " + Repete('A', 127));
    p2.Poe(15, 5, Repete('A', 73) + Repete('*', 59));
    Asteriscos(p2, 16, 23, 5, 132);
    // Totals count the products of their own page, so a page holding just the observation shows
    // zeros instead of repeating 105,000.
    BlocoCertificadoQuorfe(p2, "0,000", "0,000");
    p2.Confere(Paginas()[1]);
    // Printing writes the document's letter and number into the lot: C for a certificate, then
    // 4711.
    EXPECT_EQ(Lotes().first(), QStringLiteral("101:C 4711"));
    Png(*tela, "TF_CertificadoInspecao_CertificadoQuorfe.png");
}

// The steps are written out instead of calling Imprime1 because the general observation has to be
// typed between opening the screen and printing.
TEST_F(QuorfeZorvicPedido, QuorfeCertificateJoinsTheThreeTextsWithABlank) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_quorfe");
    Abre();
    SoPrimeiro();
    ui::testing::UserType(*tela->edObsGeral, "GERAL");
    tela->Memo1->SetText("CORPO");
    Imprime(TF_CertificadoInspecao::kCertificadoSanitario);
    ASSERT_EQ(trabalhos.size(), 1u);
    // One blank stands between the parts and none is doubled or left at the end. The text is 16
    // characters long, so 116 asterisks complete the row.
    const QString obs = QStringLiteral("OBS: GERAL CORPO");
    Folha p;
    Itens(p, 14, 1, 1, {5, 78, 95, 111});
    p.Poe(15, 5, obs + Repete('*', 132 - int(obs.size())));
    Asteriscos(p, 16, 23, 5, 132);
    BlocoCertificadoQuorfe(p, "10,500", "1,000");
    p.Confere(Paginas()[0]);
}

// Rows 15 to 23 hold nine products, so the tenth opens page two, where rows 16 to 23 are filled
// with asterisks 128 wide.
TEST_F(QuorfeZorvicPedido, QuorfeInedibleGuideNineProductsAPageAndContinuaOnRow26) {
    Produtos(1, 10);
    Imprime1("ex_impressao_guia_transito_quorfe", TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    const Colunas c{8, 70, 90, 110};
    Folha p1;
    Itens(p1, 15, 1, 9, c);
    // Nine rows of 10,500 make 94,500. Page two starts again from zero and shows 10,500 for its
    // single product.
    BlocoGuiaQuorfe(p1, 25, "94,500", "9,000");
    p1.Poe(26, 125, "CONTINUA...");
    p1.Confere(Paginas()[0]);
    Folha p2;
    Itens(p2, 15, 10, 1, c);
    Asteriscos(p2, 16, 23, 8, 128);
    BlocoGuiaQuorfe(p2, 25, "10,500", "1,000");
    p2.Confere(Paginas()[1]);
    // The same lot entry as on a certificate, but with the letter G for a guide.
    EXPECT_EQ(Lotes().first(), QStringLiteral("101:G 4711"));
}

// Variant 1 selects this form: twelve products on rows 16 to 27, then the block from row 29.
// Thirteen products are the smallest number that forces a second page.
TEST_F(QuorfeZorvicPedido, QuorfeEdibleGuideTwelveRowsFrom16AndItsDateOnRow49) {
    Produtos(1, 13);
    Imprime1("ex_impressao_guia_transito_quorfe", TF_CertificadoInspecao::kGuiaTransito, QString(), 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    const Colunas c{8, 70, 90, 114};
    // BlocoGuiaQuorfe can't be reused here: from row 29 to 41 this form steps two rows at a time,
    // and several columns differ as well.
    auto bloco = [](Folha& e, const QString& peso, const QString& qtde) {
        e.Poe(29, 32, "5001");
        e.Poe(29, 63, "1");
        e.Poe(29, 70, Dir(peso, 15));
        e.Poe(29, 90, Dir(qtde, 9));
        e.Poe(29, 114, "-12 GRAUS");
        e.Poe(31, 27, "CHAPECO - SC");
        e.Poe(31, 98, "FRIGORIFICO NEVASCO");
        e.Poe(33, 26, "NEVASCO");
        e.Poe(33, 103, "MERCADO BOM");
        e.Poe(35, 35, "ABATEDOURO NEVASCO");
        e.Poe(35, 102, "FRIGORIFICO NEVASCO");
        e.Poe(37, 28, "RODOVIARIO - ABC1D23");
        e.Poe(37, 97, "CURITIBA - PR");
        e.Poe(39, 36, "07:30:00");
        e.Poe(39, 100, "L-55");
        e.Poe(41, 75, "03");
        e.Poe(49, 50, Dir("CHAPECO - SC,", 24), '.');
        e.Poe(49, 92, "10", '.');
        e.Poe(49, 103, "Abril", '.');
        e.Poe(49, 134, "26", '.');
    };
    Folha p1;
    Itens(p1, 16, 1, 12, c);
    bloco(p1, "126,000", "12,000");
    // Row 30 is the gap between the block's first two lines, so the mark overlaps nothing and the
    // strict comparison still holds.
    p1.Poe(30, 125, "CONTINUA...");
    p1.Confere(Paginas()[0]);
    Folha p2;
    Itens(p2, 16, 13, 1, c);
    Asteriscos(p2, 17, 27, 8, 128);
    bloco(p2, "10,500", "1,000");
    p2.Confere(Paginas()[1]);
    // The date sits as low as row 49, so both pages are also checked for text placed outside the
    // page.
    for (const textprint::Pagina& p : Paginas()) EXPECT_TRUE(p.ForaDaPagina().empty());
}

// Twelve products take rows 12 to 23 and the block begins directly on 24. With no empty row
// between them, the continuation mark has to share row 24 with the block.
TEST_F(QuorfeZorvicPedido, ZorvicGuideContinuaSharesTheBlocksFirstRow) {
    Produtos(1, 13);
    Imprime1("ex_impressao_guia_transito_zorvic_alimentos", TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    const Colunas c{13, 75, 95, 119};
    auto bloco = [](Folha& e, const QString& peso, const QString& qtde) {
        e.Poe(24, 33, "5001");
        e.Poe(24, 64, "1");
        e.Poe(24, 75, Dir(peso, 15));
        e.Poe(24, 95, Dir(qtde, 9));
        e.Poe(24, 119, "-12 GRAUS");
        e.Poe(25, 36, "CHAPECO - SC");
        e.Poe(25, 100, "FRIGORIFICO NEVASCO");
        e.Poe(26, 34, "NEVASCO");
        e.Poe(26, 104, "MERCADO BOM");
        e.Poe(27, 44, "ABATEDOURO NEVASCO");
        e.Poe(27, 102, "FRIGORIFICO NEVASCO");
        e.Poe(28, 36, "RODOVIARIO - ABC1D23");
        e.Poe(28, 97, "CURITIBA - PR");
        e.Poe(29, 45, "07:30:00");
        e.Poe(29, 101, "L-55");
        e.Poe(30, 87, "03");
        e.Poe(33, 38, Dir("CHAPECO - SC,", 24), '.');
        e.Poe(33, 84, "10", '.');
        e.Poe(33, 95, "Abril", '.');
        e.Poe(33, 132, "26", '.');
    };
    Folha p1;
    Itens(p1, 12, 1, 12, c);
    bloco(p1, "126,000", "12,000");
    // "-12 GRAUS" covers columns 119 to 127 and the mark starts at 125, so three cells are written
    // twice. That is why this page is compared with the extra true argument and page two without
    // it.
    p1.Poe(24, 125, "CONTINUA...");
    // "CONTINUA..." over the temperature's last letters, as the form has it.
    p1.Confere(Paginas()[0], true);
    Folha p2;
    Itens(p2, 12, 13, 1, c);
    Asteriscos(p2, 13, 23, 13, 125);
    bloco(p2, "10,500", "1,000");
    p2.Confere(Paginas()[1]);
}

// Types a consignee longer than its cell and checks the cut both on paper and in the screen's own
// field.
TEST_F(QuorfeZorvicPedido, ZorvicCertificateCutsAFortyCharacterConsigneeTo34) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_zorvic_alimentos");
    Abre();
    SoPrimeiro();
    const QString consignatario = QStringLiteral("SUPERMERCADOS REUNIDOS DO OESTE LTDA EPP");  // 40
    // Guards the test data: with a name of 34 characters or fewer, left(34) would change nothing
    // and the test would pass without any cut.
    ASSERT_EQ(consignatario.size(), 40);
    ui::testing::UserType(*tela->edit_consignatario, consignatario);
    Imprime(TF_CertificadoInspecao::kCertificadoSanitario);
    ASSERT_EQ(trabalhos.size(), 1u);
    Folha p;
    Itens(p, 12, 1, 1, {7, 75, 95, 120});
    Asteriscos(p, 13, 22, 7, 130);
    p.Poe(24, 25, "5001");
    p.Poe(24, 55, "1");
    p.Poe(24, 75, Dir("10,500", 15));
    p.Poe(24, 95, Dir("1,000", 9));
    p.Poe(24, 120, "-12 GRAUS");
    p.Poe(26, 25, "CHAPECO - SC");
    p.Poe(26, 87, "FRIGORIFICO NEVASCO");
    p.Poe(27, 23, "NEVASCO");
    // The cut is by character count, not at a word, so the line ends in "OESTE LT".
    p.Poe(27, 89, consignatario.left(34));
    p.Poe(28, 32, "ABATEDOURO NEVASCO");
    p.Poe(28, 88, "FRIGORIFICO NEVASCO");
    p.Poe(29, 25, "RODOVIARIO - ABC1D23");
    p.Poe(29, 84, "CURITIBA - PR");
    p.Poe(30, 32, "07:30:00");
    p.Poe(30, 87, "L-55");
    p.Poe(31, 64, "03");
    p.Poe(34, 87, "10", '.');
    p.Poe(34, 95, "Abril", '.');
    p.Poe(34, 132, "26", '.');
    p.Confere(Paginas()[0]);
    // The shortened name is also what the screen keeps after printing, not just what reaches the
    // page.
    EXPECT_EQ(tela->Consignatario_Inicial, consignatario.left(34));
}

// Each case types something different and checks just the cells it should change. The full page is
// already compared in the tests above.
TEST_F(QuorfeZorvicPedido, QuorfeCertificateBlockFollowsTheTypedData) {
    // digita fills the open screen before printing; celulas lists the places to look at
    // afterwards, where an empty text means that nothing may be printed there.
    struct Caso {
        const char* nome;
        std::function<void(TF_CertificadoInspecao&)> digita;
        std::vector<std::pair<std::pair<int, int>, QString>> celulas;  // (row, column) -> text, "" none
    };
    const std::vector<Caso> casos = {
        {"no seal time, no copies",
         [](TF_CertificadoInspecao& t) {
             // Midnight stands for "no time given", so the cell stays empty instead of showing
             // 00:00:00; zero copies likewise leaves its cell empty.
             t.edHoraLacre->SetTime(QTime(0, 0));
             t.edVias->SetValue(0);
         },
         {{{30, 29}, ""}, {{31, 61}, ""}}},
        {"transfer split",
         [](TF_CertificadoInspecao& t) {
             // With this box checked, the five transfer fields replace the usual boarding point,
             // sender, brand, establishment and shipper in the block.
             t.CheckBox2->SetChecked(true);
             ui::testing::UserType(*t.edtPontoEmbarque, "PORTO SECO");
             ui::testing::UserType(*t.edtRemetente, "REMETENTE TRANSF");
             ui::testing::UserType(*t.edtMarca, "MARCA TRANSF");
             ui::testing::UserType(*t.edtEstabelecimentoOrigem, "ENTREPOSTO");
             ui::testing::UserType(*t.edtEmbarcador, "EMBARCADOR TRANSF");
         },
         {{{26, 25}, "PORTO SECO"},
          {{26, 93}, "REMETENTE TRANSF"},
          {{27, 24}, "MARCA TRANSF"},
          {{28, 28}, "ENTREPOSTO"},
          {{28, 93}, "EMBARCADOR TRANSF"}}},
        {"typed sender, shipper, notes, destination and date",
         [](TF_CertificadoInspecao& t) {
             ui::testing::UserType(*t.edit_remetente, "OUTRO REMETENTE");
             ui::testing::UserType(*t.edit_embarcador, "OUTRO EMBARCADOR");
             ui::testing::UserType(*t.edit_notas, "5001/5002");
             ui::testing::UserType(*t.edit_destino, "PORTO ALEGRE - RS");
             // A typed issue date wins over the current one. The day keeps its leading zero, the
             // month its accent, and the year is cut to two digits.
             t.edit_data_emissao->SetDate(QDate(2026, 3, 2));
         },
         {{{26, 93}, "OUTRO REMETENTE"},
          {{28, 93}, "OUTRO EMBARCADOR"},
          {{24, 20}, "5001/5002"},
          {{29, 92}, "PORTO ALEGRE - RS"},
          {{33, 95}, "02"},
          {{33, 105}, "Março"},
          {{33, 134}, "26"}}},
    };
    // The products are created once for all cases, since printing leaves them in place; only the
    // screen is rebuilt in each round.
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura("ex_impressao_certificado_sanitario_quorfe");
        Abre();
        SoPrimeiro();
        c.digita(*tela);
        Imprime(TF_CertificadoInspecao::kCertificadoSanitario);
        ASSERT_EQ(trabalhos.size(), 1u);
        for (const auto& [onde, texto] : c.celulas) {
            // Starts empty, and QString treats null and empty as equal, so a cell that was never
            // printed matches the "" of the table. If a place were written twice, the later text
            // would count.
            QString achado;
            for (const textprint::Pagina::Chamada& ch : Paginas()[0].chamadas)
                if (ch.linha == onde.first && ch.coluna == onde.second) achado = ch.texto;
            EXPECT_EQ(achado, texto) << onde.first << "," << onde.second;
        }
        // Drops the screen so that nothing typed in this case carries over; the next round's Abre
        // brings up a new one.
        tela.reset();
    }
}

// Both certificates check for products before printing. The clerk gets one error message, no job
// is produced and the lot stays unmarked.
TEST_F(QuorfeZorvicPedido, CertificatesWithoutProductsTellTheClerkAndPrintAndWriteNothing) {
    for (const char* nome :
         {"ex_impressao_certificado_sanitario_quorfe", "ex_impressao_certificado_sanitario_zorvic_alimentos"}) {
        SCOPED_TRACE(nome);
        // The items go but one lot is put back, so there is something that a wrong run could mark.
        // The commit makes this state visible before the screen opens.
        Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Lote(1, 101, 101, "1234");
        conexao->commit();
        // The answer must be prepared before printing, because the message appears while Imprime
        // is running.
        dialogs.Answer(ui::mrOk);
        Imprime1(nome, TF_CertificadoInspecao::kCertificadoSanitario);
        EXPECT_TRUE(trabalhos.empty());
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não há produtos para imprimir!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // Nothing after the colon means that neither letter nor number was written.
        EXPECT_EQ(Lotes(), QStringList({"101: "}));
        tela.reset();
    }
}

}  // namespace
}  // namespace pedido
