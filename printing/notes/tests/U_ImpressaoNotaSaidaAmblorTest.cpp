// The Amblor form, printed from the invoiced-notes list's "&Nota Fiscal" button after the printer
// dialog: the page cell by cell, item lists continued over further sheets with the carried total and the
// sheet labels, the export block, the legend, the own update, preview and a cancelled dialog.

#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaAmblor.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_amblor, ImprimeNotaSaidaAmblor)

namespace {

class Amblor : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_amblor"));
        conexao->commit();
    }
    // Printed after the printer dialog was confirmed.
    TF_Nota_Faturada& ImprimeConfirmado(std::initializer_list<int> notas) {
        dialogs.AnswerPrint();
        return Imprime(notas);
    }
    QString Impressao(int pedido) {
        return ValorTexto(QStringLiteral("SELECT TO_CHAR(DATA_IMPRESSAO_NOTA, 'DD/MM/YYYY HH24:MI') FROM VELDA_VEN.PEDIDO "
                                         "WHERE SEQUENCIAL_PEDIDO = %1")
                              .arg(pedido));
    }
};

TEST_F(Amblor, AForeignNoteOnOneSheetWithItsContractOrderObservationStubAndUpdate) {
    Sql("INSERT INTO VELDA_PCP.CONTRATO_NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_CONTRATO) VALUES (101, 'CT-2026/15')");
    // 100 characters over two lines: 79 on row 54, the rest on row 55.
    const QString obs = QStringLiteral("EMBARQUE PELO PORTO DE PARANAGUA CONTAINER REFRIGERADO A MENOS DEZOITO GRAUS ") +
                        QStringLiteral("LOTE 44 CERTIFICADO 9XX");
    ASSERT_EQ(obs.size(), 100);
    Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_NOTA = '%1' WHERE SEQUENCIAL_PEDIDO = 201").arg(obs));
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '3' WHERE CODIGO_EMPRESA = 1");
    TF_Nota_Faturada& lista = ImprimeConfirmado({101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.colunas, 160);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    ConfereCelulas(p, {
                          {3, 103, "XX"},
                          // The number the note carries.
                          {3, 144, "007001"},
                          {8, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {8, 56, "5.101"},
                          {11, 1, "502 - IMPORTADORA DEL SUR"},
                          {11, 104, "00.000.000/0000-00"},
                          {11, 146, "02/03/2026"},
                          {13, 1, "AV. COLON 1200"},
                          {13, 80, "CENTRO"},
                          {13, 146, "02/03/2026"},
                          {15, 1, "ASUNCION"},
                          {15, 106, "ISENTO"},
                          // Products from row 19: code in 7, description with the kg quantity, CST, unit,
                          // weight in 12 with three decimals, price in 10 with four, total in 10, ICMS rate.
                          {19, 6, "301"},
                          {19, 14, "TRASEIRO C/ OSSO - 002"},
                          {19, 77, "000"},
                          {19, 85, "KG"},
                          {19, 97, "10,000"},
                          {19, 110, "5,5000"},
                          {19, 131, "55,00"},
                          {19, 140, "12,0"},
                          {20, 6, "302"},
                          {20, 14, "TRASEIRO C/ OSSO - 001"},
                          {20, 98, "4,500"},
                          {20, 108, "100,0000"},
                          {20, 130, "450,00"},
                          {42, 80, "0,00"},
                          {42, 110, "0,00"},
                          {42, 138, "500,00"},
                          {44, 12, "0,00"},
                          {44, 44, "0,00"},
                          {44, 138, "500,00"},
                          {47, 1, "O PROPRIO"},
                          {47, 94, "2"},
                          {52, 30, "Pedido No. - 201"},
                          {52, 60, "CT-2026/15"},
                          {54, 1, obs.left(79)},
                          {55, 1, obs.mid(79)},
                          {63, 40, "Cliente: 502 - IMPORTADORA DEL SUR"},
                          {63, 105, "Valor Total: 500,00"},
                          {63, 144, "007001"},
                      });
    EXPECT_EQ(p.Estilos(3).mid(102, 1), "2");
    EXPECT_EQ(p.Estilos(3).mid(143, 1), "E");
    EXPECT_EQ(p.Estilos(8).left(1), "7");
    // One sheet: no carried total, no authorisation text, no label; nothing between items and totals.
    for (int linha = 21; linha < 42; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;
    EXPECT_EQ(p.Texto(59), "");
    // No ICMS summary for a customer abroad.
    EXPECT_FALSE(p.Texto(54).contains("Nat. Op."));

    // Marked printed with the company's series, the order stamped; number and receivables untouched.
    EXPECT_EQ(Estado(101), "I/7001/3/NF");
    EXPECT_FALSE(Impressao(201).isEmpty());
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_EQ(lista.numero_nota_inicial, 7001);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Amblor, SeventeenRowsFitOneSheetAndAnEighteenthContinuesOnASecondWithTheCarriedTotal) {
    // Note 102: product 301 (8 kg at 10,00) and products 401... of 1,00 each; its company takes a base
    // percentage, so nothing prints between the legal texts and the label.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 10 WHERE CODIGO_EMPRESA = 1");
    Produtos(102, 16);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 97 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    TF_Nota_Faturada& lista = ImprimeConfirmado({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    const textprint::Pagina& um = trabalhos[0].paginas[0];
    EXPECT_EQ(um.TextoEm(19, 6), "301");
    EXPECT_EQ(um.TextoEm(35, 6), "416");
    EXPECT_EQ(um.Texto(36), "");
    EXPECT_EQ(um.Texto(39), "");
    EXPECT_EQ(um.Texto(59), "");
    EXPECT_FALSE(um.Texto(37).contains("Folha"));

    // One more row: the carried total closes sheet 1 of 2 and opens sheet 2.
    Item(999, 102, 499, 1, 1, 1);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    trabalhos.clear();
    lista.Close();
    ImprimeConfirmado({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& p1 = trabalhos[0].paginas[0];
    ConfereCelulas(p1, {
                           {35, 6, "416"},
                           // 80,00 of product 301 and sixteen of 1,00.
                           {36, 28, "A TRANSPORTAR....    96,00"},
                           {39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                           {42, 12, "******"},
                           {42, 44, "******"},
                           {42, 80, "******"},
                           {42, 110, "******"},
                           {42, 138, "******"},
                           {44, 12, "******"},
                           {44, 44, "******"},
                           {44, 80, "******"},
                           {44, 110, "******"},
                           {44, 138, "******"},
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
                           {51, 142, "*******"},
                           {59, 2, "Folha 01 / 02 - Continua..."},
                           {63, 40, "Cliente: 501 - MERCADO BOM"},
                           {63, 144, "007002"},
                       });
    // The totals of the note go only on its last sheet.
    EXPECT_FALSE(p1.Texto(42).contains("96"));
    const textprint::Pagina& p2 = trabalhos[0].paginas[1];
    ConfereCelulas(p2, {
                           {3, 144, "007002"},
                           // The continued sheet's issue date two columns to the right.
                           {11, 148, "02/03/2026"},
                           {13, 146, "02/03/2026"},
                           {19, 10, "DE TRANSPORTE .....  96,00"},
                           {20, 6, "499"},
                           {39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                           {42, 138, "97,00"},
                           {37, 2, "Folha 02 / 02"},
                           {63, 144, "007002"},
                       });
    EXPECT_EQ(p2.TextoEm(11, 146), "");
    EXPECT_EQ(Estado(102), "I/7002/1/NF");
}

TEST_F(Amblor, EveryNoteCountsItsOwnSheets) {
    // Twenty rows each.
    Produtos(101, 18);
    Produtos(102, 19);
    ImprimeConfirmado({101, 102});
    ASSERT_EQ(trabalhos.size(), 2u);
    for (const textprint::Trabalho& t : trabalhos) {
        ASSERT_EQ(t.paginas.size(), 2u);
        EXPECT_EQ(t.paginas[0].TextoEm(59, 2), "Folha 01 / 02 - Continua...");
        // Three rows on sheet 2, below its brought-forward line.
        EXPECT_TRUE(t.paginas[1].TextoEm(19, 10).startsWith("DE TRANSPORTE .....  "));
        EXPECT_FALSE(t.paginas[1].TextoEm(22, 6).isEmpty());
        EXPECT_EQ(t.paginas[1].TextoEm(23, 6), "");
    }
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(3, 144), "007001");
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(3, 144), "007002");
}

TEST_F(Amblor, TheLinesOfABodyObservationCountTowardsTheSheetsBeforeTheItemsPrint) {
    // Fifteen products and a body observation of three lines: 16 rows of the query, 18 lines.
    Produtos(102, 14);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MANTER RESFRIADO' || CHR(13) || CHR(10) || "
        "'ENTRE 0 E 4 GRAUS' || CHR(13) || 'LOTE 881' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = NULL, SERIE = '3' WHERE CODIGO_EMPRESA = 1");
    ImprimeConfirmado({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& p1 = trabalhos[0].paginas[0];
    ConfereCelulas(p1, {
                           {33, 6, "414"},
                           {34, 1, "MANTER RESFRIADO"},
                           {35, 1, "ENTRE 0 E 4 GRAUS"},
                           // 80,00 and fourteen of 1,00.
                           {36, 28, "A TRANSPORTAR....    94,00"},
                           {59, 2, "Folha 01 / 02 - Continua..."},
                       });
    const textprint::Pagina& p2 = trabalhos[0].paginas[1];
    ConfereCelulas(p2, {{19, 10, "DE TRANSPORTE .....  94,00"}, {20, 1, "LOTE 881"}});
    // The domestic customer's ICMS summary heading (no summary rows here), and the last label at column 2
    // of the row the block reached, over the heading.
    EXPECT_EQ(p2.TextoEm(54, 2), "Folha 02 / 02");
    EXPECT_EQ(p2.TextoEm(54, 1), "N");
    EXPECT_EQ(p2.Texto(54).mid(14).trimmed(), "Calculo ICMS                     Valor do ICMS  Aliquota");
    // Without numbering control the series is "1"; the number stays.
    EXPECT_EQ(Estado(102), "I/7002/1/NF");
    EXPECT_FALSE(Impressao(202).isEmpty());
}

TEST_F(Amblor, APreviewOrACancelledPrinterDialogWritesNothing) {
    struct Caso {
        const char* caso;
        bool cancela;
        size_t trabalhos;
    };
    for (const Caso& c : {Caso{"cancelled dialog", true, 0u}, Caso{"preview", false, 1u}}) {
        SCOPED_TRACE(c.caso);
        trabalhos.clear();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        conexao->commit();
        TF_Nota_Faturada& lista = Lista(125, 1);
        lista.RDprint.OpcoesPreview.Preview = !c.cancela;
        Clica(101);
        if (c.cancela)
            dialogs.CancelPrint();
        else
            dialogs.AnswerPrint();
        ui::testing::UserClick(*lista.b_imprime_nota);
        EXPECT_EQ(trabalhos.size(), c.trabalhos);
        if (c.cancela) {
            // Nothing read: the page keeps the list's own format.
            EXPECT_EQ(lista.RDprint.TamanhoQteLinhas, 72);
            EXPECT_EQ(lista.RDprint.TamanhoQteColunas, 170);
        } else {
            EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(3, 144), "007001");
        }
        EXPECT_EQ(Estado(101), "G/7001/1/NF");
        EXPECT_TRUE(Impressao(201).isEmpty());
    }
}

TEST_F(Amblor, TheLegendShowsTheFirstEightClassificationsOfTheNote) {
    // Nine products of nine classifications on domestic note 102.
    for (int i = 0; i < 9; ++i) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CODIGO_NCM, "
                           "CODIGO_CLASSIFICACAO) VALUES (%1, '0201%2', '0201%2', 'C%1')")
                .arg(50 + i)
                .arg(1000 + i));
        Item(700 + i, 102, 801 + i, 1, 1, 1);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = %1 WHERE SEQUENCIAL_PRODUTO = %2")
                .arg(50 + i)
                .arg(801 + i));
    }
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 10 WHERE CODIGO_EMPRESA = 1");
    ImprimeConfirmado({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    // After the legal texts (row 37, none here): four on row 38, four on row 39, the ninth left out.
    QStringList legenda;
    for (int linha : {38, 39})
        for (int coluna : {1, 18, 34, 50}) {
            const QString e = p.TextoEm(linha, coluna);
            EXPECT_TRUE(e.startsWith('C') && e.contains("-0201")) << linha << "," << coluna << ": " << e.toStdString();
            legenda << e;
        }
    legenda.removeDuplicates();
    EXPECT_EQ(legenda.size(), 8);
    EXPECT_FALSE(p.Texto(38).mid(65).contains("-0201"));
    EXPECT_FALSE(p.Texto(40).contains("-0201"));
}

TEST_F(Amblor, AnotherUnitPrintsItsQuantityInsteadOfTheWeightAndNoneWhenItIsZero) {
    struct Caso {
        const char* caso;
        double quantidade;
        const char* coluna98;
    };
    for (const Caso& c : {Caso{"three boxes", 3, "003"}, Caso{"no quantity", 0, ""}}) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE = %1 "
                           "WHERE ID_ITEM_SAIDA_PRODUTO = 13")
                .arg(c.quantidade));
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        trabalhos.clear();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        ImprimeConfirmado({102});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = trabalhos[0].paginas[0];
        ConfereCelulas(p, {{19, 14, "TRASEIRO C/ OSSO"}, {19, 85, "CX"}, {19, 98, c.coluna98}, {19, 131, "80,00"}});
        EXPECT_EQ(p.Texto(19).mid(90, 7).trimmed(), "");
    }
}

TEST_F(Amblor, TheLegalTextsPrintFromRow37OnlyWhenTheProductsDifferFromTheIcmsBase) {
    // The note's ICMS line with its legal text; the ICMS base is the line's base.
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, OBSERVACAO) "
        "VALUES (91, 102, 1, 1, 'REDUCAO DE BASE DE CALCULO CONFORME REGULAMENTO')");
    struct Caso {
        const char* caso;
        double base;
        const char* linha37;
    };
    for (const Caso& c : {Caso{"reduced base", 50, "REDUCAO DE BASE DE CALCULO CONFORME REGULAMENTO"},
                          Caso{"full base", 80, ""}}) {
        SCOPED_TRACE(c.caso);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        Sql(QStringLiteral("UPDATE VELDA_FIS.TRIBUTACAO_SAIDA SET BASE_CALCULO = %1 WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = 91")
                .arg(c.base));
        trabalhos.clear();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        ImprimeConfirmado({102});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(37, 1), c.linha37);
    }
}

}  // namespace
