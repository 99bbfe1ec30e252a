// The banks' pre-printed slips as the slip screens call them: their slip query and printer component.
// Cells from the layouts, one slip a page, numbers from the first number typed, recorded only once the
// print dialog is confirmed.

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/textprint/Pagina.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "printing/documents/slips/U_Imprime_Boletos_Nota_Saida.h"

// Drives five bank slip routines against titles in a test database and checks both what lands on
// the page and what is stored on each title. SetUp inserts the titles and installs two hooks: one
// answers the print dialog, the other keeps a copy of each job. Boletos builds the query and
// Imprime finds the routine by name and runs it on the shared component, so Boletos must come
// first or there is no query to pass. The tests then read the pages from the kept jobs and the
// numbering through Registro. The names exported here are the ones the tests give to Imprime.
EXPORTA_IMPRESSAO_BOLETO(ex_imprime_boletos_nota_saida_banco_do_brasil, ImprimeBoletosNotaSaidaBancoDoBrasil)
EXPORTA_IMPRESSAO_BOLETO(ex_imprime_boletos_nota_saida_bradesco, ImprimeBoletosNotaSaidaBradesco)
EXPORTA_IMPRESSAO_BOLETO(ex_imprime_boletos_nota_saida_credinosp, ImprimeBoletosNotaSaidaCredinosp)
EXPORTA_IMPRESSAO_BOLETO(ex_imprime_boletos_nota_saida_real, ImprimeBoletosNotaSaidaReal)
EXPORTA_IMPRESSAO_BOLETO(ex_impressao_boleto_demanta, ImprimeBoletoDemanta)

namespace {

// One expected text and the place where it starts. Columns count from 1, as Estilo shows by
// subtracting one before it indexes.
struct Celula {
    int linha, coluna;
    QString texto;
};

// Titles 801 "123-1" (1.234,50), 802 "123-2" (2.500,00) and 803 "123-3" (1.000,00), the first two
// already with a slip; the component as both slip screens design it (24 x 82, six lines per inch, 12 cpi).
class ImprimeBoletosTest : public SessaoTeste {
  protected:
    // The base class is set up first because the connection and Sql come from it.
    void SetUp() override {
        SessaoTeste::SetUp();
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("boletos"));
        // Stands in for the print dialog. It reads confirma when it is called, so a test may
        // change the answer at any point before Imprime.
        textprint::DefineSetup([this](textprint::TRDprint&) {
            ++setups;
            return confirma;
        });
        // Each job is copied, so its pages can still be examined after the component has gone on
        // to another print.
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        // As Registro reads them, 801 starts as 77/I and the other two as -/G. A title left alone
        // can therefore be told from one numbered by the print.
        const struct {
            int chave;
            const char* numero;
            double valor;
            const char* situacao;
            const char* banco;
        } titulos[] = {{801, "123-1", 1234.5, "I", "77"}, {802, "123-2", 2500, "G", ""}, {803, "123-3", 1000, "G", ""}};
        // Each single arg fills the lowest marker left, and the last call fills the remaining two
        // together. The double is written with a decimal point whatever the locale, 1234.5 for
        // title 801, so it is valid SQL.
        for (const auto& t : titulos)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "NUMERO_TITULO, VALOR, SITUACAO, NUMERO_TITULO_BANCO) VALUES (%1, 1, '%2', %3, '%4', '%5')")
                    .arg(t.chave)
                    .arg(t.numero)
                    .arg(t.valor)
                    .arg(t.situacao, t.banco));
        // Once the titles are committed, a rollback during a print can undo only what that print
        // wrote.
        conexao->commit();
        // 24 lines at six per inch make a form four inches high. The Credinosp job reaches the
        // same height with 32 lines at eight per inch, so the two values have to change together.
        rd.TamanhoQteLinhas = 24;
        rd.TamanhoQteColunas = 82;
        rd.TamanhoQteLPP = textprint::Seis;
        rd.FonteTamanhoPadrao = textprint::S12cpp;
    }
    // The hooks are set outside the fixture and hold its address. They are cleared before it is
    // destroyed, or a later print would call into a dead object.
    void TearDown() override {
        textprint::DefineObservador({});
        textprint::DefineSetup({});
        textprint::DefinePastaSaida(QString());
        SessaoTeste::TearDown();
    }

    // The slip query of the screens: the titles in order of number, the first number typed as a column.
    void Boletos(int primeiro, const QString& titulos = QStringLiteral("801, 802, 803"), bool comCidade = true) {
        // Replaces the query of an earlier call, so a test can print several times, each time from
        // a fresh query.
        q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Boleto"));
        // The first number is a constant column, the same in every row, so the routine has to add
        // the row's position itself: 500 gives 500, 501 and 502. That makes the ORDER BY part of
        // the expected numbering. Without comCidade the CIDADE column is left out altogether
        // rather than returned as null, which is what the missing column test needs.
        q->SQL().SetText(
            QStringLiteral(
                "SELECT %1 numero_primeiro_boleto, T.SEQUENCIAL_TITULO_RECEBER sequencial_titulo_receber,\n"
                "       '01/04/2026' DATA_VENCIMENTO, '02/03/2026' DATA_EMISSAO, T.NUMERO_TITULO, T.VALOR,%2\n"
                "       'RUA DAS PALMEIRAS 45' ENDERECO, 'CENTRO' BAIRRO, '79800-000' CEP,\n"
                "       'MERCADO BOM LTDA - 11.222.333/0001-81' NOME_CGC_CLIENTE, 'MERCADO BOM LTDA' RAZAO_SOCIAL,\n"
                "       '11.222.333/0001-81' CNPJ_CLIENTE, 'MS' UF, '44.555.666/0001-72' CNPJ, 1.5 MORA_DIARIA,\n"
                "       0.001 MORA, '1001/7' CODIGO_CLIENTE_REPRESENTANTE, 1001 CODIGO_CLIENTE, 7 CODIGO_REPRESENTANTE,\n"
                "       10 VALOR_DESCONTO, '25/03/2026' DATA_DESCONTO, 2000 VALOR_MINIMO_BOLETO, 3.5 TAXA_ADICIONAL,\n"
                "       'COBRANCA SIMPLES' observacao_especie\n"
                "  FROM VELDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN (%3)\n"
                " ORDER BY T.NUMERO_TITULO")
                .arg(primeiro)
                .arg(comCidade ? QStringLiteral(" 'DOURADOS' CIDADE,") : QString())
                .arg(titulos));
    }
    // The bank's routine found by the name the bank stores, called as the slip screens call it.
    void Imprime(const QString& rotina) {
        // The routine takes the address of each pointer. These locals supply it, and a routine
        // that changed them would leave q and rd as they are.
        data::Query* dataset = q.get();
        textprint::TRDprint* componente = &rd;
        BuscaImpressao<TImpressaoBoleto>(rotina)(&dataset, &componente);
    }
    QString Registro(int titulo) {
        // Gives number and status in one text, such as 500/I, with a dash for a title that has no
        // number. One comparison then covers both columns.
        return Valor(QStringLiteral("SELECT NVL(NUMERO_TITULO_BANCO, '-') || '/' || SITUACAO FROM VELDA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(titulo))
            .toString();
    }
    static void Confere(const textprint::Pagina& p, const std::vector<Celula>& celulas) {
        // A mismatch does not stop the loop, so one run reports all the wrong cells with their
        // positions.
        for (const Celula& c : celulas)
            EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
    }
    static QChar Estilo(const textprint::Pagina& p, int linha, int coluna) {
        const QString e = p.Estilos(linha);
        // The style row has one character per column, so column 67 is index 66. A row shorter than
        // the column asked for counts as unstyled there and is not read past its end.
        return coluna - 1 < e.size() ? e[coluna - 1] : QChar(' ');
    }
    static void NadaFora(const textprint::Trabalho& t) { EXPECT_EQ(t.CelulasFora(), 0) << t.Dump().toStdString(); }

    // One component serves all the prints of a test, so settings changed by one routine could
    // reach the next. The Credinosp test relies on this.
    textprint::TRDprint rd;
    std::unique_ptr<data::Query> q;
    // Jobs add up over the calls of a test: the second Imprime is found at index 1.
    std::vector<textprint::Trabalho> trabalhos;
    int setups = 0;
    bool confirma = true;
};

TEST_F(ImprimeBoletosTest, TresTitulosUmTrabalhoDeTresPaginasNumeradosAPartirDoPrimeiro) {
    Boletos(500);
    Imprime("ex_imprime_boletos_nota_saida_banco_do_brasil");
    // Stops the test here if the count is wrong, since the first job is read right after.
    ASSERT_EQ(trabalhos.size(), 1u);
    // Three slips go out under a single confirmation.
    EXPECT_EQ(setups, 1);
    const textprint::Trabalho& t = trabalhos[0];
    ASSERT_EQ(t.paginas.size(), 3u);
    EXPECT_EQ(t.formato.linhas, 24);
    EXPECT_EQ(t.formato.colunas, 82);
    EXPECT_EQ(t.formato.cpi, textprint::S12cpp);
    NadaFora(t);
    // A title already printed is numbered again.
    EXPECT_EQ(Registro(801), "500/I");
    // Second row of the query: 500 + 1.
    EXPECT_EQ(Registro(802), "501/I");
    EXPECT_EQ(Registro(803), "502/I");
    const textprint::Pagina& p = t.paginas[0];
    // The daily interest of 1,50 is the MORA_DIARIA column as it stands, not worked out from the
    // title's value.
    Confere(p, {{2, 67, "01/04/2026"},
                {5, 2, "02/03/2026"},
                {5, 14, "123-1"},
                {5, 38, "DM"},
                {5, 47, "N"},
                {5, 51, "02/03/2026"},
                {6, 73, "1.234,50"},
                {8, 2, "500"},
                {9, 2, "Permanencia por dia: R$ 1,50"},
                {10, 2, "Apos o vencimento pagar somente no Banco do Brasil."},
                {11, 2, "CNPJ cedente : 44.555.666/0001-72"},
                // the component prints accented letters as plain ones
                {12, 2, textprint::Translitera(QString::fromUtf8("PROTESTAR 05 DIAS APÓS O VENCIMENTO"))},
                {15, 6, "MERCADO BOM LTDA - 11.222.333/0001-81"},
                {16, 6, "RUA DAS PALMEIRAS 45 - CENTRO"},
                {17, 6, "79800-000 - DOURADOS"},
                {17, 75, "1001/7"}});
    EXPECT_EQ(Estilo(p, 2, 67), QChar('a'));  // negrito + comp12
    // The style letter means nothing by itself; the page's legend says which styles it joins. With
    // an empty legend, value gives an empty text, so the check fails without a crash.
    EXPECT_EQ(p.Legenda().value(0), "a=negrito+comp12");
    Confere(t.paginas[1], {{6, 73, "2.500,00"}, {8, 2, "501"}, {5, 14, "123-2"}});
    Confere(t.paginas[2], {{6, 73, "1.000,00"}, {8, 2, "502"}});
}

TEST_F(ImprimeBoletosTest, DialogoCanceladoNaoImprimeNemRegistra) {
    confirma = false;
    Boletos(500);
    Imprime("ex_imprime_boletos_nota_saida_bradesco");
    EXPECT_EQ(setups, 1);
    // A cancelled print may deliver no job, a job without pages or a blank one. All three are
    // accepted.
    for (const auto& t : trabalhos) EXPECT_TRUE(t.paginas.empty() || t.Vazio());
    // The number from the earlier slip stays, and the untouched titles below get none.
    EXPECT_EQ(Registro(801), "77/I");
    EXPECT_EQ(Registro(802), "-/G");
    EXPECT_EQ(Registro(803), "-/G");
}

// A title whose laser slip was kept takes the form's number: the typed line of its former number goes,
// unless the print was cancelled and nothing was numbered.
TEST_F(ImprimeBoletosTest, ALinhaDoNumeroAnteriorSaiComONumeroDoFormulario) {
    // Cancelled first: the title is as it was for the print that goes through.
    for (const bool confirmado : {false, true}) {
        // Adds the value of confirmado to a failure message, to tell which pass went wrong.
        SCOPED_TRACE(confirmado);
        confirma = confirmado;
        Boletos(500);
        const QString linha = QStringLiteral("34191090080004960155204012340008914030000015000");
        // Both columns get the same line, because arg replaces every %1 in the text.
        Sql(QStringLiteral(
                "UPDATE VELDA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = '%1', LINHA_DIGITAVEL = '%1' "
                "WHERE SEQUENCIAL_TITULO_RECEBER = 801")
                .arg(linha));
        conexao->commit();
        Imprime("ex_imprime_boletos_nota_saida_bradesco");
        // The titles are inserted once, in SetUp. With the passes the other way round, 801 would
        // already hold 500 and the cancelled pass could not find 77/I.
        EXPECT_EQ(Registro(801), confirmado ? "500/I" : "77/I");
        EXPECT_EQ(Valor("SELECT NVL(LINHA_DIGITAVEL_BOLETO, '-') || '/' || NVL(LINHA_DIGITAVEL, '-') FROM "
                        "VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 801")
                      .toString(),
                  confirmado ? QStringLiteral("-/-") : linha + "/" + linha);
    }
}

TEST_F(ImprimeBoletosTest, NumeroComMilharETaxaAdicionalSoAbaixoDoMinimo) {
    Boletos(12345, "801, 802");
    Imprime("ex_imprime_boletos_nota_saida_bradesco");
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    ASSERT_EQ(t.paginas.size(), 2u);
    NadaFora(t);
    // 1.234,50 is below the minimum of 2.000,00, so the 3,50 fee appears in row 13. The slip
    // number is printed with a thousands point.
    Confere(t.paginas[0], {{1, 68, "01/04/2026"},
                           {2, 1, "DOURADOS"},
                           {5, 1, "02/03/2026"},
                           {5, 13, "123-1"},
                           {5, 43, "02/03/2026"},
                           {6, 70, "1.234,50"},
                           {8, 1, "R$ 10,00"},
                           {8, 23, "25/03/2026"},
                           {8, 35, "R$ 1,50"},
                           {10, 1, "12.345"},
                           {11, 1, "CNPJ cedente: 44.555.666/0001-72"},
                           {13, 1, "Taxa Adicional: 3,50"},
                           {14, 1, "COBRANCA SIMPLES"},
                           {15, 5, "MERCADO BOM LTDA - 11.222.333/0001-81"},
                           {17, 5, "79800-000 - DOURADOS - MS"},
                           {17, 72, "1001/7"}});
    // 2.500,00 is above the minimum of 2.000,00: no fee row.
    EXPECT_EQ(t.paginas[1].Texto(13), QString());
    Confere(t.paginas[1], {{10, 1, "12.346"}});
    // The point belongs to the page only: 12.345 on the slip is stored as 12345.
    EXPECT_EQ(Registro(801), "12345/I");
    EXPECT_EQ(Registro(802), "12346/I");
}

TEST_F(ImprimeBoletosTest, CredinospNotaDaCooperativaEOitoLinhasSoNoSeuTrabalho) {
    // The invoice note depends on this setting. The Real test leaves it alone and expects no note.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_COOPERATIVA = 1");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_OBSERVACAO (SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (801, '123')");
    // A second note for the same title, so that the joining shows: 123 and 456 come out as 123/456
    // on one row.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_OBSERVACAO (SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (801, '456')");
    conexao->commit();
    Boletos(500, "801");
    Imprime("ex_imprime_boletos_nota_saida_credinosp");
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    // The routine overrides the 24 lines and six per inch given to the component in SetUp.
    EXPECT_EQ(t.formato.linhas, 32);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    NadaFora(t);
    const textprint::Pagina& p = t.paginas[0];
    Confere(p, {{3, 62, "01/04/2026"},
                {7, 1, "02/03/2026"},
                {7, 13, "123-1"},
                {7, 44, "02/03/2026"},
                {9, 62, "1.234,50"},
                {12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"},
                {13, 1, "DE 5% AO MES"},
                {15, 1, "Nota Fiscal: 123/456"},
                {21, 3, "MERCADO BOM LTDA - 11.222.333/0001-81"},
                {22, 3, "RUA DAS PALMEIRAS 45 - CENTRO"},
                {23, 3, "79800-000 - DOURADOS - MS"}});
    EXPECT_EQ(Estilo(p, 15, 1), QChar('0'));
    // Both notes fit in row 15, with nothing carried over to the next.
    EXPECT_EQ(p.Texto(16), QString());
    EXPECT_EQ(Registro(801), "500/I");

    // The next bank's run on the same component prints at six lines per inch again.
    Boletos(600, "802");
    Imprime("ex_imprime_boletos_nota_saida_banco_do_brasil");
    ASSERT_EQ(trabalhos.size(), 2u);
    // Fails if the Credinosp routine's line density stays on the shared component.
    EXPECT_EQ(trabalhos[1].formato.lpp, textprint::Seis);
    EXPECT_EQ(trabalhos[1].formato.linhas, 24);
}

TEST_F(ImprimeBoletosTest, RealSemCooperativaNaoImprimeANota) {
    // The note exists, but unlike the Credinosp test nothing here writes CODIGO_COOPERATIVA. The
    // empty row 12 checked below is thus not for want of a note.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_OBSERVACAO (SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (801, '123')");
    conexao->commit();
    Boletos(500, "801");
    Imprime("ex_imprime_boletos_nota_saida_real");
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    NadaFora(trabalhos[0]);
    // The same penalty sentence as on the Credinosp slip, broken at another word: here the first
    // row runs on to 5%.
    Confere(p, {{2, 1, "DOURADOS"},
                {2, 68, "01/04/2026"},
                {6, 1, "02/03/2026"},
                {6, 13, "123-1"},
                {6, 47, "02/03/2026"},
                {7, 70, "1.234,50"},
                {9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
                {10, 1, "AO MES"},
                {15, 5, "MERCADO BOM LTDA - 11.222.333/0001-81"}});
    EXPECT_EQ(p.Texto(12), QString());
}

TEST_F(ImprimeBoletosTest, DemantaJurosDeUmDiaSemNumeroImpressoMasRegistrado) {
    Boletos(700, "803");
    Imprime("ex_impressao_boleto_demanta");
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    NadaFora(trabalhos[0]);
    // Interest comes from the title's value and the MORA rate: 1.000,00 x 0,001 = 1,00. The 1,50
    // of MORA_DIARIA is not used.
    Confere(p, {{2, 2, "DOURADOS"},
                {2, 62, "01/04/2026"},
                {6, 2, "02/03/2026"},
                {6, 14, "123-3"},
                {6, 30, "DUPL."},
                {6, 39, "N"},
                {7, 64, "1.000,00"},
                {9, 36, "R$ 1,00"},
                {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
                {12, 2, "NAO EFETUAR DEPOSITOS"},
                {16, 9, "MERCADO BOM LTDA - 11.222.333/0001-81"},
                {17, 9, "RUA DAS PALMEIRAS 45 - CENTRO"},
                {18, 9, "79800-000 - DOURADOS"}});
    // None of the texts expected above contains 700, so finding it in the dump would point to a
    // printed slip number.
    EXPECT_FALSE(trabalhos[0].Dump().contains("700"));
    EXPECT_EQ(Registro(803), "700/I");
}

TEST_F(ImprimeBoletosTest, ColunaQueFaltaFalhaSemRegistrarNada) {
    // Leaves out CIDADE, which this layout prints in rows 2 and 18.
    Boletos(700, "802, 803", false);
    EXPECT_ANY_THROW(Imprime("ex_impressao_boleto_demanta"));
    // The failed print must also leave the component closed, and neither title may keep a number.
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Registro(802), "-/G");
    EXPECT_EQ(Registro(803), "-/G");
}

}  // namespace
