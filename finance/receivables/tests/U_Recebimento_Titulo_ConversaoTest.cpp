// The settlement by conversion: the titles of one client become new titles of the same total, entered
// in the new-title detail; "&OK" records the conversion and its items, its checks write nothing, and
// "&Cancela" or closing the window delete the new titles again.

#include <QDate>
#include <QDir>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/tests/RecebimentoTituloTeste.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using Conversao = TF_Recebimento_Titulo_Conversao;
using Detalhe = TF_Recebimento_Titulo_Conversao_Detalhe;

// Fixture for the conversion tests. SetUp seeds one client with two open titles, Baixa drives the
// settlement screen up to the conversion dialog, and Adiciona drives the detail dialog opened from
// there. Modal windows are scripted: a handler is registered under the form's class name before
// the click that opens it, so control nests as settlement screen, conversion dialog, new-title
// detail. The database is then read back through Conta and Linhas once Baixa has returned, or
// inside the callbacks where a state in between matters.
class RecebimentoConversao : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("FINANC1"));
        // The server clock and the local clock set below differ in hour (09:00 and 15:30) but
        // share the day, so a date expected as 10/03/2026 holds whichever clock supplied it.
        conexao->setServerClock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // RelogioLocal is global, so the previous function is kept here for TearDown to put back;
        // otherwise the fixed time would leak into later tests.
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 10), QTime(15, 30)); };
        // Rows are listed with parents before the rows that refer to them: groups before cost
        // objects, client and species before titles. The amounts matter to the tests: titles 22001
        // and 22002 are worth 300 and 200, hence the 500,00 total seen throughout. Both carry
        // species 22002 (DM), while new titles are expected with 22001 (NPR), so a species copied
        // from an origin would show up as a failure. Cost object 22001 sits in a group of type R
        // and 22002 in one of type D.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 1)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (22001, 'MERCADO BOM PRECO "
            "LTDA')",
            "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (22001, 'AGENTE "
            "SUL')",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (22001, "
            "'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (22002, "
            "'DESPESAS', 'D')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES "
            "(22001, 'VENDAS A PRAZO', 22001)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES "
            "(22002, 'FRETES PAGOS', 22002)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (4, "
            "'CONVERSAO', 'V', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (4, 'FINANC1')",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (22001, 'NPR', 'NOTA PROMISSORIA')",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (22002, 'DM', 'DUPLICATA MERCANTIL')",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, "
            "DATA_EMISSAO, "
            "DATA_VENCIMENTO, VALOR) VALUES (22001, 1, 1, 22001, 22001, 22001, 22002, '700-1', DATE "
            "'2026-02-01', "
            "DATE '2026-03-20', 300)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, "
            "DATA_EMISSAO, "
            "DATA_VENCIMENTO, VALOR) VALUES (22002, 1, 1, 22001, 22001, 22001, 22002, '700-2', DATE "
            "'2026-02-01', "
            "DATE '2026-04-20', 200)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // The seed is committed so that it outlives the rollbacks made later, both by a refused
        // confirmation and by the tests themselves, and so that a second session can see it.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // Exceptions raised inside UI handlers are collected here instead of ending the test at
        // that point. A test must therefore check that erros is empty, or such a failure could
        // pass unnoticed.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        // The hooks go before the base class tears down the session. The exception handler
        // captures this fixture, and a preview presenter may hold references to locals of a
        // finished test, so neither may stay registered.
        ui::Application::Instance().OnException = nullptr;
        report::DefinePreviewPresenter(nullptr);
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // toInt turns a null or non-numeric value into 0, so an expected count of 0 relies on the
    // query being a plain COUNT.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // Reads only the first column, so callers concatenate what they need into one expression. Rows
    // are joined with a semicolon in query order; two rows give "22001;22002" and no rows give an
    // empty string. Queries that can return several rows need an ORDER BY for a stable comparison.
    QString Linhas(const QString& sql) {
        data::Query q(&Data_Base(), "Q_Linhas");
        q.SQL().SetText(sql);
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
        return l.join(u';');
    }
    // Gives an empty string when no message was shown, so a comparison with an expected text fails
    // normally instead of dereferencing null.
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    // The field is emptied before typing because many fields open with a proposed value; "250" is
    // meant to replace "500,00", not to be mixed into it.
    static void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        c.SetText(QString());
        UserType(c, texto);
    }
    // Opens the settlement screen for client 22001, marks both titles with settlement type 4 and
    // clicks the settle button, which brings up the conversion dialog where the callback runs. The
    // handlers capture locals of this call by reference, so they are valid only until it returns;
    // a further call registers new ones.
    void Baixa(const std::function<void(Conversao&)>& conversao, bool devolucao = false) {
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        // The goods-return flag is set before ShowModal, so the screen already has it when it
        // opens.
        tela->devolucao = devolucao;
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            TF_Recebimento_Titulo& t = *tela;
            recebimento_teste::BuscaTitulosCliente(t, QStringLiteral("22001"));
            recebimento_teste::MarcaTodosParaBaixa(t, QStringLiteral("4"));
            // Registered from inside the outer handler but before the click on b_baixar, because
            // that click opens the dialog and needs the handler in place.
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Conversao"), [&](ui::Form& f) {
                conversao(static_cast<Conversao&>(f));
                // Passes on the result that the callback's own click or Close left on the form, so
                // that the settlement screen reacts to the real outcome and not to a fixed one.
                return f.ModalResult();
            });
            UserClick(*t.b_baixar);
            // Runs after the conversion dialog has closed but while the settlement screen is still
            // open, which is the one moment a test can inspect its refreshed lists.
            if (depois) depois(t);
            return int(ui::mrOk);
        });
        tela->ShowModal();
    }
    // A new title through "&Adiciona": its value (empty keeps the proposal) and due date; mais runs first.
    void Adiciona(Conversao& c, const QString& valor, const std::function<void(Detalhe&)>& mais = {},
                  bool grava = true) {
        // The extra step comes before any typing so that it sees the proposed values untouched.
        // The lambda holds the parameters by reference, which works because the click at the end
        // of this method opens the dialog and the handler runs before the method returns.
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Conversao_Detalhe"), [&, grava](ui::Form& f) {
            auto& d = static_cast<Detalhe&>(f);
            if (mais) mais(d);
            if (!valor.isEmpty()) Digita(*d.DBEdit_Valor, valor);
            Digita(*d.DBEdit_VencimentoOriginal, QStringLiteral("10/04/2026"));
            // Moves the focus off the due date before saving, so that the field is left as a user
            // would leave it and its text is taken over.
            UserFocus(*d.DBEdit_Despesas);
            // With grava false the dialog is left without saving. The caller must then queue an
            // answer for the question about changed data, as the due date has been typed in any
            // case.
            if (grava) UserClick(*d.B_Grava);
            return int(ui::mrOk);
        });
        UserClick(*c.b_adiciona);
    }
    // The local clock found at SetUp, put back by TearDown.
    std::function<QDateTime()> relogio;
    // Optional step for Baixa, to be set before calling it. It stays set for later calls within
    // the same test; the next test gets a new fixture and so an empty one.
    std::function<void(TF_Recebimento_Titulo&)> depois;
    // Messages of exceptions caught by the application hook. The list is not cleared between
    // several Baixa calls in one test, so an early error still fails a later check.
    QStringList erros;
};

// Walks the full path with a split: 300 + 200 of origins become 250 + 250 of new titles. That
// gives two items of type O and two of type D, the four counted at the end.
TEST_F(RecebimentoConversao, TwoOriginsAndTwoNewTitlesWriteOneConversionAndFourItems) {
    Baixa([&](Conversao& c) {
        EXPECT_EQ(c.Label_Cliente->Caption(), QStringLiteral("22001 - MERCADO BOM PRECO LTDA"));
        EXPECT_EQ(c.Label_TotalOrigem->Caption(), QStringLiteral("500,00"));
        Adiciona(c, QStringLiteral("250"), [&](Detalhe& d) {
            // The proposal: the whole origin; species "NPR", bank number ".", origin "D".
            EXPECT_EQ(d.DBEdit_Valor->Text(), QStringLiteral("500,00"));
            EXPECT_EQ(d.DBEdit_Especie->Text(), QStringLiteral("NPR"));
            EXPECT_EQ(d.DBText_Especie->Caption(), QStringLiteral("NOTA PROMISSORIA"));
            EXPECT_EQ(d.DBEdit_TituloBanco->Text(), QStringLiteral("."));
            EXPECT_EQ(d.DBEdit_Origem->Text(), QStringLiteral("D"));
            EXPECT_EQ(d.DBEdit_Empenho->Text(), QStringLiteral("22001"));
            EXPECT_EQ(d.Label_Empenho->Caption(), QStringLiteral("Empenho"));
            EXPECT_EQ(d.Label_NomeCliente->Caption(), QStringLiteral("MERCADO BOM PRECO LTDA"));
            EXPECT_EQ(d.DBEdit_Emissao->Text(), QStringLiteral("10/03/2026"));
            EXPECT_TRUE(
                d.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Conversao_Detalhe.png")));
            ExpectCleanLayout(d);
        });
        // An empty value keeps the proposal, which is the uncovered remainder: 500 of origins less
        // the 250 already entered leaves 250,00.
        Adiciona(c, QString(),
                 [&](Detalhe& d) { EXPECT_EQ(d.DBEdit_Valor->Text(), QStringLiteral("250,00")); });
        // Covered: a further title proposes nothing.
        Adiciona(
            c, QString(),
            [&](Detalhe& d) {
                EXPECT_EQ(d.DBEdit_Valor->Text(), QStringLiteral("0,00"));
                dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
            },
            false);
        EXPECT_EQ(c.lbTotalTitulo->Caption(), QStringLiteral("500,00"));
        EXPECT_TRUE(c.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Conversao.png")));
        ExpectCleanLayout(c);
        // The promissory note of the current new title.
        report::Document documento;
        // Catches the report instead of showing a preview window. The lambda writes into
        // documento, which lives only until this callback ends.
        report::DefinePreviewPresenter(
            [&](report::Report& r, report::PreviewWindow&) { documento = r.Generate(); });
        UserClick(*c.b_imprime);
        QStringList textos;
        for (int i = 0; i < documento.PageCount(); ++i) textos += documento.PageTexts(i);
        // The count compares whole text items, and 1 shows that a single note was printed although
        // two new titles exist.
        EXPECT_EQ(textos.count(QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA")), 1);
        UserClick(*c.B_OK);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_CLIENTE || ':' || CODIGO_EMPRESA || ':' || "
                                   "TO_CHAR(DATA_CONVERSAO, 'DD/MM/YYYY') "
                                   "FROM VELDA_FIN.CONVERSAO_RECEBER"))
                  .toString(),
              QStringLiteral("22001:1:10/03/2026"));
    EXPECT_EQ(Linhas(QStringLiteral(
                  "SELECT I.TIPO_ITEM || ':' || NVL(I.SEQUENCIAL_TITULO_ORIGEM, 0) || ':' || I.VALOR "
                  "FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.TIPO_ITEM = 'O' ORDER BY 1")),
              QStringLiteral("O:22001:300;O:22002:200"));
    // New titles are reached through the destination column of the D items, so this also proves
    // that the items point to real titles. The discarded third title would appear here as an
    // additional row if it had been linked to the conversion. Identifiers start at 100000, clear
    // of the seeded ones.
    EXPECT_EQ(
        Linhas(QStringLiteral(
            "SELECT T.NUMERO_TITULO || ':' || T.VALOR || ':' || T.CODIGO_ESPECIE || ':' || T.ORIGEM || ':' "
            "|| "
            "T.NUMERO_TITULO_BANCO || ':' || T.CODIGO_CLIENTE || ':' || T.SEQUENCIAL_ESPECIE_TITULO || ':' "
            "|| "
            "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER I "
            "JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO "
            "WHERE I.TIPO_ITEM = 'D' ORDER BY T.SEQUENCIAL_TITULO_RECEBER")),
        QStringLiteral(
            "100000:250:NPR:D:.:22001:22001:10/04/2026;100001:250:NPR:D:.:22001:22001:10/04/2026"));
    // Whatever was left uncommitted is thrown away here, so the four items found next must have
    // been committed before Baixa returned.
    conexao->rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER")), 4);
}

// The database settles the origin titles of a recorded conversion: they leave the open list, the
// conversion is listed among the settlements, and the receipts go with the items.
TEST_F(RecebimentoConversao, TheConversionSettlesItsOriginsAndIsListedAsSettled) {
    // These checks need the settlement screen while it is open, so they are handed to Baixa
    // instead of following it.
    depois = [&](TF_Recebimento_Titulo& t) {
        // Only the new title is open now.
        ASSERT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);
        EXPECT_EQ(t.Q_Titulo_Aberto.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                  QStringLiteral("100000"));
        t.PageControl1->UserSelectTab(t.TabSheet2);
        // The March range has to include 10 March, the day of the conversion, or the settled list
        // would not show it.
        t.DateEdit3->SetDate(QDate(2026, 3, 1));
        t.DateEdit4->SetDate(QDate(2026, 3, 31));
        UserClick(*t.SpeedButton1);
        bool achou = false;
        data::Query& q = t.Q_Baixa;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("ESPECIE"))->AsString() == QLatin1String("CONV.")) achou = true;
        EXPECT_TRUE(achou);
    };
    Baixa([&](Conversao& c) {
        Adiciona(c, QString());
        UserClick(*c.B_OK);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // One receipt per origin, each for that origin's own full amount (300 and 200) and not for the
    // total of 500, dated on the day of the conversion.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || TIPO || ':' || VALOR_BRUTO "
                                    "|| ':' || VALOR_LIQUIDO || "
                                    "':' || CODIGO_TIPO_BAIXA || ':' || TO_CHAR(DATA, 'DD/MM/YYYY') FROM "
                                    "VELDA_FIN.RECEBIMENTO_FATURA "
                                    "ORDER BY 1")),
              QStringLiteral("22001:V:300:300:4:10/03/2026;22002:V:200:200:4:10/03/2026"));
    // Removing the item of one origin must take away that origin's receipt alone; 22002 keeps its
    // own, which shows that receipts follow single items and not the conversion as a whole.
    Sql(QStringLiteral(
        "DELETE FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = 22001"));
    conexao->commit();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.RECEBIMENTO_FATURA")),
              QStringLiteral("22002"));
}

// Another clerk's session settles an origin while this clerk enters the new title: "&OK" is refused
// with the message after the rollback, no conversion and no settlement row of it written.
TEST_F(RecebimentoConversao, AnOriginSettledMeanwhileByAnotherClerkRefusesOK) {
    auto outro = conexao->openSecond(QStringLiteral("FINANC2"));
    Baixa([&](Conversao& c) {
        Adiciona(c, QString());
        // The timing is the point: the insert comes after the titles were loaded and the new title
        // saved, but before the confirmation, so the dialog is working with an outdated view of
        // 22001.
        outro->execute(QStringLiteral(
            "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
            "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, TIPO, USUARIO) "
            "VALUES (VELDA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, 22001, 4, 300, 300, DATE '2026-03-10', 'D', 'FINANC2')"));
        const QString numero = Valor(QStringLiteral("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER "
                                                    "WHERE SEQUENCIAL_TITULO_RECEBER = 22001"))
                                   .toString();
        UserClick(*c.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("O título %1 foi alterado por outro usuário. Atualize a consulta.").arg(numero));
        // No transaction may stay open after the refusal, otherwise locks or half-written rows
        // would remain while the message is on the screen.
        EXPECT_FALSE(conexao->inTransaction());
        // The refusal leaves the dialog open with its new title, so the test still has to leave it
        // through the cancel button.
        UserClick(*c.B_Cancela);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONVERSAO_RECEBER")), 0);
    // The other clerk's receipt is the sole row. Origin 22002 was untouched by anyone else, yet it
    // has no receipt either: one changed origin stops the settlement of both.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || VALOR_BRUTO || ':' || USUARIO "
                                    "FROM VELDA_FIN.RECEBIMENTO_FATURA")),
              QStringLiteral("22001:300:FINANC2"));
}

// Crosses two settings of the chart of accounts with two bad cost objects, an empty one and 22002
// from the expense group, giving four runs. The setting changes just the wording of the message;
// the refusal is the same.
TEST_F(RecebimentoConversao, ACostObjectOutsideTheRevenueGroupsIsRefused) {
    struct Caso {
        int unificado;
        const char* mensagem;
    };
    for (const Caso& caso :
         {Caso{0,
               "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
          Caso{2, "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"}}) {
        SCOPED_TRACE(caso.unificado);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = %1").arg(caso.unificado));
        // Committed so that a rollback during the dialogs cannot put the setting back halfway
        // through the runs.
        conexao->commit();
        for (const char* empenho : {"", "22002"}) {
            Baixa([&](Conversao& c) {
                Adiciona(
                    c, QString(),
                    [&](Detalhe& d) {
                        // Empty text simply clears the proposed cost object, which by itself would
                        // have been accepted.
                        Digita(*d.DBEdit_Empenho, QString::fromLatin1(empenho));
                        UserFocus(*d.DBEdit_Valor);
                        UserClick(*d.B_Grava);
                        EXPECT_EQ(Ultima(), QString::fromUtf8(caso.mensagem));
                        // Still in insert state means the refused save posted nothing and the user
                        // can correct the record.
                        EXPECT_EQ(d.MainTable->State(), data::dsInsert);
                        // Queued in advance for the question about unsaved changes that comes when
                        // the detail dialog is left; the final false keeps Adiciona from clicking
                        // save a second time.
                        dialogs.Answer(ui::mrNo);
                    },
                    false);
                UserClick(*c.B_Cancela);
            });
            // Just the two seeded titles exist, so neither the refused save nor the leaving of the
            // dialog stored a title.
            EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")), 2);
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(RecebimentoConversao, TheChecksOfOKWriteNothing) {
    Baixa([&](Conversao& c) {
        // One cent over the 500,00 of the origins, the smallest difference there can be, so the
        // comparison has to be exact and without tolerance.
        Adiciona(c, QStringLiteral("500,01"));
        UserClick(*c.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral(
                                "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                                "Processamento Cancelado."));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONVERSAO_RECEBER")), 0);
        // Nothing at all: both origins taken out and the new title deleted.
        dialogs.Answer(ui::mrYes);
        UserClick(*c.b_exclui);
        for (int i = 0; i < 2; ++i) {
            dialogs.Answer(ui::mrYes);
            UserClick(*c.b_exclui_origem);
        }
        // With no origins and no new titles both totals are zero and therefore equal, so the check
        // on differing totals cannot refuse this case. A separate check has to, which is why
        // another text and an error instead of a warning are expected.
        EXPECT_EQ(c.Label_TotalOrigem->Caption(), QStringLiteral("0,00"));
        UserClick(*c.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("Dados inválidos ! Processo Cancelado."));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        UserClick(*c.B_Cancela);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONVERSAO_RECEBER")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER")), 0);
    // Two titles remain: taking an origin out of the dialog removes it from the conversion but
    // does not delete the title itself.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")), 2);
}

// Covers leaving by the window's close action instead of a button, which must clean up in the same
// way as cancelling.
TEST_F(RecebimentoConversao, ClosingTheWindowDeletesTheSavedNewTitles) {
    Baixa([&](Conversao& c) {
        Adiciona(c, QStringLiteral("250"));
        Adiciona(c, QString());
        // Two seeded plus two new: the detail dialog stores its titles at once, before any
        // confirmation, so closing has rows to delete.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")), 4);
        c.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")), 2);
    // The two work rows match the two marked origins; the clean-up must not take them along with
    // the new titles.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), 2);
}

// Runs the goods-return mode once confirmed and once cancelled. Three items stand for two origins
// and one new title of 500; three titles stand for the two seeded ones and the new one.
TEST_F(RecebimentoConversao, InAGoodsReturnTheDialogCommitsItsWorkAndCancelDeletesTheNewTitles) {
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "OK" : "Cancela");
        Baixa(
            [&](Conversao& c) {
                Adiciona(c, QString());
                // The new title was committed when saved, before the conversion exists.
                EXPECT_FALSE(conexao->inTransaction());
                EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")), 3);
                UserClick(confirma ? *c.B_OK : *c.B_Cancela);
            },
            true);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER")),
                  confirma ? 3 : 0);
        // "&OK" committed the conversion and "&Cancela" deleted the new title again: a later rollback
        // changes neither.
        EXPECT_FALSE(conexao->inTransaction());
        // Repeating the counts after a rollback separates committed rows from rows merely visible
        // to this session.
        conexao->rollback();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER")),
                  confirma ? 3 : 0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")), confirma ? 3 : 2);
        if (confirma) {
            // The next case starts from the client's two open titles again.
            Sql(QStringLiteral("DELETE FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER"));
            Sql(QStringLiteral("DELETE FROM VELDA_FIN.CONVERSAO_RECEBER"));
            Sql(
                QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER NOT IN "
                               "(22001, 22002)"));
            conexao->commit();
        }
    }
}

}  // namespace
