/*
 * Gives save tests a seeded database, a loaded screen and a way to press its save button and look
 * at the result. SetUp seeds and commits the rows, then creates the screen and fills in the note's
 * header. A test adds item rows with Item, adjusts the current one with Poe, adds instalments with
 * Titulo, and then calls Grava. The item and title rows live in the screen's in-memory datasets
 * until the save handler runs. Linhas and Conta then query the database for what was stored.
 */
#pragma once
// The session every save test of the import screens starts from: one company, supplier, materials,
// category and parameters, the screen of the generation under test loaded and its boxes scripted, and
// small readers of what the save wrote.

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace gravacao_xml {

using namespace ui::testing;

// Fixed so results do not depend on the day of the run. The server clock, the entry date, the
// issue date two days earlier (18 March 2024) and the April due dates built by Titulo all fit
// around it.
inline const QDate kHoje(2024, 3, 20);

// Tela is any screen class that has the members used below. The compiler checks them when a test
// instantiates the fixture, so a renamed member shows up as a build error there.
template <class Tela>
class GravacaoXmlTeste : public SessaoTeste {
  public:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(kHoje, QTime(10, 30, 15)));
        // Rows that others refer to come first: companies before parameters, entity 10 before
        // supplier 500. The parameters of company 1 name company 3, so a test can tell whether a
        // written row took its company from the screen or from the parameters.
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
            // QString::arg replaces both %1 markers with the same number, so 10 gives code 10 and
            // description 'MATERIAL 10'.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO) "
                               "VALUES (%1, 'UN', 'MATERIAL %1', 'D')")
                    .arg(m));
            // There is no column list, so the values depend on the table's column order. UN
            // converts to itself with factor 1.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (%1, 'UN', 1, 1)").arg(m));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, %1)").arg(m));
        }
        // A purchase box of 12 units of material 10.
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (10, 'CX', 12, 0)");
        // Committed before the screen exists, so a save that rolls back loses only its own work
        // and the seed rows stay readable.
        conexao->commit();
        t = std::make_unique<Tela>(nullptr);
        t->CodigoEmpresa = 1;
        // This CNPJ, entity 10 and supplier 500 repeat the seeded rows and must change together
        // with them.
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
        // The document holds little more than an Id. The header values come from the assignments
        // around it, not from parsing this text.
        t->XMLDocument1.XML = QStringList{QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe1\"/></NFe></nfeProc>")};
        t->XMLDocument1.SetActive(true);
        t->edt_Data->SetDate(kHoje);
        t->edt_DataEmi->SetDate(kHoje.addDays(-2));
        t->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
        // The parameter must be set before Open. It selects the seeded category 1, the same one
        // typed in the edit box above.
        t->q_CategoriaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(1);
        t->q_CategoriaEntrada.Open();
        t->Confere = 0;  // the rows are typed as the proposal left them
    }
    void TearDown() override {
        // The screen is destroyed while the base session is still up, since its queries belong to
        // that session.
        t.reset();
        ImportacaoAutomatica = false;
        SessaoTeste::TearDown();
    }
    // One item row, for example {"10", 50.0, 2.0}. The defaults 053 and 70 match the seeded codes
    // with taxation type 2; pass "050" and "50" for type 1. The material should be "10" or "11",
    // the two that are seeded.
    struct Linha {
        const char* material;
        double valor;
        double qtde;
        const char* ipi = "053";
        const char* cofins = "70";
    };
    // Fills the row in two passes: the supplier's side is appended and posted, then the same row
    // is edited to add the company's side.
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
        // The state is checked before each value, so writing goes on even if setting the previous
        // field left the row posted.
        auto poe = [&](const char* nome, const QVariant& v) {
            if (m.State() == data::dsBrowse) m.Edit();
            c(nome)->SetValue(v);
        };
        poe("ProdutoPara", QString::fromLatin1(l.material));
        poe("CfopPara", QStringLiteral("1102"));
        poe("IcmsPara", QStringLiteral("000"));
        poe("IpiPara", QString::fromLatin1(l.ipi));
        poe("CofinsPara", QString::fromLatin1(l.cofins));
        // Quantity and factor are written directly: 3 units stay 3 with factor 1. A test for boxes
        // has to set the unit, factor and converted quantity itself through Poe.
        poe("QuantidadeConvertida", l.qtde);
        poe("FatorConversao", 1.0);
        poe("CodigoAlmoxarifado", 1.0);
        poe("UnidadeMaterial", QStringLiteral("UN"));
        poe("AgruparMaterial", QStringLiteral("False"));
        if (m.State() != data::dsBrowse) m.Post();
    }
    // Changes one field of the row the dataset stands on and posts at once, so position the
    // dataset first when there are several items.
    void Poe(const char* nome, const QVariant& v) {
        auto& m = t->RxMemoryData;
        if (m.State() == data::dsBrowse) m.Edit();
        m.FieldByName(QString::fromLatin1(nome))->SetValue(v);
        if (m.State() != data::dsBrowse) m.Post();
    }
    // The day falls in April 2024, so dia runs from 1 to 30. The empty QTime becomes midnight:
    // Titulo(50, 10) is due on 2024-04-10 at 00:00.
    void Titulo(double valor, int dia) {
        auto& m = t->RxMTitulos;
        m.Append();
        m.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(500);
        m.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        m.FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(QDate(2024, 4, dia), QTime()));
        m.Post();
    }
    // Calls the click handler directly and turns its outcome into text. Empty means only that the
    // handler returned without throwing, so check the stored rows too. Exceptions outside the rtl
    // family pass through to the test.
    QString Grava() {
        try {
            t->B_GravaClick(*t);
            return QString();
        } catch (const rtl::EAbort&) {
            // EAbort needs its own handler ahead of the general one, so a silent abort gives this
            // fixed word instead of a message.
            return QStringLiteral("abort");
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
    }
    // Returns one string per row with the columns joined by semicolons, such as "10;CX;12", and an
    // empty list when nothing matches. Rows keep the query's order, so add ORDER BY when comparing
    // several.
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
    // The text is appended to the SELECT as it is, so it may carry a WHERE clause after the table
    // name.
    int Conta(const QString& tabela) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    // Declared before the screen so that it is ready before SetUp creates one and, as members are
    // destroyed in reverse order, outlives it.
    ScriptedDialogs dialogs;
    std::unique_ptr<Tela> t;
};

}  // namespace gravacao_xml
