// The document model, series, Transporte and Energia tabs of the incoming-invoice detail screen: the
// model exit and what it shows and clears, the series format, the energy defaults, the category's freight
// and transport modality, the carrier proposed from the supplier, and the carrier, modality and city exits.

#include <QDateTime>
#include <QDir>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Replaces the whole text of a control by keyboard: Ctrl+A and Backspace empty it first, so the
// typed text is not joined to what the edit held. An empty text just leaves the control blank.
// Focus stays in the control, so its exit does not run until the caller moves on, which is what
// Sai adds.
void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

// Seeds one company with its models, categories, suppliers and carriers, then opens the note list.
// Tests work on the detail screen through Novo and read the record through Campo, so an assertion
// can tell the stored value from what a control shows.
class TransporteEntrada : public SessaoTeste {
  protected:
    // The base class comes first because it provides the connection used here. Rows are committed
    // and the company is set in the package state before the two forms are created.
    void SetUp() override {
        SessaoTeste::SetUp();
        // A fixed server time keeps the result independent of the day the tests run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // Parents are listed before the rows that refer to them. Two ids cross and are easy to
        // misread: supplier 28341 (entity 28341) is carrier 28340, while carrier 28341 belongs to
        // the inactive entity 28342. Only model 55 has a FORMATO_SERIE, and only category 28341
        // fixes a freight type and a modality.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (28340, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, 'MATRIZ', "
                 "'11222333000181', 'MS', 28340)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, DESCRICAO, "
                 "SERIE_PADRAO, FORMATO_SERIE) VALUES (28340, '55', 1, 'Nota Fiscal Eletrônica', '1', '000')",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, DESCRICAO) "
                 "VALUES (28341, '57', 1, 'Conhecimento de Transporte Eletrônico')",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, DESCRICAO) "
                 "VALUES (28342, '66', 1, 'Nota Fiscal de Energia Elétrica Eletrônica')",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, DESCRICAO) "
                 "VALUES (28343, '01', 0, 'Nota Fiscal')",
                 "INSERT INTO VELDA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, "
                 "DESCRICAO, UTILIZA_PLACA) VALUES (28340, '1', 'RODOVIARIO', 1)",
                 "INSERT INTO VELDA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, "
                 "DESCRICAO, UTILIZA_PLACA) VALUES (28341, '2', 'AEREO', 0)",
                 // Ordinary purchase; freight bill with the freight and transport modality it fixes.
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, OBRIGATORIO_ORDEM_COMPRA) VALUES (28340, 'COMPRA', 1, 28340, 0)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, OBRIGATORIO_ORDEM_COMPRA, TIPO_FRETE, ID_MODALIDADE_TRANSPORTE) VALUES "
                 "(28341, 'FRETE CTE', 1, 28341, 0, 'F', 28341)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28340, "
                 "'DISTRIBUIDORA AURORA LTDA', 1, '44555666000199')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28341, "
                 "'TRANSPORTES PANTANAL LTDA', 1, '55666777000188')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28342, "
                 "'TRANSPORTES PARADOS LTDA', 0, '66777888000177')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (28340, 28340, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (28341, 28341, 'TRANSPORTES PANTANAL LTDA', '55666777000188', 'MS', 'A')",
                 // The supplier that is a carrier, and a carrier whose entity is inactive.
                 "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                 "PLACA_VEICULO, UF_PLACA) VALUES (28340, 28341, 'TRANSPORTES PANTANAL LTDA', 'HQW1B23', 'MS')",
                 "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                 "PLACA_VEICULO, UF_PLACA) VALUES (28341, 28342, 'TRANSPORTES PARADOS LTDA', 'NRT4C56', 'PR')",
                 "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (28340, 'CAMPO GRANDE', 'MS')",
                 "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (28341, 'DOURADOS', 'MS')",
                 "INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO) "
                 "VALUES (1, 2, 3)",
             })
            Sql(QString::fromUtf8(s));
        // The single arg call fills all the %1 places, so each code from 0 to 9 is inserted only
        // when it is not there yet. The freight list test counts on these ten rows.
        for (int codigo = 0; codigo <= 9; ++codigo)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
                               "SELECT %1, 'MODALIDADE %1' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                               "VELDA_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE = %1)")
                    .arg(codigo));
        // The company may already have its parameter row, so it is added only when the count is 0.
        // The freight list test changes this row with an UPDATE, which would touch nothing if the
        // row did not exist.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // Makes company 1 the current one, matching the EMPRESA, USUARIO_EMPRESA and parameter
        // rows seeded above.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        // The global is a plain pointer to a form that the fixture owns. It has to be set before a
        // test presses F3 in a city edit, and TearDown must clear it.
        F_PesquisaGlobal5 = pesquisa.get();
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
    }
    // Takes things down in the reverse order of SetUp: the note list goes before the lookup form,
    // and both go before the base session. Both globals are null by the end, so no later test
    // finds a pointer to a destroyed form.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // Reads from the query of the list form, which is the record the detail screen edits. Tests
    // also use it to write a value directly, without passing through a control and its exit.
    data::Field* Campo(const char* nome) { return registro->Q_Nota_Entrada.FieldByName(QLatin1String(nome)); }
    // A new note of that category; the steps then run on the screen, which is left without saving.
    void Novo(int categoria, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passos) {
        // The handler is registered before the click because the click opens the modal screen and
        // the steps run inside it. It captures the arguments by reference, so it has to run before
        // Novo returns.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            // Typing the category and then leaving the edit runs the category's exit, so the steps
            // start with its effects in place. With category 28340, for example, the note already
            // has model 55.
            Digita(*d.DBEdit28, QString::number(categoria));
            UserFocus(*d.DBEdit4);
            passos(d);
            // Drops the unsaved note so that the shared query is back in browse state. Tests that
            // call Novo in a loop need this to start each case from a fresh insert.
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*registro->B_Novo);
    }
    // Types a value and runs the exit of the edit by moving focus to DBEdit4, so DBEdit4 itself
    // cannot be the control under test. An exit that refuses the value may take the focus back, as
    // the unknown model does.
    void Sai(ui::Control& c, const QString& texto, TF_Nota_Entrada_Detalhe_Novo& d) {
        Digita(c, texto);
        UserFocus(*d.DBEdit4);
    }
    // Does nothing unless CORVANA_TEST_OUTPUT names a folder, which is created when needed. The
    // layout check sits behind the same condition, so a run without the variable checks neither
    // the picture nor the layout.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // Declared before registro, so the language destroys it after registro, the same order that
    // TearDown uses.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// Model 55 has the format 000, so 1 becomes 001 and 12 becomes 012. Model 57 has no format and
// leaves 1 as it is.
TEST_F(TransporteEntrada, TheSeriesTakesTheModelsFormat) {
    const struct {
        const char* modelo;
        const char* digitada;
        const char* gravada;
    } casos[] = {{"55", "1", "001"}, {"55", "12", "012"}, {"57", "1", "1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + "/" + c.digitada);
        Novo(28340, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The model goes in first because the series exit formats with the model the note has
            // at that moment.
            Sai(*d.DBEdtModeloDocumento, QString::fromLatin1(c.modelo), d);
            Sai(*d.DBEdit3, QString::fromLatin1(c.digitada), d);
            EXPECT_EQ(Campo("SERIE")->AsString(), QString::fromLatin1(c.gravada));
            // The edit must show the formatted value too, not just the field behind it.
            EXPECT_EQ(d.DBEdit3->Text(), QString::fromLatin1(c.gravada));
        });
    }
    // A series that is no number fails in the database and stays as typed.
    Novo(28340, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("55"), d);
        // Clears the messages raised so far, so that the last one can only come from the series
        // exit.
        dialogs.ClearCalls();
        Sai(*d.DBEdit3, QStringLiteral("A"), d);
        EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("A"));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->kind, ui::DialogKind::MessageBox);
        // ORA-01722 is Oracle's invalid number error: the letter A cannot be converted for the 000
        // format. The error reaches the user as a message box and the field keeps the A.
        EXPECT_TRUE(dialogs.LastMessage()->text.contains(QStringLiteral("ORA-01722")));
    });
}

// Walks one note through models 55, 57, 55, 01 and 99. The order matters, since what an exit
// clears depends on the model that the note is leaving.
TEST_F(TransporteEntrada, TheModelExitShowsHidesAndClearsTheTabs) {
    Novo(28340, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(Campo("CODIGO_MODELO_DOCUMENTO")->AsString(), QStringLiteral("55"));
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        // A transport document shows the Transporte tab.
        d.ErroChaveAcessoSefaz = QStringLiteral("CANCELADA");
        // The value planted in ErroChaveAcessoSefaz makes its reset visible: the model exit has to
        // put it back to N.
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("57"), d);
        EXPECT_EQ(Campo("DESCRICAO_MODELO_DOCUMENTO")->AsString(), QStringLiteral("Conhecimento de Transporte Eletrônico"));
        EXPECT_EQ(Campo("ID_MODELO_DOCUMENTO_EFD")->AsInteger(), 28341);
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(d.pnlPageControl2->Visible());
        EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("N"));
        // The category fixes nothing: the controls are open.
        EXPECT_TRUE(d.PnlTransporte->Enabled());
        EXPECT_TRUE(d.b_transportadora->Enabled());
        // Gives the freight type and, through the modality exit below, the code and description a
        // value, so that the later checks for null prove a clearing and not fields that were empty
        // all along.
        Campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
        Sai(*d.DBEdit17, QStringLiteral("1"), d);
        EXPECT_EQ(Campo("DESCRICAO_MODALIDADE_TRANSP")->AsString(), QStringLiteral("RODOVIARIO"));
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_transporte.png"));
        // Back to the NF-e: the tab goes and the freight data with it.
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("55"), d);
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        EXPECT_FALSE(d.pnlPageControl2->Visible());
        EXPECT_TRUE(Campo("TIPO_FRETE")->IsNull());
        EXPECT_TRUE(Campo("CODIGO_MODALIDADE_TRANSPORTE")->IsNull());
        EXPECT_TRUE(Campo("DESCRICAO_MODALIDADE_TRANSP")->IsNull());
        // Between two models outside the transport ones nothing is cleared.
        Campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
        // Moves from 55 to 01, neither of which shows the tab. The C survives, so the clearing
        // belongs to leaving a transport model and not to choosing some other one.
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("01"), d);
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(Campo("TIPO_FRETE")->AsString(), QStringLiteral("C"));
        // An unknown model is refused.
        dialogs.ClearCalls();
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("99"), d);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Modelo do Documento inválido ou não cadastrado!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // The id of the previous model must not stay behind the refused code, or the note would
        // point to a model that the edit does not show.
        EXPECT_TRUE(Campo("ID_MODELO_DOCUMENTO_EFD")->IsNull());
        EXPECT_TRUE(Campo("DESCRICAO_MODELO_DOCUMENTO")->AsString().isEmpty());
        // Sai had moved the focus to DBEdit4, so finding it here shows that the exit brought the
        // user back to the refused edit.
        EXPECT_TRUE(d.DBEdtModeloDocumento->Focused());
    });
}

// The 2 and 3 expected here come from the PARAMETRO_MATERIAIS row of company 1. They are defaults:
// they fill the note on the first exit with model 66 but do not replace a choice.
TEST_F(TransporteEntrada, AnEnergyBillTakesTheCompanysConnectionAndVoltage) {
    Novo(28340, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.tbsEnergia->TabVisible());
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("66"), d);
        EXPECT_TRUE(d.tbsEnergia->TabVisible());
        EXPECT_TRUE(d.pnlPageControl2->Visible());
        EXPECT_EQ(Campo("CODIGO_TIPO_LIGACAO")->AsInteger(), 2);
        EXPECT_EQ(Campo("CODIGO_GRUPO_TENSAO")->AsInteger(), 3);
        EXPECT_EQ(d.cmbTipoLigacao->Text(), QStringLiteral("Bifásico"));
        // The energy page has to be the active one for the picture to show it.
        d.PageControl2->SetActivePage(d.tbsEnergia);
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_energia.png"));
        // A value the user chose stays.
        d.cmbTipoLigacao->SelectIndex(0);
        EXPECT_EQ(Campo("CODIGO_TIPO_LIGACAO")->AsInteger(), 1);
        // Enters the same model again. The connection stays at the chosen 1 instead of going back
        // to 2, and the voltage group keeps the 3 it already had.
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("66"), d);
        EXPECT_EQ(Campo("CODIGO_TIPO_LIGACAO")->AsInteger(), 1);
        EXPECT_EQ(Campo("CODIGO_GRUPO_TENSAO")->AsInteger(), 3);
        // Any other model sets both to 0.
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("55"), d);
        EXPECT_FALSE(d.tbsEnergia->TabVisible());
        // The fields are set to the number 0, not to null, unlike the freight fields that are
        // cleared with the Transporte tab.
        EXPECT_EQ(Campo("CODIGO_TIPO_LIGACAO")->AsInteger(), 0);
        EXPECT_EQ(Campo("CODIGO_GRUPO_TENSAO")->AsInteger(), 0);
    });
}

// Category 28341 brings model 57, freight type F and modality id 28341. The supplier is then
// looked up as a carrier through the entity that both rows share.
TEST_F(TransporteEntrada, AFreightCategoryFixesItsModalitiesAndTheSupplierThatIsACarrierIsProposed) {
    Novo(28341, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(Campo("CODIGO_MODELO_DOCUMENTO")->AsString(), QStringLiteral("57"));
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        // The category's freight and transport modality (its id turned into the modality's code).
        EXPECT_EQ(Campo("TIPO_FRETE")->AsString(), QStringLiteral("F"));
        // An open note has its transport controls unlocked once the modality is copied.
        EXPECT_TRUE(d.Pn_ModalidadeFrete->Enabled());
        EXPECT_EQ(d.DBLookupComboBox2->Color(), ui::clWindow);
        // The category stores the id 28341 while the note also needs the code the user sees, so
        // the id is resolved to code 2, AEREO. That modality has UTILIZA_PLACA 0, which hides the
        // plate edit below.
        EXPECT_EQ(Campo("CODIGO_MODALIDADE_TRANSPORTE")->AsString(), QStringLiteral("2"));
        EXPECT_EQ(Campo("ID_MODALIDADE_TRANSPORTE")->AsInteger(), 28341);
        EXPECT_EQ(Campo("DESCRICAO_MODALIDADE_TRANSP")->AsString(), QStringLiteral("AEREO"));
        EXPECT_EQ(Campo("UTILIZA_PLACA")->AsInteger(), 0);
        EXPECT_FALSE(d.DBEdit14->Visible());
        EXPECT_TRUE(d.PnlTransporte->Enabled());
        // The supplier registered as a carrier becomes the note's carrier, with its plate.
        Sai(*d.DBEdit1, QStringLiteral("28341"), d);
        EXPECT_EQ(Campo("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 28340);
        EXPECT_EQ(Campo("RAZAO_SOCIAL")->AsString(), QStringLiteral("TRANSPORTES PANTANAL LTDA"));
        EXPECT_EQ(Campo("PLACA_VEICULO")->AsString(), QStringLiteral("HQW1B23"));
        EXPECT_EQ(Campo("UF_PLACA")->AsString(), QStringLiteral("MS"));
        // A supplier that is no carrier leaves the note without one.
        Sai(*d.DBEdit1, QStringLiteral("28340"), d);
        EXPECT_TRUE(Campo("SEQUENCIAL_TRANSPORTADORA")->IsNull());
        EXPECT_TRUE(Campo("RAZAO_SOCIAL")->IsNull());
    });
}

TEST_F(TransporteEntrada, TheTransportModelsAndAReversalCategoryKeepTheTransporteTab) {
    // These rows serve this test alone. The reversal category has model 55 as its own, so typing
    // 01 in its case is a real change of model.
    for (const char* s : {
             "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, DESCRICAO) "
             "VALUES (28800, '63', 1, 'Bilhete de Passagem Eletrônico')",
             "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, DESCRICAO) "
             "VALUES (28801, '67', 1, 'Conhecimento de Transporte Eletrônico OS')",
             "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
             "ID_MODELO_DOCUMENTO_EFD, OBRIGATORIO_ORDEM_COMPRA, NFE_ESTORNO) VALUES (28800, 'ESTORNO', 1, 28340, 0, 1)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // Models 63 and 67 show the tab under an ordinary category. Model 01 appears twice, so that
    // the category is the one difference between the hidden and the shown tab.
    const struct {
        int categoria;
        const char* modelo;
        bool transporte;
    } casos[] = {
        {28340, "63", true},
        {28340, "67", true},
        {28340, "01", false},
        // A reversal keeps the tab whatever the model.
        {28800, "01", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.categoria) + " " + c.modelo);
        Novo(c.categoria, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Sai(*d.DBEdtModeloDocumento, QString::fromLatin1(c.modelo), d);
            EXPECT_EQ(d.tbsTransporte->TabVisible(), c.transporte);
            // In these cases the panel around the tabs follows the Transporte tab, since none of
            // the models brings up the energy tab.
            EXPECT_EQ(d.pnlPageControl2->Visible(), c.transporte);
        });
    }
}

// The stored note has supplier 28340, which is no carrier, and carrier 28800. Changing the
// supplier to 28341 proposes carrier 28340, which conflicts with the one on the note and leads to
// the question.
TEST_F(TransporteEntrada, AnEditedNoteAsksBeforeTheSuppliersCarrierReplacesItsOwn) {
    for (const char* s : {
             "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28800, "
             "'TRANSPORTES SERRA LTDA', 1, '77888999000166')",
             "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
             "PLACA_VEICULO, UF_PLACA) VALUES (28800, 28800, 'TRANSPORTES SERRA LTDA', 'SRR8D90', 'MT')",
             // A freight bill of a supplier that is no carrier, carried by the one above.
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
             "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD, "
             "SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, UF_PLACA, TIPO_FRETE) VALUES (28800, 1, 28800, '1', 'CTE', "
             "DATE '2024-03-05', DATE '2024-03-05', 28340, 'A', 'M', 1, 28341, 100, 0, 28341, 28800, 'SRR8D90', "
             "'MT', 'F')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // Answering No keeps carrier 28800 with its plate SRR8D90. Yes replaces number, name and plate
    // together with those of carrier 28340.
    const struct {
        int resposta;
        int transportadora;
        const char* razao;
        const char* placa;
    } casos[] = {
        {ui::mrNo, 28800, "TRANSPORTES SERRA LTDA", "SRR8D90"},
        {ui::mrYes, 28340, "TRANSPORTES PANTANAL LTDA", "HQW1B23"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        data::Query& q = registro->Q_Nota_Entrada;
        // The query is closed and opened again so that it takes the new parameter value and reads
        // the note inserted above.
        q.Close();
        q.ParamByName(QStringLiteral("ABERTA"))->SetAsString(QStringLiteral("S"));
        q.Open();
        // The edit works on the current row, so the test stops here if the note is not found.
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28800));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_TRUE(d.tbsTransporte->TabVisible());
            EXPECT_EQ(Campo("RAZAO_SOCIAL")->AsString(), QStringLiteral("TRANSPORTES SERRA LTDA"));
            dialogs.ClearCalls();
            // The answer is set up before the supplier is typed because the question appears
            // during that exit.
            dialogs.Answer(c.resposta);
            // The supplier registered as a carrier is proposed; the note names another one.
            Sai(*d.DBEdit1, QStringLiteral("28341"), d);
            // The supplier changes with either answer; the question concerns the carrier alone.
            EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 28341);
            EXPECT_EQ(dialogs.Texts(),
                      QStringList{QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?")});
            // This handler returns an int, and a fatal ASSERT would need a void function, so the
            // null pointer is guarded with an if. The check on the texts already fails when no
            // question was asked.
            if (const auto* pergunta = dialogs.LastMessage()) { EXPECT_EQ(pergunta->type, ui::mtConfirmation); }
            EXPECT_EQ(Campo("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), c.transportadora);
            EXPECT_EQ(Campo("RAZAO_SOCIAL")->AsString(), QString::fromLatin1(c.razao));
            EXPECT_EQ(Campo("PLACA_VEICULO")->AsString(), QString::fromLatin1(c.placa));
            // Undoes the change of supplier, so that the second answer starts from the same stored
            // note.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
}

TEST_F(TransporteEntrada, TheCarrierModalityAndCityExits) {
    Novo(28340, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Model 57 makes the Transporte tab visible, which holds the edits this test uses.
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("57"), d);
        const struct {
            const char* nome;
            ui::DBEdit* edit;
            const char* valor;
            const char* mensagem;
            ui::TMsgDlgType tipo;
        } recusas[] = {
            {"unknown carrier", d.DBEdit13, "99999", "Tranportadora não encontrada ou não cadastrada!", ui::mtWarning},
            {"inactive carrier", d.DBEdit13, "28341",
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
             ui::mtError},
            {"unknown modality", d.DBEdit17, "9", "Modalidade de Transporte não encontrada!", ui::mtWarning},
        };
        // Each refused value is checked for both its text and its dialog type: the inactive
        // carrier is an error, the two unknown codes are warnings.
        for (const auto& r : recusas) {
            SCOPED_TRACE(r.nome);
            dialogs.ClearCalls();
            Sai(*r.edit, QString::fromLatin1(r.valor), d);
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(r.mensagem));
            EXPECT_EQ(dialogs.LastMessage()->type, r.tipo);
            // Empties the edit and leaves it, so that the next case starts from a blank one. The
            // plate is not cleared by this, as the check after the loop shows.
            Digita(*r.edit, QString());
            UserFocus(*d.DBEdit4);
        }
        // The inactive carrier's plate was already copied.
        EXPECT_EQ(Campo("PLACA_VEICULO")->AsString(), QStringLiteral("NRT4C56"));
        // A carrier replaces a typed plate.
        Campo("PLACA_VEICULO")->SetAsString(QStringLiteral("AAA1111"));
        // Carrier 28340 brings its own plate HQW1B23 in place of the AAA1111 set just before.
        Sai(*d.DBEdit13, QStringLiteral("28340"), d);
        EXPECT_EQ(Campo("PLACA_VEICULO")->AsString(), QStringLiteral("HQW1B23"));
        EXPECT_EQ(Campo("RAZAO_SOCIAL")->AsString(), QStringLiteral("TRANSPORTES PANTANAL LTDA"));
        // The modality decides the plate controls; an empty one clears it.
        Sai(*d.DBEdit17, QStringLiteral("2"), d);
        EXPECT_EQ(Campo("ID_MODALIDADE_TRANSPORTE")->AsInteger(), 28341);
        EXPECT_FALSE(d.DBEdit14->Visible());
        EXPECT_FALSE(d.Label18->Visible());
        Sai(*d.DBEdit17, QStringLiteral("1"), d);
        EXPECT_TRUE(d.DBEdit14->Visible());
        EXPECT_TRUE(d.DBEdit15->Visible());
        Sai(*d.DBEdit17, QString(), d);
        EXPECT_TRUE(Campo("ID_MODALIDADE_TRANSPORTE")->IsNull());
        EXPECT_TRUE(Campo("DESCRICAO_MODALIDADE_TRANSP")->AsString().isEmpty());
        EXPECT_EQ(Campo("UTILIZA_PLACA")->AsInteger(), 0);
        // The plate edit stays visible although UTILIZA_PLACA is 0 here, as it was for code 2.
        // Having no modality is thus a different case from having one without a plate.
        EXPECT_TRUE(d.DBEdit14->Visible());
        // Cities: the name, or nothing without a message.
        dialogs.ClearCalls();
        Sai(*d.DBEdit19, QStringLiteral("28340"), d);
        Sai(*d.DBEdit22, QStringLiteral("28341"), d);
        EXPECT_EQ(Campo("CID_ORIG_DESC")->AsString(), QStringLiteral("CAMPO GRANDE"));
        EXPECT_EQ(Campo("CID_DEST_DESC")->AsString(), QStringLiteral("DOURADOS"));
        Sai(*d.DBEdit22, QStringLiteral("99999"), d);
        EXPECT_TRUE(Campo("CID_DEST_DESC")->IsNull());
        // Covers the two known cities and the unknown one, as the messages were cleared before the
        // first of them.
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // F3 opens the city lookup; its choice runs the exit.
        QStringList cidades;
        // The loop collects name and state from columns 1 and 2 and leaves the cursor at the end,
        // so the wanted city is located afterwards by its id in column 0. The click on B_OK makes
        // the choice.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                cidades << p.Query->Fields(1)->AsString() + "|" + p.Query->Fields(2)->AsString();
            p.Query->Locate(p.Query->Fields(0)->FieldName(), 28341);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        UserFocus(*d.DBEdit19);
        PressKey(*d.DBEdit19, Qt::Key_F3);
        EXPECT_EQ(cidades, (QStringList{QStringLiteral("CAMPO GRANDE|MS"), QStringLiteral("DOURADOS|MS")}));
        // The origin held 28340 before the lookup, so both the new id and the new name come from
        // the choice made there.
        EXPECT_EQ(Campo("ORIGEM_FRETE")->AsInteger(), 28341);
        EXPECT_EQ(Campo("CID_ORIG_DESC")->AsString(), QStringLiteral("DOURADOS"));
        // F3 in the carrier and modality edits opens the old lookup; the choice runs the exit.
        auto antiga = std::make_unique<TF_PesquisaGlobal>(nullptr);
        // The form lives only inside this lambda, so the global is set to null again at its end,
        // before the form is destroyed.
        F_PesquisaGlobal = antiga.get();
        // Builds a handler that picks the row whose given column holds the value. Column and value
        // are copied because they are gone once this call returns, while the form outlives the
        // handler's use. A row that is not found cancels the lookup.
        auto escolhe = [&](int coluna, const QString& valor) {
            return [&antiga, coluna, valor](ui::Form& f) {
                if (!antiga->Query->Locate(antiga->Query->Fields(coluna)->FieldName(), valor)) return int(ui::mrCancel);
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            };
        };
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), escolhe(1, QStringLiteral("28340")));
        UserFocus(*d.DBEdit13);
        PressKey(*d.DBEdit13, Qt::Key_F3);
        EXPECT_EQ(Campo("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 28340);
        EXPECT_EQ(Campo("RAZAO_SOCIAL")->AsString(), QStringLiteral("TRANSPORTES PANTANAL LTDA"));
        // The modality is searched by its code in column 0, the carrier above by column 1. The
        // modality had been emptied earlier, so the description AEREO can only come from this
        // choice.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), escolhe(0, QStringLiteral("2")));
        UserFocus(*d.DBEdit17);
        PressKey(*d.DBEdit17, Qt::Key_F3);
        EXPECT_EQ(Campo("DESCRICAO_MODALIDADE_TRANSP")->AsString(), QStringLiteral("AEREO"));
        F_PesquisaGlobal = nullptr;
    });
}

// Sets the situation on the record and calls ConfiguraAbaTransporte directly. F comes first and A
// second, which also proves that the call unlocks controls it had locked before.
TEST_F(TransporteEntrada, AClosedNoteKeepsItsTransportControlsLocked) {
    Novo(28340, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Sai(*d.DBEdtModeloDocumento, QStringLiteral("57"), d);
        const struct {
            const char* situacao;
            bool aberta;
        } casos[] = {{"F", false}, {"A", true}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.situacao);
            Campo("SITUACAO")->SetAsString(QString::fromLatin1(c.situacao));
            d.ConfiguraAbaTransporte();
            EXPECT_EQ(d.PnlTransporte->Enabled(), c.aberta);
            EXPECT_EQ(d.b_transportadora->Enabled(), c.aberta);
            // The colour changes with the lock: window colour for an open note, menu colour for a
            // closed one.
            EXPECT_EQ(d.DBEdit13->Color(), c.aberta ? ui::clWindow : ui::clMenu);
        }
    });
}

// With no version or with 3.10 the list has 6 rows; with 4.00 it has all ten that the fixture
// provides.
TEST_F(TransporteEntrada, TheFreightListFollowsTheCompanysNFeVersion) {
    const struct {
        const char* versao;
        int linhas;
    } casos[] = {{nullptr, 6}, {"3.10", 6}, {"4.00", 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao ? c.versao : "none");
        Sql(c.versao ? QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET VERSAO_XML_NFE = '%1'").arg(QLatin1String(c.versao))
                     : QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET VERSAO_XML_NFE = NULL"));
        // The version is committed before the note is opened, because the screen builds its
        // freight list from it.
        conexao->commit();
        Novo(28341, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_ModalidadeFrete.Active());
            EXPECT_EQ(d.Q_ModalidadeFrete.RecordCount(), c.linhas);
            d.Q_ModalidadeFrete.First();
            // The first row is C whatever the version. The list gives letter codes like those in
            // TIPO_FRETE, not the numbers stored in the table.
            EXPECT_EQ(d.Q_ModalidadeFrete.FieldByName(QStringLiteral("CODIGO"))->AsString(), QStringLiteral("C"));
            d.Q_ModalidadeFrete.Close();
        });
    }
}

}  // namespace
