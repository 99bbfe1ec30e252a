// Credit-limit requests: filed from the order detail for the order's client ("Solicitar &Crédito"), and
// kept in their own list; the outside credit service's logo on the order's credit group. Company 1 of the
// demo works with credit analysis; the demo holds a pending request of client 1002 and an approved one of
// client 1004, from two and ten days before the test's Monday.

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "sales/orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Fixture for the tests of credit-limit requests. Its constructor prepares the parameters and
// DEMO's permission row; a test then enters either through the order detail, with NoDetalhe or
// AbreLista, or through the request list, with AbreSolicitacoes. Results are read back from the
// database with Solicitacao and from the open list with Linhas, which needs AbreSolicitacoes to
// have run first because both share the solicitacoes pointer.
class SolicitacaoCredito : public PedidoTeste {
  protected:
    // The permission row has to be inserted here, since later tests change SOLICITAR_CREDITO with
    // an UPDATE on USUARIO = 'DEMO' and add no row themselves. The parameter update has no WHERE
    // and so reaches every company's row.
    SolicitacaoCredito() {
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
        Sql("INSERT INTO VELDA_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, SOLICITAR_CREDITO) VALUES ('DEMO', 1)");
    }
    // Frees the list a test left open. A test that frees it earlier must also set the pointer to
    // nullptr, or the form would be freed twice.
    ~SolicitacaoCredito() override {
        if (solicitacoes) solicitacoes->Free();
    }
    // Joins seven columns with slashes so that one comparison covers the whole stored row.
    // Oracle's || treats NULL as empty text, so a request without a reason ends in a bare slash,
    // as in "1003/11/03/2024 10:00/DEMO/P/MA/8000/".
    QString Solicitacao(int id) {
        return Valor(QString("SELECT CODIGO_CLIENTE || '/' || TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') || '/' || USUARIO || '/' || "
                             "SITUACAO || '/' || ORIGEM || '/' || VALOR_SOLICITADO || '/' || MOTIVO "
                             "FROM VELDA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = %1")
                         .arg(id))
            .toString();
    }
    // The request list shown as the user opens it, with its period from the first of March.
    TF_Solicita_Alteracao_Limite_Credito* AbreSolicitacoes() {
        solicitacoes = CriaForm<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
        // Set before ShowForm so that the rows shown on opening already reach back to 1 March, the
        // day of client 1004's request. The pointer is overwritten at each call, so an earlier
        // list must be freed before opening another.
        solicitacoes->edtDataInicial->SetDate(QDate(2024, 3, 1));
        solicitacoes->ShowForm();
        return solicitacoes;
    }
    // Walks the table's own cursor to the end and does not put it back. A test that needs a
    // particular row afterwards has to position the table again, as the Locate before B_Altera
    // does.
    QStringList Linhas() {
        QStringList l;
        auto* t = solicitacoes->MainTable;
        for (t->First(); !t->Eof(); t->Next())
            l << t->FieldByName("CODIGO_CLIENTE")->AsString() + QLatin1Char(' ') + t->FieldByName("INFO_SITUACAO")->AsString();
        return l;
    }
    static QString Png(const char* nome) { return QDir(ui::testing::OutputDir()).filePath(QLatin1String(nome)); }
    TF_Solicita_Alteracao_Limite_Credito* solicitacoes = nullptr;
};

TEST_F(SolicitacaoCredito, TheOrderFilesAPendingRequestForItsClient) {
    const int antes = Conta("VELDA_FIN.LIMITE_SOLICITACAO");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // An ASSERT inside this lambda returns from the lambda alone, so the test body still goes
        // on to its count check after NoDetalhe.
        ASSERT_TRUE(d.B_SolicitaCredito->Visible());
        ASSERT_TRUE(d.B_SolicitaCredito->Enabled());
        EXPECT_EQ(d.B_SolicitaCredito->Hint(), "Criar Solicitação de Crédito");
        // Shows that the modal handler really ran; if the dialog did not open, the expectations
        // inside the handler would be skipped without a word.
        bool mostrou = false;
        // Registered before the click, because the click opens the modal dialog and the handler
        // acts while it is open. The handler returns an int, so it can use EXPECT but not ASSERT,
        // which needs a void function.
        dialogs.OnModal("TF_Solicita_Alteracao_Limite_Credito_Detalhe", [&](ui::Form& f) {
            auto& s = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
            mostrou = true;
            EXPECT_FALSE(s.DBE_Codigo->Enabled()) << "the order's client is fixed";
            EXPECT_FALSE(s.btnCliente->Enabled());
            EXPECT_FALSE(s.B_Novo->Enabled());
            EXPECT_EQ(s.DBE_Codigo->Text(), "1002");
            EXPECT_EQ(s.DBE_RazaoSocial->Text(), "Acougue Central ME");
            EXPECT_EQ(s.lblCGC->Caption(), "CNPJ ");
            EXPECT_EQ(s.txtSituacao->Caption(), "Pendente");
            EXPECT_EQ(s.txtSituacao->Font().Color, ui::clRed);
            EXPECT_EQ(s.txtOrigem->Caption(), "Pedido Desktop");
            EXPECT_EQ(s.txtSituacaoCliente[0]->Caption(), "30.000,00") << "the client's credit limit";
            EXPECT_FALSE(s.lblRede->Visible()) << "a client without head office";
            ui::testing::UserType(*s.DBE_ValorSolicitado, "45000");
            ui::testing::UserType(*s.DBM_Motivo, "Compras de fim de ano");
            EXPECT_TRUE(s.RenderToPng(Png("TF_Solicita_Alteracao_Limite_Credito_Detalhe.png")));
            ui::testing::UserClick(*s.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*d.B_SolicitaCredito);
        EXPECT_TRUE(mostrou);
    });
    // Asserted before reading request 3: the demo holds two requests, so the new one gets key 3,
    // and without it there would be no row to compare.
    ASSERT_EQ(Conta("VELDA_FIN.LIMITE_SOLICITACAO"), antes + 1);
    EXPECT_EQ(Solicitacao(3), "1002/11/03/2024 10:00/DEMO/P/PD/45000/Compras de fim de ano")
        << "key from the sequence, the server's time and the database user";
}

TEST_F(SolicitacaoCredito, AnOrderWithoutClientCannotAskForCredit) {
    AbreLista();
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        // Drops the messages recorded while the detail opened, so that the exact comparison of
        // Texts below covers what this click produced.
        dialogs.ClearCalls();
        EXPECT_TRUE(ui::testing::UserClick(*d.B_SolicitaCredito));
        EXPECT_EQ(dialogs.Texts(), QStringList{"É Necessário Selecionar um Cliente Para Solicitar Crédito"});
        // The EXPECT above does not stop the handler when no message came, so the pointer is
        // tested before its type is read.
        if (dialogs.LastMessage()) { EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation); }
        EXPECT_EQ(d.ActiveControl(), d.DBEdit4);
        d.MainTable->Cancel();
        d.Cancela();
        return int(ui::mrCancel);
    });
    // The handler above is merely registered at this point; it runs during the click on B_Novo.
    // The count is therefore still taken before the new order opens.
    const int antes = Conta("VELDA_FIN.LIMITE_SOLICITACAO");
    ui::testing::UserClick(*lista->B_Novo);
    EXPECT_EQ(Conta("VELDA_FIN.LIMITE_SOLICITACAO"), antes);
}

// The missing permission disables the button and changes its hint but leaves it visible. Hiding it
// belongs to the outside credit service, tested at the end.
TEST_F(SolicitacaoCredito, TheButtonFollowsTheUsersPermission) {
    Sql("UPDATE VELDA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0 WHERE USUARIO = 'DEMO'");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.B_SolicitaCredito->Visible());
        EXPECT_FALSE(d.B_SolicitaCredito->Enabled());
        EXPECT_EQ(d.B_SolicitaCredito->Hint(), "Você não possui permissão para Solicitar Crédito!");
    });
}

TEST_F(SolicitacaoCredito, TheListClosesForACompanyWithoutCreditAnalysisOrAUserWhoMayNotAsk) {
    struct Caso {
        const char* nome;
        int ativa, solicita;
        const char* texto;
    };
    const Caso casos[] = {
        {"company without credit analysis", 0, 1,
         "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\" "
         "estiver marcado. Por favor, verifique!"},
        {"user who may not ask", 1, 0,
         "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros de "
         "Vendas, abas Crédito e Cobrança, Análise de Crédito."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both settings are written in each round, because the rounds share one database: the
        // second case must switch credit analysis back on after the first set it to 0, or it would
        // meet the company's message instead of the user's.
        Sql(QString("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = %1 WHERE CODIGO_EMPRESA = 1").arg(c.ativa));
        Sql(QString("UPDATE VELDA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = %1 WHERE USUARIO = 'DEMO'").arg(c.solicita));
        dialogs.ClearCalls();
        AbreSolicitacoes();
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_FALSE(solicitacoes->Visible()) << "the screen closes itself";
        // The screen has closed itself but the object still exists. Freeing it here lets the next
        // round build a new one, and the nullptr keeps the destructor from freeing it again.
        solicitacoes->Free();
        solicitacoes = nullptr;
    }
}

TEST_F(SolicitacaoCredito, TheListShowsThePeriodsRequestsOfOneClientOrAll) {
    AbreSolicitacoes();
    EXPECT_EQ(solicitacoes->lblCliente->Caption(), "< Todos >");
    // Client 1004's request dates from 1 March and client 1002's from 9 March, ten and two days
    // before Monday 11 March, hence this order.
    EXPECT_EQ(Linhas(), (QStringList{"1004 Aprovada", "1002 Pendente"})) << "by date";
    EXPECT_EQ(solicitacoes->MainTable->FieldByName("VALOR_SOLICITADO")->DisplayText(), "45.000,00");
    EXPECT_TRUE(solicitacoes->RenderToPng(Png("TF_Solicita_Alteracao_Limite_Credito.png")));
    // An unknown client is refused and the filter emptied.
    dialogs.ClearCalls();
    Digita(*solicitacoes->edtCliente, "9999", *solicitacoes->edtDataFinal);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Cliente não Cadastrado no Sistema!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_EQ(solicitacoes->edtCliente->Text(), "");
    // Digita was told to go on to edtDataFinal, so focus on edtCliente shows that the refused exit
    // brought the user back.
    EXPECT_EQ(solicitacoes->ActiveControl(), solicitacoes->edtCliente);
    Digita(*solicitacoes->edtCliente, "1004", *solicitacoes->edtDataFinal);
    ui::testing::UserClick(*solicitacoes->B_Localiza);
    EXPECT_EQ(solicitacoes->lblCliente->Caption(), "Rede Boi Gordo Supermercados S/A");
    EXPECT_EQ(Linhas(), QStringList{"1004 Aprovada"});
    // The period ends with its whole last day.
    solicitacoes->edtCliente->SetText("0");
    // The code 0 just entered lifts the client filter. Had 1004 stayed, a period of 9 March alone
    // would give an empty list, as that client's request is from 1 March.
    solicitacoes->edtDataInicial->SetDate(QDate(2024, 3, 9));
    solicitacoes->edtDataFinal->SetDate(QDate(2024, 3, 9));
    ui::testing::UserClick(*solicitacoes->B_Localiza);
    EXPECT_EQ(Linhas(), QStringList{"1002 Pendente"});
}

TEST_F(SolicitacaoCredito, ANewRequestOfTheListIsManualAndAnApprovedOneIsOnlyShown) {
    AbreSolicitacoes();
    dialogs.OnModal("TF_Solicita_Alteracao_Limite_Credito_Detalhe", [&](ui::Form& f) {
        auto& s = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        EXPECT_TRUE(s.DBE_Codigo->Enabled());
        EXPECT_EQ(s.txtOrigem->Caption(), "Manual");
        // Client 1003 is a person, so leaving the code line switches the labels to CPF and Nome;
        // client 1002 in the first test gets CNPJ.
        Digita(*s.DBE_Codigo, "1003", *s.DBE_ValorSolicitado);
        EXPECT_EQ(s.lblCGC->Caption(), "CPF ");
        EXPECT_EQ(s.lblRazaoSocial->Caption(), "Nome ");
        EXPECT_EQ(s.DBE_RazaoSocial->Text(), "Joao da Silva");
        ui::testing::UserType(*s.DBE_ValorSolicitado, "8000");
        ui::testing::UserClick(*s.B_Grava);
        return int(ui::mrOk);
    });
    ui::testing::UserClick(*solicitacoes->B_Novo);
    // Same key and time as the request filed from the order, but the origin is MA instead of PD,
    // matching the captions "Manual" and "Pedido Desktop".
    EXPECT_EQ(Solicitacao(3), "1003/11/03/2024 10:00/DEMO/P/MA/8000/");
    EXPECT_EQ(Linhas(), (QStringList{"1004 Aprovada", "1002 Pendente", "1003 Pendente"})) << "searched again";

    // B_Altera works on the current row, and Linhas has just moved the cursor, so the approved
    // request must be found first; going on from another row would test the wrong request.
    ASSERT_TRUE(solicitacoes->MainTable->Locate("CODIGO_CLIENTE", 1004));
    dialogs.OnModal("TF_Solicita_Alteracao_Limite_Credito_Detalhe", [&](ui::Form& f) {
        auto& s = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        EXPECT_FALSE(s.DBE_Codigo->Enabled());
        EXPECT_FALSE(s.B_Novo->Enabled());
        EXPECT_FALSE(s.DBE_ValorSolicitado->Enabled());
        EXPECT_FALSE(s.DBM_Motivo->Enabled());
        EXPECT_FALSE(s.B_Grava->Enabled());
        EXPECT_EQ(s.txtSituacao->Font().Color, ui::clNavy);
        EXPECT_FALSE(s.lblRede->Visible()) << "a head office has no chain column";
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*solicitacoes->B_Altera);
}

TEST_F(SolicitacaoCredito, AClientOfAnOutsideCreditServiceShowsTheServicesLogoInstead) {
    // The size is what identifies the picture later: JPEG may alter colours slightly but keeps 40
    // by 20 pixels, which the detail's image is compared with.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "JPG");
    hostdb::Binds b;
    b.set(QStringLiteral("LOGO"), jpeg);
    // The image is bound as a parameter because its bytes cannot be written into statement text as
    // the other tests do with Sql. The explicit commit follows because this goes straight through
    // the connection.
    conexao->execute(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO, "
                                    "SUPPLIER_LOGOTIPO) VALUES (2, 'SERVICO DE CREDITO', :LOGO)"),
                     b);
    conexao->commit();
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        int forma;
        bool logotipo;
    };
    // Form 2 is the key of the type inserted above and brings its logo; form 1 brings back the
    // request button and the limit's update controls. The company parameter is on in both rounds,
    // so the client's own column decides.
    for (const Caso c : {Caso{2, true}, Caso{1, false}}) {
        SCOPED_TRACE(c.forma);
        Sql(QString("UPDATE VELDA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = %1 WHERE CODIGO_CLIENTE = 1002").arg(c.forma));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.pnlLogoAnaliseCredito->Visible(), c.logotipo);
            EXPECT_EQ(d.B_SolicitaCredito->Visible(), !c.logotipo);
            EXPECT_EQ(d.btnAtualizaLimiteCredito->Visible(), !c.logotipo);
            EXPECT_EQ(d.dbObsAtualizacaoLimiteCredito->Visible(), !c.logotipo);
            if (c.logotipo) { EXPECT_EQ(d.imgLogoAnaliseCredito->Picture().size(), QSize(40, 20)); }
        });
    }
}

}  // namespace
