/*
 * Fixture for tests of the payables list: it fills the database, opens the list form and reads
 * back the rows that the form's query holds. SetUp writes and commits the base rows, Titulo adds
 * titles that refer to them by fixed keys, and Mostra creates the form in lista. Chaves and Locate
 * go through that form's query, so Mostra has to run before either of them. Exceptions handed to
 * the application's OnException are collected in erros, which a test can inspect at its end.
 */
#pragma once
// The payables tests' installation: two companies the user DEMO may work for, the national and one
// foreign currency, the species DUP and TIT allowed to DEMO (NP not), three suppliers (one inactive),
// the database clock on 11/03/2024 and the session's company 1. Titulo() writes a title as the list
// reads it.

#include <QDateTime>
#include <QStringList>

// The controls first: the test helpers name them.
// clang-format off
#include "platform/ui/StdCtrls.h"
#include "core/tests/SessaoTeste.h"
// clang-format on
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

class TituloPagarTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // With the clock fixed, a due date of 2024-03-10 is one day past on whatever day the tests
        // run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 30)));
        // The rows refer to each other by literal keys: the user's species rows 2 and 3 are TIT
        // and DUP, and key 1, NP, gets none. Titulo relies on company 1, species 3, supplier 40
        // and currency 1, so renumbering here means changing it too.
        for (const char* s : {
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')",
                 "UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, "
                 "'MATRIZ', 1)",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, "
                 "'FILIAL', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA VALUES ('DEMO', 2)",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'NP', 'NOTA PROMISSORIA')",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'TIT', 'TITULO')",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'DUPLICATA')",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO_USUARIO VALUES (2, 'DEMO')",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO_USUARIO VALUES (3, 'DEMO')",
                 "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
                 "VISUALIZAR_TITULO_PAGAR) "
                 "VALUES (1, 'DEMO', 'DEMO', 1)",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (40, 'ACME "
                 "FERRAGENS LTDA', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (41, 'BETA "
                 "TRANSPORTES', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (42, "
                 "'GAMA INATIVA', 'I')",
             })
            Sql(QString::fromUtf8(s));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The handler captures this fixture, so TearDown has to remove it before the fixture
        // object goes away.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        // The form is destroyed first, while the session it was opened in still stands and the
        // handler can still record an exception.
        lista.reset();
        ui::Application::Instance().OnException = nullptr;
        SessaoTeste::TearDown();
    }

    // A title of company 1 and collection place 1, species DUP, created by DEMO.
    void Titulo(int chave, const QString& vencimento, const QString& baixa = QString(), double valor = 100,
                const QString& extra = QString()) {
        // The first arg fills both places of %1, the two-string arg fills %2 and %3 in one pass,
        // and the last fills %4. Titulo(7, "2024-03-10") thus writes key 7, number 'NF-7', that
        // due date, NULL as DATA_BAIXA and the value 100. A given baixa is wrapped as a DATE
        // literal first, because quotes in the template would turn NULL into text.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                           "CODIGO_EMPRESA_LOCAL, "
                           "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, DATA_EMISSAO, "
                           "DATA_VENCIMENTO, DATA_BAIXA, "
                           "VALOR, ORIGEM, USUARIO_CRIACAO, CODIGO_INDICE, SITUACAO_APROVACAO, ABATIMENTO) "
                           "VALUES (%1, 1, 1, 3, 'NF-%1', 40, DATE '2024-03-01', DATE '%2', %3, %4, 'D', "
                           "'DEMO', 1, 'N', 0)")
                .arg(chave)
                .arg(vencimento,
                     baixa.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("DATE '%1'").arg(baixa))
                .arg(valor));
        // The extra text goes unchanged into the SET clause, so it must be one or more SQL
        // assignments, such as "ABATIMENTO = 10".
        if (!extra.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                    .arg(extra)
                    .arg(chave));
        conexao->commit();
    }

    // The list created as its callers do, and shown.
    TF_Titulo_Pagar& Mostra() {
        // The new form is built before reset destroys the one held until then, and the returned
        // reference is valid only until the next reset of lista.
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        lista->ShowForm();
        return *lista;
    }

    // The keys listed, in key order.
    QStringList Chaves() {
        // A closed query gives an empty list. The walk moves the query's cursor, so the bookmark
        // puts the form back on its current row afterwards. The sort compares text, not numbers:
        // keys 9 and 10 come back as "10", "9", and expected lists must follow that.
        QStringList r;
        data::Query& q = lista->Q_TituloPagar;
        if (!q.Active()) return r;
        const data::TBookmark b = q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString();
        q.GotoBookmark(b);
        r.sort();
        return r;
    }

    // Also makes the title the form's current row when it is found; false means that the list does
    // not hold it.
    bool Locate(int chave) {
        return lista->Q_TituloPagar.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
    }

    // Null until Mostra has run.
    std::unique_ptr<TF_Titulo_Pagar> lista;
    QStringList erros;
};
