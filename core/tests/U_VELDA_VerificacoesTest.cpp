// The shared business checks.

#include <QDate>

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/hostdb/Binds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

namespace {

// CRLF line break used in the expected messages. It is defined ahead of them because constants at
// namespace scope in one source file are initialised in order of definition, and kMaisDe3Dias and
// its neighbours are built from it.
const QString Q = QStringLiteral("\r\n");

// ---- Access keys ----------------------------------------------------------------------------------------

// A key of state 50, December 2026, issuer 11222333000181, model 55, series 1, number 1234.
QString Chave(const QString& cnpj = QStringLiteral("11222333000181"),
              const QString& serie = QStringLiteral("001")) {
    // The parts add up to 43 characters: 6 for state, year and month, 14 for the issuer, 2 for the
    // model, 3 for the series, 9 for the number, then 1 and 8 more. The arguments must arrive
    // already padded to 14 and 3 characters, or the key misses its length of 44.
    const QString corpo = QStringLiteral("502612") + cnpj + QStringLiteral("55") + serie +
                          QStringLiteral("000001234") + QStringLiteral("1") + QStringLiteral("12345678");
    // The check digit is worked out from the assembled body, so a key built with another issuer or
    // series still passes the digit check and the test reaches the comparison it is about.
    return corpo + DVModulo11(corpo, 9, false);
}

// Falls in the month written as 2612 inside the key, so year and month agree unless a test passes
// another date.
const QDateTime kEmissao(QDate(2026, 12, 5), QTime(9, 0));

// Builds the whole expected report: the heading, one line for each divergence in the order given,
// and the closing request, which has no line break after it.
QString Divergencias(std::initializer_list<const char*> linhas) {
    QString texto = QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + Q;
    // The literals hold accented letters as UTF-8 bytes, so they are decoded explicitly.
    for (const char* l : linhas) texto += QString::fromUtf8(l) + Q;
    return texto + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

// Covers the checks that come before any comparison with the invoice: 43 characters give the
// length message alone, and a key of the right length with a wrong last digit gives the
// invalid-key message alone.
TEST(ValidaChaveAcesso, KeyLengthAndCheckDigit) {
    const QString chave = Chave();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(ValidaChaveAcesso(chave.left(43), 50, QStringLiteral("11222333000181"), QString(), kEmissao, 55,
                                1, 1234),
              QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + Q);
    QString errada = chave;
    // Adding 1 modulo 10 yields a different character that is still a digit (9 becomes 0), so the
    // key fails on its check digit and not on a conversion.
    errada[43] = QChar(u'0' + (chave[43].digitValue() + 1) % 10);
    EXPECT_EQ(
        ValidaChaveAcesso(errada, 50, QStringLiteral("11222333000181"), QString(), kEmissao, 55, 1, 1234),
        QStringLiteral("Chave de Acesso Inválida!") + Q);
    // Without the issuer only the digit is checked.
    EXPECT_EQ(ValidaChaveAcesso(chave, 35, QString(), QString(), kEmissao, 1, 2, 3), QString());
    // With the issuer given, the other values are compared too. Series 1 matches "001" and number
    // 1234 matches "000001234", so leading zeros in the key do not count as a difference.
    EXPECT_EQ(
        ValidaChaveAcesso(chave, 50, QStringLiteral("11222333000181"), QString(), kEmissao, 55, 1, 1234),
        QString());
}

// The key holds state 50, month 12, year 26, model 55, series 1 and number 1234, while the call
// gives 35, 11, 2025, 65, 2 and 99. The comparison therefore goes on after the first difference,
// and the month is reported before the year. The issuer agrees and adds no line.
TEST(ValidaChaveAcesso, EveryDivergenceInOrder) {
    EXPECT_EQ(ValidaChaveAcesso(Chave(), 35, QStringLiteral("11222333000181"), QString(),
                                QDateTime(QDate(2025, 11, 1), QTime()), 65, 2, 99),
              Divergencias({"   Estado inválido", "   Mês Inválido", "   Ano Inválido", "   Modelo inválido",
                            "   Série inválida", "   Número inválido"}));
}

// An issuer is accepted when it equals either the given document or the alternative one. An
// 11-digit document is matched against the key's 14 positions after filling with zeros on the
// left. Series 890 and 899 accept a foreign issuer, while 900, just past them, is compared again.
TEST(ValidaChaveAcesso, IssuerDocument) {
    struct Caso {
        const char* nome;
        QString chave;
        QString cnpj, alternativo;
        int serie;
        bool divergeCnpj;
    };
    const QString outro = QStringLiteral("99888777000166");
    const Caso casos[] = {
        {"same issuer", Chave(), QStringLiteral("11222333000181"), QString(), 1, false},
        {"padded with zeros", Chave(QStringLiteral("00012345678909")), QStringLiteral("12345678909"),
         QString(), 1, false},
        {"other issuer, no alternative", Chave(), outro, QString(), 1, true},
        {"other issuer, alternative differs", Chave(), outro, QStringLiteral("55444333000122"), 1, true},
        {"other issuer, alternative matches", Chave(), outro, QStringLiteral("11222333000181"), 1, false},
        {"tax authority series", Chave(QStringLiteral("11222333000181"), QStringLiteral("890")), outro,
         QString(), 890, false},
        {"series 899", Chave(QStringLiteral("11222333000181"), QStringLiteral("899")), outro, QString(), 899,
         false},
        {"series 900", Chave(QStringLiteral("11222333000181"), QStringLiteral("900")), outro, QString(), 900,
         true},
    };
    for (const Caso& c : casos) {
        // State, date, model, series and number agree with the key in each case, so the issuer is
        // the one thing that can produce a report.
        const QString r = ValidaChaveAcesso(c.chave, 50, c.cnpj, c.alternativo, kEmissao, 55, c.serie, 1234);
        EXPECT_EQ(r, c.divergeCnpj ? Divergencias({"   CNPJ/CPF inválido"}) : QString()) << c.nome;
    }
}

// The letter replaces the second digit of the state, which leaves the length at 44. The key gets
// past the length check, and the failed conversion reaches the caller as an exception instead of a
// message.
TEST(ValidaChaveAcesso, AKeyThatIsNoNumberRaises) {
    QString chave = Chave();
    chave[1] = u'A';
    EXPECT_THROW(
        ValidaChaveAcesso(chave, 50, QStringLiteral("11222333000181"), QString(), kEmissao, 55, 1, 1234),
        rtl::EConvertError);
}

// ---- Database checks ------------------------------------------------------------------------------------

class Verificacoes : public SessaoTeste {
  protected:
    // The base SetUp runs first because the statements below go through the base fixture and its
    // connection. Tests then find one parameters row, for company 1, which is also the current
    // company. Columns left out of the insert can be switched on later with an UPDATE.
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        DataModule_Library->SetEmpresa(1);
    }
    // The rows a check reads, committed as the clerk finds them.
    void Sql(const QString& sql) {
        // The qualified name is needed: this method hides the base one, so a plain call would
        // recurse without end.
        SessaoTeste::Sql(sql);
        conexao->commit();
    }
    // Counterpart of Sql for statements with named parameters, used where a row needs dates or
    // values that may be null. It commits as well.
    void Exec(const QString& sql, hostdb::Binds binds) {
        conexao->execute(sql, binds);
        conexao->commit();
    }
};

// ---- Weighings ------------------------------------------------------------------------------------------

class Pesagens : public Verificacoes {
  protected:
    // Category 1 is accepted by the check and category 2, with the flag at 0, brings the
    // kCategoria message. Pesagem relies on both rows.
    void SetUp() override {
        Verificacoes::SetUp();
        Sql(
            QStringLiteral("INSERT INTO VELDA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, "
                           "CONFERE_FATURAMENTO) VALUES (1, 1)"));
        Sql(
            QStringLiteral("INSERT INTO VELDA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, "
                           "CONFERE_FATURAMENTO) VALUES (2, 0)"));
    }
    // The defaults describe a weighing with nothing to object to: tare 500, not cancelled,
    // category 1. A test passes just the values it wants refused. The company is fixed at 1, the
    // one set in SetUp.
    void Pesagem(int id, const QDateTime& criacao, double tara = 500, int cancelado = 0, int categoria = 1) {
        Exec(QStringLiteral("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, "
                            "ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, "
                            "CANCELADO) VALUES (:ID, 1, :CAT, :DATA, :TARA, :CANC)"),
             {{QStringLiteral("ID"), id},
              {QStringLiteral("CAT"), categoria},
              {QStringLiteral("DATA"), criacao},
              {QStringLiteral("TARA"), tara},
              {QStringLiteral("CANC"), cancelado}});
    }
    // Links a loading list to a weighing. Without mestre the column is stored as null and the list
    // stands on its own; with it, the list is a child of that master.
    void Romaneio(int numero, int pesagem, const QVariant& mestre = QVariant()) {
        Exec(QStringLiteral("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, ID_PESAGEM, "
                            "SEQUENCIAL_ROMANEIO_MESTRE) "
                            "VALUES (:N, :P, :M)"),
             {{QStringLiteral("N"), numero}, {QStringLiteral("P"), pesagem}, {QStringLiteral("M"), mestre}});
    }
    // Dates are taken relative to the machine's day because the check measures the age of the
    // weighing. A fixed date would pass the three-day limit sooner or later and change the
    // results.
    static QDateTime Hoje(int hora, int minuto = 0) {
        return QDateTime(rtl::HojeNaMaquina(), QTime(hora, minuto));
    }
    static QDateTime DiasAtras(int dias, int hora) {
        return QDateTime(rtl::HojeNaMaquina().addDays(-dias), QTime(hora, 0));
    }
};

// The messages are kept apart so that a test can join them in the order the check reports them.
// Each one ends with a line break except kCategoria, which comes last in the joined text.
const QString kMaisDe3Dias = QStringLiteral(
                                 "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! "
                                 "Efetue uma nova pesagem!") +
                             Q;
const QString kCancelada = QStringLiteral("Esta Pesagem está cancelada!") + Q;
const QString kSemTara = QStringLiteral("Esta Pesagem não possui a tara informada!") + Q;
const QString kCategoria = QStringLiteral(
    "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
    "Verifique!");

// Pins the age limit from both sides: a weighing from three days ago at 23:00 is accepted and one
// from four days ago at noon is refused. Number 9 is never inserted and stands for an unknown
// weighing. Loading list 100 has no row here, which the check accepts.
TEST_F(Pesagens, TheWeighingsDate) {
    Pesagem(1, rtl::AgoraLocal());
    Pesagem(2, Hoje(0, 1));
    Pesagem(3, DiasAtras(3, 23));
    Pesagem(4, DiasAtras(4, 12));
    EXPECT_EQ(ValidaPesagem(100, 1), QString());
    EXPECT_EQ(ValidaPesagem(100, 2), QString());  // today after midnight
    EXPECT_EQ(ValidaPesagem(100, 3), QString());
    EXPECT_EQ(ValidaPesagem(100, 4), kMaisDe3Dias);
    EXPECT_EQ(ValidaPesagem(100, 9), QStringLiteral("A Pesagem informada não está cadastrada!") + Q);
}

// This weighing has no tare, is cancelled and belongs to the refused category, yet the age message
// comes back alone. The check must stop at the age before it collects the other messages.
TEST_F(Pesagens, OldWeighingReportsNothingElse) {
    Pesagem(1, DiasAtras(4, 12), 0, 1, 2);
    EXPECT_EQ(ValidaPesagem(100, 1), kMaisDe3Dias);
}

// Cancellation, tare and category are collected into one text, unlike the age, which ends the
// check.
TEST_F(Pesagens, TheMessagesInTheirOrder) {
    Pesagem(1, Hoje(8), 0, 1);
    EXPECT_EQ(ValidaPesagem(100, 1), kCancelada + kSemTara);
    Pesagem(2, Hoje(8), 0, 1, 2);
    EXPECT_EQ(ValidaPesagem(100, 2), kCancelada + kSemTara + kCategoria);
    // Drops the category message and leaves the other two. The new value takes effect without
    // another SetEmpresa call.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1"));
    EXPECT_EQ(ValidaPesagem(100, 2), kCancelada + kSemTara);
}

// The tare is 0 on purpose: kSemTara shows that the check got past the loading lists. Lists 100
// and 101 are master and child and may share the weighing. Once the unrelated list 200 uses it
// too, the conflict is reported by itself, without the tare message.
TEST_F(Pesagens, AWeighingOfAnotherLoadingList) {
    Pesagem(1, Hoje(8), 0);
    Romaneio(100, 1);
    Romaneio(101, 1, 100);  // a child of 100
    EXPECT_EQ(ValidaPesagem(100, 1), kSemTara);
    EXPECT_EQ(ValidaPesagem(101, 1), kSemTara);  // its master uses it
    Romaneio(200, 1);
    EXPECT_EQ(ValidaPesagem(100, 1),
              QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: 200. Verifique!") + Q);
    // With sharing allowed, list 200 no longer counts as a conflict and the check goes on to the
    // tare again.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET PERMITE_PESAGEM_MULT_ROMANEIO = 1"));
    EXPECT_EQ(ValidaPesagem(100, 1), kSemTara);
}

// ---- Bank slips -----------------------------------------------------------------------------------------

class Boletos : public Verificacoes {
  protected:
    // Bank 1 leads to account 10, shown as 12345-6, and bank 2 to account 99, which has no row.
    // Species 3 is certified for accounts 10 and 11, so any other species is refused on either
    // account.
    void SetUp() override {
        Verificacoes::SetUp();
        Sql(
            QStringLiteral("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, "
                           "DIGITO) VALUES (10, '12345', '6')"));
        Sql(
            QStringLiteral("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, "
                           "DIGITO) VALUES (11, '777', '0')"));
        Sql(QStringLiteral(
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 10)"));
        Sql(QStringLiteral(
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (2, 99)"));
        Sql(
            QStringLiteral("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, "
                           "SEQUENCIAL_CONTA_CORRENTE) VALUES (3, 10)"));
        Sql(
            QStringLiteral("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, "
                           "SEQUENCIAL_CONTA_CORRENTE) VALUES (3, 11)"));
    }
    // Writes the title and its link to the invoice, since a title is tied to its note in both
    // tables. A null contaTitulo leaves the account to the bank; a given one takes precedence over
    // it.
    void Titulo(int titulo, int especie, int banco, const QVariant& contaTitulo, int nota) {
        Exec(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                            "ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                            "SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (:T, :E, :B, :C, :N)"),
             {{QStringLiteral("T"), titulo},
              {QStringLiteral("E"), especie},
              {QStringLiteral("B"), banco},
              {QStringLiteral("C"), contaTitulo},
              {QStringLiteral("N"), nota}});
        Exec(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                            "SEQUENCIAL_NOTA_SAIDA) "
                            "VALUES (:T, :N)"),
             {{QStringLiteral("T"), titulo}, {QStringLiteral("N"), nota}});
    }
    // The outgoing invoice and its fiscal note share one number, so a single N fills both columns
    // of the first insert and joins the two rows.
    void Nota(int nota, const char* situacao, int forma) {
        Exec(QStringLiteral(
                 "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (:N, :N)"),
             {{QStringLiteral("N"), nota}});
        Exec(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) "
                            "VALUES (:N, :S, :F)"),
             {{QStringLiteral("N"), nota},
              {QStringLiteral("S"), QString::fromLatin1(situacao)},
              {QStringLiteral("F"), forma}});
    }
};

const QString kTransmissao =
    QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");

// Situation D blocks the slip with form 1 but not with form 2, and situation A with form 1 lets it
// through. The warning appears exactly when the answer is no.
TEST_F(Boletos, PodeImprimirBoletoByTheNotesSituation) {
    struct Caso {
        const char* situacao;
        int forma;
        bool pode;
    };
    const Caso casos[] = {{"D", 1, false}, {"D", 2, true}, {"A", 1, true}};
    int n = 1;
    for (const Caso& c : casos) {
        Nota(n, c.situacao, c.forma);
        Titulo(n, 3, 1, QVariant(), n);
        // Earlier cases may have left a message in the recorder, which would be counted against
        // this one.
        dialogs.ClearCalls();
        EXPECT_EQ(PodeImprimirBoleto(n), c.pode) << c.situacao << c.forma;
        EXPECT_EQ(dialogs.Texts(), c.pode ? QStringList() : QStringList{kTransmissao})
            << c.situacao << c.forma;
        // The next case needs fresh numbers, because the rows of this one are already committed.
        ++n;
    }
    Titulo(50, 3, 1, QVariant(), 50);  // no note behind it
    EXPECT_TRUE(PodeImprimirBoleto(50));
}

// Two refusals that behave differently: an account that cannot be found gives false without a
// word, while a missing certification also tells the user why.
TEST_F(Boletos, WithoutAccountOrCertification) {
    Titulo(1, 3, 2, QVariant(), 1);  // the bank's account does not exist
    EXPECT_FALSE(PodeImprimirBoleto(1));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    Titulo(2, 4, 1, QVariant(), 2);  // species 4 is not certified for account 10
    EXPECT_FALSE(PodeImprimirBoleto(2));
    ASSERT_EQ(dialogs.Texts().size(), 1);
    // The message shows the account as number and digit, 12345-6, and the species filled to five
    // positions, 00004. Only the beginning is compared; the rest of the text is left open.
    EXPECT_TRUE(
        dialogs.Texts()[0].startsWith(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto "
                                                     "para a conta 12345-6, espécie de cobrança 00004")));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral(".:: Advertência ::."));
}

// Replaces the certification check with a recorder that refuses, to show that its answer decides
// and which arguments it receives. Bank 1 would give account 12345-6, but the title carries
// account 11, so the recorder sees 777-0, with 1 as the second argument.
TEST_F(Boletos, TheReceivablesGateDecides) {
    // Static so that the lambda can reach it without a capture. It keeps its contents between runs
    // in the same process, hence the clear.
    static QStringList vistas;
    vistas.clear();
    const TBoletoHomologado anterior = BoletoHomologadoGate;
    BoletoHomologadoGate = [](const QString& conta, int avisa, const QVariant&, const QVariant&) {
        vistas << conta + QStringLiteral("/") + QString::number(avisa);
        return false;
    };
    Titulo(1, 3, 1, 11, 1);  // the title's own account comes before the bank's
    EXPECT_FALSE(PodeImprimirBoleto(1));
    // The gate is shared by the whole program, so it is put back before the result is examined;
    // otherwise later tests would still meet the refusing lambda.
    BoletoHomologadoGate = anterior;
    EXPECT_EQ(vistas, QStringList{QStringLiteral("777-0/1")});
}

// Four titles give three messages: titles 1 and 2 share species 3 and account 10 and count once,
// title 3 has its own account 11, and title 4 fails on its species. The loop therefore continues
// after a refusal, and one refusal is enough for false. A note without titles gives true.
TEST_F(Boletos, BoletosNotaLiberadosChecksEveryTitleAndShowsEachRefusal) {
    Nota(7, "D", 1);
    Titulo(1, 3, 1, QVariant(), 7);
    Titulo(2, 3, 1, QVariant(), 7);  // same species and account as 1: not checked again
    Titulo(3, 3, 1, 11, 7);
    Titulo(4, 5, 1, QVariant(), 7);  // species 5 not certified
    EXPECT_FALSE(BoletosNotaLiberados(7));
    const QStringList textos = dialogs.Texts();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[0], kTransmissao);
    EXPECT_EQ(textos[1], kTransmissao);
    EXPECT_TRUE(textos[2].contains(QStringLiteral("espécie de cobrança 00005")));
    EXPECT_TRUE(BoletosNotaLiberados(8));  // no titles
}

// ---- Categories, permissions, entities ------------------------------------------------------------------

TEST_F(Verificacoes, CategoriaPedidoAtiva) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (1, 1)"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (2, 0)"));
    struct Caso {
        double categoria;
        bool ativa;
        const char* mensagem;
        unsigned icone;
    };
    const Caso casos[] = {{0, true, nullptr, 0},
                          {1, true, nullptr, 0},
                          {2, false, "Atenção! Esta categoria está desativada!", ui::MB_ICONERROR},
                          {3, false, "Categoria não cadastrada!", ui::MB_ICONWARNING}};
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.ativa) << c.categoria;
        if (!c.mensagem) {
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            continue;
        }
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
        // The mask keeps the icon bits of the message box flags, so the comparison does not depend
        // on which buttons are shown.
        EXPECT_EQ(dialogs.LastMessage()->flags & 0xF0u, c.icone);
    }
}

// A null permission counts as granted, and just an explicit 0 or a user without an employee row is
// refused. The refusal shows one warning and then raises EAbort, which stops the caller's
// operation.
TEST_F(Verificacoes, VerificaPermissaoCTe) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, "
                       "CTE_PERMITIR_FATURAR) VALUES (1, 'PODE', 1)"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, "
                       "CTE_PERMITIR_FATURAR) VALUES (2, 'NAOPODE', 0)"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, "
                       "CTE_PERMITIR_FATURAR) VALUES (3, 'NULO', NULL)"));
    for (const char* usuario : {"PODE", "NULO"}) {
        conexao->setUserName(QString::fromLatin1(usuario));
        EXPECT_NO_THROW(VerificaPermissaoCTe()) << usuario;
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    for (const char* usuario : {"NAOPODE", "SEMCADASTRO"}) {
        dialogs.ClearCalls();
        conexao->setUserName(QString::fromLatin1(usuario));
        EXPECT_THROW(VerificaPermissaoCTe(), rtl::EAbort) << usuario;
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_TRUE(dialogs.Texts()[0].startsWith(
            QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe")));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    }
}

// Punctuation is ignored. For 112223330001 the weights 5, 4, 3, 2, 9 down to 2 give 102, remainder
// 3 and digit 8; the second pass gives 120, remainder 10 and digit 1, hence 81. Twelve nines would
// need 6 as their first check digit, so the repeated number fails as well.
TEST_F(Verificacoes, CNPJValido) {
    EXPECT_TRUE(CNPJValido(QStringLiteral("11.222.333/0001-81")));
    EXPECT_FALSE(CNPJValido(QStringLiteral("11.222.333/0001-82")));
    EXPECT_FALSE(CNPJValido(QStringLiteral("99.999.999/9999-99")));
}

TEST_F(Verificacoes, EntitiesAndTheTaxAuthorityConsultation) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (1, 1, 0)"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (2, 0, 1)"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_PEDIDO, "
                       "CONSULTAR_SEFAZ_FAT_SAIDA) VALUES (2, 0, 1)"));
    // Restricted to company 1 because company 2 has its row by now and must keep the order
    // consultation off.
    Sql(QStringLiteral(
        "UPDATE VELDA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1"));
    // An inactive entity and one that does not exist both give 0, so the caller cannot tell them
    // apart.
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(2), 0);
    EXPECT_EQ(EntidadeAtiva(3), 0);
    struct Caso {
        const char* processo;
        double entidade;
        QVariant empresa;
        bool consulta;
    };
    // Company 0 or null falls back to the current company 1. Entity 2 opts out through its own
    // flag, while entity 0 or an unknown one leaves the decision to the parameter. Orders and
    // outgoing invoices read separate switches, which is why companies 1 and 2 give opposite
    // answers. Other processes, or a company without parameters, give false.
    const Caso casos[] = {
        {"PEDIDO", 0, 0, true},   {"PEDIDO", 0, QVariant(), true}, {"PEDIDO", 1, 1, true},
        {"PEDIDO", 2, 1, false},  {"PEDIDO", 3, 1, true},          {"PEDIDO", 0, 2, false},
        {"FATSAIDA", 0, 2, true}, {"FATSAIDA", 0, 1, false},       {"ENTIDADE", 0, 1, false},
        {"OUTRO", 0, 1, false},   {"PEDIDO", 0, 9, false},
    };
    // The table lists the entity before the company, but the call takes the company first.
    for (const Caso& c : casos)
        EXPECT_EQ(ConsultaSefazHabilitada(QString::fromLatin1(c.processo), c.empresa, c.entidade), c.consulta)
            << c.processo << " " << c.entidade << " " << c.empresa.toString().toStdString();
}

TEST_F(Verificacoes, IntegrationsTitlesAndRegions) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'Api "
                       "Logistica Norte', 'http://127.0.0.1')"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (2, 'Api "
                       "Cobranca', NULL)"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                       "NOME_RECURSO) VALUES (1, 1, 'Pedidos')"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                       "NOME_RECURSO) VALUES (2, 2, 'Boletos')"));
    // The integration is found by a part of its name and the resource by its name, both without
    // regard to case. The resource must belong to that same integration: Boletos exists, but under
    // the other one.
    EXPECT_TRUE(RecursoIntegracaoHabilitado(QStringLiteral("logistica"), QStringLiteral("PEDIDOS")));
    EXPECT_FALSE(RecursoIntegracaoHabilitado(QStringLiteral("logistica"), QStringLiteral("Boletos")));
    EXPECT_FALSE(
        RecursoIntegracaoHabilitado(QStringLiteral("cobranca"), QStringLiteral("Boletos")));  // no URL

    Exec(QStringLiteral("INSERT INTO VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, "
                        "CODIGO_FORNECEDOR, NUMERO_TITULO, "
                        "USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 20, 'NF123', 'DEMO', :D)"),
         {{QStringLiteral("D"), QDateTime(QDate(2026, 12, 20), QTime())}});
    // Title, due date, supplier and company are the same in both calls, so the change of user
    // alone turns 1 into 0: a release is personal.
    EXPECT_EQ(VerificaLiberacaoVencimento(QStringLiteral("NF123"), QStringLiteral("DEMO"),
                                          QDateTime(QDate(2026, 12, 20), QTime()), 20, 1),
              1);
    EXPECT_EQ(VerificaLiberacaoVencimento(QStringLiteral("NF123"), QStringLiteral("OUTRO"),
                                          QDateTime(QDate(2026, 12, 20), QTime()), 20, 1),
              0);

    // The instalment 2 is written through the mask 00, giving 02 after the separator.
    EXPECT_EQ(FormataNumeroTitulo(QStringLiteral("1234"), QStringLiteral("/"), QStringLiteral("00"), 2, 1),
              QStringLiteral("1234/02"));

    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', 'CO')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (1, 'MS')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (2, '  ')"));
    // The region is reached through the client's state, MS to CO. A blank state and an unknown
    // client both give an empty text and no error.
    EXPECT_EQ(RegiaoUFCliente(1), QStringLiteral("CO"));
    EXPECT_EQ(RegiaoUFCliente(2), QString());
    EXPECT_EQ(RegiaoUFCliente(3), QString());
}

}  // namespace
