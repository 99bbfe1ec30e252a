// Anonymous blocks run by the session: statements, control flow, variables, binds, routine calls,
// embedded SQL, exception handling and the transaction rules of a block.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/plsql/Plsql.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// A routine with every parameter mode, registered once for these tests.
void registerTestRoutines() {
    // The initialiser of a function-local static runs once per process, so later SetUp calls pass
    // straight through. The registry is reached through a shared instance() rather than through a
    // connection, so these routines outlive the fixture that first registered them.
    static const bool done = [] {
        // The order of this parameter list fixes the indexes the body uses: P_A is a[0], P_SOMA
        // a[1], P_ACUM a[2] and P_FATOR a[3]. Inserting or moving a parameter means renumbering
        // the body. P_FATOR is the one that may be left out and then takes the value 1, so a call
        // with A = 4 and ACUM = 10 gives SOMA = 4 * 1 = 4 and ACUM = 14.
        RoutineRegistry::instance().add(Routine{"TESTE_PLSQL.PKG_TESTE.CALCULA",
                                                false,
                                                {{"P_A", ParamMode::In, false, {}},
                                                 {"P_SOMA", ParamMode::Out, false, {}},
                                                 {"P_ACUM", ParamMode::InOut, false, {}},
                                                 {"P_FATOR", ParamMode::In, true, 1}},
                                                [](Connection&, RoutineArgs& a) {
                                                    // Out and InOut results travel back by overwriting
                                                    // their slot in the argument list. Slots follow the
                                                    // declaration and not the call, so the named call
                                                    // with p_fator 3, p_acum 1 and p_a 5 still stores 5
                                                    // * 3 = 15 here and 1 + 5 = 6 in the next slot.
                                                    a[1] = a[0].toDouble() * a[3].toDouble();
                                                    a[2] = a[2].toDouble() + a[0].toDouble();
                                                    // A procedure has no result of its own, so an
                                                    // invalid QVariant is returned; the values reach the
                                                    // caller through the argument slots.
                                                    return QVariant();
                                                }});
        // The true flag makes this a function, usable inside an expression. Calling it as a
        // statement has to fail with PLS-00221, which the case function_called_as_procedure
        // checks.
        RoutineRegistry::instance().add(Routine{
            "TESTE_PLSQL.DOBRO", true, {{"P_N", ParamMode::In, false, {}}}, [](Connection&, RoutineArgs& a) {
                // The result is a double whatever the argument's type, so DOBRO(4) + 1 yields 9.0.
                // The cases expect the integer 9, which matches because sameValue compares numbers
                // as doubles.
                return QVariant(a[0].toDouble() * 2);
            }});
        return true;
    }();
    (void)done;
}

// Fixture that gives each test its own session on an in-memory database holding three committed
// rows: (1, um, 10), (2, dois, 20) and (3, tres, 30). The expected counts and sums in the tests
// are worked out from these values, so changing a row here changes many expectations further down.
class PlsqlBlock : public ::testing::Test {
  protected:
    // Runs before each test and before each parameterised case. The table is created without a
    // drop first, so every openMemory call has to hand back a database that does not have it yet.
    void SetUp() override {
        registerTestRoutines();
        conn = Connection::openMemory(false);
        conn->execute(
            "CREATE TABLE VELDA.TESTE_PLSQL (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), VALOR "
            "NUMBER(15,2))");
        conn->execute("INSERT INTO VELDA.TESTE_PLSQL (ID, NOME, VALOR) VALUES (1, 'um', 10)");
        conn->execute("INSERT INTO VELDA.TESTE_PLSQL (ID, NOME, VALOR) VALUES (2, 'dois', 20)");
        conn->execute("INSERT INTO VELDA.TESTE_PLSQL (ID, NOME, VALOR) VALUES (3, 'tres', 30)");
        // Ends the transaction opened by the inserts. The transaction tests depend on it: a
        // ROLLBACK inside a block must come back to these three rows, and a session is expected to
        // be outside a transaction until a test writes something.
        conn->commit();
    }
    // The Binds object is both input and output: values set before the call are read by the block,
    // and binds the block assigns can be read from it afterwards. The int returned is the row
    // count of the last DML statement, as DmlCountsRowsAndSetsFoundFlags checks.
    int run(const QString& block, Binds& binds) { return plsql::runBlock(*conn, block, binds); }
    // The condition is appended to the query as SQL text, so the default 1 = 1 keeps the WHERE
    // clause valid and counts the whole table. The query runs on the test's own session and
    // therefore also sees rows not committed yet.
    int count(const QString& where = "1 = 1") {
        return conn->selectValue("SELECT COUNT(*) FROM VELDA.TESTE_PLSQL WHERE " + where).toInt();
    }
    std::shared_ptr<Connection> conn;
};

// One row of the parameterised suite. With errorCode left at 0 the block must succeed and the
// binds in out are checked for value and for their output flag. With any other code the block must
// fail with that code, and out then describes the binds as they stand after the failure.
struct BlockCase {
    // Becomes the last part of the test's name through the generator at the end of the suite, so
    // it must be unique and hold only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* block;
    // Binds set before the run. A bind that the block merely assigns does not need to be listed,
    // but one it reads does: the case missing_bind leaves one out and gets ORA-01008.
    std::vector<std::pair<QString, QVariant>> in;
    std::vector<std::pair<QString, QVariant>> out;  // expected binds after the run
    // Written without the sign: a block that raises -20001 is expected as 20001 here, while
    // SQLCODE inside the block gives the negative number, as in the case
    // others_handler_and_sqlerrm.
    int errorCode = 0;                              // expected Oracle code when the block fails
    // Left null when the code alone is enough to tell the error; the message is then not looked
    // at.
    const char* errorText = nullptr;                // part of the expected message
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

// Compares by the type of the expected value, since a block may return a number in another numeric
// type than the one written in the case. The order of the tests matters: nulls are settled first,
// then text and booleans, and whatever is left is compared as a number.
bool sameValue(const QVariant& actual, const QVariant& expected) {
    // An invalid QVariant stands for SQL NULL, and NULL matches nothing but NULL.
    if (!expected.isValid()) return !actual.isValid();
    // Needed because an invalid QVariant converts to 0, to false and to an empty string; without
    // this line a NULL result would pass for an expected 0.
    if (!actual.isValid()) return false;
    if (expected.typeId() == QMetaType::QString) return actual.toString() == expected.toString();
    if (expected.typeId() == QMetaType::Bool) return actual.toBool() == expected.toBool();
    // The tolerance absorbs rounding in binary fractions, and going through double lets an
    // expected int 14 match an actual 14.0.
    return std::abs(actual.toDouble() - expected.toDouble()) < 1e-9;
}

// Joins the fixture with the parameter interface, so each BlockCase runs on a freshly filled table
// and cannot see what another case wrote.
class BlockCases : public PlsqlBlock, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockCases, Runs) {
    const BlockCase& c = GetParam();
    Binds binds;
    // Inputs go in before the block runs. A case may pass Null as the value, which binds the name
    // to NULL; that differs from leaving the name out.
    for (const auto& [name, value] : c.in) binds.set(name, value);
    // Failing cases are handled with an explicit try block rather than EXPECT_THROW, because both
    // the code and the message of the caught exception have to be examined.
    if (c.errorCode) {
        try {
            run(c.block, binds);
            // Reached when the block did not throw. FAIL also returns from the test body, so the
            // checks on the binds after the catch are skipped.
            FAIL() << "expected ORA-" << c.errorCode;
        } catch (const rtl::EDBEngineError& e) {
            // The message is added to the output so that a wrong code can be traced without
            // running the block again. An exception of another type is not caught here and fails
            // the test through GoogleTest itself.
            EXPECT_EQ(e.ErrorCode(), c.errorCode) << e.Message().toStdString();
            if (c.errorText) {
                EXPECT_TRUE(e.Message().contains(c.errorText)) << e.Message().toStdString();
            }
        }
        // Shows how far a failed block got. For the unknown routine case X starts at 0 and must
        // still be 0: 1 would mean the first statement ran before the name was resolved, and 2
        // would mean the handler caught an error that belongs to compilation.
        for (const auto& [name, expected] : c.out)
            EXPECT_TRUE(sameValue(binds.value(name), expected)) << name.toStdString() << " after the error";
        return;
    }
    // An assertion rather than an expectation, because the binds of a block that threw say nothing
    // about the expected results.
    ASSERT_NO_THROW(run(c.block, binds));
    for (const auto& [name, expected] : c.out) {
        // Looks the bind up with find so that a bind that does not exist is told apart from one
        // that exists and holds NULL, which matters for cases expecting Null.
        const Bind* b = binds.find(name);
        // Must stay an ASSERT: it leaves the test before the pointer is dereferenced below.
        ASSERT_TRUE(b) << name.toStdString();
        EXPECT_TRUE(sameValue(b->value, expected))
            << name.toStdString() << " = " << b->value.toString().toStdString() << ", expected "
            << expected.toString().toStdString();
        // Besides its value, a bind the block wrote has to be marked as output. This holds also
        // for one that was supplied as input, such as ACUM passed to an InOut parameter.
        EXPECT_TRUE(b->output) << name.toStdString();
    }
}

// A default-constructed QVariant is invalid, which is how the cases write SQL NULL, both as an
// input and as an expected result.
const QVariant Null;

// The cases write bind names in upper case while most blocks use lower case, so they also rely on
// bind names ignoring case. Errors found while compiling are expected as 6550 with a PLS code in
// the text; run-time errors carry their own number. As a worked case, nested_calls_in_arguments
// binds A to NULL: NVL gives 3, DOBRO(1) gives 2, GREATEST(2, 2) gives 2, so S = 3 * 2 = 6 and
// ACUM = 1 + 3 = 4. The lambda at the end turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Language, BlockCases,
    ::testing::Values(
        BlockCase{"literal_to_bind", "BEGIN :x := 5; END;", {}, {{"X", 5}}},
        BlockCase{"expression_through_sql", "BEGIN :x := 2 + 3 * :y; END;", {{"Y", 4}}, {{"X", 14}}},
        BlockCase{"empty_text_is_null", "BEGIN :x := ''; END;", {{"X", "a"}}, {{"X", Null}}},
        BlockCase{"concatenation_with_null",
                  "DECLARE v VARCHAR2(10); BEGIN :x := 'a' || v || 'b'; END;",
                  {},
                  {{"X", "ab"}}},
        BlockCase{"locals_and_defaults",
                  "DECLARE\n  v NUMBER := 10;\n  t VARCHAR2(10) DEFAULT 'ab';\n  c CONSTANT INTEGER := 3;\n"
                  "BEGIN\n  v := v * c;\n  :n := v;\n  :t := t || 'c';\nEND;",
                  {},
                  {{"N", 30}, {"T", "abc"}}},
        BlockCase{"integer_rounds",
                  "DECLARE i INTEGER; BEGIN i := 2.5; :x := i; i := -2.5; :y := i; END;",
                  {},
                  {{"X", 3}, {"Y", -3}}},
        BlockCase{"text_to_number", "DECLARE n NUMBER; BEGIN n := '12'; :x := n + 1; END;", {}, {{"X", 13}}},
        BlockCase{"varchar2_too_small",
                  "DECLARE t VARCHAR2(3); BEGIN t := 'abcd'; END;",
                  {},
                  {},
                  6502,
                  "character string buffer too small"},
        BlockCase{"number_from_bad_text",
                  "DECLARE n NUMBER; BEGIN n := 'x1'; END;",
                  {},
                  {},
                  6502,
                  "numeric or value error"},
        BlockCase{"rowtype_and_type_accepted",
                  "DECLARE r VELDA.TESTE_PLSQL%ROWTYPE; n VELDA.TESTE_PLSQL.NOME%TYPE; BEGIN\n"
                  "  SELECT * INTO r FROM VELDA.TESTE_PLSQL WHERE ID = 2;\n  n := r.nome;\n  :x := n; :v := "
                  "r.VALOR;\nEND;",
                  {},
                  {{"X", "dois"}, {"V", 20}}},
        BlockCase{"if_elsif_else_first",
                  "BEGIN IF :n > 10 THEN :r := 'big'; ELSIF :n > 5 THEN :r := 'mid'; ELSE :r := 'small'; END "
                  "IF; END;",
                  {{"N", 11}},
                  {{"R", "big"}}},
        BlockCase{"if_elsif_else_middle",
                  "BEGIN IF :n > 10 THEN :r := 'big'; ELSIF :n > 5 THEN :r := 'mid'; ELSE :r := 'small'; END "
                  "IF; END;",
                  {{"N", 6}},
                  {{"R", "mid"}}},
        BlockCase{"if_null_condition_goes_to_else",
                  "BEGIN IF :n > 10 THEN :r := 'big'; ELSIF :n > 5 THEN :r := 'mid'; ELSE :r := 'small'; END "
                  "IF; END;",
                  {{"N", Null}},
                  {{"R", "small"}}},
        BlockCase{"boolean_variable",
                  "DECLARE ok BOOLEAN := FALSE; BEGIN IF NOT ok THEN ok := :n = 3; END IF; IF ok THEN :r := "
                  "1; ELSE :r := 0; END IF; END;",
                  {{"N", 3}},
                  {{"R", 1}}},
        BlockCase{"for_range_sum",
                  "DECLARE s NUMBER := 0; BEGIN FOR i IN 1..10 LOOP s := s + i; END LOOP; :x := s; END;",
                  {},
                  {{"X", 55}}},
        BlockCase{
            "for_reverse_order",
            "DECLARE s VARCHAR2(20); BEGIN FOR i IN REVERSE 1..3 LOOP s := s || i; END LOOP; :x := s; END;",
            {},
            {{"X", "321"}}},
        BlockCase{"for_empty_range",
                  "BEGIN :x := 0; FOR i IN 5..1 LOOP :x := :x + 1; END LOOP; END;",
                  {},
                  {{"X", 0}}},
        BlockCase{"for_bounds_from_binds",
                  "DECLARE s NUMBER := 0; BEGIN FOR i IN :a..:b LOOP s := s + 1; END LOOP; :x := s; END;",
                  {{"A", 2}, {"B", 4}},
                  {{"X", 3}}},
        BlockCase{"loop_exit_when",
                  "DECLARE i NUMBER := 0; BEGIN LOOP i := i + 1; EXIT WHEN i >= 4; END LOOP; :x := i; END;",
                  {},
                  {{"X", 4}}},
        BlockCase{"exit_inside_if_leaves_loop",
                  "DECLARE i NUMBER := 0; BEGIN FOR j IN 1..100 LOOP i := j; IF j = 7 THEN EXIT; END IF; END "
                  "LOOP; :x := i; END;",
                  {},
                  {{"X", 7}}},
        BlockCase{"while_loop",
                  "DECLARE i NUMBER := 1; BEGIN WHILE i < 100 LOOP i := i * 3; END LOOP; :x := i; END;",
                  {},
                  {{"X", 243}}},
        BlockCase{
            "nested_block_scopes",
            "DECLARE v NUMBER := 1; BEGIN DECLARE v NUMBER := 2; BEGIN :inner := v; END; :outer := v; END;",
            {},
            {{"INNER", 2}, {"OUTER", 1}}},
        BlockCase{"return_stops_the_block", "BEGIN :x := 1; RETURN; :x := 2; END;", {}, {{"X", 1}}},
        BlockCase{"stored_function_in_expression",
                  "BEGIN :x := TESTE_PLSQL.DOBRO(:n) + 1; END;",
                  {{"N", 4}},
                  {{"X", 9}}},
        BlockCase{"stored_function_directly", "BEGIN :x := teste_plsql.dobro(21); END;", {}, {{"X", 42}}},
        BlockCase{"procedure_positional_out_inout",
                  "BEGIN TESTE_PLSQL.PKG_TESTE.CALCULA(:a, :soma, :acum); END;",
                  {{"A", 4}, {"ACUM", 10}},
                  {{"SOMA", 4}, {"ACUM", 14}}},
        BlockCase{"procedure_named_arguments",
                  "DECLARE s NUMBER; t NUMBER := 1; BEGIN TESTE_PLSQL.PKG_TESTE.CALCULA(p_fator => 3, p_acum "
                  "=> t, p_soma => s, p_a => 5);"
                  " :s := s; :t := t; END;",
                  {},
                  {{"S", 15}, {"T", 6}}},
        BlockCase{"procedure_mixed_arguments",
                  "BEGIN TESTE_PLSQL.PKG_TESTE.CALCULA(2, :soma, P_ACUM => :acum, P_FATOR => 10); END;",
                  {{"ACUM", 0}},
                  {{"SOMA", 20}, {"ACUM", 2}}},
        BlockCase{"out_argument_must_be_assignable",
                  "BEGIN TESTE_PLSQL.PKG_TESTE.CALCULA(1, 2, :acum); END;",
                  {{"ACUM", 0}},
                  {},
                  6550,
                  "PLS-00363"},
        BlockCase{
            "missing_argument", "BEGIN TESTE_PLSQL.PKG_TESTE.CALCULA(1); END;", {}, {}, 6550, "PLS-00306"},
        BlockCase{"unknown_named_argument",
                  "BEGIN TESTE_PLSQL.PKG_TESTE.CALCULA(1, :s, :a, P_X => 1); END;",
                  {{"S", 0}, {"A", 0}},
                  {},
                  6550,
                  "PLS-00306"},
        BlockCase{"unknown_routine",
                  "BEGIN VELDA.PKG_NAO_EXISTE.FAZ; END;",
                  {},
                  {},
                  6550,
                  "PLS-00201: identifier 'VELDA.PKG_NAO_EXISTE.FAZ' must be declared"},
        BlockCase{"unknown_routine_is_not_caught_and_nothing_runs",
                  "BEGIN :x := 1; VELDA.PKG_NAO_EXISTE.FAZ; EXCEPTION WHEN OTHERS THEN :x := 2; END;",
                  {{"X", 0}},
                  {{"X", 0}},
                  6550,
                  "PLS-00201"},
        BlockCase{
            "function_called_as_procedure", "BEGIN TESTE_PLSQL.DOBRO(1); END;", {}, {}, 6550, "PLS-00221"},
        BlockCase{"missing_bind",
                  "BEGIN :x := :nao_informado; END;",
                  {},
                  {},
                  1008,
                  "ORA-01008: not all variables bound"},
        BlockCase{"raise_application_error",
                  "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido bloqueado'); END;",
                  {},
                  {},
                  20001,
                  "ORA-20001: Pedido bloqueado"},
        BlockCase{"raise_application_error_out_of_range",
                  "BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;",
                  {},
                  {},
                  21000,
                  nullptr},
        BlockCase{"others_handler_and_sqlerrm",
                  "BEGIN RAISE_APPLICATION_ERROR(-20005, 'falhou'); EXCEPTION WHEN OTHERS THEN :m := "
                  "SQLERRM; :c := SQLCODE; END;",
                  {},
                  {{"M", "ORA-20005: falhou"}, {"C", -20005}}},
        BlockCase{"sqlerrm_in_expression",
                  "BEGIN RAISE_APPLICATION_ERROR(-20005, 'falhou'); EXCEPTION WHEN OTHERS THEN :m := 'Erro: "
                  "' || SQLERRM; END;",
                  {},
                  {{"M", "Erro: ORA-20005: falhou"}}},
        BlockCase{"handler_picks_by_name",
                  "BEGIN SELECT NOME INTO :x FROM VELDA.TESTE_PLSQL WHERE ID = 99;\n"
                  "EXCEPTION WHEN TOO_MANY_ROWS THEN :r := 'many'; WHEN NO_DATA_FOUND THEN :r := 'none'; :c "
                  ":= SQLCODE; END;",
                  {},
                  {{"R", "none"}, {"C", 100}}},
        BlockCase{"select_into_no_rows",
                  "BEGIN SELECT NOME INTO :x FROM VELDA.TESTE_PLSQL WHERE ID = 99; END;",
                  {},
                  {},
                  1403,
                  "ORA-01403: no data found"},
        BlockCase{"select_into_many_rows",
                  "BEGIN SELECT NOME INTO :x FROM VELDA.TESTE_PLSQL; END;",
                  {},
                  {},
                  1422,
                  nullptr},
        BlockCase{"select_into_several_targets",
                  "DECLARE n VARCHAR2(20); v NUMBER; BEGIN SELECT NOME, VALOR * 2 INTO n, v FROM "
                  "VELDA.TESTE_PLSQL WHERE ID = :id;"
                  " :n := n; :v := v; END;",
                  {{"ID", 3}},
                  {{"N", "tres"}, {"V", 60}}},
        BlockCase{"select_into_needs_into",
                  "BEGIN SELECT NOME FROM VELDA.TESTE_PLSQL; END;",
                  {},
                  {},
                  6550,
                  "PLS-00428"},
        BlockCase{
            "select_into_column_count",
            "DECLARE a NUMBER; b NUMBER; BEGIN SELECT ID INTO a, b FROM VELDA.TESTE_PLSQL WHERE ID = 1; END;",
            {},
            {},
            6550,
            "not enough values"},
        BlockCase{"raise_reraises_to_outer",
                  "BEGIN\n  BEGIN RAISE_APPLICATION_ERROR(-20002, 'interno');\n  EXCEPTION WHEN OTHERS THEN "
                  ":inner := 1; RAISE; END;\n"
                  "EXCEPTION WHEN OTHERS THEN :outer := SQLERRM; END;",
                  {},
                  {{"INNER", 1}, {"OUTER", "ORA-20002: interno"}}},
        BlockCase{
            "handled_inner_error_lets_outer_go_on",
            "BEGIN BEGIN RAISE NO_DATA_FOUND; EXCEPTION WHEN NO_DATA_FOUND THEN :a := 1; END; :b := 2; END;",
            {},
            {{"A", 1}, {"B", 2}}},
        BlockCase{"unhandled_by_named_handler_propagates",
                  "BEGIN RAISE_APPLICATION_ERROR(-20003, 'x'); EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;",
                  {},
                  {},
                  20003,
                  nullptr},
        BlockCase{"error_in_handler_propagates",
                  "BEGIN RAISE NO_DATA_FOUND; EXCEPTION WHEN OTHERS THEN RAISE_APPLICATION_ERROR(-20009, 'no "
                  "handler'); END;",
                  {},
                  {},
                  20009,
                  "ORA-20009: no handler"},
        BlockCase{"raise_outside_handler", "BEGIN RAISE; END;", {}, {}, 6550, "PLS-00367"},
        BlockCase{"exit_outside_loop", "BEGIN EXIT; END;", {}, {}, 6550, "PLS-00376"},
        BlockCase{"syntax_error_names_symbol",
                  "BEGIN :x := 1 END;",
                  {},
                  {},
                  6550,
                  "PLS-00103: Encountered the symbol \"END\""},
        BlockCase{"missing_end", "BEGIN NULL;", {}, {}, 6550, "PLS-00103"},
        // A stray comma must not turn an expression into a list whose first value is taken.
        BlockCase{"comma_in_assignment",
                  "BEGIN :x := 1, 2; END;",
                  {},
                  {},
                  6550,
                  "PLS-00103: Encountered the symbol \",\""},
        BlockCase{"comma_in_exit_condition",
                  "DECLARE i NUMBER := 0; BEGIN LOOP i := i + 1; EXIT WHEN i >= 4, 1 = 1; END LOOP; END;",
                  {},
                  {},
                  6550,
                  "PLS-00103: Encountered the symbol \",\""},
        BlockCase{"comma_in_argument_stays_an_argument_separator",
                  "BEGIN :x := NVL(NULL, 3) + GREATEST(1, 2); END;",
                  {},
                  {{"X", 5}}},
        BlockCase{"empty_body", "BEGIN END;", {}, {}, 6550, "PLS-00103"},
        BlockCase{"cursor_not_supported",
                  "DECLARE CURSOR c IS SELECT 1 FROM DUAL; BEGIN NULL; END;",
                  {},
                  {},
                  6550,
                  "CURSOR"},
        BlockCase{
            "execute_immediate_not_supported", "BEGIN EXECUTE IMMEDIATE 'x'; END;", {}, {}, 6550, "EXECUTE"},
        BlockCase{"unknown_exception_name",
                  "BEGIN NULL; EXCEPTION WHEN MINHA_EXCECAO THEN NULL; END;",
                  {},
                  {},
                  6550,
                  "MINHA_EXCECAO"},
        BlockCase{"assignment_to_constant",
                  "DECLARE c CONSTANT NUMBER := 1; BEGIN c := 2; END;",
                  {},
                  {},
                  6550,
                  "PLS-00363"},
        BlockCase{"assignment_to_undeclared", "BEGIN v := 2; END;", {}, {}, 6550, "PLS-00201"},
        BlockCase{"unterminated_string", "BEGIN :x := 'abc; END;", {}, {}, 1756, nullptr},
        BlockCase{"comments_and_labels",
                  "/* cabeçalho */ BEGIN -- comentário\n <<passo>> :x := 1; /* fim */ END passo_final;",
                  {},
                  {{"X", 1}}},
        BlockCase{"windows_line_ends",
                  "BEGIN\r\n  :x := 1;\r\n  -- nota\r\n  :y := 'a';\r\nEND;\r\n",
                  {},
                  {{"X", 1}, {"Y", "a"}}},
        BlockCase{"case_expression_in_assignment",
                  "BEGIN :x := CASE WHEN :n > 1 THEN 'muitos' ELSE 'um' END; END;",
                  {{"N", 3}},
                  {{"X", "muitos"}}},
        BlockCase{"case_expression_in_condition",
                  "BEGIN IF CASE WHEN :n > 1 THEN 1 ELSE 0 END = 1 THEN :x := 'sim'; ELSE :x := 'nao'; END "
                  "IF; END;",
                  {{"N", 0}},
                  {{"X", "nao"}}},
        BlockCase{"nested_calls_in_arguments",
                  "BEGIN TESTE_PLSQL.PKG_TESTE.CALCULA(NVL(:a, 3), :s, :acum, GREATEST(2, "
                  "TESTE_PLSQL.DOBRO(1))); END;",
                  {{"A", Null}, {"ACUM", 1}},
                  {{"S", 6}, {"ACUM", 4}}},
        BlockCase{"keywords_inside_strings",
                  "BEGIN :x := 'END; BEGIN -- /* nada */'; END;",
                  {},
                  {{"X", "END; BEGIN -- /* nada */"}}},
        BlockCase{"record_field_assignment",
                  "DECLARE r VELDA.TESTE_PLSQL%ROWTYPE; BEGIN r.nome := 'novo'; :x := r.nome || '!'; END;",
                  {},
                  {{"X", "novo!"}}},
        BlockCase{"rowcount_after_select_into",
                  "DECLARE n VARCHAR2(20); BEGIN SELECT NOME INTO n FROM VELDA.TESTE_PLSQL WHERE ID = 1; :c "
                  ":= SQL%ROWCOUNT; END;",
                  {},
                  {{"C", 1}}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// ---- embedded SQL ------------------------------------------------------------------------------------

TEST_F(PlsqlBlock, DmlCountsRowsAndSetsFoundFlags) {
    // Just V is supplied; RC, FOUND and NOTFOUND come into being when the block assigns them.
    Binds binds{{"V", 5}};
    // The UPDATE touches IDs 2 and 3, turning 20 into 25 and 30 into 35. The DELETE, written
    // without FROM as Oracle allows, matches nothing and so replaces the implicit cursor's state:
    // the count goes from 2 to 0 and NOTFOUND becomes true.
    const int rows =
        run("BEGIN\n"
            "  UPDATE VELDA.TESTE_PLSQL SET VALOR = VALOR + :v WHERE ID >= 2;\n"
            "  :rc := SQL%ROWCOUNT;\n"
            "  IF SQL%FOUND THEN :found := 1; END IF;\n"
            "  DELETE VELDA.TESTE_PLSQL WHERE ID = 99;\n"
            "  IF SQL%NOTFOUND THEN :notfound := 1; END IF;\n"
            "END;",
            binds);
    // Still 2 because the block copied SQL%ROWCOUNT before the DELETE reset it.
    EXPECT_EQ(binds.value("RC").toInt(), 2);
    EXPECT_EQ(binds.value("FOUND").toInt(), 1);
    EXPECT_EQ(binds.value("NOTFOUND").toInt(), 1);
    EXPECT_EQ(rows, 0) << "the result is SQL%ROWCOUNT of the last DML";
    EXPECT_EQ(count("VALOR = 25 OR VALOR = 35"), 2);
}

TEST_F(PlsqlBlock, LocalsInSqlAreBoundAndAliasesKept) {
    // "i" is a loop index and also a table alias: the qualified use stays the alias.
    Binds binds;
    // In the first pass the unqualified i is 1, so v_nome becomes 'um' and the row (11,
    // 'um_copia', 100) is added; the second pass adds (12, 'dois_copia', 200). Locals and the loop
    // index have to be passed to the SQL as values, also inside expressions such as i + 10.
    run("DECLARE\n"
        "  v_nome VARCHAR2(20);\n"
        "BEGIN\n"
        "  FOR i IN 1..2 LOOP\n"
        "    SELECT i.NOME INTO v_nome FROM VELDA.TESTE_PLSQL i WHERE i.ID = i;\n"
        "    INSERT INTO VELDA.TESTE_PLSQL (ID, NOME, VALOR) VALUES (i + 10, v_nome || '_copia', i * 100);\n"
        "  END LOOP;\n"
        "END;",
        binds);
    // Row 12 proves that the second pass selected with i = 2 and that v_nome was overwritten, not
    // kept from the first pass.
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 12").toString(), "dois_copia");
    EXPECT_EQ(conn->selectValue("SELECT VALOR FROM VELDA.TESTE_PLSQL WHERE ID = 11").toInt(), 100);
}

TEST_F(PlsqlBlock, ColumnsComeBeforeLocalsInSql) {
    // Locals named as the table's columns. As Oracle resolves names, inside the statement a name that
    // is a column is the column (SET, WHERE); where no column is in scope (VALUES) it is the local.
    Binds binds;
    // The locals give the inserts (7, 'sete', 70) and (8, 'sete+1', 71). In the UPDATE v_id is the
    // one name that is not a column, so row 1 is chosen and its own name and value are changed, to
    // 'um!' and 10 * 2 = 20.
    run("DECLARE\n"
        "  id NUMBER := 7;\n"
        "  nome VARCHAR2(20) := 'sete';\n"
        "  valor NUMBER := 70;\n"
        "  v_id NUMBER := 1;\n"
        "  t NUMBER;\n"
        "BEGIN\n"
        "  INSERT INTO VELDA.TESTE_PLSQL (ID, NOME, VALOR) VALUES (id, nome, valor);\n"
        "  INSERT INTO VELDA.TESTE_PLSQL VALUES (id + 1, nome || '+1', valor + 1);\n"
        "  UPDATE VELDA.TESTE_PLSQL SET NOME = nome || '!', valor = valor * 2 WHERE ID = v_id;\n"
        "  SELECT SUM(x.VALOR) total INTO t FROM VELDA.TESTE_PLSQL x WHERE x.ID = id;\n"
        "  :t := t;\n"
        "END;",
        binds);
    EXPECT_EQ(conn->selectValue("SELECT NOME || '/' || VALOR FROM VELDA.TESTE_PLSQL WHERE ID = 7").toString(),
              "sete/70");
    EXPECT_EQ(conn->selectValue("SELECT NOME || '/' || VALOR FROM VELDA.TESTE_PLSQL WHERE ID = 8").toString(),
              "sete+1/71");
    // Had the locals won inside SET, this row would read 'sete!' and 140.
    EXPECT_EQ(conn->selectValue("SELECT NOME || '/' || VALOR FROM VELDA.TESTE_PLSQL WHERE ID = 1").toString(),
              "um!/20");
    // The condition is true for each row, so the sum covers the whole table as it stands after the
    // UPDATE: 211 in total. If id had been taken as the local 7, the result would be 70.
    EXPECT_EQ(binds.value("T").toInt(), 20 + 20 + 30 + 70 + 71)
        << "x.ID = id compares the column with itself";
}

TEST_F(PlsqlBlock, ForQueryLoopReadsRecordFields) {
    // The form the outgoing-note print writes: a bind inside the cursor query, the record in the update.
    Binds binds{{"minimo", 15}, {"sufixo", "_x"}};
    // With minimo = 15 the query returns IDs 2 and 3, and the updates write 'dois_x' and 'tres_x'.
    // The two binds are used in different statements of the block, and the record's fields are
    // found whatever the case in which the query and the body write them.
    run("BEGIN\n"
        "FOR reg IN (                       \n"
        " SELECT /*PRG #1*/ t.ID, t.nome\n"
        "   FROM velda.teste_plsql t\n"
        "  WHERE t.valor >= :minimo ) LOOP \n"
        "                                                                  \n"
        "    UPDATE velda.teste_plsql SET nome = reg.nome || :sufixo WHERE id = reg.id;  \n"
        "END LOOP;\n"
        "END;",
        binds);
    // The underscore in LIKE matches any single character, so this counts names that end in x
    // after at least one other character. None of the starting names does, which leaves the two
    // updated rows.
    EXPECT_EQ(count("NOME LIKE '%_x'"), 2);
    // Row 1 has the value 10, below the minimum, and must keep its name.
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 1").toString(), "um");
}

TEST_F(PlsqlBlock, ForQueryRowsAreFixedWhenTheLoopStarts) {
    Binds binds;
    // The body inserts into the table its own query reads. The three starting rows produce IDs
    // 101, 102 and 103; if the loop saw them it would go on with 201 and so on instead of stopping
    // after three passes.
    run("DECLARE n NUMBER := 0; BEGIN\n"
        "  FOR r IN (SELECT ID FROM VELDA.TESTE_PLSQL) LOOP\n"
        "    INSERT INTO VELDA.TESTE_PLSQL (ID, NOME) VALUES (r.ID + 100, 'novo');\n"
        "    n := n + 1;\n"
        "  END LOOP;\n"
        "  :n := n;\n"
        "END;",
        binds);
    EXPECT_EQ(binds.value("N").toInt(), 3);
    // Three original rows plus one insert for each pass.
    EXPECT_EQ(count(), 6);
}

TEST_F(PlsqlBlock, UniqueViolationIsDupValOnIndex) {
    Binds binds;
    // ID 1 already exists, so the INSERT breaks the primary key and control jumps to the handler
    // without reaching the assignment of 'inserted'. The UPDATE in the handler also shows that the
    // session can still write after the failed statement.
    run("BEGIN\n"
        "  INSERT INTO VELDA.TESTE_PLSQL (ID, NOME) VALUES (1, 'repetido');\n"
        "  :r := 'inserted';\n"
        "EXCEPTION WHEN DUP_VAL_ON_INDEX THEN\n"
        "  UPDATE VELDA.TESTE_PLSQL SET NOME = 'repetido' WHERE ID = 1;\n"
        "  :r := 'updated';\n"
        "END;",
        binds);
    EXPECT_EQ(binds.value("R").toString(), "updated");
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 1").toString(), "repetido");
}

TEST_F(PlsqlBlock, LockTableRuns) {
    Binds binds;
    // The assignment after the LOCK statement lets the next check tell that the block went on past
    // it, not merely that nothing was thrown.
    EXPECT_NO_THROW(run("BEGIN LOCK TABLE VELDA.TESTE_PLSQL IN EXCLUSIVE MODE NOWAIT; :x := 1; END;", binds));
    EXPECT_EQ(binds.value("X").toInt(), 1);
}

TEST_F(PlsqlBlock, DatesComeBackAsDates) {
    Binds binds;
    // Adding 1 to a date moves it by one day, so D is 16 March while T, formatted from the
    // unchanged variable, stays at 15 March.
    run("DECLARE d DATE; BEGIN d := TO_DATE('15/03/2024', 'DD/MM/YYYY'); :d := d + 1; :t := TO_CHAR(d, "
        "'YYYY-MM-DD'); END;",
        binds);
    EXPECT_EQ(binds.value("T").toString(), "2024-03-15");
    // Read as a date-time and cut down to its date, so the check does not depend on the time part.
    EXPECT_EQ(binds.value("D").toDateTime().date(), QDate(2024, 3, 16));
}

// ---- transactions --------------------------------------------------------------------------------

TEST_F(PlsqlBlock, CommitInsideTheBlockEndsTheSessionTransaction) {
    // Opens a transaction in the session before the block starts, so that the COMMIT inside the
    // block has earlier work to include.
    conn->execute("UPDATE VELDA.TESTE_PLSQL SET NOME = 'antes' WHERE ID = 1");
    ASSERT_TRUE(conn->inTransaction());
    Binds binds;
    // COMMIT is not limited to the block: it makes permanent both the session's pending change to
    // row 1 and the block's change to row 2.
    run("BEGIN UPDATE VELDA.TESTE_PLSQL SET NOME = 'bloco' WHERE ID = 2; COMMIT; END;", binds);
    EXPECT_FALSE(conn->inTransaction());
    // With the transaction already ended there is nothing left to undo. This call makes the two
    // reads below prove that the changes were committed and not merely visible to the session.
    conn->rollback();
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 1").toString(), "antes");
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 2").toString(), "bloco");
}

TEST_F(PlsqlBlock, RollbackInsideTheBlockUndoesTheSessionWork) {
    // This change is left uncommitted, so the ROLLBACK in the block reaches back past the block's
    // start to the commit made in SetUp.
    conn->execute("UPDATE VELDA.TESTE_PLSQL SET NOME = 'antes' WHERE ID = 1");
    Binds binds;
    run("BEGIN ROLLBACK; END;", binds);
    EXPECT_FALSE(conn->inTransaction());
    // The name is 'um' again, the value the fixture committed.
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 1").toString(), "um");
}

TEST_F(PlsqlBlock, FailedBlockUndoesOnlyItsOwnWrites) {
    // Pending work of the session from before the block, which the failing block must leave alone.
    conn->execute("UPDATE VELDA.TESTE_PLSQL SET NOME = 'sessao' WHERE ID = 1");
    Binds binds;
    // The error leaves the block unhandled, so the block behaves as a single statement: its change
    // to row 2 is undone, back to 'dois', while the change made before it stays.
    EXPECT_THROW(run("BEGIN\n"
                     "  UPDATE VELDA.TESTE_PLSQL SET NOME = 'bloco' WHERE ID = 2;\n"
                     "  RAISE_APPLICATION_ERROR(-20001, 'recusado');\n"
                     "END;",
                     binds),
                 rtl::EDBEngineError);
    // The transaction must still be open, since it holds the session's own change and the caller
    // has yet to decide between commit and rollback.
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 1").toString(), "sessao");
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 2").toString(), "dois");
}

TEST_F(PlsqlBlock, FailedBlockOnACleanSessionLeavesNoTransaction) {
    Binds binds;
    // The second INSERT repeats the primary key 50. The first one had succeeded, but it belongs to
    // the same failed block and has to go as well.
    EXPECT_THROW(run("BEGIN INSERT INTO VELDA.TESTE_PLSQL (ID) VALUES (50); INSERT INTO VELDA.TESTE_PLSQL "
                     "(ID) VALUES (50); END;",
                     binds),
                 rtl::EDBEngineError);
    EXPECT_EQ(count("ID = 50"), 0);
}

TEST_F(PlsqlBlock, FailedBlockKeepsWhatASecondSessionWrote) {
    // A routine that writes through a second session, as the integration screens do: that write
    // commits on its own and must survive the undo of the failing block.
    RoutineRegistry::instance().add(
        Routine{"TESTE_PLSQL.GRAVA_EM_OUTRA_SESSAO",
                false,
                {{"P_ID", ParamMode::In, false, {}}},
                [](Connection& c, RoutineArgs& a) {
                    // Opened from the session that is running the block, so both work on the same
                    // database. There is no commit call on it, and the test relies on its single
                    // INSERT being kept without one.
                    auto second = c.openSecond();
                    Binds binds{{"ID", a[0]}};
                    second->execute("INSERT INTO VELDA.TESTE_PLSQL (ID, NOME) VALUES (:ID, 'outra')", binds);
                    return QVariant();
                }});
    // Puts the calling session in a transaction, so the undo of the block has to happen inside
    // work that is still pending.
    conn->execute("UPDATE VELDA.TESTE_PLSQL SET NOME = 'sessao' WHERE ID = 1");
    Binds binds;
    // The write of the second session falls between the block's own UPDATE and the failure. An
    // undo that put the whole database back to its state at the block's start would lose row 40;
    // undoing the block's own writes keeps it.
    EXPECT_THROW(run("BEGIN\n"
                     "  UPDATE VELDA.TESTE_PLSQL SET NOME = 'bloco' WHERE ID = 2;\n"
                     "  TESTE_PLSQL.GRAVA_EM_OUTRA_SESSAO(40);\n"
                     "  RAISE_APPLICATION_ERROR(-20001, 'recusado');\n"
                     "END;",
                     binds),
                 rtl::EDBEngineError);
    // Checked once here, with the session's transaction still open, and once more after the
    // commit, so that neither the undo nor the later commit removes the row.
    EXPECT_EQ(count("ID = 40"), 1);
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 2").toString(), "dois");
    conn->commit();
    EXPECT_EQ(count("ID = 40"), 1);
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 1").toString(), "sessao");
}

TEST(PlsqlBlockSequences, FailedBlockDoesNotGiveANumberTwice) {
    // The database has to be a file because it is closed and opened again below. The directory is
    // declared first so that it is destroyed last, after the connections to the file inside it.
    QTemporaryDir dir;
    const QString path = dir.filePath("seq.db");
    // Declared outside the inner scope because it is compared after the first connection has gone.
    qlonglong before = 0;
    {
        // The sequence and the CLAUSULA_IN table used here are not created by the test, so they
        // have to be present in a newly opened database. The inner scope drops this connection
        // before the file is opened again.
        auto conn = Connection::open(path, false);
        before = conn->selectValue("SELECT VELDA.SQ_PREFERENCIA_USUARIO.NEXTVAL FROM DUAL").toLongLong();
        conn->execute("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)");  // the session is in a
                                                                                       // transaction
        Binds binds;
        // The block draws the next number and then fails. Its writes are undone, but a number that
        // was handed out must stay used, as with an Oracle sequence, since the caller may already
        // have seen it.
        EXPECT_THROW(plsql::runBlock(*conn,
                                     "BEGIN SELECT VELDA.SQ_PREFERENCIA_USUARIO.NEXTVAL INTO :n FROM DUAL;"
                                     " RAISE_APPLICATION_ERROR(-20001, 'x'); END;",
                                     binds),
                     rtl::EDBEngineError);
        conn->commit();
    }
    auto again = Connection::open(path, false);
    // If the first number was 1, the failed block took 2 and a new session must get 3. Getting 2
    // would mean that the undo had also turned the sequence back.
    EXPECT_EQ(again->selectValue("SELECT VELDA.SQ_PREFERENCIA_USUARIO.NEXTVAL FROM DUAL").toLongLong(),
              before + 2);
}

TEST_F(PlsqlBlock, HandledErrorKeepsTheBlocksEarlierWrites) {
    Binds binds;
    // The duplicate ID 1 makes the INSERT fail, and the handler swallows the error. Since the
    // block then ends normally, the UPDATE before the failing statement is kept; an unhandled
    // error would have undone it.
    run("BEGIN\n"
        "  UPDATE VELDA.TESTE_PLSQL SET NOME = 'feito' WHERE ID = 3;\n"
        "  INSERT INTO VELDA.TESTE_PLSQL (ID) VALUES (1);\n"
        "EXCEPTION WHEN OTHERS THEN NULL;\n"
        "END;",
        binds);
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA.TESTE_PLSQL WHERE ID = 3").toString(), "feito");
}

// ---- through the session -------------------------------------------------------------------------

TEST_F(PlsqlBlock, SessionRunsBlocksThroughPrepare) {
    // Blocks share the ordinary prepare, bind and execute path of the session, and the statement
    // must recognise from its text that it is one.
    auto st = conn->prepare("BEGIN :total := :a + :b; END;");
    EXPECT_TRUE(st->isBlock());
    // TOTAL is not bound here although the block writes it. It appears among the statement's binds
    // after execute, and the names are given in upper case against lower case in the text.
    st->bind("A", 2.5, BindType::Float);
    st->bind("B", 4, BindType::Float);
    st->execute();
    // 2.5 + 4; the values are read from the statement's own binds because no Binds object is
    // passed in on this path.
    EXPECT_DOUBLE_EQ(st->binds().value("TOTAL").toDouble(), 6.5);
}

TEST(PlsqlIsBlock, FirstWordDecides) {
    // Local table type, since the check works on text alone and needs neither a session nor the
    // fixture.
    struct Case {
        const char* text;
        bool block;
    };
    // Leading blanks and both comment styles are skipped, and case is ignored. BEGINNING shows
    // that the whole word must match and not just its start, the UPDATE that a later BEGIN does
    // not count, and the empty text that having no word at all gives false.
    const Case cases[] = {{"BEGIN NULL; END;", true},
                          {"  begin\n null; end;", true},
                          {"DECLARE x NUMBER; BEGIN NULL; END;", true},
                          {"-- nota\n/* x */ BEGIN NULL; END;", true},
                          {"SELECT 1 FROM DUAL", false},
                          {"BEGINNING", false},
                          {"UPDATE T SET BEGIN = 1", false},
                          {"", false}};
    // An expectation rather than an assertion, so one wrong answer does not hide the others; the
    // text is printed to tell which entry failed.
    for (const Case& c : cases) EXPECT_EQ(plsql::isBlock(c.text), c.block) << c.text;
}

}  // namespace
