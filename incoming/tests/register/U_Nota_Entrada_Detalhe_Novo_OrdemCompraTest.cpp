// The incoming note's purchase orders (typed or chosen, the order dialog's checks, the totals from the
// orders, the items generated from one order, unlinking), its cattle and fuel supply orders, and the goods
// notes a freight note pays with the stored freight cost.

#include <QDir>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/register/U_Nota_Entrada_Frete_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Replaces what the control holds, as a user would: focus, select all with Ctrl+A, Backspace, then
// type. Without the select and delete step, the new text would be added to whatever value the
// control already shows.
void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

// The adjacent literals join into one sentence. Both ways of refusing a second order, the button
// and the post, are compared with this same text, so a change to the message has to reach both. It
// holds accented letters, hence the QString::fromUtf8 where it is compared.
const char* const kVariasOrdens =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de "
    "Compra "
    "para a mesma nota fiscal. Por favor verifique.";

// Fixture for the tests on typed data. SetUp fills the tables, NaNota opens the detail form of one
// note and runs the test's step inside it, and the expectations after NaNota then read the tables.
// Dialogs run inside the click that opens them, so handlers and answers have to be queued before
// that click.
class OrdensEntrada : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Fixes the server's date after all the seeded order and note dates, the latest being
        // 2024-03-09, so results do not depend on the day the tests run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // The rows go in from parents to children: companies, categories, suppliers and materials
        // before the orders, and orders before their items. The two delivery links at the end name
        // notes 28503 and 28504, which are inserted only in the next step, so these inserts rely
        // on the link table not checking its note at once.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', "
                 "'11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (2, "
                 "'FILIAL SUL', "
                 "'11222333000262', 'PR', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES "
                 "(28501, '01', 0)",
                 // Ordinary purchase; the same asking for order dates; cattle; fuel supply; freight.
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, LIVRO_FISCAL, "
                 "VALIDAR_EMISSAO_COMPRA) VALUES (28501, 'COMPRA', 1, 28501, 'S', 0, 1, 0)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, LIVRO_FISCAL, "
                 "VALIDAR_EMISSAO_COMPRA) VALUES (28502, 'COMPRA DATADA', 1, 28501, 'S', 0, 1, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, OBRIGATORIO_ORDEM_COMPRA, EXIGE_ORDEM_COMPRA_ANIMAIS) VALUES "
                 "(28503, "
                 "'COMPRA GADO', 1, 28501, 0, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, OBRIGATORIO_ORDEM_COMPRA, EXIGE_ORDEM_ABASTECIMENTO) VALUES "
                 "(28504, "
                 "'ABASTECIMENTO', 1, 28501, 0, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, OBRIGATORIO_ORDEM_COMPRA, FRETE) VALUES (28505, 'FRETE', 1, "
                 "28501, 0, 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28501, "
                 "'CEREALISTA HORIZONTE LTDA', 1, '44555666000343')",
                 // The head office and its branch: one supplier group.
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, "
                 "SITUACAO) "
                 "VALUES (28501, 28501, 'CEREALISTA HORIZONTE LTDA', '44555666000343', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, "
                 "CGC_MATRIZ, UF, "
                 "SITUACAO) VALUES (28502, 28501, 'CEREALISTA HORIZONTE FILIAL', '44555666000270', "
                 "'44555666000343', "
                 "'SP', 'A')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28503, "
                 "'TRANSPORTADORA RUMO CERTO', 1, '77888999000111')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, "
                 "SITUACAO) "
                 "VALUES (28503, 28503, 'TRANSPORTADORA RUMO CERTO', '77888999000111', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, TIPO_MATERIAL) "
                 "VALUES "
                 "(28501, 'KG', 'MILHO EM GRAO', 'M')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, TIPO_MATERIAL) "
                 "VALUES "
                 "(28502, 'UN', 'SERVICO DE SECAGEM', 'S')",
                 "INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CONSIDERA_DESC_OC_NE) VALUES "
                 "(1, 1)",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, "
                 "PERMITE_VARIAS_ORDENS_COMPRA) VALUES "
                 "(1, 1)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)",
                 "UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0, APROVACAO_PAGAMENTO = 0",
                 // Orders: 28501 of the branch (goods 300,00, IPI 5, discount 10, surcharge 4); 28502 of the
                 // group but of the other company; 28503 issued after the note (a service); 28504 already
                 // delivered by a closed note; 28505 by an open one; 28506 of another supplier.
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                 "CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO, IPI, VALOR_DESCONTOS, "
                 "VALOR_ACRESCIMOS, CODIGO_EMPENHO) VALUES (2024, 28501, 'OC-501', 1, 28502, DATE "
                 "'2024-03-01', 300, 1, "
                 "'S', 5, 10, 4, 3110)",
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                 "CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO) VALUES (2024, 28502, "
                 "'OC-502', 2, "
                 "28501, DATE '2024-03-01', 120, 1, 'S')",
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                 "CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO, VALOR_DESCONTOS, "
                 "VALOR_ACRESCIMOS) "
                 "VALUES (2024, 28503, 'OC-503', 1, 28501, DATE '2024-03-09', 200, 1, 'S', 0, 0)",
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                 "CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO) VALUES (2024, 28504, "
                 "'OC-504', 1, "
                 "28501, DATE '2024-02-01', 50, 1, 'S')",
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                 "CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO) VALUES (2024, 28505, "
                 "'OC-505', 1, "
                 "28501, DATE '2024-02-01', 50, 1, 'S')",
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                 "CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO) VALUES (2024, 28506, "
                 "'OC-506', 1, "
                 "28503, DATE '2024-02-01', 50, 1, 'S')",
                 "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                 "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, QUANTIDADE_RECEBIDA) "
                 "VALUES "
                 "(28501, 2024, 28501, 28501, 10, 30, 300, 1, 0)",
                 "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                 "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, QUANTIDADE_RECEBIDA) "
                 "VALUES "
                 "(28502, 2024, 28502, 28501, 4, 30, 120, 1, 0)",
                 "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                 "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, QUANTIDADE_RECEBIDA) "
                 "VALUES "
                 "(28503, 2024, 28503, 28502, 1, 200, 200, 1, 0)",
                 "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                 "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, QUANTIDADE_RECEBIDA) "
                 "VALUES "
                 "(28504, 2024, 28504, 28501, 5, 10, 50, 1, 0)",
                 "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                 "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, QUANTIDADE_RECEBIDA) "
                 "VALUES "
                 "(28505, 2024, 28505, 28501, 5, 10, 50, 1, 0)",
                 "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                 "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, QUANTIDADE_RECEBIDA) "
                 "VALUES "
                 "(28506, 2024, 28506, 28501, 5, 10, 50, 1, 0)",
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, "
                 "SEQUENCIAL_NOTA_ENTRADA, "
                 "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (28501, 28503, 2024, 28504)",
                 "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, "
                 "SEQUENCIAL_NOTA_ENTRADA, "
                 "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (28502, 28504, 2024, 28505)",
             })
            Sql(QString::fromUtf8(s));
        // 28501 the note typed here; 28503 closed and 28504 open, each delivering an order; 28505 the
        // freight note; 28506-28508 goods notes (two numbered 55).
        const struct {
            // The seq is the key used by the links and the SQL checks; numero is the number a user
            // types and NaNota searches for. Number 55 belongs to both 28506 and 28507, so a
            // search by that number alone cannot tell them apart.
            int seq, numero, categoria, fornecedor;
            const char* situacao;
            const char* entrada;
            double total;
        } notas[] = {{28501, 501, 28501, 28501, "A", "2024-03-05", 0},
                     {28503, 503, 28501, 28501, "F", "2024-02-05", 50},
                     {28504, 504, 28501, 28501, "A", "2024-02-05", 50},
                     {28505, 505, 28505, 28503, "A", "2024-03-05", 90},
                     {28506, 55, 28501, 28501, "F", "2024-03-05", 600},
                     {28507, 55, 28501, 28501, "F", "2024-03-04", 300},
                     {28508, 56, 28501, 28501, "F", "2024-03-05", 300}};
        // The date %3 appears twice, and arg replaces both, so each note has the same entry and
        // issue date. For note 28501 that is 2024-03-05, which makes order OC-503 of 2024-03-09
        // late for it and OC-501 of 2024-03-01 early enough.
        for (const auto& n : notas)
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                    "NOTA_ENTRADA, "
                    "SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, "
                    "CODIGO_INDICE, SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, IMPORTADA, "
                    "ID_MODELO_DOCUMENTO_EFD) VALUES (%1, 1, %2, '1', 'NF', DATE '%3', DATE '%3', %4, '%5', "
                    "'M', 1, %6, %7, 0, 28501)")
                    .arg(n.seq)
                    .arg(n.numero)
                    .arg(QLatin1String(n.entrada))
                    .arg(n.fornecedor)
                    .arg(QLatin1String(n.situacao))
                    .arg(n.categoria)
                    .arg(n.total));
        // Commits the seed before a form opens, so a rollback made later by a form cannot take
        // these rows with it.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The session's current company is 1, the same as the company of all the seeded notes.
        // Order OC-502 belongs to company 2 and serves as the foreign one in the tests.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The fixture owns the three search forms, and the global pointers only borrow them. They
        // have to exist before a test clicks a lookup button, because the scripted handlers wait
        // for these forms by class name.
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        pesquisa2 = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa2.get();
        pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa5.get();
    }
    void TearDown() override {
        // The register goes first, while the search forms still exist. The globals are then
        // cleared before the forms they point to are destroyed, so at no point does one of them
        // point to a deleted form.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        pesquisa2.reset();
        pesquisa5.reset();
        // Empties the log of item generation calls kept in the connection's package state. Two
        // tests compare the whole log with a single call, so an entry left from one of them would
        // break the other wherever the state outlives a test.
        conexao->packageState(hostdb::routines::kGeraItemEntradaChamadas) = QVariant();
        SessaoTeste::TearDown();
    }
    // Opens the detail form of the note with this number and runs passo while the form is modal.
    // The number is NOTA_ENTRADA, not the key: 501 opens note 28501 and 505 opens 28505. If the
    // note is not found, the ASSERT leaves just this helper; passo does not run, but the calling
    // test goes on to its next statement.
    void NaNota(int numero, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        // One register per test; a later opening reads the notes again.
        if (!registro) {
            AbreRegistroTodasSituacoes(registro);
        } else {
            // Tests with several cases change the notes by SQL between two openings, for example
            // the category of note 28501. Closing and opening the query makes the form work on
            // those new values instead of the rows read before.
            registro->Q_Nota_Entrada.Close();
            registro->Q_Nota_Entrada.Open();
        }
        data::Query& q = registro->Q_Nota_Entrada;
        ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), numero));
        // Registered before the click below, because the form is shown and closed within that
        // click. The handler captures q and passo by reference, which holds as both outlive the
        // click.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            passo(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f));
            // Drops an edit of the note that is still pending, so closing the form does not write
            // it. Values a test wants to see in the edited note therefore have to be checked
            // inside passo.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // The order dialog: types the document number and saves; a refused number leaves with "Sair".
    void DigitaOrdem(const QString& documento) {
        // Only queues the handler; nothing is typed until the caller clicks the button that opens
        // the order dialog. The document is captured by value because the handler runs after this
        // method has returned, when a reference to the parameter would be dangling.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Novo"), [documento](ui::Form& f) {
            auto& o = static_cast<TF_Nota_Entrada_Detalhe_Ordem_Novo&>(f);
            Digita(*o.DBEdit1, documento);
            UserClick(*o.B_Grava);
            // A save that went through has set the modal result. If it is still mrNone the number
            // was refused and the dialog is open, so it has to be left by "Sair", which asks
            // whether to save; the caller queues the answer to that question.
            if (o.ModalResult() == ui::mrNone) UserClick(*o.B_Sair);
            return int(ui::mrNone);
        });
    }
    // Counts the links in the table and not in the form's dataset, so a row that is merely being
    // inserted in the form does not count as linked.
    int Ligacoes(int nota) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE "
                                    "SEQUENCIAL_NOTA_ENTRADA = %1")
                         .arg(nota))
            .toInt();
    }
    // Does nothing unless CORVANA_TEST_OUTPUT names a folder, so the layout check is skipped as
    // well in a run without it. With a folder set, it creates the path if needed, and a picture
    // that cannot be written fails the test.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // Reads the register's current record, including values not yet saved. Call it inside the step
    // given to NaNota, since the pending edit is cancelled right after that step.
    double Nota(const char* campo) {
        return registro->Q_Nota_Entrada.FieldByName(QLatin1String(campo))->AsFloat();
    }

    // Members are destroyed in reverse order, so the register, declared last, would go before the
    // search forms even if TearDown did not release it. Keep it below them.
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa2;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// OC-501 belongs to supplier 28502, yet it is accepted for a note of supplier 28501: the branch
// carries the head office's number 44555666000343 in CGC_MATRIZ. OC-502 fails on the company,
// OC-506 on the supplier and OC-999 does not exist; the user sees the same messages for all three.
TEST_F(OrdensEntrada, ATypedOrderIsLinkedOnlyAmongTheNotesCompanyAndSupplierGroup) {
    const struct {
        const char* documento;
        bool ligada;
    } casos[] = {{"OC-501", true}, {"OC-502", false}, {"OC-506", false}, {"OC-999", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        // The cases share one database, so the link saved by an earlier case has to go first.
        // Otherwise the note would start with an order and the counts of 1 and 0 below would say
        // nothing about the current case.
        Sql(QStringLiteral(
            "DELETE FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 28501"));
        conexao->commit();
        // The expectations compare the complete list of messages, so those of the previous case
        // must be dropped before the form opens again.
        dialogs.ClearCalls();
        NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            DigitaOrdem(QString::fromLatin1(c.documento));
            // The dialog's close offers to save the typed order; a refused one is left without saving.
            dialogs.Answer(c.ligada ? ui::mrYes : ui::mrNo);
            UserClick(*d.b_add_ordem);
            if (c.ligada) {
                EXPECT_EQ(dialogs.Texts(),
                          QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
                // An ASSERT here, because the field checks that follow read the current row and
                // mean nothing on an empty dataset. It returns from the lambda only, so NaNota
                // still cancels the edit and closes the form.
                ASSERT_EQ(d.Q_Ordem_Compra_Entregue.RecordCount(), 1);
                EXPECT_EQ(
                    d.Q_Ordem_Compra_Entregue.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsInteger(),
                    28501);
                EXPECT_EQ(d.Q_Ordem_Compra_Entregue.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText(),
                          QStringLiteral("300,00"));
                Renderiza(d, QStringLiteral("nota_entrada_detalhe_ordem_compra.png"));
            } else {
                // The order of the messages is part of the check: the number is reported as
                // unknown or already settled, then the order as invalid, and finally the question
                // on leaving, answered with No.
                EXPECT_EQ(dialogs.Texts(),
                          (QStringList{QStringLiteral("Ordem de Compra não cadastrada ou já baixada!"),
                                       QStringLiteral("Ordem de Compra inválida!"),
                                       QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
                EXPECT_TRUE(d.Q_Ordem_Compra_Entregue.IsEmpty());
            }
        });
        EXPECT_EQ(Ligacoes(28501), c.ligada ? 1 : 0);
        // Whether the order was saved or given up, closing the form must leave no transaction
        // open; the next case would otherwise start inside it.
        EXPECT_FALSE(Data_Base().InTransaction());
    }
}

// A null message means the post must succeed. OC-503 is dated four days after the note, 09/03
// against 05/03: category 28501 has VALIDAR_EMISSAO_COMPRA 0 and lets it through, category 28502
// has 1 and refuses it. OC-501 of 01/03 passes with 28502 too, so that category does not simply
// refuse all orders.
TEST_F(OrdensEntrada, ThePostRefusesAnotherCompanysOrderAndALateOrderOnlyWhenTheCategoryAsks) {
    const struct {
        int categoria;
        const char* documento;
        const char* mensagem;
    } casos[] = {
        {28501, "OC-502", "Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"},
        {28501, "OC-503", nullptr},
        {28502, "OC-503",
         "A emissão da ordem compra (09/03/2024) não pode ser maior que a emissão da nota (05/03/2024) !"},
        {28502, "OC-501", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.categoria).arg(QLatin1String(c.documento)).toStdString());
        Sql(QStringLiteral(
            "DELETE FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 28501"));
        // The same note changes category between cases, so the order rules are the only thing that
        // differs. This works because NaNota reads the notes again on each later opening.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = %1 WHERE "
                           "SEQUENCIAL_NOTA_ENTRADA = 28501")
                .arg(c.categoria));
        conexao->commit();
        dialogs.ClearCalls();
        NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The number reaches the row without the dialog's exit, as a row posted by its caller.
            d.ReabreOrdemCompraEntregue();
            data::Query& l = d.Q_Ordem_Compra_Entregue;
            l.Insert();
            l.FieldByName(QStringLiteral("NUMERO_ORDEM"))->SetAsString(QLatin1String(c.documento));
            // A refused post ends in EAbort after its message has been shown, so it is swallowed
            // here and the message is what gets judged. An exception of another type is not
            // caught, and the test fails on it.
            try {
                detalhe::Grava(l, nullptr, [] {});
            } catch (const rtl::EAbort&) {
            }
            if (c.mensagem)
                EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
            else
                EXPECT_TRUE(dialogs.Texts().isEmpty());
            // After a refusal the row is still being inserted. Cancelling it leaves the dataset in
            // browse state before NaNota closes the form.
            if (l.State() != data::dsBrowse) l.Cancel();
        });
        EXPECT_EQ(Ligacoes(28501), c.mensagem ? 0 : 1);
    }
}

// The note already holds OC-503 when the company's parameter forbids several orders. OC-501 is
// used for the second attempt because it fits the note's company and supplier group, so the
// parameter is the one reason left to refuse it.
TEST_F(OrdensEntrada, OneOrderPerNoteIsRefusedByTheButtonAndByThePost) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_PARAMETROS SET PERMITE_VARIAS_ORDENS_COMPRA = 0"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
        "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (28503, 28501, 2024, 28503)"));
    conexao->commit();
    NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // No handler is queued for the order dialog: the button has to stop at the message, before
        // the dialog opens.
        UserClick(*d.b_add_ordem);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(kVariasOrdens)});
        dialogs.ClearCalls();
        data::Query& l = d.Q_Ordem_Compra_Entregue;
        l.Insert();
        l.FieldByName(QStringLiteral("NUMERO_ORDEM"))->SetAsString(QStringLiteral("OC-501"));
        // Posts straight on the dataset to show that the rule does not depend on the button. Here
        // EAbort itself is expected, and the row must then be cancelled, as it remains in insert
        // state.
        EXPECT_THROW(l.Post(), rtl::EAbort);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(kVariasOrdens)});
        l.Cancel();
    });
    // The single link left is the one inserted at the start of the test.
    EXPECT_EQ(Ligacoes(28501), 1);
}

// Of the six orders, three remain. OC-502 falls out by company, OC-506 by supplier, and OC-505
// because the open note 28504 holds it. OC-504 is still offered although it is linked too, since
// its note 28503 is closed.
TEST_F(OrdensEntrada, TheLookupOffersTheCompanysOpenOrdersNotHeldByAnOpenNote) {
    QStringList oferecidas;
    NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Three windows are nested: the detail form opens the order dialog, which opens the search
        // form. The handler of the search form is therefore queued inside the one of the dialog,
        // before the click on b_pesquisa.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Novo"), [&](ui::Form& f) {
            auto& o = static_cast<TF_Nota_Entrada_Detalhe_Ordem_Novo&>(f);
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& p) {
                auto& pg = static_cast<TF_PesquisaGlobal&>(p);
                if (!pg.Query->Active()) pg.Query->Open();
                for (pg.Query->First(); !pg.Query->Eof(); pg.Query->Next())
                    oferecidas << pg.Query->Fields(1)->AsString();
                EXPECT_EQ(pg.Query->Fields(0)->DisplayLabel(), QStringLiteral("Ordem Compra"));
                // The loop above leaves the query at its end, so the cursor has to be moved back
                // to OC-501; "OK" takes the row the cursor is on.
                EXPECT_TRUE(pg.Query->Locate(pg.Query->Fields(1)->FieldName(), QStringLiteral("OC-501")));
                // The value arrives as formatted text with padding around it, hence the trim
                // before the comparison.
                EXPECT_EQ(pg.Query->FieldByName(QStringLiteral("Valor"))->AsString().trimmed(),
                          QStringLiteral("300,00"));
                UserClick(*pg.B_OK);
                return int(ui::mrNone);
            });
            UserClick(*o.b_pesquisa);
            // The chosen order's date, process and value.
            EXPECT_EQ(o.Edit1->Caption(), QStringLiteral("01/03/2024"));
            EXPECT_EQ(o.Edit4->Caption(), QStringLiteral("300,00"));
            Renderiza(o, QStringLiteral("nota_entrada_detalhe_ordem_dialogo.png"));
            UserClick(*o.B_Grava);
            return int(ui::mrNone);
        });
        // Answers the question asked when the order dialog closes after the save. It has to be
        // queued before the click, since the whole chain of windows runs inside it.
        dialogs.Answer(ui::mrYes);
        UserClick(*d.b_add_ordem);
    });
    // Sorted because the test is about which orders are offered, not about the sequence in which
    // the lookup lists them.
    oferecidas.sort();
    EXPECT_EQ(oferecidas,
              (QStringList{QStringLiteral("OC-501"), QStringLiteral("OC-503"), QStringLiteral("OC-504")}));
    EXPECT_EQ(Ligacoes(28501), 1);
}

// The note holds an item of 4 units of the order's material, while the order's own item starts
// with a received quantity of 0. That quantity becoming 4 is the trace that the order was updated
// together with the delete.
TEST_F(OrdensEntrada, UnlinkingAsksFirstAndUpdatesTheOrderWithTheDeleteInOneCommit) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
        "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (28503, 28501, 2024, 28501)"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (28501, 28501, 28501, 4, 30, "
        "120)"));
    conexao->commit();
    // Reads the received quantity from the table each time it is called, so it gives the stored
    // value after each case and not one kept from before.
    const auto recebida = [this] {
        return Valor(
                   QStringLiteral(
                       "SELECT QUANTIDADE_RECEBIDA FROM VELDA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 28501"))
            .toDouble();
    };
    // No comes first and must change nothing, which leaves the link in place for Yes. There is no
    // reset between the cases, so swapping them would leave the second one without a row to
    // delete.
    const struct {
        int resposta;
        int ligacoes;
        double recebida;
    } casos[] = {{ui::mrNo, 1, 0}, {ui::mrYes, 0, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        dialogs.ClearCalls();
        NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            dialogs.Answer(c.resposta);
            UserClick(*d.b_exclui_ordem);
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
            // Checked while the form is still open: the delete has to end its transaction by
            // itself and not wait for the form to close.
            EXPECT_FALSE(Data_Base().InTransaction());
        });
        EXPECT_EQ(Ligacoes(28501), c.ligacoes);
        EXPECT_DOUBLE_EQ(recebida(), c.recebida);
    }
}

// The note starts with a discount of 7 and expenses of 3, so the zeros expected below can only
// come from the order's values overwriting them. OC-503 is dated after the note but is accepted,
// as category 28501 does not compare the dates.
TEST_F(OrdensEntrada, ServiceOrdersOverwriteDiscountsAndExpensesAndSavingGeneratesTheOrdersItems) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET GERAR_ITEM_ENTRADA = 1"));
    Sql(
        QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET DESCONTOS = 7, DESPESAS_ACESSORIAS = 3 WHERE "
                       "SEQUENCIAL_NOTA_ENTRADA = 28501"));
    conexao->commit();
    NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DigitaOrdem(QStringLiteral("OC-503"));
        UserClick(*d.b_add_ordem);
        // Only a service order: products 0, services 200, and discounts and expenses become the sums (0).
        EXPECT_DOUBLE_EQ(Nota("TOTAL_PRODUTOS"), 0);
        EXPECT_DOUBLE_EQ(Nota("VALOR_SERVICO"), 200);
        EXPECT_DOUBLE_EQ(Nota("DESCONTOS"), 0);
        EXPECT_DOUBLE_EQ(Nota("DESPESAS_ACESSORIAS"), 0);
        // The generated item is already in the form's item dataset, without opening the note
        // again.
        EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 1);
    });
    EXPECT_EQ(Ligacoes(28501), 1);
    // The log is a list of calls, each a list of arguments: note, year and order number. The inner
    // list is wrapped in a QVariant so that it counts as one element instead of being taken for
    // the outer list. Exactly one call is expected.
    EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraItemEntradaChamadas).toList(),
              (QVariantList{QVariant(QVariantList{28501, 2024, 28503})}));
    // Joins material, quantity and total into one text, so a single comparison covers the
    // generated item: 1 unit of service 28502 for 200, as in the order's item.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_MATERIAL || ':' || QUANTIDADE || ':' || VALOR_TOTAL FROM "
                                   "VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28501"))
                  .toString(),
              QStringLiteral("28502:1:200"));
}

// Clicks "Novo" in place of "Grava", which is why DigitaOrdem is not used here. The totals are
// checked while the dialog is still open, to show that the saved order is counted before the next
// one is typed.
TEST_F(OrdensEntrada, NewInTheOrderDialogGeneratesThePreviousOrdersItemsWhateverTheSwitch) {
    // GERAR_ITEM_ENTRADA stays 0: "Grava" would generate nothing, "Novo" does for the order just saved.
    NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Novo"), [&](ui::Form& f) {
            auto& o = static_cast<TF_Nota_Entrada_Detalhe_Ordem_Novo&>(f);
            Digita(*o.DBEdit1, QStringLiteral("OC-501"));
            UserClick(*o.B_Novo);
            // A fresh row waits for the next order.
            EXPECT_EQ(d.Q_Ordem_Compra_Entregue.State(), data::dsInsert)
                << dialogs.Texts().join(QStringLiteral(" / ")).toStdString();
            EXPECT_TRUE(o.Edit1->Caption().isEmpty());
            // Goods 300, IPI 5, and the company counts the order's discount (10) and surcharge (4).
            EXPECT_DOUBLE_EQ(Nota("TOTAL_PRODUTOS"), 300);
            // IPI, discount and surcharge come from the order's header, while the goods total
            // matches its one item, 10 units at 30. The discount and surcharge count because
            // CONSIDERA_DESC_OC_NE is 1 for company 1 in the seed.
            EXPECT_DOUBLE_EQ(Nota("VALOR_IPI"), 5);
            EXPECT_DOUBLE_EQ(Nota("DESCONTOS"), 10);
            EXPECT_DOUBLE_EQ(Nota("DESPESAS_ACESSORIAS"), 4);
            // Leaving drops the fresh row.
            dialogs.Answer(ui::mrNo);
            UserClick(*o.B_Sair);
            return int(ui::mrNone);
        });
        UserClick(*d.b_add_ordem);
        // The order saved by "Novo" stays, and just the empty row that followed it is gone.
        EXPECT_EQ(d.Q_Ordem_Compra_Entregue.RecordCount(), 1);
    });
    EXPECT_EQ(Ligacoes(28501), 1);
    EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraItemEntradaChamadas).toList(),
              (QVariantList{QVariant(QVariantList{28501, 2024, 28501})}));
    // The expected text is material, quantity and total of the order's item: 10 units of material
    // 28501 at 30 make 300.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_MATERIAL || ':' || QUANTIDADE || ':' || VALOR_TOTAL FROM "
                                   "VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28501"))
                  .toString(),
              QStringLiteral("28501:10:300"));
}

// Setting IMPORTADA is the only difference from the note used in the other tests, and it is
// committed before the form opens so that the form sees it when it sets its buttons.
TEST_F(OrdensEntrada, AnImportedNoteTakesNoNewOrder) {
    Sql(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 28501"));
    conexao->commit();
    NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.b_add_ordem->Enabled());
        // The handler is called directly because the button is disabled. It must return without a
        // message and without opening the dialog, for which no handler is queued, so the rule
        // holds even when the button's state does not.
        d.b_add_ordemClick(*d.b_add_ordem);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
    EXPECT_EQ(Ligacoes(28501), 0);
}

// Note 28505 has a document row of type E that refers to 28506, and gives 1. Note 28506 holds an
// item of material 28501, whose family 5 and group 7 have account 3110 for both stock and expense,
// and gives 2. Note 28507 has an item of a material without that grouping and 28501 has neither
// items nor documents; both give 0.
TEST_F(OrdensEntrada, TheReferenceKindOfANote) {
    for (const char* s : {
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
             "SEQUENCIAL_NOTA_ENTRADA, TIPO, "
             "NOTA_ENTRADA_RELACIONADA) VALUES (28501, 28505, 'E', 28506)",
             "UPDATE VELDA_MAT.MATERIAL SET CODIGO_FAMILIA = 5, CODIGO_GRUPO = 7 WHERE CODIGO_MATERIAL = "
             "28501",
             "INSERT INTO VELDA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, "
             "CONTA_ESTOQUE, CONTA_DESPESA_ESTOQUE) "
             "VALUES (1, 5, 7, 3110, 3110)",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_MATERIAL, "
             "QUANTIDADE) VALUES (28501, 28506, 28501, 1)",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_MATERIAL, "
             "QUANTIDADE) VALUES (28502, 28507, 28502, 1)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    const struct { int nota, tipo; } casos[] = {{28505, 1}, {28506, 2}, {28507, 0}, {28501, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT VELDA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(%1) FROM DUAL")
                      .arg(c.nota))
                .toInt(),
            c.tipo);
    }
}

// Category 28503 is what makes the cattle group visible. Unlike the purchase orders, these have no
// dialog of their own: choosing a row in the search form is enough to link it.
TEST_F(OrdensEntrada, CattleOrdersAreLinkedAndRemovedAtOnce) {
    for (const char* s : {
             "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (28510, 'JOSE "
             "PECUARISTA', 1)",
             "INSERT INTO VELDA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (28510, 28510)",
             "INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME) "
             "VALUES (28510, "
             "28510, 'FAZENDA SAO JOSE')",
             "INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA, "
             "SEQUENCIAL_PROPRIEDADE_RURAL, VALOR_TOTAL) VALUES (28510, 1, DATE '2024-03-02', 28510, 15400)",
             "INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA, "
             "SEQUENCIAL_PROPRIEDADE_RURAL, VALOR_TOTAL) VALUES (28511, 1, DATE '2024-03-03', 28510, 0)",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = 28503 WHERE "
             "SEQUENCIAL_NOTA_ENTRADA = 28501",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    QStringList oferecidas;
    NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.groupOrdemCompraAnimais->Visible());
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidas << p.Query->Fields(0)->AsString();
            // Also fails if order 28510 is missing from the list, so a wrong lookup is noticed
            // before "OK" takes some other row.
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0)->FieldName(), 28510));
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        UserClick(*d.btnAdicionaOc);
        ASSERT_EQ(d.qryOrdCompAnimais.RecordCount(), 1);
        EXPECT_EQ(d.qryOrdCompAnimais.FieldByName(QStringLiteral("PECUARISTA"))->AsString(),
                  QStringLiteral("JOSE PECUARISTA"));
        EXPECT_EQ(d.qryOrdCompAnimais.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText(),
                  QStringLiteral("15.400,00"));
        // Asked of the table while the form is still open, which shows that the link is written on
        // choosing the order and does not wait for the note to be saved.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE "
                                       "SEQUENCIAL_NOTA_ENTRADA = 28501 AND ID_ORDEM_COMPRA_GADO = 28510"))
                      .toInt(),
                  1);
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_ordem_gado.png"));
        // The same button is pressed twice: No has to keep the row, and that remaining row is what
        // the second press, answered with Yes, removes.
        dialogs.Answer(ui::mrNo);
        UserClick(*d.btnExcluiOc);
        EXPECT_EQ(d.qryOrdCompAnimais.RecordCount(), 1);
        dialogs.Answer(ui::mrYes);
        UserClick(*d.btnExcluiOc);
        EXPECT_TRUE(d.qryOrdCompAnimais.IsEmpty());
    });
    // An order without value is never offered.
    EXPECT_EQ(oferecidas, QStringList{QStringLiteral("28510")});
    // Counts the entire table, not just this note's rows; the test starts with none, so a link
    // left under another note would show up as well.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO")).toInt(),
              0);
    EXPECT_FALSE(Data_Base().InTransaction());
}

// There is no link table here: the supply order itself stores the note in SEQUENCIAL_NOTA_ENTRADA.
// Of the three orders only 77 may be offered, as 78 has a cancellation date and 79 belongs to
// supplier 28503.
TEST_F(OrdensEntrada, SupplyOrdersOfTheSupplierAreMarkedAndUnmarked) {
    for (const char* s : {
             "INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, DESCRICAO, DATA_EMISSAO) VALUES (28510, "
             "'VIAGEM SUL', "
             "DATE '2024-03-04')",
             // Open, cancelled, of another supplier.
             "INSERT INTO VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
             "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR) VALUES (28510, 28510, 77, 28501)",
             "INSERT INTO VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
             "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR, DATA_CANCELAMENTO) VALUES (28511, 28510, 78, "
             "28501, "
             "DATE '2024-03-04')",
             "INSERT INTO VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
             "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR) VALUES (28512, 28510, 79, 28503)",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = 28504 WHERE "
             "SEQUENCIAL_NOTA_ENTRADA = 28501",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    QStringList oferecidas;
    NaNota(501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.gbOrdemAbastecimento->Visible());
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidas << p.Query->Fields(0)->AsString();
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0)->FieldName(), 77));
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        UserClick(*d.btnAdicionaOrdemAbastecimento);
        ASSERT_EQ(d.Q_OrdemAbastecimento.RecordCount(), 1);
        // The order number is shown padded to five digits, 77 as 00077, while the search form
        // lists it plain; so the display text is compared here and the raw value there.
        EXPECT_EQ(
            d.Q_OrdemAbastecimento.FieldByName(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"))->DisplayText(),
            QStringLiteral("00077"));
        EXPECT_EQ(Valor(QStringLiteral(
                            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE "
                            "ID_CTE_VIAGEM_ABASTECIMENTO = 28510"))
                      .toInt(),
                  28501);
        dialogs.Answer(ui::mrYes);
        UserClick(*d.btnExcluiOrdemAbastecimento);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"));
        EXPECT_TRUE(d.Q_OrdemAbastecimento.IsEmpty());
    });
    EXPECT_EQ(oferecidas, QStringList{QStringLiteral("77")});
    // Removing must set the column back to null. The test asks for null and not for 0, because a 0
    // would still be a value in the link.
    EXPECT_TRUE(
        Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE "
                             "ID_CTE_VIAGEM_ABASTECIMENTO = 28510"))
            .isNull());
}

// The freight note and goods notes 28506 and 28508 are dated 05/03, note 28507 is dated 04/03.
// Number 56 is unique and links without a question; 55 first asks which note is meant, and
// choosing 28507 then brings up the date question. Answering No there links nothing.
TEST_F(OrdensEntrada, TheFreightDialogAsksWhichNoteOfADuplicateNumberAndAboutADifferentEntryDate) {
    const struct {
        const char* numero;
        int escolhida;     // the goods note picked among duplicates (0: none asked)
        int respostaData;  // the answer to the date question (0: not asked)
        int ligada;        // the goods note linked (0: none)
    } casos[] = {
        {"56", 0, 0, 28508},
        {"55", 28506, 0, 28506},
        {"55", 28507, ui::mrNo, 0},
        {"55", 28507, ui::mrYes, 28507},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.numero))
                         .arg(c.escolhida)
                         .arg(c.respostaData)
                         .toStdString());
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.FRETE_NOTA_ENTRADA"));
        conexao->commit();
        dialogs.ClearCalls();
        NaNota(505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The category hides the tab; the freight note's clerk is shown it here.
            d.TabSheetFrete->SetTabVisible(true);
            ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetFrete));
            // Cleared a second time, so messages from opening the form and its tab do not mix with
            // those of the freight dialog, whose full list is compared below.
            dialogs.ClearCalls();
            dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Frete_Novo"), [&](ui::Form& f) {
                auto& fr = static_cast<TF_Nota_Entrada_Frete_Novo&>(f);
                // The note button must be disabled before the supplier and number are typed and
                // enabled after both, so the two checks belong on either side of the typing. The
                // supplier typed is that of the goods notes, 28501, not the carrier that issued
                // the freight note.
                EXPECT_FALSE(fr.b_Nota->Enabled());
                Digita(*fr.DBEdit1, QStringLiteral("28501"));
                Digita(*fr.DBEdit2, QLatin1String(c.numero));
                EXPECT_TRUE(fr.b_Nota->Enabled());
                EXPECT_EQ(fr.DBText1->Caption(), QStringLiteral("CEREALISTA HORIZONTE LTDA"));
                if (c.escolhida)
                    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& p) {
                        auto& pg = static_cast<TF_PesquisaGlobal2&>(p);
                        // Two rows, 28506 and 28507, both numbered 55. The sixth column holds
                        // their key, which is what tells them apart and what the case chooses by.
                        EXPECT_EQ(pg.Query->RecordCount(), 2);
                        EXPECT_TRUE(pg.Query->Locate(pg.Query->Fields(5)->FieldName(), c.escolhida));
                        UserClick(*pg.B_OK);
                        return int(ui::mrNone);
                    });
                // Queued before the click on "Grava", as the date question comes up during the
                // save. The answer for leaving the dialog is queued later, and just when the save
                // was declined, so that it cannot be used up by the date question.
                if (c.respostaData) dialogs.Answer(c.respostaData);
                UserClick(*fr.B_Grava);
                if (fr.ModalResult() == ui::mrNone) {
                    dialogs.Answer(ui::mrNo);
                    UserClick(*fr.B_Sair);
                }
                return int(ui::mrNone);
            });
            UserClick(*d.B_Adiciona_Nota);
            // Built in the order the questions appear: duplicate number, entry date, leaving. A
            // case that asks nothing expects an empty list, so an unwanted message fails the test
            // too.
            QStringList esperadas;
            if (c.escolhida)
                esperadas << QStringLiteral(
                    "Existe  mais de uma Nota de Entrada com o Número 55 cadastrada para este "
                    "Fornecedor\rPor favor clique em OK e selecione a Nota desejada");
            if (c.respostaData)
                esperadas << QStringLiteral(
                    "A nota entrada 55 a qual irá fazer o rateio possui data entrada 04/03/2024 "
                    "diferente da nota do frete 05/03/2024, deseja prosseguir ?");
            if (c.respostaData == ui::mrNo)
                esperadas << QStringLiteral("Dados alterados. Deseja gravar o registro?");
            EXPECT_EQ(dialogs.Texts(), esperadas);
            for (const auto& chamada : dialogs.Calls())
                if (chamada.text.startsWith(QStringLiteral("Existe"))) {
                    EXPECT_EQ(chamada.caption, QStringLiteral("Atenção"));
                }

            if (c.ligada) Renderiza(d, QStringLiteral("nota_entrada_detalhe_rateio_frete.png"));
            EXPECT_EQ(d.Q_Frete_Nota.RecordCount(), c.ligada ? 1 : 0);
        });
        // NVL turns a missing link into 0, the value the table of cases uses for none. MAX would
        // hide a second link, but the row count checked in the form covers that.
        EXPECT_EQ(Valor(QStringLiteral(
                            "SELECT NVL(MAX(SEQUENCIAL_NOTA_ENTRADA), 0) FROM VELDA_MAT.FRETE_NOTA_ENTRADA "
                            "WHERE SEQUENCIAL_NOTA_FRETE = 28505"))
                      .toInt(),
                  c.ligada);
    }
}

// The value 5,5 is a number but not a whole one. The two handlers are called directly so that the
// conversion error comes straight to the EXPECT_THROW. Both "Grava" and "Novo" save, so both have
// to stop before a link is written.
TEST_F(OrdensEntrada, ANoteNumberThatIsNotAWholeNumberStopsTheFreightDialogsSave) {
    NaNota(505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.TabSheetFrete->SetTabVisible(true);
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetFrete));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Frete_Novo"), [&](ui::Form& f) {
            auto& fr = static_cast<TF_Nota_Entrada_Frete_Novo&>(f);
            Digita(*fr.DBEdit1, QStringLiteral("28501"));
            Digita(*fr.DBEdit2, QStringLiteral("5,5"));
            EXPECT_THROW(fr.B_GravaClick(*fr.B_Grava), rtl::EConvertError);
            EXPECT_THROW(fr.B_NovoClick(*fr.B_Novo), rtl::EConvertError);
            // The typed row is still pending after the two failed saves; answering No lets "Sair"
            // drop it, and the form's list has to be empty afterwards.
            dialogs.Answer(ui::mrNo);
            UserClick(*fr.B_Sair);
            return int(ui::mrNone);
        });
        UserClick(*d.B_Adiciona_Nota);
        EXPECT_TRUE(d.Q_Frete_Nota.IsEmpty());
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.FRETE_NOTA_ENTRADA")).toInt(), 0);
}

TEST_F(OrdensEntrada, AGoodsNoteIsRemovedFromTheFreightNoteOnlyWhenConfirmed) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (28501, 28505, 28508)"));
    conexao->commit();
    const auto ligadas = [this] {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.FRETE_NOTA_ENTRADA WHERE "
                                    "SEQUENCIAL_NOTA_FRETE = 28505"))
            .toInt();
    };
    // No runs first and leaves the link for Yes to remove, without a reset between the two. The
    // casts give both list elements the same type, int.
    for (const int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
        SCOPED_TRACE(resposta);
        NaNota(505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.TabSheetFrete->SetTabVisible(true);
            ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetFrete));
            // The amount displayed is the total of goods note 28508, so the list shows the value
            // of the linked note and not the freight of 90,00.
            EXPECT_EQ(d.Q_Frete_Nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText(),
                      QStringLiteral("300,00"));
            dialogs.Answer(resposta);
            UserClick(*d.B_Exclui_Nota);
            EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Deseja excluir registro?"));
        });
        EXPECT_EQ(ligadas(), resposta == ui::mrYes ? 0 : 1);
    }
}

// The split has two steps. Note 28506 takes 90 x 600 / 900 = 60, shared by its cost lines as 60 x
// 400 / 600 = 40 and 60 x 200 / 600 = 20. Note 28508 takes 90 x 300 / 900 = 30 on its single line.
// The three parts add up to 90 again, with no rounding involved.
TEST_F(OrdensEntrada, TheFreightCostFollowsTheGoodsNotesSharesAndTheirCostLines) {
    // Freight 90,00 over notes of 600,00 (two lines 400/200) and 300,00 (one line): 40,00, 20,00, 30,00.
    for (
        const char* s : {
            "INSERT INTO VELDA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (28501, 28505, 28506)",
            "INSERT INTO VELDA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (28502, 28505, 28508)",
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_EMPENHO, "
            "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (28501, 28506, 3110, 11, 400, 'M')",
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_EMPENHO, "
            "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (28502, 28506, 3120, 12, 200, 'M')",
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_EMPENHO, "
            "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (28503, 28508, 3110, 13, 300, 'M')",
            // A line of an earlier generation, replaced.
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_EMPENHO, "
            "VALOR, ORIGEM) VALUES (28504, 28505, 3110, 90, 'A')",
        })
        Sql(QString::fromUtf8(s));
    Sql(QStringLiteral("BEGIN VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(28505); END;"));
    conexao->commit();
    QStringList linhas;
    // FM removes the leading blanks TO_CHAR would otherwise put before the amount, and D writes
    // the session's decimal sign, expected to be a comma. Ordering by the key means that the
    // sequence of the generated lines is checked as well.
    auto st = conexao->prepare(QStringLiteral(
        "SELECT CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO || '=' || TO_CHAR(VALOR, 'FM990D00') || ORIGEM "
        "FROM VELDA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 28505 ORDER BY "
        "ID_NOTA_ENTRADA_CUSTO"));
    st->execute();
    while (st->next()) linhas << st->value(0).toString();
    // Each line keeps the account and cost object of its source, so 3110 appears twice, for
    // objects 11 and 13, and is not merged. The origin changes from M to A. Had the earlier line
    // survived, it would appear as 3110/=90,00A, with no object.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("3110/11=40,00A"), QStringLiteral("3120/12=20,00A"),
                                   QStringLiteral("3110/13=30,00A")}));
}

// The demo installation: a note with its purchase order, one paying a cattle order, one paying a fuel order,
// and the carrier's freight note over a goods note.
class OrdensEntradaDemo : public RegistroEntradaDemo {};

// Runs on the demo data, so the same keys mean other notes than in the fixture above. Each note
// has one row of a single kind, and the zeros check that the other three lists stay empty for it.
TEST_F(OrdensEntradaDemo, TheDemoNotesShowTheirOrdersAndFreightNotes) {
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    const struct {
        int nota;
        const char* imagem;
        int ordens, gado, abastecimento, frete;
    } casos[] = {{28500, "nota_entrada_demo_ordem_compra.png", 1, 0, 0, 0},
                 {28501, "nota_entrada_demo_ordem_gado.png", 0, 1, 0, 0},
                 {28502, "nota_entrada_demo_ordem_abastecimento.png", 0, 0, 1, 0},
                 {28503, "nota_entrada_demo_rateio_frete.png", 0, 0, 0, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        // Searches by key, unlike NaNota, which searches by the note's number. An ASSERT, because
        // clicking on with the wrong record would check another note's orders.
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.nota));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_EQ(d.Q_Ordem_Compra_Entregue.RecordCount(), c.ordens);
            EXPECT_EQ(d.qryOrdCompAnimais.RecordCount(), c.gado);
            EXPECT_EQ(d.Q_OrdemAbastecimento.RecordCount(), c.abastecimento);
            EXPECT_EQ(d.Q_Frete_Nota.RecordCount(), c.frete);
            if (c.ordens) {
                EXPECT_EQ(
                    d.Q_Ordem_Compra_Entregue.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString(),
                    QStringLiteral("30/60 dias"));
            }
            // The tab is shown and selected after the counts and before the picture, so the image
            // displays the freight notes.
            if (c.frete) {
                d.TabSheetFrete->SetTabVisible(true);
                EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetFrete));
            }
            const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
            // Repeats the steps of Renderiza, which belongs to the other fixture and cannot be
            // reached from this one. Without an output folder, only the counts and the payment
            // term are checked.
            if (!saida.isEmpty()) {
                QDir().mkpath(saida);
                EXPECT_TRUE(d.RenderToPng(saida + QLatin1Char('/') + QLatin1String(c.imagem)));
                ExpectCleanLayout(d);
            }
            // Drops a pending edit before the form closes, so the demo note is not changed and the
            // next Locate starts from browse state.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
}

}  // namespace
