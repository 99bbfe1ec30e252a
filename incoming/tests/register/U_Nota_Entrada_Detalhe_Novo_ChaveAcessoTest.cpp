// The access key of a new NF-e on the incoming-invoice detail screen, checked against the XML store and,
// when the store does not know it, after the document manager's request for the documents addressed to
// the company: the label, the icons, the key's state and the save it allows, with both stand-ins on
// loopback.

#include <QDateTime>
#include <QDir>

#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Espera.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/XmlStoreServer.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

const QString kChave = QStringLiteral("35240344555666000199550010000283401283403405");
const QString kSenha = QStringLiteral("segredo-28340");

void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

services::XmlStoreServer::Registro Registro(const QString& chave, const QString& situacao) {
    services::XmlStoreServer::Registro r;
    r.chave = chave;
    r.situacao = situacao;
    r.serie = QStringLiteral("1");
    r.nnf = 28340;
    r.docdestinatario = QStringLiteral("11222333000181");
    return r;
}

class ChaveAcessoEntrada : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        store.Start();
        manager.SetLogin(QStringLiteral("11222333000181"), QStringLiteral("GRUPO28340"), QStringLiteral("edoc"), kSenha);
        manager.Start();
        urlAnterior = qgetenv("CORVANA_XMLSTORE_URL");
        qputenv("CORVANA_XMLSTORE_URL", store.Url().toUtf8());
        for (const QString& s : {
                 QStringLiteral("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (28340, 1058, 'BRASIL')"),
                 QStringLiteral("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')"),
                 QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES "
                                "(1, 'MATRIZ', '11.222.333/0001-81', 'SP', 28340)"),
                 QStringLiteral("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)"),
                 QStringLiteral("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, "
                                "DESCRICAO) VALUES (28340, '55', 1, 'Nota Fiscal Eletrônica')"),
                 QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                                "ATIVA, ID_MODELO_DOCUMENTO_EFD, OBRIGATORIO_ORDEM_COMPRA) VALUES (28340, 'COMPRA NFE', "
                                "1, 28340, 0)"),
                 QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES "
                                "(28340, 'DISTRIBUIDORA AURORA LTDA', 1, '44555666000199')"),
                 QStringLiteral("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, "
                                "SITUACAO) VALUES (28340, 28340, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP', "
                                "'A')"),
                 QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, "
                                "CONSULTA_CHAVE_ACESSO_SEFAZ) VALUES (1, 1)"),
             })
            Sql(s);
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        Sql(QStringLiteral("DELETE FROM VELDA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, "
                           "XML_USUARIO, XML_SENHA, EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', '%1', 'GRUPO28340', 'edoc', "
                           "'%2', '|')")
                .arg(manager.Porta())
                .arg(kSenha));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        if (urlAnterior.isNull())
            qunsetenv("CORVANA_XMLSTORE_URL");
        else
            qputenv("CORVANA_XMLSTORE_URL", urlAnterior);
        manager.Stop();
        store.Stop();
        SessaoTeste::TearDown();
    }
    data::Field* Campo(const char* nome) { return registro->Q_Nota_Entrada.FieldByName(QLatin1String(nome)); }
    // A new note of the NF-e category from the supplier, with its dates; the steps then run on the screen.
    void Novo(const QVariant& emissao, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passos) {
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            Digita(*d.DBEdit28, QStringLiteral("28340"));
            Digita(*d.DBEdit1, QStringLiteral("28340"));
            UserFocus(*d.DBEdit4);
            Campo("DATA_ENTRADA")->SetAsDateTime(QDateTime(QDate(2024, 3, 8), QTime()));
            if (emissao.isValid())
                Campo("DATA_EMISSAO")->SetAsDateTime(emissao.toDateTime());
            else
                Campo("DATA_EMISSAO")->Clear();
            passos(d);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*registro->B_Novo);
    }
    // The key typed and the edit left.
    void DigitaChave(TF_Nota_Entrada_Detalhe_Novo& d, const QString& chave = kChave) {
        Digita(*d.DBEdit_ChaveAcessoNFe, chave);
        UserFocus(*d.DBEdit4);
    }
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // No text shown carries the manager's password.
    void SemSenhaNaTela(TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const QString& t : dialogs.Texts()) EXPECT_FALSE(t.contains(kSenha)) << t.toStdString();
        EXPECT_FALSE(d.LblResultadoSefaz->Caption().contains(kSenha));
    }
    services::XmlStoreServer store;
    services::EdocManagerServer manager;
    QByteArray urlAnterior;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(ChaveAcessoEntrada, TheStoresAnswerDecidesTheKeysStateAndTheRequestCarriesThePeriod) {
    const QString envelope = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
        "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:ConsultaNotasDestinadas "
        "xmlns:NS1=\"urn:U_XQB-IXQB\"><grupo xsi:type=\"xsd:string\">GRUPO28340</grupo><cnpj "
        "xsi:type=\"xsd:string\">11222333000181</cnpj><datainicial xsi:type=\"xsd:string\">%1</datainicial>"
        "<datafinal xsi:type=\"xsd:string\">08/03/2024</datafinal><limit xsi:type=\"xsd:int\">50</limit><customwhere "
        "xsi:type=\"xsd:string\">chave like &apos;%%2%&apos;</customwhere></NS1:ConsultaNotasDestinadas></SOAP-ENV:Body>"
        "</SOAP-ENV:Envelope>");
    const struct {
        const char* situacao;
        QVariant emissao;
        const char* inicio;
        const char* estado;
        bool ok, erro;
        const char* legenda;
        const char* caixa;
    } casos[] = {
        {"AUTORIZADA", QDateTime(QDate(2024, 3, 1), QTime()), "01/03/2024", "N", true, false, "", nullptr},
        // Without an emission date the period runs from 15 days before the entry.
        {"AUTORIZADA", QVariant(), "22/02/2024", "N", true, false, "", nullptr},
        {"CANCELADA", QDateTime(QDate(2024, 3, 1), QTime()), "01/03/2024", "CANCELADA", false, true,
         "Nota Cancelada na SEFAZ!",
         "Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!"},
        // A denied note is named as the store says; saving it is not refused.
        {"DENEGADA", QDateTime(QDate(2024, 3, 1), QTime()), "01/03/2024", "DENEGADA", false, true,
         "Nota Cancelada na SEFAZ!",
         "Não é permitido gravar essa Nota pois ela se encontra DENEGADA na SEFAZ! Por favor, verifique!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        store.Limpa();
        store.Adiciona(Registro(kChave, QString::fromUtf8(c.situacao)));
        // Another key of the same period changes nothing.
        store.Adiciona(Registro(QStringLiteral("35240344555666000199550010000283411283413410"), QStringLiteral("CANCELADA")));
        const size_t antes = store.Chamadas().size();
        dialogs.ClearCalls();
        Novo(c.emissao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_TRUE(d.PnConsultaChaveAcesso->Visible());
            EXPECT_TRUE(d.TimerSefaz->Enabled());
            DigitaChave(d);
            EXPECT_EQ(d.ErroChaveAcessoSefaz, QString::fromUtf8(c.estado));
            EXPECT_EQ(d.SBResultadoSefazOk->Visible(), c.ok);
            EXPECT_EQ(d.SBResultadoSefazErro->Visible(), c.erro);
            EXPECT_EQ(d.LblResultadoSefaz->Visible(), c.erro);
            if (c.erro) {
                EXPECT_EQ(d.LblResultadoSefaz->Caption(), QString::fromUtf8(c.legenda));
                EXPECT_EQ(d.LblResultadoSefaz->Font().Color, ui::clRed);
                ASSERT_NE(dialogs.LastMessage(), nullptr);
                EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.caixa));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            }
            // Leaving the edit again with the same key asks nothing more.
            UserFocus(*d.DBEdit_ChaveAcessoNFe);
            UserFocus(*d.DBEdit4);
            if (QByteArray(c.situacao) == "CANCELADA") {
                Renderiza(d, QStringLiteral("nota_entrada_detalhe_chave_cancelada.png"));
                // The save is refused for the cancelled key.
                dialogs.ClearCalls();
                UserClick(*d.B_Grava);
                EXPECT_TRUE(dialogs.Texts().join(QLatin1Char('\n'))
                                .contains(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") +
                                          kChave + QStringLiteral(" pois ela se encontra com a situação CANCELADA")))
                    << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 0);
            }
        });
        const auto chamadas = store.Chamadas();
        ASSERT_EQ(chamadas.size(), antes + 1);
        EXPECT_EQ(QString::fromUtf8(chamadas.back().corpo), envelope.arg(QLatin1String(c.inicio), kChave));
        EXPECT_EQ(chamadas.back().soapAction, QStringLiteral("\"urn:U_XQB-IXQB#ConsultaNotasDestinadas\""));
        EXPECT_TRUE(manager.Requisicoes().empty());
    }
}

TEST_F(ChaveAcessoEntrada, AKeyTheStoreDoesNotKnowIsSynchronisedOnceThroughTheDocumentManager) {
    const auto autorizada = Registro(kChave, QStringLiteral("AUTORIZADA"));
    const struct {
        const char* nome;
        QStringList respostas;
        bool senhaErrada;
        std::vector<std::vector<services::XmlStoreServer::Registro>> store;
        size_t consultas;
        const char* legenda;
        ui::TColor cor;
        const char* estado;
        bool erro, ok;
        const char* caixa;
    } casos[] = {
        {"137, still unknown", {QStringLiteral("137|Nenhum documento localizado")}, false, {}, 2,
         "Nota não localizada na SEFAZ! Tente a opção Sincronizar!", ui::clRed, "NÃO LOCALIZADA", true, false,
         "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r\nPor favor, "
         "informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r\n\"Sincronizar com SEFAZ\" e "
         "repita a operação! "},
        // The consult that follows clears the label and finds the key authorised.
        {"138, then found", {QStringLiteral("138|Documentos localizados")}, false, {{}, {autorizada}}, 2, "", ui::clRed,
         "N", false, true, nullptr},
        {"656", {QStringLiteral("656|Rejeicao: Consumo Indevido")}, false, {}, 1, "Consumo indevido, tente mais tarde.",
         ui::clRed, "NÃO LOCALIZADA", false, false, nullptr},
        {"wrong password", {}, true, {}, 1, "Usuário ou senha inválidos para o grupo informado.", ui::clRed,
         "NÃO LOCALIZADA", true, false, nullptr},
        {"another reply", {QStringLiteral("999|Servico paralisado|tente depois")}, false, {}, 1,
         "999\r\nServico paralisado\r\ntente depois", ui::clRed, "NÃO LOCALIZADA", true, false, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        store.Limpa();
        store.RespondeEmSequencia(c.store);
        manager.SetRespostasDfe(c.respostas);
        manager.SetLogin(QStringLiteral("11222333000181"), QStringLiteral("GRUPO28340"), QStringLiteral("edoc"),
                         c.senhaErrada ? QStringLiteral("outra") : kSenha);
        manager.LimpaRequisicoes();
        const size_t antes = store.Chamadas().size();
        const size_t recebidas = manager.Requisicoes().size();
        dialogs.ClearCalls();
        QList<int> esperas;
        rtl::EsperaSubstituida gravador([&](int ms) { esperas << ms; });
        Novo(QDateTime(QDate(2024, 3, 1), QTime()), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            DigitaChave(d);
            EXPECT_EQ(d.ErroChaveAcessoSefaz, QString::fromUtf8(c.estado));
            EXPECT_EQ(d.LblResultadoSefaz->Caption(), QString::fromUtf8(c.legenda));
            EXPECT_EQ(d.LblResultadoSefaz->Font().Color, c.cor);
            EXPECT_EQ(d.SBResultadoSefazErro->Visible(), c.erro);
            EXPECT_EQ(d.SBResultadoSefazOk->Visible(), c.ok);
            EXPECT_EQ(d.SincronizaTecnoSpeed, c.consultas == 2 && c.ok ? 1 : (c.consultas == 2 ? 0 : 1));
            if (c.caixa) {
                ASSERT_NE(dialogs.LastMessage(), nullptr);
                EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.caixa));
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
            }
            SemSenhaNaTela(d);
            if (QByteArray(c.nome) == "137, still unknown") {
                Renderiza(d, QStringLiteral("nota_entrada_detalhe_chave_nao_localizada.png"));
                // The timer clears the label.
                d.TimerSefaz->Tick();
                EXPECT_FALSE(d.LblResultadoSefaz->Visible());
                EXPECT_TRUE(d.LblResultadoSefaz->Caption().isEmpty());
                EXPECT_EQ(d.LblResultadoSefaz->Font().Color, ui::clWindowText);
            }
        });
        EXPECT_EQ(store.Chamadas().size(), antes + c.consultas);
        EXPECT_EQ(esperas, QList<int>{300});
        // One request with the login cookie and the one form field.
        const auto pedidos = manager.Requisicoes();
        ASSERT_EQ(pedidos.size(), recebidas + 1);
        const auto& p = pedidos.back();
        EXPECT_EQ(p.method, "POST");
        EXPECT_EQ(p.path, "/ManagerAPIWeb/nfe/envia");
        EXPECT_EQ(p.cookieCnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(p.cookieGrupo, QStringLiteral("GRUPO28340"));
        EXPECT_EQ(p.cookieUsuario, QStringLiteral("edoc"));
        EXPECT_EQ(p.cookieSenhaConfere, !c.senhaErrada);
        EXPECT_EQ(p.Campo("arquivo"), "Documento=dfe");
    }
}

TEST_F(ChaveAcessoEntrada, TheRequestBodyAndTheButtonsActions) {
    store.Adiciona(Registro(kChave, QStringLiteral("AUTORIZADA")));
    Novo(QDateTime(QDate(2024, 3, 1), QTime()), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DigitaChave(d);
        EXPECT_TRUE(d.SBResultadoSefazOk->Visible());
        // "Sincronizar com SEFAZ." consults the store again; "Consultar situação da Nota na SEFAZ." asks
        // the document manager first.
        EXPECT_EQ(d.SBSinconizaSEFAZ->Hint(), QStringLiteral("Sincronizar com SEFAZ."));
        EXPECT_EQ(d.SBConsultaSEFAZ->Hint(), QStringLiteral("Consultar situação da Nota na SEFAZ."));
        manager.LimpaRequisicoes();
        UserClick(*d.SBSinconizaSEFAZ);
        EXPECT_TRUE(manager.Requisicoes().empty());
        EXPECT_EQ(store.Chamadas().size(), 2u);
        EXPECT_TRUE(d.SBResultadoSefazOk->Visible());
        rtl::EsperaSubstituida semEspera([](int) {});
        UserClick(*d.SBConsultaSEFAZ);
        ASSERT_EQ(manager.Requisicoes().size(), 1u);
        EXPECT_EQ(store.Chamadas().size(), 3u);
        EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("N"));
    });
    // The form as the manager receives it.
    const auto pedidos = manager.Requisicoes();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.back().corpo, "arquivo=Documento%3Ddfe");
    EXPECT_EQ(pedidos.back().tipoCorpo, "application/x-www-form-urlencoded");
}

TEST_F(ChaveAcessoEntrada, NoReplyIsNoAnswerAndAMissingSettingIsNamed) {
    const struct {
        const char* nome;
        services::XmlStoreServer::Modo modo;
        bool semEndereco, managerFora;
        const char* texto;
    } casos[] = {
        {"fault", services::XmlStoreServer::Modo::Falha, false, false, "Erro interno do armazém de XML"},
        {"http 500", services::XmlStoreServer::Modo::Http500, false, false, "Erro HTTP 500 do serviço"},
        {"malformed", services::XmlStoreServer::Modo::RespostaInvalida, false, false, "Resposta SOAP inválida"},
        {"no address", services::XmlStoreServer::Modo::Normal, true, false, "CORVANA_XMLSTORE_URL"},
        {"manager down", services::XmlStoreServer::Modo::Normal, false, true,
         "Não foi possível comunicar com o gerenciador de documentos em http://127.0.0.1:"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        store.SetModo(c.modo);
        if (c.semEndereco) qputenv("CORVANA_XMLSTORE_URL", QByteArray());
        if (c.managerFora) {
            Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_PORTA = '%1'").arg(services::ClosedLoopbackPort()));
            conexao->commit();
        }
        dialogs.ClearCalls();
        Novo(QDateTime(QDate(2024, 3, 1), QTime()), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            DigitaChave(d);
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_TRUE(dialogs.LastMessage()->text.contains(QString::fromUtf8(c.texto)))
                << dialogs.LastMessage()->text.toStdString();
            EXPECT_FALSE(d.SBResultadoSefazOk->Visible());
            // The manager's failure leaves the state a synchronisation starts with; the store's sets nothing.
            EXPECT_EQ(d.ErroChaveAcessoSefaz, c.managerFora ? QStringLiteral("NÃO LOCALIZADA") : QStringLiteral("N"));
            EXPECT_EQ(d.SincronizaTecnoSpeed, 0);
            EXPECT_TRUE(d.TimerSefaz->Enabled());
            SemSenhaNaTela(d);
            // A check that failed is tried again when the edit is left again.
            if (c.modo == services::XmlStoreServer::Modo::Falha) {
                const size_t feitas = store.Chamadas().size();
                UserFocus(*d.DBEdit_ChaveAcessoNFe);
                UserFocus(*d.DBEdit4);
                EXPECT_EQ(store.Chamadas().size(), feitas + 1);
            }
        });
        store.SetModo(services::XmlStoreServer::Modo::Normal);
        qputenv("CORVANA_XMLSTORE_URL", store.Url().toUtf8());
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_PORTA = '%1'").arg(manager.Porta()));
        conexao->commit();
    }
    // Missing parameters: nothing is asked, from the key's exit nor from the panel's button; a missing
    // delimiter is named on the label in red.
    const struct {
        const char* coluna;
        const char* legenda;
        ui::TColor fundo;
    } faltas[] = {
        {"XML_SENHA", "", ui::clBtnFace},
        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!", ui::clRed},
    };
    for (const auto& f : faltas) {
        SCOPED_TRACE(f.coluna);
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_SENHA = '%1', EDOC_DELIMITADOR = '|'").arg(kSenha));
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET %1 = NULL").arg(QLatin1String(f.coluna)));
        conexao->commit();
        const size_t antes = store.Chamadas().size();
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        Novo(QDateTime(QDate(2024, 3, 1), QTime()), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            DigitaChave(d);
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text,
                      QStringLiteral("Atenção! Host não configurado para CNPJ 11222333000181."));
            EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("N"));
            dialogs.ClearCalls();
            UserClick(*d.SBConsultaSEFAZ);
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text,
                      QStringLiteral("Atenção! Host não configurado para CNPJ 11222333000181."));
            EXPECT_TRUE(d.LblResultadoSefaz->Visible());
            EXPECT_EQ(d.LblResultadoSefaz->Caption(), QString::fromUtf8(f.legenda));
            EXPECT_EQ(d.LblResultadoSefaz->Color(), f.fundo);
            EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("N"));
            EXPECT_EQ(d.SincronizaTecnoSpeed, 0);
            EXPECT_TRUE(d.TimerSefaz->Enabled());
        });
        EXPECT_EQ(store.Chamadas().size(), antes);
        EXPECT_TRUE(manager.Requisicoes().empty());
    }
}

TEST_F(ChaveAcessoEntrada, AnImportedNoteOrAnotherModelChecksNothing) {
    store.Adiciona(Registro(kChave, QStringLiteral("CANCELADA")));
    Novo(QDateTime(QDate(2024, 3, 1), QTime()), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Campo("IMPORTADA")->SetAsInteger(1);
        d.ErroChaveAcessoSefaz = QStringLiteral("CANCELADA");
        DigitaChave(d);
        EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("N"));
    });
    EXPECT_TRUE(store.Chamadas().empty());
    // Without the company's switch the panel stays hidden and leaving the key asks nothing.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 0"));
    conexao->commit();
    Novo(QDateTime(QDate(2024, 3, 1), QTime()), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.PnConsultaChaveAcesso->Visible());
        DigitaChave(d);
        EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("N"));
    });
    EXPECT_TRUE(store.Chamadas().empty());
}

}  // namespace
