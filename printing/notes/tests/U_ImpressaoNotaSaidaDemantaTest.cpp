// The Demanta form, printed from the invoiced-notes list's "&Nota Fiscal" button through its configured
// name: the typed and the drawn numbers, the body's blocks from line 28 to 42 and the refusal of a note
// that needs more, the tax texts of the lower block and the write-back of every printed note.

#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaDemanta.h"
#include "printing/notes/tests/NotaSaidaTeste.h"
#include "sales/notes/invoiced/U_Numero_Nota.h"

// Prints notes through the list screen against the fixture's database and compares three results:
// the captured pages, the dialogs shown and the rows left in the tables. The name registered here
// is the one SetUp configures, which is how the list's button reaches the form. A test changes its
// rows with Sql, queues the dialog answers, prints, and then reads trabalhos. Jobs, dialog calls,
// the open list and the connection are shared by the runs of one test, so a second run first needs
// Reinicia, or at least the list closed.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_demanta, ImprimeNotaSaidaDemanta)

namespace {

class Demanta : public NotaSaidaTeste {
  protected:
    // The base set-up goes first because the statements below update rows it has put in place. The
    // configured name must stay equal to the one registered at the top. The commit ends the
    // set-up's own transaction, as the tests later check that printing leaves none open.
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_demanta"));
        Sql("UPDATE VELDA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
    // The notes printed with the print dialog confirmed.
    TF_Nota_Faturada& ImprimeDemanta(std::initializer_list<int> notas) {
        // The print dialog opens inside Imprime, so its answer has to be waiting before the call.
        // One answer covers one run, however many notes it prints.
        dialogs.AnswerPrint();
        return Imprime(notas);
    }
    // A note and its order moved to another company.
    void Empresa(int nota, int empresa) {
        // The order is found as note + 100 (note 102, order 202), so this helper fits only notes
        // that keep that pairing. Both rows move together, otherwise note and order would name
        // different companies.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(empresa).arg(nota));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET CODIGO_EMPRESA = %1 WHERE SEQUENCIAL_PEDIDO = %2").arg(empresa).arg(nota + 100));
    }
    // Note 102 with `itens` products (301 and 401 ...) and the order's promotional discount.
    void Itens102(int itens, double desconto) {
        // Item 13, the note's own, survives and counts as the first, so only `itens` - 1 products
        // are added. Deleting the others first lets a test call this again with another count.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
        Produtos(102, itens - 1);
        // The discount is a percentage: 10 prints as 10,00%.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = %1 WHERE SEQUENCIAL_PEDIDO = 202").arg(desconto));
    }
    // Puts notes 101 and 102 back to unprinted with their numbers 7001 and 7002, and company 1's
    // sequence back to 1233, so that the next number drawn is 1234 again. Receivables and the
    // sequences of other companies are left as the previous run wrote them.
    void Reinicia() {
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7000 + SEQUENCIAL_NOTA_SAIDA - 100 "
            "WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        trabalhos.clear();
        dialogs.ClearCalls();
        // The next run opens the list afresh instead of reusing rows read before the updates
        // above.
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
    }
    // Looks at the first job only, with pages counted from 0 in print order; a test checks the
    // number of jobs and pages before it comes here.
    const textprint::Pagina& Pagina(size_t k) { return trabalhos.at(0).paginas.at(k); }
};

TEST_F(Demanta, ThreeNotesTakeTheTypedNumbersOnOneJobAndAreWrittenBack) {
    // A third note with its own order, since the fixture's pair is not enough to show the numbers
    // counting up. Its single item, 8 at 10,00, gives the 80 stored on the note.
    Pedido(203, 125, 1, 1);
    Nota(103, 203, 125, 1, "G", 7003, 80);
    Item(14, 103, 301, 1, 8, 10);
    // With these two settings the run asks for the first number in a dialog. The other tests leave
    // them alone and get their numbers from the company's sequence.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 5");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    dialogs.OnModal("TF_Numero_Nota", [](ui::Form& f) {
        auto& d = static_cast<TF_Numero_Nota&>(f);
        d.CurrencyEdit1->SetText(QStringLiteral("120"));
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    dialogs.AnswerNext(ui::mrYes);  // 120 is not the number proposed
    TF_Nota_Faturada& lista = ImprimeDemanta({101, 102, 103});
    // The dialog is confirmed once for the whole run, and the three notes come out as pages of one
    // job.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 72);
    EXPECT_EQ(t.formato.colunas, 170);
    ASSERT_EQ(t.paginas.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QString numero = QStringLiteral("000%1").arg(120 + k);
        EXPECT_EQ(Pagina(k).TextoEm(7, 148), numero);
        EXPECT_EQ(Pagina(k).TextoEm(68, 107), numero);
        // TextoEm counts columns from 1 but the style string is indexed from 0: position 147 is
        // column 148, where the number starts.
        EXPECT_EQ(Pagina(k).Estilos(7).mid(147, 1), "E");
        EXPECT_EQ(Pagina(k).TextoEm(8, 105), "XX");
    }
    // Amounts are aligned on their last digit, so the starting column depends on the length: 55,00
    // starts at 152 and 450,00 at 151, both ending at 156.
    ConfereCelulas(Pagina(0), {
                                  {14, 48, "5101"},
                                  {17, 5, "502 - IMPORTADORA DEL SUR"},
                                  {17, 150, "02/03/2026"},
                                  {19, 5, "AV. COLON 1200"},
                                  {21, 5, "ASUNCION"},
                                  {21, 120, "ISENTO"},
                                  {26, 65, "NCM"},
                                  {28, 9, "301"},
                                  {28, 15, "TRASEIRO C/ OSSO"},
                                  {28, 83, "10,000"},
                                  {28, 109, "002"},
                                  {28, 127, "5,50"},
                                  {28, 152, "55,00"},
                                  {28, 159, "12,00"},
                                  {29, 9, "302"},
                                  {29, 151, "450,00"},
                                  {45, 148, "500,00"},
                                  {47, 26, "0,00"},
                                  {47, 148, "500,00"},
                                  {50, 9, "O PROPRIO"},
                                  {54, 34, "DIVERSOS"},
                                  {57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"},
                                  {58, 10, "Base Calculo FRETE:"},
                                  {59, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."},
                                  {60, 10, "Pedido No. - 201"},
                              });
    // The description is compressed: its 40 characters reach beyond the code at 48, which prints over them.
    EXPECT_TRUE(Pagina(0).TextoEm(14, 5).startsWith("VENDA DE PRODUCAO DO ESTABELECIMENTO"));
    EXPECT_EQ(Pagina(0).Estilos(14).mid(4, 1), "7");
    EXPECT_EQ(Pagina(1).TextoEm(17, 5), "501 - MERCADO BOM");
    // Three notes from 120 use up 122, and the list then stands on the number after it.
    EXPECT_EQ(lista.numero_nota_inicial, 123);
    EXPECT_EQ(Estado(101), "I/120/1/NF");
    EXPECT_EQ(Estado(102), "I/121/1/NF");
    EXPECT_EQ(Estado(103), "I/122/1/NF");
    // The receivable follows its note: the part before the dash, 987 until now, becomes the new
    // number and the instalment's suffix stays.
    EXPECT_EQ(Titulo(601), "120-1");
    EXPECT_EQ(Titulo(602), "120-2");
    // The sequence stores the last number used, not the next one. A typed number replaces it even
    // when lower: it stood at 1233.
    EXPECT_EQ(Sequencia(), 122);
    EXPECT_FALSE(conexao->inTransaction());
}

// Numbers are drawn per note from the sequence of the note's company, so one job can mix series of
// numbers. Company 1 offers 1234 and company 2 offers 100.
TEST_F(Demanta, EachCompanyDrawsItsOwnNumberAndAPrintedNoteWritesNothing) {
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 2");
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DISTRIBUIR) VALUES (126, 2, 'N')");
    Empresa(102, 2);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    ImprimeDemanta({101, 102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    // The printed note shows a newly drawn number and keeps its own.
    EXPECT_EQ(Pagina(0).TextoEm(7, 148), "001234");
    EXPECT_EQ(Estado(101), "I/7001/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");
    // 1234 was shown but not used up, since the printed note is not written; the second half of
    // the test draws it again.
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_EQ(Pagina(1).TextoEm(7, 148), "000100");
    EXPECT_EQ(Estado(102), "I/100/1/NF");
    EXPECT_EQ(Valor("SELECT SEQUENCIA_NOTA FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 2").toInt(), 100);
    EXPECT_FALSE(conexao->inTransaction());

    // A company without a sequence: that note prints nothing and is not written, the one before it is.
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (3, 'FRIGORIFICO TRES', 'FRIG')");
    Empresa(102, 3);
    // Also takes note 101 from 'I' back to 'G'. Left as printed, it would again show 1234 without
    // storing it, and the check that the earlier note is written would fail.
    Reinicia();
    ImprimeDemanta({101, 102});
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não existe sequência de nota fiscal para a empresa 3."});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    EXPECT_EQ(Pagina(0).TextoEm(7, 148), "001234");
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    // The refused note keeps its state and its old number, and the failure does not undo note 101,
    // already written.
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Demanta, TheDiscountBlockAndTheObservationsFlowBelowTheItemsAndABodyPastLine42IsRefused) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MANTER RESFRIADO' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    struct Caso {
        int itens;
        double desconto;
        int bloco;        // first line of the discount block; 0: none
        int observacao;   // 0: refused
    };
    // Ten items fill 28 to 37, the block 38 to 41 and the observation lands on 42, the last that
    // fits. Thirteen items end at 40: without a discount the observation takes 41, but with one
    // the block would run to 44 and the note is refused. Fifteen items reach 42 by themselves and
    // leave no line for the observation.
    for (const Caso& c : {Caso{7, 10, 35, 39}, Caso{9, 10, 37, 41}, Caso{10, 10, 38, 42}, Caso{13, 0, 0, 41},
                          Caso{13, 10, 0, 0}, Caso{15, 0, 0, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 items, discount %2").arg(c.itens).arg(c.desconto).toStdString());
        Itens102(c.itens, c.desconto);
        Reinicia();
        ImprimeDemanta({101, 102});
        // A failed ASSERT leaves the whole test, so the cases after it are not run.
        ASSERT_EQ(trabalhos.size(), 1u);
        if (c.observacao == 0) {
            EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
            // Note 101 printed and written; nothing of 102.
            ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
            EXPECT_EQ(Pagina(0).TextoEm(17, 5), "502 - IMPORTADORA DEL SUR");
            EXPECT_EQ(Estado(101), "I/1234/1/NF");
            EXPECT_EQ(Estado(102), "G/7002/1/NF");
            // Only note 101 used a number; the refused one did not consume 1235.
            EXPECT_EQ(Sequencia(), 1234);
            EXPECT_FALSE(conexao->inTransaction());
            continue;
        }
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
        const textprint::Pagina& p = Pagina(1);
        EXPECT_EQ(p.TextoEm(27 + c.itens, 9), QString::number(400 + c.itens - 1));
        if (c.bloco > 0) {
            // The note's own item is worth 80 and each added product 1, so 7 items give a subtotal
            // of 86,00 and a discount of 8,60.
            const double total = 80 + c.itens - 1;
            // Amounts are right-aligned in ten columns from 147: 86,00 has five characters and
            // starts at 152, while 8,60 starts at 153. The closing total is 80,00 in each case,
            // whatever the added products come to.
            ConfereCelulas(p, {{c.bloco, 121, "SUBTOTAL.........:"},
                               {c.bloco, 147 + 10 - int(QString::number(total, 'f', 2).size()),
                                QString::number(total, 'f', 2).replace('.', ',')},
                               {c.bloco + 1, 121, "DESCONTO (10,00%) :"},
                               {c.bloco + 1, 147 + 10 - int(QString::number(total / 10, 'f', 2).size()),
                                QString::number(total / 10, 'f', 2).replace('.', ',')},
                               {c.bloco + 2, 147, "................."},
                               {c.bloco + 3, 121, "VALOR TOTAL......:"},
                               {c.bloco + 3, 152, "80,00"}});
        }
        EXPECT_EQ(p.TextoEm(c.observacao, 9), "MANTER RESFRIADO");
        EXPECT_EQ(Estado(102), "I/1235/1/NF");
    }
}

TEST_F(Demanta, ALongBodyObservationPrints450CharactersOnThreeLines) {
    QString texto;
    // Each word is exactly ten characters with its blank and has its own number, so a lost or
    // repeated piece shows up. A line of 150 takes 15 words: the second starts at OBS000015, the
    // third at OBS000030, and the last three words are cut.
    for (int i = 0; i < 48; ++i) texto += QStringLiteral("OBS%1 ").arg(i, 6, 10, QLatin1Char('0'));
    ASSERT_EQ(texto.size(), 480);
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 102").arg(texto));
    ImprimeDemanta({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = Pagina(0);
    const QString junto = texto.trimmed();
    EXPECT_EQ(p.Texto(39).mid(8).trimmed(), junto.mid(0, 150).trimmed());
    EXPECT_EQ(p.Texto(40).mid(8).trimmed(), junto.mid(150, 150).trimmed());
    EXPECT_EQ(p.Texto(41).mid(8).trimmed(), junto.mid(300, 150).trimmed());
    EXPECT_EQ(p.Texto(42), "");
}

TEST_F(Demanta, TheLowerBlockFollowsTheCompanyTheParametersAndThePrintedNotesFreightType) {
    qputenv("CORVANA_DEMANTA_RESPONSAVELICMSFRETE", "TRANSPORTADORA RESPONSAVEL LTDA");
    // The percentage gives the base of the retained ICMS: 20% of the 100,00 freight is 20,00, and
    // the 12% rate on that is 2,40.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_IPI_NOTA = 1, PERCENTUAL_BASE = 20 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI_NFE = 5, VALOR_IPI_NFE = 4 WHERE ID_ITEM_SAIDA_PRODUTO = 13");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 100, ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F', FRETE = 100, ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'SOAP' WHERE CODIGO_EMPRESA = 1");
    // The list's cursor stands on the CIF note: the FOB note still gets a blank.
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(125, 1);
    // The order of the clicks matters: the last one leaves the cursor on 102. The other way round,
    // the cursor's freight type and note 101's would agree and a form reading the wrong one would
    // pass.
    Clica(101);
    Clica(102);
    dialogs.AnswerPrint();
    ui::testing::UserClick(*lista.b_imprime_nota);
    // Removed before the first ASSERT, which could otherwise leave the test with the variable
    // still set for those that follow in the process.
    qunsetenv("CORVANA_DEMANTA_RESPONSAVELICMSFRETE");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    {
        // Note 101, a customer abroad: the base and the retained ICMS, then a blank for the FOB note.
        const textprint::Pagina& p = Pagina(0);
        ConfereCelulas(p, {{28, 132, "55,00"},
                           {57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
                           {58, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + "      100,00"},
                           {59, 10, QStringLiteral("BASE DE CALCULO    R$        ") + "       20,00"},
                           {60, 10, QStringLiteral("ICMS A SER RETIDO  R$        ") + "        2,40"},
                           {62, 10, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"},
                           {63, 10, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"},
                           {64, 10, "DO RICMS."},
                           {65, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."}});
        EXPECT_EQ(p.Texto(61), "");
    }
    const textprint::Pagina& p = Pagina(1);
    ConfereCelulas(p, {{28, 9, "301"},
                       {28, 132, "80,00"},
                       {28, 142, "12,00"},
                       {28, 148, "5,00"},
                       {28, 158, "4,00"},
                       {58, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + "      100,00"},
                       {59, 10, "RESPONSAVEL PELO ICMS - TRANSPORTADORA RESPONSAVEL LTDA"},
                       {60, 10, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"}});
}

TEST_F(Demanta, Company6GetsItsIcmsBaseAndCompany60ItsOrderOnTheStub) {
    for (int empresa : {6, 60}) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
                           "VALUES (%1, 'FRIGORIFICO %1', 'FRIG')")
                .arg(empresa));
        // Without this row the notes would be refused for lack of a sequence, as in the test of
        // companies above.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (%1, 10)")
                .arg(empresa));
    }
    Empresa(101, 6);
    Empresa(102, 60);
    // Gives note 101 a tax row, whose base of 1234.5 is what company 6's line prints as 1.234,50.
    // Note 102 gets none here.
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
        "CODIGO_TIPO_TRIBUTACAO, "
        "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (14001, 101, 1, 1, 5101, 1234.5, 12, 148.14)");
    ImprimeDemanta({101, 102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& seis = Pagina(0);
    // The summary's row, then the company's base and the closing lines.
    EXPECT_EQ(seis.TextoEm(58, 13), "5101");
    EXPECT_EQ(seis.TextoEm(59, 10), "BASE ICMS(R$ 1.234,50)");
    EXPECT_EQ(seis.TextoEm(60, 10), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    EXPECT_EQ(seis.TextoEm(69, 115), "");
    const textprint::Pagina& sessenta = Pagina(1);
    EXPECT_EQ(sessenta.TextoEm(69, 115), "Pedido No. - 202");
    EXPECT_FALSE(sessenta.Texto(60).contains("BASE ICMS"));
}

TEST_F(Demanta, ACancelledDialogPrintsNothingAndAPreviewWritesNothing) {
    dialogs.CancelPrint();
    // Calls Imprime directly, because ImprimeDemanta would queue a confirmation as well.
    Imprime({101, 102});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");

    F_Nota_Faturada->Close();
    TF_Nota_Faturada& lista = Lista(125, 1);
    // Set on the open list's own component before printing: the form has to take the preview
    // choice from there and leave it as found.
    lista.RDprint.OpcoesPreview.Preview = true;
    ImprimeDemanta({101, 102});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas.size(), 2u);
    // The preview's print button is disabled: paper printed from there would carry numbers that
    // were not written to the notes.
    EXPECT_EQ(botoes, std::vector<textprint::TBotaoImprimir>{textprint::Inativo});
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());
    // The screen's component is as it was.
    EXPECT_TRUE(lista.RDprint.OpcoesPreview.Preview);
    lista.RDprint.OpcoesPreview.Preview = false;
}

TEST_F(Demanta, TheNotesWeightsAddThePackagesToTheGrossWeight) {
    Sql("INSERT INTO VELDA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (14001, 'CAIXA', 0.5)");
    Sql("UPDATE VELDA_VEN.PRODUTO SET ID_EMBALAGEM = 14001 WHERE SEQUENCIAL_PRODUTO = 301");
    TF_Nota_Faturada& lista = Lista(125, 1);
    data::Query& q = lista.Q_PesoNota;
    // The query is closed before its parameter changes, so that Open runs it again for note 101.
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(101);
    q.Open();
    // 10 kg in two packages of 0,5 and 4,5 kg of a product without package.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 14.5);
    // Two packages of 0,5 add 1 kg to the 14,5 net. The package weight is multiplied by the number
    // of packages, not by the quantity, and a product without a package adds nothing instead of
    // emptying the sum.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat(), 15.5);
}

}  // namespace
