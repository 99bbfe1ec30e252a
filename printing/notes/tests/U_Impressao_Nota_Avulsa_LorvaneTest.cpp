// The Lorvane plant's stand-alone forms (Lorvane, LorvaneNovo) cell by cell: the number drawn and
// recorded in one transaction before the note is composed, the rural property of the stand-alone screen,
// 14 body lines a sheet carried over, ICMS-group observations among the items.

#include <iostream>

#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaLorvaneNovo.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Lorvane.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_lorvane, ImprimeNotaAvulsaLorvane)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaAvulsaLorvaneNovo, ImprimeNotaAvulsaLorvaneNovo)

namespace {

class LorvaneAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        qputenv("CORVANA_LORVANE_CODIGOPOSTOFISCAL", "521-6");
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
        Sql("UPDATE VELDA_FIN.CLIENTE SET ENDERECO = 'RUA DO GADO', NUMERO = '45', BAIRRO = 'VILA RURAL', "
            "CIDADE = 'DOURADOS', CEP = '79800000', INSCRICAO_ESTADUAL = '283456789', FONE = '6734210000' "
            "WHERE CODIGO_CLIENTE = 1001");
        Nota(601, 555, "N");
        conexao->commit();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << dialogs.Texts().join(QStringLiteral(" | ")).toStdString() << std::endl;
        qunsetenv("CORVANA_LORVANE_CODIGOPOSTOFISCAL");
        NotaAvulsaImpressaoTeste::TearDown();
    }
    void TituloEm(int chave, int nota, const QString& numero, const QString& vencimento, double valor) {
        Titulo(chave, nota, numero, valor);
        Sql(QStringLiteral(
                "UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('%1', 'DD/MM/YYYY') "
                "WHERE SEQUENCIAL_TITULO_RECEBER = %2")
                .arg(vencimento)
                .arg(chave));
    }
    // Products of the ICMS group 1, whose observation applies to a client of MS.
    void Observacao(int grupo, const QString& texto) {
        Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_REGIAO_UF = '5' WHERE UF = 'MS'");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) SELECT 'MS', 'MATO GROSSO DO SUL', "
            "'5' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.ESTADO WHERE UF = 'MS')");
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (%1, 'G%1')")
                .arg(grupo));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, "
                           "CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (%1, '5', 10, '000', '%2')")
                .arg(grupo)
                .arg(texto));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SEQUENCIAL_GRUPO_ICMS) "
                "VALUES (%1, %1, %1)")
                .arg(grupo));
    }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    // The rows of a sheet where an item's description (column 33) or an observation (column 24, comp17)
    // stands.
    std::vector<int> LinhasDoCorpo(const textprint::Pagina& p) {
        std::vector<int> l;
        for (const auto& c : p.chamadas)
            if (c.linha < 35 && (c.coluna == 33 || (c.coluna == 24 && c.formatada))) l.push_back(c.linha);
        return l;
    }
    QString Uf(int nota) {
        return Texto(
            QStringLiteral("SELECT UF FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(nota));
    }
};

TEST_F(LorvaneAvulsa, ANumberPastAMillionIsDrawnRecordedAtOnceAndPrintedOnItsSixDigits) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA NA FAZENDA', FRETE = 15, VALOR_IPI = "
        "2, "
        "PESO_BRUTO = 2.5, PESO_LIQUIDO = 2, QUANTIDADE_VOLUMES = 3, ESPECIE_VOLUMES = 'CX', "
        "SEQUENCIAL_TRANSPORTADORA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 601");
    Itens(601, 1);
    TituloEm(9601, 601, "555-1", "15/03/2024", 1234.5);
    Imprime("ex_impressao_nota_avulsa_lorvane", {601});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 68);
    EXPECT_GE(trabalhos[0].formato.colunas, 137);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S17cpp);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Oito);
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{3, 130, "000001"},
                           {3, 104, "X"},
                           {8, 24, "VENDA DE PRODUCAO DO ESTA"},
                           {8, 50, "5101"},
                           {11, 24, "1001- MERCADO BOM LTDA"},
                           {11, 101, "11222333000181"},
                           {11, 126, "02/03/2026"},
                           {13, 24, "RUA DO GADO 45"},
                           {13, 81, "VILA RURAL"},
                           {13, 109, "79800000"},
                           {13, 126, "02/03/2026"},
                           {15, 24, "DOURADOS"},
                           {15, 75, "6734210000"},
                           {15, 92, "MS"},
                           {15, 102, "283456789"},
                           {16, 45, "Titulo : 1000001-1  VENC : 15/03/2024 Valor : 1234,5"},
                           {19, 24, "      1"},
                           {19, 33, "PRODUTO 1"},
                           {19, 89, "000"},
                           {19, 93, "KG"},
                           {19, 95, "      1,00"},
                           {19, 105, "        1,00"},
                           {19, 120, "       1,00"},
                           {19, 133, "  12%"},
                           {35, 33, "ENTREGA NA FAZENDA"},
                           {41, 24, "           0,00"},
                           {43, 24, "          15,00"},
                           {43, 52, "0,00"},
                           {43, 94, "        2,00"},
                           {43, 105, "               100,00"},
                           {46, 24, "TRANSPORTES DO GRUPO"},
                           {46, 91, "1"},
                           {46, 114, "99888777000166"},
                           {50, 30, "3"},
                           {50, 46, "CX"},
                           {50, 64, "DIVERSAS"},
                           {50, 102, "    2,500"},
                           {50, 119, "    2,000"},
                           {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
                           {64, 124, "000001"}});
    // 1000000 reads 000000 in the box: the next number is taken, and all of it is committed.
    EXPECT_EQ(Estado(601), "I/1000001/1");
    EXPECT_EQ(Uf(601), "MS");
    EXPECT_EQ(NumeroTitulo(9601), "1000001-1");
    EXPECT_EQ(Sequencia(), 1000001);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(LorvaneAvulsa, AFailingBlockRollsBackLockNumberAndBlock) {
    Itens(601, 1);
    Titulo(9601, 601, "555-1", 100);
    conexao->commit();
    const hostdb::Routine original = *hostdb::RoutineRegistry::instance().find("VELDA.POS");
    struct Volta {
        hostdb::Routine r;
        ~Volta() { hostdb::RoutineRegistry::instance().add(r); }
    } volta{original};
    hostdb::Routine falha = original;
    falha.body = [](hostdb::Connection&, hostdb::RoutineArgs&) -> QVariant {
        hostdb::RaiseApplicationError(-20001, "POS");
    };
    hostdb::RoutineRegistry::instance().add(falha);
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_lorvane", {601}), std::exception);
    EXPECT_TRUE(trabalhos.empty() || trabalhos[0].paginas.empty());
    EXPECT_EQ(Estado(601), "N/555/1");
    EXPECT_EQ(NumeroTitulo(9601), "555-1");
    EXPECT_EQ(Sequencia(), 100);
    EXPECT_TRUE(Uf(601).isEmpty());
    // The lock went with the transaction: another session takes it at once.
    auto outra = conexao->openSecond();
    EXPECT_NO_THROW(outra->execute("LOCK TABLE VELDA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT"));
    outra->rollback();
}

TEST_F(LorvaneAvulsa, ACompanyWithoutASequenceIsRefusedWithTheNoteBeforeItPrinted) {
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (3, 'LORVANE', "
        "'FRIG')");
    Itens(601, 1);
    Nota(602, 556, "N", "02/03/2026", "CODIGO_EMPRESA = 3");
    Itens(602, 1);
    EXPECT_THROW(
        try {
            Imprime("ex_impressao_nota_avulsa_lorvane", {601, 602});
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Não existe sequência de nota fiscal para a empresa 3.");
            throw;
        },
        rtl::Exception);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(3, 130), "101");
    EXPECT_EQ(Estado(601), "I/101/1");
    EXPECT_EQ(Estado(602), "N/556/1");
}

TEST_F(LorvaneAvulsa, FifteenItemsCarryTheFifteenthToASecondSheet) {
    Itens(601, 15);
    Imprime("ex_impressao_nota_avulsa_lorvane", {601});
    ASSERT_EQ(Folhas(), 2u);
    ConfereNota(Folha(0), {{3, 130, "101"},
                           {32, 33, "PRODUTO 14"},
                           {34, 32, "A TRANSPORTAR....    14,00"},
                           {41, 24, "******"},
                           {41, 52, "******"},
                           {41, 72, "******"},
                           {41, 94, "******"},
                           {41, 115, "******"},
                           {43, 24, "******"},
                           {43, 52, "******"},
                           {43, 94, "******"},
                           {43, 115, "******"},
                           {46, 24, "****************"},
                           {46, 95, "***"},
                           {46, 114, "********"},
                           {48, 24, "****************"},
                           {48, 81, "*******"},
                           {48, 114, "*********"},
                           {50, 30, "***"},
                           {50, 46, "*****"},
                           {50, 64, "DIVERSAS"},
                           {50, 83, "*******"},
                           {50, 102, "*******"},
                           {50, 119, "*******"},
                           {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
                           {64, 124, "101"}});
    EXPECT_EQ(Folha(0).Texto(33), "");
    // The continuation sheet: the header again (the postcode with its hyphen), no invoice line.
    ConfereNota(Folha(1), {{3, 130, "101"},
                           {11, 24, "1001- MERCADO BOM LTDA"},
                           {13, 109, "79800-000"},
                           {18, 32, "DE TRANSPORTE .....  14,00"},
                           {19, 33, "PRODUTO 15"},
                           {41, 105, "               100,00"},
                           {64, 124, "101"}});
    EXPECT_EQ(LinhasDoCorpo(Folha(1)), std::vector<int>{19});
    EXPECT_EQ(Estado(601), "I/101/1");
}

TEST_F(LorvaneAvulsa, TwentyEightItemsMakeSheetsOfFourteenThirteenAndOne) {
    Itens(601, 28);
    Imprime("ex_impressao_nota_avulsa_lorvane", {601});
    ASSERT_EQ(Folhas(), 3u);
    EXPECT_EQ(LinhasDoCorpo(Folha(0)).size(), 14u);
    EXPECT_EQ(LinhasDoCorpo(Folha(1)).size(), 13u);
    EXPECT_EQ(LinhasDoCorpo(Folha(1)).back(), 31);
    ConfereNota(Folha(1), {{18, 32, "DE TRANSPORTE .....  14,00"}, {33, 32, "A TRANSPORTAR....    27,00"}});
    ConfereNota(Folha(2), {{18, 32, "DE TRANSPORTE .....  27,00"}, {19, 33, "PRODUTO 28"}});
    EXPECT_EQ(LinhasDoCorpo(Folha(2)), std::vector<int>{19});
}

TEST_F(LorvaneAvulsa, TenItemsAndThreeObservationsChangeSheetAfterFourteenRows) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'CORPO' WHERE SEQUENCIAL_NOTA_SAIDA = 601");
    for (int g = 1; g <= 3; ++g) Observacao(g, QStringLiteral("OBSERVACAO %1").arg(g));
    for (int i = 1; i <= 10; ++i)
        Item(60100 + i, 601, QString::number((i - 1) % 3 + 1), QStringLiteral("CORTE %1").arg(i), 1, 1);
    Imprime("ex_impressao_nota_avulsa_lorvane", {601});
    // 10 item rows and 3 observations of a blank row and a text row: 16 rows.
    ASSERT_EQ(Folhas(), 2u);
    EXPECT_EQ(LinhasDoCorpo(Folha(0)), (std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 32}));
    ConfereNota(Folha(0),
                {{30, 24, "OBSERVACAO 1"}, {32, 24, "OBSERVACAO 2"}, {34, 32, "A TRANSPORTAR....    10,00"}});
    EXPECT_TRUE(Folha(0).Texto(29).trimmed().isEmpty());
    ConfereNota(Folha(1),
                {{18, 32, "DE TRANSPORTE .....  10,00"}, {20, 24, "OBSERVACAO 3"}, {35, 33, "CORPO"}});
    EXPECT_EQ(LinhasDoCorpo(Folha(1)), std::vector<int>{20});
}

TEST_F(LorvaneAvulsa, AnObservationOfFiftySixCharactersTakesABlankRowAndTwoRows) {
    const QString obs = QString(55, QLatin1Char('O')) + QStringLiteral("P");
    Observacao(1, obs);
    Item(60101, 601, "1", "CORTE", 1, 1);
    Item(60102, 601, "9", "OSSO", 1, 1);
    Imprime("ex_impressao_nota_avulsa_lorvane", {601});
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(
        Folha(0),
        {{19, 33, "CORTE"}, {20, 33, "OSSO"}, {22, 24, QString(55, QLatin1Char('O'))}, {23, 24, "P"}});
    EXPECT_TRUE(Folha(0).Texto(21).trimmed().isEmpty());
}

TEST_F(LorvaneAvulsa, TheScreensPropertyReplacesTheClientsAddressOnEveryNote) {
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, CEP, UF, "
        "INSCRICAO_PRODUTOR, CNPJ) "
        "VALUES (24301, 'ESTRADA D''AGUA KM 5', '79900000', 'MT', 'PR-777', '55666777000188')");
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, CEP, UF, "
        "INSCRICAO_ESTADUAL, INSCRICAO_PRODUTOR) VALUES (24302, 'SITIO BOA VISTA', 'ZONA RURAL', 'MARACAJU', "
        "'79150000', "
        "'MS', '28999', 'PR-1')");
    Itens(601, 1);
    Nota(602, 556, "N");
    Itens(602, 1);
    Tela().id_propriedade = 24301;
    Imprime("ex_impressao_nota_avulsa_lorvane", {601, 602});
    ASSERT_EQ(Folhas(), 2u);
    for (size_t f : {0u, 1u})
        ConfereNota(Folha(f), {{13, 24, "ESTRADA D'AGUA KM 5"},
                               {13, 81, "."},
                               {13, 109, "79900000"},
                               {15, 24, "."},
                               {15, 92, "MT"},
                               {15, 102, "PR-777"},
                               {11, 101, "55666777000188"}});
    EXPECT_EQ(Uf(601), "MT");

    // A property without a CNPJ keeps the client's.
    trabalhos.clear();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 601");
    tela->id_propriedade = 24302;
    Imprime("ex_impressao_nota_avulsa_lorvane", {601});
    ConfereNota(Folha(0), {{13, 24, "SITIO BOA VISTA"},
                           {13, 81, "ZONA RURAL"},
                           {15, 24, "MARACAJU"},
                           {15, 102, "28999"},
                           {11, 101, "11222333000181"}});

    // None chosen: the client's own.
    trabalhos.clear();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 601");
    tela->id_propriedade = 0;
    Imprime("ex_impressao_nota_avulsa_lorvane", {601});
    ConfereNota(Folha(0), {{13, 24, "RUA DO GADO 45"}, {15, 92, "MS"}, {15, 102, "283456789"}});
}

TEST_F(LorvaneAvulsa, WithTheSwitchOnTheStoredNumbersPrintAndNothingIsWritten) {
    Itens(601, 1);
    Titulo(9601, 601, "555-1", 100);
    Nota(602, 556, "N");
    Itens(602, 1);
    for (const char* controla : {"1", "NULL"}) {
        SCOPED_TRACE(controla);
        trabalhos.clear();
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(controla));
        Imprime("ex_impressao_nota_avulsa_lorvane", {601, 602});
        ASSERT_EQ(Folhas(), 2u);
        ConfereNota(
            Folha(0),
            {{3, 130, "555"}, {64, 124, "555"}, {16, 45, "Titulo : 555-1  VENC : 01/04/2026 Valor : 100"}});
        ConfereNota(Folha(1), {{3, 130, "556"}});
        EXPECT_EQ(Estado(601), "N/555/1");
        EXPECT_EQ(Estado(602), "N/556/1");
        EXPECT_EQ(Sequencia(), 100);
    }
}

TEST_F(LorvaneAvulsa, LorvaneNovoPrintsTheItemsIpiAndLongDescriptionsInThreePieces) {
    const QString descricao =
        QString(40, QLatin1Char('A')) + QString(40, QLatin1Char('B')) + QString(15, QLatin1Char('C'));
    Item(60101, 601, "7", descricao, 2, 3.5);
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET IPI = NULL, IPI_VALOR = 0.7 WHERE "
        "SEQUENCIAL_ITEM_NOTA_SERVICO = 60101");
    Imprime("ex_ImpressaoNotaAvulsaLorvaneNovo", {601});
    ASSERT_EQ(Folhas(), 1u);
    const auto& p = Folha(0);
    ConfereNota(p, {{19, 24, "      7"},
                    {19, 33, QString(40, QLatin1Char('A'))},
                    {20, 33, QString(40, QLatin1Char('B'))},
                    {21, 33, QString(15, QLatin1Char('C'))},
                    {19, 80, "000"},
                    {19, 96, "        3,50"},
                    {19, 111, "       7,00"},
                    {19, 123, "12%"},
                    {19, 127, "  %"},
                    {19, 129, "     0,70"}});
    EXPECT_EQ(Estado(601), "I/101/1");
}

}  // namespace
