// The ZorvicAlimentos sanitary certificate: a whole page with a long consignee.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

class CertificadoZorvicAlimentos : public Compactos {};

TEST_F(CertificadoZorvicAlimentos, ZorvicAlimentosCertificateWithALongConsignee) {
    Configura("ex_impressao_certificado_sanitario_zorvic_alimentos", "");
    // At 40 characters the name is longer than its cell allows: the page shows the first 34, up to
    // "OESTE CA".
    Sql("UPDATE VELDA_FIN.CLIENTE SET RAZAO_SOCIAL = 'SUPERMERCADOS REUNIDOS DO OESTE CATARINA'");  // 40
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = 'BOI GORDO'");
    conexao->commit();
    Produtos(3);
    Imprime(kCertificado, {}, "certificado-zorvic-parametros.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 48);
    EXPECT_EQ(t.formato.colunas, 136);
    ASSERT_EQ(t.paginas.size(), 1u);
    PaginaEsperada e;
    ProdutosEm(e, 12, 1, 3, 7, 75, 95, 120);
    // Three products take rows 12 to 14, and the fill covers the rest down to 22. From column 7,
    // 130 asterisks end at column 136, the last of the form.
    Asteriscos(e, 15, 22, 7, 130);
    e.Poe({{24, 25, "7001"},
           {24, 55, "1"},
           {24, 75, Dir("31,500", 15)},
           {24, 95, Dir("3,000", 9)},
           {24, 120, "0 GRAUS"},
           {26, 25, "CHAPECO - SC"},
           {26, 87, "FRIGORIFICO ALFA"},
           {27, 23, "BOI GORDO"},
           {27, 89, "SUPERMERCADOS REUNIDOS DO OESTE CA"},
           {28, 32, "ABATEDOURO- S.I.F 9999"},
           {28, 88, "FRIGORIFICO ALFA"},
           {29, 25, "CAMINHAO"},
           {29, 84, "CURITIBA - PR"},
           {30, 32, "07:30:00"},
           {30, 87, "L-55"},
           {31, 64, "03"},
           {34, 87, "10", '.'},
           {34, 95, "Abril", '.'},
           {34, 132, "26", '.'}});
    e.Confere(t.paginas[0]);
    // The cut is in the field kept by the screen too, not only on paper, so whatever reads
    // `Consignatario_Ini` afterwards gets the 34 characters.
    EXPECT_EQ(tela->Consignatario_Ini, "SUPERMERCADOS REUNIDOS DO OESTE CA");
}

}  // namespace
