// The core's routines the integrations and the print layouts stand on, as they rely on them.

#include <gtest/gtest.h>

#include "core/U_Arquivos.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"

namespace {

struct CasoAlinha {
    const char* texto;
    int largura;
    const char* direita;
    const char* esquerda;
};

class Alinhamento : public ::testing::TestWithParam<CasoAlinha> {};

TEST_P(Alinhamento, PadsByTheUntrimmedLengthAndNeverCuts) {
    const CasoAlinha& c = GetParam();
    EXPECT_EQ(AlinhaDireita(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.direita));
    EXPECT_EQ(AlinhaEsquerda(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.esquerda));
}

INSTANTIATE_TEST_SUITE_P(Tabela, Alinhamento,
                         ::testing::Values(CasoAlinha{"12,50", 8, "   12,50", "12,50   "},
                                           CasoAlinha{" 12,50 ", 8, " 12,50", "12,50 "},
                                           CasoAlinha{"ABCDEFGHIJ", 4, "ABCDEFGHIJ", "ABCDEFGHIJ"},
                                           CasoAlinha{"  ABCD  ", 8, "ABCD", "ABCD"},
                                           CasoAlinha{"", 3, "   ", "   "}));

TEST(ServicosNucleo, CleaningFormattingAndLines) {
    EXPECT_EQ(LimpaCaracteresEspeciais(QString()), QStringLiteral(" "));
    EXPECT_EQ(LimpaCaracteresEspeciais(QStringLiteral("Açúcar \"Pão\" d'água")), QStringLiteral("Acucar  Pao  d agua"));
    QString cnpj = QStringLiteral("11.222.333/0001-81");
    EXPECT_EQ(FormataCNPJ(cnpj), QStringLiteral("11.222.333/0001-81"));
    QString curto = QStringLiteral("1222333000181");
    EXPECT_EQ(FormataCNPJ(curto), QStringLiteral("01.222.333/0001-81"));
    QString cpf = QStringLiteral("123456789-09");
    EXPECT_EQ(FormataCPF(cpf), QStringLiteral("123.456.789-09"));
    QString semDigitos = QStringLiteral("sem numero");
    EXPECT_ANY_THROW(FormataCNPJ(semDigitos));
}

class SequenciaNucleo : public SessaoTeste {};

TEST_F(SequenciaNucleo, AMissingSequenceIsNamedInTheMessage) {
    EXPECT_GT(ProximoSequencial(QStringLiteral(" VELDA_MAT.SQ_INTEGRACAO_LOG ")), 0);
    try {
        ProximoSequencial(QStringLiteral(" VELDA_MAT.SQ_NAO_HA "));
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Sequence VELDA_MAT.SQ_NAO_HA não existe!"));
    }
}

}  // namespace
