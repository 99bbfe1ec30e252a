// Marvesk's stand-alone forms cell by cell: the Marvesk form with its value and text-only lines, the
// company dispatch to the company-6 form and its due-date line, the MarveskCP form, continuation sheets,
// and the group texts and additional data flowing between their neighbours.

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Marvesk.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_MarveskCP.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

#include "platform/rtl/Exceptions.h"

// Prints notes from test tables through two exported print routines and checks, by row and column,
// the text that reached each sheet. A test adds items, taxes or group texts to the fixture's note
// 501, runs Marvesk or Imprime with the exported name, and reads the recorded job through Folha. A
// print that goes through turns SITUACAO from 'N' to 'I', so a test that prints a note again first
// puts 'N' back. It also empties trabalhos, because Folha and Folhas look at the first recorded
// job. A cancelled set-up and a hand-over to the company-6 form both surface as rtl::EAbort.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_marvesk, ImprimeNotaAvulsaMarvesk)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_marveskcp, ImprimeNotaAvulsaMarveskCP)

namespace {

// Adds companies 6 and 7 to the base data, for the tests where the company number chooses the
// form, and one unprinted note, 501 with number 4321. The note starts without items here, so each
// test decides how many sheets it fills.
class MarveskAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (6, 'MARVESK SEIS')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'MARVESK SETE')");
        Nota(501, 4321, "N");
        // Committed before the test body runs, so a rollback during a later print cannot take
        // these rows away.
        conexao->commit();
    }
    // The dialog answer has to be queued before Imprime runs, since the routine asks during the
    // call. Without a second argument the Marvesk form is called; the CP tests pass their own
    // export name.
    void Marvesk(std::initializer_list<int> notas, const char* exportacao = "ex_impressao_nota_avulsa_marvesk") {
        dialogs.AnswerPrint();
        Imprime(exportacao, notas);
    }
    // Products (TIPO 'P') of one line each, 1 kg of 1,00.
    void Produtos(int nota, int quantos, int primeiro = 1) {
        Itens(nota, quantos, primeiro);
        // The update reaches every item whose TIPO is still null, whatever its note. A test that
        // wants a service among the items must therefore set its 'S' before calling Produtos.
        Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P' WHERE TIPO IS NULL");
    }
    // Reads job 0 whatever was printed last, so a second print is visible here only if trabalhos
    // was cleared before it.
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    // Keys start at 25780 on each call, so a second call needs the earlier rows deleted first.
    // Impostos(501, 2) gives keys 25780 and 25781 with natures 5101 and 5102, each with base 100,
    // rate 12 and tax 12; zero inserts nothing.
    void Impostos(int nota, int quantos) {
        for (int k = 0; k < quantos; ++k)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                               "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                               "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, %2, 1, 1, %3, 100, 12, 12, 'VENDA')")
                    .arg(25780 + k)
                    .arg(nota)
                    .arg(5101 + k));
    }
    // An ICMS group whose text applies to the note's product `codigo` (category 10, CST 000, Mato Grosso do Sul).
    void Grupo(int grupo, const QString& codigo, const QString& texto, int regime = 0) {
        // Inserted only if missing, so the helper also works where the state already exists. The
        // group text below takes its destination from this row's region, and without the row the
        // INSERT ... SELECT would add no text at all.
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) SELECT 'MS', 'MATO GROSSO DO SUL', 'CO' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.ESTADO WHERE UF = 'MS')");
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (%1, 'G')").arg(grupo));
        // The group number doubles as the product key, so one value of `grupo` serves a single
        // call per test. The product's code is what ties the group to an item of the note.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, SEQUENCIAL_GRUPO_ICMS) "
                           "VALUES (%1, '%2', %1)")
                .arg(grupo)
                .arg(codigo));
        // The text travels as a bind while the numbers go in through arg, so quotes or percent
        // signs in the text cannot disturb the statement.
        hostdb::Binds b{{QStringLiteral("T"), texto}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                                        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO, "
                                        "REGIME_RICMS_DECRETO_49113) SELECT %1, CODIGO_REGIAO_UF, 10, '000', :T, %2 "
                                        "FROM VELDA_MAT.ESTADO WHERE UF = 'MS'")
                             .arg(grupo)
                             .arg(regime),
                         b);
    }
};

TEST_F(MarveskAvulsa, ThirteenItemsCarryTheFirstTwelveOverToASecondSheet) {
    Produtos(501, 13);
    Marvesk({501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 66);
    EXPECT_EQ(trabalhos[0].formato.colunas, 166);
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    ConfereNota(p1, {{4, 106, "XX"}, {4, 144, "004321"}, {9, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"}, {9, 49, "5.101"},
                     {12, 2, "501 - MERCADO BOM"}, {12, 104, "11.222.333/0001-81"}, {16, 106, "283001234"}});
    // A first sheet takes twelve body lines, on rows 20 to 31, so item i stands on row 19 + i. The
    // value is compared with its padding: ten characters, right-aligned.
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p1.TextoEm(19 + i, 12), QStringLiteral("PRODUTO %1").arg(i));
        EXPECT_EQ(TextoColocado(p1, 19 + i, 120), "      1,00");
    }
    // Twelve items of 1,00 give the carried 12,00. As the note goes on, the total cells hold
    // asterisks here and the real 100,00 appears on the second sheet; that figure is the note's
    // own total, not the sum of the items.
    ConfereNota(p1, {{32, 28, "A TRANSPORTAR....    12,00"}, {39, 12, "******"}, {41, 138, "******"},
                     {44, 2, "****************"}, {46, 128, "*********"}, {48, 142, "*******"}, {62, 142, "004321"}});
    EXPECT_TRUE(p1.Estilos(62).contains(QLatin1Char('E')));
    EXPECT_TRUE(p1.TextoEm(61, 30).isEmpty());
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{4, 144, "004321"}, {12, 2, "501 - MERCADO BOM"}, {21, 10, "DE TRANSPORTE .....  12,00"},
                     {22, 12, "PRODUTO 13"}, {39, 138, "100,00"}, {41, 138, "100,00"},
                     {61, 30, "Cliente: 501 - MERCADO BOM"}, {61, 95, "Valor Total: 100,00"}, {62, 142, "004321"}});
    // Printed at once: the note is marked, its titles keep the number, the sequence follows it.
    EXPECT_EQ(Estado(501), "I/4321/1");
    EXPECT_EQ(Sequencia(), 4321);
}

TEST_F(MarveskAvulsa, ServicesZeroQuantitiesAndLongTextsPrintWithoutValuesInPiecesOf140) {
    // 300 characters cut at 140 give pieces of 140, 140 and 20, which fill rows 20 to 22.
    const QString servico = QString(140, QLatin1Char('S')) + QString(140, QLatin1Char('T')) + QString(20, QLatin1Char('U'));
    Item(50101, 501, "1", servico, 1, 30);
    // Typed before Produtos runs, because that helper would otherwise turn this untyped item into
    // a product.
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'S' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 50101");
    Item(50102, 501, "2", "SEM QUANTIDADE", 0, 30);
    Item(50103, 501, "3", "COSTELA", 2, 10);
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO IN (50102, 50103)");
    // Product code "3" is COSTELA, an item of the first sheet, yet its group text is expected on
    // the last sheet. The text is cut by its own widths: 139 for the first piece, 159 for the
    // next.
    Grupo(25790, "3", QString(139, QLatin1Char('A')) + QString(159, QLatin1Char('B')) + QStringLiteral("CC"));
    Produtos(501, 8, 10);  // 13 body lines in all: the last product goes to a second sheet
    Marvesk({501});
    const textprint::Pagina& p = Folha(0);
    ConfereNota(p, {{20, 12, QString(140, QLatin1Char('S'))}, {21, 12, QString(140, QLatin1Char('T'))}, {22, 12, "UUUUUUUUUUUUUUUUUUUU"},
                    {23, 12, "SEM QUANTIDADE"}, {24, 12, "COSTELA"}, {24, 120, "     20,00"}});
    // Row 20 is the service and row 23 the item with quantity zero. Both have a price of 30 but
    // leave the value columns blank, so the carried total is 20,00 for COSTELA plus seven times
    // 1,00.
    for (int linha : {20, 23}) {
        EXPECT_TRUE(p.TextoEm(linha, 120).isEmpty()) << linha;
        EXPECT_TRUE(p.TextoEm(linha, 87).isEmpty()) << linha;
    }
    // Only the value lines count in the carried total: COSTELA and the seven one-line products on the sheet.
    ConfereNota(p, {{32, 28, "A TRANSPORTAR....    27,00"}});
    const textprint::Pagina& u = Folha(Folhas() - 1);
    // The group text of 300 characters in pieces of 139, 159 and 2 from row 32.
    ConfereNota(u, {{32, 6, QString(139, QLatin1Char('A'))}, {33, 6, QString(159, QLatin1Char('B'))}, {34, 6, "CC"}});
}

TEST_F(MarveskAvulsa, GroupTextsEndAboveTheBodyObservationOrElseAboveTheTotals) {
    Produtos(501, 1);
    // Three texts of three pieces each: nine rows from row 32.
    for (int g = 0; g < 3; ++g) {
        // Each text has 139 + 159 + 2 characters in letters of its own, so it takes three rows,
        // and three texts would need rows 32 to 40.
        const QString texto = QString(139, QLatin1Char('A' + g)) + QString(159, QLatin1Char('a' + g)) + QStringLiteral("ZZ");
        // Only the first round may call Grupo, which creates the group and its product; the other
        // two texts are further rows of the same group 25792. Their destination 'CO' must equal
        // the region Grupo gave the state.
        if (g == 0) {
            Grupo(25792, "1", texto);
        } else {
            hostdb::Binds b{{QStringLiteral("T"), texto}};
            conexao->execute(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                                            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) "
                                            "VALUES (25792, 'CO', 10, '000', :T)"),
                             b);
        }
    }
    struct Caso {
        const char* corpo;
        int ultima;
    };
    // The value goes into the UPDATE as written, so NULL stays bare and the text brings its own
    // quotes. Without an observation the texts fill rows 32 to 38, seven of nine; with one on row
    // 35 they stop at 34, after the first text.
    for (const Caso& c : {Caso{"NULL", 38}, Caso{"'ENTREGAR NA DOCA 3'", 34}}) {
        SCOPED_TRACE(c.corpo);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', OBSERVACOES_CORPO = %1").arg(QLatin1String(c.corpo)));
        trabalhos.clear();
        Marvesk({501});
        const textprint::Pagina& p = Folha(0);
        for (int linha = 32; linha <= c.ultima; ++linha) EXPECT_FALSE(p.TextoEm(linha, 6).isEmpty()) << linha;
        for (int linha = c.ultima + 1; linha <= 38; ++linha) EXPECT_TRUE(p.TextoEm(linha, 6).isEmpty()) << linha;
        if (c.ultima == 34) {
            EXPECT_EQ(p.TextoEm(35, 2), "ENTREGAR NA DOCA 3");
        }
    }
}

TEST_F(MarveskAvulsa, TheHighestCompanyDecidesTheFormAndTheDialogsCanStopTheRun) {
    Produtos(501, 1);
    Nota(502, 4322, "N");
    Produtos(502, 1);
    struct Caso {
        int empresa501, empresa502;
        bool empresa6;
    };
    // Companies 1 and 6 have 6 as the highest, so the company-6 form prints both notes. With 6 and
    // 7 the highest is 7 and the Marvesk form keeps them, although a company-6 note is among them.
    for (const Caso& c : {Caso{1, 6, true}, Caso{6, 7, false}}) {
        SCOPED_TRACE(c.empresa502);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', CODIGO_EMPRESA = DECODE(SEQUENCIAL_NOTA_SAIDA, 501, %1, %2)")
                .arg(c.empresa501)
                .arg(c.empresa502));
        trabalhos.clear();
        setups = 0;
        dialogs.ClearCalls();
        dialogs.AnswerPrint();
        // The hand-over prints first and aborts afterwards, so the exception does not mean that
        // nothing came out: the job is recorded and note 501 is marked in both cases.
        if (c.empresa6) {
            EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_marvesk", {501, 502}), rtl::EAbort);
        } else {
            Imprime("ex_impressao_nota_avulsa_marvesk", {501, 502});
        }
        ASSERT_EQ(trabalhos.size(), 1u);
        // One print dialog also in the case with the hand-over; the second form must not ask
        // again.
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
        // The company-6 form: no set-up, the description at column 22, the due-date line.
        EXPECT_EQ(setups, c.empresa6 ? 0 : 1);
        EXPECT_EQ(Folha(0).TextoEm(20, c.empresa6 ? 22 : 12), "PRODUTO 1");
        EXPECT_EQ(TextoColocado(Folha(0), 56, 5), c.empresa6 ? "Data Vencimento: " : "");
        EXPECT_EQ(Estado(501), "I/4321/1");
    }

    // A cancelled dialog: nothing opened or written; a cancelled set-up: the silent abort, nothing written.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', CODIGO_EMPRESA = 1");
    trabalhos.clear();
    dialogs.CancelPrint();
    Imprime("ex_impressao_nota_avulsa_marvesk", {501});
    EXPECT_TRUE(trabalhos.empty());
    confirmaSetup = false;
    dialogs.AnswerPrint();
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_marvesk", {501}), rtl::EAbort);
    EXPECT_EQ(Estado(501), "N/4321/1");
}

TEST_F(MarveskAvulsa, AdditionalDataFollowTheTaxLinesAndStopAboveTheNcmRows) {
    Produtos(501, 1);
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, CODIGO_NCM) "
        "VALUES (25790, 'A1', '02013000')");
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_CLASSIFICACAO_FISCAL) VALUES (25790, '1', 25790)");
    QString adicionais;
    // Seven pieces of 70 characters, one letter each from 'a' to 'g', so the letter found on a row
    // tells which piece was printed there.
    for (int k = 0; k < 7; ++k) adicionais += QString(70, QLatin1Char('a' + k));
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 501").arg(adicionais));
    struct Caso {
        int impostos, primeira;
    };
    // The tax heading takes row 50 and each tax line one row more, so two lines put the data on 53
    // and three on 54. Without taxes there is no heading either, the data start on 50 and all
    // seven pieces fit by row 56.
    for (const Caso& c : {Caso{2, 53}, Caso{3, 54}, Caso{0, 50}}) {
        SCOPED_TRACE(c.impostos);
        Sql("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA");
        Impostos(501, c.impostos);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
        trabalhos.clear();
        Marvesk({501});
        const textprint::Pagina& p = Folha(0);
        if (c.impostos > 0) {
            EXPECT_EQ(p.TextoEm(50, 2), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
            EXPECT_EQ(p.TextoEm(50 + c.impostos, 66), "12,00");
        }
        for (int linha = c.primeira; linha <= 56; ++linha)
            EXPECT_EQ(p.TextoEm(linha, 2), QString(70, QLatin1Char('a' + linha - c.primeira))) << linha;
        // The NCM entry stands whole on row 57; no piece of the data above it.
        EXPECT_EQ(p.TextoEm(57, 2), "A1-02013000");
        EXPECT_TRUE(p.TextoEm(58, 2).isEmpty());
    }
}

// Additional data of 490 characters: the pieces each form prints keep their rows, and a piece on one of
// the two NCM rows goes on beside the list (column 72), whole, instead of covering it or being dropped.
TEST_F(MarveskAvulsa, AdditionalDataOnTheNcmRowsGoOnBesideTheList) {
    Produtos(501, 1);
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, CODIGO_NCM) "
        "VALUES (25790, 'A1', '02013000')");
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_CLASSIFICACAO_FISCAL) VALUES (25790, '1', 25790)");
    QString adicionais;
    for (int k = 0; k < 7; ++k) adicionais += QString(70, QLatin1Char('a' + k));
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 501").arg(adicionais));
    struct Peca {
        int linha, coluna;
    };
    struct Caso {
        const char* nome;
        const char* exportacao;
        int impostos;
        int linhaNcm;
        std::vector<Peca> pecas;  // where pieces 1, 2, ... print; the others do not
    };
    const char* cp = "ex_impressao_nota_avulsa_marveskcp";
    const char* marvesk = "ex_impressao_nota_avulsa_marvesk";
    // Column 72 is the first one free beside a 70-character piece in column 2, and a piece there
    // ends in column 141. The cases print at most five of the seven pieces, so there is always a
    // next piece to look for as absent.
    const Caso casos[] = {
        {"cpAfterTaxLines", cp, 2, 60, {{59, 2}, {60, 72}, {61, 72}, {62, 2}}},
        {"cpWithoutTaxLines", cp, 0, 60, {{53, 2}, {54, 2}, {55, 2}, {56, 2}, {57, 2}}},
        {"marveskAfterTaxLines", marvesk, 2, 57, {{53, 2}, {54, 2}, {55, 2}, {56, 2}, {57, 72}}},
        {"marveskThreeTaxLines", marvesk, 3, 57, {{54, 2}, {55, 2}, {56, 2}, {57, 72}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA");
        Impostos(501, c.impostos);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
        trabalhos.clear();
        Marvesk({501}, c.exportacao);
        ASSERT_EQ(Folhas(), 1u);
        const textprint::Pagina& p = Folha(0);
        EXPECT_EQ(trabalhos[0].CelulasFora(), 0);
        for (size_t k = 0; k < c.pecas.size(); ++k)
            EXPECT_EQ(p.TextoEm(c.pecas[k].linha, c.pecas[k].coluna), QString(70, QLatin1Char('a' + int(k)))) << k;
        // The piece after the last one the form takes is nowhere on the sheet.
        const QString seguinte(70, QLatin1Char('a' + int(c.pecas.size())));
        // Searched in whole rows and not in one cell, so a surplus piece is found at whatever
        // column it was placed.
        for (int linha = 1; linha <= p.Linhas(); ++linha) EXPECT_FALSE(p.Texto(linha).contains(seguinte)) << linha;
        EXPECT_EQ(p.TextoEm(c.linhaNcm, 2), "A1-02013000");
    }
}

TEST_F(MarveskAvulsa, TheCompanySixFormListsTheDueDatesInOrderAndItsRegimeTexts) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (6, 100)");
    // Fourteen items are one more than this form's thirteen body lines, which run from row 20 to
    // 32.
    Produtos(501, 14);
    // The lower key has the later date, so the expected line, March before April, shows ordering
    // by due date and not by key. Every date is preceded by " / ", which explains the two blanks
    // after the label.
    for (const auto& [chave, data] : {std::pair{9001, "10/04/2024"}, std::pair{9002, "10/03/2024"}}) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "NUMERO_TITULO, DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 6, 1001, 'X', "
                           "TO_DATE('%2', 'DD/MM/YYYY'), 50, 501)")
                .arg(chave)
                .arg(QLatin1String(data)));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 501)")
                .arg(chave));
    }
    // The last argument marks the text as a regime text; whether it prints depends on the same
    // flag in customer 1001.
    Grupo(25791, "1", "TEXTO DO REGIME", 1);
    // Handed to the company-6 form, the Marvesk form ends with the silent abort.
    EXPECT_THROW(Marvesk({501}), rtl::EAbort);
    ASSERT_EQ(Folhas(), 2u);
    // 13 lines on the first sheet, the carry on row 20 of the second and the fourteenth item on 21.
    EXPECT_EQ(Folha(0).TextoEm(32, 22), "PRODUTO 13");
    ConfereNota(Folha(0), {{33, 28, "A TRANSPORTAR....    13,00"}, {4, 108, "XX"}, {12, 5, "501 - MERCADO BOM"}});
    ConfereNota(Folha(1), {{20, 10, "DE TRANSPORTE .....  13,00"}, {21, 22, "PRODUTO 14"},
                           {56, 5, "Data Vencimento:  / 10/03/2024 / 10/04/2024"}, {62, 31, "Cliente: 501 - MERCADO BOM"}});
    // The regime text is left out for a customer outside the regime, printed for one in it.
    for (int linha = 20; linha <= 38; ++linha) EXPECT_NE(Folha(1).TextoEm(linha, 6), "TEXTO DO REGIME") << linha;
    Sql("UPDATE VELDA_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = 1 WHERE CODIGO_CLIENTE = 1001");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    trabalhos.clear();
    EXPECT_THROW(Marvesk({501}), rtl::EAbort);
    // The row of the text is not fixed by this test, so any row from 20 to 38 of the last sheet
    // counts.
    bool achou = false;
    for (int linha = 20; linha <= 38; ++linha) achou = achou || Folha(1).TextoEm(linha, 6) == "TEXTO DO REGIME";
    EXPECT_TRUE(achou);

    // Without titles the line is the label alone.
    Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    // The titles themselves stay and still name note 501. Removing the relation rows alone empties
    // the line, so the dates are reached through that table.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    trabalhos.clear();
    EXPECT_THROW(Marvesk({501}), rtl::EAbort);
    EXPECT_EQ(TextoColocado(Folha(1), 56, 5), "Data Vencimento: ");
}

TEST_F(MarveskAvulsa, TheCpFormHoldsTenLinesAndMovesTheDistrictOnLaterSheets) {
    Produtos(501, 11);
    // Company 6 does not divert the CP form: the call below returns without EAbort and prints its
    // own layout.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6");
    Marvesk({501}, "ex_impressao_nota_avulsa_marveskcp");
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    EXPECT_EQ(p1.TextoEm(24, 12), "PRODUTO 1");
    EXPECT_EQ(p1.TextoEm(33, 12), "PRODUTO 10");
    ConfereNota(p1, {{34, 28, "A TRANSPORTAR....    10,00"}, {19, 79, "CENTRO"}, {42, 12, "******"}, {63, 144, "004321"}});
    EXPECT_TRUE(p1.Estilos(63).contains(QLatin1Char('E')));
    const textprint::Pagina& p2 = Folha(1);
    // Ten lines filled rows 24 to 33 of the first sheet. Here the carry takes row 25 and the
    // eleventh item row 26, while the district stands in column 90 instead of 79.
    ConfereNota(p2, {{19, 90, "CENTRO"}, {25, 10, "DE TRANSPORTE .....  10,00"}, {26, 12, "PRODUTO 11"},
                     {64, 30, "Cliente: 501 - MERCADO BOM"}});
    EXPECT_TRUE(p2.TextoEm(19, 79).isEmpty());

    // 350 characters of additional data: after tax lines one piece on row 59 and none on the NCM rows;
    // without tax lines five pieces on rows 53 to 57.
    QString adicionais;
    for (int k = 0; k < 5; ++k) adicionais += QString(70, QLatin1Char('a' + k));
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', OBSERVACOES_ADICIONAIS = '%1'").arg(adicionais));
    // Leaves the first item alone, so the note fits one sheet and the lower blocks are to be read
    // on Folha(0).
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 50101");
    Impostos(501, 2);
    trabalhos.clear();
    Marvesk({501}, "ex_impressao_nota_avulsa_marveskcp");
    ConfereNota(Folha(0), {{53, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"}, {59, 2, QString(70, 'a')}});
    for (int linha : {60, 61, 63}) EXPECT_NE(Folha(0).TextoEm(linha, 2), QString(70, 'b')) << linha;
    // Without taxes the data move up to row 53, where the tax heading stood, and all five pieces
    // of 70 are printed.
    Sql("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    trabalhos.clear();
    Marvesk({501}, "ex_impressao_nota_avulsa_marveskcp");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Folha(0).TextoEm(53 + k, 2), QString(70, QLatin1Char('a' + k))) << k;
}

}  // namespace
