// The title detail's read-only tabs: the settlement history with its bank, cheque and invoice columns,
// the settled totals per currency and their panels, cancelled settlements, the bordero of the
// negotiation and the agents' commissions.

#include <QDir>

// clang-format off
#include "platform/ui/StdCtrls.h"  // before the test driver, which names its radio groups
// clang-format on
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Company 1; customer 501; currencies 1 "R$" (national), 2 "US$", 3 "EU€"; bank 341 with account 15
// ("4321-0", agency "0001"); title 601 of 1000 in index 1, manual "Diversos" and approved.
class TituloReceberDetalheHistorico : public SessaoTeste {
  protected:
    // Order matters here. The clocks are pinned and the rows committed before a form is created,
    // and the list is shown before Altera touches its query. F_PesquisaGlobal and
    // F_Titulo_Receber_Novo are globals that the screens share, so they are set here for each
    // test.
    void SetUp() override {
        SessaoTeste::SetUp();
        // The server clock and the local clock get the same instant, 15/03/2024 10:00, so a date
        // taken from either source agrees. Title 601, due on 30/03/2024, is therefore not yet
        // overdue in any run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // RelogioLocal is a global function. The previous one is kept so that TearDown can put it
        // back; otherwise the pinned time would leak into tests that run afterwards in the same
        // process.
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        // The statements run in this order. The company row exists before SET_EMPRESA selects it,
        // and the customer, bank, account and settlement types come before the title and the
        // receipts that the tests add. Settlement types 1, 2 and 3 are the codes used later for
        // bank, cheque and invoice receipts.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'MATRIZ', 1)",
            "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
            "UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = NULL, MOEDA_ESTRANGEIRA2 = NULL, "
            "CONTA_MOEDA_INTERNACIONAL = 0, CONTROLA_LUCRO_PERDA = 1",
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')",
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'EURO', 'EU€')",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) "
            "VALUES (1, 'DEMO', 'DEMO', 1, '1')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (1, 'ARMAZEM BOA VISTA', 1)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (501, 1, 'ARMAZEM BOA VISTA')",
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITAPUA')",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (1, 341, '0001')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, AGENCIA, "
            "NUMERO_CONTA, CODIGO_EMPRESA, NOME) VALUES (15, 341, 1, '0001', '4321-0', 1, 'CONTA MOVIMENTO')",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIG_APROV_RECEBER_MANUAIS) VALUES (1, 0)",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DM', 'DUPLICATA')",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'A VISTA', 'D')",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (2, 'CHEQUE', 'C')",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (3, 'FATURA', 'F')",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
            "VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_INDICE) VALUES (601, 1, 1, 501, 'T601', 4, 'DM', "
            "DATE '2024-03-01', DATE '2024-03-30', DATE '2024-03-30', 1000, 'D', 1, 'A', 1)",
        };
        // The literals hold non-ASCII text such as the euro sign, so they are decoded explicitly
        // as UTF-8.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // Once committed, the seed cannot be undone by a later rollback on this connection.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        // The global does not own the form; the unique_ptr in the fixture does. TearDown must
        // clear the global before that pointer is reset.
        F_PesquisaGlobal = pesquisa.get();
        // Created without an owner, so nothing else frees it: TearDown deletes it.
        lista = new TF_Titulo_Receber_Novo(nullptr);
        lista->ShowForm();
        F_Titulo_Receber_Novo = lista;
    }
    // Undoes SetUp in reverse. The list goes first, while the search form it may refer to still
    // exists; the global is cleared before its form is destroyed, and the base session is closed
    // last, after the forms that use its connection.
    void TearDown() override {
        delete lista;
        F_PesquisaGlobal = nullptr;
        pesquisa.reset();
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // Runs one statement and commits it at once. It takes UTF-8 text, so callers that build the
    // statement with QString pass toUtf8().constData(); that temporary buffer lives until the call
    // returns.
    void Executa(const char* sql) {
        Sql(QString::fromUtf8(sql));
        conexao->commit();
    }
    // Opens title 601 in the detail as the list's "Altera" does.
    void Altera(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& passos, int titulo = 601) {
        // Reopens the list's own query on a single key, registers what to do when the detail
        // appears, then clicks the button. The steps run while the form is open, and this method
        // returns after the form has closed, so tests can check afterwards what the closing left
        // behind.
        data::Query& q = lista->Q_Titulo_Receber;
        // The query is closed before its parameters change so that Open runs it again and reads
        // the rows the test has just written. Cases that loop over several configurations rely on
        // this.
        q.Close();
        // Title 601 belongs to company 1 and is still found with 0 here, so the value 0 does not
        // narrow the list to one company.
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(titulo);
        // All three states are requested, so the title is found whether it is open or, as in the
        // quote test, already settled.
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
        q.Open();
        // Guards against an empty pass. If the click opened no detail, the steps and their
        // expectations would not run at all, and without this flag the test would still succeed.
        bool aberto = false;
        // The handler has to be registered before the click, because the click itself runs the
        // modal form. Its captures by reference are valid since those locals outlive the click.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            // A failed ASSERT_ inside the steps returns from the steps alone. The lines below
            // still run, so the form is closed properly even after a failure.
            passos(static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f));
            // An edit that is still pending is dropped before the form closes, so the title row
            // stays as the test wrote it. The state is checked first because the steps may already
            // have left the form through its own button.
            if (q.State() == data::dsEdit) q.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Altera);
        EXPECT_TRUE(aberto);
    }
    static QString Rotulo(TF_Titulo_Receber_Novo_Detalhe& d, const QString& nome) {
        auto* l = qobject_cast<ui::Label*>(d.FindComponent(nome));
        return l ? l->Caption() : QStringLiteral("<none>");
    }
    // A label that does not exist reads the same as a hidden one: both give false.
    static bool Visivel(TF_Titulo_Receber_Novo_Detalhe& d, const QString& nome) {
        auto* l = qobject_cast<ui::Label*>(d.FindComponent(nome));
        return l && l->Visible();
    }
    // Joins the display texts of the current record with bars, for example
    // "ANA|07/03/2024|1.234,50". Using the display text rather than the raw value means that date
    // order, decimal comma and thousands point are checked too. Moving to the right record is up
    // to the caller.
    static QString Linha(data::Query& q, std::initializer_list<const char*> campos) {
        QStringList l;
        for (const char* c : campos) l << q.FieldByName(QLatin1String(c))->DisplayText();
        return l.join(u'|');
    }
    // Checks that the form can be rendered and written to the output folder. The picture is not
    // compared with a reference.
    void Png(TF_Titulo_Receber_Novo_Detalhe& d, const char* nome) {
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath(QLatin1String(nome))));
    }
    TF_Titulo_Receber_Novo* lista = nullptr;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    // The clock function that was in force before SetUp replaced it.
    std::function<QDateTime()> relogio;
};

// Six receipts are inserted from four sources: bank, cheque, invoice, and invoice in approval.
// Five are expected in the grid, because the approval row with SITUACAO 'A' and value 99 must be
// left out while the one with 'P' is listed.
TEST_F(TituloReceberDetalheHistorico, ReceiptsShowTheirMovementChequeAndInvoiceColumnsOrderedByDateThenBank) {
    // Receipt 2 names movement 71, for which no row is inserted, to exercise the fallback values.
    // The cheque's transaction 900 is linked to receipt 8 through TRANSACAO_BAIXAS_EFETUADAS and
    // must come out in the ID_TRANSACAO_LIQUIDACAO column.
    const char* linhas[] = {
        // A bank receipt credited on the 12th through account 15, another without a movement row.
        "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE, DOCUMENTO, DATA) "
        "VALUES (70, 15, 'DEP', '889', DATE '2024-03-12')",
        "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, VALOR_LIQUIDO, DATA, MOEDA_RECEBIMENTO, USUARIO) "
        "VALUES (1, 70, 601, 1, 100, 2, 3, 1, 104, DATE '2024-03-10', 1, 'CAIXA')",
        "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (2, 71, 601, 1, 20, 20, DATE '2024-03-11')",
        // A cheque of bank 237 on the same day as the first bank receipt.
        "INSERT INTO VELDA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, CONTA) "
        "VALUES (5, '000123', 237, '1234', '55-1')",
        "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (8, 601, 2, 50, 50, DATE '2024-03-10')",
        "INSERT INTO VELDA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (8, 5)",
        "INSERT INTO VELDA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO, CODIGO_TIPO_BAIXA) VALUES (900, 2)",
        "INSERT INTO VELDA_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO, ID_RECEBIMENTO_TITULO_CHEQUE) VALUES (900, 8)",
        // An invoice receipt entered in payables, one awaiting approval and one already decided.
        "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, "
        "VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, NUMERO_COMPROVANTE_RETENCAO, NUMERO_FATURA, ORIGEM_LANCAMENTO, OBSERVACAO) "
        "VALUES (3, 601, DATE '2024-03-13', 30, 30, 3, 'RET-9', 'FT-44', 'LTP', 'ENCONTRO DE CONTAS')",
        "INSERT INTO VELDA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, "
        "VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, NUMERO_FATURA, SITUACAO) VALUES (1, 601, DATE '2024-03-14', 40, 40, 3, 'FT-45', 'P')",
        "INSERT INTO VELDA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, "
        "VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, SITUACAO) VALUES (2, 601, DATE '2024-03-14', 99, 99, 3, 'A')",
    };
    for (const char* l : linhas) Executa(l);
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        UserSelectTab(*d.PageControl1, *d.tsHistorico);
        data::Query& b = *d.Q_Baixa;
        QStringList lidas;
        // Walks the records in the order the query returns them, since the order is part of what
        // is being tested.
        for (b.First(); !b.Eof(); b.Next())
            lidas << Linha(b, {"DATA", "DATA_LIQUIDACAO", "ESPECIE", "DOCUMENTO", "BANCO", "AGENCIA", "NUMERO_CONTA", "VALOR",
                               "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "CIFRA", "ID_TRANSACAO_LIQUIDACAO", "SITUACAO",
                               "NUMERO_FATURA", "DESCRICAO_ORIGEM_LANCAMENTO", "DESCRICAO_BAIXA"});
        // The second row shows the sums: additions 2 + 3 = 5,00, discount 1,00, net 100 + 5 - 1 =
        // 104,00. Both rows of 10/03 are ordered by bank, 237 before 341. The row without a
        // movement takes its own date, 11/03, as the credit date and shows 0 in the document and
        // bank columns. Origin 'LTP' reads "Pagar", and the approval row reads "Receber" and
        // "Aguardando Aprovação".
        const QStringList esperadas{
            "10/03/2024||PRE|000123|237|1234|55-1|50,00|0,00|0,00|50,00||900|Aprovação|||CHEQUE",
            "10/03/2024|12/03/2024|DEP|889|341|0001|4321-0|100,00|5,00|1,00|104,00|R$||Aprovação|||A VISTA",
            "11/03/2024|11/03/2024||0|0|0|0|20,00|0,00|0,00|20,00|||Aprovação|||A VISTA",
            "13/03/2024||FAT|T601|0||0|30,00|0,00|0,00|30,00|R$||Aprovação|FT-44|Pagar|FATURA",
            "14/03/2024||FAT|T601|0||0|40,00|0,00|0,00|40,00|R$||Aguardando Aprovação|FT-45|Receber|FATURA",
        };
        EXPECT_EQ(lidas, esperadas);
        // The loop above left the cursor at the end, so the record is located again. This is an
        // ASSERT because the two reads below would otherwise test some other row.
        ASSERT_TRUE(b.Locate(QStringLiteral("NUMERO_FATURA"), QStringLiteral("FT-44")));
        EXPECT_EQ(b.FieldByName(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO"))->AsString(), QStringLiteral("RET-9"));
        EXPECT_EQ(b.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("ENCONTRO DE CONTAS"));
        // The grid opens with the receipt and credit dates.
        ASSERT_GE(d.grdBaixas->Columns.Count(), 4);
        EXPECT_EQ(d.grdBaixas->Columns[0]->Title.Caption(), QStringLiteral("Recebimento"));
        EXPECT_EQ(d.grdBaixas->Columns[1]->Title.Caption(), QStringLiteral("Crédito Conta"));
        EXPECT_EQ(d.grdBaixas->Columns[2]->Title.Caption(), QStringLiteral("Tipo Baixa"));
        EXPECT_EQ(d.grdBaixas->Columns[3]->Title.Caption(), QStringLiteral("Descrição"));
        // The pending receipt does not count as received: 104 + 20 + 30 + 50.
        EXPECT_EQ(d.LabelValorRecebido->Caption(), QStringLiteral("Valor Recebido: 204,00"));
        Png(d, "TF_Titulo_Receber_Novo_Detalhe_historico_recebimentos.png");
    });
}

// Each case empties the receipt tables, sets the currencies and the title's index, inserts its
// receipts and reads the single summary row. In the first case the national total is 100 from the
// bank, 50 by cheque and 20 by invoice, which makes 170, while the 30 received in currency 2 goes
// to the first foreign bucket.
TEST_F(TituloReceberDetalheHistorico, TheSettledTotalsSumEachCurrencyBucket) {
    struct Caso {
        const char* nome;
        // The currency of the title. It decides how an invoice receipt is counted, since those
        // rows carry no currency of their own: 40 on a title in currency 2 lands in the first
        // foreign bucket, unconverted although the contract's rate is 5.
        int indiceTitulo;
        // Written to CONTA_MOEDA_INTERNACIONAL. With 1, the first bucket follows the first receipt
        // rather than the configuration: currency 3 came in first with 70, so E1 is 70 and E2 is
        // the 30 of currency 2, although currency 2 is configured as the first.
        int contaInternacional;
        std::vector<const char*> linhas;
        // Expected buckets. For the title in currency 4, the movement gives 100 x 5.12345 =
        // 512.345, rounded to 512.35, and the plain receipt adds 300, so national is 812.35. The
        // dollar figure is 100 from the movement plus 300 / 5 = 60, which is 160. The contract
        // receipt's own 500 is counted in neither, because its movement stands in for it.
        double nacional, e1, e2, dolar;
    };
    // Foreign currencies 2 (first) and 3 (second) configured.
    const std::vector<Caso> casos{
        {"bank receipts by their currency, cheques and a plain invoice receipt national", 1, 0,
         {"INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
          "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, 1, 601, 100, 1)",
          "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
          "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (2, 2, 601, 30, 2)",
          "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
          "VALOR_LIQUIDO) VALUES (1, 601, 50)",
          "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
          "VALUES (1, 601, 20)"},
         170, 30, 0, 170},
        {"an invoice receipt of a title in the first foreign currency, under an exchange contract", 2, 0,
         {"INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
          "VALUES (1, 601, 40)",
          "INSERT INTO VELDA_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, SEQUENCIAL_RECEBIMENTO_FATURA, VALOR, "
          "TAXA_CONVERSAO) VALUES (1, 1, 40, 5)"},
         0, 40, 0, 0},
        {"an unconfigured foreign title: the contract's movements at their rates, the plain receipt by its quote", 4, 0,
         {"INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
          "VALUES (1, 601, 500)",
          "INSERT INTO VELDA_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, SEQUENCIAL_RECEBIMENTO_FATURA, VALOR, "
          "TAXA_CONVERSAO) VALUES (1, 1, 100, 5.12345)",
          "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, "
          "VALOR_COTACAO) VALUES (2, 601, 300, 5)"},
         812.35, 0, 0, 160},
        {"counting abroad: the first foreign bucket is what came in the title's first receipt currency", 1, 1,
         {"INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
          "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, 1, 601, 70, 3)",
          "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
          "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (2, 2, 601, 30, 2)"},
         0, 70, 30, 0},
    };
    // Currency 4 is neither the national currency nor one of the two configured foreign ones,
    // which is what the third case needs. It is inserted once, since the loop does not clear this
    // table.
    Executa("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4, 'PESO', 'AR$')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse the same receipt numbers and the same title, so rows left from the
        // previous case would clash with the new ones or be added to the totals.
        for (const char* t : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE", "RECEBIMENTO_FATURA", "MOVIMENTO_CONTRATO_CAMBIO"})
            Sql(QStringLiteral("DELETE FROM VELDA_FIN.") + QLatin1String(t));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = 3, "
                           "CONTA_MOEDA_INTERNACIONAL = %1").arg(c.contaInternacional));
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_INDICE = %1").arg(c.indiceTitulo));
        for (const char* l : c.linhas) Sql(QString::fromUtf8(l));
        // The whole case is committed in one go, before the detail opens.
        conexao->commit();
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            data::Query& r = *d.Q_Resumo;
            ASSERT_TRUE(r.Active());
            // The summary has to be one row; with more, the reads below would see just the first
            // part of the totals.
            ASSERT_EQ(r.RecordCount(), 1);
            // The tolerance is smaller than half a cent, so it also checks rounding: an unrounded
            // 812.345 would miss the expected 812.35 by 0.005 and fail.
            EXPECT_NEAR(r.FieldByName(QStringLiteral("VALOR_LIQUIDO_N"))->AsFloat(), c.nacional, 0.001);
            EXPECT_NEAR(r.FieldByName(QStringLiteral("VALOR_LIQUIDO_E1"))->AsFloat(), c.e1, 0.001);
            EXPECT_NEAR(r.FieldByName(QStringLiteral("VALOR_LIQUIDO_E2"))->AsFloat(), c.e2, 0.001);
            EXPECT_NEAR(r.FieldByName(QStringLiteral("VALOR_LIQUIDO_DOLAR"))->AsFloat(), c.dolar, 0.001);
        });
    }
}

// The foreign rows depend on both the configuration and what was received. With currencies 2 and 3
// configured and nothing received, both rows appear; after a receipt in currency 3, one row
// remains and takes that currency's symbol, even though 2 is configured first.
TEST_F(TituloReceberDetalheHistorico, TheNationalPanelShowsItsSymbolAndTheForeignRowsTheirCurrencies) {
    struct Caso {
        const char* nome;
        const char* config;
        // Null means that no receipt is inserted for the case.
        const char* recebimento;  // a bank receipt of 30, by currency
        bool linha1, linha2;
        // The caption is checked for hidden rows as well: those must read plain "Liquidado",
        // without a symbol. The blank after the closing bracket is part of the expected text.
        const char* rotulo1;
        const char* rotulo2;
        // Expected panel height: 20 for the top, 18 for each visible row and 4 below. The four
        // fixed rows give 96, one foreign row gives 114 and two give 132.
        int altura;
    };
    const Caso casos[] = {
        {"no foreign currency anywhere", "MOEDA_ESTRANGEIRA1 = NULL, MOEDA_ESTRANGEIRA2 = NULL, CONTA_MOEDA_INTERNACIONAL = 0",
         nullptr, false, false, "Liquidado", "Liquidado", 20 + 4 * 18 + 4},
        {"configured foreign currencies, nothing received abroad",
         "MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = 3, CONTA_MOEDA_INTERNACIONAL = 0", nullptr, true, true, "Liquidado (US$) ",
         "Liquidado (EU€) ", 20 + 6 * 18 + 4},
        {"received in one foreign currency", "MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = 3, CONTA_MOEDA_INTERNACIONAL = 0", "3",
         true, false, "Liquidado (EU€) ", "Liquidado", 20 + 5 * 18 + 4},
        {"counting abroad without foreign receipts",
         "MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = NULL, CONTA_MOEDA_INTERNACIONAL = 1", nullptr, false, false, "Liquidado",
         "Liquidado", 20 + 4 * 18 + 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share receipt number 1, and a receipt left over from the currency 3 case would
        // bring the foreign row back in the last one.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO"));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ") + QLatin1String(c.config));
        if (c.recebimento)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                               "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, 1, 601, 30, %1)")
                    .arg(QLatin1String(c.recebimento)));
        conexao->commit();
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            UserSelectTab(*d.PageControl1, *d.tsHistorico);
            EXPECT_EQ(d.lbMoedaNacional->Caption(), QStringLiteral("Moeda Nacional (R$) "));
            const QStringList rotulos{Rotulo(d, "lbNacional0"), Rotulo(d, "lbNacional1"), Rotulo(d, "lbNacional2"),
                                      Rotulo(d, "lbNacional3")};
            EXPECT_EQ(rotulos, (QStringList{"Original", "Atualizado", "Em Aberto", "Liquidado"}));
            EXPECT_EQ(Rotulo(d, "lblValorNacional0"), QStringLiteral("1.000,00"));
            // Labels 4 and 5 follow the four fixed rows and belong to the first and second foreign
            // row.
            EXPECT_EQ(Visivel(d, "lbNacional4"), c.linha1);
            EXPECT_EQ(Visivel(d, "lbNacional5"), c.linha2);
            EXPECT_EQ(d.lbLiquidadoE1->Caption(), QString::fromUtf8(c.rotulo1));
            EXPECT_EQ(d.lbLiquidadoE2->Caption(), QString::fromUtf8(c.rotulo2));
            EXPECT_EQ(d.pMoedaNacional->Height(), c.altura);
            // True for a single case, so the picture is written once, with both foreign rows in
            // view.
            if (c.linha1 && c.linha2) Png(d, "TF_Titulo_Receber_Novo_Detalhe_historico_moedas.png");
            // The form is left through its own button, unlike in the other tests, because the
            // captions checked after the call are put back on leaving.
            UserClick(*d.B_Sair);
        });
        // Leaving gives the captions back.
        ASSERT_TRUE(F_Titulo_Receber_Novo_Detalhe);
        // The detail object still exists after its modal run, which is why its captions can be
        // read here. Symbols left in them would carry over to the next time this object is shown.
        EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe->lbMoedaNacional->Caption(), QStringLiteral("Moeda Nacional"));
        EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe->lbLiquidadoE1->Caption(), QStringLiteral("Liquidado"));
    }
}

// Opens the same dollar title twice, first unpaid and then fully settled. The stored quote does
// not change between the two openings, so the move from 5,2500 to 0,0000 comes from the
// settlement.
TEST_F(TituloReceberDetalheHistorico, NothingOpenWithSomethingSettledShowsTodaysQuoteAsZero) {
    // The quote is dated the 14th, one day before the pinned clock, and is still expected as the
    // quote for the 15th.
    Executa("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2024-03-14', 5.25)");
    Executa("UPDATE VELDA.CONFIG_VELDA SET MOEDA_ESTRANGEIRA1 = 2");
    Executa("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2");
    // Open: today's quote.
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_EQ(Rotulo(d, "lblValorCotacao0"), QStringLiteral("5,2500")); });
    // Settled by a bank receipt of the whole value: nothing open, today's quote reads 0.
    Executa("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
            "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, 1, 601, 1000, 1000, 1)");
    // The title's own settlement date and received value are set to match the receipt inserted
    // above: 1000 received of 1000 leaves nothing open.
    Executa("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = DATE '2024-03-14', VALOR_RECEBIDO = 1000");
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        UserSelectTab(*d.PageControl1, *d.tsHistorico);
        // Index 3 is the "Liquidado" row of the national panel.
        EXPECT_EQ(Rotulo(d, "lblValorNacional3"), QStringLiteral("1.000,00"));
        EXPECT_EQ(Rotulo(d, "lblValorCotacao0"), QStringLiteral("0,0000"));
    });
}

TEST_F(TituloReceberDetalheHistorico, CancelledSettlementsOfTheTitleAreListed) {
    // There is no column list, so the values follow the table's own column order: key, kind,
    // title, time of cancellation, settlement date, user and value. The settlement date of the 7th
    // differs from the cancellation on the 8th, so mixing up the two columns would show.
    Executa("INSERT INTO VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES (1, 'R', 601, TIMESTAMP '2024-03-08 10:00:00', "
            "DATE '2024-03-07', 'ANA', 1234.5)");
    // A payable title's cancellation with the same key is not this title's.
    Executa("INSERT INTO VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES (2, 'P', 601, TIMESTAMP '2024-03-09 10:00:00', "
            "DATE '2024-03-07', 'RUI', 10)");
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(d.tsHistCancelamentoBaixa->Caption(), QStringLiteral("Hist. Cancelamento Baixa"));
        UserSelectTab(*d.PageControl1, *d.tsHistCancelamentoBaixa);
        data::Query& q = *d.Q_HistCancelamentoBaixa;
        // Both history rows carry key 601; a count of 1 shows that the kind 'R' is part of the
        // filter and not just the title number.
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(Linha(q, {"USUARIO", "DATA_BAIXA", "VALOR"}), QStringLiteral("ANA|07/03/2024|1.234,50"));
        QStringList visiveis;
        // Hidden columns are skipped, so the expected list holds what the user sees, in grid
        // order.
        for (int i = 0; i < d.grdHistCancelamentoBaixa->Columns.Count(); ++i)
            if (d.grdHistCancelamentoBaixa->Columns[i]->Visible()) visiveis << d.grdHistCancelamentoBaixa->Columns[i]->Title.Caption();
        EXPECT_EQ(visiveis, (QStringList{"Cancelamento", "Usuário", "Baixa", "Valor"}));
        Png(d, "TF_Titulo_Receber_Novo_Detalhe_cancelamentos.png");
    });
}

// Points title 601 at one bordero after another and checks whether the negotiation tab appears and
// which mark it gets. Bordero 40 has a bank account and is marked as bank; 41 has a factoring code
// and is marked as factoring.
TEST_F(TituloReceberDetalheHistorico, TheBorderoShowsWithItsBankOrFactoringMark) {
    const char* linhas[] = {
        "INSERT INTO VELDA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO) VALUES ('109', 'DESCONTADA')",
        "INSERT INTO VELDA_FIN.FACTORING (CODIGO_FACTORING, NOME) VALUES (8, 'FOMENTO SUL')",
        "INSERT INTO VELDA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (3, 'DESCONTO DE DUPLICATAS')",
        "INSERT INTO VELDA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, CODIGO_BANCO, "
        "SEQUENCIAL_CONTA_CORRENTE, ID_PRODUTO_FINANCEIRO, CODIGO_CARTEIRA, DATA, TAXA, CUSTO_REGISTRO, VALOR_BRUTO, VALOR_JUROS, "
        "VALOR_TARIFA, RECOMPRA, OUTRAS_TAXAS, VALOR_LIQUIDO) VALUES (40, 1, 1, 341, 15, 3, '109', DATE '2024-03-05', 1.5, 2, "
        "1000, 15, 3.5, 0, 1, 978.5)",
        "INSERT INTO VELDA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_FACTORING, CODIGO_CARTEIRA, DATA) "
        "VALUES (41, 1, 8, '109', DATE '2024-03-06')",
        "INSERT INTO VELDA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_EMPRESA_COLIGADA, CODIGO_BANCO, CODIGO_CARTEIRA, "
        "DATA) VALUES (42, 1, 2, 341, '109', DATE '2024-03-07')",
        // A bordero whose portfolio is not registered.
        "INSERT INTO VELDA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CARTEIRA, DATA) "
        "VALUES (43, 1, 341, '999', DATE '2024-03-07')",
    };
    for (const char* l : linhas) Executa(l);
    struct Caso {
        const char* bordero;  // of title 601
        // Stored as 0 or 1 on the title, not on the bordero, and shown by the check box on the
        // tab.
        int retornado;
        // Expected state: whether the tab is visible, then which of the two radio buttons is
        // checked. Both may be unchecked.
        bool aba, banco, factoring;
    };
    // Bordero 42 names an affiliated company, so neither button is checked although it also has
    // bank 341. Bordero 43 exists, but its portfolio '999' does not, and the tab stays hidden just
    // as it does for a title without a bordero.
    const Caso casos[] = {{"NULL", 0, false, false, false}, {"40", 1, true, true, false}, {"41", 0, true, false, true},
                          {"42", 0, true, false, false},     {"43", 0, false, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bordero);
        // The bordero is put into the statement as text so that the word NULL becomes an SQL null
        // rather than a number.
        Executa(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = %1, RETORNADO_CARTEIRA_COBRANCA = %2")
                    .arg(QLatin1String(c.bordero))
                    .arg(c.retornado)
                    .toUtf8()
                    .constData());
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            EXPECT_EQ(d.tsNegociacao->TabVisible(), c.aba);
            // Leaves the steps for this case only; Altera still closes the form. With the tab
            // hidden there is nothing to select or read.
            if (!c.aba) return;
            UserSelectTab(*d.PageControl1, *d.tsNegociacao);
            EXPECT_EQ(d.rbBanco->Checked(), c.banco);
            EXPECT_EQ(d.rbFactoring->Checked(), c.factoring);
            EXPECT_EQ(d.cbRetornadoCarteira->Checked(), c.retornado == 1);
            // Bordero 40 is the one seeded with a full set of amounts, so the row and the picture
            // are checked for it alone.
            if (QLatin1String(c.bordero) != QLatin1String("40")) return;
            data::Query& b = *d.Q_Bordero;
            // The count of 1 is title 601 itself, the sole title assigned to this bordero. The net
            // of 978,50 is stored in the row and agrees with its other amounts: 1000 - 15 - 3.5 -
            // 1 - 2.
            EXPECT_EQ(Linha(b, {"NOME_BANCO", "CARTEIRA", "QTD_TITULOS", "CONTA_CORRENTE", "PRODUTO_FINANCEIRO", "TAXA",
                                "VALOR_TAXA_BANCO", "VALOR_JUROS", "VALOR_TARIFA", "VALOR_LIQUIDO"}),
                      QStringLiteral("341 BANCO ITAPUA|109 DESCONTADA|1|Agência: 0001 CONTA MOVIMENTO|3 - DESCONTO DE DUPLICATAS|"
                                     "1,50|0,00|15,00|3,50|978,50"));
            Png(d, "TF_Titulo_Receber_Novo_Detalhe_negociacao.png");
        });
    }
}

// Two entries are seeded for the same agent, but entry 12 belongs to title 602 and must not
// appear. The conversion of 601 into 602 and 603 is the same in both cases; what changes is the
// setting of its settlement type.
TEST_F(TituloReceberDetalheHistorico, CommissionsListTheEntriesAndATransferFillsTheTab) {
    const char* linhas[] = {
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (2, 'AGENTE NORTE', 1)",
        "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (7, 2, 'AGENTE NORTE')",
        "INSERT INTO VELDA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (1, 'COMISSAO VENDA', 'C')",
        "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COMISSAO, "
        "CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) "
        "VALUES (11, 7, 1, 1, 601, DATE '2024-03-02', 'T601', 1000, 3, 30)",
        "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COMISSAO, "
        "SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (12, 7, 1, 602, 99)",
        // Title 601 converted into 602 and 603 by a settlement type that moves commissions.
        "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, GERAR_ESTORNO_COMISSAO) VALUES (9, 'CONVERSAO', "
        "'V', 2)",
        "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
        "VALUES (602, 1, 'T602', 500)",
        "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
        "VALUES (603, 1, 'T603', 500)",
        "INSERT INTO VELDA_FIN.CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO_RECEBER, CODIGO_EMPRESA, CODIGO_TIPO_BAIXA) VALUES (5, 1, 9)",
        "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_RECEBER, TIPO_ITEM, "
        "SEQUENCIAL_TITULO_ORIGEM, VALOR) VALUES (1, 5, 'O', 601, 1000)",
        "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_RECEBER, TIPO_ITEM, "
        "SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (2, 5, 'D', 602, 500)",
        "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_RECEBER, TIPO_ITEM, "
        "SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (3, 5, 'D', 603, 500)",
    };
    for (const char* l : linhas) Executa(l);
    // The value of GERAR_ESTORNO_COMISSAO and the expected transfer text. A null text means that
    // no transfer is announced and the grid of entries stays in view.
    struct Caso {
        int estorno;
        const char* texto;
    };
    for (const Caso& c : {Caso{1, nullptr}, Caso{2, "T602, chave 602\rT603, chave 603\r"}}) {
        SCOPED_TRACE(c.estorno);
        // Rewritten in every case, because the seed creates type 9 with the value 2 and the first
        // case needs 1.
        Executa(QStringLiteral("UPDATE VELDA_FIN.TIPO_BAIXA SET GERAR_ESTORNO_COMISSAO = %1 WHERE CODIGO_TIPO_BAIXA = 9")
                    .arg(c.estorno)
                    .toUtf8()
                    .constData());
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            data::Query& q = *d.Q_Comissao;
            // The entry is found in both cases: a transfer hides the grid but does not empty the
            // query behind it.
            ASSERT_EQ(q.RecordCount(), 1);
            EXPECT_EQ(Linha(q, {"ID_CONTA_CORRENTE_AGENTE", "DESCRICAO_ESPECIE_COMISSAO", "VALOR_BASE", "VALOR_COMISSAO",
                                "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL"}),
                      QStringLiteral("11|COMISSAO VENDA|1.000,00|30,00|7|AGENTE NORTE"));
            // The tab is selected before the panel is measured, since the panel's height changes
            // with the page being shown.
            UserSelectTab(*d.PageControl1, *d.tsComissao);
            if (!c.texto) {
                EXPECT_EQ(d.PanelComissao->Height(), 0);
                EXPECT_TRUE(d.grdComissao->Visible());
                Png(d, "TF_Titulo_Receber_Novo_Detalhe_comissao.png");
                return;
            }
            // One entry per destination title, with its number and key, each ended by a carriage
            // return, including the last one.
            EXPECT_EQ(d.LabelComissaoTransferida->Caption(), QString::fromUtf8(c.texto));
            // The panel takes the full height of the tab in place of the grid.
            EXPECT_EQ(d.PanelComissao->Height(), d.tsComissao->Height());
            EXPECT_FALSE(d.grdComissao->Visible());
            Png(d, "TF_Titulo_Receber_Novo_Detalhe_comissao_transferida.png");
            // Back on another tab the panel collapses again.
            UserSelectTab(*d.PageControl1, *d.tsHistorico);
            EXPECT_EQ(d.PanelComissao->Height(), 0);
        });
    }
}

// The buttons and the discount field are locked for different reasons: viewer mode locks all of
// them, while an instruction on the title locks the discount and leaves the buttons usable.
// Changing pages must not lift either lock.
TEST_F(TituloReceberDetalheHistorico, ChangingPagesKeepsTheInstructionAndViewerLocks) {
    Executa("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) "
            "VALUES (3, 'COBRANCA REGISTRADA', 'CO', 341)");
    // The title is given a collection type and bank 341, the same bank as that type.
    Executa("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 3, CODIGO_BANCO = 341");
    Executa("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) "
            "VALUES (4, 'CONCEDER DESCONTO', 'T')");
    struct Caso {
        bool consulta;
        bool instrucao;
        // Expected enabled state of the two boleto buttons and of the discount field.
        bool botoes, desconto;
    };
    for (const Caso& c : {Caso{false, false, true, true}, Caso{false, true, true, false}, Caso{true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "viewer " << c.consulta << ", instruction " << c.instrucao);
        // Removes the instruction of the earlier case, so that the viewer case is tested without
        // one.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.INSTRUCAO_TITULO"));
        if (c.instrucao)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                               "CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 601, 4)"));
        conexao->commit();
        // Set on the list before the detail is opened, because the lock is decided by the list's
        // mode.
        lista->ConsultaParametrosCobranca = c.consulta;
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            // The boleto page is visited twice with another page in between, so the second visit
            // would show a lock lost on the way back. The states are read on the history page as
            // well.
            for (ui::TabSheet* t : {d.tsBoleto, d.tsHistorico, d.tsBoleto}) {
                UserSelectTab(*d.PageControl1, *t);
                EXPECT_EQ(d.btnVisualizaBoleto->Enabled(), c.botoes) << t->Name().toStdString();
                EXPECT_EQ(d.btnAtualizarBoleto->Enabled(), c.botoes) << t->Name().toStdString();
                EXPECT_EQ(d.DBEdit_Desconto->Enabled(), c.desconto) << t->Name().toStdString();
            }
        });
    }
    // Returns the list to its normal mode after the viewer case.
    lista->ConsultaParametrosCobranca = false;
}

}  // namespace

namespace {

// The demo installation: title 27650 shows its receipts, totals, cancelled settlement, bordero and
// commission transfer.
class TituloReceberDetalheHistoricoDemo : public ui::testing::UiTest {
  protected:
    // The test below finds title 27650 without inserting anything, so its data comes with this
    // in-memory database. This fixture does not derive from SessaoTeste and pins no clock.
    TituloReceberDetalheHistoricoDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // The data module is deleted in the body, while the connection is still alive; members are
    // destroyed after the body has run. The global is then cleared so that it does not point at a
    // deleted object.
    ~TituloReceberDetalheHistoricoDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

// Goes through the same steps as Altera in the fixture above, written out because this class has
// no such helper: filter the list to one key, register the handler, click.
TEST_F(TituloReceberDetalheHistoricoDemo, TheDemoTitleFillsEverySettlementTab) {
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal = pesquisa.get();
    auto* lista = new TF_Titulo_Receber_Novo(nullptr);
    lista->ShowForm();
    F_Titulo_Receber_Novo = lista;
    data::Query& q = lista->Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(27650);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    q.Open();
    bool aberto = false;
    // The handler returns an int, and the ASSERT_ macros need a function returning void, so the
    // checks in here are all EXPECT_ and carry on after a failure.
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
        aberto = true;
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        // Deposit, cheque, payroll deduction and the one awaiting approval.
        EXPECT_EQ(d.Q_Baixa->RecordCount(), 4);
        EXPECT_EQ(d.LabelValorRecebido->Caption(), QStringLiteral("Valor Recebido: 1.504,50"));
        EXPECT_EQ(d.Q_HistCancelamentoBaixa->RecordCount(), 1);
        EXPECT_TRUE(d.tsNegociacao->TabVisible());
        EXPECT_EQ(d.Q_Comissao->RecordCount(), 1);
        // Each tab is rendered to its own file, named after the tab.
        for (ui::TabSheet* t : {d.tsHistorico, d.tsNegociacao, d.tsComissao, d.tsHistCancelamentoBaixa}) {
            UserSelectTab(*d.PageControl1, *t);
            EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_demo_%1.png")
                                                                     .arg(t->Name()))));
        }
        // Read after the loop, which ends on the cancellations tab: the transfer text stays in the
        // label even when the commission page is no longer shown.
        EXPECT_EQ(d.LabelComissaoTransferida->Caption(), QStringLiteral("27651, chave 27651\r27652, chave 27652\r"));
        if (q.State() == data::dsEdit) q.Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Altera);
    EXPECT_TRUE(aberto);
    // The list is deleted while the search form still exists. The global is cleared next, and the
    // unique_ptr frees that form at the end of the scope.
    delete lista;
    F_PesquisaGlobal = nullptr;
}

}  // namespace
