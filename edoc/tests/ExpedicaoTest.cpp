// Expedition files on the loading-list tab: the customer's layout (fixed width, ";", "," and "|"
// separated, JSON, CSV) written from the expedition data of each NF-e and queued as the attachment of
// one e-mail notification per address; inactive or reception layouts, missing texts, addresses or data,
// and layout fields outside the available ones.

#include "edoc/tests/EdocTeste.h"
#include "platform/ui/RichEdit.h"

namespace {

// Checks how enviarArquivoExpedicao() turns a client's layout into a file and queues it by e-mail.
// The fixture commits one client, one note and one reading, then opens the screen and a one-row
// query that plays the selected notes. A test adds a layout, makes the call and reads back the
// screen's log and the notification tables. A table of cases pins the exact bytes of six file
// kinds, while the other tests cover what stops a send. Rows must be changed and committed before
// the call, which works from the database.
struct CampoLayout {
    const char* campo;
    const char* formato;
};

}  // namespace

class ExpedicaoTest : public EdocTeste {
  protected:
    // Lays down a complete, working installation, so that a test only has to change the one thing
    // it is about. The base SetUp() runs first because the rows below go in through what it
    // prepares.
    void SetUp() override {
        EdocTeste::SetUp();
        // The rows hang together by id: note 7001 leads through NOTA_SAIDA 1001 to order 900,
        // whose number 5501 ends up in the e-mail. Two addresses have type FA and one has CO; the
        // tests expect mail for the FA ones only, hence the count of 2 seen below.
        for (const char* sql : {
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA) VALUES (12, 'MERCADO', 'J')",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, "
                 "ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (12, 12, 'MERCADO', 1, 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                 "(1, 12, 'compras@mercado.com', 'FA')",
                 "INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                 "(2, 12, 'recebimento@mercado.com', 'FA')",
                 "INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                 "(3, 12, 'financeiro@mercado.com', 'CO')",
                 "INSERT INTO VELDA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) VALUES "
                 "(7, 'Expedição', 'expedicao@frigo.com')",
                 "INSERT INTO VELDA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (30, 7, "
                 "'Expedição do pedido <numero_pedido>', 'Segue o arquivo do pedido <NUMERO_PEDIDO>.')",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, ID_AUTO_TEXTO_EXPED_FAT_EMAIL) VALUES (1, 30)",
                 "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA) VALUES (900, '5501', 1)",
                 "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO) VALUES (1001, 1, 120, 7001, 900)",
                 "INSERT INTO VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (CAMPO, DESCRICAO) VALUES ('PESO_LIQUIDO', 'Peso Liquido')",
                 "INSERT INTO VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (CAMPO, DESCRICAO) VALUES ('PESO_BRUTO', 'Peso Bruto')",
                 "INSERT INTO VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (CAMPO, DESCRICAO) VALUES ('TEXTO_FIXO', 'Texto Fixo')",
                 "INSERT INTO VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (CAMPO, DESCRICAO) VALUES ('DESCRICAO_PRODUTO', 'Descricao')",
                 "INSERT INTO VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (CAMPO, DESCRICAO) VALUES ('DATA_PRODUCAO', 'Data Producao')",
                 "INSERT INTO VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (CAMPO, DESCRICAO) VALUES ('DATA_HORA_LEITURA', 'Hora Leitura')",
                 "INSERT INTO VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (CAMPO, DESCRICAO) VALUES ('ZEROS', 'Zeros')",
                 "INSERT INTO VELDA_VEN.EXPEDICAO_LEITORA (ID_EXPEDICAO_LEITORA, ID_NOTA_FISCAL, PESO_LIQUIDO, PESO_BRUTO, "
                 "DESCRICAO_PRODUTO, DATA_PRODUCAO, DATA_HORA_LEITURA) VALUES (1, 7001, 12.5, 12.75, 'Caixa 1,5', "
                 "'16/12/2026', '16/12/2026 05:18:07')",
             })
            Sql(QString::fromUtf8(sql));
        // Committed so that these rows survive the rollbacks made later inside the tests.
        conexao->commit();
        tela = std::make_unique<TF_eDoc>(nullptr);
        // One literal row from DUAL takes the place of the screen's own selection. Its ids must
        // match the rows above (entity 12, note 7001), and NUMERO_DOCUMENTO 120 is what gives the
        // file name EXPEDICAO_NF120.
        notas.SQL().Add(QStringLiteral("SELECT 12 AS ID_ENTIDADE_DEST, 7001 AS ID_NOTA_FISCAL, 'MERCADO' AS NOME_DEST, "
                                       "1 AS CODIGO_EMPRESA, '120' AS NUMERO_DOCUMENTO FROM DUAL"));
        notas.Open();
    }

    // Stores a layout with its fields in the given order and makes it the client's layout. By
    // default it is active and of the expedition type. The ids are fixed by the arguments, so a
    // second call with the same id needs the old rows deleted first.
    void Layout(int id, const char* formato, std::initializer_list<CampoLayout> campos, int ativo = 1, int expedicao = 1) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO, ATIVO, "
                           "EXPEDICAO) VALUES (%1, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(formato))
                .arg(ativo)
                .arg(expedicao));
        int ordem = 0;
        for (const CampoLayout& c : campos) {
            ++ordem;
            // Keys and positions come from the same counter: the second field of layout 1 gets key
            // 102 and ORDEM 20. Quotes in the field name are doubled because the text is placed
            // inside an SQL literal.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
                               "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES (%1, %2, '%3', '%4', %5)")
                    .arg(id * 100 + ordem)
                    .arg(id)
                    .arg(QString::fromUtf8(c.campo).replace(u'\'', QStringLiteral("''")), QString::fromUtf8(c.formato))
                    .arg(ordem * 10));
        }
        // No WHERE is needed, as the fixture has a single client.
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET ID_LAYOUT_ARQUIVO_EXP_REC = %1").arg(id));
        conexao->commit();
    }

    QStringList Log() const { return tela->RichProgresso->LineList(); }
    // Gives one colour per log line, in the same order as Log(), so index i means the same line in
    // both.
    QList<ui::TColor> Cores() const {
        QList<ui::TColor> c;
        for (int i = 0; i < tela->RichProgresso->Lines().Count(); ++i) c << tela->RichProgresso->LineAttributes(i).Color;
        return c;
    }
    // Counts the whole table, so within one test it includes what earlier sends have queued.
    int Notificacoes() { return Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(); }

    std::unique_ptr<TF_eDoc> tela;
    // Bound to the connection at construction, but without text until SetUp() fills and opens it.
    // It stays open and is passed again on each send of a looping test.
    data::Query notas{&Data_Base()};
};

// One row of the file table: the SQL to run first (empty for none), the layout, and the attachment
// name and bytes it must give. The text in nome is for the reader; the test names are built from
// the index.
struct CasoArquivo {
    const char* nome;
    const char* formato;
    QString preparo;
    std::vector<CampoLayout> campos;
    const char* arquivo;
    QByteArray esperado;
};

class ArquivoExpedicaoTest : public ExpedicaoTest, public ::testing::WithParamInterface<CasoArquivo> {};

// A separator inside a text is replaced so that it can't split the field: ABC;D becomes ABC D
// under P, and A|B becomes A B under I. The count of X pads only in fixed width, where ABC fills
// ten places; elsewhere it does not cut, so a single X still gives Caixa 1.5 in full. JSON and CSV
// take their names from DESCRICAO of the available fields, and JSON writes the weight as the bare
// number 12.5 whatever its format. JSON is also the one kind here without a closing line break.
const CasoArquivo casosArquivo[] = {
    {"separated by semicolons", "P", {}, {{"PESO_LIQUIDO", "000000,00"}, {"TEXTO_FIXO", "ABC;D"}, {"DESCRICAO_PRODUTO", "XXXXX"}},
     "EXPEDICAO_NF120.txt", "000012,50;ABC D;Caixa 1.5\r\n"},
    {"fixed width: a text padded to its format, an absent number with a format of nines", "F",
     "UPDATE VELDA_VEN.EXPEDICAO_LEITORA SET DESCRICAO_PRODUTO = 'ABC', PESO_BRUTO = NULL",
     {{"DESCRICAO_PRODUTO", "XXXXXXXXXX"}, {"PESO_BRUTO", "999"}, {"TEXTO_FIXO", "FIXO"}},
     "EXPEDICAO_NF120.txt", "ABC        FIXO\r\n"},
    {"separated by commas", "T", {}, {{"PESO_LIQUIDO", "000000,00"}, {"PESO_BRUTO", "000,00"}, {"DESCRICAO_PRODUTO", "X"}},
     "EXPEDICAO_NF120.txt", "000012,50,012.75,Caixa 1.5\r\n"},
    {"separated by bars, a time and a date reformatted", "I", {},
     {{"DESCRICAO_PRODUTO", "XXXXXXXXXXXX"}, {"TEXTO_FIXO", "A|B"}, {"DATA_HORA_LEITURA", "HH24:MI"},
      {"DATA_PRODUCAO", "dd/mm/yy"}},
     "EXPEDICAO_NF120.txt", "Caixa 1,5|A B|05:18|16/12/26\r\n"},
    {"JSON", "J", {},
     {{"PESO_LIQUIDO", "0,00"}, {"TEXTO_FIXO", "FIXO"}, {"DESCRICAO_PRODUTO", "X"}, {"DATA_PRODUCAO", "dd/mm/yy"}},
     "EXPEDICAO_NF120.json",
     "[{\"Peso Liquido\":12.5,\"Texto Fixo\":\"FIXO\",\"Descricao\":\"Caixa 1,5\",\"Data Producao\":\"16/12/26\"}]"},
    {"CSV", "E", {},
     {{"PESO_LIQUIDO", "00,00"}, {"TEXTO_FIXO", "FIXO"}, {"DESCRICAO_PRODUTO", "XXXXXXXXXXXX"}, {"DATA_PRODUCAO", "dd/mm/yy"}},
     "EXPEDICAO_NF120.csv", "Peso Liquido;Texto Fixo;Descricao;Data Producao\r\n12,50;FIXO;Caixa 1,5;16/12/26\r\n"},
};

// Runs one row of the table from stored layout to queued attachment. It writes the layout itself
// instead of calling Layout(), because it needs keys that run against the field order.
TEST_P(ArquivoExpedicaoTest, TheFileOfTheLayoutIsQueuedForEachAddress) {
    const CasoArquivo& caso = GetParam();
    if (!caso.preparo.isEmpty()) Sql(caso.preparo);
    // Id 1 is the layout the client row of SetUp() already names, so no update is needed. ATIVO
    // and EXPEDICAO are not given, and such a layout is still expected to be sent.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO) VALUES (1, '%1')")
            .arg(QLatin1String(caso.formato)));
    // Stored with keys in the reverse of their order: ORDEM decides.
    int i = 0;
    for (const CampoLayout& c : caso.campos) {
        // With three fields the keys are 100, 99 and 98 while ORDEM is 10, 20 and 30, so reading
        // by key would turn the columns round and fail the byte comparison.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, "
                           "CAMPO, FORMATO, ORDEM) VALUES (%1, 1, '%2', '%3', %4)")
                .arg(100 - i)
                .arg(QLatin1String(c.campo), QString::fromUtf8(c.formato))
                .arg((i + 1) * 10));
        ++i;
    }
    conexao->commit();
    tela->enviarArquivoExpedicao(notas);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 2);
    // One text checks two things: a single distinct name over all attachments, and that name being
    // the expected one, as in "1 EXPEDICAO_NF120.txt".
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT NOME_ARQUIVO) || ' ' || MAX(NOME_ARQUIVO) FROM VELDA.NOTIFICACAO_ANEXO").toString(),
              QStringLiteral("1 ") + QLatin1String(caso.arquivo));
    // When the smallest and the largest content both equal the expected bytes, the attachments of
    // both addresses do.
    EXPECT_EQ(Valor("SELECT MIN(ANEXO) FROM VELDA.NOTIFICACAO_ANEXO").toByteArray(), caso.esperado);
    EXPECT_EQ(Valor("SELECT MAX(ANEXO) FROM VELDA.NOTIFICACAO_ANEXO").toByteArray(), caso.esperado);
    // The whole log is compared, so an extra warning during a good send fails the case too.
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Configurando Layout Da Expedição para envio de email..."),
                                  QStringLiteral("Carregando parâmetros..."),
                                  QStringLiteral("Envio de email com o Layout da Expedição finalizado.")}));
}

// Googletest accepts only letters, digits and underscores in these names, and the nome texts
// contain spaces and punctuation, so the index is used.
INSTANTIATE_TEST_SUITE_P(Layouts, ArquivoExpedicaoTest, ::testing::ValuesIn(casosArquivo),
                         [](const ::testing::TestParamInfo<CasoArquivo>& i) { return "layout" + std::to_string(i.index); });

TEST_F(ExpedicaoTest, TwoAddressesGiveTwoNotificationsOfProcessSevenWithTheSameAttachment) {
    Layout(1, "P", {{"PESO_LIQUIDO", "000000,00"}, {"TEXTO_FIXO", "ABC;D"}, {"DESCRICAO_PRODUTO", "XXXXX"}});
    tela->enviarArquivoExpedicao(notas);
    // The CO address financeiro@ would sort between these two, so this line alone would not notice
    // it; the count of 2 further down does.
    EXPECT_EQ(Valor("SELECT MIN(DESTINATARIO) || ',' || MAX(DESTINATARIO) FROM VELDA.NOTIFICACAO")
                  .toString(),
              QStringLiteral("compras@mercado.com,recebimento@mercado.com"));
    // Each column is part of the condition, so one wrong value lowers the count. The subject holds
    // <numero_pedido> and the message <NUMERO_PEDIDO>, and both must become 5501: the case of a
    // placeholder does not matter.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7 AND TIPO = 'E' AND "
                    "TABELA = 'VELDA_NFE.NOTA_FISCAL' AND CHAVE = '7001' AND CODIGO_EMPRESA = 1 AND ENVIADO = 0 AND "
                    "REMETENTE = 'expedicao@frigo.com' AND USUARIO_CRIACAO = 'FATURISTA' AND "
                    "ASSUNTO = 'Expedição do pedido 5501' AND MENSAGEM = 'Segue o arquivo do pedido 5501.'")
                  .toInt(),
              2);
    // The join proves that each attachment hangs on a notification that exists, and the filter
    // that its content was stored.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO_ANEXO A JOIN VELDA.NOTIFICACAO N ON N.ID_NOTIFICACAO = "
                    "A.ID_NOTIFICACAO WHERE A.ANEXO IS NOT NULL")
                  .toInt(),
              2);
    // Queued for the other process: committed.
    conexao->rollback();
    EXPECT_EQ(Notificacoes(), 2);
}

// The first case has the send flag off and still expects the message about the inactive layout,
// which fixes the order of the checks. The last case has a good layout with the flag off and
// expects silence.
TEST_F(ExpedicaoTest, LayoutChecksComeBeforeTheSendFlag) {
    struct Caso {
        int ativo, expedicao, enviar;
        QStringList log;
    };
    const Caso casos[] = {
        {0, 1, 0,
         {QStringLiteral("Arquivo Expedição não enviado porque o Layout 3 parametrizado nas Preferências do Cliente 12 "
                         "não está Ativo.")}},
        {1, 0, 1,
         {QStringLiteral("Arquivo Expedição não enviado porque o Layout 3 parametrizado nas Preferências do Cliente 12 "
                         "não é do tipo Expedição.")}},
        {1, 1, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.log.join(QString()).toStdString());
        // Layout() inserts the same ids 3 and 301 in each round, so the previous rows have to go
        // first.
        Sql("DELETE VELDA_VEN.LAYOUT_EXP_REC_CAMPOS");
        Sql("DELETE VELDA_VEN.LAYOUT_ARQUIVO_EXP_REC");
        Layout(3, "P", {{"PESO_LIQUIDO", "000000,00"}}, c.ativo, c.expedicao);
        // Layout() has already committed, so this later update needs the commit that follows.
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = %1").arg(c.enviar));
        conexao->commit();
        tela->RichProgresso->Clear();
        tela->enviarArquivoExpedicao(notas);
        EXPECT_EQ(Log(), c.log);
        // The silent case has no line to take a colour from. In the others the list must hold
        // exactly one red line.
        if (!c.log.isEmpty()) {
            EXPECT_EQ(Cores(), QList<ui::TColor>{ui::clRed});
        }
        EXPECT_EQ(Notificacoes(), 0);
    }
}

// Breaks the installation in one way per round, expects the matching message after the two opening
// lines, and then repairs it so that the rounds don't depend on each other.
TEST_F(ExpedicaoTest, ProblemsAreLoggedInRedAndQueueNothing) {
    struct Caso {
        const char* nome;
        QStringList preparo;
        QString mensagem;
    };
    const QString carregando = QStringLiteral("Carregando parâmetros...");
    // In the texts, "campo 2" is the position of the field and not its ORDEM of 20. A known field
    // is named by its description (Peso Liquido), an unknown one by the stored name. The last
    // message ends in a space because further text may follow it.
    const std::vector<Caso> casos = {
        {"no e-mail text",
         {"UPDATE VELDA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL"},
         QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! "
                        "Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!")},
        {"no expedition data",
         {"DELETE VELDA_VEN.EXPEDICAO_LEITORA"},
         QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para "
                        "envio do Arquivo por E-mail!")},
        {"no address",
         {"DELETE VELDA_VEN.ENTIDADE_EMAIL"},
         QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                        "documento 120!")},
        {"a field outside the available ones",
         {"UPDATE VELDA_VEN.LAYOUT_EXP_REC_CAMPOS SET CAMPO = 'ID_NOTA_FISCAL FROM DUAL UNION SELECT USER' "
          "WHERE ORDEM = 20"},
         QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado "
                        "possui o campo 2 - ID_NOTA_FISCAL FROM DUAL UNION SELECT USER com problema de formato. Por favor, "
                        "verifique o Cadastro de Layout de Arquivo Expedição/Recepção! Campo desconhecido: ID_NOTA_FISCAL "
                        "FROM DUAL UNION SELECT USER")},
        {"a format the database refuses",
         {"UPDATE VELDA_VEN.LAYOUT_EXP_REC_CAMPOS SET FORMATO = 'ABC' WHERE ORDEM = 10"},
         QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado "
                        "possui o campo 1 - Peso Liquido com problema de formato. Por favor, verifique o Cadastro de Layout "
                        "de Arquivo Expedição/Recepção! ")},
    };
    Layout(1, "P", {{"PESO_LIQUIDO", "000000,00"}, {"DESCRICAO_PRODUTO", "X"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& sql : c.preparo) Sql(sql);
        conexao->commit();
        tela->RichProgresso->Clear();
        tela->enviarArquivoExpedicao(notas);
        const QStringList log = Log();
        // An assertion that ends the test, since the lines below read log[1] and the last colour
        // by position.
        ASSERT_GE(log.size(), 3);
        EXPECT_EQ(log[1], carregando);
        // Only the beginning is compared, which leaves room for details after the fixed text, and
        // it must hold for each line after the opening two.
        for (int i = 2; i < log.size(); ++i) EXPECT_TRUE(log[i].startsWith(c.mensagem)) << log[i].toStdString();
        EXPECT_EQ(Cores().last(), ui::clRed);
        EXPECT_EQ(Notificacoes(), 0);
        // Back to a working installation for the next case.
        conexao->rollback();
        // The layout is dropped and stored anew instead of repaired, because two of the cases
        // changed its fields and Layout() reuses ids 1, 101 and 102.
        Sql("DELETE VELDA_VEN.LAYOUT_EXP_REC_CAMPOS");
        Sql("DELETE VELDA_VEN.LAYOUT_ARQUIVO_EXP_REC");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 30");
        // Adds an address only when the table is empty, that is after the case that deleted them;
        // in the other rounds it inserts nothing. The readings below are restored in the same way,
        // with just the two columns this layout uses.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) SELECT 9, 12, "
            "'compras@mercado.com', 'FA' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELDA_VEN.ENTIDADE_EMAIL)");
        Sql("INSERT INTO VELDA_VEN.EXPEDICAO_LEITORA (ID_EXPEDICAO_LEITORA, ID_NOTA_FISCAL, PESO_LIQUIDO, DESCRICAO_PRODUTO) "
            "SELECT 1, 7001, 12.5, 'Caixa' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELDA_VEN.EXPEDICAO_LEITORA)");
        conexao->commit();
        Layout(1, "P", {{"PESO_LIQUIDO", "000000,00"}, {"DESCRICAO_PRODUTO", "X"}});
    }
}

// Z is none of the six kinds. The log stops after the two opening lines, with neither an error nor
// the closing line of a finished send.
TEST_F(ExpedicaoTest, AnUnknownFileKindWritesAndSendsNothing) {
    Layout(1, "Z", {{"PESO_LIQUIDO", "000000,00"}});
    tela->enviarArquivoExpedicao(notas);
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Configurando Layout Da Expedição para envio de email..."),
                                  QStringLiteral("Carregando parâmetros...")}));
    EXPECT_EQ(Notificacoes(), 0);
}
