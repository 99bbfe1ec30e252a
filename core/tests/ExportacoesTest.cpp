// Print routines found by their configured name, in the table of their own argument shape.

#include <gtest/gtest.h>

#include <ostream>

#include "core/U_Exportacoes.h"
#include "platform/ui/Testing.h"

namespace {

TF_Nota_Faturada** recebida = nullptr;
int chamadas = 0;

void ImprimeNotaTeste(TF_Nota_Faturada** nota) {
    ++chamadas;
    recebida = nota;
}
void ImprimeNotaLonga(TF_Nota_Faturada**) {
    throw rtl::Exception("A nota possui mais itens que o permitido!");
}
void ImprimeAvulsaTeste(ui::Component*, textprint::TRDprint*) {}
TF_eDoc** telaEDoc = nullptr;
void ImprimeDuplicataEDocTeste(TF_eDoc** tela) {
    telaEDoc = tela;
}

}  // namespace

// Test-only layouts, exported and listed as a layout of the library is.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_teste, ImprimeNotaTeste)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaLonga, ImprimeNotaLonga)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_teste, ImprimeAvulsaTeste)
EXPORTA_IMPRESSAO_DUPLICATA_EDOC(ex_edoc_impressao_duplicata_teste, ImprimeDuplicataEDocTeste)

namespace {

struct CasoNome {
    const char* caso;
    QString nome;
    bool encontra;
};
void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.caso;
}

class LookUp : public ::testing::TestWithParam<CasoNome> {};

TEST_P(LookUp, FindsOnlyTheTrimmedExactNameOfTheCallersShape) {
    const CasoNome& c = GetParam();
    if (c.encontra) {
        EXPECT_EQ(BuscaImpressao<TImpressaoNotaFaturada>(c.nome), &ex_impressao_nota_saida_teste);
        return;
    }
    try {
        BuscaImpressao<TImpressaoNotaFaturada>(c.nome);
        ADD_FAILURE() << "found";
    } catch (const ErroCarregandoDll& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("erro tratado"));
    }
}

INSTANTIATE_TEST_SUITE_P(Exportacoes, LookUp,
                         ::testing::Values(CasoNome{"Exact", "ex_impressao_nota_saida_teste", true},
                                           CasoNome{"Trimmed", "  ex_impressao_nota_saida_teste \t", true},
                                           CasoNome{"Empty", "", false}, CasoNome{"Blank", "   ", false},
                                           CasoNome{"OtherCase", "EX_IMPRESSAO_NOTA_SAIDA_TESTE", false},
                                           CasoNome{"Typo", "ex_impressao_nota_saida_tetse", false},
                                           CasoNome{"InnerSpace", "ex_impressao_nota_saida _teste", false},
                                           CasoNome{"OtherShape", "ex_impressao_nota_avulsa_teste", false},
                                           CasoNome{"HandOver", "DBSync", false},
                                           CasoNome{"Release", "LibExit", false},
                                           CasoNome{"Screen", "executa_faturamento", false}),
                         [](const auto& info) { return std::string(info.param.caso); });

TEST(Exportacoes, EachShapeHasItsOwnTable) {
    EXPECT_EQ(TabelaExportacoes<TImpressaoNotaAvulsa>::Instancia().Nomes(),
              QStringList{"ex_impressao_nota_avulsa_teste"});
    EXPECT_EQ(TabelaExportacoes<TImpressaoNotaFaturada>::Instancia().Nomes(),
              (QStringList{"ex_ImpressaoNotaSaidaLonga", "ex_impressao_nota_saida_teste"}));
    EXPECT_TRUE(TabelaExportacoes<TImpressaoBoleto>::Instancia().Nomes().isEmpty());
    EXPECT_EQ(TabelaExportacoes<TImpressaoDuplicataEDoc>::Instancia().Nomes(),
              QStringList{"ex_edoc_impressao_duplicata_teste"});
}

// The e-Doc manager's bill layouts receive the address of the caller's variable holding the screen.
TEST(Exportacoes, TheEDocBillShapeHandsOverTheScreen) {
    TF_eDoc* tela = reinterpret_cast<TF_eDoc*>(0x1);
    BuscaImpressao<TImpressaoDuplicataEDoc>("ex_edoc_impressao_duplicata_teste")(&tela);
    EXPECT_EQ(telaEDoc, &tela);
    EXPECT_THROW(BuscaImpressao<TImpressaoDuplicataEDoc>("ex_impressao_nota_saida_teste"), ErroCarregandoDll);
}

class ConfiguredPrint : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        chamadas = 0;
        recebida = nullptr;
    }
    TF_Nota_Faturada* F_Nota_Faturada = nullptr;
};

TEST_F(ConfiguredPrint, CallsTheRoutineWithTheCallersVariable) {
    EXPECT_TRUE(ImprimeConfigurada<TImpressaoNotaFaturada>(
        " ex_impressao_nota_saida_teste ", "Não foi possível executar a impressão da(s) nota(s)!",
        &F_Nota_Faturada));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(recebida, &F_Nota_Faturada);
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(ConfiguredPrint, EmptyOrUnknownNameShowsTheCallersMessageAndPrintsNothing) {
    for (const QString& nome : {QString(), QStringLiteral("ex_impressao_duplicata_inexistente")}) {
        SCOPED_TRACE(nome.toStdString());
        dialogs.ClearCalls();
        EXPECT_FALSE(ImprimeConfigurada<TImpressaoNotaFaturada>(
            nome, "Não foi possível executar a impressão da(s) duplicata(s)!", &F_Nota_Faturada));
        EXPECT_EQ(chamadas, 0);
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        const ui::DialogCall& aviso = dialogs.Calls().front();
        EXPECT_EQ(aviso.text, QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"));
        EXPECT_EQ(aviso.type, ui::mtError);
        EXPECT_EQ(aviso.buttons, ui::MsgDlgButtons{ui::mbOK});
    }
}

TEST_F(ConfiguredPrint, TheLayoutsOwnFailurePassesOnUnchanged) {
    try {
        ImprimeConfigurada<TImpressaoNotaFaturada>("ex_ImpressaoNotaSaidaLonga",
                                                   "Não foi possível executar a impressão da(s) nota(s)!",
                                                   &F_Nota_Faturada);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A nota possui mais itens que o permitido!"));
    }
    EXPECT_TRUE(dialogs.Calls().empty());
}

}  // namespace
