// The transit guides of Lorvane, Quintrel, Marvesk and Marvesk Dorvaz printed on the host's second
// printer: the products, a line of asterisks, the memo line by line with "OBS:" on the first line of each
// page, every page closed by its own block of totals, shipment data and date; the memo given back after
// the print, whether it ends or fails.

#include "printing/certificates/tests/PedidoTeste.h"

#include "core/U_Utilitarios.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"

namespace pedido {
namespace {

// The four layouts are checked in one way: a test seeds products, Prepara readies the screen for
// the named layout, Imprime runs it, and the job recorded in trabalhos is compared cell by cell.
// Whole pages are built in a Folha, product rows by Itens and the totals and shipment data by the
// layout's own block helper, and then matched with Confere. Single cells are read with Em. The
// derived fixtures hold what differs between layouts. Loops over several cases drop the screen
// after each print, so that typed edits and flags don't reach the next case.
const QString kAsteriscos74(74, QLatin1Char('*'));

// Prepara stops short of printing so that a test can still change an edit, a date or the export
// hook; Imprime1 is for tests that need no such change.
class GuiasLinhasMemo : public Pedidos {
  protected:
    void SetUp() override {
        Pedidos::SetUp();
        // These variables belong to the whole process, so TearDown must unset them or later tests
        // would see them. The values 4321 and 5678 differ from the 1234 that the report supplies,
        // which shows in the printed block where a number came from.
        qputenv("CORVANA_CERTIFICADOS_SIFLORVANE", "4321");
        qputenv("CORVANA_CERTIFICADOS_SIFQUINTREL", "5678");
        Sql("UPDATE VELDA_FIS.EMPRESA SET NOME_FANTASIA = 'NEVASCO' WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
    void TearDown() override {
        qunsetenv("CORVANA_CERTIFICADOS_SIFLORVANE");
        qunsetenv("CORVANA_CERTIFICADOS_SIFQUINTREL");
        // The simulated failure is cleared while the connection is still at hand, before the base
        // fixture is torn down.
        conexao->packageState(hostdb::routines::kFalhaDataFaturamento) = QVariant();
        Pedidos::TearDown();
    }
    // The screen on the first order, the edits the blocks print typed as the clerk types them.
    void Prepara(const char* nome, const QString& memo = QString()) {
        Configura("", QString::fromLatin1(nome));
        Abre();
        SoPrimeiro();
        ui::testing::UserType(*tela->edSerie, "1");
        ui::testing::UserType(*tela->edGrau1, "0");
        ui::testing::UserType(*tela->edGrau2, "GRAUS");
        tela->Memo1->SetText(memo);
    }
    void Imprime1(const char* nome, const QString& memo = QString()) {
        Prepara(nome, memo);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    // The text placed at a cell of a page, and its style as Folha writes it.
    static QString Em(const textprint::Pagina& p, int linha, int coluna) {
        // The first call at the cell wins. The marker "<nada>" stands for a cell that was never
        // printed, which differs from a cell printed with an empty text.
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha == linha && ch.coluna == coluna) return ch.texto;
        return QStringLiteral("<nada>");
    }
    // True also for a cell printed with an empty text, so tests that accept both an empty and an
    // absent cell have to ask for each.
    static bool Imprimiu(const textprint::Pagina& p, int linha, int coluna) {
        return Em(p, linha, coluna) != QStringLiteral("<nada>");
    }
    // Every page of the job on its page: nothing off the form, nothing overlapping.
    void ConfereFolhas() {
        // A failed ASSERT leaves only this helper, not the calling test. With no job at all, the
        // Paginas call that follows in the test throws from at(0).
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].CelulasFora(), 0);
        for (const textprint::Pagina& p : trabalhos[0].paginas) EXPECT_EQ(textprint::ChamadasSobrepostas(p), QStringList());
    }
    // The columns cd, cp, cq and cn take the name, the weight, the quantity and nat. Each row
    // weighs 10,500 and counts 1,00, so the totals of a page follow from its rows: 5 products give
    // 52,500 and 5,00. On later pages primeiro carries the numbering on, as with 11 for the second
    // page of ten.
    static void Itens(Folha& f, int linha, int primeiro, int n, int cd, int cp, int cq, int cn, const QString& nat) {
        for (int i = 0; i < n; ++i) {
            f.Poe(linha + i, cd, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
            f.Poe(linha + i, cp, Dir("10,500", 15));
            f.Poe(linha + i, cq, Dir("1,00", 9));
            f.Poe(linha + i, cn, nat);
        }
    }
};

// ---- Lorvane ----

class GuiaLorvane : public GuiasLinhasMemo {
  protected:
    void SetUp() override {
        GuiasLinhasMemo::SetUp();
        Sql("UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM = 'CX 20KG'");
        // The server's clock and the local clock are set to different days so that the printed
        // date tells its source: 28 February is the billing date taken from the server, 11 March
        // is the local today.
        conexao->setServerClock(QDateTime(QDate(2024, 2, 28), QTime(10, 0)));
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 11), QTime(9, 0)); };
    }
    // Rows 39 to 54 of the form. Only peso, qtde and vias vary between the tests; the date is
    // fixed at 28 February 2024, so this block fits only prints with no typed date and no refused
    // billing date.
    static void Bloco(Folha& f, const QString& peso, const QString& qtde, const QString& vias) {
        f.Poe(39, 19, "5001").Poe(39, 56, "1").Poe(39, 73, Dir(peso, 15)).Poe(39, 95, Dir(qtde, 10));
        f.Poe(42, 23, "CHAPECO - SC", '2').Poe(42, 84, "FRIGORIFICO NEVASCO", '2');
        f.Poe(44, 23, "LORVANE", '2').Poe(44, 88, "MERCADO BOM", '2');
        f.Poe(46, 33, "S.I.F.: 4321", '2').Poe(46, 88, "FRIGORIFICO NEVASCO", '2');
        f.Poe(48, 26, "Rodoviario -  PLACA: ABC1D23", '2').Poe(48, 84, "CURITIBA - PR", '2');
        f.Poe(50, 23, "07:30:00", '2').Poe(50, 84, "L-55 / S.I.F 1234", '2');
        f.Poe(51, 71, vias);
        f.Poe(54, 66, "CHAPECO - SC").Poe(54, 97, "28").Poe(54, 107, "Fevereiro").Poe(54, 127, "2024");
    }
};

TEST_F(GuiaLorvane, FiveProductsTheAsterisksTheJustifiedLineAndTheBlockOnOnePage) {
    Produtos(1, 5);
    // An UPDATE reaches only rows that already exist, so the one in SetUp can't touch the products
    // just seeded. Without this line column 115 would not be sure to hold "CX 20KG".
    Sql("UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM = 'CX 20KG'");
    conexao->commit();
    Prepara("ex_impressao_guia_transito_lorvane", "CARGA CONFERIDA");
    // The block prints this number with two digits, 0 as "00" and 3 as "03".
    tela->edVias->SetValue(0);
    Imprime(TF_CertificadoInspecao::kGuiaTransito);
    ConfereFolhas();
    ASSERT_EQ(Paginas().size(), 1u);
    const textprint::Formato& fmt = trabalhos[0].formato;
    EXPECT_EQ(fmt.linhas, 68);
    EXPECT_EQ(fmt.lpp, textprint::Oito);
    EXPECT_EQ(fmt.cpi, textprint::S17cpp);
    Folha f;
    // The five products take rows 19 to 23, which puts the asterisks on 24 and the memo on 25.
    Itens(f, 19, 1, 5, 4, 73, 95, 115, "CX 20KG");
    f.Poe(24, 2, QString(78, QLatin1Char('*')), '.');
    // 15 characters widened to 74: one blank after the only blank, the rest into that gap.
    f.Poe(25, 4, "OBS:").Poe(25, 8, " CARGA" + QString(60, QLatin1Char(' ')) + "CONFERIDA");
    Bloco(f, "52,500", "5,00", "00");
    f.Confere(Paginas()[0]);
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("CARGA CONFERIDA"));
    Png(*tela, "TF_CertificadoInspecao_GuiaLorvane.png");
}

TEST_F(GuiaLorvane, NineteenProductsAndTwoLinesPutTheMemoOnPageTwoWithZeroTotals) {
    Produtos(1, 19);
    Sql("UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM = 'CX 20KG'");
    conexao->commit();
    Prepara("ex_impressao_guia_transito_lorvane", "UM\nDOIS");
    tela->edVias->SetValue(3);
    Imprime(TF_CertificadoInspecao::kGuiaTransito);
    ConfereFolhas();
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1, p2;
    // Nineteen products run from row 19 to row 37 and weigh 19 x 10,5 = 199,5. Neither the
    // asterisks nor the memo fit below them, and the second page opens with the memo and without
    // asterisks. Its totals are zero because each page adds up only its own products. A line of
    // one word has no gap to widen, so "UM" and "DOIS" print as they are.
    Itens(p1, 19, 1, 19, 4, 73, 95, 115, "CX 20KG");
    Bloco(p1, "199,500", "19,00", "03");
    p2.Poe(19, 4, "OBS:").Poe(19, 8, " UM").Poe(20, 8, " DOIS");
    Bloco(p2, "0,000", "0,00", "03");
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
}

// The typed date comes first, and today's date is used only when the billing date is refused. Each
// case expects a different day, so a wrong source can't pass unnoticed.
TEST_F(GuiaLorvane, TheIssueDateIsTypedElseTheBillingDateElseToday) {
    struct Caso {
        const char* nome;
        QDate digitada;
        bool falha;
        const char *dia, *mes, *ano;
    } casos[] = {
        {"typed", QDate(2024, 1, 5), false, "05", "Janeiro", "2024"},
        {"billing", QDate(), false, "28", "Fevereiro", "2024"},
        // The call holds the accent; the printer transliterates it.
        {"refused", QDate(), true, "11", "Março", "2024"},
    };
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The count taken before the print limits the later check to messages of this case.
        const int mensagens = int(dialogs.Texts().size());
        // The empty value takes the failure away again; left in place, it would carry over from
        // one case to another.
        conexao->packageState(hostdb::routines::kFalhaDataFaturamento) = c.falha ? QVariant(1) : QVariant();
        Prepara("ex_impressao_guia_transito_lorvane");
        // A case without a typed date has an invalid QDate and leaves the edit as the screen
        // opened it.
        if (c.digitada.isValid()) tela->edit_data_emissao->SetDate(c.digitada);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = Paginas()[0];
        EXPECT_EQ(Em(p, 54, 97), QString::fromLatin1(c.dia));
        EXPECT_EQ(Em(p, 54, 107), QString::fromUtf8(c.mes));
        EXPECT_EQ(Em(p, 54, 127), QString::fromLatin1(c.ano));
        // The refusal reaches no message.
        for (const QString& t : dialogs.Texts().mid(mensagens))
            EXPECT_FALSE(t.contains("faturamento", Qt::CaseInsensitive)) << t.toStdString();
        tela.reset();
    }
}

TEST_F(GuiaLorvane, TheMemoComesBackTrimmedAndTheDiversosFlagsClearedOnlyWhenThePrintEnds) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'CERT' WHERE SEQUENCIAL_PEDIDO = 801");
    conexao->commit();
    Produtos(1, 1);
    // The printed line is the joined text widened to 74 characters. "Linha 1  CERT" has one blank,
    // then two; doubling each gives 5 + 2 + 1 + 4 + 4 = 16, and the missing 58 join the last gap,
    // 4 + 58 = 62 blanks. It stands on row 21, after the product on 19 and the asterisks on 20.
    Prepara("ex_impressao_guia_transito_lorvane", " Linha 1 ");
    // The hook runs in place of the export, so the flags are set just before the layout starts. It
    // must call the routine itself, otherwise nothing is printed.
    tela->ExecutaExportacao = [this](const QString& nome) {
        tela->ChecouDiversos = true;
        tela->ImprimeDiversos = true;
        Rotinas().at(nome)(&variavel);
    };
    Imprime(TF_CertificadoInspecao::kGuiaTransito);
    ASSERT_EQ(trabalhos.size(), 1u);
    // The memo as typed joined with the order's text: "Linha 1  CERT", each blank widened once (the
    // second of the pair too), the rest into the last gap.
    EXPECT_EQ(Em(Paginas()[0], 21, 8), " Linha  1" + QString(62, ' ') + "CERT");
    // The flag wins over the consignee of the report.
    EXPECT_EQ(Em(Paginas()[0], 44, 88), QStringLiteral("DIVERSOS"));
    // What comes back is the trimmed memo, neither the typed " Linha 1 " nor the text joined with
    // the order's.
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("Linha 1"));
    EXPECT_FALSE(tela->ChecouDiversos);
    EXPECT_FALSE(tela->ImprimeDiversos);

    // A report without the quantity column: the dataset's error reaches the host.
    tela->Memo1->SetText(" Linha 1 ");
    tela->ExecutaExportacao = [this](const QString& nome) {
        tela->ChecouDiversos = true;
        tela->ImprimeDiversos = true;
        // The statement is changed with the dataset closed and opened again afterwards. The text
        // to remove must match the report's SQL exactly: if it is not found, replace changes
        // nothing, the column stays and the expected exception never comes.
        tela->Q_Relatorio->Close();
        QString sql = tela->Q_Relatorio->SQL().Text();
        sql.replace(QStringLiteral("COUNT(LOTE.ID_ITEM_SAIDA_PRODUTO_LOTE) NUMERO_VOLUMES,"), QString());
        tela->Q_Relatorio->SQL().SetText(sql);
        tela->Q_Relatorio->Open();
        Rotinas().at(nome)(&variavel);
    };
    // The job of the first print is still in the list and would make the check for no job fail.
    trabalhos.clear();
    EXPECT_THROW(tela->Imprime(), std::exception);
    EXPECT_TRUE(trabalhos.empty());
    // The memo is restored on failure too, while both flags keep the value the hook gave them;
    // only a finished print clears them.
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("Linha 1"));
    EXPECT_TRUE(tela->ChecouDiversos);
    EXPECT_TRUE(tela->ImprimeDiversos);
}

// ---- Quintrel ----

class GuiaQuintrel : public GuiasLinhasMemo {
  protected:
    // Rows 24 to 35. The date is the report's issue date with a two-digit year, not the billing
    // date that Lorvane prints.
    static void Bloco(Folha& f, const QString& peso, const QString& qtde) {
        f.Poe(24, 25, "5001").Poe(24, 52, "1").Poe(24, 70, Dir(peso, 15)).Poe(24, 90, Dir(qtde, 9));
        f.Poe(24, 110, "Temp.: 0 GRAUS");
        f.Poe(27, 31, "CHAPECO - SC").Poe(27, 90, "FRIGORIFICO NEVASCO");
        f.Poe(28, 25, "QUINTREL - S.I.F.: 5678").Poe(28, 90, "MERCADO BOM");
        f.Poe(29, 35, "ABATEDOURO NEVASCO").Poe(29, 90, "FRIGORIFICO NEVASCO");
        f.Poe(30, 50, "ABC1D23").Poe(30, 90, "CURITIBA - PR");
        f.Poe(31, 39, "07:30:00").Poe(31, 90, "L-55 / S.I.F 1234");
        f.Poe(32, 80, "3");
        f.Poe(35, 33, Dir("CHAPECO - SC", 30), '.').Poe(35, 88, "08", '.').Poe(35, 99, "Abril", '.');
        f.Poe(35, 126, "26", '.');
    }
};

// A page holds ten rows, 14 to 23, so 23 products split into 10, 10 and 3, weighing 105, 105 and
// 31,5. The asterisks follow only the last product, on row 14 + 3 = 17, and are printed although
// the memo is empty; the "OBS:" label is not.
TEST_F(GuiaQuintrel, TwentyThreeProductsPrintPagesOfTenTenAndThreeEachWithItsTotals) {
    Produtos(1, 23);
    Imprime1("ex_impressao_guia_transito_quintrel");
    ConfereFolhas();
    ASSERT_EQ(Paginas().size(), 3u);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S17cpp);
    Folha p1, p2, p3;
    Itens(p1, 14, 1, 10, 6, 70, 90, 110, "CAIXA");
    Bloco(p1, "105,000", "10,00");
    Itens(p2, 14, 11, 10, 6, 70, 90, 110, "CAIXA");
    Bloco(p2, "105,000", "10,00");
    Itens(p3, 14, 21, 3, 6, 70, 90, 110, "CAIXA");
    p3.Poe(17, 6, kAsteriscos74, '.');
    Bloco(p3, "31,500", "3,00");
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
    p3.Confere(Paginas()[2]);
    Png(*tela, "TF_CertificadoInspecao_GuiaQuintrel.png");
}

TEST_F(GuiaQuintrel, EightProductsAndFourLinesCarryTheMemoToPageTwo) {
    Produtos(1, 8);
    Imprime1("ex_impressao_guia_transito_quintrel", "L1\nL2\nL3\nL4");
    ConfereFolhas();
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1, p2;
    // Eight products end on row 21 and the asterisks take 22, leaving only row 23 for the memo.
    // "L1" goes there, and the other three lines start again on row 14 under a new label.
    Itens(p1, 14, 1, 8, 6, 70, 90, 110, "CAIXA");
    p1.Poe(22, 6, kAsteriscos74, '.').Poe(23, 6, "OBS:").Poe(23, 12, " L1");
    Bloco(p1, "84,000", "8,00");
    p2.Poe(14, 6, "OBS:").Poe(14, 12, " L2").Poe(15, 12, " L3").Poe(16, 12, " L4");
    Bloco(p2, "0,000", "0,00");
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("L1\nL2\nL3\nL4"));
}

// The edit is not trimmed before the test for emptiness: two blanks count as content and print as
// two blanks. Only a truly empty edit falls back to the name and number of the plant.
TEST_F(GuiaQuintrel, TheTransferSplitTakesAnEditHoldingAnyCharacter) {
    struct Caso {
        const char* marca;
        const char* esperada;
    } casos[] = {{"", "QUINTREL - S.I.F.: 5678"}, {"  ", "  "}, {"MARCA X", "MARCA X"}};
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marca);
        Prepara("ex_impressao_guia_transito_quintrel");
        ui::testing::UserClick(*tela->CheckBox2);
        // A click toggles the box, so this makes sure that it ended up checked and was not on
        // beforehand.
        ASSERT_TRUE(tela->CheckBox2->Checked());
        tela->edtMarca->SetText(QString::fromLatin1(c.marca));
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Em(Paginas()[0], 28, 25), QString::fromLatin1(c.esperada));
        tela.reset();
    }
}

TEST_F(GuiaQuintrel, AFailedPrintGivesTheMemoBack) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'CERT' WHERE SEQUENCIAL_PEDIDO = 801");
    conexao->commit();
    Produtos(1, 1);
    Prepara("ex_impressao_guia_transito_quintrel", " ANTES ");
    tela->ExecutaExportacao = [this](const QString& nome) {
        // Removing the column that the layout reads for the last cell of a product row makes the
        // print fail after it has begun. The dataset has to be reopened for the changed statement
        // to count.
        tela->Q_Relatorio->Close();
        QString sql = tela->Q_Relatorio->SQL().Text();
        sql.replace(QStringLiteral("PROD.ESPECIE_VOLUME NATUREZA_VOLUME,"), QString());
        tela->Q_Relatorio->SQL().SetText(sql);
        tela->Q_Relatorio->Open();
        Rotinas().at(nome)(&variavel);
    };
    // The document type is chosen here because the screen's own Imprime is called directly, so
    // that its exception can be caught.
    ui::testing::UserChooseItem(*tela->rgTipoDocumento, TF_CertificadoInspecao::kGuiaTransito);
    EXPECT_THROW(tela->Imprime(), std::exception);
    // The blanks around the text survive, unlike in Lorvane, which gives the memo back trimmed.
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral(" ANTES "));
}

// ---- Marvesk and Marvesk Dorvaz ----

class GuiaMarvesk : public GuiasLinhasMemo {
  protected:
    // The number and series columns are parameters because they depend on how the page is closed:
    // 27 and 50 when it closes in the middle of the memo lines, 23 and 53 when it closes after
    // products or at the end of the print.
    static void BlocoDorvaz(Folha& f, const QString& peso, const QString& qtde, int colNotas, int colSerie) {
        f.Poe(30, colNotas, "5001").Poe(30, colSerie, "1").Poe(30, 108, "Temp.: 0 GRAUS");
        f.Poe(30, 66, Dir(peso, 15)).Poe(30, 85, Dir(qtde, 10));
        f.Poe(32, 88, "1234 - FRIGORIFICO NEVASCO").Poe(33, 88, "MERCADO BOM");
        f.Poe(34, 90, "1234 - FRIGORIFICO NEVASCO");
        f.Poe(35, 50, "ABC1D23").Poe(35, 88, "CURITIBA - PR");
        f.Poe(36, 35, "07:30:00").Poe(36, 88, "L-55 / S.I.F 1234");
        f.Poe(40, 75, "08", '.').Poe(40, 98, "Abril", '.').Poe(40, 125, "2026", '.');
    }
};

TEST_F(GuiaMarvesk, DorvazTwelveProductsAndFiveLinesCloseThePageAmongTheLines) {
    Produtos(1, 12);
    Imprime1("ex_impressao_guia_transito_marvesk_dorvaz", "A1\nA2\nA3\nA4\nA5");
    ConfereFolhas();
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1, p2;
    // Twelve products fill rows 15 to 26, the asterisks take 27 and "A1" takes 28, the last row
    // before the block. The remaining four lines open the second page on row 15, where the totals
    // are zero.
    Itens(p1, 15, 1, 12, 4, 66, 85, 108, "CAIXA");
    p1.Poe(27, 4, kAsteriscos74, '.').Poe(28, 4, "OBS:", '.').Poe(28, 10, " A1", '.');
    BlocoDorvaz(p1, "126,000", "12,00", 27, 50);
    p2.Poe(15, 4, "OBS:", '.').Poe(15, 10, " A2", '.').Poe(16, 10, " A3", '.').Poe(17, 10, " A4", '.');
    p2.Poe(18, 10, " A5", '.');
    BlocoDorvaz(p2, "0,000", "0,00", 23, 53);
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
    Png(*tela, "TF_CertificadoInspecao_GuiaMarveskDorvaz.png");
}

// Fourteen rows fit on a page, 15 to 28, so 30 products split into 14, 14 and 2. The full pages
// weigh 14 x 10,5 = 147 each and the last one 21, with the asterisks on row 17 right after its two
// products.
TEST_F(GuiaMarvesk, DorvazThirtyProductsPrintPagesOfFourteenFourteenAndTwo) {
    Produtos(1, 30);
    Imprime1("ex_impressao_guia_transito_marvesk_dorvaz");
    ConfereFolhas();
    ASSERT_EQ(Paginas().size(), 3u);
    Folha p1, p2, p3;
    Itens(p1, 15, 1, 14, 4, 66, 85, 108, "CAIXA");
    BlocoDorvaz(p1, "147,000", "14,00", 23, 53);
    Itens(p2, 15, 15, 14, 4, 66, 85, 108, "CAIXA");
    BlocoDorvaz(p2, "147,000", "14,00", 23, 53);
    Itens(p3, 15, 29, 2, 4, 66, 85, 108, "CAIXA");
    p3.Poe(17, 4, kAsteriscos74, '.');
    BlocoDorvaz(p3, "21,000", "2,00", 23, 53);
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
    p3.Confere(Paginas()[2]);
}

TEST_F(GuiaMarvesk, MarveskEightProductsAndFourLinesWithTheReportsPlantData) {
    Produtos(1, 8);
    Prepara("ex_impressao_guia_transito_marvesk", "M1\nM2\nM3\nM4");
    // Midnight stands for no seal time, so the block built below has no time cell.
    tela->edHoraLacre->SetTime(QTime(0, 0));
    Sql("UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    conexao->commit();
    // The typed consignee is there to be overruled: with the flag set in the hook, both the
    // consignee and the destination print as "DIVERSOS".
    ui::testing::UserType(*tela->edit_consignatario, "CLIENTE DIGITADO");
    tela->ExecutaExportacao = [this](const QString& nome) {
        tela->ImprimeDiversos = true;
        tela->ChecouDiversos = true;
        Rotinas().at(nome)(&variavel);
    };
    Imprime(TF_CertificadoInspecao::kGuiaTransito);
    ConfereFolhas();
    ASSERT_EQ(Paginas().size(), 2u);
    // This block is local because its "DIVERSOS" cells and missing seal data belong to this test
    // alone. The plant's name and number come from the report's company data here, not from an
    // environment variable.
    auto bloco = [](Folha& f, const QString& peso, const QString& qtde) {
        f.Poe(25, 22, "5001").Poe(25, 52, "1").Poe(25, 70, Dir(peso, 15)).Poe(25, 90, Dir(qtde, 9));
        f.Poe(25, 110, "Temp.: 0 GRAUS");
        f.Poe(27, 90, "1234 - FRIGORIFICO NEVASCO");
        f.Poe(28, 25, "NEVASCO - S.I.F.: 1234").Poe(28, 90, "DIVERSOS");
        f.Poe(29, 35, "ABATEDOURO NEVASCO").Poe(29, 90, "1234 - FRIGORIFICO NEVASCO");
        f.Poe(30, 50, "ABC1D23").Poe(30, 90, "DIVERSOS");
        // No seal time at midnight; without a seal number the seal cell still prints.
        f.Poe(31, 90, " / S.I.F 1234");
        f.Poe(35, 54, "CHAPECO - SC", '.').Poe(35, 91, "08", '.').Poe(35, 103, "Abril", '.');
        f.Poe(35, 132, "26", '.');
    };
    Folha p1, p2;
    Itens(p1, 15, 1, 8, 6, 70, 90, 110, "CAIXA");
    // Eight products end on row 22, the asterisks stand on 23 and "M1" on 24, so the other three
    // lines move to the second page.
    p1.Poe(23, 6, kAsteriscos74, '.').Poe(24, 6, "OBS:").Poe(24, 12, " M1");
    bloco(p1, "84,000", "8,00");
    p2.Poe(15, 6, "OBS:").Poe(15, 12, " M2").Poe(16, 12, " M3").Poe(17, 12, " M4");
    bloco(p2, "0,000", "0,00");
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
    // Marvesk leaves the decision on the screen.
    EXPECT_TRUE(tela->ImprimeDiversos);
    Png(*tela, "TF_CertificadoInspecao_GuiaMarvesk.png");
}

TEST_F(GuiaMarvesk, TheTransferSplitPrintsTheEditsEvenEmpty) {
    struct Caso {
        const char* nome;
        int linhaRemetente, colunaRemetente;
    } casos[] = {{"ex_impressao_guia_transito_marvesk", 27, 90},
                 {"ex_impressao_guia_transito_marvesk_dorvaz", 32, 88}};
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(c.nome);
        // The box is checked with the edits left empty. The report's sender must not be used as a
        // fallback, unlike Quintrel's handling of an empty edit.
        ui::testing::UserClick(*tela->CheckBox2);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        const QString remetente = Em(Paginas()[0], c.linhaRemetente, c.colunaRemetente);
        // Em gives "<nada>" for a cell that was never printed, so the second half of the condition
        // is needed to accept an absent cell as well as an empty one.
        EXPECT_TRUE(remetente.isEmpty() || !Imprimiu(Paginas()[0], c.linhaRemetente, c.colunaRemetente))
            << remetente.toStdString();
        tela.reset();
    }
}

// Marvesk gives the memo back as typed and Dorvaz gives it back trimmed, while both print the same
// line. Widened to 72, "OBS TELA CERT" becomes 3 + 2 + 4 + 59 + 4 characters: one extra blank in
// the first gap and all the rest in the last.
TEST_F(GuiaMarvesk, TheMemoComesBackAsEachGuideKeepsIt) {
    struct Caso {
        const char* nome;
        int coluna;
        const char* depois;
    } casos[] = {{"ex_impressao_guia_transito_marvesk", 12, " OBS TELA "},
                 {"ex_impressao_guia_transito_marvesk_dorvaz", 10, "OBS TELA"}};
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'CERT' WHERE SEQUENCIAL_PEDIDO = 801");
    conexao->commit();
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(c.nome, " OBS TELA ");
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        // The trimmed memo and the order's text, widened to 72.
        EXPECT_EQ(Em(Paginas()[0], 17, c.coluna), " OBS  TELA" + QString(59, QLatin1Char(' ')) + "CERT");
        EXPECT_EQ(tela->Memo1->Text(), QString::fromLatin1(c.depois));
        tela.reset();
    }
}

// ---- All four ----

TEST_F(GuiasLinhasMemo, AnEmptyReportPrintsOnePageWithTheMemoFromTheFirstRowAndZeroTotals) {
    // brancos follows from the width: "SEM" and "PRODUTOS" have 11 letters, so 74 leaves 63 blanks
    // and 72 leaves 61, while Quintrel keeps the single blank. A linhaDia of 0 skips the date
    // check.
    struct Caso {
        const char* nome;
        int primeira, colObs, colTexto;
        int linhaTotais, colPeso, colQtde, larguraQtde;
        int brancos;  // between the two words: widened to 74, not widened, widened to 72
        int linhaDia, colDia;  // the day of the report's issue date (Lorvane dates by the billing date)
    } casos[] = {
        {"ex_impressao_guia_transito_lorvane", 19, 4, 8, 39, 73, 95, 10, 63, 0, 0},
        {"ex_impressao_guia_transito_quintrel", 14, 6, 12, 24, 70, 90, 9, 1, 35, 88},
        {"ex_impressao_guia_transito_marvesk", 15, 6, 12, 25, 70, 90, 9, 61, 35, 91},
        {"ex_impressao_guia_transito_marvesk_dorvaz", 15, 4, 10, 30, 66, 85, 10, 61, 40, 75},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // No products are seeded, so the report has no rows, yet the memo and the block must still
        // print, with the memo on the row where products would have started.
        Imprime1(c.nome, "SEM PRODUTOS");
        ConfereFolhas();
        ASSERT_EQ(Paginas().size(), 1u);
        const textprint::Pagina& p = Paginas()[0];
        EXPECT_EQ(Em(p, c.primeira, c.colObs), "OBS:");
        EXPECT_EQ(Em(p, c.primeira, c.colTexto), " SEM" + QString(c.brancos, QLatin1Char(' ')) + "PRODUTOS");
        EXPECT_EQ(Em(p, c.linhaTotais, c.colPeso), Dir("0,000", 15));
        EXPECT_EQ(Em(p, c.linhaTotais, c.colQtde), Dir("0,00", c.larguraQtde));
        // No row, so no issue date of the report: its cells stay empty.
        if (c.linhaDia > 0) { EXPECT_TRUE(Em(p, c.linhaDia, c.colDia).isEmpty() || !Imprimiu(p, c.linhaDia, c.colDia)); }
        // No product row, so no asterisks.
        for (const textprint::Pagina::Chamada& ch : p.chamadas) EXPECT_FALSE(ch.texto.startsWith("****"));
        tela.reset();
    }
}

TEST_F(GuiasLinhasMemo, TheSealCellWithoutASealNumber) {
    // Without a seal number Lorvane leaves out the whole cell, including the S.I.F part, while
    // Quintrel drops only the number and prints the rest from the blank on.
    struct Caso {
        const char* nome;
        int linha, coluna;
        const char* esperado;  // "<nada>": the cell is left out
    } casos[] = {
        {"ex_impressao_guia_transito_lorvane", 50, 84, "<nada>"},
        {"ex_impressao_guia_transito_quintrel", 31, 90, " / S.I.F 1234"},
    };
    Sql("UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    conexao->commit();
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Imprime1(c.nome);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Em(Paginas()[0], c.linha, c.coluna), QString::fromLatin1(c.esperado));
        tela.reset();
    }
}

// Each case types one name and checks both cells, so a typed sender that disturbed the consignee,
// or the reverse, would show. Marvesk keeps the plant number in front of a typed sender:
// "REMETENTE X" prints as "1234 - REMETENTE X".
TEST_F(GuiasLinhasMemo, TypedSenderAndConsigneeOverrideTheReportEachOnItsOwn) {
    struct Caso {
        const char* nome;
        const char* remetente;
        const char* consignatario;
        int linhaRem, colRem, linhaCons, colCons;
        const char *esperadoRem, *esperadoCons;
    } casos[] = {
        {"ex_impressao_guia_transito_lorvane", "REMETENTE X", "", 42, 84, 44, 88, "REMETENTE X", "MERCADO BOM"},
        {"ex_impressao_guia_transito_lorvane", "", "CLIENTE Y", 42, 84, 44, 88, "FRIGORIFICO NEVASCO", "CLIENTE Y"},
        {"ex_impressao_guia_transito_marvesk", "REMETENTE X", "", 27, 90, 28, 90, "1234 - REMETENTE X",
         "MERCADO BOM"},
        {"ex_impressao_guia_transito_marvesk_dorvaz", "", "CLIENTE Y", 32, 88, 33, 88,
         "1234 - FRIGORIFICO NEVASCO", "CLIENTE Y"},
        // Quintrel takes neither.
        {"ex_impressao_guia_transito_quintrel", "REMETENTE X", "CLIENTE Y", 27, 90, 28, 90, "FRIGORIFICO NEVASCO",
         "MERCADO BOM"},
    };
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.remetente + "/" + c.consignatario);
        Prepara(c.nome);
        // An empty string in a case means that nothing is typed, so the edit stays as the screen
        // opened it and the report's name is expected.
        if (*c.remetente) ui::testing::UserType(*tela->edit_remetente, c.remetente);
        if (*c.consignatario) ui::testing::UserType(*tela->edit_consignatario, c.consignatario);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Em(Paginas()[0], c.linhaRem, c.colRem), QString::fromLatin1(c.esperadoRem));
        EXPECT_EQ(Em(Paginas()[0], c.linhaCons, c.colCons), QString::fromLatin1(c.esperadoCons));
        tela.reset();
    }
}

}  // namespace
}  // namespace pedido
