// The own material of an item row on the second-generation import screen: the document unit matched as
// printed, the purchase-unit quantity, the lookup lists of materials and CFOPs, the item grid's height,
// and the visible order list with the material button that copies it into the note's order rows.

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Joins a list into one printable string, so a failed comparison shows both lists whole. Rows from
// the lookup helper hold a bare bar between their two columns, while list entries are parted by a
// bar with spaces, so the two stay distinguishable.
std::string J(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// Fixture around one import screen and a small seeded database. The helpers act as the user would:
// they add an item row, give it a material, and answer the modal dialogs. A dialog's answer has to
// be registered before the click or call that opens it.
class MaterialOrdensV2 : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The tests' figures come from these rows. Material 1003 is kept in KG with factor 1 and
        // also bought in CX with factor 12; 1004 is the direct-application one; 1005 has the
        // status 'B' and must stay out of the lookup. Changing a factor, code or state here
        // changes the expected values below.
        for (const char* sql : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'MATRIZ', 'SP')",
                 // The entity's document differs from the supplier's registration: this screen reads the latter.
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA AURORA LTDA', "
                 "'44555666000100', 'SP')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                 "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP')",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO')",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA')",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA, "
                 "CODIGO_ALMOXARIFADO) VALUES (1003, 'KG', 'LUVA NITRILICA', 'D', 0, 3)",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA) "
                 "VALUES (1004, 'UN', 'OLEO LUBRIFICANTE', 'D', 1)",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO) "
                 "VALUES (1005, 'UN', 'BLOQUEADO', 'B')",
                 "INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1003, 'KG', 1, 1)",
                 "INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1003, 'CX', 12, 0)",
                 "INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1004, 'UN', 1, 1)",
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, "
                 "'CENTRAL', 1)",
                 "INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (3, 1003)",
                 "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (4101, 'MANUTENCAO')",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
                 "VALUES (900, 1, 4101, 'MANUTENCAO')",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (31, 'FROTA', 1)",
                 // An open order of the supplier with an item of the lubricant behind a direct-application request.
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, NUMERO_PROCESSO, ANO_PROCESSO, DIRETA, CODIGO_EMPENHO, DATA_EMISSAO, VALOR_TOTAL, "
                 "ENVIADA, APROVADO) VALUES (2024, 17, 'OC-17', 1, 500, 17, 2024, 0, 4101, DATE '2024-03-01', 100, 1, 'S')",
                 "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
                 "QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, APROVADO) VALUES (1701, 2024, 17, 1004, 10, "
                 "0, 10, 100, 1)",
                 "INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, TIPO, CODIGO_MATERIAL, "
                 "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (1701, 1701, 2, 1004, 4101, 31)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "PERMITIR_TRANSP_INTERESTADUAL) VALUES (10, 'COMPRA', 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP (SEQUENCIAL_CATEGORIA_NOTA_ENT, UF) VALUES (10, 'SP')",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, DESCRICAO, OPERACAO, TIPO_NATUREZA) "
                 "VALUES (1102, 'COMPRA DENTRO', 'COMPRA DENTRO', 'E', 'DE')",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, DESCRICAO, OPERACAO, TIPO_NATUREZA) "
                 "VALUES (2102, 'COMPRA FORA', 'COMPRA FORA', 'E', 'FE')",
             })
            Sql(QString::fromUtf8(sql));
        // Committed before the screen exists, so what it reads does not hang on an insert
        // transaction that is still open.
        conexao->commit();
        t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->UfDestinatario = QStringLiteral("SP");
        // Equals CGC in FORNECEDOR, ending in 199, and not CPF_CNPJ in ENTIDADE, ending in 100. A
        // supplier lookup through the wrong table would therefore find nothing and the CFOP test
        // would notice.
        t->CNPJEmitente = QStringLiteral("44555666000199");
        t->codFornec = 500;
        t->TipoDocumento = QStringLiteral("NFe");
        t->edt_Data->SetDate(QDate(2024, 3, 20));
        t->edt_CategoriaEntrada->SetText(QStringLiteral("10"));
    }
    void TearDown() override {
        // The screen goes first, while the session that the base class takes down is still there.
        t.reset();
        SessaoTeste::TearDown();
    }
    // A document row as the loading leaves it.
    void Linha(const QString& unidade, double qtde, double valor = 0) {
        // The appended row remains the current one after the post, which is why Material and Campo
        // need no row argument: they act on the row added last.
        t->RxMemoryData.Append();
        t->RxMemoryData.FieldByName(QStringLiteral("id_item"))->SetAsInteger(t->RxMemoryData.RecordCount());
        t->RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->SetAsString(unidade);
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->SetAsFloat(qtde);
        // The same figure goes into both value fields, so a test that passes 100 expects 100
        // whichever of them the screen works from.
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoValor"))->SetAsFloat(valor);
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoValorLiquido"))->SetAsFloat(valor);
        t->RxMemoryData.Post();
    }
    void Material(const QString& codigo) {
        // The write runs under Guarded, as an event of the interface would, so a handler that
        // refuses the value does not end the test with an exception.
        ui::Control::Guarded([&] {
            // Edit is called only from browse; a row already being edited or inserted keeps its
            // state and its pending values.
            if (t->RxMemoryData.State() == data::dsBrowse) t->RxMemoryData.Edit();
            t->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(codigo);
            // The state is read again because handlers reacting to the new material may have
            // posted the row already, and a post in browse state would be an error.
            if (t->RxMemoryData.State() != data::dsBrowse) t->RxMemoryData.Post();
        });
    }
    QVariant Campo(const char* nome) { return t->RxMemoryData.FieldByName(QString::fromLatin1(nome))->Value(); }
    // What the lookup dialog listed (its columns' names, then the rows' first two columns) and the choice.
    struct Lista {
        QStringList colunas, linhas;
        QString retorno;
    };
    // The lookup of the given kind, or with kind -1 the answer to the next one a button opens.
    Lista Pesquisa(int tipo, const QString& escolha) {
        // Static because with kind -1 the handler runs after this function has returned; a local
        // would be gone by then. The caller gets a copy, so a later lookup does not alter a list
        // already taken.
        static Lista l;
        // Emptied on each call, otherwise the columns and rows of the previous lookup would be
        // added to.
        l = Lista();
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [escolha](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (int i = 0; i < p.Query->FieldCount(); ++i) l.colunas << p.Query->Fields(i)->FieldName();
            // The walk leaves the cursor at the end; the Locate that follows puts it on the chosen
            // row before OK is clicked.
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                l.linhas << p.Query->Fields(0)->AsString() + QLatin1Char('|') + p.Query->Fields(1)->AsString();
            // A choice that is not listed cancels the dialog. Tests use this on purpose by passing
            // an empty string, and a mistyped code shows up as an empty return value.
            if (!p.Query->Locate(p.Query->Fields(0)->FieldName(), escolha)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            // The click on OK has already decided how the dialog closes, so no result of its own
            // is added here.
            return int(ui::mrNone);
        });
        // With kind -1 nothing is opened here: the handler stays registered for the next lookup
        // and the returned list is empty.
        if (tipo >= 0) l.retorno = t->abrePesquisaCodigo(tipo);
        return l;
    }
    // The supplier's order dialog of the order button, answered with the order given (empty: cancelled).
    void EscolheOrdem(const QString& documento) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [documento](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            if (documento.isEmpty()) {
                UserClick(*p.B_Cancela);
                return int(ui::mrNone);
            }
            // Locate needs an open dataset, and the query is opened only if the dialog has not
            // done so itself.
            if (!p.Query->Active()) p.Query->Open();
            // EXPECT and not ASSERT: the latter returns without a value, which does not compile in
            // a lambda returning int. After a miss OK is still clicked, so the modal dialog is
            // answered either way.
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Documento"), documento));
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        // Clicked last, once the answer is in place.
        t->B_OrdemCompraClick(*t->B_OrdemCompra);
    }
    // Reads the note's order rows, not the visible list in the memo; the tests compare the two.
    // The cursor is left at the end.
    QStringList Ordens() {
        QStringList r;
        for (t->RxMemoryOrdemCompra.First(); !t->RxMemoryOrdemCompra.Eof(); t->RxMemoryOrdemCompra.Next())
            r << t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString();
        return r;
    }
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> t;
};

// The converted quantity is the document quantity times the factor of the unit found: 2.5 × 12 =
// 30 for the box, 2.5 × 1 = 2.5 when the unit falls back to the main one.
TEST_F(MaterialOrdensV2, TheDocumentUnitIsMatchedAsPrinted) {
    // "CX" as printed: bought in boxes of 12.
    Linha(QStringLiteral("CX"), 2.5);
    Material(QStringLiteral("1003"));
    EXPECT_EQ(Campo("UnidadeMaterial").toString(), QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(Campo("FatorConversao").toDouble(), 12);
    EXPECT_DOUBLE_EQ(Campo("QuantidadeConvertida").toDouble(), 30);
    // The warehouse comes from the material's own registration, where 1003 has warehouse 3.
    EXPECT_EQ(Campo("CodigoAlmoxarifado").toInt(), 3);
    // "cx" in lower case is no registered unit: the material's main unit and its factor.
    Linha(QStringLiteral("cx"), 2.5);
    Material(QStringLiteral("1003"));
    EXPECT_EQ(Campo("UnidadeMaterial").toString(), QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(Campo("FatorConversao").toDouble(), 1);
    EXPECT_DOUBLE_EQ(Campo("QuantidadeConvertida").toDouble(), 2.5);
    // Called directly, the factor update falls back in the same silent way: factor 1 and no
    // dialog. Only the unit check further down speaks up.
    t->AtualizaFatorConversao(QStringLiteral("1003"), QStringLiteral("cx"));
    EXPECT_DOUBLE_EQ(Campo("FatorConversao").toDouble(), 1);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    // The save's unit check refuses it in a box and stops.
    EXPECT_THROW(t->validaUnidadeMedida(QStringLiteral("cx")), rtl::EAbort);
    // ASSERT because the next lines dereference the last message, which must exist.
    ASSERT_EQ(dialogs.Texts().size(), 1) << J(dialogs.Texts());
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral(" - Unidade de Medida informada não existe! Por Favor verifique!"));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Nota Entrada"));
    // Clears the refusal just recorded, so that the last check sees only what the registered unit
    // causes.
    dialogs.ClearCalls();
    EXPECT_NO_THROW(t->validaUnidadeMedida(QStringLiteral("CX")));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// With the switch at 0 the quantity is converted, 2.5 × 12 = 30, and the 7 is ignored. With 1 the
// 7 passed in is returned as it is, without a factor.
TEST_F(MaterialOrdensV2, ThePurchaseUnitQuantityFollowsTheCategorysSwitch) {
    t->calcula_qtd = 0;
    EXPECT_DOUBLE_EQ(t->retornaQtd(1003, 2.5, 7, QStringLiteral("CX")), 30);
    t->calcula_qtd = 1;
    EXPECT_DOUBLE_EQ(t->retornaQtd(1003, 2.5, 7, QStringLiteral("CX")), 7);
}

TEST_F(MaterialOrdensV2, TheMaterialAndCfopListsOfThisGeneration) {
    Linha(QStringLiteral("UN"), 1);
    // No order listed: code and name of the materials in use, by code.
    Lista m = Pesquisa(0, QStringLiteral("1004"));
    EXPECT_EQ(m.colunas, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
    // 1005 is missing because of its status 'B', and the order by code is part of the expectation.
    EXPECT_EQ(J(m.linhas), J({QStringLiteral("1003|LUVA NITRILICA"), QStringLiteral("1004|OLEO LUBRIFICANTE")}));
    EXPECT_EQ(m.retorno, QStringLiteral("1004"));
    // The supplier of the CFOP list is the one registered with the emitter's CNPJ, in the company's state:
    // only operations within the state, though the category has an exception for it.
    t->codigo_fornecedor = 0;
    // The supplier was set to 0 just before, so the 500 checked below can only have been found by
    // this lookup through the CNPJ.
    Lista c = Pesquisa(1, QStringLiteral("1102"));
    // Of the two seeded operations, 1102 has the type 'DE' and 2102 the type 'FE'; exactly one of
    // them is listed for a given supplier.
    EXPECT_EQ(J(c.linhas), J({QStringLiteral("1102|COMPRA DENTRO")}));
    EXPECT_EQ(c.retorno, QStringLiteral("1102"));
    EXPECT_EQ(t->codigo_fornecedor, 500);
    // No supplier of that CNPJ: supplier 0, operations from other states.
    t->CNPJEmitente = QStringLiteral("99888777000166");
    c = Pesquisa(1, QString());
    EXPECT_EQ(J(c.linhas), J({QStringLiteral("2102|COMPRA FORA")}));
    EXPECT_EQ(c.retorno, QString());
    // The 500 left by the previous lookup must be overwritten; keeping it would list operations
    // for a supplier that is not the emitter.
    EXPECT_EQ(t->codigo_fornecedor, 0);
}

TEST_F(MaterialOrdensV2, TheItemGridIsTallerForAnNfeThanForACte) {
    const QString nfe = QStringLiteral(
        "<nfeProc versao=\"3.10\"><NFe><infNFe Id=\"NFe35240344555666000199550010000047111000000011\" versao=\"3.10\">"
        "<ide><mod>55</mod><serie>1</serie><nNF>4711</nNF><dhEmi>2024-03-07T10:00:00-03:00</dhEmi></ide>"
        "<emit><CNPJ>44555666000100</CNPJ></emit><total><ICMSTot><vNF>10.00</vNF></ICMSTot></total></infNFe></NFe>"
        "</nfeProc>");
    const QString cte = QStringLiteral(
        "<cteProc versao=\"2.00\"><CTe><infCte Id=\"CTe35240344555666000199570010000007771000000017\" versao=\"2.00\">"
        "<ide><nCT>777</nCT><dhEmi>2024-03-07T10:00:00-03:00</dhEmi></ide><emit><CNPJ>44555666000100</CNPJ></emit>"
        "<vPrest><vTPrest>10.00</vTPrest></vPrest></infCte></CTe></cteProc>");
    for (const auto& [texto, especie, altura] :
         {std::tuple{nfe, QStringLiteral("NFE"), 262}, std::tuple{cte, QStringLiteral("CTE"), 135}}) {
        // A new screen for each document, apart from the fixture's, so that the height set for one
        // kind cannot carry over to the other.
        auto s = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(nullptr);
        s->CodigoEmpresa = 1;
        // The kind and the XML are in place before ExecutaWS reads the document, and the height is
        // measured only after Show.
        s->nEspecie = especie;
        s->XMLDocument1.XML = QStringList{texto};
        s->ExecutaWS(especie);
        s->Show();
        // The kind is printed on failure, since both documents pass through this same line.
        EXPECT_EQ(s->cxGrid1DBBandedTableView1->Height(), altura) << especie.toStdString();
        ExpectCleanLayout(*s);
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
}

TEST_F(MaterialOrdensV2, TheMaterialButtonCopiesTheListedOrdersOnceForADirectMaterial) {
    Linha(QStringLiteral("UN"), 1, 100);
    // The same order twice: listed twice; a cancelled dialog adds nothing.
    EscolheOrdem(QStringLiteral("2024/17"));
    EscolheOrdem(QStringLiteral("2024/17"));
    EscolheOrdem(QString());
    EXPECT_EQ(J(t->Memo_OrdemCompra->Lines().List()), J({QStringLiteral("2024/17"), QStringLiteral("2024/17")}));
    // Choosing orders fills only the visible list; the note's order rows stay empty until a
    // material is chosen.
    EXPECT_TRUE(Ordens().isEmpty());
    // Choosing the direct lubricant: the list becomes the note's order rows, and its request proposes
    // the cost distribution of the whole item.
    Pesquisa(-1, QStringLiteral("1004"));
    // The button opens the lookup answered by the line before; its handler stores the code and
    // copies the orders.
    t->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(t->cxGrid1DBBandedTableView1);
    EXPECT_EQ(Campo("ProdutoPara").toString(), QStringLiteral("1004"));
    EXPECT_EQ(Campo("AplicacaoDireta").toInt(), 1);
    EXPECT_EQ(J(Ordens()), J({QStringLiteral("2024/17"), QStringLiteral("2024/17")}));
    EXPECT_TRUE(t->GBDistribuicao->Visible());
    // One row although the order was listed twice: the duplicate does not double the distribution.
    ASSERT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 1);
    t->RxMDistribuicaoCusto.First();
    // 4101 is the account number carried by the request, not the key 900 of its CONTA_CONTABIL
    // row.
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->AsInteger(), 4101);
    EXPECT_DOUBLE_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsFloat(), 100);
    // Posting the rows left the list as it was; clearing it keeps the rows, and a second choice copies nothing.
    EXPECT_EQ(t->Memo_OrdemCompra->Lines().List().size(), 2);
    t->B_LimpaOCClick(*t->B_LimpaOC);
    EXPECT_TRUE(t->Memo_OrdemCompra->Lines().List().isEmpty());
    // The list holds an order again, so a second copy would be visible: the count would be 3
    // instead of 2.
    EscolheOrdem(QStringLiteral("2024/17"));
    Pesquisa(-1, QStringLiteral("1004"));
    t->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(t->cxGrid1DBBandedTableView1);
    EXPECT_EQ(Ordens().size(), 2);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
}

TEST_F(MaterialOrdensV2, AManualDistributionRowRefusesAnUnknownCostObjectAndAZeroValue) {
    Linha(QStringLiteral("UN"), 1, 100);
    Material(QStringLiteral("1004"));
    // The button adds a distribution row that takes its material from the current item row, so the
    // material has to be set first.
    t->BIncluirDistribuicaoClick(*t->BIncluirDistribuicao);
    auto& d = t->RxMDistribuicaoCusto;
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(d.FieldByName(QStringLiteral("ProdutoPara"))->AsString(), QStringLiteral("1004"));
    // Unlike Material, this writes a field without posting, so a test can tell a refusal at the
    // field from a refusal at the post.
    auto escreve = [&](const char* campo, const QVariant& valor) {
        ui::Control::Guarded([&] {
            if (d.State() == data::dsBrowse) d.Edit();
            d.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
        });
    };
    // Only cost object 31 is seeded. The message appears on the write itself, before any post.
    escreve("CodigoObjetoCusto", QStringLiteral("99"));
    ASSERT_EQ(dialogs.Texts().size(), 1) << J(dialogs.Texts());
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral(" - Objeto de Custo não existe!"));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Distribuição de Custo"));
    EXPECT_TRUE(dialogs.LastMessage()->flags & ui::MB_ICONINFORMATION);
    dialogs.ClearCalls();
    // Drops the refused value and leaves edit mode, while the row itself remains for the next
    // step. The dialogs were cleared beforehand, so a message raised by the cancel would fail the
    // check below.
    d.Cancel();
    // An account without value: the error dialog, and the row stays in edit.
    escreve("CodigoContaContabil", 4101);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    // The refused post must not throw out of the test; Guarded keeps it inside, so the dialog and
    // the state can be examined.
    ui::Control::Guarded([&] { d.Post(); });
    // Compares the whole list, so a second message would fail too; the text includes its trailing
    // space.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("É necessário informar o Valor! ")});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    // Still in edit, the row keeps the account entered and the user can add the value and post
    // again.
    EXPECT_EQ(d.State(), data::dsEdit);
}

}  // namespace
