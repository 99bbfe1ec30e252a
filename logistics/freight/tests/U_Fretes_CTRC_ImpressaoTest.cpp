// Printing from the freight-bill list: the bill's dot-matrix page cell by cell, preview and print of
// several bills, the installation's own print routine, and the cargo-manifest check report.

#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "logistics/freight/tests/FreteTeste.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/Saida.h"

namespace {

// The observation pieces of bill 1: what the form's observation block is built from.
const QString Observacao = QString(200, QLatin1Char('O'));
const QString Rntrc = QStringLiteral("RNTRC0123456789ABCDE");                             // 20
const QString Seguradora = QStringLiteral("SEGURADORA") + QString(50, QLatin1Char('S'));  // 60
const QString Apolice = QStringLiteral("APOLICE") + QString(23, QLatin1Char('P'));        // 30
const QString Averbacao = QStringLiteral("AVERBACAO") + QString(21, QLatin1Char('V'));    // 30

// RotinaCTRC is registered as a plain function pointer and can capture nothing, so what it was
// called with is kept here. TearDown sets it back to null, so a value left by one test cannot
// satisfy the check in another.
TF_Fretes_CTRC** rotinaRecebeu = nullptr;
void RotinaCTRC(TF_Fretes_CTRC** f) {
    rotinaRecebeu = f;
}

// Works on the bill with key 1, which SetUp renumbers to 123, and on two more pending bills, 5 and
// 6. Foca and Seleciona take bill numbers while NaBase takes keys, so the bill selected as 123 is
// read back with key 1.
class FretesImpressao : public FreteTeste {
  protected:
    // The base SetUp has to run first, because the statements here update the bill 1 that it
    // leaves.
    void SetUp() override {
        FreteTeste::SetUp();
        textprint::DefinePastaSaida(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("fretes-impressao")));
        const char* linhas[] = {
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, TIPO_ENTIDADE) VALUES (6, "
            "'CONSIGNATARIA DO BRASIL LTDA', '44444444000144', 'J')",
            // Bill 1 with every block of the form filled; the payer is "Pago por" (3), no ICMS rate.
            "UPDATE VELDA_PEC.FRETE_CTRC SET NUMERO_CTRC = 123, CODIGO_FRETE = 45, QUEMPAGA = 3, "
            "ID_ENTIDADE_CONSIGNATARIO = 6, ENDERECO_CONSIGNATARIO = 'RUA DO PORTO 77', "
            "CIDADE_CONSIGNATARIO = 'SANTOS', UF_CONSIGNATARIO = 'SP', QTDE_VOLUMES = 12, ESPECIE = "
            "'CAIXAS', "
            "PESO_FATURA = 1234.5, M3_LITROS = '3,5', NOTA_SAIDA_TRANSPORTADA = 789, TOTAL_FATURA = "
            "15000.75, "
            "MARCA_VEICULO = 'SCANIA', PLACA = 'ABC1D23', ID_CIDADE_PLACA = 2, VALOR_SUBTOTAL = 450, "
            "VALOR_SEC_CAT = 10, VALOR_DESPESAS = 20, VALOR_PEDAGIO = 15, VALOR_OUTROS = 5, ALIQUOTA = 0, "
            "BASE_CALCULO = 500, VALOR_ICMS = 0, RESPONSAVEL_SEGURO = 3 WHERE ID_FRETE_CTRC = 1",
            "COMMIT",
        };
        // Runs the list in order, so that entity 6 exists before the bill names it as consignee
        // and the COMMIT comes last.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // Kept apart from the list because its values are built at run time. The arg call with
        // five values fills the five places in one pass, so text put in for one is not scanned for
        // the next.
        Sql(QStringLiteral(
                "UPDATE VELDA_PEC.FRETE_CTRC SET OBSERVACAO = '%1', NUMERO_RNTRC = '%2', SEGURADORA = '%3', "
                "NUMERO_APOLICE = '%4', AVERBACAO = '%5' WHERE ID_FRETE_CTRC = 1")
                .arg(Observacao, Rntrc, Seguradora, Apolice, Averbacao));
        // Two more pending bills of the day.
        Bill(2, 5, "P", "2026-12-10");  // key 5
        // Keys 5 and 6 equal the bill numbers, so the tests can use the same figure with Seleciona
        // and with NaBase.
        Bill(2, 6, "P", "2026-12-10");  // key 6
        Sql(QStringLiteral("COMMIT"));
    }
    void TearDown() override {
        textprint::DefinePastaSaida(QString());
        // The table is shared through Instancia(), so a routine registered by one test would stay
        // in it; null is registered over its name.
        TabelaExportacoes<TImpressaoCTRC>::Instancia().Registra("ex_impressao_ctrc_teste", nullptr);
        rotinaRecebeu = nullptr;
        FreteTeste::TearDown();
    }
    int Situacoes(const char* situacao) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC WHERE SITUACAO = '%1'")
                         .arg(QString::fromLatin1(situacao)))
            .toInt();
    }
    // Rows of this table serve as the trace that the freight package ran: a print adds one for
    // each bill issued, while a preview or a stopped print adds none.
    int Geradas() {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC_GERA_NOTA")).toInt();
    }
};

TEST_F(FretesImpressao, RemoveCharBlanksLineBreaksWithinTheTrimmedLength) {
    struct Caso {
        QString linha, esperado;
    };
    // Each CR or LF becomes one blank, so the length is kept and CR LF leaves two blanks. In the
    // fourth case the trimmed text is AB, so n is 2 and just the two leading blanks are looked at;
    // the CR and LF at indices 4 and 5 stay.
    for (const Caso& c : {Caso{"A\r\nB", "A  B"}, Caso{"A\nB\rC", "A B C"}, Caso{"SEM QUEBRA", "SEM QUEBRA"},
                          // Only the first n characters are looked at, n the trimmed length.
                          Caso{"  AB\r\n", "  AB\r\n"}, Caso{"", ""}})
        EXPECT_EQ(TF_Fretes_CTRC::RemoveChar(c.linha), c.esperado) << c.linha.toStdString();
}

// Prints bill 1 through the button and reads the recorded page back, so a cell that moves by one
// column on the preprinted form fails here. After the cells come the wrapped observation, the line
// spacing and the state left in the database.
TEST_F(FretesImpressao, PrintedBillFillsThePreprintedFormCellByCell) {
    TF_Fretes_CTRC& l = Lista();
    Foca(123);
    // Focus and selection are separate things: NothingSelectedPrintsNothing focuses a bill and is
    // still refused, so the bill has to be selected as well.
    Seleciona({123});
    ASSERT_TRUE(ui::testing::UserClick(*l.B_Print));
    const textprint::Trabalho* t = l.RDprint1.UltimoTrabalho();
    // Null means that no job was started, which is what the refusal tests look for. The ASSERT
    // stops the test before the pointer is used.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->formato.linhas, 48);
    EXPECT_EQ(t->formato.colunas, 100);
    EXPECT_EQ(t->formato.cpi, textprint::S10cpp);
    ASSERT_EQ(t->paginas.size(), 1u);
    const textprint::Pagina& p = t->paginas[0];

    const textprint::TFonte n;
    const textprint::TFonte c17{textprint::comp17};
    const textprint::TFonte c20{textprint::comp20};
    // One expected cell: the place where its text starts, the text, and the font of the call that
    // wrote it.
    struct Celula {
        int linha, coluna;
        QString texto;
        textprint::TFonte fonte;
    };
    // Right-aligned cells are given as end minus length plus one: 15000,75 has 8 characters and
    // ends at column 83, so it starts at 76. Bill and note numbers are padded to six digits, 123
    // to 000123 and 789 to 000789, while 45 is not. Amounts get a comma and two decimals, so
    // 1234.5 becomes 1234,50.
    const std::vector<Celula> celulas = {
        {3, 77, "000123", n},
        {6, 79, "45", n},
        {7, 57, "DOURADOS", n},
        {7, 74, "10", n},
        {7, 78, "12", n},
        {7, 81, "2026", n},
        {9, 13, "FAZENDA BOA VISTA LTDA", n},
        {10, 13, "RUA A 10", n},
        {11, 13, "CAMPO GRANDE", n},
        {11, 65, "MS", n},
        {12, 13, "11111111000111", n},
        {12, 61, "2820001", n},
        {14, 13, "MERCADO PAULISTA SA", n},
        // The address stored on the bill wins over the recipient's register.
        {15, 13, "ENDERECO GRAVADO 1", n},
        {16, 13, "CIDADE GRAVADA", n},
        {16, 65, "SP", n},
        {17, 13, "22222222000122", n},
        {17, 61, "1100022", n},
        {19, 8, "CONSIGNATARIA DO BRASIL LTDA", c17},
        {20, 8, "RUA DO PORTO 77", c17},
        {21, 8, "SANTOS - SP", c17},
        // Paid by a third party: marked where "A Pagar" is.
        {22, 26, "X", n},
        // Consignee with a tax number and no state registration.
        {23, 18, "CNPJ:44444444000144", c17},
        {23, 77, "000123", n},
        {27, 5, "CARNE BOVINA", n},
        {27, 20, "12", n},
        {27, 29, "CAIXAS", n},
        {27, 47, "1234,50", n},
        {27, 57, "3,5", n},
        {27, 62, "000789", n},
        {27, 83 - 8 + 1, "15000,75", n},
        {31, 5, "SCANIA", n},
        {31, 25, "ABC1D23", n},
        {31, 55 - 8 + 1, "DOURADOS", n},
        {31, 79 - 2 + 1, "MS", n},
        {35, 5, "1000,00", c17},
        {35, 16, "450,00", n},
        {35, 26, "10,00", c17},
        {35, 29, "20,00", c17},
        {35, 32, "15,00", c17},
        {35, 35, "5,00", c17},
        {35, 44, "500,00", n},
        {38, 6, "CAMPO GRANDE", n},
        {38, 46, "SAO PAULO", n},
    };
    for (const Celula& c : celulas) {
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
        // The font is recorded with the print call, not with the characters on the page, so the
        // call that starts exactly at this cell is looked up.
        const auto it = std::find_if(p.chamadas.begin(), p.chamadas.end(), [&](const auto& ch) {
            return ch.linha == c.linha && ch.coluna == c.coluna;
        });
        // Text written by a call that starts at another column has no call of its own here. Its
        // characters were compared above, and the font check is passed over.
        if (it != p.chamadas.end()) {
            EXPECT_TRUE(it->fonte == c.fonte) << c.linha << "," << c.coluna;
        }
    }
    // No payer mark at "Pago"; rate 0 leaves the ICMS cells empty.
    EXPECT_TRUE(p.TextoEm(22, 15).isEmpty());
    // Looks at 21 characters from index 58 on, not at one start column, so a rate or an amount
    // printed at any place in that stretch is caught.
    EXPECT_TRUE(p.Texto(35).mid(58, 21).trimmed().isEmpty()) << p.Texto(35).toStdString();

    // The observation with the insurance data, 54 characters then 56 a row, up to character 390.
    const QString obs = Observacao + " RNTRC " + Rntrc + " SEGURADORA " + Seguradora + " APOLICE " + Apolice +
                        " AVERBACAO " + Averbacao + " RESPONSAVEL SEGURO DESTINATARIO";
    // The pieces come to 411 characters: 200 + 7 + 20 + 12 + 60 + 9 + 30 + 11 + 30 + 32, with the
    // labels counted together with their blanks. The text must be longer than 390, or the cut at
    // the end of the block would not be tested.
    ASSERT_GT(obs.size(), 390);
    // The first row starts two columns further right than the others and holds two characters
    // fewer.
    EXPECT_EQ(p.TextoEm(40, 59), obs.mid(0, 54));
    // Six rows follow the first: 54 + 6 * 56 = 390. Row 41 takes indices 54 to 109 and row 46
    // takes 334 to 389.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.TextoEm(41 + i, 57), obs.mid(54 + 56 * i, 56)) << 41 + i;
    // Confirms the test's own arithmetic: the last row ends with index 389, inside the word
    // RESPONSAVEL, and the 21 characters after it are dropped.
    EXPECT_EQ(obs.mid(54 + 56 * 5, 56).right(1), obs.at(389));
    // The observation rows have a spacing and a font of their own. Row 38 above them, and the
    // printer after the job, must be at Seis, or the spacing of this block would have leaked out
    // of it.
    for (int linha = 40; linha <= 46; ++linha) {
        EXPECT_EQ(p.Espacamento(linha, textprint::Seis), textprint::Oito) << linha;
        const auto it = std::find_if(p.chamadas.begin(), p.chamadas.end(),
                                     [&](const auto& ch) { return ch.linha == linha; });
        ASSERT_NE(it, p.chamadas.end());
        EXPECT_TRUE(it->fonte == c20);
    }
    EXPECT_EQ(p.Espacamento(38, textprint::Seis), textprint::Seis);
    EXPECT_EQ(l.RDprint1.EspacamentoAtual(), textprint::Seis);
    EXPECT_EQ(t->CelulasFora(), 0);
    // Issued: the package generated its documents and the bill is printed.
    EXPECT_EQ(NaBase("SITUACAO", 1).toString(), "I");
    EXPECT_EQ(Geradas(), 1);
}

// Varies the consignee's tax number and state registration to see how the two are joined in one
// cell, while the bill names a rural property for the sender.
TEST_F(FretesImpressao, ConsigneeDocumentsAndRuralSender) {
    struct Caso {
        const char* cpf;
        const char* ie;
        QString esperado;
    };
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_ENTIDADE) VALUES (7, 'SEM "
        "DOCUMENTO', 'J')");
    Sql("UPDATE VELDA_PEC.FRETE_CTRC SET PROPRIEDADE_RURAL_REMETENTE = 1, ID_PROPRIEDADE_REMETENTE = 5, "
        "ID_ENTIDADE_CONSIGNATARIO = 7 WHERE ID_FRETE_CTRC = 1");
    Sql("COMMIT");
    // The blank before I.E. belongs to that label, so it is there even when no tax number comes
    // first. With neither document the text is empty, yet a call at row 23, column 18 is still
    // expected.
    for (const Caso& c :
         {Caso{"", "IE-9", " I.E.:IE-9"}, Caso{"55", "IE-9", "CNPJ:55 I.E.:IE-9"}, Caso{"", "", ""}}) {
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.ENTIDADE SET CPF_CNPJ = '%1', RG_INSCRICAO = '%2' WHERE ID_ENTIDADE = 7")
                .arg(QString::fromLatin1(c.cpf), QString::fromLatin1(c.ie)));
        Sql("COMMIT");
        TF_Fretes_CTRC& l = Lista();
        Foca(123);
        Seleciona({123});
        // Preview and not print: a print would issue the bill and take it off the pending list
        // before the next case could select it.
        ASSERT_TRUE(ui::testing::UserClick(*l.B_Visualiza));
        const textprint::Trabalho* t = l.RDprint1.UltimoTrabalho();
        ASSERT_NE(t, nullptr);
        const textprint::Pagina& p = t->paginas[0];
        // With I.E. only the row starts with " I.E.:", whose blank prints nothing.
        const auto it = std::find_if(p.chamadas.begin(), p.chamadas.end(),
                                     [](const auto& ch) { return ch.linha == 23 && ch.coluna == 18; });
        ASSERT_NE(it, p.chamadas.end());
        EXPECT_EQ(it->texto, c.esperado);
        // The sender's block comes from the rural property.
        EXPECT_EQ(p.TextoEm(10, 13), "SITIO SAO JOSE");
        EXPECT_EQ(p.TextoEm(11, 13), "SAO PAULO");
        EXPECT_EQ(p.TextoEm(11, 65), "SP");
        // The tax number is the same as without the property, while the state registration changes
        // from 2820001 to PR-777.
        EXPECT_EQ(p.TextoEm(12, 13), "11111111000111");
        EXPECT_EQ(p.TextoEm(12, 61), "PR-777");
    }
}

TEST_F(FretesImpressao, PreviewOfThreeBillsGivesThreePagesAndChangesNothing) {
    TF_Fretes_CTRC& l = Lista();
    Foca(123);
    Seleciona({123, 5, 6});
    ASSERT_TRUE(ui::testing::UserClick(*l.B_Visualiza));
    EXPECT_EQ(dialogs.Texts(), QStringList());
    const textprint::Trabalho* t = l.RDprint1.UltimoTrabalho();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->paginas.size(), 3u);
    // Selection order.
    EXPECT_EQ(t->paginas[0].TextoEm(3, 77), "000123");
    EXPECT_EQ(t->paginas[1].TextoEm(3, 77), "000005");
    EXPECT_EQ(t->paginas[2].TextoEm(3, 77), "000006");
    // Imprimir tells the two buttons apart after the click: false after a preview, true after
    // B_Print in the next test.
    EXPECT_FALSE(l.Imprimir);
    EXPECT_EQ(Situacoes("I"), 1);
    EXPECT_EQ(Geradas(), 0);
}

TEST_F(FretesImpressao, PrintIssuesEverySelectedBill) {
    TF_Fretes_CTRC& l = Lista();
    Foca(123);
    Seleciona({123, 6});
    ASSERT_TRUE(ui::testing::UserClick(*l.B_Print));
    EXPECT_TRUE(l.Imprimir);
    ASSERT_NE(l.RDprint1.UltimoTrabalho(), nullptr);
    // Both bills go into a single job, one page for each.
    EXPECT_EQ(l.RDprint1.UltimoTrabalho()->paginas.size(), 2u);
    EXPECT_EQ(NaBase("SITUACAO", 1).toString(), "I");
    EXPECT_EQ(NaBase("SITUACAO", 6).toString(), "I");
    // Bill 5 is in the list but not selected, so it shows that issuing does not spread beyond the
    // selection.
    EXPECT_EQ(NaBase("SITUACAO", 5).toString(), "P");
    EXPECT_EQ(Geradas(), 2);
    // The list was reloaded: the issued bills left the pending list.
    EXPECT_EQ(Numeros(), (QStringList{"5"}));
}

TEST_F(FretesImpressao, NothingSelectedPrintsNothing) {
    TF_Fretes_CTRC& l = Lista();
    Foca(123);
    // Both buttons give the same refusal. ClearCalls drops the message of the click before, so
    // each click is checked for exactly one message.
    for (ui::SpeedButton* b : {l.B_Print, l.B_Visualiza}) {
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserClick(*b));
        EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO: É necessário selecionar o(s) frete(s) !"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    }
    // Preview and print both use RDprint1, so one check after the loop covers the two clicks.
    EXPECT_EQ(l.RDprint1.UltimoTrabalho(), nullptr);
    EXPECT_EQ(Situacoes("P"), 4);
}

// With no routine registered under the configured name, the click ends in an error before anything
// else takes effect: no bill is issued, the package leaves no row, and the built-in page is not
// printed in its place.
TEST_F(FretesImpressao, ConfiguredRoutineMissingLeavesTheBillsPending) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CTRC = '  ex_impressao_ctrc_sul '");
    Sql("COMMIT");
    TF_Fretes_CTRC& l = Lista();
    Foca(123);
    Seleciona({123, 5});
    ASSERT_TRUE(ui::testing::UserClick(*l.B_Print));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes "
                          "Rodoviário de Cargas!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(NaBase("SITUACAO", 1).toString(), "P");
    EXPECT_EQ(NaBase("SITUACAO", 5).toString(), "P");
    EXPECT_EQ(Geradas(), 0);
    EXPECT_EQ(l.RDprint1.UltimoTrabalho(), nullptr);
}

TEST_F(FretesImpressao, ConfiguredRoutineFoundGetsTheListAfterTheBillsAreIssued) {
    // Has to be registered before the click, under the same name that IMPRIME_CTRC gets below,
    // since printing finds the routine by that name.
    TabelaExportacoes<TImpressaoCTRC>::Instancia().Registra("ex_impressao_ctrc_teste", &RotinaCTRC);
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CTRC = 'ex_impressao_ctrc_teste'");
    Sql("COMMIT");
    TF_Fretes_CTRC& l = Lista();
    Foca(123);
    Seleciona({123});
    ASSERT_TRUE(ui::testing::UserClick(*l.B_Print));
    // The routine receives the address of the global form pointer, not the form, so it is compared
    // with &F_Fretes_CTRC. The next check shows that this pointer leads to the list that was
    // clicked.
    EXPECT_EQ(rotinaRecebeu, &F_Fretes_CTRC);
    EXPECT_EQ(F_Fretes_CTRC, &l);
    EXPECT_EQ(NaBase("SITUACAO", 1).toString(), "I");
    EXPECT_EQ(Geradas(), 1);
    // The configured routine takes the place of the built-in page, so RDprint1 has no job.
    EXPECT_EQ(l.RDprint1.UltimoTrabalho(), nullptr);
}

// The title step also guards a plain print: without a freight title supplier the bill stays
// pending and no job is started.
TEST_F(FretesImpressao, TitleStepStoppedGeneratesAndPrintsNothing) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = NULL WHERE CODIGO_EMPRESA = 2");
    Sql("COMMIT");
    TF_Fretes_CTRC& l = Lista();
    Foca(123);
    Seleciona({123});
    ASSERT_TRUE(ui::testing::UserClick(*l.B_Print));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Fornecedor Nota/Título não Configurado!\r\nConfigure em Parâmetros Venda "
                          "-> Aba Frete -> Entrada - CTRC"});
    EXPECT_EQ(NaBase("SITUACAO", 1).toString(), "P");
    EXPECT_EQ(Geradas(), 0);
    EXPECT_EQ(l.RDprint1.UltimoTrabalho(), nullptr);
}

// ---- The cargo-manifest check report ----

class ManifestoRelatorio : public FreteTeste {
  protected:
    // Leaves one pending manifest, key 1 and number 42, tied to bill 2 and still without notes.
    // Tests that need notes add them through Notas.
    void SetUp() override {
        FreteTeste::SetUp();
        textprint::DefinePastaSaida(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("fretes-manifesto")));
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (900, 'SUPERMERCADO "
            "CENTRAL')");
        Sql("UPDATE VELDA_PEC.FRETE_CTRC SET PLACA = 'ABC1D23' WHERE ID_FRETE_CTRC = 2");
        Sql("INSERT INTO VELDA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, "
            "ID_FRETE_CTRC, "
            "CODIGO_EMPRESA, OBSERVACAO) VALUES (1, 42, 'P', 2, 2, 'CONFERIDO NA DOCA 3')");
        Sql("COMMIT");
    }
    void TearDown() override {
        textprint::DefinePastaSaida(QString());
        FreteTeste::TearDown();
    }
    // Note i gets key 500 + i, number 7000 + i and total 100 + i, so a printed row can be traced
    // to its note: the 34th has key 534, number 7034 and total 134. The notes are of company 1 and
    // the manifest of company 2, which tells the two apart on the page. A second call in one test
    // would insert the same keys again.
    void Notas(int quantas) {
        for (int i = 1; i <= quantas; ++i) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                               "NOTA_SAIDA, SERIE, "
                               "CODIGO_CLIENTE, VALOR_TOTAL) VALUES (%1, 1, %2, '1', 900, %3)")
                    .arg(500 + i)
                    .arg(7000 + i)
                    .arg(100 + i));
            Sql(QStringLiteral("INSERT INTO VELDA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, "
                               "SEQUENCIAL_NOTA_SAIDA, "
                               "ID_MANIFESTO_CARGA) VALUES (%1, %2, 1)")
                    .arg(i)
                    .arg(500 + i));
        }
        Sql("COMMIT");
    }
    // Bill 2 is an issued one, so cbImpressos is clicked before the bill is focused and selected.
    TF_Fretes_CTRC& ListaImpressos() {
        TF_Fretes_CTRC& l = Lista();
        ui::testing::UserClick(*l.cbImpressos);
        Foca(2);
        Seleciona({2});
        return l;
    }
    QString Situacao() {
        return Valor("SELECT SITUACAO FROM VELDA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 1")
            .toString();
    }
};

// 34 is one more than a page holds: the notes fill rows 9 to 41, which makes 33, and the last one
// goes to a second page.
TEST_F(ManifestoRelatorio, ThirtyFourNotesGiveTwoPagesEachWithHeaderAndFooter) {
    Notas(34);
    TF_Fretes_CTRC& l = ListaImpressos();
    ASSERT_TRUE(l.SpeedButton2->Enabled());
    ASSERT_TRUE(ui::testing::UserClick(*l.SpeedButton2));
    // The report prints through RDprint, a component apart from the RDprint1 of the bills.
    const textprint::Trabalho* t = l.RDprint.UltimoTrabalho();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->formato.linhas, 51);
    EXPECT_EQ(t->formato.colunas, 170);
    EXPECT_EQ(t->formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t->paginas.size(), 2u);
    // Header and footer carry the current date, so the expected day, month and year are worked out
    // at run time.
    const QDate hoje = rtl::Date();
    const QString mes = MesPorExtenso(hoje.month()).toUpper();
    const QString dia = hoje.toString("dd");
    const QString ano = hoje.toString("yyyy");
    for (const textprint::Pagina& p : t->paginas) {
        EXPECT_EQ(p.TextoEm(3, 60), "PLACA:");
        EXPECT_EQ(p.TextoEm(3, 68), "ABC1D23");
        EXPECT_EQ(p.TextoEm(4, 123), "CAMPO GRANDE");
        EXPECT_EQ(p.TextoEm(4, 151), "000042");
        EXPECT_EQ(p.TextoEm(5, 122), dia);
        EXPECT_EQ(p.TextoEm(5, 125), "DE");
        EXPECT_EQ(p.TextoEm(5, 128), mes);
        EXPECT_EQ(p.TextoEm(5, 141), "DE");
        EXPECT_EQ(p.TextoEm(5, 144), ano);
        EXPECT_EQ(p.TextoEm(45, 2), "CONFERIDO NA DOCA 3");
        EXPECT_EQ(p.TextoEm(45, 114), "DOURADOS");
        EXPECT_EQ(p.TextoEm(45, 134), dia);
        EXPECT_EQ(p.TextoEm(45, 137), "DE");
        EXPECT_EQ(p.TextoEm(45, 140), mes);
        EXPECT_EQ(p.TextoEm(45, 150), "DE");
        EXPECT_EQ(p.TextoEm(45, 153), ano);
    }
    // Counts the rows where a text starts at column 25, the place of the note number. The header
    // and footer cells checked above start at other columns and do not add to the count.
    const auto detalhes = [](const textprint::Pagina& p) {
        int n = 0;
        for (int linha = 1; linha <= p.Linhas(); ++linha)
            if (!p.TextoEm(linha, 25).isEmpty()) ++n;
        return n;
    };
    EXPECT_EQ(detalhes(t->paginas[0]), 33);
    EXPECT_EQ(detalhes(t->paginas[1]), 1);
    // A detail line: the bill, the constant series, the note, its series, its total ending at 58,
    // the note's company and customer.
    const textprint::Pagina& p1 = t->paginas[0];
    EXPECT_EQ(p1.TextoEm(9, 2), "2");
    EXPECT_EQ(p1.TextoEm(9, 17), "U");
    EXPECT_EQ(p1.TextoEm(9, 25), "7001");
    EXPECT_EQ(p1.TextoEm(9, 39), "1");
    // 101,00 has 6 characters and ends at column 58, so it starts at 53.
    EXPECT_EQ(p1.TextoEm(9, 58 - 6 + 1), "101,00");
    EXPECT_EQ(p1.TextoEm(9, 65), "FRIGORIFICO NORTE");
    EXPECT_EQ(p1.TextoEm(9, 115), "SUPERMERCADO CENTRAL");
    // Row 41 is the last one for notes; the second page starts again at row 9.
    EXPECT_FALSE(p1.TextoEm(41, 25).isEmpty());
    EXPECT_EQ(t->paginas[1].TextoEm(9, 25), "7034");
    EXPECT_EQ(Situacao(), "I");
}

TEST_F(ManifestoRelatorio, WithoutNotesNothingIsPrintedAndTheManifestStays) {
    TF_Fretes_CTRC& l = ListaImpressos();
    ASSERT_TRUE(ui::testing::UserClick(*l.SpeedButton2));
    const textprint::Trabalho* t = l.RDprint.UltimoTrabalho();
    // No job and an empty job are both accepted. What matters is that nothing was printed and that
    // the manifest is not marked as issued.
    EXPECT_TRUE(t == nullptr || t->Vazio());
    EXPECT_EQ(Situacao(), "P");
}

TEST_F(ManifestoRelatorio, NothingSelectedAsksForTheBill) {
    // With a note in place the report has something to print, so the missing selection is what
    // stops it.
    Notas(1);
    // ListaImpressos is not used here, because it would also select the bill.
    TF_Fretes_CTRC& l = Lista();
    ui::testing::UserClick(*l.cbImpressos);
    Foca(2);
    ASSERT_TRUE(ui::testing::UserClick(*l.SpeedButton2));
    EXPECT_EQ(dialogs.Texts(), QStringList{"É necessário selecionar o frete !"});
    EXPECT_EQ(Situacao(), "P");
}

}  // namespace
