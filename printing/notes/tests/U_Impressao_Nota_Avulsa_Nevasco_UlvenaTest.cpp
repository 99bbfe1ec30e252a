// The Nevasco plants' forms (Ulvena, Resqua) cell by cell: header, instalment slots, items with their
// description lines, body rows and their limit, totals, producer line, tax lines, NCM list, stub and
// Ulvena's second copy.

#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

namespace {

// Runs the two Nevasco forms by name and compares the captured pages with expected cells, given as
// line, column and text. The fixture seeds note 501, number 123, with one item and one ICMS row; a
// test adds or replaces rows by SQL, prints, and then reads the job from trabalhos. Printing also
// moves the note from state N to I, so a second run in the same test first sets it back to N and
// empties trabalhos. A refused note produces no job and stays in N.
class NevascoAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    // The amounts depend on one another: 2 units at 10 make both totals of 20, and 12% of the base
    // of 20 is the tax of 2.4. The expected cells print these figures, so a change to one has to
    // be carried through.
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Nota(501, 123, "N", "02/03/2026",
             "TOTAL_PRODUTOS = 20, VALOR_TOTAL = 20, PESO_BRUTO = 2.5, PESO_LIQUIDO = 2, QUANTIDADE_VOLUMES = 3, "
             "ESPECIE_VOLUMES = 'CAIXAS', SEQUENCIAL_TRANSPORTADORA = 7, PLACA_VEICULO = 'HRT1234'");
        Item(1, 501, "10", "TRASEIRO", 2, 10);
        Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
            "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (1, 501, 5101, 1, 1, 20, 12, 2.4, 'ICMS NORMAL')");
        conexao->commit();
    }
    // Reads the first job. at() throws when nothing was printed, which fails the test instead of
    // reading past the end.
    const textprint::Pagina& Pagina(size_t i = 0) { return trabalhos.at(0).paginas.at(i); }
};

TEST_F(NevascoAvulsa, UlvenaPrintsEveryBlockAtItsPlace) {
    Titulo(601, 501, "123-1", 12, 1);
    Titulo(602, 501, "123-2", 8, 2);
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 96);
    EXPECT_EQ(trabalhos[0].formato.colunas, 150);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Oito);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S20cpp);
    EXPECT_EQ(setups, 1);
    const textprint::Pagina& p = Pagina();
    ConfereNota(p, {
                       {3, 87, "XX"},
                       {3, 120, "000123"},
                       {8, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                       {8, 48, "5.101"},
                       {11, 5, "501 - MERCADO BOM"},
                       {11, 92, "11.222.333/0001-81"},
                       {11, 123, "02/03/2026"},
                       {13, 5, "RUA DAS FLORES 120"},
                       {13, 81, "CENTRO"},
                       {13, 104, "79000-000"},
                       {13, 123, "02/03/2026"},
                       {15, 5, "CAMPO GRANDE"},
                       {15, 61, "6733334444"},
                       {15, 83, "MS"},
                       {15, 92, "283001234"},
                       {15, 123, "10:00:00"},
                       {17, 12, "123-1"},
                       {17, 38, "01/04/2026"},
                       {17, 57, "     12,00"},
                       {17, 79, "123-2"},
                       {17, 104, "02/04/2026"},
                       {17, 123, "      8,00"},
                       {22, 6, "     10"},
                       {22, 16, "TRASEIRO"},
                       {22, 68, "    002"},
                       {22, 78, "000"},
                       {22, 82, "KG"},
                       {22, 91, "  2,00"},
                       {22, 104, "     10,0000"},
                       {22, 122, "     20,00"},
                       {22, 134, "12,0"},
                       {43, 21, "20,00"},
                       {43, 46, "2,40"},
                       {43, 75, "0,00"},
                       {43, 101, "0,00"},
                       {43, 126, "20,00"},
                       {45, 21, "0,00"},
                       {45, 46, "0,00"},
                       {45, 126, "20,00"},
                       {48, 5, "TRANSPORTES DO GRUPO"},
                       {48, 89, "1"},
                       {48, 92, "HRT1234"},
                       {48, 120, "99888777000166"},
                       {52, 11, "3"},
                       {52, 32, "CAIXAS"},
                       {52, 100, "2,50"},
                       {52, 120, "2,00"},
                       {55, 54, "   5101"},
                       {55, 63, "       20,00"},
                       {55, 76, "ICMS NORMAL           "},
                       {55, 95, "        2,40"},
                       {55, 111, "12,00"},
                       {66, 20, "02/03/2026"},
                       {66, 36, "Cliente: 501 - MERCADO BOM"},
                       {66, 90, "Valor Total: 20,00"},
                       {66, 118, "000123"},
                       {70, 11, "501 - MERCADO BOM"},
                       {70, 75, "000123"},
                       {70, 114, "02/03/2026"},
                       {72, 9, "     10"},
                       {72, 17, "TRASEIRO"},
                       {72, 101, "  2,00"},
                       {72, 108, "     10,0000"},
                       {72, 122, "     20,00"},
                   });
    EXPECT_EQ(p.Estilos(3).mid(119, 1), "2");
    EXPECT_EQ(p.Estilos(48).mid(91, 1), "2");
    // No SIF: no producer line; nothing between the item and the totals.
    EXPECT_EQ(p.Texto(55).left(10).trimmed(), "");
    for (int linha = 23; linha < 43; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;
}

TEST_F(NevascoAvulsa, TwentyBodyRowsPrintTwiceACifLineMakesTwentyOneAndIsRefused) {
    // The seeded item has to go first; with it the body would hold 21 rows and this first run
    // would already be refused.
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    Itens(501, 20);
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Twenty rows run from 22 to 41 and, in the second copy, from 72 to 91, still inside the
    // form's 96 lines.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Pagina().TextoEm(22 + i, 16), QStringLiteral("PRODUTO %1").arg(i + 1)) << i;
        EXPECT_EQ(Pagina().TextoEm(72 + i, 17), QStringLiteral("PRODUTO %1").arg(i + 1)) << i;
    }
    EXPECT_EQ(Pagina().Texto(42), "");
    EXPECT_EQ(Estado(501), "I/123/1");

    // Back to N for another print. A freight of 35 is enough to add the CIF line as row 21: the
    // form shows its message, raises EAbort and leaves no job, not even a partial one.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', FRETE = 35 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    trabalhos.clear();
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501}), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(501), "N/123/1");
}

TEST_F(NevascoAvulsa, TheCifLineFollowsTheBodyAfterABlankLineWhenRowsAreFew) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 35, OBSERVACOES_CORPO = 'ENTREGAR PELA MANHA' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    // Item on 22, the body text under it, a blank line (two rows only), the CIF line.
    EXPECT_EQ(Pagina().TextoEm(23, 16), "ENTREGAR PELA MANHA");
    EXPECT_EQ(Pagina().Texto(24), "");
    EXPECT_EQ(Pagina().TextoEm(25, 16), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 35,00");
    EXPECT_EQ(Pagina().TextoEm(45, 21), "0,00");
}

TEST_F(NevascoAvulsa, ALongDescriptionTakesThreeLines) {
    const QString d = QString(50, QLatin1Char('A')) + QString(50, QLatin1Char('B')) + QString(20, QLatin1Char('C'));
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    Item(1, 501, "10", d, 2, 10);
    Item(2, 501, "11", "COSTELA", 1, 1);
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    ConfereNota(Pagina(), {{22, 16, QString(50, QLatin1Char('A'))},
                           {23, 16, QString(50, QLatin1Char('B'))},
                           {24, 16, QString(20, QLatin1Char('C'))},
                           {25, 16, "COSTELA"},
                           {25, 6, "     11"},
                           {72, 17, QString(50, QLatin1Char('A'))},
                           {73, 17, "COSTELA"}});
}

TEST_F(NevascoAvulsa, UlvenaPrintsFiveInstalmentsResquaFour) {
    // Title i is worth i and falls due on day i of April, so its number, date and amount all
    // identify it. Six are created, one more than Ulvena has slots for.
    for (int i = 1; i <= 6; ++i) Titulo(600 + i, 501, QStringLiteral("123-%1").arg(i), i, i);
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    ConfereNota(Pagina(), {{17, 12, "123-1"},
                           {17, 79, "123-2"},
                           {18, 12, "123-3"},
                           {18, 79, "123-4"},
                           {19, 79, "123-5"},
                           {19, 104, "05/04/2026"},
                           {19, 123, "      5,00"},
                           {19, 12, ""}});

    // Pagina() reads job 0, so without this it would go on showing Ulvena's page.
    trabalhos.clear();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Imprime("ex_impressao_nota_avulsa_nevasco_resqua", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    ConfereNota(Pagina(), {{2, 85, "XX"},
                           {2, 120, "000123"},
                           {7, 47, "5.101"},
                           {10, 5, "501 - MERCADO BOM"},
                           {11, 88, "11.222.333/0001-81"},
                           {17, 12, "123-1"},
                           {18, 79, "123-4"},
                           {19, 79, ""},
                           {21, 16, "TRASEIRO"},
                           {21, 72, "    002"},
                           {21, 118, "     20,00"},
                           {39, 126, "20,00"},
                           {44, 5, "TRANSPORTES DO GRUPO"},
                           {52, 54, "   5101"},
                           {64, 118, "000123"}});
    // No second copy on Resqua's form.
    EXPECT_EQ(Pagina().Texto(70), "");
}

TEST_F(NevascoAvulsa, ACompanyWithSifPrintsTheProducerLineInPiecesThenTheObservations) {
    // The producer's name is taken from the environment, so it must be set before the form runs.
    qputenv("CORVANA_NEVASCO_PRODUTOR2", "FRIGORIFICO PRODUTOR LTDA");
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 2");
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2, OBSERVACOES_ADICIONAIS = '%1' "
                       "WHERE SEQUENCIAL_NOTA_SAIDA = 501")
            .arg(QString(60, QLatin1Char('O'))));
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    // The variable belongs to the whole process; left in place, it would still be set for the
    // tests that follow.
    qunsetenv("CORVANA_NEVASCO_PRODUTOR2");
    const QString produtor = QStringLiteral("MERCADORIA PRODUZIDA POR FRIGORIFICO PRODUTOR LTDA SIF 1234");
    ConfereNota(Pagina(), {{55, 5, produtor.left(48)},
                           {56, 5, produtor.mid(48)},
                           {57, 5, QString(48, QLatin1Char('O'))},
                           {58, 5, QString(12, QLatin1Char('O'))}});
    EXPECT_EQ(Sequencia(2), 123);
}

TEST_F(NevascoAvulsa, GroupObservationsInPiecesEightNcmEntriesAndAForeignCustomer) {
    // Nine products of nine classifications in one ICMS group whose observation applies to the note.
    Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (1, 'CARNES')");
    // The UPDATE serves a state row that exists already and the INSERT a missing one, so MS ends
    // up in region MS either way.
    Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_REGIAO_UF = 'MS' WHERE UF = 'MS'");
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) SELECT 'MS', 'MATO GROSSO DO SUL', 'MS' FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.ESTADO WHERE UF = 'MS')");
    const QString obs = QString(122, QLatin1Char('A')) + QString(122, QLatin1Char('B')) + QString(10, QLatin1Char('C'));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (1, 'MS', 10, '000', '%1')")
            .arg(obs));
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    // The number i ties a chain together: classification i, product i and the item with code i.
    // arg() replaces each %1 in a statement, so i = 3 gives C3 and 02010003.
    for (int i = 1; i <= 9; ++i) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, "
                           "CODIGO_NCM) VALUES (%1, 'C%1', '0201000%1')")
                .arg(i));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_CLASSIFICACAO_FISCAL, "
                           "SEQUENCIAL_GRUPO_ICMS) VALUES (%1, %1, %1, 1)")
                .arg(i));
        Item(i, 501, QString::number(i), QStringLiteral("CORTE %1").arg(i), 1, 1);
    }
    // Type E makes the form print zeros for the CNPJ and ISENTO for the state registration,
    // although this update leaves the customer's other fields as they were.
    Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 1001");
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Items on 22-30, then the observation in pieces of 122 at 16, 11 and 11.
    ConfereNota(Pagina(), {{30, 16, "CORTE 9"},
                           {31, 16, QString(122, QLatin1Char('A'))},
                           {32, 11, QString(122, QLatin1Char('B'))},
                           {33, 11, QString(10, QLatin1Char('C'))},
                           {62, 54, "C1-02010001"},
                           {62, 102, "C4-02010004"},
                           {63, 54, "C5-02010005"},
                           {63, 102, "C8-02010008"},
                           {11, 92, "00.000.000/0000-00"},
                           {15, 92, "ISENTO"}});
    // Eight entries fill two lines of four, from column 54 to 102, and the ninth has no place.
    // Going through the recorded calls catches C9 wherever it might be printed.
    for (const auto& c : Pagina().chamadas) EXPECT_FALSE(c.texto.startsWith(QLatin1String("C9-"))) << c.linha;
}

}  // namespace
