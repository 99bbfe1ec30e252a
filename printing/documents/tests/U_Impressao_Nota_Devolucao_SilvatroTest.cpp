// Silvatro's return-note form: the printer set-up as a gate; numbered from the company's sequence while
// the form-control switch is 0, except a return already printed or of TIPO_NOTA "T"; products with their
// observation and lots, the ICMS group observations and the referenced notes' line; sheets of 15 lines;
// the packaging declaration from the installation's settings; the post-print block marking the return
// printed and giving its lots' stock entries the printed number.

#include <gtest/gtest.h>

#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Silvatro.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

// The tests build returns with products, lots and stock entries, print them, and compare both the
// sheet and the rows written afterwards. SetUp supplies the settings and master data the form
// prints from. The fixture's Imprime runs the routine and hands back the single captured job, a
// reference that lasts until the next call clears trabalhos. Estado, Sequencia and Documentos then
// show whether the return, the company's sequence and the lots' stock entries were changed. The
// sequence starts at 1233, so the first number drawn is 1234.
class Silvatro : public DevolucaoTeste {
  protected:
    void SetUp() override {
        // The base set-up comes first, because the statements below need its connection and its
        // outgoing note.
        DevolucaoTeste::SetUp();
        // These values print on the sheet, and the address is part of the wrapped declaration at
        // the foot. A longer or shorter address moves the line breaks expected in rows 57 to 59.
        qputenv("CORVANA_SILVATRO_REGISTRO", "REG. MAPA PR-000123-4");
        qputenv("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM", "RUA DO CAMPO 10, CENTRO, CAMPO NOVO - PR");
        qputenv("CORVANA_SILVATRO_TELEFONEAGENDAMENTO", "(45) 3333-0000");
        // Reaches just the outgoing notes that exist at this point; note 501, which one test
        // inserts later, does not get the 7 volumes.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 7");
        Sql("INSERT INTO VELDA_MAT.FAMILIA (CODIGO_FAMILIA, DESCRICAO) VALUES (1, 'CARNES')");
        Sql("INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, DESCRICAO) VALUES (1, 1, 'BOVINOS')");
        // This description prints after the slash that follows the product's name.
        Sql("INSERT INTO VELDA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'BOVINOS')");
        // Committed, so a rollback during a test cannot take the master data away.
        conexao->commit();
    }
    void TearDown() override {
        // Environment variables belong to the whole process and would otherwise carry over into
        // tests that run later.
        for (const char* v : {"CORVANA_SILVATRO_REGISTRO", "CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM",
                              "CORVANA_SILVATRO_TELEFONEAGENDAMENTO"})
            qunsetenv(v);
        DevolucaoTeste::TearDown();
    }
    // A product of its own material (same key), its own one-unit box product, of the product line 1.
    void ProdutoSilvatro(int seq, int codigo, const QString& descricao, const QString& observacao = QString(),
                         int grupo = 1) {
        // Must come before the UPDATE below, which completes the row created here. The group goes
        // to the product alone; the material is always filed under group 1.
        Produto(seq, codigo, descricao, grupo);
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, "
                           "CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (%1, 'UN', 'MATERIAL', 1, 1)")
                .arg(seq));
        // QString::arg fills both places marked %1, so the material's key equals the product's. An
        // empty observation is written as an unquoted NULL, and any other text gets its quotes
        // here.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET CODIGO_MATERIAL = %1, QUANTIDADE_CAIXA = 1, "
                           "SEQUENCIAL_LINHA = 1, OBSERVACAO = %2 WHERE SEQUENCIAL_PRODUTO = %1")
                .arg(seq)
                .arg(observacao.isEmpty() ? QStringLiteral("NULL") : "'" + observacao + "'"));
    }
    // Writes the lot and the stock entry it points to, joined by contaCorrente. The stock entry is
    // always for product 390 and has no document number yet, so a later value in DOCUMENTO comes
    // from the print run.
    void Lote(int id, int item, const QString& codigo, int contaCorrente) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, "
                           "ID_DEVOLUCAO_CLIENTE_ITEM, CODIGO_LOTE, QUANTIDADE, SEQUENCIAL_CONTA_CORRENTE) "
                           "VALUES (%1, %2, '%3', 1, %4)")
                .arg(id)
                .arg(item)
                .arg(codigo)
                .arg(contaCorrente));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE_PROD, "
                           "SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE) VALUES (%1, 390, %1)")
                .arg(contaCorrente));
    }
    // Reads entries 61 and 62, the ones DevolucaoComLotes creates, in that order. A null document
    // reads as a dash, so two untouched entries give "-,-".
    QString Documentos() {
        QStringList d;
        for (int conta : {61, 62})
            d << Valor(QStringLiteral("SELECT NVL(TO_CHAR(DOCUMENTO), '-') FROM VELDA_VEN.CONTA_CORRENTE_PRODUTO "
                                      "WHERE SEQUENCIAL_CONTA_CORRENTE_PROD = %1")
                           .arg(conta))
                     .toString();
        return d.join(QLatin1Char(','));
    }
    // Return 7001, its product 123 with observation and lots L1 and L2 (stock entries 61 and 62).
    void DevolucaoComLotes(const QString& situacao = QString(), const QString& situacaoNota = "G",
                           const QString& tipoNota = QString()) {
        Devolucao(7001, situacao, situacaoNota, "MERCADORIA AVARIADA");
        // Without a type given, TIPO_NOTA stays as Devolucao left it.
        if (!tipoNota.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET TIPO_NOTA = '%1'").arg(tipoNota));
        ProdutoSilvatro(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", "MANTER CONGELADO");
        // The item's key is 1, the value the two Lote calls below pass as their item.
        Item(7001, 1, 390, 2, 10);
        Lote(1, 1, "L1", 61);
        Lote(2, 1, "L2", 62);
    }
    const textprint::Trabalho& Imprime(std::initializer_list<int> devolucoes = {7001}) {
        // Clearing first makes the count below cover this run alone. It also ends the life of any
        // job reference returned earlier.
        trabalhos.clear();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoSilvatro, devolucoes);
        // EXPECT, because the ASSERT macros return without a value and so cannot be used in a
        // function that returns a reference.
        EXPECT_EQ(trabalhos.size(), 1u);
        NadaForaDaPagina(trabalhos.at(0));
        return trabalhos.at(0);
    }
};

TEST_F(Silvatro, ThePageOfANewReturnIsNumberedAndItsLotsTakeTheNumber) {
    DevolucaoComLotes();
    ProdutoSilvatro(451, 124, "MIUDOS", QString(), 2);  // group 2 carries an observation
    Item(7001, 2, 451, 1, 5);
    const textprint::Trabalho& t = Imprime();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S12cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // The name is cut after 25 characters, its last space kept, before the slash and the line. The
    // observation and the lots share row 23, which puts the second product on row 24. The
    // declaration is cut every 60 characters, even inside a word, as in "embala" and "do(s)", so a
    // change to its wording moves each break after it.
    ConfereCelulas(p, {{2, 75, "XX"},
                       {7, 2, "DEVOLUCAO DE VENDA DE PRO"},
                       {7, 34, "1202"},
                       {10, 2, "FRIGORIFICO BOA CARNE LTDA"},
                       {10, 64, "12.345.678/0001-95"},
                       {10, 87, "02/03/2026"},
                       {12, 2, "RUA DAS FLORES 100"},
                       {12, 48, "CENTRO"},
                       {12, 73, "80010000"},
                       {12, 87, "03/03/2026"},
                       {14, 2, "CURITIBA"},
                       {14, 60, "PR"},
                       {14, 64, "9012345678"},
                       // The products: description and line, the quantity ending in column 62 beside the unit.
                       {22, 2, "123"},
                       {22, 8, "COSTELA BOVINA CONGELADA /BOVINOS"},
                       {22, 48, "000"},
                       {22, 53, "UN"},
                       {22, 58, "2,000"},
                       {22, 70, "10,00"},
                       {22, 85, "20,00"},
                       {22, 94, "12%"},
                       {23, 8, "MANTER CONGELADO     Lotes: L1, L2"},
                       {24, 2, "124"},
                       {24, 58, "1,000"},
                       {24, 94, "%"},
                       // Text rows after one empty row: the group observation, then the referenced notes.
                       {26, 2, "ICMS DIFERIDO CONFORME ART. 107 DO RICMS"},
                       {27, 2, "DEVOLUCAO REFERENTE NF(s): 4321"},
                       {36, 2, "MERCADORIA AVARIADA"},
                       {40, 78, "REG. MAPA PR-000123-4"},
                       {42, 8, "210,00"},
                       {42, 24, "25,20"},
                       {42, 50, "0,00"},
                       {42, 70, "0,00"},
                       {42, 82, "210,00"},
                       {44, 8, "5,00"},
                       {44, 24, "0,00"},
                       {44, 82, "215,00"},
                       {47, 4, "TRANSPORTES RAPIDO SUL"},
                       {47, 58, "1"},
                       {47, 60, "AAA1234"},
                       {47, 75, "99888777000166"},
                       {49, 4, "AV. BRASIL 2000"},
                       {49, 48, "LONDRINA"},
                       {49, 71, "PR"},
                       {49, 75, "1122334455"},
                       {51, 10, "7"},
                       {51, 20, "CAIXA"},
                       {51, 72, "1.234,500"},
                       {51, 85, "1.200,000"},
                       {53, 2, "Declaramos que o(s) produto(s) esta(ao) adequadamente embala"},
                       {54, 2, "do(s) e acondicionado(s) para suportar os riscos de carregam"},
                       {55, 2, "ento, transporte, descarga e transbordo conf. Legislacao em"},
                       {56, 2, "vigor.Siga as instrucoes contidas no rotulo e bula. LOCAL DE"},
                       {57, 2, "DEVOLUCAO DE EMBALAGEM VAZIA:RUA DO CAMPO 10, CENTRO, CAMPO"},
                       {58, 2, "NOVO - PR - TELEFONE PARA AGENDAMENTO"},
                       {59, 2, "(45) 3333-0000"},
                       {61, 5, "001234"}});
    // Style strings count from 0: index 7 is column 8, where the observation starts, and index 1
    // in the next check is column 2.
    EXPECT_EQ(p.Estilos(23).mid(7, 1), QStringLiteral("7"));
    EXPECT_EQ(p.Estilos(53).mid(1, 1), QStringLiteral("7"));
    // The number drawn is stored as plain 1234 in the return's state, in the sequence and in both
    // stock entries; the zeros of 001234 are added for the paper.
    EXPECT_EQ(Estado(7001), QStringLiteral("I/1234"));
    EXPECT_EQ(Sequencia(), 1234);
    EXPECT_EQ(Documentos(), QStringLiteral("1234,1234"));
    EXPECT_FALSE(Data_Base().InTransaction());
}

// The note number and what is written, by the switch and the return's and incoming note's states.
TEST_F(Silvatro, NumberAndWriteBackByState) {
    struct Caso {
        const char* nome;
        int controla;
        QString situacao, situacaoNota, tipoNota;
        QString numero, estado, documentos;
        int sequencia;
    };
    // None of these cases draws a number, so the sequence stays at 1233 and is not reset between
    // passes. A new case that draws one would need a reset, or the cases after it would fail. The
    // lots are stamped even when the return gets no number of its own; only the return already
    // printed leaves them alone.
    const std::vector<Caso> casos = {
        {"type T: its incoming note's number, lots stamped", 0, "", "G", "T", "008001", "I/-", "8001,8001", 1233},
        {"already printed: nothing written", 0, "I", "G", "", "008001", "I/-", "-,-", 1233},
        {"switch 1: the incoming note's number", 1, "", "G", "", "008001", "I/-", "8001,8001", 1233},
        {"incoming note cancelled: not drawn", 0, "", "C", "", "008001", "I/-", "8001,8001", 1233},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every pass builds return 7001 again with the same keys, so its rows have to go first.
        // Lots go before items and items before returns, an order that also holds where foreign
        // keys link them.
        for (const char* tab : {"VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE", "VELDA_VEN.CONTA_CORRENTE_PRODUTO",
                                "VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM", "VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA",
                                "VELDA_VEN.DEVOLUCAO_CLIENTE", "VELDA_MAT.NOTA_ENTRADA", "VELDA_MAT.TRIBUTACAO_ENTRADA",
                                "VELDA_MAT.ITEM_ENTRADA", "VELDA_VEN.ITEM_SAIDA_PRODUTO", "VELDA_VEN.PRODUTO",
                                "VELDA_MAT.MATERIAL"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tab)));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
        DevolucaoComLotes(c.situacao, c.situacaoNota, c.tipoNota);
        const textprint::Trabalho& t = Imprime();
        ASSERT_EQ(t.paginas.size(), 1u);
        EXPECT_EQ(t.paginas[0].TextoEm(61, 5), c.numero);
        EXPECT_EQ(Estado(7001), c.estado);
        EXPECT_EQ(Documentos(), c.documentos);
        EXPECT_EQ(Sequencia(), c.sequencia);
    }
}

TEST_F(Silvatro, ACancelledSetUpPrintsAndWritesNothing) {
    DevolucaoComLotes();
    // Replaces the set-up with one that answers false, which stands for the user cancelling it.
    textprint::DefineSetup([](textprint::TRDprint&) { return false; });
    trabalhos.clear();
    // Calls the base version directly, because the fixture's own Imprime expects a job and reads
    // it.
    EXPECT_THROW(DevolucaoTeste::Imprime(ImprimeNotaDevolucaoSilvatro, {7001}), rtl::EAbort);
    // A job may have been opened before the cancel, so the test asks for empty jobs and not for an
    // empty list.
    for (const textprint::Trabalho& t : trabalhos) EXPECT_TRUE(t.Vazio());
    EXPECT_EQ(Estado(7001), QStringLiteral("-/-"));
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_EQ(Documentos(), QStringLiteral("-,-"));
}

TEST_F(Silvatro, ObservationLinesAndTheFirstReferencedNotesProperty) {
    Sql("INSERT INTO VELDA_AGR.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_PROPRIEDADE_RURAL, NOME, "
        "ENDERECO, CIDADE, CEP, UF, INSCRICAO_ESTADUAL) VALUES (1, 23461, 'SITIO BOA VISTA', 'ESTRADA X', "
        "'TOLEDO', '85900000', 'PR', '7788')");
    // The note refers to the property by ID_PROPRIEDADE_RURAL, 23461, and not by its sequential
    // key, 1.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 23461");
    Devolucao(7001);
    // An observation line holds 55 characters. The first text fills it exactly and takes one row;
    // the second has 56, so its C falls to row 26 and the referenced notes' line moves to row 28.
    ProdutoSilvatro(390, 123, "COSTELA", QString(55, QLatin1Char('A')));
    ProdutoSilvatro(391, 124, "PICANHA", QString(55, QLatin1Char('B')) + "C");
    Item(7001, 1, 390);
    Item(7001, 2, 391);
    const textprint::Trabalho& t = Imprime();
    ASSERT_EQ(t.paginas.size(), 1u);
    ConfereCelulas(t.paginas[0], {{12, 2, "SITIO BOA VISTA-ESTRADA X"},
                                  {12, 73, "85900000"},
                                  {14, 2, "TOLEDO"},
                                  {14, 60, "PR"},
                                  {14, 64, "7788"},
                                  {22, 2, "123"},
                                  {23, 8, QString(55, QLatin1Char('A'))},
                                  {24, 2, "124"},
                                  {25, 8, QString(55, QLatin1Char('B'))},
                                  {26, 8, "C"},
                                  {28, 2, "DEVOLUCAO REFERENTE NF(s): 4321"}});
}

// Each return's header shows the rural property of its own first referenced note, or the customer's address.
TEST_F(Silvatro, TwoReturnsEachWithTheAddressOfItsFirstReferencedNote) {
    Sql("INSERT INTO VELDA_AGR.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_PROPRIEDADE_RURAL, NOME, "
        "ENDERECO, CIDADE, CEP, UF, INSCRICAO_ESTADUAL) VALUES (1, 23461, 'SITIO BOA VISTA', NULL, "
        "'TOLEDO', '85900000', 'PR', NULL)");
    // Has to run before note 501 is inserted. Without a WHERE it would give that note the property
    // too, and the second return would no longer show the customer's address.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 23461");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (501, 1, 4322, 1001, 1, 'I')");
    ProdutoSilvatro(390, 123, "COSTELA");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (391, 501, 390, 1, 10)");
    Devolucao(7001);
    Item(7001, 1, 390);
    Devolucao(7002);
    // Devolucao links the return to note 500, as the first return's line "4321" shows, so the
    // second is moved to note 501 afterwards.
    Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA SET SEQUENCIAL_NOTA_SAIDA = 501 WHERE ID_DEVOLUCAO_CLIENTE = 7002");
    Item(7002, 2, 390);
    const textprint::Trabalho& t = Imprime({7001, 7002});
    ASSERT_EQ(t.paginas.size(), 2u);
    // A property's null address and registration read "0"; its district is one blank.
    ConfereCelulas(t.paginas[0], {{12, 2, "SITIO BOA VISTA-0"}, {14, 2, "TOLEDO"}, {14, 64, "0"},
                                  {24, 2, "DEVOLUCAO REFERENTE NF(s): 4321"}, {61, 5, "001234"}});
    // Note 501 has no property, so nothing of the first return's SITIO BOA VISTA may remain here.
    // Each return draws its own number, 1234 and then 1235.
    ConfereCelulas(t.paginas[1], {{12, 2, "RUA DAS FLORES 100"}, {12, 48, "CENTRO"}, {14, 2, "CURITIBA"},
                                  {14, 64, "9012345678"}, {24, 2, "DEVOLUCAO REFERENTE NF(s): 4322"},
                                  {61, 5, "001235"}});
    EXPECT_EQ(Sequencia(), 1235);
}

TEST_F(Silvatro, SixteenProductsBreakAfterTheFifteenthLine) {
    Devolucao(7001);
    for (int i = 0; i < 16; ++i) {
        ProdutoSilvatro(401 + i, 401 + i, QStringLiteral("PRODUTO %1").arg(401 + i));
        Item(7001, 7001000 + i, 401 + i);
    }
    const textprint::Trabalho& t = Imprime();
    ASSERT_EQ(t.paginas.size(), 2u);
    // Rows 22 to 36 hold fifteen lines of 10,00 each, hence 150,00 carried forward. The foot's
    // totals are masked with asterisks on a sheet that continues, and the note number stands on
    // row 63 instead of row 61.
    ConfereCelulas(t.paginas[0], {{22, 2, "401"},
                                  {36, 2, "415"},
                                  {37, 28, "A TRANSPORTAR....    150,00"},
                                  {40, 78, "REG. MAPA PR-000123-4"},
                                  {42, 8, "******"},
                                  {63, 5, "001234"}});
    // The carried total takes row 22, so product 416 starts on row 23. The second sheet repeats
    // 001234: the number belongs to the return, not to the sheet.
    ConfereCelulas(t.paginas[1], {{22, 1, "DE TRANSPORTE .....  150,00"},
                                  {23, 2, "416"},
                                  {25, 2, "DEVOLUCAO REFERENTE NF(s): 4321"},
                                  {42, 8, "210,00"},
                                  {61, 5, "001234"}});
    // Row 63 carries the number on continued sheets, so it must be empty on the last one.
    EXPECT_EQ(t.paginas[1].TextoEm(63, 5), QString());
}

// Thirteen products and the referenced notes' line fill the sheet to row 36: with a return observation the foot
// goes to a sheet of its own, the carried total on the row after the text; without one they share the sheet.
TEST_F(Silvatro, TheFootNeverSharesTheObservationRowsWithItemLines) {
    for (const bool observacao : {true, false}) {
        SCOPED_TRACE(observacao ? "with observation" : "without observation");
        for (const char* tab : {"VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM", "VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA",
                                "VELDA_VEN.DEVOLUCAO_CLIENTE", "VELDA_MAT.NOTA_ENTRADA", "VELDA_MAT.TRIBUTACAO_ENTRADA",
                                "VELDA_MAT.ITEM_ENTRADA", "VELDA_VEN.ITEM_SAIDA_PRODUTO", "VELDA_VEN.PRODUTO",
                                "VELDA_MAT.MATERIAL"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tab)));
        Devolucao(7001, QString(), "G", observacao ? QStringLiteral("MERCADORIA AVARIADA") : QString());
        // Thirteen products fill rows 22 to 34, row 35 stays empty, and the referenced notes' line
        // lands on row 36, the row where the return's observation begins.
        for (int i = 0; i < 13; ++i) {
            ProdutoSilvatro(401 + i, 401 + i, QStringLiteral("PRODUTO %1").arg(401 + i));
            Item(7001, 7001000 + i, 401 + i);
        }
        const textprint::Trabalho& t = Imprime();
        ASSERT_EQ(t.paginas.size(), observacao ? 2u : 1u);
        ConfereCelulas(t.paginas[0], {{22, 2, "401"}, {34, 2, "413"}, {36, 2, "DEVOLUCAO REFERENTE NF(s): 4321"}});
        if (observacao) {
            // Thirteen lines of 10,00 give the 130,00 carried forward.
            ConfereCelulas(t.paginas[0], {{37, 28, "A TRANSPORTAR....    130,00"}, {42, 8, "******"}, {63, 5, "001234"}});
            // The second sheet holds no items, so it opens without the carried total and row 22
            // stays blank.
            ConfereCelulas(t.paginas[1], {{22, 1, ""}, {22, 2, ""}, {36, 2, "MERCADORIA AVARIADA"}, {61, 5, "001234"}});
        } else {
            ConfereCelulas(t.paginas[0], {{37, 28, ""}, {42, 8, "210,00"}, {61, 5, "001234"}});
        }
        // The pass above drew 1234. Setting the sequence back lets the second pass expect the same
        // number.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233");
        conexao->commit();
    }
}

}  // namespace
