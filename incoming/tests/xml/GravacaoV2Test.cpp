// "&Importar" of the second-generation import screen: its checks shown in boxes (nNF in front), the
// totals compared at cents, the rows it writes, and the completion with the register (the note committed
// before the detail opens, the unit costs through the item editor).

#include "incoming/tests/xml/GravacaoXmlTeste.h"
#include <QTemporaryDir>

#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using gravacao_xml::kHoje;
// What Grava returns when a check fails inside the transaction: the handler's prefix, two carriage
// returns and the text of the silent abort. A check made before the transaction gives plain
// "abort" instead.
const QString kAbortado = QStringLiteral("Importação não realizada!\r\rOperation aborted");

// The cases fill the import screen by hand, run Grava and compare its result, the boxes and the
// written rows. The result tells where a save stopped: "abort" before the transaction, kAbortado
// inside it, another text for an error raised after the commit, and an empty string for success.
// Dialog records and screen rows outlive a save, so cases that save twice clear the boxes and put
// back or replace the rows in between.
class GravacaoV2 : public gravacao_xml::GravacaoXmlTeste<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> {};

// One item of 100 serves the whole case. Fields are spoiled and restored one by one, then the
// titles are tried against its value, so the successful save at the end also proves that the
// refusals left the screen usable.
TEST_F(GravacaoV2, ChecksShowTheirBoxesAndWriteNothing) {
    Item({"10", 100, 2});
    // Before the transaction: the box and a silent stop.
    t->edt_Data->SetText(QString());
    EXPECT_EQ(Grava(), QStringLiteral("abort"));
    // Asserted first, because the next two lines dereference the message.
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral(" - Operação não realizada! Data Entrada deve ser informada"));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral(".:: Informação ::."));
    // Puts the date back; otherwise this check, being the earlier one, would hide those that
    // follow.
    t->edt_Data->SetDate(kHoje);
    dialogs.ClearCalls();

    // Inside it: the box, then the handler's own error.
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* texto;
        // Empty where the caption is not compared; the box is then expected to be of the warning
        // type.
        const char* titulo;
    };
    const Caso casos[] = {
        {"ProdutoPara", QVariant(QString()), " - Existe campo Para do produto que deve ser informado.", "informação"},
        {"IpiPara", QVariant(QString()), " - Existe campo Para do IPI que deve ser informado.", "Informação"},
        {"CfopPara", QStringLiteral("110"), " - O Campo CFOP Para 110 não pode ser menor que 4 dígitos.", ""},
        {"QuantidadeConvertida", QVariant(0.0),
         " - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade esteja "
         "preenchida! Por Favor Verifique os itens!",
         "Informação"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // A save may have moved the cursor, and both the reading below and Poe work on the current
        // row.
        t->RxMemoryData.First();
        // Kept so that the field can be given back its value after the refusal, whatever type it
        // has.
        const QVariant antes = t->RxMemoryData.FieldByName(QString::fromLatin1(c.campo))->Value();
        ui::Control::Guarded([&] { Poe(c.campo, c.valor); });
        // Placed after the change, so a box shown by setting the field itself is not counted among
        // those of the save.
        dialogs.ClearCalls();
        EXPECT_EQ(Grava(), kAbortado);
        // Exactly one box: the first failed check ends the save. The joined texts are printed if
        // there are more.
        ASSERT_EQ(dialogs.Texts().size(), 1) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.texto));
        if (*c.titulo) EXPECT_EQ(dialogs.LastMessage()->caption, QString::fromUtf8(c.titulo));
        else EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
        // Without this the next case would start with two spoiled fields and might stop at the
        // earlier one.
        ui::Control::Guarded([&] { Poe(c.campo, antes); });
    }
    // The material typed again took the warehouse of its rows (none here).
    Poe("CodigoAlmoxarifado", 1.0);

    // Titles at cents: 100.40 on a note of 100.00 is refused, 33.33 + 33.33 + 33.34 passes.
    Titulo(50, 10);
    // 50 + 50.40 makes 100.40. The difference of 0.40 disappears when both sides are rounded to
    // whole units, so only a comparison at cents refuses it.
    Titulo(50.40, 20);
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), kAbortado);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(" - Valor dos Títulos não confere com os itens da nota.")});
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
    // The refused titles have to go, as the three new ones would be added to them.
    t->RxMTitulos.EmptyTable();
    Titulo(33.33, 10);
    Titulo(33.33, 20);
    // The last title takes the odd cent: 33.33 + 33.33 + 33.34 = 100.00. The days also fix the
    // order of the query below.
    Titulo(33.34, 25);
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Documento 4711 - Dados Importados com sucesso.")});
    // Every row a new title, on the local collection company of the company's payables setting.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT VALOR, CODIGO_EMPRESA_LOCAL FROM VELDA_FIN.TITULO_PAGAR ORDER BY DATA_VENCIMENTO")),
              (QStringList{QStringLiteral("33,33;3"), QStringLiteral("33,33;3"), QStringLiteral("33,34;3")}));
}

// Two rows of material 10, 100 + 50.40, are covered by a single distribution row. Its 150 is
// refused and 150.40 accepted, so the comparison is made on the material's total and not row by
// row.
TEST_F(GravacaoV2, TheDistributionOfADirectApplicationMaterialIsComparedAtCents) {
    // The distribution row below names the account by CONTA, 4101, and not by its code 900.
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
        "VALUES (900, 1, 4101, 'MANUTENCAO')");
    conexao->commit();
    Item({"10", 100, 1});
    // Applies to the row just added, which is why it is repeated after the second Item.
    Poe("AplicacaoDireta", 1);
    Item({"10", 50.40, 1});
    Poe("AplicacaoDireta", 1);
    // Kept in step with the rows, 100 + 50.40, so that the note's total gives no reason for a
    // refusal.
    t->ValorTotal = QStringLiteral("150.40");
    auto& d = t->RxMDistribuicaoCusto;
    ui::Control::Guarded([&] {
        d.Append();
        d.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("10"));
        d.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(4101);
        d.FieldByName(QStringLiteral("Valor"))->SetAsFloat(150);
        d.Post();
    });
    // Filling in the distribution must not show a box, or the list compared after the save would
    // hold more than the refusal.
    ASSERT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    // Whole units would accept 150 against 150.40.
    EXPECT_EQ(Grava(), kAbortado);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. Item:10")});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
    // Drops a filter the check may have left on the table, so that First reaches the row.
    d.SetFiltered(false);
    d.First();
    // The row is changed and not added again; a second one would raise the distribution to 300.40.
    d.Edit();
    d.FieldByName(QStringLiteral("Valor"))->SetAsFloat(150.40);
    d.Post();
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
}

// The same screen saves an NF-e and then a CT-e. The document's value goes to TOTAL_PRODUTOS for
// the first and to VALOR_SERVICO for the second, with 0 in the other column.
TEST_F(GravacaoV2, TheRowsOfAnNfeAndOfACte) {
    // The fractional 2.5 shows a quantity cut to whole units, and 050 makes the item a credited
    // one.
    Item({"10", 100, 2.5, "050", "50"});
    Poe("UnidadeMaterial", QStringLiteral("CX"));
    // 8 % of 100 is 8. With this IPI added the item's total would read 108 instead of 100.
    Poe("AliquotaIPI", 8.0);
    Poe("ValorIPI", 8.0);
    t->calcula_qtd = 0;
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT TOTAL_PRODUTOS, VALOR_SERVICO FROM VELDA_MAT.NOTA_ENTRADA")),
              QStringList{QStringLiteral("100;0")});
    // No IPI added to the total; units by the purchase factor (12 x 2.5); the converted quantity as it is.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT VALOR_TOTAL, QUANTIDADE_UND, QUANTIDADE, QUANTIDADE_CONVERSAO, "
                                    "DESTACA_IPI_BASE_CALCULO_ICMS, SITUACAO_TRIBUTARIA_ICMS FROM VELDA_MAT.ITEM_ENTRADA")),
              QStringList{QStringLiteral("100;30;2,5;2,5;0;000")});
    // Set by the save because the item carries a credit; without one the flag stays false.
    EXPECT_TRUE(t->geraCustoMedio);

    // A CT-e of two components of different materials: each its own bases.
    Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
    // The rows read further down have no filter by note, so the NF-e has to be gone before the
    // CT-e is written.
    Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
    conexao->commit();
    t->RxMemoryData.EmptyTable();
    t->TipoDocumento = QStringLiteral("CTe");
    t->nEspecie = QStringLiteral("CTE");
    t->Especie = QStringLiteral("57");
    // The amount is held twice as text and once as a number, and the three must agree with the
    // items' sum of 100 + 12.5.
    t->ValorTotal = t->valorServico = QStringLiteral("112.50");
    t->nValotTotalNF = 112.5;
    Item({"10", 100, 1, "050"});
    // A second material keeps the components apart; with the same one their bases could not be
    // told from a shared base.
    Item({"11", 12.5, 1, "050"});
    dialogs.ClearCalls();
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT TOTAL_PRODUTOS, VALOR_SERVICO FROM VELDA_MAT.NOTA_ENTRADA")),
              QStringList{QStringLiteral("0;112,5")});
    // The bases follow the component's own value, 100 and 12,5. A base of 112,5 would be the
    // note's total spread to both, and 100 twice the first item's carried over.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO_MATERIAL, BASE_CALCULO_ICMS, BASE_CALCULO_IPI FROM VELDA_MAT.ITEM_ENTRADA "
                                    "ORDER BY CODIGO_MATERIAL")),
              (QStringList{QStringLiteral("10;100;100"), QStringLiteral("11;12,5;12,5")}));
}

// The category is changed from 1 to 2 before the save, and the note has to follow the later one in
// its stored number as well as in its rules. The item of quantity 0 shows which rules were
// applied.
TEST_F(GravacaoV2, ALaterCategoryIsSavedWithItsOwnSwitchesAlsoUnattended) {
    // Just the complement switch is given, so the acceptance of a quantity of 0 cannot come from
    // another setting.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, NOTA_COMPLEMENTO) "
        "VALUES (2, 'COMPLEMENTO', 1)");
    conexao->commit();
    // Closed first, so that the category shown afterwards comes from what the exit handler does
    // with the typed number.
    t->q_CategoriaEntrada.Close();
    // Category 1 proposes (the document has no items), then the user changes it to 2.
    for (const char* c : {"1", "2"}) {
        t->edt_CategoriaEntrada->SetText(QString::fromLatin1(c));
        // The handler is called directly, since setting the text does not move the focus out of
        // the field.
        t->edt_CategoriaEntradaExit(*t->edt_CategoriaEntrada);
    }
    // Keeps the first category although the second is now in force, as the caption below shows.
    EXPECT_EQ(t->old_Categoria, 1);
    EXPECT_EQ(t->lblCategoria->Caption(), QStringLiteral("COMPLEMENTO"));
    // Its quantities stay read-only on this screen, complement or not.
    for (const char* c : {"QuantidadeConvertida", "QuantidadeCompra"}) EXPECT_TRUE(t->ColunaItem(QString::fromLatin1(c))->ReadOnly) << c;
    // A complement carries no quantity: category 2 lets it through where 1 would refuse it.
    Item({"10", 100, 0});
    // A global that outlives the case. It is set back right after Grava and before the ASSERT,
    // because a failed ASSERT leaves the function and later cases would run unattended.
    ImportacaoAutomatica = true;
    dialogs.ClearCalls();
    const QString r = Grava();
    ImportacaoAutomatica = false;
    ASSERT_EQ(r, QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    // The success box is still recorded when the import runs unattended.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Documento 4711 - Dados Importados com sucesso.")});
    // The stored category is the one typed last, not the one in old_Categoria.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_NOTA_ENT FROM VELDA_MAT.NOTA_ENTRADA")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT QUANTIDADE FROM VELDA_MAT.ITEM_ENTRADA")), QStringList{QStringLiteral("0")});
}

// The second save repeats the first with nothing changed on the screen, so the stored access key
// alone has to stop it.
TEST_F(GravacaoV2, ASecondSaveOfAStoredKeyIsRefused) {
    // Set before the first save, which stores the note under it.
    t->ChaveAcessoNFe = QStringLiteral("NFe35240344555666000199550010000047111000000011");
    Item({"10", 100, 1});
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), kAbortado);
    // Number and entry date let the user find the stored note. The check runs inside the
    // transaction, hence kAbortado above.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no "
                                                          "sistema\r\rDocumento: 4711\rData de Entrada: 20/03/2024")});
    // One note and one item: the refusal neither added a row nor removed those of the first save.
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 1);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ITEM_ENTRADA")), 1);
}

// The file has to stay in its folder after a refused save and move to the backup folder after a
// successful one. A screen owned by the import dialog takes the place of the fixture's own for
// this case.
TEST_F(GravacaoV2, AFolderCteLeavesItsFolderOnlyOnceItsNoteIsCommitted) {
    // Both folders are declared before the dialog, so they are removed after it has been
    // destroyed.
    QTemporaryDir origem, destino;
    // Bytes outside ASCII and a CR LF show a move that converts the encoding or the line ends. The
    // blank after the hex escape is needed, since the C of CT-e would otherwise be read as one
    // more hex digit.
    const QByteArray conteudo = QByteArrayLiteral("<cteProc versao=\"2.00\">\xc3\xa7 CT-e | original\r\n</cteProc>");
    QFile arquivo(origem.filePath(QStringLiteral("cte4711.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
    // Closing writes the buffered content to disk before the import looks for the file.
    arquivo.close();
    TF_Dados_XML_Novo dialogo(nullptr);
    dialogo.RGPTIPO->SetItemIndex(1);
    dialogo.RGTipoImportacao->SetItemIndex(1);
    dialogo.CaminhoChaveAcesso = origem.path();
    dialogo.CaminhoChaveAcessoBackup = destino.path();
    // Just the name; the folder comes from CaminhoChaveAcesso, and the moved file is looked for
    // under the same name in the backup folder.
    dialogo.NomeArquivoImportado = QStringLiteral("cte4711.xml");
    // The dialog owns the screen it opens.
    auto* tela = new TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(&dialogo);
    tela->CodigoEmpresa = 1;
    // Copied from the fixture's screen, so this has to happen before t is reset below.
    tela->CNPJEmitente = t->CNPJEmitente;
    tela->IdEntidade = 10;
    tela->codFornecNf = 500;
    tela->TipoDocumento = QStringLiteral("CTe");
    tela->nEspecie = QStringLiteral("CTE");
    tela->NumeroNota = QStringLiteral("4711");
    tela->Especie = QStringLiteral("57");
    // Text and number both say 100, the value of the item added below.
    tela->ValorTotal = tela->valorServico = QStringLiteral("100.00");
    tela->nValotTotalNF = 100;
    tela->UF = QStringLiteral("SP");
    tela->XMLDocument1.XML = QStringList{QString::fromUtf8(conteudo)};
    tela->edt_Data->SetDate(kHoje);
    tela->edt_DataEmi->SetDate(kHoje.addDays(-2));
    tela->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
    // The parameter has to be set before the query is opened, so that it fetches category 1.
    tela->q_CategoriaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(1);
    tela->q_CategoriaEntrada.Open();
    tela->Confere = 0;
    // Frees the fixture's screen and puts this one in its place, so that Item, Poe and Grava work
    // on it. Until the release at the end both t and the dialog hold it.
    t.reset(tela);
    Item({"10", 100, 1});
    // A null ICMS value is enough for a refusal, and no file may move because of it.
    Poe("IcmsPara", QVariant());
    EXPECT_EQ(Grava(), kAbortado);
    EXPECT_TRUE(QFile::exists(arquivo.fileName())) << "a refused save leaves the file where it was";

    // The same row is put right and saved again, so the two attempts differ in this one field.
    Poe("IcmsPara", QStringLiteral("000"));
    dialogs.ClearCalls();
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(QFile::exists(arquivo.fileName()));
    QFile movido(destino.filePath(QStringLiteral("cte4711.xml")));
    // Opened without text mode, so the line ends are compared byte for byte.
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), conteudo);
    t.release();  // freed with the dialog
}

// With the register: the note committed, reopened there and opened in the detail; the unit costs of the
// new items through the item editor.
class GravacaoV2Registro : public GravacaoV2 {
  public:
    // The rows are committed before the register is created, so it opens on them and a rolled-back
    // import cannot remove them. Company 1 is used in the rows and as the current company.
    void SetUp() override {
        GravacaoV2::SetUp();
        for (const char* sql : {
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 1",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, "
                 "FLUXO_ENTRADA, ATIVAR_INTEGRACAO_MULTI_CTE) VALUES (1, 1, 1, 0, 'EN', 0)",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONSOLE_DIVERGENCIA) VALUES (1, 1)",
                 // The items' warehouse is the company's: the detail's item save checks it on each recomputed item.
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) "
                 "VALUES (1, 'ALMOXARIFADO CENTRAL', 1)",
             })
            Sql(QString::fromUtf8(sql));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // Points to the form without owning it, and is set before the register is shown.
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
    }
    // The import screen is freed before the register, and the globals are put back so that later
    // cases start without a register and without a note marked as just imported.
    void TearDown() override {
        t.reset();
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        NotaRecemImportada = false;
        GravacaoV2::TearDown();
    }
    // Returns an empty list when no item editor exists, so a caller need not tell a missing editor
    // from one that was not called.
    QStringList ChamadasItem() const {
        return F_Nota_Entrada_Detalhe_Item_Novo ? F_Nota_Entrada_Detalhe_Item_Novo->Chamadas : QStringList();
    }
    // The owner of the form; TearDown releases it before the base fixture is taken down.
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// Follows a successful import to its end: the success box, the register standing on the new note
// and the detail opened once. With one credited item of the two, both are recomputed.
TEST_F(GravacaoV2Registro, TheNoteIsCommittedReopenedAndOpenedInTheDetail) {
    // One credited item (IPI 050): every item of the note goes through the unit-value routine.
    Item({"10", 60, 1, "050", "70"});
    // Carries no IPI credit of its own; its recomputation comes from the credit on the other item.
    Item({"11", 40, 1});
    int detalhe = 0;
    // Stands in for the user while the detail is open. The transaction has to be checked in here,
    // because after Grava it would be closed in either order, and mrCancel lets the import go on.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) {
        ++detalhe;
        EXPECT_FALSE(Data_Base().InTransaction()) << "the detail opens on a committed note";
        return ui::mrCancel;
    });
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    // Zero would mean that the checks inside the handler never ran.
    EXPECT_EQ(detalhe, 1);
    EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Documento 4711 - Dados Importados com sucesso."));
    const double nota = Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA")).toDouble();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SITUACAO, CONFERIDA FROM VELDA_MAT.NOTA_ENTRADA")), QStringList{QStringLiteral("A;N")});
    // The XML is stored whole, as the screen's document gives it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ARQUIVO_XML FROM VELDA_MAT.NOTA_ENTRADA")).toString(), t->XMLDocument1.Texto());
    // The register has to stand on the new note, and the next line expects the same number to have
    // been handed to the detail.
    EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(), nota);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao, nota);
    // Each item once by the walk, and again by its post's own recomputation.
    QStringList porItem = ChamadasItem();
    // Repeats are removed from a copy, so the four calls can still be counted: 2 items, 2 calls
    // for either.
    porItem.removeDuplicates();
    EXPECT_EQ(porItem.size(), 2) << ChamadasItem().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(ChamadasItem().size(), 4) << ChamadasItem().join(QLatin1Char(',')).toStdString();
}

// The counterpart of the case above: the note is saved and opened in the same way, but nothing
// asks for new unit costs.
TEST_F(GravacaoV2Registro, ANoteWithoutCreditsRecomputesNoUnitCost) {
    Item({"10", 60, 1});
    Item({"11", 40, 1});
    // 040 replaces the ICMS value on both rows, since a single credited row would have the whole
    // note recomputed. The loop moves the cursor and Poe writes into the row it stands on.
    for (t->RxMemoryData.First(); !t->RxMemoryData.Eof(); t->RxMemoryData.Next()) Poe("IcmsPara", QStringLiteral("040"));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) { return ui::mrCancel; });
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    // The flag and the empty call list below belong together: without a credit the save does not
    // set it, and no item goes through the editor.
    EXPECT_FALSE(t->geraCustoMedio);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ITEM_ENTRADA")), 2);
    EXPECT_TRUE(ChamadasItem().isEmpty()) << ChamadasItem().join(QLatin1Char(',')).toStdString();
}

// The unit costs are recomputed inside the import's transaction: when the second item's post is refused
// (its warehouse is closed for material 11) after the first item's new unit cost was written, the rollback
// takes the whole note back, and the walk saved no header and booked no tax lines of its own.
TEST_F(GravacaoV2Registro, ARefusalWhileTheUnitCostsAreRecomputedTakesTheWholeNoteBack) {
    // Committed beforehand, so the import's rollback cannot reopen the warehouse.
    Sql("UPDATE VELDA_MAT.ESTOQUE SET ATIVO = 0 WHERE CODIGO_MATERIAL = 11");
    conexao->commit();
    // Comes first so that there is a written unit cost to take back when item 11 is refused.
    Item({"10", 60, 1, "050", "70"});
    Item({"11", 40, 1});
    // The refusal is raised inside the transaction and therefore comes back wrapped, with its box
    // as the only one. The first-generation screen has already announced success at this point and
    // keeps its note.
    EXPECT_EQ(Grava(), kAbortado);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Operação não permitida! Almoxarifado 1 desativado para o Material 11! "
                                                          "Verifique o cadastro de Materiais!")});
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ITEM_ENTRADA")), 0);
    // An empty list means that the tax routine was not reached before the refusal.
    EXPECT_TRUE(conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas).toList().isEmpty());
}

// An error after the commit has to come back with its own text, because the prefix of kAbortado
// would claim that the import did not take place.
TEST_F(GravacaoV2Registro, AFailingChangeAfterTheCommitKeepsTheNoteAndItsOwnMessage) {
    Item({"10", 100, 1});
    // The register's change action fails once the note is committed: its row refuses the edit.
    registro->Q_Nota_Entrada.BeforeEdit = [](data::Dataset&) {
        throw rtl::Exception(QStringLiteral("Registro em uso por outro usuário."));
    };
    EXPECT_EQ(Grava(), QStringLiteral("Registro em uso por outro usuário."));
    // Just the success box; the error is returned by Grava and not shown here.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Documento 4711 - Dados Importados com sucesso.")});
    EXPECT_FALSE(Data_Base().InTransaction());
    // Discards whatever is still uncommitted on the connection, so the rows read next can only be
    // committed ones.
    conexao->rollback();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NOTA_ENTRADA, SITUACAO FROM VELDA_MAT.NOTA_ENTRADA")), QStringList{QStringLiteral("4711;A")});
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ITEM_ENTRADA")), 1);
}

}  // namespace
