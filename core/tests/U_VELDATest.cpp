// The shared database functions on the in-memory installation.

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

namespace {

using VeldaDb = SessaoTeste;

// ---- Sequences and configuration ------------------------------------------------------------------------

TEST_F(VeldaDb, ProximoSequencialGivesTheNextValues) {
    EXPECT_EQ(ProximoSequencial(QStringLiteral("VELDA.SQ_PREFERENCIA_USUARIO")), 1.0);
    // The blanks around the name are dropped, so this call reaches the same sequence and gets 2,
    // the value after the first call's 1.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("  VELDA.SQ_PREFERENCIA_USUARIO ")), 2.0);
}

TEST_F(VeldaDb, ProximoSequencialReportsEveryFailureAsAMissingSequence) {
    struct Caso {
        QString nome, mensagem;
    };
    // The second case shows that the message quotes the name without its outer blanks. The third
    // holds a whole statement and must end in the same message as a name that does not exist.
    const Caso casos[] = {
        {QStringLiteral("VELDA.SQ_NAO_EXISTE"), QStringLiteral("Sequence VELDA.SQ_NAO_EXISTE não existe!")},
        {QStringLiteral("  VELDA.SQ_NAO_EXISTE  "),
         QStringLiteral("Sequence VELDA.SQ_NAO_EXISTE não existe!")},
        {QStringLiteral("DUAL; DELETE VELDA.LOG_VELDA"),
         QStringLiteral("Sequence DUAL; DELETE VELDA.LOG_VELDA não existe!")},
    };
    for (const Caso& c : casos) {
        try {
            ProximoSequencial(c.nome);
            // Reached only when the call did not throw, so a name that is wrongly accepted fails
            // the test.
            ADD_FAILURE() << c.nome.toStdString();
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

TEST_F(VeldaDb, LeConfiguracaoReadsTheRowOrNull) {
    // The update has no WHERE because the function is given only a column name and no key; the
    // table is read as a single row of settings.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 1058"));
    conexao->commit();
    EXPECT_EQ(LeConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt(), 1058);
    // A column that is NULL gives an invalid QVariant. The check after the DELETE gets the same
    // for a missing row, so a caller cannot tell the two cases apart.
    EXPECT_FALSE(LeConfiguracao(QStringLiteral("ativa_log_auditoria")).isValid());
    Sql(QStringLiteral("DELETE VELDA.CONFIG_VELDA"));
    conexao->commit();
    EXPECT_FALSE(LeConfiguracao(QStringLiteral("codigo_pais_empresa")).isValid());
    // The argument goes into the statement as a column name, so text that is more than a name has
    // to raise an exception.
    EXPECT_THROW(LeConfiguracao(QStringLiteral("1 FROM DUAL --")), rtl::Exception);
}

// ---- Lookups --------------------------------------------------------------------------------------------

TEST_F(VeldaDb, BuscaValorCampoFindsTheFirstMatchingRow) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES "
                       "(1, 'Um', 'FRIG')"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES "
                       "(2, 'Dois', 'SOAP')"));
    conexao->commit();
    EXPECT_EQ(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                              QStringLiteral("CODIGO_EMPRESA"), 2)
                  .toString(),
              QStringLiteral("Dois"));
    // The key value may be text as well as a number; the column it is compared with decides which
    // is suitable.
    EXPECT_EQ(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                              QStringLiteral("RAMO_ATIVIDADE"), QStringLiteral("FRIG"))
                  .toString(),
              QStringLiteral("Um"));
    // This form writes its result into a variable. The old text "antes" shows that a search
    // without a match overwrites it and does not leave the earlier value standing.
    QVariant resultado = QStringLiteral("antes");
    // Company 2 exists, but its activity is SOAP, so the extra condition on FRIG excludes it and
    // nothing is found.
    BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                    QStringLiteral("CODIGO_EMPRESA"), resultado, QVariant(2.0),
                    QStringLiteral("RAMO_ATIVIDADE = 'FRIG'"));
    EXPECT_FALSE(resultado.isValid());
    // A value that looks like SQL is only a value.
    EXPECT_FALSE(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                 QStringLiteral("RAMO_ATIVIDADE"), QStringLiteral("x' OR '1'='1"))
                     .isValid());
    // A second table without a join and a constant as the field are both outside what the lookup
    // takes, so it throws instead of returning an invalid value.
    EXPECT_THROW(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA E, DUAL"), QStringLiteral("1"),
                                 QStringLiteral("X"), 1),
                 rtl::Exception);
}

TEST_F(VeldaDb, BuscaRegistroParametrosGivesTheRowAsParameters) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES "
                       "(3, 'Tres', NULL)"));
    conexao->commit();
    // The result holds one parameter for each column, in the order in which the columns are named,
    // so Items(1) is RAZAO_SOCIAL.
    auto lista = BuscaRegistroParametros(QStringLiteral("VELDA_FIS.EMPRESA"),
                                         QStringLiteral("CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE"),
                                         QStringLiteral("CODIGO_EMPRESA"), 3);
    // The pointer is null when no row matches, so it has to be tested before the list is used.
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 3);
    EXPECT_EQ(lista->Items(1)->Name(), QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_EQ(lista->Items(1)->AsString(), QStringLiteral("Tres"));
    // A NULL column still gets its parameter, and reading that as text gives an empty string.
    EXPECT_EQ(lista->Items(2)->AsString(), QString());
    EXPECT_EQ(lista->Items(0)->ParamType(), data::ptInputOutput);
    // Company 4 does not exist. The result is a null pointer and not an empty list, and "*" is
    // accepted in place of column names.
    EXPECT_FALSE(BuscaRegistroParametros(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("*"),
                                         QStringLiteral("CODIGO_EMPRESA"), 4));
}

TEST_F(VeldaDb, LookupsReadFromAliasedTablesAndQualifiedColumns) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES "
                       "(1, 'Um', 'FRIG')"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES "
                       "(2, 'Dois', 'SOAP')"));
    // Only company 2 gets a row here. Through the join, company 1 must then not be found, although
    // it is present in EMPRESA.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (2)"));
    conexao->commit();
    const QString tabelas = QStringLiteral("VELDA_VEN.PARAMETROS P, VELDA_FIS.EMPRESA E");
    const QString juncao = QStringLiteral("E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    // The key value applies to the qualified key column, while the join between the two tables
    // comes in as the extra condition.
    EXPECT_EQ(BuscaValorCampo(tabelas, QStringLiteral("E.RAZAO_SOCIAL"), QStringLiteral("P.CODIGO_EMPRESA"),
                              2, juncao)
                  .toString(),
              QStringLiteral("Dois"));
    EXPECT_FALSE(BuscaValorCampo(tabelas, QStringLiteral("E.RAZAO_SOCIAL"),
                                 QStringLiteral("P.CODIGO_EMPRESA"), 1, juncao)
                     .isValid());
    auto lista = BuscaRegistroParametros(tabelas, QStringLiteral("E.RAZAO_SOCIAL, E.RAMO_ATIVIDADE"),
                                         QStringLiteral("P.CODIGO_EMPRESA"), 2, juncao);
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 2);
    // The parameter carries the bare column name; the alias "E." used in the field list is not
    // part of it.
    EXPECT_EQ(lista->Items(0)->Name(), QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_EQ(lista->Items(1)->AsString(), QStringLiteral("SOAP"));
}

TEST_F(VeldaDb, LookupsLetOnlyNamesIntoTheStatement) {
    struct Caso {
        QString tabela, campo, chave, mensagem;
    };
    const QString empresa = QStringLiteral("VELDA_FIS.EMPRESA E");
    const QString razao = QStringLiteral("E.RAZAO_SOCIAL");
    const QString codigo = QStringLiteral("E.CODIGO_EMPRESA");
    // The first four cases break the table text, the next three the field and the last one the
    // key. A trailing comma is refused as well, since it leaves an empty name in the list.
    const Caso casos[] = {
        {QStringLiteral("VELDA_FIS.EMPRESA E WHERE 1 = 1 --"), razao, codigo,
         QStringLiteral("Nome de tabela inválido")},
        {QStringLiteral("VELDA_FIS.EMPRESA; DELETE VELDA.LOG_VELDA"), razao, codigo,
         QStringLiteral("Nome de tabela inválido")},
        {QStringLiteral("(SELECT * FROM VELDA.USUARIO) E"), razao, codigo,
         QStringLiteral("Nome de tabela inválido")},
        {QStringLiteral("VELDA_FIS.EMPRESA E,"), razao, codigo, QStringLiteral("Nome de tabela inválido")},
        {empresa, QStringLiteral("E.RAZAO_SOCIAL || USER"), codigo, QStringLiteral("Nome de campo inválido")},
        {empresa, QStringLiteral("(SELECT USER FROM DUAL)"), codigo,
         QStringLiteral("Nome de campo inválido")},
        {empresa, QStringLiteral("E.RAZAO_SOCIAL,"), codigo, QStringLiteral("Nome de campo inválido")},
        {empresa, razao, QStringLiteral("E.CODIGO_EMPRESA OR 1"), QStringLiteral("Nome de coluna inválido")},
    };
    for (const Caso& c : casos) {
        // Every case goes through both lookups, so the eight cases make sixteen calls and a rule
        // kept by only one of the functions shows up.
        for (bool parametros : {false, true}) {
            // Puts the three names in front of any failure message, because the check itself would
            // not tell which case was running.
            SCOPED_TRACE(
                (c.tabela + QStringLiteral(" / ") + c.campo + QStringLiteral(" / ") + c.chave).toStdString());
            try {
                if (parametros)
                    BuscaRegistroParametros(c.tabela, c.campo, c.chave, 1);
                else
                    BuscaValorCampo(c.tabela, c.campo, c.chave, 1);
                ADD_FAILURE() << "accepted";
            } catch (const rtl::Exception& e) {
                // Only the start is compared, so the message may go on with further detail after
                // the fixed text.
                EXPECT_TRUE(e.Message().startsWith(c.mensagem)) << e.Message().toStdString();
            }
        }
    }
}

TEST_F(VeldaDb, SessionUserCompanyAndServerTime) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES "
                       "(5, 'Frigo Cinco', 'FRIG')"));
    conexao->commit();
    // Sets the current company, which EmpresaAtual and LogotipoEmpresa use without being given a
    // code.
    DataModule_Library->SetEmpresa(5);
    EXPECT_EQ(EmpresaAtual(), 5);
    EXPECT_EQ(UsuarioAtual(), conexao->userName());
    EXPECT_EQ(CodigoUsuarioAtual(), conexao->uid());
    // The name is stored as "Frigo Cinco" and comes back in capitals. Code 0 needs no row and
    // stands for all companies.
    EXPECT_EQ(RazaoSocialEmpresa(5), QStringLiteral("FRIGO CINCO"));
    EXPECT_EQ(RazaoSocialEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RamoAtividadeEmpresa(5), QStringLiteral("FRIG"));
    // Company 9 has no row, and the answer is an empty text, not an exception.
    EXPECT_EQ(RamoAtividadeEmpresa(9), QString());
    // The two clocks are read one after the other, so up to five seconds are allowed in either
    // direction.
    EXPECT_LE(qAbs(DataHoraServidor().secsTo(rtl::AgoraLocal())), 5);
    // Company 5 was inserted without a logo, and that gives a null image.
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    Sql(QStringLiteral("INSERT INTO VELDA.PARAMETERS (NAME) VALUES ('Frigo Teste')"));
    conexao->commit();
    EXPECT_EQ(NomeInstalacao(), QStringLiteral("FRIGO TESTE"));
    EXPECT_EQ(NomeDoMes(3), QStringLiteral("Março"));
}

TEST_F(VeldaDb, LogotipoEmpresaOfTheCurrentCompany) {
    // Width and height differ, so a result with the two exchanged would not match the size check.
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    hostdb::Binds binds;
    // The image is bound as a blob, since its bytes cannot be written into the statement's text.
    binds.set(QStringLiteral("LOGO"), png, hostdb::BindType::Blob);
    conexao->execute(
        QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (3, :LOGO)"), binds);
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (4, NULL)"));
    conexao->commit();
    DataModule_Library->SetEmpresa(3);
    EXPECT_EQ(LogotipoEmpresa().size(), QSize(8, 4));
    DataModule_Library->SetEmpresa(4);
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // Comes last because the database has no connection from here on. The function must swallow
    // the resulting error and return a null image.
    Data_Base().SetHandle(nullptr);  // any failure gives no logo
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

// Uses plain TEST without the session fixture, because the function depends only on an environment
// variable and the machine's name.
TEST(VeldaLocal, NomeComputadorClienteUsesTheTerminalNameOnlyWhenItIsOne) {
    const QString computador = QSysInfo::machineHostName().toUpper();
    struct Caso {
        const char* cliente;
        QString esperado;
    };
    // A value accepted as a terminal name comes back trimmed and in capitals, as "  pc-07  "
    // becomes "PC-07". Three letters, "Console", inner blanks, a question mark or an empty value
    // give the machine's own name instead.
    const Caso casos[] = {
        {"abc", computador},     {"estac", QStringLiteral("ESTAC")}, {"  pc-07  ", QStringLiteral("PC-07")},
        {"Console", computador}, {"MS Sans Serif", computador},      {"pc?07", computador},
        {"", computador}};
    for (const Caso& c : casos) {
        qputenv("ClientName", c.cliente);
        EXPECT_EQ(NomeComputadorCliente(), c.esperado) << c.cliente;
    }
    // The variable belongs to the whole process, so it is removed to keep the last case from
    // reaching later tests.
    qunsetenv("ClientName");
}

// ---- Selection table ------------------------------------------------------------------------------------

TEST_F(VeldaDb, InsereClausulaInFillsTheColumnOfTheValueType) {
    // Rows are told apart by their key, so the key is emptied first and the counts below see only
    // what this test inserts.
    LimpaClausulaIn(7);
    InsereClausulaIn(7, 12);
    // Whole and fractional numbers share the column NUMERO; the first check therefore finds both
    // 12 and 1234.5.
    InsereClausulaIn(7, 1234.5);
    InsereClausulaIn(7, QDate(2026, 12, 17));
    InsereClausulaIn(7, QStringLiteral("ABC"));
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 7 AND NUMERO IN (12, 1234.5)"))
                  .toInt(),
              2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 7 AND DATA = "
                                   "TO_DATE('17/12/2026','DD/MM/YYYY')"))
                  .toInt(),
              1);
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 7 AND CARACTER IS NOT NULL"))
                  .toString(),
              QStringLiteral("ABC"));
    try {
        // A Boolean has no column of its own in the table and is refused, not stored as a number.
        InsereClausulaIn(7, true);
        ADD_FAILURE() << "a Boolean was accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tipo de dado inválido!"));
    }
    // Two numbers, one date and one text make four rows; the refused Boolean added none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 7")).toInt(), 4);
    LimpaClausulaIn(7);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN")).toInt(), 0);
    // The routines leave the ending to their caller, as a screen's own commit does.
    Data_Base().CommitAtOnce();
}

TEST_F(VeldaDb, InsereClausulaInOfAListFillsEachValuesColumnOrNothing) {
    LimpaClausulaIn(8);
    // A list as a screen fills it: numbers, a date and a text side by side, one row each.
    InsereClausulaIn(8, QVariantList{1001, 1002.0, QDate(2026, 12, 17), QStringLiteral("XYZ"), 1003});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8")).toInt(), 5);
    // 1001 + 1002 + 1003 = 3006. The date and text rows leave NUMERO as NULL, which SUM skips.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(NUMERO) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8")).toInt(), 3006);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8 AND DATA = "
                                   "TO_DATE('17/12/2026','DD/MM/YYYY') AND NUMERO IS NULL"))
                  .toInt(),
              1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8 AND CARACTER IS NOT "
                                   "NULL AND NUMERO IS NULL"))
                  .toString(),
              QStringLiteral("XYZ"));
    // A Boolean anywhere in the list: the error, and not even the values before it go in.
    try {
        // The Boolean stands last on purpose: a routine that inserted value by value would already
        // have written 2001 and 2002 when it came to it.
        InsereClausulaIn(9, QVariantList{2001, 2002, true});
        ADD_FAILURE() << "a Boolean was accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tipo de dado inválido!"));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 9")).toInt(), 0);
    // An empty list inserts nothing.
    InsereClausulaIn(9, QVariantList{});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 9")).toInt(), 0);
    LimpaClausulaIn(8);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN")).toInt(), 0);
    Data_Base().CommitAtOnce();
}

// ---- Audit log ------------------------------------------------------------------------------------------

TEST_F(VeldaDb, GravaLogAuditoriaWritesOnlyWithTheSwitchAtZero) {
    struct Caso {
        const char* chave;
        const char* usuario;
        bool listaCriada;
        int linhas;
    };
    // The first case is the only one that writes. Each of the others changes one condition: the
    // switch is NULL or 1, the user is VELDA, or FormListaCriado is false.
    const Caso casos[] = {
        {"0", "DEMO", true, 1},  {"NULL", "DEMO", true, 0}, {"1", "DEMO", true, 0},
        {"0", "VELDA", true, 0}, {"0", "DEMO", false, 0},
    };
    for (const Caso& c : casos) {
        // Emptied for each case, so the count is that of the current call alone.
        Sql(QStringLiteral("DELETE VELDA.LOG_VELDA"));
        // The value is joined in without quotes, so "NULL" becomes a real SQL NULL and not a text.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = ") +
            QString::fromLatin1(c.chave));
        conexao->commit();
        conexao->setUserName(QString::fromLatin1(c.usuario));
        FormListaCriado = c.listaCriada;
        GravaLogAuditoria(QStringLiteral("Pedido 10"), QStringLiteral("update"), QStringLiteral("F_Pedido"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.LOG_VELDA")).toInt(), c.linhas)
            << c.chave << " " << c.usuario << " " << c.listaCriada;
    }
    // FormListaCriado is a global, and leaving it true would switch logging on in tests that
    // follow.
    FormListaCriado = false;
}

TEST_F(VeldaDb, GravaLogAuditoriaRecordsUserFormActionAndTextAndCommits) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = 0"));
    FormListaCriado = true;
    // The apostrophe would end a quoted literal early, so the text can arrive whole only if it is
    // not pasted into the statement as it stands.
    GravaLogAuditoria(QStringLiteral("Nota 1'2"), QStringLiteral("delete"),
                      QStringLiteral("F_Nota_Faturada"));
    FormListaCriado = false;
    // Undoes whatever is still pending. The row must be there afterwards, which proves that the
    // routine committed it.
    conexao->rollback();
    auto Q =
        AbreConsulta(QStringLiteral("SELECT USUARIO, FORM, ACTION, OBSERVACAO, DATA FROM VELDA.LOG_VELDA"));
    ASSERT_FALSE(Q->IsEmpty());
    EXPECT_EQ(Q->FieldByName(QStringLiteral("USUARIO"))->AsString(), conexao->userName());
    EXPECT_EQ(Q->FieldByName(QStringLiteral("FORM"))->AsString(), QStringLiteral("F_Nota_Faturada"));
    EXPECT_EQ(Q->FieldByName(QStringLiteral("ACTION"))->AsString(), QStringLiteral("delete"));
    EXPECT_EQ(Q->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("Nota 1'2"));
    EXPECT_FALSE(Q->FieldByName(QStringLiteral("DATA"))->IsNull());
}

TEST_F(VeldaDb, GravaLogAuditoriaJoinsAnOpenTransactionAndCommitsOutsideOne) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = 0"));
    conexao->commit();
    FormListaCriado = true;
    // The same call is made twice inside a transaction. After the rollback no row remains and
    // after the commit there is one, so the outcome belongs to whoever opened the transaction.
    for (bool confirma : {false, true}) {
        Sql(QStringLiteral("DELETE VELDA.LOG_VELDA"));
        // Committed before the transaction starts, so the rollback in the first pass undoes only
        // the log row and not this DELETE.
        conexao->commit();
        Data_Base().StartTransaction();
        GravaLogAuditoria(QStringLiteral("Item 7"), QStringLiteral("update"), QStringLiteral("F_Item"));
        // Had the routine committed here, it would also have ended the caller's transaction and
        // made the rollback below useless.
        EXPECT_TRUE(Data_Base().InTransaction());
        if (confirma)
            Data_Base().Commit();
        else
            Data_Base().Rollback();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.LOG_VELDA")).toInt(), confirma ? 1 : 0) << confirma;
    }
    // Outside a transaction the row and the session's pending work are committed at once.
    Sql(QStringLiteral("DELETE VELDA.LOG_VELDA"));
    GravaLogAuditoria(QStringLiteral("Item 8"), QStringLiteral("update"), QStringLiteral("F_Item"));
    // The DELETE above was still pending when the log was written. Without the routine's commit,
    // this rollback would bring "Item 7" back and lose "Item 8".
    conexao->rollback();
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM VELDA.LOG_VELDA")).toString(), QStringLiteral("Item 8"));
    FormListaCriado = false;
}

// ---- Preferences ----------------------------------------------------------------------------------------

TEST_F(VeldaDb, PreferencesRestoreTheCheckBoxesOfTheGroup) {
    ui::GroupBox grupo(nullptr, QStringLiteral("GroupBox1"));
    ui::Panel painel(nullptr, QStringLiteral("Panel1"));
    // The second box sits in a panel inside the group, so saving and loading have to go down
    // through nested containers and not just the group's direct children.
    painel.SetParent(&grupo);
    ui::CheckBox a(nullptr, QStringLiteral("CheckBox1"));
    a.SetParent(&grupo);
    ui::CheckBox b(nullptr, QStringLiteral("CheckBox2"));
    b.SetParent(&painel);
    a.SetChecked(true);
    b.SetChecked(false);
    GravaPreferencia(QStringLiteral("F_Teste"), grupo);
    a.SetChecked(false);
    b.SetChecked(true);
    GravaPreferencia(QStringLiteral("F_Teste"), grupo);  // the second save updates the row
    // Saved for good: a later rollback of the session does not take the row back.
    conexao->rollback();
    // One row after two saves: the second call found the row for this form and changed it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.PREFERENCIA_USUARIO")).toInt(), 1);
    // Both boxes are set to the opposite of what was saved last, so the values expected below can
    // come only from the loaded row.
    a.SetChecked(true);
    b.SetChecked(false);
    LePreferencia(QStringLiteral("F_Teste"), grupo);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    // No saved row: the boxes stay as they are.
    LePreferencia(QStringLiteral("F_Outro"), grupo);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
}

TEST_F(VeldaDb, APreferenceThatIsNoBooleanLeavesTheBox) {
    ui::GroupBox grupo(nullptr, QStringLiteral("GroupBox1"));
    ui::CheckBox a(nullptr, QStringLiteral("CheckBox1"));
    a.SetParent(&grupo);
    ui::CheckBox b(nullptr, QStringLiteral("CheckBox2"));
    b.SetParent(&grupo);
    hostdb::Binds binds;
    // A preference is stored as INI text, with a section named after each check box and a Checked
    // key in it. "talvez" is neither true nor false.
    binds.set(QStringLiteral("P"),
              QByteArray("[CheckBox1]\r\nChecked=talvez\r\n[CheckBox2]\r\nChecked=True\r\n"),
              hostdb::BindType::Blob);
    // USER in the statement makes the row belong to the session's own user, so LePreferencia can
    // find it.
    conexao->execute(
        QStringLiteral(
            "INSERT INTO VELDA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) "
            "VALUES (1, USER, 'F_Teste', :P)"),
        binds);
    conexao->commit();
    // Checked beforehand, so reading the unknown word as false would show. The second box proves
    // that the bad entry does not stop the ones after it.
    a.SetChecked(true);
    LePreferencia(QStringLiteral("F_Teste"), grupo);
    EXPECT_TRUE(a.Checked());
    EXPECT_TRUE(b.Checked());
}

// The temporary folder is shared: a link planted under the form's name must not make reading the
// preference overwrite the file it points at, and nothing is left behind.
TEST_F(VeldaDb, ReadingAPreferenceWritesNoFileAnotherUserCouldPlant) {
    // The file that the link points at lives in a folder of its own, away from the shared
    // temporary folder that is searched at the end.
    QTemporaryDir outra;
    ASSERT_TRUE(outra.isValid());
    const QString vitima = outra.filePath(QStringLiteral("vitima.txt"));
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    // The process number keeps two test runs at the same time from using the same name in the
    // shared folder.
    const QString nome = QStringLiteral("F_Teste_Link_%1").arg(QCoreApplication::applicationPid());
    // The path that could be worked out in advance from the form's name alone, which is why the
    // link is put there.
    const QString previsivel = QDir(QDir::tempPath()).filePath(nome + QStringLiteral(".INI"));
    // QFile::link fails when the name is already taken, so something left by an earlier run has to
    // go first.
    QFile::remove(previsivel);
    ASSERT_TRUE(QFile::link(vitima, previsivel));
    ui::GroupBox grupo(nullptr, QStringLiteral("GroupBox1"));
    ui::CheckBox a(nullptr, QStringLiteral("CheckBox1"));
    a.SetParent(&grupo);
    a.SetChecked(true);
    GravaPreferencia(nome, grupo);
    // Cleared after saving, so that a checked box after the load proves the preference was read
    // although the link was in the way.
    a.SetChecked(false);

    LePreferencia(nome, grupo);

    EXPECT_TRUE(a.Checked());
    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("intacto"));
    // The test's own link goes first, because it matches the name pattern and would be counted as
    // something left behind.
    QFile::remove(previsivel);
    // QDir::System is included so that links whose target is gone are listed too, and not only
    // regular files.
    const QStringList sobras =
        QDir(QDir::tempPath()).entryList({nome + QStringLiteral("*")}, QDir::Files | QDir::System);
    EXPECT_TRUE(sobras.isEmpty()) << sobras.join(QLatin1Char(' ')).toStdString();
}

TEST_F(VeldaDb, MensagemPacoteFallsBackToTheTextGiven) {
    // The code in front of the message is cut off and only its text is returned. Text without such
    // a code comes back as it is.
    EXPECT_EQ(MensagemPacote(QStringLiteral("ORA-20001: Pedido fechado")), QStringLiteral("Pedido fechado"));
    EXPECT_EQ(MensagemPacote(QStringLiteral("sem tradução")), QStringLiteral("sem tradução"));
    EXPECT_TRUE(TemPermissao(QStringLiteral("print"), QStringLiteral("F_Teste")));
}

// ---- SQL sections ---------------------------------------------------------------------------------------

TEST(VeldaTexto, AtivaTrechosSwitchesSectionsBothWays) {
    struct Caso {
        const char* nome;
        QString sql;
        QStringList trechos;
        bool ativa;
        QString esperado;
    };
    const Caso casos[] = {
        {"activates",
         QStringLiteral("SELECT * FROM T WHERE 1=1 /*CLI(R) AND C = ::cliente CLI(R)*/"),
         {QStringLiteral("CLI")},
         true,
         QStringLiteral("SELECT * FROM T WHERE 1=1 /*CLI(I)*/ AND C = :cliente /*CLI(F)*/")},
        {"deactivates",
         QStringLiteral("SELECT * FROM T WHERE 1=1 /*CLI(I)*/ AND C = :cliente /*CLI(F)*/"),
         {QStringLiteral("CLI")},
         false,
         QStringLiteral("SELECT * FROM T WHERE 1=1 /*CLI(R) AND C = ::cliente CLI(R)*/")},
        {"two sections of one name",
         QStringLiteral("/*A(R) x = ::a A(R)*/ AND /*A(R) y = ::a A(R)*/"),
         {QStringLiteral("A")},
         true,
         QStringLiteral("/*A(I)*/ x = :a /*A(F)*/ AND /*A(I)*/ y = :a /*A(F)*/")},
        {"only the names given",
         QStringLiteral("/*A(R) ::a A(R)*/ /*B(R) ::b B(R)*/"),
         {QStringLiteral("B")},
         true,
         QStringLiteral("/*A(R) ::a A(R)*/ /*B(I)*/ :b /*B(F)*/")},
        {"several names in order",
         QStringLiteral("/*A(I)*/ :a /*A(F)*/ /*B(I)*/ :b /*B(F)*/"),
         {QStringLiteral("A"), QStringLiteral("B")},
         false,
         QStringLiteral("/*A(R) ::a A(R)*/ /*B(R) ::b B(R)*/")},
        {"end marker missing",
         QStringLiteral("/*A(R) x = ::a"),
         {QStringLiteral("A")},
         true,
         QStringLiteral("/*A(R) x = ::a")},
        {"end marker only before the start",
         QStringLiteral("A(R)*/ /*A(R) x"),
         {QStringLiteral("A")},
         true,
         QStringLiteral("A(R)*/ /*A(R) x")},
        {"already active",
         QStringLiteral("/*A(I)*/ :a /*A(F)*/"),
         {QStringLiteral("A")},
         true,
         QStringLiteral("/*A(I)*/ :a /*A(F)*/")},
    };
    for (const Caso& c : casos) EXPECT_EQ(AtivaTrechosTexto(c.sql, c.trechos, c.ativa), c.esperado) << c.nome;
}

TEST_F(VeldaDb, AtivaTrechosSQLRebuildsTheQueryParameters) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Empresa"));
    Q.SQL().Add(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.EMPRESA WHERE 1 = 1"));
    Q.SQL().Add(QStringLiteral("/*EMP(R) AND CODIGO_EMPRESA = ::empresa EMP(R)*/"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (2)"));
    conexao->commit();
    // The section is still off: its "::empresa" does not count as a parameter, and the query opens
    // without a value and sees both companies.
    EXPECT_EQ(Q.ParamCount(), 0);
    Q.Open();
    EXPECT_EQ(Q.RecordCount(), 2);
    AtivaTrechosSQL(Q, {QStringLiteral("EMP")}, true);
    // Switching a section closes the open query, so the caller has to open it again.
    EXPECT_FALSE(Q.Active());
    ASSERT_EQ(Q.ParamCount(), 1);
    // The parameter exists only after the switch, so its value cannot be set any earlier. With
    // company 2 given, one of the two rows is left.
    Q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(2);
    Q.Open();
    EXPECT_EQ(Q.RecordCount(), 1);
    AtivaTrechosSQL(Q, {QStringLiteral("EMP")}, false);
    // Switching the section off takes the parameter away again, along with the value it held.
    EXPECT_EQ(Q.ParamCount(), 0);
}

TEST(VeldaTexto, TextRoutines) {
    // The replacement contains the text searched for. It is not searched again, or the call would
    // go on without end.
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aXbXc"), QStringLiteral("X"), QStringLiteral("XX")),
              QStringLiteral("aXXbXXc"));
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // single "a" left over stays.
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
              QStringLiteral("ba"));
    // Upper and lower case count as different, so the capital A is not replaced.
    EXPECT_EQ(SubstituiTexto(QStringLiteral("Abc"), QStringLiteral("a"), QStringLiteral("x")),
              QStringLiteral("Abc"));
    // Indents and line breaks of either kind go, and lines are joined with a blank. The expected
    // text has two blanks between T and WHERE, where the source has trailing blanks and an empty
    // line.
    EXPECT_EQ(TextoEmUmaLinha(QStringLiteral("  SELECT *\r\n   FROM T  \n\nWHERE X = 1\n")),
              QStringLiteral("SELECT * FROM T  WHERE X = 1"));
    // The condition is false, so the last argument is returned; the two values may be of different
    // types.
    EXPECT_EQ(SeVariant(false, 1, QStringLiteral("b")).toString(), QStringLiteral("b"));
}

// Amounts kept as text, in every form the screens write them, read back by the database.
TEST_F(VeldaDb, ValorTextoSQLReadsEveryFormOfAnAmountText) {
    struct Caso {
        const char* texto;
        double valor;
    };
    // With a comma present, the dots group thousands and the comma marks the decimals. Without a
    // comma, the single dot in "1234.56" is the decimal point, but the two dots in "1.234.567" are
    // grouping.
    const Caso casos[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56},     {"1234.56", 1234.56}, {"50,00", 50},
        {"50", 50},            {" 1.234,56 ", 1234.56},   {"77,5", 77.5},       {"1.234.567", 1234567},
        {"1.234.567,8", 1234567.8}, {"10,13", 10.13},     {"0,01", 0.01},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        data::Query Q(&Data_Base());
        // ValorTextoSQL returns a piece of SQL built around the expression it is given, here a
        // parameter and further down a column, so the database does the conversion itself.
        Q.SQL().Add(QStringLiteral("SELECT ") + ValorTextoSQL(QStringLiteral(":T")) + QStringLiteral(" V FROM DUAL"));
        Q.ParamByName(QStringLiteral("T"))->SetAsString(QString::fromUtf8(c.texto));
        Q.Open();
        // The values are compared exactly, so the conversion may not bring in even a small
        // rounding difference.
        EXPECT_EQ(Q.Fields(0)->AsFloat(), c.valor);
    }
    // A sum over the rows, as the slip queries take it; an empty complement counts for nothing.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                       "COMPLEMENTO) VALUES (1, 7, '1.234,56')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                       "COMPLEMENTO) VALUES (2, 7, '50,00')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                       "COMPLEMENTO) VALUES (3, 7, '0.44')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER) "
                       "VALUES (4, 7)"));
    // 1234.56 + 50.00 + 0.44 = 1285. The fourth row has no complement, and its NULL must neither
    // raise an error nor turn the sum into NULL.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(") + ValorTextoSQL(QStringLiteral("it.COMPLEMENTO")) +
                    QStringLiteral(") FROM VELDA_FIN.INSTRUCAO_TITULO it WHERE it.SEQUENCIAL_TITULO_RECEBER = 7"))
                  .toDouble(),
              1285);
    // The inserted rows were not committed, so this takes them out again.
    conexao->rollback();
}

TEST_F(VeldaDb, SubstituiTextoSQLChangesEveryLine) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT #C FROM T"));
    Q.SQL().Add(QStringLiteral("WHERE #C = 1"));
    // Both lines hold the mark, so a replacement that stopped at the first match or the first line
    // would fail.
    SubstituiTextoSQL(Q, QStringLiteral("#C"), QStringLiteral("CODIGO"));
    EXPECT_EQ(Q.SQL().Text(), QStringLiteral("SELECT CODIGO FROM T\nWHERE CODIGO = 1\n"));
}

// ---- Dataset routines -----------------------------------------------------------------------------------

class RegistroAlteradoTeste : public ::testing::Test {
  protected:
    // One record with a number, a text and an empty blob, so that each test can change a field of
    // the kind it needs.
    void SetUp() override {
        M.FieldDefs().Add(QStringLiteral("CODIGO"), data::ftInteger);
        M.FieldDefs().Add(QStringLiteral("NOME"), data::ftString, 30);
        M.FieldDefs().Add(QStringLiteral("FOTO"), data::ftBlob);
        M.CreateDataSet();
        M.AppendRecord({1, QStringLiteral("Um"), QVariant()});
    }
    data::MemoryDataset M{QStringLiteral("M")};
};

TEST_F(RegistroAlteradoTeste, EditState) {
    M.Edit();
    EXPECT_FALSE(RegistroAlterado(&M));
    // The field is written to, but with the value it already had. What counts is the difference
    // from the stored record, not the assignment.
    M.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Um"));  // the same text
    EXPECT_FALSE(RegistroAlterado(&M));
    M.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Dois"));
    EXPECT_TRUE(RegistroAlterado(&M));
    // Cancel restores the stored record, so the following check depends on the blob alone and not
    // on the changed name.
    M.Cancel();
    M.Edit();
    // The blob was NULL, so going from nothing to a single byte already counts as a change.
    M.FieldByName(QStringLiteral("FOTO"))->SetValue(QByteArray("x"));
    EXPECT_TRUE(RegistroAlterado(&M));
    M.Cancel();
    EXPECT_FALSE(RegistroAlterado(&M));  // browsing
}

TEST_F(RegistroAlteradoTeste, InsertState) {
    // A new record in which nothing has been filled in counts as unchanged, so a user could leave
    // it without a question.
    M.Append();
    EXPECT_FALSE(RegistroAlterado(&M));
    M.Cancel();
    // The default is 0, so what counts in a new record is that a field has a value at all, not
    // that it differs from zero.
    M.OnNewRecord = [](data::Dataset& d) { d.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(0); };
    M.Append();
    EXPECT_TRUE(RegistroAlterado(&M));  // a default value counts
    M.Cancel();
}

TEST_F(RegistroAlteradoTeste, NoQueryClosedOrEmpty) {
    // A null pointer is accepted and means unchanged. The same holds for an empty dataset and for
    // a closed one, so callers need not test for these first.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    M.EmptyTable();
    EXPECT_FALSE(RegistroAlterado(&M));
    M.Close();
    EXPECT_FALSE(RegistroAlterado(&M));
}

TEST_F(VeldaDb, ReabreMantendoPosicaoReturnsToTheRecord) {
    for (int i = 1; i <= 3; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (%1)").arg(i));
    conexao->commit();
    auto Q = AbreConsulta(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.EMPRESA ORDER BY 1"));
    // Moves to the second of three records, so that a reopened query left on its first or last
    // record would fail the check.
    Q->Next();
    ReabreMantendoPosicao(*Q);
    EXPECT_TRUE(Q->Active());
    EXPECT_EQ(Q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 2);
}

// A query component: owned by a form and a query of the session.
class QueryComponente : public ui::Component, public data::Query {
  public:
    // The name goes to both bases, while only the component base receives the owner. A null owner
    // gives a query that belongs to no form.
    QueryComponente(ui::Component* owner, const QString& nome)
        : ui::Component(owner, nome), data::Query(&Data_Base(), nome) {
        SQL().Add(QStringLiteral("SELECT * FROM DUAL"));
    }
};

TEST_F(VeldaDb, FechaConsultasFormClosesTheFormsQueriesOnly) {
    ui::Component form(nullptr, QStringLiteral("F_Teste"));
    // Not deleted here: the form owns both components and frees them when it goes out of scope at
    // the end of the test.
    auto* q1 = new QueryComponente(&form, QStringLiteral("Q_Um"));
    auto* q2 = new QueryComponente(&form, QStringLiteral("Q_Dois"));
    // Shares the session with the other two but has no owner, so it shows that the routine goes by
    // the form and does not close everything on the connection.
    QueryComponente alheia(nullptr, QStringLiteral("Q_Outra"));
    q1->Open();
    alheia.Open();
    FechaConsultasForm(form);
    EXPECT_FALSE(q1->Active());
    // This query was not opened at all, so closing the form's queries must also cope with one that
    // is already closed.
    EXPECT_FALSE(q2->Active());
    EXPECT_TRUE(alheia.Active());
}

TEST_F(VeldaDb, TransactionRoutines) {
    // The descriptor goes to all three routines, and the same one serves both transactions in
    // turn.
    TTransactionDesc td;
    td.TransactionID = 1;
    IniciaTransacaoFD(Data_Base(), td);
    EXPECT_TRUE(Data_Base().InTransaction());
    InsereClausulaIn(1, 5);
    // The insert above left the ending to its caller, so the rollback removes the row and the
    // count goes back to 0.
    DesfazTransacaoFD(Data_Base(), td);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN")).toInt(), 0);
    IniciaTransacaoFD(Data_Base(), td);
    InsereClausulaIn(1, 5);
    // The same steps ended by a commit: the transaction is closed and this time the row stays.
    ConfirmaTransacaoFD(Data_Base(), td);
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN")).toInt(), 1);
}

}  // namespace
