// The customer registry checks before invoicing and before shipping: the rows each dialog examines,
// the result table with its colours, what is written per customer and order, and the failures.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/C_Global_Form.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "platform/services/SefazServer.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "sales/invoicing/U_FaturamentoConsultaClienteSefaz.h"
#include "sales/invoicing/U_SEFAZ.h"
#include "sales/invoicing/tests/ConsultaSefazTeste.h"

namespace {

// The dash runs fix the column widths that L() must match: 8 for the order, 31 for the customer (8
// for the code, a hyphen, 22 for the name), 17 for the situation and 12 for the block.
const QString kSep =
    QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kTit =
    QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
// This and the next four texts finish a row after the customer column: 17 characters of situation,
// a bar, 12 of block state, a bar. A changed width here shifts the row against kSep.
const QString kHabilitado = QStringLiteral(" HABILITADO      |     NÃO    |");
const QString kBloqueado = QStringLiteral(" BLOQUEADO       |     SIM    |");
const QString kIsento = QStringLiteral(" ISENTO          |     NÃO    |");
// Shares its situation text with kNaoConsultado and differs only in the block column: here the
// customer was blocked beforehand and is not asked, there it was asked for but no usable reply
// came.
const QString kJaBloqueado = QStringLiteral(" NAO CONSULTADO  |     SIM    |");
const QString kNaoConsultado = QStringLiteral(" NAO CONSULTADO  |     NÃO    |");
// The expected server time is 17/12/2026 10:15:30, a day later, so a written date shows which of
// the two clocks it came from.
const QDate kHojeLocal(2026, 12, 16);  // the workstation's date, apart from the server's

// Text and colour are compared together by the defaulted operator==, so a row with the right words
// in the wrong colour fails the test.
struct Linha {
    QString texto;
    ui::TColor cor;
    bool operator==(const Linha&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Linha. Without it a failed comparison would print raw bytes instead of the row and its
// hexadecimal colour.
void PrintTo(const Linha& l, std::ostream* os) {
    *os << '"' << l.texto.toStdString() << "\" color " << std::hex << l.cor;
}

// Customers: 101 regular, 102 not enabled, 103 a natural person, 104 already blocked, 105 no taxpayer
// in the state (259), 106 regular but its entity skips the check at shipping.
class ConsultaClienteSefazTest : public ConsultaSefazTeste {
  protected:
    void SetUp() override {
        ConsultaSefazTeste::SetUp();
        // One minute before midnight on kHojeLocal, still the day before the server's date.
        RelogioLocal = [] { return QDateTime(kHojeLocal, QTime(23, 59)); };
        // Replies are keyed by the CNPJ's digits alone, while the CLIENTE rows below hold it with
        // punctuation. These three belong to 101, 102 and 106; the second argument is "0" only for
        // 102, the one expected as BLOQUEADO.
        Responde111("61585865000151", "1", "110042490114");
        Responde111("04252011000110", "0", "244003360110");
        Responde111("76543210000100", "1", "635016480125");

        // The four categories cover the two flags. Category 1 asks for the check without
        // remittance notes, 3 is the reverse, and 4 has both set.
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ, "
            "GERAR_NOTA_REMESSA) VALUES (1, 'VENDA', 1, 0)");
        // Both flags are NULL. A NULL check flag counts as asking for the check in both dialogs,
        // whereas a NULL remittance flag counts as yes before invoicing and as no before shipping.
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ, "
            "GERAR_NOTA_REMESSA) VALUES (2, 'VENDA A ORDEM', NULL, NULL)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ, "
            "GERAR_NOTA_REMESSA) VALUES (3, 'BONIFICACAO', 0, 1)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ, "
            "GERAR_NOTA_REMESSA) VALUES (4, 'REMESSA', 1, 1)");
        Cliente(101, "BOA COMPRA", "61.585.865/0001-51", "J");
        Cliente(102, "BOI GORDO", "04.252.011/0001-10", "J");
        Cliente(103, "JOSE DA SILVA", "123.456.789-09", "F");
        Cliente(104, "REDE ATACADISTA CENTRO OESTE", "33.041.260/0652-90", "J");
        Cliente(105, "SEM INSCRICAO", "99.999.999/0001-99", "J");
        Cliente(106, "EXPORTADORA", "76.543.210/0001-00", "J", 1);
        // 104's latest block row decides: blocked.
        Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, "
            "TIPO) "
            "VALUES (900, 104, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 'L')");
        Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, "
            "TIPO) "
            "VALUES (901, 104, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 'B')");
        // Same date as row 901 but a lower number and inserted last. For 104 to come out blocked,
        // the tie on the date must go to the higher ID_HISTORICO_BLOQUEIO, not to the row inserted
        // last.
        Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, "
            "TIPO) "
            "VALUES (899, 104, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 'L')");
        Romaneio(500, "M");
        Romaneio(501, "L", 500);  // a child list of 500
        // Committed so that the rollbacks made inside the tests undo only what came afterwards and
        // leave this data in place.
        conexao->commit();
    }
    void TearDown() override {
        // The fixed clock set in SetUp is taken away again before the base class tears down.
        RelogioLocal = nullptr;
        ConsultaSefazTeste::TearDown();
    }
    // One number serves as both ID_ENTIDADE and CODIGO_CLIENTE, and the entity goes in before the
    // customer that refers to it. The skip flag sits on the entity, the CNPJ and the state (fixed
    // at SP) on the customer.
    void Cliente(int codigo, const QString& fantasia, const QString& cgc, const QString& pessoa,
                 int ignora = 0) {
        // Each arg() call fills the lowest place markers left: the code takes both %1, the
        // two-string call takes %2 and %3 in one pass, and the flag takes %4. For 106 the values
        // become (106, 106, 'EXPORTADORA', 'J', 1).
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, "
                "IGNORAR_CONSULTA_SEFAZ) VALUES (%1, %1, '%2', '%3', %4)")
                .arg(codigo)
                .arg(fantasia, pessoa)
                .arg(ignora));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, NOME_FANTAZIA, CGC, "
                           "UF, TIPO_PESSOA) "
                           "VALUES (%1, %1, '%2', '%3', 'SP', '%4')")
                .arg(codigo)
                .arg(fantasia, cgc, pessoa));
    }
    // An empty place and a master list of 0 are stored as NULL. Romaneio(501, "L", 500) gives the
    // values (501, 1, 'L', 500), and Romaneio(500, "M") gives (500, 1, 'M', NULL).
    void Romaneio(int numero, const QString& local, int mestre = 0) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, LOCAL_EXPEDICAO, "
                "SEQUENCIAL_ROMANEIO_MESTRE) VALUES (%1, 1, %2, %3)")
                .arg(numero)
                .arg(local.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + local + QLatin1Char('\''))
                .arg(mestre ? QString::number(mestre) : QStringLiteral("NULL")));
    }
    // The shipping situation starts as 'X', a value no check is expected to write, so an order
    // still showing 'X' was left alone. The invoicing and remittance situations start as NULL. A
    // remessa of 0 means no remittance customer.
    void Pedido(int numero, int romaneio, int cliente, int categoria, const QString& local = "L",
                int remessa = 0) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, LOCAL_EXPEDICAO, CODIGO_CLIENTE_REMESSA, "
                "SITUACAO_SEFAZ_EXPEDICAO) VALUES (%1, 1, %2, %3, %4, %5, %6, 'X')")
                .arg(numero)
                .arg(romaneio)
                .arg(cliente)
                .arg(categoria)
                .arg(local.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + local + QLatin1Char('\''))
                .arg(remessa ? QString::number(remessa) : QStringLiteral("NULL")));
    }
    // NVL turns an unwritten column into '-', which keeps it apart from the written H, B and N.
    // The column name is spliced into the text because SQL cannot take a column name as a bind
    // value.
    QString Situacao(int pedido, const QString& coluna = "SITUACAO_SEFAZ_FATURAMENTO") {
        return Valor(QStringLiteral("SELECT NVL(%1, '-') FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(coluna)
                         .arg(pedido))
            .toString();
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    int Ocorrencias(int cliente) {
        return Conta(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = %1")
                .arg(cliente));
    }
    // The rows made in SetUp are numbered 899 to 901, so a lower number means a row written by the
    // code under test. This relies on the sequence handing out numbers below 899; a fixture row
    // with a lower number would be counted as new.
    int BloqueiosNovos() {
        return Conta(
            "SELECT COUNT(*) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE ID_HISTORICO_BLOQUEIO < 899");
    }
    // Numbers are right-aligned in 8 places, and the name is padded or cut to 22. Customer 104 on
    // order 1004 gives "|    1004|     104-REDE ATACADISTA CENTRO|", the name losing its last
    // word, and then the situation text follows.
    static QString L(int pedido, int cliente, const QString& fantasia, const QString& situacao) {
        return QStringLiteral("|%1|%2-%3|")
                   .arg(pedido, 8)
                   .arg(cliente, 8)
                   .arg(fantasia.leftJustified(22, u' ', true)) +
               situacao;
    }
    // The colour is read per line from the control's attributes, in the same index order as the
    // text.
    static std::vector<Linha> Resultado(TF_ConsultaClienteSefaz& f) {
        std::vector<Linha> linhas;
        for (int i = 0; i < f.redtResultado->Lines().Count(); ++i)
            linhas.push_back({f.redtResultado->Lines()[i], f.redtResultado->LineAttributes(i).Color});
        return linhas;
    }
    // Adds the four black frame lines around the expected rows, so a body of 7 rows stands for 11
    // lines in the control and the tests state only the rows that vary.
    static std::vector<Linha> Tabela(std::vector<Linha> corpo) {
        std::vector<Linha> linhas{{kSep, ui::clBlack}, {kTit, ui::clBlack}, {kSep, ui::clBlack}};
        linhas.insert(linhas.end(), corpo.begin(), corpo.end());
        linhas.push_back({kSep, ui::clBlack});
        return linhas;
    }
    // Lists the CNPJs in the order the requests arrived, so a comparison checks the sequence as
    // well as who was asked. Each recorded request must carry the CNPJConsCad parameter, as its
    // value is read straight from the lookup.
    QStringList Consultados() {
        QStringList cnpjs;
        for (const auto& r : manager.Requisicoes())
            cnpjs << QString::fromStdString(r.query.find("CNPJConsCad")->second);
        return cnpjs;
    }
    template <class T>
    std::unique_ptr<T> Dialogo() {
        // The returned pointer owns the form, so its fields can still be read after the modal run
        // has ended.
        return std::unique_ptr<T>(CriaForm<T>(nullptr));
    }
};

}  // namespace

TEST_F(ConsultaClienteSefazTest, BeforeInvoicingEveryCustomerOfTheListAndItsChildListsIsCheckedAndListed) {
    Pedido(1001, 500, 101, 1);
    Pedido(1002, 500, 102, 1);
    Pedido(1003, 500, 103, 2);
    // Customer 104 has two orders on purpose: each order gets its own row and its own entry in
    // sMsg, with no merging by customer.
    Pedido(1004, 500, 104, 1);
    Pedido(1005, 500, 104, 2);
    Pedido(1006, 500, 105, 1);
    Pedido(1007, 501, 106, 1, "M");  // child list; its entity skips only the shipping check
    Pedido(1008, 500, 101, 3);       // a category that asks for no check
    conexao->commit();

    auto f = Dialogo<TF_FaturamentoConsultaClienteSefaz>();
    std::vector<Linha> naTela;
    // The handler has to be registered before the call that opens the dialog. It runs while the
    // dialog is up, which is why the rows are copied out here and compared after it has closed.
    dialogs.OnModal("TF_FaturamentoConsultaClienteSefaz", [&](ui::Form& form) {
        auto& d = static_cast<TF_FaturamentoConsultaClienteSefaz&>(form);
        naTela = Resultado(d);
        EXPECT_EQ(d.Caption(), "Consulta Cliente Sefaz");
        EXPECT_EQ(d.lblConsultandoRomaneio->Caption(), "Consultando o Romaneio... 500");
        // Eight orders less 1008, whose category asks for no check. A position equal to the
        // maximum shows that the run had already finished when the handler looked.
        EXPECT_EQ(d.barraProgressoConsulta->Max(), 7);
        EXPECT_EQ(d.barraProgressoConsulta->Position(), 7);
        EXPECT_TRUE(
            d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_FaturamentoConsultaClienteSefaz.png")));
        // The close comes from this click, since the handler itself returns mrNone.
        ui::testing::UserClick(*d.B_Sair);
        return ui::mrNone;
    });
    f->gerenciaConsultaClienteSefaz(500);

    // The natural person's row has NAO without the tilde in this dialog, while the shipping dialog
    // writes NÃO for the same customer, hence the literal instead of kHabilitado.
    EXPECT_EQ(naTela, Tabela({
                          {L(1001, 101, "BOA COMPRA", kHabilitado), ui::clGreen},
                          {L(1002, 102, "BOI GORDO", kBloqueado), ui::clRed},
                          {L(1003, 103, "JOSE DA SILVA", " HABILITADO      |     NAO    |"), ui::clGreen},
                          {L(1004, 104, "REDE ATACADISTA CENTRO", kJaBloqueado), ui::clRed},
                          {L(1005, 104, "REDE ATACADISTA CENTRO", kJaBloqueado), ui::clRed},
                          {L(1006, 105, "SEM INSCRICAO", kIsento), ui::clGreen},
                          {L(1007, 106, "EXPORTADORA", kHabilitado), ui::clGreen},
                      }));
    EXPECT_TRUE(f->bloqueado);
    // One code per blocked row, in row order, separated by carriage returns. It mixes customers
    // found blocked by this check (102) with those blocked before it (104).
    EXPECT_EQ(f->sMsg, "102\r104\r104");

    // The blocked customer and the natural person are not asked.
    EXPECT_EQ(Consultados(), (QStringList{"61.585.865/0001-51", "04.252.011/0001-10", "99.999.999/0001-99",
                                          "76.543.210/0001-00"}));
    // H covers the enabled customer, the natural person and the one without registration alike.
    // Orders of the already blocked customer keep their NULL, as does 1008, which was never
    // examined.
    EXPECT_EQ(Situacao(1001), "H");
    EXPECT_EQ(Situacao(1002), "B");
    EXPECT_EQ(Situacao(1003), "H");
    EXPECT_EQ(Situacao(1004), "-");
    EXPECT_EQ(Situacao(1005), "-");
    EXPECT_EQ(Situacao(1006), "H");
    EXPECT_EQ(Situacao(1007), "H");
    EXPECT_EQ(Situacao(1008), "-");
    // This dialog writes the invoicing situation only: the shipping column keeps its 'X' and, with
    // no remittance customers here, the remittance column stays NULL.
    for (int p = 1001; p <= 1008; ++p) {
        EXPECT_EQ(Situacao(p, "SITUACAO_SEFAZ_EXPEDICAO"), "X") << p;
        EXPECT_EQ(Situacao(p, "SITUACAO_SEFAZ_REMESSA"), "-") << p;
    }

    // One occurrence per customer actually asked, whatever the answer was. Customers 103 and 104
    // were not asked and so have none.
    for (const auto& [cliente, quantas] :
         {std::pair{101, 1}, {102, 1}, {103, 0}, {104, 0}, {105, 1}, {106, 1}})
        EXPECT_EQ(Ocorrencias(cliente), quantas) << cliente;
    // Both clocks meet in this row: the file name ends in the workstation's date, 16122026, while
    // DATA and DATA_CRIACAO hold the server's time on the 17th.
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 101 AND "
              "TIPO_CONSULTA = 'Z' "
              "AND TIPO_OCORRENCIA = 0 AND HISTORICO = 'Consulta Automática Sefaz' AND USUARIO = 'FATURISTA' "
              "AND NOME_ARQUIVO = '61.585.865/0001-51' || '16122026.xml' "
              "AND DATA = TO_DATE('17/12/2026 10:15:30', 'DD/MM/YYYY HH24:MI:SS') AND DATA_CRIACAO = DATA"),
        1);
    // The cache is keyed by the punctuated CNPJ. The occurrence must hold this same XML followed
    // by one line break, so the test stops here if the cache has nothing to compare with.
    const QString xml101 =
        Valor("SELECT XML FROM VELDA.CACHE_CADASTRO WHERE CNPJ = '61.585.865/0001-51'").toString();
    ASSERT_FALSE(xml101.isEmpty());
    EXPECT_EQ(Valor("SELECT ARQUIVO FROM VELDA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 101").toString(),
              xml101 + "\r\n");

    // Only 102 is newly blocked. Customer 104 was blocked already and gets no second row.
    ASSERT_EQ(BloqueiosNovos(), 1);
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 102 AND "
              "MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ' AND TIPO = 'B' AND TIPO_MOTIVO = 7 AND USUARIO = "
              "'FATURISTA' "
              "AND DATA = TO_DATE('17/12/2026 10:15:30', 'DD/MM/YYYY HH24:MI:SS')"),
        1);

    // Each write stood on its own: a rollback of the session takes none of them back.
    conexao->rollback();
    EXPECT_EQ(Situacao(1002), "B");
    EXPECT_EQ(BloqueiosNovos(), 1);
    // One each for 101, 102, 105 and 106.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.OCORRENCIA_CLIENTE"), 4);
}

TEST_F(ConsultaClienteSefazTest, TheRemittanceCustomerIsCheckedAsASecondRowOfTheOrder) {
    Pedido(1001, 500, 101, 2, "L", 102);  // category generating remittances (Null counts)
    Pedido(1002, 500, 103, 1, "L", 102);  // category without remittance notes
    conexao->commit();
    auto f = Dialogo<TF_FaturamentoConsultaClienteSefaz>();
    // Calling executaConsultaSefaz directly runs the check without showing the dialog. The list
    // number then has to be set by hand, a step gerenciaConsultaClienteSefaz otherwise takes care
    // of.
    f->romaneioConsulta = 500;
    f->executaConsultaSefaz();
    EXPECT_EQ(Resultado(*f),
              Tabela({
                  {L(1001, 101, "BOA COMPRA", kHabilitado), ui::clGreen},
                  {L(1001, 102, "BOI GORDO", kBloqueado), ui::clRed},
                  {L(1002, 103, "JOSE DA SILVA", " HABILITADO      |     NAO    |"), ui::clGreen},
              }));
    // The two rows of order 1001 write to different columns: its own customer's result goes to the
    // invoicing situation, the remittance customer's to SITUACAO_SEFAZ_REMESSA. Neither overwrites
    // the other.
    EXPECT_EQ(Situacao(1001), "H");
    EXPECT_EQ(Situacao(1001, "SITUACAO_SEFAZ_REMESSA"), "B");
    EXPECT_EQ(Situacao(1002, "SITUACAO_SEFAZ_REMESSA"), "-");
    EXPECT_EQ(f->sMsg, "102");
}

TEST_F(ConsultaClienteSefazTest, WithoutAnyReplyTheOrderIsNotConsultedAndNothingClaimsAConsultation) {
    Pedido(1001, 500, 101, 1);
    Pedido(1002, 500, 102, 1);
    conexao->commit();
    // The cases share one database and one manager and run in this order, each building on what
    // the one before left. The manager stopped by the first is started again by the second, and
    // the last deletes the parameters row that the others need.
    struct Caso {
        const char* nome;
        // Receives the newly made form, so a case can change settings on it before the check runs.
        std::function<void(TF_ConsultaClienteSefaz&)> prepara;
        int pedidos;  // requests the stand-in received
    } casos[] = {
        {"service down", [&](TF_ConsultaClienteSefaz&) { manager.Stop(); }, 0},
        {"no reply within the read time-out",
         [&](TF_ConsultaClienteSefaz& f) {
             manager.Start();
             // The manager was stopped by the case before, so the port it listens on after this
             // start is written to the parameters again.
             Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = %1").arg(manager.Porta()));
             manager.NaoResponde("61585865000151");
             manager.NaoResponde("04252011000110");
             // Keeps the wait for the two silent replies short. It is set on this case's form
             // only; the next case makes a new one.
             f.SEFAZ->TempoLeituraMs = 250;
         },
         2},
        {"the manager's exception text",
         [&](TF_ConsultaClienteSefaz&) {
             // Replaces the silence set up for the same CNPJs in the case before. A reply does
             // arrive here, but one carrying an exception text counts as no consultation.
             manager.Responde("61585865000151", EdocManagerServer::RespostaExcecao("Certificado vencido"));
             manager.Responde("04252011000110", EdocManagerServer::RespostaExcecao("Certificado vencido"));
         },
         2},
        {"no electronic-document parameters",
         [&](TF_ConsultaClienteSefaz&) { Sql("DELETE FROM VELDA_NFE.PARAMETROS"); }, 0},
    };
    for (const Caso& caso : casos) {
        auto f = Dialogo<TF_FaturamentoConsultaClienteSefaz>();
        caso.prepara(*f);
        // Cleared after the preparation and before the check, so the count at the end of the loop
        // belongs to this case alone.
        manager.LimpaRequisicoes();
        f->romaneioConsulta = 500;
        f->executaConsultaSefaz();
        // The rows are red although the block column says NÃO: red marks an order that was not
        // cleared, not just a blocked customer. The flag and sMsg stay empty because nobody was
        // found blocked.
        EXPECT_EQ(Resultado(*f), Tabela({
                                     {L(1001, 101, "BOA COMPRA", kNaoConsultado), ui::clRed},
                                     {L(1002, 102, "BOI GORDO", kNaoConsultado), ui::clRed},
                                 }))
            << caso.nome;
        EXPECT_FALSE(f->bloqueado) << caso.nome;
        EXPECT_EQ(f->sMsg, "") << caso.nome;
        // N is written to the order, which keeps a failed consultation apart from an order never
        // examined, shown as '-'.
        EXPECT_EQ(Situacao(1001), "N") << caso.nome;
        EXPECT_EQ(Situacao(1002), "N") << caso.nome;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.OCORRENCIA_CLIENTE"), 0) << caso.nome;
        EXPECT_EQ(BloqueiosNovos(), 0) << caso.nome;
        EXPECT_EQ(int(manager.Requisicoes().size()), caso.pedidos) << caso.nome;
    }
}

TEST_F(ConsultaClienteSefazTest, AnErrorInTheWritesOfOneOrderKeepsWhatWasWrittenAndGoesOn) {
    // Customer 102 comes first because its answer calls for a block, the write that will fail; 103
    // follows to show that the run continues.
    Pedido(1001, 500, 102, 1);
    Pedido(1002, 500, 103, 1);
    conexao->commit();
    // The block cannot be written: the occurrence before it stays, the order's situation is not written.
    Sql("DROP SEQUENCE VELDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE");
    auto f = Dialogo<TF_FaturamentoConsultaClienteSefaz>();
    f->romaneioConsulta = 500;
    f->executaConsultaSefaz();
    // The error line takes the place of the whole row for 1001, without order or customer, and the
    // frame and the next row are unaffected.
    EXPECT_EQ(Resultado(*f),
              Tabela({
                  {"***ERRO NA CONSULTA A SEFAZ***", ui::clRed},
                  {L(1002, 103, "JOSE DA SILVA", " HABILITADO      |     NAO    |"), ui::clGreen},
              }));
    // Shows the order of the writes: the occurrence, then the block, then the order's situation.
    // The failure at the second leaves the first in place and the third undone.
    EXPECT_EQ(Ocorrencias(102), 1);
    EXPECT_EQ(Situacao(1001), "-");
    EXPECT_EQ(Situacao(1002), "H");
    // An order that ends in an error does not raise the flag, even with 102 as its customer.
    EXPECT_FALSE(f->bloqueado);
}

TEST_F(ConsultaClienteSefazTest, AListWithoutOrdersToCheckSaysSo) {
    Pedido(1001, 500, 101, 3);
    conexao->commit();
    auto f = Dialogo<TF_FaturamentoConsultaClienteSefaz>();
    // Leftovers of an earlier run, set so the test can see that a new run resets both even when it
    // finds no orders.
    f->bloqueado = true;
    f->sMsg = "resto";
    f->romaneioConsulta = 500;
    f->executaConsultaSefaz();
    // The message stands alone in the control, with no table frame around it.
    EXPECT_EQ(f->redtResultado->LineList(),
              QStringList{QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR")});
    EXPECT_FALSE(f->bloqueado);
    EXPECT_EQ(f->sMsg, "");
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(ConsultaClienteSefazTest, CategoriesThatAskForNoCheckShowNoDialog) {
    // Remittances alone do not ask for the check.
    Pedido(1001, 500, 102, 3, "L", 102);
    conexao->commit();
    // Both dialogs are made before the loop starts. The raw pointers exist because an
    // initializer_list cannot hand over a unique_ptr; dono takes each one back at the top of its
    // turn.
    for (auto* f : std::initializer_list<TF_ConsultaClienteSefaz*>{
             Dialogo<TF_FaturamentoConsultaClienteSefaz>().release(),
             Dialogo<TF_ExpedicaoNovoConsultaClienteSefaz>().release()}) {
        std::unique_ptr<TF_ConsultaClienteSefaz> dono(f);
        f->bloqueado = true;
        f->gerenciaConsultaClienteSefaz(500);
        // The flag set just before must be cleared even though no dialog opens, since a caller
        // reading it afterwards would otherwise see the old answer.
        EXPECT_FALSE(f->bloqueado);
        EXPECT_EQ(f->romaneioConsulta, 500);
    }
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(ConsultaClienteSefazTest,
       BeforeShippingOnlyTheListsOwnOrdersFromItsPlaceAndEntitiesThatAskAreChecked) {
    // List 500 has place "M", so only its orders with place "L" are examined here. Orders 1001,
    // 1003, 1006 and 1007 remain, and 1007 adds a second row for its remittance customer.
    Pedido(1001, 500, 101, 1, "L");
    Pedido(1002, 500, 102, 1, "M");  // list "M", order not "L": left out
    Pedido(1003, 500, 103, 1, "L");
    Pedido(1004, 500, 106, 1, "L");       // its entity skips the check
    Pedido(1005, 501, 101, 1, "L");       // another (child) list
    Pedido(1006, 500, 101, 2, "L", 102);  // remittance only with GERAR_NOTA_REMESSA = 1
    Pedido(1007, 500, 103, 4, "L", 102);
    conexao->commit();
    auto f = Dialogo<TF_ExpedicaoNovoConsultaClienteSefaz>();
    dialogs.OnModal("TF_ExpedicaoNovoConsultaClienteSefaz", [&](ui::Form& form) {
        EXPECT_TRUE(form.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath("TF_ExpedicaoNovoConsultaClienteSefaz.png")));
        return ui::mrOk;
    });
    f->gerenciaConsultaClienteSefaz(500);
    EXPECT_EQ(Resultado(*f), Tabela({
                                 {L(1001, 101, "BOA COMPRA", kHabilitado), ui::clGreen},
                                 {L(1003, 103, "JOSE DA SILVA", kHabilitado), ui::clGreen},
                                 {L(1006, 101, "BOA COMPRA", kHabilitado), ui::clGreen},
                                 {L(1007, 103, "JOSE DA SILVA", kHabilitado), ui::clGreen},
                                 {L(1007, 102, "BOI GORDO", kBloqueado), ui::clRed},
                             }));
    EXPECT_EQ(Situacao(1001, "SITUACAO_SEFAZ_EXPEDICAO"), "H");
    // The shipping check leaves the invoicing situation alone, just as the invoicing check leaves
    // the shipping one.
    EXPECT_EQ(Situacao(1001), "-");
    EXPECT_EQ(Situacao(1002, "SITUACAO_SEFAZ_EXPEDICAO"), "X");
    EXPECT_EQ(Situacao(1004, "SITUACAO_SEFAZ_EXPEDICAO"), "X");
    EXPECT_EQ(Situacao(1005, "SITUACAO_SEFAZ_EXPEDICAO"), "X");
    // Category 2 has NULL in GERAR_NOTA_REMESSA, so 102 gets no row on this order. In the
    // invoicing dialog the same category does bring the remittance customer in.
    EXPECT_EQ(Situacao(1006, "SITUACAO_SEFAZ_REMESSA"), "-");
    EXPECT_EQ(Situacao(1007, "SITUACAO_SEFAZ_REMESSA"), "B");
    EXPECT_TRUE(f->bloqueado);
    EXPECT_EQ(f->sMsg, "102");
}

TEST_F(ConsultaClienteSefazTest, TheShippingPlaceRuleOfTheListAndTheOrder) {
    // The table amounts to this: a list at "L" takes its orders whatever their place, a list at
    // "M" only those at "L", and a list without a place takes none. Empty strings are stored as
    // NULL.
    struct Caso {
        const char* lista;
        const char* pedido;
        bool consultado;
    } casos[] = {
        {"M", "L", true}, {"M", "M", false}, {"M", "", false}, {"L", "M", true},
        {"L", "", true},  {"", "L", false},  {"", "", false},
    };
    int numero = 600;
    for (const Caso& caso : casos) {
        // Each case gets its own list and order under one number, from 601 to 607, so no case sees
        // another's orders. Customer 103 is a natural person and needs no reply from the manager.
        ++numero;
        Romaneio(numero, caso.lista);
        Pedido(numero, numero, 103, 1, caso.pedido);
        conexao->commit();
        auto f = Dialogo<TF_ExpedicaoNovoConsultaClienteSefaz>();
        f->romaneioConsulta = numero;
        f->executaConsultaSefaz();
        EXPECT_EQ(Situacao(numero, "SITUACAO_SEFAZ_EXPEDICAO"), caso.consultado ? "H" : "X")
            << "list '" << caso.lista << "' order '" << caso.pedido << "'";
    }
}

// ---- The demo installation ----------------------------------------------------------------------------

namespace {

// The demo database with the document-manager stand-in answering its customers, as
// corvana-edoc-manager serves them.
class ConsultaSefazDemoTest : public ui::testing::UiTest {
  protected:
    ConsultaSefazDemoTest() : conexao(hostdb::Connection::openMemory(true)) {
        // The tests reach the database through this global pointer, so the fixture makes it first
        // and then puts its own connection behind Data_Base().
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~ConsultaSefazDemoTest() override {
        delete DataModule_Library;
        // Cleared after the delete so that the global does not point to a destroyed module.
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        manager.AdicionaDadosDemo();
        manager.Start();
        hostdb::Binds binds{{"PORTA", manager.Porta()}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA", binds);
        conexao->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        conexao->commit();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    EdocManagerServer manager;
};

// Text only, unlike Resultado: the demo tests compare wording and leave the colours out.
QStringList Linhas(TF_ConsultaClienteSefaz& f) {
    return f.redtResultado->LineList();
}

}  // namespace

TEST_F(ConsultaSefazDemoTest, TheDemoListShowsACustomerOfEachKind) {
    std::unique_ptr<TF_FaturamentoConsultaClienteSefaz> f(
        CriaForm<TF_FaturamentoConsultaClienteSefaz>(nullptr));
    dialogs.OnModal("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
    f->gerenciaConsultaClienteSefaz(9001);
    // Order 9103 has two rows, one for its own customer 2003 and one for the remittance customer
    // 2001, who also owns order 9101.
    EXPECT_EQ(Linhas(*f),
              (QStringList{
                  kSep,
                  kTit,
                  kSep,
                  QStringLiteral("|    9101|    2001-Boa Compra            | HABILITADO      |     NÃO    |"),
                  QStringLiteral("|    9102|    2002-Boi Gordo Mooca       | BLOQUEADO       |     SIM    |"),
                  QStringLiteral("|    9103|    2003-Rede Atacadista       | HABILITADO      |     NÃO    |"),
                  QStringLiteral("|    9103|    2001-Boa Compra            | HABILITADO      |     NÃO    |"),
                  QStringLiteral("|    9104|    2004-Maria Aparecida       | HABILITADO      |     NAO    |"),
                  QStringLiteral("|    9105|    2005-Emporio Sao Jorge     | NAO CONSULTADO  |     SIM    |"),
                  kSep,
              }));
    EXPECT_EQ(f->sMsg, "2002\r2005");

    // Before shipping the customer whose entity skips the check is left out.
    std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz> e(
        CriaForm<TF_ExpedicaoNovoConsultaClienteSefaz>(nullptr));
    dialogs.OnModal("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
    e->gerenciaConsultaClienteSefaz(9001);
    // Four frame lines and five rows, one row fewer than before invoicing. The one missing is
    // 2005, which is also gone from sMsg.
    EXPECT_EQ(Linhas(*e).size(), 9);
    EXPECT_EQ(e->sMsg, "2002");

    // The several-registration customer's own registration names no city: it comes from the IBGE code.
    TF_SEFAZ sefaz(nullptr);
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, "33.041.260/0652-90", "SP"), 0);
    EXPECT_EQ(sefaz.XMLCadastro.IE, "635016480125");
    EXPECT_EQ(sefaz.XMLCadastro.Cidade, "CAMPINAS");
    EXPECT_EQ(sefaz.XMLCadastro.Endereco, QStringLiteral("RODOVIA ANHANGUERA, GALPÃO 3"));
}

// The same list with the company on the in-process component: the authority stand-in holds the demo's
// registers as corvana-edoc-manager loads them, and the list shows the same rows.
TEST_F(ConsultaSefazDemoTest, TheStatesRegisterShowsTheDemoListsSameRows) {
    services::SefazServer sefaz;
    for (const services::SefazServer::Contribuinte& c : services::SefazServer::ContribuintesDemo())
        sefaz.AdicionaContribuinte(c);
    sefaz.Start();
    QTemporaryDir pasta;
    QFile ini(pasta.filePath("nfeConfig.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(sefaz.Configuracao().toUtf8());
    // Closed before the dialog runs, so that the buffered text is on disk when the file is read.
    // The temporary folder is deleted with pasta, which therefore has to live until the check is
    // over.
    ini.close();
    hostdb::Binds binds{{"CAMINHO", sefaz.CertificadoCliente().arquivo},
                        {"SENHA", sefaz.CertificadoCliente().senha}};
    conexao->execute(
        "UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = :CAMINHO, "
        "SENHA_CERTIFICADO = :SENHA WHERE CODIGO_EMPRESA = 1",
        binds);
    conexao->commit();
    std::unique_ptr<TF_FaturamentoConsultaClienteSefaz> f(
        CriaForm<TF_FaturamentoConsultaClienteSefaz>(nullptr));
    // Points the component at the folder holding the nfeConfig.ini written above, and has to be
    // set before the check starts.
    f->SEFAZ->PastaPrograma = pasta.path();
    dialogs.OnModal("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
    f->gerenciaConsultaClienteSefaz(9001);
    EXPECT_EQ(Linhas(*f),
              (QStringList{
                  kSep,
                  kTit,
                  kSep,
                  QStringLiteral("|    9101|    2001-Boa Compra            | HABILITADO      |     NÃO    |"),
                  QStringLiteral("|    9102|    2002-Boi Gordo Mooca       | BLOQUEADO       |     SIM    |"),
                  QStringLiteral("|    9103|    2003-Rede Atacadista       | HABILITADO      |     NÃO    |"),
                  QStringLiteral("|    9103|    2001-Boa Compra            | HABILITADO      |     NÃO    |"),
                  QStringLiteral("|    9104|    2004-Maria Aparecida       | HABILITADO      |     NAO    |"),
                  QStringLiteral("|    9105|    2005-Emporio Sao Jorge     | NAO CONSULTADO  |     SIM    |"),
                  kSep,
              }));
    EXPECT_EQ(f->sMsg, "2002\r2005");
    EXPECT_TRUE(manager.Requisicoes().empty());
    // The customers are in SP: its authority answered each CNPJ once (the second Boa Compra from the cache).
    QStringList caminhos;
    for (const services::HttpExchange& e : sefaz.Envelopes()) caminhos << QString::fromStdString(e.path);
    // Six rows but three requests: the natural person 2004 and the already blocked 2005 are not
    // asked, and the second row for 2001 is served from the cache.
    EXPECT_EQ(caminhos, QStringList(3, "/nfe/sp/CadConsultaCadastro4"));
}

TEST_F(ConsultaClienteSefazTest, InsideACallersTransactionTheWritesWaitForIt) {
    Pedido(1001, 500, 102, 1);
    conexao->commit();
    // With a transaction already open the dialog's writes join it instead of standing on their
    // own, as they do in the first test.
    Data_Base().StartTransaction();
    auto f = Dialogo<TF_FaturamentoConsultaClienteSefaz>();
    f->romaneioConsulta = 500;
    f->executaConsultaSefaz();
    // The check must neither commit nor end the caller's transaction. Its writes are visible on
    // this connection straight away, so the order reads B before the rollback and '-' after it.
    EXPECT_TRUE(Data_Base().InTransaction());
    EXPECT_EQ(Situacao(1001), "B");
    Data_Base().Rollback();
    EXPECT_EQ(Situacao(1001), "-");
    EXPECT_EQ(BloqueiosNovos(), 0);
    EXPECT_EQ(Ocorrencias(102), 0);
    // Even the cached reply goes with the rollback, so a later check would have to ask for this
    // customer again.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CACHE_CADASTRO"), 0);
}
