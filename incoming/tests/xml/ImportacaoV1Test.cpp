// The first-generation import screen (NF-e 2.00, CT-e 1.04), opened by the entry dialog: what it reads
// from and writes back to the dialog, what it loads, what its category exit proposes, its boxes (no note
// number in front) and the purchase orders of its header list with the tab "Itens Compra".

#include "core/tests/SessaoTeste.h"
#include <QFile>
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/hostdb/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Joins a list into one text, so a failed comparison prints all the values on a single line.
std::string J(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// Gives the whole document as text so that a test can replace a fragment before loading it.
// QString::replace changes nothing when the fragment is not found, so the fragments in the tests
// must match the fixture character for character.
QString Fixture(const QString& nome) {
    QFile f(QStringLiteral(CORVANA_INCOMING_FIXTURES) + QLatin1Char('/') + nome);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Common ground of the tests: a seeded session and one entry dialog for company 1. A test usually
// calls Carrega to open a document, Categoria to fill the item rows, then Escreve to type into a
// row and EsperaCaixa to check the refusal. The boxes pile up in dialogs, so a test clears them
// before an action whose boxes it wants to count.
class ImportacaoV1 : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The rows are chosen for their contrasts: nature 1102 is "DE" with a standard IPI
        // situation while 2102 is "FE", material 2001 has direct application while 1001 has not,
        // and only FRETE PESO has a CT-e parameter. Each ENTIDADE is inserted before the
        // FORNECEDOR that refers to it.
        for (const char* sql : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', '11222333000181', 'SP')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA AURORA LTDA', "
                 "'44555666000343', 'SP')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                 "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'SP')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (20, 'TRANSPORTES RAPIDO SUL LTDA', "
                 "'77888999000181', 'SP')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                 "(600, 20, 'TRANSPORTES RAPIDO SUL LTDA', '77888999000181', 'SP')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES (10, 'COMPRA REVENDA')",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA, CST_PADRAO_IPI) "
                 "VALUES (1102, 'COMPRA', 'E', 'DE', '049')",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
                 "VALUES (1353, 'FRETE', 'E', 'DE')",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
                 "VALUES (2102, 'COMPRA FORA', 'E', 'FE')",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA', 1, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('053', 'IPI 053', 'E', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('049', 'IPI 049', 'E', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'CREDITO', 'E', 1)",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UN')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA) "
                 "VALUES (1001, 'UN', 'PARAFUSO', 'D', 0)",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA) "
                 "VALUES (2001, 'UN', 'FRETE RODOVIARIO', 'D', 1)",
                 "INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (2001, 'UN', 1, 1)",
                 "INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 10, '5353', '1353')",
                 "INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE VALUES (1, 10, 'FRETE PESO', 2001, 'UN', '000', 12, '053', 0, "
                 "'50', 1.65, 7.6)",
             })
            Sql(QString::fromUtf8(sql));
        // Committed before the dialog is built, so the screens start from stored data.
        conexao->commit();
        dialogo = std::make_unique<TF_Dados_XML_Novo>(nullptr);
        dialogo->codEmpresa = 1;
    }
    void TearDown() override {
        // The dialog goes before the base class runs its teardown, the reverse of the order in
        // SetUp.
        dialogo.reset();
        SessaoTeste::TearDown();
    }
    // As the dialog hands a document over: the type chosen, the text, ExecutaWS, the supplier, the show.
    TF_Nota_Entrada_DE_PARA_Produtos* Carrega(const QString& texto, bool cte) {
        // The type is chosen before the screen is built: index 1 for a CT-e, 0 for an NF-e. The
        // text alone does not set it here.
        dialogo->RGPTIPO->SetItemIndex(cte ? 1 : 0);
        auto* t = new TF_Nota_Entrada_DE_PARA_Produtos(dialogo.get());
        // The document is closed and emptied first, so the text appended is the only one that
        // ExecutaWS reads.
        t->XMLDocument1.SetActive(false);
        t->XMLDocument1.XML.clear();
        t->XMLDocument1.XML.append(texto);
        t->ExecutaWS();
        // Show runs the rest of the loading, such as the titles. An exception from it is not
        // caught here; the test of the broken instalment repeats these steps itself to put a guard
        // around this call.
        t->Show();
        return t;
    }
    // Types the category as the clerk does. The date is filled only when empty, so a date a test
    // has already typed stays. Moving the focus back to the date is what sets off the category's
    // exit, and the item rows are loaded there.
    void Categoria(TF_Nota_Entrada_DE_PARA_Produtos& t, const QString& codigo) {
        if (t.edt_Data->IsEmpty()) UserType(*t.edt_Data, QStringLiteral("15/03/2024"));
        UserFocus(*t.edt_CategoriaEntrada);
        UserType(*t.edt_CategoriaEntrada, codigo);
        UserFocus(*t.edt_Data);
    }
    static QString Txt(data::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome))->AsString(); }
    static double Num(data::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome))->AsFloat(); }
    // Writes a field as typing in the grid would. Edit is called only from browse, so a row
    // already being edited is not started again. Guarded turns an exception from a field's check
    // into a box that EsperaCaixa can read. The row may stay in edit afterwards, so the caller
    // posts or cancels it, unless the change itself has already posted it.
    void Escreve(data::MemoryDataset& d, const char* campo, const QString& valor) {
        ui::Control::Guarded([&] {
            if (d.State() == data::dsBrowse) d.Edit();
            d.FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        });
    }
    // Expects exactly one box since the last clearing, with this text, title and the information
    // icon, then clears it so that the next call starts from none. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void EsperaCaixa(const QString& texto, const QString& titulo) {
        ASSERT_EQ(dialogs.Texts().size(), 1) << J(dialogs.Texts());
        const ui::DialogCall* c = dialogs.LastMessage();
        EXPECT_EQ(c->text, texto);
        EXPECT_EQ(c->caption, titulo);
        EXPECT_TRUE(c->flags & ui::MB_ICONINFORMATION);
        dialogs.ClearCalls();
    }
    void Render(TF_Nota_Entrada_DE_PARA_Produtos& t, const QString& nome) {
        EXPECT_TRUE(t.RenderToPng(OutputDir() + QLatin1Char('/') + nome));
        ExpectCleanLayout(t);
    }
    // The screens are built on this dialog and write the recipient back to it. A test can load
    // several of them, one after another, on the same dialog.
    std::unique_ptr<TF_Dados_XML_Novo> dialogo;
};

TEST_F(ImportacaoV1, AnNFeIsReadAsThe200LayoutWritesItsRecipientIntoTheDialogAndShowsTheOrderTab) {
    // The item with CSOSN 500 is turned into one with CST 40 that carries a vICMS of 3.30, the
    // value checked on P003 further down.
    const QString nfe = Fixture(QStringLiteral("nfe-2.00.xml"))
                            .replace(QStringLiteral("<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>40.00</vBCSTRet>"
                                                    "<vICMSSTRet>4.80</vICMSSTRet></ICMSSN500>"),
                                     QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST><vICMS>3.30</vICMS></ICMS40>"));
    TF_Nota_Entrada_DE_PARA_Produtos* t = Carrega(nfe, false);
    EXPECT_EQ(dialogo->CNPJDestinatario, QStringLiteral("11222333000181"));
    EXPECT_EQ(t->CNPJEmitente, QStringLiteral("44555666000343"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    EXPECT_EQ(t->Caption(), QStringLiteral("Importação de XML"));
    // The key as read, with its prefix; the second volume's weights.
    EXPECT_EQ(t->ChaveAcessoNFe, QStringLiteral("NFe35240344555666000343550010000001251000000018"));
    EXPECT_EQ(t->PesoBruto, QStringLiteral("22.000"));
    EXPECT_EQ(t->PesoLiquido, QStringLiteral("20.500"));
    EXPECT_EQ(t->EspVol, QStringLiteral("PALETE"));
    EXPECT_EQ(t->L_Remetente->Caption(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
    // The tall page control goes with the hidden title panel. On a CT-e the panel is shown and the
    // height is 135.
    EXPECT_EQ(t->pgcItens->Height(), 347);
    EXPECT_TRUE(t->tabItensCompra->TabVisible());
    EXPECT_EQ(t->tabItensNota->Caption(), QStringLiteral("Itens Nota"));
    EXPECT_EQ(t->tabItensCompra->Caption(), QStringLiteral("Itens Compra"));
    EXPECT_FALSE(t->pTituloPagar->Visible());
    EXPECT_FALSE(t->grpDocReferenciados->Visible());
    EXPECT_TRUE(t->B_OrdemCompra->Visible());
    // No hint for the missing entry date and category.
    EXPECT_FALSE(t->lbPreenchimento->Visible());
    // The item columns of this generation, in their order.
    QStringList colunas;
    for (int i = 0; i < t->cxGrid1DBBandedTableView1->Columns.Count(); ++i) {
        ui::DBGridColumn* c = t->cxGrid1DBBandedTableView1->Columns[i];
        // Hidden columns are left out, so the list is what the clerk sees. Captions repeat,
        // because the supplier's product and the company's material both have a code, a
        // description and a unit; only the position tells them apart.
        if (c->Visible) colunas << QString(c->Title.Caption);
    }
    EXPECT_EQ(J(colunas), "Código | Descrição | Qtde | Unitário | Valor | Und | Código | Descrição | Und | Fator | Quantidade | "
                          "Ap.D | Almox | CFOP DE | CFOP PARA | ICMS DE | ICMS PARA | IPI DE | IPI PARA | PIS/COFINS DE | "
                          "PIS/COFINS PARA");
    // The ICMS20 item keeps no reduction; the ICMS40 item its vICMS.
    Categoria(*t, QStringLiteral("10"));
    data::MemoryDataset& r = t->RxMemoryData;
    ASSERT_EQ(r.RecordCount(), 3);
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P001")));
    EXPECT_TRUE(Txt(r, "ReducaoIcms").isEmpty());
    // The base is 80.00 although the reduction field above stays empty, so nobody may work out the
    // one from the other on this screen.
    EXPECT_DOUBLE_EQ(Num(r, "BaseCalculoIcms"), 80.00);
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P003")));
    EXPECT_DOUBLE_EQ(Num(r, "ValorIcms"), 3.30);
    // The display text, not the value, is checked here: a zero rate is shown with two digits
    // before the comma.
    EXPECT_EQ(r.FieldByName(QStringLiteral("AliquotaPis"))->DisplayText(), QStringLiteral("00,00"));
    Render(*t, QStringLiteral("V1_carga_nfe.png"));
}

TEST_F(ImportacaoV1, ACTeGivesOneRowPerComponentAndTheSendersNotesAsRelatedDocuments) {
    TF_Nota_Entrada_DE_PARA_Produtos* t = Carrega(Fixture(QStringLiteral("cte-1.04.xml")), true);
    EXPECT_EQ(dialogo->CNPJDestinatario, QStringLiteral("11222333000181"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    // The key of a CT-e is kept as bare digits, whereas the key of an NF-e keeps its prefix on
    // this screen.
    EXPECT_EQ(t->ChaveAcessoNFe, QStringLiteral("35240377888999000181570010000007771000000019"));
    EXPECT_EQ(t->pgcItens->Height(), 135);
    EXPECT_FALSE(t->tabItensCompra->TabVisible());
    EXPECT_TRUE(t->pTituloPagar->Visible());
    EXPECT_FALSE(t->B_OrdemCompra->Visible());
    // Two paper notes and one electronic note of the group rem, nothing more.
    data::MemoryDataset& d = t->RxMemoryDocRelacionados;
    QStringList linhas;
    for (d.First(); !d.Eof(); d.Next())
        linhas << QStringList{Txt(d, "chaveacesso"), Txt(d, "DataEmissao"), Txt(d, "Nota"), Txt(d, "Mod"), Txt(d, "especie")}
                      .join(QLatin1Char(';'));
    // Five fields a line, with the dates turned from 2024-03-01 into 01/03/2024. A paper note has
    // no key, so its line starts empty. The electronic note has only its key, so date and number
    // are empty and both model and kind read NFe.
    EXPECT_EQ(J(linhas), J(QStringList{QStringLiteral(";01/03/2024;101;01;NF"), QStringLiteral(";02/03/2024;102;04;NFP"),
                                       QStringLiteral("35240344555666000343550010000001231000000013;;;NFe;NFe")}));
    Categoria(*t, QStringLiteral("10"));
    // The rows are read only after the category's exit, because the parameters and the nature are
    // looked up by category.
    data::MemoryDataset& r = t->RxMemoryData;
    QStringList itens;
    for (r.First(); !r.Eof(); r.Next())
        itens << QStringLiteral("%1=%2:%3").arg(Txt(r, "ProdutoDescricao")).arg(Num(r, "ProdutoValor")).arg(Txt(r, "ProdutoPara"));
    itens.sort();
    // The components without a parameter take the material of the one before them.
    EXPECT_EQ(J(itens), J(QStringList{QStringLiteral("FRETE PESO=100:2001"), QStringLiteral("GRIS=8:2001"),
                                      QStringLiteral("PEDAGIO=12:2001")}));
    // No distribution grid in this generation, whatever the material's direct application.
    EXPECT_FALSE(t->GBDistribuicao->Visible());
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDescricao"), QStringLiteral("GRIS")));
    // What GRIS takes over from FRETE PESO is not everything: the PIS rate 1.65 and the situation
    // 50 come along, but the COFINS rate is 0 and not the parameter's 7.6.
    EXPECT_DOUBLE_EQ(Num(r, "AliquotaPis"), 1.65);
    EXPECT_EQ(Txt(r, "CofinsPara"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(Num(r, "AliquotaCofins"), 0);
    // The document's 5353 becomes 1353 through the conversion row seeded for company 1 and
    // category 10.
    EXPECT_EQ(Txt(r, "CfopPara"), QStringLiteral("1353"));
    Render(*t, QStringLiteral("V1_carga_cte.png"));
}

TEST_F(ImportacaoV1, RefusedValuesAreBoxesWithoutTheNoteNumber) {
    TF_Nota_Entrada_DE_PARA_Produtos* t = Carrega(Fixture(QStringLiteral("nfe-2.00.xml")), false);
    Categoria(*t, QStringLiteral("10"));
    // Boxes left by the loading would spoil the count of one that EsperaCaixa makes.
    dialogs.ClearCalls();
    data::MemoryDataset& r = t->RxMemoryData;
    r.First();
    // An interstate nature for a supplier of the company's own state.
    Escreve(r, "CfopPara", QStringLiteral("2102"));
    EsperaCaixa(QStringLiteral("CFOP inválido."), QStringLiteral("CFOP"));
    // The refused value leaves the row in edit. Cancel restores it, so the next value is tried on
    // a clean row.
    r.Cancel();
    // The accepted nature brings its standard IPI situation.
    Escreve(r, "CfopPara", QStringLiteral("1102"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    EXPECT_EQ(Txt(r, "IpiPara"), QStringLiteral("049"));
    // Posting the accepted nature here keeps it: the Cancel after the refused IPI then takes back
    // that one value only.
    r.Post();
    Escreve(r, "IpiPara", QStringLiteral("999"));
    EsperaCaixa(QStringLiteral("IPI inválido."), QStringLiteral("IPI"));
    r.Cancel();
    Escreve(r, "ProdutoPara", QStringLiteral("9999"));
    EsperaCaixa(QStringLiteral("Material não existe ou está bloqueado!"), QStringLiteral("Material"));
    // A refused material is emptied by the check itself, so there is nothing to cancel. The row
    // may or may not still be in edit, hence the condition before Post.
    EXPECT_TRUE(Txt(r, "ProdutoPara").isEmpty());
    if (r.State() != data::dsBrowse) r.Post();
    t->RxMTitulos.First();
    Escreve(t->RxMTitulos, "Fornecedor", QStringLiteral("987"));
    EsperaCaixa(QStringLiteral("Fornecedor não existe!"), QStringLiteral("Títulos"));
    t->RxMTitulos.Cancel();
    dialogs.ClearCalls();
    // The method shows its box and then throws EAbort to stop its caller. It is called directly,
    // without Guarded, so that the test sees both the exception and a single box.
    EXPECT_THROW(t->validaUnidadeMedida(QStringLiteral("XX")), rtl::EAbort);
    EsperaCaixa(QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"), QStringLiteral("Nota Entrada"));
    // An unknown category at the first exit.
    TF_Nota_Entrada_DE_PARA_Produtos* c = Carrega(Fixture(QStringLiteral("nfe-2.00.xml")), false);
    dialogs.ClearCalls();
    Categoria(*c, QStringLiteral("99"));
    EsperaCaixa(QStringLiteral("Categoria de entrada não cadastrada"), QStringLiteral(".:: Informação ::."));
    // With an unknown category the exit stops before the items, so not one row is loaded.
    EXPECT_EQ(c->RxMemoryData.RecordCount(), 0);
}

TEST_F(ImportacaoV1, TheListedOrdersFillSelectionKeyZeroAndAnEditedLineMatchesNothing) {
    // The order is one of company 1 and supplier 500, the sender of the note, and its item has 10
    // ordered and nothing received. Its own number is OC-15, but the screen names it by year and
    // number, 2024/15.
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR, DIRETA, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO) VALUES (2024, 15, 'OC-15', 1, 500, 0, "
        "DATE '2024-03-01', 100, 1, 'S')");
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, APROVADO) "
        "VALUES (12801, 2024, 15, 1001, 10, 0, 10, 100, 'UN', 1)");
    conexao->commit();
    TF_Nota_Entrada_DE_PARA_Produtos* t = Carrega(Fixture(QStringLiteral("nfe-2.00.xml")), false);
    UserType(*t->edt_Data, QStringLiteral("15/03/2024"));
    // The answer to the search is registered before the click, because the click opens it modally
    // and does not return until it closes. The handler picks the order and presses OK itself, so
    // it returns mrNone instead of a result of its own.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        if (!p.Query->Active()) p.Query->Open();
        p.Query->Locate(QStringLiteral("Documento"), QStringLiteral("2024/15"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    UserClick(*t->B_OrdemCompra);
    EXPECT_EQ(t->Memo_OrdemCompra->Lines().List(), QStringList{QStringLiteral("2024/15")});
    // The lines of the memo are copied to the selection table under key 0, and the item query
    // takes its orders from there. Both the memo and this row must therefore agree after each
    // change.
    EXPECT_EQ(Valor("SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toString(), QStringLiteral("2024/15"));
    ASSERT_TRUE(t->qryItensCompra.Active());
    ASSERT_EQ(t->qryItensCompra.RecordCount(), 1);
    EXPECT_EQ(t->qryItensCompra.FieldByName(QStringLiteral("ORDEM"))->AsString(), QStringLiteral("2024/15"));
    EXPECT_EQ(t->qryItensCompra.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText(), QStringLiteral("100,00"));
    t->pgcItens->UserSelectTab(t->tabItensCompra);
    Render(*t, QStringLiteral("V1_itens_compra.png"));
    // A line edited by hand into SQL is only a text that names no order.
    t->Memo_OrdemCompra->Lines().Clear();
    // The outer blanks are there on purpose: the stored text comes back trimmed but otherwise as
    // typed, quotes included. As it is compared as one value, no order equals it and the list is
    // empty.
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("  2024/15') OR ('1'='1 "));
    t->atualizaItensCompra();
    EXPECT_EQ(t->qryItensCompra.RecordCount(), 0);
    EXPECT_EQ(Valor("SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toString(), QStringLiteral("2024/15') OR ('1'='1"));
    // With a text that names no order the flag ends at 0, the same as for an order that is not
    // direct.
    t->verificaOrdemCompraDireta();
    EXPECT_EQ(t->ordemCompraDireta, 0);
    UserClick(*t->B_LimpaOC);
    EXPECT_TRUE(t->Memo_OrdemCompra->Lines().List().isEmpty());
    // The button empties the selection table as well as the memo, so no old order is left for the
    // next query.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 0);
}

TEST_F(ImportacaoV1, AnInstalmentWithoutItsValueEndsTheTitlesWithTheConversionErrorAndKeepsTheRowsBefore) {
    // Each case takes the value away from one instalment. In the CT-e the first fat has only vOrig
    // 70.00 and is read, while the second has only vLiq and fails, so the value comes from vOrig
    // alone. In the NF-e the second dup loses its vDup, so the first row, 100, is all that remains
    // of three.
    const struct {
        const char* arquivo;
        bool cte;
        const char* de;
        const char* para;
    } casos[] = {
        {"cte-1.04.xml", true, "<fat><nFat>55</nFat><vOrig>120.00</vOrig><vLiq>120.00</vLiq></fat>",
         "<fat><nFat>55</nFat><vOrig>70.00</vOrig></fat><fat><nFat>56</nFat><vLiq>50.00</vLiq></fat>"},
        {"nfe-2.00.xml", false, "<dup><nDup>002</nDup><dVenc>2024-04-05</dVenc><vDup>100.00</vDup></dup>",
         "<dup><nDup>002</nDup><dVenc>2024-04-05</dVenc></dup>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString texto = Fixture(QString::fromLatin1(c.arquivo)).replace(QString::fromLatin1(c.de), QString::fromLatin1(c.para));
        // The steps of Carrega are repeated here because Show has to run inside Guarded.
        dialogo->RGPTIPO->SetItemIndex(c.cte ? 1 : 0);
        auto* t = new TF_Nota_Entrada_DE_PARA_Produtos(dialogo.get());
        t->XMLDocument1.SetActive(false);
        t->XMLDocument1.XML.clear();
        t->XMLDocument1.XML.append(texto);
        t->ExecutaWS();
        // Drops whatever ExecutaWS may have shown, so the single box counted below comes from
        // Show.
        dialogs.ClearCalls();
        // As the dialog shows it: the loading ends at the instalment, the error reaches the clerk.
        ui::Control::Guarded([&] { t->Show(); });
        ASSERT_EQ(dialogs.Texts().size(), 1) << J(dialogs.Texts());
        EXPECT_TRUE(dialogs.Texts()[0].contains(QStringLiteral("não é um número válido"))) << J(dialogs.Texts());
        QStringList valores;
        for (t->RxMTitulos.First(); !t->RxMTitulos.Eof(); t->RxMTitulos.Next()) valores << Txt(t->RxMTitulos, "Valor");
        // The titles read before the failure stay; the failing one and those after it are not
        // there.
        EXPECT_EQ(J(valores), c.cte ? "70" : "100");
        // What follows is for the CT-e only: building the titles again at the category's exit and
        // adding one by hand.
        if (!c.cte) continue;
        // Each category exit of a CT-e builds the titles again and stops at the same place.
        dialogs.ClearCalls();
        Categoria(*t, QStringLiteral("10"));
        // The exit may show other boxes too, so the conversion error is looked for among all the
        // texts, not counted.
        EXPECT_TRUE(dialogs.Texts().join(QLatin1Char('|')).contains(QStringLiteral("não é um número válido")))
            << J(dialogs.Texts());
        valores.clear();
        for (t->RxMTitulos.First(); !t->RxMTitulos.Eof(); t->RxMTitulos.Next()) valores << Txt(t->RxMTitulos, "Valor");
        // One 70 and not two: the old titles are removed before they are built again.
        EXPECT_EQ(J(valores), "70");
        // A title added by hand: value 0, number "0", due on the emission date, the supplier shown.
        UserClick(*t->sbInserirTitulo);
        ASSERT_EQ(t->RxMTitulos.RecordCount(), 2);
        // The button posts the new row at once, so it is already stored and not waiting in edit.
        EXPECT_EQ(t->RxMTitulos.State(), data::dsBrowse);
        EXPECT_DOUBLE_EQ(Num(t->RxMTitulos, "Valor"), 0);
        EXPECT_EQ(Txt(t->RxMTitulos, "NumeroDuplicata"), QStringLiteral("0"));
        // The date is that of the document, 7 March, not the entry date of 15 March typed by
        // Categoria.
        EXPECT_EQ(t->RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date(), QDate(2024, 3, 7));
        EXPECT_DOUBLE_EQ(Num(t->RxMTitulos, "Fornecedor"), 600);
        EXPECT_EQ(Txt(t->RxMTitulos, "RazaoSocial"), QStringLiteral("TRANSPORTES RAPIDO SUL LTDA"));
    }
    // An NF-e takes no title by hand.
    TF_Nota_Entrada_DE_PARA_Produtos* nfe = Carrega(Fixture(QStringLiteral("nfe-2.00.xml")), false);
    ASSERT_EQ(nfe->RxMTitulos.RecordCount(), 3);
    // The handler is called directly rather than through a click, so it is the handler itself that
    // refuses, whatever the state of the button.
    nfe->sbInserirTituloClick(*nfe->sbInserirTitulo);
    EXPECT_EQ(nfe->RxMTitulos.RecordCount(), 3);
}

TEST_F(ImportacaoV1, TheCatalogueEndsAtKindSevenAndTheMaterialButtonLeavesTheRestToTheProductChange) {
    // Sold from another state: the first-digit rule of the later screens would offer the "2" natures.
    TF_Nota_Entrada_DE_PARA_Produtos* t =
        Carrega(Fixture(QStringLiteral("nfe-2.00.xml")).replace(QStringLiteral("<CFOP>5102</CFOP>"), QStringLiteral("<CFOP>6102</CFOP>")),
                false);
    Categoria(*t, QStringLiteral("10"));
    data::MemoryDataset& r = t->RxMemoryData;
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P001")));
    // What one lookup offered: the names of its columns and the first column of each row.
    struct Lista {
        QStringList colunas, codigos;
    };
    // What the lookup offers; the clerk picks `escolha` when it is there, else cancels.
    auto abre = [&](const std::function<void()>& acao, const QString& escolha = QString()) {
        Lista l;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (int i = 0; i < p.Query->FieldCount(); ++i) l.colunas << p.Query->Fields(i)->FieldName();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) l.codigos << p.Query->Fields(0)->AsString();
            // Without a choice, or when the choice is not listed, the lookup is cancelled and the
            // lists are still filled.
            if (escolha.isEmpty() || !p.Query->Locate(p.Query->Fields(0)->FieldName(), escolha)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        acao();
        return l;
    };
    QString codigo;
    // The supplier's side only: same state as the company, so "DE".
    Lista l = abre([&] { codigo = t->abrePesquisaCodigo(1); });
    EXPECT_EQ(J(l.codigos), "1102 | 1353");
    // A cancelled lookup gives an empty code, which a caller has to tell apart from a chosen one.
    EXPECT_TRUE(codigo.isEmpty());
    // F3 on the CFOP cell of an NF-e opens the same list.
    t->cxGrid1DBBandedTableView1->SetSelectedField(r.FieldByName(QStringLiteral("CfopPara")));
    l = abre([&] { PressKey(*t->cxGrid1DBBandedTableView1, Qt::Key_F3); });
    EXPECT_EQ(J(l.codigos), "1102 | 1353");
    // Materials in use by code and name, no import code.
    l = abre([&] { codigo = t->abrePesquisaCodigo(0); });
    EXPECT_EQ(J(l.colunas), J(QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
    EXPECT_EQ(J(l.codigos), "1001 | 2001");
    // No account, cost object or remittance lists here.
    dialogs.ClearCalls();
    // These kinds return at once with an empty code. The check on the calls after it proves that
    // no window was opened either.
    for (int tipo : {8, 9, 10}) EXPECT_EQ(t->abrePesquisaCodigo(tipo), QString()) << tipo;
    EXPECT_TRUE(dialogs.Calls().empty());

    // The button writes the code; the product change names it and gives the material's own unit, which
    // needs no conversion row here.
    abre([&] { t->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(t->cxGrid1DBBandedTableView1); }, QStringLiteral("1001"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    // The row is located again before it is read, so the checks do not depend on where the button
    // left the dataset.
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P001")));
    EXPECT_EQ(Txt(r, "ProdutoPara"), QStringLiteral("1001"));
    EXPECT_EQ(Txt(r, "DescricaoProdutoPara"), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(Txt(r, "UnidadeMaterial"), QStringLiteral("UN"));
    EXPECT_EQ(r.State(), data::dsBrowse);
    // A factor typed by hand converts the quantity of the row (10 x 2.5).
    Escreve(r, "FatorConversao", QStringLiteral("2,5"));
    EXPECT_EQ(r.State(), data::dsBrowse);
    EXPECT_DOUBLE_EQ(Num(r, "QuantidadeConvertida"), 25);
    // The unit button brings the chosen unit's factor; the row's own unit stays.
    Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1001, 'CX', 12, 0)");
    Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA')");
    conexao->commit();
    l = abre([&] { t->cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(t->cxGrid1DBBandedTableView1); },
             QStringLiteral("CX"));
    EXPECT_EQ(J(l.codigos), "CX");
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    EXPECT_EQ(Txt(r, "UnidadeMaterial"), QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(Num(r, "FatorConversao"), 12);
    EXPECT_DOUBLE_EQ(Num(r, "QuantidadeConvertida"), 120);
    EXPECT_EQ(r.State(), data::dsBrowse);

    // Adding an order reads only the current row's material again: another row's blocked material stays.
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P002")));
    Escreve(r, "ProdutoPara", QStringLiteral("2001"));
    if (r.State() != data::dsBrowse) r.Post();
    // The material is blocked only after it was accepted on P002. Read again, it would be refused
    // with a box and emptied, which is how the test would notice that other rows were touched.
    Sql("UPDATE VELDA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 2001");
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR, DIRETA, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO) VALUES (2024, 15, 'OC-15', 1, 500, 0, "
        "DATE '2024-03-01', 100, 1, 'S')");
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, APROVADO) "
        "VALUES (12901, 2024, 15, 1001, 10, 0, 10, 100, 'UN', 1)");
    conexao->commit();
    // The row that is current when the order is added matters: P001 holds material 1001, which is
    // still in use.
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P001")));
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        if (!p.Query->Active()) p.Query->Open();
        p.Query->Locate(QStringLiteral("Documento"), QStringLiteral("2024/15"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    dialogs.ClearCalls();
    UserClick(*t->B_OrdemCompra);
    EXPECT_EQ(t->Memo_OrdemCompra->Lines().List(), QStringList{QStringLiteral("2024/15")});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P002")));
    // P002 keeps its blocked material, and no box was shown for it, so only the current row was
    // read again.
    EXPECT_EQ(Txt(r, "ProdutoPara"), QStringLiteral("2001"));
    EXPECT_EQ(t->qryItensCompra.RecordCount(), 1);
}

TEST_F(ImportacaoV1, TheDivergenceReportIsOfTheDialogsCompany) {
    // The clock is set to the day of both divergences. They also share the code 539, so the
    // company is what separates them.
    conexao->setServerClock(QDateTime(QDate(2024, 3, 20), QTime(15, 0)));
    // SetUp creates company 1 only, so the second one is added for its divergence.
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')");
    Sql("INSERT INTO VELDA_MAT.DIVERGENCIAS_SEFAZ VALUES (539, 'Duplicidade de NF-e com diferenca na Chave de Acesso')");
    Sql("INSERT INTO VELDA_MAT.DIVERGENCIA_XML VALUES (12906, 1, DATE '2024-03-20', 'MARIA', 539, 'DA MATRIZ')");
    Sql("INSERT INTO VELDA_MAT.DIVERGENCIA_XML VALUES (12907, 2, DATE '2024-03-20', 'ANA', 539, 'DA FILIAL')");
    conexao->commit();
    TF_Nota_Entrada_DE_PARA_Produtos* t = Carrega(Fixture(QStringLiteral("nfe-2.00.xml")), false);
    QStringList textos;
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
        // The report is generated inside the handler, while the preview is still open, and the
        // texts of its first page are kept for the checks. The preview is then cancelled.
        textos = static_cast<TF_Preview&>(f).Viewer()->GetReport()->Generate().PageTexts(0);
        return int(ui::mrCancel);
    });
    t->B_NovoClick(*t->B_Novo);
    const std::string todos = textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("DA MATRIZ"))) << todos;
    EXPECT_FALSE(textos.contains(QStringLiteral("DA FILIAL"))) << todos;
}

TEST_F(ImportacaoV1, ASituationTypedOnACTeRowLeavesItsRatesAsTheyAre) {
    // Both new situations have taxation type 2, unlike the 000 and 50 of the parameter, which have
    // type 1.
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
        "CODIGO_TIPO_REDUCAO) VALUES ('040', 'ISENTA', 2, 0)");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'SEM CREDITO', 'E', 2)");
    conexao->commit();
    TF_Nota_Entrada_DE_PARA_Produtos* t = Carrega(Fixture(QStringLiteral("cte-1.04.xml")), true);
    Categoria(*t, QStringLiteral("10"));
    data::MemoryDataset& r = t->RxMemoryData;
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDescricao"), QStringLiteral("FRETE PESO")));
    // The starting rates are asserted, because finding them unchanged later proves nothing if they
    // were not there before.
    ASSERT_DOUBLE_EQ(Num(r, "AliquotaIcms"), 12);
    ASSERT_DOUBLE_EQ(Num(r, "AliquotaPis"), 1.65);
    // The parameter gives an IPI rate of 0, which could not be told from a cleared one, so 5 is
    // written first.
    Escreve(r, "AliquotaIPI", QStringLiteral("5"));
    dialogs.ClearCalls();
    // Situations without credit: the later screens would clear and lock the rates.
    Escreve(r, "IcmsPara", QStringLiteral("040"));
    Escreve(r, "IpiPara", QStringLiteral("053"));
    Escreve(r, "CofinsPara", QStringLiteral("70"));
    r.Post();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    // The checks come after Post, so they also cover whatever posting the row does to its rates.
    EXPECT_DOUBLE_EQ(Num(r, "AliquotaIcms"), 12);
    EXPECT_DOUBLE_EQ(Num(r, "AliquotaIPI"), 5);
    EXPECT_DOUBLE_EQ(Num(r, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(Num(r, "AliquotaCofins"), 7.6);
    // F3 in the grid opens no lookup on a CT-e.
    dialogs.ClearCalls();
    t->cxGrid1DBBandedTableView1->SetSelectedField(r.FieldByName(QStringLiteral("CfopPara")));
    PressKey(*t->cxGrid1DBBandedTableView1, Qt::Key_F3);
    // The same key on the same column opens the list of natures on an NF-e; on a CT-e nothing at
    // all is called.
    EXPECT_TRUE(dialogs.Calls().empty());
}

}  // namespace
