// The notification composer: recipients and senders from the database, tags replaced per recipient,
// attachments for all or for one entity, each notification written with its attachments or not at
// all, the address checks and the addresses learned.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/C_Print_Form5.h"
#include "core/U_Notify.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"

namespace {

// Entities 10 and 20 are the recipients and entity 99 belongs to the session's user, who is a
// sender. The database holds their addresses while entidades carries the tags of each one. The
// form is created in SetUp but stays unprepared until a test calls Prepara.
class NotifyTest : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        Sql("INSERT INTO VELDA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
            "VALUES (1, 'Cobrança', 'cobranca@frigorifico.com.br')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 110, "
            "'Açougue Dez')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (20, 120, "
            "'Mercado Vinte')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (99, 999, "
            "'Frigorífico')");
        // Entity 10 has two FI addresses and one CP. This shows both that the addresses of the
        // process are filtered by type and that several are joined in one list. The CP one is left
        // over for the lookup test.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(101, 10, 'fin@acougue10.com.br', 'FI'), (102, 10, 'compras@acougue10.com.br', 'CP'), "
            "(103, 10, 'fin2@acougue10.com.br', 'FI'), (201, 20, 'fin@mercado20.com.br', 'FI'), "
            "(901, 99, 'eu@frigorifico.com.br', 'PE')");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
            "VALUES (1, 'Usuário', '" +
            UsuarioAtual() + "', 99)");
        // Committed so that the rollback in the sending test cannot take the setup rows with it.
        conexao->commit();

        // Each entity has its own value for the note number, so a text mixed up between recipients
        // would show. <LISTA_ANEXO> is added empty: the composer fills it when sending, with the
        // names of the attachments that go to that recipient.
        for (int id : {10, 20}) {
            auto e = std::make_unique<TEntidade>();
            e->idEntidade = id;
            e->adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), QStringLiteral("NF-%1").arg(id));
            e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
            entidades.AddObject(QString::number(id), std::move(e));
        }
        f.reset(CriaForm<TF_Notify>());
    }
    void TearDown() override {
        // The form is destroyed before the base class takes the session down, so it does not
        // outlive what it was working on.
        f.reset();
        SessaoTeste::TearDown();
    }
    // Writes a file in the temporary folder and returns its path. The QFile is closed when it goes
    // out of scope, so the content is on disk by the time the caller uses the path. The same name
    // again replaces the content.
    QString Arquivo(const QString& nome, const QByteArray& conteudo) {
        QFile a(pasta.filePath(nome));
        EXPECT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(conteudo);
        return a.fileName();
    }
    // The file must exist already, because its size is read here. The attachment carries the path
    // and not the content, which is why a file removed later fails at sending.
    TAnexo Anexo(const QString& caminho) {
        TAnexo a;
        a.nomeArquivo = QFileInfo(caminho).fileName();
        a.caminhoArquivo = caminho;
        a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(caminho);
        return a;
    }
    // Prepared for process 1 with both entities, a subject and a message with tags.
    void Prepara() {
        // The subject writes the tag in small letters and the message in capitals, while the tags
        // were registered in capitals: the replacement must not depend on case. ShowForm returns
        // at once, so the tests go on working with the open form.
        f->gerenciarNotificacoes(QStringLiteral("VELDA_FIN.TITULO"), entidades, true, 1, 1);
        f->edtAssunto->SetText(QStringLiteral("Título <titulo_numero_nota>"));
        f->meMensagens->SetText(QStringLiteral("Segue a nota <TITULO_NUMERO_NOTA>. Anexos: <lista_anexo>"));
        f->ShowForm();
    }
    // A null or non-numeric result counts as 0, since that is what QVariant's toInt gives.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    QTemporaryDir pasta;
    // Declared before f, so the list is destroyed after the form that was prepared with it.
    TListaEntidades entidades;
    std::unique_ptr<TF_Notify> f;
};

}  // namespace

TEST_F(NotifyTest, PreparesSendersAndRecipientsOfTheProcess) {
    Prepara();
    // The default sender of the process comes first and is the one selected, followed by the
    // address of the user's own entity.
    EXPECT_EQ(f->cmbRemetente->Items(), (QStringList{QStringLiteral("cobranca@frigorifico.com.br"),
                                                     QStringLiteral("eu@frigorifico.com.br")}));
    EXPECT_EQ(f->cmbRemetente->Text(), QStringLiteral("cobranca@frigorifico.com.br"));
    data::MemoryDataset& d = *f->qryDestinatario;
    // The recipients are the entities passed in, each starting ticked. Entity 99 has an address
    // too but was not in the list.
    ASSERT_EQ(d.RecordCount(), 2);
    d.First();
    EXPECT_EQ(d.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger(), 1);
    EXPECT_EQ(d.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 110);
    EXPECT_EQ(d.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), QStringLiteral("Açougue Dez"));
    // Process 1 takes the financial addresses only.
    EXPECT_EQ(d.FieldByName(QStringLiteral("EMAIL"))->AsString(),
              QStringLiteral("fin@acougue10.com.br;fin2@acougue10.com.br"));
    EXPECT_TRUE(f->pnlAnexo->Visible());
    // With the attachment panel the message is 248 high. Without it, further down, it is 378, so
    // the panel's room is 130.
    EXPECT_EQ(f->meMensagens->Height(), 248);

    // Ticking: all off, invert (all on), all on.
    ui::testing::UserClick(*f->btnDesmarcarTodos);
    ui::testing::UserClick(*f->btnInverterSelecao);
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(0);
    d.Post();
    ui::testing::UserClick(*f->btnInverterSelecao);
    QList<int> marcas;
    for (d.First(); !d.Eof(); d.Next()) marcas << d.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger();
    EXPECT_EQ(marcas, (QList<int>{1, 0}));
    ui::testing::UserClick(*f->btnSelecionarTodos);
    marcas.clear();
    for (d.First(); !d.Eof(); d.Next()) marcas << d.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger();
    EXPECT_EQ(marcas, (QList<int>{1, 1}));

    // Without the attachment panel the message takes its room.
    TF_Notify outro;
    // The last argument is now 7, a process with no row here. The recipients are still listed, but
    // without an address.
    outro.gerenciarNotificacoes(QStringLiteral("T"), entidades, false, 1, 7);
    EXPECT_FALSE(outro.pnlAnexo->Visible());
    EXPECT_EQ(outro.meMensagens->Height(), 378);
    outro.qryDestinatario->First();
    EXPECT_EQ(outro.qryDestinatario->FieldByName(QStringLiteral("EMAIL"))->AsString(), QString());
    EXPECT_TRUE(f->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_Notify.png")));
}

TEST_F(NotifyTest, SendsOneNotificationPerTickedRecipientWithItsAttachments) {
    Prepara();
    const QString todos = Arquivo(QStringLiteral("boleto.pdf"), "%PDF boleto");
    const QString so20 = Arquivo(QStringLiteral("extrato.txt"), "extrato do mercado");
    // Entity 0 means the attachment goes to every recipient, 20 means it goes to that entity
    // alone.
    EXPECT_TRUE(f->adicionarAnexo(Anexo(todos), 0));
    EXPECT_TRUE(f->adicionarAnexo(Anexo(so20), 20));
    // The same file again is refused.
    EXPECT_FALSE(f->adicionarAnexo(Anexo(todos), 0));
    EXPECT_EQ(dialogs.Texts().last(),
              QStringLiteral("ATENÇÃO: O Arquivo \" boleto.pdf\" já foi anexado. Por favor verifique."));
    // The refusal message is dropped so that the comparison after sending sees only the question
    // and the success.
    dialogs.ClearCalls();

    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*f->btnEnviar);
    EXPECT_EQ(dialogs.Texts(), (QStringList{QStringLiteral("Deseja Enviar as Notificações?"),
                                            QStringLiteral("Notificações Geradas com Sucesso!")}));
    EXPECT_FALSE(f->Showing());

    // Sending writes the notifications as rows still marked ENVIADO = 0, one for each ticked
    // recipient. CHAVE holds the entity's id, which the queries below use to tell them apart.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE ENVIADO = 0 AND TIPO = 'E' AND TABELA = "
                    "'VELDA_FIN.TITULO' "
                    "AND REMETENTE = 'cobranca@frigorifico.com.br' AND ID_PROCESSO_NOTIFICACAO = 1 AND "
                    "CODIGO_EMPRESA = 1"),
              2);
    // The attachment list is built for each recipient: entity 10 has only the common file, entity
    // 20 has the common one and its own, separated by a semicolon and a space.
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO WHERE CHAVE = '10'").toString(),
              QStringLiteral("Segue a nota NF-10. Anexos: boleto.pdf"));
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO WHERE CHAVE = '20'").toString(),
              QStringLiteral("Segue a nota NF-20. Anexos: boleto.pdf; extrato.txt"));
    EXPECT_EQ(Valor("SELECT ASSUNTO FROM VELDA.NOTIFICACAO WHERE CHAVE = '20'").toString(),
              QStringLiteral("Título NF-20"));
    EXPECT_EQ(Valor("SELECT DESTINATARIO FROM VELDA.NOTIFICACAO WHERE CHAVE = '20'").toString(),
              QStringLiteral("fin@mercado20.com.br"));
    EXPECT_EQ(Valor("SELECT USUARIO_CRIACAO FROM VELDA.NOTIFICACAO WHERE CHAVE = '10'").toString(),
              UsuarioAtual().trimmed());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO_ANEXO A, VELDA.NOTIFICACAO N "
                    "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.CHAVE = '10'"),
              1);
    // The content of the file is stored in the row and not its path, so the notification does not
    // depend on the file afterwards.
    EXPECT_EQ(
        Valor("SELECT A.ANEXO FROM VELDA.NOTIFICACAO_ANEXO A, VELDA.NOTIFICACAO N WHERE A.ID_NOTIFICACAO = "
              "N.ID_NOTIFICACAO AND N.CHAVE = '20' AND A.NOME_ARQUIVO = 'extrato.txt'")
            .toByteArray(),
        QByteArray("extrato do mercado"));
    conexao->rollback();  // nothing pending: every notification was committed
    // One attachment for entity 10 and two for entity 20. The common file is stored once per
    // notification and not shared.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO_ANEXO"), 3);
}

TEST_F(NotifyTest, AFailedAttachmentKeepsItsNotificationOutAndTheMessageNamesIt) {
    Prepara();
    const QString todos = Arquivo(QStringLiteral("boleto.pdf"), "%PDF");
    const QString so20 = Arquivo(QStringLiteral("extrato.txt"), "x");
    f->adicionarAnexo(Anexo(todos), 0);
    f->adicionarAnexo(Anexo(so20), 20);
    // Both attachments were accepted while the file existed. Removing it now makes the failure
    // happen in the middle of sending, when the content is read.
    QFile::remove(so20);  // gone before sending

    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*f->btnEnviar);
    const QStringList textos = dialogs.Texts();
    // The question, the error of the attachment and the closing message that lists who was left
    // out. The success text must not appear, although one of the two notifications was written.
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")))
        << textos[1].toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Notificações Geradas com Sucesso!")));
    EXPECT_TRUE(textos[2].contains(QStringLiteral("20 - Mercado Vinte"))) << textos[2].toStdString();
    EXPECT_FALSE(textos[2].contains(QStringLiteral("10 - ")));
    // The other recipient's notification is written; the failed one left nothing behind.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE CHAVE = '10'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE CHAVE = '20'"), 0);
    // The one row left is boleto.pdf of entity 10. Entity 20 was to receive boleto.pdf as well,
    // and that copy is gone together with its notification: each recipient stands or falls as a
    // whole.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO_ANEXO"), 1);
}

TEST_F(NotifyTest, NothingIsWrittenWhenNoRecipientIsTickedOrTheCheckFails) {
    Prepara();
    ui::testing::UserClick(*f->btnDesmarcarTodos);
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*f->btnEnviar);
    EXPECT_EQ(dialogs.Texts().last(),
              QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    // With nobody ticked the composer stays open, so the user can tick someone and try again.
    EXPECT_TRUE(f->Showing());

    // An address list ending in ";" fails the check; the composer closes without writing.
    ui::testing::UserClick(*f->btnSelecionarTodos);
    // The address is changed in the dataset behind the grid. The ending semicolon leaves an empty
    // address after it, which the check does not accept.
    data::MemoryDataset& d = *f->qryDestinatario;
    d.Last();
    d.Edit();
    d.FieldByName(QStringLiteral("EMAIL"))->SetAsString(QStringLiteral("fin@mercado20.com.br;"));
    d.Post();
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*f->btnEnviar);
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Email Inválido para a Entidade: 20 - Mercado Vinte!"));
    EXPECT_FALSE(f->Showing());
    // Entity 10 was in order and is not written either: the whole list is checked before the first
    // notification goes to the database.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.NOTIFICACAO"), 0);
}

TEST_F(NotifyTest, CheckStopsAtTheFirstIncompleteNotification) {
    struct Caso {
        const char* campo;
        const char* mensagem;
    };
    // In each case one field is left empty and the others are valid, so the message can only be
    // about that field. The 7 and the name in the texts come from chave and nome.
    const Caso casos[] = {
        {"mensagem", "É Necessário Informar uma Mensagem para a Entidade: 7 - Cliente!"},
        {"remetente", "É Necessário Informar o Remetente para a Entidade: 7 - Cliente!"},
        {"assunto", "É Necessário Informar o Assunto para a Entidade: 7 - Cliente!"},
        {"destinatario", "É Necessário informar o Email para a Entidade: 7 - Cliente!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        TListaNotificacoes lista;
        auto n = std::make_unique<TNotificacoes>();
        n->chave = 7;
        n->nome = QStringLiteral("Cliente");
        n->mensagem = QStringLiteral("m");
        n->remetente = QStringLiteral("a@empresa.com.br");
        n->assunto = QStringLiteral("s");
        n->destinatario = QStringLiteral("b@cliente.com.br");
        // The conditional below yields the chosen field itself and not a copy, so the assignment
        // after the parentheses empties it inside the notification.
        const QString campo = QString::fromLatin1(caso.campo);
        (campo == "mensagem"    ? n->mensagem
         : campo == "remetente" ? n->remetente
         : campo == "assunto"   ? n->assunto
                                : n->destinatario) = QString();
        lista.push_back(std::move(n));
        // The messages of the previous case are dropped, so the comparison proves that this one
        // gives exactly one message.
        dialogs.ClearCalls();
        EXPECT_FALSE(TF_Notify::validarListaDeEmail(lista));
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(caso.mensagem)});
    }
}

TEST_F(NotifyTest, AddressCheck) {
    struct Caso {
        const char* email;
        bool valido;
    };
    const Caso casos[] = {
        {"fin@acougue.com.br", true},  {"a@b.com", false},  // seven characters
        {"ab@cd.com", true},           {"semarroba.com.br", false},
        {"dois@@cliente.com", false},  {"a@b@cliente.com", false},
        {"sem@pontocom", false},       {".fin@cliente.com", false},
        {"fin@cliente.com.", false},   {"fin@.cliente.com", false},
        {"fin.@cliente.com", false},   {"joão@cliente.com", false},
        {"fin @cliente.com", true},  // a space is not among the refused characters
        {"fin(1)@cliente.com", false}, {"", false},
    };
    // The addresses are read as UTF-8 because of the accented one. Any other reading would test
    // different characters.
    for (const Caso& caso : casos)
        EXPECT_EQ(TF_Notify::ValidaEmail(QString::fromUtf8(caso.email)), caso.valido) << caso.email;
}

TEST_F(NotifyTest, TypedAddressesAreLearnedOnceInSmallLetters) {
    Prepara();
    data::MemoryDataset& d = *f->qryDestinatario;
    // The first address is already known in small letters, and the second is new but surrounded by
    // a line break and spaces. The comparison must ignore case and the storing must strip and
    // lower the text.
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("EMAIL"))
        ->SetAsString(QStringLiteral("FIN@ACOUGUE10.COM.BR;\r\n Novo@Acougue10.com.br "));
    d.Post();
    // Entity 20 is unticked, so only the addresses of entity 10 take part in this sending.
    d.Last();
    d.Edit();
    d.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(0);
    d.Post();
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*f->btnEnviar);
    // Three addresses from SetUp and the new one make four. A fifth would mean that the known
    // address was learned again because of its capitals.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 10"), 4);
    // The learned address gets the type FI, the one process 1 looks for, so it will be offered the
    // next time.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 10 AND "
                    "EMAIL = 'novo@acougue10.com.br' AND TIPO_MAIL = 'FI'"),
              1);
}

TEST_F(NotifyTest, TagsAndFileSizes) {
    TEntidade e;
    e.adicionarTag(QStringLiteral("<EMPRESA_CNPJ>"), QStringLiteral("12.345.678/0001-90"));
    // This form of adicionarTag takes a tag already built and takes over its ownership.
    e.adicionarTag(
        std::make_unique<TTag>(QStringLiteral("<TITULO_DATA_VENCIMENTO>"), QStringLiteral("10/01/2025")));
    // A tag is replaced wherever it occurs and in either case: the company number appears twice,
    // once from small letters and once from capitals.
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(
                  e.ListaTags, QStringLiteral("CNPJ <empresa_cnpj>, vence <TITULO_DATA_VENCIMENTO>; "
                                              "<EMPRESA_CNPJ>")),
              QStringLiteral("CNPJ 12.345.678/0001-90, vence 10/01/2025; 12.345.678/0001-90"));

    struct Caso {
        qint64 bytes;
        const char* texto;
    };
    // The upper limits are inclusive: 1024 is still in bytes and 1048576 is still 1024 Kb, while
    // one byte more moves to the next unit. 1536 / 1024 gives 1,5 with a decimal comma, and
    // 1048577 rounds to 1 Mb. The LL keeps 5 * 1073741824 from overflowing an int.
    const Caso casos[] = {
        {1024, "1024 bytes"},
        {1536, "1,5 Kb"},
        {1048576, "1024 Kb"},
        {1048577, "1 Mb"},
        {1073741824, "1024 Mb"},
        {1073741825, "1 Gb"},
        {5 * 1073741824LL / 2, "2,5 Gb"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TF_Notify::FormataTamanho(caso.bytes), QString::fromLatin1(caso.texto));
    // A missing file gives -1, so it can be told from an empty one, whose size is 0.
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes(pasta.filePath(QStringLiteral("nao-existe"))), -1);
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes(Arquivo(QStringLiteral("a.bin"), QByteArray(2000, 'x'))), 2000);

    // Removing an attachment lets the same name in again.
    TAnexo a = Anexo(Arquivo(QStringLiteral("b.txt"), "b"));
    // Attachments can be added without Prepara. Removal goes by file name, and the count of 1 at
    // the end shows that the first entry really left the list.
    EXPECT_TRUE(f->adicionarAnexo(a, 0));
    f->removerAnexo(QStringLiteral("b.txt"));
    EXPECT_TRUE(f->adicionarAnexo(a, 0));
    EXPECT_EQ(f->listaAnexos.Count(), 1);
}

TEST_F(NotifyTest, LookupsAddAnAddressAndAReadyText) {
    // The second text belongs to process 2 and must not be offered. The lookup further down
    // expects exactly one record.
    Sql("INSERT INTO VELDA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
        "(5, 1, 'Cobrança em aberto', 'Prezado cliente, consta em aberto a nota <TITULO_NUMERO_NOTA>.'), "
        "(6, 2, 'Outro processo', 'x')");
    conexao->commit();
    Prepara();
    QStringList vistos;
    // The lookup lists the recipient's addresses of other types; the chosen one is appended.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            vistos << p.Query->Fields(0)->AsString() + QLatin1Char('/') + p.Query->Fields(1)->AsString();
        // The reading loop leaves the query at its end, so it goes back to the first record: B_OK
        // takes the current one.
        p.Query->First();
        ui::testing::UserClick(*p.B_OK);
        return ui::mrNone;
    });
    // The button works on the current recipient, so the dataset is placed on entity 10 before the
    // click.
    f->qryDestinatario->First();
    ui::testing::UserClick(*f->btnEmailDestinatario);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("compras@acougue10.com.br/Compras")});
    f->qryDestinatario->First();
    EXPECT_EQ(f->qryDestinatario->FieldByName(QStringLiteral("EMAIL"))->AsString(),
              QStringLiteral("fin@acougue10.com.br;fin2@acougue10.com.br;compras@acougue10.com.br"));

    // A ready text of the process: its subject replaces, its message is added as a line.
    f->meMensagens->SetText(QStringLiteral("Bom dia."));
    // A new script for the same class, because the lookup of ready texts uses the same form as the
    // lookup of addresses.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        EXPECT_EQ(p.Query->RecordCount(), 1);
        ui::testing::UserClick(*p.B_OK);
        return ui::mrNone;
    });
    ui::testing::UserClick(*f->btnLocalizarAssunto);
    // The tag arrives in the message as it was written. It is replaced per recipient when sending,
    // not when the text is chosen.
    EXPECT_EQ(f->edtAssunto->Text(), QStringLiteral("Cobrança em aberto"));
    EXPECT_EQ(
        f->meMensagens->LineList(),
        (QStringList{QStringLiteral("Bom dia."),
                     QStringLiteral("Prezado cliente, consta em aberto a nota <TITULO_NUMERO_NOTA>.")}));

    // Cancelled: nothing changes.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
        ui::testing::UserClick(*static_cast<TF_PesquisaGlobal2&>(f).B_Cancela);
        return ui::mrNone;
    });
    ui::testing::UserClick(*f->btnLocalizarAssunto);
    EXPECT_EQ(f->edtAssunto->Text(), QStringLiteral("Cobrança em aberto"));
}

TEST_F(NotifyTest, AttachmentsChosenOnTheScreen) {
    Prepara();
    const QString arquivo = Arquivo(QStringLiteral("romaneio.pdf"), QByteArray(1536, 'r'));
    // The answer of the file dialog is set before the click, because the dialog opens and closes
    // inside it.
    dialogs.AnswerFile(arquivo);
    ui::testing::UserClick(*f->btnAnexarArquivo);
    ASSERT_EQ(f->mdAnexos->RecordCount(), 1);
    EXPECT_EQ(f->mdAnexos->FieldByName(QStringLiteral("ARQUIVO"))->AsString(),
              QStringLiteral("romaneio.pdf"));
    EXPECT_EQ(f->mdAnexos->FieldByName(QStringLiteral("TAMANHO"))->AsString(), QStringLiteral("1,5 Kb"));
    // A file chosen on the screen is attached with entity 0, that is, for all recipients. The 1536
    // bytes written above appear in the grid as 1,5 Kb.
    EXPECT_EQ(f->listaAnexos.Objects(0)->idEntidade.toInt(), 0);

    // The same file again: refused, listed once.
    dialogs.AnswerFile(arquivo);
    ui::testing::UserClick(*f->btnAnexarArquivo);
    EXPECT_EQ(f->mdAnexos->RecordCount(), 1);
    EXPECT_EQ(dialogs.Texts().last(),
              QStringLiteral("ATENÇÃO: O Arquivo \" romaneio.pdf\" já foi anexado. Por favor verifique."));

    // A double-click opens it with the desktop's program.
    QStringList abertos;
    // The function that opens files is replaced by one that notes the path, so no program is
    // started. The previous one is kept and put back after the double-click, because the
    // replacement refers to abertos, which ends with this test.
    TAbridorArquivo anterior = DefineAbridorArquivo([&](const QString& c) {
        abertos << c;
        return true;
    });
    ui::testing::UserDblClick(*f->grdAnexos);
    DefineAbridorArquivo(anterior);
    EXPECT_EQ(abertos, QStringList{QFileInfo(arquivo).absoluteFilePath()});

    // The removal must reach both the grid's dataset and listaAnexos, or a file no longer shown
    // could still be sent.
    ui::testing::UserClick(*f->btnRemoverAnexo);
    EXPECT_EQ(f->mdAnexos->RecordCount(), 0);
    EXPECT_EQ(f->listaAnexos.Count(), 0);
}
