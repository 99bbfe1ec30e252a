// Prescriptions and delivery orders of an AGRI company's invoiced notes: issuing under the agronomist chosen
// once, the products sold without culture, the prescriptions dialog, the dot-matrix page cell by cell,
// a refused printer set-up, and the delivery order's pages by loading list.

#include <QDir>

#include "core/U_PesquisaGlobal.h"
#include "core/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/report/Viewer.h"
#include "platform/textprint/RDprint.h"
#include "sales/notes/invoiced/U_Receituarios.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

// Twelve handling lines: the first of 130 characters.
QString Manejo() {
    // The letters change after character 125, so the page shows by its letters where the long line
    // was cut.
    QStringList linhas{QString(125, QLatin1Char('A')) + QStringLiteral("BBBBB")};
    // Each further line carries its own number, which lets the page test tell which lines printed,
    // in which row, and which were left out.
    for (int i = 2; i <= 12; ++i) linhas << QStringLiteral("LINHA %1").arg(i);
    return linhas.join(QStringLiteral("\r\n"));
}

// SetUp seeds an agricultural company with agronomists and prescribed products. The helpers then
// register dialog answers before the click that opens the dialogs, because a modal runs inside
// that click: a test calls Lista, selects notes with Clica, registers the agronomist's choice and
// only then calls Receituarios.
class Receituario : public NotaFaturadaTeste {
  protected:
    void SetUp() override {
        // The base goes first because it provides the connection and the company and note rows
        // that the statements below update or refer to.
        NotaFaturadaTeste::SetUp();
        // The tests expect the prescription and delivery order buttons to be visible with this
        // line of business, and the city is printed in front of the date on the delivery order.
        Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI', CIDADE = 'DOURADOS' WHERE CODIGO_EMPRESA = 1");
        // Product 200 is prescribed for soy; product 123 is sold for no culture.
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, QUANTIDADE_CAIXA, "
            "UNIDADE_MEDIDA) VALUES (200, 200, 'HERBICIDA ÁGIL 1L', 30, 1, 'LT')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, QUANTIDADE_CAIXA, "
            "UNIDADE_MEDIDA) VALUES (123, 123, 'ADUBO 50KG', 31, 1, 'SC')");
        Sql("INSERT INTO VELDA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (1, 'SOJA')");
        Sql("INSERT INTO VELDA_AGR.PRAGA (ID_PRAGA, NOME_COMUM) VALUES (1, 'FERRUGEM ASIÁTICA')");
        Sql("INSERT INTO VELDA_AGR.FORMA_APLICACAO (ID_FORMA_APLICACAO, DESCRICAO) VALUES (1, 'TERRESTRE')");
        Sql("INSERT INTO VELDA_AGR.AGRONOMO (ID_AGRONOMO, NOME, ENDERECO, BAIRRO, CIDADE, UF, CPF, CREA, VISTO) VALUES "
            "(1, 'JOSÉ AGRÔNOMO', 'RUA DAS FLORES 10', 'CENTRO', 'DOURADOS', 'MS', '123.456.789-09', 'CREA-5555', 'V-77')");
        // Agronomist 2 has only a closed record (ENCERRADO = 1, below), so the lookup must leave
        // him out although he exists.
        Sql("INSERT INTO VELDA_AGR.AGRONOMO (ID_AGRONOMO, NOME) VALUES (2, 'ANA SEM ART')");
        Sql("INSERT INTO VELDA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO, ENCERRADO) VALUES (10, 1, 5555, 0)");
        Sql("INSERT INTO VELDA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO, ENCERRADO) VALUES (20, 2, 6666, 1)");
        // Dose 2 LT per hectare goes with the 10 LT sold on note 22: the page is expected to show
        // an area of 5,00, which is what 10 LT covers at that dose.
        Sql(QStringLiteral("INSERT INTO VELDA_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, DOSE, "
                           "UNIDADE_DOSE, UNIDADE_MEDIDA_AREA, DESCRICAO_UNIDADE_AREA, NUMERO_APLICACAO, FORMULACAO, "
                           "CONCENTRACAO, ID_FORMA_APLICACAO, EPOCA_APLICACAO, INTERVALO_SEGURANCA, MANEJO, RECOMENDACAO) "
                           "VALUES (1, 200, 1, 1, 2, 'LT', 'HA', 'HECTARE', 2, 'CONCENTRADO EMULSIONAVEL', '250 G/L', 1, "
                           "'PRE-PLANTIO', '30 DIAS', '%1', 'NAO APLICAR COM VENTO')")
                .arg(Manejo()));
        // Note 22 (printed, order 78): product 200 for soy and product 123 without culture; note 21 (order 77):
        // product 200 for soy.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, ID_CULTURA) "
            "VALUES (781, 78, 200, 1)");
        // ID_CULTURA is left null here, and that alone makes product 123 the one named in the
        // message about products without culture.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (782, 78, 123)");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, ID_CULTURA) "
            "VALUES (771, 77, 200, 1)");
        Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) VALUES (10, 22, 781, 200, 'LT', 10)");
        Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) VALUES (11, 22, 782, 123, 'SC', 4)");
        // This item of note 21 has a higher id than those of note 22, yet the tests expect
        // prescription 1 for note 21, so numbering must not follow the item ids.
        Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) VALUES (12, 21, 771, 200, 'LT', 3)");
        // With the set-up committed, a rollback inside a test discards only what the screen itself
        // left uncommitted.
        conexao->commit();
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        // The global only borrows the form; the fixture's unique_ptr owns it.
        F_PesquisaGlobal = pesquisa.get();
        // The set-up hook is shared by the whole process, so it is cleared before and after each
        // test to keep one test's hook from reaching the next.
        textprint::DefineSetup(nullptr);
    }
    void TearDown() override {
        textprint::DefineSetup(nullptr);
        // The base is torn down while the lookup form still exists; the global is then cleared
        // before the form is destroyed, so it is never left pointing at a deleted form.
        NotaFaturadaTeste::TearDown();
        F_PesquisaGlobal = nullptr;
        pesquisa.reset();
    }
    // Chooses the agronomist of row `linha` each time the lookup opens (-1 cancels); counts the openings.
    void EscolheAgronomo(int linha) {
        // The handler answers every later opening as well, not just the next one, so it outlives
        // this call; linha is therefore captured by value.
        dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal"), [this, linha](ui::Form& f) {
            ++consultasAgronomo;
            data::Query& q = *pesquisa->Query;
            // The list is rebuilt at each opening, so agronomos holds what the last lookup
            // offered, while the counter keeps adding up.
            agronomos.clear();
            for (q.First(); !q.Eof(); q.Next()) agronomos << q.Fields(0)->AsString();
            // Cancelling comes after the count and the listing, so a cancelled lookup can still be
            // checked for both.
            if (linha < 0) return int(ui::mrCancel);
            // The listing loop ran to the end, so the cursor returns to the first row before
            // moving: linha 0 is the first agronomist offered.
            q.First();
            q.MoveBy(linha);
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
    }
    // The prescriptions the dialog listed ("receita/nota"), printing all of them when imprime.
    QStringList Receituarios(bool imprime) {
        QStringList listadas;
        // Capturing the locals by reference works because the click below runs the dialog to its
        // end before this function returns.
        dialogs.OnModal("TF_Receituarios", [&](ui::Form& f) {
            auto& d = static_cast<TF_Receituarios&>(f);
            data::Query& q = d.Q_ReceituarioB;
            for (q.First(); !q.Eof(); q.Next())
                listadas << q.FieldByName(QStringLiteral("NUMERO_RECEITA"))->AsString() + QLatin1Char('/') +
                                q.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString();
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Receituarios.png")));
            if (imprime) {
                // Selecting comes before printing, and both happen while the dialog is still open,
                // as its buttons and query are gone afterwards.
                ui::testing::UserClick(*d.b_selecionar);
                ui::testing::UserClick(*d.b_imprimir);
            }
            return int(ui::mrOk);
        });
        // The button is reached through the form's global, so Lista must have been called before
        // this helper.
        ui::testing::UserClick(*F_Nota_Faturada->b_receituario);
        return listadas;
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    ui::DialogCall Chamada(const char* texto) {
        // Returns a copy of the first call with exactly this text. When none matches, the failure
        // is recorded and an empty call is returned, so the test goes on instead of stopping.
        for (const ui::DialogCall& c : dialogs.Calls())
            if (c.text == QString::fromUtf8(texto)) return c;
        ADD_FAILURE() << "no dialog " << texto;
        return {};
    }
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    int consultasAgronomo = 0;
    QStringList agronomos;
};

TEST_F(Receituario, TheAgronomistIsAskedOnceAndEachNoteGetsItsPrescriptions) {
    TF_Nota_Faturada& l = Lista();
    Clica(21);
    Clica(22);
    ASSERT_TRUE(l.b_receituario->Visible());
    EscolheAgronomo(0);
    const QStringList listadas = Receituarios(false);
    // Two notes need prescriptions but the lookup opens once: the first choice serves the whole
    // run.
    EXPECT_EQ(consultasAgronomo, 1);
    // Only agronomists with an open technical-responsibility record are offered.
    EXPECT_EQ(agronomos, QStringList{"JOSÉ AGRÔNOMO"});
    EXPECT_EQ(listadas, (QStringList{"1/Nota Fiscal Nr. 5010", "2/Nota Fiscal Nr. 5012"}));
    // Both prescriptions hang on record 10, the open one of the chosen agronomist, rather than on
    // the agronomist's own id.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_AGR.EMISSAO_RECEITUARIO WHERE ID_AGRONOMO_ART = 10"), 2);
    EXPECT_EQ(dialogs.Texts().first(),
              "As receitas para os produtos 123 não foram geradas porque não possuem culturas no cadastro de pedidos !");
    // Issued for good.
    conexao->rollback();
    // The rollback before this would have removed uncommitted rows, so a count of 2 shows that
    // issuing commits its work.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_AGR.EMISSAO_RECEITUARIO"), 2);

    // Again: the notes have prescriptions, nobody is asked and nothing new is issued.
    consultasAgronomo = 0;
    // The lookup's handler is still registered, so a count of 0 afterwards means the lookup did
    // not open, not that it went unanswered.
    EXPECT_EQ(Receituarios(false), (QStringList{"1/Nota Fiscal Nr. 5010", "2/Nota Fiscal Nr. 5012"}));
    EXPECT_EQ(consultasAgronomo, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_AGR.EMISSAO_RECEITUARIO"), 2);
}

TEST_F(Receituario, ACancelledLookupIsOfferedAgainAndIssuesNothing) {
    // Item 12 belongs to note 21. Its number 41 could not come from a fresh numbering, so seeing
    // it in the list shows that the existing prescription was reused.
    Sql("INSERT INTO VELDA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, NUMERO_RECEITA, ID_ITEM_SAIDA_PRODUTO, "
        "ID_AGRONOMO_ART, ID_RECEITUARIO) VALUES (90, 41, 12, 10, 1)");
    conexao->commit();
    Lista();
    Clica(23);  // cancelled: skipped
    Clica(21);
    Clica(22);
    EscolheAgronomo(-1);
    // Note 21 already has its prescription; note 22 asks and is skipped.
    EXPECT_EQ(Receituarios(false), QStringList{"41/Nota Fiscal Nr. 5010"});
    EXPECT_EQ(consultasAgronomo, 1);
    // The one row counted is the one seeded above; cancelling added none for note 22.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_AGR.EMISSAO_RECEITUARIO"), 1);
}

TEST_F(Receituario, NoSelectedNoteIsRefused) {
    TF_Nota_Faturada& l = Lista();
    l.DBGrid1->SelectedRows.Clear();
    // The handler is called directly with an empty selection, so its own check is what answers.
    l.b_receituarioClick(l);
    EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO: É necessário selecionar a(s) nota(s) !"});
    EXPECT_EQ(Chamada("ATENÇÃO: É necessário selecionar a(s) nota(s) !").type, ui::mtInformation);
}

TEST_F(Receituario, ThePrescriptionPageHoldsEachValueInItsCell) {
    TF_Nota_Faturada& l = Lista();
    Clica(22);
    EscolheAgronomo(0);
    Receituarios(true);
    const textprint::Trabalho* t = l.RDReceituario.UltimoTrabalho();
    ASSERT_NE(t, nullptr);
    // Note 22 has two products but only one page, because the product without culture gets no
    // prescription.
    ASSERT_EQ(t->paginas.size(), 1u);
    EXPECT_EQ(l.RDReceituario.TamanhoQteLinhas, 66);
    EXPECT_EQ(l.RDReceituario.TamanhoQteColunas, 166);
    EXPECT_EQ(l.RDReceituario.FonteTamanhoPadrao, textprint::S12cpp);
    const textprint::Pagina& p = t->paginas[0];
    struct Celula {
        int linha, coluna;
        const char* texto;
    };
    // Columns count from 1. A field 8 wide from column 49 ends at 56, so "1" sits at 56; one 12
    // wide from column 70 ends at 81, so the four digits of "5555" start at 78. Accented letters
    // are expected without their accents, as in "AGIL" and "JOSE".
    const Celula celulas[] = {
        // Right-aligned in 8 from column 49 and in 12 from column 70.
        {5, 56, "1"},
        {5, 78, "5555"},
        {8, 5, "MERCADO BOM LTDA"},
        {10, 60, "Nota Fiscal Nr. 5012"},
        {14, 5, "SOJA"},
        {14, 30, "FERRUGEM ASIATICA"},
        {18, 5, "HERBICIDA AGIL 1L"},
        {18, 40, "HECTARE"},
        {18, 50, "2.000 LT/HA"},
        {18, 80, "2"},
        {21, 5, "CONCENTRADO EMULSIONAVEL"},
        {21, 30, "TERRESTRE"},
        {21, 71, "10,0000"},
        {21, 90, "LT"},
        {24, 5, "250 G/L"},
        {24, 30, "PRE-PLANTIO"},
        {24, 71, "30 DIAS"},
        // The 130-character line goes as 125 and then 5; of twelve lines the first eleven print.
        {27, 5, "BBBBB"},
        {28, 5, "LINHA 2"},
        {37, 5, "NAO APLICAR COM VENTO"},
        {52, 26, "JOSE AGRONOMO"},
        {54, 12, "RUA DAS FLORES 10, CENTRO - DOURADOS/MS"},
        {56, 7, "02/03/2026"},
        {56, 32, "123.456.789-09"},
        {56, 60, "CREA-5555"},
        {56, 82, "V-77"},
    };
    for (const Celula& c : celulas) {
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), QString::fromUtf8(c.texto)) << c.linha << "," << c.coluna;
    }
    EXPECT_EQ(p.TextoEm(26, 5), QString(125, QLatin1Char('A')));
    // The area, compressed and right-aligned in 12 from column 30: it ends where twelve compressed
    // characters placed at column 30 end.
    bool achou = false;
    // The area is searched for among the row's text runs because its compressed characters do not
    // line up with the page's normal columns.
    for (const textprint::Trecho& t : p.Trechos())
        if (t.linha == 18 && t.texto == QLatin1String("5,00")) {
            achou = true;
            EXPECT_TRUE(t.fonte.Contem(textprint::comp17));
            // Column 30 begins after 29 column widths, and the field is 12 compressed steps wide.
            // "5,00" takes the last four, so it starts eight steps into the field.
            EXPECT_EQ(t.Fim(), (30 - 1) * p.LarguraColuna() + 12 * t.passo);
        }
    // Without this, a page with no area at all would pass, since the checks inside the loop would
    // never run.
    EXPECT_TRUE(achou);
    // Handling lines 2 to 11 take rows 28 to 37 (the recommendation, from row 37, prints over the last);
    // the twelfth line is not printed.
    EXPECT_EQ(p.TextoEm(36, 5), "LINHA 10");
    // Every row is searched, so the twelfth line is caught wherever it might be printed, not just
    // below the eleventh.
    for (int linha = 1; linha <= 66; ++linha) {
        EXPECT_FALSE(p.Texto(linha).contains("LINHA 12")) << linha;
    }
}

TEST_F(Receituario, ARefusedPrinterSetUpPrintsNothing) {
    TF_Nota_Faturada& l = Lista();
    Clica(22);
    EscolheAgronomo(0);
    // A hook that returns false stands for a user who refuses the printer set-up; TearDown removes
    // it again.
    textprint::DefineSetup([](textprint::TRDprint&) { return false; });
    Receituarios(true);
    // The print button was clicked all the same, so a null job means that printing stopped at the
    // set-up.
    EXPECT_EQ(l.RDReceituario.UltimoTrabalho(), nullptr);
}

// ---- Delivery orders -------------------------------------------------------------------------------------------

TEST_F(Receituario, TheDeliveryOrderHasAPageForTheLoadingListWithItsNotesItems) {
    Sql("UPDATE VELDA_VEN.ROMANEIO SET NOME_MOTORISTA = 'CARLOS MOTORISTA', PLACA_VEICULO = 'ABC1D23' WHERE SEQUENCIAL_ROMANEIO = 123");
    // Item 781 is the herbicide of note 22; its lot and quantity are expected on the page as "L-01
    // (10)".
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, QUANTIDADE) VALUES (781, 'L-01', 10)");
    conexao->commit();
    TF_Nota_Faturada& l = Lista();
    // Only note 22 is selected, yet two notes are counted at the end: the order is built from the
    // loading list the note belongs to, not from the selection.
    Clica(22);
    QStringList textos;
    int paginas = 0;
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
        // The report is generated inside the handler because the preview and its viewer are in
        // reach only while the dialog is open; page count and texts are copied out for the checks.
        const report::Document d = static_cast<TF_Preview&>(f).Viewer()->GetReport()->Generate();
        paginas = d.PageCount();
        for (int i = 0; i < d.PageCount(); ++i) textos << d.PageTexts(i);
        return int(ui::mrOk);
    });
    ASSERT_TRUE(l.b_ordem_entrega->Visible());
    ui::testing::UserClick(*l.b_ordem_entrega);
    EXPECT_EQ(paginas, 1);
    for (const char* t : {"Ordem de Entrega", "123", "CARLOS MOTORISTA", "ABC1D23", "HERBICIDA ÁGIL 1L", "ADUBO 50KG",
                          "L-01 (10)", "TRASEIRO C/ OSSO",
                          "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e "
                          "condições de uso.",
                          "DOURADOS, 2 de março de 2026", "Responsável pela Entrega"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " | " << textos.join('|').toStdString();
    // Only the list's generated and printed notes: 21 and 22, not the cancelled 23.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0"), 2);
}

TEST_F(Receituario, ALoadingListWithoutGeneratedOrPrintedNotesHasNoDeliveryOrder) {
    // Changing every note of loading list 123 leaves none that is generated or printed, so the
    // message is the only dialog expected.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 123");
    conexao->commit();
    TF_Nota_Faturada& l = Lista();
    l.b_ordem_entregaClick(l);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há ordens de entrega a serem impressas !"});
}

}  // namespace
