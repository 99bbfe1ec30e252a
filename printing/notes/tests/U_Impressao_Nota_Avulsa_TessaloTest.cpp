// The Tessalo, Pelvor and Orlisa stand-alone forms cell by cell: the item area and its limit of 20 lines,
// the numbers, the tax lines and NCM pairs below them, the customer's document pieces, Orlisa's carrier
// and ICMS base, the hand-over of company 3 to Quenol's form and the after-print block.

#include "platform/rtl/Exceptions.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaPelvor.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Orlisa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tessalo.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_tessalo, ImprimeNotaAvulsaTessalo)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaAvulsaPelvor, ImprimeNotaAvulsaPelvor)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_orlisa, ImprimeNotaAvulsaOrlisa)

namespace {

class TessaloAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 100)");
        conexao->commit();
    }
    const textprint::Pagina& Pagina(size_t i = 0) { return trabalhos.at(0).paginas.at(i); }
    void TaxLine(int chave, int nota, int natureza, double base, double imposto, const QString& obs) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, %2, %3, 1, 1, %4, 12, %5, '%6')")
                .arg(chave)
                .arg(nota)
                .arg(natureza)
                .arg(base)
                .arg(imposto)
                .arg(obs));
    }
};

TEST_F(TessaloAvulsa, PlacesTheHeaderTitlesItemsTotalsCarrierAndVolumes) {
    Nota(601, 123, "N", "02/03/2026",
         "VALOR_TOTAL = 20, TOTAL_PRODUTOS = 20, TIPO_FRETE = 'F', FRETE = 15, SEQUENCIAL_TRANSPORTADORA = 7, "
         "PLACA_VEICULO = 'HRT1234', QUANTIDADE_VOLUMES = 3, ESPECIE_VOLUMES = 'CAIXAS', PESO_BRUTO = 2.5, "
         "PESO_LIQUIDO = 2");
    Item(1, 601, "10", "TRASEIRO", 2, 10);
    for (int i = 1; i <= 5; ++i) Titulo(610 + i, 601, QStringLiteral("123-%1").arg(i), i, i);
    Imprime("ex_impressao_nota_avulsa_tessalo", {601});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 100);
    EXPECT_EQ(trabalhos[0].formato.colunas, 165);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Oito);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S20cpp);
    EXPECT_EQ(setups, 1);
    const textprint::Pagina& p = Pagina();
    ConfereNota(p, {{4, 106, "000123"},
                    {6, 108, "XX"},
                    {14, 12, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                    {18, 12, "501 - MERCADO BOM"},
                    {18, 110, "11.222.333/0001-81"},
                    {18, 149, "02/03/2026"},
                    {20, 149, "02/03/2026"},
                    {21, 12, "RUA DAS FLORES 120"},
                    {21, 86, "CENTRO"},
                    {21, 120, "79000-000"},
                    {23, 12, "CAMPO GRANDE"},
                    {23, 66, "6733334444"},
                    {23, 97, "MS"},
                    {23, 104, "283001234"},
                    {26, 59, "               123-1"},
                    {28, 59, "          01/04/2026"},
                    {29, 59, "                1,00"},
                    {26, 139, "               123-4"},
                    {29, 139, "                4,00"},
                    {35, 11, "     10"},
                    {35, 20, "TRASEIRO"},
                    {35, 79, "    002"},
                    {35, 91, "000"},
                    {35, 99, "KG"},
                    {35, 109, "  2,00"},
                    {35, 124, "   10,0000"},
                    {35, 145, "     20,00"},
                    {35, 157, "12,0"},
                    {61, 83, "0,00"},
                    {61, 111, "0,00"},
                    {61, 141, "20,00"},
                    {64, 23, "15,00"},
                    {64, 52, "0,00"},
                    {64, 141, "20,00"},
                    {68, 12, "TRANSPORTES DO GRUPO"},
                    {68, 99, "2"},
                    {68, 104, "HRT1234"},
                    {68, 133, "99888777000166"},
                    {73, 15, "3"},
                    {73, 28, "CAIXAS"},
                    {73, 120, "2,500"},
                    {73, 141, "2,000"}});
    EXPECT_EQ(p.Estilos(4).mid(105, 6), "222222");
    EXPECT_EQ(p.Estilos(68).mid(103, 1), "2");
    EXPECT_EQ(Estado(601), "I/123/1");
}

// 20 item-area lines print (the area ends on 54, on 55 with an observation after its blank row); 21 are
// refused before anything of the note is placed, the note printed before it stays printed and recorded.
TEST_F(TessaloAvulsa, TwentyItemAreaLinesPrintTwentyOneAreRefused) {
    Nota(621, 301, "N");
    Itens(621, 20);
    Nota(622, 302, "N", "02/03/2026", "OBSERVACOES_CORPO = 'ENTREGAR PELA MANHA'");
    Itens(622, 19);
    Imprime("ex_impressao_nota_avulsa_tessalo", {621, 622});
    ASSERT_EQ(trabalhos.at(0).paginas.size(), 2u);
    ConfereNota(Pagina(0), {{54, 20, "PRODUTO 20"}});
    EXPECT_EQ(Pagina(0).Texto(55), "");
    ConfereNota(Pagina(1), {{53, 20, "PRODUTO 19"}, {55, 20, "ENTREGAR PELA MANHA"}});
    EXPECT_EQ(Pagina(1).Texto(54), "");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    Itens(622, 1, 20);
    trabalhos.clear();
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_tessalo", {621, 622}), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    EXPECT_EQ(Pagina().TextoEm(4, 106), "000301");
    EXPECT_EQ(Estado(621), "I/301/1");
    EXPECT_EQ(Estado(622), "N/302/1");
}

// Seven tax lines on 79-85 under their heading; the NCM pairs move to the two rows after them; the
// additional data beside them on 79-84.
TEST_F(TessaloAvulsa, SevenTaxLinesPushTheNcmPairsBelowThem) {
    Nota(631, 124, "N", "02/03/2026", QStringLiteral("OBSERVACOES_ADICIONAIS = '%1'").arg(QString(420, QLatin1Char('A'))));
    for (int i = 1; i <= 9; ++i) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, "
                           "CODIGO_NCM) VALUES (%1, '0%1', '0201.0%1')")
                .arg(i));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                           "ID_CLASSIFICACAO_FISCAL) VALUES (%1, %1, 'P%1', %1)")
                .arg(i));
    }
    Itens(631, 9);
    for (int i = 1; i <= 7; ++i) TaxLine(630 + i, 631, 5100 + i, 100 * i, 12 * i, QStringLiteral("TRIB %1").arg(i));
    Imprime("ex_impressao_nota_avulsa_tessalo", {631});
    ConfereNota(Pagina(), {{78, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"},
                           {79, 98, "   5101"},
                           {79, 104, "      100,00"},
                           {79, 117, "TRIB 1                "},
                           {79, 135, "       12,00"},
                           {79, 152, "12,00"},
                           {85, 98, "   5107"},
                           {79, 12, QString(70, QLatin1Char('A'))},
                           {84, 12, QString(70, QLatin1Char('A'))},
                           {86, 91, "01-0201.01"},
                           {86, 139, "04-0201.04"},
                           {87, 91, "05-0201.05"},
                           {87, 139, "08-0201.08"}});
    EXPECT_EQ(Pagina().Texto(88), "");
    EXPECT_EQ(Pagina().Texto(85).left(90).trimmed(), "");
}

// Pelvor's number is expanded on row 1 and its form has no "XX"; a customer of state 'EX' keeps only the
// separators of its document.
TEST_F(TessaloAvulsa, PelvorNumberAndAForeignStatesDocumentPieces) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 1001");
    Sql("UPDATE VELDA_VEN.ENTIDADE SET UF = 'EX' WHERE ID_ENTIDADE = 1");
    Nota(641, 123, "N");
    Itens(641, 1);
    Imprime("ex_ImpressaoNotaAvulsaPelvor", {641});
    const textprint::Pagina& p = Pagina();
    ConfereNota(p, {{1, 127, "000123"}, {15, 12, "501 - MERCADO BOM"}, {15, 110, "../-"}, {32, 20, "PRODUTO 1"}, {58, 141, "100,00"}});
    EXPECT_EQ(p.Estilos(1).mid(126, 1), "E");
    EXPECT_EQ(p.Texto(6), "");
    EXPECT_FALSE(p.Texto(4).contains("XX"));
}

// Orlisa: a blank carrier name, the ICMS base 0 when the ICMS is 0, no tax lines and no NCM list.
TEST_F(TessaloAvulsa, OrlisaBlankCarrierZeroBaseAndNoTaxLinesOrNcm) {
    Nota(651, 125, "N", "02/03/2026", "OBSERVACOES_ADICIONAIS = 'OBS ADICIONAL'");
    Itens(651, 1);
    TaxLine(651, 651, 5101, 500, 0, "ISENTO");
    Imprime("ex_impressao_nota_avulsa_orlisa", {651});
    const textprint::Pagina& p = Pagina();
    ConfereNota(p, {{7, 106, "000125"}, {67, 12, " "}, {60, 23, "0,00"}, {60, 141, "100,00"}, {34, 20, "PRODUTO 1"},
                    {79, 12, "OBS ADICIONAL"}});
    EXPECT_EQ(p.Texto(78).trimmed(), "");
    for (int linha = 80; linha <= 100; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;

    // The same note on Tessalo's form: "O PROPRIO" and the base as the database gives it.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    trabalhos.clear();
    Imprime("ex_impressao_nota_avulsa_tessalo", {651});
    ConfereNota(Pagina(), {{68, 12, "O PROPRIO"}, {61, 23, "500,00"}, {79, 98, "   5101"}});
}

// A selection whose highest company is 3 goes whole to Quenol's form; with 3 and 5 every note prints here.
TEST_F(TessaloAvulsa, CompanyThreeGoesWholeToQuenol) {
    Nota(661, 501, "N", "02/03/2026", "CODIGO_EMPRESA = 1");
    Nota(662, 502, "N", "02/03/2026", "CODIGO_EMPRESA = 3");
    Nota(663, 503, "N", "02/03/2026", "CODIGO_EMPRESA = 5");
    for (int n : {661, 662, 663}) Itens(n, 1);
    for (const char* e : {"ex_impressao_nota_avulsa_tessalo", "ex_ImpressaoNotaAvulsaPelvor", "ex_impressao_nota_avulsa_orlisa"}) {
        SCOPED_TRACE(e);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
        trabalhos.clear();
        setups = 0;
        dialogs.AnswerPrint();
        EXPECT_THROW(Imprime(e, {661, 662}), rtl::EAbort);
        ASSERT_EQ(trabalhos.size(), 1u);
        // Quenol's form: its print dialog, no set-up, its own number cell.
        EXPECT_EQ(setups, 0);
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
        EXPECT_EQ(trabalhos[0].paginas.size(), 2u);
        EXPECT_EQ(trabalhos[0].paginas.at(0).TextoEm(5, 100), "000501");

        dialogs.ClearCalls();
        trabalhos.clear();
        Imprime(e, {662, 663});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(setups, 1);
        ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
        EXPECT_EQ(Estado(662), "I/502/1");
        EXPECT_EQ(Estado(663), "I/503/1");
    }
}

// The after-print block: titles renumbered after the note's number, the sequence only moved up; a note
// already printed writes nothing; a cancelled set-up ends quietly with no job.
TEST_F(TessaloAvulsa, TheBlockRenumbersTitlesAndACancelledSetupWritesNothing) {
    Nota(671, 1234, "N");
    Itens(671, 1);
    Titulo(681, 671, "900-1", 5, 1);
    Titulo(682, 671, "900-2", 5, 2);
    Nota(672, 1240, "I");
    Itens(672, 1);
    Titulo(683, 672, "55-1", 5, 1);
    Imprime("ex_impressao_nota_avulsa_orlisa", {671, 672});
    EXPECT_EQ(NumeroTitulo(681), "1234-1");
    EXPECT_EQ(NumeroTitulo(682), "1234-2");
    EXPECT_EQ(NumeroTitulo(683), "55-1");
    EXPECT_EQ(Sequencia(), 1234);

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 671");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1300 WHERE CODIGO_EMPRESA = 1");
    Imprime("ex_impressao_nota_avulsa_tessalo", {671});
    EXPECT_EQ(Sequencia(), 1300);
    EXPECT_EQ(Estado(671), "I/1234/1");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 671");
    confirmaSetup = false;
    trabalhos.clear();
    EXPECT_THROW(Imprime("ex_ImpressaoNotaAvulsaPelvor", {671}), rtl::EAbort);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(671), "N/1234/1");
}

// Descriptions of 45, 46 and 181 characters take one, two and four rows; a note without a stored number
// prints "000000" and writes nothing; the caller's page is its own again after the run.
TEST_F(TessaloAvulsa, DescriptionRowsANoteWithoutNumberAndTheCallersPageKept) {
    Nota(691, 0, "N");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 691");
    Item(69101, 691, "1", QString(45, QLatin1Char('A')), 1, 1);
    Item(69102, 691, "2", QString(45, QLatin1Char('B')) + QStringLiteral("C"), 1, 1);
    Item(69103, 691, "3", QString(45, QLatin1Char('D')) + QString(45, QLatin1Char('E')) + QString(45, QLatin1Char('F')) +
                              QString(45, QLatin1Char('G')) + QStringLiteral("H"), 1, 1);
    Item(69104, 691, "4", QStringLiteral("ULTIMO"), 1, 1);
    Titulo(692, 691, "X-1", 5);
    impressora.TamanhoQteLinhas = 72;
    Imprime("ex_impressao_nota_avulsa_tessalo", {691});
    EXPECT_EQ(impressora.TamanhoQteLinhas, 72);
    ConfereNota(Pagina(), {{4, 106, "000000"},
                           {35, 20, QString(45, QLatin1Char('A'))},
                           {36, 20, QString(45, QLatin1Char('B'))},
                           {37, 20, "C"},
                           {38, 20, QString(45, QLatin1Char('D'))},
                           {39, 20, QString(45, QLatin1Char('E'))},
                           {40, 20, QString(45, QLatin1Char('F'))},
                           {41, 20, QString(45, QLatin1Char('G'))},
                           {42, 20, "ULTIMO"},
                           {42, 11, "      4"}});
    EXPECT_EQ(Texto("SELECT NVL(SITUACAO, '-') FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 691"), "N");
    EXPECT_EQ(NumeroTitulo(692), "X-1");
    EXPECT_EQ(Sequencia(), 100);
}

}  // namespace
