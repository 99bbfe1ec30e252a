/*
 * Builds an in-memory database for each test, loads the core demo script and a small set of price
 * rows, and connects the application's data module to it, so that the real list and detail forms
 * run on known data. A test first adjusts rows through Sql and its helpers, then opens the list
 * with AbreLista, and only then may use the dataset or start a new release. NovaLiberacao clicks
 * "Novo" and runs the test's action while the detail is modal; inside it, Preenche types the
 * fields and Grava saves. The list and the detail work on the same dataset, so its state tells
 * whether a save was accepted. The outcome is read back from the database with Gravada or Conta.
 */
#pragma once
// Price releases on a fresh installation with the core demo rows and a small price world of its own:
// the server clock fixed to 2024-03-11 10:00, user DEMO with company 1 current, both companies allowed.
//
// Entities (code): client 501 "Mercado Alfa" (client 801, situation 1), client 502 "Mercado Beta"
// (client 802, situation 1), client 503 "Mercado Gama" (client 803, no tables); representatives 601
// "Carlos" (701, linked to 801, 802 and 803) and 602 "Marta" (702, linked to 802).
// Conditions 30 (key 11) and 60 (key 12) both in situation 1. Tables: 100 "Tabela Atacado" (key 21,
// "CA" with condition 30 only), 200 "Tabela Unica" (22, "UN"), 300 "Tabela Quantidade" (23, "UN",
// varies by unit sold), 400 "Tabela Cancelada" (24, cancelled). Products 1001 "Picanha" (31) at 100 in
// tables 100 and 200, 1002 "Alcatra" (32) at 20 in table 100, 1003 "Maminha" (33) in table 300.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "sales/orders/U_LiberacaoPreco.h"
#include "sales/orders/U_LiberacaoPrecoDetalhe.h"

// GoogleTest finds this overload through QString's own namespace, the global one, and uses it in
// failure messages, where the text would otherwise be printed as a container of characters. The
// quotes make empty texts and trailing blanks visible, and some of the expected messages do end in
// a blank. It is inline because it is defined in a header.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Owns the connection, the list and, when it had to create one, the search form. The forms are
// also reached through global pointers, so only one such fixture can be alive at a time.
class LiberacaoTeste : public ui::testing::UiTest {
  protected:
    // The order matters: the clock is fixed before any script runs, the core rows come before the
    // ones that build on them, and the forms are used only after the data module has its
    // connection.
    LiberacaoTeste() : conexao(hostdb::Connection::openMemory(false)) {
        // Makes dates predictable: a new release is dated 11/03/2024 on whatever day the tests
        // run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
        QFile f(hostdb::Connection::dataDirectory() + QLatin1String("/demo/01_core.sql"));
        f.open(QIODevice::ReadOnly);
        conexao->runScript(QString::fromUtf8(f.readAll()));
        // The UPDATE relies on an employee row for DEMO from the core script and starts the user
        // without the permission. Rows refer to each other by key while the user types codes:
        // client 801 is typed as 501, table 21 as 100, product 31 as 1001. Condition 60 is allowed
        // for the clients' situation but is not in table 100, so a test that needs it there adds
        // the row itself.
        conexao->runScript(QStringLiteral(R"(
INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1);
INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2);
UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 0 WHERE USERNAME = 'DEMO';
INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ, ATIVA)
  VALUES (901, 501, 'Mercado Alfa Ltda', 'Mercado Alfa', '11111111000111', 1);
INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ, ATIVA)
  VALUES (902, 502, 'Mercado Beta Ltda', 'Mercado Beta', '22222222000122', 1);
INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ, ATIVA)
  VALUES (905, 503, 'Mercado Gama Ltda', 'Mercado Gama', '33333333000133', 1);
INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, ATIVA)
  VALUES (903, 601, 'Carlos Representacoes', 'Carlos', 1);
INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, ATIVA)
  VALUES (904, 602, 'Marta Vendas', 'Marta', 1);
INSERT INTO VELDA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Normal');
INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (801, 901, 'Mercado Alfa Ltda', 1);
INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (802, 902, 'Mercado Beta Ltda', 1);
INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (803, 905, 'Mercado Gama Ltda', 1);
INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (701, 903, 'Carlos');
INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (702, 904, 'Marta');
INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (801, 701);
INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (802, 701);
INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (803, 701);
INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (802, 702);
INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (11, 30, '30 dias');
INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (12, 60, '60 dias');
INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (11, 1);
INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (12, 1);
INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, CANCELADO)
  VALUES (21, 100, 1, 'Tabela Atacado', 'CA', 0, 0);
INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, CANCELADO)
  VALUES (22, 200, 1, 'Tabela Unica', 'UN', 0, 0);
INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, CANCELADO)
  VALUES (23, 300, 1, 'Tabela Quantidade', 'UN', 1, 0);
INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, CANCELADO)
  VALUES (24, 400, 1, 'Tabela Cancelada', 'UN', 0, 1);
INSERT INTO VELDA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (21, 11);
INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (31, 1001, 'Picanha');
INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (32, 1002, 'Alcatra');
INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (33, 1003, 'Maminha');
INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO, VENDA_LIBERADA) VALUES (21, 31, 100, 70, 1);
INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO) VALUES (21, 32, 20, 12);
INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO) VALUES (22, 31, 100, 70);
INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO, PERMITE_DESCONTO, DESCONTO,
  FAIXA1, FAIXA2, FAIXA3, FAIXA4, FAIXA5, FAIXA6, VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3,
  VLR_DESCONTO_FAIXA4, VLR_DESCONTO_FAIXA5, VLR_DESCONTO_FAIXA6)
  VALUES (23, 33, 100, 60, 1, 10, 10, 20, 30, 40, 50, 60, 5, 4, 3, 2, 1, 0.5);
)"));
        conexao->commit();
        // Company 1 is made current before any form exists, which is why the list opens on it.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
        // The search form is created only when there is none yet. `pesquisa` stays null otherwise,
        // and the destructor uses that to leave a form it did not create alone.
        if (!F_PesquisaGlobal5) {
            pesquisa = std::make_unique<TF_PesquisaGlobal5>();
            F_PesquisaGlobal5 = pesquisa.get();
        }
    }
    // Tears down in reverse: the list goes first, while the data module and connection it uses
    // still exist. The global pointers are cleared so that none is left pointing at a destroyed
    // form. The fixture's own hold on the connection is a member and is released only after this
    // body.
    ~LiberacaoTeste() override {
        if (lista) lista->Free();
        F_LiberacaoPreco = nullptr;
        if (pesquisa) F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
  public:
    // Setup rows are committed, as rows already in the database are.
    void Sql(const QString& sql) {
        // Public, unlike the other helpers, because the case tables call it through a
        // LiberacaoPrecoTest pointer, and a test's derived class may not reach a protected member
        // that way.
        conexao->execute(sql);
        conexao->commit();
    }
  protected:
    QVariant Valor(const QString& sql) { return conexao->selectValue(sql); }
    // The text is appended after FROM, so a WHERE clause may follow the table name.
    int Conta(const QString& sql) { return conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }

    // A band of the user: kind "P" (percentage) or "V" (money).
    void Faixa(int id, double minimo, double maximo, const char* tipo, const char* usuario = "DEMO") {
        // QString::arg writes a double with a decimal point whatever the locale, so 0.5 stays one
        // SQL value and is not split by a comma.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.FAIXA_LIBERACAO_PRECO VALUES (%1, %2, %3, '%4')")
                .arg(id).arg(minimo).arg(maximo).arg(QLatin1String(tipo)));
        // A band counts only for the users linked to it. %1 is replaced in both places, so the
        // link row repeats the band's id.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (%1, %1, '%2')")
                .arg(id).arg(QLatin1String(usuario)));
    }
    void Permissao(bool permite) {
        // Changes the existing row of DEMO and inserts none. It can be called with the list
        // already open and applies to the next posting.
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = %1 WHERE USERNAME = 'DEMO'")
                .arg(permite ? 1 : 0));
    }

    // The list created and shown, as the user opens it.
    TF_LiberacaoPreco* AbreLista() {
        // The form gets no owner, so it lives until Free is called, by the destructor or by a test
        // that opens a second list. The global pointer is set before the form is shown, so code
        // that runs on showing already finds it.
        lista = CriaForm<TF_LiberacaoPreco>(nullptr);
        F_LiberacaoPreco = lista;
        lista->ShowForm();
        return lista;
    }
    // Reads the global at the moment of the call. NovaLiberacao calls it from the modal handler,
    // when the detail exists.
    TF_LiberacaoPrecoDetalhe* Detalhe() { return F_LiberacaoPrecoDetalhe; }
    // Dereferences `lista`, so AbreLista must have run. During a new release this is also the
    // record that the detail edits.
    data::Query& Liberacao() { return *lista->MainTable; }

    // Types into an edit and leaves it for the next control, as the user tabs through the form.
    static void Digita(ui::Control& edit, const QString& texto) {
        ui::testing::UserType(edit, texto);
    }
    // The detail's fields of a new release typed in the form's order; an empty text is left untyped.
    struct Digitacao {
        // Defaults are codes that fit together: representative 601 serves client 501, and table
        // 100 has condition 30 and product 1001 at 100. A test sets only what it is about, usually
        // `liberado`.
        QString representante = QStringLiteral("601");
        QString cliente = QStringLiteral("501");
        QString tabela = QStringLiteral("100");
        QString condicao = QStringLiteral("30");
        QString produto = QStringLiteral("1001");
        QString quantidade;
        QString liberado;
    };
    // The order follows the dependencies: the previous price needs table, condition and product,
    // and the released price is compared with it, so it comes last. Skipping an empty text does
    // not clear the field; a default already there stays.
    void Preenche(TF_LiberacaoPrecoDetalhe* f, const Digitacao& d) {
        if (!d.representante.isEmpty()) Digita(*f->DBEdit3, d.representante);
        if (!d.cliente.isEmpty()) Digita(*f->DBEdit1, d.cliente);
        if (!d.tabela.isEmpty()) Digita(*f->DBEdit5, d.tabela);
        if (!d.condicao.isEmpty()) Digita(*f->DBEdit6, d.condicao);
        if (!d.produto.isEmpty()) Digita(*f->DBEdit2, d.produto);
        if (!d.quantidade.isEmpty()) Digita(*f->DBEdit9, d.quantidade);
        if (!d.liberado.isEmpty()) Digita(*f->DBEdit4, d.liberado);
    }
    // Saves the detail; when the save was refused the user leaves it without saving. True when saved.
    bool Grava(TF_LiberacaoPrecoDetalhe* f) {
        // A refused post leaves the dataset in insert, so browse means saved. The answer is queued
        // before the click on B_Sair, as the question comes up inside that click.
        ui::testing::UserClick(*f->B_Grava);
        if (Liberacao().State() == data::dsBrowse) return true;
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*f->B_Sair);
        return false;
    }
    // A new release through the list's "Novo": `acao` types and saves inside the detail.
    void NovaLiberacao(const std::function<void(TF_LiberacaoPrecoDetalhe*)>& acao) {
        // Registered before the click because the detail opens and closes within it. The action is
        // copied into the handler, which therefore does not depend on the caller's object.
        // Returning mrNone imposes no modal result, so the action's own clicks decide how the form
        // ends.
        dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoDetalhe"), [this, acao](ui::Form&) {
            acao(Detalhe());
            return ui::mrNone;
        });
        // ASSERT leaves only this method and the calling test goes on, so a caller should preset
        // its result to a value that fails its later checks.
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Novo));
    }
    // "preco_anterior/preco_liberado/fora_alcada/usuario/condicao" of the only release of a product.
    QString Gravada(int produto) {
        // Takes the product's key, not its code, and expects a single release of it. The database
        // joins the values, so numbers come in its own text form: 100 without decimals and 19.2 as
        // 19,2.
        return Valor(QStringLiteral("SELECT PRECO_ANTERIOR || '/' || PRECO_LIBERADO || '/' || LIBERADO_PRECO_FORA_ALCADA "
                                    "|| '/' || USUARIO || '/' || SEQUENCIAL_CONDICAO_PAGAMENTO FROM "
                                    "VELDA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = %1")
                         .arg(produto))
            .toString();
    }
    static QString Png(const QString& nome) { return QDir(ui::testing::OutputDir()).filePath(nome + QStringLiteral(".png")); }

    // Shared with the data module, which receives it through SetHandle; Sql and the forms
    // therefore work on the same database.
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    // Null until AbreLista. A test that frees the list itself must set it back to null, or the
    // destructor would free it a second time.
    TF_LiberacaoPreco* lista = nullptr;
};
