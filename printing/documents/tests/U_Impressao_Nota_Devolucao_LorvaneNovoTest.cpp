// Lorvane's newer form: the Lorvane note with the IPI rate and value in the item row.

#include <gtest/gtest.h>

#include "printing/documents/returns/U_Impressao_Nota_Devolucao_LorvaneNovo.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

class LorvaneNovo : public DevolucaoTeste {};

TEST_F(LorvaneNovo, TheItemRowCarriesTheIpiAfterTheRate) {
    Devolucao(7001);
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA");
    Item(7001, 1, 390, 2.5, 10);
    Produto(391, 124, "MIUDOS", 2);
    Item(7001, 2, 391, 1, 10);
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 5, VALOR_IPI = 1234.5 WHERE "
        "SEQUENCIAL_PRODUTO = 390");
    ItensDeDez(7001, 20);  // 22 items: a second sheet
    DevolucaoTeste::Imprime(ImprimeNotaDevolucaoLorvaneNovo, {7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    NadaForaDaPagina(trabalhos[0]);
    ConfereCelulas(Folha(0), {{3, 130, "1234"},
                              {11, 24, "1001- FRIGORIFICO BOA CARNE LTDA"},
                              {19, 28, "123"},
                              {19, 33, "COSTELA BOVINA CONGELADA"},
                              {19, 80, "000"},
                              {19, 93, "2,500"},
                              {19, 101, "10,00"},
                              {19, 117, "25,00"},
                              {19, 123, "12%"},
                              // The rate's "%" gives way to the value printed after it, one blank first.
                              {19, 128, "5%"},
                              {19, 130, "1.234,50"},
                              // Null rates through "##%", a null value as 0: the IPI rate's "%" in column 129
                              // is under the value's field and gives way to it.
                              {20, 80, "051"},
                              {20, 125, "%"},
                              {20, 129, ""},
                              {20, 134, "0,00"},
                              {21, 33, "ICMS DIFERIDO CONFORME ART. 107 DO RICMS"},
                              {38, 32, "A TRANSPORTAR....    195,00"},
                              {50, 64, "DIVERSAS"},
                              {64, 124, "1234"}});
    ConfereCelulas(Folha(1), {{19, 32, "DE TRANSPORTE .....  195,00"},
                              {41, 120, "210,00"},
                              {53, 78, "CODIGO DO POSTO FISCAL: 521-6"}});
    EXPECT_EQ(Estado(7001), "I/1234");
}

}  // namespace
