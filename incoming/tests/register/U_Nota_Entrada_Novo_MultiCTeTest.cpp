// The register's Multi CT-e tab: which integration rows it lists (the selected company's loading
// lists only), the checks before a generation and their log lines, the unattended note, the error
// handler put back, and positioning on a row's document.

#include <QDir>
#include <memory>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridCx.h"

using namespace ui::testing;

namespace {

// Builds a 44-digit access key from a fixed 25-digit head and n padded with zeros to 19 digits, so
// Chave(4) ends in eighteen zeros and a 4. The head contains the CNPJ 98765432000110, the same
// emitter XmlCTe writes, so key and document agree. Rows, inbox entry and notes are tied together
// in these tests by calling this with the same n.
QString Chave(int n) {
    return QStringLiteral("5026129876543200011057001") + QString::number(n).rightJustified(19, u'0');
}

// A CT-e the carrier (supplier 28241) issued to the company for a load's transport.
QString XmlCTe(int n, const QString& versao = QStringLiteral("4.00")) {
    // The two-argument arg() fills %1 and %2 in one pass, with %1 used for both versao attributes,
    // and the last arg() then fills %3. The document number is 110 + n, the formula Item also uses
    // for CTE_NUMERO, so key 4 gives CT-e 114 in the XML and in the row. Changing one formula
    // means changing the other.
    return QStringLiteral(
               "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"%1\"><CTe><infCte Id=\"CTe%2\" "
               "versao=\"%1\"><ide><cUF>50</cUF><CFOP>5353</CFOP><mod>57</mod><serie>1</serie><nCT>%3</nCT>"
               "<dhEmi>2026-12-11T10:00:00-04:00</dhEmi><cMunIni>5002704</cMunIni><UFIni>MS</UFIni>"
               "<cMunFim>5002704</cMunFim><UFFim>MS</UFFim></ide><emit><CNPJ>98765432000110</CNPJ>"
               "<xNome>TRANSPORTES RAPIDO LTDA</xNome></emit><dest><CNPJ>11222333000144</CNPJ></dest>"
               "<vPrest><vTPrest>350.00</vTPrest><vRec>350.00</vRec><Comp><xNome>FRETE PESO</xNome>"
               "<vComp>350.00</vComp></Comp></vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>350.00</vBC>"
               "<pICMS>12.00</pICMS><vICMS>42.00</vICMS></ICMS00></ICMS></imp></infCte></CTe></cteProc>")
        .arg(versao, Chave(n))
        .arg(110 + n);
}

// Fixture holding the register open on its Multi CT-e tab with a small set of rows, each there to
// be listed or left out for one reason. It has no entity for the carrier, so a generation here can
// reach the import of the XML but cannot end in a note; GeracaoMultiCTe adds what that takes.
class AbaMultiCTe : public SessaoTeste {
  protected:
    // Owned by the fixture, while F_Nota_Entrada_Novo is a plain global pointer to the same form.
    // SetUp sets both and TearDown has to clear both.
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;

    // The database is filled and committed and the current company is set before the form is
    // built, so the form finds its data when it opens. The global pointer is set before Show for
    // the same reason: code running while the form opens may go through it.
    void SetUp() override {
        SessaoTeste::SetUp();
        // The clock stands on the day the CT-e rows are emitted, so results that depend on the
        // date do not change with the day the tests are run.
        conexao->setServerClock(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        // Loading list 28240 belongs to company 1 and 28241 to company 2, which is what separates
        // the two companies' rows later. The sales parameters name the account by its CONTA value
        // 3101, not by its code 28240. That account has POSSUI_CENTRO_CUSTO 1, which makes the
        // cost object compulsory, and the parameters supply one. Company 2 gets no Multi CT-e
        // parameters.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'FRIGORIFICO NORTE', '12345678000190', 'MS', 1)",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (2, "
                 "'FRIGORIFICO SUL', '12345678000270', 'MS', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2)",
                 "INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_INTEGRACAO_MULTI_CTE, MULTICTE_CATEGORIA, "
                 "MULTICTE_COMP_CATEGORIA, MULTICTE_CONTA_CONTABIL, MULTICTE_OBJETO_CUSTO) VALUES (1, 1, 28240, "
                 "28240, 3101, 28240)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO) VALUES (28240, 1, 3101, 'FRETES SOBRE VENDAS', 1)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, CODIGO_EMPRESA) VALUES (28240, "
                 "'LOGISTICA', 1)",
                 "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (28240, 1)",
                 "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (28241, 2)",
             })
            Sql(QString::fromUtf8(s));
        // id, loading list, protocol, key, finished, XML version ("" none).
        const struct {
            int id, romaneio, protocolo, chave, finalizado;
            const char* versao;
        } itens[] = {{28240, 28240, 28240, 1, 0, ""},
                     {28241, 28241, 28241, 2, 0, "4.00"},
                     {28242, 28240, 28242, 3, 1, "4.00"},
                     {28243, 28240, 28243, 4, 0, "4.00"}};
        // The loop writes ordinary items. 28240 has no XML, which lets the check tests stop at a
        // known point; 28243 has a valid 4.00 document and is the one the full generations use.
        // 28241 hangs on the other company's list and 28242 is finished.
        for (const auto& i : itens) Item("ITEM_MULTICTE", "ID_ITEM_MULTICTE", i.id, i.romaneio, i.protocolo, i.chave,
                                         i.finalizado, QLatin1String(i.versao));
        // Complements: one with its inbox row, one without (not listed).
        Item("MULTICTE_COMPLEMENTAR", "ID_MULTICTE_COMPLEMENTAR", 28244, 28240, 28244, 5, 0, QStringLiteral("4.00"));
        // Differs from 28244 in having no MDE_CONSULTARETORNO row with its key, Chave(6), which is
        // the single reason it must be missing from the list.
        Item("MULTICTE_COMPLEMENTAR", "ID_MULTICTE_COMPLEMENTAR", 28245, 28240, 28245, 6, 0, QStringLiteral("4.00"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, "
                           "TIPO_CONSULTA, SITUACAO_NFE, CNPJ_EMITENTE) VALUES (28244, 1, '%1', 'CTE', 'AUTORIZADA', "
                           "'98765432000110')")
                .arg(Chave(5)));
        // Ten days before the rows' emission date, so the start-date check passes unless a test
        // moves the date.
        RegrasDesde(QStringLiteral("01/12/2026"));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
        ASSERT_TRUE(registro->tsMultiCte->TabVisible());
        // Tests read Q() straight after SetUp without pressing the search button, so opening the
        // tab must already have filled the list.
        ASSERT_TRUE(UserSelectTab(*registro->pgPrincipal, *registro->tsMultiCte));
    }
    // The form goes first, while the connection and the global pointer it may use still exist, and
    // the base class is torn down last. The flags and the package state are shared beyond this
    // object, so a test that fails halfway through a generation would otherwise leave them set for
    // the next one.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        NotaRecemImportada = false;
        ImportacaoAutomatica = false;
        ImportacaoAutomaticaMultiCTe = false;
        conexao->packageState(hostdb::routines::kNotaSuprimento) = QVariant();
        SessaoTeste::TearDown();
    }
    // Serves both tables, since they differ in name and id column and share the rest. Every row
    // gets series 1, situation 'A' and the same emission date, so tests that need a different date
    // change it afterwards with an UPDATE.
    void Item(const char* tabela, const char* coluna, int id, int romaneio, int protocolo, int chave, int finalizado,
              const QString& versao) {
        // With no version the XML column is bound as NULL, meaning the row has no document at all.
        // The XML travels as a bind value and stays out of the statement text, where its length
        // and its quotes would get in the way.
        hostdb::Binds binds{{"XML", versao.isEmpty() ? QVariant() : QVariant(XmlCTe(chave, versao))}};
        // Table and column names cannot be bound, so they are put into the text. Each later arg()
        // fills the lowest placeholder still open, so the order of the calls must follow %3 to %8:
        // id, list, protocol, number, key, finished.
        conexao->execute(QStringLiteral("INSERT INTO VELDA_VEN.%1 (%2, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO, "
                                        "CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_SITUACAO, "
                                        "CTE_FINALIZADO, CTE_XML) VALUES (%3, %4, %5, %6, 1, '%7', DATE '2026-12-11', "
                                        "'A', %8, :XML)")
                             .arg(QLatin1String(tabela), QLatin1String(coluna))
                             .arg(id)
                             .arg(romaneio)
                             .arg(protocolo)
                             .arg(110 + chave)
                             .arg(Chave(chave))
                             .arg(finalizado),
                         binds);
    }
    // Replaces the configuration instead of adding to it, so there is one row with one start day
    // however often a test calls this. An empty day stores NULL, which stands for rules that were
    // not switched on. The day is given as DD/MM/YYYY.
    void RegrasDesde(const QString& dia) {
        Sql(QStringLiteral("DELETE FROM VELDA.CONFIG_VELDA"));
        Sql(dia.isEmpty() ? QStringLiteral("INSERT INTO VELDA.CONFIG_VELDA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (NULL)")
                          : QStringLiteral("INSERT INTO VELDA.CONFIG_VELDA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES "
                                           "(TO_DATE('%1', 'DD/MM/YYYY'))")
                                .arg(dia));
    }
    // This is the form's own query, not a copy: moving it moves the row that the form's buttons
    // act on.
    data::Query& Q() { return registro->Q_MultiCTE; }
    // Returns the ids in the order of the query and leaves the cursor on the first row. A caller
    // that wants to act on a certain row must therefore Locate it after this call, not before.
    QList<int> Ids() {
        QList<int> r;
        for (Q().First(); !Q().Eof(); Q().Next()) r << Q().FieldByName(QStringLiteral("ID_REGISTRO"))->AsInteger();
        Q().First();
        return r;
    }
    // Searches the tab again and generates the row as the side button does.
    void Gera(int id) {
        // The search comes first so that the list reflects what the test has just changed in the
        // database. The id must be among the listed rows, or Locate fails. A failed ASSERT leaves
        // this helper only; the calling test runs on to its own expectations.
        ASSERT_TRUE(UserClick(*registro->btnLocaliza));
        ASSERT_TRUE(Q().Locate(QStringLiteral("ID_REGISTRO"), id));
        ASSERT_TRUE(UserClick(*registro->btnImportarMultiCTE));
    }
    // A NULL log comes back as "-", so "-" in an expectation means that no error was written on
    // the row. The table is a parameter because complements keep their log in their own table.
    QString Erro(const char* tabela, const char* coluna, int id) {
        return Valor(QStringLiteral("SELECT NVL(CTE_LOG_ERROS, '-') FROM VELDA_VEN.%1 WHERE %2 = %3")
                         .arg(QLatin1String(tabela), QLatin1String(coluna))
                         .arg(id))
            .toString();
    }
    QString ErroItem(int id) { return Erro("ITEM_MULTICTE", "ID_ITEM_MULTICTE", id); }
    QString ErroComplemento(int id) { return Erro("MULTICTE_COMPLEMENTAR", "ID_MULTICTE_COMPLEMENTAR", id); }
};

// All fixture rows share one emission date, so the expected order 28244, 28243, 28240 does not
// come from the date. Id and protocol have the same value in each row and fall together.
TEST_F(AbaMultiCTe, ListsTheUnfinishedRowsOfTheSelectedCompanysLoadingListsNewestFirst) {
    // Another company's list (28241), a finished row (28242) and a complement without inbox row (28245)
    // stay out.
    EXPECT_EQ(Ids(), (QList<int>{28244, 28243, 28240}));
    // Ids() has left the cursor on the first row. Locating by id keeps the next checks tied to the
    // complement even if the order changes.
    ASSERT_TRUE(Q().Locate(QStringLiteral("ID_REGISTRO"), 28244));
    EXPECT_EQ(Q().FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("MultiCTe Complementar"));
    // The table stores 'A'; the description is worked out by the query.
    EXPECT_EQ(Q().FieldByName(QStringLiteral("DESCRICAO_CTE_SITUACAO"))->AsString(), QStringLiteral("Autorizada"));
    // The other company, chosen in the box, lists its own list's row only.
    registro->Combo_Empresa->SetKeyValue(2);
    ASSERT_TRUE(UserClick(*registro->btnLocaliza));
    EXPECT_EQ(Ids(), QList<int>{28241});
    // Back to company 1, because row 28240, used below, is not listed for company 2.
    registro->Combo_Empresa->SetKeyValue(1);
    ASSERT_TRUE(UserClick(*registro->btnLocaliza));
    // The "Erro" cell's button shows the row's whole log.
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = 'Linha um' || CHR(13) || CHR(10) || 'Linha dois' "
                       "WHERE ID_ITEM_MULTICTE = 28240"));
    conexao->commit();
    ASSERT_TRUE(UserClick(*registro->btnLocaliza));
    // Ids() gives the rows in list order, so indexOf turns the id into the row number of the grid,
    // 2 here. The 6 is the column of the button and has to follow any change in the grid's
    // columns.
    ASSERT_TRUE(UserClickCellButton(*registro->view_MultiCTE->Core(), Ids().indexOf(28240), 6));
    // One entry with the line break inside it: the log is shown whole in a single message.
    // Comparing the full list also proves that the searches above showed no message.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Linha um\r\nLinha dois")});
    EXPECT_TRUE(registro->RenderToPng(OutputDir() + QStringLiteral("/incoming_registro_multicte.png")));
    ExpectCleanLayout(*registro);
}

// Each search must find exactly one row, so the data is prepared to give every field something to
// match: a note with the key of row 28240, a client with the carrier's CNPJ and name, and an older
// emission date for 28243.
TEST_F(AbaMultiCTe, TheSearchBarFindsRowsByTheirNoteTheKeyAndTheEmitter) {
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES "
                       "(28240, 'FRETE')"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                       "ESPECIE, DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO_NFE, SEQUENCIAL_CATEGORIA_NOTA_ENT, ORIGEM, "
                       "SITUACAO) VALUES (28246, 1, 111, '1', 'CTE', DATE '2026-12-11', DATE '2026-12-11', '%1', 28240, "
                       "'M', 'F')")
            .arg(Chave(1)));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (28240, "
                       "'TRANSPORTES RAPIDO LTDA', '98765432000110')"));
    // Puts 28243 in November while the clock stands at 11 December, so the key search below has to
    // find a row from an earlier month.
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_DATA_EMISSAO = DATE '2026-11-30' WHERE "
                       "ID_ITEM_MULTICTE = 28243"));
    struct Caso {
        int campo, operador;
        QString texto;
        QList<int> ids;
    };
    // The note number, key and CNPJ are typed whole with operator 3, while operator 0 gets
    // "RAPIDO", a piece from the middle of the name. The CNPJ is typed with its punctuation
    // although the tables hold bare digits, so the search has to strip it. Both emitter searches
    // expect 28244, the one listed row with an inbox entry that names the emitter. The numbers are
    // positions in the two combo boxes.
    const Caso casos[] = {
        {0, 3, QStringLiteral("111"), {28240}},
        // A key is searched whatever the period.
        {1, 3, Chave(4), {28243}},
        {3, 3, QStringLiteral("98.765.432/0001-10"), {28244}},
        {4, 0, QStringLiteral("RAPIDO"), {28244}},
    };
    for (const Caso& c : casos) {
        // Names the case in any failure message, since all cases share the same lines.
        SCOPED_TRACE(c.texto.toStdString());
        registro->ComboCampo->SetItemIndex(c.campo);
        registro->ComboOperador->SetItemIndex(c.operador);
        registro->Word_Search->SetText(c.texto);
        ASSERT_TRUE(UserClick(*registro->btnLocaliza));
        EXPECT_EQ(Ids(), c.ids);
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

// Each case breaks one setting and expects one text on the row. Row 28240 suits this because it
// has no XML: a generation that passes all the checks stops there with the text in semXml, so that
// text is the sign that the checks were passed.
TEST_F(AbaMultiCTe, ChecksBeforeTheGenerationLogTheirReasonOnTheRow) {
    const QString linha = QStringLiteral("\r\n");
    // One text for three causes: no category, no account, or an account that belongs to another
    // company. The case name tells them apart when one fails.
    const QString categoria =
        QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!") + linha +
        QStringLiteral("Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".");
    const QString semXml = QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + Chave(1) +
                           QStringLiteral(" não encontrada!");
    struct Caso {
        const char* nome;
        const char* preparo;  // statement run before (empty: none)
        const char* regras;   // start day of the automatic rules ("" not configured)
        QString esperado;
    };
    // The row is emitted on 11/12/2026. A start day of 12/12/2026 refuses it and a start day of
    // 11/12/2026 lets it through, so these two cases pin the comparison to the day.
    const Caso casos[] = {
        {"rules off", "", "",
         QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte")},
        {"emitted the day before the rules", "", "12/12/2026",
         QStringLiteral("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático")},
        {"no category", "UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL", "01/12/2026", categoria},
        {"no account", "UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 0", "01/12/2026", categoria},
        {"account of another company", "UPDATE VELDA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 2", "01/12/2026",
         categoria},
        {"cost centres without cost object", "UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = NULL",
         "01/12/2026",
         QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!") + linha +
             QStringLiteral("Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição "
                            "Financeira -> \"Objeto de Custo\".")},
        // Emitted on the start day the generation goes on: the row has no XML.
        {"emitted on the rules' start day", "", "11/12/2026", semXml},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from complete settings, with category, account and cost object filled
        // and the account back in company 1. Without this the damage of one case would stay for
        // the next, and an earlier check would answer in place of the one being tested.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 28240, MULTICTE_CONTA_CONTABIL = 3101, "
                           "MULTICTE_OBJETO_CUSTO = 28240"));
        Sql(QStringLiteral("UPDATE VELDA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 1"));
        // A known old text on all items does two jobs: on 28240 it must be replaced, not added to,
        // and on 28243 it must still be there afterwards.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = 'ANTERIOR'"));
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        RegrasDesde(QString::fromUtf8(c.regras));
        Gera(28240);
        EXPECT_EQ(ErroItem(28240), c.esperado);
        // Only that row's log changed; no dialog, no note.
        EXPECT_EQ(ErroItem(28243), QStringLiteral("ANTERIOR"));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 0);
        // The flag marks an unattended generation and has to be off again even when a check ended
        // it early.
        EXPECT_FALSE(ImportacaoAutomaticaMultiCTe);
    }
    // A row whose cost object is not needed by its account passes that check.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = NULL"));
    Sql(QStringLiteral("UPDATE VELDA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0"));
    Gera(28240);
    EXPECT_EQ(ErroItem(28240), semXml);
}

// The two categories are set against each other: the ordinary one is 0 and the complement's is
// 28241. If the form read the wrong one, the complement would stop at the category check, and the
// ordinary row at the end would get past it.
TEST_F(AbaMultiCTe, AComplementTakesTheComplementCategory) {
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 0, MULTICTE_COMP_CATEGORIA = 28241"));
    // Without XML the generation of the complement stops right after the checks, so this test
    // needs no importable document.
    Sql(QStringLiteral("UPDATE VELDA_VEN.MULTICTE_COMPLEMENTAR SET CTE_XML = NULL"));
    Gera(28244);
    // Past the category check: the complement's own missing XML, in the complement's table.
    EXPECT_EQ(ErroComplemento(28244), QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + Chave(5) +
                                          QStringLiteral(" não encontrada!"));
    // The category chosen for the row stays in the form's field after the generation, which allows
    // a direct check of which parameter was read.
    EXPECT_EQ(registro->id_categoria_MultiCTe, 28241);
    // An ordinary item keeps its empty log, so the error was not written to the items' table.
    EXPECT_EQ(ErroItem(28240), QStringLiteral("-"));
    // The counterpart: with the ordinary category at 0, an ordinary item is refused by the
    // category check.
    Gera(28243);
    EXPECT_TRUE(ErroItem(28243).startsWith(QStringLiteral("Não foi configurado uma \"Categoria de Entrada\"")));
}

// Covers documents that pass the checks on the settings but are turned down when their XML is
// read. In both cases of the table the key is added to the end of the text, while the unknown
// emitter further down gives the import screen's text alone.
TEST_F(AbaMultiCTe, ARefusedDocumentIsLoggedWithTheKey) {
    struct Caso {
        const char* nome;
        const char* tabela;
        const char* coluna;
        int id, chave;
        QString xml;
        QString esperado;
    };
    // One case per table, so the log is also checked to land in the table the row came from. The
    // first XML is a normal CT-e with another version number; the second has a different root
    // element and no key inside, so the key in its text has to come from the row.
    const Caso casos[] = {
        {"layout 2.00", "ITEM_MULTICTE", "ID_ITEM_MULTICTE", 28243, 4, XmlCTe(4, QStringLiteral("2.00")),
         QStringLiteral("Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout da "
                        "NFe! - Chave de Acesso: ") +
             Chave(4)},
        {"transport-value guide", "MULTICTE_COMPLEMENTAR", "ID_MULTICTE_COMPLEMENTAR", 28244, 5,
         QStringLiteral("<GTVeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><GTVe/></GTVeProc>"),
         QStringLiteral("Erro ao importar XML: Erro ao importar XML - Tipo GTVe! - Chave de Acesso: ") + Chave(5)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Replaces the document stored by the fixture, so each case brings its own XML and leaves
        // the other rows alone.
        hostdb::Binds binds{{"XML", c.xml}};
        conexao->execute(QStringLiteral("UPDATE VELDA_VEN.%1 SET CTE_XML = :XML WHERE %2 = %3")
                             .arg(QLatin1String(c.tabela), QLatin1String(c.coluna))
                             .arg(c.id),
                         binds);
        Gera(c.id);
        EXPECT_EQ(Erro(c.tabela, c.coluna, c.id), c.esperado);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 0);
    }
    // An emitter the import screen does not know ends the generation with that screen's text on the row,
    // and no box is shown.
    hostdb::Binds xml{{"XML", XmlCTe(1)}};
    conexao->execute(QStringLiteral("UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_XML = :XML WHERE ID_ITEM_MULTICTE = 28240"),
                     xml);
    // Forgets the calls recorded so far, so that the empty list expected below speaks of this one
    // generation.
    dialogs.ClearCalls();
    Gera(28240);
    EXPECT_EQ(ErroItem(28240), QStringLiteral("Entidade não cadastrada"));
    EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 0);
    EXPECT_FALSE(ImportacaoAutomaticaMultiCTe);
    EXPECT_FALSE(ImportacaoAutomatica);
    // The guide's inbox row is marked and leaves the inbox.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO_NFE || '|' || ARQUIVO_XML_INVALIDO || '|' || IGNORAR_IMPORTACAO FROM "
                                   "VELDA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 28244"))
                  .toString(),
              QStringLiteral("GTVe|S|1"));
}

// Follows one action through its three results: no note for the key, a closed note and an open
// note. The side button is used for the first and a double click on the grid for the other two.
TEST_F(AbaMultiCTe, PositioningGoesToTheInboxOrToTheNoteOfTheRowsKey) {
    // Values chosen to be recognised later. Positioning searches by key through the same search
    // bar, so it has to put these back when it is done.
    registro->ComboCampo->SetItemIndex(4);
    registro->ComboOperador->SetItemIndex(0);
    // No note yet: the inbox, searched by the key (a complement's inbox row is listed there).
    ASSERT_TRUE(Q().Locate(QStringLiteral("ID_REGISTRO"), 28244));
    ASSERT_TRUE(UserClick(*registro->btnPosicinarInconcistencia));
    EXPECT_EQ(registro->pgPrincipal->ActivePage(), registro->tsImportacaoXML);
    // The inbox is searched without its period, otherwise a document outside the dates on screen
    // would not be found.
    EXPECT_EQ(registro->Q_ImportaXML.ParamByName(QStringLiteral("eliminar_filtro_data"))->AsInteger(), 1);
    // The search bar as the user left it.
    EXPECT_EQ(registro->ComboCampo->ItemIndex(), 4);
    EXPECT_EQ(registro->ComboOperador->ItemIndex(), 0);
    EXPECT_EQ(registro->Word_Search->Text(), QString());
    // A note of the key: closed ("F") it is only found, open ("A") it opens in the detail screen.
    for (const char* situacao : {"F", "A"}) {
        SCOPED_TRACE(situacao);
        // The second pass inserts the same note id again with another situation, so the note of
        // the first pass has to go first.
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA"));
        // Inserted when the table is still empty, so the second pass adds nothing. The currency
        // row below works the same way.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) "
                           "SELECT 28240, 'FRETE' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                           "VELDA_MAT.CATEGORIA_NOTA_ENTRADA)"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) SELECT 1, 'REAL' FROM DUAL "
                           "WHERE NOT EXISTS (SELECT 1 FROM VELDA_FIN.INDICE)"));
        // The note carries Chave(1), the key of row 28240, and this key is the link between the
        // row and its note. Number 111 is 110 + 1.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                           "SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO_NFE, SEQUENCIAL_CATEGORIA_NOTA_ENT, "
                           "ORIGEM, SITUACAO, CODIGO_INDICE) VALUES (28246, 1, 111, '1', 'CTE', DATE '2026-12-11', "
                           "DATE '2026-12-11', '%1', 28240, 'M', '%2', 1)")
                .arg(Chave(1), QLatin1String(situacao)));
        conexao->commit();
        // The step before left another page active. No search is pressed here, so coming back to
        // the tab must read the rows again for the note number 111 to appear.
        ASSERT_TRUE(UserSelectTab(*registro->pgPrincipal, *registro->tsMultiCte));
        ASSERT_TRUE(Q().Locate(QStringLiteral("ID_REGISTRO"), 28240));
        ASSERT_EQ(Q().FieldByName(QStringLiteral("DOCUMENTO_NOTA_ENTRADA"))->AsInteger(), 111);
        // Counts the openings of the detail screen within this pass. The handler below holds it by
        // reference and answers with cancel, so the double click can return.
        int aberturas = 0;
        if (QLatin1String(situacao) == QLatin1String("A"))
            dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) {
                ++aberturas;
                return int(ui::mrCancel);
            });
        ASSERT_TRUE(UserDblClick(*registro->grdMultiCTE));
        EXPECT_EQ(registro->pgPrincipal->ActivePage(), registro->tsNotasEntrada);
        // The notes tab lists just the note that was looked for, whether it is open or closed.
        EXPECT_EQ(registro->Q_Nota_Entrada.RecordCount(), 1);
        EXPECT_EQ(aberturas, QLatin1String(situacao) == QLatin1String("A") ? 1 : 0);
    }
}

// The carrier as a supplier, the freight's material and category with their rules: the row's CT-e goes
// all the way into an incoming note.
class GeracaoMultiCTe : public AbaMultiCTe {
  protected:
    // The base class opens the form first, so these rows are there for the generation to read, not
    // for the opening of the form.
    void SetUp() override {
        AbaMultiCTe::SetUp();
        // The rows match the XML value by value. Entity and supplier 28241 have the emitter's
        // CNPJ, entity 28242 the recipient's, and the city has the IBGE code 5002704. The
        // carrier's CFOP 5353 becomes nature 1353 on the entry side through the MS to MS rule of
        // category 28240, with ICMS at 12 percent: 350.00 gives the 42.00 in the document.
        // Changing XmlCTe usually means changing these rows.
        for (const char* sql : {
                 "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, "
                 "'CAMPO GRANDE', 'MS', '5002704')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, UF, "
                 "CODIGO_CIDADE, TIPO_ENTIDADE) VALUES (28241, 28241, 'TRANSPORTES RAPIDO LTDA', '98765432000110', "
                 "'MS', 1, 'J')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, UF, "
                 "CODIGO_CIDADE, TIPO_ENTIDADE) VALUES (28242, 28242, 'MERCADO CENTRAL SA', '11222333000144', 'MS', "
                 "1, 'J')",
                 "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3101, 'FRETES SOBRE VENDAS')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (28241, 28241, 'TRANSPORTES RAPIDO LTDA', '98765432000110', 'MS', 'A')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, SERVICOS) "
                 "VALUES (28240, 'FRETE SOBRE VENDAS', 1)",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
                 "VALUES (1353, 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E', 'DE')",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA', 1, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO) VALUES ('053', 'NAO TRIBUTADA', 'E', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) VALUES "
                 "('50', 'CREDITO', 'E', 1, 1.65, 7.6)",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
                 "APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) VALUES (28241, 'UN', 'FRETE RODOVIARIO', 'D', 0, 28241)",
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (28241, "
                 "'SERVICOS', 1)",
                 "INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (28241, 'UN', 1, 1)",
                 "INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (28241, 28241)",
                 "INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 4)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (57, '57')",
                 "INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE VALUES (28241, 28240, 'FRETE', 28241, 'UN', '000', "
                 "0, '053', 0, '50', 0, 0)",
                 "INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
                 "SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, "
                 "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO) VALUES (28241, 28240, 'MS', 'MS', 1353, "
                 "'000', 12, 0)",
                 "INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
                 "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (28241, 28240, '053', 0)",
                 "INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
                 "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES "
                 "(28241, 28240, '50', 1.65, 7.6)",
             })
            Sql(QString::fromUtf8(sql));
        // The handler in place before: put back after each generation.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            // An rtl::Exception carries its text as a QString; for other exceptions the text is
            // taken from what() and read as UTF-8.
            const auto* r = dynamic_cast<const rtl::Exception*>(&e);
            anteriores << (r ? r->Message() : QString::fromUtf8(e.what()));
        };
        // Saving the note opens its detail screen. Cancel is the standing answer, so the
        // generation does not wait for a user; a test can give a different answer for one opening
        // with OnModal.
        dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [](ui::Form&) { return int(ui::mrCancel); });
    }
    void TearDown() override {
        // A static member, so it outlives the test that set it and would make the closing check
        // fail in later tests too.
        TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = nullptr;
        AbaMultiCTe::TearDown();
    }
    // Calls whatever handler is installed now. If the fixture's own is back, it records "depois".
    // The comparison with a list of one entry also proves that no error of the generation came
    // through it before. Call it once, at the end of a test, because it adds to the list.
    void HandlerAnteriorDeVolta() {
        ui::Application::Instance().OnException(rtl::Exception(QStringLiteral("depois")));
        EXPECT_EQ(anteriores, QStringList{QStringLiteral("depois")});
    }
    // Messages that reached the fixture's handler, in order of arrival.
    QStringList anteriores;
};

// The complete path without errors. Row 28243 has key 4, so the note must be number 114 with
// Chave(4), supplier 28241 and category 28240.
TEST_F(GeracaoMultiCTe, TheRowsCTeBecomesAnIncomingNoteOfTheCompanyWithTheMultiCTeAccountAndCostObject) {
    Gera(28243);
    EXPECT_EQ(ErroItem(28243), QStringLiteral("-"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_EMPRESA || '|' || NOTA_ENTRADA || '|' || ESPECIE || '|' || "
                                   "CHAVE_ACESSO_NFE || '|' || CODIGO_FORNECEDOR || '|' || SEQUENCIAL_CATEGORIA_NOTA_ENT "
                                   "|| '|' || TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY') || '|' || TO_CHAR(DATA_EMISSAO, "
                                   "'DD/MM/YYYY') FROM VELDA_MAT.NOTA_ENTRADA"))
                  .toString(),
              QStringLiteral("1|114|CTe|") + Chave(4) + QStringLiteral("|28241|28240|11/12/2026|11/12/2026"));
    // The whole 350.00 of the freight goes to one line, with the account 3101 and the cost object
    // 28240 taken from the sales parameters. The XML contains neither.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_EMPENHO || '|' || CODIGO_OBJETO_CUSTO || '|' || VALOR FROM "
                                   "VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"))
                  .toString(),
              QStringLiteral("3101|28240|350"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ImportacaoAutomaticaMultiCTe);
    EXPECT_FALSE(ImportacaoAutomatica);
    // The panel shown while a note is generated must be hidden again at the end.
    EXPECT_FALSE(registro->pnlGerandoNota->Visible());
    // The tab was searched again: the row now shows its note.
    ASSERT_TRUE(Q().Locate(QStringLiteral("ID_REGISTRO"), 28243));
    EXPECT_EQ(Q().FieldByName(QStringLiteral("DOCUMENTO_NOTA_ENTRADA"))->AsInteger(), 114);
    HandlerAnteriorDeVolta();
}

TEST_F(GeracaoMultiCTe, AnErrorOfAScreenOpenedDuringTheGenerationGoesToTheRowNotToTheErrorDialog) {
    // The new note's detail screen, opened by the save, fails in one of its events.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [](ui::Form&) {
        // Hands the exception to the application, the way an error in an event of a screen arrives
        // there. During a generation another handler is in place, and that one writes the text on
        // the row.
        ui::Application::Instance().HandleException(rtl::Exception(QStringLiteral("Falha ao abrir a nota.")));
        return int(ui::mrCancel);
    });
    Gera(28243);
    EXPECT_EQ(ErroItem(28243), QStringLiteral("Falha ao abrir a nota."));
    // The screen opens after the save, so the note exists although the row has an error in its
    // log.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 1);
    // Must come before HandlerAnteriorDeVolta, which puts an entry of its own into this list.
    EXPECT_TRUE(anteriores.isEmpty());
    HandlerAnteriorDeVolta();
}

TEST_F(GeracaoMultiCTe, AFailingSaveLeavesItsTextOnTheRowAndNoDialog) {
    // An inactive carrier is found by its CNPJ but refused when the note is saved, so this fails
    // later than an unknown emitter does.
    Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 28241"));
    Gera(28243);
    // Start and end are checked separately, leaving the text between them free. The start gives
    // the note number, 110 + 4.
    EXPECT_TRUE(ErroItem(28243).startsWith(QStringLiteral("Erro ao importar nota 114 - "))) << ErroItem(28243).toStdString();
    EXPECT_TRUE(ErroItem(28243).endsWith(QStringLiteral(
        "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!")))
        << ErroItem(28243).toStdString();
    // The failure leaves no note behind, unlike the errors that come after the save.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 0);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ImportacaoAutomaticaMultiCTe);
    EXPECT_FALSE(ImportacaoAutomatica);
    HandlerAnteriorDeVolta();
}

TEST_F(GeracaoMultiCTe, AnEmitterWithoutEntityIsLoggedOnTheRowAndNoBoxAppears) {
    // The supplier keeps its CGC and just the entity loses the number, so it is the entity that
    // decides whether the emitter is known.
    Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 28241"));
    Gera(28243);
    EXPECT_EQ(ErroItem(28243), QStringLiteral("Entidade não cadastrada"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 0);
    EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // The error is handled inside the generation and does not reach the application's earlier
    // handler either.
    EXPECT_TRUE(anteriores.isEmpty());
    EXPECT_FALSE(ImportacaoAutomaticaMultiCTe);
    EXPECT_FALSE(ImportacaoAutomatica);
    HandlerAnteriorDeVolta();
}

// Here the note is saved and the check that follows throws. The row gets a fixed text with the
// note number, not the text of the exception, and the note stays in the table for the user to
// correct.
TEST_F(GeracaoMultiCTe, ANoteSavedWhoseCheckFailsIsLoggedAsInconsistent) {
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = [](double) {
        throw rtl::Exception(QStringLiteral("Nota com divergências."));
    };
    Gera(28243);
    EXPECT_EQ(ErroItem(28243), QStringLiteral("Erro ao importar nota 114 - Multi CTe importado com inconsistências"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 1);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    HandlerAnteriorDeVolta();
}

}  // namespace
