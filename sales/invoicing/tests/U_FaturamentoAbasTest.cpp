// The " MDFe " and " Consulta " tabs: which lists the manifest search shows, creating a manifest and its
// refusals, handing manifests to the document manager, and exporting the ticked notes' XML or DANFE
// into a folder (each grid row's own note; a key that is not 44 digits names no file).

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/ui/Testing.h"

namespace {

// Fixture for both tabs. host holds the component's nfeConfig.ini and saida receives the exported
// files. erros collects the text of exceptions that reach the application's handler, so a test can
// compare it or require it to be empty.
class Abas : public FaturamentoTeste {
  protected:
    // The base runs first. The directories are checked before the variable is pointed at host, and
    // the ini is written after that. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        FaturamentoTeste::SetUp();
        ASSERT_TRUE(host.isValid() && saida.isValid());
        // Kept for TearDown. qgetenv gives an empty array both for an unset variable and for an
        // empty one, so in either case TearDown unsets the variable.
        anterior = qgetenv("CORVANA_HOST_DIR");
        qputenv("CORVANA_HOST_DIR", host.path().toUtf8());
        ConfiguraComponente("[NFE]\r\nAmbiente=2\r\n");
        // An exception raised by a click handler ends up here as text instead of in a dialog,
        // which is why the failing exports compare erros and expect no dialog texts.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        // The handler captures this fixture, so it is dropped before the fixture is destroyed.
        ui::Application::Instance().OnException = nullptr;
        if (anterior.isEmpty())
            qunsetenv("CORVANA_HOST_DIR");
        else
            qputenv("CORVANA_HOST_DIR", anterior);
        FaturamentoTeste::TearDown();
    }
    // Replaces the whole file, so a second call leaves nothing of the first. The bytes are flushed
    // when f closes at the end of the function. The ASSERT inside needs the void return type.
    void ConfiguraComponente(const QByteArray& ini) {
        QFile f(QDir(host.path()).filePath("nfeConfig.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
    }
    // An invoiced list of the carrier with one order and its note in a note situation.
    void Invoiced(int romaneio, const QString& situacaoNota, bool transportadora = true) {
        // Without a carrier the last two arguments are empty strings, so the list is created with
        // no carrier column at all.
        Romaneio(romaneio, 1, "02/03/2026 08:00", "ABC1D23", "L1", 0,
                 transportadora ? QStringLiteral("SEQUENCIAL_TRANSPORTADORA") : QString(),
                 transportadora ? QStringLiteral("1") : QString());
        // Order and note numbers derive from the list: 5001 gets order 7001 and note 1. Lists in
        // one test therefore never share an order or note, and a test's SQL can name 7002 or 7003
        // directly.
        Pedido(romaneio + 2000, romaneio, "F");
        Nota(romaneio - 5000, romaneio + 2000, situacaoNota);
    }
    // Reads the field from the records that pass the grid's filter, in the filter's order. The
    // position i has to go through FilteredRecordIndex because Values takes the index of the
    // unfiltered record. The order counts in the comparisons, since QList equality is positional.
    QList<int> Lista(ui::GridTableView& v, const char* campo) {
        QList<int> r;
        const int col = v.GetColumnByFieldName(campo)->Index();
        for (int i = 0; i < v.DataController.FilteredRecordCount(); ++i)
            r << v.DataController.Values(v.DataController.FilteredRecordIndex(i), col).toInt();
        return r;
    }
    // Finds the row by its position among the view's records, which is what ClickCell and
    // CellCanvas take, not by the data controller's index that Lista uses. The result is -1 if no
    // row holds the value, so the row must be listed before it is clicked.
    int Linha(ui::GridTableView& v, const char* campo, int valor) {
        const int col = v.GetColumnByFieldName(campo)->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == valor) return i;
        return -1;
    }
    ui::GridTableView& MDFe() { return *tela->grdMDFeDBTableView1; }
    ui::GridTableView& Consulta() { return *tela->gridConsultaDBTableView1; }
    // A click on column 0 toggles the row's tick, so a second call for the same list would take
    // the tick off again.
    void MarcaMDFe(int romaneio) { MDFe().Core()->ClickCell(Linha(MDFe(), "SEQUENCIAL_ROMANEIO", romaneio), 0); }
    void MarcaNota(int id) { Consulta().Core()->ClickCell(Linha(Consulta(), "ID_NOTA_FISCAL", id), 0); }
    // Runs the search itself, so a test inserts its rows before calling this. Dialogs shown while
    // opening and searching are dropped, and later checks see just what the test's own clicks
    // produced.
    void AbaMDFe() {
        Abre();
        tela->pgcPrincipal->SetActivePage(tela->tbsMDFe);
        ui::testing::UserClick(*tela->B_Localiza);
        dialogs.ClearCalls();
    }
    // An authorised electronic note of list 5001 with its key and XML.
    void NotaEletronica(int id, int numero, const QString& serie, const QString& chave, const QString& xml,
                        const QString& situacao = "I") {
        // The key and XML go in through one two-argument arg, a single pass, so a percent sign
        // followed by a digit inside the XML is not taken for a placeholder. They are placed
        // between SQL quotes as they are, so neither may contain an apostrophe.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO, "
                           "FORMA_EMISSAO, ARQUIVO_NFE) VALUES (%1, 1, '%2', 'A', 1, '%3')")
                .arg(id)
                .arg(chave, xml));
        // The id serves as both the outgoing note's key and its link to the fiscal document. The
        // order is fixed at 7001, which the tests create first. The situacao argument goes just
        // into this row; the fiscal document above is inserted as 'A' whatever is passed.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA) VALUES "
                           "(%1, 1, %2, '%3', %1, 7001, 'A', '%4', TO_DATE('02/03/2026', 'DD/MM/YYYY'), "
                           "TO_DATE('02/03/2026', 'DD/MM/YYYY'))")
                .arg(id)
                .arg(numero)
                .arg(serie, situacao));
    }
    // Counterpart of AbaMDFe for the consultation tab, with the same rule: insert the notes first,
    // because the search runs here.
    void AbaConsulta() {
        Abre();
        tela->pgcPrincipal->SetActivePage(tela->tbsConsulta);
        ui::testing::UserClick(*tela->B_Localiza);
        dialogs.ClearCalls();
    }
    // Sorted by name, so the expected lists do not depend on the order in which the files were
    // written. kChave1 sorts before kChave2.
    QStringList Arquivos() { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }
    // A file that cannot be opened reads as empty, so comparing it with the expected content fails
    // rather than crashing.
    QByteArray Conteudo(const QString& nome) {
        QFile f(QDir(saida.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Both directories are deleted with their contents when the fixture is destroyed, so each test
    // starts with an empty export folder.
    QTemporaryDir host, saida;
    QByteArray anterior;
    QStringList erros;
};

// The two keys carry the same note number and differ in the series, 001 against 002, and in their
// last digits. An export that identified notes by number alone would mix them up.
const QString kChave1 = QStringLiteral("50260311222333000181550010000000011000000010");
const QString kChave2 = QStringLiteral("50260311222333000181550020000000011000000027");

// The authorised note as the component back end keeps it: the note with its authorisation protocol.
QString Autorizada(const QString& chave) {
    // The note number is the nine digits from offset 25 of the key. For kChave1 that is
    // "000000001", which toInt turns into 1, so the XML agrees with the key it is stored under.
    return "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><mod>55</mod><nNF>" +
           QString::number(chave.mid(25, 9).toInt()) + "</nNF></ide></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" +
           chave + "</chNFe><nProt>150260000000001</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// ---- MDF-e tab -------------------------------------------------------------------------------------------

TEST_F(Abas, TheManifestSearchListsCarriedListsWhoseNotesAreAllAuthorisedBySituation) {
    Invoiced(5001, "I");
    Invoiced(5002, "I", false);  // no carrier
    Invoiced(5003, "G");         // a note still to be authorised
    Invoiced(5004, "I");
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE) "
        "VALUES (1, 1, 5004, 10, 'A')");
    // With the boxes as they open, one list qualifies. 5002 has no carrier, 5003 has a note in
    // 'G', and 5004 already has a manifest.
    AbaMDFe();
    EXPECT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), QList<int>{5001});
    // A click on a box refreshes the grid without the search button. This one adds lists whose
    // manifest is issued, so 5004 joins 5001.
    ui::testing::UserClick(*tela->cbMDFeEmitidos);
    EXPECT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), (QList<int>{5001, 5004}));
    EXPECT_EQ(tela->Q_MDFe->Lookup("SEQUENCIAL_ROMANEIO", 5004, "SITUACAO_DESCRICAO").toString(), "Emitido");
    EXPECT_EQ(tela->Q_MDFe->Lookup("SEQUENCIAL_ROMANEIO", 5004, "ESPECIE").toString(), "MDF");
    // Takes the tick off the box for lists without a manifest, which was on from the start. 5001
    // leaves and 5004 stays.
    ui::testing::UserClick(*tela->cbSemMDFe);
    EXPECT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), QList<int>{5004});
}

// Seven lists in one search, each pair or single a separate rule. 5001, 5004 and 5005 must be
// missing, and the other four must appear in ascending order.
TEST_F(Abas, TheManifestSearchCountsTheNotesOfAListAndItsChildListsAsTheInvoicingTabDoes) {
    Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
        "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (2, 'REMESSA SEM VALOR FISCAL', 1, 1)");
    // Master 5001 authorised, its child 5005 still to be authorised: neither is ready.
    Invoiced(5001, "I");
    Invoiced(5005, "G");
    // Linking the child is what disqualifies 5001: its own note is in 'I', yet the child's note in
    // 'G' counts against it too.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 5001 WHERE SEQUENCIAL_ROMANEIO = 5005");
    // A document without fiscal validity counts as printed once generated.
    Invoiced(5002, "G");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 7002");
    // A redelivery counts its invoiced deliveries, whatever its old note says.
    Invoiced(5003, "G");
    // The note of 5003 stays in 'G', so the list can only qualify through the delivery row in
    // situation 'F' inserted next.
    Sql("UPDATE VELDA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 7003");
    Sql("INSERT INTO VELDA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO) "
        "VALUES (5003, 7003, 'F')");
    // Only a stand-alone note: nothing invoiced to carry.
    Romaneio(5004, 1, "02/03/2026 08:00", "ABC1D23", "L1", 0, "SEQUENCIAL_TRANSPORTADORA", "1");
    Pedido(7004, 5004, "F");
    // Written by hand because this note needs origin 'M'. Its number 4 is the one Invoiced(5004)
    // would have used, so it cannot clash with the notes of the other lists.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, ORIGEM, "
        "SITUACAO) VALUES (4, 1, 4, 7004, 'M', 'I')");
    // Master 5006 and child 5007, both authorised: both ready.
    Invoiced(5006, "I");
    Invoiced(5007, "I");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 5006 WHERE SEQUENCIAL_ROMANEIO = 5007");
    AbaMDFe();
    // Checked before the list, so that a failing query shows its own message and not just an
    // unexpected set of rows.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), (QList<int>{5002, 5003, 5006, 5007}));
}

// One manifest with as many columns filled as possible, read back field by field. The names and
// descriptions come from linked tables, so each expected value also proves that its link was
// followed.
TEST_F(Abas, AListsManifestRowCarriesItsVehiclesEmitterCategoryClassificationAndProduct) {
    Invoiced(5001, "I");
    Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, INSCRICAO_ESTADUAL, ATIVA, ID_PAIS) "
        "VALUES (200, 'FRIGORIFICO TESTE', 'FRIGOTESTE', '283123456', 1, 1)");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (201, 'LOCADORA DE CARRETAS', 1)");
    // The leading zeros matter: "00123456789" has to come back unchanged, which it would not if
    // the value passed through a number.
    Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET RENAVAM = '00123456789' WHERE CODIGO_EQUIPAMENTO = 1");
    // Only the second vehicle gets an owner here. The first is expected to show an empty owner and
    // still keep its description and plate.
    Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET RENAVAM = '00987654321', ID_ENTIDADE_PROPRIETARIO = 201 "
        "WHERE CODIGO_EQUIPAMENTO = 2");
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, DESCRICAO) "
        "VALUES (9, '02013000', 'CARNES DESOSSADAS')");
    // The emission form 2 should read "Contingência". The third vehicle is left out, so its
    // description must come back empty while the row itself is still found.
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE, SERIE, "
        "FORMA_EMISSAO, ID_ENTIDADE_EMITENTE, EMITENTE_CNPJ, UF_CARREGAMENTO_INICIAL, UF_DESCARREGAMENTO_FINAL, CIOT, "
        "RNTRC, TIPO_TRANSPORTADOR, CEP_INICIAL, CEP_FINAL, TIPO_CARGA, SQ_PRODUTO_PREDOMINANTE, CEAN, VEICULO1_CODIGO, "
        "VEICULO2_CODIGO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_CLASSIFICACAO_FISCAL, TOTAL_QUANTIDADE_NFE, "
        "TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA) VALUES (1, 1, 5001, 10, 'A', '1', 2, 200, "
        "'11222333000181', 'MS', 'SP', '123456789012', '12345678', 'ETC', '79000-000', '01310-100', '05', 2, "
        "'7891234567895', 1, 2, 1, 9, 1, 1500.5, 1000.25)");
    // The manifest is in situation 'A', so the list appears only after the box for issued
    // manifests is ticked on the next line.
    AbaMDFe();
    ui::testing::UserClick(*tela->cbMDFeEmitidos);
    ASSERT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), QList<int>{5001});
    const struct {
        const char* coluna;
        const char* valor;
    } esperados[] = {
        {"MODO", "Contingência"},
        {"SERIE", "1"},
        {"EMITENTE", "FRIGORIFICO TESTE"},
        {"EMITENTE_CNPJ", "11222333000181"},
        {"EMITENTE_INSCRICAO_ESTADUAL", "283123456"},
        {"EMITENTE_NOME_FANTASIA", "FRIGOTESTE"},
        {"EMITENTE_PAIS", "BRASIL"},
        {"UF_CARREGAMENTO_INICIAL", "MS"},
        {"UF_DESCARREGAMENTO_FINAL", "SP"},
        {"CIOT", "123456789012"},
        {"RNTRC", "12345678"},
        {"TIPO_TRANSPORTADOR", "ETC"},
        {"CEP_INICIAL", "79000-000"},
        {"CEP_FINAL", "01310-100"},
        {"TIPO_CARGA", "05"},
        {"PRODUTO_PREDOMINANTE", "PICANHA"},
        {"CODIGO_PRODUTO_PREDOMINANTE", "205"},
        {"CEAN", "7891234567895"},
        {"VEICULO1_DESCRICAO", "TRUCK"},
        {"VEICULO1_PLACA", "ABC1D23"},
        {"VEICULO1_RENAVAM", "00123456789"},
        {"VEICULO1_PROPRIETARIO", ""},
        {"VEICULO2_DESCRICAO", "CARRETA"},
        {"VEICULO2_RENAVAM", "00987654321"},
        {"VEICULO2_PROPRIETARIO", "LOCADORA DE CARRETAS"},
        {"VEICULO3_DESCRICAO", ""},
        {"CATEGORIA_PEDIDO", "VENDA"},
        {"NCM", "02013000"},
        {"CLASSIFICACAO_FISCAL", "CARNES DESOSSADAS"},
        {"TOTAL_QUANTIDADE_NFE", "1"},
        {"TOTAL_VALOR_MERCADORIA_TRANSP", "1500.5"},
        {"TOTAL_PESO_BRUTO_CARGA", "1000.25"},
        {"GERAR_CONHECIMENTO_TRANSPORTE", "1"},
    };
    // Values are compared as text, so 1500.5 must come back without padding zeros. The column name
    // is printed on failure, because the line is the same for each entry.
    for (const auto& e : esperados)
        EXPECT_EQ(tela->Q_MDFe->Lookup("SEQUENCIAL_ROMANEIO", 5001, e.coluna).toString(), QString::fromUtf8(e.valor))
            << e.coluna;
}

TEST_F(Abas, ManifestRowsTakeTheColourOfTheirSituationsBoxAndTheSelectionButtonsKeepTheCurrentRow) {
    const struct {
        int romaneio;
        const char* situacao;  // nullptr: no manifest
        ui::TColor cor;
    } linhas[] = {
        {5001, nullptr, ui::clRed},        {5002, "D", ui::clWindowText}, {5003, "A", ui::clHighlight},
        {5004, "G", ui::clGray},           {5005, "C", ui::RGB(255, 146, 36)}, {5006, "E", ui::clGreen},
    };
    // Numbers the manifests from 1 in the order of the table. 5001 has none, so 5002 gets 1 and
    // 5006 gets 5. The placeholder %1 occurs twice in the statement, so the same value is also the
    // manifest number.
    int id = 0;
    for (const auto& l : linhas) {
        Invoiced(l.romaneio, "I");
        if (l.situacao)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, "
                               "SITUACAO_MDFE) VALUES (%1, 1, %2, %1, '%3')")
                    .arg(++id)
                    .arg(l.romaneio)
                    .arg(QString::fromLatin1(l.situacao)));
    }
    AbaMDFe();
    // The box for lists without a manifest is already ticked, so it is left out: a click would
    // clear it and remove 5001.
    for (ui::CheckBox* c : {tela->cbMDFeAbertos, tela->cbMDFeEmitidos, tela->cbMDFeDenegados, tela->cbMDFeCancelados,
                            tela->cbMDFeEncerrados})
        ui::testing::UserClick(*c);
    ASSERT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), (QList<int>{5001, 5002, 5003, 5004, 5005, 5006}));
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_MDFe.png")));
    // The current row is drawn white on navy; the others in their box's colour.
    tela->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", 5003);
    // RecNo counts from 1 and the controller's records from 0, hence the subtraction. Locate moves
    // the dataset; this call also selects the row in the grid.
    MDFe().Controller.SelectRecord(tela->Q_MDFe->RecNo() - 1);
    for (const auto& l : linhas) {
        // Column 1 is sampled because column 0 is the tick column. The current row's white on navy
        // replaces its situation's colour, so 5003 is checked separately.
        const ui::GridCanvas c = MDFe().CellCanvas(Linha(MDFe(), "SEQUENCIAL_ROMANEIO", l.romaneio), 1);
        if (l.romaneio == 5003) {
            EXPECT_EQ(c.Font.Color, ui::clWhite);
            EXPECT_EQ(c.Brush.Color, ui::RGB(10, 36, 106));
        } else {
            EXPECT_EQ(c.Font.Color, l.cor) << l.romaneio;
        }
    }
    // Collects the ticked lists by looking up each number from 5001 to 5006, so the result is in
    // ascending order whatever the grid shows.
    auto marcados = [this] {
        QList<int> r;
        for (int romaneio = 5001; romaneio <= 5006; ++romaneio)
            if (tela->Q_MDFe->Lookup("SEQUENCIAL_ROMANEIO", romaneio, "SELECAO").toInt() == 1) r << romaneio;
        return r;
    };
    // The three buttons in turn: SpeedButton11 ticks every row, SpeedButton10 clears them, and
    // SpeedButton9 inverts the ticks.
    ui::testing::UserClick(*tela->SpeedButton11);
    EXPECT_EQ(marcados(), (QList<int>{5001, 5002, 5003, 5004, 5005, 5006}));
    EXPECT_EQ(tela->ContaRomaneiosMDFeSelecionados(), 6);
    ui::testing::UserClick(*tela->SpeedButton10);
    EXPECT_TRUE(marcados().isEmpty());
    MarcaMDFe(5001);
    MarcaMDFe(5002);
    // The clicks on 5001 and 5002 need not leave the dataset on 5003, so it is placed there first.
    // Inverting has to visit every row, and the last check proves that it returns to this one.
    tela->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", 5003);
    ui::testing::UserClick(*tela->SpeedButton9);
    EXPECT_EQ(marcados(), (QList<int>{5003, 5004, 5005, 5006}));
    EXPECT_EQ(tela->Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 5003);
}

TEST_F(Abas, ACustomPeriodShowsItsDatesAndAnyOtherPeriodSearchesAtOnce) {
    Invoiced(5001, "I");  // of today, 02/03/2026
    AbaMDFe();
    // Item 6 is the custom period. Choosing it shows the panel with the two dates and puts the
    // focus on the first of them.
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->comboPeriodoMDfe, 6));
    EXPECT_TRUE(tela->pnDataMDFe->Visible());
    EXPECT_EQ(tela->ActiveControl(), tela->DataIniMDFe);
    // No search button is pressed here. The list is dated today in the test's calendar, so the
    // grid going empty for yesterday and filling again for today shows that the choice itself
    // searched.
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->comboPeriodoMDfe, 1));  // "Ontem"
    EXPECT_FALSE(tela->pnDataMDFe->Visible());
    EXPECT_TRUE(Lista(MDFe(), "SEQUENCIAL_ROMANEIO").isEmpty());
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->comboPeriodoMDfe, 0));  // "Hoje"
    EXPECT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), QList<int>{5001});
}

// All three lists belong to company 1. 5001 has no manifest, 5002 has one of company 1, and 5003
// has one of company 2, so only 5002 matches its own company.
TEST_F(Abas, UnderAllCompaniesOnlyListsWhoseManifestIsOfTheirOwnCompanyAreListed) {
    Invoiced(5001, "I");
    Invoiced(5002, "I");
    Invoiced(5003, "I");
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE) "
        "VALUES (1, 1, 5002, 10, 'A')");
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE) "
        "VALUES (2, 2, 5003, 11, 'A')");
    Abre();
    // Key 0 selects all companies. Setting the value does not run the handler of the closing list,
    // so the test calls it on the next line.
    tela->combo_empresas->SetKeyValue(0);
    tela->combo_empresasCloseUp(*tela->combo_empresas);
    // The company change goes back to the invoicing tab.
    tela->pgcPrincipal->SetActivePage(tela->tbsMDFe);
    ui::testing::UserClick(*tela->cbMDFeEmitidos);
    EXPECT_EQ(Lista(MDFe(), "SEQUENCIAL_ROMANEIO"), QList<int>{5002});
}

// One refused search. A null QDate stands for an empty date field, aviso is the exact warning
// expected, and nome labels the case in a failure message.
struct Periodo {
    const char* nome;
    bool manifesto;  // the MDF-e tab, else the consultation tab
    QDate inicial, final;
    const char* aviso;
};

TEST_F(Abas, BothTabsRefuseAnEmptyOrInvertedPeriodAndLeaveTheirGridEmpty) {
    Invoiced(5001, "I");
    const Periodo casos[] = {
        {"manifestos sem data inicial", true, QDate(), QDate(2026, 3, 2), "Data Inicial e Data Final não podem ser nulas !"},
        {"manifestos invertidos", true, QDate(2026, 3, 3), QDate(2026, 3, 2), "Data inicial não pode ser maior que a final !"},
        {"consulta invertida", false, QDate(2026, 3, 3), QDate(2026, 3, 2), "Data inicial não pode ser maior que a final !"},
    };
    Abre();
    for (const Periodo& c : casos) {
        SCOPED_TRACE(c.nome);
        tela->pgcPrincipal->SetActivePage(c.manifesto ? tela->tbsMDFe : tela->tbsConsulta);
        // A first search with the tab as it stands. The refusal further down must then leave the
        // query closed, whatever this search opened.
        ui::testing::UserClick(*tela->B_Localiza);
        if (c.manifesto) {
            // The two date fields of the manifest tab count only under the custom period, so it is
            // chosen before they are filled.
            ASSERT_TRUE(ui::testing::UserSelectItem(*tela->comboPeriodoMDfe, 6));
        }
        ui::DateEdit* inicial = c.manifesto ? tela->DataIniMDFe : tela->dtInicialConsulta;
        ui::DateEdit* final = c.manifesto ? tela->DataFimMDFe : tela->dtFinalConsulta;
        inicial->SetDate(c.inicial);
        final->SetDate(c.final);
        // Drops what the first search said. In the second manifest case the fields still held the
        // dates refused in the case before, so that search could warn as well.
        dialogs.ClearCalls();
        ui::testing::UserClick(*tela->B_Localiza);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(dialogs.Calls().at(0).type, ui::mtWarning);
        EXPECT_FALSE((c.manifesto ? tela->Q_MDFe : tela->Q_ConsultaNFe)->Active());
        // The focus must go to the initial date of the tab in question, also when the fault is
        // that the dates are inverted.
        EXPECT_EQ(tela->ActiveControl(), inicial);
    }
    // Empty consultation dates take the server's day.
    tela->dtInicialConsulta->SetDate(QDate());
    tela->dtFinalConsulta->SetDate(QDate());
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->B_Localiza);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(tela->dtInicialConsulta->Date(), QDate(2026, 3, 2));
    EXPECT_EQ(tela->dtFinalConsulta->Date(), QDate(2026, 3, 2));
    EXPECT_TRUE(tela->Q_ConsultaNFe->Active());
}

// One refused creation: marcados are the lists ticked before the click, and an empty list means
// that nothing is ticked.
struct RecusaMDFe {
    const char* nome;
    QList<int> marcados;
    const char* texto;
};

TEST_F(Abas, CreatingAManifestRefusesNoneTwoOrAListThatHasOne) {
    Invoiced(5001, "I");
    Invoiced(5002, "I");
    Invoiced(5004, "I");
    // A manifest in 'D' is enough to refuse a second one for the same list, even though it has not
    // been issued.
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE) "
        "VALUES (1, 1, 5004, 10, 'D')");
    const RecusaMDFe casos[] = {
        {"nenhum", {}, "Não foi selecionado um Romaneio para gerar o MDFe."},
        {"dois", {5001, 5002}, "É permitido selecionar apenas 1 romaneio para gerar o MDFe."},
        {"com MDFe", {5004}, "Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."},
    };
    AbaMDFe();
    // Without this box 5004 would not be in the grid, and the third case could not tick it.
    ui::testing::UserClick(*tela->cbMDFeAbertos);
    for (const RecusaMDFe& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the ticks of the case before; otherwise the third case would have three lists
        // ticked and get the second case's warning.
        ui::testing::UserClick(*tela->SpeedButton10);
        for (int r : c.marcados) MarcaMDFe(r);
        dialogs.ClearCalls();
        ui::testing::UserClick(*tela->btnGerarMDFe);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(dialogs.Calls().at(0).type, ui::mtWarning);
        // The one manifest is the row inserted above, so a count of 1 shows that the refusal
        // created nothing.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.MDFE").toInt(), 1);
    }
}

TEST_F(Abas, AManifestIsCreatedForTheTickedListOrRefusedWithoutTheCompanysOwnCarrier) {
    Invoiced(5001, "I");
    // With this flag at 0 the manifest is issued in the name of the list's company, so a carrier
    // with the company's own CNPJ must exist. The next line gives carrier 2 a different number, so
    // that none matches.
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 0 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '99999999000199' WHERE SEQUENCIAL_TRANSPORTADORA = 2");
    AbaMDFe();
    MarcaMDFe(5001);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->btnGerarMDFe);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não é possível gerar o MDFe porque a transportadora \"1 - TRANSPORTES RAPIDO\" "
                                           "está configurada para gerar o MDFe em nome da Empresa do Romaneio e não foi "
                                           "encontrada uma transportadora com o mesmo CNPJ cadastrado."});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.MDFE").toInt(), 0);

    // The number now matches the company's, written with its punctuation, which the comparison has
    // to ignore. The list is still ticked from before, so the same click succeeds this time.
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '11.222.333/0001-81' WHERE SEQUENCIAL_TRANSPORTADORA = 2");
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->btnGerarMDFe);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Operação concluída."});
    EXPECT_EQ(dialogs.Calls().at(0).type, ui::mtInformation);
    // Situation and number are joined into one text: "D1" is a manifest in 'D' with number 1, the
    // first in an empty table.
    EXPECT_EQ(Valor("SELECT SITUACAO_MDFE || NUMERO_MDFE FROM VELDA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 5001").toString(),
              "D1");
    // The search ran again: the list has left "Sem MDFe".
    EXPECT_TRUE(Lista(MDFe(), "SEQUENCIAL_ROMANEIO").isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Abas, TheManagerGetsTheTickedManifestsUnderKey16AndAListWithoutOneIsRefused) {
    Invoiced(5001, "I");
    Invoiced(5002, "I");
    Invoiced(5004, "I");
    // The ids 31 and 34 differ from the manifest numbers 10 and 11, so the last check can tell
    // that ids are handed over and not numbers.
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE) "
        "VALUES (31, 1, 5001, 10, 'A')");
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE) "
        "VALUES (34, 1, 5004, 11, 'A')");
    AbaMDFe();
    ui::testing::UserClick(*tela->cbMDFeEmitidos);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_eDocMDFe);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Selecione um romaneio para continuar!"});
    // Ticks all three lists, including 5002, which has no manifest. One such list is enough to
    // refuse the whole selection.
    ui::testing::UserClick(*tela->SpeedButton11);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_eDocMDFe);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Para continuar todos os romaneios selecionados devem estar com situação "
                                           "diferente de \"Sem MDFe\"."});
    ui::testing::UserClick(*tela->SpeedButton9);  // inverted: none of them
    MarcaMDFe(5001);
    MarcaMDFe(5004);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_eDocMDFe);
    // The manager lists only closed manifests, and these are not: it says so and shows nothing.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Nenhum documento eletrônico (Próprio) a ser gerenciado"});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Count, lowest and highest id in one text. "2:31,34" can only come from exactly the two
    // ticked manifests, so it also shows that the refused attempts left no extra row under this
    // key.
    EXPECT_EQ(Valor("SELECT COUNT(*) || ':' || MIN(NUMERO) || ',' || MAX(NUMERO) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 16")
                  .toString(),
              "2:31,34");
}

// ---- Consultation tab --------------------------------------------------------------------------------

TEST_F(Abas, TheXmlOfEachTickedRowsOwnNoteGoesToTheFolderUnderItsKey) {
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7001, 5001, "F");
    // Two notes numbered 1 in different series, and a cancelled one.
    NotaEletronica(11, 1, "1", kChave1, "<NFe serie=\"1\"/>");
    // Same number as the note above but another series and key, so choosing the XML by number
    // would put the wrong content in one of the files.
    NotaEletronica(12, 1, "2", kChave2, "<NFe serie=\"2\"/>");
    NotaEletronica(13, 2, "1", "50260311222333000181550010000000021000000035", "<NFe/>", "C");
    AbaConsulta();
    // The cancelled note is left out until its box is ticked at the end of the test.
    EXPECT_EQ(Lista(Consulta(), "ID_NOTA_FISCAL").size(), 2);
    ui::testing::UserClick(*tela->btnXMLConsulta);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Selecione ao menos uma nota para continuar."});
    // Ticked in the opposite order to the ids, so that each file's content must follow from its
    // own row and not from the order of ticking.
    MarcaNota(12);
    MarcaNota(11);
    dialogs.ClearCalls();
    // Cancelling the folder choice ends the export without a message or a file. The ticks survive
    // it, so the next click exports without selecting again.
    dialogs.CancelFile();
    ui::testing::UserClick(*tela->btnXMLConsulta);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(Arquivos().isEmpty());
    dialogs.AnswerFile(saida.path());
    ui::testing::UserClick(*tela->btnXMLConsulta);
    EXPECT_EQ(dialogs.Texts(), QStringList{"XML(s) exportado(s) com sucesso!"});
    EXPECT_EQ(Arquivos(), (QStringList{kChave1 + ".xml", kChave2 + ".xml"}));
    EXPECT_EQ(Conteudo(kChave1 + ".xml"), "<NFe serie=\"1\"/>");
    EXPECT_EQ(Conteudo(kChave2 + ".xml"), "<NFe serie=\"2\"/>");
    // The cancelled note appears with its own box.
    ui::testing::UserClick(*tela->cbCanceladas);
    EXPECT_EQ(Lista(Consulta(), "ID_NOTA_FISCAL").size(), 3);
}

TEST_F(Abas, ADanfeFailureEndsTheExportWithTheComponentsTextAndKeepsTheFilesWritten) {
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7001, 5001, "F");
    NotaEletronica(11, 2, "1", kChave1, Autorizada(kChave1));
    // The test needs note 11 to be exported before note 12 fails: its file must already be in the
    // folder when the failure ends the loop.
    NotaEletronica(12, 1, "1", kChave2, "");  // no XML: the component refuses it
    AbaConsulta();
    ui::testing::UserClick(*tela->btnSelecionarTodosConsulta);
    dialogs.ClearCalls();
    dialogs.AnswerFile(saida.path());
    ui::testing::UserClick(*tela->cxButton7);
    // The exception leaves the click handler before the success message, so no dialog appears and
    // the text arrives in erros, with a carriage return between the screen's sentence and the
    // component's.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(erros, QStringList{" Falha ao obter a DANFE da NFe!\rXML da NF-e não informado."});
    EXPECT_EQ(Arquivos(), QStringList{kChave1 + ".pdf"});
    // A PDF file begins with this signature, so the file kept is a real document and not an empty
    // one left by the failure.
    EXPECT_TRUE(Conteudo(kChave1 + ".pdf").startsWith("%PDF"));
}

TEST_F(Abas, TheDanfesOfTheTickedNotesGoToTheFolderAndDeniedNotesHaveTheirOwnBox) {
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7001, 5001, "F");
    NotaEletronica(11, 2, "1", kChave1, Autorizada(kChave1));
    NotaEletronica(12, 1, "2", kChave2, Autorizada(kChave2));
    NotaEletronica(13, 3, "1", "50260311222333000181550010000000031000000040", "<NFe/>", "R");
    AbaConsulta();
    EXPECT_EQ(Lista(Consulta(), "ID_NOTA_FISCAL").size(), 2);
    ui::testing::UserClick(*tela->btnSelecionarTodosConsulta);
    // Two notes are listed and both get ticked. The denied note is not in the grid yet, so
    // selecting all does not reach it.
    EXPECT_EQ(tela->ContaNotasSelecionadas(), 2);
    dialogs.ClearCalls();
    dialogs.AnswerFile(saida.path());
    ui::testing::UserClick(*tela->cxButton7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Danfe(s) exportado(s) com sucesso!"});
    EXPECT_EQ(Arquivos(), (QStringList{kChave1 + ".pdf", kChave2 + ".pdf"}));
    // Each file is its note's DANFE: the key in groups of four.
    for (const QString& chave : {kChave1, kChave2}) {
        // The external pdftotext program must be on the path. Its "-" argument sends the text to
        // standard output, and -1 waits for it without a time limit.
        QProcess p;
        p.start("pdftotext", {"-layout", QDir(saida.path()).filePath(chave + ".pdf"), "-"});
        p.waitForFinished(-1);
        QStringList grupos;
        // Eleven groups of four digits: kChave1 begins "5026 0311 2223". The extracted text is
        // simplified first, so the spacing of the page layout does not matter.
        for (int i = 0; i < 44; i += 4) grupos << chave.mid(i, 4);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).simplified().contains(grupos.join(' ')));
    }
    // Both notes were ticked, so inverting leaves none.
    ui::testing::UserClick(*tela->btnInverterSelecaoConsulta);
    EXPECT_EQ(tela->ContaNotasSelecionadas(), 0);
    ui::testing::UserClick(*tela->cbDenegadas);
    EXPECT_EQ(Lista(Consulta(), "ID_NOTA_FISCAL").size(), 3);
    // Unticks the box for authorised notes, which was on from the start. Notes 11 and 12 leave and
    // the denied note 13 remains.
    ui::testing::UserClick(*tela->cbAutorizadas);
    EXPECT_EQ(Lista(Consulta(), "ID_NOTA_FISCAL"), QList<int>{13});
}

TEST_F(Abas, ReturnNotesGoToTheirSupplierWithTheReturnedNotesCategoryAndSituationsReadAsTheirIssuerSays) {
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7001, 5001, "F");
    // The order's category says model 65 and the fiscal document of note 11 will say 55. Note 11
    // must show 55, its document's own model, while note 12, which has none, falls back to 65.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CODIGO_MODELO_DOCUMENTO = '65' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '55')");
    // An invoiced note of the company's own issue, of model 55.
    NotaEletronica(11, 1, "1", kChave1, "<NFe/>");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 1, USUARIO_CRIACAO = 'FATURISTA', "
        "DATA_CRIACAO = TO_DATE('02/03/2026 09:15', 'DD/MM/YYYY HH24:MI') WHERE ID_NOTA_FISCAL = 11");
    // A return to a supplier of an incoming note of category "DEVOLUCAO DE COMPRA", and one without supplier.
    NotaEletronica(12, 2, "1", kChave2, "<NFe/>");
    NotaEletronica(13, 3, "1", "50260311222333000181550010000000031000000040", "<NFe/>");
    // All three notes get client 1001. Note 12 must still show supplier 300 as its addressee, and
    // note 13, a return without a supplier, must fall back to the client.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 1001");
    // The invoiced note's carrier, and its order's condition, species and price index.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 11");
    // The condition's key 3 and its code 30 differ, and the order refers to the key, so a link
    // through the code would find no description.
    Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (3, 30, '30 DIAS')");
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, CODIGO_INDICE) "
        "VALUES (4, 4, 1, 2)");
    // All notes hang on order 7001. Its price table 4 points to index 2, which is how note 11
    // comes to show "DOLAR".
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3, SEQUENCIAL_TABELA_PRECO = 4");
    Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (300, 'FORNECEDOR DE GADO')");
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) "
        "VALUES (7, 'DEVOLUCAO DE COMPRA')");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
        "SEQUENCIAL_CATEGORIA_NOTA_ENT) VALUES (40, 1, 4455, 7)");
    Sql("INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR) "
        "VALUES (1, 12, 300)");
    // Completes the path from note 12 through return 1 to incoming note 40, whose number 4455 and
    // category 7 the row must show instead of the order's category.
    Sql("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 40)");
    Sql("INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 13)");
    // The third document was not issued by the company: its situation is the note's.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET EMITENTE = 1 WHERE ID_NOTA_FISCAL = 13");
    // Note 13 is now cancelled, so its box has to be ticked below for all three rows to be listed.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 13");
    AbaConsulta();
    ui::testing::UserClick(*tela->cbCanceladas);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_EQ(Lista(Consulta(), "ID_NOTA_FISCAL").size(), 3);
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Consulta.png")));
    auto coluna = [this](int id, const char* campo) {
        return tela->Q_ConsultaNFe->Lookup("ID_NOTA_FISCAL", id, campo).toString();
    };
    // The expected text comes from the database function for an outgoing note in 'C', so the test
    // checks which situation is described without fixing its wording.
    const QString comoNota = Valor("SELECT VELDA_NFE.DESCRICAO_SITUACAO('C', 'NS') FROM DUAL").toString();
    const struct {
        int id;
        const char* campo;
        QString valor;
    } esperados[] = {
        {11, "ORIGEM_DOC", "Faturamento"},
        {11, "MODELO_DOCUMENTO", "55"},
        {11, "CATEGORIA", "VENDA"},
        {11, "DESTINATARIO", "1001"},
        {11, "RAZAO_SOCIAL", "MERCADO BOM"},
        {11, "DESC_SITUACAO", "Autorizada"},
        {11, "DESC_FORMA_EMISSAO", "Normal"},
        {11, "CRIACAO", "FATURISTA 02/03/2026 09:15"},
        {11, "TRANSPORTADORA", "TRANSPORTES RAPIDO"},
        {11, "CONDICAO_PAGAMENTO", "30 DIAS"},
        {11, "ESPECIE_COBRANCA", "BOLETO"},
        {11, "INDICE", "DOLAR"},
        {12, "ORIGEM_DOC", "Devolução"},
        {12, "ORIGEM", "D"},
        {12, "MODELO_DOCUMENTO", "65"},
        {12, "DESTINATARIO", "300"},
        {12, "RAZAO_SOCIAL", "FORNECEDOR DE GADO"},
        {12, "CATEGORIA", "DEVOLUCAO DE COMPRA"},
        {12, "NOTA_ENTRADA", "4455"},
        {13, "ORIGEM_DOC", "Devolução"},
        {13, "DESTINATARIO", "1001"},
        {13, "RAZAO_SOCIAL", "MERCADO BOM"},
        {13, "DESC_SITUACAO", comoNota},
        {13, "DESC_FORMA_EMISSAO", ""},
    };
    // Note 13 was stored with emission form 1, as note 11 was, yet it must show an empty form
    // because the company did not issue it.
    for (const auto& e : esperados) EXPECT_EQ(coluna(e.id, e.campo), e.valor) << e.id << " " << e.campo;
}

TEST_F(Abas, AKeyThatIsNotFortyFourDigitsNamesNoFile) {
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7001, 5001, "F");
    NotaEletronica(11, 2, "1", kChave1, "<NFe/>");
    // Used as a file name, this key would lead two levels above the chosen folder. As in the DANFE
    // test, note 11 has to be exported first for its file to remain.
    NotaEletronica(12, 1, "1", "../../outra", "<NFe/>");
    AbaConsulta();
    ui::testing::UserClick(*tela->btnSelecionarTodosConsulta);
    dialogs.ClearCalls();
    dialogs.AnswerFile(saida.path());
    ui::testing::UserClick(*tela->btnXMLConsulta);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // The message names the note by its number, 1, and not by its id, 12. The exception also
    // prevents the success message, so no dialog is expected.
    EXPECT_EQ(erros, QStringList{"Chave de acesso inválida na nota 1!"});
    EXPECT_EQ(Arquivos(), QStringList{kChave1 + ".xml"});
    // Looks at the very path the key would have produced, since listing the export folder could
    // not show a file written outside it.
    EXPECT_FALSE(QFile::exists(QDir(saida.path()).filePath("../../outra.xml")));
}

}  // namespace
