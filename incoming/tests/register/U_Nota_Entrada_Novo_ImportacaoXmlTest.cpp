// The register's XML inbox: what it lists and with which values, the colour of each row, the rule
// that keeps NF-e and CT-e apart in a selection, and ignoring a document and taking it back.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/NotaFornecedorTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"

using namespace ui::testing;

namespace {

// The prefix has 25 digits and the id is padded with zeros to 19, which makes the 44 digits of an
// access key. Chave(7) ends in eighteen zeros and a 7, so ids map to distinct keys and a failing
// message shows at once which row a key belongs to.
QString Chave(int id) {
    return QStringLiteral("3524031122233300018155001") + QString::number(id).rightJustified(19, u'0');
}

// The emitter and the value here appear nowhere in the inbox row that owns this XML. Row 7 is
// inserted with a CNPJ of zeros and neither name nor value, so 77666555000144 and 350.40 can reach
// the list from this text alone.
const char* const kCteXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
    "versao=\"3.00\"><CTe><infCte versao=\"3.00\"><emit><CNPJ>77666555000144</CNPJ><xNome>TRANSPORTES "
    "RAPIDO SUL</xNome></emit><vPrest><vTPrest>350.40</vTPrest></vPrest></infCte></CTe></cteProc>";

// Holds the open register on a small inbox in which the rows differ from one another by what
// decides listing or colour. The tests refer to rows by id. Changing a row in SetUp changes the
// expected lists of nearly all tests below, those of the derived fixture included.
class CaixaEntradaXml : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The rows are dated around this clock. The list opens on the period of 11 March 2024,
        // which leaves out row 3 of the day before and row 11 of January.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', "
                 "'11222333000181', 'SP')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'FILIAL', "
                 "'11222333000262', 'SP')",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                 "TIPO_EMISSOR, FLUXO_ENTRADA, ATIVAR_INTEGRACAO_MULTI_CTE) VALUES (1, 1, 1, 0, 'EN', 1)",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, "
                 "SITUACAO) VALUES (500, 900, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'SP', 'A')",
             })
            Sql(QString::fromUtf8(s));
        // id, company, kind, situation, emitter CNPJ and name, value, XML downloaded, acknowledgement,
        // ignored, emission day.
        const struct {
            // An empty nome or valor is stored as NULL, and ignorar goes into the SQL unquoted so
            // that NULL, 0 and 1 can all be told apart. Row 2 carries 0 where its neighbours carry
            // NULL, and both must count as not ignored.
            int id, empresa;
            const char *especie, *situacao, *cnpj, *nome, *valor, *xml, *ciencia, *ignorar, *dia;
        } linhas[] = {
            {1, 1, "NFE", "AUTORIZADA", "99000111000100", "EMITENTE UM", "10", "N", "N", "NULL", "2024-03-11"},
            {2, 1, "NFE", "AUTORIZADA", "99000111000200", "EMITENTE DOIS", "20", "N", "S", "0", "2024-03-11"},
            {3, 1, "NFE", "AUTORIZADA", "99000111000300", "EMITENTE TRES", "30", "N", "S", "NULL", "2024-03-10"},
            {4, 1, "NFE", "AUTORIZADA", "99000111000400", "EMITENTE QUATRO", "40", "N", "S", "NULL", "2024-03-11"},
            {5, 1, "NFE", "AUTORIZADA", "44555666000343", "", "50", "S", "S", "NULL", "2024-03-11"},
            {6, 1, "NFE", "CANCELADA", "99000111000600", "EMITENTE SEIS", "60", "S", "S", "NULL", "2024-03-11"},
            {7, 1, "CTE", "AUTORIZADA", "00000000000000", "", "", "S", "S", "NULL", "2024-03-11"},
            {8, 1, "NFE", "AUTORIZADA", "99000111000800", "EMITENTE OITO", "80", "N", "N", "1", "2024-03-11"},
            {9, 1, "NFE", "AUTORIZADA", "99000111000900", "JA LANCADA", "90", "S", "S", "NULL", "2024-03-11"},
            {10, 2, "NFE", "AUTORIZADA", "99000111001000", "OUTRA EMPRESA", "100", "N", "N", "NULL", "2024-03-11"},
            {11, 1, "NFE", "AUTORIZADA", "99000111001100", "", "110", "N", "N", "NULL", "2024-01-05"},
            {12, 1, "NFE", "autorizada", "99000111001200", "EMITENTE DOZE", "120", "N", "N", "NULL", "2024-03-11"},
        };
        // The id fills both places marked %1, so the note number equals the id. The nine texts
        // then go in with one call, from %3 to %11, so a percent sign inside a value is not taken
        // for a place. The ignore flag follows in a call of its own as %12.
        for (const auto& l : linhas)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, "
                               "CHAVE, DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, "
                               "NOME_EMITENTE, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA, IGNORAR_IMPORTACAO) "
                               "VALUES (%1, %2, '%3', DATE '%4', '%5', '1', %1, '%6', %7, '%8', %9, '%10', '%11', "
                               "%12)")
                    .arg(l.id)
                    .arg(l.empresa)
                    .arg(Chave(l.id), QLatin1String(l.dia), QLatin1String(l.especie), QLatin1String(l.situacao),
                         *l.valor ? QLatin1String(l.valor) : QLatin1String("NULL"), QLatin1String(l.cnpj),
                         *l.nome ? QStringLiteral("'%1'").arg(QLatin1String(l.nome)) : QStringLiteral("NULL"),
                         QLatin1String(l.xml), QLatin1String(l.ciencia))
                    .arg(QLatin1String(l.ignorar)));
        // Events: the highest id of a key is its state.
        const std::pair<int, const char*> eventos[] = {{2, "1"}, {2, "CC"}, {3, "1"}, {4, "3"},
                                                       {5, "2"}, {6, "1"},  {7, "CC"}, {12, "CC"}};
        // The ids grow in the order of the array, so that order is the history. Row 2 receives "1"
        // and then "CC", and its state is "CC". Swapping those two entries would change its
        // expected description. The last id given is 8, and events added by a test must be
        // numbered above it.
        int idEvento = 0;
        for (const auto& [id, evento] : eventos)
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, "
                               "EVENTO) VALUES (%1, '%2', '%3')")
                    .arg(++idEvento)
                    .arg(Chave(id), QLatin1String(evento)));
        // Row 7 alone has a stored document at this point, although rows 5, 6 and 9 are also
        // flagged as downloaded. The list reads the flag for its XML column, not the presence of
        // this record.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, ID_MDECONSULTARETORNO, TIPO_CONSULTA, "
                           "ARQUIVO_XML) VALUES ('%1', 7, 'CTE', '%2')")
                .arg(Chave(7), QString::fromUtf8(kCteXml)));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, CTE_CHAVE_ACESSO) VALUES (1, "
                           "'%1')")
                .arg(Chave(7)));
        // The note belongs to company 2 while inbox row 9 belongs to company 1. Its absence from
        // the list therefore shows that a note with the same access key is enough, whichever
        // company holds it.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                           "NOTA_ENTRADA, SERIE, CHAVE_ACESSO_NFE) VALUES (1, 2, 9, '1', '%1')")
                .arg(Chave(9)));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The current company is session state and has to be in place before the register opens
        // its list. Row 10, of company 2, is the one that this setting keeps out.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The global is a plain pointer to the form that registro owns, so it has to be cleared
        // whenever registro is reset. Showing the form and choosing the tab is what leaves the
        // list filled; the tests read it without a search of their own.
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
        UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
    }
    // The form goes first, while the session it queries is still up, and the global is cleared so
    // that it does not point at a destroyed form. The package state is reached through conexao, so
    // it is reset before the base fixture closes down.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        conexao->packageState(hostdb::routines::kNotaSuprimento) = QVariant();
        SessaoTeste::TearDown();
    }
    data::Query& Q() { return registro->Q_ImportaXML; }
    // The ids listed, in the list's order.
    QList<int> Ids() {
        // This moves the cursor of the very query the screen shows and leaves it on the first
        // record. Whoever needs a current row must locate it after calling Ids or Linha, not
        // before.
        QList<int> r;
        for (Q().First(); !Q().Eof(); Q().Next())
            r << Q().FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->AsInteger();
        Q().First();
        return r;
    }
    // The result is the zero-based row in the grid, or -1 when the id is not listed. It has to be
    // asked again after each search, since rows come and go.
    int Linha(int id) { return Ids().indexOf(id); }
    // Gives one character per row in list order, "1" for a ticked one. Unlike Ids it puts the
    // cursor back where it was, so it can be called in the middle of a test.
    QString Checks() {
        QString r;
        const int atual = Q().RecNo();
        for (Q().First(); !Q().Eof(); Q().Next()) r += Q().FieldByName(QStringLiteral("Check"))->AsString();
        Q().SetRecNo(atual);
        return r;
    }
    // Without the environment variable neither the picture nor the layout check is made, so an
    // ordinary run says nothing about overlapping or clipped controls.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// The fixture's rows 3, 8, 9, 10 and 11 are the ones missing, for their day, their ignore flag, an
// existing note, their company and their month in that order.
TEST_F(CaixaEntradaXml, ListsTheCompanysDocumentsOfThePeriodNotYetNotesWithTheirManifestState) {
    // Not ignored, not a note yet, of the company, emitted on the period's day; newest id first.
    EXPECT_EQ(Ids(), (QList<int>{12, 7, 6, 5, 4, 2, 1}));
    struct Caso {
        int id;
        const char *cnpj, *nome, *valor, *mde, *descricao, *xml, *multiCte;
    };
    // Row 5 has no stored name, and the expected one comes from supplier 500, who has the same
    // CNPJ. Row 2 shows the last of its two events, not the confirmation that came first. Row 1
    // has no event, which gives "Não" and an empty description. Row 12 is left to the colour test.
    const Caso casos[] = {
        {1, "99000111000100", "EMITENTE UM", "10", "Não", "", "Não", "Não"},
        {2, "99000111000200", "EMITENTE DOIS", "20", "Sim", "Ciência da Operação", "Não", "Não"},
        {4, "99000111000400", "EMITENTE QUATRO", "40", "Sim", "Desconhecimento", "Não", "Não"},
        {5, "44555666000343", "DISTRIBUIDORA AURORA LTDA", "50", "Sim", "Ciência da Operação", "Sim", "Não"},
        {6, "99000111000600", "EMITENTE SEIS", "60", "Sim/Confirmado", "Confirmação da Operação", "Sim", "Não"},
        // A CT-e takes its emitter and its value from the stored XML.
        {7, "77666555000144", "TRANSPORTES RAPIDO SUL", "350.4", "Sim", "Ciência da Operação", "Sim", "Sim"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Q().Locate(QStringLiteral("ID_MDECONSULTARETORNO"), c.id));
        auto campo = [this](const char* nome) { return Q().FieldByName(QLatin1String(nome))->AsString(); };
        EXPECT_EQ(campo("CNPJ"), QLatin1String(c.cnpj));
        EXPECT_EQ(campo("NOMEEMITENTE"), QString::fromUtf8(c.nome));
        // Compared as numbers because the text form differs: the stored XML says 350.40 and the
        // table here 350.4.
        EXPECT_DOUBLE_EQ(Q().FieldByName(QStringLiteral("VALORTOTAL"))->AsFloat(), QString::fromLatin1(c.valor).toDouble());
        EXPECT_EQ(campo("MDE"), QString::fromUtf8(c.mde));
        EXPECT_EQ(campo("MDEDESCRICAO"), QString::fromUtf8(c.descricao));
        EXPECT_EQ(campo("XML"), QString::fromUtf8(c.xml));
        EXPECT_EQ(campo("MULTICTE"), QString::fromUtf8(c.multiCte));
        EXPECT_EQ(campo("CADASTRADO"), QStringLiteral("Não"));
        EXPECT_EQ(Q().FieldByName(QStringLiteral("Check"))->AsInteger(), 0);
    }
    // Searched by its key, a document of another month is listed; one already a note is not.
    ui::testing::UserSelectItem(*registro->ComboCampo, 1);
    // Searching by key drops the period but not the other conditions: row 11 of January appears,
    // while row 9 stays out because its note exists.
    for (const auto& [id, ids] : {std::pair{11, QList<int>{11}}, std::pair{9, QList<int>{}}}) {
        registro->Word_Search->SetText(Chave(id));
        UserClick(*registro->btnLocaliza);
        EXPECT_EQ(Ids(), ids) << id;
    }
    // The loop ended on key 9, whose search lists nothing, so this holds through its second half.
    // Key 11 is then searched again to have a row to read. It has neither a stored name nor a
    // supplier with its CNPJ, which is the case for the placeholder name.
    ASSERT_TRUE(Q().Locate(QStringLiteral("ID_MDECONSULTARETORNO"), 11) || Ids().isEmpty());
    registro->Word_Search->SetText(Chave(11));
    UserClick(*registro->btnLocaliza);
    EXPECT_EQ(Q().FieldByName(QStringLiteral("NOMEEMITENTE"))->AsString(), QStringLiteral("<NÃO IDENTIFICADO>"));
}

// The rows overlap on purpose, so the order of the rules matters. Row 5 is both acknowledged and
// downloaded and must be blue, not fuchsia. Row 4 is acknowledged but disowned and must be black.
// Row 6 is confirmed and downloaded, yet its cancellation wins. No row here takes green, which is
// checked on the legend alone.
TEST_F(CaixaEntradaXml, EachRowTakesTheColourOfTheFirstRuleItMeets) {
    ASSERT_EQ(Ids(), (QList<int>{12, 7, 6, 5, 4, 2, 1}));
    struct Caso {
        int id;
        ui::TColor cor;
        ui::FontStyles estilo;
    };
    const Caso casos[] = {
        {1, ui::clRed, 0},                  // nothing yet: pending
        {2, ui::clFuchsia, 0},              // acknowledged
        {4, ui::clBlack, 0},                // disowned
        {5, ui::clBlue, 0},                 // XML downloaded
        {6, ui::clBlack, ui::fsStrikeOut},  // cancelled, whatever its manifest
        {7, ui::clBlue, 0},                 // a CT-e with its XML
        {12, ui::clRed, 0},                 // manifested, acknowledgement still "N": pending
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // Another row focused, so the row is drawn in its own colour.
        const int linha = Linha(c.id);
        // Record numbers start at 1 and grid rows at 0. Row 0 is drawn with record 2 focused, and
        // the others with record 1. Linha has to run before this line because it sends the cursor
        // back to the first record.
        Q().SetRecNo(linha == 0 ? 2 : 1);
        const ui::GridCanvas canvas = registro->view_ImportacaoXML->CellCanvas(linha, 1);
        EXPECT_EQ(canvas.Font.Color, c.cor);
        EXPECT_EQ(canvas.Font.Style, c.estilo);
    }
    Q().SetRecNo(1);
    // The focused row is drawn in white whatever its state. This is id 12, which the loop above
    // found red while another row had the focus.
    EXPECT_EQ(registro->view_ImportacaoXML->CellCanvas(0, 1).Font.Color, ui::clWhite);
    // The legend shows the colours the rows take.
    EXPECT_EQ(registro->lblPendente->Font().Color, ui::clRed);
    EXPECT_EQ(registro->lblManifestado->Font().Color, ui::clFuchsia);
    EXPECT_EQ(registro->lblManifestadoConfirmado->Font().Color, ui::clGreen);
    EXPECT_EQ(registro->lblManifestadoDesconhecimento->Font().Color, ui::clBlack);
    EXPECT_EQ(registro->lblXmlBaixado->Font().Color, ui::clBlue);
    Renderiza(*registro, QStringLiteral("incoming_registro_importacao_xml.png"));
}

TEST_F(CaixaEntradaXml, ACteTickedBesideAnNFeIsUntickedWithARedLine) {
    ui::GridCore& grade = *registro->view_ImportacaoXML->Core();
    // Column 0 holds the tick. Two NF-e can be ticked together; the limit of one document belongs
    // to the generation button and is not applied while ticking.
    ASSERT_TRUE(UserClickCell(grade, Linha(5), 0));
    ASSERT_TRUE(UserClickCell(grade, Linha(4), 0));
    EXPECT_EQ(registro->ContaSelecionadas(), 2);
    EXPECT_EQ(registro->redtResultado->Lines().Count(), 0);
    UserClickCell(grade, Linha(7), 0);
    // The list is 12, 7, 6, 5, 4, 2, 1, so the two ones stand for ids 5 and 4. The CT-e in second
    // place has lost its tick, and the earlier ticks are kept.
    EXPECT_EQ(Checks(), QStringLiteral("0001100"));
    ASSERT_EQ(registro->redtResultado->Lines().Count(), 1);
    EXPECT_EQ(registro->redtResultado->Lines()[0], QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!"));
    EXPECT_EQ(registro->redtResultado->LineAttributes(0).Color, ui::clRed);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // Select all ticks every row, the kinds not compared.
    UserClick(*registro->b_SelecionarTodos);
    EXPECT_EQ(Checks(), QStringLiteral("1111111"));
    // The count takes in the CT-e and the cancelled row 6. It is not the count of authorised
    // documents that the generation tests check before they press the button.
    EXPECT_EQ(registro->ContaSelecionadas(), 7);
    // A search started by the user clears the panel and the ticks.
    UserClick(*registro->btnLocaliza);
    EXPECT_EQ(registro->redtResultado->Lines().Count(), 0);
    EXPECT_EQ(registro->ContaSelecionadas(), 0);
}

TEST_F(CaixaEntradaXml, IgnoringAsksThenHidesTheDocumentAndTheBoxListsOnlyIgnoredOnes) {
    EXPECT_TRUE(registro->btnIgnorarImportacao->Visible());
    EXPECT_FALSE(registro->btnDesfazerIgnorarImportacao->Visible());
    // Reads the table itself, so the test sees what was written and not just what the list has
    // stopped showing.
    auto ignorado = [this](int id) {
        return Valor(QStringLiteral("SELECT IGNORAR_IMPORTACAO FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE "
                                    "ID_MDECONSULTARETORNO = %1").arg(id));
    };
    // The refusal comes first because it must leave row 4 in place for the second pass. With "No"
    // the seven ids stay; with "Yes" the 4 disappears without a search by the user.
    for (const auto& [resposta, ids] : {std::pair{int(ui::mrNo), QList<int>{12, 7, 6, 5, 4, 2, 1}},
                                        std::pair{int(ui::mrYes), QList<int>{12, 7, 6, 5, 2, 1}}}) {
        ASSERT_TRUE(Q().Locate(QStringLiteral("ID_MDECONSULTARETORNO"), 4));
        // Clearing the calls makes the message checked below belong to this pass, as both passes
        // ask the same question. The answer has to be queued before the click, which opens the
        // box.
        dialogs.ClearCalls();
        dialogs.Answer(resposta);
        UserClick(*registro->btnIgnorarImportacao);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?"));
        EXPECT_EQ(Ids(), ids);
    }
    EXPECT_EQ(ignorado(4).toInt(), 1);
    UserClick(*registro->cbExibiDocumentosImportacaoXmllgnorada);
    // Row 8 was ignored from the start and row 4 has just joined it. With the box ticked the list
    // is replaced by the ignored documents, not extended with them, and the two buttons change
    // places.
    EXPECT_EQ(Ids(), (QList<int>{8, 4}));
    EXPECT_FALSE(registro->btnIgnorarImportacao->Visible());
    EXPECT_TRUE(registro->btnDesfazerIgnorarImportacao->Visible());
    ASSERT_TRUE(Q().Locate(QStringLiteral("ID_MDECONSULTARETORNO"), 8));
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    UserClick(*registro->btnDesfazerIgnorarImportacao);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?"));
    // Taking a document back writes 0 and does not restore NULL. The list treats both alike: row 8
    // returns to its place by id at the end of this test, and row 4 is still missing there.
    EXPECT_EQ(ignorado(8).toInt(), 0);
    EXPECT_EQ(Ids(), (QList<int>{4}));
    UserClick(*registro->cbExibiDocumentosImportacaoXmllgnorada);
    EXPECT_EQ(Ids(), (QList<int>{12, 8, 7, 6, 5, 2, 1}));
}

QByteArray Fixture(const char* nome) {
    QFile f(QStringLiteral(CORVANA_INCOMING_FIXTURES "/") + QLatin1String(nome));
    // An EXPECT is used because an ASSERT cannot stand in a function that returns a value. If the
    // file does not open, the test is marked as failed and goes on with empty content.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// The key carries the CNPJ 44555666000343 of supplier 500 and the note number 123, the same values
// that inbox row 13 is given. The fixture documents are stored and asked for under this key.
const QString kChaveNFe = QStringLiteral("35240344555666000343550010000001231000000013");

// "&Gerar Nota Entrada" on the inbox: the authority's answers come from the NF-e component's reply files.
class GeracaoNotaXml : public CaixaEntradaXml {
  protected:
    void SetUp() override {
        CaixaEntradaXml::SetUp();
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (900, "
            "'DISTRIBUIDORA AURORA LTDA', 1, '44555666000343')");
        // The base SetUp has already opened the tab, so this row is not in the list yet. The
        // commit and the search at the end of SetUp bring it in. It starts with no XML and no
        // acknowledgement, which lets a test see both flags change.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, "
                           "DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, XML_DOWNLOAD, "
                           "CIENCIAOPERACAO_CONFIRMADA) VALUES (13, 1, '%1', DATE '2024-03-11', 'NFE', '1', 123, "
                           "'AUTORIZADA', 1500, '44555666000343', 'N', 'N')")
                .arg(kChaveNFe));
        conexao->commit();
        qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());
        UserClick(*registro->btnLocaliza);
    }
    void TearDown() override {
        // The variable belongs to the whole process and names a directory that is deleted together
        // with this fixture, so it must not outlive the test.
        qunsetenv("CORVANA_HOST_DIR");
        CaixaEntradaXml::TearDown();
    }
    // Opening for writing truncates, so a later reply under the same name replaces the earlier
    // one. The function returns void because ASSERT_TRUE needs it, and a failure there leaves this
    // helper without stopping the test that called it.
    void Arquivo(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // The distribution service's answer for a key.
    void Responde(const QString& chave, const QString& resposta) {
        // The ini file points the key at the reply. Both files are rewritten on each call, so one
        // key at a time has an answer, and it must be prepared before the button is pressed.
        Arquivo(QStringLiteral("distribuicao.xml"), resposta.toUtf8());
        Arquivo(QStringLiteral("nfeConfig.ini"),
                QStringLiteral("[DISTRIBUICAO]\r\n%1=distribuicao.xml\r\n").arg(chave).toUtf8());
    }
    // A reply with a status and a reason but no document in it. With status 100 the import
    // therefore has to work from the XML already stored for the key.
    static QString Retorno(const char* cStat, const char* motivo) {
        return QStringLiteral("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>1"
                              "</tpAmb><cStat>%1</cStat><xMotivo>%2</xMotivo></retDistDFeInt>")
            .arg(QLatin1String(cStat), QString::fromUtf8(motivo));
    }
    // Looks the row up by id at the moment of the click, because row numbers shift when a search
    // adds or drops documents.
    void Marca(int id) { ASSERT_TRUE(UserClickCell(*registro->view_ImportacaoXML->Core(), Linha(id), 0)); }
    QStringList Painel() { return registro->redtResultado->LineList(); }
    // Reads the committed or pending value from the table, not from the open list, so no search is
    // needed before checking what a step wrote.
    QString Inbox(const char* coluna, int id) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(id))
            .toString();
    }
    QTemporaryDir pasta;
};

TEST_F(GeracaoNotaXml, OneAuthorisedDocumentMustBeTicked) {
    UserClick(*registro->b_importa_nota);
    EXPECT_EQ(Painel(), QStringList{QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!")});
    // Two authorised rows: refused in the panel and in a warning box, before any consult.
    Marca(1);
    Marca(2);
    dialogs.ClearCalls();
    UserClick(*registro->b_importa_nota);
    const QString texto = QStringLiteral("Não é permitido selecionar mais que 1 nota simultaneamente!");
    EXPECT_EQ(Painel().last(), texto);
    EXPECT_EQ(registro->redtResultado->LineAttributes(1).Color, ui::clRed);
    ASSERT_EQ(dialogs.Texts(), QStringList{texto});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
}

TEST_F(GeracaoNotaXml, TheAuthoritysAnswerAndTheManifestDecideTheRefusals) {
    const QString consultando = QStringLiteral("Consultando situação da NFe na Sefaz.");
    struct Caso {
        int id;
        const char* eventoNovo;  // a later manifest event of the key, or null
        const char *cStat, *motivo;
        QString linha;
        const char* situacaoDepois;
    };
    // The order counts, since what one case writes stays for the next. Row 2 is used three times:
    // first with its own "CC", then with "X" added, then with "CX" on top, which replaces "X" as
    // the latest event. Row 1 ends as cancelled and is not used again.
    const Caso casos[] = {
        {1, nullptr, "653", "Rejeicao: NF-e cancelada", QStringLiteral("Essa NFe foi cancelada na SEFAZ! Chave de acesso: ") + Chave(1), "CANCELADA"},
        {2, nullptr, "137", "Nenhum documento localizado para o destinatario", QStringLiteral("Nenhum documento localizado para o destinatario"), "AUTORIZADA"},
        {4, nullptr, "100", "Autorizado o uso da NF-e",
         QStringLiteral("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", "
                        "\"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: ") + Chave(4), "AUTORIZADA"},
        {2, "X", "100", "Autorizado o uso da NF-e",
         QStringLiteral("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", "
                        "\"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: ") + Chave(2), "AUTORIZADA"},
        // A cancelled disagreement lets it through: no XML stored for it yet.
        {2, "CX", "100", "Autorizado o uso da NF-e",
         QStringLiteral("Erro ao importar XML da Chave de Acesso: ") + Chave(2) + QStringLiteral(" não encontrada!"), "AUTORIZADA"},
    };
    // New events are numbered 101 and 102, above the 8 of the fixture, because the highest id of a
    // key is its state. A lower number would leave "CC" in force and the disagreement unseen.
    int evento = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        if (c.eventoNovo)
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) "
                               "VALUES (%1, '%2', '%3')").arg(++evento).arg(Chave(c.id), QLatin1String(c.eventoNovo)));
        // The search empties the panel and the ticks left by the previous case. Without it the
        // exact comparison with two lines would fail, and two documents could be ticked at once.
        UserClick(*registro->btnLocaliza);
        Responde(Chave(c.id), Retorno(c.cStat, c.motivo));
        Marca(c.id);
        UserClick(*registro->b_importa_nota);
        // The refusal stays in the panel through the search that follows.
        EXPECT_EQ(Painel(), (QStringList{consultando, c.linha}));
        EXPECT_EQ(registro->redtResultado->LineAttributes(1).Color, ui::clRed);
        EXPECT_EQ(Inbox("SITUACAO_NFE", c.id), QLatin1String(c.situacaoDepois));
        // The flag is up again once the refusal has been kept, so the next search by the user does
        // clear the panel. The following pass of this loop depends on it.
        EXPECT_TRUE(registro->vLimpaMemo);
    }
}

// The status 138 reply brings the document packed in docZip. The stored text is compared byte for
// byte with the plain fixture, so any change of encoding or line ends on the way into the table
// would show here.
TEST_F(GeracaoNotaXml, ADeliveredDocumentIsStoredAndOpensTheImport) {
    const QByteArray xml = Fixture("nfe-4.00-protocolada.xml");
    Responde(kChaveNFe, QStringLiteral("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                                       "<tpAmb>1</tpAmb><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
                                       "<loteDistDFeInt><docZip NSU=\"000000000000123\" schema=\"procNFe_v4.00.xsd\">%1"
                                       "</docZip></loteDistDFeInt></retDistDFeInt>")
                            .arg(QString::fromLatin1(Fixture("nfe-4.00-protocolada.docZip.txt"))));
    struct Aberta {
        double empresa = 0, fornecedor = 0;
        QString chave, especie, uf;
    } aberta;
    bool abriu = false;
    // The handler stands in for the user at the import window. It copies the fields while the form
    // is open and closes it with Cancel, so the test sees what the window was given without a note
    // being entered.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        abriu = true;
        aberta = {t.CodigoEmpresa, t.codigo_fornecedor, t.nChaveAcesso, t.nEspecie, t.UfEmpresa};
        return int(ui::mrCancel);
    });
    Marca(13);
    UserClick(*registro->b_importa_nota);
    ASSERT_TRUE(abriu) << Painel().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(aberta.empresa, 1);
    // The supplier is found from the emitter's CNPJ, 44555666000343, which belongs to entity 900
    // and supplier 500. Nothing in inbox row 13 names the supplier's code.
    EXPECT_EQ(aberta.fornecedor, 500);
    EXPECT_EQ(aberta.chave, kChaveNFe);
    EXPECT_EQ(aberta.especie, QStringLiteral("NFE"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ARQUIVO_XML FROM VELDA_FIS.MDE_XMLNFE WHERE CHAVE = '%1'").arg(kChaveNFe))
                  .toString()
                  .toUtf8(),
              xml);
    // The two columns are joined by the query, so "13NFE" means inbox id 13 and kind NFE. It shows
    // that the stored document is tied back to its inbox row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ID_MDECONSULTARETORNO || TIPO_CONSULTA FROM VELDA_FIS.MDE_XMLNFE WHERE CHAVE = '%1'")
                        .arg(kChaveNFe)).toString(),
              QStringLiteral("13NFE"));
    // The import window was cancelled, yet the three flags are set. Receiving and storing the
    // document stands apart from whether the user completes the entry.
    for (const char* c : {"CIENCIAOPERACAO_CONFIRMADA", "XML_DOWNLOAD", "XML_EXPORTADO"}) EXPECT_EQ(Inbox(c, 13), "S") << c;
    // After an import the panel is cleared by the search.
    EXPECT_TRUE(Painel().isEmpty());
}

TEST_F(GeracaoNotaXml, AStoredDocumentOfAnOldLayoutOrAnUnknownEmitterOpensNothing) {
    // The field entidade steers two things: with true the entity keeps its CNPJ and the layout is
    // turned into 3.10, with false the CNPJ is erased and the layout stays 4.00. The false case
    // must come last, since the erased CNPJ is not put back.
    const struct {
        const char* fixture;
        bool entidade;
        QString linha;
    } casos[] = {
        {"nfe-3.10.xml", true,
         QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: ") + kChaveNFe},
        {"nfe-4.00.xml", false, QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + kChaveNFe},
    };
    bool abriu = false;
    dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form&) {
        abriu = true;
        return int(ui::mrCancel);
    });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fixture);
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.MDE_XMLNFE WHERE CHAVE = '%1'").arg(kChaveNFe));
        // Quotes in the document are doubled because the whole text is placed inside a SQL
        // literal. The replacement of the layout version covers every occurrence, so no element is
        // left claiming 4.00 in the first case.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML) VALUES ('%1', '%2')")
                .arg(kChaveNFe, QString::fromUtf8(Fixture(c.fixture))
                                    // The whole document in the old layout.
                                    .replace(QStringLiteral("versao=\"4.00\""), c.entidade ? QStringLiteral("versao=\"3.10\"") : QStringLiteral("versao=\"4.00\""))
                                    .replace(QLatin1Char('\''), QStringLiteral("''"))));
        if (!c.entidade) Sql("UPDATE VELDA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 900");
        conexao->commit();
        Responde(kChaveNFe, Retorno("100", "Autorizado o uso da NF-e"));
        UserClick(*registro->btnLocaliza);
        Marca(13);
        // Makes sure that the refusal checked below comes from the document. With no authorised
        // row ticked the button would stop earlier with another message.
        ASSERT_EQ(registro->ContaSelecionadasAutorizadas(), 1) << Checks().toStdString();
        ASSERT_TRUE(UserClick(*registro->b_importa_nota));
        ASSERT_FALSE(Painel().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Painel().last(), c.linha);
        EXPECT_FALSE(abriu);
    }
}

TEST_F(GeracaoNotaXml, AStoredNFeChangedAfterItsSignatureOpensNothing) {
    // The supplier's note as its system signed it, its total changed afterwards.
    const QString alterada = nota_fornecedor::AssinaNFe(QString::fromUtf8(Fixture("nfe-4.00.xml")))
                                 .replace(QStringLiteral("<vNF>303.00</vNF>"), QStringLiteral("<vNF>3030.00</vNF>"));
    bool abriu = false;
    dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form&) {
        abriu = true;
        return int(ui::mrCancel);
    });
    Sql(QStringLiteral("DELETE FROM VELDA_FIS.MDE_XMLNFE WHERE CHAVE = '%1'").arg(kChaveNFe));
    // The copy is needed because replace works in place and alterada is const.
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML) VALUES ('%1', '%2')")
            .arg(kChaveNFe, QString(alterada).replace(QLatin1Char('\''), QStringLiteral("''"))));
    // Counted before the button is pressed, because the fixture already holds a note. The
    // comparison at the end shows that the refusal added none.
    const int notas = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt();
    Responde(kChaveNFe, Retorno("100", "Autorizado o uso da NF-e"));
    UserClick(*registro->btnLocaliza);
    Marca(13);
    ASSERT_TRUE(UserClick(*registro->b_importa_nota));
    ASSERT_FALSE(Painel().isEmpty());
    EXPECT_EQ(Painel().last(), QStringLiteral("Erro ao importar XML: O documento foi alterado depois de assinado pelo emitente: a "
                                              "assinatura digital da NF-e não confere (assinatura difere do calculado). Importação "
                                              "não realizada! - Chave de Acesso: ") +
                                   kChaveNFe);
    EXPECT_FALSE(abriu);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), notas);
}

TEST_F(GeracaoNotaXml, AStoredCTeOpensTheImportAndATransportValueGuideLeavesTheList) {
    // What the Multi CT-e tab and the generation call for a CT-e kept in the inbox, of a carrier that is
    // a supplier.
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (901, "
        "'TRANSPORTES LIGEIRO', 1, '77888999000181')");
    // The carrier has to exist both as entity 901 and as supplier 501, with the CNPJ of the
    // fixture CT-e. The CT-e that the base fixture stores has another emitter, so it is replaced
    // just below.
    Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
        "VALUES (501, 901, 'TRANSPORTES LIGEIRO', '77888999000181', 'SP', 'A')");
    Sql(QStringLiteral("UPDATE VELDA_FIS.MDE_XMLNFE SET ARQUIVO_XML = '%1' WHERE CHAVE = '%2'")
            .arg(QString::fromUtf8(Fixture("cte-3.00.xml")).replace(QLatin1Char('\''), QStringLiteral("''")), Chave(7)));
    QString especie;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        especie = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f).nEspecie;
        return int(ui::mrCancel);
    });
    // An exception here would end the test with little to go on. It is caught to report its text
    // together with the dialogs and the panel.
    try {
        // Called directly with company, key and kind, so no row is ticked and the authority is not
        // asked. Cancelling the window still gives true, so the result does not mean that a note
        // was saved.
        EXPECT_TRUE(registro->GeraNotaEntradaXmlArmazenado(1, Chave(7), QStringLiteral("CTE")));
    } catch (const rtl::Exception& e) {
        ADD_FAILURE() << e.Message().toStdString() << dialogs.Texts().join(QLatin1Char('|')).toStdString()
                      << Painel().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(especie, QStringLiteral("CTE"));

    Sql(QStringLiteral("UPDATE VELDA_FIS.MDE_XMLNFE SET ARQUIVO_XML = '<?xml version=\"1.0\"?><GTVeProc "
                       "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><GTVe/></GTVeProc>' WHERE CHAVE = '%1'")
            .arg(Chave(7)));
    // The panel is emptied so that the exact comparison below sees just the two lines of the guide
    // and nothing from the first call.
    registro->redtResultado->Clear();
    // EAbort is the silent exception of the runtime library: it stops the work without an error
    // box, and the explanation is left to the panel.
    EXPECT_THROW(registro->GeraNotaEntradaXmlArmazenado(1, Chave(7), QStringLiteral("CTE")), rtl::EAbort);
    EXPECT_EQ(Painel(), (QStringList{QStringLiteral("Erro ao importar XML - Tipo GTVe!"),
                                     QStringLiteral("Chave de Acesso Removida da Listagem, Clique no botão Localizar "
                                                    "para atualizar!")}));
    EXPECT_EQ(registro->redtResultado->LineAttributes(0).Color, ui::clRed);
    EXPECT_EQ(registro->redtResultado->LineAttributes(1).Color, ui::clBlack);
    EXPECT_EQ(Inbox("SITUACAO_NFE", 7), QStringLiteral("GTVe"));
    EXPECT_EQ(Inbox("ARQUIVO_XML_INVALIDO", 7), QStringLiteral("S"));
    // The ignore flag is what takes the row out of the list at the next search. The panel says so
    // as well, and until that search the open list may still show it.
    EXPECT_EQ(Inbox("IGNORAR_IMPORTACAO", 7), QStringLiteral("1"));
    UserClick(*registro->btnLocaliza);
    EXPECT_FALSE(Ids().contains(7));
}

TEST_F(GeracaoNotaXml, ACTeIsAskedOfTheAuthorityByItsKeyBeforeItsImport) {
    // The carrier's CT-e kept in the inbox (row 7, last event "CC"), asked through the CT-e component;
    // the carrier is a registered supplier.
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (901, "
        "'TRANSPORTES LIGEIRO', 1, '77888999000181')");
    Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
        "VALUES (501, 901, 'TRANSPORTES LIGEIRO', '77888999000181', 'SP', 'A')");
    Sql(QStringLiteral("UPDATE VELDA_FIS.MDE_XMLNFE SET ARQUIVO_XML = '%1' WHERE CHAVE = '%2'")
            .arg(QString::fromUtf8(Fixture("cte-3.00.xml")).replace(QLatin1Char('\''), QStringLiteral("''")), Chave(7)));
    conexao->commit();
    const QString consultando = QStringLiteral("Consultando situação do CTe na Sefaz.");
    // The CT-e is consulted by its key and answered with a situation reply, which has another root
    // element than the distribution reply built by Retorno.
    auto retorno = [](const char* cStat, const char* motivo) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsSitCTe "
                              "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>1</tpAmb>"
                              "<cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>35</cUF></retConsSitCTe>")
            .arg(QLatin1String(cStat), QString::fromUtf8(motivo));
    };
    // The cancelled case must stay last. It writes "CANCELADA" to row 7, and a later pass would
    // then count no authorised document ticked. The authorised case can precede it because the
    // window is cancelled, so no note is created and the row stays listed. Its panel is empty
    // since the search after an import clears it.
    const struct {
        const char* caso;
        QString resposta;  // the consult's reply; empty: the component raises
        bool importa;
        QStringList painel;
        const char* situacaoDepois;
    } casos[] = {
        {"not found", retorno("217", "Rejeicao: CT-e nao consta na base de dados da SEFAZ"), false,
         {consultando, QStringLiteral("Rejeicao: CT-e nao consta na base de dados da SEFAZ")}, "AUTORIZADA"},
        {"denied", retorno("110", "Uso Denegado"), false, {consultando, QStringLiteral("Uso Denegado")}, "AUTORIZADA"},
        {"raised", QString(), false, {consultando}, "AUTORIZADA"},
        {"authorised", retorno("100", "Autorizado o uso do CT-e"), true, {}, "AUTORIZADA"},
        {"cancelled", retorno("101", "Cancelamento de CT-e homologado"), false,
         {consultando, QStringLiteral("Esse CTe foi cancelado na SEFAZ! Chave de acesso: ") + Chave(7)}, "CANCELADA"},
    };
    struct {
        bool abriu = false;
        QString chave, especie;
    } aberta;
    dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        aberta = {true, t.nChaveAcesso, t.nEspecie};
        return int(ui::mrCancel);
    });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // One handler serves all passes, so the record is reset here. Otherwise a window opened in
        // the authorised case would still count as opened in the cancelled one.
        aberta = {};
        Arquivo(QStringLiteral("consulta-cte.xml"), c.resposta.toUtf8());
        // An empty reply selects the section that makes the component raise, with the text after
        // the equals sign as its message. Otherwise the key is pointed at the reply file. The key
        // is filled in after the choice, since both templates have the same place for it.
        Arquivo(QStringLiteral("cteConfig.ini"),
                (c.resposta.isEmpty() ? QStringLiteral("[CONSULTA_FALHA]\r\n%1=Falha na comunicação com a SEFAZ: "
                                                       "tempo esgotado.\r\n")
                                      : QStringLiteral("[CONSULTA]\r\n%1=consulta-cte.xml\r\n"))
                    .arg(Chave(7))
                    .toUtf8());
        dialogs.ClearCalls();
        UserClick(*registro->btnLocaliza);
        Marca(7);
        ASSERT_EQ(registro->ContaSelecionadasAutorizadas(), 1);
        UserClick(*registro->b_importa_nota);
        EXPECT_EQ(aberta.abriu, c.importa) << Painel().join(QLatin1Char('|')).toStdString() << " / "
                                           << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        if (c.importa) {
            EXPECT_EQ(aberta.chave, Chave(7));
            EXPECT_EQ(aberta.especie, QStringLiteral("CTE"));
        }
        EXPECT_EQ(Painel(), c.painel);
        if (c.painel.size() > 1) { EXPECT_EQ(registro->redtResultado->LineAttributes(1).Color, ui::clRed); }
        if (c.resposta.isEmpty()) {
            // The component's failure reaches the error dialog; nothing is written.
            ASSERT_FALSE(dialogs.Texts().isEmpty());
            EXPECT_TRUE(dialogs.Texts().last().contains(QStringLiteral("tempo esgotado")))
                << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        }
        // The situation changes for the cancelled reply alone. A failed consult, an unknown
        // document and a denied one leave the row as authorised, so it can be tried again.
        EXPECT_EQ(Inbox("SITUACAO_NFE", 7), QLatin1String(c.situacaoDepois));
    }
}

// The demo installation's inbox: a row of each colour, the ignored one only behind the box.
class CaixaEntradaXmlDemo : public UiTest {
  protected:
    CaixaEntradaXmlDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // This runs after TearDown, which has already destroyed the form. Without the reset there, the
    // form would be destroyed as a member, after this body had deleted the data module.
    ~CaixaEntradaXmlDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        UiTest::TearDown();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(CaixaEntradaXmlDemo, ShowsADocumentOfEachColour) {
    // The company is chosen before the form is created, as in the other fixture, because the list
    // depends on it.
    conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    conexao->commit();
    registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
    data::Query& q = registro->Q_ImportaXML;
    QList<int> ids;
    for (q.First(); !q.Eof(); q.Next()) {
        const int id = q.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->AsInteger();
        // Rows outside this range of ids are skipped, so other documents in the same inbox do not
        // disturb the comparison. The seven that remain must still come newest first.
        if (id >= 28200 && id <= 28299) ids << id;
    }
    EXPECT_EQ(ids, (QList<int>{28206, 28205, 28204, 28203, 28202, 28201, 28200}));
    ASSERT_TRUE(q.Locate(QStringLiteral("ID_MDECONSULTARETORNO"), 28206));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOMEEMITENTE"))->AsString(), QStringLiteral("Transportes Rapido Sul Ltda"));
    // Locate left the cursor on one document, and going back to the first gives the picture the
    // same focused row in each run.
    q.First();
    // Uses the same variable and the same two checks as Renderiza, which belongs to a fixture this
    // one does not derive from.
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty()) {
        QDir().mkpath(saida);
        EXPECT_TRUE(registro->RenderToPng(saida + QStringLiteral("/incoming_demo_importacao_xml.png")));
        ExpectCleanLayout(*registro);
    }
}

}  // namespace
