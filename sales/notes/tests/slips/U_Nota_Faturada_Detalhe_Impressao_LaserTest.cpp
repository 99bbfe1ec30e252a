// Laser slips of a typed note: the refusals before anything is numbered, the nosso número of each title,
// what the slip component is given (bank code, place of payment, wallet, protest lines, observation
// placeholders, nothing carried over from the previous slip) and the CobreBemX document.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "finance/receivables/tests/DevolucaoIntegralTeste.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/CxEditors.h"
#include "sales/notes/tests/slips/BoletoTeste.h"
#include "platform/rtl/Relogio.h"

namespace {

// Re-exports Sql as public because the case lambdas of the refusals test reach it through a plain
// BoletoLaser reference, where a protected member would not compile.
class BoletoLaser : public BoletoTeste {
  public:
    using BoletoTeste::Sql;

  protected:
    // Stores one note with two titles of bank 341 and what a slip of theirs is built from. The
    // base class must run first, since client 1001, updated below, is not inserted here.
    void SetUp() override {
        BoletoTeste::SetUp();
        // The images folder is stored without its closing backslash; the CobreBemX document is
        // expected to show it as C:\img\, so the code under test has to add it.
        Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_BOLETO_LASER, CAMINHO_IMAGENS_COBREBEMX) "
            "VALUES (1, 1, 'C:\\img')");
        // This company's name becomes the expected Cedente.Nome when the billing method is
        // METODO_E and the account has no name of its own.
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (3, 'TRADING TESTE', '77.666.555/0001-44')");
        Sql("INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, DIGITO) VALUES (1, 341, '1550', '3')");
        Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "DIGITO, NOME, CODIGO_EMPRESA, NOSSO_NUMERO_FIM) VALUES (10, 341, 1, '40123', '9', 'COBRANCA TESTE', 1, 99999)");
        // The four banks share account 10 and start with NUMERO_BOLETO at 500, the last number
        // used, so the first slip printed gets 501. Sharing the account lets a case move the
        // titles to another bank by changing CODIGO_BANCO alone.
        for (int banco : {107, 341, 399, 453})
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, NUMERO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
                               "CODIGO_EMPRESA_BANCO) VALUES (%1, 'BANCO %1', 500, 10, '1234567')")
                    .arg(banco));
        // MULTA is 2: METODO_H reads it as 2 % of the title, giving R$3,00 on 150,00, and the
        // CobreBemX document carries it as valorMultaAtraso=2.00.
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, MULTA) "
            "VALUES (1, 'COBRANCA', 'CO', 341, 2)");
        Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 10)");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (1, 1, 'CAMPO GRANDE', 'MS')");
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000-000', 1)");
        // The CEP leads through the CEP table to city 1, the CAMPO GRANDE / MS expected for the
        // payer in the CobreBemX document. TIPO_PESSOA 'J' makes the CGC a company's number and
        // not a person's CPF.
        Sql("UPDATE VELDA_FIN.CLIENTE SET CEP = '79000-000', TIPO_PESSOA = 'J', CGC = '12.345.678/0001-95' "
            "WHERE CODIGO_CLIENTE = 1001");
        Nota(1, 101, "I");
        // The key less 500 gives the instalment, so 501 becomes 101-1 and 502 becomes 101-2. No
        // account is stored on the title, which leaves the bank's default account as its source.
        // The keys equal the first two nosso números by coincidence: those come from the bank's
        // counter, not from the key.
        for (int titulo : {501, 502}) {
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, NUMERO_TITULO, PARCELA, VALOR, "
                               "ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (%1, 1, 1, 1001, 7, "
                               "'101-%2', %2, 150, 1, 341, TO_DATE('02/03/2026', 'DD/MM/YYYY'), "
                               "TO_DATE('01/04/2026', 'DD/MM/YYYY'))")
                    .arg(titulo)
                    .arg(titulo - 500));
            // This row ties the title to note 1. Without it the title is not printed with the
            // note, which the CobreBemX fixture uses to drop title 502.
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1)")
                    .arg(titulo));
        }
        // Committed so that a later rollback, such as the one in the numbering test, undoes the
        // printing's uncommitted work and not these rows.
        conexao->commit();
    }
    // Prints the note's slips on plain paper; the slips the component printed.
    std::vector<QMap<QString, QString>> Imprime() {
        std::vector<QMap<QString, QString>> impressos;
        NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
            ui::testing::UserClick(*d.B_ImpressaoLaser);
            // Copied while the dialog is still open, because the list is read from a component
            // that belongs to it.
            impressos = d.gbBoleto.Impressos();
        });
        // The screen is freed and the pointer cleared so that a test can call this in a loop and
        // begin each round with no screen left over. The check covers a run that left none open.
        if (tela) tela->Free();
        tela = nullptr;
        return impressos;
    }
    // Gives the lowest and highest number as "501/502". MIN and MAX skip nulls, so "-/-" means
    // that no title has a number, while a single numbered title would show the same value on both
    // sides.
    QString NossosNumeros() {
        return Texto("SELECT NVL(MIN(NUMERO_TITULO_BANCO), '-') || '/' || NVL(MAX(NUMERO_TITULO_BANCO), '-') "
                     "FROM VELDA_FIN.TITULO_RECEBER");
    }
};

// Each round opens the dialog, spoils one precondition and clicks print, then checks three things:
// no slip came out, the expected message was shown, and no title was given a number.
TEST_F(BoletoLaser, RefusalsComeBeforeAnyNumberIsAssigned) {
    struct Caso {
        const char* nome;
        // Runs with the dialog already open and before the click, so it can change the screen's
        // fields as well as the database.
        std::function<void(BoletoLaser&, TF_Nota_Faturada_Detalhe_Impressao&)> prepara;
        const char* mensagem;
        ui::DialogKind tipo;
        // Left empty where the caption is not to be checked.
        const char* titulo;
    };
    // Bank 399 exists but both titles are on 341, so choosing it finds nothing to print. The case
    // without an account must stay last: it clears the default account of all the banks and the
    // loop does not put it back, so a case placed after it would meet that refusal too.
    const std::vector<Caso> casos{
        {"banco_zero", [](BoletoLaser&, TF_Nota_Faturada_Detalhe_Impressao& d) { d.CurrencyEdit1->SetValue(0); },
         "Não é possível imprimir os boletos para o banco 000!!!", ui::DialogKind::ShowMessage, ""},
        {"nenhuma_nota", [](BoletoLaser&, TF_Nota_Faturada_Detalhe_Impressao& d) { d.DBGrid1->SelectedRows.Clear(); },
         "Selecione alguma Nota para poder imprimir o boleto!!!", ui::DialogKind::MessageBox, ".:: Advertência ::."},
        {"outro_banco", [](BoletoLaser&, TF_Nota_Faturada_Detalhe_Impressao& d) { d.CurrencyEdit1->SetValue(399); },
         "Não há boletos a serem impressos para este banco!", ui::DialogKind::MessageDlg, ""},
        {"sem_conta",
         [](BoletoLaser& t, TF_Nota_Faturada_Detalhe_Impressao&) {
             // The titles carry no account either, so clearing the banks' default leaves none to
             // fall back on.
             t.Sql("UPDATE VELDA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL");
         },
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!", ui::DialogKind::MessageDlg, ""},
    };
    for (const Caso& c : casos) {
        // Forgets the previous round's dialogs, so a message found below belongs to this case.
        dialogs.ClearCalls();
        NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
            c.prepara(*this, d);
            ui::testing::UserClick(*d.B_ImpressaoLaser);
            EXPECT_TRUE(d.gbBoleto.Impressos().empty()) << c.nome;
        });
        const ui::DialogCall chamada = Chamada(c.mensagem);
        EXPECT_EQ(chamada.kind, c.tipo) << c.nome;
        if (*c.titulo) {
            EXPECT_EQ(chamada.caption, QString::fromUtf8(c.titulo)) << c.nome;
        }
        EXPECT_EQ(NossosNumeros(), "-/-") << c.nome;
        // NoDialogo is called directly here, not through Imprime, so the loop has to free the
        // screen itself before the next round.
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(BoletoLaser, EachTitleGetsTheBanksNextNumberAndOneSlip) {
    const auto impressos = Imprime();
    ASSERT_EQ(impressos.size(), 2u);
    // The bank's counter stands at 500, so the two titles take 501 and 502, in instalment order.
    EXPECT_EQ(impressos[0].value("NossoNumero"), "501");
    EXPECT_EQ(impressos[1].value("NossoNumero"), "502");
    EXPECT_EQ(NossosNumeros(), "501/502");
    EXPECT_EQ(impressos[0].value("NumeroDocumento"), "101-1");
    EXPECT_EQ(impressos[0].value("Cedente.Nome"), "COBRANCA TESTE");
    // The bank's company code 1234567 is padded with zeros to nine digits for this component; the
    // CobreBemX document takes the same code unpadded.
    EXPECT_EQ(impressos[0].value("Cedente.CodigoCedente"), "001234567");
    EXPECT_EQ(impressos[0].value("Cedente.ContaBancaria.CodigoAgencia"), "1550");
    EXPECT_EQ(impressos[0].value("Cedente.ContaBancaria.DigitoAgencia"), "3");
    EXPECT_EQ(impressos[0].value("Cedente.ContaBancaria.NumeroConta"), "40123");
    // The punctuation of 12.345.678/0001-95 is dropped and the 14 digits are padded with a zero to
    // 15.
    EXPECT_EQ(impressos[0].value("Sacado.NumeroCPFCGC"), "012345678000195");
    EXPECT_EQ(impressos[0].value("Sacado.TipoInscricao"), "tiPessoaJuridica");
    EXPECT_EQ(impressos[0].value("DataVencimento"), "01/04/2026");
    // Day of the year in three digits, then the last digit of the year: 1 April 2026 is day 31 +
    // 28 + 31 + 1 = 91, hence 091 and 6.
    EXPECT_EQ(impressos[0].value("DataJuliana"), "0916");
    EXPECT_EQ(impressos[0].value("ValorDocumento"), "150.00");
    // The numbers were committed with each slip.
    conexao->rollback();
    // Read again after the rollback: numbers still pending in the transaction would have gone back
    // to "-/-".
    EXPECT_EQ(NossosNumeros(), "501/502");
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
}

// Each case changes the fixture's rows, prints both slips and compares one property of one of
// them, then puts the rows back.
TEST_F(BoletoLaser, TheSlipFollowsTheBankTheWalletTheBillingMethodAndTheObservation) {
    struct Caso {
        const char* nome;
        // The loop splits at each semicolon, so no value inside a statement may contain one, and a
        // trailing one would send an empty statement.
        const char* preparo;  // SQL, ';'-separated
        // Counts from 0: title 501 prints as slip 0 and title 502 as slip 1. The guarantor cases
        // need both, as the first slip must have the name and the second must not.
        int slip;             // which printed slip
        const char* propriedade;
        // Compared with the whole property, not searched for in it, so the blank lines and the two
        // leading spaces of the instructions count.
        const char* valor;
    };
    // The METODO_B pair marks the limit: a title of exactly 300 is protested after 20 days and one
    // of 300.01 after 5. For bank 399 a null COBRANCA_REGISTRADA, as the fixture leaves it, counts
    // as registered and gives CSB, while 0 gives CNR. An observation on the account wins over the
    // bank's, and a placeholder used twice is replaced in both places. Bank 107 is handed to the
    // component under code 237.
    const Caso casos[] = {
        {"banco_107", "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 107", 0, "Cedente.ContaBancaria.Banco.Codigo", "237"},
        // 2 % of the 150,00 title a day.
        {"metodo_h_107",
         "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_H';UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 107",
         0, "Instrucoes",
         "Após o vencimento cobrar R$3,00 diários, referentes a mora.\r\n"
         "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."},
        {"banco_341_sem_local", "", 0, "LocalPagamento", "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"},
        {"banco_399_sem_local", "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 399", 0, "LocalPagamento", "CAMPO GRANDE"},
        {"local_do_banco", "UPDATE VELDA_FIN.BANCO SET LOCAL_PAGAMENTO = 'QUALQUER AGENCIA' WHERE CODIGO_BANCO = 341", 0,
         "LocalPagamento", "QUALQUER AGENCIA"},
        {"399_nao_registrada",
         "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 399;UPDATE VELDA_FIN.ESPECIE_COBRANCA SET COBRANCA_REGISTRADA = 0", 0,
         "Carteira", "CNR"},
        {"399_registrada", "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 399", 0, "Carteira", "CSB"},
        {"453", "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 453", 0, "Carteira", "CS-46"},
        {"carteira_impressa",
         "INSERT INTO VELDA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO) VALUES ('109', '109 ', 'DM');"
         "UPDATE VELDA_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '109'",
         0, "EspecieDocumento", "edDuplicataMercantil"},
        {"metodo_b_300",
         "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_B';UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 300", 0,
         "Instrucoes",
         "  \r\nPROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO\r\n  \r\nC.N.P.J./CEDENTE - 11.222.333/0001-81\r\n  \r\n  \r\n  \r\n"
         "(1001/7) (NF: 101)"},
        {"metodo_b_300_01",
         "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_B';UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 300.01", 0,
         "Instrucoes",
         "  \r\nPROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO\r\n  \r\nC.N.P.J./CEDENTE - 11.222.333/0001-81\r\n  \r\n  \r\n  \r\n"
         "(1001/7) (NF: 101)"},
        {"metodo_e_trading",
         "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_E';UPDATE VELDA_FIN.CONTA_CORRENTE SET NOME = NULL", 0,
         "Cedente.Nome", "TRADING TESTE"},
        {"observacao_duas_notas",
         "UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'NF <numero nota> - ref. <numero nota> cli <codigo cliente>'", 0,
         "Instrucoes", "  \r\nNF 101 - ref. 101 cli 1001"},
        {"observacao_da_conta",
         "UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'DO BANCO';UPDATE VELDA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'DA CONTA'",
         0, "Instrucoes", "  \r\nDA CONTA"},
        // The guarantor of the first slip is not carried to the second.
        {"avalista_so_no_primeiro",
         "UPDATE VELDA_FIN.CONTA_CORRENTE SET SACADOR_AVALISTA = 'AVALISTA SA';"
         "UPDATE VELDA_FIN.TITULO_RECEBER SET SEQ_CONTA_CORRESPONDENTE = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 501",
         1, "SacadoAvalista.Nome", ""},
        {"avalista_do_primeiro",
         "UPDATE VELDA_FIN.CONTA_CORRENTE SET SACADOR_AVALISTA = 'AVALISTA SA';"
         "UPDATE VELDA_FIN.TITULO_RECEBER SET SEQ_CONTA_CORRESPONDENTE = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 501",
         0, "SacadoAvalista.Nome", "AVALISTA SA"},
    };
    for (const Caso& c : casos) {
        const QString preparo = QString::fromUtf8(c.preparo);
        // Splitting an empty text still yields one empty piece, which would be run as SQL, hence
        // the check before the loop.
        if (!preparo.isEmpty())
            for (const QString& s : preparo.split(QLatin1Char(';'))) Sql(s);
        conexao->commit();
        const auto impressos = Imprime();
        // Guards the index below: slip 1 needs at least two printed. A failure here ends the whole
        // test, leaving the remaining cases unrun.
        ASSERT_GT(int(impressos.size()), c.slip) << c.nome;
        EXPECT_EQ(impressos[size_t(c.slip)].value(QLatin1String(c.propriedade)), QString::fromUtf8(c.valor)) << c.nome;
        // Each case starts again from the fixture's rows.
        Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = NULL");
        // Clearing NUMERO_TITULO_BANCO makes the titles unnumbered again, as they were for the
        // first case.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 341, VALOR = 150, NUMERO_TITULO_BANCO = NULL, "
            "SEQ_CONTA_CORRESPONDENTE = NULL");
        // The wallet 109 that one case inserts stays in its table; clearing CODIGO_CARTEIRA is
        // what detaches it from the titles.
        Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET COBRANCA_REGISTRADA = NULL, CODIGO_CARTEIRA = NULL");
        // NUMERO_BOLETO is not put back, so the bank's counter moves on from case to case. A new
        // case that checks the nosso número would have to set it first.
        Sql("UPDATE VELDA_FIN.BANCO SET LOCAL_PAGAMENTO = NULL, OBSERVACAO_BOLETO = NULL");
        // A case that sets a column not covered by these updates must add it here, or its value
        // reaches the cases after it. NOME is restored because the METODO_E case clears it.
        Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = NULL, SACADOR_AVALISTA = NULL, NOME = 'COBRANCA TESTE'");
        conexao->commit();
    }
}

// An "Integral" return of 1.234,56 instructed on title 501 as an abatement: the note's laser slips are still
// printed, the first with the abatement in its observation.
TEST_F(BoletoLaser, AnIntegralReturnOfMoreThanAThousandStillGetsItsSlip) {
    // No space separates the two placeholders: the abatement text brings its own leading space and
    // vanishes whole when the title has no abatement, which is why the second slip reads just "NF
    // 101".
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'NF <numero nota><valor abatimento>' WHERE CODIGO_BANCO = 341");
    // Raised from 150 so that the title is worth more than the 1.234,56 taken off it.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 2000 WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    // Links the title to order 201, the order passed to InstruiDevolucaoIntegral below.
    Sql("UPDATE VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = 201 WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, CAMPO_MODIFICACAO, "
        "TIPO_COMPLEMENTO) VALUES (1, 'ABATIMENTO', 1, 'A', 'N')");
    // Grants the abatement instruction to the database user running the test, whoever that is.
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) SELECT 1, USER FROM DUAL");
    conexao->commit();
    // An amount above a thousand is written with a point as well as a comma, so this case covers a
    // format that the smaller amounts of the other tests never show.
    EXPECT_EQ(InstruiDevolucaoIntegral(dialogs, 501, 201, 1), QStringLiteral("1.234,56"));
    Data_Base().CommitAtOnce();
    // Drops the dialogs of the return, so the check after printing sees the printing's own.
    dialogs.ClearCalls();
    const auto impressos = Imprime();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(impressos[0].value("NumeroDocumento"), "101-1");
    EXPECT_EQ(impressos[0].value("Instrucoes"),
              QStringLiteral("  \r\nNF 101 Conceder Abatimento de R$1.234,56 sobre o Valor do Título"));
    EXPECT_EQ(impressos[1].value("Instrucoes"), QStringLiteral("  \r\nNF 101"));
}

// ---- CobreBemX --------------------------------------------------------------------------------------------------

class BoletoCobreBemX : public BoletoLaser {
  protected:
    // Switches account 10 to CobreBemX on top of the laser fixture and sends the written documents
    // to this test's own folder.
    void SetUp() override {
        BoletoLaser::SetUp();
        Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
        // Leaves title 501 as the note's single title, so one printing writes one document.
        Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502");
        // The interest of 0.15 a day is expected as an amount by default and as a percentage under
        // METODO_C.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET MORA_DIARIA = 0.15 WHERE SEQUENCIAL_TITULO_RECEBER = 501");
        conexao->commit();
        textprint::DefinePastaSaida(pasta.path());
    }
    // The output folder and the registration flag outlive the fixture, so they are reset here,
    // where it happens even when a test stops at a failed ASSERT. The folder is replaced before
    // pasta deletes it.
    void TearDown() override {
        textprint::DefinePastaSaida(QString());
        cobranca::ContaCorrente::Registrado() = true;
        BoletoLaser::TearDown();
    }
    // Returns the documents in file name order. A file that cannot be opened is left out, so it
    // shows up as a wrong count.
    QStringList Documentos() {
        QStringList textos;
        for (const QString& f : QDir(pasta.path()).entryList({QStringLiteral("cobrebemx-*.txt")}, QDir::Files, QDir::Name)) {
            QFile a(QDir(pasta.path()).filePath(f));
            // Opened without the text flag, which keeps the \r\n line ends that the expected texts
            // spell out.
            if (a.open(QIODevice::ReadOnly)) textos << QString::fromUtf8(a.readAll());
        }
        return textos;
    }
    // Deleted with its contents when the fixture is destroyed. Each test has its own fixture, so
    // no document passes from one test to another.
    QTemporaryDir pasta;
};

TEST_F(BoletoCobreBemX, TheDocumentIsWrittenAsTheComponentPrintsIt) {
    Imprime();
    // The document and processing dates are the day of printing, not the title's issue date of
    // 02/03/2026.
    const QString hoje = rtl::HojeNaMaquina().toString(QStringLiteral("dd/MM/yyyy"));
    // The whole text is compared, so the order of the lines counts as much as their values. Branch
    // and account are joined to their digits as 1550-3 and 40123-9, and the CEP 79000-000 loses
    // its hyphen. The single arg call fills both places marked %1.
    const QString esperado = QStringLiteral(
                                 "CodigoAgencia=1550-3\r\n"
                                 "NumeroContaCorrente=40123-9\r\n"
                                 "CodigoCedente=1234567\r\n"
                                 "InicioNossoNumero=1\r\nFimNossoNumero=4\r\nProximoNossoNumero=2\r\n"
                                 "PadroesBoletoEmail.SMTP.Servidor=localhost\r\n"
                                 "PadroesBoletoEmail.SMTP.Porta=25\r\n"
                                 "PadroesBoletoEmail.SMTP.Usuario=\r\nPadroesBoletoEmail.SMTP.Senha=\r\n"
                                 "PadroesBoletoEmail.URLImagensCodigoBarras=\r\nPadroesBoletoEmail.URLLogotipo=\r\n"
                                 "PadroesBoletoEmail.PadroesEmail.Assunto=Boleto de Cobrança\r\n"
                                 "PadroesBoletoEmail.PadroesEmail.EmailFrom.Endereco=\r\n"
                                 "PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome=FRIGORIFICO TESTE\r\n"
                                 "PadroesBoletoEmail.PadroesEmail.FormaEnvio=0\r\n"
                                 "PadroesBoletoImpresso.CaminhoImagensCodigoBarras=C:\\img\\\r\n"
                                 "PadroesBoletoImpresso.ArquivoLogotipo=C:\\img\\BannerCBX.gif\r\n"
                                 "PadroesBoletoImpresso.MargemSuperior=3\r\n"
                                 "PadroesBoletoImpresso.LayoutBoleto=CarnetReciboTopo\r\n"
                                 "PadroesBoletoImpresso.HTMLReciboPersonalizado=\r\n"
                                 "Demonstrativo=\r\nInstrucoesCaixa=\r\n"
                                 "NumeroDocumento=101-1\r\nNomeSacado=MERCADO BOM LTDA\r\n"
                                 "CNPJSacado=12.345.678/0001-95\r\nCPFSacado=\r\n"
                                 "EnderecoSacado= \r\nBairroSacado=\r\nCidadeSacado=CAMPO GRANDE\r\nEstadoSacado=MS\r\nCepSacado=79000000\r\n"
                                 "DataDocumento=%1\r\nDataVencimento=01/04/2026\r\nDataProcessamento=%1\r\n"
                                 "ValorDocumento=150.00\r\nValorJurosDiaAtraso=0.15\r\nPercentualJurosDiaAtraso=0.00\r\n"
                                 "valorMultaAtraso=2.00\r\nPercentualMultaAtraso=0.00\r\nValorDesconto=0.00\r\n"
                                 "ValorOutrosAcrescimos=0.00\r\nEnderecosEmailSacado=MERCADO BOM LTDA<>\r\n"
                                 "ControleProcessamentoDocumento.Imprime=0\r\nControleProcessamentoDocumento.EnviaEmail=0\r\n"
                                 "ControleProcessamentoDocumento.GravaRemessa=0\r\n"
                                 "NossoNumero=501\r\nCalculaDacNossoNumero=True\r\n")
                                 .arg(hoje);
    // Comparing with a list of one also proves that no second document was written.
    EXPECT_EQ(Documentos(), QStringList{esperado});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
}

TEST_F(BoletoCobreBemX, TemplatePersonTypeInterestAndRefusals) {
    // A case sets either linha or mensagem and leaves the other null; the loop decides by linha
    // whether a document or a refusal is expected.
    struct Caso {
        const char* nome;
        // A single statement: unlike in the laser cases, it is not split at semicolons.
        const char* preparo;
        const char* linha;     // a line the document must hold
        const char* mensagem;  // or the refusal shown instead
    };
    // A person's number fills CPFSacado and leaves CNPJSacado blank. METODO_C moves the 0.15 from
    // the amount of interest to its percentage. With the bank's counter at -1 the next number is
    // 0, which is refused.
    const Caso casos[] = {
        {"modelo", "UPDATE VELDA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = '<html>recibo</html>'",
         "PadroesBoletoImpresso.LayoutBoleto=PadraoReciboPersonalizado\r\n", nullptr},
        {"pessoa_fisica", "UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '123.456.789-09'",
         "CNPJSacado=\r\nCPFSacado=123.456.789-09\r\n", nullptr},
        {"mora_metodo_c", "UPDATE VELDA.CONFIG_VELDA SET CALCULO_MORA = 'METODO_C'",
         "ValorJurosDiaAtraso=0.00\r\nPercentualJurosDiaAtraso=0.15\r\n", nullptr},
        {"pasta_sem_barra", "", "PadroesBoletoImpresso.ArquivoLogotipo=C:\\img\\BannerCBX.gif\r\n", nullptr},
        {"sem_pasta", "UPDATE VELDA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL", nullptr,
         "É necessário informar o caminho das imagens nos Parâmetros Financeiro! "},
        {"nosso_numero_zero", "UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = -1 WHERE CODIGO_BANCO = 341", nullptr,
         "Nosso Número em branco ou Inválido (0)"},
    };
    for (const Caso& c : casos) {
        const QString preparo = QString::fromUtf8(c.preparo);
        if (!preparo.isEmpty()) Sql(preparo);
        conexao->commit();
        dialogs.ClearCalls();
        // Removes the previous case's document, since the count below must cover this case alone.
        for (const QString& f : QDir(pasta.path()).entryList(QDir::Files)) QFile::remove(QDir(pasta.path()).filePath(f));
        Imprime();
        if (c.linha) {
            // Exactly one document is required before first() is called, which needs a list that
            // is not empty.
            ASSERT_EQ(Documentos().size(), 1) << c.nome;
            EXPECT_TRUE(Documentos().first().contains(QString::fromUtf8(c.linha))) << c.nome;
        } else {
            EXPECT_TRUE(Documentos().isEmpty()) << c.nome;
            EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError) << c.nome;
        }
        // The counter goes back to 500 because one case sets it to -1, which would make the cases
        // after it start from an invalid number.
        Sql("UPDATE VELDA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = NULL, NUMERO_BOLETO = 500");
        Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '12.345.678/0001-95' WHERE CODIGO_CLIENTE = 1001");
        Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_MORA = NULL");
        Sql("UPDATE VELDA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\img'");
        // Takes the number off the title again, so the next case starts with it unnumbered.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
        conexao->commit();
    }
}

// With the component unregistered, the failure must travel out of the click to the application's
// exception handler and leave no document behind.
TEST_F(BoletoCobreBemX, AnUnregisteredComponentReachesTheErrorDialog) {
    // TearDown sets the flag back to true, so the test does not have to.
    cobranca::ContaCorrente::Registrado() = false;
    std::vector<QString> erros;
    // The application object is shared by the whole process, so its handler is kept and put back
    // after printing.
    auto anterior = ui::Application::Instance().OnException;
    ui::Application::Instance().OnException = [&](const std::exception& e) { erros.push_back(QString::fromUtf8(e.what())); };
    Imprime();
    // Restored before the assertions, because a failed ASSERT returns at once and would leave a
    // handler that refers to the destroyed local erros.
    ui::Application::Instance().OnException = anterior;
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros.front().contains("Classe não registrada")) << erros.front().toStdString();
    EXPECT_TRUE(Documentos().isEmpty());
}

}  // namespace
