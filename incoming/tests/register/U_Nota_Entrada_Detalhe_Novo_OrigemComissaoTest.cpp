// The origin note of a complement note (supplier and client mode, the participant following it) and the
// commission and freight closings a note settles: what each lookup offers, what its exit refuses, the focus.

#include <QDir>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Categories: sales commission, purchase commission, purchase freight, complement, complement of a return.
constexpr int kComissaoVenda = 28320, kComissaoCompra = 28321, kFreteCompra = 28322, kComplemento = 28323,
              kComplementoDevolucao = 28324;

// The tests compare these two messages as whole strings, so the \r breaks and the wording must
// match the screen's text character for character. The two differ in the name of the closing,
// which lets a test tell a refused purchase commission from a refused purchase freight.
const QString kNaoLocalizadoCompra = QStringLiteral(
    "Código de Fechamento não Localizado!\rVerifique se a Comissão Compra foi fechada ou \rSe este fechamento já foi "
    "relacionado a um outra Nota Entrada ou \rSe está setado a Data de Início do Processo de Fechamento de Comissão de "
    "Compra no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
const QString kNaoLocalizadoFrete = QStringLiteral(
    "Código de Fechamento não Localizado!\rVerifique se o Frete Compra foi fechado ou \rSe este fechamento já foi "
    "relacionado a um outra Nota Entrada ou \rSe está setado a Data de Início do Processo de Fechamento de Frete "
    "Compra no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");

// Replaces the control's text as a user would: focus, select everything, erase, type. An empty
// text therefore leaves the control blank. Focus stays in the control, so the exit check does not
// run until the caller moves the focus elsewhere.
void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

// Builds one set of companies, participants, closings and notes in which most rows miss the rules
// by a single condition. A test opens note 900 through NaNota, scripts the lookups with Escolhe
// before triggering them, and reads the outcome through Campo. Changing a seeded row can alter the
// expected lists of several tests at once.
class OrigemComissaoEntrada : public SessaoTeste {
  protected:
    // The base runs first because the statements below need its connection. The forms come last,
    // once the data is committed.
    void SetUp() override {
        SessaoTeste::SetUp();
        // A fixed server clock keeps the run independent of the real date. It lies after the
        // seeded closings, created in January and February 2024, and after the notes of 5 March.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // The order matters where rows refer to others: an entity comes before its supplier,
        // client and agent, and a species before the closings that name it. Both commission starts
        // are set to 1 February 2024 at 15:00, so a closing created that day at 08:00 passes a
        // comparison by day and fails one by hour.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, 'MATRIZ', "
                 "'11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (2, 'FILIAL', "
                 "'11222333000262', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) VALUES (28320, "
                 "'01', 0)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)",
                 "UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0, "
                 "INICIO_FECHAMENTO_COMISSAO = TO_DATE('2024-02-01 15:00', 'YYYY-MM-DD HH24:MI'), "
                 "INI_FECHAMENTO_COMISSAO_COMPRA = TO_DATE('2024-02-01 15:00', 'YYYY-MM-DD HH24:MI')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, VALIDA_COMISSAO) VALUES "
                 "(28320, 'COMISSAO DE VENDA', 1, 28320, 'N', 0, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, VALIDA_COMISSAO_COMPRA) "
                 "VALUES (28321, 'COMISSAO DE COMPRA', 1, 28320, 'N', 0, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, "
                 "VALIDA_FECHAMENTO_FRETE_COMPRA) VALUES (28322, 'FRETE DE COMPRA', 1, 28320, 'N', 0, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, NOTA_COMPLEMENTO) VALUES "
                 "(28323, 'COMPLEMENTO DE PRECO', 1, 28320, 'N', 0, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, NOTA_COMPLEMENTO, DEVOLUCAO, "
                 "IMPRIME_NOTA_DEVOLUCAO) VALUES (28324, 'COMPLEMENTO DE DEVOLUCAO', 1, 28320, 'N', 0, 1, 1, 0)",
                 // The note's supplier and another one, each an agent; a third supplier whose code is also a client's.
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CODIGO_ENTIDADE, ATIVA, CPF_CNPJ) "
                 "VALUES (28320, 'REPRESENTACOES SERRA LTDA', 'SERRA REPRESENTACOES', 8320, 1, '28320111000101')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CODIGO_ENTIDADE, ATIVA, CPF_CNPJ) "
                 "VALUES (28321, 'AGENCIA LITORAL LTDA', 'LITORAL', 8321, 1, '28321111000102')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28322, "
                 "'ARMAZEM DO VALE LTDA', 1, '28322111000103')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES "
                 "(28320, 28320, 'REPRESENTACOES SERRA LTDA', '28320111000101', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES "
                 "(28321, 28321, 'AGENCIA LITORAL LTDA', '28321111000102', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES "
                 "(28322, 28322, 'ARMAZEM DO VALE LTDA', '28322111000103', 'SP', 'A')",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES (28322, 28322, "
                 "'ARMAZEM DO VALE LTDA', '28322111000103', 'SP')",
                 "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (28320, "
                 "28320, 'SERRA')",
                 "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (28321, "
                 "28321, 'LITORAL')",
                 // Sales-commission closings: 28320 closed after the start, 28321 on the start's day but before its
                 // hour, 28322 not closed by a calculation, 28323 held by another note, 28324 of the other agent,
                 // 28325 before the start's day.
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, "
                 "DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (28320, 28320, 150.25, DATE '2024-02-10', 1)",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, "
                 "DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (28321, 28320, 80, "
                 "TO_DATE('2024-02-01 08:00', 'YYYY-MM-DD HH24:MI'), 2)",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, "
                 "DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (28322, 28320, 10, DATE '2024-02-10', NULL)",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, "
                 "DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (28323, 28320, 20, DATE '2024-02-10', 3)",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, "
                 "DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (28324, 28321, 30, DATE '2024-02-10', 4)",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, "
                 "DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (28325, 28320, 40, DATE '2024-01-15', 5)",
                 // Commission species: paid by the note, or by a title of their own.
                 "INSERT INTO VELDA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, NOME, GERAR_TITULO) VALUES (28320, "
                 "'COMISSAO NA NOTA', 0)",
                 "INSERT INTO VELDA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, NOME, GERAR_TITULO) VALUES (28321, "
                 "'COMISSAO COM TITULO', 1)",
             })
            Sql(QString::fromUtf8(s));
        // Purchase closings of the note supplier's entity unless said: 28320 commission closed by a calculation,
        // 28321 commission entered by hand, 28322 freight, 28323 of a species with its own title, 28324 already with
        // a title, 28325 held by another note, 28326 of the other supplier's entity, 28327 on the start's day but
        // before its hour, 28328 commission neither calculated nor entered by hand.
        const struct {
            // The identifier also yields the amount: 28320 is stored with a value of 320, so the
            // amounts differ from row to row.
            int id, entidade;
            // The creation date is an SQL expression pasted as it stands, so it can be a plain
            // DATE or a TO_DATE with an hour. The type is bare text that the statement puts in
            // quotes.
            const char *tipo, *criacao;
            int especie;
            // These three are pasted unquoted as well: "NULL" becomes a real null, while an origin
            // has to bring its own quotes, as in "'E'".
            const char *titulo, *historico, *origem;
        } fechamentos[] = {
            {28320, 28320, "CG", "DATE '2024-02-10'", 28320, "NULL", "7", "NULL"},
            {28321, 28320, "CG", "DATE '2024-02-12'", 28320, "NULL", "NULL", "'E'"},
            {28322, 28320, "FG", "DATE '2024-02-10'", 28320, "NULL", "8", "NULL"},
            {28323, 28320, "CG", "DATE '2024-02-10'", 28321, "NULL", "9", "NULL"},
            {28324, 28320, "CG", "DATE '2024-02-10'", 28320, "99", "10", "NULL"},
            {28325, 28320, "CG", "DATE '2024-02-10'", 28320, "NULL", "11", "NULL"},
            {28326, 28321, "CG", "DATE '2024-02-10'", 28320, "NULL", "12", "NULL"},
            {28327, 28320, "CG", "TO_DATE('2024-02-01 08:00', 'YYYY-MM-DD HH24:MI')", 28320, "NULL", "13", "NULL"},
            {28328, 28320, "CG", "DATE '2024-02-10'", 28320, "NULL", "NULL", "'C'"},
        };
        // Each arg call fills the lowest numbered placeholders still left, so the calls must
        // follow the order of the columns. The calls with several texts fill their placeholders in
        // one pass.
        for (const auto& f : fechamentos)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                               "VALOR, TIPO, DATA_CRIACAO, ID_ESPECIE_COMISSAO, SEQUENCIAL_TITULO_PAGAR, "
                               "ID_HISTORICO_COMISSAO_ENTIDADE, ORIGEM) VALUES (%1, %2, %3, '%4', %5, %6, %7, %8, %9)")
                    .arg(f.id)
                    .arg(f.entidade)
                    .arg(f.id - 28000)
                    .arg(QLatin1String(f.tipo), QLatin1String(f.criacao))
                    .arg(f.especie)
                    .arg(QLatin1String(f.titulo), QLatin1String(f.historico), QLatin1String(f.origem)));
        // The note being typed (number 900), two earlier notes of its supplier's company, a note with only a client,
        // one with only the third supplier, one of the other company, and the note holding closings 28323/28325.
        const struct {
            // The sequence is the key used by the updates, and the number is what the origin
            // lookup shows: sequence 28320 is note 900, and 28321 is note 901.
            int seq, numero, empresa;
            // Supplier and client are SQL fragments, so "NULL" leaves the note without that
            // participant. The series is plain text quoted by the statement.
            const char *serie, *fornecedor, *cliente;
            int categoria;
        } notas[] = {
            {28320, 900, 1, "1", "28320", "NULL", kComissaoVenda},
            {28321, 901, 1, "1", "28320", "NULL", kComissaoVenda},
            {28322, 902, 1, "2", "NULL", "28322", kComissaoVenda},
            {28323, 903, 1, "3", "28322", "NULL", kComissaoVenda},
            {28324, 904, 2, "1", "28320", "NULL", kComissaoVenda},
            {28325, 905, 1, "1", "28321", "NULL", kComissaoVenda},
        };
        // The notes share their dates, situation and total, so company, series, supplier and
        // client are what sets them apart in the origin lookup. They start in the sales commission
        // category; NaNota changes that of note 900 when a test needs another.
        for (const auto& n : notas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                               "SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, CODIGO_CLIENTE, SITUACAO, "
                               "ORIGEM, CODIGO_INDICE, SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, IMPORTADA, "
                               "ID_MODELO_DOCUMENTO_EFD) VALUES (%1, %2, %3, '%4', 'NF', DATE '2024-03-05', "
                               "DATE '2024-03-05', %5, %6, 'A', 'M', 1, %7, 100, 0, 28320)")
                    .arg(n.seq)
                    .arg(n.empresa)
                    .arg(n.numero)
                    .arg(QLatin1String(n.serie), QLatin1String(n.fornecedor), QLatin1String(n.cliente))
                    .arg(n.categoria));
        // The holder is note 905, of supplier 28321, while both held closings belong to 28320.
        // They would otherwise qualify for note 900, so being held is the one condition that rules
        // them out.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_AGENTE = 28323, "
                           "ID_CONTA_CORRENTE_ENTIDADE = 28325 WHERE SEQUENCIAL_NOTA_ENTRADA = 28325"));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // Company 1 is made current, which is why note 904, of company 2, appears in none of the
        // expected origin lists.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The fixture owns the lookup form, and the global is just a pointer to it that the
        // screens can reach. It has to be set before a test opens a lookup.
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
    }
    // The register goes first, while the lookup form and the session still exist. The globals are
    // cleared so that they do not point at destroyed forms in the next test, and the base closes
    // the session last.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // Opens note 900 in the given category and runs the steps on its screen, left without saving.
    void NaNota(int categoria, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        // The category decides which panels and checks the screen uses, so it is written and
        // committed before the register is opened. The same commit also covers updates a test made
        // just before calling.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = %1 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 28320").arg(categoria));
        conexao->commit();
        AbreRegistroTodasSituacoes(registro);
        data::Query& q = registro->Q_Nota_Entrada;
        // A failed assertion here returns from this helper alone: the steps do not run, the test
        // is marked as failed, and the caller carries on with its next statement.
        ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), 900));
        // The handler must be in place before the click at the end, because the screen is modal
        // and the steps run inside that click. That is also why capturing the locals by reference
        // works.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            // The steps type into bound fields, so the note has to be in edit state. If the screen
            // has already put it there, it is left alone.
            if (q.State() == data::dsBrowse) q.Edit();
            passo(d);
            // Cancelling drops what the steps typed, so the stored note still has the values it
            // had before the screen opened.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // The next lookup: records its captions and the values of its column `coluna`, then picks the row whose
    // column has `escolha` (none: cancelled).
    void Escolhe(int coluna, const QVariant& escolha) {
        // Call this before the click or key that opens the lookup. The column and the choice are
        // captured by value because the handler runs after this method has returned.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [this, coluna, escolha](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            data::Query& lista = *p.Query;
            // The counter runs for the whole test, whereas the captions and offered values are
            // cleared here and so describe the latest lookup alone.
            ++abertas;
            legendas.clear();
            oferecidos.clear();
            // Fields counts from 0 and the column argument from 1: column 4 reads Fields(3), the
            // closing code, and column 1 reads Fields(0), the note number.
            for (int i = 0; i < lista.FieldCount(); ++i) legendas << lista.Fields(i)->FieldName();
            for (lista.First(); !lista.Eof(); lista.Next()) oferecidos << lista.Fields(coluna - 1)->AsString();
            // A choice missing from the list also ends as a cancel. The test then fails on its
            // later comparison of the offered values or of the field, not here.
            if (!escolha.isValid() || !lista.Locate(lista.Fields(coluna - 1)->FieldName(), escolha))
                return int(ui::mrCancel);
            // The choice goes through the form's own OK button, so its click code runs as it would
            // for a user; the handler itself adds no result.
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
    }
    // Reads the register's own query, the dataset the steps edit, so a value is visible before
    // anything is saved. It needs the register to be open.
    data::Field* Campo(const char* nome) { return registro->Q_Nota_Entrada.FieldByName(QLatin1String(nome)); }
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    // The layout check runs on every call. The picture is written just when the environment names
    // an output folder, which is created if it does not exist.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        ExpectCleanLayout(f);
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
    }

    // The fixture owns both forms. Declared in this order, the register would be destroyed before
    // the lookup form even without the explicit resets in TearDown.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
    int abertas = 0;
    QStringList legendas, oferecidos;
};

TEST_F(OrigemComissaoEntrada, TheSalesCommissionLookupOffersTheSuppliersClosedFreeClosings) {
    NaNota(kComissaoVenda, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The panel depends on the category: this one is seeded with VALIDA_COMISSAO set to 1.
        // Without the panel the remaining steps would make no sense, hence the assertion that
        // stops them.
        ASSERT_TRUE(d.PnlContaCorrente->Visible());
        // Six closings are seeded and two may be offered. The list must leave out 28322 (no
        // calculation), 28323 (held by note 905), 28324 (the other agent) and 28325 (15 January,
        // before the start's day).
        Escolhe(4, 28320);
        UserClick(*d.SbtContaCorrente);
        EXPECT_EQ(legendas, (QStringList{QStringLiteral("Código Representante"), QStringLiteral("Nome Fantasia"),
                                         QStringLiteral("Valor"), QStringLiteral("Código Fechamento Comissão")}));
        // On the start's day counts in the list even before its hour.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("28320"), QStringLiteral("28321")}));
        // The chosen code lands in the note's field, and the absence of messages shows that it
        // also passed the exit check.
        EXPECT_EQ(Campo("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 28320);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        Renderiza(d, QStringLiteral("nota_entrada_fechamento_comissao_venda.png"));
        // F3 opens it whatever the button's state.
        d.SbtContaCorrente->SetEnabled(false);
        // An invalid variant makes Escolhe cancel, which proves that the key opens the lookup and
        // that closing it without a choice leaves the earlier 28320 in place.
        Escolhe(4, QVariant());
        PressKey(*d.DBContaCorrente, Qt::Key_F3);
        EXPECT_EQ(abertas, 2);
        EXPECT_EQ(Campo("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 28320) << "a cancelled lookup keeps the closing";
        // The lookup's choice goes through the exit, which takes the start's hour into account.
        Escolhe(4, 28321);
        // Closing 28321 was created at 08:00 and the start is 15:00 on the same day, so the list
        // offers it and the exit refuses it. The refusal empties the field instead of restoring
        // 28320.
        PressKey(*d.DBContaCorrente, Qt::Key_F3);
        // The message list was not cleared in this test, so comparing it with a single entry also
        // shows that the earlier steps said nothing.
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!")});
        EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_AGENTE")->IsNull());
    });
}

TEST_F(OrigemComissaoEntrada, ATypedSalesCommissionClosingIsCheckedOnLeaving) {
    const QString invalida = QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!");
    const QString outro = QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!");
    // An empty message marks a closing that must be accepted. The other agent's closing meets the
    // remaining conditions, so it gets the message about the supplier instead of the general one.
    const struct {
        const char* nome;
        int fechamento;
        QString mensagem;
    } casos[] = {
        {"closed, free, the supplier's", 28320, QString()},
        {"created before the start's hour", 28321, invalida},
        {"not closed by a calculation", 28322, invalida},
        {"held by another note", 28323, invalida},
        {"another agent's", 28324, outro},
        {"created before the start's day", 28325, invalida},
        {"unknown", 28399, invalida},
    };
    // The cases share one open screen. The accepted closing comes first, so the next case starts
    // from a filled field and shows that a refusal really clears it.
    NaNota(kComissaoVenda, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            // Without this the texts of earlier cases would still be listed and the comparison
            // with one message would fail.
            dialogs.ClearCalls();
            Digita(*d.DBContaCorrente, QString::number(c.fechamento));
            // Moving the focus to another edit is what triggers the check, since typing alone does
            // not leave the field.
            UserFocus(*d.DBEdit4);
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs.Texts().isEmpty());
                EXPECT_EQ(Campo("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), c.fechamento);
                continue;
            }
            EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            // A refusal has three effects: a warning, a null field and the focus back in the
            // control, so the user cannot move on with a bad code.
            EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_AGENTE")->IsNull());
            EXPECT_TRUE(d.DBContaCorrente->Focused());
        }
        // Leaving it empty says nothing.
        dialogs.ClearCalls();
        // After the last refusal the field is null and focused. Leaving it blank must be allowed,
        // otherwise the user could not get out of the control.
        Digita(*d.DBContaCorrente, QString());
        UserFocus(*d.DBEdit4);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
}

TEST_F(OrigemComissaoEntrada, TheClosingLookupsWantASupplierFirst) {
    const struct {
        int categoria;
        // A pointer to the screen's member that holds the button. The screen does not exist yet
        // when the table is built, so the button is picked later with d.*c.botao and then
        // dereferenced.
        ui::SpeedButton* TF_Nota_Entrada_Detalhe_Novo::*botao;
    } casos[] = {{kComissaoVenda, &TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrente},
                 {kComissaoCompra, &TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidade}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.categoria);
        // Takes the supplier off note 900. NaNota commits this together with the category, so the
        // screen opens on a note without one.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 28320"));
        NaNota(c.categoria, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            dialogs.ClearCalls();
            UserClick(*(d.*c.botao));
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Informe o Fornecedor!")});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(abertas, 0) << "no lookup opens";
            // The focus goes to the control where the missing supplier is to be entered.
            EXPECT_TRUE(d.DBEdit1->Focused());
        });
        // The next case opens the register anew, so the old one is destroyed and the global that
        // pointed to it is cleared.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
    }
}

TEST_F(OrigemComissaoEntrada, ThePurchaseClosingLookupOffersTheEntitysClosingsOfItsType) {
    // Of the nine purchase closings the commission list keeps three. It drops 28322 (freight),
    // 28323 (own title by species), 28324 (already has a title), 28325 (held), 28326 (other
    // entity) and 28328 (neither calculated nor entered by hand). Freight keeps 28322 alone.
    const struct {
        int categoria;
        const char* legenda;
        QStringList oferecidos;
    } casos[] = {
        {kComissaoCompra, "Fechamento Comissão Compra",
         {QStringLiteral("28320"), QStringLiteral("28321"), QStringLiteral("28327")}},
        {kFreteCompra, "Fechamento Frete Compra", {QStringLiteral("28322")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.legenda);
        dialogs.ClearCalls();
        NaNota(c.categoria, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Pnl_FechamentoComissaEntidade->Visible());
            // Commission and freight share one panel, button and edit; the category changes the
            // caption and the type of closing offered.
            EXPECT_EQ(d.Lb_ComissaoEntidade->Caption(), QString::fromUtf8(c.legenda));
            Escolhe(4, c.oferecidos.first());
            UserClick(*d.b_comissaoentidade);
            EXPECT_EQ(legendas, (QStringList{QStringLiteral("Código Entidade"), QStringLiteral("Nome Fantasia"),
                                             QStringLiteral("Valor"), QStringLiteral("Código Fechamento Comissão")}));
            EXPECT_EQ(oferecidos, c.oferecidos);
            EXPECT_EQ(Campo("ID_CONTA_CORRENTE_ENTIDADE")->AsString(), c.oferecidos.first());
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            if (c.categoria == kComissaoCompra)
                Renderiza(d, QStringLiteral("nota_entrada_fechamento_comissao_compra.png"));
            // F3 opens it with the button off too.
            d.b_comissaoentidade->SetEnabled(false);
            // The counter carries over between the cases: it stands at 1 here for commission and
            // at 4 for freight, because the commission case opens three lookups. Hence the
            // comparison with the previous value instead of a fixed number.
            const int antes = abertas;
            Escolhe(4, QVariant());
            PressKey(*d.DBE_ComissaoEntidade, Qt::Key_F3);
            EXPECT_EQ(abertas, antes + 1);
            // The seeded closing from before the start's hour is of the commission type, so the
            // freight case has nothing to choose here.
            if (c.categoria == kComissaoCompra) {
                // Chosen in the list, refused by the exit: created before the start's hour.
                dialogs.ClearCalls();
                Escolhe(4, 28327);
                PressKey(*d.DBE_ComissaoEntidade, Qt::Key_F3);
                EXPECT_EQ(dialogs.Texts(), QStringList{kNaoLocalizadoCompra});
                EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
            }
        });
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
    }
}

TEST_F(OrigemComissaoEntrada, ATypedPurchaseClosingIsCheckedOnLeaving) {
    const QString outra = QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
    // Each case names its category because the same closing can be right in one and wrong in the
    // other: 28322 is refused as commission and accepted as freight, and 28320 the other way
    // round. The last condition to differ is the entity: 28326 qualifies otherwise and gets its
    // own message.
    const struct {
        const char* nome;
        int categoria, fechamento;
        QString mensagem;
    } casos[] = {
        {"commission closed by a calculation", kComissaoCompra, 28320, QString()},
        {"commission entered by hand", kComissaoCompra, 28321, QString()},
        {"freight as commission", kComissaoCompra, 28322, kNaoLocalizadoCompra},
        {"species with its own title", kComissaoCompra, 28323, kNaoLocalizadoCompra},
        {"already with a title", kComissaoCompra, 28324, kNaoLocalizadoCompra},
        {"held by another note", kComissaoCompra, 28325, kNaoLocalizadoCompra},
        {"another entity's", kComissaoCompra, 28326, outra},
        {"created before the start's hour", kComissaoCompra, 28327, kNaoLocalizadoCompra},
        {"neither calculated nor entered by hand", kComissaoCompra, 28328, kNaoLocalizadoCompra},
        {"freight", kFreteCompra, 28322, QString()},
        {"commission as freight", kFreteCompra, 28320, kNaoLocalizadoFrete},
    };
    // The screen is opened once per category, and the table is filtered inside it: nine cases run
    // for commission and two for freight.
    for (int categoria : {kComissaoCompra, kFreteCompra}) {
        NaNota(categoria, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            for (const auto& c : casos) {
                if (c.categoria != categoria) continue;
                SCOPED_TRACE(c.nome);
                dialogs.ClearCalls();
                Digita(*d.DBE_ComissaoEntidade, QString::number(c.fechamento));
                UserFocus(*d.DBEdit4);
                if (c.mensagem.isEmpty()) {
                    EXPECT_TRUE(dialogs.Texts().isEmpty());
                    EXPECT_EQ(Campo("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), c.fechamento);
                    continue;
                }
                EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                // As with the sales closing, a refused code is cleared and the focus returns, so
                // the following case types into an empty control.
                EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
                EXPECT_TRUE(d.DBE_ComissaoEntidade->Focused());
            }
        });
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
    }
}

TEST_F(OrigemComissaoEntrada, TheOriginNoteSetsTheComplementAndTheParticipant) {
    // The captions tell the two modes apart: supplier mode names the supplier and adds the CGC
    // column, while client mode names the client and ends at the key.
    const QStringList colunasFornecedor{QStringLiteral("N° NF"), QStringLiteral("Série"), QStringLiteral("Fornecedor"),
                                        QStringLiteral("Razão Social"), QStringLiteral("Chave NF"), QStringLiteral("CGC")};
    const QStringList colunasCliente{QStringLiteral("N° NF"), QStringLiteral("Série"), QStringLiteral("Cliente"),
                                     QStringLiteral("Razão Social"), QStringLiteral("Chave NF")};
    // A case gives the note's participant before the lookup, the expected captions and numbers,
    // the note to pick, and the fields that must follow it. The offered lists include note 900
    // itself, as it also matches the search.
    const struct {
        const char* nome;
        int categoria;
        // This is the SET part of an update, so one case can change the supplier, the client or
        // both.
        const char* atualiza;  // the note's participant before the lookup
        QStringList colunas, oferecidos;
        int escolha;
        const char *serie, *campo;
        // In the second case the picked note 902 has client 28322 and no supplier, yet that code
        // is expected in CODIGO_FORNECEDOR. The seed has a supplier and a client with this same
        // code and name, so the name field can be checked too.
        QVariant participante;
        const char *campoNome, *nome_;
    } casos[] = {
        {"supplier mode: the supplier's notes of the company", kComplemento, "CODIGO_FORNECEDOR = 28320", colunasFornecedor,
         {QStringLiteral("900"), QStringLiteral("901")}, 901, "1", "CODIGO_FORNECEDOR", 28320, "RAZAO_SOCIAL_FORNECEDOR",
         "REPRESENTACOES SERRA LTDA"},
        {"supplier mode without a supplier: a note of only a client gives its client", kComplemento,
         "CODIGO_FORNECEDOR = NULL", colunasFornecedor,
         {QStringLiteral("900"), QStringLiteral("901"), QStringLiteral("902"), QStringLiteral("903"),
          QStringLiteral("905")},
         902, "2", "CODIGO_FORNECEDOR", 28322, "RAZAO_SOCIAL_FORNECEDOR", "ARMAZEM DO VALE LTDA"},
        {"client mode: the client's notes, or the supplier's of that code", kComplementoDevolucao,
         "CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 28322", colunasCliente,
         {QStringLiteral("900"), QStringLiteral("902"), QStringLiteral("903")}, 902, "2", "CODIGO_CLIENTE", 28322,
         "RAZAO_SOCIAL_CLIENTE", "ARMAZEM DO VALE LTDA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The change is committed by NaNota, before the register reads the note.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET %1 WHERE SEQUENCIAL_NOTA_ENTRADA = 28320")
                .arg(QLatin1String(c.atualiza)));
        NaNota(c.categoria, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.b_NF_Origem->Visible());
            // Column 1 is the note number, so the choice is 901 or 902, not the sequence of the
            // note.
            Escolhe(1, c.escolha);
            UserClick(*d.b_NF_Origem);
            EXPECT_EQ(legendas, c.colunas);
            EXPECT_EQ(oferecidos, c.oferecidos);
            // The complement fields take the number and series of the picked note. Series differ
            // in the seed, 1 for note 901 and 2 for note 902, so a series taken from the wrong row
            // would show.
            EXPECT_EQ(Campo("NOTA_COMPLEMENTO")->AsInteger(), c.escolha);
            EXPECT_EQ(Campo("SERIE_COMPLEMENTO")->AsString(), QLatin1String(c.serie));
            EXPECT_EQ(Campo(c.campo)->Value().toInt(), c.participante.toInt());
            EXPECT_EQ(Campo(c.campoNome)->AsString(), QLatin1String(c.nome_));
            EXPECT_TRUE(d.dbNFOrigem->Focused());
            // Just the first case picks 901, so one picture is made for the three.
            if (c.categoria == kComplemento && c.escolha == 901)
                Renderiza(d, QStringLiteral("nota_entrada_nota_origem.png"));
        });
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        // A case sets just the columns it names, so the note gets its supplier back and loses its
        // client before the next one. Otherwise the client mode's participant would stay on the
        // note.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 28320, CODIGO_CLIENTE = NULL "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 28320"));
        conexao->commit();
    }
}

TEST_F(OrigemComissaoEntrada, F3OpensTheOriginNoteOnlyWhileItsButtonIsEnabled) {
    NaNota(kComplemento, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Escolhe(1, QVariant());
        // The state is set explicitly because here the key follows the button, unlike in the
        // closing lookups, where it works with the button off.
        d.b_NF_Origem->SetEnabled(true);
        PressKey(*d.dbNFOrigem, Qt::Key_F3);
        EXPECT_EQ(abertas, 1);
        EXPECT_TRUE(Campo("NOTA_COMPLEMENTO")->IsNull()) << "a cancelled lookup sets nothing";
        // With the button off no lookup opens (an unscripted one would fail the test).
        d.b_NF_Origem->SetEnabled(false);
        PressKey(*d.dbNFOrigem, Qt::Key_F3);
        // The count is still 1, from the cancelled lookup above, so the second key press opened
        // nothing.
        EXPECT_EQ(abertas, 1);
    });
}

}  // namespace

namespace {

// The demo installation: Serra's open notes offer its closings and its notes as origin.
class OrigemComissaoEntradaDemo : public UiTest {
  protected:
    // The connection is a member and is opened before the body runs; the body then creates the
    // data module and hands the connection to the database object the forms use.
    OrigemComissaoEntradaDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~OrigemComissaoEntradaDemo() override {
        // The test framework calls TearDown before this destructor, so the forms are gone by the
        // time the data module is deleted.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    // No rows are inserted here: the expectations rest on what the demo connection brings with it.
    // Changes to the demo data therefore show up in this test.
    void SetUp() override {
        UiTest::SetUp();
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        conexao->commit();
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        // Same order as in the other fixture: the register before the lookup form, and the globals
        // cleared before another test can use them.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        UiTest::TearDown();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(OrigemComissaoEntradaDemo, SerrasNotesOfferItsClosingsAndItsNotes) {
    // One register serves the four cases, so each must leave its query free to move to another
    // note.
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    // Here a note is named by its sequence, not its number. The column counts from 1, as in
    // Escolhe: 4 for a closing code and 1 for a note number.
    const struct {
        int nota;
        ui::SpeedButton* TF_Nota_Entrada_Detalhe_Novo::*botao;
        int coluna;
        QStringList oferecidos;
        const char* png;
    } casos[] = {
        {28320, &TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrente, 4, {QStringLiteral("28320"), QStringLiteral("28321")},
         "nota_entrada_demo_fechamento_comissao_venda.png"},
        {28321, &TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidade, 4, {QStringLiteral("28320"), QStringLiteral("28321")},
         "nota_entrada_demo_fechamento_comissao_compra.png"},
        // The January freight closing is held by the closed note.
        {28322, &TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidade, 4, {QStringLiteral("28322")},
         "nota_entrada_demo_fechamento_frete_compra.png"},
        {28323, &TF_Nota_Entrada_Detalhe_Novo::b_NF_Origem, 1,
         {QStringLiteral("28320"), QStringLiteral("28321"), QStringLiteral("28322"), QStringLiteral("28323"),
          QStringLiteral("28324")},
         "nota_entrada_demo_nota_origem.png"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.nota));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            QStringList oferecidos;
            // The lookup's handler is set inside the screen's handler, just before the click that
            // opens it. It can fill the local list by reference because the lookup opens and
            // closes during that click.
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& p) {
                data::Query& lista = *static_cast<TF_PesquisaGlobal5&>(p).Query;
                for (lista.First(); !lista.Eof(); lista.Next()) oferecidos << lista.Fields(c.coluna - 1)->AsString();
                // Reading the list leaves the query at its end, so it returns to the first row
                // before OK. The first sales case thus picks closing 28320.
                lista.First();
                UserClick(*static_cast<TF_PesquisaGlobal5&>(p).B_OK);
                return int(ui::mrNone);
            });
            UserClick(*(d.*c.botao));
            EXPECT_EQ(oferecidos, c.oferecidos);
            // The first row offered must also be accepted: a choice refused on exit would leave a
            // message here.
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            ExpectCleanLayout(f);
            const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
            if (!saida.isEmpty()) {
                QDir().mkpath(saida);
                EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + QLatin1String(c.png)));
            }
            // The choice may have put the note in edit state. Cancelling discards it and lets the
            // next case locate its note from browse state.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        // Opens the screen and runs the handler above before returning, so the case is finished
        // when the loop goes on.
        registro->B_AlteraClick(*registro->B_Altera);
    }
}

}  // namespace
