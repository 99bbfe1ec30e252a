// The recipient manifest of the register's XML inbox: the refusals before the chooser, the events the
// chooser offers for each kind of document, what is sent to the NF-e and CT-e components, the history
// rows an accepted event writes, and the history dialog of both "MDe" cells.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "incoming/register/U_HistoricoManifesto.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Notas_Destinadas_Mde.h"
#include "platform/data/Field.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

namespace {

// A moment "yyyy-MM-ddTHH:mm:ss" as the clock `segundosUtc` east of UTC shows it, within two minutes of now.
bool AgoraNoRelogio(const QString& texto, int segundosUtc) {
    // The UTC instant is shifted to the wanted offset, then rebuilt from its date and time alone,
    // so both sides of secsTo are plain wall-clock readings. With segundosUtc = -14400, 13:15:30
    // UTC becomes 09:15:30 and a text of 09:14:00 passes, being 90 seconds away. The zone of the
    // test machine cancels out. A text in another format makes lido invalid and the answer false.
    const QDateTime agora = rtl::AgoraUtc().toOffsetFromUtc(segundosUtc);
    const QDateTime lido = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return lido.isValid() && std::abs(QDateTime(agora.date(), agora.time()).secsTo(lido)) <= 120;
}

// Builds a key that differs only in the document model and in the id, which fills the last 19
// digits with zeros on the left: id 3 ends in 0000000000000000003. Two different ids can therefore
// never share a key, and the tests can look up rows and replies by key alone.
QString Chave(int id, const char* modelo = "55") {
    return QStringLiteral("35240311222333000181%1001").arg(QLatin1String(modelo)) +
           QString::number(id).rightJustified(19, u'0');
}

// The authority's answers as the components hand them back.
QString RetornoNFe(const char* cStat, const char* motivo) {
    // The batch status is fixed at 128 and only the status and reason of the inner event vary, so
    // a test that passes 596 still describes a batch that was processed. Both values go through
    // one arg call, so a percent sign in the reason is not taken for a placeholder.
    return QStringLiteral("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
                          "<tpAmb>1</tpAmb><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento "
                          "versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><cStat>%1</cStat><xMotivo>%2</xMotivo>"
                          "</infEvento></retEvento></retEnvEvento>")
        .arg(QLatin1String(cStat), QString::fromUtf8(motivo));
}
// The CT-e answer has no batch around it: infEvento sits directly under the root, and its cStat is
// the only one in the text.
QString RetornoCTe(const char* cStat, const char* motivo) {
    return QStringLiteral("<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><infEvento>"
                          "<tpAmb>1</tpAmb><cStat>%1</cStat><xMotivo>%2</xMotivo></infEvento></retEventoCTe>")
        .arg(QLatin1String(cStat), QString::fromUtf8(motivo));
}

// Fixture with one company and six inbox documents, opened on the XML tab. A test writes the
// replies with Respostas, ticks rows with Marca, registers a handler for the chooser and then
// clicks b_mde, because the dialog runs inside that click. Results are read from the panel, from
// the lists of calls the components keep, and from the history table.
class ManifestoDestinatario : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // This frozen database time is what DATA_EVENTO must show in new history rows. The moment
        // sent to the components follows the running clock instead, which is why the tests compare
        // that one through AgoraNoRelogio.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 15, 30)));
        // The company is in state MS, whose FUSO_HORARIO is -04:00. The chooser's edFuso and the
        // event moments are expected to show that offset, so changing it here breaks those checks.
        // The CNPJ is stored with its punctuation, and the NF-e component is expected to receive
        // it that way.
        for (const char* s : {
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', "
                 "'-04:00')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', "
                 "'11.222.333/0001-81', 'MS')",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                 "TIPO_EMISSOR, FLUXO_ENTRADA) VALUES (1, 1, 1, 0, 'EN')",
                 "INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO, "
                 "XML_SENHA, EDOC_DELIMITADOR) VALUES (1, 'EDOC.LOCAL', 8080, 'GRUPO1', 'admin', 'segredo', '|')",
             })
            Sql(QString::fromUtf8(s));
        // id, kind, last event (or none).
        const struct {
            // Ids 1 to 3 are NF-e and 4 to 6 are CT-e. Only 2 and 5 have an earlier event, so the
            // history table starts with two rows, the number the tests compare Eventos() with. Id
            // 5 carries "X", the disagreement, which is what sets it apart from 4 and 6.
            int id;
            const char *especie, *evento;
        } linhas[] = {{1, "NFE", nullptr}, {2, "NFE", "2"},       {3, "NFE", nullptr},
                      {4, "CTE", nullptr}, {5, "CTE", "X"},       {6, "CTE", nullptr}};
        int idEvento = 0;
        for (const auto& l : linhas) {
            // The placeholder %1 appears twice, so the id also becomes the document number. The
            // first arg replaces both places, and the second call fills the key and the kind.
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, "
                               "CHAVE, DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, "
                               "NOME_EMITENTE, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA) VALUES (%1, 1, '%2', DATE "
                               "'2024-03-11', '%3', '1', %1, 'AUTORIZADA', 100, '99000111000100', 'EMITENTE', 'N', "
                               "'N')")
                    .arg(l.id)
                    .arg(ChaveDe(l.id), QLatin1String(l.especie)));
            if (l.evento)
                Sql(QStringLiteral("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, "
                                   "DATA_EVENTO, EVENTO, USUARIO, WEBSERVICE_RETORNO) VALUES (%1, '%2', DATE "
                                   "'2024-03-01', '%3', 'DEMO', '<retorno anterior/>')")
                        .arg(++idEvento)
                        .arg(ChaveDe(l.id), QLatin1String(l.evento)));
        }
        // New history rows start at 100, above the ids the tests insert by hand (1, 2, 50 and 60).
        // Queries that take MAX(ID_HISTORICO_MANIFESTO) as the newest row depend on this gap.
        Sql(QStringLiteral("DROP SEQUENCE VELDA_NFE.SQ_HISTORICO_MANIFESTO"));
        Sql(QStringLiteral("CREATE SEQUENCE VELDA_NFE.SQ_HISTORICO_MANIFESTO START WITH 100"));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The components look for their reply files in the folder named by this variable, so it
        // has to be the same temporary folder that Arquivo writes to.
        qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());
        // These lists belong to the component classes and not to the form, so calls from an
        // earlier test would still be in them and upset the size checks.
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        edocs::TspdCTe::DesacordosEnviados().clear();
        // The form is created only after the rows are committed and the current company is set,
        // since it opens on that data. The global pointer mirrors the owned form and is cleared
        // again in TearDown, so that it never outlives it.
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
        UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
    }
    // The form goes first, while the session and its connection still exist; the base TearDown
    // comes last for that reason.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        qunsetenv("CORVANA_HOST_DIR");
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        edocs::TspdCTe::DesacordosEnviados().clear();
        SessaoTeste::TearDown();
    }
    // Only ids 4 to 99 get model 57. Ids from 100 up are model 55 again, so the extra rows of the
    // fifty-one key test are NF-e by key as well as by kind.
    static QString ChaveDe(int id) { return Chave(id, id >= 4 && id < 100 ? "57" : "55"); }
    // Opening for writing truncates the file, so a second call with the same name replaces the
    // earlier reply. A failed ASSERT_TRUE leaves only this helper; the calling test goes on with
    // the failure recorded.
    void Arquivo(const QString& nome, const QString& conteudo) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo.toUtf8());
    }
    // The components' answers: per key, a reply file.
    void Respostas(const QList<std::pair<int, QString>>& nfe, const QList<std::pair<int, QString>>& cte = {}) {
        // Each entry maps a full key to a reply file in the same folder, for example the key of id
        // 3 to nfe3.xml. A key left out has no reply, which is how a silent authority is
        // simulated. Both ini files are rewritten on each call, so an empty list also removes the
        // mappings of an earlier call.
        QString ini = QStringLiteral("[MANIFESTACAO]\r\n");
        for (const auto& [id, xml] : nfe) {
            Arquivo(QStringLiteral("nfe%1.xml").arg(id), xml);
            ini += QStringLiteral("%1=nfe%2.xml\r\n").arg(ChaveDe(id)).arg(id);
        }
        Arquivo(QStringLiteral("nfeConfig.ini"), ini);
        ini = QStringLiteral("[DESACORDO]\r\n");
        for (const auto& [id, xml] : cte) {
            Arquivo(QStringLiteral("cte%1.xml").arg(id), xml);
            ini += QStringLiteral("%1=cte%2.xml\r\n").arg(ChaveDe(id)).arg(id);
        }
        Arquivo(QStringLiteral("cteConfig.ini"), ini);
    }
    data::Query& Q() { return registro->Q_ImportaXML; }
    // Finds the zero-based grid row by walking the query from its first record, which relies on
    // the grid showing the records in query order. It moves the query's cursor: on a hit it stays
    // on that record, and on a miss it ends at Eof and -1 is returned.
    int Linha(int id) {
        int linha = 0;
        for (Q().First(); !Q().Eof(); Q().Next(), ++linha)
            if (Q().FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->AsInteger() == id) return linha;
        return -1;
    }
    // Clicks the check column, which toggles the tick: on a row that is already ticked the call
    // unticks it. Tests that repeat a round therefore press b_DesmarcarTodos first.
    void Marca(int id) { ASSERT_TRUE(UserClickCell(*registro->view_ImportacaoXML->Core(), Linha(id), 0)) << id; }
    QStringList Painel() { return registro->redtResultado->LineList(); }
    ui::TColor Cor(int linha) { return registro->redtResultado->LineAttributes(linha).Color; }
    QString Historico(const QString& sql) { return Valor(sql).toString(); }
    int Eventos() { return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.HISTORICO_MANIFESTO")).toInt(); }
    // Does nothing unless CORVANA_TEST_OUTPUT names a folder. The layout check is behind the same
    // condition, so an ordinary run does not cover it.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }

    QTemporaryDir pasta;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(ManifestoDestinatario, TheInboxGridHasItsBandsHiddenColumnsAndButtons) {
    auto* v = registro->view_ImportacaoXML;
    ASSERT_EQ(v->BandCount(), 3);
    EXPECT_EQ(v->BandCaption(1), QStringLiteral("Emitente"));
    QStringList visiveis;
    // Captions are collected in column index order, so the expected list fixes the order as well
    // as the visibility. "MDe" stands at index 10, the column number used later to click its
    // button.
    for (int i = 0; i < v->ColumnCount(); ++i)
        if (v->Columns(i)->Visible) visiveis << v->Columns(i)->Caption;
    EXPECT_EQ(visiveis, (QStringList{"", "Chave", "Emissão", "Esp.", "Série", "Documento", "Situação", "Valor Total",
                                     "CNPJ / CPF", "Nome Emitente", "MDe", "XML", "Multi Cte"}));
    // These columns are hidden but must exist in the grid, so removing one as unused fails here.
    for (const char* campo : {"MDE", "CADASTRADO", "EVENTO", "ARQUIVO_XML_INVALIDO", "CIENCIAOPERACAO_CONFIRMADA",
                              "ID_MDECONSULTARETORNO"}) {
        auto* col = v->GetColumnByFieldName(QLatin1String(campo));
        ASSERT_NE(col, nullptr) << campo;
        EXPECT_FALSE(col->Visible) << campo;
    }
    EXPECT_EQ(v->GetColumnByFieldName(QStringLiteral("CNPJ"))->Position.BandIndex, 1);
    EXPECT_EQ(v->GetColumnByFieldName(QStringLiteral("NOMEEMITENTE"))->Position.BandIndex, 1);
    struct Botao {
        ui::SpeedButton* botao;
        const char* dica;
        bool habilitado;
    };
    for (const Botao& b : {Botao{registro->b_mde, "Manifestação", true},
                           Botao{registro->b_download, "Forçar download do XML no servidor", false},
                           Botao{registro->btnExportarXML, "Exportar XML em pasta local", true}}) {
        EXPECT_EQ(b.botao->Hint(), QString::fromUtf8(b.dica));
        EXPECT_EQ(b.botao->Enabled(), b.habilitado) << b.dica;
        EXPECT_TRUE(b.botao->Visible());
    }
    // The export opens its dialog.
    bool aberto = false;
    // The handler has to be registered before the click, because the dialog opens and closes
    // within UserClick. The flag proves that the handler ran; without it a click that opened
    // nothing would go unnoticed.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_ExportarXml"), [&](ui::Form& f) {
        aberto = f.Caption() == QStringLiteral("Exportar XML");
        return ui::mrCancel;
    });
    UserClick(*registro->btnExportarXML);
    EXPECT_TRUE(aberto);
    // UserClick returns false for a button that cannot be pressed, which matches the disabled
    // state checked above.
    EXPECT_FALSE(UserClick(*registro->b_download));
    Renderiza(*registro, QStringLiteral("incoming_manifesto_caixa_entrada.png"));
}

TEST_F(ManifestoDestinatario, RefusalsBeforeTheChooserOpens) {
    Respostas({});
    // Nothing is ticked yet. The comparison is with the whole panel, so each refusal in this test
    // must replace the text of the one before it and not add to it.
    UserClick(*registro->b_mde);
    EXPECT_EQ(Painel(), QStringList{QStringLiteral("Nenhuma nota foi selecionada para Manifestar!")});
    EXPECT_EQ(Cor(0), ui::clRed);

    // "Selecionar Todos" ticks NF-e and CT-e rows together: refused (the batch would go as one kind).
    UserClick(*registro->b_SelecionarTodos);
    UserClick(*registro->b_mde);
    EXPECT_EQ(Painel(), QStringList{QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!")});
    EXPECT_EQ(Cor(0), ui::clRed);

    // CT-e rows: one that disagrees beside a fresh one, in either grid order.
    for (const auto& marcadas : {QList<int>{4, 5}, QList<int>{5, 6}}) {
        UserClick(*registro->b_DesmarcarTodos);
        for (int id : marcadas) Marca(id);
        UserClick(*registro->b_mde);
        EXPECT_EQ(Painel(), QStringList{QStringLiteral(
                                "As chaves selecionadas estão com situação MDe Diferentes. Por favor verifique!")})
            << marcadas.first();
    }
    // A refusal must leave no trace outside the panel: no call to either component, and still the
    // two history rows from the fixture.
    EXPECT_TRUE(edocs::TspdNFe::ManifestacoesEnviadas().isEmpty());
    EXPECT_TRUE(edocs::TspdCTe::DesacordosEnviados().isEmpty());
    EXPECT_EQ(Eventos(), 2);
}

TEST_F(ManifestoDestinatario, FiftyOneKeysAreTooMany) {
    // Ids 100 to 150 are 51 rows, one more than the limit. With the six rows of the fixture the
    // inbox then holds 57.
    for (int id = 100; id < 151; ++id)
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, "
                           "DHEMI, TIPO_CONSULTA, SITUACAO_NFE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD) VALUES (%1, "
                           "1, '%2', DATE '2024-03-11', 'NFE', 'AUTORIZADA', 'N', 'N')")
                .arg(id)
                .arg(ChaveDe(id)));
    conexao->commit();
    // The form already loaded its rows in SetUp, so the search has to run again before the new
    // ones can be ticked.
    UserClick(*registro->btnLocaliza);
    UserClick(*registro->b_SelecionarTodos);
    // 51 NF-e keys of the new rows, then one of the first ones.
    for (int id : {4, 5, 6, 1, 2}) {
        // Unticks five rows through the query itself, leaving 57 - 5 = 52. The CT-e rows 4, 5 and
        // 6 have to go, or the refusal for mixed kinds would hide the one under test.
        Q().Locate(QStringLiteral("ID_MDECONSULTARETORNO"), id);
        Q().Edit();
        Q().FieldByName(QStringLiteral("Check"))->SetAsInteger(0);
        Q().Post();
    }
    ASSERT_EQ(registro->ContaSelecionadas(), 52);
    // Row 3 is still ticked from the selection of all rows, so this click removes it and brings
    // the count from 52 to 51.
    Marca(3);
    ASSERT_EQ(registro->ContaSelecionadas(), 51);
    UserClick(*registro->b_mde);
    EXPECT_EQ(Painel(), QStringList{QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves.")});
    EXPECT_EQ(Cor(0), ui::clRed);
    EXPECT_TRUE(edocs::TspdNFe::ManifestacoesEnviadas().isEmpty());
}

TEST_F(ManifestoDestinatario, MissingDocumentManagerParametersStopTheManifest) {
    struct Caso {
        const char* coluna;
        const char* aviso;
    };
    // Each round empties one column and expects the panel to name that setting. The dialog, in
    // contrast, shows the same host sentence in all six rounds, with the company's CNPJ reduced to
    // its digits.
    for (const Caso& c : {Caso{"XML_HOST", "Atenção! Host não configurado!"},
                          Caso{"XML_PORTA", "Atenção! Porta não configurada!"},
                          Caso{"XML_GRUPO", "Atenção! Grupo não configurado!"},
                          Caso{"XML_USUARIO", "Atenção! Usuario não configurado!"},
                          Caso{"XML_SENHA", "Atenção! Senha não configurada!"},
                          Caso{"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}}) {
        SCOPED_TRACE(c.coluna);
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET %1 = NULL").arg(QLatin1String(c.coluna)));
        conexao->commit();
        // Panel and recorded dialogs are emptied so that the exact comparisons below see only this
        // round.
        registro->redtResultado->Clear();
        dialogs.ClearCalls();
        UserClick(*registro->b_DesmarcarTodos);
        Marca(1);
        UserClick(*registro->b_mde);
        ASSERT_EQ(Painel(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(Cor(0), ui::clRed);
        // The error dialog ends the text with its full stop.
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Atenção! Host não configurado para CNPJ 11222333000181.")});
        // The stored password must not reach the panel, whichever setting is missing.
        EXPECT_FALSE(Painel().join(QString()).contains(QLatin1String("segredo")));
        // The rollback drops what the refused attempt may have left pending, but the emptied
        // column was already committed and needs the UPDATE that follows. That statement restores
        // all six values, so the next round again has just one missing.
        conexao->rollback();
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_HOST = 'EDOC.LOCAL', XML_PORTA = 8080, XML_GRUPO = "
                           "'GRUPO1', XML_USUARIO = 'admin', XML_SENHA = 'segredo', EDOC_DELIMITADOR = '|'"));
        conexao->commit();
    }
    EXPECT_EQ(Eventos(), 2);
}

TEST_F(ManifestoDestinatario, NFeKeysGetTheFourNFeEventsAndAcceptedOnesAreRecorded) {
    // Three outcomes in one batch: 135 is a plain success, 573 is a rejection for a duplicate that
    // still counts as accepted, and 596 is a real refusal. Only the first two are expected to
    // leave a history row.
    Respostas({{1, RetornoNFe("135", "Evento registrado e vinculado a NF-e")},
               {2, RetornoNFe("573", "Rejeicao: Duplicidade de evento")},
               {3, RetornoNFe("596", "Rejeicao: Evento apresentado apos o prazo permitido")}});
    for (int id : {1, 2, 3}) Marca(id);
    QStringList chaves, eventos;
    bool habilitado = false;
    // Captures what the chooser offers before touching it, so the checks can be made after the
    // batch has ended. The cast is valid because the handler is registered for exactly this form
    // class.
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
        chaves = d.Memo1->LineList();
        eventos = d.ComboBox1->Items();
        habilitado = d.ComboBox1->Enabled();
        EXPECT_EQ(d.ComboBox1->ItemIndex(), 0);
        EXPECT_EQ(d.edFuso->Text(), QStringLiteral("-04:00"));
        EXPECT_EQ(d.Caption(), QStringLiteral("Manifestação do Destinatário"));
        EXPECT_EQ(d.SpeedButton2->Caption(), QStringLiteral("Envia"));
        Renderiza(d, QStringLiteral("incoming_manifesto_escolha_nfe.png"));
        // Disowning carries the justification; the date typed is not what is sent.
        UserSelectItem(*d.ComboBox1, 2);
        UserType(*d.Memo2, QStringLiteral("Mercadoria nao solicitada"));
        // A date years in the past makes the difference visible: had it been sent, the check of
        // argument 4 against the current time would fail.
        d.cxDataEvento->SetText(QStringLiteral("01/01/2020 00:00:00"));
        // The handler returns mrNone, so the acceptance has to come from this button. The other
        // tests skip the button and return mrOk.
        UserClick(*d.SpeedButton2);
        return ui::mrNone;
    });
    UserClick(*registro->b_mde);
    // Ticked as 1, 2, 3 but processed as 3, 2, 1: the batch follows the grid and not the order of
    // the clicks. The sends and the panel below are compared in this same order.
    EXPECT_EQ(chaves, (QStringList{ChaveDe(3), ChaveDe(2), ChaveDe(1)}));
    EXPECT_EQ(eventos, (QStringList{"Conhecimento da Operação", "Confirmação da Operação", "Desconhecimento da Operação",
                                    "Operação não realizada"}));
    EXPECT_TRUE(habilitado);

    // Each key as the component got it: type, key, recipient CNPJ as stored, justification, the event's
    // moment (the current instant on the clock of the company's offset, -04:00), sequence, the empty zone,
    // the national authority.
    const auto& enviadas = edocs::TspdNFe::ManifestacoesEnviadas();
    ASSERT_EQ(enviadas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // A copy, so that the moment, which changes from run to run, can be checked on its own and
        // then replaced by a fixed word. The remaining seven arguments are compared exactly. At i
        // = 0 the key is that of id 3.
        QStringList argumentos = enviadas.at(i).argumentos;
        ASSERT_EQ(argumentos.size(), 8);
        EXPECT_TRUE(AgoraNoRelogio(argumentos.at(4), -4 * 3600)) << argumentos.at(4).toStdString();
        argumentos[4] = QStringLiteral("agora");
        EXPECT_EQ(argumentos, (QStringList{"3", ChaveDe(3 - i), "11.222.333/0001-81", "Mercadoria nao solicitada",
                                           "agora", "1", "", "91"}));
    }
    // An NF-e key writes three lines: the key, the sending notice and the result, which is the
    // authority's reason with an exclamation mark added.
    const QStringList esperado{
        "Chave: " + ChaveDe(3),
        "Enviando MDe a Sefaz...",
        "Manifesto da Chave " + ChaveDe(3) + " - Rejeicao: Evento apresentado apos o prazo permitido!",
        "Chave: " + ChaveDe(2),
        "Enviando MDe a Sefaz...",
        "Manifesto da Chave " + ChaveDe(2) + " - Rejeicao: Duplicidade de evento!",
        "Chave: " + ChaveDe(1),
        "Enviando MDe a Sefaz...",
        "Manifesto da Chave " + ChaveDe(1) + " - Evento registrado e vinculado a NF-e!"};
    EXPECT_EQ(Painel(), esperado);
    // Black, blue and the result colour repeat for each key. Index 2 is red for status 596, while
    // index 5 is green although its text says "Rejeicao", because 573 is treated as accepted.
    const ui::TColor cores[] = {ui::clBlack, ui::clBlue, ui::clRed,   ui::clBlack, ui::clBlue,
                                ui::clGreen, ui::clBlack, ui::clBlue, ui::clGreen};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Cor(i), cores[i]) << i;
    // The rejected key has no new row; the accepted ones the event "3", the time and user of the
    // database and the whole reply.
    EXPECT_EQ(Eventos(), 4);
    EXPECT_EQ(Historico("SELECT COUNT(*) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + ChaveDe(3) + "'"),
              QStringLiteral("0"));
    // The newest row per key is needed because id 2 already has one from the fixture; its new row
    // has an id from 100 up and so wins the MAX.
    for (int id : {1, 2}) {
        const QString onde = " FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = (SELECT "
                             "MAX(ID_HISTORICO_MANIFESTO) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" +
                             ChaveDe(id) + "')";
        EXPECT_EQ(Historico("SELECT EVENTO" + onde), QStringLiteral("3"));
        // This is the frozen server time of SetUp, not the moment sent to the component.
        EXPECT_EQ(Historico("SELECT TO_CHAR(DATA_EVENTO, 'YYYY-MM-DD HH24:MI:SS')" + onde),
                  QStringLiteral("2024-03-11 09:15:30"));
        EXPECT_EQ(Historico("SELECT USUARIO" + onde), QStringLiteral("DEMO"));
        // The justification was sent to the component, yet its column in the new row stays null.
        EXPECT_TRUE(Valor("SELECT JUSTIFICATIVA" + onde).isNull());
        EXPECT_EQ(Historico("SELECT WEBSERVICE_RETORNO" + onde),
                  id == 1 ? RetornoNFe("135", "Evento registrado e vinculado a NF-e")
                          : RetornoNFe("573", "Rejeicao: Duplicidade de evento"));
    }
    EXPECT_FALSE(registro->ProgressBar1->Visible());
}

TEST_F(ManifestoDestinatario, EachNFeItemSendsItsEventType) {
    struct Caso {
        int item;
        const char *tipo, *justificativa;
    };
    // The list position is not the event type: item 0 sends "2", item 1 sends "1" and item 3 sends
    // "4", while item 2 sends "3" in the test above. Reordering the list without its mapping would
    // send the wrong event.
    for (const Caso& c : {Caso{0, "2", ""}, Caso{1, "1", ""}, Caso{3, "4", "Operacao desfeita pelo fornecedor"}}) {
        SCOPED_TRACE(c.item);
        Respostas({{1, RetornoNFe("135", "Evento registrado e vinculado a NF-e")}});
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        UserClick(*registro->b_DesmarcarTodos);
        Marca(1);
        dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
            UserSelectItem(*d.ComboBox1, c.item);
            // The text is typed in all three rounds, but only item 3 is expected to send it; for
            // items 0 and 1 the argument must be empty.
            UserType(*d.Memo2, QStringLiteral("Operacao desfeita pelo fornecedor"));
            return ui::mrOk;
        });
        UserClick(*registro->b_mde);
        ASSERT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().size(), 1);
        const QStringList args = edocs::TspdNFe::ManifestacoesEnviadas().first().argumentos;
        EXPECT_EQ(args.at(0), QLatin1String(c.tipo));
        EXPECT_EQ(args.at(3), QString::fromUtf8(c.justificativa));
        // The maximum over the whole table is this round's row, since the sequence only rises and
        // begins above the fixture's ids.
        EXPECT_EQ(Historico("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = (SELECT "
                            "MAX(ID_HISTORICO_MANIFESTO) FROM VELDA_NFE.HISTORICO_MANIFESTO)"),
                  QLatin1String(c.tipo));
    }
    // Cancelled in the chooser: nothing is sent.
    edocs::TspdNFe::ManifestacoesEnviadas().clear();
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [](ui::Form&) { return ui::mrCancel; });
    UserClick(*registro->b_mde);
    EXPECT_TRUE(edocs::TspdNFe::ManifestacoesEnviadas().isEmpty());
}

TEST_F(ManifestoDestinatario, FreshCTeKeysDisagreeAndDisagreeingOnesOnlyOfferTheCancellation) {
    // For CT-e the duplicate status is 631, and like 573 for NF-e it counts as accepted: green in
    // the panel and recorded in the history.
    Respostas({}, {{4, RetornoCTe("135", "Evento registrado e vinculado a CT-e")},
                   {6, RetornoCTe("631", "Rejeicao: Duplicidade de evento")}});
    Marca(4);
    Marca(6);
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
        // Items 0 to 3 are the NF-e events, so the disagreement is item 4. The list is disabled,
        // which leaves the user no way to pick an NF-e event for a CT-e key.
        EXPECT_EQ(d.ComboBox1->ItemIndex(), 4);
        EXPECT_EQ(d.ComboBox1->Text(), QStringLiteral("Desacordo"));
        EXPECT_FALSE(d.ComboBox1->Enabled());
        Renderiza(d, QStringLiteral("incoming_manifesto_escolha_cte.png"));
        UserType(*d.Memo2, QStringLiteral("Prestacao de servico nao contratada"));
        return ui::mrOk;
    });
    UserClick(*registro->b_mde);
    const auto& enviados = edocs::TspdCTe::DesacordosEnviados();
    ASSERT_EQ(enviados.size(), 2);
    // The disagreement's moment is now on the company's clock (-04:00), with its offset.
    ASSERT_EQ(enviados.at(0).argumentos.size(), 4);
    // The text is 19 characters of date and time followed by the six of the offset. The ending is
    // checked first, then left(19) cuts it off, because AgoraNoRelogio accepts no offset.
    const QString momento = enviados.at(0).argumentos.at(1);
    EXPECT_TRUE(momento.endsWith(QStringLiteral("-04:00")) && AgoraNoRelogio(momento.left(19), -4 * 3600))
        << momento.toStdString();
    // Id 6 comes before id 4, again in grid order. The moment is compared with itself here because
    // its value was already checked above.
    EXPECT_EQ(enviados.at(0).argumentos, (QStringList{ChaveDe(6), momento, "01", "Prestacao de servico nao contratada"}));
    EXPECT_EQ(enviados.at(1).argumentos.at(0), ChaveDe(4));
    // A CT-e key writes only its result line, where an NF-e key writes three.
    EXPECT_EQ(Painel(), (QStringList{"Manifesto da Chave " + ChaveDe(6) + " - Rejeicao: Duplicidade de evento!",
                                     "Manifesto da Chave " + ChaveDe(4) + " - Evento registrado e vinculado a CT-e!"}));
    EXPECT_EQ(Cor(0), ui::clGreen);
    EXPECT_EQ(Cor(1), ui::clGreen);
    for (int id : {4, 6})
        EXPECT_EQ(Historico("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + ChaveDe(id) + "'"),
                  QStringLiteral("X"));

    // A key whose last event is the disagreement: fixed at its cancellation, which sends nothing.
    UserClick(*registro->btnLocaliza);
    edocs::TspdCTe::DesacordosEnviados().clear();
    // Four rows by now: two from the fixture and one each for ids 4 and 6. Comparing with this
    // count shows that confirming the cancellation adds none.
    const int antes = Eventos();
    Marca(5);
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
        EXPECT_EQ(d.ComboBox1->Text(), QStringLiteral("Cancelamento Desacordo"));
        EXPECT_FALSE(d.ComboBox1->Enabled());
        return ui::mrOk;
    });
    UserClick(*registro->b_mde);
    EXPECT_TRUE(edocs::TspdCTe::DesacordosEnviados().isEmpty());
    EXPECT_EQ(Eventos(), antes);
}

TEST_F(ManifestoDestinatario, AComponentErrorEndsTheBatchAtThatKey) {
    // The disagreement's observation is too short for the component: the first key stops the batch.
    Respostas({}, {{4, RetornoCTe("135", "Evento registrado e vinculado a CT-e")},
                   {6, RetornoCTe("135", "Evento registrado e vinculado a CT-e")}});
    Marca(4);
    Marca(6);
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [&](ui::Form& f) {
        // Five characters, below the minimum of 15 that the component's message names.
        UserType(*static_cast<TF_Notas_Destinadas_Mde&>(f).Memo2, QStringLiteral("curta"));
        return ui::mrOk;
    });
    UserClick(*registro->b_mde);
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_TRUE(dialogs.Texts().first().contains(QStringLiteral("15 e 255")));
    // The list holds the refused call too, so one entry means that id 6 was tried and id 4 was
    // never reached.
    EXPECT_EQ(edocs::TspdCTe::DesacordosEnviados().size(), 1);
    EXPECT_EQ(Eventos(), 2);
    // The progress bar and the cursor must also be put back when the batch ends through an error,
    // otherwise the form would go on looking busy.
    EXPECT_FALSE(registro->ProgressBar1->Visible());
    EXPECT_EQ(ui::Screen().Cursor(), ui::crDefault);
}

TEST_F(ManifestoDestinatario, AKeyWithoutReplyEndsTheBatchAndTheKeysBeforeKeepTheirRows) {
    // Grid order 3, 2, 1: the authority answers the first key only.
    Respostas({{3, RetornoNFe("135", "Evento registrado e vinculado a NF-e")}});
    for (int id : {1, 2, 3}) Marca(id);
    // Accepts the chooser untouched, so item 0 applies and event "2" is what the history must show
    // for id 3.
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [](ui::Form&) { return ui::mrOk; });
    UserClick(*registro->b_mde);
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_TRUE(dialogs.Texts().first().contains(QStringLiteral("SEFAZ"))) << dialogs.Texts().first().toStdString();
    EXPECT_FALSE(dialogs.Texts().first().contains(QStringLiteral("segredo")));
    // Id 3 was answered and id 2 was sent without a reply, which ends the batch before id 1.
    ASSERT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().size(), 2);
    EXPECT_EQ(Historico("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + ChaveDe(3) + "'"),
              QStringLiteral("2"));
    // Two fixture rows plus the one for id 3. The failure on the next key must not undo a row
    // already written for an event the authority has accepted.
    EXPECT_EQ(Eventos(), 3);
    // The last line is the sending notice of id 2, with no result line after it.
    EXPECT_EQ(Painel().last(), QStringLiteral("Enviando MDe a Sefaz..."));
    EXPECT_FALSE(registro->ProgressBar1->Visible());
}

TEST_F(ManifestoDestinatario, BothMDeCellsOpenTheKeysHistory) {
    // A second event for id 2, dated four days after the one from the fixture, so that the order
    // in the dialog can be checked.
    Sql(QStringLiteral("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, "
                       "EVENTO, USUARIO, WEBSERVICE_RETORNO) VALUES (50, '%1', DATE '2024-03-05', '1', 'DEMO', "
                       "'<retEnvEvento>confirmada</retEnvEvento>')")
            .arg(ChaveDe(2)));
    conexao->commit();
    UserClick(*registro->btnLocaliza);
    auto* core = registro->view_ImportacaoXML->Core();
    const int colunaMde = 10;
    // A row never manifested has no history to show.
    int abertos = 0;
    // Registered for each opening and not just one, so the counter can show both that id 1 opens
    // nothing and that id 2 opens the dialog once.
    dialogs.OnEveryModal(QStringLiteral("TF_HistoricoManifesto"), [&](ui::Form& f) {
        ++abertos;
        auto& h = static_cast<TF_HistoricoManifesto&>(f);
        EXPECT_EQ(h.Caption(), QStringLiteral("Histórico de Manifestação do Destinatário"));
        // Opened from the inbox, the dialog only displays. The synchronise button, this same
        // B_Grava, is visible when the dialog is opened from the notes tab.
        EXPECT_FALSE(h.B_Grava->Visible());
        EXPECT_FALSE(h.B_Novo->Visible());
        QStringList eventos;
        for (h.Q_Historico.First(); !h.Q_Historico.Eof(); h.Q_Historico.Next())
            eventos << h.Q_Historico.FieldByName(QStringLiteral("DESCR_EVENTO"))->AsString();
        // The loop leaves the query at its end, and DBMemo1 shows the current record. Going back
        // to the first one makes the memo show the newest reply.
        h.Q_Historico.First();
        // Newest first.
        EXPECT_EQ(eventos, (QStringList{"Confirmação da Operação", "Ciência da Operação"}));
        EXPECT_EQ(h.DBMemo1->Text(), QStringLiteral("<retEnvEvento>confirmada</retEnvEvento>"));
        Renderiza(h, QStringLiteral("incoming_manifesto_historico.png"));
        return ui::mrCancel;
    });
    // The click itself succeeds although no dialog follows: the button is there on a row without
    // history, and only the opening is suppressed.
    ASSERT_TRUE(UserClickCellButton(*core, Linha(1), colunaMde));
    EXPECT_EQ(abertos, 0);
    ASSERT_TRUE(UserClickCellButton(*core, Linha(2), colunaMde));
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(core->CellHint(Linha(2), colunaMde), QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação"));
}

TEST_F(ManifestoDestinatario, FromTheNotesTabTheHistorySynchronises) {
    // Country, index and category rows that the note inserted below refers to or that its tab
    // needs.
    for (const char* s : {"INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                          "UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 1",
                          "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                          "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                          "ATIVA) VALUES (10, 'COMPRA', 1)"})
        Sql(QString::fromUtf8(s));
    // The note carries the key of inbox id 2, and that key is the only link to its history: one
    // row from the fixture when the dialog opens.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                       "SERIE, ESPECIE, CHAVE_ACESSO_NFE, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, CODIGO_INDICE, "
                       "SEQUENCIAL_CATEGORIA_NOTA_ENT, IMPORTADA, ORIGEM) VALUES (1, 1, 2, '1', 'NFE', '%1', 'A', DATE "
                       "'2024-03-11', DATE '2024-03-11', 1, 10, 1, 'M')")
            .arg(ChaveDe(2)));
    conexao->commit();
    AbreRegistroTodasSituacoes(registro);
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1));
    int linhas = 0;
    dialogs.OnModal(QStringLiteral("TF_HistoricoManifesto"), [&](ui::Form& f) {
        auto& h = static_cast<TF_HistoricoManifesto&>(f);
        EXPECT_TRUE(h.B_Grava->Visible());
        EXPECT_EQ(h.B_Grava->Caption(), QStringLiteral("&Sincronizar"));
        EXPECT_EQ(h.B_Grava->Hint(), QStringLiteral("Envia Ciencia da Operação para verificar situação da nota"));
        EXPECT_EQ(h.Q_Historico.RecordCount(), 1);
        // An event recorded meanwhile shows after "&Sincronizar".
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, "
                           "DATA_EVENTO, EVENTO) VALUES (60, '%1', DATE '2024-03-06', '1')")
                .arg(ChaveDe(2)));
        conexao->commit();
        // The row inserted just above is committed but not yet in the open query. The count is
        // read after the click and before the dialog closes, so 2 proves that the button reloads
        // the list in place.
        UserClick(*h.B_Grava);
        linhas = h.Q_Historico.RecordCount();
        EXPECT_TRUE(h.Visible());
        return ui::mrCancel;
    });
    // The notes tab's "MDe" column.
    ASSERT_TRUE(UserClickCellButton(*registro->view_NotasEntrada->Core(), 0, 16));
    EXPECT_EQ(linhas, 2);
}

// The demo installation: the confirmed document's history with the authority's reply.
class ManifestoDemo : public UiTest {
  protected:
    // This fixture makes its own in-memory connection and library module instead of using the
    // session of the class above. The module has to exist before Data_Base() can be given the
    // connection.
    ManifestoDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~ManifestoDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    // The form is released here because the destructor deletes DataModule_Library before the
    // members are destroyed; a form still held in registro would then outlive the module.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        UiTest::TearDown();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(ManifestoDemo, TheConfirmedDocumentShowsItsHistory) {
    conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    conexao->commit();
    registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
    data::Query& q = registro->Q_ImportaXML;
    int linha = 0;
    // Counts the records before the wanted one, and that count serves as the grid row for the
    // click. The Eof check comes before the field is read, and the assertion after the loop tells
    // a hit from a search that ran out.
    for (q.First(); !q.Eof() && q.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->AsInteger() != 28203; q.Next())
        ++linha;
    ASSERT_FALSE(q.Eof());
    QStringList eventos;
    QString retorno;
    dialogs.OnModal(QStringLiteral("TF_HistoricoManifesto"), [&](ui::Form& f) {
        auto& h = static_cast<TF_HistoricoManifesto&>(f);
        // Read from the record on which the dialog opens, without moving the query. The
        // justification is filled here, unlike in the rows a manifest writes in the tests above.
        eventos << h.Q_Historico.FieldByName(QStringLiteral("DESCR_EVENTO"))->AsString()
                << h.Q_Historico.FieldByName(QStringLiteral("JUSTIFICATIVA"))->AsString();
        retorno = h.DBMemo1->Text();
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            EXPECT_TRUE(h.RenderToPng(saida + QStringLiteral("/incoming_demo_historico_manifesto.png")));
            ExpectCleanLayout(h);
        }
        return ui::mrCancel;
    });
    ASSERT_TRUE(UserClickCellButton(*registro->view_ImportacaoXML->Core(), linha, 10));
    EXPECT_EQ(eventos, (QStringList{"Desconhecimento", "Mercadoria nao solicitada pela empresa"}));
    EXPECT_TRUE(retorno.contains(QStringLiteral("<xMotivo>Evento registrado e vinculado a NF-e</xMotivo>")));
}

}  // namespace
