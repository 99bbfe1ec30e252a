// The Tolmar forms of the main and the northern plant, printed from the invoiced-notes list: the form
// number without six trailing zeros, the rows that move with the number of items, the volumes' kind, the
// slaughter-origin lines by company and category, the item limit, preview and cancelled dialogs.

#include "core/U_Exportacoes.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTolmar.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Registers two forms that differ in rows, width and the way they ask for the printer, and runs
// largely the same expectations over both. The positions sit in Forma records, so a test loops
// over the records and works out its cells from them. ImprimeForma sets the configured name,
// queues the dialog answer and prints; the notes of a run land as pages of one job. What outlives
// a pass, such as the note's state, the captured jobs and the open list, is reset inside the
// loops, and TearDown removes the environment variables set for the origin text.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_tolmar, ImprimeNotaSaidaTolmar)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_tolmarnorte, ImprimeNotaSaidaTolmarNorte)

namespace {

// The two forms' rows and columns the tests look at.
struct Forma {
    // The name the form is exported under, written to the configuration; it also labels the passes
    // in failure traces.
    const char* rotina;
    // Decides more than the layout: the main form asks through the printer dialog, the northern
    // one through the set-up counted in setups.
    bool norte;
    // Rows counted from 1. corpoMenosDeDez is where the body observation starts while the note has
    // fewer than ten items, origem is the first of the two origin lines, and canhoto is the row
    // that repeats the number, with client and amount two rows below it.
    int linhaNumero, primeiroItem, corpoMenosDeDez, volumes, origem, canhoto;
};
// The values go by position, so a new int field among the rows would silently shift the ones after
// it.
const Forma kTolmar{"ex_impressao_nota_saida_tolmar", false, 3, 19, 35, 50, 57, 62};
// From the observation down, the positions are one row higher than on the main form, while the
// items start four rows lower. That leaves the northern form room for fewer items.
const Forma kNorte{"ex_impressao_nota_saida_tolmarnorte", true, 2, 23, 34, 49, 56, 61};

class Tolmar : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        // Categories 209 and 210 lie on either side of the limit that decides whether the origin
        // lines print.
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (209, 'VENDA ABATE', 1, '1', 'NF', 'V', 0)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (210, 'VENDA REVENDA', 1, '1', 'NF', 'V', 0)");
        // Long enough to wrap at 61 columns: the words up to EM take 56 characters, and VEICULO
        // with its blank would make 64.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'PRODUTO RESFRIADO MANTER ENTRE 0 E 4 GRAUS "
            "TRANSPORTE EM VEICULO REFRIGERADO' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        // The digit after ORIGEMABATE is the company, the last digit the line.
        qputenv("CORVANA_TOLMAR_ORIGEMABATE1LINHA1", "GADO ABATIDO NO FRIGORIFICO MODELO");
        qputenv("CORVANA_TOLMAR_ORIGEMABATE1LINHA2", "CAMPO GRANDE - MS - CNPJ 00.000.000/0001-91");
    }
    // Environment variables belong to the process, so left in place they would reach tests run
    // later in it.
    void TearDown() override {
        qunsetenv("CORVANA_TOLMAR_ORIGEMABATE1LINHA1");
        qunsetenv("CORVANA_TOLMAR_ORIGEMABATE1LINHA2");
        NotaSaidaTeste::TearDown();
    }
    // Runs the form on the notes; the main plant's printer dialog is confirmed unless told.
    void ImprimeForma(const Forma& forma, std::initializer_list<int> notas, bool confirmaDialogo = true) {
        Configura(QString::fromLatin1(forma.rotina));
        // The answer is queued before Imprime because the dialog opens during the print. None is
        // queued for the northern form, which would not use it up.
        if (!forma.norte) {
            if (confirmaDialogo)
                dialogs.AnswerPrint();
            else
                dialogs.CancelPrint();
        }
        Imprime(notas);
    }
    // The index counts pages of the first job, since all notes of a run share one job.
    const textprint::Pagina& Pagina(int i = 0) { return trabalhos.at(0).paginas.at(size_t(i)); }
};

// The notes are passed as 102, 101, yet 101 is the first page and takes the lower number: the
// order in which they are named does not decide the order of printing.
TEST_F(Tolmar, BothFormsPrintTheNotesAsPagesOfOneJobAndWriteThemBack) {
    for (const Forma& forma : {kTolmar, kNorte}) {
        SCOPED_TRACE(forma.rotina);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
        // Without this the second form would continue from 1235 and print 1236 and 1237.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        trabalhos.clear();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        ImprimeForma(forma, {102, 101});
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Trabalho& t = trabalhos[0];
        EXPECT_EQ(t.formato.linhas, 66);
        EXPECT_EQ(t.formato.colunas, forma.norte ? 166 : 96);
        EXPECT_EQ(t.formato.cpi, textprint::S12cpp);
        ASSERT_EQ(t.paginas.size(), 2u);
        const textprint::Pagina& p = t.paginas[0];
        const int l = forma.linhaNumero;
        // Most rows come from the record; the time stands on row 14 in both forms.
        ConfereCelulas(p, {{l, 60, "XX"},
                           {l, 86, "001234"},
                           {14, 86, "10:00"},
                           {forma.primeiroItem, 3, "301"},
                           {forma.primeiroItem, 7, "TRASEIRO C/ OSSO"},
                           {forma.primeiroItem + 1, 3, "302"},
                           // Two items: the body observation from its row, wrapped at 61 columns.
                           {forma.corpoMenosDeDez, 11, "PRODUTO RESFRIADO MANTER ENTRE 0 E 4 GRAUS TRANSPORTE EM"},
                           {forma.corpoMenosDeDez + 1, 11, "VEICULO REFRIGERADO"},
                           // The last item's quantity is 1: the volumes' kind (none stored) is printed.
                           {forma.volumes, 20, ""},
                           {forma.canhoto, 54, "RG:"},
                           {forma.canhoto, 86, "001234"},
                           {forma.canhoto + 2, 20, "502 - IMPORTADORA DEL SUR"},
                           {forma.canhoto + 2, 75, "R$ 500,00"}});
        EXPECT_EQ(t.paginas[1].TextoEm(l, 86), "001235");
        EXPECT_EQ(ValorTexto("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || SERIE FROM VELDA_MAT.NOTA_SAIDA "
                             "WHERE SEQUENCIAL_NOTA_SAIDA = 101"),
                  "I/1234/1");
        EXPECT_EQ(Estado(102).left(6), "I/1235");
        EXPECT_EQ(Titulo(601), "1234-1");
        EXPECT_EQ(Sequencia(), 1235);
    }
}

// The number after 1999999 would be 2000000, whose last six digits are zeros, so it is passed over
// for 2000001. The paper has room for 000001 only, while the note and the counter keep the whole
// number.
TEST_F(Tolmar, ANumberEndingInSixZerosIsSkippedAndPrintsItsLastSixDigits) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1999999 WHERE CODIGO_EMPRESA = 1");
    ImprimeForma(kTolmar, {101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Pagina().TextoEm(3, 86), "000001");
    EXPECT_EQ(Pagina().TextoEm(62, 86), "000001");
    EXPECT_EQ(Estado(101).left(9), "I/2000001");
    EXPECT_EQ(Sequencia(), 2000001);
}

// Up to nine items the observation keeps its fixed row, 35 or 34. It moves down one row with 10 or
// 11 items and two rows with 13.
TEST_F(Tolmar, TheBodyObservationRowFollowsTheNumberOfItemRows) {
    struct Caso {
        int itens;
        int tolmar, norte;
    };
    for (const Caso& c : {Caso{9, 35, 34}, Caso{10, 36, 35}, Caso{11, 36, 35}, Caso{13, 37, 36}}) {
        for (const Forma* forma : {&kTolmar, &kNorte}) {
            if (forma->norte && c.itens > 13) continue;
            SCOPED_TRACE(QStringLiteral("%1 itens, %2").arg(c.itens).arg(forma->rotina).toStdString());
            // The items up to 12 are the two the note starts with, which is why two fewer than
            // c.itens are added below.
            Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 101 AND ID_ITEM_SAIDA_PRODUTO > 12");
            Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
            Produtos(101, c.itens - 2);
            trabalhos.clear();
            if (F_Nota_Faturada) F_Nota_Faturada->Close();
            ImprimeForma(*forma, {101});
            ASSERT_EQ(trabalhos.size(), 1u);
            const int linha = forma->norte ? c.norte : c.tolmar;
            EXPECT_EQ(Pagina().TextoEm(linha, 11).left(17), "PRODUTO RESFRIADO");
            // primeiroItem + c.itens is the first row below the items, and the row above the
            // observation is expected blank only from there on. On the northern form 13 items end
            // on row 35 and the observation follows on 36, so there is no blank row to check.
            if (linha - 1 >= forma->primeiroItem + c.itens) {
                EXPECT_EQ(Pagina().Texto(linha - 1).mid(10).trimmed(), "");
            }
            // The last item row.
            EXPECT_EQ(Pagina().TextoEm(forma->primeiroItem + c.itens - 1, 7), "TRASEIRO C/ OSSO");
        }
    }
}

// The last item alone decides. The first item of note 101 has quantity 2, and the stored CAIXAS
// still prints as long as item 12 has quantity 1.
TEST_F(Tolmar, ALastItemOfMoreThanOneUnitPrintsDiversosAsTheVolumesKind) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = 'CAIXAS', QUANTIDADE_VOLUMES = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    ImprimeForma(kTolmar, {101});
    // Item 12 (the last, product 302) has quantity 1.
    EXPECT_EQ(Pagina().TextoEm(50, 20), "CAIXAS");
    EXPECT_EQ(Pagina().TextoEm(50, 10), "12");
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 2 WHERE ID_ITEM_SAIDA_PRODUTO = 12");
    // The first print turned the note to I; it goes back to G to be printed again.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    trabalhos.clear();
    F_Nota_Faturada->Close();
    ImprimeForma(kTolmar, {101});
    EXPECT_EQ(Pagina().TextoEm(50, 20), "DIVERSOS");
}

// Tries the limit from both sides on both forms. Without an origin, the northern form puts the due
// dates on row 57, the origin's second row; with one, they move up to row 55.
TEST_F(Tolmar, TheSlaughterOriginOfCompany1PrintsForCategoriesBelow210) {
    struct Caso {
        int categoria;
        bool imprime;
    };
    for (const Caso& c : {Caso{209, true}, Caso{210, false}}) {
        for (const Forma* forma : {&kTolmar, &kNorte}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.categoria).arg(forma->rotina).toStdString());
            Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SEQUENCIAL_CATEGORIA_PEDIDO = %1 "
                               "WHERE SEQUENCIAL_NOTA_SAIDA = 101")
                    .arg(c.categoria));
            trabalhos.clear();
            if (F_Nota_Faturada) F_Nota_Faturada->Close();
            ImprimeForma(*forma, {101});
            ASSERT_EQ(trabalhos.size(), 1u);
            EXPECT_EQ(Pagina().TextoEm(forma->origem, 1), c.imprime ? "GADO ABATIDO NO FRIGORIFICO MODELO" : "");
            // The northern form's due dates of the collection-billed order go on row 57, above the
            // slaughter origin (row 55) when it prints.
            const QString vencimentos = QStringLiteral("Venc. 01/04/2026  01/04/2026");
            EXPECT_EQ(Pagina().TextoEm(forma->origem + 1, 1),
                      c.imprime ? QStringLiteral("CAMPO GRANDE - MS - CNPJ 00.000.000/0001-91")
                                : forma->norte ? vencimentos : QString());
            if (forma->norte) {
                EXPECT_EQ(Pagina().TextoEm(55, 1), c.imprime ? vencimentos : QString());
            }
        }
    }
}

// The note's company 3 has no origin text, while one is set for company 2 on purpose: the rows 57
// and 58 must stay blank and not borrow the text of another company.
TEST_F(Tolmar, ANoteOfAnotherCompanyPrintsNoSlaughterOrigin) {
    qputenv("CORVANA_TOLMAR_ORIGEMABATE2LINHA1", "GADO ABATIDO NO FRIGORIFICO DA UNIDADE 2");
    // Company 3 gets a full chain of its own: user access, parameters, a counter at 40 that makes
    // the note 41, a shipment, an order, a note and an item.
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, ID_PAIS) "
        "VALUES (3, 'FRIGORIFICO NORTE', 'FRIG', '11222333000262', 1)");
    Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 3)");
    Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, "
        "UTILIZA_SELO_FISCAL, TRAVAR_FAT_VALOR_DIVERGENTE, PESQUISA_AUTOMATICA_ROMANEIO) VALUES (3, 0, 2, 0, 0, 0, 0)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 40)");
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DISTRIBUIR) VALUES (126, 3, 'N')");
    Pedido(301, 126, 3, 1);
    Nota(111, 301, 126, 3, "G", 90, 100);
    Item(31, 111, 301, 1, 10, 10);
    Configura(QString::fromLatin1(kTolmar.rotina));
    conexao->commit();
    // The list is opened directly and not through ImprimeForma, because it has to show shipment
    // 126 of company 3.
    TF_Nota_Faturada& lista = Lista(126, 3);
    Clica(111);
    // Queued before the click, since the click runs the whole print.
    dialogs.AnswerPrint();
    ui::testing::UserClick(*lista.b_imprime_nota);
    // Removed before the first ASSERT, which can leave the test early; TearDown clears only the
    // variables of company 1.
    qunsetenv("CORVANA_TOLMAR_ORIGEMABATE2LINHA1");
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Pagina().TextoEm(3, 86), "000041");
    EXPECT_EQ(Pagina().Texto(57).trimmed(), "");
    EXPECT_EQ(Pagina().Texto(58).trimmed(), "");
}

// 19 items are too many for the main form and 14 for the northern one, which still prints 13. Note
// 101 also has a body observation, but it has its own rows and does not count here. The refusal
// draws no number, so the counter stays at 1233.
TEST_F(Tolmar, MoreItemRowsThanTheFormHoldsAreRefusedAndNothingIsWritten) {
    struct Caso {
        const Forma* forma;
        int itens;
    };
    for (const Caso& c : {Caso{&kTolmar, 19}, Caso{&kNorte, 14}}) {
        SCOPED_TRACE(c.forma->rotina);
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 101 AND ID_ITEM_SAIDA_PRODUTO > 12");
        Produtos(101, c.itens - 2);
        trabalhos.clear();
        dialogs.ClearCalls();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        // The note needs no reset between the passes, because a refusal leaves it unchanged.
        ImprimeForma(*c.forma, {101});
        EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
        EXPECT_TRUE(trabalhos.empty());
        EXPECT_EQ(Estado(101).left(6), "G/7001");
        EXPECT_EQ(Sequencia(), 1233);
        EXPECT_FALSE(conexao->inTransaction());
    }
}

TEST_F(Tolmar, APreviewOrACancelledDialogWritesNothing) {
    preview = true;
    ImprimeForma(kNorte, {101});
    ASSERT_EQ(trabalhos.size(), 1u);
    // The preview cannot be sent to the printer.
    EXPECT_EQ(botoes, std::vector<textprint::TBotaoImprimir>{textprint::Inativo});
    // The preview shows the number the note would get, although the counter is not moved.
    EXPECT_EQ(Pagina().TextoEm(2, 86), "001234");
    EXPECT_EQ(Estado(101).left(6), "G/7001");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());

    // The main plant's printer dialog cancelled, the northern plant's set-up cancelled.
    preview = false;
    trabalhos.clear();
    F_Nota_Faturada->Close();
    // The false queues a cancel as the answer to the printer dialog.
    ImprimeForma(kTolmar, {101}, false);
    EXPECT_TRUE(trabalhos.empty());
    // This is still the set-up of the preview above: the main form's cancelled dialog adds none.
    EXPECT_EQ(setups, 1);
    confirmaSetup = false;
    F_Nota_Faturada->Close();
    ImprimeForma(kNorte, {101});
    // The set-up was opened and turned down, so the count rises although nothing prints.
    EXPECT_EQ(setups, 2);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101).left(6), "G/7001");
    EXPECT_EQ(Sequencia(), 1233);
}

}  // namespace
