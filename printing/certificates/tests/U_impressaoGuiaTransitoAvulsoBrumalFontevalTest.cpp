// The BrumalFonteval transit guide: the trailing-observation frame with its own block.

#include "printing/certificates/tests/RodapeTeste.h"

namespace {

using namespace rodape;

class GuiaBrumalFonteval : public Rodape {
  protected:
    // The calls expected from the closing block. Weight and quantity are parameters because they
    // differ from page to page; the other cells must repeat unchanged on both pages of the long
    // guide.
    static std::vector<Celula> Bloco(const QString& peso, const QString& quantidade) {
        return {{24, 20, "7001"},
                {24, 50, "1"},
                {24, 68, Dir(peso, 15)},
                {24, 91, Dir(quantidade, 10)},
                {24, 107, "0 GRAUS"},
                {26, 21, "CHAPECO - SC"},
                {26, 84, "FRIGORIFICO ALFA"},
                {28, 84, "FRIGORIFICO ALFA"},
                {28, 22, "ABATEDOURO- S.I.F 9999"},
                {27, 20, "BRUMAL"},
                {27, 85, "MERCADO BOM"},
                {29, 21, "CAMINHAO"},
                {29, 82, "CURITIBA - PR"},
                {30, 31, "07:30:00"},
                {30, 82, "L-55"},
                {31, 55, "03"},
                {34, 20, Dir("CHAPECO", 24) + ",", '.'},
                {34, 70, "10", '.'},
                {34, 90, "Abril", '.'},
                {34, 115, "26", '.'}};
    }
};

TEST_F(GuiaBrumalFonteval, ElevenProductsAndTwoHundredCharacters) {
    Configura("", "ex_impressao_guia_transito_brumal_fonteval");
    Produtos(11);
    Digitado d;
    // The letter changes at character 126, exactly where the row must break, so a break one place
    // off would show up as a mixed row.
    d.memo = Rep(126, 'A') + Rep(74, 'B');
    Imprime(kGuia, d, "guia_brumal_fonteval.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 48);
    EXPECT_EQ(t.formato.colunas, 136);
    // Both pages are indexed below, so a wrong count has to stop the test.
    ASSERT_EQ(t.paginas.size(), 2u);
    PaginaEsperada p1;
    ProdutosEm(p1, 11, 1, 11, 2, 68, 92, 108);
    p1.Poe({22, 3, Rep(70), '.'});
    // Eleven products of 10,500 and 1,00 add up to these totals; the second page carries no
    // product and so expects zeros.
    p1.Poe(Bloco("115,500", "11,00"));
    p1.Poe({21, 120, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    p2.Poe({11, 10, Rep(126, 'A')});
    p2.Poe({12, 10, Rep(74, 'B')});
    p2.Poe(Bloco("0,000", "0,00"));
    p2.Confere(t.paginas[1]);
}

// The company's own data: the plate with its mode; on row 28 the origin prints whole.
TEST_F(GuiaBrumalFonteval, CompanyDataGiveWayToTheOrigin) {
    Configura("", "ex_impressao_guia_transito_brumal_fonteval");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
    conexao->commit();
    Produtos(2);
    Digitado d;
    d.placa = "ABC1234";
    Imprime(kGuia, d);
    const textprint::Pagina& p = Pagina();
    // With the company's data on, the transport mode and typed plate take the place that holds
    // CAMINHAO in Bloco.
    EXPECT_EQ(textprint::Translitera(p.TextoEm(29, 21)).toStdString(), "Rodoviario - ABC1234");
    EXPECT_EQ(p.TextoEm(28, 22).toStdString(), "ABATEDOURO- S.I.F 9999");
    // The origin and the plate line are longer texts here, so the page is also checked for calls
    // running into one another.
    EXPECT_EQ(textprint::ChamadasSobrepostas(p), QStringList());
}

}  // namespace
