// The third-generation import screen's own documents: the category's boxes, the purchase orders with
// their list, occurrence reports and the expense contract, the cost distribution with its proposals,
// and the CT-e's related documents with what the save writes of them.

#include <QDir>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Drives the third-generation import form against a small in-memory set of rows, without showing
// it. SetUp seeds companies, suppliers, one material and its accounts, then builds the form with
// the fields a loaded note would have set. The helpers add items, orders and categories to that
// base. The tests call the form's event and save methods directly, answer its lookups and
// questions through dialogs, and then compare the form's memory tables, captions and written rows.
// Rows are committed before the form is asked to use them, and each test starts from a new form.
class OrdensV3 : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'MATRIZ', 'SP')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (2, 'FILIAL', 'SP')");
        // The entity, supplier 500 and the form's CNPJEmitente carry the same CNPJ. Lookups may go
        // by code, by entity or by CNPJ, so the three have to stay in step when one is changed.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA AURORA LTDA', "
            "'44555666000343', 'MG')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'MG')");
        // Supplier 501 exists so that an order can belong to somebody else. It has no entity, and
        // the order lookup must leave its order 20 out.
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(501, 'OUTRO FORNECEDOR', '11222333000144', 'MG')");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UN')");
        // APLICACAO_DIRETA is 1 here, and that flag reaches the item row once the material is
        // mapped. The distribution tests depend on it, because the rows proposed from an order's
        // requests are made for direct-application materials.
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA) "
            "VALUES (1004, 'UN', 'OLEO LUBRIFICANTE', 'D', 1)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1004, 'UN', 1, 1)");
        // Commitments 4101 and 4102 use the same numbers as the two accounts below but have other
        // descriptions. A row showing 'EMPENHO 4101' was therefore named from the commitment, and
        // one showing 'MANUTENCAO' from the account.
        for (int c : {4101, 4102})
            Sql(QStringLiteral("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (%1, 'EMPENHO %1')").arg(c));
        // The key (900) and the account number (4101) differ on purpose in these rows. A stock
        // account is stored by key and shown by number, so 900 in a group's setup must come out as
        // 4101 in the distribution. Both accounts belong to company 1 only.
        Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
            "VALUES (900, 1, 4101, 'MANUTENCAO')");
        Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
            "VALUES (901, 1, 4102, 'LUBRIFICACAO')");
        Sql("INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (31, 'FROTA', 1)");
        conexao->commit();
        t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->CNPJEmitente = QStringLiteral("44555666000343");
        t->codFornec = 500;
        t->IdEntidade = 10;
        t->TipoDocumento = QStringLiteral("NFe");
        // This entry date is the boundary for two tests: the start date of the financial return
        // rule in the category table, and the due date of a contract instalment. Moving it means
        // moving the dates in both.
        t->edt_Data->SetDate(QDate(2024, 3, 20));
    }
    void TearDown() override {
        // The form goes first, while the session it works on is still up. The base class takes the
        // session down afterwards.
        t.reset();
        // This flag is global and not part of the form, so a new form would not clear it. The
        // proposals test sets it to true, and without the reset the tests after it would run as
        // unattended imports.
        ImportacaoAutomatica = false;
        SessaoTeste::TearDown();
    }
    // An item row as the loading and the mapping leave it.
    void Item(int id, const QString& material, double valor, double desconto = 0, double ipi = 0) {
        // The row is posted before it gets a material, so the mapping happens as an edit of an
        // existing row. An empty material skips that step and leaves the item unmapped.
        t->RxMemoryData.Append();
        t->RxMemoryData.FieldByName(QStringLiteral("id_item"))->SetAsInteger(id);
        t->RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->SetAsString(QStringLiteral("UN"));
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->SetAsFloat(1);
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoValor"))->SetAsFloat(valor);
        // The net value is only the gross less the discount: 1000 with a discount of 10 stores
        // 990. IPI is kept in its own field and is not added here.
        t->RxMemoryData.FieldByName(QStringLiteral("ProdutoValorLiquido"))->SetAsFloat(valor - desconto);
        t->RxMemoryData.FieldByName(QStringLiteral("DescontoItem"))->SetAsFloat(desconto);
        t->RxMemoryData.FieldByName(QStringLiteral("ValorIPI"))->SetAsFloat(ipi);
        t->RxMemoryData.Post();
        if (!material.isEmpty()) {
            t->RxMemoryData.Edit();
            t->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(material);
            // Assigning the material can run the form's own field handling, after which the row
            // may already be back in browse. Post is called only if an edit is still open.
            if (t->RxMemoryData.State() != data::dsBrowse) t->RxMemoryData.Post();
        }
    }
    // An open order of the supplier: sent, approved, one approved item not fully received.
    void Ordem(int numero, double fornecedor = 500, const char* baixa = "NULL") {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                           "CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_PROCESSO, ANO_PROCESSO, DIRETA, CODIGO_EMPENHO, "
                           "DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO, DATA_BAIXA) VALUES (2024, %1, 'OC-%1', 1, %2, "
                           "%1, 2024, 0, 4101, DATE '2024-03-01', 100, 1, 'S', %3)")
                .arg(numero)
                .arg(fornecedor)
                .arg(QLatin1String(baixa)));
        conexao->commit();
    }
    // Adds an approved item of quantity 10 with nothing received, and one request tied to it under
    // the same id. The request carries the commitment and cost object 31, which is where the
    // distribution gets its account and object. A value of 60 gives a unit value of 6.
    void ItemOrdem(int id, int numero, double valor, int empenho) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                           "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, APROVADO) "
                           "VALUES (%1, 2024, %2, 1004, 10, 0, %3 / 10, %3, 1)")
                .arg(id)
                .arg(numero)
                .arg(valor));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, "
                           "TIPO, CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (%1, %1, 2, 1004, %2, 31)")
                .arg(id)
                .arg(empenho));
        conexao->commit();
    }
    // Columns and values are two comma-separated lists that must match in count and order. With
    // both empty, only the sequence and description are written, so the flags keep whatever the
    // table gives a new row.
    void Categoria(int seq, const QString& colunas, const QString& valores) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO%1) "
                           "VALUES (%2, 'CATEGORIA %2'%3)")
                .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                .arg(seq)
                .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        conexao->commit();
    }
    // Opens the category directly, for the tests that call a save step without leaving the
    // category field first. The query is closed before the parameter changes, because an open one
    // would go on showing the previous category.
    void AbreCategoria(int seq) {
        t->q_CategoriaEntrada.Close();
        t->q_CategoriaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(seq);
        t->q_CategoriaEntrada.Open();
    }
    QStringList Lista() { return t->Memo_OrdemCompra->Lines().List(); }
    // Gives the path for a picture, or an empty string when CORVANA_TEST_OUTPUT is not set.
    // Callers take the empty string as the sign to skip rendering, so an ordinary run writes no
    // files.
    QString Saida(const QString& nome) {
        const QString dir = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (dir.isEmpty()) return QString();
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + nome;
    }
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> t;
};

// Runs one form through a table of category, document type and start date, so every case also
// proves that the boxes of the case before it were hidden again and its flags reset.
TEST_F(OrdensV3, TheCategoryShowsItsBoxes) {
    Categoria(1, QStringLiteral("CONTRATO_DESPESA, EXIGE_ORDEM_COMPRA_ANIMAIS"), QStringLiteral("1, 1"));
    Categoria(2, QStringLiteral("SOLICITAR_BOLETIM_OCORRENCIA"), QStringLiteral("1"));
    Categoria(3, QString(), QString());
    Categoria(4, QStringLiteral("CONTRATO_DESPESA"), QStringLiteral("1"));
    // The booleans are the expected visibility of the boxes and the integers the expected flags on
    // the form. The two can differ: category 1 on an NFe sets contrato_despesa to 1 while the
    // contract box stays hidden, and category 4 on a CTe shows it.
    struct Caso {
        int categoria;
        const char* documento;
        // Pasted into the update as SQL text. Category 2 runs with three values against the entry
        // date of 20 March: none hides the financial rule box, the same day shows it, and 21 March
        // hides it again, so the start day itself counts.
        const char* inicio;  // INICIO_NOVA_DEV_FINANCEIRA
        bool ordem, boletim, regra, animais, contrato;
        int sBoletim, sContrato, sAnimais;
    } casos[] = {
        {1, "NFe", "NULL", false, false, false, true, false, 0, 1, 1},
        {2, "NFe", "NULL", false, true, false, false, false, 1, 0, 0},
        {2, "NFe", "DATE '2024-03-20'", false, true, true, false, false, 1, 0, 0},
        {2, "NFe", "DATE '2024-03-21'", false, true, false, false, false, 1, 0, 0},
        {3, "NFe", "NULL", true, false, false, false, false, 0, 0, 0},
        {3, "CTe", "NULL", false, false, false, false, false, 0, 0, 0},
        {4, "CTe", "NULL", false, false, false, false, true, 0, 1, 0},
    };
    Item(1, QString(), 10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.categoria);
        SCOPED_TRACE(c.documento);
        // The start date is a setting of the installation and not of the category. It is changed
        // and committed before the exit handler runs, so that the handler finds the value of this
        // case.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INICIO_NOVA_DEV_FINANCEIRA = %1").arg(QLatin1String(c.inicio)));
        conexao->commit();
        t->TipoDocumento = QString::fromLatin1(c.documento);
        t->old_Categoria = 9;  // a category was already chosen: no second mapping proposal
        t->edt_CategoriaEntrada->SetText(QString::number(c.categoria));
        // Setting the text does not leave the field, so the exit handler is called by hand. It is
        // the step that reads the category and sets the boxes and flags checked below.
        t->edt_CategoriaEntradaExit(*t->edt_CategoriaEntrada);
        EXPECT_EQ(t->GBOrdemCompra->Visible(), c.ordem);
        EXPECT_EQ(t->GBBoletimOcorrencia->Visible(), c.boletim);
        EXPECT_EQ(t->GBRegraFinanceira->Visible(), c.regra);
        EXPECT_EQ(t->GBOrdemCompraAnimais->Visible(), c.animais);
        EXPECT_EQ(t->GBContratoDespesas->Visible(), c.contrato);
        EXPECT_EQ(t->solicita_boletim_ocorrencia, c.sBoletim);
        EXPECT_EQ(t->contrato_despesa, c.sContrato);
        EXPECT_EQ(t->ordem_compra_animais, c.sAnimais);
    }
}

// Follows the order list through the lookup, the memory table and the memo: two orders are added,
// then deleted one by one with a refused confirmation first, and a cancelled lookup ends the test.
TEST_F(OrdensV3, AnOrderIsChosenListedAndDeleted) {
    Ordem(17);
    Ordem(18);
    Ordem(19, 500, "DATE '2024-03-02'");  // closed by hand
    Ordem(20, 501);                       // another supplier
    for (int o : {17, 18, 19, 20}) ItemOrdem(o, o, 100, 4101);
    // The two open orders get their payment terms from different places. Order 17 has them through
    // a quotation of supplier 500 and its payment condition, order 18 as free text of its own.
    Sql("INSERT INTO VELDA_MAT.CONDICAO_PAGAMENTO_COMPRA VALUES (1, '30/60/90 DIAS')");
    Sql("INSERT INTO VELDA_MAT.COTACAO_COMPRA VALUES (1, 17, 2024)");
    Sql("INSERT INTO VELDA_MAT.COTACAO_COMPRA_FORNECEDOR VALUES (1, 1, 500, 1)");
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO VALUES (2024, 18, "
        "'BOLETO 28 DDL - PARCELA UNICA COM VENCIMENTO NO FINAL DO MES')");
    conexao->commit();
    // Registers the answer to the next lookup and then clicks the add button, since the click does
    // not return until the lookup closes. The handler checks how the form set up the search,
    // collects the offered orders, moves to the wanted one and presses OK.
    auto escolhe = [&](const QString& documento, QStringList* linhas) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&, documento, linhas](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(f.Width(), 750);
            EXPECT_EQ(p.ResultField, 2);
            EXPECT_FALSE(p.WordSearch);
            EXPECT_TRUE(p.Query->SQL().Text().contains(QStringLiteral("/* Filter */")));
            EXPECT_EQ(p.Query->ParamByName(QStringLiteral("CNPJ"))->AsString(), QStringLiteral("44555666000343"));
            if (!p.Query->Active()) p.Query->Open();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                *linhas << p.Query->FieldByName(QStringLiteral("Documento"))->AsString();
            p.Query->Locate(QStringLiteral("Documento"), documento);
            UserClick(*p.B_OK);
            // The button click has already given the form its result. Returning mrNone leaves that
            // result as it is.
            return int(ui::mrNone);
        });
        t->b_add_ordemClick(*t->b_add_ordem);
    };
    QStringList linhas;
    escolhe(QStringLiteral("2024/18"), &linhas);
    // Order 19 is written off and order 20 belongs to supplier 501, so neither is offered although
    // both have the same open item as the others.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("2024/17"), QStringLiteral("2024/18")}));
    ASSERT_EQ(t->RxMemoryOrdemCompra.RecordCount(), 1);
    EXPECT_EQ(t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString(), QStringLiteral("18"));
    EXPECT_EQ(t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsInteger(), 2024);
    EXPECT_EQ(t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsInteger(), 4101);
    // The free text is cut to 40 characters, which is why it ends in the middle of a word at
    // "VENCIM". The shorter text of order 17 comes through whole.
    EXPECT_EQ(t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString(),
              QStringLiteral("BOLETO 28 DDL - PARCELA UNICA COM VENCIM"));
    // The handler appends to the list, so it is emptied before the second lookup.
    linhas.clear();
    escolhe(QStringLiteral("2024/17"), &linhas);
    EXPECT_EQ(t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString(), QStringLiteral("30/60/90 DIAS"));
    // The memo follows the order of choosing and not the order number: 18 was taken first.
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("2024/18"), QStringLiteral("2024/17")}));
    t->GBOrdemCompra->SetVisible(true);
    ExpectCleanLayout(*t);
    if (!Saida(QStringLiteral("incoming_v3_ordens_compra.png")).isEmpty()) {
        EXPECT_TRUE(t->RenderToPng(Saida(QStringLiteral("incoming_v3_ordens_compra.png"))));
    }

    // No keeps the row; Yes deletes the current one and the list follows.
    dialogs.ClearCalls();
    // The answer has to be queued before the click, because the question is asked inside the
    // handler. The earlier texts were cleared so that the comparison below sees only this
    // question.
    dialogs.Answer(ui::mrNo);
    t->b_exclui_ordemClick(*t->b_exclui_ordem);
    ASSERT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Confirma exclusão do registro selecionado?")});
    EXPECT_EQ(t->RxMemoryOrdemCompra.RecordCount(), 2);
    dialogs.Answer(ui::mrYes);
    t->b_exclui_ordemClick(*t->b_exclui_ordem);
    // The current row is the one added last, order 17, so 18 is what remains. The next confirmed
    // deletion empties both table and memo.
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("2024/18")});
    dialogs.Answer(ui::mrYes);
    t->b_exclui_ordemClick(*t->b_exclui_ordem);
    EXPECT_TRUE(Lista().isEmpty());

    // A cancelled lookup adds nothing.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [](ui::Form& f) {
        UserClick(*static_cast<TF_PesquisaGlobal&>(f).B_Cancela);
        return int(ui::mrNone);
    });
    t->b_add_ordemClick(*t->b_add_ordem);
    EXPECT_TRUE(t->RxMemoryOrdemCompra.IsEmpty());
}

// Covers the list refresh first and then three small queries that the form uses to decide about
// orders and card sales.
TEST_F(OrdensV3, TheListRefreshKeepsItsLinesOnceAndTheOrderQueries) {
    Ordem(17);
    Ordem(18);
    for (int o : {17, 18}) {
        t->RxMemoryOrdemCompra.Append();
        t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetAsFloat(2024);
        t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(QString::number(o));
        t->RxMemoryOrdemCompra.Post();
    }
    // The memo starts with a line the table also has and with a blank one. After the refresh
    // 2024/17 appears once, the blank is gone and 2024/18 has been added.
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/17"));
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral(" "));
    t->atualizaListaOrdensCompra();
    // The plain order numbers find no order: nothing comes under the second key.
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("2024/17"), QStringLiteral("2024/18")}));
    // The key is the year and number joined by a slash, and the result is the order's text number.
    // A bare "17" has no year and gives an empty string, not an error.
    EXPECT_EQ(t->buscaNumeroOrdem(QStringLiteral("2024/17")), QStringLiteral("OC-17"));
    EXPECT_EQ(t->buscaNumeroOrdem(QStringLiteral("17")), QString());

    Categoria(5, QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"), QStringLiteral("1"));
    Categoria(6, QString(), QString());
    EXPECT_TRUE(t->ordemCompraObrigatoria(5));
    EXPECT_FALSE(t->ordemCompraObrigatoria(6));

    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTAO', 'CT')");
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'BOLETO', 'BL')");
    // The path runs from the entry note to its report, to the sales order, to the kind of charge.
    // Note 800 reaches order 70 and type 'CT', note 801 reaches order 71 and type 'BL'. Note 802
    // has no report at all and must answer false.
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (70, 1, 1)");
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (71, 1, 2)");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 70, 800)");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 71, 801)");
    conexao->commit();
    EXPECT_TRUE(t->boletimPedidoCartao(800));
    EXPECT_FALSE(t->boletimPedidoCartao(801));
    EXPECT_FALSE(t->boletimPedidoCartao(802));
}

TEST_F(OrdensV3, AnOccurrenceReportNeedsTheCustomerAndItsItems) {
    // The issuer is only a supplier at this point, and a report is looked up by customer. The
    // click has to abort before any search opens, and the customer fields must stay at zero and
    // empty.
    EXPECT_THROW(t->btnAdicionaBOClick(*t->btnAdicionaBO), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Cliente não encontrado! ")});
    EXPECT_EQ(t->ClienteBOCodigo, 0);
    EXPECT_TRUE(t->ClienteBOCnpj.isEmpty());

    // From here the same CNPJ and entity also belong to customer 300, so the next click gets past
    // the customer check.
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES (300, 10, "
        "'DISTRIBUIDORA AURORA LTDA', '44555666000343')");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
        "NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, GERA_RECEPCAO_FISICA) VALUES (40, 70, 'P', DATE '2024-03-10', 0, 1, "
        "300, 1)");
    // Report 41 has no row in the item table, while report 40 gets one below. Both belong to the
    // customer and can be chosen, so the refusal of 41 comes after the choice.
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
        "NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (41, 71, 'I', DATE '2024-03-11', 0, 1, 300)");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV) "
        "VALUES (1, 40)");
    // This outgoing note shares sales order 70 with report 40, which is how the report's row comes
    // to show note number 1234.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (5, 1234, 70)");
    conexao->commit();
    auto escolhe = [&](const QString& id) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [id](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            // The search is positioned on its first column, whatever name the query gives it,
            // because that column holds the report's id.
            p.Query->Locate(p.Query->Fields(0)->FieldName(), id);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        // A refused report may leave the click by an abort. It is swallowed here so that one
        // helper serves both outcomes, and the callers judge by the message and by the rows in the
        // table.
        try {
            t->btnAdicionaBOClick(*t->btnAdicionaBO);
        } catch (const rtl::EAbort&) {
        }
    };
    dialogs.ClearCalls();
    escolhe(QStringLiteral("41"));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                   "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ")});
    EXPECT_TRUE(t->RxMemoryBO.IsEmpty());
    escolhe(QStringLiteral("40"));
    ASSERT_EQ(t->RxMemoryBO.RecordCount(), 1);
    // The stored codes are turned into words for the grid: operation 'P' reads "Parcial" and a
    // physical reception of 1 reads "Sim".
    EXPECT_EQ(t->RxMemoryBO.FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))->AsString(), QStringLiteral("Parcial"));
    EXPECT_EQ(t->RxMemoryBO.FieldByName(QStringLiteral("DESC_RECEPCAO_FISICA"))->AsString(), QStringLiteral("Sim"));
    EXPECT_EQ(t->RxMemoryBO.FieldByName(QStringLiteral("NF"))->AsInteger(), 1234);
    EXPECT_EQ(t->ClienteBOCodigo, 300);
}

TEST_F(OrdensV3, TheContractInstalmentIsCheckedAgainstTheEntryDate) {
    // With no supplier code there is nothing to search contracts by, so the click must abort with
    // its message. The code is put back right after.
    t->codFornec = 0;
    EXPECT_THROW(t->btnContratoClick(*t->btnContrato), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("É necessário informar o fornecedor!")});
    t->codFornec = 500;
    Sql("INSERT INTO VELDA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (1, 'LOCACAO')");
    Sql("INSERT INTO VELDA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES "
        "(12300, 1, 500, 'LOCACAO DE EMPILHADEIRA')");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (900, 3)");
    conexao->commit();
    // 1 pending, 2 settled, 3 tied to another note.
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, DATA_VENCIMENTO, ID_CONTRATO) "
        "VALUES (1, 'CT-01', 1500, DATE '2024-03-19', 12300)");
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, DATA_VENCIMENTO, ID_CONTRATO, "
        "DATA_BAIXA) VALUES (2, 'CT-02', 700, DATE '2024-04-19', 12300, DATE '2024-03-01')");
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, DATA_VENCIMENTO, ID_CONTRATO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (3, 'CT-03', 300, DATE '2024-05-19', 12300, 800)");
    conexao->commit();
    QStringList contratos, parcelas;
    // Two answers are registered for the same search form and are used in this order: the first
    // serves the contract lookup, the second the instalment lookup. Swapping them would read the
    // wrong columns.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            contratos << p.Query->Fields(0)->AsString() + QLatin1Char('|') + p.Query->Fields(4)->AsString();
        p.Query->First();
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) parcelas << p.Query->Fields(1)->AsString();
        p.Query->First();
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    QString registro;
    // The form writes the chosen title number through this pointer to the caller's variable, so
    // the variable has to stay alive while the form may still write to it.
    t->v_numero_titulo = &registro;
    t->contrato_despesa = 1;
    dialogs.ClearCalls();
    t->btnContratoClick(*t->btnContrato);
    // The pending value counts only instalment 1. The three add up to 2500, but the 700 is settled
    // and the 300 is tied to a note, which leaves 1.500,00. The instalment lookup below offers
    // just CT-01 for the same reasons.
    EXPECT_EQ(contratos, QStringList{QStringLiteral("12300|1.500,00")});
    EXPECT_EQ(t->txtContrato->Caption(), QStringLiteral("LOCACAO DE EMPILHADEIRA"));
    t->btnParcelaClick(*t->btnParcela);
    EXPECT_EQ(parcelas, QStringList{QStringLiteral("CT-01")});
    EXPECT_EQ(t->SeqTituloPagar, 1);
    EXPECT_EQ(t->NumeroTitulo, QStringLiteral("CT-01"));
    EXPECT_EQ(registro, QStringLiteral("CT-01"));
    EXPECT_EQ(t->txtValor->Caption(), QStringLiteral("1.500,00"));
    EXPECT_EQ(t->edtDataVencimento->Date(), QDate(2024, 3, 19));
    // The due date just loaded, 19 March, is already before the entry date, yet choosing the
    // instalment raises nothing. The check belongs to leaving the date field.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // One day before the entry date is refused, the same day passes.
    EXPECT_THROW(t->edtDataVencimentoExit(*t->edtDataVencimento), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data "
                                                          "de vencimento da parcela do título do contrato!")});
    t->edtDataVencimento->SetDate(QDate(2024, 3, 20));
    dialogs.ClearCalls();
    t->edtDataVencimentoExit(*t->edtDataVencimento);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// Follows the split of an item's value over the requests of a chosen order, with the rows shared
// by all items of the same material.
TEST_F(OrdensV3, OrderRequestsShareTheItemsValueTermByTerm) {
    Ordem(17);
    // The two items weigh 60 and 40 out of 100 and carry different commitments, so each gives a
    // distribution row of its own.
    ItemOrdem(1, 17, 60, 4101);
    ItemOrdem(2, 17, 40, 4102);
    // Two items of one material with equal figures. Since the rows belong to the material, a
    // second set made for the second item would show up as four rows in place of two.
    Item(1, QStringLiteral("1004"), 1000, 10, 5);
    Item(2, QStringLiteral("1004"), 1000, 10, 5);
    ASSERT_EQ(t->RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger(), 1);
    // Choosing the order re-reads the rows: a direct-application material gets its rows once.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        if (!p.Query->Active()) p.Query->Open();
        p.Query->Locate(QStringLiteral("Documento"), QStringLiteral("2024/17"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    t->b_add_ordemClick(*t->b_add_ordem);
    auto linhas = [&] {
        QStringList r;
        for (t->RxMDistribuicaoCusto.First(); !t->RxMDistribuicaoCusto.Eof(); t->RxMDistribuicaoCusto.Next())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->AsString(),
                          t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->AsString(),
                          t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->AsString(),
                          QString::number(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsFloat(), 'f', 2));
        return r;
    };
    // Each term is shared and then added up: 60% of 1000, less 60% of 10, plus 60% of 5 is 600 - 6
    // + 3 = 597. The other request gets 400 - 4 + 2 = 398. Together they make 995, the item's
    // value less discount plus IPI.
    const QStringList esperado = {QStringLiteral("4101|EMPENHO 4101|31|597.00"), QStringLiteral("4102|EMPENHO 4102|31|398.00")};
    EXPECT_EQ(linhas(), esperado);
    // Both item rows of the material show the same rows; a row deleted under one is gone for both.
    t->RxMemoryData.First();
    EXPECT_EQ(linhas(), esperado);
    EXPECT_TRUE(t->GBDistribuicao->Visible());
    if (!Saida(QStringLiteral("incoming_v3_distribuicao.png")).isEmpty()) {
        EXPECT_TRUE(t->RenderToPng(Saida(QStringLiteral("incoming_v3_distribuicao.png"))));
    }
    // Reading the rows has left the cursor at the end, so it goes back to the first one, the
    // 597.00 row, before the delete button acts on the current row.
    t->RxMDistribuicaoCusto.First();
    t->BExcluirDistribuicaoClick(*t->BExcluirDistribuicao);
    t->RxMemoryData.Last();
    EXPECT_EQ(linhas(), QStringList{esperado[1]});
    // At the save the table has rows: the direct-application proposal adds nothing.
    t->propoeDistribuicaoAplicacaoDireta();
    EXPECT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 1);

    // A share of 0.125 of 100.10 gives the term 12.51 (halves to the even cent).
    t->RxMemoryData.Edit();
    t->RxMemoryData.FieldByName(QStringLiteral("ProdutoValor"))->SetAsFloat(100.10);
    // With discount and IPI at zero, only the product value is left in the sum: 0.125 of 100.10 is
    // 12.5125, which becomes 12.51. The method reads the current item row, so the changes are
    // posted first.
    t->RxMemoryData.FieldByName(QStringLiteral("DescontoItem"))->SetAsFloat(0);
    t->RxMemoryData.FieldByName(QStringLiteral("ValorIPI"))->SetAsFloat(0);
    t->RxMemoryData.Post();
    EXPECT_DOUBLE_EQ(t->valorProporcional(0.125), 12.51);
}

// Takes one manual row through its checks: account and cost object are verified as they are
// assigned, the value only when the row is posted.
TEST_F(OrdensV3, ManualRowsCheckTheirAccountCostObjectAndValue) {
    Item(7, QStringLiteral("1004"), 50);
    t->BIncluirDistribuicaoClick(*t->BIncluirDistribuicao);
    ASSERT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 1);
    // The new row copies the item id and material from the current item and starts with a value of
    // zero, which is the value the check at posting refuses later.
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->AsInteger(), 7);
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->AsString(), QStringLiteral("1004"));
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsFloat(), 0);
    t->RxMDistribuicaoCusto.Edit();
    EXPECT_THROW(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(9999), rtl::Exception);
    // The line above has already proved that an unknown account is refused. This attempt is there
    // for the wording of the message.
    try {
        t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(9998);
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Conta Contábil não existe!"));
    }
    try {
        t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(QStringLiteral("77"));
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Objeto de Custo não existe!"));
    }
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(4101);
    // Here the name comes from the chart of accounts, not from the commitment of the same number,
    // which would read 'EMPENHO 4101'.
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->AsString(), QStringLiteral("MANUTENCAO"));
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(QStringLiteral("31"));
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))->AsString(), QStringLiteral("FROTA"));
    dialogs.ClearCalls();
    EXPECT_THROW(t->RxMDistribuicaoCusto.Post(), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("É necessário informar o Valor! ")});
    // The refused post must leave the row in edit with what was typed, so that the value can be
    // filled in and the same row posted again.
    EXPECT_EQ(t->RxMDistribuicaoCusto.State(), data::dsEdit);
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(50);
    t->RxMDistribuicaoCusto.Post();
    // A branch accepts the accounts of its head office.
    Sql("INSERT INTO VELDA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_FILIAL, CODIGO_EMPRESA_FILIAL) VALUES (1, 2, 2)");
    conexao->commit();
    // Company 2 has no accounts of its own. 4102 is found only through the branch row that ties it
    // to company 1, which is why that row is committed before the company is switched.
    t->CodigoEmpresa = 2;
    t->RxMDistribuicaoCusto.Edit();
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(4102);
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->AsString(), QStringLiteral("LUBRIFICACAO"));
    t->RxMDistribuicaoCusto.Post();
    // Ins on the grid adds a row, Ctrl+Del takes the current one away without asking.
    dialogs.ClearCalls();
    PressKey(*t->cxGrid5DBTableView1, Qt::Key_Insert);
    EXPECT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 2);
    PressKey(*t->cxGrid5DBTableView1, Qt::Key_Delete, Qt::ControlModifier);
    PressKey(*t->cxGrid5DBTableView1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(t->RxMDistribuicaoCusto.IsEmpty());
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// Calls the save's proposals one after the other on the same table, so the row count grows 1, 2, 3
// and 5, and then has the cleanup take back all but the manual row.
TEST_F(OrdensV3, TheSaveProposalsAddTheirRowsMarkedForARefusedSave) {
    Categoria(8, QStringLiteral("FRETE"), QStringLiteral("1"));
    Categoria(9, QStringLiteral("FRETE, OBTER_CONTA_DOC_REFERENCIADO, OBJETO_CUSTO_FRETE"), QStringLiteral("1, 1, 31"));
    // The two values add up to exactly 100.00, but only item 3 is mapped to a material. That tells
    // apart the proposal that works by material from the one that shares the whole document.
    Item(3, QStringLiteral("1004"), 80.555);
    Item(4, QString(), 19.445);
    // The table normally shows only the rows of the current item's material. With the filter off,
    // the counts below include rows that have no material.
    t->RxMDistribuicaoCusto.SetFiltered(false);
    // A manual row stays whatever the save's outcome.
    t->RxMDistribuicaoCusto.Append();
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("1004"));
    t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(1);
    t->RxMDistribuicaoCusto.Post();

    t->MultiCte_CONTA = 4101;
    t->MultiCte_OBJETO_CUSTO = 31;
    t->MultiCte_DESCR_CONTA_CONTABIL_MC = QStringLiteral("CONTA MC");
    t->MultiCte_DESCR_OBJETO_CUSTO_MC = QStringLiteral("OBJETO MC");
    t->propoeDistribuicaoMultiCte();
    EXPECT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 1);  // only unattended
    ImportacaoAutomatica = true;
    t->propoeDistribuicaoMultiCte();
    ASSERT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 2);
    t->RxMDistribuicaoCusto.Last();
    // Item 3's 80.555 rounded to the cent. Item 4 has no material and gets no row, so the count
    // rises by one only.
    EXPECT_DOUBLE_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsFloat(), 80.56);
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->AsInteger(), 4101);
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->AsString(), QStringLiteral("CONTA MC"));
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->AsString(), QStringLiteral("31"));
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))->AsString(), QStringLiteral("OBJETO MC"));
    EXPECT_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->AsInteger(), 3);

    AbreCategoria(8);
    t->propoeDistribuicaoFrete();
    ASSERT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 3);
    t->RxMDistribuicaoCusto.Last();
    // Plain freight gives a single row for the whole document, 80.555 + 19.445, including the
    // unmapped item. The category names no account, so that field stays null for the user to fill
    // in.
    EXPECT_DOUBLE_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsFloat(), 100.00);
    EXPECT_TRUE(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->IsNull());
    // With the referenced-account rule and a current document not found, nothing.
    AbreCategoria(9);
    t->RxMemoryDocRelacionados.Append();
    t->RxMemoryDocRelacionados.FieldByName(QStringLiteral("tipo_doc"))->SetAsString(QStringLiteral("Não Encon."));
    t->RxMemoryDocRelacionados.Post();
    t->propoeDistribuicaoFrete();
    EXPECT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 3);

    // The current document is a found incoming note: one row per item, by the stock account of its group.
    Sql("UPDATE VELDA_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 2 WHERE CODIGO_MATERIAL = 1004");
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, CODIGO_FAMILIA, CODIGO_GRUPO) "
        "VALUES (1005, 'UN', 'GRAXA', 'D', 1, 3)");
    Sql("INSERT INTO VELDA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_ESTOQUE) "
        "VALUES (1, 1, 2, 900)");
    Sql("INSERT INTO VELDA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_ESTOQUE) "
        "VALUES (1, 1, 3, 901)");
    // The referenced note's items of 100 and 300 out of 400 set the shares. Applied to the
    // document's 100.00 they give 25.00 and 75.00, and cost object 31 comes from category 9.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL) VALUES (12340, 1, 400)");
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL) VALUES (1, 12340, 1004, 100)");
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL) VALUES (2, 12340, 1005, 300)");
    conexao->commit();
    t->RxMemoryDocRelacionados.Edit();
    t->RxMemoryDocRelacionados.FieldByName(QStringLiteral("tipo_doc"))->SetAsString(QStringLiteral("Entrada"));
    t->RxMemoryDocRelacionados.FieldByName(QStringLiteral("sequencial_nota"))->SetAsFloat(12340);
    t->RxMemoryDocRelacionados.Post();
    t->propoeDistribuicaoFrete();
    ASSERT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 5);
    QStringList frete;
    // Record numbers start at 1, so the loop begins after the manual row, the unattended row and
    // the plain freight row, and reads just the two rows added last.
    for (t->RxMDistribuicaoCusto.SetRecNo(4); !t->RxMDistribuicaoCusto.Eof(); t->RxMDistribuicaoCusto.Next())
        frete << QStringLiteral("%1|%2|%3").arg(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->AsString(),
                                                 t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->AsString(),
                                                 QString::number(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsFloat(), 'f', 2));
    EXPECT_EQ(frete, (QStringList{QStringLiteral("4101|31|25.00"), QStringLiteral("4102|31|75.00")}));

    // The refused save takes back what its proposals added, so the next attempt counts the cost once.
    t->removeDistribuicaoPropostaGravacao();
    // Four rows go: one unattended, one plain freight and two by referenced account. The manual
    // row was never marked as a proposal and keeps its value of 1.
    ASSERT_EQ(t->RxMDistribuicaoCusto.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(t->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsFloat(), 1);
}

// A CT-e naming three NF-e: a closed incoming note, an outgoing note in state "C" and an unknown key.
const QString kEntrada = QStringLiteral("35240344555666000343550010000012301000123004");
const QString kSaida = QStringLiteral("35240311222333000144550020000012311000123110");
// No table holds this key, so whatever the form shows for it has to come from its digits: model
// 55, then series 003, then number 000001232.
const QString kDesconhecida = QStringLiteral("35240399888777000100550030000012321000123223");

// Wraps a fragment in the least XML the form needs to find a CT-e's documents. The caller decides
// whether the fragment is a normal document list or a complement.
QString CTe(const QString& documentos) {
    return QStringLiteral("<cteProc><CTe><infCte Id=\"CTe1\">%1</infCte></CTe></cteProc>").arg(documentos);
}

// Adds the notes that a CT-e can refer to and switches the form to that document type. The
// incoming note has a model and the outgoing one does not, which shows in the expected rows.
class DocumentosV3 : public OrdensV3 {
  protected:
    void SetUp() override {
        OrdensV3::SetUp();
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '55')");
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CHAVE_ACESSO_NFE, "
                           "SITUACAO, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                           "VALUES (12301, 1, '%1', 'F', 1230, '1', 'NFE', DATE '2024-03-05', 500, 1)")
                .arg(kEntrada));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, CHAVE_ACESSO_NFE, "
                           "SITUACAO, NOTA_SAIDA, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) "
                           "VALUES (12302, 1, '%1', 'C', 1231, '2', 'NFE', DATE '2024-03-06', 250)")
                .arg(kSaida));
        conexao->commit();
        t->TipoDocumento = QStringLiteral("CTe");
    }
    // The text must be in place before the document is activated, and the document active before
    // its related documents are read.
    void Carrega(const QString& xml) {
        t->XMLDocument1.XML = QStringList{xml};
        t->XMLDocument1.SetActive(true);
        t->carregaDocumentosRelacionados();
    }
    // Joins each related document into one line, so a test compares values and row order at once.
    // It leaves the table's cursor at the end.
    QStringList Linhas() {
        QStringList r;
        auto& d = t->RxMemoryDocRelacionados;
        for (d.First(); !d.Eof(); d.Next())
            r << QStringList{d.FieldByName(QStringLiteral("Nota"))->AsString(), d.FieldByName(QStringLiteral("serie"))->AsString(),
                             d.FieldByName(QStringLiteral("Mod"))->AsString(), d.FieldByName(QStringLiteral("especie"))->AsString(),
                             d.FieldByName(QStringLiteral("tipo_doc"))->AsString(),
                             d.FieldByName(QStringLiteral("NotaNaoEncontrada"))->AsString(),
                             d.FieldByName(QStringLiteral("situacao"))->AsString()}
                     .join(QLatin1Char('|'));
        return r;
    }
};

TEST_F(DocumentosV3, TheCTesDocumentsAreLookedUpAndFlagged) {
    Carrega(CTe(QStringLiteral("<infCTeNorm><infDoc><infNFe><chave>%1</chave></infNFe><infNFe><chave>%2</chave></infNFe>"
                               "<infNFe><chave>%3</chave></infNFe></infDoc></infCTeNorm>")
                    .arg(kEntrada, kSaida, kDesconhecida)));
    // Found notes show what the database holds, such as series "1" and an empty model for the
    // outgoing note. The unknown key shows its own digits, so its series stays "003", and its
    // not-found flag is 1.
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("1230|1|55|NFE|Entrada|0|F"), QStringLiteral("1231|2||NFE|Saida|0|C"),
                                     QStringLiteral("1232|003|55|NFe|Não Encon.|1|")}));
    t->grpDocReferenciados->SetVisible(true);
    t->GBDistribuicao->SetVisible(false);
    const QString png = Saida(QStringLiteral("incoming_v3_documentos_referenciados.png"));
    // Without an output directory the test ends here. The panels and captions below are looked at
    // after rendering, so they are checked only in runs that write pictures.
    if (png.isEmpty()) return;
    EXPECT_TRUE(t->RenderToPng(png));
    // The two warnings are separate: one for the outgoing note, which was found but is in state
    // 'C', the other for the key that matches no note.
    EXPECT_TRUE(t->pnlDocRefNaoEncontradoSaida->Visible());
    EXPECT_TRUE(t->pnlDocRefNaoEncontrado->Visible());
    EXPECT_EQ(t->lbDocRefNaoEncontrado->Caption(), QStringLiteral("Documento Referenciado não encontrado"));
    EXPECT_EQ(t->lbDocRefNaoEncontradoSaida->Caption(), QStringLiteral("Documento referenciado como Nota de Saída não autorizado."));
}

TEST_F(DocumentosV3, AComplementGivesOneRow) {
    Carrega(CTe(QStringLiteral("<infCteComp><chCTe>%1</chCTe></infCteComp>").arg(kDesconhecida)));
    // A complement names a CT-e and not an NF-e, so the species reads "CTe". The rest still comes
    // from the key's digits, which is why the model shows 55.
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("1232|003|55|CTe|Não Encon.|1|")});
}

// Checks the kinds of row the save can write for a related document: a known outgoing note, an
// unknown key, a known producer's note and a keyless document that matches nothing.
TEST_F(DocumentosV3, TheSaveWritesTheRelatedDocuments) {
    Categoria(10, QStringLiteral("RELACIONAR_DOCUMENTOS"), QStringLiteral("0"));
    Categoria(11, QStringLiteral("RELACIONAR_DOCUMENTOS"), QStringLiteral("1"));
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (12310, 1)");
    // Ties the outgoing key to note 12302 in the electronic note table as well, so the two tables
    // agree on the note behind the key.
    Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, CODIGO_EMPRESA, TIPO_DOCUMENTO, "
                       "SEQUENCIAL_NOTA) VALUES (12320, '%1', 1, 1, 12302)")
            .arg(kSaida));
    Sql("INSERT INTO VELDA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, ESPECIE, NUMERO_NOTA, SERIE, "
        "VALOR_TOTAL) VALUES (12330, DATE '2024-03-04', 'NFP', 77, '1', 350)");
    conexao->commit();
    Carrega(CTe(QStringLiteral("<infCTeNorm><infDoc><infNFe><chave>%1</chave></infNFe><infNFe><chave>%2</chave></infNFe>"
                               "</infDoc></infCTeNorm>")
                    .arg(kSaida, kDesconhecida)));
    // Adds a document that has no access key, as a paper note would be. Date and value are given
    // as text, the way the related documents table holds them.
    auto semChave = [&](const char* mod, double nota, const char* valor) {
        auto& d = t->RxMemoryDocRelacionados;
        d.Append();
        d.FieldByName(QStringLiteral("Mod"))->SetAsString(QString::fromLatin1(mod));
        d.FieldByName(QStringLiteral("Nota"))->SetAsFloat(nota);
        d.FieldByName(QStringLiteral("serie"))->SetAsString(QStringLiteral("1"));
        d.FieldByName(QStringLiteral("especie"))->SetAsString(QStringLiteral("NFP"));
        d.FieldByName(QStringLiteral("DataEmissao"))->SetAsString(QStringLiteral("04/03/2024"));
        d.FieldByName(QStringLiteral("Valor"))->SetAsString(QString::fromLatin1(valor));
        d.Post();
    };
    // Number, series, date and value agree with producer's note 12330, so this row is saved with
    // its id. The next one, number 78, has no counterpart and is saved with its own series, number
    // and date.
    semChave("04", 77, "350");
    semChave("2D", 78, "0");
    // Reads the written rows back in id order with a new query each time, so the second call
    // cannot return an earlier result. Null columns become a dash, which makes a missing value
    // visible in the comparison.
    auto escritos = [&] {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT TIPO || '|' || NVL(MODELO, '-') || '|' || NVL(CHAVE_ACESSO, '-') || '|' || NVL(TO_CHAR(NOTA_SAIDA_RELACIONADA), '-') "
            "|| '|' || NVL(TO_CHAR(ID_NOTA_FISCAL_PRODUTOR), '-') || '|' || NVL(SERIE, '-') || '|' || "
            "NVL(TO_CHAR(NUMERO_DOCUMENTO), '-') || '|' || NVL(TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), '-') L "
            "FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 12310 ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS"));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r;
    };
    // A category with the flag at 0 must write nothing, even though the related documents are
    // loaded. The same call is repeated with the flag at 1.
    AbreCategoria(10);
    t->gravaDocumentosRelacionados(12310);
    EXPECT_TRUE(escritos().isEmpty());
    AbreCategoria(11);
    t->gravaDocumentosRelacionados(12310);
    // The rows are compared before the commit below. A document that was identified keeps a link
    // to its note, while one that was not keeps only what is known of it: the key, or else series,
    // number and date.
    EXPECT_EQ(escritos(), (QStringList{QStringLiteral("S|NFE|%1|12302|-|-|-|-").arg(kSaida),
                                   QStringLiteral("I|-|%1|-|-|-|-|-").arg(kDesconhecida),
                                   QStringLiteral("R|NFP|-|-|12330|-|-|-"), QStringLiteral("I|-|-|-|-|1|78|04/03/2024")}));
    // Besides the rows, the save marks the entry note itself with the kinds of document related to
    // it.
    EXPECT_EQ(conexao->selectValue(QStringLiteral(
                  "SELECT TIPO_DOCUMENTOS_RELACIONADOS FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12310")),
              QVariant(QStringLiteral("NS")));
    // The note's save ends the work the related documents were written in.
    conexao->commit();
    EXPECT_EQ(escritos().size(), 4);
}

}  // namespace

namespace {

// The demo installation: the supplier's open orders, its occurrence report, the cattle order, and a CT-e
// naming the demo's closed incoming note, its cancelled outgoing note and a key of no note.
class DocumentosDemoV3 : public UiTest {
  protected:
    DocumentosDemoV3() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~DocumentosDemoV3() override {
        // The form has to be gone before the data module is deleted. TearDown normally did this
        // already, and a second reset does nothing.
        t.reset();
        delete DataModule_Library;
        // The pointer is global, so it is cleared to keep later tests from reaching the deleted
        // module.
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->CNPJEmitente = QStringLiteral("44555666000343");
        t->codFornec = 9950;
        t->IdEntidade = 9950;
        t->edt_Data->SetDate(QDate(2024, 3, 20));
    }
    void TearDown() override {
        t.reset();
        UiTest::TearDown();
    }
    static QString Saida(const QString& nome) {
        const QString dir = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (dir.isEmpty()) return QString();
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + nome;
    }
    // Declared before the form, so that members destroyed in reverse order would also release the
    // form first.
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> t;
};

// Goes through three lookups of the same form in turn. In the demo, the purchase order, the cattle
// order and the occurrence report all carry the number 12301, but they are unrelated records of
// different tables.
TEST_F(DocumentosDemoV3, TheSuppliersOrdersReportAndCattleOrderAreOffered) {
    t->TipoDocumento = QStringLiteral("NFe");
    QStringList ordens;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        if (!p.Query->Active()) p.Query->Open();
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            ordens << p.Query->FieldByName(QStringLiteral("Documento"))->AsString() + QLatin1Char('|') +
                          p.Query->FieldByName(QStringLiteral("Vr.Pendente"))->AsString();
        // The picture is taken inside the handler because the search form is open only until OK is
        // pressed.
        if (!Saida(QStringLiteral("incoming_v3_demo_pesquisa_ordens.png")).isEmpty()) {
            EXPECT_TRUE(f.RenderToPng(Saida(QStringLiteral("incoming_v3_demo_pesquisa_ordens.png"))));
        }
        p.Query->Locate(QStringLiteral("Documento"), QStringLiteral("2024/12301"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    t->b_add_ordemClick(*t->b_add_ordem);
    // Only the presence of the two orders is checked, so the demo may hold more open orders of
    // this supplier. On failure the whole list is printed.
    EXPECT_TRUE(ordens.contains(QStringLiteral("2024/12301|1.000,00"))) << ordens.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ordens.contains(QStringLiteral("2024/12302|400,00"))) << ordens.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(t->RxMemoryOrdemCompra.RecordCount(), 1);
    EXPECT_EQ(t->RxMemoryOrdemCompra.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString(), QStringLiteral("30/60/90 dias"));

    QStringList gado;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            gado << p.Query->Fields(0)->AsString() + QLatin1Char('|') + p.Query->Fields(1)->AsString();
        p.Query->Locate(p.Query->Fields(0)->FieldName(), QStringLiteral("12301"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    t->btnAdicionaOcAnimaisClick(*t->btnAdicionaOcAnimais);
    EXPECT_EQ(gado, QStringList{QStringLiteral("12301|85.400,00")});
    ASSERT_EQ(t->RxMemoryOcAnimais.RecordCount(), 1);
    EXPECT_EQ(t->RxMemoryOcAnimais.FieldByName(QStringLiteral("PECUARISTA"))->AsString(), QStringLiteral("Joao Pecuarista"));
    EXPECT_EQ(t->RxMemoryOcAnimais.FieldByName(QStringLiteral("PROPRIEDADE"))->AsString(), QStringLiteral("Fazenda Boa Vista"));
    EXPECT_DOUBLE_EQ(t->RxMemoryOcAnimais.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 85400);

    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        p.Query->Locate(p.Query->Fields(0)->FieldName(), QStringLiteral("12301"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    t->btnAdicionaBOClick(*t->btnAdicionaBO);
    ASSERT_EQ(t->RxMemoryBO.RecordCount(), 1);
    // The demo's report is a full return, the counterpart of the "Parcial" case tested with seeded
    // rows.
    EXPECT_EQ(t->RxMemoryBO.FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))->AsString(), QStringLiteral("Integral"));
    t->GBOrdemCompra->SetVisible(true);
    t->grpDocReferenciados->SetVisible(false);
    if (!Saida(QStringLiteral("incoming_v3_demo_ordens.png")).isEmpty()) {
        EXPECT_TRUE(t->RenderToPng(Saida(QStringLiteral("incoming_v3_demo_ordens.png"))));
    }
}

TEST_F(DocumentosDemoV3, TheCTesDocumentsAreFoundAmongTheDemoNotes) {
    t->TipoDocumento = QStringLiteral("CTe");
    // This fixture does not have the loading helper, so the same order is kept by hand: text,
    // activation, then reading.
    t->XMLDocument1.XML = QStringList{CTe(QStringLiteral(
        "<infCTeNorm><infDoc><infNFe><chave>35240344555666000343550010000123011000123014</chave></infNFe>"
        "<infNFe><chave>35240311222333000144550020000123021000123023</chave></infNFe>"
        "<infNFe><chave>35240399888777000100550030000123031000123039</chave></infNFe></infDoc></infCTeNorm>"))};
    t->XMLDocument1.SetActive(true);
    t->carregaDocumentosRelacionados();
    QStringList tipos;
    for (t->RxMemoryDocRelacionados.First(); !t->RxMemoryDocRelacionados.Eof(); t->RxMemoryDocRelacionados.Next())
        tipos << t->RxMemoryDocRelacionados.FieldByName(QStringLiteral("tipo_doc"))->AsString() + QLatin1Char('|') +
                     t->RxMemoryDocRelacionados.FieldByName(QStringLiteral("Nota"))->AsString();
    // The first two numbers belong to notes of the demo. The third is read from the key itself,
    // where 000012303 follows model 55 and series 003.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("Entrada|12301"), QStringLiteral("Saida|12302"),
                                  QStringLiteral("Não Encon.|12303")}));
    if (!Saida(QStringLiteral("incoming_v3_demo_documentos.png")).isEmpty()) {
        EXPECT_TRUE(t->RenderToPng(Saida(QStringLiteral("incoming_v3_demo_documentos.png"))));
    }
}

}  // namespace
