// The Amblor plant's stand-alone form cell by cell: the screen's print dialog and the set-up dialog, the
// stored number, 17 body lines a sheet carried over, the body observation split at its line breaks, the
// ICMS-group observations, tax lines, additional data, the NCM list and the stub.

#include <iostream>

#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Amblor.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_amblor, ImprimeNotaAvulsaAmblor)

namespace {

class AmblorAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Sql("UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 3");
        Nota(701, 4321, "N", "02/03/2026", "SEQUENCIAL_TRANSPORTADORA = 7");
        Titulo(9701, 701, "555-1", 50, 1);
        Titulo(9702, 701, "555-2", 50, 2);
        conexao->commit();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << dialogs.Texts().join(QStringLiteral(" | ")).toStdString() << std::endl;
        NotaAvulsaImpressaoTeste::TearDown();
    }
    // The host's call with the stand-alone screen open, its print dialog confirmed.
    void ImprimeConfirmado(std::initializer_list<int> notas) {
        if (!tela) Tela();
        dialogs.AnswerPrint();
        Imprime("ex_impressao_nota_avulsa_amblor", notas);
    }
    void Tributo(int chave, int nota, int natureza, double base, double imposto, const QString& obs) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, "
                "ALIQUOTA, "
                "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, %2, %3, 1, 1, %4, 12, %5, '%6')")
                .arg(chave)
                .arg(nota)
                .arg(natureza)
                .arg(base)
                .arg(imposto)
                .arg(obs));
    }
    // Product `codigo` of classification `codigo` (code "C<n>", NCM "0201<n>").
    void Classificado(int codigo) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, "
                "CODIGO_NCM) VALUES (%1, 'C%1', '0201%1')")
                .arg(codigo));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_CLASSIFICACAO_FISCAL) "
                "VALUES (%1, %1, %1)")
                .arg(codigo));
    }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    std::vector<int> LinhasDeItens(const textprint::Pagina& p) {
        std::vector<int> l;
        for (const auto& c : p.chamadas)
            if (c.coluna == 14) l.push_back(c.linha);
        return l;
    }
    const textprint::Pagina::Chamada* Chamada(const textprint::Pagina& p, int linha, int coluna) {
        const textprint::Pagina::Chamada* r = nullptr;
        for (const auto& c : p.chamadas)
            if (c.linha == linha && c.coluna == coluna) r = &c;
        return r;
    }
};

TEST_F(AmblorAvulsa, ACancelledPrintDialogOpensNothingAndACancelledSetupEndsQuietly) {
    Itens(701, 1);
    Tela();
    dialogs.CancelPrint();
    Imprime("ex_impressao_nota_avulsa_amblor", {701});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(Estado(701), "N/4321/1");

    confirmaSetup = false;
    dialogs.AnswerPrint();
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_amblor", {701}), rtl::EAbort);
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(trabalhos.empty() || trabalhos[0].paginas.empty());
    EXPECT_EQ(Estado(701), "N/4321/1");
    EXPECT_EQ(NumeroTitulo(9701), "555-1");
    EXPECT_EQ(Sequencia(), 100);
}

TEST_F(AmblorAvulsa, EighteenItemsCarryTheEighteenthAndTheNoteIsRecordedAfterItIsComposed) {
    Itens(701, 18);
    ImprimeConfirmado({701});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 66);
    EXPECT_EQ(trabalhos[0].formato.colunas, 160);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Seis);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S20cpp);
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(Folhas(), 2u);
    const std::vector<CelulaNota> cabecalho = {{3, 103, "XX"},
                                               {3, 144, "004321"},
                                               {8, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                                               {8, 56, "5.101"},
                                               {11, 1, "501 - MERCADO BOM"},
                                               {11, 104, "11.222.333/0001-81"},
                                               {11, 146, "02/03/2026"},
                                               {13, 1, "RUA DAS FLORES 120"},
                                               {13, 80, "CENTRO"},
                                               {13, 124, "79000-000"},
                                               {13, 146, "02/03/2026"},
                                               {15, 1, "CAMPO GRANDE"},
                                               {15, 66, "6733334444"},
                                               {15, 97, "MS"},
                                               {15, 106, "283001234"},
                                               {63, 40, "501 - MERCADO BOM"},
                                               {63, 105, "Valor Total: 100,00"},
                                               {63, 144, "004321"}};
    ConfereNota(Folha(0), cabecalho);
    ConfereNota(Folha(1), cabecalho);
    ConfereNota(Folha(0), {{19, 2, "      1"},
                           {19, 14, "PRODUTO 1"},
                           {19, 58, "    001"},
                           {19, 77, "000"},
                           {19, 85, "KG"},
                           {19, 91, "       1,000"},
                           {19, 106, "    1,0000"},
                           {19, 126, "      1,00"},
                           {19, 140, "12,0"},
                           {19, 146, "0,0"},
                           {19, 150, "    0,00"},
                           {35, 14, "PRODUTO 17"},
                           {36, 28, "A TRANSPORTAR....    17,00"},
                           {42, 12, "******"},
                           {42, 138, "******"},
                           {44, 80, "******"},
                           {47, 2, "****************"},
                           {47, 94, "**"},
                           {47, 102, "********"},
                           {47, 128, "********"},
                           {49, 2, "****************"},
                           {49, 82, "****************"},
                           {49, 120, "***"},
                           {49, 128, "*********"},
                           {51, 5, "***"},
                           {51, 20, "*****"},
                           {51, 116, "*******"},
                           {51, 142, "*******"}});
    EXPECT_EQ(LinhasDeItens(Folha(0)).front(), 19);
    EXPECT_EQ(LinhasDeItens(Folha(0)).back(), 35);
    EXPECT_EQ(LinhasDeItens(Folha(0)).size(), 17u);
    ConfereNota(Folha(1), {{19, 10, "DE TRANSPORTE .....  17,00"},
                           {20, 14, "PRODUTO 18"},
                           {42, 80, "0,00"},
                           {42, 110, "0,00"},
                           {42, 138, "100,00"},
                           {44, 44, "0,00"},
                           {44, 138, "100,00"},
                           {47, 1, "TRANSPORTES DO GRUPO"},
                           {47, 94, "1"},
                           {47, 128, "99.888.777/0001-66"}});
    EXPECT_EQ(LinhasDeItens(Folha(1)), std::vector<int>{20});
    const auto* numero = Chamada(Folha(1), 63, 144);
    ASSERT_NE(numero, nullptr);
    EXPECT_TRUE(numero->fonte.Contem(textprint::expandido));
    EXPECT_TRUE(Chamada(Folha(1), 3, 144)->fonte.Contem(textprint::comp12));
    // Recorded with its stored number: the titles renumbered after it, the sequence moved up to it.
    EXPECT_EQ(Estado(701), "I/4321/1");
    EXPECT_EQ(NumeroTitulo(9701), "4321-1");
    EXPECT_EQ(NumeroTitulo(9702), "4321-2");
    EXPECT_EQ(Sequencia(), 4321);

    // Printed again it writes nothing; a higher sequence is never set back.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 9999 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '555-1' WHERE SEQUENCIAL_TITULO_RECEBER = 9701");
    trabalhos.clear();
    ImprimeConfirmado({701});
    ASSERT_EQ(Folhas(), 2u);
    EXPECT_EQ(NumeroTitulo(9701), "555-1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 701");
    trabalhos.clear();
    ImprimeConfirmado({701});
    EXPECT_EQ(Estado(701), "I/4321/1");
    EXPECT_EQ(Sequencia(), 9999);
}

TEST_F(AmblorAvulsa, ForeignClientsBodyLinesTaxLinesAdditionalDataAndEightNcmPairs) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 1001");
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '.' WHERE SEQUENCIAL_TRANSPORTADORA = 7");
    for (int c = 1; c <= 9; ++c) {
        Classificado(c);
        Item(70100 + c, 701, QString::number(c), QStringLiteral("CORTE %1").arg(c), 1, 1);
    }
    hostdb::Binds b{{QStringLiteral("O"), QStringLiteral("LINHA A\r\nLINHA B\r\nLINHA C")},
                    {QStringLiteral("A"), QString(400, QLatin1Char('D'))}};
    conexao->execute(
        "UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O, OBSERVACOES_ADICIONAIS = :A "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 701",
        b);
    for (int t = 1; t <= 3; ++t)
        Tributo(24400 + t, 701, 5101 + t, 100 * t, 12 * t, QStringLiteral("OBS %1").arg(t));
    ImprimeConfirmado({701});
    ASSERT_GE(Folhas(), 1u);
    const textprint::Pagina& primeira = Folha(0);
    ConfereNota(primeira, {{11, 104, "00.000.000/0000-00"},
                           {15, 106, "ISENTO"},
                           {27, 14, "CORTE 9"},
                           {28, 1, "LINHA A"},
                           {29, 1, "LINHA B"},
                           {30, 1, "LINHA C"},
                           {54, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
                           {55, 2, "   5102"},
                           {55, 11, "      100,00"},
                           {55, 24, "OBS 1                 "},
                           {55, 49, "       12,00"},
                           {55, 66, "12,00"},
                           {57, 2, "   5104"},
                           {58, 1, QString(79, QLatin1Char('D'))}});
    // The rest of the additional data goes by the block rule: never onto the NCM rows.
    const textprint::Pagina& ultima = Folha(Folhas() - 1);
    ConfereNota(ultima, {{59, 1, "C1-02011"},
                         {59, 18, "C2-02012"},
                         {59, 34, "C3-02013"},
                         {59, 50, "C4-02014"},
                         {60, 1, "C5-02015"},
                         {60, 50, "C8-02018"},
                         {47, 128, "."},
                         {42, 138, "100,00"}});
    EXPECT_EQ(ultima.Texto(59).count(QLatin1Char('D')), 0);
    EXPECT_EQ(ultima.Texto(60).count(QLatin1Char('D')), 0);
    EXPECT_EQ(ultima.Texto(60).indexOf(QStringLiteral("C9")), -1);
    for (size_t f = 0; f < Folhas(); ++f) EXPECT_EQ(Folha(f).Texto(61).count(QLatin1Char('D')), 0);
    int pedacos = 0;
    for (size_t f = 0; f < Folhas(); ++f)
        for (const auto& c : Folha(f).chamadas) pedacos += c.texto == QString(79, QLatin1Char('D')) ? 1 : 0;
    EXPECT_EQ(pedacos, 5);
}

TEST_F(AmblorAvulsa, ASecondNoteFailingLeavesTheFirstPrintedAndRecorded) {
    Itens(701, 1);
    Nota(702, 4322, "N");
    Titulo(9703, 702, "4322-1", 100);
    Itens(702, 1);
    Nota(703, 1234, "N");
    Titulo(9704, 703, "777", 100);
    Itens(703, 1);
    conexao->commit();
    const hostdb::Routine original = *hostdb::RoutineRegistry::instance().find("VELDA.POS");
    struct Volta {
        hostdb::Routine r;
        ~Volta() { hostdb::RoutineRegistry::instance().add(r); }
    } volta{original};
    hostdb::Routine falha = original;
    falha.body = [original](hostdb::Connection& c, hostdb::RoutineArgs& a) -> QVariant {
        if (a.at(0).toString().startsWith(QLatin1String("4322")))
            hostdb::RaiseApplicationError(-20001, "POS");
        return original.body(c, a);
    };
    hostdb::RoutineRegistry::instance().add(falha);
    EXPECT_THROW(ImprimeConfirmado({701, 702}), std::exception);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(63, 144), "004321");
    EXPECT_EQ(Estado(701), "I/4321/1");
    EXPECT_EQ(Estado(702), "N/4322/1");
    EXPECT_EQ(NumeroTitulo(9703), "4322-1");

    // A title without '-' takes the note's number alone.
    hostdb::RoutineRegistry::instance().add(original);
    trabalhos.clear();
    ImprimeConfirmado({703});
    EXPECT_EQ(NumeroTitulo(9704), "1234");
}

TEST_F(AmblorAvulsa, ANoteWithoutANumberPrintsZerosAndWritesNothing) {
    Itens(701, 1);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 701");
    ImprimeConfirmado({701});
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{3, 144, "000000"}, {63, 144, "000000"}});
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 701"), "N");
    EXPECT_EQ(NumeroTitulo(9701), "555-1");
    EXPECT_EQ(Sequencia(), 100);
}

// ICMS-group observations from row 37 in pieces of 152, never onto the totals of row 42: what does not fit
// goes with the closing rows to a further sheet; a carrier document without digits prints as stored.
TEST_F(AmblorAvulsa, IcmsGroupObservationsFlowFromRowThirtySevenToFortyOne) {
    Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_REGIAO_UF = 'CO' WHERE UF = 'MS'");
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) SELECT 'MS', 'MATO GROSSO DO SUL', 'CO' "
        "FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.ESTADO WHERE UF = 'MS')");
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = 'ISENTA' WHERE SEQUENCIAL_TRANSPORTADORA = 7");
    const auto grupo = [this](int g, const QString& obs) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (%1, 'G%1')")
                .arg(g));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, "
                           "CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (%1, 'CO', 10, '000', '%2')")
                .arg(g)
                .arg(obs));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SEQUENCIAL_GRUPO_ICMS) "
                "VALUES (%1, %1, %1)")
                .arg(g));
        Item(70100 + g, 701, QString::number(g), QStringLiteral("CORTE %1").arg(g), 1, 1);
    };
    grupo(1, QString(152, QLatin1Char('A')) + QString(48, QLatin1Char('B')));
    ImprimeConfirmado({701});
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{37, 1, QString(152, QLatin1Char('A'))},
                           {38, 1, QString(48, QLatin1Char('B'))},
                           {47, 128, "ISENTA"}});
    EXPECT_TRUE(Folha(0).Texto(39).trimmed().isEmpty());

    // Six rows of observations: rows 37-41 hold five, the sixth goes on a further sheet with the totals.
    for (int g = 2; g <= 5; ++g) grupo(g, QStringLiteral("OBSERVACAO DO GRUPO %1").arg(g));
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 701");
    trabalhos.clear();
    ImprimeConfirmado({701});
    ASSERT_EQ(Folhas(), 2u);
    ConfereNota(Folha(0), {{37, 1, QString(152, QLatin1Char('A'))},
                           {38, 1, QString(48, QLatin1Char('B'))},
                           {39, 1, "OBSERVACAO DO GRUPO 2"},
                           {41, 1, "OBSERVACAO DO GRUPO 4"},
                           {42, 12, "******"}});
    ConfereNota(Folha(1), {{37, 1, "OBSERVACAO DO GRUPO 5"}, {42, 138, "100,00"}, {63, 144, "004321"}});
    EXPECT_TRUE(Folha(1).Texto(38).trimmed().isEmpty());
}

// The screen's own note printer: 72 x 170 at 6 lpi and 20 cpi; a set-up cancelled on it ends the run
// quietly, and a run on it leaves its page as it was.
TEST_F(AmblorAvulsa, PrintsOnTheScreensOwnPrinter) {
    Itens(701, 1);
    TF_Nota_Avulsa& t = Tela();
    EXPECT_EQ(t.RDprint.TamanhoQteLinhas, 72);
    EXPECT_EQ(t.RDprint.TamanhoQteColunas, 170);
    EXPECT_EQ(t.RDprint.TamanhoQteLPP, textprint::Seis);
    EXPECT_EQ(t.RDprint.FonteTamanhoPadrao, textprint::S20cpp);
    Chave0({701});
    conexao->commit();
    ui::Component dono(nullptr, QStringLiteral("F_Host"));
    const auto exporta =
        BuscaImpressao<TImpressaoNotaAvulsa>(QStringLiteral("ex_impressao_nota_avulsa_amblor"));
    confirmaSetup = false;
    dialogs.AnswerPrint();
    EXPECT_THROW(exporta(&dono, &t.RDprint), rtl::EAbort);
    EXPECT_TRUE(trabalhos.empty() || trabalhos[0].paginas.empty());
    EXPECT_EQ(Estado(701), "N/4321/1");

    confirmaSetup = true;
    dialogs.AnswerPrint();
    exporta(&dono, &t.RDprint);
    ASSERT_FALSE(trabalhos.empty());
    EXPECT_EQ(trabalhos.back().formato.linhas, 66);
    EXPECT_EQ(Estado(701), "I/4321/1");
    EXPECT_EQ(t.RDprint.TamanhoQteLinhas, 72);
    EXPECT_EQ(t.RDprint.TamanhoQteColunas, 170);
}

}  // namespace
