#include "core/U_CamposBoleto.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(CamposBoleto, SlipMapShapeAndEnds) {
    const TListaCampos& lista = ListaCamposBoleto();
    ASSERT_EQ(lista.Count(), 59);
    EXPECT_EQ(lista.Names(0), "LOCAL_PAGAMENTO");
    EXPECT_EQ(lista.Objects(0)->NomeColunaDataSet(), "LOCAL_PAGAMENTO");
    EXPECT_EQ(lista.Objects(0)->NomeColunaAPI(), "TituloLocalPagamento");
    EXPECT_EQ(lista.Names(58), "hibrido");
    EXPECT_EQ(lista.Objects(58)->TipoDoCampoJSON(), tpBoolean);

    int semColuna = 0;
    QSet<QString> chaves;
    for (int i = 0; i < lista.Count(); ++i) {
        const TDeDadosParaJSON* campo = lista.Objects(i);
        // The lookup name is the column, empty where no column feeds the key.
        EXPECT_EQ(lista.Names(i), campo->NomeColunaDataSet()) << i;
        EXPECT_FALSE(campo->NomeColunaAPI().isEmpty()) << i;
        chaves.insert(campo->NomeColunaAPI());
        if (campo->NomeColunaDataSet().isEmpty()) ++semColuna;
        const bool valor = campo->NomeColunaDataSet() == "VALOR";
        EXPECT_EQ(campo->TipoDoCampoJSON() == tpMoney, valor) << "only VALOR is money: " << i;
    }
    EXPECT_EQ(semColuna, 26);
    EXPECT_EQ(chaves.size(), 59) << "every JSON key once";
}

TEST(CamposBoleto, LookupsByColumn) {
    struct Case {
        const char* name;
        const char* key;
        TJSONTipoCampo type;
    } cases[] = {
        {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
        {"codigo_protesto", "titulocodprotesto", tpString},
        {"VALOR", "TituloValor", tpMoney},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
        {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    };
    for (const auto& c : cases) {
        const TDeDadosParaJSON* campo = ListaCamposBoleto().Campo(c.name);
        ASSERT_NE(campo, nullptr) << c.name;
        EXPECT_EQ(campo->NomeColunaAPI(), c.key);
        EXPECT_EQ(campo->TipoDoCampoJSON(), c.type);
    }
    EXPECT_EQ(ListaCamposBoleto().Campo("NAO_EXISTE"), nullptr);
    // Position 26 is the first entry without a column.
    EXPECT_EQ(ListaCamposBoleto().IndexOf(""), 25);
    EXPECT_EQ(ListaCamposBoleto().Objects(25)->NomeColunaAPI(), "TituloCodDesconto");
}

TEST(CamposBoleto, PrintRequestMap) {
    ASSERT_EQ(ListaCamposTipoImpressao().Count(), 1);
    const TDeDadosParaJSON* campo = ListaCamposTipoImpressao().Campo("TIPO_IMPRESSAO_PLUGBOLETO");
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->NomeColunaAPI(), "TipoImpressao");
    EXPECT_EQ(campo->TipoDoCampoJSON(), tpInteger);
}

TEST(CamposBoleto, RegistrationMapsAreKeyedByJsonKeyWithTypeOnly) {
    struct Case {
        const char* map;
        const TListaCampos& lista;
        int count;
        const char* first;
        const char* last;
        QSet<QString> booleans;
        QSet<QString> integers;
    } cases[] = {
        {"Cedente", ListaCamposCedente(), 11, "CedenteRazaoSocial", "CedenteEmail", {}, {}},
        {"Conta", ListaCamposConta(), 10, "ContaCodigoBanco", "ContaImpressaoAtualizada",
         {"ContaValidacaoAtiva", "ContaImpressaoAtualizada"}, {}},
        {"Convenio", ListaCamposConvenio(), 15, "ConvenioNumero", "ConvenioNossoNumeroBanco",
         {"ConvenioReiniciarDiariamente", "ConvenioUtilizaVan", "ConvenioNossoNumeroBanco"},
         {"Conta", "ConvenioDensidaDeRemessa"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.lista.Count(), c.count) << c.map;
        EXPECT_EQ(c.lista.Names(0), c.first) << c.map;
        EXPECT_EQ(c.lista.Names(c.count - 1), c.last) << c.map;
        for (int i = 0; i < c.lista.Count(); ++i) {
            const QString& nome = c.lista.Names(i);
            const TDeDadosParaJSON* campo = c.lista.Objects(i);
            EXPECT_TRUE(campo->NomeColunaDataSet().isEmpty()) << nome.toStdString();
            EXPECT_TRUE(campo->NomeColunaAPI().isEmpty()) << nome.toStdString();
            const TJSONTipoCampo esperado =
                c.booleans.contains(nome) ? tpBoolean : c.integers.contains(nome) ? tpInteger : tpString;
            EXPECT_EQ(campo->TipoDoCampoJSON(), esperado) << nome.toStdString();
        }
    }
}
