// The XML import on the demo installation, as ./run and corvana-edoc-manager serve it: the register's
// button opens the entry dialog, the clerk types the key of the demo supplier's NF-e, the import screen
// shows the note with its instalments and the open advances; each screen is rendered.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/ui/Editors.h"
#include "incoming/xml/U_ConferenciaNFe.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/ui/GridDBVertical.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Runs the XML import screens against an in-memory demo database and a document service inside the
// test process. The fixture connects the two by writing the started service's port into the
// database; the tests then open a screen, act as the clerk and read back messages, datasets or
// tables. Dialogs are modal, so handlers and answers must be registered before the call that opens
// them: that call returns when the whole chain of nested dialogs has ended. The global data module
// and the global register pointer are set here for the screens and must be cleared again, since
// they outlive a single test.
class ImportacaoXMLDemo : public UiTest {
  protected:
    // The connection is opened in the initialiser list, so the global data module's database can
    // receive it before a test builds its first screen.
    ImportacaoXMLDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // The body runs before the members are destroyed, so the data module goes while the connection
    // still exists. Clearing the global keeps the next test from seeing a dangling pointer.
    ~ImportacaoXMLDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        manager.AdicionaDadosDemo();
        manager.AdicionaDocumento(QStringLiteral("nfe"), services::EdocManagerServer::DocumentoDemoImportacaoXML());
        manager.Start();
        // The port is read after Start and stored in the parameters, so the import fetches
        // documents from this service and not from the port the demo data came with. Rows without
        // a host stay as they are.
        hostdb::Binds binds{{"PORTA", manager.Porta()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_PORTA = :PORTA WHERE XML_HOST IS NOT NULL"), binds);
        // The current company is state of this connection, not a table row, so it has to be set on
        // the same connection the screens use.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // Ends the setup's transaction, so a rollback during an import cannot take the port back.
        conexao->commit();
    }
    void TearDown() override {
        manager.Stop();
        UiTest::TearDown();
    }
    // Without the environment variable this returns at once and checks nothing, so a normal run
    // needs no output folder. With it, a failed rendering is reported but the test goes on.
    static void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
    }
    // Handed to the data module and also queried by the tests directly, so screens and checks look
    // at the same in-memory data.
    std::shared_ptr<hostdb::Connection> conexao;
    services::EdocManagerServer manager;
};

TEST_F(ImportacaoXMLDemo, TheDemoSuppliersNFeOpensWithItsTitlesAndAdvances) {
    auto registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    // The global only borrows the register; the unique_ptr owns it. It therefore has to be cleared
    // by the end of the test.
    F_Nota_Entrada_Novo = registro.get();
    QStringList titulos;
    int adiantamentos = 0;
    // Answers are used up in the order they are queued, which is also the order of the texts
    // checked below: the warning is text 0, the question about advances text 1.
    dialogs.Answer(ui::mrOk);   // the demo supplier's file is not signed: the warning
    dialogs.Answer(ui::mrYes);  // the open advances are to be chosen
    // Handlers are found by the form's class name, so they need not be registered in the order the
    // dialogs appear. They capture locals by reference, which holds because they run inside the
    // button click further down.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(f);
        // Counted inside the handler, while the dialog and its dataset are open; the test compares
        // the number after everything has closed.
        adiantamentos = d.DS_Titulo_Adiantamento.DataSet()->RecordCount();
        Renderiza(f, QStringLiteral("incoming_titulo_adiantamento.png"));
        return int(ui::mrCancel);
    });
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        // Each instalment becomes "number|value" with two decimals, so 150 for number 001 reads
        // "001|150.00" and the whole list can be compared as text.
        for (t.RxMTitulos.First(); !t.RxMTitulos.Eof(); t.RxMTitulos.Next())
            titulos << t.RxMTitulos.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString() + QLatin1Char('|') +
                           QString::number(t.RxMTitulos.FieldByName(QStringLiteral("Valor"))->AsFloat(), 'f', 2);
        Renderiza(f, QStringLiteral("incoming_importacao_xml_demo.png"));
        return int(ui::mrCancel);
    });
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form& f) {
        UserType(*registro->Dados_XML->edt_ChaveAcesso, QStringLiteral("35240344555666000343550010000001231000000013"));
        Renderiza(f, QStringLiteral("incoming_dados_xml_demo.png"));
        // The import runs inside this click, so its screens open on top of the entry dialog. The
        // mrCancel below is reached when they have closed.
        UserClick(*registro->Dados_XML->B_Importa);
        return int(ui::mrCancel);
    });
    registro->B_ImportaXMLClick(*registro->B_ImportaXML);
    // value(0) gives an empty string when no message came, so a missing warning fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(dialogs.Texts().value(0), kAvisoNFeSemAssinatura);
    EXPECT_TRUE(dialogs.Texts().value(1).startsWith(QStringLiteral("Foram localizados adiantamentos")))
        << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(adiantamentos, 2);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("001|150.00"), QStringLiteral("002|150.00")}));
    F_Nota_Entrada_Novo = nullptr;
}

// Goes from the rule lookups to the screen showing the rules and then to an item row, without
// importing a note. The lookups are given the entry date themselves, so they answer although the
// automatic rules are switched off.
TEST_F(ImportacaoXMLDemo, TheDemoCategoryHasRulesAndTheDemoMaterialsFillTheirRows) {
    // The demo keeps the rules off; with a start date the category's rules answer.
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
    const QDateTime entrada(QDate(2024, 3, 15), QTime(9, 0));
    // This call and the next differ in the sixth argument alone: 12100 gets rule 12101, while 99
    // gets 12102. Element 0 of the answer is the rule's number, the kind of number ChamaTela takes
    // below.
    EXPECT_EQ(BuscaRegraImpostoEntradaICMS(12100, QStringLiteral("SP"), QStringLiteral("SP"), 1, 0, 12100, entrada)[0].toInt(), 12101);
    EXPECT_EQ(BuscaRegraImpostoEntradaICMS(12100, QStringLiteral("SP"), QStringLiteral("SP"), 1, 0, 99, entrada)[0].toInt(), 12102);
    EXPECT_EQ(BuscaRegraImpostoEntradaIPI(12100, 12100, 9950, entrada)[0].toInt(), 12111);
    EXPECT_EQ(BuscaRegraImpostoEntradaPisCofins(12100, 12100, 0, 9950, entrada)[0].toInt(), 12121);

    TF_Nota_Entrada_Detalhe_Item_RegrasImposto regras(nullptr);
    QString categoria;
    // The category's description is read from the grid by field name while the screen is open,
    // which shows that the number passed to ChamaTela led to the rule's data.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](ui::Form& f) {
        categoria = static_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(f).cxDBVerticalGridICMS->ValueOf(
            QStringLiteral("DESCRICAO_CATEGORIA_ENTRADA"));
        Renderiza(f, QStringLiteral("incoming_regras_imposto_demo.png"));
        return int(ui::mrCancel);
    });
    regras.ChamaTela(12101, 12111, 12121);
    EXPECT_EQ(categoria, QStringLiteral("Compra para revenda"));

    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo t(nullptr);
    // No note is loaded here, so the company is set by hand; the default warehouse checked below
    // depends on it.
    t.CodigoEmpresa = 1;
    t.RxMemoryData.Append();
    t.RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->SetAsString(QStringLiteral("cx"));
    t.RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->SetAsFloat(3);
    // Set last, because setting the material fills the rest of the row from the unit and quantity
    // already in it.
    t.RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("12101"));
    // The document's "cx" is matched to the material's CX regardless of case. A box counts as 12,
    // so 3 boxes become 36.
    EXPECT_EQ(t.RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->AsString(), QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(t.RxMemoryData.FieldByName(QStringLiteral("QuantidadeConvertida"))->AsFloat(), 36);
    // Its default warehouse is the branch's: the lowest of company 1 holding it.
    EXPECT_EQ(t.RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->AsInteger(), 12103);
    Renderiza(t, QStringLiteral("incoming_importacao_xml_material_demo.png"));
}

TEST_F(ImportacaoXMLDemo, TheRegisterListsTheDemoNotesOfTheLastDays) {
    auto registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    QStringList notas;
    data::Query& q = registro->Q_Nota_Entrada;
    for (q.First(); !q.Eof(); q.Next()) {
        const double seq = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat();
        // Other notes in the list are ignored; the check covers the numbers 18000 to 18999.
        if (seq >= 18000 && seq < 19000) notas << q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    }
    // Sorted so that the check depends on which situations occur and how often, not on the order
    // of the list.
    notas.sort();
    // Open, warning, divergent, awaiting analysis and analysed notes; the own return, the imported NF-e
    // and the CT-e are open or warned too.
    EXPECT_EQ(notas, (QStringList{"A", "A", "A", "D", "L", "O", "V", "V"}));
    EXPECT_EQ(registro->CkbFechadas->Caption(), QStringLiteral("Fechadas"));
    // Reads from whatever row the query stands on. That is why every Locate below is an ASSERT:
    // after a failed one the fields would belong to another note.
    auto campo = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 18012));
    EXPECT_EQ(campo("MultiCte"), QStringLiteral("Sim"));
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 18010));
    EXPECT_EQ(campo("MDE"), QStringLiteral("Sim/Confirmado"));
    EXPECT_EQ(campo("ULTIMO_EVENTO"), QStringLiteral("Confirmação da Operação"));
    EXPECT_EQ(campo("IMPORTADA_D"), QStringLiteral("Sim"));
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 18001));
    EXPECT_EQ(campo("DESC_SITUACAO"), QStringLiteral("Aberta"));
    Renderiza(*registro, QStringLiteral("incoming_registro_demo.png"));
    ExpectCleanLayout(*registro);
    // q and campo refer into the register, so nothing may use them after this line.
    registro.reset();
    F_Nota_Entrada_Novo = nullptr;
}

// Follows the import through to the saved note. A local answer file stands in for the reply to the
// recipient's confirmation, and the tables are compared with their state before the import.
TEST_F(ImportacaoXMLDemo, TheDemoSuppliersNFeIsImportedIntoANote) {
    // The component's settings as the demo's document manager writes them beside the program.
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath(QStringLiteral("xml"));
    QFile resposta(pasta.filePath(QStringLiteral("xml/manifesto-demo.xml")));
    ASSERT_TRUE(resposta.open(QIODevice::WriteOnly));
    resposta.write("<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado"
                   "</xMotivo></infEvento></retEvento></retEnvEvento>");
    resposta.close();
    QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Ties the note's access key to the answer file, with a path relative to the folder that
    // CORVANA_HOST_DIR names below.
    ini.write("[MANIFESTACAO]\r\n35240344555666000343550010000001231000000013=xml/manifesto-demo.xml\r\n");
    ini.close();
    qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());
    // The variable belongs to the whole process. A destructor removes it even when an ASSERT
    // leaves the test early, and it runs before the temporary folder is deleted because it is
    // declared after it.
    struct Restaura {
        ~Restaura() { qunsetenv("CORVANA_HOST_DIR"); }
    } restaura;
    auto registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    // The demo data already holds notes, so the import is checked as one more than this count.
    const int antes = conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt();
    QString erro;
    int detalhe = 0;
    dialogs.Answer(ui::mrOk);  // the demo supplier's file is not signed: the warning
    dialogs.Answer(ui::mrNo);  // no advances for this note
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        // Takes the database server's day rather than the local clock.
        t.edt_Data->SetDate(DataHoraServidor().date());
        UserType(*t.edt_CategoriaEntrada, QStringLiteral("12100"));
        // Nothing here moves the focus away from the field, so its exit handler is called directly
        // to take over the typed category.
        t.edt_CategoriaEntradaExit(*t.edt_CategoriaEntrada);
        Renderiza(f, QStringLiteral("incoming_importacao_xml_demo_mapeada.png"));
        try {
            UserClick(*t.B_Grava);  // "&Importar"
        } catch (const std::exception& e) {
            // Keeping the text lets the dialog close normally and the failure be reported below
            // together with the messages shown.
            erro = QString::fromUtf8(e.what());
        }
        return int(ui::mrCancel);
    });
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        // Counted to prove that the new note's detail screen opens exactly once after the save.
        ++detalhe;
        Renderiza(f, QStringLiteral("incoming_importacao_xml_demo_detalhe.png"));
        return int(ui::mrCancel);
    });
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        UserType(*registro->Dados_XML->edt_ChaveAcesso, QStringLiteral("35240344555666000343550010000001231000000013"));
        UserClick(*registro->Dados_XML->B_Importa);
        return int(ui::mrCancel);
    });
    registro->B_ImportaXMLClick(*registro->B_ImportaXML);
    EXPECT_EQ(erro, QString()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), antes + 1);
    EXPECT_GT(conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA I JOIN VELDA_MAT.NOTA_ENTRADA N "
                                                  "ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = "
                                                  "'35240344555666000343550010000001231000000013'"))
                  .toInt(),
              0);
    EXPECT_EQ(detalhe, 1);
    EXPECT_EQ(dialogs.Texts().value(0), kAvisoNFeSemAssinatura);
    // Text 2, because the signature warning and the question about advances came before it.
    EXPECT_EQ(dialogs.Texts().value(2), QStringLiteral("Documento 123 - Dados Importados com sucesso."));
    // Exactly one row: the confirmation sent after the save was answered by the file above and
    // recorded once.
    EXPECT_EQ(conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = "
                                                  "'35240344555666000343550010000001231000000013' AND EVENTO = '1'"))
                  .toInt(),
              1);
    registro.reset();
    F_Nota_Entrada_Novo = nullptr;
}

}  // namespace
