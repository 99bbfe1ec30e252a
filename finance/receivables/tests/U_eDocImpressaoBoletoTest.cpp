// The local bank-slip generator: a run over the titles of the selection list, the slip content per
// bank, the stored slip and its typed line, refusals, printing and showing the run's files, the e-mail
// notification, the CobreBemX route and the slip-configuration change control.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_Preview.h"
#include "finance/receivables/slips/U_HomologacaoBoleto.h"
#include "finance/receivables/slips/U_Rel_DivergenciaHomologacao.h"
#include "finance/receivables/tests/DevolucaoIntegralTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/report/tests/Leitura.h"
#include "platform/cobranca/CobreBemX.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Dialogs.h"

namespace {

// Runs the external pdftotext with its output file given as "-", so the text comes back on the
// process's standard output. The wait is capped at 30 seconds. When the tool gives no output the
// result is an empty string, which makes a check for contained text fail rather than throw. The
// -layout switch keeps words that share a line on the page in one line of text, which the checks
// on the printed typed line depend on.
QString TextoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext closes each page with a form feed, so the number of form feeds is the number of pages:
// a merged file of two slips gives 2. Output that is empty counts as 0 pages.
int PaginasPdf(const QString& arquivo) {
    return TextoPdf(arquivo).count(QLatin1Char('\f'));
}

// Looks at the installation at the moment a message is shown, then lets the scripted driver answer it.
class AoMostrarMensagem : public ui::DialogService {
  public:
    // Puts itself in place as the dialog service and keeps the service it replaced. The members
    // are initialised in declaration order, so the script and the callback are already set when
    // the object becomes visible through SetDialogService. Create it as a local inside a block,
    // with the ScriptedDialogs outliving it: the destructor puts the earlier service back.
    AoMostrarMensagem(ui::testing::ScriptedDialogs& roteiro, std::function<void(const ui::DialogCall&)> olhar)
        : roteiro_(roteiro), olhar_(std::move(olhar)), anterior_(ui::SetDialogService(this)) {}
    ~AoMostrarMensagem() override { ui::SetDialogService(anterior_); }
    // The callback runs before the script answers, so it sees the database exactly as it stands
    // while the user would still be reading the box. Just message boxes are observed; input, file,
    // print, modal and popup calls go straight to the script.
    int Message(const ui::DialogCall& call) override {
        olhar_(call);
        return roteiro_.Message(call);
    }
    bool Input(const ui::DialogCall& call, QString& value) override { return roteiro_.Input(call, value); }
    bool File(const ui::DialogCall& call, QStringList& files) override { return roteiro_.File(call, files); }
    bool Print(const ui::DialogCall& call, ui::PrintChoice& choice) override { return roteiro_.Print(call, choice); }
    void RunModal(ui::Form& form) override { roteiro_.RunModal(form); }
    void Popup(ui::PopupMenu& menu, const QPoint& pos) override { roteiro_.Popup(menu, pos); }

  private:
    // A reference, not a copy: calls answered through this object are recorded in the test's own
    // script, so dialogs.Calls() and dialogs.Texts() also hold the boxes shown while it was in
    // place.
    ui::testing::ScriptedDialogs& roteiro_;
    std::function<void(const ui::DialogCall&)> olhar_;
    ui::DialogService* anterior_;
};

// Common ground of the slip tests: one company, bank 1 with account 24101, one billing method, one
// client and two open titles already in the selection list. Files sent to the desktop or the
// printer are caught in lists, and both clocks stand still, so file names, bank numbers and due
// dates can be compared with literals.
class BoletoTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // qgetenv gives an empty value both for a variable that is unset and for one that is set
        // to nothing, so whether it existed is kept apart. TearDown needs that to choose between
        // putting the value back and removing the variable.
        anteriorChave_ = qgetenv("CORVANA_BOLETO_CHAVE_EMBARALHA");
        tinhaChave_ = qEnvironmentVariableIsSet("CORVANA_BOLETO_CHAVE_EMBARALHA");
        qputenv("CORVANA_BOLETO_CHAVE_EMBARALHA", "chave-de-teste");
        // Stands in for the desktop's file opener. Returning true reports the file as opened, and
        // the path lands in abertos for the test to check.
        abridorAnterior_ = DefineAbridorArquivo([this](const QString& c) {
            abertos << c;
            return true;
        });
        impressorAnterior_ = ImpressorArquivo;
        ImpressorArquivo = [this](const QString& c) { impressos << c; };
        relogioAnterior_ = RelogioLocal;
        // The form's local clock and the database's clock are both fixed at 02/03/2026 10:00. The
        // name built for a stored slip that has none uses this moment: its digits are
        // 02032026100000.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); };
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Sql("INSERT INTO VELDA.CONFIG_VELDA (ATIVA_LOG_AUDITORIA) VALUES (0)");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) "
            "VALUES (1, 'FRIGORIFICO CORVANA', '11222333000181', 'CURITIBA', 'PR')");
        Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 0)");
        Sql("INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, DIGITO, NOME, POSTO_AGENCIA) "
            "VALUES (24101, 1, '1234', '5', 'CENTRO', '01')");
        // Comes after the agency row, since the account that Banco() inserts points to agency
        // 24101.
        Banco(1, 24101);
        Sql("INSERT INTO VELDA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, ESPECIE_BOLETO) VALUES ('17', 'SIMPLES', 'DM')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, CODIGO_CARTEIRA, MULTA) "
            "VALUES (24101, 'COBRANCA SIMPLES', 'CO', 1, '17', 2)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, "
            "BAIRRO, CIDADE, UF, CEP) VALUES (24101, 24101, 'MERCADO BOM', '12.345.678/0001-95', 'J', 'RUA A', '10', "
            "'CENTRO', 'CURITIBA', 'PR', '80000-000')");
        // The two titles differ in value, 100,00 and 250,50, so the value field of a bar code
        // tells which title a slip belongs to.
        Titulo(24101, "8301-1", 100.00);
        Titulo(24102, "8301-2", 250.50);
        // List 10 is the selection that GerarBoleto works through. It is emptied first, so that a
        // run covers exactly the titles added here; tests that want a single title empty and fill
        // it again.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 24101.0);
        InsereClausulaIn(10, 24102.0);
        // Committed so that a rollback inside a run, which the refusal tests provoke, cannot take
        // the fixture's own rows with it.
        conexao->commit();
    }
    // Undoes SetUp's process-wide changes before the base class closes the session: the opener,
    // the printer hook and the clock are globals whose replacements capture this object or fix the
    // time, and they would leak into the next test. The server clock is reset while the connection
    // is still there.
    void TearDown() override {
        DefineAbridorArquivo(abridorAnterior_);
        ImpressorArquivo = impressorAnterior_;
        RelogioLocal = relogioAnterior_;
        conexao->setServerClock(QDateTime());
        if (tinhaChave_)
            qputenv("CORVANA_BOLETO_CHAVE_EMBARALHA", anteriorChave_);
        else
            qunsetenv("CORVANA_BOLETO_CHAVE_EMBARALHA");
        SessaoTeste::TearDown();
    }
    // Inserts a bank and its current account as a pair. The bank's counter starts at 500, so the
    // first slip drawn gets 501 and the second 502. The account carries the 7-digit agreement
    // 1234567, which shows up again inside bank 1's bar code. Calling it twice for the same bank
    // needs the earlier rows removed first, as Restaura does.
    void Banco(int banco, int conta, const char* numeroConta = "12345") {
        // The bank numbers the slips ('B'), so its payee code is the one the slips carry.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO, "
                           "TIPO_NUMERACAO_BOLETO, CODIGO_EMPRESA_BANCO, DIGITO_EMPRESA_BANCO) VALUES (%1, 'BANCO %1', %2, 500, "
                           "'B', '445566', '6')")
                .arg(banco)
                .arg(conta));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, "
                           "NUMERO_CONTA, DIGITO, CODIGO_EMPRESA, CODIGO_CEDENTE, DIGITO_CEDENTE, CODIGO_EMPRESA_BANCO, NOME) "
                           "VALUES (%2, %1, 24101, '%3', '6', 1, '445566', '6', '1234567', 'FRIGORIFICO CORVANA')")
                .arg(banco)
                .arg(conta)
                .arg(QLatin1String(numeroConta)));
    }
    // Inserts an open title of client 24101, due on 01/04/2026 with a daily charge of 0.5. The
    // value is formatted with two decimals and a point, as 250.50, because QString::arg does not
    // use the locale here; a decimal comma would split the SQL value in two. The title names a
    // bank but no account, so the account comes through the bank.
    void Titulo(int titulo, const char* numero, double valor, int banco = 1) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                           "CODIGO_EMPRESA_LOCAL, MORA_DIARIA) VALUES (%1, 1, 24101, '%2', DATE '2026-03-01', "
                           "DATE '2026-04-01', %3, 24101, %4, 1, 0.5)")
                .arg(titulo)
                .arg(QLatin1String(numero))
                .arg(valor, 0, 'f', 2)
                .arg(banco));
    }
    // The flag decides how a refusal reaches the caller. With true, as from the title screens,
    // GerarBoleto throws an exception carrying the text and shows no box. With false it shows an
    // error box and then throws EAbort, which has already been explained to the user. Many tests
    // run both ways to hold the two apart.
    std::unique_ptr<TF_eDocImpressaoBoleto> Gerador(bool pelaTela = false) {
        auto f = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
        f->ImpressaoBoletoPelaTelaTituloReceber = pelaTela;
        return f;
    }
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }
    // Back to the fixture's rows between the cases of a table (the run commits, so no rollback helps).
    void Restaura() {
        // Covers the columns that the case tables change, not the whole fixture. The bank's
        // counter, the due dates, a title's own account and the typed lines are left as they are,
        // so a test that changes those must put them back itself, as the bar code refusals do with
        // their volta lambda.
        for (const char* sql : {
                 "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = NULL, CALCULO_MORA = NULL",
                 "DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO <> 1",
                 "DELETE FROM VELDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE <> 24101",
                 "UPDATE VELDA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 0, GERAR_OBS_PADRAO_VARIAVEIS = 0, "
                 "OBSERVACAO_BOLETO = NULL",
                 "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1, SITUACAO_APROVACAO = NULL",
                 "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 100 WHERE SEQUENCIAL_TITULO_RECEBER = 24101",
                 "UPDATE VELDA_FIN.ESPECIE_COBRANCA SET COBRANCA_REGISTRADA = NULL",
                 "UPDATE VELDA_FIN.CARTEIRA SET DIAS_PROTESTO = NULL",
                 "DELETE FROM VELDA_FIN.TITULO_RECEBER_BOLETO",
                 "DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 "DELETE FROM VELDA_MAT.NOTA_SAIDA"})
            Sql(QString::fromLatin1(sql));
        // The selection is filled again because several cases narrow it to title 24101 or empty it
        // altogether.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 24101.0);
        InsereClausulaIn(10, 24102.0);
        // Makes the restored rows permanent before the next case, so that a rollback in that
        // case's run returns to the fixture and not to the previous case. The recorded dialogs go
        // too, since the next case compares the full list of texts.
        Data_Base().CommitAtOnce();
        dialogs.ClearCalls();
    }
    // A NULL column comes back as an empty string, so comparing with "" does not tell NULL from
    // blank. Where that difference matters the tests use Valor(...).isNull().
    QString Texto(const QString& sql) { return Valor(sql).toString(); }

    // Paths handed to the desktop opener and to the printer, in call order. They gather over a
    // whole test, so a test with several runs clears them in between.
    QStringList abertos, impressos;

  private:
    QByteArray anteriorChave_;
    bool tinhaChave_ = false;
    TAbridorArquivo abridorAnterior_;
    std::function<void(const QString&)> impressorAnterior_;
    std::function<QDateTime()> relogioAnterior_;
};

}  // namespace

TEST(LinhasInstrucao, SentencesEndAtAPointOutsideAnAmountAndTheRestIsKept) {
    const QStringList linhas = TF_eDocImpressaoBoleto::LinhasInstrucao(
        QStringLiteral("Conceder Abatimento de R$1.234,56 sobre o Valor. Sem protesto"), {});
    // The result has eight entries however short the text is, matching the columns
    // LINHA_INSTRUCAO_1 to LINHA_INSTRUCAO_8. It is an ASSERT because the indexing below relies on
    // it.
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas[0], QStringLiteral("Conceder Abatimento de R$1.234,56 sobre o Valor."));
    EXPECT_EQ(linhas[1], QStringLiteral("Sem protesto"));
    for (int i = 2; i < 8; ++i) EXPECT_TRUE(linhas[i].isEmpty());
    // Without any "." the text is not lost; a long sentence is cut to 70.
    const QStringList semPonto = TF_eDocImpressaoBoleto::LinhasInstrucao(QStringLiteral("Nao receber apos vencimento"), {});
    EXPECT_EQ(semPonto[0], QStringLiteral("Nao receber apos vencimento"));
    // 80 letters and the point make 81 characters; the line keeps the first 70.
    const QString longa = QString(80, QLatin1Char('x')) + QStringLiteral(".");
    EXPECT_EQ(TF_eDocImpressaoBoleto::LinhasInstrucao(longa, {})[0].size(), 70);
    // Without an observation: the slip's lines, each cut to 70.
    const QStringList instrucoes{QStringLiteral("  "), QString(75, QLatin1Char('y'))};
    const QStringList doBoleto = TF_eDocImpressaoBoleto::LinhasInstrucao(QString(), instrucoes);
    EXPECT_EQ(doBoleto[0], QStringLiteral("  "));
    EXPECT_EQ(doBoleto[1].size(), 70);
    EXPECT_TRUE(doBoleto[2].isEmpty());
}

// Follows a plain run from the selection list to its stored rows and its printout. With the
// counter at 500, title 24101 takes 501 and title 24102 takes 502, so the order of the list
// decides the numbers.
TEST_F(BoletoTeste, ARunOfTwoTitlesStoresEachSlipWithItsTypedLineAndPrintsThemMerged) {
    auto f = Gerador();
    EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QDateTime(QDate(2026, 3, 2), QTime()), "", false, false, false));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("\n").toStdString();
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 2);
    // The bank counter numbered the titles in order.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 24101"), "501");
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 24102"), "502");
    for (int titulo : {24101, 24102}) {
        SCOPED_TRACE(titulo);
        // The leading " FROM" lets one condition be appended to many SELECT lists below.
        const QString onde = QStringLiteral(" FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo);
        const QString nome = Texto("SELECT NOME_ARQUIVO" + onde);
        // The stored name is a bare file name. The prefix "Tit50" fits both 501 and 502, which
        // shows that the name is built from the bank's number and not from the title's key, 24101
        // or 24102.
        EXPECT_FALSE(nome.contains('/'));
        EXPECT_TRUE(nome.startsWith("Tit50")) << nome.toStdString();
        EXPECT_TRUE(Valor("SELECT BOLETO_IMPRESSO" + onde).toByteArray().startsWith("%PDF"));
        EXPECT_EQ(Texto("SELECT ORIGEM" + onde), "M");
        // The stored value must match the title's to the cent, so the two slips cannot have been
        // swapped.
        EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_BOLETO" + onde).toDouble(), titulo == 24101 ? 100.00 : 250.50);
        EXPECT_EQ(Texto("SELECT USUARIO_CRIACAO" + onde), Texto("SELECT USER FROM DUAL"));
        for (int i = 1; i <= 8; ++i) EXPECT_LE(Texto(QStringLiteral("SELECT LINHA_INSTRUCAO_%1").arg(i) + onde).size(), 70);
        const QString linha = Texto(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM VELDA_FIN.TITULO_RECEBER "
                                                   "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo));
        // Checked with ASSERT because the positions taken out of the line below only make sense
        // when it has its 47 digits.
        ASSERT_EQ(linha.size(), 47);
        EXPECT_TRUE(ValidaLinhaDigitavel(linha)) << linha.toStdString();
        // The bar code rebuilt from the line.
        const QString codigo = linha.left(4) + linha.mid(32, 15) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
        EXPECT_TRUE(ValidaDVCodigoBarras(codigo)) << codigo.toStdString();
        // In the bar code, positions 0 to 3 are bank and currency, 4 the check digit, 5 to 8 the
        // due date factor and 9 to 18 the value in cents. So 250,50 reads as 0000025050.
        EXPECT_EQ(codigo.mid(9, 10), titulo == 24101 ? "0000010000" : "0000025050");
    }
    // Printed once, both slips in one merged file.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(QFileInfo(impressos[0]).fileName(), "Merge.pdf");
    EXPECT_EQ(PaginasPdf(impressos[0]), 2);
    EXPECT_TRUE(abertos.isEmpty());
}

// Sets the observation on the bank's row and follows it into the stored slip, where it must appear
// twice: cut into instruction lines, and whole in the full message.
TEST_F(BoletoTeste, TheObservationTemplateFillsTheSlipAndItsStoredLines) {
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Conceder Abatimento de R$1.234,56 sobre o Valor. Sem protesto' "
        "WHERE CODIGO_BANCO = 1");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    auto f = Gerador();
    f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false);
    const QString onde = " FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 24101";
    EXPECT_EQ(Texto("SELECT LINHA_INSTRUCAO_1" + onde), "Conceder Abatimento de R$1.234,56 sobre o Valor.");
    EXPECT_EQ(Texto("SELECT LINHA_INSTRUCAO_2" + onde), "Sem protesto");
    EXPECT_EQ(Texto("SELECT LINHA_INSTRUCAO_3" + onde), "");
    // The full message keeps the text unsplit. In front of it stands a line of two blanks ended by
    // CR and LF, so the comparison covers the line break as well.
    EXPECT_EQ(Texto("SELECT MENSAGEM_COMPLETA" + onde),
              "  \r\nConceder Abatimento de R$1.234,56 sobre o Valor. Sem protesto");
}

// An "Integral" return of 1.234,56 instructed on title 24101 as an abatement: the run still makes its slip,
// and the observation carries the abatement.
TEST_F(BoletoTeste, AnIntegralReturnOfMoreThanAThousandStillGetsItsSlip) {
    // Raised to 2000 so that an abatement of 1.234,56 stays below the title's value; the fixture's
    // 100,00 could not carry it.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 2000 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
    // The tag stands straight after a point, so the run has to fill in the amount and then cope
    // with a text holding both a sentence point and the thousands point of 1.234,56.
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Devolucao.<valor abatimento>' WHERE CODIGO_BANCO = 1");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
        "CAMPO_MODIFICACAO) VALUES (24501, 'ABATIMENTO', 1, 'N', 'A')");
    // Grants the instruction to the session's user, whose name is taken from the database rather
    // than written here.
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) SELECT 24501, USER FROM DUAL");
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
        "VALUES (24101, 24150)");
    Data_Base().CommitAtOnce();
    // The shared helper works through the scripted dialogs and returns the abatement as text.
    // Comparing it first proves that the amount really passes one thousand before the slip is
    // made.
    EXPECT_EQ(InstruiDevolucaoIntegral(dialogs, 24101, 24150, 24501), QStringLiteral("1.234,56"));
    // Drops the boxes that the helper's step produced, so that the check for an empty list after
    // the run speaks of the run alone.
    dialogs.ClearCalls();
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    auto f = Gerador();
    EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("\n").toStdString();
    const QString onde = " FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 24101";
    EXPECT_EQ(Contagem("SELECT COUNT(*)" + onde), 1);
    EXPECT_TRUE(Texto("SELECT MENSAGEM_COMPLETA" + onde).contains("1.234,56")) << Texto("SELECT MENSAGEM_COMPLETA" + onde).toStdString();
}

// Each case changes the setup, runs title 24101 and reads the slip component afterwards: its named
// properties and its instruction lines. The rows cover banks that print under another bank's code,
// portfolios chosen by bank or by registration, and protest lines that depend on the calculation
// method.
TEST_F(BoletoTeste, TheSlipContentFollowsTheBankAndTheBillingMethod) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        // Passed as GerarBoleto's value option. With 2 the slip takes the date given in the call
        // as its due date and the updated value as its amount; the other cases use 0, and the date
        // they pass leads to no such check.
        int opcaoValor;
        std::map<QString, QString> propriedades;
        QStringList linhas;     // instruction lines expected among the slip's
        QStringList ausentes;   // lines that must not be there
        QString recusa = {};    // the run's refusal of a bank without a bar code layout here
    };
    const std::vector<Caso> casos{
        {"341 sem local de pagamento",
         [this] {
             Banco(341, 24141);
             // Just title 24101 is moved to the new bank; 24102 stays on bank 1. The key 24141 is
             // the account's, kept apart from the fixture's 24101 so that Restaura can delete it
             // by exclusion.
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 341 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         0, {{"LocalPagamento", QString::fromUtf8("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")}, {"Cedente.ContaBancaria.Banco.Codigo", "341"}}, {}, {}},
        {"107 imprime como 237",
         [this] {
             Banco(107, 24107);
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 107 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         0, {{"Cedente.ContaBancaria.Banco.Codigo", "237"}}, {}, {}},
        {"741 imprime como 237, carteira 19",
         [this] {
             Banco(741, 24174);
             // Bank 741 shares the printed code 237 with bank 107 above, but here the portfolio is
             // checked too: the slip must carry 19 and not the billing method's 17.
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 741 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         0, {{"Cedente.ContaBancaria.Banco.Codigo", "237"}, {"Carteira", "19"}}, {}, {}},
        {"453 sem carteira de impressao",
         [this] {
             Banco(453, 24145);
             // The run refuses this bank, yet the portfolio is expected to be set: the content is
             // filled in first and the bar code layout is looked up later. The property is
             // therefore read after the refusal.
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 453 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         0, {{"Carteira", "CS-46"}}, {}, {},
         QString::fromUtf8("Boleto do título 8301-1 não gerado: banco 453 sem leiaute de código de barras.")},
        {"399 registrada",
         [this] {
             Banco(399, 24139);
             // COBRANCA_REGISTRADA is left NULL here and the portfolio is CSB, so a missing value
             // counts as registered. The next case stores an explicit 0 and gets CNR.
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 399 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         0, {{"Carteira", "CSB"}}, {}, {}},
        {"399 sem registro",
         [this] {
             Banco(399, 24139);
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 399 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
             Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET COBRANCA_REGISTRADA = 0");
         },
         0, {{"Carteira", "CNR"}}, {}, {}},
        {"METODO_B 300,00",
         [this] {
             Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_B'");
             // 300,00 lies exactly on the limit and still gets the 20-day protest line; one cent
             // more, in the next case, gets the 5-day line. The pair fixes the comparison as "up
             // to and including 300".
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 300 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         0, {}, {"PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"}, {"PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"}},
        {"METODO_B 300,01",
         [this] {
             Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_B'");
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 300.01 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         0, {}, {"PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"}, {}},
        {"dias protesto com variaveis, METODO_E",
         [this] {
             Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_E'");
             // The portfolio's 5 days must win through the <dias protesto> tag of the account's
             // observation. The expected sentence names 5 days, and the fixed 3-day sentence must
             // be absent, so the slip does not show two protest terms.
             Sql("UPDATE VELDA_FIN.CARTEIRA SET DIAS_PROTESTO = 5");
             Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1, GERAR_OBS_PADRAO_VARIAVEIS = 1, "
                 "OBSERVACAO_BOLETO = '<dias protesto>' WHERE SEQUENCIAL_CONTA_CORRENTE = 24101");
         },
         0, {{"GeraObsevacaoPadraoVariaveis", "1"}}, {QString::fromUtf8("Sujeito a Protesto após 5 dias do Vencimento")},
         {"Sujeito a protesto apos 03 dias do vencimento"}},
        {"opcao de valor 2",
         [] {}, 2, {{"DataVencimento", "15/03/2026"}},
         {QString::fromUtf8("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO."),
          QString::fromUtf8("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.")},
         {}},
    };
    // The test's cases share one database, so each goes through the same cycle: prepare, select
    // title 24101, run, compare, put the rows back. SCOPED_TRACE names the case in a failure.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 24101.0);
        auto f = Gerador();
        if (c.recusa.isEmpty()) {
            // ASSERT_NO_THROW leaves the test on an unexpected exception; the property checks
            // below would otherwise compare a half-filled slip. Empty dialog texts show that no
            // warning was given either.
            ASSERT_NO_THROW(f->GerarBoleto("M", "V", c.opcaoValor, QDateTime(QDate(2026, 3, 15), QTime()), "", true, false, false));
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("\n").toStdString();
        } else {
            // Filled as the bank asks, then refused: no slip.
            EXPECT_THROW(f->GerarBoleto("M", "V", c.opcaoValor, QDateTime(QDate(2026, 3, 15), QTime()), "", true, false, false),
                         rtl::EAbort);
            EXPECT_EQ(dialogs.Texts(), QStringList{c.recusa});
            EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
        }
        // Read from the form after the run, in the refused case as well, so the form has to stay
        // alive until the comparisons are done.
        const QMap<QString, QString> p = f->gbBoleto.Propriedades();
        for (const auto& [nome, valor] : c.propriedades) EXPECT_EQ(p.value(nome), valor) << nome.toStdString();
        for (const QString& l : c.linhas) EXPECT_TRUE(f->gbBoleto.Instrucoes.contains(l)) << l.toStdString();
        for (const QString& l : c.ausentes) EXPECT_FALSE(f->gbBoleto.Instrucoes.contains(l)) << l.toStdString();
        // The date passed is 15/03/2026, before the title's own due date of 01/04/2026. The
        // expected amount comes from the database function for the same title and date, so the
        // test does not repeat its formula.
        if (c.opcaoValor == 2) {
            const double atualizado = Valor("SELECT VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(24101, DATE '2026-03-15') FROM DUAL").toDouble();
            EXPECT_DOUBLE_EQ(f->gbBoleto.ValorDocumento, atualizado);
        }
        // The form goes first and the rows after it, so that nothing of this run is still open
        // when Restaura rewrites and commits the tables.
        f.reset();
        Restaura();
    }
}

// Runs each refusal along both routes. The same text must arrive as an exception in one and as an
// error box followed by EAbort in the other, and neither may leave a stored slip.
TEST_F(BoletoTeste, TheRunRefusesWithTheSystemsTexts) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool somenteLinha;
        QString texto;  // empty: the run goes through
    };
    const std::vector<Caso> casos{
        {"nada selecionado", [] { LimpaClausulaIn(10); }, false, QString::fromUtf8("Não há boletos a serem impressos!")},
        {"sem banco",
         [this] {
             // The refusal quotes the outgoing note's number, 123. The note and its link to title
             // 24101 are inserted so that the message has a number to show; the bank is then
             // removed from both titles.
             Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) VALUES (24101, 123, 1)");
             Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                 "VALUES (24101, 24101)");
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL");
         },
         false, QString::fromUtf8("O título referente a nota 123 não esta relacionado a nenhum banco!")},
        {"nota nao autorizada", [this] { Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P'"); }, false,
         QString::fromUtf8("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!")},
        {"somente linha digitavel", [this] { Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P'"); }, true, QString()},
    };
    for (const Caso& c : casos) {
        // The route is the inner loop, and Restaura runs after each pass, so the dialog route
        // meets the same starting rows as the screen route.
        for (bool pelaTela : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (pelaTela ? " (tela)" : " (dialogo)"));
            c.prepara();
            Data_Base().CommitAtOnce();  // the installation's rows as the run finds them
            auto f = Gerador(pelaTela);
            if (c.texto.isEmpty()) {
                EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, c.somenteLinha));
                EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 2);
            } else if (pelaTela) {
                // Handlers are tried in the order they are written. EAbort stands before the
                // general one, so an abort without a text is reported as such and is not mistaken
                // for a refusal with the wrong wording.
                try {
                    f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, c.somenteLinha);
                    ADD_FAILURE() << "no refusal";
                } catch (const rtl::EAbort&) {
                    ADD_FAILURE() << "silent abort";
                } catch (const std::exception& e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), c.texto);
                }
                EXPECT_TRUE(dialogs.Texts().isEmpty());
            } else {
                EXPECT_THROW(f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, c.somenteLinha), rtl::EAbort);
                // Compares the whole list, so exactly one box with exactly this text is allowed; a
                // second message would fail the test just as a missing one would.
                EXPECT_EQ(dialogs.Texts(), QStringList{c.texto});
                ASSERT_FALSE(dialogs.Calls().empty());
                EXPECT_EQ(dialogs.Calls()[0].type, ui::mtError);
            }
            if (!c.texto.isEmpty()) {
                EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
            }
            f.reset();
            Restaura();
        }
    }
}

// A slip the bank's bar code cannot carry: the title's refusal names the title and the reason, nothing
// of the title is stored (no slip row, no typed line), and the titles list goes on with the next title,
// which gets its slip. In a run of several titles the refusal ends the run like any failure of the slip;
// the titles stored before it stay stored.
TEST_F(BoletoTeste, ASlipTheBarCodeCannotCarryIsRefusedAndTheNextTitleStillGetsItsSlip) {
    // The setup touches title 24101 or what it depends on, while 24102 must still be able to get a
    // slip. motivo is the reason alone; the title's number and the closing point are added in the
    // loop.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;  // makes title 24101 (8301-1) refused
        QString motivo;
    };
    const std::vector<Caso> casos{
        {"amount above 99.999.999,99",
         [this] { Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 100000000 WHERE SEQUENCIAL_TITULO_RECEBER = 24101"); },
         QString::fromUtf8("valor 100000000.00 fora do que o código de barras comporta (até 99.999.999,99)")},
        {"due date past the factor's last day",
         [this] {
             // The four-digit factor stood at 1000 on 22/02/2025 and grows by one a day, so 9999
             // falls 8999 days later, on 13/10/2049. This due date lies beyond that day. The
             // fixture's 01/04/2026 is 403 days on and gives 1403.
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2050-01-03' WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         QString::fromUtf8("vencimento 03/01/2050 fora do que o fator de vencimento expressa (03/07/2000 a 13/10/2049)")},
        {"nosso numero longer than the agreement of 7 leaves",
         [this] { Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 99999999999 WHERE CODIGO_BANCO = 1"); },
         QString::fromUtf8("o nosso número 100000000000 passa das 10 posições do banco 001")},
        {"bank without a layout",
         [this] {
             Banco(453, 24170);
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 453 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         QString::fromUtf8("banco 453 sem leiaute de código de barras")},
        {"Daycoval account without its operation",
         [this] {
             Banco(707, 24171);
             // Banco() sets no operation code on the account it inserts, and that gap is just what
             // this case needs.
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 707 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         QString::fromUtf8("falta o código da operação, exigido pelo banco 707")},
        {"account without the agreement the bank needs",
         [this] {
             // This account has no CODIGO_EMPRESA_BANCO, whereas the bank's usual one has 1234567.
             // As the title names account 24199 itself, that account is used and the agreement is
             // found missing.
             Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
                 "DIGITO, CODIGO_EMPRESA, CODIGO_CEDENTE, NOME) VALUES (24199, 1, 24101, '54321', '0', 1, '445566', 'OUTRA')");
             Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 24199 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
         },
         QString::fromUtf8("falta o convênio, exigido pelo banco 001")},
    };
    // Returns the QVariant and not a string, so that the test can tell a typed line that was not
    // stored (NULL) from one stored empty.
    auto linhaDe = [this](int titulo) {
        return Valor(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(titulo));
    };
    auto boletosDe = [this](int titulo) {
        return Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                            .arg(titulo));
    };
    // Adds what Restaura leaves alone: due dates, the titles' own account, both typed lines and
    // the bank's counter. These updates stand before Restaura because its closing commit makes
    // them permanent too. The caught file lists are emptied for the next run.
    auto volta = [this] {
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2026-04-01', SEQUENCIAL_CONTA_CORRENTE = NULL, "
            "LINHA_DIGITAVEL_BOLETO = NULL, LINHA_DIGITAVEL = NULL");
        Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 500 WHERE CODIGO_BANCO = 1");
        Restaura();
        impressos.clear();
        abertos.clear();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString mensagem = QString::fromUtf8("Boleto do título 8301-1 não gerado: ") + c.motivo + QStringLiteral(".");
        c.prepara();
        // From the titles list, one title at a time: the refusal reaches the list as the title's message.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 24101.0);
        Data_Base().CommitAtOnce();
        try {
            // The generator is a temporary, destroyed at the end of the statement or while the
            // exception unwinds. Each run in this test therefore starts from a new form with no
            // state of the one before.
            Gerador(true)->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false);
            ADD_FAILURE() << "not refused";
        } catch (const rtl::EAbort&) {
            ADD_FAILURE() << "silent abort instead of the message";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), mensagem);
        }
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("\n").toStdString();
        // The refusal must leave no slip row, no typed line and no file handed over. Together
        // these show that it comes before storing and printing, or that the title's work is
        // undone.
        EXPECT_EQ(boletosDe(24101), 0);
        EXPECT_TRUE(linhaDe(24101).isNull());
        EXPECT_TRUE(impressos.isEmpty() && abertos.isEmpty());
        // The next title of the list.
        Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 500 WHERE CODIGO_BANCO = 1");
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 24102.0);
        Data_Base().CommitAtOnce();
        EXPECT_TRUE(Gerador(true)->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
        EXPECT_EQ(boletosDe(24102), 1);
        EXPECT_EQ(linhaDe(24102).toString().size(), 47);
        // A run of both from invoicing or a manager: the error dialog, and the run ends there.
        volta();
        c.prepara();
        Data_Base().CommitAtOnce();
        // Both titles are in the selection again, with the refused one first. The run shows its
        // error box once and stops with EAbort, so no merged file is printed.
        EXPECT_THROW(Gerador()->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false), rtl::EAbort);
        EXPECT_EQ(dialogs.Texts(), QStringList{mensagem});
        ASSERT_FALSE(dialogs.Calls().empty());
        EXPECT_EQ(dialogs.Calls()[0].type, ui::mtError);
        EXPECT_EQ(boletosDe(24101), 0);
        EXPECT_TRUE(linhaDe(24101).isNull());
        EXPECT_TRUE(impressos.isEmpty() && abertos.isEmpty());
        volta();
    }
}

// Three runs over the same two titles. With EnviaBoletoApenasSeNaoExistir at 1 a title that has a
// stored slip is left out of the printout; without it the stored slips are part of the merged file
// again.
TEST_F(BoletoTeste, OnlyNewSlipsArePrintedWhenAskedAndStoredOnesAreNotRegenerated) {
    // The second title already has its slip.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24102.0);
    Gerador()->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false);
    // Forgets the printout of the preparing run, so that the size check below counts just the run
    // under test.
    impressos.clear();
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    InsereClausulaIn(10, 24102.0);
    {
        auto f = Gerador();
        f->EnviaBoletoApenasSeNaoExistir = 1;
        EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
        ASSERT_EQ(impressos.size(), 1);
        // One page, and the text names 8301-1: of the two selected titles just the one that lacked
        // a slip was printed.
        EXPECT_EQ(PaginasPdf(impressos[0]), 1);
        EXPECT_TRUE(TextoPdf(impressos[0]).contains("8301-1"));
    }
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 2);
    // Every title stored: nothing prints, nothing is drawn or stored again.
    impressos.clear();
    // The bank's counter is remembered because a redrawn slip would take a new number. Finding it
    // unchanged after the run shows that nothing was drawn, which the row count alone could not
    // prove.
    const QString numeros = Texto("SELECT NUMERO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1");
    {
        auto f = Gerador();
        f->EnviaBoletoApenasSeNaoExistir = 1;
        EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
    }
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 2);
    EXPECT_EQ(Texto("SELECT NUMERO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"), numeros);
    // A user who sees documents on screen gets the merged file opened although printing was asked.
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, MODO_EMISSAO_DOCUMENTO_EDOC) "
        "SELECT 24101, USER, 'V' FROM DUAL");
    conexao->commit();
    auto f = Gerador();
    f->Imprimir = 1;
    EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
    EXPECT_TRUE(impressos.isEmpty());
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "Merge.pdf");
    EXPECT_EQ(PaginasPdf(abertos[0]), 2);
}

TEST_F(BoletoTeste, AStoredSlipIsShownFromItsNewestRowAndItsNameStaysInTheRunFolder) {
    auto f = Gerador();
    // A title without a stored slip gives false and opens nothing, so callers can tell "nothing
    // there" from a slip that was shown.
    EXPECT_FALSE(f->ImprimeBoletoGerado(24101, true));
    EXPECT_TRUE(abertos.isEmpty());
    // The contents are single letters, not PDFs: the slip is handed on as stored, without being
    // read. The two rows differ in creation date, and the one of 02/03 must win over the one of
    // 01/03.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
        "BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (24101, 24101, 'antigo.pdf', 'A', DATE '2026-03-01')");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
        "BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (24102, 24101, 'novo.pdf', 'B', DATE '2026-03-02')");
    EXPECT_TRUE(f->ImprimeBoletoGerado(24101, true));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "novo.pdf");
    EXPECT_TRUE(impressos.isEmpty());
    // The second argument picks the destination: true opens the file on the desktop, false sends
    // it to the printer. The stored slip and its name are the same in both.
    EXPECT_TRUE(f->ImprimeBoletoGerado(24101, false));
    ASSERT_EQ(impressos.size(), 1);
    // A stored name with folders is written under its base name inside the form's own folder.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
        "BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (24103, 24102, '..\\..\\x.pdf', 'C', DATE '2026-03-02')");
    const QString caminho = f->carregarBoleto(24102);
    EXPECT_EQ(QFileInfo(caminho).fileName(), "x.pdf");
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QFileInfo(f->PastaArquivos()).absoluteFilePath());
    // Slips show a client's name, address and debt, so neither the group nor other users of the
    // machine may read the folder.
    EXPECT_EQ(QFileInfo(f->PastaArquivos()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // No file name: "Tit" + title + the digits of now.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
        "BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (24104, 24102, 'D', DATE '2026-03-03')");
    conexao->commit();
    EXPECT_EQ(QFileInfo(f->carregarBoleto(24102)).fileName(), "Tit2410202032026100000.pdf");
    // The folder outlives the form once a file of it went to the desktop or the printer (they
    // read it in their own time); a run that handed nothing over leaves nothing behind.
    const QString pasta = f->PastaArquivos();
    f.reset();
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath("novo.pdf")));
    auto g = Gerador();
    const QString outra = g->PastaArquivos();
    // Loading writes the file into the folder but does not hand it to the opener or the printer,
    // so the folder goes away together with the form.
    EXPECT_FALSE(g->carregarBoleto(24102).isEmpty());
    g.reset();
    EXPECT_FALSE(QFileInfo::exists(outra));
}

// The notification needs several rows to fit together: the process with its sender, the text
// template, the financial parameters that switch the e-mail on and name the template, and the
// client's addresses by type. The last part removes one link and expects the refusal.
TEST_F(BoletoTeste, TheSlipIsQueuedByEmailWithItsPdf) {
    Sql("INSERT INTO VELDA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
        "VALUES (1, 'FINANCEIRO', 'financeiro@corvana.com.br')");
    Sql("INSERT INTO VELDA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
        "VALUES (24101, 1, 'Boleto <EMPRESA_RAZAO_SOCIAL>', 'Segue o boleto <LISTA_ANEXO> de <CLIENTE_RAZAO_SOCIAL>')");
    Sql("UPDATE VELDA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 24101");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (24101, 'MERCADO BOM', 1)");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (24101, 24101, 'a@x.com.br', 'FI')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (24102, 24101, 'b@x.com.br', 'FI')");
    // Typed 'CP' and not 'FI', so this address must stay out of the recipients. The two of type
    // 'FI' are joined with a semicolon.
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (24103, 24101, 'c@x.com.br', 'CP')");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    auto f = Gerador();
    EXPECT_TRUE(f->GerarBoleto("M", "N", 0, QVariant(), "", false, true, false));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("\n").toStdString();
    ASSERT_EQ(Contagem("SELECT COUNT(*) FROM VELDA.NOTIFICACAO"), 1);
    EXPECT_EQ(Texto("SELECT TABELA FROM VELDA.NOTIFICACAO"), "VELDA_FIN.TITULO_RECEBER");
    EXPECT_EQ(Texto("SELECT DESTINATARIO FROM VELDA.NOTIFICACAO"), "a@x.com.br;b@x.com.br");
    EXPECT_EQ(Texto("SELECT ASSUNTO FROM VELDA.NOTIFICACAO"), "Boleto FRIGORIFICO CORVANA");
    const QString nome = Texto("SELECT NOME_ARQUIVO FROM VELDA_FIN.TITULO_RECEBER_BOLETO");
    // The tags are filled with the attachment's name and the client's company name. The name is
    // read from the stored slip, so the text and the stored row must agree on it.
    EXPECT_EQ(Texto("SELECT MENSAGEM FROM VELDA.NOTIFICACAO"), "Segue o boleto " + nome + " de MERCADO BOM");
    ASSERT_EQ(Contagem("SELECT COUNT(*) FROM VELDA.NOTIFICACAO_ANEXO"), 1);
    // Compared byte by byte: the mail carries the very PDF that was stored, not one drawn a second
    // time.
    EXPECT_EQ(Valor("SELECT ANEXO FROM VELDA.NOTIFICACAO_ANEXO").toByteArray(),
              Valor("SELECT BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO").toByteArray());
    // Nothing to send: nothing is read or written.
    EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(24101, false));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA.NOTIFICACAO"), 1);
    // Without mail data, from a title screen and no manager open.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 999 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
    conexao->commit();
    f->ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        f->GerarNotificacaoEnvioBoleto(24101, true);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."));
    }
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA.NOTIFICACAO"), 1);
}

// Accounts marked for the COM component take another route: each title is printed by the
// component, here into files of an output folder, and no slip is stored in the database. The
// folder setting is global, so it is put back as soon as each run is over.
TEST_F(BoletoTeste, ComAccountsPrintEveryTitleThroughTheComponentAndStoreNothing) {
    QTemporaryDir saida;
    textprint::DefinePastaSaida(saida.path());
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
    Sql("UPDATE VELDA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\CobreBemX'");
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_MORA = 'METODO_C'");
    {
        // In a block of its own, so that the form is gone before the output files are listed.
        auto f = Gerador();
        EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
    }
    const QStringList arquivos = QDir(saida.path()).entryList({"cobrebemx-*.txt"}, QDir::Files, QDir::Name);
    textprint::DefinePastaSaida(QString());
    // One text file per title: this route does not merge the slips. They are sorted by name, and
    // the first one is expected to be title 24101 with number 501.
    ASSERT_EQ(arquivos.size(), 2);
    QFile a(QDir(saida.path()).filePath(arquivos[0]));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(a.readAll());
    EXPECT_TRUE(texto.contains("CodigoAgencia=1234-5\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("LayoutBoleto=CarnetReciboTopo\r\n"));
    EXPECT_TRUE(texto.contains("PercentualJurosDiaAtraso=0.50\r\n"));
    EXPECT_TRUE(texto.contains("NossoNumero=501\r\n"));
    // The component's bar code: agreement of 7, factor 1403, 100,00 (the slip component's digits for the title).
    EXPECT_TRUE(texto.contains("\r\nCodigoBarras=00196140300000100000000001234567000000050117\r\n")) << texto.toStdString();
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
    // Bank 104 with its own receipt template: the nosso número loses its first character.
    Banco(104, 24110);
    // Repeated because Banco(104, ...) has just inserted a second account, which does not carry
    // the component's flag.
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
    Sql("UPDATE VELDA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = '<html>recibo</html>' WHERE CODIGO_BANCO = 104");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 104 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    QTemporaryDir saida104;
    textprint::DefinePastaSaida(saida104.path());
    Gerador()->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false);
    textprint::DefinePastaSaida(QString());
    const QStringList de104 = QDir(saida104.path()).entryList({"cobrebemx-*.txt"}, QDir::Files, QDir::Name);
    ASSERT_EQ(de104.size(), 1);
    QFile b(QDir(saida104.path()).filePath(de104[0]));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QString texto104 = QString::fromUtf8(b.readAll());
    EXPECT_TRUE(texto104.contains("LayoutBoleto=PadraoReciboPersonalizado\r\n")) << texto104.toStdString();
    // The number 501 without its first character is "01". The account's own receipt template is
    // also what changes the layout name checked above.
    EXPECT_TRUE(texto104.contains("NossoNumero=01\r\n")) << texto104.toStdString();
    // Without the images folder.
    Sql("UPDATE VELDA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL");
    // Without the images folder the run refuses before printing. The list of texts holds this one
    // message, so the earlier runs of this test showed no box.
    EXPECT_THROW(Gerador()->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ")});
    try {
        Gerador(true)->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        // The same refusal as in the dialog, but raised to the screen without the blank that ends
        // the dialog's text. Both wordings are compared exactly.
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("É necessário informar o caminho das imagens nos Parâmetros Financeiro!"));
    }
}

TEST_F(BoletoTeste, ComAccountsRefuseABlankOrZeroNossoNumeroBeforePrinting) {
    // Bank 104 drops the first character of the drawn number: "1" leaves nothing, "1000" leaves zeros.
    struct Caso {
        int ultimoNumero;
        const char* mensagem;
    };
    const Caso casos[] = {{0, "Nosso Número em branco ou Inválido ()"}, {999, "Nosso Número em branco ou Inválido (000)"}};
    Banco(104, 24110);
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
    Sql("UPDATE VELDA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\CobreBemX'");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 104 WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
    for (const Caso& c : casos) {
        for (const bool pelaTela : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.ultimoNumero).arg(pelaTela).toStdString());
            // Set again before each route, since a run may move the counter. From 0 the next
            // number is "1", which leaves an empty text; from 999 it is "1000", which leaves
            // "000".
            Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = %1 WHERE CODIGO_BANCO = 104").arg(c.ultimoNumero));
            LimpaClausulaIn(10);
            InsereClausulaIn(10, 24101.0);
            dialogs.ClearCalls();
            // A new folder in each pass, so finding it empty speaks of this run alone.
            QTemporaryDir saida;
            textprint::DefinePastaSaida(saida.path());
            if (pelaTela) {
                // From the title screens the text is raised to the screen, no dialog of its own.
                try {
                    Gerador(true)->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false);
                    ADD_FAILURE() << "no refusal";
                } catch (const rtl::EAbort&) {
                    ADD_FAILURE() << "silent abort instead of the text";
                } catch (const std::exception& e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
                }
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("\n").toStdString();
            } else {
                EXPECT_THROW(Gerador()->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false), rtl::EAbort);
                EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
            }
            textprint::DefinePastaSaida(QString());
            // Nothing reached the component's printer and nothing was stored.
            EXPECT_TRUE(QDir(saida.path()).entryList({"cobrebemx-*.txt"}, QDir::Files).isEmpty());
            EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
        }
    }
}

// With a credit bureau item set on the form, the same slip run keeps its PDF, name, typed line,
// instructions and place of payment on the item's row. The title is left as it was, so its own
// slip can still be issued separately.
TEST_F(BoletoTeste, ACreditBureauSlipIsKeptOnItsItemAndNotOnTheTitle) {
    Sql("INSERT INTO VELDA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (24190, 24101)");
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Protestar apos 5 dias. Nao receber apos 30 dias' "
        "WHERE CODIGO_BANCO = 1");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    {
        auto f = Gerador(true);
        // Set before GerarBoleto, because this key decides where the slip is stored. Imprimir = 0
        // then keeps the file from the printer although the call passes "I".
        f->ID_SERASA_PEFIN_ITEM = 24190;
        f->Imprimir = 0;
        EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", true, false, false));
    }
    const QString item = " FROM VELDA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 24190";
    EXPECT_TRUE(Valor("SELECT BOLETO_IMPRESSO" + item).toByteArray().startsWith("%PDF"));
    const QString nome = Texto("SELECT NOME_ARQUIVO" + item);
    EXPECT_TRUE(nome.endsWith(".pdf")) << nome.toStdString();
    EXPECT_FALSE(nome.contains('/'));
    const QString linha = Texto("SELECT LINHA_DIGITAVEL" + item);
    ASSERT_EQ(linha.size(), 47) << linha.toStdString();
    EXPECT_TRUE(ValidaLinhaDigitavel(linha)) << linha.toStdString();
    // The observation is split as for an ordinary slip: the first sentence keeps its point, and
    // the second, which has none, is kept as it is.
    EXPECT_EQ(Texto("SELECT LINHA_INSTRUCAO_1" + item), "Protestar apos 5 dias.");
    EXPECT_EQ(Texto("SELECT LINHA_INSTRUCAO_2" + item), "Nao receber apos 30 dias");
    const QString local = Texto("SELECT LOCAL_PAGAMENTO" + item);
    EXPECT_FALSE(local.isEmpty());
    // The place of payment is cut to the same 70 characters as the instruction lines.
    EXPECT_LE(local.size(), 70);
    // The title keeps neither a stored slip nor the item's typed line.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_TRUE(Valor("SELECT LINHA_DIGITAVEL_BOLETO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 24101")
                    .isNull());
    EXPECT_TRUE(impressos.isEmpty());
}

// Takes one slip configuration through its life: under homologation the run stores a key of the
// settings and warns; once homologated, a changed setting blocks the slip and is recorded; a key
// with another number of parts is reported on its own. At the end the report shows the latest
// check.
TEST_F(BoletoTeste, TheChangeControlStoresTheKeyUnderHomologationAndReportsChangesLater) {
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
        "HOMOLOGADO) VALUES (24101, 24101, 24101, NULL)");
    // While the warning waits for the user the key and its history row are already stored: the session
    // holds nothing the installation's other sessions would wait for.
    QStringList aoAvisar;
    // COUNT over the key column skips NULLs. The homologation row exists from the start without a
    // key, so the count turns to 1 only when the key has been stored; COUNT(*) would already be 1.
    const auto olhaInstalacao = [&](const ui::DialogCall&) {
        aoAvisar << QStringLiteral("%1 %2/%3")
                        .arg(conexao->inTransaction() ? "transacao" : "livre")
                        .arg(Contagem("SELECT COUNT(CHAVE_BOLETO) FROM VELDA_FIN.HOMOLOGACAO_BOLETO"))
                        .arg(Contagem("SELECT COUNT(*) FROM VELDA_FIN.HISTORICO_HOMOLOGACAO"));
    };
    {
        // Declared before the form, so it is destroyed after it and catches each box the run
        // shows. It leaves with the block, and later boxes go straight to the script.
        AoMostrarMensagem olhar(dialogs, olhaInstalacao);
        auto f = Gerador(true);
        EXPECT_TRUE(f->GerarBoleto("M", "I", 0, QVariant(), "", true, false, false));
        EXPECT_FALSE(f->VDivergenciaHomologacao);
    }
    // One box was shown, and at that moment the connection was outside a transaction with one key
    // and one history row stored. A box left open at lunch time therefore holds no locks.
    EXPECT_EQ(aoAvisar, QStringList{"livre 1/1"});
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, QString::fromUtf8("ATENÇÃO! Conta Corrente em Homologação!"));
    EXPECT_EQ(dialogs.Calls()[0].caption, QString::fromUtf8(".:: Advertência ::."));
    EXPECT_EQ(Texto("SELECT HOMOLOGADO FROM VELDA_FIN.HOMOLOGACAO_BOLETO"), "0");
    // The key is stored scrambled. Reading it back with "D" works because the test has put its own
    // scrambling key into the environment for both directions.
    const QString chave = Embaralha("D", Texto("SELECT CHAVE_BOLETO FROM VELDA_FIN.HOMOLOGACAO_BOLETO"));
    // 58 parts, counted between the bars. The part at index 43 is the agency's post, "01", which
    // the next step changes to "02" in the agency table.
    EXPECT_EQ(chave.split('|').size(), 58);
    EXPECT_EQ(chave.split('|')[43], "01");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.HISTORICO_HOMOLOGACAO WHERE TIPO = 'B' AND SEQUENCIAL_TITULO_RECEBER = 24101"), 1);
    // Homologated, then the agency post changes: one divergence, no slip.
    Sql("UPDATE VELDA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1");
    Sql("UPDATE VELDA_FIN.AGENCIA SET POSTO_AGENCIA = '02'");
    dialogs.ClearCalls();
    // Taken before the blocked runs. Comparing with this count afterwards, rather than with a
    // fixed number, shows that a divergence adds no slip.
    const int antes = Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO");
    {
        auto f = Gerador(true);
        try {
            f->GerarBoleto("M", "I", 0, QVariant(), "", true, false, false);
            ADD_FAILURE();
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QString::fromUtf8("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!"));
        }
        // The flag must be set although the run ended in an exception, because the calling screen
        // reads it to learn why there is no slip.
        EXPECT_TRUE(f->VDivergenciaHomologacao);
    }
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), antes);
    ASSERT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), 1);
    EXPECT_EQ(Texto("SELECT CAMPO_ALTERADO FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), QString::fromUtf8("Posto Agência"));
    EXPECT_EQ(Texto("SELECT VALOR_ANTIGO || '>' || VALOR_NOVO FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), "01>02");
    // An empty stored key: the count changed.
    Sql("UPDATE VELDA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = NULL");
    QStringList aoRecusar;
    {
        // The count divergence is stored before its box waits for the user.
        AoMostrarMensagem olhar(dialogs, [&](const ui::DialogCall&) {
            aoRecusar << QStringLiteral("%1 %2")
                             .arg(conexao->inTransaction() ? "transacao" : "livre")
                             .arg(Contagem("SELECT COUNT(*) FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
        });
        auto f = Gerador(true);
        EXPECT_THROW(f->GerarBoleto("M", "I", 0, QVariant(), "", true, false, false), rtl::Exception);
    }
    // Still one row, although the earlier divergence had been stored too: the new check's rows
    // take the place of the old ones. They are committed, too, before the box waits.
    EXPECT_EQ(aoRecusar, QStringList{"livre 1"});
    EXPECT_EQ(Texto("SELECT CAMPO_ALTERADO || ' ' || VALOR_ANTIGO || '/' || VALOR_NOVO FROM VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"),
              QString::fromUtf8("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE -1/57"));
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QString::fromUtf8("Houve Alteração na quantidade de registro que compõem a chave de homologação!"));
    EXPECT_EQ(dialogs.LastMessage()->caption, QString::fromUtf8(".:: Erro ::."));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), antes);
    // The divergence report previews the latest check's rows.
    QStringList textos;
    // Registered before the report runs, because the preview opens inside that call. The callback
    // takes the report from the viewer, generates its pages and collects their texts, and then
    // closes the preview as if the user had.
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
        report::Report* r = static_cast<TF_Preview&>(p).Viewer()->GetReport();
        const report::Document d = r->Generate();
        for (int i = 0; i < d.PageCount(); ++i) textos << d.PageTexts(i);
        return int(ui::mrOk);
    });
    TF_Rel_DivergenciaHomologacao relatorio;
    relatorio.Pr_ImprimeDivergenciaHomologacao();
    const QString texto = textos.join('\n');
    for (const char* t : {"Divergências Homologação Boleto", "(01)FRIGORIFICO CORVANA", "1 - BANCO 1", "1234 - CENTRO",
                          "12345-6 - FRIGORIFICO CORVANA", "24101 - COBRANCA SIMPLES", "Campo Alterado",
                          "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE", "-1", "57"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The report closes its query when the preview ends, so the form keeps no cursor open on the
    // divergence rows.
    EXPECT_FALSE(relatorio.Q_DivergenciaHomologacaoBoleto.Active());
}

// The demo installation: the Itaú titles get their slips from the account's template.
TEST(BoletoDemo, TheDemoTitlesGetTheirSlipsFromTheAccountsTemplate) {
    ui::testing::ScriptedDialogs dialogs;
    ui::DialogService* anterior = ui::SetDialogService(&dialogs);
    auto conexao = hostdb::Connection::openMemory(true);
    DataModule_Library = new TDataModule_Library();
    Data_Base().SetHandle(conexao);
    QStringList impressos;
    auto impressor = ImpressorArquivo;
    ImpressorArquivo = [&](const QString& c) { impressos << c; };
    {
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 24101.0);
        InsereClausulaIn(10, 24102.0);
        TF_eDocImpressaoBoleto f(nullptr);
        EXPECT_TRUE(f.GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
        EXPECT_EQ(conexao->selectValue("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN "
                                       "(24101, 24102)").toInt(), 2);
        // The first instruction line must start with the note's reference, which comes from the
        // account's template and not from a default text.
        EXPECT_TRUE(conexao->selectValue("SELECT LINHA_INSTRUCAO_1 FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE "
                                         "SEQUENCIAL_TITULO_RECEBER = 24101").toString().startsWith("NF "));
        EXPECT_EQ(impressos.size(), 1);
        LimpaClausulaIn(10);
        conexao->commit();
    }
    ImpressorArquivo = impressor;
    delete DataModule_Library;
    DataModule_Library = nullptr;
    ui::SetDialogService(anterior);
}

// The slip the run stores, read as a bank's reader and a clerk would: its interleaved 2 of 5 bars decoded
// from the page at 150 dpi are the bar code the title's stored typed line spells, and that typed line is
// printed in the form's header in its five groups.
TEST_F(BoletoTeste, TheStoredSlipsBarsAndTypedLineAreTheTitles) {
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    EXPECT_TRUE(Gerador()->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false));
    const QString linha = Texto("SELECT LINHA_DIGITAVEL_BOLETO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 24101");
    ASSERT_EQ(linha.size(), 47);
    EXPECT_TRUE(ValidaLinhaDigitavel(linha)) << linha.toStdString();
    // The same rearrangement as in the first run test: 47 typed digits without the three field
    // check digits give the 44 of the bar code. The stored typed line is the yardstick for the
    // bars.
    const QString codigo = linha.left(4) + linha.mid(32, 15) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
    // Bank 001, currency 9, due 01/04/2026 (factor 1403), R$ 100,00.
    EXPECT_EQ(codigo.left(4), QStringLiteral("0019"));
    // Starts at 5 to pass over the check digit at 4: factor 1403 followed by 0000010000, the value
    // in cents.
    EXPECT_EQ(codigo.mid(5, 14), QStringLiteral("14030000010000"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boleto.pdf"));
    {
        // In a block so that the file is closed, and its content written out, before the page is
        // read by another program.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Valor("SELECT BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 24101")
                    .toByteArray());
    }
    const QStringList lidos = leitura::CodigosDaPagina(pdf, 1, pasta.filePath(QStringLiteral("boleto.png")));
    // The list must hold this one code and no other, so a second set of bars on the page would
    // fail as well.
    EXPECT_EQ(lidos, QStringList{codigo});
    // value(0) gives an empty string when no bars were read, where indexing would go out of range;
    // the check above does not stop the test.
    EXPECT_TRUE(ValidaDVCodigoBarras(lidos.value(0)));
    const QString texto = TextoPdf(pdf);
    // Builds the printed form, 5.5 5.6 5.6 1 14 digits, from the 47 stored ones. For the last two
    // groups that means the overall check digit alone, then the factor with the value.
    const QString impressa = linha.left(5) + '.' + linha.mid(5, 5) + ' ' + linha.mid(10, 5) + '.' + linha.mid(15, 6) + ' ' +
                             linha.mid(21, 5) + '.' + linha.mid(26, 6) + ' ' + linha.mid(32, 1) + ' ' + linha.mid(33);
    EXPECT_TRUE(texto.contains(impressa)) << impressa.toStdString() << "\n" << texto.toStdString();
    // The bank field on the receipt and on the form (a CNPJ ending in 0001-9x is no bank field).
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("(?<![\\d./])001-9(?!\\d)"))), 2) << texto.toStdString();
}

// A COM account's slip, printed by the component from what the run set on it, is the same slip: its bars
// carry the title's bank, due date and value, and the typed line printed above them spells them.
TEST_F(BoletoTeste, TheComComponentsPrintedSlipIsTheBanksSlip) {
    QTemporaryDir saida;
    textprint::DefinePastaSaida(saida.path());
    // Licenca() returns a reference to shared state, so what is set here holds for all accounts
    // until it is emptied after the run. The entries match the bank, the portfolio and the payee
    // of the fixture's account.
    cobranca::ContaCorrente::Licenca() = {QStringLiteral("001"), QStringLiteral("17"), QStringLiteral("FRIGORIFICO CORVANA")};
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
    Sql("UPDATE VELDA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\CobreBemX'");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 24101.0);
    Gerador()->GerarBoleto("M", "I", 0, QVariant(), "", false, false, false);
    cobranca::ContaCorrente::Licenca() = {};
    textprint::DefinePastaSaida(QString());
    const QStringList pdfs = QDir(saida.path()).entryList({"cobrebemx-*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = QDir(saida.path()).filePath(pdfs[0]);
    const QStringList lidos = leitura::CodigosDaPagina(pdf, 1, QDir(saida.path()).filePath(QStringLiteral("com.png")));
    // ASSERT, because the checks below index the first code. Exactly one is expected for the one
    // title in the selection.
    ASSERT_EQ(lidos.size(), 1);
    EXPECT_TRUE(ValidaDVCodigoBarras(lidos[0])) << lidos[0].toStdString();
    // Bank 001, currency 9, due 01/04/2026 (factor 1403), R$ 100,00.
    EXPECT_EQ(lidos[0].left(4), QStringLiteral("0019"));
    EXPECT_EQ(lidos[0].mid(5, 14), QStringLiteral("14030000010000"));
    const QString texto = TextoPdf(pdf);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}")).match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    const QString linha = m.captured().remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    EXPECT_TRUE(ValidaLinhaDigitavel(linha)) << linha.toStdString();
    // The line is taken from the printed text and the code from the bars, so agreement here means
    // that a client typing the line and a reader scanning the bars pay the same slip.
    EXPECT_EQ(linha.left(4) + linha.mid(32, 15) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10), lidos[0]);
    for (const char* t : {"001-9", "FRIGORIFICO CORVANA", "MERCADO BOM", "8301-1", "100,00", "01/04/2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

namespace {

// The slip run of the receivables list ("Boletos" on title 8301-1, marked, its slip dialog printed with
// its base date and justification), with the database failing under the run at each statement and each
// commit, and with the file full. The title's nosso número is committed when drawn and its slip is
// stored and committed on its own, so a failure leaves nothing of the title, or its number drawn, or
// its slip whole; the list records the error as the title's inconsistency, which is how it shows it.
// The clerk's next run makes the slip the title still lacks (or prints the stored one), as a run that
// never failed when nothing had stayed. One title: after a title's failure the run goes on with the
// next, whose slip then takes the number the failed one did not keep, an end no single run reaches.
class BoletoListaFalhasCaso : public BoletoTeste {
  protected:
    // Adds what the list screen needs on top of the slip fixture: a user with access to the
    // company and to titles, the homologation row that the change control looks for, and the
    // account set on the titles themselves. It is committed before the form opens.
    void SetUp() override {
        BoletoTeste::SetUp();
        for (const char* sql : {
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, "
                 "ALTERAR_TITULO) VALUES (1, 'DEMO', 'DEMO', 1, '1')",
                 "INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (24101, 24101)",
                 "UPDATE VELDA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 24101",
             })
            Sql(QString::fromLatin1(sql));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        lista = new TF_Titulo_Receber_Novo(nullptr);
        // The list is also published in its global pointer before it is shown, as the screens it
        // opens reach it through that.
        F_Titulo_Receber_Novo = lista;
        lista->ShowForm();
    }
    // The form is deleted while the session still stands; the base TearDown closes the connection
    // its queries use.
    void TearDown() override {
        delete lista;
        BoletoTeste::TearDown();
    }
    // The list on company 1's open titles, 8301-1 marked, and "Boletos".
    void Roda(const std::function<void()>& arm, const std::function<void()>& disarm) {
        // Closed and opened again at each call, because the failure table calls this many times
        // and the list must show the rows as they were put back, not those of the run before.
        data::Query& q = lista->Q_Titulo_Receber;
        q.Close();
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
        q.Open();
        // Moves to title 24101 before marking it, since MarcaTitulo acts on the current row. A
        // failed ASSERT leaves just this function, without having pressed the button.
        ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 24101));
        lista->MarcaTitulo(true);
        // Not shown once the title's slip is stored: the run then prints the stored one.
        dialogs.OnEveryModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
            ui::testing::UserFocus(*d.mmJustificativa);
            ui::testing::UserType(*d.mmJustificativa, QStringLiteral("PRIMEIRA EMISSAO DO BOLETO"));
            ui::testing::UserClick(*d.B_Imprime);
            return int(ui::mrOk);
        });
        dialogs.Answer(ui::mrYes);  // "Confirma a geração do boleto do Título selecionado?"
        // Failures are switched on just around the click, so opening the list and marking the
        // title always work, and the reading of the results afterwards does too.
        arm();
        ui::testing::UserClick(*lista->b_Boleto);
        disarm();
        // A run that fails before its question leaves the prepared "yes" behind. It is thrown away
        // so that it cannot answer some other box of the next run.
        dialogs.DiscardAnswers();
    }
    // What the list shows of the run's errors: the titles' inconsistencies.
    QStringList Inconsistencias() {
        // Read straight from the table after the failures have been switched off, so that the
        // messages can be collected whatever the run met.
        QStringList r;
        auto q = conexao->prepare(QStringLiteral("SELECT MENSAGEM FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA"));
        q->execute();
        while (q->next()) r << q->value(0).toString();
        return r;
    }
    TF_Titulo_Receber_Novo* lista = nullptr;
};

// Describes the run to the shared failure table: which rows to compare, which differences to
// ignore, how to start and perform the run, and what the user was shown. The table then lets the
// database fail at one point after another and judges what was kept.
TEST_F(BoletoListaFalhasCaso, TheRunKeepsWhatEachTitleCommittedAtEveryFailure) {
    data::testing::SaveUnderFailure s;
    s.name = "the receivables list's slip run of a title";
    s.connection = conexao.get();
    // Starts from all tables, so a stray row is noticed wherever a broken run leaves it.
    // Exceptions are then named one by one.
    s.tables = data::testing::AllTables(*conexao);
    // The list's record of each title's errors is where the run shows them, not a row of the run.
    s.tables.removeAll(QStringLiteral("VELDA_FIN.TITULO_RECEB_INCONSISTENCIA"));
    // Keys from sequences (a failed run uses its numbers up); the configuration key, scrambled afresh each
    // time; the slip file's name, which carries the time it was written, and the PDF itself.
    s.ignored = {"ID_HISTORICO_HOMOLOGACAO", "VELDA_FIN.HOMOLOGACAO_BOLETO.CHAVE_BOLETO", "ID_TITULO_RECEBER_BOLETO",
                 "VELDA_FIN.TITULO_RECEBER_BOLETO.NOME_ARQUIVO", "VELDA_FIN.TITULO_RECEBER_BOLETO.BOLETO_IMPRESSO"};
    // The nosso-número range check "never raises", and the run's print looks up the user's print mode and
    // "returns False without a message" on any failure.
    s.silentReads = QStringLiteral("the nosso-número range check, the print of the run's slips");
    s.sample = 3;
    // Where the whole table found the change control's key, written before the slip, committed by the
    // list's error record after the slip failed.
    s.statementsAlso = {28, 29};
    // Clears what is held outside the database, which putting rows back does not reach: recorded
    // boxes, unused answers and printed paths.
    s.prepare = [this] {
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        impressos.clear();
    };
    // The returned texts are the evidence that the user was told of the failure. The run shows
    // errors in two places, as boxes and as the title's inconsistencies, so both are joined.
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        Roda(arm, disarm);
        return dialogs.Texts() + Inconsistencias();
    };
    const int casos = data::testing::RunFailureTable(s);
    // The last run stored the title's slip once, under the bank's next number.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 24101"), 1);
    // Still 501 after all the runs before it: each one started from the counter at 500, and the
    // last did not skip or use up a number.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 24101"), "501");
    // A lower bound, so that the test cannot pass because the table found almost nothing to break.
    // The exact count moves with the number of statements in the run and is recorded as a property
    // instead.
    EXPECT_GE(casos, 5);
    RecordProperty("failure_cases", casos);
}

}  // namespace
