/*
 * Gives a test a seeded base, a fixed clock and helpers that work the freight-bill screens through
 * simulated user input. SetUp stores the rows and Lista opens the list form; the helpers for the
 * grid and the detail act on that form, so Lista has to run before them. NovoFrete and AbreFrete
 * register a handler and then click, so the test's action runs inside the open detail, and Fecha
 * prepares its closing. Bill and NaBase go to the table directly, which lets a test compare stored
 * values with what the screens show.
 */
#pragma once
// Two companies that carry cargo (1 issues CT-e in production, 2 types its bills without CT-e) and a
// third without sales parameters, the parties, places, prices, vehicles and natures a freight bill
// names, and company 2's bills in each state on the fixed server day: what the freight-bill tests
// start from.

#include <QDate>
#include <QDir>
#include <memory>

#include "core/U_VELDA.h"
#include "logistics/freight/U_Frete_CTRC_Nota.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// After the controls: the test driver's declarations name them.
#include "core/tests/SessaoTeste.h"

// GoogleTest makes a new object for each test, so lista starts out null. A derived fixture with
// rows of its own calls this SetUp first, because those rows name the companies stored here.
class FreteTeste : public SessaoTeste {
  protected:
    // The base class goes first, since conexao is used right after it. Everything that follows is
    // stored before any form exists, so a list opened by a test finds complete data.
    void SetUp() override {
        SessaoTeste::SetUp();
        // The bills at the end are dated against this day: 2026-12-10 is today and 2026-12-09 is
        // yesterday. Moving the clock means moving those dates too.
        conexao->setServerClock(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
        // The name has to match the USUARIO_EMPRESA rows, which link this user to companies 1, 2
        // and 3 but not to company 4.
        conexao->setUserName(QStringLiteral("FRETE1"));
        // Keys are fixed literals because Bill, PreencheMinimo and the tests refer to them:
        // parties 1 and 2, cargo nature 1, cities 1 and 3, nature 6353. Some rows differ on
        // purpose of lookup: rural property 5 belongs to party 1 of CAMPO GRANDE, but its own CEP
        // leads to city 3, SAO PAULO. Prices 20 and 21 are company 2's, one of each TIPO_FRETE,
        // and 22 is company 1's.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE) VALUES (1, "
            "'FRIGORIFICO "
            "NORTE', 'MS', 'CAMPO GRANDE')",
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE) VALUES (2, "
            "'TRANSPORTES "
            "SUL', 'MS', 'DOURADOS')",
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE) VALUES (3, 'COMERCIAL "
            "LESTE', 'SP', 'SAO PAULO')",
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE) VALUES (4, 'OUTRA "
            "EMPRESA', 'SP', 'SAO PAULO')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FRETE1', 1)",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FRETE1', 2)",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FRETE1', 3)",
            "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (10, 9, "
            "'TRANSPORTADORA PROPRIA')",
            "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, "
            "REGISTRO_70) "
            "VALUES (7, 'SAIDA DE FRETE', 'F', 0)",
            "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, FORNECEDOR_FRETE, UTILIZA_CTE, "
            "IDENTIFICACAO_AMBIENTE_CTE, SERIE_CTE, CONTROLA_CTRC_EMPRESA, OBSERVACAO_CTRC, "
            "ICMS_PAGO_TOMADOR) "
            "VALUES (1, 10, 1, 1, '1', 1, 'CARGA SEGURADA', 0)",
            "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, FORNECEDOR_FRETE, UTILIZA_CTE, "
            "IDENTIFICACAO_AMBIENTE_CTE, CONTROLA_CTRC_EMPRESA, CATEGORIA_FRETE_SAIDA, OBSERVACAO_CTRC, "
            "ICMS_PAGO_TOMADOR, FORNECEDOR_TITULO_FRETE) VALUES (2, 10, 0, 2, 0, 7, 'CARGA SEGURADA', 0, 10)",
            "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'Mato Grosso do Sul', "
            "'CO')",
            "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'Sao Paulo', 'SE')",
            "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'CAMPO GRANDE', 'MS')",
            "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'DOURADOS', 'MS')",
            "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3, 'SAO PAULO', 'SP')",
            "INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('01000-000', 'ESTRADA "
            "VELHA', 3)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO, NUMERO, CODIGO_CIDADE, UF, "
            "CPF_CNPJ, RG_INSCRICAO, TIPO_ENTIDADE) VALUES (1, 'FAZENDA BOA VISTA LTDA', 'RUA A', '10', 1, "
            "'MS', "
            "'11111111000111', '2820001', 'J')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO, NUMERO, CODIGO_CIDADE, UF, "
            "CPF_CNPJ, RG_INSCRICAO, TIPO_ENTIDADE) VALUES (2, 'MERCADO PAULISTA SA', 'AV PAULISTA', '900', "
            "3, "
            "'SP', '22222222000122', '1100022', 'J')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO, NUMERO, CODIGO_CIDADE, UF, "
            "CPF_CNPJ, RG_INSCRICAO, TIPO_ENTIDADE) VALUES (3, 'ACOUGUE DOURADOS ME', 'RUA B', '5', 2, 'MS', "
            "'33333333000133', '2820033', 'E')",
            "INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, "
            "INSCRICAO_PRODUTOR, CEP) VALUES (5, 1, 'SITIO SAO JOSE', 'PR-777', '01000-000')",
            "INSERT INTO VELDA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES (1, 'CARNE BOVINA')",
            "INSERT INTO VELDA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES (2, 'SEBO')",
            "INSERT INTO VELDA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, "
            "COMPLEMENTO_CIDADE, TIPO_FRETE) VALUES (20, 2, 80, 15, 'CAMPO GRANDE - SAO PAULO', 1)",
            "INSERT INTO VELDA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, "
            "COMPLEMENTO_CIDADE, TIPO_FRETE) VALUES (21, 2, 100, 30, 'DOURADOS - SAO PAULO', 2)",
            "INSERT INTO VELDA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, "
            "COMPLEMENTO_CIDADE, TIPO_FRETE) VALUES (22, 1, 90, 10, 'OUTRA EMPRESA', 1)",
            "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO) VALUES "
            "(5353, "
            "'PRESTACAO DE SERVICO DE TRANSPORTE', 'S')",
            "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO) VALUES "
            "(6352, "
            "'TRANSPORTE A ESTABELECIMENTO INDUSTRIAL', 'S')",
            "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO) VALUES "
            "(6353, "
            "'TRANSPORTE A ESTABELECIMENTO COMERCIAL', 'S')",
            // Company 1's row has the lower key; a bill of company 2 takes company 2's own.
            "INSERT INTO VELDA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, CODIGO_EMPRESA, "
            "UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1, 'MS', 'SP', 6352)",
            "INSERT INTO VELDA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, CODIGO_EMPRESA, "
            "UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (2, 2, 'MS', 'SP', 6353)",
            "INSERT INTO VELDA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, CODIGO_EMPRESA, "
            "UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (3, 1, 'SP', 'SP', 5353)",
            "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 0)",
            "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO DE BASE', 1)",
            "INSERT INTO VELDA_FRO.MARCA (CODIGO_MARCA, DESCRICAO) VALUES (1, 'SCANIA DO BRASIL LTDA')",
            "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, NUMERO_PLACA, "
            "UF_PLACA, "
            "PLACA_CARRETA, CODIGO_MARCA, RNTRC) VALUES (100, 'CAVALO MECANICO', 'ABC1D23', 'ABC1D23', 'MS', "
            "'XYZ9K87', 1, '12345678')",
            "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, NUMERO_PLACA, "
            "UF_PLACA, "
            "CODIGO_MARCA) VALUES (101, 'TRUCK BAU', 'DEF2G34', 'DEF2G34', 'SP', 1)",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (50, 'JOSE MOTORISTA')",
            "INSERT INTO VELDA_VEN.VIAGEM_TRANSPORTADORA (ID_VIAGEM_TRANSPORTADORA, CODIGO_EMPRESA, "
            "PLACA_VEICULO, CODIGO_MOTORISTA) VALUES (70, 2, 'ABC1D23', 50)",
        };
        // Each entry is one complete statement and they run in array order, so a row that names
        // another is listed after it.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // Company 2's bills on the server day: pending, issued, cancelled; and one of the day before.
        Bill(2, 1, "P", "2026-12-10");  // key 1
        // The keys come from the sequence in call order, so swapping or inserting calls here
        // changes the key that belongs to each number.
        Bill(2, 2, "I", "2026-12-10");  // key 2
        Bill(2, 3, "C", "2026-12-10");  // key 3
        Bill(2, 4, "P", "2026-12-09");  // key 4
        // Once the seed is committed, a later rollback can undo only what was done after this
        // point, not the rows above.
        Sql(QStringLiteral("COMMIT"));
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }
    // The form is destroyed first, while the session made by SessaoTeste still stands for its
    // queries.
    void TearDown() override {
        lista.reset();
        SessaoTeste::TearDown();
    }

    // A stored bill of the company, keyed by the bills' sequence.
    void Bill(int empresa, int numero, const char* situacao, const char* data) {
        // QString::arg fills by marker number, not by position: %4, the date, stands before %3,
        // the state. Bill(2, 3, "C", "2026-12-10") therefore stores company 2, number 3, that date
        // and state C. The remaining values are the same for each bill: party 1 to party 2, city 1
        // to city 3, weight 1000, total 500. The stored address and city differ from those of
        // party 2, so a test can tell a value read from the bill from one looked up.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, "
                "DATA_EMISSAO, SITUACAO, LIBERADO, SITUACAO_CTE, QUEMPAGA, ID_ENTIDADE_REMETENTE, "
                "ID_ENTIDADE_DESTINATARIO, ID_NATUREZA_CARGA, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, "
                "PESO_FRETE, VALOR_TOTAL, ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO, "
                "CODIGO_NATUREZA_OPERACAO, TIPO_PRECO) VALUES (VELDA_PEC.SQ_FRETE_CTRC.NEXTVAL, %1, %2, 'U', "
                "DATE '%4', '%3', 0, 'D', "
                "0, 1, 2, 1, 1, 3, 1000, 500, 'ENDERECO GRAVADO 1', 'CIDADE GRAVADA', 'SP', 6353, 1)")
                .arg(empresa)
                .arg(numero)
                .arg(QString::fromLatin1(situacao), QString::fromLatin1(data)));
    }

    // The list opened as the invoiced-notes work opens it, on a company chosen in its combo.
    TF_Fretes_CTRC& Lista(int empresa = 2) {
        // The current company is set before the form is created, so it is already there for
        // whatever the form reads while opening.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = empresa;
        // The form has no owner component, so the unique_ptr alone deletes it. On a second call
        // the new form is built before the old one is destroyed, and references returned earlier
        // stop being valid.
        lista.reset(CriaForm<TF_Fretes_CTRC>(nullptr));
        lista->ShowForm();
        return *lista;
    }

    // Walks the list's own query rather than a copy, so the current bill moves. It ends on the
    // first row, which means a Foca made before this call is undone and has to be repeated.
    QStringList Numeros() {
        QStringList r;
        data::Query& q = lista->Q_Fretes;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("NUMERO_CTRC"))->AsString();
        q.First();
        return r;
    }

    // Puts the list on the bill with that number.
    void Foca(int numero) { ASSERT_TRUE(lista->Q_Fretes.Locate(QStringLiteral("NUMERO_CTRC"), numero)); }

    // Ctrl-clicks the rows of those bills (grid rows in list order).
    void Seleciona(std::initializer_list<int> numeros) {
        // The position in this list is used as the grid row, which holds because the grid shows
        // Q_Fretes in query order. With bills 1, 2 and 3 showing, Seleciona({1, 3}) clicks rows 0
        // and 2.
        const QStringList todos = Numeros();
        for (int n : numeros) {
            const int linha = int(todos.indexOf(QString::number(n)));
            // indexOf gives -1 for a bill that the list does not show, for example one outside the
            // period, and this stops the helper before it clicks a wrong row.
            ASSERT_GE(linha, 0) << n;
            // The Ctrl modifier adds the row to the selection; a plain click would leave only the
            // last one selected.
            ASSERT_TRUE(ui::testing::UserClickCell(*lista->DBGrid1->Core(), linha, 0, Qt::ControlModifier));
        }
    }

    // Replaces what an edit holds, as the user selecting its text and typing over it does.
    template <class Edit>
    static void Digita(Edit& edit, const QString& texto) {
        // The focus stays in this edit afterwards. What depends on leaving the field happens only
        // when another control takes the focus, which is what Sai is for.
        ui::testing::UserFocus(edit);
        edit.SelectAll();
        // Typing an empty text would press no key and leave the selected text in place, so
        // clearing needs the Delete key.
        if (texto.isEmpty())
            ui::testing::PressKey(edit, Qt::Key_Delete);
        else
            ui::testing::UserType(edit, texto);
    }

    // Takes the key ID_FRETE_CTRC, unlike Foca and AbreFrete, which take NUMERO_CTRC. The column
    // name goes into the SQL text as it is.
    QVariant NaBase(const QString& coluna, int id) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = %2")
                         .arg(coluna)
                         .arg(id));
    }

    // ---- The detail, opened from the list ----
    // Runs acao on the detail of a new bill of the list's company.
    void NovoFrete(const std::function<void(TF_Fretes_CTRC_Detalhe&)>& acao) {
        // Set inside the handler, this flag shows that the detail really opened; without it the
        // checks in acao could be skipped and the test would still pass.
        bool abriu = false;
        // The handler is registered before the click, because the click does not return until the
        // modal form has closed. That also keeps the captured references alive while the handler
        // runs.
        dialogs.OnModal(QStringLiteral("TF_Fretes_CTRC_Detalhe"), [&](ui::Form& form) {
            abriu = true;
            // A failed ASSERT in acao leaves only acao, so Fecha still runs and the form is
            // closed.
            acao(static_cast<TF_Fretes_CTRC_Detalhe&>(form));
            return Fecha(form);
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Novo));
        EXPECT_TRUE(abriu);
    }
    // The same on the stored bill with that number, opened by a double click.
    void AbreFrete(int numero, const std::function<void(TF_Fretes_CTRC_Detalhe&)>& acao) {
        // The double click opens whichever bill is current, so the list must be moved to the
        // wanted one first.
        Foca(numero);
        bool abriu = false;
        dialogs.OnModal(QStringLiteral("TF_Fretes_CTRC_Detalhe"), [&](ui::Form& form) {
            abriu = true;
            acao(static_cast<TF_Fretes_CTRC_Detalhe&>(form));
            return Fecha(form);
        });
        ASSERT_TRUE(ui::testing::UserDblClick(*lista->DBGrid1));
        EXPECT_TRUE(abriu);
    }
    // Leaves a screen still open without saving what it holds: No to "Dados alterados" when it asks.
    int Fecha(ui::Form&) {
        // The detail edits the list's own Q_Fretes, so the state of that query tells whether there
        // is something unsaved. The No is given in advance, since the question comes up only while
        // the form closes, after this method has returned.
        data::Query& q = lista->Q_Fretes;
        if (detalhe::EmEdicao(&q) && (q.UpdatesPending() || RegistroAlterado(&q))) dialogs.Answer(ui::mrNo);
        return ui::mrCancel;
    }
    // Leaves the edit typed in last by focusing another control, so that its exit handling runs as
    // it would for a user.
    static void Sai(ui::Control& para) { ui::testing::UserFocus(para); }
    // The count spans the bills of all companies, not just those of the company the list shows.
    int Fretes() { return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC")).toInt(); }
    // Fills what a bill of a company without CT-e needs to be saved, going through the pages.
    void PreencheMinimo(TF_Fretes_CTRC_Detalhe& f) {
        // Each page is selected before its edits are typed in, and the last edit of a page is left
        // before the next page is chosen. The values describe a trip from party 1 in MS to party 2
        // in SP, the pair for which company 2 has nature 6353. It ends on TabSheet3, so a caller
        // that needs another page has to select it.
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet1);
        Digita(*f.DBEdit_Remetente, QStringLiteral("1"));
        Digita(*f.DBEdit_Destinatario, QStringLiteral("2"));
        Sai(*f.DBEdit_Remetente);
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        Digita(*f.DBEdit_NaturezaCarga, QStringLiteral("1"));
        Sai(*f.DBEdit_Quantidade);
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet3);
        Digita(*f.DBEdit_Coleta, QStringLiteral("1"));
        Digita(*f.DBEdit_Entrega, QStringLiteral("3"));
        Sai(*f.DBMemo_Observacao);
    }

    // Null until Lista runs; Foca, Numeros, NovoFrete and the like dereference it without a test.
    std::unique_ptr<TF_Fretes_CTRC> lista;
};
