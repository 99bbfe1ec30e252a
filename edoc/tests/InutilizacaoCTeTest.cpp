// Voiding a range of CT-e numbers from the CT-e tab's "Inutiliza": the checks of the dialog, the request
// to the document manager with its doubly encoded file, the recorded voiding and the refusals.

#include <QDir>
#include <QUrl>

#include "core/U_PesquisaGlobal5.h"
#include "edoc/dialogs/U_Inutilizacao_CTe.h"
#include "edoc/tests/CTeTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"

// Stages a CT-e and a carrier allowed to issue, whose name the dialog shows as issuer. Inutiliza
// plays the whole dialog, so the tests differ in the manager's reply, the settings and the
// justification.
class InutilizacaoCTe : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        CTe(1, 5, "3.00");
        // The issuer box shows this code, not the id: 600 on screen stands for entity 60 in the
        // recorded voiding.
        Sql("UPDATE VELDA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 600 WHERE ID_ENTIDADE = 60");
        // The last column set to 1 is what puts a carrier in the issuer lookup; the lookup test
        // adds one with 0 that must stay out.
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
            "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 60, 'FRIGORIFICO TESTE', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        // The session's company must be set before the dialog is used, as the recorded voiding is
        // expected to carry company 1.
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        conexao->commit();
    }

    // The dialog opened from the CT-e tab, filled as the user types, and Inutilizar confirmed.
    void Inutiliza(const QString& motivo) {
        // Registered before the click at the end of this method, because that click opens the
        // dialog and the handler runs while it is open.
        dialogs.OnModal("TF_Inutilizacao_CTe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Inutilizacao_CTe&>(f);
            d.TempoLimiteMs = 2000;
            EXPECT_EQ(d.lblEmitente->Caption(), "FRIGORIFICO TESTE");
            // The four boxes are the series, the first number, the last number and the
            // justification, as the request and the recorded row confirm.
            ui::testing::UserType(*d.DBEdit1, "1");
            ui::testing::UserType(*d.DBEdit2, "10");
            ui::testing::UserType(*d.DBEdit3, "12");
            ui::testing::UserType(*d.DBEdit4, motivo);
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Inutilizacao_CTe.png")));
            // The answer has to be waiting before the click, since the confirmation is asked while
            // the click is being handled.
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*d.B_Grava);
            return ui::mrOk;
        });
        NaAbaCTe({1}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnInutiliza); });
    }

    // Counts the whole table. SetUp inserts no voiding, so in the tests that use this each row
    // comes from the dialog.
    int Inutilizacoes() { return Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_INUTILIZACAO").toInt(); }
};

TEST_F(InutilizacaoCTe, AnAcceptedRangeIsRecordedWithItsProtocolIssuerAndCompany) {
    // The first part of the reply is the protocol to be recorded and the last is the text shown to
    // the user.
    manager.RespondeCaminho("/ManagerAPIWeb/cte/inutiliza", "135151|102|Inutilizado");
    Inutiliza("Numeracao pulada por falha");
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/inutiliza");
    // Stops the test here when no request was sent, because the first one is read below.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(QString::fromStdString(pedidos[0].Campo("CTIni")), "10");
    EXPECT_EQ(QString::fromStdString(pedidos[0].Campo("CTFin")), "12");
    EXPECT_EQ(QString::fromStdString(pedidos[0].Campo("cnpj")), kCnpj);
    // The file field is encoded once more than the form: decoded again it is the six lines.
    EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(pedidos[0].Campo("arquivo"))),
              "Ano=26\r\ncnpj=" + kCnpj + "\r\nSerie=1\r\nCTIni=10\r\nCTFin=12\r\nJustificativa=Numeracao pulada por "
                                          "falha\r\n");
    EXPECT_TRUE(pedidos[0].cookieSenhaConfere);
    EXPECT_TRUE(dialogs.Texts().contains("Inutilizado")) << dialogs.Texts().join('\n').toStdString();
    // With exactly one row in the table, the queries below need no WHERE.
    ASSERT_EQ(Inutilizacoes(), 1);
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_FIS.CTE_INUTILIZACAO").toString(), "135151");
    // The entity's id is stored, although the box shows its code, 600.
    EXPECT_EQ(Valor("SELECT ID_ENTIDADE_EMIT FROM VELDA_FIS.CTE_INUTILIZACAO").toInt(), 60);
    EXPECT_EQ(Valor("SELECT CODIGO_EMPRESA FROM VELDA_FIS.CTE_INUTILIZACAO").toInt(), 1);
    EXPECT_EQ(Valor("SELECT SERIE || '/' || NUMERO_INICIAL || '-' || NUMERO_FINAL FROM VELDA_FIS.CTE_INUTILIZACAO")
                  .toString(),
              "1/10-12");
}

// Each case spoils one thing and leaves the rest acceptable. The first has a good reply and a good
// justification, so only the setting 'N' can stop it. In the second the message is what follows
// the second comma of the reply, leading space included: "Faixa, ja, inutilizada anteriormente"
// leaves " inutilizada anteriormente". The third has a justification of 12 characters.
TEST_F(InutilizacaoCTe, RefusalsShowTheirMessageAndRecordNothing) {
    struct Caso {
        const char* nome;
        const char* mensageiro;
        const char* resposta;
        QString motivo;
        QString mensagem;
        // Whether the request goes out at all: only the refusal by the authority comes after it,
        // the other two stop in the dialog.
        bool pedido;
    } casos[] = {
        {"fora do gerenciador", "N", "135151|102|Inutilizado", "Numeracao pulada por falha",
         "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o serviço de "
         "Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001",
         false},
        {"rejeitada", "M", "0|241|rejeicao: Faixa, ja, inutilizada anteriormente", "Numeracao pulada por falha",
         "Problemas ao inutilizar faixa de numeração!\r inutilizada anteriormente", true},
        {"motivo curto", "M", "135151|102|Inutilizado", "Motivo curto",
         "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = '%1'").arg(QString::fromLatin1(c.mensageiro)));
        // Committed before the screen is opened, so the case runs with its own setting.
        conexao->commit();
        manager.RespondeCaminho("/ManagerAPIWeb/cte/inutiliza", c.resposta);
        // Requests and dialog calls of the previous case are dropped, otherwise the count and the
        // texts below would include them.
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        Inutiliza(c.motivo);
        EXPECT_TRUE(dialogs.Texts().contains(c.mensagem)) << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/inutiliza").size(), c.pedido ? 1u : 0u);
        // Rows are not deleted between cases, so a voiding recorded by one would also show in the
        // next.
        EXPECT_EQ(Inutilizacoes(), 0);
    }
}

// F3 in the issuer box opens the lookup of the carrier entities; the one chosen becomes the issuer, its
// name shows and the history lists its voidings. A cancelled lookup keeps the issuer typed.
TEST_F(InutilizacaoCTe, F3LooksTheIssuerUpAmongTheCarriers) {
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (64, 640, "
        "'TRANSPORTES LONGE', '55666777000188')");
    Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
        "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (2, 64, 'TRANSPORTES LONGE', 1)");
    // A carrier that issues no CT-e is not offered.
    Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
        "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (3, 61, 'REMETENTE LTDA', 0)");
    // The only voiding in the table belongs to entity 64. The history therefore has one row once
    // that carrier is chosen and none while the issuer is still entity 60.
    Sql("INSERT INTO VELDA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, "
        "NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT) VALUES (90, '2', 40, 41, 'Numeracao pulada na viagem', '135999', 64)");
    conexao->commit();
    struct Caso {
        const char* nome;
        bool escolhe;
        double codigo;
        QString emitente;
        int historico;
    } casos[] = {{"chosen", true, 640, "TRANSPORTES LONGE", 1}, {"cancelled", false, 600, "FRIGORIFICO TESTE", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared outside the handlers so that what the lookup offered can be checked after both
        // dialogs have closed.
        QStringList oferecidos;
        QString campo;
        // The dialogs nest: the click on "Inutiliza" opens the voiding dialog, F3 in its handler
        // opens this lookup, and this handler finishes before the checks after F3 run. Both
        // handlers must be registered before that click.
        dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            // Read before a search is typed, so the list holds all the carriers offered and not
            // just the match.
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos << p.Query->Fields(1)->AsString();
            campo = p.ComboBox1->Text();
            if (!c.escolhe) return ui::mrCancel;
            // Matches only TRANSPORTES LONGE of the two names offered.
            ui::testing::UserType(*p.Word_Search, "LONGE");
            ui::testing::UserClick(*p.B_Localiza);
            return ui::mrNone;  // the single row found closed the lookup
        });
        dialogs.OnModal("TF_Inutilizacao_CTe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Inutilizacao_CTe&>(f);
            ui::testing::PressKey(*d.edtEmitente, Qt::Key_F3);
            EXPECT_EQ(d.edtEmitente->Value(), c.codigo);
            EXPECT_EQ(d.lblEmitente->Caption(), c.emitente);
            EXPECT_EQ(d.Q_Inutilizacoes.RecordCount(), c.historico);
            // The protocol is read only when the history has a row to read.
            if (c.historico) {
                EXPECT_EQ(d.Q_Inutilizacoes.FieldByName("NUMERO_PROTOCOLO")->AsString(), "135999");
                EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Inutilizacao_CTe_Emitente.png")));
            }
            // Leaves without voiding; this test is about the issuer only.
            return ui::mrCancel;
        });
        NaAbaCTe({1}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnInutiliza); });
        // The same in both cases, with REMETENTE LTDA absent because its carrier does not issue.
        EXPECT_EQ(oferecidos, (QStringList{"FRIGORIFICO TESTE", "TRANSPORTES LONGE"}));
        EXPECT_EQ(campo, "Razão Social");
    }
}
