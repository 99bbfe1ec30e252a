// The shared formats of the certificate and guide blocks, and the Trindeo closing block printed by a
// layout while the screen's job is open.

// The controls first: the test helpers name them.
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
// Then the session.
#include <QDir>
#include <QTime>
#include <memory>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/textprint/Pagina.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Demanta.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Trindeo.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Brumal.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Quintrel.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Trindeo.h"

namespace {

TEST(FormatosCertificado, AsTheBlocksPrintThem) {
    struct Caso {
        const char* nome;
        QString valor, esperado;
    };
    // Weights are padded to 15 characters with three decimals: 850.25 becomes 8 blanks and
    // "850,250". Quantities take 10, with two decimals unless the third argument says otherwise. A
    // seal time of 00:00 is printed as "00:00:00" by default and becomes empty only when the
    // second argument is true; the blocks differ on this, so keep both cases.
    const Caso casos[] = {
        {"weight", certificados::FormataPeso(850.25), "        850,250"},
        {"weight with thousands", certificados::FormataPeso(1234.5), "      1.234,500"},
        {"quantity", certificados::FormataQuantidade(12), "     12,00"},
        {"quantity in three decimals", certificados::FormataQuantidade(12, 10, 3), "    12,000"},
        {"copies", certificados::FormataVias(3), "03"},
        {"degrees", certificados::FormataGraus("-18", "GRAUS"), "-18 GRAUS"},
        {"seal time", certificados::FormataHoraLacre(QTime(7, 30)), "07:30:00"},
        {"seal time 00:00", certificados::FormataHoraLacre(QTime(0, 0)), "00:00:00"},
        {"seal time 00:00 only when set", certificados::FormataHoraLacre(QTime(0, 0), true), ""},
        {"place", certificados::FormataLocal("CHAPECO"), "                 CHAPECO,"},
        {"day", certificados::FormataDia(QDate(2026, 4, 5)), "05"},
        {"year", certificados::FormataAno(QDate(2026, 4, 5)), "2026"},
        {"year in two digits", certificados::FormataAno(QDate(2026, 4, 5), true), "26"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.valor, c.esperado) << c.nome;
}

using Tela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

std::function<void(Tela&)>& Bloco() {
    // Function-local static, created on first use and shared by the whole file. `Layout` is
    // registered by its address and cannot capture a fixture, so this is how a test chooses what
    // runs while the screen's job is open.
    static std::function<void(Tela&)> b;
    return b;
}
void Layout(Tela** f) {
    // Calling an empty `std::function` throws, so `Bloco()` must be set before a print reaches
    // this layout; SetUp does it and TearDown empties it again.
    Bloco()(**f);
}

// Company 1 (parameters, S.I.F. typed) printing note 501 of customer 1001 with the Trindeo certificate
// layout, which stores the first consignee and ends with the block; the workstation date 10/04/2026 and
// the plant's S.I.F. 4321.
class BlocoTrindeo : public SessaoTeste {
  protected:
    // The base session comes first, because the SQL below needs its connection. The clock, the
    // preview handler, the observer, the export table, the environment variable and `Bloco()`
    // outlive the fixture object, so each one changed here has its counterpart in TearDown.
    void SetUp() override {
        SessaoTeste::SetUp();
        qputenv("CORVANA_CERTIFICADOS_SIFTRINDEO", "4321");
        // Fixes the day of printing. The block's "10", "Abril" and "2026" come from here and not
        // from the note, which was issued on 08/04/2026.
        RelogioLocal = [] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); };
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        // Copies each job into `trabalhos`, where the tests read the pages. The lambda holds
        // `this`, so it must be removed before the fixture is destroyed.
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        // Puts the test's `Layout` under the name that the configuration selects below. Name and
        // registration have to match, or the screen would look up another export.
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_trindeo",
                                                                       &Layout);
        // The default block stores the consignee before printing, because the closing block prints
        // "MERCADO BOM" from `Consignatario_Ini`, and here no product layout has run to fill it.
        Bloco() = [](Tela& t) {
            t.Consignatario_Ini = t.Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
            t.ImprimeTotaisCertificadoSanitarioTrindeo();
        };
        // An UPDATE on an empty table changes nothing and reports no error, so a row is inserted
        // first if there is none. The derived fixtures and tests rely on it for their own updates.
        if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0)
            Sql("INSERT INTO VELDA.CONFIG_VELDA (IMPRIME_GUIA_TRANSITO) VALUES (NULL)");
        Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_trindeo'");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, SIF, "
            "ESTABELECIMENTO_ORIGEM) VALUES (1, 'FRIGORIFICO ALFA', 'CHAPECO', 'SC', 'RUA A', '1234', 'ABATEDOURO')");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, INFORMAR_NUMERO_SIF) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) "
            "VALUES (1001, 'MERCADO BOM', 'CURITIBA', 'PR')");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
            "CODIGO_CLIENTE, DATA_EMISSAO) VALUES (501, 1, 7001, 'I', 1001, DATE '2026-04-08')");
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (1, 501, '100', 'CARNE', "
            "'KG', 2, 850.25)");
        conexao->commit();
    }
    // Undoes the global changes before the base session ends. The export name gets back the
    // function that `anterior` kept, so tests that run later in the same process find the table as
    // it was.
    void TearDown() override {
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_trindeo",
                                                                       anterior);
        Bloco() = nullptr;
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        RelogioLocal = nullptr;
        qunsetenv("CORVANA_CERTIFICADOS_SIFTRINDEO");
        SessaoTeste::TearDown();
    }
    // The screen on note 501 with the clerk's data typed, previewed as a certificate.
    const textprint::Pagina& Imprime(const QString& transporte = QStringLiteral("caminhao"),
                                     int documento = Tela::kCertificadoSanitario, const QString& memo = QString()) {
        // Stands in for the list of notes from which the screen is opened, with one record:
        // sequence 501, number 7001, company 1.
        data::MemoryDataset nfe;
        nfe.FieldDefs().Add("SEQUENCIAL_NOTA", data::ftFloat);
        nfe.FieldDefs().Add("NUMERO_DOCUMENTO", data::ftFloat);
        nfe.FieldDefs().Add("CODIGO_EMPRESA", data::ftFloat);
        nfe.CreateDataSet();
        nfe.AppendRecord({501, 7001, 1});
        tela = std::make_unique<Tela>(nullptr, &nfe);
        tela->ShowForm();
        ui::testing::UserType(*tela->edMeioTransporte, transporte);
        ui::testing::UserType(*tela->edNumeroLacre, "L-55");
        ui::testing::UserType(*tela->EdtSif, "9999");
        // The memo is left untouched when empty; a memo made of blanks does get set, and some
        // layouts treat the two differently.
        if (!memo.isEmpty()) tela->Memo1->SetText(memo);
        ui::testing::UserChooseItem(*tela->rgTipoDocumento, documento);
        ui::testing::UserClick(*tela->B_Visualiza);
        // A message from the screen fails the test with its text, which tells more than an empty
        // page would.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
        // Exactly one job is expected, so a test that prints more than once must clear `trabalhos`
        // before each call.
        EXPECT_EQ(trabalhos.size(), 1u);
        // Static, so the reference returned stays valid when nothing was printed; the comparisons
        // then fail normally instead of reading a page that does not exist.
        static const textprint::Pagina vazia(1, 1);
        // The reference points into `trabalhos`: it is good until the vector is cleared or
        // receives another job.
        return trabalhos.empty() || trabalhos.back().paginas.empty() ? vazia : trabalhos.back().paginas.front();
    }
    // Rows and columns count from 1, as in `TextoEm`.
    struct Celula {
        int linha, coluna;
        QString texto;
    };
    // Compares only the cells listed, so text elsewhere on the page goes unnoticed unless it
    // overlaps another call. An expected "" states that no text starts at that cell. Both sides
    // pass through `Translitera`, which lets "Rodoviário" be written with its accent here.
    void Confere(const textprint::Pagina& p, const std::vector<Celula>& esperadas) {
        for (const Celula& c : esperadas)
            EXPECT_EQ(textprint::Translitera(p.TextoEm(c.linha, c.coluna)), textprint::Translitera(c.texto))
                << c.linha << "," << c.coluna;
        // No two calls of the page share a cell.
        EXPECT_EQ(textprint::ChamadasSobrepostas(p), QStringList());
    }

    // Initialised while the fixture object is built, before SetUp replaces the registration; read
    // any later, it would return the test's own `Layout`. If the name cannot be found the lookup
    // throws, and the null kept here is what TearDown registers.
    TImpressaoCertificado anterior = [] {
        try {
            return BuscaImpressao<TImpressaoCertificado>("ex_impressao_certificado_sanitario_trindeo");
        } catch (const ErroCarregandoDll&) {
            return TImpressaoCertificado(nullptr);
        }
    }();
    // Kept after printing so that tests can read its totals or click again on the same screen.
    std::unique_ptr<Tela> tela;
    std::vector<textprint::Trabalho> trabalhos;
};

// The cells every variant prints.
const std::vector<std::tuple<int, int, QString>> kSempre = {
    {38, 25, "7001"},          {38, 83, "1"},        {38, 135, "0 GRAUS"}, {41, 34, "CHAPECO - SC"},
    {41, 101, "FRIGORIFICO ALFA"}, {43, 100, "FRIGORIFICO ALFA"}, {45, 48, "00:00:00"}, {46, 30, "L-55"},
    {47, 99, "03"},            {51, 85, "CHAPECO,"}, {51, 114, "10"},      {51, 125, "Abril"},
    {51, 151, "2026"},
};

TEST_F(BlocoTrindeo, WithoutTheCompanysData) {
    const textprint::Pagina& p = Imprime();
    std::vector<Celula> esperadas;
    for (const auto& [l, c, t] : kSempre) esperadas.push_back({l, c, t});
    esperadas.push_back({42, 103, "MERCADO BOM"});
    esperadas.push_back({43, 41, "ABATEDOURO- S.I.F 9999"});
    esperadas.push_back({44, 33, "CAMINHAO"});
    esperadas.push_back({44, 98, "CURITIBA - PR"});
    Confere(p, esperadas);
    // `mid(24, 4)` covers columns 25 to 28, the four digits of the note number.
    EXPECT_EQ(p.Estilos(38).mid(24, 4), "7777");  // comp17
    // With the company's data off, its name is absent from the cell beside the origin; the next
    // test finds it there.
    EXPECT_EQ(p.TextoEm(43, 53), "");
}

TEST_F(BlocoTrindeo, WithTheCompanysDataAndDiversos) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
    conexao->commit();
    // Replaces the default block to set `ImprimeDiversos` just before printing. The flag wins over
    // the stored consignee: "MERCADO BOM" is assigned, yet "DIVERSOS" appears in its cell and in
    // that of the destination. The origin becomes the plant's 4321 from the environment, followed
    // by the company's name.
    Bloco() = [](Tela& t) {
        t.Consignatario_Ini = QStringLiteral("MERCADO BOM");
        t.ImprimeDiversos = true;
        t.ImprimeTotaisCertificadoSanitarioTrindeo();
    };
    const textprint::Pagina& p = Imprime();
    std::vector<Celula> esperadas;
    for (const auto& [l, c, t] : kSempre) esperadas.push_back({l, c, t});
    esperadas.push_back({42, 103, "DIVERSOS"});
    esperadas.push_back({43, 41, "S.I.F. 4321"});
    esperadas.push_back({43, 53, "FRIGORIFICO ALFA"});
    esperadas.push_back({44, 33, "Rodoviário - CAMINHAO"});
    esperadas.push_back({44, 98, "DIVERSOS"});
    Confere(p, esperadas);
}

TEST_F(BlocoTrindeo, TheTransportWithItsModeGivesWayToTheDestination) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
    conexao->commit();
    // This text has 63 characters and alone would end at column 95, short of the destination at
    // 98. The mode in front, "Rodoviário - ", adds 13 and would take it to column 108, so the
    // transport is left out and the destination stays.
    const QString longo = QStringLiteral("CAMINHAO FRIGORIFICO TRUCADO COM BAU REFRIGERADO DE SEIS METROS");
    const textprint::Pagina& p = Imprime(longo);
    EXPECT_EQ(p.TextoEm(44, 33), "");
    EXPECT_EQ(p.TextoEm(44, 98), "CURITIBA - PR");
}

// The Trindeo layouts as the configuration names them, on note 501 with `produtos` products.
class LayoutTrindeo : public BlocoTrindeo {
  protected:
    // The parent must run first: it creates the configuration row updated here and sets `Bloco()`
    // to the closing block alone, which is then replaced by the real certificate layout. The
    // certificate still goes through `Layout`, while the guide is registered directly.
    void SetUp() override {
        BlocoTrindeo::SetUp();
        Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_trindeo'");
        conexao->commit();
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_guia_transito_trindeo",
                                                                       &ImprimeGuiaTransitoTrindeo);
        // The layout takes the address of a screen pointer, so it gets that of the global one and
        // the argument is ignored.
        Bloco() = [](Tela&) { ImprimeCertificadoSanitarioTrindeo(&F_Rel_Nota_Avulsa_Certificado_Inspecao); };
    }
    void TearDown() override {
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_guia_transito_trindeo",
                                                                       anteriorGuia);
        BlocoTrindeo::TearDown();
    }
    // Products 2 .. n besides the note's first ("CARNE"), named so they sort after it.
    void Produtos(int n) {
        // Starts at 2 because SetUp inserted item 1, so n = 1 adds nothing. The sequence numbers
        // repeat between calls, which is why tests that call this in a loop first delete the items
        // above 1. The number is padded to two digits to keep "PRODUTO 02" ahead of "PRODUTO 10"
        // in text order.
        for (int i = 2; i <= n; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                               "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, "
                               "PESO) VALUES (%1, 501, NULL, 'PRODUTO %2', 'CX', 1, 10)")
                    .arg(i)
                    .arg(i, 2, 10, QLatin1Char('0')));
        conexao->commit();
    }
    // Read during construction like `anterior`, before the guide's name is taken over in SetUp.
    TImpressaoCertificado anteriorGuia = [] {
        try {
            return BuscaImpressao<TImpressaoCertificado>("ex_impressao_guia_transito_trindeo");
        } catch (const ErroCarregandoDll&) {
            return TImpressaoCertificado(nullptr);
        }
    }();
};

TEST_F(LayoutTrindeo, ThreeProductsAndAShortObservation) {
    Produtos(3);
    const textprint::Pagina& p = Imprime(QStringLiteral("caminhao"), Tela::kCertificadoSanitario, "ABC");
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas.size(), 1u);
    Confere(p, {{15, 7, "CARNE"},
                // Weight right-aligned in 15 from 93, quantity in 10 from 113.
                {15, 101, "850,250"},
                {15, 119, "2,00"},
                {15, 130, ""},  // an item code without a product row: no species
                {16, 7, "PRODUTO 02"},
                {16, 102, "10,000"},
                {16, 119, "1,00"},
                {16, 130, "CX"},
                {17, 7, "PRODUTO 03"},
                {18, 7, "OBS: ABC" + QString(142, QLatin1Char('*'))},
                {38, 25, "7001"},
                {51, 114, "10"}});
    // The observation on row 18 has 8 characters and 142 asterisks, 150 in all; the rows below
    // repeat the full width down to 36, the last product row. Row 37 stays empty above the block.
    for (int r = 19; r <= 36; ++r) EXPECT_EQ(p.TextoEm(r, 7), QString(150, QLatin1Char('*'))) << r;
    EXPECT_EQ(p.TextoEm(37, 7), "");
    EXPECT_EQ(p.Estilos(15).mid(6, 5), "77777");
    // The screen keeps the page's totals.
    EXPECT_DOUBLE_EQ(tela->Total_Peso, 870.25);
    // 2 units of the first product and 1 of each of the two others; the weight is likewise 850,25
    // + 10 + 10.
    EXPECT_DOUBLE_EQ(tela->Total_Quantidade, 4);
    EXPECT_EQ(tela->Consignatario_Ini, "MERCADO BOM");
}

TEST_F(LayoutTrindeo, PageBreaks) {
    struct Caso {
        const char* nome;
        int produtos;
        int documento;
        QString memo;
        size_t paginas;
        bool continua;  // "CONTINUA..." on the first page's last product row
    };
    // A page holds 22 products, rows 15 to 36. A memo of blanks on a full page opens a second one
    // for the guide but not for the certificate. When the observation itself breaks, after 21
    // products, the first page gets no "CONTINUA...".
    const Caso casos[] = {
        {"22 products", 22, Tela::kCertificadoSanitario, {}, 1, false},
        {"23 products", 23, Tela::kCertificadoSanitario, {}, 2, true},
        {"guide, 22 products and a memo of blanks", 22, Tela::kGuiaTransito, "   \n  ", 2, true},
        {"certificate, 22 products and a memo of blanks", 22, Tela::kCertificadoSanitario, "   \n  ", 1, false},
        {"observation past the page", 21, Tela::kCertificadoSanitario, QString(200, QLatin1Char('A')), 2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Back to the note's first product, so that `Produtos` can insert the same sequence
        // numbers again.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 1");
        Produtos(c.produtos);
        trabalhos.clear();
        Imprime(QStringLiteral("caminhao"), c.documento, c.memo);
        ASSERT_EQ(trabalhos.size(), 1u);
        const auto& paginas = trabalhos[0].paginas;
        ASSERT_EQ(paginas.size(), c.paginas);
        EXPECT_EQ(paginas[0].TextoEm(36, 142), c.continua ? "CONTINUA..." : "");
        for (const textprint::Pagina& p : paginas) EXPECT_EQ(p.TextoEm(38, 25), "7001");  // every page has its block
    }
    // The observation goes on at the top of the next page, without a mark.
    const auto& paginas = trabalhos[0].paginas;
    // Relies on the observation case being the last of the table, since it reads the job left by
    // the loop. 21 products end at row 35, so one line is free: "OBS: " and 145 of the 200
    // characters. The other 55 open the next page, completed by 95 asterisks.
    EXPECT_EQ(paginas[0].TextoEm(36, 7), "OBS: " + QString(145, QLatin1Char('A')));
    EXPECT_EQ(paginas[1].TextoEm(15, 7), QString(55, QLatin1Char('A')) + QString(95, QLatin1Char('*')));
    EXPECT_EQ(paginas[1].TextoEm(16, 7), QString(150, QLatin1Char('*')));
}

// The Demanta certificate configured, on note 501 (first product 850,25 kg, 2 units; the others 10 kg, 1).
class LayoutDemanta : public LayoutTrindeo {
  protected:
    // Runs after the parent because both write IMPRIME_CERTIFICADO_INSPECAO and the last value
    // decides which layout prints. `Bloco()` is not involved here: the Demanta function is
    // registered directly.
    void SetUp() override {
        LayoutTrindeo::SetUp();
        Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_demanta'");
        conexao->commit();
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_demanta",
                                                                       &ImprimeCertificadoSanitarioDemanta);
    }
    void TearDown() override {
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_demanta",
                                                                       nullptr);
        LayoutTrindeo::TearDown();
    }
};

TEST_F(LayoutDemanta, ThreeProductsWithoutObservation) {
    Produtos(3);
    const textprint::Pagina& p = Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 44);
    EXPECT_EQ(trabalhos[0].paginas.size(), 1u);
    // Products take rows 12 to 14 and a single line of 70 asterisks closes them; unlike Trindeo,
    // the rows below are not filled. The total "870,250" is right-aligned in the 15 columns from
    // 76, which puts its first digit at 84, under the products' weights.
    Confere(p, {{12, 15, "CARNE"},
                {12, 84, "850,250"},
                {12, 103, "2,00"},
                {13, 15, "PRODUTO 02"},
                {13, 113, "CX"},
                {14, 15, "PRODUTO 03"},
                {15, 15, QString(70, QLatin1Char('*'))},
                {23, 32, "7001"},
                {23, 60, "1"},
                {23, 84, "870,250"},
                {23, 103, "4,00"},
                {23, 113, "0 GRAUS"},
                {26, 95, "MERCADO BOM"},
                {27, 33, "BRUMAL"},
                {29, 35, "CAMINHAO"},
                {29, 96, "CURITIBA - PR"},
                {30, 47, "00:00:00"},
                {30, 100, "L-55"},
                {31, 87, "03"},
                {34, 94, "10"},
                {34, 106, "Abril"},
                {34, 135, "2026"}});
    EXPECT_EQ(p.Estilos(15).mid(14, 3), "...");  // the asterisks in the default style
    EXPECT_EQ(p.TextoEm(16, 15), "");
}

// The items go one row down and ten columns left, from (12, 15) to (13, 5), while the block keeps
// row 23 and moves its columns. The company's name and city, absent from the expectations above,
// are checked in this variant. `Produtos` is not called, so there is one product and the asterisks
// fall on row 14.
TEST_F(LayoutDemanta, UnderMetodoCTheItemsMoveAndTheBlockFollows) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
    conexao->commit();
    const textprint::Pagina& p = Imprime();
    Confere(p, {{13, 5, "CARNE"},
                {13, 74, "850,250"},
                {14, 5, QString(70, QLatin1Char('*'))},
                {23, 24, "7001"},
                {23, 44, "1"},
                {26, 31, "CHAPECO - SC"},
                {26, 95, "FRIGORIFICO ALFA"},
                {27, 25, "BRUMAL"},
                {27, 99, "MERCADO BOM"},
                {28, 97, "FRIGORIFICO ALFA"},
                {29, 28, "CAMINHAO"},
                {29, 92, "CURITIBA - PR"},
                {30, 38, "00:00:00"},
                {31, 79, "03"},
                {34, 87, "10"},
                {34, 122, "2026"}});
}

TEST_F(LayoutDemanta, ObservationLines) {
    struct Caso {
        const char* nome;
        QString memo;
        QStringList linhas;  // rows 14, 15, 16 after the one product and the asterisks
    };
    const QString a126(126, QLatin1Char('A'));
    // A line takes 126 characters and there are three lines. Of the 400 characters, 3 x 126 = 378
    // are printed and the 22 "C" are dropped. Leading blanks go before the text is split,
    // otherwise "B" would not be alone on the second line. One line break comes out as two blanks.
    const Caso casos[] = {
        {"one character", "X", {"X", "", ""}},
        {"126 characters", a126, {a126, "", ""}},
        {"127 characters", a126 + "B", {a126, "B", ""}},
        {"400 characters", a126 + a126 + a126 + QString(22, QLatin1Char('C')), {a126, a126, a126}},
        {"leading blanks", "   " + a126 + "B", {a126, "B", ""}},
        {"two memo lines", "AB\nCD", {"AB  CD", "", ""}},
        {"blank lines only", "  \n  ", {"", "", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        const textprint::Pagina& p = Imprime(QStringLiteral("caminhao"), Tela::kCertificadoSanitario, c.memo);
        EXPECT_EQ(p.TextoEm(13, 15), QString(70, QLatin1Char('*')));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(textprint::Translitera(p.TextoEm(14 + i, 15)), c.linhas[i]) << 14 + i;
        // Row 17 proves the limit of three lines: a fourth would start here.
        EXPECT_EQ(p.TextoEm(17, 15), "");
    }
}

TEST_F(LayoutDemanta, PageBreaksAndTheTotalsOfEachPage) {
    struct Caso {
        const char* nome;
        int produtos;
        QString memo;
        size_t paginas;
        bool continua;
        QString pesoUltima;  // the weight total of the last page's block, from column 76 right-aligned to 15
    };
    // Ten products fill rows 12 to 21: 850,25 + 9 x 10 = 940,25. The eleventh goes alone to the
    // second page, whose total is its own 10,000. A memo on a full page also opens a page, with no
    // products and a total of zero.
    const Caso casos[] = {
        {"10 products, no memo", 10, {}, 1, false, "        940,250"},
        {"11 products", 11, {}, 2, true, "         10,000"},
        {"10 products and a memo", 10, "OBS", 2, true, "          0,000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 1");
        Produtos(c.produtos);
        trabalhos.clear();
        Imprime(QStringLiteral("caminhao"), Tela::kCertificadoSanitario, c.memo);
        ASSERT_EQ(trabalhos.size(), 1u);
        const auto& paginas = trabalhos[0].paginas;
        ASSERT_EQ(paginas.size(), c.paginas);
        EXPECT_EQ(paginas[0].TextoEm(21, 125), c.continua ? "CONTINUA..." : "");
        EXPECT_EQ(paginas[0].TextoEm(22, 15), "");  // no asterisks under a full page
        // The raw row is read to include the padding; `mid(75, 15)` is columns 76 to 90.
        const QString linha = paginas.back().Texto(23);
        EXPECT_EQ(linha.mid(75, 15), c.pesoUltima);
    }
}

// The Quintrel guide configured, on note 501 (issued 08/04/2026), plant S.I.F. 5678.
class LayoutQuintrel : public LayoutTrindeo {
  protected:
    // The guide's name in the configuration is changed after the parent wrote Trindeo's. The
    // environment variable supplies the 5678 printed beside "QUINTREL" in the block and is removed
    // in TearDown.
    void SetUp() override {
        LayoutTrindeo::SetUp();
        qputenv("CORVANA_CERTIFICADOS_SIFQUINTREL", "5678");
        Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_quintrel'");
        conexao->commit();
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_guia_transito_quintrel",
                                                                       &ImprimeGuiaTransitoQuintrel);
    }
    void TearDown() override {
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_guia_transito_quintrel", nullptr);
        qunsetenv("CORVANA_CERTIFICADOS_SIFQUINTREL");
        LayoutTrindeo::TearDown();
    }
};

TEST_F(LayoutQuintrel, ThreeProductsAndTwoObservationLines) {
    Produtos(3);
    // 120 characters against a line of 119, so "B" alone must go to the second line.
    const QString memo = QString(119, QLatin1Char('A')) + "B";
    const textprint::Pagina& p = Imprime(QStringLiteral("caminhao"), Tela::kGuiaTransito, memo);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 51);
    EXPECT_EQ(trabalhos[0].formato.colunas, 136);
    EXPECT_EQ(trabalhos[0].paginas.size(), 1u);
    // Weight and quantity do not share columns between products and totals: 78 and 92 on the
    // product rows, 79 and 95 in the block. Moving one does not move the other.
    Confere(p, {{14, 5, "CARNE"},
                {14, 78, "850,250"},
                {14, 92, "2,00"},
                {15, 5, "PRODUTO 02"},
                {15, 110, "CX"},
                {17, 5, QString(74, QLatin1Char('*'))},
                {18, 12, QString(119, QLatin1Char('A'))},
                {19, 12, "B"},
                {24, 25, "7001"},
                {24, 55, "1"},
                {24, 79, "870,250"},
                {24, 95, "4,00"},
                {24, 107, "0 GRAUS"},
                {27, 28, "CHAPECO - SC"},
                {27, 88, "FRIGORIFICO ALFA"},
                {28, 26, "QUINTREL - S.I.F.: 5678"},
                {28, 90, "MERCADO BOM"},
                {29, 36, "ABATEDOURO- S.I.F 9999"},
                {29, 90, "FRIGORIFICO ALFA"},
                {30, 27, "CAMINHAO"},
                {30, 87, "CURITIBA - PR"},
                {31, 38, "00:00:00"},
                {31, 89, "L-55"},
                {32, 78, "03"},
                {35, 45, "CHAPECO,"},
                // The note's issue date, not the day of printing.
                {35, 73, "08"},
                {35, 96, "Abril"},
                {35, 121, "2026"}});
}

TEST_F(LayoutQuintrel, ATypedOriginReplacesTheReportsOrigin) {
    EXPECT_EQ(Imprime(QStringLiteral("caminhao"), Tela::kGuiaTransito).TextoEm(29, 36), "ABATEDOURO- S.I.F 9999");
    // Typed on the same screen, printed again.
    trabalhos.clear();
    // Typed in small letters and printed in capitals. The button is clicked directly because
    // `Imprime` would create a new screen and lose the typed origin.
    ui::testing::UserType(*tela->edtEstabelecimentoOrigem, "unidade dois");
    ui::testing::UserClick(*tela->B_Visualiza);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(29, 36), "UNIDADE DOIS");
}

TEST_F(LayoutQuintrel, ContinuationMarksByWhereThePageEnds) {
    struct Caso {
        const char* nome;
        int produtos;
        QString memo;
        int linha, coluna;  // of "CONTINUA..." on the first page
    };
    // Ten products fill rows 14 to 23. An eleventh leaves the mark at the far right of row 23,
    // while an observation that finds the page full leaves it at column 60, even if the memo is
    // only blanks. With nine products the long memo, three lines at 119 characters each, does not
    // fit below, and the mark stays on row 22, that of the last product.
    const Caso casos[] = {
        {"11 products", 11, {}, 23, 122},
        {"10 products and a memo", 10, "OBS", 23, 60},
        {"10 products and blank memo lines", 10, "  \n ", 23, 60},
        {"9 products and a long memo", 9, QString(240, QLatin1Char('A')), 22, 97},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 1");
        Produtos(c.produtos);
        trabalhos.clear();
        Imprime(QStringLiteral("caminhao"), Tela::kGuiaTransito, c.memo);
        ASSERT_EQ(trabalhos.size(), 1u);
        ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
        EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(c.linha, c.coluna), "CONTINUA...");
    }
}

// The Brumal guide configured, on note 501.
class LayoutBrumal : public LayoutTrindeo {
  protected:
    // Same order as the other guides: the parent first, then the configuration and the
    // registration under an identical name.
    void SetUp() override {
        LayoutTrindeo::SetUp();
        Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_GUIA_TRANSITO = 'ex_impressaoGuiaTransitoBrumal'");
        conexao->commit();
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressaoGuiaTransitoBrumal",
                                                                       &ImprimeGuiaTransitoBrumal);
    }
    void TearDown() override {
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressaoGuiaTransitoBrumal", nullptr);
        LayoutTrindeo::TearDown();
    }
};

TEST_F(LayoutBrumal, ThePageWithAndWithoutMetodoC) {
    struct Caso {
        const char* nome;
        bool metodoC;
        std::vector<Celula> celulas;
    };
    // Under METODO_C the products start at row 11 instead of 12 and five columns to the left, and
    // the block adds the company's name, city and origin. The totals are equal in both, 850,25 +
    // 10 = 860,25 and 2 + 1 = 3, so a difference between the cases is one of position.
    const Caso casos[] = {
        {"not M",
         false,
         {{12, 15, "CARNE"}, {12, 84, "850,250"}, {13, 15, "PRODUTO 02"}, {14, 15, QString(70, QLatin1Char('*'))},
          {23, 32, "7001"}, {23, 84, "860,250"}, {23, 103, "3,00"}, {27, 33, "BRUMAL"}, {27, 103, "MERCADO BOM"},
          {28, 35, "CAMINHAO"}, {29, 96, "CURITIBA - PR"}, {30, 47, "00:00:00"}, {31, 87, "03"}, {34, 94, "10"},
          {34, 135, "2026"}}},
        {"M",
         true,
         {{11, 10, "CARNE"}, {11, 79, "850,250"}, {13, 10, QString(70, QLatin1Char('*'))}, {23, 25, "7001"},
          {23, 79, "860,250"}, {24, 31, "CHAPECO - SC"}, {24, 95, "FRIGORIFICO ALFA"}, {25, 28, "BRUMAL"},
          {25, 98, "MERCADO BOM"}, {26, 41, "ABATEDOURO- S.I.F 9999"}, {26, 97, "FRIGORIFICO ALFA"},
          {27, 30, "CAMINHAO"}, {27, 92, "CURITIBA - PR"}, {28, 40, "00:00:00"}, {28, 96, "L-55"}, {29, 80, "03"},
          {32, 42, "CHAPECO,"}, {32, 77, "10"}, {32, 95, "Abril"}, {32, 126, "2026"}}},
    };
    // Outside the loop, since both cases use the same two products and a second insertion would
    // repeat the sequence number.
    Produtos(2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lower-case value must count as not METODO_C: the comparison is exact.
        Sql(c.metodoC ? "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'"
                      : "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'metodo_c'");
        conexao->commit();
        trabalhos.clear();
        const textprint::Pagina& p = Imprime(QStringLiteral("caminhao"), Tela::kGuiaTransito);
        EXPECT_EQ(trabalhos[0].formato.colunas, 136);
        Confere(p, c.celulas);
    }
}

TEST_F(LayoutBrumal, ProductsAPage) {
    struct Caso {
        bool metodoC;
        int produtos;
        size_t paginas;
        int linha, coluna;  // of "CONTINUA..." when two pages
    };
    // Without M, 11 a page (rows 12 to 22), so no product meets the block's row 23.
    for (const Caso& c : {Caso{false, 11, 1, 0, 0}, Caso{false, 12, 2, 22, 125}, Caso{true, 12, 1, 0, 0},
                          Caso{true, 13, 2, 22, 120}}) {
        SCOPED_TRACE(c.produtos);
        // Here NULL stands for the variant without METODO_C, so a configuration never filled in
        // prints that layout.
        Sql(c.metodoC ? "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'"
                      : "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = NULL");
        // METODO_C starts a row higher, at 11, and so holds 12 products where the other holds 11;
        // both end at row 22. Each limit is tested with the exact number and with one more.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 1");
        Produtos(c.produtos);
        trabalhos.clear();
        Imprime(QStringLiteral("caminhao"), Tela::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        ASSERT_EQ(trabalhos[0].paginas.size(), c.paginas);
        if (c.paginas == 2) { EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(c.linha, c.coluna), "CONTINUA..."); }
        // Looks at the products' own column, 10 or 15, on the block's first row, where a product
        // too many would land.
        EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(23, c.metodoC ? 10 : 15), "");
    }
}

TEST_F(BlocoTrindeo, TheBrumalFontevalBlockPrintedAlone) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_trindeo'");
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'FRIGORIFICO ALFA INDUSTRIA E COMERCIO DE CARNES LTDA'");
    conexao->commit();
    // No product layout runs here, so nothing adds up the items: the totals and the consignee are
    // assigned by hand before the block prints them. That is why the quantity is 12 although the
    // note has 2.
    Bloco() = [](Tela& t) {
        t.Total_Peso = 850.25;
        t.Total_Quantidade = 12;
        t.Consignatario_Ini = QStringLiteral("MERCADO BOM");
        t.ImprimeTotaisGuiaTransitoBrumalFonteval();
    };
    struct Caso {
        const char* nome;
        bool metodoC;
        std::vector<Celula> celulas;
    };
    // The long company name is cut to 35 characters, "FRIGORIFICO ALFA INDUSTRIA E COMERC". The
    // year has four digits without METODO_C and two with it.
    const Caso casos[] = {
        {"not M",
         false,
         {{24, 25, "7001"}, {24, 55, "1"}, {24, 79, "850,250"}, {24, 97, "12,00"}, {24, 107, "0 GRAUS"},
          {27, 26, "BRUMAL"}, {27, 87, "MERCADO BOM"}, {29, 26, "CAMINHAO"}, {29, 87, "CURITIBA - PR"},
          {30, 50, "00:00:00"}, {30, 87, "L-55"}, {31, 60, "03"}, {34, 75, "10"}, {34, 95, "Abril"}, {34, 120, "2026"}}},
        {"M",
         true,
         {{24, 55, "1"}, {26, 26, "CHAPECO - SC"}, {28, 87, "FRIGORIFICO ALFA INDUSTRIA E COMERC"},
          {28, 27, "ABATEDOURO- S.I.F 9999"}, {30, 30, "00:00:00"}, {31, 56, "03"}, {34, 40, "CHAPECO,"},
          {34, 70, "10"}, {34, 93, "Abril"}, {34, 117, "26"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The other value ends in a blank and must not be taken for METODO_C, so the comparison
        // may not trim.
        Sql(c.metodoC ? "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'"
                      : "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C '");
        conexao->commit();
        trabalhos.clear();
        Confere(Imprime(), c.celulas);
    }
}

}  // namespace
