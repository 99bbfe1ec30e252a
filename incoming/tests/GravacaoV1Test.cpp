// "&Importar" of the first-generation import screen: its boxes without the note number, the titles
// against the items' values at cents, one item per material, the direct-application cost rows of the
// listed orders, the note's tax lines, and the end after the commit.

#include "core/tests/SessaoTeste.h"
#include <QTemporaryDir>
#include <functional>

#include "incoming/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

const QDate kHoje(2024, 3, 20);

class GravacaoV1 : public SessaoTeste {
  public:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(kHoje, QTime(10, 30, 15)));
        for (const char* sql : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC) VALUES (1, 'MATRIZ', 'SP', '61585865000151')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC) VALUES (3, 'COBRANCA', 'SP', '61585865000232')",
                 "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 3)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA AURORA LTDA', "
                 "'44555666000199', 'SP')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                 "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP')",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA')",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA) VALUES ('000', 1, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA) VALUES ('040', 2, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('050', 'E', 1)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('053', 'E', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'E', 1, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('70', 'E', 2, 0)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (55, '55')",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (57, '57')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, SERVICOS) "
                 "VALUES (1, 'COMPRA', 1)",
             })
            Sql(QString::fromUtf8(sql));
        for (int m : {10, 11}) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO) "
                               "VALUES (%1, 'UN', 'MATERIAL %1', 'D')")
                    .arg(m));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (%1, 'UN', 1, 1)").arg(m));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, %1)").arg(m));
        }
        // A purchase box of 12 units of material 10.
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (10, 'CX', 12, 0)");
        conexao->commit();
        t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos>(nullptr);
        t->CodigoEmpresa = 1;
        t->CNPJEmitente = QStringLiteral("44555666000199");
        t->IdEntidade = 10;
        t->codFornecNf = 500;
        t->TipoDocumento = QStringLiteral("NFe");
        t->nEspecie = QStringLiteral("NFE");
        t->NumeroNota = QStringLiteral("4711");
        t->Serie = QStringLiteral("1");
        t->Especie = QStringLiteral("55");
        t->ValorTotal = QStringLiteral("100.00");
        t->TotalProdutos = QStringLiteral("100.00");
        t->valorServico = QStringLiteral("100.00");
        t->UF = QStringLiteral("SP");
        t->nValotTotalNF = 100;
        t->XMLDocument1.XML = QStringList{QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe1\"/></NFe></nfeProc>")};
        t->XMLDocument1.SetActive(true);
        t->edt_Data->SetDate(kHoje);
        t->edt_DataEmi->SetDate(kHoje.addDays(-2));
        t->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
        t->q_CategoriaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(1);
        t->q_CategoriaEntrada.Open();
        t->Confere = 0;  // the rows are typed as the proposal left them
    }
    void TearDown() override {
        t.reset();
        ImportacaoAutomatica = false;
        SessaoTeste::TearDown();
    }
    struct Linha {
        const char* material;
        double valor;
        double qtde;
        const char* ipi = "053";
        const char* cofins = "70";
    };
    void Item(const Linha& l) {
        auto& m = t->RxMemoryData;
        auto c = [&](const char* nome) { return m.FieldByName(QString::fromLatin1(nome)); };
        m.Append();
        c("id_item")->SetAsInteger(m.RecordCount());
        c("ProdutoDe")->SetAsString(QStringLiteral("P") + QString::fromLatin1(l.material));
        c("UnidadeMedida")->SetAsString(QStringLiteral("UN"));
        c("ProdutoQtde")->SetAsFloat(l.qtde);
        c("ProdutoValor")->SetAsFloat(l.valor);
        c("ProdutoValorLiquido")->SetAsFloat(l.valor);
        c("CfopDe")->SetAsString(QStringLiteral("5102"));
        m.Post();
        auto poe = [&](const char* nome, const QVariant& v) {
            if (m.State() == data::dsBrowse) m.Edit();
            c(nome)->SetValue(v);
        };
        poe("ProdutoPara", QString::fromLatin1(l.material));
        poe("CfopPara", QStringLiteral("1102"));
        poe("IcmsPara", QStringLiteral("000"));
        poe("IpiPara", QString::fromLatin1(l.ipi));
        poe("CofinsPara", QString::fromLatin1(l.cofins));
        poe("QuantidadeConvertida", l.qtde);
        poe("FatorConversao", 1.0);
        poe("CodigoAlmoxarifado", 1.0);
        poe("UnidadeMaterial", QStringLiteral("UN"));
        poe("AgruparMaterial", QStringLiteral("False"));
        if (m.State() != data::dsBrowse) m.Post();
    }
    void Poe(const char* nome, const QVariant& v) {
        auto& m = t->RxMemoryData;
        if (m.State() == data::dsBrowse) m.Edit();
        m.FieldByName(QString::fromLatin1(nome))->SetValue(v);
        if (m.State() != data::dsBrowse) m.Post();
    }
    void Titulo(double valor, int dia) {
        auto& m = t->RxMTitulos;
        m.Append();
        m.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(500);
        m.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        m.FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(QDate(2024, 4, dia), QTime()));
        m.Post();
    }
    QString Grava() {
        try {
            t->B_GravaClick(*t);
            return QString();
        } catch (const rtl::EAbort&) {
            return QStringLiteral("abort");
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
    }
    QStringList Linhas(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) {
            QStringList c;
            for (int i = 0; i < q.FieldCount(); ++i) c << q.Fields(i)->AsString();
            r << c.join(QLatin1Char(';'));
        }
        return r;
    }
    int Conta(const QString& tabela) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    ScriptedDialogs dialogs;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos> t;
};

std::string J(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

TEST_F(GravacaoV1, TheTitlesAreComparedWithTheItemsAtCents) {
    const struct {
        std::vector<double> itens, titulos;
        bool aceita;
    } casos[] = {
        {{100.00}, {99.99}, false},
        {{10.10, 20.20}, {30.30}, true},  // exact float sums differ: 30.299999... against 30.3
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aceita);
        Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
        t->RxMemoryData.EmptyTable();
        t->RxMTitulos.EmptyTable();
        int dia = 5;
        for (double v : c.itens) Item({v == 10.10 ? "10" : "11", v, 1});
        for (double v : c.titulos) Titulo(v, dia++);
        dialogs.ClearCalls();
        if (c.aceita) {
            EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
            EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 1);
        } else {
            EXPECT_EQ(Grava(), QStringLiteral("abort"));
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Valor dos Títulos não confere com os itens da nota.")});
            EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
            EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
        }
    }
}

TEST_F(GravacaoV1, RefusalsAreBoxesWithoutTheNoteNumberAndWriteNothing) {
    // An entity that is no supplier.
    Item({"10", 100, 1});
    t->IdEntidade = 99;
    EXPECT_EQ(Grava(), QStringLiteral("abort"));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.")});
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
    // A return with a merged quantity of 0 is not exempt.
    t->IdEntidade = 10;
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (700, 10)");
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 1");
    t->q_CategoriaEntrada.Close();
    t->q_CategoriaEntrada.Open();
    Poe("QuantidadeConvertida", 0.0);
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QStringLiteral("abort"));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                   "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                                   "quantidade esteja preenchida! Por Favor Verifique os itens!")});
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.MATERIAL_FORNECEDOR")), 0);
}

TEST_F(GravacaoV1, OneItemPerMaterialTheTaxLinesOnceAndTheEndAfterTheCommit) {
    Item({"10", 60, 6});
    Item({"10", 40, 4});
    for (double base : {60.0, 40.0}) {
        t->RxMemoryData.Locate(QStringLiteral("ProdutoValor"), base);
        Poe("AliquotaIcms", 12.0);
        Poe("BaseCalculoIcms", base);
        Poe("ValorIcms", base * 0.12);
    }
    Titulo(100, 5);
    EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Dados Importados com sucesso.")});
    EXPECT_FALSE(Data_Base().InTransaction());
    const double nota = Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA")).toDouble();
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, ALIQUOTA_ICMS_NFE, "
                                      "BASE_CALCULO_ICMS_ST FROM VELDA_MAT.ITEM_ENTRADA"))),
              "10;10;10;100;100;12;12;100");
    // A credited IPI (tax type 1) keeps the document's value only in VALOR_IPI_NFE.
    Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
    Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
    t->RxMemoryData.EmptyTable();
    Item({"11", 100, 1, "050"});
    Poe("ValorIPI", 5.0);
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT VALOR_IPI, CREDITA_IPI, VALOR_IPI_NFE, BASE_CALCULO_IPI, BASE_CALCULO_ICMS_ST "
                                      "FROM VELDA_MAT.ITEM_ENTRADA"))),
              "0;1;5;100;100");
    const QVariantList chamadas = conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas).toList();
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_DOUBLE_EQ(chamadas[0].toDouble(), nota);
    EXPECT_FALSE(t->Visible());
}

TEST_F(GravacaoV1, QuantitiesAndUnitValueOfTheFirstGeneration) {
    const struct {
        bool complemento;
        double convertida;
        const char* esperado;  // QUANTIDADE; QUANTIDADE_CONVERSAO; QUANTIDADE_UND; VALOR_UNITARIO; VALOR_TOTAL
    } casos[] = {
        {false, 20, "20;10;20;5;90"},   // the value before the discount over C
        {true, 0, "0;10;0;100;90"},     // a complement note of no quantity: its value as unit value
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE VELDA_MAT.NOTA_ENTRADA");
        Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = %1").arg(c.complemento ? 1 : 0));
        t->q_CategoriaEntrada.Close();
        t->q_CategoriaEntrada.Open();
        t->RxMemoryData.EmptyTable();
        Item({"10", 100, 10});
        Poe("QuantidadeConvertida", c.convertida);
        Poe("DescontoItem", 10.0);
        dialogs.ClearCalls();
        ASSERT_EQ(Grava(), QString()) << J(dialogs.Texts());
        EXPECT_EQ(J(Linhas(QStringLiteral("SELECT QUANTIDADE, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL "
                                          "FROM VELDA_MAT.ITEM_ENTRADA"))),
                  c.esperado);
    }
}

TEST_F(GravacaoV1, AFailureAfterTheHeaderUndoesEverythingAndIsRaisedAsItCame) {
    conexao->packageState(hostdb::routines::kFalhaGeraTributacaoItem) = QStringLiteral("TRIBUTACAO INDISPONIVEL");
    Item({"10", 100, 1});
    const QString erro = Grava();
    EXPECT_TRUE(erro.contains(QStringLiteral("TRIBUTACAO INDISPONIVEL"))) << erro.toStdString();
    EXPECT_FALSE(erro.startsWith(QStringLiteral("Importação não realizada!"))) << erro.toStdString();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    EXPECT_FALSE(Data_Base().InTransaction());
    for (const char* tabela : {"VELDA_MAT.NOTA_ENTRADA", "VELDA_MAT.ITEM_ENTRADA", "VELDA_MAT.MATERIAL_FORNECEDOR"})
        EXPECT_EQ(Conta(QString::fromLatin1(tabela)), 0) << tabela;
}

TEST_F(GravacaoV1, TheDateAndCategoryChecksComeFirstInTheirOrder) {
    Item({"10", 100, 1});
    const struct {
        std::function<void()> prepara;
        const char* texto;
    } casos[] = {
        {[&] { t->edt_Data->SetText(QString()); }, "Operação não realizada! Data Entrada deve ser informada"},
        {[&] { t->edt_Data->SetDate(kHoje.addDays(1)); }, "Operação não realizada! Data Entrada não pode ser superior a data atual."},
        {[&] { t->edt_DataEmi->SetText(QString()); },
         "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."},
        {[&] { t->edt_CategoriaEntrada->SetText(QStringLiteral("0")); },
         "Operação não realizada! Categoria de Entrada deve ser informada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        t->edt_Data->SetDate(kHoje);
        t->edt_DataEmi->SetDate(kHoje.addDays(-2));
        t->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
        c.prepara();
        dialogs.ClearCalls();
        EXPECT_EQ(Grava(), QStringLiteral("abort"));
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral(".:: Informação ::."));
    }
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
}

TEST_F(GravacaoV1, TwoListedOrdersSplitADirectApplicationItemsCost) {
    Sql("UPDATE VELDA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 10");
    for (int o : {15, 16})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR, DIRETA) VALUES (2024, %1, 1, 500, 0)").arg(o));
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (12811, 2024, 15, 10, 6, 10, 60)");
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (12812, 2024, 16, 10, 4, 10, 40)");
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO) VALUES (12821, 12811, 4101, 71)");
    Sql("INSERT INTO VELDA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO) VALUES (12822, 12812, 4102, 72)");
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/15"));
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/16"));
    Item({"10", 250, 10});
    Poe("AplicacaoDireta", 1);
    Poe("DescontoItem", 10.0);
    EXPECT_EQ(Grava(), QString()) << J(dialogs.Texts());
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{QStringLiteral("Dados Importados com sucesso."),
                           QStringLiteral("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota "
                                          "de entrada deverá ser informado a distribuição de custos do item.")}));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Importação XML"));
    // 60 % and 40 % of 250 less 10.
    EXPECT_EQ(J(Linhas(QStringLiteral("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR "
                                      "FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY CODIGO_EMPENHO"))),
              "10;1;4101;71;144 | 10;1;4102;72;96");
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ORDEM_COMPRA_ENTREGUE")), 2);
}

}  // namespace
