// The stored routines of the core as the screens call them: the blocks and queries the shared code
// sends, run as written, and the answers each routine gives.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/plsql/Plsql.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Each routine is reached the way a screen reaches it: SQL text with named binds goes through a
// Connection opened in memory, and the answer, the rows left behind or the session state is
// compared with an expected value. Blocks of several lines are joined here with newlines, so they
// arrive as multi-line text. The fixture opens the connection, and the tests then insert the rows
// they depend on before calling. Refusals arrive as rtl::EDBEngineError carrying a positive code
// and an ORA- text, and the message routines turn such a text into what the user reads.
QString lines(const QStringList& l) {
    return l.join('\n');
}

// gtest builds a new fixture object for every TEST_F and calls SetUp before the body. No test puts
// back what it changes through conn (user name, numeric characters, screen rights, even a dropped
// table), and there is no TearDown, so the tests count on starting from their own connection.
class CoreRoutines : public ::testing::Test {
  protected:
    void SetUp() override { conn = Connection::openMemory(false); }
    std::shared_ptr<Connection> conn;
};

// A plain TEST without the fixture: looking a routine up needs only the registry's single
// instance(), not a Connection.
TEST(RoutineRegistry, CoreRoutinesAreRegisteredWhenTheLibraryLoads) {
    const char* names[] = {"VELDA.PKG_VELDA.GET_EMPRESA",
                           "VELDA.PKG_VELDA.SET_EMPRESA",
                           "VELDA.SET_NLS_PARAMETERS",
                           "VELDA.PKG_VELDA.GET_NO_INSERT",
                           "VELDA.PKG_VELDA.GET_NO_UPDATE",
                           "VELDA.PKG_VELDA.GET_NO_DELETE",
                           "VELDA.PKG_ERRO.MENSAGEM_ERRO",
                           "VELDA.PKG_ERRO.MENSAGEM_PKG",
                           "VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                           "VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                           "VELDA.SO_NUMERO",
                           "VELDA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
                           "VELDA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
                           "VELDA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA",
                           "VELDA_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS",
                           "VELDA.PKG_RPL.ENABLE_REPLICATION_MODE",
                           "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE"};
    // EXPECT rather than ASSERT, so one run reports all the missing names. The loop also backs the
    // comparison of spellings that follows: two failed lookups would both give nullptr and compare
    // equal, which is ruled out once the upper-case name has been found here.
    for (const char* name : names) EXPECT_TRUE(RoutineRegistry::instance().find(name)) << name;
    // names are case-insensitive, as the screens write them either way
    EXPECT_EQ(RoutineRegistry::instance().find("velda.pkg_velda.Get_Empresa"),
              RoutineRegistry::instance().find("VELDA.PKG_VELDA.GET_EMPRESA"));
    // An unknown name answers nullptr instead of throwing, so a caller has to test the result
    // before using it.
    EXPECT_EQ(RoutineRegistry::instance().find("VELDA.PKG_VELDA.NAO_EXISTE"), nullptr);
}

TEST(RoutineRegistry, RaiseApplicationErrorHasOraclesShape) {
    // PL/SQL code passes the number negative, as in RAISE_APPLICATION_ERROR(-20001, ...). Both
    // signs must end in the same error: -20001 and 20001 each give ErrorCode 20001 and the prefix
    // "ORA-20001: ".
    for (int code : {-20001, 20001}) {
        try {
            RaiseApplicationError(code, "Cliente bloqueado");
            // Reached only when the call returned without throwing. FAIL records the failure and
            // leaves the test function, so the second code is then not tried.
            FAIL();
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 20001);
            EXPECT_EQ(e.Message(), "ORA-20001: Cliente bloqueado");
        }
    }
}

// ---- the session's company and rights -------------------------------------------------------------

TEST_F(CoreRoutines, SetEmpresaMakesTheCompanyCurrent) {
    Binds binds;
    // Bound as a Float, the way a numeric field is sent, and read back as the whole number 12.
    binds.set("empresa", 12.0, BindType::Float);
    conn->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(:empresa); END;", binds);
    EXPECT_EQ(conn->selectValue("select VELDA.PKG_VELDA.Get_Empresa EMPRESA from dual").toInt(), 12);

    // the session's own state: a second session keeps its own company
    auto other = conn->openSecond();
    Binds one{{"empresa", 1}};
    other->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(:empresa); END;", one);
    // Read from the first session after the second one wrote 1. If the company were kept per
    // process or in a table both see, this would answer 1 instead of 12.
    EXPECT_EQ(conn->selectValue("select VELDA.PKG_VELDA.Get_Empresa EMPRESA from dual").toInt(), 12);
}

// The conversion to a number fails inside the call, and the block has no handler, so the error
// reaches the caller of execute.
TEST_F(CoreRoutines, SetEmpresaWithTextThatIsNoNumberFails) {
    Binds binds{{"empresa", "x"}};
    try {
        conn->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(:empresa); END;", binds);
        FAIL();
    } catch (const rtl::EDBEngineError& e) {
        // ORA-06502 is Oracle's numeric or value error. ErrorCode holds it as a plain positive
        // integer, so the leading zero is gone.
        EXPECT_EQ(e.ErrorCode(), 6502);
    }
}

TEST_F(CoreRoutines, SetNlsParametersGivesBrazilianNumericCharacters) {
    // Start from the opposite setting, so that the value read at the end can only come from the
    // block. The first character is the decimal separator and the second the group separator: ",."
    // writes 1.234,5.
    conn->setNumericCharacters(".,");
    conn->execute("BEGIN VELDA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(conn->numericCharacters(), ",.");
}

// The query wraps each right in NVL(..., 0), so a right that was never set reads as 0, meaning
// nothing is forbidden.
TEST_F(CoreRoutines, RightsQueryAnswersFromTheScreenRights) {
    const QString rightsQuery =
        "SELECT NVL(velda.pkg_velda.get_NO_INSERT,0) NO_INSERT, NVL(velda.pkg_velda.get_NO_UPDATE,0) "
        "NO_UPDATE, "
        "NVL(velda.pkg_velda.get_NO_DELETE,0) NO_DELETE from DUAL";
    struct Case {
        QVariant noInsert, noUpdate, noDelete;
        int expected[3];
    };
    // Unset rights, explicit zeros and ones are mixed. The second case sets the insert right to 1
    // and leaves delete unset, giving 1, 0, 0; the third turns insert back to 0 and the other two
    // to 1.
    const Case cases[] = {
        {QVariant(), QVariant(), QVariant(), {0, 0, 0}}, {1, 0, QVariant(), {1, 0, 0}}, {0, 1, 1, {0, 1, 1}}};
    for (const Case& c : cases) {
        // All three rights are given anew on the same connection in each pass, so a value left
        // from the case before would show: insert goes from 1 in the second case to 0 in the
        // third.
        routines::setScreenRights(*conn, c.noInsert, c.noUpdate, c.noDelete);
        auto st = conn->prepare(rightsQuery);
        st->execute();
        // ASSERT stops the test here when there is no row, since the value reads below need a
        // current one.
        ASSERT_TRUE(st->next());
        // The column takes the name of the alias, not of the function called, and that is the name
        // a screen looks the value up by.
        EXPECT_EQ(st->column(0).name, "NO_INSERT");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(st->value(i).toInt(), c.expected[i]) << i;
    }
}

// ---- error messages --------------------------------------------------------------------------------

TEST_F(CoreRoutines, MensagemErroGivesTheUsersText) {
    // An invalid QVariant in expected stands for NULL, which the loop tells apart from an empty
    // text.
    struct Case {
        QString raw;
        QVariant expected;
    };
    // The table fixes these rules. A text raised in the ORA-20000 range loses its prefix, its
    // trailing newline and whatever starts at ORA-06512, even on the same line. A leading
    // ORA-06510 is passed over for the ORA-20100 behind it. Known database codes become a fixed
    // sentence. ORA-02091 wins over an ORA-02291 that follows it, yet comes back unchanged when
    // its text is already the Portuguese one. Unlisted codes, such as ORA-00942, and texts without
    // a code also come back unchanged.
    const Case cases[] = {
        {"ORA-20001: Pedido já faturado.", "Pedido já faturado."},
        {"ORA-20001: Pedido já faturado.\nORA-06512: at \"VELDA_VEN.PKG_PEDIDO\", line 10",
         "Pedido já faturado."},
        {"ORA-20001: Limite excedido ORA-06512: at line 1", "Limite excedido"},
        // A text of several lines is shown whole, without the stack the database appends.
        {"ORA-20001: Limite de crédito excedido\r\nTítulo vencido há 40 dias\nORA-06512: at line "
         "3\nORA-06512: at "
         "\"VELDA_FIN.PKG_CLIENTE\", line 12",
         "Limite de crédito excedido\r\nTítulo vencido há 40 dias"},
        {"ORA-20001: Cliente bloqueado:\n- Limite excedido\n- Cadastro vencido\n",
         "Cliente bloqueado:\n- Limite excedido\n- Cadastro vencido"},
        {"ORA-06510: PL/SQL: unhandled user-defined exception\nORA-20100: Texto interno", "Texto interno"},
        {"ORA-00001: unique constraint (VELDA.PK_X) violated",
         "Registro já cadastrado: já existe um registro com esta chave."},
        {"ORA-01400: cannot insert NULL into (\"VELDA\".\"X\".\"Y\")", "Campo obrigatório não informado."},
        {"ORA-02291: integrity constraint (VELDA.FK_X) violated - parent key not found",
         "Registro relacionado não encontrado."},
        {"ORA-02292: integrity constraint (VELDA.FK_X) violated - child record found",
         "O registro não pode ser excluído: existem registros que dependem dele."},
        {"ORA-01403: no data found", "Registro não encontrado."},
        // What the database says in English about storage, dates and sums reaches the clerk in Portuguese,
        // naming the table that could not grow.
        {"ORA-01653: unable to extend table VELDA_VEN.PEDIDO by 128 in tablespace USERS",
         "Não há espaço no banco de dados para gravar na tabela VELDA_VEN.PEDIDO: nada foi gravado. Avise o "
         "administrador do banco de dados."},
        {"ORA-02091: transaction rolled back\nORA-02291: integrity constraint (VELDA.FK_X) violated",
         "A transação foi desfeita pelo banco de dados: nada dela foi gravado. Tente gravar novamente."},
        {"ORA-02091: a transação foi desfeita pelo banco de dados; nada dela foi gravado.",
         "ORA-02091: a transação foi desfeita pelo banco de dados; nada dela foi gravado."},
        {"ORA-01476: divisor is equal to zero", "Divisão por zero no cálculo: confira os valores informados."},
        {"ORA-01847: day of month must be between 1 and last day of month",
         "Data inválida: o dia informado não existe no mês."},
        {"ORA-01843: not a valid month", "Data inválida: o mês informado não existe."},
        {"ORA-01850: hour must be between 0 and 23", "Hora inválida: a hora deve estar entre 0 e 23."},
        {"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
        {"Access violation at address 0040", "Access violation at address 0040"},
        {QString(), QVariant()},
    };
    for (const Case& c : cases) {
        Binds binds;
        // A null QString wrapped in a QVariant is still a valid variant, so NULL has to be passed
        // as an empty QVariant. That one carries no type, which is why the String type is stated.
        binds.set("1", c.raw.isNull() ? QVariant() : QVariant(c.raw), BindType::String);
        const QVariant got =
            conn->selectValue("select velda.pkg_erro.mensagem_erro(:1) mensagem from dual", binds);
        EXPECT_EQ(got.toString(), c.expected.toString()) << c.raw.toStdString();
        // toString gives an empty string for an invalid variant too, so the comparison above
        // cannot tell NULL from empty text. This one does: NULL in must give NULL out.
        EXPECT_EQ(got.isValid(), c.expected.isValid()) << c.raw.toStdString();
    }
}

// This routine differs from mensagem_erro in the last case: a text it has no translation for comes
// back empty instead of unchanged, so a caller can see that there was nothing to translate.
TEST_F(CoreRoutines, MensagemPkgIsEmptyWithoutATranslation) {
    struct Case {
        const char* message;
        const char* expected;
    };
    const Case cases[] = {{"ORA-20001: Nota cancelada", "Nota cancelada"},
                          {"ORA-02292: integrity constraint (X) violated - child record found",
                           "O registro não pode ser excluído: existem registros que dependem dele."},
                          {"Mensagem qualquer", ""}};
    for (const Case& c : cases) {
        Binds binds{{"mensagem", c.message}};
        const QVariant got =
            conn->selectValue("select velda.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", binds);
        // Compared through toString, which reads NULL and an empty text alike, so callers should
        // not count on one or the other.
        EXPECT_EQ(got.toString(), QString::fromUtf8(c.expected)) << c.message;
    }
}

// The whole path of a refusal: the block raises, execute throws with the "ORA-20001: " prefix in
// the message, and that message is bound to mensagem_erro, which strips it again.
TEST_F(CoreRoutines, RefusalFromABlockReachesTheUserAsItsText) {
    // Stays null when the block does not throw. NULL is then bound below and the final comparison
    // fails, so no separate FAIL is needed.
    QString raw;
    try {
        conn->execute("BEGIN RAISE_APPLICATION_ERROR(-20001, 'Cliente sem limite de crédito'); END;");
    } catch (const rtl::EDBEngineError& e) {
        raw = e.Message();
    }
    Binds binds{{"1", raw}};
    EXPECT_EQ(
        conn->selectValue("select velda.pkg_erro.mensagem_erro(:1) mensagem from dual", binds).toString(),
        "Cliente sem limite de crédito");
}

// ---- accounting inconsistencies (the error dialog's CTB_ONLINE branch) ------------------------------

TEST_F(CoreRoutines, InconsistencyBlocksFillAndEmptyTheTable) {
    // Entries are handed to the connection first and reach the table only through
    // grava_inconsistencia. Two are queued so that one run has to write more than one row.
    routines::addPendingInconsistency(*conn, {1, QDateTime(QDate(2024, 5, 2), QTime(10, 0)), "NS-77", "NFS",
                                              "77", "Conta contábil não cadastrada"});
    routines::addPendingInconsistency(
        *conn, {2, QDateTime(QDate(2024, 5, 3), QTime(9, 0)), "NS-78", "NFS", "78", "Centro de custo"});
    const QString grava =
        lines({"BEGIN", "  VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"});
    // Two separate things are cleared: zera_inconsistencia resets what the session holds, and the
    // DELETE empties the table. Oracle accepts DELETE without FROM, so the block has to run with
    // that spelling.
    const QString limpa = lines({"BEGIN", "  VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                                 "  DELETE VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"});
    const QString countRows = "SELECT COUNT(*) FROM VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO";

    conn->execute(grava);
    EXPECT_EQ(conn->selectValue(countRows).toInt(), 2);
    // Oracle's substr counts from 1, and a length beyond the end is no error: this text of 29
    // characters comes back whole although 250 are asked for.
    EXPECT_EQ(conn->selectValue("SELECT substr(i.descricao_erro, 1, 250) descricao FROM "
                                "VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO i "
                                "WHERE i.DOCUMENTO = '77'")
                  .toString(),
              "Conta contábil não cadastrada");

    conn->execute(limpa);
    EXPECT_EQ(conn->selectValue(countRows).toInt(), 0);
    // A count of 0 right after the clean-up could come from the DELETE alone. Writing again shows
    // that the entries held by the session are gone as well: had they stayed, the count would
    // return to 2.
    conn->execute(grava);
    EXPECT_EQ(conn->selectValue(countRows).toInt(), 0) << "reset state writes nothing again";
}

// Both blocks also have to run when no inconsistency was queued: writing an empty queue, resetting
// it and deleting from an empty table are not errors.
TEST_F(CoreRoutines, CleanUpRunsWithNothingPending) {
    const QString limpa = lines({"BEGIN", "  VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                                 "  DELETE VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"});
    EXPECT_NO_THROW(
        conn->execute("BEGIN\n  VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;\nEND;"));
    EXPECT_NO_THROW(conn->execute(limpa));
}

// ---- the shared database functions' blocks ----------------------------------------------------------

const QString kGravaLogAuditoria =
    lines({"begin", " begin", "  insert into VELDA.LOG_VELDA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)",
           "    values (USER, sysdate, :form, :action, :log ); ", "  commit;", " EXCEPTION WHEN others THEN",
           "   null;", " end;", "end;"});

// The block inserts the log row with USER and sysdate and then commits. A commit belongs to the
// session, not to the block, so rows written earlier and still pending become permanent with it.
TEST_F(CoreRoutines, AuditBlockWritesAndCommitsAtOnce) {
    conn->execute(
        "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 1)");  // pending work of the session
    Binds binds;
    binds.set("form", "F_Nota_Faturada", BindType::String);
    binds.set("action", "update", BindType::String);
    binds.set("log", "Nota 123 alterada", BindType::String);
    conn->execute(kGravaLogAuditoria, binds);
    // No transaction may be open any more, which shows that the commit inside the nested block
    // took effect on the connection itself.
    EXPECT_FALSE(conn->inTransaction());
    // With the commit done there is nothing left to undo. If the block had not committed, this
    // rollback would remove both the CLAUSULA_IN row and the log row, and the checks below would
    // fail.
    conn->rollback();
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5").toInt(), 1)
        << "the commit also took the session's pending work";
    auto st = conn->prepare("SELECT USUARIO, FORM, ACTION, OBSERVACAO, DATA FROM VELDA.LOG_VELDA");
    st->execute();
    ASSERT_TRUE(st->next());
    // USER inside the block has to be the connection's own user name, since the caller binds none.
    EXPECT_EQ(st->value(0).toString(), conn->userName());
    EXPECT_EQ(st->value(1).toString(), "F_Nota_Faturada");
    EXPECT_EQ(st->value(2).toString(), "update");
    EXPECT_EQ(st->value(3).toString(), "Nota 123 alterada");
    // The moment comes from sysdate and cannot be known beforehand, so only its being a real date
    // is checked.
    EXPECT_TRUE(st->value(4).toDateTime().isValid());
}

TEST_F(CoreRoutines, AuditBlockSwallowsDatabaseErrors) {
    // Without its table the INSERT fails, control jumps over the commit to WHEN others THEN null,
    // and the block ends normally. The caller gets no sign that the log entry was not written.
    conn->execute("DROP TABLE VELDA.LOG_VELDA");
    Binds binds{{"form", "F"}, {"action", "insert"}, {"log", "x"}};
    EXPECT_NO_THROW(conn->execute(kGravaLogAuditoria, binds));
}

// Update first, insert only when no row matched. SQL%NOTFOUND speaks of the latest SQL statement,
// so the IF has to follow the UPDATE directly. :FORM and :PREFERENCIA each occur twice but are
// bound once by name. Unlike the audit block, this one does not commit: that is left to the
// caller.
const QString kGravaPreferencia =
    lines({"BEGIN ", "  UPDATE VELDA.PREFERENCIA_USUARIO ", "     SET PREFERENCIA = :PREFERENCIA ",
           "   WHERE USERNAME = USER ", "     AND FORM = :FORM; ", " IF SQL%NOTFOUND THEN ",
           "   INSERT INTO VELDA.PREFERENCIA_USUARIO ( ", "     ID_PREFERENCIA_USUARIO, ", "     USERNAME, ",
           "     FORM, ", "     PREFERENCIA) ", "   VALUES ( ", "     VELDA.SQ_PREFERENCIA_USUARIO.NEXTVAL, ",
           "     USER, ", "     :FORM, ", "     :PREFERENCIA ", "   ); ", " END IF; ", "END; "});

TEST_F(CoreRoutines, PreferenceBlockInsertsOnceThenUpdates) {
    auto save = [&](const QString& form, const QByteArray& ini) {
        Binds binds;
        binds.set("FORM", form, BindType::String);
        // Bound as a Blob because the settings are raw bytes that have to come back exactly as
        // they were given.
        binds.set("PREFERENCIA", ini, BindType::Blob);
        conn->execute(kGravaPreferencia, binds);
    };
    // The first save matches no row and inserts, the second matches that row and updates it, and
    // the third has another form and inserts: three saves, two rows.
    save("F_Pedido", "[chkAtivo]\r\nChecked=True\r\n");
    save("F_Pedido", "[chkAtivo]\r\nChecked=False\r\n");
    save("F_Nota", "[chkX]\r\nChecked=True\r\n");

    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA.PREFERENCIA_USUARIO").toInt(), 2);
    Binds form{{"FORM", "F_Pedido"}};
    const QVariant pref = conn->selectValue(
        "SELECT P.PREFERENCIA FROM VELDA.PREFERENCIA_USUARIO P WHERE P.USERNAME = USER AND P.FORM = :FORM",
        form);
    // Compared byte by byte: it must be the second text, with its CR LF pairs intact.
    EXPECT_EQ(pref.toByteArray(), QByteArray("[chkAtivo]\r\nChecked=False\r\n"));

    // USER now gives another name, so the UPDATE finds no row for this user although the form
    // exists, and the INSERT adds one. The same form then has two rows, one for each user.
    conn->setUserName("OUTRO_USUARIO");
    save("F_Pedido", "[chkAtivo]\r\nChecked=True\r\n");
    EXPECT_EQ(
        conn->selectValue("SELECT COUNT(*) FROM VELDA.PREFERENCIA_USUARIO WHERE FORM = 'F_Pedido'").toInt(),
        2);
}

// ---- small functions ----------------------------------------------------------------------------------

TEST_F(CoreRoutines, SoNumeroKeepsTheDigits) {
    struct Case {
        QVariant in;
        QVariant out;
    };
    // The result is text, so leading zeros stay: "007" gives "007", not 7. A text without a digit
    // gives NULL, the same as NULL itself.
    const Case cases[] = {{"12.345.678/0001-90", "12345678000190"},
                          {"abc", QVariant()},
                          {QVariant(), QVariant()},
                          {"007", "007"}};
    for (const Case& c : cases) {
        Binds binds;
        // The type is stated because one of the cases is an invalid QVariant, which has none of
        // its own.
        binds.set("T", c.in, BindType::String);
        const QVariant got = conn->selectValue("SELECT VELDA.SO_NUMERO(:T) CNPJ FROM DUAL", binds);
        EXPECT_EQ(got.toString(), c.out.toString()) << c.in.toString().toStdString();
        EXPECT_EQ(got.isValid(), c.out.isValid()) << c.in.toString().toStdString();
    }
}

TEST_F(CoreRoutines, TitleNumberJoinsPrefixAndInstallment) {
    // Three states of the company's separator are needed: company 1 has '/', company 2 has a row
    // with NULL, and company 9, used below, has no row at all.
    conn->execute(
        "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA) VALUES (1, '/')");
    conn->execute(
        "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA) VALUES (2, NULL)");
    struct Case {
        QVariant empresa, numero, parcela, separador, formato;
        QVariant expected;
    };
    const QVariant Null;
    // The separator comes from the argument, else from the company's row, else it is "-". The
    // format pads the installment: 3 with "00" gives "03", 12 with "000" gives "012". Blanks
    // around the number are dropped, so " A77 " with "." ends as "A77.012". Without a title number
    // there is no result, even though installment and separator are given.
    const Case cases[] = {
        {1, "1234", 2, "-", Null, "1234-2"},
        {1, "1234", 2, Null, Null, "1234/2"},   // the company's separator
        {2, "1234", 2, Null, Null, "1234-2"},   // company without one
        {9, "1234", 3, Null, "00", "1234-03"},  // company without parameters, padded installment
        {1, " A77 ", 12, ".", "000", "A77.012"},
        {1, Null, 1, "-", Null, Null},
    };
    for (const Case& c : cases) {
        Binds binds;
        binds.set("p_codigo_empresa", c.empresa, BindType::Float);
        binds.set("p_numero_titulo", c.numero, BindType::String);
        binds.set("p_parcela", c.parcela, BindType::Float);
        binds.set("p_separador", c.separador, BindType::String);
        binds.set("p_formato", c.formato, BindType::String);
        // The query reads from velda.config_velda instead of dual, though it takes no column from
        // it. It therefore answers only if that table holds a row, and the test inserts none: the
        // database has to come with one.
        const QVariant got = conn->selectValue(
            "select velda_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, "
            ":p_numero_titulo, :p_parcela, "
            ":p_separador, :p_formato) retorno from velda.config_velda",
            binds);
        // An empty text and NULL look the same here, so the case without a number fixes only that
        // nothing is shown.
        EXPECT_EQ(got.toString(), c.expected.toString())
            << c.numero.toString().toStdString() << " " << c.parcela.toInt();
    }
}

TEST_F(CoreRoutines, DueDateReleaseIsPerTitleUserAndDate) {
    conn->execute(
        "INSERT INTO VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "USUARIO_LIBERADO, "
        "DATA_VENCIMENTO) VALUES (1, 50, 'T-10', 'MARIA', TO_DATE('10/06/2024', 'DD/MM/YYYY'))");
    struct Case {
        const char* titulo;
        const char* usuario;
        QDateTime vencimento;
        int expected;
    };
    // The release holds for the day and not the moment: the stored date is midnight of 10 June,
    // and a due date of 15:30 that day still matches, while 11 June does not. Another user or
    // another title gives 0 as well.
    const Case cases[] = {{"T-10", "MARIA", QDateTime(QDate(2024, 6, 10), QTime(0, 0)), 1},
                          {"T-10", "MARIA", QDateTime(QDate(2024, 6, 10), QTime(15, 30)), 1},
                          {"T-10", "JOAO", QDateTime(QDate(2024, 6, 10), QTime(0, 0)), 0},
                          {"T-10", "MARIA", QDateTime(QDate(2024, 6, 11), QTime(0, 0)), 0},
                          {"T-11", "MARIA", QDateTime(QDate(2024, 6, 10), QTime(0, 0)), 0}};
    for (const Case& c : cases) {
        Binds binds;
        // Company and supplier stay at the values of the inserted row, so the five cases differ
        // only in title, user and date.
        binds.set("codigo_empresa", 1.0, BindType::Float);
        binds.set("codigo_fornecedor", 50.0, BindType::Float);
        binds.set("numero_titulo", c.titulo, BindType::String);
        binds.set("usuario_liberado", c.usuario, BindType::String);
        binds.set("data_vencimento", c.vencimento, BindType::DateTime);
        const QVariant got = conn->selectValue(
            "select velda_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
            ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao from dual",
            binds);
        EXPECT_EQ(got.toInt(), c.expected)
            << c.titulo << " " << c.usuario << " " << c.vencimento.toString().toStdString();
    }
}

TEST_F(CoreRoutines, TaxAnswersForFuelAndFinalConsumer) {
    // The product is tied to the tax table by its CODIGO_PRODUTO_ANP: product 10 has the listed
    // code, 11 has a code that is not listed, and 12 has none.
    conn->execute(
        "INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, DESCRICAO, INICIO_VIGENCIA) "
        "VALUES ('320102001', 'Diesel', TO_DATE('01/05/2023', 'DD/MM/YYYY'))");
    conn->execute(
        "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_PRODUTO_ANP) "
        "VALUES (10, 1010, 'Óleo diesel', '320102001')");
    conn->execute(
        "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_PRODUTO_ANP) "
        "VALUES (11, 1011, 'Lubrificante', '999')");
    conn->execute(
        "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (12, 1012, "
        "'Carne')");
    conn->execute(
        "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CONSUMIDOR_FINAL) VALUES (100, "
        "'Consumidor', 1)");
    conn->execute(
        "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CONSUMIDOR_FINAL) VALUES (200, "
        "'Revenda', 0)");
    // CONSUMIDOR_FINAL is left out on purpose: a client without the indication has to count as not
    // being a final consumer.
    conn->execute(
        "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (300, 'Sem indicação')");

    struct Mono {
        QVariant produto;
        const char* tipo;
        int expected;
    };
    // The answer is 1 only for the listed fuel with type "P". The same product with "X", an
    // unknown product 99 and a missing product give 0. toInt also reads NULL as 0, so the cases do
    // not tell the two apart.
    for (const Mono& c : {Mono{10, "P", 1}, Mono{11, "P", 0}, Mono{12, "P", 0}, Mono{99, "P", 0},
                          Mono{10, "X", 0}, Mono{QVariant(), "P", 0}}) {
        Binds binds;
        binds.set("sequencial_produto", c.produto, BindType::Float);
        binds.set("tipo", c.tipo, BindType::String);
        EXPECT_EQ(conn->selectValue("select "
                                    "velda_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica(:"
                                    "sequencial_produto, :tipo) "
                                    "monofasico from dual",
                                    binds)
                      .toInt(),
                  c.expected)
            << c.produto.toInt() << c.tipo;
    }

    struct Ipi {
        int cliente;
        int produto;
        int expected;
    };
    // Two conditions meet: the client is marked as final consumer and the product exists. 100/12
    // meets both and gives 1. 200 and 300 lack the mark, 99 is no known product and 999 no known
    // client, and these give 0.
    for (const Ipi& c :
         {Ipi{100, 12, 1}, Ipi{200, 12, 0}, Ipi{300, 12, 0}, Ipi{100, 99, 0}, Ipi{999, 12, 0}}) {
        Binds binds;
        // The order category is the same in all cases, so they say nothing about its influence on
        // the answer.
        binds.set("sequencial_categoria_pedido", 1.0, BindType::Float);
        binds.set("codigo_cliente", double(c.cliente), BindType::Float);
        binds.set("sequencial_produto", double(c.produto), BindType::Float);
        EXPECT_EQ(conn->selectValue("select "
                                    "velda_mat.pkg_item_nota_servico.soma_ipi_base_calculo_icms(:sequencial_"
                                    "categoria_pedido, "
                                    ":codigo_cliente, :sequencial_produto) soma from dual",
                                    binds)
                      .toInt(),
                  c.expected)
            << c.cliente << "/" << c.produto;
    }
}

TEST_F(CoreRoutines, ReplicationBracketSwitchesTheMode) {
    conn->execute("BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    // The mode outlives the block that set it: it is kept in the connection's package state under
    // kReplicationMode, as 1 or 0.
    EXPECT_EQ(conn->packageState(routines::kReplicationMode).toInt(), 1);
    // The order matters: the handler switches the mode off first and then repeats the error with
    // RAISE. Without the RAISE the block would end normally and hide the failure; without the
    // DISABLE call the session would stay in replication mode.
    EXPECT_THROW(conn->execute("BEGIN\n"
                               "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                               "  RAISE_APPLICATION_ERROR(-20001, 'falha');\n"
                               "EXCEPTION WHEN OTHERS THEN\n"
                               "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                               "  RAISE;\n"
                               "END;"),
                 rtl::EDBEngineError);
    // The mode was already 1 before the failing block began, so a 0 here can only come from its
    // handler.
    EXPECT_EQ(conn->packageState(routines::kReplicationMode).toInt(), 0);
}

}  // namespace

// What the XML import of incoming invoices reads of advances and of the receivables that refund them.
TEST_F(CoreRoutines, OpenValuesOfTitlesAndAdvances) {
    // Open value is VALOR less what was received: 100 - 30 = 70.
    conn->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, VALOR_RECEBIDO) "
                  "VALUES (1, 1, 100, 30)");
    // No VALOR_RECEBIDO is given, and that has to count as nothing received: the whole 80 stays
    // open instead of the result turning into NULL.
    conn->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) VALUES (2, 1, 80)");
    // Settled in full, with a settlement date: 50 - 50 = 0, and the title is absent from the open
    // view.
    conn->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, VALOR_RECEBIDO, "
                  "DATA_BAIXA) VALUES (3, 1, 50, 50, DATE '2024-01-10')");
    // Title 5 settled in part: 100 at sight, 150 by a bank movement and 50 by cheque (their gross).
    conn->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) VALUES (5, 1, 400)");
    conn->execute("INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                  "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 5, 100, 90)");
    conn->execute("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                  "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 7, 5, 150, 160)");
    conn->execute("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
                  "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 5, 50, 50)");
    // Title 6 settled whole at sight leaves the open view; 5, settled in part, stays with the 100 it still
    // owes, as 1 and 2 do.
    conn->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) VALUES (6, 1, 60)");
    conn->execute("INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                  "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (2, 6, 60, 60)");
    // Sum and row count are joined into one text, so a wrong total and a superfluous row both
    // show: 70 + 80 + 100 = 250 over titles 1, 2 and 5.
    EXPECT_EQ(conn->selectValue("SELECT SUM(VALOR_ABERTO) || '/' || COUNT(*) FROM VELDA_FIN.V_TITULO_RECEBER_ABERTO")
                  .toString(),
              "250/3");
    // The function is asked title by title and has to agree with the view: 400 - 100 - 150 - 50 =
    // 100 for title 5. Title 4 was never inserted and gives 0, not an error.
    const struct {
        int titulo;
        double aberto;
    } casos[] = {{1, 70}, {2, 80}, {3, 0}, {4, 0}, {5, 100}, {6, 0}};
    for (const auto& c : casos) {
        Binds b{{"T", c.titulo}};
        EXPECT_EQ(conn->selectValue("SELECT VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:T) FROM DUAL", b).toDouble(), c.aberto)
            << c.titulo;
    }
    // Refunds and compensations of an advance: 0 unless the tables hold a value.
    Binds b{{"T", 901}};
    EXPECT_EQ(conn->selectValue("SELECT VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(:T) FROM DUAL", b).toDouble(), 0);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(:T) FROM DUAL", b).toDouble(), 0);
    // No column list, so the values go by the tables' column order: title first, then amount. The
    // two amounts differ, so a function reading the other one's table would be noticed.
    conn->execute("INSERT INTO VELDA_FIN.RESSARCIMENTO_ADIANTAMENTO VALUES (901, 12.5)");
    conn->execute("INSERT INTO VELDA_FIN.COMPENSACAO_ADIANTAMENTO VALUES (901, 7)");
    EXPECT_EQ(conn->selectValue("SELECT VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(:T) FROM DUAL", b).toDouble(), 12.5);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(:T) FROM DUAL", b).toDouble(), 7);
}
