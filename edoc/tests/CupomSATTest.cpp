// A point-of-sale caller issuing coupons as CF-e through its SAT unit (a second manager stand-in):
// send, reconcile or resend, and cancel.

#include "edoc/tests/CupomTeste.h"

#include <QRegularExpression>

#include "integrations/coupon/U_SAT.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"

namespace {
const QString kTracos = QStringLiteral("----------------------------------------");
}

class CupomSAT : public CupomTeste {
  protected:
    void SetUp() override {
        CupomTeste::SetUp();
        sat.SetSAT(true);
        sat.Start();
        Sql(QStringLiteral("UPDATE VELDA_PDV.PDV SET SAT_HOST = '127.0.0.1', SAT_PORTA = '%1', SAT_DELIMITADOR = '|', "
                           "SAT_SERIE = '900001234', SAT_VERSAO = '0.08', SAT_CNPJ_SOFTWARE_HOUSE = '99888777000166', "
                           "SAT_ASSINATURA = 'ASSINATURA'")
                .arg(sat.Porta()));
        Sql("INSERT INTO VELDA_PDV.PRODUTO (ID_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES "
            "(1, 'P1', 'PÃO FRANCÊS', 'KG')");
        Sql("INSERT INTO VELDA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, SAT_ID_MODELO_DOCUMENTO) VALUES (1, 59)");
        Cupom(1, "D", QString(), "TIPO_NOTA = 'CFE', CPF = '00000000000'");
        Sql("INSERT INTO VELDA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ID_PRODUTO, ICMS_CST, "
            "CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO) VALUES (1, 1, 1, 1, '900', '5102', 2, "
            "7.5, 15)");
        conexao->commit();
    }
    std::string Arquivo() {
        for (const auto& r : sat.Requisicoes())
            if (r.path == "/ManagerAPIWeb/nfce/envia") return r.Campo("arquivo");
        return {};
    }
    EdocManagerServer sat;
};

TEST_F(CupomSAT, ReplaceCaracteresTakesTheAccentsOff) {
    const char* casos[][2] = {{"Açúcar Pão Ônibus nº 1ª", "Acucar Pao Onibus n. 1."},
                              {"LINGÜIÇA", "LINGUICA"},
                              {"Nº 5", "N. 5"},
                              {"àâã ëêè ìî òôõ ùûü", "aaa eee ii ooo uuu"},
                              {"ÀÂÃ ËÊÈ ÌÎ ÒÔÕ ÙÛÜ", "AAA EEE II OOO UUU"},
                              {"ñ & ÿ", "ñ & ÿ"}};
    for (const auto& c : casos) EXPECT_EQ(TF_SAT::ReplaceCaracteres(QString::fromUtf8(c[0])), QString::fromUtf8(c[1]));
}

TEST_F(CupomSAT, AnIssuedCFeAuthorisesTheCouponWithTheUnitsKeyAndNumber) {
    auto tela = TelaPDV();
    TRetornoManager r;
    tela->EnviarCFeSAT(&memo, TFormaEmissao{}, r, TeCFE, 1);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCupom(1, "CHAVE_ACESSO").toString(), "35260311222333000181599000001234000000000001");
    EXPECT_EQ(CampoCupom(1, "NUMERO_DOCUMENTO").toInt(), 1);
    EXPECT_EQ(CampoCupom(1, "SERIE_NFE").toString(), "900001234");
    EXPECT_FALSE(CampoCupom(1, "DATA_AUTORIZACAO").isNull());
    const QString arquivo = QString::fromStdString(Arquivo());
    EXPECT_TRUE(arquivo.contains("IdIntegracao=1\r\n"));
    EXPECT_TRUE(arquivo.contains("XPROD_I04=PAO FRANCES\r\n"));
    // A CST-900 item as a CSOSN.
    EXPECT_TRUE(arquivo.contains("CSOSN_N10=00\r\n"));
    EXPECT_EQ(CampoCupom(1, "TXT2").toString(), arquivo);
    EXPECT_EQ(Linhas(memo), (QStringList{"   ", "   " + kTracos, "   Início do Envio da CFe ao SAT", "    ",
                                         "      Enviando arquivo...", "      Aguardando retorno do SAT...",
                                         "      Processando retorno do SAT...", "      Autorizado o uso da CFe", "    ",
                                         "   Término do Envio da CFe ao SAT", "   " + kTracos}));
    EXPECT_EQ(memo.LineAttributes(7).Color, ui::clGreen);
}

// Every request to the point of sale's manager carries its login from the installation's settings.
TEST_F(CupomSAT, TheManagersCookieComesFromTheSettings) {
    qputenv("CORVANA_SAT_CNPJ", "11222333000181");
    qputenv("CORVANA_SAT_GRUPO", "PDV");
    qputenv("CORVANA_SAT_USUARIO", "caixa");
    qputenv("CORVANA_SAT_SENHA", "demo-edoc");
    sat.SetLogin(QStringLiteral("11222333000181"), QStringLiteral("PDV"), QStringLiteral("caixa"), QStringLiteral("demo-edoc"));
    auto tela = TelaPDV();
    TRetornoManager r;
    tela->EnviarCFeSAT(&memo, TFormaEmissao{}, r, TeCFE, 1);
    for (const char* v : {"CORVANA_SAT_CNPJ", "CORVANA_SAT_GRUPO", "CORVANA_SAT_USUARIO", "CORVANA_SAT_SENHA"}) qunsetenv(v);
    EXPECT_EQ(r.situacao, "A");
    const auto requisicoes = sat.Requisicoes();
    ASSERT_GE(requisicoes.size(), 2u);
    for (const auto& q : requisicoes) {
        EXPECT_EQ(q.cookieCnpj, "11222333000181") << q.path;
        EXPECT_EQ(q.cookieGrupo, "PDV");
        EXPECT_EQ(q.cookieUsuario, "caixa");
        EXPECT_TRUE(q.cookieSenhaConfere);
    }
    EXPECT_FALSE(Linhas(memo).join(QLatin1Char('\n')).contains("demo-edoc"));
}

// The manager's replies as the client reads them, with the delimiter "|".
TEST_F(CupomSAT, TheManagersRepliesAreReadByTheirFields) {
    TSAT cliente(tcBDE, 1, Data_Base());
    TRetornoManager r;
    TNFCe nfce;
    data::Query parametros(&Data_Base());

    // A send reply: protocol, key, status, and the description from the delimiter on.
    sat.RespondeCaminho("/ManagerAPIWeb/nfce/envia", "p1|K1|06000|OK");
    sat.RespondeCaminho("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
    EXPECT_THROW(cliente.enviarCFESat(false, nfce, r, nullptr, parametros), rtl::Exception);
    EXPECT_EQ(cliente.Protocolo, "p1");
    EXPECT_EQ(cliente.Chave, "K1");
    EXPECT_EQ(cliente.Stat, "06000");
    EXPECT_EQ(cliente.Descricao, "|OK");

    // The consult that follows an accepted send dates the coupon with the emission day it gives.
    sat.RespondeCaminho("/ManagerAPIWeb/nfce/envia", "p1|K1|06000|OK");
    sat.RespondeCaminho("/ManagerAPIWeb/nfce/consultaoffline", "K1||06000||2024-03-07|10:20:30|55|||Emitido|");
    cliente.enviarCFESat(false, nfce, r, nullptr, parametros);
    EXPECT_EQ(cliente.Descricao, "Emitido");
    EXPECT_EQ(cliente.DataEmissao, "07/03/2024");
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.numero_documento, "55");
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCupom(1, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "07/03/2024 10:20:30");

    // Already authorised: a later consult changes nothing, the authorisation date stays.
    sat.RespondeCaminho("/ManagerAPIWeb/nfce/consultaoffline", "K1||06000||2024-03-08|11:00:00|55|||Emitido|");
    cliente.ConsultarCFeSAT(r);
    EXPECT_EQ(CampoCupom(1, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "07/03/2024 10:20:30");

    // Failures of the manager and replies the client cannot read.
    const QString semDelimitador = QStringLiteral(
        "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
        "configurado no NeverStop, por favor verifique.");
    struct Caso {
        const char* resposta;
        QString mensagem;
    } casos[] = {{"x|y|EXCEPTION: falha", QStringLiteral(" EXCEPTION: falha")},
                 {"K1 06000 sem campos", semDelimitador}};
    for (const Caso& c : casos) {
        sat.RespondeCaminho("/ManagerAPIWeb/nfce/consultaoffline", c.resposta);
        try {
            cliente.ConsultarCFeSAT(r);
            ADD_FAILURE() << c.resposta;
        } catch (const TRegistroNaoEncontrado&) {
            ADD_FAILURE() << c.resposta;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    sat.RespondeCaminho("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
    EXPECT_THROW(cliente.ConsultarCFeSAT(r), TRegistroNaoEncontrado);

    // A stopped manager is an ordinary failure, never "not found".
    sat.Stop();
    cliente.TempoLimiteMs = 300;
    try {
        cliente.ConsultarCFeSAT(r);
        ADD_FAILURE() << "no error";
    } catch (const TRegistroNaoEncontrado&) {
        ADD_FAILURE() << "not found";
    } catch (const std::exception&) {
    }
}

TEST_F(CupomSAT, ARefusedSendIsLoggedInRedAndLeavesTheCouponInProcessing) {
    sat.SetResultadoSAT("06001", "Código de ativação inválido");
    auto tela = TelaPDV();
    TRetornoManager r;
    tela->EnviarCFeSAT(&memo, TFormaEmissao{}, r, TeCFE, 1);
    // The whole reply: protocol, no key, the status and the description after its delimiter.
    const QString erro = "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\rProblema ao Enviar CFe "
                         "ao SAT: P1||06001|Código de ativação inválido";
    EXPECT_EQ(r.descricaoRetorno, erro);
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "P");
    const QStringList linhas = Linhas(memo);
    const qsizetype i = linhas.indexOf(QRegularExpression("^      Ocorreu um erro ao enviar o CF-e ao SAT.*"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(memo.LineAttributes(int(i)).Color, ui::clRed);

    // No SAT at all: the same, with the transport's failure.
    sat.Stop();
    TRetornoManager semResposta;
    tela->TempoLimiteManagerMs = 300;
    tela->EnviarCFeSAT(&memo, TFormaEmissao{}, semResposta, TeCFE, 1);
    EXPECT_TRUE(semResposta.descricaoRetorno.startsWith("Ocorreu um erro ao enviar o CF-e ao SAT."));
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "P");
}

TEST_F(CupomSAT, TheResendSendsAgainWhatTheSatDoesNotKnowAndOnlyUpdatesWhatItKnows) {
    Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'P'");
    conexao->commit();
    auto tela = TelaPDV();
    EXPECT_TRUE(tela->ReenviarCFe(&memo, TFormaEmissao{}, TeCFE, "CAIXA", 1));
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
    int envios = 0;
    for (const auto& r : sat.Requisicoes()) envios += r.path == "/ManagerAPIWeb/nfce/envia";
    EXPECT_EQ(envios, 1);

    // Known now: only the coupon is brought up to date.
    Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'P'");
    conexao->commit();
    sat.LimpaRequisicoes();
    memo.Clear();
    EXPECT_TRUE(tela->ReenviarCFe(&memo, TFormaEmissao{}, TeCFE, "CAIXA", 1));
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(Linhas(memo), (QStringList{"   Atualização realizada!", "   Autorizado o uso da CFe pelo SAT."}));
    for (const auto& r : sat.Requisicoes()) EXPECT_NE(r.path, "/ManagerAPIWeb/nfce/envia");

    // A consult failure other than "not found" reaches the caller.
    sat.RespondeCaminho("/ManagerAPIWeb/nfce/consultaoffline", "");
    try {
        tela->ReenviarCFe(&memo, TFormaEmissao{}, TeCFE, "CAIXA", 1);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
    }
}

TEST_F(CupomSAT, CancellingAnIssuedCFe) {
    auto tela = TelaPDV();
    TRetornoManager r;
    tela->EnviarCFeSAT(nullptr, TFormaEmissao{}, r, TeCFE, 1);
    const QString chave = CampoCupom(1, "CHAVE_ACESSO").toString();
    tela->CancelarCFe(chave, "Desistencia", TeCFE, "CAIXA", &memo, 1);
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoCupom(1, "CANCELAMENTO_MOTIVO").toString(), "Desistencia");
    EXPECT_EQ(Linhas(memo), (QStringList{"   " + kTracos, "   Cancelando CFe...", "      Evento Registrado e Vinculado a CFe!",
                                         "   " + kTracos}));
    const auto pedidos = sat.Requisicoes();
    EXPECT_EQ(pedidos.back().Campo("chavenota"), chave.toStdString());
}

TEST_F(CupomSAT, RefusedCancellationsKeepTheCouponAuthorised) {
    auto tela = TelaPDV();
    TRetornoManager r;
    tela->EnviarCFeSAT(nullptr, TFormaEmissao{}, r, TeCFE, 1);

    // The SAT refuses: red, and the mark is undone.
    tela->CancelarCFe("CFe-desconhecida", "x", TeCFE, "CAIXA", &memo, 1);
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");
    EXPECT_TRUE(CampoCupom(1, "CANCELAMENTO_DATA").isNull());
    const QStringList linhas = Linhas(memo);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.at(2).contains(" Problema ao Cancelar CFe pelo SAT. "));
    // The description keeps the delimiter that ends the status.
    EXPECT_TRUE(linhas.at(2).endsWith("07001: |Cupom não encontrado no SAT")) << linhas.at(2).toStdString();
    EXPECT_EQ(memo.LineAttributes(2).Color, ui::clRed);

    // A cash closing after the sale: the error box, and the caller's operation ends silently.
    Sql("INSERT INTO VELDA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (1, 1, "
        "TO_DATE('10/03/2026 18:00:00', 'DD/MM/YYYY HH24:MI:SS'))");
    conexao->commit();
    EXPECT_THROW(tela->CancelarCFe(CampoCupom(1, "CHAVE_ACESSO").toString(), "x", TeCFE, "CAIXA", &memo, 1), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."});
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A");

    // Not authorised: the warning and nothing else.
    Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'P'");
    conexao->commit();
    dialogs.ClearCalls();
    sat.LimpaRequisicoes();
    tela->CancelarCFe("x", "x", TeCFE, "CAIXA", &memo, 1);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"});
    EXPECT_TRUE(sat.Requisicoes().empty());
}
