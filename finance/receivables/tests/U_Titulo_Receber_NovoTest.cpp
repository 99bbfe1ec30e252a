// The receivables list and the rules of the titles written through it: the states listed, the
// search, the slip run's refusals, the export, a new title's defaults, the save refusals, what follows
// a post, the title detail's locks and the title report stored for approval.

#include <QAbstractButton>
#include <QDir>
#include <QFile>

// clang-format off
#include "platform/ui/StdCtrls.h"  // before the test driver, which names its radio groups
#include "platform/ui/GridCore.h"  // and its grids
// clang-format on
#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"

using namespace ui::testing;

namespace {

// Friday 15 March 2024, 10:00 on both clocks. Companies 1 and 2 (the session's), user DEMO with all
// titles visible and the right to change them. Titles: 501 open (client "SILVA, JOAO", a slip and an
// inconsistency, issuer inactive), 502 overdue (a slip, a billing species that is not collection, a
// settlement), 503 settled (a slip), 504 open created by another user, 505/506 refunds of one advance,
// 507 a forecast, 508 of a loading list, 509 a manual title awaiting approval.
class TituloReceberNovo : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'MATRIZ', 1)",
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'FILIAL', 1)",
            "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(2); END;",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2)",
            "UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1",
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) "
            "VALUES (1, 'DEMO', 'DEMO', 1, '1')",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DM', 'DUPLICATA')",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (7, 'NP', 'PROMISSORIA')",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (30, 'COBRANCA BANCO', 'CO')",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (31, 'CARTEIRA', 'CA')",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) "
            "VALUES (7, 'VENDAS', 1, 1, 1)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (400, 'SILVA, JOAO', 1)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (401, 'ABC COMERCIO', 0)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (40, 400, 'SILVA, JOAO')",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (41, 401, 'ABC COMERCIO')",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        struct Titulo {
            int chave, cliente;
            const char *vencimento, *baixa;
            double valor;
            int especieCobranca;
            const char* origem;
            const char* extra;
        };
        const Titulo titulos[] = {
            {501, 40, "2024-03-20", nullptr, 1234.5, 30, "D", "CODIGO_CLIENTE_EMITENTE = 41"},
            {502, 41, "2024-03-10", nullptr, 100, 31, "D", "MANUAL = 0"},
            {503, 40, "2024-03-01", "2024-03-05", 50, 30, "D", "VALOR_RECEBIDO = 50, CODIGO_TIPO_BAIXA = 3"},
            {504, 40, "2024-03-25", nullptr, 70, 30, "D", "USUARIO_CRIACAO = 'OUTRO'"},
            {505, 40, "2024-03-28", nullptr, 50, 30, "D", "MANUAL = 0"},
            {506, 40, "2024-03-29", nullptr, 50, 30, "D", "MANUAL = 0"},
            {507, 40, "2024-03-30", nullptr, 10, 30, "P", "MANUAL = 0"},
            {508, 40, "2024-03-30", nullptr, 10, 30, "F", "SEQUENCIAL_ROMANEIO = 12"},
            {509, 40, "2024-03-30", nullptr, 10, 30, "D", "SITUACAO_APROVACAO = 'N'"},
        };
        for (const Titulo& t : titulos) {
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                               "CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, VALOR, "
                               "ID_ESPECIE_COBRANCA, ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_INDICE) VALUES (%1, 1, 1, %2, "
                               "'T%1', 4, 'DM', 7, DATE '2024-03-01', DATE '%3', DATE '%3', %4, %5, %6, '%7', 1, 'P', 1)")
                    .arg(t.chave)
                    .arg(t.cliente)
                    .arg(QLatin1String(t.vencimento))
                    .arg(t.baixa ? QStringLiteral("DATE '%1'").arg(QLatin1String(t.baixa)) : QStringLiteral("NULL"))
                    .arg(t.valor)
                    .arg(t.especieCobranca)
                    .arg(QLatin1String(t.origem)));
            Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET %1 WHERE SEQUENCIAL_TITULO_RECEBER = %2")
                    .arg(QLatin1String(t.extra))
                    .arg(t.chave));
        }
        for (int t : {501, 502, 503})
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                               "NOME_ARQUIVO) VALUES (%1, %1, 'B%1.pdf')")
                    .arg(t));
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, "
            "MENSAGEM) VALUES (900, 501, 'Conta sem homologação')");
        Sql("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
            "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO) VALUES (1, 1, 502, 10)");
        Sql("INSERT INTO VELDA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
            "VALOR_ADIANTAMENTO, DATA_CRIACAO) VALUES (9, 900, 100, DATE '2024-03-01')");
        for (int t : {505, 506})
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.ADIANTAMENTO_RESARCIMENTO (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_RECEBER, "
                               "ID_ADIANTAMENTO_FORNECEDOR) VALUES (900, %1, 9)")
                    .arg(t));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        telas = TelasNotaReceber();
        lista = new TF_Titulo_Receber_Novo(nullptr);
        lista->ShowForm();
    }
    void TearDown() override {
        delete lista;
        TelasNotaReceber() = telas;
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    data::Query& Q() { return lista->Q_Titulo_Receber; }
    QStringList Chaves() {
        QStringList l;
        if (!Q().Active()) return l;
        for (Q().First(); !Q().Eof(); Q().Next()) l << Q().FieldByName(QStringLiteral("CHAVE"))->AsString();
        l.sort();
        return l;
    }
    // The engine protocol: the list's query on company, key and states.
    void Abre(int empresa, int chave, const char* aberto, const char* liquidado, const char* vencido) {
        Q().Close();
        Q().ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
        Q().ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
        Q().ParamByName(QStringLiteral("ABERTO"))->SetAsString(QLatin1String(aberto));
        Q().ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(QLatin1String(liquidado));
        Q().ParamByName(QStringLiteral("VENCIDO"))->SetAsString(QLatin1String(vencido));
        Q().Open();
    }
    void Estados(bool a, bool l, bool v) {
        for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
        lista->CheckBox1->SetChecked(a);
        lista->CheckBox2->SetChecked(l);
        lista->CheckBox3->SetChecked(v);
    }
    void Pesquisa(const QString& campo, const QString& operador, const QString& texto) {
        UserSelectItem(*lista->ComboBox1, lista->ComboBox1->Items().indexOf(campo));
        UserSelectItem(*lista->ComboBox2, lista->ComboBox2->Items().indexOf(operador));
        UserType(*lista->Word_Search, texto);
        UserClick(*lista->B_Pesquisa);
    }
    QString Campo(const QString& sql) { return Valor(sql).toString(); }
    static void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        c.SetText(QString());
        UserType(c, texto);
    }
    // A new title typed in the detail: number, customer 40, commitment 7, value, issue and due dates.
    void DigitaNovo(TF_Titulo_Receber_Novo_Detalhe& d, const QString& numero, const QString& emissao,
                    const QString& vencimento) {
        Digita(*d.DBE_Numero_Titulo, numero);
        Digita(*d.DBE_Codigo_Cliente, QStringLiteral("40"));
        Digita(*d.DBEdit_Empenho, QStringLiteral("7"));
        Digita(*d.DBE_Valor, QStringLiteral("80"));
        Digita(*d.DBE_Data_Emissao, emissao);
        Digita(*d.DBE_Data_Vencimento, vencimento);
    }
    TF_Titulo_Receber_Novo* lista = nullptr;
    TTelasNotaReceber telas;
    std::function<QDateTime()> relogio;
};

TEST_F(TituloReceberNovo, EachStateChoiceListsItsTitles) {
    struct Caso {
        const char *a, *l, *v;
        QStringList chaves;
    };
    const QStringList todos{"501", "502", "503", "504", "505", "506", "507", "508", "509"};
    const Caso casos[] = {
        {"S", "N", "N", {"501", "504", "505", "506", "507", "508", "509"}},
        {"N", "N", "S", {"502"}},
        {"S", "N", "S", {"501", "502", "504", "505", "506", "507", "508", "509"}},
        {"N", "S", "N", {"503"}},
        {"N", "S", "S", {"502", "503"}},
        {"S", "S", "N", {"501", "503", "504", "505", "506", "507", "508", "509"}},
        {"S", "S", "S", todos},
        {"N", "N", "N", todos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1,%2,%3").arg(QLatin1String(c.a), QLatin1String(c.l), QLatin1String(c.v)).toStdString());
        Abre(0, 0, c.a, c.l, c.v);
        EXPECT_EQ(Chaves(), c.chaves);
    }
    // One title by its key, whatever the states; -1 with no state gives an empty list to insert into.
    Abre(0, 503, "S", "S", "S");
    EXPECT_EQ(Chaves(), QStringList{"503"});
    Abre(0, -1, "N", "N", "N");
    EXPECT_TRUE(Chaves().isEmpty());
    Abre(2, 0, "S", "S", "S");
    EXPECT_TRUE(Chaves().isEmpty());
    // Without an employee row only the titles the user created.
    Sql("DELETE FROM VELDA_RH.FUNCIONARIO");
    conexao->commit();
    Abre(0, 0, "S", "S", "S");
    QStringList proprios = todos;
    proprios.removeAll(QStringLiteral("504"));
    EXPECT_EQ(Chaves(), proprios);
}

TEST_F(TituloReceberNovo, TheLastStateBoxCannotBeUntickedAndShowingListsOpenTitlesNotYetDue) {
    EXPECT_EQ(lista->Caption(), QStringLiteral("Títulos a Receber"));
    EXPECT_EQ(Chaves(), (QStringList{"501", "504", "505", "506", "507", "508", "509"}));
    UserClick(*lista->CheckBox1);
    EXPECT_FALSE(lista->CheckBox1->Checked());
    EXPECT_TRUE(lista->CheckBox2->Checked());
    UserClick(*lista->CheckBox3);
    UserClick(*lista->CheckBox2);
    UserClick(*lista->CheckBox3);
    EXPECT_TRUE(lista->CheckBox1->Checked());
    EXPECT_FALSE(lista->CheckBox2->Checked());
    EXPECT_FALSE(lista->CheckBox3->Checked());
    EXPECT_TRUE(lista->RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo.png")));
}

TEST_F(TituloReceberNovo, TheSearchBindsItsValueAndConvertsByField) {
    Estados(true, true, true);
    Pesquisa(QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QStringLiteral("abc"));
    EXPECT_TRUE(Q().SQL().Text().contains(QStringLiteral("C.RAZAO_SOCIAL LIKE :FAVORECIDO")));
    EXPECT_EQ(Q().ParamByName(QStringLiteral("FAVORECIDO"))->AsString(), QStringLiteral("%ABC%"));
    EXPECT_EQ(Chaves(), QStringList{"502"});
    // "Não": no slip, or a slip with an inconsistency (501).
    Pesquisa(QStringLiteral("Boleto Gerado"), QStringLiteral("="), QStringLiteral("NAO"));
    EXPECT_EQ(lista->Word_Search->Text(), QStringLiteral("Não"));
    EXPECT_EQ(Chaves(), (QStringList{"501", "504", "505", "506", "507", "508", "509"}));
    // The key converts as a number: a text fails and leaves the list closed.
    Pesquisa(QStringLiteral("Chave"), QStringLiteral("="), QStringLiteral("x"));
    EXPECT_FALSE(Q().Active());
    // A bordero that is not a number searches 0.
    Pesquisa(QStringLiteral("Borderô"), QStringLiteral("="), QStringLiteral("x"));
    ASSERT_TRUE(Q().Active());
    EXPECT_EQ(Q().ParamByName(QStringLiteral("BORDERO"))->AsFloat(), 0);
    EXPECT_TRUE(Chaves().isEmpty());
    // Only the combo's own operators reach the statement.
    lista->ComboBox1->SetItemIndex(0);
    lista->ComboBox1Change(*lista->ComboBox1);
    EXPECT_EQ(lista->ComboBox2->Items(), TF_Titulo_Receber_Novo::OperadoresDoCampo(QStringLiteral("Numero Titulo")));
    UserSelectItem(*lista->ComboBox1, 21);
    EXPECT_EQ(lista->ComboBox2->Items(), QStringList{QStringLiteral("Entre")});
    EXPECT_TRUE(lista->PanelPeriodo->Visible());
    EXPECT_FALSE(lista->Word_Search->Visible());
}

TEST_F(TituloReceberNovo, TheSlipRunRefusesUnmarkedNonCollectionAndSettledTitles) {
    Estados(true, true, true);
    UserClick(*lista->B_Pesquisa);
    UserClick(*lista->b_Boleto);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Nenhum título foi selecionado."));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    // One marked title: the singular question; a title whose billing species is not collection.
    ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), 502));
    lista->MarcaTitulo(true);
    dialogs.Answer(ui::mrYes);
    UserClick(*lista->b_Boleto);
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).back().text,
              QStringLiteral("Confirma a geração do boleto do Título selecionado?"));
    EXPECT_EQ(Campo("SELECT MENSAGEM FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 502"),
              QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"));
    ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), 502));
    EXPECT_EQ(Q().FieldByName(QStringLiteral("GERADO"))->AsString(), QStringLiteral("Não"));
    EXPECT_TRUE(lista->MostraBotaoInconsistencia());
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Inconsistencias"), [](ui::Form& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Inconsistência"));
        return int(ui::mrOk);
    });
    UserClick(*lista->b_Inconsistencias);
    // Two marked: the plural question; the settled title is refused, the other again.
    for (int t : {502, 503}) {
        ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), t));
        lista->MarcaTitulo(true);
    }
    dialogs.Answer(ui::mrYes);
    UserClick(*lista->b_Boleto);
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).back().text,
              QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"));
    EXPECT_EQ(Campo("SELECT MENSAGEM FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 503"),
              QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
    // A title's earlier problems go when it is processed again.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 502").toInt(), 1);
}

TEST_F(TituloReceberNovo, ExportWritesTheListAsCommaSeparatedLines) {
    Estados(true, true, true);
    Pesquisa(QStringLiteral("Valor"), QStringLiteral("<"), QStringLiteral("60"));
    ASSERT_EQ(Chaves(), (QStringList{"503", "505", "506", "507", "508", "509"}));
    Pesquisa(QStringLiteral("Chave"), QStringLiteral("<="), QStringLiteral("503"));
    ASSERT_EQ(Chaves(), (QStringList{"501", "502", "503"}));
    UserClickTitle(*lista->DBGrid1->Core(), 1);
    const QString nome = QDir(OutputDir()).filePath(QStringLiteral("titulos_receber"));
    QFile::remove(nome + QStringLiteral(".csv"));
    dialogs.AnswerFile(nome);
    UserClick(*lista->b_exportar);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Arquivo gerado !"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    QFile f(nome + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = QByteArray(
        "Empresa ,Chave ,Esp\xe9" "cie ,Titulo ,Descri\xe7\xe3o ,Cliente ,Empenho ,Emiss\xe3o ,Vencimento ,Vencimento Original ,"
        "Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Esp\xe9" "cie Cobran\xe7" "a \r\n"
        "1,501,DM,T501,\"SILVA, JOAO\",40,7,01/03/2024,20/03/2024,20/03/2024,1234.50,,0.00,, COBRANCA BANCO\r\n"
        // 502's bank receipt of 10,00 is what it received (kept on the title by the database).
        "1,502,DM,T502,ABC COMERCIO,41,7,01/03/2024,10/03/2024,10/03/2024,100.00,,10.00,, CARTEIRA\r\n"
        "1,503,DM,T503,\"SILVA, JOAO\",40,7,01/03/2024,01/03/2024,01/03/2024,50.00,05/03/2024,50.00,3, COBRANCA BANCO\r\n");
    EXPECT_EQ(f.readAll(), esperado);
    f.close();
    // An empty name and an empty list are refused.
    dialogs.AnswerFile(QString());
    UserClick(*lista->b_exportar);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    Pesquisa(QStringLiteral("Chave"), QStringLiteral("="), QStringLiteral("1"));
    dialogs.AnswerFile(nome);
    UserClick(*lista->b_exportar);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não há dados para serem gerados !"));
}

TEST_F(TituloReceberNovo, ANewTitleUnderAllCompaniesTakesTheSessionsCompanyAndOffersTwoOrigins) {
    Abre(0, -1, "N", "N", "N");
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [this](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes do Título a Receber"));
        data::Query& t = Q();
        EXPECT_GE(t.FieldByName(QStringLiteral("CHAVE"))->AsInteger(), 100000);
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 2);
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsInteger(), 2);
        for (const auto& [campo, valor] : {std::pair{"ORIGEM", "D"}, std::pair{"MANUAL", "1"}, std::pair{"SITUACAO_APROVACAO", "P"},
                                           std::pair{"DESCRICAO_SITUACAO_APROVACAO", "Pendente"},
                                           std::pair{"NUMERO_TITULO_BANCO", "."}, std::pair{"CODIGO_ESPECIE", "NP"},
                                           std::pair{"CIFRA_MOEDA_NACIONAL", "R$"}})
            EXPECT_EQ(t.FieldByName(QLatin1String(campo))->AsString(), QString::fromUtf8(valor)) << campo;
        for (int i = 0; i < d.RG_Origem->Items().size(); ++i)
            EXPECT_EQ(d.RG_Origem->ItemButton(i)->isEnabled(), i <= 1) << i;
        Digita(*d.DBE_Codigo_Cliente, QStringLiteral("40"));
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))->SetAsString(QStringLiteral("SILVA, JOAO"));
        UserChooseItem(*d.RG_Origem, 1);
        UserFocus(*d.DBE_Valor);
        EXPECT_EQ(t.FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("P"));
        EXPECT_TRUE(t.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->IsNull());
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe.png")));
        t.Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Novo);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER").toInt(), 9);
}

TEST_F(TituloReceberNovo, TheIssueDateWindowOfManualTitles) {
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    conexao->commit();
    Abre(0, -1, "N", "N", "N");
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [this](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        DigitaNovo(d, QStringLiteral("N-1"), QStringLiteral("09/03/2024"), QStringLiteral("20/03/2024"));
        UserClick(*d.B_Grava);
        const ui::DialogCall* m = dialogs.LastMessage();
        EXPECT_EQ(m->text, QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre 10/03/2024 e 15/03/2024"));
        EXPECT_EQ(m->caption, QStringLiteral("Atenção"));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'N-1'").toInt(), 0);
        EXPECT_EQ(Q().State(), data::dsInsert);
        EXPECT_TRUE(d.Showing());
        Digita(*d.DBE_Data_Emissao, QStringLiteral("10/03/2024"));
        UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    UserClick(*lista->B_Novo);
    EXPECT_EQ(Campo("SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || ' ' || ORIGEM || MANUAL FROM VELDA_FIN.TITULO_RECEBER "
                    "WHERE NUMERO_TITULO = 'N-1'"),
              QStringLiteral("10/03/2024 D1"));
}

TEST_F(TituloReceberNovo, SaveRefusalsWriteNothingAndKeepTheDetailInEdition) {
    // An invoicing title typed by a caller without the invoiced notes' detail.
    Abre(0, -1, "N", "N", "N");
    Q().AfterInsert = [this](data::Dataset& d) {
        lista->Q_Titulo_ReceberAfterInsert(d);
        d.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("F"));
    };
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [this](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        DigitaNovo(d, QStringLiteral("F-1"), QStringLiteral("15/03/2024"), QStringLiteral("20/03/2024"));
        UserClick(*d.B_Grava);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_EQ(Q().State(), data::dsInsert);
        Q().Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Novo);
    Q().AfterInsert = [this](data::Dataset& d) { lista->Q_Titulo_ReceberAfterInsert(d); };
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'F-1'").toInt(), 0);

    struct Caso {
        const char* nome;
        int titulo;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"emitente inativo", 501, "1234,5",
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"ressarcimento além do adiantamento", 505, "50,01",
         "Este título pertence a um Adiantamento de Fornecedores do dia 01/03/2024.A somatória dos ressarcimentos: 100,01 "
         "com valor compensado :0,00, ultrapassa o valor do adiantamento:100,00. Por Favor, verifique!"},
        {"ressarcimento exato", 505, "50", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        Abre(0, c.titulo, "S", "S", "S");
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            Digita(*d.DBE_Valor, QLatin1String(c.valor));
            UserClick(*d.B_Grava);
            if (c.mensagem) {
                EXPECT_EQ(dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(), QString::fromUtf8(c.mensagem));
                EXPECT_EQ(Q().State(), data::dsEdit);
                Q().Cancel();
                return int(ui::mrCancel);
            }
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
            return int(ui::mrNone);
        });
        UserClick(*lista->B_Altera);
        EXPECT_EQ(Campo(QStringLiteral("SELECT TO_CHAR(VALOR) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                            .arg(c.titulo)),
                  c.titulo == 501 ? QStringLiteral("1234,5") : QStringLiteral("50"));
    }
    // A mark is no change of the title: no rule runs, even on the title with the inactive issuer.
    Estados(true, true, true);
    UserClick(*lista->B_Pesquisa);
    dialogs.ClearCalls();
    ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), 501));
    lista->MarcaTitulo(true);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Q().FieldByName(QStringLiteral("CHECK"))->AsInteger(), 1);
}

TEST_F(TituloReceberNovo, AfterAPostTheDueDateMovesOffTheWeekendAndTheNoteIsLinked) {
    data::Query nota(&Data_Base());
    nota.SQL().SetText(QStringLiteral("SELECT 800 SEQUENCIAL_NOTA_SAIDA, 77 SEQUENCIAL_PEDIDO FROM DUAL"));
    nota.Open();
    TelasNotaReceber().notaFaturada = [&nota]() -> data::Dataset* { return &nota; };
    Abre(0, -1, "N", "N", "N");
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [this](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        DigitaNovo(d, QStringLiteral("S-1"), QStringLiteral("15/03/2024"), QStringLiteral("16/03/2024"));
        UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    UserClick(*lista->B_Novo);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    const QString chave = Campo("SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'S-1'");
    EXPECT_EQ(Campo("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'S-1'"),
              QStringLiteral("18/03/2024"));
    EXPECT_EQ(Campo(QStringLiteral("SELECT COUNT(*) || ':' || MAX(SEQUENCIAL_NOTA_SAIDA) || ':' || MAX(SEQUENCIAL_PEDIDO) FROM "
                                   "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(chave)),
              QStringLiteral("1:800:77"));
    // Both were committed by the save.
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER").toInt(), 1);
}

TEST_F(TituloReceberNovo, InstallmentsGeneratedMeanwhileAreLinkedToTheNoteWhenTheListGoes) {
    lista->vSeqNotaSaida = 900;
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (1, 502, 900, 5)");
    InsereClausulaIn(33, 501.0);
    InsereClausulaIn(33, 502.0);
    InsereClausulaIn(33, 99999.0);
    conexao->commit();
    delete lista;
    lista = nullptr;
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    EXPECT_EQ(Campo("SELECT COUNT(*) || ':' || COUNT(SEQUENCIAL_PEDIDO) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = 900"),
              QStringLiteral("2:0"));
}

TEST_F(TituloReceberNovo, TheDetailLocksItsHeaderByTheTitlesState) {
    struct Caso {
        const char* nome;
        int titulo;
        const char* direito;
        std::function<void(TF_Titulo_Receber_Novo_Detalhe&)> confere;
    };
    const Caso casos[] = {
        {"previsão", 507, "1",
         [](TF_Titulo_Receber_Novo_Detalhe& d) {
             EXPECT_TRUE(d.DBE_Codigo_Cliente->ReadOnly());
             EXPECT_FALSE(d.DBE_Numero_Titulo->ReadOnly());
             EXPECT_FALSE(d.DBE_Valor->ReadOnly());
         }},
        {"diversos com direito", 501, "1",
         [](TF_Titulo_Receber_Novo_Detalhe& d) {
             EXPECT_FALSE(d.DBE_Numero_Titulo->ReadOnly());
             EXPECT_FALSE(d.DBE_Codigo_Cliente->ReadOnly());
         }},
        {"diversos sem direito", 501, "0",
         [](TF_Titulo_Receber_Novo_Detalhe& d) {
             EXPECT_TRUE(d.DBE_Numero_Titulo->ReadOnly());
             EXPECT_TRUE(d.DBE_Codigo_Cliente->ReadOnly());
             EXPECT_TRUE(d.DBE_Valor->ReadOnly());
         }},
        {"com recebimentos", 502, "1", [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_FALSE(d.DBEdit_Indice->Enabled()); }},
        {"de romaneio", 508, "1",
         [](TF_Titulo_Receber_Novo_Detalhe& d) {
             EXPECT_FALSE(d.RG_Origem->Enabled());
             EXPECT_FALSE(d.DBE_Codigo_Cliente->Enabled());
             EXPECT_FALSE(d.DBEdit_Local->Enabled());
             EXPECT_FALSE(d.DBEdit_Empresa->Enabled());
         }},
        {"aguardando aprovação", 509, "1",
         [](TF_Titulo_Receber_Novo_Detalhe& d) {
             EXPECT_TRUE(d.DBE_Numero_Titulo->ReadOnly());
             EXPECT_TRUE(d.DBE_Codigo_Cliente->ReadOnly());
             EXPECT_FALSE(d.DBEdit_Indice->Enabled());
             EXPECT_TRUE(d.DBE_Data_Vencimento->ReadOnly());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET ALTERAR_TITULO = '%1'").arg(QLatin1String(c.direito)));
        conexao->commit();
        Abre(0, c.titulo, "S", "S", "S");
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            c.confere(static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f));
            Q().Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Altera);
    }
}

TEST_F(TituloReceberNovo, TheTitleReportIsStoredAsTheTitlesAttachment) {
    lista->GeraRelatorio(1, DataHoraServidor(), 501);
    EXPECT_EQ(Campo("SELECT COUNT(*) || ':' || MAX(NOME_RELATORIO) FROM VELDA_FIN.TITULO_RECEBER_ANEXO WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 501"),
              QStringLiteral("1:TR501_15032024_100000.PDF"));
    const QByteArray pdf = Valor("SELECT RELATORIO_APROVACAO FROM VELDA_FIN.TITULO_RECEBER_ANEXO").toByteArray();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("TR501_15032024_100000.PDF")));
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("TR501_15032024_100000.PDF"))));
    // Again: the one row is replaced.
    lista->GeraRelatorio(1, DataHoraServidor(), 501);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_ANEXO").toInt(), 1);
    lista->GeraRelatorio(0, DataHoraServidor(), 999);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não Existe dados para ser impresso."));
}

// Title 501's order ships in a container under invoice "INV-2024/07" of sales order 3300 (plant
// reference "FRIG-9", customer reference "CLI-77"); 502's order has a container without invoice.
TEST_F(TituloReceberNovo, TheInvoiceAndSalesOrderReferencesAreListedAndSearched) {
    const char* linhas[] = {
        "INSERT INTO VELDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE) "
        "VALUES (3300, 'EXPORTACAO', 'FRIG-9', 'CLI-77')",
        "INSERT INTO VELDA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (44, 3300, 'INV-2024/07')",
        "INSERT INTO VELDA_VEN.CONTAINER (SEQUENCIAL_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE) "
        "VALUES (61, 7001, 'MSCU1234567', 44)",
        "INSERT INTO VELDA_VEN.CONTAINER (SEQUENCIAL_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (62, 7002, 'MSCU7654321')",
        "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (501, 7001)",
        "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (502, 7002)",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    conexao->commit();
    Estados(true, true, true);
    UserClick(*lista->B_Pesquisa);
    ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), 501));
    EXPECT_EQ(Q().FieldByName(QStringLiteral("NUMERO_INVOICE"))->AsString(), QStringLiteral("INV-2024/07"));
    EXPECT_EQ(Q().FieldByName(QStringLiteral("NUMERO_ORDEM_VENDA"))->AsInteger(), 3300);
    EXPECT_EQ(Q().FieldByName(QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"))->AsString(), QStringLiteral("FRIG-9"));
    EXPECT_EQ(Q().FieldByName(QStringLiteral("NUMERO_REFERENCIA_CLIENTE"))->AsString(), QStringLiteral("CLI-77"));
    ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), 502));
    EXPECT_TRUE(Q().FieldByName(QStringLiteral("NUMERO_INVOICE"))->IsNull());
    EXPECT_EQ(Q().RecordCount(), 9);
    struct Caso {
        const char *campo, *operador, *texto;
    };
    const Caso casos[] = {{"Invoice", "Contendo", "2024/07"},
                          {"No. Ordem Venda", "=", "3300"},
                          {"No. Referência Frigorífico", "Iniciado", "FRIG"},
                          {"No. Referência Cliente", "=", "CLI-77"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        Pesquisa(QString::fromUtf8(c.campo), QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
        EXPECT_EQ(Chaves(), QStringList{"501"});
    }
}

TEST_F(TituloReceberNovo, TheGridIsBandedWithTheMarkAsACheckBox) {
    Estados(true, true, true);
    UserClick(*lista->B_Pesquisa);
    ui::GridCore* grade = lista->DBGrid1->Core();
    ASSERT_TRUE(grade->bandHeaders);
    ASSERT_EQ(grade->bands.size(), 4u);
    EXPECT_EQ(grade->bands[1].caption, QStringLiteral("Boleto"));
    EXPECT_EQ(grade->bands[3].caption, QStringLiteral("Ordem Venda"));
    QStringList bandaBoleto, bandaOrdem;
    for (ui::GridColumnCore* c : grade->DisplayColumns()) {
        if (c->BandIndex() == 1) bandaBoleto << c->HeaderText();
        if (c->BandIndex() == 3) bandaOrdem << c->HeaderText();
    }
    EXPECT_EQ(bandaBoleto, (QStringList{"Gerar", "Gerado", "Espécie Cobrança"}));
    EXPECT_EQ(bandaOrdem, (QStringList{"No. Ordem Venda", "No. Referência Frigorífico", "No. Referência Cliente"}));
    for (const char* oculta : {"TIPO_COBRANCA", "QTDE_INCONSISTENCIAS", "QTDE_BOLETOS"})
        EXPECT_FALSE(grade->ColumnByField(QLatin1String(oculta))->Visible()) << oculta;
    EXPECT_EQ(grade->ColumnByField(QStringLiteral("CHECK"))->Kind, ui::GridColumnKind::CheckBox);
    // A click on the mark ticks it, a second one unticks it.
    int colunaGerar = -1;
    for (int i = 0; i < int(grade->DisplayColumns().size()); ++i)
        if (grade->DisplayColumns()[size_t(i)]->FieldName() == QLatin1String("CHECK")) colunaGerar = i;
    ASSERT_EQ(colunaGerar, 10);
    UserClickCell(*lista->DBGrid1->Core(), 0, colunaGerar);
    EXPECT_EQ(Q().FieldByName(QStringLiteral("CHECK"))->AsInteger(), 1);
    UserClickCell(*lista->DBGrid1->Core(), 0, colunaGerar);
    EXPECT_EQ(Q().FieldByName(QStringLiteral("CHECK"))->AsInteger(), 0);
}

TEST_F(TituloReceberNovo, TheFilteringOptionsOfferTheGridsOwnFilter) {
    Estados(true, true, true);
    ui::GridCore* grade = lista->DBGrid1->Core();
    UserClick(*lista->ToggleSwitchFiltros);
    UserClick(*lista->B_Pesquisa);
    ASSERT_TRUE(grade->filterButtons);
    grade->UserFilterBy(grade->ColumnByField(QStringLiteral("CODIGO_CLIENTE")), QStringLiteral("41"));
    EXPECT_EQ(grade->ViewRowCount(), 1);
    // Switched off, the next search shows every row the query reads, with no filter on the titles.
    UserClick(*lista->ToggleSwitchFiltros);
    UserClick(*lista->B_Pesquisa);
    EXPECT_FALSE(grade->filterButtons);
    EXPECT_TRUE(grade->filterItems.empty());
    EXPECT_EQ(grade->ViewRowCount(), Q().RecordCount());
    EXPECT_EQ(Q().RecordCount(), 9);
}

}  // namespace

namespace {

// The list and a title's detail on the demo installation.
class TituloReceberDemo : public ui::testing::UiTest {
  protected:
    TituloReceberDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~TituloReceberDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(TituloReceberDemo, TheListAndADetailShowTheDemoTitles) {
    hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    auto* lista = new TF_Titulo_Receber_Novo(nullptr);
    lista->ShowForm();
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
    UserClick(*lista->B_Pesquisa);
    data::Query& q = lista->Q_Titulo_Receber;
    QStringList chaves;
    for (q.First(); !q.Eof(); q.Next()) chaves << q.FieldByName(QStringLiteral("CHAVE"))->AsString();
    for (const char* c : {"25300", "25301", "25302", "25303", "25304", "25305", "25306", "25307"})
        EXPECT_TRUE(chaves.contains(QLatin1String(c))) << c;
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 25304));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_INVOICE"))->AsString(), QStringLiteral("INV-26710"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"))->AsString(), QStringLiteral("FD-17201"));
    EXPECT_TRUE(lista->RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_demo.png")));
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 25301));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&q](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        // Awaiting approval: the header is locked; the settlement locks the index.
        EXPECT_TRUE(d.DBE_Numero_Titulo->ReadOnly());
        EXPECT_FALSE(d.DBEdit_Indice->Enabled());
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_demo.png")));
        q.Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Altera);
    delete lista;
}

}  // namespace
