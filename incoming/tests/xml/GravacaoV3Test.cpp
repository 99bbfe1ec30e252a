// "&Importar" of the third-generation import screen: the checks before and inside the transaction, the
// note, its items and taxes, the learnt mappings, the titles and what follows the commit (the recipient
// manifest and the final message), with what a refused save leaves behind.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Gravacao_Nota_Entrada_XML.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// The key carries the same supplier CNPJ, model 55, series 1 and number 4711 that CriaTela types
// into separate fields. A change to one of them belongs in the other too.
const QString kChave = QStringLiteral("35240344555666000199550010000047111000047110");
// The one date everything hangs on: SetUp sets the server clock to it, the screen takes it as
// entry date, and expected texts such as "20/03/2024" and "2024-03-20T10:30:15" are derived from
// it by hand.
const QDate kHoje(2024, 3, 20);

// Fixture with a seeded database, scripted dialogs and the screen under test. A test fills the
// screen's memory tables with Item, Poe and Titulo, runs Grava, then reads the database back with
// Valor, Linhas, Conta and Nota and the messages with dialogs.
class GravacaoV3 : public SessaoTeste {
  public:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The time of day matters as well as the date: the manifest's arguments are expected to
        // hold 10:30:15, and the refusal of tomorrow's entry date is measured against this clock.
        conexao->setServerClock(QDateTime(kHoje, QTime(10, 30, 15)));
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC) VALUES (1, 'MATRIZ', 'SP', '61585865000151')");
        // The emitter, entity 10, is registered as supplier 500 and nothing makes it a customer.
        // The return category's refusal in the phase B test depends on that gap.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA AURORA LTDA', "
            "'44555666000199', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP')");
        // A second supplier, needed so that a title can name someone other than the note's own
        // supplier.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (11, 'TRANSPORTES BOREAL', '11222333000144', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(501, 11, 'TRANSPORTES BOREAL', '11222333000144', 'SP')");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
        for (int m : {10, 11, 12}) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO) "
                               "VALUES (%1, 'UN', 'MATERIAL %1', 'D')")
                    .arg(m));
            // Each material's own unit converts 1 to 1. The tests expect this factor to survive a
            // save, even one whose row carries another factor for the same unit.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (%1, 'UN', 1, 1)").arg(m));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, %1)").arg(m));
        }
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, "
            "SUBSTITUICAO_TRIBUTARIA) VALUES ('000', 1, 0)");
        // The two IPI codes differ in the type of taxation: items on 002 come out with CREDITA_IPI
        // 1, items on 003 with 0 and no IPI base.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('002', 'E', 1)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('003', 'E', 2)");
        // Codes 50 and 73 share the type of taxation and differ only in the zero-rate flag. That
        // flag alone separates CREDITA_PIS 1 from 0 in the saved items.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 1, 0)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('73', 1, 1)");
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (55, '55')");
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (6, '06')");
        // These defaults surface at different points: species 4 on every new title, connection
        // type 3 only on a note of model 06.
        Sql("INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, "
            "SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 3, 7, 4)");
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES (1, 'COMPRA')");
        // Category 1 has neither flag, 2 is a return and 3 a service. Categoria switches between
        // them, and the save reacts to the flags read here.
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, DEVOLUCAO) "
            "VALUES (2, 'DEVOLUCAO', 1)");
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, SERVICOS) "
            "VALUES (3, 'FRETE', 1)");
        // Committed so that the rollback of a refused save takes back only what the save wrote and
        // leaves these rows for the next attempt.
        conexao->commit();
        // The list of sent manifests is static and outlives the fixture. Without clearing it, a
        // test that counts entries would also count those of earlier tests.
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        // Points the host folder at the temporary one, where Config writes nfeConfig.ini and
        // Manifesto the reply file.
        qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());

        // Comes last because CriaTela opens the category query, which needs the rows inserted
        // above.
        CriaTela();
    }
    // The screen as the import dialog leaves it for note 4711 of the supplier 500, on category 1.
    void CriaTela() {
        // Also callable on a fixture that already has a screen: the new one is built first, then
        // the assignment frees the old one with all its item and title rows.
        t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->CNPJEmitente = QStringLiteral("44555666000199");
        t->IdEntidade = 10;
        t->codFornecNf = 500;
        t->TipoDocumento = QStringLiteral("NFe");
        t->nEspecie = QStringLiteral("NFE");
        t->nChaveAcesso = kChave;
        // The form the key has in the document's infNFe Id, prefix included. The save is expected
        // to store the bare 44 digits.
        t->ChaveAcessoNFe = QStringLiteral("NFe") + kChave;
        t->NumeroNota = QStringLiteral("4711");
        t->Serie = QStringLiteral("1");
        // Especie holds the fiscal model, whereas nEspecie above holds the kind of document. Tests
        // set nEspecie to CTE to keep the manifest out of the way and leave the model alone.
        t->Especie = QStringLiteral("55");
        t->ValorTotal = QStringLiteral("150.00");
        t->TotalProdutos = QStringLiteral("150.00");
        t->DespesasAcessorias = QStringLiteral("12.50");
        t->UF = QStringLiteral("SP");
        // The total exists twice, as the text ValorTotal and as this number. The titles are
        // compared with the text and an advance title needs the number to be above zero, so a test
        // with another total has to consider both.
        t->nValotTotalNF = 150;
        // modFrete 9 gives TIPO_FRETE "F" in the saved header; the header variants use 0, which
        // gives "C".
        Documento(QStringLiteral("9"));
        // An entry on the server's own day is the latest date accepted; one day more is the first
        // refusal of phase A.
        t->edt_Data->SetDate(kHoje);
        t->edt_DataEmi->SetDate(kHoje.addDays(-2));
        Categoria(1);
    }
    void TearDown() override {
        // The screen is destroyed while the session it works on still exists, before the base
        // class tears that down.
        t.reset();
        // A global, not a member of the screen. Left on, it would make the following tests run
        // unattended and lose the messages they expect.
        ImportacaoAutomatica = false;
        qunsetenv("CORVANA_HOST_DIR");
        SessaoTeste::TearDown();
    }
    void Documento(const QString& modFrete) {
        t->XMLDocument1.XML = QStringList{QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe%1\"><transp><modFrete>%2</modFrete>"
                                                         "</transp></infNFe></NFe></nfeProc>")
                                              .arg(kChave, modFrete)};
        // Switched off before on, so the helper can also replace the text of a document that is
        // already active, as the header variants do.
        t->XMLDocument1.SetActive(false);
        t->XMLDocument1.SetActive(true);
    }
    // Sets the three places that hold the category: the typed text, the open query and the service
    // flag taken from it. Changing only the text, as the "category 0" case does, leaves the query
    // on the earlier category.
    void Categoria(int c) {
        t->edt_CategoriaEntrada->SetText(QString::number(c));
        t->q_CategoriaEntrada.Close();
        t->q_CategoriaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(c);
        t->q_CategoriaEntrada.Open();
        t->vCategoriaServico = t->q_CategoriaEntrada.FieldByName(QStringLiteral("SERVICOS"))->AsInteger();
    }
    // A fully mapped item row.
    struct Linha {
        const char* material;
        double valor;
        double qtde;
        // The defaults describe an item that passes every check with IPI and PIS credited, so a
        // test spells out only the values it is about.
        const char* ipi = "002";
        const char* cofins = "50";
        bool agrupar = false;
        // Zero means the field is not typed at all, and the row belongs to no remittance note.
        int remessa = 0;
    };
    // Works in two steps: the supplier's side of the row is appended and posted, then the
    // company's own side is typed over it. The row just added stays current, which lets a
    // following Poe change it.
    void Item(const Linha& l) {
        auto& m = t->RxMemoryData;
        auto c = [&](const char* nome) { return m.FieldByName(QString::fromLatin1(nome)); };
        m.Append();
        c("id_item")->SetAsInteger(m.RecordCount() + 1);
        // Material 10 gives the supplier code "AB-107". The mapping keeps only its digits, so the
        // tests look for "107" and, for material 11, "117".
        c("ProdutoDe")->SetAsString(QStringLiteral("AB-") + QString::fromLatin1(l.material) + QStringLiteral("7"));
        c("UnidadeMedida")->SetAsString(QStringLiteral("UN"));
        c("ProdutoQtde")->SetAsFloat(l.qtde);
        c("ProdutoValor")->SetAsFloat(l.valor);
        c("ProdutoValorLiquido")->SetAsFloat(l.valor);
        c("CfopDe")->SetAsString(QStringLiteral("5102"));
        m.Post();
        // The fields' own handlers may post the row: each value is typed into an edited row.
        auto poe = [&](const char* nome, const QVariant& v) {
            if (m.State() == data::dsBrowse) m.Edit();
            c(nome)->SetValue(v);
        };
        poe("ProdutoPara", QString::fromLatin1(l.material));
        poe("CfopPara", QStringLiteral("1102"));
        poe("IcmsPara", QStringLiteral("000"));
        poe("IpiPara", QString::fromLatin1(l.ipi));
        poe("CofinsPara", QString::fromLatin1(l.cofins));
        poe("CofinsDe", QStringLiteral("01"));
        poe("QuantidadeConvertida", l.qtde);
        poe("FatorConversao", 1.0);
        poe("CodigoAlmoxarifado", 1.0);
        poe("UnidadeMaterial", QStringLiteral("UN"));
        // The mark is kept as the text "True" or "False", not as a boolean.
        poe("AgruparMaterial", l.agrupar ? QStringLiteral("True") : QStringLiteral("False"));
        if (l.remessa) poe("SequencialNotaSaida", l.remessa);
        // The handler of the last value may have posted the row already, and Post is valid only
        // while a row is being edited.
        if (m.State() != data::dsBrowse) m.Post();
    }
    // A value typed into the current item row.
    void Poe(const char* nome, const QVariant& v) {
        // Acts on whichever row the cursor is on: the last one added after Item, or the current
        // one inside a loop. It leaves the row posted, so calls can follow one another and the
        // save finds no open edit. An empty QVariant clears the field.
        auto& m = t->RxMemoryData;
        if (m.State() == data::dsBrowse) m.Edit();
        m.FieldByName(QString::fromLatin1(nome))->SetValue(v);
        if (m.State() != data::dsBrowse) m.Post();
    }
    // The supplier defaults to the note's own, 500. Passing another one brings up the question
    // that the phase A case answers with No.
    void Titulo(double valor, const QDate& vencimento, double fornecedor = 500) {
        auto& m = t->RxMTitulos;
        m.Append();
        m.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(fornecedor);
        m.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        m.FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(vencimento, QTime()));
        m.Post();
    }
    // The manifest's configuration: each key answers a reply file, or fails without one.
    void Manifesto(const QString& cStat, const QString& motivo) {
        QFile r(pasta.filePath(QStringLiteral("manifesto.xml")));
        // A fatal assertion returns only from this helper; the calling test goes on and would fail
        // later at its save.
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        // The reply holds two status codes: the fixed 128 of the batch and, inside infEvento, the
        // event's own code. The second one decides, 135 being accepted and 573 refused in the
        // tests below.
        r.write(QStringLiteral("<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>%1</cStat><xMotivo>%2</xMotivo>"
                               "<chNFe>%3</chNFe></infEvento></retEvento></retEnvEvento>")
                    .arg(cStat, motivo, kChave)
                    .toUtf8());
        // Closed here so that the content is on disk before the save reads it.
        r.close();
        // The entry is looked up by access key and names a file in the same folder, so the reply
        // applies to this one note.
        Config(QStringLiteral("[MANIFESTACAO]\r\n%1=manifesto.xml\r\n").arg(kChave));
    }
    void Config(const QString& texto) {
        // Opening for writing truncates the file, so each call replaces the whole configuration. A
        // failure entry therefore removes the reply entry of the case before it. The file is
        // closed when the helper returns.
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(texto.toUtf8());
    }
    // The save as the button runs it: the error's text, "" when it went through, "abort" when it ended silently.
    QString Grava() {
        try {
            // Calls the handler directly, which lets its exception reach the catches below. The
            // failure test at the end clicks the button under the application's guard instead,
            // where errors become messages.
            t->B_GravaClick(*t);
            return QString();
        } catch (const rtl::EAbort&) {
            // The silent abort has its own clause ahead of the general one. That keeps a bare
            // abort apart from an ordinary error that merely quotes "Operation aborted", which is
            // how a refusal inside the transaction arrives.
            return QStringLiteral("abort");
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
    }
    // Returns the first column of each row as text. The queries join several columns with || so
    // that one comparison covers a whole row.
    QStringList Linhas(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r;
    }
    int Conta(const QString& tabela) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    // There is no WHERE, so the result is meaningful only while the table holds a single note.
    // Tests that save repeatedly delete the previous note first.
    QVariant Nota(const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.NOTA_ENTRADA").arg(QLatin1String(coluna)));
    }
    // Gives an empty path unless CORVANA_TEST_OUTPUT is set, in which case the folder is created.
    // Callers skip the picture when the path is empty.
    QString Saida(const QString& nome) {
        const QString dir = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (dir.isEmpty()) return QString();
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + nome;
    }
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    // Owned by the fixture, with one exception: the folder CT-e test hands the ownership to its
    // dialog.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> t;
};

// Each case spoils one thing on a screen that would otherwise pass and expects three results: a
// bare abort without the "Erro ao importar" prefix, the message already shown, and no note.
TEST_F(GravacaoV3, PhaseARefusalsShowTheirTextAndWriteNothing) {
    Item({"10", 150, 3});
    // An empty legenda means the caption is not compared. With pergunta set, the save must show
    // two texts, the question and then the refusal that follows the answer.
    struct Caso {
        const char* nome;
        std::function<void(GravacaoV3&)> prepara;
        QString texto;
        QString legenda;
        bool pergunta = false;
    } casos[] = {
        {"tomorrow", [](GravacaoV3& f) { f.t->edt_Data->SetDate(kHoje.addDays(1)); },
         QStringLiteral("Operação não realizada! Data Entrada não pode ser superior a data atual."), QStringLiteral(".:: Informação ::.")},
        {"category 0", [](GravacaoV3& f) { f.t->edt_CategoriaEntrada->SetText(QStringLiteral("0")); },
         QStringLiteral("Operação não realizada! Categoria de Entrada deve ser informada."), QStringLiteral(".:: Informação ::.")},
        {"contract due before the entry",
         [](GravacaoV3& f) {
             // The instalment falls due on 19 March, one day before the entry on the 20th, which
             // is the smallest difference that is refused.
             f.t->contrato_despesa = 1;
             f.t->edtContrato->SetText(QStringLiteral("77"));
             f.t->edtDataVencimento->SetDate(kHoje.addDays(-1));
         },
         QStringLiteral("Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                        "título do contrato"),
         QStringLiteral(".:: Informação ::.")},
        {"title of another supplier, No",
         [](GravacaoV3& f) {
             f.Titulo(150, kHoje.addDays(30), 501);
             // The answer is queued before the save runs, because the question comes up in the
             // middle of it.
             f.dialogs.Answer(ui::mrNo);
         },
         QStringLiteral("Operação não realizada!"), QStringLiteral(".:: Informação ::."), true},
        {"related document not found",
         [](GravacaoV3& f) {
             // This case turns the document into a CT-e and lists a related key that no note in
             // the database has.
             f.t->TipoDocumento = QStringLiteral("CTe");
             f.t->RxMemoryDocRelacionados.Append();
             f.t->RxMemoryDocRelacionados.FieldByName(QStringLiteral("chaveacesso"))->SetAsString(QStringLiteral("3524999"));
             f.t->RxMemoryDocRelacionados.Post();
         },
         QStringLiteral("Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a Nota informada em \"Documentos "
                        "Referenciados\"!\rChave de acesso: 3524999\rÉ necessário lança-la primeiro."),
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara(*this);
        // Cleared after prepara, so the texts counted below come from the save alone.
        dialogs.ClearCalls();
        EXPECT_EQ(Grava(), QStringLiteral("abort"));
        const ui::DialogCall* m = dialogs.LastMessage();
        // Fatal because m is dereferenced right after; without a message the test must stop here.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->text, c.texto);
        if (!c.legenda.isEmpty()) { EXPECT_EQ(m->caption, c.legenda); }
        if (c.pergunta) { EXPECT_EQ(dialogs.Texts().size(), 2); }
        EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
        // Back to a state that passes phase A.
        t->edt_Data->SetDate(kHoje);
        t->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
        t->contrato_despesa = 0;
        // All cases share one screen, so whatever a case adds has to be undone. A title of
        // supplier 501 left behind could bring its question into the next case.
        t->RxMTitulos.EmptyTable();
        t->RxMemoryDocRelacionados.EmptyTable();
        t->TipoDocumento = QStringLiteral("NFe");
    }
}

// Walks through three refusals in one go: each step repairs what stopped the previous save so that
// the next check is reached. The order of the steps is therefore part of the test. These errors
// arise inside the transaction and come back wrapped with the note's number.
TEST_F(GravacaoV3, PhaseBRefusalsRollBackAndAreWrapped) {
    Item({"10", 100, 2});
    Poe("IcmsPara", QVariant());
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 - Operation aborted"));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Existe campo Para do ICMS que deve ser informado.")});
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.MATERIAL_FORNECEDOR")), 0);
    // Empty tables alone could also mean that nothing had been written yet. The closed transaction
    // shows that the refusal ended it.
    EXPECT_FALSE(Data_Base().InTransaction());

    // The titles against the document total.
    Poe("IcmsPara", QStringLiteral("000"));
    // The three titles add up to 33.33 + 33.33 + 33.34 = 100.00, one cent below this total, and
    // that cent is enough for a refusal.
    t->ValorTotal = QStringLiteral("100.01");
    for (double v : {33.33, 33.33, 33.34}) Titulo(v, kHoje.addDays(30));
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 - Operation aborted"));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Valor dos Títulos não confere com os itens da nota.")});

    // A return category needs a customer; the emitter is only a supplier.
    t->ValorTotal = QStringLiteral("100.00");
    // With the total back at 100.00 the titles match, and the save gets as far as the category's
    // own check.
    Categoria(2);
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 -  - Atenção! Para notas de devolução a entidade cadastrada deve "
                                      "ser um Cliente."));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << "the titles of 100.00 passed";
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
}

TEST_F(GravacaoV3, TheDistributionOfADirectApplicationItemMustMatchIt) {
    Sql("UPDATE VELDA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 12");
    Item({"12", 160, 1});
    // Direct application is set in two places, on the material in the database and on the typed
    // row.
    Poe("AplicacaoDireta", 1);
    t->ValorTotal = QStringLiteral("160.00");
    auto& d = t->RxMDistribuicaoCusto;
    d.Append();
    d.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("12"));
    // One cent short of the item's 160. The message prints the sum as "159,99" with a decimal
    // comma and the item as plain "160".
    d.FieldByName(QStringLiteral("Valor"))->SetAsFloat(159.99);
    d.Post();
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 -  - Valor da Distribuição Financeira 159,99 não confere com os "
                                      "itens da nota. Item:12 = 160"));
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
}

// The complete save on one note: two rows of material 10 that must merge, one row of material 11
// with IPI and a new unit, three titles out of order and an accepted manifest. The figures
// expected further down all follow from the values typed here.
TEST_F(GravacaoV3, ASavedNfeWritesItsHeaderItemsMappingsAndTitles) {
    // An older supplier code for material 11. After the save the mapping has to read "117", taken
    // from this note, and no longer "999".
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
        "CODIGO_MATERIAL_FORNECEDOR) VALUES (90, 500, 11, '999')");
    Item({"10", 100, 2});
    Item({"10", 50, 1});
    // IPI is given as "2" and still has to be recognised as the registered code 002, credit
    // included.
    Item({"11", 200, 1, "2"});
    // The typed IPI deliberately disagrees with its rate: 10 % of 200 is 20, but 15 is entered.
    // The saved item must keep both figures apart.
    Poe("AliquotaIPI", 10.0);
    Poe("ValorIPI", 15.0);
    // A unit the material does not have yet, in lower case. It must be learnt as CX with factor 12
    // and not become the default unit.
    Poe("UnidadeMedida", QStringLiteral("cx"));
    Poe("FatorConversao", 12.0);
    // Two retained-ST rows of 12 % on material 10.
    for (t->RxMemoryData.First(); !t->RxMemoryData.Eof(); t->RxMemoryData.Next())
        if (t->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString() == QLatin1String("10")) {
            // Both rows of material 10 get the same rate, a base of 50 and a value of 6. Merged,
            // base and value add up to 100 and 12 while the rate stays at 12.
            Poe("ALIQUOTA_ICMS_ST_RETIDO", 12.0);
            Poe("BASE_CALCULO_ICMS_ST_RETIDO", 50.0);
            Poe("VALOR_ICMS_ST_RETIDO", 6.0);
        }
    // Has to equal both sums: items of 100 + 50 + 200 and titles of 100 + 100 + 150.
    t->ValorTotal = QStringLiteral("350.00");
    t->nValotTotalNF = 350;
    // Typed out of order on purpose, since the numbers 4711-1 to 4711-3 must follow the due dates.
    // The one due on 10 March is already past at the entry on 20 March; for an ordinary title that
    // is accepted, unlike for a contract's instalment.
    Titulo(100, QDate(2024, 5, 10));
    Titulo(100, QDate(2024, 3, 10));
    Titulo(150, QDate(2024, 4, 10));
    Manifesto(QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"));
    if (!Saida(QStringLiteral("incoming_v3_gravacao.png")).isEmpty()) {
        EXPECT_TRUE(t->RenderToPng(Saida(QStringLiteral("incoming_v3_gravacao.png"))));
    }
    ExpectCleanLayout(*t);

    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Documento 4711 - Dados Importados com sucesso.")});
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));

    // Header.
    EXPECT_EQ(Nota("ESPECIE").toString(), QStringLiteral("NFe"));
    EXPECT_EQ(Nota("TIPO_FRETE").toString(), QStringLiteral("F"));
    // Stored without the "NFe" prefix that the screen's ChaveAcessoNFe carries.
    EXPECT_EQ(Nota("CHAVE_ACESSO_NFE").toString(), kChave);
    EXPECT_DOUBLE_EQ(Nota("DESPESAS_ACESSORIAS").toDouble(), 12.5);
    EXPECT_EQ(Nota("SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(Nota("CONFERIDA").toString(), QStringLiteral("N"));
    EXPECT_EQ(Nota("CODIGO_FORNECEDOR").toInt(), 500);
    EXPECT_EQ(Nota("SEQUENCIAL_CATEGORIA_NOTA_ENT").toInt(), 1);
    EXPECT_EQ(Nota("ID_MODELO_DOCUMENTO_EFD").toInt(), 55);
    // The parameters do define a connection type and a tension group, but a model 55 note must not
    // take them over.
    EXPECT_TRUE(Nota("CODIGO_TIPO_LIGACAO").isNull());
    EXPECT_TRUE(Nota("CODIGO_GRUPO_TENSAO").isNull());
    const int nota = Nota("SEQUENCIAL_NOTA_ENTRADA").toInt();

    // Items: material 10 added up; material 11 with its IPI recomputed on the base.
    auto item = [&](int material, const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = %2").arg(QLatin1String(coluna)).arg(material));
    };
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ITEM_ENTRADA")), 2);
    EXPECT_DOUBLE_EQ(item(10, "VALOR_MERCADORIA").toDouble(), 150);
    EXPECT_DOUBLE_EQ(item(10, "QUANTIDADE").toDouble(), 3);
    // The unit value comes from the merged figures: 150 / 3 = 50.
    EXPECT_DOUBLE_EQ(item(10, "VALOR_UNITARIO_ITEM").toDouble(), 50);
    EXPECT_DOUBLE_EQ(item(10, "ALIQUOTA_ICMS_ST_RETIDO").toDouble(), 12);
    EXPECT_DOUBLE_EQ(item(10, "BASE_CALCULO_ICMS_ST_RETIDO").toDouble(), 100);
    EXPECT_DOUBLE_EQ(item(10, "VALOR_ICMS_ST_RETIDO").toDouble(), 12);
    EXPECT_DOUBLE_EQ(item(11, "BASE_CALCULO_IPI").toDouble(), 200);
    // VALOR_IPI_NFE is the recomputed figure, 200 * 10 % = 20, whereas VALOR_IPI below keeps the
    // 15 that was typed.
    EXPECT_DOUBLE_EQ(item(11, "VALOR_IPI_NFE").toDouble(), 20);
    EXPECT_DOUBLE_EQ(item(11, "VALOR_IPI").toDouble(), 15);
    // The total builds on the typed IPI: 200 + 15 = 215, not 220.
    EXPECT_DOUBLE_EQ(item(11, "VALOR_TOTAL").toDouble(), 215);
    EXPECT_EQ(item(11, "CREDITA_IPI").toInt(), 1);
    // The item keeps the code as typed, "2", while the learnt mapping further down holds the
    // registered form "002".
    EXPECT_EQ(item(11, "SITUACAO_TRIBUTARIA_IPI").toString(), QStringLiteral("2"));
    EXPECT_EQ(item(10, "CREDITA_PIS").toInt(), 1);
    EXPECT_EQ(item(10, "LIBERADO_VALOR_ICMS_NFE").toInt(), 1);

    // Mappings: supplier codes by their digits, the new unit upper-cased, the fiscal codes per category.
    EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL_FORNECEDOR FROM VELDA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL = 10").toString(),
              QStringLiteral("107"));
    EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL_FORNECEDOR FROM VELDA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL = 11").toString(),
              QStringLiteral("117"));
    EXPECT_EQ(Valor("SELECT FATOR_CONVERSAO || '/' || UNIDADE_DEFAULT FROM VELDA_MAT.CONVERSAO_UNIDADE "
                    "WHERE CODIGO_MATERIAL = 11 AND UNIDADE_MEDIDA_CONVERSAO = 'CX'")
                  .toString(),
              QStringLiteral("12/0"));
    EXPECT_EQ(Valor("SELECT FATOR_CONVERSAO FROM VELDA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 10 AND "
                    "UNIDADE_MEDIDA_CONVERSAO = 'UN'")
                  .toInt(),
              1);
    // Sorting by descending id brings the last mapping written to the front.
    EXPECT_EQ(Valor("SELECT CODIGO_SITUACAO_IPI_DE || '>' || CODIGO_SITUACAO_IPI_PARA FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI "
                    "ORDER BY ID_DEPARA_ST_IPI DESC")
                  .toString(),
              QStringLiteral("049>002"));
    // Three rows with the same CFOP pair are expected to lead to this mapping, kept for category
    // 1.
    EXPECT_EQ(Valor("SELECT CODIGO_NATUREZA_OPERACAO_DE || '>' || CODIGO_NATUREZA_OPERACAO_PARA || '>' || SEQUENCIAL_CATEGORIA_ENTRADA "
                    "FROM VELDA_MAT.DEPARA_NATUREZA_OPERACAO")
                  .toString(),
              QStringLiteral("5102>1102>1"));

    // Titles by due date, numbered after the note; their costs generated.
    EXPECT_EQ(Linhas("SELECT NUMERO_TITULO || ' ' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM') || ' ' || VALOR FROM VELDA_FIN.TITULO_PAGAR "
                     "ORDER BY NUMERO_TITULO"),
              (QStringList{"4711-1 10/03 100", "4711-2 10/04 150", "4711-3 10/05 100"}));
    // Species 4 comes from the materials parameters in SetUp; nothing on the screen supplies it.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + QString::number(nota) +
                    " AND ORIGEM = 'M' AND SEQUENCIAL_ESPECIE_TITULO = 4 AND CODIGO_EMPRESA_LOCAL = 1")
                  .toInt(),
              3);
    // The cost routine runs once for each title, the quantity routine below once for the whole
    // note.
    EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraCustoTituloPagarChamadas).toList().size(), 3);
    EXPECT_EQ(conexao->packageState(hostdb::routines::kAtualizaQtdeCxNotaEntradaChamadas).toList(), QVariantList{nota});

    // The manifest: confirmation of the operation, with the reply kept.
    ASSERT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().size(), 1);
    // The third argument is the CNPJ of company 1, which receives the note, and not the
    // supplier's. The fifth is the server clock set in SetUp.
    EXPECT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().first().argumentos,
              (QStringList{"1", kChave, "61585865000151", "Confirmação", "2024-03-20T10:30:15", "1", "", "91"}));
    // The same event value that marks a key as already confirmed in the next test.
    EXPECT_EQ(Valor("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO").toString(), QStringLiteral("1"));
    EXPECT_TRUE(Valor("SELECT WEBSERVICE_RETORNO FROM VELDA_NFE.HISTORICO_MANIFESTO").toString().contains(QStringLiteral("<cStat>135")));
    EXPECT_TRUE(Valor("SELECT ARQUIVO_XML FROM VELDA_MAT.NOTA_ENTRADA").isNull()) << "without the register nothing is stored";

    // A second save of the same key is refused as the entry dialog refuses it.
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 - Operation aborted"));
    // Nothing on the screen was changed, so the key alone triggers the refusal. It happens inside
    // the transaction, hence the wrapped abort, and the date shown is the entry date of the note
    // saved above.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no "
                                                          "sistema\r\rDocumento: 4711\rData de Entrada: 20/03/2024")});
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 1);
    EXPECT_EQ(Conta(QStringLiteral("VELDA_FIN.TITULO_PAGAR")), 3);
}

// The manifest is sent after the commit, so its failure can no longer undo the note. The clerk
// sees the reason, the success message does not appear, and the save ends in an abort.
TEST_F(GravacaoV3, ARefusedManifestKeepsTheNoteAndEndsSilently) {
    Item({"10", 150, 3});
    struct Caso {
        const char* nome;
        std::function<void(GravacaoV3&)> prepara;
        QString motivo;
    } casos[] = {
        {"573", [](GravacaoV3& f) { f.Manifesto(QStringLiteral("573"), QStringLiteral("Duplicidade de evento")); },
         QStringLiteral("Duplicidade de evento")},
        {"no reply",
         [](GravacaoV3& f) { f.Config(QStringLiteral("[MANIFESTACAO_FALHA]\r\n%1=Tempo de conexão esgotado\r\n").arg(kChave)); },
         QStringLiteral("Tempo de conexão esgotado")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the second case would be refused for its duplicate key before any manifest
        // was tried.
        Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA");
        conexao->commit();
        c.prepara(*this);
        dialogs.ClearCalls();
        // A bare abort, without the "Erro ao importar" text that failures inside the transaction
        // get.
        EXPECT_EQ(Grava(), QStringLiteral("abort"));
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Chave de Acesso ") + kChave +
                                               QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") + c.motivo +
                                               QStringLiteral("!")});
        EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 1);
        // A refused event leaves no history row, so the key does not count as confirmed.
        EXPECT_EQ(Conta(QStringLiteral("VELDA_NFE.HISTORICO_MANIFESTO")), 0);
    }
    // A key already confirmed is not sent again.
    Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
    Sql("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES (5, '" + kChave + "', '1')");
    conexao->commit();
    // Emptied so that the check after the save speaks for this save alone. The configuration still
    // holds the failing reply of the last case, so an attempt to send would also show up as an
    // abort.
    edocs::TspdNFe::ManifestacoesEnviadas().clear();
    dialogs.ClearCalls();
    EXPECT_EQ(Grava(), QString());
    EXPECT_TRUE(edocs::TspdNFe::ManifestacoesEnviadas().isEmpty());
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Documento 4711 - Dados Importados com sucesso.")});
}

TEST_F(GravacaoV3, HeaderVariantsOfTheDocument) {
    // The CT-e names its city of origin by the IBGE code 3509502; the header must hold the
    // internal key 77 instead.
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (77, 'CAMPINAS', 'SP', 3509502)");
    Item({"10", 150, 3});
    // Keeps the manifest out of all three cases, none of which configures a reply.
    t->nEspecie = QStringLiteral("CTE");
    struct Caso {
        const char* nome;
        std::function<void(GravacaoV3&)> prepara;
        QStringList esperado;  // ESPECIE, TIPO_FRETE, DESPESAS, LIGACAO, VALOR_SERVICO, ORIGEM_FRETE
    } casos[] = {
        {"modFrete 0, no expenses",
         [](GravacaoV3& f) {
             f.Documento(QStringLiteral("0"));
             // Missing expenses must be saved as 0 and not stop the save.
             f.t->DespesasAcessorias.clear();
         },
         {"NFe", "C", "0", "", "0", ""}},
        {"energy model 06",
         [](GravacaoV3& f) { f.t->Especie = QStringLiteral("06"); },
         {"NF", "F", "12.5", "3", "0", ""}},
        {"CT-e of a service category",
         [](GravacaoV3& f) {
             f.t->TipoDocumento = QStringLiteral("CTe");
             f.t->Especie = QStringLiteral("57");
             // The key without a prefix, unlike the NF-e cases; the loop restores the prefixed
             // form before each case.
             f.t->ChaveAcessoNFe = kChave;
             f.t->valorServico = QStringLiteral("150.00");
             f.t->cMunicipioOrigem = QStringLiteral("3509502");
             f.t->UfDestinatario = QStringLiteral("SP");
             // Category 3 carries the service flag, and with it valorServico reaches the header as
             // 150. The freight type is expected as "C" although the document still says modFrete
             // 9.
             f.Categoria(3);
         },
         {"CTe", "C", "12.5", "", "150", "77"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Nota reads the table without a filter, and the access key may exist only once, so the
        // previous case's note has to go.
        Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
        conexao->commit();
        // Only these three values are restored. Especie, TipoDocumento and the category keep what
        // a case gave them, so the order counts: 55 first, then 06, and the CT-e last because it
        // changes the most.
        t->ChaveAcessoNFe = QStringLiteral("NFe") + kChave;
        t->DespesasAcessorias = QStringLiteral("12.50");
        Documento(QStringLiteral("9"));
        c.prepara(*this);
        // The cases get the numbers 4712, 4713 and 4714.
        t->NumeroNota = QString::number(4711 + ++n);
        ASSERT_EQ(Grava(), QString());
        // The fields are compared as text, where an empty string stands for a column that holds no
        // value.
        EXPECT_EQ((QStringList{Nota("ESPECIE").toString(), Nota("TIPO_FRETE").toString(), Nota("DESPESAS_ACESSORIAS").toString(),
                               Nota("CODIGO_TIPO_LIGACAO").toString(), Nota("VALOR_SERVICO").toString(),
                               Nota("ORIGEM_FRETE").toString()}),
                  c.esperado);
    }
}

TEST_F(GravacaoV3, TheAggregationGroupsByMaterialAndRemittanceNote) {
    // Runs the grouping alone, without a save, and renders each resulting row as material:value x
    // quantity.
    auto agrupa = [&](std::initializer_list<Linha> linhas, bool remessa = false) {
        // Only the source table is emptied here. The exact lists expected below thus also require
        // AgrupaItensEntrada to start its target table afresh on each call.
        t->RxMemoryData.EmptyTable();
        for (const Linha& l : linhas) Item(l);
        TOpcoesItensEntrada o;
        o.apontamentoRemessa = remessa;
        AgrupaItensEntrada(t->RxMemoryData, t->RxMemoryDataAux, o);
        QStringList r;
        auto& a = t->RxMemoryDataAux;
        for (a.First(); !a.Eof(); a.Next())
            r << QStringLiteral("%1:%2x%3").arg(a.FieldByName(QStringLiteral("ProdutoPara"))->AsString(),
                                                a.FieldByName(QStringLiteral("ProdutoValor"))->AsString(),
                                                a.FieldByName(QStringLiteral("ProdutoQtde"))->AsString());
        return r;
    };
    EXPECT_EQ(agrupa({{"10", 100, 2}, {"11", 30, 1}, {"10", 50, 1}}), (QStringList{"10:150x3", "11:30x1"}));
    // Same material but remittance notes 7 and 8: with the option on, the rows stay apart, where
    // the call above added up 100 + 50 and 2 + 1.
    QStringList remessas = agrupa({{"10", 100, 2, "002", "50", false, 7}, {"10", 50, 1, "002", "50", false, 8}}, true);
    // The order of the two rows is not what is being checked.
    remessas.sort();
    EXPECT_EQ(remessas, (QStringList{"10:100x2", "10:50x1"}));
    // The marked row gives the quantity instead of adding to it.
    EXPECT_EQ(agrupa({{"10", 100, 100}, {"10", 40, 100, "002", "50", true}}), (QStringList{"10:140x100"}));
    // A row without quantity is refused, unless it carries the mark.
    t->RxMemoryData.EmptyTable();
    Item({"10", 100, 0});
    TOpcoesItensEntrada o;
    try {
        AgrupaItensEntrada(t->RxMemoryData, t->RxMemoryDataAux, o);
        // Reached only if the call did not throw; without it a missing refusal would pass
        // unnoticed.
        ADD_FAILURE() << "no refusal";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
                                              "que a quantidade esteja preenchida! Por Favor Verifique os itens!"));
    }
    // The same zero quantity with the mark set goes through, and the row keeps quantity 0.
    EXPECT_EQ(agrupa({{"10", 100, 0, "002", "50", true}}), (QStringList{"10:100x0"}));
}

// One save that touches every link a note can bring along here: purchase orders, occurrence
// reports, cost distribution and a title paid in advance. Each record comes in two variants, so
// the test also shows which of them stays untouched.
TEST_F(GravacaoV3, LinksOrdersReportsCostsAndAdvanceTitles) {
    for (int n : {1, 2})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR) VALUES (2024, %1, 1, 500)")
                .arg(n));
    // Only order 1 has a line for material 10, with 1 unit already received. Order 2 has none and
    // matters only as a second entry in the memo.
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
        "QUANTIDADE_RECEBIDA) VALUES (1, 2024, 1, 10, 10, 1)");
    // The configuration row leaves the closing start empty, so the entry itself books the received
    // quantity. The next test fills that column in.
    Sql("INSERT INTO VELDA.CONFIG_VELDA (ATIVA_LOG_AUDITORIA) VALUES (0)");
    Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (4101, 'MANUTENCAO')");
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
        "VALUES (900, 1, 4101, 'MANUTENCAO')");
    Sql("INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (31, 'FROTA', 1)");
    // Report 61 has operation D and 62 has R. Both are listed on the screen, yet only 61 ends up
    // tied to the note.
    for (int b : {61, 62})
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, OPERACAO) VALUES (%1, '%2')")
                .arg(b)
                .arg(b == 61 ? QStringLiteral("D") : QStringLiteral("R")));
    // An advance title of the supplier, pre-approved.
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR, "
        "SITUACAO_APROVACAO) VALUES (900, 'ADT-9', 50, 500, 'P')");
    conexao->commit();
    Item({"10", 150, 3});
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/1"));
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/2"));
    t->solicita_boletim_ocorrencia = 1;
    for (int b : {61, 62}) {
        t->RxMemoryBO.Append();
        t->RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(b);
        t->RxMemoryBO.Post();
    }
    auto& d = t->RxMDistribuicaoCusto;
    // Two halves of 75 make up the item's 150, as the distribution check demands. The second has
    // no cost object, which must be stored as NULL and not as zero.
    for (const char* objeto : {"31", ""}) {
        d.Append();
        d.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("10"));
        d.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(4101);
        if (*objeto) d.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(QString::fromLatin1(objeto));
        d.FieldByName(QStringLiteral("Valor"))->SetAsFloat(75);
        d.Post();
    }
    // Typed first but due second, after the advance of 25 March, and for that reason numbered
    // 4711-2. Together the two titles give the 100 + 50 = 150 of the note.
    Titulo(100, QDate(2024, 4, 10));
    t->RxMTitulos.Append();
    t->RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(500);
    t->RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetAsFloat(50);
    t->RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(QDate(2024, 3, 25), QTime()));
    t->RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(1);
    // Points at the title already in the database. The save must attach that title to the note and
    // not insert another, which is why two titles exist at the end.
    t->RxMTitulos.FieldByName(QStringLiteral("SequencialTitulo"))->SetAsFloat(900);
    // The approval typed here turns the stored "P" into "A".
    t->RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(1);
    t->RxMTitulos.Post();
    t->nEspecie = QStringLiteral("CTE");  // no manifest here
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    const QString nota = Nota("SEQUENCIAL_NOTA_ENTRADA").toString();

    // Both orders are recorded as delivered, including the one without items.
    EXPECT_EQ(Linhas("SELECT ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE ORDER BY 1"),
              (QStringList{"2024/1", "2024/2"}));
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_RECEBIDA FROM VELDA_MAT.ITEM_COMPRA").toDouble(), 1 + 3 * 2)
        << "received once per delivered order, without a closing start";
    EXPECT_EQ(Linhas("SELECT ID_BOLETIM_OCORRENCIA_DEV || ':' || NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-') || ':' || NOTA_ENTRADA "
                     "FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV ORDER BY 1"),
              (QStringList{"61:" + nota + ":1", "62:-:0"}));
    EXPECT_EQ(Linhas("SELECT NVL(TO_CHAR(CODIGO_OBJETO_CUSTO), 'NULL') || ':' || CODIGO_EMPENHO || ':' || CODIGO_ALMOXARIFADO "
                     "FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA"),
              (QStringList{"31:4101:1", "NULL:4101:1"}));
    EXPECT_EQ(Linhas("SELECT NUMERO_TITULO || ':' || NVL(SITUACAO_APROVACAO, '-') || ':' || SEQUENCIAL_NOTA_ENTRADA "
                     "FROM VELDA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR"),
              (QStringList{"4711-2:-:" + nota, "ADT-9:A:" + nota}))
        << "the advance, due first, keeps its number; the new title is the second row shown";
    // Replication is switched on and off again exactly once and in that order.
    EXPECT_EQ(conexao->packageState(hostdb::routines::kReplicationCalls).toStringList(), (QStringList{"ENABLE", "DISABLE"}));
}

TEST_F(GravacaoV3, AClosingStartAfterTheEntryDateReceivesNoOrderAndAnAdvanceNeedsANoteValue) {
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2024, 1, 1)");
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
        "QUANTIDADE_RECEBIDA) VALUES (1, 2024, 1, 10, 10, 0)");
    // The start is set to 1 March while the note enters on 20 March. With this date present the
    // order is linked but its received quantity does not move, in contrast to the previous test.
    Sql("INSERT INTO VELDA.CONFIG_VELDA (INICIO_BAIXA_OC_FECHAMENTO) VALUES (DATE '2024-03-01')");
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR) "
        "VALUES (900, 'ADT-9', 50, 500)");
    conexao->commit();
    Item({"10", 150, 3});
    t->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/1"));
    t->nEspecie = QStringLiteral("CTE");
    ASSERT_EQ(Grava(), QString());
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ORDEM_COMPRA_ENTREGUE")), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_RECEBIDA FROM VELDA_MAT.ITEM_COMPRA").toDouble(), 0);

    // An advance on a note of total 0 without paid instalments.
    Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
    // Notes and items are removed so that the zero counts at the end can only come from the
    // rollback of the second save.
    Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA");
    conexao->commit();
    // Only the number is zero. The text total of 50.00 equals the title, so the comparison of
    // totals passes and the refusal is the one about the note's value.
    t->nValotTotalNF = 0;
    t->ValorTotal = QStringLiteral("50.00");
    t->RxMTitulos.Append();
    t->RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(500);
    t->RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetAsFloat(50);
    t->RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(1);
    t->RxMTitulos.FieldByName(QStringLiteral("SequencialTitulo"))->SetAsFloat(900);
    t->RxMTitulos.Post();
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 - Atenção! Não é possível adicionar título, pois o valor total da "
                                      "nota é igual a zero!"));
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 0);
    // The advance is not tied to the refused note and remains available.
    EXPECT_TRUE(Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIN.TITULO_PAGAR").isNull());
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.ITEM_ENTRADA")), 0);
}

TEST_F(GravacaoV3, TheMappingUpkeepOfMarkedRowsAndRepeatedCodes) {
    // The mapping as learnt earlier for category 1. It must be overwritten in place, since the
    // test expects a single row afterwards.
    Sql("INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 1, '5102', '1403')");
    conexao->commit();
    Item({"10", 100, 2, "002", "73"});
    // The first row repeats the known mapping and the second asks for 1102 with the same source
    // code. The later row prevails: 5102>1402 would be wrong, 5102>1102 is expected.
    Poe("CfopPara", QStringLiteral("1403"));
    Poe("FatorConversao", 5.0);  // the material's own unit keeps its factor
    Item({"11", 50, 1, "3"});
    Poe("CfopPara", QStringLiteral("1102"));
    // A marked row on a material of its own. It becomes an item but takes no part in the learning
    // of fiscal codes.
    Item({"12", 20, 1, "002", "50", true});
    // With no digits in it, this code leaves nothing to store as a supplier mapping.
    Poe("ProdutoDe", QStringLiteral("ABC"));
    // A source code used nowhere else: if the marked row wrote its ICMS mapping, 999 would appear
    // beside 000.
    Poe("IcmsDe", QStringLiteral("999"));
    t->nEspecie = QStringLiteral("CTE");
    // The items sum to 170 against a ValorTotal of 150.00 and the save still passes; no titles
    // were typed, so no comparison stops it.
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Linhas("SELECT CODIGO_NATUREZA_OPERACAO_DE || '>' || CODIGO_NATUREZA_OPERACAO_PARA FROM VELDA_MAT.DEPARA_NATUREZA_OPERACAO"),
              QStringList{"5102>1102"});
    EXPECT_EQ(Linhas("SELECT CODIGO_ST_DE FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA"), QStringList{"000"})
        << "the marked row writes no fiscal mapping";
    EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL FROM VELDA_MAT.MATERIAL_FORNECEDOR ORDER BY 1"), (QStringList{"10", "11"}))
        << "a code of letters only writes no supplier mapping";
    // Material 10 is on code 73, taxed at rate zero, and gets no PIS credit. The other two are on
    // 50 and do.
    EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL || ':' || CREDITA_PIS || ':' || ALIQUOTA_PIS FROM VELDA_MAT.ITEM_ENTRADA ORDER BY 1"),
              (QStringList{"10:0:0", "11:1:0", "12:1:0"}));
    // IPI "3" is the registered "003", not credited.
    EXPECT_EQ(Linhas("SELECT CREDITA_IPI || ':' || BASE_CALCULO_IPI || ':' || SITUACAO_TRIBUTARIA_IPI FROM VELDA_MAT.ITEM_ENTRADA "
                     "WHERE CODIGO_MATERIAL = 11"),
              QStringList{"0:0:3"});
    EXPECT_EQ(Linhas("SELECT CODIGO_SITUACAO_IPI_PARA FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI"), QStringList{"003"})
        << "the second row's PARA stays";
    // The row of material 10 carried factor 5 for the unit UN, and the stored 1 has to survive it.
    EXPECT_EQ(Valor("SELECT FATOR_CONVERSAO FROM VELDA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 10").toInt(), 1);
}

TEST_F(GravacaoV3, AFolderCteLeavesItsFolderOnlyOnceItsNoteIsCommitted) {
    QTemporaryDir origem, destino;
    // A multi-byte character and a CRLF make a difference visible if the file were re-encoded or
    // rewritten as text on its way.
    const QByteArray conteudo = QByteArrayLiteral("<cteProc>\xc3\xa7 CT-e | original\r\n</cteProc>");
    QFile arquivo(origem.filePath(QStringLiteral("cte4711.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
    arquivo.close();
    TF_Dados_XML_Novo dialogo(nullptr);
    dialogo.RGPTIPO->SetItemIndex(1);
    dialogo.RGTipoImportacao->SetItemIndex(1);
    dialogo.CaminhoChaveAcesso = origem.path();
    // The folder the file has to end up in, under the same name.
    dialogo.CaminhoChaveAcessoBackup = destino.path();
    dialogo.NomeArquivoImportado = QStringLiteral("cte4711.xml");
    // The dialog owns the screen it opens.
    t.reset(new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(&dialogo));
    // Filled in by hand because CriaTela would build a screen without an owner, and the folder and
    // file name belong to the owning dialog.
    t->CodigoEmpresa = 1;
    t->IdEntidade = 10;
    t->codFornecNf = 500;
    t->TipoDocumento = QStringLiteral("CTe");
    t->nEspecie = QStringLiteral("CTE");
    t->NumeroNota = QStringLiteral("4711");
    t->Especie = QStringLiteral("57");
    t->ValorTotal = QStringLiteral("150.00");
    t->UF = QStringLiteral("SP");
    t->UfDestinatario = QStringLiteral("SP");
    t->edt_Data->SetDate(kHoje);
    t->edt_DataEmi->SetDate(kHoje);
    Categoria(1);
    Item({"10", 150, 3});
    // The first save fails inside the transaction, which is the moment when the file must not have
    // moved yet.
    Poe("IcmsPara", QVariant());
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 - Operation aborted"));
    EXPECT_TRUE(QFile::exists(arquivo.fileName())) << "a refused save leaves the file where it was";

    // The clerk repairs the row and saves the same screen again; this time the commit happens and
    // the file may leave.
    Poe("IcmsPara", QStringLiteral("000"));
    dialogs.ClearCalls();
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(QFile::exists(arquivo.fileName()));
    QFile movido(destino.filePath(QStringLiteral("cte4711.xml")));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), conteudo);
    // The dialog is a local of this test and deletes the screen when the body ends. Giving up the
    // pointer here prevents a second delete when TearDown resets it.
    t.release();  // freed with the dialog
}

// With the register: the note is shown there, its XML stored, checked and closed, and opened in the detail.
class GravacaoV3Registro : public GravacaoV3 {
  public:
    // Adds what the register and the closing of a note require on top of the base rows, then shows
    // the register and prepares one item and an accepted manifest. Tests start with a screen that
    // is ready to save.
    void SetUp() override {
        GravacaoV3::SetUp();
        for (const char* sql : {
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 // The register lists the company's notes with its country.
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 1 WHERE CODIGO_EMPRESA = 1",
                 // The items' warehouse, of the company (closing saves the imported items again).
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'GERAL', 1)",
                 // Its save checks the supplier and its state as the screen's save does.
                 "UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 1",
                 "UPDATE VELDA_MAT.FORNECEDOR SET SITUACAO = 'A'",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, "
                 "FLUXO_ENTRADA, ATIVAR_INTEGRACAO_MULTI_CTE) VALUES (1, 1, 1, 0, 'EN', 0)",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONSOLE_DIVERGENCIA) VALUES (1, 1)",
             })
            Sql(QString::fromUtf8(sql));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The current company of the session has to be the one the note and the user's permission
        // row refer to.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // The save is given no register as an argument; this global is set by hand so that the
        // rest of the program can reach it. In the plain fixture it stays unset, and no XML is
        // stored there.
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
        Manifesto(QStringLiteral("135"), QStringLiteral("Evento registrado"));
        Item({"10", 150, 3});
    }
    // Screen first, then the register, then the globals. The pointer, the flag and the check hook
    // outlive the fixture, and a stale one would change how later tests behave.
    void TearDown() override {
        t.reset();
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        NotaRecemImportada = false;
        TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = nullptr;
        GravacaoV3::TearDown();
    }
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(GravacaoV3Registro, TheNoteIsStoredClosedAndOpenedInTheDetail) {
    int detalhe = 0;
    // Answers the modal detail form at once and counts how often it was opened.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) {
        ++detalhe;
        return ui::mrCancel;
    });
    ASSERT_EQ(Grava(), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(detalhe, 1);
    // The note is closed here, "F", where the save without a register leaves it at "A".
    EXPECT_EQ(Nota("SITUACAO").toString(), QStringLiteral("F"));
    EXPECT_EQ(Nota("ARQUIVO_XML").toString(), t->XMLDocument1.Texto());
    // The detail form is told which note to show by its key.
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao, Nota("SEQUENCIAL_NOTA_ENTRADA").toDouble());
    // Only the first text is compared; messages that follow it are left open.
    EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Documento 4711 - Dados Importados com sucesso."));
    ASSERT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().size(), 1);
    EXPECT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().first().argumentos.value(2), QStringLiteral("61585865000151"));
}

TEST_F(GravacaoV3Registro, ARefusedCheckAndCloseIsReportedAsInconsistent) {
    // Replaces the check that runs when the note is closed by one that fails. It is static, so
    // TearDown has to put it back.
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = [](double) {
        throw rtl::Exception(QStringLiteral("Nota com divergências."));
    };
    int detalhe = 0;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) {
        ++detalhe;
        return ui::mrCancel;
    });
    // The failed check counts as an outcome and not as an error: the save returns normally, and
    // only the message and its caption differ.
    ASSERT_EQ(Grava(), QString());
    EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Documento 4711 - Importado com inconsistências!"));
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageBox).at(0).caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(edocs::TspdNFe::ManifestacoesEnviadas().isEmpty()) << "an inconsistent note is not manifested";
    // The note stays committed but open, and the detail form still comes up so that the clerk can
    // deal with it.
    EXPECT_EQ(Nota("SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(detalhe, 1);
}

TEST_F(GravacaoV3Registro, UnattendedAnInconsistentNoteEndsInTheCallersError) {
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = [](double) {
        throw rtl::Exception(QStringLiteral("Nota com divergências."));
    };
    // As the Multi CT-e screen prepares it: the freight's account.
    Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (4101, 'FRETES')");
    // The account number 4101 typed on the screen leads to the budget code of the same number in
    // the cost row expected below.
    Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
        "VALUES (900, 1, 4101, 'FRETES')");
    conexao->commit();
    // With an account given this way the save writes the cost row itself: the whole item, 150,
    // goes to 4101 without any row in the distribution table.
    t->MultiCte_CONTA = 4101;
    ImportacaoAutomatica = true;
    // No message, the callers get the error; the note stays and the detail is not opened.
    EXPECT_EQ(Grava(), QStringLiteral("Erro ao importar nota 4711 - Multi CTe importado com inconsistências"));
    // Nobody is there to read a message, so the only sign is the error that Grava returned.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("VELDA_MAT.NOTA_ENTRADA")), 1);
    EXPECT_EQ(Linhas("SELECT CODIGO_EMPENHO || ':' || VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"), QStringList{"4101:150"});
}

// "&Importar" with the database failing at each statement and commit of the save: the note, its items,
// mappings and titles are one transaction, so a failure before its commit leaves nothing, and the manifest
// after it keeps the committed note; the error is shown and the clerk's second "&Importar" goes through.
TEST_F(GravacaoV3, TheNoteAndItsTitlesAreSavedWholeOrNotAtAllAtEveryFailure) {
    // Written once for all attempts. The file stays in the temporary folder, and building a new
    // screen does not touch it.
    Manifesto(QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e"));
    data::testing::SaveUnderFailure s;
    s.name = "saving an imported note with its titles";
    s.connection = conexao.get();
    // The tables whose contents are compared. They include the manifest history, which is written
    // after the note's commit and can therefore be missing although the note is there.
    s.tables = {"VELDA_MAT.NOTA_ENTRADA", "VELDA_MAT.ITEM_ENTRADA", "VELDA_FIN.TITULO_PAGAR", "VELDA_MAT.MATERIAL_FORNECEDOR",
                "VELDA_MAT.CONVERSAO_UNIDADE", "VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                "VELDA_MAT.DEPARA_NATUREZA_OPERACAO", "VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA", "VELDA_MAT.DEPARA_ST_PIS_COFINS",
                "VELDA_NFE.HISTORICO_MANIFESTO"};
    // Keys and the note's ticket drawn from sequences, and the note's key where its rows name it: a failed
    // save uses some up.
    s.ignored = {"SEQUENCIAL_NOTA_ENTRADA", "VELDA_MAT.NOTA_ENTRADA.SENHA", "VELDA_MAT.ITEM_ENTRADA.SEQUENCIAL_ITEM_ENTRADA",
                 "VELDA_FIN.TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR",
                 "VELDA_MAT.MATERIAL_FORNECEDOR.SEQUENCIAL_MATERIAL_FORNECEDOR",
                 "VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI.ID_DEPARA_ST_IPI",
                 "VELDA_MAT.DEPARA_NATUREZA_OPERACAO.ID_DEPARA_NATUREZA_OPERACAO",
                 "VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA.ID_DEPARA_ST", "VELDA_MAT.DEPARA_ST_PIS_COFINS.ID_DEPARA_ST_PIS_COFINS",
                 "VELDA_NFE.HISTORICO_MANIFESTO.ID_HISTORICO_MANIFESTO"};
    // The screen as the import dialog fills it: three items of two materials, three titles.
    s.prepare = [this] {
        // Each attempt starts with a new screen; on the old one the items and titles would pile up
        // on those of the attempt before.
        CriaTela();
        Item({"10", 100, 2});
        Item({"10", 50, 1});
        Item({"11", 200, 1, "2"});
        t->ValorTotal = QStringLiteral("350.00");
        t->nValotTotalNF = 350;
        Titulo(100, QDate(2024, 5, 10));
        Titulo(100, QDate(2024, 3, 10));
        Titulo(150, QDate(2024, 4, 10));
    };
    // The note's keys: any failure of their sequences is shown in the shared routine's one message.
    for (const char* sequencia : {"VELDA_MAT.SQ_NOTA_ENTRADA", "VELDA_MAT.SQ_SENHA_NOTA", "VELDA_MAT.SQ_ITEM_ENTRADA",
                                  "VELDA_FIN.SQ_TITULO_PAGAR", "VELDA_MAT.SQ_MATERIAL_FORNECEDOR",
                                  "VELDA_MAT.SQ_DEPARA_NATUREZA_OPERACAO", "VELDA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA",
                                  "VELDA_MAT.SQ_DEPARA_ST_IPI", "VELDA_MAT.SQ_DEPARA_ST_PIS_COFINS"})
        s.errorTexts << QStringLiteral("Sequence %1 não existe!").arg(QLatin1String(sequencia));
    // The failure is armed only around the click. Filling the screen before it and reading the
    // results after it run on a working database.
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        dialogs.ClearCalls();
        arm();
        // The button's click as the screen, shown inside the import dialog, receives it.
        ui::Application::Instance().Guard([this] { t->B_Grava->Click(); });
        disarm();
        // Under the guard an error does not come back as an exception but as a shown message, so
        // the texts of the dialogs are the result that gets compared.
        return dialogs.Texts();
    };
    s.sample = 4;
    EXPECT_GE(data::testing::RunFailureTable(s), 4);
}

}  // namespace
