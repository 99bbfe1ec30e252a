// The Vindema service-note form, called as the host calls it: the notes of key 3 on a hidden
// stand-alone-note screen, with a printer of the caller. Every case runs on the library's screen and on
// the host's own screen of the class, on a session of its own over the same connection.

#include <QDir>
#include <memory>
#include <ostream>
#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/data/Database.h"
#include "platform/host/forms/U_Nota_Avulsa.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaAvulsaServicoVindema.h"
#include "platform/rtl/Exceptions.h"
#include "printing/notes/tests/DestinoTeste.h"
#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

// Registers the service-note export under its name and tests it by looking that name up again and
// calling it with a screen and a printer. SetUp stores two notes and hooks an observer into the
// print library; Imprime makes the call; the cases then read the captured jobs cell by cell and
// query the NF-e records for their state. A record starts as 'P' and is expected to be 'A' only
// after a real print. The notes to print are not passed as an argument: they are the rows stored
// under key 3, so Chave3 has to run before Imprime.
EXPORTA_IMPRESSAO_NOTA_SERVICO(ex_impressao_nota_saida_avulsa_servico_Vindema, ImprimeNotaSaidaAvulsaServicoVindema)

namespace {

// Selects the screen that Imprime hands to the export. Nome supplies both the failure text and the
// suffix of the test names, so its results must stay distinct and free of blanks or punctuation.
enum class Tela { DaBiblioteca, DoHost };
const char* Nome(Tela t) {
    return t == Tela::DoHost ? "DoHost" : "DaBiblioteca";
}
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Tela.
void PrintTo(Tela t, std::ostream* os) {
    *os << Nome(t);
}

// Service notes 501 (number 88) and 502 (89) of client 1001 with their NF-e records 9501 and 9502.
class Vindema : public NotaAvulsaTeste, public ::testing::WithParamInterface<Tela> {
  protected:
    // The base SetUp comes first because the SQL below needs its connection. The final commit
    // leaves no transaction open, so a later inTransaction() check speaks of the export and not of
    // this preparation.
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("vindema"));
        // Answers the printer setup with true, so no case waits for a user; the empty preview
        // presentation below does the same for previews.
        textprint::DefineSetup([](textprint::TRDprint&) { return true; });
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        // Keeps a copy of the job, because the printer is local to Imprime and is gone when the
        // case looks at the pages. The lambda holds this, so TearDown has to remove it before the
        // fixture dies.
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '11222333000181', ENDERECO = 'RUA DAS FLORES', "
            "NUMERO = '120', CIDADE = 'CAMPO GRANDE', INSCRICAO = '283001234' WHERE CODIGO_CLIENTE = 1001");
        // The two leading blanks are deliberate data: the form is expected to show the text from
        // column 2 of row 13 without them.
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) "
            "VALUES (5933, '  PRESTACAO DE SERVICO')");
        for (int n : {501, 502}) {
            // The note number is the key less 413, so 501 gives 88 and 502 gives 89. The NF-e key
            // is the note key plus 9000, a relation SituacaoNFe relies on too.
            Nota(n, n - 413, "I", "02/03/2026", QStringLiteral("ID_NOTA_FISCAL = %1").arg(n + 9000));
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (%1, 'P')").arg(n + 9000));
        }
        // Two hours at 150 make 300, which is the base of the tax row below: 5 per cent of 300 is
        // 15. Change them together.
        Item(1, 501, "123", "HORAS DE MANUTENCAO", 2, 150, "HR");
        Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
            "IMPOSTO_DEBITADO) VALUES (1, 501, 5933, 11, 1, 300, 5, 15)");
        // Quantity 0 and no tax row, for the empty quantity column and the zero tax cells.
        Item(2, 502, "7", "ANALISE LABORATORIAL", 0, 80, "UN");
        Chave3({501, 502});
        conexao->commit();
    }
    // The screen goes before the session it was built on, and both go before the base TearDown,
    // since the session uses the base's connection. The hooks are global to the print library and
    // would otherwise reach into the next test.
    void TearDown() override {
        telaHost.reset();
        sessaoHost.reset();
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        textprint::DefineSetup({});
        textprint::DefinePastaSaida(QString());
        NotaAvulsaTeste::TearDown();
    }
    // With quantity 0 the total is the unit value itself: 0 and 80 store 80, while 2 and 150 store
    // 300. Only the description is bound; the other texts go straight into the SQL, so they must
    // not contain a quote.
    void Item(int chave, int nota, const QString& codigo, const QString& descricao, double quantidade, double valor,
              const QString& unidade = QStringLiteral("UN")) {
        hostdb::Binds b{{QStringLiteral("D"), descricao}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                                        "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                                        "CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                                        "VALUES (%1, %2, '%3', :D, '%4', 5933, %5, %6, %7)")
                             .arg(chave)
                             .arg(nota)
                             .arg(codigo, unidade)
                             .arg(quantidade)
                             .arg(valor)
                             .arg(quantidade == 0 ? valor : quantidade * valor),
                         b);
    }
    // Replaces the whole selection, so a case can narrow the two notes of SetUp to one. It does
    // not commit; the export still sees the rows because both screens work over the same
    // connection.
    void Chave3(std::initializer_list<int> notas) {
        Sql("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 3");
        for (int n : notas) Sql(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, %1)").arg(n));
    }
    // The export called as the host calls it, with the hidden screen and its own printer.
    void Imprime(bool preview = false) {
        // Both screens are created on first use and kept for the rest of the case, which matters
        // where a case prints several times. The printer is new on each call, so no preview
        // setting carries over.
        TNotaAvulsaImpressao* f = nullptr;
        if (GetParam() == Tela::DoHost) {
            if (!telaHost) {
                sessaoHost = std::make_unique<data::Database>(QStringLiteral("HostDb"));
                // The session borrows the fixture's connection instead of opening its own, so it
                // also sees rows that are not committed yet.
                sessaoHost->SetHandle(conexao);
                telaHost = std::make_unique<host::TF_Nota_Avulsa>(nullptr, sessaoHost.get());
            }
            f = telaHost.get();
        } else {
            if (!tela) {
                tela = new TF_Nota_Avulsa(&ui::Application::Instance());
                F_Nota_Avulsa = tela;
            }
            f = tela;
        }
        textprint::TRDprint rd;
        rd.OpcoesPreview.Preview = preview;
        const auto exportacao = QStringLiteral("ex_impressao_nota_saida_avulsa_servico_Vindema");
        BuscaImpressao<TImpressaoNotaServico>(exportacao)(f, &rd);
    }
    QString SituacaoNFe(int nota) {
        return ValorTexto(QStringLiteral("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota + 9000));
    }
    QString ValorTexto(const QString& sql) { return Valor(sql).toString(); }

    std::vector<textprint::Trabalho> trabalhos;
    std::unique_ptr<data::Database> sessaoHost;
    std::unique_ptr<host::TF_Nota_Avulsa> telaHost;
};

TEST_P(Vindema, TheNotesOfKey3PrintAPageEachAndTheirRecordsAreIssued) {
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 64);
    EXPECT_EQ(t.formato.colunas, 165);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p = t.paginas[0];
    struct Celula {
        int linha, coluna;
        QString texto;
    };
    // Codes and whole numbers are expected padded with zeros: code 123 as 000123, quantity 2 as
    // 002, rate 5 as 005. The last cell is 100,00 although the item comes to 300,00, so it does
    // not follow the sum of the items.
    for (const Celula& c : std::vector<Celula>{{13, 2, "PRESTACAO DE SERVICO"},
                                               {13, 42, "5933"},
                                               {13, 60, "02/03/2026"},
                                               {13, 140, "88"},
                                               {16, 13, "MERCADO BOM LTDA"},
                                               {17, 13, "RUA DAS FLORES 120"},
                                               {17, 100, "CAMPO GRANDE"},
                                               {17, 150, "MS"},
                                               {18, 13, "11.222.333/0001-81"},
                                               {18, 75, "283001234"},
                                               {22, 2, "000123"},
                                               {22, 24, "002"},
                                               {22, 31, "HORAS DE MANUTENCAO"},
                                               {22, 128, "150,00"},
                                               {22, 154, "300,00"},
                                               {54, 31, "300,00"},
                                               {54, 52, "005"},
                                               {54, 84, "15,00"},
                                               {54, 154, "100,00"}})
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
    // Columns count from 1 but mid() counts from 0, so index 139 is the style of column 140, where
    // the note number starts.
    EXPECT_EQ(p.Estilos(13).mid(139, 1), "7");
    // Note 502: quantity 0 leaves its column empty; no ISS line prints zeros.
    const textprint::Pagina& p2 = t.paginas[1];
    EXPECT_EQ(p2.TextoEm(13, 140), "89");
    EXPECT_EQ(p2.Texto(22).mid(19, 10).trimmed(), "");
    // Amounts are right-aligned: 0,00 starts at column 33 where 300,00 started at 31, and both end
    // at 36.
    EXPECT_EQ(p2.TextoEm(54, 33), "0,00");
    EXPECT_EQ(p2.TextoEm(54, 52), "000");
    EXPECT_EQ(p2.TextoEm(54, 85), "0,00");
    EXPECT_EQ(SituacaoNFe(501), "A");
    EXPECT_EQ(SituacaoNFe(502), "A");
    EXPECT_FALSE(conexao->inTransaction());
}

// A preview still produces a job, so the unchanged 'P' shows that the records were left alone and
// not that nothing ran.
TEST_P(Vindema, APreviewLeavesTheRecordsAsTheyWere) {
    Imprime(true);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(SituacaoNFe(501), "P");
    EXPECT_EQ(SituacaoNFe(502), "P");
}

TEST_P(Vindema, ALongDescriptionGoesOnInBlocksOf84AndTheObservationInPiecesOf140) {
    Chave3({502});
    // 169 characters split into 84, 84 and 1, which fills rows 22 to 24.
    Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 502")
            .arg(QString(84, 'A') + QString(84, 'B') + QStringLiteral("C")));
    // 300 characters split into 140, 140 and 20, on rows 47 to 49.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 502")
            .arg(QString(140, 'X') + QString(140, 'Y') + QString(20, 'Z')));
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas.at(0);
    EXPECT_EQ(p.TextoEm(22, 31), QString(84, 'A'));
    EXPECT_EQ(p.TextoEm(23, 31), QString(84, 'B'));
    EXPECT_EQ(p.TextoEm(24, 31), "C");
    // The values on the row where the description ended.
    EXPECT_EQ(p.TextoEm(24, 155), "80,00");
    // From column 124 on, row 22 must be blank, or the values would stand beside the first block
    // as well.
    EXPECT_EQ(p.Texto(22).mid(123).trimmed(), "");
    EXPECT_EQ(p.TextoEm(47, 2), QString(140, 'X'));
    EXPECT_EQ(p.TextoEm(48, 2), QString(140, 'Y'));
    EXPECT_EQ(p.TextoEm(49, 2), QString(20, 'Z'));
    // The note's total.
    EXPECT_EQ(p.TextoEm(54, 154), "100,00");
}

TEST_P(Vindema, ItemsPastRow45GoOnANewPageUnderTheRepeatedHeaderAndTheTotalsFollowTheLast) {
    Chave3({502});
    // With the item from SetUp this makes 25. SERVICO i belongs on row 23 + i, so SERVICO 22 takes
    // row 45 and SERVICO 23 opens the next page at row 22.
    for (int i = 0; i < 24; ++i) Item(100 + i, 502, QString::number(200 + i), QStringLiteral("SERVICO %1").arg(i), 1, 10);
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& p1 = trabalhos[0].paginas[0];
    const textprint::Pagina& p2 = trabalhos[0].paginas[1];
    // 24 items on rows 22 to 45, the 25th on the next page.
    EXPECT_EQ(p1.TextoEm(22, 31), "ANALISE LABORATORIAL");
    EXPECT_EQ(p1.TextoEm(45, 31), "SERVICO 22");
    EXPECT_EQ(p1.Texto(54).trimmed(), "");
    EXPECT_EQ(p2.TextoEm(13, 140), "89");
    EXPECT_EQ(p2.TextoEm(16, 13), "MERCADO BOM LTDA");
    EXPECT_EQ(p2.TextoEm(22, 31), "SERVICO 23");
    EXPECT_EQ(p2.TextoEm(54, 154), "100,00");
}

// A job that cannot be handed over issues no record: without a print manager or into a folder that cannot be
// made the records stay 'P' and the one error says why; into a folder that takes the job both are issued.
TEST_P(Vindema, ARecordIsIssuedOnlyWhenItsJobCanBeHandedOver) {
    const struct {
        Destino destino;
        QString mensagem;
        QString situacao;
        size_t fechados = 0;  // jobs closed (a hand-over that fails after the check closed its job)
    } casos[] = {
        {Destino::SemGerenciador, QStringLiteral("Não foi possível acionar o gerenciador de impressão (lp)."), "P", 0},
        {Destino::PastaImpossivel, QStringLiteral("Não foi possível gravar na pasta de impressão "), "P", 0},
        // The check passes and the hand-over fails after the records were written.
        {Destino::LpRecusa, QStringLiteral("Falha ao enviar a impressão para a impressora padrão: lp: Error"), "P", 1},
        {Destino::PastaCheia, QStringLiteral("Não foi possível gravar o arquivo "), "P", 1},
        {Destino::Pasta, QString(), "A", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(NomeDestino(c.destino));
        // Puts the records back to 'P' and commits, so the result of one destination cannot pass
        // for that of the next, and a rollback during the export cannot undo the reset.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL IN (9501, 9502)");
        conexao->commit();
        trabalhos.clear();
        TDestinoTeste destino(c.destino);
        QString mensagem;
        try {
            Imprime();
        } catch (const rtl::Exception& e) {
            mensagem = e.Message();
        }
        // The empty case needs its own branch, because startsWith() with an empty text is true for
        // whatever message came. The others compare only the beginning, since a path or further
        // detail may follow.
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        else
            EXPECT_TRUE(mensagem.startsWith(c.mensagem)) << mensagem.toStdString();
        EXPECT_EQ(SituacaoNFe(501), c.situacao);
        EXPECT_EQ(SituacaoNFe(502), c.situacao);
        EXPECT_EQ(trabalhos.size(), c.fechados);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // Together with the 'P' above, this shows that a write made before a failed hand-over was
        // undone and not just left pending.
        EXPECT_FALSE(conexao->inTransaction());
    }
}

// Runs the cases once per screen; a new value of Tela has to be added here and handled in Nome and
// Imprime.
INSTANTIATE_TEST_SUITE_P(Telas, Vindema, ::testing::Values(Tela::DaBiblioteca, Tela::DoHost),
                         [](const auto& info) { return std::string(Nome(info.param)); });

}  // namespace
